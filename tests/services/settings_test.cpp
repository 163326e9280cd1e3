#include "services/settings.h"
#include "services/settingsStore.h"
#include "support/brokenLocks.h"
#include "support/fileSizeLimit.h"
#include "support/syncedFolders.h"
#include "support/tempenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include <csignal>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using jov::services::SettingsKey;
using jov::services::settingsFilePath;

namespace {

// The step of a settings write at which the process is killed.
enum class KillAt { none, readCopy, halfWritten, written, renamed, folderSynced };
std::atomic<KillAt> killAt{KillAt::none};

// Whether the file open under fd is a new settings file being written.
bool isNewSettingsFile(int fd)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = readlink(link.constData(), target, sizeof target - 1);
    const QByteArray name(target, n > 0 ? n : 0);
    return name.contains("/.JOVpagers.ini.") && name.endsWith(".jovsave");
}

// Whether the file open under fd is a copy of the settings file made to
// read it (neither the file itself nor a new one).
bool isSettingsCopy(int fd)
{
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = readlink(link.constData(), target, sizeof target - 1);
    const QByteArray name(target, n > 0 ? n : 0);
    return name.contains("JOVpagers") && !name.endsWith("/JOVpagers.ini") && !isNewSettingsFile(fd);
}

void killThisProcess()
{
    ::kill(::getpid(), SIGKILL);
}

} // namespace

// These take the place of the C library's functions in this test program;
// the real ones run, and the process is killed at the step asked.
extern "C" ssize_t write(int fd, const void *bytes, size_t size)
{
    using Write = ssize_t (*)(int, const void *, size_t);
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (killAt.load() == KillAt::halfWritten && size > 1 && isNewSettingsFile(fd)) {
        real(fd, bytes, size / 2);
        killThisProcess();
    }
    return real(fd, bytes, size);
}

extern "C" ssize_t read(int fd, void *bytes, size_t size)
{
    using Read = ssize_t (*)(int, void *, size_t);
    static const Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    if (killAt.load() == KillAt::readCopy && isSettingsCopy(fd))
        killThisProcess();
    return real(fd, bytes, size);
}

extern "C" int fdatasync(int fd)
{
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    const int result = real(fd);
    if (killAt.load() == KillAt::written && isNewSettingsFile(fd))
        killThisProcess();
    return result;
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    using Rename = int (*)(const char *, const char *);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (result == 0 && QByteArray(to).endsWith("/JOVpagers.ini")) {
        if (killAt.load() == KillAt::renamed)
            killThisProcess();
        if (killAt.load() == KillAt::folderSynced)
            jovtest::setAfterFolderSync(killThisProcess);
    }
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
    // The values of the file on disk as the program reads them, by key (a
    // value held in another form than a text reads as "damaged"), read with
    // a reader of its own.
    static QMap<QString, QString> textsOnDisk()
    {
        QTemporaryDir folder;
        const QString copy = folder.path() + "/settings.ini";
        QMap<QString, QString> texts;
        if (!QFile::copy(settingsFilePath(), copy))
            return texts;
        const QSettings file(copy, QSettings::IniFormat);
        for (const QString &key : file.allKeys()) {
            if (key.isEmpty() || key.split('/', Qt::SkipEmptyParts).join('/') != key)
                continue; // no caller reaches it
            const QVariant value = file.value(key);
            const bool text = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::Int
                || value.typeId() == QMetaType::LongLong;
            texts.insert(key, text ? value.toString() : QString("damaged"));
        }
        return texts;
    }

    static std::string described(const QMap<QString, QString> &texts)
    {
        QStringList lines;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            lines << it.key() + '=' + it.value();
        return lines.join('\n').toStdString();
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

// The values the fire-brigade mode forces are the mode's, never the
// user's: a first start in that mode stores the normal defaults, and the
// normal mode then reads a fresh installation's options.
TEST_F(Settings, AFireBrigadeStartStoresNoneOfItsForcedValues)
{
    start();
    ASSERT_TRUE(globalOptions[goFrenchFiremen]);
    ASSERT_TRUE(modesOptions[15].noAffPinCode && modesOptions[15].noFastGroupCall);
    EXPECT_EQ(stored("Modes/15/noAffPinCode"), "0");
    EXPECT_EQ(stored("Modes/15/noSendSMS"), "0");
    EXPECT_EQ(stored("Modes/15/noFastGroupCall"), "0");
    EXPECT_EQ(stored("Modes/15/noSysSurvey"), "0");
    EXPECT_EQ(stored("Modes/20/visible"), "1");

    writeSettingsFile(settingsFileBytes().replace("FrenchFiremen=1", "FrenchFiremen=0"));
    start();
    ASSERT_FALSE(globalOptions[goFrenchFiremen]);
    for (const FreshRow &row : freshTable)
        for (int m : row.models) {
            EXPECT_TRUE(modesOptions[m].visible) << m;
            EXPECT_EQ(flagsOf(modesOptions[m]), row.flags) << m;
        }
}

// A file an earlier start in the fire-brigade mode left: a record holding
// every value that mode forces on its model is given the normal defaults
// back, once; a record the user changed since in one of them keeps what it
// holds, and so do the user's later choices.
TEST_F(Settings, ForcedValuesAnEarlierStartStoredAreGivenBackOnce)
{
    writeSettingsFile("[General]\nInstallOk=1\nFrenchFiremen=1\nnoFastGroupCall=1\n"
                      "[Modes]\n"
                      "15\\noFastGroupCall=1\n15\\noAffPinCode=1\n15\\noSendSMS=1\n15\\noSysSurvey=1\n"
                      "10\\noFastGroupCall=1\n10\\noAffPinCode=0\n10\\noSendSMS=1\n10\\noSysSurvey=1\n"
                      "20\\visible=0\n20\\noAffPinCode=1\n20\\noSendSMS=1\n");
    start();
    EXPECT_EQ(stored("noFastGroupCall"), "0");
    for (const char *name : {"noFastGroupCall", "noAffPinCode", "noSendSMS", "noSysSurvey"})
        EXPECT_EQ(stored(QStringLiteral("Modes/15/") + name), "0") << name;
    EXPECT_EQ(stored("Modes/10/noSendSMS"), "1");
    EXPECT_EQ(stored("Modes/10/noFastGroupCall"), "1");
    EXPECT_EQ(stored("Modes/20/visible"), "1");
    EXPECT_EQ(stored("Modes/20/noAffPinCode"), "0");

    // In the normal mode: model 15 as fresh, model 10 as the user left it.
    writeSettingsFile(settingsFileBytes().replace("FrenchFiremen=1", "FrenchFiremen=0"));
    start();
    EXPECT_FALSE(modesOptions[15].noAffPinCode || modesOptions[15].noSendSMS || modesOptions[15].noFastGroupCall
                 || modesOptions[15].noSysSurvey);
    EXPECT_TRUE(modesOptions[10].noSendSMS && !modesOptions[10].noAffPinCode);
    EXPECT_TRUE(modesOptions[20].visible);

    // The user then hides all four on model 15 himself: kept.
    writeSettingsFile(settingsFileBytes()
                          .replace("15\\noFastGroupCall=0", "15\\noFastGroupCall=1")
                          .replace("15\\noAffPinCode=0", "15\\noAffPinCode=1")
                          .replace("15\\noSendSMS=0", "15\\noSendSMS=1")
                          .replace("15\\noSysSurvey=0", "15\\noSysSurvey=1"));
    start();
    EXPECT_TRUE(modesOptions[15].noAffPinCode && modesOptions[15].noSendSMS && modesOptions[15].noFastGroupCall
                && modesOptions[15].noSysSurvey);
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
    // The fire-brigade mode (the first run without the install option) forces
    // the fast group call off in memory: no value of the user's, it stays out
    // of the file (stored off as never stored) until the user turns it.
    ASSERT_TRUE(globalOptions[goFrenchFiremen]);
    EXPECT_EQ(SettingsKey::writeCount(), count + 2);
    EXPECT_EQ(stored("noPassword"), "1");
    EXPECT_EQ(stored("noFastGroupCall"), "0");
    writeGlobalOptions(goNoFastGroupCall);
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

// Settings files of every kind of damage (lists and typed values the
// writer cannot give back as they were read, keys the reader folds or
// splits, names and texts that need escaping) take a write on a healthy
// disk: stored without a message, every value nobody changed kept as the
// program reads it, and the next start reads the file.
TEST_F(Settings, ADamagedFileTakesTheWrite)
{
    // The values the program itself writes at a start and below.
    start();
    writeModeSoftPath(15, "/written");
    const QStringList programKeys = textsOnDisk().keys();

    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"list with a NUL element", "[Modes]\n16\\softPath=C:\\0ld, x\n"},
        {"list ending on a NUL byte", QByteArray("h=,\0", 4)},
        {"typed one-element list", "t=@Variant(\\0\\0\\0\\xb\\0\\0\\0\\x1\\0\\0\\0\\x2\\0x)\n"},
        {"typed empty list", "t=@Variant(\\0\\0\\0\\xb\\0\\0\\0\\0)\n"},
        {"empty key beside '/'", "=\n/=\n"},
        {"key repeated around a lone '['", "e=\n[\ne=\n"},
        {"key with a leading '/' beside the same key", "[General]\nInstallOk=1\n/InstallOk=1\nFrenchFiremen=0\n"},
        {"section of a blank name", "[ ]\nFrenchFiremen=0\n[General]\nFrenchFiremen=1\nInstallOk=1\n"},
        {"invalid values", "[General]\nInstallOk=@Invalid()\nz=@Invalid(), x\n[Modes]\n15\\customPath=@Invalid()\n"},
        {"escaped names, quotes and separators",
         "[%U00e9t%E9]\n%U4e2d\\x=\"a;b, \\\"c\\\"\" , d\nq=\"@@at \\\\ x\\ty ; z\"\nr=  padded  \n"
         "[General]\nk%20x=\xc3\xa9\xff\\x41\ngeneral\\y=1\n[%General]\ny=2\n"},
        {"texts in other forms", "[Modes]\n15\\customPath=@ByteArray(/bytes)\n16\\customPath=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
         "17\\customPath=@DateTime(x)\n18\\customPath=@Rect(1 2 3 4)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QFileInfo(settingsFilePath()).path()).removeRecursively();
        writeSettingsFile(c.content);
        const QMap<QString, QString> before = textsOnDisk();
        jov::services::resetSettingsWriteFailure();
        failureMessages.clear();
        gatherFailureMessages();
        start();
        writeModeSoftPath(15, "/written");
        EXPECT_TRUE(failureMessages.isEmpty()) << failureMessages.join(" | ").toStdString();
        const QMap<QString, QString> after = textsOnDisk();
        EXPECT_EQ(after.value("Modes/15/softPath"), "/written") << "stored in a sound file";
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!programKeys.contains(it.key())) { // a damaged value is rewritten as the empty text
                EXPECT_EQ(after.value(it.key(), "absent"), it.value() == "damaged" ? QString() : it.value())
                    << it.key().toStdString();
            }
        }
        EXPECT_EQ(filesBeside(), QStringList());
        jov::services::resetSettingsWriteFailure(); // the next start
        start();
        EXPECT_EQ(readModeSoftPath(15, {}), "/written");
        writeModeSoftPath(15, "/again");
        EXPECT_EQ(stored("Modes/15/softPath"), "/again");
        EXPECT_TRUE(failureMessages.isEmpty()) << failureMessages.join(" | ").toStdString();
        jov::services::setSettingsWriteFailureHandler(nullptr);
    }
}

// A file whose sound rewrite would pass the read limit (texts the writer
// escapes at several times their size): either refused with a message and
// the file left byte for byte, or written within the limit, so that the
// next start reads it.
TEST_F(Settings, ARewriteBeyondTheReadLimitIsRefusedOrWithinIt)
{
    const struct {
        const char *name;
        QByteArray line; // %1: the line's number
    } cases[] = {
        {"texts of bytes that are no UTF-8", "k%1=" + QByteArray(10, '\xff') + '\n'},
        {"names of bytes that are no UTF-8", QByteArray(10, '\xff') + "%1=1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QFileInfo(settingsFilePath()).path()).removeRecursively();
        QByteArray big = "[General]\nInstallOk=1\nFrenchFiremen=0\n";
        for (int i = 0; i < 20000; ++i)
            big += QByteArray(c.line).replace("%1", QByteArray::number(i));
        ASSERT_LT(big.size(), jov::services::maxSettingsFileSize);
        writeSettingsFile(big);
        jov::services::resetSettingsWriteFailure();
        failureMessages.clear();
        gatherFailureMessages();
        start();
        writeModeSoftPath(15, "/big");
        if (failureMessages.isEmpty()) {
            EXPECT_LE(QFileInfo(settingsFilePath()).size(), jov::services::maxSettingsFileSize);
            jov::services::resetSettingsWriteFailure();
            start();
            EXPECT_EQ(readModeSoftPath(15, {}), "/big");
        } else {
            ASSERT_EQ(failureMessages.size(), 1);
            EXPECT_TRUE(failureMessages[0].contains("File too large")) << failureMessages[0].toStdString();
            EXPECT_EQ(settingsFileBytes(), big) << "the file stays as it was";
            EXPECT_EQ(filesBeside(), QStringList());
        }
        jov::services::setSettingsWriteFailureHandler(nullptr);
    }
}

// A write killed at any of its steps (file on disk read, new file half
// written, written, renamed over the settings file, folder synced) leaves
// the whole file before the write or the whole file after it, and no copy
// of it in the temporary folder; a start and two writes after it keep
// every value of that file, and remove what the killed write left.
TEST_F(Settings, AWriteKilledAtAnyStepLeavesAWholeFile)
{
    const QString temporaryFolder = env.path() + "/tmp";
    const QByteArray savedTemporaryFolder = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporaryFolder));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", savedTemporaryFolder); });
    for (const KillAt step :
         {KillAt::readCopy, KillAt::halfWritten, KillAt::written, KillAt::renamed, KillAt::folderSynced}) {
        SCOPED_TRACE(int(step));
        QDir(QFileInfo(settingsFilePath()).path()).removeRecursively();
        QDir(temporaryFolder).removeRecursively();
        QDir().mkpath(temporaryFolder);
        jov::services::resetSettingsWriteFailure();
        start();
        writeModeSoftPath(15, "/first");
        writeModeCustomPath(16, "/kept");
        QMap<QString, QString> whole = textsOnDisk();
        ASSERT_EQ(whole.value("Modes/16/customPath"), "/kept");

        const pid_t child = fork();
        if (child == 0) {
            killAt = step;
            writeModeSoftPath(15, "/killed");
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write was not killed";
        if (step == KillAt::renamed || step == KillAt::folderSynced)
            whole.insert("Modes/15/softPath", "/killed");
        EXPECT_EQ(described(textsOnDisk()), described(whole)) << "the whole file before or after the write";
        EXPECT_EQ(QDir(temporaryFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList())
            << "no copy of the settings in the temporary folder";

        jov::services::resetSettingsWriteFailure(); // the next start
        failureMessages.clear();
        gatherFailureMessages();
        start();
        writeModeCustomPath(15, "/one");
        writeJOVbinPath("/two");
        EXPECT_TRUE(failureMessages.isEmpty()) << failureMessages.join(" | ").toStdString();
        const QMap<QString, QString> after = textsOnDisk();
        whole.insert("Modes/15/customPath", "/one");
        whole.insert("JOVbinPath", "/two");
        for (auto it = whole.cbegin(); it != whole.cend(); ++it)
            EXPECT_EQ(after.value(it.key(), "absent"), it.value()) << it.key().toStdString();
        EXPECT_EQ(filesBeside(), QStringList()) << "what the killed write left is gone";
        jov::services::setSettingsWriteFailureHandler(nullptr);
    }
}

// A write that the disk cuts short (a file size limit, in a child process)
// leaves the settings file byte for byte as it was, a symbolic link still a
// link to its whole target; the message gives the disk's reason and names
// no other file, and the files an earlier version left beside it stay.
TEST_F(Settings, ACutWriteLeavesTheFileAsItWas)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "settings file linked into a dotfiles folder" : "settings file");
        QDir(env.path()).mkpath("dotfiles");
        QDir(QFileInfo(settingsFilePath()).path()).removeRecursively();
        QDir().mkpath(QFileInfo(settingsFilePath()).path());
        const QString target = linked ? env.path() + "/dotfiles/JOVpagers.ini" : settingsFilePath();
        if (linked) {
            ASSERT_TRUE(QFile::link(target, settingsFilePath()));
        }
        jov::services::resetSettingsWriteFailure();
        start();
        writeModeSoftPath(15, "/first");
        const QByteArray whole = fileBytes(target);
        ASSERT_GT(whole.size(), 200);
        const QStringList earlier = {settingsFilePath() + ".keep", settingsFilePath() + ".previous2"};
        for (const QString &name : earlier) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[General]\nInstallOk=1\n");
        }

        for (const rlim_t limit : {rlim_t(whole.size() / 2), rlim_t(0)}) {
            SCOPED_TRACE(limit);
            const pid_t child = fork();
            if (child == 0) {
                jov::services::resetSettingsWriteFailure();
                QStringList messages;
                jov::services::setSettingsWriteFailureHandler([&](const QString &text) { messages << text; });
                {
                    const jovtest::FileSizeLimit disk(limit);
                    writeModeSoftPath(15, "/cut");
                }
                const bool told = messages.size() == 1 && messages[0].contains("File too large")
                    && !messages[0].contains(".keep") && !messages[0].contains(".previous");
                std::fprintf(stderr, "%s\n", qPrintable(messages.join(" | ")));
                _exit(told ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "one message with the disk's reason";
            EXPECT_EQ(fileBytes(target), whole) << "the file stays as it was";
            EXPECT_EQ(QFileInfo(settingsFilePath()).isSymLink(), linked);
            for (const QString &name : earlier)
                EXPECT_EQ(fileBytes(name), "[General]\nInstallOk=1\n") << name.toStdString();
            QStringList beside = QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden);
            beside.removeAll("JOVpagers.ini");
            beside.removeAll("JOVpagers.ini.keep");
            beside.removeAll("JOVpagers.ini.previous2");
            EXPECT_EQ(beside, QStringList()) << "the cut write's new file is gone";
        }
        writeModeSoftPath(15, "/after");
        EXPECT_EQ(stored("Modes/15/softPath"), "/after");
        EXPECT_TRUE(QFileInfo(settingsFilePath()).isSymLink() == linked);
        for (const QString &name : earlier)
            QFile::remove(name);
        QFile::remove(target);
    }
}

// Two programs running at once, each writing its own value while the other
// holds the settings open: both values are read afterwards.
TEST_F(Settings, TwoRunningProgramsEachKeepTheirValue)
{
    start();
    writeModeCustomPath(16, "/before");
    writeModeSoftPath(15, "/before");
    for (const bool otherFirst : {true, false}) {
        SCOPED_TRACE(otherFirst ? "the other program writes while this one's settings are open"
                                : "this program writes while the other's settings are open");
        const QString mine = otherFirst ? "/mine 1" : "/mine 2";
        const QString theirs = otherFirst ? "/theirs 1" : "/theirs 2";
        int go[2], ready[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            char byte = 0;
            if (otherFirst) {
                (void)!read(go[0], &byte, 1);
                writeModeCustomPath(16, theirs);
                (void)!write(ready[1], &byte, 1);
            } else {
                {
                    const SettingsKey open; // written when it closes
                    writeModeCustomPath(16, theirs);
                    (void)!write(ready[1], &byte, 1);
                    (void)!read(go[0], &byte, 1);
                }
            }
            _exit(0);
        }
        char byte = 0;
        {
            const SettingsKey open;
            writeModeSoftPath(15, mine);
            if (otherFirst) {
                ASSERT_EQ(write(go[1], &byte, 1), 1);
                ASSERT_EQ(read(ready[0], &byte, 1), 1);
            } else {
                ASSERT_EQ(read(ready[0], &byte, 1), 1);
            }
        }
        if (!otherFirst) {
            ASSERT_EQ(write(go[1], &byte, 1), 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        for (int fd : {go[0], go[1], ready[0], ready[1]})
            close(fd);
        EXPECT_EQ(stored("Modes/15/softPath"), mine);
        EXPECT_EQ(stored("Modes/16/customPath"), theirs);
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

    // A folder that the disk fails to sync: told as a failed write.
    gatherFailureMessages();
    jovtest::setFolderSyncError(EIO);
    writeModeSoftPath(15, "/not synced");
    jovtest::setFolderSyncError(0);
    ASSERT_EQ(failureMessages.size(), 1);
    EXPECT_TRUE(failureMessages[0].contains(QString::fromLocal8Bit(std::strerror(EIO))))
        << failureMessages[0].toStdString();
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

    // A lock that cannot be taken (a folder of its name) fails the write
    // with a message after a few seconds (in a child, which is ended if it
    // waits longer).
    const QByteArray kept = settingsFileBytes();
    ASSERT_TRUE(QDir().mkpath(lockPath));
    const pid_t child = fork();
    if (child == 0) {
        jov::services::resetSettingsWriteFailure();
        QStringList messages;
        jov::services::setSettingsWriteFailureHandler([&](const QString &text) { messages << text; });
        writeModeSoftPath(15, "/behind a folder");
        std::fprintf(stderr, "%s\n", qPrintable(messages.join(" | ")));
        _exit(messages.size() == 1 && messages[0].contains(lockPath) ? 0 : 1);
    }
    int status = 0;
    clock.restart();
    while (waitpid(child, &status, WNOHANG) == 0 && clock.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (clock.elapsed() >= 20000) {
        ::kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_LT(clock.elapsed(), 10000) << "the write gave up";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "one message naming the lock";
    EXPECT_EQ(settingsFileBytes(), kept);
}

// The temporary folder takes no copy of the file on disk (here it is not a
// folder; a full one fails the same way): the write still reads the file
// under a name of its own, beside it, and leaves nothing there.
TEST_F(Settings, AWriteNeedsNoTemporaryFolder)
{
    start();
    writeModeCustomPath(16, "/kept");
    gatherFailureMessages();
    {
        QFile notAFolder(env.path() + "/notAFolder");
        ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    }
    const QByteArray temporaryFolder = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(env.path() + "/notAFolder"));
    writeModeSoftPath(15, "/written");
    qputenv("TMPDIR", temporaryFolder);
    EXPECT_TRUE(failureMessages.isEmpty()) << failureMessages.join(" | ").toStdString();
    EXPECT_EQ(stored("Modes/15/softPath"), "/written");
    EXPECT_EQ(stored("Modes/16/customPath"), "/kept");
    EXPECT_EQ(filesBeside(), QStringList());
}

// A file system whose locks fail (a network home whose lock service does
// not answer): the settings are written all the same, and nothing is left
// beside them.
TEST_F(Settings, AWriteNeedsNoLocks)
{
    start();
    gatherFailureMessages();
    {
        const jovtest::BrokenLocks locks(jovtest::BrokenLocks::noLocks);
        writeModeSoftPath(15, "/without locks");
        writeJOVbinPath("/again");
    }
    EXPECT_TRUE(failureMessages.isEmpty()) << failureMessages.join(" | ").toStdString();
    EXPECT_EQ(stored("Modes/15/softPath"), "/without locks");
    EXPECT_EQ(stored("JOVbinPath"), "/again");
    EXPECT_EQ(filesBeside(), QStringList());
}

// Another running program holds the settings' lock for longer than a write
// waits: the write is refused with a message that says so, and the refused
// change goes with the next write, once the lock is free.
TEST_F(Settings, AChangeRefusedByAHeldLockGoesWithTheNextWrite)
{
    start();
    gatherFailureMessages();
    QLockFile held(settingsFilePath() + ".lock");
    ASSERT_TRUE(held.lock());
    std::thread owner([&held] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        held.unlock();
    });
    writeModeSoftPath(15, "/refused");
    owner.join();
    ASSERT_EQ(failureMessages.size(), 1);
    EXPECT_TRUE(failureMessages[0].contains(settingsFilePath())) << failureMessages[0].toStdString();
    EXPECT_TRUE(failureMessages[0].contains(QStringLiteral("un autre programme"))) << failureMessages[0].toStdString();
    EXPECT_EQ(stored("Modes/15/softPath"), "absent");
    EXPECT_EQ(readModeSoftPath(15, "/docs"), "/refused") << "the change is still the run's";

    writeModeCustomPath(16, "/next");
    EXPECT_EQ(stored("Modes/15/softPath"), "/refused");
    EXPECT_EQ(stored("Modes/16/customPath"), "/next");
    EXPECT_EQ(failureMessages.size(), 1);
}

// A settings file, or its lock, that is no regular file (a folder, a pipe,
// a link to a device): the defaults apply, nothing waits on it, and the
// write's message says that the file is not an ordinary one.
TEST_F(Settings, AFileThatIsNoRegularOneIsToldSo)
{
    const auto fifo = [](const QString &path) { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); };
    const auto toNull = [](const QString &path) { ASSERT_TRUE(QFile::link("/dev/null", path)); };
    const auto folder = [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); };
    const struct {
        const char *name;
        bool lock; // the lock file, else the settings file
        std::function<void(const QString &)> make;
    } cases[] = {
        {"settings file that is a folder", false, folder},
        {"settings file that is a pipe", false, fifo},
        {"settings file linked to a device", false, toNull},
        {"lock that is a folder", true, folder},
        {"lock that is a pipe", true, fifo},
        {"lock linked to a device", true, toNull},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QFileInfo(settingsFilePath()).path()).removeRecursively();
        jov::services::resetSettingsWriteFailure();
        failureMessages.clear();
        gatherFailureMessages();
        QDir().mkpath(QFileInfo(settingsFilePath()).path());
        const QString odd = c.lock ? settingsFilePath() + ".lock" : settingsFilePath();
        if (c.lock)
            writeSettingsFile("[General]\nInstallOk=1\nFrenchFiremen=0\n");
        c.make(odd);
        QElapsedTimer clock;
        clock.start();
        start();
        writeModeSoftPath(15, "/odd");
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_FALSE(globalOptions[goFrenchFiremen]);
        ASSERT_EQ(failureMessages.size(), 1);
        EXPECT_TRUE(failureMessages[0].contains(QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(odd)))
            << failureMessages[0].toStdString();
        if (c.lock) {
            EXPECT_EQ(settingsFileBytes(), "[General]\nInstallOk=1\nFrenchFiremen=0\n");
        }
        // Put right: the next write stores the change that was refused.
        QDir(odd).removeRecursively();
        QFile::remove(odd);
        writeJOVbinPath("/next");
        EXPECT_EQ(stored("Modes/15/softPath"), "/odd");
        jov::services::setSettingsWriteFailureHandler(nullptr);
    }
}

// A chain of links whose end is missing (a dotfiles folder not filled yet):
// the end is made, the links stay.
TEST_F(Settings, ADanglingChainOfLinksIsFollowedToItsEnd)
{
    const QString folder = QFileInfo(settingsFilePath()).path();
    ASSERT_TRUE(QDir().mkpath(folder + "/dot"));
    ASSERT_TRUE(QFile::link("dot/mid.ini", settingsFilePath()));
    ASSERT_TRUE(QFile::link("final.ini", folder + "/dot/mid.ini"));
    gatherFailureMessages();
    start();
    writeModeSoftPath(15, "/through the links");
    EXPECT_TRUE(failureMessages.isEmpty()) << failureMessages.join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo(settingsFilePath()).isSymLink());
    EXPECT_TRUE(QFileInfo(folder + "/dot/mid.ini").isSymLink());
    EXPECT_TRUE(QFileInfo(folder + "/dot/final.ini").isFile());
    EXPECT_EQ(stored("Modes/15/softPath"), "/through the links");
}
