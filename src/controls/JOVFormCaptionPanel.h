#pragma once
// The caption bar of the program's frameless windows. Every window draws its
// own caption: a panel along its top edge carrying the title, the icon and
// the caption buttons. The window itself answers which border zone a point
// lies in (resize handles of 5 pixels along each edge, corners 15 pixels
// long); the caption panel hands presses in those zones on to the window, so
// the window resizes even where the panel covers its top border. Every
// other press reaches the panel as a normal press, which the window base
// turns into a move of the window.
#include <QFrame>
#include <functional>

class QWindow;

// Where a point of a frameless window lies, as far as resizing goes.
enum class TBorderZone {
    None,
    Left,
    Right,
    Top,
    TopLeft,
    TopRight,
    Bottom,
    BottomLeft,
    BottomRight,
};

// The border zone of a point (client coordinates) of a window of the given
// client size, with border bands of borderSize pixels. The top band counts
// only while topSensitive; the first and last 15 pixels of a band are the
// corners.
TBorderZone borderZoneAt(const QPoint &clientPos, const QSize &clientSize, int borderSize,
                         bool topSensitive);

// The window edges a zone resizes (none for TBorderZone::None).
Qt::Edges borderZoneEdges(TBorderZone zone);

// The resize cursor shown over a zone (the arrow for TBorderZone::None).
Qt::CursorShape borderZoneCursor(TBorderZone zone);

// What a frameless window offers its caption panel: its hit test, and the
// press in one of its border zones.
class TJOVHitTestWindow
{
public:
    virtual ~TJOVHitTestWindow() = default;
    // The zone of a point given in the window's client coordinates.
    virtual TBorderZone nonClientHitTest(const QPoint &clientPos) const = 0;
    // A left-button press in a border zone: resize the window by that zone.
    virtual void nonClientLeftButtonDown(TBorderZone zone, const QPoint &clientPos);
};

// Asks the window system to resize the top-level window of widget by the
// zone's edges, or to move it; false when the window system cannot.
bool startSystemResizeOf(QWidget *widget, TBorderZone zone);
bool startSystemMoveOf(QWidget *widget);

// Tests see the moves (no edges) and resizes asked of the window system and
// answer for it. Returns the previous hook.
using TSystemDragHook = std::function<bool(QWidget *window, Qt::Edges edges)>;
TSystemDragHook setSystemDragHook(TSystemDragHook hook);

class TJOVFormCaptionPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TJOVFormCaptionPanel(QWidget *parent = nullptr);

    // The window's top border zone is active (read by the window base).
    bool TopSensitive() const { return FTopSensitive; }
    void setTopSensitive(bool value) { FTopSensitive = value; }
    // Kept for the window base; no zone depends on them.
    bool LeftSensitive() const { return FLeftSensitive; }
    void setLeftSensitive(bool value) { FLeftSensitive = value; }
    bool RightSensitive() const { return FRightSensitive; }
    void setRightSensitive(bool value) { FRightSensitive = value; }
    bool CaptionSensitive() const { return FCaptionSensitive; }
    void setCaptionSensitive(bool value) { FCaptionSensitive = value; }
    // Width of the border zones; the window base copies its border size here.
    int SensitiveSize() const { return FSensitiveSize; }
    void setSensitiveSize(int value) { FSensitiveSize = value; }

    // The caption text drawn on the panel.
    QString Caption() const { return FCaption; }
    void setCaption(const QString &caption);
    // The caption's weight (bold while its window is active). Only the
    // caption's text takes it: the widgets on the panel keep their font.
    bool CaptionBold() const { return FCaptionBold; }
    void setCaptionBold(bool bold);

    // A press outside the border zones, and the moves of the mouse over the
    // panel (the window base moves the window once the pressed mouse is
    // dragged).
    std::function<void(TJOVFormCaptionPanel *, QMouseEvent *)> OnMouseDown;
    std::function<void(TJOVFormCaptionPanel *, QMouseEvent *)> OnMouseMove;
    // A double click on the panel (the window base maximises or restores).
    std::function<void(TJOVFormCaptionPanel *)> OnDblClick;

    // The window that answers the hit test: the top-level window of the
    // panel when it offers one, else none.
    TJOVHitTestWindow *hitTestWindow() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The panel's font with the caption's weight.
    QFont captionFont() const;

private:
    TBorderZone zoneAt(const QPoint &panelPos, QPoint *clientPos = nullptr) const;

    bool FTopSensitive = true;
    bool FLeftSensitive = true;
    bool FRightSensitive = true;
    bool FCaptionSensitive = true;
    bool FCaptionBold = false;
    int FSensitiveSize = 5;
    QString FCaption;
};
