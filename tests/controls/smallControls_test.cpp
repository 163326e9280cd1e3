/*
 * Exercises small Qt controls and helpers: pictures and image lists, list boxes, group boxes, tree
 * views, a speed button, a check list and callbacks run after a window's first paint. Each test
 * builds its own controls, sets them through public fields and setters or sends them synthetic
 * events, which sendEvent delivers before it returns. Results are read back from getters, from
 * callbacks that count or record, and from pixels of a control rendered into an image. The event
 * loop runs only where layout or painting has to catch up. A QApplication must exist before the
 * tests start, since they create widgets.
 */
#include "controls/afterFirstPaint.h"
#include "controls/CheckListBox.h"
#include "controls/ImageList.h"
#include "controls/JOVGroupBox.h"
#include "controls/JOVListBox.h"
#include "controls/JOVRadioGroup.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVTreeView.h"
#include "controls/VisuBitmap.h"
#include "controls/colors.h"
#include "controls/multilanguage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "qtprint.h"

namespace {

QImage filled(QColor color)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// ---------------------------------------------------------------- picture

class VisuBitmap : public ::testing::Test
{
protected:
    VisuBitmap() : list(8, 8)
    {
        // The order fixes the indexes the tests count on: red 0, green 1, blue 2, yellow 3, cyan
        // 4.
        for (QColor c : {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan})
            list.add(filled(c));
    }
    // Needs a picture to be present: a null image has no pixel at (1, 1) and would give an invalid
    // colour.
    QColor shown() const { return visu.pixmap().toImage().pixelColor(1, 1); }

    // Declared before visu, so it is destroyed after it and outlives the control that points at
    // it.
    TImageList list;
    TJOVVisuBitmap visu;
};

TEST_F(VisuBitmap, ShowsOffsetPlusIndexOrNothing)
{
    EXPECT_EQ(visu.imageIndex(), -1);
    visu.setImages(&list);
    // A list alone shows nothing while no index has been chosen.
    EXPECT_FALSE(visu.hasPicture());
    visu.setOffsetImages(2);
    // Offset 2 plus index 2 gives picture 4, the cyan one; the control also takes the picture's 8
    // x 8 size.
    visu.setImageIndex(2);
    ASSERT_TRUE(visu.hasPicture());
    EXPECT_EQ(shown(), QColor(Qt::cyan));
    EXPECT_EQ(visu.size(), QSize(8, 8));
    visu.setImageIndex(3); // 2 + 3 = 5, outside a list of 5
    EXPECT_FALSE(visu.hasPicture());
    // The list grows: the picture appears.
    list.add(filled(Qt::magenta));
    // No setter was called in between: the list's own growth to 6 pictures makes position 5 valid
    // and has to reach the control.
    ASSERT_TRUE(visu.hasPicture());
    EXPECT_EQ(shown(), QColor(Qt::magenta));
}

TEST_F(VisuBitmap, NewListResetsIndexAndOffsetAndAFreedListShowsNothing)
{
    int indexChanges = 0, offsetChanges = 0;
    visu.onImageIndexChange = [&](TJOVVisuBitmap *) { ++indexChanges; };
    visu.onImageOffsetChange = [&](TJOVVisuBitmap *) { ++offsetChanges; };
    visu.setImages(&list);
    visu.setImageIndex(1);
    visu.setOffsetImages(1);
    // Counted before the second list is installed, so these numbers cover the explicit setters
    // alone and say nothing of whether a reset reports too.
    EXPECT_EQ(indexChanges, 1);
    EXPECT_EQ(offsetChanges, 1);
    {
        // Lives only to the end of this block, so it is destroyed while the control still shows
        // it.
        TImageList other(8, 8);
        other.add(filled(Qt::black));
        visu.setImages(&other);
        EXPECT_EQ(visu.imageIndex(), 0);
        EXPECT_EQ(visu.offsetImages(), 0);
        EXPECT_EQ(shown(), QColor(Qt::black));
        // The old list no longer drives the picture.
        list.clear();
        EXPECT_TRUE(visu.hasPicture());
    }
    // The control has to forget a destroyed list by itself; otherwise the index set next would be
    // looked up through a dangling pointer.
    EXPECT_EQ(visu.images(), nullptr);
    visu.setImageIndex(0);
    EXPECT_FALSE(visu.hasPicture());
}

TEST(ImageList, PicturesDrawnOnDemandAreMadeOnceAtTheListsSize)
{
    TImageList list(8, 8);
    std::vector<int> made;
    // Records each index it is asked for, so that made shows both which pictures were drawn and in
    // what order.
    list.setPictures(3, [&](int index) {
        made.push_back(index);
        // Size and format both differ from what the list hands out, so the checks below see the
        // scaling and the conversion to ARGB32.
        QImage picture(16, 16, QImage::Format_RGB32); // scaled down to the list's size
        picture.fill(index == 1 ? Qt::green : Qt::red);
        return picture;
    });
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(made.empty());
    const QImage second = list.image(1);
    EXPECT_EQ(second.size(), QSize(8, 8));
    EXPECT_EQ(second.format(), QImage::Format_ARGB32);
    EXPECT_EQ(second.pixelColor(4, 4), QColor(Qt::green));
    // A second request for the same index must come from the stored picture: made still holds a
    // single 1.
    list.image(1);
    EXPECT_EQ(made, std::vector<int>{1});
    // One past the end and below zero both give a null image, without calling the drawing
    // function.
    EXPECT_TRUE(list.image(3).isNull());
    EXPECT_TRUE(list.image(-1).isNull());
    // A picture added after them takes the next index; a control showing
    // the first one draws it then.
    EXPECT_EQ(list.add(filled(Qt::blue)), 3);
    TJOVVisuBitmap visu;
    visu.setImages(&list);
    visu.setImageIndex(0);
    EXPECT_EQ(visu.pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
    // Index 2 was not requested by anyone, so it is still not drawn.
    EXPECT_EQ(made, (std::vector<int>{1, 0}));
}

// ---------------------------------------------------------------- list box

class ListBox : public ::testing::Test
{
protected:
    ListBox()
    {
        box.resize(100, 200);
        box.addItems({"zéro", "un", "deux"});
        // A colour the tests search for in rendered pixels; the checks that a row is not tracked
        // rely on the style not using it for ordinary or selected rows.
        box.MouseTrackingColor = QColor(255, 0, 255);
        box.MouseTrackingFontColor = Qt::white;
        box.show();
    }
    // Item rectangles are in viewport coordinates, and the viewport is what receives the mouse, so
    // the move is sent there. The tracked index is up to date on return.
    void moveTo(int row)
    {
        const QPoint p = box.visualItemRect(box.item(row)).center();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), box.viewport()->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &move);
    }
    // Paints the viewport afresh, then samples near the row's right edge, where the short item
    // texts do not reach, so the background is read and not a letter.
    QColor rowColour(int row)
    {
        QImage image(box.viewport()->size(), QImage::Format_ARGB32);
        box.viewport()->render(&image);
        const QRect r = box.visualItemRect(box.item(row));
        return image.pixelColor(r.right() - 2, r.center().y());
    }
    TJOVListBox box;
};

TEST_F(ListBox, StandardStyleStillPaintsTheTrackedItem)
{
    EXPECT_EQ(box.Style(), TListBoxStyle::lbStandard);
    // The style asked for and the style used for drawing are separate: a standard list is
    // owner-drawn underneath, which lets it paint the tracked row.
    EXPECT_EQ(box.drawingStyle(), TListBoxStyle::lbOwnerDrawFixed);
    EXPECT_EQ(box.MouseTrackingIndex(), -1);
    // The index follows the mouse even while MouseTracking is off; that flag decides only whether
    // the row is coloured.
    moveTo(1);
    EXPECT_EQ(box.MouseTrackingIndex(), 1);
    EXPECT_NE(rowColour(1), QColor(255, 0, 255)); // tracking is off
    box.MouseTracking = true;
    // No new move is needed: the row remembered earlier is coloured at the next paint.
    EXPECT_EQ(rowColour(1), QColor(255, 0, 255));
    EXPECT_NE(rowColour(0), QColor(255, 0, 255));
    // A selected item keeps the selection colours.
    box.setItemIndex(1);
    EXPECT_NE(rowColour(1), QColor(255, 0, 255));
}

TEST_F(ListBox, OwnerDrawStyleHandsItemsToTheOwnerWithTrackingColours)
{
    box.setStyle(TListBoxStyle::lbOwnerDrawFixed);
    box.MouseTracking = true;
    moveTo(2);
    std::map<int, QColor> brushes;
    // The painter arrives with its brush already set for the row. Filling with that brush makes it
    // visible to rowColour as well as to the recorded map.
    box.OnDrawItem = [&](TJOVListBox *, int index, QPainter &painter, const QRect &rect, TOwnerDrawState) {
        brushes[index] = painter.brush().color();
        painter.fillRect(rect, painter.brush());
    };
    // Must come before the checks on brushes: the rendering inside rowColour is what calls
    // OnDrawItem and fills the map.
    EXPECT_EQ(rowColour(2), QColor(255, 0, 255));
    EXPECT_EQ(brushes.size(), 3u);
    EXPECT_EQ(brushes[2], QColor(255, 0, 255));
    EXPECT_NE(brushes[0], QColor(255, 0, 255));
    EXPECT_EQ(TJOVListBox().drawingStyle(), TListBoxStyle::lbOwnerDrawFixed);
}

TEST_F(ListBox, SettingItemIndexReportsTheChange)
{
    int changes = 0;
    box.OnItemIndexChange = [&](TJOVListBox *) { ++changes; };
    // Set by code and not by a click; the change is reported all the same, and once.
    box.setItemIndex(2);
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(ListBox, FixedItemHeightColumnsAndTheOwnersEvents)
{
    box.setItemHeight(13);
    EXPECT_EQ(box.visualItemRect(box.item(1)).height(), 13);
    // Rows follow each other without a gap: the second starts exactly 13 pixels below the first.
    EXPECT_EQ(box.visualItemRect(box.item(1)).top(), box.visualItemRect(box.item(0)).top() + 13);
    // With these there are 18 items; at 13 pixels each they need 234 pixels, more than the box's
    // 200, so one column cannot hold them.
    box.addItems({"trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze", "douze", "treize",
                  "quatorze", "quinze", "seize", "dix-sept"});
    box.setColumns(2);
    // Lets pending layout work finish before item positions are read.
    QApplication::processEvents();
    EXPECT_GT(box.visualItemRect(box.item(box.count() - 1)).left(), 0); // the last items flow to column 2
    box.setColumns(0);

    int clicks = 0, doubleClicks = 0, keys = 0;
    box.OnClick = [&](TJOVListBox *) { ++clicks; };
    box.OnDblClick = [&](TJOVListBox *) { ++doubleClicks; };
    box.OnKeyDown = [&](TJOVListBox *, QKeyEvent *event) {
        ++keys;
        // Accepting the event marks the key as consumed; Down is left alone, so the list's own
        // navigation still handles it.
        if (event->key() == Qt::Key_Escape)
            event->accept();
    };
    const QPoint p = box.visualItemRect(box.item(2)).center();
    // On a release, Qt reports the buttons still held, hence none. The double-click event must
    // count as a double click without adding a second click.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
        QMouseEvent event(type, QPointF(p), box.viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &event);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(box.ItemIndex(), 2);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&box, &down);
    EXPECT_EQ(box.ItemIndex(), 3); // not consumed: the list moves on
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &escape);
    // Both keys reached the handler, the one it consumed and the one it let through.
    EXPECT_EQ(keys, 2);
}

// A list in columns sized to hold its items shows every one of them, each
// column as many items high as the list's height holds, without a scroll
// bar eating a row; one too short for them scrolls sideways to the rest.
TEST(ListBoxColumns, SizedForItsItemsShowsThemAllInItsColumns)
{
    // The list fits when items is at most columns times rowsHigh.
    struct Case
    {
        int items, columns, rowsHigh;
        bool fits;
    };
    // With 2 columns of 12 there are 24 places: 23 leaves one free, 24 fills them exactly and 30
    // overflows. 6 items in 3 columns of 2 is another exact fit.
    for (const Case &c : {Case{23, 2, 12, true}, Case{24, 2, 12, true}, Case{6, 3, 2, true}, Case{30, 2, 12, false}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.columns) + " columns");
        TJOVListBox box;
        box.setItemHeight(16);
        for (int i = 0; i < c.items; ++i)
            box.addItem(QString::number(i));
        box.setColumns(c.columns);
        // The 5 spare pixels are less than a 16-pixel row, so they cannot make room for one more
        // item per column.
        box.resize(c.columns * 55, c.rowsHigh * 16 + 5);
        box.show();
        QApplication::processEvents();
        const QRect view = box.viewport()->rect();
        const QRect last = box.visualItemRect(box.item(c.items - 1));
        if (c.fits) {
            // Item rowsHigh - 1 should be the last of the first column, for example item 11 of 12.
            // A scroll bar taking height would push it into the second column and change its left
            // edge.
            EXPECT_EQ(box.visualItemRect(box.item(c.rowsHigh - 1)).left(), box.visualItemRect(box.item(0)).left())
                << "a column holds fewer items than the list's height";
            EXPECT_TRUE(view.contains(last)) << "the last item lies out of view";
            EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
        } else {
            // Of 30 items, 24 fill the two visible columns, so item 29 falls in a third one,
            // reached by scrolling.
            EXPECT_FALSE(view.contains(last));
            EXPECT_TRUE(box.horizontalScrollBar()->isVisible()) << "the rest cannot be reached";
        }
    }
}

// ---------------------------------------------------------------- group boxes

TEST(GroupBoxes, FlatFrameTakesTheBorderColours)
{
    TJOVGroupBox box;
    box.resize(100, 60);
    EXPECT_EQ(box.BorderColor, colorFromBGR(clWindowFrame));
    EXPECT_EQ(box.BorderDisabledColor, colorFromBGR(clSilver));
    // Turns on the flat frame, the one drawn in BorderColor.
    box.Ctl3D = false;
    box.BorderColor = QColor(255, 0, 0);
    // The top line runs through the middle of the title's height, not along the box's edge: a
    // 16-pixel font puts it at y = 7.
    const int top = QFontMetrics(box.font()).height() / 2 - 1;
    // Renders the box again on each call, so a change made between two calls shows. The white fill
    // keeps undrawn pixels apart from the frame.
    auto frameAt = [&](int x, int y) {
        QImage image(box.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        box.render(&image);
        return image.pixelColor(x, y);
    };
    EXPECT_EQ(frameAt(0, 40), QColor(255, 0, 0));
    EXPECT_EQ(frameAt(99, 40), QColor(255, 0, 0));
    EXPECT_EQ(frameAt(50, 59), QColor(255, 0, 0));
    EXPECT_EQ(frameAt(50, top), QColor(255, 0, 0));
    box.setEnabled(false);
    // BorderColor is still red here; disabling the box switches the frame to BorderDisabledColor,
    // left at its default.
    EXPECT_EQ(frameAt(0, 40), colorFromBGR(clSilver));
}

TEST(GroupBoxes, RadioGroupKeepsItemsAndTheCheckedItem)
{
    TJOVRadioGroup group;
    group.setItems({"Aucun", "Bip", "Vibreur"});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.setItemIndex(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    group.setItems({"None", "Beep", "Vibrator"});
    // The checked position survives a change of texts as long as it exists in the new list; with a
    // single item, position 2 is gone and the group falls back to -1.
    EXPECT_EQ(group.ItemIndex(), 2);
    group.setItems({"None"});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.setItems({"A", "B"});
    group.setItemIndex(0);
    group.setItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);

    // Its items travel in language files.
    group.setObjectName("alertGroup");
    QWidget window;
    window.setObjectName("form");
    group.setParent(&window);
    QStringList lines;
    saveComponentStrings(&window, &lines);
    // The number after the equals sign is the count of items.
    EXPECT_TRUE(lines.contains("Items:$TStrings=2"));
    // Only item 1 is given, so item 0 keeps its text "A". The names are in capitals and the class
    // part is just "x", yet both entries still find their component.
    const QStringList read{"<>FORM:QWidget", ">ALERTGROUP:x", "Items:$TStrings=2", "*1*Bé"};
    EXPECT_TRUE(applyLanguageStrings(&window, QString(), &read));
    EXPECT_EQ(group.Items(), QStringList({"A", "Bé"}));
    // The window was declared after the group and is destroyed first. It would delete its
    // children, and the group lives on the stack, so it has to be detached.
    group.setParent(nullptr);
}

// ---------------------------------------------------------------- tree view

TEST(TreeView, NodesCarryTheirPageSlotAndWheelNotchesReachTheOwner)
{
    TJOVTreeView tree;
    // Building the node with the tree as parent inserts it as a top-level item and gives the tree
    // ownership.
    auto *node = new TJOVTreeNode(&tree, QStringList{"Identités"});
    EXPECT_EQ(node->reference, 0);
    node->reference = 7;
    EXPECT_EQ(static_cast<TJOVTreeNode *>(tree.topLevelItem(0))->reference, 7);

    int down = 0, up = 0;
    tree.OnMouseWheelDown = [&](TJOVTreeView *, Qt::KeyboardModifiers, const QPoint &, bool &handled) {
        ++down;
        handled = true;
    };
    tree.OnMouseWheelUp = [&](TJOVTreeView *, Qt::KeyboardModifiers, const QPoint &, bool &) { ++up; };
    // 120 is one wheel notch; a negative delta turns the wheel down.
    for (int delta : {-120, 120}) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree.viewport(), &wheel);
    }
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 1);
}

TEST(TreeView, OwnerMayRefuseOrAdjustASizeChange)
{
    TJOVTreeView tree;
    tree.resize(200, 300);
    // The page tree refuses widths from 1 to 50 and keeps its height.
    tree.OnCanResize = [](TJOVTreeView *view, int &width, int &height, bool &resize) {
        // Zero stays allowed, so the tree can be closed completely while widths from 1 to 50 are
        // refused.
        resize = !(width >= 1 && width <= 50);
        height = view->height();
    };
    EXPECT_FALSE(tree.resizeChecked(30, 300));
    EXPECT_EQ(tree.size(), QSize(200, 300));
    // Width 0 passes, but the handler puts the current height back, so the 120 asked for is
    // dropped and 300 stays.
    EXPECT_TRUE(tree.resizeChecked(0, 120));
    EXPECT_EQ(tree.size(), QSize(0, 300));
    EXPECT_TRUE(tree.resizeChecked(216, 300));
    EXPECT_EQ(tree.width(), 216);
    // Without a handler the size is applied as asked, even a width of 40 that was refused a moment
    // ago.
    tree.OnCanResize = nullptr;
    EXPECT_TRUE(tree.resizeChecked(40, 100));
    EXPECT_EQ(tree.size(), QSize(40, 100));
}

// ---------------------------------------------------------------- speed button

TEST(SpeedButton, HoveredFillsActiveColourDisabledTheParentsColour)
{
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    parent.setPalette(palette);
    auto *button = new TJOVSpeedButton(&parent);
    button->resize(40, 30);
    EXPECT_EQ(button->ActiveColor, colorFromBGR(16749608));
    // A glyph strip of two pictures: the first is shown, its bottom-left
    // colour transparent.
    QImage strip(32, 16, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    // The red dash lies in the first 16-pixel picture only, on row 8. The bottom-left pixel stays
    // white, which makes white the transparent colour.
    for (int x = 4; x < 12; ++x)
        strip.setPixelColor(x, 8, Qt::red);
    button->setGlyph(strip, 2);
    EXPECT_EQ(button->Glyph().size(), QSize(16, 16));
    EXPECT_EQ(button->Glyph().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(button->Glyph().pixelColor(8, 8), QColor(Qt::red));

    // Fills with black first, so a corner the button left unpainted would not pass for either
    // expected colour.
    auto corner = [&] {
        QImage image(button->size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        button->render(&image);
        return image.pixelColor(1, 1);
    };
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(corner(), colorFromBGR(16749608));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->isHovered());
    button->setEnabled(false);
    // The parent's window colour was set to an unusual value above, so this match can only come
    // from the parent's palette.
    EXPECT_EQ(corner(), QColor(10, 20, 30));
}

// ---------------------------------------------------------------- check list

TEST(CheckList, EnterClicksOkAndEscapeClicksCancel)
{
    TJOVCheckListBox box;
    EXPECT_EQ(box.size(), QSize(202, 240));
    EXPECT_EQ(box.btOk->size(), QSize(70, 26));
    EXPECT_TRUE(box.btOk->text().isEmpty());
    int ok = 0, cancel = 0;
    QObject::connect(box.btOk, &QPushButton::clicked, [&] { ++ok; });
    QObject::connect(box.btCancel, &QPushButton::clicked, [&] { ++cancel; });
    auto press = [](QWidget *target, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    // The keys act for the whole control wherever they land: Enter on the cancel button still
    // clicks OK, and Escape on the OK button still clicks cancel. That makes two of each.
    press(box.CheckListBox, Qt::Key_Return);
    press(box.btCancel, Qt::Key_Enter);
    press(box.btOk, Qt::Key_Escape);
    press(&box, Qt::Key_Escape);
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(cancel, 2);

    // The owner's key handler takes the control's own keys.
    int handled = 0;
    // Once a handler is set, Return goes to it and no longer clicks OK, so ok stays at 2.
    box.OnKeyDown = [&](TJOVCheckListBox *, QKeyEvent *) { ++handled; };
    press(&box, Qt::Key_Return);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(ok, 2);
    // Its pieces are its own: a window it sits on does not write them.
    QWidget window;
    window.setObjectName("form");
    box.setParent(&window);
    box.setObjectName("choice");
    for (QObject *o : ownedComponents(&window))
        EXPECT_EQ(o, &box);
    // The window is destroyed before the box and would otherwise delete it, though it lives on the
    // stack.
    box.setParent(nullptr);
}

// ---------------------------------------------------------------- first paint

// Runs the event loop until done or two seconds have passed.
void processUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    // Gives up quietly after the time limit, so callers must check the outcome themselves.
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(AfterFirstPaint, RunsOnceWhenTheWindowHasBeenPaintedLowPriorityLast)
{
    // A window wholly covered by a child: only the child is painted.
    QWidget window;
    window.resize(200, 100);
    auto *cover = new QLabel(QStringLiteral("texte"), &window);
    // Filling its own background over the window's full area is what makes the label hide the
    // window.
    cover->setAutoFillBackground(true);
    cover->setGeometry(0, 0, 200, 100);
    QStringList calls;
    // Registered first on purpose: running last then proves that priority decides, not the order
    // of the calls.
    afterFirstPaint(&window, [&] { calls << QStringLiteral("low"); }, Qt::LowEventPriority);
    afterFirstPaint(&window, [&] { calls << QStringLiteral("normal"); });

    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.isEmpty()) << "not shown yet";
    window.show();
    processUntil([&] { return calls.size() == 2; });
    EXPECT_EQ(calls, QStringList({QStringLiteral("normal"), QStringLiteral("low")}));

    // Causes further paints of the window and its label; neither callback may run again.
    window.repaint();
    cover->setText(QStringLiteral("autre"));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 2) << "only the first paint counts";
}

TEST(AfterFirstPaint, AWindowGoneBeforeItsFirstPaintCallsNothing)
{
    bool called = false;
    auto *gone = new QWidget;
    afterFirstPaint(gone, [&] { called = true; });
    delete gone;
    // Another window's paint reaches no leftover watcher.
    QWidget other;
    other.resize(50, 50);
    bool otherPainted = false;
    // Serves as the signal that a first paint has been handled; only then does an untouched called
    // mean that the deleted window's callback is gone.
    afterFirstPaint(&other, [&] { otherPainted = true; });
    other.show();
    processUntil([&] { return otherPainted; });
    EXPECT_TRUE(otherPainted);
    EXPECT_FALSE(called);
}

} // namespace
