// The main window's model selection: the device object of the model's
// family, the page table from the page catalog, the page names and the page
// tree with its groups, and the model's default personalisation.
#include "mainForm.h"

#include "defaultPerso.h"
#include "gridShellPage.h"
#include "lazyShellPage.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVTreeView.h"
#include "device/identite.h"
#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "pages/base/messageForm.h"
#include "pages/base/pageHost.h"
#include "pages/base/waitForm.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/iotMessageText.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "services/timeZones.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "startApplication.h"

#include <QAction>
#include <QKeyEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QSignalBlocker>

// Set again by every model selection.
bool identCountFixed = false;

namespace {

// The button model's group and page names.
constexpr int firstNodeOnButtonModel = 1;

QString app(int index)
{
    return getApplicationString(index);
}

// Puts the value in place of every "%s" of the text; a text without one comes back unchanged.
QString formatted(int index, const QString &value)
{
    QString text = app(index);
    text.replace(QStringLiteral("%s"), value);
    return text;
}

// The number of leading "@" is the depth of the page in the tree: "GPS" gives 0, "@SOS" gives 1
// and "@@SOS" gives 2. An empty name gives 0.
int markers(const QString &name)
{
    int count = 0;
    while (count < name.size() && name.at(count) == u'@')
        ++count;
    return count;
}

// The page host of the main window's pages.
class TmainFormPageHost : public TPageHost
{
public:
    explicit TmainFormPageHost(TmainForm &form) : FForm(form) {}
    // Null until a device object has been selected, so callers have to test it.
    TVorloE2P *currentImage() override { return FForm.Vorlo ? FForm.Vorlo->EEPROM() : nullptr; }
    bool persoModified() const override { return FForm.persoModified; }
    void setPersoModified(bool modified) override { FForm.setPersoModified(modified); }
    void setTreeNodeState(QTreeWidgetItem *node, int stateIndex) override { FForm.setTreeNodeState(node, stateIndex); }
    void updateSaveAndProgEnabled(bool pageInError) override { FForm.updateSaveAndProgEnabled(pageInError); }
    void testActiveCtrl() override { FForm.testActiveCtrl(); }
    void showErrorBalloon(const QString &text, const QRect &place) override { FForm.showErrorBalloon(text, place); }
    void clearErrorBalloon() override { FForm.clearErrorBalloon(); }
    void errorBalloonRepeated(const QString &text, const QRect &place) override
    {
        FForm.errorBalloonRepeated(text, place);
    }
    void testRecipientsMessagesFields(TStringGridFrame *byFrame) override
    {
        // Pages pass themselves as widgets, while the window's checks work on shell pages;
        // shellPageOf translates, and gives null for a widget that belongs to none of them.
        FForm.testRecipientsMessagesFields(FForm.shellPageOf(byFrame));
    }
    void testUsedRecipients() override { FForm.testUsedRecipients(); }
    void testVeskKbd() override { FForm.testVeskKbd(); }
    void testCradleSignaling(TStringGridFrame *sender, bool senderTestOk) override
    {
        FForm.testCradleSignaling(FForm.shellPageOf(sender), senderTestOk);
    }
    void testProfils(TStringGridFrame *sender) override { FForm.testProfils(FForm.shellPageOf(sender)); }
    // The numbers given to the page checks are slots, the same indexes as in pageTable and
    // sheetsNames: 14 is the slot initSheetsNames calls "GPS".
    void testGPSPage() override { FForm.runPageCheck(14, catalogTest(14), false); }
    void testDisplayPage() override { FForm.runPageCheck(13, catalogTest(13), false); }
    void updateConfigErrors(bool lastTestOk) override { FForm.updateConfigErrors(lastTestOk); }
    void updateGPRSErrors(bool lastTestOk) override { FForm.updateGPRSErrors(lastTestOk); }
    void updatePocsagErrors(bool lastTestOk) override { FForm.updatePocsagErrors(lastTestOk); }
    void updateVeskTXErrors(bool lastTestOk) override { FForm.updateVeskTXErrors(lastTestOk); }
    bool testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG kind, bool withUpdateVeskTXErrors) override
    {
        // With no page in the slot the answer is true, since there is nothing that could be in
        // error.
        TshellPage *recipients = FForm.pageTable[26];
        return !recipients
               || runCatalogCheck(26, *recipients, {.destMsgKind = kind, .withUpdateVeskTXErrors = withUpdateVeskTXErrors});
    }
    bool testSosPtiMessages() override { return FForm.runPageCheck(30, catalogTest(30), false); }
    void testIoTPocsagTransmitter() override { FForm.runPageCheck(25, catalogTest(25), false); }
    QAction *commandAction(const char *name) const override
    {
        return name ? FForm.dataModule().action(QLatin1String(name)) : nullptr;
    }
    TImageList *popupCommandImages() const override { return FForm.dataModule().popupActionsImageList(); }
    QString pageRowLabel(const char *page, const char *row) const override
    {
        return page && row ? FForm.pageRowLabel(QLatin1String(page), row) : QString();
    }
    bool englishInterface() const override { return FForm.language == english; }
    QString pageName(int slot) const override
    {
        // A slot outside the list gives an empty name. The depth markers are cut off, so "@@SOS"
        // is returned as "SOS".
        const QString name = FForm.sheetsNames.value(slot);
        return name.mid(markers(name));
    }
    QString deviceTimeZone() const override { return FForm.Vorlo ? FForm.Vorlo->TimeZone() : QString(); }
    void setDeviceTimeZone(const QString &name) override
    {
        if (FForm.Vorlo)
            FForm.Vorlo->setTimeZone(name);
    }
    QString mapFile() const override { return FForm.MapFile; }
    void setMapFile(const QString &file) override { FForm.MapFile = file; }
    bool browserInitialized() const override { return FForm.BrowserInitialized; }
    void setBrowserInitialized(bool initialized) override { FForm.BrowserInitialized = initialized; }
    void setMainWindowShown(bool shown) override { FForm.setVisible(shown); }
    QString languageCode() const override { return QLatin1String(TmainForm::languageCodes()[FForm.language]); }
    QString searchText() const override { return FForm.searchEdit ? FForm.searchEdit->text() : QString(); }
    void playTestMelody(const QByteArray &melody) override
    {
        TserialModule *module = FForm.serialModule();
        // ERepos only fills the variable when there is no module; the test below returns in that
        // case. A second request while a sound is being connected or played is ignored.
        const TEtat state = module ? module->RXFctMachine()->etat() : ERepos;
        if (!module || state == EConnectExecASound || state == EExecASound)
            return;
        // Stored before the connection starts, so that the melody is in place by the time the
        // exchange can need it.
        FForm.testMelody = melody;
        module->selectPortAndSearchVorlo(EConnectExecASound);
    }
    void stopTestSound() override
    {
        TserialModule *module = FForm.serialModule();
        const TEtat state = module ? module->RXFctMachine()->etat() : ERepos;
        // Only a stop already under way is ignored. A sound being played is not in this test, so
        // it can be stopped.
        if (!module || state == EConnectStopSound || state == EStopSound)
            return;
        module->selectPortAndSearchVorlo(EConnectStopSound);
    }
    void testSound(int ringTone) override
    {
        // The command takes no argument; the ring tone has to be set before it is executed.
        FForm.anAlarmForExec = ringTone;
        FForm.dataModule().execute(FForm.dataModule().action(QStringLiteral("testSoundAction")));
    }
    void setProfilesIdtErrors() override
    {
        // A page not made yet marks its identities when it is filled.
        TshellPage *page = FForm.pageTable[42];
        if (auto *profiles = page && page->madeWidget() ? gridPageAs<TprofilesParamsGridFrame>(page) : nullptr)
            profiles->setProfilesIdtErrors();
    }
    const TModesOptions &modelOptions(TSoftMode model) const override
    {
        // A static object, because the function returns a reference that must stay valid after the
        // call. A model beyond the table gets these default options.
        static const TModesOptions none;
        return model < softModeCount ? modesOptions[model] : none;
    }
    bool globalOption(int option) const override
    {
        // An index outside the table reads as an option that is off.
        return option >= 0 && option < int(globalOptions.size()) && globalOptions[option];
    }
    bool featureFlag(TFeatureFlag flag) const override
    {
        switch (flag) {
        case TFeatureFlag::QuilmarOk: return QuilmarOk();
        case TFeatureFlag::ZenthalOk: return ZenthalOk();
        case TFeatureFlag::KaltroOk: return KaltroOk();
        case TFeatureFlag::Melbrayok: return Melbrayok();
        case TFeatureFlag::Tavrisseok: return Tavrisseok();
        case TFeatureFlag::BCH1errorOnlyvalid: return BCH1errorOnlyvalid();
        case TFeatureFlag::specialGermanOTA: return specialGermanOTA();
        case TFeatureFlag::JOVnoLimitFpocsagOk: return JOVnoLimitFpocsagOk();
        case TFeatureFlag::insertLogoInSoftOk: return insertLogoInSoftOk();
        case TFeatureFlag::JOV_DistributorOk: return JOV_DistributorOk();
        case TFeatureFlag::JOVprodPluginOk: return JOVprodPluginOk();
        }
        // A flag that has no case above reads as false.
        return false;
    }

private:
    TmainForm &FForm;
};

// Hands the tree's keys to the shown page's grid while that grid has the
// focus. While the tree has it, the tree keeps its keys (walking it shows
// the pages and changes nothing on them) until Return hands them to the
// page's grid; Tab goes on in the window's order, through the page's tools
// above its grid, then the grid.
class TtreeKeysToGrid : public QObject
{
public:
    // The tree is the parent, so Qt deletes this filter along with it.
    TtreeKeysToGrid(TmainForm &form) : QObject(form.choiceTreeView), FForm(form) {}

protected:
    // Returning true keeps the event from the tree; returning false lets the tree handle it as
    // usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        TshellPage *page = FForm.FCurrentFrame;
        // Without a shown page, or on one that is not a grid page, the tree keeps its keys.
        if (!page || !page->isGridPage())
            return false;
        if (!page->gridHasFocus()) {
            if (event->type() != QEvent::KeyPress)
                return false;
            const auto *key = static_cast<QKeyEvent *>(event);
            // Only a bare Return or Enter hands the keys over. The keypad modifier is left out of
            // the mask, so the Enter key of the keypad counts as well.
            const bool handing = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                                 && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                                          | Qt::MetaModifier));
            // If the page doesn't take the keys, the result is false and the tree gets the Return
            // after all.
            return handing && page->grabKeys();
        }
        // Qt may send a ShortcutOverride ahead of the KeyPress for the same key. Both are kept
        // from the tree, but only the KeyPress goes to the grid, which would otherwise act twice
        // on one key.
        if (event->type() == QEvent::KeyPress)
            page->gridKeyDown(static_cast<QKeyEvent *>(event));
        return true;
    }

private:
    TmainForm &FForm;
};

} // namespace

void TmainForm::connectTreeToPages()
{
    choiceTreeView->installEventFilter(new TtreeKeysToGrid(*this));
    // handled is set only when the grid took the turn of the wheel; in the other cases it is left
    // as it came, and the tree can scroll itself.
    const auto wheel = [this](bool down, bool &handled) {
        if (FCurrentFrame && FCurrentFrame->isGridPage() && FCurrentFrame->gridHasFocus()) {
            FCurrentFrame->gridMouseWheel(down);
            handled = true;
        }
    };
    // Each handler holds its own copy of wheel, which captures only the window, so nothing refers
    // to a local of this function once it has returned.
    choiceTreeView->OnMouseWheelDown = [wheel](TJOVTreeView *, Qt::KeyboardModifiers, const QPoint &, bool &handled) {
        wheel(true, handled);
    };
    choiceTreeView->OnMouseWheelUp = [wheel](TJOVTreeView *, Qt::KeyboardModifiers, const QPoint &, bool &handled) {
        wheel(false, handled);
    };
}

TshellPage *TmainForm::shellPageOf(const QWidget *pageWidget) const
{
    if (!pageWidget)
        return nullptr;
    // Compares with the widget a page has already made, so the search never gives a page that has
    // no widget yet.
    for (TshellPage *page : FPages)
        if (page && page->madeWidget() == pageWidget)
            return page;
    return nullptr;
}

TPageHost &TmainForm::pageHost()
{
    // Made at the first call and then kept, so that every page shares one host.
    if (!FPageHost)
        FPageHost = std::make_unique<TmainFormPageHost>(*this);
    return *FPageHost;
}

// ------------------------------------------------------------------ pages

// Every page of the catalog, each made when it is first needed (its texts
// reach the search and the language switch all the same: lazyShellPage.h).
void TmainForm::createCatalogPages()
{
    for (const TpageCatalogLine &line : pageCatalog()) {
        const QString name = QLatin1String(line.page);
        // Lines without a create function make no page, and a page named on several lines is made
        // once. For the same reason a second call of this function adds nothing.
        if (!line.create || FCatalogPages.contains(name))
            continue;
        auto *page = new TlazyShellPage(name, line.create, pageHost(), pageArea,
                                        [this](QWidget *widget) { placePageWidget(widget); });
        // The page is now reachable by name here and through FPages; freeCatalogPages has to take
        // it out of both.
        FCatalogPages.insert(name, page);
        addPage(page);
    }
}

void TmainForm::freeCatalogPages()
{
    // The table, the current frame and FPages let go of the pages before these are deleted;
    // otherwise they would hold pointers to freed objects. FPages loses only the catalog's pages.
    pageTable.fill(nullptr);
    FCurrentFrame = nullptr;
    for (TshellPage *page : std::as_const(FCatalogPages))
        FPages.removeAll(page);
    qDeleteAll(FCatalogPages);
    FCatalogPages.clear();
}

TshellPage *TmainForm::catalogPage(const QString &name) const
{
    return FCatalogPages.value(name);
}

// From the page's row table and its own texts in the language shown, which
// every page made holds whether or not it was ever shown.
QString TmainForm::pageRowLabel(const QString &page, std::string_view row) const
{
    // Without a grid for that name the label is empty, so callers need no test of their own for an
    // unknown page.
    const TStringGridFrame *grid = gridPageAs<TStringGridFrame>(catalogPage(page));
    return grid ? grid->rowLabel(row) : QString();
}

void TmainForm::setPageTable()
{
    // Cleared first, so that no slot keeps a page of the former model. Without an image the table
    // stays empty, and the tree then has no page to show.
    pageTable.fill(nullptr);
    TVorloE2P *image = Vorlo ? Vorlo->EEPROM() : nullptr;
    if (!image)
        return;
    // The lines are chosen from the state of the image at this moment, so the device must already
    // be on the new model when this runs.
    const auto lines = pageTableLines(TpageTableInputs::current(*image), reducedPageSet);
    for (int slot = 0; slot < pageSlotCount; ++slot) {
        if (!lines[slot])
            continue;
        TshellPage *page = FCatalogPages.value(QLatin1String(lines[slot]->page));
        // A line whose page was not created leaves its slot null, like a slot without a line.
        // Every user of pageTable has to test for null.
        if (!page)
            continue;
        pageTable[slot] = page;
        // An optional step of the line, run once the page stands in its slot.
        if (lines[slot]->placed)
            lines[slot]->placed(*page);
    }
}

// ------------------------------------------------------------------ page names

void TmainForm::initSheetsNames(bool initial)
{
    // The position in this list is the slot, as in pageTable, and the marker makes a name a child
    // of the nearest earlier name without one. Moving a name therefore changes both its page and
    // its group.
    const QString child = QStringLiteral("@");
    QStringList names(pageSlotCount, QString());
    names[0] = app(40);
    names[1] = app(43);
    for (int slot : {2, 16, 22, 27})
        names[slot] = child + app(63);
    names[3] = child + app(144);
    names[4] = child + app(131);
    names[5] = child + app(215);
    names[6] = child + app(153);
    names[7] = child + app(33);
    names[8] = child + app(154);
    names[9] = names[23] = child + app(167);
    names[10] = child + app(265);
    names[11] = child + app(375);
    names[12] = child + app(155);
    names[13] = app(175);
    names[14] = QStringLiteral("GPS");
    names[15] = QStringLiteral("DATA/SMS");
    names[17] = child + app(178);
    names[18] = child + app(132);
    names[19] = names[29] = child + app(133);
    names[20] = child + app(244);
    names[21] = formatted(221, QStringLiteral("POCSAG"));
    names[24] = child + app(156);
    names[25] = child + formatted(221, QStringLiteral("POCSAG"));
    names[26] = child + app(223);
    names[28] = child + app(222);
    names[30] = child + QStringLiteral("SOS");
    names[31] = QStringLiteral("Bluetooth");
    names[32] = QStringLiteral("LoRa");
    names[33] = app(334);
    names[34] = app(222);
    names[35] = app(329);
    names[36] = QStringLiteral("SOS");
    names[37] = app(155);
    names[38] = formatted(434, QStringLiteral("Quilmar"));
    names[39] = app(304);
    names[40] = app(335);
    names[41] = app(326);
    names[42] = app(41);
    names[43] = app(42);
    names[44] = app(36);
    sheetsNames = names;
    // The list has just been overwritten with the general names, so the ones that depend on the
    // model are set again. During a model change the caller passes true and does this itself with
    // the new model.
    if (!initial && Vorlo)
        setTransmitterPageNames(currentSoftMode());
}

void TmainForm::setTransmitterPageNames(TSoftMode model)
{
    // Makes the indexes below valid even when no names have been set yet.
    if (sheetsNames.size() < pageSlotCount)
        sheetsNames = QStringList(pageSlotCount, QString());
    const bool iot = inSoftModeSet(iotModels, model);
    const bool sigfox = inSoftModeSet(sigfoxModels, model);
    // On sigfoxModels the name has no marker, so the page stands at the top level; on the others
    // it is a child of the group before it.
    sheetsNames[25] = sigfox ? formatted(221, QStringLiteral("SIGFOX"))
                             : QStringLiteral("@") + formatted(221, QStringLiteral("POCSAG"));
    sheetsNames[21] = iot ? QStringLiteral("POCSAG") : formatted(221, QStringLiteral("POCSAG"));
    // On iotModels the slots 26 to 30 lie one level deeper than on the others: "@@" instead of
    // "@".
    const QString marker = iot ? QStringLiteral("@@") : QStringLiteral("@");
    sheetsNames[26] = marker + app(223);
    sheetsNames[27] = marker + app(63);
    sheetsNames[28] = marker + app(222);
    sheetsNames[29] = marker + app(133);
    // The second part is added only when neither the French firemen option nor the model's noPTI
    // is set.
    QString sos = QStringLiteral("SOS");
    if (!globalOptions[goFrenchFiremen] && !modesOptions[model].noPTI)
        sos += QStringLiteral("/") + app(155);
    sheetsNames[30] = marker + sos;
}

// ------------------------------------------------------------------ tree

void TmainForm::buildChoiceTreeView()
{
    // Covers the clearing, the filling and the selection at the end: the tree reports none of
    // them, so the caller has to bring the shown page up to date.
    const QSignalBlocker blocker(choiceTreeView);
    choiceTreeView->clear();
    // The nodes are gone: no page may keep one (a page check marks its node).
    for (TshellPage *page : std::as_const(FPages))
        if (page->isGridPage())
            page->setAssociatedTreeNode(nullptr);
    // Without names the tree stays empty.
    if (sheetsNames.size() < pageSlotCount)
        return;
    const TSoftMode model = currentSoftMode();
    const bool iot = inSoftModeSet(iotModels, model);
    // sheetsNames lasts from one model to the next, so both outcomes are written each time.
    // Setting only the special name would leave it in place on the next model.
    sheetsNames[15] = Vorlo && inSoftModeSet(gprsCaptionModels, model) ? QStringLiteral("GPRS/SMS")
                                                                        : QStringLiteral("DATA/SMS");
    if (iot)
        sheetsNames[21] = isFlexModel(model) ? QStringLiteral("FLEX") : QStringLiteral("POCSAG");
    else
        sheetsNames[21] = formatted(221, QStringLiteral("POCSAG"));
    sheetsNames[41] = app(model == SMVorloButton ? 483 : 326);
    sheetsNames[40] = app(model == SMVorloButton ? 488 : 335);

    // One entry per slot; parents are marked while the list is built.
    struct Entry {
        int slot;
        QString name;
        bool parent = false;
    };
    QList<Entry> entries;
    bool inGroup = false;
    bool inSubGroup = false;
    for (int slot = 0; slot < pageSlotCount; ++slot) {
        const QString &name = sheetsNames[slot];
        const int level = markers(name);
        // The first marked name after an unmarked one makes the entry before it a parent. For "A",
        // "@B", "@C" this marks A when "@B" is reached; inGroup then keeps "@C" from marking B.
        if (level >= 1 && !inGroup && !entries.isEmpty()) {
            entries.last().parent = true;
            inGroup = true;
        }
        // The same one level down: in "@P", "@@x", "@@y" the name "@@x" marks P, and inSubGroup
        // keeps "@@y" from marking x.
        if (level == 2 && inGroup && !inSubGroup && !entries.isEmpty() && !entries.last().parent) {
            entries.last().parent = true;
            inSubGroup = true;
        }
        if (level == 1)
            inSubGroup = false;
        // An unmarked name ends the group and any group inside it, so the next marked name marks a
        // parent again.
        if (level == 0)
            inGroup = inSubGroup = false;
        entries.append({slot, name});
    }
    // First the plain entries without a page go. Parents are kept for the pass below, which needs
    // to see what is left under them. Going backwards, a removal doesn't shift the entries still
    // to be visited.
    for (int i = int(entries.size()) - 1; i >= 0; --i)
        if (!entries[i].parent && !pageTable[entries[i].slot])
            entries.removeAt(i);
    // (The first entry too: a group without any page leaves no node.)
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        // A parent with a page of its own stays even when it has no children left. For "G", "@a"
        // and "T", where only T has a page, the first pass removes "@a"; here G is followed by an
        // unmarked name and goes as well.
        if (!entries[i].parent || pageTable[entries[i].slot])
            continue;
        const bool lastOne = i == int(entries.size()) - 1;
        if (lastOne || markers(entries[i + 1].name) == 0 || entries[i + 1].parent)
            entries.removeAt(i);
    }

    // Nodes in list order.
    TJOVTreeNode *lastTop = nullptr;
    TJOVTreeNode *lastNode = nullptr;
    // The node that takes the names with two markers, valid while inTwoMarkerRun is true.
    TJOVTreeNode *subParent = nullptr;
    bool inTwoMarkerRun = false;
    // Vorlo is tested before the image is read, so a tree built without a device gets the plain
    // captions.
    const bool systemRows = !iot && Vorlo && hasSysSurveyRXmsg(*Vorlo->EEPROM(), true);
    for (const Entry &entry : std::as_const(entries)) {
        const int level = markers(entry.name);
        QString caption = entry.name.mid(level);
        if (systemRows && (entry.slot == 9 || entry.slot == 23))
            caption += QStringLiteral(" / ") + app(156);
        TJOVTreeNode *node = nullptr;
        // A marked name with no top node before it becomes a top node itself, since there is
        // nothing to hang it on.
        if (level == 0 || !lastTop) {
            node = new TJOVTreeNode(choiceTreeView);
            lastTop = node;
            inTwoMarkerRun = false;
        } else if (level == 1) {
            node = new TJOVTreeNode(lastTop);
            inTwoMarkerRun = false;
        } else {
            // The first name of a run with two markers takes the node made just before it as its
            // parent, and the rest of the run shares that parent. "@P", "@@x", "@@y" put x and y
            // side by side under P, not y under x. Any name with fewer markers ends the run.
            if (!inTwoMarkerRun) {
                subParent = lastNode ? lastNode : lastTop;
                inTwoMarkerRun = true;
            }
            node = new TJOVTreeNode(subParent);
        }
        // The node remembers its slot, because its position in the tree no longer matches the slot
        // once entries have been removed.
        node->reference = entry.slot;
        node->setText(0, caption);
        node->setData(0, Qt::UserRole + 2, -1);
        lastNode = node;
    }

    requestTreeNodeChecks();
    if (QTreeWidgetItem *first = firstPageNode())
        choiceTreeView->setCurrentItem(first);
}

QTreeWidgetItem *TmainForm::firstPageNode() const
{
    // Goes down the first children to a node without any, because a group node may have no page.
    // An empty tree gives null.
    QTreeWidgetItem *node = choiceTreeView->topLevelItem(0);
    while (node && node->childCount() > 0)
        node = node->child(0);
    return node;
}

// ------------------------------------------------------------------ model

void TmainForm::attachSoftModeHandlers(bool attach)
{
    for (TVorlo *device : {static_cast<TVorlo *>(FDataModule.Vorlo_ATMega), static_cast<TVorlo *>(FDataModule.Vorlo_ATXMega),
                           static_cast<TVorlo *>(FDataModule.VorloWPF_AS), static_cast<TVorlo *>(FDataModule.Vorlo_STM32)}) {
        // A device object that doesn't exist is skipped. Attaching fills only an empty handler, so
        // it can be repeated at each selection; detaching clears the handler in any case.
        if (!device)
            continue;
        if (!attach)
            device->OnSoftModeChanged = nullptr;
        else if (!device->OnSoftModeChanged)
            device->OnSoftModeChanged = [this](QObject *sender, TSoftMode model) { VorloSoftModeChanged(sender, model); };
    }
}

void TmainForm::selectSoftMode(TSoftMode mode, bool notify)
{
    // Every device object reports its model changes to the window.
    attachSoftModeHandlers(true);
    // Runs the whole model change on the device already in use, without choosing another or
    // setting its mode. It counts as the first selection too.
    if (notify) {
        VorloSoftModeChanged(Vorlo, mode);
        FFirstSelection = false;
        return;
    }
    TVorlo *vorlo = FDataModule.vorloForModel(mode);
    // Without a device for the mode nothing changes: the former model stays selected.
    if (!vorlo)
        return;
    // Read once at the start, so that the wait window is closed exactly when it was opened. The
    // very first selection shows none.
    const bool first = FFirstSelection;
    if (!first)
        showWaitFormWait();
    // The device and identCountFixed are set before setSoftMode, because the change it reports
    // runs VorloSoftModeChanged, which already works on the new device.
    Vorlo = vorlo;
    // The count is fixed on the ATMega family whatever the model, and on the listed models of the
    // other families.
    identCountFixed = Vorlo->usedCPU() == CPU_ATMega || inSoftModeSet(fixedIdentCountModels, mode);
    Vorlo->setSoftMode(mode);
    if (first)
        FFirstSelection = false;
    else
        closeWaitForm();
}

void TmainForm::VorloSoftModeChanged(QObject *sender, TSoftMode model)
{
    (void)sender;
    // The model is used below as an index into the option and import tables, so a value beyond
    // them is refused before anything is touched.
    if (model >= softModeCount)
        return;
    testActiveCtrl();
    initFrequencyPlans(model);
    TidentsGridFrame::clearIdentsClipboard();
    clearRingToneSelection();
    if (searchEdit->isVisible() && !searchEdit->text().isEmpty())
        searchEdit->clear();
    if (choiceTreeView->currentItem()) {
        // This is still the tree of the former model, which is rebuilt further down. If it has no
        // such node, the selection stays as it is.
        if (QTreeWidgetItem *first = choiceTreeView->topLevelItem(model == SMVorloButton ? firstNodeOnButtonModel : 0))
            choiceTreeView->setCurrentItem(first);
    }
    // Typing only: a longer password typed on another model stays as typed
    // (the link sends as much of it as the model takes).
    passwordEdit->setMaxLength(inSoftModeSet(shortPasswordModels, model) ? 4 : 16);

    // The names of the loaded files belong to the former model and must not carry over to the new
    // one.
    setPersoFileName(QString());
    setSelectedSoftName(QString());
    setSoftFileName(QString()); // also disables the upgrade with the loaded file
    // False keeps this silent: the bytes are set, but no warning is shown. It comes before
    // setPageTable, which chooses the pages from the image.
    setFixedVorloBytes(false);

    // Commands of the model.
    const bool encryptionCommands = inSoftModeSet(encryptionCommandModels, model);
    const auto command = [this](const char *name) { return FDataModule.action(QLatin1String(name)); };
    const auto menuItem = [this](const char *name) { return FDataModule.menuItem(QLatin1String(name)); };
    // Also tests for null, since a command looked up by name may be missing. A tag from 1000 up is
    // needed before the commands below can be enabled.
    const auto hasPluginTag = [](QAction *c) { return c && TmainDataModule::tag(c) >= 1000; };
    for (const char *name : {"razCryptKeysAction", "clearBoskryptKeysAction"})
        if (QAction *c = command(name))
            c->setEnabled(hasPluginTag(c) && encryptionCommands);
    if (QAction *item = menuItem("BoskryptSubMenu")) {
        QAction *params = command("setBoskryptParamsAction");
        QAction *clear = command("clearBoskryptKeysAction");
        // The submenu needs both of its commands visible, and it gives way as soon as the EuroBos
        // plugin is loaded, whose own submenu is shown instead.
        item->setVisible(!euroBosPluginLoaded && params && params->isVisible() && clear && clear->isVisible()
                         && model != SMVorloButton);
    }
    if (QAction *item = menuItem("S2P256SubMenu"))
        item->setVisible(s2p256PluginLoaded && model != SMVorloButton);
    if (QAction *item = menuItem("EuroBosAES128SubMenu"))
        item->setVisible(euroBosPluginLoaded);
    for (const char *name : {"setEuroBosKeysAction", "clearEuroBosKeysAction"})
        if (QAction *c = command(name)) {
            c->setVisible(euroBosPluginLoaded);
            c->setEnabled(euroBosPluginLoaded && encryptionCommands);
        }
    if (QAction *c = command("SIGFOXParamsAction"))
        c->setEnabled(hasPluginTag(c) && isVeskModel(model));
    // The model must both keep such a history and not have its transmitter switched off by the
    // noVeskTX option.
    if (QAction *c = command("histoMsgTXAction"))
        c->setVisible(inSoftModeSet(txHistoryModels, model) && !modesOptions[model].noVeskTX);
    for (const char *name : {"profilesHandlerAction", "textFiltersHandlerAction", "passwordHandlerAction",
                             "logoUpdateHandlerAction", "serialTransHandlerAction", "fastGroupCallHandlerAction"})
        if (QAction *c = command(name))
            c->setVisible(model != SMVorloButton);
    // The button model has no pager password: its command, its box and its
    // switch's tick leave with the model, the user's switch stays as it is
    // and the next model shows them again as it says.
    if (QAction *c = command("passwordHandlerAction"))
        c->setChecked(model != SMVorloButton && !globalOptions[goNoPassword]);
    noPasswordChanged();

    updateCaptionWithModel();

    // Pages and tree.
    showFrame(nullptr);
    {
        // The old nodes go before the page table is refilled, with the signals blocked, so that
        // emptying the tree opens no page.
        const QSignalBlocker blocker(choiceTreeView);
        choiceTreeView->clear();
    }
    // Needed only while the list is not yet complete. True leaves out the names that depend on the
    // model, as the next call sets them.
    if (sheetsNames.size() < pageSlotCount)
        initSheetsNames(true);
    setTransmitterPageNames(model);
    // The IoT messages' field of identity 1 is named after the model's
    // receiver (FLEX, POCSAG or the button's own).
    updateIotMsgFieldLabels(model);
    // Must come before buildChoiceTreeView, which drops the names whose slot has no page.
    setPageTable();
    // Each page is shown at the place it was made at, not where another
    // model left it.
    for (TshellPage *page : pageTable)
        if (page)
            page->placeAtStart();
    loadDocumentation(false);

    if (modelTakesTimeZone(model) && Vorlo) {
        // The device gets the name first, because the image is then written from what the device
        // returns.
        Vorlo->setTimeZone(getCurrentTimeZoneCaption());
        applyTimeZoneToPager(*Vorlo->EEPROM(), Vorlo->TimeZone());
    } else if (Vorlo) {
        // Its family's setter may keep the name the model before was given.
        Vorlo->setTimeZone(QString());
    }

    buildChoiceTreeView();
    choiceTreeViewRetract(false);
    if (QTreeWidgetItem *first = firstPageNode()) {
        const QSignalBlocker blocker(choiceTreeView);
        // Selected silently; the page itself is brought up by the refresh that follows the default
        // personalisation.
        choiceTreeView->setCurrentItem(first);
    }
    // Comes after the steps above that write to the image, so that changing the model alone
    // doesn't count as a modification by the user.
    persoModified = false;

    // Without a usable default file the factory image stays. The fixed bytes are applied again,
    // still without warnings, because the time zone has been written since the first time, and
    // then the view is refreshed.
    if (!loadDefaultPerso()) {
        setFixedVorloBytes(false);
        choiceTreeViewUpdate();
    }

    // Goes through every model, so the tick of the former one is removed in the same pass.
    for (int m = 0; m < softModeCount; ++m)
        if (QAction *c = FDataModule.modeAction(m))
            c->setChecked(m == int(model));
    // Written at every change, so the stored value is the number of the model selected last.
    writeRegString(QStringLiteral("Modes"), QStringLiteral("Default"), QString::number(int(model)));

    // Done after the default personalisation, so that the grouped rows start from the image's
    // content for this model.
    for (TshellPage *page : pageTable)
        if (page && page->isGridPage())
            page->initGroupedRows();

    // The model must be in both sets; the encryption commands alone are not enough for the key
    // commands.
    const bool keysEnabled = encryptionCommands && inSoftModeSet(encryptionKeysModels, model);
    for (const char *name : {"setS2P256ParamsAction", "setBoskryptParamsAction", "setS2P256ParamsWithNewFileAction"})
        if (QAction *c = command(name))
            c->setEnabled(keysEnabled);
    const auto shownAndEnabled = [](QAction *c) { return c && c->isVisible() && c->isEnabled(); };
    // Reads the state of the commands, so it has to stay after the loop that enables them. One
    // command both visible and enabled is enough to show the buttons, except on the button model.
    const bool keyButton = model != SMVorloButton
                           && (shownAndEnabled(command("setS2P256ParamsAction"))
                               || shownAndEnabled(command("setBoskryptParamsAction")));
    S2P256SpeedButton->setVisible(keyButton);
    S2P256LittleSpeedButton->setVisible(keyButton);

    // A key file begun on the former model is forgotten.
    if (FSerialModule)
        FSerialModule->setKeyFileInProgress(QString());

    if (QAction *c = command("importFileAction"))
        c->setVisible(softModeImportSources[model] != 0);
}

// ------------------------------------------------------------------ default personalisation

bool TmainForm::loadDefaultPerso()
{
    if (!Vorlo)
        return false;
    const TSoftMode model = currentSoftMode();
    const QString file = findDefaultPersoFile(model, programFolder);
    // Having no default file is normal and is not reported; the caller goes on with the factory
    // image.
    if (file.isEmpty())
        return false;
    // A damaged file, or one of another model, leaves the factory image;
    // the user hears of it once.
    TPersoFileContent content;
    // A trial reading into a separate object: only the size is taken from the image, so a refused
    // file has changed nothing. The leading :: calls the free function.
    TPersoFileResult result = ::readPersoFile(file, Vorlo->EEPROM()->E2P_size(), content);
    // The product id is looked at only after a successful reading; after a failure the first error
    // is kept for the message.
    if (result.ok())
        result = checkPersoFileModel(content.productId, model);
    if (!result.ok()) {
        const QFileInfo info(file);
        // The time and size are part of the key, so a refused file is reported once, and again
        // after it has been replaced. Without this the message would return at each selection of
        // the model.
        const QString key = file + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|'
                            + QString::number(info.size());
        if (!FRefusedDefaultFiles.contains(key)) {
            FRefusedDefaultFiles.insert(key);
            // For a file of another model the text names that model; any other error brings its
            // own message.
            const QString why = result.error == XPF_OTHERMODEL
                                    ? formatApplicationString(69, {FDataModule.vorloName(result.fileModel)})
                                    : result.message();
            showMessageForm(why + QStringLiteral("\n") + QDir::toNativeSeparators(file), mtError);
        }
        return false;
    }
    return loadAPersoFile(file, true, false);
}

void TmainForm::afterSoftImported(TSoftMode importFrom)
{
    TVorloE2P *image = Vorlo ? Vorlo->EEPROM() : nullptr;
    // Only an import from SMVorlo3G8 needs this, and only on the models of the set tested below;
    // in every other case the identities stay as imported.
    if (!image || importFrom != SMVorlo3G8)
        return;
    const TSoftMode model = image->softMode();
    if (!inSoftModeSet(identsTrimmedOnImportModels, model))
        return;
    const int count = image->nbreIdentites();
    // The first eight identities, 0 to 7, are kept. With a count of 16, identities 8 to 15 get the
    // numbers 108 to 115 and are marked as not valid. A count of eight or less changes nothing.
    for (int i = 8; i < count; ++i) {
        std::unique_ptr<TIdentite> ident = image->getIdentite(i);
        if (!ident)
            continue;
        ident->identity = std::uint32_t(i + 100);
        ident->valide = false;
        // The identity was changed outside the image; this call writes it back.
        image->setIdentite(i, *ident);
    }
}
