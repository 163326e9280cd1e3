#include "headerPicture.h"

#include <QColor>
#include <QPen>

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
