/*
 * Declares the title and the five messages of an event-message page as data for its base class,
 * whose own finishCreate runs first.
 */
#include "pages/alarm/IoTBatteryAndCradleFrame.h"

#include "texts/applicationTexts.h"

using namespace jov::pages;

TIoTBatteryAndCradleFrame *TIoTBatteryAndCradleFrame::createIoTBatteryAndCradleFrame(TPageHost &host, QWidget *owner)
{
    return create<TIoTBatteryAndCradleFrame>(host, owner);
}

TStringGridFrame *TIoTBatteryAndCradleFrame::createFrame(QWidget *owner)
{
    return createIoTBatteryAndCradleFrame(host(), owner);
}

void TIoTBatteryAndCradleFrame::finishCreate()
{
    TIotEventMessagesFrame::finishCreate();
    setObjectName(QStringLiteral("IoTBatteryAndCradleFrame"));
    doc_Ref = 36;
    setTitle(getApplicationString(483));
    FFieldsFirst = true;
    // Given twice to each holder message, once for showing its rows and once for checking it: with
    // the first alone, a model other than SMVorloButton could fail the check on a message it does
    // not show.
    const TCondition holder = onModels({SMVorloButton});
    setMessages({
        {"lowBatt", mIoT_lowBatt, TIotMessage::eventTitle<226>()},
        {"cradleOn", mIoT_cradleOn, TIotMessage::eventTitle<227>()},
        {"cradleOff", mIoT_cradleOff, TIotMessage::eventTitle<228>()},
        {"holderOn", miHolderOn, TIotMessage::eventTitle<484>(), IotEtypeDivers, {}, holder, holder},
        {"holderOff", miHolderOff, TIotMessage::eventTitle<485>(), IotEtypeDivers, {}, holder, holder},
    });
}
