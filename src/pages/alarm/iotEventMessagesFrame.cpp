#include "pages/alarm/iotEventMessagesFrame.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/settings.h"

#include <QAbstractButton>

using namespace jov::pages;

void TIotEventMessagesFrame::setMessages(std::vector<TIotMessage> messages, TIotMessageStyle style)
{
    FMessages = std::move(messages);
    FStyle = style;
    FBtnTextEditorColNum = 1;
    FAListBoxColNum = 2;
    FMsgFieldEnabledType = IotEtypeDivers;
    // The page's documentation is the legend of the message fields.
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] {
        AcceptedIot_MsgFields = FLegendExtraFields;
        btnTextEditorLeftButtonClick(documentHelpBtn);
        AcceptedIot_MsgFields.clear();
    });
    std::vector<TRowDef> rows;
    TIotMessageRows::place(rows, *this, FMessages, FStyle);
    setRowTable(std::move(rows));
    initGridErrorsHint(3, int(rowTable().size()));
}

void TIotEventMessagesFrame::initGrid()
{
    TStringGridFrameWithIotMsgParams::initGrid();
    Grid->setColWidths(0, 150);
    Grid->setColWidths(1, 235);
    Grid->setColWidths(2, 215);
}

// The IoT models (those of the STM32 image) whose pager transmits.
bool TIotEventMessagesFrame::pageShown(const TPageContext &context) const
{
    return inSoftModeSet(stm32ImageModels, context.model) && !context.host.modelOptions(context.model).noVeskTX;
}

bool TIotEventMessagesFrame::testParams()
{
    const bool ok = TIotMessageRows::check(*this, FMessages, FStyle);
    host().updateSaveAndProgEnabled(false);
    return ok;
}

void TIotEventMessagesFrame::testKitParams()
{
    testParams();
}
