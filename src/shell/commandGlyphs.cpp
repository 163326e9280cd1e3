/*
 * Draws command pictures in code from a glyph index, so no image files are needed.
 * commandTitlePicture calls commandPicture, which finds the index in mainCommandTable by command
 * name and hands it to commandGlyph; the recolouring is applied last, on the finished image.
 * Nothing is cached: each call paints a new image that the caller owns.
 */
#include "shell/commandGlyphs.h"

#include "shell/commandTable.h"

#include "controls/glyphColors.h"

#include <QPainter>

// The index alone fixes colour and shape, so a command looks the same at every size. The hue is
// index * 47 modulo 360: indices 0, 1 and 8 give 0, 47 and 16. As 47 and 360 share no factor,
// indices 0 to 359 all get different hues.
QImage commandGlyph(int index, int size)
{
    QImage glyph(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is needed to make the margin and the
    // corners outside the tile transparent.
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    // Without smoothing, the mark's edge pixels are either pure white or pure tile colour. Blended
    // edge pixels would not be white, and a later recolouring of the white could leave a pale rim.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Neighbouring indices get clearly different hues.
    const QColor tile = QColor::fromHsv((index * 47) % 360, 170, 200);
    // Integer division: for size 16 the margin is 2 and the tile covers 12 by 12 pixels.
    const int margin = size / 8;
    const QRect area(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(area, size / 6.0, size / 6.0);
    // A white mark whose shape changes with the index.
    painter.setBrush(Qt::white);
    // A third is taken off each side, leaving the middle third: the 12-pixel tile of a 16-pixel
    // glyph loses 4 on each side and keeps a 4 by 4 mark.
    const QRect mark = area.adjusted(area.width() / 3, area.height() / 3, -area.width() / 3, -area.height() / 3);
    // Indices 18, 19 and 20 leave remainders 0, 1 and 2, and so show a rectangle, an ellipse and a
    // triangle.
    switch (index % 3) {
    case 0:
        painter.drawRect(mark);
        break;
    case 1:
        painter.drawEllipse(mark);
        break;
    default:
        painter.drawPolygon(QPolygon({mark.bottomLeft(), mark.bottomRight(), QPoint(mark.center().x(), mark.top())}));
        break;
    }
    return glyph;
}

QImage commandPicture(const char *commandName, int size)
{
    // A linear search with a case-sensitive comparison that stops at the first match.
    // "openFileAction" has image 18, which gives hue 126 and the rectangle. Names found only in
    // popupCommandTable are not searched and give the null image.
    for (const TcommandEntry &entry : mainCommandTable)
        if (qstrcmp(entry.name, commandName) == 0)
            return commandGlyph(entry.image, size);
    return {};
}

QImage commandTitlePicture(const char *commandName, int size, const QColor &white)
{
    QImage picture = commandPicture(commandName, size);
    // An unknown name gives a null image, which has no pixels to recolour and is returned as it
    // is.
    if (!picture.isNull())
        modifyWhiteColorBitmap(picture, white);
    return picture;
}
