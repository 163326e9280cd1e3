// An Options switch ticked: the settings file takes that switch alone, and
// every model's options in memory are what a new start on the same settings
// makes of them, in the normal and the fire-brigade mode.
#include "dataModuleFixture.h"
#include "services/settingsStore.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <string>

using shelltest::DataModuleTest;

namespace {

// The switch commands of the Options menu and the value each stores.
struct SwitchCase {
    const char *command;
    const char *storedName;
};
constexpr SwitchCase switchCases[] = {
    {"profilesHandlerAction", "noProfiles"},       {"textFiltersHandlerAction", "noTextFilters"},
    {"passwordHandlerAction", "noPassword"},       {"logoUpdateHandlerAction", "noLogoUpdate"},
    {"serialTransHandlerAction", "noRetrans"},     {"fastGroupCallHandlerAction", "noFastGroupCall"},
};

// The settings file as "group/name" -> value.
QMap<QString, QString> storedValues()
{
    QMap<QString, QString> values;
    QFile file(jov::services::settingsFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QString group;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
        } else if (const qsizetype equal = line.indexOf(u'='); equal > 0) {
            values.insert(group + u'/' + line.left(equal), line.mid(equal + 1));
        }
    }
    return values;
}

// The values that differ (or exist on one side only).
QStringList changedValues(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key(), QStringLiteral("<absent>")) != it.value())
            changed << it.key() + u'=' + it.value();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            changed << it.key() + QStringLiteral(" removed");
    return changed;
}

class OptionSwitchSettings : public DataModuleTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool firemen() const { return GetParam(); }

    // A start on the settings file as it stands; the first one is in the
    // case's mode.
    void start()
    {
        if (!getInstallOk()) {
            writeFrenchFiremen(firemen());
            setInstallOk();
        }
        create();
        ASSERT_EQ(globalOptions[goFrenchFiremen], firemen());
    }
    void tick(const SwitchCase &option)
    {
        QAction *command = this->command(option.command);
        ASSERT_NE(command, nullptr);
        command->trigger();
    }
};

std::string switchModeName(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "firemen" : "normal";
}

// A tick stores its own switch and nothing else: not a value the mode
// forces in memory (the fire-brigade mode's fast group call), not a switch
// the user left alone.
TEST_P(OptionSwitchSettings, ATickStoresItsSwitchAlone)
{
    start();
    for (const SwitchCase &option : switchCases) {
        SCOPED_TRACE(option.command);
        // The fire-brigade mode's fast group call is forced off: its switch
        // is greyed there.
        if (!command(option.command)->isEnabled()) {
            EXPECT_TRUE(firemen() && std::string(option.storedName) == "noFastGroupCall");
            continue;
        }
        for (int turn = 0; turn < 2; ++turn) {
            const auto before = storedValues();
            tick(option);
            const auto after = storedValues();
            for (const QString &change : changedValues(before, after)) {
                const QString name = change.section(u'=', 0, 0);
                EXPECT_EQ(name, QStringLiteral("General/") + QLatin1String(option.storedName))
                    << "turn " << turn << ": " << change.toStdString();
            }
            // The switch stored as the command shows it.
            EXPECT_EQ(after.value(QStringLiteral("General/") + QLatin1String(option.storedName), "0"),
                      command(option.command)->isChecked() ? "0" : "1")
                << "turn " << turn;
        }
    }
    // A new start on what the ticks left stores nothing either.
    const auto before = storedValues();
    start();
    EXPECT_EQ(changedValues(before, storedValues()), QStringList());
}

// After a tick every model's options are those a new start makes of the same
// settings (the model's own rules: the IoT tracking, the radio and
// transmitter switches, the offer), and a tick back gives the start's again.
TEST_P(OptionSwitchSettings, ATickLeavesEveryModelAsANewStartMakesIt)
{
    start();
    const SoftModeTable<TModesOptions> atStart = modesOptions;
    for (const SwitchCase &option : switchCases) {
        SCOPED_TRACE(option.command);
        tick(option);
        const SoftModeTable<TModesOptions> ticked = modesOptions;
        start();
        for (int model = 0; model < softModeCount; ++model)
            EXPECT_TRUE(ticked[model] == modesOptions[model]) << "model " << model << " after the tick";
        tick(option);
        for (int model = 0; model < softModeCount; ++model)
            EXPECT_TRUE(atStart[model] == modesOptions[model]) << "model " << model << " after the tick back";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, OptionSwitchSettings, ::testing::Bool(), switchModeName);

} // namespace
