#pragma once
// Recolouring of glyphs to a window's or page's theme colour. Each routine
// looks at every pixel's colour (its alpha is kept as it is) and changes
// only the pixels it names.
#include <QColor>

class QImage;

// Every pixel of colour `from` becomes `to`.
void modifyColorBitmap(QImage &bitmap, const QColor &from, const QColor &to);
// White pixels become `color`.
void modifyWhiteColorBitmap(QImage &bitmap, const QColor &color);
// Every pixel that is not white becomes `color`.
void modifyNoWhiteColorBitmap(QImage &bitmap, const QColor &color);
// The background of a picture takes `color`: the background is the colour
// of pixel (0, 0), and every pixel of it from (0, 0) to (width, height),
// both bounds included, is recoloured. Bounds past the picture stop at its
// edge.
void replaceBitmapBackColor(int width, int height, const QColor &color, QImage &bitmap);
