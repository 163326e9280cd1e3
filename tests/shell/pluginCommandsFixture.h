#pragma once
// The whole program with plug-ins really bound from a temporary plug-in
// folder: each plug-in folder named gets a copy of the test key plug-in
// (which also exports the Sigfox functions) under the library name given,
// and start-up discovers them.
#include "shellCommandsFixture.h"

#include "shell/boundPlugins.h"

#include "services/plugins.h"

#include <QDir>
#include <QFile>
#include <QPair>
#include <QTemporaryDir>

#include <initializer_list>

namespace shelltest {

class PluginCommands : public ShellCommands
{
protected:
    explicit PluginCommands(std::initializer_list<QPair<QString, QString>> plugins)
    {
        qputenv("JOV_PROGRAM_FILES", programFiles.path().toLocal8Bit());
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        for (const auto &[name, library] : plugins) {
            const QString folder = commonPluginFolder() + '/' + name;
            QDir().mkpath(folder);
            QFile ini(folder + "/plugin.new.ini");
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QStringLiteral("[description]\nPluginPath=%1\n").arg(folder).toUtf8());
            ini.close();
            libraryPath = folder + '/' + library;
            EXPECT_TRUE(QFile::copy(QStringLiteral(JOV_TEST_KEYS_PLUGIN), libraryPath));
        }
    }
    // The environment goes back after TearDown (heirs still use the
    // runtime folder there).
    ~PluginCommands() override
    {
        qunsetenv("JOV_PROGRAM_FILES");
        if (savedRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    void discoverPlugins(TpluginCommandSources &sources) override { ::discoverPlugins(sources); }
    void TearDown() override
    {
        ShellCommands::TearDown();
        freeAllPlugins();
        TboundPlugins::bindDispatcherHooks();
    }

    QTemporaryDir programFiles;
    QTemporaryDir runtime;
    QByteArray savedRuntime;
    // The library of the last plug-in installed.
    QString libraryPath;
};

} // namespace shelltest
