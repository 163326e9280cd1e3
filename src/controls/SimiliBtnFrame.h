#pragma once
// A flat button made of a small frame: a coloured panel holding a 22 x 22
// picture. The panel takes ActiveColor while the mouse is over it,
// DisabledColor while the button is disabled, and otherwise shows the
// parent's background (InactiveColor). Used for the caption buttons of the
// program's windows (close, maximise or restore, minimise).
#include <QFrame>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QPixmap;

class TSimiliBtnFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TSimiliBtnFrame(QWidget *parent = nullptr);

    QFrame *Panel1 = nullptr;  // 32 x 24, hand cursor, at (0, 0)
    QLabel *Image1 = nullptr;  // 22 x 22 picture at (5, 1)

    QColor ActiveColor() const { return FActiveColor; }
    void setActiveColor(const QColor &color);
    QColor InactiveColor() const { return FInactiveColor; }
    void setInactiveColor(const QColor &color);
    QColor DisabledColor() const { return FDisabledColor; }
    void setDisabledColor(const QColor &color);

    // The picture shown on the button.
    void setPicture(const QPixmap &pixmap);

    // The action run by a click when OnButtonClick is not set; the picture
    // and the panel get it, and the frame's own hint is cleared.
    QAction *action() const { return FAction; }
    void setAction(QAction *action);

    // The colour the panel shows now, and whether it shows the parent's
    // background instead of a colour of its own.
    QColor panelColor() const;
    bool panelUsesParentBackground() const;

    std::function<void(TSimiliBtnFrame *)> OnButtonClick;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showColor(const QColor &color, bool ownBackground);
    void click(QObject *clicked);

    QColor FActiveColor;
    QColor FInactiveColor;
    QColor FDisabledColor;
    QPointer<QAction> FAction;
    bool FHovered = false;
};
