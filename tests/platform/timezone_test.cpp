#include "platform/timezone.h"
#include "support/timerules.h"

#include <gtest/gtest.h>

using jov::platform::SystemTime;
using jov::platform::TimeOverride;
using jov::platform::TimeZoneInformation;

namespace {

using jovtest::transitionRule;

QTimeZone zone(const char *id)
{
    QTimeZone z(id);
    EXPECT_TRUE(z.isValid()) << id;
    return z;
}


struct ZoneCase
{
    const char *id;
    int year;
    int bias;
    int daylightBias;
    SystemTime daylightDate;
    SystemTime standardDate;
};

// Northern and southern zones, a zone ahead of and one behind Greenwich,
// and zones without daylight saving.
const ZoneCase zoneCases[] = {
    {"Europe/Paris", 2024, -60, -60, transitionRule(3, 0, 5, 2), transitionRule(10, 0, 5, 3)},
    // the last Sunday of March 2029 is the 25th: still "last", not "fourth"
    {"Europe/Paris", 2029, -60, -60, transitionRule(3, 0, 5, 2), transitionRule(10, 0, 5, 3)},
    {"America/New_York", 2024, 300, -60, transitionRule(3, 0, 2, 2), transitionRule(11, 0, 1, 2)},
    {"Australia/Sydney", 2024, -600, -60, transitionRule(10, 0, 1, 2), transitionRule(4, 0, 1, 3)},
    // summer time kept as standard time by the tz database (negative
    // daylight saving in winter): still standard time in winter here
    {"Europe/Dublin", 2024, 0, -60, transitionRule(3, 0, 5, 1), transitionRule(10, 0, 5, 2)},
    {"Asia/Kolkata", 2024, -330, 0, SystemTime{}, SystemTime{}},
    {"UTC", 2024, 0, 0, SystemTime{}, SystemTime{}},
    // daylight saving ended in February 2019 and never started again
    {"America/Sao_Paulo", 2019, 180, 0, SystemTime{}, SystemTime{}},
};

class ZoneRules : public ::testing::TestWithParam<ZoneCase>
{
};

TEST_P(ZoneRules, DerivedFromTheTzDatabase)
{
    const ZoneCase &c = GetParam();
    const TimeZoneInformation info = jov::platform::timeZoneInformation(zone(c.id), c.year);
    EXPECT_EQ(info.bias, c.bias);
    EXPECT_EQ(info.daylightBias, c.daylightBias);
    EXPECT_EQ(info.hasDaylightSaving(), c.daylightDate.wMonth != 0);
    EXPECT_EQ(info.daylightDate, c.daylightDate);
    EXPECT_EQ(info.standardDate, c.standardDate);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneRules, ::testing::ValuesIn(zoneCases), [](const auto &info) {
    std::string name = std::string(info.param.id) + "_" + std::to_string(info.param.year);
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(TimeOverride, FixesZoneAndNowAndRestoresThem)
{
    const QTimeZone realZone = jov::platform::systemTimeZone();
    const QDateTime now(QDate(2024, 7, 14), QTime(10, 30), Qt::UTC);
    {
        TimeOverride fixed(zone("Australia/Sydney"), now);
        EXPECT_EQ(jov::platform::systemTimeZone().id(), QByteArray("Australia/Sydney"));
        EXPECT_EQ(jov::platform::currentDateTime(), now);
        // July is winter in Sydney: standard time, UTC+10
        EXPECT_EQ(jov::platform::currentWallClock(), QDateTime(QDate(2024, 7, 14), QTime(20, 30), Qt::UTC));
        EXPECT_EQ(jov::platform::currentTimeZoneInformation().bias, -600);
        {
            TimeOverride inner(zone("Europe/Paris"));
            EXPECT_EQ(jov::platform::systemTimeZone().id(), QByteArray("Europe/Paris"));
            EXPECT_LE(qAbs(jov::platform::currentDateTime().secsTo(QDateTime::currentDateTimeUtc())), 5);
            inner.setNow(now);
            // summer in Paris: UTC+2
            EXPECT_EQ(jov::platform::currentWallClock().time(), QTime(12, 30));
        }
        EXPECT_EQ(jov::platform::systemTimeZone().id(), QByteArray("Australia/Sydney"));
        EXPECT_EQ(jov::platform::currentDateTime(), now);
    }
    EXPECT_EQ(jov::platform::systemTimeZone(), realZone);
}

} // namespace
