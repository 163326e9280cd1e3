#pragma once
// The focus frame of an owner-drawn grid: two pictures of its viewport, one
// while the grid has the keyboard focus and one without it, differ on the
// frame's outline around the current cell and nowhere else.
#include "controls/JOVStringGrid.h"

#include <QApplication>
#include <QImage>
#include <QRect>

namespace jovtest {

struct FocusFrameSeen
{
    int onFrame = 0;   // outline pixels that differ
    int outline = 0;   // outline pixels in all
    int elsewhere = 0; // differing pixels off the outline
    // Dotted, the frame inks one pixel of its outline in three or more.
    bool drawn() const { return outline > 0 && onFrame * 4 >= outline && elsewhere == 0; }
    bool none() const { return onFrame == 0 && elsewhere == 0; }
};

// The outline the frame takes inside a cell's rectangle.
inline QRect focusFrameOutline(const QRect &cell) { return cell.adjusted(2, 2, -2, -2); }

inline QImage viewportPicture(TJOVStringGrid &grid)
{
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    grid.viewport()->render(&image);
    return image;
}

// Compares the grid drawn with the focus (as it stands) and without it,
// around the current cell.
inline FocusFrameSeen focusFrameAtCurrentCell(TJOVStringGrid &grid)
{
    const QImage focused = viewportPicture(grid);
    QWidget *const focus = QApplication::focusWidget();
    grid.clearFocus();
    const QImage unfocused = viewportPicture(grid);
    if (focus)
        focus->setFocus();
    // (A cell spanning several is framed whole, a group's bar across its
    // whole row.)
    const TGridRect area = grid.cellArea(grid.Col(), grid.Row());
    const int left = grid.isBarRow(grid.Row()) ? 0 : area.Left;
    const QRect frame = focusFrameOutline(grid.getAMergedCellsRect(left, area.Top, area.Right, area.Bottom));
    FocusFrameSeen seen;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            const bool onOutline = frame.isValid() && frame.contains(x, y)
                                   && (x == frame.left() || x == frame.right() || y == frame.top() || y == frame.bottom());
            const bool differs = focused.pixel(x, y) != unfocused.pixel(x, y);
            seen.outline += onOutline;
            if (differs)
                (onOutline ? seen.onFrame : seen.elsewhere) += 1;
        }
    return seen;
}

} // namespace jovtest
