/*
 * Checks TmodelForm through its public members: the border zones used for resizing, the caption
 * bar and its buttons, the modal result and the dragging of the window. Tests start from a form
 * given by makeForm, or finish one by hand when something must be set before finishCreate, then
 * act on it by calls, handlers or Qt events and compare the state that follows. The modal tests
 * queue their closing action before ShowModal, which returns only once the window is closed. The
 * drag tests swap a hook that lives outside the form and put the earlier one back at their end.
 */
#include "formTestUtils.h"
#include "support/waitFor.h"

#include "controls/JOVFormCaptionPanel.h"
#include "controls/SimiliBtnFrame.h"
#include "pages/base/modelForm.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The form has no owner widget, so the returned unique_ptr is what deletes it. The size goes
// through the form's own setSize before a test can install an OnCanResize rule.
std::unique_ptr<TmodelForm> makeForm(int width = 200, int height = 100)
{
    std::unique_ptr<TmodelForm> form(TmodelForm::create<TmodelForm>(nullptr));
    form->setSize(width, height);
    return form;
}

struct HitCase
{
    // In the form's own coordinates; on a 200 by 100 form the last pixel is (199, 99).
    QPoint point;
    bool topSensitive;
    TBorderZone expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HitCase.
// A failing case then reads "(100, 2) top off" instead of a dump of bytes.
void PrintTo(const HitCase &hit, std::ostream *os)
{
    *os << '(' << hit.point.x() << ", " << hit.point.y() << (hit.topSensitive ? ")" : ") top off");
}

class ModelFormHitTest : public ::testing::TestWithParam<HitCase>
{
};

TEST_P(ModelFormHitTest, AnswersTheBorderZones)
{
    // The right and bottom cases are measured from this size: x 198 lies 2 pixels from the right
    // edge. Corners reach further along an edge than the border is thick, so (3, 10) is TopLeft
    // and (190, 98) is BottomRight.
    auto form = makeForm(200, 100);
    // Switching the top off removes the plain Top zone only: (100, 2) turns to None while (3, 10)
    // stays TopLeft.
    form->CaptionPanel->setTopSensitive(GetParam().topSensitive);
    EXPECT_EQ(form->nonClientHitTest(GetParam().point), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ModelFormHitTest,
    ::testing::Values(HitCase{{3, 10}, true, TBorderZone::TopLeft}, HitCase{{3, 50}, true, TBorderZone::Left},
                      HitCase{{100, 2}, true, TBorderZone::Top}, HitCase{{100, 2}, false, TBorderZone::None},
                      HitCase{{3, 10}, false, TBorderZone::TopLeft},
                      HitCase{{198, 50}, true, TBorderZone::Right},
                      HitCase{{190, 98}, true, TBorderZone::BottomRight},
                      HitCase{{100, 50}, true, TBorderZone::None}));

TEST(ModelForm, ZeroBorderSizeSwitchesResizingOff)
{
    auto form = makeForm();
    // Both points below lie on outermost pixels, where a border of even one pixel would still
    // answer a zone.
    form->sensitiveBorderSize = 0;
    EXPECT_EQ(form->nonClientHitTest({0, 50}), TBorderZone::None);
    EXPECT_EQ(form->nonClientHitTest({199, 99}), TBorderZone::None);
}

TEST(ModelForm, CreationSetsButtonsBordersAndColours)
{
    auto form = makeForm();
    EXPECT_EQ(form->sensitiveBorderSize, 5);
    EXPECT_EQ(form->CaptionPanel->SensitiveSize(), 5);
    EXPECT_EQ(form->leftBorder->width(), 5);
    EXPECT_EQ(form->bottomBorder->height(), 5);
    EXPECT_EQ(form->BtnActiveColor, QColor(0x28, 0x94, 0xFF));
    EXPECT_EQ(form->closeSpeedButton->ActiveColor(), QColor(Qt::red));
    EXPECT_EQ(form->minimizeSpeedButton->ActiveColor(), form->BtnActiveColor);

    // Built by hand because the icons have to be set between construction and finishCreate, which
    // decides from them which buttons to hide.
    std::unique_ptr<TmodelForm> noIcons(new TmodelForm);
    noIcons->setBorderIcons(biSystemMenu);
    noIcons->finishCreate();
    // isHidden tells an explicitly hidden child apart even though the form is not shown; isVisible
    // would be false for all three buttons.
    EXPECT_TRUE(noIcons->minimizeSpeedButton->isHidden());
    EXPECT_TRUE(noIcons->maximizeOrRestoreSpeedButton->isHidden());
    EXPECT_FALSE(noIcons->closeSpeedButton->isHidden());
}

TEST(ModelForm, InactiveWindowShowsItsCaptionInSilver)
{
    auto form = makeForm();
    const QColor normal = form->CaptionPanelNormalFontColor;
    // ActivationChange does not say which way the activation went, so the form has to be inactive
    // already for the event below to mean a loss of activation.
    ASSERT_FALSE(form->isActiveWindow());
    QEvent deactivated(QEvent::ActivationChange);
    QApplication::sendEvent(form.get(), &deactivated);
    EXPECT_EQ(form->CaptionPanel->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(form->CaptionPanel->CaptionBold());
    // Silver goes to the panel's palette only. The stored normal colour has to survive, or nothing
    // would remember what to go back to.
    EXPECT_EQ(form->CaptionPanelNormalFontColor, normal);
}

TEST(ModelForm, CaptionButtonsAreRightAligned)
{
    auto form = makeForm(300, 100);
    form->show();
    const int panelWidth = form->CaptionPanel->width();
    EXPECT_EQ(panelWidth, 300);
    // The close button keeps 10 pixels free on its right; the other two are chained to its left
    // without a gap, so a change of one width shifts those before it.
    EXPECT_EQ(form->closeSpeedButton->x(), 300 - form->closeSpeedButton->width() - 10);
    EXPECT_EQ(form->maximizeOrRestoreSpeedButton->x() + form->maximizeOrRestoreSpeedButton->width(),
              form->closeSpeedButton->x());
    EXPECT_EQ(form->minimizeSpeedButton->x() + form->minimizeSpeedButton->width(),
              form->maximizeOrRestoreSpeedButton->x());
}

TEST(ModelForm, CaptionSetsTitleAndCaptionBar)
{
    auto form = makeForm();
    form->setCaption(QStringLiteral("Sélection"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Sélection"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sélection"));
    EXPECT_EQ(form->CaptionPanel->Caption(), QStringLiteral("Sélection"));
}

TEST(ModelForm, LanguageFilesLeaveTheCaptionAndBordersAlone)
{
    auto form = makeForm();
    QStringList names;
    form->getWithOutListForMultilanguage(&names);
    EXPECT_EQ(names, QStringList({"CaptionPanel", "leftBorder", "rightBorder", "bottomBorder"}));
    form->getWithOutListForMultilanguage(nullptr); // nothing to add to
}

TEST(ModelForm, FirstShowTimerRunsOnce)
{
    auto form = makeForm();
    ASSERT_NE(form->Timer1, nullptr);
    form->show();
    // The form sets Timer1 to null once the timer has run, so the pointer itself tells whether the
    // first show is over.
    EXPECT_TRUE(jovtest::waitFor([&] { return form->Timer1 == nullptr; }, 2000));
    form->hide();
    form->show(); // a second show has no timer to start
    EXPECT_EQ(form->Timer1, nullptr);
}

TEST(ModelForm, ShowModalReturnsTheResultOfTheButtonPressed)
{
    auto form = makeForm();
    auto *button = new QPushButton(form.get());
    form->setButtonModalResult(button, mrYes);
    // A zero delay queues the click until ShowModal runs its event loop; clicking directly would
    // come before there is a modal run to end. With the button as context, the call is dropped if
    // the button is gone.
    QTimer::singleShot(0, button, [button] { button->click(); });
    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->isShowingModal());
}

TEST(ModelForm, ClosingAModalWindowGivesCancel)
{
    auto form = makeForm();
    // Calls the button's handler directly with the button as sender. No modal result was assigned,
    // so the closing itself has to supply mrCancel.
    QTimer::singleShot(0, form.get(), [&form] { form->closeSpeedButton->OnButtonClick(form->closeSpeedButton); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST(ModelForm, CanResizeRuleGuardsSizeChangesByCode)
{
    auto form = makeForm(200, 100);
    // The limit is inclusive: 300 passes, 400 makes setSize return false and leaves the form at
    // 300 by 120.
    form->OnCanResize = [](TmodelForm *, int &w, int &) { return w <= 300; };
    EXPECT_TRUE(form->setSize(300, 120));
    EXPECT_EQ(form->size(), QSize(300, 120));
    EXPECT_FALSE(form->setSize(400, 120));
    EXPECT_EQ(form->size(), QSize(300, 120));
}

TEST(ModelForm, CaptionDoubleClickTogglesMaximised)
{
    auto form = makeForm();
    form->show();
    // Compares pixels rather than pixmap objects. The button pictures the next action: maximise on
    // a normal window, restore on a maximised one.
    auto buttonShows = [&form](const QPixmap &picture) {
        return form->maximizeOrRestoreSpeedButton->Image1->pixmap().toImage() == picture.toImage();
    };
    EXPECT_TRUE(buttonShows(TmodelForm::maximizeImage()));
    form->CaptionPanel->OnDblClick(form->CaptionPanel);
    EXPECT_EQ(form->thisFormWindowState, Qt::WindowMaximized);
    EXPECT_TRUE(buttonShows(TmodelForm::restoreImage()));
    form->CaptionPanel->OnDblClick(form->CaptionPanel);
    EXPECT_EQ(form->thisFormWindowState, Qt::WindowNoState);
    EXPECT_TRUE(buttonShows(TmodelForm::maximizeImage()));
}

// A press on the caption leaves the mouse to the window (a window manager
// given it at the press would swallow the double click): only a drag asks
// the window system to move the window.
TEST(ModelForm, OnlyADragOfTheCaptionMovesTheWindow)
{
    auto form = makeForm(300, 120);
    form->show();
    std::vector<Qt::Edges> asked;
    // Records each request and claims to have taken the move. It holds a reference to the local
    // list, so it must be replaced before the test returns.
    const TSystemDragHook previous = setSystemDragHook([&](QWidget *, Qt::Edges edges) {
        asked.push_back(edges);
        return true;
    });
    QWidget *caption = form->CaptionPanel;
    const QPoint at(60, 20);
    // The held buttons are those after the event, as Qt reports them: a release passes NoButton,
    // and a move names no button of its own.
    const auto send = [&](QEvent::Type type, QPoint to, Qt::MouseButtons held) {
        QMouseEvent event(type, to, caption->mapToGlobal(to), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(caption, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    // One pixel of tremor still counts as a click, so the double click that follows must reach the
    // caption and maximise the form.
    send(QEvent::MouseMove, at + QPoint(1, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPoint(1, 0), Qt::NoButton);
    send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_TRUE(asked.empty()) << "a click handed the mouse to the window system";
    EXPECT_EQ(form->thisFormWindowState, Qt::WindowMaximized) << "the double click did not maximise";
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPoint(25, 5), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPoint(25, 5), Qt::NoButton);
    // Exactly one request is expected, with an empty edge set: a move, not the resizing of an
    // edge.
    EXPECT_EQ(asked, std::vector<Qt::Edges>{Qt::Edges()}) << "the drag did not move the window";
    setSystemDragHook(previous);
}

// A drag of the caption moves the window exactly by the pointer's way from
// the press, whether or not the window system offers to move it (its move
// would go on from where the pointer stands then); with a first step of a
// few pixels and with a long jump.
TEST(ModelForm, ADragMovesTheWindowByThePointersWayFromThePress)
{
    struct Case {
        bool systemMoves;
        // Each step is counted from the press, not from the step before: {150, 90} then {140, 95}
        // goes back 10 pixels and down 5.
        std::vector<QPoint> steps; // the pointer's way from the press
    };
    for (const Case &c : {Case{true, {{12, 0}, {40, 20}}}, Case{true, {{150, 90}, {140, 95}}},
                          Case{false, {{4, 0}, {12, 3}, {160, 80}, {150, 95}}}}) {
        SCOPED_TRACE(std::string(c.systemMoves ? "the window system offers to move" : "the window system does not move")
                     + ", first step " + std::to_string(c.steps.front().x()));
        auto form = makeForm(300, 120);
        form->move(200, 150);
        form->show();
        QApplication::processEvents();
        // Read back rather than taken as (200, 150), since the window system may place the window
        // elsewhere.
        const QPoint start = form->pos();
        const TSystemDragHook previous = setSystemDragHook([&](QWidget *, Qt::Edges) { return c.systemMoves; });
        QWidget *caption = form->CaptionPanel;
        const QPoint at(60, 20);
        const QPoint pressed = caption->mapToGlobal(at);
        const auto send = [&](QEvent::Type type, QPoint way, Qt::MouseButtons held) {
            // (The pointer's place on the screen, wherever the window went.)
            const QPoint global = pressed + way;
            // The local point is worked out anew for each event because the window moves under the
            // pointer. Once it has followed a way of (12, 0), the pointer is over (60, 20) of the
            // caption again.
            QMouseEvent event(type, caption->mapFromGlobal(global), global,
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(caption, &event);
            QApplication::processEvents();
        };
        send(QEvent::MouseButtonPress, {}, Qt::LeftButton);
        for (const QPoint &way : c.steps) {
            send(QEvent::MouseMove, way, Qt::LeftButton);
            // A shorter step may leave the window still: {4, 0} has length 4, under Qt's default
            // distance of 10. When {12, 3} then starts the drag, the window must make up the whole
            // (12, 3), not just the part since the last step.
            if (way.manhattanLength() >= QApplication::startDragDistance()) {
                EXPECT_EQ(form->pos() - start, way) << "after the pointer went " << way.x() << "," << way.y();
            }
        }
        send(QEvent::MouseButtonRelease, c.steps.back(), Qt::NoButton);
        const QPoint left = form->pos();
        send(QEvent::MouseMove, c.steps.back() + QPoint(30, 30), Qt::NoButton);
        EXPECT_EQ(form->pos(), left) << "the window follows the pointer after the release";
        setSystemDragHook(previous);
    }
}

} // namespace
