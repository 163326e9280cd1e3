/*
 * Binds the shared text-list page to the operational-ACK menu items of the image, supplying count,
 * entry length and accessors, and sets the grid's fixed colour to that of the network pages.
 */
#include "pages/network/ackOpGridFrame.h"

#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/network/networkColours.h"

TackOpGridFrame *TackOpGridFrame::createAckOpGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TackOpGridFrame>(host, owner);
}

TStringGridFrame *TackOpGridFrame::createFrame(QWidget *owner)
{
    return createAckOpGridFrame(host(), owner);
}

bool TackOpGridFrame::pageShown(const jov::pages::TPageContext &context) const
{
    return softModeE2PModes[context.model] == modeVorlo3;
}

void TackOpGridFrame::finishCreate()
{
    TtextListGridFrame::finishCreate();
    setObjectName(QStringLiteral("ackOpGridFrame"));
    setUpList(13);
    emptyShowsHelp = true;
    plainCells = true;
    // Grid is used here without a test, so the base finishCreate has to run first.
    Grid->setFixedColor(jov::pages::network::mainColour);
}

TtextListGridFrame::TTextList TackOpGridFrame::textList(TVorloE2P &image) const
{
    return wholeList(image.nbreItemsMenuACK(), TVorloE2P::lgMenuACKItem, &TVorloE2P::itemsMenuACK, &TVorloE2P::setItemsMenuACK);
}
