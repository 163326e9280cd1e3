// Keys in the lists of the network pages, through the widget that holds the
// focus after a click on the cell: Return takes the highlighted entry as a click does, Escape closes the list
// without a change and checks the page again.
#include "support/listKeys.h"

#include "pages/network/GPRSGridFrame.h"
#include "pages/network/gpsGridFrame.h"

#include <gtest/gtest.h>

#include <vector>

using jovtest::FakePageHost;
using jovtest::ListKeyCase;

namespace {

// GPS on; the tracking message's first vector sends "AB" in hexadecimal
// over POCSAG to the first of three named contacts.
void tracking(FakePageHost &host)
{
    TIoT_GPS gps{};
    gps.enabled = true;
    gps.tempoACQ = 5;
    gps.tempoRefresh = 10;
    host.image->setIoT_GPS(gps);
    jovtest::threeNamedContacts(host);
    TIoT_VectorRecipient v = host.image->getIotMsgWithVector(mIoT_Tracking, 0);
    v.theType = Iot_t_POCSAG;
    v.recipientindex = 0;
    v.format = IotFmt_hex;
    v.msg.assign("AB");
    host.image->setIotMsgWithVector(mIoT_Tracking, 0, v);
}

void dataOn(FakePageHost &host)
{
    host.image->setGPRSOff(false);
    host.image->setPinCode(QByteArray(1, char(0xFF)));
}

const std::vector<ListKeyCase> &listCases()
{
    static const std::vector<ListKeyCase> cases = {
        {"GPS", "aListBox", SMVorloIOT, jovtest::makePage<TGPSGridFrame>, tracking, jovtest::cellOf("vector1.recipient")},
        {"GPS", "aListBox", SMVorloIOT, jovtest::makePage<TGPSGridFrame>, tracking, jovtest::cellOf("vector1.format")},
        {"GPRS", "valuesListBox", SMVorlo3_128ti, jovtest::makePage<TGPRSGridFrame>, dataOn, jovtest::cellOf("pinUse")},
    };
    return cases;
}

} // namespace

TEST(NetworkListKeys, ReturnTakesTheHighlightedEntryAsAClickDoes)
{
    for (const ListKeyCase &c : listCases())
        jovtest::expectReturnTakesTheHighlightedEntry(c);
}

TEST(NetworkListKeys, EscapeClosesTheListAndStoresNothing)
{
    for (const ListKeyCase &c : listCases())
        jovtest::expectEscapeClosesTheList(c);
}
