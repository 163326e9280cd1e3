#pragma once
// The current cell, as a technician meets it on every page: after a click
// on any cell (a value, a greyed cell, a label, a title row, a header, the
// fixed column), after each key (Up, Down, Left, Right, Home, End, Page Up,
// Page Down, Tab) from a cell a click could choose, after folding and
// unfolding each group with the current cell inside it, and after Escape in
// each editor a click or a key opens, the current cell is one a click could
// choose (shown, not greyed, selectable by the page, never a group header
// or a label, the first cell of a value drawn over several) and, while the
// grid has the focus and no editor is open, the focus frame goes round its
// whole value. An editor that Escape closes gives the keyboard focus back
// to the grid.
//
// Decided from the grid's cells and geometry, nothing rendered (the page's
// painting is switched off meanwhile). Wide pages are sampled: at most
// clickBudget clicks and keyStarts starting cells, each model taking
// another share of the cells.
#include "support/messageBoxes.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "controls/openDialog.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace jovtest::current {

using jov::pages::TValueKind;

constexpr int clickBudget = 120;
constexpr int keyStarts = 12;

inline std::string cellText(TStringGridFrame &page, int c, int r)
{
    return std::to_string(c) + "," + std::to_string(r) + " \"" + page.Grid->Cells(0, r).toStdString() + "\"";
}

// A cell a click could choose, from what the page declares of it.
inline bool choosable(TStringGridFrame &page, int c, int r)
{
    TJOVStringGrid &grid = *page.Grid;
    if (c < grid.FixedCols() || r < grid.FixedRows() || c >= std::min(grid.ColCount(), page.stateCol())
        || r >= grid.RowCount())
        return false;
    const TGridRect area = grid.cellArea(c, r);
    if (area.Left != c || area.Top != r)
        return false;
    if (grid.ColWidths(c) <= 0 || grid.RowHeights(r) <= 0 || grid.getDisabledCell(c, r) || !grid.getSelectableCell(c, r))
        return false;
    // On a page of rows: a value of the table or of the page's own, never
    // a header bar or a label.
    const auto &rows = page.rowTable();
    if (!rows.empty() && r < int(rows.size())) {
        if (rows[size_t(r)].value.kind == TValueKind::Group)
            return false;
        // A value of the table or of the page's own: the page decides (a value
        // drawn away from the kit's column is still the page's value).
        if (rows[size_t(r)].value.kind != TValueKind::Custom && !page.cellChoosableByPage(c, r))
            return false;
    }
    return true;
}

inline bool anyChoosable(TStringGridFrame &page)
{
    for (int r = page.Grid->FixedRows(); r < page.Grid->RowCount(); ++r)
        for (int c = page.Grid->FixedCols(); c < page.stateCol(); ++c)
            if (choosable(page, c, r))
                return true;
    return false;
}

// The widget that has the keyboard focus, as a fault names it.
inline std::string focusName()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused) {
        QWidget *active = QApplication::activeWindow();
        return active ? std::string("nothing (the active window: ") + active->metaObject()->className() + ")"
                      : "nothing (no active window)";
    }
    const QString name = focused->objectName();
    return std::string(focused->metaObject()->className()) + (name.isEmpty() ? "" : " " + name.toStdString());
}

inline bool editorShown(TStringGridFrame &page)
{
    return page.ActiveCtrl() && page.ActiveCtrl()->isVisible();
}

// What a step left: empty when the current cell holds, else the fault.
inline std::string currentFault(TStringGridFrame &page)
{
    TJOVStringGrid &grid = *page.Grid;
    const int c = grid.Col(), r = grid.Row();
    if (!choosable(page, c, r)) {
        if (anyChoosable(page))
            return "the current cell " + cellText(page, c, r) + " is not one a click could choose";
        if (!grid.focusFrame().isEmpty())
            return "a page without a cell to choose frames " + cellText(page, c, r);
        return {};
    }
    if (!grid.hasFocus() || editorShown(page))
        return {};
    const TGridRect area = grid.cellArea(c, r);
    const QRect whole = grid.getAMergedCellsRect(area.Left, area.Top, area.Right, area.Bottom);
    if (whole.width() < 6 || whole.height() < 6)
        return {};
    const QRect frame = grid.focusFrame();
    if (frame.isEmpty())
        return "the current cell " + cellText(page, c, r) + " is not framed while the grid has the focus";
    if (!whole.contains(frame) || frame.left() > whole.left() + 3 || frame.right() < whole.right() - 4
        || frame.top() > whole.top() + 3 || frame.bottom() < whole.bottom() - 4)
        return "the frame of " + cellText(page, c, r) + " does not go round its whole value (cells " + std::to_string(area.Left)
               + " to " + std::to_string(area.Right) + ")";
    return {};
}

struct Trial
{
    TStringGridFrame &page;
    std::string on;
    int faults = 0;
    void expect(const std::string &fault, const std::string &after)
    {
        if (fault.empty())
            return;
        // The first few told in full, the rest counted.
        if (++faults <= 4)
            ADD_FAILURE() << fault << ", after " << after << ", " << on;
    }
    // Escape in an open editor, then the cell as it stands.
    void closeAndExpect(const std::string &after)
    {
        // A menu the click opened is closed, and the page's window is
        // active again, as the desktop makes it once a menu goes (the
        // headless platform activates the menu after it showed: that is
        // taken first).
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            QApplication::processEvents();
            QApplication::setActiveWindow(page.window());
        }
        if (editorShown(page)) {
            QWidget *control = page.ActiveCtrl();
            QWidget *focused = QApplication::focusWidget();
            const bool typing = focused && (focused == control || control->isAncestorOf(focused));
            press(editorKeyTarget(control), Qt::Key_Escape);
            const bool closed = !control->isVisible();
            if (page.ActiveCtrl() == control && control->isVisible())
                page.hideActiveCtrl();
            // The keys go on in the grid: an editor closed by its key gives
            // the focus back to it.
            if (typing && closed && !page.Grid->hasFocus())
                expect("Escape in the editor of " + cellText(page, page.Grid->Col(), page.Grid->Row())
                           + " leaves the keyboard focus on " + focusName(),
                       after);
            expect(currentFault(page), after + " and Escape");
            return;
        }
        expect(currentFault(page), after);
    }
};

// Every n-th of the cells, from a share that each model shifts.
template <class T>
std::vector<T> sampled(const std::vector<T> &all, size_t most, unsigned shift)
{
    if (all.size() <= most)
        return all;
    const size_t stride = (all.size() + most - 1) / most;
    std::vector<T> some;
    for (size_t i = shift % stride; i < all.size(); i += stride)
        some.push_back(all[i]);
    return some;
}

inline void clickCell(TJOVStringGrid &grid, int c, int r)
{
    const QRect rect = grid.CellRect(c, r);
    if (!rect.isEmpty())
        clickAt(grid.viewport(), rect.center());
}

inline void placeOn(TJOVStringGrid &grid, int c, int r)
{
    const auto select = std::exchange(grid.OnSelectCell, nullptr);
    grid.setCurrent(c, r);
    grid.OnSelectCell = select;
}

// The whole trial on a page shown and filled; shift: the model's share.
inline void expectCurrentCellChoosable(TStringGridFrame &page, const std::string &on, unsigned shift)
{
    TJOVStringGrid &grid = *page.Grid;
    const MessageBoxAnswerer answers({mrCancel});
    // A click may open a file dialog (a logo row's title): cancelled.
    struct FileDialogsCancelled
    {
        TOpenDialogHook previous = setOpenDialogHook([](TOpenDialog &) { return false; });
        ~FileDialogsCancelled() { setOpenDialogHook(previous); }
    } const cancelled;
    Trial trial {page, on};
    QApplication::setActiveWindow(page.window());
    page.setUpdatesEnabled(false);
    page.setGridOptions();
    grid.setFocus();
    trial.expect(currentFault(page), "the page was shown");

    // Every cell in view at once, the folds as they are.
    const QSize size = grid.size();
    int width = 0, height = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        width += std::max(grid.ColWidths(c), 0) + grid.GridLineWidth();
    for (int r = 0; r < grid.RowCount(); ++r)
        height += std::max(grid.RowHeights(r), 0) + grid.GridLineWidth();
    grid.resize(std::max(size.width(), width + 40), std::max(size.height(), height + 40));
    grid.setTopRow(grid.FixedRows());
    grid.setLeftCol(grid.FixedCols());

    // A click on every cell, fixed ones too.
    std::vector<QPoint> cells;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < page.stateCol(); ++c)
            if (grid.ColWidths(c) > 0 && grid.RowHeights(r) > 0)
                cells.emplace_back(c, r);
    for (const QPoint &cell : sampled(cells, clickBudget, shift)) {
        if (grid.ColWidths(cell.x()) <= 0 || grid.RowHeights(cell.y()) <= 0)
            continue; // folded or hidden by an earlier click
        grid.setFocus();
        clickCell(grid, cell.x(), cell.y());
        trial.closeAndExpect("a click on " + cellText(page, cell.x(), cell.y()));
    }

    // Each key from the cells a click could choose.
    std::vector<QPoint> starts;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); c < page.stateCol(); ++c)
            if (choosable(page, c, r))
                starts.emplace_back(c, r);
    const std::vector<std::pair<int, const char *>> keys = {
        {Qt::Key_Up, "Up"},     {Qt::Key_Down, "Down"},        {Qt::Key_Left, "Left"},
        {Qt::Key_Right, "Right"}, {Qt::Key_Home, "Home"},      {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "Page Up"}, {Qt::Key_PageDown, "Page Down"}, {Qt::Key_Tab, "Tab"}};
    for (const QPoint &start : sampled(starts, keyStarts, shift)) {
        for (const auto &[key, name] : keys) {
            if (editorShown(page))
                page.hideActiveCtrl();
            if (!choosable(page, start.x(), start.y()))
                break;
            placeOn(grid, start.x(), start.y());
            grid.setFocus();
            press(&grid, key);
            trial.closeAndExpect(std::string(name) + " from " + cellText(page, start.x(), start.y()));
        }
    }

    // Each group folded and unfolded with the current cell inside it.
    const auto &rows = page.rowTable();
    for (int h = grid.FixedRows(); h < int(rows.size()) && h < grid.RowCount(); ++h) {
        if (rows[size_t(h)].value.kind != TValueKind::Group || grid.RowHeights(h) <= 0)
            continue;
        for (int r = h + 1; r < int(rows.size()) && r < grid.RowCount(); ++r) {
            if (rows[size_t(r)].group != h)
                continue;
            bool placed = false;
            for (int c = grid.FixedCols(); c < page.stateCol() && !placed; ++c)
                if (choosable(page, c, r)) {
                    placeOn(grid, c, r);
                    placed = true;
                }
            if (placed)
                break;
        }
        const int bar = grid.FixedCols();
        for (const char *fold : {"folding", "unfolding"}) {
            grid.setFocus();
            clickCell(grid, bar, h);
            trial.closeAndExpect(std::string(fold) + " the group " + cellText(page, bar, h));
        }
    }
    if (trial.faults > 4)
        ADD_FAILURE() << trial.faults << " faults of the current cell in all, " << on;

    if (editorShown(page))
        page.hideActiveCtrl();
    grid.resize(size);
    page.setUpdatesEnabled(true);
    grid.clearFocus();
    QApplication::setActiveWindow(nullptr);
}

} // namespace jovtest::current
