#pragma once
// A grid as a technician uses it, with the mouse and the keyboard alone:
// a press of the left button at a cell's centre, a key to the grid; and
// the walk of the keys: from every cell the keys reach, each moving key
// (Up, Down, Left, Right, Home, End, Page Up, Page Down, Ctrl+Home,
// Ctrl+End) must move the current cell and do nothing else: the image,
// the page's modified flag, the open editors and lists, the message boxes
// and whatever else the test watches stay as they were.
#include "support/fakePageHost.h"
#include "support/messageBoxes.h"
#include "support/userInput.h"

#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace jovtest::gridinput {

// The centre of the cell's value (the whole area of a value drawn over
// several cells), in the viewport.
inline QPoint cellCentre(TJOVStringGrid &grid, int col, int row)
{
    return grid.CellRect(col, row).center();
}

// A press and a release of the left button at the cell's centre, the grid
// scrolled first (as with its scroll bars) where the cell is out of view.
inline void clickCell(TJOVStringGrid &grid, int col, int row)
{
    const auto inView = [&] {
        return !grid.CellRect(col, row).isEmpty() && grid.viewport()->rect().contains(cellCentre(grid, col, row));
    };
    if (!inView() && row >= grid.FixedRows())
        for (int top = row; !inView() && top >= grid.FixedRows(); --top)
            grid.setTopRow(top);
    if (!inView() && col >= grid.FixedCols())
        for (int left = col; !inView() && left >= grid.FixedCols(); --left)
            grid.setLeftCol(left);
    clickAt(grid.viewport(), cellCentre(grid, col, row));
    QApplication::processEvents();
}

inline void keyToGrid(TJOVStringGrid &grid, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&grid, &release);
    QApplication::processEvents();
}

inline std::string cellName(int col, int row)
{
    return "(" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

inline QPoint current(const TJOVStringGrid &grid) { return {grid.Col(), grid.Row()}; }

// An in-place control shown over the grid (an editor, a list).
inline bool controlShown(const TJOVStringGrid &grid)
{
    for (const QObject *child : grid.viewport()->children())
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->isVisible()
            && !static_cast<const QWidget *>(child)->isWindow())
            return true;
    return false;
}

struct MovingKey
{
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};

inline const std::vector<MovingKey> &movingKeys()
{
    static const std::vector<MovingKey> keys = {
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::NoModifier, "End"},
        {Qt::Key_PageUp, Qt::NoModifier, "Page Up"},
        {Qt::Key_PageDown, Qt::NoModifier, "Page Down"},
        {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
        {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
    };
    return keys;
}

// Puts the current cell on (col, row) without the page acting on it (as a
// key's move: the walk's way back to where a key started).
inline void placeCurrent(TJOVStringGrid &grid, int col, int row)
{
    const auto handler = std::exchange(grid.OnSelectCell, nullptr);
    grid.setCurrent(col, row);
    grid.OnSelectCell = handler;
}

struct Walk
{
    std::set<std::pair<int, int>> reached; // (col, row) of every cell the keys reached
    std::vector<std::string> faults;       // the first few keys that did more than move
};

// The walk's faults on one line, for a failure's message.
inline std::string faultsText(const Walk &walk)
{
    std::string text;
    for (const std::string &fault : walk.faults)
        text += fault + "; ";
    return text;
}

// From the current cell, every cell the keys reach, each moving key pressed
// from each. watched() describes what else must not change (host counters,
// a page's own state); the image's bytes, the modified flag, the shown
// controls and the message boxes are watched always. Between two keys the
// walk puts the current cell back where the key started, as the keys would
// (no page acts on it).
// A long page may be walked over its first mostCells cells reached only.
inline Walk walkKeys(TJOVStringGrid &grid, FakePageHost &host, const std::function<std::string()> &watched = {},
                     std::size_t mostCells = std::size_t(-1))
{
    MessageBoxAnswerer boxes;
    Walk walk;
    grid.setFocus();
    std::vector<QPoint> todo {current(grid)};
    walk.reached.insert({grid.Col(), grid.Row()});
    const auto state = [&] { return watched ? watched() : std::string(); };
    while (!todo.empty() && walk.faults.size() < 4) {
        const QPoint from = todo.back();
        todo.pop_back();
        for (const MovingKey &key : movingKeys()) {
            placeCurrent(grid, from.x(), from.y());
            const auto bytes = host.image->bytes();
            const bool modified = host.persoModified();
            const int boxCount = boxes.count();
            const std::string before = state();
            keyToGrid(grid, key.key, key.modifiers);
            std::string fault;
            if (host.image->bytes() != bytes)
                fault = "changed the image";
            else if (host.persoModified() != modified)
                fault = "changed the modified flag";
            else if (controlShown(grid))
                fault = "opened an editor or a list";
            else if (boxes.count() != boxCount)
                fault = "showed a message box";
            else if (state() != before)
                fault = "changed " + before + " into " + state();
            else if (!grid.hasFocus())
                fault = "took the keyboard focus from the grid";
            if (!fault.empty()) {
                walk.faults.push_back(std::string(key.name) + " from " + cellName(from.x(), from.y()) + " " + fault);
                grid.setFocus();
                break;
            }
            if (walk.reached.size() < mostCells && walk.reached.insert({grid.Col(), grid.Row()}).second)
                todo.push_back(current(grid));
        }
    }
    return walk;
}

// A page of the model shown as the main window shows it, its window
// active (the grid may take the keyboard focus). prepare sets the image
// up before the page is filled.
template <class Page, class Host = FakePageHost>
struct ShownPage
{
    explicit ShownPage(TSoftMode model, const std::function<void(Host &)> &prepare = {}) : host(model)
    {
        if (prepare)
            prepare(host);
        page.reset(TStringGridFrame::create<Page>(host, nullptr));
        page->resize(1000, 700);
        page->show();
        page->initGrid();
        QApplication::setActiveWindow(page->window());
        page->Grid->setFocus();
        QApplication::processEvents();
    }
    ~ShownPage() { QApplication::setActiveWindow(nullptr); }
    TJOVStringGrid &grid() { return *page->Grid; }
    Host host;
    std::unique_ptr<Page> page;
};

} // namespace jovtest::gridinput
