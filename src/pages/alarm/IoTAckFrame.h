#pragma once
// TIoTAckFrame: the IoT acknowledgements. Before its list of ten
// operational (manual) acknowledgements it edits the two fixed
// acknowledgement messages, automatic and read confirmation, which are
// checked whether the list is used or not, and the mandatory-answer switch,
// which can be changed only while some entry of the list is in use.
//
// Rows, by name: ackAuto and ackRead (title and the rows of their two
// vectors, iotVectorRows.h), listTitle, mandatoryAnswer, then entry1. ..
// entry10. (iotListFrame.h).
#include "pages/alarm/iotListFrame.h"

class TIoTAckFrame : public TIotListFrame
{
    Q_OBJECT
public:
    using TIotListFrame::TIotListFrame;
    static TIoTAckFrame *createIoTAckFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    const std::vector<TIotMessage> &messages() const { return FMessages; }

protected:
    void finishCreate() override;
    bool checkOwnRows(TVorloE2P &image) override;
    void checkTail() override;

private:
    std::vector<TIotMessage> FMessages;
    TIotMessageStyle FStyle;
};
