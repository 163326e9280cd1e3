/*
 * Both waits alternate event processing with 200 microsecond sleeps until a deadline, so events
 * are handled without a busy loop.
 */
#include "waitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace jovtest {

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Tested before the deadline, so even a timeout of 0 checks it once.
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
}

void processEventsFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
}

} // namespace jovtest
