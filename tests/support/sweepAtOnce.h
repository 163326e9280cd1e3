#pragma once
// The sweep's check that a change shows at once: after a tick or a value
// changed on a page, every cell is shown or hidden, drawn greyed or not and
// selectable or not exactly as the page shows it filled again from the
// image (a technician never has to show another page and come back to
// reach a cell a change enabled). The page's own model of its cells is
// compared (the grid's draw decision and its selection rule), not pixels.
//
// Ticked: the kit's ticks on shown rows and columns, each clicked twice
// (the second click on the page filled again), once per tick of the page's
// table, on the first image and model where a click reaches it (for a list
// of records, one record per column: the first whose tick a click
// reaches); and, in the sweep's loops, the page's own ticks.
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace jovtest::atonce {

// What the page shows of each cell out of the fixed ones: hidden (0), or
// shown (4) greyed as drawn (1) and selectable (2).
struct CellStates
{
    int cols = 0;
    int rows = 0;
    std::vector<char> states;
};

inline CellStates cellStates(TStringGridFrame &page)
{
    TJOVStringGrid &grid = *page.Grid;
    CellStates s{grid.ColCount(), grid.RowCount(), {}};
    s.states.reserve(size_t(s.cols * s.rows));
    for (int r = grid.FixedRows(); r < s.rows; ++r)
        for (int c = grid.FixedCols(); c < s.cols; ++c)
            s.states.push_back(grid.ColWidths(c) <= 0 || grid.RowHeights(r) <= 0
                                   ? char(0)
                                   : char(4 | (grid.getDisabledCell(c, r) ? 1 : 0) | (grid.getSelectableCell(c, r) ? 2 : 0)));
    return s;
}

// After a change: the cells as they stand, then as the page filled again
// shows them. The page is left filled again.
inline void expectCellsAsRefilled(TStringGridFrame &page, const std::string &where)
{
    const CellStates now = cellStates(page);
    page.initGrid();
    const CellStates refilled = cellStates(page);
    if (now.cols != refilled.cols || now.rows != refilled.rows) {
        ADD_FAILURE() << "filled again, the page has other cells (" << refilled.cols << "x" << refilled.rows
                      << " for " << now.cols << "x" << now.rows << ") after " << where;
        return;
    }
    const TJOVStringGrid &grid = *page.Grid;
    std::string differing;
    int count = 0;
    for (size_t i = 0; i < now.states.size(); ++i) {
        if (now.states[i] == refilled.states[i])
            continue;
        if (++count > 6)
            continue;
        const int width = now.cols - grid.FixedCols();
        const int c = grid.FixedCols() + int(i) % width;
        const int r = grid.FixedRows() + int(i) / width;
        const auto says = [](char s) {
            if (!(s & 4))
                return std::string("hidden");
            return std::string(s & 1 ? "greyed" : "not greyed") + (s & 2 ? ", selectable" : ", not selectable");
        };
        differing += "\n  cell " + std::to_string(c) + "," + std::to_string(r) + " \""
                     + page.Grid->Cells(0, r).toStdString() + "\": " + says(now.states[i]) + ", filled again "
                     + says(refilled.states[i]);
    }
    if (count > 0)
        ADD_FAILURE() << count << " cells shown, greyed or selectable otherwise than the page filled again shows them, after "
                      << where << ":" << differing;
}

// The kit's ticks a click reaches now (shown, selectable) and not tried
// before on a page of the same class, one per record column on a list of
// records.
inline std::vector<QPoint> reachableTicks(TStringGridFrame &page)
{
    static std::set<std::string> tried;
    std::vector<QPoint> ticks;
    std::set<int> recordColumns;
    const bool records = page.rowTable().empty();
    const std::string pageClass = typeid(page).name();
    TJOVStringGrid &grid = *page.Grid;
    for (const QPoint &cell : page.kitCells()) {
        const jov::pages::TValueDef *def = page.kitValueAt(cell.x(), cell.y());
        if (!def || def->kind != jov::pages::TValueKind::Boolean || grid.ColWidths(cell.x()) <= 0
            || grid.RowHeights(cell.y()) <= 0 || grid.getDisabledCell(cell.x(), cell.y())
            || !grid.getSelectableCell(cell.x(), cell.y()))
            continue;
        if (records && !recordColumns.insert(cell.x()).second)
            continue;
        const std::string &name = records ? std::string() : page.rowTable()[size_t(cell.y())].name;
        const std::string tick = records         ? "column " + std::to_string(cell.x())
                                 : name.empty() ? "label " + grid.Cells(0, cell.y()).toStdString()
                                                : "row " + name;
        if (!tried.insert(pageClass + ": " + tick).second)
            continue;
        ticks.push_back(cell);
    }
    return ticks;
}

// Clicks each reachable tick of the kit twice, the cells checked after
// each click; the image is given back after each tick.
template <class Image>
void expectTicksShowAtOnce(TStringGridFrame &page, Image &image, const std::string &on)
{
    if (!page.Grid->OnSelectCell)
        return;
    const auto reference = image.bytes();
    for (const QPoint &cell : reachableTicks(page)) {
        const std::string where = "the tick " + std::to_string(cell.x()) + "," + std::to_string(cell.y()) + " \""
                                  + page.Grid->Cells(0, cell.y()).toStdString() + "\" clicked, " + on;
        // The grid may be laid out again by a refill: the cell is clicked
        // as it stands then.
        for (int click = 0; click < 2; ++click) {
            if (!page.Grid->getSelectableCell(cell.x(), cell.y()))
                break;
            bool can = true;
            page.Grid->OnSelectCell(page.Grid, cell.x(), cell.y(), can);
            page.hideActiveCtrl();
            expectCellsAsRefilled(page, where + (click ? " again" : ""));
        }
        if (image.bytes() != reference) {
            image.bytes() = reference;
            page.initGrid();
        }
    }
}

} // namespace jovtest::atonce
