#pragma once
// What the timing programs read of their own process.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <ctime>

#include <sys/resource.h>

namespace bench {

// Processor time of the process so far (user and system), milliseconds.
inline double processCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Page faults of the process so far (each costs the kernel a few
// microseconds, far more on a virtual machine).
inline long processPageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A memory figure of /proc/self/status in KiB ("VmRSS": resident now;
// "VmHWM": peak, of this program's image only, unlike getrusage's, which a
// child takes over from its parent); -1 when unreadable.
inline long processStatusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace bench
