#pragma once
// Whether a control shows plainly that it holds the keys: between a picture
// taken with the focus and one taken without it, enough of its pixels change
// clearly (a luminance contrast of at least 2 to 1, as an outline or a
// dotted frame drawn on the control does), not a shade a tester cannot see.
#include "controls/focusStyle.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>

namespace jovtest {

// How many clearly changed pixels a control needs to show its focus: more
// than a stray pixel or two, fewer than a dotted frame round the smallest
// button of the program.
constexpr int plainFocusPixels = 60;

// The pixels of `where` (the whole picture when empty) whose luminance
// contrast between a and b is at least 2 to 1.
inline int plainlyChangedPixels(const QImage &a, const QImage &b, QRect where = QRect())
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    QRect area = x.rect() & y.rect();
    if (!where.isEmpty())
        area &= where;
    int changed = 0;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = area.left(); col <= area.right(); ++col) {
            if (p[col] == q[col])
                continue;
            if (luminanceContrast(QColor(p[col]), QColor(q[col])) >= 2.0)
                ++changed;
        }
    }
    return changed;
}

} // namespace jovtest
