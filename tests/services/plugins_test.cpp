// Plug-in discovery and binding over real shared objects: the test
// plug-ins (tests/services/plugins) are copied under the names the program
// looks for into a temporary plug-in folder.
#include "services/iotMessageText.h"
#include "services/pluginCalls.h"
#include "services/pluginFiles.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "services/switches.h"
#include "platform/paths.h"
#include "support/fileSizeLimit.h"
#include "support/tempenv.h"
#include "texts/applicationName.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include <elf.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Path of a test plug-in in the build folder. Tests copy it under the name the program looks for,
// so one build can stand in for several libraries.
QString builtPlugin(const QString &name)
{
    return QStringLiteral(JOV_TEST_PLUGIN_DIR "/") + name + QStringLiteral(".so");
}

// A global, because a Qt message handler is a plain function and cannot reach the fixture. Several
// tests check the exact number of lines, so SetUp empties it.
QStringList g_log;

// Keeps the lines of the plug-in category and drops other messages, so unrelated warnings do not
// disturb the counts. The category may be null, hence the test before the comparison.
void captureLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category) == "jov.plugins")
        g_log << message;
}

// Gives each test an empty plug-in folder and the process-wide plug-in state as it was. The
// helpers fill that folder; the test then calls scanPlugins and reads the globals, the plug-in
// list and the captured log.
class Plugins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programFiles.isValid());
        qputenv("JOV_PROGRAM_FILES", programFiles.path().toLocal8Bit());
        // A scan can add a suffix to the application name, so the name is kept here for TearDown
        // to put back.
        savedName = applicationName;
        serialLogSwitch = false;
        g_log.clear();
        previousHandler = qInstallMessageHandler(captureLog);
    }
    // The message handler goes back first, so the clean-up adds nothing to the log. The map is
    // finalised before the libraries are freed, because finalising calls into the map library. The
    // flags and names are reset last, once no plug-in is bound.
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        mapPlugin::finalise();
        freeAllPlugins();
        productionPluginFlag = false;
        serialLogSwitch = false;
        applicationName = savedName;
        resetIotMsgFields();
        qunsetenv("JOV_PROGRAM_FILES");
    }

    // Makes the folder if needed and returns its path. Calling it again for the same name is
    // harmless, and tests use that to get the path a second time.
    QString folder(const QString &name)
    {
        const QString path = commonPluginFolder() + '/' + name;
        QDir().mkpath(path);
        return path;
    }
    // A plug-in folder with its plugin.new.ini (PluginPath = the folder) and
    // the given built plug-ins under the given names.
    QString addPlugin(const QString &name, const QList<QPair<QString, QString>> &libraries,
                      const QString &extraIni = {})
    {
        const QString path = folder(name);
        // extraIni stands before the default lines, so a DisplayName given there comes ahead of
        // the one made from the folder name. The three values are filled in by one arg call, so a
        // percent sign inside one of them is not taken for another place mark.
        writeFile(path + QStringLiteral("/plugin.new.ini"),
                  QStringLiteral("[description]\n%1PluginPath=%2\nDisplayName=%3\n").arg(extraIni, path, name));
        for (const auto &[built, as] : libraries)
            EXPECT_TRUE(QFile::copy(builtPlugin(built), path + '/' + as)) << qPrintable(as);
        return path;
    }
    // The file is closed, and so flushed, when the function returns, which lets a scan read it
    // right after. A failed ASSERT leaves this function only; the calling test goes on.
    static void writeFile(const QString &path, const QString &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    static TPlugin *pluginNamed(const QString &name)
    {
        // A dropped plug-in leaves a null entry while the count stays the same, so each entry is
        // checked before use. Without a match the result is null, and a caller that reads a member
        // at once relies on the name being there.
        for (int i = 0; i < pluginArray.count(); ++i)
            if (TPlugin *p = pluginArray.getPlugin(i); p && p->pluginName() == name)
                return p;
        return nullptr;
    }

    // Its folder holds the reports and flag files of the child processes, apart from the plug-in
    // folders that are scanned.
    jovtest::TempEnv env;
    QTemporaryDir programFiles;
    QString savedName;
    QtMessageHandler previousHandler = nullptr;
};

// Tells that at least one flag is on, not which one; used to check that all of them are off.
bool anyFeatureFlag()
{
    return JOV_DistributorOk() || QuilmarOk() || ZenthalOk() || KaltroOk() || BCH1errorOnlyvalid()
        || insertLogoInSoftOk() || Melbrayok() || Tavrisseok() || specialGermanOTA() || JOVprodPluginOk()
        || JOVnoLimitFpocsagOk();
}

TEST_F(Plugins, NoPluginFolderLeavesEverythingOff)
{
    scanPlugins();
    EXPECT_FALSE(anyFeatureFlag());
    EXPECT_EQ(keyPluginKind, 0);
    EXPECT_EQ(pluginArray.count(), 0);
    EXPECT_FALSE(sigfoxPluginBound());
    EXPECT_FALSE(mapPlugin::bound());
    EXPECT_TRUE(browserPluginFolder.isEmpty());
    // Calls with no library bound answer zero, an empty text or false, so callers need not check
    // the binding first.
    EXPECT_EQ(keyPlugin::crypIdentsFct(), 0);
    EXPECT_TRUE(keyPlugin::keyFileValidation("/k.xml", "a.xsd", "FR").isEmpty());
    QByteArray data;
    EXPECT_FALSE(sigfoxPlugin::readRequest(data));
    EXPECT_FALSE(isIotMsgFieldEnabled(IotF_nMsgQuilmar, IotEtypeBeacon));
    // Having no plug-ins is a normal state and writes no log line.
    EXPECT_TRUE(g_log.isEmpty());
}

TEST_F(Plugins, DescriptionFilesDecideWhatIsInstalled)
{
    // The letters in front of the folder names fix the scan order, and with it the indexes used
    // below. This folder holds both description files, and the values of plugin.new.ini must win
    // over those of plugin.ini.
    const QString both = folder("a_both");
    writeFile(both + "/plugin.new.ini",
              QStringLiteral("[description]\nPluginPath=%1/\nDisplayName=Nouveau\nlabel=Récent\nPublisher=JOVWORKS\n"
                             "DisplayVersion=1.2.3.4\nUninstallString=%1/\nSpec=Quilmar\n")
                  .arg(both));
    writeFile(both + "/plugin.ini", "[plugin]\nId=Ancien\n[description]\nlabel=Ancien\n");
    const QString old = folder("b_old");
    writeFile(old + "/plugin.ini", "[plugin]\nId=JOVpagers_Old_is1\n[description]\nlabel=Ancienne forme\n");
    writeFile(folder("c_noPath") + "/plugin.new.ini", "[description]\nDisplayName=Sans chemin\n");
    writeFile(folder("d_moved") + "/plugin.new.ini",
              "[description]\nPluginPath=/opt/elsewhere\nDisplayName=Ailleurs\n");
    writeFile(folder("e_oldNoId") + "/plugin.ini", "[plugin]\nId=\n");
    folder("f_empty");

    scanPlugins();
    // Three of the six folders count: the one with both files, the old form and the moved one. The
    // folder without PluginPath and the one with an empty Id are left out with a log line each;
    // the empty folder is passed over silently.
    ASSERT_EQ(pluginArray.count(), 3);
    const TPlugin *a = pluginArray.getPlugin(0);
    EXPECT_EQ(a->pluginName(), "a_both");
    EXPECT_EQ(a->displayName(), QStringLiteral("Nouveau (Récent)\n   \u00A9 JOVWORKS"));
    EXPECT_EQ(a->Path(), both + '/');
    // UninstallString was given as a folder with a closing slash, and the name of the uninstaller
    // is added to it.
    EXPECT_EQ(a->UninstallString(), both + "/unins000.exe");
    EXPECT_EQ(a->Spec(), "Quilmar");
    EXPECT_EQ(a->patchNumber(), 4);

    const TPlugin *b = pluginArray.getPlugin(1);
    EXPECT_EQ(b->pluginName(), "b_old");
    // In the old form the Id becomes the install key, the path is the folder itself, and the label
    // becomes the description.
    EXPECT_EQ(b->installKey(), "JOVpagers_Old_is1");
    EXPECT_EQ(b->Path(), old + '/');
    EXPECT_EQ(b->description(), "Ancienne forme");

    // PluginPath naming another folder: only that path is kept.
    const TPlugin *d = pluginArray.getPlugin(2);
    EXPECT_EQ(d->Path(), "/opt/elsewhere");
    EXPECT_TRUE(d->displayName().isEmpty());
    EXPECT_EQ(d->displayVersion(), "0.00.0");

    EXPECT_EQ(g_log.size(), 2) << qPrintable(g_log.join('\n')); // no PluginPath, no Id
}

TEST_F(Plugins, VersionNumbers)
{
    struct Case {
        const char *text;
        int version, release, build, patch;
    };
    // Parts are read by position, and one that is missing or not a number gives -1 without
    // stopping the rest: "1.x.3" gives version 1, release -1, build 3 and patch -1.
    const Case cases[] = {
        {"2", 2, -1, -1, -1},     {"1.x.3", 1, -1, 3, -1},  {"1.2.3.4", 1, 2, 3, 4},
        {"0.00.0", 0, 0, 0, -1},  {"", -1, -1, -1, -1},     {"3..1", 3, -1, 1, -1},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        writeFile(dir.path() + "/plugin.new.ini",
                  QStringLiteral("[description]\nPluginPath=%1\nDisplayVersion=%2\n").arg(dir.path(), c.text));
        // Reads the description directly, without a scan, so no library is needed and the plug-in
        // list is not touched.
        TPlugin plugin;
        ASSERT_TRUE(plugin.InitByIniFile(true, dir.path(), "plugin.new.ini"));
        EXPECT_EQ(plugin.versionNumber(), c.version) << c.text;
        EXPECT_EQ(plugin.releaseNumber(), c.release) << c.text;
        EXPECT_EQ(plugin.buildNumber(), c.build) << c.text;
        EXPECT_EQ(plugin.patchNumber(), c.patch) << c.text;
    }
}

TEST_F(Plugins, EveryFeatureFlagComesFromItsLibrary)
{
    // The order matters: the position becomes the folder name, and the tags are checked below
    // through f01, f05 and f09.
    const char *libraries[] = {pluginLibs::distributor, pluginLibs::quilmar,     pluginLibs::zenthal,
                               pluginLibs::kaltro,      pluginLibs::bch1errorOnly, pluginLibs::insertLogoInSoft,
                               pluginLibs::melbray,     pluginLibs::tavrisse,    pluginLibs::specialGermanOTA,
                               pluginLibs::production,  pluginLibs::noLimitFpocsag};
    // Two digits with a leading zero, so that the folder names sort in the order of the table.
    int n = 0;
    for (const char *library : libraries)
        addPlugin(QStringLiteral("f%1").arg(n++, 2, 10, QChar('0')), {{"flagsTrue", library}});
    scanPlugins();
    EXPECT_TRUE(JOV_DistributorOk() && QuilmarOk() && ZenthalOk() && KaltroOk() && BCH1errorOnlyvalid()
                && insertLogoInSoftOk() && Melbrayok() && Tavrisseok() && specialGermanOTA() && JOVprodPluginOk()
                && JOVnoLimitFpocsagOk());
    EXPECT_TRUE(melbrayAnswer);
    EXPECT_EQ(pluginNamed("f01")->Tag, pluginTagFeature);
    EXPECT_EQ(pluginNamed("f05")->Tag, pluginTagSoftBuilder);
    EXPECT_EQ(pluginNamed("f09")->Tag, pluginTagProduction);
    EXPECT_TRUE(applicationName.endsWith(" - Z*"));
    // With the Quilmar flag on, the scan also enables the Quilmar message fields, which are off
    // when no plug-in is found.
    EXPECT_TRUE(isIotMsgFieldEnabled(IotF_nMsgQuilmar, IotEtypeBeacon));

    reloadPlugins(); // the suffix is not added twice, the flags are asked again
    // Compared with the whole saved name, since a test of the ending alone would also accept a
    // suffix added twice.
    EXPECT_EQ(applicationName, savedName + " - Z*");
    EXPECT_TRUE(QuilmarOk());
}

TEST_F(Plugins, FirstAnsweringPluginTakesTheFlag)
{
    // A library that answers false does not take the flag: its plug-in stays untagged and the
    // search goes on to the next folder.
    addPlugin("a_false", {{"flagsFalse", pluginLibs::quilmar}});
    addPlugin("b_first", {{"flagsTrue", pluginLibs::quilmar}});
    // Holds a second Quilmar library and a Sigfox one. The flag is already taken when this folder
    // is reached, so the plug-in is still free for the Sigfox binding.
    addPlugin("c_second", {{"flagsTrue", pluginLibs::quilmar}, {"keys", pluginLibs::sigfox}});
    scanPlugins();
    EXPECT_TRUE(QuilmarOk());
    EXPECT_EQ(pluginNamed("a_false")->Tag, pluginTagNone);
    EXPECT_EQ(pluginNamed("b_first")->Tag, pluginTagFeature);
    // Left untagged, the second is still bound by a later binder.
    EXPECT_EQ(pluginNamed("c_second")->Tag, pluginTagSigfox);
    EXPECT_TRUE(sigfoxPluginBound());
    EXPECT_FALSE(ZenthalOk());
}

TEST_F(Plugins, LibraryWithoutItsExportIsLeftOut)
{
    // The library loads, but this build has no QuilmarOk export. The next folder has the key
    // exports without the Boskrypt mark, and the third a text file under a library's name.
    addPlugin("a_noFlag", {{"empty", pluginLibs::quilmar}});
    addPlugin("b_noMark", {{"keysNoMark", pluginLibs::boskrypt}});
    addPlugin("c_notALibrary", {});
    writeFile(commonPluginFolder() + "/c_notALibrary/" + pluginLibs::zenthal, "not a shared object");
    scanPlugins();
    EXPECT_FALSE(QuilmarOk());
    EXPECT_FALSE(ZenthalOk());
    EXPECT_FALSE(boskryptPluginLoaded);
    EXPECT_FALSE(s2p256PluginLoaded);
    EXPECT_EQ(keyPluginKind, 0);
    EXPECT_EQ(keyPlugin::crypIdentsFct(), 0); // nothing half bound
    // The refused library is released again and no handle is kept, although the plug-in itself
    // stays in the list.
    EXPECT_EQ(pluginNamed("b_noMark")->DllHandle(), nullptr);
    EXPECT_EQ(pluginArray.count(), 3);
    // One line for each of the three refusals; the two filters below check that the missing export
    // is named.
    EXPECT_EQ(g_log.size(), 3) << qPrintable(g_log.join('\n'));
    EXPECT_TRUE(g_log.filter("QuilmarOk").size() == 1);
    EXPECT_TRUE(g_log.filter("Boskrypt").size() == 1);
}

// A half-copied library, an empty file, a text or a library of another
// machine under a plug-in's name is a plug-in that did not load: it never
// reaches the dynamic loader (a cut library would bring the program down
// at every start), and a sound one after it still answers.
TEST_F(Plugins, IncompleteOrForeignLibrariesAreNotLoaded)
{
    QFile built(builtPlugin("flagsTrue"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray whole = built.readAll();
    QByteArray foreign = whole;
    // The field follows the 16 identification bytes and the two-byte type, so its low byte is at
    // offset 18. The exclusive or with a value other than zero always changes it: 62 for x86-64
    // becomes 65.
    foreign[18] = char(foreign[18] ^ 0x7F); // e_machine
    // Each row gives the folder, the bytes put under the library's name and the words expected in
    // the log. Cutting at 64 bytes leaves just the ELF header of a 64-bit file, so what the header
    // refers to is gone.
    const struct {
        const char *folder;
        QByteArray content;
        const char *why;
    } cases[] = {
        {"a_third", whole.left(whole.size() / 3), "truncated"},
        {"b_empty", QByteArray(), "not an ELF shared object"},
        {"c_text", "#!/bin/sh\necho not a library\n", "not an ELF shared object"},
        {"d_otherMachine", foreign, "another machine"},
        {"e_headersOnly", whole.left(64), "truncated"},
    };
    for (const auto &c : cases) {
        const QString path = folder(c.folder);
        writeFile(path + "/plugin.new.ini", QStringLiteral("[description]\nPluginPath=%1\n").arg(path));
        QFile library(path + '/' + pluginLibs::quilmar);
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
        library.write(c.content);
    }
    scanPlugins();
    EXPECT_FALSE(QuilmarOk());
    for (const auto &c : cases) {
        const QStringList lines = g_log.filter(QString::fromLatin1(c.folder));
        // Exactly one line per folder: the refusal is told, and told once.
        ASSERT_EQ(lines.size(), 1) << c.folder << ": " << qPrintable(g_log.join('\n'));
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.why))) << qPrintable(lines[0]);
    }
    // Sorts after the broken ones, so they are tried and passed over before this one answers.
    addPlugin("z_whole", {{"flagsTrue", pluginLibs::quilmar}});
    reloadPlugins();
    EXPECT_TRUE(QuilmarOk());
    EXPECT_EQ(pluginNamed("z_whole")->Tag, pluginTagFeature);
}

// One start (the plug-in scan) in a child process, so that a library that
// brings the loader down takes the child only: how it ended, the Quilmar
// flag, the messages for the user and the plug-in log lines.
struct ChildStart {
    bool ended = false; // exited with 0 (not killed, not stopped by the sanitizer)
    bool quilmar = false;
    QStringList messages;
    QStringList log;
};

// Forks, scans the plug-ins in the child and brings the outcome back through a report file, since
// memory written by the child is not seen by the parent. With fullDisk the scan runs under a file
// size limit of 0. If the child dies, ended stays false and the other values stay empty.
ChildStart startInChild(const QString &reportFile, bool fullDisk = false)
{
    QFile::remove(reportFile);
    const pid_t child = fork();
    if (child == 0) {
        g_log.clear();
        QStringList messages;
        {
            // Lives in this block only. The limit has to be gone before the report is written
            // below, or the report would be stopped by it too.
            std::unique_ptr<jovtest::FileSizeLimit> disk;
            if (fullDisk)
                disk = std::make_unique<jovtest::FileSizeLimit>(0);
            scanPlugins();
            messages = takeLibraryCrashMessages();
        }
        QFile report(reportFile);
        if (report.open(QIODevice::WriteOnly)) {
            QStringList lines{QuilmarOk() ? "quilmar" : "-"};
            for (const QString &m : std::as_const(messages))
                lines << "message " + m;
            for (const QString &l : std::as_const(g_log))
                lines << "log " + l;
            report.write(lines.join('\n').toUtf8());
            report.close();
        }
        // Leaves at once, without exit handlers and without returning to the test. Otherwise the
        // child would run the rest of the test and remove folders that the parent still uses.
        _exit(0);
    }
    ChildStart result;
    int status = 0;
    // If the fork or the wait fails, the result is that of a start that did not end well.
    if (child < 0 || waitpid(child, &status, 0) != child)
        return result;
    // Both parts are needed: a process killed by a signal has no exit code to read.
    result.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QFile report(reportFile);
    if (result.ended && report.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(report.readAll()).split('\n');
        result.quilmar = lines.value(0) == "quilmar";
        // The first line was the flag; the others are told apart by their prefix, of 8 characters
        // for a message and 4 for a log line. A line without either prefix, such as the second
        // line of a longer message, is left out.
        for (const QString &line : lines.mid(1)) {
            if (line.startsWith("message "))
                result.messages << line.mid(8);
            else if (line.startsWith("log "))
                result.log << line.mid(4);
        }
    }
    return result;
}

// The library with the bytes of its dynamic section set to zeros.
QByteArray withZeroDynamicSection(QByteArray library)
{
    // The headers are copied out with memcpy because the bytes of the array need not be aligned
    // for these structures. The array is passed by value, so the caller's copy stays whole.
    Elf64_Ehdr header;
    std::memcpy(&header, library.constData(), sizeof header);
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        // Entries follow one another from e_phoff. An Elf64_Phdr takes 56 bytes, so entry 2 starts
        // 112 bytes after the first.
        std::memcpy(&segment, library.constData() + header.e_phoff + qsizetype(i) * sizeof segment, sizeof segment);
        if (segment.p_type == PT_DYNAMIC)
            std::memset(library.data() + segment.p_offset, 0, segment.p_filesz);
    }
    return library;
}

// A library that the checks cannot tell from a sound one but that brings
// the dynamic loader down costs one start: the next start skips it and
// names it, while it stays the same file; a sound file put in its place
// loads again.
TEST_F(Plugins, ALibraryThatBringsTheLoaderDownCostsOneStart)
{
    QFile built(builtPlugin("flagsTrue"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray whole = built.readAll();
    QByteArray zeroTail = whole;
    // The size of the file stays the same and the ELF header at its start is kept. With an odd
    // size the larger part is cleared: of 101 bytes, the last 51.
    std::memset(zeroTail.data() + zeroTail.size() / 2, 0, size_t(zeroTail.size() - zeroTail.size() / 2));
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"second half zeros", zeroTail},
        {"dynamic section zeros", withZeroDynamicSection(whole)},
    };
    const QString report = env.path() + "/report";
    // Whether the loader really crashes on these bytes depends on the loader, so the test counts
    // the crashes and asks for at least one at the end.
    int crashes = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty plug-in folder, so the files of the previous case have no
        // part in it.
        QDir(commonPluginFolder()).removeRecursively();
        const QString damagedFolder = addPlugin("a_damaged", {});
        const QString damaged = damagedFolder + '/' + pluginLibs::quilmar;
        QFile library(damaged);
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
        library.write(c.content);
        // Closed before the fork, so that the child finds the complete file on disk.
        library.close();
        addPlugin("b_sound", {{"flagsTrue", pluginLibs::quilmar}});

        const ChildStart first = startInChild(report);
        const ChildStart second = startInChild(report);
        ASSERT_TRUE(second.ended) << "the start after a crash runs";
        EXPECT_TRUE(second.quilmar) << "the sound plug-in still answers";
        // The loader survived this file, so there is nothing to refuse. The next start must then
        // be silent, and the rest of the case does not apply.
        if (first.ended) {
            EXPECT_TRUE(second.messages.isEmpty()) << second.messages.join('\n').toStdString();
            continue;
        }
        ++crashes;
        ASSERT_EQ(second.messages.size(), 1) << qPrintable(second.log.join('\n'));
        EXPECT_TRUE(second.messages[0].contains(damaged)) << qPrintable(second.messages[0]);
        EXPECT_TRUE(second.messages[0].startsWith(QStringLiteral("Le programme s'est arrêté")));
        // Later starts skip it without telling again.
        const ChildStart third = startInChild(report);
        ASSERT_TRUE(third.ended);
        EXPECT_TRUE(third.messages.isEmpty());
        // The user is told once, but the log names the skipped library again at each later start.
        EXPECT_EQ(third.log.filter(damaged).filter("brought the program down").size(), 1)
            << qPrintable(third.log.join('\n'));

        // A reinstalled, sound library is loaded again.
        ASSERT_TRUE(QFile::remove(damaged));
        ASSERT_TRUE(QFile::copy(builtPlugin("flagsTrue"), damaged));
        const ChildStart repaired = startInChild(report);
        ASSERT_TRUE(repaired.ended);
        // The flag would prove nothing here, because the second plug-in answers it as well. That
        // no log line names the repaired file shows that it was not refused.
        EXPECT_TRUE(repaired.log.filter(damaged).isEmpty()) << qPrintable(repaired.log.join('\n'));
    }
    EXPECT_GE(crashes, 1) << "the loader survived both damaged libraries here";
}

// A start in a child process that dies while the held test plug-in loads:
// sent a signal from outside (SIGKILL: killed), or brought down by a fault
// of another thread.
enum class HeldEnd { sent, otherThreadCrash };

// Starts a child that is held while loading, and has it die there. True means that the loading was
// reached, shown by the flag file, and that the child did not end normally. The signal is used
// only for a death sent from outside.
bool startDyingWhileLoading(const QString &flag, HeldEnd end, int signal = SIGKILL)
{
    QFile::remove(flag);
    // Set before the fork so that the child inherits it, and unset in the parent afterwards, so
    // that later starts load without being held.
    qputenv("JOV_TEST_HOLD_LOAD", QFile::encodeName(flag));
    const pid_t child = fork();
    if (child == 0) {
        if (end == HeldEnd::otherThreadCrash) {
            // Waits until the library has made the flag file, then writes to an address that is
            // not mapped. The fault thus falls in this thread while the main thread is still held
            // in the loading.
            std::thread([flag] {
                while (!QFileInfo::exists(flag))
                    usleep(1000);
                *reinterpret_cast<volatile int *>(uintptr_t(8)) = 1;
            }).detach();
        }
        scanPlugins();
        _exit(0);
    }
    qunsetenv("JOV_TEST_HOLD_LOAD");
    if (child < 0)
        return false;
    if (end == HeldEnd::sent) {
        // The wait ends after 20 seconds even if the library never made its file. The signal is
        // sent then too, so waitpid does not wait for a child that was left alone.
        QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(flag) && !deadline.hasExpired())
            usleep(2000);
        ::kill(child, signal);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    // The flag file is still there because the held library does not remove it.
    return QFileInfo::exists(flag) && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Any other death of a start while a library loads (the program killed, a
// crash signal sent from outside, a fault of another thread) costs that
// start only: the next start loads the library again.  Two starts in a row
// that die loading it refuse it, with words that do not blame the file for
// a crash.
TEST_F(Plugins, AStartThatDiesWhileASoundLibraryLoadsCostsThatStartOnly)
{
    const QString library =
        addPlugin("a_held", {{"flagsTrueHeld", pluginLibs::quilmar}}) + '/' + pluginLibs::quilmar;
    const QString flag = env.path() + "/loading";
    const QString report = env.path() + "/report";
    // Each death is followed by a start that loads the library. That must clear the count, or the
    // second row would already make two deaths and refuse the library.
    const struct {
        const char *name;
        HeldEnd end;
        int signal;
    } deaths[] = {
        {"killed", HeldEnd::sent, SIGKILL},
        {"fault of another thread", HeldEnd::otherThreadCrash, 0},
        {"kill -SEGV", HeldEnd::sent, SIGSEGV},
        {"kill -ABRT", HeldEnd::sent, SIGABRT},
        {"kill -BUS", HeldEnd::sent, SIGBUS},
        {"killed again", HeldEnd::sent, SIGKILL},
    };
    for (const auto &death : deaths) {
        SCOPED_TRACE(death.name);
        ASSERT_TRUE(startDyingWhileLoading(flag, death.end, death.signal));
        // Runs without the hold variable, so the same library loads without waiting.
        const ChildStart next = startInChild(report);
        ASSERT_TRUE(next.ended);
        EXPECT_TRUE(next.quilmar) << "the library is loaded again";
        EXPECT_TRUE(next.messages.isEmpty()) << qPrintable(next.messages.join('\n'));
    }

    // Two deaths with no completed start between them. The kinds differ, a crash signal sent from
    // outside and a kill, and still they count together.
    ASSERT_TRUE(startDyingWhileLoading(flag, HeldEnd::sent, SIGSEGV));
    ASSERT_TRUE(startDyingWhileLoading(flag, HeldEnd::sent));
    const ChildStart refused = startInChild(report);
    ASSERT_TRUE(refused.ended);
    EXPECT_FALSE(refused.quilmar);
    ASSERT_EQ(refused.messages.size(), 1) << qPrintable(refused.log.join('\n'));
    EXPECT_TRUE(refused.messages[0].contains(library)) << qPrintable(refused.messages[0]);
    EXPECT_TRUE(refused.messages[0].startsWith(QStringLiteral("Le programme s'est arrêté deux fois de suite")))
        << qPrintable(refused.messages[0]);
    // The message must not call the library damaged, since neither death was caused by it.
    EXPECT_FALSE(refused.messages[0].contains(QStringLiteral("endommagée")));
    // The refusal lasts, but the user has been told and gets no second message.
    const ChildStart later = startInChild(report);
    ASSERT_TRUE(later.ended);
    EXPECT_FALSE(later.quilmar);
    EXPECT_TRUE(later.messages.isEmpty());
}

// A crash signal that the program ignored (as inherited from the program
// that started it) stays ignored while a library loads: the loading goes
// on.  A fresh process, so that the program's handler is installed over
// the ignored signal.
TEST_F(Plugins, AnIgnoredSignalStaysIgnoredWhileALibraryLoads)
{
    // In this style the child runs the program afresh up to the death test, so the lines before
    // it, with the plug-in folder and the flag path, are executed again there. The setting must
    // come before EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    addPlugin("a_held", {{"flagsTrueHeld", pluginLibs::quilmar}});
    const QString flag = env.path() + "/loading";
    for (const int sent : {SIGBUS, SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(strsignal(sent));
        EXPECT_EXIT(
            {
                ::signal(sent, SIG_IGN);
                qputenv("JOV_TEST_HOLD_LOAD", QFile::encodeName(flag));
                std::thread sender([&] {
                    while (!QFileInfo::exists(flag))
                        usleep(1000);
                    ::kill(::getpid(), sent);
                    // Leaves 100 ms for the signal to be delivered while the library is still
                    // held. Removing the file earlier could end the loading before the signal has
                    // been dealt with.
                    usleep(100000);
                    QFile::remove(flag); // the loading goes on
                });
                scanPlugins();
                sender.join();
                std::_Exit(QuilmarOk() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A trap of the loading thread (SIGTRAP from the kernel), or the loading
// thread ending itself with abort(), ends the start as a crash of the
// library, which the next start refuses; the program does not go on
// loading it.
TEST_F(Plugins, ATrapOrAnAbortWhileLoadingEndsTheStartAsACrash)
{
    // Both builds end the process from their constructor, that is inside the dynamic loader's call
    // and before any export could be looked up.
    const struct {
        const char *built;
        const char *folder;
    } cases[] = {
        {"trapOnLoad", "a_trapping"},
        {"abortOnLoad", "a_aborting"},
    };
    const QString report = env.path() + "/report";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.built);
        QDir(commonPluginFolder()).removeRecursively();
        const QString library =
            addPlugin(c.folder, {{c.built, pluginLibs::quilmar}}) + '/' + pluginLibs::quilmar;
        addPlugin("b_sound", {{"flagsTrue", pluginLibs::quilmar}});
        // A start that ended normally would mean that the trap or the abort was swallowed and the
        // loading went on.
        ASSERT_FALSE(startInChild(report).ended) << "the start went on after the library's own end";
        const ChildStart next = startInChild(report);
        ASSERT_TRUE(next.ended) << "the next start loads the library again";
        EXPECT_TRUE(next.quilmar) << "the sound plug-in answers";
        ASSERT_EQ(next.messages.size(), 1) << qPrintable(next.log.join('\n'));
        EXPECT_TRUE(next.messages[0].contains(library)) << qPrintable(next.messages[0]);
        // The wording is that of a crash by the library itself, after a single death. The library
        // of the previous test was refused only after two, with other words.
        EXPECT_TRUE(next.messages[0].startsWith(QStringLiteral("Le programme s'est arrêté brutalement")))
            << qPrintable(next.messages[0]);
    }
}

// A crash of the loading thread refuses the library at the next start,
// also when the disk took neither the marker's record nor the refusal: the
// marker then stays and refuses it at every start until the refusal is
// written.
TEST_F(Plugins, ACrashWhileLoadingIsRememberedOnAFullDisk)
{
    const QString library =
        addPlugin("a_crashing", {{"crashOnLoad", pluginLibs::quilmar}}) + '/' + pluginLibs::quilmar;
    addPlugin("b_sound", {{"flagsTrue", pluginLibs::quilmar}});
    const QString report = env.path() + "/report";
    // The first round can write its records. In the second one no file can grow, so what is known
    // of the crash has to survive without any file content.
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "room on the disk");
        // Clears what the round before recorded there. Otherwise the library would already be
        // refused and the first start of this round would not crash.
        QDir(jov::platform::dataFolder() + "/loading").removeRecursively();
        ASSERT_FALSE(startInChild(report, fullDisk).ended) << "the library crashes while loading";
        // On the full disk two starts are made, and both must tell the user again because the
        // refusal could not be written. With room one start is enough, since it writes the refusal
        // and later ones are silent.
        for (int start = 0; start < (fullDisk ? 2 : 1); ++start) {
            const ChildStart next = startInChild(report, fullDisk);
            ASSERT_TRUE(next.ended) << "the crashing library is not loaded again";
            EXPECT_TRUE(next.quilmar) << "the sound plug-in answers";
            ASSERT_EQ(next.messages.size(), 1) << qPrintable(next.log.join('\n'));
            EXPECT_TRUE(next.messages[0].contains(library)) << qPrintable(next.messages[0]);
            EXPECT_TRUE(next.messages[0].startsWith(QStringLiteral("Le programme s'est arrêté brutalement")))
                << qPrintable(next.messages[0]);
        }
        // With room again the refusal is written, and the library stays
        // refused without a further word.
        startInChild(report);
        // The start just before ran without the limit and could write the refusal. This one must
        // skip the library with a log line but without a message.
        const ChildStart last = startInChild(report);
        ASSERT_TRUE(last.ended);
        EXPECT_TRUE(last.quilmar);
        EXPECT_TRUE(last.messages.isEmpty()) << qPrintable(last.messages.join('\n'));
        EXPECT_EQ(last.log.filter(library).filter("brought the program down").size(), 1)
            << qPrintable(last.log.join('\n'));
    }
}

// A library is loaded only from a file and folders that no one but root
// and the user can write; shared folders above may be sticky.
TEST_F(Plugins, LibrariesOthersCouldWriteAreNotLoaded)
{
    // Outside the plug-in folder, for the case where a library is a link to a file in a folder
    // open to anyone.
    QTemporaryDir elsewhere;
    const QString openFolder = elsewhere.filePath("open");
    QDir().mkpath(openFolder);
    // Qt keeps the rights as hex digits for owner, user, group and others, so 0x7777 gives
    // everyone full rights and 0x7766 gives group and others read and write. Set explicitly,
    // because mkpath is subject to the umask.
    QFile::setPermissions(openFolder, QFileDevice::Permissions(0x7777));
    ASSERT_TRUE(QFile::copy(builtPlugin("flagsTrue"), openFolder + "/lib.so"));
    struct Case {
        const char *folder;
        // Spoils the plug-in just added and returns false if that state cannot be made for the
        // current user. The case is then left out.
        std::function<bool(const QString &folder, const QString &library)> spoil;
        const char *why;
    };
    const Case cases[] = {
        {"a_openFolder", [](const QString &f, const QString &) {
             return QFile::setPermissions(f, QFileDevice::Permissions(0x7777));
         }, "anyone may write"},
        {"b_openFile", [](const QString &, const QString &l) {
             return QFile::setPermissions(l, QFileDevice::Permissions(0x7766));
         }, "anyone may write"},
        {"c_otherOwner", [](const QString &, const QString &l) {
             // Giving a file to another user needs root. Run by an ordinary user, this case drops
             // out.
             return geteuid() == 0 && chown(QFile::encodeName(l).constData(), 65534, 65534) == 0;
         }, "belongs to another user"},
        {"d_linkIntoOpenFolder", [&](const QString &, const QString &l) {
             // The link lies in a folder with proper rights. The check has to follow it and judge
             // the folder where the real file is.
             return QFile::remove(l) && QFile::link(openFolder + "/lib.so", l);
         }, "anyone may write"},
    };
    QStringList spoiled;
    for (const Case &c : cases) {
        const QString path = addPlugin(c.folder, {{"flagsTrue", pluginLibs::quilmar}});
        if (c.spoil(path, path + '/' + pluginLibs::quilmar))
            spoiled << c.folder;
        else
            QDir(path).removeRecursively(); // cannot be made here (another owner needs root)
    }
    // Three of the four cases need no special rights, so fewer than three would mean that the
    // set-up itself failed.
    ASSERT_GE(spoiled.size(), 3);
    scanPlugins();
    EXPECT_FALSE(QuilmarOk());
    for (const Case &c : cases) {
        if (!spoiled.contains(c.folder))
            continue;
        const QStringList lines = g_log.filter(QString::fromLatin1(c.folder));
        // One line per refused library, naming its folder, with the reason checked below.
        ASSERT_EQ(lines.size(), 1) << c.folder << ": " << qPrintable(g_log.join('\n'));
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.why))) << qPrintable(lines[0]);
    }

    // A sound plug-in loads; the same under a plug-in folder that anyone
    // may write does not, unless that folder is sticky.
    for (const QString &name : std::as_const(spoiled))
        QDir(commonPluginFolder() + '/' + name).removeRecursively();
    addPlugin("e_sound", {{"flagsTrue", pluginLibs::quilmar}});
    reloadPlugins();
    EXPECT_TRUE(QuilmarOk());
    const QString common = commonPluginFolder();
    // The plug-in's own folder and file stay as they were; only the folder above them is opened,
    // and that alone must stop the loading.
    QFile::setPermissions(common, QFileDevice::Permissions(0x7777));
    reloadPlugins();
    EXPECT_FALSE(QuilmarOk());
    // Done with chmod because Qt's permissions have no sticky bit. With that bit, others may add
    // entries but cannot rename or delete those of the user, so the plug-in folder cannot be
    // swapped.
    ASSERT_EQ(chmod(QFile::encodeName(common).constData(), 01777), 0);
    reloadPlugins();
    EXPECT_TRUE(QuilmarOk());
    chmod(QFile::encodeName(common).constData(), 0755);
}

TEST_F(Plugins, EuroBosIsBoundAndPlainBoskryptDropped)
{
    // The same build is used for each library in this test, so what is bound depends on the file
    // names and description lines alone.
    addPlugin("a_plain", {{"keys", pluginLibs::boskrypt}});
    addPlugin("b_euro", {{"keys", pluginLibs::boskrypt}, {"keys", "AES128EuroBOS.so"}},
              "Spec=EuroBOS\nDLL=AES128EuroBOS.so\n");
    addPlugin("c_s2p256", {{"keys", pluginLibs::s2p256}}, "DisplayName=pluginS2P256JOV 2.1.0 (x)\n");
    scanPlugins();
    EXPECT_TRUE(euroBosPluginLoaded);
    EXPECT_TRUE(boskryptPluginLoaded);
    EXPECT_TRUE(s2p256PluginLoaded); // the Boskrypt library carries the S2P256 functions
    EXPECT_EQ(keyPluginKind, 3);
    // The count includes the entries of the two dropped plug-ins, which are now null. The indexes
    // of the others therefore do not move.
    EXPECT_EQ(pluginArray.count(), 3);
    EXPECT_EQ(pluginArray.getPlugin(0), nullptr); // plain Boskrypt removed
    EXPECT_EQ(pluginArray.getPlugin(2), nullptr); // separate S2P256 removed
    const TPlugin *euro = pluginNamed("b_euro");
    ASSERT_NE(euro, nullptr);
    EXPECT_EQ(euro->Tag, pluginTagBoskrypt);
    ASSERT_NE(euro->DllHandle(), nullptr);
    // The handle must be that of the library named by the DLL line, not that of the Boskrypt
    // library beside it.
    EXPECT_TRUE(euro->DllHandle()->fileName().endsWith("AES128EuroBOS.so"));
    EXPECT_EQ(euro->DllArray().size(), 1u);
}

TEST_F(Plugins, KeyPluginKinds)
{
    struct Case {
        QList<QPair<QString, QString>> libraries;
        int kind;
    };
    // In the last row the Boskrypt library lacks its mark and is refused, so the S2P256 library in
    // the same folder is bound and the kind is 1 instead of 3.
    const Case cases[] = {
        {{{"keys", pluginLibs::s2p256}}, 1},
        {{{"keys", pluginLibs::boskrypt}}, 3},
        {{{"keysNoMark", pluginLibs::boskrypt}, {"keys", pluginLibs::s2p256}}, 1},
    };
    for (const Case &c : cases) {
        addPlugin("k", c.libraries);
        scanPlugins();
        EXPECT_EQ(keyPluginKind, c.kind) << qPrintable(c.libraries.first().first);
        // Unbinds before the folder is removed, so the next row starts with nothing bound and its
        // own files under the same folder name.
        freeAllPlugins();
        QDir(commonPluginFolder() + "/k").removeRecursively();
    }
    // An S2P256 plug-in gives its version from its name.
    addPlugin("s", {{"keys", pluginLibs::s2p256}}, "DisplayName=pluginS2P256JOV 2.10.3 build\n");
    scanPlugins();
    // The version is the word after the plug-in's name: "pluginS2P256JOV 2.10.3 build" gives
    // 2.10.3, and the rest is ignored.
    EXPECT_EQ(pluginNamed("s")->Tag, pluginTagS2P256);
    EXPECT_EQ(s2p256PluginVersion, "2.10.3");
}

TEST_F(Plugins, KeyAndSigfoxCallsAreBounded)
{
    // One plug-in binds as one kind only: the Sigfox library goes in a
    // folder of its own.
    addPlugin("keys", {{"keys", pluginLibs::boskrypt}});
    addPlugin("sigfox", {{"keys", pluginLibs::sigfox}});
    scanPlugins();
    ASSERT_TRUE(boskryptPluginLoaded);

    EXPECT_EQ(keyPlugin::keyFileValidation("/keys.xml", "m.xsd", "FR"), "<keys/>");
    // The test library answers a path containing an exclamation mark with an empty text, which
    // stands for a refused key file.
    EXPECT_TRUE(keyPlugin::keyFileValidation("/keys!.xml", "m.xsd", "FR").isEmpty());
    EXPECT_EQ(keyPlugin::lastDllError(), QStringLiteral("Fichier de clés refusé"));
    EXPECT_TRUE(g_log.isEmpty());
    // A text without its end within the bound is refused, with one log line.
    EXPECT_TRUE(keyPlugin::loadEncryptionFile("/keys#.xml", "m.xml", "FR").isEmpty());
    // The log was empty just before, so this line comes from the oversized text. The test library
    // gives it, for a path containing a hash sign, 10 units beyond the bound with the end mark in
    // the last one.
    EXPECT_EQ(g_log.size(), 1);
    EXPECT_TRUE(keyPlugin::canLoadEncryptionFileByRic());
    // The test library answers here only when the identity text contains a hyphen, so the result
    // shows that this argument reached it.
    EXPECT_EQ(keyPlugin::loadEncryptionFileByRic("/k.xml", "m.xml", "-1234/1-", "FR"), "<keys/>");
    EXPECT_EQ(keyPlugin::getS2P256String("EN", 1), "Keys");
    EXPECT_EQ(keyPlugin::getS2P256String("FR", 1), QStringLiteral("Clés"));
    EXPECT_EQ(keyPlugin::crypIdentsFct(), 0x2B);
    EXPECT_EQ(keyPlugin::s2p256SettingsFct(), 0x2C);
    EXPECT_EQ(keyPlugin::clearS2P256KeysFct(), 0x2D);
    // The library gives the letter é as the single byte E9 in a short string, and the program must
    // turn it into the right character.
    EXPECT_EQ(keyPlugin::setKeysCdeLabel("FR"), QStringLiteral("Envoyer les clés"));
    EXPECT_EQ(keyPlugin::setBoskryptParamsCdeLabel("FR"), QStringLiteral("Paramètres Boskrypt"));
    EXPECT_EQ(keyPlugin::razS2P256KeysCdeConfirmationMsg("FR"), QStringLiteral("Effacer les clés S2P256 ?"));

    // An accepted key file: the plug-in's copy is released at once.
    const auto released = reinterpret_cast<int (*)()>(pluginNamed("keys")->DllHandle()->resolve("testReleased"));
    // A counterpart that exists only in the test library, looked up through the plug-in's own
    // handle. It tells whether the clearing function was called since the last validation.
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(keyPlugin::boskryptKeysValidation("/b.xml", "FR"), "<keys/>");
    EXPECT_EQ(released(), 1);
    EXPECT_TRUE(keyPlugin::boskryptKeysValidation("/b!.xml", "FR").isEmpty());
    // The validation sets the mark back to 0, so 0 here means that nothing was released after a
    // refused file.
    EXPECT_EQ(released(), 0);

    QByteArray data;
    EXPECT_TRUE(sigfoxPlugin::readRequest(data));
    EXPECT_EQ(data, QByteArray("\x01\x02"));
    // The 300 bytes are first cut to the 255 of a short string. The test library then puts one
    // byte in front and keeps the length at 255, so the answer is 03 followed by 254 times k.
    EXPECT_TRUE(sigfoxPlugin::writeData(QByteArray(300, 'k'), data));
    EXPECT_EQ(data.size(), 255); // parameters beyond a short string are cut, never overrun
    EXPECT_EQ(data.at(0), 0x03);
    // The test library takes the first four bytes as the key and the fifth as the identifier, so
    // one reply serves both calls. For the last value it returns the identifier it was given.
    const QByteArray reply("KEY!I");
    EXPECT_EQ(sigfoxPlugin::key(reply), "KEY!");
    EXPECT_EQ(sigfoxPlugin::id(reply, "KEY!"), "I");
    EXPECT_EQ(sigfoxPlugin::pac(reply, "ID"), "ID");
    EXPECT_EQ(sigfoxPlugin::paramsCdeLabel("FR"), "Sigfox");
}

TEST_F(Plugins, BooleanDescriptorSetsItsSwitch)
{
    const QString path = folder("desc");
    writeFile(path + "/pluginDescriptor.ini",
              QStringLiteral("[description]\nDllName=flag.so\nPluginPath=%1\nDisplayName=Journal\n").arg(path));
    // This build answers with switch index 3, the one checked below.
    QFile::copy(builtPlugin("descriptorFlag3"), path + "/flag.so");
    const QString escaping = folder("escaping");
    // The path leads to a library that exists and would load, so only the check that the name
    // stays inside the plug-in's own folder can refuse it.
    writeFile(escaping + "/pluginDescriptor.ini", "[description]\nDllName=../desc/flag.so\n");

    scanPlugins();
    EXPECT_TRUE(descriptorPluginFlags[3]);
    // Just one switch may be on: an answer for index 3 must not touch the others.
    EXPECT_EQ(std::count(descriptorPluginFlags.begin(), descriptorPluginFlags.end(), true), 1);
    EXPECT_TRUE(serialLogSwitch);
    ASSERT_EQ(pluginArray.count(), 1);
    const TPlugin *plugin = pluginArray.getPlugin(0);
    EXPECT_EQ(plugin->pluginType(), TPT_boolean);
    EXPECT_EQ(plugin->appli(), TApagers);
    // The plug-in name comes from the library's own descriptor, the displayed name from the ini
    // file. The path is that of the folder, not the "/elsewhere" that the descriptor gives.
    EXPECT_EQ(plugin->pluginName(), "Test descriptor");
    EXPECT_EQ(plugin->displayName(), "Journal");
    EXPECT_EQ(plugin->Path(), path + '/');
    // A boolean plug-in is needed just for its answer, so its library is not kept open afterwards.
    EXPECT_EQ(plugin->DllHandle(), nullptr);
    EXPECT_EQ(g_log.size(), 1); // the escaping library name

    // The settings are loaded after the scan because the option checked next goes with the switch
    // that the scan has set.
    loadSettings();
    EXPECT_TRUE(globalOptions[goKeepLogDuringFirmwareWrite]);
}

TEST_F(Plugins, MapPluginShowsAndAnswersOnTheEventLoop)
{
    // Two folders with the same map library: the first one by name is bound, the second must be
    // dropped with a log line.
    for (const char *name : {"map1", "map2"}) {
        const QString path = folder(name);
        writeFile(path + "/pluginDescriptor.ini", "[description]\nDllName=map.so\n");
        QFile::copy(builtPlugin("map"), path + "/map.so");
    }
    const QString carto = cartographyFolder();
    QDir().mkpath(carto);
    // An empty uninstaller file is enough for the cartography to count as installed.
    writeFile(carto + "/unins000.exe", "");

    scanPlugins();
    EXPECT_TRUE(mapPlugin::bound());
    EXPECT_EQ(browserPluginFolder, folder("map1") + '/');
    EXPECT_FALSE(cartoWithoutBrowser);
    EXPECT_EQ(pluginArray.count(), 1); // the second map plug-in is dropped
    EXPECT_EQ(g_log.size(), 1);

    TGeofencingDatas data;
    data.language = "de";
    data.NzonesMax = 3;
    data.NptsMax = 90;
    // Points used in each zone; the first zone has the two points set on the next line.
    data.NptsZone = {2, 0, 0};
    data.CoordTab[0] = {{48.5f, -2.25f}, {48.6f, -2.3f}};
    QString zones;
    bool closed = false;
    // The test library sends its zones and the closing before this call returns. The program has
    // to queue both, which is why zones is still empty until the events are processed.
    ASSERT_TRUE(mapPlugin::showBrowser("file:///tmp/map.html", data, [&](const QString &z) { zones = z; },
                                       [&] { closed = true; }));
    EXPECT_TRUE(mapPlugin::initialised());
    EXPECT_TRUE(zones.isEmpty()); // handled from the event loop, not inside the plug-in's call
    QCoreApplication::processEvents();
    // Built by the test library from the data it received: zonesMax 3 gives z3, the two points of
    // the first zone give p2, and the language follows the colon.
    EXPECT_EQ(zones, "z3p2:de");
    EXPECT_TRUE(closed);

    // Reads the library's own count of initialisations, which goes up by one per call and back to
    // 0 when the browser is finalised.
    const auto initCount =
        reinterpret_cast<int (*)()>(pluginArray.getPlugin(0)->DllHandle()->resolve("testInitCount"));
    ASSERT_NE(initCount, nullptr);
    // Both callbacks may be left out. This second map must reuse the browser that the first one
    // initialised.
    mapPlugin::showBrowser("file:///tmp/map.html", data, nullptr, nullptr);
    EXPECT_EQ(initCount(), 1); // initialised once
    mapPlugin::finalise();
    EXPECT_EQ(initCount(), 0);
    EXPECT_FALSE(mapPlugin::initialised());
}

TEST_F(Plugins, CartographyWithoutMapPlugin)
{
    // The cartography is installed but there is no map plug-in to show it, which is the one
    // combination that sets cartoWithoutBrowser.
    QDir().mkpath(cartographyFolder());
    writeFile(cartographyFolder() + "/unins000.exe", "");
    scanPlugins();
    EXPECT_TRUE(cartoWithoutBrowser);
    // The same installation gives a different step depending on the argument: with 1 the plug-in
    // is offered for installation, with 2 the other running instances come first.
    EXPECT_EQ(geofencingStep(1), GeofencingStep::OfferInstall);
    EXPECT_EQ(geofencingStep(2), GeofencingStep::OtherInstancesRun);
}

} // namespace
