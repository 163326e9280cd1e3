// Keys in the lists of the out-of-range page, through the widget that
// holds the focus after a click on the cell: Return takes the highlighted entry as a click does, Escape closes the
// list without a change and checks the page again. The recipient and format
// lists are those of every emission vector.
#include "support/listKeys.h"

#include "pages/alarm/OutOfRangeGridFrame.h"

#include <gtest/gtest.h>

#include <vector>

using jovtest::FakePageHost;
using jovtest::ListKeyCase;

namespace {

// Three named transmitter contacts; the first vector of the out-of-range
// message sends "AB" in hexadecimal to the first of them.
void oneVector(FakePageHost &host)
{
    jovtest::threeNamedContacts(host);
    host.image->setPeriodePerteReseau(10);
    TIoT_VectorRecipient v = host.image->getIotMsgWithVector(mIoT_outOfRange, 0);
    v.theType = Iot_t_POCSAG;
    v.recipientindex = 0;
    v.format = IotFmt_hex;
    v.msg.assign("AB");
    host.image->setIotMsgWithVector(mIoT_outOfRange, 0, v);
}

TStringGridFrame *outOfRangePage(FakePageHost &host)
{
    return TOutOfRangeGridFrame::createOutOfRangeGridFrame(host, nullptr);
}

const std::vector<ListKeyCase> &listCases()
{
    static const std::vector<ListKeyCase> cases = {
        {"out of range", "valuesListBox", SMVorloIOT, outOfRangePage, oneVector, jovtest::cellOf("lossTone")},
        {"out of range", "aListBox", SMVorloIOT, outOfRangePage, oneVector,
         jovtest::cellOf("outOfRangeMsg.vector1.recipient")},
        {"out of range", "aListBox", SMVorloIOT, outOfRangePage, oneVector,
         jovtest::cellOf("outOfRangeMsg.vector1.format")},
    };
    return cases;
}

} // namespace

TEST(AlarmListKeys, ReturnTakesTheHighlightedEntryAsAClickDoes)
{
    for (const ListKeyCase &c : listCases())
        jovtest::expectReturnTakesTheHighlightedEntry(c);
}

TEST(AlarmListKeys, EscapeClosesTheListAndStoresNothing)
{
    for (const ListKeyCase &c : listCases())
        jovtest::expectEscapeClosesTheList(c);
}
