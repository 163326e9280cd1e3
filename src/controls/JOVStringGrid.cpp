#include "JOVStringGrid.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

const TMergeCellsDef noMergeArea {-1, -1, -1, -1};

bool inArea(const TMergeCellsDef &area, int col, int row)
{
    return area[0] <= col && col <= area[2] && area[1] <= row && row <= area[3];
}

} // namespace

TJOVStringGrid::TJOVStringGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    FColWidths.assign(FColCount, FDefaultColWidth);
    FRowHeights.assign(FRowCount, FDefaultRowHeight);
    FRowCells.resize(size_t(FRowCount));
    FMergeFixed.assign(1, noMergeArea);
    FMergeUnfixed.assign(1, noMergeArea);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    updateScrollBars();
}

TJOVStringGrid::~TJOVStringGrid() = default;

// ------------------------------------------------------------------ cell model

void TJOVStringGrid::setColCount(int count)
{
    count = std::max(count, 1);
    if (count == FColCount)
        return;
    const int kept = std::min(count, FColCount);
    for (std::unique_ptr<QString[]> &cells : FRowCells) {
        if (!cells)
            continue;
        auto resized = std::make_unique<QString[]>(size_t(count));
        std::move(cells.get(), cells.get() + kept, resized.get());
        cells = std::move(resized);
    }
    FColCount = count;
    FColWidths.resize(count, FDefaultColWidth);
    if (int(FLeastColWidths.size()) > count)
        FLeastColWidths.resize(size_t(count));
    FFixedCols = std::min(FFixedCols, count - 1);
    geometryChanged();
}

void TJOVStringGrid::setRowCount(int count)
{
    count = std::max(count, 1);
    if (count == FRowCount)
        return;
    FRowCount = count;
    FRowCells.resize(size_t(count));
    FRowHeights.resize(count, FDefaultRowHeight);
    FFixedRows = std::min(FFixedRows, count - 1);
    geometryChanged();
}

// A view that showed the first scrollable column or row still does when the
// fixed ones change (fewer fixed rows would otherwise leave the first
// scrollable row above the view).
void TJOVStringGrid::setFixedCols(int count)
{
    const int old = FFixedCols;
    FFixedCols = std::clamp(count, 0, FColCount - 1);
    if (FLeftCol == old)
        FLeftCol = FFixedCols;
    geometryChanged();
}

void TJOVStringGrid::setFixedRows(int count)
{
    const int old = FFixedRows;
    FFixedRows = std::clamp(count, 0, FRowCount - 1);
    if (FTopRow == old)
        FTopRow = FFixedRows;
    geometryChanged();
}

int TJOVStringGrid::ColWidths(int col) const
{
    return col >= 0 && col < FColCount ? FColWidths[col] : 0;
}

void TJOVStringGrid::setColWidths(int col, int width)
{
    if (col < 0 || col >= FColCount || FColWidths[col] == width)
        return;
    FColWidths[col] = width;
    geometryChanged();
}

int TJOVStringGrid::LeastColWidth(int col) const
{
    return col >= 0 && col < int(FLeastColWidths.size()) ? FLeastColWidths[col] : 0;
}

void TJOVStringGrid::setLeastColWidth(int col, int width)
{
    if (col < 0 || col >= FColCount || LeastColWidth(col) == width)
        return;
    if (int(FLeastColWidths.size()) <= col)
        FLeastColWidths.resize(col + 1, 0);
    FLeastColWidths[col] = std::max(width, 0);
    geometryChanged();
}

int TJOVStringGrid::RowHeights(int row) const
{
    return row >= 0 && row < FRowCount ? FRowHeights[row] : 0;
}

void TJOVStringGrid::setRowHeights(int row, int height)
{
    if (row < 0 || row >= FRowCount || FRowHeights[row] == height)
        return;
    const bool hidden = FRowHeights[row] > 0 && height <= 0;
    FRowHeights[row] = height;
    geometryChanged();
    if (hidden && OnRowHidden)
        OnRowHidden(this, row);
}

void TJOVStringGrid::setDefaultColWidth(int width)
{
    FDefaultColWidth = width;
    FColWidths.assign(FColCount, width);
    geometryChanged();
}

void TJOVStringGrid::setDefaultRowHeight(int height)
{
    FDefaultRowHeight = height;
    FRowHeights.assign(FRowCount, height);
    geometryChanged();
}

void TJOVStringGrid::setGridLineWidth(int width)
{
    FGridLineWidth = std::max(width, 0);
    geometryChanged();
}

QString TJOVStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return {};
    const QString *cell = cellAt(col, row);
    return cell ? *cell : QString();
}

void TJOVStringGrid::setCells(int col, int row, const QString &text)
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return;
    std::unique_ptr<QString[]> &cells = FRowCells[size_t(row)];
    if (!cells) {
        if (text.isEmpty())
            return;
        cells = std::make_unique<QString[]>(size_t(FColCount));
    }
    QString &cell = cells[col];
    if (cell == text)
        return;
    cell = text;
    viewport()->update(); // coalesced: one repaint however many cells change
}

void TJOVStringGrid::clearCells()
{
    for (std::unique_ptr<QString[]> &cells : FRowCells)
        cells.reset();
    viewport()->update();
}

// ------------------------------------------------------------------- geometry

// One direction of the grid, columns or rows: their sizes (0 or less:
// hidden), how many are fixed, the first scrolled one in view, the room in
// the viewport and the grid line that follows each shown one.
struct TJOVStringGrid::Axis
{
    const std::vector<int> &sizes;
    const std::vector<int> &shown; // the shown scrollable ones, in order
    int fixed;
    int first;
    int room;
    int line;

    int count() const { return int(sizes.size()); }
    int step(int i) const { return sizes[i] > 0 ? sizes[i] + line : 0; }

    int fixedExtent() const
    {
        int extent = 0;
        for (int i = 0; i < fixed; ++i)
            extent += step(i);
        return extent;
    }

    // Where item index starts in the viewport; -1 when hidden or not in view.
    int start(int index) const
    {
        if (index < 0 || index >= count() || sizes[index] <= 0)
            return -1;
        int pos = 0;
        if (index < fixed) {
            for (int i = 0; i < index; ++i)
                pos += step(i);
            return pos;
        }
        if (index < first)
            return -1;
        pos = fixedExtent();
        for (int i = first; i < index && pos < room; ++i)
            pos += step(i);
        return pos < room ? pos : -1;
    }

    // The item at a viewport position (its line included); -1 for none.
    int at(int pos) const
    {
        if (pos < 0 || pos >= room)
            return -1;
        for (const auto &[i, itemStart] : inView())
            if (pos < itemStart + step(i))
                return i;
        return -1;
    }

    // Span of scrolled items from first to the last wholly in view (hidden
    // ones in between count).
    int visibleSpan() const
    {
        int pos = fixedExtent();
        int last = first - 1;
        for (int i = first; i < count(); ++i) {
            if (sizes[i] > 0) {
                if (pos + sizes[i] > room)
                    break;
                pos += step(i);
            }
            last = i;
        }
        return last - first + 1;
    }

    // The first scrolled item that puts index at the end of the view: the
    // lowest one from which index is still wholly in view.
    int firstShowingLast(int index) const
    {
        const int space = room - fixedExtent();
        int used = std::max(sizes[index], 0);
        int result = index;
        for (int i = index - 1; i >= fixed; --i) {
            if (sizes[i] <= 0)
                continue;
            if (used + line + sizes[i] > space)
                break;
            used += line + sizes[i];
            result = i;
        }
        return result;
    }

    // The highest first item: the one that starts the last full page.
    int lastFirst() const
    {
        return shown.empty() ? fixed : firstShowingLast(shown.back());
    }

    // The items in view with their start: the shown fixed ones, then the
    // shown scrolled ones from first until the room is used.
    std::vector<std::pair<int, int>> inView() const
    {
        std::vector<std::pair<int, int>> items;
        int pos = 0;
        for (int i = 0; i < count() && pos < room; ++i) {
            if (i == fixed)
                i = std::max(first, fixed);
            if (i >= count())
                break;
            if (sizes[i] > 0) {
                items.emplace_back(i, pos);
                pos += step(i);
            }
        }
        return items;
    }

    // Position of the first shown item at or after index (shown.size() when
    // none): the scroll bar's value for it.
    int position(int index) const
    {
        return int(std::lower_bound(shown.begin(), shown.end(), index) - shown.begin());
    }
};

const std::vector<int> &TJOVStringGrid::laidColWidths() const
{
    const int room = viewport()->width();
    const auto step = [this](int width) { return width > 0 ? width + FGridLineWidth : 0; };
    int fixedExtent = 0;
    bool keeping = false;
    for (int c = 0; c < FFixedCols && c < FColCount; ++c) {
        fixedExtent += step(FColWidths[c]);
        keeping = keeping || (FColWidths[c] > 0 && LeastColWidth(c) > 0);
    }
    int firstScrolledCol = -1;
    int scrolledExtent = 0;
    for (int c = FFixedCols; c < FColCount; ++c) {
        if (FColWidths[c] > 0 && firstScrolledCol < 0)
            firstScrolledCol = c;
        scrolledExtent += step(FColWidths[c]);
    }
    const int firstScrolled = firstScrolledCol >= 0 ? step(FColWidths[firstScrolledCol]) : 0;
    if (room <= 0 || fixedExtent == 0 || firstScrolled == 0
        || fixedExtent + (keeping ? scrolledExtent : firstScrolled) <= room)
        return FColWidths;
    // The fixed columns keep at least a third of the view (and 40 pixels),
    // and their least widths while the first scrolled column keeps its
    // least share; the last fixed ones give up their width first.
    constexpr int leastFixed = 40;
    constexpr int leastScrolled = 80;
    int keep = std::max({room - firstScrolled, room / 3, leastFixed});
    if (keeping) {
        int least = 0;
        for (int c = 0; c < FFixedCols && c < FColCount; ++c)
            least += FColWidths[c] > 0 ? step(std::min(std::max(LeastColWidth(c), leastFixed / 2), FColWidths[c])) : 0;
        keep = std::max(keep, std::min(least, room - std::min(firstScrolled, leastScrolled)));
    }
    FLaidColWidths = FColWidths;
    int excess = fixedExtent - keep;
    for (int c = FFixedCols - 1; c >= 0 && excess > 0; --c) {
        const int floor = std::max(keeping ? LeastColWidth(c) : 0, leastFixed / 2);
        const int cut = std::min(excess, std::max(FLaidColWidths[c] - floor, 0));
        FLaidColWidths[c] -= cut;
        excess -= cut;
    }
    for (int c = FFixedCols - 1; c >= 0 && excess > 0; --c) {
        const int cut = std::min(excess, std::max(FLaidColWidths[c] - leastFixed / 2, 0));
        FLaidColWidths[c] -= cut;
        excess -= cut;
    }
    if (keeping) {
        // The scrolled columns fit beside the fixed ones where the first can
        // narrow that far.
        int laidFixed = 0;
        for (int c = 0; c < FFixedCols && c < FColCount; ++c)
            laidFixed += step(FLaidColWidths[c]);
        const int over = laidFixed + scrolledExtent - room;
        if (over > 0) {
            int &first = FLaidColWidths[firstScrolledCol];
            first = std::max(first - over, std::min(first, leastScrolled));
        }
    }
    return FLaidColWidths;
}

TJOVStringGrid::Axis TJOVStringGrid::colAxis() const
{
    if (FShownColsDirty) {
        FShownCols.clear();
        for (int col = FFixedCols; col < FColCount; ++col)
            if (FColWidths[col] > 0)
                FShownCols.push_back(col);
        FShownColsDirty = false;
    }
    return Axis {laidColWidths(), FShownCols, FFixedCols, FLeftCol, viewport()->width(), FGridLineWidth};
}

TJOVStringGrid::Axis TJOVStringGrid::rowAxis() const
{
    if (FShownRowsDirty) {
        FShownRows.clear();
        for (int row = FFixedRows; row < FRowCount; ++row)
            if (FRowHeights[row] > 0)
                FShownRows.push_back(row);
        FShownRowsDirty = false;
    }
    return Axis {FRowHeights, FShownRows, FFixedRows, FTopRow, viewport()->height(), FGridLineWidth};
}

void TJOVStringGrid::geometryChanged()
{
    FShownRowsDirty = FShownColsDirty = true;
    FCol = std::clamp(FCol, FFixedCols, FColCount - 1);
    FRow = std::clamp(FRow, FFixedRows, FRowCount - 1);
    FSelection.Left = std::clamp(FSelection.Left, FFixedCols, FColCount - 1);
    FSelection.Right = std::clamp(FSelection.Right, FSelection.Left, FColCount - 1);
    FSelection.Top = std::clamp(FSelection.Top, FFixedRows, FRowCount - 1);
    FSelection.Bottom = std::clamp(FSelection.Bottom, FSelection.Top, FRowCount - 1);
    updateScrollBars();
    viewport()->update();
}

void TJOVStringGrid::updateScrollBars()
{
    const Axis rows = rowAxis();
    const Axis cols = colAxis();
    FSyncingBars = true;
    verticalScrollBar()->setRange(0, rows.position(rows.lastFirst()));
    horizontalScrollBar()->setRange(0, cols.position(cols.lastFirst()));
    verticalScrollBar()->setPageStep(std::max(rows.visibleSpan(), 1));
    horizontalScrollBar()->setPageStep(std::max(cols.visibleSpan(), 1));
    FSyncingBars = false;
    // Keep the top-left cell inside the new limits.
    scrollToTopLeft(FLeftCol, FTopRow);
}

void TJOVStringGrid::scrollToTopLeft(int col, int row)
{
    col = std::clamp(col, FFixedCols, std::max(colAxis().lastFirst(), FFixedCols));
    row = std::clamp(row, FFixedRows, std::max(rowAxis().lastFirst(), FFixedRows));
    const bool changed = col != FLeftCol || row != FTopRow;
    FLeftCol = col;
    FTopRow = row;
    FSyncingBars = true;
    verticalScrollBar()->setValue(rowAxis().position(FTopRow));
    horizontalScrollBar()->setValue(colAxis().position(FLeftCol));
    FSyncingBars = false;
    if (changed) {
        viewport()->update();
        if (OnTopLeftChanged)
            OnTopLeftChanged(this);
    }
}

void TJOVStringGrid::setLeftCol(int col)
{
    scrollToTopLeft(col, FTopRow);
}

void TJOVStringGrid::setTopRow(int row)
{
    scrollToTopLeft(FLeftCol, row);
}

void TJOVStringGrid::scrollContentsBy(int, int)
{
    if (FSyncingBars)
        return;
    const Axis rows = rowAxis();
    const Axis cols = colAxis();
    const int v = verticalScrollBar()->value();
    const int h = horizontalScrollBar()->value();
    const int row = v >= 0 && size_t(v) < rows.shown.size() ? rows.shown[v] : FTopRow;
    const int col = h >= 0 && size_t(h) < cols.shown.size() ? cols.shown[h] : FLeftCol;
    scrollToTopLeft(col, row);
}

int TJOVStringGrid::VisibleColCount() const
{
    return colAxis().visibleSpan();
}

int TJOVStringGrid::VisibleRowCount() const
{
    return rowAxis().visibleSpan();
}

QRect TJOVStringGrid::CellRect(int col, int row) const
{
    const int x = colAxis().start(col);
    const int y = x < 0 ? -1 : rowAxis().start(row);
    if (y < 0)
        return {};
    return QRect(x, y, laidColWidths()[col], FRowHeights[row]);
}

void TJOVStringGrid::MouseToCell(int x, int y, int &col, int &row) const
{
    col = colAxis().at(x);
    row = col < 0 ? -1 : rowAxis().at(y);
    if (row < 0)
        col = -1;
}

int TJOVStringGrid::ColBorderAt(int x, int margin) const
{
    const Axis axis = colAxis();
    int best = -1;
    int bestDistance = margin + 1;
    for (int c = 0; c < FColCount; ++c) {
        const int start = axis.start(c);
        if (start < 0)
            continue;
        const int distance = x - (start + laidColWidths()[c]);
        if (distance >= 0 && distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

// ---------------------------------------------------------- current cell

bool TJOVStringGrid::setCurrent(int col, int row)
{
    if (col < FFixedCols || col >= FColCount || row < FFixedRows || row >= FRowCount)
        return false;
    // A hidden row (retracted, or folded into its group) is never the
    // current one: no key or click selects it, nor opens an editor on it.
    if (FRowHeights[row] <= 0)
        return false;
    // A cell spanning several is current through its first cell.
    const TGridRect area = cellArea(col, row);
    col = area.Left;
    row = area.Top;
    bool canSelect = true;
    const int wasCol = FCol;
    const int wasRow = FRow;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    // The page acted on the cell (a tick toggled, a button pressed, a list
    // opened, a header folded). Whatever it answers, a cell the keys may
    // reach becomes current, now that it has acted (a tick may grey
    // others), unless the page refused it and chose another itself; any
    // other cell (a label, a header, a picture, a greyed cell) leaves the
    // current cell where it was, kept to one the keys reach.
    const bool pageChose = !canSelect && (FCol != wasCol || FRow != wasRow);
    if (pageChose || !isKeyTarget(col, row)) {
        keepCurrentChoosable();
        return false;
    }
    placeCurrent(col, row);
    return true;
}

bool TJOVStringGrid::moveCurrentTo(int col, int row)
{
    if (!isKeyTarget(col, row))
        return false;
    const TGridRect area = cellArea(col, row);
    placeCurrent(area.Left, area.Top);
    return true;
}

void TJOVStringGrid::clickCurrent()
{
    keepCurrentChoosable();
    if (!isKeyTarget(FCol, FRow))
        return;
    // As a press and a release of the left button on the cell.
    const int col = FCol;
    const int row = FRow;
    LastMouseDownX = col;
    LastmouseDownY = row;
    setCurrent(col, row);
    if (OnClick)
        OnClick(this);
    keepCurrentChoosable();
}

void TJOVStringGrid::placeCurrent(int col, int row)
{
    const TGridRect area = cellArea(col, row);
    FCol = col;
    FRow = row;
    if (FOptions & goRowSelect)
        FSelection = {FFixedCols, row, FColCount - 1, row};
    else
        FSelection = {col, row, area.Right, area.Bottom};
    // Bring the cell into view, whole (a cell spanning rows down to its
    // last). The first cell the keys reach shows the rows above it (the
    // headers at the top of the grid), the last one the rows below it:
    // no key could bring them back.
    const Axis rows = rowAxis();
    const Axis cols = colAxis();
    const auto keyTargetIn = [this](int from, int to) {
        for (int r = from; r <= to; ++r)
            if (FRowHeights[r] > 0)
                for (int c = FFixedCols; c < FColCount; ++c)
                    if (FColWidths[c] > 0 && isKeyTarget(c, r))
                        return true;
        return false;
    };
    // (Wherever the view stands: the first cell reached from below with the
    // rows above it already scrolled away shows them again.)
    int top = FTopRow;
    if (!keyTargetIn(FFixedRows, row - 1))
        top = std::min(row, std::max(FFixedRows, rows.firstShowingLast(area.Bottom)));
    else if (!keyTargetIn(area.Bottom + 1, FRowCount - 1))
        top = std::min(row, std::max(rows.lastFirst(), FFixedRows));
    else if (row < top)
        top = row;
    else if (area.Bottom > FTopRow + rows.visibleSpan() - 1)
        top = std::min(row, rows.firstShowingLast(area.Bottom));
    int left = FLeftCol;
    if (col < left)
        left = col;
    else if (col > FLeftCol + cols.visibleSpan() - 1)
        left = cols.firstShowingLast(col);
    scrollToTopLeft(left, top);
    viewport()->update();
}

void TJOVStringGrid::placeAt(int col, int row, int leftCol, int topRow)
{
    scrollToTopLeft(leftCol, topRow);
    FCol = std::clamp(col, FFixedCols, std::max(FColCount - 1, FFixedCols));
    FRow = std::clamp(row, FFixedRows, std::max(FRowCount - 1, FFixedRows));
    if (FOptions & goRowSelect)
        FSelection = {FFixedCols, FRow, FColCount - 1, FRow};
    else
        FSelection = {FCol, FRow, FCol, FRow};
    viewport()->update();
}

void TJOVStringGrid::keepCurrentChoosable()
{
    const bool inside = FCol >= FFixedCols && FCol < FColCount && FRow >= FFixedRows && FRow < FRowCount;
    if (inside && isKeyTarget(FCol, FRow)) {
        const TGridRect area = cellArea(FCol, FRow);
        if (area.Left != FCol || area.Top != FRow)
            placeCurrent(area.Left, area.Top);
        return;
    }
    // The nearest row first (down, then up, at each distance), in it the
    // nearest column.
    const int fromRow = std::clamp(FRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    const int fromCol = std::clamp(FCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
    for (int d = 0; d < FRowCount; ++d)
        for (const int r : {fromRow + d, fromRow - d}) {
            if (r < FFixedRows || r >= FRowCount || (d == 0 && r != fromRow + d) || FRowHeights[r] <= 0)
                continue;
            for (int e = 0; e < FColCount; ++e)
                for (const int c : {fromCol - e, fromCol + e}) {
                    if (c < FFixedCols || c >= FColCount || (e == 0 && c != fromCol - e) || !isKeyTarget(c, r))
                        continue;
                    const TGridRect area = cellArea(c, r);
                    placeCurrent(area.Left, area.Top);
                    return;
                }
        }
}

void TJOVStringGrid::setSelection(const TGridRect &selection)
{
    if (!setCurrent(selection.Left, selection.Top))
        return;
    if (!(FOptions & goRowSelect)) {
        FSelection.Right = std::clamp(selection.Right, FSelection.Left, FColCount - 1);
        FSelection.Bottom = std::clamp(selection.Bottom, FSelection.Top, FRowCount - 1);
    }
}

void TJOVStringGrid::setOptions(TGridOptions options)
{
    FOptions = options;
    if (FOptions & goRowSelect)
        FSelection = {FFixedCols, FRow, FColCount - 1, FRow};
    else
        FSelection = {FCol, FRow, FCol, FRow};
    viewport()->update();
}

void TJOVStringGrid::setColor(TColor color)
{
    FColor = color;
    viewport()->update();
}

void TJOVStringGrid::setFixedColor(TColor color)
{
    FFixedColor = color;
    viewport()->update();
}

void TJOVStringGrid::setDefaultDrawing(bool on)
{
    FDefaultDrawing = on;
    viewport()->update();
}

// ---------------------------------------------------------------- merged areas

namespace {

void installAreas(TMergeCellsDefArray &list, quint8 &stored, const TMergeCellsDefArray &defs, quint8 count)
{
    // Never read past the caller's array.
    count = quint8(std::min<size_t>(count, defs.size()));
    stored = count;
    if (count == 0)
        list.assign(1, noMergeArea);
    else
        list.assign(defs.begin(), defs.begin() + count);
}

int findArea(const TMergeCellsDefArray &list, quint8 count, int col, int row)
{
    for (int i = 0; i < count && i < int(list.size()); ++i)
        if (inArea(list[i], col, row))
            return i;
    return -1;
}

} // namespace

void TJOVStringGrid::setNbreMergeFixedCells(const TMergeCellsDefArray &defs, quint8 count)
{
    installAreas(FMergeFixed, FNbreMergeFixed, defs, count);
    viewport()->update();
}

void TJOVStringGrid::setNbreMergeUnfixedCells(const TMergeCellsDefArray &defs, quint8 count)
{
    installAreas(FMergeUnfixed, FNbreMergeUnfixed, defs, count);
    viewport()->update();
}

bool TJOVStringGrid::isBarRow(int ARow) const
{
    return OnGetBarRow && ARow >= FFixedRows && ARow < FRowCount && FRowHeights[size_t(ARow)] > 0
           && OnGetBarRow(const_cast<TJOVStringGrid *>(this), ARow);
}

TGridRect TJOVStringGrid::cellArea(int ACol, int ARow) const
{
    const TGridRect alone {ACol, ARow, ACol, ARow};
    if (ACol < FFixedCols || ARow < FFixedRows || ACol >= FColCount || ARow >= FRowCount)
        return alone;
    // A bar is one cell, from the first scrollable column to the last shown.
    if (isBarRow(ARow)) {
        int last = FColCount - 1;
        while (last > FFixedCols && FColWidths[size_t(last)] <= 0)
            --last;
        return {FFixedCols, ARow, std::max(last, ACol), ARow};
    }
    if (!OnGetCellArea)
        return alone;
    const TGridRect area = OnGetCellArea(const_cast<TJOVStringGrid *>(this), ACol, ARow);
    // An area that does not hold the cell, or reaches the fixed part, is none.
    if (area.Left > ACol || area.Right < ACol || area.Top > ARow || area.Bottom < ARow || area.Left < FFixedCols
        || area.Top < FFixedRows || area.Right >= FColCount || area.Bottom >= FRowCount)
        return alone;
    return area;
}

int TJOVStringGrid::mergedFixedCells(int ACol, int ARow) const
{
    return findArea(mergeFixedCellsArray(), FNbreMergeFixed, ACol, ARow);
}

int TJOVStringGrid::mergedUnfixedCells(int ACol, int ARow) const
{
    return findArea(mergeUnfixedCellsArray(), FNbreMergeUnfixed, ACol, ARow);
}

QRect TJOVStringGrid::getMergedFixedCellsRect(int index) const
{
    const TMergeCellsDefArray &list = mergeFixedCellsArray();
    if (index < 0 || index >= int(list.size()))
        return {};
    const TMergeCellsDef &a = list[index];
    return getAMergedCellsRect(a[0], a[1], a[2], a[3]);
}

QRect TJOVStringGrid::getMergedUnfixedCellsRect(int index, int rowOffset) const
{
    const TMergeCellsDefArray &list = mergeUnfixedCellsArray();
    if (index < 0 || index >= int(list.size()))
        return {};
    const TMergeCellsDef &a = list[index];
    return getAMergedCellsRect(a[0], a[1] + rowOffset, a[2], a[3] + rowOffset);
}

QRect TJOVStringGrid::getAMergedCellsRect(int Col1, int Row1, int Col2, int Row2) const
{
    if (Col2 < Col1 || Row2 < Row1)
        return {};
    // Cells outside the grid (the dummy area, a template repeated past the
    // last row) count for nothing.
    if (Col1 < 0 || Row1 < 0 || Col1 >= FColCount || Row1 >= FRowCount)
        return {};
    Col2 = std::min(Col2, FColCount - 1);
    Row2 = std::min(Row2, FRowCount - 1);
    const int visibleCols = VisibleColCount();
    const int visibleRows = VisibleRowCount();
    if (Col1 > FLeftCol + visibleCols)
        return {};
    // Top-left: the first cell of the range in the scrolled part.
    int col = Col1;
    if (col >= FFixedCols)
        while (col < FLeftCol && col < Col2)
            ++col;
    int row = Row1;
    if (row >= FFixedRows)
        while (row < FTopRow && row < Row2)
            ++row;
    // A hidden first column or row gives way to the next one of the range.
    while (col < Col2 && FColWidths[col] <= 0)
        ++col;
    while (row < Row2 && FRowHeights[row] <= 0)
        ++row;
    QRect result = CellRect(col, row);
    if (result.isEmpty())
        return {};
    // Bottom-right: the last cell of the range in view.
    int row2 = Row2;
    while (row2 > FTopRow + visibleRows && row2 > FTopRow)
        --row2;
    int col2 = Col2;
    if (Col2 >= FFixedCols && Col2 < FLeftCol) {
        // The scrolled part of the range is out to the left: the area ends
        // at the last fixed column.
        if (FFixedCols == 0)
            return {};
        col2 = FFixedCols - 1;
    } else {
        while (col2 > FLeftCol + visibleCols)
            --col2;
    }
    // Hidden last rows / columns, or a last one just past the edge, give way
    // to the last one of the range in view.
    while (row2 > row && CellRect(col, row2).isEmpty())
        --row2;
    while (col2 > col && CellRect(col2, row).isEmpty())
        --col2;
    const QRect last = CellRect(col2, row2);
    if (last.isEmpty())
        return {};
    result.setRight(last.right());
    result.setBottom(last.bottom());
    return result;
}

void TJOVStringGrid::InvalidateGridRect(const TGridRect &range)
{
    int left = range.Left;
    int top = range.Top;
    if (left >= FFixedCols && left < FLeftCol)
        left = FLeftCol;
    if (top >= FFixedRows && top < FTopRow)
        top = FTopRow;
    const int bottom = std::min(range.Bottom, FTopRow + VisibleRowCount());
    const int right = std::min(range.Right, FLeftCol + VisibleColCount());
    const QRect topLeft = CellRect(left, top);
    const QRect topRight = CellRect(right, top);
    const QRect bottomRight = CellRect(right, bottom);
    if (topLeft.isEmpty() || topRight.isEmpty() || bottomRight.isEmpty()) {
        // Part of the range is hidden: repainting more is harmless.
        viewport()->update();
        return;
    }
    viewport()->update(QRect(topLeft.topLeft(), QPoint(topRight.right(), bottomRight.bottom())));
}

// ------------------------------------------------------------- typed accessors

bool TJOVStringGrid::getBooleanCell(int ACol, int ARow) const
{
    return !Cells(ACol, ARow).isEmpty();
}

void TJOVStringGrid::setBooleanCell(int ACol, int ARow, bool value)
{
    setCells(ACol, ARow, value ? QStringLiteral("x") : QString());
}

qint32 TJOVStringGrid::getCellAsInteger(int ACol, int ARow) const
{
    bool ok = false;
    const qint32 value = Cells(ACol, ARow).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

quint8 TJOVStringGrid::getCellAsByte(int ACol, int ARow) const
{
    return quint8(getCellAsInteger(ACol, ARow) & 0xFF);
}

quint16 TJOVStringGrid::getCellAsWord(int ACol, int ARow) const
{
    return quint16(getCellAsInteger(ACol, ARow) & 0xFFFF);
}

quint32 TJOVStringGrid::getCellAsLongword(int ACol, int ARow) const
{
    return quint32(getCellAsInteger(ACol, ARow));
}

void TJOVStringGrid::setCellAsInteger(int ACol, int ARow, qint32 value)
{
    setCells(ACol, ARow, QString::number(value));
}

void TJOVStringGrid::setCellAsByte(int ACol, int ARow, quint8 value)
{
    setCells(ACol, ARow, QString::number(value));
}

void TJOVStringGrid::setCellAsWord(int ACol, int ARow, quint16 value)
{
    setCells(ACol, ARow, QString::number(value));
}

void TJOVStringGrid::setCellAsLongword(int ACol, int ARow, quint32 value)
{
    setCells(ACol, ARow, QString::number(value));
}

// ------------------------------------------------------------------ callbacks

bool TJOVStringGrid::getDisabledCell(int ACol, int ARow) const
{
    // A bar acts, whatever its row holds.
    if (ACol >= FFixedCols && isBarRow(ARow))
        return false;
    bool value = false;
    if (OnGetDisabledCells)
        OnGetDisabledCells(const_cast<TJOVStringGrid *>(this), ACol, ARow, value);
    return value;
}

bool TJOVStringGrid::getSelectableCell(int ACol, int ARow) const
{
    if (!OnGetSelectableCells)
        return !getDisabledCell(ACol, ARow);
    bool value = true;
    OnGetSelectableCells(const_cast<TJOVStringGrid *>(this), ACol, ARow, value);
    return value;
}

// ------------------------------------------------------------------- painters

void TJOVStringGrid::DrawPictureCell(const QRect &rect, int pictureWidth, int pictureHeight, const QPixmap &picture)
{
    if (!FCanvas || picture.isNull())
        return;
    const int x = rect.left() + (rect.width() - pictureWidth) / 2;
    const int y = rect.top() + (rect.height() - pictureHeight) / 2;
    FCanvas->drawPixmap(x, y, picture);
}

void TJOVStringGrid::DrawBooleanCell(const QRect &rect, const QPixmap &pictureTrue, const QPixmap &pictureFalse,
                                     bool value)
{
    const QPixmap &picture = value ? pictureTrue : pictureFalse;
    if (picture.isNull())
        return;
    DrawPictureCell(rect, picture.width(), picture.height(), picture);
}

void TJOVStringGrid::DrawColorCell(const QRect &rect, TColor color)
{
    if (!FCanvas)
        return;
    const QRect swatch = rect.adjusted(2, 2, -2, -2);
    FCanvas->save();
    FCanvas->setPen(QPen(Qt::black, 1));
    FCanvas->setBrush(colorFromBGR(color));
    // A 1-pixel pen drawn half-way outside: the outline's last pixel lies
    // on the swatch's last column and row.
    FCanvas->drawRoundedRect(QRectF(swatch).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    FCanvas->restore();
}

void TJOVStringGrid::fillBand(const QRect &band)
{
    if (FCanvas && FGridLineWidth > 0) {
        FCanvas->fillRect(band, colorFromBGR(BoldGridLineColor));
        FBoldLines.push_back(band);
    }
}

void TJOVStringGrid::drawTopBoldLine(const QRect &rect)
{
    const int w = FGridLineWidth;
    // On the grid line above the cell; a cell at the top of the view has
    // none there, and takes the line on its own first pixels, so that the
    // grid is closed at its top.
    const int top = rect.top() == 0 ? 0 : rect.top() - w;
    fillBand(QRect(rect.left() - w, top, rect.width() + 2 * w, w));
}

void TJOVStringGrid::drawBottomBoldLine(const QRect &rect)
{
    const int w = FGridLineWidth;
    fillBand(QRect(rect.left() - w, rect.top() + rect.height(), rect.width() + 2 * w, w));
}

void TJOVStringGrid::drawLeftBoldLine(const QRect &rect)
{
    fillBand(QRect(rect.left(), rect.top(), FGridLineWidth, rect.height()));
}

void TJOVStringGrid::drawRightBoldLine(const QRect &rect)
{
    const int w = FGridLineWidth;
    fillBand(QRect(rect.left() + rect.width() - w, rect.top(), w, rect.height()));
}

void TJOVStringGrid::CellGradientFill(const QRect &rect, TGradientDirection direction)
{
    if (!FCanvas || rect.isEmpty())
        return;
    QLinearGradient gradient(rect.topLeft(), direction == TGradientDirection::gdHorizontal
                                                 ? QPointF(rect.left() + rect.width(), rect.top())
                                                 : QPointF(rect.left(), rect.top() + rect.height()));
    gradient.setColorAt(0, colorFromBGR(GradientStartColor));
    gradient.setColorAt(1, colorFromBGR(GradientEndColor));
    FCanvas->fillRect(rect, gradient);
}

// ------------------------------------------------------------------- painting

void TJOVStringGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, colorFromBGR(FColor));

    // Columns and rows in view, with their left / top edges.
    const std::vector<std::pair<int, int>> cols = colAxis().inView();
    const std::vector<int> laid = laidColWidths();
    const std::vector<std::pair<int, int>> rows = rowAxis().inView();

    // Grid lines first: the cells paint over them (a merged area over the
    // lines inside it).
    if (FGridLineWidth > 0) {
        const QColor lineColor = colorFromBGR(clSilver);
        const QColor fixedLineColor = colorFromBGR(clGray);
        for (const auto &[row, top] : rows) {
            const bool fixedRow = row < FFixedRows;
            for (const auto &[col, left] : cols) {
                const bool fixed = fixedRow || col < FFixedCols;
                const bool vert = FOptions & (fixed ? goFixedVertLine : goVertLine);
                const bool horz = FOptions & (fixed ? goFixedHorzLine : goHorzLine);
                const QColor &c = fixed ? fixedLineColor : lineColor;
                const int w = laid[col];
                const int h = FRowHeights[row];
                if (vert)
                    p.fillRect(left + w, top, FGridLineWidth, h + FGridLineWidth, c);
                if (horz)
                    p.fillRect(left, top + h, w + FGridLineWidth, FGridLineWidth, c);
            }
        }
    }

    FCanvas = &p;
    FBoldLines.clear();
    for (const auto &[row, top] : rows)
        for (const auto &[col, left] : cols)
            drawCell(p, col, row, QRect(left, top, laid[col], FRowHeights[row]));
    FCanvas = nullptr;

    // The focus frame goes over everything the cells drew: a merged area
    // painted after the current cell would cover it otherwise.
    if (const QRect frame = focusFrameRect(); !frame.isEmpty()) {
        // Dotted and inverting what lies under it, as the platform's focus
        // rectangle: seen on white values, greyed cells and header bars alike.
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(QColor(Qt::white), 1, Qt::DotLine));
        p.drawRect(frame);
        p.restore();
    }
}

QRect TJOVStringGrid::focusFrameRect() const
{
    // A default-drawn grid shows its selection in the highlight colour; an
    // owner-drawn one draws the cells as the page wants them, whatever is
    // selected, and the frame alone tells the keyboard's cell.
    if (FDefaultDrawing || !(FOptions & goDrawFocusSelected) || !hasFocus())
        return {};
    // An in-place control shown over the grid is where the keys go (a cell's
    // tip is a window of its own, no control).
    for (const QObject *child : viewport()->children())
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->isVisible()
            && !static_cast<const QWidget *>(child)->isWindow())
            return {};
    // Only a cell a click could choose is framed (a page without one shows none).
    if (!isKeyTarget(FCol, FRow))
        return {};
    const TGridRect area = cellArea(FCol, FRow);
    // A bar is framed across the whole row, its fixed part included.
    const QRect cell = getAMergedCellsRect(isBarRow(FRow) ? 0 : area.Left, area.Top, area.Right, area.Bottom);
    if (cell.width() < 6 || cell.height() < 6)
        return {};
    return cell.adjusted(2, 2, -3, -3);
}

void TJOVStringGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    keepCurrentChoosable();
    viewport()->update();
    // A grid without a cell the keys reach (a page where nothing acts) shows
    // no frame: Tab and Shift+Tab pass it by, as they pass a picture.
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    const bool framed = !FDefaultDrawing && (FOptions & goDrawFocusSelected);
    const bool inside = FCol >= FFixedCols && FCol < FColCount && FRow >= FFixedRows && FRow < FRowCount;
    // (Once: a window whose only stop is such a grid leaves it there.)
    static bool passing = false;
    if (tabbed && framed && !passing && (!inside || !isKeyTarget(FCol, FRow))) {
        const QScopedValueRollback<bool> once(passing, true);
        focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    }
}

void TJOVStringGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool TJOVStringGrid::focusNextPrevChild(bool next)
{
    // Reached from the grid and from an in-place control over it (a child
    // of the viewport passes the move up to its parents): the control is
    // closed before the focus leaves, and the move goes on from the grid.
    if (OnTabOut) {
        QWidget *focus = QApplication::focusWidget();
        const bool fromControl = focus && viewport()->isAncestorOf(focus);
        if (!OnTabOut(this, next))
            return true;
        if (fromControl && isVisible() && isEnabled())
            setFocus(Qt::OtherFocusReason); // (not a Tab: the grid is only passed through)
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TJOVStringGrid::drawCell(QPainter &p, int col, int row, const QRect &rect)
{
    TGridDrawState state = 0;
    const bool fixed = col < FFixedCols || row < FFixedRows;
    if (fixed)
        state |= gdFixed;
    else {
        if (col >= FSelection.Left && col <= FSelection.Right && row >= FSelection.Top && row <= FSelection.Bottom)
            state |= gdSelected;
        if (col == FCol && row == FRow && hasFocus())
            state |= gdFocused;
    }
    if (!FDefaultDrawing && OnDrawCell) {
        p.save();
        OnDrawCell(this, col, row, p, rect, state);
        p.restore();
        return;
    }
    QColor background = colorFromBGR(fixed ? FFixedColor : FColor);
    QColor text = palette().color(QPalette::Text);
    if ((state & gdSelected) && ((FOptions & goDrawFocusSelected) || !(state & gdFocused))) {
        background = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    }
    p.fillRect(rect, background);
    const QString *cell = cellAt(col, row);
    if (cell && !cell->isEmpty()) {
        p.setPen(text);
        p.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, *cell);
    }
}

void TJOVStringGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// --------------------------------------------------------------------- input

void TJOVStringGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && (FOptions & goColSizing) && rowAxis().at(pos.y()) >= 0
        && rowAxis().at(pos.y()) < FFixedRows) {
        const int col = ColBorderAt(pos.x(), colSizingMargin);
        if (col >= 0) {
            FSizingCol = col;
            FSizingStartX = pos.x();
            FSizingStartWidth = FColWidths[col];
            event->accept();
            return;
        }
    }
    MouseToCell(pos.x(), pos.y(), LastMouseDownX, LastmouseDownY);
    // A press on the fixed part of a bar is a press on the bar.
    if (LastMouseDownX >= 0 && LastMouseDownX < FFixedCols && isBarRow(LastmouseDownY))
        LastMouseDownX = FFixedCols;
    // A press on any part of a cell spanning several stands for its first.
    if (LastMouseDownX >= FFixedCols && LastmouseDownY >= FFixedRows) {
        const TGridRect area = cellArea(LastMouseDownX, LastmouseDownY);
        LastMouseDownX = area.Left;
        LastmouseDownY = area.Top;
    }
    FHotTrack.Pressed = true;
    FHotTrack.Button = event->button();
    FPressCol = LastMouseDownX;
    FPressRow = LastmouseDownY;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton && FPressCol >= FFixedCols && FPressRow >= FFixedRows)
        setCurrent(FPressCol, FPressRow);
    keepCurrentChoosable();
    event->accept();
}

void TJOVStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (FSizingCol >= 0) {
        // The end of a drag is no click.
        if (event->button() == Qt::LeftButton)
            FSizingCol = -1;
        event->accept();
        return;
    }
    FHotTrack.Pressed = false;
    FHotTrack.Button = Qt::NoButton;
    const QPoint pos = event->position().toPoint();
    int col = -1;
    int row = -1;
    MouseToCell(pos.x(), pos.y(), col, row);
    if (col >= 0 && col < FFixedCols && isBarRow(row))
        col = FFixedCols;
    if (col >= FFixedCols && row >= FFixedRows) {
        const TGridRect area = cellArea(col, row);
        col = area.Left;
        row = area.Top;
    }
    const int pressCol = FPressCol;
    const int pressRow = FPressRow;
    FPressCol = FPressRow = -1;
    if (event->button() != Qt::LeftButton || pressCol < 0 || col != pressCol || row != pressRow)
        return;
    const bool fixedCol = col < FFixedCols;
    const bool fixedRow = row < FFixedRows;
    if (fixedCol || fixedRow) {
        if (OnFixedCellClick && ((fixedCol && (FOptions & goFixedColClick)) || (fixedRow && (FOptions & goFixedRowClick))))
            OnFixedCellClick(this, col, row);
    } else if (OnClick)
        OnClick(this);
    keepCurrentChoosable();
}

void TJOVStringGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (FSizingCol >= 0) {
        setColWidths(FSizingCol, std::max(minSizedColWidth, FSizingStartWidth + pos.x() - FSizingStartX));
        event->accept();
        return;
    }
    const int row = rowAxis().at(pos.y());
    const bool sizing = (FOptions & goColSizing) && row >= 0 && row < FFixedRows
                        && ColBorderAt(pos.x(), colSizingMargin) >= 0;
    if (sizing) {
        viewport()->setCursor(Qt::SplitHCursor);
        FSizingCursor = true;
    } else if (FSizingCursor) {
        // (Unless the page has set a cursor of its own meanwhile.)
        if (viewport()->cursor().shape() == Qt::SplitHCursor)
            viewport()->unsetCursor();
        FSizingCursor = false;
    }
    MouseToCell(pos.x(), pos.y(), FHotTrack.Col, FHotTrack.Row);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TJOVStringGrid::moveCurrent(int dcol, int drow, bool page)
{
    int col = FCol;
    int row = FRow;
    auto step = [](int from, int delta, int first, int count, const std::vector<int> &sizes) {
        int at = from;
        int moved = from;
        const int dir = delta < 0 ? -1 : 1;
        for (int left = std::abs(delta); left > 0;) {
            at += dir;
            if (at < first || at >= count)
                break;
            if (sizes[at] > 0) {
                moved = at;
                --left;
            }
        }
        return moved;
    };
    // A key never lands on a cell the page does not let be selected (a
    // disabled cell, a header bar, a label): it goes on to the next one
    // that is, or back to the last before the end, or stays.
    if (drow != 0) {
        // From the edge of a cell spanning several rows.
        const TGridRect area = cellArea(FCol, FRow);
        const int edge = drow > 0 ? area.Bottom : area.Top;
        row = step(edge, page ? drow * std::max(VisibleRowCount(), 1) : drow, FFixedRows, FRowCount, FRowHeights);
        if (row == edge)
            row = FRow;
        else {
            const QPoint to = keyCellFrom(FCol, FRow, row, drow < 0 ? -1 : 1);
            col = to.x();
            row = to.y();
        }
    }
    if (dcol != 0) {
        // From the edge of a cell spanning several, to the first cell of
        // the one beside it.
        const TGridRect area = cellArea(FCol, FRow);
        col = step(dcol > 0 ? area.Right : area.Left, dcol, FFixedCols, FColCount, FColWidths);
        if (col == area.Right && dcol > 0)
            col = FCol;
        else
            col = cellArea(col, row).Left;
        col = keyTargetFrom(FCol, col, dcol < 0 ? -1 : 1, row, false);
    }
    // (Never again onto the cell it stands on: its area's other cells.) A
    // key only moves: the page is not asked to act on the cell.
    if (const TGridRect to = cellArea(col, row); to.Left != FCol || to.Top != FRow)
        moveCurrentTo(col, row);
}

void TJOVStringGrid::moveToCorner(bool first)
{
    // Ctrl+Home: the first cell the keys reach, on the first row holding
    // one, its leftmost; Ctrl+End: the last, on the last such row, its
    // rightmost.
    const int dir = first ? 1 : -1;
    for (int r = first ? FFixedRows : FRowCount - 1; r >= FFixedRows && r < FRowCount; r += dir) {
        if (FRowHeights[r] <= 0)
            continue;
        for (int c = first ? FFixedCols : FColCount - 1; c >= FFixedCols && c < FColCount; c += dir)
            if (isKeyTarget(c, r)) {
                const TGridRect area = cellArea(c, r);
                if (area.Left != FCol || area.Top != FRow)
                    moveCurrentTo(area.Left, area.Top);
                return;
            }
    }
}

bool TJOVStringGrid::isKeyTarget(int ACol, int ARow) const
{
    if (ACol < FFixedCols || ACol >= FColCount || ARow < FFixedRows || ARow >= FRowCount)
        return false;
    const TGridRect area = cellArea(ACol, ARow);
    return isOwnKeyTarget(area.Left, area.Top);
}

bool TJOVStringGrid::isOwnKeyTarget(int ACol, int ARow) const
{
    if (ACol < FFixedCols || ACol >= FColCount || ARow < FFixedRows || ARow >= FRowCount || FRowHeights[ARow] <= 0)
        return false;
    if (isBarRow(ARow))
        return ACol == FFixedCols;
    return FColWidths[ACol] > 0 && !getDisabledCell(ACol, ARow) && getSelectableCell(ACol, ARow);
}

int TJOVStringGrid::keyTargetFrom(int from, int target, int dir, int other, bool row) const
{
    const auto target_ = [&](int at) { return row ? isKeyTarget(other, at) : isKeyTarget(at, other); };
    const int first = row ? FFixedRows : FFixedCols;
    const int count = row ? FRowCount : FColCount;
    if (target == from)
        return from;
    for (int at = target; at >= first && at < count; at += dir)
        if (target_(at))
            return at;
    for (int at = target - dir; at != from && at >= first && at < count; at -= dir)
        if (target_(at))
            return at;
    return from;
}

int TJOVStringGrid::keyTargetInRow(int fromCol, int row, const TGridRect &leaving) const
{
    if (row < FFixedRows || row >= FRowCount || FRowHeights[row] <= 0)
        return -1;
    // The column itself, then the nearest each side (the left one first).
    for (int e = 0; e < FColCount; ++e)
        for (const int c : {fromCol - e, fromCol + e}) {
            if (c >= FFixedCols && c < FColCount && isKeyTarget(c, row)) {
                // Another value spanning the rows left (a picture beside a
                // block of rows) is no row further on.
                const TGridRect area = cellArea(c, row);
                const bool itself = area.Left == leaving.Left && area.Top == leaving.Top;
                if (itself || area.Bottom < leaving.Top || area.Top > leaving.Bottom)
                    return area.Left;
            }
            if (e == 0)
                break;
        }
    return -1;
}

QPoint TJOVStringGrid::keyCellFrom(int fromCol, int fromRow, int target, int dir) const
{
    if (target == fromRow)
        return {fromCol, fromRow};
    const TGridRect leaving = cellArea(fromCol, fromRow);
    const auto cellIn = [&](int r) -> QPoint {
        const int c = keyTargetInRow(fromCol, r, leaving);
        if (c < 0)
            return {-1, -1};
        return {c, cellArea(c, r).Top};
    };
    for (int r = target; r >= FFixedRows && r < FRowCount; r += dir)
        if (const QPoint cell = cellIn(r); cell.x() >= 0)
            return cell;
    for (int r = target - dir; r != fromRow && r >= FFixedRows && r < FRowCount; r -= dir)
        if (const QPoint cell = cellIn(r); cell.x() >= 0)
            return cell;
    return {fromCol, fromRow};
}

void TJOVStringGrid::keyPressEvent(QKeyEvent *event)
{
    const bool fromChild = std::exchange(FChildKey, nullptr) == event;
    int key = event->key();
    if (OnKeyDown) {
        const QKeyEvent *outer = std::exchange(FKeyEvent, event);
        OnKeyDown(this, key, event->modifiers());
        FKeyEvent = outer;
        if (key == 0) {
            keepCurrentChoosable();
            event->accept();
            return;
        }
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Up: moveCurrent(0, -1, false); break;
    case Qt::Key_Down: moveCurrent(0, 1, false); break;
    case Qt::Key_Left: moveCurrent(-1, 0, false); break;
    case Qt::Key_Right: moveCurrent(1, 0, false); break;
    case Qt::Key_PageUp: moveCurrent(0, -1, true); break;
    case Qt::Key_PageDown: moveCurrent(0, 1, true); break;
    case Qt::Key_Home:
        if (ctrl)
            moveToCorner(true);
        else
            moveCurrent(-FColCount, 0, false);
        break;
    case Qt::Key_End:
        if (ctrl)
            moveToCorner(false);
        else
            moveCurrent(FColCount, 0, false);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // (With no cell to act on, the key is the window's: a dialog's
        // default button.)
        if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || !isKeyTarget(FCol, FRow)
            || fromChild) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        clickCurrent();
        event->accept();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        keepCurrentChoosable();
        return;
    }
    keepCurrentChoosable();
    event->accept();
}

void TJOVStringGrid::wheelEvent(QWheelEvent *event)
{
    FWheelRest += event->angleDelta().y();
    const QPoint pos = event->position().toPoint();
    while (FWheelRest <= -120 || FWheelRest >= 120) {
        const bool down = FWheelRest < 0;
        FWheelRest += down ? 120 : -120;
        const auto &handler = down ? OnMouseWheelDown : OnMouseWheelUp;
        if (handler && handler(this, event->modifiers(), pos))
            continue;
        // One whole row per notch.
        const std::vector<int> &shown = rowAxis().shown;
        const size_t at = size_t(rowAxis().position(FTopRow));
        if (down && at + 1 < shown.size())
            setTopRow(shown[at + 1]);
        else if (!down && at > 0 && at <= shown.size())
            setTopRow(shown[at - 1]);
    }
    event->accept();
}

void TJOVStringGrid::enterEvent(QEnterEvent *event)
{
    QAbstractScrollArea::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TJOVStringGrid::leaveEvent(QEvent *event)
{
    FHotTrack.Col = FHotTrack.Row = -1;
    QAbstractScrollArea::leaveEvent(event);
}

bool TJOVStringGrid::viewportEvent(QEvent *event)
{
    // A key an in-place control left goes up through the viewport: it was
    // meant for the control, never for the cell under it.
    if (event->type() == QEvent::KeyPress)
        FChildKey = event;
    if (event->type() == QEvent::ToolTip && onShowHint) {
        auto *help = static_cast<QHelpEvent *>(event);
        int col = -1;
        int row = -1;
        MouseToCell(help->pos().x(), help->pos().y(), col, row);
        QString hint = col >= 0 ? onShowHint(this, col, row) : QString();
        // A carriage return in a hint starts a new line, as a line feed does.
        hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            // The hint lives on its cell: entering another cell asks again.
            QToolTip::showText(help->globalPos(), hint, viewport(), CellRect(col, row));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ------------------------------------------------------------ in-place editors

bool TJOVStringGrid::placeInplaceControl(QWidget *control, int ACol, int ARow)
{
    const QRect cell = CellRect(ACol, ARow);
    if (!control || cell.isEmpty())
        return false;
    if (control->parentWidget() != viewport())
        control->setParent(viewport());
    const QSize room = viewport()->size();
    int x = cell.left();
    int y = cell.top();
    bool pulledBack = false;
    if (x + control->width() > room.width()) {
        // Pulled back into the view, but never over the fixed columns when
        // the cell is a scrolled one: on a narrow grid the editor of a value
        // would cover its label. What still does not fit is cut at the edge.
        const int leftmost = ACol >= FFixedCols ? std::min(cell.left(), colAxis().fixedExtent()) : 0;
        x = std::max(room.width() - control->width(), leftmost);
        pulledBack = x != cell.left();
        if (x + control->width() > room.width())
            control->resize(std::max(room.width() - x, 1), control->height());
    }
    if (y + control->height() > room.height())
        y = std::max(room.height() - control->height(), 0);
    control->move(x, y);
    return pulledBack;
}
