#pragma once
// What the program knows of the PC: operating system, computer model,
// processors, memory and language, gathered once when the object is made.
//
// Sources: /proc/cpuinfo, /proc/meminfo, /sys/class/dmi/id, /etc/os-release
// (or /usr/lib/os-release), uname and QSysInfo. A file that is missing or
// unreadable gives empty values, never an error. The values that only
// Windows has (build lab, display version, update build revision, service
// pack, country code, the Windows version flags) stay empty or false.
#include <QString>

#include <cstdint>

class T_TTimeZone;

// Where the system's files are read and what uname answers; tests pass a
// fixture folder and their own kernel answers.
struct SysInfoSources
{
    QString rootFolder = QStringLiteral("/");
    QString kernelName;    // uname -s
    QString kernelRelease; // uname -r
    QString machine;       // uname -m
    QString localeName;    // the system locale, as "fr_FR"

    // The running system.
    static SysInfoSources system();
};

class TSysInfo
{
public:
    // Gathers from the running system.
    TSysInfo();
    explicit TSysInfo(const SysInfoSources &sources);

    int NumberOfCores() const { return FNumberOfCores; }
    int NumberOfProcessors() const { return FNumberOfProcessors; }
    int NumberOfLogicalProcessors() const { return FNumberOfLogicalProcessors; }
    int CpuClockSpeed() const { return FCpuClockSpeed; } // MHz
    int CurrentTimeZone() const { return FCurrentTimeZone; } // minutes east of UTC now
    QString WindowsCaption() const { return FWindowsCaption; }
    QString CountryCode() const { return FCountryCode; }
    QString Computer() const { return FComputer; }
    QString CurrentLanguage() const { return FCurrentLanguage; }
    QString WinCurrentVersion() const { return FCurrentVersion; }
    QString WinBuildLab() const { return FBuildLab; }
    bool WindowsXPorLater() const { return FWindowsXPorLater; }
    bool Windows7orLater() const { return FWindows7orLater; }
    bool OS64bits() const { return FOS64bits; }
    bool Windows8orLater() const { return FWindows8orLater; }
    bool Windows11orLater() const { return FWindows11orLater; }
    std::uint64_t MemoryCapacity() const { return FMemoryCapacity; }
    QString DisplayOSversion() const { return FDisplayOSversion; }
    QString DisplayVersion() const { return FDisplayVersion; }
    QString CPUName() const { return FCPUname; }

    // The name of the language of CurrentLanguage; empty without one.
    QString LanguageName() const;
    // The installed memory with its unit, as "16 Gb"; the total physical
    // memory of the system when the modules were not counted.
    QString SystemMemory() const;
    QString CSDVersion() const { return QString(); }

private:
    void gather(const SysInfoSources &sources);

    QString m_root;
    int FNumberOfCores = 0;
    int FNumberOfProcessors = 0;
    int FNumberOfLogicalProcessors = 0;
    int FCpuClockSpeed = 0;
    int FCurrentTimeZone = 2147483647;
    QString FWindowsCaption;
    QString FCountryCode;
    QString FComputer;
    QString FCurrentLanguage;
    QString FCurrentVersion;
    QString FBuildLab;
    bool FWindowsXPorLater = false;
    bool FWindows7orLater = false;
    bool FOS64bits = false;
    bool FWindows8orLater = false;
    bool FWindows11orLater = false;
    mutable std::uint64_t FMemoryCapacity = 0;
    QString FDisplayOSversion;
    QString FDisplayVersion;
    QString FCPUname;
};

// A memory size as a number and its unit (b, kb, Mb, Gb), rounded up.
QString memorySizeText(std::uint64_t bytes);

// The text of the system-information window (markup; "\r" breaks lines).
// With the data module's local zone, the OS part names it at the present
// moment.
QString systemInfoText(const TSysInfo &info, const T_TTimeZone *localTimeZone);
