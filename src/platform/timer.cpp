#include "timer.h"

TTimer::TTimer(QObject *owner) : QObject(owner), timer(this)
{
    timer.setSingleShot(false);
    // Reply time-outs must never end before their interval (a coarse timer
    // may fire up to 5% early).
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, this, [this] { fire(); });
}

void TTimer::setEnabled(bool value)
{
    FEnabled = value;
    apply();
}

void TTimer::setInterval(int ms)
{
    FInterval = ms < 0 ? 0 : ms;
    apply();
}

void TTimer::fire()
{
    if (OnTimer)
        OnTimer(this);
}

void TTimer::apply()
{
    timer.stop();
    if (FEnabled && FInterval > 0)
        timer.start(FInterval);
}
