/*
 * Converts text between QString, Windows-1252 short strings and the pager's own codes, works out
 * the daylight-saving dates of the system zone, and checks pager addresses. The pager conversions
 * search one table from its start: those between byte strings use its first ansiTableSize rows,
 * those to and from QString use all of it. The daylight functions build on each other: isInDST
 * asks getDSTDates, which turns each rule of the zone into a date through transitionDate. The
 * address checks on text parse it first, then apply the numeric check.
 */
#include "utils.h"

#include "platform/timezone.h"

#include <array>

EConvertError::EConvertError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

// ---------------------------------------------------------------------------
// Windows-1252
// ---------------------------------------------------------------------------

// Characters of the bytes 0x80 to 0x9F; the five bytes without a character
// stand for the control character of the same value.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

QChar cp1252ToChar(std::uint8_t b)
{
    if (b >= 0x80 && b <= 0x9F)
        return QChar(cp1252High[b - 0x80]);
    return QChar(b);
}

// The Windows-1252 byte of a character; false when it has none.
bool cp1252Byte(QChar c, char &byte)
{
    const char16_t u = c.unicode();
    // The values 0x80 to 0x9F are left out because Windows-1252 gives those bytes other
    // characters. The control characters it does keep there are found by the loop below: U+0081
    // sits at index 1 and gives byte 0x81.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        byte = char(u);
        return true;
    }
    // The index is the offset from 0x80: U+0152 is at index 12 and gives byte 0x8C.
    for (std::size_t i = 0; i < cp1252High.size(); ++i) {
        if (cp1252High[i] == u) {
            byte = char(0x80 + i);
            return true;
        }
    }
    return false;
}

char charToCp1252(QChar c)
{
    char byte = '?';
    return cp1252Byte(c, byte) ? byte : '?';
}

// ---------------------------------------------------------------------------
// The pager character table
// ---------------------------------------------------------------------------

struct PagerChar
{
    char16_t ch;
    std::uint8_t code;
};

// In the order the conversions search it. The first 33 letters are also
// Windows-1252 characters (their Latin-1 value is their Windows byte).
constexpr std::array<PagerChar, 39> pagerTable = {{
    {u'ë', 5},   {u'Ü', 6},   {u'ê', 7},   {u'î', 8},   {u'â', 9},   {u'û', 10},  {u'ô', 11},
    {u'ï', 12},  {u'°', 14},  {u'ç', 15},  {u'§', 16},  {u'é', 17},  {u'ù', 18},  {u'è', 19},
    {u'¡', 20},  {u'Ñ', 22},  {u'¿', 23},  {u'ñ', 24},  {u'Ä', 25},  {u'Ö', 26},  {u'ä', 28},
    {u'ö', 29},  {u'ü', 30},  {u'ß', 31},  {u'à', 13},  {u'Æ', 132}, {u'Ø', 130}, {u'Å', 131},
    {u'æ', 133}, {u'ø', 134}, {u'å', 135}, {u'ò', 136}, {u'ì', 137}, {u'Č', 140}, {u'č', 144},
    {u'Ž', 138}, {u'ž', 142}, {u'Š', 139}, {u'š', 143},
}};
// Rows from this index on hold letters above 0xFF, which do not fit in one byte as they are. A
// letter added to the table must go on the right side of this limit, and the limit must move with
// it.
constexpr std::size_t ansiTableSize = 33;

// pagerCharsToAnsi narrows ch to a single byte, so a larger value in these rows would be cut
// without notice. This stops the build instead.
static_assert([] {
    for (std::size_t i = 0; i < ansiTableSize; ++i) {
        if (pagerTable[i].ch > 0xFF)
            return false;
    }
    return true;
}(), "the Windows byte table holds Latin-1 letters only");

const PagerChar *findByCode(std::uint8_t code, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (pagerTable[i].code == code)
            return &pagerTable[i];
    }
    return nullptr;
}

const PagerChar *findByChar(char16_t ch, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (pagerTable[i].ch == ch)
            return &pagerTable[i];
    }
    return nullptr;
}

// A text of decimal digits only; false for anything else (empty, a sign,
// blanks) or a value beyond 32 bits.
bool parseAddress(const QString &text, std::uint32_t &value)
{
    // Ten digits at most keep the sum below far under 64 bits, so it cannot overflow. Leading
    // zeros count as digits too.
    if (text.isEmpty() || text.size() > 10)
        return false;
    std::uint64_t v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + std::uint64_t(c.unicode() - u'0');
    }
    // 4294967295 passes and 4294967296 does not. On every false return the caller's value is left
    // as it was.
    if (v > 0xFFFFFFFFu)
        return false;
    value = std::uint32_t(v);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Short strings
// ---------------------------------------------------------------------------

std::uint8_t shortStringLen(const QByteArray &s)
{
    // Without the limit, a size of 256 would become length 0 in the cast.
    return std::uint8_t(std::min<qsizetype>(s.size(), shortStringMaxLength));
}

QString shortStringToString(const QByteArray &s)
{
    QString text;
    const qsizetype n = shortStringLen(s);
    text.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        text.append(cp1252ToChar(std::uint8_t(s[i])));
    return text;
}

QByteArray stringToShortString(const QString &text)
{
    // size() counts UTF-16 units, so a character outside the basic plane counts as two and is
    // later encoded as two question marks.
    if (text.size() > shortStringMaxLength)
        throw EConvertError(QStringLiteral("Chaîne à convertir de plus de 255 caractères, conversion impossible !"));
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(charToCp1252(c));
    return bytes;
}

bool isShortStringChar(QChar c)
{
    char byte = 0;
    return cp1252Byte(c, byte);
}

QByteArray intToShortString(int value)
{
    return QByteArray::number(value);
}

int shortStringToInt(const QByteArray &s)
{
    bool ok = false;
    // Blanks around the number are accepted; an empty text or a value outside int clears ok.
    const int value = s.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(shortStringToString(s)));
    return value;
}

// ---------------------------------------------------------------------------
// Pager character set
// ---------------------------------------------------------------------------

QByteArray pagerCharsToAnsi(const QByteArray &s, TAlphabet /*alphabet: same table*/)
{
    QByteArray out = s;
    for (char &b : out) {
        if (const PagerChar *p = findByCode(std::uint8_t(b), ansiTableSize))
            b = char(p->ch);
    }
    return out;
}

QByteArray ansiCharsToPager(const QByteArray &s, TAlphabet /*alphabet: same table*/)
{
    QByteArray out = s;
    for (char &b : out) {
        // The step through uint8_t matters where char is signed: byte 0xEB would otherwise widen
        // to 0xFFEB and match no row.
        if (const PagerChar *p = findByChar(char16_t(std::uint8_t(b)), ansiTableSize))
            b = char(p->code);
    }
    return out;
}

QString pagerShortStringToString(const QByteArray &s, TAlphabet /*alphabet: same table*/)
{
    QString text;
    const qsizetype n = shortStringLen(s);
    for (qsizetype i = 0; i < n && s[i] != '\0'; ++i) {
        const std::uint8_t b = std::uint8_t(s[i]);
        const PagerChar *p = findByCode(b, pagerTable.size());
        text.append(p ? QChar(p->ch) : QChar(b));
    }
    return text;
}

QByteArray stringToPagerShortString(const QString &text, TAlphabet /*alphabet: same table*/)
{
    QByteArray bytes;
    const qsizetype n = std::min<qsizetype>(text.size(), shortStringMaxLength);
    bytes.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        const PagerChar *p = findByChar(u, pagerTable.size());
        // A character outside the table keeps its low byte, so U+20AC is stored as 0xAC.
        bytes.append(char(p ? p->code : std::uint8_t(u & 0xFF)));
    }
    return bytes;
}

// Byte 0xEB first becomes code 5 and then ë, while a byte that is already 5 passes the first step
// unchanged and ends as the same letter.
QString accessorPagerTextToString(const QByteArray &s, TAlphabet alphabet)
{
    // No Windows byte of the 33 letters is a pager code, so both forms turn
    // into the stored codes without doubt.
    return pagerShortStringToString(ansiCharsToPager(s, alphabet), alphabet);
}

bool isDisplayableChar(QChar c, TAlphabet /*alphabet: same table*/)
{
    const char16_t u = c.unicode();
    return (u >= 32 && u <= 126) || findByChar(u, pagerTable.size()) != nullptr;
}

// ---------------------------------------------------------------------------
// Daylight saving
// ---------------------------------------------------------------------------

QDateTime transitionDate(int year, const jov::platform::SystemTime &rule)
{
    // Month 0 marks a zone without a rule and is refused here with other values that name no day.
    if (rule.wMonth < 1 || rule.wMonth > 12 || rule.wDayOfWeek > 6 || rule.wDay < 1 || rule.wDay > 5)
        return QDateTime();
    const QTime time(rule.wHour, rule.wMinute, rule.wSecond);
    if (!time.isValid())
        return QDateTime();
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 as wDayOfWeek expects.
    auto weekday = [](const QDate &d) { return d.dayOfWeek() % 7; }; // 0 = Sunday
    QDate day(year, rule.wMonth, 1);
    if (rule.wDay == 5) {
        // The last occurrence is found backwards from the month's end: for the last Sunday of
        // March 2025 the search starts on Monday 31 and stops on 30.
        day = day.addDays(day.daysInMonth() - 1);
        while (weekday(day) != rule.wDayOfWeek)
            day = day.addDays(-1);
    } else {
        while (weekday(day) != rule.wDayOfWeek)
            day = day.addDays(1);
        // The first match lies on day 1 to 7, so even the fourth occurrence stays within day 28.
        // The second Sunday of March 2025 is 2 + 7 = 9.
        day = day.addDays(7 * (rule.wDay - 1));
    }
    // UTC has no clock changes of its own, so the wall time is kept exactly as the rule gives it.
    return QDateTime(day, time, Qt::UTC);
}

bool getDSTDates(int year, QDateTime &start, QDateTime &end)
{
    const jov::platform::TimeZoneInformation info =
        jov::platform::timeZoneInformation(jov::platform::systemTimeZone(), year);
    if (!info.hasDaylightSaving())
        return false;
    // From here both outputs are overwritten, even if a rule then proves invalid and the result is
    // false.
    start = transitionDate(year, info.daylightDate);
    end = transitionDate(year, info.standardDate);
    return start.isValid() && end.isValid();
}

QDateTime getDSTStart(int year)
{
    QDateTime start, end;
    if (!getDSTDates(year, start, end))
        return QDateTime();
    return start;
}

bool isInDST(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return false;
    const QDateTime wall = dateTime.timeSpec() == Qt::UTC ? dateTime : jov::platform::wallClock(dateTime);
    QDateTime start, end;
    // The year comes from the wall clock, since near New Year it can differ from that of the value
    // passed in.
    if (!getDSTDates(wall.date().year(), start, end))
        return false;
    if (start <= end)
        return start <= wall && wall < end;
    // Daylight time across the new year: from January to the end, and from
    // the start to December.
    return wall < end || start <= wall;
}

// ---------------------------------------------------------------------------
// Pager addresses
// ---------------------------------------------------------------------------

bool isValidRIC(std::uint32_t ric)
{
    if (ric < 8 || ric > 2097143)
        return false;
    // Both bounds are exclusive: 2007663 and 2007672 remain valid, the eight addresses between
    // them do not.
    if (ric > 2007663 && ric < 2007672)
        return false;
    if (ric > 2045055 && ric < 2045064)
        return false;
    return true;
}

bool isValidRICText(const QString &text)
{
    std::uint32_t value = 0;
    return parseAddress(text, value) && isValidRIC(value);
}

bool isValidFlexAddress(std::uint32_t address)
{
    return address >= 1 && address <= 2031614;
}

bool isValidFlexAddressText(const QString &text)
{
    std::uint32_t value = 0;
    return parseAddress(text, value) && isValidFlexAddress(value);
}
