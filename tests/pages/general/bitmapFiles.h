#pragma once
// Windows bitmap files written byte by byte for the tests, independently of
// the program's reader.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace jovtest {

using PixelColour = std::function<quint32(int x, int y)>; // $RRGGBB

struct BitmapSpec
{
    int width = 120;
    int height = 32;
    int bitCount = 1;       // 1, 8 (with compression 1: RLE8) or 24
    quint32 compression = 0;
    bool topDown = false;
    // Palette of a 1-bit file, $RRGGBB: entry 0, entry 1.
    quint32 palette0 = 0x000000;
    quint32 palette1 = 0xFFFFFF;
};

inline BitmapSpec bitmapSpec(int width, int height, int bitCount = 1, quint32 compression = 0)
{
    BitmapSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = bitCount;
    spec.compression = compression;
    return spec;
}

// A bitmap whose pixel (x, y) (row 0 at the top) has the given colour; a
// 1-bit file takes palette entry 1 for white and 0 for any other colour
// unless the colour is palette entry 1's.
QByteArray bitmapFile(const BitmapSpec &spec, const PixelColour &colour);

// Writes bytes into a file of folder; returns its path.
QString writeBitmap(const QString &folder, const QString &name, const QByteArray &bytes);

} // namespace jovtest
