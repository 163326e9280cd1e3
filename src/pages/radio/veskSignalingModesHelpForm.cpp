/*
 * Draws the signalling page's pictures in code, so no image file is loaded for them. A picture's
 * index selects its drawing branch and is also its position in the finished list, which is how
 * callers find it. The lists are built on first request and then shared. The window class itself
 * only passes its line count to the base form and gives up the shared instance pointer when it is
 * destroyed.
 */
#include "pages/radio/veskSignalingModesHelpForm.h"

#include "controls/ImageList.h"

#include <QPainter>
#include <QPainterPath>

QPointer<TveskSignalingModesHelpForm> TveskSignalingModesHelpForm::instance;

TveskSignalingModesHelpForm::TveskSignalingModesHelpForm(QWidget *owner) : TlegendLinesForm(legendLines, owner)
{
    setObjectName(QStringLiteral("veskSignalingModesHelpForm"));
}

TveskSignalingModesHelpForm::~TveskSignalingModesHelpForm()
{
    FormDestroy();
    // Only the registered window clears the pointer. An older legend destroyed after a new one was
    // registered must leave the new registration alone.
    if (instance == this)
        instance = nullptr;
}

namespace {

// One picture drawn on a 32 x 32 canvas, scaled to the list's size.
QImage modesPicture(int index, int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it is cleared before drawing; transparency lets
    // the background show around the shape.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // From here all coordinates and pen widths are in 32nds of the picture. At size 16 the factor
    // is 0.5, so a pen of width 2 covers one pixel.
    p.scale(size / 32.0, size / 32.0);
    const QColor dark(40, 40, 40);
    const auto pager = [&](const QColor &screen) {
        p.setPen(QPen(dark, 1.5));
        p.setBrush(QColor(70, 74, 80));
        p.drawRoundedRect(QRectF(10, 4, 12, 24), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(screen);
        p.drawRect(QRectF(12, 7, 8, 7));
    };
    // Draws one arc on each side, mirrored about x = 16: waves(5) centres them at 5 and 27, clear
    // of the body between 10 and 22. Qt counts angles in sixteenths of a degree, anticlockwise
    // from three o'clock, so the left arc starts at the top and the right one at the bottom, and
    // both bulge outwards.
    const auto waves = [&](qreal x0) {
        p.setPen(QPen(QColor(200, 60, 20), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (qreal x : {x0, 32 - x0}) {
            p.drawArc(QRectF(x - 4, 8, 8, 16), x < 16 ? 90 * 16 : -90 * 16, 180 * 16);
        }
    };
    switch (index) {
    case 0: // a vibrating slot
        pager(QColor(150, 230, 120));
        waves(5);
        break;
    case 1: // a still slot
        pager(QColor(170, 190, 170));
        break;
    case 2: // the mode
        pager(QColor(120, 170, 230));
        break;
    case 3: // no specific parameter
        p.setPen(QPen(QColor(210, 20, 20), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 5, 22, 22));
        p.drawLine(QPointF(9, 23), QPointF(23, 9));
        break;
    case 4: // screen backlight
        p.setPen(QPen(QColor(230, 170, 0), 2));
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(QRectF(10, 10, 12, 12));
        for (int i = 0; i < 8; ++i) {
            // Saving and restoring keeps each turn separate; otherwise the shifts and rotations
            // would add up and throw the rays off centre.
            p.save();
            p.translate(16, 16);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, 9), QPointF(0, 14));
            p.restore();
        }
        break;
    case 5: // LED
        p.setPen(QPen(dark, 1.5));
        p.setBrush(QColor(230, 30, 30));
        p.drawEllipse(QRectF(9, 9, 14, 14));
        break;
    case 6: { // ring tone
        p.setPen(QPen(dark, 2));
        p.setBrush(dark);
        p.drawEllipse(QRectF(7, 20, 8, 6));
        p.drawEllipse(QRectF(18, 17, 8, 6));
        p.drawLine(QPointF(14.5, 23), QPointF(14.5, 7));
        p.drawLine(QPointF(25.5, 20), QPointF(25.5, 4));
        p.drawLine(QPointF(14.5, 7), QPointF(25.5, 4));
        break;
    }
    case 7: { // volume
        QPainterPath speaker;
        speaker.moveTo(5, 12);
        speaker.lineTo(10, 12);
        speaker.lineTo(17, 6);
        speaker.lineTo(17, 26);
        speaker.lineTo(10, 20);
        speaker.lineTo(5, 20);
        speaker.closeSubpath();
        p.setPen(QPen(dark, 1.5));
        p.setBrush(QColor(90, 90, 90));
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRectF(14, 6, 14, 20), -60 * 16, 120 * 16);
        break;
    }
    case 8: // vibrator
        pager(QColor(170, 190, 170));
        waves(4);
        break;
    case 9: // vibrator before the ring
        pager(QColor(170, 190, 170));
        waves(4);
        p.setPen(QPen(QColor(20, 90, 200), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 29), QPointF(24, 29));
        p.drawLine(QPointF(20, 26), QPointF(24, 29));
        break;
    // Also catches an index without a case of its own, so a new picture needs its case as well as
    // a higher limit in makePictures.
    default: // decoding off
        p.setPen(QPen(dark, 2));
        p.drawLine(QPointF(16, 28), QPointF(16, 10));
        p.drawArc(QRectF(8, 4, 16, 12), 30 * 16, 120 * 16);
        p.setPen(QPen(QColor(210, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(26, 26));
        break;
    }
    return picture;
}

TImageList *makePictures(int size)
{
    auto *list = new TImageList(size, size);
    // Ascending order matters, as the list position must equal the picture index.
    for (int i = 0; i <= 10; ++i)
        list->add(modesPicture(i, size));
    return list;
}

} // namespace

TImageList *veskModesPictures(bool small)
{
    // The first call builds both sizes, whichever is asked for. Callers share these lists and must
    // not delete them.
    static TImageList *const large = makePictures(32);
    static TImageList *const little = makePictures(16);
    return small ? little : large;
}
