#pragma once
// The page tree: a tree view whose nodes carry the slot of their page.
#include <QTreeWidget>
#include <functional>

class TJOVTreeNode : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The page slot of the node's page.
    int reference = 0;
};

class TJOVTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TJOVTreeView(QWidget *parent = nullptr);
    ~TJOVTreeView() override;

    // A wheel notch down or up; handled = true keeps the view from scrolling.
    std::function<void(TJOVTreeView *, Qt::KeyboardModifiers, const QPoint &, bool &handled)> OnMouseWheelDown;
    std::function<void(TJOVTreeView *, Qt::KeyboardModifiers, const QPoint &, bool &handled)> OnMouseWheelUp;
    std::function<void(TJOVTreeView *)> OnResize;
    // Asked before the code (the page area's splitter) changes the view's
    // size: it may adjust the new size, or refuse it by clearing resize.
    std::function<void(TJOVTreeView *, int &newWidth, int &newHeight, bool &resize)> OnCanResize;

    // Gives the view a new size when OnCanResize allows it (with the size
    // the handler left); false when refused.
    bool resizeChecked(int newWidth, int newHeight);

    // The width the widest node needs in the view's fonts (its indentation,
    // icon and text), the children of collapsed nodes included unless
    // shownOnly.
    int widestNodeWidth(bool shownOnly = false) const;
    // The column takes the width of the widest node shown, or the view's
    // when wider (done after every change of the nodes, every expand or
    // collapse and every resize).
    void fitColumn();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    bool FColumnFitPending = false;
};
