#pragma once
// Small builders for daylight-saving tests: a yearly transition rule and a
// wall clock.
#include "platform/timezone.h"

namespace jovtest {

// Occurrence (1-4, 5 = last) of a weekday (0 = Sunday) in a month, at a time.
inline jov::platform::SystemTime transitionRule(int month, int weekday, int occurrence, int hour, int minute = 0)
{
    jov::platform::SystemTime r;
    r.wMonth = std::uint16_t(month);
    r.wDayOfWeek = std::uint16_t(weekday);
    r.wDay = std::uint16_t(occurrence);
    r.wHour = std::uint16_t(hour);
    r.wMinute = std::uint16_t(minute);
    return r;
}

// A wall clock as the daylight-saving helpers take and give it.
inline QDateTime wallClock(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

} // namespace jovtest
