// The STM32 layout as a whole: sizes, the button model's short memory,
// revision word, packed signalling-mode records.
#include "stm32_fixture.h"

#include "device/identite.h"

#include <gtest/gtest.h>

using namespace stm32test;

namespace {

// Expected constants for one pager model. Both key bounds are inclusive, so 17351 to 17418 and 0
// to 67 each span 68 bytes.
struct ModelFacts {
    int model;
    int size;
    int pages;
    E2PAddress keysStart, keysEnd;
    int profiles;
};

class Stm32ModelFacts : public ::testing::TestWithParam<ModelFacts> {};

} // namespace

TEST_P(Stm32ModelFacts, SizesPagesKeysAndProfiles)
{
    const ModelFacts f = GetParam();
    auto image = imageOf(f.model);
    // E2P_size is the model's own memory size, not the size of the array behind bytes(). For model
    // 33 the limit is 7680, while the array goes on past that index.
    EXPECT_EQ(image->E2P_size(), f.size);
    EXPECT_EQ(image->E2P_NbrePages(), f.pages);
    // 128-byte pages cover the memory exactly: the link addresses them as
    // 32-bit page numbers times 128.
    EXPECT_EQ(image->E2P_NbrePages() * 128, image->E2P_size());
    EXPECT_EQ(image->getLoraKeysArea().StartAdr, f.keysStart);
    EXPECT_EQ(image->getLoraKeysArea().EndAdr, f.keysEnd);
    EXPECT_EQ(image->nbreProfiles(), f.profiles);
    EXPECT_EQ(image->nbreIdentites(), 128);
    // The range from address 0 to the last byte covers the whole memory, and it must not be
    // reported as excluded.
    EXPECT_FALSE(image->isExcludedE2PArea(0, E2PAddress(f.size - 1)));
}

// The page counts follow from the sizes: 205 * 128 = 26240 and 60 * 128 = 7680. Model 29 differs
// from 24, 28 and 32 by its 12 profiles. Model 33 has its keys at the very start, so a StartAdr of
// 0 is a real address there.
INSTANTIATE_TEST_SUITE_P(AllModels, Stm32ModelFacts,
                         ::testing::Values(ModelFacts{24, 26240, 205, 17351, 17418, 64},
                                           ModelFacts{28, 26240, 205, 17351, 17418, 64},
                                           ModelFacts{29, 26240, 205, 17351, 17418, 12},
                                           ModelFacts{32, 26240, 205, 17351, 17418, 64},
                                           ModelFacts{33, 7680, 60, 0, 67, 64}));

TEST(Stm32Layout, ButtonModelReadsNothingBeyondItsMemory)
{
    auto image = imageOf(33);
    // Writing through bytes() bypasses the bounds of the accessors. It plants a value at 7680, the
    // first index outside the model's memory, so a getter that ignored the limit would return 0x5A
    // instead of 0.
    image->bytes()[7680] = 0x5A;
    image->bytes()[7679] = 0x33;
    EXPECT_EQ(image->getE2PByte(7679), 0x33);
    EXPECT_EQ(image->getE2PByte(7680), 0);
    // A write outside the memory is dropped without an error, and the array keeps the 0 it had
    // there.
    image->setE2PByte(7700, 0x77);
    EXPECT_EQ(image->bytes()[7700], 0);
    // A 32-bit value straddling the end keeps only its bytes inside.
    image->setE2PCardinal(7678, 0x44332211);
    // The value is stored low byte first: 0x11 goes to 7678 and 0x22 to 7679. 0x33 and 0x44 would
    // fall on 7680 and 7681 and are dropped, so 7680 still holds the 0x5A planted above.
    EXPECT_EQ(image->bytes()[7678], 0x11);
    EXPECT_EQ(image->bytes()[7679], 0x22);
    EXPECT_EQ(image->bytes()[7680], 0x5A);
}

// Every accessor that addresses the full map writes nothing into the bytes a
// button pager does not have.
TEST(Stm32Layout, ButtonModelAccessorsLeaveTheArrayBeyondItsMemoryAlone)
{
    auto image = imageOf(33);
    // Snapshot of the array from the first byte outside the memory to its end. The setters below
    // mostly take high indexes, such as profile 63 of 64, identity 127 of 128 and text filter 4 of
    // 5, because these reach the highest addresses. What the calls store below 7680 is not
    // compared here.
    const QByteArray before = wholeArray(*image).mid(7680);
    TIdentite identity(4, 1234567);
    image->setIdentite(100, identity);
    image->setIdentName(128, "Name");
    image->setRelayEnabled(127, 3, false);
    image->setProfileType(63, PT_Add);
    image->setProfileChSpace(63, chSP25);
    image->setProfilePocsagBaudRate(63, PBDS_1200);
    // All 64 profile bits are set, so both areas of the enable mask are addressed.
    image->setEnabledProfiles(~quint64(0));
    image->setProfile(63, TProfile{"P63", 0xFE, 0});
    image->setProfileSoundLevel(40, 2);
    image->setEnabledProfilesForAnIdentity(127, TEnabledProfilesArray{});
    image->setAckTech(127, 3, true);
    image->setFastGroupMsg(127, 3, 9);
    image->setTextFilter(4, TFilterText{true, "abc", {}, {}, 3, 2, 0, true});
    image->setItemAffStatus(9, "STATUS");
    image->setNumCentre(4, 12);
    image->setOTABlockedMsg("");
    image->setOTAcmdTimeCheck(true);
    image->setScreenCode(5, 3);
    image->setUserMusic(21, TE2PMUSIC{});
    image->setDatasUARTText(4, "xyz");
    image->setTechnicalPassWord("1234");
    EXPECT_EQ(wholeArray(*image).mid(7680), before);
}

// The defaults, the fixing and every default operation of a new button
// pager stay inside its 7,680 bytes, although many of them address the full
// map.
TEST(Stm32Layout, ButtonModelDefaultsStayInsideItsMemory)
{
    auto image = imageOf(33);
    const QByteArray zeros(int(image->bytes().size()) - 7680, '\0');
    // This first comparison comes before any explicit call, so it covers what creating the image
    // has already written. The one at the end covers the calls in between.
    EXPECT_EQ(wholeArray(*image).mid(7680), zeros);
    image->initIdentsProperties();
    image->initUserMusics();
    image->profilesInit();
    image->profilesSubAdrInit();
    image->initSysSurveyTexts();
    image->initSysSurveyParams();
    image->initTextFilters();
    image->initNewOutOfRangeSignal();
    image->initQuilmarProperties();
    image->initNewQuilmarProperties();
    image->initNewQuilmarProperties_1();
    image->initProperties();
    image->setFixedBytes();
    // The entry carries real text, because a stray zero byte could not be told apart from the
    // zeros expected beyond the memory.
    TIoT_NamedVectorRecipients entry{};
    entry.labelString.assign("LABEL");
    entry.vector1.msg.assign("text");
    image->setIotStatusWithVector(9, entry);
    image->setIotTxMsgWithVector(9, entry);
    image->setIotAckOpWithVector(9, entry);
    image->setBluetoothRecipient(5, TBluetoothRecipient{});
    image->setNordicACKsend("ack");
    image->setSysSurveyText(4, "text");
    EXPECT_EQ(wholeArray(*image).mid(7680), zeros);
}

// The queries whose answer depends on the model.
TEST(Stm32Layout, ModelDependentQueries)
{
    // Expected answers for one model. A timeZoneMn of 0 means that the model has no such field,
    // and vectorMsgLen is the room for text in one IoT vector.
    struct Row {
        int model;
        E2PAddress year, minutes;
        bool chSpacing;
        int nameSize;
        E2PAddress timeZoneMn;
        int vectorMsgLen;
    };
    // On model 33 the LoRa keys fill addresses 0 to 67, so the year cannot stay at 67. The year
    // and the minutes both lie 949 bytes higher there: 67 + 949 = 1016 and 71 + 949 = 1020.
    for (const Row r : {Row{24, 67, 71, true, 12, 25385, 26}, Row{28, 67, 71, true, 12, 0, 26},
                        Row{29, 67, 71, false, 14, 19228, 26}, Row{32, 67, 71, true, 12, 0, 26},
                        Row{33, 1016, 1020, true, 12, 0, 250}}) {
        auto image = imageOf(r.model);
        // Adds the model number to each failure message in this pass, since the same expectations
        // run for five models.
        SCOPED_TRACE(r.model);
        EXPECT_EQ(image->getAN_ADR(), r.year);
        EXPECT_EQ(image->getMINUTES_ADR(), r.minutes);
        EXPECT_EQ(image->getHDECAL_ADR(), 72u) << "the time offset does not move";
        EXPECT_EQ(image->hasChSpacing(), r.chSpacing);
        EXPECT_EQ(image->identNameSize(), r.nameSize);
        EXPECT_EQ(image->getTimeZoneMnAdr(), r.timeZoneMn);
        // Address 0 serves as the mark for an absent field, so the query and the address have to
        // agree.
        EXPECT_EQ(image->hasTimeZoneByMn(), r.timeZoneMn != 0);
        EXPECT_EQ(image->getIotVectorMsgLen(), r.vectorMsgLen);
        // The four bytes besides the text are the type, one parameter byte, the format and the
        // option byte. A vector thus takes 26 + 4 = 30 bytes, or 250 + 4 = 254 on model 33.
        EXPECT_EQ(image->getIotVectorSize(), r.vectorMsgLen + 4);
        // Answers shared by the five models.
        EXPECT_TRUE(image->isE2PSTM32() && image->isNotCompatibleATMegaEEPROM());
        EXPECT_TRUE(image->hasIoTmsgWithVectors() && image->hasLoraParams() && image->hasTxPOCSAG_Npagers()
                    && image->hasTechnicalPassWord() && image->hasUserNameInTXPOCSGAGpossibility()
                    && image->hasDispoTimeWindow() && image->hasComplexSysSurvey()
                    && image->hasCustoSysSurveyRXmsg() && image->hasNewOutOfRangeSignal()
                    && image->hasKbdLongTempo() && image->hasShortMusics());
        EXPECT_FALSE(image->hasTempoReportACKAuto() || image->hasQuietOutOfRangePossibility()
                     || image->hasVolMenu() || image->hasCaseSensitiveTextFilters()
                     || image->hasACKautoRandPossibility() || image->canAffSmsSender()
                     || image->hasInhibitDoublonByte());
        EXPECT_EQ(image->getIotLabelLen(), 13);
        EXPECT_EQ(image->nbrePredefMsg(), 64);
        EXPECT_EQ(image->TextFiltersNbr(), 5);
        EXPECT_EQ(image->getFirstIdentAdr(), 4803u);
        // The address 0 again stands for a field that these models do not have.
        EXPECT_EQ(image->getPinCodeAdr(), 0u);
        EXPECT_EQ(image->phoneBookEntriesNbr(), 0);
    }
}

// Words are stored low byte first, so 0x1234 puts 0x34 at 4507 and 0x12 at 4508. This address gets
// no special treatment in the word accessors.
TEST(Stm32Layout, WordAt4507IsAnOrdinaryWord)
{
    auto image = imageOf(24);
    image->setE2PWord(4507, 0x1234);
    EXPECT_EQ(image->getE2PWord(4507), 0x1234);
    EXPECT_EQ(image->getE2PByte(4507), 0x34);
}

// The sum is kept to 16 bits. Erased memory reads 0xFFFF, and 65535 + 1 gives 0 instead of 65536,
// while a stored 12 gives 13.
TEST(Stm32Layout, StoredRevisionPlusOneWrapsAtErasedMemory)
{
    auto image = imageOf(24);
    image->setE2PWord(7, 0xFFFF);
    EXPECT_EQ(image->storedRevisionPlusOne(), 0);
    image->setE2PWord(7, 12);
    EXPECT_EQ(image->storedRevisionPlusOne(), 13);
}

// Models 24, 32 and 33 share revision 16. Models 28 and 29 have their own numbers, so a change to
// the shared revision must not be carried over to them.
TEST(Stm32Layout, LayoutRevisionPerModel)
{
    EXPECT_EQ(imageOf(24)->layoutRevision(), 16);
    EXPECT_EQ(imageOf(32)->layoutRevision(), 16);
    EXPECT_EQ(imageOf(28)->layoutRevision(), 13);
    EXPECT_EQ(imageOf(29)->layoutRevision(), 2);
    EXPECT_EQ(imageOf(33)->layoutRevision(), 16);
}

TEST(Stm32Layout, NoSecondOptionFlags)
{
    auto image = imageOf(24);
    // With all bits set at address 0, a getter that took an absent field's address 0 for a real
    // one would find its flag set, whatever the mask.
    image->setE2PByte(0, 0xFF);
    EXPECT_FALSE(image->getOptions2Flag1(1));
    EXPECT_FALSE(image->getOptions2Flag4(128));
    const QByteArray before = wholeArray(*image);
    image->setOptions2Flag1(1, true);
    // The setter must not fall back on address 0 either, so the whole array is compared and not
    // just one byte.
    EXPECT_EQ(wholeArray(*image), before);
}

// --- packed signalling-mode records -------------------------------------------

TEST(Stm32SignalingMode, VolumeCodes)
{
    // The upper three bits of a record's first byte hold 5 minus the volume: volume 5 gives code
    // 0, 3 gives 2 and 0 gives 5. The lower five bits are left to the music number.
    auto image = imageOf(24);
    TsignalisationParams p{};
    for (auto [volume, code] : {std::pair{5, 0}, {1, 4}, {3, 2}, {0, 5}}) {
        p.volume = quint8(volume);
        image->writeSignalingMode(2705, p);
        EXPECT_EQ(image->getE2PByte(2705) >> 5, code) << "volume " << volume;
    }
    // Code 6 is beyond what the volumes 0 to 5 produce. It reads as volume 1, not as a negative
    // number.
    image->setE2PByte(2705, quint8(6 << 5));
    EXPECT_EQ(image->readSignalingMode(2705).volume, 1);
    image->setE2PByte(2705, 0);
    EXPECT_EQ(image->readSignalingMode(2705).volume, 5);
}

TEST(Stm32SignalingMode, EveryFieldRoundTripsThroughItsThreeBytes)
{
    auto image = imageOf(24);
    // The flags mix true and false so that two swapped bits would show up in the stored bytes.
    TsignalisationParams p{};
    p.authorized = true;
    p.backlightValid = false;
    p.ledValid = true;
    p.musicValid = true;
    p.soundLevelValid = false;
    p.vibreurValid = true;
    p.screen = TBacklight::cyan;
    p.music = 17;
    p.volume = 2;
    p.vibreur = true;
    p.vibreurBeforeSound = true;
    p.led = false;
    image->setLoudModeSignal(p);
    // music 17 | code 3 << 5; valid bits 1, 3, 4 and vibrator bits 6, 7;
    // cyan = blue + green (bits 0, 2) and authorized bit 3.
    EXPECT_EQ(bytesAt(*image, 2708, 3), QByteArray("\x71\xDA\x0D", 3));
    const TsignalisationParams r = image->loudModeSignal();
    EXPECT_EQ(r.screen, TBacklight::cyan);
    EXPECT_EQ(r.music, 17);
    EXPECT_EQ(r.volume, 2);
    // A flag that is one bit in memory comes back as a full byte, 0xFF for true and 0 for false.
    // The raw byte is compared because a plain truth test would accept any non-zero value.
    EXPECT_EQ(r.authorized.raw, 0xFF);
    EXPECT_EQ(r.ledValid.raw, 0xFF);
    EXPECT_EQ(r.backlightValid.raw, 0);
    EXPECT_TRUE(r.vibreurBeforeSound);
    EXPECT_FALSE(r.led);
    // The other records are at their own addresses.
    image->setDiscretModeSignal(p);
    image->setCradleModeSignal(p);
    // The three records share one packing and differ in address alone: 2705, 2708 and 2723. The
    // same parameters must therefore give the same three bytes in each.
    EXPECT_EQ(bytesAt(*image, 2705, 3), bytesAt(*image, 2708, 3));
    EXPECT_EQ(bytesAt(*image, 2723, 3), bytesAt(*image, 2708, 3));
}

// The colour sits in the low three bits of the record's third byte, here 2723 + 2 = 2725. Bit 0 is
// blue, bit 1 red and bit 2 green, so 7 reads as white and 0 as off.
TEST(Stm32SignalingMode, ScreenColourFromItsThreeFlags)
{
    auto image = imageOf(24);
    image->setE2PByte(2725, 0x07);  // blue, red and green: white
    EXPECT_EQ(image->cradleModeSignal().screen, TBacklight::blanc);
    image->setE2PByte(2725, 0x00);
    EXPECT_EQ(image->cradleModeSignal().screen, TBacklight::off);
}
