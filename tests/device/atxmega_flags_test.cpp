// 512k layout: menu and option flags whose bit or model rule differs from
// the base layout.
#include "atxmega_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using jovtest::blank512k;

namespace {

// One flag parameter: its setter, getter and where a model stores it.
struct FlagCase {
    // Label printed when an expectation fails. The macro builds it from the parameter and model,
    // as in "validationMenuTechGPS on model 10", because a loop over a table would otherwise not
    // tell which row broke.
    const char *name;
    int model;
    // Needed even when mask is 0: the test checks that this byte stays untouched, then fills it to
    // probe the getter.
    E2PAddress adr;
    // Compared with the whole byte, so a flag may own more than one bit, as affSmsSenderAtStart
    // does with 12.
    quint8 mask;  // 0: the model does not store it
    // Type-erased so that one table can hold calls to different member functions.
    std::function<void(Tvorlo_512kE2P &, bool)> set;
    std::function<bool(Tvorlo_512kE2P &)> get;
};

// A macro because the setter and getter are pasted in as member names, which a function argument
// could not do so briefly. The getter's name also serves as the label, and the lambdas capture
// nothing, so a row stays usable for as long as the table exists.
#define FLAG_CASE(name, setter, model, adr, mask)                                                \
    FlagCase { #name " on model " #model, model, adr, mask,                                   \
               [](Tvorlo_512kE2P &i, bool v) { i.setter(v); }, [](Tvorlo_512kE2P &i) { return i.name(); } }

// Covers both directions for each row: where the flag is stored, the setter must produce exactly
// the mask and the getter must see it; where it is not, neither may use the byte. Only the byte at
// adr is looked at, so a stray write to another address would go unnoticed here.
TEST(Atx512kFlags, EachFlagUsesItsBitOrNothing)
{
    // Repeated names show how one parameter moves between models: validationMenuVolume is bit
    // value 2 of byte 53 on model 4, bit value 1 of byte 14005 on model 10, and not stored on
    // model 12. A new model rule needs its own row, with mask 0 if the flag is dropped.
    const FlagCase cases[] = {
        FLAG_CASE(validationMenuKbdBacklight, setValidationMenuKbdBacklight, 12, 55, 8),
        FLAG_CASE(validationMenuKbdBacklight, setValidationMenuKbdBacklight, 10, 14005, 32),
        FLAG_CASE(validationMenuTechGPS, setValidationMenuTechGPS, 10, 53, 8),
        FLAG_CASE(validationMenuTechGPS, setValidationMenuTechGPS, 4, 53, 0),
        FLAG_CASE(validationMenuTechPOCSAG, setValidationMenuTechPOCSAG, 12, 55, 2),
        FLAG_CASE(validationMenuTechPOCSAG, setValidationMenuTechPOCSAG, 10, 55, 0),
        FLAG_CASE(validationMenuTorche, setValidationMenuTorche, 16, 56, 1),
        FLAG_CASE(validationMenuAutorotate, setValidationMenuAutorotate, 25, 54, 1),
        FLAG_CASE(validationMenuAutorotate, setValidationMenuAutorotate, 4, 54, 0),
        FLAG_CASE(validationMenuFastGroupMonitoring, setValidationMenuFastGroupMonitoring, 4, 55, 4),
        FLAG_CASE(validationMenuFastGroupMonitoring, setValidationMenuFastGroupMonitoring, 10, 14005, 64),
        FLAG_CASE(validationMenuFastGroupMonitoring, setValidationMenuFastGroupMonitoring, 9, 14005, 0),
        FLAG_CASE(validationMenuVolume, setValidationMenuVolume, 4, 53, 2),
        FLAG_CASE(validationMenuVolume, setValidationMenuVolume, 10, 14005, 1),
        FLAG_CASE(validationMenuVolume, setValidationMenuVolume, 12, 53, 0),
        FLAG_CASE(validationMenuUnreadMsg, setValidationMenuUnreadMsg, 25, 55, 32),
        FLAG_CASE(validationMenuUnreadMsg, setValidationMenuUnreadMsg, 12, 55, 0),
        FLAG_CASE(validationMenuOutOfRange, setValidationMenuOutOfRange, 5, 14005, 128),
        FLAG_CASE(validationMenuOutOfRange, setValidationMenuOutOfRange, 10, 14005, 0),
        FLAG_CASE(validationChoixVibreur, setValidationChoixVibreur, 10, 54, 1),
        FLAG_CASE(validationChoixVibreur, setValidationChoixVibreur, 12, 54, 0),
        FLAG_CASE(POCSAG_BCH1errorNetwork, setPOCSAG_BCH1errorNetwork, 12, 19919, 2),
        FLAG_CASE(POCSAG_BCH1errorNetwork, setPOCSAG_BCH1errorNetwork, 4, 17236, 1),
        FLAG_CASE(POCSAG_BCH1errorNetwork, setPOCSAG_BCH1errorNetwork, 10, 17236, 16),
        FLAG_CASE(POCSAG_BCH1errorNetwork, setPOCSAG_BCH1errorNetwork, 9, 17236, 0),
        FLAG_CASE(AffGPRSoperator, setAffGPRSoperator, 10, 17236, 32),
        FLAG_CASE(AffGPRSoperatorAsUserName, setAffGPRSoperatorAsUserName, 10, 17236, 64),
        FLAG_CASE(AffGPRSoperator, setAffGPRSoperator, 4, 17236, 0),
        FLAG_CASE(permanentGPS, setPermanentGPS, 9, 17236, 4),
        FLAG_CASE(permanentGPS, setPermanentGPS, 4, 17236, 0),
        FLAG_CASE(stopRepeatSOSbyMsg, setStopRepeatSOSbyMsg, 10, 17236, 8),
        FLAG_CASE(ACK_PocsagAutowithRSSI, setACK_PocsagAutowithRSSI, 10, 17236, 1),
        FLAG_CASE(ACK_PocsagAutowithMSG, setACK_PocsagAutowithMSG, 10, 17236, 2),
        FLAG_CASE(GprsChapAuth, setGprsChapAuth, 15, 17237, 1),
        FLAG_CASE(GprsChapAuth, setGprsChapAuth, 10, 17237, 0),
        FLAG_CASE(rejectUnknownSMS, setRejectUnknownSMS, 10, 17237, 2),
        FLAG_CASE(affSmsSenderAtEnd, setAffSmsSenderAtEnd, 10, 17237, 4),
        FLAG_CASE(affSmsSenderAtStart, setAffSmsSenderAtStart, 10, 17237, 12),
        FLAG_CASE(noSoundOutOfRange, setNoSoundOutOfRange, 10, 17237, 16),
        FLAG_CASE(noVibratorOutOfRange, setNoVibratorOutOfRange, 10, 17237, 32),
        FLAG_CASE(AffGPSposition, setAffGPSposition, 10, 17238, 1),
        FLAG_CASE(cradleLedFixedLight, setCradleLedFixedLight, 10, 17238, 2),
        FLAG_CASE(forcedProfile, setForcedProfile, 10, 17238, 4),
        FLAG_CASE(noPocsagOTA, setNoPocsagOTA, 10, 17238, 8),
        FLAG_CASE(NackWhenIdtDisabledByProfile, setNackWhenIdtDisabledByProfile, 10, 17238, 16),
        FLAG_CASE(ACKwithRxIdt, setACKwithRxIdt, 10, 17238, 32),
        FLAG_CASE(ACKwithRxIdt, setACKwithRxIdt, 12, 17238, 0),
        FLAG_CASE(TXmsgInhibition, setTXmsgInhibition, 12, 4520, 1),
        FLAG_CASE(TXmsgInhibition, setTXmsgInhibition, 25, 4520, 0),
        FLAG_CASE(vibreurPreAlertPTI, setVibreurPreAlertPTI, 16, 4520, 2),
        FLAG_CASE(outOfRangeTextEnabled, setOutOfRangeTextEnabled, 12, 19919, 1),
        FLAG_CASE(PTI_menuNotVisible, setPTI_menuNotVisible, 12, 19919, 4),
        FLAG_CASE(PTI_menuNotVisible, setPTI_menuNotVisible, 10, 19919, 0),
        FLAG_CASE(PocsagACKwithMsg, setPocsagACKwithMsg, 12, 19919, 8),
        FLAG_CASE(ACKautoRand, setACKautoRand, 12, 19919, 16),
        FLAG_CASE(TXpocsagWithUserName, setTXpocsagWithUserName, 12, 19919, 32),
        FLAG_CASE(delAllMsgByCradleOff, setDelAllMsgByCradleOff, 12, 19919, 64),
        FLAG_CASE(NoSOundOnCradle, setNoSOundOnCradle, 12, 4505, 1),
        FLAG_CASE(autoRotationDisplay, setAutoRotationDisplay, 12, 4505, 2),
        FLAG_CASE(autoRotationDisplay, setAutoRotationDisplay, 10, 4505, 0),
        FLAG_CASE(viewRSSIonMsg, setViewRSSIonMsg, 12, 4503, 64),
        FLAG_CASE(viewRSSIonMsg, setViewRSSIonMsg, 10, 4503, 0),
        FLAG_CASE(CH_POCSAG, setCH_POCSAG, 10, 47, 128),
    };
#undef FLAG_CASE
    for (const FlagCase &c : cases) {
        // A fresh image for each row, since many flags share a byte (17236 or 19919, for example)
        // and a leftover bit would break the exact comparison below.
        auto image = blank512k(c.model);
        c.set(*image, true);
        if (c.mask) {
            // Equality rather than a bit test: from a cleared byte, a setter that also raised a
            // neighbouring bit fails here.
            EXPECT_EQ(image->getE2PByte(c.adr), c.mask) << c.name;
            EXPECT_TRUE(c.get(*image)) << c.name;
            // Only this flag's bits are up at this point, so clearing must give 0. That neighbours
            // survive a clear is checked in OtherBitsOfTheByteAreKept.
            c.set(*image, false);
            EXPECT_EQ(image->getE2PByte(c.adr), 0) << c.name;
        } else {
            EXPECT_EQ(image->getE2PByte(c.adr), 0) << c.name;
            // With every bit raised, a getter that read this byte directly would return true.
            // False therefore comes from the model rule and not from the stored value.
            image->setE2PByte(c.adr, 0xFF);
            EXPECT_FALSE(c.get(*image)) << c.name;
        }
    }
}

// Here a clear bit 7 means true. The byte starts at 0xFF because on a cleared byte the write would
// leave no trace: 0xFF without 0x80 is 0x7F.
TEST(Atx512kFlags, ViewMessageVectorIsInverted)
{
    auto image = blank512k(15);
    image->setE2PByte(17236, 0xFF);
    image->setViewMessageVector(true);
    EXPECT_EQ(image->getE2PByte(17236), 0x7F);
    EXPECT_TRUE(image->viewMessageVector());
    // The byte is 0, which the inverted rule would read as true, so false can only come from the
    // model check.
    auto model9 = blank512k(9);  // not a 3G model
    EXPECT_FALSE(model9->viewMessageVector());
}

// The table shows that the setter writes 12, which is 4 and 8 together. Bit value 4 alone belongs
// to affSmsSenderAtEnd, so the start getter must compare both bits; testing for a nonzero result
// would wrongly accept 4.
TEST(Atx512kFlags, SenderAtStartNeedsBothBits)
{
    auto image = blank512k(10);
    image->setE2PByte(17237, 4);
    EXPECT_FALSE(image->affSmsSenderAtStart());
    EXPECT_TRUE(image->affSmsSenderAtEnd());
}

// On these models the setter clears the bit even when given true. The bit is planted first to make
// that visible: a setter that did nothing would leave 16 or 0x80 behind, whereas on a cleared byte
// both behaviours look alike.
TEST(Atx512kFlags, WritesThatStoreFalse)
{
    auto model20 = blank512k(20);
    model20->setE2PByte(17236, 16);
    model20->setPOCSAG_BCH1errorNetwork(true);
    EXPECT_EQ(model20->getE2PByte(17236), 0);

    auto model9 = blank512k(9);
    // 0x80 is the bit the same parameter uses on model 10, where the table expects 128.
    model9->setE2PByte(47, 0x80);
    model9->setCH_POCSAG(true);
    EXPECT_EQ(model9->getE2PByte(47), 0);
}

// The setter and getter follow different model rules, so a set followed by a get does not round
// trip on model 25. The bit is planted directly to reach the getter, while the table covers the
// write on model 16.
TEST(Atx512kFlags, PreAlertVibratorReadOnVeskWrittenOn12And16)
{
    auto model25 = blank512k(25);
    model25->setVibreurPreAlertPTI(true);
    EXPECT_EQ(model25->getE2PByte(4520), 0);
    model25->setE2PByte(4520, 2);
    EXPECT_TRUE(model25->vibreurPreAlertPTI());
}

// On model 12 seven flags of the table share this byte, with masks 1 to 64. Starting from 0xFF
// exposes a setter that overwrites the byte instead of merging: only bit value 8 may go, leaving
// 0xF7.
TEST(Atx512kFlags, OtherBitsOfTheByteAreKept)
{
    auto image = blank512k(12);
    image->setE2PByte(19919, 0xFF);
    image->setPocsagACKwithMsg(false);
    EXPECT_EQ(image->getE2PByte(19919), 0xF7);
}

}  // namespace
