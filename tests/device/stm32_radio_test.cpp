// STM32 layout: IoT messages and lists, customer parameters, POCSAG
// transmitter, LoRaWAN, Bluetooth, beacons and GPS.
#include "stm32_fixture.h"

#include <gtest/gtest.h>

using namespace stm32test;
using jovtest::recipientVector;

// A vector is stored as type, one parameter byte, format, text and option byte. The text field is
// 26 bytes on model 24 and 250 on model 33, and longer text is cut to that width. The second
// vector follows the first directly, so on model 33 it starts 254 bytes after it.
TEST(Stm32IotMessages, VectorsAtTheirWidths)
{
    auto image = imageOf(24);
    image->setIotMsgWithVector(mIoT_startSos, 1, recipientVector(Iot_t_LORA, 2, IotFmt_hex, QByteArray(40, 'A'), 9));
    EXPECT_EQ(image->getE2PByte(16730), Iot_t_LORA);
    EXPECT_EQ(image->getE2PByte(16731), 2);
    EXPECT_EQ(image->getE2PByte(16732), IotFmt_hex);
    EXPECT_EQ(bytesAt(*image, 16733, 26), QByteArray(26, 'A'));
    // The option byte is the last of the 30, at 16730 + 29. The 9 passed in is replaced by 0, and
    // the option reads back as 0 too.
    EXPECT_EQ(image->getE2PByte(16759), 0) << "options written 0";
    const TIoT_VectorRecipient back = image->getIotMsgWithVector(mIoT_startSos, 1);
    EXPECT_EQ(back.msg.bytes(), QByteArray(26, 'A'));
    EXPECT_EQ(back.options, 0);

    auto button = imageOf(33);
    button->setIotMsgWithVector(mIoT_deadMan, 1, recipientVector(Iot_t_POCSAG, 0, IotFmtUTF8, QByteArray(300, 'b')));
    EXPECT_EQ(button->getE2PByte(6101 + 254), Iot_t_POCSAG);
    EXPECT_EQ(bytesAt(*button, 6101 + 254 + 3, 250), QByteArray(250, 'b'));
    EXPECT_EQ(button->getIotMsgWithVector(mIoT_deadMan, 1).msg.len, 250);
}

TEST(Stm32IotMessages, BadStoredTypeAndFormatAreRepaired)
{
    auto image = imageOf(24);
    // Neither 7 nor 5 is a known code. The getter returns the neutral values, disabled and UTF-8,
    // and also writes their codes 0 and 1 into the image, so this read changes memory.
    image->setE2PByte(14270, 7);
    image->setE2PByte(14272, 5);
    const TIoT_VectorRecipient v = image->getIotMsgWithVector(mIoT_cradleOn, 0);
    EXPECT_EQ(v.theType, Iot_t_disabled);
    EXPECT_EQ(v.format, IotFmtUTF8);
    EXPECT_EQ(image->getE2PByte(14270), 0);
    EXPECT_EQ(image->getE2PByte(14272), 1);
}

TEST(Stm32IotMessages, MessagesWithoutAPlaceStoreNothing)
{
    // These messages have no address on the given model. Storing one must be ignored and not be
    // written at a default address.
    for (auto [model, message] : {std::pair{24, miHolderOn}, {33, mIoT_ackAuto}, {33, mIoT_ackRead}}) {
        auto image = imageOf(model);
        const QByteArray before = wholeArray(*image);
        image->setIotMsgWithVector(message, 1, recipientVector(Iot_t_LORA, 1, IotFmt_hex, "x"));
        // This message has a place, but a message has just the vectors 0 and 1, so index 2 is
        // refused as well.
        image->setIotMsgWithVector(mIoT_cradleOn, 2, recipientVector(Iot_t_LORA, 1, IotFmt_hex, "x"));
        EXPECT_EQ(wholeArray(*image), before) << model;
        const TIoT_VectorRecipient v = image->getIotMsgWithVector(message, 1);
        EXPECT_EQ(v.theType, Iot_t_disabled);
        // The neutral vector has the UTF-8 format, code 1, and so is not simply all zeros.
        EXPECT_EQ(v.format, IotFmtUTF8);
        EXPECT_EQ(v.msg.len, 0);
    }
}

TEST(Stm32IotMessages, EveryMessageHasItsOwnBytes)
{
    // Writing each message with a distinct text never overwrites another.
    for (int model : {24, 33}) {
        auto image = imageOf(model);
        std::vector<int> placed;
        for (int m = 0; m < iotMsgIndexCount; ++m) {
            // An address of 0 means that the model does not store this message.
            if (image->getIotMsgAdr(TIoT_MsgIndex(m)) == 0)
                continue;
            // All messages are written first and read back afterwards in a second pass. Reading
            // each one right after its write would not show that a later message had overwritten
            // it.
            placed.push_back(m);
            for (int v = 0; v < 2; ++v)
                image->setIotMsgWithVector(
                    TIoT_MsgIndex(m), v,
                    recipientVector(Iot_t_POCSAG, quint8(m), IotFmtUTF8, QByteArray::number(100 * m + v)));
        }
        // Pins the number of stored messages per model, so a message that loses its address is
        // noticed and not just skipped by the loop.
        EXPECT_EQ(placed.size(), model == 24 ? 19u : 13u);
        for (int m : placed)
            for (int v = 0; v < 2; ++v)
                EXPECT_EQ(image->getIotMsgWithVector(TIoT_MsgIndex(m), v).msg.bytes(), QByteArray::number(100 * m + v))
                    << model << " message " << m;
    }
}

// On a memory filled with 0xEE, writing both vectors of a message with
// over-long texts changes exactly its two vectors: each is getIotVectorSize
// bytes wide and ends with its option byte, written 0.
TEST(Stm32IotMessages, EachMessageFillsExactlyItsTwoVectors)
{
    for (int model : {24, 33}) {
        auto image = imageOf(model);
        const int size = image->getIotVectorSize();
        for (int m = 0; m < iotMsgIndexCount; ++m) {
            const E2PAddress adr = image->getIotMsgAdr(TIoT_MsgIndex(m));
            if (adr == 0)
                continue;
            // The memory is refilled for each message, so the differences found below come from
            // that message alone.
            fill(*image, 0, image->E2P_size(), 0xEE);
            const QByteArray before = wholeArray(*image);
            // The 300 characters overrun both text widths, 26 and 250, so each field is filled to
            // its end and any spill would move the last changed byte.
            for (int v = 0; v < 2; ++v)
                image->setIotMsgWithVector(TIoT_MsgIndex(m), v,
                                           recipientVector(Iot_t_POCSAG, 1, IotFmt_hex, QByteArray(300, 'A'), 7));
            const QByteArray after = wholeArray(*image);
            int first = -1, last = -1;
            for (int a = 0; a < after.size(); ++a)
                if (after[a] != before[a]) {
                    first = first < 0 ? a : first;
                    last = a;
                }
            EXPECT_EQ(first, int(adr)) << model << " message " << m;
            // Two vectors span 60 bytes on model 24 and 508 on model 33. The last byte counts as
            // changed because the option is written 0 over 0xEE.
            EXPECT_EQ(last, int(adr) + 2 * size - 1) << model << " message " << m;
            EXPECT_EQ(image->getE2PByte(adr + E2PAddress(2 * size - 1)), 0) << "option byte";
        }
    }
    // The button model's last message ends where its two RICs begin.
    auto button = imageOf(33);
    // The RIC is stored before the message. In the other order, setting the RIC would hide any
    // text that ran over into it.
    button->setIndividualRIC(0x11223344);
    button->setIotMsgWithVector(mIoT_stopPTI, 1, recipientVector(Iot_t_LORA, 1, IotFmtUTF8, QByteArray(300, 'z')));
    EXPECT_EQ(button->IndividualRIC(), 0x11223344u);
}

// An entry is a 13-byte label followed by two 30-byte vectors, 73 bytes in all. Entry 3 of the
// status list starts at 14510 + 3 * 73 = 14729, with its vectors at +13 and +43.
TEST(Stm32IotLists, EntryLayout)
{
    auto image = imageOf(24);
    TIoT_NamedVectorRecipients e{};
    e.labelString.assign("LABEL");
    e.vector1 = recipientVector(Iot_t_POCSAG, 1, IotFmtUTF8, "v1", 5);
    e.vector2 = recipientVector(Iot_t_bluetooth, 2, IotFmt_hex, "AB", 6);
    image->setIotStatusWithVector(3, e);
    EXPECT_EQ(image->getE2PByte(14729), 'L');
    EXPECT_EQ(image->getE2PByte(14742), Iot_t_POCSAG);
    EXPECT_EQ(image->getE2PByte(14772), Iot_t_bluetooth);
    const TIoT_NamedVectorRecipients r = image->getIotStatusWithVector(3);
    EXPECT_EQ(r.labelString.bytes(), "LABEL");
    EXPECT_EQ(r.vector2.msg.bytes(), "AB");
    // The status list drops the option 5 passed in, just as the messages do.
    EXPECT_EQ(r.vector1.options, 0);

    // Transmit list: option bytes kept on model 24, written 0 on model 28.
    image->setIotTxMsgWithVector(0, e);
    // Last byte of entry 0 in the transmit list, 15240 + 72. It is the option of the second
    // vector, which this list keeps on model 24.
    EXPECT_EQ(image->getE2PByte(15312), 6);
    EXPECT_EQ(image->getIotTxMsgWithVector(0).vector2.options, 6);
    auto lite = imageOf(28);
    lite->setIotTxMsgWithVector(0, e);
    EXPECT_EQ(lite->getE2PByte(15312), 0);
    image->setIotAckOpWithVector(9, e);
    EXPECT_EQ(image->getE2PByte(15970 + 73 * 9), 'L');
    const QByteArray before = wholeArray(*image);
    // Each list has ten entries, and entry 10 would start at 15970 + 730 = 16700, where the first
    // vector of mIoT_startSos lies. The index must be refused or that message would be
    // overwritten.
    image->setIotAckOpWithVector(10, e);
    EXPECT_EQ(wholeArray(*image), before);
    EXPECT_EQ(image->getIotAckOpWithVector(10).labelString.len, 0);
}

TEST(Stm32Customer, QuilmarOnlyOnModel24)
{
    auto image = imageOf(24);
    TQuilmarACKmanuel ack{};
    ack.name.assign("Ronde");
    ack.status = 4;
    ack.followingStatus = 5;
    ack.option = blsoCall;
    ack.recipient = recipientVector(Iot_t_LORA, 1, IotFmtUTF8, "ok", 3);
    // The record has 47 bytes: 17 bytes of name and settings, then a 30-byte vector. The filler
    // makes even the bytes written as 0 visible.
    fill(*image, 24671, 47, 0xEE);
    image->setQuilmarACKmanuel(1, ack);
    EXPECT_EQ(image->getE2PByte(24671), 'R');
    EXPECT_EQ(image->getE2PByte(24671 + 13), 0);
    EXPECT_EQ(image->getE2PByte(24671 + 16), blsoCall);
    EXPECT_EQ(image->getE2PByte(24671 + 17), Iot_t_LORA);
    EXPECT_EQ(image->getE2PByte(24671 + 46), 3) << "options written from the record";
    const TQuilmarACKmanuel back = image->getQuilmarACKmanuel(1);
    EXPECT_EQ(back.name.bytes(), "Ronde");
    // Storing takes the option from the record, but reading does not return it. Reading a record
    // and writing it back therefore sets a stored option to 0.
    EXPECT_EQ(back.recipient.options, 0) << "and read as 0";

    auto flexIoT = imageOf(32);
    const QByteArray before = wholeArray(*flexIoT);
    // Model 32 has no place for these customer settings. The setters leave the array alone and the
    // getters answer with fixed defaults, whatever was passed in.
    flexIoT->setQuilmarACKmanuel(1, ack);
    flexIoT->setIDVennoc("7");
    flexIoT->setTimeoutPresence(3);
    EXPECT_EQ(wholeArray(*flexIoT), before);
    EXPECT_EQ(flexIoT->IDVennoc(), "000");
    EXPECT_EQ(flexIoT->TimeoutPresence(), 20);
    EXPECT_EQ(flexIoT->SeuilPresenceOff(), -60);

    image->setIDVennoc("7");
    // A shorter number is padded on the left with the character 0 to three bytes, so "7" is stored
    // as "007".
    EXPECT_EQ(bytesAt(*image, 25376, 3), "007");
    image->setSeuilPresenceOn(-60);
    // Signal levels are signed bytes: -60 is stored as 256 - 60 = 196, or 0xC4.
    EXPECT_EQ(image->getE2PByte(25380), 0xC4);
}

// Model 28 stores the delay in one byte. Model 24 has no such field and answers 15 even after 30
// was set.
TEST(Stm32Customer, GroupMessageDelayOnlyOnTheLiteModel)
{
    auto lite = imageOf(28);
    lite->setTimeoutGroupMessage(30);
    EXPECT_EQ(lite->getE2PByte(24151), 30);
    auto image = imageOf(24);
    image->setTimeoutGroupMessage(30);
    EXPECT_EQ(image->TimeoutGroupMessage(), 15);
}

TEST(Stm32Radio, TransmitterRecipients)
{
    auto image = imageOf(24);
    TContactTXPOCSAG dest{};
    dest.name.assign("POCSAG 2");
    dest.ric = 778226;
    dest.ssAdr = 3;
    dest.FTX = 868000000;
    dest.baudrate = 2;
    dest.power = 127;
    dest.option = 1;
    // The filler shows which of the 28 bytes the setter leaves alone. Recipients are counted from
    // 1, so recipient 2 starts at 14114 + 28.
    fill(*image, 14142, 28, 0xEE);
    image->setTXPOCSAGDest(2, dest);
    EXPECT_EQ(image->getE2PByte(14142), 'P');
    EXPECT_EQ(image->getE2PByte(14155), 0xEE) << "the spare byte is not written";
    EXPECT_EQ(image->getE2PCardinal(14156), 778226u);
    EXPECT_EQ(image->getE2PByte(14160), 3);
    EXPECT_EQ(image->getE2PCardinal(14161), 868000000u);
    EXPECT_EQ(image->getE2PByte(14165), 2);
    EXPECT_EQ(image->getE2PByte(14166), 127);
    EXPECT_EQ(image->getE2PByte(14167), 0xEE) << "the spacing has its own accessor";
    EXPECT_EQ(image->getE2PByte(14168), 0xEE) << "no option on model 24";
    TContactTXPOCSAG back{};
    // A marker value, so a getter that wrote the option would be noticed.
    back.option = 42;
    image->getTXPOCSAGDest(2, back);
    EXPECT_EQ(back.name.bytes(), "POCSAG 2");
    EXPECT_EQ(back.option, 42) << "left as the caller passed it";

    // The spacing index counts from 0 while the recipients count from 1. Index 0 therefore reaches
    // byte 25 of recipient 1, at 14114 + 25 = 14139, and index 1 that of recipient 2. The value 7
    // is stored as 85, but 2 is stored as it is.
    image->setDestChSpacing(0, 7);
    EXPECT_EQ(image->getE2PByte(14139), 85);
    image->setDestChSpacing(1, 2);
    EXPECT_EQ(image->getE2PByte(14167), 2);

    TContactTXPOCSAG none{};
    // Recipient 6 is out of range. The getter still fills the record with defaults, here a
    // frequency of 80 MHz in place of the 0 it started with.
    image->getTXPOCSAGDest(6, none);
    // EXPECT_EQ takes its arguments by reference, so it is given a plain copy of the field.
    const quint32 ftx = none.FTX;
    EXPECT_EQ(ftx, 80000000u);

    auto button = imageOf(33);
    button->setTXPOCSAGDest(5, dest);
    // The table of model 33 starts at 74, so recipient 5 is at 74 + 28 * 4. The option goes to
    // byte 26 of its record.
    EXPECT_EQ(button->getE2PByte(74 + 28 * 4 + 26), 1) << "the button model stores the option";
    EXPECT_EQ(button->getE2PCardinal(74 + 28 * 4 + 14), 778226u);
}

TEST(Stm32Radio, LoraParamsRepairsAndCodes)
{
    auto image = imageOf(24);
    // Three codes that name nothing, one each for the registration type, the class and the band.
    // Reading replaces the first two in the image, with 0xFF and 0, and leaves the band as it was.
    image->setE2PByte(17346, 9);
    image->setE2PByte(17419, 1);
    image->setE2PByte(19458, 6);
    const TLoraParams p = image->LoraParams();
    EXPECT_EQ(p.RegType, LoraDisabled);
    EXPECT_EQ(image->getE2PByte(17346), 0xFF);
    EXPECT_EQ(p.classe, LoraA);
    EXPECT_EQ(image->getE2PByte(17419), 0);
    EXPECT_EQ(p.Band, EU868);
    EXPECT_EQ(image->getE2PByte(19458), 6) << "an unknown band is left in the image";

    TLoraParams w;
    // Starts from the defaults so that fields not set below also hold defined values.
    TvorloVeskIotSTM32_1024kE2P::setDefaultLoraParams(w);
    w.RegType = LoraDynamic;
    w.classe = LoraC;
    w.Band = US915;
    w.classA_NetworkQuery = 15;
    w.classC_ActiveTime = 4;
    // Each key byte gets its own value, 0xA0 to 0xAF, so a shifted or shortened key would be seen.
    for (int i = 0; i < 16; ++i)
        w.AppKey[i] = quint8(0xA0 + i);
    w.DevAddr = {0x11, 0x22, 0x33, 0x44};
    w.NwkID = {1, 2, 3, 4};
    image->setLoraParams(w);
    EXPECT_EQ(image->getE2PByte(17346), 1);
    EXPECT_EQ(image->getE2PByte(17419), 2);
    EXPECT_EQ(image->getE2PByte(19458), 8);
    EXPECT_EQ(image->getE2PByte(17935), 15);
    EXPECT_EQ(image->getE2PByte(19459), 4);
    EXPECT_EQ(bytesAt(*image, 17351, 4), QByteArray("\x11\x22\x33\x44", 4));
    EXPECT_EQ(image->getE2PByte(17418), 0xAF) << "the last key byte ends the key area";
    const TLoraParams r = image->LoraParams();
    EXPECT_EQ(r.AppKey, w.AppKey);
    EXPECT_EQ(r.NwkID, w.NwkID);
    EXPECT_EQ(r.Band, US915);
    EXPECT_EQ(r.classe, LoraC);
}

// The keys start at address 0 on this model, from the device address up to the last byte of AppKey
// at 67. An address of 0 must not be taken here as the mark of an absent field.
TEST(Stm32Radio, ButtonModelKeepsItsLoraKeysWhereOthersKeepTheMark)
{
    auto button = imageOf(33);
    TLoraParams w;
    TvorloVeskIotSTM32_1024kE2P::setDefaultLoraParams(w);
    w.DevAddr = {0x11, 0x22, 0x33, 0x44};
    w.AppKey.fill(0x5A);
    w.RegType = LoraStatic;
    w.Band = AS923;
    button->setLoraParams(w);
    EXPECT_EQ(bytesAt(*button, 0, 4), QByteArray("\x11\x22\x33\x44", 4));
    EXPECT_EQ(button->getE2PByte(67), 0x5A);
    EXPECT_EQ(button->getE2PByte(68), 0) << "the POCSAG byte follows the keys";
    EXPECT_EQ(button->getE2PByte(294), 0);
    EXPECT_EQ(button->getE2PByte(305), 0);
    EXPECT_EQ(button->LoraParams().DevAddr, w.DevAddr);
}

// Changing only the keys changes only bytes of the LoRa key area, and all
// of them.
TEST(Stm32Radio, KeysFillExactlyTheKeyArea)
{
    for (int model : {24, 33}) {
        auto image = imageOf(model);
        fill(*image, 0, image->E2P_size(), 0xEE);
        TLoraParams p = image->LoraParams();
        image->setLoraParams(p);  // the unknown codes become the ones read
        // Taken after the first write back. That write may change bytes outside the keys, which
        // would otherwise be counted below.
        const QByteArray before = wholeArray(*image);
        // None of the six values equals the filler 0xEE, so each key byte shows up as changed.
        p.DevAddr.fill(0x01);
        p.NwkSKey.fill(0x02);
        p.AppSKey.fill(0x03);
        p.DevEUI.fill(0x04);
        p.AppEUI.fill(0x05);
        p.AppKey.fill(0x06);
        image->setLoraParams(p);
        const TLoraKeysArea area = image->getLoraKeysArea();
        const QByteArray after = wholeArray(*image);
        int changed = 0;
        for (int a = 0; a < after.size(); ++a) {
            if (after[a] == before[a])
                continue;
            ++changed;
            EXPECT_TRUE(E2PAddress(a) >= area.StartAdr && E2PAddress(a) <= area.EndAdr) << model << ": byte " << a;
        }
        // The device address has 4 bytes, the three keys 16 each and the two EUIs 8 each: 4 + 48 +
        // 16 = 68. With the range check above, this count proves that the area is filled without
        // gaps.
        EXPECT_EQ(changed, 68) << model;
        EXPECT_EQ(image->LoraParams().AppKey, p.AppKey);
    }
}

// LoRa and Bluetooth recipients are 16-byte records counted from 1. LoRa recipient 3 is at 17066 +
// 2 * 16 = 17098, with the port at +14 and the acknowledge flag in bit 0 of +15. The Bluetooth id
// is a word at +14.
TEST(Stm32Radio, Recipients)
{
    auto image = imageOf(24);
    TLoraRecipient lora{};
    lora.name.assign("LORA 3");
    lora.port = 12;
    lora.withACK = true;
    image->setLoraRecipient(3, lora);
    EXPECT_EQ(image->getE2PByte(17098), 'L');
    EXPECT_EQ(image->getE2PByte(17112), 12);
    EXPECT_EQ(image->getE2PByte(17113) & 1, 1);
    TBluetoothRecipient ble{};
    ble.name.assign("BLE 5");
    ble.id = 0x1234;
    image->setBluetoothRecipient(5, ble);
    EXPECT_EQ(image->getE2PWord(17146 + 64 + 14), 0x1234);
    // Recipient 6 is out of range and gets address 0. Its record would otherwise fall on the first
    // Bluetooth recipient at 17146.
    EXPECT_EQ(image->getLoraRecipientAdr(6), 0u);
    auto button = imageOf(33);
    button->setLoraRecipient(1, lora);
    EXPECT_EQ(button->getE2PByte(214 + 14), 12);
}

// The setter stores the LoRa type whatever the caller passes, and the getter returns it whatever
// the byte holds. Model 33 stores nothing for this recipient but still answers with the LoRa type.
TEST(Stm32Radio, ClassAQueryRecipientIsAlwaysLora)
{
    auto image = imageOf(24);
    image->setLORAclassAnetworkQueryRecipient(recipientVector(Iot_t_POCSAG, 1, IotFmtUTF8, "\t0v"));
    EXPECT_EQ(image->getE2PByte(17936), Iot_t_LORA);
    image->setE2PByte(17936, 0);
    EXPECT_EQ(image->LORAclassAnetworkQueryRecipient().theType, Iot_t_LORA);
    auto button = imageOf(33);
    const QByteArray before = wholeArray(*button);
    button->setLORAclassAnetworkQueryRecipient(recipientVector(Iot_t_LORA, 1, IotFmtUTF8, "x"));
    EXPECT_EQ(wholeArray(*button), before);
    EXPECT_EQ(button->LORAclassAnetworkQueryRecipient().theType, Iot_t_LORA);
}

TEST(Stm32Radio, Beacons)
{
    auto image = imageOf(24);
    TIoTbeacon loc{-40, 1, true, 9, true, false, false};
    image->setBaliseLocalisation(loc);
    // The level -40 is a signed byte, 256 - 40 = 0xD8.
    EXPECT_EQ(bytesAt(*image, 17063, 3), QByteArray("\xD8\x01\x13", 3));
    EXPECT_FALSE(image->baliseLocalisation().noRing);

    T_IoTbeacom_ronde ronde{};
    ronde.beacon = loc;
    ronde.messages[0] = recipientVector(Iot_t_LORA, 0, IotFmtUTF8, "\t0s\t0r");
    ronde.messages[1] = recipientVector(Iot_t_disabled, 0, IotFmtUTF8, "");
    image->setBaliseRonde(ronde);
    // The same beacon gives 0x33 in the patrol record but 0x13 in the location record, so the flag
    // bytes differ in bit 5 and cannot be copied from one to the other.
    EXPECT_EQ(image->getE2PByte(17002), 0x33);
    EXPECT_EQ(image->getE2PByte(17003), Iot_t_LORA);
    // The patrol beacon is read without repairing the image.
    image->setE2PByte(17003, 7);
    // This getter returns the neutral type for the unknown 7 but leaves the byte in place, unlike
    // getIotMsgWithVector, which repairs it.
    const T_IoTbeacom_ronde r = image->baliseRonde();
    EXPECT_EQ(r.messages[0].theType, Iot_t_disabled);
    EXPECT_EQ(image->getE2PByte(17003), 7);
    EXPECT_EQ(r.messages[0].msg.bytes(), "\t0s\t0r");
    // A type or format that names nothing is stored as any vector's.
    ronde.messages[1] = recipientVector(TIot_vectorType(7), 1, TIot_vectorFormat(5), "x", 9);
    image->setBaliseRonde(ronde);
    // Second message of the patrol, 30 bytes after the first. The unknown type 7 becomes 0 and the
    // unknown format 5 becomes 1, while the parameter byte between them is kept.
    EXPECT_EQ(bytesAt(*image, 17003 + 30, 3), QByteArray("\x00\x01\x01", 3));
    EXPECT_EQ(image->getE2PByte(17003 + 30 + 29), 0) << "no option byte";

    auto button = imageOf(33);
    button->setBaliseLocalisation(loc);
    EXPECT_EQ(button->getE2PByte(819), 0xD8);
    button->setBaliseRonde(ronde);
    // On model 33 the patrol record starts at 308: three beacon bytes, then two vectors of 254
    // bytes. It ends at 308 + 3 + 508 = 819, exactly where the location beacon begins.
    EXPECT_EQ(button->getE2PByte(308 + 3 + 254), Iot_t_disabled);
}

TEST(Stm32Radio, BeaconMasksAndRanges)
{
    auto image = imageOf(24);
    image->setEddystoneMask(15, T_EddystoneMask{"ABCDEFGHIJK", 3});
    // A mask takes 11 bytes: nine characters, a terminator and one value byte. Mask 15 starts at
    // 24436 and ends just before the round ID at 24447, so overlong text has to be cut to nine
    // characters.
    const E2PAddress m = 24271 + 11 * 15;
    EXPECT_EQ(bytesAt(*image, m, 11), QByteArray("ABCDEFGHI\0\x03", 11));
    EXPECT_EQ(image->getEddystoneMask(15).mask, "ABCDEFGHI");
    image->setEddystoneRoundIDinf(0x0102);
    EXPECT_EQ(image->getE2PWord(24447), 0x0102);
    image->setNordicACKlimit(-60);
    EXPECT_EQ(image->getE2PByte(24451), 0xC4);

    auto lite = imageOf(28);
    // Model 28 has no place for these settings. The getter answers 65535 for the lower round ID
    // and 0 for the limit, and the setters store nothing.
    EXPECT_EQ(lite->EddystoneRoundIDinf(), 65535);
    EXPECT_EQ(lite->NordicACKlimit(), 0);
    const QByteArray before = wholeArray(*lite);
    lite->setEddystoneMask(0, T_EddystoneMask{"A", 1});
    lite->setNordicACKsend("x");
    EXPECT_EQ(wholeArray(*lite), before);

    auto button = imageOf(33);
    button->setEddystoneRoundIDsup(77);
    EXPECT_EQ(button->getE2PWord(1000), 77);
    button->setEddystoneMask(0, T_EddystoneMask{"M", 2});
    // The masks of model 33 start at 822, and the value byte is the last of the 11.
    EXPECT_EQ(button->getE2PByte(822 + 10), 2);
}

// Model 24 stores the level as a signed byte, -80 being 256 - 80 = 0xB0. Model 32 has none of
// these fields, so its answers are fixed defaults and not values read from memory.
TEST(Stm32Radio, OutdoorBeaconSettingsOnlyOnModel24)
{
    auto image = imageOf(24);
    image->setBeaconExtMinlevel(-80);
    EXPECT_EQ(image->getE2PByte(25388), 0xB0);
    auto flexIoT = imageOf(32);
    EXPECT_EQ(flexIoT->BeaconExtMinlevel(), -80);
    EXPECT_EQ(flexIoT->BeaconExtOutdoorNetworkID(), 255);
    EXPECT_EQ(flexIoT->BeaconExtIndoorTimeout(), 0);
}

TEST(Stm32Radio, ButtonModelFieldsAreNeutralElsewhere)
{
    auto button = imageOf(33);
    button->setGlobalRIC(1234560);
    button->setIndividualRIC(1234561);
    button->setPocsagReceiveTime(3);
    button->setBLEEnableTime(4);
    button->setLoraRxPort(3, 9);
    button->setSpreadFactor(7);
    EXPECT_EQ(button->getE2PCardinal(7630), 1234560u);
    EXPECT_EQ(button->getE2PCardinal(7626), 1234561u);
    // The Bluetooth time is at 1013 and the receive time at 1015. The byte between them was not
    // set here and stays 0.
    EXPECT_EQ(bytesAt(*button, 1013, 3), QByteArray("\x04\x00\x03", 3));
    EXPECT_EQ(button->getE2PByte(303), 9);
    EXPECT_EQ(button->getE2PByte(307), 7);

    auto image = imageOf(24);
    const QByteArray before = wholeArray(*image);
    image->setGlobalRIC(1);
    image->setLoraRxPort(0, 1);
    image->setPTIType(ptManDown);
    image->setPocsagReceiveTime(9);
    EXPECT_EQ(wholeArray(*image), before);
    // Fixed numbers, returned although 1 was just passed to setGlobalRIC. They are equal to the
    // values stored on the button model above but are not taken from memory.
    EXPECT_EQ(image->GlobalRIC(), 1234560u);
    EXPECT_EQ(image->IndividualRIC(), 1234561u);
    EXPECT_EQ(image->PocsagReceiveTime(), 1);
    EXPECT_EQ(image->getLoraRxPort(0), 0);
    // The spreading factor is the exception among these fields: model 24 stores it too, at 25384
    // instead of 307.
    image->setSpreadFactor(5);
    EXPECT_EQ(image->getE2PByte(25384), 5);
}

TEST(Stm32Radio, GpsAndTransmitterSettings)
{
    auto image = imageOf(24);
    image->setIoT_GPS(TIoT_GPS{true, 0, true, 3, 4});
    // The first byte packs the leading three fields: true, 0 and true give 0x05, bits 0 and 2. The
    // last two fields take a byte each.
    EXPECT_EQ(bytesAt(*image, 17932, 3), QByteArray("\x05\x03\x04", 3));
    image->setTxPOCSAG_Npagers(1);
    image->setTXPOCSAG_NreitPeriod(3);
    image->setTXpocsagWithUserName(true);
    EXPECT_EQ(image->getE2PByte(18156), 1);
    EXPECT_EQ(image->getE2PByte(2677), 3);
    // The user name option is one bit, 0x20, in a byte of its own address, so the test masks it.
    EXPECT_TRUE(image->getE2PByte(14258) & 0x20);
    auto button = imageOf(33);
    button->setTXPOCSAG_Nreit(2);
    // On model 33 this setting is the byte between the Bluetooth time at 1013 and the receive time
    // at 1015.
    EXPECT_EQ(button->getE2PByte(1014), 2);
}
