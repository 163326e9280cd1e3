/*
 * Exercises the shell helper functions with tables of input and expected result, then with real
 * files, environment variables and child processes. The folder, process and program tests work
 * inside a temporary environment, so the paths they expect are built from its root. Fake process
 * entries and small shell scripts stand in for real programs. Some tests change process-wide
 * state, namely environment variables and the global option tables, and put it back at their end
 * so that later tests do not inherit it.
 */
#include "services/shellUtils.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "support/tempenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

TEST(ShellUtils, IPv4AndHourMinuteChecks)
{
    // The match is anchored at the start but not at the end: trailing text after a full address
    // passes, while a leading letter fails.
    const std::pair<const char *, bool> addresses[] = {
        {"192.168.1.10", true}, {"256.1.1.1", false}, {"10.0.0.1 serveur", true},
        {"1.2.3", false},        {"0.0.0.0", true},    {"", false},
        {"a1.2.3.4", false},     {"255.255.255.255", true},
    };
    for (const auto &[text, valid] : addresses)
        EXPECT_EQ(isValidIPv4(text), valid) << text;
    // Only the minutes are range-checked, so 99:59 passes and 12:60 does not. The time may stand
    // anywhere in the text.
    const std::pair<const char *, bool> times[] = {
        {"7:05", true}, {"23:59", true}, {"12:60", false}, {"99:59", true},
        {"1205", false}, {":30", false}, {"", false},      {"le 8:15 h", true},
    };
    for (const auto &[text, valid] : times)
        EXPECT_EQ(isValidHourMinute(text), valid) << text;

    // The minute goes in the high byte and the hour in the low byte: 7:05 gives 5 * 256 + 7 =
    // 0x0507.
    EXPECT_EQ(parseHourMinute("7:05"), 0x0507);
    EXPECT_EQ(parseHourMinute("23:59"), 59 * 256 + 23);
    // The hour is cut to its low byte, so 300 becomes 44 and cannot spill into the minute.
    EXPECT_EQ(parseHourMinute("300:00"), 300 % 256);
    EXPECT_THROW(parseHourMinute("12:05abc"), EConvertError);
}

TEST(ShellUtils, FirmwareVersionAdmission)
{
    struct Case {
        int model;
        unsigned bootloader;
        const char *version;
        bool admitted;
    } cases[] = {
        {4, 5, "1.1.1.5", true},  {4, 5, "1.1.1.4", false}, {4, 5, "1.2", true},
        {4, 5, "1.0.9.9", false}, {4, 4, "1.1", true},      {5, 5, "1.1", false},
        {5, 9, "v1.1.2", true},   {5, 4, "0.9", false},     {4, 5, "2", true},
        {4, 5, "", false},        {5, 5, "1.1.1", false},   {7, 9, "0.0", true},
        {24, 0, "", true},        {4, 6, "1-1-1-15", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkModeFirmwareVersion(c.model, c.bootloader, c.version), c.admitted)
            << c.model << " " << c.bootloader << " " << c.version;
}

TEST(ShellUtils, AsciiFolding)
{
    // Accented letters lose their accent, and characters without a single-letter equivalent become
    // one question mark. The pager emoji takes two UTF-16 units in a QString yet must still give
    // just one mark.
    const std::pair<const char *, const char *> cases[] = {
        {"Réglages généraux", "Reglages generaux"},
        {"ÇA Ñ ü ï", "CA N u i"},
        {"Œuvre 10 €", "?uvre 10 ?"},
        {"x²", "x2"},
        {"\xF0\x9F\x93\x9F pager", "? pager"},
        {"plain, text; \\ \"q\"", "plain, text; \\ \"q\""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(unicodeToAscii(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    QStringList list{"a"};
    // Empty strings are dropped, and the rest are appended in order after the existing entries.
    addStringsToList({"b", "", "c"}, list);
    EXPECT_EQ(list, QStringList({"a", "b", "c"}));
}

TEST(ShellUtils, FoldersFollowTheEnvironment)
{
    jovtest::TempEnv env;
    // Kept so the end of the test can restore it; a null value means the variable was not set at
    // all, which differs from set but empty.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", env.path().toLocal8Bit());
    qputenv("JOV_PROGRAM_FILES", (env.path() + "/programs/").toLocal8Bit());

    EXPECT_EQ(getTempFolder(), env.path());
    EXPECT_EQ(getProgramFilesFolder(), env.path() + "/programs");
    EXPECT_EQ(getProgramDataFolder(), env.path() + "/data");
    EXPECT_TRUE(getPersonalFolder().startsWith(env.path()));
    EXPECT_TRUE(getDesktopFolder().startsWith(env.path()));
    EXPECT_FALSE(getDownloadsFolder().isEmpty());
    EXPECT_EQ(getShellFolder("AppData"), QString());

    std::set<QString> names;
    for (int i = 0; i < 50; ++i) {
        const QString path = newTempFilePath();
        // Asserted rather than expected, because the name below is cut out by the length of this
        // prefix.
        ASSERT_TRUE(path.startsWith(env.path() + "/"));
        const QString name = path.mid(env.path().size() + 1);
        EXPECT_EQ(name.size(), 32);
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(name).hasMatch()) << name.toStdString();
        // Only a name is handed out; no file is created for it.
        EXPECT_FALSE(QFile::exists(path));
        names.insert(name);
    }
    // A set drops duplicates, so 50 entries prove that all the names differed.
    EXPECT_EQ(names.size(), 50u);

    qunsetenv("JOV_PROGRAM_FILES");
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

TEST(ShellUtils, RunningCopiesAreCountedFromTheProcessFolder)
{
    jovtest::TempEnv env;
    const QString proc = env.path() + "/proc";
    // Builds one fake process entry. A null exe leaves out the link, and the link target need not
    // exist.
    auto process = [&](const char *pid, const QByteArray &cmdline, const char *exe, const char *comm) {
        const QString dir = proc + "/" + pid;
        QDir().mkpath(dir);
        QFile c(dir + "/cmdline");
        c.open(QIODevice::WriteOnly);
        c.write(cmdline);
        QFile m(dir + "/comm");
        m.open(QIODevice::WriteOnly);
        m.write(comm);
        if (exe)
            QFile::link(exe, dir + "/exe");
    };
    // The explicit lengths keep the zero bytes that separate arguments, which a plain C string
    // would cut at the first one.
    process("100", QByteArray("/opt/jov/bin/jovpagers\0-x\0", 26), nullptr, "jovpagers\n");
    process("101", QByteArray("./renamed-copy\0", 15), "/opt/jov/bin/renamed-copy", "renamed-copy\n");
    process("102", QByteArray("/usr/bin/bash\0", 14), "/usr/bin/bash", "bash\n");
    process("103", QByteArray(), nullptr, "kworker/0:1\n");
    process("104", QByteArray("/tmp/JOVPAGERS\0", 15), "/tmp/JOVPAGERS (deleted)", "JOVPAGERS\n");
    process("self", QByteArray("jovpagers\0", 10), nullptr, "jovpagers\n");
    // Entries 100, 101 and 104 count: the name jovpagers is matched whatever its case, in addition
    // to the name passed in. The "self" entry is skipped because it is not a process number;
    // counting it would give 4.
    EXPECT_EQ(countRunningInstances(proc, "renamed-copy"), 3);
    EXPECT_EQ(countRunningInstances(proc, "jovpagers"), 2);
    EXPECT_EQ(countRunningInstances(proc + "/missing", "jovpagers"), 0);
    // This test program counts itself in the real process folder.
    EXPECT_GE(countRunningInstances(), 1);
}

class RunProgram : public ::testing::Test
{
protected:
    QString script(const char *name, const QByteArray &body)
    {
        const QString path = env.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        // Closing flushes the text and releases the write handle; Linux refuses to execute a file
        // that is still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    jovtest::TempEnv env;
};

TEST_F(RunProgram, ExitCodesAndMissingPrograms)
{
    const QString marker = env.path() + "/ran";
    // The quoted pair must arrive as a single argument. The marker path is passed unquoted as the
    // third one, so it must not contain spaces.
    EXPECT_TRUE(runProgram(script("ok.sh", "echo \"$1|$2\" > \"$3\"\nexit 0\n"),
                           "\"two words\" /VERYSILENT " + marker, false, true));
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), "two words|/VERYSILENT\n");
    // Only a normal exit with code 0 yields true; other codes, a missing program and death by
    // signal all yield false.
    EXPECT_FALSE(runProgram(script("fail.sh", "exit 1\n"), "", true, true));
    EXPECT_FALSE(runProgram(script("big.sh", "exit 179\n"), "", false, true));
    EXPECT_FALSE(runProgram(env.path() + "/missing.sh", "", true, true));
    EXPECT_FALSE(runProgram(script("killed.sh", "kill -9 $$\n"), "", false, true));
}

TEST_F(RunProgram, EventLoopRunsWhileWaiting)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    EXPECT_TRUE(runProgram(script("slow.sh", "sleep 0.5\n"), "", false, true));
    // The timer fires only if the wait keeps processing events. Half a second leaves room for
    // about 25 ticks, so asking for 3 tolerates a slow machine.
    EXPECT_GE(ticks, 3);
}

TEST_F(RunProgram, WithoutWaitingTheProgramRunsOnUnwatched)
{
    const QString marker = env.path() + "/detached";
    // Without waiting there is no exit code to judge, so the result is false even though the
    // program starts.
    EXPECT_FALSE(runProgram(script("detached.sh", "touch \"$1\"\n"), marker, true, false));
    // Polls for up to about two seconds, since the script runs on its own schedule.
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marker));
}

TEST(ShellUtils, SystemSurveyMessageFollowsModelModeAndOption)
{
    const auto iot = TVorloE2P::create(SMVorloIOT);
    const auto button = TVorloE2P::create(SMVorloButton);
    globalOptions = {};
    modesOptions[SMVorloIOT].noSysSurvey = false;
    EXPECT_TRUE(hasSysSurveyRXmsg(*iot, true));
    EXPECT_FALSE(hasSysSurveyRXmsg(*button, false));
    modesOptions[SMVorloIOT].noSysSurvey = true;
    // The per-mode option counts only when the second argument is true, so the same device still
    // has the message here.
    EXPECT_TRUE(hasSysSurveyRXmsg(*iot, false));
    EXPECT_FALSE(hasSysSurveyRXmsg(*iot, true));
    globalOptions[goFrenchFiremen] = true;
    // This global option removes the message even in the case where the per-mode option was
    // ignored.
    EXPECT_FALSE(hasSysSurveyRXmsg(*iot, false));
    globalOptions = {};
    modesOptions = {};
}
