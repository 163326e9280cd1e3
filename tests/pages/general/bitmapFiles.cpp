/*
 * Builds a complete Windows bitmap in memory from a size, a format and a colour function, and can
 * write it to disk. The palette and pixels are assembled first because the headers hold their
 * sizes; the parts are then joined as headers, palette, pixels.
 */
#include "bitmapFiles.h"

#include <QDir>
#include <QFile>

namespace jovtest {

namespace {

// Lowest byte first: 0x12345678 becomes 78 56 34 12.
void put32(QByteArray &b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// Palette entries are stored blue, green, red, then a zero byte.
void putColour(QByteArray &b, quint32 rgb)
{
    b.append(char(rgb & 0xFF));
    b.append(char((rgb >> 8) & 0xFF));
    b.append(char((rgb >> 16) & 0xFF));
    b.append(char(0));
}

} // namespace

QByteArray bitmapFile(const BitmapSpec &spec, const PixelColour &colour)
{
    QByteArray palette;
    if (spec.bitCount == 1) {
        putColour(palette, spec.palette0);
        putColour(palette, spec.palette1);
    } else if (spec.bitCount == 8) {
        // Entry 0 is white and the rest black, so 8-bit pixels only need indexes 0 and 1.
        for (int i = 0; i < 256; ++i)
            putColour(palette, i == 0 ? 0xFFFFFF : 0x000000);
    }
    QByteArray pixels;
    // Rows are padded to a multiple of 4 bytes: 120 pixels of 1 bit fill 15 bytes and take 16.
    const int stride = (spec.width * spec.bitCount + 31) / 32 * 4;
    for (int row = 0; row < spec.height; ++row) {
        // Rows are stored bottom first unless topDown is set: with a height of 32, the first row
        // written is y = 31.
        const int y = spec.topDown ? row : spec.height - 1 - row;
        if (spec.bitCount == 8 && spec.compression == 1) {
            // RLE8: one run per pixel, then end of line.
            for (int x = 0; x < spec.width; ++x) {
                pixels.append(char(1));
                pixels.append(char(colour(x, y) == 0xFFFFFF ? 0 : 1));
            }
            pixels.append(char(0));
            pixels.append(char(0));
            continue;
        }
        QByteArray line(stride, '\0');
        for (int x = 0; x < spec.width; ++x) {
            const quint32 c = colour(x, y);
            if (spec.bitCount == 1) {
                if (c == spec.palette1)
                    line[x / 8] = char(uchar(line[x / 8]) | (0x80 >> (x % 8)));
            } else if (spec.bitCount == 8) {
                line[x] = char(c == 0xFFFFFF ? 0 : 1);
            } else {
                line[3 * x] = char(c & 0xFF);
                line[3 * x + 1] = char((c >> 8) & 0xFF);
                line[3 * x + 2] = char((c >> 16) & 0xFF);
            }
        }
        pixels += line;
    }
    // The pair 0, 1 ends the whole RLE bitmap, after the last row's end of line.
    if (spec.compression == 1) {
        pixels.append(char(0));
        pixels.append(char(1));
    }
    QByteArray file("BM");
    // Pixels start after both headers and the palette: at 62 for 1 bit, 1078 for 8 bits, 54 for 24
    // bits.
    const quint32 offset = 14 + 40 + quint32(palette.size());
    put32(file, offset + quint32(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    put32(file, 40);
    put32(file, quint32(spec.width));
    // A negative height tells readers that the top row comes first.
    put32(file, quint32(spec.topDown ? -spec.height : spec.height));
    put16(file, 1);
    put16(file, quint16(spec.bitCount));
    put32(file, spec.compression);
    put32(file, quint32(pixels.size()));
    put32(file, 2835);
    put32(file, 2835);
    // Zero colours used means the full palette for the bit count, which is what was written.
    put32(file, 0);
    put32(file, 0);
    return file + palette + pixels;
}

QString writeBitmap(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // WriteOnly truncates, so reusing a name replaces the earlier file. The folder must already
    // exist.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace jovtest
