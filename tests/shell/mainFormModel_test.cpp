// Model selection, the page tree with its groups, the default
// personalisation, the validation state and the grid pages in the page area.
#include "shell/mainForm.h"
#include "support/waitFor.h"
#include "shell/defaultPerso.h"
#include "shell/gridShellPage.h"
#include "shell/startApplication.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "device/identite.h"
#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/vorlo.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/enabledMenusGridFrame.h"
#include "pages/general/musicGridFrame.h"
#include "pages/general/serialTransmissionGridFrame.h"
#include "pages/identity/filtersGridFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/loraFrame.h"
#include "pages/base/messageForm.h"
#include "services/iotMessageText.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "support/tempenv.h"
#include "support/userInput.h"
#include "texts/applicationTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "programFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The nodes of the tree, parents before their children.
std::vector<TJOVTreeNode *> treeNodesOf(const QTreeWidget *tree)
{
    std::vector<TJOVTreeNode *> nodes;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        nodes.push_back(static_cast<TJOVTreeNode *>(item));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return nodes;
}

// A page that only says which page it is.
class SlotPage : public TshellPage
{
public:
    SlotPage() : widget(new QWidget) {}
    ~SlotPage() override { delete widget; }
    QWidget *pageWidget() override { return widget; }
    QString title() const override { return {}; }
    void setTitle(const QString &) override {}
    void setTitleUnderline(bool) override {}
    void setTitleItalic(bool) override {}
    void initGrid() override { ++fills; }
    void setActivDisplaySearchingText(bool) override {}
    bool activDisplaySearchingText() const override { return false; }
    void setAssociatedTreeNode(TJOVTreeNode *) override {}
    TJOVTreeNode *associatedTreeNode() const override { return nullptr; }
    bool hasActiveCtrl() const override { return false; }
    bool isTextInFrame(const QString &) override { return false; }
    void loadLanguage(const QString &) override {}
    QWidget *widget;
    int fills = 0;
};

// A small grid page: a label/value table of twenty rows.
class TestGridPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;

protected:
    void finishCreate() override
    {
        TStringGridFrame::finishCreate();
        using namespace jov::pages;
        std::vector<TRowDef> rows;
        // More rows than any window shows: the grid always scrolls.
        for (int i = 0; i < 80; ++i)
            rows.push_back(numberRow(label::app(40), &TVorloE2P::tempoRSSIEnVeille,
                                     &TVorloE2P::setTempoRSSIEnVeille, {0, 255}));
        setRowTable(std::move(rows));
    }
};

class MainFormModelTest : public shelltest::ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        boxes.clear();
    }
    void TearDown() override
    {
        for (TshellPage *&page : form().pageTable)
            page = nullptr;
        ProgramTest::TearDown();
    }
    QAction *command(const char *name) { return form().dataModule().action(QLatin1String(name)); }
    TVorloE2P &image() { return *form().Vorlo->EEPROM(); }

    // The tree as text: one line per node, indented by level, with its slot.
    QStringList treeLines()
    {
        QStringList lines;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int level) {
            lines << QString(level * 2, u' ') + QString::number(static_cast<TJOVTreeNode *>(item)->reference);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), level + 1);
        };
        for (int i = 0; i < form().choiceTreeView->topLevelItemCount(); ++i)
            walk(form().choiceTreeView->topLevelItem(i), 0);
        return lines;
    }
    // Puts test pages into slots and rebuilds the tree.
    void placePages(std::initializer_list<int> slots)
    {
        for (TshellPage *&page : form().pageTable)
            page = nullptr;
        for (int slot : slots)
            form().pageTable[slot] = &pages[slot];
        form().buildChoiceTreeView();
    }
    // Writes a personalisation of the current model into a folder.
    QString writeDefault(const QString &folder, TVorloE2P &from)
    {
        QDir().mkpath(folder);
        const QString file = QDir(folder).filePath(defaultPersoFileName(from.softMode()));
        EXPECT_TRUE(savePersoFile(file, from, QString()).ok());
        return file;
    }

    std::array<SlotPage, pageSlotCount> pages;
};

TEST_F(MainFormModelTest, TestPersoModifiedAsksOnlyWhenModifiedAndGoesOnOnYes)
{
    form().persoModified = false;
    EXPECT_FALSE(form().testPersoModified());
    EXPECT_TRUE(boxes.isEmpty());

    form().persoModified = true;
    for (const auto &[reply, refused] : {std::pair{mrYes, false}, std::pair{mrNo, true}, std::pair{mrCancel, true}}) {
        boxes.clear();
        answer = reply;
        EXPECT_EQ(form().testPersoModified(), refused) << reply;
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, getApplicationString(1) + QStringLiteral(" ") + getApplicationString(3));
        EXPECT_TRUE(boxes[0].confirmation);
        EXPECT_EQ(boxes[0].defaultBtn, int(TMDbtn_OkBtnOrYesBtn));
    }
}

// Choosing a model in the model menu replaces the personalisation: a
// modified one is asked about first, and kept unless the answer is Yes.
TEST_F(MainFormModelTest, AModelCommandAsksBeforeGivingUpAModifiedPersonalisation)
{
    form().selectSoftMode(SMVorloVesk, false);
    QAction *other = form().dataModule().modeAction(SMVorloIOT);
    ASSERT_NE(other, nullptr);
    form().persoModified = true;
    answer = mrNo;
    other->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, getApplicationString(1) + QStringLiteral(" ") + getApplicationString(3));
    EXPECT_EQ(form().currentSoftMode(), SMVorloVesk) << "the modified personalisation is kept";
    EXPECT_TRUE(form().persoModified);

    boxes.clear();
    answer = mrYes;
    other->trigger();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(form().currentSoftMode(), SMVorloIOT);

    // Unmodified: no question.
    boxes.clear();
    form().persoModified = false;
    form().dataModule().modeAction(SMVorloVesk)->trigger();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(form().currentSoftMode(), SMVorloVesk);
}

TEST_F(MainFormModelTest, TreeGroupsFollowTheirPagesAndEmptyGroupsAreDropped)
{
    form().selectSoftMode(SMVorloWP128, false);
    // Configuration children 2 and 3, the display, and nothing of the data
    // group or the POCSAG group.
    placePages({0, 2, 3, 13, 42});
    EXPECT_EQ(treeLines(), (QStringList{"0", "1", "  2", "  3", "13", "42"}));
    // A group without any page leaves no node; a lone child keeps its group.
    placePages({0, 16, 44});
    EXPECT_EQ(treeLines(), (QStringList{"0", "15", "  16", "44"}));
    // Transmitter pages under the POCSAG group; on the IoT models the
    // transmitter pages 26..30 are grandchildren of 25.
    placePages({27, 28});
    EXPECT_EQ(treeLines(), (QStringList{"21", "  27", "  28"}));
    form().selectSoftMode(SMVorloIOT, false);
    placePages({22, 25, 26, 27});
    EXPECT_EQ(treeLines(), (QStringList{"21", "  22", "  25", "    26", "    27"}));
}

TEST_F(MainFormModelTest, AvailabilityNodeAppearsAndLeavesWhileTheDataPageIsEdited)
{
    form().selectSoftMode(SMVorlo3_128_3G, false);
    placePages({0, 16, 17, 19});
    form().OnFramesModified(-1, 18, 0);
    EXPECT_EQ(treeLines(), (QStringList{"0", "15", "  16", "  17", "  18", "  19"}));
    QString caption = form().sheetsNames[18];
    caption.remove(u'@');
    EXPECT_EQ(form().getChoiceTreeViewItemByReference(18)->text(0), caption);
    form().OnFramesModified(18, -1, 0);
    EXPECT_EQ(treeLines(), (QStringList{"0", "15", "  16", "  17", "  19"}));
}

TEST_F(MainFormModelTest, ModelCaptionsOfTheTree)
{
    struct Case {
        TSoftMode model;
        int slot;
        QString caption;
    };
    const Case cases[] = {
        {SMVorlo3_128ti, 15, QStringLiteral("GPRS/SMS")},
        {SMVorlo3_128_3G, 15, QStringLiteral("DATA/SMS")},
        {SMVorloButton, 41, getApplicationString(483)},
        {SMVorloButton, 40, getApplicationString(488)},
        {SMVorloIOTFlex, 21, QStringLiteral("FLEX")},
        {SMVorloIOT, 21, QStringLiteral("POCSAG")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.model));
        form().selectSoftMode(c.model, false);
        placePages({16, 22, 40, 41});
        TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(c.slot);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(0), c.caption);
    }
}

// After a model chosen from the Mode menu, a read or an open, the tree
// selects a node that holds a page (the first node, or its first child when
// it is a group: "Clavier" under "Configuration" on the button model), and
// the page area shows that page under the node's title.
TEST_F(MainFormModelTest, EveryModelChoiceReadAndOpenShowsATitledPage)
{
    const auto expectPageShown = [this](const std::string &after) {
        auto *node = static_cast<TJOVTreeNode *>(form().choiceTreeView->currentItem());
        ASSERT_NE(node, nullptr) << "no node selected after " << after;
        // The highlighted node is the current one.
        EXPECT_EQ(form().choiceTreeView->selectedItems(), QList<QTreeWidgetItem *>{node}) << "after " << after;
        TshellPage *page = node->reference >= 0 && node->reference < pageSlotCount ? form().pageTable[node->reference] : nullptr;
        EXPECT_NE(page, nullptr) << "the node selected after " << after << " holds no page: \""
                                 << node->text(0).toStdString() << "\"";
        ASSERT_NE(form().FCurrentFrame, nullptr) << "no page shown after " << after;
        EXPECT_EQ(form().FCurrentFrame, page) << "after " << after;
        EXPECT_TRUE(form().FCurrentFrame->pageWidget()->isVisible()) << "after " << after;
        EXPECT_FALSE(form().FCurrentFrame->title().isEmpty()) << "the page shown has no title after " << after;
        EXPECT_EQ(form().FCurrentFrame->title(), node->text(0)) << "after " << after;
    };
    int chosen = 0;
    for (const int m : offeredModels()) {
        ++chosen;
        chooseModel(m);
        ASSERT_EQ(int(form().currentSoftMode()), m);
        expectPageShown("choosing model " + std::to_string(m));
    }
    EXPECT_GE(chosen, 20) << "the Mode menu offers too few models";

    for (const TSoftMode model : {SMVorloButton, SMVorloWP}) {
        form().selectSoftMode(model, false);
        // Another page first.
        auto *last = form().choiceTreeView->topLevelItem(form().choiceTreeView->topLevelItemCount() - 1);
        form().choiceTreeView->setCurrentItem(last->childCount() > 0 ? last->child(0) : last);
        ASSERT_TRUE(form().completeImageAfterRead());
        expectPageShown("a read on model " + std::to_string(int(model)));
    }
}

// What the tree highlights is what the page area shows: after a click on
// any node of any offered model, the one selected node is the node whose
// page is shown, under its caption. A click on a folded group shows its
// first child's page and selects that child; a click on an unfolded group
// shows no page and selects the group.
TEST_F(MainFormModelTest, EveryTreeClickSelectsTheNodeWhosePageIsShown)
{
    TJOVTreeView *tree = form().choiceTreeView;
    form().show();
    const auto click = [&](QTreeWidgetItem *item) {
        tree->scrollToItem(item);
        jovtest::clickAt(tree->viewport(), tree->visualItemRect(item).center());
        processFor(5);
    };
    const auto expectSelected = [&](TJOVTreeNode *expected, bool pageShown, const std::string &where) {
        const QList<QTreeWidgetItem *> selected = tree->selectedItems();
        ASSERT_EQ(selected.size(), 1) << where;
        EXPECT_EQ(selected.front(), expected) << "\"" << selected.front()->text(0).toStdString()
                                              << "\" is highlighted, " << where;
        EXPECT_EQ(tree->currentItem(), expected) << where;
        if (!pageShown) {
            EXPECT_EQ(form().FCurrentFrame, nullptr) << where;
            return;
        }
        ASSERT_NE(form().FCurrentFrame, nullptr) << "no page shown, " << where;
        EXPECT_EQ(form().FCurrentFrame, form().pageTable[expected->reference]) << where;
        EXPECT_TRUE(form().FCurrentFrame->pageWidget()->isVisible()) << where;
        // Under its node's caption (the data pages put their group's
        // name before it).
        EXPECT_TRUE(form().FCurrentFrame->title().endsWith(expected->text(0)))
            << form().FCurrentFrame->title().toStdString() << ", " << where;
    };
    int groups = 0;
    for (const int m : offeredModels()) {
        chooseModel(m);
        const std::string on = "model " + std::to_string(m);
        for (TJOVTreeNode *node : treeNodesOf(tree)) {
            if (!(node->flags() & Qt::ItemIsEnabled))
                continue;
            const std::string where = "\"" + node->text(0).toStdString() + "\" clicked, " + on;
            if (node->childCount() == 0) {
                click(node);
                expectSelected(node, true, where);
                continue;
            }
            ++groups;
            tree->collapseItem(node);
            click(node);
            expectSelected(static_cast<TJOVTreeNode *>(node->child(0)), true, "folded " + where);
            node->setExpanded(true);
            click(node);
            expectSelected(node, false, "unfolded " + where);
        }
    }
    EXPECT_GT(groups, 10) << "too few group nodes met";
}

TEST_F(MainFormModelTest, ModelChangeSetsPasswordLengthCaptionAndClearsTheModifiedFlag)
{
    form().persoModified = true;
    form().setSoftFileName(QStringLiteral("a.JOVsoftrev2"));
    ASSERT_TRUE(command("updateFlashAction")->isEnabled());
    form().selectSoftMode(SMVorloWP, false);
    // The loaded firmware file is forgotten, and the upgrade with it disabled.
    EXPECT_TRUE(form().softFileName.isEmpty());
    EXPECT_FALSE(command("updateFlashAction")->isEnabled());
    EXPECT_EQ(form().passwordEdit->MaxLength(), 4);
    EXPECT_FALSE(form().persoModified);
    EXPECT_TRUE(identCountFixed); // ATMega family
    EXPECT_TRUE(form().CaptionDisplayPanel->text().endsWith(form().dataModule().vorloName(1)));
    EXPECT_EQ(readRegString(QStringLiteral("Modes"), QStringLiteral("Default"), QString()), QStringLiteral("1"));
    form().selectSoftMode(SMVorloIOT, false);
    EXPECT_EQ(form().passwordEdit->MaxLength(), 16);
    EXPECT_FALSE(identCountFixed);
    EXPECT_EQ(form().Vorlo, static_cast<TVorlo *>(form().dataModule().Vorlo_STM32));
    form().selectSoftMode(SMVorloWPFAS, false);
    EXPECT_EQ(form().Vorlo, static_cast<TVorlo *>(form().dataModule().VorloWPF_AS));
    EXPECT_EQ(int(form().currentSoftMode()), 17);
}

// Model 17's memory keeps no lone-worker settings nor GPS timers: its
// options hide both pages, whatever is stored; a model that keeps them lists
// them.
TEST_F(MainFormModelTest, TheWaterproofASModelListsNoLoneWorkerNorGpsPage)
{
    globalOptions[goFrenchFiremen] = false; // the French-firemen mode hides the page everywhere
    modesOptions[SMVorloWPFAS].noPTI = false;
    writeModeOptions(SMVorloWPFAS);
    readModeOptions(SMVorloWPFAS, modesOptions[SMVorloWPFAS]);
    form().selectSoftMode(SMVorloWPFAS, false);
    EXPECT_EQ(form().pageTable[12], nullptr);
    EXPECT_EQ(form().pageTable[14], nullptr);
    form().selectSoftMode(SMVorloVesk, false);
    EXPECT_NE(form().pageTable[12], nullptr);
}

TEST_F(MainFormModelTest, DefaultPersonalisationOfTheDataFolderWinsOverTheProgramFolder)
{
    form().selectSoftMode(SMVorloWP128, false);
    auto inProgram = TVorloE2P::create(SMVorloWP128);
    inProgram->setTempoRSSIEnVeille(11);
    auto inData = TVorloE2P::create(SMVorloWP128);
    inData->setTempoRSSIEnVeille(22);
    writeDefault(programFolder, *inProgram);
    form().selectSoftMode(SMVorloWP128, false);
    EXPECT_EQ(image().tempoRSSIEnVeille(), 11);
    writeDefault(defaultPersoFolder(), *inData);
    form().selectSoftMode(SMVorloWP128, false);
    EXPECT_EQ(image().tempoRSSIEnVeille(), 22);
    EXPECT_FALSE(form().persoModified);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MainFormModelTest, DamagedOrForeignDefaultPersonalisationIsReportedOnceAndIgnored)
{
    const auto factory = TVorloE2P::create(SMVorloWP128);
    struct Case {
        const char *what;
        std::function<void(const QString &file)> write;
    };
    const Case cases[] = {
        {"damaged",
         [](const QString &file) {
             QFile out(file);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write("<JOV><perso>");
         }},
        {"another model",
         [](const QString &file) {
             auto other = TVorloE2P::create(SMVorloWPr2);
             ASSERT_TRUE(savePersoFile(file, *other, QString()).ok());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(defaultPersoFolder());
        const QString file = QDir(defaultPersoFolder()).filePath(defaultPersoFileName(SMVorloWP128));
        QFile::remove(file);
        c.write(file);
        boxes.clear();
        form().selectSoftMode(SMVorloWP128, false);
        form().selectSoftMode(SMVorloWP128, false);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].msgDlgType, int(mtError));
        EXPECT_TRUE(boxes[0].text.contains(QDir::toNativeSeparators(file)));
        // The file's model as the program names it.
        if (std::string(c.what) == "another model") {
            EXPECT_TRUE(boxes[0].text.startsWith(
                getApplicationString(69).replace(QStringLiteral("%s"), module().vorloName(SMVorloWPr2))))
                << boxes[0].text.toStdString();
        }
        EXPECT_EQ(image().tempoRSSIEnVeille(), factory->tempoRSSIEnVeille());
        EXPECT_FALSE(form().persoModified);
        // A file of another name is a new report.
        QFile::rename(file, file + QStringLiteral(".old"));
    }
}

TEST_F(MainFormModelTest, PageErrorDisablesProgramAndSaveAndClearingEnablesThem)
{
    form().selectSoftMode(SMVorloWP128, false);
    placePages({0, 2, 3, 13});
    form().persoFileName = QStringLiteral("a.vorloW128.rev2");
    form().persoModified = true;
    const auto governed = [this] {
        return QList<bool>{command("progE2PAction")->isEnabled(), command("saveAsDefaultAction")->isEnabled(),
                           command("saveFileAsAction")->isEnabled(), command("saveFileAction")->isEnabled(),
                           form().progBtn->isEnabled(), form().progE2PSpeedButton->isEnabled()};
    };
    form().updateSaveAndProgEnabled(false);
    EXPECT_EQ(governed(), QList<bool>(6, true));

    TJOVTreeNode *keys = form().getChoiceTreeViewItemByReference(3);
    form().pageHost().setTreeNodeState(keys, 1);
    form().pageHost().updateSaveAndProgEnabled(true);
    EXPECT_EQ(governed(), QList<bool>(6, false));
    // The configuration group follows its child.
    form().updateConfigErrors(true);
    EXPECT_EQ(TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(1)), 1);

    // Clearing the page's mark: the group is recomputed with the commands.
    form().pageHost().setTreeNodeState(keys, -1);
    form().pageHost().updateSaveAndProgEnabled(false);
    form().updateConfigErrors(true);
    EXPECT_EQ(TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(1)), -1);
    EXPECT_EQ(governed(), QList<bool>(6, true));

    // Without a file name the save command stays disabled.
    form().persoFileName.clear();
    form().updateSaveAndProgEnabled(false);
    EXPECT_FALSE(command("saveFileAction")->isEnabled());
    EXPECT_TRUE(command("saveFileAsAction")->isEnabled());
}

TEST_F(MainFormModelTest, GroupMarkedByAFailedTestWithoutRecomputingTheCommands)
{
    form().selectSoftMode(SMVorloWP128, false);
    placePages({2, 3});
    form().updateSaveAndProgEnabled(false);
    form().updateConfigErrors(false);
    EXPECT_EQ(TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(1)), 1);
    EXPECT_TRUE(command("progE2PAction")->isEnabled());
    form().updateSaveAndProgEnabled(false);
    EXPECT_FALSE(command("progE2PAction")->isEnabled());
}

// The group reports the pages make through their host.
TEST_F(MainFormModelTest, AGroupStaysInErrorWhileOneOfItsPagesIsAndTheCommandsFollow)
{
    struct Case {
        const char *name;
        TSoftMode model;
        std::initializer_list<int> slots;
        int group;
        int failing; // a page of the group
        void (TPageHost::*report)(bool);
    };
    const Case cases[] = {
        {"configuration", SMVorloWP128, {2, 3}, 1, 3, &TPageHost::updateConfigErrors},
        {"data network", SMVorlo3_128_3G, {16, 17}, 15, 17, &TPageHost::updateGPRSErrors},
        {"POCSAG receiver", SMVorloIOT, {22, 23}, 21, 23, &TPageHost::updatePocsagErrors},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form().selectSoftMode(c.model, false);
        placePages(c.slots);
        TPageHost &host = form().pageHost();
        TJOVTreeNode *group = form().getChoiceTreeViewItemByReference(c.group);
        TJOVTreeNode *page = form().getChoiceTreeViewItemByReference(c.failing);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->parent(), group);
        const auto report = [&](bool ok) { (host.*c.report)(ok); };

        form().updateSaveAndProgEnabled(false);
        host.setTreeNodeState(page, 1);
        report(true);
        EXPECT_EQ(TmainForm::treeNodeState(group), 1) << "a passing report keeps the failing page's group in error";
        EXPECT_FALSE(command("progE2PAction")->isEnabled());
        EXPECT_FALSE(command("saveFileAsAction")->isEnabled());

        host.setTreeNodeState(page, -1);
        report(false);
        EXPECT_EQ(TmainForm::treeNodeState(group), 1) << "a failing report";
        report(true);
        EXPECT_EQ(TmainForm::treeNodeState(group), -1);
        EXPECT_TRUE(command("progE2PAction")->isEnabled());
        EXPECT_TRUE(command("saveFileAsAction")->isEnabled());
    }
}

TEST_F(MainFormModelTest, TransmitterReportDerivesTheReceiverGroupAgainOnTransmitterModels)
{
    TPageHost &host = form().pageHost();
    const auto state = [this](int slot) { return TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(slot)); };

    // An IoT model: the transmitter node (25) under the receiver group (21).
    form().selectSoftMode(SMVorloIOT, false);
    placePages({22, 25});
    host.updateVeskTXErrors(false);
    EXPECT_EQ(state(25), 1);
    EXPECT_EQ(state(21), 1);
    EXPECT_FALSE(command("progE2PAction")->isEnabled());
    host.updateVeskTXErrors(true);
    EXPECT_EQ(state(25), -1);
    EXPECT_EQ(state(21), -1);
    EXPECT_TRUE(command("progE2PAction")->isEnabled());
    // The receiver group follows its other pages too.
    host.setTreeNodeState(form().getChoiceTreeViewItemByReference(22), 1);
    host.updateVeskTXErrors(true);
    EXPECT_EQ(state(25), -1);
    EXPECT_EQ(state(21), 1);

    // The transmitter model without IoT: its transmitter pages sit right
    // under the receiver group.
    form().selectSoftMode(SMVorloVesk, false);
    placePages({26, 27});
    ASSERT_EQ(form().getChoiceTreeViewItemByReference(25), nullptr);
    host.setTreeNodeState(form().getChoiceTreeViewItemByReference(26), 1);
    host.updateVeskTXErrors(true);
    EXPECT_EQ(state(21), 1);
    host.setTreeNodeState(form().getChoiceTreeViewItemByReference(26), -1);
    host.updateVeskTXErrors(true);
    EXPECT_EQ(state(21), -1);

    // A model without a transmitter: the receiver group is left as it is
    // (here left unmarked over a marked page).
    form().selectSoftMode(SMVorloWP128, false);
    placePages({27, 28});
    host.setTreeNodeState(form().getChoiceTreeViewItemByReference(27), 1);
    form().setTreeNodeState(form().getChoiceTreeViewItemByReference(21), -1);
    host.updateVeskTXErrors(true);
    EXPECT_EQ(state(21), -1);
}

// The other transmitter pages reach the recipients page's check of one
// message kind through the host, while that page is placed.
TEST_F(MainFormModelTest, RecipientCheckOfAKindGoesToThePageOfSlot26)
{
    form().selectSoftMode(SMVorloVesk, false);
    ASSERT_NE(form().pageTable[26], nullptr);
    TPageHost &host = form().pageHost();
    image().setTXPOCSAG_Msg(2, 0);           // the low-battery message in use
    image().setDestMsgTXPOCSGAG(IMTP_batt, 1); // recipient 2, unnamed
    EXPECT_FALSE(host.testParamDestMsgTXPOCSGAG(IMTP_batt, false));
    EXPECT_TRUE(host.testParamDestMsgTXPOCSGAG(IMTP_cradle, false)) << "no cradle message";
    image().setDestMsgTXPOCSGAG(IMTP_batt, 0); // recipient 1, named
    EXPECT_TRUE(host.testParamDestMsgTXPOCSGAG(IMTP_batt, true));

    // Without the page in its slot, every kind passes.
    image().setDestMsgTXPOCSGAG(IMTP_batt, 1);
    form().pageTable[26] = nullptr;
    EXPECT_TRUE(host.testParamDestMsgTXPOCSGAG(IMTP_batt, false));
}

// The LoRaWAN page asks the POCSAG transmitter page of slot 25 to check
// itself again: a named destination fails while LoRaWAN is registered, and
// the keys button runs the keys command.
TEST_F(MainFormModelTest, TheLoRaWANPageReChecksThePOCSAGTransmitterPage)
{
    form().selectSoftMode(SMVorloIOT, false);
    ASSERT_NE(gridPageAs<TTXIoTPocsagFrame>(form().pageTable[25]), nullptr);
    TloraFrame *lora = gridPageAs<TloraFrame>(form().pageTable[32]);
    ASSERT_NE(lora, nullptr);
    EXPECT_EQ(lora->progLoraKeysBtn->text(), command("progLoraKeysAction")->text());
    for (int i = 0; i < TTXIoTPocsagFrame::recipients; ++i)
        TTXIoTPocsagFrame::change(image(), i, [i](TContactTXPOCSAG &d) {
            d.name.assign(i == 0 ? "UN" : "");
            d.ric = 1000 + i;
            d.FTX = 868000000;
            d.power = txPowerCodes[19];
        });
    const auto register_ = [this](TLoraRegType type) {
        TLoraParams p = image().LoraParams();
        p.RegType = type;
        image().setLoraParams(p);
    };
    const auto state = [this] { return TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(25)); };
    register_(LoraDynamic);
    lora->testParams();
    EXPECT_EQ(state(), 1);
    register_(LoraDisabled);
    lora->testParams();
    EXPECT_EQ(state(), -1);
}

TEST_F(MainFormModelTest, RunPageCheckResetsThenMarksOnFailure)
{
    form().selectSoftMode(SMVorloWP128, false);
    placePages({2, 6});
    TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(6);
    form().setTreeNodeState(node, 1);
    EXPECT_TRUE(form().runPageCheck(6, [](TshellPage &) { return true; }, true));
    EXPECT_EQ(TmainForm::treeNodeState(node), -1);
    EXPECT_FALSE(form().runPageCheck(6, [](TshellPage &) { return false; }, true));
    EXPECT_EQ(TmainForm::treeNodeState(node), 1);
    // An empty slot is not checked.
    bool ran = false;
    EXPECT_TRUE(form().runPageCheck(7, [&](TshellPage &) { return ran = true; }, true));
    EXPECT_FALSE(ran);
}

TEST_F(MainFormModelTest, FullCheckMarksIdentitiesFiltersAndProfilesFromTheImage)
{
    form().selectSoftMode(SMVorloWP128, false);
    // The identities page checks the image itself: slot 0 keeps the real page.
    TshellPage *identities = form().pageTable[0];
    ASSERT_NE(identities, nullptr);
    placePages({42, 44});
    form().pageTable[0] = identities;
    form().buildChoiceTreeView();
    form().testTreeNode();
    for (int slot : {0, 42, 44})
        EXPECT_EQ(TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(slot)), -1) << slot;

    struct Case {
        const char *what;
        int slot;
        std::function<void(TVorloE2P &)> spoil;
    };
    const Case cases[] = {
        {"identity 0 with address 5, even when not valid", 0,
         [](TVorloE2P &e) {
             auto ident = e.getIdentite(0);
             ident->identity = 5;
             ident->valide = false;
             e.setIdentite(0, *ident);
         }},
        {"priority identity with a sub-address without melody", 0,
         [](TVorloE2P &e) {
             auto ident = e.getIdentite(0);
             ident->prio_ = true;
             ident->sousAdresses[0].melodie = 0;
             e.setIdentite(0, *ident);
         }},
        {"defined text filter without text", 44,
         [](TVorloE2P &e) {
             TFilterText filter = e.getTextFilter(0);
             filter.defined = true;
             filter.text.clear();
             e.setTextFilter(0, filter);
         }},
        {"defined profile without name", 42,
         [](TVorloE2P &e) {
             TExtendedProfile profile = e.getExtendedProfile(0);
             profile.defined = true;
             profile.name.clear();
             e.setExtendedProfile(0, profile);
         }},
    };
    const auto clean = image().bytes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        image().bytes() = clean;
        c.spoil(image());
        form().buildChoiceTreeView(); // marks start afresh, then the full check
        EXPECT_EQ(TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(c.slot)), 1);
        EXPECT_FALSE(command("progE2PAction")->isEnabled());
    }
    // An invalid identity beyond the first is ignored.
    image().bytes() = clean;
    {
        auto ident = image().getIdentite(3);
        ident->identity = 5;
        ident->valide = false;
        image().setIdentite(3, *ident);
        image().setUsedIdents(std::max<int>(image().usedIdents(), 4));
    }
    form().buildChoiceTreeView();
    EXPECT_EQ(TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(0)), -1);
}

TEST_F(MainFormModelTest, AnIdentityMadeInvalidMarksTheProfileAcknowledgingWithIt)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    auto *idents = gridPageAs<TidentsGridFrame>(form().pageTable[0]);
    auto *profiles = gridPageAs<TprofilesParamsGridFrame>(form().pageTable[42]);
    ASSERT_NE(idents, nullptr);
    ASSERT_NE(profiles, nullptr);
    // Profile 1 acknowledges with identity 2, which is valid.
    TExtendedProfile profile = image().getExtendedProfile(0);
    profile.defined = true;
    profile.name = "P";
    image().setExtendedProfile(0, profile);
    image().setProfileHasIdt(0, true);
    image().setProfileIdtIndex(0, 1);
    auto ident = image().getIdentite(1);
    ident->identity = 1234567;
    ident->valide = true;
    image().setIdentite(1, *ident);
    image().setUsedIdents(std::max<int>(image().usedIdents(), 3));
    const auto show = [this](int slot) {
        form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(slot));
        form().choiceTreeViewUpdate();
    };
    const int profileRow = TprofilesParamsGridFrame::rowOfRecord(0);
    const int ackCol = TprofilesParamsGridFrame::colAckIdt;
    show(42);
    EXPECT_FALSE(profiles->isCellInError(ackCol, profileRow));

    show(0);
    idents->clickCell(0, TidentsGridFrame::firstIdentRow(1));
    ASSERT_FALSE(image().getIdentite(1)->valide);
    EXPECT_TRUE(profiles->isCellInError(ackCol, profileRow));
    idents->clickCell(0, TidentsGridFrame::firstIdentRow(1));
    ASSERT_TRUE(image().getIdentite(1)->valide);
    EXPECT_FALSE(profiles->isCellInError(ackCol, profileRow));
}

TEST_F(MainFormModelTest, GridPageServesThePageAreaWithWheelAndKeysFromTheTree)
{
    form().selectSoftMode(SMVorloWP128, false);
    std::unique_ptr<TshellPage> page(gridPage<TestGridPage>(form().pageHost(), nullptr));
    ASSERT_NE(page, nullptr);
    form().addPage(page.get());
    for (TshellPage *&slot : form().pageTable)
        slot = nullptr;
    form().pageTable[13] = page.get();
    form().buildChoiceTreeView();
    form().resize(900, 300);
    processFor(50);
    TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(13);
    ASSERT_NE(node, nullptr);
    form().choiceTreeView->setCurrentItem(node);
    form().choiceTreeViewUpdate();
    ASSERT_EQ(form().FCurrentFrame, page.get());
    auto *frame = gridPageAs<TestGridPage>(page.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), node->text(0));
    EXPECT_EQ(frame->associatedTTreeNode, node);
    EXPECT_EQ(frame->Grid->Cells(1, frame->Grid->FixedRows()).toInt(), image().tempoRSSIEnVeille());

    // The wheel over the tree scrolls the grid one row while the grid has the focus.
    form().activateWindow();
    QApplication::setActiveWindow(&form());
    frame->Grid->setFocus();
    processFor(20);
    ASSERT_TRUE(page->gridHasFocus());
    // The grid scrolls once laid out (late on a loaded machine).
    ASSERT_TRUE(jovtest::waitFor([&] {
        return frame->Grid->VisibleRowCount() < frame->Grid->RowCount() - frame->Grid->FixedRows();
    }));
    const int top = frame->Grid->TopRow();
    bool handled = false;
    form().choiceTreeView->OnMouseWheelDown(form().choiceTreeView, Qt::NoModifier, QPoint(), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(frame->Grid->TopRow(), top + 1);
    form().choiceTreeView->OnMouseWheelUp(form().choiceTreeView, Qt::NoModifier, QPoint(), handled);
    EXPECT_EQ(frame->Grid->TopRow(), top);

    // A navigation key pressed in the tree moves the grid's selection.
    const int row = frame->Grid->Row();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(form().choiceTreeView, &down);
    EXPECT_EQ(frame->Grid->Row(), row + 1);
    EXPECT_EQ(form().choiceTreeView->currentItem(), node);

    // Without the focus on the grid the tree keeps its wheel.
    form().choiceTreeView->setFocus();
    processFor(20);
    handled = false;
    form().choiceTreeView->OnMouseWheelDown(form().choiceTreeView, Qt::NoModifier, QPoint(), handled);
    EXPECT_FALSE(handled);

    // A check of the page's own class runs through the page's slot.
    int checked = 0;
    EXPECT_FALSE(form().runPageCheck(13, pageTest<TestGridPage>([&](TestGridPage &p) {
                                         ++checked;
                                         return &p != frame;
                                     }),
                                     true));
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(TmainForm::treeNodeState(node), 1);

    form().showFrame(nullptr);
    form().pageTable[13] = nullptr;
}

TEST_F(MainFormModelTest, CatalogPagesEnterTheTreeOfTheModelsThatShowThemAndLeaveItByOption)
{
    // Real pages of the catalog: their slots on a model that shows them, none
    // on the button model.
    form().selectSoftMode(SMVorloIOT, false);
    EXPECT_NE(gridPageAs<TenabledMenusGridFrame>(form().pageTable[4]), nullptr);
    EXPECT_NE(gridPageAs<TserialTransmissionGridFrame>(form().pageTable[7]), nullptr);
    EXPECT_NE(gridPageAs<TprofilesParamsGridFrame>(form().pageTable[42]), nullptr);
    EXPECT_NE(gridPageAs<TfiltersParamsGridFrame>(form().pageTable[44]), nullptr);
    EXPECT_NE(gridPageAs<TDisplayGridFrame>(form().pageTable[13]), nullptr);
    EXPECT_NE(gridPageAs<TmusicGridFrame>(form().pageTable[8]), nullptr);
    for (int slot : {4, 7, 8, 13, 42, 44})
        EXPECT_NE(form().getChoiceTreeViewItemByReference(slot), nullptr) << slot;

    // The tree check runs the display page's check: a delay beyond the
    // model's limit puts its node in error.
    const quint16 delay = image().tempoRetourEnVeille();
    image().setTempoRetourEnVeille(9050);
    form().testTreeNode();
    EXPECT_EQ(TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(13)), 1);
    image().setTempoRetourEnVeille(delay);

    // Selecting a node shows its page, filled from the image.
    TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(4);
    ASSERT_NE(node, nullptr);
    form().choiceTreeView->setCurrentItem(node);
    form().choiceTreeViewUpdate();
    ASSERT_EQ(form().FCurrentFrame, form().pageTable[4]);
    EXPECT_TRUE(form().pageTable[4]->pageWidget()->isVisible());

    // A per-model switch takes the page out at the next selection of the
    // model, and it comes back when the switch is cleared.
    modesOptions[SMVorloIOT].noRetrans = true;
    form().selectSoftMode(SMVorloIOT, false);
    EXPECT_EQ(form().pageTable[7], nullptr);
    EXPECT_EQ(form().getChoiceTreeViewItemByReference(7), nullptr);
    modesOptions[SMVorloIOT].noRetrans = false;
    form().selectSoftMode(SMVorloIOT, false);
    EXPECT_NE(form().getChoiceTreeViewItemByReference(7), nullptr);

    // After a language load the serial-number field of the IoT messages is
    // described by the enabled-menus page's row.
    setIotMsgFieldLabel(IotF_SN, QStringLiteral("?"));
    form().loadLanguage(QString());
    EXPECT_EQ(iotMsgField(IotF_SN).labelStr, enabledMenusRowLabel("serialNumber"));

    form().selectSoftMode(SMVorloButton, false);
    for (int slot : {4, 7, 8, 13, 42, 44})
        EXPECT_EQ(form().pageTable[slot], nullptr) << slot;
}

} // namespace

// The full check runs every listed page's check through the page catalog: a
// personalisation with faults on five pages marks those five nodes and the
// configuration group, and no other node.
TEST_F(MainFormModelTest, TheFullCheckThroughTheCatalogMarksTheFaultyPages)
{
    form().selectSoftMode(SMVorloIOT, false);
    {
        auto ident = image().getIdentite(0);
        ident->identity = 5;
        image().setIdentite(0, *ident);
    }
    image().setDureeAlerte(0);                 // general configuration: alert duration below 1 s
    image().setTempoRetourEnVeille(9050);      // display: standby delay beyond the model's limit
    TFilterText filter = image().getTextFilter(0);
    filter.defined = true;
    filter.text.clear();
    image().setTextFilter(0, filter);          // a defined text filter without its text
    TExtendedProfile profile = image().getExtendedProfile(0);
    profile.defined = true;
    profile.name.clear();
    image().setExtendedProfile(0, profile);    // a defined profile without its name
    form().buildChoiceTreeView();

    std::set<int> marked;
    for (TJOVTreeNode *node : treeNodesOf(form().choiceTreeView))
        if (TmainForm::treeNodeState(node) == 1)
            for (int slot = 0; slot < pageSlotCount; ++slot)
                if (form().getChoiceTreeViewItemByReference(slot) == node)
                    marked.insert(slot);
    EXPECT_EQ(marked, (std::set<int>{0, 1, 2, 13, 42, 44}));
    EXPECT_FALSE(command("progE2PAction")->isEnabled());
}

// The pages holding what key actions depend on ask the key page to check
// itself again; its node follows.
TEST_F(MainFormModelTest, KeyCheckMarksTheKeyPageNode)
{
    form().selectSoftMode(SMVorloVesk, false);
    ASSERT_NE(form().pageTable[3], nullptr);
    TVorloKeyParams sos{};
    sos.fct = 1; // SOS
    image().setKeyParams(0, sos);
    image().setSOSOk(false);
    form().pageHost().testVeskKbd();
    TJOVTreeNode *keys = form().getChoiceTreeViewItemByReference(3);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(TmainForm::treeNodeState(keys), 1);
    image().setSOSOk(true);
    image().setStartSOSMsg("SOS");
    form().pageHost().testVeskKbd();
    EXPECT_EQ(TmainForm::treeNodeState(keys), -1);
}

// A group node shows its pages' errors: while one of its pages holds a
// marked value the group is marked too, and it loses its mark with the last
// one, whichever page marks it, on every offered model.
TEST_F(MainFormModelTest, AMarkOnAnyPageOfAGroupMarksTheGroupUntilItsLastMarkGoes)
{
    int groupPages = 0;
    for (const int m : offeredModels()) {
        chooseModel(m);
        const std::string on = "model " + std::to_string(m);
        for (TJOVTreeNode *group : treeNodesOf(form().choiceTreeView)) {
            if (group->childCount() == 0 || form().pageTable[group->reference])
                continue;
            bool marked = TmainForm::treeNodeState(group) == 1;
            for (int i = 0; i < group->childCount(); ++i)
                marked = marked || TmainForm::treeNodeState(group->child(i)) == 1;
            if (marked) // (the factory image of the model is not free of errors here)
                continue;
            for (int i = 0; i < group->childCount(); ++i) {
                auto *node = static_cast<TJOVTreeNode *>(group->child(i));
                if (node->childCount() > 0 || !(node->flags() & Qt::ItemIsEnabled))
                    continue;
                form().choiceTreeView->setCurrentItem(node);
                auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
                if (!page || form().FCurrentFrame != form().pageTable[node->reference])
                    continue;
                int row = -1;
                for (int r = page->Grid->FixedRows(); r < page->Grid->RowCount() && row < 0; ++r)
                    if (page->Grid->RowHeights(r) > 0 && !page->isRowDisabled(r) && !page->isRowMarked(r))
                        row = r;
                if (row < 0)
                    continue;
                ++groupPages;
                const std::string where = "\"" + node->text(0).toStdString() + "\" under \""
                                          + group->text(0).toStdString() + "\", " + on;
                page->setCellError(0, row, getApplicationString(56), true);
                EXPECT_EQ(TmainForm::treeNodeState(node), 1) << where;
                EXPECT_EQ(TmainForm::treeNodeState(group), 1) << "the group shows no mark: " << where;
                EXPECT_FALSE(command("progE2PAction")->isEnabled()) << where;
                page->setCellError(0, row, QString(), false);
                EXPECT_EQ(TmainForm::treeNodeState(node), -1) << where;
                EXPECT_EQ(TmainForm::treeNodeState(group), -1) << "the group keeps its mark: " << where;
                EXPECT_TRUE(command("progE2PAction")->isEnabled()) << where;
            }
        }
    }
    EXPECT_GT(groupPages, 60) << "too few pages of groups met";
}

// A ring tone made a user ring tone without its notes is in error: the
// ring-tone page's node and the configuration group show it until it is made
// standard again.
TEST_F(MainFormModelTest, ARingToneInErrorMarksItsPageAndTheConfigurationGroup)
{
    form().selectSoftMode(SMVorloVesk, false);
    TE2PMUSIC melody = image().getUserMusic(1);
    melody[0].note = 0; // no first note
    image().setUserMusic(1, melody);
    TJOVTreeNode *ringTones = form().getChoiceTreeViewItemByReference(8);
    TJOVTreeNode *configuration = form().getChoiceTreeViewItemByReference(1);
    ASSERT_NE(ringTones, nullptr);
    ASSERT_NE(configuration, nullptr);
    form().choiceTreeView->setCurrentItem(ringTones);
    auto *page = gridPageAs<TmusicGridFrame>(form().FCurrentFrame);
    ASSERT_NE(page, nullptr);
    const auto clickStandard = [&] {
        bool canSelect = true;
        page->Grid->OnSelectCell(page->Grid, TmusicGridFrame::checkCol, TmusicGridFrame::rowStandard, canSelect);
    };
    clickStandard(); // ring tone 1 is the user's now, without a note
    ASSERT_TRUE(image().getUserMusicEnabled(1));
    EXPECT_EQ(TmainForm::treeNodeState(ringTones), 1);
    EXPECT_EQ(TmainForm::treeNodeState(configuration), 1);
    EXPECT_FALSE(command("progE2PAction")->isEnabled());
    clickStandard(); // standard again
    EXPECT_EQ(TmainForm::treeNodeState(ringTones), -1);
    EXPECT_EQ(TmainForm::treeNodeState(configuration), -1);
    EXPECT_TRUE(command("progE2PAction")->isEnabled());
}

// A node's error mark takes no row height of its own: the rows keep their
// places as marks come and go, on every offered model.
TEST_F(MainFormModelTest, ErrorMarksLeaveEveryRowOfTheTreeInItsPlace)
{
    TJOVTreeView *tree = form().choiceTreeView;
    ASSERT_TRUE(tree->isVisible());
    for (const int m : offeredModels()) {
        chooseModel(m);
        tree->expandAll();
        const std::vector<TJOVTreeNode *> nodes = treeNodesOf(tree);
        const auto places = [&] {
            std::vector<int> tops;
            for (TJOVTreeNode *node : nodes) {
                const QRect rect = tree->visualItemRect(node);
                tops.push_back(rect.top());
                tops.push_back(rect.bottom());
            }
            return tops;
        };
        for (TJOVTreeNode *node : nodes)
            form().setTreeNodeState(node, -1);
        const std::vector<int> unmarked = places();
        for (TJOVTreeNode *node : nodes) {
            form().setTreeNodeState(node, 1);
            EXPECT_EQ(places(), unmarked) << "\"" << node->text(0).toStdString() << "\" marked, model " << m;
            form().setTreeNodeState(node, -1);
        }
    }
}

// The selected node is drawn in the window's colour while the tree holds the
// keys, and in a light tint of it while they are elsewhere.
TEST_F(MainFormModelTest, TheSelectedNodeIsInTheWindowColourWhileTheTreeHoldsTheKeys)
{
    TJOVTreeView *tree = form().choiceTreeView;
    ASSERT_TRUE(tree->isVisible());
    form().selectSoftMode(SMVorloVesk, false);
    const QColor windowColour(0x01, 0x73, 0xC7);
    QApplication::setActiveWindow(&form());
    for (const bool focused : {true, false}) {
        if (focused)
            tree->setFocus();
        else
            form().searchEdit->setFocus();
        processFor(5);
        QTreeWidgetItem *node = tree->currentItem();
        ASSERT_NE(node, nullptr);
        const QImage drawn = tree->viewport()->grab().toImage();
        const QRect row = tree->visualItemRect(node);
        // Right of the caption, where only the row's background is drawn.
        const QColor background = drawn.pixelColor(tree->viewport()->width() - 4, row.center().y());
        // (The toolkit shades the active selection by a step or two.)
        const auto near = [&](const QColor &c) {
            return std::abs(c.red() - windowColour.red()) <= 4 && std::abs(c.green() - windowColour.green()) <= 4
                   && std::abs(c.blue() - windowColour.blue()) <= 4;
        };
        if (focused) {
            EXPECT_TRUE(near(background)) << "with the keys: " << background.name().toStdString();
        } else {
            EXPECT_FALSE(near(background)) << "without the keys";
            EXPECT_NE(background, QColor(Qt::white)) << "no selected row shows without the keys";
            EXPECT_GT(background.lightness(), 170) << "without the keys: " << background.name().toStdString();
        }
    }
}
