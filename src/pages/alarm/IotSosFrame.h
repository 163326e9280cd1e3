#pragma once
// TIotSosFrame: how an IoT pager raises an SOS (silent or not, the
// pre-alert, the SOS LED) and the IoT messages it sends when the SOS starts
// and when it stops.
//
// Rows, by name: sosOk (never shown: whether an SOS vector is active),
// silent, preAlert, led; sosStart and sosStop, each with .title and the
// rows of its two vectors (.vector1.recipient, ...).
//
// SOSOk is derived: it is set while at least one of the four SOS vectors
// has a transport. Each fill and each write of a vector sets it again; the
// fill does so without marking the personalisation modified. While it is
// off the page checks nothing.
#include "pages/alarm/iotEventMessagesFrame.h"

class TIotSosFrame : public TIotEventMessagesFrame
{
    Q_OBJECT
public:
    using TIotEventMessagesFrame::TIotEventMessagesFrame;
    static TIotSosFrame *createIoTSosFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;

    // At least one vector of the SOS start or stop message has a transport.
    static bool sosVectorActive(TVorloE2P &image);

protected:
    void finishCreate() override;
};
