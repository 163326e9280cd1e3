#include "controls/JOVTreeView.h"

#include <QAbstractItemDelegate>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

TJOVTreeView::TJOVTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
}

void TJOVTreeView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    auto &handler = delta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
    bool handled = false;
    if (delta != 0 && handler)
        handler(this, event->modifiers(), event->position().toPoint(), handled);
    if (handled)
        event->accept();
    else
        QTreeWidget::wheelEvent(event);
}

void TJOVTreeView::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    if (OnResize)
        OnResize(this);
}

bool TJOVTreeView::resizeChecked(int newWidth, int newHeight)
{
    bool resize = true;
    if (OnCanResize)
        OnCanResize(this, newWidth, newHeight, resize);
    if (resize)
        this->resize(newWidth, newHeight);
    return resize;
}

int TJOVTreeView::widestNodeWidth() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (QTreeWidgetItemIterator it(const_cast<TJOVTreeView *>(this)); *it; ++it) {
        int depth = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem *parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        const QModelIndex index = indexFromItem(*it);
        widest = std::max(widest, depth * indentation() + itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return widest;
}
