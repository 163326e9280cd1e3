#pragma once
// The store of the per-user settings: one INI file at the XDG configuration
// location ($XDG_CONFIG_HOME/JOVWORKS/JOVpagers.ini), kept with the key and
// value names of the registry key the program was designed with.  A key path
// ("", "Modes", "Modes\15") is a group of the file; booleans are stored as
// 0 and 1 (any other integer reads as true).
//
// Every access catches its own errors: a missing, unreadable or oversized
// file reads as absent values and drops writes; a value of the wrong kind
// (a boolean that is no integer, a text that the file holds as a list or a
// typed variant) reads as its default and is rewritten sound at once.
// Writes happen only when the value is absent or holds another value; the
// file is written when the last open key object closes (keys open at the
// same time share the file, so a long task that keeps one key open writes
// the file once).
//
// The file on disk is at every moment the whole file before a write or the
// whole file after it.  A write takes the lock beside the file
// ("JOVpagers.ini.lock", taken at once when its owner is gone, given up
// after a few seconds, done without on a file system that gives no locks),
// reads the file on disk again and applies its own changes to it only, so
// that two running programs writing different values both keep theirs (the
// callers that write every switch of a group from memory write those too).
// Every value is written as a text: a value of the wrong kind as an empty
// one, which reads as its default as before; keys no caller reaches ("/e"
// beside "e") are left out.  The file is read through a file of memory, so
// that no copy of it is ever left elsewhere.  The new file is written
// beside the settings file (beside the end of its chain of links when it is
// a symbolic link, the links staying) under a temporary name, read again
// with a reader of its own and compared with what was meant, synced,
// renamed over the settings file, and the folder is synced.  A write that
// fails anywhere leaves the settings file as it was and removes only its
// own new file; the new files of a write that was killed are removed by
// the next write.  The changes a failed write could not store stay
// pending: the next write of the run carries them.
//
// A write that fails (a full disk, a read-only file or folder, a file that
// is no regular one, a lock held too long by another running program) is
// reported once a run: the failure handler gets one message naming the
// file and the reason; later failures stay quiet.
#include <QString>

#include <functional>
#include <memory>

namespace jov::services {

// The settings file in force (follows XDG_CONFIG_HOME).
QString settingsFilePath();

// Largest settings file read; a bigger one is left alone (defaults apply).
inline constexpr qint64 maxSettingsFileSize = 1024 * 1024;

// Receives the message of the first settings write that failed (the text
// in force, the file and the system's reason).  A failure before a handler
// is set is handed over when it is set; null removes the handler.
void setSettingsWriteFailureHandler(std::function<void(const QString &message)> handler);
// Forgets that a failure was reported (a new run, for the tests).
void resetSettingsWriteFailure();

struct OpenSettingsFile;

class SettingsKey
{
public:
    // Opens the key of that path below the settings key ("" is the settings
    // key itself; "\" and "/" both separate levels).
    explicit SettingsKey(const QString &keyPath = QString());
    ~SettingsKey();
    SettingsKey(const SettingsKey &) = delete;
    SettingsKey &operator=(const SettingsKey &) = delete;

    bool valueExists(const QString &name) const;

    // The stored boolean, or defaultValue when absent or damaged.
    bool readBool(const QString &name, bool defaultValue);
    // The stored text, or defaultValue when absent, empty or damaged.
    QString readString(const QString &name, const QString &defaultValue);
    // The stored text, empty when absent or damaged.
    QString storedString(const QString &name);

    // Written only when absent or different.
    void writeBool(const QString &name, bool value);
    void writeString(const QString &name, const QString &text);

    // Values written through any key since the start of the process.
    static int writeCount();

private:
    QString fullName(const QString &name) const;
    bool readStored(const QString &name, QString &text, bool &damaged) const;
    void put(const QString &name, const QString &text);

    std::shared_ptr<OpenSettingsFile> m_file; // shared by the keys open at the same time
    QString m_group;
};

} // namespace jov::services
