/*
 * Makes and looks after the per-process folder that holds key material, inside a per-user parent
 * folder. keyTempFolder creates both levels on demand through privateFolder and remembers the
 * result in one static string, which the path test and the removal functions read without creating
 * anything. A caller asks newKeyTempFilePath for a name, fills the file with writeSecretFile, and
 * later clears files or the whole folder. purgeStaleKeyTempFolders works on the parent instead, so
 * it needs no folder of its own.
 */
#include "services/keyFiles.h"

#include "platform/safeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace jov::services {
namespace {

// Shared by reference, so keyTempFolder and removeKeyTempFolder change the same string. Empty
// means no folder is in use.
QString &ownFolder()
{
    static QString folder;
    return folder;
}

// The base of the key folders: the user's runtime folder when there is one
// (private by design), else the temporary folder.
QString baseFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

QString parentFolder()
{
    return baseFolder() + QStringLiteral("/JOVpagers-keys-") + QString::number(::getuid());
}

// A folder of ours, not a link, closed to everybody else (created 0700 when
// missing; our own folder with wider rights is closed).
bool privateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // An existing entry is accepted here only provisionally, as mkdir does not tell what it is or
    // who owns it; the checks below decide.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    // lstat does not follow a symbolic link, so a link fails the directory test even when it
    // points to a folder.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // The mask 077 picks the group and other bits: 0755 leaves 055 and is narrowed to 0700, while
    // 0700 leaves 0.
    if ((info.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return false;
    return true;
}

bool processRuns(qint64 pid)
{
    // kill treats zero and negative numbers as process groups, and a larger number would not fit a
    // 32-bit pid_t.
    if (pid <= 0 || pid > 0x7FFFFFFF)
        return false;
    // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
    // belongs to somebody else.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString keyTempFolder()
{
    QString &folder = ownFolder();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    folder.clear();
    const QString parent = parentFolder();
    // The parent comes first because mkdir creates a single level.
    if (!privateFolder(parent))
        return {};
    const QString own = parent + u'/' + QString::number(QCoreApplication::applicationPid());
    if (!privateFolder(own))
        return {};
    folder = own;
    return folder;
}

QString newKeyTempFilePath()
{
    const QString folder = keyTempFolder();
    if (folder.isEmpty())
        return {};
    return folder + u'/' + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

bool isKeyTempFile(const QString &path)
{
    const QString folder = ownFolder();
    // The parent path must match exactly, so a file in a subfolder does not count; the file itself
    // need not exist.
    return !folder.isEmpty() && !path.isEmpty()
           && QFileInfo(path).absolutePath() == QFileInfo(folder).absoluteFilePath();
}

jov::platform::xml::ParseLimits keyDocumentLimits()
{
    jov::platform::xml::ParseLimits limits;
    limits.maxBytes = maxKeyDocumentSize;
    limits.maxAttributesPerElement = 32;
    return limits;
}

bool writeSecretFile(const QString &path, const QByteArray &content)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // The temporary file is created 0600; the rights are set again before
    // anything is written in case a file of that name existed.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return jov::platform::commitDurably(file);
}

void removeKeyTempFiles(const QStringList &keep)
{
    const QString folder = ownFolder();
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        bool kept = false;
        for (const QString &name : keep)
            kept = kept || (!name.isEmpty() && QFileInfo(name).absoluteFilePath() == entry.absoluteFilePath());
        if (!kept)
            QFile::remove(entry.absoluteFilePath());
    }
}

void removeKeyTempFolder()
{
    QString &folder = ownFolder();
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
    folder.clear();
}

int purgeStaleKeyTempFolders()
{
    const QString parent = parentFolder();
    // The directory test comes first because privateFolder would otherwise create a missing parent
    // just to find it empty.
    if (!QFileInfo(parent).isDir() || !privateFolder(parent))
        return 0;
    int removed = 0;
    const QFileInfoList entries = QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        bool number = false;
        const qint64 pid = entry.fileName().toLongLong(&number);
        // A folder named 1234 stays while process 1234 runs; a name that is not a number belongs
        // to no process and is removed.
        if (number && (pid == QCoreApplication::applicationPid() || processRuns(pid)))
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace jov::services
