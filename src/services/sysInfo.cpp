/*
 * Collects facts about the machine and its system and lays them out as one marked-up text. The
 * system sources supply the kernel and locale names; the constructor passes them to gather(),
 * which parses the files of /proc, /sys and os-release below a root folder and fills the fields
 * once. Only the memory size waits until it is first asked for. Because every file path starts
 * from that root, the same parsing works on a copied folder tree. Values that cannot be read stay
 * empty or zero, and systemInfoText() uses that to leave out many of its lines.
 */
#include "sysInfo.h"

#include "platform/timezone.h"
#include "timeZones.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QSysInfo>

#include <sys/utsname.h>

#include <cmath>

namespace {

// The system files read here are small; a larger one is not what it claims.
constexpr qint64 maxFileSize = 1 << 20;

// The file's contents, at most maxFileSize bytes; empty when it cannot be
// read. Files of /proc and /sys report no size, so read until the end.
QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data;
    // Each read asks only for what is left of the limit, so a larger file is cut at maxFileSize,
    // not refused. An empty chunk means end of file or a read error; what came before it is still
    // returned.
    while (data.size() < maxFileSize) {
        const QByteArray chunk = file.read(maxFileSize - data.size());
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    return data;
}

QString readValueFile(const QString &path)
{
    // Trimming drops the line feed that ends such files, so a file with nothing else in it counts
    // as empty.
    return QString::fromUtf8(readSmallFile(path)).trimmed();
}

// The value of a "key: value" line of /proc/cpuinfo or /proc/meminfo.
bool splitColonLine(const QString &line, QString &key, QString &value)
{
    // Splits at the first colon, so the value may contain more of them. Without a colon, key and
    // value are left untouched.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    key = line.left(colon).trimmed();
    value = line.mid(colon + 1).trimmed();
    return true;
}

// One value of os-release: plain, or quoted with backslash escapes.
QString osReleaseValue(QString raw)
{
    raw = raw.trimmed();
    // The length test keeps a lone quote character from serving as both opening and closing quote.
    if (raw.size() >= 2 && (raw.front() == QLatin1Char('"') || raw.front() == QLatin1Char('\''))
        && raw.back() == raw.front()) {
        const QChar quote = raw.front();
        raw = raw.mid(1, raw.size() - 2);
        // Backslashes are resolved within double quotes only; single-quoted text is taken
        // literally. Thus "A \"B\"" gives A "B", and a backslash with nothing after it is kept.
        if (quote == QLatin1Char('"')) {
            QString out;
            for (qsizetype i = 0; i < raw.size(); ++i) {
                if (raw.at(i) == QLatin1Char('\\') && i + 1 < raw.size())
                    ++i;
                out += raw.at(i);
            }
            return out;
        }
    }
    return raw;
}

// Raw counts from /proc/cpuinfo, where zero or empty means that the key was missing or unusable.
// That file has one block per logical processor and repeats the physical id in each, so the ids
// are kept as a set: eight blocks with the ids 0 and 1 make eight entries but two processors.
struct CpuInfo
{
    QString modelName;
    int cores = 0;
    int siblings = 0;
    int mhz = 0;
    int processorEntries = 0;
    QSet<QString> physicalIds;
};

CpuInfo readCpuInfo(const QString &path)
{
    CpuInfo cpu;
    const QStringList lines = QString::fromUtf8(readSmallFile(path)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QString key, value;
        if (!splitColonLine(line, key, value))
            continue;
        // With several processors the last one listed wins.
        if (key == QLatin1String("processor"))
            ++cpu.processorEntries;
        else if (key == QLatin1String("model name"))
            cpu.modelName = value;
        else if (key == QLatin1String("cpu cores"))
            cpu.cores = value.toInt();
        else if (key == QLatin1String("siblings"))
            cpu.siblings = value.toInt();
        else if (key == QLatin1String("physical id"))
            cpu.physicalIds.insert(value);
        else if (key == QLatin1String("cpu MHz")) {
            bool ok = false;
            const double mhz = value.toDouble(&ok);
            // The bounds keep the rounded value within int, and a zero, negative or unreadable
            // speed becomes 0, which the text leaves out. "2399.998" gives 2400.
            cpu.mhz = ok && mhz > 0 && mhz < 1e6 ? int(std::lround(mhz)) : 0;
        }
    }
    return cpu;
}

// MemTotal of /proc/meminfo in bytes; 0 when absent.
std::uint64_t readMemTotal(const QString &path)
{
    const QStringList lines = QString::fromUtf8(readSmallFile(path)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QString key, value;
        if (!splitColonLine(line, key, value) || key != QLatin1String("MemTotal"))
            continue;
        const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        // An empty value leaves ok false, so it ends in the same return of 0 as a text that is no
        // number.
        const std::uint64_t amount = parts.isEmpty() ? 0 : parts.first().toULongLong(&ok);
        if (!ok)
            return 0;
        // Compared in lower case because the file writes "kB": "16303428 kB" gives 16694710272
        // bytes. An amount with no unit or another one is taken as bytes.
        const QString unit = parts.size() > 1 ? parts.at(1).toLower() : QString();
        if (unit == QLatin1String("kb"))
            return amount * 1024;
        if (unit == QLatin1String("mb"))
            return amount * 1024 * 1024;
        return amount;
    }
    return 0;
}

QString osCaption(const QString &root, const QString &kernelName)
{
    QByteArray data = readSmallFile(root + QLatin1String("/etc/os-release"));
    // The copy below /usr/lib is consulted only when the one in /etc is missing, unreadable or
    // empty; the two are never merged.
    if (data.isEmpty())
        data = readSmallFile(root + QLatin1String("/usr/lib/os-release"));
    QString pretty, name;
    for (const QString &line : QString::fromUtf8(data).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips blank lines, lines without "=" and lines with nothing before it. A commented-out
        // key keeps its "#" and so equals neither name below.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key == QLatin1String("PRETTY_NAME"))
            pretty = osReleaseValue(line.mid(eq + 1));
        else if (key == QLatin1String("NAME"))
            name = osReleaseValue(line.mid(eq + 1));
    }
    // Falls back step by step from the full title to the short name, then the kernel name and at
    // last a fixed word, so the caption is never empty.
    if (!pretty.isEmpty())
        return pretty;
    if (!name.isEmpty())
        return name;
    return kernelName.isEmpty() ? QStringLiteral("Linux") : kernelName;
}

bool is64BitMachine(const QString &machine)
{
    // Names such as "x86_64", "aarch64" and "ppc64le" carry the digits; "s390x" is a 64-bit
    // machine without them and needs its own test.
    return machine.contains(QLatin1String("64")) || machine == QLatin1String("s390x");
}

} // namespace

SysInfoSources SysInfoSources::system()
{
    SysInfoSources sources;
    struct utsname names {};
    if (uname(&names) == 0) {
        sources.kernelName = QString::fromLocal8Bit(names.sysname);
        sources.kernelRelease = QString::fromLocal8Bit(names.release);
        sources.machine = QString::fromLocal8Bit(names.machine);
    } else {
        // Should uname fail, Qt's own description of the system fills the same three fields.
        sources.kernelName = QSysInfo::kernelType();
        sources.kernelRelease = QSysInfo::kernelVersion();
        sources.machine = QSysInfo::currentCpuArchitecture();
    }
    const QLocale locale = QLocale::system();
    // The C locale stands for no particular language, so its name is not passed on as one.
    if (locale.language() != QLocale::C)
        sources.localeName = locale.name();
    return sources;
}

TSysInfo::TSysInfo()
    : TSysInfo(SysInfoSources::system())
{
}

// Everything but the memory size is read here, so an object keeps showing the state at its
// creation.
TSysInfo::TSysInfo(const SysInfoSources &sources)
{
    gather(sources);
}

void TSysInfo::gather(const SysInfoSources &sources)
{
    // cleanPath also removes a trailing separator, so that adding "/proc/cpuinfo" gives a single
    // slash: "/tmp/x/" becomes "/tmp/x".
    m_root = QDir::cleanPath(sources.rootFolder.isEmpty() ? QStringLiteral("/") : sources.rootFolder);
    if (m_root == QLatin1String("/"))
        m_root.clear(); // paths below start with their own "/"

    const CpuInfo cpu = readCpuInfo(m_root + QLatin1String("/proc/cpuinfo"));
    FCPUname = cpu.modelName;
    FNumberOfCores = cpu.cores;
    FCpuClockSpeed = cpu.mhz;
    // The distinct physical ids give the number of processors. Some systems list no ids; any
    // processor entry then counts as one processor in total.
    if (!cpu.physicalIds.isEmpty())
        FNumberOfProcessors = int(cpu.physicalIds.size());
    else if (cpu.processorEntries > 0)
        FNumberOfProcessors = 1;
    FNumberOfLogicalProcessors = cpu.siblings; // of one processor, as its "siblings"

    const QDateTime now = jov::platform::currentDateTime();
    // The offset in minutes at this moment, daylight saving included: 7200 seconds give 120, and
    // zones west of Greenwich give negative numbers.
    FCurrentTimeZone = jov::platform::systemTimeZone().offsetFromUtc(now) / 60;

    const QString dmi = m_root + QLatin1String("/sys/class/dmi/id/");
    const QString product = readValueFile(dmi + QLatin1String("product_name"));
    const QString serial = readValueFile(dmi + QLatin1String("product_serial")); // readable by root only
    const QString vendor = readValueFile(dmi + QLatin1String("sys_vendor"));
    // One known part is enough to build the text. An ordinary user usually gets no serial number,
    // which leaves "(S/N )" between product and vendor.
    if (!product.isEmpty() || !serial.isEmpty() || !vendor.isEmpty())
        FComputer = product + QLatin1String(" (S/N ") + serial + QLatin1String(") - ") + vendor;

    FCurrentLanguage = sources.localeName;
    FCurrentVersion = sources.kernelRelease;
    const bool machine64 = is64BitMachine(sources.machine);
    // True only when a 32-bit build runs on a 64-bit machine; a 64-bit build leaves it false. The
    // caption below depends on the machine alone.
    FOS64bits = machine64 && sizeof(void *) == 4;
    FWindowsCaption = osCaption(m_root, sources.kernelName)
                      + (machine64 ? QLatin1String(" (64 bits)") : QLatin1String(" (32 bits)"));
}

QString TSysInfo::LanguageName() const
{
    if (FCurrentLanguage.isEmpty())
        return QString();
    // A name QLocale does not know yields the C locale, which the next test turns into an empty
    // text. "fr_FR" gives "French (France)".
    const QLocale locale(FCurrentLanguage);
    if (locale.language() == QLocale::C)
        return QString();
    return QLocale::languageToString(locale.language()) + QLatin1String(" (")
           + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
}

QString TSysInfo::SystemMemory() const
{
    // The size is kept after the first successful read. Zero doubles as "not read yet", so a
    // failed read is tried again on the next call.
    if (FMemoryCapacity == 0)
        FMemoryCapacity = readMemTotal(m_root + QLatin1String("/proc/meminfo"));
    return memorySizeText(FMemoryCapacity);
}

QString memorySizeText(std::uint64_t bytes)
{
    static const char *const units[] = {"", "k", "M", "G"};
    std::uint64_t value = bytes;
    std::uint64_t divisor = 1;
    int unit = 0;
    // Stopping at unit 3 keeps the index inside units; larger sizes stay in G, so 2 x 1024 x 1024
    // x 1024 x 1024 bytes read "2048 Gb".
    while (value >= 1024 && unit < 3) {
        ++unit;
        divisor *= 1024;
        value /= 1024;
    }
    // The divisions cut off the remainder, so any rest rounds the value up: 16694710272 bytes give
    // 15 whole G and a rest, shown as "16 Gb". This suits MemTotal, which lies somewhat below the
    // installed memory.
    if (bytes % divisor != 0)
        ++value;
    return QString::number(value) + QLatin1Char(' ') + QLatin1String(units[unit]) + QLatin1Char('b');
}

QString systemInfoText(const TSysInfo &info, const T_TTimeZone *localTimeZone)
{
    // Lines are separated by a lone carriage return and headings are set in <b> tags, so whatever
    // displays the text must understand both.
    const QString cr = QStringLiteral("\r");
    QString os = QLatin1String("<b>") + info.WindowsCaption() + QLatin1String("</b>");
    if (!info.DisplayVersion().isEmpty())
        os += cr + QLatin1String("v ") + info.DisplayVersion();
    if (!info.DisplayOSversion().isEmpty())
        os += cr + QLatin1String("build ") + info.DisplayOSversion();
    if (!info.CSDVersion().isEmpty())
        os += cr + info.CSDVersion();
    if (!info.CountryCode().isEmpty())
        os += cr + QLatin1String("Country code : ") + info.CountryCode();
    if (!info.CurrentLanguage().isEmpty())
        os += cr + QLatin1String("Language : ") + info.LanguageName();
    // A null zone simply leaves out the time line.
    if (localTimeZone)
        os += cr + QLatin1String("Time : ") + localTimeZone->displayName(jov::platform::currentDateTime());

    QString head = QLatin1String("<b>") + info.Computer() + QLatin1String("</b>");
    if (info.NumberOfProcessors() != 0)
        head += cr + QString::number(info.NumberOfProcessors()) + QLatin1String(" processor(s)");
    head += cr + cr;

    QString text = head + QLatin1String("<b>OS :</b>") + cr + os + cr;

    if (!info.CPUName().isEmpty()) {
        QString name = info.CPUName();
        // Turns the typed marks into the real signs. The search respects case, so "(r)" or "(tm)"
        // would stay as written.
        name.replace(QLatin1String("(R)"), QStringLiteral(u"\u00AE"));
        name.replace(QLatin1String("(TM)"), QStringLiteral(u"\u2122"));
        text += cr + QLatin1String("<b>CPU :</b>") + cr + name + cr;
        // The core line needs both counts; if either is missing from /proc/cpuinfo, the whole line
        // is dropped.
        const bool coreLine = info.NumberOfCores() != 0 && info.NumberOfLogicalProcessors() != 0;
        if (info.Computer().isEmpty() && info.NumberOfProcessors() != 0) {
            text += QString::number(info.NumberOfProcessors()) + QLatin1String(" processor(s)");
            text += coreLine ? QStringLiteral(" - ") : cr;
        }
        if (coreLine)
            text += QString::number(info.NumberOfCores()) + QLatin1String(" core(s), ")
                    + QString::number(info.NumberOfLogicalProcessors()) + QLatin1String(" logical(s) processor(s)")
                    + cr;
        if (info.CpuClockSpeed() != 0)
            text += QString::number(info.CpuClockSpeed()) + QLatin1String(" MHz") + cr;
    }
    // This call may read /proc/meminfo, if the size is not known yet. Unlike the CPU part, the
    // line is present in every case and shows "0 b" when the size cannot be read.
    text += cr + QLatin1String("<b>RAM : </b>") + info.SystemMemory();
    return text;
}
