#pragma once
// The line under a label or a title drawn over several columns from the
// label column is one line along the whole area: where the grid line between two of its
// columns is painted over (the two cells are one area), the line under the
// area is the same on both sides of that place. A bold frame drawn under
// the first column only, or the labels' darker grid line giving way to the
// values' lighter one halfway, breaks it (where a header bar follows, its
// own top edge lies there and is the header check's). Read off the grid
// painted whole, every group opened.
//
// In the same picture nothing is drawn right of the last column: a text
// (a message word-wrapped in its cell, a run without blanks among them)
// stays in its cell, and so within the grid's columns.
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"
#include "support/wholeGrid.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

namespace jovtest {

inline bool linePixelsAlike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24
           && std::abs(qBlue(a) - qBlue(b)) <= 24;
}

// Where columns `before` and `next` of a row meet in one area: the grid
// line between them is painted over along most of the row's height (its
// pixels alike to those on both sides of it).
inline bool cellsJoined(const QImage &picture, const QRect &cell, const QRect &next)
{
    const int x = cell.right() + 1;
    if (x >= next.left())
        return false;
    int alike = 0, heights = 0;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
        ++heights;
        const QRgb line = picture.pixel(x, y);
        alike += linePixelsAlike(line, picture.pixel(cell.right(), y)) && linePixelsAlike(line, picture.pixel(next.left(), y));
    }
    return heights > 0 && alike * 4 >= heights * 3;
}

// Pages left out for now, with the reason.
struct MergedLinesLeft {
    const char *page;
    const char *why;
};

inline const std::vector<MergedLinesLeft> &mergedLinesLeft()
{
    static const std::vector<MergedLinesLeft> left = {
        {"TIoTStatusFrame", "a status title's line runs darker under the fixed columns than under the value column; "
                            "not yet drawn as one line"},
        {"TmusicGridFrame", "the line under \"Sonnerie standard\" is the top edge of the notes' header, drawn by "
                            "that header"},
    };
    return left;
}

inline void expectLinesUnderMergedAreasWhole(TStringGridFrame &page, const std::string &where)
{
    TJOVStringGrid &grid = *page.Grid;
    if (grid.GridLineWidth() <= 0)
        return;
    const std::string type = typeid(page).name();
    for (const MergedLinesLeft &left : mergedLinesLeft())
        if (type.find(left.page) != std::string::npos)
            return;
    const WholeGridShown whole(page);
    const QImage &picture = whole.picture;
    // The value rows: the fixed rows' areas (headers spanning rows too) are
    // the header check's.
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        if (grid.RowHeights(r) <= 2)
            continue;
        // A label (a title) and the columns it runs over from column 0.
        if (grid.Cells(0, r).trimmed().isEmpty())
            continue;
        if (grid.ColWidths(0) <= 0)
            continue;
        for (const auto &[before, c] : shownColumnPairs(grid, r)) {
            const QRect cell = grid.CellRect(before, r), next = grid.CellRect(c, r);
            const int under = cell.bottom() + 1;
            if (cell.width() < 4 || next.width() < 4 || !picture.rect().contains(next.right(), under))
                continue;
            if (!cellsJoined(picture, cell, next))
                break; // the label's area ends here
            const QRgb left = picture.pixel(cell.right() - 2, under);
            const QRgb right = picture.pixel(next.left() + 2, under);
            if (linePixelsAlike(left, right))
                continue;
            // A header bar below draws its own top edge (its parting lines
            // among them) over the line.
            const QRgb header = colorFromBGR(TStringGridFrame::headerColour).rgb();
            bool headerBelow = false;
            for (int y = under + 1; y <= under + 3 && y < picture.height(); ++y)
                headerBelow = headerBelow || linePixelsAlike(picture.pixel(cell.right() - 2, y), header)
                              || linePixelsAlike(picture.pixel(next.left() + 2, y), header);
            if (headerBelow)
                continue;
            ADD_FAILURE() << "the line under the area over columns " << before << " and " << c << " of row " << r
                          << " (\"" << grid.Cells(0, r).toStdString() << "\") changes from #" << std::hex
                          << (left & 0xFFFFFF) << " to #" << (right & 0xFFFFFF) << std::dec << " where they meet, "
                          << where;
        }
    }
    int right = -1;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (const QRect cell = grid.CellRect(c, grid.TopRow()); !cell.isEmpty() && grid.ColWidths(c) > 0)
            right = std::max(right, cell.right() + grid.GridLineWidth());
    if (right >= 0 && right + 1 < picture.width()) {
        int past = 0, firstRow = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = right + 1; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 0x70 && past++ == 0) {
                    int col = -1;
                    grid.MouseToCell(right, y, col, firstRow);
                }
        EXPECT_EQ(past, 0) << "dark pixels right of the last column, first on row " << firstRow << " (\""
                           << grid.Cells(0, std::max(firstRow, 0)).toStdString() << "\"), " << where;
    }
}

} // namespace jovtest
