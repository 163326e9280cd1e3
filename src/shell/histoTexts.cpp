/*
 * Turns the raw records of a pager's history into coloured text on a TrichTextWriter.
 * writeHistoReport writes a heading, then walks the ring from the newest record to the oldest,
 * cuts out one record at a time and gives it to formatHistoRecord. There readRecord decodes the
 * date, sender and flags according to the model and record length, and the message text or the
 * event text follows. Nothing is kept here between calls, but the writer keeps its bold, colour
 * and strike-out, so the order of the style calls matters and a record ends by putting bold and
 * colour back.
 */
#include "histoTexts.h"

#include "richText.h"

#include "device/constAndDef.h"
#include "texts/applicationTexts.h"

#include <algorithm>
#include <array>

namespace {

// Event texts by code; null where the code has none.  Codes whose text
// takes the parameter are completed in historyEventText.
const char *const eventTexts[] = {
    nullptr,                                         // 0
    "Start",                                         // 1
    "Stop",                                          // 2
    "in range",                                      // 3
    "out of range",                                  // 4
    "Prog",                                          // 5
    "Blocked",                                       // 6
    "SOS on",                                        // 7
    "SOS off",                                       // 8
    "Set no profile",                                // 9
    "Set profile 1",                                 // 10
    "Set profile 2",                                 // 11
    "Set profile 3",                                 // 12
    "Set profile 4",                                 // 13
    "Application default",                           // 14
    "End of application default",                    // 15
    "PTI, dead man alert",                           // 16
    "PTI, down man alert",                           // 17
    "PTI, dead man on",                              // 18
    "PTI, down man on",                              // 19
    "PTI, dead man off",                             // 20
    "PTI, down man off",                             // 21
    "GEOFENCING, undefined state (GPS : unlocked)",  // 22
    "GEOFENCING, inside zone(s) : ",                 // 23
    "GEOFENCING, outside",                           // 24
    "init error, POCSAG",                            // 25
    "init error, RTC",                               // 26
    "init error, SIM",                               // 27
    "init error, GPRS",                              // 28
    "init error, GPS",                               // 29
    "init error, ACCELEROMETER",                     // 30
    "Set profile 5",                                 // 31
    "Set profile 6",                                 // 32
    "Set profile 7",                                 // 33
    "Set profile 8",                                 // 34
    "Set profile 9",                                 // 35
    "Set profile 10",                                // 36
    "GPRS or DATA reset",                            // 37
    "POCSAG timeout",                                // 38
    "Set profile 11",                                // 39
    "Set profile 12",                                // 40
    "Signaling a call with sound",                   // 41
    "Signaling a call without sound",                // 42
    "\"Ring only\" mode (by \"VIBRATE\" menu)",      // 43
    "\"Vibrator only\" mode (by \"VIBRATE\" menu)",  // 44
    "\"Ring and vibrate\" mode (by \"VIBRATE\" menu)", // 45
    "\"Ring after vibrate\" mode (by \"VIBRATE\" menu)", // 46
    "\"No custom\" mode (by \"VIBRATE\" menu)",      // 47
    "\"Vibrator only\" mode (by service message)",   // 48
    "No custom vibrate mode (by service message)",   // 49
    "init error, FLEX",                              // 50
    "Identity modified",                             // 51
    "GPRS or DATA stop (low battery)",               // 52
    "init error, SIM (PUK)",                         // 53
    "Start by WDT",                                  // 54
    "Start (unexpected)",                            // 55
    "Start (low CPU supply)",                        // 56
    "FLEX decoder reset",                            // 57
    "Stack 200",                                     // 58
    "Stack 225",                                     // 59
    "Stack 250",                                     // 60
    nullptr, nullptr, nullptr, nullptr, nullptr,     // 61-65
    nullptr, nullptr, nullptr, nullptr,              // 66-69
    "Delete the message #%d",                        // 70
    "Delete all messages",                           // 71
    "Open GPRS technical menu",                      // 72
    "Close GPRS technical menu",                     // 73
    "Software update",                               // 74
    "POCSAG buffer overflow",                        // 75
    "Change summer time",                            // 76
    "Change date/time",                              // 77
    "New date/time",                                 // 78
    "Start by application",                          // 79
    "Signaling a call during quiet period",          // 80
    "Signaling a call, end by keyboard",             // 81
    "Signaling a call, end of alert by tempo",       // 82
    "Signaling a call, unexpected end of state",     // 83
    "Status modified by message",                    // 84
    "Monitoring a fast group call",                  // 85
    "Signaling an unread memory like a call",        // 86
    "Ask stop pager (low battery)",                  // 87
    "Low battery alarm",                             // 88
    "Stop low battery alarm",                        // 89
    "GPRS or DATA start (good battery)",             // 90
    "GPRS or DATA module dialog loss",               // 91
    "Unformatted SMS rejected (not enabled)",        // 92
    "POCSAG address with more than 2 errors",        // 93
    "DATA operator loss",                            // 94
    "Timeout idle CC112X : %d",                      // 95
    "RX SPACE_CODE or NULL_CODE",                    // 96
    "Battery hot",                                   // 97
    "Battery not hot",                               // 98
    "GPRS or DATA module stopped by temperature",    // 99
    "GPRS or DATA module started by temperature",    // 100
    "Status modified by user action",                // 101
    "\"chirp\" mode (by \"VIBRATE\" menu)",          // 102
    "Set profile 13",                                // 103
    "Set profile 14",                                // 104
    "Set profile 15",                                // 105
    "Set profile 16",                                // 106
    "Set profile 17",                                // 107
    "Set profile 18",                                // 108
    "Set profile 19",                                // 109
    "Set profile 20",                                // 110
    "Preamble in codewords detection",               // 111
    "Synchro Code in codewords",                     // 112
    "Cradle on",                                     // 113
    "Cradle off",                                    // 114
    "Cradle at startup",                             // 115
    "Lora : ON",                                     // 116
    "Lora : registred",                              // 117
    "Lora : registred, timeout",                     // 118
    "Lora : OFF",                                    // 119
    "GPS ON",                                        // 120
    "GPS OFF",                                       // 121
    "Bluetooth ON",                                  // 122
    "Bluetooth OFF",                                 // 123
    "Lora : MIC failed",                             // 124
    "Lora : ACK timeout",                            // 125
    "GPRS OTA OFF",                                  // 126
    "GPRS OTA ON",                                   // 127
    "Additionals profils modified",                  // 128
    "Battery charger IC alarm : ",                   // 129
    "Battery gauge IC alarm : ",                     // 130
    "Center button pressed",                         // 131
    "Exit button pressed",                           // 132
};
// The position in the table is the event code, so an entry added or dropped in the middle would
// shift the codes after it. The assertion catches a changed count, not a changed order: 133
// entries serve codes 0 to 132.
constexpr int eventTextCount = int(std::size(eventTexts));
static_assert(eventTextCount == 133);

// Pager codes below 32 and the letters they stand for in a history text.
constexpr std::array<std::pair<int, char16_t>, 28> historyCharacters{{
    {3, u'£'},  {4, u'¯'},  {5, u'ë'},  {6, u'Ü'},  {7, u'ê'},  {8, u'î'},  {9, u'â'},
    {10, u'û'}, {11, u'ô'}, {12, u'ï'}, {13, u'à'}, {14, u'°'}, {15, u'ç'}, {16, u'§'},
    {17, u'é'}, {18, u'ù'}, {19, u'è'}, {20, u'¡'}, {21, u'Ç'}, {22, u'Ñ'}, {23, u'¿'},
    {24, u'ñ'}, {25, u'Ä'}, {26, u'Ö'}, {28, u'ä'}, {29, u'ö'}, {30, u'ü'}, {31, u'ß'},
}};

// messageBytes puts this code in place of line ends and writeMessageText draws it as a visible
// mark, so a message never breaks the line of its record.
constexpr int lineBreakCode = 2;
// In a coded message this byte is highlighted; being below 32, it is written as "?".
constexpr int codedMarkCode = 1;

// Two is a minimum width: 7 gives "07", while 255 stays "255".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Reading past the end gives 0, so a record shorter than its layout decodes as zeros. The cast to
// quint8 keeps 0xFF at 255 where a signed char would give -1.
int byteAt(const QByteArray &record, int index)
{
    return index >= 0 && index < record.size() ? quint8(record[index]) : 0;
}

// How a record of a history reads.
struct TrecordFields
{
    // For an event record just empty and datePart are filled in; the other fields keep these
    // defaults.
    bool empty = false;
    QString datePart;
    QString identityPart;
    bool error = false;
    bool repeatedMasked = false;
    bool raw = false;   // SMS, DATA or coded: shown as it came
    bool coded = false;
    int textStart = 0;
};

// Tells an unused slot by its date bytes. Zeros count as unused only when day, month and year are
// all 0, while a single 255 is enough. A record of no bytes reads as zeros and so is empty, except
// for SMVorloButton, where only 255 counts.
bool isEmptyRecord(const QByteArray &record, int model)
{
    if (model == SMVorloButton) {
        for (int i = 0; i <= 3; ++i)
            if (byteAt(record, i) == 255)
                return true;
        return false;
    }
    const int day = byteAt(record, 2), month = byteAt(record, 3), year = byteAt(record, 4);
    return (day == 0 && month == 0 && year == 0) || day == 255 || month == 255 || year == 255;
}

QString datePartOf(const QByteArray &record, int model)
{
    // This model has a 16-bit number, low byte first, in place of a date: bytes 0x10 and 0x02 give
    // 2 * 256 + 16 = 528, padded to seven places.
    if (model == SMVorloButton)
        return QStringLiteral("%1  ").arg(byteAt(record, 1) * 256 + byteAt(record, 0), 7);
    // The bytes are stored as minute, hour, day, month, year: 30, 14, 5, 3, 24 reads "05/03/2024
    // 14:30". The century is fixed at 20.
    return twoDigits(byteAt(record, 2)) + u'/' + twoDigits(byteAt(record, 3)) + QStringLiteral("/20")
           + twoDigits(byteAt(record, 4)) + u' ' + twoDigits(byteAt(record, 1)) + u':' + twoDigits(byteAt(record, 0));
}

// Decodes everything formatHistoRecord needs except the text itself, for which it gives the
// starting byte. The model must be a valid index of softModeE2PModes, which the long layout may
// look up.
TrecordFields readRecord(const QByteArray &record, int model, bool forMessages, bool forMessagesTX)
{
    TrecordFields f;
    f.empty = isEmptyRecord(record, model);
    if (!f.empty)
        f.datePart = datePartOf(record, model);
    if (!forMessages)
        return f;

    // Short records pack the identity and its flags into byte 5; longer ones spread them over
    // bytes 5 and 6. The length matters for ATMega models alone: other models take the long layout
    // whatever their record size.
    const bool shortRecord = isATMegaModel(model) && record.size() < longHistoRecordSize;
    if (forMessagesTX || model == SMVorloButton) {
        // The address is four bytes, lowest first, and the two low bits of byte 9 choose a letter
        // A to D. Bytes 0x40, 0xE2, 0x01, 0x00 followed by 2 read "(123456-C)".
        const quint32 address = quint32(byteAt(record, 5)) | quint32(byteAt(record, 6)) << 8
                                | quint32(byteAt(record, 7)) << 16 | quint32(byteAt(record, 8)) << 24;
        if (!f.empty)
            f.identityPart = u'(' + QString::number(address) + u'-' + QChar(u'A' + (byteAt(record, 9) & 0x03)) + u')';
        f.textStart = shortRecord ? 9 : 10;
        return f;
    }

    QString number;
    int subAddress = 0;
    bool bySms = false, byData = false;
    int vector = 0;
    const int identity = byteAt(record, 5);
    if (shortRecord) {
        // Bit 7 is the error, bits 4 and 5 the sub-address and the low four bits the index.
        // Without an error, an index of 8 or more means repeated-masked and 8 is taken off. So
        // 0x2A has sub-address 2 and index 10, which becomes index 2 and is shown as number 3,
        // repeated.
        f.error = identity & 0x80;
        subAddress = (identity >> 4) & 0x03;
        int index = identity & 0x0F;
        if (!f.error && index >= 8) {
            f.repeatedMasked = true;
            index -= 8;
        }
        // With the error bit set, the 8 is not taken off, and such an index has no number to show.
        number = f.error && index >= 8 ? QStringLiteral("?") : QString::number(index + 1);
        f.textStart = 6;
    } else {
        // Bit 7 of the identity byte means no known number; otherwise the number shown counts from
        // 1. In the flags, bits 0 to 2 are the sub-address, bit 3 the error and bit 4 the
        // repetition.
        const int flags = byteAt(record, 6);
        number = identity & 0x80 ? QStringLiteral("?") : QString::number(identity + 1);
        subAddress = flags & 0x07;
        f.error = flags & 0x08;
        f.repeatedMasked = flags & 0x10;
        // STM32 image models read bits 6 and 7 as one number naming the way the message came, and
        // 0 also sets coded. Other models use bit 7 for coded, and bits 5 and 6 mean DATA and SMS
        // in modeVorlo3 only. Flags 0x4A on an STM32 model give sub-address 2, error set and
        // vector 1, LORA.
        if (isSTM32ImageModel(model)) {
            vector = (flags >> 6) & 0x03;
            f.coded = vector == 0;
        } else {
            if (softModeE2PModes[model] == modeVorlo3) {
                byData = flags & 0x20;
                bySms = flags & 0x40;
            }
            f.coded = flags & 0x80;
        }
        f.textStart = 7;
    }
    f.raw = bySms || byData || f.coded;
    // Comes after the flags on purpose: formatHistoRecord still shows a record without a date when
    // its error flag is set, then with no identity.
    if (f.empty)
        return f;

    QString part = u'(' + number;
    // Models with FLEX addresses show the number without a sub-address letter.
    if (!isFlexAddressModel(model))
        part += u'-' + QChar(u'A' + subAddress);
    if (isSTM32ImageModel(model)) {
        static const char *const vectors[] = {nullptr, "LORA", "Bluetooth", "unknown"};
        part += QStringLiteral(" - by ");
        if (vector == 0)
            part += isFlexModel(model) ? QStringLiteral("FLEX") : QStringLiteral("POCSAG");
        else
            part += QLatin1String(vectors[vector]);
    } else if (bySms || byData) {
        part += QStringLiteral(" - by ") + (bySms ? QStringLiteral("SMS") : QStringLiteral("DATA"));
    }
    f.identityPart = part + u')';
    return f;
}

// The message text of a record: from its start, at most the record size
// minus 6 characters and never past the record, up to the first 0 byte;
// line breaks become code 2.
QByteArray messageBytes(const QByteArray &record, int textStart)
{
    const int limit = std::min<int>(record.size(), textStart + std::max(0, int(record.size()) - 6));
    QByteArray text;
    for (int i = textStart; i < limit && record[i] != 0; ++i)
        text.append(record[i]);
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A pair of different line ends counts as one break, two equal ones as two. "A", CR, LF,
        // LF, "B" therefore becomes "A", 2, 2, "B".
        if (c == '\r' || c == '\n') {
            const char other = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == other)
                ++i;
            out.append(char(lineBreakCode));
        } else {
            out.append(c);
        }
    }
    return out;
}

// Writes the text one character at a time. In a raw text the whole byte is the character;
// otherwise bit 7 asks for a highlight and the low seven bits are the character, so 0xC1 is a red,
// struck-out "A". The writer must be black and not struck out on entry, since highlighted starts
// as false without touching it.
void writeMessageText(TrichTextWriter &out, const QByteArray &text, bool raw, bool coded)
{
    bool highlighted = false;
    // Changes the writer's style only when the state changes, which keeps runs of equal characters
    // free of repeated style calls.
    const auto setHighlight = [&](bool on) {
        if (on == highlighted)
            return;
        highlighted = on;
        out.setStrikeOut(on);
        out.setColor(on ? clRed : clBlack);
    };
    for (const char byte : text) {
        const int code = quint8(byte);
        bool highlight;
        if (raw)
            highlight = coded && code == codedMarkCode;
        else
            highlight = code & 0x80;
        setHighlight(highlight);
        const int plain = raw ? code : code & 0x7F;
        if ((code & 0x7F) == lineBreakCode) {
            // The mark has its own colour, so the colour of the current state must be put back by
            // hand: setHighlight would see no change of state and leave the mark's colour on the
            // next character.
            out.setColor(highlighted ? clFuchsia : clBlue);
            out.write(QStringLiteral("¬"));
            out.setColor(highlighted ? clRed : clBlack);
            continue;
        }
        if (raw) {
            out.write(plain < 32 ? QStringLiteral("?") : QString(QChar(char16_t(plain))));
        } else if (plain < 32) {
            // Codes 0, 1 and 27 have no letter in the table and come out as "?". Code 0 can get
            // here from byte 0x80, which does not end the text in messageBytes.
            const QChar letter = historyCharacter(plain);
            out.write(letter.isNull() ? QStringLiteral("?") : QString(letter));
        } else {
            out.write(QString(QChar(char16_t(plain))));
        }
    }
    // A text may end while highlighted; without this the strike-out would run on into the closing
    // bracket and the records after it.
    setHighlight(false);
}

} // namespace

// Takes the code and parameter of an event record. A code outside the table, or one with a null
// entry, still yields a text: 65 gives "Unknown (65)".
QString historyEventText(int code, int parameter)
{
    if (code < 0 || code >= eventTextCount || !eventTexts[code])
        return QStringLiteral("Unknown (%1)").arg(code);
    QString text = QString::fromUtf8(eventTexts[code]);
    switch (code) {
    case 23:
        if (parameter & 0x01)
            text += QStringLiteral("1 ");
        if (parameter & 0x10)
            text += QStringLiteral("2 ");
        if (parameter & 0x20)
            text += QStringLiteral("3");
        break;
    case 70:
    case 95:
        // A plain text replacement, not a printf format: code 70 with parameter 12 gives "Delete
        // the message #12".
        text.replace(QStringLiteral("%d"), QString::number(parameter));
        break;
    case 84:
    case 101:
        // The parameter is the status plus one, and 0 means that no status came with the event: 3
        // adds " : 2", 0 adds nothing.
        if (parameter != 0)
            text += QStringLiteral(" : ") + QString::number(parameter - 1);
        break;
    case 129:
    case 130:
        // 255 stands for a failed start; other values are shown in hexadecimal, 10 as "0x0A". The
        // digits are put in capitals before the prefix is joined on, so its "x" stays small.
        text += parameter == 255 ? QStringLiteral("intialisation fail")
                                 : QStringLiteral("0x%1").arg(QStringLiteral("%1").arg(parameter, 2, 16, QLatin1Char('0')).toUpper());
        break;
    default:
        break;
    }
    return text;
}

// Gives a null QChar for a code without a letter; callers must test for it, as writeMessageText
// does.
QChar historyCharacter(int code)
{
    for (const auto &[pagerCode, letter] : historyCharacters)
        if (pagerCode == code)
            return QChar(letter);
    return {};
}

// Slot numbers from newest to oldest: down from the newest to 0, then from the last slot down to
// the one after the newest. With newest 2 of 5 slots the order is 2, 1, 0, 4, 3.
std::vector<int> historyRingOrder(int newest, int count)
{
    std::vector<int> order;
    if (count <= 0)
        return order;
    // A position outside the ring is read as slot 0, so all slots are still listed once: 0, 4, 3,
    // 2, 1 for five.
    if (newest < 0 || newest >= count)
        newest = 0;
    for (int i = newest; i >= 0; --i)
        order.push_back(i);
    for (int i = count - 1; i > newest; --i)
        order.push_back(i);
    return order;
}

// The end address belongs to the area, hence the + 1: 1000 to 1999 with 10 records gives 100 bytes
// each. Bytes left over by the division are ignored. Counting in 64 bits keeps a range over the
// full 32-bit space from wrapping to 0. A result of 0 means unusable bounds, and writeHistoReport
// then stops after its heading.
int historyRecordSize(quint32 start, quint32 end, int count)
{
    if (count <= 0 || end < start)
        return 0;
    return int((quint64(end) - start + 1) / quint64(count));
}

// Writes one record as one line. A skipped record writes nothing at all, not even the line break,
// so unused slots leave no gaps.
void formatHistoRecord(TrichTextWriter &out, const QByteArray &record, int model, bool forMessages,
                       bool forMessagesTX)
{
    const TrecordFields f = readRecord(record, model, forMessages, forMessagesTX);
    if (forMessages) {
        // An error is reported even when the date bytes look unused; only an empty record without
        // an error is dropped.
        if (f.empty && !f.error)
            return;
        out.setBold(true);
        out.setColor(clBlue);
        out.write(f.datePart + u' ' + f.identityPart + u' ');
        out.setBold(false);
        if (f.error) {
            out.setColor(clRed);
            out.write(QStringLiteral(" \"error or rejected by configuration\""));
        }
        if (f.repeatedMasked) {
            out.setColor(clFuchsia);
            out.write(QStringLiteral(" \"repeated-masked\""));
        }
        out.setColor(clBlue);
        out.write(QStringLiteral("<"));
        out.setBold(true);
        // Black must be set before the text, because writeMessageText takes it as the colour it
        // starts from.
        out.setColor(clBlack);
        writeMessageText(out, messageBytes(record, f.textStart), f.raw, f.coded);
        out.setBold(false);
        out.setColor(clBlue);
        out.write(QStringLiteral(">"));
    } else {
        if (f.empty)
            return;
        out.setBold(true);
        out.setColor(clBlue);
        out.write(f.datePart + u' ');
        out.setColor(clBlack);
        // An event record holds its code in byte 5 and the parameter in byte 6, after the five
        // date bytes.
        out.write(historyEventText(byteAt(record, 5), byteAt(record, 6)));
    }
    // Leaves the writer plain and black for whatever is written next.
    out.setBold(false);
    out.setColor(clBlack);
    out.lineBreak();
}

// Ends without a line break and with bold still on, and with blue still set if blueCaption was
// asked for. The caller finishes the line and chooses the next style.
void writeReportTitle(TrichTextWriter &out, const TreportHead &head, bool blueCaption)
{
    out.setBold(true);
    out.setColor(clBlack);
    out.write(head.applicationTitle + QStringLiteral(" v ") + head.fileVersion + QStringLiteral("   build ")
              + QString::number(head.patch) + QStringLiteral(" : "));
    if (blueCaption)
        out.setColor(clBlue);
    out.write(head.caption.trimmed());
}

// The heading comes out bold throughout, since nothing here turns off what writeReportTitle set.
// Its model line keeps the caption's blue.
void writeHistoReport(TrichTextWriter &out, const ThistoReport &report)
{
    writeReportTitle(out, report.head, true);
    out.lineBreak();
    out.lineBreak();
    // The revision holds two numbers in one: 312 is written as "boot 12-fct3", from the remainder
    // and the quotient by 100.
    out.write(u'\t' + report.head.modelName + QStringLiteral(" (") + report.firmwareName + QStringLiteral(" - boot ")
              + QString::number(report.revision % 100) + QStringLiteral("-fct")
              + QString::number(report.revision / 100) + u')');
    out.setColor(clBlack);
    out.lineBreak();
    out.write(u'\t' + getApplicationString(106) + u' ');
    out.setColor(clBlue);
    out.write(report.serialNumber);
    out.setColor(clBlack);
    out.lineBreak();
    out.write(report.head.date);
    out.lineBreak();
    out.lineBreak();
    // Without a usable record size the ring cannot be cut up, so the report is the heading alone.
    if (report.recordSize <= 0)
        return;
    for (const int index : historyRingOrder(report.newest, report.recordCount)) {
        // Widened before multiplying, so a large index times the record size is not computed as an
        // int.
        const qsizetype at = qsizetype(index) * report.recordSize;
        // A slot that is not wholly inside the bytes read is passed over and the walk goes on.
        // With 250 bytes and records of 100, slot 2 would end at 300 and is left out, while slots
        // 1 and 0 are shown.
        if (at + report.recordSize > report.ring.size())
            continue;
        formatHistoRecord(out, report.ring.mid(at, report.recordSize), report.model, report.forMessages,
                          report.forMessagesTX);
    }
}
