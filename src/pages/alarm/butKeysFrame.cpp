#include "pages/alarm/butKeysFrame.h"

#include "controls/JOVStringGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace jov::pages;

namespace {

constexpr int gridWidth = 595;
// The button model's message rows: four lines of text.
constexpr int longMessageHeight = 88;

// The button pager seen from the front, the button of the picture in
// orange: the large centre button, or the small escape button under it.
QPixmap buttonPicture(bool centre)
{
    QPixmap picture(140, 220);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(70, 74, 82);
    const QColor lit(245, 150, 30);
    const QColor idle(150, 154, 160);
    p.setPen(QPen(QColor(40, 42, 46), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(20, 10, 100, 200), 30, 30);
    // The strap loop at the top.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(55, 2, 30, 16), 6, 6);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(centre ? lit : idle);
    p.drawEllipse(QPointF(70, 95), 34, 34);
    p.setBrush(centre ? idle : lit);
    p.drawEllipse(QPointF(70, 170), 12, 12);
    return picture;
}

} // namespace

TbutKeysFrame *TbutKeysFrame::createbutKeysFrame(TPageHost &host, QWidget *owner)
{
    return create<TbutKeysFrame>(host, owner);
}

TStringGridFrame *TbutKeysFrame::createFrame(QWidget *owner)
{
    return createbutKeysFrame(host(), owner);
}

bool TbutKeysFrame::pageShown(const TPageContext &context) const
{
    return context.model == SMVorloButton;
}

void TbutKeysFrame::finishCreate()
{
    TIotEventMessagesFrame::finishCreate();
    setObjectName(QStringLiteral("butKeysFrame"));
    doc_Ref = 18;
    FLegendExtraFields = {IotF_Center};
    const TCondition never([](const TPageContext &) { return false; });
    TIotMessageStyle style;
    style.longMessageHeight = longMessageHeight;
    setMessages({{"centerButton", miCenterButton, label::app(479), IotEtypeDivers, {IotF_Center}},
                 {"escapeButton", miEscapeButton, label::app(480), IotEtypeDivers, {}, never}},
                style);

    // The buttons' picture, left of the grid.
    imagePanel = new QFrame(this);
    imagePanel->setObjectName(QStringLiteral("imagePanel"));
    auto *pictures = new QVBoxLayout(imagePanel);
    centerButtonImage = new QLabel(imagePanel);
    centerButtonImage->setObjectName(QStringLiteral("centerButtonImage"));
    escapeButtonImage = new QLabel(imagePanel);
    escapeButtonImage->setObjectName(QStringLiteral("escapeButtonImage"));
    escapeButtonImage->hide();
    centerButtonImage->setPixmap(buttonPicture(true));
    escapeButtonImage->setPixmap(buttonPicture(false));
    for (QLabel *picture : {centerButtonImage, escapeButtonImage})
        picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pictures->addWidget(centerButtonImage);
    pictures->addWidget(escapeButtonImage);
    pictures->addStretch(1);
    if (auto *column = qobject_cast<QVBoxLayout *>(layout())) {
        const int at = column->indexOf(Grid);
        column->removeWidget(Grid);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // The picture keeps its own width; the grid takes the rest, so that
        // its three columns show whole beside the picture.
        imagePanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(imagePanel, 0);
        row->addWidget(Grid, 1);
        column->insertLayout(at, row, 1);
    }
}

void TbutKeysFrame::initGrid()
{
    TIotEventMessagesFrame::initGrid();
    Grid->setMinimumWidth(gridWidth);
}
