#include "controls/focusStyle.h"

#include "controls/colors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QTextEdit>
#include <QTreeView>

#include <cmath>

namespace {

// The program's blue, the main window's colour.
constexpr TColor programBlue = 13071105;
constexpr int focusBorderWidth = 2;

// A rectangle of focusBorderWidth pixels just inside the control's own
// one-pixel outline (rect is the whole control), so that the outline still
// parts it from what lies around, whatever its colour.
void drawFocusBorder(QPainter *painter, const QRect &whole, const QColor &colour)
{
    const QRect rect = whole.adjusted(1, 1, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    const int w = focusBorderWidth;
    painter->drawRect(QRect(rect.left(), rect.top(), rect.width(), w));
    painter->drawRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w));
    painter->drawRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w));
    painter->drawRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w));
    painter->restore();
}

void drawDottedRect(QPainter *painter, const QRect &rect, const QColor &colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colour, 1, Qt::DotLine));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

bool focused(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_Enabled);
}

// The focus border of a control whose background is `inside`, over the
// window around it.
QColor focusColourOf(const QPalette &palette, QPalette::ColorRole inside)
{
    return focusColourBetween(palette.color(inside), palette.color(QPalette::Window));
}

// The dotted frame of a button or a tick: in the colour of its text.
QColor dottedColourOf(const QPalette &palette, const QWidget *widget)
{
    return palette.color(qobject_cast<const QPushButton *>(widget) ? QPalette::ButtonText : QPalette::WindowText);
}

// A push button shows the default look when it holds the keys, and the
// window's default button when no other push button holds them.
bool looksDefault(const QStyleOptionButton &option, const QWidget *widget)
{
    if (option.state & QStyle::State_HasFocus)
        return true;
    if (!(option.features & QStyleOptionButton::DefaultButton))
        return false;
    const QWidget *keys = widget ? widget->window()->focusWidget() : nullptr;
    return !(qobject_cast<const QPushButton *>(keys) && keys != widget && keys->isVisible());
}

// Controls framed over their edges while they hold the keys. (The tree
// shows it through its selected row, the grids through their current cell.)
bool framedWithTheKeys(const QWidget *widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QAbstractItemView *>(widget))
        return !qobject_cast<const QTreeView *>(widget);
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

class TfocusStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        switch (element) {
        case PE_FrameLineEdit:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            if (focused(option))
                drawFocusBorder(painter, option->rect, focusColourOf(option->palette, QPalette::Base));
            return;
        case PE_FrameFocusRect:
            // A button, a tick or a radio button shows its focus whether the
            // keys or the mouse brought it there.
            if (qobject_cast<const QAbstractButton *>(widget)) {
                drawDottedRect(painter, option->rect, dottedColourOf(option->palette, widget));
                return;
            }
            break;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_PushButtonBevel) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
                button && !(button->features & QStyleOptionButton::Flat)) {
                QStyleOptionButton shown = *button;
                const bool asDefault = looksDefault(*button, widget);
                if (asDefault)
                    shown.features |= QStyleOptionButton::DefaultButton;
                else
                    shown.features &= ~QStyleOptionButton::DefaultButton;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                if (asDefault && (option->state & State_Enabled))
                    drawFocusBorder(painter, option->rect, focusColourOf(option->palette, QPalette::Button));
                if (focused(option))
                    drawDottedRect(painter, subElementRect(SE_PushButtonFocusRect, button, widget),
                                   dottedColourOf(option->palette, widget));
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if ((control == CC_SpinBox || control == CC_ComboBox) && focused(option)) {
            bool typed = control == CC_SpinBox;
            if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option))
                typed = combo->editable;
            if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option); spin && !spin->frame)
                return;
            if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option); combo && !combo->frame)
                return;
            drawFocusBorder(painter, option->rect,
                            focusColourOf(option->palette, typed ? QPalette::Base : QPalette::Button));
        }
    }
};

// The frame of a list, a table or a memo holding the keys: a child laid over
// the whole control, above its contents, that lets the mouse through.
class TfocusFrame : public QWidget
{
public:
    explicit TfocusFrame(QWidget *framed)
        : QWidget(framed)
    {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        framed->installEventFilter(this);
        setGeometry(framed->rect());
    }

    static TfocusFrame *of(QWidget *framed)
    {
        for (QObject *child : framed->children())
            if (auto *frame = dynamic_cast<TfocusFrame *>(child))
                return frame;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawFocusBorder(&painter, rect(), focusColourOf(parentWidget()->palette(), QPalette::Base));
    }
};

void showFrameOf(QWidget *widget, bool shown)
{
    if (!framedWithTheKeys(widget))
        return;
    TfocusFrame *frame = TfocusFrame::of(widget);
    if (!frame) {
        if (!shown)
            return;
        frame = new TfocusFrame(widget);
    }
    frame->setGeometry(widget->rect());
    frame->raise();
    frame->setVisible(shown);
}

// The default look moves with the focus: every default button of a window
// whose focus changed is drawn again.
void redrawDefaultButtons(QWidget *inWindow)
{
    if (!inWindow)
        return;
    for (QPushButton *button : inWindow->window()->findChildren<QPushButton *>())
        if (button->isDefault())
            button->update();
}

// The control that holds the keys: the focus widget, or the list, table or
// memo it belongs to (their viewport, an editor opened in a list).
QWidget *holderOf(QWidget *widget)
{
    if (!widget)
        return nullptr;
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (framedWithTheKeys(w))
            return w;
        if (w->isWindow())
            break;
    }
    return widget;
}

// Follows the keys from control to control. The work waits for the event
// loop: the focus also moves while a window is being destroyed, when its
// controls are no longer whole.
class TfocusWatcher : public QObject
{
public:
    explicit TfocusWatcher(QObject *parent)
        : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            QMetaObject::invokeMethod(
                this, [old = QPointer<QWidget>(old), now = QPointer<QWidget>(now)] { moved(old, now); },
                Qt::QueuedConnection);
        });
    }

private:
    static void moved(QWidget *old, QWidget *now)
    {
        // Only the frame of the control that holds the keys now shows.
        QWidget *holder = holderOf(QApplication::focusWidget());
        if (QWidget *left = holderOf(old); left && left != holder)
            showFrameOf(left, false);
        if (holder)
            showFrameOf(holder, true);
        redrawDefaultButtons(old);
        if (!old || !now || old->window() != now->window())
            redrawDefaultButtons(now);
    }
};

} // namespace

double luminanceContrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusColourBetween(const QColor &inside, const QColor &around)
{
    for (const QColor candidate : {colorFromBGR(programBlue), QColor(Qt::white), QColor(Qt::black)})
        if (luminanceContrast(candidate, inside) >= 3.0 && luminanceContrast(candidate, around) >= 3.0)
            return candidate;
    // (No colour parts both: at least the control's own background.)
    for (const QColor candidate : {colorFromBGR(programBlue), QColor(Qt::white)})
        if (luminanceContrast(candidate, inside) >= 3.0)
            return candidate;
    return QColor(Qt::black);
}

void useFocusStyle()
{
    if (!qApp || dynamic_cast<TfocusStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new TfocusStyle(QApplication::style()->name()));
    new TfocusWatcher(qApp);
}

void setSelectionColours(QAbstractItemView *view, const QColor &active, const QColor &activeText)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, active);
    palette.setColor(QPalette::Active, QPalette::HighlightedText, activeText);
    const QColor white(Qt::white);
    const QColor tint = QColor::fromRgbF(white.redF() + (active.redF() - white.redF()) * 0.3,
                                         white.greenF() + (active.greenF() - white.greenF()) * 0.3,
                                         white.blueF() + (active.blueF() - white.blueF()) * 0.3);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, tint);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    view->setPalette(palette);
}
