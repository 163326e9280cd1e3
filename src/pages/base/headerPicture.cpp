/*
 * Paints the pages' small pictures in code and helps place them in title bars and headers.
 * TPagerHeaderPicture holds a pixmap with a painter open on it: the constructor draws the case,
 * the caller adds details through painter(), and done() closes the painter and hands over the
 * pixmap.
 */
#include "headerPicture.h"

#include <QColor>
#include <QFontMetrics>
#include <QLabel>
#include <QPen>
#include <QPolygonF>

TPagerHeaderPicture::TPagerHeaderPicture(const QRectF &body, qreal radius) : picture(64, 64)
{
    // Filled before the painter opens, because a pixmap cannot be filled while it is being painted
    // on.
    picture.fill(Qt::transparent);
    p.begin(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 42, 46), 1.5));
    p.setBrush(QColor(70, 74, 82));
    p.drawRoundedRect(body, radius, radius);
}

QPixmap TPagerHeaderPicture::done()
{
    // The painter has to end before the pixmap is handed out; the test lets done() be called
    // again.
    if (p.isActive())
        p.end();
    return picture;
}

QPixmap pageHeaderPicture()
{
    TPagerHeaderPicture picture(QRectF(8, 6, 48, 52), 9);
    QPainter &p = picture.painter();
    // The screen, its rows of settings, and the two keys under it.
    const QRectF screen(14, 12, 36, 28);
    p.setPen(QPen(QColor(30, 32, 36), 1));
    p.setBrush(QColor(226, 240, 250));
    p.drawRoundedRect(screen, 2, 2);
    // Smoothing is off for the table so that its one-pixel lines stay sharp, and back on for the
    // round keys.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(16, 14, 33, 6), QColor(1, 115, 199));
    p.setPen(QColor(120, 140, 160));
    for (int y = 24; y <= 36; y += 6)
        p.drawLine(16, y, 48, y);
    p.drawLine(30, 20, 30, 38);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 32, 36), 1));
    p.setBrush(QColor(250, 180, 40));
    p.drawEllipse(QRectF(18, 45, 9, 9));
    p.setBrush(QColor(200, 204, 210));
    p.drawEllipse(QRectF(37, 45, 9, 9));
    return picture.done();
}

QPixmap groupArrowPicture(bool down)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(down ? QPolygonF{QPointF(2.5, 4.5), QPointF(13.5, 4.5), QPointF(8, 12)}
                       : QPolygonF{QPointF(2.5, 11.5), QPointF(13.5, 11.5), QPointF(8, 4)});
    return picture;
}

int drawGroupArrow(QPainter &painter, const QRect &bar, bool closed, const QColor &barColour)
{
    // Both arrows are drawn once, at the first call, and reused for later repaints.
    static const QPixmap down = groupArrowPicture(true);
    static const QPixmap up = groupArrowPicture(false);
    const QPixmap &arrow = closed ? down : up;
    // With bar.right() at 199 the arrow covers x 180 to 195, and the returned 22 leaves a small
    // gap before it.
    const QRect place(bar.right() - arrow.width() - 3, bar.center().y() - arrow.height() / 2, arrow.width(),
                      arrow.height());
    painter.fillRect(place, barColour);
    painter.drawPixmap(place.topLeft(), arrow);
    return arrow.width() + 6;
}

void centreTitleOnHeader(QLabel &title, const QLabel &picture)
{
    // Uses the height of one text line, not of the label: a picture at y 10, 64 high, with a
    // 16-pixel line puts the title at y 34.
    const int lineHeight = QFontMetrics(title.font()).height();
    title.move(title.x(), picture.y() + (picture.height() - lineHeight) / 2);
}
