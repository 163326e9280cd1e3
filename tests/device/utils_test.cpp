/*
 * Checks the text, address and daylight-saving helpers of the device layer against fixed expected
 * values. The pager tests share one table of letters and codes, which drives a parameterised test
 * and also builds a longer round-trip text. Texts go from QString to one byte per character and
 * back, with Windows-1252 bytes as a second form between them. The daylight tests install a zone
 * through a local TimeOverride before they query, since the functions under test take no zone
 * argument and compare plain wall-clock times.
 */
#include "device/utils.h"
#include "platform/timezone.h"
#include "support/timerules.h"

#include <gtest/gtest.h>

namespace {

using jovtest::transitionRule;

// ---------------------------------------------------------------------------
// Pager character set
// ---------------------------------------------------------------------------

struct PagerLetter
{
    // A UTF-16 unit. Six letters of the table (Č, č, Ž, ž, Š, š) lie above 0xFF, which decides the
    // path they take through the Windows form.
    char16_t ch;
    // Kept as int so that std::to_string prints a number for the test name; it is narrowed to a
    // byte where the tests use it.
    int code;
};

// The pager's 39 letters and their codes, as the display firmware places them.
const PagerLetter pagerLetters[] = {
    {u'ë', 5},   {u'Ü', 6},   {u'ê', 7},   {u'î', 8},   {u'â', 9},   {u'û', 10},  {u'ô', 11},
    {u'ï', 12},  {u'°', 14},  {u'ç', 15},  {u'§', 16},  {u'é', 17},  {u'ù', 18},  {u'è', 19},
    {u'¡', 20},  {u'Ñ', 22},  {u'¿', 23},  {u'ñ', 24},  {u'Ä', 25},  {u'Ö', 26},  {u'ä', 28},
    {u'ö', 29},  {u'ü', 30},  {u'ß', 31},  {u'à', 13},  {u'Æ', 132}, {u'Ø', 130}, {u'Å', 131},
    {u'æ', 133}, {u'ø', 134}, {u'å', 135}, {u'ò', 136}, {u'ì', 137}, {u'Č', 140}, {u'č', 144},
    {u'Ž', 138}, {u'ž', 142}, {u'Š', 139}, {u'š', 143},
};

// An empty fixture: it exists to give TEST_P its parameter type, one PagerLetter per run.
class PagerLetters : public ::testing::TestWithParam<PagerLetter>
{
};

// Takes one letter through each conversion. é, for example, is U+00E9 with code 17: the pager byte
// is 0x11 and the Windows byte is 0xE9, and both must lead back to é.
TEST_P(PagerLetters, ConvertBothWaysInBothAlphabets)
{
    const PagerLetter l = GetParam();
    const QString text(QChar(l.ch));
    // Codes from 128 up may turn negative where char is signed, but the bit pattern stored in the
    // array is the same, so the comparisons hold.
    const QByteArray code(1, char(l.code));
    // Called without an alphabet here and with AlphaV3 next; both must give the same byte.
    EXPECT_EQ(stringToPagerShortString(text), code);
    EXPECT_EQ(stringToPagerShortString(text, AlphaV3), code);
    EXPECT_EQ(pagerShortStringToString(code, AlphaVWP), text);
    EXPECT_EQ(pagerShortStringToString(code, AlphaV3), text);
    EXPECT_TRUE(isDisplayableChar(QChar(l.ch), AlphaVWP));
    EXPECT_TRUE(isDisplayableChar(QChar(l.ch), AlphaV3));

    // Between the pager set and Windows text only the Latin-1 letters move.
    const bool inWindowsTable = l.ch <= 0xFF;
    // A Latin-1 letter has the same value in Windows-1252, so its code point is the expected byte.
    // Č is U+010C, fails the test against 0xFF and keeps its pager code 140.
    const QByteArray ansi = inWindowsTable ? QByteArray(1, char(l.ch)) : code;
    EXPECT_EQ(pagerCharsToAnsi(code, AlphaVWP), ansi);
    // For the six letters above 0xFF, ansi is just the pager code again, so there is no Windows
    // byte to convert back.
    if (inWindowsTable) {
        EXPECT_EQ(ansiCharsToPager(ansi, AlphaV3), code);
    }

    // Both forms the image's accessors give (stored codes, or those codes
    // through the 33-letter table) still name every one of the 39 letters.
    EXPECT_EQ(accessorPagerTextToString(code, AlphaVWP), text);
    // Both forms can be told apart because they do not overlap: the codes in the table end at 144,
    // while its Latin-1 letters start at ¡, 0xA1 or 161. A new code above 160 could break that.
    EXPECT_EQ(accessorPagerTextToString(ansi, AlphaV3), text);
}

// The suffix is built from the code because test names may hold only ASCII letters and digits and
// must be unique; two rows with the same code would clash.
INSTANTIATE_TEST_SUITE_P(All39, PagerLetters, ::testing::ValuesIn(pagerLetters),
                         [](const auto &info) { return "code" + std::to_string(info.param.code); });

// The argument is a character, not a pager code. Character 31 is refused although code 31 stands
// for ß, and a tab is refused although code 9 stands for â.
TEST(PagerText, DisplayableEdges)
{
    struct Case
    {
        char16_t ch;
        bool displayable;
    };
    // ÿ is Latin-1 yet has no pager code, and 0x0100 lies below Č and Š yet is no pager letter, so
    // neither a Latin-1 test nor a plain upper bound would pass.
    const Case cases[] = {
        {31, false}, {32, true}, {126, true}, {127, false}, {u'\t', false},
        {u'€', false}, {u'~', true}, {u'ß', true}, {u'ÿ', false}, {0x0100, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isDisplayableChar(QChar(c.ch), AlphaVWP), c.displayable) << int(c.ch);
}

// A code without a letter is not dropped or replaced: it becomes the character of the same value,
// so the text keeps its length.
TEST(PagerText, CodesAroundThePrintableRange)
{
    // 31 is the pager's ß, 32 and 126 are themselves, 127 has no letter.
    EXPECT_EQ(pagerShortStringToString(QByteArray("\x1f\x20\x7e\x7f"), AlphaV3),
              QStringLiteral("ß ~") + QChar(0x7F));
    // Codes 21 and 27 have no letter.
    EXPECT_EQ(pagerShortStringToString(QByteArray("\x15\x1b"), AlphaVWP), QString(QChar(21)) + QChar(27));
    // The opposite direction agrees: 0x7F has no entry in the table and goes out as its own low
    // eight bits.
    EXPECT_EQ(stringToPagerShortString(QString(QChar(0x7F))), QByteArray("\x7f"));
}

TEST(PagerText, TextComesBackUnchanged)
{
    const QString text = QString::fromUtf8("Été: façade à Ørsund, Šťastný? ~¡Olé! ß°§ 12:30");
    // ť is not a pager letter: it goes out as its low byte and comes back as that
    const QString expected = QString(text).replace(u'ť', QChar(0x65)); // U+0165 -> 0x65 'e'
    // One byte per character, which the size check relies on; the text is well below the
    // 255-character cut.
    const QByteArray bytes = stringToPagerShortString(text, AlphaVWP);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(pagerShortStringToString(bytes, AlphaVWP), expected);

    // Joins the 39 letters and the 95 printable ASCII characters into 134 characters, short enough
    // to avoid the cut. No code among them is zero, so the decoder does not stop early.
    QString pagerOnly;
    for (const PagerLetter &l : pagerLetters)
        pagerOnly.append(QChar(l.ch));
    for (char16_t c = 32; c <= 126; ++c)
        pagerOnly.append(QChar(c));
    EXPECT_EQ(pagerShortStringToString(stringToPagerShortString(pagerOnly), AlphaV3), pagerOnly);
}

TEST(PagerText, EteGivesItsCodes)
{
    // A hex escape runs on as long as hex digits follow. The t is none, so "\x11t" is byte 17 and
    // then the letter t.
    EXPECT_EQ(stringToPagerShortString(QStringLiteral("été")), QByteArray("\x11t\x11"));
    EXPECT_EQ(pagerShortStringToString(QByteArray("\x11t\x11"), AlphaVWP), QStringLiteral("été"));
}

TEST(PagerText, StopsAtZeroAndAtTheLengthLimit)
{
    // The explicit length 5 matters: without it the array would end at the zero byte and the test
    // would not show that the decoder stops there.
    EXPECT_EQ(pagerShortStringToString(QByteArray("ab\0cd", 5), AlphaVWP), QStringLiteral("ab"));
    // only the first 255 characters of a long text are converted, both ways
    EXPECT_EQ(stringToPagerShortString(QString(300, u'é')), QByteArray(255, '\x11'));
    EXPECT_EQ(pagerShortStringToString(QByteArray(300, 'a'), AlphaVWP), QString(255, u'a'));
    // a character outside the table goes out as its low eight bits
    EXPECT_EQ(stringToPagerShortString(QStringLiteral("€")), QByteArray("\xac"));
}

TEST(PagerText, AccessorFormsKeepTheWholeText)
{
    // Mixes letters inside the Windows table (é, à, ß) with letters outside it (Š, Č, ž).
    const QString text = QStringLiteral("Šimon Čech, žena é à ß");
    const QByteArray stored = stringToPagerShortString(text);
    EXPECT_EQ(accessorPagerTextToString(stored, AlphaVWP), text);
    // The converted bytes hold both forms at once: é has become 0xE9 while Š is still code 139.
    // The reader must therefore decide byte by byte, not once for the whole text.
    EXPECT_EQ(accessorPagerTextToString(pagerCharsToAnsi(stored, AlphaVWP), AlphaVWP), text);
    // setE2PPagerText's conversion leaves the stored codes as they are
    EXPECT_EQ(ansiCharsToPager(stored, AlphaVWP), stored);
}

TEST(PagerText, WindowsByteTableLeavesOtherBytesAlone)
{
    // Č (140) is outside the 33-letter byte table; 0x8C is Œ in Windows text
    EXPECT_EQ(pagerCharsToAnsi(QByteArray("\x8c"), AlphaVWP), QByteArray("\x8c"));
    EXPECT_EQ(ansiCharsToPager(QByteArray("\x8c"), AlphaVWP), QByteArray("\x8c"));
    // bytes that are no code pass through unchanged, zeros included
    const QByteArray plain("A\0z\x7f\x81", 5);
    // The sample sits next to the codes: 0x81 is 129, one below the lowest high code, 130. The
    // zero in the middle shows that these two functions work on the full array and do not stop as
    // the text decoder does.
    EXPECT_EQ(pagerCharsToAnsi(plain, AlphaV3), plain);
    EXPECT_EQ(ansiCharsToPager(plain, AlphaV3), plain);
    // a whole text goes to Windows bytes and back
    const QByteArray pager = stringToPagerShortString(QStringLiteral("Crème brûlée, Ålesund"));
    const QByteArray ansi = pagerCharsToAnsi(pager, AlphaVWP);
    // Read as Windows text, the converted bytes must already be legible: è goes from code 19 to
    // 0xE8, Å from 131 to 0xC5.
    EXPECT_EQ(shortStringToString(ansi), QStringLiteral("Crème brûlée, Ålesund"));
    EXPECT_EQ(ansiCharsToPager(ansi, AlphaVWP), pager);
}

// ---------------------------------------------------------------------------
// Short strings
// ---------------------------------------------------------------------------

TEST(ShortStrings, LengthLimitOfConversion)
{
    // 255 characters are the longest text accepted. One more throws, unlike the pager conversion,
    // which cuts the text without an error.
    EXPECT_EQ(stringToShortString(QString(255, u'é')), QByteArray(255, '\xe9'));
    // Caught by hand instead of with EXPECT_THROW because the message, which must match to the
    // letter, is checked too.
    try {
        stringToShortString(QString(256, u'a'));
        FAIL() << "a 256-character text converted";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Chaîne à convertir de plus de 255 caractères, conversion impossible !"));
    }
    EXPECT_EQ(shortStringLen(QByteArray(255, 'a')), 255);
    // The length is capped at 255 for a longer array; no exception is expected here.
    EXPECT_EQ(shortStringLen(QByteArray(400, 'a')), 255);
    EXPECT_EQ(shortStringLen(QByteArray()), 0);
}

TEST(ShortStrings, Windows1252BothWays)
{
    // These characters show that a real code page is applied, not a cut to the low byte: € is
    // U+20AC and must become 0x80, not 0xAC as in the pager conversion.
    EXPECT_EQ(stringToShortString(QStringLiteral("€‰Žž œŸ ÿé")), QByteArray("\x80\x89\x8e\x9e \x9c\x9f \xff\xe9"));
    EXPECT_EQ(shortStringToString(QByteArray("\x80\x89\x8e\x9e \x9c\x9f \xff\xe9")), QStringLiteral("€‰Žž œŸ ÿé"));
    // bytes without a Windows character stand for the control of that value
    EXPECT_EQ(shortStringToString(QByteArray("\x81\x8d")), QString(QChar(0x81)) + QChar(0x8D));
    EXPECT_EQ(stringToShortString(QString(QChar(0x81)) + QChar(0x8D)), QByteArray("\x81\x8d"));
    // a character Windows text lacks becomes '?'
    EXPECT_EQ(stringToShortString(QStringLiteral("Čx")), QByteArray("?x"));
}

TEST(ShortStrings, Integers)
{
    EXPECT_EQ(intToShortString(0), QByteArray("0"));
    EXPECT_EQ(intToShortString(-42), QByteArray("-42"));
    EXPECT_EQ(shortStringToInt("127"), 127);
    EXPECT_EQ(shortStringToInt("-5"), -5);
    // Trailing characters spoil the whole number, so "12a" does not yield 12, and a value beyond
    // 32 bits throws instead of wrapping.
    for (const char *bad : {"", "abc", "12a", "99999999999"})
        EXPECT_THROW(shortStringToInt(bad), EConvertError) << bad;
}

// ---------------------------------------------------------------------------
// Addresses
// ---------------------------------------------------------------------------

TEST(Addresses, RicEdges)
{
    // The valid addresses form three ranges: 8 to 2007663, 2007672 to 2045055 and 2045064 to
    // 2097143. Both gaps are eight addresses wide, and the cases stand on either side of each
    // border.
    const struct
    {
        std::uint32_t ric;
        bool valid;
    } cases[] = {
        {0, false},       {7, false},       {8, true},        {2007663, true},  {2007664, false},
        {2007667, false}, {2007671, false}, {2007672, true},  {2045055, true},  {2045056, false},
        {2045060, false}, {2045063, false}, {2045064, true},  {2097143, true},  {2097144, false},
        {0xFFFFFFFF, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isValidRIC(c.ric), c.valid) << c.ric;
        // The decimal text must get the same verdict as the number, also for 0xFFFFFFFF, which
        // still fits 32 bits but is out of range.
        EXPECT_EQ(isValidRICText(QString::number(c.ric)), c.valid) << c.ric;
    }
    // Walks through the whole gap, so that an exception for a single address inside it would show.
    for (std::uint32_t ric = 2007664; ric <= 2007671; ++ric)
        EXPECT_FALSE(isValidRIC(ric)) << ric;
    for (std::uint32_t ric = 2045056; ric <= 2045063; ++ric)
        EXPECT_FALSE(isValidRIC(ric)) << ric;
}

TEST(Addresses, FlexEdges)
{
    // One unbroken range, 1 to 2031614, tested on both sides of its two ends and again as text at
    // the upper one.
    EXPECT_FALSE(isValidFlexAddress(0));
    EXPECT_TRUE(isValidFlexAddress(1));
    EXPECT_TRUE(isValidFlexAddress(2031614));
    EXPECT_FALSE(isValidFlexAddress(2031615));
    EXPECT_TRUE(isValidFlexAddressText("2031614"));
    EXPECT_FALSE(isValidFlexAddressText("2031615"));
}

TEST(Addresses, TextsThatAreNoNumbers)
{
    // 4294967304 is 2^32 + 8: cut to 32 bits it would become 8, a valid address, so overflow has
    // to be detected. Signs, spaces and exponents are refused even where a lenient parser would
    // find a number.
    for (const char *text : {"", "abc", "-1", "-8", " 12", "12 ", "+12", "1e3", "4294967304", "99999999999"}) {
        EXPECT_FALSE(isValidRICText(QString::fromLatin1(text))) << text;
        EXPECT_FALSE(isValidFlexAddressText(QString::fromLatin1(text))) << text;
    }
    // Leading zeros are allowed; the value is 8, the lowest valid one.
    EXPECT_TRUE(isValidRICText("0000008"));
}

// ---------------------------------------------------------------------------
// Daylight saving
// ---------------------------------------------------------------------------



TEST(Daylight, TransitionDateOfARule)
{
    // The arguments are month, weekday with 0 for Sunday, week, hour and an optional minute. March
    // 2024 has its Sundays on the 3rd, 10th and so on, so week 2 gives the 10th.
    EXPECT_EQ(transitionDate(2024, transitionRule(3, 0, 2, 2)), jovtest::wallClock(2024, 3, 10, 2));
    // Week 5 means the last one, not the fifth: October 2024 has just four Sundays, and the 27th
    // is the last.
    EXPECT_EQ(transitionDate(2024, transitionRule(10, 0, 5, 3)), jovtest::wallClock(2024, 10, 27, 3));
    // September 2024 starts on a Sunday: the second Sunday is the eighth
    EXPECT_EQ(transitionDate(2024, transitionRule(9, 0, 2, 1, 30)), jovtest::wallClock(2024, 9, 8, 1, 30));
    EXPECT_EQ(transitionDate(2024, transitionRule(9, 0, 1, 0)), jovtest::wallClock(2024, 9, 1, 0));
    // last Saturday of February in a leap year, and last day of a month
    EXPECT_EQ(transitionDate(2024, transitionRule(2, 6, 5, 23, 59)), jovtest::wallClock(2024, 2, 24, 23, 59));
    // Here a fifth Sunday does exist, and it is the 31st, so stepping back from the month's end
    // must not skip that day.
    EXPECT_EQ(transitionDate(2024, transitionRule(3, 0, 5, 2)), jovtest::wallClock(2024, 3, 31, 2));
    // rules that name no day
    EXPECT_FALSE(transitionDate(2024, transitionRule(0, 0, 1, 2)).isValid());
    // Each of these breaks one field and keeps the others good: month 13, weekday 7, week 0, week
    // 6 and hour 25. The result is an invalid QDateTime.
    EXPECT_FALSE(transitionDate(2024, transitionRule(13, 0, 1, 2)).isValid());
    EXPECT_FALSE(transitionDate(2024, transitionRule(3, 7, 1, 2)).isValid());
    EXPECT_FALSE(transitionDate(2024, transitionRule(3, 0, 0, 2)).isValid());
    EXPECT_FALSE(transitionDate(2024, transitionRule(3, 0, 6, 2)).isValid());
    EXPECT_FALSE(transitionDate(2024, transitionRule(3, 0, 1, 25)).isValid());
}

TEST(Daylight, NorthernZone)
{
    // Kept as a named local so that it lives through the whole test; a temporary would be gone
    // before the first query.
    jov::platform::TimeOverride paris(QTimeZone("Europe/Paris"));
    QDateTime start, end;
    // ASSERT ends the test here on failure, because start and end would hold no dates to compare.
    ASSERT_TRUE(getDSTDates(2024, start, end));
    // Both ends are given in the clock time in force just before the change: 2:00 winter time in
    // March, 3:00 summer time in October.
    EXPECT_EQ(start, jovtest::wallClock(2024, 3, 31, 2));
    EXPECT_EQ(end, jovtest::wallClock(2024, 10, 27, 3));
    EXPECT_EQ(getDSTStart(2025), jovtest::wallClock(2025, 3, 30, 2));

    EXPECT_FALSE(isInDST(jovtest::wallClock(2024, 1, 1, 0)));
    // The start belongs to the period and the end does not, so the minute before each border is
    // tested together with the border itself.
    EXPECT_FALSE(isInDST(jovtest::wallClock(2024, 3, 31, 1, 59)));
    EXPECT_TRUE(isInDST(jovtest::wallClock(2024, 3, 31, 2)));
    EXPECT_TRUE(isInDST(jovtest::wallClock(2024, 7, 14, 12)));
    // This clock time occurs twice on that day in Paris. Without a zone it counts as the summer
    // one.
    EXPECT_TRUE(isInDST(jovtest::wallClock(2024, 10, 27, 2, 59)));
    EXPECT_FALSE(isInDST(jovtest::wallClock(2024, 10, 27, 3)));
    EXPECT_FALSE(isInDST(jovtest::wallClock(2024, 12, 31, 23, 59)));
    // a moment with a zone is first turned into Paris's wall clock
    EXPECT_TRUE(isInDST(QDateTime(QDate(2024, 3, 31), QTime(1, 0), QTimeZone::utc())));
    // 00:59 UTC is 01:59 in Paris, one minute before the change; an invalid time simply gives
    // false.
    EXPECT_FALSE(isInDST(QDateTime(QDate(2024, 3, 31), QTime(0, 59), QTimeZone::utc())));
    EXPECT_FALSE(isInDST(QDateTime()));
}

TEST(Daylight, SouthernZoneAcrossTheYearEnd)
{
    jov::platform::TimeOverride sydney(QTimeZone("Australia/Sydney"));
    QDateTime start, end;
    ASSERT_TRUE(getDSTDates(2024, start, end));
    // South of the equator the start lies after the end within one calendar year. A plain check
    // for start <= t < end would then be false all year; summer time is what comes before the end
    // or from the start on.
    EXPECT_EQ(start, jovtest::wallClock(2024, 10, 6, 2));
    EXPECT_EQ(end, jovtest::wallClock(2024, 4, 7, 3));

    EXPECT_TRUE(isInDST(jovtest::wallClock(2024, 1, 1, 0)));
    EXPECT_TRUE(isInDST(jovtest::wallClock(2024, 4, 7, 2, 59)));
    EXPECT_FALSE(isInDST(jovtest::wallClock(2024, 4, 7, 3)));
    EXPECT_FALSE(isInDST(jovtest::wallClock(2024, 7, 1, 12)));
    EXPECT_FALSE(isInDST(jovtest::wallClock(2024, 10, 6, 1, 59)));
    EXPECT_TRUE(isInDST(jovtest::wallClock(2024, 10, 6, 2)));
    EXPECT_TRUE(isInDST(jovtest::wallClock(2024, 12, 31, 23, 59)));
    // The new year is judged by its own dates: January 2025 comes before the April end of 2025.
    EXPECT_TRUE(isInDST(jovtest::wallClock(2025, 1, 1, 0)));
}

TEST(Daylight, ZonesWithoutDaylightSaving)
{
    for (const char *id : {"UTC", "Asia/Tokyo"}) {
        // The braces are needed: with round brackets this line would declare a function taking a
        // QTimeZone named id, and no override would be installed.
        jov::platform::TimeOverride fixed{QTimeZone(id)};
        // Recognisable values, so that a write to either output on the failing path could be
        // noticed.
        QDateTime start = jovtest::wallClock(2000, 1, 1, 0), end = start;
        EXPECT_FALSE(getDSTDates(2024, start, end)) << id;
        EXPECT_EQ(start, jovtest::wallClock(2000, 1, 1, 0)) << "left untouched";
        EXPECT_TRUE(getDSTStart(2024).isNull()) << id;
        EXPECT_FALSE(isInDST(jovtest::wallClock(2024, 7, 1, 12))) << id;
    }
}

TEST(Daylight, PresentMomentFromTheClock)
{
    // The second argument fixes the present moment, 9:00 UTC, which is 11:00 in Paris in August.
    jov::platform::TimeOverride paris(QTimeZone("Europe/Paris"), QDateTime(QDate(2024, 8, 1), QTime(9, 0), Qt::UTC));
    EXPECT_TRUE(isInDST(jov::platform::currentWallClock()));
    // Moves the clock while the zone stays Paris, so the change of answer comes from the date
    // alone.
    paris.setNow(QDateTime(QDate(2024, 12, 1), QTime(9, 0), Qt::UTC));
    EXPECT_FALSE(isInDST(jov::platform::currentWallClock()));
}

} // namespace
