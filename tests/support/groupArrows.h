#pragma once
// Reading the fold arrows of a page's group headers off its painted grid:
// an arrow is a small patch of its fill (250, 250, 250) within a 16 x 16
// box; the grid is painted whole (as tall and wide as its shown rows and
// columns, up to a bound) and each shown row's band is counted.
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <map>
#include <vector>

namespace jovtest {

inline bool isArrowFill(QRgb pixel)
{
    return qRed(pixel) == 250 && qGreen(pixel) == 250 && qBlue(pixel) == 250;
}

// The arrows in a band of a picture: patches of the arrow's fill, each
// connected patch as small as an arrow's inside counting one.
inline int arrowsIn(const QImage &shot, const QRect &band)
{
    const QRect box = band & shot.rect();
    std::vector<char> seen(size_t(std::max(0, box.width() * box.height())), 0);
    const auto at = [&](int x, int y) -> char & { return seen[size_t((y - box.top()) * box.width() + x - box.left())]; };
    int arrows = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            if (at(x, y) || !isArrowFill(shot.pixel(x, y)))
                continue;
            // The patch: its pixels and its extent.
            std::vector<QPoint> todo{QPoint(x, y)};
            at(x, y) = 1;
            int count = 0;
            QRect extent(x, y, 1, 1);
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                ++count;
                extent |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (box.contains(q) && !at(q.x(), q.y()) && isArrowFill(shot.pixel(q))) {
                        at(q.x(), q.y()) = 1;
                        todo.push_back(q);
                    }
                }
            }
            arrows += count >= 8 && extent.width() <= 16 && extent.height() <= 16;
        }
    return arrows;
}

// The arrows each shown row of the page's grid shows, by grid row, the
// grid painted from its first rows and columns (rows beyond maxHeight
// pixels are left out). The page's size is given back.
inline std::map<int, int> groupArrowsPerRow(TStringGridFrame &page, int maxHeight = 4000)
{
    TJOVStringGrid &grid = *page.Grid;
    const QSize before = page.size();
    const int topRow = grid.TopRow(), leftCol = grid.LeftCol();
    int width = 0, height = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        width += std::max(0, grid.ColWidths(c)) + grid.GridLineWidth();
    for (int r = 0; r < grid.RowCount(); ++r)
        height += std::max(0, grid.RowHeights(r)) + grid.GridLineWidth();
    // The page around the grid keeps its own room.
    const QSize around = page.size() - grid.viewport()->size();
    page.resize(std::max(before.width(), width + around.width() + 40),
                std::min(maxHeight, std::max(before.height(), height + around.height() + 40)));
    QCoreApplication::processEvents();
    grid.setTopRow(grid.FixedRows());
    grid.setLeftCol(grid.FixedCols());
    const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<int, int> arrows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (grid.RowHeights(r) <= 0)
            continue;
        QRect band;
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.ColWidths(c) > 0)
                band |= grid.CellRect(c, r);
        if (band.isEmpty())
            continue; // out of view
        arrows[r] = arrowsIn(shot, band);
    }
    page.resize(before);
    grid.setTopRow(topRow);
    grid.setLeftCol(leftCol);
    QCoreApplication::processEvents();
    return arrows;
}

} // namespace jovtest
