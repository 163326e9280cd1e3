/*
 * Builds a flat button from a panel and a picture label, and runs it from an event filter on both,
 * because the mouse events arrive at those pieces and not at the frame. Hover and enabled-state
 * events choose which stored colour showColor puts on the panel. A left release inside the pressed
 * piece goes to click, which calls OnButtonClick or, without one, triggers the action kept as a
 * property on that piece.
 */
#include "controls/SimiliBtnFrame.h"

#include "controls/colors.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

const char *const actionProperty = "jovAction";

} // namespace

TSimiliBtnFrame::TSimiliBtnFrame(QWidget *parent)
    : QFrame(parent)
{
    resize(56, 28);
    setFrameShape(QFrame::NoFrame);
    // Its inner pieces belong to the button, not to the window it sits on.
    setProperty("jovComponentOwner", true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 32, 24);
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setCursor(Qt::PointingHandCursor);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(5, 1, 22, 22);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setAttribute(Qt::WA_TranslucentBackground);

    FActiveColor = colorFromBGR(clRed);
    FDisabledColor = colorFromBGR(clSilver);
    FInactiveColor = palette().color(QPalette::Window);

    Panel1->installEventFilter(this);
    Image1->installEventFilter(this);
    showColor(FInactiveColor, false);
}

void TSimiliBtnFrame::setActiveColor(const QColor &color)
{
    FActiveColor = color;
    // While the mouse is elsewhere or the button is disabled, the colour is only stored; a later
    // Enter on the enabled button shows it.
    if (FHovered && isEnabled())
        showColor(FActiveColor, true);
}

void TSimiliBtnFrame::setInactiveColor(const QColor &color)
{
    FInactiveColor = color;
    if (!FHovered && isEnabled())
        showColor(FInactiveColor, false);
}

void TSimiliBtnFrame::setDisabledColor(const QColor &color)
{
    FDisabledColor = color;
    if (!isEnabled())
        showColor(FDisabledColor, true);
}

void TSimiliBtnFrame::setPicture(const QPixmap &pixmap)
{
    Image1->setPixmap(pixmap);
    // A null pixmap empties the label but keeps its size.
    if (!pixmap.isNull())
        Image1->resize(pixmap.size());
}

void TSimiliBtnFrame::setAction(QAction *action)
{
    FAction = action;
    Panel1->setProperty(actionProperty, QVariant::fromValue<QObject *>(action));
    Image1->setProperty(actionProperty, QVariant::fromValue<QObject *>(action));
    if (action) {
        Panel1->setToolTip(action->toolTip());
        Image1->setToolTip(action->toolTip());
    }
    setToolTip(QString());
}

QColor TSimiliBtnFrame::panelColor() const
{
    return Panel1->palette().color(QPalette::Window);
}

bool TSimiliBtnFrame::panelUsesParentBackground() const
{
    return !Panel1->autoFillBackground();
}

void TSimiliBtnFrame::showColor(const QColor &color, bool ownBackground)
{
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, color);
    Panel1->setPalette(palette);
    // Without its own background the panel lets the parent show through, yet the colour stays in
    // the palette, so panelColor still reports it.
    Panel1->setAutoFillBackground(ownBackground);
    Panel1->update();
}

void TSimiliBtnFrame::click(QObject *clicked)
{
    // A set callback takes the place of the action, which is then not triggered here.
    if (OnButtonClick) {
        OnButtonClick(this);
        return;
    }
    // If setAction was never called the property is unset, the cast gives null and the click does
    // nothing.
    auto *action = qobject_cast<QAction *>(clicked->property(actionProperty).value<QObject *>());
    if (action)
        action->trigger();
}

bool TSimiliBtnFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 || watched == Image1) {
        switch (event->type()) {
        case QEvent::Enter:
            FHovered = true;
            if (isEnabled())
                showColor(FActiveColor, true);
            break;
        case QEvent::Leave:
            FHovered = false;
            if (isEnabled())
                showColor(FInactiveColor, false);
            break;
        case QEvent::MouseButtonPress:
            // Take the press so that the release comes back to this piece.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                return true;
            break;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *widget = static_cast<QWidget *>(watched);
            // The position is relative to the pressed piece: with a 22 x 22 label, a press on it
            // released at x = 25 lies outside its rect (0 to 21) and does not click, although that
            // point is still over the panel (5 + 25 = 30, width 32).
            if (mouse->button() == Qt::LeftButton && isEnabled()
                && widget->rect().contains(mouse->position().toPoint())) {
                click(watched);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TSimiliBtnFrame::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Enabling or disabling a parent widget can also send this event here, so the colour follows
    // that too.
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            showColor(FInactiveColor, false);
        else
            showColor(FDisabledColor, true);
    }
}
