#pragma once
// TversionInfoForm: the version-information window, a tool window with the
// read-only release notes (RTF shown as text) and an OK button. The about
// box shows the program's own history with it, the update check the notes
// of a new version.
#include "pages/base/helpToolForm.h"

class QPushButton;
class QTextEdit;

class TversionInfoForm : public ThelpToolForm
{
    Q_OBJECT
public:
    explicit TversionInfoForm(QWidget *owner = nullptr);

    QTextEdit *versionInfoMemo = nullptr;
    QPushButton *OkBtn = nullptr;
    QString fileName;

    // Loads fileName's notes; false (and the text left as it is) when the
    // file is missing or unreadable.
    bool loadFile();

protected:
    void FormCreate() override;
    void FormShow() override;
};

// The two-language text shown when the history file is missing.
QString versionInfoNotFoundText();
// programFolder + "versionInfo_" + "fr" (French interface) or "gb" + ".rtf".
QString versionInfoFileName(const QString &programFolder, bool french);
// Shows the program's history modally (the about box's button).
void showVersionHistory(const QString &programFolder, bool french);

// Tests see the window before its modal show and answer for it; the return
// value is the modal result. Returns the previous hook.
using TversionInfoHook = std::function<int(TversionInfoForm &)>;
TversionInfoHook setVersionInfoHook(TversionInfoHook hook);
int showVersionInfoModal(TversionInfoForm &form);
