// The update commands against a loopback HTTPS server: what the user is
// told, what is downloaded, and which setup runs.
#include "dataModuleFixture.h"
#include "processFor.h"

#include "shell/downloadForm.h"
#include "shell/updateCommands.h"
#include "shell/versionInfoForm.h"
#include "services/httpClient.h"
#include "services/pluginFiles.h"
#include "services/programModules.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "support/httpsServer.h"
#include "support/loadDeath.h"
#include "support/messageBoxes.h"
#include "support/zipFixture.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include <QLabel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QDeadlineTimer>
#include <QThread>

#include "support/userInput.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace jov::services;
using jovtest::MessageBoxAnswerer;

namespace {

// A file that cannot be opened reads as empty, so the caller's comparison with the expected bytes
// fails instead of the helper.
QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The commands reach the program only through `host`, whose callbacks read or count in this
// fixture's members. A test sets `instances`, `newDoc` and `french` to choose the situation, runs
// a command, then reads `closed` and `docPosted` to see what was asked of the main window.
class UpdateCommandsTest : public shelltest::DataModuleTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.started());
        savedAppVersion = appVersion;
        appVersion = QStringLiteral("2.1.0.15");
        // The callbacks capture `this` and read the members when called, so a value changed after
        // make() still counts.
        host.runningInstances = [this] { return instances; };
        host.closeMainWindow = [this] { ++closed; };
        host.hasNewDoc = [this] { return newDoc; };
        host.postDocumentationUpdate = [this] { ++docPosted; };
        host.frenchInterface = [this] { return french; };
    }
    void TearDown() override { appVersion = savedAppVersion; }

    // With `trusted` false no CA file is handed to the client, so the loopback server's
    // certificate fails verification and the check ends in an error box.
    std::unique_ptr<TupdateCommands> make(bool trusted = true)
    {
        auto commands = std::make_unique<TupdateCommands>(nullptr, host);
        commands->baseAddress = server.baseAddress();
        const QString ca = trusted ? server.caFile() : QString();
        // `ca` is captured by value: the function outlives make(), whose local would be gone by
        // the time a client is built.
        commands->makeClient = [ca] {
            THttpClient client;
            client.extraCaFile = ca;
            client.connectTimeoutSeconds = 5;
            return client;
        };
        return commands;
    }
    // The script writes its arguments to ran.txt in the test's folder, so the file's existence
    // shows that the setup ran and its content shows how it was called.
    QString setupScript() const
    {
        return QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/ran.txt'\n").arg(env.path());
    }

    // Declared before `server`, which is constructed from its path. Members are destroyed in
    // reverse order, so the server goes before its certificate folder does.
    QTemporaryDir certs;
    jovtest::HttpsServer server{certs.path()};
    TupdateHost host;
    int instances = 1;
    int closed = 0;
    bool newDoc = false;
    int docPosted = 0;
    bool french = true;
    QString savedAppVersion;
};

} // namespace

TEST_F(UpdateCommandsTest, ManualCheckTellsWhatTheServerSaid)
{
    struct Case {
        const char *why;
        QByteArray list;
        bool trusted;
        int instances;
        int text; // the application text of the box shown
        int type;
    };
    const Case cases[] = {
        {"list without the program", "Other;9.0.0.0;O;o.zip;setup\n", true, 1, 272, mtInformation},
        {"program line with four fields", "JOVpagers;9.0.0.0;S;s.zip\n", true, 1, 73, mtError},
        {"untrusted certificate", "JOVpagers;9.0.0.0;S;s.zip;setup\n", false, 1, 273, mtError},
        {"two copies running", "JOVpagers;9.0.0.0;S;s.zip;setup\n", true, 2, 284, mtError},
        {"same version", "JOVpagers;2.1.0.15;S;s.zip;setup\n", true, 1, 272, mtInformation},
        {"older textually newer", "JOVpagers;2.1.0.9;S;s.zip;setup\n", true, 1, 272, mtInformation},
    };
    for (const Case &c : cases) {
        server.setFile(QStringLiteral("version.txt"), c.list);
        instances = c.instances;
        auto commands = make(c.trusted);
        MessageBoxAnswerer boxes;
        commands->JOVpagersUpdateActionExecute();
        ASSERT_EQ(boxes.count(), 1) << c.why;
        // Text 272 has a placeholder for the program's name; the other texts are compared as they
        // stand.
        const QString expected = c.text == 272 ? formatApplicationString(272, {applicationName})
                                               : getApplicationString(c.text);
        EXPECT_EQ(boxes.last().request.text, expected) << c.why;
        EXPECT_EQ(boxes.last().request.msgDlgType, c.type) << c.why;
        EXPECT_EQ(closed, 0) << c.why;
    }
    // Nothing but version lists was ever asked.
    for (const QString &path : server.requests())
        EXPECT_EQ(path, QStringLiteral("version.txt"));

    // Newer documentation instead of the latest-version box.
    newDoc = true;
    auto commands = make();
    MessageBoxAnswerer boxes;
    commands->JOVpagersUpdateActionExecute();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(docPosted, 1);
}

// With the HTTPS module refused for having crashed the program, the manual
// check says so, naming the module's file, in place of an unreachable
// server.
TEST_F(UpdateCommandsTest, ManualCheckSaysWhyWithoutTheHttpsModule)
{
    QTemporaryDir modules;
    const QString module = modules.filePath(QStringLiteral("libjov_https.so"));
    // The folder list must be read here, before the next statement replaces it. Working on a copy
    // gives the test a module path of its own to look for in the message.
    ASSERT_TRUE(QFile::copy(programModuleFolders().last() + QStringLiteral("/libjov_https.so"), module));
    setProgramModuleFolders({modules.path()});
    // A guard, since a failed ASSERT returns from the test at once and would leave the later tests
    // with this folder list.
    const auto restore = qScopeGuard([] { resetProgramModuleFolders(); });
    ASSERT_TRUE(jovtest::dieWhileLoading(module, jovtest::LoadDeath::crash));
    const QStringList told = takeLibraryCrashMessages();
    ASSERT_EQ(told.size(), 1);

    // The server is up and offers a newer version, so an error can only come from the refused
    // module.
    server.setFile(QStringLiteral("version.txt"), "JOVpagers;9.0.0.0;S;s.zip;setup\n");
    auto commands = make();
    MessageBoxAnswerer boxes;
    commands->JOVpagersUpdateActionExecute();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().request.text, getLinuxString(ltUpdatesUnavailable).arg(told[0]));
    EXPECT_TRUE(boxes.last().request.text.contains(module));
    EXPECT_EQ(boxes.last().request.msgDlgType, mtError);
}

TEST_F(UpdateCommandsTest, AcceptedUpdateDownloadsUnpacksAndStartsTheSetup)
{
    server.setFile(QStringLiteral("version.txt"),
                   "JOVpagers;2.1.1.0;JOVpagersSetup;app/setup.zip;setup;app/notes_fr.rtf\n");
    // An archive made without execute bits (as on Windows): the setup runs all the same.
    server.setFile(QStringLiteral("app/setup.zip"),
                   jovtest::makeZip({{"JOVpagersSetup/setup", setupScript().toUtf8()}}, false));
    // The list names notes_fr.rtf, but only the gb file is served: with `french` false the command
    // has to derive the other name. In the RTF, \par becomes a line break and \'e9 the letter é,
    // which the plain text below must show.
    server.setFile(QStringLiteral("app/notes_gb.rtf"),
                   "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Version 2.1.1\\par New: caf\\'e9}");
    french = false;
    auto commands = make();

    // "Informations" first: the English notes, then Yes.
    QString notes;
    // The hook takes the notes' text from the form and answers mrOk in the user's place. The
    // previous hook is put back after the command.
    const TversionInfoHook previous = setVersionInfoHook([&](TversionInfoForm &form) {
        notes = form.versionInfoMemo->toPlainText();
        return int(mrOk);
    });
    // One answer per box, in order: mrCustom opens the notes, mrYes accepts the update, mrOk
    // closes the closing message. A box more or less shifts the answers and fails the count below.
    MessageBoxAnswerer boxes({mrCustom, mrYes, mrOk});
    commands->JOVpagersUpdateActionExecute();
    setVersionInfoHook(previous);

    EXPECT_EQ(notes, QStringLiteral("Version 2.1.1\nNew: café"));
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_TRUE(boxes.boxes()[0].request.text.contains(formatApplicationString(274, {QStringLiteral("<b>") + applicationName
                                                                               + QStringLiteral("</b>")})));
    EXPECT_TRUE(boxes.boxes()[2].request.text.startsWith(QStringLiteral("<JOVHTML>")));
    EXPECT_EQ(closed, 1);
    const QString ran = env.path() + QStringLiteral("/ran.txt");
    // The setup is a process of its own that may still be starting when the command returns, hence
    // the bounded polling for its file.
    for (int i = 0; i < 100 && !QFileInfo::exists(ran); ++i)
        processFor(50);
    EXPECT_EQ(readAll(ran).trimmed(), QByteArray("/CLOSEAPPLICATIONS"));
    EXPECT_TRUE(server.requests().contains(QStringLiteral("app/notes_gb.rtf")));
}

// The archive holds a runnable setup beside an entry whose path climbs out of the unpacking
// folder. That one entry must condemn the whole archive: after the user's Yes comes the error box,
// the main window stays open and the setup is not started.
TEST_F(UpdateCommandsTest, RefusedArchiveRunsNothingAndReportsTheError)
{
    server.setFile(QStringLiteral("version.txt"), "JOVpagers;3.0.0.0;JOVpagersSetup;app/setup.zip;setup\n");
    server.setFile(QStringLiteral("app/setup.zip"),
                   jovtest::makeZip({{"JOVpagersSetup/setup", setupScript().toUtf8()}, {"../../../ran.txt", "x"}},
                                    true));
    auto commands = make();
    MessageBoxAnswerer boxes({mrYes});
    commands->JOVpagersUpdateActionExecute();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().request.text, getApplicationString(73));
    EXPECT_EQ(closed, 0);
    // A setup wrongly started would need a moment to write its file; checking at once could miss
    // it.
    processFor(200);
    EXPECT_FALSE(QFileInfo::exists(env.path() + QStringLiteral("/ran.txt")));
}

TEST_F(UpdateCommandsTest, DownloadWindowShowsProgressAndCancelStopsIt)
{
    const QByteArray payload(600000, 'p');
    server.setFile(QStringLiteral("big.zip"), payload);
    THttpClient client;
    client.extraCaFile = server.caFile();
    const QString target = env.path() + QStringLiteral("/big.zip");

    // Cancelled with its button, or with Escape where the keyboard is.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Annuler");
        // Slows the server so that the timer gets to see the window part way. At full speed the
        // download could end before a tick found it above 5 percent.
        server.setPacing(8192, 15);
        int shownPercent = -1;
        QTimer watcher;
        watcher.setInterval(20);
        // downloadWithWindow returns only when the download is over, so the user's part is played
        // from a timer that fires meanwhile and looks for the window among the top-level widgets.
        // A hidden window, or one whose cancel button is disabled, is passed over.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *form = qobject_cast<TdownloadForm *>(top);
                if (!form || !form->isVisible() || !form->btCancel->isEnabled())
                    continue;
                if (form->ProgressBar->value() > 5) {
                    shownPercent = form->ProgressBar->value();
                    EXPECT_EQ(form->Label1->text(), QStringLiteral("%1 %").arg(shownPercent));
                    if (escape) {
                        // The key goes to the widget holding the focus if it lies inside the
                        // window, as a real key press would, and otherwise to the window itself.
                        QWidget *focused = QApplication::focusWidget();
                        jovtest::keyTo(focused && form->isAncestorOf(focused) ? focused : form, Qt::Key_Escape);
                    } else {
                        form->btCancel->click();
                    }
                }
            }
        });
        watcher.start();
        EXPECT_FALSE(downloadWithWindow(client, server.baseAddress() + QStringLiteral("big.zip"), target));
        watcher.stop();
        EXPECT_GT(shownPercent, 5);
        EXPECT_LT(shownPercent, 100);
        // The pattern big* also catches a partial file kept under a longer name, such as big.zip
        // with a suffix.
        EXPECT_TRUE(QDir(env.path()).entryList({QStringLiteral("big*")}, QDir::Files).isEmpty());
    }

    // The same address and target once more, unslowed: a cancelled download must not stand in the
    // way of a later one.
    server.setPacing(0, 0);
    EXPECT_TRUE(downloadWithWindow(client, server.baseAddress() + QStringLiteral("big.zip"), target));
    EXPECT_EQ(readAll(target), payload);
}

TEST_F(UpdateCommandsTest, CartographyCommandNeedsItsLine)
{
    server.setFile(QStringLiteral("version.txt"), "JOVpagers;1.0.0.0;S;s.zip;setup\n");
    auto commands = make();
    {
        MessageBoxAnswerer boxes;
        commands->downloadInstallCartoActionExecute();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().request.text, getApplicationString(83));
    }
    server.setFile(QStringLiteral("version.txt"), "JOVpagers_Geofencing;1.0.0.0;Carto;carto/c.zip;setup\n");
    server.setFile(QStringLiteral("carto/c.zip"), jovtest::makeZip({{"Carto/setup", "#!/bin/sh\n"}}, true));
    // Replaces the download step with a plain client that accepts the loopback server's
    // certificate; its result tells the command whether the archive arrived.
    commands->downloadArchive = [&](const QString &address, const QString &file) {
        THttpClient client;
        client.extraCaFile = server.caFile();
        return client.download(address, file).ok;
    };
    MessageBoxAnswerer boxes;
    commands->downloadInstallCartoActionExecute();
    ASSERT_EQ(boxes.count(), 1);
    // The archive's entry Carto/setup ends up as Carto/setup below this folder's parent. The box
    // must end with the folder, as that is where the user finds the setup.
    const QString folder = getDesktopFolder() + QStringLiteral("/setupJOVpagers/carto/Carto");
    EXPECT_TRUE(boxes.last().request.text.endsWith(folder)) << boxes.last().request.text.toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/setup")).isFile());
}

TEST_F(UpdateCommandsTest, AutomaticCheckAsksTheServerOnlyWhenItIsOnAndOneCopyRuns)
{
    server.setFile(QStringLiteral("version.txt"), "JOVpagers;2.1.0.15;S;s.zip;setup\n");
    const bool savedAutoUpdate = autoUpdate;
    const struct {
        bool on;
        int instances;
        bool asks;
    } cases[] = {
        {true, 1, true},
        {true, 2, false},
        {true, 3, false},
        {false, 1, false},
    };
    // The server's request list grows across the cases, so each case is judged by the difference
    // from the count before it.
    qsizetype asked = 0;
    for (const auto &c : cases) {
        autoUpdate = c.on;
        instances = c.instances;
        auto commands = make();
        // The wait below sleeps without running this thread's event loop, so the request has to
        // leave from another thread. A case that asks stops waiting once the count moves; one that
        // does not must let its 300 ms run out.
        commands->startAutomaticCheck();
        // The question reaches the server, or nothing does.
        QDeadlineTimer deadline(c.asks ? 10000 : 300);
        while (!deadline.hasExpired() && server.requests().size() == asked)
            QThread::msleep(10);
        // The commands are destroyed before the count is taken and before the next case changes
        // `autoUpdate` and `instances`, so a check does not run on into another case.
        commands.reset();
        const qsizetype now = server.requests().size();
        EXPECT_EQ(now - asked, c.asks ? 1 : 0) << "on " << c.on << ", " << c.instances << " copies";
        asked = now;
    }
    autoUpdate = savedAutoUpdate;
}

namespace {

// Guards `g_lines`: Qt calls a message handler on whichever thread logs, while the test reads the
// lines on its own.
std::mutex g_linesMutex;
QStringList g_lines;

// qInstallMessageHandler takes a plain function pointer, which cannot capture, hence the lines
// kept at namespace scope. While installed, it keeps the messages without passing them on.
void keepLine(QtMsgType, const QMessageLogContext &, const QString &text)
{
    const std::lock_guard lock(g_linesMutex);
    g_lines << text;
}

QStringList linesNaming(const QString &part)
{
    const std::lock_guard lock(g_linesMutex);
    return g_lines.filter(part);
}

} // namespace

// The automatic check at start tells no one when the version list does not
// come: the reason (no HTTPS module, an unreachable server) goes to
// standard error, as it does for the other checks.
TEST_F(UpdateCommandsTest, AutomaticCheckWritesWhyTheListDidNotComeToStandardError)
{
    const bool savedAutoUpdate = autoUpdate;
    autoUpdate = true;
    // An empty folder as the only place to look for modules: the HTTPS module cannot be found,
    // though the server itself is running.
    QTemporaryDir noModules;
    setProgramModuleFolders({noModules.path()});
    {
        const std::lock_guard lock(g_linesMutex);
        g_lines.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    // Undoes all three process-wide changes even when the ASSERT on the line count returns early.
    const auto restore = qScopeGuard([&] {
        qInstallMessageHandler(previous);
        resetProgramModuleFolders();
        autoUpdate = savedAutoUpdate;
    });

    auto commands = make();
    MessageBoxAnswerer boxes;
    commands->startAutomaticCheck();
    const QString module = QStringLiteral("libjov_https.so");
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && linesNaming(module).isEmpty())
        processFor(10);
    commands.reset();
    // Read again after the commands are gone, so that a second line written in the meantime would
    // break the count of one.
    const QStringList lines = linesNaming(module);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(server.baseAddress() + QStringLiteral("version.txt"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(noModules.path())) << lines[0].toStdString();
    EXPECT_EQ(boxes.count(), 0);
    // No request at all: the check failed for want of the module, before reaching the server.
    EXPECT_TRUE(server.requests().isEmpty());
}
