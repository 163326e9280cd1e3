/*
 * Adds two picture buttons to the filtering edit, each a QAction that QLineEdit shows at one end.
 * The button objects hold the wanted state and refresh() copies it to the action; a new or changed
 * image list refreshes both.
 */
#include "JOVButtonedEdit.h"

#include "controls/ImageList.h"

#include <QAction>
#include <QPixmap>
#include <QToolButton>

void TEditButton::setVisible(bool visible)
{
    FVisible = visible;
    refresh();
}

void TEditButton::setImageIndex(int index)
{
    FImageIndex = index;
    refresh();
}

bool TEditButton::Enabled() const
{
    return FAction->isEnabled();
}

void TEditButton::setEnabled(bool enabled)
{
    FAction->setEnabled(enabled);
}

QString TEditButton::Hint() const
{
    return FAction->toolTip();
}

void TEditButton::setHint(const QString &hint)
{
    FAction->setToolTip(hint);
}

void TEditButton::refresh()
{
    // An index out of range, such as the initial -1, gives a null image and so an empty icon.
    const TImageList *images = FEdit->Images();
    const QImage picture = images ? images->image(FImageIndex) : QImage();
    FAction->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    FAction->setVisible(FVisible);
}

TJOVCustomButtonedEdit::TJOVCustomButtonedEdit(QWidget *parent) : TJOVFilteredLineEdit(parent)
{
    FHelpFocusCountsAsText = true;
    // The link back must be set before the first refresh, which reads the images through it.
    FLeft.FEdit = FRight.FEdit = this;
    FLeft.FAction = addAction(QIcon(), QLineEdit::LeadingPosition);
    FRight.FAction = addAction(QIcon(), QLineEdit::TrailingPosition);
    connect(FLeft.FAction, &QAction::triggered, this, [this] {
        // The handler is looked up at the click, so it can be set or replaced at any time.
        if (OnLeftButtonClick)
            OnLeftButtonClick(this);
    });
    connect(FRight.FAction, &QAction::triggered, this, [this] {
        if (OnRightButtonClick)
            OnRightButtonClick(this);
    });
    refreshButtons();
}

void TJOVCustomButtonedEdit::refreshButtons()
{
    FLeft.refresh();
    FRight.refresh();
    FHelpLeft = FImages && FRight.Visible() ? FImages->Width() + 2 : 2;
    update();
}

void TJOVCustomButtonedEdit::setImages(TImageList *images)
{
    // Otherwise the former list would go on refreshing the buttons, and setting the same list
    // twice would connect it twice.
    if (FImages)
        disconnect(FImages, nullptr, this, nullptr);
    FImages = images;
    if (images)
        connect(images, &TImageList::changed, this, [this] { refreshButtons(); });
    refreshButtons();
}

void TJOVCustomButtonedEdit::setButtonsCursor(Qt::CursorShape cursor)
{
    if (cursor == FButtonsCursor)
        return;
    FButtonsCursor = cursor;
    // These are the widgets QLineEdit made for the two actions.
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setCursor(cursor);
}

void TJOVCustomButtonedEdit::checkTypedChar(QChar &key)
{
    // Other characters are dropped here without a beep or a call of onCharError.
    if (NumbersOnly && !(key >= '0' && key <= '9')) {
        key = QChar();
        return;
    }
    TJOVFilteredLineEdit::checkTypedChar(key);
}

void TJOVCustomButtonedEdit::paintEvent(QPaintEvent *event)
{
    // Showing or hiding a button refreshes only its own action, so the indent is worked out again
    // before each painting.
    FHelpLeft = FImages && FRight.Visible() ? FImages->Width() + 2 : 2;
    TJOVFilteredLineEdit::paintEvent(event);
}
