/*
 * Works out which resize border of a form lies under the mouse, and hands resizing and moving over
 * to the window system. A caption panel covers the form's own edge, so it maps each mouse position
 * to its top-level window and asks that window for the zone. A press in a zone starts a resize,
 * and outside the zones the mouse goes to the panel's handlers. Both system drags pass through one
 * replaceable hook, which takes the place of the Qt calls while it is set.
 */
#include "controls/JOVFormCaptionPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <utility>

namespace {

// Length of the corner part of each border band.
constexpr int cornerLength = 15;

} // namespace

TBorderZone borderZoneAt(const QPoint &p, const QSize &size, int b, bool topSensitive)
{
    const int W = size.width();
    const int H = size.height();
    const int x = p.x();
    const int y = p.y();
    // The four bands, left and top edges inclusive, right and bottom
    // exclusive.
    const QRect topBand(0, 0, W, b);
    const QRect bottomBand(0, H - b, W, b);
    const QRect leftBand(0, 0, b, H);
    const QRect rightBand(W - b, 0, b, H);
    const bool inLeft = leftBand.contains(p);
    const bool inRight = rightBand.contains(p);

    // Top and bottom bands: the corners also take the first and last 15
    // pixels of the band.
    auto horizontal = [&](TBorderZone left, TBorderZone middle, TBorderZone right) {
        // With W = 200 and b = 4, x from 0 to 15 is the left corner, 16 to 184 the middle and 185
        // to 199 the right corner.
        if (inLeft || x <= cornerLength)
            return left;
        if (!inRight && x < W - cornerLength)
            return middle;
        return right;
    };
    // Side bands: the first and last 15 pixels are corners; the top corner
    // wins on a window too short for both.
    auto vertical = [&](TBorderZone top, TBorderZone middle, TBorderZone bottom) {
        if (y <= cornerLength)
            return top;
        if (y < H - cornerLength)
            return middle;
        return bottom;
    };

    if (b <= 0)
        return TBorderZone::None;
    // With the top band switched off, a point near the top can still be a corner: (2, 2) falls
    // through to the left band and gives TopLeft.
    if (topSensitive && topBand.contains(p))
        return horizontal(TBorderZone::TopLeft, TBorderZone::Top, TBorderZone::TopRight);
    if (bottomBand.contains(p))
        return horizontal(TBorderZone::BottomLeft, TBorderZone::Bottom, TBorderZone::BottomRight);
    if (inRight)
        return vertical(TBorderZone::TopRight, TBorderZone::Right, TBorderZone::BottomRight);
    if (inLeft)
        return vertical(TBorderZone::TopLeft, TBorderZone::Left, TBorderZone::BottomLeft);
    return TBorderZone::None;
}

Qt::Edges borderZoneEdges(TBorderZone zone)
{
    switch (zone) {
    case TBorderZone::Left: return Qt::LeftEdge;
    case TBorderZone::Right: return Qt::RightEdge;
    case TBorderZone::Top: return Qt::TopEdge;
    case TBorderZone::TopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case TBorderZone::TopRight: return Qt::TopEdge | Qt::RightEdge;
    case TBorderZone::Bottom: return Qt::BottomEdge;
    case TBorderZone::BottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case TBorderZone::BottomRight: return Qt::BottomEdge | Qt::RightEdge;
    case TBorderZone::None: break;
    }
    return {};
}

Qt::CursorShape borderZoneCursor(TBorderZone zone)
{
    switch (zone) {
    case TBorderZone::Left:
    case TBorderZone::Right: return Qt::SizeHorCursor;
    case TBorderZone::Top:
    case TBorderZone::Bottom: return Qt::SizeVerCursor;
    case TBorderZone::TopLeft:
    case TBorderZone::BottomRight: return Qt::SizeFDiagCursor;
    case TBorderZone::TopRight:
    case TBorderZone::BottomLeft: return Qt::SizeBDiagCursor;
    case TBorderZone::None: break;
    }
    return Qt::ArrowCursor;
}

// The cast goes sideways, from this interface to the widget part of the same object; an object
// that is no widget ignores the press.
void TJOVHitTestWindow::nonClientLeftButtonDown(TBorderZone zone, const QPoint &)
{
    if (auto *widget = dynamic_cast<QWidget *>(this))
        startSystemResizeOf(widget, zone);
}

namespace {
TSystemDragHook &systemDragHook()
{
    static TSystemDragHook hook;
    return hook;
}
} // namespace

// Returns the hook that was in place, so a caller can restore it later. An empty hook brings back
// the Qt calls.
TSystemDragHook setSystemDragHook(TSystemDragHook hook)
{
    return std::exchange(systemDragHook(), std::move(hook));
}

bool startSystemResizeOf(QWidget *widget, TBorderZone zone)
{
    const Qt::Edges edges = borderZoneEdges(zone);
    // No edges means zone None, so a hook can take empty edges as a move: a resize never passes
    // them.
    if (!widget || !edges)
        return false;
    if (systemDragHook())
        return systemDragHook()(widget->window(), edges);
    // The handle is null until the top-level widget has a native window; the answer is then false.
    QWindow *handle = widget->window()->windowHandle();
    return handle && handle->startSystemResize(edges);
}

bool startSystemMoveOf(QWidget *widget)
{
    if (!widget)
        return false;
    if (systemDragHook())
        return systemDragHook()(widget->window(), {});
    QWindow *handle = widget->window()->windowHandle();
    return handle && handle->startSystemMove();
}

TJOVFormCaptionPanel::TJOVFormCaptionPanel(QWidget *parent)
    : QFrame(parent)
{
    // No outer bevel.
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves arrive only while a button is down and the cursor would not change
    // on hovering.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void TJOVFormCaptionPanel::setCaption(const QString &caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    update();
}

TJOVHitTestWindow *TJOVFormCaptionPanel::hitTestWindow() const
{
    // A panel without a parent is its own window, so there is no form to ask.
    if (!parentWidget())
        return nullptr;
    return dynamic_cast<TJOVHitTestWindow *>(window());
}

// clientPos is written only when a hit-test window exists; it stays untouched otherwise.
TBorderZone TJOVFormCaptionPanel::zoneAt(const QPoint &panelPos, QPoint *clientPos) const
{
    TJOVHitTestWindow *target = hitTestWindow();
    if (!target)
        return TBorderZone::None;
    const QPoint p = mapTo(window(), panelPos);
    if (clientPos)
        *clientPos = p;
    return target->nonClientHitTest(p);
}

void TJOVFormCaptionPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QPoint clientPos;
        const TBorderZone zone = zoneAt(event->position().toPoint(), &clientPos);
        if (zone != TBorderZone::None) {
            // The window cannot be null here, since zoneAt answers None without one. OnMouseDown
            // is not called for a press in a zone.
            hitTestWindow()->nonClientLeftButtonDown(zone, clientPos);
            event->accept();
            return;
        }
    }
    QFrame::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(this, event);
}

void TJOVFormCaptionPanel::mouseMoveEvent(QMouseEvent *event)
{
    const TBorderZone zone = zoneAt(event->position().toPoint());
    if (zone == TBorderZone::None)
        unsetCursor();
    else
        setCursor(borderZoneCursor(zone));
    QFrame::mouseMoveEvent(event);
    if (OnMouseMove)
        OnMouseMove(this, event);
}

void TJOVFormCaptionPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The QWidget implementation calls mousePressEvent, so a double click first runs the press
    // rule above again, then OnDblClick.
    QFrame::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TJOVFormCaptionPanel::leaveEvent(QEvent *event)
{
    // The cursor set by the last move stays on the panel until it is unset.
    unsetCursor();
    QFrame::leaveEvent(event);
}

void TJOVFormCaptionPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (FCaption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(captionFont());
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, FCaption);
}

void TJOVFormCaptionPanel::setCaptionBold(bool bold)
{
    if (FCaptionBold == bold)
        return;
    FCaptionBold = bold;
    update();
}

// Works on a copy, so the widget's own font keeps its weight; FCaptionBold decides the caption's.
QFont TJOVFormCaptionPanel::captionFont() const
{
    QFont caption = font();
    caption.setBold(FCaptionBold);
    return caption;
}
