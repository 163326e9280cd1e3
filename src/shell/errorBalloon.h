#pragma once
// TerrorBalloon: the error balloon of a page shown beside the cell it is
// about, for desktops without a system tray to carry it: a small tip window
// with the balloon's title in bold and its text. It takes neither the focus
// nor the mouse: its window takes no input, and a press or a release that a
// window manager hands to it all the same is passed on to the widget of its
// owner's window under the pointer, so that a click on it reaches the cell
// under it. It goes as
// soon as another window of the program shows (a message box, a dialog, a
// menu), so that it never stays above one.
#include <QFrame>
#include <QPointer>

class QMouseEvent;

class QLabel;

class TerrorBalloon : public QFrame
{
    Q_OBJECT
public:
    explicit TerrorBalloon(QWidget *owner);

    QLabel *titleLabel = nullptr;
    QLabel *textLabel = nullptr;

    // Shows the balloon just below place (global coordinates), or above it
    // where the screen ends; kept on the screen of the owner's window. An
    // empty place puts it at the mouse pointer.
    void showBeside(const QRect &place, const QString &title, const QString &text);

    // Where the balloon of the given size goes beside place, kept inside
    // room (the available area of a screen).
    static QPoint placeBeside(const QRect &place, const QSize &size, const QRect &room);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The widget of the owner's window at global, null outside it.
    QWidget *widgetUnder(const QPointF &global) const;
    // A mouse event that reached the balloon's window, given to the widget
    // under it instead.
    void passOn(const QMouseEvent &mouse);

    QPointer<QWidget> FPressedOn; // the widget a press was given to
};
