#include "pages/alarm/butKeysFrame.h"

#include "controls/JOVStringGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

using namespace jov::pages;

namespace {

constexpr int gridWidth = 595;
// The button model's message rows: four lines of text.
constexpr int longMessageHeight = 88;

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
    pictures->addWidget(centerButtonImage);
    pictures->addWidget(escapeButtonImage);
    pictures->addStretch(1);
    if (auto *column = qobject_cast<QVBoxLayout *>(layout())) {
        const int at = column->indexOf(Grid);
        column->removeWidget(Grid);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(imagePanel, 1);
        row->addWidget(Grid, 0);
        column->insertLayout(at, row, 1);
    }
}

void TbutKeysFrame::initGrid()
{
    TIotEventMessagesFrame::initGrid();
    Grid->setFixedWidth(gridWidth);
}
