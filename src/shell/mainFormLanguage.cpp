// The main window's language switching and its command-line firmware file.
#include "mainForm.h"

#include "qtTranslations.h"
#include "startApplication.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVTreeView.h"
#include "controls/StringsMemory.h"
#include "controls/multilanguage.h"
#include "link/softFileBinding.h"
#include "link/xsdValidation.h"
#include "gridShellPage.h"
#include "pages/base/helpToolForm.h"
#include "pages/base/messageForm.h"
#include "pages/base/waitForm.h"
#include "pages/general/enabledMenusGridFrame.h"
#include "services/iotMessageText.h"
#include "services/settings.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <utility>

const std::array<const char *, 6> &TmainForm::languageCodes()
{
    return TmainDataModule::languageCodes();
}

QString TmainForm::getLanguageFileName(int language) const
{
    // Only the bare file name is kept, and programOrDataFile decides on the folder. An empty
    // result makes loadLanguage stay on the French texts.
    const QString name = QFileInfo(TmainDataModule::languageFileName(QString(), language)).fileName();
    if (name.isEmpty())
        return {};
    return programOrDataFile(name);
}

void TmainForm::languageFileStopped(const QString &fileName, const QString &line, const QString &component)
{
    const QFileInfo file(fileName);
    // The modification time is part of the key, so a stop is told once for a given state of the
    // file and told again if the file is changed and still stops there.
    const QString key = file.absoluteFilePath() + u'|' + QString::number(file.lastModified().toMSecsSinceEpoch())
                        + u'|' + component + u'|' + line;
    if (FLanguageStopsTold.contains(key))
        return;
    FLanguageStopsTold.insert(key);
    // The first stop of a series starts the timer and the later ones only join the list, so a load
    // with several stops ends in one message. The message waits for the event loop, hence until
    // the load has returned, and Qt drops the call if the window is destroyed first.
    if (FLanguageStopsPending.isEmpty())
        QTimer::singleShot(0, this, [this] { tellLanguageFileStops(); });
    FLanguageStopsPending << getLinuxString(ltLanguageFileStopped).arg(QDir::toNativeSeparators(fileName), line,
                                                                       component);
}

void TmainForm::tellLanguageFileStops()
{
    // The list is emptied before the message is shown. A stop reported while the message is open
    // then finds an empty list and starts a timer of its own.
    const QStringList stops = std::exchange(FLanguageStopsPending, {});
    if (!stops.isEmpty())
        showMessageForm(stops.join(QStringLiteral("\r\r")), mtError);
}

void TmainForm::setLanguage(int newLanguage)
{
    // A number outside the table falls back to French: with six codes, -1 and 6 both do. The index
    // into languageCodes below relies on this.
    if (newLanguage < 0 || newLanguage >= int(languageCodes().size()))
        newLanguage = french;
    // Set before loadLanguage, which passes this field on to the data module.
    language = TLanguage(newLanguage);
    const QString code = QLatin1String(languageCodes()[language]);
    useQtTranslations(code);
    loadLanguage(getLanguageFileName(language));
    loadDocumentation(true);
    writeRegString(QString(), QStringLiteral("language"), code);
    // The tags of the language commands count from 1, so language 0 is the command with tag 1. The
    // command of the language shown is disabled and the others are enabled.
    for (QAction *command : FDataModule.actions())
        if (TmainDataModule::category(command) == QLatin1String("Language"))
            command->setEnabled(TmainDataModule::tag(command) != language + 1);
    closeIotMsgFieldsHelpToolForm();
    if (FCurrentFrame)
        choiceTreeViewUpdate();
}

void TmainForm::applyFrenchBaseline()
{
    applyLanguageStrings(this, QString(), &FFrenchLines);
}

void TmainForm::loadLanguage(const QString &fileName)
{
    // The file is read and decoded once for the main window, the data module
    // and every page.
    const TLanguageFileScope oneReading;
    // French first: a file that lacks a text leaves it French, never in the
    // language shown before.
    applyFrenchBaseline();
    // A missing file is no error here: the data module and the pages get an empty name instead.
    const bool haveFile = !fileName.isEmpty() && QFileInfo::exists(fileName);
    if (haveFile)
        loadComponentStrings(this, fileName);
    FDataModule.loadLanguageFile(haveFile ? fileName : QString(), language);

    searchEdit->setPlaceholderText(QStringLiteral("   ") + getApplicationString(454) + QStringLiteral(" ..."));
    setMenuButtonCaptions();

    for (TshellPage *page : std::as_const(FPages))
        page->loadLanguage(haveFile ? fileName : QString());
    // The serial-number field of the IoT messages is described by the
    // enabled-menus page's row.
    if (auto *menus = gridPageAs<TenabledMenusGridFrame>(FCatalogPages.value(QStringLiteral("enabledMenusGridFrame"))))
        setIotMsgFieldLabel(IotF_SN, menus->rowLabel("serialNumber"));

    setButtonTextsFromActions();

    // The tree in the new language, the same node selected (by position).
    int selectedIndex = -1;
    {
        // Rebuilding the tree changes its current item several times. With the signals blocked,
        // the handlers of the selection don't run for these passing states.
        const QSignalBlocker blocker(choiceTreeView);
        int index = 0;
        // Numbers the nodes depth first, a parent before its children: a group with two children
        // followed by another top node gives 0, 1, 2 and 3. pick below must walk in the same order
        // to find the same node.
        std::function<void(QTreeWidgetItem *)> find = [&](QTreeWidgetItem *item) {
            if (item == choiceTreeView->currentItem())
                selectedIndex = index;
            ++index;
            for (int i = 0; i < item->childCount(); ++i)
                find(item->child(i));
        };
        for (int i = 0; i < choiceTreeView->topLevelItemCount(); ++i)
            find(choiceTreeView->topLevelItem(i));
        // The names come before the tree, which is built from them. With false, the names that
        // depend on the model are put back too.
        initSheetsNames(false);
        buildChoiceTreeView();
        treeViewRetractTool->setToolTip(getApplicationString(choiceTreeView->width() > 0 ? 8 : 7));
        index = 0;
        QTreeWidgetItem *target = nullptr;
        std::function<void(QTreeWidgetItem *)> pick = [&](QTreeWidgetItem *item) {
            // When nothing was selected, selectedIndex is -1 and matches no node, so the selection
            // made by buildChoiceTreeView stands.
            if (index++ == selectedIndex)
                target = item;
            for (int i = 0; i < item->childCount(); ++i)
                pick(item->child(i));
        };
        for (int i = 0; i < choiceTreeView->topLevelItemCount(); ++i)
            pick(choiceTreeView->topLevelItem(i));
        if (target)
            choiceTreeView->setCurrentItem(target);
    }
    // The selection was restored with the signals blocked, so the title of the shown page has to
    // be renewed here.
    if (FCurrentFrame && FCurrentFrame->isGridPage() && choiceTreeView->currentItem())
        FCurrentFrame->setTitle(choiceTreeView->currentItem()->text(0));

    updateCaptionWithModel();
    searchEditChange();
    searchEdit->LeftButton().setEnabled(true);
    searchEdit->LeftButton().setHint(getApplicationString(302));
}

// ------------------------------------------------------------------ command-line firmware file

namespace {
// Old product identifiers read as those of models 3, 1, 2 and 4.
quint16 currentProductId(quint16 id)
{
    switch (id) {
    case 12:
        return softModeProductIds[3];
    case 13:
        return softModeProductIds[1];
    case 14:
        return softModeProductIds[2];
    case 18:
        return softModeProductIds[4];
    default:
        return id;
    }
}
} // namespace

void TmainForm::openCommandLineSoftFile(const QStringList &arguments)
{
    QString fileName;
    // Argument 0 is the program itself. The first existing file with one of the two extensions is
    // taken; other arguments are passed over without a message.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!QFileInfo(argument).isFile())
            continue;
        if (argument.endsWith(QLatin1String(".JOVsoftrev2"), Qt::CaseInsensitive)
            || argument.endsWith(QLatin1String(".JOVsoftrev3"), Qt::CaseInsensitive)) {
            fileName = argument;
            break;
        }
    }
    if (fileName.isEmpty())
        return;
    const bool rev3 = fileName.endsWith(QLatin1String(".JOVsoftrev3"), Qt::CaseInsensitive);

    showWaitForm(wfkReadFile);
    QString error;
    bool opened = false;
    bool valid = false;
    bool idRead = false;
    quint16 productId = noProductId;
    // Generic because the two loaders return different types. The results build on each other:
    // only an opened document is validated, and only a valid one with at least one entry has its
    // product id read, from entry 0. With no entry idRead stays false, which is reported below
    // like a file that can't be opened.
    const auto examine = [&](const auto &root, auto validate) {
        opened = !root.isNull() && root.doc();
        valid = opened && validate(*root.doc(), nullptr);
        if (valid && root.softsCount() > 0)
            productId = root.getSoft(0).productId(&idRead);
    };
    if (rev3)
        examine(loadSoftFileRev3(fileName, &error),
                [](const auto &doc, QString *reason) { return validateSoftFileRev3(doc, reason); });
    else
        examine(loadSoftFileRev2(fileName, &error),
                [](const auto &doc, QString *reason) { return validateSoftFileRev2(doc, reason); });
    // The wait window is closed before every message, on each way out of the function.
    if (opened && !valid) {
        closeWaitForm();
        showMessageForm(getApplicationString(68), mtError, TMDbtn_OkBtnOrYesBtn, QStringLiteral("XML validation"));
        return;
    }
    if (!opened || !idRead) {
        closeWaitForm();
        showMessageForm(getApplicationString(73), mtError, TMDbtn_OkBtnOrYesBtn, fileName);
        return;
    }
    productId = currentProductId(productId);
    int found = -1;
    for (int model = 0; model < softModeCount; ++model)
        if (softModeProductIds[model] == productId) {
            found = model;
            break;
        }
    bool loaded = false;
    bool refused = false;
    if (found >= 0 && modesOptions[found].visible) {
        // The model is selected before the file is loaded, because a model change clears the
        // firmware file name.
        selectSoftMode(TSoftMode(found), false);
        loaded = loadSoft(false, fileName);
        // When loadSoft itself fails, no message is added here; the one below is for a product id
        // that matches no model or a hidden one.
        refused = !loaded;
    }
    closeWaitForm();
    if (loaded) {
        showMessageForm(getApplicationString(72), mtInformation);
    } else if (!refused) {
        showMessageForm(getApplicationString(292), mtError, TMDbtn_OkBtnOrYesBtn,
                        QStringLiteral("Mode: \"") + FDataModule.vorloName(int(currentSoftMode()))
                            + QStringLiteral("\", File: ") + fileName);
    }
}
