// Base layout: display, clock offset, screen PIN, logos, user musics, serial
// retransmission and cradle signalling.
#include "device/vorlo.h"
#include "base_images.h"

#include <gtest/gtest.h>

#include <memory>

using jovtest::blankImage;
using jovtest::storedBytes;

// --- Display and clock -------------------------------------------------------------

TEST(BaseDisplay, SilentPeriodsStoreMinutesFirst)
{
    // A time takes two bytes with the minutes at the lower address, so 22:30 puts 30 at 179 and 22
    // at 180. Swapping the pair would still round-trip through the accessors, which is why the raw
    // bytes are checked as well.
    auto image = blankImage(SMVorlo3r2);
    image->setNoLowBattStart(HourOfDay{22, 30});
    EXPECT_EQ(image->getE2PByte(179), 30);
    EXPECT_EQ(image->getE2PByte(180), 22);
    image->setNoSoundStop(HourOfDay{7, 5});
    EXPECT_EQ(image->getE2PByte(186), 5);
    EXPECT_EQ(image->noSoundStop().hours, 7);
    EXPECT_EQ(image->noLowBattStart().minutes, 30);
}

// One setter call writes three bytes: the value itself at 5110, a duration in minutes at 183 and
// the marker 204 at 5109. The minutes in these cases fit 60 per unit with a ceiling of 240, so 2
// gives 120 and 9 gives 240. The value is not capped: 9 is stored and read back as 9.
TEST(BaseDisplay, LowBattAlertAlsoStoresItsMinutesAndMarker)
{
    struct Case {
        quint8 value;
        quint8 minutes;
    };
    for (const Case c : {Case{2, 120}, Case{4, 240}, Case{9, 240}, Case{0, 0}}) {
        // A new image for each case makes sure that the marker 204 comes from this call and not
        // from the previous one.
        auto image = blankImage(SMVorlo3r2);
        image->setLowBattAlert(c.value);
        EXPECT_EQ(image->getE2PByte(5110), c.value);
        EXPECT_EQ(image->getE2PByte(183), c.minutes);
        EXPECT_EQ(image->getE2PByte(5109), 204);
        EXPECT_EQ(image->lowBattAlert(), c.value);
    }
}

// Byte 171 holds two things: bit 7 is the summer-time flag and the low bits hold the offset plus
// 12. The real range -12 to 12 is therefore stored as 0 to 24, and an offset of 2 is stored as 14.
TEST(BaseDisplay, UTCOffsetKeepsTheSummerTimeBit)
{
    auto image = blankImage(SMVorlo3r2);
    image->setIsSummerTime(true);
    image->setRealOffsetUTC(2);
    EXPECT_EQ(image->getE2PByte(171), 0x80 | 14);
    EXPECT_EQ(image->realOffsetUTC(), 2);
    EXPECT_TRUE(image->isSummerTime());
    // An offset of 13 is out of range and is stored as 0 instead of being limited to 24, so it
    // reads back as -12. Bit 7 survives this path too, which leaves 0x80.
    image->setRealOffsetUTC(13);
    EXPECT_EQ(image->getE2PByte(171), 0x80);
    EXPECT_EQ(image->realOffsetUTC(), -12);
    image->setRealOffsetUTC(-12);
    EXPECT_EQ(image->offsetUTC(), 0);
    image->setRealOffsetUTC(12);
    EXPECT_EQ(image->offsetUTC(), 24);
    // The raw setter accepts 30 as it is; the range check happens in realOffsetUTC(). The fallback
    // there is a real offset of 0, unlike the rejected 13 above, which ends up as -12.
    image->setOffsetUTC(30);
    EXPECT_EQ(image->realOffsetUTC(), 0) << "a stored offset above 24 reads as 0";
    EXPECT_TRUE(image->isSummerTime());
}

// The option is bit 6 (value 64) of byte 52. On model 3 the getter also writes: it takes 0xFF down
// to 0xBF, so merely reading this option can change an image that is later compared or saved.
TEST(BaseDisplay, RechargeableBatteryOnModeVorlowOnly)
{
    auto model3 = blankImage(SMVorlo3r2);
    model3->setE2PByte(52, 0xFF);
    EXPECT_FALSE(model3->batterieRechargeable());
    EXPECT_EQ(model3->getE2PByte(52), 0xFF - 64) << "the read clears the stray bit";
    auto model1 = blankImage(SMVorloWP);
    model1->setBatterieRechargeable(true);
    EXPECT_EQ(model1->getE2PByte(52), 64);
    EXPECT_TRUE(model1->batterieRechargeable());
}

// The colour is a combination of bits in byte 4506. The byte starts at 4 so that a setter which
// only adds bits would show up: purple must leave 2 + 8 = 10, not 14.
TEST(BaseDisplay, BacklightColourOnColouredModelsOnly)
{
    auto model10 = blankImage(SMVorlo3_128ti);
    model10->setE2PByte(4506, 4);
    model10->setBackLightColor(TBacklight::purple);
    EXPECT_EQ(model10->getE2PByte(4506), 2 + 8);
    EXPECT_EQ(model10->backLightColor(), TBacklight::purple);
    // The value 9 lies outside the colours 0 to 7 and must leave the byte as it was, so the
    // previous purple stays in force.
    model10->setBackLightColor(static_cast<TBacklight>(9));
    EXPECT_EQ(model10->getE2PByte(4506), 2 + 8);
    // The same image is reused for the eight colours, so a write that failed to clear the bits of
    // the colour before it would read back as a mixture.
    for (int c = 0; c < 8; ++c) {
        model10->setBackLightColor(static_cast<TBacklight>(c));
        EXPECT_EQ(model10->backLightColor(), static_cast<TBacklight>(c));
    }

    // The colour bit is written directly, because the setter could simply refuse on this model.
    // Reading off with the bit set shows that the getter looks at the model and not just at the
    // byte.
    auto model3 = blankImage(SMVorlo3r2);
    model3->setE2PByte(4506, 2);
    EXPECT_EQ(model3->backLightColor(), TBacklight::off);
}

// The GPS option is bit 1 of byte 4503 and the cyno mode is bit 0 of byte 4505. Bit 1 of 4503 has
// a second meaning on other models, so each getter needs its model check to avoid reporting the
// other option.
TEST(BaseDisplay, GPSPositionAndCynoModeOnModel3Only)
{
    auto model3 = blankImage(SMVorlo3r2);
    model3->setAffGPSposition(true);
    model3->setCynoMode(true);
    EXPECT_EQ(model3->getE2PByte(4503), 2);
    EXPECT_EQ(model3->getE2PByte(4505), 1);
    EXPECT_TRUE(model3->AffGPSposition());
    EXPECT_FALSE(model3->affStdbyUserName()) << "the same bit is not the user-name option on model 3";

    auto model1 = blankImage(SMVorloWP);
    model1->setE2PByte(4505, 1);
    model1->setAffGPSposition(true);
    EXPECT_FALSE(model1->cynoMode());
    EXPECT_FALSE(model1->AffGPSposition());
}

// The two arrays run in parallel: visuArray has the name at a menu position and visuIndex the
// number that goes with it, with -1 after the last entry. Position and number can differ, as with
// Italiano at position 5 with number 6, so a position must be translated through visuIndex before
// it is used as a language number.
TEST(BaseDisplay, LanguagesOfferedByModel)
{
    const TLangueVisuHandlerArray m9 = blankImage(SMVorlo3Flex)->langueVisuHandler();
    EXPECT_EQ(m9.visuArray[5], QByteArray("Italiano"));
    EXPECT_EQ(m9.visuIndex[5], 6);
    EXPECT_EQ(m9.visuIndex[6], -1);
    EXPECT_TRUE(m9.visuArray[6].isEmpty());
    // The literal is split after \xE7 because a hex escape takes every hex digit that follows, and
    // the "a" of "ais" would be read as part of it.
    EXPECT_EQ(m9.visuArray[1], QByteArray("Fran\xE7""ais"));

    const TLangueVisuHandlerArray m3 = blankImage(SMVorlo3r2)->langueVisuHandler();
    EXPECT_EQ(m3.visuArray[7], QByteArray("Svenska"));
    EXPECT_EQ(m3.visuIndex[7], 8);
    EXPECT_EQ(m3.visuIndex[8], -1);

    // The number at a given position depends on the model: position 7 has number 8 on model 3 but
    // number 7 on model 12.
    const TLangueVisuHandlerArray m10 = blankImage(SMVorlo3_128ti)->langueVisuHandler();
    EXPECT_EQ(m10.visuIndex[6], 5);
    const TLangueVisuHandlerArray m12 = blankImage(SMVorloVesk)->langueVisuHandler();
    EXPECT_EQ(m12.visuIndex[7], 7);
    const TLangueVisuHandlerArray m1 = blankImage(SMVorloWP)->langueVisuHandler();
    EXPECT_EQ(m1.visuIndex[8], 8);
    EXPECT_EQ(m1.visuArray[8], QByteArray("Svenska"));
}

// The PIN has a marker byte, 234, at 7370, followed by eight bytes from 7371 to 7378. A shorter
// code is padded with zeros, and a single 0xFF stands for "no PIN".
TEST(BaseDisplay, PinCode)
{
    auto model3 = blankImage(SMVorlo3r2);
    // The marker has to be in place before the PIN is read. Without it PinCode() throws the stored
    // code away, as the fresh image below shows.
    model3->setE2PByte(7370, 234);
    model3->setPinCode("1234");
    // The length 8 is passed explicitly because the expected bytes contain zeros, where a plain C
    // string would stop after "1234".
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&model3->bytes()[7371]), 8),
              QByteArray("1234\0\0\0\0", 8));
    EXPECT_EQ(model3->PinCode(), QByteArray("1234"));
    // Setting "no PIN" fills the field up to its last byte with 0xFF, instead of the zero padding
    // used for a real code.
    model3->setPinCode(QByteArray(1, char(0xFF)));
    EXPECT_EQ(model3->getE2PByte(7378), 0xFF);
    EXPECT_EQ(model3->PinCode(), QByteArray(1, char(0xFF)));
    // An empty code is a state of its own: it reads back empty, not as the single 0xFF of "no
    // PIN".
    model3->setPinCode(QByteArray());
    EXPECT_TRUE(model3->PinCode().isEmpty());

    // A missing marker: the first read sets "no PIN".
    auto fresh = blankImage(SMVorlo3r2);
    fresh->setE2PByte(7371, '9');
    // This getter modifies the image. The '9' has no valid marker, so it is overwritten with 0xFF
    // and the marker 234 is written, after which later reads find a consistent field.
    EXPECT_EQ(fresh->PinCode(), QByteArray(1, char(0xFF)));
    EXPECT_EQ(fresh->getE2PByte(7370), 234);
    EXPECT_EQ(fresh->getE2PByte(7371), 0xFF);

    // On this model the setter ignores the code it is given and stores 0xFF instead, while the
    // getter returns an empty code rather than the single 0xFF seen on model 3.
    auto model1 = blankImage(SMVorloWP);
    model1->setPinCode("1234");
    EXPECT_EQ(model1->getE2PByte(7371), 0xFF);
    EXPECT_EQ(model1->getE2PByte(7378), 0xFF);
    EXPECT_TRUE(model1->PinCode().isEmpty());
}

// --- Logos and musics --------------------------------------------------------------

TEST(BaseSignal, LogoMarker)
{
    auto image = blankImage(SMVorlo3r2);
    EXPECT_EQ(image->logoE2P_adr(), 4511u);
    EXPECT_EQ(image->logoE2P_height(), 32);
    EXPECT_EQ(image->logosDefined(), 1);
    // Two marks, 170 and 18, count as "logo present" on reading, but the setter writes just 18. An
    // image that holds 170 must stay readable even though this code does not produce that value.
    for (const quint8 mark : {quint8(170), quint8(18)}) {
        image->setE2PByte(4991, mark);
        EXPECT_TRUE(image->hasLogoInEEPROM());
    }
    // Clearing the flag writes 82, not 0, so presence has to be tested by comparing with the two
    // marks and not by testing for a nonzero byte.
    image->setHasLogoInEEPROM(false);
    EXPECT_EQ(image->getE2PByte(4991), 82);
    EXPECT_FALSE(image->hasLogoInEEPROM());
    image->setHasLogoInEEPROM(true);
    EXPECT_EQ(image->getE2PByte(4991), 18);
    // There is no second logo here, so the setter must do nothing. Byte 0 is checked because a
    // missing address treated as 0 would cause a write there.
    image->setHasLogo2InEEPROM(true);
    EXPECT_FALSE(image->hasLogo2InEEPROM());
    EXPECT_EQ(image->getE2PByte(0), 0);
}

// A music has 45 notes of two bytes, note then time, which makes 90 bytes; music 21 starts at 5111
// + 1890 = 7001. The short flag is bit 7 of the note byte, so note 5 becomes 5 + 128 = 133.
TEST(BaseSignal, ShortNotesOnVeskModelsOnly)
{
    TE2PMUSIC music{};
    music[0].note = 5;
    music[0].time = 40;
    music[0].shortMusic = true;
    music[44].note = 12;

    auto model12 = blankImage(SMVorloVesk);
    model12->setUserMusic(21, music);
    EXPECT_EQ(model12->getE2PByte(5111 + 90 * 21), 133);
    EXPECT_EQ(model12->getE2PByte(5111 + 90 * 21 + 1), 40);
    EXPECT_TRUE(model12->getUserMusic(21)[0].shortMusic);

    // On this model the short flag is dropped on writing and masked off on reading: a stored 133
    // gives note 5 with shortMusic false. Without the mask the note number would come back as 133.
    auto model3 = blankImage(SMVorlo3r2);
    model3->setUserMusic(0, music);
    EXPECT_EQ(model3->getE2PByte(5111), 5);
    EXPECT_EQ(model3->getE2PByte(5111 + 88), 12);
    model3->setE2PByte(5111, 133);
    const TE2PMUSIC back = model3->getUserMusic(0);
    EXPECT_EQ(back[0].note, 5);
    EXPECT_FALSE(back[0].shortMusic);

    // The 22 musics end at 5111 + 22 * 90 = 7091, where the validation bits begin. An unchecked
    // write of music 22 would therefore overwrite the enable flags of the musics.
    model3->setUserMusic(22, music);
    EXPECT_EQ(model3->getE2PByte(7091), 0) << "music 22 has no place";
    EXPECT_EQ(model3->getUserMusic(22)[0].note, 0);
}

// The validations form a 32-bit word at 7091, low byte first: bit n belongs to music n and bit 31
// to the text musics.
TEST(BaseSignal, UserMusicValidations)
{
    auto image = blankImage(SMVorlo3r2);
    image->setE2PByte(7091, 1);
    // Music 0 reads as not enabled although its bit is set, and the bit itself stays in the word,
    // as the final value shows.
    EXPECT_FALSE(image->getUserMusicEnabled(0));
    image->setUserMusicEnabled(21, true);
    // Index 22 must be refused; otherwise bit 22 would appear next to bits 0, 21 and 31.
    image->setUserMusicEnabled(22, true);
    image->setTextosUserMusicEnabled(true);
    EXPECT_EQ(image->userMusicsValidations(), 0x80000000u | (1u << 21) | 1u);
    EXPECT_TRUE(image->getUserMusicEnabled(21));
    EXPECT_TRUE(image->textosUserMusicEnabled());
}

// --- Serial retransmission ---------------------------------------------------------

TEST(BaseSignal, UARTSpeedCodes)
{
    // The speed code is the low four bits of the parameter byte. The high bits are set to 1 here
    // to show that they don't disturb the decoding, in which code 1 means 19200 and the other
    // fifteen codes mean 9600.
    auto image = blankImage(SMVorlo3r2);
    for (int code = 0; code < 16; ++code) {
        image->setDatasUARTParams(quint8(0xF0 | code));
        EXPECT_EQ(image->datasUARTBaudrate(), code == 1 ? 19200u : 9600u) << code;
    }
    // Setting the speed replaces the low four bits and keeps the rest, so 0xFF becomes 0xF1. A
    // speed without a code, such as 38400, falls back to code 0, that is 9600.
    image->setDatasUARTBaudrate(19200);
    EXPECT_EQ(image->datasUARTParams(), 0xF1);
    image->setDatasUARTBaudrate(38400);
    EXPECT_EQ(image->datasUARTParams(), 0xF0);
}

TEST(BaseSignal, UARTFraming)
{
    // Parity uses two bits: 0x80 switches it on and 0x40 makes it odd. The odd bit alone, 0x40,
    // therefore means no parity.
    auto image = blankImage(SMVorlo3r2);
    image->setDatasUARTParams(0x40);
    EXPECT_EQ(image->datasUARTParite(), SansPar);
    image->setDatasUARTParams(0xC0);
    EXPECT_EQ(image->datasUARTParite(), ParImpaire);
    // Mark parity has no encoding here and is stored as no parity, which clears both bits left by
    // 0xC0.
    image->setDatasUARTParite(ParMarque);
    EXPECT_EQ(image->datasUARTParams(), 0);
    image->setDatasUARTParite(Parpaire);
    EXPECT_EQ(image->datasUARTParams(), 0x80);
    // The data length and stop bits add 0x10 and 0x20 between them and must leave the parity bit
    // alone, which gives 0xB0.
    image->setDatasUARTNbreBits(b7);
    image->setDatasUARTStopBits(stop2);
    EXPECT_EQ(image->datasUARTParams(), 0x80 | 0x10 | 0x20);
    EXPECT_EQ(image->datasUARTNbreBits(), b7);
    // One and a half stop bits can't be represented and falls back to one.
    image->setDatasUARTStopBits(stop1_5);
    EXPECT_EQ(image->datasUARTStopBits(), stop1);
}

// Byte 5046 packs the time-stamp position in bits 0 and 1 and the address position in bits 2 and
// 3. For the time stamp, start is 0 and end is 2, while the unused code 3 reads as "no".
TEST(BaseSignal, UARTTimeStampAndAddressPositions)
{
    auto image = blankImage(SMVorlo3r2);
    image->setE2PByte(5046, 3);
    EXPECT_EQ(image->datasUARTHoro(), choiceNo);
    image->setDatasUARTHoro(choiceEnd);
    EXPECT_EQ(image->getE2PByte(5046), 2);
    image->setDatasUARTHoro(choiceStart);
    EXPECT_EQ(image->datasUARTHoro(), choiceStart);
    // The result 4 is the address code 1 shifted by two, with the time stamp still at its start
    // code 0.
    image->setDatasUARTAdr(choiceNo);
    EXPECT_EQ(image->getE2PByte(5046), 4);
    image->setDatasUARTAdr(choiceEnd);
    EXPECT_EQ(image->datasUARTAdr(), choiceEnd);
    // The CRLF bit is stored inverted: clear means "with CRLF", so switching it off adds 16 to the
    // 8 of the address position.
    EXPECT_TRUE(image->datasUARTAdrWithCRLF());
    image->setDatasUARTAdrWithCRLF(false);
    EXPECT_EQ(image->getE2PByte(5046), 8 + 16);
}

// The framing texts are ten bytes long, so text 2 starts at 4995 + 20. Control codes are stored as
// single bytes but shown as four characters, a backslash, x and two hex digits.
TEST(BaseSignal, UARTFramingTextEscapes)
{
    auto image = blankImage(SMVorlo3r2);
    const E2PAddress text2 = 4995 + 20;
    image->setE2PByte(text2, 2);
    image->setE2PByte(text2 + 1, 65);
    image->setE2PByte(text2 + 2, 3);
    EXPECT_EQ(image->getDatasUARTText(2), QByteArray("\\x02A\\x03"));

    // Hex digits are accepted in either case and returned in upper case. The nine characters given
    // here take three stored bytes, 2, 97 and 13.
    image->setDatasUARTText(2, "\\x02a\\x0d");
    EXPECT_EQ(image->getE2PByte(text2), 2);
    EXPECT_EQ(image->getE2PByte(text2 + 1), 97);
    EXPECT_EQ(image->getE2PByte(text2 + 2), 13);
    EXPECT_EQ(image->getE2PByte(text2 + 3), 0);
    EXPECT_EQ(image->getDatasUARTText(2), QByteArray("\\x02a\\x0D"));

    // The escapes \x1b and \x15 become one byte each, while \x0E is kept as four ordinary
    // characters. The text thus takes 2 + 4 + 3 = 9 of the ten bytes.
    image->setDatasUARTText(0, "\\x1b\\x15\\x0E ok");
    EXPECT_EQ(image->getE2PByte(4995), 27);
    EXPECT_EQ(image->getE2PByte(4995 + 1), 21);
    EXPECT_EQ(image->getE2PByte(4995 + 2), '\\') << "\\x0E is no control code of a framing text";
    EXPECT_EQ(image->getDatasUARTText(0), QByteArray("\\x1B\\x15\\x0E ok"));

    // Codes without a text form are dropped; 0xFF ends the text.
    image->setE2PByte(4995 + 40, 14);
    image->setE2PByte(4995 + 41, 'z');
    image->setE2PByte(4995 + 42, 0xFF);
    image->setE2PByte(4995 + 43, 'y');
    // The 14 at the start is skipped without ending the text, and the 'y' after 0xFF is never
    // reached.
    EXPECT_EQ(image->getDatasUARTText(4), QByteArray("z"));
    // Texts 0 to 4 fill 4995 to 5044. Text 5 would begin at 5045 and run over byte 5046, which
    // holds the time-stamp and address positions.
    image->setDatasUARTText(5, "x");
    EXPECT_TRUE(image->getDatasUARTText(5).isEmpty());
    EXPECT_EQ(image->getE2PByte(5045), 0);
}

// Sub-address s of identity i is bit 4 * i + s, so (7, 3) is bit 31, the highest of the word.
TEST(BaseSignal, UARTRetransmittedSubAddresses)
{
    auto image = blankImage(SMVorlo3r2);
    image->setDatasUARTValid(7, 3, true);
    EXPECT_EQ(image->datasUARTValids(), 0x80000000u);
    EXPECT_TRUE(image->getDatasUARTValid(7, 3));
    // Both indexes need their own check. Identity 8 would give bit 32, outside the word, and
    // sub-address 4 of identity 0 would silently hit bit 4, which belongs to identity 1.
    image->setDatasUARTValid(8, 0, true);
    image->setDatasUARTValid(0, 4, true);
    EXPECT_EQ(image->datasUARTValids(), 0x80000000u);
}

// --- Cradle signalling ---------------------------------------------------------------

TEST(BaseSignal, CradleSignallingPacking)
{
    auto model3 = blankImage(SMVorlo3r2);
    // Byte 7443 starts with bits that are not part of these settings, and they must survive: 0x3A
    // becomes 0xBA.
    model3->setE2PByte(7443, 0x3A);
    TvorloWPsSignalingModeParams p{};
    p.volume = 2;
    p.decodValid = false;
    p.backlight = true;
    p.topLed = true;
    p.soundLevelValid = true;
    p.music = 17;
    p.GPRSsignalisation = true;
    model3->setSignalingModeOnCradle(p);
    EXPECT_EQ(model3->getE2PByte(7443), 0x3A | 0x80);
    EXPECT_EQ(model3->getE2PByte(7444), 0x08 | 0x10);
    EXPECT_EQ(model3->getE2PByte(7445), 17);
    EXPECT_EQ(model3->getE2PByte(7446), 3 + 16 + 32 + 64);

    // The structure starts zeroed, so the settings that come back true can only have come from the
    // image.
    TvorloWPsSignalingModeParams back{};
    model3->signalingModeOnCradle(back);
    EXPECT_EQ(back.volume, 2);
    EXPECT_FALSE(bool(back.decodValid));
    EXPECT_TRUE(bool(back.backlight));
    EXPECT_TRUE(bool(back.topLed));
    EXPECT_TRUE(bool(back.soundLevelValid));
    EXPECT_FALSE(bool(back.soundValid));
    EXPECT_TRUE(bool(back.GPRSsignalisation));
    EXPECT_EQ(back.music, 17);

    // The same parameters give 51 here instead of 115: the 64 for the data network is left out on
    // this model.
    auto model1 = blankImage(SMVorloWP);
    model1->setSignalingModeOnCradle(p);
    EXPECT_EQ(model1->getE2PByte(7446), 3 + 16 + 32) << "data-network signalling on modeVorlo3 only";

    auto model10 = blankImage(SMVorlo3_128ti);
    model10->setSignalingModeOnCradle(p);
    EXPECT_EQ(model10->getE2PByte(7446), 0);
    // On this model the read leaves the caller's structure as it is, shown by the 99 that stays.
    // Callers must therefore initialise the structure before asking.
    TvorloWPsSignalingModeParams untouched{};
    untouched.music = 99;
    model10->signalingModeOnCradle(untouched);
    EXPECT_EQ(untouched.music, 99);
}
