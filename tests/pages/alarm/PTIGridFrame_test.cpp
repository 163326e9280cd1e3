// The lone-worker page on real images: which rows each model shows, the
// "Fonction utilisée" rows over their delays, the delays' limits and the
// zeros they accept, the check between a model change and the next
// showing, and what a write asks of the other pages.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/modelsShowing.h"
#include "support/pageSweep.h"
#include "support/rangeHint.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/ptiOption.h"
#include "services/switches.h"
#include "pages/alarm/PTIGridFrame.h"
#include "texts/applicationTexts.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace jov::pages;
using jovtest::FakePageHost;
using jovtest::TreeGroup;

namespace {

// Puts a page on a fake host for one model. A test first sets values in host.image, then calls
// show() to fill the grid, and afterwards reads rows by name, so it does not depend on row
// numbers.
struct PtiGridRig
{
    explicit PtiGridRig(TSoftMode model) : host(model)
    {
        // The page is really shown because a Qt child counts as visible only while its parents
        // are, and a test asks whether the editor is visible.
        page.reset(TPTIGridFrame::createPTIGridFrame(host, nullptr));
        page->resize(900, 700);
        page->show();
    }
    // Fills the grid from the image. Values set in the image beforehand are picked up here; the
    // widget itself is already on screen.
    void show() { page->initGrid(); }
    // An unknown name is reported as a failure, but the test runs on with the negative index,
    // since EXPECT does not stop it.
    int row(const char *name) const
    {
        const int r = page->rowOf(name);
        EXPECT_GE(r, 0) << name;
        return r;
    }
    // A row the model lacks keeps its index and is hidden by a height of 0 or less.
    bool shown(const char *name) const { return page->Grid->RowHeights(row(name)) > 0; }
    QString cell(const char *name) const { return page->Grid->Cells(1, row(name)); }
    bool marked(const char *name) const { return page->isCellInError(1, row(name)); }
    bool disabled(const char *name) const { return page->isRowDisabled(row(name)); }
    // On a yes/no row, opening the editor is itself the change, so no closing key follows. Whether
    // it opened is ignored, which lets a test click a greyed row.
    void click(const char *name) { page->openKitEditor(1, row(name)); }
    // Types a text into the row's editor and closes it with Enter: whether
    // the editor took it.
    bool type(const char *name, const QString &text)
    {
        if (!page->openKitEditor(1, row(name)))
            return false;
        page->textEditor->setText(text);
        // The verdict is read before Enter is sent, because Enter closes the editor.
        const bool ok = page->textEditor->textOk();
        jovtest::keyTo(page->textEditor, Qt::Key_Return);
        return ok;
    }

    // Declared before the page so that it is destroyed after it: the page is built on this host.
    FakePageHost host;
    std::unique_ptr<TPTIGridFrame> page;
};


} // namespace

TEST(PTIPage, RowsFollowTheModel)
{
    // The Vesk model has the pre-alert, repeat, pause and vibrator; its
    // image's lone-worker menu may be deactivated, the menu of the other
    // models' images is always shown (their images store no such switch).
    for (const auto &[model, vesk] : {std::pair{SMVorloVesk, true}, std::pair{SMVorloWP, false}}) {
        SCOPED_TRACE(int(model));
        PtiGridRig rig(model);
        rig.show();
        for (const char *name : {"preAlert", "repeat", "pause", "vibrator", "menuOff"})
            EXPECT_EQ(rig.shown(name), vesk) << name;
        for (const char *name : {"activation", "doubleDetection", "deadManUsed", "deadManDelay", "downManUsed", "angle"})
            EXPECT_TRUE(rig.shown(name)) << name;
    }
    // The rigs of the loop are gone by now, so the label is read from a new one. It is made of two
    // application texts joined by a blank.
    PtiGridRig vesk(SMVorloVesk);
    vesk.show();
    EXPECT_EQ(vesk.page->Grid->Cells(0, vesk.row("repeat")), getApplicationString(254) + " " + getApplicationString(293));
}

// A function counts as unused while its stored delay is 0. Clicking its row writes a starting
// delay, 20 for deadManUsed and 10 for downManUsed, and clicking again writes 0 back.
TEST(PTIPage, FunctionUsedRowsSwitchTheirDelays)
{
    PtiGridRig rig(SMVorloVesk);
    rig.host.image->setTempoDeadMan(0);
    rig.host.image->setTempoDownMan(0);
    rig.show();
    EXPECT_TRUE(rig.disabled("deadManDelay"));
    EXPECT_TRUE(rig.disabled("downManDelay"));
    EXPECT_TRUE(rig.disabled("angle"));
    EXPECT_TRUE(rig.disabled("doubleDetection"));

    rig.click("deadManUsed");
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 20);
    EXPECT_EQ(rig.cell("deadManDelay"), QStringLiteral("20"));
    EXPECT_FALSE(rig.disabled("deadManDelay"));
    EXPECT_TRUE(rig.host.persoModified());
    // The double detection needs both functions.
    EXPECT_TRUE(rig.disabled("doubleDetection"));
    rig.click("downManUsed");
    EXPECT_EQ(rig.host.image->tempoDownMan(), 10);
    EXPECT_FALSE(rig.disabled("doubleDetection"));
    // The test does not set this switch itself, so the click is judged against the value found,
    // not against a fixed one.
    const bool before = rig.host.image->deadAndDownManEnabled();
    rig.click("doubleDetection");
    EXPECT_NE(rig.host.image->deadAndDownManEnabled(), before);

    rig.click("deadManUsed");
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 0);
    // The cell holds "0", yet it is not marked: the delay's lower limit of 20 applies only while
    // the function is used.
    EXPECT_EQ(rig.cell("deadManDelay"), QStringLiteral("0"));
    EXPECT_FALSE(rig.marked("deadManDelay"));
    EXPECT_TRUE(rig.disabled("doubleDetection"));
    // The value still differs from before because of the first click. Had the greyed row reacted,
    // a second toggle would have brought it back to before and the check would fail.
    rig.click("doubleDetection");
    EXPECT_NE(rig.host.image->deadAndDownManEnabled(), before) << "a greyed row does not change";
}

TEST(PTIPage, EditorsHoldTheRowsLimits)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        const char *text;
        bool taken;
    };
    // Pairs on both sides of a limit show where it lies: 300 and 301 for repeat, 19 and 20 for
    // activation, 70 and 71 for angle. Zero is judged apart from the range: repeat takes 0
    // although it refuses 9.
    const Case cases[] = {
        {SMVorloVesk, "repeat", "300", true},      {SMVorloVesk, "repeat", "301", false},
        {SMVorloVesk, "repeat", "9", false},       {SMVorloVesk, "repeat", "0", true},
        {SMVorloVesk, "activation", "19", false},  {SMVorloVesk, "activation", "0", false},
        {SMVorloWP, "activation", "0", false},     {SMVorloWP, "activation", "20", true},
        {SMVorloVesk, "preAlert", "7", false},     {SMVorloVesk, "pause", "0", false},
        {SMVorloVesk, "deadManDelay", "0", false}, {SMVorloVesk, "deadManDelay", "19", false},
        {SMVorloVesk, "deadManDelay", "255", true}, {SMVorloVesk, "downManDelay", "10", true},
        {SMVorloVesk, "angle", "29", false},       {SMVorloVesk, "angle", "70", true},
        {SMVorloVesk, "angle", "71", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.text + " on model " + std::to_string(int(c.model)));
        PtiGridRig rig(c.model);
        // Non-zero delays switch both functions on, as their delay and angle rows would otherwise
        // be greyed and open no editor. The menu stays visible because activation would accept 0
        // without it.
        rig.host.image->setTempoDeadMan(30);
        rig.host.image->setTempoDownMan(30);
        rig.host.image->setAngleDownMan(45);
        rig.host.image->setPTI_menuNotVisible(false);
        rig.show();
        EXPECT_EQ(rig.type(c.row, QString::fromLatin1(c.text)), c.taken);
        if (c.taken) {
            EXPECT_EQ(rig.cell(c.row), QString::fromLatin1(c.text));
        }
    }
    // The editors take as many digits as their row's maximum: two for the
    // angle (30..70), three for the delays.
    for (const auto &[name, digits] : {std::pair{"angle", 2}, std::pair{"downManDelay", 3}, std::pair{"repeat", 3},
                                       std::pair{"activation", 3}}) {
        // The man-down delay must not be 0 here, or the angle and downManDelay rows would be
        // greyed and the ASSERT below would stop the test.
        PtiGridRig rig(SMVorloVesk);
        rig.host.image->setTempoDownMan(30);
        rig.host.image->setAngleDownMan(45);
        rig.show();
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(name))) << name;
        EXPECT_EQ(rig.page->textEditor->MaxLength(), digits) << name;
        EXPECT_EQ(rig.page->textEditor->text(), rig.cell(name)) << name;
        rig.page->hideActiveCtrl();
    }
    // The repeat delay keeps its whole value.
    PtiGridRig rig(SMVorloVesk);
    // 300 does not fit in one byte, where it would come back as 300 - 256 = 44. The second show()
    // reads the value from the image again, so the cell cannot just be repeating the typed text.
    rig.show();
    ASSERT_TRUE(rig.type("repeat", QStringLiteral("300")));
    EXPECT_EQ(rig.host.image->tempoRepeatPTI(), 300);
    rig.show();
    EXPECT_EQ(rig.cell("repeat"), QStringLiteral("300"));
    EXPECT_FALSE(rig.marked("repeat"));
}

TEST(PTIPage, ActivationZeroOnlyWhileTheMenuIsDeactivated)
{
    PtiGridRig rig(SMVorloVesk);
    rig.host.image->setPTI_menuNotVisible(false);
    // A stored 0 is an error while the menu is visible. The two menuOff clicks lift the mark and
    // bring it back without another show(), so that click must also check the activation row
    // again.
    rig.host.image->setTempoPTI(0);
    rig.show();
    EXPECT_TRUE(rig.marked("activation"));
    rig.click("menuOff");
    EXPECT_TRUE(rig.host.image->PTI_menuNotVisible());
    EXPECT_FALSE(rig.marked("activation"));
    EXPECT_TRUE(rig.type("activation", QStringLiteral("0")));
    rig.click("menuOff");
    EXPECT_TRUE(rig.marked("activation"));
    EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, 1, rig.row("activation")), jovtest::rangeHint(20, 255));
}

TEST(PTIPage, StoredValuesOutOfRangeAreShownAndMarked)
{
    PtiGridRig rig(SMVorloVesk);
    rig.host.image->setTempoRepeatPTI(5);
    // A delay of 30 turns the man-down function on; with 0 the angle of 80 would not be judged.
    rig.host.image->setTempoDownMan(30);
    rig.host.image->setAngleDownMan(80);
    rig.host.image->setTempoPausePTI(0);
    rig.show();
    EXPECT_EQ(rig.cell("repeat"), QStringLiteral("5"));
    EXPECT_TRUE(rig.marked("repeat"));
    EXPECT_EQ(rig.cell("angle"), QStringLiteral("80"));
    EXPECT_TRUE(rig.marked("angle"));
    EXPECT_TRUE(rig.marked("pause"));
    // testParams reports the errors but corrects nothing: the 5 stays in the image, and the page's
    // tree group is reported as faulty.
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_EQ(rig.host.image->tempoRepeatPTI(), 5);
    EXPECT_EQ(rig.host.groupReports.back(), std::pair(TreeGroup::config, false));
    // The angle counts only while the man-down function is on.
    rig.click("downManUsed");
    EXPECT_FALSE(rig.marked("angle"));
}

TEST(PTIPage, ModelChangeJudgesTheDelaysWithBothFunctionsUnused)
{
    PtiGridRig rig(SMVorloVesk);
    rig.host.image->setTempoDeadMan(40);
    rig.show();
    EXPECT_TRUE(rig.page->fctDeadManUsed);
    // Not shown since the model change: a stored 0 passes, a non-zero
    // delay must lie in 20..255.
    rig.page->resetFunctionsUsed();
    // Writes the delay straight into the image and checks the page without show(), which would set
    // the used flags from the stored delays again. The row's own mark is read because the result
    // of testParams covers the whole page. The quint16 parameter lets 256 arrive whole; in a byte
    // it would become 0, which passes.
    const auto passes = [&](quint16 delay) {
        rig.host.image->setTempoDeadMan(delay);
        rig.page->testParams();
        return !rig.marked("deadManDelay");
    };
    EXPECT_TRUE(passes(0));
    EXPECT_FALSE(passes(5));
    EXPECT_TRUE(passes(20));
    EXPECT_FALSE(passes(256));
    // Used, the function's 0 is refused.
    rig.page->fctDeadManUsed = true;
    EXPECT_FALSE(passes(0));
}

TEST(PTIPage, WritesAskTheTransmitterPagesAndEscapeStillWritesBack)
{
    PtiGridRig rig(SMVorloVesk);
    rig.show();
    EXPECT_EQ(rig.host.sosPtiTests, 0) << "filling asks nothing";
    EXPECT_TRUE(rig.host.destMsgChecks.empty());
    EXPECT_GT(rig.host.veskKbdTests, 0);
    EXPECT_EQ(rig.host.groupReports.back().first, TreeGroup::config);

    // Escape drops the typed 99 but still runs the write with the old value. The SOS/PTI test is
    // therefore asked once, while the personalisation does not count as modified.
    const quint8 before = rig.host.image->tempoPTI();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("activation")));
    rig.page->textEditor->setText(QStringLiteral("99"));
    jovtest::keyTo(rig.page->textEditor, Qt::Key_Escape);
    EXPECT_FALSE(rig.page->textEditor->isVisible());
    EXPECT_EQ(rig.host.image->tempoPTI(), before);
    EXPECT_FALSE(rig.host.persoModified()) << "written back unchanged: the personalisation stays unmodified";
    EXPECT_EQ(rig.host.sosPtiTests, 1);
    // Other message kinds may be checked as well and in any order; it is enough that the
    // lone-worker kind is among them.
    bool ptiChecked = false;
    for (const auto &[kind, update] : rig.host.destMsgChecks)
        ptiChecked = ptiChecked || kind == IMTP_pti;
    EXPECT_TRUE(ptiChecked);
    // The transmitter group follows the messages page's check.
    rig.host.sosPtiResult = false;
    rig.click("vibrator");
    EXPECT_EQ(rig.host.groupReports.back(), std::pair(TreeGroup::veskTX, false));

    // No key page on the models outside the Vesk family.
    PtiGridRig wp(SMVorloWP);
    wp.show();
    EXPECT_EQ(wp.host.veskKbdTests, 0);
}

TEST(PTIPage, ShownOnTheModelsWithoutIotUnlessSwitchedOff)
{
    FakePageHost host(SMVorloWP);
    std::unique_ptr<TPTIGridFrame> page(TPTIGridFrame::createPTIGridFrame(host, nullptr));
    // The model goes in through the context while the host's image stays that of SMVorloWP, so one
    // page can answer for several models.
    const auto shown = [&](TSoftMode model) { return page->pageShown(TPageContext{*host.image, host, model}); };
    EXPECT_TRUE(shown(SMVorloWP));
    EXPECT_TRUE(shown(SMVorloVesk));
    EXPECT_FALSE(shown(SMVorloIOT));
    host.options.noPTI = true;
    EXPECT_FALSE(shown(SMVorloWP));
    // Switched back so that the French firemen option alone must hide the page in the last check.
    host.options.noPTI = false;
    host.globals[goFrenchFiremen] = true;
    EXPECT_FALSE(shown(SMVorloWP));
}

// The page exists where the program's per-model options can show it: the
// models whose lone-worker option is fixed on never show it (model 17's
// memory keeps no lone-worker settings). Everywhere else the image keeps
// what the page edits.
namespace {
// Sets the option from the image's model by the program's own rule. Both the model list and the
// page sweep below take it as their hook, so they work under the same options.
void withTheProgramsPtiOption(FakePageHost &h)
{
    h.options.noPTI = noPTIForced(h.image->softMode());
}
} // namespace

TEST(PTIGridFrame, ShownOnlyWhereTheImageKeepsItsSettings)
{
    const std::vector<TSoftMode> shown = jovtest::modelsShowing<TPTIGridFrame>(withTheProgramsPtiOption);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), SMVorloWPFAS), 0) << "model 17 has no lone-worker page";
    for (TSoftMode model : shown) {
        const std::unique_ptr<TVorloE2P> e = TVorloE2P::create(model);
        // The three values differ and are all written before the first is read, so settings that
        // shared storage would be noticed.
        e->setTempoPTI(77);
        e->setTempoDeadMan(33);
        e->setTempoDownMan(44);
        EXPECT_EQ(e->tempoPTI(), 77) << int(model);
        EXPECT_EQ(e->tempoDeadMan(), 33) << int(model);
        EXPECT_EQ(e->tempoDownMan(), 44) << int(model);
    }
}

TEST(PageSweep, TPTIGridFrame)
{
    jovtest::sweepPage<TPTIGridFrame>(withTheProgramsPtiOption);
}

// Two columns, labels 250 pixels and values 60: a number is centred with
// its unit ("20 s"); a greyed value shows nothing.
TEST(PTIPage, ValuesCarryTheirUnitGreyedOnesShowNothing)
{
    PtiGridRig rig(SMVorloVesk);
    // The delay of 20 gives a value to draw, while the man-down delay of 0 greys the angle
    // although 45 is stored for it.
    rig.host.image->setTempoDeadMan(20);
    rig.host.image->setTempoDownMan(0);
    rig.host.image->setAngleDownMan(45);
    rig.show();
    EXPECT_EQ(rig.page->Grid->ColWidths(0), 250);
    EXPECT_EQ(rig.page->Grid->ColWidths(1), 60);
    for (int col = 2; col < rig.page->stateCol(); ++col)
        EXPECT_LE(rig.page->Grid->ColWidths(col), 0) << "column " << col;
    // Measures the painted pixels, since the cell's text holds the number without its unit. The 4
    // pixels allow for blank edges around the glyphs, and the middle of the ink must lie near 30,
    // half the column's 60: ink from 18 to 42 would fit.
    const auto [first, last] = jovtest::inkColumns(*rig.page, 1, rig.row("deadManDelay"));
    EXPECT_GE(last - first + 1, QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("20 s")) - 4);
    EXPECT_NEAR((first + last) / 2.0, 30.0, 3.0);
    ASSERT_TRUE(rig.disabled("angle"));
    EXPECT_EQ(jovtest::inkOf(*rig.page, rig.row("angle")).dark, 0);
}
