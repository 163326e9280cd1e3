#pragma once
// TIotEventMessagesFrame: what the IoT event message pages share. Such a
// page is a list of event messages (the message row group of
// iotVectorRows.h), each under its title with its two emission vectors, on
// three columns: labels, values, and the recipient's transport or the
// message's second half. The page's check runs every vector of every
// checked message, hidden or not.
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/iotVectorRows.h"

#include <vector>

class TIotEventMessagesFrame : public TStringGridFrameWithIotMsgParams
{
    Q_OBJECT
public:
    using TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;

    // Checks every message's vectors on the image (marking the cells once
    // the page is filled) and recomputes the program and save commands.
    bool testParams();

    const std::vector<TIotMessage> &messages() const { return FMessages; }
    const TIotMessageStyle &messageStyle() const { return FStyle; }

protected:
    // The page's messages, in page order, and how they are shown.
    void setMessages(std::vector<TIotMessage> messages, TIotMessageStyle style = {});
    void testKitParams() override;
    // The help button's legend lists these fields too.
    std::vector<TIot_MsgFields> FLegendExtraFields;

private:
    std::vector<TIotMessage> FMessages;
    TIotMessageStyle FStyle;
};
