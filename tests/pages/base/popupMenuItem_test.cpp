// The pages' popup menu items: glyph column, picture and text area colours
// for each item state, on a white menu and on the main window's colour.
#include "demoPages.h"
#include "support/fakePageHost.h"

#include "controls/JOVPopupMenu.h"
#include "pages/base/stringGridFrame.h"

#include <QAction>
#include <QPainter>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const QColor white(255, 255, 255);
const QColor windowGrey(0xF0, 0xF0, 0xF0);
// 16445155 is hex FAEEE3 with blue in the high byte, which gives red E3, green EE, blue FA. The
// constant below is read the same way.
const QColor hotWhiteMenu(0xE3, 0xEE, 0xFA); // 16445155 (BGR)
const QColor hotOtherMenu(0x00, 0x75, 0xEA); // $EA7500
const QColor navy(0x00, 0x00, 0x80);
const QColor silver(0xC0, 0xC0, 0xC0);
const QColor black(0, 0, 0);

// The item rectangle: a 20-pixel glyph column, then the text area.
const QRect itemRect(0, 0, 140, 20);
// A 16-pixel picture centred in the 20-pixel column starts at 2, so (1, 1) shows the bare column.
const QPoint columnPoint(1, 1);       // glyph column, outside the picture
// Canvas (9, 9) is picture pixel (7, 7), inside the black square that spans 5 to 10.
const QPoint pictureCentre(9, 9);     // the picture's black square
const QPoint textAreaPoint(138, 1);   // text area, right of the caption

// Smoothed glyph edges seldom reach the pure text colour, hence a tolerance on each channel. At 40
// it still separates navy from black, whose blue differs by 128.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The text area's pixel farthest from its background: the caption's ink.
QColor ink(const QImage &image, const QRect &area, const QColor &background)
{
    QColor best = background;
    // Below any real distance, so the first pixel is taken even when it equals the background; an
    // area without ink gives the background back.
    int bestDistance = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Summed over the channels, navy on white is 255 + 255 + 127 = 637 away and silver
            // 189, so the fullest stroke wins over its paler edges.
            const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                          + std::abs(c.blue() - background.blue());
            if (d > bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

class PopupMenuItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A white 16x16 picture with a black 6x6 square in its middle.
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        for (int y = 5; y < 11; ++y)
            for (int x = 5; x < 11; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 0));
        images.add(picture);
        menu.setImages(&images);
        item = menu.addAction(QStringLiteral("&Copier"));
        setMenuItemImageIndex(item, 0);
    }
    QImage draw(const QColor &background, bool selected)
    {
        QImage canvas(itemRect.size(), QImage::Format_ARGB32);
        // Magenta is none of the expected colours, so a spot the drawing leaves untouched fails
        // its comparison.
        canvas.fill(Qt::magenta);
        QPainter painter(&canvas);
        drawPopupMenuItem(&menu, item, painter, background, selected, itemRect);
        return canvas;
    }

    // Declared before the menu, which is given its address, so that it is destroyed after the
    // menu.
    TImageList images{16, 16};
    TJOVPPopupMenu menu;
    QAction *item = nullptr;
};

} // namespace

TEST_F(PopupMenuItemTest, ColoursFollowTheMenuAndTheItemState)
{
    struct Case {
        const char *name;
        QColor background;
        bool enabled;
        bool selected;
        QColor column;
        QColor picture;
        QColor textBackground;
        QColor text;
    };
    // Lightening black by 10 percent of the way to white gives 255 * 0.1 = 25.5, rounded to 26.
    const QColor greyedBlack(26, 26, 26); // grey, then 10 percent lighter
    for (const Case &c : {
             // The expected values follow three rules: the text area stays white even when the
             // menu has the window colour, a disabled item ignores the selection, and a black
             // picture is greyed on the white menu only.
             Case{"white", white, true, false, white, black, white, black},
             Case{"white, selected", white, true, true, hotWhiteMenu, black, hotWhiteMenu, navy},
             Case{"white, disabled", white, false, false, white, greyedBlack, white, silver},
             Case{"white, disabled, selected", white, false, true, white, greyedBlack, white, silver},
             Case{"window colour", windowGrey, true, false, windowGrey, black, white, black},
             Case{"window colour, selected", windowGrey, true, true, hotOtherMenu, black, hotWhiteMenu, navy},
             Case{"window colour, disabled, selected", windowGrey, false, true, windowGrey, black, white, silver},
         }) {
        // All cases share one item, so its state is set on each pass and not left over from the
        // case before.
        item->setEnabled(c.enabled);
        const QImage image = draw(c.background, c.selected);
        EXPECT_EQ(image.pixelColor(columnPoint), c.column) << c.name;
        EXPECT_EQ(image.pixelColor(pictureCentre), c.picture) << c.name;
        EXPECT_EQ(image.pixelColor(textAreaPoint), c.textBackground) << c.name;
        // Skips the 20 pixels of the glyph column, whose black picture would otherwise be taken
        // for the caption's ink.
        const QColor caption = ink(image, itemRect.adjusted(20, 0, 0, 0), c.textBackground);
        EXPECT_TRUE(near(caption, c.text)) << c.name << ": caption drawn in " << caption.name().toStdString();
    }
}

TEST_F(PopupMenuItemTest, DisabledPictureOnTheWindowColourTurnsItsWhiteSilver)
{
    // A picture on a magenta background (its transparent colour) with a
    // white pixel inside the black square.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    for (int y = 5; y < 11; ++y)
        for (int x = 5; x < 11; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    picture.setPixel(7, 7, qRgb(255, 255, 255));
    // Emptying the list first gives the new picture index 0, the one the item already refers to.
    images.clear();
    images.add(picture);
    for (bool enabled : {true, false}) {
        item->setEnabled(enabled);
        const QImage image = draw(windowGrey, false);
        // Canvas (3, 3) is picture pixel (1, 1), magenta and therefore transparent: the menu's
        // colour must show through.
        EXPECT_EQ(image.pixelColor(3, 3), windowGrey) << enabled;
        // The 2 is the picture's margin in the column. Only the white pixel changes when the item
        // is disabled; its black neighbour at (8, 8) stays black.
        EXPECT_EQ(image.pixelColor(2 + 7, 2 + 7), enabled ? white : silver) << enabled;
        EXPECT_EQ(image.pixelColor(2 + 8, 2 + 8), black) << enabled;
    }
}

TEST_F(PopupMenuItemTest, SeparatorIsABlackLineAcrossTheTextArea)
{
    item->setSeparator(true);
    const QImage image = draw(white, false);
    const int middle = itemRect.height() / 2;
    // The text area starts at x 20, so the line is probed just inside its left end and on its last
    // pixel, 139. The two probes after that check that nothing is drawn above the line.
    EXPECT_EQ(image.pixelColor(21, middle), black);
    EXPECT_EQ(image.pixelColor(itemRect.right(), middle), black);
    EXPECT_EQ(image.pixelColor(10, middle - 5), white);
    EXPECT_EQ(image.pixelColor(30, middle - 3), white);
}

TEST_F(PopupMenuItemTest, RightToLeftMenuPutsTheGlyphColumnOnTheRight)
{
    menu.setLayoutDirection(Qt::RightToLeft);
    const QImage image = draw(windowGrey, true);
    // Mirrored, the column covers x 120 to 139: right() - 19 is its first pixel and right() - 20
    // the last of the text area.
    EXPECT_EQ(image.pixelColor(itemRect.right() - 1, 1), hotOtherMenu);
    EXPECT_EQ(image.pixelColor(itemRect.right() - 19, 1), hotOtherMenu);
    EXPECT_EQ(image.pixelColor(itemRect.right() - 20, 1), hotWhiteMenu);
    // (129, 10) is picture pixel (7, 8), as the picture now starts at x 122.
    EXPECT_EQ(image.pixelColor(itemRect.right() - 10, 10), black) << "picture centred in the column";
}

// The clipboard items take the main window's colour, not the page's own.
TEST(PageMenuTest, ColumnItemsOnWhiteClipboardItemsOnTheWindowColour)
{
    const QColor windowBlue(0x01, 0x73, 0xC7);
    jovtest::FakePageHost host(SMVorloWP);
    std::unique_ptr<demo::TDemoRowPage> page(TStringGridFrame::create<demo::TDemoRowPage>(host, nullptr));
    QPalette palette = page->palette();
    // A colour that none of the checks expects, so an item painted from the page's palette would
    // show up.
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    page->setPalette(palette);
    page->colEnsableMenuItem->setText(QStringLiteral("Tout valider"));
    page->copyMenuItem->setText(QStringLiteral("Copier"));
    for (auto [action, column] : {std::pair{page->colEnsableMenuItem, white}, {page->colDisableMenuItem, white},
                                  {page->copyMenuItem, windowBlue}, {page->pasteMenuItem, windowBlue}}) {
        QImage canvas(itemRect.size(), QImage::Format_ARGB32);
        canvas.fill(Qt::magenta);
        {
            // The inner block ends the painter before the canvas is read.
            QPainter painter(&canvas);
            page->fixedCellsPopupMenu->drawItem(action, painter, itemRect, 0);
        }
        EXPECT_EQ(canvas.pixelColor(columnPoint), column) << action->objectName().toStdString();
        EXPECT_EQ(canvas.pixelColor(textAreaPoint), white) << action->objectName().toStdString();
    }
}
