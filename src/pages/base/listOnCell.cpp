#include "pages/base/listOnCell.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace jov::pages {

void setListHighlightColours(TJOVListBox &list)
{
    list.MouseTracking = true;
    list.MouseTrackingColor = QColor(0x87, 0xCE, 0xEB); // sky blue
    list.MouseTrackingFontColor = Qt::black;
    // The chosen item in the same colours, whether the list has the focus
    // or not: the current value, the item reached with the arrows and the
    // one under the mouse look alike.
    QPalette palette = list.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, list.MouseTrackingColor);
        palette.setColor(group, QPalette::HighlightedText, list.MouseTrackingFontColor);
    }
    list.setPalette(palette);
}

QSize listSizeOf(const TListShape &shape, const TJOVListBox &list, int columnWidth)
{
    const int columns = std::max(shape.columns, 1);
    columnWidth = std::max(columnWidth, 0);
    int width = std::max(shape.widthRule ? shape.widthRule(columnWidth) : shape.widthCols * columnWidth + shape.widthExtra,
                         shape.minWidth);
    if (!shape.fixedWidth && !shape.pictures()) {
        // A text whole in its column: a list that cuts its items, or scrolls
        // sideways, hides them.
        // (Items in columns have no scroll bar's room to leave: their text
        // and its margins are enough.)
        const int margins = columns > 1 ? 4 : 8;
        int widest = 0;
        for (int i = 0; i < list.count(); ++i)
            widest = std::max(widest, list.fontMetrics().horizontalAdvance(list.item(i)->text()) + margins);
        width = std::max(width, columns * widest + 2 * list.frameWidth());
    }
    const int itemHeight = list.ItemHeight() > 0 ? list.ItemHeight() : list.fontMetrics().height() + 2;
    const int lines = shape.lines > 0 ? shape.lines : (list.count() + columns - 1) / columns;
    const int height = shape.height > 0 ? shape.height : std::max(lines, 1) * itemHeight + 5;
    return {width, height};
}

void shapeListOnCell(TJOVListBox &list, const TJOVStringGrid &grid, int ACol, const TListShape &shape)
{
    if (shape.drawItem) {
        list.setStyle(TListBoxStyle::lbOwnerDrawFixed);
        // The item's ground first (white, or the highlight's colour), then
        // its picture over it.
        list.OnDrawItem = [draw = shape.drawItem](TJOVListBox *, int index, QPainter &painter, const QRect &rect,
                                                  TOwnerDrawState) {
            painter.fillRect(rect, painter.brush());
            draw(painter, index, rect);
        };
    } else {
        list.setStyle(TListBoxStyle::lbStandard);
        list.OnDrawItem = nullptr;
    }
    const int columns = std::max(shape.columns, 1);
    list.setColumns(columns);
    list.setHorizontalScrollBarPolicy(columns > 1 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    list.resize(listSizeOf(shape, list, grid.ColWidths(shape.widthCol >= 0 ? shape.widthCol : ACol)));
}

} // namespace jov::pages
