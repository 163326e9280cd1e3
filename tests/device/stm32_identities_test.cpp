// STM32 layout: identities, sub-addresses and their per-identity tables.
#include "stm32_fixture.h"

#include "device/identite.h"

#include <gtest/gtest.h>

using namespace stm32test;

// Addresses are four-byte words, low byte first, so identity 5 is at 4803 + 4 * 5 = 4823. 1234565
// is 0x12D685 and the POCSAG flag is bit 24, which gives 85 D6 12 01. Reading must mask that bit
// off, or the address would come back 16777216 too high.
TEST(Stm32Identities, AddressWordCarriesThePocsagBit)
{
    auto image = imageOf(24);
    TIdentite id(4, 1234565);
    id.POCSAG_valid = true;
    image->setIdentite(5, id);
    EXPECT_EQ(bytesAt(*image, 4823, 4), QByteArray("\x85\xD6\x12\x01", 4));
    EXPECT_EQ(id.identity, 1234565u) << "the caller's identity is left as it was";
    auto back = image->getIdentite(5);
    EXPECT_EQ(back->identity, 1234565u);
    EXPECT_TRUE(back->POCSAG_valid);

    id.POCSAG_valid = false;
    image->setIdentite(5, id);
    EXPECT_EQ(image->getE2PByte(4826), 0);
    EXPECT_FALSE(image->getIdentite(5)->POCSAG_valid);
}

TEST(Stm32Identities, SpecialAddressCodes)
{
    auto image = imageOf(24);
    // Stored bits 0-1 -> special-address code of the alert.
    for (auto [bits, special, type] : {std::tuple{0, false, TTypeAlerte::choix},
                                      {1, true, TTypeAlerte::choix},
                                      {2, true, TTypeAlerte::silence},
                                      {3, false, TTypeAlerte::choix}}) {
        // Each identity has two flag bytes, so those of identity 3 start at 5315 + 6 = 5321. Code
        // 3 is treated like 0, as no special address. Melody and vibrator settings are not taken
        // from these bits and come back the same for each code.
        image->setE2PByte(5315 + 2 * 3, quint8(bits));
        auto id = image->getIdentite(3);
        EXPECT_EQ(id->alerte_.adresseSpeciale, special) << "bits " << bits;
        EXPECT_EQ(id->alerte_.le_Type, type) << "bits " << bits;
        EXPECT_EQ(id->alerte_.laMelodie, 170);
        EXPECT_TRUE(id->alerte_.avecVibreur);
        EXPECT_TRUE(id->alerte_.avecVibreurPuisSon);
    }
    // The opposite direction: a special address with the silent type must be written as code 2,
    // not 1.
    TIdentite silent(4, 8);
    silent.alerte_.adresseSpeciale = true;
    silent.alerte_.le_Type = TTypeAlerte::silence;
    image->setIdentite(3, silent);
    EXPECT_EQ(image->getE2PByte(5321) & 3, 2);
}

TEST(Stm32Identities, FlagBytesKeepTheVibratorProfileAndClearUnusedBits)
{
    auto image = imageOf(24);
    // All bits start set, so whatever the setter clears becomes visible. The first byte is changed
    // in place because the vibrator profile in bits 3 to 6 belongs to another setter; in the
    // second only 0x02 remains.
    image->setE2PByte(5315, 0xFF);
    image->setE2PByte(5316, 0xFF);
    TIdentite id(4, 8);
    id.prio_ = true;
    id.crescendo_ = false;
    id.valide = true;
    image->setIdentite(0, id);
    EXPECT_EQ(image->getE2PByte(5315), 0x78 | 0x04);  // profile bits kept, bit 7 cleared, no special code
    EXPECT_EQ(image->getE2PByte(5316), 0x02);
    auto back = image->getIdentite(0);
    EXPECT_TRUE(back->prio_);
    EXPECT_TRUE(back->valide);
    EXPECT_FALSE(back->crescendo_);
}

TEST(Stm32Identities, SubAddressRecordFields)
{
    auto image = imageOf(24);
    TIdentite id(4, 1234561);
    TSousAdresse &sa = id.sousAdresses[2];
    sa.leMessage = "12";
    sa.melodie = 21;
    sa.leType = TTypeSousAdresse::ton;
    sa.blueBacklightOnRXAlert = false;
    sa.redBacklightOnRXAlert = true;
    sa.greenBacklightOnRXAlert = true;
    sa.fastAlert_[0] = true;
    sa.fastAlert_[1] = true;
    sa.fastAlert_[2] = false;
    sa.addRXMessage = true;
    sa.Lora_Port[0] = 42;
    sa.Lora_Port[1] = 1;
    sa.Lora_Port[2] = 0;
    sa.noACKMan = false;
    // This bit shares its byte with the message and is set before the identity is written, to
    // prove that setIdentite keeps it.
    image->setDatasUARTValid(1, 2, true);
    image->setIdentite(1, id);
    // A sub-address record takes four bytes and an identity has four of them, so identity 1 starts
    // 16 bytes in and its sub-address 2 another 8.
    const E2PAddress r = 5571 + 16 + 8;
    EXPECT_EQ(r, 5595u);
    EXPECT_EQ(image->getE2PByte(r), 24 + 1) << "message 12 in bits 1-7, serial bit kept";
    // Only the low five bits hold the melody; the upper three belong to the sound level, which has
    // its own setter.
    EXPECT_EQ(image->getE2PByte(r + 1) & 0x1F, 21);
    EXPECT_EQ(image->getE2PByte(r + 2), 2 | 0x10 | 0x20 | 0x80);
    EXPECT_EQ(image->getE2PByte(r + 3) & 0x07, 0x03);
    // The port and ACK tables lie outside the record, with one byte for each sub-address: 4 * 1 +
    // 2 is identity 1, sub-address 2.
    EXPECT_EQ(image->getE2PByte(17420 + 4 + 2), 42);
    // The stored bit has the opposite sense to the field: noACKMan false sets bit 2.
    EXPECT_TRUE(image->getE2PByte(18656 + 4 + 2) & 4) << "manual ACK allowed";

    auto back = image->getIdentite(1);
    const TSousAdresse &r2 = back->sousAdresses[2];
    EXPECT_EQ(r2.leMessage, "12");
    EXPECT_EQ(r2.melodie, 21);
    EXPECT_EQ(r2.leType, TTypeSousAdresse::ton);
    EXPECT_FALSE(r2.blueBacklightOnRXAlert);
    EXPECT_TRUE(r2.redBacklightOnRXAlert);
    EXPECT_TRUE(r2.greenBacklightOnRXAlert);
    EXPECT_FALSE(r2.fastAlert_[0]) << "element 0 is not stored";
    EXPECT_TRUE(r2.fastAlert_[1]);
    EXPECT_FALSE(r2.fastAlert_[2]);
    EXPECT_TRUE(r2.addRXMessage);
    EXPECT_EQ(r2.Lora_Port[0], 42);
    EXPECT_EQ(r2.Lora_Port[1], 1);
    EXPECT_FALSE(r2.noACKMan);
    EXPECT_FALSE(r2.Msg_Valid);

    id.sousAdresses[2].leMessage = "abc";
    image->setIdentite(1, id);
    EXPECT_EQ(image->getE2PByte(r), 1) << "a message that is no number stores 0";
}

TEST(Stm32Identities, StoredTypeThatNamesNoTypeReadsInvalid)
{
    auto image = imageOf(24);
    // Offset 2 of the record holds the type. An unknown value must become invalid, since a bare
    // cast would hand callers an enum value that no case covers.
    image->setE2PByte(5571 + 2, 7);
    EXPECT_EQ(image->getIdentite(0)->sousAdresses[0].leType, TTypeSousAdresse::invalid);
}

// Storing a valid identity at index 40 raises the count to 41, the index plus one. An invalid one
// leaves it alone, and a later write at index 10 does not lower it.
TEST(Stm32Identities, ValidIdentityRaisesUsedIdents)
{
    auto image = imageOf(24);
    image->setUsedIdents(3);
    TIdentite id(4, 1234599);
    id.valide = false;
    image->setIdentite(40, id);
    EXPECT_EQ(image->usedIdents(), 3);
    id.valide = true;
    image->setIdentite(40, id);
    EXPECT_EQ(image->usedIdents(), 41);
    image->setIdentite(10, id);
    EXPECT_EQ(image->usedIdents(), 41);
}

TEST(Stm32Identities, UsedIdentsIsClampedAndRepaired)
{
    auto image = imageOf(24);
    image->setUsedIdents(200);
    EXPECT_EQ(image->getE2PByte(4802), 128);
    image->setE2PByte(4802, 250);
    // This getter also writes: a stored count above 128 is returned as 128 and corrected in the
    // image. A caller that compares images should know that reading can change one.
    EXPECT_EQ(image->usedIdents(), 128);
    EXPECT_EQ(image->getE2PByte(4802), 128);
}

TEST(Stm32Identities, IndexOutsideThe128PlacesGivesADefaultIdentityAndStoresNothing)
{
    auto image = imageOf(24);
    auto id = image->getIdentite(128);
    EXPECT_TRUE(id->valide);
    EXPECT_EQ(id->identity, 0u);
    EXPECT_EQ(id->sousAdresses.size(), 4u);
    const QByteArray before = wholeArray(*image);
    // Index 128 would address 4803 + 4 * 128 = 5315, the flag bytes of identity 0. The identity
    // passed is valid, so a write that slipped through could also raise the used count.
    image->setIdentite(128, *id);
    image->setIdentite(-1, *id);
    EXPECT_EQ(wholeArray(*image), before);
}

// A level is limited to 1 to 5 and stored as 5 minus the level in the top three bits: 0 becomes 1
// and is stored as 4, 9 becomes 5 and is stored as 0, 3 is stored as 2.
TEST(Stm32Identities, SoundLevels)
{
    auto image = imageOf(24);
    image->setIdentitieSoundLevel(0, TAdrSoundLevels{0, 9, 3, 5});
    EXPECT_EQ(image->getE2PByte(5571 + 1) >> 5, 4);
    EXPECT_EQ(image->getE2PByte(5575 + 1) >> 5, 0);
    EXPECT_EQ(image->getE2PByte(5579 + 1) >> 5, 2);
    EXPECT_EQ(image->getIdentitieSoundLevel(0), (TAdrSoundLevels{1, 5, 3, 5}));
    // A stored 7 would give 5 - 7 = -2, so the result is limited to 1 on reading as well.
    image->setE2PByte(5571 + 1, quint8(7 << 5));
    EXPECT_EQ(image->getIdentitieSoundLevel(0)[0], 1);
    // An index outside the table answers with level 5 for all four sub-addresses.
    EXPECT_EQ(image->getIdentitieSoundLevel(128), (TAdrSoundLevels{5, 5, 5, 5}));
}

// Names count from 1 to 128, while getIdentite and its companions count from 0. A valid slot
// returns all 21 bytes with its zero padding, so an empty result means a bad index, not an empty
// name.
TEST(Stm32Identities, NameSlotsHold21RawBytes)
{
    auto image = imageOf(24);
    image->setIdentName(1, "Agent1");
    const QByteArray name = image->getIdentName(1);
    EXPECT_EQ(name.size(), 21);
    EXPECT_EQ(name, QByteArray("Agent1") + QByteArray(15, '\0'));
    image->setIdentName(128, QByteArray(30, 'x'));
    EXPECT_EQ(image->getIdentName(128), QByteArray(21, 'x'));
    EXPECT_TRUE(image->getIdentName(0).isEmpty());
    EXPECT_TRUE(image->getIdentName(129).isEmpty());
}

TEST(Stm32Identities, VibratorProfileOfAnIdentity)
{
    auto image = imageOf(24);
    // The profile has four bits. 9 is lowered to 4, but 255 and 15 both end as 15, which must
    // therefore be exempt from the upper limit.
    for (auto [written, stored] : {std::pair{2, 2}, {9, 4}, {255, 15}, {15, 15}, {4, 4}}) {
        image->setIdtVibratorProfile(7, quint8(written));
        EXPECT_EQ((image->getE2PByte(5315 + 14) >> 3) & 0x0F, stored) << "written " << written;
        EXPECT_EQ(image->getIdtVibratorProfile(7), stored);
    }
}

// One bit for each sub-address, 128 * 4 / 8 = 64 bytes. Identity 3, sub-address 2 is bit 4 * 3 + 2
// = 14, so byte 1, bit 6; identity 2, sub-address 1 is bit 9, so byte 1, bit 1. Setting the second
// must keep the first, hence 0x42.
TEST(Stm32Identities, RelayBits)
{
    auto image = imageOf(24);
    fill(*image, 24560, 64, 0);
    image->setE2PByte(24561, 0x40);
    EXPECT_TRUE(image->getRelayEnabled(3, 2)) << "identity 3, sub-address 2: bit 6 of 24561";
    EXPECT_FALSE(image->getRelayEnabled(2, 2));
    image->setRelayEnabled(2, 1, true);
    EXPECT_EQ(image->getE2PByte(24561), 0x42);

    auto lite = imageOf(28);
    // Model 28 numbers the bits in the same way but starts its table at 24087.
    fill(*lite, 24087, 64, 0);
    lite->setRelayEnabled(3, 2, true);
    EXPECT_EQ(lite->getE2PByte(24088), 0x40);

    auto flex = imageOf(29);
    fill(*flex, 24560, 64, 0);
    // On model 29 each relay checked here counts as enabled although the table was just filled
    // with zeros, and switching it off stores nothing.
    EXPECT_TRUE(flex->getRelayEnabled(3, 2));
    const QByteArray before = wholeArray(*flex);
    flex->setRelayEnabled(3, 2, false);
    EXPECT_EQ(wholeArray(*flex), before);
}

TEST(Stm32Identities, FastGroupMessagesOnlyOnModels24_28_32)
{
    for (int model : {24, 28, 32, 29, 33}) {
        auto image = imageOf(model);
        // Each first index has four bytes, so (2, 1) is at 12148 + 4 * 2 + 1 = 12157. The byte is
        // cleared so that the expected 0 does not depend on the initial image.
        image->setE2PByte(12148 + 4 * 2 + 1, 0);
        image->setFastGroupMsg(2, 1, 77);
        const bool kept = model != 29 && model != 33;
        EXPECT_EQ(image->getE2PByte(12148 + 9), kept ? 77 : 0) << model;
        // Writing the raw byte tests the getter apart from the setter: on model 29 it must answer
        // 0 in spite of the 55.
        image->setE2PByte(12148 + 9, 55);
        EXPECT_EQ(image->getFastGroupMsg(2, 1), kept ? 55 : 0) << model;
    }
}

// Bit 0 is the technical ACK, bit 1 the read ACK and bit 2 the manual one, at 18656 + 4 * 9 + 3 =
// 18695. Each setter changes only its own bit, so clearing the first turns 0x07 into 0x06.
TEST(Stm32Identities, AckBitsShareOneByteWithTheManualAck)
{
    auto image = imageOf(24);
    image->setE2PByte(18656 + 4 * 9 + 3, 0);
    image->setAckTech(9, 3, true);
    image->setAckRead(9, 3, true);
    EXPECT_EQ(image->getE2PByte(18656 + 39), 0x03);
    image->setE2PByte(18656 + 39, 0x07);
    EXPECT_FALSE(image->getIdentite(9)->sousAdresses[3].noACKMan);
    image->setAckTech(9, 3, false);
    EXPECT_EQ(image->getE2PByte(18656 + 39), 0x06);
}

TEST(Stm32Identities, Hide5CharsNotOnTheLiteModels)
{
    for (int model : {24, 28, 29, 32, 33}) {
        auto image = imageOf(model);
        image->setE2PByte(5571 + 3, 0);
        image->setHide5Chars(0, 0, true);
        const bool kept = model != 28 && model != 29;
        EXPECT_EQ(image->getE2PByte(5571 + 3), kept ? 0x08 : 0) << model;
        // With the bit set by hand, the getter of models 28 and 29 must still answer false.
        image->setE2PByte(5571 + 3, 0x08);
        EXPECT_EQ(image->getHide5Chars(0, 0), kept) << model;
    }
}

// The two bits chosen are the first and the last, so a loop that stops early would show. The
// summary getter answers 0 even while bits are set, and a value other than 0 is ignored; only 0
// clears the bits in the records.
TEST(Stm32Identities, SerialRetransmissionBitsCanOnlyBeClearedAsAWhole)
{
    auto image = imageOf(24);
    image->setDatasUARTValid(0, 0, true);
    image->setDatasUARTValid(127, 3, true);
    EXPECT_EQ(image->datasUARTValids(), 0u);
    image->setDatasUARTValids(5);
    EXPECT_TRUE(image->getDatasUARTValid(127, 3));
    image->setDatasUARTValids(0);
    EXPECT_FALSE(image->getDatasUARTValid(0, 0));
    EXPECT_FALSE(image->getDatasUARTValid(127, 3));
}

TEST(Stm32Identities, TextFilterEnablesOneBytePerSubAddress)
{
    auto image = imageOf(24);
    // The elements are wider than a byte but only the low eight bits are stored: 0x101 comes back
    // as 1. Identity 127 is the last place, and 128 reads as all zeros.
    image->setTextFilterADRflagsEnable(127, TTEXTFILTER_ADR_FlagsEnable{0x1F, 0x101, 0, 3});
    EXPECT_EQ(bytesAt(*image, 11509 + 4 * 127, 4), QByteArray("\x1F\x01\x00\x03", 4));
    EXPECT_EQ(image->getTextFilterADRflagsEnable(127), (TTEXTFILTER_ADR_FlagsEnable{0x1F, 1, 0, 3}));
    EXPECT_EQ(image->getTextFilterADRflagsEnable(128), (TTEXTFILTER_ADR_FlagsEnable{}));
}

// One byte for each identity; an index past 127 reads as 0.
TEST(Stm32Identities, CommunicationSlots)
{
    auto image = imageOf(24);
    image->setCommunicationSlot(127, 9);
    EXPECT_EQ(image->getE2PByte(18028 + 127), 9);
    EXPECT_EQ(image->getCommunicationSlot(127), 9);
    EXPECT_EQ(image->getCommunicationSlot(128), 0);
}

// A byte holds two profiles, so 32 bytes cover 64. The first 6 bytes of an identity are at 10645 +
// 6 * 2 and the other 26 at 20923 + 26 * 2. With i + 1 as content, the split shows as 6 ending the
// first area and 7 starting the second.
TEST(Stm32Identities, ProfilesOfAnIdentityAcrossBothAreas)
{
    auto image = imageOf(24);
    TEnabledProfilesArray nibbles{};
    for (int i = 0; i < 32; ++i)
        nibbles[i] = quint8(i + 1);
    image->setEnabledProfilesForAnIdentity(2, nibbles);
    EXPECT_EQ(image->getE2PByte(10645 + 12), 1);
    EXPECT_EQ(image->getE2PByte(10645 + 17), 6);
    EXPECT_EQ(image->getE2PByte(20923 + 52), 7);
    EXPECT_EQ(image->getE2PByte(20923 + 52 + 25), 32);
    EXPECT_EQ(image->getEnabledProfilesForAnIdentity(2), nibbles);
    // Profile 63 is the high nibble of byte 31.
    image->setProfileValidationForAnIdentity(63, 2, 0x9);
    // The byte was 32, or 0x20: the high nibble 2 is replaced by 9 and the low nibble stays 0.
    EXPECT_EQ(image->getE2PByte(20923 + 52 + 25), 0x90);
    // Each bit of the nibble is one sub-address. 9 is binary 1001, so 0 and 3 are enabled and 1 is
    // not.
    EXPECT_TRUE(image->getProfileValidForAnIdentityAndAssAdr(63, 2, 3));
    EXPECT_FALSE(image->getProfileValidForAnIdentityAndAssAdr(63, 2, 1));

    auto lite = imageOf(28);
    lite->setEnabledProfilesForAnIdentity(0, nibbles);
    EXPECT_EQ(lite->getE2PByte(20691), 7);

    auto flex = imageOf(29);
    // A pattern other than zero shows both halves of the rule: reading returns 0 instead of 0x55,
    // and writing leaves 0x55 in place.
    fill(*flex, 20923, 26, 0x55);
    const auto read = flex->getEnabledProfilesForAnIdentity(0);
    EXPECT_EQ(read[6], 0) << "model 29 keeps profiles 0 to 11 only";
    flex->setEnabledProfilesForAnIdentity(0, nibbles);
    EXPECT_EQ(flex->getE2PByte(20923), 0x55);
    EXPECT_EQ(flex->getProfileValidationForAnIdentity(12, 0), 0);
}
