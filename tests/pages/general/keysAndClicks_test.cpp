// The general pages with the mouse and the keyboard alone: the moving keys
// only move the current cell (no test ring starts, no tick flips) and reach
// exactly the cells a click chooses; a click on a value makes it current, a
// click on a picture leaves the current cell where it was; Space acts on
// the current cell as a click does.
#include "support/gridKeysAndClicks.h"

#include "controls/JOVStringGrid.h"
#include "controls/openDialog.h"
#include "device/vorlo.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/general/musicGridFrame.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>

using namespace jovtest::gridinput;
using jovtest::FakePageHost;

namespace {

// Counts the test rings the page starts.
struct RingHost : FakePageHost
{
    using FakePageHost::FakePageHost;
    void playTestMelody(const QByteArray &) override { ++rings; }
    int rings = 0;
};

} // namespace

// Sonneries on model 24 (and on a Vesk, whose short ring has a tick of its
// own): Right from the tick lands on the play button and starts nothing;
// Space on it starts the test ring and leaves the keys with the grid.
TEST(GeneralKeysAndClicks, RightOntoThePlayButtonStartsNothingSpaceDoes)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloVesk}) {
        SCOPED_TRACE(int(model));
        // Melodies of their own, with notes: the standard ring or an empty
        // melody has no play button.
        ShownPage<TmusicGridFrame, RingHost> shown(model, [](RingHost &host) {
            host.image->setTextosUserMusicEnabled(true);
            for (int k = 0; k < userMusicCount; ++k) {
                TE2PMUSIC melody = host.image->getUserMusic(k);
                melody[0].note = 0x41;
                host.image->setUserMusic(k, melody);
                if (k > 0)
                    host.image->setUserMusicEnabled(k, true);
            }
        });
        TJOVStringGrid &grid = shown.grid();
        const Walk walk = walkKeys(grid, shown.host, [&] { return std::to_string(shown.host.rings) + " rings"; });
        EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);

        placeCurrent(grid, TmusicGridFrame::checkCol, TmusicGridFrame::rowShort);
        ASSERT_EQ(grid.Col(), TmusicGridFrame::checkCol) << "not on the tick";
        keyToGrid(grid, Qt::Key_Right);
        EXPECT_EQ(grid.cellArea(grid.Col(), grid.Row()).Left, TmusicGridFrame::playFirstCol) << "Right is not on play";
        EXPECT_EQ(shown.host.rings, 0) << "Right started the test ring";
        keyToGrid(grid, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(shown.host.rings, 1) << "Space did not press the play button";
        EXPECT_TRUE(grid.hasFocus());
    }
}

// Mode de signalisation sur chargeur on model 27: a click on a "no specific
// parameter" tick flips it and makes it current, as Left reaches it.
TEST(GeneralKeysAndClicks, CradleSignallingTickClickedBecomesCurrent)
{
    ShownPage<TmodeSignalCradleFrame> shown(SMVorlo4G_128);
    TJOVStringGrid &grid = shown.grid();
    const Walk walk = walkKeys(grid, shown.host);
    EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
    int ticks = 0;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        if (!grid.isKeyTarget(TmodeSignalCradleFrame::flagsCol, r) || grid.RowHeights(r) <= 0)
            continue;
        ++ticks;
        SCOPED_TRACE(r);
        EXPECT_TRUE(walk.reached.count({TmodeSignalCradleFrame::flagsCol, r})) << "the keys never reach the tick";
        const QString before = grid.Cells(TmodeSignalCradleFrame::flagsCol, r);
        clickCell(grid, TmodeSignalCradleFrame::flagsCol, r);
        EXPECT_NE(grid.Cells(TmodeSignalCradleFrame::flagsCol, r), before) << "the click flipped nothing";
        EXPECT_EQ(current(grid), QPoint(TmodeSignalCradleFrame::flagsCol, r)) << "the clicked tick is not current";
    }
    EXPECT_GT(ticks, 0);
}

// Affichage on model 24 with custom logos, which may then be changed: the
// keys reach the logo's cell, and a click there asks for a logo file as
// its button does, leaving the logo current.
TEST(GeneralKeysAndClicks, ACustomLogoIsReachedAndAClickAsksForALogoFile)
{
    ShownPage<TDisplayGridFrame> shown(SMVorloIOT, [](FakePageHost &host) { host.image->setHasLogoInEEPROM(true); });
    TDisplayGridFrame &page = *shown.page;
    TJOVStringGrid &grid = shown.grid();
    const int logo = page.rowOf("logo");
    ASSERT_GE(logo, 0);
    // The logo's group opened by a click on its header.
    for (const char *group : {"mainLogoGroup", "logoGroup"})
        if (const int header = page.rowOf(group); header >= 0 && grid.RowHeights(header) > 0 && grid.RowHeights(logo) <= 0)
            clickCell(grid, 1, header);
    ASSERT_GT(grid.RowHeights(logo), 0) << "the logo row is not shown";
    const Walk walk = walkKeys(grid, shown.host);
    EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
    int reachedAt = -1;
    for (int c = grid.FixedCols(); c < grid.ColCount(); ++c)
        if (walk.reached.count({c, logo}))
            reachedAt = c;
    ASSERT_GE(reachedAt, 0) << "no key reaches the logo, which may be changed";

    int asked = 0;
    const TOpenDialogHook previous = setOpenDialogHook([&](TOpenDialog &) {
        ++asked;
        return false;
    });
    clickCell(grid, reachedAt, logo);
    setOpenDialogHook(previous);
    EXPECT_EQ(asked, 1) << "a click on the logo asked for no logo file";
    EXPECT_EQ(current(grid), QPoint(reachedAt, logo)) << "the clicked logo is not current";
}
