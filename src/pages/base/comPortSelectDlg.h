#pragma once
// The cradle port dialog: lists the programming cradles connected (each an
// FTDI USB serial adapter, shown by device name and USB serial number) and
// lets the user choose the one the program talks to. Opened when the
// program cannot choose alone (no cradle, or several) and by the
// port-selection command.
#include "pages/base/helpToolForm.h"

class QLabel;
class QPushButton;
class TJOVListBox;
class TSerialVorlo;

class TcomPortSelectDlg : public ThelpToolForm
{
    Q_OBJECT
public:
    explicit TcomPortSelectDlg(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr;
    TJOVListBox *listBox = nullptr;
    QPushButton *selectBtn = nullptr; // mrYes
    QPushButton *cancelBtn = nullptr; // mrCancel

    // Fills the list with the cradles (device name, ", ", serial number) and
    // selects the one on the given port number (0-based, COM - 1).
    void initListBox(int portNumber);
    // Applies the dialog's block of a language file, then the shell's
    // cancel text and the caption bar's text.
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;

    void listBoxItemIndexChange();
    void listBoxDblClick();

protected:
    void FormShow() override;
};

// The port-selection command: shows the dialog over the cradles; on Yes the
// port is closed, moved to the chosen cradle (port number and USB serial
// number) and opened again; a port that stays closed is reported (text 82,
// error). languageFile: the dialog's language file (empty: French). True
// when the user chose a cradle and its port is open.
bool selectCradlePort(TSerialVorlo &port, const QString &languageFile = QString());
