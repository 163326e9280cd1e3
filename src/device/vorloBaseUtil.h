#pragma once
// Small encodings shared by the base layout's accessors.
#include <QtGlobal>

namespace jov::device {

// Sound volumes and levels (0 to 5) are stored as 5 minus the level.  A
// stored byte above 5 (erased or foreign memory) reads as level 0, and a
// level above 5 is stored as 5 (stored 0), so that no level outside 0..5
// ever comes out of or goes into the image.
constexpr quint8 fromStoredLevel(quint8 stored)
{
    return stored > 5 ? 0 : quint8(5 - stored);
}

constexpr quint8 toStoredLevel(quint8 level)
{
    return level > 5 ? 0 : quint8(5 - level);
}

// A byte with the bits of a mask set or cleared.
constexpr quint8 withBits(quint8 byte, quint8 mask, bool set)
{
    return set ? quint8(byte | mask) : quint8(byte & ~mask);
}

} // namespace jov::device
