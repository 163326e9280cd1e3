// 512k layout: factory defaults of new images and the marker-driven
// initialisation and migration of images read from older pagers.
#include "atxmega_fixture.h"
#include "base_images.h"
#include "device/VorloWFAS.h"
#include "device/identite.h"

#include <gtest/gtest.h>

using jovtest::bytesAt;
using jovtest::image512k;

namespace {

TEST(Atx512kDefaults, NewNetworkImages)
{
    auto model15 = image512k(15);
    // 17634 holds the data version. A new image starts at 16, so no step of the version ladder
    // further down runs on it.
    EXPECT_EQ(model15->getE2PWord(17634), 16);
    EXPECT_EQ(model15->getE2PByte(17636), 0xAA);
    EXPECT_EQ(model15->getE2PByte(17628), 0x52);
    EXPECT_EQ(model15->getE2PByte(17629), 5);
    EXPECT_EQ(model15->getE2PByte(17630), 0xA5);
    // GPRStechnology() gives the value held in this byte. On the Vesk models the same address
    // belongs to the logo, so its meaning depends on the model.
    EXPECT_EQ(model15->getE2PByte(17246), 3);
    EXPECT_EQ(model15->GPRStechnology(), 3);
    EXPECT_EQ(model15->getE2PByte(17239), 0x80);
    EXPECT_EQ(model15->Backup2IP(), "127.255.255.0");
    EXPECT_EQ(model15->Backup2Port(), 80u);
    EXPECT_EQ(model15->getE2PByte(17231), 0xA2);  // 25 kHz
    EXPECT_EQ(QByteArray(model15->getMarquage().data(), 7), "V5121.0");
    EXPECT_EQ(image512k(31)->GPRStechnology(), 2);
    EXPECT_TRUE(image512k(31)->continualGPRS());
    EXPECT_EQ(image512k(31)->tempoRSSIEnVeille(), 120);
}

TEST(Atx512kDefaults, DefaultIdentitiesOfModel10)
{
    auto image = image512k(10);
    const auto first = image->getIdentite(0);
    EXPECT_EQ(first->identity, 778224u);
    EXPECT_TRUE(first->valide);
    for (int n = 1; n <= 7; ++n) {
        const auto id = image->getIdentite(n);
        EXPECT_EQ(id->identity, quint32(1234560 + n)) << n;
        EXPECT_TRUE(id->valide) << n;
    }
    for (int n : {8, 20, 127}) {
        const auto id = image->getIdentite(n);
        EXPECT_EQ(id->identity, 0u) << n;
        EXPECT_FALSE(id->valide) << n;
    }
    EXPECT_EQ(image->usedIdents(), 8);
    // Identities count from 0 but their names from 1: the name of identity 0 is getIdentName(1),
    // and identity 9 has "Adr 10".
    EXPECT_EQ(image->getIdentName(1).left(8), "Adresse1");
    EXPECT_EQ(image->getIdentName(10).left(6), "Adr 10");
    EXPECT_EQ(image->getPredefMsg(63), "MESSAGE 64");
    const auto sub = image->getIdentite(3)->sousAdresses[2];
    EXPECT_EQ(sub.leMessage, "0");
    EXPECT_EQ(sub.melodie, 1);
    EXPECT_TRUE(sub.addRXMessage);
    EXPECT_TRUE(sub.bottomLedOnRXAlert);
    EXPECT_TRUE(sub.blueBacklightOnRXAlert);
    EXPECT_EQ(image->getIdentitieSoundLevel(3), (TAdrSoundLevels{5, 5, 5, 5}));
}

// Only the factory identities have an address: no marker of another layout
// may show up in an address word (as an identity 19 or 37 with an address).
TEST(Atx512kDefaults, SpareAddressWordsAreEmpty)
{
    for (int model : {4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16, 20, 21, 22, 23, 25, 26, 27, 30, 31}) {
        auto image = image512k(model);
        // Flex address models are delivered with 16 identities, the others with 8. Address words
        // are 4 bytes each from 7304, so the check starts at 7304 + 4 * 8 = 7336, or at 7368 for
        // Flex.
        const int first = isFlexAddressModel(model) ? 16 : 8;
        for (int n = first; n < 128; ++n)
            EXPECT_EQ(image->getE2PCardinal(E2PAddress(7304 + 4 * n)), 0u) << "model " << model << " identity " << n;
    }
}

TEST(Atx512kDefaults, DefaultIdentitiesOfFlexModel7)
{
    auto image = image512k(7);
    for (int n = 0; n < 16; ++n) {
        const auto id = image->getIdentite(n);
        // The factory numbers skip 1234570: identity 8 has 1234569 and identity 9 has 1234571. The
        // name prefix changes at the same place, from "Adresse9" to "Adr 10".
        EXPECT_EQ(id->identity, quint32(n <= 8 ? 1234561 + n : 1234562 + n)) << n;
        EXPECT_TRUE(id->valide) << n;
        const QByteArray name = (n <= 8 ? "Adresse" : "Adr ") + QByteArray::number(n + 1);
        EXPECT_EQ(image->getIdentName(n + 1).left(name.size()), name) << n;
    }
    EXPECT_EQ(image->usedIdents(), 16);
    // The relay bits of all 16 identities are enabled.
    EXPECT_EQ(bytesAt(*image, 17252, 8), QByteArray(8, char(0xFF)));
}

TEST(Atx512kDefaults, NewVeskImageAtItsAddresses)
{
    auto image = image512k(12);
    EXPECT_EQ(QByteArray(image->getMarquage().data(), 7), "V5121.1");
    EXPECT_EQ(image->getE2PRawText(0, 7), "V5121.1");
    EXPECT_EQ(image->startText(), "  JOVWORKS");
    EXPECT_EQ(image->userName(), "  Utilisateur");
    EXPECT_TRUE(image->autoRotationDisplay());
    // Differs from model 10, where the sub-address checked above has this LED on.
    EXPECT_FALSE(image->getIdentite(0)->sousAdresses[0].bottomLedOnRXAlert);

    // Transmitter recipients: 778225 + n - 1, 868 MHz, power 127.
    for (int d = 1; d <= 5; ++d) {
        // Recipient records are 25 bytes long and d counts from 1. For d = 2 the record starts at
        // 19765, with its identity 778226 at 19779, its frequency at 19784 and its power at 19789.
        const E2PAddress a = 19740 + 25 * (d - 1);
        EXPECT_EQ(image->getE2PCardinal(a + 14), quint32(778224 + d)) << d;
        EXPECT_EQ(image->getE2PCardinal(a + 19), 868000000u) << d;
        EXPECT_EQ(image->getE2PByte(a + 24), 127) << d;
    }
    // Only the first recipient has a default name; 19765 is the name field of the second.
    EXPECT_EQ(image->getE2PPagerText(19740, 13), "Destinataire");
    EXPECT_TRUE(image->getE2PPagerText(19765, 13).isEmpty());

    EXPECT_EQ(bytesAt(*image, 4960, 3), QByteArray("\xFF\xFF\x09"));
    EXPECT_EQ(bytesAt(*image, 20088, 2), QByteArray("\xFF\xFF"));
    EXPECT_EQ(image->getE2PByte(4521), 0);
    EXPECT_EQ(image->getE2PByte(4522), 3);
    EXPECT_EQ(image->getE2PWord(4958), 30);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(image->getE2PWord(4971 + 2 * k), 300) << k;
    EXPECT_EQ(image->getE2PRawText(20076, 4), "9175");
    EXPECT_EQ(image->getE2PByte(19948), 255);
    EXPECT_EQ(image->getE2PByte(19946), 60);
    EXPECT_EQ(image->getE2PByte(19945), 0);  // volume 5
    EXPECT_EQ(bytesAt(*image, 19936, 5), QByteArray(5, 0x55));
    EXPECT_EQ(bytesAt(*image, 20080, 5), QByteArray(5, 0x55));
    EXPECT_EQ(image->getE2PByte(7100), 20);
    EXPECT_EQ(image->getE2PByte(7105), 45);
    EXPECT_EQ(image->getE2PByte(4988), 8);
    EXPECT_EQ(image->getE2PByte(4989), 1);
    EXPECT_TRUE(image->batterieRechargeable());

    const TsignalisationParams loud = image->loudModeSignal();
    EXPECT_TRUE(loud.authorized);
    EXPECT_EQ(loud.music, 2);
    EXPECT_EQ(loud.volume, 5);
    EXPECT_TRUE(loud.led);
    EXPECT_FALSE(image->discretModeSignal().led);

    EXPECT_EQ(image->getNamedDispo_name(0), "Disponible");
    EXPECT_EQ(image->getNamedDispo(0), "***DISPONIBLE");
    EXPECT_EQ(image->getNamedPredefMsgTX_name(9), "Batt. basse");
    EXPECT_EQ(image->getNamedPredefMsgTX(9), "***BATTERIE BASSE");
    EXPECT_EQ(image->ACKAutoMsg(), "***RECU");
    EXPECT_EQ(image->startDeadManMsg(), "***DEADMAN START");
    // Model 16 gets a text of 12 characters in place of the 16 used on model 12.
    EXPECT_EQ(image512k(16)->startDeadManMsg(), "***DEADM. ST");

    // The two arrays are paired by index, so an address added to one needs its value at the same
    // place in the other, and the loop bound of 9 has to follow.
    const int markerAdr[] = {19913, 7106, 4990, 4983, 20085, 19918, 19926, 20087, 20090};
    const quint8 markerValue[] = {0x5A, 0x5C, 0xA5, 0x55, 0x55, 0xA5, 0x55, 0x12, 0x55};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(image->getE2PByte(markerAdr[i]), markerValue[i]) << markerAdr[i];
}

TEST(Atx512kDefaults, Model25HasNoListsOrAlarmMessages)
{
    auto image = image512k(25);
    EXPECT_EQ(QByteArray(image->getMarquage().data(), 7), "VEFA1.0");
    EXPECT_TRUE(image->ACKAutoMsg().isEmpty());
    EXPECT_EQ(image->chSpacing(), chSP25);

    // As read from a pager that still holds them.
    image->setNamedACKop(3, "OK");
    image->setStartSOSMsg("SOS");
    image->setAutomaticACK(true);
    image->setTXPOCSAG_Msg(1, 4);
    // setFixedBytes() is what runs on an image with existing content. On model 25 it empties the
    // lists and alarm messages and turns automatic acknowledgement off, whatever was stored
    // before.
    image->setFixedBytes();
    EXPECT_TRUE(image->getNamedACKop(3).isEmpty());
    EXPECT_TRUE(image->startSOSMsg().isEmpty());
    EXPECT_FALSE(image->automaticACK());
    // 255 stands for no message chosen; the 4 set above must not survive once the lists are empty.
    EXPECT_EQ(image->getTXPOCSAG_Msg(1), 255);
    EXPECT_EQ(image->getE2PByte(19739), 2);
}

TEST(Atx512kDefaults, NewImagesKeepEveryMarker)
{
    struct Marker {
        int adr;
        quint8 value;
    };
    // A marker tells setFixedBytes() that its area is already initialised. If a new image lacked
    // one, a later run would reset that area and lose what the user had put there, as
    // MissingMarkersAreRepaired shows for three of them.
    const Marker common[] = {{4327, 0xDD}, {4328, 0xBB}, {7110, 0xDD}, {16698, 0x12},
                             {13934, 0x5A}, {14009, 0x52}, {17223, 0x5A}};
    // The same 20 models as in SpareAddressWordsAreEmpty; a model added to one list belongs in the
    // other. Model 17 is not among them, because its layout and markers are different and have
    // their own tests at the end.
    for (int model : {4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16, 20, 21, 22, 23, 25, 26, 27, 30, 31}) {
        auto image = image512k(model);
        for (const Marker &m : common)
            EXPECT_EQ(image->getE2PByte(m.adr), m.value) << "model " << model << " at " << m.adr;
        // From here on the markers depend on what the model offers, so each check asks the image
        // or the model first.
        if (image->hasNewOutOfRangeSignal()) {
            EXPECT_EQ(image->getE2PByte(17224), 0xA5) << model;
        }
        // Profile baud rates and frequencies: modeVorlow models only.
        EXPECT_EQ(image->getE2PByte(2749), image->modeE2P() == modeVorlow ? 0xAA : 0) << model;
        if (image->nbreProfiles() > 12) {
            EXPECT_EQ(image->getE2PByte(17248), 0x12) << model;
        }
        if (image->hasPersoGermanOTA()) {
            EXPECT_EQ(image->getE2PByte(2906), 0xBB) << model;
            EXPECT_EQ(image->OTABlockedMsg(), "The pager is blocked <------------------->") << model;
        }
        if (!isVeskModel(model)) {
            EXPECT_EQ(image->getE2PByte(17245), 0x5A) << model;
        }
    }
}

TEST(Atx512kDefaults, SecondRunChangesNothing)
{
    for (int model : {4, 5, 7, 10, 12, 15, 20, 25, 31}) {
        auto image = image512k(model);
        image->setFixedBytes();  // model 25 empties its lists at every run
        const auto before = image->bytes();
        image->setFixedBytes();
        // The comparison is wrapped in EXPECT_TRUE because EXPECT_EQ would print both complete
        // images on a failure.
        EXPECT_TRUE(before == image->bytes()) << "model " << model;
    }
}

TEST(Atx512kDefaults, SecondOptionFormatBits)
{
    auto image = image512k(10);
    // Bit 128 of 17239 says that the second option bytes are in the current format. With it clear,
    // the old content of 17236 cannot be kept: it goes to 0 and 17239 is set to 0x80.
    image->setE2PByte(17236, 0x3F);
    image->setE2PByte(17239, 0x00);  // format bit 128 clear
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PByte(17236), 0);
    EXPECT_EQ(image->getE2PByte(17239), 0x80);
    image->setE2PByte(17236, 0x3F);
    // 0xC0 is 128 + 64: the format bit is present, but bit 64 beside it is enough to cause the
    // same reset.
    image->setE2PByte(17239, 0xC0);  // bit 64 set
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PByte(17236), 0);
    EXPECT_EQ(image->getE2PByte(17239), 0x80);

    auto model4 = image512k(4);
    // 0x41 is 64 + 1, with the format bit clear. On model 10 either condition would cause a reset,
    // but model 4 has no such rule and must keep the byte as it is.
    model4->setE2PByte(17239, 0x41);
    model4->setFixedBytes();
    EXPECT_EQ(model4->getE2PByte(17239), 0x41);
}

TEST(Atx512kDefaults, VeskLogoBytesAreNotMarkers)
{
    auto image = image512k(12);
    // On other models 17246 and 17247 are not logo data. Writing arbitrary values here shows that
    // setFixedBytes() does not take them for missing markers and overwrite part of the picture.
    image->setE2PByte(17246, 0x3C);
    image->setE2PByte(17247, 0x77);
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PByte(17246), 0x3C);
    EXPECT_EQ(image->getE2PByte(17247), 0x77);
    EXPECT_EQ(image->getTimeZoneMnAdr(), 20086u);
}

TEST(Atx512kDefaults, RelayVersionMigration)
{
    auto image = image512k(4);
    // 17959 holds the relay version of this model. From 0 all the resets run: profile type,
    // out-of-range validation, the 64 relay bytes and the group-message time-out, after which the
    // version is 3.
    image->setE2PByte(17959, 0);
    // One cleared byte inside the block is enough to show that the whole block is filled again.
    image->setE2PByte(17960 + 10, 0);
    image->setProfileType(3, PT_Add);
    image->setValidationMenuOutOfRange(true);
    // Any value other than the default 15 would do; it makes the reset visible.
    image->setTimeoutGroupMessage(40);
    image->setFixedBytes();
    EXPECT_EQ(image->getProfileType(3), PT_Standard);
    EXPECT_FALSE(image->validationMenuOutOfRange());
    EXPECT_EQ(bytesAt(*image, 17960, 64), QByteArray(64, char(0xFF)));
    EXPECT_EQ(image->TimeoutGroupMessage(), 15);
    EXPECT_EQ(image->getE2PByte(17959), 3);

    // Version 2: only the group-message time-out is set.
    image->setE2PByte(17959, 2);
    // This 0 has to stay: from version 2 the relay bytes already belong to the user and must not
    // be filled again.
    image->setE2PByte(17960, 0);
    image->setTimeoutGroupMessage(40);
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PByte(17960), 0);
    EXPECT_EQ(image->TimeoutGroupMessage(), 15);

    auto model5 = image512k(5);
    // Model 5 keeps its relay version at 17251 and its relay bytes from 17252, and its current
    // version is 2, not 3.
    model5->setE2PByte(17251, 1);
    model5->setE2PByte(17252, 0);
    model5->setFixedBytes();
    EXPECT_EQ(model5->getE2PByte(17252), 0xFF);
    EXPECT_EQ(model5->getE2PByte(17251), 2);
}

TEST(Atx512kDefaults, IdentityValidityBeyondThePlaces)
{
    auto image = image512k(5);  // 8 identities
    // Bit 24 of an address word marks the identity as valid and the number sits below it. Index 10
    // lies beyond the 8 places of model 5, so setFixedBytes() must drop the bit but keep the
    // number 1234570.
    image->setE2PCardinal(7304 + 4 * 10, 1234570u | (1u << 24));
    // Index 3 here and 4 to 7 in the loop are the identities 4 to 8 when counted from 1.
    image->setE2PCardinal(7304 + 4 * 3, 0);  // identities 4..8 not valid
    for (int n = 4; n < 8; ++n)
        image->setE2PCardinal(7304 + 4 * n, 0);
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PCardinal(7304 + 4 * 10), 1234570u);
    EXPECT_EQ(image->getE2PByte(7303), 8);  // model 5 always uses all its places

    auto model10 = image512k(10);
    // 7303 holds the count up to the last valid identity, gaps included: index 40 gives 41,
    // although the identities between 8 and 39 are empty.
    model10->setE2PCardinal(7304 + 4 * 40, 5u | (1u << 24));
    model10->setFixedBytes();
    EXPECT_EQ(model10->getE2PByte(7303), 41);
    for (int n = 0; n < 128; ++n)
        model10->setE2PCardinal(7304 + 4 * n, 0);
    model10->setFixedBytes();
    // With no valid identity left the count stops at 1, not 0.
    EXPECT_EQ(model10->getE2PByte(7303), 1);
}

// --- The data-version ladder of the network models ----------------------------

// Leaves a trace in the area of every step, then stores the version.
void markEveryStep(Tvorlo_512kE2P &image, int version)
{
    image.setE2PByte(17637, 0x11);                       // v < 1: time zone
    // The sum is 0x3F. Each of the steps named here clears only its own bits, so the bits still
    // set afterwards tell which of them did not run.
    image.setE2PByte(17238, 1 | 2 | 4 | 8 | 16 | 32);     // v < 3, 4, 5, 8, 14: second options +2
    image.setE2PByte(17649, 9);                          // v < 4
    image.setE2PByte(17650, 4);                          // v < 6
    image.setE2PByte(17700, 7);
    image.setE2PByte(18000, 'A');                        // v < 7
    image.setE2PWord(18388, 0x1234);
    image.setE2PByte(18395, 0x1F);
    image.setE2PByte(18430, 'S');                        // v < 9: status item 11
    image.setE2PByte(18810, 0xFF);                       // v < 10
    // 86 is the old place of the APN user name and 18811 the new one. The step copies old over
    // new, so APNUser() tells by its answer whether it ran.
    image.setE2PPagerText(86, 20, "olduser");            // v < 11
    image.setE2PPagerText(18811, 60, "newuser");
    image.setE2PPagerText(18971, 50, "dns3");            // v < 12
    // The step turns language 6 into 5, so a 6 afterwards means that it was skipped.
    image.setLangue(6);                                  // v < 13
    image.setE2PByte(21712, 0x85);                       // v < 14
    image.setE2PByte(21724, 9);                          // v < 15
    image.setE2PByte(21725, 9);                          // v < 16
    image.setE2PWord(17634, quint16(version));
}

// done() looks for the result of one step and must be false on the traces left by markEveryStep().
// A new step therefore needs a trace there that differs from its result, otherwise the test could
// not tell a skipped step from a finished one.
struct LadderStep {
    int below;  // the step runs when the stored version is below this
    const char *what;
    bool (*done)(Tvorlo_512kE2P &);
};

// No entry has 2 as its limit, so a stored version of 1 or 2 starts with the same step, the one
// below 3.
const LadderStep ladder[] = {
    {1, "time zone", [](Tvorlo_512kE2P &i) { return i.getE2PByte(17637) == 0; }},
    {3, "GPS position", [](Tvorlo_512kE2P &i) { return (i.getE2PByte(17238) & 1) == 0; }},
    {4, "cradle fixed light",
     [](Tvorlo_512kE2P &i) { return (i.getE2PByte(17238) & 2) == 0 && i.getE2PByte(17649) == 3; }},
    {5, "forced profile", [](Tvorlo_512kE2P &i) { return (i.getE2PByte(17238) & 12) == 0; }},
    {6, "geofencing zones",
     [](Tvorlo_512kE2P &i) { return i.getE2PByte(17650) == 0 && i.getE2PByte(17700) == 0; }},
    {7, "availability items 11..30",
     [](Tvorlo_512kE2P &i) {
         return i.getE2PByte(18000) == 0 && i.getE2PWord(18388) == 0 && i.getE2PByte(18395) == 0;
     }},
    {8, "NACK by profile", [](Tvorlo_512kE2P &i) { return (i.getE2PByte(17238) & 16) == 0; }},
    {9, "status items 11..30", [](Tvorlo_512kE2P &i) { return i.getE2PByte(18430) == 0; }},
    {10, "textual SMS", [](Tvorlo_512kE2P &i) { return i.getE2PByte(18810) == 0; }},
    {11, "APN user name", [](Tvorlo_512kE2P &i) { return i.APNUser() == "olduser"; }},
    {12, "second backup server",
     [](Tvorlo_512kE2P &i) { return i.DNS3().isEmpty() && i.Backup2IP() == "127.255.255.0"; }},
    {13, "languages", [](Tvorlo_512kE2P &i) { return i.langue() == 5; }},
    {14, "ACK identity", [](Tvorlo_512kE2P &i) { return (i.getE2PByte(17238) & 32) == 0 && i.getE2PByte(21712) == 0; }},
    {15, "reserved byte", [](Tvorlo_512kE2P &i) { return i.getE2PByte(21724) == 0; }},
    {16, "profile types", [](Tvorlo_512kE2P &i) { return i.getE2PByte(21725) == 0; }},
};

TEST(Atx512kDefaults, DataVersionLadder)
{
    // Each version is checked in both directions: steps above it must have run and the others must
    // not have touched their area. From version 4, for example, the entries 5 to 16 are done while
    // 1, 3 and 4 keep their traces. From 15 only the last entry runs, and from 16 none does.
    for (int version : {0, 2, 4, 7, 11, 12, 15, 16}) {
        auto image = image512k(10);
        markEveryStep(*image, version);
        image->setFixedBytes();
        for (const LadderStep &step : ladder)
            EXPECT_EQ(step.done(*image), version < step.below)
                << "from version " << version << ": " << step.what;
        EXPECT_EQ(image->getE2PWord(17634), 16) << version;
        const auto once = image->bytes();
        image->setFixedBytes();
        EXPECT_TRUE(once == image->bytes()) << "second run from version " << version;
    }
}

TEST(Atx512kDefaults, LadderKeepsApnAboveVersion10)
{
    auto image = image512k(27);
    image->setAPNUser("user-of-the-pager");
    image->setAPNPassword("pass");
    // Version 11 lies between two steps. The APN copy runs only below 11, so name and password
    // stay; the step below 12 does run and puts the second backup port back from 9999 to 80.
    image->setE2PWord(17634, 11);
    image->setBackup2Port(9999);
    image->setFixedBytes();
    EXPECT_EQ(image->APNUser(), "user-of-the-pager");
    EXPECT_EQ(image->APNPassword(), "pass");
    EXPECT_EQ(image->Backup2Port(), 80u);
    EXPECT_EQ(image->getE2PWord(17634), 16);
}

TEST(Atx512kDefaults, MissingMarkersAreRepaired)
{
    auto image = image512k(10);
    // Each marker is cleared together with a change in the area it guards: 17223 for the bytes
    // from 16711, 14009 for the text filters and 16698 for the bytes from 16699.
    image->setE2PByte(17223, 0);
    image->setE2PByte(16711 + 5, 9);
    image->setE2PByte(14009, 0);
    image->setTextFilterText(1, "X");
    image->setE2PByte(16698, 0);
    image->setE2PByte(12822 + 2, 0x21);
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PByte(16711 + 5), 0);
    EXPECT_TRUE(image->getTextFilterText(1).isEmpty());
    // Without its marker the block at 16699 is built anew from the one at 12822, index by index:
    // the 0x21 written at index 2 gives 0x1F here, while index 3, which the test leaves alone,
    // gives 0.
    EXPECT_EQ(image->getE2PByte(16699 + 2), 0x1F);
    EXPECT_EQ(image->getE2PByte(16699 + 3), 0);
}

// --- WPF-AS (model 17) ----------------------------------------------------------

TEST(WfasDefaults, NewImageAtItsAddresses)
{
    auto image = TVorloE2P::create(static_cast<TSoftMode>(17));
    EXPECT_EQ(image->getE2PRawText(0, 7), "VWFA1.0");
    // As with the Vesk markers, addresses and values are paired by index.
    const int adr[] = {4474, 4499, 3308, 4487, 3277, 1291, 1292, 3311};
    const quint8 value[] = {18, 18, 165, 165, 85, 204, 4, 16};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image->getE2PByte(adr[i]), value[i]) << adr[i];
    EXPECT_EQ(image->getE2PWord(3278), 0x8000);
    // The same gap as on Flex model 7: 1234569 is followed by 1234571.
    const auto id8 = image->getIdentite(8), id9 = image->getIdentite(9);
    EXPECT_EQ(id8->identity, 1234561u + 8);
    EXPECT_EQ(id9->identity, 1234562u + 9);
    EXPECT_TRUE(image->getIdentite(15)->valide);
    EXPECT_EQ(image->getIdentName(10).left(9), "Adresse10");
    EXPECT_EQ(image->getPredefMsg(15), "MESSAGE 16");
    // The default text "MESSAGE 3" fills the indexes 0 to 8, so everything from 9 up to the end of
    // the checked range has to be 0.
    for (int i = 9; i < 40; ++i)  // nothing else inside the third message
        EXPECT_EQ(image->getE2PByte(E2PAddress(80 + 80 + i)), 0) << i;
    EXPECT_EQ(image->sysSurveyRXmsg(), "***W***");
    EXPECT_EQ(image->getSysSurveyText(2), "DEFAUT SURVEILLANCE ");
    EXPECT_EQ(image->getE2PByte(13934), 0);  // no survey-text marker on this pager
    EXPECT_EQ(image->getProfile(4).flags, 0x20);
    EXPECT_EQ(image->frequenceSynthetiseur(), 148812500u);
    TE2PMUSIC music = image->getUserMusic(21);
    EXPECT_EQ(music[44].note, 64);
    EXPECT_EQ(music[44].time, 30);

    // This pager does not keep an identity as not valid: the flag cleared here reads back as set.
    TIdentite id(4, 1);
    id.valide = false;
    image->setIdentite(0, id);
    EXPECT_TRUE(image->getIdentite(0)->valide);
}

TEST(WfasDefaults, SecondRunChangesNothing)
{
    auto image = TVorloE2P::create(static_cast<TSoftMode>(17));
    // 4499 is a marker, 18 in a new image. With it cleared, setFixedBytes() resets its area, seen
    // here by 33 going to 0 at 4498, and the run after that must find nothing left to change.
    image->setE2PByte(4499, 0);
    image->setE2PByte(4498, 33);
    image->setFixedBytes();
    EXPECT_EQ(image->getE2PByte(4498), 0);
    const auto once = image->bytes();
    image->setFixedBytes();
    EXPECT_TRUE(once == image->bytes());
}

}  // namespace
