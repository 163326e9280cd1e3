/*
 * Gives a frameless window what the window system would otherwise draw and do: a caption bar with
 * its buttons, borders, dragging, window states and a modal show. The constructor builds the
 * parts; finishCreate then runs FormCreate, which applies the settings made in between. Clicks and
 * drags on the caption end in changeWindowState or move, and thisFormWindowState holds the state
 * the window last took note of, compared with Qt's own whenever the window system may have changed
 * it. While ShowModal waits in its loop, FModalLoop is set, and button results and close requests
 * alike go through closeModal, which asks FormCloseQuery and FormClose before it ends the loop.
 */
#include "pages/base/modelForm.h"

#include "controls/SimiliBtnFrame.h"
#include "controls/colors.h"
#include "controls/focusStyle.h"
#include "controls/windowActivation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int captionButtonWidth = 34;
constexpr int captionButtonHeight = 28;
constexpr int captionButtonTop = 7;
constexpr int captionButtonRightMargin = 10;
constexpr int firstShowDelayMs = 50;

// The caption bar of the window base: the caption panel, drawing its text
// with the alignment the window asks for.
class TModelFormCaptionPanel : public TJOVFormCaptionPanel
{
public:
    using TJOVFormCaptionPanel::TJOVFormCaptionPanel;

    Qt::Alignment alignment = Qt::AlignCenter;
    int indent = 0;

protected:
    // Calls QFrame's painting directly and passes over that of TJOVFormCaptionPanel, so the
    // caption text comes from the code below, with this window's alignment and indent.
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        if (Caption().isEmpty())
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(captionFont());
        QRect area = contentsRect();
        if (alignment & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        // The text stops short of the caption buttons, never under them.
        if (const int buttons = buttonsLeft(); buttons < area.right())
            area.setRight(buttons - captionTextGap);
        const QString text = painter.fontMetrics().elidedText(Caption(), Qt::ElideRight, area.width());
        painter.drawText(area, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    }

public:
    static constexpr int captionTextGap = 6;
    // The left edge of the leftmost caption button shown (the width when
    // none is).
    int buttonsLeft() const
    {
        // isVisibleTo counts a button that has not been hidden even while the window itself is not
        // on screen yet, so the result also holds before the first show. Hidden buttons leave
        // their room to the text.
        int left = width();
        for (const TSimiliBtnFrame *button : findChildren<TSimiliBtnFrame *>(Qt::FindDirectChildrenOnly))
            if (button->isVisibleTo(this))
                left = std::min(left, button->x());
        return left;
    }
    // The width that shows the whole caption left of the buttons.
    int fitWidth() const
    {
        // Adds up widths instead of reading button positions, so the result does not depend on how
        // wide the window is now. With the close button alone, 10 + 34 for the button and its
        // margin and 6 for the gap make 50 pixels beside the text; with all three buttons it is
        // 118.
        const int text = QFontMetrics(captionFont()).horizontalAdvance(Caption());
        const int lead = (alignment & Qt::AlignLeft) ? indent : 0;
        // The buttons stand side by side at the right, the margin after.
        int buttons = captionButtonRightMargin;
        for (const TSimiliBtnFrame *button : findChildren<TSimiliBtnFrame *>(Qt::FindDirectChildrenOnly))
            if (button->isVisibleTo(this))
                buttons += button->width();
        return contentsMargins().left() + lead + text + captionTextGap + buttons;
    }
};

// The unchecked cast holds because the constructor makes CaptionPanel a TModelFormCaptionPanel. A
// panel of another class put in its place would make each use of alignment, indent and fitWidth
// undefined.
TModelFormCaptionPanel *alignedPanel(TJOVFormCaptionPanel *panel)
{
    return static_cast<TModelFormCaptionPanel *>(panel);
}

// A caption button's picture, drawn in a 22 x 22 square.
QPixmap captionGlyph(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.6));
    draw(painter);
    return pixmap;
}

QFrame *borderPanel(QWidget *form, const char *name)
{
    auto *panel = new QFrame(form);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    // Only a starting size: FormCreate sets the thickness from sensitiveBorderSize and layoutEdges
    // the length and position.
    panel->resize(5, 5);
    // The mouse over a border reaches the window, which answers the zones.
    panel->setEnabled(false);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return panel;
}

// The button must be a direct child of the caption panel, since buttonsLeft and fitWidth look no
// deeper. Its position is left to CaptionPanelResize.
TSimiliBtnFrame *captionButton(QWidget *panel, const char *name, const QPixmap &picture)
{
    auto *button = new TSimiliBtnFrame(panel);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(captionButtonWidth, captionButtonHeight);
    button->setPicture(picture);
    return button;
}

} // namespace

TmodelForm::TmodelForm(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    // Every window shows the control that holds the keys alike.
    useFocusStyle();
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setPixelSize(11);
    setFont(formFont);
    // Without tracking, Qt sends moves only while a button is held, and mouseMoveEvent could not
    // change the cursor over the resizing zones.
    setMouseTracking(true);
    // Qt holds back the resize event of a window that is not shown yet, so layoutEdges does not
    // run here, before the panels it moves exist. For the same reason the constructor calls it
    // itself at the end.
    resize(994, 317);

    CaptionPanel = new TModelFormCaptionPanel(this);
    CaptionPanel->setObjectName(QStringLiteral("CaptionPanel"));
    CaptionPanel->setGeometry(0, 0, width(), 41);
    CaptionPanel->setSensitiveSize(5);
    CaptionPanel->OnDblClick = [this](TJOVFormCaptionPanel *) { CaptionPanelDblClick(); };
    CaptionPanel->OnMouseDown = [this](TJOVFormCaptionPanel *, QMouseEvent *event) {
        if (event->button() == Qt::LeftButton)
            CaptionPanelMouseDown(event->globalPosition().toPoint());
    };
    CaptionPanel->OnMouseMove = [this](TJOVFormCaptionPanel *, QMouseEvent *event) { CaptionPanelMouseMove(event); };

    closeSpeedButton = captionButton(CaptionPanel, "closeSpeedButton", captionGlyph([](QPainter &p) {
                                         p.drawLine(6, 6, 16, 16);
                                         p.drawLine(16, 6, 6, 16);
                                     }));
    maximizeOrRestoreSpeedButton =
        captionButton(CaptionPanel, "maximizeOrRestoreSpeedButton", maximizeImage());
    minimizeSpeedButton = captionButton(CaptionPanel, "minimizeSpeedButton",
                                        captionGlyph([](QPainter &p) { p.drawLine(6, 15, 16, 15); }));

    leftBorder = borderPanel(this, "leftBorder");
    rightBorder = borderPanel(this, "rightBorder");
    bottomBorder = borderPanel(this, "bottomBorder");

    Timer1 = new QTimer(this);
    Timer1->setInterval(firstShowDelayMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    BtnActiveColor = colorFromBGR(16749608);
    closeSpeedButton->OnButtonClick = [this](TSimiliBtnFrame *) { closeSpeedButtonClick(); };
    maximizeOrRestoreSpeedButton->OnButtonClick = [this](TSimiliBtnFrame *) {
        maximizeOrRestoreSpeedButtonClick();
    };
    minimizeSpeedButton->OnButtonClick = [this](TSimiliBtnFrame *) { minimizeSpeedButtonClick(); };
    closeSpeedButton->setActiveColor(colorFromBGR(clRed));
    maximizeOrRestoreSpeedButton->setActiveColor(BtnActiveColor);
    minimizeSpeedButton->setActiveColor(BtnActiveColor);
    sensitiveBorderSize = 5;
    layoutEdges();
}

TmodelForm::~TmodelForm()
{
    // A window freed while shown modally ends its modal loop.
    if (FModalLoop)
        FModalLoop->exit();
}

void TmodelForm::finishCreate()
{
    // The flag is set before FormCreate runs, so a second call does nothing, even one made from
    // within FormCreate.
    if (FCreated)
        return;
    FCreated = true;
    FormCreate();
}

void TmodelForm::FormCreate()
{
    thisFormWindowState = Qt::WindowNoState;
    CaptionPanel->setSensitiveSize(sensitiveBorderSize);
    const QColor formColor = palette().color(QPalette::Window);
    for (QFrame *border : {bottomBorder, leftBorder, rightBorder}) {
        QPalette borderPalette = border->palette();
        borderPalette.setColor(QPalette::Window, formColor);
        border->setPalette(borderPalette);
    }
    bottomBorder->resize(bottomBorder->width(), sensitiveBorderSize);
    leftBorder->resize(sensitiveBorderSize, leftBorder->height());
    rightBorder->resize(sensitiveBorderSize, rightBorder->height());
    minimizeSpeedButton->setVisible(FBorderIcons & biMinimize);
    maximizeOrRestoreSpeedButton->setVisible(FBorderIcons & biMaximize);
    // Has to be read before the window first loses activation: FormDeactivate overwrites this
    // palette entry with silver, and FormActivate can restore only what was kept here.
    CaptionPanelNormalFontColor = CaptionPanel->palette().color(QPalette::WindowText);
    layoutEdges();
}

QString TmodelForm::Caption() const
{
    return windowTitle();
}

void TmodelForm::setCaption(const QString &caption)
{
    // The title is what Caption() reads back, the panel what is drawn; both are set here to keep
    // them the same.
    setWindowTitle(caption);
    CaptionPanel->setCaption(caption);
}

int TmodelForm::captionFitWidth() const
{
    // The caption panel spans the window's width.
    return alignedPanel(CaptionPanel)->fitWidth() + (width() - CaptionPanel->width());
}

void TmodelForm::setCaptionAlignment(Qt::Alignment alignment)
{
    alignedPanel(CaptionPanel)->alignment = alignment;
    CaptionPanel->update();
}

Qt::Alignment TmodelForm::captionAlignment() const
{
    return alignedPanel(CaptionPanel)->alignment;
}

// The indent counts only while the alignment includes Qt::AlignLeft; paintEvent and fitWidth leave
// it out otherwise.
void TmodelForm::setCaptionIndent(int pixels)
{
    alignedPanel(CaptionPanel)->indent = pixels;
    CaptionPanel->update();
}

// Adds the object names of the caption panel and the borders to those already in the list. A null
// list is left alone.
void TmodelForm::getWithOutListForMultilanguage(QStringList *list)
{
    if (!list)
        return;
    list->append({CaptionPanel->objectName(), leftBorder->objectName(), rightBorder->objectName(),
                  bottomBorder->objectName()});
}

void TmodelForm::doClose()
{
    close();
}

int TmodelForm::ShowModal()
{
    // A window already in its modal loop cannot start a second one: the inner call returns
    // mrCancel at once and the running loop goes on.
    if (FModalLoop)
        return mrCancel;
    // Clears the result of an earlier show, which would otherwise be returned if this loop ended
    // without a new one.
    FModalResult = mrNone;
    // The window the keyboard goes back to once this one is gone.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // Points to a local of this call, so it must be null again before the method returns. Until
    // then it is the sign by which setModalResult, closeEvent and the destructor know that the
    // window is modal.
    FModalLoop = &loop;
    QPointer<TmodelForm> self(this);
    loop.exec(QEventLoop::DialogExec);
    // The window may have been deleted while the loop ran; its destructor then ended the loop. No
    // member may be touched after that, and the guarded pointer is the one way left to tell.
    if (!self)
        return mrCancel;
    FModalLoop = nullptr;
    // closeModal has hidden the window already, but the loop also ends when the application quits,
    // without passing there. In that case the result is still mrNone and is returned as mrCancel
    // below.
    hide();
    setWindowModality(Qt::NonModal);
    if (previous && previous != this && previous->isVisible()) {
        previous->raise();
        previous->activateWindow();
    } else {
        // No window was active as it opened (no window manager activated
        // the program's): the keys go back to the window under it.
        takeBackTheKeys(parentWidget());
    }
    return FModalResult == mrNone ? mrCancel : FModalResult;
}

// Outside a modal show the value is just stored, and mrNone never closes. In a modal show, a
// button with result 1 stores 1, closeModal ends the loop, and ShowModal returns 1.
void TmodelForm::setModalResult(int result)
{
    FModalResult = result;
    if (result != mrNone && FModalLoop)
        closeModal();
}

// Needs a running modal loop; both callers test FModalLoop first. FormClose is asked only once
// FormCloseQuery has agreed.
void TmodelForm::closeModal()
{
    bool canClose = true;
    FormCloseQuery(canClose);
    TCloseAction action = TCloseAction::caHide;
    if (canClose)
        FormClose(action);
    if (!canClose || action == TCloseAction::caNone) {
        // The close was refused, so the result that asked for it is dropped; kept, it could be
        // returned by a later end of the loop that has nothing to do with it.
        FModalResult = mrNone;
        return;
    }
    // The caller of ShowModal frees a modal window: caFree only hides it.
    FModalLoop->exit();
    // exit() only tells the loop to stop, so this runs before ShowModal continues after exec.
    hide();
}

void TmodelForm::setButtonModalResult(QAbstractButton *button, int result)
{
    // With the window as context object, the connection ends with the window, even if the button
    // outlives it.
    connect(button, &QAbstractButton::clicked, this, [this, result] { setModalResult(result); });
}

bool TmodelForm::setBounds(int left, int top, int width, int height)
{
    // OnCanResize is asked only about a change of size, not about a plain move. When it refuses,
    // the new position is dropped too and the caller gets false.
    if (OnCanResize && (width != this->width() || height != this->height())
        && !OnCanResize(this, width, height))
        return false;
    // A size change alone leaves the window unplaced, so that its first
    // show can still centre it.
    if (left == x() && top == y())
        resize(width, height);
    else
        setGeometry(left, top, width, height);
    // A window not on screen gets its resize event only when shown; laying out here puts the edges
    // right at once.
    layoutEdges();
    return true;
}

bool TmodelForm::setSize(int width, int height)
{
    return setBounds(x(), y(), width, height);
}

// With byUser the change is carried out through Qt. Without it the window system has already made
// the change, and only the button's picture and thisFormWindowState catch up.
Qt::WindowState TmodelForm::changeWindowState(Qt::WindowState value, bool byUser)
{
    if (value == thisFormWindowState)
        return value;
    if (byUser) {
        if (value == Qt::WindowMinimized) {
            // Minimised, a maximised window stays maximised: it comes back
            // so from the taskbar.
            setWindowState(windowState() | Qt::WindowMinimized);
        } else {
            // Qt ignores a setWindowState that changes nothing. When its flags already include
            // maximised while thisFormWindowState says otherwise, going through the normal state
            // first makes the request a real change.
            if (value == Qt::WindowMaximized && (windowState() & Qt::WindowMaximized))
                setWindowState(Qt::WindowNoState);
            setWindowState(value);
        }
    }
    // The button shows what its click would do: the restore picture while maximised, the maximise
    // picture in the other states.
    maximizeOrRestoreSpeedButton->setPicture(value == Qt::WindowMaximized ? restoreImage() : maximizeImage());
    QCoreApplication::processEvents();
    // Recorded last, so events handled above still see the old state. When the user restores a
    // maximised window, followWindowSystemState may therefore call this method again from inside,
    // with the same value; both calls end in the same state.
    thisFormWindowState = value;
    return value;
}

TBorderZone TmodelForm::nonClientHitTest(const QPoint &clientPos) const
{
    return borderZoneAt(clientPos, size(), sensitiveBorderSize, CaptionPanel->TopSensitive());
}

int TmodelForm::getAbsoluteClientTop() const
{
    return mapToGlobal(QPoint(0, 0)).y();
}

int TmodelForm::getAbsoluteClientLeft() const
{
    return mapToGlobal(QPoint(0, 0)).x();
}

QPixmap TmodelForm::maximizeImage()
{
    return captionGlyph([](QPainter &p) { p.drawRect(QRectF(5.5, 5.5, 11, 11)); });
}

QPixmap TmodelForm::restoreImage()
{
    // The front square runs from (4.5, 8.5) to (13.5, 17.5). The line behind it traces only the
    // part of the second square that the front one leaves uncovered, ending at its right edge, x =
    // 13.5.
    return captionGlyph([](QPainter &p) {
        p.drawRect(QRectF(4.5, 8.5, 9, 9));
        p.drawPolyline(QPolygonF({QPointF(8.5, 8.5), QPointF(8.5, 4.5), QPointF(17.5, 4.5),
                                  QPointF(17.5, 13.5), QPointF(13.5, 13.5)}));
    });
}

// Timer1 is null once it has fired, so later shows start nothing.
void TmodelForm::FormShow()
{
    if (Timer1)
        Timer1->start();
}

// Leaves the caller's preset true as it is, so a close is allowed by default.
void TmodelForm::FormCloseQuery(bool &)
{
}

// Leaves the action at caHide, which both closeModal and closeEvent set before the call.
void TmodelForm::FormClose(TCloseAction &)
{
}

void TmodelForm::FormActivate()
{
    QPalette captionPalette = CaptionPanel->palette();
    captionPalette.setColor(QPalette::WindowText, CaptionPanelNormalFontColor);
    CaptionPanel->setPalette(captionPalette);
    CaptionPanel->setCaptionBold(true);
}

void TmodelForm::FormDeactivate()
{
    QPalette captionPalette = CaptionPanel->palette();
    captionPalette.setColor(QPalette::WindowText, colorFromBGR(clSilver));
    CaptionPanel->setPalette(captionPalette);
    CaptionPanel->setCaptionBold(false);
}

void TmodelForm::FormResize()
{
    followWindowSystemState();
}

void TmodelForm::followWindowSystemState()
{
    // The window system changed the state behind the window's back (restored
    // from the taskbar, or a maximised window dragged back to normal).
    const Qt::WindowStates actual = windowState();
    // The maximised flag outlives minimising: a window maximised and then minimised comes back
    // from the taskbar with Qt still reporting maximised, so that state is recorded and not the
    // normal one.
    if (thisFormWindowState == Qt::WindowMinimized && !(actual & Qt::WindowMinimized))
        changeWindowState((actual & Qt::WindowMaximized) ? Qt::WindowMaximized : Qt::WindowNoState, false);
    else if (thisFormWindowState == Qt::WindowMaximized && !(actual & Qt::WindowMaximized))
        changeWindowState(Qt::WindowNoState, false);
}

void TmodelForm::Timer1Timer()
{
    if (!Timer1)
        return;
    Timer1->stop();
    // The timer's own signal is being handled here, so it must not be deleted on the spot. Setting
    // the pointer to null keeps FormShow from starting it again.
    Timer1->deleteLater();
    Timer1 = nullptr;
}

// Only notes where the pointer and the window are; the window starts to move in
// CaptionPanelMouseMove. Global coordinates are needed because local ones shift along with the
// window during a drag.
void TmodelForm::CaptionPanelMouseDown(const QPoint &globalPos)
{
    FCaptionPressed = true;
    FCaptionDragging = false;
    FCaptionPressAt = globalPos;
    FCaptionWindowAt = pos();
}

void TmodelForm::CaptionPanelMouseMove(QMouseEvent *event)
{
    if (!FCaptionPressed)
        return;
    // The button was released without this window hearing of it, so the press is forgotten instead
    // of dragging with no button held.
    if (!(event->buttons() & Qt::LeftButton)) {
        FCaptionPressed = FCaptionDragging = false;
        return;
    }
    // Measured from the press, not from the last event, so lost or merged moves add no error.
    // Pressed at (500, 210) with the window at (300, 200), a pointer at (520, 240) puts the window
    // at (320, 230).
    const QPoint moved = event->globalPosition().toPoint() - FCaptionPressAt;
    if (FCaptionDragging) {
        move(FCaptionWindowAt + moved);
        return;
    }
    // Keeps a slightly shaky click from moving the window. With a drag distance of 10, a move by
    // (4, 3) counts 7 and does nothing, while (8, 4) counts 12 and starts the drag.
    if (moved.manhattanLength() < QApplication::startDragDistance())
        return;
    // A maximised window is left to the window system, which restores it.
    if (thisFormWindowState == Qt::WindowMaximized || (windowState() & Qt::WindowMaximized)) {
        FCaptionPressed = false;
        startSystemMoveOf(this);
        return;
    }
    // Otherwise the window follows the pointer itself, by the pointer's
    // whole way from the press, until the button is released (a window
    // system's move would go on from where the pointer stands now, the
    // steps before the drag began lost).
    FCaptionDragging = true;
    move(FCaptionWindowAt + moved);
}

// Lets a widget lying on the caption bar act as part of the bar: the position is mapped to the
// window, then a resizing zone comes before a drag. True means the event is used up; false leaves
// it to the piece as well.
bool TmodelForm::captionPieceMouseEvent(QWidget *piece, QEvent *event)
{
    // Only these four types are QMouseEvents for the cast below; anything else must leave here.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint client = piece->mapTo(this, mouse->position().toPoint());
    const TBorderZone zone = nonClientHitTest(client);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return true;
        if (zone != TBorderZone::None)
            nonClientLeftButtonDown(zone, client);
        else
            CaptionPanelMouseDown(mouse->globalPosition().toPoint());
        return true;
    case QEvent::MouseMove:
        if (FCaptionPressed) {
            CaptionPanelMouseMove(mouse);
            return true;
        }
        // The cursor is set on the piece, since a widget's own cursor hides that of its window.
        // Unsetting it lets the window's cursor show through again.
        if (zone == TBorderZone::None)
            piece->unsetCursor();
        else
            piece->setCursor(borderZoneCursor(zone));
        return false;
    case QEvent::MouseButtonRelease:
        // Ends the drag but returns false, so that the piece still gets the release belonging to
        // its own clicks.
        FCaptionPressed = FCaptionDragging = false;
        return false;
    default: // the double click
        FCaptionPressed = false;
        if (mouse->button() == Qt::LeftButton && zone == TBorderZone::None)
            CaptionPanelDblClick();
        return true;
    }
}

void TmodelForm::CaptionPanelDblClick()
{
    // Must come before the state change, which processes events: a waiting mouse move would
    // otherwise still drag the window.
    FCaptionPressed = false;
    changeWindowState(thisFormWindowState == Qt::WindowMaximized ? Qt::WindowNoState : Qt::WindowMaximized,
                      true);
}

void TmodelForm::CaptionPanelResize()
{
    // Seven pixels from the top, less in a low bar: a height of 41 gives min(7, 8) = 7, a height
    // of 30 gives 3, and under 24 the top stays at 0.
    const int top = std::min(captionButtonTop, std::max(0, (CaptionPanel->height() - 24) / 2));
    // Placed from the right edge leftwards. A bar 994 wide puts close at 950, maximise at 916 and
    // minimise at 882.
    const int closeLeft = CaptionPanel->width() - closeSpeedButton->width() - captionButtonRightMargin;
    closeSpeedButton->move(closeLeft, top);
    maximizeOrRestoreSpeedButton->move(closeLeft - maximizeOrRestoreSpeedButton->width(), top);
    minimizeSpeedButton->move(maximizeOrRestoreSpeedButton->x() - minimizeSpeedButton->width(), top);
}

void TmodelForm::closeSpeedButtonClick()
{
    doClose();
}

void TmodelForm::maximizeOrRestoreSpeedButtonClick()
{
    // Does nothing while the recorded state is minimised.
    if (thisFormWindowState == Qt::WindowNoState)
        changeWindowState(Qt::WindowMaximized, true);
    else if (thisFormWindowState == Qt::WindowMaximized)
        changeWindowState(Qt::WindowNoState, true);
}

void TmodelForm::minimizeSpeedButtonClick()
{
    changeWindowState(Qt::WindowMinimized, true);
}

// The caption and the bottom border keep their heights and span the width; the side borders fill
// what is left between them. At 994 x 317 with a 41 pixel caption and 5 pixel borders, the sides
// are 271 high and the right one starts at x = 989.
void TmodelForm::layoutEdges()
{
    const int w = width();
    const int h = height();
    CaptionPanel->setGeometry(0, 0, w, CaptionPanel->height());
    const int captionH = CaptionPanel->height();
    const int bottomH = bottomBorder->height();
    bottomBorder->setGeometry(0, h - bottomH, w, bottomH);
    const int sideH = std::max(0, h - captionH - bottomH);
    leftBorder->setGeometry(0, captionH, leftBorder->width(), sideH);
    rightBorder->setGeometry(w - rightBorder->width(), captionH, rightBorder->width(), sideH);
    // Puts the borders under the window's other children, so that content reaching the edge is not
    // covered.
    for (QFrame *border : {bottomBorder, leftBorder, rightBorder})
        border->lower();
    CaptionPanelResize();
}

void TmodelForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance on return from the taskbar,
    // and must not run FormShow again.
    if (event->spontaneous())
        return;
    FShownOnce = true;
    FormShow();
}

void TmodelForm::closeEvent(QCloseEvent *event)
{
    if (FModalLoop) {
        // Closing a modal window ends it with the cancel result.
        event->ignore();
        // Only provisional: if closeModal is refused, it sets the result back to mrNone and the
        // window stays open.
        FModalResult = mrCancel;
        closeModal();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    switch (action) {
    case TCloseAction::caNone:
        event->ignore();
        return;
    case TCloseAction::caMinimize:
        event->ignore();
        showMinimized();
        return;
    case TCloseAction::caFree:
        event->accept();
        // Deleted later, because the window is still handling its own close event.
        deleteLater();
        return;
    case TCloseAction::caHide:
        event->accept();
        return;
    }
}

void TmodelForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutEdges();
    // Sizes given before the first show are laid out, but FormResize does not hear of them.
    if (FShownOnce)
        FormResize();
}

void TmodelForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    } else if (event->type() == QEvent::WindowStateChange && FShownOnce) {
        // Restored from the taskbar without a change of size.
        followWindowSystemState();
    }
}

void TmodelForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        const TBorderZone zone = nonClientHitTest(pos);
        // Only resizing zones are taken here; presses on the caption panel arrive through its
        // OnMouseDown callback.
        if (zone != TBorderZone::None) {
            nonClientLeftButtonDown(zone, pos);
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

// Shares FEscapeButton with setOnlyWayOut, so the later call wins. Null gives Escape back to the
// closesOnEscape rule in keyPressEvent.
void TmodelForm::setEscapeButton(QAbstractButton *button)
{
    FEscapeButton = button;
    FOnlyWayOut = false;
}

// The button then answers Enter as well as Escape. Null removes both uses.
void TmodelForm::setOnlyWayOut(QAbstractButton *button)
{
    FEscapeButton = button;
    FOnlyWayOut = button != nullptr;
}

void TmodelForm::keyPressEvent(QKeyEvent *event)
{
    // Escape reaches the window when the control that has the focus leaves
    // it (a list, a read-only text, a button).
    if (FOnlyWayOut && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
        // A focused button of this window comes before the way-out button, so Enter presses what
        // the user sees selected. If the chosen button is hidden or disabled, the key is used up
        // without effect.
        QAbstractButton *pressed = focused && isAncestorOf(focused) ? focused : FEscapeButton.data();
        if (pressed && pressed->isVisible() && pressed->isEnabled())
            pressed->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Once an escape button is set, Escape goes no further, even when that button is hidden or
        // disabled: the window is not closed in its place.
        if (FEscapeButton) {
            if (FEscapeButton->isVisible() && FEscapeButton->isEnabled())
                FEscapeButton->click();
            event->accept();
            return;
        }
        if (closesOnEscape && closeSpeedButton && closeSpeedButton->isVisible()) {
            closeSpeedButtonClick();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TmodelForm::mouseMoveEvent(QMouseEvent *event)
{
    const TBorderZone zone = nonClientHitTest(event->position().toPoint());
    if (zone == TBorderZone::None)
        unsetCursor();
    else
        setCursor(borderZoneCursor(zone));
    QWidget::mouseMoveEvent(event);
}

void centreOver(QWidget &window, const QWidget *over)
{
    // The window itself or a hidden window is no use as a reference; the window's own screen takes
    // its place.
    if (over == &window || (over && !over->isVisible()))
        over = nullptr;
    QScreen *screen = over ? over->screen() : window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect area = over ? over->frameGeometry() : free;
    QPoint topLeft = area.center() - QPoint(window.width() / 2, window.height() / 2);
    // QRect::right() is the last pixel inside, hence the + 1. On a screen of 1920 from 0, a window
    // 994 wide may start at 926 at most. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp requires; a window wider than the screen thus starts at its
    // left edge.
    topLeft.setX(std::clamp(topLeft.x(), free.left(), std::max(free.left(), free.right() + 1 - window.width())));
    topLeft.setY(std::clamp(topLeft.y(), free.top(), std::max(free.top(), free.bottom() + 1 - window.height())));
    window.move(topLeft);
}

void centreOnActiveWindow(QWidget &window)
{
    // With no active window this passes null, and the window is centred on its own screen.
    centreOver(window, QApplication::activeWindow());
}
