// STM32 layout: 64 profiles in two areas and the five text filters.
#include "stm32_fixture.h"

#include <gtest/gtest.h>

using namespace stm32test;

namespace {

// Expected addresses of one profile's three parts: a 3-byte flag record, a 21-byte name slot and a
// 4-byte frequency. Each part has its own table, so a profile is not one contiguous block.
struct ProfileAreas {
    int model;
    int profile;
    E2PAddress flags, name, frx;
};

class Stm32ProfileAreas : public ::testing::TestWithParam<ProfileAreas> {};

} // namespace

TEST_P(Stm32ProfileAreas, FlagsNameAndFrequencyAddresses)
{
    const ProfileAreas a = GetParam();
    auto image = imageOf(a.model);
    // The flags 0xFE set all seven bits that have a place in memory. Three of them land in the
    // upper bits of the second record byte and four in the low nibble of the third, as the
    // expectations below show.
    image->setProfile(a.profile, TProfile{"AB", 0xFE, 0});
    image->setprofileSound(a.profile, 19);
    image->setProfileFRX(a.profile, 0x01020304);
    // The first record byte is shared with the sound level in its upper three bits, hence the
    // mask.
    EXPECT_EQ(image->getE2PByte(a.flags) & 0x1F, 19);
    EXPECT_EQ(image->getE2PByte(a.flags + 1) >> 5, 7);
    EXPECT_EQ(image->getE2PByte(a.flags + 2) & 0x0F, 0x0F);
    EXPECT_EQ(image->getE2PByte(a.name), 'A');
    EXPECT_EQ(image->getE2PCardinal(a.frx), 0x01020304u);
    // Reading back after the sound and the frequency were written shows that those setters left
    // the name and the flags alone.
    const TProfile back = image->getProfile(a.profile);
    EXPECT_EQ(back.nom, "AB");
    EXPECT_EQ(back.flags, 0xFE);
}

// Profiles 0 to 11 are in the first area and 12 onwards in the second, each counted from its own
// start. Profile 11 has its flags at 10309 + 3 * 11 = 10342, and profile 63 at 19467 + 3 * 51 =
// 19620. On model 28 the second area lies 232 bytes lower: 19467 - 232 = 19235.
INSTANTIATE_TEST_SUITE_P(BothAreas, Stm32ProfileAreas,
                         ::testing::Values(ProfileAreas{24, 0, 10309, 10345, 10597},
                                           ProfileAreas{24, 11, 10342, 10576, 10641},
                                           ProfileAreas{24, 12, 19467, 19623, 20715},
                                           ProfileAreas{32, 63, 19620, 20694, 20919},
                                           ProfileAreas{28, 12, 19235, 19391, 20483},
                                           ProfileAreas{29, 11, 10342, 10576, 10641}));

TEST(Stm32Profiles, NameSlotPaddingAndRepairs)
{
    auto image = imageOf(24);
    const E2PAddress n = 10345 + 21 * 3;
    // The slot is filled with a known byte first, so the bytes that setProfile skips can be told
    // from those it writes.
    fill(*image, n, 21, 0x41);
    image->setProfile(3, TProfile{"AB", 0, 0});
    // A name has 12 characters of room, and the unused ones become 0xFF. Terminators follow at
    // byte 12 and at byte 20, the last of the slot.
    QByteArray expected("AB");
    expected += QByteArray(10, char(0xFF));
    expected += '\0';
    expected += QByteArray(7, 0x41);  // bytes 13 to 19 are left as they are
    expected += '\0';
    EXPECT_EQ(bytesAt(*image, n, 21), expected);
    EXPECT_EQ(image->getProfile(3).nom, "AB");

    // A read stops after 12 characters and repairs the terminator.
    fill(*image, n, 21, 'x');
    EXPECT_EQ(image->getProfile(3).nom, QByteArray(12, 'x'));
    // Reading is not free of side effects: getProfile has changed this byte of the image from 'x'
    // to 0. Code that compares images must take its snapshot with that in mind.
    EXPECT_EQ(image->getE2PByte(n + 12), 0);
}

// Flag bit 0 has no place in the record, so 0x01 comes back as 0. The sub-addresses passed to
// setProfile do not come back through getProfile either.
TEST(Stm32Profiles, ProfileFlagBitZeroIsNotStored)
{
    auto image = imageOf(24);
    image->setProfile(0, TProfile{"", 0x01, 0xFFFF});
    EXPECT_EQ(image->getProfile(0).flags, 0);
    EXPECT_EQ(image->getProfile(0).subAdresses, 0u);
}

TEST(Stm32Profiles, ValidFlagsKeepTheProfileFlagBits)
{
    auto image = imageOf(24);
    image->setProfile(2, TProfile{"", 0xE0, 0});
    TTextFilterValidParams valid{};
    valid.backLightValid = true;
    valid.vibreurValid = true;
    image->setProfileValidParams(2, valid);
    // Second record byte of profile 2, at 10309 + 3 * 2 + 1. The two valid flags are bits 0 and 4,
    // which gives 0x11. The upper three bits are 0 because flag bits 5 to 7 of 0xE0 are not kept
    // in this byte.
    EXPECT_EQ(image->getE2PByte(10309 + 6 + 1), 0x11 | 0x00);
    EXPECT_EQ(image->getProfile(2).flags, 0xE0);
    const TTextFilterValidParams back = image->getProfileValidParams(2);
    EXPECT_TRUE(back.backLightValid);
    EXPECT_TRUE(back.vibreurValid);
    EXPECT_FALSE(back.musicValid);
}

TEST(Stm32Profiles, SoundLevelCodes)
{
    auto image = imageOf(24);
    // Code 7 is beyond the usable codes and reads as level 1, while code 0 is the loudest level,
    // 5.
    image->setE2PByte(10309, quint8(7 << 5));
    EXPECT_EQ(image->getProfileSoundLevel(0), 1);
    image->setE2PByte(10309, 0);
    EXPECT_EQ(image->getProfileSoundLevel(0), 5);
    image->setProfileSoundLevel(0, 0);
    // Level 0 is stored as code 4, not 5 as in the signalling-mode records. The two encodings must
    // not be swapped.
    EXPECT_EQ(image->getE2PByte(10309) >> 5, 4);
    image->setprofileSound(0, 3);
    // Setting the sound replaces the low five bits and keeps the level above them: 4 * 32 + 3 =
    // 131.
    EXPECT_EQ(image->getE2PByte(10309), (4 << 5) | 3);
}

TEST(Stm32Profiles, BeyondTheModelsProfilesIsEmpty)
{
    auto image = imageOf(29);
    EXPECT_EQ(image->nbreProfiles(), 12);
    // This is where model 24 keeps the flags of profile 12. With 0xFF there, an unchecked read on
    // model 29 would give sound 31 and level 1 instead of the neutral 0 and 5.
    fill(*image, 19467, 3, 0xFF);
    const QByteArray before = wholeArray(*image);
    // Model 29 has profiles 0 to 11, so 12 is the first index out of range. Writes to it are
    // ignored and reads give an empty profile.
    image->setProfile(12, TProfile{"X", 0xFE, 0});
    image->setProfileSoundLevel(12, 2);
    EXPECT_EQ(wholeArray(*image), before);
    EXPECT_TRUE(image->getProfile(12).nom.isEmpty());
    EXPECT_EQ(image->getProfile(12).flags, 0);
    EXPECT_EQ(image->getProfileSoundLevel(12), 5);
    EXPECT_EQ(image->getprofileSound(12), 0);
}

TEST(Stm32Profiles, EnabledProfilesSpanBothAreas)
{
    auto image = imageOf(24);
    // The upper four bits of this word belong to no profile. They are set beforehand to show that
    // the setter clears them.
    image->setE2PWord(10307, 0xF000);
    image->setEnabledProfiles(quint64(1) << 63);
    EXPECT_EQ(image->getE2PWord(10307), 0);
    // Seven bytes hold the bits of profiles 12 to 63. Profile 63 is bit 63 - 12 = 51 of them,
    // which is byte 6, bit 3, or 0x08.
    EXPECT_EQ(bytesAt(*image, 19460, 7), QByteArray("\0\0\0\0\0\0\x08", 7));
    EXPECT_EQ(image->enabledProfiles(), quint64(1) << 63);
    image->setEnabledProfiles(0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(image->getE2PWord(10307), 0x0FFF);
    // The second area needs 52 bits, six full bytes and four bits, so its last byte ends at 0x0F
    // even when all profiles are enabled.
    EXPECT_EQ(image->getE2PByte(19466), 0x0F);

    auto lite = imageOf(28);
    lite->setEnabledProfiles(quint64(1) << 12);
    EXPECT_EQ(lite->getE2PByte(19228), 1);

    auto flex = imageOf(29);
    flex->setEnabledProfiles(0xFFFFFFFFFFFFFFFFull);
    // Model 29 drops the bits above its 12 profiles and reads back 0x0FFF.
    EXPECT_EQ(flex->enabledProfiles(), 0x0FFFu);
}

TEST(Stm32Profiles, PocsagRatesReadAndWrittenByModel)
{
    auto image = imageOf(24);
    image->setProfilePocsagBaudRate(5, PBDS_2400);
    // Each rate takes two bits, four profiles to a byte. Profile 5 is in byte 24251 + 1, shifted
    // by 2.
    EXPECT_EQ((image->getE2PByte(24252) >> 2) & 3, 2);
    EXPECT_EQ(image->getProfilePocsagBaudRate(5), PBDS_2400);
    // A rate outside the known codes, such as 9, is accepted without error and reads back as no
    // rate.
    image->setProfilePocsagBaudRate(6, TProfilePocsagBaudRate(9));
    EXPECT_EQ(image->getProfilePocsagBaudRate(6), PBDS_no);

    auto flexIoT = imageOf(32);
    flexIoT->setE2PByte(24251, 0);
    EXPECT_EQ(flexIoT->getProfilePocsagBaudRate(0), PBDS_no) << "model 32 reads no rate";
    flexIoT->setProfilePocsagBaudRate(1, PBDS_1200);
    // Reading and writing are not symmetric on this model: profile 1 gets code 1 in bits 2 and 3,
    // although the getter does not return stored rates.
    EXPECT_EQ(flexIoT->getE2PByte(24251), 0x04) << "but stores the code";

    auto lite = imageOf(28);
    lite->setProfilePocsagBaudRate(0, PBDS_1200);
    EXPECT_EQ(lite->getE2PByte(24019) & 3, 1);
}

TEST(Stm32Profiles, TypesAndChannelSpacings)
{
    auto image = imageOf(24);
    image->setE2PByte(24530, 0);
    image->setProfileChSpace(5, chSP25);
    // A spacing takes four bits, two profiles to a byte from 24528. Profile 5 is in byte 24528 +
    // 2, and code 2 in the high nibble gives 0x20.
    EXPECT_EQ(image->getE2PByte(24530), 0x20) << "profile 5: high nibble of 24530";
    EXPECT_EQ(image->getProfileChSpace(5), chSP25);
    image->setE2PByte(24530, 0x90);
    EXPECT_EQ(image->getProfileChSpace(5), chSP12_5) << "an unknown code reads 0";
    image->setProfileType(6, PT_Add);
    // A type takes two bits, four profiles to a byte from 24512. Profile 6 is in byte 24512 + 1,
    // bits 4 and 5.
    EXPECT_EQ((image->getE2PByte(24513) >> 4) & 3, 1);
    EXPECT_EQ(image->getProfileType(6), PT_Add);
    // Code 3 in the bits of profile 6 names no type and falls back to the standard one.
    image->setE2PByte(24513, 0x30);
    EXPECT_EQ(image->getProfileType(6), PT_Standard);

    auto flexIoT = imageOf(32);
    flexIoT->setE2PByte(24530, 0x20);
    EXPECT_EQ(flexIoT->getProfileChSpace(5), chSP20) << "model 32 always reads 1";

    auto lite = imageOf(28);
    lite->setProfileChSpace(5, chSP25);
    lite->setProfileType(6, PT_Add);
    // On model 28 both tables lie 473 bytes lower: 24530 - 473 = 24057 and 24513 - 473 = 24040.
    EXPECT_EQ(lite->getE2PByte(24057), 0x20);
    EXPECT_EQ((lite->getE2PByte(24040) >> 4) & 3, 1);
}

// Model 24 keeps the frequency of profile 0 at 10597, far beyond the 7,680 bytes of model 33. The
// setter has nowhere to store it, and the getter answers 0.
TEST(Stm32Profiles, FrequencyNotOnTheButtonModel)
{
    auto image = imageOf(33);
    image->setProfileFRX(0, 123);
    EXPECT_EQ(image->getProfileFRX(0), 0u);
    EXPECT_EQ(image->getE2PCardinal(10597), 0u);
}

// --- text filters ------------------------------------------------------------

TEST(Stm32TextFilters, FieldsAndInvertedBits)
{
    auto image = imageOf(24);
    // Filter 2 is used with the lowest sound level, a delete length and one valid flag left false,
    // so that each special case below is met once.
    TFilterText f;
    f.defined = true;
    f.text = "ALARME";
    f.params.blueFlag = true;
    f.params.greenFlag = true;
    f.params.bottomLed = true;
    f.params.vibreurAvantSon = true;
    f.params.textVisible = true;
    f.validParams.backLightValid = true;
    f.validParams.musicValid = true;
    f.validParams.soundLevelValid = true;
    f.validParams.ledsValid = false;
    f.validParams.vibreurValid = true;
    f.music = 12;
    f.soundLevel = 0;
    f.deleteLength = 7;
    f.noCaseSensitive = true;
    // A 9 is planted in the delete length of filter 2, so the 0 expected later proves a write and
    // not an untouched byte.
    image->setE2PByte(12141 + 2, 9);
    image->setTextFilter(2, f);
    // The defined flags of the filters share one byte, one bit each. Filter 2 has the mask 1 << 2
    // = 4.
    EXPECT_TRUE(image->getE2PByte(11508) & 4);
    EXPECT_EQ(image->getE2PByte(12132), 12 | (4 << 5));
    // Nine of the flags set above are true, yet the two flag bytes hold six set bits together.
    // They are not a plain copy of the flags, so do not read a set bit here as true.
    EXPECT_EQ(image->getE2PByte(12133), 0x08 | 0x20 | 0x40);
    EXPECT_EQ(image->getE2PByte(12134), 0x01 | 0x08 | 0x20);
    EXPECT_EQ(image->getE2PByte(12143), 0) << "the delete length is always 0";
    EXPECT_EQ(image->getTextFilterText(2), "ALARME");

    const TFilterText r = image->getTextFilter(2);
    EXPECT_TRUE(r.defined);
    EXPECT_EQ(r.text, "ALARME");
    EXPECT_TRUE(r.params.blueFlag);
    EXPECT_FALSE(r.params.redFlag);
    EXPECT_TRUE(r.params.greenFlag);
    EXPECT_TRUE(r.params.bottomLed);
    EXPECT_TRUE(r.params.textVisible);
    EXPECT_TRUE(r.validParams.backLightValid);
    EXPECT_FALSE(r.validParams.ledsValid);
    EXPECT_EQ(r.music, 12);
    // Level 0 was stored as code 4, which reads back as level 1. A filter read and written again
    // does not keep a level of 0.
    EXPECT_EQ(r.soundLevel, 1);
    EXPECT_EQ(r.deleteLength, 0);
    EXPECT_TRUE(r.noCaseSensitive);
}

TEST(Stm32TextFilters, TextSlotAndOutOfRange)
{
    auto image = imageOf(24);
    image->setTextFilterText(4, QByteArray(25, 'z'));
    // A slot has 20 characters and a terminator, 21 bytes in all. Filter 4 starts at 12021 + 4 *
    // 21, and the last five of the 25 characters are cut off.
    EXPECT_EQ(bytesAt(*image, 12021 + 84, 21), QByteArray(20, 'z') + '\0');
    image->setE2PByte(12021 + 84 + 3, 0xFF);
    // A 0xFF inside the text does not end it, unlike in a profile name, where 0xFF is padding. All
    // 20 characters come back.
    EXPECT_EQ(image->getTextFilterText(4), QByteArray("zzz") + char(0xFF) + QByteArray(16, 'z'));
    EXPECT_EQ(image->TextFiltersNbr(), 5);
    const QByteArray before = wholeArray(*image);
    // Index 5 is the first one beyond the five filters. The write is ignored, and reading gives an
    // undefined filter.
    image->setTextFilter(5, TFilterText{true, "x", {}, {}, 1, 1, 1, true});
    EXPECT_EQ(wholeArray(*image), before);
    EXPECT_FALSE(image->getTextFilter(5).defined);
    EXPECT_EQ(image->getTextFilterDeleteLengthAdr(), 12141u);
}
