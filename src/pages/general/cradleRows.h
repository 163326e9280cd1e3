#pragma once
// The cradle's LED and relay rows: the same image values on the general
// configuration page and on the cradle signalling page, declared once.
//
// LED rows: cradleLedHeader, cradleLed, cradleFixedLight,
// cradleFixedLightTime, cradleLedMenu. Relay rows: relayHeader,
// relayPresence, relayMessages, relayClosings, relayClosed, relayOpen.
//
// A row that only matters while another is ticked stays in place and is
// greyed until then. Presence and message signalling on the relay exclude
// each other: ticking one unticks the other. The fixed-light time and the
// relay's closing and opening times are held to their limits while they
// are in use.
#include "pages/base/pageKit.h"

namespace jov::pages {

TRowBlock cradleLedRows(TLabel seconds);
TRowBlock cradleRelayRows(TLabel seconds);

} // namespace jov::pages
