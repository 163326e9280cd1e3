/*
 * Runs the password dialog and passes its result to the serial module. Each edit in a password box
 * recolours the boxes and ends in SetPasswordOk, which decides whether the protection options and
 * the OK button are enabled; ticking an option re-evaluates OK alone. The two getters read that
 * button's state as the sign of a valid entry, so they depend on these handlers having run.
 * securityActionExecute sets the length limit before showing the dialog and reads the getters
 * before destroying it.
 */
#include "securityForm.h"

#include "commandGlyphs.h"
#include "mainForm.h"

#include "link/serialModule.h"
#include "pages/base/currentLanguage.h"
#include "pages/base/messageForm.h"
#include "texts/applicationTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <memory>
#include <utility>

namespace {

TsecurityFormHook securityHook;

constexpr int minimumPasswordLength = 4;
const QString securityCaptionBlanks = QStringLiteral("     ");

// The boxes mask what is typed with "*" (character 42), red with white text
// while in error.
void setErrorLook(QLineEdit *edit, bool error)
{
    // Each call replaces the whole style sheet, so the mask character has to be repeated in both
    // variants.
    edit->setStyleSheet(error ? QStringLiteral("QLineEdit { lineedit-password-character: 42; background: red; color: white; }")
                              : QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

QLineEdit *passwordBox(QWidget *parent, const char *name, const QString &help)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setPlaceholderText(help);
    setErrorLook(edit, false);
    // The main window's password rule: characters 32 to 126 only, typed or
    // pasted.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]*")), edit));
    return edit;
}

} // namespace

TsecurityForm::TsecurityForm(QWidget *owner)
    : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("securityForm"));
    OnCanResize = nullptr;
    setWindowTitle(QStringLiteral("Mot de passe"));

    image = new QLabel(this);
    image->setObjectName(QStringLiteral("image"));
    image->setGeometry(332, 40, 32, 32);

    passwordEdit = passwordBox(this, "passwordEdit", QStringLiteral("Mot de passe"));
    confirmPasswordEdit = passwordBox(this, "confirmPasswordEdit", QStringLiteral("Confirmation"));
    passwordEdit->setGeometry(16, 40, 300, 22);
    confirmPasswordEdit->setGeometry(16, 70, 300, 22);

    optionsGroupBox = new QGroupBox(QStringLiteral("Options"), this);
    optionsGroupBox->setObjectName(QStringLiteral("optionsGroupBox"));
    optionsGroupBox->setGeometry(16, 100, 300, 70);
    readProtectCheckBox = new QCheckBox(QStringLiteral("Protection en lecture"), optionsGroupBox);
    readProtectCheckBox->setObjectName(QStringLiteral("readProtectCheckBox"));
    readProtectCheckBox->setGeometry(10, 20, 280, 20);
    writeProtectCheckBox = new QCheckBox(QStringLiteral("Protection en écriture"), optionsGroupBox);
    writeProtectCheckBox->setObjectName(QStringLiteral("writeProtectCheckBox"));
    writeProtectCheckBox->setGeometry(10, 44, 280, 20);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    OkBtn->setGeometry(116, 182, 96, 28);
    setButtonModalResult(OkBtn, mrOk);
    cancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    cancelBtn->setGeometry(220, 182, 96, 28);
    setButtonModalResult(cancelBtn, mrCancel);

    connect(passwordEdit, &QLineEdit::textChanged, this, [this] { passwordEditChange(); });
    connect(confirmPasswordEdit, &QLineEdit::textChanged, this, [this] { confirmPasswordEditChange(true); });
    // clicked reports user clicks but not setChecked, so code that ticks a box must call
    // optionProtectCheckBoxClick itself to refresh OK.
    connect(readProtectCheckBox, &QCheckBox::clicked, this, [this] { optionProtectCheckBoxClick(); });
    connect(writeProtectCheckBox, &QCheckBox::clicked, this, [this] { optionProtectCheckBoxClick(); });
}

TsecurityForm::~TsecurityForm()
{
    FormDestroy();
}

void TsecurityForm::FormCreate()
{
    ThelpToolForm::FormCreate();
    removeTitleIcon();
    const int captionHeight = CaptionPanel ? CaptionPanel->height() : 25;
    // The size follows from the controls, with the password box's left and top offsets reused as
    // right and bottom margins. With the constructor's geometry the width is 332 + 32 + 16 = 380,
    // and a caption 25 high gives 182 + 28 + 40 - 25 = 225.
    setSize(image->x() + image->width() + passwordEdit->x(),
            OkBtn->y() + OkBtn->height() + passwordEdit->y() - captionHeight);
    const QWidget *owner = parentWidget();
    image->setPixmap(QPixmap::fromImage(
        commandTitlePicture("securityAction", 32, (owner ? owner : this)->palette().color(QPalette::Window))));
    // Sets the starting state: options disabled, and OK enabled while both boxes are empty.
    SetPasswordOk(false);
}

void TsecurityForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelBtn->click();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The focused button, else the default one (while it is enabled).
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        // A focused Cancel button therefore cancels on Return, even though OK is the default.
        if (focused && !focused->isHidden() && focused->isEnabled())
            focused->click();
        else if (!OkBtn->isHidden() && OkBtn->isEnabled())
            OkBtn->click();
        // Accepted even when no button could be clicked, so Return with OK disabled does nothing
        // and does not reach the base class.
        event->accept();
        return;
    }
    default:
        break;
    }
    ThelpToolForm::keyPressEvent(event);
}

void TsecurityForm::setMaxPasswordLength(int length)
{
    // This limit is also the length GetProtectPassword pads to, so it must be set before that is
    // called; a QLineEdit otherwise allows 32767 characters.
    passwordEdit->setMaxLength(length);
    confirmPasswordEdit->setMaxLength(length);
}

void TsecurityForm::loadLanguage(const QString &fileName)
{
    // The base class goes first, since the texts set below are meant to replace what it loaded.
    ThelpToolForm::loadLanguage(fileName);
    OkBtn->setText(getOkText());
    cancelBtn->setText(getCancelText());
    QString commandCaption;
    if (mainDataModule)
        if (QAction *command = mainDataModule->action(QStringLiteral("securityAction")))
            commandCaption = command->text();
    setCaption(securityCaptionBlanks + windowTitle().trimmed() + u' ' + commandCaption);
    if (mainForm && mainForm->passwordEdit && !mainForm->passwordEdit->placeholderText().isEmpty())
        passwordEdit->setPlaceholderText(mainForm->passwordEdit->placeholderText());
    confirmPasswordEdit->setPlaceholderText(messageFormTitles[mtConfirmation]);
}

void TsecurityForm::getWithOutListForMultilanguage(QStringList *list)
{
    ThelpToolForm::getWithOutListForMultilanguage(list);
    if (list)
        *list << QStringLiteral("OkBtn") << QStringLiteral("cancelBtn") << QStringLiteral("passwordEdit")
              << QStringLiteral("confirmPasswordEdit");
}

void TsecurityForm::passwordEditChange()
{
    const int length = int(passwordEdit->text().size());
    // One to three characters show red; an empty box does not, because it stands for removing the
    // protection.
    setErrorLook(passwordEdit, length >= 1 && length < minimumPasswordLength);
    // Passing false only refreshes the confirmation's colour, leaving the verdict to the single
    // SetPasswordOk call below.
    confirmPasswordEditChange(false);
    SetPasswordOk(length >= minimumPasswordLength && confirmPasswordEdit->text() == passwordEdit->text());
}

void TsecurityForm::confirmPasswordEditChange(bool fromConfirmationBox)
{
    const bool same = confirmPasswordEdit->text() == passwordEdit->text();
    // The confirmation turns red as soon as the first box differs from it, even while it is still
    // empty.
    setErrorLook(confirmPasswordEdit, !same);
    if (fromConfirmationBox)
        SetPasswordOk(same && passwordEdit->text().size() >= minimumPasswordLength);
}

void TsecurityForm::SetPasswordOk(bool value)
{
    FPasswordOk = value;
    optionsGroupBox->setEnabled(value);
    readProtectCheckBox->setEnabled(value);
    writeProtectCheckBox->setEnabled(value);
    const bool anyOption = readProtectCheckBox->isChecked() || writeProtectCheckBox->isChecked();
    // A valid password needs at least one option: "abcd" typed twice with nothing ticked keeps OK
    // disabled. Without a valid password OK is enabled only if both boxes are empty; "abc" typed
    // twice disables it.
    OkBtn->setEnabled(value ? anyOption
                            : passwordEdit->text().isEmpty() && confirmPasswordEdit->text().isEmpty());
}

void TsecurityForm::optionProtectCheckBoxClick()
{
    OkBtn->setEnabled(optionsGroupBox->isEnabled()
                      && (readProtectCheckBox->isChecked() || writeProtectCheckBox->isChecked()));
}

QByteArray TsecurityForm::GetProtectPassword() const
{
    QByteArray password;
    if (OkBtn->isEnabled() && !passwordEdit->text().isEmpty())
        password = passwordEdit->text().toLatin1();
    // With a limit of 16, "abcdef" is followed by ten 0xFF bytes. The validator admits only
    // characters up to 126, so padding cannot be confused with typed text.
    while (password.size() < passwordEdit->maxLength())
        password.append(char(0xFF));
    return password;
}

quint8 TsecurityForm::GetProtectOptions() const
{
    // Disabled check boxes keep their ticks, so an emptied password must give 0 here whatever they
    // show.
    if (!OkBtn->isEnabled() || passwordEdit->text().isEmpty())
        return 0;
    const bool read = readProtectCheckBox->isChecked();
    const bool write = writeProtectCheckBox->isChecked();
    return read && write ? 3 : write ? 2 : read ? 1 : 0;
}

void securityActionExecute(TmainForm &form)
{
    std::unique_ptr<TsecurityForm> dialog(TmodelForm::create<TsecurityForm>(&form));
    dialog->loadLanguage(currentLanguageFileName());
    // On models 0 to 3 the limit equals the minimum, so a password there has exactly four
    // characters.
    dialog->setMaxPasswordLength(form.currentSoftMode() <= 3 ? 4 : 16);
    const int result = securityHook ? securityHook(*dialog) : dialog->ShowModal();
    TserialModule *module = form.serialModule();
    // OK with both boxes empty passes this test and hands over a password of only 0xFF bytes with
    // options 0.
    if (result != mrOk || !module)
        return;
    module->protectPassword = dialog->GetProtectPassword();
    module->protectOptions = dialog->GetProtectOptions();
    // The password and options are already copied to the module, so the dialog can go before the
    // search starts.
    dialog.reset();
    module->selectPortAndSearchVorlo(EConnectNewPassword);
}

TsecurityFormHook setSecurityFormHook(TsecurityFormHook hook)
{
    // The previous hook is returned so that a caller can put it back; an empty hook restores the
    // modal show.
    return std::exchange(securityHook, std::move(hook));
}
