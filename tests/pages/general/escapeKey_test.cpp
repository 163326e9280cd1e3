// Escape in an editor of every general page: the editor closes, nothing
// typed is stored, and the page is written back and checked again as after
// the other closing keys (the cradle-signalling page is only checked again,
// the ring-tone page shows its tone again only).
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

namespace {

// Ring tone 1, shown first, composed of one note: its duration opens the
// number editor (a factory ring tone ends at once and opens none).
void composedRingTone(jovtest::FakePageHost &host)
{
    TE2PMUSIC melody = host.image->getUserMusic(1);
    melody[0] = {0x41, 10, melody[0].shortMusic};
    melody[1] = {0x40, 0, melody[0].shortMusic};
    host.image->setUserMusic(1, melody);
    host.image->setUserMusicEnabled(1, true);
}

// The program bound to Quilmar: the page is shown.
void withQuilmar(jovtest::FakePageHost &host)
{
    host.flags[TFeatureFlag::QuilmarOk] = true;
}

} // namespace

TEST(EscapeKey, EndsTheEditAsEachGeneralPageSays)
{
    constexpr EscapeWritesBack yes = EscapeWritesBack::yes;
    constexpr EscapeWritesBack no = EscapeWritesBack::no;
    jovtest::runEscapeCases({
        {"TconfigGenGridFrame", [] { expectEscapeEndsEdit<TconfigGenGridFrame>(yes); }},
        {"TDisplayGridFrame", [] { expectEscapeEndsEdit<TDisplayGridFrame>(yes); }},
        {"TenabledMenusGridFrame", [] { expectEscapeEndsEdit<TenabledMenusGridFrame>(yes); }},
        {"TserialTransmissionGridFrame", [] { expectEscapeEndsEdit<TserialTransmissionGridFrame>(yes); }},
        {"TquilmarParamsFrame", [] { expectEscapeEndsEdit<TquilmarParamsFrame>(yes, withQuilmar); }},
        // Its numbers are the relay's, in use while it signals messages.
        {"TmodeSignalCradleFrame", [] {
             expectEscapeEndsEdit<TmodeSignalCradleFrame>(no, [](jovtest::FakePageHost &h) {
                 h.image->setSignalByRelais(false);
                 h.image->setCradleRel(true);
             });
         }},
        {"TmusicGridFrame", [] { expectEscapeEndsEdit<TmusicGridFrame>(no, composedRingTone); }},
    });
}
