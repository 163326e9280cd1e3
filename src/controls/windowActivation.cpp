/*
 * Picks the window that gets the keyboard, trying the open modal window, then the caller's window,
 * then the main window, and activates it unless a visible one is active already.
 */
#include "controls/windowActivation.h"

#include <QApplication>
#include <QWidget>

namespace {

// The program's own main window: its one shown window of the plain kind.
QWidget *mainWindowShown()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::Window && !top->testAttribute(Qt::WA_ShowWithoutActivating))
            return top;
    return nullptr;
}

} // namespace

void takeBackTheKeys(QWidget *back)
{
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return;
    QWidget *target = QApplication::activeModalWidget();
    if (!target && back && back->window()->isVisible())
        target = back->window();
    if (!target)
        target = mainWindowShown();
    // A minimized window stays minimized; the keys are not worth restoring it for.
    if (!target || !target->isVisible() || target->isMinimized())
        return;
    target->raise();
    target->activateWindow();
}
