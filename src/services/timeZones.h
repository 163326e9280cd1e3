#pragma once
// Time zones offered by name and the pager's daylight-saving rule.
//
// The zones are those of the system's tz database. A zone is offered under
// the name "(UTC+hh:mm) " followed by its identifier, the offset being its
// standard offset ("(UTC+01:00) Europe/Paris"). A name is understood when it
// is such a name, a bare tz identifier ("Europe/Paris"), or a Windows zone
// identifier that the tz data maps to a zone ("Romance Standard Time").
// Other names (the display names written by the Windows program) are not
// understood: the routines that take a name report it, and the pager's
// settings are then left as they are.
//
// A rule is the zone's rule of the present year.
#include "platform/timezone.h"

#include <QStringList>

class TVorloE2P;
struct T_Timezone;

// The PC's local zone as the data module keeps it from start to end (its
// localTimeZone): the system's zone when the object was made.
class T_TTimeZone
{
public:
    T_TTimeZone();
    const QTimeZone &zone() const { return m_zone; }
    // The zone's name at that moment: its summer name while summer time is
    // in force, else its standard name; empty for an unknown zone.
    QString displayName(const QDateTime &at) const;

private:
    QTimeZone m_zone;
};

struct TTimeZoneRule
{
    std::int32_t offset = 0;       // minutes east of UTC in standard time
    std::int32_t daylightBias = 0; // minutes added in summer time; 0 without daylight saving
    jov::platform::SystemTime standardDate; // back to standard time
    jov::platform::SystemTime daylightDate; // start of summer time

    friend bool operator==(const TTimeZoneRule &, const TTimeZoneRule &) = default;
};

// The names of the zones for a choice list: the zones west of Greenwich
// first, the farthest first, then the others from Greenwich eastwards. With
// wholeHoursOnly, only zones whose standard offset is whole hours.
QStringList getTimeZoneNames(bool wholeHoursOnly);

// The first zone, in name order, whose offset and daylight bias equal the
// rule's (the dates are not compared); empty when none.
QString getTimeZoneNameByBias(const TTimeZoneRule &rule);

// The name under which getTimeZoneNames(wholeHoursOnly) offers the named
// zone: the list's own name of the zone, also when the name spells it
// otherwise or by an alias the tz data links to it ("Etc/UTC" is offered as
// "(UTC+00:00) UTC", "Asia/Calcutta" as "(UTC+05:30) Asia/Kolkata"; an
// alias is offered as the zone it links to, "America/Virgin" as
// "(UTC-04:00) America/Puerto_Rico", before the other names linked there); for a
// zone the list does not offer, the offered name of a zone with the same
// rule (UTC when it is one, else the first in name order). Empty when the name is not understood or no
// offered zone has its rule.
QString listedTimeZoneName(const QString &name, bool wholeHoursOnly);

// Whether the name is understood, and its rule (a rule of zeros, UTC
// without daylight saving, when it is not).
bool findTimeZoneInfo(const QString &name, TTimeZoneRule &rule);
TTimeZoneRule getTimeZoneInfo(const QString &name);

// The name of the system's zone (the zone list's own name when the list
// offers the zone) and whether it has daylight saving.
QString getCurrentTimeZoneCaption();
bool currentTimeZoneHasDST();

// Whether the moment (any time spec; taken in UTC) falls in summer time
// under the rule, judged on the zone's own local date and time.
bool isSummerTimeAt(const TTimeZoneRule &rule, const QDateTime &utc);

// The pager's record of the rule (the week of the month goes into
// dayOfWeek, the weekday into dayOfWeekIndex; the bias as magnitude and
// sign bit 15). Bit 7 of DaylightDate.hour is not set here.
T_Timezone tziToPagerTimeZone(const TTimeZoneRule &rule);

// Writes the named zone into the image: the rule, the present offset
// (including summer time while it is in force), the daylight-saving switch
// and the summer-time flag. A name that is not understood leaves the image
// as it is and gives false.
bool applyTimeZoneToPager(TVorloE2P &image, const QString &zoneName);

// Refreshes the image's summer-time flag at the present moment when the
// pager applies daylight saving. False when the name is not understood (the
// flag is then left as it is).
bool updatePagerSummerTime(TVorloE2P &image, const QString &zoneName);

// A zone name matching the image's offset and daylight-saving switch, else
// the default. The image's offset includes the daylight bias while its
// summer-time flag is set.
QString findTimeZoneNameForPager(TVorloE2P &image, const QString &defaultName);

// Gives an empty zone name a value from the image: the system's zone when
// it matches, else a matching zone, else "UTC+hh:mm" of the image's offset.
void initPagerTimeZoneName(TVorloE2P &image, QString &zoneName);
