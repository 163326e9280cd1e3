// Memory image of the ATMega pagers accepted by the ATMega device object
// (models 1, 2, 3 and 14).
//
// The layout is the base layout of TVorloE2P, unchanged: 7,744 bytes in 242
// transfer pages of 32 bytes (8,576 bytes in 268 pages on model 3), mark
// "VIII2.3" (modeVorlo3), "VWs 1.0" (modeVorlow with PLL) or "VW  1.0".
// The memory map of the layout, with every address, width and count that
// its accessors use, is device/vorloBaseMap.h.
#pragma once

#include "device/vorlo.h"

class TVorlo3WPE2P : public TVorloE2P {
public:
    TVorlo3WPE2P() = default;
};
