#include "pages/network/dispoHelpForm.h"

#include "controls/ImageList.h"

#include <QPainter>

QPointer<TdispoHelpForm> TdispoHelpForm::instance;

// Three lines as the other legends have; the page fills the first only.
TdispoHelpForm::TdispoHelpForm(QWidget *owner) : TlegendLinesForm(3, owner)
{
    setObjectName(QStringLiteral("dispoHelpForm"));
}

TdispoHelpForm::~TdispoHelpForm()
{
    FormDestroy();
    if (instance == this)
        instance = nullptr;
}

namespace {

// A clock face with a shaded sector: a span of hours to choose.
QImage timeWindowPicture()
{
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(3, 3, 26, 26);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(face);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 160, 230, 200));
    // From one o'clock to five: Qt counts sixteenths of a degree,
    // anticlockwise from three o'clock.
    p.drawPie(face.adjusted(2, 2, -2, -2), 60 * 16, -120 * 16);
    p.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = face.center();
    p.drawLine(centre, centre + QPointF(0, -9));
    p.drawLine(centre, centre + QPointF(6, 0));
    return picture;
}

} // namespace

TImageList *dispoColumnPictures()
{
    static TImageList *const pictures = [] {
        auto *list = new TImageList(32, 32);
        list->add(timeWindowPicture());
        return list;
    }();
    return pictures;
}
