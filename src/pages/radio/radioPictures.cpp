#include "pages/radio/radioPictures.h"

#include "pages/base/headerPicture.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace {

// A radio pager: its case, its screen (screen draws on it, in the
// screen's ink), its three keys and its waves.
template <typename Screen>
QPixmap radioPagerPicture(Screen screen)
{
    TPagerHeaderPicture picture(QRectF(6, 22, 44, 36), 7);
    QPainter &p = picture.painter();
    p.setBrush(QColor(170, 200, 160));
    const QRectF display(11, 28, 34, 16);
    p.drawRoundedRect(display, 2, 2);
    p.setPen(QColor(30, 60, 30));
    screen(p, display);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 154, 160));
    for (int k = 0; k < 3; ++k)
        p.drawEllipse(QPointF(17 + 11 * k, 51), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 110, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 3; ++k) {
        const qreal r = 5 + 5 * k;
        p.drawArc(QRectF(52 - r, 16 - r, 2 * r, 2 * r), 100 * 16, 110 * 16);
    }
    return picture.done();
}

} // namespace

// The header picture of the FLEX models: the screen reads "FLEX".
QPixmap flexPagerPicture()
{
    return radioPagerPicture([](QPainter &p, const QRectF &display) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(display, Qt::AlignCenter, QStringLiteral("FLEX"));
    });
}

// The header picture of the POCSAG models: the screen shows a message.
QPixmap pocsagPagerPicture()
{
    return radioPagerPicture([](QPainter &p, const QRectF &) {
        p.setPen(QPen(p.pen().color(), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 33), QPointF(40, 33));
        p.drawLine(QPointF(15, 39), QPointF(32, 39));
    });
}
