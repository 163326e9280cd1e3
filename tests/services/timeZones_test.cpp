#include "services/timeZones.h"

#include "device/vorlo.h"
#include "device/vorloRecords.h"

#include "support/timerules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using jov::platform::SystemTime;
using jov::platform::TimeOverride;
using jovtest::transitionRule;

QDateTime utc(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// The system zone is UTC and the present is fixed, so that the rules are
// those of 2026 whatever the machine.
class TimeZones : public ::testing::Test
{
protected:
    TimeOverride clock{QTimeZone::utc(), utc(2026, 6, 15, 12)};
};

TTimeZoneRule rule(int offset, int daylightBias, const SystemTime &daylight, const SystemTime &standard)
{
    TTimeZoneRule r;
    r.offset = offset;
    r.daylightBias = daylightBias;
    r.daylightDate = daylight;
    r.standardDate = standard;
    return r;
}

const TTimeZoneRule paris = rule(60, 60, transitionRule(3, 0, 5, 2), transitionRule(10, 0, 5, 3));
const TTimeZoneRule sydney = rule(600, 60, transitionRule(10, 0, 1, 2), transitionRule(4, 0, 1, 3));

TEST_F(TimeZones, RulesOfNamedZones)
{
    struct
    {
        const char *name;
        TTimeZoneRule expected;
    } cases[] = {
        {"(UTC+01:00) Europe/Paris", paris},
        {"Europe/Paris", paris},
        {"Romance Standard Time", paris}, // a Windows zone identifier
        {"(UTC+10:00) Australia/Sydney", sydney},
        // Dublin's summer time is its standard time in the tz data; the rule
        // is still one hour ahead in summer.
        {"(UTC+00:00) Europe/Dublin", rule(0, 60, transitionRule(3, 0, 5, 1), transitionRule(10, 0, 5, 2))},
        {"(UTC+00:00) UTC", TTimeZoneRule()},
        {"(UTC+05:30) Asia/Kolkata", rule(330, 0, {}, {})},
        {"UTC-03:30", rule(-210, 0, {}, {})}, // the fallback names are fixed offsets
        {"UTC+01:15", rule(75, 0, {}, {})},
    };
    for (const auto &c : cases) {
        TTimeZoneRule found;
        ASSERT_TRUE(findTimeZoneInfo(c.name, found)) << c.name;
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST_F(TimeZones, UnknownNamesGiveZeroRuleAndLeaveImage)
{
    const char *unknown[] = {"(UTC+01:00) Bruxelles, Copenhague, Madrid, Paris", "Paris", "", "Europe/Nowhere",
                             "UTC+99:00", "(UTC+01:00) ", "CET-1CEST,M3.5.0,M10.5.0/3"};
    auto image = TVorloE2P::create(TSoftMode(10));
    image->setOffsetUTC(14);
    image->setIsSummerTime(true);
    image->setValidationMenuSummerTime(true);
    const auto before = image->bytes();
    for (const char *name : unknown) {
        TTimeZoneRule found = paris;
        EXPECT_FALSE(findTimeZoneInfo(name, found)) << name;
        EXPECT_EQ(found, TTimeZoneRule()) << name;
        EXPECT_EQ(getTimeZoneInfo(name), TTimeZoneRule()) << name;
        EXPECT_FALSE(applyTimeZoneToPager(*image, name)) << name;
        EXPECT_FALSE(updatePagerSummerTime(*image, name)) << name;
    }
    EXPECT_TRUE(image->bytes() == before);
}

TEST_F(TimeZones, SummerTimeOnTransitionDays)
{
    struct
    {
        const char *what;
        const TTimeZoneRule &rule;
        QDateTime at;
        bool summer;
    } cases[] = {
        {"July", paris, utc(2026, 7, 10, 12), true},
        {"December", paris, utc(2026, 12, 10, 12), false},
        // Last Sunday of March 2026 is the 29th; 01:59 and 02:00 local standard time.
        {"before the change", paris, utc(2026, 3, 29, 0, 59), false},
        {"at the change", paris, utc(2026, 3, 29, 1, 0), true},
        {"day before the change", paris, utc(2026, 3, 28, 12), false},
        // Last Sunday of October 2026 is the 25th; 03:00 summer time is still summer.
        {"at the return", paris, utc(2026, 10, 25, 1, 0), true},
        {"after the return", paris, utc(2026, 10, 25, 1, 1), false},
        {"day after the return", paris, utc(2026, 10, 26, 0), false},
        {"southern January", sydney, utc(2026, 1, 15, 0), true},
        {"southern June", sydney, utc(2026, 6, 15, 0), false},
        // The return is the first Sunday of April (the 5th) at 03:00 summer
        // time, 16:00 UTC the day before: judged on the local date.
        {"southern return, local date", sydney, utc(2026, 4, 4, 16, 0), true},
        {"southern return, one minute later", sydney, utc(2026, 4, 4, 16, 1), false},
        // Across the year end: still 2026 in UTC, already January in Sydney.
        {"southern new year", sydney, utc(2026, 12, 31, 14), true},
        {"no daylight bias", rule(60, 0, transitionRule(3, 0, 5, 2), transitionRule(10, 0, 5, 3)),
         utc(2026, 7, 1, 0), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSummerTimeAt(c.rule, c.at), c.summer) << c.what;

    // Week 5 in a month where the weekday comes four times only: February
    // 2026 has four Sundays, the last one the 22nd.
    const TTimeZoneRule february = rule(0, 60, transitionRule(2, 0, 5, 2), transitionRule(11, 0, 1, 2));
    EXPECT_FALSE(isSummerTimeAt(february, utc(2026, 2, 22, 1, 59)));
    EXPECT_TRUE(isSummerTimeAt(february, utc(2026, 2, 22, 2, 0)));

    // The rules of the tz data agree with the tz data itself around the year.
    const QTimeZone zone("Europe/Dublin");
    const TTimeZoneRule dublin = getTimeZoneInfo("Europe/Dublin");
    for (QDateTime t = utc(2026, 1, 1, 0); t < utc(2027, 1, 1, 0); t = t.addSecs(7 * 3600 + 17 * 60))
        ASSERT_EQ(isSummerTimeAt(dublin, t), zone.offsetFromUtc(t) == 3600) << t.toString(Qt::ISODate).toStdString();
}

TEST_F(TimeZones, PagerRecordPacksWeekAndWeekday)
{
    const T_Timezone record = tziToPagerTimeZone(paris);
    EXPECT_EQ(record.StandardDate, (T_TimezoneElement{10, 5, 0, 3, 0}));
    EXPECT_EQ(record.DaylightDate, (T_TimezoneElement{3, 5, 0, 2, 0}));
    EXPECT_EQ(record.DaylightBias, 0x003C);
    TTimeZoneRule negative = paris;
    negative.daylightBias = -60;
    EXPECT_EQ(tziToPagerTimeZone(negative).DaylightBias, 0x803C);
    EXPECT_EQ(tziToPagerTimeZone(sydney).DaylightDate, (T_TimezoneElement{10, 1, 0, 2, 0}));
}

TEST_F(TimeZones, ApplyWritesRuleOffsetAndSummerFlag)
{
    auto image = TVorloE2P::create(TSoftMode(10));
    ASSERT_TRUE(image->hasTimeZone());

    ASSERT_TRUE(applyTimeZoneToPager(*image, "Europe/Paris")); // in June: summer
    EXPECT_EQ(image->offsetUTC(), 14);
    EXPECT_EQ(image->timeZoneMn(), 0);
    EXPECT_TRUE(image->validationMenuSummerTime());
    EXPECT_TRUE(image->isSummerTime());
    T_Timezone expected = tziToPagerTimeZone(paris);
    expected.DaylightDate.hour |= 0x80;
    EXPECT_EQ(image->timeZone(), expected);

    clock.setNow(utc(2026, 12, 1, 12));
    ASSERT_TRUE(applyTimeZoneToPager(*image, "(UTC+01:00) Europe/Paris"));
    EXPECT_EQ(image->offsetUTC(), 13);
    EXPECT_FALSE(image->isSummerTime());

    ASSERT_TRUE(applyTimeZoneToPager(*image, "(UTC+05:30) Asia/Kolkata"));
    EXPECT_EQ(image->offsetUTC(), 17);
    EXPECT_EQ(image->timeZoneMn(), 30);
    EXPECT_FALSE(image->validationMenuSummerTime());
    EXPECT_EQ(image->timeZone(), T_Timezone());

    // The summer flag follows the date, only while daylight saving is on.
    ASSERT_TRUE(applyTimeZoneToPager(*image, "Europe/Paris"));
    clock.setNow(utc(2026, 7, 1, 12));
    EXPECT_TRUE(updatePagerSummerTime(*image, "Europe/Paris"));
    EXPECT_TRUE(image->isSummerTime());
    image->setValidationMenuSummerTime(false);
    clock.setNow(utc(2026, 12, 1, 12));
    EXPECT_TRUE(updatePagerSummerTime(*image, "Europe/Paris"));
    EXPECT_TRUE(image->isSummerTime());
}

TEST_F(TimeZones, NamesListedWestFirstThenEastward)
{
    const QStringList all = getTimeZoneNames(false);
    const QStringList whole = getTimeZoneNames(true);
    ASSERT_GT(all.size(), 100);
    EXPECT_TRUE(all.contains("(UTC+05:30) Asia/Kolkata"));
    EXPECT_TRUE(all.contains("(UTC-03:30) America/St_Johns"));
    EXPECT_FALSE(whole.contains("(UTC+05:30) Asia/Kolkata"));
    EXPECT_FALSE(whole.contains("(UTC-03:30) America/St_Johns"));
    EXPECT_TRUE(whole.contains("(UTC+01:00) Europe/Paris"));
    EXPECT_TRUE(all.contains("(UTC+00:00) UTC"));

    // Offsets run from the farthest west to the farthest east; names of one
    // western offset in reverse order, the others in order.
    auto offsetOf = [](const QString &name) { return getTimeZoneInfo(name).offset; };
    for (qsizetype i = 1; i < all.size(); ++i) {
        const int previous = offsetOf(all[i - 1]);
        const int current = offsetOf(all[i]);
        ASSERT_LE(previous, current) << all[i].toStdString();
        if (previous == current) {
            const int order = all[i - 1].compare(all[i], Qt::CaseInsensitive);
            if (current < 0)
                EXPECT_GT(order, 0) << all[i].toStdString();
            else
                EXPECT_LT(order, 0) << all[i].toStdString();
        }
    }
    EXPECT_LT(offsetOf(all.first()), -9 * 60);
    EXPECT_GE(offsetOf(all.last()), 13 * 60);
}

TEST_F(TimeZones, NameByBiasIsFirstMatchInNameOrder)
{
    const QString plusOne = getTimeZoneNameByBias(paris);
    ASSERT_TRUE(plusOne.startsWith("(UTC+01:00) ")) << plusOne.toStdString();
    EXPECT_EQ(getTimeZoneInfo(plusOne).daylightBias, 60);
    for (const QString &name : getTimeZoneNames(false)) {
        const TTimeZoneRule r = getTimeZoneInfo(name);
        if (r.offset == 60 && r.daylightBias == 60) {
            EXPECT_LE(plusOne.compare(name, Qt::CaseInsensitive), 0) << name.toStdString();
        }
    }
    EXPECT_EQ(getTimeZoneNameByBias(rule(17, 0, {}, {})), "");
}

TEST_F(TimeZones, SystemZoneCaption)
{
    EXPECT_EQ(getCurrentTimeZoneCaption(), "(UTC+00:00) UTC");
    EXPECT_FALSE(currentTimeZoneHasDST());
    TimeOverride paris(QTimeZone("Europe/Paris"), utc(2026, 7, 1, 12));
    EXPECT_EQ(getCurrentTimeZoneCaption(), "(UTC+01:00) Europe/Paris");
    EXPECT_TRUE(currentTimeZoneHasDST());
}

TEST_F(TimeZones, PagerZoneNameFromImage)
{
    auto image = TVorloE2P::create(TSoftMode(10));
    ASSERT_TRUE(image->hasTimeZoneByMn());

    // A name already there is kept.
    QString name = "kept";
    initPagerTimeZoneName(*image, name);
    EXPECT_EQ(name, "kept");

    struct
    {
        int offsetUTC;
        int minutes;
        bool daylight;
        const char *expected;
    } fallback[] = {
        {8, 30, false, "UTC-03:30"}, // St John's has daylight saving: no match
        {13, 15, false, "UTC+01:15"},
        {0, 0, false, "UTC-12:00"},
    };
    for (const auto &c : fallback) {
        image->setOffsetUTC(quint8(c.offsetUTC));
        image->setTimeZoneMn(quint8(c.minutes));
        image->setValidationMenuSummerTime(c.daylight);
        image->setIsSummerTime(false);
        name.clear();
        initPagerTimeZoneName(*image, name);
        EXPECT_EQ(name, c.expected);
    }

    // The system zone when it matches.
    image->setOffsetUTC(12);
    image->setTimeZoneMn(0);
    name.clear();
    initPagerTimeZoneName(*image, name);
    EXPECT_EQ(name, "(UTC+00:00) UTC");

    // A pager written in summer keeps its summer offset: the zone found has
    // that offset in summer, not as its standard offset.
    ASSERT_TRUE(applyTimeZoneToPager(*image, "Europe/Paris"));
    ASSERT_TRUE(image->isSummerTime());
    name.clear();
    initPagerTimeZoneName(*image, name);
    const TTimeZoneRule found = getTimeZoneInfo(name);
    EXPECT_EQ(found.offset + found.daylightBias, 120) << name.toStdString();
    EXPECT_NE(found.daylightBias, 0) << name.toStdString();
    EXPECT_EQ(findTimeZoneNameForPager(*image, "none"), name);

    image->setOffsetUTC(13);
    image->setTimeZoneMn(15);
    EXPECT_EQ(findTimeZoneNameForPager(*image, "none"), "none");
}

} // namespace

// A zone named by an alias or another spelling is the zone the list offers
// under its own name; a listed zone keeps its name even where the tz data
// links it to another; a zone the list lacks is a listed zone of its rule.
TEST_F(TimeZones, ListedNameOfAZone)
{
    struct Case
    {
        const char *name;
        bool wholeHoursOnly;
        const char *listed;
    };
    const Case cases[] = {
        {"Etc/UTC", false, "(UTC+00:00) UTC"},
        {"(UTC+00:00) Etc/UTC", true, "(UTC+00:00) UTC"},
        {"Etc/Zulu", false, "(UTC+00:00) UTC"},
        {"Etc/GMT", false, "(UTC+00:00) UTC"},
        {"Asia/Calcutta", false, "(UTC+05:30) Asia/Kolkata"},
        {"(UTC+05:30) Asia/Calcutta", false, "(UTC+05:30) Asia/Kolkata"},
        {"Europe/Kiev", false, "(UTC+02:00) Europe/Kyiv"},
        {"US/Eastern", true, "(UTC-05:00) America/New_York"},
        {"America/Buenos_Aires", false, "(UTC-03:00) America/Argentina/Buenos_Aires"},
        {"Europe/Amsterdam", false, "(UTC+01:00) Europe/Amsterdam"},
        {"(UTC+01:00) Europe/Paris", true, "(UTC+01:00) Europe/Paris"},
        // An alias the list lacks is offered as the zone it links to, not as
        // another listed name linked there too.
        {"America/Virgin", false, "(UTC-04:00) America/Puerto_Rico"},
        {"America/Virgin", true, "(UTC-04:00) America/Puerto_Rico"},
        {"Atlantic/Jan_Mayen", false, "(UTC+01:00) Europe/Berlin"},
        {"America/Kralendijk", false, "(UTC-04:00) America/Kralendijk"},
        {"Arctic/Longyearbyen", true, "(UTC+01:00) Arctic/Longyearbyen"},
        {"Pacific/Pago_Pago", false, "(UTC-11:00) Pacific/Pago_Pago"},
        {"Romance Standard Time", false, "(UTC+01:00) Europe/Paris"},
        // Not offered among whole hours, and no whole-hour zone has its rule.
        {"Asia/Calcutta", true, ""},
        {"Nowhere/Atlantis", false, ""},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.wholeHoursOnly ? ", whole hours" : ""));
        const QString listed = listedTimeZoneName(QString::fromUtf8(c.name), c.wholeHoursOnly);
        EXPECT_EQ(listed, QString::fromUtf8(c.listed));
        if (!listed.isEmpty()) {
            EXPECT_TRUE(getTimeZoneNames(c.wholeHoursOnly).contains(listed));
            EXPECT_EQ(getTimeZoneInfo(listed), getTimeZoneInfo(QString::fromUtf8(c.name)));
        }
    }
}

// The system's zone set by an alias is captioned as the list offers it.
TEST_F(TimeZones, SystemZoneByAliasIsCaptionedAsListed)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Etc/UTC", "(UTC+00:00) UTC"},
        {"Asia/Calcutta", "(UTC+05:30) Asia/Kolkata"},
        {"Europe/Kiev", "(UTC+02:00) Europe/Kyiv"},
        {"US/Eastern", "(UTC-05:00) America/New_York"},
        {"Europe/Amsterdam", "(UTC+01:00) Europe/Amsterdam"},
    };
    for (const auto &[id, caption] : cases) {
        SCOPED_TRACE(id);
        TimeOverride system(QTimeZone(id), utc(2026, 7, 1, 12));
        EXPECT_EQ(getCurrentTimeZoneCaption(), QString::fromUtf8(caption));
        EXPECT_TRUE(getTimeZoneNames(false).contains(getCurrentTimeZoneCaption()));
    }
}
