#include "services/frequencyPlans.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "services/settings.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace {

// Plans of one model, with the frequency plug-in's answer under the test's
// control.
struct Plans
{
    explicit Plans(TSoftMode mode, bool noLimit = false)
    {
        plans.noLimit = [this] { return lifted; };
        lifted = noLimit;
        plans.initFrequencyPlans(mode);
    }
    bool rx(long double mhz, int *band = nullptr, bool allowZero = true)
    {
        int b = -1;
        const bool ok = plans.isRXFrequencyOk(b, allowZero, mhz, 80, 999);
        if (band)
            *band = b;
        return ok;
    }
    bool tx(long double mhz)
    {
        int b = -1;
        return plans.isTXFrequencyOk(b, false, mhz, 80, 999);
    }
    bool lifted = false;
    TFrequencyPlans plans;
};

struct BandCase
{
    TSoftMode mode;
    // (lower, upper, rx, tx) of bands 0 to 5; lower 999 = closed.
    std::array<std::array<int, 4>, 6> bands;
};

// The bands each family of models ends with, without the plug-in.
TEST(FrequencyPlans, BandsPerModel)
{
    const BandCase cases[] = {
        {SMVorlo3_128ti, {{{85, 86, 0, 0}, {136, 175, 1, 0}, {433, 435, 0, 0}, {438, 470, 1, 1}, {866, 870, 1, 1}, {900, 930, 1, 1}}}},
        {SMVorloWPr2, {{{85, 86, 0, 0}, {136, 175, 1, 0}, {433, 435, 0, 0}, {438, 472, 1, 1}, {866, 870, 1, 1}, {900, 930, 1, 1}}}},
        {SMVorloVesk, {{{85, 86, 0, 0}, {137, 175, 1, 0}, {433, 435, 0, 0}, {438, 470, 1, 1}, {866, 870, 0, 1}, {999, 930, 0, 0}}}},
        {SMVorloVeskSFX, {{{85, 86, 0, 0}, {136, 175, 0, 0}, {433, 435, 0, 0}, {438, 470, 0, 0}, {866, 870, 0, 0}, {900, 930, 0, 0}}}},
        {SMVorloIOT, {{{85, 86, 0, 0}, {137, 175, 1, 0}, {999, 435, 0, 0}, {438, 470, 1, 1}, {866, 870, 1, 1}, {902, 930, 1, 1}}}},
        {SMVorloIOTlite, {{{85, 86, 0, 0}, {137, 175, 1, 0}, {433, 435, 1, 0}, {438, 470, 1, 1}, {866, 870, 1, 1}, {902, 930, 1, 1}}}},
        {SMVorloButton, {{{85, 86, 0, 0}, {136, 175, 0, 0}, {433, 435, 0, 0}, {433, 470, 1, 1}, {863, 870, 1, 1}, {902, 928, 1, 1}}}},
    };
    for (const BandCase &c : cases) {
        Plans p(c.mode);
        for (int b = 0; b < 6; ++b) {
            SCOPED_TRACE("model " + std::to_string(int(c.mode)) + " band " + std::to_string(b));
            EXPECT_EQ(p.plans.frequencyBands[b][0], c.bands[b][0]);
            EXPECT_EQ(p.plans.frequencyBands[b][1], c.bands[b][1]);
            EXPECT_EQ(p.plans.rxBandEnabled[b], bool(c.bands[b][2]));
            EXPECT_EQ(p.plans.txBandEnabled[b], bool(c.bands[b][3]));
        }
    }
}

struct FreqCase
{
    TSoftMode mode;
    long double mhz;
    bool rxOk;
    int band; // when accepted
};

// The receive rule at the edges: step, bands, limits.
TEST(FrequencyPlans, ReceiveRuleAtTheEdges)
{
    const FreqCase cases[] = {
        {SMVorlo3_128ti, 466.075L, true, 3},
        {SMVorlo3_128ti, 466.076L, false, 6},  // off the 2.5 kHz step
        {SMVorlo3_128ti, 433.5L, false, 6},    // band 2 closed
        {SMVorlo3_128ti, 0, true, 6},          // zero allowed
        {SMVorlo3_128ti, 136, true, 1},        // both bounds belong to the band
        {SMVorlo3_128ti, 175, true, 1},
        {SMVorlo3_128ti, 175.0025L, false, 6}, // just above
        {SMVorlo3_128ti, 85.5L, false, 6},     // band 0 never enabled
        {SMVorlo3_128ti, 79.9975L, false, 6},  // below the editor's minimum
        {SMVorloWPr2, 471, true, 3},           // band 3 ends at 472 on model 5
        {SMVorloWPr3, 472, true, 3},
        {SMVorlo3_128ti, 471, false, 6},
        {SMVorloIOT, 466.076L, true, 3},       // no step test on the IoT model
        {SMVorloIOT, 903, true, 5},
        {SMVorloIOT, 901, false, 6},           // band 5 starts at 902 there
        {SMVorloIOT, 434, false, 6},           // band 2 for model 28 only
        {SMVorloIOTlite, 434, true, 2},
        {SMVorloIOTFlex, 466.076L, false, 6},  // model 32 keeps the step test
        {SMVorloVesk, 868, false, 6},          // band 4 transmits only on model 12
        {SMVorloVeskSFX, 466.075L, false, 6},  // no band at all on model 16
        {SMVorloButton, 434, true, 3},
    };
    for (const FreqCase &c : cases) {
        Plans p(c.mode);
        int band = -1;
        EXPECT_EQ(p.rx(c.mhz, &band), c.rxOk) << "model " << int(c.mode) << " " << double(c.mhz);
        EXPECT_EQ(band, c.band) << "model " << int(c.mode) << " " << double(c.mhz);
    }
}

TEST(FrequencyPlans, ZeroIsRefusedWhenNotAllowed)
{
    Plans p(SMVorlo3_128ti);
    int band = -1;
    EXPECT_FALSE(p.plans.isRXFrequencyOk(band, false, 0, 0, 999));
}

// A value typed as a decimal text carries a binary error: 466.075 is just
// below its exact value, yet it is on the step.
TEST(FrequencyPlans, StepTestIsNotFooledByBinaryFractions)
{
    Plans p(SMVorlo3_128ti);
    for (double mhz : {466.075, 438.0125, 169.4125, 868.0025})
        EXPECT_TRUE(p.rx(mhz)) << mhz;
}

TEST(FrequencyPlans, TransmitUsesTransmitBands)
{
    Plans model10(SMVorlo3_128ti);
    EXPECT_FALSE(model10.tx(150));   // band 1 receives only
    EXPECT_TRUE(model10.tx(440));
    Plans model12(SMVorloVesk);
    EXPECT_TRUE(model12.tx(868));
    EXPECT_FALSE(model12.rx(868));
}

TEST(FrequencyPlans, PluginLiftsTheLimits)
{
    // Model 16 refuses everything without the plug-in, and accepts any
    // frequency on the step with it (band not determined).
    Plans without(SMVorloVeskSFX);
    EXPECT_FALSE(without.rx(440));
    Plans with(SMVorloVeskSFX, true);
    int band = -1;
    EXPECT_TRUE(with.rx(300, &band));
    EXPECT_EQ(band, noFrequencyBand);
    // The plug-in does not lift the step or the editor's limits.
    Plans model10(SMVorlo3_128ti, true);
    EXPECT_FALSE(model10.rx(300.001L));
    EXPECT_FALSE(model10.rx(1000));
    // On a Vesk model the bands stay enabled with the plug-in.
    EXPECT_TRUE(with.plans.rxBandEnabled[3]);
}

TEST(FrequencyPlans, GetFrequencyBandTakesTheFirstEnabledBand)
{
    Plans p(SMVorloButton);
    EXPECT_EQ(p.plans.getFrequencyBand(false, 440), 3);
    EXPECT_EQ(p.plans.getFrequencyBand(true, 865), 4);
    EXPECT_EQ(p.plans.getFrequencyBand(false, 150), noFrequencyBand);
    auto image = TVorloE2P::create(SMVorloButton);
    image->setFrequenceSynthetiseur(866000000);
    EXPECT_EQ(p.plans.getSynthesizerBand(*image), 4);
}

TEST(FrequencyPlans, PlanListsPerModel)
{
    EXPECT_TRUE(hasPlanList(SMVorloVesk));
    EXPECT_TRUE(hasPlanList(SMVorloButton));
    EXPECT_FALSE(hasPlanList(SMVorloIOTFlex));
    EXPECT_FALSE(hasPlanList(SMVorlo3_128ti));
    EXPECT_EQ(buildPlanList(SMVorlo3_128ti, false), QString());
    // Receive plans of model 12: A to O, Q, K, R (P transmits only).
    const QStringList veskRx = buildPlanList(SMVorloVesk, false).split(QLatin1Char('\r'));
    EXPECT_EQ(veskRx.size(), 17);
    EXPECT_EQ(veskRx.first(), QStringLiteral("137 MHz - 143 MHz : A"));
    EXPECT_EQ(buildPlanList(SMVorloVesk, true).split(QLatin1Char('\r')).last(), QStringLiteral("866 MHz - 870 MHz : P"));
    // L (433-435) belongs to model 28 only.
    EXPECT_TRUE(buildPlanList(SMVorloIOTlite, false).contains(QStringLiteral(": L")));
    EXPECT_FALSE(buildPlanList(SMVorloIOT, false).contains(QStringLiteral(": L")));
    EXPECT_EQ(buildPlanList(SMVorloButton, true).split(QLatin1Char('\r')).size(), 6);
}

// ------------------------------------------------------ serial-number check

class BandCheck : public ::testing::Test
{
protected:
    void make(TSoftMode mode)
    {
        image = TVorloE2P::create(mode);
        plans.noLimit = [this] { return lifted; };
        plans.initFrequencyPlans(mode);
        for (int r = 1; r <= 5; ++r) {
            TContactTXPOCSAG dest{};
            image->getTXPOCSAGDest(r, dest);
            dest.name.assign(QByteArray());
            image->setTXPOCSAGDest(r, dest);
        }
        for (int p = 0; p < image->nbreProfiles(); ++p) {
            TExtendedProfile profile = image->getExtendedProfile(p);
            profile.defined = false;
            image->setExtendedProfile(p, profile);
        }
    }
    // Recipient r (1 to 5) named as the technician types it.
    void recipient(int r, const QString &name, quint32 hz)
    {
        TContactTXPOCSAG dest{};
        image->getTXPOCSAGDest(r, dest);
        dest.name.assign(stringToPagerShortString(name, image->alphabet()));
        dest.FTX = hz;
        image->setTXPOCSAGDest(r, dest);
    }
    void profile(int p, const QString &name, long double mhz)
    {
        TExtendedProfile profile = image->getExtendedProfile(p);
        profile.defined = true;
        profile.name = stringToPagerShortString(name, image->alphabet());
        profile.FRX = mhz;
        image->setExtendedProfile(p, profile);
    }
    bool check(const QString &serial) { return plans.checkFrequencyBands(serial, *image, options); }

    std::unique_ptr<TVorloE2P> image;
    TFrequencyPlans plans;
    TModesOptions options;
    bool lifted = false;
};

TEST_F(BandCheck, ReceiveLetterOnTheSynthesizer)
{
    make(SMVorloVesk);
    image->setFrequenceSynthetiseur(170000000);
    EXPECT_TRUE(check(QStringLiteral("BS12E-0001")));
    EXPECT_EQ(plans.frequencyCheckReport.RXrangeString,
              QStringLiteral("     <b>(RX - <fc:clRed>E</fc> : 167 MHz - 175 MHz)</b>"));
    image->setFrequenceSynthetiseur(180000000);
    EXPECT_FALSE(check(QStringLiteral("BS12E-0001")));
    EXPECT_FALSE(plans.frequencyCheckReport.FRXok);
    EXPECT_TRUE(plans.frequencyCheckReport.FTXok);
    // A letter that names no plan, or no letter, lets every frequency pass.
    EXPECT_TRUE(check(QStringLiteral("BS12Z-0001")));
    EXPECT_TRUE(plans.frequencyCheckReport.RXrangeString.isEmpty());
    EXPECT_TRUE(check(QStringLiteral("BS124-0001")));
    EXPECT_TRUE(check(QStringLiteral("BS1")));
}

TEST_F(BandCheck, TransmitLetterOnTheNamedRecipients)
{
    make(SMVorloVesk);
    image->setFrequenceSynthetiseur(170000000);
    recipient(1, "", 440000000); // without a name: not tested
    recipient(2, "Central", 868000000);
    EXPECT_TRUE(check(QStringLiteral("BS12EP001")));
    EXPECT_EQ(plans.frequencyCheckReport.TXrangeString,
              QStringLiteral("     <b>(TX - <fc:clRed>P</fc> : 866 MHz - 870 MHz)</b>"));
    recipient(3, "Relais", 440000000);
    EXPECT_FALSE(check(QStringLiteral("BS12EP001")));
    const TValidationForCustomization &r = plans.frequencyCheckReport;
    EXPECT_TRUE(r.FRXok);
    EXPECT_FALSE(r.FTXok);
    EXPECT_FALSE(r.recipientsFTX);
    EXPECT_TRUE(r.recipientsErrorString.startsWith(QStringLiteral("\r<u>")));
    EXPECT_TRUE(r.recipientsErrorString.contains(QStringLiteral("</u>:\r\r")));
    EXPECT_TRUE(r.recipientsErrorString.endsWith(
        QStringLiteral("<t:15>&bull;  \"Relais\" <fc:clRed>(TX : 440 MHz)</fc>")));
    EXPECT_FALSE(r.recipientsErrorString.contains(QStringLiteral("Central")));
    // The model's noVeskTX option skips the transmit letter.
    options.noVeskTX = true;
    EXPECT_TRUE(check(QStringLiteral("BS12EP001")));
}

// Every one of the five recipients is checked, the first and the last
// included: alone outside plan G, each is refused and named.
TEST_F(BandCheck, EachRecipientIsChecked)
{
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        make(SMVorloVesk);
        image->setFrequenceSynthetiseur(170000000);
        recipient(r, "Relais", 900000000);
        EXPECT_FALSE(check(QStringLiteral("BS12EG001")));
        EXPECT_FALSE(plans.frequencyCheckReport.FTXok);
        EXPECT_TRUE(plans.frequencyCheckReport.recipientsErrorString.endsWith(
            QStringLiteral("\"Relais\" <fc:clRed>(TX : 900 MHz)</fc>")))
            << plans.frequencyCheckReport.recipientsErrorString.toStdString();
        recipient(r, "Relais", 440000000);
        EXPECT_TRUE(check(QStringLiteral("BS12EG001")));
    }
}

// Names hold every letter of the pager's set, the six beyond Windows-1252
// (Č č Ž ž Š š) included, in the refusal lines.
TEST_F(BandCheck, RefusalLinesKeepEveryLetterOfTheNames)
{
    make(SMVorloVesk);
    image->setFrequenceSynthetiseur(170000000);
    profile(0, QStringLiteral("Čaž"), 150);
    EXPECT_FALSE(check(QStringLiteral("BS12EP001")));
    EXPECT_TRUE(plans.frequencyCheckReport.profilesErrorString.endsWith(
        QStringLiteral("\"Čaž\" <fc:clRed>(RX : 150 MHz)</fc>")))
        << plans.frequencyCheckReport.profilesErrorString.toStdString();
    profile(0, QStringLiteral("Jour"), 170);
    recipient(5, QStringLiteral("Šé"), 440000000);
    EXPECT_FALSE(check(QStringLiteral("BS12EP001")));
    EXPECT_TRUE(plans.frequencyCheckReport.recipientsErrorString.endsWith(
        QStringLiteral("\"Šé\" <fc:clRed>(TX : 440 MHz)</fc>")))
        << plans.frequencyCheckReport.recipientsErrorString.toStdString();
}

TEST_F(BandCheck, ProfilesAgainstTheReceiveLetter)
{
    make(SMVorloVesk);
    image->setFrequenceSynthetiseur(170000000);
    profile(0, "Jour", 170.5L);
    profile(1, "Nuit", 0); // not specific: not tested
    EXPECT_TRUE(check(QStringLiteral("BS12E")));
    profile(2, "Garde", 150);
    EXPECT_FALSE(check(QStringLiteral("BS12E")));
    const TValidationForCustomization &r = plans.frequencyCheckReport;
    EXPECT_FALSE(r.FRXok);
    EXPECT_FALSE(r.profilesFRX);
    EXPECT_TRUE(r.profilesErrorString.contains(QStringLiteral("</u> :\r\r")));
    EXPECT_TRUE(r.profilesErrorString.endsWith(QStringLiteral("\"Garde\" <fc:clRed>(RX : 150 MHz)</fc>")));
    options.noProfiles = true;
    EXPECT_TRUE(check(QStringLiteral("BS12E")));
}

// A 13-character serial: model 12 reads its letters at the 3rd and 4th
// characters, every other model passes.
TEST_F(BandCheck, ThirteenCharacterSerials)
{
    make(SMVorloVesk);
    image->setFrequenceSynthetiseur(180000000);
    EXPECT_FALSE(check(QStringLiteral("12E0000000001")));
    EXPECT_FALSE(check(QStringLiteral("12D0000000001"))); // 180 MHz is in no D plan either
    image->setFrequenceSynthetiseur(170000000);
    EXPECT_TRUE(check(QStringLiteral("12E0000000001")));
    make(SMVorloIOT);
    image->setFrequenceSynthetiseur(180000000);
    EXPECT_TRUE(check(QStringLiteral("12E0000000001")));
    EXPECT_FALSE(check(QStringLiteral("BS12E0000001")));
}

TEST_F(BandCheck, ModelsAndOptionsThatPass)
{
    struct Case
    {
        TSoftMode mode;
        const char *why;
    };
    for (const Case &c : {Case{SMVorlo3_128ti, "not a Vesk model"}, Case{SMVorloVeskSFX, "no band letters"},
                          Case{SMVorloIOTFlex, "no band letters"}}) {
        make(c.mode);
        image->setFrequenceSynthetiseur(100000000);
        EXPECT_TRUE(check(QStringLiteral("BS12E0001"))) << c.why;
    }
    make(SMVorloVesk);
    image->setFrequenceSynthetiseur(100000000);
    options.noPocsag = true;
    EXPECT_TRUE(check(QStringLiteral("BS12E0001")));
    options.noPocsag = false;
    lifted = true;
    EXPECT_TRUE(check(QStringLiteral("BS12E0001")));
}

TEST_F(BandCheck, IotLettersMeanIotPlans)
{
    // J is 150-164 MHz on an IoT model, 448-452 MHz on the other Vesk models.
    make(SMVorloIOT);
    image->setFrequenceSynthetiseur(160000000);
    EXPECT_TRUE(check(QStringLiteral("XX12J")));
    make(SMVorloVesk);
    image->setFrequenceSynthetiseur(160000000);
    EXPECT_FALSE(check(QStringLiteral("XX12J")));
}

} // namespace
