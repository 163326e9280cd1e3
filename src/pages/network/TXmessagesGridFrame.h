#pragma once
// TTXmessagesGridFrame: the predefined messages the pager sends over its
// data network (10 of 20 characters).
#include "pages/network/textListGridFrame.h"

class TTXmessagesGridFrame : public TtextListGridFrame
{
    Q_OBJECT
public:
    using TtextListGridFrame::TtextListGridFrame;
    static TTXmessagesGridFrame *createTXmessagesGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;
    bool pageShown(const jov::pages::TPageContext &context) const override;

protected:
    void finishCreate() override;
    TTextList textList(TVorloE2P &image) const override;
};
