#pragma once
// What the dialogue controller and the firmware upgrade both read of the
// pager's frames and line: the place of a frame's data, the memory access
// codes, the line speeds and the product identifiers.
#include "device/constAndDef.h"

#include <QString>
#include <QtGlobal>

namespace jov::link {

// Index of the first data byte of a frame (after STX, LEN and the code).
inline constexpr int firstDataIndex = 3;

// Function codes of the memory reads and writes (the 32-bit forms carry a
// four-byte address).
inline constexpr quint8 fctReadE2P = 5;
inline constexpr quint8 fctReadE2P32 = 41;
inline constexpr quint8 fctWriteE2PCtrl = 36;
inline constexpr quint8 fctWriteE2P32 = 42;

inline constexpr quint32 normalSpeed = 57600;
inline constexpr quint32 highSpeed = 115200;

// The product identifier a model's pager announces, as text.
inline QString productIdText(int model)
{
    return QString::number(softModeProductIds[model]);
}

} // namespace jov::link
