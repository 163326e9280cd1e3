/*
 * Keeps the table of fields that can be inserted in a message and converts texts between their
 * stored form, a TAB with two characters, and their editor form, a letter between two bars. Both
 * forms are three characters long, so a conversion keeps the text's length. The table is one
 * shared, changeable object: labels and enabled flags set here are seen by every later lookup
 * until resetIotMsgFields rebuilds it. The last functions build the names of formats and
 * recipients, and write and read the recipient entries that carry a transport and a number.
 */
#include "iotMessageText.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"

namespace {

using Kinds = std::array<bool, iotMsgFieldEnabledTypeCount>;

// Allowed kinds written as in the table: one digit per kind, in kind order.
Kinds kinds(const char (&flags)[iotMsgFieldEnabledTypeCount + 1])
{
    // The parameter type accepts only a literal of exactly the right length, so a flag too few or
    // too many does not compile. "1011111" allows every kind except kind 1.
    Kinds k{};
    for (int i = 0; i < iotMsgFieldEnabledTypeCount; ++i)
        k[i] = flags[i] == '1';
    return k;
}

IotMsgField row(char storedDigit, char storedLetter, char editLetter, const char *label,
                const char (&flags)[iotMsgFieldEnabledTypeCount + 1])
{
    // row('5', 'm', '5', ...) is stored as TAB, "5", "m" and shown in the editor as |5|.
    const QString stored = QString(QChar(9)) + QChar::fromLatin1(storedDigit) + QChar::fromLatin1(storedLetter);
    return IotMsgField{stored, QChar::fromLatin1(editLetter), QString::fromUtf8(label), kinds(flags)};
}

IotMsgFieldTable builtInTable()
{
    // The rows must stand in the order of the TIot_MsgFields values, because lookups index the
    // table directly with them. The labels are starting values that updateIotMsgFieldLabels
    // replaces with the application's texts.
    return IotMsgFieldTable{{
        row('0', 'g', 'G', "Position GPS", "1111111"),
        row('0', 'a', 'A', "Balise de localisation (instantané) (Id)", "1011111"),
        row('0', 'b', 'B', "Balise de localisation (mémoire) (Id)", "1011111"),
        row('0', 'd', 'D', "Date", "1111111"),
        row('5', 'm', '5', "5 premiers caractères du message", "0001000"),
        row('0', 's', 'S', "Numéro de série", "1111111"),
        row('0', 'i', 'I', "Identité principale", "1111111"),
        row('0', 'r', 'R', "Balise de ronde (instantané) (Id)", "1011111"),
        row('0', 'e', 'E', "Balise de ronde (mémoire) (Id)", "1011111"),
        row('0', 'v', 'V', "Tension batterie", "1111111"),
        row('0', 'n', 'N', "N° msg", "0001000"),
        row('0', 'c', 'C', "RSSI", "0001000"),
        row('0', 'x', 'X', "Balise (Id)", "0100000"),
        row('0', 't', 'T', "Code RIC reçu", "0001001"),
        row('0', 'o', 'O', "Out of range", "1111111"),
        row('0', 'w', 'W', "Surveillance systèmes", "1111111"),
        row('0', 'p', 'P', "Etat du PTI", "1111111"),
        row('0', 'l', 'L', "Liste beacon avec RSSI/Time", "1111111"),
        row('0', 'z', 'Z', "Numéro de centre", "0000100"),
        row('0', 'f', 'F', "N° message Quilmar", "0000001"),
        row('0', 'h', 'H', "N° groupe Quilmar", "0000001"),
        row('0', 'j', 'J', "ID Vennoc", "0000001"),
        row('0', 'y', 'Y', "ID Vennoc distant", "0000001"),
        row('0', 'u', 'U', "Version logicielle", "1111111"),
        row('0', 'k', 'K', "Id balise localisation + temps", "0000001"),
        row('0', 'q', 'Q', "Adresse Mac Bluetooth de localisation + RSSI", "1011111"),
    }};
}

IotMsgFieldTable &table()
{
    static IotMsgFieldTable fields = builtInTable();
    return fields;
}

QString marker(const IotMsgField &field)
{
    return QLatin1Char('|') + field.editString + QLatin1Char('|');
}

QString text(int index)
{
    return getApplicationString(index);
}

// "label (detail)" of two application texts.
QString withDetail(int label, int detail)
{
    return text(label) + QLatin1String(" (") + text(detail) + QLatin1Char(')');
}

constexpr TIot_MsgFields quilmarFields[] = {IotF_nMsgQuilmar, IotF_nGroupQuilmar, IotF_IdVennoc,
                                            IotF_IdVennocDistant, IotF_IdLocAndTime};

} // namespace

// Indexed by the Iot_t_ transport values, so the order must match them. The names are also written
// into recipient entries and searched for by parseIotRecipientEntry; no name may contain another.
const std::array<const char *, 4> vectorTypeNames = {"Inactif", "POCSAG", "LoRa", "Bluetooth"};
const std::array<const char *, 2> msgFormatNames = {"HEX", "UTF8"};

const IotMsgFieldTable &iotMsgFields()
{
    return table();
}

const IotMsgField &iotMsgField(TIot_MsgFields field)
{
    // at throws std::out_of_range for a value outside the table, unlike isIotMsgFieldEnabled,
    // which answers false.
    return table().at(field);
}

bool isIotMsgFieldEnabled(TIot_MsgFields field, IotMsgFieldEnabledType kind)
{
    if (int(field) >= iotMsgFieldCount || int(kind) >= iotMsgFieldEnabledTypeCount)
        return false;
    return table()[field].enabled[kind];
}

int iotMsgFieldOfLetter(QChar letter)
{
    // The comparison is case-sensitive: "G" finds a field, while "g", the letter of its stored
    // form, gives -1.
    const IotMsgFieldTable &fields = table();
    for (int i = 0; i < iotMsgFieldCount; ++i) {
        if (fields[i].editString == letter)
            return i;
    }
    return -1;
}

void setQuilmarMsgFieldsEnabled(bool quilmarOk)
{
    // Sets every kind of these fields, not just the one kind the built-in rows allow. After a call
    // with either value, only resetIotMsgFields brings the built-in flags back.
    for (TIot_MsgFields field : quilmarFields)
        table()[field].enabled.fill(quilmarOk);
}

void updateIotMsgFieldLabels(TSoftMode model)
{
    // The texts are copied into the table now, so the function has to run again whenever the
    // application's texts or the model change.
    IotMsgFieldTable &fields = table();
    auto set = [&fields](TIot_MsgFields field, const QString &label) { fields[field].labelStr = label; };
    set(IotF_GPS, text(305));
    set(IOtF_LocBLE1, withDetail(306, 390));
    set(IOtF_LocBLE, withDetail(306, 391));
    set(IotF_Date, text(307));
    set(IotF_5m, text(308));
    // Text 34, text 18 and the number 1 make up the identity's label, which gets the prefix of the
    // model's paging protocol. SMVorloButton uses text 487 alone instead.
    const QString firstIdentity = text(34) + QLatin1Char(' ') + text(18) + QLatin1String(" 1");
    if (model == SMVorloIOTFlex)
        set(IotF_Idt1, QLatin1String("FLEX : ") + firstIdentity);
    else if (model == SMVorloButton)
        set(IotF_Idt1, text(487));
    else
        set(IotF_Idt1, QLatin1String("POCSAG : ") + firstIdentity);
    set(IotF_BLE, withDetail(327, 390));
    set(IotF_BLE1, withDetail(327, 391));
    set(IotF_Vbatt, text(340));
    set(IotF_Nmsg, text(341));
    set(IotF_Rssi, QStringLiteral("RSSI"));
    set(IotF_AnyBLE, text(374));
    set(IotF_del5FC, text(400));
    set(IotF_Outofrange, text(407));
    set(IotF_Surveillancesystemes, text(408));
    set(IotF_EtatPTI, text(409));
    set(IotF_ListebeaconRSSITime, text(410));
    set(IotF_Center, text(423));
    set(IotF_nMsgQuilmar, text(436));
    set(IotF_nGroupQuilmar, text(437));
    set(IotF_IdVennoc, text(435));
    set(IotF_IdVennocDistant, text(450));
    set(IotF_Version, text(451));
    set(IotF_IdLocAndTime, text(452));
    set(IotF_MacBLE, text(470));
}

void setIotMsgFieldLabel(TIot_MsgFields field, const QString &label)
{
    if (int(field) < iotMsgFieldCount)
        table()[field].labelStr = label;
}

void resetIotMsgFields()
{
    table() = builtInTable();
}

// --- Conversions ---------------------------------------------------------------

QString msgFieldsFromE2PString(const QString &stored)
{
    QString editor = stored;
    // The order of the rows does not matter here: a marker holds no TAB, so what one replacement
    // inserts cannot be taken for another field. A TAB sequence that no row knows stays in the
    // text.
    for (const IotMsgField &field : table())
        editor.replace(field.e2pString, marker(field));
    return editor;
}

QString msgFieldsToE2PString(const QString &editor)
{
    QString stored;
    stored.reserve(editor.size());
    // One scan from left to right, rather than a replacement per field, lets each bar belong to
    // one marker only. In "|D|G|" the scan converts |D| and leaves "G|" as text, whereas replacing
    // in table order would have taken |G| first.
    qsizetype pos = 0;
    while (pos < editor.size()) {
        const qsizetype bar = editor.indexOf(QLatin1Char('|'), pos);
        if (bar < 0) {
            stored += editor.mid(pos);
            break;
        }
        if (bar + 2 < editor.size() && editor.at(bar + 2) == QLatin1Char('|')) {
            stored += editor.mid(pos, bar - pos);
            const int field = iotMsgFieldOfLetter(editor.at(bar + 1));
            // Three characters with bars at both ends but an unknown letter between them are
            // copied unchanged.
            stored += field >= 0 ? table()[field].e2pString : editor.mid(bar, 3);
        } else {
            // A bar that opens no marker: it and the two characters after it
            // stay as they are.
            stored += editor.mid(pos, bar + 3 - pos);
        }
        // May lie beyond the end when the last bar has fewer than two characters after it; the
        // loop condition then ends the scan, and mid has already clipped its copy.
        pos = bar + 3;
    }
    return stored;
}

bool appendMsgFieldE2PString(QChar letter, QString &text)
{
    const int field = iotMsgFieldOfLetter(letter);
    // An unknown letter leaves text untouched, so the caller may go on with it after a false.
    if (field < 0)
        return false;
    text += table()[field].e2pString;
    return true;
}

QString replaceMsgFieldMarkers(const QString &text, const QString &replacement)
{
    QString result = text;
    for (const IotMsgField &field : table())
        result.replace(marker(field), replacement);
    return result;
}

QString removeMsgFieldMarkers(const QString &text)
{
    return replaceMsgFieldMarkers(text, QString());
}

bool isHexTextLengthEven(const QString &editor)
{
    // A marker counts as two hexadecimal digits, not as its own three characters, which would
    // upset the parity. "A|G|B" is measured as "A@@B", four characters, and passes; an empty text
    // passes too.
    return replaceMsgFieldMarkers(editor, QStringLiteral("@@")).size() % 2 == 0;
}

QString fitE2PString(const QString &stored, int maxLength)
{
    if (maxLength <= 0)
        return QString();
    if (stored.size() <= maxLength)
        return stored;
    QString cut = stored.left(maxLength);
    // A field is three characters from its TAB: one starting in the last two
    // places would lose its letter.
    const qsizetype tab = cut.lastIndexOf(QChar(9));
    // With a limit of 5, "abc" followed by a three-character field is first cut to "abc", TAB and
    // one character; the TAB at 3 needs 6 places, so "abc" remains. With a limit of 6 the whole
    // text fits. The result can thus be shorter than maxLength.
    if (tab >= 0 && tab + 3 > cut.size())
        cut.truncate(tab);
    return cut;
}

QList<MsgFieldTextPiece> splitMsgFieldText(const QString &editor)
{
    // Cut before every bar, so that every piece but the first starts with one.
    QStringList raw;
    qsizetype start = 0;
    // Starts at 1 because a bar in first place needs no cut before it. Reaching size() closes the
    // last piece, and an empty text yields no piece at all.
    for (qsizetype i = 1; i <= editor.size(); ++i) {
        if (i == editor.size() || editor.at(i) == QLatin1Char('|')) {
            raw << editor.mid(start, i - start);
            start = i;
        }
    }
    QList<MsgFieldTextPiece> pieces;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString piece = raw[i];
        // "Hi|G|x" is cut into "Hi", "|G" and "|x". The middle one is a marker because another
        // piece follows, and that piece necessarily starts with the closing bar. A "|G" at the
        // very end has no closing bar and stays text.
        const bool isMarker = piece.size() == 2 && piece.at(0) == QLatin1Char('|')
                              && iotMsgFieldOfLetter(piece.at(1)) >= 0 && i + 1 < raw.size();
        if (isMarker) {
            pieces.append({piece + QLatin1Char('|'), true});
            // The closing bar moves from the next piece into the marker, so it cannot open another
            // one, and the pieces joined together still give the original text. Between two
            // adjacent markers this leaves an empty piece, which is skipped below.
            raw[i + 1].remove(0, 1);
            continue;
        }
        if (!piece.isEmpty())
            pieces.append({piece, false});
    }
    return pieces;
}

// --- Vectors, formats and recipients -------------------------------------------

QString getMsgFormatName(int format, bool isPocsagVector)
{
    // On a POCSAG vector the UTF8 format is shown under the vector's name, "POCSAG", instead of
    // "UTF8".
    if (format == IotFmtUTF8 && isPocsagVector)
        return QString::fromLatin1(vectorTypeNames[Iot_t_POCSAG]);
    if (format < 0 || format >= int(msgFormatNames.size()))
        return QString();
    return QString::fromLatin1(msgFormatNames[format]);
}

QString getIotRecipientName(TVorloE2P &image, int transport, int n)
{
    QByteArray name;
    switch (transport) {
    case Iot_t_POCSAG: {
        TContactTXPOCSAG dest{};
        image.getTXPOCSAGDest(n, dest);
        name = dest.name.bytes();
        break;
    }
    case Iot_t_LORA:
        name = image.getLoraRecipient(n).name.bytes();
        break;
    case Iot_t_bluetooth:
        name = image.getBluetoothRecipient(n).name.bytes();
        break;
    default:
        return QString::fromLatin1(vectorTypeNames[Iot_t_disabled]);
    }
    // Names are stored in the pager's own character set, so the image's alphabet is needed to turn
    // them into readable text. The default case returns earlier with a program text that needs no
    // conversion.
    return pagerShortStringToString(name, image.alphabet());
}

QString formatIotRecipientEntry(const QString &name, int transport, int n)
{
    // A disabled or unknown transport adds nothing to the name. Otherwise the name "Accueil" with
    // the LoRa transport and n = 3 becomes "Accueil - LoRa[3]".
    if (transport <= Iot_t_disabled || transport >= int(vectorTypeNames.size()))
        return name;
    return name + QLatin1String(" - ") + QString::fromLatin1(vectorTypeNames[transport]) + QLatin1Char('[')
           + QString::number(n) + QLatin1Char(']');
}

void parseIotRecipientEntry(const QString &entry, int &transport, int &index)
{
    // The outputs are set first, so an entry without a separator or without a known transport name
    // reads as disabled with index 0.
    transport = Iot_t_disabled;
    index = 0;
    // Searching from the end allows the separator inside the name itself: "Nord - Sud - LoRa[3]"
    // gives the tail "LoRa[3]".
    const qsizetype dash = entry.lastIndexOf(QLatin1String(" - "));
    if (dash < 0)
        return;
    const QString tail = entry.mid(dash + 3);
    for (int t = Iot_t_POCSAG; t < int(vectorTypeNames.size()); ++t) {
        if (!tail.contains(QLatin1String(vectorTypeNames[t])))
            continue;
        transport = t;
        const qsizetype close = tail.lastIndexOf(QLatin1Char(']'));
        // The entry shows a number counted from 1 and the index counts from 0, so "LoRa[3]" gives
        // 2. qMax keeps a shown 0 from becoming -1, and without a digit before the bracket the
        // index stays 0.
        if (close > 0 && tail.at(close - 1).isDigit())
            index = qMax(0, tail.at(close - 1).digitValue() - 1);
        return;
    }
}
