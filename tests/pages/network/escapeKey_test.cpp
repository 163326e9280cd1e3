// Escape in an editor of the network pages: the editor closes, nothing
// typed is stored, and the page is written back (the phone book), checked
// again (GPS, beacons, data network, availability) or left as it was (the
// text lists). The pages that only check again are also tried on images
// their write-back would change: Escape leaves them byte for byte.
#include "support/pageEscape.h"

#include "pages/network/GPRSGridFrame.h"
#include "pages/network/TXmessagesGridFrame.h"
#include "pages/network/ackOpGridFrame.h"
#include "pages/network/beacons.h"
#include "pages/network/dispoGridFrame.h"
#include "pages/network/gpsGridFrame.h"
#include "pages/network/msgPredefGridFrame.h"
#include "pages/network/phoneBookFrame.h"

#include "device/vorlo.h"

using jovtest::EscapeWritesBack;
using jovtest::expectEscapeEndsEdit;
using jovtest::FakePageHost;

namespace {

// Model 10 without Melbray: the POCSAG ACK content, hidden, is written out
// by a write-back; so are the third server beside an unused second one, the
// main server's DNS name beside its IP address and a display delay between
// two steps.
void dataNetworkOddValues(FakePageHost &h)
{
    TVorloE2P &e = *h.image;
    e.setGPRSOff(false);
    e.setAutomaticACK(true);
    e.setACK_PocsagAutowithMSG(true);
    e.setBackupIPUsed(false);
    e.setBackup2IPUsed(true);
    e.setMainIP("10.0.0.1");
    e.setMainDNS("main.example");
    e.setTempoVisuDispo(45);
}

// A model without geofencing holding zones, and a timer between two
// minutes: a write-back erases the zones and stores the minute shown.
void gpsOddValues(FakePageHost &h)
{
    h.options.noGeofencing = true;
    TVorloE2P &e = *h.image;
    e.setValidGPS(true);
    e.setMAJ(90);
    for (int zone = 1; zone <= 3; ++zone)
        e.setNbrePtsGeofencing(zone, quint8(zone + 2));
}

// An IoT model without Quilmar, an image holding a patrol ID range (saved
// where Quilmar was present) and an outdoor network in use whose indoor
// timeout is out of its limits: its group opens, and its first number row
// takes the editor. A write-back would set the bounds to 65535.
void idRangeWithoutQuilmar(FakePageHost &h)
{
    TVorloE2P &e = *h.image;
    e.setEddystoneRoundIDinf(10);
    e.setEddystoneRoundIDsup(20);
    e.setBeaconExtOutdoorNetworkID(5);
    e.setBeaconExtIndoorTimeout(0);
}

} // namespace

TEST(EscapeKey, EndsTheEditAsEachNetworkPageSays)
{
    constexpr EscapeWritesBack no = EscapeWritesBack::no;
    constexpr EscapeWritesBack untouched = EscapeWritesBack::untouched;
    jovtest::runEscapeCases({
        {"TphoneBookGridFrame", [] { expectEscapeEndsEdit<TphoneBookGridFrame>(EscapeWritesBack::yesWithoutCheck); }},
        {"TGPSGridFrame", [] { expectEscapeEndsEdit<TGPSGridFrame>(no); }},
        {"TGPSGridFrame odd values", [] { expectEscapeEndsEdit<TGPSGridFrame>(no, gpsOddValues, {SMVorlo3Flex}); }},
        {"TbeaconsFrame", [] { expectEscapeEndsEdit<TbeaconsFrame>(no); }},
        {"TbeaconsFrame ID range without Quilmar",
         [] { expectEscapeEndsEdit<TbeaconsFrame>(no, idRangeWithoutQuilmar, {SMVorloIOT}); }},
        {"TGPRSGridFrame", [] { expectEscapeEndsEdit<TGPRSGridFrame>(no); }},
        {"TGPRSGridFrame odd values",
         [] { expectEscapeEndsEdit<TGPRSGridFrame>(no, dataNetworkOddValues, {SMVorlo3_128ti}); }},
        {"TdispoGridFrame", [] { expectEscapeEndsEdit<TdispoGridFrame>(no); }},
        {"TackOpGridFrame", [] { expectEscapeEndsEdit<TackOpGridFrame>(untouched); }},
        {"TTXmessagesGridFrame", [] { expectEscapeEndsEdit<TTXmessagesGridFrame>(untouched); }},
        {"TmsgPredefStringGridFrame", [] { expectEscapeEndsEdit<TmsgPredefStringGridFrame>(untouched); }},
    });
}
