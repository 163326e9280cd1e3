#pragma once
// The folders the process flushed to the disk (fsync on a folder), as seen
// by an fsync of the test program's own that forwards to the C library.
// A test that calls these functions links that fsync in.
#include <QStringList>

namespace jovtest {

// Folders synced since the last clear, in order (absolute paths).
QStringList syncedFolders();
void clearSyncedFolders();
// Called after each folder sync (null: none), e.g. to end the process there.
void setAfterFolderSync(void (*hook)());
// Makes each folder sync from now on fail with that error (EIO, a disk
// that fails; 0: as the system answers).
void setFolderSyncError(int error);

} // namespace jovtest
