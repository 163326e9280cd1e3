// The about box's mode gesture, both ways, from a fresh home of each mode,
// then each switch of the Options menu turned once: the settings file takes
// that switch alone (and the new mode, the user's own change, with the first
// switch written), and the global switches, the Options menu and every
// model's options are at every step those of a first start in the mode in
// force on a home holding the switches the user turned.
#include "menuClicks.h"
#include "programFixture.h"

#include "services/settingsStore.h"
#include "shell/aboutForm.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <string>

namespace {

using shelltest::chooseInMenu;
using shelltest::WhenShown;

struct GestureSwitch {
    const char *command;
    const char *storedName;
    int globalOption;
};
constexpr GestureSwitch gestureSwitches[] = {
    {"profilesHandlerAction", "noProfiles", goNoProfiles},
    {"textFiltersHandlerAction", "noTextFilters", goNoTextFilters},
    {"passwordHandlerAction", "noPassword", goNoPassword},
    {"logoUpdateHandlerAction", "noLogoUpdate", goNoLogoUpdate},
    {"serialTransHandlerAction", "noRetrans", goNoRetrans},
    {"fastGroupCallHandlerAction", "noFastGroupCall", goNoFastGroupCall},
};

QByteArray settingsBytes()
{
    QFile file(jov::services::settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings file as "group/name" -> value.
QMap<QString, QString> settingsValues()
{
    QMap<QString, QString> values;
    QString group;
    for (const QByteArray &raw : settingsBytes().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            group = line.mid(1, line.size() - 2);
        else if (const qsizetype equal = line.indexOf(u'='); equal > 0)
            values.insert(group + u'/' + line.left(equal), line.mid(equal + 1));
    }
    return values;
}

// The values that differ; a global switch absent before and stored off
// after has kept its value (absent, a switch is off).
QStringList settingsChanges(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key(), it.key().startsWith(QLatin1String("General/no")) ? QStringLiteral("0")
                                                                                       : QStringLiteral("<absent>"))
            != it.value())
            changed << it.key() + u'=' + it.value();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            changed << it.key() + QStringLiteral(" removed");
    return changed;
}

// What a first start makes of a home holding only the mode and the
// switches the user turned.
struct Started {
    decltype(globalOptions) globals {};
    SoftModeTable<TModesOptions> models;
};

class ModeGestureSettings : public shelltest::ProgramTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool firemenHome() const { return GetParam(); }

    void SetUp() override
    {
        ProgramTest::SetUp();
        aboutClickStep = 0;
        modeSwitchArmed = false;
        aboutVersionClickState = 0;
        if (!firemenHome()) {
            QFile options(QDir(programDir.path()).filePath(QStringLiteral("JOVpagersOpt.ini")));
            ASSERT_TRUE(options.open(QIODevice::WriteOnly));
            options.write("[Init]\ninstall=1\n");
        }
        start(true, 0);
        ASSERT_EQ(globalOptions[goFrenchFiremen], firemenHome());
    }
    void TearDown() override
    {
        aboutClickStep = 0;
        modeSwitchArmed = false;
        aboutVersionClickState = 0;
        ProgramTest::TearDown();
    }

    QAction *command(const char *name) { return module().action(QLatin1String(name)); }

    // Help, "A propos de ...", the gesture, and Yes to "Passage en mode ... ?".
    void gesture()
    {
        ASSERT_NO_FATAL_FAILURE(shelltest::aboutBoxGesture(form().helpMenuSpeedButton, command("aboutAction")));
        processFor(10);
    }

    // A first start in mode ff on a home that holds the user's switches
    // alone; the home and the memory are given back as they were.
    Started firstStart(bool ff)
    {
        const QByteArray bytes = settingsBytes();
        const auto models = modesOptions;
        const auto globals = globalOptions;
        QFile::remove(jov::services::settingsFilePath());
        {
            jov::services::SettingsKey key;
            key.writeBool(QStringLiteral("InstallOk"), true);
            key.writeBool(QStringLiteral("FrenchFiremen"), ff);
            for (auto it = usersSwitches.cbegin(); it != usersSwitches.cend(); ++it)
                key.writeBool(it.key(), it.value());
        }
        applyInstallOptions(programDir.path());
        loadSettings();
        Started started {globalOptions, modesOptions};
        modesOptions = models;
        globalOptions = globals;
        QFile file(jov::services::settingsFilePath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return started;
    }

    // The switches, the Options menu and the models as a first start in
    // the mode in force makes them.
    void expectAsAFirstStart(const std::string &after)
    {
        SCOPED_TRACE(after);
        const Started started = firstStart(globalOptions[goFrenchFiremen]);
        for (int i = goNoTextFilters; i <= goNoAutoUpdate; ++i)
            EXPECT_EQ(globalOptions[i], started.globals[i]) << "global switch " << i;
        for (const GestureSwitch &option : gestureSwitches)
            EXPECT_EQ(command(option.command)->isChecked(), !started.globals[option.globalOption])
                << "the tick of " << option.command;
        for (int m = 0; m < softModeCount; ++m)
            EXPECT_TRUE(modesOptions[m] == started.models[m]) << "the options of model " << m;
    }

    QMap<QString, bool> usersSwitches;
};

TEST_P(ModeGestureSettings, OnlyTheUsersChangesReachTheSettings)
{
    for (const bool back : {false, true}) {
        const std::string way = back ? "the gesture back" : "the gesture";
        const bool mode = globalOptions[goFrenchFiremen];
        const auto before = settingsValues();
        boxes.clear();
        gesture();
        ASSERT_EQ(boxes.size(), 1);
        ASSERT_NE(globalOptions[goFrenchFiremen], mode) << way << ": the mode did not switch";
        EXPECT_EQ(settingsChanges(before, settingsValues()), QStringList()) << way;
        expectAsAFirstStart(way);
        bool modeStored = false;
        for (const GestureSwitch &option : gestureSwitches) {
            const std::string after = way + ", then \"" + command(option.command)->text().toStdString() + "\"";
            const bool ticked = command(option.command)->isChecked();
            // A switch the mode forces is greyed, unticked: the fire-brigade
            // mode's fast group call.
            if (!command(option.command)->isEnabled()) {
                EXPECT_TRUE(globalOptions[goFrenchFiremen] && option.globalOption == goNoFastGroupCall) << after;
                EXPECT_FALSE(ticked) << after;
                continue;
            }
            const auto beforeSwitch = settingsValues();
            ASSERT_TRUE(chooseInMenu(form().optionsMenuSpeedButton, command(option.command))) << after;
            processFor(10);
            ASSERT_NE(command(option.command)->isChecked(), ticked) << after;
            const QString name = QStringLiteral("General/") + QLatin1String(option.storedName);
            const auto now = settingsValues();
            for (const QString &change : settingsChanges(beforeSwitch, now)) {
                const QString changed = change.section(u'=', 0, 0);
                if (changed == name)
                    continue;
                // The mode is the user's change too: the first switch
                // written stores it.
                if (changed == QStringLiteral("General/FrenchFiremen") && !modeStored
                    && change == changed + (globalOptions[goFrenchFiremen] ? "=1" : "=0")) {
                    modeStored = true;
                    continue;
                }
                ADD_FAILURE() << after << ": the settings file took " << change.toStdString();
            }
            EXPECT_EQ(now.value(name), ticked ? "1" : "0") << after;
            usersSwitches[QLatin1String(option.storedName)] = ticked;
            expectAsAFirstStart(after);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, ModeGestureSettings, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "firemenHome" : "exportHome";
                         });

} // namespace
