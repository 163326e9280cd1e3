#pragma once
// Runs a nested event loop for about ms milliseconds, so that timers fire and
// objects released with deleteLater are deleted, as in the running program.
#include <QEventLoop>
#include <QTimer>

inline void processFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
