#pragma once
// Low latency on USB serial adapters.  The FT232R holds short replies back
// for its latency timer (16 ms by default under Linux), and the pager answers
// every page with one short reply: after each open of a cradle port the
// driver is asked for low latency (the ASYNC_LOW_LATENCY serial flag, which
// the ftdi_sio driver turns into a 1 ms timer); where the flag cannot be set,
// the adapter's latency_timer file in sysfs is lowered when it is writable.
// Nothing here ever fails an open: a device that refuses both (a
// pseudo-terminal) is used as it is.
#include <QString>

#include <functional>

namespace jov::platform {

// What the request found out.
struct SerialLatency {
    bool lowLatencyFlag = false; // the driver took the low-latency flag
    int timerMs = -1;            // the adapter's latency timer after the request, -1 unknown
    // One line for the serial log.
    QString describe(const QString &device) const;
};

// The operating system's side, replaceable in tests.
struct SerialLatencySystem {
    // ioctl on the open device (TIOCGSERIAL / TIOCSSERIAL); -1 on failure.
    std::function<int(int fd, unsigned long request, void *arg)> ioctl;
    // Folder of the tty class in sysfs: <root>/<ttyUSB0>/device/latency_timer.
    QString sysfsTtyRoot = QStringLiteral("/sys/class/tty");
    static SerialLatencySystem real();
};

SerialLatency requestLowLatency(int fd, const QString &device,
                                const SerialLatencySystem &system = SerialLatencySystem::real());

} // namespace jov::platform
