#include "controls/JOVListBox.h"

#include "controls/colors.h"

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
        const bool tracked = FBox->MouseTracking && index.row() == FBox->MouseTrackingIndex() && !selected;
        const bool ownerDraw = FBox->Style() == TListBoxStyle::lbOwnerDrawFixed
                               || FBox->Style() == TListBoxStyle::lbOwnerDrawVariable
                               || FBox->Style() == TListBoxStyle::lbVirtualOwnerDraw;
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
        QStyleOptionViewItem hot = option;
        hot.palette.setColor(QPalette::Text, FBox->MouseTrackingFontColor);
        hot.palette.setColor(QPalette::Base, FBox->MouseTrackingColor);
        QStyledItemDelegate::paint(painter, hot, index);
    }

private:
    TJOVListBox *FBox;
};

TJOVListBox::TJOVListBox(QWidget *parent)
    : QListWidget(parent)
{
    MouseTrackingColor = colorFromBGR(clHotLight);
    MouseTrackingFontColor = palette().color(QPalette::HighlightedText);
    setItemDelegate(new Delegate(this));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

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
    if (OnItemIndexChange)
        OnItemIndexChange(this);
}

void TJOVListBox::trackRow(int row)
{
    if (row == FMouseTrackingIndex)
        return;
    FMouseTrackingIndex = row;
    if (MouseTracking)
        viewport()->update();
}

void TJOVListBox::mouseMoveEvent(QMouseEvent *event)
{
    trackRow(indexAt(event->position().toPoint()).row());
    QListWidget::mouseMoveEvent(event);
}

void TJOVListBox::leaveEvent(QEvent *event)
{
    trackRow(-1);
    QListWidget::leaveEvent(event);
}
