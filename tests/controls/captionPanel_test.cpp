/*
 * Checks the zones along a window's border, the caption panel that passes presses in them to its
 * window, the caption button and the conversion of colour numbers. The zone functions are called
 * directly with points on either side of each limit. The widgets get hand-made events through
 * sendEvent, which returns after the handlers have run, so each expectation can follow at once.
 * FakeWindow plays the window's part and records what the panel hands over. A QApplication must
 * exist before the widget tests run.
 */
#include "controls/JOVFormCaptionPanel.h"
#include "controls/SimiliBtnFrame.h"
#include "controls/colors.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "qtprint.h"

namespace {

struct ZoneCase
{
    int x, y;
    bool topSensitive;
    TBorderZone zone;
};

// A window of 200 x 100 with 5-pixel bands.
class BorderZones : public ::testing::TestWithParam<ZoneCase>
{
};

TEST_P(BorderZones, PointGivesZone)
{
    const ZoneCase c = GetParam();
    EXPECT_EQ(borderZoneAt(QPoint(c.x, c.y), QSize(200, 100), 5, c.topSensitive), c.zone)
        << c.x << "," << c.y;
}

// Most points come in neighbouring pairs around a limit: row 4 is the last of the top band, row 5
// the first below it. On the left the corner still holds column 15, on the right it begins at 200
// - 15 = 185, so the two sides are not exact mirror images. Column 200 and row 100 are the first
// ones outside the window.
INSTANTIATE_TEST_SUITE_P(
    Window, BorderZones,
    ::testing::Values(
        ZoneCase{100, 50, true, TBorderZone::None},
        ZoneCase{100, 0, true, TBorderZone::Top},
        ZoneCase{100, 4, true, TBorderZone::Top},
        ZoneCase{100, 5, true, TBorderZone::None},
        // The first 15 pixels of the top band are the corner.
        ZoneCase{15, 2, true, TBorderZone::TopLeft},
        ZoneCase{16, 2, true, TBorderZone::Top},
        ZoneCase{184, 2, true, TBorderZone::Top},
        ZoneCase{185, 2, true, TBorderZone::TopRight},
        ZoneCase{199, 0, true, TBorderZone::TopRight},
        // Top band off: no zone there, but the side bands' corners remain.
        ZoneCase{100, 2, false, TBorderZone::None},
        ZoneCase{2, 2, false, TBorderZone::TopLeft},
        ZoneCase{198, 2, false, TBorderZone::TopRight},
        // A point 3 pixels from the left and 10 from the top: top-left.
        ZoneCase{3, 10, true, TBorderZone::TopLeft},
        ZoneCase{3, 16, true, TBorderZone::Left},
        ZoneCase{3, 84, true, TBorderZone::Left},
        ZoneCase{3, 85, true, TBorderZone::BottomLeft},
        ZoneCase{197, 15, true, TBorderZone::TopRight},
        ZoneCase{197, 50, true, TBorderZone::Right},
        ZoneCase{197, 90, true, TBorderZone::BottomRight},
        ZoneCase{50, 95, true, TBorderZone::Bottom},
        ZoneCase{10, 99, true, TBorderZone::BottomLeft},
        ZoneCase{190, 99, true, TBorderZone::BottomRight},
        ZoneCase{200, 50, true, TBorderZone::None},
        ZoneCase{100, 100, true, TBorderZone::None}),
    [](const ::testing::TestParamInfo<ZoneCase> &info) {
        // Test names must be unique and may hold no signs such as a minus; the suffix keeps the
        // same point apart when it is tried with the top band on and off.
        return "x" + std::to_string(info.param.x) + "y" + std::to_string(info.param.y)
               + (info.param.topSensitive ? "" : "NoTop");
    });

// Negative coordinates would give invalid names in the table above, so they are tried here. Column
// 3 lies within the left band, so these points show that a matching column is not enough when the
// row is outside.
TEST(BorderZones, PointsOutsideTheWindowHaveNoZone)
{
    const QSize size(200, 100);
    EXPECT_EQ(borderZoneAt(QPoint(-1, 50), size, 5, true), TBorderZone::None);
    EXPECT_EQ(borderZoneAt(QPoint(3, -1), size, 5, true), TBorderZone::None);
    EXPECT_EQ(borderZoneAt(QPoint(3, -1), size, 5, false), TBorderZone::None);
    EXPECT_EQ(borderZoneAt(QPoint(3, 100), size, 5, true), TBorderZone::None);
}

TEST(BorderZones, OnAShortWindowTheTopCornerWins)
{
    // 20 pixels high: both side corners overlap; a point 12 down the right
    // edge is in the top corner first.
    const QSize size(200, 20);
    // Row 12 belongs to the top corner (up to 15) and also to the bottom one (from 20 - 15 = 5).
    EXPECT_EQ(borderZoneAt(QPoint(198, 12), size, 5, true), TBorderZone::TopRight);
    EXPECT_EQ(borderZoneAt(QPoint(2, 16), size, 5, true), TBorderZone::BottomLeft); // the bottom band first
    EXPECT_EQ(borderZoneAt(QPoint(2, 12), size, 5, false), TBorderZone::TopLeft);
}

TEST(BorderZoneEdges, CornersResizeTwoEdges)
{
    EXPECT_EQ(borderZoneEdges(TBorderZone::TopLeft), Qt::TopEdge | Qt::LeftEdge);
    EXPECT_EQ(borderZoneEdges(TBorderZone::BottomRight), Qt::BottomEdge | Qt::RightEdge);
    // A single edge is wrapped so that both sides have the flags type; joining two edges with |
    // gives that type already.
    EXPECT_EQ(borderZoneEdges(TBorderZone::Right), Qt::Edges(Qt::RightEdge));
    EXPECT_FALSE(borderZoneEdges(TBorderZone::None));
    // The rising diagonal, which fits the top-right corner.
    EXPECT_EQ(borderZoneCursor(TBorderZone::TopRight), Qt::SizeBDiagCursor);
}

// A frameless window that answers its zones as the window base does and
// records what reaches it.
class FakeWindow : public QWidget, public TJOVHitTestWindow
{
public:
    // The panel is a child of the window and is deleted with it. Its two handlers only count, so a
    // test can tell a press left to the panel from one passed on as a zone.
    FakeWindow()
    {
        resize(300, 200);
        panel = new TJOVFormCaptionPanel(this);
        panel->setGeometry(0, 0, 300, 30);
        panel->OnMouseDown = [this](TJOVFormCaptionPanel *, QMouseEvent *) { ++moves; };
        panel->OnDblClick = [this](TJOVFormCaptionPanel *) { ++doubleClicks; };
    }
    TBorderZone nonClientHitTest(const QPoint &p) const override
    {
        // Band width and top setting are read from the panel at each call, so a change made by a
        // test counts from the next press on.
        return borderZoneAt(p, size(), panel->SensitiveSize(), panel->TopSensitive());
    }
    void nonClientLeftButtonDown(TBorderZone zone, const QPoint &p) override
    {
        // Only records; no resize starts. The point arrives in window coordinates, which the tests
        // check with a shifted panel.
        pressedZone = zone;
        pressedAt = p;
    }

    TJOVFormCaptionPanel *panel;
    // Keeps the last zone reported, so a test must set it back to None before checking that a
    // press reports none.
    TBorderZone pressedZone = TBorderZone::None;
    QPoint pressedAt;
    int moves = 0;
    int doubleClicks = 0;
};

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // The position is given in the widget's own coordinates and the global one is derived from it.
    // The last button argument is the state after the event, hence no button for a release.
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(CaptionPanel, DefaultsAndPressesInBorderZonesGoToTheWindow)
{
    FakeWindow window;
    EXPECT_TRUE(window.panel->TopSensitive());
    EXPECT_EQ(window.panel->SensitiveSize(), 5);
    EXPECT_EQ(window.panel->frameShape(), QFrame::NoFrame);

    // Panel placed at x = 20 inside the window: panel point (0, 2) is the
    // window's top band at x = 20 -> Top.
    window.panel->move(20, 0);
    // The shift shows which coordinates are used: taken in the panel, x = 0 would fall in the
    // top-left corner, while in the window x = 20 is past the corner's last column, 15.
    sendMouse(window.panel, QEvent::MouseButtonPress, QPoint(0, 2));
    EXPECT_EQ(window.pressedZone, TBorderZone::Top);
    EXPECT_EQ(window.pressedAt, QPoint(20, 2));
    EXPECT_EQ(window.moves, 0);

    // Below the band: an ordinary press, which the window turns into a move.
    window.pressedZone = TBorderZone::None;
    sendMouse(window.panel, QEvent::MouseButtonPress, QPoint(100, 15));
    EXPECT_EQ(window.pressedZone, TBorderZone::None);
    EXPECT_EQ(window.moves, 1);

    // With the top band off the same point is an ordinary press too.
    window.panel->setTopSensitive(false);
    // In the window this is (120, 2), within the 5 rows of the top band, so only the switched-off
    // setting keeps it from being a zone.
    sendMouse(window.panel, QEvent::MouseButtonPress, QPoint(100, 2));
    EXPECT_EQ(window.pressedZone, TBorderZone::None);
    EXPECT_EQ(window.moves, 2);

    // A right-button press never resizes.
    window.panel->setTopSensitive(true);
    // Only the zone is checked for this button; the number of moves is left open.
    sendMouse(window.panel, QEvent::MouseButtonPress, QPoint(100, 2), Qt::RightButton);
    EXPECT_EQ(window.pressedZone, TBorderZone::None);

    sendMouse(window.panel, QEvent::MouseButtonDblClick, QPoint(100, 15));
    EXPECT_EQ(window.doubleClicks, 1);
}

TEST(CaptionPanel, WithoutAHitTestWindowEveryPressIsOrdinary)
{
    // A plain QWidget does not implement TJOVHitTestWindow, so the panel finds no one to ask. The
    // point (1, 1) would be a corner in FakeWindow.
    QWidget plain;
    auto *panel = new TJOVFormCaptionPanel(&plain);
    panel->setGeometry(0, 0, 100, 30);
    int presses = 0;
    panel->OnMouseDown = [&](TJOVFormCaptionPanel *, QMouseEvent *) { ++presses; };
    sendMouse(panel, QEvent::MouseButtonPress, QPoint(1, 1));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(panel->hitTestWindow(), nullptr);
}

class CaptionButton : public ::testing::Test
{
protected:
    void hover(QWidget *piece, bool enter)
    {
        // The event carries a type but no position, so this works only as long as the handlers do
        // not ask for one.
        QEvent event(enter ? QEvent::Enter : QEvent::Leave);
        QApplication::sendEvent(piece, &event);
    }
    void click(QWidget *piece)
    {
        // (2, 2) lies inside both Panel1 and Image1, so the release completes the click on either
        // of them.
        sendMouse(piece, QEvent::MouseButtonPress, QPoint(2, 2));
        sendMouse(piece, QEvent::MouseButtonRelease, QPoint(2, 2));
    }
    // Must stay declared before the button: members are initialised in this order and the button
    // needs a finished parent. The parent also deletes it.
    QWidget parent;
    TSimiliBtnFrame *button = new TSimiliBtnFrame(&parent);
};

TEST_F(CaptionButton, LayoutAndDefaultColours)
{
    EXPECT_EQ(button->size(), QSize(56, 28));
    EXPECT_EQ(button->Panel1->geometry(), QRect(0, 0, 32, 24));
    EXPECT_EQ(button->Image1->geometry(), QRect(5, 1, 22, 22));
    EXPECT_EQ(button->ActiveColor(), colorFromBGR(clRed));
    EXPECT_EQ(button->DisabledColor(), colorFromBGR(clSilver));
    EXPECT_TRUE(button->panelUsesParentBackground());
}

TEST_F(CaptionButton, HoverAndEnabledStatesSetThePanelColour)
{
    button->setInactiveColor(QColor(1, 2, 3));
    // Panel and image are separate widgets with enter and leave events of their own; each must
    // light up the same panel colour.
    for (QWidget *piece : {static_cast<QWidget *>(button->Panel1), static_cast<QWidget *>(button->Image1)}) {
        hover(piece, true);
        EXPECT_EQ(button->panelColor(), colorFromBGR(clRed));
        EXPECT_FALSE(button->panelUsesParentBackground());
        hover(piece, false);
        EXPECT_EQ(button->panelColor(), QColor(1, 2, 3));
        // At rest the inactive colour is kept but the parent's background shows; the two are
        // reported separately.
        EXPECT_TRUE(button->panelUsesParentBackground());
    }

    button->setEnabled(false);
    EXPECT_EQ(button->panelColor(), colorFromBGR(clSilver));
    EXPECT_FALSE(button->panelUsesParentBackground());
    // Hovering a disabled button changes nothing.
    hover(button->Panel1, true);
    EXPECT_EQ(button->panelColor(), colorFromBGR(clSilver));
    // Ends the hover before the button is enabled again, so the colour expected next is the
    // inactive one.
    hover(button->Panel1, false);

    button->setEnabled(true);
    EXPECT_EQ(button->panelColor(), QColor(1, 2, 3));
    EXPECT_TRUE(button->panelUsesParentBackground());
}

TEST_F(CaptionButton, ClickCallsOnButtonClickElseRunsTheAction)
{
    QAction action;
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
    button->setToolTip("frame hint");
    button->setAction(&action);
    // The action has neither text nor hint; setting it leaves the frame's own hint empty.
    EXPECT_TRUE(button->toolTip().isEmpty());

    click(button->Image1);
    EXPECT_EQ(triggered, 1);
    click(button->Panel1);
    EXPECT_EQ(triggered, 2);

    int clicks = 0;
    // Once a handler is set it takes the place of the action: the click below counts here and the
    // action's count stays at 2.
    button->OnButtonClick = [&](TSimiliBtnFrame *sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    click(button->Image1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(triggered, 2);

    // A release outside the piece is no click.
    sendMouse(button->Panel1, QEvent::MouseButtonPress, QPoint(2, 2));
    // Panel1 is 32 x 24, so (50, 50) is outside although the press was inside.
    sendMouse(button->Panel1, QEvent::MouseButtonRelease, QPoint(50, 50));
    EXPECT_EQ(clicks, 1);
}

// Blue is in the high byte and red in the low one: 0xFF8040 gives red 40, green 80, blue FF, and
// 16749608 is 0xFF9428. For clBtnFace only validity is checked, not a fixed colour.
TEST(Colors, BGRNumbersAndNamedColours)
{
    EXPECT_EQ(colorFromBGR(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colorFromBGR(0xFF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(colorFromBGR(clSkyBlue), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(colorFromBGR(16749608), QColor(0x28, 0x94, 0xFF));
    EXPECT_FALSE(colorFromBGR(clNone).isValid());
    EXPECT_TRUE(colorFromBGR(clBtnFace).isValid());
    EXPECT_EQ(colorToBGR(QColor(0x12, 0x34, 0x56)), 0x563412u);
    // An invalid colour and clNone stand for each other in both directions.
    EXPECT_EQ(colorToBGR(QColor()), clNone);
}

} // namespace
