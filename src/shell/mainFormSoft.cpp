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
#include "texts/textFormat.h"

#include <QPushButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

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

// The first logo of the image (1) or its second one (2) that would not fit
// in the firmware's logo area (its end taken as its last byte) or in the
// flash buffer, 0 when both fit: the logos written back must not reach the
// firmware's code.
int logoOutsideArea(const TVorloSoftFile &file, TVorloE2P &image)
{
    const quint64 start = file.logoStart();
    const quint64 end = std::min<quint64>(file.logoEnd(), flashBufferSize - 1);
    const quint64 size1 = quint64(image.logoE2P_width()) * image.logoE2P_lines();
    const quint64 size2 = image.logosDefined() == 2 ? quint64(image.logo2E2P_width()) * image.logo2E2P_lines() : 0;
    if (size1 == 0 || end < start || start + size1 - 1 > end)
        return 1;
    if (size2 != 0 && start + size1 + size2 - 1 > end)
        return 2;
    return 0;
}

// Why the logos of the image are left alone: the size of the logo that the
// firmware's logo area cannot take ("Taille différente de W x H !").
QString logoSizeText(TVorloE2P &image, int logo)
{
    return logo == 2 ? formatText(getApplicationString(88), {int(image.logo2E2P_width()), int(image.logo2E2P_height())})
                     : formatText(getApplicationString(88), {int(image.logoE2P_width()), int(image.logoE2P_height())});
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
    // No file: nothing of the last one is left to check a write against
    // (a model change forgets the file).
    if (name.isEmpty()) {
        softFileProductId = -1;
        softFileVersion.clear();
    }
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
    if (hasLogoArea(file) && Vorlo) {
        TVorloE2P &image = *Vorlo->EEPROM();
        const bool show = !globalOptions[goNoLogoUpdate];
        // Logos that would not fit the firmware's logo area are left alone;
        // the user who asked to change them is told why, and the upgrade
        // keeps the firmware's own logos.
        if (const int outside = logoOutsideArea(file, image); outside != 0) {
            if (show)
                showMessageForm(logoSizeText(image, outside) + QLatin1Char('\n')
                                    + getApplicationString(image.logosDefined() == 2 ? 93 : 92),
                                mtWarning, TMDbtn_OkBtnOrYesBtn, QStringLiteral("Logo"));
        } else {
            editSoftLogos(show, false, nullptr);
        }
    }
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
    if (!hasLogoArea(file) || !Vorlo) {
        showMessageForm(getApplicationString(96), mtError);
        return;
    }
    // A logo area too small for the model's logos: nothing is written.
    if (const int outside = logoOutsideArea(file, *Vorlo->EEPROM()); outside != 0) {
        showMessageForm(logoSizeText(*Vorlo->EEPROM(), outside), mtError, TMDbtn_OkBtnOrYesBtn, QStringLiteral("Logo"));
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
