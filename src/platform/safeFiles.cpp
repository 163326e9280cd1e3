#include "safeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jov::platform {

TfileKind fileKind(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return TfileKind::missing;
    return S_ISREG(info.st_mode) ? TfileKind::regular : TfileKind::other;
}

bool openRegularFile(QFile &file, const QString &path, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Opening without blocking: a pipe without a writer answers at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("%1 is not a regular file").arg(path));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    }
    return true;
}

bool syncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool commitDurably(QSaveFile &file)
{
    // What is still buffered is written first: a failure there (a full
    // disk) would otherwise pass unseen and the short file replace the
    // whole one.
    if (!file.flush()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit())
        return false;
    // The rename is done; a folder that cannot be synced (a file system
    // without that operation) still holds the new file.
    syncFolderOf(file.fileName());
    return true;
}

namespace {

const QLatin1String saveSuffix(".jovsave");
constexpr int saveTagLength = 6;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray randomTag()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray tag(saveTagLength, '0');
    for (char &c : tag)
        c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return tag;
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// Removes the temporary files of writeFileWhole in the folder whose writer
// is gone: the writer's lock can be taken.
void removeSaveLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".*") + saveSuffix},
                                            QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!isSaveTemporaryName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && sameFile(fd, path))
            ::unlink(path.constData());
        ::close(fd);
    }
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        written += n;
    }
    return true;
}

} // namespace

bool isSaveTemporaryName(const QString &fileName)
{
    // "." name "." tag ".jovsave", name not empty.
    if (!fileName.startsWith(u'.') || !fileName.endsWith(saveSuffix))
        return false;
    const qsizetype tagEnd = fileName.size() - saveSuffix.size();
    const qsizetype tagStart = tagEnd - saveTagLength;
    if (tagStart < 3 || fileName.at(tagStart - 1) != u'.')
        return false;
    for (qsizetype i = tagStart; i < tagEnd; ++i) {
        const QChar c = fileName.at(i);
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

bool writeFileWhole(const QString &path, const QByteArray &bytes, QString *error, bool privateFile,
                    const std::function<bool(const QString &written, QString *error)> &check)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    QString target = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        target = resolved.isEmpty() ? info.symLinkTarget() : resolved;
    }
    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray targetName = QFile::encodeName(target);

    removeSaveLeftovers(folder);

    struct stat existing;
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return fail(QStringLiteral("%1 is not a regular file").arg(target));
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        return fail(systemError(errno));

    // The temporary file: a name that says what it is, created here alone
    // and locked until the rename.
    QByteArray base = QFile::encodeName(QFileInfo(target).fileName());
    if (base.size() > 200)
        base.truncate(200);
    const QByteArray prefix = QFile::encodeName(folder) + "/." + base + '.';
    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = prefix + randomTag() + QByteArray(saveSuffix.data(), saveSuffix.size());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    privateFile ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(systemError(errno));
        }
        // A save of another program may have taken it for a leftover
        // between its creation and the lock: then another name.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !sameFile(fd, temporary)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return fail(QStringLiteral("no temporary file can be made in %1").arg(folder));

    const auto abandon = [&](int why) {
        ::unlink(temporary.constData());
        ::close(fd);
        return fail(systemError(why));
    };
    if (privateFile) {
        if (::fchmod(fd, 0600) != 0)
            return abandon(errno);
    } else if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        return abandon(errno);
    }
    // A full disk shows at the write or, with delayed allocation, at the
    // flush: either way the previous file stays.
    if (!writeAll(fd, bytes) || ::fdatasync(fd) != 0)
        return abandon(errno);
    if (check && !check(QFile::decodeName(temporary), error)) {
        ::unlink(temporary.constData());
        ::close(fd);
        return false;
    }
    if (::rename(temporary.constData(), targetName.constData()) != 0)
        return abandon(errno);
    ::close(fd);
    syncFolderOf(target);
    return true;
}

} // namespace jov::platform
