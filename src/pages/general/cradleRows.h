#pragma once
// The cradle's LED and relay rows: the same image values on the general
// configuration page and on the cradle signalling page, declared once.
//
// LED rows: cradleLedHeader, cradleLed, cradleFixedLight,
// cradleFixedLightTime, cradleLedMenu. Relay rows: relayHeader,
// relayPresence, relayMessages, relayClosings, relayClosed, relayOpen.
//
// A row that only matters while another is ticked is greyed until then on
// the cradle signalling page and left out on the general configuration page
// (the place's style); the rule itself is one. Presence and message signalling on the relay exclude
// each other: ticking one unticks the other. The fixed-light time and the
// relay's closing and opening times are held to their limits while they
// are in use.
#include "pages/base/pageKit.h"

namespace jov::pages {

// How a page shows a row whose value is not in use.
enum class TUnusedRows { hidden, greyed };

TRowBlock cradleLedRows(TLabel seconds, TUnusedRows unused);
TRowBlock cradleRelayRows(TLabel seconds, TUnusedRows unused);

} // namespace jov::pages
