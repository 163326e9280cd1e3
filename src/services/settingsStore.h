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
// file is written atomically when the last open key object closes (keys
// open at the same time share the file, so a long task that keeps one key
// open writes the file once), and its folder is synced after the rename.
// A write is judged by the file written, read again as the store reads
// it: the same keys and values.  A badly formed file (a line without "=",
// an unclosed "[section", keys no caller reaches such as "/e" beside "e")
// thus takes the first write and is rewritten whole and sound, without the
// keys no caller reaches.  The lock Qt keeps beside the file
// during a write is taken at once when its owner is gone (a program that
// ended during a write).  Every write keeps the previous file as
// "JOVpagers.ini.previous" (or "previous2"... when that name holds a file
// that may keep more than the settings file) until its new file is known
// whole; a short file is replaced by it.  When it cannot be put back, it
// stays as "JOVpagers.ini.keep" (or "keep2"...), a plain copy the user can
// put back, and the message names it; writes leave these names alone.  A
// copy left by a write that was ended (killed, a power cut) is told apart
// by the settings file holding every value it holds, and removed by the
// next write.
//
// A write that cannot reach the disk (a full disk, a read-only file or
// folder, a file the store refused to read) is reported once a run: the failure handler gets one message naming the
// file and the reason; later failures stay quiet.
#include <QString>

#include <functional>
#include <memory>

class QSettings;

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

    std::shared_ptr<QSettings> m_file; // null: no usable file
    QString m_refusal;                 // why there is none
    QString m_group;
};

} // namespace jov::services
