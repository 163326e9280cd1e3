// The link's plug-in interface over plug-ins really bound from a temporary
// plug-in folder.
#include "link/RXFctMachine.h"
#include "services/plugins.h"
#include "shell/boundPlugins.h"
#include "support/tempenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Installs copies of a test plug-in library into a temporary folder, has them scanned and bound,
// and checks what the link then gets through the interface and the global hooks. A test installs
// first, then scans, then binds the hooks, because each step works on the result of the one
// before. Teardown frees the plug-ins and binds again, which empties the hooks for the next test.
class BoundPlugins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("JOV_PROGRAM_FILES", programFiles.path().toLocal8Bit());
    }
    void TearDown() override
    {
        freeAllPlugins();
        TboundPlugins::bindDispatcherHooks();
        qunsetenv("JOV_PROGRAM_FILES");
    }
    void install(const QString &name, const char *library)
    {
        const QString path = commonPluginFolder() + '/' + name;
        QDir().mkpath(path);
        QFile ini(path + "/plugin.new.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[description]\nPluginPath=%1\n").arg(path).toUtf8());
        // The same built library serves for each kind of plug-in; the file name it is copied to
        // makes the difference.
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_TEST_KEYS_PLUGIN), path + '/' + library));
    }

    jovtest::TempEnv env;
    QTemporaryDir programFiles;
    // The two callbacks supply a language and some bytes. The bytes AB come back in the answer of
    // sigfoxWriteData() below, which shows that the callback was used.
    TboundPlugins plugins {[] { return QStringLiteral("FR"); }, [] { return QByteArray("AB"); }};
};

TEST_F(BoundPlugins, WithoutPluginsEverythingAnswersUnbound)
{
    scanPlugins();
    TboundPlugins::bindDispatcherHooks();
    EXPECT_FALSE(cryptIdentsFctHook);
    EXPECT_FALSE(cryptSettingsFctHook);
    EXPECT_EQ(plugins.clearS2P256KeysFct(), 0);
    EXPECT_TRUE(plugins.razS2P256KeysConfirmationText().isEmpty());
    EXPECT_FALSE(plugins.canLoadEncryptionFileByRic());
    EXPECT_FALSE(plugins.keepsKeyFiles());
    QByteArray data;
    EXPECT_FALSE(plugins.sigfoxReadRequest(data));
    EXPECT_FALSE(plugins.sigfoxWriteData(data));
}

TEST_F(BoundPlugins, BoundExportsReachTheDialogue)
{
    install("a_keys", pluginLibs::boskrypt);
    install("b_sigfox", pluginLibs::sigfox);
    scanPlugins();
    TboundPlugins::bindDispatcherHooks();
    ASSERT_TRUE(cryptIdentsFctHook && cryptSettingsFctHook);
    // The exports return different numbers, so a hook bound to the wrong one would show.
    EXPECT_EQ(cryptIdentsFctHook(), 0x2B);
    EXPECT_EQ(cryptSettingsFctHook(), 0x2C);
    EXPECT_EQ(plugins.clearS2P256KeysFct(), 0x2D);
    EXPECT_EQ(plugins.razS2P256KeysConfirmationText(), "Effacer ?"); // the Boskrypt plug-in's own
    EXPECT_TRUE(plugins.keepsKeyFiles()); // the key file in progress may be the user's own
    EXPECT_TRUE(plugins.canLoadEncryptionFileByRic());
    EXPECT_EQ(plugins.loadEncryptionFileByRic("/k.xml", "s.xml", "-1234/1-", "FR"), "<keys/>");
    // This path makes the test plug-in refuse the file; the reason is then read separately through
    // lastErrorText().
    EXPECT_TRUE(plugins.loadEncryptionFileByRic("/k!.xml", "s.xml", "-1234/1-", "FR").isEmpty());
    EXPECT_EQ(plugins.lastErrorText(), QStringLiteral("Fichier de clés refusé"));
    QByteArray data;
    EXPECT_TRUE(plugins.sigfoxReadRequest(data));
    EXPECT_EQ(data, QByteArray("\x01\x02"));
    EXPECT_TRUE(plugins.sigfoxWriteData(data));
    // The literal is split because the compiler would otherwise take A and B as further digits of
    // the hex escape.
    EXPECT_EQ(data, QByteArray("\x03" "AB"));

    freeAllPlugins();
    TboundPlugins::bindDispatcherHooks();
    EXPECT_FALSE(cryptIdentsFctHook); // nothing left pointing into an unloaded library
}

} // namespace
