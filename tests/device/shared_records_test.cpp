// The record formats every layout shares: IoT vectors, named vector lists,
// beacons and recipients, on the base layout (no places: defaults, no
// writes) and on a layout that gives them places.
#include "base_images.h"
#include "device/vorlo.h"

#include <gtest/gtest.h>

#include <algorithm>

using jovtest::recipientVector;

namespace {

// A layout that places the records like the STM32 layout does (message of
// 26 bytes, vectors 30 bytes apart).
class PlacedRecordsImage : public TVorloE2P
{
public:
    // The bases are spread so that the records do not overlap: ten entries of 100 bytes exactly
    // fill the space from statusBase to txMsgBase, and likewise up to ackBase and rondeBase. Event
    // slots of 64 bytes stay below statusBase up to message index 30 (1000 + 64 * 30 + 60 = 2980).
    static constexpr E2PAddress msgBase = 1000;
    static constexpr E2PAddress statusBase = 3000;
    static constexpr E2PAddress txMsgBase = 4000;
    static constexpr E2PAddress ackBase = 5000;
    static constexpr E2PAddress rondeBase = 6000;
    static constexpr E2PAddress localisationBase = 6100;
    static constexpr E2PAddress loraBase = 6200;
    static constexpr E2PAddress bluetoothBase = 6300;
    // A named entry takes 13 label bytes and two vectors of 30, 73 bytes in all, so 100 leaves a
    // gap before the next entry.
    static constexpr int entrySize = 100;

    E2PAddress getIotMsgAdr(TIoT_MsgIndex message) override { return msgBase + 64 * message; }
    E2PAddress getIotStatusAdr(int entry) override { return statusBase + entrySize * entry; }
    E2PAddress getIotTxMsgAdr(int entry) override { return txMsgBase + entrySize * entry; }
    E2PAddress getIotAckOpAdr(int entry) override { return ackBase + entrySize * entry; }
    // A vector of 30 bytes is type, recipient index and format, then 26 bytes of message and a
    // last byte at offset 29, which holds the options where they are kept and 0 elsewhere.
    int getIotVectorMsgLen() override { return 26; }
    int getIotVectorSize() override { return 30; }
    int getIotLabelLen() override { return 13; }
    E2PAddress getBaliseRondeAdr() override { return rondeBase; }
    E2PAddress getBaliseLocalisationAdr() override { return localisationBase; }
    // n counts from 1, so recipient 2 is at 6216, and a result of 0 means no place. For n = 0 the
    // formula gives 6184, not 0, so the test of recipient 0 depends on the shared code turning
    // that number down itself.
    E2PAddress getLoraRecipientAdr(int n) override { return n <= 5 ? loraBase + 16 * (n - 1) : 0; }
    E2PAddress getBluetoothRecipientAdr(int n) override { return n <= 5 ? bluetoothBase + 16 * (n - 1) : 0; }
};

// The default is not an all-zero record: the format has to be IotFmtUTF8, which is stored as 1.
void expectDefaultVector(const TIoT_VectorRecipient &v)
{
    EXPECT_EQ(v.theType, Iot_t_disabled);
    EXPECT_EQ(v.recipientindex, 0);
    EXPECT_EQ(v.format, IotFmtUTF8);
    EXPECT_TRUE(v.msg.bytes().isEmpty());
    EXPECT_EQ(v.options, 0);
}

// Compares with zero, not with an earlier copy, so it fits only an image constructed directly and
// never filled with defaults. A write of zeros would go unnoticed, which is why the tests write
// non-zero values before calling it.
bool imageUnchanged(const TVorloE2P &image)
{
    const auto &b = image.bytes();
    return std::all_of(b.begin(), b.end(), [](quint8 x) { return x == 0; });
}

} // namespace

TEST(SharedRecordsOnBaseLayout, ReadsDefaultsAndWritesNothing)
{
    // Constructed directly instead of through create(), so the bytes start at zero and
    // imageUnchanged() can be used at the end.
    TVorloE2P image;
    image.setSoftMode(SMVorlo3r2);

    expectDefaultVector(image.getIotMsgWithVector(mIoT_lowBatt, 0));
    const TIoT_NamedVectorRecipients status = image.getIotStatusWithVector(3);
    expectDefaultVector(status.vector1);
    expectDefaultVector(status.vector2);
    EXPECT_TRUE(status.labelString.bytes().isEmpty());

    // Without a place the beacon still reads an identifier length of 9, not 0, so callers get a
    // usable record from any layout.
    const T_IoTbeacom_ronde ronde = image.baliseRonde();
    EXPECT_EQ(ronde.beacon.idLength, 9);
    EXPECT_FALSE(ronde.beacon.enabled);
    expectDefaultVector(ronde.messages[1]);
    EXPECT_EQ(image.baliseLocalisation().idLength, 9);
    EXPECT_TRUE(image.getLoraRecipient(1).name.bytes().isEmpty());
    EXPECT_EQ(image.getBluetoothRecipient(2).id, 0);

    // The values differ from zero on purpose: if a setter ignored the missing place and wrote
    // anyway, imageUnchanged() would see it.
    TIoT_NamedVectorRecipients entry{};
    entry.vector1 = recipientVector(Iot_t_LORA, 2, IotFmt_hex, "ABCD", 7);
    entry.labelString.assign("label");
    image.setIotMsgWithVector(mIoT_lowBatt, 1, entry.vector1);
    image.setIotStatusWithVector(0, entry);
    image.setIotTxMsgWithVector(0, entry);
    image.setIotAckOpWithVector(0, entry);
    T_IoTbeacom_ronde r{};
    r.beacon.level = -40;
    image.setBaliseRonde(r);
    image.setBaliseLocalisation(r.beacon);
    TLoraRecipient lora{};
    lora.name.assign("gateway");
    image.setLoraRecipient(1, lora);
    TBluetoothRecipient bt{};
    bt.id = 77;
    image.setBluetoothRecipient(1, bt);
    // Covers the reads above as well as the writes, since reading a vector may repair bytes in the
    // image.
    EXPECT_TRUE(imageUnchanged(image));
}

TEST(SharedRecords, VectorRoundTripAtItsFieldWidths)
{
    PlacedRecordsImage image;
    // 30 characters: only the first 26 fit the message field.
    const TIoT_VectorRecipient v = recipientVector(Iot_t_bluetooth, 4, IotFmt_hex, "0123456789ABCDEFGHIJKLMNOPQRST", 9);
    image.setIotMsgWithVector(mIoT_cradleOff, 1, v);

    const E2PAddress a = PlacedRecordsImage::msgBase + 64 * mIoT_cradleOff + 30; // vector 1
    EXPECT_EQ(image.getE2PByte(a), Iot_t_bluetooth);
    EXPECT_EQ(image.getE2PByte(a + 1), 4);
    EXPECT_EQ(image.getE2PByte(a + 2), IotFmt_hex);
    // The last character that fits has index 25: ten digits, then 'A' at index 10, so 'P' is at
    // 25. 'Q' would fall on the byte at offset 29 and must not reach it.
    EXPECT_EQ(image.getE2PByte(a + 3 + 25), 'P');
    EXPECT_EQ(image.getE2PByte(a + 3 + 26), 0) << "event messages keep no option byte";

    const TIoT_VectorRecipient back = image.getIotMsgWithVector(mIoT_cradleOff, 1);
    EXPECT_EQ(back.theType, Iot_t_bluetooth);
    EXPECT_EQ(back.recipientindex, 4);
    EXPECT_EQ(back.format, IotFmt_hex);
    EXPECT_EQ(back.msg.bytes(), QByteArray("0123456789ABCDEFGHIJKLMNOP"));
    // The 9 given to the write is lost without an error, because event messages have no room for
    // options.
    EXPECT_EQ(back.options, 0);
    // Vector 0 of the same event is untouched.
    const TIoT_VectorRecipient first = image.getIotMsgWithVector(mIoT_cradleOff, 0);
    EXPECT_EQ(first.theType, Iot_t_disabled);
    EXPECT_TRUE(first.msg.bytes().isEmpty());
}

TEST(SharedRecords, VectorNumberTwoHasNoPlace)
{
    PlacedRecordsImage image;
    // A slot of 64 bytes holds two vectors. A third would start at offset 60 and run 26 bytes into
    // the next event, so both the read and the write must refuse it.
    image.setIotMsgWithVector(mIoT_startSos, 2, recipientVector(Iot_t_POCSAG, 1, IotFmt_hex, "X"));
    EXPECT_TRUE(imageUnchanged(image));
    expectDefaultVector(image.getIotMsgWithVector(mIoT_startSos, 2));
}

TEST(SharedRecords, BadStoredTypeAndFormatAreRepairedInTheImage)
{
    PlacedRecordsImage image;
    const E2PAddress a = PlacedRecordsImage::msgBase;
    image.setE2PByte(a, 7);
    image.setE2PByte(a + 2, 5);
    // The read itself writes the repair back: type 7 becomes 0 and format 5 becomes 1 in the
    // image, as the two byte checks below show. A getter can therefore change the image.
    const TIoT_VectorRecipient v = image.getIotMsgWithVector(mIoT_cradleOn, 0);
    EXPECT_EQ(v.theType, Iot_t_disabled);
    EXPECT_EQ(v.format, IotFmtUTF8);
    EXPECT_EQ(image.getE2PByte(a), 0);
    EXPECT_EQ(image.getE2PByte(a + 2), 1);

    // Out-of-range values handed to a write are stored repaired as well.
    TIoT_VectorRecipient bad = recipientVector(Iot_t_POCSAG, 0, IotFmt_hex, "");
    bad.theType = static_cast<TIot_vectorType>(9);
    bad.format = static_cast<TIot_vectorFormat>(3);
    image.setIotMsgWithVector(mIoT_cradleOn, 0, bad);
    EXPECT_EQ(image.getE2PByte(a), 0);
    EXPECT_EQ(image.getE2PByte(a + 2), 1);
}

TEST(SharedRecords, NamedEntriesKeepOptionBytesOnlyForTransmittedMessagesOfSomeModels)
{
    struct Case {
        TSoftMode model;
        bool keepsOptions;
    };
    for (const Case c : {Case{SMVorloIOT, true}, Case{SMVorloIOTFlex, true}, Case{SMVorloButton, true},
                         Case{SMVorloIOTlite, false}}) {
        SCOPED_TRACE(int(c.model));
        PlacedRecordsImage image;
        image.setSoftMode(c.model);
        TIoT_NamedVectorRecipients entry{};
        // The literal is split because a hex escape takes every hex digit that follows; unsplit,
        // the final e would become part of the escape.
        entry.labelString.assign("Arriv\xE9""e");
        entry.vector1 = recipientVector(Iot_t_POCSAG, 1, IotFmtUTF8, "one", 5);
        entry.vector2 = recipientVector(Iot_t_LORA, 2, IotFmt_hex, "0A0B", 6);
        // Entry 9 is the last one with a place. The same entry goes to both lists, so that a
        // difference in the options can only come from the list and the model.
        image.setIotTxMsgWithVector(9, entry);
        image.setIotStatusWithVector(9, entry);

        const TIoT_NamedVectorRecipients tx = image.getIotTxMsgWithVector(9);
        EXPECT_EQ(tx.labelString.bytes(), QByteArray("Arriv\xE9""e"));
        EXPECT_EQ(tx.vector1.msg.bytes(), QByteArray("one"));
        EXPECT_EQ(tx.vector2.theType, Iot_t_LORA);
        EXPECT_EQ(tx.vector1.options, c.keepsOptions ? 5 : 0);
        EXPECT_EQ(tx.vector2.options, c.keepsOptions ? 6 : 0);
        // Label (pager text of 13), then the vectors 30 bytes apart.
        const E2PAddress b = PlacedRecordsImage::txMsgBase + 9 * PlacedRecordsImage::entrySize;
        // The five letters of "Arriv" fill offsets 0 to 4. The byte stored is 17, yet the label
        // read back above is 0xE9 again, so the conversion has to work in both directions.
        EXPECT_EQ(image.getE2PByte(b + 5), 17) << "é in the pager character set";
        EXPECT_EQ(image.getE2PByte(b + 13), Iot_t_POCSAG);
        EXPECT_EQ(image.getE2PByte(b + 13 + 30), Iot_t_LORA);

        const TIoT_NamedVectorRecipients status = image.getIotStatusWithVector(9);
        EXPECT_EQ(status.vector1.options, 0);
        // 13 + 29 is the last byte of vector 1. It stays 0 for the status list even on the models
        // that keep options for transmitted messages.
        EXPECT_EQ(image.getE2PByte(PlacedRecordsImage::statusBase + 9 * 100 + 13 + 29), 0);
    }
}

TEST(SharedRecords, NamedEntryTenHasNoPlace)
{
    PlacedRecordsImage image;
    TIoT_NamedVectorRecipients entry{};
    entry.labelString.assign("x");
    // The getters of this layout do not check the entry number: entry 10 would give 6000, the
    // patrol beacon, and status entry -1 would give 2900, among the event messages. The limit of 0
    // to 9 must hold in the shared code.
    image.setIotAckOpWithVector(10, entry);
    image.setIotStatusWithVector(-1, entry);
    EXPECT_TRUE(imageUnchanged(image));
    EXPECT_TRUE(image.getIotAckOpWithVector(10).labelString.bytes().isEmpty());
}

TEST(SharedRecords, PatrolBeaconRoundTrip)
{
    PlacedRecordsImage image;
    T_IoTbeacom_ronde ronde{};
    ronde.beacon.level = -75;
    ronde.beacon.timeout = 30;
    ronde.beacon.enabled = true;
    ronde.beacon.idLength = 20; // only four bits are kept
    ronde.beacon.noRing = true;
    ronde.beacon.noLed = true;
    ronde.messages[0] = recipientVector(Iot_t_LORA, 1, IotFmt_hex, "BEEF", 8);
    ronde.messages[1] = recipientVector(Iot_t_bluetooth, 3, IotFmtUTF8, "tour");
    image.setBaliseRonde(ronde);

    const E2PAddress r = PlacedRecordsImage::rondeBase;
    // The level is one signed byte in two's complement, so -75 is stored as 181.
    EXPECT_EQ(image.getE2PByte(r), 256 - 75);
    // Bit 0 is enabled, bits 1 to 4 the identifier length, bit 5 noRing and bit 7 noLed. A length
    // of 20 keeps only 4, which gives 1 + 8 + 32 + 128 = 169.
    EXPECT_EQ(image.getE2PByte(r + 2), 1 + 2 * (20 & 15) + 32 + 128);
    // Three beacon bytes come before the first vector, so this is its byte at offset 29; the
    // option value 8 is dropped.
    EXPECT_EQ(image.getE2PByte(r + 3 + 3 + 26), 0) << "0 byte after the message";

    const T_IoTbeacom_ronde back = image.baliseRonde();
    EXPECT_EQ(back.beacon.level, -75);
    EXPECT_EQ(back.beacon.timeout, 30);
    EXPECT_TRUE(back.beacon.enabled);
    EXPECT_EQ(back.beacon.idLength, 4);
    EXPECT_TRUE(back.beacon.noRing);
    EXPECT_FALSE(back.beacon.noVibrator);
    EXPECT_TRUE(back.beacon.noLed);
    EXPECT_EQ(back.messages[0].msg.bytes(), QByteArray("BEEF"));
    EXPECT_EQ(back.messages[0].options, 0);
    EXPECT_EQ(back.messages[1].theType, Iot_t_bluetooth);
    EXPECT_EQ(back.messages[1].recipientindex, 3);
}

TEST(SharedRecords, LocationBeaconKeepsNoSilencingFlags)
{
    PlacedRecordsImage image;
    TIoTbeacon beacon{};
    beacon.level = -90;
    beacon.enabled = true;
    beacon.idLength = 9;
    beacon.noRing = true;
    beacon.noVibrator = true;
    image.setBaliseLocalisation(beacon);
    // Enabled gives 1 and the length 9 shifted by one bit gives 18. The bits for noRing (32) and
    // noVibrator (64) are left out.
    EXPECT_EQ(image.getE2PByte(PlacedRecordsImage::localisationBase + 2), 1 + 18);
    const TIoTbeacon back = image.baliseLocalisation();
    EXPECT_EQ(back.level, -90);
    EXPECT_FALSE(back.noRing);
    EXPECT_FALSE(back.noVibrator);

    // Bits 5-7 set by some other writer still read false.
    image.setE2PByte(PlacedRecordsImage::localisationBase + 2, 0xE1);
    EXPECT_FALSE(image.baliseLocalisation().noLed);
}

TEST(SharedRecords, RecipientsRoundTripAndRecipientZeroIsEmpty)
{
    PlacedRecordsImage image;
    const E2PAddress a = PlacedRecordsImage::loraBase + 16; // recipient 2
    // Fills the neighbouring bits first, so that a setter writing the whole byte instead of bit 0
    // would show.
    image.setE2PByte(a + 15, 0xF0);
    TLoraRecipient lora{};
    lora.name.assign("Passerelle-Nord-1"); // 17 characters, 13 stored
    lora.port = 42;
    lora.withACK = true;
    image.setLoraRecipient(2, lora);
    EXPECT_EQ(image.getE2PByte(a + 15), 0xF1) << "the other bits of the ACK byte are kept";
    const TLoraRecipient back = image.getLoraRecipient(2);
    EXPECT_EQ(back.name.bytes(), QByteArray("Passerelle-No"));
    EXPECT_EQ(back.port, 42);
    EXPECT_TRUE(back.withACK);

    TBluetoothRecipient bt{};
    bt.name.assign("Badge");
    // A value above 255 shows that both bytes of the identifier are stored and read.
    bt.id = 0xBEEF;
    image.setBluetoothRecipient(5, bt);
    EXPECT_EQ(image.getE2PWord(PlacedRecordsImage::bluetoothBase + 4 * 16 + 14), 0xBEEF);
    EXPECT_EQ(image.getBluetoothRecipient(5).id, 0xBEEF);
    EXPECT_EQ(image.getBluetoothRecipient(5).name.bytes(), QByteArray("Badge"));

    // lora still holds a name and the ACK flag, so a read that found this write would not come
    // back empty.
    image.setLoraRecipient(0, lora);
    EXPECT_TRUE(image.getLoraRecipient(0).name.bytes().isEmpty());
    EXPECT_FALSE(image.getLoraRecipient(0).withACK);
}
