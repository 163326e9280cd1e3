/*
 * Puts a list above a row with two buttons and makes Enter and Escape work as those buttons
 * wherever the focus is inside. Keys on the list and the buttons are caught first by eventFilter;
 * keys that reach the control itself go to keyPressEvent. Both use enterOrEscape, which clicks the
 * button, so users need to connect only to the buttons.
 */
#include "controls/CheckListBox.h"

#include "controls/multilanguage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TJOVCheckListBox::TJOVCheckListBox(QWidget *parent)
    : QWidget(parent)
{
    resize(202, 240);
    // Its pieces belong to the control, not to the window it sits on.
    markComponentOwner(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    layout->addWidget(CheckListBox, 1);

    ButtonsPanel = new QFrame(this);
    ButtonsPanel->setObjectName(QStringLiteral("ButtonsPanel"));
    ButtonsPanel->setFrameShape(QFrame::NoFrame);
    ButtonsPanel->setFixedHeight(32);
    auto *buttons = new QHBoxLayout(ButtonsPanel);
    buttons->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(ButtonsPanel);

    auto makeButton = [this](const QString &name, QStyle::StandardPixmap picture) {
        auto *button = new QPushButton(ButtonsPanel);
        button->setObjectName(name);
        button->setFixedSize(70, 26);
        button->setIcon(style()->standardIcon(picture));
        // Without the filter a focused button would handle the keys itself, and Enter on Cancel
        // would not mean OK.
        button->installEventFilter(this);
        return button;
    };
    btOk = makeButton(QStringLiteral("btOk"), QStyle::SP_DialogOkButton);
    btCancel = makeButton(QStringLiteral("btCancel"), QStyle::SP_DialogCancelButton);
    buttons->addWidget(btOk);
    buttons->addStretch(1);
    buttons->addWidget(btCancel);

    CheckListBox->installEventFilter(this);
    // Given the focus (opened on a cell), the list takes the keys at once.
    setFocusProxy(CheckListBox);
}

// Returns true when the key was one of the three, also if the button is disabled and click()
// therefore does nothing.
bool TJOVCheckListBox::enterOrEscape(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btOk->click();
        return true;
    case Qt::Key_Escape:
        btCancel->click();
        return true;
    default:
        return false;
    }
}

bool TJOVCheckListBox::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, as only a key event may be read as QKeyEvent.
    if (event->type() == QEvent::KeyPress && (watched == CheckListBox || watched == btOk || watched == btCancel))
        if (enterOrEscape(static_cast<QKeyEvent *>(event)))
            return true;
    return QWidget::eventFilter(watched, event);
}

void TJOVCheckListBox::keyPressEvent(QKeyEvent *event)
{
    // A handler replaces the Enter and Escape rule here, but not the one in eventFilter, which
    // sees the children's keys earlier.
    if (OnKeyDown) {
        OnKeyDown(this, event);
        return;
    }
    if (enterOrEscape(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}
