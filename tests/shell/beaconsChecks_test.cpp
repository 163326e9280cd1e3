// The beacons page in the main window: its catalog line places it on the IoT
// models that transmit over Bluetooth, and the tree check and the re-tests
// of the pages sharing recipients and message fields run its check.
#include "programFixture.h"

#include "controls/JOVTreeView.h"
#include "device/vorlo.h"
#include "link/vorlo.h"
#include "pages/network/beacons.h"
#include "shell/gridShellPage.h"
#include "shell/mainForm.h"
#include "services/settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class BeaconsChecksTest : public shelltest::ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }
    TVorloE2P &image() { return *form().Vorlo->EEPROM(); }
    int nodeState() { return TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(39)); }
};

TEST_F(BeaconsChecksTest, TreeCheckAndRetestsMarkTheBeaconsNode)
{
    form().selectSoftMode(SMVorloIOT, false);
    ASSERT_NE(gridPageAs<TbeaconsFrame>(form().pageTable[39]), nullptr);
    ASSERT_NE(form().getChoiceTreeViewItemByReference(39), nullptr);
    form().testTreeNode();
    EXPECT_NE(nodeState(), 1) << "the factory image passes";

    image().setBeaconsLowBatt(24); // below 2.5 V
    form().testTreeNode();
    EXPECT_EQ(nodeState(), 1);

    struct Retest
    {
        const char *what;
        std::function<void()> run;
    };
    const Retest retests[] = {
        {"recipients re-test", [&] { form().testUsedRecipients(); }},
        {"message fields re-test", [&] { form().testRecipientsMessagesFields(nullptr); }},
    };
    for (const Retest &r : retests) {
        SCOPED_TRACE(r.what);
        form().setTreeNodeState(form().getChoiceTreeViewItemByReference(39), -1);
        r.run();
        EXPECT_EQ(nodeState(), 1);
    }

    // Not on a model whose options drop Bluetooth.
    modesOptions[SMVorloIOT].noBluetooth = true;
    form().selectSoftMode(SMVorloIOT, false);
    EXPECT_EQ(form().pageTable[39], nullptr);
    modesOptions[SMVorloIOT].noBluetooth = false;
}

} // namespace
