#include "timeZones.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "device/vorloRecords.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace jp = jov::platform;

namespace {

struct ZoneEntry
{
    QByteArray id;
    QByteArray canonicalId; // the tz data's own name of the zone
    QString name;
    TTimeZoneRule rule;
};

QString offsetText(int minutes)
{
    const int magnitude = minutes < 0 ? -minutes : minutes;
    return QString::asprintf("%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

QString nameOf(const QByteArray &id, const TTimeZoneRule &rule)
{
    return QLatin1String("(UTC") + offsetText(rule.offset) + QLatin1String(") ") + QString::fromUtf8(id);
}

int presentYear()
{
    return jp::currentWallClock().date().year();
}

TTimeZoneRule ruleOf(const QTimeZone &zone)
{
    const jp::TimeZoneInformation info = jp::timeZoneInformation(zone, presentYear());
    TTimeZoneRule rule;
    rule.offset = -info.bias;
    rule.daylightBias = info.daylightDate.wMonth != 0 ? -info.daylightBias : 0;
    rule.standardDate = info.standardDate;
    rule.daylightDate = info.daylightDate;
    return rule;
}

// The zones offered: the tz database's region zones and UTC, with their
// rules of the present year, built once a year.
const std::vector<ZoneEntry> &zoneTable()
{
    static std::vector<ZoneEntry> zones;
    static int builtFor = 0;
    const int year = presentYear();
    if (builtFor == year)
        return zones;
    zones.clear();
    for (const QByteArray &id : QTimeZone::availableTimeZoneIds()) {
        const bool region = id.contains('/') && !id.startsWith("Etc/");
        if (!region && id != "UTC")
            continue;
        const QTimeZone zone(id);
        if (!zone.isValid())
            continue;
        const TTimeZoneRule rule = ruleOf(zone);
        zones.push_back({id, jp::canonicalTimeZoneId(id), nameOf(id, rule), rule});
    }
    builtFor = year;
    return zones;
}

bool caseInsensitiveLess(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// The zone a name stands for; invalid when the name is not understood.
QTimeZone zoneOfName(const QString &name)
{
    QString id = name.trimmed();
    // One of our own names: the identifier after the offset.
    static const QRegularExpression ownName(QStringLiteral("^\\(UTC(?:[+-]\\d\\d:\\d\\d)?\\) (.+)$"));
    if (const QRegularExpressionMatch m = ownName.match(id); m.hasMatch())
        id = m.captured(1);
    if (id.isEmpty())
        return QTimeZone();
    // A fixed offset written as "UTC+hh:mm".
    static const QRegularExpression fixedOffset(QStringLiteral("^UTC([+-])(\\d\\d):(\\d\\d)$"));
    if (const QRegularExpressionMatch m = fixedOffset.match(id); m.hasMatch()) {
        const int seconds = (m.captured(2).toInt() * 60 + m.captured(3).toInt()) * 60;
        if (seconds > 14 * 3600 || m.captured(3).toInt() >= 60)
            return QTimeZone();
        return QTimeZone(m.captured(1) == QLatin1String("-") ? -seconds : seconds);
    }
    // A tz identifier ("Europe/Paris", "UTC").
    static const QRegularExpression tzId(QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    // A single word is only taken when the tz data lists it: the tz library
    // would read any word as a rule of its own ("Paris" as UTC).
    if (tzId.match(id).hasMatch()
        && (id.contains(QLatin1Char('/')) || QTimeZone::isTimeZoneIdAvailable(id.toUtf8()))) {
        const QTimeZone zone(id.toUtf8());
        if (zone.isValid())
            return zone;
    }
    // A Windows zone identifier ("Romance Standard Time").
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id.toUtf8());
    if (!iana.isEmpty()) {
        const QTimeZone zone(iana);
        if (zone.isValid())
            return zone;
    }
    return QTimeZone();
}

bool offeredIn(const ZoneEntry &entry, bool wholeHoursOnly)
{
    return !wholeHoursOnly || entry.rule.offset % 60 == 0;
}

// The entry of the list that offers the zone itself: under its own
// identifier, else under the tz data's own name of the zone, else under
// another name the tz data gives the same zone.
const ZoneEntry *entryOfZone(const QTimeZone &zone, bool wholeHoursOnly)
{
    const QByteArray id = zone.id();
    const QByteArray canonical = jp::canonicalTimeZoneId(id);
    for (const QByteArray &wanted : {id, canonical})
        for (const ZoneEntry &entry : zoneTable())
            if (entry.id == wanted && offeredIn(entry, wholeHoursOnly))
                return &entry;
    for (const ZoneEntry &entry : zoneTable())
        if (entry.canonicalId == canonical && offeredIn(entry, wholeHoursOnly))
            return &entry;
    return nullptr;
}

int pagerOffset(TVorloE2P &image)
{
    return int(image.offsetUTC()) * 60 + int(image.timeZoneMn()) - 720;
}

// Whether the rule gives the offset the image keeps: its standard offset,
// plus the daylight bias while the image says summer time is in force.
bool matchesPagerOffset(const TTimeZoneRule &rule, TVorloE2P &image)
{
    const int summer = image.isSummerTime() ? rule.daylightBias : 0;
    return rule.offset + summer == pagerOffset(image);
}

} // namespace

QStringList getTimeZoneNames(bool wholeHoursOnly)
{
    QStringList sorted;
    for (const ZoneEntry &entry : zoneTable()) {
        if (!wholeHoursOnly || entry.rule.offset % 60 == 0)
            sorted << entry.name;
    }
    std::sort(sorted.begin(), sorted.end(), caseInsensitiveLess);

    // West of Greenwich first, the farthest first: the "(UTC-" names sort
    // last, in increasing offset, so they are taken from the end.
    const QLatin1String west("(UTC-");
    QStringList names;
    for (qsizetype i = sorted.size() - 1; i >= 0 && sorted.at(i).startsWith(west); --i)
        names << sorted.at(i);
    for (qsizetype i = 0; i < sorted.size() && !sorted.at(i).startsWith(west); ++i)
        names << sorted.at(i);
    return names;
}

QString getTimeZoneNameByBias(const TTimeZoneRule &rule)
{
    QStringList candidates;
    for (const ZoneEntry &entry : zoneTable()) {
        if (entry.rule.offset == rule.offset && entry.rule.daylightBias == rule.daylightBias)
            candidates << entry.name;
    }
    if (candidates.isEmpty())
        return QString();
    return *std::min_element(candidates.cbegin(), candidates.cend(), caseInsensitiveLess);
}

QString listedTimeZoneName(const QString &name, bool wholeHoursOnly)
{
    const QTimeZone zone = zoneOfName(name);
    if (!zone.isValid())
        return QString();
    if (const ZoneEntry *entry = entryOfZone(zone, wholeHoursOnly))
        return entry->name;
    // No name of the zone is offered: the first zone, in name order, that
    // the pager would be given the same rule for.
    // UTC itself first, for the fixed zones of Greenwich ("Etc/GMT").
    const TTimeZoneRule rule = ruleOf(zone);
    QStringList candidates;
    for (const ZoneEntry &entry : zoneTable()) {
        if (entry.rule != rule || !offeredIn(entry, wholeHoursOnly))
            continue;
        if (entry.id == "UTC")
            return entry.name;
        candidates << entry.name;
    }
    if (candidates.isEmpty())
        return QString();
    return *std::min_element(candidates.cbegin(), candidates.cend(), caseInsensitiveLess);
}

bool findTimeZoneInfo(const QString &name, TTimeZoneRule &rule)
{
    // The zone itself, not the table of every zone (the program asks at
    // start-up): a name of the table names its zone.
    rule = TTimeZoneRule();
    const QTimeZone zone = zoneOfName(name);
    if (!zone.isValid())
        return false;
    rule = ruleOf(zone);
    return true;
}

TTimeZoneRule getTimeZoneInfo(const QString &name)
{
    TTimeZoneRule rule;
    findTimeZoneInfo(name, rule);
    return rule;
}

QString getCurrentTimeZoneCaption()
{
    const QTimeZone zone = jp::systemTimeZone();
    const QByteArray id = zone.id();
    if (!id.isEmpty()) {
        // The list's own name of the zone when it offers it under another.
        if (const ZoneEntry *entry = entryOfZone(zone, false))
            return entry->name;
        const QString name = nameOf(id, ruleOf(zone));
        if (zoneOfName(name).isValid())
            return name;
    }
    // A system zone without a usable identifier: its present offset in whole
    // hours, without daylight saving.
    const QDateTime now = jp::currentDateTime();
    int hours = zone.offsetFromUtc(now) / 3600;
    if (zone.isDaylightTime(now))
        hours -= 1;
    return QString::asprintf("UTC%c%02d:00", hours >= 0 ? '+' : '-', hours < 0 ? -hours : hours);
}

bool currentTimeZoneHasDST()
{
    return ruleOf(jp::systemTimeZone()).daylightBias != 0;
}

bool isSummerTimeAt(const TTimeZoneRule &rule, const QDateTime &utc)
{
    if (rule.daylightBias == 0 || !utc.isValid())
        return false;
    const int start = rule.daylightDate.wMonth;
    const int end = rule.standardDate.wMonth;
    if (start == 0 || end == 0)
        return false;

    // The zone's local standard time, on its own date.
    const QDateTime local = utc.toUTC().addSecs(qint64(rule.offset) * 60);
    const QDate date = local.date();
    const int month = date.month();
    const int minutes = local.time().hour() * 60 + local.time().minute();

    if (month == end) {
        const QDateTime change = transitionDate(date.year(), rule.standardDate);
        if (!change.isValid() || date.day() > change.date().day())
            return false;
        if (date.day() < change.date().day())
            return true;
        // The change is given in summer time.
        return minutes + rule.daylightBias <= rule.standardDate.wHour * 60 + rule.standardDate.wMinute;
    }
    if (month == start) {
        const QDateTime change = transitionDate(date.year(), rule.daylightDate);
        if (!change.isValid() || date.day() < change.date().day())
            return false;
        if (date.day() > change.date().day())
            return true;
        return minutes >= rule.daylightDate.wHour * 60 + rule.daylightDate.wMinute;
    }
    if (start < end)
        return month > start && month < end;
    return month > start || month < end; // southern hemisphere
}

T_Timezone tziToPagerTimeZone(const TTimeZoneRule &rule)
{
    auto element = [](const jp::SystemTime &t) {
        T_TimezoneElement e;
        e.month = quint8(t.wMonth);
        e.dayOfWeek = quint8(t.wDay);
        e.dayOfWeekIndex = quint8(t.wDayOfWeek);
        e.hour = quint8(t.wHour);
        e.minutes = quint8(t.wMinute);
        return e;
    };
    T_Timezone record;
    record.StandardDate = element(rule.standardDate);
    record.DaylightDate = element(rule.daylightDate);
    const int magnitude = rule.daylightBias < 0 ? -rule.daylightBias : rule.daylightBias;
    record.DaylightBias = quint16((magnitude & 0x7FFF) | (rule.daylightBias < 0 ? 0x8000 : 0));
    return record;
}

bool applyTimeZoneToPager(TVorloE2P &image, const QString &zoneName)
{
    TTimeZoneRule rule;
    if (!findTimeZoneInfo(zoneName, rule))
        return false;
    T_Timezone record = tziToPagerTimeZone(rule);
    if (record.DaylightBias != 0)
        record.DaylightDate.hour |= 0x80;
    image.setTimeZone(record);

    const bool summer = isSummerTimeAt(rule, jp::currentDateTime());
    const int total = std::max(0, rule.offset + (summer ? rule.daylightBias : 0) + 720);
    image.setOffsetUTC(quint8(total / 60));
    image.setTimeZoneMn(quint8(total % 60));
    image.setValidationMenuSummerTime(rule.daylightBias != 0);
    image.setIsSummerTime(summer);
    return true;
}

bool updatePagerSummerTime(TVorloE2P &image, const QString &zoneName)
{
    if (!image.validationMenuSummerTime())
        return true;
    TTimeZoneRule rule;
    if (!findTimeZoneInfo(zoneName, rule))
        return false;
    image.setIsSummerTime(isSummerTimeAt(rule, jp::currentDateTime()));
    return true;
}

QString findTimeZoneNameForPager(TVorloE2P &image, const QString &defaultName)
{
    const bool daylight = image.validationMenuSummerTime();
    for (const QString &name : getTimeZoneNames(!image.hasTimeZoneByMn())) {
        const TTimeZoneRule rule = getTimeZoneInfo(name);
        if (matchesPagerOffset(rule, image) && (rule.daylightBias != 0) == daylight)
            return name;
    }
    return defaultName;
}

void initPagerTimeZoneName(TVorloE2P &image, QString &zoneName)
{
    if (!zoneName.isEmpty())
        return;
    const QString current = getCurrentTimeZoneCaption();
    if (matchesPagerOffset(getTimeZoneInfo(current), image)
        && image.validationMenuSummerTime() == currentTimeZoneHasDST()) {
        zoneName = current;
        return;
    }
    const QString found = findTimeZoneNameForPager(image, QString());
    if (!found.isEmpty()) {
        zoneName = found;
        return;
    }
    const int offset = image.offsetUTC();
    const int mn = image.timeZoneMn();
    if (offset > 11)
        zoneName = QString::asprintf("UTC+%02d:%02d", offset - 12, mn);
    else if (mn == 0)
        zoneName = QString::asprintf("UTC-%02d:00", 12 - offset);
    else
        zoneName = QString::asprintf("UTC-%02d:%02d", 11 - offset, 60 - mn);
}

// --- The local zone ------------------------------------------------------------

T_TTimeZone::T_TTimeZone() : m_zone(jp::systemTimeZone()) {}

QString T_TTimeZone::displayName(const QDateTime &at) const
{
    return m_zone.isValid() ? m_zone.displayName(at, QTimeZone::LongName) : QString();
}
