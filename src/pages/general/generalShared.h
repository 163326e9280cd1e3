#pragma once
// Small helpers that several general pages' sources share.
#include "controls/colors.h"
#include "device/vorlo.h"
#include "pages/base/pageKit.h"

namespace jov::pages::general {

// Header cells and band labels.
inline constexpr TColor mainColour = 0xC77301;

// Shown for the models of a set.
inline TCondition inModels(TSoftModeSet set)
{
    return TCondition([set](const TPageContext &c) { return inSoftModeSet(set, c.model); });
}

// Shown where the image has what `test` asks.
inline TCondition capability(bool (TVorloE2P::*test)() const)
{
    return whenImage([test](TVorloE2P &e) { return (e.*test)(); });
}

} // namespace jov::pages::general
