#pragma once
// Small helpers of the window tests: keys sent as the user would press them.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace jovtest {

// A key press and release at the window's focused widget (or the window).
inline void pressKey(QWidget *window, int key)
{
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace jovtest
