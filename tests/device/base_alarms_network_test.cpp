// Base layout: alarms and monitoring, receiver, data network, SMS, GPS,
// geofencing and phone book.
#include "device/vorlo.h"
#include "base_images.h"

#include <gtest/gtest.h>

#include <memory>

using jovtest::blankImage;
using jovtest::storedBytes;

// --- Alarms and monitoring -------------------------------------------------------

TEST(BaseAlarms, OutOfRangeSignalVolumes)
{
    // Byte 7434 holds the volume plus one, so 2 is stored as 3. That leaves 0 free for the
    // default, which reads as volume 5.
    auto model3 = blankImage(SMVorlo3r2);
    model3->setOutOfRangeSoundVolume(2);
    EXPECT_EQ(model3->getE2PByte(7434), 3);
    model3->setWithinRangeSoundVolume(5);
    model3->setWithinRangeSound(7);
    model3->setWithinRangeSoundDuration(9);
    // Bytes 7436 to 7438 hold the sound, its volume and its duration. Volume 5 is the default and
    // goes in as 0, not as 6. The explicit length 3 keeps that zero byte from ending the expected
    // array early.
    EXPECT_EQ(storedBytes(*model3, 7436, 3), QByteArray("\x07\x00\x09", 3));
    EXPECT_EQ(model3->withinRangeSoundDuration(), 9);

    auto model0 = blankImage(SMVorlo3r1);
    // Under the plus-one coding a stored 1 would read as volume 0. This model does not consult the
    // byte, and the getter answers the default 5.
    model0->setE2PByte(7434, 1);
    EXPECT_EQ(model0->outOfRangeSoundVolume(), 5);
    EXPECT_EQ(model0->outOfRangeSoundDuration(), 1);
    model0->setOutOfRangeSoundVolume(0);
    EXPECT_EQ(model0->getE2PByte(7434), 1);
}

TEST(BaseAlarms, Model20StoresNoMonitoringPeriods)
{
    auto model20 = blankImage(SMVorlo3G_GSM);
    // Both setters drop the value on this model, so the bytes keep the zero of the blank image.
    // The SMVorlo3r2 image below shows that the same setter does write 7098 where the period
    // exists.
    model20->setTempoSysSurvey(30);
    model20->setPeriodePerteReseau(12);
    EXPECT_EQ(model20->getE2PByte(7098), 0);
    EXPECT_EQ(model20->getE2PByte(4331), 0);
    auto model3 = blankImage(SMVorlo3r2);
    model3->setTempoSysSurvey(30);
    EXPECT_EQ(model3->getE2PByte(7098), 30);
}

TEST(BaseAlarms, MonitoringTextsOnModeVorlowOnly)
{
    auto model1 = blankImage(SMVorloWP);
    // The texts are numbered from 1 and take 20 bytes each from address 66, so text 4 starts at 66
    // + 3 * 20 = 126. Numbers 0 and 5 lie outside the four texts and read as empty.
    model1->setSysSurveyText(4, "QUATRE");
    EXPECT_EQ(model1->getE2PByte(126), 'Q');
    EXPECT_EQ(model1->getSysSurveyText(4), QByteArray("QUATRE"));
    EXPECT_TRUE(model1->getSysSurveyText(0).isEmpty());
    EXPECT_TRUE(model1->getSysSurveyText(5).isEmpty());
    model1->setSysSurveyRXmsg("***W***");
    EXPECT_EQ(model1->sysSurveyRXmsg(), QByteArray("***W***"));
    EXPECT_EQ(model1->getE2PByte(2885), '*');

    auto model3 = blankImage(SMVorlo3r2);
    // Addresses 66 to 145 serve the data network on this family, and 126 is the start of the main
    // IP. A 'Q' planted there must not come back as a monitoring text.
    model3->setE2PByte(126, 'Q');
    EXPECT_TRUE(model3->getSysSurveyText(4).isEmpty());
    model3->setSysSurveyRXmsg("x");
    EXPECT_EQ(model3->getE2PByte(2885), 0);
}

TEST(BaseAlarms, LoneWorkerAndSOS)
{
    auto model3 = blankImage(SMVorlo3r2);
    model3->setTempoPTI(20);
    model3->setTempoDeadMan(0x1234);
    model3->setTempoDownMan(600);
    model3->setAngleDownMan(45);
    // Multi-byte values are little-endian: 0x1234 becomes 34 12, and 600 = 0x0258 becomes 58 02.
    // The single bytes around them are the PTI delay 20 = 0x14 and the angle 45 = 0x2D.
    EXPECT_EQ(storedBytes(*model3, 7100, 6), QByteArray("\x14\x34\x12\x58\x02\x2D", 6));
    EXPECT_EQ(model3->tempoRepeatPTI(), 10);
    model3->setStopRepeatSOSbyMsg(true);
    EXPECT_EQ(model3->getE2PByte(7499), 4);
    EXPECT_TRUE(model3->stopRepeatSOSbyMsg());

    auto model1 = blankImage(SMVorloWP);
    // 7447 is where this family keeps its second option byte, as 7499 is for SMVorlo3r2. Bit 4 set
    // there must still read as false, because the option does not exist on this model.
    model1->setE2PByte(7447, 4);
    EXPECT_FALSE(model1->stopRepeatSOSbyMsg());
    EXPECT_EQ(model1->sosKbdTime(), 0);
}

// --- Receiver -----------------------------------------------------------------------

TEST(BaseReceiver, Model20HasNoPocsagReceiver)
{
    auto model20 = blankImage(SMVorlo3G_GSM);
    // The write is dropped, and the getter returns a fixed frequency rather than zero. Callers
    // therefore cannot tell from the value that the model has no synthesiser setting.
    model20->setFrequenceSynthetiseur(160000000);
    EXPECT_EQ(model20->frequenceSynthetiseur(), 173512500u);
    model20->setPOCSAGBaudrate(2);
    model20->setPOCSAGInvPolarity(true);
    EXPECT_EQ(model20->getE2PByte(47), 0);
    model20->setPOCSAGCompErrors(8);
    EXPECT_EQ(model20->POCSAGCompErrors(), 0);

    auto model3 = blankImage(SMVorlo3r2);
    model3->setFrequenceSynthetiseur(160000000);
    EXPECT_EQ(model3->getE2PCardinal(3595), 160000000u);
}

TEST(BaseReceiver, PocsagByte)
{
    auto image = blankImage(SMVorlo3r2);
    // Bit 2 means rate 1 and bit 4 means rate 2. When both are set, bit 2 wins.
    image->setE2PByte(47, 2 | 4);
    EXPECT_EQ(image->POCSAGBaudrate(), 1);
    // The setter clears both rate bits before it sets the new one, so 6 becomes 4. Rate 3 has no
    // bit of its own and is stored as both bits clear.
    image->setPOCSAGBaudrate(2);
    EXPECT_EQ(image->getE2PByte(47), 4);
    image->setPOCSAGBaudrate(3);
    EXPECT_EQ(image->getE2PByte(47), 0);
    image->setCH_POCSAG(true);
    image->setPOCSAGInvPolarity(true);
    EXPECT_EQ(image->getE2PByte(47), 0x81);

    struct Case {
        TSoftMode model;
        bool hasUS;
    };
    // Models 16 and 19 keep the bit although their pages do not offer it.
    for (const Case c : {Case{SMVorlo3r2, false}, Case{SMVorloWP, false}, Case{SMVorlo3Flex, false},
                         Case{SMVorloWFlex, false}, Case{SMVorloWPFAS, false}, Case{SMVorlo3_128ti, true},
                         Case{SMVorloVeskSFX, true}, Case{SMVorloVesk2SFX, true}}) {
        auto m = blankImage(c.model);
        // The bit is planted raw, so a model without the option shows two things: the getter hides
        // the bit, and the setter leaves it in memory instead of clearing it.
        m->setE2PByte(47, 64);
        EXPECT_EQ(m->US_POCSAG(), c.hasUS) << int(c.model);
        m->setUS_POCSAG(false);
        EXPECT_EQ(m->getE2PByte(47), c.hasUS ? 0 : 64) << int(c.model);
    }
}

TEST(BaseReceiver, PercentErrorsLimitMarker)
{
    auto image = blankImage(SMVorlo3r2);
    // The high nibble 5 marks the byte as initialised and the low nibble is the limit, so 81 =
    // 0x51 means limit 1. On a blank image this getter writes the repaired byte back, so reading
    // changes memory.
    EXPECT_EQ(image->POCSAGPercentErrorsLimit(), 1);
    EXPECT_EQ(image->getE2PByte(7107), 81);
    image->setPOCSAGPercentErrorsLimit(3);
    EXPECT_EQ(image->getE2PByte(7107), 83);
    // A limit of 0 is raised to 1, which gives 0x51 again.
    image->setPOCSAGPercentErrorsLimit(0);
    EXPECT_EQ(image->getE2PByte(7107), 81);
    // The low nibble 4 looks like a usable limit, but the high nibble is 3 and not 5, so the whole
    // byte is distrusted and 1 is returned.
    image->setE2PByte(7107, 0x34);
    EXPECT_EQ(image->POCSAGPercentErrorsCode(), 1) << "read as the repair gives it";
    EXPECT_EQ(image->getE2PByte(7107), 0x34) << "reading the code repairs nothing";
    EXPECT_EQ(image->POCSAGPercentErrorsLimit(), 1) << "without the marker nibble";
    EXPECT_EQ(image->getE2PByte(7107), 81);
}

TEST(BaseReceiver, InhibitDoublonAlsoStoresTheShortCopy)
{
    auto image = blankImage(SMVorlo3r2);
    // The full value goes into the word at 7108. The short copy at 61 is a single byte and is
    // capped at 240; plain truncation of 300 would have left 44.
    image->setInhibitDoublon(300);
    EXPECT_EQ(image->getE2PWord(7108), 300);
    EXPECT_EQ(image->getE2PByte(61), 240);
    image->setInhibitDoublon(17);
    EXPECT_EQ(image->getE2PByte(61), 17);
}

TEST(BaseReceiver, SecondOptionBitsFollowTheFamily)
{
    auto model3 = blankImage(SMVorlo3r2);
    // The same option bit lives at 7499 on one family and at 7447 on the other. On SMVorlo3r2
    // address 7447 holds the GPS options marker, so mixing up the two would damage it.
    model3->setPOCSAG_BCH1errorNetwork(true);
    EXPECT_EQ(model3->getE2PByte(7499), 1);
    auto model1 = blankImage(SMVorloWP);
    model1->setPOCSAG_BCH1errorNetwork(true);
    EXPECT_EQ(model1->getE2PByte(7447), 1);
}

// --- Data network -------------------------------------------------------------------

TEST(BaseNetwork, ApnAlsoFillsTheShortCopy)
{
    auto model3 = blankImage(SMVorlo3r2);
    const QByteArray apn = "apn.operateur.example.com-with-a-long-name";
    model3->setAPN(apn);
    EXPECT_EQ(model3->APN(), apn);
    // The short copy keeps the first 20 of the 42 characters. The getter returns the whole name,
    // so it reads the long copy at 7449.
    EXPECT_EQ(storedBytes(*model3, 66, 20), apn.left(20));
    EXPECT_EQ(model3->getE2PByte(7449 + apn.size()), 0);
    model3->setAPNUser("user");
    model3->setAPNPassword("secret");
    EXPECT_EQ(model3->APNUser(), QByteArray("user"));
    // The user name and the password follow the short APN in 20-byte fields, at 86 and 106.
    EXPECT_EQ(model3->getE2PByte(106), 's');
}

TEST(BaseNetwork, Family1ReadsNoDataNetwork)
{
    auto model1 = blankImage(SMVorloWP);
    // On this family the range holds monitoring texts. Filling it with digits makes a getter that
    // wrongly reads it return a visible address or port instead of an empty value.
    for (E2PAddress a = 66; a < 166; ++a)
        model1->setE2PByte(a, '7');
    model1->setMainDNS("dns.example");
    EXPECT_TRUE(model1->APN().isEmpty());
    EXPECT_TRUE(model1->mainIP().isEmpty());
    EXPECT_TRUE(model1->backupIP().isEmpty());
    EXPECT_FALSE(model1->backupIPUsed());
    EXPECT_EQ(model1->mainPort(), 0u);
    // The DNS name is the exception: it is stored and read back on this family too.
    EXPECT_EQ(model1->mainDNS(), QByteArray("dns.example"));
    model1->setAPN("x");
    model1->setMainIP("1.2.3.4");
    model1->setBackupIPUsed(true);
    EXPECT_EQ(model1->getE2PByte(126), '7');
    EXPECT_EQ(model1->getE2PByte(141), '7');
}

TEST(BaseNetwork, Ports)
{
    auto model3 = blankImage(SMVorlo3r2);
    // A port is kept as up to five ASCII digits, ended early by a zero byte. '8', '0', 0 reads as
    // 80, while a non-digit or an empty field reads as 0.
    model3->setE2PByte(156, '8');
    model3->setE2PByte(157, '0');
    EXPECT_EQ(model3->mainPort(), 80u);
    model3->setE2PByte(156, 'x');
    EXPECT_EQ(model3->mainPort(), 0u);
    model3->setE2PByte(156, 0);
    EXPECT_EQ(model3->mainPort(), 0u);
    // Five digits fill the field from 161 to 165 completely, so there is no terminator and the
    // reader must stop by length.
    model3->setBackupPort(65535);
    EXPECT_EQ(storedBytes(*model3, 161, 5), QByteArray("65535"));
    EXPECT_EQ(model3->backupPort(), 65535u);
}

TEST(BaseNetwork, BackupAddressSharesItsFirstByteWithTheInUseFlag)
{
    auto model3 = blankImage(SMVorlo3r2);
    model3->setBackupIPUsed(true);
    // Bit 7 of the first character is the in-use flag. Writing the address must preserve it, and
    // reading must mask it off. This address has 15 characters and fills 141 to 155 without a
    // terminator.
    model3->setBackupIP("192.168.100.200");
    EXPECT_EQ(model3->getE2PByte(141), 0x80 | '1');
    EXPECT_TRUE(model3->backupIPUsed());
    EXPECT_EQ(model3->backupIP(), QByteArray("192.168.100.200"));
    model3->setBackupIPUsed(false);
    EXPECT_EQ(model3->backupIP(), QByteArray("192.168.100.200"));
    model3->setBackupIP("");
    EXPECT_TRUE(model3->backupIP().isEmpty());
    // The flag alone, with no character under it, is still an empty address.
    model3->setE2PByte(141, 0x80);
    EXPECT_TRUE(model3->backupIP().isEmpty());
}

TEST(BaseNetwork, BitsSharedBetweenFamilies)
{
    auto model3 = blankImage(SMVorlo3r2);
    // Bit 32 of 4506 means GPRSbyNS on one family and fastReadMem on the other. Each getter must
    // check the model, or it would report the other family's option.
    model3->setGPRSbyNS(true);
    EXPECT_EQ(model3->getE2PByte(4506), 32);
    EXPECT_FALSE(model3->fastReadMem());
    auto model1 = blankImage(SMVorloWP);
    model1->setFastReadMem(true);
    EXPECT_EQ(model1->getE2PByte(4506), 32);
    EXPECT_FALSE(model1->GPRSbyNS());

    model3->setRejectUnknownSMS(true);
    EXPECT_EQ(model3->getE2PByte(7499), 2);
    auto model2 = blankImage(SMVorloWPs);
    model2->setRejectUnknownSMS(true);
    EXPECT_FALSE(model2->rejectUnknownSMS());
}

TEST(BaseNetwork, LifeSendPeriodWritesItsMarker)
{
    auto image = blankImage(SMVorlo3r2);
    // The setter also writes 82 at 4326, the marker beside the period.
    image->setLifeSendPeriod(15);
    EXPECT_EQ(image->getE2PByte(4325), 15);
    EXPECT_EQ(image->getE2PByte(4326), 82);
}

TEST(BaseNetwork, SendSMSParams)
{
    auto model3 = blankImage(SMVorlo3r2);
    T_sendSMS sms{};
    sms.numCall1.assign("+33612345678901234567"); // 21 characters: 18 stored
    // The literal is split after \xFF because the two 9s would otherwise be read as part of the
    // hex escape. The number comes back cut at the 0xFF byte.
    sms.numCall2.assign(QByteArray("0612\xFF""99"));
    sms.params.dispoVect = sendSMS;
    sms.params.ACKmanVect = sendGPRS_SMS;
    sms.params.TXMsgVect = sendGPRS;
    sms.params.SMS_SOS = true;
    model3->setSendSMSparams(sms);
    // The vectors take two bits each: dispoVect 1 in bits 0-1, ACKmanVect 2 in bits 2-3, TXMsgVect
    // 0 in bits 4-5. SMS_SOS is bit 6, so the byte is 1 + 8 + 64 = 73.
    EXPECT_EQ(model3->getE2PByte(7274), 73);
    // The record passed in has initialized at 0; the setter writes the marker 237 itself.
    EXPECT_EQ(model3->getE2PByte(7275), 237);
    const T_sendSMS back = model3->sendSMSparams();
    EXPECT_EQ(back.numCall1.bytes(), QByteArray("+33612345678901234"));
    EXPECT_EQ(back.numCall2.bytes(), QByteArray("0612"));
    EXPECT_EQ(back.params.dispoVect, sendSMS);
    EXPECT_EQ(back.params.ACKmanVect, sendGPRS_SMS);
    EXPECT_TRUE(bool(back.params.SMS_SOS));
    EXPECT_EQ(back.initialized, 237);
    EXPECT_FALSE(bool(back.textualSMSparams.textualSOS));

    // A code beyond the three known ones (two bits hold 3) survives a read
    // and a write back of the record.
    model3->setE2PByte(7274, 3 | 3 << 4);
    const T_sendSMS unknown = model3->sendSMSparams();
    EXPECT_EQ(int(unknown.params.dispoVect), 3);
    EXPECT_EQ(int(unknown.params.TXMsgVect), 3);
    model3->setSendSMSparams(unknown);
    EXPECT_EQ(model3->getE2PByte(7274), 3 | 3 << 4);

    auto model1 = blankImage(SMVorloWP);
    model1->setSendSMSparams(sms);
    EXPECT_EQ(model1->getE2PByte(7274), 0);
    // A model without these parameters still returns a usable record: marked as initialised,
    // sending by GPRS and with empty numbers.
    const T_sendSMS none = model1->sendSMSparams();
    EXPECT_EQ(none.initialized, 237);
    EXPECT_EQ(none.params.dispoVect, sendGPRS);
    EXPECT_TRUE(none.numCall1.bytes().isEmpty());
}

TEST(BaseNetwork, GPSOptionsMarker)
{
    auto model3 = blankImage(SMVorlo3r2);
    // Without the marker 82 at 7447, bits 2, 4 and 8 are not trusted. The first read clears them,
    // writes the marker and leaves bit 1 alone, so this getter changes memory.
    model3->setE2PByte(4506, 2 | 4 | 8 | 1);
    EXPECT_FALSE(model3->permanentGPS());
    EXPECT_EQ(model3->getE2PByte(7447), 82);
    EXPECT_EQ(model3->getE2PByte(4506), 1);

    model3->setE2PByte(7447, 0);
    model3->setE2PByte(4506, 2 | 4);
    // The setter runs the same initialisation before it stores its own bit. Otherwise the stale
    // bits 2 and 4 would become valid along with the new marker.
    model3->setACK_PocsagAutowithMSG(true);
    EXPECT_EQ(model3->getE2PByte(4506), 8);
    EXPECT_TRUE(model3->ACK_PocsagAutowithMSG());
    model3->setPermanentGPS(true);
    EXPECT_EQ(model3->getE2PByte(4506), 8 | 2);

    auto model1 = blankImage(SMVorloWP);
    model1->setPermanentGPS(true);
    EXPECT_FALSE(model1->permanentGPS());
    // Here 7447 is the second option byte, so the GPS marker must not be written to it.
    EXPECT_EQ(model1->getE2PByte(7447), 0);
}

TEST(BaseNetwork, Geofencing)
{
    auto model3 = blankImage(SMVorlo3r2);
    // Coordinates are unsigned, in 1/100000 of a minute, shifted by 90 or 180 degrees to avoid
    // negative values. For latitude, 138.5 * 60 * 100000 = 831000000.
    const quint32 latitude = quint32((48.5 + 90) * 60 * 100000);
    const quint32 longitude = quint32((-2.25 + 180) * 60 * 100000);
    EXPECT_EQ(latitude, 831000000u);
    EXPECT_EQ(longitude, 1066500000u);
    model3->setLatitudeGeofencing(49, latitude);
    model3->setLongitudeGeofencing(49, longitude);
    // Points take 8 bytes each, longitude first. Index 49 is the last of the 50.
    EXPECT_EQ(model3->getE2PCardinal(3631 + 8 * 49), longitude);
    EXPECT_EQ(model3->getE2PCardinal(3635 + 8 * 49), latitude);
    EXPECT_EQ(model3->getLatGeofencing(1, 49), latitude);
    model3->setLatitudeGeofencing(50, 1);
    EXPECT_EQ(model3->getE2PByte(4031), 0);
    EXPECT_EQ(model3->getLatitudeGeofencing(50), 0u);

    // The count is limited to 50. The calls that take a polygon number accept 1; polygon 2 stores
    // nothing and reads as 0.
    model3->setNbrePointsGeofencing(60);
    EXPECT_EQ(model3->nbrePointsGeofencing(), 50);
    model3->setNbrePtsGeofencing(2, 3);
    EXPECT_EQ(model3->getNbrePtsGeofencing(1), 50);
    EXPECT_EQ(model3->getNbrePtsGeofencing(2), 0);
    EXPECT_EQ(model3->getLongGeofencing(2, 49), 0u);
    EXPECT_EQ(model3->NbreMaxPointsGeofencing(), 50);
    EXPECT_EQ(blankImage(SMVorloWP)->NbreMaxPointsGeofencing(), 0);
}

// Emptying the polygon clears its count, its 50 points and the spare bytes
// up to the ACK retry delay, and marks it; the neighbours stay.
TEST(BaseNetwork, EmptyPolygonClearsExactlyItsArea)
{
    auto model3 = blankImage(SMVorlo3r2);
    for (E2PAddress a = 3609; a <= 4041; ++a)
        model3->setE2PByte(a, 0x5A);
    EXPECT_FALSE(model3->isPOLYGONEGPSOK());
    model3->initEmptyPOLYGONE();
    EXPECT_TRUE(model3->isPOLYGONEGPSOK());
    EXPECT_EQ(model3->getE2PByte(3629), 106);
    // The 409 bytes are the count at 3630, 50 points of 8 bytes and 8 spare bytes, which ends at
    // 4038.
    EXPECT_EQ(storedBytes(*model3, 3630, 409), QByteArray(409, 0));
    EXPECT_EQ(model3->getE2PByte(3628), 0x5A) << "last byte of askStaffItem";
    EXPECT_EQ(model3->getE2PWord(4039), 0x5A5A) << "tempoRetryACK";
}

TEST(BaseNetwork, PhoneBookOnModel3Only)
{
    auto model3 = blankImage(SMVorlo3r2);
    T_phoneBookEntry entry;
    entry.numTel = "+33123456789";
    entry.name = "Jean";
    model3->setPhoneBookENtry(9, entry);
    EXPECT_EQ(storedBytes(*model3, 7504 + 18 * 9, 12), entry.numTel);
    EXPECT_EQ(model3->getPhoneBookEntry(9).numTel, entry.numTel);
    EXPECT_TRUE(model3->getPhoneBookEntry(9).name.isEmpty());
    // Entries take 18 bytes from 7504, so an entry 10 would begin at 7684, on the phone book
    // marker. The index must be refused there.
    model3->setPhoneBookENtry(10, entry);
    EXPECT_EQ(model3->getE2PByte(7684), 0);

    auto model1 = blankImage(SMVorloWP);
    model1->setPhoneBookENtry(0, entry);
    EXPECT_EQ(model1->getE2PByte(7504), 0);
    EXPECT_TRUE(model1->getPhoneBookEntry(0).numTel.isEmpty());
}
