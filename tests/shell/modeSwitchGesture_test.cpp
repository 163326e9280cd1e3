// The about box's mode-switch gesture in the running program: the switches
// of the Options menu stay in force in the new mode, in the pages offered
// and in what a file brings into the pager.
#include "shellCommandsFixture.h"

#include "menuClicks.h"

#include "controls/JOVTreeView.h"
#include "shell/aboutForm.h"

#include <QLabel>

namespace {

using shelltest::chooseInMenu;
using shelltest::ShellCommands;
using shelltest::WhenShown;

class ModeSwitchGesture : public ShellCommands
{
protected:
    void SetUp() override
    {
        ShellCommands::SetUp();
        aboutClickStep = 0;
        modeSwitchArmed = false;
        aboutVersionClickState = 0;
    }
    void TearDown() override
    {
        aboutClickStep = 0;
        modeSwitchArmed = false;
        aboutVersionClickState = 0;
        ShellCommands::TearDown();
    }
    // Unticks an option switch in the Options menu.
    void untick(const char *name)
    {
        ASSERT_TRUE(command(name)->isChecked()) << name;
        ASSERT_TRUE(chooseInMenu(form().optionsMenuSpeedButton, command(name))) << name;
        processFor(20);
        ASSERT_FALSE(command(name)->isChecked()) << name;
    }
    // The about box's gesture; the question is answered by confirmationAnswer.
    void gesture()
    {
        ASSERT_NO_FATAL_FAILURE(shelltest::aboutBoxGesture(form().helpMenuSpeedButton, command("aboutAction")));
        processFor(20);
    }
    bool showsPage(int slot) { return form().getChoiceTreeViewItemByReference(slot) != nullptr; }
};

constexpr int serialTransmissionSlot = 7;
constexpr int textFiltersSlot = 44;

TEST_F(ModeSwitchGesture, TheOptionsMenuSwitchesStayInForceInTheNewMode)
{
    untick("textFiltersHandlerAction");
    untick("serialTransHandlerAction");
    const bool before = globalOptions[goFrenchFiremen];
    boxes.clear();
    gesture();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Passage en mode %1 ?")
                                 .arg(before ? QStringLiteral("Export") : QStringLiteral("Pompiers Français")));
    ASSERT_NE(globalOptions[goFrenchFiremen], before) << "the mode did not switch";
    // The menu still shows both switches off, and the pages they hide stay
    // hidden on every model.
    EXPECT_FALSE(command("textFiltersHandlerAction")->isChecked());
    EXPECT_FALSE(command("serialTransHandlerAction")->isChecked());
    for (int model : {24, 26, 32}) {
        chooseModel(model);
        ASSERT_EQ(int(form().currentSoftMode()), model);
        EXPECT_FALSE(showsPage(textFiltersSlot)) << "\"Filtres de texte\" on model " << model;
    }
    chooseModel(SMVorloWPs);
    ASSERT_EQ(int(form().currentSoftMode()), int(SMVorloWPs));
    EXPECT_FALSE(showsPage(serialTransmissionSlot)) << "\"Retransmission série des messages reçus\" on model 2";

    // A model-15 file that retransmits identity 1's first sub-address,
    // imported on model 26: the retransmission does not reach the image the
    // pager would be written with.
    chooseModel(SMVorlo3G8);
    const QString file = persoFile(SMVorlo3_128_3G, QStringLiteral("retransmits"), [](TVorloE2P &e) {
        e.setDatasUARTValid(0, 0, true);
    });
    boxes.clear();
    chosenFiles = {file};
    ASSERT_TRUE(chooseInMenu(form().fileMenuSpeedButton, command("importFileAction")));
    processFor(20);
    ASSERT_EQ(int(form().importedSoftMode), int(SMVorlo3_128_3G));
    EXPECT_FALSE(image().getDatasUARTValid(0, 0)) << "the retransmission flag was kept";
    EXPECT_EQ(image().datasUARTValids(), 0u);
}

// Back and forth: the switch left ticked shows its page again in either
// mode, the one unticked hides its page in both.
TEST_F(ModeSwitchGesture, BackAndForthKeepsEachSwitchAsTheMenuShowsIt)
{
    untick("profilesHandlerAction");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        gesture();
        chooseModel(SMVorloIOT);
        EXPECT_FALSE(showsPage(42)) << "\"Profils utilisateurs\"";
        EXPECT_TRUE(showsPage(textFiltersSlot)) << "\"Filtres de texte\"";
    }
}

} // namespace
