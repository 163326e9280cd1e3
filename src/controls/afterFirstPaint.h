#pragma once
// The moment a window has been painted for the first time, when its user
// first sees it: work a first sight does not need can wait for it.
// (Returning to the event loop after show() comes before that: the window is
// exposed and painted a turn later.)
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

// Calls done once, after the first paint of window has ended (the paint of
// any of its widgets: a window covered by its children gets none of its
// own). At low priority, done waits for every other event already posted.
inline void afterFirstPaint(QWidget *window, std::function<void()> done,
                            Qt::EventPriority priority = Qt::NormalEventPriority)
{
    struct Watcher : QObject {
        QWidget *window = nullptr;
        std::function<void()> done;
        int priority = Qt::NormalEventPriority;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->window() == window) {
                qApp->removeEventFilter(this); // only the first paint counts
                // The paint runs once this filter returns: the event posted
                // now comes after the whole window has been painted.
                QCoreApplication::postEvent(this, new QEvent(QEvent::User), priority);
            }
            return false;
        }
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            done();
            deleteLater();
            return true;
        }
    };
    auto *watcher = new Watcher;
    watcher->setParent(window); // gone with a window closed unpainted
    watcher->window = window;
    watcher->done = std::move(done);
    watcher->priority = priority;
    qApp->installEventFilter(watcher);
}
