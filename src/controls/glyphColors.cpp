/*
 * Recolours images in place by exact RGB match, with no tolerance for near shades. The first three
 * public routines pass through recolour(), which visits the whole image and lets a callback decide
 * each pixel; replaceBitmapBackColor() runs its own loop because it stops at given bounds.
 */
#include "controls/glyphColors.h"

#include <QImage>

#include <algorithm>

namespace {

// Applies change to the colour (without alpha) of every pixel, keeping the
// pixel's alpha.
template<class Change>
void recolour(QImage &bitmap, Change change)
{
    if (bitmap.isNull())
        return;
    // setPixel() takes a palette index on indexed images, so other formats become 32-bit before
    // colours are written.
    if (bitmap.format() != QImage::Format_ARGB32 && bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < bitmap.width(); ++x) {
        for (int y = 0; y < bitmap.height(); ++y) {
            const QRgb pixel = bitmap.pixel(x, y);
            QRgb rgb = pixel & 0x00FFFFFFu;
            if (change(rgb))
                bitmap.setPixel(x, y, (pixel & 0xFF000000u) | (rgb & 0x00FFFFFFu));
        }
    }
}

constexpr QRgb white = 0x00FFFFFFu;

QRgb rgbOf(const QColor &color)
{
    // Alpha is dropped so that the result compares equal to the masked pixels.
    return color.rgb() & 0x00FFFFFFu;
}

} // namespace

void modifyColorBitmap(QImage &bitmap, const QColor &from, const QColor &to)
{
    const QRgb source = rgbOf(from);
    const QRgb target = rgbOf(to);
    recolour(bitmap, [&](QRgb &rgb) {
        if (rgb != source)
            return false;
        rgb = target;
        return true;
    });
}

void modifyWhiteColorBitmap(QImage &bitmap, const QColor &color)
{
    modifyColorBitmap(bitmap, QColor(Qt::white), color);
}

void modifyNoWhiteColorBitmap(QImage &bitmap, const QColor &color)
{
    const QRgb target = rgbOf(color);
    recolour(bitmap, [&](QRgb &rgb) {
        // Only exact white escapes: 0xFEFEFE is recoloured too.
        if (rgb == white)
            return false;
        rgb = target;
        return true;
    });
}

void replaceBitmapBackColor(int width, int height, const QColor &color, QImage &bitmap)
{
    if (bitmap.isNull() || width < 0 || height < 0)
        return;
    // Taken before the loop, which recolours pixel (0, 0) first.
    const QRgb key = bitmap.pixel(0, 0) & 0x00FFFFFFu;
    const QRgb target = rgbOf(color);
    // Bounds are inclusive: on a 16-pixel-wide image, width 4 covers columns 0 to 4, and width 16
    // is cut to 15.
    const int lastX = std::min(width, bitmap.width() - 1);
    const int lastY = std::min(height, bitmap.height() - 1);
    if (bitmap.format() != QImage::Format_ARGB32 && bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x <= lastX; ++x) {
        for (int y = 0; y <= lastY; ++y) {
            const QRgb pixel = bitmap.pixel(x, y);
            if ((pixel & 0x00FFFFFFu) == key)
                bitmap.setPixel(x, y, (pixel & 0xFF000000u) | target);
        }
    }
}
