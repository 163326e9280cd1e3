// The Linux texts' table and the sections of the type and title texts.
#include "texts/linuxTexts.h"
#include "texts/typeTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class LinuxTexts : public ::testing::Test
{
protected:
    // The table set by setLinuxStrings outlives a test, so French is put back for the next one.
    void TearDown() override { resetLinuxStrings(); }
};

// Walks one table through a partial list, an overlong list and an empty list. The steps build on
// each other: each call to setLinuxStrings has to start again from French, not from what the call
// before it left.
TEST_F(LinuxTexts, AFileReplacesOnlyTheTextsItGives)
{
    const QStringList french = frenchLinuxStrings();
    // An ASSERT, because the lines below index french up to linuxTextCount - 1 and a shorter list
    // would be read past its end.
    ASSERT_EQ(french.size(), linuxTextCount);
    EXPECT_EQ(getLinuxString(ltPortBusy).arg("/dev/ttyUSB0"),
              QString::fromUtf8("Le port /dev/ttyUSB0 est déjà utilisé par un autre programme."));

    // Three texts, the second left empty.
    setLinuxStrings({QStringLiteral("No serial device behind port %1."), QString(),
                     QStringLiteral("Access denied to %1.")});
    EXPECT_EQ(getLinuxString(ltPortNoDevice), QStringLiteral("No serial device behind port %1."));
    EXPECT_EQ(getLinuxString(ltPortNotFound), french[ltPortNotFound]); // empty: French kept
    EXPECT_EQ(getLinuxString(ltPortPermission), QStringLiteral("Access denied to %1."));
    // The list given above has three entries, so the indexes from ltPortBusy on have no
    // replacement.
    for (int i = ltPortBusy; i < linuxTextCount; ++i)
        EXPECT_EQ(getLinuxString(i), french[i]) << i; // missing: French kept

    // Entries past the table are ignored.
    setLinuxStrings(QStringList(linuxTextCount + 3, QStringLiteral("X")));
    // The last valid index takes its "X", while the three surplus entries must not make the table
    // longer.
    EXPECT_EQ(getLinuxString(linuxTextCount - 1), QStringLiteral("X"));
    // An index just past the end or below zero gives an empty text instead of reading outside the
    // table.
    EXPECT_EQ(getLinuxString(linuxTextCount), QString());
    EXPECT_EQ(getLinuxString(-1), QString());

    // A language without the table (an older file) gives back French.
    setLinuxStrings({});
    // Every entry held "X" before this call, so the loop also proves that nothing of the former
    // list remains.
    for (int i = 0; i < linuxTextCount; ++i)
        EXPECT_EQ(getLinuxString(i), french[i]);
}

// Checks the French starting values that the section test below relies on when it expects a text
// to be unchanged.
TEST(ConstStrings, TheFrenchListGivesTheBuiltInTexts)
{
    const TconstTexts texts = frenchConstTexts();
    EXPECT_EQ(texts.typeSousAdresse[0].longText, QString::fromUtf8("Alphanumérique"));
    EXPECT_EQ(texts.typeSousAdresse[0].shortText, QStringLiteral("Alphanum."));
    EXPECT_EQ(texts.typeSousAdresse[2].longText, QStringLiteral("Tone only"));
    EXPECT_EQ(texts.typeSousAdresse[5].shortText, QStringLiteral("Txt groupe"));
    // Only the first two ring-tone texts come from the list.
    EXPECT_EQ(texts.numSon, (std::array<QString, 2>{"Silence", "Choix"}));
    EXPECT_EQ(texts.typeIdent, (std::array<QString, 3>{"Alertes", "Messages", "Services"}));
    EXPECT_EQ(texts.messageFormTitles[1], QStringLiteral("erreur"));
    EXPECT_EQ(texts.messageFormTitles[4], QStringLiteral("message"));
    EXPECT_EQ(typeSousAdresseTexts[4].longText, QStringLiteral("Indicatif de groupe"));
    // The global table has a third ring-tone text, at index 2, which the two-element numSon of
    // TconstTexts does not carry.
    EXPECT_EQ(numSonTexts[2], QString::fromUtf8("N° "));
}

// Each case feeds raw lines to readConstStrings on top of the French texts, then checks both what
// was replaced and what stayed French. A line starting with ">" opens a section by name, and the
// quoted lines after it fill that section's entries in order.
TEST(ConstStrings, SectionsEndEarlyAndUnknownLinesAreSkipped)
{
    const struct {
        const char *name;
        QStringList lines;
        std::function<void(const TconstTexts &)> check;
    } cases[] = {
        {"a line '>' ends a section before its count",
         {">TypeIdentText", "'Alerts'", ">", "'Messages EN'", ">NumSonText", "'Mute'"},
         [](const TconstTexts &t) {
             // Only "Alerts" was read before the lone ">". 'Messages EN' then belongs to no
             // section, so entry 1 keeps the French "Messages", and the later >NumSonText still
             // opens normally.
             EXPECT_EQ(t.typeIdent, (std::array<QString, 3>{"Alerts", "Messages", "Services"}));
             EXPECT_EQ(t.numSon[0], QStringLiteral("Mute"));
         }},
        {"three ring-tone lines: the third is left out",
         {">NumSonText", "'Stil'", "'Keuze'", "'Nr '", "'stray'"},
         [](const TconstTexts &t) { EXPECT_EQ(t.numSon, (std::array<QString, 2>{"Stil", "Keuze"})); }},
        {"an unknown section and lines outside any section change nothing",
         {"'loose'", ">Unknown", "'x'", "'y'"},
         [](const TconstTexts &t) {
             // Both the line before the first section and those under the unknown name are
             // dropped, so the first entries of two known sections are still French.
             EXPECT_EQ(t.typeIdent[0], QStringLiteral("Alertes"));
             EXPECT_EQ(t.messageFormTitles[0], QStringLiteral("avertissement"));
         }},
        {"pairs split at the apostrophes; a broken pair gives its text twice, short lines nothing",
         {">TypeSousAdresseText", "'Alphanumeric','Alpha.'", "'Numeric'", "'", ""},
         [](const TconstTexts &t) {
             // The four lines fill entries 0 to 3: a full pair, a single text used as both long
             // and short, then two lines too short to hold a text.
             EXPECT_EQ(t.typeSousAdresse[0].longText, QStringLiteral("Alphanumeric"));
             EXPECT_EQ(t.typeSousAdresse[0].shortText, QStringLiteral("Alpha."));
             EXPECT_EQ(t.typeSousAdresse[1].longText, QStringLiteral("Numeric"));
             EXPECT_EQ(t.typeSousAdresse[1].shortText, QStringLiteral("Numeric"));
             // A short line still uses up its entry and empties it; it does not keep the French
             // text.
             EXPECT_EQ(t.typeSousAdresse[2].longText, QString());
             EXPECT_EQ(t.typeSousAdresse[3].shortText, QString());
             // No fifth line was given, so entry 4 is untouched and stays French.
             EXPECT_EQ(t.typeSousAdresse[4].longText, QStringLiteral("Indicatif de groupe"));
         }},
        {"extra lines of a full section are skipped",
         {">messageFormTitles", "'w'", "'e'", "'i'", "'c'", "'m'", "'sixth'", ">TypeIdentText", "'A'"},
         [](const TconstTexts &t) {
             EXPECT_EQ(t.messageFormTitles, (std::array<QString, 5>{"w", "e", "i", "c", "m"}));
             // After five titles 'sixth' is passed over, and the next section header must still be
             // recognised.
             EXPECT_EQ(t.typeIdent[0], QStringLiteral("A"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh French copy for each case keeps one case's replacements out of the next.
        TconstTexts texts = frenchConstTexts();
        readConstStrings(c.lines, texts);
        c.check(texts);
    }
}

} // namespace
