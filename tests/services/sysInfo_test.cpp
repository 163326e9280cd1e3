/*
 * Builds a small fake root folder, points TSysInfo at it and compares what the object reports with
 * the text put in the files. The tests that read files write them through SystemFolder first and
 * construct a TSysInfo from sources() afterwards. Kernel name, release, machine and locale are
 * fixed values in the sources, so those results do not depend on the host. The last two tests
 * check how a byte count becomes text and how systemInfoText() joins the values into one marked-up
 * string.
 */
#include "services/sysInfo.h"
#include "services/timeZones.h"

#include "platform/timezone.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A fixture root folder with the system files a test writes into it.
class SystemFolder
{
public:
    // Creates the parent folders first, since opening a file for writing does not create them.
    // WriteOnly truncates, so writing the same name again replaces its contents, as the window
    // text test does with proc/cpuinfo. A failed ASSERT_TRUE leaves only this function; the
    // calling test goes on.
    void write(const QString &relative, const QByteArray &contents)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // Only the machine varies between tests: it decides the 32 or 64 bits in the caption. The
    // folder path is good only while this object lives, because QTemporaryDir removes the folder
    // on destruction.
    SysInfoSources sources(const QString &machine = "x86_64") const
    {
        SysInfoSources s;
        s.rootFolder = m_dir.path();
        s.kernelName = "Linux";
        s.kernelRelease = "6.1.0-18-amd64";
        s.machine = machine;
        s.localeName = "fr_FR";
        return s;
    }

private:
    QTemporaryDir m_dir;
};

// Two sockets, told apart by physical id 0 and 1, each with one processor block. The clock speeds
// differ so that a test can tell which block was used.
const QByteArray twoSocketCpuInfo = "processor\t: 0\n"
                                    "model name\t: Intel(R) Xeon(R) CPU E5-2620 v4 @ 2.10GHz\n"
                                    "physical id\t: 0\n"
                                    "siblings\t: 16\n"
                                    "cpu cores\t: 8\n"
                                    "cpu MHz\t\t: 2099.998\n"
                                    "\n"
                                    "processor\t: 1\n"
                                    "model name\t: Intel(R) Xeon(R) CPU E5-2620 v4 @ 2.10GHz\n"
                                    "physical id\t: 1\n"
                                    "siblings\t: 16\n"
                                    "cpu cores\t: 8\n"
                                    "cpu MHz\t\t: 1200.000\n"
                                    "\n";

TEST(SysInfo, GathersFromSystemFiles)
{
    SystemFolder root;
    root.write("proc/cpuinfo", twoSocketCpuInfo);
    root.write("proc/meminfo", "MemTotal:       16384000 kB\nMemFree:  1 kB\n");
    root.write("sys/class/dmi/id/product_name", "OptiPlex 7010\n");
    root.write("sys/class/dmi/id/product_serial", "ABC123\n");
    root.write("sys/class/dmi/id/sys_vendor", "Dell Inc.\n");
    root.write("etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");

    const TSysInfo info(root.sources());
    EXPECT_EQ(info.CPUName(), "Intel(R) Xeon(R) CPU E5-2620 v4 @ 2.10GHz");
    EXPECT_EQ(info.NumberOfProcessors(), 2);
    // Cores and siblings are taken per socket, not added up: 8 and 16 here, not 16 and 32.
    EXPECT_EQ(info.NumberOfCores(), 8);
    EXPECT_EQ(info.NumberOfLogicalProcessors(), 16);
    EXPECT_EQ(info.CpuClockSpeed(), 1200); // the last processor listed
    EXPECT_EQ(info.Computer(), "OptiPlex 7010 (S/N ABC123) - Dell Inc.");
    // PRETTY_NAME wins over NAME when both are present.
    EXPECT_EQ(info.WindowsCaption(), "Debian GNU/Linux 12 (bookworm) (64 bits)");
    EXPECT_EQ(info.WinCurrentVersion(), "6.1.0-18-amd64");
    EXPECT_EQ(info.CurrentLanguage(), "fr_FR");
    EXPECT_EQ(info.LanguageName(), "French (France)");
    EXPECT_EQ(info.SystemMemory(), "16 Gb"); // 15.6 GiB rounded up
    // Windows-only values stay empty.
    EXPECT_TRUE(info.WinBuildLab().isEmpty());
    EXPECT_TRUE(info.DisplayVersion().isEmpty());
    EXPECT_TRUE(info.DisplayOSversion().isEmpty());
    EXPECT_TRUE(info.CountryCode().isEmpty());
    EXPECT_TRUE(info.CSDVersion().isEmpty());
    EXPECT_FALSE(info.Windows11orLater());
}

TEST(SysInfo, MissingOrOddFilesGiveEmptyValues)
{
    SystemFolder root;
    // An empty folder: nothing to read.
    {
        const TSysInfo info(root.sources("i686"));
        EXPECT_EQ(info.CPUName(), "");
        EXPECT_EQ(info.NumberOfProcessors(), 0);
        EXPECT_EQ(info.NumberOfCores(), 0);
        EXPECT_EQ(info.CpuClockSpeed(), 0);
        EXPECT_EQ(info.Computer(), "");
        // Without an os-release the kernel name stands in, and i686 gives 32 bits.
        EXPECT_EQ(info.WindowsCaption(), "Linux (32 bits)");
        EXPECT_EQ(info.SystemMemory(), "0 b");
    }
    // A processor without socket or core data, an os-release in its
    // second place with only a name, a directory where a file should be.
    root.write("proc/cpuinfo", "processor : 0\nHardware : BCM2835\ncpu MHz : garbage\n\nprocessor : 1\n");
    root.write("usr/lib/os-release", "NAME='Raspbian'\n# comment\nbroken line\n");
    QDir().mkpath(root.sources().rootFolder + "/proc/meminfo");
    const TSysInfo info(root.sources("aarch64"));
    // Two processor entries with no physical id count as one socket, not two.
    EXPECT_EQ(info.NumberOfProcessors(), 1);
    EXPECT_EQ(info.NumberOfLogicalProcessors(), 0);
    EXPECT_EQ(info.NumberOfCores(), 0);
    EXPECT_EQ(info.CpuClockSpeed(), 0);
    EXPECT_EQ(info.WindowsCaption(), "Raspbian (64 bits)");
    EXPECT_EQ(info.SystemMemory(), "0 b");
}

TEST(SysInfo, MemorySizeRoundsUpInLargestUnit)
{
    // The unit is picked before rounding up: 1048575 bytes is below 1 MiB, so it is shown in kb
    // and becomes 1024 kb rather than 1 Mb. Gb is the largest unit, hence 2 TiB as 2048 Gb. In the
    // first case * binds before <<, giving 16 << 30.
    struct
    {
        std::uint64_t bytes;
        const char *text;
    } cases[] = {
        {2 * 8ULL << 30, "16 Gb"},       {17045651456ULL, "16 Gb"}, {2ULL << 40, "2048 Gb"},
        {512, "512 b"},                  {1024, "1 kb"},            {1025, "2 kb"},
        {(1ULL << 20) - 1, "1024 kb"},   {0, "0 b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(memorySizeText(c.bytes), c.text) << c.bytes;
}

TEST(SysInfo, WindowTextShowsWhatIsKnown)
{
    jov::platform::TimeOverride utc(QTimeZone::utc());
    SystemFolder root;
    root.write("proc/cpuinfo", twoSocketCpuInfo);
    root.write("proc/meminfo", "MemTotal: 8388608 kB\n");
    // After C++ escaping the file holds backslash-escaped quotes, which must come out as plain
    // quotes in the caption.
    root.write("etc/os-release", "PRETTY_NAME=\"Debian \\\"12\\\"\"\n");

    // No computer model: the processor count moves to the CPU lines; the
    // local zone, when the data module has one, is named at the present moment.
    const T_TTimeZone localZone;
    const QString text = systemInfoText(TSysInfo(root.sources()), &localZone);
    const QString expectedStart = QString::fromUtf8("<b></b>\r2 processor(s)\r\r<b>OS :</b>\r"
                                                    "<b>Debian \"12\" (64 bits)</b>\rLanguage : French (France)"
                                                    "\rTime : ")
                                  + localZone.displayName(jov::platform::currentDateTime());
    EXPECT_TRUE(text.startsWith(expectedStart)) << text.toStdString();
    EXPECT_FALSE(localZone.displayName(jov::platform::currentDateTime()).isEmpty());
    // (R) in the model name is shown as the ® sign, and 8388608 kB is exactly 8 GiB, so nothing is
    // rounded.
    const QString expectedCpu = QString::fromUtf8("\r<b>CPU :</b>\rIntel® Xeon® CPU E5-2620 v4 @ 2.10GHz\r"
                                                  "2 processor(s) - 8 core(s), 16 logical(s) processor(s)\r"
                                                  "1200 MHz\r\r<b>RAM : </b>8 Gb");
    EXPECT_TRUE(text.endsWith(expectedCpu)) << text.toStdString();

    // Cores without logical processors: no core line.
    root.write("proc/cpuinfo", "processor : 0\nmodel name : Core(TM) i5\ncpu cores : 4\nsiblings : 0\n");
    root.write("sys/class/dmi/id/product_name", "X1");
    const QString single = systemInfoText(TSysInfo(root.sources()), nullptr);
    EXPECT_FALSE(single.contains("Time : ")); // no local zone held
    // With a model known, the processor count follows the computer line. Serial number and maker
    // have no files here, yet their separators stay.
    EXPECT_TRUE(single.startsWith("<b>X1 (S/N ) - </b>\r1 processor(s)\r\r")) << single.toStdString();
    // No cpu MHz entry means no speed line, so the RAM heading follows the model name directly.
    EXPECT_TRUE(single.contains(QString::fromUtf8("\rCore™ i5\r\r<b>RAM : </b>"))) << single.toStdString();
    EXPECT_FALSE(single.contains("core(s)"));
}

} // namespace
