// The firmware-file commands of the main window: loading a firmware file
// into the flash buffer for the current model, the logo step before an
// upgrade, the start of the upgrade dialogue, and the distributor builder's
// firmware files "with logo".
#include "mainForm.h"

#include "controls/openDialog.h"
#include "device/vorlo.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "pages/base/chosenFile.h"
#include "pages/base/messageForm.h"
#include "pages/base/waitForm.h"
#include "pages/general/logoForm.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

bool isSoftFileName(const QString &name)
{
    return name.endsWith(QLatin1String("JOVsoftrev3"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String("JOVsoftrev2"), Qt::CaseInsensitive);
}

// The loaded firmware has a logo area.
bool hasLogoArea(const TVorloSoftFile &file)
{
    return file.logoEnd() != 0 && file.logoStart() != file.logoEnd();
}

// The logos of the image fit in the firmware's logo area (its end taken as
// its last byte) and in the flash buffer: writing them cannot reach the
// firmware's code.
bool logosFitLogoArea(const TVorloSoftFile &file, TVorloE2P &image)
{
    const quint64 size = quint64(image.logoE2P_width()) * image.logoE2P_lines()
                         + quint64(image.logo2E2P_width()) * image.logo2E2P_lines();
    const quint64 start = file.logoStart();
    return size > 0 && file.logoEnd() >= start && start + size - 1 <= file.logoEnd()
           && start + size <= flashBufferSize;
}

} // namespace

QString softFileNameWithLogo(const QString &loadedFile)
{
    const QFileInfo info(loadedFile);
    QString name = info.fileName();
    QChar digit = u'2';
    qsizetype at = name.indexOf(QLatin1String(".JOVsoftrev2"));
    if (at < 0) {
        digit = u'3';
        at = name.indexOf(QLatin1String(".JOVsoftrev3"));
    }
    if (at >= 0)
        name.truncate(at);
    return QDir(info.path()).filePath(name + QStringLiteral(" with logo.JOVsoftrev") + digit);
}

void TmainForm::createSoftFileCommands()
{
    setCommandHandler("updateFlashWithFileAction", &TmainForm::updateFlashWithFileActionExecute);
    setCommandHandler("updateFlashAction", &TmainForm::updateFlashActionExecute);
    setCommandHandler("updateBtnAction", &TmainForm::updateFlashActionExecute);
    setCommandHandler("insertLogoInSoftAction", &TmainForm::insertLogoInSoftActionExecute);
}

// --- Status --------------------------------------------------------------------------------------

void TmainForm::setSoftFileName(const QString &name)
{
    softFileName = name;
    if (QAction *command = FDataModule.action(QStringLiteral("updateFlashAction")))
        command->setEnabled(!name.isEmpty());
    updateFileStatus();
}

void TmainForm::setSelectedSoftName(const QString &name)
{
    selectedSoftName = name;
    updateFileStatus();
}

void TmainForm::updateFileStatus()
{
    statusPanel->setText(softFileName);
    persoFileNameLabel->setText(persoFileName);
    selectedSoftLabel->setText(selectedSoftName);
}

// --- Loading -------------------------------------------------------------------------------------

bool TmainForm::softFileTestCpuName(TVorloSoftFile *, const QString &cpu)
{
    return softFileCpuFitsModel(cpu, currentSoftMode());
}

bool TmainForm::softRev2FileTestId(TVorloSoftFile *, quint32 productId)
{
    return softFileIdFitsModel(productId, currentSoftMode());
}

bool TmainForm::softRev2FileTestSoftName(TVorloSoftFile *, const QString &name)
{
    return Vorlo && Vorlo->softNameOK(name);
}

bool TmainForm::loadSoft(bool openWaitForm, const QString &fileName)
{
    const int model = int(currentSoftMode());
    QString name = fileName;
    if (name.isEmpty()) {
        TOpenDialog &dialog = *openSoftFileDialog;
        dialog.FileName = QStringLiteral("*.") + dialog.DefaultExt;
        dialog.InitialDir = readModeSoftPath(model, getPersonalFolder());
        if (!dialog.Execute(this))
            return false;
        name = dialog.FileName;
        if (!isSoftFileName(name)) {
            showMessageForm(getApplicationString(78), mtError);
            return false;
        }
    }

    setSoftFileName(QString());
    setSelectedSoftName(QString());
    softFileProductId = -1;
    softFileVersion.clear();
    if (openWaitForm)
        showWaitForm(wfkReadFile);
    TVorloSoftFile &file = *FDataModule.VorloSoftFile;
    file.onTestCpuName = [this](TVorloSoftFile *sender, const QString &cpu) {
        return softFileTestCpuName(sender, cpu);
    };
    file.onTestId = [this](TVorloSoftFile *sender, quint32 id) { return softRev2FileTestId(sender, id); };
    file.onTestSoftName = [this](TVorloSoftFile *sender, const QString &softName) {
        return softRev2FileTestSoftName(sender, softName);
    };
    TSoftFileError error = XSF_ERROR;
    const bool loaded = file.load(name, flashBuffer->data(), quint32(flashBuffer->size()), error);
    closeWaitForm();

    if (loaded) {
        const QFileInfo info(name);
        writeModeSoftPath(model, info.absolutePath());
        softFileProductId = file.refVorlo() == 0xFFFFFFFFu ? -1 : int(file.refVorlo());
        softFileVersion = file.version();
        setSoftFileName(info.fileName());
        return true;
    }
    // A folder or a pipe is named as such rather than as a missing file.
    if (error != XSF_NOFILE || chosenFileUsable(name, getApplicationString(67)))
        showMessageForm(getApplicationString(error == XSF_NOFILE ? 67 : 68), mtError);
    return false;
}

// --- Logos ---------------------------------------------------------------------------------------

bool TmainForm::editSoftLogos(bool show, bool hideCancel, bool *modified)
{
    if (modified)
        *modified = false;
    TVorloE2P *image = Vorlo ? Vorlo->EEPROM() : nullptr;
    if (!image)
        return false;
    const TVorloSoftFile &file = *FDataModule.VorloSoftFile;
    const quint32 start = file.logoStart();
    const quint32 start2 = start + quint32(image->logoE2P_width()) * image->logoE2P_lines();
    const bool twoLogos = image->logosDefined() == 2;

    const std::unique_ptr<TlogoForm> form(TmodelForm::create<TlogoForm>(this));
    form->softMode = int(currentSoftMode());
    form->logoWidth = image->logoE2P_width();
    form->logoHeight = image->logoE2P_height();
    form->logoLines = image->logoE2P_lines();
    if (twoLogos) {
        form->logoWidth2 = image->logo2E2P_width();
        form->logoHeight2 = image->logo2E2P_height();
        form->logoLines2 = image->logo2E2P_lines();
    }
    form->cancelBtn->setEnabled(false);
    const std::span<const quint8> flash(*flashBuffer);
    form->viewLogo(flash, start);
    if (twoLogos)
        form->viewLogo2(flash, start2);
    form->cancelBtnClick();
    if (hideCancel)
        form->cancelBtn->hide();

    const bool take = !show || form->ShowModal() == mrOk;
    if (take) {
        form->getLogo(*flashBuffer, start);
        if (twoLogos)
            form->getLogo2(*flashBuffer, start2);
        if (modified)
            *modified = form->modifiedLogo;
    }
    return take;
}

// --- Commands ------------------------------------------------------------------------------------

void TmainForm::startSoftUpdate()
{
    setSelectedSoftName(QString());
    if (FSerialModule)
        FSerialModule->selectPortAndSearchVorlo(EConnectSoft);
}

void TmainForm::updateFlashWithFileActionExecute()
{
    if (testPersoModified() || !loadSoft(true, QString()))
        return;
    const TVorloSoftFile &file = *FDataModule.VorloSoftFile;
    // Logos that would not fit the firmware's logo area are left alone.
    if (hasLogoArea(file) && Vorlo && logosFitLogoArea(file, *Vorlo->EEPROM()))
        editSoftLogos(!globalOptions[goNoLogoUpdate], false, nullptr);
    startSoftUpdate();
}

void TmainForm::updateFlashActionExecute()
{
    if (softFileName.isEmpty()) {
        updateFlashWithFileActionExecute();
        return;
    }
    if (!testPersoModified())
        startSoftUpdate();
}

void TmainForm::insertLogoInSoftActionExecute()
{
    if (!loadSoft(true, QString()) || testPersoModified())
        return;
    TVorloSoftFile &file = *FDataModule.VorloSoftFile;
    if (!hasLogoArea(file) || !Vorlo || !logosFitLogoArea(file, *Vorlo->EEPROM())) {
        showMessageForm(getApplicationString(96), mtError);
        return;
    }
    bool modified = false;
    editSoftLogos(true, true, &modified);
    if (!modified) {
        showMessageForm(getApplicationString(97), mtError);
        return;
    }
    saveSoft(&file, flashBuffer->data(), softFileNameWithLogo(file.fileName()), quint32(flashBuffer->size()));
    // The image goes back to the model's factory defaults.
    Vorlo->setSoftMode(currentSoftMode());
}

bool TmainForm::saveSoft(TVorloSoftFile *sender, const quint8 *buffer, const QString &fileName,
                         quint32 bufferSize)
{
    showWaitForm(wfkSaveFile);
    QString name = fileName;
    if (name.isEmpty()) {
        const QFileInfo info(sender->fileName());
        name = QDir(info.path()).filePath(QStringLiteral("Test") + info.fileName());
    }
    TSoftFileError error = XSF_ERROR;
    const bool saved = sender->saveSoft(name, buffer, bufferSize, error);
    closeWaitForm();
    if (!saved) {
        showMessageForm(getApplicationString(70), mtError);
        return false;
    }
    showMessageForm(getApplicationString(71) + QStringLiteral(" :") + QLatin1Char('\n') + name, mtInformation);
    return true;
}
