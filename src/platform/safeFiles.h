#pragma once
// Files on disk as the program reads and writes them:
// - what a user chooses is told apart as missing, a regular file, or
//   something else (a folder, a pipe, a device) that is never opened;
// - a file is opened for reading only when it is a regular file, so that a
//   named pipe never blocks the program;
// - a file written whole (temporary file, then rename) is made durable by
//   syncing its folder after the rename, so that a power cut right after a
//   save cannot bring the previous version back.
#include <QString>

#include <functional>

class QFile;
class QSaveFile;

namespace jov::platform {

enum class TfileKind { missing, regular, other };

// What the path names (symbolic links followed).
TfileKind fileKind(const QString &path);

// What openRegularFile refused: the path names no regular file.
inline constexpr int notRegularFile = -1;

// Opens the file read-only when it is a regular file; a pipe, a folder or
// a device is refused without waiting for a writer.  error (when given)
// receives the reason of a refusal; refusal (when given) the system's
// error number of a refusal (ENOENT: missing), or notRegularFile.
bool openRegularFile(QFile &file, const QString &path, QString *error = nullptr, int *refusal = nullptr);

// The file a path names once its symbolic links are followed to the end of
// their chain, that end missing or not; the path itself when it is no link.
// A chain that does not end (a loop) gives its last link.
QString linkTarget(const QString &path);

// Writes the bytes whole to the descriptor, again after an interruption;
// false with errno set (ENOSPC when the disk takes no more) on a failure.
bool writeAll(int fd, const QByteArray &bytes);

// Flushes the folder that holds the path to the disk; false, with errno
// set, when the disk answered an error (a file system that cannot sync a
// folder is not one).
bool syncFolderOf(const QString &path);

// Commits a file written through QSaveFile, then syncs its folder; false
// when either failed.
bool commitDurably(QSaveFile &file);

// Writes the file whole or not at all: the bytes go to a temporary file of
// the same folder, named "." + the file's name + "." + six random letters
// and digits + ".jovsave", which is then renamed over the file, and the
// folder is synced.  A program killed before the rename leaves only such a
// name beside the user's files, and each save removes the ones of its
// folder whose writer is gone (a writer holds a lock on its temporary file
// until the rename; on a file system that gives no locks, a network one
// whose lock service does not answer, the save goes on without it and the
// leftovers stay).  A temporary file the save made and does not use is
// removed.  The file keeps the rights of the file it replaces; a
// new one gets 0666 less the umask, or 0600 with privateFile.  A symbolic
// link is followed to the end of its chain: the file it names is replaced
// (made when missing), the links stay.  check, when given, is
// handed the temporary file's name once its bytes are on the disk, before
// the rename: false (with its reason in the error) abandons the save.
// error receives the reason of a failure; a folder that the disk fails to
// sync after the rename is one (the new file may not outlive a power cut).
bool writeFileWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                    bool privateFile = false,
                    const std::function<bool(const QString &written, QString *error)> &check = {});

// Whether a file name is that of a temporary file of writeFileWhole.
bool isSaveTemporaryName(const QString &fileName);

} // namespace jov::platform
