#include "safeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <climits>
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

bool openRegularFile(QFile &file, const QString &path, QString *error, int *refusal)
{
    const auto fail = [error, refusal](int why, const QString &text) {
        if (error)
            *error = text;
        if (refusal)
            *refusal = why;
        return false;
    };
    // Opening without blocking: a pipe without a writer answers at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        return fail(why, QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(why))));
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(notRegularFile, QStringLiteral("%1 is not a regular file").arg(path));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(EIO, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    }
    return true;
}

QString linkTarget(const QString &path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    // As many links as the system follows in a path.
    for (int link = 0; link < 40; ++link) {
        const QByteArray name = QFile::encodeName(target);
        struct stat info;
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        QByteArray next(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), next.data(), size_t(next.size()));
        if (n <= 0 || n >= next.size())
            break;
        next.truncate(n);
        // A relative link names a file of the link's own folder.
        target = QDir::cleanPath(QFileInfo(target).dir().absoluteFilePath(QFile::decodeName(next)));
    }
    return target;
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

bool syncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // a folder that cannot be opened cannot be synced either: nothing failed
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EOPNOTSUPP && errno != ENOTSUP)
        error = errno;
    ::close(fd);
    errno = error;
    return error == 0;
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
    return syncFolderOf(file.fileName());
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
// is gone: the writer's lock can be taken.  A file system without locks
// cannot tell a writer that is gone: its leftovers stay.
void removeSaveLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".*") + saveSuffix},
                                            QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!isSaveTemporaryName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // Opened for writing where it can be: a network file system locks
        // whole files as byte ranges, an exclusive one only for a writer.
        int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && sameFile(fd, path))
            ::unlink(path.constData());
        ::close(fd);
    }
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
    const QString target = linkTarget(path);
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
    // and locked until the rename (where the file system gives locks).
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
        // between its creation and the lock (it holds the lock, or the name
        // is gone): that save removes it, and this one takes another name.
        // No lock to be had (ENOLCK...) leaves no save able to take it.
        const bool takenByAnother = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (takenByAnother || !sameFile(fd, temporary)) {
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
    if (!syncFolderOf(target))
        return fail(systemError(errno));
    return true;
}

} // namespace jov::platform
