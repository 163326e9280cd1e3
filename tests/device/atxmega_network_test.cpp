// 512k layout: data network, transmitter, channel spacing, time zone and
// geofencing.
#include "atxmega_fixture.h"

#include <gtest/gtest.h>

using jovtest::blank512k;

namespace {

// Setting a new, non-empty APN switches continual GPRS on. Writing the APN already stored must
// not, or saving unchanged settings would undo the user's choice to turn it off.
TEST(Atx512kNetwork, SameApnTwiceChangesContinualGprsOnce)
{
    auto image = blank512k(31);
    image->setAPN("internet");
    EXPECT_TRUE(image->continualGPRS());
    image->setContinualGPRS(false);
    image->setAPN("internet");
    EXPECT_FALSE(image->continualGPRS());
    // Clearing the APN does not switch continual GPRS on, although the stored text changes.
    image->setAPN("");
    EXPECT_FALSE(image->continualGPRS());
    EXPECT_TRUE(image->APN().isEmpty());
    image->setAPN("web");
    EXPECT_EQ(image->getE2PPagerText(13943, 60), "web");

    auto model4 = blank512k(4);
    model4->setAPN("web");
    EXPECT_EQ(model4->getE2PByte(13943), 0);
}

// The full text goes to the 60-character field at 18811 and its first 20 characters to the older
// field at 86. Reading returns all 30 characters here, so it relies on the long field.
TEST(Atx512kNetwork, ApnUserAlsoWrittenAtTheOldPlace)
{
    auto image = blank512k(10);
    const QByteArray user = "abcdefghijklmnopqrstuvwxyz0123";
    image->setAPNUser(user);
    EXPECT_EQ(image->getE2PPagerText(18811, 60), user);
    EXPECT_EQ(image->getE2PPagerText(86, 20), user.left(20));
    EXPECT_EQ(image->APNUser(), user);
    image->setAPNPassword("secret");
    EXPECT_EQ(image->getE2PPagerText(106, 20), "secret");
    EXPECT_EQ(image->APNPassword(), "secret");
}

TEST(Atx512kNetwork, SecondBackupServer)
{
    auto image = blank512k(10);
    image->setBackup2IPUsed(true);
    image->setBackup2IP("127.255.255.0");
    EXPECT_TRUE(image->Backup2IPUsed());
    EXPECT_EQ(image->Backup2IP(), "127.255.255.0");
    // Replacing the address has to leave the "used" mark set; the two are written by separate
    // setters but must not disturb each other.
    image->setBackup2IP("10.0.0.1");
    EXPECT_TRUE(image->Backup2IPUsed());
    EXPECT_EQ(image->Backup2IP(), "10.0.0.1");
    // The 15 bytes from 18951 up to the port at 18966 are just enough for the longest dotted
    // address. With 0x80 in the first of them, no address is read.
    image->setE2PByte(18951, 0x80);
    EXPECT_TRUE(image->Backup2IP().isEmpty());

    image->setBackup2Port(8080);
    EXPECT_EQ(image->getE2PPagerText(18966, 5), "8080");
    EXPECT_EQ(image->Backup2Port(), 8080u);
    // The port is kept as text, so it may hold something that is no number; that reads as 0, not
    // as the leading 8.
    image->setE2PPagerText(18966, 5, "8x");
    EXPECT_EQ(image->Backup2Port(), 0u);
}

TEST(Atx512kNetwork, TextualSmsFlags)
{
    auto image = blank512k(10);
    T_sendSMS sms{};
    sms.textualSMSparams.textualTXmsg = true;
    sms.textualSMSparams.SOSwithPhoneBook = true;
    image->writeSendSMSParams(0, sms);
    // Both flags share byte 18810: textualTXmsg is 2 and SOSwithPhoneBook is 128. The byte is
    // common to the image and does not depend on the record address passed in.
    EXPECT_EQ(image->getE2PByte(18810), 2 | 128);
    EXPECT_TRUE(image->readSendSMSParams(0).textualSMSparams.SOSwithPhoneBook);
    image->resetSendSMSParams();
    EXPECT_EQ(image->getE2PByte(18810), 0);

    // Only the flags: the record at the address (its "initialised" byte
    // 37 bytes on) is left as it is; without the option it is written too.
    const E2PAddress record = 7238, initialised = record + 37;
    image->writeSendSMSParams(record, sms, true);
    EXPECT_EQ(image->getE2PByte(18810), 2 | 128);
    EXPECT_EQ(image->getE2PByte(initialised), 0);
    image->writeSendSMSParams(record, sms);
    EXPECT_EQ(image->getE2PByte(initialised), 237);

    // The modeVorlow models keep no textual flags.
    auto model4 = blank512k(4);
    // With the flags-only argument nothing remains to be written on this model, so neither the
    // flag byte nor the record changes.
    model4->writeSendSMSParams(record, sms, true);
    EXPECT_EQ(model4->getE2PByte(18810), 0);
    EXPECT_EQ(model4->getE2PByte(initialised), 0);
}

// The recipient bytes are not contiguous: plain messages and acknowledgements use 4513 and 4514,
// PTI stop uses 19940. The address must be chosen per message type, not computed from the enum
// value.
TEST(Atx512kNetwork, TransmitterMessageRecipients)
{
    auto image = blank512k(12);
    image->setE2PByte(4513, 3);
    image->setE2PByte(4514, 4);
    EXPECT_EQ(image->getDestMsgTXPOCSGAG(IMTP_msg), 3);
    EXPECT_EQ(image->getDestMsgTXPOCSGAG(IMTP_ACK), 4);
    image->setDestMsgTXPOCSGAG(IMTP_pti_stop, 2);
    EXPECT_EQ(image->getE2PByte(19940), 2);

    image->setTXPOCSAG_Msg(3, 7);
    EXPECT_EQ(image->getE2PByte(20088), 7);
    // 255 is the answer both for an index past the end and for a model without these entries.
    EXPECT_EQ(image->getTXPOCSAG_Msg(5), 255);
    EXPECT_EQ(blank512k(10)->getTXPOCSAG_Msg(0), 255);

    // A spacing code that does not exist is stored as 0x55, whereas the valid code 2 below is
    // stored as it is.
    image->setDestChSpacing(1, 7);
    EXPECT_EQ(image->getE2PByte(20081), 0x55);
    image->setDestChSpacing(2, 2);
    EXPECT_EQ(image->getE2PByte(20082), 2);
}

// Recipients are numbered from 1 in records of 25 bytes, so number 2 starts at 19740 + 25. The
// name has 13 characters and a zero, the RIC follows at 14, the frequency at 19 and the power in
// the last byte, 24.
TEST(Atx512kNetwork, TransmitterRecipientRecord)
{
    auto image = blank512k(12);
    TContactTXPOCSAG d{};
    d.name.assign("Destinataire1234");
    d.ric = 778225;
    d.ssAdr = 2;
    d.FTX = 868000000;
    d.baudrate = 1;
    d.power = 127;
    d.option = 9;
    image->setTXPOCSAGDest(2, d);
    const E2PAddress a = 19740 + 25;
    EXPECT_EQ(image->getE2PPagerText(a, 13), "Destinataire1");
    EXPECT_EQ(image->getE2PCardinal(a + 14), 778225u);
    EXPECT_EQ(image->getE2PCardinal(a + 19), 868000000u);
    EXPECT_EQ(image->getE2PByte(a + 24), 127);
    TContactTXPOCSAG back{};
    // Preset to a value other than the 9 that was passed to the setter, so that a read touching
    // this field would show.
    back.option = 5;
    image->getTXPOCSAGDest(2, back);
    EXPECT_EQ(back.name.bytes(), "Destinataire1");
    EXPECT_EQ(back.ssAdr, 2);
    EXPECT_EQ(back.option, 5);  // neither stored nor read

    TContactTXPOCSAG none{};
    // On a model without recipients the structure is filled with defaults, among them a frequency
    // of 80000000, so the result is not all zeros.
    blank512k(10)->getTXPOCSAGDest(1, none);
    EXPECT_EQ(quint32(none.FTX), 80000000u);
    image->getTXPOCSAGDest(6, none);
    EXPECT_EQ(quint32(none.ric), 0u);
}

// Three storage forms exist: model 10 keeps the code in 17231 together with 0xA0, model 12 keeps
// the bare code in 19739, and model 25 has a fixed spacing.
TEST(Atx512kNetwork, ChannelSpacing)
{
    auto model10 = blank512k(10);
    model10->setChSpacing(chSP20);
    EXPECT_EQ(model10->getE2PByte(17231), 0xA1);
    EXPECT_EQ(model10->chSpacing(), chSP20);
    // 7 is no known code; reading falls back to 12.5 rather than returning an invalid enum value.
    model10->setE2PByte(17231, 0xA7);
    EXPECT_EQ(model10->chSpacing(), chSP12_5);

    auto model12 = blank512k(12);
    model12->setChSpacing(chSP25);
    EXPECT_EQ(model12->getE2PByte(19739), 2);
    // On model 12 this address is the first byte of the logo, so a spacing written here would
    // damage the picture.
    EXPECT_EQ(model12->getE2PByte(17231), 0);

    auto model25 = blank512k(25);
    EXPECT_EQ(model25->chSpacing(), chSP25);
    // The spacing of model 25 cannot be changed: it reads 25 on a blank image and the setter
    // writes nothing.
    model25->setChSpacing(chSP20);
    EXPECT_EQ(model25->getE2PByte(19739), 0);

    auto model4 = blank512k(4);  // no channel spacing
    model4->setChSpacing(chSP20);
    EXPECT_EQ(model4->getE2PByte(17231), 0);
}

TEST(Atx512kNetwork, TimeZoneOfNetworkModels)
{
    auto image = blank512k(10);
    T_Timezone z;
    // As a signed 16-bit number 0xFFC4 is -60. The bias takes the word at 17637, and the two
    // five-byte dates follow at 17639 and 17644.
    z.DaylightBias = 0xFFC4;
    z.StandardDate = {10, 0, 5, 3, 0};
    z.DaylightDate = {3, 0, 5, 2, 0};
    image->setTimeZone(z);
    EXPECT_EQ(image->getE2PWord(17637), 0xFFC4);
    EXPECT_EQ(image->getE2PByte(17639), 10);
    EXPECT_EQ(image->getE2PByte(17644), 3);
    EXPECT_EQ(image->timeZone(), z);

    auto model4 = blank512k(4);
    model4->setTimeZone(z);
    EXPECT_EQ(model4->getE2PWord(17637), 0);
    EXPECT_EQ(model4->timeZone(), T_Timezone{});
}

// Zones share one run of points, so a point's number is its index plus the counts of the zones
// before it. Zone 2, point 15 after 40 points is number 55, stored at 17652 + 8 * (55 - 50) =
// 17692, with the latitude 4 bytes later. Numbers up to 50 lie in the low area from 3631, 8 bytes
// apart.
TEST(Atx512kNetwork, GeofencingPointsFollowAcrossZones)
{
    auto image = blank512k(10);
    image->setNbrePtsGeofencing(1, 40);
    image->setLongGeofencing(2, 15, 111);
    image->setLatGeofencing(2, 15, 222);
    EXPECT_EQ(image->getE2PCardinal(17692), 111u);
    EXPECT_EQ(image->getE2PCardinal(17696), 222u);
    // This setter takes the running number directly. For zone 1 index and number are the same,
    // which is why the next read finds the value through zone 1 although that zone has 40 points.
    image->setLongitudeGeofencing(50, 333);
    EXPECT_EQ(image->getE2PCardinal(3631 + 400), 333u);
    EXPECT_EQ(image->getLongGeofencing(1, 50), 333u);
    // 40 + 51 = 91 is beyond the last point, 90, and reads as 0.
    EXPECT_EQ(image->getLongGeofencing(2, 51), 0u);  // point number 91
    // Changing the size of a zone moves the meaning of later indexes; points already stored are
    // addressed by number, so set the counts before the points.
    image->setNbrePtsGeofencing(2, 10);
    image->setLongGeofencing(3, 1, 444);  // point number 40 + 10 + 1
    EXPECT_EQ(image->getE2PCardinal(17660), 444u);
    image->setLongGeofencing(3, 0, 555);  // point number 50, the last of the low area
    EXPECT_EQ(image->getLongGeofencing(1, 50), 555u);
    EXPECT_EQ(image->getE2PByte(17650), 10);
    EXPECT_EQ(image->NbreMaxPointsGeofencing(), 90);
}

// Without the network areas only zone 1 is usable, at the same low address as elsewhere: point 3
// is at 3631 + 3 * 8.
TEST(Atx512kNetwork, GeofencingZone1OnlyOutsideNetworkModels)
{
    auto image = blank512k(4);
    image->setNbrePtsGeofencing(2, 5);
    EXPECT_EQ(image->getE2PByte(17650), 0);
    image->setLongGeofencing(2, 0, 5);
    EXPECT_EQ(image->getLongGeofencing(2, 0), 0u);
    image->setLongGeofencing(1, 3, 5);
    EXPECT_EQ(image->getE2PCardinal(3631 + 24), 5u);
    // The maximum reads 0 here even though zone 1 still accepts points, so it cannot serve as a
    // test for geofencing support.
    EXPECT_EQ(image->NbreMaxPointsGeofencing(), 0);

    // Points 51 to 90 exist on the network models only: elsewhere the bytes
    // from 17652 hold profiles 13 to 20 and relay bits (model 4) or the logo
    // (model 12), which a point must not overwrite.
    for (int model : {4, 12}) {
        auto other = jovtest::image512k(model);
        // The whole image is compared, not just the target address, to catch a write that strays
        // anywhere.
        const auto before = other->bytes();
        other->setLongGeofencing(1, 51, 0x12345678);
        other->setLatGeofencing(1, 90, 0x12345678);
        EXPECT_TRUE(before == other->bytes()) << model;
        // A value is planted where point 51 would lie, so the 0 read next comes from the range
        // check and not from empty memory.
        other->setE2PCardinal(17660, 7);
        EXPECT_EQ(other->getLongGeofencing(1, 51), 0u) << model;
        // Point 50 is the last one in the low area and has to keep working on these models.
        other->setLongGeofencing(1, 50, 9);
        EXPECT_EQ(other->getLongGeofencing(1, 50), 9u) << model;
    }
}

}  // namespace
