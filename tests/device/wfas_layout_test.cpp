// WPF-AS layout (model 17): identities, profiles, text filters and the
// parameters kept at addresses of their own.
#include "device/VorloWFAS.h"
#include "device/identite.h"

#include <gtest/gtest.h>

namespace {

// The fill zeroes the bytes once the factory has made the image, so a non-zero byte found later
// comes from the setter under test, and a byte that must stay untouched can be checked against 0.
std::unique_ptr<TvorloWFAS_512kE2P> blankWfas()
{
    auto image = TVorloE2P::createAs<TvorloWFAS_512kE2P>(static_cast<TSoftMode>(17));
    image->bytes().fill(0);
    return image;
}

TEST(WfasLayout, SerialTextEscapes)
{
    auto image = blankWfas();
    // The doubled backslashes are C++ escapes: the setter gets the four typed characters \x0d and
    // stores one byte, 13. Hex digits are taken in either case. Text 1 starts at 1233 + 10 = 1243.
    image->setDatasUARTText(1, "<\\x0d\\x0A>");
    EXPECT_EQ(image->getE2PByte(1243), 60);
    EXPECT_EQ(image->getE2PByte(1244), 13);
    EXPECT_EQ(image->getE2PByte(1245), 10);
    EXPECT_EQ(image->getE2PByte(1246), 62);
    EXPECT_EQ(image->getE2PByte(1247), 0);
    EXPECT_EQ(image->getDatasUARTText(1), "<\\x0D\\x0A>");

    // 21 and 27 have escapes; 14 is dropped; 0xFF ends the text.
    const quint8 stored[] = {21, 'a', 14, 27, 0xFF, 'z'};
    for (int i = 0; i < 6; ++i)
        image->setE2PByte(1233 + i, stored[i]);
    EXPECT_EQ(image->getDatasUARTText(0), "\\x15a\\x1B");
    // An escape of a code that is not a control stays as typed; ten bytes at most.
    image->setDatasUARTText(4, "\\x41BCDEFGHIJ");
    // Text 4 starts at 1233 + 40 = 1273. 0x41 is a letter, not a control, so its four characters
    // stay and count towards the ten: of the 13 typed, HIJ is cut.
    EXPECT_EQ(image->getE2PRawText(1273, 10), "\\x41BCDEFG");
    // Index 5 is one past the last text. Ten bytes from 1283 would run over the output flags at
    // 1284.
    image->setDatasUARTText(5, "X");
    EXPECT_EQ(image->getE2PByte(1283), 0);
    EXPECT_TRUE(image->getDatasUARTText(5).isEmpty());
}

TEST(WfasLayout, ProfileNibblesAndStorage)
{
    auto image = blankWfas();
    // An identity has six bytes from 4086, and a profile one nibble of them: profile 3 is in byte
    // 3 / 2 = 1 and, being odd, takes the high half.
    image->setProfileValidationForAnIdentity(3, 2, 0x1);
    EXPECT_EQ(image->getE2PByte(4099), 0x10);  // high nibble of 4086 + 12 + 1
    EXPECT_EQ(image->getProfileValidationForAnIdentity(3, 2), 1);
    EXPECT_TRUE(image->getProfileValidForAnIdentityAndAssAdr(3, 2, 0));
    image->setProfileValidForAnIdentityAndAssAdr(3, 2, 1, true);  // one sub-address only
    EXPECT_EQ(image->getE2PByte(4099), 0x10);
    image->setProfileValidationForAnIdentity(3, 16, 0x1);  // 16 identities
    EXPECT_EQ(image->getE2PByte(4086 + 6 * 16 + 1), 0);

    TProfile p;
    p.nom = "ABC";
    p.flags = 0x08;
    image->setProfile(11, p);
    // The slot of profile 11 starts at 3834 + 231 = 4065 and ends at 4085, just below the identity
    // validations at 4086. A shorter name is closed with 0xFF.
    const E2PAddress name = 3834 + 21 * 11;
    EXPECT_EQ(image->getE2PByte(name + 2), 'C');
    EXPECT_EQ(image->getE2PByte(name + 3), 0xFF);
    EXPECT_EQ(image->getE2PByte(name + 20), 0);
    EXPECT_EQ(image->getE2PByte(3822 + 11), 0x08);
    // Sound level 0 is not stored as 0: its code is 4, kept in the top three bits, which gives
    // 128.
    image->setProfileSoundLevel(0, 0);
    EXPECT_EQ(image->getE2PByte(3810), 4 << 5);
    TTextFilterValidParams v{};
    v.ledsValid = true;
    image->setProfileValidParams(11, v);
    EXPECT_EQ(image->getE2PByte(4475 + 11), 2);
    EXPECT_EQ(image->getE2PByte(3822 + 11), 0x09);
    image->setEnabledProfiles(0xFFFF);
    EXPECT_EQ(image->getE2PWord(3808), 0xFFFF);
}

TEST(WfasLayout, IdentitiesWithOneSubAddress)
{
    auto image = blankWfas();
    TIdentite id(4, 1234570);
    // setIdentite takes the identity by reference and marks it valid itself, so bit 24 is stored
    // although valide is false here.
    id.valide = false;
    id.sousAdresses[0].melodie = 7;
    id.sousAdresses[1].melodie = 9;  // not stored
    image->setIdentite(0, id);
    EXPECT_TRUE(id.valide);
    EXPECT_EQ(image->getE2PCardinal(3312), 1234570u + (1u << 24));
    EXPECT_EQ(image->getE2PByte(3394) & 31, 7);
    EXPECT_EQ(image->getE2PByte(3398), 0);  // the next identity's record

    const auto back = image->getIdentite(0);
    EXPECT_EQ(back->sousAdresses.size(), 4u);
    EXPECT_EQ(back->sousAdresses[0].melodie, 7);
    EXPECT_EQ(back->alerte_.laMelodie, 170);

    // Bit 25 is set so that a check for just any bit above the address would wrongly pass:
    // validity hangs on bit 24 alone.
    image->setE2PCardinal(3312 + 4, 1234571u + (1u << 25));  // bit 24 clear
    EXPECT_FALSE(image->getIdentite(1)->valide);
    EXPECT_EQ(image->getIdentite(16)->identity, 0u);

    // Names are numbered from 1, so 16 is slot 15, at 3456 + 315 = 3771. The slot ends at 3791; a
    // longer write would reach the bytes setDatasUARTValid uses from 3792.
    image->setIdentName(16, "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(image->getE2PRawText(3456 + 21 * 15, 21), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(image->getIdentName(16), "ABCDEFGHIJKLMNOPQRST");
    image->setIdentitieSoundLevel(2, {2, 1, 1, 1});
    // Only the first level has a place in the record; the other three read as 5 though 1 was
    // given. Level 2 is stored as 3, above the melody bits of byte 3392 + 4 * 2 + 2.
    EXPECT_EQ(image->getIdentitieSoundLevel(2), (TAdrSoundLevels{2, 5, 5, 5}));
    EXPECT_EQ(image->getE2PByte(3392 + 8 + 2) >> 5, 3);
    image->setUsedIdents(3);
    EXPECT_EQ(image->usedIdents(), 16);
}

TEST(WfasLayout, TextFiltersAtTheirOwnPlace)
{
    auto image = blankWfas();
    TFilterText f;
    f.defined = true;
    f.text = "ALERTE";
    f.params.textVisible = true;
    f.params.blueFlag = true;
    f.validParams = {true, true, true, true, false};
    f.soundLevel = 3;
    f.deleteLength = 7;
    image->setTextFilter(4, f);
    // Filter 4 has its text at 4268 + 21 * 4 = 4352, its defined flag as bit 4 (16) of byte 4373,
    // and its option bytes from 4454 + 3 * 4 = 4466.
    EXPECT_EQ(image->getE2PRawText(4268 + 84, 21), "ALERTE");
    EXPECT_EQ(image->getE2PByte(4373), 16);
    EXPECT_EQ(image->getE2PByte(4454 + 12), 1);
    EXPECT_EQ(image->getE2PByte(4456 + 12), 2);
    EXPECT_EQ(image->getE2PByte(4469 + 4), 16);
    EXPECT_EQ(image->getE2PByte(17240 + 4), 0);  // no delete length on this pager
    const TFilterText back = image->getTextFilter(4);
    EXPECT_TRUE(back.defined);
    EXPECT_EQ(back.text, "ALERTE");
    EXPECT_EQ(back.soundLevel, 3);
    EXPECT_FALSE(back.validParams.vibreurValid);
    EXPECT_EQ(back.deleteLength, 0);

    image->setTextFilterADRflagsEnable(3, {0x1F, 0x3, 0, 0});
    EXPECT_EQ(image->getE2PByte(4374 + 3), 0x1F);
    EXPECT_EQ(image->getTextFilterADRflagsEnable(3), (TTEXTFILTER_ADR_FlagsEnable{0x1F, 0, 0, 0}));
}

TEST(WfasLayout, OwnAddressesOfPlainParameters)
{
    auto image = blankWfas();
    image->setPredefMsg(15, "QUINZE");
    EXPECT_EQ(image->getE2PPagerText(80 + 600, 40), "QUINZE");
    image->setPredefMsg(16, "X");
    EXPECT_TRUE(image->getPredefMsg(16).isEmpty());
    image->setNoSoundStart({22, 30});
    EXPECT_EQ(image->getE2PByte(75), 30);
    EXPECT_EQ(image->getE2PByte(76), 22);
    image->setLowBattAlert(4);
    EXPECT_EQ(image->getE2PByte(1292), 4);
    EXPECT_EQ(image->getE2PByte(1291), 204);
    image->setE2PByte(3281, 0x23);
    // The order of the two getters matters: POCSAGPercentErrorsLimit rewrites the byte from 0x23
    // to 0x51, so the getter that must leave it alone has to be tried first.
    EXPECT_EQ(image->POCSAGPercentErrorsCode(), 1);
    EXPECT_EQ(image->getE2PByte(3281), 0x23) << "reading the code repairs nothing";
    EXPECT_EQ(image->POCSAGPercentErrorsLimit(), 1);
    EXPECT_EQ(image->getE2PByte(3281), 0x51);
    image->setStartText2("AB");
    EXPECT_EQ(image->startText2(), QByteArray("AB") + QByteArray(18, '\0'));
    image->setDatasUARTNbreBits(b7);
    image->setDatasUARTBaudrate(19200);
    EXPECT_EQ(image->getE2PByte(1232), 16 | 1);
    EXPECT_EQ(image->datasUARTBaudrate(), 19200u);
    image->setDatasUARTValid(5, 3, true);
    // There is one flag for the identity: sub-address 3 was given, yet bit 0 is set and not bit 3.
    EXPECT_EQ(image->getE2PByte(3792 + 5), 1);
    EXPECT_EQ(image->datasUARTMark(), 165);
    image->setOutOfRangeSoundVolume(2);
    EXPECT_EQ(image->getE2PByte(4489), 3);
    image->setHasLogoInEEPROM(false);
    // The logo mark is a code, not 0 or 1: false is written as 82, and 170 reads as true.
    EXPECT_EQ(image->getE2PByte(1230), 82);
    image->setE2PByte(1230, 170);
    EXPECT_TRUE(image->hasLogoInEEPROM());
    EXPECT_EQ(image->logoE2P_adr(), 750u);
}

// Time stamp in masks 1 and 2, address in masks 4 and 8, CR LF after the
// address (inverted) in mask 16: each setting leaves the others alone.
TEST(WfasLayout, SerialOutputFlagsOwnTheirBits)
{
    struct Case {
        TChoice_No_Start_End horo, adr;
        bool crlf;
        quint8 stored;
    };
    // choiceStart sets no bit, so the masks of the other choices add up: both at the end without
    // CR LF is 0x02 + 0x08 + 0x10 = 0x1A.
    const Case cases[] = {
        {choiceStart, choiceStart, true, 0x00},  {choiceNo, choiceStart, true, 0x01},
        {choiceEnd, choiceStart, true, 0x02},    {choiceStart, choiceNo, true, 0x04},
        {choiceStart, choiceEnd, true, 0x08},    {choiceStart, choiceStart, false, 0x10},
        {choiceEnd, choiceEnd, false, 0x1A},     {choiceNo, choiceNo, false, 0x15},
    };
    for (const Case &c : cases) {
        auto image = blankWfas();
        image->setE2PByte(1285, 0xA5);  // the word's high byte is not touched
        image->setDatasUARTAdrWithCRLF(c.crlf);
        image->setDatasUARTHoro(c.horo);
        image->setDatasUARTAdr(c.adr);
        EXPECT_EQ(image->getE2PByte(1284), c.stored) << int(c.stored);
        EXPECT_EQ(image->getE2PByte(1285), 0xA5);
        EXPECT_EQ(image->datasUARTHoro(), c.horo) << int(c.stored);
        EXPECT_EQ(image->datasUARTAdr(), c.adr) << int(c.stored);
        EXPECT_EQ(image->datasUARTAdrWithCRLF(), c.crlf) << int(c.stored);
    }
}

TEST(WfasLayout, FeaturesThePagerLacks)
{
    auto image = blankWfas();
    EXPECT_EQ(image->frequenceSynthetiseur(), 148812500u);
    image->setFrequenceSynthetiseur(1);
    EXPECT_EQ(image->frequenceSynthetiseur(), 148812500u);
    image->setLongGeofencing(1, 0, 5);
    image->setNbrePointsGeofencing(3);
    EXPECT_EQ(image->getE2PByte(3630), 0);  // inside the identity names here
    EXPECT_EQ(image->nbrePointsGeofencing(), 0);
    image->setTempoPTI(9);
    EXPECT_EQ(image->getE2PByte(7100), 0);
    EXPECT_EQ(image->getNumCentre(0), 65535);
    // The base layout's field-strength delay would sit inside the third
    // predefined message.
    image->setPredefMsg(2, "0123456789ABCDEFGHIJ");
    // The third message starts at 80 + 40 * 2 = 160; a write that still went through would show as
    // a changed character.
    image->setTempoRSSIEnVeille(30);
    EXPECT_EQ(image->getPredefMsg(2), "0123456789ABCDEFGHIJ");
    EXPECT_EQ(image->tempoRSSIEnVeille(), 0);
    EXPECT_EQ(image->getPinCodeAdr(), 0u);
    image->setOptions2Flag1(1, true);
    EXPECT_FALSE(image->getOptions2Flag1(1));
    TvorloWPsSignalingModeParams p{};
    // 42 tells an untouched structure from a cleared one, which the zeros of p{} could not.
    p.music = 42;
    image->signalingModeOnCradle(p);
    EXPECT_EQ(p.music, 42);
}

}  // namespace
