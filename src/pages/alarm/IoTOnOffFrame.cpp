/*
 * Declares the switch-on, switch-off and status messages as data for the event-message base class.
 */
#include "pages/alarm/IoTOnOffFrame.h"

using namespace jov::pages;

TIoTOnOffFrame *TIoTOnOffFrame::createIoTOnOffFrame(TPageHost &host, QWidget *owner)
{
    return create<TIoTOnOffFrame>(host, owner);
}

TStringGridFrame *TIoTOnOffFrame::createFrame(QWidget *owner)
{
    return createIoTOnOffFrame(host(), owner);
}

void TIoTOnOffFrame::finishCreate()
{
    TIotEventMessagesFrame::finishCreate();
    setObjectName(QStringLiteral("IoTOnOffFrame"));
    doc_Ref = 35;
    FLegendExtraFields = {IotF_Center};
    // The status entry gives its model condition only once, which hides its rows on SMVorloButton
    // but leaves the message checked there.
    setMessages({
        {"powerOn", mIoT_pagerOn, label::app(336), IotEtypeDivers, {IotF_Center}},
        {"powerOff", mIoT_pagerOff, label::app(337)},
        {"status", mIoT_statuspager, label::app(350), IotEtypeACK, {}, !onModels({SMVorloButton})},
    });
}
