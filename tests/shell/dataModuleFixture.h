#pragma once
// A data module built in a temporary home and program folder, with a host
// that records what the data module asks of the main window.
#include "shell/mainDataModule.h"
#include "services/settings.h"
#include "services/switches.h"
#include "support/tempenv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace shelltest {

class RecordingHost : public TmainDataModuleHost
{
public:
    void testActiveCtrl() override
    {
        calls << QStringLiteral("testActiveCtrl");
        if (onTestActiveCtrl)
            onTestActiveCtrl();
    }
    bool testPersoModified() override
    {
        calls << QStringLiteral("testPersoModified");
        return persoModifiedRefused;
    }
    TSoftMode currentSoftMode() override { return current; }
    void selectSoftMode(TSoftMode mode, bool notify) override
    {
        calls << QStringLiteral("selectSoftMode %1 %2").arg(int(mode)).arg(notify);
    }
    void setLanguage(int language) override { calls << QStringLiteral("setLanguage %1").arg(language); }
    void noPasswordChanged() override { calls << QStringLiteral("noPasswordChanged"); }

    QStringList calls;
    bool persoModifiedRefused = false;
    TSoftMode current = SMVorlo3_128_3G;
    std::function<void()> onTestActiveCtrl;
};

// Saves and restores the program-wide tables the data module reads and
// changes, so that every test starts from the same state.
class DataModuleTest : public ::testing::Test
{
protected:
    DataModuleTest()
        : savedOptions(modesOptions), savedOffered(offeredModes), savedGlobal(globalOptions),
          savedTestMode(testMode)
    {
    }
    ~DataModuleTest() override
    {
        module.reset();
        modesOptions = savedOptions;
        offeredModes = savedOffered;
        globalOptions = savedGlobal;
        testMode = savedTestMode;
    }

    // Creates a file in the program folder.
    void programFile(const QString &name)
    {
        QFile file(QDir(programDir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    TmainDataModule &create(TpluginCommandSources plugins = {})
    {
        module.reset();
        TmainDataModuleSetup setup;
        setup.programFolder = programDir.path();
        setup.plugins = std::move(plugins);
        module = std::make_unique<TmainDataModule>(setup);
        module->setHost(&host);
        return *module;
    }

    QAction *command(const char *name) const { return module->action(QString::fromLatin1(name)); }

    jovtest::TempEnv env;
    QTemporaryDir programDir;
    RecordingHost host;
    std::unique_ptr<TmainDataModule> module;

private:
    SoftModeTable<TModesOptions> savedOptions;
    SoftModeTable<bool> savedOffered;
    std::array<bool, 11> savedGlobal;
    bool savedTestMode;
};

} // namespace shelltest
