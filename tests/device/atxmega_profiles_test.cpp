// 512k layout: profiles, per-identity profile nibbles, text filters and
// predefined messages.
#include "atxmega_fixture.h"

#include <gtest/gtest.h>

using jovtest::blank512k;

namespace {

// A name record has 21 bytes: 20 characters, filled up with 0xFF, and a zero. Flags are kept
// apart, one byte per profile from 12822, and the names begin 12 bytes later.
TEST(Atx512kProfiles, NamePaddedWith0xFF)
{
    auto image = blank512k(10);
    TProfile p;
    p.nom = "Jour";
    p.flags = 0x2A;
    p.subAdresses = 0xFFFF;  // not stored
    image->setProfile(3, p);
    const E2PAddress name = 12834 + 21 * 3;
    // 74 and 114 are the letters J and r, the two ends of "Jour"; the padding starts right behind
    // them.
    EXPECT_EQ(image->getE2PByte(name), 74);
    EXPECT_EQ(image->getE2PByte(name + 3), 114);
    for (int i = 4; i < 20; ++i)
        EXPECT_EQ(image->getE2PByte(name + i), 0xFF) << i;
    EXPECT_EQ(image->getE2PByte(name + 20), 0);
    EXPECT_EQ(image->getE2PByte(12822 + 3), 0x2A);
    const TProfile back = image->getProfile(3);
    EXPECT_EQ(back.nom, "Jour");
    EXPECT_EQ(back.flags, 0x2A);
    EXPECT_EQ(back.subAdresses, 0u);

    // 25 letters are cut to 20, and the closing zero must not be overwritten by the 21st.
    p.nom = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    image->setProfile(3, p);
    EXPECT_EQ(image->getProfile(3).nom, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(image->getE2PByte(name + 20), 0);
}

// Models with 20 profiles keep the last eight in a second area, addressed by q = profile - 12. The
// enable mask is split likewise: its low 12 bits go to the word at 12808 and the upper 8 to byte
// 17249.
TEST(Atx512kProfiles, TwentyProfileModelsAgainstTwelve)
{
    for (int model : {4, 13, 23}) {
        auto image = blank512k(model);
        image->setEnabledProfiles(0xFFFFF);
        EXPECT_EQ(image->getE2PWord(12808), 0x0FFF) << model;
        EXPECT_EQ(image->getE2PByte(17249), 0xFF) << model;
        EXPECT_EQ(image->enabledProfiles(), 0xFFFFFu) << model;

        TProfile p;
        p.nom = "Nuit";
        p.flags = 0x40;
        image->setProfile(14, p);  // second area, q = 2
        EXPECT_EQ(image->getE2PByte(17274 + 42), 'N') << model;
        EXPECT_EQ(image->getE2PByte(17258 + 2), 0x40) << model;
        // The sound has the low five bits, so 0xFF is cut to 0x1F and the level bits above stay
        // clear. Profile 19 is q = 7.
        image->setprofileSound(19, 0xFF);
        EXPECT_EQ(image->getE2PByte(17250 + 7), 0x1F) << model;
        EXPECT_EQ(image->getProfile(14).nom, "Nuit") << model;
    }
    // With 12 profiles the upper mask bits are dropped and profile 14 is ignored on writing and
    // empty on reading; nothing may reach the second area.
    for (int model : {10, 12, 5}) {
        auto image = blank512k(model);
        image->setEnabledProfiles(0xFFFFF);
        EXPECT_EQ(image->enabledProfiles(), 0x0FFFu) << model;
        EXPECT_EQ(image->getE2PByte(17249), 0) << model;
        TProfile p;
        p.nom = "Nuit";
        image->setProfile(14, p);
        EXPECT_EQ(image->getE2PByte(17274 + 42), 0) << model;
        EXPECT_TRUE(image->getProfile(14).nom.isEmpty()) << model;
    }
}

// The low five bits are the sound, the top three a level code equal to 5 - level. Level 1 gives
// code 4, so with sound 9 the byte is 128 + 9 = 137. Each setter has to preserve the other part.
TEST(Atx512kProfiles, SoundAndLevelShareTheByte)
{
    auto image = blank512k(10);
    image->setprofileSound(2, 9);
    image->setProfileSoundLevel(2, 0);  // written as level 1, code 4
    EXPECT_EQ(image->getE2PByte(12812), (4 << 5) | 9);
    EXPECT_EQ(image->getProfileSoundLevel(2), 1);
    EXPECT_EQ(image->getprofileSound(2), 9);
    // Code 7 would give a level below the range; it is read as the lowest level, 1.
    image->setE2PByte(12812, 7 << 5);
    EXPECT_EQ(image->getProfileSoundLevel(2), 1);
    EXPECT_EQ(image->getProfileSoundLevel(12), 5);  // no such profile
}

TEST(Atx512kProfiles, ValidParamsAlsoSetFlagBit0)
{
    auto image = blank512k(10);
    // 0x20 is an unrelated flag that must survive while bit 0 is set and later cleared again.
    image->setE2PByte(12822 + 1, 0x20);
    TTextFilterValidParams v{};
    v.musicValid = true;
    image->setProfileValidParams(1, v);
    EXPECT_EQ(image->getE2PByte(16699 + 1), 4);
    EXPECT_EQ(image->getE2PByte(12822 + 1), 0x21);
    EXPECT_TRUE(image->getProfileValidParams(1).musicValid);
    // With no parameter valid, bit 0 goes back to 0. The two bytes therefore have to be changed
    // through this setter together, or they disagree.
    image->setProfileValidParams(1, TTextFilterValidParams{});
    EXPECT_EQ(image->getE2PByte(12822 + 1), 0x20);
}

// Each identity has 6 bytes with two profiles per byte, the even one in the low nibble. Profile 5
// of identity 2 is at 13086 + 2 * 6 + 5 / 2 = 13100, high nibble.
TEST(Atx512kProfiles, NibblesPerIdentity)
{
    auto image = blank512k(10);
    image->setProfileValidationForAnIdentity(5, 2, 0xB);
    EXPECT_EQ(image->getE2PByte(13086 + 12 + 2), 0xB0);  // high nibble of byte 13100
    EXPECT_EQ(image->getProfileValidationForAnIdentity(5, 2), 0xB);
    // Sub-address 3 is bit 3 of the nibble, so profile 4 adds 0x08 to the 0xB0 already there. 0xB
    // is binary 1011, which explains why sub-address 1 is valid below and 2 is not.
    image->setProfileValidForAnIdentityAndAssAdr(4, 2, 3, true);
    EXPECT_EQ(image->getE2PByte(13100), 0xB8);
    EXPECT_TRUE(image->getProfileValidForAnIdentityAndAssAdr(5, 2, 1));
    EXPECT_FALSE(image->getProfileValidForAnIdentityAndAssAdr(5, 2, 2));

    // Profile 12 does not exist on a 12-profile model.
    image->setProfileValidationForAnIdentity(12, 2, 0xF);
    // Without the range check, profile 12 would hit the first byte of identity 3 in the first
    // area.
    EXPECT_EQ(image->getE2PByte(13086 + 12 + 6), 0);
    EXPECT_EQ(image->getE2PByte(17442 + 8), 0);
    // The array has one element per pair of profiles, in the stored nibble order: element 2 is
    // profiles 4 and 5, element 6 is profiles 12 and 13 from the second area.
    const TEnabledProfilesArray a = image->getEnabledProfilesForAnIdentity(2);
    EXPECT_EQ(a[2], 0xB8);
    EXPECT_EQ(a[6], 0);

    auto model4 = blank512k(4);
    model4->setProfileValidationForAnIdentity(13, 1, 0x5);
    // The second area needs 4 bytes per identity for its eight profiles, so identity 1 starts at
    // 17442 + 4.
    EXPECT_EQ(model4->getE2PByte(17442 + 4), 0x50);  // q = 1: high nibble of byte 0
    EXPECT_EQ(model4->getEnabledProfilesForAnIdentity(1)[6], 0x50);
}

// Baud rates take two bits each, four profiles to a byte from 2750. Profile 17 is byte 4, bits
// 2-3; profile 5 is byte 1, the same bits. Frequencies are four-byte values from 2755, so profile
// 19 is 76 bytes on.
TEST(Atx512kProfiles, BaudRatesAndFrequencies)
{
    auto image = blank512k(4);
    image->setProfilePocsagBaudRate(17, PBDS_2400);
    EXPECT_EQ(image->getE2PByte(2754), 2 << 2);
    EXPECT_EQ(image->getProfilePocsagBaudRate(17), PBDS_2400);
    image->setProfilePocsagBaudRate(5, PBDS_1200);
    EXPECT_EQ(image->getE2PByte(2751), 1 << 2);
    image->setProfileFRX(19, 169000000);
    EXPECT_EQ(image->getE2PCardinal(2755 + 76), 169000000u);

    auto model10 = blank512k(10);
    model10->setProfilePocsagBaudRate(5, PBDS_1200);
    // A model without these fields answers with the "no rate" value, not with the rate just passed
    // to the setter.
    EXPECT_EQ(model10->getProfilePocsagBaudRate(5), PBDS_no);
    model10->setProfileFRX(1, 5);
    EXPECT_EQ(model10->getE2PCardinal(2759), 0u);
    EXPECT_EQ(model10->getProfileFRX(1), 0u);
}

// Two bits per profile, four profiles to a byte, at a base that depends on the model. Profile 5 is
// bits 2-3 of the second byte.
TEST(Atx512kProfiles, ProfileTypeAreaFollowsTheModel)
{
    struct Case {
        int model;
        E2PAddress base;
    };
    const Case cases[] = {{4, 17954}, {5, 17248}, {31, 21725}};
    for (const Case &c : cases) {
        auto image = blank512k(c.model);
        // Starting from 0xFF shows that the old code is cleared before the new one is put in: 0xF7
        // has 01 in bits 2-3 and ones elsewhere.
        image->setE2PByte(c.base + 1, 0xFF);
        image->setProfileType(5, PT_Add);
        EXPECT_EQ(image->getE2PByte(c.base + 1), 0xF7) << c.model;  // code 1 in bits 2-3
        EXPECT_EQ(image->getProfileType(5), PT_Add) << c.model;
        EXPECT_EQ(image->getProfileType(4), PT_Standard) << c.model;  // code 3 reads standard
    }
    auto model10 = blank512k(10);
    model10->setProfileType(0, PT_Add);
    EXPECT_EQ(model10->getE2PByte(21725), 0);
}

// Bit 7 says whether the profile has an identity and the low seven bits hold its index, so an
// index is masked to 0x7F on reading. Writing index 5 must keep bit 7: 0x80 + 5 = 0x85.
TEST(Atx512kProfiles, IdentityIndexPerProfile)
{
    auto image = blank512k(10);
    image->setProfileHasIdt(3, true);
    image->setProfileIdtIndex(3, 0xFF);
    EXPECT_EQ(image->getE2PByte(21712 + 3), 0xFF);
    EXPECT_EQ(image->getProfileIdtIndex(3), 0x7F);
    image->setProfileIdtIndex(3, 5);
    EXPECT_TRUE(image->getProfileHasIdt(3));
    EXPECT_EQ(image->getE2PByte(21712 + 3), 0x85);
    auto model4 = blank512k(4);
    model4->setProfileHasIdt(3, true);
    EXPECT_EQ(model4->getE2PByte(21712 + 3), 0);
}

// A filter with each valid flag set. The sound level 0 lies below the range on purpose: it is
// stored as level 1, so a round trip does not give back an identical structure.
TFilterText sampleFilter()
{
    TFilterText f;
    f.defined = true;
    f.text = "FEU";
    f.params.textVisible = true;
    f.params.greenFlag = true;
    f.params.vibreur = true;
    f.validParams = {true, true, true, true, true};
    f.music = 7;
    f.soundLevel = 0;
    f.deleteLength = 3;
    f.noCaseSensitive = true;
    return f;
}

// One filter is spread over several tables: 21 bytes of text from 14010, a bit in 14115, three
// bytes (flags, music, level) from 16676, a validity byte from 16693 and a delete length from
// 17240. Filter 2 is thus at offsets 42, bit 2, 6, 2 and 2.
TEST(Atx512kTextFilters, StorageOfTheFirstFive)
{
    auto image = blank512k(10);
    image->setTextFilter(2, sampleFilter());
    EXPECT_EQ(image->getE2PByte(14010 + 42), 'F');
    EXPECT_EQ(image->getE2PByte(14115), 4);
    EXPECT_EQ(image->getE2PByte(16676 + 6), 4 | 32);  // bit 7 clear: text visible
    EXPECT_EQ(image->getE2PByte(16693 + 2), 0);       // every flag valid
    EXPECT_EQ(image->getE2PByte(16677 + 6), 7);
    // The level byte also carries the case option as 0x80, so neither can be written without
    // regard to the other.
    EXPECT_EQ(image->getE2PByte(16678 + 6), 0x80 | 4);  // level 0 is code 4
    EXPECT_EQ(image->getE2PByte(17240 + 2), 3);

    const TFilterText back = image->getTextFilter(2);
    EXPECT_TRUE(back.defined);
    EXPECT_EQ(back.text, "FEU");
    EXPECT_TRUE(back.params.textVisible);
    EXPECT_TRUE(back.params.greenFlag);
    EXPECT_FALSE(back.params.blueFlag);
    EXPECT_TRUE(back.validParams.vibreurValid);
    EXPECT_EQ(back.soundLevel, 1);
    EXPECT_TRUE(back.noCaseSensitive);
    EXPECT_EQ(back.deleteLength, 3);
}

// Filters from 5 on use a second set of tables with the index reduced by 5. Filter 7 therefore
// takes entry 2: bit 2 of 19126 and parameters at 21687 + 6.
TEST(Atx512kTextFilters, SecondBlockOnNetworkModelsOnly)
{
    auto image = blank512k(10);
    image->setTextFilter(7, sampleFilter());
    EXPECT_EQ(image->getE2PByte(19063), 'F');
    EXPECT_EQ(image->getE2PByte(19126), 4);
    EXPECT_EQ(image->getE2PByte(21687 + 6), 4 | 32);
    EXPECT_EQ(image->getE2PByte(21709), 3);
    EXPECT_EQ(image->getTextFilter(7).text, "FEU");

    auto model4 = blank512k(4);  // 5 filters
    model4->setTextFilter(7, sampleFilter());
    // Model 4 has no second block, so both the write and the reads must stop at the filter number.
    EXPECT_EQ(model4->getE2PByte(19063), 0);
    EXPECT_FALSE(model4->getTextFilter(7).defined);
    EXPECT_TRUE(model4->getTextFilterText(7).isEmpty());
}

TEST(Atx512kTextFilters, HiddenTextAndNotValidFlags)
{
    auto image = blank512k(12);
    TFilterText f = sampleFilter();
    f.params.textVisible = false;
    f.validParams = {};
    image->setTextFilter(0, f);
    EXPECT_EQ(image->getE2PByte(16676) & 0x80, 0x80);
    // Validity is stored inverted: a set bit means "not valid", so five invalid parameters give
    // 0x1F and a zeroed byte means everything is valid. The hidden-text bit 0x80 is inverted in
    // the same way.
    EXPECT_EQ(image->getE2PByte(16693), 0x1F);
    EXPECT_EQ(image->getE2PByte(19921), 0);  // model 12 keeps no delete length
    const TFilterText back = image->getTextFilter(0);
    EXPECT_FALSE(back.params.textVisible);
    EXPECT_FALSE(back.validParams.ledsValid);
    EXPECT_EQ(back.deleteLength, 0);
}

TEST(Atx512kTextFilters, Model24ReadsTheEmptyRecord)
{
    auto image = blank512k(24);
    image->setTextFilter(1, sampleFilter());
    // The write does take place, as bit 1 of the defined mask shows; the empty record comes from
    // the reading side on this model.
    EXPECT_EQ(image->getE2PByte(14115), 2);
    EXPECT_FALSE(image->getTextFilter(1).defined);
    EXPECT_TRUE(image->getTextFilter(1).text.isEmpty());
}

TEST(Atx512kTextFilters, TextStopsAtZeroOnly)
{
    auto image = blank512k(10);
    // 0xFF is an ordinary character here, unlike in profile names where it is padding. The literal
    // is split because the hex escape would otherwise swallow the following C, D, E and F. Three
    // bytes plus C to S make the 20 that fit.
    image->setTextFilterText(0, QByteArray("AB\xFF" "CDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(image->getTextFilterText(0), QByteArray("AB\xFF" "CDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(image->getE2PByte(14010 + 20), 0);
}

// Each sub-address has ten filter bits, split into five for each block and stored in separate
// tables, four bytes per address. 0x21 is bits 0 and 5, which becomes 1 in both tables.
TEST(Atx512kTextFilters, AddressFlagsPerSubAddress)
{
    auto image = blank512k(10);
    image->setTextFilterADRflagsEnable(3, {0x3FF, 0x21, 0, 0x1F});
    EXPECT_EQ(image->getE2PByte(14116 + 12), 0x1F);
    EXPECT_EQ(image->getE2PByte(19127 + 12), 0x1F);
    EXPECT_EQ(image->getE2PByte(14116 + 13), 0x01);
    EXPECT_EQ(image->getE2PByte(19127 + 13), 0x01);
    // The extra parentheses are needed: the commas inside the braces would otherwise be taken as
    // macro arguments.
    EXPECT_EQ(image->getTextFilterADRflagsEnable(3), (TTEXTFILTER_ADR_FlagsEnable{0x3FF, 0x21, 0, 0x1F}));

    auto model4 = blank512k(4);
    model4->setTextFilterADRflagsEnable(3, {0x3FF, 0, 0, 0});
    EXPECT_EQ(model4->getE2PByte(19127 + 12), 0);
    // With five filters the upper half is neither written nor read, so 0x3FF comes back as 0x1F.
    EXPECT_EQ(model4->getTextFilterADRflagsEnable(3)[0], 0x1F);
}

// Four messages of 40 bytes belong to each identity, so 8 identities give 32 messages and the
// first refused index is 32. On model 10 the last index is 63.
TEST(Atx512kPredefinedMessages, CountFollowsIdentities)
{
    auto image = blank512k(10);
    image->setPredefMsg(63, "DERNIER");
    EXPECT_EQ(image->getE2PPagerText(189 + 40 * 63, 40), "DERNIER");
    EXPECT_EQ(image->getPredefMsg(63), "DERNIER");
    image->setPredefMsg(64, "X");
    EXPECT_TRUE(image->getPredefMsg(64).isEmpty());

    auto model5 = blank512k(5);  // 8 identities: 32 messages
    model5->setPredefMsg(32, "X");
    EXPECT_EQ(model5->getE2PByte(189 + 40 * 32), 0);
}

}  // namespace
