/*
 * Gives the text-list page the image's predefined messages, with their count, their maximum length
 * and the functions that read and write one.
 */
#include "pages/network/msgPredefGridFrame.h"

#include "device/vorlo.h"

TmsgPredefStringGridFrame *TmsgPredefStringGridFrame::createTmsgPredefStringGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TmsgPredefStringGridFrame>(host, owner);
}

TStringGridFrame *TmsgPredefStringGridFrame::createFrame(QWidget *owner)
{
    return createTmsgPredefStringGridFrame(host(), owner);
}

bool TmsgPredefStringGridFrame::pageShown(const jov::pages::TPageContext &context) const
{
    return softModeCPUs[context.model] != CPU_ATMega && context.model != SMVorloButton;
}

void TmsgPredefStringGridFrame::finishCreate()
{
    TtextListGridFrame::finishCreate();
    setObjectName(QStringLiteral("msgPredefFrame"));
    setUpList(16);
    refusesOtherCells = true;
}

TtextListGridFrame::TTextList TmsgPredefStringGridFrame::textList(TVorloE2P &image) const
{
    // The two lambdas take the image as a parameter instead of capturing it, so the returned list
    // holds no reference to the image passed here.
    return {image.nbrePredefMsg(), image.lgMsgPredef(), [](TVorloE2P &e, int n) { return e.getPredefMsg(n); },
            [](TVorloE2P &e, int n, const QByteArray &text) { e.setPredefMsg(n, text); }};
}
