/*
 * Provides the cradle page's legend window and the two column pictures that the page's title row
 * and the legend share. The pictures are painted in code on first use and then kept, while the
 * static instance pointer follows the legend that is open.
 */
#include "pages/general/modeSignalCradleHelpForm.h"

#include "controls/ImageList.h"

#include <QPainter>
#include <QPainterPath>

QPointer<TmodeSignalCradleHelpForm> TmodeSignalCradleHelpForm::instance;

TmodeSignalCradleHelpForm::TmodeSignalCradleHelpForm(QWidget *owner) : TlegendLinesForm(2, owner)
{
    setObjectName(QStringLiteral("modeSignalCradleHelpForm"));
}

TmodeSignalCradleHelpForm::~TmodeSignalCradleHelpForm()
{
    FormDestroy();
    // A newer legend may already have taken the pointer, so only the form it still points to
    // clears it.
    if (instance == this)
        instance = nullptr;
}

namespace {

// A pager lying on its cradle; with noSetting, crossed out in red.
QImage cradlePicture(bool noSetting)
{
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The cradle.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(90, 90, 90));
    p.drawRoundedRect(QRectF(3, 21, 26, 8), 2, 2);
    // The pager standing in it, its screen lit.
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(9, 4, 14, 20), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(noSetting ? QColor(170, 190, 170) : QColor(150, 230, 120));
    p.drawRect(QRectF(11.5, 7, 9, 7));
    // Drawn last, so that the cross lies over pager and cradle.
    if (noSetting) {
        p.setPen(QPen(QColor(210, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(27, 27));
        p.drawLine(QPointF(27, 5), QPointF(5, 27));
    }
    return picture;
}

} // namespace

TImageList *cradleColumnPictures()
{
    // Built once, on the first call, and kept until the program ends: callers share the list and
    // must not delete it.
    static TImageList *const pictures = [] {
        auto *list = new TImageList(32, 32);
        list->add(cradlePicture(true));
        list->add(cradlePicture(false));
        return list;
    }();
    return pictures;
}
