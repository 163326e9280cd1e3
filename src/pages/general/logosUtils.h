#pragma once
// Logo bitmaps and the logo area.
//
// A pager shows up to two monochrome logos. Their pixels live in a logo
// area, in the configuration memory or in the firmware image, always in one
// format:
//
//   a logo of W columns and L bands (H = 8 x L rows) takes W x L bytes from
//   its start address A; byte A + b x W + x holds column x of band b, and
//   its bit j (bit 0 = 1) is the pixel of row 8 x b + j: set = black.
//   Row 0 is the top row.
//
// A logo has at most 121 columns and 10 bands (the layouts use at most 120
// columns and 9 bands).
//
// Logo files are Windows bitmaps (.BMP). The reader checks every header
// value against the file before it takes a pixel: a file that is not a
// bitmap, is cut short, compressed where it may not be, larger than
// bitmapFileLimit, or of absurd dimensions is refused.
#include <QImage>
#include <QString>

#include <cstdint>
#include <span>

inline constexpr int logoMaxColumns = 121;
inline constexpr int logoMaxBands = 10;

// Bitmap files larger than this are refused unread.
inline constexpr qint64 bitmapFileLimit = 8 * 1024 * 1024;
// Neither side of a bitmap may exceed this.
inline constexpr int bitmapSideLimit = 8192;

// Results of loadLogoBitmap.
enum TlogoBitmapResult : int {
    lbOk = 0,
    lbNotFound = 1,      // no name, or no such file
    lbNotMonochrome = 2, // monochrome required, the bitmap is not
    lbWrongSize = 3,     // width or height differ
    lbNotABitmap = 4,    // the file is there but reads as no bitmap (cut short, damaged, another format)
};

// Loads a bitmap file into bitmap (32-bit RGB) after checking, in this
// order: the file exists, it reads as a bitmap, it is monochrome (1 bit per
// pixel, uncompressed) when mustBeMonochrome, its width, its height.
// Results lbNotMonochrome and lbWrongSize leave the bitmap loaded;
// lbNotFound and lbNotABitmap leave it as it was.
int loadLogoBitmap(const QString &fileName, int width, int height, bool mustBeMonochrome, QImage &bitmap);

// A pixel is black unless its colour is exactly white (so any colour counts
// as black).
inline bool isBlackPixel(QRgb colour)
{
    return (colour & 0xFFFFFFu) != 0xFFFFFFu;
}

// The shape of a logo.
struct TlogoShape
{
    int width = 0; // columns
    int lines = 0; // bands of 8 rows
    int height() const { return 8 * lines; }
    int bytes() const { return width * lines; }
    // Within the logo limits (an empty shape is no logo).
    bool valid() const { return width > 0 && lines > 0 && width <= logoMaxColumns && lines <= logoMaxBands; }
};

// The byte of column x, band b of a picture: bit j for pixel (x, 8b + j)
// when black (pixels outside the picture count as white).
quint8 packedLogoByte(const QImage &picture, int x, int band);
// Draws a byte of column x, band b into a picture (black for a set bit).
void drawLogoByte(QImage &picture, int x, int band, quint8 byte);

// The logo at startAdr of datas as a picture of W x H black and white
// pixels; false (picture untouched) when the shape is not valid or the area
// does not lie within datas.
bool unpackLogoArea(std::span<const quint8> datas, quint32 startAdr, TlogoShape shape, QImage &picture);
// The first W x H pixels of picture packed into datas at startAdr (pixels
// outside the picture count as white); false (datas untouched) when the
// shape is not valid or the area does not lie within datas.
bool packLogoArea(const QImage &picture, TlogoShape shape, std::span<quint8> datas, quint32 startAdr);
