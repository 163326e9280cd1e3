// 512k layout: menu and option flags whose bit or model rule differs from
// the base layout.
#include "atxmega_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using jovtest::blank512k;

namespace {

// One flag parameter: its setter, getter and where a model stores it.
struct FlagCase {
    const char *name;
    int model;
    E2PAddress adr;
    quint8 mask;  // 0: the model does not store it
    std::function<void(Tvorlo_512kE2P &, bool)> set;
    std::function<bool(Tvorlo_512kE2P &)> get;
};

#define FLAG(name, setter, model, adr, mask)                                                     \
    FlagCase { #name " on model " #model, model, adr, mask,                                   \
               [](Tvorlo_512kE2P &i, bool v) { i.setter(v); }, [](Tvorlo_512kE2P &i) { return i.name(); } }

TEST(Atx512kFlags, EachFlagUsesItsBitOrNothing)
{
    const FlagCase cases[] = {
        FLAG(validationMenuKbdBacklight, setValidationMenuKbdBacklight, 12, 55, 8),
        FLAG(validationMenuKbdBacklight, setValidationMenuKbdBacklight, 10, 14005, 32),
        FLAG(validationMenuTechGPS, setValidationMenuTechGPS, 10, 53, 8),
        FLAG(validationMenuTechGPS, setValidationMenuTechGPS, 4, 53, 0),
        FLAG(validationMenuTechPOCSAG, setValidationMenuTechPOCSAG, 12, 55, 2),
        FLAG(validationMenuTechPOCSAG, setValidationMenuTechPOCSAG, 10, 55, 0),
        FLAG(validationMenuTorche, setValidationMenuTorche, 16, 56, 1),
        FLAG(validationMenuAutorotate, setValidationMenuAutorotate, 25, 54, 1),
        FLAG(validationMenuAutorotate, setValidationMenuAutorotate, 4, 54, 0),
        FLAG(validationMenuFastGroupMonitoring, setValidationMenuFastGroupMonitoring, 4, 55, 4),
        FLAG(validationMenuFastGroupMonitoring, setValidationMenuFastGroupMonitoring, 10, 14005, 64),
        FLAG(validationMenuFastGroupMonitoring, setValidationMenuFastGroupMonitoring, 9, 14005, 0),
        FLAG(validationMenuVolume, setValidationMenuVolume, 4, 53, 2),
        FLAG(validationMenuVolume, setValidationMenuVolume, 10, 14005, 1),
        FLAG(validationMenuVolume, setValidationMenuVolume, 12, 53, 0),
        FLAG(validationMenuUnreadMsg, setValidationMenuUnreadMsg, 25, 55, 32),
        FLAG(validationMenuUnreadMsg, setValidationMenuUnreadMsg, 12, 55, 0),
        FLAG(validationMenuOutOfRange, setValidationMenuOutOfRange, 5, 14005, 128),
        FLAG(validationMenuOutOfRange, setValidationMenuOutOfRange, 10, 14005, 0),
        FLAG(validationChoixVibreur, setValidationChoixVibreur, 10, 54, 1),
        FLAG(validationChoixVibreur, setValidationChoixVibreur, 12, 54, 0),
        FLAG(POCSAG_BCH1errorNetwork, setPOCSAG_BCH1errorNetwork, 12, 19919, 2),
        FLAG(POCSAG_BCH1errorNetwork, setPOCSAG_BCH1errorNetwork, 4, 17236, 1),
        FLAG(POCSAG_BCH1errorNetwork, setPOCSAG_BCH1errorNetwork, 10, 17236, 16),
        FLAG(POCSAG_BCH1errorNetwork, setPOCSAG_BCH1errorNetwork, 9, 17236, 0),
        FLAG(AffGPRSoperator, setAffGPRSoperator, 10, 17236, 32),
        FLAG(AffGPRSoperatorAsUserName, setAffGPRSoperatorAsUserName, 10, 17236, 64),
        FLAG(AffGPRSoperator, setAffGPRSoperator, 4, 17236, 0),
        FLAG(permanentGPS, setPermanentGPS, 9, 17236, 4),
        FLAG(permanentGPS, setPermanentGPS, 4, 17236, 0),
        FLAG(stopRepeatSOSbyMsg, setStopRepeatSOSbyMsg, 10, 17236, 8),
        FLAG(ACK_PocsagAutowithRSSI, setACK_PocsagAutowithRSSI, 10, 17236, 1),
        FLAG(ACK_PocsagAutowithMSG, setACK_PocsagAutowithMSG, 10, 17236, 2),
        FLAG(GprsChapAuth, setGprsChapAuth, 15, 17237, 1),
        FLAG(GprsChapAuth, setGprsChapAuth, 10, 17237, 0),
        FLAG(rejectUnknownSMS, setRejectUnknownSMS, 10, 17237, 2),
        FLAG(affSmsSenderAtEnd, setAffSmsSenderAtEnd, 10, 17237, 4),
        FLAG(affSmsSenderAtStart, setAffSmsSenderAtStart, 10, 17237, 12),
        FLAG(noSoundOutOfRange, setNoSoundOutOfRange, 10, 17237, 16),
        FLAG(noVibratorOutOfRange, setNoVibratorOutOfRange, 10, 17237, 32),
        FLAG(AffGPSposition, setAffGPSposition, 10, 17238, 1),
        FLAG(cradleLedFixedLight, setCradleLedFixedLight, 10, 17238, 2),
        FLAG(forcedProfile, setForcedProfile, 10, 17238, 4),
        FLAG(noPocsagOTA, setNoPocsagOTA, 10, 17238, 8),
        FLAG(NackWhenIdtDisabledByProfile, setNackWhenIdtDisabledByProfile, 10, 17238, 16),
        FLAG(ACKwithRxIdt, setACKwithRxIdt, 10, 17238, 32),
        FLAG(ACKwithRxIdt, setACKwithRxIdt, 12, 17238, 0),
        FLAG(TXmsgInhibition, setTXmsgInhibition, 12, 4520, 1),
        FLAG(TXmsgInhibition, setTXmsgInhibition, 25, 4520, 0),
        FLAG(vibreurPreAlertPTI, setVibreurPreAlertPTI, 16, 4520, 2),
        FLAG(outOfRangeTextEnabled, setOutOfRangeTextEnabled, 12, 19919, 1),
        FLAG(PTI_menuNotVisible, setPTI_menuNotVisible, 12, 19919, 4),
        FLAG(PTI_menuNotVisible, setPTI_menuNotVisible, 10, 19919, 0),
        FLAG(PocsagACKwithMsg, setPocsagACKwithMsg, 12, 19919, 8),
        FLAG(ACKautoRand, setACKautoRand, 12, 19919, 16),
        FLAG(TXpocsagWithUserName, setTXpocsagWithUserName, 12, 19919, 32),
        FLAG(delAllMsgByCradleOff, setDelAllMsgByCradleOff, 12, 19919, 64),
        FLAG(NoSOundOnCradle, setNoSOundOnCradle, 12, 4505, 1),
        FLAG(autoRotationDisplay, setAutoRotationDisplay, 12, 4505, 2),
        FLAG(autoRotationDisplay, setAutoRotationDisplay, 10, 4505, 0),
        FLAG(viewRSSIonMsg, setViewRSSIonMsg, 12, 4503, 64),
        FLAG(viewRSSIonMsg, setViewRSSIonMsg, 10, 4503, 0),
        FLAG(CH_POCSAG, setCH_POCSAG, 10, 47, 128),
    };
    for (const FlagCase &c : cases) {
        auto image = blank512k(c.model);
        c.set(*image, true);
        if (c.mask) {
            EXPECT_EQ(image->getE2PByte(c.adr), c.mask) << c.name;
            EXPECT_TRUE(c.get(*image)) << c.name;
            c.set(*image, false);
            EXPECT_EQ(image->getE2PByte(c.adr), 0) << c.name;
        } else {
            EXPECT_EQ(image->getE2PByte(c.adr), 0) << c.name;
            image->setE2PByte(c.adr, 0xFF);
            EXPECT_FALSE(c.get(*image)) << c.name;
        }
    }
}

TEST(Atx512kFlags, ViewMessageVectorIsInverted)
{
    auto image = blank512k(15);
    image->setE2PByte(17236, 0xFF);
    image->setViewMessageVector(true);
    EXPECT_EQ(image->getE2PByte(17236), 0x7F);
    EXPECT_TRUE(image->viewMessageVector());
    auto model9 = blank512k(9);  // not a 3G model
    EXPECT_FALSE(model9->viewMessageVector());
}

TEST(Atx512kFlags, SenderAtStartNeedsBothBits)
{
    auto image = blank512k(10);
    image->setE2PByte(17237, 4);
    EXPECT_FALSE(image->affSmsSenderAtStart());
    EXPECT_TRUE(image->affSmsSenderAtEnd());
}

TEST(Atx512kFlags, WritesThatStoreFalse)
{
    auto model20 = blank512k(20);
    model20->setE2PByte(17236, 16);
    model20->setPOCSAG_BCH1errorNetwork(true);
    EXPECT_EQ(model20->getE2PByte(17236), 0);

    auto model9 = blank512k(9);
    model9->setE2PByte(47, 0x80);
    model9->setCH_POCSAG(true);
    EXPECT_EQ(model9->getE2PByte(47), 0);
}

TEST(Atx512kFlags, PreAlertVibratorReadOnVeskWrittenOn12And16)
{
    auto model25 = blank512k(25);
    model25->setVibreurPreAlertPTI(true);
    EXPECT_EQ(model25->getE2PByte(4520), 0);
    model25->setE2PByte(4520, 2);
    EXPECT_TRUE(model25->vibreurPreAlertPTI());
}

TEST(Atx512kFlags, OtherBitsOfTheByteAreKept)
{
    auto image = blank512k(12);
    image->setE2PByte(19919, 0xFF);
    image->setPocsagACKwithMsg(false);
    EXPECT_EQ(image->getE2PByte(19919), 0xF7);
}

}  // namespace
