/*
 * Builds every picture afresh on each call and returns it by value, so nothing is cached or
 * shared. Each function starts from blank(), opens a QPainter on that image and works in fixed
 * pixel coordinates, except that the three pager views pass a box to drawPager, which scales one
 * design to it. Painter settings carry over from shape to shape, and later shapes cover earlier
 * ones.
 */
#include "shellPictures.h"

#include "controls/colors.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Blue is the high byte here: C7 is blue 199, 73 green 115 and 01 red 1, the reverse of Qt's RGB
// order, hence colorFromBGR at each use.
constexpr TColor programBlue = 13071105; // $C77301

QImage blank(int width, int height)
{
    // A new QImage holds uninitialised pixels, so the fill must come before any painting or the
    // background would show garbage.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A pager seen from the front: rounded case, screen and one key.
void drawPager(QPainter &painter, const QRectF &box)
{
    // Case, screen and key scale with the box, while pen widths and the insets of the screen's
    // lines are fixed pixels. For the box (8, 4, 64, 112) the screen starts at x 8 + 8.96 = 16.96
    // and is 46.08 wide.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(QColor(70, 74, 82));
    painter.drawRoundedRect(box, box.width() * 0.18, box.width() * 0.18);
    const QRectF screen(box.left() + box.width() * 0.14, box.top() + box.height() * 0.12, box.width() * 0.72,
                        box.height() * 0.38);
    painter.setBrush(QColor(170, 210, 160));
    painter.drawRoundedRect(screen, 3, 3);
    painter.setPen(QPen(QColor(40, 70, 40), 1));
    for (int line = 1; line <= 3; ++line) {
        const qreal y = screen.top() + screen.height() * line / 4.0;
        painter.drawLine(QPointF(screen.left() + 4, y), QPointF(screen.right() - 4 - line * 5, y));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorFromBGR(programBlue));
    const qreal key = box.width() * 0.26;
    painter.drawEllipse(QPointF(box.center().x(), box.top() + box.height() * 0.72), key, key * 0.6);
}
} // namespace

QImage splashPicture()
{
    // 80 by 124 is also the size of the splash window's Image1 label; change both together.
    QImage image = blank(80, 124);
    QPainter painter(&image);
    drawPager(painter, QRectF(8, 4, 64, 112));
    return image;
}

QImage pagerPicture()
{
    QImage image = blank(48, 80);
    QPainter painter(&image);
    drawPager(painter, QRectF(4, 2, 40, 76));
    return image;
}

QImage lockPicture(bool locked)
{
    QImage image = blank(24, 24);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.5));
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    if (locked) {
        shackle.moveTo(7, 11);
        shackle.lineTo(7, 7);
        // Qt counts angles anticlockwise from three o'clock, so a sweep of -180 from 180 runs over
        // the top, from (7, 7) to (17, 7).
        shackle.arcTo(QRectF(7, 2, 10, 10), 180, -180);
        shackle.lineTo(17, 11);
    } else {
        shackle.moveTo(7, 11);
        shackle.lineTo(7, 7);
        shackle.arcTo(QRectF(7, 2, 10, 10), 180, -180);
        shackle.lineTo(17, 8);
        // Shifted, the open shackle has its feet at (2, 9) and (12, 6), both above the body's top
        // edge at y 11.
        shackle.translate(-5, -2);
    }
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(locked ? QColor(255, 210, 80) : QColor(220, 220, 220));
    // Drawn after the shackle so that it covers the ends of the thick legs.
    painter.drawRoundedRect(QRectF(4, 11, 16, 11), 2, 2);
    return image;
}

QImage arrowPicture(bool left)
{
    QImage image = blank(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    QPolygonF arrow;
    if (left)
        arrow << QPointF(11, 2) << QPointF(11, 14) << QPointF(4, 8);
    else
        arrow << QPointF(5, 2) << QPointF(5, 14) << QPointF(12, 8);
    painter.drawPolygon(arrow);
    return image;
}

QImage retractToolPicture(int index)
{
    QImage image = blank(15, 49);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorFromBGR(programBlue));
    QPolygonF arrow;
    if (index == 0)
        arrow << QPointF(11, 16) << QPointF(11, 33) << QPointF(3, 24.5);
    else
        arrow << QPointF(4, 16) << QPointF(4, 33) << QPointF(12, 24.5);
    painter.drawPolygon(arrow);
    return image;
}

QImage testModePicture()
{
    QImage image = blank(30, 30);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(colorFromBGR(clRed));
    painter.drawEllipse(QRectF(2, 2, 26, 26));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(QPointF(10, 10), QPointF(20, 10));
    painter.drawLine(QPointF(15, 10), QPointF(15, 22));
    return image;
}

QImage frenchFiremenPicture()
{
    // A shield in the French colours under a red flame.
    QImage image = blank(40, 40);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(6, 12);
    shield.lineTo(34, 12);
    shield.lineTo(34, 24);
    shield.quadTo(34, 34, 20, 39);
    shield.quadTo(6, 34, 6, 24);
    shield.closeSubpath();
    painter.setClipPath(shield);
    // The three bands of 9.33 pixels meet at x 15.33 and 24.67. They reach below the shield's tip,
    // and the clip path cuts them to its shape.
    painter.fillRect(QRectF(6, 12, 28 / 3.0, 28), QColor(0, 35, 149));
    painter.fillRect(QRectF(6 + 28 / 3.0, 12, 28 / 3.0, 28), Qt::white);
    painter.fillRect(QRectF(6 + 56 / 3.0, 12, 28 / 3.0, 28), QColor(237, 41, 57));
    // With the clip still on, the outer half of the outline's pen would be cut away.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shield);
    QPainterPath flame;
    flame.moveTo(20, 1);
    flame.cubicTo(27, 6, 26, 10, 20, 11);
    flame.cubicTo(14, 10, 13, 6, 20, 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(237, 41, 57));
    painter.drawPath(flame);
    return image;
}

QImage programIcon()
{
    QImage image = blank(32, 32);
    QPainter painter(&image);
    drawPager(painter, QRectF(7, 1, 18, 30));
    return image;
}
