/*
 * The tests drive the one wait window, held in the global waitForm, through free routines that
 * show, relabel and close it, and read back its icon, text, gauge and taskbar reports. The fixture
 * installs a taskbar that keeps its state, so each gauge change can be compared with what the
 * taskbar received. A progress thread moves the gauge until it is stopped; after that the caller
 * drives it. The last tests run without the fixture: two build their windows directly, to watch
 * focus and position, and one opens the shared window over another.
 */
#include "support/waitFor.h"

#include "controls/SimiliBtnFrame.h"
#include "pages/base/waitForm.h"
#include "platform/taskbar.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

using jov::platform::StateKeepingTaskbarProgress;
using jov::platform::TaskbarProgressState;

// A test with a taskbar installed, and no wait window left behind.
class WaitFormTest : public ::testing::Test
{
protected:
    void SetUp() override { jov::platform::setTaskbarList(&taskbar); }
    void TearDown() override
    {
        // Closing comes before the taskbar is detached, because closing still reports to it. The
        // pointer must then be cleared, since the taskbar is a member that dies with the fixture.
        closeWaitForm();
        jov::platform::setTaskbarList(nullptr);
    }

    // Needs an open window. It tests isHidden, the icon's own flag, so the answer does not depend
    // on whether the window itself is on screen.
    QStringList visibleIcons() const
    {
        QStringList names;
        for (int kind = wfkReadFile; kind <= wfkWait; ++kind) {
            QLabel *icon = waitForm->kindImage(TWaitFormKind(kind));
            if (!icon->isHidden())
                names.append(icon->objectName());
        }
        return names;
    }

    StateKeepingTaskbarProgress taskbar;
};

struct KindCase
{
    // A plain int, so that the table can also hold values outside the enumeration.
    int kind;
    QString defaultText;
    const char *icon;
};

TEST_F(WaitFormTest, EachKindShowsItsIconAndDefaultText)
{
    // Kinds 0 to 6 have their own icon and text; 7 and 255 are out of range and fall back to those
    // of kind 0.
    const KindCase cases[] = {
        {0, getApplicationString(75), "readFileImage"},   {1, getApplicationString(76), "saveFileImage"},
        {2, QStringLiteral("Connexion au pager"), "serialDialogImage"},
        {3, getApplicationString(280), "installImage"},   {4, getApplicationString(269), "uninstallImage"},
        {5, getApplicationString(271), "downloadImage"},  {6, getApplicationString(74), "waitImage"},
        {7, getApplicationString(75), "readFileImage"},   {255, getApplicationString(75), "readFileImage"},
    };
    // One window serves every case, so the single name expected from visibleIcons also proves that
    // the previous kind's icon was hidden again.
    showWaitFormWait();
    ASSERT_FALSE(waitForm.isNull());
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.kind);
        setWaitFormKind(c.kind);
        EXPECT_EQ(waitForm->textLabel->text(), c.defaultText);
        EXPECT_EQ(visibleIcons(), QStringList({QString::fromLatin1(c.icon)}));
    }
    setWaitFormKind(wfkDownload, QStringLiteral("Téléchargement de la notice"));
    EXPECT_EQ(waitForm->textLabel->text(), QStringLiteral("Téléchargement de la notice"));
    EXPECT_EQ(waitForm->kind(), wfkDownload);
}

TEST_F(WaitFormTest, ShowReturnsAfterTheFirstShowAndKeepsOneWindow)
{
    showWaitFormReadFile();
    // A QPointer turns null when its window is destroyed, so the later comparisons with waitForm
    // show that the same window was reused.
    QPointer<TwaitForm> first = waitForm;
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    // The timer that runs after the first show is already gone when the show routine returns.
    EXPECT_EQ(first->Timer1, nullptr);
    EXPECT_TRUE(first->closeSpeedButton->isHidden());
    EXPECT_EQ(first->CaptionPanel->Caption(), QStringLiteral("  JOVpagers : ") + getApplicationString(74));

    showWaitFormInstall(QStringLiteral("Installation du module"));
    EXPECT_EQ(waitForm, first);
    EXPECT_EQ(first->kind(), wfkInstall);
    EXPECT_EQ(first->textLabel->text(), QStringLiteral("Installation du module"));
    showWaitFormPagerDialog();
    EXPECT_EQ(waitForm, first);
    EXPECT_EQ(first->textLabel->text(), QStringLiteral("Connexion au pager"));
    setWaitFormDialogText();
    EXPECT_EQ(first->textLabel->text(), getApplicationString(112));
}

TEST_F(WaitFormTest, OnlyCloseWaitFormClosesTheWindow)
{
    showWaitFormDownload();
    QPointer<TwaitForm> form = waitForm;
    // An ordinary close is refused: the window stays visible and waitForm still points to it.
    form->close();
    EXPECT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(waitForm, form);

    closeWaitForm();
    // The window is destroyed before closeWaitForm returns, as no events are processed in between.
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(waitForm.isNull());
    EXPECT_EQ(taskbar.state(), TaskbarProgressState::NoProgress);
    EXPECT_EQ(taskbar.completed(), 0u);
    EXPECT_EQ(taskbar.total(), 100u);
}

TEST_F(WaitFormTest, RoutinesDoNothingWithoutAWindow)
{
    ASSERT_TRUE(waitForm.isNull());
    closeWaitForm();
    setWaitFormKind(wfkWait, QStringLiteral("x"));
    setWaitFormDialogText();
    EXPECT_TRUE(waitForm.isNull());
}

TEST_F(WaitFormTest, DrivenProgressIsClampedAndMirroredOnTheTaskbar)
{
    showWaitFormPagerDialog();
    // The thread is stopped first, otherwise its own steps would change the values checked below.
    waitForm->stopAndFreeProgressionThread();
    EXPECT_EQ(waitForm->aThread, nullptr);
    waitForm->stopAndFreeProgressionThread(); // a second time: nothing
    waitForm->progressBar->setMaximum(40);
    waitForm->setProgress(0);
    waitForm->incProgress(1);
    EXPECT_EQ(waitForm->progressBar->value(), 1);
    EXPECT_EQ(taskbar.completed(), 1u);
    EXPECT_EQ(taskbar.total(), 40u);
    // With a maximum of 40, 150 is held at 40 and -5 at 0; the taskbar gets the clamped value,
    // with the gauge's maximum as its total.
    waitForm->setProgress(150);
    EXPECT_EQ(waitForm->progressBar->value(), 40);
    EXPECT_EQ(taskbar.completed(), 40u);
    waitForm->setProgress(-5);
    EXPECT_EQ(waitForm->progressBar->value(), 0);
}

TEST_F(WaitFormTest, ProgressThreadMovesTheGaugeUntilStopped)
{
    showWaitFormWait();
    QProgressBar *bar = waitForm->progressBar;
    EXPECT_EQ(waitForm->aThread->sleepDuration, 250u);
    // The gauge moves by tens, so reaching 20 takes two steps of the thread.
    ASSERT_TRUE(jovtest::waitFor([&] { return bar->value() >= 20; }, 3000));
    // The thread switched the taskbar to a gauge before its first step.
    EXPECT_EQ(taskbar.state(), TaskbarProgressState::Normal);
    EXPECT_EQ(bar->value() % 10, 0);
    EXPECT_EQ(taskbar.completed(), quint64(bar->value()));

    waitForm->stopAndFreeProgressionThread();
    // Steps still queued when the thread stopped must not move a gauge that
    // the dialogue now drives.
    waitForm->progressBar->setMaximum(7);
    // With the maximum at 7, one stray step from 0 would leave the gauge at 7, which the last
    // check would catch.
    waitForm->setProgress(0);
    jovtest::processEventsFor(300);
    EXPECT_EQ(bar->value(), 0);
}

// A step adds 10 but stops at the maximum, and only a step taken from the maximum returns to 0:
// 10, 20, 25, 0.
TEST(ProgressionThread, StepWrapsAtTheMaximum)
{
    QProgressBar bar;
    bar.setRange(0, 25);
    TProgressionThreadHandler handler(&bar);
    bar.setValue(10);
    handler.tick();
    EXPECT_EQ(bar.value(), 20);
    handler.tick();
    EXPECT_EQ(bar.value(), 25);
    handler.tick();
    EXPECT_EQ(bar.value(), 0);
    TProgressionThreadHandler noGauge;
    noGauge.tick(); // nothing to move
}

TEST_F(WaitFormTest, WorksWithoutATaskbar)
{
    jov::platform::setTaskbarList(nullptr);
    showWaitFormSaveFile();
    waitForm->setProgress(30);
    EXPECT_EQ(waitForm->progressBar->value(), 30);
    closeWaitForm();
    // The fixture's taskbar was detached before the window opened, so it must have received no
    // value at all.
    EXPECT_EQ(taskbar.valueReports(), 0);
}

} // namespace

namespace {

TEST(WaitFormWindow, LosingTheFocusChangesNothing)
{
    std::unique_ptr<TwaitForm> form(TmodelForm::create<TwaitForm>(nullptr));
    std::unique_ptr<ThelpToolForm> tool(TmodelForm::create<ThelpToolForm>(nullptr));
    for (TmodelForm *window : {static_cast<TmodelForm *>(form.get()), static_cast<TmodelForm *>(tool.get())}) {
        // Neither window was shown, so both are inactive and the event sent by hand reads as a
        // loss of focus.
        ASSERT_FALSE(window->isActiveWindow());
        QEvent deactivated(QEvent::ActivationChange);
        QApplication::sendEvent(window, &deactivated);
    }
    EXPECT_EQ(form->CaptionPanel->palette().color(QPalette::WindowText), QColor(Qt::white));
    // An ordinary tool window greys its caption.
    EXPECT_NE(tool->CaptionPanel->palette().color(QPalette::WindowText), QColor(Qt::white));
    form->closeOk = true;
}

TEST(WaitFormWindow, MovesTwentyPixelsLowerAfterItsFirstShow)
{
    std::unique_ptr<TwaitForm> form(TmodelForm::create<TwaitForm>(nullptr));
    EXPECT_EQ(form->size(), QSize(455, 117));
    form->show();
    // Read before any event is processed, so this is the position before the timer moves the
    // window.
    const int top = form->y();
    // The timer pointer becoming null marks the move as done.
    ASSERT_TRUE(jovtest::waitFor([&] { return form->Timer1 == nullptr; }, 2000));
    EXPECT_EQ(form->y(), top + 20);
    form->closeOk = true;
}

} // namespace

namespace {

TEST(WaitFormWindow, OpensCentredOverTheWindowInUse)
{
    QWidget main;
    main.setGeometry(350, 250, 400, 300); // inside the screen, away from its centre
    main.show();
    main.activateWindow();
    // The wait window centres on the active window, so activation must have taken effect before it
    // is shown.
    ASSERT_TRUE(jovtest::waitFor([&] { return QApplication::activeWindow() == &main; }, 2000));
    showWaitForm(wfkDownload);
    ASSERT_NE(waitForm, nullptr);
    // The first show moves it 20 pixels lower, as always.
    EXPECT_EQ(waitForm->geometry().center().x(), main.frameGeometry().center().x());
    // One pixel of tolerance absorbs the rounding when heights are halved.
    EXPECT_NEAR(waitForm->geometry().center().y(), main.frameGeometry().center().y() + 20, 1);
    closeWaitForm();
}

} // namespace
