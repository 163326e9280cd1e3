// Where no window manager activates the program's windows (a bare X
// display), the program activates them itself: the main window as it first
// shows, and again once a file dialog opened over it has gone, so that the
// keys reach an active window and the control holding them shows it.
//
// Runs only on an X display without a window manager (CTest starts it so
// when Xvfb is installed: shell_tests_bareX); skipped on the headless
// platform, which activates every window it shows.
#include "menuClicks.h"
#include "programFixture.h"

#include "support/userInput.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTimer>

namespace {

class WindowActivationOnBareX : public shelltest::ProgramTest
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display without a window manager";
        setUp = true;
        ProgramTest::SetUp();
    }
    // (A skipped test leaves the program-wide tables as they are.)
    void TearDown() override
    {
        if (setUp)
            ProgramTest::TearDown();
    }
    bool setUp = false;

    // Waits up to ms for the main window to be the active window.
    bool mainWindowActiveWithin(int ms)
    {
        for (int waited = 0; waited < ms; waited += 20) {
            if (QApplication::activeWindow() == &form())
                return true;
            processFor(20);
        }
        return QApplication::activeWindow() == &form();
    }
};

TEST_F(WindowActivationOnBareX, TheMainWindowHoldsTheKeysAtStartAndAfterAFileDialog)
{
    start(true, 300);
    EXPECT_TRUE(mainWindowActiveWithin(2000)) << "the main window is not active as it first shows";

    // Fichier > Ouvrir, its file dialog left with Escape.
    bool shown = false;
    QTimer leave;
    leave.setInterval(20);
    QObject::connect(&leave, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(top); dialog && dialog->isVisible()) {
                leave.stop();
                shown = true;
                processFor(100);
                jovtest::keyTo(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
                return;
            }
    });
    leave.start();
    ASSERT_TRUE(shelltest::chooseInMenu(form().fileMenuSpeedButton, module().action(QStringLiteral("openFileAction"))));
    leave.stop();
    ASSERT_TRUE(shown) << "Ouvrir showed no file dialog";
    EXPECT_TRUE(mainWindowActiveWithin(2000)) << "the main window is not active once the file dialog has gone";
}

} // namespace
