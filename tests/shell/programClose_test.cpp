// The program closes by each of its ways and ends its message loop with
// code 0; a modified personalisation asks first, and "No" keeps everything.
// Every command of the table has its handler.
#include "programFixture.h"

#include "controls/SimiliBtnFrame.h"
#include "controls/JOVSpeedButton.h"
#include "device/vorlo.h"
#include "link/vorlo.h"
#include "services/sysInfo.h"
#include "shell/commandTable.h"
#include "shell/mainDataModule.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>

using shelltest::ProgramTest;

namespace {

// The action receives the window when it is called, so an entry stays usable across the separate
// program started for each pass of a test; the name only labels a failure.
struct CloseWay
{
    const char *name;
    std::function<void(TmainForm &)> close;
};

// The table is built once and shared by both closing tests. The window must have been shown before
// an entry runs: the last one goes through windowHandle(), which is null until the native window
// exists.
const std::vector<CloseWay> &closeWays()
{
    static const std::vector<CloseWay> ways = {
        {"the left panel's Quitter", [](TmainForm &form) { form.quitBtn->click(); }},
        {"the narrow left panel's Quitter", [](TmainForm &form) { form.exitSpeedButton->click(); }},
        {"Quitter in the Fichier menu",
         [](TmainForm &form) { form.dataModule().action(QStringLiteral("exitAction"))->trigger(); }},
        {"the caption bar's close button",
         [](TmainForm &form) { form.closeSpeedButton->OnButtonClick(form.closeSpeedButton); }},
        {"the window manager's close request", [](TmainForm &form) { form.windowHandle()->close(); }},
    };
    return ways;
}

} // namespace

class ProgramCloseTest : public ProgramTest
{
protected:
    // Runs the program's message loop while way closes the window; a loop
    // still running after 5 s is ended with 99.
    int runClosedBy(const CloseWay &way)
    {
        // A zero timer fires only once events are processed, so the window closes from inside
        // runMessageLoop and not before it. Holding way by reference is sound because this method
        // returns only after the loop has ended.
        QTimer closing;
        closing.setSingleShot(true);
        QObject::connect(&closing, &QTimer::timeout, &form(), [this, &way] { way.close(form()); });
        closing.start(0);
        // Both timers are locals, so returning cancels this one and it cannot end the loop of a
        // later pass. Its code 99 makes the caller's comparison with 0 fail instead of leaving the
        // test hanging.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(5000);
        return runMessageLoop(objects);
    }
};

TEST_F(ProgramCloseTest, EachWayToCloseEndsTheLoopWithZero)
{
    for (const CloseWay &way : closeWays()) {
        SCOPED_TRACE(way.name);
        boxes.clear();
        start();
        EXPECT_EQ(runClosedBy(way), 0);
        // The window is hidden but still exists here; finishApplication has to come after the
        // checks that use form().
        EXPECT_FALSE(form().isVisible());
        EXPECT_TRUE(boxes.isEmpty()); // nothing to lose: no question
        finishApplication(objects);
    }
}

TEST_F(ProgramCloseTest, AModifiedPersonalisationAsksAndNoKeepsEverything)
{
    for (const CloseWay &way : closeWays()) {
        SCOPED_TRACE(way.name);
        boxes.clear();
        start();
        TVorlo *vorlo = form().Vorlo;
        ASSERT_NE(vorlo, nullptr);
        // XOR with a non-zero value changes the byte whatever it held. The reference image is
        // taken after this, so the later comparison proves that the edit itself survived.
        vorlo->EEPROM()->bytes()[40] ^= 0x5A;
        const auto image = vorlo->EEPROM()->bytes();
        form().persoModified = true;

        answer = mrNo;
        way.close(form());
        // No message loop is running at this point, so events the close has posted are delivered
        // by hand before the state is checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, getApplicationString(1) + QStringLiteral(" ") + getApplicationString(2));
        EXPECT_EQ(boxes[0].defaultBtn, int(TMDbtn_NoBtn));
        EXPECT_TRUE(form().isVisible());
        EXPECT_TRUE(form().persoModified);
        EXPECT_EQ(form().Vorlo, vorlo);
        EXPECT_TRUE(vorlo->EEPROM()->bytes() == image);

        // Asked again, "Yes" closes and ends the loop.
        answer = mrYes;
        // The refused close left persoModified set, so the question comes again. boxes is not
        // cleared in between, hence 2: one for "No" and one for "Yes".
        EXPECT_EQ(runClosedBy(way), 0);
        EXPECT_EQ(boxes.size(), 2);
        EXPECT_FALSE(form().isVisible());
        finishApplication(objects);
    }
}

// A command that can be shown has something to run. The commands whose
// windows are still to come are listed here with what they wait for.
TEST_F(ProgramCloseTest, EveryCommandOfTheTableHasItsHandler)
{
    // While this is empty, each table entry must have a handler. A name listed here reverses the
    // check, so an entry left behind after its handler arrives fails the test.
    const std::map<QString, const char *> notBuiltYet = {
    };
    start(false);
    // This covers the opposite direction from the loop below: handlers bound to names that match
    // no command.
    EXPECT_TRUE(module().unknownHandlerNames().isEmpty())
        << module().unknownHandlerNames().join(QStringLiteral(", ")).toStdString();
    for (const TcommandEntry &entry : mainCommandTable) {
        QAction *command = module().action(QLatin1String(entry.name));
        ASSERT_NE(command, nullptr) << entry.name;
        const auto waiting = notBuiltYet.find(QLatin1String(entry.name));
        if (waiting != notBuiltYet.end()) {
            EXPECT_FALSE(module().hasHandler(command))
                << entry.name << " has its handler now: take it off the list (" << waiting->second << ")";
            continue;
        }
        EXPECT_TRUE(module().hasHandler(command)) << entry.name;
    }
}

TEST_F(ProgramCloseTest, BindingAnUnknownCommandNameIsReported)
{
    start(false);
    bool ran = false;
    EXPECT_FALSE(module().setHandler("exitActoin", [&ran] { ran = true; }));
    // The list holds exactly this one name, which also shows that start-up bound no unknown name
    // of its own.
    EXPECT_EQ(module().unknownHandlerNames(), QStringList{QStringLiteral("exitActoin")});
    EXPECT_TRUE(module().setHandler("aboutAction", [&ran] { ran = true; }));
    module().execute(module().action(QStringLiteral("aboutAction")));
    EXPECT_TRUE(ran);
}

TEST_F(ProgramCloseTest, SystemInformationShowsTheGatheredTextInItsWindow)
{
    start();
    QString caption;
    int width = 0;
    int okCentre = 0;
    // This hook stands in for the fixture's in order to read the box's caption and geometry while
    // the box exists. It still records the request, and it captures locals, so the fixture's hook
    // is put back as soon as the command returns.
    const TMessageFormHook fixtureHook = setMessageFormHook([&](TmessageForm &box, const TMessageFormRequest &request) {
        boxes << request;
        caption = box.Caption();
        width = box.width();
        okCentre = box.OkBtn->geometry().center().x();
        return int(mrOk);
    });
    module().execute(module().action(QStringLiteral("systemInfoAction")));
    setMessageFormHook(fixtureHook);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].markup);
    EXPECT_EQ(boxes[0].msgDlgType, int(mtCustom));
    EXPECT_EQ(boxes[0].text, systemInfoText(*module().SystemInfos, module().localTimeZone));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("<b>RAM : </b>"))) << boxes[0].text.toStdString();
    EXPECT_EQ(caption, QStringLiteral("  ") + applicationName + QStringLiteral(" : Informations système"));
    EXPECT_GE(width, 300);
    // The tolerance absorbs integer rounding: at width 301 the middle is taken as 150, and centres
    // from 148 to 152 pass.
    EXPECT_NEAR(okCentre, width / 2, 2);
}
