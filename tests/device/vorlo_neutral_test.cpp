// What a base-layout image answers for the features that only later pagers
// have: the stated neutral value, and writes that leave the image alone.
#include "device/vorlo.h"

#include <gtest/gtest.h>

namespace {

// The framework builds a new fixture object for each test, so each test starts with its own new
// image and the writes of one cannot reach the reads of the other.
class NeutralParameters : public ::testing::Test {
protected:
    std::unique_ptr<TVorloE2P> image = TVorloE2P::create(SMVorlo3r2);
};

}  // namespace

// Neutral does not mean zero. A relay counts as enabled, several levels are negative and some
// values are 255 or 65535, so callers must not take 0 as the sign of an absent feature.
TEST_F(NeutralParameters, ReadsGiveTheValueOfAPagerWithoutTheFeature)
{
    TVorloE2P &i = *image;
    EXPECT_EQ(i.tempoRepeatPTI(), 10);
    EXPECT_EQ(i.OTAcmdTimeDeviat(), 255);
    EXPECT_EQ(i.SysSurveySoundVolume(), 5);
    EXPECT_EQ(i.SysSurveySoundDuration(), 1);
    EXPECT_EQ(i.getTXPOCSAG_Msg(0), 255);
    EXPECT_EQ(i.getProfilePocsagBaudRate(0), PBDS_no);
    EXPECT_EQ(i.getProfileChSpace(0), chSP20);
    EXPECT_EQ(i.getProfileType(0), PT_Standard);
    EXPECT_TRUE(i.getRelayEnabled(0, 0));
    EXPECT_EQ(i.IDVennoc(), QByteArray("000"));
    EXPECT_EQ(i.EddystoneRoundIDinf(), 65535);
    EXPECT_EQ(i.EddystoneRoundIDsup(), 65535);
    EXPECT_EQ(i.NordicACKlimit(), -60);
    EXPECT_EQ(i.TimeoutPresence(), 20);
    EXPECT_EQ(i.SeuilPresenceOn(), -60);
    EXPECT_EQ(i.SeuilPresenceOff(), -60);
    EXPECT_EQ(i.TimeoutGroupMessage(), 15);
    EXPECT_EQ(i.BeaconExtOutdoorNetworkID(), 255);
    EXPECT_EQ(i.BeaconExtMinlevel(), -80);
    EXPECT_EQ(i.PocsagReceiveTime(), 1);
    EXPECT_EQ(i.BLEEnableTime(), 1);
    EXPECT_EQ(i.GlobalRIC(), 1234560u);
    EXPECT_EQ(i.IndividualRIC(), 1234561u);
    EXPECT_EQ(i.getIotLabelLen(), 10);
    EXPECT_EQ(i.PTIType(), ptDisabled);
    EXPECT_EQ(i.chSpacing(), chSP12_5);
    EXPECT_EQ(i.lowBattBackLightColor(), TBacklight::off);
    EXPECT_FALSE(i.isExcludedE2PArea(0, 10));
    EXPECT_TRUE(i.getPredefMsg(0).isEmpty());
    EXPECT_FALSE(i.getTextFilter(0).defined);
    EXPECT_FALSE(i.getProfileValidParams(0).ledsValid);

    const TLoraParams lora = i.LoraParams();
    EXPECT_EQ(lora.RegType, LoraDisabled);
    EXPECT_EQ(lora.classe, LoraA);
    EXPECT_EQ(lora.Band, EU868);
    EXPECT_EQ(lora.AppKey, TLoraAppKey{});

    const TIoT_VectorRecipient vector = i.LORAclassAnetworkQueryRecipient();
    EXPECT_EQ(vector.theType, Iot_t_disabled);
    EXPECT_EQ(vector.format, IotFmtUTF8);
    EXPECT_EQ(vector.msg.len, 0);

    const TQuilmarACKmanuel ack = i.getQuilmarACKmanuel(0);
    EXPECT_EQ(ack.option, blsoNo);
    EXPECT_EQ(ack.recipient.format, IotFmtUTF8);

    // The structure is filled with other values first, to tell the fields the call overwrites from
    // those it leaves. Name and ric are cleared, FTX goes from 0 to 80000000, and option keeps its
    // 7.
    TContactTXPOCSAG dest{};
    dest.name.assign("someone");
    dest.ric = 99;
    dest.option = 7;
    i.getTXPOCSAGDest(0, dest);
    EXPECT_EQ(dest.name.len, 0);
    EXPECT_EQ(quint32(dest.ric), 0u);  // packed fields: compare copies
    EXPECT_EQ(quint32(dest.FTX), 80000000u);
    EXPECT_EQ(dest.option, 7);  // left as the caller had it
}

// Calls setters of absent features and expects them to do nothing at all.
TEST_F(NeutralParameters, WritesLeaveTheImageUnchanged)
{
    TVorloE2P &i = *image;
    // A copy and not a reference, otherwise the comparison below would compare the image with
    // itself.
    const auto before = i.bytes();
    // The values differ from the neutral ones where those are known, such as 30 against 10 or
    // "123" against "000". A write that did get through would therefore show.
    i.setTempoRepeatPTI(30);
    i.setOTAcmdEnabled("ON");
    i.setGlobalRIC(1);
    i.setIDVennoc("123");
    i.setTXPOCSAG_Msg(0, 1);
    i.setTXPOCSAGDest(0, TContactTXPOCSAG{});
    i.setProfileFRX(0, 160000000);
    i.setTextFilter(0, TFilterText{});
    i.setLoraParams(TLoraParams{});
    i.setKeyParams(0, TVorloKeyParams{1, {2, 3, 4}});
    i.setChSpacing(chSP25);
    i.setVibratorProfile(0, 3);
    i.setPredefMsg(0, "message");
    i.setNamedDispo(0, "dispo");
    i.setTimeZone(T_Timezone{{3, 0, 5, 2, 0}, {10, 0, 5, 3, 0}, 60});
    i.resetSendSMSParams();
    EXPECT_TRUE(i.bytes() == before);
    // Equal bytes are not enough: a setter could keep its value in a member outside the image.
    // Reading again rules that out for these two.
    EXPECT_EQ(i.tempoRepeatPTI(), 10);
    EXPECT_EQ(i.IDVennoc(), QByteArray("000"));
}
