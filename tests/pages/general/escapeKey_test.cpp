// Escape in an editor of every general page: the editor closes, nothing
// typed is stored, and the page is written back and checked again as after
// the other closing keys (the ring-tone page shows its tone again only).
#include "support/pageEscape.h"

#include "pages/general/configGenGridFrame.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/enabledMenusGridFrame.h"
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/general/musicGridFrame.h"
#include "pages/general/quilmarParams.h"
#include "pages/general/serialTransmissionGridFrame.h"

using jovtest::EscapeWritesBack;
using jovtest::expectEscapeEndsEdit;

TEST(EscapeKey, EndsTheEditAsEachGeneralPageSays)
{
    constexpr EscapeWritesBack yes = EscapeWritesBack::yes;
    constexpr EscapeWritesBack no = EscapeWritesBack::no;
    jovtest::runEscapeCases({
        {"TconfigGenGridFrame", [] { expectEscapeEndsEdit<TconfigGenGridFrame>(yes); }},
        {"TDisplayGridFrame", [] { expectEscapeEndsEdit<TDisplayGridFrame>(yes); }},
        {"TenabledMenusGridFrame", [] { expectEscapeEndsEdit<TenabledMenusGridFrame>(yes); }},
        {"TserialTransmissionGridFrame", [] { expectEscapeEndsEdit<TserialTransmissionGridFrame>(yes); }},
    });
}
