#pragma once
// Model sets of the data-network pages, beside those of constAndDef.h (kept
// apart so that adding them does not rebuild every unit; they belong with
// the other named sets of the model table).
#include "device/constAndDef.h"

// Network models whose automatic ACK may carry the POCSAG message and its RSSI.
inline constexpr TSoftModeSet pocsagAutoAckModels = softModeSet({10, 15, 26, 27, 30, 31});
// 4G models whose fallback network (2G or 3G) depends on the country: the
// serial number names their band plan.
inline constexpr TSoftModeSet lteFallbackModels = softModeSet({27, 30});
