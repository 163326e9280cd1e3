// 512k layout: identity arrays, names, sound levels, relay bits, usedIdents.
#include "atxmega_fixture.h"
#include "device/identite.h"

#include <gtest/gtest.h>

using jovtest::blank512k;

namespace {

// Flag added to the address inside a stored identity word; 1234561 becomes 18011777.
constexpr quint32 validBit = 1u << 24;

// Address and validity are decoded by separate rules: only bit 24 is removed from the address, so
// in the third row bit 25 stays part of it although the identity counts as valid.
TEST(Atx512kIdentities, ValidBitIsOnlyBit24)
{
    auto image = blank512k(10);
    struct Case {
        quint32 word, address;
        bool valid;
    };
    // The last row shows that address 0 is not treated as an empty place: the flag alone decides.
    const Case cases[] = {
        {1234561 + validBit, 1234561, true},
        {1234561, 1234561, false},
        {1234561 + (1u << 25), 1234561 + (1u << 25), true},  // any high bit makes it valid
        {validBit, 0, true},
    };
    for (const Case &c : cases) {
        // Identity words start at 7304, four bytes each, so index 5 lies at 7324. Planting the
        // word tests the read without relying on setIdentite.
        image->setE2PCardinal(7304 + 4 * 5, c.word);
        const auto id = image->getIdentite(5);
        EXPECT_EQ(id->identity, c.address) << c.word;
        EXPECT_EQ(id->valide, c.valid) << c.word;
        EXPECT_EQ(id->POCSAG_valid, c.valid) << c.word;
    }
}

// Index 0 cannot be stored invalid. The correction also reaches the caller's object, so
// setIdentite may change the identity passed to it.
TEST(Atx512kIdentities, FirstIdentityIsAlwaysStoredValid)
{
    auto image = blank512k(10);
    TIdentite id(4, 778224);
    id.valide = false;
    image->setIdentite(0, id);
    EXPECT_TRUE(id.valide);
    EXPECT_EQ(image->getE2PCardinal(7304), 778224 + validBit);
    // The count of used identities lives at 7303 and becomes index plus one.
    EXPECT_EQ(image->getE2PByte(7303), 1);

    TIdentite second(4, 1234562);
    second.valide = false;
    image->setIdentite(1, second);
    EXPECT_EQ(image->getE2PCardinal(7308), 1234562u);
    EXPECT_EQ(image->getE2PByte(7303), 1);  // an invalid identity does not count
}

// The count ends up as the larger of its old value and index plus one: index 20 lifts 3 to 21,
// while index 4 would need only 5 and changes nothing.
TEST(Atx512kIdentities, StoringAValidIdentityRaisesUsedIdents)
{
    auto image = blank512k(10);
    image->setE2PByte(7303, 3);
    TIdentite id(4, 1234580);
    image->setIdentite(20, id);
    EXPECT_EQ(image->getE2PByte(7303), 21);
    image->setIdentite(4, id);
    EXPECT_EQ(image->getE2PByte(7303), 21);  // never lowered
}

// Index 8 is the first one past the end. The planted word is valid, so a read that went through
// would return 1234569; instead the caller gets a default identity, not null, with its four
// sub-addresses present.
TEST(Atx512kIdentities, IdentityBeyondItsPlacesIsNeitherReadNorWritten)
{
    auto image = blank512k(5);  // 8 identities
    image->setE2PCardinal(7304 + 4 * 8, 1234569 + validBit);
    const auto id = image->getIdentite(8);
    EXPECT_EQ(id->identity, 0u);
    EXPECT_EQ(id->sousAdresses.size(), 4u);
    TIdentite other(4, 42);
    image->setIdentite(8, other);
    EXPECT_EQ(image->getE2PCardinal(7304 + 4 * 8), 1234569 + validBit);
}

// Checks the packed bytes first and the decoded object second, so that matching mistakes in writer
// and reader cannot cancel out. The trip is lossy for the message and the melody.
TEST(Atx512kIdentities, AlertAndSubAddressRoundTrip)
{
    auto image = blank512k(12);
    TIdentite id(4, 1234567);
    id.prio_ = true;
    id.crescendo_ = true;
    id.alerte_.le_Type = TTypeAlerte::fixe;
    id.alerte_.avecVibreur = true;
    TSousAdresse &s = id.sousAdresses[2];
    s.leType = TTypeSousAdresse::num;
    // The first entry is blue, as the read-back below shows.
    s.setScreenCde({false, true, true});
    s.leMessage = "300";
    s.melodie = 45;  // only five bits are kept
    s.Msg_Valid = true;
    s.fastAlert_ = true;
    s.topLedOnRXAlert = true;
    s.bottomLedOnRXAlert = false;
    // Planted before the write, so setIdentite has to merge its own bits into this byte. The
    // record of identity 3, sub-address 2 starts at 7944 + 4 * 14 = 8000.
    image->setE2PByte(7944 + 4 * (4 * 3 + 2) + 3, 0xC0);  // pager bits kept
    image->setIdentite(3, id);

    // One alert byte for each identity from 7816. The low three bits hold the type and the
    // special-address bit, here 2 for fixe; the other three bits come from priority, crescendo and
    // vibrator.
    EXPECT_EQ(image->getE2PByte(7816 + 3), 2 | 8 | 16 | 64);
    const E2PAddress r = 7944 + 4 * (4 * 3 + 2);
    EXPECT_EQ(image->getE2PByte(r), 1 | 32 | 64);
    EXPECT_EQ(image->getE2PByte(r + 1), 44);  // 300 mod 256
    // Masked because the upper three bits of this byte hold the sound level. 45 keeps its low five
    // bits, 13.
    EXPECT_EQ(image->getE2PByte(r + 2) & 31, 45 & 31);
    EXPECT_EQ(image->getE2PByte(r + 3), 0xC0 | 1 | 8 | 16);

    const auto back = image->getIdentite(3);
    EXPECT_TRUE(back->prio_);
    EXPECT_TRUE(back->crescendo_);
    EXPECT_EQ(back->alerte_.le_Type, TTypeAlerte::fixe);
    EXPECT_EQ(back->alerte_.laMelodie, 170);
    const TSousAdresse &b = back->sousAdresses[2];
    EXPECT_EQ(b.leType, TTypeSousAdresse::num);
    EXPECT_FALSE(b.blueBacklightOnRXAlert);
    EXPECT_TRUE(b.redBacklightOnRXAlert);
    EXPECT_TRUE(b.greenBacklightOnRXAlert);
    // The message is kept as a one-byte number, so the text "300" comes back as "44".
    EXPECT_EQ(b.leMessage, "44");
    EXPECT_TRUE(b.Msg_Valid);
    EXPECT_TRUE(b.fastAlert_);
    EXPECT_TRUE(b.topLedOnRXAlert);
    EXPECT_FALSE(b.bottomLedOnRXAlert);
    EXPECT_TRUE(b.avecVibreur);  // copied from the identity's alert
}

// A message that is not a number is stored as 0. Bit value 4 marks the special address separately
// from the type, so silence is still read back as silence.
TEST(Atx512kIdentities, SpecialAddressAndNonNumericMessage)
{
    auto image = blank512k(10);
    TIdentite id(4, 1234567);
    id.alerte_.le_Type = TTypeAlerte::silence;
    id.alerte_.adresseSpeciale = true;
    id.sousAdresses[0].leMessage = "A1";
    image->setIdentite(1, id);
    EXPECT_EQ(image->getE2PByte(7817) & 7, 4);  // type silence with the special bit
    EXPECT_EQ(image->getE2PByte(7944 + 16 + 1), 0);
    const auto back = image->getIdentite(1);
    EXPECT_TRUE(back->alerte_.adresseSpeciale);
    EXPECT_EQ(back->alerte_.le_Type, TTypeAlerte::silence);
}

// Name indices run from 1 to 128, unlike the identity index, which starts at 0. Each slot is 21
// bytes wide whatever the model's name size, so name 2 starts at 9992 + 21 = 10013.
TEST(Atx512kIdentities, NamesAreFixedWidth)
{
    auto image = blank512k(10);
    image->setIdentName(1, "ABC");
    EXPECT_EQ(image->getE2PByte(9992), 'A');
    EXPECT_EQ(image->getE2PByte(9994), 'C');
    for (int i = 3; i < 21; ++i)
        EXPECT_EQ(image->getE2PByte(9992 + i), 0) << i;
    // The read returns the full 12 bytes of this model with the zero padding, so callers must not
    // expect a trimmed string.
    EXPECT_EQ(image->getIdentName(1), QByteArray("ABC") + QByteArray(9, '\0'));

    image->setIdentName(2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(image->getIdentName(2), "ABCDEFGHIJKL");
    // The byte just after the twelfth letter stays 0: the surplus is cut, not spilled into the
    // rest of the slot.
    EXPECT_EQ(image->getE2PByte(9992 + 21 + 12), 0);
    EXPECT_EQ(blank512k(25)->identNameSize(), 14);

    image->setIdentName(0, "X");
    image->setIdentName(129, "X");
    EXPECT_TRUE(image->getIdentName(0).isEmpty());
    EXPECT_TRUE(image->getIdentName(129).isEmpty());
}

// Each sub-address keeps its level as a code in the top three bits of its melody byte, so a level
// write must preserve the low five. Levels are limited to 1 to 5: 0 becomes 1 and 9 becomes 5.
// Level 1 has code 4, giving 0x9F here.
TEST(Atx512kIdentities, SoundLevels)
{
    auto image = blank512k(10);
    const E2PAddress melody = 7944 + 4 * (4 * 2) + 2;
    image->setE2PByte(melody, 0x1F);
    image->setIdentitieSoundLevel(2, {0, 2, 5, 9});
    EXPECT_EQ(image->getE2PByte(melody), (4 << 5) | 0x1F);  // level 0 is written 1, melody kept
    EXPECT_EQ(image->getIdentitieSoundLevel(2), (TAdrSoundLevels{1, 2, 5, 5}));
    image->setE2PByte(melody, 7 << 5);
    EXPECT_EQ(image->getIdentitieSoundLevel(2)[0], 1);  // code 7 reads as level 1
    // An index past the last identity yields level 5 for all four sub-addresses.
    EXPECT_EQ(image->getIdentitieSoundLevel(200), (TAdrSoundLevels{5, 5, 5, 5}));
}

// Values are capped at 4, except 255, which passes through unchanged; a plain minimum would lose
// it. Model 10 ignores the write.
TEST(Atx512kIdentities, VibratorProfileOnVeskModels)
{
    auto image = blank512k(12);
    image->setIdtVibratorProfile(7, 200);
    EXPECT_EQ(image->getE2PByte(19948 + 7), 4);
    image->setIdtVibratorProfile(7, 255);
    EXPECT_EQ(image->getE2PByte(19948 + 7), 255);
    image->setIdtVibratorProfile(7, 3);
    EXPECT_EQ(image->getIdtVibratorProfile(7), 3);

    auto model10 = blank512k(10);
    model10->setIdtVibratorProfile(7, 3);
    EXPECT_EQ(model10->getE2PByte(19948 + 7), 0);
}

TEST(Atx512kIdentities, UsedIdentsClampedPerModel)
{
    struct Case {
        int model, written, stored;
    };
    // Both bounds depend on the model: 3 is accepted on model 10 but raised to 16 on model 7 and
    // to 8 on model 5, while 20 is lowered to 8 on model 8.
    const Case cases[] = {
        {10, 200, 128}, {10, 3, 3},  {7, 3, 16},  {5, 3, 8},  {9, 1, 16},
        {21, 2, 8},     {26, 1, 8},  {30, 5, 8},  {25, 1, 16}, {8, 20, 8}, {4, 40, 40},
    };
    for (const Case &c : cases) {
        auto image = blank512k(c.model);
        image->setUsedIdents(static_cast<quint8>(c.written));
        EXPECT_EQ(image->getE2PByte(7303), c.stored) << "model " << c.model;
    }
    // A stored value above the places is repaired by the read.
    auto image = blank512k(8);
    // Planted directly because the setter would clamp it. The getter writes the corrected count
    // back, so merely reading it can change the image.
    image->setE2PByte(7303, 50);
    EXPECT_EQ(image->usedIdents(), 8);
    EXPECT_EQ(image->getE2PByte(7303), 8);
}

// Four bits for each identity, packed two identities to a byte: the bit number is 4 * identity +
// sub-address. Identity 3, sub-address 2 gives bit 14, which is bit 6 of the second byte.
TEST(Atx512kIdentities, RelayBits)
{
    auto model5 = blank512k(5);  // 8 identities: bytes 17252..17255
    model5->setRelayEnabled(3, 2, true);
    EXPECT_EQ(model5->getE2PByte(17253), 1 << 6);
    EXPECT_TRUE(model5->getRelayEnabled(3, 2));
    EXPECT_FALSE(model5->getRelayEnabled(3, 1));

    auto model7 = blank512k(7);  // 16 identities
    model7->setRelayEnabled(12, 0, true);
    // Bit 48, so byte 6 counted from 17252.
    EXPECT_EQ(model7->getE2PByte(17258), 1);

    auto model4 = blank512k(4);  // 128 identities: from 17960
    model4->setRelayEnabled(127, 3, true);
    // The last bit of the area: 4 * 127 + 3 = 511, which is bit 7 of byte 63.
    EXPECT_EQ(model4->getE2PByte(17960 + 63), 0x80);

    // The Vesk and modeVorlo3 models keep no relay bits: the base answer.
    for (int model : {10, 12}) {
        auto image = blank512k(model);
        // The image is blank and false is written, so the true read next cannot come from a stored
        // bit.
        image->setRelayEnabled(0, 0, false);
        EXPECT_TRUE(image->getRelayEnabled(0, 0)) << model;
        EXPECT_EQ(image->getE2PByte(17252), 0) << model;
        EXPECT_EQ(image->getE2PByte(17960), 0) << model;
    }
}

// One byte for each identity, with the low four bits for its sub-addresses. Index 4 reads false
// although bit 4 is set. Writing 5 through setDatasUARTValids leaves this byte alone, but writing
// 0 clears it whole, upper bits included.
TEST(Atx512kIdentities, SerialOutputAndFastGroup)
{
    auto image = blank512k(10);
    image->setE2PByte(12680 + 9, 0xF0);
    image->setDatasUARTValid(9, 3, true);
    EXPECT_EQ(image->getE2PByte(12680 + 9), 0xF8);  // bits 4..7 left as they are
    EXPECT_TRUE(image->getDatasUARTValid(9, 3));
    EXPECT_FALSE(image->getDatasUARTValid(9, 4));
    EXPECT_EQ(image->datasUARTValids(), 0u);
    image->setDatasUARTValids(5);
    EXPECT_EQ(image->getE2PByte(12680 + 9), 0xF8);
    image->setDatasUARTValids(0);
    EXPECT_EQ(image->getE2PByte(12680 + 9), 0);

    image->setFastGroupMsg(3, 2, 77);
    // One byte for each sub-address, four to an identity: 4 * 3 + 2 = 14.
    EXPECT_EQ(image->getE2PByte(16711 + 14), 77);
    EXPECT_EQ(image->getFastGroupMsg(3, 2), 77);
    auto model9 = blank512k(9);  // no fast-group messages
    model9->setFastGroupMsg(3, 2, 77);
    EXPECT_EQ(model9->getE2PByte(16711 + 14), 0);
}

// The value is stored as given, without scaling, in a single byte.
TEST(Atx512kIdentities, GroupMessageTimeoutOfModel4)
{
    auto image = blank512k(4);
    image->setTimeoutGroupMessage(33);
    EXPECT_EQ(image->getE2PByte(18024), 33);
    EXPECT_EQ(image->TimeoutGroupMessage(), 33);
}

}  // namespace
