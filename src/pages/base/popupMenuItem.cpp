/*
 * Paints one popup menu item in two parts: a glyph column and the text area beside it, which swap
 * sides in a right-to-left menu. The column starts from the given background; whether that is
 * white also picks its selection colour and how a disabled item's picture is greyed. The text area
 * is white or a selection tint, whatever the background. A disabled item never gets the selection
 * colours, even when selected.
 */
#include "pages/base/stringGridFrame.h"

#include "controls/JOVPopupMenu.h"

#include <QAction>
#include <QPainter>

namespace {

constexpr int glyphColumnWidth = 20;
constexpr int captionIndent = 5;

} // namespace

void drawPopupMenuItem(TJOVPPopupMenu *menu, QAction *item, QPainter &canvas, const QColor &background, bool selected,
                       const QRect &rect)
{
    const bool whiteMenu = colorToBGR(background) == clWhite;
    const bool enabled = item->isEnabled();

    QRect glyphColumn = rect;
    QRect textArea = rect;
    if (menu->layoutDirection() == Qt::RightToLeft) {
        // QRect::right() is the last pixel inside, hence the + 1: for a rect from 0 to 99 the
        // column covers 80 to 99 and the text ends at 79.
        glyphColumn.setLeft(rect.right() - glyphColumnWidth + 1);
        textArea.setRight(rect.right() - glyphColumnWidth);
    } else {
        glyphColumn.setWidth(glyphColumnWidth);
        textArea.setLeft(rect.left() + glyphColumnWidth);
    }

    QColor columnColour = background;
    if (selected && enabled)
        columnColour = colorFromBGR(whiteMenu ? TColor(16445155) : TColor(0xEA7500));
    canvas.fillRect(glyphColumn, columnColour);

    TImageList *images = menu->Images();
    const int index = menuItemImageIndex(item);
    if (images && index >= 0) {
        QImage glyph = images->image(index).convertToFormat(QImage::Format_ARGB32);
        if (!glyph.isNull()) {
            if (!enabled) {
                if (whiteMenu) {
                    menu->setGrayBitmap(glyph);
                } else {
                    // Only pure white pixels, whatever their alpha, turn grey here.
                    const QRgb white = qRgb(255, 255, 255);
                    for (int y = 0; y < glyph.height(); ++y)
                        for (int x = 0; x < glyph.width(); ++x)
                            if ((glyph.pixel(x, y) | 0xFF000000) == white)
                                glyph.setPixel(x, y, qRgb(0xC0, 0xC0, 0xC0));
                }
            }
            // The picture's background (its top-left colour) lets the
            // column show through.
            const QRgb pictureBackground = glyph.pixel(0, 0);
            // The colour to replace was copied first, because the loop overwrites pixel (0, 0) at
            // once. Read after the greying, it matches the pixels as they now are.
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x)
                    if (glyph.pixel(x, y) == pictureBackground)
                        glyph.setPixel(x, y, whiteMenu ? columnColour.rgba() : qRgba(0, 0, 0, 0));
            canvas.drawImage(glyphColumn.left() + (glyphColumn.width() - glyph.width()) / 2,
                             glyphColumn.top() + (glyphColumn.height() - glyph.height()) / 2, glyph);
        }
    }

    QColor textBackground = colorFromBGR(clWhite);
    QColor textColour = colorFromBGR(clBlack);
    if (!enabled) {
        textColour = colorFromBGR(clSilver);
    } else if (selected) {
        textBackground = colorFromBGR(16445155);
        textColour = colorFromBGR(clNavy);
    }
    canvas.fillRect(textArea, textBackground);

    if (item->isSeparator()) {
        const int y = textArea.top() + textArea.height() / 2;
        canvas.setPen(colorFromBGR(clBlack));
        canvas.drawLine(textArea.left(), y, textArea.right(), y);
        return;
    }
    // Without Qt::TextShowMnemonic, drawText would print an ampersand as it stands, so "&Copier"
    // is reduced to "Copier".
    QString caption = item->text();
    caption.remove(u'&');
    canvas.setPen(textColour);
    canvas.setFont(menu->font());
    canvas.drawText(textArea.adjusted(captionIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    caption);
}
