/*
 * Shows a small text window next to a rectangle on the screen and hands on mouse events that reach
 * it. showBeside sets the text, fixes the size, picks the screen and places the window, in that
 * order, since placeBeside needs the final size. While the balloon is shown it filters the events
 * of the whole application, to hide when another window appears; hideEvent ends that. Mouse events
 * on its own window go through passOn to the owner's widgets, with FPressedOn remembering where a
 * press went.
 */
#include "errorBalloon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>
#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int maximumTextWidth = 420;
constexpr int gap = 2;
} // namespace

TerrorBalloon::TerrorBalloon(QWidget *owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
{
    setObjectName(QStringLiteral("errorBalloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setTextFormat(Qt::PlainText);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(true);
    textLabel->setMaximumWidth(maximumTextWidth);
    for (QLabel *label : {titleLabel, textLabel}) {
        label->setForegroundRole(QPalette::ToolTipText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 5, 8, 6);
    layout->setSpacing(3);
    layout->addWidget(titleLabel);
    layout->addWidget(textLabel);
}

QPoint TerrorBalloon::placeBeside(const QRect &place, const QSize &size, const QRect &room)
{
    // Example with a room of 1920 x 1040 at 0,0 and a balloon 60 high: a place at top 990, height
    // 20, gives 990 + 20 + 2 = 1012. Its end, 1072, is past 1040, so the balloon goes above, at
    // 990 - 2 - 60 = 928. An empty place is never flipped, only clamped.
    QPoint at(place.left(), place.top() + place.height() + gap);
    if (room.isEmpty())
        return at;
    if (at.y() + size.height() > room.bottom() + 1 && !place.isEmpty())
        at.setY(place.top() - gap - size.height());
    // QRect's right and bottom are the last pixel inside, hence the + 1. The max keeps the upper
    // limit from falling below the lower one, which std::clamp does not allow; a balloon larger
    // than the room starts at its left or top edge.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    return at;
}

void TerrorBalloon::showBeside(const QRect &place, const QString &title, const QString &text)
{
    titleLabel->setText(title);
    // A carriage return starts a new line, as a line feed does.
    QString lines = text;
    // The pair is replaced first; otherwise "\r\n" would turn into two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    textLabel->setText(lines);
    // Each line whole when the widest fits, wrapped at the widest width
    // otherwise.
    int widest = 0;
    for (const QString &line : lines.split(QLatin1Char('\n')))
        widest = std::max(widest, textLabel->fontMetrics().horizontalAdvance(line));
    // A widest line of 300 pixels is shown unwrapped. One of 500 wraps, with minimum and maximum
    // both 420, so the label cannot settle on a narrower width. The 0 undoes the minimum left by
    // an earlier long text.
    const bool oneLine = widest <= maximumTextWidth;
    textLabel->setWordWrap(!oneLine);
    textLabel->setMinimumWidth(oneLine ? 0 : maximumTextWidth);
    adjustSize();
    const QRect anchor = place.isEmpty() ? QRect(QCursor::pos(), QSize(0, 0)) : place;
    // The screen of the window it speaks for, not the one a corner of the
    // cell may lie on.
    QScreen *screen = parentWidget() ? parentWidget()->window()->screen() : nullptr;
    // Without an owner the screen under the anchor is used, and the primary one when the anchor
    // lies on none.
    if (!screen)
        screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen && screen != this->screen())
        setScreen(screen);
    move(placeBeside(anchor, size(), screen ? screen->availableGeometry() : QRect()));
    show();
    raise();
    // Installed after show, and again at each call; Qt keeps a single entry for a filter installed
    // twice.
    qApp->installEventFilter(this);
    // (Installed again on a window made anew; never twice on one.)
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);
}

QWidget *TerrorBalloon::widgetUnder(const QPointF &global) const
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return nullptr;
    const QPoint at = owner->mapFromGlobal(global.toPoint());
    if (!owner->rect().contains(at))
        return nullptr;
    // childAt gives null where no child lies, and the window itself then takes the event.
    QWidget *child = owner->childAt(at);
    return child ? child : owner;
}

void TerrorBalloon::passOn(const QMouseEvent &mouse)
{
    const QPointF global = mouse.globalPosition();
    QWidget *target = nullptr;
    if (mouse.type() == QEvent::MouseButtonPress || mouse.type() == QEvent::MouseButtonDblClick) {
        target = widgetUnder(global);
        // Kept so that a drag begun on one cell and released over another ends on the first, as
        // with Qt's own mouse grab. A widget destroyed meanwhile reads as null, and the event goes
        // to whatever is under the pointer.
        FPressedOn = target;
    } else if (FPressedOn && (mouse.type() == QEvent::MouseButtonRelease || mouse.buttons() != Qt::NoButton)) {
        // The release and the moves of a pressed button go where the press went.
        target = FPressedOn;
        // On a release, buttons() holds those still down, so with two pressed the target is kept
        // until the second is let go.
        if (mouse.type() == QEvent::MouseButtonRelease && mouse.buttons() == Qt::NoButton)
            FPressedOn = nullptr;
    } else {
        target = widgetUnder(global);
    }
    if (!target)
        return;
    // The global position stays the same; only the local one is worked out anew for the target.
    QMouseEvent given(mouse.type(), target->mapFromGlobal(global), global, mouse.button(), mouse.buttons(),
                      mouse.modifiers());
    QApplication::sendEvent(target, &given);
}

bool TerrorBalloon::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps a mouse event from the balloon itself once passOn has delivered it.
    // Other events of the window take their normal course.
    if (watched == windowHandle()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            passOn(*static_cast<QMouseEvent *>(event));
            return true;
        default:
            return QFrame::eventFilter(watched, event);
        }
    }
    // Child widgets send Show as well, so only top-level widgets count.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto *widget = static_cast<QWidget *>(watched);
        // Tool tips (the editor's own hint) may show beside it.
        if (widget->isWindow() && widget->windowType() != Qt::ToolTip)
            hide();
    }
    return QFrame::eventFilter(watched, event);
}

void TerrorBalloon::hideEvent(QHideEvent *event)
{
    // While hidden, the balloon does not look at the application's events; showBeside installs the
    // filter again.
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}
