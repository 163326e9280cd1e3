// Escape in an editor of every radio page: the editor closes, nothing typed
// is stored, and the page is written back and checked again (the
// transmitter pages), or only checked again (the keys and the receiver).
#include "support/pageEscape.h"

#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/radio/TXVeskParamGenFrame.h"
#include "pages/radio/TXVeskSOS_PTIFrame.h"
#include "pages/radio/VeskIOTPocsagParamGenFrame.h"
#include "pages/radio/bluetoothFrame.h"
#include "pages/radio/kbdGridFrame.h"
#include "pages/radio/loraFrame.h"
#include "pages/radio/veskAckGridFrame.h"
#include "pages/radio/veskStatusGridFrame.h"

using jovtest::EscapeWritesBack;
using jovtest::expectEscapeEndsEdit;

TEST(EscapeKey, EndsTheEditAsEachRadioPageSays)
{
    constexpr EscapeWritesBack yes = EscapeWritesBack::yes;
    constexpr EscapeWritesBack no = EscapeWritesBack::no;
    jovtest::runEscapeCases({
        {"TTXPocsagRecipientsFrame", [] { expectEscapeEndsEdit<TTXPocsagRecipientsFrame>(yes); }},
        {"TTXVeskParamGenFrame", [] { expectEscapeEndsEdit<TTXVeskParamGenFrame>(yes); }},
        {"TveskAckGridFrame", [] { expectEscapeEndsEdit<TveskAckGridFrame>(yes); }},
        {"TveskStatusGridFrame", [] { expectEscapeEndsEdit<TveskStatusGridFrame>(yes); }},
        {"TbluetoothFrame", [] { expectEscapeEndsEdit<TbluetoothFrame>(yes); }},
        {"TTXIoTPocsagFrame", [] { expectEscapeEndsEdit<TTXIoTPocsagFrame>(yes); }},
        {"TTXVeskSOS_PTIFrame", [] { expectEscapeEndsEdit<TTXVeskSOS_PTIFrame>(yes); }},
        {"TloraFrame", [] { expectEscapeEndsEdit<TloraFrame>(yes); }},
        {"TVeskIOTPocsagParamGenFrame", [] { expectEscapeEndsEdit<TVeskIOTPocsagParamGenFrame>(no); }},
        {"TkbdGridFrame", [] { expectEscapeEndsEdit<TkbdGridFrame>(no); }},
    });
}
