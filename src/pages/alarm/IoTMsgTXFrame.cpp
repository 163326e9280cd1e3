/*
 * Sets up a page made of list entries alone: finishCreate gives the base class the image
 * accessors, lets placeEntries fill an empty row vector and installs it, and checkTail asks the
 * host for a further test.
 */
#include "pages/alarm/IoTMsgTXFrame.h"

#include "device/vorlo.h"

using namespace jov::pages;

TIoTMsgTXFrame *TIoTMsgTXFrame::createIoTMsgTXFrame(TPageHost &host, QWidget *owner)
{
    return create<TIoTMsgTXFrame>(host, owner);
}

TStringGridFrame *TIoTMsgTXFrame::createFrame(QWidget *owner)
{
    return createIoTMsgTXFrame(host(), owner);
}

void TIoTMsgTXFrame::finishCreate()
{
    TIotListFrame::finishCreate();
    setObjectName(QStringLiteral("ioTMsgTXFrame"));
    doc_Ref = 31;
    setList({[](TVorloE2P &e, int n) { return e.getIotTxMsgWithVector(n); },
             [](TVorloE2P &e, int n, const TIoT_NamedVectorRecipients &v) { e.setIotTxMsgWithVector(n, v); },
             IotEtypeDivers, 233, true});
    std::vector<TRowDef> rows;
    placeEntries(rows);
    setRowTable(std::move(rows));
    // Counts the installed table, as rows has been moved from.
    initGridErrorsHint(3, int(rowTable().size()));
}

void TIoTMsgTXFrame::checkTail()
{
    host().testVeskKbd();
}
