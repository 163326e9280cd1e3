#pragma once
// Colours shared by the identity pages' tables (identities, IoT identities,
// text filters and profiles).
#include "controls/colors.h"

namespace jov::pages::identity {

constexpr TColor headerColor = 0xC77301;    // header cells and band labels
constexpr TColor copiedRowColor = 0x8CFFC6; // the row or band held for a paste
constexpr TColor errorCellColor = clRed;

} // namespace jov::pages::identity
