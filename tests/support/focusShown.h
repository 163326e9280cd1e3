#pragma once
// Whether a control shows plainly that it holds the keys: between a picture
// taken with the focus and one taken without it, enough of its pixels change
// clearly (a luminance contrast of at least 2 to 1, as an outline or a
// dotted frame drawn on the control does), not a shade a tester cannot see.
#include <QImage>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <cmath>

namespace jovtest {

// How many clearly changed pixels a control needs to show its focus: more
// than a stray pixel or two, fewer than a dotted frame round the smallest
// button of the program.
constexpr int plainFocusPixels = 60;

inline double relativeLuminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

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
            const double lp = relativeLuminance(p[col]), lq = relativeLuminance(q[col]);
            if ((std::max(lp, lq) + 0.05) / (std::min(lp, lq) + 0.05) >= 2.0)
                ++changed;
        }
    }
    return changed;
}

} // namespace jovtest
