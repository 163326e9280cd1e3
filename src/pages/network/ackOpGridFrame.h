#pragma once
// TackOpGridFrame: the items of the pager's operational-ACK menu, the
// answers a user sends back to a received message (10 of 20 characters).
#include "pages/network/textListGridFrame.h"

class TackOpGridFrame : public TtextListGridFrame
{
    Q_OBJECT
public:
    using TtextListGridFrame::TtextListGridFrame;
    static TackOpGridFrame *createAckOpGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;
    bool pageShown(const jov::pages::TPageContext &context) const override;

protected:
    void finishCreate() override;
    TTextList textList(TVorloE2P &image) const override;
};
