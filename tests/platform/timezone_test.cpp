#include "platform/timezone.h"

#include <gtest/gtest.h>

using jov::platform::SystemTime;
using jov::platform::TimeOverride;
using jov::platform::TimeZoneInformation;

namespace {

QTimeZone zone(const char *id)
{
    QTimeZone z(id);
    EXPECT_TRUE(z.isValid()) << id;
    return z;
}

SystemTime rule(int month, int weekday, int occurrence, int hour, int minute = 0)
{
    SystemTime r;
    r.wMonth = std::uint16_t(month);
    r.wDayOfWeek = std::uint16_t(weekday);
    r.wDay = std::uint16_t(occurrence);
    r.wHour = std::uint16_t(hour);
    r.wMinute = std::uint16_t(minute);
    return r;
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
    {"Europe/Paris", 2024, -60, -60, rule(3, 0, 5, 2), rule(10, 0, 5, 3)},
    // the last Sunday of March 2029 is the 25th: still "last", not "fourth"
    {"Europe/Paris", 2029, -60, -60, rule(3, 0, 5, 2), rule(10, 0, 5, 3)},
    {"America/New_York", 2024, 300, -60, rule(3, 0, 2, 2), rule(11, 0, 1, 2)},
    {"Australia/Sydney", 2024, -600, -60, rule(10, 0, 1, 2), rule(4, 0, 1, 3)},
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
