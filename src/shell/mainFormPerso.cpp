// The personalisation-file commands of the main window: open, import, save,
// save as and save as the model's default personalisation; the check of the
// image after a file or the pager was read.
//
// A file is read and accepted whole before anything of the personalisation
// shown changes: a refused file leaves the image, the file name and the
// modification flag as they were.
#include "mainForm.h"

#include "defaultPerso.h"
#include "gridShellPage.h"
#include "persoFileNames.h"

#include "controls/JOVTreeView.h"
#include "controls/openDialog.h"
#include "device/identite.h"
#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/vorlo.h"
#include "pages/base/chosenFile.h"
#include "pages/base/messageForm.h"
#include "pages/base/waitForm.h"
#include "pages/general/musicGridFrame.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/timeZones.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>

namespace {

const QString rev2 = QStringLiteral("rev2");
// Ring tones a sub-address may name.
constexpr int highestRingTone = 21;

} // namespace

void TmainForm::createFileDialogs()
{
    openSoftFileDialog = new TOpenDialog(this);
    openSoftFileDialog->setObjectName(QStringLiteral("openSoftFileDialog"));
    openSoftFileDialog->Title = QStringLiteral("Ouvrir un fichier de mise à jour logicielle");
    openSoftFileDialog->DefaultExt = QStringLiteral("JOVsoftrev?");
    openSoftFileDialog->Filter = QStringLiteral("Logiciels|*.JOVsoftrev?");
    openSoftFileDialog->fileMustExist = true;

    // The two personalisation dialogs hold their filter template; the
    // commands fill it with the model's name while they are shown.
    const QString filterTemplate = QStringLiteral("Personnalisations \"%s\"");
    OpenCustomFileDialog = new TOpenDialog(this);
    OpenCustomFileDialog->setObjectName(QStringLiteral("OpenCustomFileDialog"));
    OpenCustomFileDialog->Title = QStringLiteral("Ouvrir un fichier de personnalisation");
    OpenCustomFileDialog->Filter = filterTemplate;
    OpenCustomFileDialog->fileMustExist = true;
    saveCustomFileDialog = new TOpenDialog(this);
    saveCustomFileDialog->setObjectName(QStringLiteral("saveCustomFileDialog"));
    saveCustomFileDialog->Title = QStringLiteral("Enregistrer la configuration");
    saveCustomFileDialog->Filter = filterTemplate;
    saveCustomFileDialog->fileMustExist = false;
    saveCustomFileDialog->saveDialog = true;
}

void TmainForm::createPersoFileCommands()
{
    setCommandHandler("openFileAction", &TmainForm::openFileActionExecute);
    setCommandHandler("importFileAction", &TmainForm::importFileActionExecute);
    setCommandHandler("saveFileAction", &TmainForm::saveFileActionExecute);
    setCommandHandler("saveFileAsAction", &TmainForm::saveFileAsActionExecute);
    setCommandHandler("saveAsDefaultAction", &TmainForm::saveAsDefaultActionExecute);
}

void TmainForm::setPersoFileName(const QString &name)
{
    persoFileName = name;
    updateFileStatus();
    setPersoModified(persoModified);
}

void TmainForm::setPersoModified(bool modified)
{
    persoModified = modified;
    // The save command needs a file name, a modified personalisation and no
    // page in error (the save-as command carries that last condition).
    QAction *save = FDataModule.action(QStringLiteral("saveFileAction"));
    QAction *saveAs = FDataModule.action(QStringLiteral("saveFileAsAction"));
    if (save && saveAs)
        save->setEnabled(saveAs->isEnabled() && !persoFileName.isEmpty() && persoModified);
}

void TmainForm::derivePagerTimeZone(bool withSummerTime)
{
    // A model without a time zone is given no name derived from its image:
    // its files name the zone a file gave it, or none.
    if (!Vorlo || !modelTakesTimeZone(int(Vorlo->softMode())))
        return;
    QString zone = Vorlo->TimeZone();
    initPagerTimeZoneName(*Vorlo->EEPROM(), zone);
    Vorlo->setTimeZone(zone);
    if (withSummerTime)
        updatePagerSummerTime(*Vorlo->EEPROM(), zone);
}

// --- Open and import -----------------------------------------------------------------------------

void TmainForm::clearRingToneSelection()
{
    // Another personalisation's ring tones: none is shown until the page
    // is filled again (a page not made yet has none).
    TshellPage *page = catalogPage(QStringLiteral("musicGridFrame"));
    if (auto *ringTones = page && page->madeWidget() ? gridPageAs<TmusicGridFrame>(page) : nullptr)
        ringTones->clearSelectedMelody();
}

void TmainForm::openFileActionExecute()
{
    if (testPersoModified())
        return;
    clearRingToneSelection();
    if (readPersoFile(true))
        derivePagerTimeZone(true);
}

void TmainForm::importFileActionExecute()
{
    if (testPersoModified())
        return;
    clearRingToneSelection();
    if (importPersoFile())
        derivePagerTimeZone(true);
}

bool TmainForm::readPersoFile(bool messageForOk)
{
    return openPersoFile(messageForOk, false);
}

bool TmainForm::importPersoFile()
{
    return openPersoFile(true, true);
}

bool TmainForm::openPersoFile(bool messageForOk, bool isImport)
{
    if (!Vorlo)
        return false;
    const TSoftMode model = currentSoftMode();
    TOpenDialog &dialog = *OpenCustomFileDialog;
    const QString filterTemplate = dialog.Filter;
    const auto restoreTemplate = qScopeGuard([&dialog, filterTemplate] { dialog.Filter = filterTemplate; });
    const auto filterOf = [&](TSoftMode of, const QString &extension) {
        return formatText(filterTemplate, {FDataModule.vorloName(int(of))}) + QStringLiteral("|*.") + extension;
    };

    // The models whose files are taken: the current one, or its import
    // sources in model order.
    QList<TSoftMode> sources;
    if (isImport) {
        for (int from = 0; from < softModeCount; ++from)
            if (inSoftModeSet(softModeImportSources[model], from))
                sources << TSoftMode(from);
        if (sources.isEmpty())
            return false;
    } else {
        sources << model;
    }
    if (sources.size() == 1) {
        dialog.DefaultExt = getPersoFileEnding(sources.first()) + rev2;
        dialog.Filter = filterOf(sources.first(), dialog.DefaultExt);
        dialog.FileName = QStringLiteral("*.") + dialog.DefaultExt;
    } else {
        QStringList filters;
        for (TSoftMode from : std::as_const(sources))
            filters << filterOf(from, getPersoFileEnding(from) + rev2);
        dialog.Filter = filters.join(u'|');
        dialog.DefaultExt = QStringLiteral(".") + rev2;
        dialog.FileName = QStringLiteral("*") + dialog.DefaultExt;
    }
    dialog.InitialDir = readModeCustomPath(int(model), getPersonalFolder());
    if (!dialog.Execute(this))
        return false;
    const QString name = dialog.FileName;

    bool matches = false;
    for (TSoftMode from : std::as_const(sources)) {
        if (persoFileNameMatches(name, from, getPersoFileEnding(from) + rev2)) {
            matches = true;
            importedSoftMode = from;
            break;
        }
    }
    if (!matches) {
        showMessageForm(formatApplicationString(isImport ? 338 : 77, {FDataModule.vorloName(int(model))}), mtError);
        return false;
    }
    if (!chosenFileUsable(name, getApplicationString(67)))
        return false;

    showWaitForm(wfkReadFile);
    const bool loaded = loadAPersoFile(name, false, isImport);
    closeWaitForm();
    if (loaded && messageForOk) {
        showMessageForm(getApplicationString(72), mtInformation);
        if (QTreeWidgetItem *first = firstPageNode())
            choiceTreeView->setCurrentItem(first);
    }
    return loaded;
}

bool TmainForm::loadAPersoFile(const QString &fileName, bool isDefaultPerso, bool isImport)
{
    if (!Vorlo)
        return false;
    const TSoftMode model = currentSoftMode();
    TPersoFileContent content;
    const TPersoFileResult read = ::readPersoFile(fileName, Vorlo->EEPROM()->E2P_size(), content);
    const int fileModel = read.ok() ? softModeOfPersoProductId(content.productId) : -1;

    // A file of the model, or (import) of one of its import sources.
    bool accepted = read.ok() && fileModel == int(model) && !isImport;
    if (read.ok() && isImport && !isDefaultPerso && fileModel >= 0 && fileModel != int(model)
        && inSoftModeSet(softModeImportSources[model], fileModel)) {
        accepted = true;
        importedSoftMode = TSoftMode(fileModel);
    }
    if (!accepted) {
        if (isDefaultPerso)
            return false;
        if (read.ok() && !isImport && fileModel >= 0)
            showMessageForm(formatApplicationString(69, {FDataModule.vorloName(fileModel)}), mtError);
        else
            showMessageForm(getApplicationString(68), mtError);
        return false;
    }

    // The personalisation starts again from the model's own image, then
    // takes the file's.
    // (A default personalisation is loaded by the model change itself.)
    const QString shownFile = persoFileName;
    if (!isDefaultPerso)
        Vorlo->setSoftMode(model);
    applyPersoFile(content, *Vorlo);
    if (isImport)
        afterSoftImported(importedSoftMode);
    setFixedVorloBytes(true);
    Vorlo->EEPROM()->initDatetime(false);
    const bool consistent = openOrReadVerify();
    afterPersoModified();
    // Corrections make a personalisation that differs from the file.
    setPersoModified(!consistent);
    if (isDefaultPerso) {
        setPersoFileName(shownFile);
        return true;
    }
    writeModeCustomPath(int(model), QFileInfo(fileName).absolutePath());
    // An imported file belongs to another model: saving over it would leave
    // a file that neither model opens. The personalisation is saved where
    // the user says, as a new one.
    setPersoFileName(isImport ? QString() : fileName);
    return true;
}

bool TmainForm::openOrReadVerify()
{
    TVorloE2P *image = Vorlo ? Vorlo->EEPROM() : nullptr;
    if (!image)
        return true;
    bool consistent = true;
    for (int i = 0; i < image->nbreIdentites(); ++i) {
        const std::unique_ptr<TIdentite> ident = image->getIdentite(i);
        if (!ident)
            continue;
        bool corrected = false;
        for (TSousAdresse &sub : ident->sousAdresses) {
            if (sub.Msg_Valid && sub.melodie > highestRingTone) {
                sub.melodie = 0;
                corrected = true;
            }
        }
        if (!corrected)
            continue;
        image->setIdentite(i, *ident);
        consistent = false;
        setPersoModified(true);
        showMessageForm(formatApplicationString(117, {i + 1}), mtError);
    }
    return consistent;
}

// --- Save ----------------------------------------------------------------------------------------

void TmainForm::saveFileActionExecute()
{
    if (!Vorlo)
        return;
    derivePagerTimeZone(false);
    savePersoAs(persoFileName, false);
}

void TmainForm::saveFileAsActionExecute()
{
    if (!Vorlo)
        return;
    derivePagerTimeZone(false);
    savePerso();
}

bool TmainForm::savePerso()
{
    const TSoftMode model = currentSoftMode();
    TOpenDialog &dialog = *saveCustomFileDialog;
    const QString filterTemplate = dialog.Filter;
    const auto restoreTemplate = qScopeGuard([&dialog, filterTemplate] { dialog.Filter = filterTemplate; });
    dialog.DefaultExt = persoFileEnding(model) + rev2;
    dialog.FileName = QStringLiteral("*");
    dialog.Filter = formatText(filterTemplate, {FDataModule.vorloName(int(model))}) + QStringLiteral("|*.")
                    + dialog.DefaultExt;
    dialog.InitialDir = readModeCustomPath(int(model), getPersonalFolder());
    if (!dialog.Execute(this))
        return false;
    if (!dialog.FileName.endsWith(u'.' + dialog.DefaultExt)) {
        showMessageForm(formatApplicationString(77, {FDataModule.vorloName(int(model))}), mtError);
        return false;
    }
    const QString name = normalisedPersoSaveName(dialog.FileName, model);
    if (QFileInfo::exists(name)
        && showConfirmationForm(formatApplicationString(79, {QFileInfo(name).fileName()})) != mrYes)
        return false;
    return savePersoAs(name, false);
}

void TmainForm::saveAsDefaultActionExecute()
{
    const QString folder = defaultPersoFolder();
    const QString name = QDir(folder).filePath(defaultPersoFileName(currentSoftMode()));
    // The model's default personalisation is the user's work too: replacing
    // it is asked as Sauvegarder sous asks before replacing a file.
    if (QFileInfo::exists(name)
        && showConfirmationForm(formatApplicationString(79, {QFileInfo(name).fileName()})) != mrYes)
        return;
    QDir().mkpath(folder);
    savePersoAs(name, true);
}

bool TmainForm::savePersoAs(const QString &name, bool isDefaultFile)
{
    // (The name may be persoFileName itself, which is cleared below.)
    const QString fileName = name;
    if (!Vorlo)
        return false;
    if (!isDefaultFile)
        setPersoFileName(QString());
    TVorloE2P &image = *Vorlo->EEPROM();
    image.initDatetime(false);
    // The pages go on showing the image saved.
    setFixedVorloBytes(false, true);
    const TPersoFileResult result = savePersoFile(fileName, image, Vorlo->TimeZone(), FDataModule.vorloName(int(image.softMode())));
    if (!result.ok()) {
        showMessageForm(getApplicationString(70), mtError);
        return false;
    }
    setPersoModified(false);
    showMessageForm(getApplicationString(71), mtInformation);
    if (!isDefaultFile)
        setPersoFileName(fileName);
    return true;
}
