#include "platform/timer.h"

#include "support/waitFor.h"
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

TEST(ComponentTimer, TicksOnlyWhileEnabled)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](QObject *sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    timer.setInterval(10);
    jovtest::processEventsFor(50);
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(true);
    EXPECT_TRUE(jovtest::waitFor([&] { return ticks >= 2; }));
    timer.setEnabled(false);
    const int stoppedAt = ticks;
    jovtest::processEventsFor(50);
    EXPECT_EQ(ticks, stoppedAt);

    timer.fire(); // the handler at once, whatever the state
    EXPECT_EQ(ticks, stoppedAt + 1);
}

TEST(ComponentTimer, EnablingAgainRestartsTheInterval)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](QObject *) { ++ticks; };
    timer.setInterval(300);
    timer.setEnabled(true);
    // Restarted every 30 ms for 450 ms, a 300 ms timer never runs out.
    for (int i = 0; i < 15; ++i) {
        jovtest::processEventsFor(30);
        timer.setEnabled(false);
        timer.setEnabled(true);
    }
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(jovtest::waitFor([&] { return ticks == 1; }));
}

} // namespace

namespace {

// A pager answering just inside the reply time-out must not see its frame
// resent: the timer never fires before its interval.
TEST(ComponentTimer, NeverFiresBeforeItsInterval)
{
    for (const int interval : {200, 400, 1000}) {
        TTimer timer;
        QElapsedTimer clock;
        qint64 firedAfter = -1;
        timer.OnTimer = [&](QObject *) {
            if (firedAfter < 0)
                firedAfter = clock.elapsed();
        };
        timer.setInterval(interval);
        clock.start();
        timer.setEnabled(true);
        ASSERT_TRUE(jovtest::waitFor([&] { return firedAfter >= 0; }, interval * 3));
        EXPECT_GE(firedAfter, interval) << "interval " << interval;
    }
}

} // namespace
