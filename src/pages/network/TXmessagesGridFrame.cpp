/*
 * Binds the shared text-list page to one table of the image, the predefined messages to send: it
 * supplies the count, the entry length and the accessors, and holds no list handling of its own.
 */
#include "pages/network/TXmessagesGridFrame.h"

#include "device/vorlo.h"
#include "services/settings.h"

TTXmessagesGridFrame *TTXmessagesGridFrame::createTXmessagesGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TTXmessagesGridFrame>(host, owner);
}

TStringGridFrame *TTXmessagesGridFrame::createFrame(QWidget *owner)
{
    return createTXmessagesGridFrame(host(), owner);
}

bool TTXmessagesGridFrame::pageShown(const jov::pages::TPageContext &context) const
{
    return softModeE2PModes[context.model] == modeVorlo3 && !context.host.modelOptions(context.model).noGPRSsendMessages;
}

void TTXmessagesGridFrame::finishCreate()
{
    TtextListGridFrame::finishCreate();
    setObjectName(QStringLiteral("TXmessagesGridFrame"));
    setUpList(14);
    emptyShowsHelp = true;
}

TtextListGridFrame::TTextList TTXmessagesGridFrame::textList(TVorloE2P &image) const
{
    // The count comes from the image at each call, the entry length from a TVorloE2P constant.
    return wholeList(image.nbrePredefTXMsg(), TVorloE2P::lgPredDefTXMsg, &TVorloE2P::predefTXMsg, &TVorloE2P::setPredefTXMsg);
}
