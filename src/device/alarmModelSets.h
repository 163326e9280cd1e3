#pragma once
// Model sets of the alarm pages and of the page table that places them.
#include "device/constAndDef.h"

// Models whose out-of-range and range-recovery signals may be silent (ring tone 255).
inline constexpr TSoftModeSet silentRangeSignalModels = softModeSet({4, 5, 13, 21, 22, 23, 24, 28, 32, 33});
// IoT models with the over-the-air time-change check (their lock page).
inline constexpr TSoftModeSet otaModels = softModeSet({24, 28, 32});
// Models whose over-the-air lock page needs the plug-in's specialGermanOTA.
inline constexpr TSoftModeSet germanOtaModels = softModeSet({4, 5, 21, 22});
