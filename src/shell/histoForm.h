#pragma once
// ThistoForm: the history window. It shows a history read from the pager
// (received messages, sent messages, events) or the report of a comparison
// of two personalisations in a read-only rich-text editor, saves it (as an
// RTF file, or the comparison's differential XML file) and prints it.
//
// One window at a time, created for each history or comparison, shown
// modally and freed when closed (histoForm refers to it while it exists).
//
// Tests take the place of the user through three hooks: the modal show, the
// save dialog and the print dialog.
#include "pages/base/helpToolForm.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QTextEdit;
class TStringsMemory;

class ThistoForm : public ThelpToolForm
{
    Q_OBJECT
public:
    // Title indexes.
    enum : int { receivedTitle = 0, sentTitle = 1, eventTitle = 2, compareTitle = 3 };

    // Creates the window for a title index (an index beyond the titles
    // becomes 0) with its texts from the language file.
    static ThistoForm *CreateWithTitleIndex(QWidget *owner, const QString &languageFile, int titleIndex);
    ~ThistoForm() override;

    QTextEdit *editeur = nullptr;
    QPushButton *closeBtn = nullptr;
    QPushButton *saveBtn = nullptr;
    QPushButton *printBtn = nullptr;
    QLabel *image = nullptr;
    // Titles by index, which language files translate (the compare
    // command's caption is added at creation, after the texts are loaded).
    TStringsMemory *histoFormStrings = nullptr;
    QString saveDialogTitle = QStringLiteral("Enregistrer l'historique");

    int titleIndex() const { return FTitleIndex; }
    // The comparison's differential document, and the file ending its file
    // takes ("diff_" + the model's file ending + "rev2").
    QString diffXml;
    QString diffExtension;

    // Default extension of the saved file for the title index.
    QString saveExtension() const;

    void saveBtnClick();
    void printBtnClick();
    void closeBtnClick();
    // Saves to that file (RTF, or the differential document for a
    // comparison); false when it could not be written.
    bool saveTo(const QString &fileName);
    // Prints the editor's content with the caption as the document's title.
    void printTo(QPrinter &printer);

    // Shows the window modally (or hands it to the test hook).
    void showModalOrHook();

    void getWithOutListForMultilanguage(QStringList *list) override;

    // Use CreateWithTitleIndex (or TmodelForm::create) to build one.
    explicit ThistoForm(QWidget *owner);

protected:
    void FormCreate() override;

private:
    void setTitleIndex(int index);
    int FTitleIndex = 0;
};

// The window while it exists.
extern QPointer<ThistoForm> histoForm;

// Test hooks; an empty hook restores the window system.  Each returns the
// previous hook.
// In place of the modal show.
using ThistoFormShowHook = std::function<void(ThistoForm &window)>;
ThistoFormShowHook setHistoFormShowHook(ThistoFormShowHook hook);
// In place of the save dialog: sets fileName and answers true to save.
using ThistoSaveDialogHook =
    std::function<bool(const QString &title, const QString &filter, const QString &defaultExt, QString &fileName)>;
ThistoSaveDialogHook setHistoSaveDialogHook(ThistoSaveDialogHook hook);
// In place of the print dialog: prepares the printer and answers true to
// print.
using ThistoPrintDialogHook = std::function<bool(QPrinter &printer)>;
ThistoPrintDialogHook setHistoPrintDialogHook(ThistoPrintDialogHook hook);
