// Escape in an editor of the network pages: the editor closes, nothing
// typed is stored, and the page is written back (the phone book), checked
// again (GPS, beacons, data network, availability) or left as it was (the
// text lists).
#include "support/pageEscape.h"

#include "pages/network/GPRSGridFrame.h"
#include "pages/network/TXmessagesGridFrame.h"
#include "pages/network/ackOpGridFrame.h"
#include "pages/network/beacons.h"
#include "pages/network/dispoGridFrame.h"
#include "pages/network/gpsGridFrame.h"
#include "pages/network/msgPredefGridFrame.h"
#include "pages/network/phoneBookFrame.h"

using jovtest::EscapeWritesBack;
using jovtest::expectEscapeEndsEdit;

TEST(EscapeKey, EndsTheEditAsEachNetworkPageSays)
{
    constexpr EscapeWritesBack yes = EscapeWritesBack::yes;
    constexpr EscapeWritesBack no = EscapeWritesBack::no;
    jovtest::runEscapeCases({
        {"TphoneBookGridFrame", [] { expectEscapeEndsEdit<TphoneBookGridFrame>(yes); }},
        {"TGPSGridFrame", [] { expectEscapeEndsEdit<TGPSGridFrame>(no); }},
        {"TbeaconsFrame", [] { expectEscapeEndsEdit<TbeaconsFrame>(no); }},
        {"TGPRSGridFrame", [] { expectEscapeEndsEdit<TGPRSGridFrame>(no); }},
        {"TdispoGridFrame", [] { expectEscapeEndsEdit<TdispoGridFrame>(no); }},
        {"TackOpGridFrame", [] { expectEscapeEndsEdit<TackOpGridFrame>(no); }},
        {"TTXmessagesGridFrame", [] { expectEscapeEndsEdit<TTXmessagesGridFrame>(no); }},
        {"TmsgPredefStringGridFrame", [] { expectEscapeEndsEdit<TmsgPredefStringGridFrame>(no); }},
    });
}
