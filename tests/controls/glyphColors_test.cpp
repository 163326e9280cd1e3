#include "controls/glyphColors.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A 10 x 10 picture on a white background with one black pixel at (2, 2)
// and another at (7, 7).
QImage picture()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixel(2, 2, qRgb(0, 0, 0));
    image.setPixel(7, 7, qRgb(0, 0, 0));
    return image;
}

int countOf(const QImage &image, QRgb rgb)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            n += (image.pixel(x, y) & 0x00FFFFFFu) == (rgb & 0x00FFFFFFu);
    return n;
}

} // namespace

TEST(ReplaceBitmapBackColor, RecoloursTheBackgroundUpToTheIncludedBounds)
{
    struct Case { int width, height, recoloured; };
    const Case cases[] = {
        {9, 9, 98},    // the whole picture but its two black pixels
        {4, 4, 24},    // the top-left 5 x 5 pixels, one of them black
        {0, 0, 1},     // the key pixel alone
        {40, 40, 98},  // bounds past the picture stop at its edge
    };
    for (const Case &c : cases) {
        QImage image = picture();
        replaceBitmapBackColor(c.width, c.height, QColor(0, 0, 255), image);
        EXPECT_EQ(countOf(image, qRgb(0, 0, 255)), c.recoloured) << c.width << " x " << c.height;
        EXPECT_EQ(countOf(image, qRgb(0, 0, 0)), 2) << "the drawing keeps its colour";
    }
}

TEST(ReplaceBitmapBackColor, KeyIsThePixelAtTheOrigin)
{
    QImage image = picture();
    image.setPixel(0, 0, qRgb(0, 0, 0));
    replaceBitmapBackColor(9, 9, QColor(255, 0, 0), image);
    EXPECT_EQ(countOf(image, qRgb(255, 0, 0)), 3);
    EXPECT_EQ(countOf(image, qRgb(255, 255, 255)), 97);

    QImage empty;
    replaceBitmapBackColor(9, 9, QColor(255, 0, 0), empty);
    EXPECT_TRUE(empty.isNull());
}
