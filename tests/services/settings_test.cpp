#include "services/settings.h"
#include "services/settingsStore.h"
#include "support/fileSizeLimit.h"
#include "support/syncedFolders.h"
#include "support/tempenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include <csignal>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

using jov::services::SettingsKey;
using jov::services::settingsFilePath;

namespace {

// While it is not negative, renames onto the settings file are let through
// that many times, then refused (a folder that refuses the previous file's
// put-back, after the writer's own rename went through).
std::atomic<int> renamesOntoSettings{-1};
// The process is killed right after a rename to a name with this ending.
std::atomic<const char *> killAfterRenameTo{nullptr};

} // namespace

// Takes the place of the C library's rename in this test program; the
// real one runs unless a refusal is asked.
extern "C" int rename(const char *from, const char *to) noexcept
{
    using Rename = int (*)(const char *, const char *);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (QByteArray(to).endsWith("/JOVpagers.ini") && renamesOntoSettings.load() >= 0
        && renamesOntoSettings.fetch_sub(1) == 0) {
        renamesOntoSettings = 0;
        errno = EBUSY;
        return -1;
    }
    const int result = real(from, to);
    const char *killed = killAfterRenameTo.load();
    if (result == 0 && killed && QByteArray(to).endsWith(killed))
        ::kill(::getpid(), SIGKILL);
    return result;
}

namespace {

const SoftModeTable<bool> initialOfferedModes = offeredModes;

class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        globalOptions = {};
        descriptorPluginFlags = {};
        modesOptions = {};
        offeredModes = initialOfferedModes;
        productionPluginFlag = false;
        fastGroupCallSwitchVisible = false;
        QDir().mkpath(programFolder());
        jov::services::resetSettingsWriteFailure();
    }
    void TearDown() override
    {
        jov::services::setSettingsWriteFailureHandler(nullptr);
        jov::services::resetSettingsWriteFailure();
        productionPluginFlag = false;
        globalOptions = {};
        descriptorPluginFlags = {};
    }

    QString programFolder() const { return env.path() + "/program"; }

    // The settings file as it is now (empty when it cannot be read).
    static QByteArray settingsFileBytes()
    {
        QFile file(settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The write-failure messages told from now on gather in failureMessages.
    void gatherFailureMessages()
    {
        jov::services::setSettingsWriteFailureHandler([this](const QString &text) { failureMessages << text; });
    }
    QStringList failureMessages;

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The files beside the settings file, by name.
    static QStringList filesBeside()
    {
        QStringList names = QDir(QFileInfo(settingsFilePath()).path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QFileInfo(settingsFilePath()).fileName());
        return names;
    }
    // A write of that folder that the disk cuts short (half the size of the
    // file now) and whose previous file cannot be put back.
    static void writeShortNotPutBack(const QString &folder)
    {
        const jovtest::FileSizeLimit disk(rlim_t(settingsFileBytes().size() / 2));
        ASSERT_TRUE(disk.active());
        renamesOntoSettings = 1;
        writeModeSoftPath(15, folder);
        renamesOntoSettings = -1;
    }
    // The copy a failure message names (empty when it names none).
    static QString copyNamedIn(const QString &message)
    {
        const QString settings = settingsFilePath();
        const qsizetype at = message.indexOf(settings + '.');
        if (at < 0)
            return QString();
        qsizetype end = at + settings.size() + 1;
        while (end < message.size() && !message[end].isSpace() && message[end] != u'(')
            ++end;
        return message.mid(at, end - at);
    }

    void writeInstallFile(const QByteArray &content) const
    {
        QFile file(programFolder() + "/JOVpagersOpt.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void writeSettingsFile(const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(settingsFilePath()).path());
        QFile file(settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The data module's start: install options, then the settings.
    void start() const
    {
        applyInstallOptions(programFolder());
        loadSettings();
    }

    // A value as the file holds it ("absent" when absent), read from the
    // disk: Qt's reader gives back what it last read or wrote of a file
    // of that name while the file's size and time stay the same.
    static QString stored(const QString &key)
    {
        QTemporaryDir folder;
        const QString copy = folder.path() + "/settings.ini";
        if (!QFile::copy(settingsFilePath(), copy))
            return "no file";
        QSettings file(copy, QSettings::IniFormat);
        if (file.status() != QSettings::NoError)
            return "unsound file";
        return file.contains(key) ? file.value(key).toString() : QString("absent");
    }

    jovtest::TempEnv env;
};

// Fresh installation, French-firemen mode off: the options of every offered
// model.  Columns: noFastGroupCall, noCradleSignalMode, noAffPinCode and
// noSendSMS, noGPS, noSysSurvey, noPTI, noGPRSsendMessages, noBluetooth and
// noLora, noVeskTX.
struct FreshRow {
    std::vector<int> models;
    const char *flags;
};
const FreshRow freshTable[] = {
    {{1, 2, 4, 5}, "..XX.XXXX"},
    {{3}, "X...X..XX"},
    {{7}, "XXXXXXXXX"},
    {{9}, "XX..X..XX"},
    {{10, 15, 26, 27, 30, 31}, ".......XX"},
    {{12}, ".XXX..XX."},
    {{16}, "XXXX..XX."},
    {{17}, "XXXX.XXXX"},
    {{20}, "X...X..XX"},
    {{24, 32}, ".XX...X.."},
    {{25}, "XXXX.XXX."},
    {{28}, ".XXX.XXXX"},
    {{29}, "XXXX.XXXX"},
    {{33}, "XXX...X.."},
};

std::string flagsOf(const TModesOptions &o)
{
    const bool columns[] = {o.noFastGroupCall, o.noCradleSignalMode, o.noAffPinCode && o.noSendSMS,
                            o.noGPS, o.noSysSurvey, o.noPTI, o.noGPRSsendMessages,
                            o.noBluetooth && o.noLora, o.noVeskTX};
    std::string text;
    for (bool c : columns)
        text += c ? 'X' : '.';
    return text;
}

} // namespace

TEST_F(Settings, FreshInstallGivesTheModelTableAndWritesEveryValue)
{
    writeInstallFile("[Init]\r\ninstall=1\r\n");
    start();

    EXPECT_FALSE(globalOptions[goFrenchFiremen]);
    for (const FreshRow &row : freshTable) {
        for (int m : row.models) {
            SCOPED_TRACE(m);
            const TModesOptions &o = modesOptions[m];
            EXPECT_TRUE(o.visible);
            EXPECT_EQ(flagsOf(o), row.flags);
            EXPECT_TRUE(o.noAutoTracking);
            EXPECT_FALSE(o.noTextFilters || o.noProfiles || o.noRetrans || o.noMultiCentre || o.noGeofencing
                         || o.noUserMusics || o.noPocsag);
        }
    }
    for (int m : {0, 6, 8, 11, 13, 14, 18, 19, 21, 22, 23})
        EXPECT_FALSE(modesOptions[m].visible) << m;

    // The file holds what was read, written back at start.
    EXPECT_EQ(stored("FrenchFiremen"), "0");
    EXPECT_EQ(stored("InstallOk"), "1");
    for (const char *name : {"noTextFilters", "noProfiles", "noRetrans", "noPassword", "noLogoUpdate", "noAutoUpdate"})
        EXPECT_EQ(stored(name), "0") << name;
    EXPECT_EQ(stored("noFastGroupCall"), "absent"); // its command is not shown yet at that point
    EXPECT_EQ(stored("Modes/24/Name"), "Vorlo Vesk IoT");
    EXPECT_EQ(stored("Modes/3/Name"), "Vorlo III-r2");
    EXPECT_EQ(stored("Modes/7/visible"), "1");
    EXPECT_EQ(stored("Modes/7/noPTI"), "1");
    EXPECT_EQ(stored("Modes/3/noSysSurvey"), "1");
    EXPECT_EQ(stored("Modes/24/noAutoTracking"), "0"); // stored before the merge
    EXPECT_EQ(stored("Modes/24/noLora"), "0");
    EXPECT_EQ(stored("Modes/3/noLora"), "absent"); // radio models only
    EXPECT_EQ(stored("Modes/12/noVeskTX"), "0");
    EXPECT_EQ(stored("Modes/10/noVeskTX"), "absent");
    EXPECT_EQ(stored("Modes/0/visible"), "absent"); // never offered: no key
    EXPECT_EQ(stored("Modes/18/visible"), "0");

    // The next start reads the same and writes nothing.
    const int before = SettingsKey::writeCount();
    const auto first = modesOptions;
    modesOptions = {};
    fastGroupCallSwitchVisible = false;
    start();
    EXPECT_EQ(SettingsKey::writeCount(), before);
    EXPECT_EQ(modesOptions, first);
}

TEST_F(Settings, FirstRunWithoutInstallFileTurnsFrenchFiremenOnOnce)
{
    start();
    EXPECT_TRUE(globalOptions[goFrenchFiremen]);
    EXPECT_EQ(stored("FrenchFiremen"), "1");
    EXPECT_EQ(stored("InstallOk"), "1");
    // French-firemen mode: model 20 hidden, the forced switches on.
    EXPECT_FALSE(modesOptions[20].visible);
    EXPECT_TRUE(globalOptions[goNoFastGroupCall]);
    for (int m = 0; m < softModeCount; ++m) {
        SCOPED_TRACE(m);
        const TModesOptions &o = modesOptions[m];
        if (inSoftModeSet(neverOfferedModels, m))
            continue;
        EXPECT_TRUE(o.noFastGroupCall && o.noAffPinCode && o.noSendSMS && o.noSysSurvey);
    }

    // The install file is read at the first run only.
    writeInstallFile("[Init]\ninstall=1\n");
    start();
    EXPECT_TRUE(globalOptions[goFrenchFiremen]);
}

TEST_F(Settings, StoredValuesAndTheirForcedLimits)
{
    writeSettingsFile("[General]\nInstallOk=1\nFrenchFiremen=0\n"
                      "[Modes]\n18\\visible=1\n24\\noLora=1\n24\\noPocsag=1\n29\\noGPS=0\n"
                      "20\\noSysSurvey=0\n9\\noSysSurvey=0\n15\\noProfiles=1\n3\\visible=0\n");
    start();
    EXPECT_FALSE(modesOptions[18].visible);
    EXPECT_TRUE(modesOptions[24].noPocsag);
    EXPECT_FALSE(modesOptions[24].noLora);
    EXPECT_TRUE(modesOptions[29].noGPS);
    EXPECT_FALSE(modesOptions[20].noSysSurvey);
    EXPECT_TRUE(modesOptions[9].noSysSurvey);
    EXPECT_TRUE(modesOptions[15].noProfiles);
    EXPECT_FALSE(modesOptions[3].visible);
}

TEST_F(Settings, GlobalSwitchesMergeIntoEveryModel)
{
    writeSettingsFile("[General]\nInstallOk=1\nFrenchFiremen=0\nnoProfiles=1\nnoAutoUpdate=1\n");
    descriptorPluginFlags[3] = true;
    start();
    EXPECT_TRUE(globalOptions[goNoProfiles]);
    EXPECT_TRUE(globalOptions[goNoDocumentationDownload]);
    EXPECT_FALSE(autoUpdate);
    EXPECT_TRUE(globalOptions[goKeepLogDuringFirmwareWrite]);
    for (int m = 0; m < softModeCount; ++m)
        EXPECT_TRUE(modesOptions[m].noProfiles) << m;
    // The stored model records keep their own switch.
    EXPECT_EQ(stored("Modes/15/noProfiles"), "0");
}

TEST_F(Settings, ProductionPluginClearsTheSwitches)
{
    writeSettingsFile("[General]\nInstallOk=1\nFrenchFiremen=1\nnoProfiles=1\nnoDocumentation=1\n"
                      "[Modes]\n15\\visible=0\n15\\noGPS=1\n24\\noAutoTracking=1\n12\\noVeskTX=1\n");
    productionPluginFlag = true;
    start();
    EXPECT_FALSE(globalOptions[goFrenchFiremen]);
    for (int i = goNoTextFilters; i <= goNoAutoUpdate; ++i)
        EXPECT_FALSE(globalOptions[i]) << i;
    EXPECT_TRUE(globalOptions[goNoDocumentation]);
    EXPECT_TRUE(modesOptions[15].visible);
    EXPECT_FALSE(modesOptions[15].noGPS);
    EXPECT_FALSE(modesOptions[12].noVeskTX);
    EXPECT_TRUE(modesOptions[7].noPTI); // forced on that family whatever
}

TEST_F(Settings, DamagedValuesFallBackAndAreRewrittenSound)
{
    writeSettingsFile("[General]\nInstallOk=1\nFrenchFiremen=0\nnoProfiles=abc\nnoRetrans=1\n"
                      "noTextFilters=1, 2\n"
                      "[Modes]\n15\\noGPS=maybe\n15\\noGeofencing=1\n15\\customPath=@Variant(\\0\\0\\0\\x7f)\n");
    start();
    EXPECT_FALSE(globalOptions[goNoProfiles]);
    EXPECT_TRUE(globalOptions[goNoRetrans]); // read after the damaged one
    EXPECT_FALSE(globalOptions[goNoTextFilters]);
    EXPECT_FALSE(modesOptions[15].noGPS);
    EXPECT_TRUE(modesOptions[15].noGeofencing);
    EXPECT_EQ(readModeCustomPath(15, "/docs"), "/docs");
    EXPECT_EQ(stored("noProfiles"), "0");
    EXPECT_EQ(stored("noTextFilters"), "0");
    EXPECT_EQ(stored("Modes/15/noGPS"), "0");
}

TEST_F(Settings, UnreadableOrOversizedFileGivesDefaults)
{
    // A folder where the file should be: nothing can be read or written.
    QDir().mkpath(settingsFilePath());
    start();
    EXPECT_FALSE(globalOptions[goFrenchFiremen]); // nothing stored: the read gives false
    EXPECT_TRUE(modesOptions[15].visible);
    EXPECT_EQ(readModeSoftPath(15, "/docs"), "/docs");
    QDir(settingsFilePath()).removeRecursively();

    QByteArray big("[General]\nInstallOk=1\nFrenchFiremen=0\n");
    big += QByteArray(jov::services::maxSettingsFileSize, ';');
    writeSettingsFile(big);
    start();
    EXPECT_FALSE(globalOptions[goFrenchFiremen]);
    EXPECT_TRUE(modesOptions[15].visible);
    EXPECT_EQ(QFileInfo(settingsFilePath()).size(), big.size()); // left as it was
}

TEST_F(Settings, FoldersAndTextsAreWrittenOnlyWhenChanged)
{
    EXPECT_EQ(readModeSoftPath(24, "/home/docs"), "/home/docs");
    int count = SettingsKey::writeCount();
    writeModeSoftPath(24, ""); // absent counts as empty
    EXPECT_EQ(SettingsKey::writeCount(), count);
    writeModeSoftPath(24, "/data/firmware, v2 \"new\"\\x");
    EXPECT_EQ(SettingsKey::writeCount(), ++count);
    writeModeSoftPath(24, "/data/firmware, v2 \"new\"\\x");
    EXPECT_EQ(SettingsKey::writeCount(), count);
    EXPECT_EQ(readModeSoftPath(24, "/home/docs"), "/data/firmware, v2 \"new\"\\x");
    EXPECT_EQ(readModeCustomPath(24, "/home/docs"), "/home/docs");

    writeAES128KeyPath("/keys");
    writeBoskryptKeyPath("/keys");
    writeJOVbinPath("/bin");
    EXPECT_EQ(SettingsKey::writeCount(), count + 3);
    EXPECT_EQ(readAES128KeyPath({}), "/keys");
    EXPECT_EQ(readBoskryptKeyPath({}), "/keys");
    EXPECT_EQ(readJOVbinPath({}), "/bin");

    writeRegString("Modes", "Default", "24");
    writeRegString("Modes", "Default", "24");
    EXPECT_EQ(SettingsKey::writeCount(), count + 4);
    EXPECT_EQ(readRegString("Modes", "Default", "15"), "24");
    EXPECT_EQ(readRegString("", "language", "FR"), "FR");
    EXPECT_EQ(stored("Modes/Default"), "24");
}

TEST_F(Settings, GlobalSwitchWritesFollowTheFastGroupCallCommand)
{
    start();
    globalOptions[goNoPassword] = true;
    globalOptions[goNoFastGroupCall] = true;
    const int count = SettingsKey::writeCount();
    writeGlobalOptions();
    EXPECT_EQ(SettingsKey::writeCount(), count + 2);
    EXPECT_EQ(stored("noPassword"), "1");
    EXPECT_EQ(stored("noFastGroupCall"), "1");
    EXPECT_FALSE(isModeAllowedInFrenchFiremen(20));
    EXPECT_TRUE(isModeAllowedInFrenchFiremen(24));
}

// A settings file that cannot take the write is told once a run, naming
// the file and the reason.
TEST_F(Settings, AFailedWriteIsToldOnceAndTheFileStaysWhole)
{
    struct Case {
        const char *name;
        std::function<std::unique_ptr<jovtest::FileSizeLimit>(const QString &file)> spoil;
        const char *reason;
    };
    const Case cases[] = {
        {"full disk",
         [](const QString &file) {
             return std::make_unique<jovtest::FileSizeLimit>(rlim_t(QFileInfo(file).size() / 2));
         },
         "File too large"},
        {"disk full to the last byte",
         [](const QString &) { return std::make_unique<jovtest::FileSizeLimit>(rlim_t(0)); },
         "File too large"},
        {"read-only file",
         [](const QString &file) {
             QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
             return nullptr;
         },
         "Permission denied"},
        {"file the store cannot read",
         [](const QString &file) {
             QFile::setPermissions(file, QFileDevice::WriteOwner);
             return nullptr;
         },
         "Permission denied"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool needsUser = !QByteArray(c.name).contains("disk");
        if (needsUser && geteuid() == 0)
            continue; // root writes and reads whatever the rights say
        jov::services::resetSettingsWriteFailure();
        QFile::setPermissions(settingsFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(settingsFilePath());
        start();
        writeModeSoftPath(15, "/first");
        QFile before(settingsFilePath());
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray kept = before.readAll();
        before.close();
        ASSERT_GT(kept.size(), 200);

        QStringList messages;
        jov::services::setSettingsWriteFailureHandler([&](const QString &text) { messages << text; });
        {
            const auto spoiled = c.spoil(settingsFilePath());
            if (spoiled) {
                ASSERT_TRUE(spoiled->active());
            }
            writeModeSoftPath(15, "/second");
            writeModeCustomPath(15, "/third");
            writeJOVbinPath("/fourth");
        }
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].contains(settingsFilePath())) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QLatin1String(c.reason))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Les réglages n'ont pas pu être enregistrés")));
        QFile::setPermissions(settingsFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile after(settingsFilePath());
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), kept) << "the previous file stays whole";
        EXPECT_EQ(QDir(QFileInfo(settingsFilePath()).path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(settingsFilePath()).fileName()})
            << "no temporary file is left";
        jov::services::setSettingsWriteFailureHandler(nullptr);
    }
}

// A short write whose previous file cannot be put back leaves that file
// under its second name, the only whole copy then: it stays, the message
// names it, and later writes leave it alone.
TEST_F(Settings, APreviousFileThatCannotBePutBackIsKeptAndNamed)
{
    start();
    writeModeSoftPath(15, "/first");
    const QString keep = settingsFilePath() + ".keep";
    const QByteArray whole = settingsFileBytes();
    ASSERT_FALSE(whole.isEmpty());

    gatherFailureMessages();
    writeShortNotPutBack("/second");
    ASSERT_EQ(failureMessages.size(), 1);
    EXPECT_TRUE(failureMessages[0].contains(keep)) << failureMessages[0].toStdString();
    EXPECT_TRUE(failureMessages[0].startsWith(QStringLiteral("Les réglages n'ont pas pu être enregistrés")));
    QFile kept(keep);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the only whole copy stays";
    EXPECT_EQ(kept.readAll(), whole);
    kept.close();

    writeModeSoftPath(15, "/third");
    EXPECT_EQ(stored("Modes/15/softPath"), "/third");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), whole) << "a later write leaves it alone";
    kept.close();
    // Nor is it taken for a copy an ended write left once the next start
    // has written every value back.
    start();
    writeModeSoftPath(15, "/fourth");
    EXPECT_EQ(stored("Modes/15/softPath"), "/fourth");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the only whole copy stays";
    EXPECT_EQ(kept.readAll(), whole);
}

// A write ended (the program killed) after its new file is in place but
// before its copy of the previous file is removed leaves that copy behind:
// the next write removes it and keeps a copy of its own again, so that a
// short write after it still leaves the file whole.
TEST_F(Settings, ACopyLeftByAKilledWriteDoesNotEndTheProtection)
{
    start();
    writeModeSoftPath(15, "/first");
    const pid_t child = fork();
    if (child == 0) {
        killAfterRenameTo = "/JOVpagers.ini";
        writeModeSoftPath(15, "/killed");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write was not killed";
    QStringList left = filesBeside();
    left.removeAll("JOVpagers.ini.lock"); // Qt's lock, taken by the next write
    ASSERT_EQ(left.size(), 1) << "the killed write left its copy";
    EXPECT_EQ(stored("Modes/15/softPath"), "/killed");

    writeModeSoftPath(15, "/after");
    EXPECT_EQ(stored("Modes/15/softPath"), "/after");
    EXPECT_EQ(filesBeside(), QStringList()) << "the left copy is gone after a write";
    const QByteArray whole = settingsFileBytes();
    ASSERT_FALSE(whole.isEmpty());

    gatherFailureMessages();
    {
        const jovtest::FileSizeLimit disk(rlim_t(whole.size() / 2));
        ASSERT_TRUE(disk.active());
        writeModeSoftPath(15, "/short");
    }
    ASSERT_EQ(failureMessages.size(), 1);
    EXPECT_TRUE(copyNamedIn(failureMessages[0]).isEmpty()) << failureMessages[0].toStdString();
    EXPECT_EQ(settingsFileBytes(), whole) << "the previous file is put back";
    EXPECT_EQ(filesBeside(), QStringList());
}

// The copy a failure message names is a plain settings file: put back as
// the message says (the program closed), the next start writes to it.
TEST_F(Settings, ACopyTheMessageNamesWorksOncePutBack)
{
    start();
    writeModeSoftPath(15, "/first");
    const QByteArray whole = settingsFileBytes();
    gatherFailureMessages();
    writeShortNotPutBack("/second");
    ASSERT_EQ(failureMessages.size(), 1);
    const QString named = copyNamedIn(failureMessages[0]);
    ASSERT_FALSE(named.isEmpty()) << failureMessages[0].toStdString();
    EXPECT_EQ(fileBytes(named), whole);

    ASSERT_EQ(std::rename(QFile::encodeName(named).constData(), QFile::encodeName(settingsFilePath()).constData()), 0);
    // Root writes files whatever their rights: the rights are checked too.
    EXPECT_TRUE(QFileInfo(settingsFilePath()).permissions().testFlag(QFileDevice::WriteOwner))
        << "the copy put back is writable by its owner";
    jov::services::resetSettingsWriteFailure(); // a new run
    failureMessages.clear();
    start();
    EXPECT_EQ(readModeSoftPath(15, {}), "/first");
    writeModeSoftPath(15, "/after");
    EXPECT_TRUE(failureMessages.isEmpty()) << failureMessages.join(" | ").toStdString();
    EXPECT_EQ(stored("Modes/15/softPath"), "/after");
    EXPECT_TRUE(QFileInfo(settingsFilePath()).permissions().testFlag(QFileDevice::WriteOwner));
}

// A file under a second name that is not the previous file (a copy named
// after a failed put-back, an older copy left by a reset or a hand edit of
// the settings file) stays as it is, and every later write still keeps a
// copy of its own: a short write's message names only that copy, which
// holds the file as it was just before that write.
TEST_F(Settings, AnotherFileUnderASecondNameLeavesEachWriteItsOwnCopy)
{
    const QString keep = settingsFilePath() + ".keep";
    const struct {
        const char *name;
        std::function<void()> leave; // leaves the other file, once "/first" is stored
    } cases[] = {
        {"copy named after a failed put-back",
         [] {
             jov::services::resetSettingsWriteFailure();
             writeShortNotPutBack("/lost");
             jov::services::resetSettingsWriteFailure();
         }},
        {"hand edit beside an older copy",
         [&] {
             QFile older(keep);
             ASSERT_TRUE(older.open(QIODevice::WriteOnly));
             older.write("[General]\nInstallOk=1\nhandEdited=1\n[Modes]\n15\\customPath=/older\n");
         }},
        {"reset beside the previous file",
         [&] {
             ASSERT_TRUE(QFile::rename(settingsFilePath(), keep));
             start();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QFileInfo(settingsFilePath()).path()).removeRecursively();
        jov::services::resetSettingsWriteFailure();
        failureMessages.clear();
        start();
        writeModeSoftPath(15, "/first");
        c.leave();
        ASSERT_TRUE(QFileInfo::exists(keep));
        const QByteArray other = fileBytes(keep);

        gatherFailureMessages();
        writeModeSoftPath(15, "/whole");
        EXPECT_TRUE(failureMessages.isEmpty()) << failureMessages.join(" | ").toStdString();
        EXPECT_EQ(stored("Modes/15/softPath"), "/whole");
        const QByteArray previous = settingsFileBytes();

        // A short write whose file goes back in place.
        {
            const jovtest::FileSizeLimit disk(rlim_t(previous.size() / 2));
            ASSERT_TRUE(disk.active());
            writeModeSoftPath(15, "/short");
        }
        ASSERT_EQ(failureMessages.size(), 1);
        EXPECT_TRUE(copyNamedIn(failureMessages[0]).isEmpty()) << failureMessages[0].toStdString();
        EXPECT_EQ(settingsFileBytes(), previous) << "the previous file is put back";

        // A short write whose file cannot go back.
        jov::services::resetSettingsWriteFailure();
        writeShortNotPutBack("/short");
        ASSERT_EQ(failureMessages.size(), 2);
        const QString named = copyNamedIn(failureMessages[1]);
        EXPECT_NE(named, keep) << failureMessages[1].toStdString();
        EXPECT_EQ(fileBytes(named), previous) << "the copy named holds the file as it was before the write";
        EXPECT_EQ(fileBytes(keep), other) << "the other file stays as it was";
        jov::services::setSettingsWriteFailureHandler(nullptr);
    }
}

// Files the reader folds or splits keys of (an empty key beside "/", a
// key repeated around a lone "["): a write on a healthy disk is stored
// without a message, the file is made sound, and the next start reads it.
TEST_F(Settings, AFileWhoseKeysTheReaderFoldsTakesTheWrite)
{
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"empty key beside '/'", "=\n/=\n"},
        {"key repeated around a lone '['", "e=\n[\ne=\n"},
        {"key with a leading '/' beside the same key", "[General]\nInstallOk=1\n/InstallOk=1\nFrenchFiremen=0\n"},
        {"section of a blank name", "[ ]\nFrenchFiremen=0\n[General]\nFrenchFiremen=1\nInstallOk=1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QFileInfo(settingsFilePath()).path()).removeRecursively();
        writeSettingsFile(c.content);
        jov::services::resetSettingsWriteFailure();
        QStringList messages;
        jov::services::setSettingsWriteFailureHandler([&](const QString &text) { messages << text; });
        start();
        writeModeSoftPath(15, "/written");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_EQ(stored("Modes/15/softPath"), "/written") << "stored in a sound file";
        EXPECT_EQ(filesBeside(), QStringList());
        jov::services::resetSettingsWriteFailure(); // the next start
        start();
        EXPECT_EQ(readModeSoftPath(15, {}), "/written");
        writeModeSoftPath(15, "/again");
        EXPECT_EQ(stored("Modes/15/softPath"), "/again");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        jov::services::setSettingsWriteFailureHandler(nullptr);
    }
}

// A failure before the window can tell it (the start's write-back) is told
// when the handler comes.
TEST_F(Settings, AFailureAtStartIsToldWhenTheHandlerComes)
{
    // The settings folder's place holds a file: no folder can be made.
    const QString folder = QFileInfo(settingsFilePath()).path();
    QDir().mkpath(QFileInfo(folder).path());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    start();
    QStringList messages;
    jov::services::setSettingsWriteFailureHandler([&](const QString &text) { messages << text; });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QLatin1String("Not a directory"))) << messages[0].toStdString();
    writeModeSoftPath(15, "/again");
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(Settings, ASavedChangeReachesTheDiskWithItsFolder)
{
    start();
    jovtest::clearSyncedFolders();
    writeModeSoftPath(15, "/changed");
    EXPECT_TRUE(jovtest::syncedFolders().contains(QFileInfo(QFileInfo(settingsFilePath()).path()).canonicalFilePath()))
        << jovtest::syncedFolders().join(" ").toStdString();
    EXPECT_EQ(stored("Modes/15/softPath"), "/changed");
    jovtest::clearSyncedFolders();
    writeModeSoftPath(15, "/changed"); // unchanged: nothing written
    EXPECT_TRUE(jovtest::syncedFolders().isEmpty());
}

// A file with a malformed line keeps what could be read, takes the first
// write and is rewritten whole: later writes are not lost.
TEST_F(Settings, AMalformedFileIsRewrittenWholeByTheFirstWrite)
{
    const struct {
        const char *name;
        QByteArray content;
        const char *damage;
    } cases[] = {
        {"line without '='", "[General]\nack\nInstallOk=1\nFrenchFiremen=0\nnoProfiles=1\n", "\nack\n"},
        {"unclosed section", "[General]\nInstallOk=1\nFrenchFiremen=0\nnoProfiles=1\n[Gen\na=1\n", "[Gen\n"},
        {"malformed last line", "[General]\nInstallOk=1\nFrenchFiremen=0\nnoProfiles=1\nbroken", "broken"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settingsFilePath());
        writeSettingsFile(c.content);
        QStringList messages;
        jov::services::setSettingsWriteFailureHandler([&](const QString &text) { messages << text; });
        start();
        EXPECT_TRUE(globalOptions[goNoProfiles]) << "what could be read is kept";
        writeModeSoftPath(15, "/first");
        writeModeSoftPath(15, "/second"); // a later write, on the sound file
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_EQ(stored("Modes/15/softPath"), "/second");
        EXPECT_EQ(stored("noProfiles"), "1");
        QFile file(settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        EXPECT_FALSE(written.contains(c.damage)) << written.constData();
        EXPECT_TRUE(written.endsWith('\n'));
        QSettings reread(settingsFilePath(), QSettings::IniFormat);
        EXPECT_EQ(reread.value("Modes/15/softPath").toString(), "/second");
        EXPECT_EQ(reread.status(), QSettings::NoError);
        EXPECT_EQ(QDir(QFileInfo(settingsFilePath()).path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(settingsFilePath()).fileName()});
        jov::services::setSettingsWriteFailureHandler(nullptr);
    }
}

// Qt's lock beside the settings file: an empty one left by a program that
// ended during a write is taken at once, one whose owner lives is waited for.
TEST_F(Settings, ALockWhoseOwnerIsGoneIsTakenAtOnce)
{
    start();
    const QString lockPath = settingsFilePath() + ".lock";
    {
        QFile abandoned(lockPath);
        ASSERT_TRUE(abandoned.open(QIODevice::WriteOnly));
    }
    QElapsedTimer clock;
    clock.start();
    writeModeSoftPath(15, "/after a crash");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(stored("Modes/15/softPath"), "/after a crash");
    EXPECT_FALSE(QFileInfo::exists(lockPath));

    QLockFile held(lockPath);
    ASSERT_TRUE(held.lock());
    std::thread owner([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        held.unlock();
    });
    clock.restart();
    writeModeSoftPath(15, "/after the owner");
    const qint64 waited = clock.elapsed();
    owner.join();
    EXPECT_GE(waited, 1000) << "a live owner's lock is not taken";
    EXPECT_EQ(stored("Modes/15/softPath"), "/after the owner");
}
