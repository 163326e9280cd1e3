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
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

// How long a write waits for the lock of another running program.
constexpr int lockWaitMs = 4000;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void reportWriteFailure(const QString &file, const QString &reason)
{
    if (failureReported)
        return;
    failureReported = true;
    const QString message = getLinuxString(ltSettingsNotSaved).arg(QDir::toNativeSeparators(file), reason);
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

// The settings text of a file: missing reads as empty.
bool readSettingsBytes(const QString &path, QByteArray &bytes, QString &reason)
{
    bytes.clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        reason = systemReason(errno);
        return false;
    }
    struct stat info;
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EISDIR;
    else if (info.st_size > maxSettingsFileSize)
        error = EFBIG;
    char block[65536];
    while (error == 0) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        else if (n == 0)
            break;
        else if (bytes.size() + n > maxSettingsFileSize)
            error = EFBIG;
        else
            bytes.append(block, n);
    }
    ::close(fd);
    if (error != 0)
        reason = systemReason(error);
    return error == 0;
}

// The values of a settings text, read afresh: Qt's reader keeps what it
// last read of a file name while the file's size and time stay the same,
// so the text is read under a name of its own.  When the temporary folder
// takes no copy (full, or not a folder), a write makes it beside the
// settings file under the name of the program's new files, which the next
// write removes if a kill leaves it.
bool readValues(const QByteArray &bytes, SettingsContent &values, QString &reason,
                const QString &settingsFolder = QString())
{
    values.clear();
    if (bytes.isEmpty())
        return true;
    const auto copied = [&bytes, &reason](QTemporaryFile &copy) {
        if (!copy.open()) {
            reason = copy.errorString();
            return false;
        }
        // Locked as the program's new files are, so that no other save in
        // the settings folder takes it for a leftover.
        ::flock(copy.handle(), LOCK_EX | LOCK_NB);
        for (qsizetype written = 0; written < bytes.size();) {
            const ssize_t n = ::write(copy.handle(), bytes.constData() + written, size_t(bytes.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                reason = systemReason(n < 0 ? errno : ENOSPC);
                return false;
            }
            written += n;
        }
        return true;
    };
    QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/JOVpagers-XXXXXX.ini"));
    QTemporaryFile beside(settingsFolder + QStringLiteral("/.JOVpagers.ini.XXXXXX.jovsave"));
    QTemporaryFile *copy = &temporary;
    if (!copied(temporary)) {
        if (settingsFolder.isEmpty() || !copied(beside))
            return false;
        struct stat opened, named; // not taken for a leftover before its lock
        if (::fstat(beside.handle(), &opened) != 0
            || ::lstat(QFile::encodeName(beside.fileName()).constData(), &named) != 0
            || opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
            reason = systemReason(EIO);
            return false;
        }
        copy = &beside;
    }
    const QSettings file(copy->fileName(), QSettings::IniFormat);
    if (file.status() == QSettings::AccessError) {
        reason = systemReason(EIO);
        return false;
    }
    values = contentOf(file);
    return true;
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

// Makes the folders of the settings file as the store makes them.
bool makeFolders(const QString &path, QString &reason)
{
    QString partial;
    for (const QString &part : QFileInfo(path).absolutePath().split(u'/', Qt::SkipEmptyParts)) {
        partial += u'/' + part;
        const QByteArray name = QFile::encodeName(partial);
        struct stat info;
        if (::stat(name.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                reason = systemReason(ENOTDIR);
                return false;
            }
        } else if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
            reason = systemReason(errno);
            return false;
        }
    }
    return true;
}

// The lock beside the settings file: a write holds it (flock) from its
// reading of the file to its rename.  A lock file left by a program that
// ended holds no lock and is taken at once (an earlier version's too: Qt's
// lock holds one while its owner lives); one held by a running program is
// waited for a few seconds.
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

    bool take(const QString &lockName, QString &reason)
    {
        m_name = QFile::encodeName(lockName);
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            int error = 0;
            m_fd = ::open(m_name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            struct stat opened, named;
            if (m_fd < 0)
                error = errno == ELOOP ? EEXIST : errno;
            else if (::fstat(m_fd, &opened) != 0 || !S_ISREG(opened.st_mode))
                error = EEXIST;
            else if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
                error = errno == EWOULDBLOCK ? 0 : errno;
            else if (::lstat(m_name.constData(), &named) == 0 && named.st_dev == opened.st_dev
                     && named.st_ino == opened.st_ino)
                return true;
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
            if (error == 0 && clock.elapsed() > lockWaitMs)
                error = EWOULDBLOCK;
            if (error != 0) {
                reason = QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(lockName), systemReason(error));
                return false;
            }
            ::usleep(20 * 1000);
        }
    }

private:
    QByteArray m_name;
    int m_fd = -1;
};

// The folder of the settings file, of its target when it is a link.
QString folderOfTarget(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return QFileInfo(target.isEmpty() ? path : target).absolutePath();
}

// Writes this run's changes into the file on disk: see the header.
bool writeChanges(const QString &path, const QMap<QString, QString> &changes, QString &reason)
{
    if (!makeFolders(path, reason))
        return false;
    WriteLock lock;
    if (!lock.take(path + QStringLiteral(".lock"), reason))
        return false;
    QByteArray bytes;
    SettingsContent disk;
    if (!readSettingsBytes(path, bytes, reason) || !readValues(bytes, disk, reason, folderOfTarget(path)))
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
            *why = systemReason(EIO);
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
    if (readValues(bytes, m_file->values, ignored))
        return;
    // No copy can be read (a full temporary folder): the file itself.
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() == QSettings::AccessError)
        m_file->refusal = systemReason(EIO);
    else
        m_file->values = contentOf(file);
}

SettingsKey::~SettingsKey()
{
    if (m_file.use_count() != 1 || m_file->changes.isEmpty())
        return;
    QString reason;
    if (!writeChanges(m_file->path, std::exchange(m_file->changes, {}), reason))
        reportWriteFailure(m_file->path, reason.isEmpty() ? systemReason(EIO) : reason);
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
        reportWriteFailure(m_file->path, m_file->refusal);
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
