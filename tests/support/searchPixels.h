#pragma once
// Reading a page's search display off its painted widgets: the red of a
// hit's text and underline, the sky blue under a header that is a hit.
#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

namespace jovtest {

inline bool isHitRed(const QColor &c)
{
    return c.red() > 180 && c.green() < 100 && c.blue() < 100;
}

inline bool isSkyBlue(const QColor &c)
{
    return std::abs(c.red() - 0xA6) < 8 && std::abs(c.green() - 0xCA) < 8 && std::abs(c.blue() - 0xF0) < 8;
}

// The pixels of box that pass test.
inline int countPixels(const QImage &shot, const QRect &box, const std::function<bool(const QColor &)> &test)
{
    int n = 0;
    const QRect inside = box & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += test(shot.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace jovtest
