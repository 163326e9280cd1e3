/*
 * Checks the cradle port TSerialVorlo: its daily log file, its open, send, receive and close
 * paths, and the listing of connected cradles. The log tests run in a temporary data folder under
 * a clock they set themselves, so file names and time stamps can be compared exactly. The port
 * tests add a simulated pager and record the port's callbacks in order, to be compared with the
 * log lines. Log switches must be set before a port is built, because it reads them in its
 * constructor. The discovery tests replace the system's device list with a fake one.
 */
#include "link/SerialVorlo.h"
#include "services/switches.h"
#include "platform/ftdiList.h"
#include "platform/paths.h"
#include "platform/serialPortNames.h"
#include "support/fileSizeLimit.h"
#include "support/pagerSimulator.h"
#include "support/serialLogText.h"
#include "support/tempenv.h"
#include "support/waitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <memory>

using jovtest::PagerSimulator;
using jovtest::waitFor;

namespace {

// The 45 milliseconds make the padding visible: the log must print them as 045.
const QDateTime startOfRun(QDate(2026, 12, 10), QTime(8, 9, 7, 45));

// Runs under a temporary data folder, at a fixed date, with the serial-log
// switch as asked; restores the shell's switches afterwards.
class SerialLogFixture : public ::testing::Test
{
protected:
    // The clock reads the member on each call, so a test moves time by assigning to now. The
    // destructor has to remove it, since the lambda refers to this fixture.
    SerialLogFixture() { TSerialVorlo::setSerialLogClock([this] { return now; }); }
    ~SerialLogFixture() override
    {
        TSerialVorlo::setSerialLogClock(nullptr);
        serialLogSwitch = false;
        descriptorPluginFlags = {};
    }

    QString logFolder() const { return env.path() + "/data/JOVWORKS/JOV_Vorlo_and_JOVpagers/serialLogs"; }

    // Creates an empty log file. Its age on disk is that of the test run, so a date can only come
    // from its name.
    void touch(const QString &name) const
    {
        QDir().mkpath(logFolder());
        QFile file(logFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QByteArray logText() const { return jovtest::serialLogText(); }
    QStringList logMessages() const { return jovtest::serialLogMessages(); }

    jovtest::TempEnv env;
    QDateTime now = startOfRun;
};

// A cradle port with the log on, wired to a simulated pager.
class CradlePort : public SerialLogFixture
{
protected:
    CradlePort()
    {
        // The port reads the switch when it is built, so this line must stay ahead of its
        // creation.
        serialLogSwitch = true;
        port = std::make_unique<TSerialVorlo>();
        device = pager.deviceName();
        // Ports are addressed by number. The device path of the simulated pager is turned into one
        // here, and the log and portName() turn it back.
        port->setCOM(jov::platform::serialPortNumber(device));
        port->onConnect = [this](QObject *) { events.append("connect"); };
        port->onConnectFail = [this](QObject *) { events.append("connect fail"); };
        port->onDisconnect = [this](QObject *) { events.append("disconnect"); };
        port->onCut = [this](QObject *) { events.append("cut"); };
        // Keeps a copy of the bytes, as the pointer belongs to the sender of the frame.
        port->beforeSend = [this](QObject *sender, const quint8 *buf, quint32 len) {
            EXPECT_EQ(sender, port.get());
            framesBeforeSend.append(QByteArray(reinterpret_cast<const char *>(buf), len));
        };
    }

    QStringList events;
    QList<QByteArray> framesBeforeSend;
    PagerSimulator pager;
    QString device;
    std::unique_ptr<TSerialVorlo> port; // destroyed first: its close fires events
};

// Stands in for the system's search for adapters, with the driver and the devices set separately
// so that either can be absent.
class FakeLister : public jov::platform::FtdiLister
{
public:
    bool driverAvailable() const override { return driver; }
    std::vector<jov::platform::FtdiDevice> listFT232R() const override { return devices; }
    bool driver = true;
    std::vector<jov::platform::FtdiDevice> devices;
};

class CradleDiscovery : public ::testing::Test
{
protected:
    // The pointer to the member is installed globally, so the destructor must take it out again
    // before the fixture is gone.
    CradleDiscovery() { jov::platform::setFtdiLister(&lister); }
    ~CradleDiscovery() override { jov::platform::setFtdiLister(nullptr); }
    QStringList list() const
    {
        // The stale entry shows that the call replaces the content of the list: without a cradle
        // the result must be empty, not hold this text.
        QStringList entries {"left over"};
        TSerialVorlo::getFTDISerialPortsList(&entries);
        return entries;
    }
    FakeLister lister;
};

} // namespace

TEST_F(SerialLogFixture, FileIsNamedAfterTheDayOfStart)
{
    TSerialVorlo port;
    EXPECT_EQ(TSerialVorlo::serialLogFileName(), logFolder() + "/JOV_Vorlo 10-12-2026.seriallog.txt");
    // The name is settled when a port is built and not when a line is written. Moving the clock
    // alone changes nothing, while building another port in January takes the new date.
    now = now.addDays(1); // past midnight the run keeps its file
    EXPECT_EQ(TSerialVorlo::serialLogFileName(), logFolder() + "/JOV_Vorlo 10-12-2026.seriallog.txt");
    now = QDateTime(QDate(2027, 1, 3), QTime(0, 0, 1));
    TSerialVorlo later;
    EXPECT_EQ(TSerialVorlo::serialLogFileName(), logFolder() + "/JOV_Vorlo 03-01-2027.seriallog.txt");
}

TEST_F(SerialLogFixture, FilesOlderThanTwoMonthsAreDeletedEvenWithTheLogOff)
{
    // Counted from 10 December 2026 the limit falls on 10 October: that day's file goes and the
    // one of 11 October stays. Files whose name does not match the pattern or holds no real date
    // are kept, however old they look.
    const std::pair<const char *, bool> files[] = {
        {"JOV_Vorlo 09-10-2026.seriallog.txt", false},
        {"JOV_Vorlo 10-10-2026.seriallog.txt", false}, // two months ago this morning
        {"JOV_Vorlo 11-10-2026.seriallog.txt", true},
        {"JOV_Vorlo 28-02-2025.seriallog.txt", false},
        {"JOV_Vorlo 10-12-2026.seriallog.txt", true},
        {"JOV_Vorlo word.seriallog.txt", true},       // no date
        {"JOV_Vorlo 31-02-2026.seriallog.txt", true}, // no such date
        {"JOV_Vorlo 1-2-3-4.seriallog.txt", true},
        {"other 01-01-2020.seriallog.txt", true},     // not a log of ours
        {"JOV_Vorlo 01-01-2020.txt", true},
    };
    for (const auto &[name, kept] : files)
        touch(name);
    // Building the port does the clean-up, so the files have to exist before this line.
    TSerialVorlo port;
    for (const auto &[name, kept] : files)
        EXPECT_EQ(QFile::exists(logFolder() + "/" + name), kept) << name;
}

TEST_F(SerialLogFixture, LinesHaveTheirTimeStampAndCrLf)
{
    serialLogSwitch = true;
    TSerialVorlo port;
    EXPECT_TRUE(port.addSerialLog("hello"));
    // Three hours and 950 ms after 08:09:07:045 is 11:09:07:995. The title line is written once,
    // when the file is new, and has no time stamp.
    now = now.addMSecs(3 * 3600 * 1000 + 950);
    EXPECT_TRUE(port.logApplicationClose());
    EXPECT_EQ(logText(), "JOVpagers : serial log\r\n"
                         "10/12/2026 08:09:07:045 hello\r\n"
                         "10/12/2026 11:09:07:995 Close application\r\n");
}

TEST_F(SerialLogFixture, TheDescriptorPluginFlagTurnsTheLogOn)
{
    // The global switch stays off here, so the flag alone must turn the log on.
    descriptorPluginFlags[3] = true;
    TSerialVorlo port;
    EXPECT_TRUE(port.serialLog);
    port.addSerialLog("x");
    EXPECT_TRUE(QFile::exists(TSerialVorlo::serialLogFileName()));
}

TEST_F(SerialLogFixture, WithTheSwitchOffOrPausedNothingIsWritten)
{
    {
        TSerialVorlo port;
        EXPECT_FALSE(port.serialLog);
        port.addSerialLog("x");
        port.logApplicationStart("JOVpagers");
    }
    // Building a port creates the folder even with the log off, but the file appears with the
    // first line written.
    EXPECT_TRUE(QDir(logFolder()).exists());
    EXPECT_FALSE(QFile::exists(TSerialVorlo::serialLogFileName()));

    serialLogSwitch = true;
    // A second port is needed, as the first one took the switch while it was off. The pause, by
    // contrast, is read at each line and can be changed at any time.
    TSerialVorlo port;
    port.stopSeriallog = true;
    port.addSerialLog("paused");
    EXPECT_FALSE(QFile::exists(TSerialVorlo::serialLogFileName()));
    port.stopSeriallog = false;
    port.addSerialLog("running");
    EXPECT_EQ(logMessages(), QStringList {"running"});
}

TEST_F(SerialLogFixture, ALogThatCannotBeWrittenIsReportedNotThrown)
{
    serialLogSwitch = true;
    TSerialVorlo port;
    // Opening a folder for writing fails even for a user with full rights, which a read-only file
    // would not ensure.
    QDir().mkpath(TSerialVorlo::serialLogFileName()); // a folder where the file should be
    EXPECT_FALSE(port.addSerialLog("lost"));
}

// A runaway dialogue cannot fill the disk: the day's log stops at its
// bound with a line that says so.  (The file is made sparse just below the
// bound, so that the test writes little.)
TEST_F(SerialLogFixture, ADaysLogStopsAtItsBoundAndSaysSo)
{
    serialLogSwitch = true;
    TSerialVorlo port;
    {
        QFile file(TSerialVorlo::serialLogFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("JOVpagers : serial log\r\n");
        ASSERT_TRUE(file.resize(maxSerialLogSize - 300));
    }
    // A line takes about 64 bytes with its time stamp and line end, so the fifth crosses the
    // remaining 300 (4 * 64 = 256, 5 * 64 = 320). The later ones are dropped but still return
    // true, because reaching the bound is not an error.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(port.addSerialLog(QStringLiteral("line %1 of a dialogue that does not end").arg(i)));
    QFile file(TSerialVorlo::serialLogFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qint64 size = file.size();
    // The allowance leaves room for the closing notice, which is itself written at the bound.
    EXPECT_LE(size, maxSerialLogSize + 200);
    ASSERT_TRUE(file.seek(maxSerialLogSize - 300));
    const QByteArray tail = file.readAll();
    EXPECT_TRUE(tail.contains("line 0 of"));
    EXPECT_TRUE(tail.endsWith("Serial log limit of 50 MB reached: nothing more is logged today\r\n")) << tail.constData();
    EXPECT_EQ(tail.count("limit of 50 MB"), 1);
    file.close();
    EXPECT_TRUE(port.addSerialLog("after the bound"));
    EXPECT_EQ(QFileInfo(TSerialVorlo::serialLogFileName()).size(), size);
}

// A full disk fails neither the frame nor the caller: the line the disk
// did not take is taken back whole, and the log ends for this run.
TEST_F(CradlePort, AFullDiskLeavesNoTornLineAndTheFramesGoOut)
{
    ASSERT_TRUE(port->open());
    const qint64 logged = QFileInfo(TSerialVorlo::serialLogFileName()).size();
    ASSERT_GT(logged, 0);
    {
        // Leaves 40 bytes of room for a line of 226 (24 for the stamp, 200 characters, 2 for the
        // line end). The write can thus begin but not finish, which is the case that could leave a
        // torn line.
        jovtest::FileSizeLimit disk(rlim_t(logged + 40));
        ASSERT_TRUE(disk.active());
        EXPECT_FALSE(port->addSerialLog(QString(200, u'x')));
        port->write(QByteArray::fromHex("02030a1B0304"));
        port->write(QByteArray::fromHex("0203"));
    }
    // Six and two bytes: both frames must reach the pager although their log lines could not be
    // written.
    EXPECT_TRUE(pager.waitForReceived(8, 2000));
    EXPECT_EQ(pager.received(), QByteArray::fromHex("02030a1B03040203"));
    const QByteArray text = logText();
    EXPECT_TRUE(text.endsWith("\r\n")) << text.right(80).constData();
    EXPECT_FALSE(text.contains("xxxxxxxx"));
    // The limit is lifted by now and the disk would take the line, but the log stays closed after
    // a failure.
    port->addSerialLog("after the failure");
    EXPECT_FALSE(logText().contains("after the failure"));
}

TEST(SerialLogStartLine, NamesTheProgramAndItsTitle)
{
    // A title equal to the program's name is written once; another title is followed by the
    // program's name in brackets.
    EXPECT_EQ(TSerialVorlo::serialLogStartLine("JOVpagers"), "JOVpagers : start");
    EXPECT_EQ(TSerialVorlo::serialLogStartLine("Vorlo Pro"), "Vorlo Pro (JOVpagers) : start");
}

TEST_F(CradlePort, OpenWriteAndCloseAreLoggedWithTheDeviceName)
{
    ASSERT_TRUE(port->open());
    port->write(QByteArray::fromHex("02030a1B0304"));
    // Changing the mode closes the port and opens it again, and both steps are logged. The second
    // call repeats this in the same mode without log lines, yet still fires its events.
    ASSERT_TRUE(port->openWithOutRXThread()); // switches mode
    ASSERT_TRUE(port->openWithOutRXThread()); // same mode: reopened quietly
    port->close();
    port->close(); // closed already: not logged
    // Each logged open tells the adapter's latency (a pseudo-terminal has none).
    const QString latency = device + " latency timer: unknown (low-latency flag refused)";
    EXPECT_EQ(logMessages(), (QStringList {"Open " + device,
                                           latency,
                                           device + " write : 02030A1B0304",
                                           "Close " + device,
                                           "Open " + device + " (without RXThread)",
                                           latency,
                                           "Close " + device + " (without RXThread)"}));
    // The reopenings account for the two inner pairs. The last entry comes from closing a port
    // that is already closed, which is not logged but still signals a disconnect.
    EXPECT_EQ(events, (QStringList {"connect", "disconnect", "connect", "disconnect", "connect", "disconnect",
                                    "disconnect"}));
}

TEST_F(CradlePort, AFailedOpenIsLoggedAndSignalled)
{
    port->setCOM(jov::platform::serialPortNumber("/dev/jov-no-cradle"));
    EXPECT_FALSE(port->connect());
    EXPECT_EQ(logMessages(), QStringList {"Open /dev/jov-no-cradle fail"});
    // The connect event follows the failure event, so a handler of onConnect has to look at the
    // port itself to know whether it is open.
    EXPECT_EQ(events, (QStringList {"connect fail", "connect"}));
}

TEST_F(CradlePort, DestructionLogsTheCloseOrTheDestroy)
{
    ASSERT_TRUE(port->connect());
    // Destroying an open port writes two lines: the one marked as destruction and then the
    // ordinary close. The port built next adds none, as choosing a port number is not logged.
    port.reset();
    TSerialVorlo closed;
    closed.setCOM(jov::platform::serialPortNumber(device));
    // Both ports write into the same day's file.
    const QStringList messages = logMessages();
    EXPECT_EQ(messages.mid(2), (QStringList {"Close " + device + " (Destroy)", "Close " + device})); // after open, latency
    EXPECT_EQ(events.last(), "disconnect");
}

TEST_F(CradlePort, DestroyingAClosedPortLogsDestroy)
{
    port.reset();
    EXPECT_EQ(logMessages(), QStringList {"Destroy " + device});
}

TEST_F(CradlePort, SendFiresBeforeSendAndRetryDoesNot)
{
    const QByteArray frame = QByteArray::fromHex("020301AA0304");
    port->send(frame);
    EXPECT_TRUE(framesBeforeSend.isEmpty()) << "closed: nothing happens";

    ASSERT_TRUE(port->connect());
    port->send(frame);
    port->sendRetry(reinterpret_cast<const quint8 *>(frame.constData()), quint32(frame.size()));
    // A length of zero must send nothing. Otherwise the pager would receive more than the two
    // copies of the frame expected below.
    port->sendRetry(reinterpret_cast<const quint8 *>(frame.constData()), 0);
    ASSERT_TRUE(pager.waitForReceived(2 * frame.size(), 2000));
    EXPECT_EQ(pager.received(), frame + frame);
    EXPECT_EQ(framesBeforeSend, QList<QByteArray> {frame});
}

TEST_F(CradlePort, ReceivedChunksAreLoggedWhileTheLogHandlerIsAttached)
{
    QByteArray got;
    port->onReceive = [&](const quint8 *buffer, quint32 l) { got.append(reinterpret_cast<const char *>(buffer), l); };
    ASSERT_TRUE(port->connect());
    pager.send(QByteArray::fromHex("0203FF"));
    ASSERT_TRUE(waitFor([&] { return got.size() == 3; }));
    // Data still reaches onReceive without this hook, but the port no longer logs it. The
    // dispatcher then has to write the line.
    port->onReceiveForLog = nullptr; // as the data module does
    pager.send("z");
    ASSERT_TRUE(waitFor([&] { return got.size() == 4; }));
    EXPECT_EQ(logMessages().mid(2), QStringList {device + " read : 0203FF"}); // after open, latency
}

TEST_F(CradlePort, ACutLineClosesThePortThenReportsTheCut)
{
    ASSERT_TRUE(port->connect());
    events.clear();
    pager.cutLine();
    ASSERT_TRUE(waitFor([&] { return events.contains("cut"); }));
    // The port is closed before onCut is called, so a handler of the cut finds it disconnected and
    // may open it again.
    EXPECT_EQ(events, (QStringList {"disconnect", "cut"}));
    EXPECT_FALSE(port->connected());
    EXPECT_EQ(logMessages().last(), "Close " + device);
    EXPECT_TRUE(port->disconnect()) << "closed already";
}

TEST_F(CradleDiscovery, ListsNothingWithoutCradleOrDriver)
{
    EXPECT_TRUE(list().isEmpty());
    // A cradle is present but the driver is not, which must also give an empty list.
    lister.devices = {{"/dev/ttyUSB0", "A1"}};
    lister.driver = false;
    EXPECT_TRUE(list().isEmpty());
    EXPECT_FALSE(TSerialVorlo::FTDIDriverAvailable());
}

TEST_F(CradleDiscovery, ListsEachCradleLastFirst)
{
    lister.devices = {{"/dev/ttyUSB0", "A10KXQ2B"}};
    EXPECT_EQ(list(), QStringList {"/dev/ttyUSB0, A10KXQ2B"});
    lister.devices.push_back({"/dev/ttyUSB1", "FT4Z9"});
    // The list runs opposite to the order of the devices, so the cradle added last becomes entry
    // 0.
    EXPECT_EQ(list(), (QStringList {"/dev/ttyUSB1, FT4Z9", "/dev/ttyUSB0, A10KXQ2B"}));

    int number = 0;
    QString serial;
    // An entry has the form device, comma, serial number. Parsing gives the port number of the
    // device, and text without a comma is refused.
    ASSERT_TRUE(TSerialVorlo::parsePortListEntry(list().at(0), number, serial));
    EXPECT_EQ(jov::platform::serialDeviceName(number), "/dev/ttyUSB1");
    EXPECT_EQ(serial, "FT4Z9");
    EXPECT_FALSE(TSerialVorlo::parsePortListEntry("no comma", number, serial));
}

TEST_F(CradleDiscovery, TheListedCradleIsTheOneThePortTalksTo)
{
    // This fixture has no temporary data folder of its own, and building a port creates the log
    // folder.
    jovtest::TempEnv env;
    PagerSimulator pager;
    lister.devices = {{pager.deviceName(), "SIM0001"}};
    const QStringList entries = list();
    ASSERT_EQ(entries.size(), 1);
    int number = 0;
    QString serial;
    ASSERT_TRUE(TSerialVorlo::parsePortListEntry(entries[0], number, serial));

    TSerialVorlo port;
    // setNumPort() counts from zero, one below the number that parsing returns. The port name
    // checked next would differ if the subtraction were left out.
    port.setNumPort(number - 1);
    port.setUSBSerialNumber(serial);
    EXPECT_EQ(port.portName(), pager.deviceName());
    ASSERT_TRUE(port.connect());
    // A complete frame with LEN 1 and code 1; its checksum is 02 + 01 + 01 + 03 = 07.
    port.send(QByteArray("\x02\x01\x01\x03\x07\x04", 6));
    EXPECT_TRUE(pager.waitForReceived(6, 2000));
    EXPECT_EQ(port.USBSerialNumber(), "SIM0001");
}

TEST_F(CradlePort, ASynchronousExchangeLeavesTheLoggingOfItsBytesToTheCaller)
{
    ASSERT_TRUE(port->openWithOutRXThread());
    const quint8 page[] = {0x02, 0x09, 0x03};
    // The simulated pager sends no answer, so the call returns 0 bytes read. The three bytes do go
    // out, but unlike write() this path leaves no line in the log.
    EXPECT_EQ(port->writeAndReadWithoutEvents(page, 3, 1, nullptr, 0, 20), 0u);
    EXPECT_TRUE(pager.waitForReceived(3, 2000));
    EXPECT_EQ(logMessages(), (QStringList {"Open " + device + " (without RXThread)",
                                           device + " latency timer: unknown (low-latency flag refused)"}));
}
