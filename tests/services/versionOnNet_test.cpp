// The update server's client side: version comparison, the version list,
// HTTPS with certificate checks, downloads that fail cleanly, and the
// unpacking of setup archives, against a loopback HTTPS server.
#include "services/httpClient.h"
#include "services/versionOnNet.h"
#include "services/zipArchive.h"
#include "support/files.h"
#include "support/httpsServer.h"
#include "services/programModules.h"
#include "support/tempenv.h"
#include "support/zipFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

using namespace jov::services;
using jovtest::makeZip;

namespace {

using jovtest::writeFile;

// Gives an empty array both for an empty file and for one that cannot be opened, so the tests
// check existence separately where that difference matters.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(VersionCompare, NumericPartByPart)
{
    struct Case {
        const char *listed;
        TVersionArray installed;
        bool newer;
    };
    // In 3.x.0.0 the first part already settles it, 3 against 2, so the unreadable second part
    // does not matter; in 2.x.0.0 the first parts are equal and x does not count as newer than 0.
    const Case cases[] = {
        {"2.1.0.9", {2, 1, 0, 15}, false}, // numeric, not textual
        {"2.1.1.0", {2, 1, 0, 15}, true},
        {"2.1.0.15", {2, 1, 0, 15}, false}, // equal
        {"2.1", {2, 0, 0, 0}, false},       // second part has no "." after it: no number
        {"2.1", {1, 9, 0, 0}, true},        // the first part decides
        {"3.x.0.0", {2, 9, 9, 9}, true},
        {"2.x.0.0", {2, 0, 0, 0}, false},
        {"2.0.0.0", {2, 65535, 0, 0}, true}, // an installed 65535 always counts as older
        {"65537.0.0.0", {2, 0, 0, 0}, false}, // kept to 16 bits: 1
        {"", {0, 0, 0, 0}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isNewerVersion(QString::fromLatin1(c.listed), c.installed), c.newer) << c.listed;
    EXPECT_EQ(versionArrayFromText(QStringLiteral("2.1.0.15")), (TVersionArray{2, 1, 0, 15}));
    // Reading a version into an array does take a second part without a dot after it, unlike the
    // comparison above, where the 1 of 2.1 is ignored; parts not given become 0.
    EXPECT_EQ(versionArrayFromText(QStringLiteral("3.2")), (TVersionArray{3, 2, 0, 0}));
}

// Looks up a product in a semicolon-separated list with mixed line endings and a blank line. A
// line can be found and still not be usable: five fields are enough, four are not.
TEST(VersionList, FirstLineOfTheProduct)
{
    const QByteArray list = "JOVpagers_Geofencing;1.0.0.0;Carto;carto/c.zip;setup\r\n"
                            "\r\n"
                            "JOVpagers;2.2.0.1;JOVpagersSetup;app/setup.zip;setup;app/notes_fr.rtf\r\n"
                            "JOVpagers;9.9.9.9;Other;other.zip;setup\n"
                            "Short;1.0.0.0;x;y\n";
    const TversionListLine program = findVersionListLine(list, QStringLiteral("JOVpagers"));
    ASSERT_TRUE(program.usable());
    EXPECT_EQ(program.fields[1], QStringLiteral("2.2.0.1"));
    EXPECT_EQ(program.fields[5], QStringLiteral("app/notes_fr.rtf"));
    EXPECT_TRUE(findVersionListLine(list, QStringLiteral("JOVpagers_Geofencing")).usable());
    const TversionListLine shortLine = findVersionListLine(list, QStringLiteral("Short"));
    EXPECT_TRUE(shortLine.found);
    EXPECT_FALSE(shortLine.usable());
    EXPECT_FALSE(findVersionListLine(list, QStringLiteral("JOVpag")).found);

    // The _fr in the name becomes _gb only with the first flag set and the second clear; the other
    // two combinations tried here leave the listed path alone.
    EXPECT_EQ(releaseNotesPath(program.fields, true, false), QStringLiteral("app/notes_gb.rtf"));
    EXPECT_EQ(releaseNotesPath(program.fields, true, true), QStringLiteral("app/notes_fr.rtf"));
    EXPECT_EQ(releaseNotesPath(program.fields, false, false), QStringLiteral("app/notes_fr.rtf"));
    EXPECT_EQ(releaseNotesPath(shortLine.fields, true, false), QString());
    EXPECT_EQ(testChannelParams(program.fields)[3], QStringLiteral("Test_JOVpagers/app/setup.zip"));
}

TEST(ZipArchive, RefusesEntriesOutsideTheFolderAndWritesNothing)
{
    const char *bad[] = {"../evil.sh", "sub/../../evil.sh", "/tmp/evil.sh", "sub\\..\\..\\evil.sh", "C:/evil.sh"};
    for (const char *name : bad) {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("a.zip")),
                  makeZip({{"good.txt", "fine"}, {QByteArray(name), "#!/bin/sh\n"}}));
        // Two levels deep, so that ../evil.sh would land in out/evil.sh, still inside the
        // temporary folder where the test can look for it.
        const QString target = dir.filePath(QStringLiteral("out/inner"));
        QString error;
        EXPECT_FALSE(unpackZip(dir.filePath(QStringLiteral("a.zip")), target, {}, &error)) << name;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/inner/good.txt")))) << name;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/evil.sh")))) << name;
        EXPECT_FALSE(QFileInfo::exists(target)) << name;
    }
}

TEST(ZipArchive, UnpacksWithinBoundsAndRefusesBeyond)
{
    QTemporaryDir dir;
    const QByteArray big(200000, 'a'); // compresses to almost nothing
    writeFile(dir.filePath(QStringLiteral("a.zip")),
              makeZip({{"Setup/", {}}, {"Setup/setup", "#!/bin/sh\nexit 0\n"}, {"Setup/data.bin", big}}, true));

    TunzipLimits tight;
    // The limit applies to the unpacked size: data.bin alone is 200000 bytes, twice the limit,
    // however small the archive is.
    tight.maxTotalBytes = 100000;
    const QString out = dir.filePath(QStringLiteral("out"));
    EXPECT_FALSE(unpackZip(dir.filePath(QStringLiteral("a.zip")), out, tight));
    EXPECT_FALSE(QFileInfo::exists(out));

    ASSERT_TRUE(unpackZip(dir.filePath(QStringLiteral("a.zip")), out));
    EXPECT_EQ(readFile(out + QStringLiteral("/Setup/data.bin")), big);
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/Setup/setup")).isExecutable());

    // A damaged archive (a flipped byte in the packed data) is refused and
    // leaves an existing folder as it was.
    QByteArray damaged = readFile(dir.filePath(QStringLiteral("a.zip")));
    // Swapping one byte for another keeps the archive's length and offsets, so only the contents
    // are wrong. indexOf must find the text, as -1 is no valid index.
    damaged[damaged.indexOf("exit 0")] = 'X';
    writeFile(dir.filePath(QStringLiteral("b.zip")), damaged);
    const QString existing = dir.filePath(QStringLiteral("existing"));
    writeFile(existing + QStringLiteral("/keep.txt"), "keep");
    EXPECT_FALSE(unpackZip(dir.filePath(QStringLiteral("b.zip")), existing));
    EXPECT_EQ(QDir(existing).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"keep.txt"});
}

// Gives each test its own loopback HTTPS server and a client that trusts it. Member order matters:
// the server is built from certs.path(), so certs must be declared before it, and destruction in
// reverse order ends the server before its folder is removed.
class UpdateServer : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test talks to a server that did
    // not start. The client accepts the server's certificate through extraCaFile; the short
    // timeouts keep a stuck transfer from holding up the run.
    void SetUp() override
    {
        ASSERT_TRUE(server.started());
        client.extraCaFile = server.caFile();
        client.connectTimeoutSeconds = 5;
        client.stallTimeoutSeconds = 5;
    }
    jovtest::TempEnv env;
    QTemporaryDir certs;
    jovtest::HttpsServer server{certs.path()};
    THttpClient client;
};

// Three outcomes are kept apart: newer, error for a list line that cannot be used, and badUrl for
// a list that could not be fetched.
TEST_F(UpdateServer, VersionCheckOfTheProgramAndThePlugIns)
{
    server.setFile(QStringLiteral("version.txt"),
                   "Map;1.0.0.0;Map;map.zip;setup\r\n"
                   "JOVpagers;2.1.0.9;JOVpagersSetup;app/setup.zip;setup;app/notes_fr.rtf\r\n");
    server.setFile(QStringLiteral("Test_JOVpagers/version.txt"), "JOVpagers;2.1.0.16;S;app/s.zip;setup\n");
    const QString base = server.baseAddress();

    TversionCheck check = detectNewVersion_OnNet(client, base, QStringLiteral("JOVpagers"), {2, 1, 0, 15}, false);
    EXPECT_FALSE(check.newer);
    EXPECT_FALSE(check.error);
    EXPECT_EQ(check.params.value(2), QStringLiteral("JOVpagersSetup"));

    check = detectNewVersion_OnNet(client, base, QStringLiteral("JOVpagers"), {2, 1, 0, 8}, false);
    EXPECT_TRUE(check.newer);

    check = detectNewVersion_OnNet(client, base, QStringLiteral("JOVpagers"), {2, 1, 0, 15}, true);
    EXPECT_TRUE(check.newer); // the test channel's own list

    // A plug-in the list does not name: no newer version and no error.
    check = detectNewVersion_OnNet(client, base, QStringLiteral("Other"), {0, 0, 0, 0}, false);
    EXPECT_FALSE(check.newer);
    EXPECT_FALSE(check.error);
    EXPECT_FALSE(check.badUrl);

    // Four fields: not usable.
    server.setFile(QStringLiteral("version.txt"), "JOVpagers;9.0.0.0;JOVpagersSetup;app/setup.zip\n");
    check = detectNewVersion_OnNet(client, base, QStringLiteral("JOVpagers"), {2, 1, 0, 15}, false);
    EXPECT_FALSE(check.newer);
    EXPECT_TRUE(check.error);
    EXPECT_FALSE(check.badUrl);
}

TEST_F(UpdateServer, UntrustedCertificateOrMissingListIsABadAddress)
{
    server.setFile(QStringLiteral("version.txt"), "JOVpagers;9.0.0.0;S;s.zip;setup\n");
    const QString base = server.baseAddress();

    THttpClient untrusting = client;
    untrusting.extraCaFile.clear(); // the system's store alone
    TversionCheck check = detectNewVersion_OnNet(untrusting, base, QStringLiteral("JOVpagers"), {1, 0, 0, 0}, false);
    EXPECT_TRUE(check.badUrl);
    EXPECT_FALSE(check.newer);

    untrusting.extraCaFile = server.otherCaFile(); // trusts someone else
    check = detectNewVersion_OnNet(untrusting, base, QStringLiteral("JOVpagers"), {1, 0, 0, 0}, false);
    EXPECT_TRUE(check.badUrl);

    // Plain HTTP is never spoken.
    QByteArray body;
    EXPECT_FALSE(client.get(QStringLiteral("http://127.0.0.1:1/version.txt"), body).ok);

    // No list was set for the test channel, and a missing list counts as a bad address just like a
    // refused certificate.
    check = detectNewVersion_OnNet(client, base, QStringLiteral("JOVpagers"), {1, 0, 0, 0}, true);
    EXPECT_TRUE(check.badUrl); // 404

    check = detectNewVersion_OnNet(client, base, QStringLiteral("JOVpagers"), {1, 0, 0, 0}, false);
    EXPECT_TRUE(check.newer);
    EXPECT_FALSE(check.badUrl);
}

// An existing target must survive a download that is cancelled or too large; only a complete one
// replaces it.
TEST_F(UpdateServer, CancelledOrOversizedDownloadLeavesNothing)
{
    const QByteArray payload(400000, 'z');
    server.setFile(QStringLiteral("big.zip"), payload);
    // Unpaced, the whole payload could arrive before the cancel flag is acted on, and seen would
    // reach 400000.
    server.setPacing(16384, 20);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.zip"));
    writeFile(target, "older copy");

    std::atomic<bool> cancel{false};
    qint64 seen = 0;
    const THttpResult cancelled = client.download(
        server.baseAddress() + QStringLiteral("big.zip"), target,
        [&](qint64 received, qint64 total) {
            seen = received;
            if (received > 50000 && total == payload.size())
                cancel = true;
            // Returns true throughout, so the stop can only come from the cancel flag.
            return true;
        },
        &cancel);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_LT(seen, payload.size());
    EXPECT_EQ(readFile(target), QByteArray("older copy"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.zip"}); // no partial file

    THttpClient bounded = client;
    bounded.maxBytes = 100000;
    server.setPacing(0, 0);
    EXPECT_FALSE(bounded.download(server.baseAddress() + QStringLiteral("big.zip"), target).ok);
    EXPECT_EQ(readFile(target), QByteArray("older copy"));

    const THttpResult whole = client.download(server.baseAddress() + QStringLiteral("big.zip"), target);
    EXPECT_TRUE(whole.ok) << whole.error.toStdString();
    EXPECT_EQ(readFile(target), payload);
}

// An empty folder as the only place to look makes the HTTPS module unavailable. A get, a download
// and a version check are each tried in that state.
TEST_F(UpdateServer, WithoutTheHttpsModuleATransferFailsAndSaysWhy)
{
    server.setFile(QStringLiteral("version.txt"), "JOVpagers;9.0.0.0;S;s.zip;setup\n");
    QTemporaryDir dir;
    QTemporaryDir noModules;
    const QString target = dir.filePath(QStringLiteral("version.txt"));
    writeFile(target, "older copy");
    // This setting outlives the test, so it is reset before the expectations, and nothing between
    // the two calls may leave the test early; otherwise later tests would find no module.
    setProgramModuleFolders({noModules.path()});
    QByteArray body;
    const THttpResult got = client.get(server.baseAddress() + QStringLiteral("version.txt"), body);
    const THttpResult downloaded = client.download(server.baseAddress() + QStringLiteral("version.txt"), target);
    const TversionCheck check =
        detectNewVersion_OnNet(client, server.baseAddress(), QStringLiteral("JOVpagers"), {1, 0, 0, 0}, false);
    resetProgramModuleFolders();
    EXPECT_FALSE(got.ok);
    EXPECT_TRUE(got.error.contains(QStringLiteral("libjov_https.so"))) << got.error.toStdString();
    EXPECT_TRUE(body.isEmpty());
    EXPECT_FALSE(downloaded.ok);
    EXPECT_EQ(readFile(target), QByteArray("older copy"));
    EXPECT_FALSE(check.newer);

    // Found again: the same transfer goes through.
    EXPECT_TRUE(client.get(server.baseAddress() + QStringLiteral("version.txt"), body).ok);
    EXPECT_EQ(body, QByteArray("JOVpagers;9.0.0.0;S;s.zip;setup\n"));
}

// Follows an update from archive address to ready setup folder, then checks that refused updates
// leave the disk and the folder variable as they were.
TEST_F(UpdateServer, SetupArchiveIsFetchedUnpackedAndBranded)
{
    server.setFile(QStringLiteral("app/setup.zip"),
                   makeZip({{"JOVpagersSetup/setup", "#!/bin/sh\nexit 0\n"},
                            {"JOVpagersSetup/logo.jpg", "logo of the archive"}},
                           true));
    server.setFile(QStringLiteral("evil.zip"), makeZip({{"../../escaped", "x"}, {"S/setup", "x"}}));
    QTemporaryDir downloads, installed;
    writeFile(installed.filePath(QStringLiteral("logo.jpg")), "distributor logo");
    writeFile(installed.filePath(QStringLiteral("default.inidll")), "[company]\nname=Other\n");
    const auto fetch = [&](const QString &address, const QString &file) {
        return client.download(address, file).ok;
    };
    const QStringList params = {"JOVpagers", "3.0.0.0", "JOVpagersSetup", "app/setup.zip", "setup"};

    // Goes in as the download folder and comes out as the setup folder: setupJOVpagers from the
    // product, app from the archive path and JOVpagersSetup from the third field.
    QString directory = downloads.path();
    ASSERT_TRUE(downloadUpdateAndGetSetupDir(params, server.baseAddress(), false, installed.path(), fetch, directory));
    EXPECT_EQ(directory, downloads.path() + QStringLiteral("/setupJOVpagers/app/JOVpagersSetup"));
    EXPECT_TRUE(QFileInfo(directory + QStringLiteral("/setup")).isExecutable());
    // The installed program's files are copied over the unpacked ones, so the distributor's logo
    // replaces the one in the archive.
    EXPECT_EQ(readFile(directory + QStringLiteral("/logo.jpg")), QByteArray("distributor logo"));
    EXPECT_TRUE(QFileInfo::exists(directory + QStringLiteral("/default.inidll")));
    EXPECT_FALSE(QFileInfo::exists(downloads.path() + QStringLiteral("/setupJOVpagers/app/setup.zip")));
    EXPECT_TRUE(QFileInfo::exists(installed.filePath(QStringLiteral("logo.jpg")))); // the installed copy stays

    struct Refused {
        QStringList params;
        const char *why;
    };
    // Each row fails for a different reason. The fourth, for instance, names an archive that
    // downloads and unpacks, and is refused only because JOVpagersSetup holds no program called
    // missing.
    const Refused refused[] = {
        {{"JOVpagers", "3", "S", "evil.zip", "setup"}, "zip-slip archive"},
        {{"JOVpagers", "3", "S", "../app/setup.zip", "setup"}, "archive path outside the folder"},
        {{"JOVpagers", "3", "../S", "app/setup.zip", "setup"}, "unpacked folder outside"},
        {{"JOVpagers", "3", "JOVpagersSetup", "app/setup.zip", "missing"}, "no setup program"},
        {{"JOVpagers", "3", "S", "app/none.zip", "setup"}, "archive not on the server"},
    };
    for (const Refused &r : refused) {
        QTemporaryDir fresh;
        QString folder = fresh.path();
        EXPECT_FALSE(downloadUpdateAndGetSetupDir(r.params, server.baseAddress(), true, QString(), fetch, folder))
            << r.why;
        EXPECT_EQ(folder, fresh.path()) << r.why;
        EXPECT_FALSE(QFileInfo::exists(fresh.path() + QStringLiteral("/escaped"))) << r.why;
        EXPECT_FALSE(QFileInfo::exists(fresh.path() + QStringLiteral("/setupJOVpagers/evil.zip"))) << r.why;
        // Nothing of a refused download stays: no unpacked tree, no empty
        // folder.
        EXPECT_EQ(QDir(fresh.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << r.why;
    }

    // What was there before a refused download stays.
    QTemporaryDir used;
    writeFile(used.filePath(QStringLiteral("setupJOVpagers/app/older.txt")), "kept");
    QString folder = used.path();
    // This archive is good and only the setup program is absent, so the clean-up has to remove
    // what the update added and spare older.txt beside it.
    const QStringList missing = {"JOVpagers", "3", "JOVpagersSetup", "app/setup.zip", "missing"};
    EXPECT_FALSE(downloadUpdateAndGetSetupDir(missing, server.baseAddress(), false, QString(), fetch, folder));
    EXPECT_EQ(QDir(used.filePath(QStringLiteral("setupJOVpagers/app"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"older.txt"});
}
