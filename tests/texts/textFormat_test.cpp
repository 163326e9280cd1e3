/*
 * Checks the printf-like formatter on literal formats through formatText and on table entries
 * through formatApplicationString. The result depends on two process-wide settings, the default
 * locale and the application texts, so the fixture fixes the locale before each test and restores
 * both afterwards. Arguments that do not fit their placeholders must still give a readable text.
 */
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The decimal separator follows the default locale; fix it for the test.
class TextFormat : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        resetApplicationStrings();
    }
};

TEST_F(TextFormat, FillsEachKindOfPlaceholder)
{
    // The less obvious rows: -1 prints as 32 bits (FFFFFFFF) while a wider value keeps its ten
    // digits, %f without precision gives two decimals, and a width pads but never cuts, so "long"
    // survives %3s. In "%1:s %0:s %s" the plain %s goes on after the last explicit index, 0, and
    // so takes argument 1, "b". The char 'c' prints as its code, 99.
    struct
    {
        QString result;
        const char *expected;
    } cases[] = {
        {formatApplicationString(55, {1, 100, "MHz", QString::fromUtf8("é")}),
         "Saisie incorrecte ! (de 1 à 100 MHz) é"},
        {formatApplicationString(356, {2.5}), "La fréquence saisie doit être multiple de 2.5 kHz"},
        {formatText("%x|%x|%x", {255, 0, -1}), "FF|0|FFFFFFFF"},
        {formatText("%x", {0x1234567890LL}), "1234567890"},
        {formatText("%.4x %.3d %.2s", {255, 7, "abc"}), "00FF 007 ab"},
        {formatText("%f %.0f %.1f", {1.0, 2.75, -1.26}), "1.00 3 -1.3"},
        {formatText("[%5d][%-4s][%3s]", {42, "ab", "long"}), "[   42][ab  ][long]"},
        {formatText("100%% %s", {"ok"}), "100% ok"},
        {formatText("%1:s %0:s %s", {"a", "b"}), "b a b"},
        {formatText("%d %s", {qint64(-5), 'c'}), "-5 99"},
        {formatText("%u", {4000000000u}), "4000000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, QString::fromUtf8(c.expected));
}

TEST_F(TextFormat, MismatchedPlaceholdersAndArgumentsNeverFail)
{
    // A numeric string is converted for a number placeholder ("255" gives FF, "2.26" rounds to
    // 2.3), and text that is no number is shown unchanged. For %d, 3.9 loses its fraction and
    // gives 3.
    struct
    {
        QString result;
        const char *expected;
    } cases[] = {
        // Missing arguments: the placeholder stays as written.
        {formatText("de %d à %d %s", {1}), "de 1 à %d %s"},
        {formatText("%s", {}), "%s"},
        {formatText("%5:s", {"a"}), "%5:s"},
        // Spare arguments are ignored.
        {formatText("plain", {1, "x", 2.0}), "plain"},
        // Arguments of another kind are converted or shown as they are.
        {formatText("%s|%s", {12, 1.5}), "12|1.5"},
        {formatText("%d|%d|%d", {"17", "abc", 3.9}), "17|abc|3"},
        {formatText("%x|%x", {"255", "zz"}), "FF|zz"},
        {formatText("%.1f|%.1f|%f", {3, "2.26", "n/a"}), "3.0|2.3|n/a"},
        {formatText("%d", {std::nan("")}), "nan"},
        // Percent signs that open no placeholder are text.
        {formatText("50% de %s, %q, %", {"x"}), "50% de x, %q, %"},
        {formatText("%.f %123456d %-", {1, 2}), "%.f %123456d %-"},
        {formatText("", {1}), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, QString::fromUtf8(c.expected));
}

TEST_F(TextFormat, DecimalSeparatorFollowsLocale)
{
    // Overrides the C locale set by SetUp; TearDown undoes it, so the comma does not reach other
    // tests.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(formatText("%.1f kHz", {2.5}), "2,5 kHz");
    EXPECT_EQ(formatText("%.1f", {"2,5"}), "2,5");
}

TEST_F(TextFormat, LanguageTextsWithOtherPlaceholdersStillFormat)
{
    QStringList texts;
    // Copies the whole current table so that entry 55 is the only text that differs.
    for (int i = 0; i < applicationStringCount(); ++i)
        texts << getApplicationString(i);
    texts[55] = "Wrong entry (%s to %s)"; // a translation with other placeholders
    setApplicationStrings(texts);
    // The two %s take 1 and 100 in order, though the French text had %d there; "MHz" and "x" are
    // left over and dropped.
    EXPECT_EQ(formatApplicationString(55, {1, 100, "MHz", "x"}), "Wrong entry (1 to 100)");
    // An index outside the table gives an empty format, and so an empty result despite the
    // argument.
    EXPECT_EQ(formatApplicationString(9999, {1}), "");
}

} // namespace
