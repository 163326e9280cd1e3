/*
 * Paints a tool button from a few state flags: the setters and the enter and leave handlers record
 * a change and ask for a repaint, and the paint handler draws the face, then the focus frame over
 * it. The face goes to the platform when nothing special shows; otherwise it is filled, measured
 * and drawn here. The glyph is kept both as the button's icon, for the platform, and as an image,
 * for this drawing. Layout, Spacing, ActiveColor and AcceleratorIndex are plain fields read at
 * paint time, so setting one asks for no repaint by itself.
 */
#include "controls/JOVSpeedButton.h"

#include "controls/colors.h"
#include "controls/focusStyle.h"

#include <QPainter>
#include <QPixmap>

TJOVSpeedButton::TJOVSpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    ActiveColor = colorFromBGR(16749608);
    // A speed button acts by the mouse alone: it never takes the keyboard
    // focus, so Tab passes it and Space or Return never press it unseen (a
    // page whose tools have no other way from the keys gives it Tab focus,
    // and the button then frames itself while it holds the focus).
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    // Matches the default Layout, so a fresh button at rest is drawn by the platform.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TJOVSpeedButton::setGlyph(const QImage &strip, int numGlyphs)
{
    if (strip.isNull()) {
        FGlyph = QImage();
        setIcon(QIcon());
        return;
    }
    // A strip 32 pixels wide with 2 glyphs gives 16; a count of 0 or less is taken as 1.
    const int width = strip.width() / qMax(1, numGlyphs);
    QImage glyph = strip.copy(0, 0, qMax(1, width), strip.height()).convertToFormat(QImage::Format_ARGB32);
    // Taken before the loop, which clears this very pixel too. ARGB32 above gives the glyph the
    // alpha channel that the clearing needs.
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y) == transparent)
                glyph.setPixel(x, y, qRgba(0, 0, 0, 0));
    FGlyph = glyph;
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    // Without this the platform would shrink a glyph larger than its default icon size, and the
    // button would change as the mouse enters.
    setIconSize(glyph.size());
}

void TJOVSpeedButton::setKeyCurrent(bool current)
{
    if (FKeyCurrent == current)
        return;
    FKeyCurrent = current;
    update();
}

void TJOVSpeedButton::setShowAccelerator(bool show)
{
    if (FShowAccelerator == show)
        return;
    FShowAccelerator = show;
    update();
}

void TJOVSpeedButton::enterEvent(QEnterEvent *event)
{
    FHovered = true;
    update();
    QToolButton::enterEvent(event);
}

void TJOVSpeedButton::leaveEvent(QEvent *event)
{
    FHovered = false;
    update();
    QToolButton::leaveEvent(event);
}

void TJOVSpeedButton::paintEvent(QPaintEvent *event)
{
    // The face's painter has ended when this returns, so the one below can open on the same
    // widget.
    paintFace(event);
    // A button a page lets the keys reach shows that it holds them, as a
    // push button does: a border in the focus colour, a dotted frame inside.
    if (hasFocus()) {
        QPainter painter(this);
        const QColor around = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                             : palette().color(QPalette::Window);
        painter.setPen(QPen(focusColourBetween(palette().color(QPalette::Button), around), 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred one pixel in, so it covers exactly the two outermost pixels
        // of each side.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void TJOVSpeedButton::paintFace(QPaintEvent *event)
{
    // At rest the platform draws the button where its arrangement is the
    // layout's: glyph beside the text on the left, or under it on top.
    const Qt::ToolButtonStyle style = toolButtonStyle();
    const bool platformLayout = style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonTextOnly
                                || (Layout == TButtonLayout::blGlyphLeft && style == Qt::ToolButtonTextBesideIcon)
                                || (Layout == TButtonLayout::blGlyphTop && style == Qt::ToolButtonTextUnderIcon);
    const bool hot = FHovered || FKeyCurrent;
    const QString caption = text();
    // An index outside the caption counts as no accelerator, which also keeps the insertion
    // further down in range.
    const bool accelerator = FShowAccelerator && AcceleratorIndex >= 0 && AcceleratorIndex < caption.size();
    if (!hot && isEnabled() && platformLayout && !accelerator) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (hot || !isEnabled()) {
        QColor fill = ActiveColor;
        // Disabled wins over hot: a greyed button under the mouse does not light up.
        if (!isEnabled())
            fill = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : colorFromBGR(clBtnFace);
        painter.fillRect(rect(), fill);
    }

    // Glyph and caption side by side (or stacked), Spacing apart, the pair
    // centred.
    const QFontMetrics metrics(font());
    const QSize textSize = caption.isEmpty() ? QSize() : QSize(metrics.horizontalAdvance(caption), metrics.height());
    const QSize glyphSize = FGlyph.isNull() ? QSize() : FGlyph.size();
    const int gap = !caption.isEmpty() && !FGlyph.isNull() ? Spacing : 0;
    const bool horizontal = Layout == TButtonLayout::blGlyphLeft || Layout == TButtonLayout::blGlyphRight;
    const QSize total = horizontal
                            ? QSize(glyphSize.width() + gap + textSize.width(), qMax(glyphSize.height(), textSize.height()))
                            : QSize(qMax(glyphSize.width(), textSize.width()), glyphSize.height() + gap + textSize.height());
    // A 16x16 glyph and a 40x13 caption 4 apart make 60x16; in a 100x30 button the pair starts at
    // (20, 7), and with the glyph on the left the text goes to (40, 8).
    const QPoint origin((width() - total.width()) / 2, (height() - total.height()) / 2);
    QRect glyphRect(origin, glyphSize);
    QRect textRect(origin, textSize);
    // Both rectangles start at the pair's corner; each case moves the second one along and centres
    // the smaller across.
    switch (Layout) {
    case TButtonLayout::blGlyphLeft:
        glyphRect.moveTop(origin.y() + (total.height() - glyphSize.height()) / 2);
        textRect.moveLeft(origin.x() + glyphSize.width() + gap);
        textRect.moveTop(origin.y() + (total.height() - textSize.height()) / 2);
        break;
    case TButtonLayout::blGlyphRight:
        textRect.moveTop(origin.y() + (total.height() - textSize.height()) / 2);
        glyphRect.moveLeft(origin.x() + textSize.width() + gap);
        glyphRect.moveTop(origin.y() + (total.height() - glyphSize.height()) / 2);
        break;
    case TButtonLayout::blGlyphTop:
        glyphRect.moveLeft(origin.x() + (total.width() - glyphSize.width()) / 2);
        textRect.moveLeft(origin.x() + (total.width() - textSize.width()) / 2);
        textRect.moveTop(origin.y() + glyphSize.height() + gap);
        break;
    case TButtonLayout::blGlyphBottom:
        textRect.moveLeft(origin.x() + (total.width() - textSize.width()) / 2);
        glyphRect.moveLeft(origin.x() + (total.width() - glyphSize.width()) / 2);
        glyphRect.moveTop(origin.y() + textSize.height() + gap);
        break;
    }
    if (!FGlyph.isNull())
        painter.drawImage(glyphRect.topLeft(), FGlyph);
    if (!caption.isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        if (accelerator) {
            QString marked = caption;
            // Doubled so that the caption's own ampersands are drawn as such and mark no letter.
            marked.replace(u'&', QStringLiteral("&&"));
            // Each ampersand before the letter has moved it one place on: in "R&D Tools" with
            // index 4 the T is now at 5, giving "R&&D &Tools".
            int at = AcceleratorIndex + int(caption.left(AcceleratorIndex).count(u'&'));
            marked.insert(at, u'&');
            painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, marked);
        } else {
            // Without the mnemonic flag an ampersand is drawn as it stands, so nothing is doubled
            // here.
            painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, caption);
        }
    }
}
