#include "errorBalloon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int maximumTextWidth = 420;
constexpr int gap = 2;
} // namespace

TerrorBalloon::TerrorBalloon(QWidget *owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("errorBalloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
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
    for (QLabel *label : {titleLabel, textLabel})
        label->setForegroundRole(QPalette::ToolTipText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 5, 8, 6);
    layout->setSpacing(3);
    layout->addWidget(titleLabel);
    layout->addWidget(textLabel);
}

void TerrorBalloon::showBeside(const QRect &place, const QString &title, const QString &text)
{
    titleLabel->setText(title);
    textLabel->setText(text);
    // One line when it fits, wrapped at the widest width otherwise.
    const bool oneLine = textLabel->fontMetrics().horizontalAdvance(text) <= maximumTextWidth;
    textLabel->setWordWrap(!oneLine);
    textLabel->setMinimumWidth(oneLine ? 0 : maximumTextWidth);
    adjustSize();
    const QPoint anchor = place.isEmpty() ? QCursor::pos() : place.bottomLeft();
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QPoint at(anchor.x(), anchor.y() + gap);
    if (screen) {
        const QRect room = screen->availableGeometry();
        if (at.y() + height() > room.bottom() + 1 && !place.isEmpty())
            at.setY(place.top() - gap - height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
    }
    move(at);
    show();
    raise();
}

void TerrorBalloon::mousePressEvent(QMouseEvent *event)
{
    hide();
    event->accept();
}
