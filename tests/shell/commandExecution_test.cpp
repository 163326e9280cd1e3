// Running commands: the in-cell editor is closed first, a disabled or
// suspended command does nothing, and the option switches.
#include "dataModuleFixture.h"

#include <gtest/gtest.h>

using shelltest::DataModuleTest;

namespace {

// Runs commands through the data module and reads the order of events from the list of calls that
// the fixture's host records. Whether a command is started by execute() or by triggering its
// action, the editor is closed first and only then is the command's state looked at. The option
// switches are tested with one set of checks repeated for each switch.
class CommandExecutionTest : public DataModuleTest
{
protected:
    CommandExecutionTest()
    {
        create();
    }
    // Gives the command a handler that records its run in the host's calls.
    void recordRuns(const char *name)
    {
        // The handler keeps the bare pointer, so the name must outlive it; the tests pass string
        // literals.
        module->setHandler(command(name), [this, name] { host.calls << QString::fromLatin1(name); });
    }
};

TEST_F(CommandExecutionTest, ACommandClosesTheInCellEditorFirst)
{
    recordRuns("readE2PAction");
    EXPECT_TRUE(module->execute(command("readE2PAction")));
    EXPECT_EQ(host.calls, QStringList({"testActiveCtrl", "readE2PAction"}));

    host.calls.clear();
    command("readE2PAction")->trigger(); // menu or shortcut
    EXPECT_EQ(host.calls, QStringList({"testActiveCtrl", "readE2PAction"}));
}

TEST_F(CommandExecutionTest, ADisabledCommandDoesNothing)
{
    recordRuns("progE2PAction");
    command("progE2PAction")->setEnabled(false);
    // False means that the handler did not run, yet the editor was closed, so the enabled state is
    // looked at after that step.
    EXPECT_FALSE(module->execute(command("progE2PAction"))); // a button bound to it
    EXPECT_EQ(host.calls, QStringList({"testActiveCtrl"}));
}

TEST_F(CommandExecutionTest, ACommandDisabledByClosingTheEditorDoesNothing)
{
    // Storing the editor's value puts a page in error, which disables the
    // program command.
    recordRuns("progE2PAction");
    // Runs while the editor is being closed. A module that read the enabled state before this
    // point would still run the command.
    host.onTestActiveCtrl = [this] { command("progE2PAction")->setEnabled(false); };
    EXPECT_FALSE(module->execute(command("progE2PAction")));
    EXPECT_EQ(host.calls, QStringList({"testActiveCtrl"}));
}

TEST_F(CommandExecutionTest, SuspendedCommandsDoNothing)
{
    recordRuns("readE2PAction");
    module->suspendActions();
    EXPECT_FALSE(module->execute(command("readE2PAction")));
    // Suspension is checked before anything else: not even the editor is closed.
    EXPECT_TRUE(host.calls.isEmpty());
    module->resumeActions();
    EXPECT_TRUE(module->execute(command("readE2PAction")));
}

TEST_F(CommandExecutionTest, ACommandWithoutHandlerOnlyClosesTheEditor)
{
    EXPECT_FALSE(module->execute(command("aboutAction")));
    EXPECT_EQ(host.calls, QStringList({"testActiveCtrl"}));
    // A checkable command does not toggle by itself.
    QAction *autoUpdate = command("JOVpagersAutoUpdateAction");
    autoUpdate->setChecked(true);
    // Qt flips a checkable action when it is triggered, so without the module's own handling the
    // mark would be gone after this line.
    autoUpdate->trigger();
    EXPECT_TRUE(autoUpdate->isChecked());
}

struct SwitchCase {
    const char *command;
    // Index of the switch in globalOptions.
    int globalOption;
};

class OptionSwitchTest : public CommandExecutionTest, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(OptionSwitchTest, InvertsItsSwitchAndSelectsTheModelAgain)
{
    QAction *option = command(GetParam().command);
    const int index = GetParam().globalOption;
    // The mark and the option are opposites: a checked command goes with false. The first run must
    // give unchecked and true, the second the starting pair again.
    option->setChecked(true);
    globalOptions[index] = false;

    option->trigger();
    EXPECT_FALSE(option->isChecked());
    EXPECT_TRUE(globalOptions[index]);
    EXPECT_EQ(host.calls.last(), "selectSoftMode 15 0");

    host.calls.clear();
    module->execute(option);
    EXPECT_TRUE(option->isChecked());
    EXPECT_FALSE(globalOptions[index]);
    EXPECT_EQ(host.calls.first(), "testActiveCtrl");
}

TEST_P(OptionSwitchTest, AModifiedPersonalisationKeptByTheUserChangesNothing)
{
    QAction *option = command(GetParam().command);
    const int index = GetParam().globalOption;
    option->setChecked(true);
    globalOptions[index] = false;
    // Makes the host report that the user keeps the modified personalisation, so the switch must
    // stop before it changes anything.
    host.persoModifiedRefused = true;

    option->trigger();
    EXPECT_TRUE(option->isChecked());
    EXPECT_FALSE(globalOptions[index]);
    // The exact list shows that the question comes after the editor is closed and that no model is
    // selected afterwards.
    EXPECT_EQ(host.calls, QStringList({"testActiveCtrl", "testPersoModified"}));
}

// Each test instance takes the name of its command, so a failure names the switch concerned.
INSTANTIATE_TEST_SUITE_P(Switches, OptionSwitchTest,
                         ::testing::Values(SwitchCase{"profilesHandlerAction", 2},
                                           SwitchCase{"textFiltersHandlerAction", 1},
                                           SwitchCase{"passwordHandlerAction", 5},
                                           SwitchCase{"logoUpdateHandlerAction", 6},
                                           SwitchCase{"serialTransHandlerAction", 3},
                                           SwitchCase{"fastGroupCallHandlerAction", 4}),
                         [](const auto &info) { return std::string(info.param.command); });

TEST_F(CommandExecutionTest, ThePasswordSwitchShowsOrHidesTheProtectionCommand)
{
    QAction *password = command("passwordHandlerAction");
    password->setChecked(true);
    globalOptions[5] = false;
    // The password option starts in use, so this first run turns it off and hides the protection
    // command; the second brings it back.
    password->trigger();
    EXPECT_FALSE(command("securityAction")->isVisible());
    EXPECT_TRUE(host.calls.contains("noPasswordChanged"));
    password->trigger();
    EXPECT_TRUE(command("securityAction")->isVisible());

    // The other switches leave the password box alone.
    host.calls.clear();
    command("profilesHandlerAction")->trigger();
    EXPECT_FALSE(host.calls.contains("noPasswordChanged"));
}

} // namespace
