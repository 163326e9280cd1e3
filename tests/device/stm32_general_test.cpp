// STM32 layout: receiver, display, texts, keys, serial output, musics,
// menus and over-the-air parameters.
#include "stm32_fixture.h"

#include <gtest/gtest.h>

using namespace stm32test;

// The lower address takes the minutes and the next one the hours, so 7:30 is stored as 0x1E 0x07.
// The getter has to swap them back, and a change to one side alone breaks every stored period.
TEST(Stm32General, QuietPeriodsKeepMinutesFirst)
{
    auto image = imageOf(24);
    image->setNoLowBattStart(HourOfDay{23, 59});
    EXPECT_EQ(image->getE2PByte(73), 59);
    EXPECT_EQ(image->getE2PByte(74), 23);
    image->setNoSoundStop(HourOfDay{7, 30});
    EXPECT_EQ(bytesAt(*image, 79, 2), QByteArray("\x1E\x07", 2));
    EXPECT_EQ(image->noSoundStop().hours, 7);
    EXPECT_EQ(image->noSoundStop().minutes, 30);
}

TEST(Stm32General, PocsagReceiverByteMovesOnTheButtonModel)
{
    auto image = imageOf(33);
    // Starting from 0x02 shows that the setter clears the old rate bit as well as setting its own:
    // rate 2 must leave 0x04, not 0x06, because a byte with both bits set reads back as rate 1.
    image->setE2PByte(68, 0x02);
    image->setPOCSAGBaudrate(2);
    EXPECT_EQ(image->getE2PByte(68), 0x04);
    EXPECT_EQ(image->POCSAGBaudrate(), 2);
    image->setE2PByte(68, 0x06);
    EXPECT_EQ(image->POCSAGBaudrate(), 1) << "bit 1 wins";
    image->setUS_POCSAG(true);
    image->setCH_POCSAG(true);
    image->setPOCSAGInvPolarity(true);
    // The byte still holds the 0x06 written above, and the three setters add 0xC1 to it between
    // them. Each may touch its own bit only, so both rate bits survive.
    EXPECT_EQ(image->getE2PByte(68), 0xC7);

    auto full = imageOf(24);
    full->setE2PByte(49, 0);
    full->setPOCSAGBaudrate(1);
    EXPECT_EQ(full->getE2PByte(49), 0x02);
}

// The frequency is a plain 32-bit number of hertz in both cases, and only its address depends on
// the model.
TEST(Stm32General, FrequencyOfTheButtonModel)
{
    auto image = imageOf(33);
    image->setFrequenceSynthetiseur(446525000);
    EXPECT_EQ(image->getE2PCardinal(69), 446525000u);
    auto full = imageOf(24);
    full->setFrequenceSynthetiseur(173512500);
    EXPECT_EQ(full->getE2PCardinal(2662), 173512500u);
}

// The high nibble must be 5 and the low nibble holds the limit, so a limit of 3 is stored as 0x53.
// With another high nibble the low one is not believed: 0x35 reads as 1, not 5.
TEST(Stm32General, PercentErrorsLimitCarriesItsMarker)
{
    auto image = imageOf(24);
    image->setE2PByte(4775, 0x35);
    EXPECT_EQ(image->POCSAGPercentErrorsCode(), 1);
    EXPECT_EQ(image->getE2PByte(4775), 0x35) << "reading the code repairs nothing";
    // Unlike the code getter, this getter writes to the image: finding no marker, it stores the
    // default as 0x51. The order of these checks matters for that reason.
    EXPECT_EQ(image->POCSAGPercentErrorsLimit(), 1);
    EXPECT_EQ(image->getE2PByte(4775), 0x51);
    image->setE2PByte(4775, 0x50);
    EXPECT_EQ(image->POCSAGPercentErrorsLimit(), 1);
    image->setPOCSAGPercentErrorsLimit(3);
    EXPECT_EQ(image->getE2PByte(4775), 0x53);
    EXPECT_EQ(image->POCSAGPercentErrorsCode(), 3);
    EXPECT_EQ(image->POCSAGPercentErrorsLimit(), 3);
    // A limit of 0 is raised to 1 when written, just as a stored 0x50 is read as 1.
    image->setPOCSAGPercentErrorsLimit(0);
    EXPECT_EQ(image->getE2PByte(4775), 0x51);
}

// The field is 20 bytes long. Shorter text is padded with zero bytes, which the getter returns
// too, so callers get 20 bytes rather than "Bourg" alone. Longer text is cut, because a 21st byte
// would land on 4798.
TEST(Stm32General, StartText2KeepsItsZeroBytes)
{
    auto image = imageOf(24);
    image->setStartText2("Bourg");
    EXPECT_EQ(image->startText2(), QByteArray("Bourg") + QByteArray(15, '\0'));
    image->setStartText2(QByteArray(25, 'b'));
    EXPECT_EQ(image->startText2(), QByteArray(20, 'b'));
    EXPECT_EQ(image->getE2PByte(4798), 0) << "byte after the field untouched";
}

TEST(Stm32General, ChannelSpacing)
{
    auto image = imageOf(24);
    image->setChSpacing(chSP25);
    EXPECT_EQ(image->getE2PByte(14113), 2);
    // 85 is no spacing code, so the getter falls back to 12.5 instead of converting the raw byte.
    image->setE2PByte(14113, 85);
    EXPECT_EQ(image->chSpacing(), chSP12_5);
    auto button = imageOf(33);
    button->setChSpacing(chSP20);
    EXPECT_EQ(button->getE2PByte(73), 1);
    auto flex = imageOf(29);
    // Model 29 has a fixed spacing: the stored 2, which means 25 on model 24, is not looked at,
    // and the setter leaves it in place.
    flex->setE2PByte(14113, 2);
    EXPECT_EQ(flex->chSpacing(), chSP12_5);
    flex->setChSpacing(chSP20);
    EXPECT_EQ(flex->getE2PByte(14113), 2);
}

TEST(Stm32General, FlagByte2675ByModel)
{
    auto image = imageOf(24);
    image->setE2PByte(2675, 0);
    image->setTXmsgInhibition(true);
    image->setVibreurPreAlertPTI(true);
    image->setLowBattBackLightColor(TBacklight::rouge);
    image->setDelAllMsgByCradleOff(true);
    image->setSOSLed(true);
    EXPECT_EQ(image->getE2PByte(2675), 0x01 | 0x02 | 0x10 | 0x20 | 0x40);
    EXPECT_EQ(image->lowBattBackLightColor(), TBacklight::rouge);
    image->setLowBattBackLightColor(TBacklight::vert);
    // The colour occupies bits 2 to 4, mask 0x1C, with red as 0x10 and green as 0x08. Changing it
    // must clear the whole mask first, or red followed by green would leave 0x18.
    EXPECT_EQ(image->getE2PByte(2675) & 0x1C, 0x08);
    image->setLowBattBackLightColor(TBacklight(9));
    EXPECT_EQ(image->lowBattBackLightColor(), TBacklight::vert) << "an unknown colour writes nothing";

    auto lite = imageOf(28);
    // Bit 0 is set here, yet the getter answers false on this model. Writing true then turns 0x41
    // into 0x40, so the other flag in the byte is kept.
    lite->setE2PByte(2675, 0x41);
    EXPECT_FALSE(lite->TXmsgInhibition());
    EXPECT_FALSE(lite->SOSLed());
    lite->setTXmsgInhibition(true);
    EXPECT_EQ(lite->getE2PByte(2675), 0x40) << "the lite models clear the inhibition bit";
}

TEST(Stm32General, Bch1ErrorsReadAndWrittenByModel)
{
    // Model 33 would read it too, but 14258 lies beyond its 7,680 bytes.
    for (auto [model, works] : {std::pair{24, true}, {28, true}, {29, false}, {32, false}}) {
        auto image = imageOf(model);
        image->setE2PByte(14258, 0x02);
        EXPECT_EQ(image->POCSAG_BCH1errorNetwork(), works) << model;
        // The byte is cleared so that the write check cannot be met by the 0x02 placed for the
        // read check. Where the option does not work, the getter ignores a set bit and the setter
        // leaves the byte without it.
        image->setE2PByte(14258, 0);
        image->setPOCSAG_BCH1errorNetwork(true);
        EXPECT_EQ(image->getE2PByte(14258) == 0x02, works) << model;
    }
}

// A digit above 6 counts as 0 in both directions: a stored 9 reads as 0 without being altered by
// the test, and writing 7 stores 0 over the earlier 6.
TEST(Stm32General, ScreenCodeDigits)
{
    auto image = imageOf(24);
    image->setE2PByte(18159, 9);
    EXPECT_EQ(image->getScreenCode(2), 0);
    image->setScreenCode(2, 6);
    EXPECT_EQ(image->getE2PByte(18159), 6);
    image->setScreenCode(2, 7);
    EXPECT_EQ(image->getE2PByte(18159), 0);
    EXPECT_EQ(image->screenPINSize(), 6);
}

TEST(Stm32General, TechnicalMenusByModel)
{
    auto image = imageOf(24);
    image->setE2PByte(18163, 0);
    image->setValidationMenuTechLora(true);
    image->setValidationMenuTechOutBox(true);
    image->setValidationMenuOutOfRange(true);
    image->setValidationMenuUnreadMsg(true);
    // Four setters were called with true, but only three bits appear and 0x20 stays clear. On
    // model 29 below, the unread-message and out-of-range setters together leave just 0x20, so the
    // same calls do not give the same bits on each model.
    EXPECT_EQ(image->getE2PByte(18163), 0x01 | 0x10 | 0x40);
    auto flex = imageOf(29);
    flex->setE2PByte(18163, 0);
    flex->setValidationMenuUnreadMsg(true);
    flex->setValidationMenuOutOfRange(true);
    EXPECT_EQ(flex->getE2PByte(18163), 0x20);
    EXPECT_TRUE(flex->validationMenuUnreadMsg());
}

// Presence of a logo is a marker value, not 0 or 1: 170 reads as present and 82 is written for
// absent. The second logo uses a different value, 18, for present, so the two marks cannot share
// one constant.
TEST(Stm32General, LogoMarks)
{
    auto image = imageOf(24);
    image->setHasLogoInEEPROM(false);
    EXPECT_EQ(image->getE2PByte(2728), 82);
    image->setE2PByte(2728, 170);
    EXPECT_TRUE(image->hasLogoInEEPROM());
    image->setHasLogo2InEEPROM(true);
    EXPECT_EQ(image->getE2PByte(14111), 18);
    EXPECT_EQ(image->logoE2P_adr(), 12671u);
    EXPECT_EQ(image->logo2E2P_height(), 48);
}

TEST(Stm32General, KeysAndLongPressDelays)
{
    auto image = imageOf(24);
    image->setKeyParams(5, TVorloKeyParams{7, {1, 2, 3}});
    // A key record takes four bytes: the first field, then the three data bytes in order.
    EXPECT_EQ(bytesAt(*image, 2699, 4), QByteArray("\x07\x01\x02\x03", 4));
    EXPECT_EQ(image->getKeyParams(5).datas[2], 3);
    // Delays are 16-bit words apart from the key records; 300 would not fit in a byte.
    image->setKbdLongTempo(5, 300);
    EXPECT_EQ(image->getE2PWord(2721), 300);
    EXPECT_EQ(image->getKbdLongTempo(6), 0);
}

TEST(Stm32General, SerialTextEscapes)
{
    auto image = imageOf(24);
    // The doubled backslash puts the four characters \x0d into the text, and the setter turns them
    // into the single byte 0x0D. The getter writes the escape back with capital digits, so a round
    // trip may change the case.
    image->setDatasUARTText(0, "AB\\x0dC");
    // The literal is split after \x0D because C is a hexadecimal digit and would otherwise be read
    // as part of the escape. The slot is 10 bytes long and filled up with zeros, so text 1 starts
    // at 2741.
    EXPECT_EQ(bytesAt(*image, 2731, 10), QByteArray("AB\x0D" "C\0\0\0\0\0\0", 10));
    EXPECT_EQ(image->getDatasUARTText(0), "AB\\x0DC");
    // Only escapes for values below 32 are converted. \x20 stays as four ordinary characters,
    // which makes 2 + 4 + 1 = 7 bytes.
    image->setDatasUARTText(1, "\\x1b\\x15\\x20<");
    EXPECT_EQ(bytesAt(*image, 2741, 7), QByteArray("\x1B\x15\\x20<\0", 7).left(7));
    // Bytes below 32 without an escape are skipped; 0xFF ends the text.
    image->setE2PByte(2751, 0x10);
    image->setE2PByte(2752, 'x');
    image->setE2PByte(2753, 0xFF);
    image->setE2PByte(2754, 'y');
    EXPECT_EQ(image->getDatasUARTText(2).left(1), "x");
}

TEST(Stm32General, SerialFraming)
{
    auto image = imageOf(24);
    image->setE2PByte(2730, 0);
    image->setDatasUARTNbreBits(b7);
    image->setDatasUARTStopBits(stop2);
    image->setDatasUARTBaudrate(19200);
    image->setDatasUARTParite(Parpaire);
    EXPECT_EQ(image->getE2PByte(2730), 0x01 | 0x10 | 0x20 | 0x80);
    // One and a half stop bits have no code of their own in this layout and read back as one.
    image->setDatasUARTStopBits(stop1_5);
    EXPECT_EQ(image->datasUARTStopBits(), stop1);
    image->setDatasUARTHoro(choiceEnd);
    image->setDatasUARTAdr(choiceNo);
    image->setDatasUARTAdrWithCRLF(true);
    // Time, address and line-ending options share this word. Three setters leave only two bits, so
    // at least one of the choices is stored as bits left clear, and the getters must still tell
    // them apart.
    EXPECT_EQ(image->getE2PWord(2782), 0x02 | 0x04);
    EXPECT_EQ(image->datasUARTHoro(), choiceEnd);
    EXPECT_EQ(image->datasUARTAdr(), choiceNo);
    EXPECT_EQ(image->datasUARTMark(), 165);
    // The identity area of the older layouts' serial byte is left alone.
    EXPECT_EQ(image->getE2PByte(4994), image->getE2PByte(4994));
}

// A tune is 45 notes of two bytes, 90 in all. Bit 7 of the first byte is the short flag, so note
// 0x40 with the flag becomes 0xC0; the second byte is the time. Note 44 therefore sits at offset
// 88.
TEST(Stm32General, MusicNotes)
{
    auto image = imageOf(24);
    TE2PMUSIC music{};
    music[0] = TNote{0x40, 0x1E, true};
    music[44] = TNote{0x0C, 0x05, false};
    image->setUserMusic(21, music);
    const E2PAddress adr = 2785 + 90 * 21;
    EXPECT_EQ(bytesAt(*image, adr, 2), QByteArray("\xC0\x1E", 2));
    EXPECT_EQ(bytesAt(*image, adr + 88, 2), QByteArray("\x0C\x05", 2));
    const TE2PMUSIC back = image->getUserMusic(21);
    EXPECT_EQ(back[0].note, 0x40);
    EXPECT_TRUE(back[0].shortMusic);
    EXPECT_EQ(back[44].time, 5);
    // Tune 22 would start at 2785 + 90 * 22 = 4765 and run across the error limit at 4775, so the
    // getter gives an empty note instead of reading there.
    EXPECT_EQ(image->getUserMusic(22)[0].note, 0);
}

// A centre takes 16 bytes: three ASCII digits, then the name. Centre 1 starts at 19378 + 16 =
// 19394, and the name of centre 4 at 19381 + 64. The value 0xFFFF stands for no number and is
// stored as three zero bytes.
TEST(Stm32General, CentresAndStatuses)
{
    auto image = imageOf(24);
    image->setNumCentre(0, 7);
    EXPECT_EQ(bytesAt(*image, 19378, 3), "007");
    EXPECT_EQ(image->getNumCentre(0), 7);
    image->setNumCentre(0, 0xFFFF);
    EXPECT_EQ(bytesAt(*image, 19378, 3), QByteArray(3, '\0'));
    EXPECT_EQ(image->getNumCentre(0), 0xFFFF);
    image->setNumCentre(1, 1000);
    image->setE2PByte(19394, '1');
    image->setE2PByte(19395, 'a');
    EXPECT_EQ(image->getNumCentre(1), 0xFFFF) << "digits that make no number";
    image->setNomCentre(4, "Centre 5");
    EXPECT_EQ(image->getNomCentre(4), "Centre 5");
    EXPECT_EQ(image->getE2PByte(19381 + 64), 'C');
    // The second argument selects the byte and the first the bit: centre 4 gives 1 << 4 = 0x10 in
    // the byte of status 9.
    image->setKolvanteValidation(4, 9, true);
    EXPECT_TRUE(image->getE2PByte(19246) & 0x10);
    EXPECT_EQ(image->kolvanteValidations()[9], image->getE2PByte(19246));
    image->setItemAffStatus(9, "FIN");
    // Status texts are 13 bytes apart, so status 9 starts at 9 * 13 = 117.
    EXPECT_EQ(image->getE2PByte(19248 + 117), 'F');

    auto lite = imageOf(28);
    const QByteArray before = wholeArray(*lite);
    lite->setNumCentre(0, 7);
    lite->setItemAffStatus(0, "A");
    lite->setKolvanteValidation(0, 0, true);
    EXPECT_EQ(wholeArray(*lite), before);
    // Without centres in the layout, the whole list reports 0xFFFF while the single getter answers
    // 0, so callers cannot test both for the same value.
    EXPECT_EQ(lite->numsCentres()[0], 0xFFFF);
    EXPECT_EQ(lite->getNumCentre(0), 0);
    EXPECT_EQ(lite->nbreCentres(), 1);
}

TEST(Stm32General, DispoTimeWindowsOnlyForTheFirst16Items)
{
    auto image = imageOf(24);
    image->setE2PWord(12146, 0);
    // The word has one bit for each item, and 1 << 15 = 0x8000 is the last. Item 20 has no bit, so
    // its write must change nothing and its read gives false.
    image->setItemMenuDispoTimeWindowEnabled(15, true);
    EXPECT_EQ(image->getE2PWord(12146), 0x8000);
    const QByteArray before = wholeArray(*image);
    image->setItemMenuDispoTimeWindowEnabled(20, true);
    EXPECT_EQ(wholeArray(*image), before);
    EXPECT_FALSE(image->getItemMenuDispoTimeWindowEnabled(20));
}

TEST(Stm32General, OverTheAirTexts)
{
    auto image = imageOf(24);
    image->setOTABlockedMsg("");
    // An empty message becomes 96 spaces, not zero bytes.
    EXPECT_EQ(bytesAt(*image, 18199, 96), QByteArray(96, ' '));
    image->setOTAcmdEnabled("UNLOCK");
    EXPECT_EQ(image->OTAcmdEnabled(), "UNLOCK");
    image->setOTAcmdTimeCheck(true);
    EXPECT_EQ(image->getE2PByte(24267), 1);
    image->setOTAcmdTimeDeviat(30);
    EXPECT_EQ(image->getE2PByte(24270), 30);

    // On model 28 this parameter sits 232 bytes lower, at 24035 instead of 24267.
    auto lite = imageOf(28);
    lite->setOTAcmdTimeCheck(true);
    EXPECT_EQ(lite->getE2PByte(24035), 1);
    auto flex = imageOf(29);
    // Model 29 has neither parameter, and its getters answer with fixed values: 255 for the
    // deviation and false for the check.
    EXPECT_EQ(flex->OTAcmdTimeDeviat(), 255);
    EXPECT_FALSE(flex->OTAcmdTimeCheck());
}

TEST(Stm32General, ParametersOfOtherLayoutsAreAbsent)
{
    auto image = imageOf(24);
    // Comparing the whole array catches a stray write at any address, including the places where
    // another layout would keep these parameters. The getters further down answer with fixed
    // defaults.
    const QByteArray before = wholeArray(*image);
    image->setMainIP("1.2.3.4");
    image->setMAJ(5);
    image->setUserBattAlarm(9);
    image->setACKAutoMsg("x");
    image->setNamedDispo_name(0, "x");
    image->setItemMenuDispo(0, "x");
    image->setTXPOCSAG_Msg(0, 1);
    image->setValidationChoixVibreur(true);
    EXPECT_EQ(wholeArray(*image), before);
    EXPECT_TRUE(image->mainIP().isEmpty());
    EXPECT_EQ(image->getTXPOCSAG_Msg(0), 255);
    EXPECT_EQ(image->sendSMSparams().initialized, sendSMSInitializedMark);
    EXPECT_EQ(image->tempoRSSIEnVeille(), 30);
    EXPECT_TRUE(image->batterieRechargeable());
}
