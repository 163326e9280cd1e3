/*
 * Checks an owner-drawn popup menu by painting into off-screen images and comparing single pixels
 * with the expected colours. The fixtures draw one item at a time into a small picture they share
 * with their tests, so each sampled point depends on the picture's size and the bar's width. Later
 * tests render whole menus with their submenus, or run the menu's event loop with input queued
 * beforehand. Handlers set on the menu record or replace its drawing, measuring and closing steps.
 */
#include "controls/JOVPopupMenu.h"
#include "controls/colors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

#include "qtprint.h"

namespace {

// One item drawn into a 200 x 24 picture.
class MenuItemDrawing : public ::testing::Test
{
protected:
    MenuItemDrawing() : image(200, 24, QImage::Format_ARGB32) { action.setText("&Lire"); }

    void draw(TOwnerDrawState state)
    {
        // Clears what an earlier draw in the same test left, so each check sees this call's
        // pixels.
        image.fill(Qt::black);
        QPainter painter(&image);
        menu.MenuDrawItem(&action, painter, image.rect(), state);
    }
    // Near the top right corner, beyond the end of a short caption, so the background alone is
    // read.
    QColor textArea() const { return image.pixelColor(195, 2); }
    QColor bar() const { return image.pixelColor(1, 1); }

    TJOVPPopupMenu menu;
    QAction action;
    QImage image;
};

struct StateCase
{
    const char *name;
    TOwnerDrawState state;
    TColor textArea;
    TColor bar;
};

class MenuItemColours : public MenuItemDrawing, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(MenuItemColours, FollowTheItemState)
{
    const StateCase &c = GetParam();
    draw(c.state);
    EXPECT_EQ(textArea(), colorFromBGR(c.textArea)) << c.name;
    EXPECT_EQ(bar(), colorFromBGR(c.bar)) << c.name;
}

// The order of the cases shows which state wins: disabled, grayed and inactive give silver and
// leave the bar blue even with odSelected, and selected beats checked. The lambda turns each name
// into part of a test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    States, MenuItemColours,
    ::testing::Values(StateCase{"plain", 0, clWhite, clBlue},
                      StateCase{"checked", odChecked, 16445155, clBlue},
                      StateCase{"selected", odSelected, clSkyBlue, clSkyBlue},
                      StateCase{"hotlight", odHotLight, clSkyBlue, clSkyBlue},
                      StateCase{"checkedAndSelected", odChecked | odSelected, clSkyBlue, clSkyBlue},
                      StateCase{"disabled", odDisabled, clSilver, clBlue},
                      StateCase{"disabledChecked", odDisabled | odChecked, clSilver, clBlue},
                      StateCase{"grayedSelected", odGrayed | odSelected, clSilver, clBlue},
                      StateCase{"inactive", odInactive, clSilver, clBlue}),
    [](const ::testing::TestParamInfo<StateCase> &info) { return std::string(info.param.name); });

// A selected item's background is sky blue, so a navy pixel right of the 34-pixel bar has to come
// from the caption. The wide letters give strokes with pixels of the pure colour, not just blended
// edges, and the search stops at the first one.
TEST_F(MenuItemDrawing, CaptionIsDrawnInTheStateFontColour)
{
    action.setText("WWWWWWWWWW");
    menu.Color = Qt::white;
    draw(odSelected);
    bool navy = false;
    for (int x = 34; x < 200 && !navy; ++x)
        for (int y = 0; y < 24 && !navy; ++y)
            navy = image.pixelColor(x, y) == colorFromBGR(clNavy);
    EXPECT_TRUE(navy);
}

// Row 12 is the middle of the 24-pixel item and carries the line; row 6 shows that the rest stays
// white.
TEST_F(MenuItemDrawing, SeparatorIsALineAcrossTheTextArea)
{
    action.setSeparator(true);
    draw(odChecked | odSelected); // a separator ignores the state colours
    EXPECT_EQ(textArea(), colorFromBGR(clWhite));
    EXPECT_EQ(image.pixelColor(100, 12), colorFromBGR(clBlack));
    EXPECT_EQ(image.pixelColor(100, 6), colorFromBGR(clWhite));
}

// The item has a valid image index, so hasBar alone keeps the glyph away. Point (17, 12) would lie
// inside a glyph centred in a 34-pixel bar, and the caption is emptied so that no letter can
// colour it.
TEST_F(MenuItemDrawing, WithoutBarTheTextAreaTakesTheWholeItemAndNoGlyphIsDrawn)
{
    TImageList images(16, 16);
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::green);
    images.add(glyph);
    menu.setImages(&images);
    setMenuItemImageIndex(&action, 0);
    menu.hasBar = false;
    action.setText(QString());
    draw(0);
    EXPECT_EQ(image.pixelColor(1, 1), colorFromBGR(clWhite));
    EXPECT_EQ(image.pixelColor(17, 12), colorFromBGR(clWhite));
}

TEST_F(MenuItemDrawing, RightToLeftPutsTheBarOnTheRight)
{
    menu.setLayoutDirection(Qt::RightToLeft);
    draw(0);
    EXPECT_EQ(image.pixelColor(198, 1), colorFromBGR(clBlue));
    EXPECT_EQ(image.pixelColor(1, 1), colorFromBGR(clWhite));
}

// Adds two pictures whose white surround is expected to give way to the bar's colour. Their order
// in the list matters: index 0, the green one, is the item's own, and index 1, the red one, is the
// checked glyph.
class MenuGlyphs : public MenuItemDrawing
{
protected:
    MenuGlyphs() : images(16, 16)
    {
        // A white picture with a green square in its middle; a red one.
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(Qt::white);
        for (int y = 6; y < 10; ++y)
            for (int x = 6; x < 10; ++x)
                glyph.setPixelColor(x, y, Qt::green);
        images.add(glyph);
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::white);
        red.setPixelColor(8, 8, Qt::red);
        images.add(red);
        menu.setImages(&images);
        setMenuItemImageIndex(&action, 0);
        menu.CheckedGlyphIndex = 1;
    }
    // The glyph sits centred in the 34-pixel bar: at (9, 4).
    QColor glyphPixel(int x, int y) const { return image.pixelColor(9 + x, 4 + y); }

    TImageList images;
};

TEST_F(MenuGlyphs, GlyphIsCentredInTheBarOnTheBarColour)
{
    draw(0);
    EXPECT_EQ(glyphPixel(7, 7), QColor(Qt::green));
    EXPECT_EQ(glyphPixel(0, 0), colorFromBGR(clBlue)); // background took the bar's colour
    draw(odSelected);
    EXPECT_EQ(glyphPixel(0, 0), colorFromBGR(clSkyBlue));
}

// The two points tell the pictures apart: (8, 8) is red in the second, and (7, 7) is green in the
// first but background in the second.
TEST_F(MenuGlyphs, CheckedItemShowsTheCheckedGlyph)
{
    draw(odChecked);
    EXPECT_EQ(glyphPixel(8, 8), QColor(Qt::red));
    EXPECT_EQ(glyphPixel(7, 7), colorFromBGR(clBlue));
}

TEST_F(MenuGlyphs, GreyedGlyphIsGreyAndLightened)
{
    draw(odDisabled);
    // Green (0, 255, 0) -> grey 85 -> lightened by 10 percent: 102.
    EXPECT_EQ(glyphPixel(7, 7), QColor(102, 102, 102));
    int grayedCalls = 0;
    // The handler gets the picture by reference, and what it leaves there is what the menu draws.
    menu.OnGrayedBitmap = [&](TJOVPPopupMenu *, QImage &bitmap) {
        ++grayedCalls;
        bitmap.fill(Qt::yellow);
    };
    draw(odDisabled);
    EXPECT_EQ(grayedCalls, 1);
    EXPECT_EQ(glyphPixel(7, 7), colorFromBGR(clBlue)); // all yellow = background
}

// Each channel moves by the given percentage of its distance to 255: 100 gains 15.5 and rounds to
// 116, 0 gains 25.5 and rounds to 26. A percentage above 100 stops at white.
TEST(MenuColours, LightenRoundsEachChannelTowardWhite)
{
    EXPECT_EQ(lightenColor(QColor(0, 100, 255), 10), QColor(26, 116, 255));
    EXPECT_EQ(lightenColor(QColor(10, 20, 30), 250), QColor(255, 255, 255));
    EXPECT_EQ(lightenColor(QColor(10, 20, 30), 0), QColor(10, 20, 30));
}

TEST(PopupMenu, DefaultsAndOwnerDrawStaysOn)
{
    TJOVPPopupMenu menu;
    EXPECT_TRUE(menu.ownerDraw());
    menu.setOwnerDraw(false);
    EXPECT_TRUE(menu.ownerDraw());
    EXPECT_TRUE(menu.hasBar);
    EXPECT_EQ(menu.barWidth, 34);
    EXPECT_EQ(menu.CheckedGlyphIndex, 0);
    EXPECT_EQ(menu.Color, colorFromBGR(clWhite));
    EXPECT_EQ(menu.DisabledFontColor, colorFromBGR(clGray));
}

TEST(PopupMenu, WholeMenuAndSubmenusAreOwnerDrawn)
{
    TJOVPPopupMenu menu;
    menu.addAction("Lire");
    QAction *write = menu.addAction("Programmer");
    QMenu *sub = menu.addMenu("Fichier");
    sub->addAction("Ouvrir");
    std::vector<QString> drawn;
    // Set on the top menu alone, yet it is called for the submenu's items too. It takes the place
    // of the menu's own drawing, so it must call MenuDrawItem to get the usual look.
    menu.OnDrawItem = [&](TJOVPPopupMenu *sender, QAction *item, QPainter &painter, const QRect &rect,
                          TOwnerDrawState state) {
        drawn.push_back(item->text());
        sender->MenuDrawItem(item, painter, rect, state);
    };
    menu.setActiveAction(write);
    QImage image(menu.sizeHint(), QImage::Format_ARGB32);
    menu.render(&image);
    EXPECT_EQ(drawn, (std::vector<QString>{"Lire", "Programmer", "Fichier"}));
    const QRect writeRect = menu.actionGeometry(write);
    EXPECT_EQ(image.pixelColor(writeRect.right() - 2, writeRect.center().y()), colorFromBGR(clSkyBlue));

    // Without this the names from the top menu would still be in the list compared below.
    drawn.clear();
    QImage subImage(sub->sizeHint(), QImage::Format_ARGB32);
    sub->render(&subImage);
    EXPECT_EQ(drawn, (std::vector<QString>{"Ouvrir"}));
    const QRect open = sub->actionGeometry(sub->actions().first());
    EXPECT_EQ(subImage.pixelColor(open.left() + 1, open.center().y()), colorFromBGR(clBlue));
}

TEST(PopupMenu, OwnerMeasuresItems)
{
    TJOVPPopupMenu menu;
    QAction *tall = menu.addAction("Grand");
    menu.addAction("Petit");
    // Width and height come in by reference; an item the handler leaves alone keeps the size it
    // came with. The width is checked as a minimum because other items can widen the column.
    menu.OnMeasureItem = [&](QAction *item, int &width, int &height) {
        if (item == tall) {
            width = 300;
            height = 60;
        }
    };
    menu.adjustSize();
    EXPECT_EQ(menu.actionGeometry(tall).height(), 60);
    EXPECT_GE(menu.actionGeometry(tall).width(), 300);
}

TEST(PopupMenu, DismissedTellsWhetherAnItemWasChosen)
{
    TJOVPPopupMenu menu;
    QAction *read = menu.addAction("Lire");
    std::vector<bool> dismissed;
    menu.OnDismissed = [&](QObject *sender, bool cancelled) {
        EXPECT_EQ(sender, &menu);
        dismissed.push_back(cancelled);
    };

    // Popup does not return until the menu closes, so the closing has to be queued first and runs
    // inside its event loop. Closing without a choice yields a null action and reports cancelled
    // as true.
    QTimer::singleShot(0, &menu, [&] { menu.close(); });
    EXPECT_EQ(menu.Popup(10, 10), nullptr);

    // Return chooses the active action, so that has to be set before the key is sent.
    QTimer::singleShot(0, &menu, [&] {
        menu.setActiveAction(read);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&menu, &enter);
    });
    EXPECT_EQ(menu.Popup(10, 10), read);
    EXPECT_EQ(dismissed, (std::vector<bool>{true, false}));
}

// The item under the keys or the mouse stands apart, whoever draws it (the
// menu, or a page that draws its own items): at its right end, where no
// caption reaches, it differs from the item at rest, ticked or greyed, also
// in menus whose selected and ticked colours are one, as the program's are.
TEST(MenuItemUnderTheKeys, StandsApartFromTickedAndGreyedItems)
{
    TJOVPPopupMenu menu;
    // With both fills equal, the background can no longer tell a selected item from a ticked one;
    // something else must.
    menu.SelectedColor = menu.CkeckedColor;
    QAction item(QStringLiteral("Gestion des profils"));
    const auto rightEnd = [&](TOwnerDrawState state) {
        QImage image(200, 24, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        menu.drawItem(&item, painter, image.rect(), state);
        painter.end();
        return image.copy(197, 0, 3, 24);
    };
    // The handler set in the second pass fills the whole item white whatever its state, so the
    // difference must be painted by drawItem after the handler has run.
    for (const bool ownDrawing : {false, true}) {
        SCOPED_TRACE(ownDrawing ? "a page's drawing" : "the menu's drawing");
        if (ownDrawing)
            menu.OnDrawItem = [](TJOVPPopupMenu *, QAction *, QPainter &painter, const QRect &rect, TOwnerDrawState) {
                painter.fillRect(rect, Qt::white);
            };
        EXPECT_NE(rightEnd(odSelected), rightEnd(0));
        EXPECT_NE(rightEnd(odSelected), rightEnd(odChecked));
        EXPECT_NE(rightEnd(odSelected | odChecked), rightEnd(odChecked));
        EXPECT_NE(rightEnd(odSelected | odGrayed), rightEnd(odGrayed));
    }
}

} // namespace

// The menu and its submenus keep the frame of the desktop's menus around
// their items: no edge of a white menu is left white.
TEST(PopupMenu, MenuAndSubmenusAreFramed)
{
    TJOVPPopupMenu menu;
    menu.addAction("Lire");
    QMenu *sub = menu.addMenu("Fichier");
    sub->addAction("Ouvrir");
    for (QMenu *shown : {static_cast<QMenu *>(&menu), sub}) {
        QImage image(shown->sizeHint(), QImage::Format_RGB32);
        // White beforehand, so an edge pixel the menu leaves unpainted counts the same as one it
        // paints white.
        image.fill(Qt::white);
        shown->render(&image);
        const QRgb white = qRgb(255, 255, 255);
        int plain = 0;
        // Corners are counted in both loops, which does no harm since the expected total is zero.
        for (int x = 0; x < image.width(); ++x)
            plain += (image.pixel(x, 0) == white) + (image.pixel(x, image.height() - 1) == white);
        for (int y = 0; y < image.height(); ++y)
            plain += (image.pixel(0, y) == white) + (image.pixel(image.width() - 1, y) == white);
        EXPECT_EQ(plain, 0) << shown->title().toStdString() << ": white pixels on the edge";
    }
}
