#pragma once
// The colours the network pages paint with.
#include "controls/colors.h"

namespace jov::pages::network {

// The main window's colour ($C77301): entry numbers, and the framework's
// title colour: title rows.
constexpr TColor mainColour = 0xC77301;

} // namespace jov::pages::network
