#include "settingsStore.h"

#include "platform/safeFiles.h"
#include "texts/linuxTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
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

// Whether the settings file on disk is a whole one of `keys` values: one
// "name=value" line per value (the writer escapes line breaks), the last
// line ended.  A file the disk cut short fails one or the other.
bool holdsEveryKey(const QString &path, int keys)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (keys == 0)
        return true;
    if (!text.endsWith('\n'))
        return false;
    int lines = 0;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('[') && trimmed.contains('='))
            ++lines;
    }
    return lines == keys;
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

// Whether a second name that holds another file than the settings file was
// left by a write that was ended (killed, a power cut) after its new file
// was in place: the copy is still writable (a copy that could not be put
// back is made read-only) and the settings file holds, on whole lines,
// every value the copy holds, so the copy keeps nothing of its own but
// older values.
bool isLeftByAnEndedWrite(const QByteArray &settings, const QByteArray &keep, const struct stat &keepInfo)
{
    if (!S_ISREG(keepInfo.st_mode) || !(keepInfo.st_mode & S_IWUSR))
        return false;
    QFile current(QFile::decodeName(settings)), copy(QFile::decodeName(keep));
    if (!current.open(QIODevice::ReadOnly) || !copy.open(QIODevice::ReadOnly)
        || current.size() > maxSettingsFileSize || copy.size() > maxSettingsFileSize)
        return false;
    return valuesOnWholeLines(current.readAll()).contains(valuesOnWholeLines(copy.readAll()));
}

// Marks a copy that could not be put back as such: it is made read-only.
void markKeptCopy(const QByteArray &keep, mode_t mode)
{
    ::chmod(keep.constData(), mode & 07777 & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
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
    // write is judged by the file written: Qt's status may still hold the
    // format error of the reading (a malformed file, which this write
    // replaces by a sound one).
    const QByteArray encoded = QFile::encodeName(path);
    const QByteArray keep = encoded + ".keep";
    struct stat before, second;
    const bool existed = ::stat(encoded.constData(), &before) == 0;
    // A second name that holds another file than the settings file is a
    // whole copy an earlier write could not put back: it stays for the
    // user (read-only, so that it stays known as such), and this write
    // makes no copy of its own.  One left by a write ended between putting
    // its new file in place and removing the copy goes as any other.
    bool stranded = ::lstat(keep.constData(), &second) == 0
        && !(existed && second.st_dev == before.st_dev && second.st_ino == before.st_ino);
    if (stranded && existed && isLeftByAnEndedWrite(encoded, keep, second)) {
        qCInfo(lcSettings).noquote() << "Copy left by an ended write removed:" << QFile::decodeName(keep);
        stranded = false;
    } else if (stranded && S_ISREG(second.st_mode) && (second.st_mode & S_IWUSR)) {
        markKeptCopy(keep, second.st_mode);
    }
    if (!stranded)
        ::unlink(keep.constData());
    const bool kept = !stranded && existed && ::link(encoded.constData(), keep.constData()) == 0;
    m_file->sync();
    struct stat after;
    const bool replaced = ::stat(encoded.constData(), &after) == 0
        && (!existed || after.st_dev != before.st_dev || after.st_ino != before.st_ino);
    if (replaced && m_file->status() != QSettings::AccessError
        && holdsEveryKey(path, int(m_file->allKeys().size()))) {
        if (kept)
            ::unlink(keep.constData());
        jov::platform::syncFolderOf(path);
        return;
    }
    // A file put in place short is replaced by the previous one; when none
    // was put in place, the second name goes.  When the previous file
    // cannot be put back, its second name is the only whole copy: it stays
    // and the message names it.
    bool keptAside = stranded;
    if (kept && !replaced)
        ::unlink(keep.constData());
    else if (kept && ::rename(keep.constData(), encoded.constData()) != 0) {
        keptAside = true;
        markKeptCopy(keep, before.st_mode);
    }
    const QString reason = writeFailureReason(path);
    reportWriteFailure(path, reason.isEmpty() ? systemReason(EIO) : reason,
                       keptAside ? QFile::decodeName(keep) : QString());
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
