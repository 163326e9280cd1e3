// Base layout: the factory personalisation of a new image and the
// marker-driven fixed bytes.
#include "device/identite.h"
#include "device/vorlo.h"
#include "base_images.h"
#include "platform/timezone.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using jov::platform::TimeOverride;
using jovtest::storedBytes;

// 14 July 2031, 10:30 UTC.
QDateTime summerMoment()
{
    return QDateTime(QDate(2031, 7, 14), QTime(10, 30), Qt::UTC);
}

QByteArray memory(const TVorloE2P &image)
{
    return storedBytes(image, 0, image.E2P_size());
}

class BaseDefaults : public ::testing::Test
{
protected:
    // Fixes the zone and the current time for the whole test, because creating an image writes the
    // clock and the summer time settings into it.
    TimeOverride time{QTimeZone("Europe/Paris"), summerMoment()};
};

} // namespace

TEST_F(BaseDefaults, NewModel3ImageHoldsItsMarkAndMarkers)
{
    const auto image = TVorloE2P::create(SMVorlo3r2);
    EXPECT_EQ(storedBytes(*image, 0, 7), QByteArray("VIII2.3"));
    struct Marker {
        E2PAddress adr;
        quint8 value;
    };
    // Each of these bytes tells setFixedBytes that the area it guards has been initialised. A new
    // image must hold them all, or the next pass would reset settings to their defaults.
    for (const Marker m : {Marker{7379, 235}, Marker{7503, 90}, Marker{7447, 82}, Marker{7684, 82},
                           Marker{7448, 171}, Marker{4327, 221}, Marker{7110, 221}, Marker{4328, 187},
                           Marker{7303, 222}, Marker{7095, 85}, Marker{5068, 85}, Marker{7300, 165},
                           Marker{4329, 165}, Marker{7432, 165}, Marker{7106, 92}, Marker{4401, 90},
                           Marker{8507, 170}, Marker{7370, 234}, Marker{5109, 204}, Marker{3629, 106},
                           Marker{7099, 170}, Marker{7275, 237}})
        EXPECT_EQ(image->getE2PByte(m.adr), m.value) << "at " << m.adr;
    EXPECT_EQ(image->getE2PWord(8505), 1);
    // These markers share their byte with settings, so the marker bits are masked out before the
    // comparison.
    EXPECT_EQ(image->getE2PByte(7443) & 0x3F, 0x3A);
    EXPECT_EQ(image->getE2PByte(7097) & 0x80, 0x80);
    EXPECT_EQ(image->getE2PByte(7107) >> 4, 5);
    // The marker of a flag area is bit 128 set with bit 64 clear. Erased memory, 0xFF, therefore
    // does not pass for it.
    EXPECT_EQ(image->getE2PByte(4506) & 0xC0, 0x80);
    EXPECT_EQ(image->getE2PByte(7442) & 0xC0, 0x80);
    // On the other family 2905 holds the marker 217. Here it falls inside a text, and writing the
    // marker would corrupt a letter.
    EXPECT_EQ(image->getE2PByte(2905), 'I') << "no monitoring marker inside the availability items";
}

TEST_F(BaseDefaults, NewModel3ImageHoldsDefaultIdentitiesAndTexts)
{
    const auto image = TVorloE2P::create(SMVorlo3r2);
    EXPECT_EQ(image->getE2PCardinal(189), 0x01000000u + 778224);
    // Identities are 337 bytes apart from address 189, and the last one has a different default
    // address from the first.
    EXPECT_EQ(image->getE2PCardinal(189 + 337 * 7), 0x01000000u + 1234567);
    // Names are numbered from 1, whereas getIdentite counts from 0: its index 7 is the identity
    // whose messages are numbered 8.
    EXPECT_EQ(image->getIdentName(1), QByteArray("Adresse1"));
    EXPECT_EQ(image->getIdentName(8), QByteArray("Adresse8"));
    EXPECT_EQ(image->getE2PByte(189 + 4), 1 + 8 + 64) << "choix, bit 3, vibrator";
    EXPECT_EQ(image->getE2PByte(5069), 1);
    // "Message prédéfini 1-A" with é as pager code 17.
    EXPECT_EQ(storedBytes(*image, 189 + 5 + 1, 21), QByteArray("Message pr\x11""d\x11""fini 1-A"));
    // An identity is a 5-byte header and four sub-addresses of 83 bytes, which makes 337. The text
    // starts one byte into the sub-address, and 18 skips "Message prédéfini " to reach the suffix.
    EXPECT_EQ(storedBytes(*image, 189 + 5 + 3 * 83 + 1 + 18, 3), QByteArray("1-D"));
    const auto id = image->getIdentite(7);
    EXPECT_TRUE(id->valide);
    EXPECT_TRUE(id->sousAdresses[0].addRXMessage);
    EXPECT_TRUE(id->sousAdresses[0].topLedOnRXAlert);
    // Memory holds pager code 0x11 for é, but the decoded identity gives Latin-1 0xE9. Text must
    // pass through this conversion in both directions.
    EXPECT_EQ(id->sousAdresses[3].leMessage, QByteArray("Message pr\xE9""d\xE9""fini 8-D"));

    EXPECT_EQ(storedBytes(*image, 7, 20), QByteArray("    JOVWORKS") + QByteArray(8, 0));
    EXPECT_EQ(image->userName(), QByteArray("    UTILISATEUR"));
    EXPECT_EQ(image->getItemMenuDispo(3), QByteArray("Dispo. specialit\xE9   "));
    EXPECT_EQ(image->itemsMenuACK()[2], QByteArray("Arriv\xE9""e dans 15 mn  "));
    EXPECT_EQ(image->predefTXMsg()[7], QByteArray("Message n\xB0 8"));
    EXPECT_TRUE(image->predefTXMsg()[8].isEmpty());
    EXPECT_EQ(image->kolvanteValidations()[9], 255);
    EXPECT_EQ(image->mainPort(), 7550u);
    EXPECT_EQ(image->mainIP().size(), 14);
    EXPECT_EQ(image->APN().size(), 15);
    EXPECT_EQ(image->APNUser(), QByteArray("tormik"));
    EXPECT_EQ(image->backupIP(), QByteArray("127.255.255.0"));
    EXPECT_FALSE(image->backupIPUsed());
    // The control characters come back as readable escapes, a backslash followed by x0D, and not
    // as raw bytes.
    EXPECT_EQ(image->getDatasUARTText(1), QByteArray(">\\x0D\\x0A"));
    EXPECT_EQ(image->datasUARTMark(), 165);
    EXPECT_EQ(image->frequenceSynthetiseur(), 162475000u);
    EXPECT_EQ(image->numsCentres()[4], 65535);
    EXPECT_EQ(image->PinCode(), QByteArray(1, char(0xFF)));
    EXPECT_EQ(image->tempoRetourEnVeille(), 500);
    EXPECT_EQ(image->lowBattAlert(), 4);
    EXPECT_EQ(image->getE2PByte(183), 240);
    EXPECT_TRUE(image->validationMenuIdents());
    EXPECT_TRUE(image->ecomode());
    EXPECT_TRUE(image->formatHeure24());
    EXPECT_TRUE(image->SOSOk());
    EXPECT_FALSE(image->GPRSOff());
    EXPECT_TRUE(image->personnalisation1_2());
    EXPECT_EQ(image->getE2PCardinal(5052), 0xFFFFFFFFu);
    EXPECT_EQ(storedBytes(*image, 4333, 17), QByteArray(15, char(0xFF)) + QByteArray(2, 0));
    EXPECT_EQ(image->getprofileSound(11), 1);
    // The stored byte is 0, which stands for the default volume 5.
    EXPECT_EQ(image->outOfRangeSoundVolume(), 5);
    EXPECT_EQ(image->getE2PByte(7434), 0);
    EXPECT_EQ(image->TimeoutGroupMessage(), 15);
}

TEST_F(BaseDefaults, ModeVorlowImagesTakeTheirFamilyDefaults)
{
    for (const TSoftMode model : {SMVorloWP, SMVorloWPs, SMVorloWPs4M}) {
        SCOPED_TRACE(int(model));
        const auto image = TVorloE2P::create(model);
        EXPECT_EQ(image->E2P_size(), 7744);
        EXPECT_EQ(storedBytes(*image, 0, 7), QByteArray(model == SMVorloWPs ? "VWs 1.0" : "VW  1.0"));
        // These two defaults are the reverse of those on SMVorlo3r2, where GPRS is on and SOS is
        // enabled.
        EXPECT_TRUE(image->GPRSOff());
        EXPECT_FALSE(image->SOSOk());
        EXPECT_EQ(image->getSysSurveyText(2), QByteArray("DEFAUT SURVEILLANCE "));
        // The markers sit at this family's own addresses: 146 after the four texts, 7451 after the
        // second options and 2905 after the monitoring message.
        EXPECT_EQ(image->getE2PByte(146), 90);
        EXPECT_EQ(image->getE2PByte(7451), 90);
        EXPECT_EQ(image->sysSurveyRXmsg(), QByteArray("***W***"));
        EXPECT_EQ(image->getE2PByte(2905), 217);
        EXPECT_EQ(image->kolvanteValidations()[0], 0);
        // The PIN bytes are all 0xFF, yet the getter returns an empty code here, while on
        // SMVorlo3r2 it returns a single 0xFF.
        EXPECT_EQ(image->PinCode(), QByteArray());
        EXPECT_EQ(storedBytes(*image, 7371, 8), QByteArray(8, char(0xFF)));
        EXPECT_EQ(image->getE2PCardinal(189), 0x01000000u + 778224);
    }
}

TEST_F(BaseDefaults, ClockAndSummerTimeFromTheSystemZone)
{
    // The expected offset is 12 plus the standard offset of the zone, without summer time: Paris
    // gives 13, Sydney 22 although its clock is at +11 in January, and Sao Paulo 9. The date and
    // time are local, so 23:10 UTC on 5 January in Paris is already 00:10 on the 6th.
    struct Case {
        const char *zone;
        QDateTime now;
        quint8 year, month, day, hour, minutes;
        bool summerMenu;
        bool summer;
        quint8 offset;
    };
    const Case cases[] = {
        {"Europe/Paris", summerMoment(), 31, 7, 14, 12, 30, true, true, 13},
        {"Europe/Paris", QDateTime(QDate(2031, 1, 5), QTime(23, 10), Qt::UTC), 31, 1, 6, 0, 10, true, false, 13},
        {"Australia/Sydney", QDateTime(QDate(2031, 1, 5), QTime(1, 0), Qt::UTC), 31, 1, 5, 12, 0, true, true, 22},
        // The tz database keeps Irish summer time as standard time: the
        // pager still gets UTC+0 with summer time from March to October.
        {"Europe/Dublin", summerMoment(), 31, 7, 14, 11, 30, true, true, 12},
        {"Europe/Dublin", QDateTime(QDate(2031, 1, 5), QTime(23, 10), Qt::UTC), 31, 1, 5, 23, 10, true, false, 12},
        {"America/Sao_Paulo", summerMoment(), 31, 7, 14, 7, 30, false, false, 9},
        {"UTC", QDateTime(QDate(2099, 12, 31), QTime(23, 59), Qt::UTC), 99, 12, 31, 23, 59, false, false, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        TimeOverride zone(QTimeZone(c.zone), c.now);
        const auto image = TVorloE2P::create(SMVorlo3r2);
        // The year is kept as two digits with bit 7 as a flag, so 2031 is stored as 31 | 0x80 =
        // 0x9F.
        EXPECT_EQ(image->getE2PByte(166), c.year | 0x80);
        EXPECT_EQ(image->getE2PByte(167), c.month);
        EXPECT_EQ(image->getE2PByte(168), c.day);
        EXPECT_EQ(image->getE2PByte(169), c.hour);
        EXPECT_EQ(image->getE2PByte(170), c.minutes);
        EXPECT_EQ(image->validationMenuSummerTime(), c.summerMenu);
        EXPECT_EQ(image->isSummerTime(), c.summer);
        EXPECT_EQ(image->offsetUTC(), c.offset);
    }
}

TEST_F(BaseDefaults, InitDatetimeWithoutTheClockFlag)
{
    const auto image = TVorloE2P::create(SMVorlo3r2);
    // With false the flag bit is left out, and the byte is the bare year 31.
    image->initDatetime(false);
    EXPECT_EQ(image->getE2PByte(166), 31);
}

// An image of arbitrary bytes (a foreign or damaged memory): the first run
// initialises what it must, the second changes nothing.
TEST_F(BaseDefaults, SetFixedBytesTwiceChangesNothingTheSecondTime)
{
    for (const TSoftMode model : {SMVorloWP, SMVorloWPs, SMVorlo3r2, SMVorloWPs4M}) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "model " << int(model) << " seed " << seed);
            auto image = TVorloE2P::create(model);
            // A fixed seed gives the same noise on each run, so a failure can be repeated from the
            // model and seed in the trace.
            std::mt19937 random(seed);
            // Seed 1 keeps the new image; the others fill it with noise.
            if (seed > 1)
                for (int a = 0; a < image->E2P_size(); ++a)
                    image->setE2PByte(a, quint8(random() & 0xFF));
            // The first pass may rewrite a lot. Whatever it initialises must also receive its
            // marker, or the second pass would treat the area as missing again.
            image->setFixedBytes();
            const QByteArray once = memory(*image);
            image->setFixedBytes();
            EXPECT_EQ(memory(*image), once);
        }
    }
}

namespace {

// Both ends are included.
struct Range {
    E2PAddress first;
    E2PAddress last;
};

struct MarkerCase {
    const char *name;
    TSoftMode model;
    E2PAddress marker;
    quint8 missing;                  // a value that is not the marker
    std::vector<Range> area;         // bytes that may change (marker included)
    std::function<void(TVorloE2P &)> check;
    // The default works for areas whose bytes do not double as markers for something else. A case
    // overrides it when the pattern would trigger a further initialisation.
    quint8 scribble = 0x5A;          // written over the area first
};

bool inArea(const std::vector<Range> &area, E2PAddress a)
{
    for (const Range &r : area)
        if (a >= r.first && a <= r.last)
            return true;
    return false;
}

std::vector<MarkerCase> markerCases()
{
    auto bytesAre = [](E2PAddress first, int count, quint8 value) {
        // The inner lambda captures by copy because it runs long after the arguments of the outer
        // call are gone.
        return [=](TVorloE2P &image) {
            EXPECT_EQ(storedBytes(image, first, count), QByteArray(count, char(value)));
        };
    };
    return {
        {"user battery alarm", SMVorlo3r2, 7300, 0, {{7300, 7302}}, bytesAre(7301, 2, 0)},
        {"lone worker", SMVorlo3r2, 7106, 0, {{7100, 7106}, {4504, 4504}},
         [](TVorloE2P &i) {
             // The delays return to their defaults. Byte 4504 belongs to the area as well, since
             // the missing marker also switches the dead man and down man function off.
             EXPECT_EQ(i.tempoPTI(), 20);
             EXPECT_EQ(i.angleDownMan(), 45);
             EXPECT_EQ(i.tempoDeadMan(), 0);
             EXPECT_FALSE(i.deadAndDownManEnabled());
         }},
        {"error limit", SMVorlo3r2, 4329, 0, {{4329, 4330}}, bytesAre(4330, 1, 0)},
        {"compensated errors", SMVorlo3r2, 4401, 0, {{4401, 4402}}, bytesAre(4402, 1, 0)},
        {"low battery", SMVorlo3r2, 5109, 0, {{5109, 5110}}, [](TVorloE2P &i) { EXPECT_EQ(i.lowBattAlert(), 4); }},
        {"user musics", SMVorlo3r2, 7095, 0, {{5111, 7095}},
         [](TVorloE2P &i) {
             EXPECT_EQ(i.userMusicsValidations(), 0u);
             // Note 44 of melody 21 is the last one, so this shows that the filling reaches the
             // end of the area. The value 64 has its low four bits at 0, which counts as no note.
             EXPECT_EQ(i.getUserMusic(21)[44].note, 64);
             EXPECT_EQ(i.getUserMusic(21)[44].time, 30);
         }},
        {"APN", SMVorlo3r2, 7448, 0, {{7448, 7498}},
         [](TVorloE2P &i) {
             // The long APN is rebuilt from the 20-byte copy at 66. Its 15 characters and 35 zeros
             // fill the 50 bytes after the marker.
             EXPECT_EQ(i.APN(), storedBytes(i, 66, 15));
             EXPECT_EQ(storedBytes(i, 7449 + 15, 35), QByteArray(35, 0));
         }},
        {"phone book", SMVorlo3r2, 7684, 0, {{7504, 7684}}, bytesAre(7504, 180, 0)},
        {"second options", SMVorlo3r2, 7503, 0, {{7499, 7503}}, bytesAre(7499, 4, 0)},
        {"PIN", SMVorlo3r2, 7370, 0, {{7370, 7378}}, bytesAre(7371, 8, 0)},
        {"identity melodies", SMVorlo3r2, 5068, 0, {{5068, 5108}}, bytesAre(5069, 8, 1)},
        {"sound levels", SMVorlo3r2, 7379, 0, {{7379, 7431}},
         [](TVorloE2P &i) {
             // Two separate stretches are cleared, 7380 to 7383 and 7420 to 7431. The bytes
             // between them must keep what they held.
             EXPECT_EQ(storedBytes(i, 7380, 4), QByteArray(4, 0));
             EXPECT_EQ(storedBytes(i, 7420, 12), QByteArray(12, 0));
             EXPECT_EQ(i.getE2PByte(7384), 0x5A) << "default levels are not part of the block";
         }},
        {"out of range", SMVorlo3r2, 7432, 0, {{7432, 7438}}, bytesAre(7433, 1, 0)},
        {"profiles 1-4", SMVorlo3r2, 4327, 0, {{4327, 4327}, {4331, 4400}, {5052, 5067}},
         [](TVorloE2P &i) {
             EXPECT_TRUE(i.getProfile(3).nom.isEmpty());
             EXPECT_EQ(i.getProfile(0).subAdresses, 0u);
         }},
        {"profile masks", SMVorlo3r2, 4328, 0, {{4328, 4328}, {4332, 4332}, {5052, 5067}},
         [](TVorloE2P &i) {
             EXPECT_EQ(i.getE2PByte(4328), 187);
             EXPECT_EQ(i.getE2PByte(4332), 0);
         }},
        {"profiles 5-10", SMVorlo3r2, 7110, 0, {{7110, 7237}, {4332, 4332}},
         [](TVorloE2P &i) { EXPECT_EQ(i.getE2PByte(7111), 0); }},
        {"profiles 11-12", SMVorlo3r2, 7303, 0, {{7303, 7369}, {7111, 7111}}, bytesAre(7358, 12, 14)},
        {"model 3 extension", SMVorlo3r2, 8507, 0, {{8505, 8507}, {7685, 8104}},
         [](TVorloE2P &i) {
             EXPECT_EQ(i.getE2PWord(8505), 1);
             EXPECT_EQ(storedBytes(i, 7685, 420), QByteArray(420, 0));
         }},
        {"GPS options", SMVorlo3r2, 7447, 0, {{7447, 7447}, {4506, 4506}},
         [](TVorloE2P &i) {
             // The pattern for this case is 0x8E because 4506 also carries the flag area marker in
             // its top two bits. 0x5A has bit 64 set and would make the pass reset 4503 to 4506 as
             // a whole. 0x8E keeps that marker valid and sets bits 2, 4 and 8, which must be
             // cleared.
             EXPECT_EQ(i.getE2PByte(4506) & 0x0E, 0);
             EXPECT_FALSE(i.permanentGPS());
         },
         0x8E},
        {"cradle signalling", SMVorlo3r2, 7443, 0, {{7443, 7446}},
         [](TVorloE2P &i) {
             EXPECT_EQ(storedBytes(i, 7443, 4), QByteArray("\x3A\x70\x00\x20", 4));
         }},
        {"monitoring texts", SMVorloWP, 146, 0, {{66, 146}}, [](TVorloE2P &i) {
             EXPECT_EQ(i.getSysSurveyText(3), QByteArray("      SYSTEME       "));
         }},
        {"monitoring message", SMVorloWP, 2905, 0, {{2885, 2905}},
         [](TVorloE2P &i) { EXPECT_EQ(i.sysSurveyRXmsg(), QByteArray("***W***")); }},
        {"second options, family 1", SMVorloWP, 7451, 0, {{7447, 7451}}, bytesAre(7447, 4, 0)},
        {"monitoring period, family 1", SMVorloWP, 7099, 0, {{7098, 7099}},
         [](TVorloE2P &i) {
             EXPECT_EQ(i.getE2PByte(7098), 0);
             EXPECT_EQ(i.getE2PByte(7099), 170);
         }},
        {"duplicate-message delay", SMVorlo3r2, 7107, 0, {{7107, 7109}},
         [](TVorloE2P &i) {
             // Without the marker nibble the word at 7108 is refilled from the short copy at 61,
             // and the error limit returns to 1, hence 0x51.
             EXPECT_EQ(i.inhibitDoublon(), i.getE2PByte(61));
             EXPECT_EQ(i.getE2PByte(7107), 0x51);
         }},
        {"SMS sending parameters", SMVorlo3r2, 7275, 0, {{7238, 7275}},
         [](TVorloE2P &i) {
             // The 37 bytes are two numbers of 18 characters and the byte of sending vectors.
             EXPECT_EQ(storedBytes(i, 7238, 37), QByteArray(37, 0));
             EXPECT_EQ(i.getE2PByte(7275), 237);
         }},
        // 255 has bit 7 set but is erased memory, not the marker.
        {"identity priorities", SMVorlo3r2, 7097, 0xFF, {{7096, 7097}},
         [](TVorloE2P &i) { EXPECT_EQ(i.getE2PWord(7096), 0x8000); }},
        {"geofencing polygon", SMVorlo3r2, 3629, 0, {{3629, 3629}},
         [](TVorloE2P &i) { EXPECT_TRUE(i.isPOLYGONEGPSOK()); }},
    };
}

} // namespace

TEST_F(BaseDefaults, EachMissingMarkerInitialisesExactlyItsArea)
{
    for (const MarkerCase &c : markerCases()) {
        SCOPED_TRACE(c.name);
        // A new image after one pass of fixed bytes is their fixed point.
        const auto reference = TVorloE2P::create(c.model);
        reference->setFixedBytes();
        auto image = TVorloE2P::create(c.model);
        image->setFixedBytes();
        // Scribble over the area so that its initialisation shows.
        for (const Range &r : c.area)
            for (E2PAddress a = r.first; a <= r.last; ++a)
                image->setE2PByte(a, c.scribble);
        // This must come after the scribbling. 0x5A is 90, the genuine marker value at 7503, 4401,
        // 7451 and 146, so those cases would otherwise look initialised.
        image->setE2PByte(c.marker, c.missing);
        image->setFixedBytes();
        for (int a = 0; a < image->E2P_size(); ++a) {
            // Outside the declared area the image must match the reference byte for byte. The
            // assertion ends the test at the first difference instead of reporting thousands.
            if (!inArea(c.area, a)) {
                ASSERT_EQ(image->getE2PByte(a), reference->getE2PByte(a)) << "at " << a;
            }
        }
        c.check(*image);
    }
}

TEST_F(BaseDefaults, FlagAreaMarkers)
{
    for (const E2PAddress area : {E2PAddress(4503), E2PAddress(7439)}) {
        SCOPED_TRACE(area);
        auto image = TVorloE2P::create(SMVorlo3r2);
        // The 0xFF shows that the flags themselves are cleared, and not just the marker bits in
        // the fourth byte.
        image->setE2PByte(area, 0xFF);
        image->setE2PByte(area + 3, 0xC0); // bit 64 set: no marker
        image->setFixedBytes();
        EXPECT_EQ(storedBytes(*image, area, 4), QByteArray("\0\0\0\x80", 4));
    }
}

TEST_F(BaseDefaults, AutomaticAckOptionsAreConsistent)
{
    auto image = TVorloE2P::create(SMVorlo3r2);
    // The fully automatic acknowledgement excludes the two narrower options, so the pass drops
    // both.
    image->setACKopAuto(true);
    image->setACKopAutoByKey(true);
    image->setACKopAutoByEndAlert(true);
    image->setFixedBytes();
    EXPECT_FALSE(image->ACKopAutoByKey());
    EXPECT_FALSE(image->ACKopAutoByEndAlert());

    image->setACKopAuto(false);
    // The end-of-alert option depends on the by-key option. The previous pass cleared that one, so
    // the option set here does not survive until both are set.
    image->setACKopAutoByEndAlert(true);
    image->setFixedBytes();
    EXPECT_FALSE(image->ACKopAutoByEndAlert());
    image->setACKopAutoByKey(true);
    image->setACKopAutoByEndAlert(true);
    image->setFixedBytes();
    EXPECT_TRUE(image->ACKopAutoByEndAlert());
}

TEST_F(BaseDefaults, ProfilesKeepSubAddressesOfTheirIdentitiesOnly)
{
    auto image = TVorloE2P::create(SMVorlo3r2);
    TProfile p = image->getProfile(7);
    // Bit n of the flags enables identity n, which owns four sub-address bits from 4 * n. Leaving
    // out identity 2 clears bits 8 to 11, and 0xFFFFFFFF becomes 0xFFFFF0FF.
    p.flags = 0xFF & ~4; // identity 2 left out
    p.subAdresses = 0xFFFFFFFF;
    image->setProfile(7, p);
    image->setFixedBytes();
    EXPECT_EQ(image->getProfile(7).subAdresses, 0xFFFFF0FFu);
}

TEST_F(BaseDefaults, Model3ExtensionWord)
{
    auto kept = TVorloE2P::create(SMVorlo3r2);
    kept->setItemMenuDispo(10, "Onze");
    // The low byte 1 is enough for the extension to count as initialised. The word is normalised
    // to 1 and the texts are kept.
    kept->setE2PWord(8505, 0xAA01);
    kept->setFixedBytes();
    EXPECT_EQ(kept->getE2PWord(8505), 1);
    EXPECT_EQ(kept->getItemMenuDispo(10), QByteArray("Onze"));

    auto cleared = TVorloE2P::create(SMVorlo3r2);
    cleared->setItemMenuDispo(10, "Onze");
    cleared->setKolvanteValidation(1, 29, true);
    // A word of 0 means that the extension was not set up, so its texts and validations are erased
    // even though the marker at 8507 is still present.
    cleared->setE2PWord(8505, 0);
    cleared->setFixedBytes();
    EXPECT_EQ(cleared->getE2PWord(8505), 1);
    EXPECT_TRUE(cleared->getItemMenuDispo(10).isEmpty());
    EXPECT_FALSE(cleared->getKolvanteValidation(1, 29));
}

TEST_F(BaseDefaults, UserMusicsWithoutNotesAreDisabled)
{
    auto image = TVorloE2P::create(SMVorlo3r2);
    TE2PMUSIC music = image->getUserMusic(4);
    music[0].note = 0x10; // low four bits 0: no note
    image->setUserMusic(4, music);
    // A single real note, with low bits other than 0, is enough to keep a melody enabled.
    music[0].note = 0x11;
    image->setUserMusic(5, music);
    image->setUserMusicEnabled(4, true);
    image->setUserMusicEnabled(5, true);
    image->setFixedBytes();
    EXPECT_FALSE(image->getUserMusicEnabled(4));
    EXPECT_TRUE(image->getUserMusicEnabled(5));
}

TEST_F(BaseDefaults, AlwaysForcedValues)
{
    auto image = TVorloE2P::create(SMVorlo3r2);
    // These values are overwritten on each pass, whatever the markers say. The monitoring period
    // at 7098 is one of them: its setter accepts a value on this model, but setFixedBytes returns
    // it to 0.
    image->setACKwithMSG(true);
    image->setACKforAllAlerts(true);
    image->setE2PByte(7297, 9);
    image->setE2PMask(49, 64, true);
    image->setE2PByte(0, 'X');
    image->setE2PByte(7098, 12);
    image->setFixedBytes();
    EXPECT_FALSE(image->ACKwithMSG());
    EXPECT_FALSE(image->ACKforAllAlerts());
    EXPECT_EQ(image->getE2PByte(7297), 0);
    EXPECT_FALSE(image->getE2PMask(49, 64));
    EXPECT_EQ(image->getE2PByte(0), 'V');
    EXPECT_EQ(image->getE2PByte(7098), 0);
}
