// Base layout: reception profiles, menu validations, the availability, ACK,
// transmitted-message and status lists, and the centres.
#include "device/vorlo.h"
#include "base_images.h"

#include <gtest/gtest.h>

#include <memory>

using jovtest::blankImage;
using jovtest::storedBytes;

// --- Profiles ----------------------------------------------------------------------

TEST(BaseProfiles, NameIsPaddedWith0xFFAndCutAt15)
{
    // A profile record is 17 bytes: 15 for the name, a zero and the flags. "Jour" thus gives 4
    // characters, 11 bytes of 0xFF, the zero and 0x5A. The sub-address mask lives elsewhere, in a
    // table of 32-bit words.
    auto image = blankImage(SMVorlo3r2);
    TProfile p;
    p.nom = "Jour";
    p.flags = 0x5A;
    p.subAdresses = 0x12345678;
    image->setProfile(0, p);
    const E2PAddress r = 4333;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&image->bytes()[r]), 17),
              QByteArray("Jour") + QByteArray(11, char(0xFF)) + QByteArray(1, 0) + QByteArray(1, 0x5A));
    EXPECT_EQ(image->getE2PCardinal(5052), 0x12345678u);
    const TProfile back = image->getProfile(0);
    EXPECT_EQ(back.nom, QByteArray("Jour"));
    EXPECT_EQ(back.flags, 0x5A);
    EXPECT_EQ(back.subAdresses, 0x12345678u);

    p.nom = "ABCDEFGHIJKLMNOPQRST";
    // The 20 characters are cut to 15, and the zero at offset 15 keeps its place. Profile 11 is
    // the second record of the last block, so its mask is 4 bytes into the table at 7338.
    image->setProfile(11, p);
    EXPECT_EQ(image->getProfile(11).nom, QByteArray("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(image->getE2PCardinal(7338 + 4), 0x12345678u);
}

// The twelve profiles sit in three separate blocks: 0 to 3 at 4333, 4 to 9 at 7112, 10 and 11 at
// 7304. Their mask tables start at 5052, 7214 and 7338. Profile 9 is entry 5 of its block, so its
// record is at 7112 + 5 * 17 and its mask at 7214 + 5 * 4.
TEST(BaseProfiles, RecordsOfTheThreeBlocks)
{
    struct Case {
        int profile;
        E2PAddress record;
        E2PAddress mask;
    };
    for (const Case c : {Case{3, 4333 + 51, 5052 + 12}, Case{4, 7112, 7214}, Case{9, 7112 + 85, 7214 + 20},
                         Case{10, 7304, 7338}}) {
        SCOPED_TRACE(c.profile);
        // A fresh image per case prevents bytes written for one profile from hiding a wrong
        // address in the next.
        auto image = blankImage(SMVorlo3r2);
        TProfile p;
        p.nom = "P";
        p.flags = 0x81;
        p.subAdresses = 0xA5A5A5A5;
        image->setProfile(c.profile, p);
        EXPECT_EQ(image->getE2PByte(c.record), 'P');
        EXPECT_EQ(image->getE2PByte(c.record + 16), 0x81);
        EXPECT_EQ(image->getE2PCardinal(c.mask), 0xA5A5A5A5u);
    }
    auto image = blankImage(SMVorlo3r2);
    TProfile p;
    p.nom = "x";
    // Profile 12 must be refused. Continuing the last block would put it at 7304 + 34 = 7338, on
    // top of the mask of profile 10.
    image->setProfile(12, p);
    EXPECT_TRUE(image->getProfile(12).nom.isEmpty());
}

// Bits 0 to 7 are in byte 4332 and the following ones in byte 7111, so profile 10 becomes bit 2
// there, value 4. Bit 20 has no profile behind it and is dropped.
TEST(BaseProfiles, EnabledProfilesUseTwoBytes)
{
    auto image = blankImage(SMVorlo3r2);
    image->setEnabledProfiles((quint64(1) << 10) | 1 | (quint64(1) << 20));
    EXPECT_EQ(image->getE2PByte(4332), 1);
    EXPECT_EQ(image->getE2PByte(7111), 4);
    EXPECT_EQ(image->enabledProfiles(), (quint64(1) << 10) | 1);
}

// Membership is recorded twice: as bit 4 * identity + sub-address of the profile's mask and as the
// identity's bit in the flags byte. Profile 5 is entry 1 of the second block, so its mask is at
// 7218 and its flags at 7112 + 17 + 16 = 7145. Bit 4 * 3 + 2 = 14 falls in the mask's second byte
// as 0x40.
TEST(BaseProfiles, SubAddressMembershipKeepsTheIdentityBit)
{
    auto image = blankImage(SMVorlo3r2);
    image->setProfileValidForAnIdentityAndAssAdr(5, 3, 2, true);
    EXPECT_EQ(image->getE2PByte(7219), 0x40) << "bit 14 of the mask at 7218";
    EXPECT_EQ(image->getE2PByte(7145), 0x08) << "bit 3 of the flags byte";
    EXPECT_TRUE(image->getProfileValidForAnIdentityAndAssAdr(5, 3, 2));
    EXPECT_FALSE(image->getProfileValidForAnIdentityAndAssAdr(5, 3, 1));

    // The identity bit has to outlive the removal of one sub-address as long as another is still a
    // member; it is cleared with the last one. Clearing it too early would disable the remaining
    // sub-addresses, since reading needs both bits.
    image->setProfileValidForAnIdentityAndAssAdr(5, 3, 0, true);
    image->setProfileValidForAnIdentityAndAssAdr(5, 3, 2, false);
    EXPECT_EQ(image->getE2PByte(7145), 0x08) << "another sub-address of identity 3 remains";
    image->setProfileValidForAnIdentityAndAssAdr(5, 3, 0, false);
    EXPECT_EQ(image->getE2PByte(7145), 0);
    EXPECT_EQ(image->getE2PCardinal(7218), 0u);

    // The mask bit alone is not enough: the identity bit must be set too.
    image->setE2PCardinal(7218, 1u << 14);
    EXPECT_FALSE(image->getProfileValidForAnIdentityAndAssAdr(5, 3, 2));
    // Profile 12 and identity 8 are both out of range. Identity 8 would need bit 32 of a 32-bit
    // mask, so the mask of profile 0 is checked to be still empty.
    image->setProfileValidForAnIdentityAndAssAdr(12, 0, 0, true);
    image->setProfileValidForAnIdentityAndAssAdr(0, 8, 0, true);
    EXPECT_FALSE(image->getProfileValidForAnIdentityAndAssAdr(12, 0, 0));
    EXPECT_EQ(image->getE2PCardinal(5052), 0u);
}

// The melody is stored as it is at 7346 plus the profile number, while the sound level is stored
// at 7420 plus the number as 5 minus the level: a stored 2 reads as 3. Beyond profile 11 the reads
// give melody 0 and level 5.
TEST(BaseProfiles, MelodyAndSoundLevel)
{
    auto image = blankImage(SMVorlo3r2);
    image->setprofileSound(11, 9);
    EXPECT_EQ(image->getE2PByte(7346 + 11), 9);
    image->setprofileSound(12, 9);
    EXPECT_EQ(image->getprofileSound(12), 0);
    image->setE2PByte(7431, 2);
    EXPECT_EQ(image->getProfileSoundLevel(11), 3);
    EXPECT_EQ(image->getProfileSoundLevel(12), 5);
    image->setProfileSoundLevel(0, 1);
    EXPECT_EQ(image->getE2PByte(7420), 4);

    // On this model the level reads as 5 and the setter does nothing; had level 1 been stored, the
    // byte would now be 4.
    auto other = blankImage(SMVorlo3_128ti);
    other->setE2PByte(7420, 0);
    other->setProfileSoundLevel(0, 1);
    EXPECT_EQ(other->getProfileSoundLevel(0), 5);
    EXPECT_EQ(other->getE2PByte(7420), 0);
}

// The extended view spreads one profile over the record's flags, the enabled bits, the melody and
// sound-level tables and the mask. Fields without a place in this layout, the colours and the
// frequency, are dropped on writing and come back as false and 0.
TEST(BaseProfiles, ExtendedProfileViewOnModel3)
{
    auto image = blankImage(SMVorlo3r2);
    TExtendedProfile in;
    in.defined = true;
    in.name = "Nuit";
    in.params.topLed = true;
    in.params.vibreurAvantSon = true;
    in.params.blueFlag = true; // no colours in this layout
    in.validParams.musicValid = true;
    in.music = 7;
    in.soundLevel = 2;
    in.FRX = 169.5;
    in.subAdresses = 0xF;
    image->setExtendedProfile(2, in);
    // The 1 is the shared override bit, raised here by musicValid alone; 2 is topLed and 16 is
    // vibreurAvantSon.
    EXPECT_EQ(image->getE2PByte(4333 + 34 + 16), 1 + 2 + 16);
    // Setting defined switches on the profile's enabled bit, and profile 2 is bit 2, value 4.
    EXPECT_EQ(image->getE2PByte(4332), 4);

    const TExtendedProfile out = image->getExtendedProfile(2);
    EXPECT_TRUE(out.defined);
    EXPECT_EQ(out.name, QByteArray("Nuit"));
    EXPECT_TRUE(out.params.topLed);
    EXPECT_FALSE(out.params.bottomLed);
    EXPECT_TRUE(out.params.vibreurAvantSon);
    EXPECT_FALSE(out.params.blueFlag);
    // There is a single override bit, so the separate validities can't be told apart after
    // storing. Just musicValid was set, yet the LEDs and the vibrator read as valid too; the
    // backlight does not take part on this model.
    EXPECT_FALSE(bool(out.validParams.backLightValid));
    EXPECT_TRUE(bool(out.validParams.ledsValid));
    EXPECT_TRUE(bool(out.validParams.vibreurValid));
    EXPECT_EQ(out.music, 7);
    EXPECT_EQ(out.soundLevel, 2);
    EXPECT_EQ(out.FRX, 0.0L) << "no per-profile frequency in this layout";
    EXPECT_EQ(out.subAdresses, 0xFu);

    // With no validity left the override bit is cleared again, and defined = false takes back the
    // enabled bit.
    in.defined = false;
    in.validParams = TTextFilterValidParams{};
    image->setExtendedProfile(2, in);
    EXPECT_EQ(image->getE2PByte(4333 + 34 + 16) & 1, 0);
    EXPECT_FALSE(image->getExtendedProfile(2).defined);
}

TEST(BaseFilters, TextFiltersAreEmptyInThisLayout)
{
    auto image = blankImage(SMVorlo3r2);
    const TFilterText f = image->getTextFilter(3);
    EXPECT_FALSE(f.defined);
    EXPECT_TRUE(f.text.isEmpty());
    EXPECT_TRUE(image->getPredefMsg(0).isEmpty());
}

// --- Menu validations ----------------------------------------------------------------

TEST(BaseMenus, ModelRulesOfTheMenuBits)
{
    // The place of a menu bit depends on the model: the identities menu is bit 2 of byte 53 here
    // but bit 1 of byte 7439 on model 3. Using the wrong byte would set an unrelated option.
    auto model1 = blankImage(SMVorloWP);
    model1->setValidationMenuFastGroupMonitoring(true);
    model1->setValidationMenuIdents(true);
    EXPECT_EQ(model1->getE2PByte(56), 1);
    EXPECT_EQ(model1->getE2PByte(53), 4);
    EXPECT_TRUE(model1->validationMenuIdents());

    auto model3 = blankImage(SMVorlo3r2);
    // The bit is planted directly, so the false result comes from the model check and not from an
    // empty image.
    model3->setE2PByte(56, 1);
    EXPECT_FALSE(model3->validationMenuFastGroupMonitoring());
    model3->setValidationMenuIdents(true);
    EXPECT_EQ(model3->getE2PByte(7439), 2);
    EXPECT_EQ(model3->getE2PByte(53), 0);
    // The two further options add 1 and 4 to the same byte and must keep the 2 already there.
    model3->setValidationMenuVolume(true);
    model3->setValidationMenuKbdBacklight(true);
    EXPECT_EQ(model3->getE2PByte(7439), 2 + 4 + 1);

    auto model0 = blankImage(SMVorlo3r1);
    // Even with the whole byte set, model 0 reports neither option.
    model0->setE2PByte(7439, 0xFF);
    EXPECT_FALSE(model0->validationMenuVolume());
    EXPECT_FALSE(model0->validationMenuKbdBacklight());

    auto model24 = blankImage(SMVorloIOT);
    // Bit 5 of byte 55 is ignored on this model, while model 3 below stores the option in that
    // very bit.
    model24->setE2PByte(55, 32);
    EXPECT_FALSE(model24->validationMajEtat());
    model3->setValidationMajEtat(true);
    EXPECT_EQ(model3->getE2PByte(55), 32);
}

TEST(BaseMenus, SilentNewDispoOnlyOutsideModeVorlowAndVesk)
{
    auto model12 = blankImage(SMVorloVesk);
    model12->setE2PByte(4505, 2);
    EXPECT_FALSE(model12->silentNewDispo());
    auto model3 = blankImage(SMVorlo3r2);
    model3->setSilentNewDispo(true);
    EXPECT_EQ(model3->getE2PByte(4505), 2);
    EXPECT_TRUE(model3->silentNewDispo());
}

// --- Lists ---------------------------------------------------------------------------

TEST(BaseLists, AvailabilityItemsBeyondTenOnModel3Only)
{
    // Items from 10 on live in a block apart from the first ten, which start at 2885. There are 30
    // items, so index 30 is ignored and reads as empty.
    auto model3 = blankImage(SMVorlo3r2);
    model3->setItemMenuDispo(12, "Renfort");
    EXPECT_EQ(model3->getE2PByte(7725), 'R');
    EXPECT_EQ(model3->getItemMenuDispo(12), QByteArray("Renfort"));
    model3->setItemMenuDispo(30, "x");
    EXPECT_TRUE(model3->getItemMenuDispo(30).isEmpty());
    model3->setItemMenuDispo(0, "Disponible");
    EXPECT_EQ(model3->itemsMenuDispo()[0], QByteArray("Disponible"));

    // On this model neither block is available: the planted 'R' is not read, and even item 0 is
    // not written.
    auto model1 = blankImage(SMVorloWP);
    model1->setE2PByte(7725, 'R');
    EXPECT_TRUE(model1->getItemMenuDispo(12).isEmpty());
    model1->setItemsMenuDispo(TMenuDispoLines{"A"});
    EXPECT_EQ(model1->getE2PByte(2885), 0);
    EXPECT_TRUE(model1->itemsMenuDispo()[0].isEmpty());
}

// The first argument is the centre, which selects the bit, and the second is the item, which
// selects the byte. Items 10 to 29 are in a second block at 8085, so item 29 is at 8085 + 19.
TEST(BaseLists, KolvanteValidationsAreCentreBits)
{
    auto model3 = blankImage(SMVorlo3r2);
    model3->setE2PByte(4319, 0x81);
    model3->setKolvanteValidation(2, 4, true);
    EXPECT_EQ(model3->getE2PByte(4319), 0x85);
    // There are five centres, so centre 5 is refused. Bits above them are preserved when writing
    // but not reported: bit 7 is set in 0x85, yet centre 7 reads as false.
    model3->setKolvanteValidation(5, 4, true);
    EXPECT_EQ(model3->getE2PByte(4319), 0x85);
    EXPECT_FALSE(model3->getKolvanteValidation(7, 4));
    model3->setKolvanteValidation(0, 29, true);
    EXPECT_EQ(model3->getE2PByte(8085 + 19), 1);
    EXPECT_TRUE(model3->getKolvanteValidation(0, 29));
    EXPECT_EQ(model3->kolvanteValidations()[4], 0x85);

    auto model1 = blankImage(SMVorloWP);
    model1->setKolvanteValidation(0, 12, true);
    EXPECT_EQ(model1->getE2PByte(8085 + 2), 0);
}

TEST(BaseLists, AckAndTransmittedMessagesOnFamily0Only)
{
    auto model3 = blankImage(SMVorlo3r2);
    TMenuACKLines acks;
    acks[9] = "Arriv\xE9""e";
    model3->setItemsMenuACK(acks);
    EXPECT_EQ(model3->getE2PByte(3085 + 180 + 5), 17) << "é in the pager set";
    EXPECT_EQ(model3->itemsMenuACK()[9], acks[9]);
    TMenuPredefTXMsgLines msgs;
    msgs[0] = "Message";
    model3->setPredefTXMsg(msgs);
    EXPECT_EQ(model3->predefTXMsg()[0], QByteArray("Message"));

    auto model1 = blankImage(SMVorloWP);
    model1->setItemsMenuACK(acks);
    // The second list starts at 3285, after ten lines of 20 bytes. The 'Z' put there must not show
    // up, because this model does not offer the list.
    model1->setE2PByte(3285, 'Z');
    EXPECT_EQ(model1->getE2PByte(3085 + 180), 0);
    EXPECT_TRUE(model1->predefTXMsg()[0].isEmpty());
}

TEST(BaseLists, StatusItems)
{
    auto model3 = blankImage(SMVorlo3r2);
    // The text is exactly 20 characters and fills its slot with no terminating zero, so the reader
    // has to stop at the slot's width. Item 29 is entry 19 of the second block at 8105.
    model3->setItemAffStatus(29, "Dernier statut long!");
    EXPECT_EQ(model3->getE2PByte(8105 + 19 * 20), 'D');
    EXPECT_EQ(model3->getItemAffStatus(29), QByteArray("Dernier statut long!"));
    TAffStatusLines lines;
    lines[1] = "Statut 2";
    model3->setItemsAffStatus(lines);
    EXPECT_EQ(model3->getItemAffStatus(1), QByteArray("Statut 2"));

    // This model has the first ten items but not the second block: item 10 is refused while item 1
    // still works.
    auto model2 = blankImage(SMVorloWPs);
    model2->setItemAffStatus(10, "x");
    EXPECT_EQ(model2->getE2PByte(8105), 0);
    model2->setItemsAffStatus(lines);
    EXPECT_EQ(model2->itemsAffStatus()[1], QByteArray("Statut 2"));
}

// The count is the number of entries before the first 65535, but at least 1. In the first case 120
// and 340 count, and 560 after the gap does not. The numbers behind a gap are still stored and
// returned unchanged.
TEST(BaseLists, CentreCount)
{
    struct Case {
        TNumCentresArray numbers;
        int count;
    };
    for (const Case &c : {Case{{120, 340, 65535, 560, 65535}, 2}, Case{{65535, 1, 2, 3, 4}, 1},
                          Case{{1, 2, 3, 4, 5}, 5}}) {
        auto image = blankImage(SMVorlo3r2);
        image->setNumsCentres(c.numbers);
        EXPECT_EQ(image->nbreCentres(), c.count);
        EXPECT_EQ(image->numsCentres(), c.numbers);
    }
    auto image = blankImage(SMVorlo3r2);
    // Centres are numbered 0 to 4, so index 5 is ignored on writing and reads as 0, or as an empty
    // name.
    image->setNumCentre(5, 7);
    EXPECT_EQ(image->getNumCentre(5), 0);
    image->setNomCentre(4, "Centre cinq");
    EXPECT_EQ(image->getE2PByte(3495 + 80), 'C');
    EXPECT_EQ(image->nomsCentres()[4], QByteArray("Centre cinq"));
    EXPECT_TRUE(image->getNomCentre(5).isEmpty());
}

// Just the first byte decides whether the item is empty. A 0xFF further on counts as an ordinary
// character: 'B', 'A' and 0xFF give a length of 3, ended by the zero that follows.
TEST(BaseLists, AskStaffItemStartingWith0xFFIsEmpty)
{
    auto image = blankImage(SMVorlo3r2);
    image->setE2PByte(3609, 0xFF);
    image->setE2PByte(3610, 'A');
    EXPECT_TRUE(image->askStaffItem().isEmpty());
    image->setE2PByte(3609, 'B');
    image->setE2PByte(3611, 0xFF);
    EXPECT_EQ(image->askStaffItem().size(), 3);
}

TEST(BaseLists, TempoVisuDispoIsZeroOnModeVorlow)
{
    auto model1 = blankImage(SMVorloWP);
    model1->setTempoVisuDispo(500);
    EXPECT_EQ(model1->tempoVisuDispo(), 0);
    auto model3 = blankImage(SMVorlo3r2);
    model3->setTempoVisuDispo(500);
    // The three delays are separate 16-bit words, two of them side by side at 4507 and 4509, so
    // different values are used to show up an overlap or a swap.
    model3->setTempoReportDispo(600);
    model3->setTempoRetryACK(700);
    EXPECT_EQ(model3->getE2PWord(4507), 500);
    EXPECT_EQ(model3->getE2PWord(4509), 600);
    EXPECT_EQ(model3->getE2PWord(4039), 700);
}

namespace {

// A layout that keeps a receive frequency and validity flags per profile, as
// the larger layouts do, to see what the extended view hands them.
class ProfileFRXImage : public TVorloE2P
{
public:
    // These overrides ignore the profile number and share one value, which is enough because the
    // test below uses a single profile.
    quint32 getProfileFRX(int) override { return frx; }
    void setProfileFRX(int, quint32 value) override { frx = value; }
    TTextFilterValidParams getProfileValidParams(int) override { return valid; }
    void setProfileValidParams(int, const TTextFilterValidParams &value) override { valid = value; }
    // The fields are public so that the test can see the raw value handed to the layout before it
    // is converted back.
    quint32 frx = 0;
    TTextFilterValidParams valid{};
};

} // namespace

// The frequency is given in MHz and handed over as whole Hz in 32 bits, so 169.4125 becomes
// 169412500. Negative values are limited to 0, and 5000 MHz, which would be 5000000000 Hz, to
// 4294967295.
TEST(BaseProfiles, ExtendedProfileOnOtherModelsUsesTheLayoutsValidityAndFrequency)
{
    ProfileFRXImage image;
    image.setSoftMode(SMVorlo3_128ti);
    TExtendedProfile in;
    in.validParams.backLightValid = true;
    struct Case {
        long double mhz;
        quint32 hz;
    };
    for (const Case c : {Case{169.4125L, 169412500u}, Case{-3.0L, 0u}, Case{5000.0L, 4294967295u}}) {
        in.FRX = c.mhz;
        image.setExtendedProfile(1, in);
        EXPECT_EQ(image.frx, c.hz);
    }
    EXPECT_TRUE(bool(image.valid.backLightValid));
    EXPECT_EQ(image.getE2PByte(4333 + 17 + 16) & 1, 1) << "backlight validity alone sets bit 0 here";
    const TExtendedProfile out = image.getExtendedProfile(1);
    EXPECT_TRUE(bool(out.validParams.backLightValid));
    // On this model the validity comes from the layout's own flags and not from bit 0: the bit is
    // set, yet the LEDs read as not valid.
    EXPECT_FALSE(bool(out.validParams.ledsValid));
    // The loop leaves the limited value of its last case in place, so this reads 4294.967295 MHz
    // and not the 5000 that was given.
    EXPECT_EQ(out.FRX, 4294967295u / 1000000.0L);
}

// The flags byte serves both views: identity n's bit is also a signalling
// bit of the extended view.
TEST(BaseProfiles, IdentityAndExtendedViewsShareTheFlagsByte)
{
    // Adding identity 1 with sub-address 3 sets flag bit 1, which is also topLed, and mask bit 4 *
    // 1 + 3 = 7; identity 0 sets flag bit 0 and mask bit 0. Changing a membership therefore also
    // changes how the profile signals, and the other way round.
    auto image = blankImage(SMVorlo3r2);
    image->setProfileValidForAnIdentityAndAssAdr(0, 1, 3, true);
    image->setProfileValidForAnIdentityAndAssAdr(0, 0, 0, true);
    const TExtendedProfile extended = image->getExtendedProfile(0);
    EXPECT_TRUE(extended.params.topLed);
    EXPECT_TRUE(bool(extended.validParams.ledsValid)) << "identity 0's bit is the override bit";
    EXPECT_EQ(extended.subAdresses, (1u << 7) | 1u);
}
