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

#include <climits>
#include <csignal>
#include <elf.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
//
// Files of the loading folder, for a library whose key is K:
//   K.<pid>-<n>.loading   while a start loads it (its writer holds a lock on it);
//   K.<pid>-<n>.crashed   the same, renamed by the crash handler when the
//                         loading thread itself faulted;
//   K.<pid>-<n>.died      a start that died loading it with no crash seen,
//                         kept to count the next one;
//   K.refused             the refusal.
// The markers hold two lines: the file's identity and its path; the refusal
// a third: "crashed" or "stopped".

namespace {

std::mutex crashMutex;
QStringList crashMessages;
std::atomic<int> markerNumber{0};
// One review of the markers at a time.
std::mutex reviewMutex;

const QString loadingEnd = QStringLiteral(".loading");
const QString crashedEnd = QStringLiteral(".crashed");
const QString diedEnd = QStringLiteral(".died");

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

// --- The crash handler: a fault of the thread that loads a library renames
// its marker, so that the next start knows the library itself crashed.

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP};

struct LoadingSlot
{
    std::atomic<long> thread{0}; // the loading thread; 0 free, -1 being filled
    char loading[PATH_MAX];
    char crashed[PATH_MAX];
};
LoadingSlot loadingSlots[16];
struct sigaction previousActions[NSIG];

long currentThread()
{
    return long(::syscall(SYS_gettid));
}

// Whether the kernel made the signal for a fault of the thread it is
// delivered to (not a signal sent by kill or sigqueue), or the thread ended
// itself with abort or raise. A signal sent to the thread by another thread
// of the program (pthread_kill, tgkill) cannot be told from raise: it
// arrives with the same code (SI_TKILL) and the program's own pid, and so
// counts as the loading thread's own end. One sent by another process
// carries that process's pid.
bool isOwnFault(const siginfo_t *info)
{
    if (!info)
        return false;
    return info->si_code > 0 || (info->si_code == SI_TKILL && info->si_pid == ::getpid());
}

// The faults whose instruction runs again when the handler returns; a trap
// (SIGTRAP) or a refused system call (SIGSYS) goes on after it.
bool faultComesAgain(int signal)
{
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
}

void noteCrash(int signal, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    const struct sigaction &previous = previousActions[signal];
    const bool wasIgnored = !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN;
    const bool sent = !info || info->si_code <= 0;
    // A sent signal the program ignored before stays ignored (a fault
    // cannot be ignored: the kernel ends the program then).
    if (sent && wasIgnored) {
        errno = savedErrno;
        return;
    }
    // Only a fault of the loading thread itself is the library's crash; a
    // signal sent from outside is a death like any other.
    if (isOwnFault(info)) {
        const long self = currentThread();
        for (LoadingSlot &slot : loadingSlots)
            if (slot.thread.load(std::memory_order_acquire) == self)
                ::rename(slot.loading, slot.crashed);
    }
    errno = savedErrno;
    // Then whatever handled the signal before (the sanitizers' report).
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) {
            previous.sa_sigaction(signal, info, context);
            return;
        }
    } else if (!wasIgnored && previous.sa_handler != SIG_DFL) {
        previous.sa_handler(signal);
        return;
    }
    // The default action: a fault whose instruction runs again comes again
    // when the handler returns; any other signal is sent again, and ends
    // the program once the handler has returned.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    if (sent || !faultComesAgain(signal))
        ::raise(signal);
    errno = savedErrno;
}

void installCrashHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = noteCrash;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (const int signal : crashSignals)
            ::sigaction(signal, &action, &previousActions[signal]);
    });
}

LoadingSlot *claimLoadingSlot(const QByteArray &loading, const QByteArray &crashed)
{
    if (loading.size() >= PATH_MAX || crashed.size() >= PATH_MAX)
        return nullptr;
    installCrashHandler();
    for (LoadingSlot &slot : loadingSlots) {
        long free = 0;
        if (!slot.thread.compare_exchange_strong(free, -1))
            continue;
        std::memcpy(slot.loading, loading.constData(), size_t(loading.size()) + 1);
        std::memcpy(slot.crashed, crashed.constData(), size_t(crashed.size()) + 1);
        slot.thread.store(currentThread(), std::memory_order_release);
        return &slot;
    }
    return nullptr;
}

// --- What the markers left by dead starts say.

// A marker whose writer is gone, or a death kept.
struct LeftMarker
{
    QString file;
    QByteArray identity; // empty when its record could not be written
    QString path;
    bool crashed = false;
    bool died = false;
};

// The markers of the key (of every library without one) that no living
// start holds.
QList<LeftMarker> leftMarkers(const QDir &folder, const QString &key)
{
    QList<LeftMarker> left;
    const QString pattern = key.isEmpty() ? QStringLiteral("*") : key + QStringLiteral(".*");
    const QStringList names = folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        LeftMarker marker;
        marker.crashed = name.endsWith(crashedEnd);
        marker.died = name.endsWith(diedEnd);
        if (!marker.crashed && !marker.died && !name.endsWith(loadingEnd))
            continue;
        marker.file = folder.filePath(name);
        const int fd = ::open(QFile::encodeName(marker.file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (marker.died || ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const QList<QByteArray> lines = readSmallFile(fd).split('\n');
            if (lines.size() >= 3) { // both lines ended
                marker.identity = lines.at(0);
                marker.path = QFile::decodeName(lines.at(1));
            }
            left << marker;
        }
        ::close(fd);
    }
    return left;
}

enum class Tverdict { load, crashed, stoppedTwice };

QString verdictMessage(Tverdict verdict, const QString &absolute)
{
    return getLinuxString(verdict == Tverdict::crashed ? ltLibraryBroughtDown : ltLibraryStoppedTwice)
        .arg(QDir::toNativeSeparators(absolute));
}

// Turns the markers dead starts left for the library into its verdict: a
// crash of the loading thread refuses it; a death without one (the
// program killed, a power cut, a fault elsewhere) gives it one more try,
// and refuses it when the start after died loading it too.  A refusal
// that cannot be written leaves the markers in place, so that the next
// start refuses it again.  The user is told of a refusal.
Tverdict reviewLibrary(const QDir &folder, const QString &absolute)
{
    const QString key = libraryKey(absolute);
    const QList<LeftMarker> left = leftMarkers(folder, key);
    if (left.isEmpty())
        return Tverdict::load;
    const QByteArray identity = fileIdentity(absolute);
    bool crashed = false;
    int deaths = 0;
    QStringList counted;
    QString freshDeath;
    for (const LeftMarker &marker : left) {
        if (!marker.path.isEmpty() && marker.path != absolute)
            continue; // another library's (keys are short hashes)
        // A marker whose record the disk refused stands for the file as it is.
        const QByteArray was = marker.identity.isEmpty() ? identity : marker.identity;
        if (identity.isEmpty() || was != identity) {
            QFile::remove(marker.file); // replaced or removed since: tried afresh
            continue;
        }
        counted << marker.file;
        if (marker.crashed) {
            crashed = true;
        } else {
            ++deaths;
            if (!marker.died)
                freshDeath = marker.file;
        }
    }
    if (!crashed && deaths < 2) {
        if (!freshDeath.isEmpty()) {
            qCWarning(lcPlugins).noquote() << "A start died while loading" << absolute
                                                  << "without a crash of its own; it is tried again";
            // Kept to count the next death; a marker that cannot be renamed
            // stays and counts as the same one.
            const QString died = freshDeath.left(freshDeath.size() - loadingEnd.size()) + diedEnd;
            ::rename(QFile::encodeName(freshDeath).constData(), QFile::encodeName(died).constData());
        }
        return Tverdict::load;
    }
    const Tverdict verdict = crashed ? Tverdict::crashed : Tverdict::stoppedTwice;
    const QByteArray record = identity + '\n' + QFile::encodeName(absolute) + '\n'
        + (crashed ? QByteArrayLiteral("crashed") : QByteArrayLiteral("stopped")) + '\n';
    QString error;
    if (jov::platform::writeFileWhole(folder.filePath(key + QStringLiteral(".refused")), record, &error, true)) {
        for (const QString &file : std::as_const(counted))
            QFile::remove(file);
    } else {
        qCWarning(lcPlugins).noquote() << "The refusal of" << absolute << "cannot be written (" << error
                                              << "): its markers stay for the next start";
    }
    qCWarning(lcPlugins).noquote() << (crashed ? "A start crashed loading" : "Two starts in a row died loading")
                                          << absolute << "- it is refused while it stays the same file";
    const std::lock_guard lock(crashMutex);
    crashMessages << verdictMessage(verdict, absolute);
    return verdict;
}

// The verdict a refusal written earlier holds for the file as it is now.
Tverdict writtenRefusal(const QDir &folder, const QString &absolute)
{
    const QString refusalPath = folder.filePath(libraryKey(absolute) + QStringLiteral(".refused"));
    QFile refusal;
    if (!jov::platform::openRegularFile(refusal, refusalPath))
        return Tverdict::load;
    const QList<QByteArray> lines = refusal.read(8192).split('\n');
    refusal.close();
    if (lines.value(1) != QFile::encodeName(absolute) || lines.value(0).isEmpty()
        || lines.value(0) != fileIdentity(absolute)) {
        // Replaced since (or gone): it is tried again.
        QFile::remove(refusalPath);
        return Tverdict::load;
    }
    return lines.value(2) == "stopped" ? Tverdict::stoppedTwice : Tverdict::crashed;
}

// The loading ended with the program alive: earlier deaths no longer
// count towards a refusal.
void forgetDeaths(const QString &key)
{
    QDir folder(loadingFolder());
    for (const QString &name : folder.entryList({key + QStringLiteral(".*") + diedEnd}, QDir::Files | QDir::Hidden))
        folder.remove(name);
}

} // namespace

TLibraryLoadMarker::TLibraryLoadMarker(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString folder = loadingFolder();
    QDir().mkpath(folder);
    m_key = libraryKey(absolute);
    const QString base = QStringLiteral("%1/%2.%3-%4")
                             .arg(folder, m_key)
                             .arg(qint64(::getpid()))
                             .arg(markerNumber.fetch_add(1));
    m_marker = QFile::encodeName(base + loadingEnd);
    m_crashed = QFile::encodeName(base + crashedEnd);
    m_fd = ::open(m_marker.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0) {
        qCWarning(lcPlugins).noquote() << "No loading marker for" << absolute << "in" << folder << ":"
                                              << QString::fromLocal8Bit(std::strerror(errno));
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return;
    }
    // A marker the disk left empty still names its library by its key.
    const QByteArray record = fileIdentity(absolute) + '\n' + QFile::encodeName(absolute) + '\n';
    if (::write(m_fd, record.constData(), size_t(record.size())) != ssize_t(record.size()))
        qCWarning(lcPlugins).noquote() << "Loading marker of" << absolute << "not written:"
                                              << QString::fromLocal8Bit(std::strerror(errno));
    m_slot = claimLoadingSlot(m_marker, m_crashed);
}

TLibraryLoadMarker::~TLibraryLoadMarker()
{
    if (m_slot)
        static_cast<LoadingSlot *>(m_slot)->thread.store(0, std::memory_order_release);
    if (m_fd < 0)
        return;
    ::unlink(m_marker.constData());
    ::unlink(m_crashed.constData());
    ::close(m_fd);
    forgetDeaths(m_key);
}

bool libraryBroughtDownAStart(const QString &path, QString *why, QString *message)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QDir folder(loadingFolder());
    if (!folder.exists())
        return false;
    Tverdict verdict = Tverdict::load;
    {
        const std::lock_guard lock(reviewMutex);
        verdict = reviewLibrary(folder, absolute);
        if (verdict == Tverdict::load)
            verdict = writtenRefusal(folder, absolute);
    }
    if (verdict == Tverdict::load)
        return false;
    if (why)
        *why = verdict == Tverdict::crashed
            ? QStringLiteral("it brought the program down while loading at a previous start and has not changed since")
            : QStringLiteral("two starts in a row died while loading it and it has not changed since");
    if (message)
        *message = verdictMessage(verdict, absolute);
    return true;
}

QStringList takeLibraryCrashMessages()
{
    // Every library a dead start left markers for, loaded at start or not.
    const QDir folder(loadingFolder());
    if (folder.exists()) {
        const std::lock_guard lock(reviewMutex);
        QStringList paths;
        for (const LeftMarker &marker : leftMarkers(folder, QString()))
            if (!marker.path.isEmpty() && !paths.contains(marker.path))
                paths << marker.path;
        for (const QString &path : std::as_const(paths))
            reviewLibrary(folder, path);
    }
    const std::lock_guard lock(crashMutex);
    return std::exchange(crashMessages, QStringList());
}

std::unique_ptr<QLibrary> loadCheckedLibrary(const QString &path, QString *why, bool *refused, QString *message)
{
    QString reason;
    *refused = !isTrustedPluginFile(path, &reason) || !isCompleteSharedObject(path, &reason)
               || libraryBroughtDownAStart(path, &reason, message);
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
