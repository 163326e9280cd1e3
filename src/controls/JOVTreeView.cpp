/*
 * Keeps a one-column tree whose rows share a picture's height and whose column grows to fit the
 * widest shown node, so long names scroll sideways. Node changes, expands and collapses queue one
 * fitColumn through a pending flag, while a viewport resize runs it at once. fitColumn measures
 * with widestNodeWidth, which asks the row delegate for each node's size. Wheel notches and size
 * changes pass through optional callbacks before or after the base class acts.
 */
#include "controls/JOVTreeView.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

namespace {

// Every row is as tall as a row with a picture: a node's state picture
// (its error mark) comes and goes without moving the rows.
class TrowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem pictured = option;
        initStyleOption(&pictured, index);
        pictured.features |= QStyleOptionViewItem::HasDecoration;
        const QWidget *view = pictured.widget;
        const QStyle *style = view ? view->style() : QApplication::style();
        // An invalid or empty picture size would add no height, so the style's small icon size
        // stands in.
        if (!pictured.decorationSize.isValid() || pictured.decorationSize.isEmpty()) {
            const int side = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
            pictured.decorationSize = QSize(side, side);
        }
        // Only the height is raised; the width stays the node's own, so widestNodeWidth doesn't
        // count a picture that isn't there.
        size.setHeight(std::max(size.height(),
                                style->sizeFromContents(QStyle::CT_ItemViewItem, &pictured, QSize(), view).height()));
        return size;
    }
};

} // namespace

TJOVTreeView::TJOVTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setItemDelegate(new TrowDelegate(this));
    // A name wider than the view is scrolled to, never cut: the column is
    // as wide as the widest node shown, or as the view when that is wider.
    header()->setStretchLastSection(false);
    // Folds a burst of signals into one fit: of three inserts in a row, the first queues the call
    // and the other two return at the flag.
    const auto later = [this] {
        if (FColumnFitPending)
            return;
        FColumnFitPending = true;
        QMetaObject::invokeMethod(this, [this] { fitColumn(); }, Qt::QueuedConnection);
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, later);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, later);
    connect(model(), &QAbstractItemModel::dataChanged, this, later);
    connect(model(), &QAbstractItemModel::modelReset, this, later);
    connect(this, &QTreeView::expanded, this, later);
    connect(this, &QTreeView::collapsed, this, later);
}

// The connected lambda uses FColumnFitPending, a member already destroyed by the time the base
// clears.
TJOVTreeView::~TJOVTreeView()
{
    // (The base clears the nodes after this class is gone.)
    disconnect(model(), nullptr, this, nullptr);
}

void TJOVTreeView::fitColumn()
{
    // Cleared first, so a change arriving from here on queues a new fit.
    FColumnFitPending = false;
    const int width = std::max(viewport()->width(), widestNodeWidth(true));
    // Setting the width can alter the scroll bars and so resize the viewport, which comes back
    // here; an equal width ends that round.
    if (columnWidth(0) != width)
        setColumnWidth(0, width);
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

bool TJOVTreeView::viewportEvent(QEvent *event)
{
    // (The viewport narrows when the vertical scroll bar comes.)
    const bool done = QTreeWidget::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        fitColumn();
    return done;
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
    // The handler takes the sizes by reference: asked for 300, it may leave 250, and 250 is
    // applied.
    if (resize)
        this->resize(newWidth, newHeight);
    return resize;
}

int TJOVTreeView::widestNodeWidth(bool shownOnly) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (QTreeWidgetItemIterator it(const_cast<TJOVTreeView *>(this)); *it; ++it) {
        // With a decorated root, a grandchild of a top-level node has depth 3: at an indentation
        // of 20, 60 pixels precede its content.
        int depth = rootIsDecorated() ? 1 : 0;
        bool shown = true;
        for (const QTreeWidgetItem *parent = (*it)->parent(); parent; parent = parent->parent()) {
            ++depth;
            shown = shown && parent->isExpanded();
        }
        if (shownOnly && !shown)
            continue;
        const QModelIndex index = indexFromItem(*it);
        widest = std::max(widest, depth * indentation() + itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return widest;
}
