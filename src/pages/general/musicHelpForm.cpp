/*
 * Draws the three ring-tone state pictures and keeps them in one shared list, while the form
 * itself only names itself and lets go of the instance pointer when destroyed.
 */
#include "pages/general/musicHelpForm.h"

#include "controls/ImageList.h"

#include <QPainter>

QPointer<TmusicHelpForm> TmusicHelpForm::instance;

TmusicHelpForm::TmusicHelpForm(QWidget *owner) : TlegendLinesForm(3, owner)
{
    setObjectName(QStringLiteral("musicHelpForm"));
}

TmusicHelpForm::~TmusicHelpForm()
{
    FormDestroy();
    // A legend that is not the registered one must leave the pointer alone.
    if (instance == this)
        instance = nullptr;
}

QImage musicStatePicture(int state, int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are drawn in a 16-unit square whatever the size; at size 32 the factor is 2, so
    // the 2.5-wide pen gives 5 pixels.
    p.scale(size / 16.0, size / 16.0);
    switch (state) {
    case 0: // the pager's own tone: a grey note head
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 150, 150));
        p.drawEllipse(QRectF(2, 2, 12, 12));
        break;
    case 1: // composed: a green tick
        p.setPen(QPen(QColor(0, 140, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2, 8.5), QPointF(6, 12.5), QPointF(14, 3.5)}));
        break;
    default: // in error: a red cross
        p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    }
    return picture;
}

TImageList *musicStatePictures()
{
    // Built at the first call and kept until the program ends; callers share this list and must
    // not delete it.
    static TImageList *const pictures = [] {
        auto *list = new TImageList(32, 32);
        for (int state = 0; state < 3; ++state)
            list->add(musicStatePicture(state, 32));
        return list;
    }();
    return pictures;
}
