#pragma once
// The windows the user has before him besides the one he works in: a tool
// window (a legend, the frequency plans), a dialog, a box. A popup (an open
// list, a menu), a tip and the error balloon are no such windows.
//
// A window's type is compared whole: the types share bits (Qt::Popup and
// Qt::ToolTip both hold Qt::Window's bit), so a test of one bit such as
// `windowFlags() & Qt::Popup` holds for every window and leaves none.
#include <QApplication>
#include <QWidget>

#include <vector>

namespace jovtest {

inline bool isWindowBeside(const QWidget *top)
{
    return top->isWindow() && top->isVisible() && top->windowType() != Qt::Popup
           && top->windowType() != Qt::ToolTip && !top->inherits("QTipLabel");
}

// The windows shown besides `main` (every one when it is null).
inline std::vector<QWidget *> windowsShownBeside(const QWidget *main)
{
    std::vector<QWidget *> windows;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != main && isWindowBeside(top))
            windows.push_back(top);
    return windows;
}

} // namespace jovtest
