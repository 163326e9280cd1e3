// The flag families and the flag properties of the memory image.
#include "base_images.h"
#include "device/vorlo.h"

#include <gtest/gtest.h>

using jovtest::modelImage;

namespace {

// Three separate groups of flag bytes. Where each one starts depends on the model, so the table
// names the group and not an address.
enum class Area { Params, Menu, Options };

// Gives the address of the group's first byte; the caller adds the row's byte offset.
E2PAddress areaAddress(const TVorloE2P &image, Area area)
{
    // There is no default branch, so a compiler can warn when a new Area is not handled here.
    switch (area) {
    case Area::Params: return image.getParamsFlagsAdr();
    case Area::Menu: return image.getMenuFlagsAdr();
    case Area::Options: return image.getOptionsFlagsAdr();
    }
    // Reached only with a value outside the enum; it gives the function a result on that path too.
    return 0;
}

// One property of the image: how to read and write it, and which bit it must occupy.
struct FlagRow {
    const char *name;
    // The pointer type is not const, so a getter has to be declared without const to fit in the
    // table; a const member function does not convert to it.
    bool (TVorloE2P::*get)();
    void (TVorloE2P::*set)(bool);
    Area area;
    // Offset from the start of the group, 0 to 3.
    int byte;
    // A single bit, given by its value from 1 to 128.
    quint8 mask;
    // True where a set bit stands for false, as with formatHeure24.
    bool inverted;
};

// Expands to the first three initialisers of a FlagRow, so the order of name, get and set in the
// struct must stay as it is. The setter is passed separately because the preprocessor cannot turn
// formatHeure24 into setFormatHeure24.
#define FLAG(name, setter) #name, &TVorloE2P::name, &TVorloE2P::setter

// clang-format off
const FlagRow flagRows[] = {
    {FLAG(formatHeure24, setFormatHeure24), Area::Params, 0, 1, true},
    {FLAG(formatDateDDMM, setFormatDateDDMM), Area::Params, 0, 2, true},
    {FLAG(horlogeEnVeille, setHorlogeEnVeille), Area::Params, 0, 4, false},
    {FLAG(battEnVeille, setBattEnVeille), Area::Params, 0, 8, false},
    {FLAG(bipClavier, setBipClavier), Area::Params, 0, 16, false},
    {FLAG(hourByGPS, setHourByGPS), Area::Params, 0, 32, false},
    {FLAG(automaticACK, setAutomaticACK), Area::Params, 0, 128, false},
    {FLAG(dernierMsgConserves, setDernierMsgConserves), Area::Params, 1, 1, false},
    {FLAG(validGPS, setValidGPS), Area::Params, 1, 2, false},
    {FLAG(ligthOnMsg, setLigthOnMsg), Area::Params, 1, 4, false},
    {FLAG(ligthOnKbd, setLigthOnKbd), Area::Params, 1, 8, false},
    {FLAG(saveRepeatedMsg, setSaveRepeatedMsg), Area::Params, 1, 16, false},
    {FLAG(cradleRel, setCradleRel), Area::Params, 1, 32, false},
    {FLAG(SOSOk, setSOSOk), Area::Params, 1, 64, false},
    {FLAG(GPRSOff, setGPRSOff), Area::Params, 1, 128, false},
    {FLAG(cradleLed, setCradleLed), Area::Params, 2, 1, false},
    {FLAG(silentSOS, setSilentSOS), Area::Params, 2, 2, false},
    {FLAG(continualGPRS, setContinualGPRS), Area::Params, 2, 4, false},
    {FLAG(ACKopAuto, setACKopAuto), Area::Params, 2, 8, false},
    {FLAG(memoTracking, setMemoTracking), Area::Params, 2, 16, false},
    {FLAG(KBDLock, setKBDLock), Area::Params, 2, 32, false},
    {FLAG(validationMenuTechNS, setValidationMenuTechNS), Area::Params, 2, 64, false},
    {FLAG(validationIdents, setValidationIdents), Area::Params, 2, 128, false},
    {FLAG(msgCompleteRead, setMsgCompleteRead), Area::Params, 3, 1, false},
    {FLAG(newKeyboard, setNewKeyboard), Area::Params, 3, 2, false},
    {FLAG(SOSwithKeyboardLock, setSOSwithKeyboardLock), Area::Params, 3, 4, false},
    {FLAG(SMSbyTempo, setSMSbyTempo), Area::Params, 3, 8, false},
    {FLAG(tempoSMS30s, setTempoSMS30s), Area::Params, 3, 16, false},
    {FLAG(signalByRelais, setSignalByRelais), Area::Params, 3, 32, false},
    {FLAG(validationMenuSummerTime, setValidationMenuSummerTime), Area::Menu, 0, 1, false},
    {FLAG(validationMenuTechGPRS, setValidationMenuTechGPRS), Area::Menu, 0, 2, false},
    {FLAG(validationMenuTechBattCheck, setValidationMenuTechBattCheck), Area::Menu, 0, 64, false},
    {FLAG(offOK, setOffOK), Area::Menu, 0, 128, false},
    {FLAG(validationMenuHorloge, setValidationMenuHorloge), Area::Menu, 1, 4, false},
    {FLAG(validationMenuPeriodeSansSon, setValidationMenuPeriodeSansSon), Area::Menu, 1, 8, false},
    {FLAG(validationMenuZoom, setValidationMenuZoom), Area::Menu, 1, 16, false},
    {FLAG(validationMenuTechVersion, setValidationMenuTechVersion), Area::Menu, 1, 32, false},
    {FLAG(validationMenuPeriodeLowBatt, setValidationMenuPeriodeLowBatt), Area::Menu, 1, 64, false},
    {FLAG(validationMenuReveil, setValidationMenuReveil), Area::Menu, 1, 128, false},
    {FLAG(validationMenuKolvante, setValidationMenuKolvante), Area::Menu, 2, 1, false},
    {FLAG(validationAutotest, setValidationAutotest), Area::Menu, 2, 16, false},
    {FLAG(validationMVerrouillageClavier, setValidationMVerrouillageClavier), Area::Menu, 2, 64, false},
    {FLAG(validationMBipClavier, setValidationMBipClavier), Area::Menu, 2, 128, false},
    {FLAG(validationUtilisationLEDchargeur, setValidationUtilisationLEDchargeur), Area::Menu, 3, 2, true},
    {FLAG(validationMenuLangue, setValidationMenuLangue), Area::Menu, 3, 4, false},
    {FLAG(validationMenuLockMsg, setValidationMenuLockMsg), Area::Menu, 3, 64, false},
    {FLAG(validationMenuContraste, setValidationMenuContraste), Area::Menu, 3, 128, false},
    {FLAG(affUnreadMsg, setAffUnreadMsg), Area::Options, 0, 1, false},
    {FLAG(affStdbyUserName, setAffStdbyUserName), Area::Options, 0, 2, false},
    {FLAG(noVisuPOCSAGErrors, setNoVisuPOCSAGErrors), Area::Options, 0, 4, false},
    {FLAG(noEmptyPOCSAGMsg, setNoEmptyPOCSAGMsg), Area::Options, 0, 8, false},
    {FLAG(autoWordWrapMsg, setAutoWordWrapMsg), Area::Options, 0, 16, false},
    {FLAG(reportedDispo, setReportedDispo), Area::Options, 0, 32, false},
    {FLAG(OutOfRangeByGPRS, setOutOfRangeByGPRS), Area::Options, 0, 64, false},
    {FLAG(ACKManWithoutExit, setACKManWithoutExit), Area::Options, 0, 128, false},
    {FLAG(ecomode, setEcomode), Area::Options, 1, 1, false},
    {FLAG(unreadMsgHasAlert, setUnreadMsgHasAlert), Area::Options, 1, 2, false},
    {FLAG(unreadMsgPermamentLight, setUnreadMsgPermamentLight), Area::Options, 1, 4, false},
    {FLAG(unllimitedAlert, setUnllimitedAlert), Area::Options, 1, 8, false},
    {FLAG(ACKopAutoByKey, setACKopAutoByKey), Area::Options, 1, 16, false},
    {FLAG(ACKopAutoByEndAlert, setACKopAutoByEndAlert), Area::Options, 1, 32, false},
    {FLAG(deadAndDownManEnabled, setDeadAndDownManEnabled), Area::Options, 1, 64, false},
    {FLAG(useCellId, setUseCellId), Area::Options, 1, 128, false},
    {FLAG(killUnreadMsg, setKillUnreadMsg), Area::Options, 2, 8, false},
    {FLAG(invisibleIdentities, setInvisibleIdentities), Area::Options, 2, 16, false},
    {FLAG(receiveUnformatedSMS, setReceiveUnformatedSMS), Area::Options, 2, 32, false},
    {FLAG(unFormatedSMSAsAlert, setUnFormatedSMSAsAlert), Area::Options, 2, 64, false},
    {FLAG(duplicateMessagesWithIdentityManagement, setDuplicateMessagesWithIdentityManagement), Area::Options, 2, 128, true},
    {FLAG(ACKforAllAlerts, setACKforAllAlerts), Area::Options, 3, 1, false},
    {FLAG(ACKwithMSG, setACKwithMSG), Area::Options, 3, 16, false},
    {FLAG(personnalisation1_1, setPersonnalisation1_1), Area::Options, 3, 64, false},
    {FLAG(personnalisation1_2, setPersonnalisation1_2), Area::Options, 3, 128, false},
};
// clang-format on

#undef FLAG

}  // namespace

// Model 10 (512k, modeVorlo3, ATXMega, outside Vesk) and model 11 have none
// of the model rules: each property is its own bit at its own address, and
// writing it touches nothing else.
TEST(ImageFlags, EachPropertyIsOneBitOfItsAreaAndTouchesNoOtherBit)
{
    // One image per model serves the whole table, so a row must not depend on what the one before
    // it left behind.
    for (int model : {10, 11}) {
        auto image = modelImage(model);
        for (const FlagRow &row : flagRows) {
            SCOPED_TRACE(testing::Message() << row.name << " on model " << model);
            // For ecomode, for example, this is the start of the options group plus 1.
            const E2PAddress adr = areaAddress(*image, row.area) + row.byte;
            // Two backgrounds are needed: on 0x00 a neighbouring bit set by mistake would show, on
            // 0xFF one cleared by mistake.
            for (quint8 background : {quint8(0x00), quint8(0xFF)}) {
                for (bool value : {true, false}) {
                    // Written again before each call, so that the expected byte follows from the
                    // background and not from the previous value.
                    image->setE2PByte(adr, background);
                    (image.get()->*row.set)(value);
                    // Works as an exclusive or. Writing true to formatHeure24, which is inverted,
                    // gives false, so its bit must be cleared.
                    const bool bit = value != row.inverted;
                    // The ~ operator works on int, hence the cast back to eight bits. With mask 1
                    // on 0xFF, a cleared bit gives 0xFE.
                    const quint8 expected =
                        bit ? quint8(background | row.mask) : quint8(background & ~row.mask);
                    EXPECT_EQ(image->getE2PByte(adr), expected);
                    // The getter must undo the inversion as well; the byte check alone would not
                    // cover it.
                    EXPECT_EQ((image.get()->*row.get)(), value);
                }
            }
            // Leaves the byte at zero for the following rows, which may belong to the same byte,
            // instead of the last pattern with almost every bit set.
            image->setE2PByte(adr, 0);
        }
    }
}

// Uses fixed addresses instead of asking the image, so a wrong group address is caught, which the
// table test above would follow without noticing.
TEST(ImageFlags, PropertiesFollowTheAreaAddressesOfEachLayout)
{
    struct Case {
        int model;
        // Absolute addresses. offOK is in byte 0 of its group and ecomode in byte 1, so the
        // options group starts one below the second number: 4503 for 4504.
        E2PAddress offOK, ecomode;
    };
    // The two addresses move independently: model 17 keeps 53 for the menu group but has its
    // options much lower, and model 24 differs in both.
    for (Case c : {Case{3, 53, 4504}, Case{10, 53, 4504}, Case{17, 53, 747}, Case{24, 55, 2672}}) {
        SCOPED_TRACE(c.model);
        auto image = modelImage(c.model);
        // Cleared first so that the whole byte can be compared with the single bit, 128 here and 1
        // for ecomode.
        image->setE2PByte(c.offOK, 0);
        image->setOffOK(true);
        EXPECT_EQ(image->getE2PByte(c.offOK), 128);
        image->setE2PByte(c.ecomode, 0);
        image->setEcomode(true);
        EXPECT_EQ(image->getE2PByte(c.ecomode), 1);
        EXPECT_TRUE(image->ecomode());
    }
}

TEST(ImageFlags, InvertedFlagStoresTheOppositeBit)
{
    auto image = modelImage(3);
    // First byte of the parameter group on this model. Writing true clears bit 1, so 0xFF becomes
    // 0xFE.
    image->setE2PByte(49, 0xFF);
    image->setFormatHeure24(true);
    EXPECT_EQ(image->getE2PByte(49), 0xFE);
    EXPECT_TRUE(image->formatHeure24());
    // Fourth byte of the menu group, which starts at 53. With its bit clear the property reads
    // true.
    image->setE2PByte(56, 0x00);
    EXPECT_TRUE(image->validationUtilisationLEDchargeur());
    // Third byte of the options group, which starts at 4503; here the bit is set, so the property
    // reads false.
    image->setE2PByte(4505, 0x80);
    EXPECT_FALSE(image->duplicateMessagesWithIdentityManagement());
}

TEST(ImageFlags, RelaySignallingIsInvertedAndExcludesTheCradleRelayOnOldVorloIII)
{
    // On these models the two relay properties are linked: turning on signalling by relay also
    // turns off cradleRel.
    for (int model : {0, 3, 6}) {
        SCOPED_TRACE(model);
        auto image = modelImage(model);
        // Byte 50 holds the cradleRel bit and byte 52 the signalByRelais bit, both with mask 0x20.
        // Starting from 0xFF makes each cleared bit visible.
        image->setE2PByte(50, 0xFF);
        image->setE2PByte(52, 0xFF);
        // One call changes two bytes, each from 0xFF to 0xDF, but for different reasons: cradleRel
        // is switched off, while the signalling bit is cleared because on these models it is
        // stored inverted.
        image->setSignalByRelais(true);
        EXPECT_FALSE(image->cradleRel());
        EXPECT_EQ(image->getE2PByte(50), 0xDF);
        EXPECT_EQ(image->getE2PByte(52), 0xDF);
        EXPECT_TRUE(image->signalByRelais());
        // Turned on again first, so that the next call could be seen to clear it. Writing false to
        // signalByRelais then sets bit 0x20 in byte 52 and leaves byte 50 alone.
        image->setCradleRel(true);
        image->setSignalByRelais(false);
        EXPECT_EQ(image->getE2PByte(52), 0xFF);
        EXPECT_TRUE(image->cradleRel());  // only writing true clears it
        EXPECT_FALSE(image->signalByRelais());
    }
    // The counterpart on model 10: the bit is stored as it is, 0x00 becoming 0x20, and cradleRel
    // keeps its value.
    auto image = modelImage(10);
    image->setE2PByte(50, 0xFF);
    image->setE2PByte(52, 0x00);
    image->setSignalByRelais(true);
    EXPECT_EQ(image->getE2PByte(52), 0x20);
    EXPECT_EQ(image->getE2PByte(50), 0xFF);
}

TEST(ImageFlags, WordWrapIsInvertedOnVeskModels)
{
    // The table test runs on models 10 and 11, where this bit is not inverted, so the opposite
    // rule needs models of its own.
    for (int model : {12, 16, 24, 25, 29, 33}) {
        SCOPED_TRACE(model);
        auto image = modelImage(model);
        const E2PAddress adr = image->getOptionsFlagsAdr();
        // With every bit set beforehand, writing true must clear just 0x10 and give 0xEF.
        image->setE2PByte(adr, 0xFF);
        image->setAutoWordWrapMsg(true);
        EXPECT_EQ(image->getE2PByte(adr), 0xEF);
        EXPECT_TRUE(image->autoWordWrapMsg());
    }
    // The same call on model 10 sets the bit: 0 becomes 16.
    auto image = modelImage(10);
    image->setE2PByte(4503, 0);
    image->setAutoWordWrapMsg(true);
    EXPECT_EQ(image->getE2PByte(4503), 16);
}

TEST(ImageFlags, ReportedDispoIsAlwaysFalseOnModeVorlowModels)
{
    for (int model : {1, 5, 17, 24}) {
        SCOPED_TRACE(model);
        auto image = modelImage(model);
        const E2PAddress adr = image->getOptionsFlagsAdr();
        // The bit is set on purpose: the getter must return false in spite of it and not because
        // the byte happens to be empty.
        image->setE2PByte(adr, 0xFF);
        EXPECT_FALSE(image->reportedDispo());
        // Writing true does not set the bit here but clears it, 0xFF becoming 0xDF, so a stored
        // image ends up with what the getter reports.
        image->setReportedDispo(true);
        EXPECT_EQ(image->getE2PByte(adr), 0xDF);
        EXPECT_FALSE(image->reportedDispo());
    }
}

TEST(ImageFlags, OutOfRangeByDataNetworkIsAbsentOnModeVorlowATXMegaModels)
{
    for (int model : {5, 12, 17}) {
        SCOPED_TRACE(model);
        auto image = modelImage(model);
        const E2PAddress adr = image->getOptionsFlagsAdr();
        for (quint8 b : {quint8(0x00), quint8(0xFF)}) {
            image->setE2PByte(adr, b);
            EXPECT_FALSE(image->OutOfRangeByGPRS());
            // Asks for the opposite of the stored bit: true on 0x00, false on 0xFF. A setter that
            // did write would change the byte both times, so an equal byte shows that it does
            // nothing.
            image->setOutOfRangeByGPRS(!(b & 64));
            EXPECT_EQ(image->getE2PByte(adr), b);
        }
    }
    // modeVorlow on another processor, and modeVorlo3 ATXMega: ordinary bit.
    for (int model : {1, 24, 10}) {
        // Neither condition is enough alone: models 1 and 24 share the mode, model 10 shares the
        // processor, and on these three the flag works as usual.
        SCOPED_TRACE(model);
        auto image = modelImage(model);
        const E2PAddress adr = image->getOptionsFlagsAdr();
        image->setE2PByte(adr, 0);
        image->setOutOfRangeByGPRS(true);
        EXPECT_EQ(image->getE2PByte(adr), 64);
        EXPECT_TRUE(image->OutOfRangeByGPRS());
    }
}

TEST(ImageFlags, OnModel3MaskZeroReachesBitTwoThatTheUserNameFlagMayNotUse)
{
    auto image = modelImage(3);
    // Sets the bit that affStdbyUserName has on models 10 and 11. Here the property reads false
    // all the same, and writing false leaves the bit standing.
    image->setE2PByte(4503, 0x02);
    EXPECT_FALSE(image->affStdbyUserName());
    // A mask of zero would normally match no bit. On model 3 the accessor takes it as 0x02, which
    // gives callers a way to that bit that the named property does not offer.
    EXPECT_TRUE(image->getOptionsFlag1(0));
    image->setAffStdbyUserName(false);
    EXPECT_EQ(image->getE2PByte(4503), 0x02);
    // Through mask zero the write does arrive: 0x02 goes to 0x00 and back again.
    image->setOptionsFlag1(0, false);
    EXPECT_EQ(image->getE2PByte(4503), 0x00);
    image->setOptionsFlag1(0, true);
    EXPECT_EQ(image->getE2PByte(4503), 0x02);

    // On model 10 mask zero has its ordinary meaning: it reads false even from 0xFF and changes
    // nothing, while the named property reads the bit.
    auto other = modelImage(10);
    other->setE2PByte(4503, 0xFF);
    EXPECT_FALSE(other->getOptionsFlag1(0));
    other->setOptionsFlag1(0, false);
    EXPECT_EQ(other->getE2PByte(4503), 0xFF);
    EXPECT_TRUE(other->affStdbyUserName());
}

TEST(ImageFlags, LayoutsWithoutSecondOptionsReadFalseAndKeepTheImage)
{
    for (int model : {17, 24, 33}) {
        SCOPED_TRACE(model);
        auto image = modelImage(model);
        // Filling with 0xFF makes both faults visible: a getter that read some byte of the image
        // would return true, and a setter that wrote false would clear a bit.
        for (auto &b : image->bytes())
            b = 0xFF;
        // Taken after the fill, as this is the state that all the setter calls below must leave
        // behind.
        const auto before = image->bytes();
        for (int byte = 0; byte < 4; ++byte) {
            // Goes through the eight bits. Shifting 128 gives 256, which the cast cuts to 0, and
            // that ends the loop; without the cast back to eight bits it would not be clear where
            // the loop stops.
            for (quint8 mask = 1; mask != 0; mask = quint8(mask << 1)) {
                // One getter per byte, picked by the loop index, so the order must match that of
                // the setters. Unlike the getters in FlagRow, these are const.
                bool (TVorloE2P::*get[])(quint8) const = {
                    &TVorloE2P::getOptions2Flag1, &TVorloE2P::getOptions2Flag2,
                    &TVorloE2P::getOptions2Flag3, &TVorloE2P::getOptions2Flag4};
                void (TVorloE2P::*set[])(quint8, bool) = {
                    &TVorloE2P::setOptions2Flag1, &TVorloE2P::setOptions2Flag2,
                    &TVorloE2P::setOptions2Flag3, &TVorloE2P::setOptions2Flag4};
                EXPECT_FALSE((image.get()->*get[byte])(mask));
                (image.get()->*set[byte])(mask, false);
            }
        }
        EXPECT_TRUE(image->bytes() == before);
    }
    // Layouts that do have the group, for contrast: the second byte on model 3 is at 7500, and the
    // write reaches it.
    auto base = modelImage(3);
    base->setOptions2Flag2(64, true);
    EXPECT_EQ(base->getE2PByte(7500), 64);
    auto vorlow = modelImage(1);
    vorlow->setOptions2Flag1(1, true);
    // Only the written bit is compared, because the test did not set the rest of this byte
    // beforehand.
    EXPECT_EQ(vorlow->getE2PByte(7447) & 1, 1);
}

TEST(ImageFlags, BaseLayoutExtendedMenuBytesExistOnlyOnTheirModels)
{
    auto model3 = modelImage(3);
    // Created directly by its model constant, whereas the others come from modelImage.
    auto model0 = TVorloE2P::create(SMVorlo3r1);
    // Plain pointers for the loop; the images stay owned by model3 and model0.
    for (TVorloE2P *image : {model3.get(), model0.get()}) {
        // The four extended menu bytes, 7439 to 7442, are filled so that a false result must come
        // from the model rule and not from a clear bit.
        for (E2PAddress a = 7439; a < 7443; ++a)
            image->setE2PByte(a, 0xFF);
    }
    // The two models complement each other: model3 has the first byte but not the second, model0
    // the second but not the first.
    EXPECT_FALSE(model3->getExtMenuFlag2(1));
    EXPECT_TRUE(model0->getExtMenuFlag2(1));
    EXPECT_TRUE(model3->getExtMenuFlag1(1));
    EXPECT_FALSE(model0->getExtMenuFlag1(1));
    // Writing to a byte that the model lacks must leave the memory as it is, since the address
    // itself exists in the image.
    model3->setExtMenuFlag2(1, false);
    EXPECT_EQ(model3->getE2PByte(7440), 0xFF);
    // The fourth byte does exist on model0, so clearing mask 128 turns 0xFF into 0x7F.
    model0->setExtMenuFlag4(128, false);
    EXPECT_EQ(model0->getE2PByte(7442), 0x7F);
    model0->setExtMenuFlag1(1, false);
    EXPECT_EQ(model0->getE2PByte(7439), 0xFF);

    // This model does not give access to the first byte either, although the memory there is
    // filled.
    auto vorlow = modelImage(1);
    vorlow->setE2PByte(7439, 0xFF);
    EXPECT_FALSE(vorlow->getExtMenuFlag1(1));

    // The larger layouts have all four bytes on every model.
    for (int model : {5, 17, 24}) {
        auto image = modelImage(model);
        const E2PAddress adr = image->getExtMenuFlagsAdr();
        // Cleared first, so that the whole bytes can be compared with the single masks written
        // below.
        for (int byte = 0; byte < 4; ++byte)
            image->setE2PByte(adr + byte, 0);
        // Writes to the first and third byte with different masks, so that a mix-up of the offsets
        // would show in the values.
        image->setExtMenuFlag1(2, true);
        image->setExtMenuFlag3(4, true);
        EXPECT_EQ(image->getE2PByte(adr), 2) << model;
        EXPECT_EQ(image->getE2PByte(adr + 2), 4) << model;
        EXPECT_TRUE(image->getExtMenuFlag3(4)) << model;
    }
}

TEST(ImageFlags, DebugFlagOfTheDataNetworkOnlyOnThe512kNetworkModels)
{
    auto network = modelImage(10);
    // The flag is mask 64 in this byte: clearing it turns 0xFF into 0xBF, and the other seven bits
    // must survive.
    network->setE2PByte(17237, 0xFF);
    EXPECT_TRUE(network->isDebugGPRSenabled());
    network->clearDebugGPRS();
    EXPECT_EQ(network->getE2PByte(17237), 0xBF);
    EXPECT_FALSE(network->isDebugGPRSenabled());

    for (int model : {3, 12}) {
        auto image = modelImage(model);
        // The second byte of the second options group. It is filled so that the bit is set, yet on
        // these models the flag must read false.
        const E2PAddress adr = image->getOptions2FlagsAdr() + 1;
        image->setE2PByte(adr, 0xFF);
        EXPECT_FALSE(image->isDebugGPRSenabled()) << model;
        // Clearing must be without effect as well, since the bit does not carry this flag here.
        image->clearDebugGPRS();
        EXPECT_EQ(image->getE2PByte(adr), 0xFF) << model;
    }
}
