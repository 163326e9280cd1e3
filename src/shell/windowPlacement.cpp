/*
 * Centres a window over the visible active window, or on its own screen's free area, then clamps
 * the position to that area.
 */
#include "windowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void centreOnActiveWindow(QWidget &window)
{
    QWidget *over = QApplication::activeWindow();
    if (over == &window || (over && !over->isVisible()))
        over = nullptr;
    QScreen *screen = over ? over->screen() : window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect area = over ? over->frameGeometry() : free;
    QPoint topLeft = area.center() - QPoint(window.width() / 2, window.height() / 2);
    // QRect::right() is left + width - 1, hence the + 1. With a free area of 0 to 1919, a
    // 620-pixel window starts at 1300 at most; one that is too wide starts at free.left().
    topLeft.setX(std::clamp(topLeft.x(), free.left(), std::max(free.left(), free.right() + 1 - window.width())));
    topLeft.setY(std::clamp(topLeft.y(), free.top(), std::max(free.top(), free.bottom() + 1 - window.height())));
    window.move(topLeft);
}
