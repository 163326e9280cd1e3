#pragma once
// TJOVListBox: a list box that always draws its items itself and can
// highlight the item under the mouse (MouseTracking). With a standard or
// virtual style it draws them as a plain list does; with an owner-draw
// style it hands them to OnDrawItem.
#include <QListWidget>
#include <functional>

#include "controls/ownerDraw.h"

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

    // Called for each item with the painter's brush and pen prepared (hover
    // colours included); used only with an owner-draw style.
    std::function<void(TJOVListBox *, int index, QPainter &, const QRect &, TOwnerDrawState)> OnDrawItem;
    std::function<void(TJOVListBox *)> OnItemIndexChange;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    class Delegate;
    void trackRow(int row);

    TListBoxStyle FStyle = TListBoxStyle::lbStandard;
    int FMouseTrackingIndex = -1;
};
