// The history texts: the ring order, the event texts, the character table,
// one record's line and look, and the RTF file read back.
#include "shell/histoTexts.h"
#include "shell/richText.h"

#include "controls/colors.h"
#include "device/constAndDef.h"

#include "richTextRuns.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using shelltest::contentOf;
using shelltest::readRtf;
using shelltest::RichContent;
using shelltest::TextRun;

namespace {

// QColor::rgb() puts 0xFF in the alpha byte. Masking it off leaves the 24 bits in which the colour
// of a run is compared.
QRgb rgb(TColor color)
{
    return colorFromBGR(color).rgb() & 0xFFFFFF;
}

// A record of `size` bytes: date and time, then `body` from byte 5 on.
QByteArray record(int size, int day, int month, int year, int hours, int minutes, const QByteArray &body)
{
    // The zero fill also ends the text: a message stops at the first 0 byte, so a body shorter
    // than the record needs no terminator of its own.
    QByteArray r(size, '\0');
    // The time comes before the date, minutes first, and the year has two digits: 5, 9, 12, 3, 24
    // prints as 12/03/2024 09:05.
    r[0] = char(minutes);
    r[1] = char(hours);
    r[2] = char(day);
    r[3] = char(month);
    r[4] = char(year);
    for (int i = 0; i < body.size() && 5 + i < size; ++i)
        r[5 + i] = body[i];
    return r;
}

// Formats into a document of its own, so the content returned is the output of this one record. It
// is empty when the record is skipped.
RichContent formatted(const QByteArray &bytes, int model, bool forMessages, bool forMessagesTX)
{
    QTextDocument document;
    TrichTextWriter writer(&document);
    formatHistoRecord(writer, bytes, model, forMessages, forMessagesTX);
    return contentOf(document);
}

} // namespace

// The order goes from the newest index down to 0, then from the highest index to the one just
// above the newest: 3 of 10 gives 3 to 0, then 9 to 4. The pair 63 of 4 shows that an index beyond
// the records becomes 0 and is not reduced modulo the count, which would put 3 first; 10 of 10
// could not tell the two apart.
TEST(HistoryRing, ListsTheNewestFirstThenWrapsAround)
{
    const struct
    {
        int newest, count;
        std::vector<int> order;
    } cases[] = {
        {3, 10, {3, 2, 1, 0, 9, 8, 7, 6, 5, 4}},
        {0, 10, {0, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {9, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {10, 10, {0, 9, 8, 7, 6, 5, 4, 3, 2, 1}}, // beyond the records: taken as 0
        {63, 4, {0, 3, 2, 1}},
        {0, 1, {0}},
        {0, 0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(historyRingOrder(c.newest, c.count), c.order) << c.newest << " of " << c.count;
}

// The last address belongs to the ring, so the size is (last - first + 1) / count: 480 / 10 is 48.
// A count of 0 and an end before the start both give 0.
TEST(HistoryRing, RecordSizeComesFromTheRingAndTheCount)
{
    EXPECT_EQ(historyRecordSize(0x100, 0x100 + 10 * 48 - 1, 10), 48);
    EXPECT_EQ(historyRecordSize(0x100, 0x100 + 2 * 264 - 1, 2), 264);
    EXPECT_EQ(historyRecordSize(0x100, 0x200, 0), 0);
    EXPECT_EQ(historyRecordSize(0x200, 0x100, 4), 0);
}

// Profile codes lie in separate ranges with their own offsets: 31 and 36 give 5 and 10 (code minus
// 26), 103 and 110 give 13 and 20 (code minus 90).
TEST(HistoryEvents, TextsByCodeAndParameter)
{
    const struct
    {
        // The parameter is read according to the code. For 23 it is a bit mask: adding 0x20 to
        // 0x11 adds zone 3 to zones 1 and 2. For 84 and 101 a non-zero value prints less one, 5 as
        // 4, and 84 with 0 has no suffix. For 129, 255 has a text of its own while 10 prints in
        // hexadecimal as 0x0A.
        int code, parameter;
        // A code without a text, in a gap such as 61 or past the end such as 133, prints as
        // unknown with its number; the parameter is dropped, as 69 with 3 shows.
        const char *text;
    } cases[] = {
        {1, 0, "Start"},
        {13, 0, "Set profile 4"},
        {31, 0, "Set profile 5"},
        {36, 0, "Set profile 10"},
        {23, 0x11, "GEOFENCING, inside zone(s) : 1 2 "},
        {23, 0x31, "GEOFENCING, inside zone(s) : 1 2 3"},
        {23, 0x20, "GEOFENCING, inside zone(s) : 3"},
        {23, 0x00, "GEOFENCING, inside zone(s) : "},
        {43, 0, "\"Ring only\" mode (by \"VIBRATE\" menu)"},
        {48, 0, "\"Vibrator only\" mode (by service message)"},
        {102, 0, "\"chirp\" mode (by \"VIBRATE\" menu)"},
        {60, 0, "Stack 250"},
        {70, 7, "Delete the message #7"},
        {84, 0, "Status modified by message"},
        {84, 5, "Status modified by message : 4"},
        {101, 1, "Status modified by user action : 0"},
        {95, 200, "Timeout idle CC112X : 200"},
        {103, 0, "Set profile 13"},
        {110, 0, "Set profile 20"},
        {116, 0, "Lora : ON"},
        {117, 0, "Lora : registred"},
        {129, 255, "Battery charger IC alarm : intialisation fail"},
        {129, 10, "Battery charger IC alarm : 0x0A"},
        {130, 0xAB, "Battery gauge IC alarm : 0xAB"},
        {132, 0, "Exit button pressed"},
        {0, 0, "Unknown (0)"},
        {61, 0, "Unknown (61)"},
        {69, 3, "Unknown (69)"},
        {133, 0, "Unknown (133)"},
        {255, 0, "Unknown (255)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(historyEventText(c.code, c.parameter), QString::fromUtf8(c.text)) << c.code;
}

TEST(HistoryCharacters, TheTableCoversCodes3To31But27)
{
    // The 29 characters put code 3 at index 0 and code 31 at index 28. The space at index 24 keeps
    // the place of code 27; without it the last four letters would shift by one code.
    const QString letters = QStringLiteral("£¯ëÜêîâûôïà°ç§éùè¡ÇÑ¿ñÄÖ äöüß");
    for (int code = 0; code < 32; ++code) {
        const QChar expected = code >= 3 && code != 27 ? letters[code - 3] : QChar();
        EXPECT_EQ(historyCharacter(code), expected) << code;
    }
    EXPECT_TRUE(historyCharacter(32).isNull());
}

// In a received record byte 5 is the identity, counted from 0 and printed from 1, and byte 6 the
// flags: the low three bits choose A to H and 0x18 raises both flag texts. The meaning of the high
// bits depends on the model: 0x40 is SMS on SMVorlo3_128_3G, LoRa on SMVorloIOT and prints nothing
// on SMVorloWP128.
TEST(HistoryRecords, LinesOfTheThreeHistories)
{
    // 1234567 is 0x0012D687, low byte first. The length is given because the last byte is 0, where
    // a plain C string would end.
    const QByteArray le1234567("\x87\xD6\x12\x00", 4);
    const struct
    {
        const char *name;
        // SMVorloButton records start with a little-endian counter instead of the time: 0x02 0x01
        // is 0x0102, printed as 258 in seven columns. Their messages have the address layout even
        // though `sent` is false.
        int model;
        bool messages, sent;
        // Literals are split where a hexadecimal digit follows an escape, since "\x83D" would be
        // read as one escape. In the 48-byte record of SMVorlo3r2 byte 5 holds identity and flags
        // together: 0x12 is 3-B, and 0x0A is index 2 plus the 8 that means repeated-masked. With
        // 264 bytes the same model uses two bytes, so the record size takes part in the choice.
        QByteArray bytes;
        // A date of zeros is skipped even when the time is set. The erased record has byte 6
        // cleared, so its flags cannot be what gives it away.
        const char *line; // "" when the record is skipped
    } cases[] = {
        {"received ATXMega", SMVorlo3_128ti, true, false,
         record(64, 12, 3, 24, 9, 5, QByteArray("\x01\x00" "AB\x83" "D", 6)), "12/03/2024 09:05 (2-A) <AB£D>"},
        {"received sub-address H", SMVorlo3_128ti, true, false,
         record(64, 1, 1, 25, 23, 59, QByteArray("\x00\x07" "x", 3)), "01/01/2025 23:59 (1-H) <x>"},
        {"identity with bit 7", SMVorlo3_128ti, true, false,
         record(64, 1, 1, 25, 0, 0, QByteArray("\x80\x00" "x", 3)), "01/01/2025 00:00 (?-A) <x>"},
        {"error and repeated-masked flags", SMVorloWP128, true, false,
         record(64, 2, 2, 22, 1, 2, QByteArray("\x02\x18" "x", 3)),
         "02/02/2022 01:02 (3-A)  \"error or rejected by configuration\" \"repeated-masked\"<x>"},
        {"by SMS on image family 0", SMVorlo3_128_3G, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x00\x41" "a\x05z", 5)), "05/06/2023 07:08 (1-B - by SMS) <a?z>"},
        {"by DATA on image family 0", SMVorlo3_128_3G, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x00\x20" "a", 3)), "05/06/2023 07:08 (1-A - by DATA) <a>"},
        {"no SMS on image family 1", SMVorloWP128, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x00\x40" "a", 3)), "05/06/2023 07:08 (1-A) <a>"},
        {"FLEX address model", SMVorlo3Flex, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x04\x02" "a", 3)), "05/06/2023 07:08 (5) <a>"},
        {"IoT by LoRa", SMVorloIOT, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x01\x40" "a", 3)), "05/06/2023 07:08 (2-A - by LORA) <a>"},
        {"IoT by Bluetooth", SMVorloIOT, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x01\x81" "a", 3)), "05/06/2023 07:08 (2-B - by Bluetooth) <a>"},
        {"IoT other vector", SMVorloIOT, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x01\xC0" "a", 3)), "05/06/2023 07:08 (2-A - by unknown) <a>"},
        {"IoT radio POCSAG", SMVorloIOT, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x00\x00" "a", 3)), "05/06/2023 07:08 (1-A - by POCSAG) <a>"},
        {"IoT radio FLEX without sub-address", SMVorloliteFlex, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x00\x00" "a", 3)), "05/06/2023 07:08 (1 - by FLEX) <a>"},
        {"IoT FLEX model with sub-address", SMVorloIOTFlex, true, false,
         record(64, 5, 6, 23, 7, 8, QByteArray("\x00\x00" "a", 3)), "05/06/2023 07:08 (1-A - by FLEX) <a>"},
        {"short record", SMVorlo3r2, true, false,
         record(48, 5, 6, 23, 7, 8, QByteArray("\x12" "abc", 4)), "05/06/2023 07:08 (3-B) <abc>"},
        {"short record repeated-masked", SMVorlo3r2, true, false,
         record(48, 5, 6, 23, 7, 8, QByteArray("\x0A" "a", 2)), "05/06/2023 07:08 (3-A)  \"repeated-masked\"<a>"},
        {"short record error, index 8", SMVorlo3r2, true, false,
         record(48, 5, 6, 23, 7, 8, QByteArray("\x98" "a", 2)),
         "05/06/2023 07:08 (?-B)  \"error or rejected by configuration\"<a>"},
        {"long record of an ATMega model has its flags", SMVorlo3r2, true, false,
         record(264, 5, 6, 23, 7, 8, QByteArray("\x01\x02" "a", 3)), "05/06/2023 07:08 (2-C) <a>"},
        {"sent message", SMVorloVesk, true, true,
         record(64, 5, 6, 23, 7, 8, le1234567 + QByteArray("\x02" "hi", 3)), "05/06/2023 07:08 (1234567-C) <hi>"},
        {"message of model 33", SMVorloButton, true, false,
         QByteArray("\x02\x01\x05\x06\x17", 5) + le1234567 + QByteArray("\x03" "ok", 3) + QByteArray(50, '\0'),
         "    258   (1234567-D) <ok>"},
        {"event", SMVorlo3_128ti, false, false, record(16, 31, 12, 24, 18, 30, QByteArray("\x17\x11", 2)),
         "31/12/2024 18:30 GEOFENCING, inside zone(s) : 1 2 "},
        {"event of model 33", SMVorloButton, false, false, QByteArray("\x10\x00\x05\x06\x17\x01\x00", 7),
         "     16   Start"},
        {"empty message", SMVorlo3_128ti, true, false, record(64, 0, 0, 0, 9, 5, QByteArray("\x01\x00" "x", 3)), ""},
        {"erased message", SMVorlo3_128ti, true, false, QByteArray(64, '\xFF').replace(6, 1, QByteArray(1, '\0')), ""},
        {"empty event", SMVorlo3_128ti, false, false, record(16, 0, 0, 0, 0, 0, QByteArray("\x01", 1)), ""},
        {"event with month 255", SMVorlo3_128ti, false, false, record(16, 1, 255, 24, 0, 0, QByteArray("\x01", 1)),
         ""},
        {"model 33 counter with 255", SMVorloButton, false, false, QByteArray("\x10\xFF\x05\x06\x17\x01\x00", 7), ""},
    };
    for (const auto &c : cases) {
        const RichContent content = formatted(c.bytes, c.model, c.messages, c.sent);
        EXPECT_EQ(content.plain, *c.line ? QString::fromUtf8(c.line) + u'\n' : QString()) << c.name;
    }
}

TEST(HistoryRecords, TheTextStopsAtItsEndAndTheRecordsEnd)
{
    // Text up to the record size minus 6 characters, never past the record,
    // ending at the first 0 byte.
    QByteArray full = record(16, 1, 1, 24, 0, 0, QByteArray("\x00\x00", 2));
    // Bytes 7 to 15 become a to i, with no 0 to end them. The size minus 6 would allow ten
    // characters, but nine bytes remain.
    for (int i = 7; i < 16; ++i)
        full[i] = char('a' + i - 7);
    EXPECT_EQ(formatted(full, SMVorlo3_128ti, true, false).plain, QStringLiteral("01/01/2024 00:00 (1-A) <abcdefghi>\n"));
    QByteArray stopped = full;
    stopped[10] = 0;
    EXPECT_EQ(formatted(stopped, SMVorlo3_128ti, true, false).plain, QStringLiteral("01/01/2024 00:00 (1-A) <abc>\n"));
    QByteArray longRecord(300, 'x');
    // Seven header bytes leave 293 of the 300 for the text. The heading contains no x, so counting
    // that letter counts the text.
    longRecord.replace(0, 7, QByteArray("\x00\x00\x01\x01\x18\x00\x00", 7));
    const QString text = formatted(longRecord, SMVorlo3_128ti, true, false).plain;
    EXPECT_EQ(text.count(u'x'), 293);
}

TEST(HistoryRecords, LookOfAMessage)
{
    // A received POCSAG message whose third character has bit 7 set, and
    // every kind of line break.
    const RichContent content = formatted(
        record(64, 12, 3, 24, 9, 5, QByteArray("\x00\x00" "AB\xE3" "D\r\nE\rF\n\rG\nH\x82", 18)), SMVorlo3_128ti,
        true, false);
    // CR LF and LF CR count as one break, like a lone CR or LF. The fifth mark is no line break
    // but the last byte, 0x82: code 2 with bit 7 set.
    EXPECT_EQ(content.plain, QStringLiteral("12/03/2024 09:05 (1-A) <ABcD¬E¬F¬G¬H¬>\n"));
    // Bit 7 is taken off and shown as strike-out: 0xE3 is c, 0x63, plus 0x80. The mark of 0x82 is
    // struck out for the same reason, unlike those of the line breaks.
    const std::vector<TextRun> expected = {
        {QStringLiteral("12/03/2024 09:05 (1-A) "), rgb(clBlue), true, false},
        {QStringLiteral("<"), rgb(clBlue), false, false},
        {QStringLiteral("AB"), rgb(clBlack), true, false},
        {QStringLiteral("c"), rgb(clRed), true, true},
        {QStringLiteral("D"), rgb(clBlack), true, false},
        {QStringLiteral("¬"), rgb(clBlue), true, false},
        {QStringLiteral("E"), rgb(clBlack), true, false},
        {QStringLiteral("¬"), rgb(clBlue), true, false},
        {QStringLiteral("F"), rgb(clBlack), true, false},
        {QStringLiteral("¬"), rgb(clBlue), true, false},
        {QStringLiteral("G"), rgb(clBlack), true, false},
        {QStringLiteral("¬"), rgb(clBlue), true, false},
        {QStringLiteral("H"), rgb(clBlack), true, false},
        {QStringLiteral("¬"), rgb(clFuchsia), true, true},
        {QStringLiteral(">"), rgb(clBlue), false, false},
    };
    EXPECT_EQ(content.runs, expected);
}

TEST(HistoryRecords, CodedTextHighlightsItsMarksAndFlagsHaveTheirColours)
{
    // IoT radio text is coded: characters of code 1 are highlighted "?".
    const RichContent coded =
        formatted(record(64, 1, 1, 24, 0, 0, QByteArray("\x00\x00" "a\x01\x01" "b", 6)), SMVorloIOT, true, false);
    EXPECT_EQ(coded.runsWith(QStringLiteral("??")),
              (std::vector<TextRun>{{QStringLiteral("??"), rgb(clRed), true, true}}));
    const RichContent flagged =
        formatted(record(64, 1, 1, 24, 0, 0, QByteArray("\x00\x18" "a", 3)), SMVorlo3_128ti, true, false);
    // The two flags print as separate runs, so each is found by a word of its own text.
    EXPECT_EQ(flagged.runsWith(QStringLiteral("error")).at(0).color, rgb(clRed));
    EXPECT_EQ(flagged.runsWith(QStringLiteral("repeated")).at(0).color, rgb(clFuchsia));
}

// Revision 312 prints as boot 12, its last two digits, and fct3, its hundreds. Newest 1 of 4 gives
// the order 1, 0, 3, 2; record i has day and code i + 1, so dates and texts both show it.
TEST(HistoryReport, HeaderThenRecordsNewestFirstAndTheRtfReadsBack)
{
    ThistoReport report;
    report.head.applicationTitle = QStringLiteral("JOVpagers");
    report.head.fileVersion = QStringLiteral("1.2.3");
    report.head.patch = 45;
    report.head.caption = QStringLiteral("     Historique des évènements");
    report.head.modelName = QStringLiteral("Vorlo 3 128 ti");
    report.firmwareName = QStringLiteral("V3ti");
    report.revision = 312;
    // Braces and the backslash are RTF syntax and have to be escaped to come back unchanged.
    report.serialNumber = QStringLiteral("SN{1}\\");
    report.head.date = QStringLiteral("12/12/2026");
    report.model = SMVorlo3_128ti;
    report.recordCount = 4;
    report.recordSize = 8;
    report.newest = 1;
    for (int i = 0; i < 4; ++i)
        report.ring += record(8, 1 + i, 1, 24, 0, 0, QByteArray(1, char(1 + i)));
    QTextDocument document;
    TrichTextWriter writer(&document);
    writeHistoReport(writer, report);
    const RichContent content = contentOf(document);
    EXPECT_TRUE(content.plain.startsWith(QStringLiteral(
        "JOVpagers v 1.2.3   build 45 : Historique des évènements\n\n\tVorlo 3 128 ti (V3ti - boot 12-fct3)\n\t")))
        << content.plain.toStdString();
    EXPECT_TRUE(content.plain.contains(QStringLiteral(" SN{1}\\\n12/12/2026\n\n")));
    EXPECT_TRUE(content.plain.endsWith(QStringLiteral("02/01/2024 00:00 Stop\n01/01/2024 00:00 Start\n"
                                                      "04/01/2024 00:00 out of range\n03/01/2024 00:00 in range\n")))
        << content.plain.toStdString();
    EXPECT_EQ(content.runsWith(QStringLiteral("SN{1}")).at(0).color, rgb(clBlue));

    bool ok = false;
    const RichContent readBack = readRtf(documentToRtf(document), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(readBack.plain, content.plain);
    // Comparing the runs shows that the colours and styles survive, not just the characters.
    EXPECT_EQ(readBack.runs, content.runs);
}

TEST(RichText, StruckOutColouredAndUnicodeTextSurvivesTheRtfFile)
{
    QTextDocument document;
    TrichTextWriter writer(&document);
    writer.setBold(true);
    writer.setColor(clFuchsia);
    writer.write(QStringLiteral("¬ß€"));
    writer.setStrikeOut(true);
    writer.setColor(clRed);
    writer.write(QStringLiteral("{x}\\"));
    writer.lineBreak();
    writer.setStrikeOut(false);
    writer.setBold(false);
    writer.setColor(clBlack);
    writer.write(QStringLiteral("\tend"));
    const QByteArray rtf = documentToRtf(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // The cast matters: where char is signed, a byte from 128 up would be negative and pass.
    for (const char c : rtf)
        EXPECT_LT(uchar(c), 128) << "RTF is 7-bit text";
    bool ok = false;
    const RichContent readBack = readRtf(rtf, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(readBack.plain, QStringLiteral("¬ß€{x}\\\n\tend"));
    // The line break appears in the plain text but in no run, so the struck-out run ends at the
    // backslash.
    const std::vector<TextRun> expected = {
        {QStringLiteral("¬ß€"), rgb(clFuchsia), true, false},
        {QStringLiteral("{x}\\"), rgb(clRed), true, true},
        {QStringLiteral("\tend"), rgb(clBlack), false, false},
    };
    EXPECT_EQ(readBack.runs, expected);
    EXPECT_EQ(readBack.runs, contentOf(document).runs);
}
