#pragma once
// The states of a page one action of the technician reaches from the page
// as filled, found by what the keys do and never by what the page
// declares:
//
// - the cells the arrows, Home, End, Page Up and Page Down reach from the
//   cell the page starts on (or a few of them, spread over the page) are
//   acted on with Space;
// - a tick or a button that changed the image (or folded rows) is one
//   action, "press";
// - a list that opened gives one action per item other than the one it
//   opened on, "choose item i" (the item clicked);
// - an editor that opened gives one action, "type a valid new value": the
//   first of a few candidates (the number one up or down, another first
//   letter, a digit) that Return stores without a message box.
//
// actionsOf finds them, sample keeps a few spread over the page (the work
// is capped by states, never by cells), replay takes one again on a page
// opened afresh. A sweep opens its page, replays the action, and checks the
// page as it now stands.
#include "support/fakePageHost.h"
#include "support/messageBoxes.h"
#include "support/userInput.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace jovtest::states {

using Cell = std::pair<int, int>; // column, row

struct Action
{
    // click: a cell the keys do not reach clicked (a record's number,
    // which defines it), the text editor it opened given text and Return.
    enum class Kind { press, chooseItem, type, click };
    Kind kind = Kind::press;
    Cell cell {-1, -1};
    int item = -1;    // chooseItem: the list's row clicked
    QString text;     // type, click: the text typed before Return
    std::string name; // as a fault names the state
    // Cells that did not act act once it is taken (a record defined, a
    // switch that opens its settings).
    bool opensCells = false;
};

// Opens the page afresh from the image it started with, shown, filled,
// its grid focused; null when the model does not show it. The opener owns
// the page (the previous one may be deleted).
using Opener = std::function<TStringGridFrame *()>;

inline Cell anchor(TJOVStringGrid &grid, int c, int r)
{
    if (c < grid.FixedCols() || r < grid.FixedRows())
        return {c, r};
    const TGridRect area = grid.cellArea(c, r);
    return {area.Left, area.Top};
}

inline Cell current(TJOVStringGrid &grid) { return anchor(grid, grid.Col(), grid.Row()); }

// The cell made current as the keys leave it (the page not asked to act).
inline bool putOn(TJOVStringGrid &grid, Cell cell)
{
    const auto select = std::exchange(grid.OnSelectCell, nullptr);
    grid.setCurrent(cell.first, cell.second);
    grid.OnSelectCell = select;
    return current(grid) == cell;
}

inline bool shownEditor(TStringGridFrame &page) { return page.ActiveCtrl() && page.ActiveCtrl()->isVisible(); }

inline QListWidget *shownList(TStringGridFrame &page)
{
    if (!shownEditor(page))
        return nullptr;
    if (auto *list = qobject_cast<QListWidget *>(page.ActiveCtrl()))
        return list;
    return page.ActiveCtrl()->findChild<QListWidget *>();
}

inline QLineEdit *shownLine(TStringGridFrame &page)
{
    if (!shownEditor(page))
        return nullptr;
    return qobject_cast<QLineEdit *>(editorKeyTarget(page.ActiveCtrl()));
}

inline std::vector<bool> shownRows(TJOVStringGrid &grid)
{
    std::vector<bool> rows;
    for (int r = 0; r < grid.RowCount(); ++r)
        rows.push_back(grid.RowHeights(r) > 0);
    return rows;
}

inline std::string cellName(TStringGridFrame &page, Cell cell)
{
    return std::to_string(cell.first) + "," + std::to_string(cell.second) + " \""
           + page.Grid->Cells(0, cell.second).toStdString() + "\"";
}

// The cells the keys reach from the cell the page starts on.
inline std::vector<Cell> keyCells(TStringGridFrame &page)
{
    static const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                               Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    TJOVStringGrid &grid = *page.Grid;
    const Cell start = current(grid);
    std::set<Cell> seen {start};
    std::deque<Cell> next {start};
    std::vector<Cell> cells {start};
    while (!next.empty()) {
        const Cell from = next.front();
        next.pop_front();
        for (const int key : keys) {
            if (!putOn(grid, from))
                break;
            grid.setFocus();
            keyTo(&grid, key);
            if (shownEditor(page))
                page.hideActiveCtrl();
            const Cell to = current(grid);
            if (seen.insert(to).second) {
                next.push_back(to);
                cells.push_back(to);
            }
        }
    }
    std::sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    return cells;
}

// Takes the action on the page as it stands; false when it did not come
// out as found (an editor still open, the cell not reached).
inline bool replay(TStringGridFrame &page, const Action &action)
{
    TJOVStringGrid &grid = *page.Grid;
    if (action.kind == Action::Kind::click) {
        grid.setFocus();
        const QRect rect = grid.CellRect(action.cell.first, action.cell.second);
        if (rect.isEmpty())
            return false;
        clickAt(grid.viewport(), rect.center());
        if (QLineEdit *line = shownLine(page); line && !action.text.isEmpty()) {
            line->selectAll();
            keyTo(line, Qt::Key_Delete);
            typeTo(line, action.text);
            keyTo(line, Qt::Key_Return, QStringLiteral("\r"));
        }
        QApplication::processEvents();
        return !shownEditor(page);
    }
    if (!putOn(grid, action.cell))
        return false;
    grid.setFocus();
    keyTo(&grid, Qt::Key_Space, QStringLiteral(" "));
    switch (action.kind) {
    case Action::Kind::press:
    case Action::Kind::click:
        break;
    case Action::Kind::chooseItem: {
        QListWidget *list = shownList(page);
        if (!list || action.item >= list->count())
            return false;
        QListWidgetItem *item = list->item(action.item);
        list->scrollToItem(item);
        clickAt(list->viewport(), list->visualItemRect(item).center());
        if (shownList(page) == list)
            keyTo(list, Qt::Key_Return, QStringLiteral("\r"));
        break;
    }
    case Action::Kind::type: {
        QLineEdit *line = shownLine(page);
        if (!line)
            return false;
        line->selectAll();
        keyTo(line, Qt::Key_Delete);
        typeTo(line, action.text);
        keyTo(line, Qt::Key_Return, QStringLiteral("\r"));
        break;
    }
    }
    QApplication::processEvents();
    return !shownEditor(page);
}

// The values an editor holding text is tried with, in turn.
inline std::vector<QString> candidates(const QString &text)
{
    std::vector<QString> tried;
    bool number = false;
    const long long value = text.toLongLong(&number);
    if (number) {
        tried.push_back(QString::number(value + 1));
        tried.push_back(QString::number(value - 1));
    } else if (!text.isEmpty()) {
        QString other = text;
        other[0] = other[0] == QLatin1Char('B') ? QLatin1Char('C') : QLatin1Char('B');
        tried.push_back(other);
    }
    for (const char *plain : {"1", "2", "B", "10"})
        if (!tried.empty() || text != QLatin1String(plain))
            tried.push_back(QString::fromLatin1(plain));
    return tried;
}

// At most most of the items, spread evenly (the first, the last and those
// between), their order kept.
template <class T>
std::vector<T> spread(const std::vector<T> &items, size_t most)
{
    if (items.size() <= most)
        return items;
    std::vector<T> kept;
    for (size_t i = 0; i < most; ++i)
        kept.push_back(items[most == 1 ? 0 : i * (items.size() - 1) / (most - 1)]);
    return kept;
}

// The single actions the page offers as it opens, found with the keys
// (see the top) on at most cellsTried of the cells they reach, spread over
// the page (0: every cell). image: the image the page writes into.
inline std::vector<Action> actionsOf(const Opener &open, TVorloE2P &image, size_t cellsTried = 0)
{
    std::vector<Action> actions;
    TStringGridFrame *page = open();
    if (!page)
        return actions;
    std::vector<Cell> cells = keyCells(*page);
    if (cellsTried > 0)
        cells = spread(cells, cellsTried);
    MessageBoxAnswerer boxes {std::vector<int> {mrCancel}};
    for (const Cell &cell : cells) {
        page = open();
        const auto image0 = image.bytes();
        const auto rows0 = shownRows(*page->Grid);
        const QString shown = page->Grid->Cells(cell.first, cell.second);
        const int boxes0 = boxes.count();
        if (!putOn(*page->Grid, cell))
            continue;
        page->Grid->setFocus();
        keyTo(page->Grid, Qt::Key_Space, QStringLiteral(" "));
        const std::string where = cellName(*page, cell);
        if (QListWidget *list = shownList(*page)) {
            const int count = list->count();
            const int at = list->currentRow();
            page->hideActiveCtrl();
            for (int item = 0; item < count; ++item)
                if (item != at)
                    actions.push_back({Action::Kind::chooseItem, cell, item, {},
                                       "item " + std::to_string(item) + " chosen in the list of " + where});
            continue;
        }
        if (QLineEdit *line = shownLine(*page)) {
            const QString opened = line->text();
            page->hideActiveCtrl();
            for (const QString &text : candidates(opened)) {
                page = open();
                const Action trial {Action::Kind::type, cell, -1, text,
                                    "\"" + text.toStdString() + "\" typed into " + where};
                const int before = boxes.count();
                if (replay(*page, trial) && boxes.count() == before && image.bytes() != image0) {
                    actions.push_back(trial);
                    break;
                }
                if (shownEditor(*page))
                    page->hideActiveCtrl();
            }
            continue;
        }
        if (shownEditor(*page))
            page->hideActiveCtrl();
        if (boxes.count() == boxes0 && (image.bytes() != image0 || shownRows(*page->Grid) != rows0))
            actions.push_back({Action::Kind::press, cell, -1, {},
                               "Space on " + where + " (\"" + shown.toStdString() + "\")"});
    }
    open();
    return actions;
}

// At most most actions, on cells spread evenly over those that act (the
// first, the last and those between), the page's order kept.
// turn: which of them a run keeps, so that runs on other models and modes
// keep others.
inline std::vector<Action> sample(const std::vector<Action> &actions, size_t most, size_t turn = 0)
{
    // One action a cell, the cells spread over the page; a list gives a
    // different item each time one of its kind is kept.
    std::vector<std::vector<Action>> byCell;
    for (const Action &action : actions) {
        if (byCell.empty() || byCell.back().front().cell != action.cell)
            byCell.emplace_back();
        byCell.back().push_back(action);
    }
    std::vector<size_t> cells(byCell.size());
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = i;
    std::vector<Action> kept;
    if (!cells.empty())
        std::rotate(cells.begin(), cells.begin() + std::ptrdiff_t(turn % cells.size()), cells.end());
    for (const size_t cell : spread(cells, most)) {
        const std::vector<Action> &its = byCell[cell];
        kept.push_back(its[(turn++ * 7 + its.size() / 2) % its.size()]);
    }
    return kept;
}

} // namespace jovtest::states
