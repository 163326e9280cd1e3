#include "timezone.h"

#include <QDir>
#include <QFileInfo>

namespace jov::platform {

namespace {

struct Overrides
{
    QTimeZone zone; // invalid: the real system zone
    QDateTime now;  // null: the real clock
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}

// The rule that names the wall clock at which a transition happens.
SystemTime ruleOf(const QDateTime &wall)
{
    const QDate d = wall.date();
    SystemTime r;
    r.wMonth = std::uint16_t(d.month());
    r.wDayOfWeek = std::uint16_t(d.dayOfWeek() % 7); // Qt: Monday 1 ... Sunday 7
    r.wDay = std::uint16_t(d.day() + 7 > d.daysInMonth() ? 5 : (d.day() - 1) / 7 + 1);
    r.wHour = std::uint16_t(wall.time().hour());
    r.wMinute = std::uint16_t(wall.time().minute());
    r.wSecond = std::uint16_t(wall.time().second());
    return r;
}

QDateTime wallIn(const QDateTime &utc, int offsetSeconds)
{
    const QDateTime shifted = utc.toUTC().addSecs(offsetSeconds);
    return QDateTime(shifted.date(), shifted.time(), Qt::UTC);
}

} // namespace

QTimeZone systemTimeZone()
{
    if (overrides().zone.isValid())
        return overrides().zone;
    QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? zone : QTimeZone(QTimeZone::utc());
}

QByteArray canonicalTimeZoneId(const QByteArray &id)
{
    if (id.isEmpty() || id.startsWith('/') || id.contains("..") || id.contains('\\'))
        return id;
    QString folder = qEnvironmentVariable("TZDIR");
    if (folder.isEmpty())
        folder = QStringLiteral("/usr/share/zoneinfo");
    const QString root = QDir(folder).canonicalPath();
    const QFileInfo file(folder + QLatin1Char('/') + QString::fromUtf8(id));
    if (root.isEmpty() || !file.isFile())
        return id;
    // An alias is a link to the zone's own file, possibly through others.
    const QString target = file.canonicalFilePath();
    if (!target.startsWith(root + QLatin1Char('/')))
        return id;
    return target.mid(root.size() + 1).toUtf8();
}

QDateTime currentDateTime()
{
    if (overrides().now.isValid())
        return overrides().now.toUTC();
    return QDateTime::currentDateTimeUtc();
}

QDateTime wallClock(const QDateTime &moment)
{
    const QDateTime local = moment.toTimeZone(systemTimeZone());
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QDateTime currentWallClock()
{
    return wallClock(currentDateTime());
}

TimeZoneInformation timeZoneInformation(const QTimeZone &zone, int year)
{
    TimeZoneInformation info;
    if (!zone.isValid())
        return info;
    const QDateTime midYear(QDate(year, 7, 1), QTime(0, 0), Qt::UTC);
    info.bias = -zone.standardTimeOffset(midYear) / 60;

    // Transitions whose wall clock (before the change) falls in the year; a
    // day's margin on each side covers every offset.
    //
    // Daylight time is the period whose clocks run ahead: a change of a
    // daylight-saving period that sets the clocks forward starts it, one
    // that sets them back ends it. The tz database marks some zones the
    // other way round (Europe/Dublin keeps its summer time as standard time
    // and its winter time as a negative daylight saving); going by the
    // direction of the change gives them the rule every other zone has:
    // standard time in winter, one hour ahead in summer.
    const QDateTime from(QDate(year - 1, 12, 30), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(year + 1, 1, 2), QTime(0, 0), Qt::UTC);
    SystemTime daylightDate, standardDate;
    int daylightBias = 0;
    int standardOffset = 0;
    for (const QTimeZone::OffsetData &t : zone.transitions(from, to)) {
        const QTimeZone::OffsetData before = zone.offsetData(t.atUtc.addSecs(-1));
        const QDateTime wall = wallIn(t.atUtc, before.offsetFromUtc);
        if (wall.date().year() != year)
            continue;
        // A change of the standard offset alone is no daylight saving.
        if (before.daylightTimeOffset == 0 && t.daylightTimeOffset == 0)
            continue;
        const int shift = t.offsetFromUtc - before.offsetFromUtc;
        if (shift > 0) {
            daylightDate = ruleOf(wall);
            daylightBias = -shift / 60;
            standardOffset = before.offsetFromUtc;
        } else if (shift < 0) {
            standardDate = ruleOf(wall);
        }
    }
    // A year with only one of the two changes (a zone that adopted or gave
    // up daylight saving) has no yearly rule.
    if (daylightDate.wMonth != 0 && standardDate.wMonth != 0) {
        info.bias = -standardOffset / 60;
        info.daylightDate = daylightDate;
        info.standardDate = standardDate;
        info.daylightBias = daylightBias;
    }
    return info;
}

TimeZoneInformation currentTimeZoneInformation()
{
    return timeZoneInformation(systemTimeZone(), currentWallClock().date().year());
}

TimeOverride::TimeOverride(const QTimeZone &zone, const QDateTime &now)
    : m_previousZone(overrides().zone), m_previousNow(overrides().now)
{
    overrides().zone = zone;
    overrides().now = now;
}

TimeOverride::~TimeOverride()
{
    overrides().zone = m_previousZone;
    overrides().now = m_previousNow;
}

void TimeOverride::setNow(const QDateTime &now)
{
    overrides().now = now;
}

} // namespace jov::platform
