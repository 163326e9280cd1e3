// The identity pages with the keyboard alone: Left and Right, as Up, Down,
// Home, End, Page Up and Page Down, only move the current cell: no editor,
// no list opens, no tick flips; Return opens the current cell's editor.
#include "support/gridKeysAndClicks.h"

#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/identity/AS_identsGridFrame.h"
#include "pages/identity/IoTidentsFrame.h"
#include "pages/identity/filtersGridFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/profilesGridFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace jovtest::gridinput;

namespace {

// The keys walked over the first cells of a page (a long page's first
// thirty).
template <class Page>
void expectKeysOnlyMove(TSoftMode model, const std::function<void(jovtest::FakePageHost &)> &prepare = {})
{
    ShownPage<Page> shown(model, prepare);
    TJOVStringGrid &grid = shown.grid();
    const Walk walk = walkKeys(grid, shown.host, {}, 30);
    EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
    EXPECT_GT(walk.reached.size(), 1u) << "the keys reach no cell";
}

} // namespace

TEST(IdentityKeysAndClicks, NoMovingKeyOpensAnEditorOrFlipsATick)
{
    struct Case
    {
        const char *name;
        std::function<void()> run;
    };
    // A filter and a profile defined: their cells may be chosen.
    const auto oneFilter = [](jovtest::FakePageHost &host) {
        TFilterText filter = host.image->getTextFilter(0);
        filter.defined = true;
        filter.text = "ALARME";
        filter.validParams = {true, true, true, true, true};
        host.image->setTextFilter(0, filter);
    };
    const auto oneProfile = [](jovtest::FakePageHost &host) {
        TExtendedProfile profile = host.image->getExtendedProfile(0);
        profile.defined = true;
        profile.name = "JOUR";
        host.image->setExtendedProfile(0, profile);
    };
    const Case cases[] = {
        {"identities, model 12", [] { expectKeysOnlyMove<TidentsGridFrame>(SMVorloVesk); }},
        {"identities, model 15", [] { expectKeysOnlyMove<TidentsGridFrame>(SMVorlo3_128_3G); }},
        {"IoT identities, model 24", [] { expectKeysOnlyMove<TIoTidentsFrame>(SMVorloIOT); }},
        {"address identities, model 15", [] { expectKeysOnlyMove<TAS_identsGridFrame>(SMVorlo3_128_3G); }},
        {"filters, model 15", [&] { expectKeysOnlyMove<TfiltersParamsGridFrame>(SMVorlo3_128_3G, oneFilter); }},
        {"profiles, model 15", [&] { expectKeysOnlyMove<TprofilesParamsGridFrame>(SMVorlo3_128_3G, oneProfile); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// Return and F2 open the editor of the cell the keys are on, as a click
// does; Escape closes it and the keys go on from the same cell.
TEST(IdentityKeysAndClicks, ReturnAndF2OpenTheCurrentCellsEditor)
{
    for (int key : {int(Qt::Key_Return), int(Qt::Key_F2)}) {
        SCOPED_TRACE(key);
        ShownPage<TidentsGridFrame> shown(SMVorloVesk);
        TJOVStringGrid &grid = shown.grid();
        // The first cell Right reaches whose click opens an editor.
        bool opened = false;
        for (int step = 0; step < 12 && !opened; ++step) {
            keyToGrid(grid, Qt::Key_Right);
            ASSERT_FALSE(controlShown(grid)) << "Right opened an editor";
            const QPoint at = current(grid);
            keyToGrid(grid, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
            opened = controlShown(grid);
            if (opened) {
                EXPECT_EQ(shown.page->ActiveCtrlCell.y(), at.y());
                QWidget *editor = shown.page->ActiveCtrl();
                ASSERT_NE(editor, nullptr);
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(jovtest::editorKeyTarget(editor), &escape);
                QApplication::processEvents();
                EXPECT_FALSE(controlShown(grid));
                EXPECT_EQ(current(grid), at);
            }
        }
        EXPECT_TRUE(opened) << "no cell Right reached opened an editor on the key";
    }
}
