#pragma once
// TIoTBatteryAndCradleFrame: the IoT messages of the battery, the charger
// and (on the button model) the holder: low battery, put on and taken off
// the charger, put on and taken off the holder. The holder messages exist
// on the button model only: elsewhere they are neither shown nor checked.
//
// Rows, by name: lowBatt, cradleOn, cradleOff, holderOn, holderOff, each
// with .title and the rows of its two vectors (.vector1.recipient, ...).
#include "pages/alarm/iotEventMessagesFrame.h"

class TIoTBatteryAndCradleFrame : public TIotEventMessagesFrame
{
    Q_OBJECT
public:
    using TIotEventMessagesFrame::TIotEventMessagesFrame;
    static TIoTBatteryAndCradleFrame *createIoTBatteryAndCradleFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

protected:
    void finishCreate() override;
};
