// What one model leaves behind for the next: a model reads the same file,
// shows the same commands and writes the same settings whichever models were
// chosen before it in the run.
#include "shellCommandsFixture.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "pages/radio/kbdGridFrame.h"
#include "services/settingsStore.h"
#include "shell/gridShellPage.h"
#include "shell/mainSerialHost.h"
#include "support/gridKeysAndClicks.h"
#include "support/userInput.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

using shelltest::ShellCommands;
// The general configuration page shown by its tree node, as the user
// shows it.
struct ModelAfterModel : ShellCommands
{
    TStringGridFrame *showConfiguration()
    {
        TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(2);
        EXPECT_NE(node, nullptr);
        if (!node)
            return nullptr;
        form().choiceTreeView->setCurrentItem(node);
        processFor(20);
        return gridPageAs<TStringGridFrame>(form().FCurrentFrame);
    }
};
// The program as a first start leaves it, settings file included.
using ButtonModelPassword = shelltest::ProgramTest;

// What the user meets on the key page after opening a file.
struct KeyPageSeen
{
    QString action;         // the action cell of the top-left key
    bool marked = false;    // that cell in error
    std::vector<int> offered; // the entries the action list offers
    int pageNode = 0;       // the key page's node state
    int groupNode = 0;      // the configuration group's node state
    bool saveEnabled = false; // save as and program
    int storedCode = 0, storedArg = 0; // the key in the image after two stored changes

    bool operator==(const KeyPageSeen &) const = default;
};

std::ostream &operator<<(std::ostream &os, const KeyPageSeen &s)
{
    os << "action " << s.action.toStdString() << (s.marked ? " (marked)" : "") << ", offered";
    for (int e : s.offered)
        os << ' ' << e;
    return os << ", nodes " << s.pageNode << '/' << s.groupNode << ", save " << s.saveEnabled << ", stored "
              << s.storedCode << '/' << s.storedArg;
}

// A personalisation of model 32 whose top-left key opens the sound-mode
// menu (code 8, argument 3: the IoT pagers' code, unknown to the others)
// opens alike after any model, and two stored changes on the page keep it.
TEST_F(ModelAfterModel, TheIotFlexModelOpensItsKeyActionsAlikeWhicheverModelCameBefore)
{
    const QString file = persoFile(SMVorloIOTFlex, QStringLiteral("keys"), [](TVorloE2P &e) {
        TVorloKeyParams sound{};
        sound.fct = 8;
        sound.datas[0] = 3;
        e.setKeyParams(0, sound);
    });
    const auto openAndLook = [&] {
        chooseModel(SMVorloIOTFlex);
        chosenFiles = {file};
        EXPECT_TRUE(execute("openFileAction"));
        TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(3);
        EXPECT_NE(node, nullptr);
        if (!node)
            return KeyPageSeen{};
        form().choiceTreeView->setCurrentItem(node);
        processFor(20);
        auto *page = gridPageAs<TkbdGridFrame>(form().FCurrentFrame);
        EXPECT_NE(page, nullptr);
        if (!page)
            return KeyPageSeen{};
        const TkbdGridFrame::TKeyCell &key = TkbdGridFrame::kbdKeyCells[0];
        KeyPageSeen seen;
        seen.action = page->Grid->Cells(key.actionCol, key.row);
        seen.marked = page->isCellInError(key.actionCol, key.row);
        jovtest::gridinput::clickCell(*page->Grid, key.actionCol, key.row);
        seen.offered = page->offeredActions();
        jovtest::press(page->kbdActionsListBox, Qt::Key_Escape);
        seen.pageNode = TmainForm::treeNodeState(node);
        seen.groupNode = TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(1));
        seen.saveEnabled = command("saveFileAsAction")->isEnabled() && command("progE2PAction")->isEnabled();
        // "Verrouillage validé" ticked and back: two stored changes.
        for (int i = 0; i < 2; ++i)
            jovtest::gridinput::clickCell(*page->Grid, TkbdGridFrame::lockCol, TkbdGridFrame::lockRow);
        seen.storedCode = image().getKeyParams(0).fct;
        seen.storedArg = image().getKeyParams(0).datas[0];
        return seen;
    };

    const KeyPageSeen first = openAndLook();
    EXPECT_EQ(first.action, QStringLiteral("5")) << first; // "Mode sonore (Menu)"
    EXPECT_FALSE(first.marked);
    EXPECT_EQ(first.pageNode, -1);
    EXPECT_TRUE(first.saveEnabled);
    EXPECT_EQ(first.storedCode, 8);
    EXPECT_EQ(first.storedArg, 3);

    for (int before : {SMVorloIOT, SMVorloIOTlite, SMVorlo3_128_3G, SMVorloVesk, SMVorloVeskFAS, SMVorloButton,
                       SMVorloliteFlex}) {
        SCOPED_TRACE("after model " + std::to_string(before));
        chooseModel(before);
        EXPECT_EQ(openAndLook(), first);
    }
}

// The button model has no pager password: it hides the command, the
// password box and the typed password from the link, and leaves the user's
// switch as it is; the next model shows them again as that switch says,
// and nothing the user did not change reaches the settings file.
TEST_F(ButtonModelPassword, HidesThePasswordAndLeavesTheSwitchAlone)
{
    start();
    const auto command = [this](const char *name) { return module().action(QLatin1String(name)); };
    const auto settingsBytes = [] {
        QFile f(jov::services::settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    form().passwordEdit->setText(QStringLiteral("1234"));
    struct Shown
    {
        bool securityCommand, switchTicked, box;
        QString typedToLink;
        bool operator==(const Shown &) const = default;
    };
    const auto shown = [&] {
        // The wide left panel shows the box.
        return Shown{command("securityAction")->isVisible(), command("passwordHandlerAction")->isChecked(),
                     form().passwordEdit->isVisibleTo(&form()), objects.serialHost->passwordText()};
    };

    for (bool noPassword : {false, true}) {
        SCOPED_TRACE(noPassword ? "switch off" : "switch on");
        chooseModel(SMVorlo3G8);
        if (globalOptions[goNoPassword] != noPassword)
            command("passwordHandlerAction")->trigger();
        processFor(20);
        form().retractLeftPanel(false, true);
        const Shown before = shown();
        EXPECT_EQ(before.securityCommand, !noPassword);
        EXPECT_EQ(before.switchTicked, !noPassword);
        EXPECT_EQ(before.box, !noPassword);
        const QByteArray bytes = settingsBytes();

        chooseModel(SMVorloButton);
        EXPECT_FALSE(command("securityAction")->isVisible());
        EXPECT_FALSE(command("passwordHandlerAction")->isVisible());
        EXPECT_FALSE(form().passwordEdit->isVisibleTo(&form()));
        EXPECT_TRUE(objects.serialHost->passwordText().isEmpty());
        EXPECT_EQ(globalOptions[goNoPassword], noPassword);

        for (int next : {SMVorlo3G8, SMVorloIOT}) {
            chooseModel(SMVorloButton);
            chooseModel(next);
            EXPECT_EQ(shown(), before) << next;
        }
        chooseModel(SMVorlo3G8);
        EXPECT_EQ(settingsBytes(), bytes);
        // Another switch ticked and back writes that switch only.
        for (int i = 0; i < 2; ++i) {
            command("textFiltersHandlerAction")->trigger();
            processFor(20);
        }
        EXPECT_EQ(settingsBytes(), bytes);
        EXPECT_EQ(globalOptions[goNoPassword], noPassword);
    }
}

// The pager password typed belongs to the run: a model of short passwords
// (4 characters) limits what is typed and what the link sends, never the
// text kept, which the next model sends whole.
TEST_F(ModelAfterModel, ThePagerPasswordTypedIsKeptAndSentAsFarAsTheModelTakes)
{
    QLineEdit *box = form().passwordEdit;
    struct Step
    {
        int model;
        const char *typed; // typed at the end of the box, after the model is chosen
        const char *kept;
        const char *sent;
    };
    const Step steps[] = {
        {SMVorlo3_128_3G, "ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ"},
        {SMVorlo3r2, "", "ABCDEFGHIJ", "ABCD"},
        {SMVorlo3r2, "K", "ABCDEFGHIJ", "ABCD"}, // no room to type
        {SMVorlo3_128_3G, "", "ABCDEFGHIJ", "ABCDEFGHIJ"},
        {SMVorloIOT, "K", "ABCDEFGHIJK", "ABCDEFGHIJK"},
        {SMVorlo3r2, "", "ABCDEFGHIJK", "ABCD"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE("model " + std::to_string(step.model) + " typed " + step.typed);
        chooseModel(step.model);
        form().retractLeftPanel(false, true);
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        jovtest::keyTo(box, Qt::Key_End);
        jovtest::typeTo(box, QString::fromLatin1(step.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(step.kept));
        EXPECT_EQ(objects.serialHost->passwordText(), QString::fromLatin1(step.sent));
    }
    // Typed into an empty box, the short model's limit holds.
    jovtest::eraseWithKeys(box);
    jovtest::typeTo(box, QStringLiteral("ABCDEF"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCD"));
}

// The button model's pager keeps no time zone: its saved file names none,
// whether it was chosen first, after model 24, or after a file of model 24
// naming its zone was opened.
TEST_F(ModelAfterModel, TheButtonModelsFileNamesNoZoneWhicheverModelCameBefore)
{
    const QString paris = files.filePath(QStringLiteral("paris.") + persoFileEnding(SMVorloIOT) + QStringLiteral("rev2"));
    ASSERT_TRUE(savePersoFile(paris, *TVorloE2P::create(SMVorloIOT), QStringLiteral("Europe/Paris")).ok());
    const auto zoneSaved = [&](const QString &stem) {
        const QString file = files.filePath(stem + u'.' + persoFileEnding(SMVorloButton) + QStringLiteral("rev2"));
        chosenFiles = {file};
        EXPECT_TRUE(execute("saveFileAsAction"));
        TPersoFileContent content;
        EXPECT_TRUE(::readPersoFile(file, TVorloE2P::create(SMVorloButton)->E2P_size(), content).ok());
        return content.timeZone;
    };
    chooseModel(SMVorloButton);
    EXPECT_EQ(zoneSaved(QStringLiteral("first")), QString());
    chooseModel(SMVorloIOT);
    chooseModel(SMVorloButton);
    EXPECT_EQ(zoneSaved(QStringLiteral("after24")), QString());
    chooseModel(SMVorloIOT);
    chosenFiles = {paris};
    ASSERT_TRUE(execute("openFileAction"));
    ASSERT_EQ(form().Vorlo->TimeZone(), QStringLiteral("Europe/Paris"));
    chooseModel(SMVorloButton);
    EXPECT_EQ(zoneSaved(QStringLiteral("afterParis")), QString());
}

// A page shows its start, not the cell and scroll another model's visit
// left: the general configuration page of model 24 after the keys moved
// down it, then model 28 and 24 again.
TEST_F(ModelAfterModel, APageOpensAtItsStartWhicheverModelCameBefore)
{
    struct Place
    {
        int col, row, top;
        bool operator==(const Place &) const = default;
    };
    const auto showGrid = [&]() -> TJOVStringGrid * {
        TStringGridFrame *page = showConfiguration();
        EXPECT_NE(page, nullptr);
        return page ? page->Grid : nullptr;
    };
    const auto placeOf = [](const TJOVStringGrid &g) { return Place{g.Col(), g.Row(), g.TopRow()}; };

    chooseModel(SMVorloIOT);
    TJOVStringGrid *grid = showGrid();
    ASSERT_NE(grid, nullptr);
    const Place start = placeOf(*grid);
    for (int next : {SMVorloIOTlite, SMVorloIOT}) {
        SCOPED_TRACE("then model " + std::to_string(next));
        grid->setFocus();
        for (int i = 0; i < 3; ++i)
            jovtest::gridinput::keyToGrid(*grid, Qt::Key_PageDown);
        ASSERT_NE(placeOf(*grid), start);
        ASSERT_FALSE(form().persoModified);
        chooseModel(SMVorloVesk);
        chooseModel(next);
        grid = showGrid();
        ASSERT_NE(grid, nullptr);
        if (next == SMVorloIOT) {
            EXPECT_EQ(placeOf(*grid), start);
        }
    }
}

// The general configuration page's groups open folded on every model,
// whether the model before it had the page (28) or not (the button model).
TEST_F(ModelAfterModel, AGroupOpenedOnAModelIsFoldedAgainAfterAnyOtherModel)
{
    for (int between : {SMVorloButton, SMVorloIOTlite}) {
        SCOPED_TRACE("between: model " + std::to_string(between));
        chooseModel(SMVorloIOT);
        TStringGridFrame *page = showConfiguration();
        ASSERT_NE(page, nullptr);
        int header = -1;
        for (int r = 0; r < page->Grid->RowCount() && header < 0; ++r)
            if (page->isGroupFolded(r) && page->Grid->RowHeights(r) > 0)
                header = r;
        ASSERT_GE(header, 0);
        jovtest::gridinput::clickCell(*page->Grid, 0, header);
        ASSERT_FALSE(page->isGroupFolded(header));
        chooseModel(between);
        chooseModel(SMVorloIOT);
        page = showConfiguration();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isGroupFolded(header));
    }
}

} // namespace
