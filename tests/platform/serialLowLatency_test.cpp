/*
 * Runs requestLowLatency against a driver and a sysfs tree that exist only in the test, so no
 * adapter is needed. FakeAdapter::system() hands over a lambda in place of ioctl and a temporary
 * folder in place of the sysfs root. The lambda works on the adapter's own fields, so a test sets
 * them before the call and reads them after it. The cases are a flag that is accepted, one that is
 * refused so that the timer file is used, and a device with neither.
 */
#include "platform/serialLowLatency.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

using jov::platform::requestLowLatency;
using jov::platform::SerialLatencySystem;

namespace {

// A driver that keeps its serial flags, and a sysfs tree with one adapter.
struct FakeAdapter {
    bool knowsSerialIoctls = true; // a pseudo-terminal does not
    bool acceptsFlag = true;
    int flags = 0;
    int setCalls = 0;
    QTemporaryDir sysfs;

    // The lambda holds a pointer to this adapter, so the returned system must not outlive it.
    SerialLatencySystem system()
    {
        SerialLatencySystem s;
        s.sysfsTtyRoot = sysfs.path();
        // The descriptor is ignored, which lets the tests pass 5 without opening anything.
        s.ioctl = [this](int, unsigned long request, void *arg) {
            auto *serial = static_cast<serial_struct *>(arg);
            if (!knowsSerialIoctls)
                return -1;
            if (request == TIOCGSERIAL) {
                serial->flags = flags;
                return 0;
            }
            if (request == TIOCSSERIAL) {
                // Counted before the refusal: setCalls tells attempts, not successes.
                ++setCalls;
                if (!acceptsFlag)
                    return -1;
                flags = serial->flags;
                return 0;
            }
            return -1;
        };
        return s;
    }
    QString timerFile() const { return sysfs.path() + "/ttyUSB0/device/latency_timer"; }
    void writeTimer(const QByteArray &value)
    {
        QDir().mkpath(sysfs.path() + "/ttyUSB0/device");
        QFile file(timerFile());
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(value);
    }
    QByteArray timer() const
    {
        QFile file(timerFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
};

} // namespace

TEST(SerialLowLatency, FlagIsAskedAndTheTimerReported)
{
    FakeAdapter adapter;
    adapter.writeTimer("1\n"); // what the driver shows once the flag is set
    const auto result = requestLowLatency(5, "/dev/ttyUSB0", adapter.system());
    EXPECT_TRUE(result.lowLatencyFlag);
    EXPECT_TRUE(adapter.flags & ASYNC_LOW_LATENCY);
    EXPECT_EQ(result.timerMs, 1);
    EXPECT_TRUE(result.describe("/dev/ttyUSB0").contains("1 ms"));

    // Already set: asked again for nothing.
    adapter.setCalls = 0;
    // adapter.flags still holds ASYNC_LOW_LATENCY from the first call.
    EXPECT_TRUE(requestLowLatency(5, "/dev/ttyUSB0", adapter.system()).lowLatencyFlag);
    EXPECT_EQ(adapter.setCalls, 0);
}

TEST(SerialLowLatency, RefusedFlagFallsBackToTheSysfsTimer)
{
    FakeAdapter adapter;
    adapter.acceptsFlag = false;
    adapter.writeTimer("16\n");
    const auto result = requestLowLatency(5, "/dev/ttyUSB0", adapter.system());
    EXPECT_FALSE(result.lowLatencyFlag);
    // The fake driver never touches the file, so the step from 16 to 1 comes from
    // requestLowLatency itself.
    EXPECT_EQ(adapter.timer(), "1");
    EXPECT_EQ(result.timerMs, 1);

    // A timer file that cannot be written stays as it is and is reported.
    adapter.writeTimer("16\n");
    ASSERT_TRUE(QFile::setPermissions(adapter.timerFile(), QFile::ReadOwner));
    const bool root = ::geteuid() == 0; // root writes anyway
    const auto readOnly = requestLowLatency(5, "/dev/ttyUSB0", adapter.system());
    if (!root) {
        EXPECT_EQ(readOnly.timerMs, 16);
    }
    EXPECT_TRUE(readOnly.describe("/dev/ttyUSB0").contains("refused"));
}

TEST(SerialLowLatency, DeviceWithoutEitherIsUsedAsItIs)
{
    FakeAdapter adapter;
    adapter.knowsSerialIoctls = false;
    const auto result = requestLowLatency(5, "/dev/pts/7", adapter.system());
    EXPECT_FALSE(result.lowLatencyFlag);
    // No timer file was written for this adapter; -1 stands for a timer that could not be read.
    EXPECT_EQ(result.timerMs, -1);
    EXPECT_TRUE(result.describe("/dev/pts/7").contains("unknown"));
    // No descriptor: no ioctl at all.
    EXPECT_FALSE(requestLowLatency(-1, "/dev/ttyUSB0", adapter.system()).lowLatencyFlag);
}
