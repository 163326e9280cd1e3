/*
 * Lays out a page with two fixed messages above a list of entries. finishCreate describes the list
 * with setList, then collects the rows in one vector, whose push order is their order on the page,
 * and installs it as the row table. FMessages and FStyle are members because checkOwnRows needs
 * them again after the rows are built.
 */
#include "pages/alarm/IoTAckFrame.h"

#include "device/vorlo.h"

using namespace jov::pages;

TIoTAckFrame *TIoTAckFrame::createIoTAckFrame(TPageHost &host, QWidget *owner)
{
    return create<TIoTAckFrame>(host, owner);
}

TStringGridFrame *TIoTAckFrame::createFrame(QWidget *owner)
{
    return createIoTAckFrame(host(), owner);
}

void TIoTAckFrame::finishCreate()
{
    TIotListFrame::finishCreate();
    setObjectName(QStringLiteral("IoTAckFrame"));
    doc_Ref = 29;
    setList({[](TVorloE2P &e, int n) { return e.getIotAckOpWithVector(n); },
             [](TVorloE2P &e, int n, const TIoT_NamedVectorRecipients &v) { e.setIotAckOpWithVector(n, v); },
             IotEtypeACK, 32});
    // The fixed messages are shown on one line each, on rows of the
    // default height.
    FStyle.memoLength = 0;
    FStyle.wrapped = false;
    FStyle.messageHeight = 0;
    FMessages = {
        {"ackAuto", mIoT_ackAuto, label::app(333), IotEtypeACK},
        {"ackRead", mIoT_ackRead, label::app(389), IotEtypeACK},
    };
    std::vector<TRowDef> rows;
    TIotMessageRows::place(rows, *this, FMessages, FStyle);
    rows.push_back(named("listTitle", groupRow(label::app(133))));
    rows.push_back(named("mandatoryAnswer", boolRow(label::app(251), &TVorloE2P::ACKManWithoutExit,
                                                    &TVorloE2P::setACKManWithoutExit))
                   | enabledWhen{whenImage([this](TVorloE2P &e) { return anyEntryInUse(e); })});
    // Has to follow the pushes above: the entries are appended to the vector, which puts them
    // below the switch.
    placeEntries(rows);
    setRowTable(std::move(rows));
    // rows was moved from just above, so the count has to come from the installed table.
    initGridErrorsHint(3, int(rowTable().size()));
}

bool TIoTAckFrame::checkOwnRows(TVorloE2P &)
{
    return TIotMessageRows::check(*this, FMessages, FStyle);
}

void TIoTAckFrame::checkTail()
{
    host().testRecipientsMessagesFields(this);
}
