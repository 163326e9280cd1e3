#pragma once
// TIoTMsgTXFrame: the ten IoT messages the wearer sends from the pager's
// keys and menus. Each entry also has its recipient-choice flag, which the
// image keeps only on some models (elsewhere it always reads back off).
// The key-assignment page offers actions that send these messages: it is
// checked again after this page.
//
// Rows, by name: entry1. .. entry10. (iotListFrame.h), each with title,
// display, choice and the rows of its two vectors.
#include "pages/alarm/iotListFrame.h"

class TIoTMsgTXFrame : public TIotListFrame
{
    Q_OBJECT
public:
    using TIotListFrame::TIotListFrame;
    static TIoTMsgTXFrame *createIoTMsgTXFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

protected:
    void finishCreate() override;
    void checkTail() override;
};
