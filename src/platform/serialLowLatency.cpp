/*
 * Asks for low latency in two steps: first the serial flag through the supplied ioctl, then, only
 * if the flag was not obtained, the timer file in sysfs. A failure of either step is recorded in
 * the result, which describe turns into a log line. The timer value reported is read back from
 * sysfs, not assumed from the request.
 */
#include "serialLowLatency.h"

#include <QFile>
#include <QFileInfo>

#include <linux/serial.h>
#include <sys/ioctl.h>

namespace jov::platform {

namespace {

// The adapter's latency_timer file, empty when the device has none.
QString latencyFile(const QString &device, const SerialLatencySystem &system)
{
    // Sysfs goes by the kernel's device name, so a link to /dev/ttyUSB0 must give "ttyUSB0". A
    // path that cannot be resolved keeps its own last component.
    const QString canonical = QFileInfo(device).canonicalFilePath();
    const QString name = QFileInfo(canonical.isEmpty() ? device : canonical).fileName();
    if (name.isEmpty())
        return {};
    const QString path = system.sysfsTtyRoot + u'/' + name + QStringLiteral("/device/latency_timer");
    return QFileInfo::exists(path) ? path : QString();
}

int readTimer(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const int value = file.read(16).trimmed().toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

bool writeTimer(const QString &path, int ms)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = QByteArray::number(ms) + '\n';
    // Without the flush, a write the driver refuses could stay hidden in QFile's buffer.
    return file.write(text) == text.size() && file.flush();
}

} // namespace

SerialLatencySystem SerialLatencySystem::real()
{
    SerialLatencySystem system;
    system.ioctl = [](int fd, unsigned long request, void *arg) { return ::ioctl(fd, request, arg); };
    return system;
}

SerialLatency requestLowLatency(int fd, const QString &device, const SerialLatencySystem &system)
{
    SerialLatency result;
    if (fd >= 0 && system.ioctl) {
        serial_struct serial {};
        // The current settings are read first because TIOCSSERIAL takes the whole structure; only
        // the flag may differ.
        if (system.ioctl(fd, TIOCGSERIAL, &serial) == 0) {
            if (serial.flags & ASYNC_LOW_LATENCY) {
                result.lowLatencyFlag = true;
            } else {
                serial.flags |= ASYNC_LOW_LATENCY;
                result.lowLatencyFlag = system.ioctl(fd, TIOCSSERIAL, &serial) == 0;
            }
        }
    }
    const QString path = latencyFile(device, system);
    result.timerMs = readTimer(path);
    constexpr int lowestTimerMs = 1;
    // The comparison also rules out -1, so an empty path is never written to. A timer of 16 is set
    // to 1 and read again; 0 or 1 is left alone.
    if (!result.lowLatencyFlag && result.timerMs > lowestTimerMs && writeTimer(path, lowestTimerMs))
        result.timerMs = readTimer(path);
    return result;
}

QString SerialLatency::describe(const QString &device) const
{
    const QString timer = timerMs < 0 ? QStringLiteral("unknown") : QStringLiteral("%1 ms").arg(timerMs);
    return QStringLiteral("%1 latency timer: %2 (low-latency flag %3)")
        .arg(device, timer, lowLatencyFlag ? QStringLiteral("set") : QStringLiteral("refused"));
}

} // namespace jov::platform
