// The increment of identity 1 after a successful write, through the real
// dialogue controller against the simulated pager.
#include "support/dialogueRig.h"
#include "support/fakePageHost.h"

#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "device/vorlo.h"
#include "pages/identity/identityServices.h"
#include "pages/identity/identsGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// A page host on the image of the dialogue's device object.
class RigPageHost : public jovtest::FakePageHost
{
public:
    RigPageHost(TSoftMode model, jovtest::DialogueRig &rig) : FakePageHost(model), FRig(rig) {}
    TVorloE2P *currentImage() override { return FRig.vorlo().EEPROM(); }

private:
    jovtest::DialogueRig &FRig;
};

// Joins the dialogue and the identities page on one image: the page reads it through pageHost, the
// services through their lambda. The page is declared last and so destroyed first, while the host
// it was made on still exists.
struct IncrementRig
{
    IncrementRig() : rig(SMVorloVesk), pageHost(SMVorloVesk, rig), services([this] { return rig.vorlo().EEPROM(); })
    {
        modesOptions[SMVorloVesk] = TModesOptions();
        // These options are static to the page class, so a box ticked in one test would otherwise
        // still count in the next.
        TidentsGridFrame::resetSessionOptions(); // a start's
        frequencyPlans().noLimit = [] { return false; };
        jovtest::PagerIdentity pager = jovtest::pagerIdentityOf(SMVorloVesk);
        pager.serialNumber = "BS12E0001";
        rig.pager->setIdentity(pager);
        TVorloE2P &e = *rig.vorlo().EEPROM();
        e.setFrequenceSynthetiseur(170000000);
        std::unique_ptr<TIdentite> first = e.getIdentite(0);
        // 2097143 is the highest address this model takes, so the increment has to wrap round to 8
        // instead of giving 2097144.
        first->identity = 2097143;
        e.setIdentite(0, *first);
        page.reset(TidentsGridFrame::createTidentsGridFrame(pageHost, nullptr));
        page->resize(1200, 600);
        page->show();
        page->initGrid();
        // Both lambdas run during the dialogue, not here: the tick is read when the services ask
        // for it, so a test may still set the box after building the rig.
        services.setIncrement([this] { return page->incOptionChecked(); }, [this] { page->incFirstIdent(); });
        rig.module.setIdentityServices(&services);
    }
    ~IncrementRig() { rig.module.setIdentityServices(nullptr); }
    quint32 firstAddress() { return rig.vorlo().EEPROM()->getIdentite(0)->identity; }

    jovtest::DialogueRig rig;
    RigPageHost pageHost;
    TidentityPagesServices services;
    std::unique_ptr<TidentsGridFrame> page;
};

TEST(IdentsIncrement, ATickedOptionIncrementsIdentityOneAfterTheWrite)
{
    IncrementRig inc;
    inc.page->incCheckBox->setChecked(true);
    ASSERT_TRUE(inc.rig.run(EConnectWrite));
    EXPECT_FALSE(inc.rig.pager->writes().isEmpty());
    // The page changes the image after the pages have gone to the pager, so the image is ahead of
    // the pager by one address. That is why the host must also be marked modified.
    EXPECT_EQ(inc.firstAddress(), 8u);
    EXPECT_EQ(inc.page->getIdentAddressText(0), QStringLiteral("8"));
    EXPECT_EQ(inc.rig.lastMessage(), getApplicationString(113) + QStringLiteral(" ") + getApplicationString(120));
    EXPECT_TRUE(inc.rig.host.modified);
    EXPECT_EQ(inc.rig.host.firstNodeSelections, 1);
}

TEST(IdentsIncrement, WithoutTheOptionIdentityOneIsKept)
{
    // The box is left as resetSessionOptions makes it. The write succeeds, yet address, message
    // and modified flag stay as after a plain write.
    IncrementRig inc;
    ASSERT_TRUE(inc.rig.run(EConnectWrite));
    EXPECT_EQ(inc.firstAddress(), 2097143u);
    EXPECT_EQ(inc.rig.lastMessage(), getApplicationString(113));
    EXPECT_FALSE(inc.rig.host.modified);
}

} // namespace
