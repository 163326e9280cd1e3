/*
 * Loads bitmap files into pictures and converts pictures to and from the packed bytes of a logo
 * area. loadLogoBitmap reads the file into memory, lets readHeader check the sizes and offsets
 * against it, and only then decodes, with decodeMonochrome for plain one-bit files and Qt's reader
 * for the others. An area is stored band after band, one byte per column and eight rows per band.
 * packedLogoByte and drawLogoByte are the two directions for one such byte and must agree on its
 * bit order.
 */
#include "logosUtils.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Does no range check: the caller must know that four bytes exist at this offset. Reading through
// uchar keeps bytes from 0x80 up from being sign-extended.
quint32 le32(const QByteArray &bytes, qint64 at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray &bytes, qint64 at)
{
    // Low byte first: 0x2C then 0x01 gives 0x012C, which is 300.
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// Compression codes of the bitmap header.
enum : quint32 { biRGB = 0, biRLE8 = 1, biRLE4 = 2, biBitfields = 3, biAlphaBitfields = 6 };

constexpr qint64 fileHeaderSize = 14;
constexpr quint32 coreHeaderSize = 12;

// What the headers of a bitmap file say, once checked against the file.
struct BitmapHeader
{
    int width = 0;
    int height = 0;      // rows, always positive
    bool topDown = false;
    int bitCount = 0;
    quint32 compression = biRGB;
    qint64 pixelOffset = 0;
    qint64 paletteOffset = 0;
    // Stays 0 above 8 bits per pixel, where no palette is expected.
    int paletteEntries = 0;
    int paletteEntrySize = 4;
};

// Reads and checks the headers; false when the bytes are no bitmap this
// program takes.
bool readHeader(const QByteArray &file, BitmapHeader &h)
{
    const qint64 size = file.size();
    // The minimum of 14 + 12 = 26 bytes also covers the two reads that follow, at 10 and 14.
    if (size < fileHeaderSize + coreHeaderSize || file[0] != 'B' || file[1] != 'M')
        return false;
    h.pixelOffset = le32(file, 10);
    const quint32 infoSize = le32(file, fileHeaderSize);
    if (infoSize < coreHeaderSize || fileHeaderSize + qint64(infoSize) > size)
        return false;
    // Held in 64 bits so that the most negative 32-bit height can be compared and negated without
    // overflow.
    qint64 width = 0, height = 0;
    int planes = 0;
    quint32 colorsUsed = 0;
    if (infoSize == coreHeaderSize) {
        width = le16(file, 18);
        height = qint16(le16(file, 20));
        planes = le16(file, 22);
        h.bitCount = le16(file, 24);
        h.paletteEntrySize = 3;
    } else {
        // The fields read below end at byte 50, within the 14 + 40 bytes this guarantees.
        if (infoSize < 40)
            return false;
        width = qint32(le32(file, 18));
        height = qint32(le32(file, 22));
        planes = le16(file, 26);
        h.bitCount = le16(file, 28);
        h.compression = le32(file, 30);
        colorsUsed = le32(file, 46);
    }
    if (planes != 1 || width <= 0 || height == 0 || width > bitmapSideLimit || height > bitmapSideLimit
        || height < -bitmapSideLimit)
        return false;
    h.topDown = height < 0;
    h.width = int(width);
    h.height = int(height < 0 ? -height : height);
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    h.paletteOffset = fileHeaderSize + infoSize;
    // A 40-byte header is followed by its colour masks, three of 4 bytes here and four in the next
    // case, so the palette starts after them. Larger headers contain the masks.
    if (h.compression == biBitfields && infoSize == 40)
        h.paletteOffset += 12;
    if (h.compression == biAlphaBitfields && infoSize == 40)
        h.paletteOffset += 16;
    if (h.bitCount <= 8) {
        const quint32 full = 1u << h.bitCount;
        if (colorsUsed > full)
            return false;
        // Zero colours used means a full palette: 2 entries at 1 bit, 256 at 8 bits.
        h.paletteEntries = int(colorsUsed ? colorsUsed : full);
    }
    if (h.paletteOffset + qint64(h.paletteEntries) * h.paletteEntrySize > size)
        return false;
    // The pixels must follow the headers and, unless compressed, be whole.
    if (h.pixelOffset < h.paletteOffset || h.pixelOffset > size)
        return false;
    const bool compressed = h.compression == biRLE8 || h.compression == biRLE4;
    if (!compressed) {
        // Rows are padded to 4 bytes: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
        // Run-length data has no such fixed size, so it skips this check.
        const qint64 stride = (qint64(h.width) * h.bitCount + 31) / 32 * 4;
        if (h.pixelOffset + stride * h.height > size)
            return false;
    }
    return true;
}

// A monochrome bitmap: one bit per pixel, uncompressed.
bool isMonochrome(const BitmapHeader &h)
{
    return h.bitCount == 1 && h.compression == biRGB;
}

// Decodes a checked monochrome bitmap through its two palette colours.
QImage decodeMonochrome(const QByteArray &file, const BitmapHeader &h)
{
    QRgb palette[2] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    for (int i = 0; i < h.paletteEntries && i < 2; ++i) {
        const auto *p = reinterpret_cast<const uchar *>(file.constData()) + h.paletteOffset + i * h.paletteEntrySize;
        // Palette entries are stored blue, green, red.
        palette[i] = qRgb(p[2], p[1], p[0]);
    }
    // With a single palette entry both bit values give that colour.
    if (h.paletteEntries < 2)
        palette[1] = palette[0];
    QImage image(h.width, h.height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Must stay the same formula as in readHeader, whose check keeps the reads below inside the
    // file.
    const qint64 stride = (qint64(h.width) + 31) / 32 * 4;
    const auto *pixels = reinterpret_cast<const uchar *>(file.constData()) + h.pixelOffset;
    for (int row = 0; row < h.height; ++row) {
        const uchar *line = pixels + stride * (h.topDown ? row : h.height - 1 - row);
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int x = 0; x < h.width; ++x)
            out[x] = palette[(line[x >> 3] >> (7 - (x & 7))) & 1];
    }
    return image;
}

// Any other checked bitmap, through Qt's reader (its size must be the
// header's).
QImage decodeOther(const QByteArray &file, const BitmapHeader &h)
{
    QBuffer buffer;
    buffer.setData(file);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, "bmp");
    // The limit is in megabytes; the extra one makes up for the shift rounding down, so a picture
    // of the largest accepted size at 4 bytes per pixel still fits.
    reader.setAllocationLimit(int((qint64(bitmapSideLimit) * bitmapSideLimit * 4) >> 20) + 1);
    QImage image = reader.read();
    if (image.isNull() || image.width() != h.width || image.height() != h.height)
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

int loadLogoBitmap(const QString &fileName, int width, int height, bool mustBeMonochrome, QImage &bitmap)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return lbNotFound;
    QFile file(fileName);
    if (file.size() > bitmapFileLimit || !file.open(QIODevice::ReadOnly))
        return lbNotABitmap;
    // Asks for one byte more than the limit, so a file that grew after the size test is still
    // noticed.
    const QByteArray bytes = file.read(bitmapFileLimit + 1);
    if (bytes.size() > bitmapFileLimit)
        return lbNotABitmap;
    BitmapHeader header;
    if (!readHeader(bytes, header))
        return lbNotABitmap;
    const QImage image = isMonochrome(header) ? decodeMonochrome(bytes, header) : decodeOther(bytes, header);
    if (mustBeMonochrome && !isMonochrome(header)) {
        // Refused for what its header says, loaded when Qt can decode it.
        if (!image.isNull())
            bitmap = image;
        return lbNotMonochrome;
    }
    if (image.isNull())
        return lbNotABitmap;
    // Handed over before the size test: on lbWrongSize the caller's bitmap has already been
    // replaced.
    bitmap = image;
    if (header.width != width || header.height != height)
        return lbWrongSize;
    return lbOk;
}

quint8 packedLogoByte(const QImage &picture, int x, int band)
{
    quint8 byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // Bit 0 is the top row of the band. In band 1, black pixels in rows 8 and 11 give 1 + 8 =
        // 9. Rows outside the picture count as white.
        const int y = 8 * band + bit;
        if (picture.valid(x, y) && isBlackPixel(picture.pixel(x, y)))
            byte |= quint8(1u << bit);
    }
    return byte;
}

void drawLogoByte(QImage &picture, int x, int band, quint8 byte)
{
    // Writes the white pixels as well, so nothing of the former eight rows remains.
    for (int bit = 0; bit < 8; ++bit)
        picture.setPixel(x, 8 * band + bit, (byte >> bit) & 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
}

namespace {

bool areaFits(std::size_t size, quint32 startAdr, const TlogoShape &shape)
{
    // Added in 64 bits, so a start address near the top of the 32-bit range cannot wrap round and
    // pass. An area ending exactly at the buffer's end fits.
    return shape.valid() && quint64(startAdr) + quint64(shape.bytes()) <= size;
}

} // namespace

bool unpackLogoArea(std::span<const quint8> datas, quint32 startAdr, TlogoShape shape, QImage &picture)
{
    if (!areaFits(datas.size(), startAdr, shape))
        return false;
    QImage image(shape.width, shape.height(), QImage::Format_RGB32);
    // In memory a band's columns are adjacent, unlike in TlogoBytes: at width 128, band 1, column
    // 5 is byte 133.
    for (int band = 0; band < shape.lines; ++band)
        for (int x = 0; x < shape.width; ++x)
            drawLogoByte(image, x, band, datas[startAdr + quint32(band * shape.width + x)]);
    picture = image;
    return true;
}

bool packLogoArea(const QImage &picture, TlogoShape shape, std::span<quint8> datas, quint32 startAdr)
{
    // Tested before the first write, so a refused area leaves the buffer unchanged.
    if (!areaFits(datas.size(), startAdr, shape))
        return false;
    for (int band = 0; band < shape.lines; ++band)
        for (int x = 0; x < shape.width; ++x)
            datas[startAdr + quint32(band * shape.width + x)] = packedLogoByte(picture, x, band);
    return true;
}
