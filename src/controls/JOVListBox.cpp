/*
 * A list widget whose delegate chooses for each item between the owner's OnDrawItem, the hover
 * colours and the stock drawing. Mouse moves and the leave event feed trackRow, which keeps the
 * row that the delegate compares with while painting. The column layout depends on the viewport
 * size and the item count, so setColumns, resizing and row changes lead to updateColumns. The
 * click callbacks run after the base class has handled the event, OnKeyDown before it.
 */
#include "controls/JOVListBox.h"

#include "controls/colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

class TJOVListBox::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TJOVListBox *box) : QStyledItemDelegate(box), FBox(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // A selected row keeps its selection colours under the mouse. The index -1 matches no row.
        const bool tracked = FBox->MouseTracking && index.row() == FBox->MouseTrackingIndex() && !selected;
        const bool ownerDraw = FBox->Style() == TListBoxStyle::lbOwnerDrawFixed
                               || FBox->Style() == TListBoxStyle::lbOwnerDrawVariable
                               || FBox->Style() == TListBoxStyle::lbVirtualOwnerDraw;
        // An owner-draw style without a handler falls through to the plain drawing below.
        if (ownerDraw && FBox->OnDrawItem) {
            painter->save();
            QColor brush = selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base);
            QColor pen = selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text);
            if (tracked) {
                brush = FBox->MouseTrackingColor;
                pen = FBox->MouseTrackingFontColor;
            }
            painter->setBrush(brush);
            painter->setPen(pen);
            TOwnerDrawState state = selected ? odSelected : 0;
            if (!(option.state & QStyle::State_Enabled))
                state |= odDisabled;
            if (option.state & QStyle::State_HasFocus)
                state |= odFocus;
            FBox->OnDrawItem(FBox, index.row(), *painter, option.rect, state);
            painter->restore();
            return;
        }
        if (!tracked) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, FBox->MouseTrackingColor);
        // The option is const, so the hover colours go into a copy that the stock delegate then
        // draws from, over the fill made above.
        QStyleOptionViewItem hot = option;
        hot.palette.setColor(QPalette::Text, FBox->MouseTrackingFontColor);
        hot.palette.setColor(QPalette::Base, FBox->MouseTrackingColor);
        QStyledItemDelegate::paint(painter, hot, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (FBox->ItemHeight() > 0)
            size.setHeight(FBox->ItemHeight());
        return size;
    }

private:
    TJOVListBox *FBox;
};

TJOVListBox::TJOVListBox(QWidget *parent)
    : QListWidget(parent)
{
    MouseTrackingColor = colorFromBGR(clHotLight);
    MouseTrackingFontColor = palette().color(QPalette::HighlightedText);
    // setItemDelegate takes no ownership; the delegate is freed as a child of the list.
    setItemDelegate(new Delegate(this));
    setMouseTracking(true);
    // Without this, Qt reports moves only while a button is held. It is on whatever MouseTracking
    // says, so the hovered row is already known when that flag is set.
    viewport()->setMouseTracking(true);
    // Items added or taken away after the columns were set.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (FColumns > 1)
            updateColumns();
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (FColumns > 1)
            updateColumns();
    });
}

// The delegate goes by Style(), not by this result, so a standard list stays plain even with
// OnDrawItem set.
TListBoxStyle TJOVListBox::drawingStyle() const
{
    switch (FStyle) {
    case TListBoxStyle::lbStandard: return TListBoxStyle::lbOwnerDrawFixed;
    case TListBoxStyle::lbVirtual: return TListBoxStyle::lbVirtualOwnerDraw;
    default: return FStyle;
    }
}

void TJOVListBox::setItemIndex(int index)
{
    setCurrentRow(index);
    // Runs on each call, even when the index was already current. Selections made with the mouse
    // or keys do not pass through here.
    if (OnItemIndexChange)
        OnItemIndexChange(this);
}

void TJOVListBox::setItemHeight(int height)
{
    FItemHeight = height;
    setUniformItemSizes(height > 0);
    doItemsLayout();
}

void TJOVListBox::setColumns(int columns)
{
    FColumns = columns;
    updateColumns();
}

void TJOVListBox::updateColumns()
{
    // Going back to one column has to undo the wrapping, the grid and the scroll bar policy set
    // below; an invalid QSize switches the grid off.
    if (FColumns <= 1) {
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setGridSize(QSize());
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    const int height = FItemHeight > 0 ? FItemHeight : fontMetrics().height() + 2;
    // A viewport 300 pixels wide with 3 columns and items 20 high gives cells of 100 by 20.
    setGridSize(QSize(qMax(1, viewport()->width() / FColumns), height));
    // The view keeps a scroll bar's height free below the columns while a
    // scroll bar may show: a list whose columns hold every item needs none,
    // and each column then holds as many items as the list is high.
    const int rows = qMax(1, viewport()->height() / height);
    // With 10 rows in each of 3 columns, 30 items fit without a scroll bar and the 31st allows it
    // again.
    setHorizontalScrollBarPolicy(rows * FColumns >= count() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TJOVListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    if (FColumns > 1)
        updateColumns();
}

void TJOVListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    // A double click ends in a release too, so it gives OnClick, OnDblClick and OnClick again.
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick(this);
}

void TJOVListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TJOVListBox::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        // Key events arrive accepted. Clearing the flag first makes isAccepted below report the
        // handler's own decision.
        event->ignore();
        OnKeyDown(this, event);
        if (event->isAccepted())
            return;
    }
    QListWidget::keyPressEvent(event);
}

void TJOVListBox::trackRow(int row)
{
    // Moves within one row cause no repaint.
    if (row == FMouseTrackingIndex)
        return;
    FMouseTrackingIndex = row;
    if (MouseTracking)
        viewport()->update();
}

void TJOVListBox::mouseMoveEvent(QMouseEvent *event)
{
    // Over empty space the index is invalid and its row is -1, which ends the highlight.
    trackRow(indexAt(event->position().toPoint()).row());
    QListWidget::mouseMoveEvent(event);
}

void TJOVListBox::leaveEvent(QEvent *event)
{
    trackRow(-1);
    QListWidget::leaveEvent(event);
}
