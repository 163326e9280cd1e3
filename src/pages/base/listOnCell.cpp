#include "pages/base/listOnCell.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"

#include <QPainter>
#include <QEvent>
#include <QPalette>

#include <algorithm>

namespace jov::pages {

namespace {

// Places a list open on a cell again when the grid's view changes size (the
// page laid out again, the window made smaller): what ran past the view's
// edge would be cut.
class TListKeptInView : public QObject
{
public:
    TListKeptInView(TJOVListBox &list, TJOVStringGrid &grid) : QObject(&list), FList(list), FGrid(grid)
    {
        setObjectName(QStringLiteral("listKeptInView"));
        grid.viewport()->installEventFilter(this);
    }
    QPoint cell;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == FGrid.viewport() && FList.isVisible()
            && FList.parentWidget() == FGrid.viewport())
            FGrid.placeInplaceControl(&FList, cell.x(), cell.y());
        return false;
    }

private:
    TJOVListBox &FList;
    TJOVStringGrid &FGrid;
};

} // namespace

void keepListInView(TJOVListBox &list, TJOVStringGrid &grid, int ACol, int ARow)
{
    auto *keeper = list.findChild<TListKeptInView *>(QStringLiteral("listKeptInView"), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new TListKeptInView(list, grid);
    keeper->cell = QPoint(ACol, ARow);
}

int componentItemHeight(const TJOVListBox &list)
{
    const QString name = list.objectName();
    if (name == QLatin1String("backLightColorsListBox"))
        return 16;
    if (name == QLatin1String("ledsListBox"))
        return 18;
    return textListItemHeight;
}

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

int widestItem(const TJOVListBox &list)
{
    int widest = 0;
    for (int i = 0; i < list.count(); ++i)
        widest = std::max(widest, std::max(list.sizeHintForIndex(list.model()->index(i, 0)).width(),
                                           list.fontMetrics().horizontalAdvance(list.item(i)->text()) + 8));
    return widest;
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
        // The room an item asks is its text with the margins the list
        // draws it in (a column narrower than that elides it).
        width = std::max(width, columns * widestItem(list) + 2 * list.frameWidth());
    }
    const int itemHeight = shape.itemHeight > 0 ? shape.itemHeight : componentItemHeight(list);
    const int lines = shape.lines > 0 ? shape.lines : (list.count() + columns - 1) / columns;
    const int height = shape.height > 0 ? shape.height : std::max(lines, 1) * itemHeight + 5;
    return {width, height};
}

void shapeListOnCell(TJOVListBox &list, const TJOVStringGrid &grid, int ACol, const TListShape &shape)
{
    // The component's item height, or the one the shape names.
    const int itemHeight = shape.itemHeight > 0 ? shape.itemHeight : componentItemHeight(list);
    if (list.ItemHeight() != itemHeight)
        list.setItemHeight(itemHeight);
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
