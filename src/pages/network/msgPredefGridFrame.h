#pragma once
// TmsgPredefStringGridFrame: the pager's predefined messages (64 on the
// STM32 layout; on the ATXMega layouts one per identity on the FLEX models,
// else 32 with 8 identities and 64 otherwise; 40 characters each).
#include "pages/network/textListGridFrame.h"

class TmsgPredefStringGridFrame : public TtextListGridFrame
{
    Q_OBJECT
public:
    using TtextListGridFrame::TtextListGridFrame;
    static TmsgPredefStringGridFrame *createTmsgPredefStringGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;
    bool pageShown(const jov::pages::TPageContext &context) const override;

protected:
    void finishCreate() override;
    TTextList textList(TVorloE2P &image) const override;
};
