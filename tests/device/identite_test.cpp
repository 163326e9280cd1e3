/*
 * Checks how an identity, its alert setting and its sub-addresses start out, and how parts of them
 * turn into byte codes. An alert packs its special-address flag and its type into one code, so the
 * tests follow that code in both directions. A TIdentite builds its list of sub-addresses from a
 * count, and these must not share their contents.
 */
#include "device/identite.h"

#include <gtest/gtest.h>

namespace {

TEST(TJOVTypeAlerte, NewAlertHoldsOnlyItsType)
{
    const TJOVTypeAlerte a(TTypeAlerte::fixe);
    EXPECT_EQ(a.le_Type, TTypeAlerte::fixe);
    EXPECT_EQ(a.typeToByte(), 2);
    EXPECT_FALSE(a.adresseSpeciale);
    EXPECT_EQ(a.laMelodie, 0);
    EXPECT_FALSE(a.avecVibreur);
    EXPECT_FALSE(a.avecVibreurPuisSon);
    EXPECT_FALSE(a.avecSonBas);
}

// The type counts only when the address is special: silence gives 0 and choix 1. An ordinary
// address gives 255 whatever its type, and so does a special one of type fixe.
TEST(TJOVTypeAlerte, SpecialAddressCodeStored)
{
    struct Case
    {
        bool special;
        TTypeAlerte type;
        int code;
    };
    const Case cases[] = {
        {false, TTypeAlerte::silence, 255}, {false, TTypeAlerte::choix, 255}, {false, TTypeAlerte::fixe, 255},
        {true, TTypeAlerte::silence, 0},    {true, TTypeAlerte::choix, 1},    {true, TTypeAlerte::fixe, 255},
    };
    for (const Case &c : cases) {
        TJOVTypeAlerte a(c.type);
        a.adresseSpeciale = c.special;
        EXPECT_EQ(a.adresseSpecialeToByte(), c.code) << c.special << " " << int(c.type);
    }
}

// 255 clears the special flag, 0 sets it with silence, and the other codes tried set it with
// choix. The old state matters only for 255: an ordinary address keeps its type, while a special
// silence turns into choix.
TEST(TJOVTypeAlerte, SpecialAddressCodeRead)
{
    struct Case
    {
        bool special;
        TTypeAlerte type;
        int code;
        bool specialAfter;
        TTypeAlerte typeAfter;
    };
    const Case cases[] = {
        // an ordinary address read back as ordinary keeps its type
        {false, TTypeAlerte::fixe, 255, false, TTypeAlerte::fixe},
        {false, TTypeAlerte::silence, 255, false, TTypeAlerte::silence},
        // a special address read as ordinary becomes an ordinary choix one
        {true, TTypeAlerte::silence, 255, false, TTypeAlerte::choix},
        // code 0 is a silent special address, any other code a chosen one
        {false, TTypeAlerte::fixe, 0, true, TTypeAlerte::silence},
        {false, TTypeAlerte::fixe, 7, true, TTypeAlerte::choix},
        {true, TTypeAlerte::choix, 0, true, TTypeAlerte::silence},
        {true, TTypeAlerte::silence, 1, true, TTypeAlerte::choix},
        {true, TTypeAlerte::fixe, 254, true, TTypeAlerte::choix},
    };
    for (const Case &c : cases) {
        TJOVTypeAlerte a(c.type);
        a.adresseSpeciale = c.special;
        // Differs from the default 0, so a read that reset the melody would be noticed.
        a.laMelodie = 9;
        a.adresseSpecialeFromByte(std::uint8_t(c.code));
        EXPECT_EQ(a.adresseSpeciale, c.specialAfter) << "code " << c.code;
        EXPECT_EQ(a.le_Type, c.typeAfter) << "code " << c.code;
        EXPECT_EQ(a.laMelodie, 9);
    }
    // what is written comes back
    for (TTypeAlerte t : {TTypeAlerte::silence, TTypeAlerte::choix}) {
        TJOVTypeAlerte written(t);
        written.adresseSpeciale = true;
        // Starts as an ordinary fixe alert, so both the flag and the type must come from the code.
        // The loop leaves out fixe because its code, 255, reads back as ordinary.
        TJOVTypeAlerte read(TTypeAlerte::fixe);
        read.adresseSpecialeFromByte(written.adresseSpecialeToByte());
        EXPECT_TRUE(read.adresseSpeciale);
        EXPECT_EQ(read.le_Type, t);
    }
}

TEST(TSousAdresse, NewSubAddress)
{
    const TSousAdresse s(TTypeSousAdresse::fastGroupText);
    EXPECT_EQ(s.leType, TTypeSousAdresse::fastGroupText);
    EXPECT_EQ(s.typeToByte(), 5);
    EXPECT_TRUE(s.leMessage.isEmpty());
    EXPECT_FALSE(s.Msg_Valid);
    EXPECT_FALSE(s.addRXMessage);
    EXPECT_FALSE(s.noACKMan);
    EXPECT_EQ(s.melodie, 0);
    EXPECT_FALSE(s.fastAlert_);
    EXPECT_FALSE(s.topLedOnRXAlert);
    EXPECT_FALSE(s.bottomLedOnRXAlert);
    EXPECT_EQ(s.Lora_Port, 0);
    EXPECT_FALSE(s.avecVibreur);
    EXPECT_FALSE(s.avecVibreurPuisSon);
    // blue backlight by default
    const TBacklightCde cde = s.screenCde();
    EXPECT_EQ(cde.blue.raw, 0xFF);
    EXPECT_EQ(cde.red.raw, 0);
    EXPECT_EQ(cde.green.raw, 0);
}

TEST(TSousAdresse, ScreenCommandWrittenFromAnyNonZeroByte)
{
    TSousAdresse s(TTypeSousAdresse::alpha);
    TBacklightCde cde{};
    // Only on or off is kept, so the exact byte is lost: 0x01 goes in and 0xFF comes out.
    cde.red.raw = 0x01;
    s.setScreenCde(cde);
    EXPECT_FALSE(s.blueBacklightOnRXAlert);
    EXPECT_TRUE(s.redBacklightOnRXAlert);
    EXPECT_FALSE(s.greenBacklightOnRXAlert);
    EXPECT_EQ(s.screenCde().red.raw, 0xFF);

    // Bit 0 is clear in both 0x80 and 0x02, so the whole byte must be tested against zero, not
    // just its lowest bit.
    cde.blue.raw = 0x80;
    cde.green.raw = 0x02;
    s.setScreenCde(cde);
    const TBacklightCde back = s.screenCde();
    EXPECT_EQ(back.blue.raw, 0xFF);
    EXPECT_EQ(back.red.raw, 0xFF);
    EXPECT_EQ(back.green.raw, 0xFF);
}

TEST(TSousAdresse, WidenedFieldsActAsTheirFirstElement)
{
    TSousAdresse s(TTypeSousAdresse::num);
    s.Lora_Port = 200;
    // Plain assignment and reading go to element 0; writing element 2 leaves the 200 there and
    // element 1 at 0.
    s.Lora_Port[2] = 1;
    s.fastAlert_ = true;
    s.fastAlert_[1] = true;
    EXPECT_EQ(s.Lora_Port, 200);
    EXPECT_EQ(s.Lora_Port[1], 0);
    EXPECT_EQ(s.Lora_Port[2], 1);
    EXPECT_TRUE(s.fastAlert_);
    EXPECT_FALSE(s.fastAlert_[2]);
    // Copying has to carry the extra elements too, not just the first one that a plain read
    // returns.
    const TSousAdresse copy = s;
    EXPECT_EQ(copy.Lora_Port, s.Lora_Port);
    EXPECT_TRUE(copy.fastAlert_[1]);
}

TEST(TIdentite, NewIdentity)
{
    for (int count : {4, 1, 0}) {
        const TIdentite id(count, 1234567);
        EXPECT_EQ(id.identity, 1234567u);
        EXPECT_TRUE(id.valide);
        EXPECT_FALSE(id.crescendo_);
        EXPECT_FALSE(id.prio_);
        EXPECT_FALSE(id.POCSAG_valid);
        EXPECT_EQ(id.alerte_.le_Type, TTypeAlerte::choix);
        EXPECT_FALSE(id.alerte_.adresseSpeciale);
        ASSERT_EQ(int(id.sousAdresses.size()), count);
        for (const TSousAdresse &s : id.sousAdresses)
            EXPECT_EQ(s.leType, TTypeSousAdresse::alpha);
    }
    // A negative count is treated as none, rather than reaching the container as a huge unsigned
    // size.
    EXPECT_TRUE(TIdentite(-1, 0).sousAdresses.empty());
}

TEST(TIdentite, SubAddressesAreIndependent)
{
    // Changes to entry 1 must not show in its neighbours, as they would if the entries shared one
    // object.
    TIdentite id(4, 8);
    id.sousAdresses[1].leMessage = "12";
    id.sousAdresses[1].leType = TTypeSousAdresse::ton;
    EXPECT_TRUE(id.sousAdresses[0].leMessage.isEmpty());
    EXPECT_EQ(id.sousAdresses[2].leType, TTypeSousAdresse::alpha);
}

} // namespace
