#pragma once
// TJOVListBox: a list box that always draws its items itself and can
// highlight the item under the mouse (MouseTracking). With a standard or
// virtual style it draws them as a plain list does; with an owner-draw
// style it hands them to OnDrawItem.
#include <QListWidget>
#include <functional>

#include "controls/ownerDraw.h"

class QKeyEvent;
class QPainter;

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };

class TJOVListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TJOVListBox(QWidget *parent = nullptr);

    // The requested style; the list itself always draws owner-drawn.
    TListBoxStyle Style() const { return FStyle; }
    void setStyle(TListBoxStyle style) { FStyle = style; viewport()->update(); }
    // What the list draws with: standard -> owner-draw fixed, virtual ->
    // virtual owner-draw, the others unchanged.
    TListBoxStyle drawingStyle() const;

    bool MouseTracking = false;
    QColor MouseTrackingColor;
    QColor MouseTrackingFontColor;
    // The item under the mouse, -1 for none.
    int MouseTrackingIndex() const { return FMouseTrackingIndex; }

    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index);

    // Fixed height of every item; 0 = the font's natural height.
    int ItemHeight() const { return FItemHeight; }
    void setItemHeight(int height);
    // Number of columns the items flow into (top to bottom, then the next
    // column); 0 or 1 = a single column.
    int Columns() const { return FColumns; }
    void setColumns(int columns);
    // The width that shows a single column's widest item whole, frame
    // included; 0 for a list in columns.
    int WidestItemWidth() const { return FColumns > 1 ? 0 : sizeHintForColumn(0) + 2 * frameWidth(); }

    // Called for each item with the painter's brush and pen prepared (hover
    // colours included); used only with an owner-draw style.
    std::function<void(TJOVListBox *, int index, QPainter &, const QRect &, TOwnerDrawState)> OnDrawItem;
    std::function<void(TJOVListBox *)> OnItemIndexChange;
    std::function<void(TJOVListBox *)> OnClick;
    std::function<void(TJOVListBox *)> OnDblClick;
    // Keys pressed in the list; a handler that accepts the event consumes it.
    std::function<void(TJOVListBox *, QKeyEvent *)> OnKeyDown;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Delegate;
    void trackRow(int row);
    void updateColumns();

    TListBoxStyle FStyle = TListBoxStyle::lbStandard;
    int FMouseTrackingIndex = -1;
    int FItemHeight = 0;
    int FColumns = 0;
};
