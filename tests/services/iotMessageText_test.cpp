/*
 * Checks how IoT message texts are converted, measured, cut and labelled. A field stands between
 * two bars in the editor, as |G|, and as a tab and two characters in the stored text, so both
 * forms take three characters and a text keeps its length either way. Later tests cover which
 * fields are enabled, how labels are rebuilt, and how recipient entries are built, parsed and
 * named from an image. The field table and the application texts are shared by the whole process.
 */
#include "services/iotMessageText.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"

#include <gtest/gtest.h>

namespace {

const QChar TAB(9);

class IotMessageText : public ::testing::Test
{
protected:
    // Tests here switch the Quilmar fields, set a label and replace the application texts. Without
    // both resets the next test would start from those changes, and its result would depend on the
    // order of the run.
    void TearDown() override
    {
        resetIotMsgFields();
        resetApplicationStrings();
    }
};

struct ConversionCase
{
    const char *name;
    QString editor;
    QString stored;
};

TEST_F(IotMessageText, EditorAndStoredFormsConvertBothWays)
{
    const QString posAt = QLatin1String("Pos: ") + TAB + "0g at " + TAB + "0d";
    // Conversion goes from left to right and consumes what it has matched. In "|G|D|" the second
    // bar closes G and is used up, so "D|" stays plain text. A letter that is not in the table, or
    // is in lower case, leaves its bars as they are.
    const ConversionCase cases[] = {
        {"two fields", "Pos: |G| at |D|", posAt},
        {"unknown letter stays", "ab|M|c", "ab|M|c"},
        {"first five characters", "|5|", QString(TAB) + "5m"},
        {"lower case is no field", "|g|", "|g|"},
        {"adjacent fields", "|G||D|", QString(TAB) + "0g" + TAB + "0d"},
        {"three fields in a row", "|A||B||Q|", QString(TAB) + "0a" + TAB + "0b" + TAB + "0q"},
        // The first bar opens no marker: it and the next two characters are
        // passed over, and the marker after them still counts.
        {"bar without marker", "|ab|G|", QString("|ab") + TAB + "0g"},
        {"shared bar is not reused", "|G|D|", QString(TAB) + "0gD|"},
        {"bar at the very end", "abc|", "abc|"},
        {"bar and one character at the end", "abc|G", "abc|G"},
        {"empty", "", ""},
        {"accents kept", QString::fromUtf8("Température |V|"), QString::fromUtf8("Température ") + TAB + "0v"},
    };
    for (const ConversionCase &c : cases) {
        EXPECT_EQ(msgFieldsToE2PString(c.editor), c.stored) << c.name;
        // Texts with stray bars must come back unchanged too, so a stored text can be edited and
        // saved again without drifting.
        EXPECT_EQ(msgFieldsFromE2PString(c.stored), c.editor) << c.name; // and back
    }
}

TEST_F(IotMessageText, EveryFieldRoundTripsThroughItsStoredForm)
{
    for (const IotMsgField &field : iotMsgFields()) {
        // The x and y on either side show whether a conversion swallows or adds a character at the
        // edge of the field.
        const QString editor = QLatin1String("x|") + field.editString + QLatin1String("|y");
        const QString e2p = msgFieldsToE2PString(editor);
        // Stops at the first wrong stored form, since converting a wrong text back would prove
        // nothing.
        ASSERT_EQ(e2p, QLatin1Char('x') + field.e2pString + QLatin1Char('y')) << field.editString.toLatin1();
        EXPECT_EQ(msgFieldsFromE2PString(e2p), editor);
    }
    // Stored codes and editor letters are unique, so no two fields collide.
    QSet<QString> codes;
    QSet<QChar> letters;
    for (const IotMsgField &field : iotMsgFields()) {
        codes.insert(field.e2pString);
        letters.insert(field.editString);
    }
    // A set drops duplicates, so its size equals the table's count only when no two rows share a
    // value.
    EXPECT_EQ(codes.size(), iotMsgFieldCount);
    EXPECT_EQ(letters.size(), iotMsgFieldCount);
}

TEST_F(IotMessageText, AppendFieldTakesOnlyExactLetters)
{
    QString text = "a";
    EXPECT_TRUE(appendMsgFieldE2PString('K', text));
    EXPECT_EQ(text, QString("a") + TAB + "0k");
    // A refused letter must leave the text untouched: no lone tab may be left behind, as the check
    // after each call shows.
    for (QChar letter : {QChar('k'), QChar('M'), QChar('|'), QChar(0)}) {
        EXPECT_FALSE(appendMsgFieldE2PString(letter, text));
        EXPECT_EQ(text, QString("a") + TAB + "0k");
    }
}

TEST_F(IotMessageText, MarkersRemovedAndHexLengthCountsFieldsAsOneByte)
{
    // Only known markers go: |G| is a field and is removed, |M| is not and keeps its bars.
    EXPECT_EQ(removeMsgFieldMarkers("0A|G|1|M|"), "0A1|M|");
    EXPECT_EQ(replaceMsgFieldMarkers("|G|x|5|", "#"), "#x#");

    // A field counts as two hex digits, not as its three characters: "0A|G|1" gives 2 + 2 + 1 = 5,
    // which is odd. An unknown marker counts character by character, so "|M|" is 3 and "|g|A" is
    // 4. Only the length is judged, not whether the characters are hex digits.
    struct
    {
        const char *text;
        bool even;
    } hex[] = {{"0A|G|", true}, {"0A|G|1", false}, {"", true},   {"|G|", true},
               {"|G||D|0", false}, {"|M|", false}, {"|g|A", true}, {"ABC", false}};
    for (const auto &c : hex)
        EXPECT_EQ(isHexTextLengthEven(c.text), c.even) << c.text;
}

TEST_F(IotMessageText, MessageLimitKeepsFieldsWhole)
{
    // 254 plain characters and a field: the field would not fit whole.
    const QString plain(254, 'a');
    const QString text = plain + TAB + "0g";
    EXPECT_EQ(fitE2PString(text), plain);
    // 253 characters and a field make 256, one over the limit of 255. Two places would be free,
    // but the whole field goes, because a cut there would store a tab without its full code.
    EXPECT_EQ(fitE2PString(QString(253, 'a') + TAB + "0g"), QString(253, 'a'));
    // Exactly 255 with the field at the end: kept as it is.
    const QString full = QString(252, 'a') + TAB + "0g";
    ASSERT_EQ(full.size(), iotMsgMaxLength);
    EXPECT_EQ(fitE2PString(full), full);
    EXPECT_EQ(fitE2PString(full + "b"), full);
    EXPECT_EQ(fitE2PString(QString(300, 'a')), QString(255, 'a'));
    EXPECT_EQ(fitE2PString("ab", 0), "");

    // The editor text of a full stored text has the same length and converts
    // back unchanged.
    const QString editor = msgFieldsFromE2PString(full);
    EXPECT_EQ(editor.size(), iotMsgMaxLength);
    EXPECT_EQ(msgFieldsToE2PString(editor), full);
}

TEST_F(IotMessageText, SplitForDrawingMarksKnownFieldsOnly)
{
    // A bar that opens no known field starts a plain piece running up to the next bar. That is why
    // |M| comes out as "|M" and "| ", and why the pieces joined together give the input again.
    const auto pieces = splitMsgFieldText("Pos |G| at |M| |D|");
    QStringList texts;
    QList<bool> fields;
    for (const MsgFieldTextPiece &p : pieces) {
        texts << p.text;
        fields << p.isField;
    }
    EXPECT_EQ(texts, QStringList({"Pos ", "|G|", " at ", "|M", "| ", "|D|"}));
    EXPECT_EQ(fields, QList<bool>({false, true, false, false, false, true}));

    // A final "|G" with no closing bar is plain text.
    const auto tail = splitMsgFieldText("a|G");
    // The size is asserted because the next line reads the second piece.
    ASSERT_EQ(tail.size(), 2);
    EXPECT_FALSE(tail[1].isField);
    EXPECT_TRUE(splitMsgFieldText("").isEmpty());
}

TEST_F(IotMessageText, QuilmarFieldsFollowThePlugin)
{
    const TIot_MsgFields quilmar[] = {IotF_nMsgQuilmar, IotF_nGroupQuilmar, IotF_IdVennoc, IotF_IdVennocDistant,
                                      IotF_IdLocAndTime};
    // Switched off explicitly first, so the result does not rest on the table's initial state.
    setQuilmarMsgFieldsEnabled(false);
    for (TIot_MsgFields f : quilmar)
        for (int kind = 0; kind < iotMsgFieldEnabledTypeCount; ++kind)
            EXPECT_FALSE(isIotMsgFieldEnabled(f, IotMsgFieldEnabledType(kind))) << int(f) << " " << kind;
    setQuilmarMsgFieldsEnabled(true);
    for (TIot_MsgFields f : quilmar)
        for (int kind = 0; kind < iotMsgFieldEnabledTypeCount; ++kind)
            EXPECT_TRUE(isIotMsgFieldEnabled(f, IotMsgFieldEnabledType(kind)));
    // Other rows keep their kinds.
    EXPECT_FALSE(isIotMsgFieldEnabled(IotF_Center, IotEtypeBeacon));
    EXPECT_TRUE(isIotMsgFieldEnabled(IotF_Center, IotEtypeStatus));
    EXPECT_FALSE(isIotMsgFieldEnabled(IOtF_LocBLE1, IotEtypeLowBattBeacon));
    EXPECT_TRUE(isIotMsgFieldEnabled(IotF_AnyBLE, IotEtypeLowBattBeacon));
}

TEST_F(IotMessageText, LabelsRebuiltFromTextsAndModel)
{
    EXPECT_EQ(iotMsgField(IOtF_LocBLE1).labelStr, QString::fromUtf8("Balise de localisation (instantané) (Id)"));
    QStringList texts;
    // Each text carries its own index, so a label such as "t306 (t390)" shows which entries it was
    // built from.
    for (int i = 0; i < applicationStringCount(); ++i)
        texts << QString("t%1").arg(i);
    setApplicationStrings(texts);
    // A label set by hand before the update must survive the rebuild; it is checked below as
    // "Serial".
    setIotMsgFieldLabel(IotF_SN, "Serial");

    updateIotMsgFieldLabels(SMVorloIOTlite);
    EXPECT_EQ(iotMsgField(IotF_GPS).labelStr, "t305");
    EXPECT_EQ(iotMsgField(IOtF_LocBLE1).labelStr, "t306 (t390)");
    EXPECT_EQ(iotMsgField(IotF_BLE1).labelStr, "t327 (t391)");
    EXPECT_EQ(iotMsgField(IotF_Rssi).labelStr, "RSSI");
    EXPECT_EQ(iotMsgField(IotF_IdVennoc).labelStr, "t435");
    EXPECT_EQ(iotMsgField(IotF_MacBLE).labelStr, "t470");
    EXPECT_EQ(iotMsgField(IotF_SN).labelStr, "Serial");
    EXPECT_EQ(iotMsgField(IotF_Idt1).labelStr, "POCSAG : t34 t18 1");
    // The same field follows the model: the prefix changes from POCSAG to FLEX, and the button
    // model uses one text for the whole label.
    updateIotMsgFieldLabels(SMVorloIOTFlex);
    EXPECT_EQ(iotMsgField(IotF_Idt1).labelStr, "FLEX : t34 t18 1");
    updateIotMsgFieldLabels(SMVorloButton);
    EXPECT_EQ(iotMsgField(IotF_Idt1).labelStr, "t487");
}

TEST_F(IotMessageText, FormatNamesAndRecipientEntries)
{
    // The second argument changes the name of the UTF8 format only; HEX reads the same with both
    // values, and an unknown format gives an empty name.
    EXPECT_EQ(getMsgFormatName(IotFmtUTF8, true), "POCSAG");
    EXPECT_EQ(getMsgFormatName(IotFmtUTF8, false), "UTF8");
    EXPECT_EQ(getMsgFormatName(IotFmt_hex, true), "HEX");
    EXPECT_EQ(getMsgFormatName(IotFmt_hex, false), "HEX");
    EXPECT_EQ(getMsgFormatName(7, false), "");

    EXPECT_EQ(formatIotRecipientEntry("Base", Iot_t_LORA, 3), "Base - LoRa[3]");
    EXPECT_EQ(formatIotRecipientEntry("Inactif", Iot_t_disabled, 1), "Inactif");

    struct
    {
        QString entry;
        int transport;
        // Counted from 0, while the entry shows a number counted from 1: "LoRa[3]" gives 2. A
        // missing or unreadable number gives 0, and an unknown transport gives the disabled one
        // with index 0.
        int index;
    } parsed[] = {
        {"Base - LoRa[3]", Iot_t_LORA, 2},
        {"Inactif", Iot_t_disabled, 0},
        {"A - B - Bluetooth[5]", Iot_t_bluetooth, 4},
        {"Chef - POCSAG[1]", Iot_t_POCSAG, 0},
        {"Nom - autre[2]", Iot_t_disabled, 0},
        {"Nom - LoRa", Iot_t_LORA, 0},
        {"Nom - LoRa[x]", Iot_t_LORA, 0},
        {"", Iot_t_disabled, 0},
    };
    for (const auto &c : parsed) {
        // Neither value is a valid result, so an output that the parser leaves unwritten fails the
        // comparison.
        int transport = -1, index = -1;
        parseIotRecipientEntry(c.entry, transport, index);
        EXPECT_EQ(transport, c.transport) << c.entry.toStdString();
        EXPECT_EQ(index, c.index) << c.entry.toStdString();
    }
    // Every entry that the format builds parses back.
    for (int t = Iot_t_POCSAG; t <= Iot_t_bluetooth; ++t)
        for (int n = 1; n <= 5; ++n) {
            int transport = 0, index = 0;
            // The name contains the separator itself, so the parser must split at the last " - "
            // and not at the first.
            parseIotRecipientEntry(formatIotRecipientEntry("X - Y", t, n), transport, index);
            EXPECT_EQ(transport, t);
            EXPECT_EQ(index, n - 1);
        }
}

TEST_F(IotMessageText, RecipientNamesComeFromTheImage)
{
    auto image = TVorloE2P::create(SMVorloIOTFlex);
    // The recipient is a local copy; the new name reaches the image only through the set call
    // below.
    TLoraRecipient lora = image->getLoraRecipient(2);
    lora.name.assign(stringToPagerShortString("Base", image->alphabet()));
    image->setLoraRecipient(2, lora);
    TBluetoothRecipient ble = image->getBluetoothRecipient(5);
    ble.name.assign(stringToPagerShortString("Poste", image->alphabet()));
    image->setBluetoothRecipient(5, ble);

    EXPECT_EQ(getIotRecipientName(*image, Iot_t_LORA, 2), "Base");
    EXPECT_EQ(getIotRecipientName(*image, Iot_t_bluetooth, 5), "Poste");
    EXPECT_EQ(getIotRecipientName(*image, Iot_t_disabled, 1), "Inactif");
    // An unknown transport number is treated like the disabled one.
    EXPECT_EQ(getIotRecipientName(*image, 9, 1), "Inactif");
    // A recipient number outside the list gives an empty name, no fault.
    EXPECT_EQ(getIotRecipientName(*image, Iot_t_LORA, 0), "");
    EXPECT_EQ(getIotRecipientName(*image, Iot_t_POCSAG, 99), "");
}

} // namespace
