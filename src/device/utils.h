#pragma once
// Pager text and address rules.
//
// The pager displays an 8-bit character set of its own: printable ASCII plus
// 39 accented and special letters placed on control codes and on a few codes
// above 127. Texts of the memory image are short strings (at most 255 bytes,
// held here as a QByteArray without its length byte) in that set, while the
// user edits Unicode text. The single-byte text of short strings that are not
// in the pager set is Windows-1252.
//
// The daylight-saving helpers work on wall clocks of the system time zone
// (see platform/timezone.h): QDateTime values in Qt::UTC holding the local
// date and time as they read.
//
// None of these routines keeps state.
#include "device/constAndDef.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace jov::platform {
struct SystemTime;
}

// A text that cannot be converted (too long for a short string, not a
// number). Callers that convert user input catch it at their own boundary.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Longest text of a short string.
inline constexpr int shortStringMaxLength = 255;

// The value of a hexadecimal digit (either case), -1 for any other character.
inline int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
inline int hexDigit(char c)
{
    return hexDigit(QLatin1Char(c));
}

// ---------------------------------------------------------------------------
// Short strings and single-byte (Windows-1252) text
// ---------------------------------------------------------------------------

// The length byte of a short string (its length, at most 255).
std::uint8_t shortStringLen(const QByteArray &s);

// The bytes decoded as Windows-1252.
QString shortStringToString(const QByteArray &s);

// The text encoded as Windows-1252 (a character it lacks becomes '?');
// throws EConvertError for a text of 256 characters or more.
QByteArray stringToShortString(const QString &text);

// Whether Windows-1252 holds the character, so that stringToShortString
// keeps it ("€", "œ", "Š" yes; "Č" no).
bool isShortStringChar(QChar c);

// The decimal text of a number.
QByteArray intToShortString(int value);

// The decimal value of a short string; throws EConvertError when it is not
// a number.
int shortStringToInt(const QByteArray &s);

// ---------------------------------------------------------------------------
// The pager character set (the same table for both alphabets)
// ---------------------------------------------------------------------------

// Each byte that is a pager code of one of the 33 letters that Windows-1252
// also has becomes that Windows-1252 byte; other bytes are kept.
QByteArray pagerCharsToAnsi(const QByteArray &s, TAlphabet alphabet);

// The reverse of pagerCharsToAnsi.
QByteArray ansiCharsToPager(const QByteArray &s, TAlphabet alphabet);

// The text of a short string in the pager set, up to its end or its first
// 0x00: each of the 39 codes gives its letter, any other byte the character
// of that value.
QString pagerShortStringToString(const QByteArray &s, TAlphabet alphabet);

// The short string of a text in the pager set: each of the 39 letters gives
// its code, any other character its low eight bits; only the first 255
// characters are converted. Never fails.
QByteArray stringToPagerShortString(const QString &text, TAlphabet alphabet = AlphaVWP);

// The text of pager bytes in either form the image's accessors give them:
// the stored codes, or the stored codes through pagerCharsToAnsi
// (getE2PPagerText: 33 letters on their Windows bytes, the last six, Č č Ž
// ž Š š, still on their pager codes). Every one of the 39 letters comes
// back as itself. The reverse, for either kind of setter, is
// stringToPagerShortString (setE2PPagerText leaves pager codes alone).
QString accessorPagerTextToString(const QByteArray &s, TAlphabet alphabet);

// True for the printable ASCII characters (32 to 126) and the 39 letters.
bool isDisplayableChar(QChar c, TAlphabet alphabet);

// ---------------------------------------------------------------------------
// Daylight saving of the system time zone
// ---------------------------------------------------------------------------

// The wall clock at which a yearly rule falls in a year: occurrence wDay
// (1-4, 5 = last) of weekday wDayOfWeek (0 = Sunday) in month wMonth, at
// wHour:wMinute. A null date-time for a rule that names no day.
QDateTime transitionDate(int year, const jov::platform::SystemTime &rule);

// start := the start of daylight time in the year, end := its end (wall
// clocks); false, leaving both untouched, when the system zone has no
// daylight saving that year.
bool getDSTDates(int year, QDateTime &start, QDateTime &end);

// The start of daylight time in the year; a null date-time without daylight
// saving.
QDateTime getDSTStart(int year);

// Whether a wall clock lies in daylight time, with the dates of its own
// year: from the start (included) to the end (excluded); where daylight time
// runs across the new year (southern hemisphere), before the end or from the
// start on. A QDateTime that is not in Qt::UTC is first turned into the
// system zone's wall clock.
bool isInDST(const QDateTime &dateTime);

// ---------------------------------------------------------------------------
// Pager addresses
// ---------------------------------------------------------------------------

// POCSAG RIC: 8 to 2097143, without the two runs whose address codeword
// would equal the idle or the synchronisation codeword (2007664 to 2007671
// and 2045056 to 2045063).
bool isValidRIC(std::uint32_t ric);
// False for an empty or non-numeric text, else isValidRIC of its value.
bool isValidRICText(const QString &text);

// FLEX address: 1 to 2031614.
bool isValidFlexAddress(std::uint32_t address);
// False for an empty, negative or non-numeric text, else isValidFlexAddress
// of its value.
bool isValidFlexAddressText(const QString &text);
