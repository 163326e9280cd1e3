#pragma once
// The system time zone and the present moment, in the form the pager clock
// needs: a standard offset ("bias") and the two yearly transition rules
// (daylight date, standard date), derived from the system's tz database
// through QTimeZone.
//
// Rules follow the classic desktop convention: a rule is "occurrence n
// (1-4, 5 = last) of weekday w (0 = Sunday) in month m at hh:mm", the
// daylight date's time is the wall clock in standard time, the standard
// date's time the wall clock in daylight time. A month of 0 means no rule.
// Daylight time is always the period whose clocks run ahead, also in the
// zones that the tz database marks the other way round (Europe/Dublin).
//
// Tests fix the zone and the present moment with TimeOverride.
#include <QDateTime>
#include <QTimeZone>

#include <cstdint>

namespace jov::platform {

// One transition rule (the 16-bit SYSTEMTIME form).
struct SystemTime
{
    std::uint16_t wYear = 0; // 0: the rule recurs every year
    std::uint16_t wMonth = 0; // 1-12; 0: no rule
    std::uint16_t wDayOfWeek = 0; // 0 = Sunday ... 6 = Saturday
    std::uint16_t wDay = 0; // occurrence of the weekday in the month, 1-4, 5 = last
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;

    friend bool operator==(const SystemTime &, const SystemTime &) = default;
};

// A zone's rule for one year. Biases are in minutes, counted so that
// UTC = local standard time + bias (a zone east of Greenwich has a negative
// bias); in daylight time the bias is bias + daylightBias (usually -60).
struct TimeZoneInformation
{
    std::int32_t bias = 0;
    std::int32_t standardBias = 0;
    std::int32_t daylightBias = 0;
    SystemTime standardDate; // back to standard time
    SystemTime daylightDate; // start of daylight time

    bool hasDaylightSaving() const { return daylightDate.wMonth != 0; }
};

// The system's local time zone (UTC when the system names none).
QTimeZone systemTimeZone();

// The present moment (in UTC).
QDateTime currentDateTime();

// A moment as the wall clock of the system zone, held as a QDateTime in
// Qt::UTC so that no zone arithmetic touches it (a wall clock may fall in a
// daylight-saving gap or repeat).
QDateTime wallClock(const QDateTime &moment);

// The present moment as the system zone's wall clock.
QDateTime currentWallClock();

// The tz database's own name of a zone that may be known under an older or
// alias name ("Asia/Calcutta" is "Asia/Kolkata", "UTC" is "Etc/UTC"), as the
// system's zoneinfo folder links them; the identifier itself when it is no
// link (or the folder does not know it).
QByteArray canonicalTimeZoneId(const QByteArray &id);

// The rule of a zone in a year: its standard offset and, when the zone
// changes to daylight time and back in that year, the two transitions.
TimeZoneInformation timeZoneInformation(const QTimeZone &zone, int year);

// The rule of the system zone in the present year.
TimeZoneInformation currentTimeZoneInformation();

// Fixes the system zone and, optionally, the present moment while it lives
// (for tests); the previous state comes back when it is destroyed.
class TimeOverride
{
public:
    explicit TimeOverride(const QTimeZone &zone, const QDateTime &now = QDateTime());
    ~TimeOverride();
    TimeOverride(const TimeOverride &) = delete;
    TimeOverride &operator=(const TimeOverride &) = delete;

    void setNow(const QDateTime &now);

private:
    QTimeZone m_previousZone;
    QDateTime m_previousNow;
};

} // namespace jov::platform
