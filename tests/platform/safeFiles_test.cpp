// Files as the program opens and saves them: what a chosen path names, a
// named pipe that is never waited on, and a save that reaches the disk
// with its folder.
#include "platform/safeFiles.h"
#include "support/brokenLocks.h"
#include "support/syncedFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using jov::platform::TfileKind;

namespace {

class SafeFiles : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    QString fifo()
    {
        const QString path = dir.filePath(QStringLiteral("pipe"));
        EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(SafeFiles, ChosenPathsAreToldApart)
{
    const QString regular = write(QStringLiteral("a.txt"), "x");
    QFile::link(regular, dir.filePath(QStringLiteral("link")));
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const struct {
        QString path;
        TfileKind kind;
    } cases[] = {
        {regular, TfileKind::regular},
        {dir.filePath(QStringLiteral("link")), TfileKind::regular},
        {dir.filePath(QStringLiteral("missing")), TfileKind::missing},
        {QString(), TfileKind::missing},
        {dir.filePath(QStringLiteral("folder")), TfileKind::other},
        {fifo(), TfileKind::other},
        {QStringLiteral("/dev/null"), TfileKind::other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jov::platform::fileKind(c.path), c.kind) << c.path.toStdString();
}

// A pipe without a writer would hold a plain open forever.
TEST_F(SafeFiles, OnlyRegularFilesAreOpenedAndAPipeIsNeverWaitedOn)
{
    QFile file;
    QString why;
    ASSERT_TRUE(jov::platform::openRegularFile(file, write(QStringLiteral("a.txt"), "content"), &why));
    EXPECT_EQ(file.readAll(), QByteArray("content"));
    file.close();

    QElapsedTimer clock;
    clock.start();
    for (const QString &path : {fifo(), dir.path(), QStringLiteral("/dev/null")}) {
        QFile refused;
        EXPECT_FALSE(jov::platform::openRegularFile(refused, path, &why)) << path.toStdString();
        EXPECT_TRUE(why.contains(QLatin1String("not a regular file"))) << why.toStdString();
        EXPECT_FALSE(refused.isOpen());
    }
    EXPECT_LT(clock.elapsed(), 2000);
    QFile missing;
    EXPECT_FALSE(jov::platform::openRegularFile(missing, dir.filePath(QStringLiteral("none")), &why));
    EXPECT_TRUE(why.contains(QLatin1String("cannot open")));
}

TEST_F(SafeFiles, ADurableSaveSyncsItsFolderAfterTheRename)
{
    jovtest::clearSyncedFolders();
    const QString path = dir.filePath(QStringLiteral("saved.txt"));
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new");
    ASSERT_TRUE(jov::platform::commitDurably(file));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("new"));
    EXPECT_EQ(jovtest::syncedFolders(), QStringList{QFileInfo(dir.path()).canonicalFilePath()});
}

mode_t rightsOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A whole save keeps the rights of the file it replaces (a private file
// gets 0600), replaces the file a link names, and syncs the folder.
TEST_F(SafeFiles, AWholeSaveKeepsRightsAndFollowsLinks)
{
    const QString shared = write(QStringLiteral("shared.txt"), "old");
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup));
    const QString secret = write(QStringLiteral("secret.key"), "old");
    const QString target = write(QStringLiteral("target.txt"), "old");
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));

    jovtest::clearSyncedFolders();
    QString why;
    ASSERT_TRUE(jov::platform::writeFileWhole(shared, "new shared", &why)) << why.toStdString();
    EXPECT_EQ(contentOf(shared), QByteArray("new shared"));
    EXPECT_EQ(rightsOf(shared), mode_t(0640));
    EXPECT_EQ(jovtest::syncedFolders(), QStringList{QFileInfo(dir.path()).canonicalFilePath()});

    ASSERT_TRUE(jov::platform::writeFileWhole(secret, "new key", &why, true)) << why.toStdString();
    EXPECT_EQ(rightsOf(secret), mode_t(0600));
    ASSERT_TRUE(jov::platform::writeFileWhole(dir.filePath(QStringLiteral("fresh.key")), "key", &why, true));
    EXPECT_EQ(rightsOf(dir.filePath(QStringLiteral("fresh.key"))), mode_t(0600));

    ASSERT_TRUE(jov::platform::writeFileWhole(link, "through the link", &why)) << why.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(target), QByteArray("through the link"));

    // Refused: a folder in the way, a missing folder, no name; nothing is
    // left behind.
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    EXPECT_FALSE(jov::platform::writeFileWhole(dir.filePath(QStringLiteral("folder")), "x", &why));
    EXPECT_FALSE(jov::platform::writeFileWhole(dir.filePath(QStringLiteral("none/file")), "x", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(jov::platform::writeFileWhole(QString(), "x", &why));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.jovsave")}, QDir::Files | QDir::Hidden).isEmpty());

    // A check of the written file refuses it: the file stays as it was, its
    // new file is gone, the check's reason is given.
    QByteArray checked;
    const auto refuse = [&checked](const QString &written, QString *error) {
        checked = contentOf(written);
        *error = QStringLiteral("not whole");
        return false;
    };
    EXPECT_FALSE(jov::platform::writeFileWhole(link, "refused", &why, false, refuse));
    EXPECT_EQ(checked, QByteArray("refused")) << "the check reads the new file";
    EXPECT_EQ(why, QStringLiteral("not whole"));
    EXPECT_EQ(contentOf(target), QByteArray("through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.jovsave")}, QDir::Files | QDir::Hidden).isEmpty());
}

// Temporary files whose writer is gone are removed by the next save in
// their folder; a writer still at work (holding its lock) keeps its file,
// and files that only look alike are the user's.
TEST_F(SafeFiles, AWholeSaveRemovesTheLeftoversOfKilledSaves)
{
    const struct {
        const char *name;
        bool recognised;
    } names[] = {
        {".perso.vorloIOT.Ab12Cd.jovsave", true},
        {".x.000000.jovsave", true},
        {"perso.vorloIOT.Ab12Cd.jovsave", false}, // not hidden
        {".perso.Ab12C.jovsave", false},          // five characters
        {".perso.Ab-2Cd.jovsave", false},
        {"..Ab12Cd.jovsave", false},              // no name
        {".perso.Ab12Cd.jovsave~", false},
        {".notes.jovsave", false},
    };
    for (const auto &n : names)
        EXPECT_EQ(jov::platform::isSaveTemporaryName(QString::fromLatin1(n.name)), n.recognised) << n.name;

    write(QStringLiteral(".perso.vorloIOT.Ab12Cd.jovsave"), "a whole file of a killed save");
    write(QStringLiteral(".notes.jovsave"), "the user's");
    const QString busy = write(QStringLiteral(".other.vorloIOT.Zz99Yy.jovsave"), "being written");
    const int fd = ::open(QFile::encodeName(busy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(jov::platform::writeFileWhole(dir.filePath(QStringLiteral("saved.txt")), "new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".notes.jovsave", ".other.vorloIOT.Zz99Yy.jovsave", "saved.txt"}));
    ::close(fd);
    ASSERT_TRUE(jov::platform::writeFileWhole(dir.filePath(QStringLiteral("saved.txt")), "newer"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".notes.jovsave", "saved.txt"}));
}

// A file system whose locks fail: a save goes on without its lock and
// leaves nothing beside the file; a leftover cannot be told from a save at
// work and stays.  Where an exclusive lock needs a writer (NFS), leftovers
// are still removed.
TEST_F(SafeFiles, AWholeSaveNeedsNoLocks)
{
    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    const QString leftover = write(QStringLiteral(".saved.txt.Ab12Cd.jovsave"), "a killed save's");
    QString why;
    {
        const jovtest::BrokenLocks locks(jovtest::BrokenLocks::noLocks);
        EXPECT_TRUE(jov::platform::writeFileWhole(saved, "new", &why)) << why.toStdString();
        EXPECT_TRUE(jov::platform::writeFileWhole(saved, "newer", &why, true)) << why.toStdString();
    }
    EXPECT_EQ(contentOf(saved), QByteArray("newer"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".saved.txt.Ab12Cd.jovsave", "saved.txt"}));
    {
        const jovtest::BrokenLocks locks(jovtest::BrokenLocks::networkLocks);
        EXPECT_TRUE(jov::platform::writeFileWhole(saved, "newest", &why)) << why.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"saved.txt"}));
}

// A chain of links whose end is missing: the end is made, the links stay.
TEST_F(SafeFiles, AWholeSaveFollowsADanglingChainOfLinks)
{
    QDir(dir.path()).mkdir(QStringLiteral("dot"));
    const QString first = dir.filePath(QStringLiteral("settings.ini"));
    const QString middle = dir.filePath(QStringLiteral("dot/mid.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("dot/mid.ini"), first)); // relative, as users link
    ASSERT_TRUE(QFile::link(QStringLiteral("final.ini"), middle));
    QString why;
    ASSERT_TRUE(jov::platform::writeFileWhole(first, "through two links", &why)) << why.toStdString();
    EXPECT_TRUE(QFileInfo(first).isSymLink());
    EXPECT_TRUE(QFileInfo(middle).isSymLink());
    EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("dot/final.ini"))), QByteArray("through two links"));
    EXPECT_EQ(jov::platform::linkTarget(first), QFileInfo(dir.filePath(QStringLiteral("dot/final.ini"))).absoluteFilePath());
}

// A folder the disk fails to sync after the rename: the save is told as
// failed, with the disk's reason.
TEST_F(SafeFiles, AFolderThatFailsToSyncFailsTheSave)
{
    const QString path = dir.filePath(QStringLiteral("saved.txt"));
    QString why;
    jovtest::setFolderSyncError(EIO);
    const bool whole = jov::platform::writeFileWhole(path, "new", &why);
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("newer");
    const bool committed = jov::platform::commitDurably(file);
    jovtest::setFolderSyncError(0);
    EXPECT_FALSE(whole);
    EXPECT_EQ(why, QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_FALSE(committed);
}

} // namespace
