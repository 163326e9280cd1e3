#include "headerPicture.h"

#include <QColor>
#include <QFontMetrics>
#include <QLabel>
#include <QPen>
#include <QPolygonF>

TPagerHeaderPicture::TPagerHeaderPicture(const QRectF &body, qreal radius) : picture(64, 64)
{
    picture.fill(Qt::transparent);
    p.begin(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 42, 46), 1.5));
    p.setBrush(QColor(70, 74, 82));
    p.drawRoundedRect(body, radius, radius);
}

QPixmap TPagerHeaderPicture::done()
{
    if (p.isActive())
        p.end();
    return picture;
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
    static const QPixmap down = groupArrowPicture(true);
    static const QPixmap up = groupArrowPicture(false);
    const QPixmap &arrow = closed ? down : up;
    const QRect place(bar.right() - arrow.width() - 3, bar.center().y() - arrow.height() / 2, arrow.width(),
                      arrow.height());
    painter.fillRect(place, barColour);
    painter.drawPixmap(place.topLeft(), arrow);
    return arrow.width() + 6;
}

void centreTitleOnHeader(QLabel &title, const QLabel &picture)
{
    const int lineHeight = QFontMetrics(title.font()).height();
    title.move(title.x(), picture.y() + (picture.height() - lineHeight) / 2);
}
