#pragma once
// A timer with the behaviour the dialogue code expects of a component timer:
// it is switched on and off through `Enabled` (switching it on restarts the
// whole interval), changing `Interval` while it runs restarts it, and every
// expiry calls the `OnTimer` handler with the timer as sender.  The handler
// may also be called directly (`fire`) by code that wants the expiry's
// effect at once.
//
// Unlike a plain QTimer it is created disabled, with an interval of 1000 ms.
#include <QObject>
#include <QTimer>

#include <functional>

class TTimer : public QObject
{
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TTimer(QObject *owner = nullptr);

    bool Enabled() const { return FEnabled; }
    // True starts the timer from a full interval (also when it already ran);
    // false stops it.
    void setEnabled(bool value);
    int Interval() const { return FInterval; }
    // A running timer starts its new interval at once.  0 stops the ticks
    // while `Enabled` stays as it is.
    void setInterval(int ms);

    // Calls `OnTimer` now, when assigned, whatever the timer's state.
    void fire();

    TNotifyEvent OnTimer;

private:
    void apply();

    QTimer timer;
    bool FEnabled = false;
    int FInterval = 1000;
};
