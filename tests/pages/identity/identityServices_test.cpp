// The write's frequency check through the real dialogue controller against
// the simulated pager: the serial number's letters name the plans.
#include "support/dialogueRig.h"

#include "device/vorlo.h"
#include "pages/identity/identityServices.h"
#include "services/frequencyPlans.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <gtest/gtest.h>

namespace {

using jovtest::DialogueRig;

// The member order matters: rig is built first, since the services' lambda reads the image through
// it on each call. The module keeps a pointer to services, so the destructor clears it while both
// still exist.
struct BandsRig
{
    explicit BandsRig(const QByteArray &serial) : rig(SMVorloVesk), services([this] { return rig.vorlo().EEPROM(); })
    {
        modesOptions[SMVorloVesk] = TModesOptions();
        // With noLimit answering false the frequency limits stay in force. Were it true, the
        // refusals expected below would have nothing to come from.
        frequencyPlans().noLimit = [] { return false; };
        rig.module.setIdentityServices(&services);
        jovtest::PagerIdentity pager = jovtest::pagerIdentityOf(SMVorloVesk);
        pager.serialNumber = serial;
        rig.pager->setIdentity(pager);
    }
    ~BandsRig() { rig.module.setIdentityServices(nullptr); }
    TVorloE2P &image() { return *rig.vorlo().EEPROM(); }

    DialogueRig rig;
    TidentityPagesServices services;
};

// The letter E of "BS12E0001" gives the receive range 167 to 175 MHz. The synthesizer is set to
// 180 MHz, so the dialogue must stop before the first page write and quote both the letter and the
// range.
TEST(WriteFrequencyBands, RefusedWhenTheSynthesizerIsOutsideTheSerialsPlan)
{
    BandsRig bands("BS12E0001");
    bands.image().setFrequenceSynthetiseur(180000000);
    ASSERT_TRUE(bands.rig.run(EConnectWrite));
    EXPECT_TRUE(bands.rig.pager->writes().isEmpty()) << "no page is written";
    const QString message = bands.rig.lastMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("<JOVHTML>")));
    EXPECT_TRUE(message.contains(getApplicationString(370)));
    EXPECT_TRUE(message.contains(getApplicationString(372) + QStringLiteral("</b></fc>     <b>(RX - <fc:clRed>E</fc> : 167 MHz - 175 MHz)</b>")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(getApplicationString(371)));
    EXPECT_EQ(bands.rig.host.messages.last().type, smtError);
    jovtest::expectAtRest(bands.rig);
}

// The last of the five recipients (numbered 1 to 5) is checked as well.
TEST(WriteFrequencyBands, RecipientOutsideTheTransmitPlanIsNamed)
{
    BandsRig bands("BS12EP001");
    // 170 MHz lies within 167 to 175 MHz, so the receive check passes and the refusal has to come
    // from the transmit side.
    bands.image().setFrequenceSynthetiseur(170000000);
    // All five recipients get 440 MHz but only the fifth has a name, so "Relais" in the message
    // proves that the loop over the recipients reaches number 5. Each record is read first to keep
    // its other fields.
    for (int r = 1; r <= 5; ++r) {
        TContactTXPOCSAG dest{};
        bands.image().getTXPOCSAGDest(r, dest);
        dest.name.assign(r == 5 ? QByteArray("Relais") : QByteArray());
        dest.FTX = 440000000;
        bands.image().setTXPOCSAGDest(r, dest);
    }
    ASSERT_TRUE(bands.rig.run(EConnectWrite));
    EXPECT_TRUE(bands.rig.pager->writes().isEmpty());
    const QString message = bands.rig.lastMessage();
    EXPECT_TRUE(message.contains(getApplicationString(371)));
    EXPECT_TRUE(message.contains(QStringLiteral("\"Relais\" <fc:clRed>(TX : 440 MHz)</fc>"))) << message.toStdString();
}

TEST(WriteFrequencyBands, WritesWhenTheFrequenciesFit)
{
    BandsRig bands("BS12E0001");
    bands.image().setFrequenceSynthetiseur(170000000);
    ASSERT_TRUE(bands.rig.run(EConnectWrite));
    EXPECT_FALSE(bands.rig.pager->writes().isEmpty());
    EXPECT_EQ(bands.rig.lastMessage(), getApplicationString(113));
}

} // namespace
