#include "pluginFiles.h"

#include "pluginText.h"

#include "platform/paths.h"
#include "platform/safeFiles.h"
#include "texts/linuxTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <elf.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

bool refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

// A group of which the user is the only possible member: the user's
// primary group, listing no other member and primary to no other account.
bool isPrivateGroupOfUser(gid_t gid)
{
    if (gid != getegid())
        return false;
    const uid_t uid = geteuid();
    const passwd *self = getpwuid(uid);
    const QByteArray selfName = self ? QByteArray(self->pw_name) : QByteArray();
    if (const group *g = getgrgid(gid)) {
        for (char **member = g->gr_mem; member && *member; ++member)
            if (selfName.isEmpty() || selfName != *member)
                return false;
    }
    setpwent();
    bool alone = true;
    while (const passwd *account = getpwent()) {
        if (account->pw_gid == gid && account->pw_uid != uid) {
            alone = false;
            break;
        }
    }
    endpwent();
    return alone;
}

// One entry of the path: owner and write rights.
bool entryTrusted(const QByteArray &path, bool isFolderAbove, QString *why)
{
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return refuse(why, QStringLiteral("%1 cannot be examined").arg(QFile::decodeName(path)));
    const QString name = QFile::decodeName(path);
    if (info.st_uid != 0 && info.st_uid != geteuid())
        return refuse(why, QStringLiteral("%1 belongs to another user").arg(name));
    const bool stickyFolder = isFolderAbove && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
    if ((info.st_mode & S_IWOTH) && !stickyFolder)
        return refuse(why, QStringLiteral("anyone may write %1").arg(name));
    if ((info.st_mode & S_IWGRP) && info.st_gid != 0 && !stickyFolder && !isPrivateGroupOfUser(info.st_gid))
        return refuse(why, QStringLiteral("other users may write %1").arg(name));
    return true;
}

bool pathTrusted(const QString &path, QString *why)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!entryTrusted(QFile::encodeName(absolute), false, why))
        return false;
    // The plug-in's own folder is held to the file's rule; the folders
    // above may be sticky shared folders.
    QString folder = QFileInfo(absolute).absolutePath();
    bool ownFolder = true;
    for (;;) {
        if (!entryTrusted(QFile::encodeName(folder), !ownFolder, why))
            return false;
        ownFolder = false;
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return true;
        folder = parent;
    }
}

} // namespace

bool isTrustedPluginFile(const QString &path, QString *why)
{
    if (!pathTrusted(path, why))
        return false;
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return refuse(why, QStringLiteral("%1 cannot be resolved").arg(path));
    return target == QFileInfo(path).absoluteFilePath() || pathTrusted(target, why);
}

namespace {

#if __SIZEOF_POINTER__ == 8
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
constexpr unsigned char ownClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
constexpr unsigned char ownClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char ownData = ELFDATA2LSB;
#else
constexpr unsigned char ownData = ELFDATA2MSB;
#endif

// The machine of the running program, from its own ELF header.
Elf64_Half ownMachine()
{
    static const Elf64_Half machine = [] {
        QFile self(QStringLiteral("/proc/self/exe"));
        Ehdr header;
        if (!self.open(QIODevice::ReadOnly)
            || self.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header))
            return Elf64_Half(EM_NONE);
        return Elf64_Half(header.e_machine);
    }();
    return machine;
}

} // namespace

bool isCompleteSharedObject(const QString &path, QString *why)
{
    QFile file;
    if (!jov::platform::openRegularFile(file, path))
        return refuse(why, QStringLiteral("not a regular file that can be read"));
    const quint64 size = quint64(file.size());
    Ehdr header;
    if (size < sizeof header || file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return refuse(why, QStringLiteral("not an ELF shared object"));
    if (header.e_ident[EI_CLASS] != ownClass || header.e_ident[EI_DATA] != ownData
        || header.e_ident[EI_VERSION] != EV_CURRENT || header.e_type != ET_DYN
        || header.e_machine != ownMachine())
        return refuse(why, QStringLiteral("an ELF file for another machine or not a shared object"));
    if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0 || header.e_phnum == PN_XNUM)
        return refuse(why, QStringLiteral("damaged program headers"));
    const quint64 tableSize = quint64(header.e_phnum) * sizeof(Phdr);
    if (quint64(header.e_phoff) > size || tableSize > size - quint64(header.e_phoff))
        return refuse(why, QStringLiteral("truncated: the program headers lie past the end of the file"));
    if (!file.seek(qint64(header.e_phoff)))
        return refuse(why, QStringLiteral("cannot be read"));
    for (int i = 0; i < header.e_phnum; ++i) {
        Phdr segment;
        if (file.read(reinterpret_cast<char *>(&segment), sizeof segment) != qint64(sizeof segment))
            return refuse(why, QStringLiteral("cannot be read"));
        if (segment.p_type == PT_NULL)
            continue;
        const quint64 offset = quint64(segment.p_offset), length = quint64(segment.p_filesz);
        if (offset > size || length > size - offset)
            return refuse(why, QStringLiteral("truncated: a segment lies past the end of the file (%1 bytes)")
                                   .arg(size));
    }
    return true;
}

// --- Libraries that brought a start down ------------------------------------------------

namespace {

std::mutex crashMutex;
QStringList crashMessages;
std::atomic<int> markerNumber{0};

QString loadingFolder()
{
    return jov::platform::dataFolder() + QStringLiteral("/loading");
}

// The file names of one library's markers and refusal start with this.
QString libraryKey(const QString &absolutePath)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(absolutePath), QCryptographicHash::Sha1).toHex().left(24));
}

// Which file it is: a replaced or rewritten library gets another identity.
QByteArray fileIdentity(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' '
        + QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qint64(info.st_mtim.tv_nsec));
}

QByteArray readSmallFile(int fd)
{
    QByteArray content(8192, '\0');
    qsizetype used = 0;
    for (;;) {
        const ssize_t n = ::read(fd, content.data() + used, size_t(content.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        used += n;
        if (used == content.size())
            break;
    }
    content.truncate(used);
    return content;
}

// Marker and refusal hold two lines: the file's identity and its path.
bool writeRecord(const QString &path, const QByteArray &record)
{
    return jov::platform::writeFileWhole(path, record, nullptr, true);
}

} // namespace

TLibraryLoadMarker::TLibraryLoadMarker(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString folder = loadingFolder();
    QDir().mkpath(folder);
    m_marker = QFile::encodeName(QStringLiteral("%1/%2.%3-%4.loading")
                                     .arg(folder, libraryKey(absolute))
                                     .arg(qint64(::getpid()))
                                     .arg(markerNumber.fetch_add(1)));
    m_fd = ::open(m_marker.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0) {
        qCWarning(lcPlugins).noquote() << "No loading marker for" << absolute << "in" << folder << ":"
                                              << QString::fromLocal8Bit(std::strerror(errno));
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return;
    }
    const QByteArray record = fileIdentity(absolute) + '\n' + QFile::encodeName(absolute) + '\n';
    if (::write(m_fd, record.constData(), size_t(record.size())) != ssize_t(record.size()))
        qCWarning(lcPlugins).noquote() << "Loading marker of" << absolute << "not written";
}

TLibraryLoadMarker::~TLibraryLoadMarker()
{
    if (m_fd < 0)
        return;
    ::unlink(m_marker.constData());
    ::close(m_fd);
}

bool libraryBroughtDownAStart(const QString &path, QString *why)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString key = libraryKey(absolute);
    const QDir folder(loadingFolder());
    if (!folder.exists())
        return false;
    const QString refusalPath = folder.filePath(key + QStringLiteral(".refused"));

    // Markers of this library whose writer is gone: a start died loading it.
    const QStringList markers =
        folder.entryList({key + QStringLiteral(".*.loading")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : markers) {
        const QByteArray marker = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(marker.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const QByteArray record = readSmallFile(fd);
            const QString named = QFile::decodeName(record.split('\n').value(1));
            if (named == absolute && writeRecord(refusalPath, record)) {
                const QString message = getLinuxString(ltLibraryBroughtDown).arg(QDir::toNativeSeparators(absolute));
                qCWarning(lcPlugins).noquote() << "A start died loading" << absolute
                                                      << "- it is refused while it stays the same file";
                const std::lock_guard lock(crashMutex);
                crashMessages << message;
            }
            ::unlink(marker.constData());
        }
        ::close(fd);
    }

    QFile refusal;
    if (!jov::platform::openRegularFile(refusal, refusalPath))
        return false;
    const QList<QByteArray> lines = refusal.read(8192).split('\n');
    refusal.close();
    const QByteArray identity = fileIdentity(absolute);
    if (lines.value(1) != QFile::encodeName(absolute) || lines.value(0).isEmpty() || lines.value(0) != identity) {
        // Replaced since (or gone): it is tried again.
        QFile::remove(refusalPath);
        return false;
    }
    if (why)
        *why = QStringLiteral("it brought the program down while loading at a previous start and has not "
                              "changed since");
    return true;
}

QStringList takeLibraryCrashMessages()
{
    const std::lock_guard lock(crashMutex);
    return std::exchange(crashMessages, QStringList());
}

std::unique_ptr<QLibrary> loadCheckedLibrary(const QString &path, QString *why, bool *refused)
{
    QString reason;
    *refused = !isTrustedPluginFile(path, &reason) || !isCompleteSharedObject(path, &reason)
               || libraryBroughtDownAStart(path, &reason);
    if (*refused) {
        *why = reason;
        return nullptr;
    }
    auto library = std::make_unique<QLibrary>(path);
    bool loaded = false;
    {
        const TLibraryLoadMarker marker(path);
        loaded = library->load();
    }
    if (!loaded) {
        *why = library->errorString();
        return nullptr;
    }
    return library;
}
