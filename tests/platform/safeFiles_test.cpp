// Files as the program opens and saves them: what a chosen path names, a
// named pipe that is never waited on, and a save that reaches the disk
// with its folder.
#include "platform/safeFiles.h"
#include "support/syncedFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace
