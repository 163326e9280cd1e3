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
// costs that start.  A marker naming the file is written before the
// library is loaded and removed once the loading is over; its writer holds
// a lock on it meanwhile, and a fault of the loading thread (a crash inside
// the loader or the library's start-up code, or its own abort; a crash
// signal another thread of the program sends to it with pthread_kill looks
// the same and counts too) marks it as a crash.  A signal sent from
// outside (kill -SEGV) is no crash of the
// library: a signal the program ignored stays ignored, any other ends the
// program as it would have.  A marker found unlocked was left by a start
// that died:
// - after a crash of the loading thread, the file is refused;
// - after any other death (the program killed, a logout, a power cut, a
//   fault of another thread) it is tried again, and refused only when the
//   next start that loads it dies too (a start that survives loading it
//   breaks the row).
// A refusal holds as long as the file stays the same (same inode, size and
// modification time); a replaced file is tried again.  When the disk keeps
// a refusal from being written, the markers stay and refuse the library
// again at the next start.  Markers and refusals live in the data folder's
// "loading" folder.
class TLibraryLoadMarker
{
public:
    explicit TLibraryLoadMarker(const QString &path);
    ~TLibraryLoadMarker(); // the loading is over
    TLibraryLoadMarker(const TLibraryLoadMarker &) = delete;
    TLibraryLoadMarker &operator=(const TLibraryLoadMarker &) = delete;

private:
    QString m_key;
    QByteArray m_marker;
    QByteArray m_crashed;
    int m_fd = -1;
    void *m_slot = nullptr; // where the crash handler finds the marker
};

// True when the library is refused for having brought starts down (see
// above) and has not changed since; why then gives the reason, message the
// text for the user naming the file.  Markers dead starts left for it
// become a verdict here, and a new refusal's message joins
// takeLibraryCrashMessages.
bool libraryBroughtDownAStart(const QString &path, QString *why = nullptr, QString *message = nullptr);

// The messages of the libraries refused since the last call (each names its
// file), for the user; emptied by the call.  The markers dead starts left
// for any library, whether this start loads it or not, are looked at first,
// so that the start after a crash tells it.
QStringList takeLibraryCrashMessages();

// Loads a library that passes every check above, under its load marker.
// Null otherwise: why then holds the reason, and refused tells whether a
// check refused the file (false: the loader itself failed); message gets
// the user's text when it is refused for having brought starts down.
std::unique_ptr<QLibrary> loadCheckedLibrary(const QString &path, QString *why, bool *refused,
                                             QString *message = nullptr);
