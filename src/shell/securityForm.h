#pragma once
// TsecurityForm: the personalisation password dialog. The password is typed
// twice (4 characters at least, at most 4 on models 0 to 3 and 16 on the
// others, characters 32 to 126), with read protection, write protection or
// both; both boxes left empty remove the protection.
//
// What the pager receives: the password followed by 0xFF bytes up to the
// maximum length (only 0xFF bytes without a password), and the options
// 0 none, 1 read, 2 write, 3 both.
#include "pages/base/helpToolForm.h"

#include <QByteArray>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TsecurityForm : public ThelpToolForm
{
    Q_OBJECT
public:
    explicit TsecurityForm(QWidget *owner = nullptr);
    ~TsecurityForm() override;

    QLineEdit *passwordEdit = nullptr;
    QLineEdit *confirmPasswordEdit = nullptr;
    QGroupBox *optionsGroupBox = nullptr;
    QCheckBox *readProtectCheckBox = nullptr;
    QCheckBox *writeProtectCheckBox = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *cancelBtn = nullptr;
    QLabel *image = nullptr;

    // Both boxes' maximum length.
    void setMaxPasswordLength(int length);

    bool PasswordOk() const { return FPasswordOk; }
    void SetPasswordOk(bool value);
    QByteArray GetProtectPassword() const;
    quint8 GetProtectOptions() const;

    // The dialog's texts from a language file, then the shell's: OK and
    // cancel captions, the caption with the command's, the boxes' help texts.
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;

    void passwordEditChange();
    void confirmPasswordEditChange(bool fromConfirmationBox = true);
    void optionProtectCheckBoxClick();

protected:
    void FormCreate() override;
    // Return presses the focused button or OK, Escape presses Cancel.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool FPasswordOk = false;
};

// The password command: the dialog over the main window, then, after OK,
// the password and options handed to the dialogue controller and the
// sending started.
class TmainForm;
void securityActionExecute(TmainForm &form);

// Test hook in place of the dialog's modal show: answers the modal result.
using TsecurityFormHook = std::function<int(TsecurityForm &dialog)>;
TsecurityFormHook setSecurityFormHook(TsecurityFormHook hook);
