// Base layout: identities, sub-addresses and their side tables.
#include "device/identite.h"
#include "device/vorlo.h"
#include "base_images.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using jovtest::blankImage;
using jovtest::storedBytes;

// A blank base-layout image whose model rules are those of a model.
constexpr E2PAddress identAdr(int n)
{
    // An identity record is 4 bytes of address, 1 alert byte and 4 sub-addresses of 83 bytes: 4 +
    // 1 + 332 = 337. Records 0 to 7 therefore run from 189 up to 2884. Inside a sub-address the
    // message takes the first 80 bytes, the flags are at offset 81 and the melody at offset 82.
    return 189 + 337 * n;
}

} // namespace

// Writes one identity with a different pattern in each sub-address and reads it back, so that
// swapped flags or a wrong record stride can't cancel out.
TEST(BaseIdentities, RoundTripOfEveryField)
{
    auto image = blankImage(SMVorlo3r2);
    // The address needs three bytes, which shows up any truncation to 16 bits.
    TIdentite in(4, 0x1FFFF7);
    in.valide = true;
    in.crescendo_ = true;
    in.prio_ = true;
    in.alerte_.le_Type = TTypeAlerte::fixe;
    in.alerte_.laMelodie = 12;
    in.alerte_.avecVibreur = true;
    in.alerte_.avecVibreurPuisSon = true;
    for (int k = 0; k < 4; ++k) {
        TSousAdresse &s = in.sousAdresses[k];
        s.leType = static_cast<TTypeSousAdresse>(k + 1);
        s.Msg_Valid = k % 2 == 0;
        s.addRXMessage = k % 2 == 1;
        s.noACKMan = k == 1;
        s.fastAlert_ = k == 2;
        s.topLedOnRXAlert = k != 0;
        s.bottomLedOnRXAlert = k != 3;
        s.melodie = quint8(10 + k);
        s.leMessage = QByteArray(80, char('a' + k)); // the whole field
    }
    image->setIdentite(5, in);

    const std::unique_ptr<TIdentite> out = image->getIdentite(5);
    EXPECT_EQ(out->identity, 0x1FFFF7u);
    EXPECT_TRUE(out->valide);
    EXPECT_TRUE(out->POCSAG_valid);
    EXPECT_TRUE(out->crescendo_);
    EXPECT_TRUE(out->prio_);
    EXPECT_EQ(out->alerte_.le_Type, TTypeAlerte::fixe);
    EXPECT_FALSE(out->alerte_.adresseSpeciale);
    EXPECT_EQ(out->alerte_.laMelodie, 12);
    EXPECT_TRUE(out->alerte_.avecVibreur);
    EXPECT_TRUE(out->alerte_.avecVibreurPuisSon);
    ASSERT_EQ(out->sousAdresses.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const TSousAdresse &s = out->sousAdresses[k];
        EXPECT_EQ(s.leType, static_cast<TTypeSousAdresse>(k + 1));
        EXPECT_EQ(s.Msg_Valid, k % 2 == 0);
        EXPECT_EQ(s.addRXMessage, k % 2 == 1);
        EXPECT_EQ(s.noACKMan, k == 1);
        EXPECT_EQ(bool(s.fastAlert_), k == 2);
        EXPECT_EQ(s.topLedOnRXAlert, k != 0);
        EXPECT_EQ(s.bottomLedOnRXAlert, k != 3);
        EXPECT_EQ(s.melodie, 10 + k);
        EXPECT_EQ(s.leMessage, QByteArray(80, char('a' + k)));
        EXPECT_TRUE(s.avecVibreur) << "copied from the identity's alert";
    }
    // Nothing of the neighbouring identities was touched.
    EXPECT_EQ(image->getE2PCardinal(identAdr(4)), 0u);
    EXPECT_EQ(image->getE2PCardinal(identAdr(6)), 0u);
}

// The stored address is a 32-bit value with the validity flag in bit 24, above the address itself.
// setIdentite() takes the identity by reference and can change it: for index 0 it forces valide to
// true in the caller's object too.
TEST(BaseIdentities, ValidityBitOfTheStoredAddress)
{
    auto image = blankImage(SMVorlo3r2);
    TIdentite first(4, 1234);
    first.valide = false;
    image->setIdentite(0, first);
    EXPECT_TRUE(first.valide) << "identity 1 is always stored valid, and the caller is told";
    EXPECT_EQ(image->getE2PCardinal(identAdr(0)), 0x01000000u + 1234);

    // Index 1 is not forced: the flag stays clear, just the address 1234 is stored, and the
    // caller's object is unchanged.
    TIdentite second(4, 1234);
    second.valide = false;
    image->setIdentite(1, second);
    EXPECT_FALSE(second.valide);
    EXPECT_EQ(image->getE2PCardinal(identAdr(1)), 1234u);
    EXPECT_FALSE(image->getIdentite(1)->valide);

    // Flag set and RIC 0: not valid.
    image->setE2PCardinal(identAdr(2), 16777216);
    EXPECT_FALSE(image->getIdentite(2)->valide);
    EXPECT_EQ(image->getIdentite(2)->identity, 0u);
    // 16777217 is the flag 0x01000000 plus address 1, the smallest address that counts as valid.
    image->setE2PCardinal(identAdr(2), 16777217);
    EXPECT_TRUE(image->getIdentite(2)->valide);
}

TEST(BaseIdentities, SpecialAddressCodeInTheAlertByte)
{
    auto image = blankImage(SMVorlo3r2);
    TIdentite id(4, 5000);
    id.alerte_.le_Type = TTypeAlerte::choix;
    id.alerte_.adresseSpeciale = true;
    id.alerte_.avecVibreur = true;
    id.alerte_.avecVibreurPuisSon = true;
    image->setIdentite(3, id);
    // The byte adds up as 1 for the code of choix, 4 for the special address, 8 for bit 3, and 64
    // + 128 for the two vibrator options, which makes 205.
    EXPECT_EQ(image->getE2PByte(identAdr(3) + 4), 13 + 64 + 128);
    const auto back = image->getIdentite(3);
    EXPECT_TRUE(back->alerte_.adresseSpeciale);
    EXPECT_EQ(back->alerte_.le_Type, TTypeAlerte::choix);

    // A silent special address: code 0.
    id.alerte_.le_Type = TTypeAlerte::silence;
    id.alerte_.avecVibreur = false;
    id.alerte_.avecVibreurPuisSon = false;
    image->setIdentite(3, id);
    // With code 0 and both vibrator options off, 4 + 8 remains. The 64 and 128 of the previous
    // write must have been cleared.
    EXPECT_EQ(image->getE2PByte(identAdr(3) + 4), 4 + 8);
    EXPECT_EQ(image->getIdentite(3)->alerte_.le_Type, TTypeAlerte::silence);
    EXPECT_TRUE(image->getIdentite(3)->alerte_.adresseSpeciale);

    // An ordinary identity: the type, bit 3, bits 4-5 cleared.
    image->setE2PByte(identAdr(3) + 4, 0x30);
    id.alerte_.adresseSpeciale = false;
    id.alerte_.le_Type = TTypeAlerte::fixe;
    image->setIdentite(3, id);
    // For an ordinary identity the low bits hold the type, 2 for fixe, and the special bit 4 is
    // gone; bit 3 is set here as well.
    EXPECT_EQ(image->getE2PByte(identAdr(3) + 4), 2 + 8);

    // Special bit with code 3: no special address.
    image->setE2PByte(identAdr(3) + 4, 4 + 3);
    const auto none = image->getIdentite(3);
    EXPECT_FALSE(none->alerte_.adresseSpeciale);
    EXPECT_EQ(none->alerte_.le_Type, TTypeAlerte::choix) << "an unknown stored type reads as choix";
}

// Melodies are kept in side tables as well as in the record: one byte per identity from 5069 and
// four per identity, one for each sub-address, from 5077. A melody that the record can't express,
// such as 20, is read back from the side table.
TEST(BaseIdentities, MelodyCopies)
{
    auto image = blankImage(SMVorlo3r2);
    TIdentite id(4, 5000);
    id.alerte_.laMelodie = 20;
    id.sousAdresses[2].melodie = 20;
    id.sousAdresses[1].melodie = 14;
    image->setIdentite(6, id);
    EXPECT_EQ(image->getE2PByte(5069 + 6), 20);
    // The byte at 3605 must stay 0: the 20 goes to the table at 5069 and not here.
    EXPECT_EQ(image->getE2PByte(3599 + 6), 0);
    EXPECT_EQ(image->getE2PByte(5077 + 4 * 6 + 2), 20);
    const E2PAddress sub2 = identAdr(6) + 5 + 2 * 83;
    // The record holds a substitute, 3, for melody 20, while 14 is stored in its record unchanged.
    // Code that reads just the record would therefore play the wrong melody for sub-address 2.
    EXPECT_EQ(image->getE2PByte(sub2 + 82), 3);
    EXPECT_EQ(image->getE2PByte(identAdr(6) + 5 + 83 + 82), 14);
    EXPECT_EQ(image->getIdentite(6)->sousAdresses[2].melodie, 20);
}

// Bits 6 and 7 of the flags byte don't belong to the identity fields, so the write must merge with
// the old byte. With both LEDs enabled the low six bits end up 0, so an enabled LED is not shown
// by a set bit.
TEST(BaseIdentities, SubAddressFlagBitsSixAndSevenAreKept)
{
    auto image = blankImage(SMVorlo3r2);
    const E2PAddress flags = identAdr(0) + 5 + 81;
    image->setE2PByte(flags, 0xFF);
    TIdentite id(4, 5000);
    id.sousAdresses[0].topLedOnRXAlert = true;
    id.sousAdresses[0].bottomLedOnRXAlert = true;
    image->setIdentite(0, id);
    EXPECT_EQ(image->getE2PByte(flags), 0xC0);
}

// The bytes at 2885, just after record 7, are made to look like a valid identity 0x1234. An
// unchecked index 8 would return that identity on reading and destroy it on writing.
TEST(BaseIdentities, OutOfRangeIndexesReadDefaultsAndWriteNothing)
{
    auto image = blankImage(SMVorlo3r2);
    image->setE2PCardinal(identAdr(8), 0x01001234); // bytes after the last record
    const auto id = image->getIdentite(8);
    EXPECT_EQ(id->identity, 0u);
    EXPECT_EQ(id->sousAdresses.size(), 4u);
    TIdentite other(4, 99);
    image->setIdentite(8, other);
    image->setIdentite(-1, other);
    EXPECT_EQ(image->getE2PCardinal(identAdr(8)), 0x01001234u);
}

// Names are numbered from 1 to 8, unlike the identities, which start at 0. A slot has nine bytes,
// eight characters and a zero, so name n starts at 4243 + 9 * (n - 1).
TEST(BaseIdentities, Names)
{
    auto image = blankImage(SMVorlo3r2);
    image->setIdentName(2, "abc");
    // The getter returns the full eight bytes with the zero padding, so comparing the result with
    // plain "abc" would fail.
    EXPECT_EQ(image->getIdentName(2), QByteArray("abc\0\0\0\0\0", 8));
    image->setIdentName(8, "0123456789");
    // Ten characters are cut to eight, which leaves the ninth byte of the slot, at 4314, as the
    // terminating zero.
    EXPECT_EQ(image->getIdentName(8), QByteArray("01234567"));
    EXPECT_EQ(image->getE2PByte(4243 + 9 * 7 + 8), 0);
    image->setIdentName(0, "zero");
    image->setIdentName(9, "nine");
    EXPECT_TRUE(image->getIdentName(0).isEmpty());
    EXPECT_TRUE(image->getIdentName(9).isEmpty());
    // Name 9 would start at 4315, straight after the table, and must not be written.
    EXPECT_EQ(image->getE2PByte(4243 + 9 * 8), 0);
}

// These numbers also start at 1: address n is bit n - 1 of byte 7096, so 1 and 8 together give
// 0x81. Number 9 has no bit in the byte and is ignored.
TEST(BaseIdentities, PrioritiesAreBitsOfOneByte)
{
    auto image = blankImage(SMVorlo3r2);
    image->setAdrPrio(1, true);
    image->setAdrPrio(8, true);
    image->setAdrPrio(9, true);
    EXPECT_EQ(image->getE2PByte(7096), 0x81);
    EXPECT_TRUE(image->getADrPrio(8));
    EXPECT_FALSE(image->getADrPrio(9));
    EXPECT_FALSE(image->getADrPrio(0));
}

// The crescendo bits are shared between validationsSonBas and the
// identities.
TEST(BaseIdentities, CrescendoSharesValidationsSonBas)
{
    // Bit n belongs to the identity at index n. Storing identity 1 adds bit 1 to 0x05 and must
    // keep the others. Identity 2 then reads as crescendo, although it was never stored, because
    // its bit was already in the byte.
    auto image = blankImage(SMVorlo3r2);
    image->setValidationsSonBas(0x05);
    TIdentite id(4, 5000);
    id.crescendo_ = true;
    image->setIdentite(1, id);
    EXPECT_EQ(image->validationsSonBas(), 0x07);
    EXPECT_TRUE(image->getIdentite(2)->crescendo_);
    EXPECT_FALSE(image->getIdentite(3)->crescendo_);
}

// Levels are stored inverted, as 5 minus the level, so level 0 is stored as 5 and level 3 as 2. An
// identity has five bytes, four for its sub-addresses and one for its default level, so identity 2
// starts at 7380 + 10.
TEST(BaseIdentities, SoundLevelsOnATMegaModelsOnly)
{
    auto image = blankImage(SMVorlo3r2);
    image->setIdentitieSoundLevel(2, TAdrSoundLevels{0, 1, 4, 5});
    image->setDefaultIdentitySoundLevel(2, 3);
    EXPECT_EQ(image->getE2PByte(7380 + 10), 5);
    EXPECT_EQ(image->getE2PByte(7380 + 13), 0);
    EXPECT_EQ(image->getE2PByte(7380 + 14), 2);
    EXPECT_EQ(image->getIdentitieSoundLevel(2), (TAdrSoundLevels{0, 1, 4, 5}));
    EXPECT_EQ(image->getDefaultIdentitySoundLevel(2), 3);
    // A stored byte above 5 (erased memory) reads as level 0.
    image->setE2PByte(7380 + 11, 0xFF);
    // Without the limit, 5 - 255 would give a level far outside the range 0 to 5.
    EXPECT_EQ(image->getIdentitieSoundLevel(2)[1], 0);

    auto other = blankImage(SMVorlo3_128ti);
    // The stored 2 would read as level 3 if the model were not checked. Here the getters return
    // fixed levels, 5 for the sub-addresses and 0 for the default, and the setters leave the byte
    // alone.
    other->setE2PByte(7380, 2);
    other->setIdentitieSoundLevel(0, TAdrSoundLevels{1, 1, 1, 1});
    other->setDefaultIdentitySoundLevel(0, 1);
    EXPECT_EQ(other->getIdentitieSoundLevel(0), (TAdrSoundLevels{5, 5, 5, 5}));
    EXPECT_EQ(other->getDefaultIdentitySoundLevel(0), 0);
    EXPECT_EQ(other->getE2PByte(7380), 2);
    EXPECT_EQ(other->validationsSonBas(), 0);
}

// On model 3 the setting is bit 2 of byte 4505, a byte that also holds other options. On model 10
// it reads as true whatever is set, and the byte is not written.
TEST(BaseIdentities, MultiIdentForARICFollowsItsBitOnATMegaModelsOnly)
{
    auto model3 = blankImage(SMVorlo3r2);
    EXPECT_FALSE(model3->mutiIdentForARIC());
    model3->setMutiIdentForARIC(true);
    EXPECT_EQ(model3->getE2PByte(4505), 4);
    EXPECT_TRUE(model3->mutiIdentForARIC());

    auto model10 = blankImage(SMVorlo3_128ti);
    EXPECT_TRUE(model10->mutiIdentForARIC());
    model10->setMutiIdentForARIC(false);
    EXPECT_TRUE(model10->mutiIdentForARIC());
    EXPECT_EQ(model10->getE2PByte(4505), 0);
}

// The setter has no effect on the result: the count stays 8, the number of identity records.
TEST(BaseIdentities, UsedIdentsIsTheIdentityCount)
{
    auto image = blankImage(SMVorloWP);
    image->setUsedIdents(3);
    EXPECT_EQ(image->usedIdents(), 8);
}
