// The network pages with the mouse and the keyboard alone: the keys reach
// the values and no header; a click on a header folds it and leaves the
// current cell where it was; the frame goes round a whole value and never
// stays on a row a fold or a preset hid, nor on a greyed cell.
#include "support/focusFrame.h"
#include "support/gridKeysAndClicks.h"

#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/network/GPRSGridFrame.h"
#include "pages/network/beacons.h"
#include "pages/network/dispoGridFrame.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

using namespace jovtest::gridinput;
using jovtest::FakePageHost;

namespace {

// While the grid has the focus and no editor is open, the frame goes round
// the whole value of the current cell.
std::string frameFault(TJOVStringGrid &grid)
{
    const TGridRect area = grid.cellArea(grid.Col(), grid.Row());
    const QRect whole = grid.getAMergedCellsRect(area.Left, area.Top, area.Right, area.Bottom);
    const QRect frame = grid.focusFrame();
    if (frame.isEmpty())
        return "no frame on " + cellName(grid.Col(), grid.Row());
    if (frame.left() > whole.left() + 3 || frame.right() < whole.right() - 4 || frame.top() > whole.top() + 3
        || frame.bottom() < whole.bottom() - 4)
        return "the frame of " + cellName(grid.Col(), grid.Row()) + " does not go round its whole value";
    return {};
}

bool rowShown(const TJOVStringGrid &grid, int row) { return grid.RowHeights(row) > 0; }

// Columns of the availability page: the texts, the centres, the time windows.
constexpr int textCol = 1;
constexpr int firstCentreCol = 2;

} // namespace

// Disponibilité: the keys never land on a title (nor on the caption of the
// centres' switch); a group's header is a bar: a click on it folds or opens
// the group and makes the bar current, the keys reach it and Space there
// folds and opens it as the click does; the values drawn over several
// columns are framed whole; folding the group holding the current cell
// leaves a shown cell current.
TEST(NetworkKeysAndClicks, AvailabilityKeysReachValuesAndTheGroupBars)
{
    for (TSoftMode model : {SMVorloVesk, SMVorlo3_128_3G}) {
        SCOPED_TRACE(int(model));
        ShownPage<TdispoGridFrame> shown(model);
        TdispoGridFrame &page = *shown.page;
        TJOVStringGrid &grid = shown.grid();
        const int centresHeader = page.dispoRow("centresHeader");
        const int statusHeader = page.dispoRow("statusHeader");
        // Both groups opened by a click on their header: the bar is current.
        for (const auto &[header, first] : {std::pair{centresHeader, page.dispoRow("centresUsed")},
                                            std::pair{statusHeader, TdispoGridFrame::statusRow(0)}}) {
            if (!rowShown(grid, header) || rowShown(grid, first))
                continue;
            clickCell(grid, textCol, header);
            EXPECT_TRUE(rowShown(grid, first)) << "a click on the header " << header << " did not open its group";
            EXPECT_EQ(current(grid), QPoint(textCol, header)) << "a click on the header " << header << " left its bar";
        }
        ASSERT_TRUE(rowShown(grid, TdispoGridFrame::statusRow(0)))
            << "the statuses did not open: header shown " << rowShown(grid, statusHeader) << ", folded "
            << page.isGroupCollapsed(1);

        const Walk walk = walkKeys(grid, shown.host);
        EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
        for (const char *title : {"centreTitles", "menuTitles", "menuCaptions", "staffTitle"})
            for (int c = 0; c < grid.ColCount(); ++c)
                EXPECT_FALSE(walk.reached.count({c, page.dispoRow(title)})) << "the keys land on " << title;
        EXPECT_FALSE(walk.reached.count({textCol, page.dispoRow("centresUsed")})) << "the keys land on \"Utilisés\"";
        // The bars, reached by the keys: Space folds the group and Return
        // opens it again, the bar current and framed, nothing stored.
        for (const int header : {centresHeader, statusHeader}) {
            if (!rowShown(grid, header))
                continue;
            EXPECT_TRUE(walk.reached.count({textCol, header})) << "the keys pass the bar " << header;
            const int first = header == centresHeader ? page.dispoRow("centresUsed") : TdispoGridFrame::statusRow(0);
            const auto bytes = shown.host.image->bytes();
            placeCurrent(grid, textCol, header);
            grid.setFocus();
            jovtest::keyTo(&grid, Qt::Key_Space, QStringLiteral(" "));
            EXPECT_FALSE(rowShown(grid, first)) << "Space on the bar " << header << " did not fold its group";
            EXPECT_EQ(current(grid), QPoint(textCol, header));
            EXPECT_EQ(frameFault(grid), "");
            jovtest::keyTo(&grid, Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_TRUE(rowShown(grid, first)) << "Return on the bar " << header << " did not open its group";
            EXPECT_EQ(shown.host.image->bytes(), bytes);
            EXPECT_FALSE(shown.host.persoModified());
        }

        // A status, the staff query, the centres' switch: framed whole.
        const int used = page.dispoRow("centresUsed");
        for (const QPoint &cell : {QPoint(textCol, TdispoGridFrame::statusRow(0)),
                                   QPoint(textCol, page.dispoRow("staffItem")), QPoint(firstCentreCol, used)}) {
            if (!rowShown(grid, cell.y()) || !grid.isKeyTarget(cell.x(), cell.y()))
                continue;
            clickCell(grid, cell.x(), cell.y());
            page.hideActiveCtrl();
            grid.setFocus();
            EXPECT_EQ(grid.Row(), cell.y()) << "the clicked value " << cellName(cell.x(), cell.y())
                                            << " is not current: " << cellName(grid.Col(), grid.Row());
            EXPECT_EQ(frameFault(grid), "");
            // (The switch put back as it was, by a second click.)
            if (cell.y() == used)
                clickCell(grid, cell.x(), cell.y());
        }

        // The current cell in the centres' group, the group folded.
        if (rowShown(grid, used) && grid.isKeyTarget(firstCentreCol, used)) {
            placeCurrent(grid, firstCentreCol, used);
            clickCell(grid, textCol, centresHeader);
            EXPECT_FALSE(rowShown(grid, used)) << "the centres did not fold";
            EXPECT_TRUE(rowShown(grid, grid.Row())) << "the current cell is on a folded row";
            EXPECT_TRUE(grid.isKeyTarget(grid.Col(), grid.Row()));
            EXPECT_EQ(frameFault(grid), "");
        }
    }
}

// Balises: a click on a filter's text opens its editor and makes the text
// current; after Return and after Escape the frame is on that text; folding
// the filters moves the current cell to a shown row.
TEST(NetworkKeysAndClicks, BeaconFilterEditedStaysCurrentAndAFoldMovesIt)
{
    constexpr int besideCol = 2; // a filter's text, beside its type
    for (int closing : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(closing);
        ShownPage<TbeaconsFrame> shown(SMVorloIOT, [](FakePageHost &host) {
            T_EddystoneMask mask;
            mask.atype = 'A'; // a patrol beacon
            mask.mask = "AB";
            host.image->setEddystoneMask(0, mask);
        });
        TbeaconsFrame &page = *shown.page;
        TJOVStringGrid &grid = shown.grid();
        const int header = page.rowOf("filterHeader");
        const int filter = page.rowOf("filter1");
        ASSERT_GE(filter, 0);
        if (!rowShown(grid, filter))
            clickCell(grid, 1, header);
        ASSERT_TRUE(rowShown(grid, filter)) << "the filters did not open";
        clickCell(grid, besideCol, filter);
        ASSERT_TRUE(controlShown(grid)) << "the filter's text opened no editor";
        EXPECT_EQ(current(grid), QPoint(besideCol, filter)) << "the clicked filter text is not current";
        QKeyEvent key(QEvent::KeyPress, closing, Qt::NoModifier, closing == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QApplication::sendEvent(jovtest::editorKeyTarget(page.ActiveCtrl()), &key);
        QApplication::processEvents();
        EXPECT_FALSE(controlShown(grid));
        EXPECT_EQ(current(grid), QPoint(besideCol, filter)) << "the frame left the filter just edited";
        EXPECT_EQ(frameFault(grid), "");

        clickCell(grid, 1, header);
        ASSERT_FALSE(rowShown(grid, filter)) << "the filters did not fold";
        EXPECT_TRUE(rowShown(grid, grid.Row())) << "the current cell is on a folded row";
        EXPECT_TRUE(grid.isKeyTarget(grid.Col(), grid.Row()));
    }
}

// Disponibilité on model 31 (offered in test mode only, so no sweep takes
// it), a few rows high: coming back to the first menu line from the end
// with Up, Page Up or Home shows the rows above it again ("Centres
// multiples", the centres' numbers), as Ctrl+Home does.
TEST(NetworkKeysAndClicks, AvailabilityOnModel31ShowsTheRowsAboveTheFirstCell)
{
    for (const auto &[key, name] : {std::pair{Qt::Key_Up, "Up"}, std::pair{Qt::Key_PageUp, "Page Up"},
                                    std::pair{Qt::Key_Home, "Home"}, std::pair{Qt::Key_Home, "Ctrl+Home"}}) {
        SCOPED_TRACE(name);
        ShownPage<TdispoGridFrame> shown(SMVorlo4G_128SC);
        shown.page->resize(700, 300);
        QApplication::processEvents();
        TJOVStringGrid &grid = shown.grid();
        grid.setFocus();
        int top = grid.FixedRows();
        while (top < grid.RowCount() && !rowShown(grid, top))
            ++top;
        keyToGrid(grid, Qt::Key_End, Qt::ControlModifier);
        ASSERT_FALSE(grid.viewport()->rect().contains(grid.CellRect(textCol, top))) << "nothing to scroll";
        const Qt::KeyboardModifiers modifiers = std::string(name) == "Ctrl+Home" ? Qt::ControlModifier : Qt::NoModifier;
        for (int i = 0, last = -1; i < grid.RowCount() && grid.Row() != last; ++i) {
            last = grid.Row();
            keyToGrid(grid, key, modifiers);
        }
        const QRect first = grid.CellRect(textCol, top);
        EXPECT_TRUE(!first.isEmpty() && grid.viewport()->rect().contains(first))
            << "row " << top << " above the first cell " << cellName(grid.Col(), grid.Row()) << " is out of view";
    }
}

// DATA/SMS on model 31: the SMS preset hides the rows of the permanent
// connection; the current cell on one of them moves to a shown value,
// framed at once; the greyed "Active" tick is neither reached nor chosen.
TEST(NetworkKeysAndClicks, SmsPresetNeverLeavesTheCurrentCellHidden)
{
    ShownPage<TGPRSGridFrame> shown(SMVorlo4G_128SC, [](FakePageHost &host) { host.image->setGPRSOff(false); });
    TGPRSGridFrame &page = *shown.page;
    TJOVStringGrid &grid = shown.grid();
    // An operator's preset sets the permanent connection: its rows show.
    page.presetImages[1]->click();
    QApplication::processEvents();
    const int life = page.rowOf("lifePeriod");
    ASSERT_GE(life, 0);
    for (int r = 0; r < grid.RowCount() && !rowShown(grid, life); ++r)
        if (page.rowTable()[size_t(r)].value.kind == jov::pages::TValueKind::Group && rowShown(grid, r)
            && page.rowTable()[size_t(life)].groupName == page.rowTable()[size_t(r)].name)
            clickCell(grid, 1, r);
    ASSERT_TRUE(rowShown(grid, life)) << "the permanent connection's rows are not shown";
    const int permanent = page.rowOf("permanent");
    const QPoint before = current(grid);
    clickCell(grid, page.valueCellOf("permanent").x(), permanent);
    EXPECT_EQ(current(grid), before) << "a click on the greyed \"Active\" made it current";
    const Walk walk = walkKeys(grid, shown.host);
    EXPECT_TRUE(walk.faults.empty()) << faultsText(walk);
    for (int c = 0; c < grid.ColCount(); ++c)
        EXPECT_FALSE(walk.reached.count({c, permanent})) << "the keys land on the greyed \"Active\"";

    placeCurrent(grid, page.valueCellOf("lifePeriod").x(), life);
    ASSERT_EQ(grid.Row(), life);
    page.presetImages[TGPRSGridFrame::smsPreset]->click();
    QApplication::processEvents();
    ASSERT_FALSE(rowShown(grid, life)) << "the SMS preset hid nothing";
    EXPECT_TRUE(rowShown(grid, grid.Row())) << "the current cell is on a hidden row";
    EXPECT_TRUE(grid.isKeyTarget(grid.Col(), grid.Row()));
    grid.setFocus();
    EXPECT_EQ(frameFault(grid), "");
}

// DATA/SMS on model 31 (offered in test mode only, so no sweep takes it):
// with its groups as they start and all open, in windows from a few rows
// high to the whole page, Page Down twice, Page Up, Ctrl+End and Ctrl+Home
// each leave the current cell whole in view and framed on the screen.
TEST(NetworkKeysAndClicks, DataPageOnModel31KeepsTheCurrentCellInViewAndFramed)
{
    for (const bool unfold : {false, true})
        for (const int height : {260, 400, 560, 900}) {
            ShownPage<TGPRSGridFrame> shown(SMVorlo4G_128SC);
            TGPRSGridFrame &page = *shown.page;
            if (unfold)
                for (int r = 0; r < int(page.rowTable().size()); ++r)
                    if (page.rowTable()[size_t(r)].value.kind == jov::pages::TValueKind::Group && page.isGroupFolded(r))
                        page.setGroupFolded(r, false);
            page.resize(700, height);
            QApplication::processEvents();
            TJOVStringGrid &grid = shown.grid();
            grid.setFocus();
            for (const auto &[key, modifiers, name] :
                 {std::tuple{Qt::Key_PageDown, Qt::NoModifier, "Page Down"}, std::tuple{Qt::Key_PageDown, Qt::NoModifier, "Page Down"},
                  std::tuple{Qt::Key_PageUp, Qt::NoModifier, "Page Up"}, std::tuple{Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
                  std::tuple{Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"}}) {
                SCOPED_TRACE(std::string(unfold ? "groups open, " : "") + std::to_string(height) + " px, " + name);
                keyToGrid(grid, key, modifiers);
                const QRect cell = grid.CellRect(grid.Col(), grid.Row());
                EXPECT_TRUE(!cell.isEmpty() && grid.viewport()->rect().contains(cell))
                    << cellName(grid.Col(), grid.Row()) << " is not whole in view";
                EXPECT_TRUE(grid.hasFocus());
                EXPECT_EQ(frameFault(grid), "");
                EXPECT_TRUE(jovtest::focusFrameAtCurrentCell(grid).drawn()) << "no frame drawn on " << cellName(grid.Col(), grid.Row());
            }
        }
}
