#include "settingsStore.h"

#include "platform/safeFiles.h"
#include "texts/linuxTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

Q_LOGGING_CATEGORY(lcSettings, "jov.settings")

namespace jov::services {

namespace {
int writes = 0;

bool failureReported = false;
QString pendingFailure;
std::function<void(const QString &)> failureHandler;

// The changes of this run that no write could store yet, and their file:
// the next write carries them.
QString unsavedPath;
QMap<QString, QString> unsavedChanges;

// How long a write waits for the lock of another running program.
constexpr int lockWaitMs = 4000;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a write failed: the system's reason, or a whole sentence of the
// program's texts.
struct WriteFailure {
    QString reason;
    bool lockHeld = false; // another running program holds the settings
};

// The reason told for a file that is no regular file.
QString notRegular(const QString &file)
{
    QString text = getLinuxString(ltNotARegularFile).arg(QDir::toNativeSeparators(file));
    if (text.endsWith(u'.')) // the sentence goes on in the message
        text.chop(1);
    return text;
}

void reportWriteFailure(const QString &file, const WriteFailure &failure)
{
    if (failureReported)
        return;
    failureReported = true;
    const QString reason = failure.reason.isEmpty() ? systemReason(EIO) : failure.reason;
    const QString message = failure.lockHeld
        ? getLinuxString(ltSettingsHeldByOther).arg(QDir::toNativeSeparators(file))
        : getLinuxString(ltSettingsNotSaved).arg(QDir::toNativeSeparators(file), reason);
    qCWarning(lcSettings).noquote() << "Settings not saved in" << file << ":" << reason;
    if (failureHandler)
        failureHandler(message);
    else
        pendingFailure = message;
}

// The values of a settings file as Qt's reader gives them, by key.
using SettingsContent = QMap<QString, QVariant>;

// The stored text of a value, false when the file holds it in another form
// (a list, a typed variant): such a value is damaged.
bool textOf(const QVariant &value, QString &text)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        text = value.toString();
        return true;
    default:
        text.clear();
        return false;
    }
}

SettingsContent contentOf(const QSettings &file)
{
    SettingsContent content;
    for (const QString &key : file.allKeys())
        content.insert(key, key.isEmpty() ? QVariant() : file.value(key)); // "" cannot be asked for
    return content;
}

// A key as the reader's callers name it: no empty part ("/e", "e/" and
// "a//b" are read from badly formed files, but no key reaches them).
bool isReachable(const QString &key)
{
    return !key.isEmpty() && key.split(u'/', Qt::SkipEmptyParts).join(u'/') == key;
}

// The settings text of a file: missing reads as empty.  A file that is no
// regular one (a pipe, a device) is never opened for good.
bool readSettingsBytes(const QString &path, QByteArray &bytes, QString &reason)
{
    bytes.clear();
    QFile file;
    int refusal = 0;
    if (!jov::platform::openRegularFile(file, path, nullptr, &refusal)) {
        if (refusal == ENOENT)
            return true;
        reason = refusal == jov::platform::notRegularFile ? notRegular(path) : systemReason(refusal);
        return false;
    }
    // One byte more than allowed tells a file that is too large.
    bytes = file.read(maxSettingsFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    if (bytes.size() > maxSettingsFileSize) {
        reason = systemReason(EFBIG);
        return false;
    }
    return true;
}

// The values of a settings text, read afresh: Qt's reader keeps what it
// last read of a file name while the file's size and time stay the same,
// so the text is read from a file of memory, under a name and a time of
// its own; nothing of it is left on any disk, whatever ends the program.
bool readValues(const QByteArray &bytes, SettingsContent &values, QString &reason)
{
    static std::atomic<qint64> reads{0};
    values.clear();
    if (bytes.isEmpty())
        return true;
    const int fd = ::memfd_create("JOVpagers.ini", MFD_CLOEXEC);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    // A time of its own (seconds after 1970 counted by the reads of the run).
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(++reads), 0}};
    if (!jov::platform::writeAll(fd, bytes) || ::futimens(fd, times) != 0) {
        reason = systemReason(errno);
        ::close(fd);
        return false;
    }
    bool read = false;
    {
        const QSettings file(QStringLiteral("/proc/self/fd/%1").arg(fd), QSettings::IniFormat);
        read = file.status() != QSettings::AccessError;
        if (read)
            values = contentOf(file);
        else
            reason = systemReason(EIO);
    }
    ::close(fd);
    return read;
}

// The settings text of these values, in the form Qt's reader reads: a
// section for the first part of a key, keys and texts escaped, a text
// quoted unless plain, ASCII throughout.
QByteArray escapedKey(const QString &key)
{
    QByteArray result;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_'
            || u == '.')
            result += char(u);
        else if (u == '/')
            result += '\\';
        else if (u < 0x100)
            result += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            result += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return result;
}

QByteArray escapedText(QString text)
{
    if (text.isEmpty())
        return QByteArray();
    // Plain when nothing in it has a meaning to the reader.
    const bool plain = !text.startsWith(u' ') && !text.endsWith(u' ')
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
               const char16_t u = c.unicode();
               return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                   || (u < 0x80 && QByteArrayView(" ./_-:+()").contains(char(u)));
           });
    if (plain)
        return text.toLatin1();
    if (text.startsWith(u'@'))
        text.prepend(u'@'); // else a typed value
    QByteArray result = "\"";
    bool afterNumber = false; // a hex digit would lengthen the number
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (u == '"' || u == '\\') {
            result += '\\';
            result += char(u);
            afterNumber = false;
        } else if (u >= 0x20 && u < 0x7f && !(afterNumber && hexDigit)) {
            result += char(u);
            afterNumber = false;
        } else {
            result += "\\x" + QByteArray::number(u, 16);
            afterNumber = true;
        }
    }
    return result + '"';
}

QByteArray settingsText(const QMap<QString, QString> &values)
{
    // "" is the general section, which comes first; a first part that
    // reads as that section stays in the key.
    QMap<QString, QByteArray> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        QString section = slash < 0 ? QString() : it.key().left(slash);
        if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            section.clear();
        const QString name = section.isEmpty() ? it.key() : it.key().mid(slash + 1);
        sections[section] += escapedKey(name) + '=' + escapedText(it.value()) + '\n';
    }
    QByteArray text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + (it.key().isEmpty() ? QByteArray("General") : escapedKey(it.key())) + "]\n" + it.value();
    }
    return text;
}

// The lock beside the settings file: a write holds it (flock) from its
// reading of the file to its rename.  A lock file left by a program that
// ended holds no lock and is taken at once (an earlier version's too: Qt's
// lock holds one while its owner lives); one held by a running program is
// waited for a few seconds.  A file system that gives no locks (a network
// home whose lock service does not answer) lets the write go on without.
class WriteLock
{
public:
    WriteLock() = default;
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;
    ~WriteLock()
    {
        if (m_fd < 0)
            return;
        ::unlink(m_name.constData()); // whoever waits on this file then takes a new one
        ::close(m_fd);
    }

    bool take(const QString &lockName, WriteFailure &failure)
    {
        m_name = QFile::encodeName(lockName);
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            int error = 0;
            bool held = false;
            m_fd = ::open(m_name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            struct stat opened, named;
            if (m_fd < 0)
                error = errno;
            else if (::fstat(m_fd, &opened) != 0)
                error = errno;
            else if (!S_ISREG(opened.st_mode))
                error = EISDIR; // told as no regular file below
            else if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
                held = true;
            else if (::lstat(m_name.constData(), &named) == 0 && named.st_dev == opened.st_dev
                     && named.st_ino == opened.st_ino)
                return true; // locked, or no lock to be had here
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
            if (held && clock.elapsed() > lockWaitMs) {
                failure.lockHeld = true;
                failure.reason = systemReason(EWOULDBLOCK);
                return false;
            }
            if (error != 0) {
                // A folder, a pipe or a link where the lock should be.
                struct stat named;
                const bool notAFile = error == ELOOP || error == EISDIR || error == ENXIO
                    || (::lstat(m_name.constData(), &named) == 0 && !S_ISREG(named.st_mode));
                failure.reason = notAFile ? notRegular(lockName)
                                          : QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(lockName),
                                                                          systemReason(error));
                return false;
            }
            ::usleep(20 * 1000);
        }
    }

private:
    QByteArray m_name;
    int m_fd = -1;
};

// Writes this run's changes into the file on disk: see the header.
bool writeChanges(const QString &path, const QMap<QString, QString> &changes, WriteFailure &failure)
{
    QString &reason = failure.reason;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        reason = systemReason(errno == EEXIST ? ENOTDIR : errno); // a file in the way of a folder
        return false;
    }
    WriteLock lock;
    if (!lock.take(path + QStringLiteral(".lock"), failure))
        return false;
    QByteArray bytes;
    SettingsContent disk;
    if (!readSettingsBytes(path, bytes, reason) || !readValues(bytes, disk, reason))
        return false;
    QMap<QString, QString> meant;
    for (auto it = disk.cbegin(); it != disk.cend(); ++it) {
        QString text;
        if (isReachable(it.key())) {
            textOf(it.value(), text); // a damaged value reads as its default, as the empty text does
            meant.insert(it.key(), text);
        }
    }
    meant.insert(changes);
    const QByteArray text = settingsText(meant);
    if (text.size() > maxSettingsFileSize) {
        reason = systemReason(EFBIG);
        return false;
    }
    const auto readsAsMeant = [&meant](const QString &written, QString *why) {
        const QSettings file(written, QSettings::IniFormat);
        const SettingsContent read = contentOf(file);
        bool same = file.status() == QSettings::NoError && read.keys() == meant.keys();
        for (auto it = read.cbegin(); same && it != read.cend(); ++it)
            same = it.value().typeId() == QMetaType::QString && it.value().toString() == meant.value(it.key());
        if (!same)
            *why = getLinuxString(ltSettingsNotReadBack);
        return same;
    };
    return jov::platform::writeFileWhole(path, text, &reason, false, readsAsMeant);
}

}

// The file shared by the keys open at the same time: its values as read,
// with this run's changes, which the last key to close writes.
struct OpenSettingsFile {
    QString path;
    SettingsContent values;
    QMap<QString, QString> changes;
    QString refusal; // not empty: no usable file, and why
};

namespace {
std::weak_ptr<OpenSettingsFile> openFile;
}

void setSettingsWriteFailureHandler(std::function<void(const QString &message)> handler)
{
    failureHandler = std::move(handler);
    if (failureHandler && !pendingFailure.isEmpty())
        failureHandler(std::exchange(pendingFailure, QString()));
}

void resetSettingsWriteFailure()
{
    failureReported = false;
    pendingFailure.clear();
    unsavedPath.clear();
    unsavedChanges.clear();
}

QString settingsFilePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/JOVWORKS/JOVpagers.ini";
}

SettingsKey::SettingsKey(const QString &keyPath)
{
    QString group = keyPath;
    group.replace('\\', '/');
    const QStringList parts = group.split('/', Qt::SkipEmptyParts);
    m_group = parts.join('/');

    const QString path = settingsFilePath();
    m_file = openFile.lock();
    if (m_file && m_file->path == path)
        return;
    m_file = std::make_shared<OpenSettingsFile>();
    m_file->path = path;
    openFile = m_file;
    QByteArray bytes;
    if (!readSettingsBytes(path, bytes, m_file->refusal))
        return;
    QString ignored;
    if (!readValues(bytes, m_file->values, ignored)) {
        // No file of memory to be had: the file itself.
        const QSettings file(path, QSettings::IniFormat);
        if (file.status() == QSettings::AccessError) {
            m_file->refusal = systemReason(EIO);
            return;
        }
        m_file->values = contentOf(file);
    }
    // What this run changed and could not store yet reads as changed.
    if (unsavedPath == path)
        for (auto it = unsavedChanges.cbegin(); it != unsavedChanges.cend(); ++it)
            m_file->values.insert(it.key(), it.value());
}

SettingsKey::~SettingsKey()
{
    if (m_file.use_count() != 1 || m_file->changes.isEmpty())
        return;
    // The changes an earlier write could not store go with these; a write
    // that fails keeps them all for the next one.
    QMap<QString, QString> changes = unsavedPath == m_file->path ? unsavedChanges : QMap<QString, QString>();
    changes.insert(std::exchange(m_file->changes, {}));
    WriteFailure failure;
    if (writeChanges(m_file->path, changes, failure)) {
        unsavedPath.clear();
        unsavedChanges.clear();
        return;
    }
    unsavedPath = m_file->path;
    unsavedChanges = changes;
    reportWriteFailure(m_file->path, failure);
}

int SettingsKey::writeCount()
{
    return writes;
}

QString SettingsKey::fullName(const QString &name) const
{
    return m_group.isEmpty() ? name : m_group + '/' + name;
}

bool SettingsKey::valueExists(const QString &name) const
{
    return m_file->refusal.isEmpty() && m_file->values.contains(fullName(name));
}

// The stored text of a value: false when absent.  A value the file holds in
// another form than a plain text (a list, a typed variant) is damaged.
bool SettingsKey::readStored(const QString &name, QString &text, bool &damaged) const
{
    damaged = false;
    text.clear();
    if (!valueExists(name))
        return false;
    damaged = !textOf(m_file->values.value(fullName(name)), text);
    return true;
}

bool SettingsKey::readBool(const QString &name, bool defaultValue)
{
    QString text;
    bool damaged = false;
    if (!readStored(name, text, damaged))
        return defaultValue;
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (damaged || !ok) {
        writeBool(name, defaultValue);
        return defaultValue;
    }
    return number != 0;
}

QString SettingsKey::storedString(const QString &name)
{
    QString text;
    bool damaged = false;
    if (!readStored(name, text, damaged))
        return QString();
    if (damaged) {
        put(name, QString());
        return QString();
    }
    return text;
}

QString SettingsKey::readString(const QString &name, const QString &defaultValue)
{
    const QString text = storedString(name);
    return text.isEmpty() ? defaultValue : text;
}

void SettingsKey::put(const QString &name, const QString &text)
{
    if (!m_file->refusal.isEmpty()) {
        // Kept for the first write that finds a sound file.
        if (unsavedPath != m_file->path)
            unsavedChanges.clear();
        unsavedPath = m_file->path;
        unsavedChanges.insert(fullName(name), text);
        reportWriteFailure(m_file->path, WriteFailure{m_file->refusal});
        return;
    }
    m_file->values.insert(fullName(name), text);
    m_file->changes.insert(fullName(name), text);
    ++writes;
}

void SettingsKey::writeBool(const QString &name, bool value)
{
    const QString text = value ? QStringLiteral("1") : QStringLiteral("0");
    QString stored;
    bool damaged = false;
    if (readStored(name, stored, damaged) && !damaged && stored == text)
        return;
    put(name, text);
}

void SettingsKey::writeString(const QString &name, const QString &text)
{
    QString stored;
    bool damaged = false;
    const bool present = readStored(name, stored, damaged);
    if (present && !damaged && stored == text)
        return;
    put(name, text);
}

} // namespace jov::services
