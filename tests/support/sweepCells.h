#pragma once
// The sweep's checks of single cells, held on every page of every offered
// model:
// - a value drawn over several cells (a message over both value columns)
//   is one cell: a press on its left, middle or right part makes its first
//   cell current and opens the same editor, over the whole area, and the
//   focus frame goes round the whole area;
// - a cell the page's rules disable is drawn in the disabled colour and is
//   never selected (no editor, no tick, the image as it was); on a page
//   whose disabled cells show nothing, it shows nothing;
// - on a page whose empty texts show the editor's empty-entry text, every
//   empty text of its table, enabled, shows it in grey (but where its row
//   draws the cell itself).
#include "support/cellInk.h"
#include "support/focusFrame.h"
#include "support/userInput.h"

#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace jovtest {

// Runs what with the page's folded groups opened and its grid tall and wide
// enough to show every row and column, then gives back the grid's size and
// the folds.
inline void withEveryCellInView(TStringGridFrame &page, const std::function<void()> &what)
{
    std::vector<int> folded;
    for (int r = 0; r < int(page.rowTable().size()); ++r)
        if (page.rowTable()[size_t(r)].value.kind == jov::pages::TValueKind::Group && page.isGroupFolded(r)) {
            folded.push_back(r);
            page.setGroupFolded(r, false);
        }
    TJOVStringGrid &grid = *page.Grid;
    const QSize size = grid.size();
    int width = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        width += std::max(grid.ColWidths(c), 0) + grid.GridLineWidth();
    int height = 0;
    for (int r = 0; r < grid.RowCount(); ++r)
        height += std::max(grid.RowHeights(r), 0) + grid.GridLineWidth();
    grid.resize(std::max(size.width(), width + 40), std::max(size.height(), height + 40));
    grid.setTopRow(grid.FixedRows());
    grid.setLeftCol(grid.FixedCols());
    what();
    grid.resize(size);
    for (int r : folded)
        page.setGroupFolded(r, true);
}

inline bool cellShown(TJOVStringGrid &grid, int c, int r)
{
    return grid.ColWidths(c) > 0 && grid.RowHeights(r) > 0;
}

inline std::string cellName(TStringGridFrame &page, const std::string &on, int c, int r)
{
    return on + ", cell " + std::to_string(c) + "," + std::to_string(r) + " \""
           + page.Grid->Cells(0, r).toStdString() + "\"";
}

// The rectangle of a cell area in the viewport.
inline QRect areaRect(TJOVStringGrid &grid, const TGridRect &area)
{
    return grid.getAMergedCellsRect(area.Left, area.Top, area.Right, area.Bottom);
}

// ---- a value over several cells is one cell
inline void expectSpannedCellsOne(TStringGridFrame &page, TVorloE2P &image, const std::string &on)
{
    TJOVStringGrid &grid = *page.Grid;
    const auto bytes = image.bytes();
    // A value its row declares over several columns is one cell to the grid.
    for (const QPoint &cell : page.kitCells()) {
        const jov::pages::TValueDef *def = page.kitValueAt(cell.x(), cell.y());
        if (!def || def->editorColumns <= 1 || !cellShown(grid, cell.x(), cell.y())
            || page.kitValueAt(cell.x() - 1, cell.y()) == def)
            continue;
        const TGridRect area = grid.cellArea(cell.x(), cell.y());
        EXPECT_TRUE(area.Left == cell.x() && area.Right == cell.x() + def->editorColumns - 1)
            << "a value declared over " << def->editorColumns << " columns is cells " << area.Left << " to "
            << area.Right << " to the grid at " << cellName(page, on, cell.x(), cell.y());
    }
    withEveryCellInView(page, [&] {
        page.setGridOptions();
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            for (int c = grid.FixedCols(); c < page.stateCol(); ++c) {
                if (!cellShown(grid, c, r))
                    continue;
                const TGridRect area = grid.cellArea(c, r);
                if (area.Left != c || area.Top != r || (area.Right == c && area.Bottom == r))
                    continue;
                const std::string where = cellName(page, on, c, r);
                const QRect whole = areaRect(grid, area);
                if (whole.isEmpty()) {
                    ADD_FAILURE() << "a cell spanning several is out of view at " << where;
                    continue;
                }
                // The focus frame goes round the whole area.
                {
                    page.hideActiveCtrl();
                    const auto select = std::exchange(grid.OnSelectCell, nullptr);
                    const bool made = grid.setCurrent(c, r);
                    grid.OnSelectCell = select;
                    QApplication::setActiveWindow(page.window());
                    grid.setFocus();
                    if (made && grid.hasFocus()) {
                        const FocusFrameSeen seen = focusFrameAtCurrentCell(grid);
                        EXPECT_TRUE(seen.drawn()) << "the focus frame does not go round the whole cell ("
                                                  << seen.onFrame << " of " << seen.outline << " pixels, "
                                                  << seen.elsewhere << " others) at " << where;
                    }
                }
                // A press on each part: the same cell current, the same editor
                // over the whole area.
                const int y = whole.center().y();
                struct Seen {
                    int col = -1, row = -1;
                    QWidget *editor = nullptr;
                    QRect place;
                };
                std::vector<std::pair<const char *, Seen>> parts;
                // A cell the page lets be selected becomes current, a group's
                // bar too; a press on one it does not leaves the current cell
                // where it was.
                const bool selectable = grid.isBarRow(r) || (!grid.getDisabledCell(c, r) && grid.getSelectableCell(c, r));
                QPoint before;
                for (const auto &[part, x] : {std::pair{"left", whole.left() + 3}, std::pair{"middle", whole.center().x()},
                                              std::pair{"right", whole.right() - 3}}) {
                    page.hideActiveCtrl();
                    image.bytes() = bytes;
                    page.initGrid();
                    page.setGridOptions();
                    before = QPoint(grid.Col(), grid.Row());
                    clickAt(grid.viewport(), QPoint(x, y));
                    Seen seen{grid.Col(), grid.Row(), nullptr, {}};
                    if (QWidget *editor = page.ActiveCtrl(); editor && editor->isVisible()) {
                        seen.editor = editor;
                        seen.place = editor->geometry();
                    }
                    parts.emplace_back(part, seen);
                }
                const Seen &left = parts.front().second;
                const bool opens = left.editor != nullptr;
                for (const auto &[part, seen] : parts) {
                    const QPoint expected = selectable ? QPoint(c, r) : before;
                    EXPECT_TRUE(seen.col == expected.x() && seen.row == expected.y())
                        << "a press on its " << part << " part makes cell " << seen.col << "," << seen.row
                        << " current (" << expected.x() << "," << expected.y() << " expected) at " << where;
                    EXPECT_EQ(seen.editor != nullptr, opens)
                        << "a press on its " << part << " part " << (opens ? "opens no editor" : "opens an editor")
                        << " where its left part " << (opens ? "does" : "does not") << " at " << where;
                    if (seen.editor && left.editor) {
                        EXPECT_TRUE(seen.editor == left.editor && seen.place == left.place)
                            << "a press on its " << part << " part opens another editor at " << where;
                    }
                }
                if (opens && !grid.getDisabledCell(c, r)) {
                    EXPECT_TRUE(left.place.left() <= whole.left() + 2 && left.place.right() >= whole.right() - 2)
                        << "the editor (" << left.place.left() << " to " << left.place.right()
                        << ") does not cover the whole cell (" << whole.left() << " to " << whole.right() << ") at "
                        << where;
                }
                page.hideActiveCtrl();
                image.bytes() = bytes;
                page.initGrid();
            }
    });
    grid.clearFocus();
    QApplication::setActiveWindow(nullptr);
}

// ---- disabled cells
// The colour most of the cell's picture holds.
inline QColor cellFill(const QImage &picture)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    if (counts.empty())
        return {};
    return QColor(std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                      return a.second < b.second;
                  })->first);
}

// Pixels inside the cell (off the lines along its edges) that differ from
// its fill.
inline int inkOnFill(const QImage &picture, const QColor &fill)
{
    int ink = 0;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 2; x < picture.width() - 2; ++x)
            ink += (picture.pixel(x, y) & 0xFFFFFF) != (fill.rgb() & 0xFFFFFF);
    return ink;
}

// The cell as the grid paints it (the painters the pages call draw only
// while the grid paints), the grid without the focus.
inline QImage paintedCell(TJOVStringGrid &grid, const QImage &view, int col, int row)
{
    const QRect cell = grid.CellRect(col, row);
    return cell.isEmpty() ? QImage() : view.copy(cell);
}

inline QImage paintedView(TJOVStringGrid &grid)
{
    grid.clearFocus();
    return viewportPicture(grid);
}

inline void expectDisabledCellsGreyed(TStringGridFrame &page, TVorloE2P &image, const std::string &on)
{
    TJOVStringGrid &grid = *page.Grid;
    const QColor disabled = colorFromBGR(page.disabledCellColor());
    const auto bytes = image.bytes();
    const auto &rows = page.rowTable();
    // On a label/value page whose values stand right of column 1, the label
    // runs over the columns before them, but where the page holds cells of
    // its own there.
    std::set<std::pair<int, int>> own;
    for (const QPoint &cell : page.customCells())
        own.emplace(cell.x(), cell.y());
    const bool labelsSpan = page.recordColumns().count <= 0 && !rows.empty();
    withEveryCellInView(page, [&] {
        page.hideActiveCtrl();
        QImage view = paintedView(grid);
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
            // A group's header greyed with its rows is a header still.
            if (r < int(rows.size()) && rows[size_t(r)].value.kind == jov::pages::TValueKind::Group)
                continue;
            for (int c = grid.FixedCols(); c < page.stateCol(); ++c) {
                if (!cellShown(grid, c, r) || !grid.getDisabledCell(c, r))
                    continue;
                if (labelsSpan && c < page.kitValueCol() && !own.count({c, r}))
                    continue;
                const std::string where = cellName(page, on, c, r);
                const QImage picture = paintedCell(grid, view, c, r);
                const QColor fill = cellFill(picture);
                EXPECT_TRUE(nearColour(fill, disabled) && std::abs(fill.red() - disabled.red()) <= 8)
                    << "a disabled cell is drawn on " << fill.name().toStdString() << " at " << where;
                if (page.hidesDisabledValues()) {
                    EXPECT_EQ(inkOnFill(picture, fill), 0) << "a disabled cell shows a value at " << where;
                }
                // Never selected: no editor, no change, not current.
                page.hideActiveCtrl();
                const bool made = grid.setCurrent(c, r);
                EXPECT_FALSE(made) << "a disabled cell is selected at " << where;
                EXPECT_FALSE(page.ActiveCtrl() && page.ActiveCtrl()->isVisible())
                    << "a disabled cell opens an editor at " << where;
                EXPECT_EQ(image.bytes(), bytes) << "a click on a disabled cell changes the image at " << where;
                if (image.bytes() != bytes || made) {
                    page.hideActiveCtrl();
                    image.bytes() = bytes;
                    page.initGrid();
                    view = paintedView(grid);
                }
            }
        }
    });
}

// ---- empty texts
// What a text cell draws emptied (its text given back after).
inline Ink emptiedTextInk(TStringGridFrame &page, int col, int row)
{
    const QString text = page.Grid->Cells(col, row);
    page.Grid->setCells(col, row, QString());
    const Ink ink = inkOf(page, row, col);
    page.Grid->setCells(col, row, text);
    return ink;
}

// The empty-entry text in grey, nothing in black.
inline bool showsEmptyEntryText(const Ink &ink) { return ink.gray > 20 && ink.dark == 0; }

// A cell as the grid paints it, every cell in view.
inline QImage paintedCell(TStringGridFrame &page, int col, int row)
{
    QImage picture;
    withEveryCellInView(page, [&] { picture = paintedCell(*page.Grid, paintedView(*page.Grid), col, row); });
    return picture;
}

// A disabled cell as drawn: on the disabled colour, showing nothing.
inline bool drawnGreyedAndBlank(TStringGridFrame &page, int col, int row)
{
    const QImage picture = paintedCell(page, col, row);
    const QColor fill = cellFill(picture);
    return fill == colorFromBGR(page.disabledCellColor()) && inkOnFill(picture, fill) == 0;
}

inline void expectEmptyTextsHinted(TStringGridFrame &page, const std::string &on)
{
    if (!page.hintsEmptyTexts())
        return;
    TJOVStringGrid &grid = *page.Grid;
    withEveryCellInView(page, [&] {
        for (const QPoint &cell : page.kitCells()) {
            const int c = cell.x(), r = cell.y();
            const jov::pages::TValueDef *def = page.kitValueAt(c, r);
            // A cell in error shows it in white on red, as every marked cell.
            if (!def || def->kind != jov::pages::TValueKind::Text || grid.getDisabledCell(c, r)
                || page.isCellInError(c, r))
                continue;
            // A row that draws its own cell draws its emptiness its own way
            // (the display page's lock code: the "no" picture).
            if (const jov::pages::TRowDef *row = page.cellRow(c, r); row && row->hooks.draw)
                continue;
            const Ink ink = emptiedTextInk(page, c, r);
            EXPECT_TRUE(showsEmptyEntryText(ink))
                << "an empty text does not show the empty-entry text in grey (" << ink.gray << " grey, " << ink.dark
                << " dark pixels) at " << cellName(page, on, c, r);
        }
    });
}

// A press within the value cell drawn over columns first to last of a row,
// at share (0: its left edge, 1: its right edge) of its width, the page's
// grid wide and tall enough to show it: the current cell then, and the
// editor it opened (null: none) with whether it covers the whole cell.
struct SpannedPress
{
    int col = -1;
    QWidget *editor = nullptr;
    bool coversCell = false;
};

inline SpannedPress pressWithin(TStringGridFrame &page, int row, int first, int last, double share)
{
    SpannedPress seen;
    withEveryCellInView(page, [&] {
        page.setGridOptions();
        TJOVStringGrid &grid = *page.Grid;
        const QRect whole = grid.CellRect(first, row) | grid.CellRect(last, row);
        const int x = std::clamp(whole.left() + int(share * whole.width()), whole.left() + 2, whole.right() - 2);
        clickAt(grid.viewport(), QPoint(x, whole.center().y()));
        seen.col = grid.Col();
        if (QWidget *editor = page.ActiveCtrl(); editor && editor->isVisible()) {
            seen.editor = editor;
            seen.coversCell = editor->geometry().left() <= whole.left() + 2 && editor->geometry().right() >= whole.right() - 2;
        }
    });
    return seen;
}

// The three, on the page as the sweep filled it.
inline void expectCellsAsDeclared(TStringGridFrame &page, TVorloE2P &image, const std::string &on)
{
    expectEmptyTextsHinted(page, on);
    expectDisabledCellsGreyed(page, image, on);
    expectSpannedCellsOne(page, image, on);
}

} // namespace jovtest
