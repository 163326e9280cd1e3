/*
 * Forwards each fsync call and, for a folder, records its path, runs the hook and can replace the
 * result with a chosen error. The mutex guards the list of paths.
 */
#include "syncedFolders.h"

#include <QFile>
#include <QMutex>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QMutex mutex;
QStringList folders;
void (*afterFolderSync)() = nullptr;
std::atomic<int> folderSyncError{0};

} // namespace

// Takes the place of the C library's fsync in the test programs that use
// this file; the real one runs in every case.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // RTLD_NEXT looks past this definition, which would otherwise end up calling itself.
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        char target[4096];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        // readlink adds no terminator, so n alone bounds the path.
        const ssize_t n = readlink(link.constData(), target, sizeof target - 1);
        if (n > 0) {
            QMutexLocker lock(&mutex);
            folders.append(QFile::decodeName(QByteArray(target, n)));
        }
    }
    int result = real ? real(fd) : 0;
    const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    // The mutex is already released here, so the hook may call syncedFolders() without deadlock.
    if (afterFolderSync && folder)
        afterFolderSync();
    // With EIO set, a folder is still synced first, yet the caller gets -1 and errno EIO.
    if (folder && folderSyncError.load() != 0) {
        errno = folderSyncError.load();
        result = -1;
    }
    return result;
}

namespace jovtest {

void setAfterFolderSync(void (*hook)())
{
    afterFolderSync = hook;
}

void setFolderSyncError(int error)
{
    folderSyncError = error;
}

QStringList syncedFolders()
{
    QMutexLocker lock(&mutex);
    return folders;
}

void clearSyncedFolders()
{
    QMutexLocker lock(&mutex);
    folders.clear();
}

} // namespace jovtest
