#pragma once
// TmodelForm: the base of the main window and of every tool window, dialog
// and message box. The window has no frame of the window system; it draws
// its own caption bar (the caption panel with the close, maximise-or-restore
// and minimise buttons, right-aligned) and thin border panels along its left,
// right and bottom edges. The user moves the window by dragging its caption
// and resizes it by its edges: every point within sensitiveBorderSize pixels
// of an edge is a resize zone, corners taking the first and last 15 pixels of
// each edge (the top edge only while the caption panel's TopSensitive is on).
//
// Layout of the client area (all children use client coordinates, the
// caption panel included):
//   CaptionPanel   0, 0, client width, its own height (41 by default)
//   bottomBorder   along the bottom edge, full width
//   leftBorder,    along the left and right edges, between the caption
//   rightBorder    panel and the bottom border
// The border panels let the mouse through to the window, which answers the
// resize zones.
//
// Creation runs in two steps, so that heirs' overrides run: the constructor
// builds the components, then finishCreate() calls FormCreate once. Use
// TmodelForm::create<T>(...) to do both.
//
// The first show starts Timer1 (50 ms); its tick runs Timer1Timer, which
// frees the timer (Timer1 is then null: the first show is complete). Heirs
// extend Timer1Timer for work that must wait until the window is up.
//
// Modal use: ShowModal() shows the window modally and returns its modal
// result once a button with a modal result was pressed (setModalResult) or
// the window was closed (mrCancel).
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

#include "controls/JOVFormCaptionPanel.h"

class QAbstractButton;
class QEventLoop;
class QFrame;
class QPixmap;
#include <QStringList>
class QTimer;
class TSimiliBtnFrame;

// Modal results of the program's windows.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
    mrCustom = 9, // the extra button of the message boxes
};

// What closing does to a window (decided by FormClose).
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The caption buttons a window offers besides close.
enum TBorderIcon : int { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

class TmodelForm : public QWidget, public TJOVHitTestWindow
{
    Q_OBJECT
    // The language files set a window's title through this property, so
    // that the caption bar (and what heirs add to setCaption) follows.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TmodelForm(QWidget *owner = nullptr);
    ~TmodelForm() override;

    // Builds a window of class T and finishes its creation.
    template<class T, class... Args>
    static T *create(Args &&...args)
    {
        T *form = new T(std::forward<Args>(args)...);
        form->finishCreate();
        return form;
    }
    // The second step of creation: FormCreate, once.
    void finishCreate();

    TJOVFormCaptionPanel *CaptionPanel = nullptr;
    TSimiliBtnFrame *closeSpeedButton = nullptr;
    TSimiliBtnFrame *maximizeOrRestoreSpeedButton = nullptr;
    TSimiliBtnFrame *minimizeSpeedButton = nullptr;
    QFrame *leftBorder = nullptr;
    QFrame *rightBorder = nullptr;
    QFrame *bottomBorder = nullptr;
    // The first-show timer; null once it has run.
    QTimer *Timer1 = nullptr;

    // The state the window last set or noticed itself.
    Qt::WindowState thisFormWindowState = Qt::WindowNoState;
    // The caption text colour of the active window.
    QColor CaptionPanelNormalFontColor;
    // Depth of the resize zones along the edges; 0 switches resizing off.
    int sensitiveBorderSize = 5;
    // Highlight of the maximise and minimise buttons ($FF9428).
    QColor BtnActiveColor;

    // The caption buttons offered besides close (TBorderIcon bits); read by
    // FormCreate.
    int BorderIcons() const { return FBorderIcons; }
    void setBorderIcons(int icons) { FBorderIcons = icons; }

    QString Caption() const;
    // The window's title and the caption bar's text.
    virtual void setCaption(const QString &caption);
    // How the caption bar aligns its text (centred by default).
    void setCaptionAlignment(Qt::Alignment alignment);
    Qt::Alignment captionAlignment() const;
    // Left indent of a left-aligned caption (room for a title icon).
    void setCaptionIndent(int pixels);
    // The window width that shows the whole caption left of the caption
    // buttons (a narrower window cuts it short of them).
    int captionFitWidth() const;

    // Names of the components that language files neither write nor read.
    virtual void getWithOutListForMultilanguage(QStringList *list);

    // The close button's action: close the window.
    virtual void doClose();

    // Shows the window modally; returns the modal result (mrCancel when the
    // window was closed without one).
    int ShowModal();
    bool isShowingModal() const { return FModalLoop != nullptr; }
    int ModalResult() const { return FModalResult; }
    // A non-zero result ends a modal show (subject to FormCloseQuery).
    void setModalResult(int result);
    // Clicking button sets that modal result.
    void setButtonModalResult(QAbstractButton *button, int result);

    // The window's close or Cancel button: Escape presses it (when it is
    // shown and enabled).
    void setEscapeButton(QAbstractButton *button);
    // The window's only way out, its OK or Close button: Escape presses it,
    // and so does Return unless another button has the focus (Return then
    // presses that one).
    void setOnlyWayOut(QAbstractButton *button);
    // A window without such a button whose way out is the caption's close
    // button: Escape does what that button does, while it is shown.
    bool closesOnEscape = false;

    // Asked before the code changes the window's size (may adjust it);
    // unset means always allowed.
    std::function<bool(TmodelForm *, int &newWidth, int &newHeight)> OnCanResize;
    // Moves and sizes the window as the code asks, when OnCanResize allows;
    // false when refused.
    bool setBounds(int left, int top, int width, int height);
    bool setSize(int width, int height);

    // Maximises, minimises or restores the window. byUser: a command of the
    // user (else the state is only noticed). Returns the new state.
    Qt::WindowState changeWindowState(Qt::WindowState value, bool byUser);

    // The resize zone of a point in client coordinates.
    TBorderZone nonClientHitTest(const QPoint &clientPos) const override;

    // The window's position on the screen (used to place tool windows).
    int getAbsoluteClientTop() const;
    int getAbsoluteClientLeft() const;

    // The pictures of the maximise-or-restore button.
    static QPixmap maximizeImage();
    static QPixmap restoreImage();

protected:
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormCloseQuery(bool &canClose);
    virtual void FormClose(TCloseAction &action);
    virtual void FormActivate();
    virtual void FormDeactivate();
    virtual void FormResize();
    virtual void Timer1Timer();

    // A press on the caption bar outside the border zones; the window moves
    // once the pressed mouse is dragged from there (a press alone leaves the
    // mouse to the window, so that a double click reaches it).
    void CaptionPanelMouseDown(const QPoint &globalPos);
    void CaptionPanelMouseMove(QMouseEvent *event);
    void CaptionPanelDblClick();
    // A mouse event on a widget laid over the caption bar that takes no
    // click itself (a title, a row of menus): the border zones resize, a
    // drag elsewhere moves, a double click maximises or restores. True
    // when the event was taken.
    bool captionPieceMouseEvent(QWidget *piece, QEvent *event);
    void CaptionPanelResize();
    void closeSpeedButtonClick();
    void maximizeOrRestoreSpeedButtonClick();
    void minimizeSpeedButtonClick();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layoutEdges();
    // The window's own state after the window system changed it.
    void followWindowSystemState();
    // Ends a modal show with the current result unless FormCloseQuery or
    // FormClose refuses.
    void closeModal();

    int FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    bool FCreated = false;
    bool FShownOnce = false;
    int FModalResult = mrNone;
    QEventLoop *FModalLoop = nullptr;
    QPointer<QAbstractButton> FEscapeButton;
    bool FOnlyWayOut = false;
    bool FCaptionPressed = false;
    QPoint FCaptionPressAt;
    QPoint FCaptionWindowAt; // the window's place at the press
    bool FCaptionDragging = false; // the window follows the pointer itself
};

// Centres a window over another (the window that owns it, or the one the
// user works in), or on the screen when there is none; always inside the
// screen's free area.
void centreOver(QWidget &window, const QWidget *over);
// The same over the active window (not the window itself).
void centreOnActiveWindow(QWidget &window);
