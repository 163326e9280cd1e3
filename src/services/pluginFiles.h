#pragma once
// Checks a plug-in library passes before it is loaded: loading runs its
// constructors, and the dynamic loader trusts the file it maps.
#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;

// True when only root or the user running the program can write the file
// and every folder above it: each is owned by root or by the user, and none
// is writable by the group (unless it is root's group or the user's own
// private group) or by others (a folder above the plug-in's own may be
// writable by others when its sticky bit keeps them off our entries).
// Symbolic links are checked along the path as given and along the path
// they lead to.  why receives the reason of a refusal.
bool isTrustedPluginFile(const QString &path, QString *why = nullptr);

// True when the file is a complete ELF shared object of this machine: its
// identification, class, byte order and machine are those of the running
// program, and its program headers and every segment they describe lie
// inside the file.  A truncated, empty or foreign file is refused.
bool isCompleteSharedObject(const QString &path, QString *why = nullptr);

// A library that brings the program down while it loads (a damaged file
// the checks above cannot see: a whole-sized copy whose tail is zeros)
// costs one start.  A marker naming the file is written before the library
// is loaded and removed once the loading is over; its writer holds a lock
// on it meanwhile.  A marker found unlocked was left by a crash: the file
// it names is refused from then on, as long as it stays the same file
// (same inode, size and modification time); a replaced file is tried
// again.  Markers and refusals live in the data folder's "loading" folder.
class TLibraryLoadMarker
{
public:
    explicit TLibraryLoadMarker(const QString &path);
    ~TLibraryLoadMarker(); // the loading is over
    TLibraryLoadMarker(const TLibraryLoadMarker &) = delete;
    TLibraryLoadMarker &operator=(const TLibraryLoadMarker &) = delete;

private:
    QByteArray m_marker;
    int m_fd = -1;
};

// True when the library brought a start down and has not changed since;
// why then names the file.  A marker a crash left for it becomes a refusal
// here, and the message telling it joins libraryCrashMessages.
bool libraryBroughtDownAStart(const QString &path, QString *why = nullptr);

// The messages of the libraries found since the last call to have brought
// a start down (each names its file), for the user; emptied by the call.
QStringList takeLibraryCrashMessages();

// Loads a library that passes every check above, under its load marker.
// Null otherwise: why then holds the reason, and refused tells whether a
// check refused the file (false: the loader itself failed).
std::unique_ptr<QLibrary> loadCheckedLibrary(const QString &path, QString *why, bool *refused);
