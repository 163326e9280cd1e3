#include "platform/timer.h"

#include "support/waitFor.h"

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
