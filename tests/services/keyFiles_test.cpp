// The private folder of the key files.
#include "services/keyFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace jov::services;

// Permission bits of the path itself: lstat does not follow a link, and the mask drops the file
// type. -1 means that the path does not exist or cannot be read, which no real mode can equal.
int modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

class KeyFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A null array means that the variable was not set, which TearDown tells apart from an
        // empty value.
        saved = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // Runs while the variable still points into the test's own folder, before the old value is
        // put back.
        removeKeyTempFolder();
        if (saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved);
    }
    QTemporaryDir runtime;
    QByteArray saved;
};

TEST_F(KeyFiles, FilesAreTheUsersAloneInAFolderOfTheProcess)
{
    const QString path = newKeyTempFilePath() + ".xml";
    ASSERT_FALSE(path.isEmpty());
    const QString folder = keyTempFolder();
    EXPECT_TRUE(path.startsWith(runtime.path()));
    EXPECT_EQ(QFileInfo(folder).fileName(), QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(QFileInfo(folder).absolutePath()), 0700);

    ASSERT_TRUE(writeSecretFile(path, "secret"));
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_TRUE(isKeyTempFile(path));
    EXPECT_FALSE(isKeyTempFile(runtime.path() + "/other.xml"));

    // A file of that name made by someone else with wider rights is
    // replaced by one of the user's alone.
    const QString open = newKeyTempFilePath();
    QFile wide(open);
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    // Closed before the rights are widened by chmod, because the rights given at creation are
    // narrowed by the umask.
    wide.close();
    ::chmod(QFile::encodeName(open).constData(), 0666);
    ASSERT_TRUE(writeSecretFile(open, "key"));
    EXPECT_EQ(modeOf(open), 0600);
}

TEST_F(KeyFiles, RemovalAtCommandEndShutdownAndNextStart)
{
    const QString kept = newKeyTempFilePath() + ".tmp.dll";
    const QString dropped = newKeyTempFilePath() + ".xml";
    ASSERT_TRUE(writeSecretFile(kept, "a"));
    ASSERT_TRUE(writeSecretFile(dropped, "b"));
    // The argument lists the files to keep; the other key files of this process go.
    removeKeyTempFiles({kept});
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(dropped));

    // The folders of programs no longer running go; this one stays.
    const QString parent = QFileInfo(keyTempFolder()).absolutePath();
    // The folder name is a process number above the highest that Linux gives out, so no running
    // program can own it.
    const QString crashed = parent + "/999999999";
    ASSERT_TRUE(QDir().mkpath(crashed));
    QFile left(crashed + "/left.xml");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    // One folder counted: the crashed one. The folder of the running process is neither removed
    // nor counted.
    EXPECT_EQ(purgeStaleKeyTempFolders(), 1);
    EXPECT_FALSE(QFileInfo::exists(crashed));
    EXPECT_TRUE(QFile::exists(kept));

    removeKeyTempFolder();
    EXPECT_FALSE(QFile::exists(kept));
    // A new file later makes the folder again.
    EXPECT_TRUE(writeSecretFile(newKeyTempFilePath(), "c"));
}

TEST_F(KeyFiles, AFolderOfAnotherUserOrALinkIsNotUsed)
{
    // The parent is a link to somewhere else: no key folder there.
    QTemporaryDir elsewhere;
    // Must match the name that the key folder code uses under the runtime folder, or the link
    // would not stand in its way.
    const QString parent = runtime.path() + "/JOVpagers-keys-" + QString::number(::getuid());
    ASSERT_TRUE(QFile::link(elsewhere.path(), parent));
    EXPECT_TRUE(keyTempFolder().isEmpty());
    EXPECT_TRUE(newKeyTempFilePath().isEmpty());
    // The path is empty here, and writing to it must fail instead of creating a file elsewhere.
    EXPECT_FALSE(writeSecretFile(newKeyTempFilePath(), "x"));
    // Removes the link and not its target. The next call must then make a real folder, so the
    // refusal is not remembered.
    QFile::remove(parent);
    EXPECT_FALSE(keyTempFolder().isEmpty());
}

} // namespace
