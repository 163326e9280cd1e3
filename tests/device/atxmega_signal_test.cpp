// 512k layout: signalling modes, colours, out-of-range sounds, system survey,
// delays, keys and the over-the-air block.
#include "atxmega_fixture.h"

#include <gtest/gtest.h>

using jovtest::blank512k;

namespace {

// Writing a record clears the old validity bits 0x1F, sets 0x80 for "authorized" and keeps the two
// masks it does not own.
TEST(Atx512kSignal, LoudModeWithOnlyAuthorized)
{
    auto image = blank512k(12);
    image->setE2PByte(4963, 0x1F);
    image->setE2PByte(4967, 0x1F | 0x60);  // masks 32 and 64 are the pager's
    TsignalisationParams s{};
    s.authorized = true;
    s.volume = 0;
    image->setLoudModeSignal(s);
    EXPECT_EQ(image->getE2PByte(4967), 0x80 | 0x60);
    EXPECT_EQ(image->getE2PByte(4968), 1);
    EXPECT_EQ(image->getE2PByte(4970), 1);  // volume 0 stored as 1
    // The four-byte discreet record at 4963 lies directly before the loud one at 4967 and must not
    // change with it.
    EXPECT_EQ(image->getE2PByte(4963), 0x1F);
}

TEST(Atx512kSignal, SignalRecordRoundTrip)
{
    auto image = blank512k(16);
    TsignalisationParams s{};
    s.authorized = true;
    s.ledValid = true;
    s.led = true;
    s.vibreurBeforeSound = true;
    s.screen = TBacklight::purple;
    s.music = 12;
    // 9 is above the range and is stored as 5, so the value read back differs from the one set.
    s.volume = 9;
    image->setDiscretModeSignal(s);
    EXPECT_EQ(image->getE2PByte(4964), 1 | 2 | 16 | 32 | 64);
    EXPECT_EQ(image->getE2PByte(4966), 5);
    const TsignalisationParams back = image->discretModeSignal();
    EXPECT_TRUE(back.authorized);
    EXPECT_TRUE(back.ledValid);
    EXPECT_FALSE(back.musicValid);
    EXPECT_TRUE(back.led);
    EXPECT_TRUE(back.vibreurBeforeSound);
    EXPECT_EQ(back.screen, TBacklight::purple);
    EXPECT_EQ(back.music, 12);
    EXPECT_EQ(back.volume, 5);
    // The limits also apply on reading: a stored 0, as in a blank image, comes back as volume 1.
    image->setE2PByte(4966, 0);
    EXPECT_EQ(image->discretModeSignal().volume, 1);

    // A value that is no colour leaves the stored colour as it is.
    s.screen = static_cast<TBacklight>(9);
    image->setDiscretModeSignal(s);
    EXPECT_EQ(image->getE2PByte(4964) & (32 | 64 | 128), 32 | 64);

    auto model10 = blank512k(10);
    model10->setDiscretModeSignal(s);
    EXPECT_EQ(model10->getE2PByte(4963), 0);
    EXPECT_FALSE(model10->discretModeSignal().authorized);
}

// The silence flag depends on the cradle record: not authorized clears it, authorized leaves it
// alone. Both steps, writing and reading the record, are done before each check, so the test does
// not tell which of them clears the flag.
TEST(Atx512kSignal, CradleModeNotAuthorizedClearsSilenceOnCradle)
{
    auto image = blank512k(12);
    image->setNoSOundOnCradle(true);
    TsignalisationParams s{};
    s.authorized = true;
    image->setCradleModeSignal(s);
    image->cradleModeSignal();
    EXPECT_TRUE(image->NoSOundOnCradle());
    s.authorized = false;
    image->setCradleModeSignal(s);
    image->cradleModeSignal();
    EXPECT_FALSE(image->NoSOundOnCradle());
}

TEST(Atx512kSignal, SignalingModeOnCradleKeepsTheMarker)
{
    auto image = blank512k(10);
    // 0x3A occupies the low six bits, which have to survive; the setter adds just 64 and 128.
    image->setE2PByte(17232, 0x3A);
    TvorloWPsSignalingModeParams p{};
    p.volume = 2;
    p.decodValid = false;
    p.backlight = true;
    p.soundValid = true;
    p.GPRSsignalisation = true;
    image->setSignalingModeOnCradle(p);
    EXPECT_EQ(image->getE2PByte(17232), 0x3A | 64 | 128);
    // The volume is stored as 5 - level, so 2 becomes 3, and shares the byte with the flags 16, 32
    // and 64.
    EXPECT_EQ(image->getE2PByte(17235), 3 + 16 + 32 + 64);
    TvorloWPsSignalingModeParams back{};
    image->signalingModeOnCradle(back);
    EXPECT_EQ(back.volume, 2);
    EXPECT_FALSE(back.decodValid);
    EXPECT_TRUE(back.GPRSsignalisation);

    auto model12 = blank512k(12);  // no cradle signalling mode
    model12->setSignalingModeOnCradle(p);
    EXPECT_EQ(model12->getE2PByte(17235), 0);
    TvorloWPsSignalingModeParams untouched{};
    // Where the mode does not exist the caller's structure is left untouched, so it must be
    // initialised before the call.
    untouched.music = 99;
    model12->signalingModeOnCradle(untouched);
    EXPECT_EQ(untouched.music, 99);
}

// The volume is coded as 5 - level: 2 is stored as 3 and a zero byte reads as 5, the loudest. The
// duration is stored directly.
TEST(Atx512kSignal, OutOfRangeSounds)
{
    auto image = blank512k(10);
    image->setOutOfRangeSoundVolume(2);
    EXPECT_EQ(image->getE2PByte(17226), 3);
    image->setE2PByte(17226, 0);
    EXPECT_EQ(image->outOfRangeSoundVolume(), 5);
    image->setWithinRangeSoundDuration(7);
    EXPECT_EQ(image->getE2PByte(17230), 7);

    auto model7 = blank512k(7);  // FLEX-address model: no new out-of-range signal
    model7->setOutOfRangeSound(4);
    EXPECT_EQ(model7->getE2PByte(17225), 0);
    // The defaults match what a supporting model reads from a zeroed volume byte, so callers need
    // no special case.
    EXPECT_EQ(model7->outOfRangeSoundVolume(), 5);
    EXPECT_EQ(model7->outOfRangeSoundDuration(), 1);
}

// Byte 4520 holds two colours and other flags. Cyan takes 4 and 8 and must clear the old 16, while
// bit 0 stays; the out-of-range colour uses higher bits, where red is 128.
TEST(Atx512kSignal, ColoursOfTheVeskFlagByte)
{
    auto image = blank512k(12);
    image->setE2PByte(4520, 16 | 1);
    image->setLowBattBackLightColor(TBacklight::cyan);
    EXPECT_EQ(image->getE2PByte(4520), 1 | 4 | 8);
    // A value that is no colour leaves the byte alone instead of being cut down to some other
    // colour.
    image->setLowBattBackLightColor(static_cast<TBacklight>(9));
    EXPECT_EQ(image->getE2PByte(4520), 1 | 4 | 8);
    EXPECT_EQ(image->lowBattBackLightColor(), TBacklight::cyan);
    image->setOutOfRangeBackLightColor(TBacklight::rouge);
    EXPECT_EQ(image->getE2PByte(4520), 1 | 4 | 8 | 128);
    EXPECT_EQ(image->outOfRangeBackLightColor(), TBacklight::rouge);
    image->setSysSurveyBackLightColor(TBacklight::vert);
    EXPECT_EQ(image->getE2PByte(19947), 2);
}

// Five sequences exist, numbered 0 to 4, so larger choices become 4. The cap applies to the number
// of a sequence, not to its content: 33 is stored as it is.
TEST(Atx512kSignal, VibratorProfilesAreCapped)
{
    auto image = blank512k(12);
    image->setSysSurveyVibratorProfile(7);
    EXPECT_EQ(image->getE2PByte(19944), 4);
    image->setLowBattVibratorProfile(9);
    EXPECT_EQ(image->getE2PByte(19932), 4);
    image->setVibratorProfile(4, 33);
    EXPECT_EQ(image->getE2PByte(19931), 33);
    EXPECT_EQ(image->vibratorProfilesCount(), 5);
    EXPECT_EQ(blank512k(10)->vibratorProfilesCount(), 0);
}

// The range signals may have no vibrator sequence (255); any other value
// above the last sequence is capped.
TEST(Atx512kSignal, RangeSignalsKeepNoVibrator)
{
    auto image = blank512k(12);
    image->setOutOfRangeVibratorProfile(255);
    EXPECT_EQ(image->outOfRangeVibratorProfile(), 255);
    image->setInRangeVibratorProfile(255);
    EXPECT_EQ(image->inRangeVibratorProfile(), 255);
    image->setOutOfRangeVibratorProfile(7);
    EXPECT_EQ(image->getE2PByte(19933), 4);
    // 254 is capped although it is next to the special value: the exception is for exactly 255.
    image->setInRangeVibratorProfile(254);
    EXPECT_EQ(image->getE2PByte(19934), 4);
}

TEST(Atx512kSignal, SystemSurveyNeutralOutsideVesk)
{
    auto image = blank512k(10);
    // A planted 1 would read as volume 4 if the byte were used, so the 5 below proves that the
    // model is checked first.
    image->setE2PByte(19945, 1);
    EXPECT_EQ(image->SysSurveySoundVolume(), 5);
    EXPECT_EQ(image->SysSurveySoundDuration(), 1);
    auto vesk = blank512k(12);
    vesk->setSysSurveySoundVolume(2);
    EXPECT_EQ(vesk->getE2PByte(19945), 3);
    EXPECT_EQ(vesk->SysSurveySoundVolume(), 2);
}

TEST(Atx512kSignal, DelaysAndKeys)
{
    auto vesk = blank512k(12);
    // 300 does not fit in one byte, which confirms that the delay is stored as a word; the long
    // key delay below is tested in the same way.
    vesk->setTempoRepeatPTI(300);
    EXPECT_EQ(vesk->getE2PWord(4958), 300);
    // A key takes four bytes, the function and then three data bytes, so key 5 covers 4544 to
    // 4547. Key 6 is refused and reads back with function 0.
    vesk->setKeyParams(5, {7, {1, 2, 3}});
    EXPECT_EQ(vesk->getE2PByte(4544), 7);
    EXPECT_EQ(vesk->getE2PByte(4547), 3);
    EXPECT_EQ(vesk->getKeyParams(5).datas[1], 2);
    vesk->setKbdLongTempo(1, 300);
    EXPECT_EQ(vesk->getE2PWord(4973), 300);
    vesk->setKeyParams(6, {7, {1, 2, 3}});
    EXPECT_EQ(vesk->getKeyParams(6).fct, 0);

    auto model10 = blank512k(10);
    // 10 is a fixed default on models without this delay; the setter does not change it.
    EXPECT_EQ(model10->tempoRepeatPTI(), 10);
    model10->setTempoRepeatPTI(300);
    EXPECT_EQ(model10->getE2PWord(4958), 0);
}

TEST(Atx512kSignal, OverTheAirBlock)
{
    auto image = blank512k(4);
    image->setOTAcmdEnabled("UNLOCK");
    image->setOTAcmdTimeCheck(true);
    image->setOTAcmdTimeDeviat(30);
    EXPECT_EQ(image->getE2PRawText(2923, 16), "UNLOCK");
    EXPECT_EQ(image->getE2PByte(2981), 1);
    EXPECT_EQ(image->OTAcmdTimeDeviat(), 30);
    // A byte that is merely non-zero does not count as "on": 0xFE has bit 0 clear and reads as
    // false.
    image->setE2PByte(2981, 0xFE);
    EXPECT_FALSE(image->OTAcmdTimeCheck());

    auto model10 = blank512k(10);
    // 255 is the answer of a model without the block, so it must not be taken for a stored
    // deviation.
    EXPECT_EQ(model10->OTAcmdTimeDeviat(), 255);
    model10->setOTAcmdEnabled("UNLOCK");
    EXPECT_EQ(model10->getE2PByte(2923), 0);
}

}  // namespace
