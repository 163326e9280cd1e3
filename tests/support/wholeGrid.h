#pragma once
// The page's grid painted whole: every folded group of its table opened and
// the grid made large enough for all its rows and columns, then grabbed.
// Everything is put back as it was when the object goes.
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QCoreApplication>
#include <QImage>
#include <QSize>

#include <algorithm>
#include <utility>
#include <vector>

namespace jovtest {

// The neighbouring shown columns of a row, left to right: each column with
// a cell in view paired with the shown column before it.
inline std::vector<std::pair<int, int>> shownColumnPairs(TJOVStringGrid &grid, int row)
{
    std::vector<std::pair<int, int>> pairs;
    int previous = -1;
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (grid.CellRect(c, row).isEmpty() || grid.ColWidths(c) <= 0)
            continue;
        if (previous >= 0)
            pairs.emplace_back(previous, c);
        previous = c;
    }
    return pairs;
}

// A height that shows every row of the grid as it now stands, its frame and
// a margin below: the grid grown to it paints all its rows, and no more
// (a taller picture costs its every pixel in each paint).
inline int wholeGridHeight(TJOVStringGrid &grid)
{
    int height = 0;
    for (int r = 0; r < grid.RowCount(); ++r)
        height += std::max(grid.RowHeights(r), 0) + grid.GridLineWidth();
    return std::max(grid.height(), height + grid.height() - grid.viewport()->height() + 40);
}

class WholeGridShown
{
public:
    explicit WholeGridShown(TStringGridFrame &page) : page(page), grid(*page.Grid)
    {
        const auto &rows = page.rowTable();
        for (int r = 0; r < int(rows.size()); ++r)
            if (rows[size_t(r)].value.kind == jov::pages::TValueKind::Group && page.isGroupFolded(r)) {
                folded.push_back(r);
                page.setGroupFolded(r, false);
            }
        size = grid.size();
        topRow = grid.TopRow();
        leftCol = grid.LeftCol();
        grid.resize(std::max(grid.width(), 1200), wholeGridHeight(grid));
        QCoreApplication::processEvents();
        // The cells as drawn, without the keyboard's frame (which may stand
        // on a group's bar).
        const bool focused = grid.hasFocus();
        if (focused)
            grid.clearFocus();
        picture = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (focused)
            grid.setFocus();
    }
    ~WholeGridShown()
    {
        grid.resize(size);
        for (int r : folded)
            page.setGroupFolded(r, true);
        grid.setTopRow(topRow);
        grid.setLeftCol(leftCol);
        QCoreApplication::processEvents();
    }
    WholeGridShown(const WholeGridShown &) = delete;
    WholeGridShown &operator=(const WholeGridShown &) = delete;

    QImage picture;

private:
    TStringGridFrame &page;
    TJOVStringGrid &grid;
    std::vector<int> folded;
    QSize size;
    int topRow = 0;
    int leftCol = 0;
};

} // namespace jovtest
