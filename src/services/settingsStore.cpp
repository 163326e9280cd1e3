#include "settingsStore.h"

#include "platform/safeFiles.h"
#include "texts/linuxTexts.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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
// The file object shared by the keys open at the same time, and whether
// it holds values not yet on disk.
std::weak_ptr<QSettings> openFile;
bool unsaved = false;

bool failureReported = false;
QString pendingFailure;
std::function<void(const QString &)> failureHandler;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// keptCopy: the previous whole file, left under a second name because it
// could not be put back.
void reportWriteFailure(const QString &file, const QString &reason, const QString &keptCopy = QString())
{
    if (failureReported)
        return;
    failureReported = true;
    const QString message = keptCopy.isEmpty()
        ? getLinuxString(ltSettingsNotSaved).arg(QDir::toNativeSeparators(file), reason)
        : getLinuxString(ltSettingsKeptAside)
              .arg(QDir::toNativeSeparators(file), reason, QDir::toNativeSeparators(keptCopy));
    qCWarning(lcSettings).noquote() << "Settings not saved in" << file << ":" << reason
                                    << (keptCopy.isEmpty() ? QString() : "- the previous file is " + keptCopy);
    if (failureHandler)
        failureHandler(message);
    else
        pendingFailure = message;
}

// A key as the reader's callers name it: no empty part ("/e", "e/" and
// "a//b" are read from badly formed files, but no key reaches them).
bool isReachable(const QString &key)
{
    return !key.isEmpty() && key.split(u'/', Qt::SkipEmptyParts).join(u'/') == key;
}

// Drops the keys no caller reaches: the writer would write them under the
// name of another value, or of none, and the file read again would not
// hold what was written.
void keepReachableKeysOnly(QSettings &file)
{
    const QStringList keys = file.allKeys();
    if (std::all_of(keys.cbegin(), keys.cend(), isReachable))
        return;
    QList<std::pair<QString, QVariant>> values;
    for (const QString &key : keys)
        if (isReachable(key))
            values.append({key, file.value(key)});
    file.clear();
    for (const auto &[key, value] : std::as_const(values))
        file.setValue(key, value);
}

// The values of a settings file as the store reads them, by key.
using SettingsContent = QMap<QString, QVariant>;

SettingsContent contentOf(const QSettings &file)
{
    SettingsContent content;
    for (const QString &key : file.allKeys())
        content.insert(key, key.isEmpty() ? QVariant() : file.value(key)); // "" cannot be asked for
    return content;
}

// Whether two values read are the same: a value of a type without a
// comparison is compared by its stream form.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a == b)
        return true;
    if (a.metaType() != b.metaType())
        return false;
    QByteArray first, second;
    QDataStream firstStream(&first, QIODevice::WriteOnly), secondStream(&second, QIODevice::WriteOnly);
    firstStream << a;
    secondStream << b;
    return first == second;
}

bool sameContent(const SettingsContent &a, const SettingsContent &b)
{
    return a.keys() == b.keys()
        && std::equal(a.cbegin(), a.cend(), b.cbegin(), [](const QVariant &x, const QVariant &y) { return sameValue(x, y); });
}

// A name of its own for every reading of the written file: Qt's reader
// keeps what it last read or wrote of a file by name, and would give it
// back without reading the disk again.
QString readingName(const QString &path)
{
    static int readings = 0;
    return QFileInfo(path).path() + QStringLiteral("/.%1.%2.%3.check")
                                        .arg(QFileInfo(path).fileName())
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(++readings);
}

// Removes the reading names of programs that are gone (ended between
// making one and removing it).
void removeAbandonedReadingNames(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = u'.' + info.fileName() + u'.';
    const QStringList names = QDir(info.path()).entryList({prefix + QStringLiteral("*.check")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).section(u'.', 0, 0).toLongLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(info.path() + u'/' + name);
    }
}

// Whether the settings file on disk reads, with the store's reader, as the
// values that were written: a file the disk cut short loses a value or the
// end of one.
bool readsAs(const QString &path, const SettingsContent &written)
{
    const QString name = readingName(path);
    bool same = false;
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) == 0) {
        {
            const QSettings disk(name, QSettings::IniFormat);
            same = disk.status() != QSettings::AccessError && sameContent(contentOf(disk), written);
        }
        ::unlink(QFile::encodeName(name).constData());
        return same;
    }
    // No second name can be made there: a copy elsewhere is read.
    QFile file(path);
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/JOVpagers.XXXXXX.ini"));
    if (!file.open(QIODevice::ReadOnly) || !copy.open() || copy.write(file.readAll()) != file.size() || !copy.flush())
        return false;
    const QSettings disk(copy.fileName(), QSettings::IniFormat);
    return disk.status() != QSettings::AccessError && sameContent(contentOf(disk), written);
}

// The value names ("section" LF "name") a settings text holds on whole
// lines: a last line without its end may have been cut and is left out.
QSet<QByteArray> valuesOnWholeLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // empty after a last line ended, else that line unended
    QSet<QByteArray> names;
    QByteArray section;
    for (const QByteArray &line : std::as_const(lines)) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']'))
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
        else if (const qsizetype equals = trimmed.indexOf('='); equals > 0)
            names.insert(section + '\n' + trimmed.left(equals).trimmed());
    }
    return names;
}

// Whether a copy under a write's own name was left by a write that was
// ended (killed, a power cut): it is the settings file itself (ended before
// the new file was in place), or the settings file holds, on whole lines,
// every value the copy holds (ended after), so the copy keeps nothing of
// its own but older values.  A copy beside a file the disk cut short holds
// more and stays.
bool isLeftByAnEndedWrite(const QByteArray &settings, const QByteArray &copyName, bool existed,
                          const struct stat &settingsInfo)
{
    struct stat info;
    if (::lstat(copyName.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (existed && info.st_dev == settingsInfo.st_dev && info.st_ino == settingsInfo.st_ino)
        return true;
    QFile current(QFile::decodeName(settings)), copy(QFile::decodeName(copyName));
    if (!current.open(QIODevice::ReadOnly) || !copy.open(QIODevice::ReadOnly)
        || current.size() > maxSettingsFileSize || copy.size() > maxSettingsFileSize)
        return false;
    return valuesOnWholeLines(current.readAll()).contains(valuesOnWholeLines(copy.readAll()));
}

// The second names of the settings file: a write keeps the previous file
// under "JOVpagers.ini.previous" (or "previous2"...) until its new file is
// known whole; a previous file that could not be put back is named to the
// user as "JOVpagers.ini.keep" (or "keep2"...).  The two are told apart by
// name only, so that a copy the user puts back is a plain settings file.
constexpr int secondNameCount = 20;

QByteArray secondName(const QByteArray &settings, const char *kind, int index)
{
    return settings + '.' + kind + (index == 0 ? QByteArray() : QByteArray::number(index + 1));
}

bool nameIsFree(const QByteArray &name)
{
    struct stat info;
    return ::lstat(name.constData(), &info) != 0 && errno == ENOENT;
}

// Copies named to the user by this process: never taken for copies left
// by an ended write (they may be, once a later write has put every value
// back, but still hold the values as they were).
QSet<QByteArray> &namedCopies()
{
    static QSet<QByteArray> names;
    return names;
}

// Removes the copies left by ended writes and gives the name this write's
// copy takes (empty when every one is taken by a copy that holds more).
QByteArray ownCopyName(const QByteArray &settings, bool existed, const struct stat &settingsInfo)
{
    QByteArray free;
    for (int index = 0; index < secondNameCount; ++index) {
        const QByteArray name = secondName(settings, "previous", index);
        if (!nameIsFree(name) && !namedCopies().contains(name)
            && isLeftByAnEndedWrite(settings, name, existed, settingsInfo)) {
            qCInfo(lcSettings).noquote() << "Copy left by an ended write removed:" << QFile::decodeName(name);
            ::unlink(name.constData());
        }
        if (free.isEmpty() && nameIsFree(name))
            free = name;
    }
    return free;
}

// Gives a previous file that could not be put back a name of its own for
// the user, which no write takes; the name it holds now when none can be
// given.
QByteArray nameKeptCopy(const QByteArray &settings, const QByteArray &copy)
{
    for (int index = 0; index < secondNameCount; ++index) {
        const QByteArray name = secondName(settings, "keep", index);
        if (::link(copy.constData(), name.constData()) == 0) {
            ::unlink(copy.constData());
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    namedCopies().insert(copy);
    return copy;
}

// Why the file cannot be written, empty when it can: the folders are made
// as the store makes them, the file is opened for writing (never
// truncated), then a file of the size to write is tried beside it.
QString writeFailureReason(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString folder = QFileInfo(absolute).absolutePath();
    QString partial;
    for (const QString &part : folder.split(u'/', Qt::SkipEmptyParts)) {
        partial += u'/' + part;
        const QByteArray name = QFile::encodeName(partial);
        struct stat info;
        if (::stat(name.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return systemReason(ENOTDIR);
        } else if (::mkdir(name.constData(), 0700) != 0) {
            return systemReason(errno);
        }
    }
    const QByteArray file = QFile::encodeName(absolute);
    struct stat info;
    if (::stat(file.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return systemReason(EISDIR);
        const int fd = ::open(file.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return systemReason(errno);
        ::close(fd);
    }
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return systemReason(errno);
    QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.JOVpagers.ini.XXXXXX"));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return systemReason(errno);
    const QByteArray block(4096, ' ');
    const qint64 size = std::max<qint64>(QFileInfo(absolute).size(), 0)  + block.size();
    int error = 0;
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, block.constData(), size_t(std::min<qint64>(block.size(), size - written)));
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += n;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return error == 0 ? QString() : systemReason(error);
}

// Qt's lock beside the settings file, left by a program that ended during
// a write: an empty one names no owner, and Qt would wait for it to grow
// stale (30 s).  Its owner holds a lock on it while it lives, so one that
// can be locked here has none and is removed.
void removeAbandonedLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path + QStringLiteral(".lock"));
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened, named;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::lstat(name.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        qCInfo(lcSettings).noquote() << "Abandoned settings lock removed:" << QFile::decodeName(name);
        ::unlink(name.constData());
    }
    ::close(fd);
}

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
    if (m_file && m_file->fileName() == path)
        return;
    m_file.reset();
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        m_refusal = systemReason(EISDIR);
        return;
    }
    if (info.exists() && info.size() > maxSettingsFileSize) {
        m_refusal = systemReason(EFBIG);
        return;
    }
    try {
        m_file = std::make_shared<QSettings>(path, QSettings::IniFormat);
        // A file that cannot be read gives defaults and takes no writes; a
        // badly formed one keeps what could be read and is rewritten whole.
        if (m_file->status() == QSettings::AccessError) {
            m_file.reset();
            QFile probe(path);
            m_refusal = probe.open(QIODevice::ReadOnly) ? systemReason(EIO) : probe.errorString();
        } else {
            openFile = m_file;
            unsaved = false;
        }
    } catch (...) {
        m_file.reset();
        m_refusal = systemReason(EIO);
    }
}

SettingsKey::~SettingsKey()
{
    if (!m_file || m_file.use_count() != 1 || !unsaved)
        return;
    unsaved = false;
    const QString path = m_file->fileName();
    removeAbandonedLock(path);
    // Qt's writer puts its new file in place even when the disk refused
    // part of it (and says all went well), so the previous file is kept
    // under a second name until the new one is known to be whole.  The
    // write is judged by the file written, read again as the store reads
    // it: Qt's status may still hold the format error of the reading (a
    // malformed file, which this write replaces by a sound one, without
    // the keys of it that no caller reaches).  Other
    // files under second names (copies named after a failed write, older
    // leftovers) stay as they are.
    const QByteArray encoded = QFile::encodeName(path);
    struct stat before;
    const bool existed = ::stat(encoded.constData(), &before) == 0;
    const QByteArray copy = ownCopyName(encoded, existed, before);
    removeAbandonedReadingNames(path);
    const bool kept = existed && !copy.isEmpty() && ::link(encoded.constData(), copy.constData()) == 0;
    keepReachableKeysOnly(*m_file);
    m_file->sync();
    struct stat after;
    const bool replaced = ::stat(encoded.constData(), &after) == 0
        && (!existed || after.st_dev != before.st_dev || after.st_ino != before.st_ino);
    if (replaced && m_file->status() != QSettings::AccessError && readsAs(path, contentOf(*m_file))) {
        if (kept)
            ::unlink(copy.constData());
        jov::platform::syncFolderOf(path);
        return;
    }
    // A file put in place short is replaced by the previous one; when none
    // was put in place, the copy goes.  When the previous file cannot be
    // put back, its copy is the only whole one: it stays under a name of
    // its own and the message names it.
    QByteArray keptAside;
    if (kept && !replaced)
        ::unlink(copy.constData());
    else if (kept && ::rename(copy.constData(), encoded.constData()) != 0 && errno != ENOENT)
        keptAside = nameKeptCopy(encoded, copy);
    const QString reason = writeFailureReason(path);
    reportWriteFailure(path, reason.isEmpty() ? systemReason(EIO) : reason, QFile::decodeName(keptAside));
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
    return m_file && m_file->contains(fullName(name));
}

// The stored text of a value: false when absent.  A value the file holds in
// another form than a plain text (a list, a typed variant) is damaged.
bool SettingsKey::readStored(const QString &name, QString &text, bool &damaged) const
{
    damaged = false;
    text.clear();
    if (!valueExists(name))
        return false;
    const QVariant value = m_file->value(fullName(name));
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        text = value.toString();
        return true;
    default:
        damaged = true;
        return true;
    }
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
    if (!m_file) {
        reportWriteFailure(settingsFilePath(), m_refusal.isEmpty() ? systemReason(EIO) : m_refusal);
        return;
    }
    m_file->setValue(fullName(name), text);
    unsaved = true;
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
