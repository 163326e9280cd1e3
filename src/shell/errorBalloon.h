#pragma once
// TerrorBalloon: the error balloon of a page shown beside the cell it is
// about, for desktops without a system tray to carry it: a small tip window
// with the balloon's title in bold and its text, which takes no focus and
// closes when clicked.
#include <QFrame>

class QLabel;

class TerrorBalloon : public QFrame
{
    Q_OBJECT
public:
    explicit TerrorBalloon(QWidget *owner);

    QLabel *titleLabel = nullptr;
    QLabel *textLabel = nullptr;

    // Shows the balloon just below place (global coordinates), or above it
    // where the screen ends; kept on the screen. An empty place puts it at
    // the mouse pointer.
    void showBeside(const QRect &place, const QString &title, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
