#pragma once
// TIoTOnOffFrame: the IoT messages sent when the pager is switched on or
// off, and its status message. The power-on message may also hold the
// centre field; the status message holds the fields of acknowledgements.
// The button model has no status message rows, but its status message is
// still checked.
//
// Rows, by name: powerOn, powerOff, status, each with .title and the rows
// of its two vectors (.vector1.recipient, ...).
#include "pages/alarm/iotEventMessagesFrame.h"

class TIoTOnOffFrame : public TIotEventMessagesFrame
{
    Q_OBJECT
public:
    using TIotEventMessagesFrame::TIotEventMessagesFrame;
    static TIoTOnOffFrame *createIoTOnOffFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

protected:
    void finishCreate() override;
};
