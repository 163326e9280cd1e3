#pragma once
// The main window's menus and modal windows as the user meets them: a click
// on a menu button, then on an entry of the menu it opens; work done on a
// window once it shows (a modal window blocks the code that opened it).
#include "controls/JOVSpeedButton.h"
#include "shell/aboutForm.h"
#include "support/userInput.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace shelltest {

// Runs `work` once on the first shown top-level window of class Window,
// whenever it comes (polled every 20 ms for at most `withinMs`); answers
// whether it ran. Keep the returned object alive until the window has come.
template<class Window>
class WhenShown
{
public:
    WhenShown(std::function<void(Window &)> work, int withinMs = 10000)
        : FWork(std::move(work)), FTimer(std::make_unique<QTimer>())
    {
        FTimer->setInterval(20);
        QObject::connect(FTimer.get(), &QTimer::timeout, [this, left = withinMs / 20]() mutable {
            if (--left < 0) {
                FTimer->stop();
                return;
            }
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<Window *>(top); window && window->isVisible()) {
                    FTimer->stop();
                    FRan = true;
                    FWork(*window);
                    return;
                }
        });
        FTimer->start();
    }
    bool ran() const { return FRan; }

private:
    std::function<void(Window &)> FWork;
    std::unique_ptr<QTimer> FTimer;
    bool FRan = false;
};

// Clicks the menu button, then the entries of path in the menus that open
// (a submenu's entry, then an entry of that submenu...); false when a menu
// did not open or did not show its entry. What the last entry starts (a
// modal window) runs before this returns.
inline bool chooseInMenu(TJOVSpeedButton *button, std::initializer_list<QAction *> path)
{
    struct Walk
    {
        std::vector<QPointer<QAction>> entries;
        size_t next = 0;
        int waited = 0;
        bool found = false;
        QTimer timer;
    };
    auto walk = std::make_shared<Walk>();
    for (QAction *entry : path)
        walk->entries.emplace_back(entry);
    walk->timer.setInterval(20);
    QObject::connect(&walk->timer, &QTimer::timeout, [w = walk.get()] {
        QAction *entry = w->next < w->entries.size() ? w->entries[w->next].data() : nullptr;
        if (!entry || ++w->waited > 100) {
            w->timer.stop();
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                menu->close();
            return;
        }
        // The menu that shows the entry.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *menu = qobject_cast<QMenu *>(top);
            if (!menu || !menu->isVisible() || !menu->actions().contains(entry))
                continue;
            const QRect place = menu->actionGeometry(entry);
            if (place.isEmpty() || !entry->isVisible())
                return;
            w->waited = 0;
            if (++w->next == w->entries.size()) {
                w->found = true;
                w->timer.stop();
            }
            jovtest::clickAt(menu, place.center());
            return;
        }
    });
    walk->timer.start();
    jovtest::clickAt(button, button->rect().center());
    walk->timer.stop();
    return walk->found;
}

inline bool chooseInMenu(TJOVSpeedButton *button, QAction *entry)
{
    return chooseInMenu(button, {entry});
}

// The about box's mode gesture as the user makes it: the help menu's "A
// propos de ...", then the box's pictures and labels in their order; a box
// the gesture did not close goes. The question "Passage en mode ... ?" is
// answered as the test answers message boxes.
inline void aboutBoxGesture(TJOVSpeedButton *helpMenu, QAction *about)
{
    WhenShown<TaboutForm> clicks([](TaboutForm &box) {
        for (QWidget *target : std::initializer_list<QWidget *>{box.Image1, box.vorloImage, box.Image2,
                                                                 box.versionLabel, box.nameLabel})
            jovtest::clickAt(target, target->rect().center());
        if (box.isVisible())
            box.closeBtn->click();
    });
    ASSERT_TRUE(chooseInMenu(helpMenu, about));
    ASSERT_TRUE(clicks.ran());
}

} // namespace shelltest
