#pragma once
// The current cell, as a technician meets it on every page, found by what
// the mouse and the keys do, never by what the page declares:
//
// - The keys' cells: from the cell the page starts on, each of Up, Down,
//   Left, Right, Home, End, Page Up and Page Down is pressed from every
//   cell the keys reach (breadth first, until no key brings a new cell).
//   Each press only moves: the image, the personalisation's modified mark,
//   the host's commands (a ring-tone test started or stopped), the message
//   boxes and file dialogs, the open editors, lists, menus and windows, the
//   folded rows and the page's own values stay as they were.
// - The mouse's cells: every shown cell of the page (values, greyed cells,
//   labels, title rows, headers, pictures, the fixed column) is pressed and
//   released at its centre, the current cell elsewhere; the click either
//   makes the cell it hits current (the first cell of a value drawn over
//   several) or leaves the current cell where it was. Whatever the click
//   did (a tick, an editor, a list, a fold, a box, a file dialog) is
//   undone: editors left with Escape, menus closed, boxes and file dialogs
//   cancelled, and the page opened again from the image it started with.
// - The two sets are the same: the keys reach exactly the cells a click
//   makes current, and the page starts on one of them, a value unless it
//   shows none (or, on a page where no click makes a cell current, shows no
//   focus frame). A click that folds or opens rows (a group's bar) makes
//   the bar it hit current, so that the keys reach every bar, folded and
//   open, and Space or Return there folds as the click did.
// - After every click, key, fold and unfold (each group folded with the
//   current cell inside it) and after Escape in an editor a click opened,
//   the current cell is shown, not greyed, the first cell of its value,
//   and, while the grid has the focus and no editor is open, the focus
//   frame goes round its whole value. An editor that Escape closes gives
//   the keyboard focus back to the grid.
// - A tick the image cannot hold: a click or the key that acts which
//   leaves the image as it was must neither flip what a cell shows (with
//   nothing else to see) nor mark the personalisation modified; such a
//   cell is greyed, or stores its change.
// - In a viewport of a few rows, Page Down to the end, Page Up back,
//   Ctrl+End, Ctrl+Home, End and Home each leave the current cell shown
//   whole inside the viewport and framed.
//
// Every cell is pressed, none sampled, on one offered model of each family
// that shows the page (the ATMega and 512k models, the Vesk and 3G/4G
// models, the IoT models), in the normal mode and in the French
// fire-brigade mode. The page's painting is switched off meanwhile.
#include "support/fakePageHost.h"
#include "support/messageBoxes.h"
#include "support/shownWindows.h"
#include "support/sweepStates.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "controls/openDialog.h"
#include "device/constAndDef.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace jovtest::current {

using jov::pages::TValueKind;

// The model families the sweep takes one model of.
enum class Family { atmega512k, veskNetwork, iot };
inline constexpr Family families[] = {Family::atmega512k, Family::veskNetwork, Family::iot};

inline Family familyOf(TSoftMode model)
{
    if (isIoTModel(int(model)))
        return Family::iot;
    if (isVeskModel(int(model)) || inSoftModeSet(network3GModels, int(model)))
        return Family::veskNetwork;
    return Family::atmega512k;
}

inline const char *familyName(Family family)
{
    switch (family) {
    case Family::atmega512k: return "ATMega and 512k";
    case Family::veskNetwork: return "Vesk and 3G/4G";
    case Family::iot: return "IoT";
    }
    return "";
}

using Cell = std::pair<int, int>; // column, row

inline std::string cellText(TStringGridFrame &page, int c, int r)
{
    return std::to_string(c) + "," + std::to_string(r) + " \"" + page.Grid->Cells(0, r).toStdString() + "\"";
}

inline std::string cellText(TStringGridFrame &page, Cell cell) { return cellText(page, cell.first, cell.second); }

// The cell that stands for a value drawn over several (a fixed cell
// stands for itself).
inline Cell anchorOf(TJOVStringGrid &grid, int c, int r)
{
    if (c < grid.FixedCols() || r < grid.FixedRows())
        return {c, r};
    const TGridRect area = grid.cellArea(c, r);
    return {area.Left, area.Top};
}

inline Cell currentOf(TJOVStringGrid &grid) { return anchorOf(grid, grid.Col(), grid.Row()); }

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

// The windows shown besides the page (a legend, a port window).
inline int otherWindows(TStringGridFrame &page)
{
    return int(windowsShownBeside(page.window()).size());
}

// The current cell as the user meets it: empty when it holds, else the
// fault.
inline std::string currentFault(TStringGridFrame &page)
{
    TJOVStringGrid &grid = *page.Grid;
    const int c = grid.Col(), r = grid.Row();
    if (c < 0 || r < 0 || c >= grid.ColCount() || r >= grid.RowCount())
        return {};
    if (grid.RowHeights(r) <= 0 || grid.ColWidths(c) <= 0)
        return "the current cell " + cellText(page, c, r) + " is hidden";
    if (c < grid.FixedCols() || r < grid.FixedRows())
        return {};
    if (anchorOf(grid, c, r) != Cell {c, r})
        return "the current cell " + cellText(page, c, r) + " is not the first cell of its value";
    if (grid.getDisabledCell(c, r))
        return "the current cell " + cellText(page, c, r) + " is greyed";
    if (!grid.hasFocus() || editorShown(page))
        return {};
    const TGridRect area = grid.cellArea(c, r);
    // (A group's bar is one cell across its whole row, its title too.)
    const QRect whole = grid.getAMergedCellsRect(grid.isBarRow(r) ? 0 : area.Left, area.Top, area.Right, area.Bottom);
    if (whole.width() < 6 || whole.height() < 6)
        return {};
    const QRect frame = grid.focusFrame();
    if (frame.isEmpty())
        return {}; // a page without a cell to choose; told from the clicks
    if (!whole.contains(frame) || frame.left() > whole.left() + 3 || frame.right() < whole.right() - 4
        || frame.top() > whole.top() + 3 || frame.bottom() < whole.bottom() - 4)
        return "the frame of " + cellText(page, c, r) + " does not go round its whole value (cells "
               + std::to_string(area.Left) + " to " + std::to_string(area.Right) + ")";
    return {};
}

inline void placeOn(TJOVStringGrid &grid, Cell cell)
{
    const auto select = std::exchange(grid.OnSelectCell, nullptr);
    grid.setCurrent(cell.first, cell.second);
    grid.OnSelectCell = select;
}

// What a key must leave as it was, and a click may change (then undone).
struct Look
{
    TVorloE2P::TVorloE2POctets image;
    bool modified = false;
    size_t soundTests = 0;
    size_t melodyTests = 0;
    int soundStops = 0;
    int boxes = 0;
    int fileDialogs = 0;
    bool editor = false;
    bool popup = false;
    int windows = 0;
    std::vector<int> rows;
    bool ownValues = true;
    // What the cells show (a tick the page holds before it stores it).
    size_t shown = 0;
};

// How after differs from before, told as the user sees it; empty when
// nothing did.
inline std::string lookDifference(const Look &before, const Look &after)
{
    std::string told;
    const auto add = [&](const std::string &what) { told += (told.empty() ? "" : ", ") + what; };
    if (after.image != before.image) {
        int at = 0;
        while (at < int(after.image.size()) && after.image[size_t(at)] == before.image[size_t(at)])
            ++at;
        add("changed the image (address " + std::to_string(at) + ")");
    }
    if (after.modified != before.modified)
        add("marked the personalisation modified");
    if (after.soundTests != before.soundTests)
        add("started the ring-tone test");
    if (after.melodyTests != before.melodyTests)
        add("played the ring tone shown");
    if (after.soundStops != before.soundStops)
        add("stopped the ring-tone test");
    if (after.boxes != before.boxes)
        add("opened a message box");
    if (after.fileDialogs != before.fileDialogs)
        add("opened a file dialog");
    if (after.editor != before.editor)
        add(after.editor ? "opened an editor or a list" : "closed the editor");
    if (after.popup != before.popup)
        add("opened a menu");
    if (after.windows != before.windows)
        add("opened a window");
    if (after.rows != before.rows)
        add("folded, unfolded or hid rows");
    if (after.ownValues != before.ownValues)
        add("changed the page's own values");
    if (after.shown != before.shown && after.image == before.image && after.rows == before.rows)
        add("changed what a cell shows");
    return told;
}

// A tick the image cannot hold: a click or the key that acts left the
// image as it was, yet flipped what a cell shows (nothing else seen: no
// editor, list, box, window, menu, command, fold nor value of the page's
// own) or marked the personalisation modified. Such a cell is greyed, or
// it stores its change. Empty when that holds.
// (A tick whose row keeps a state of the page's own beside the image, the
// map offered until the page is filled again, holds its change there.)
inline bool keepsOwnStateAt(TStringGridFrame &page, int row)
{
    return row >= 0 && row < int(page.rowTable().size()) && page.rowTable()[size_t(row)].keepsOwnState;
}

inline std::string tickFault(const Look &before, const Look &after, const std::string &cell)
{
    // (A value the page keeps beside the image, which has no place for it,
    // is stored there.)
    if (after.image != before.image || after.ownValues != before.ownValues)
        return {};
    if (after.modified && !before.modified)
        return "the personalisation is marked modified by " + cell + " with no byte of the image changed";
    const bool nothingElse = after.editor == before.editor && after.popup == before.popup
                             && after.windows == before.windows && after.boxes == before.boxes
                             && after.fileDialogs == before.fileDialogs && after.soundTests == before.soundTests
                             && after.melodyTests == before.melodyTests && after.soundStops == before.soundStops
                             && after.rows == before.rows;
    if (nothingElse && after.shown != before.shown)
        return "the tick " + cell + " flips with no byte of the image changed (greyed, or stored)";
    return {};
}

// The faults of the current cell a page is known to have still, each
// listed here by its page, its model (-1: every model) and the start of
// its text, with the reason it stays: the sweep tells each as it meets it
// ("known fault") instead of failing, and fails on any other.
struct KnownFault
{
    const char *page;
    int model;
    const char *fault;
    const char *why;
};
inline const std::vector<KnownFault> &knownFaults()
{
    static const std::vector<KnownFault> faults = {
    };
    return faults;
}

inline const KnownFault *knownFault(const std::string &page, int model, const std::string &fault)
{
    for (const KnownFault &known : knownFaults())
        if (page.find(known.page) != std::string::npos && (known.model < 0 || known.model == model) && fault.rfind(known.fault, 0) == 0)
            return &known;
    return nullptr;
}

// One page on one model and mode: opened again (from the image it
// started with) whenever a click changed it.
struct Rig
{
    FakePageHost &host;
    // Makes the page, filled from the host's image; null when not shown.
    std::function<std::unique_ptr<TStringGridFrame>()> make;
    // The page's own values, besides the image: a test of them as they are
    // now against them as they were at the opening.
    std::function<std::function<bool()>(TStringGridFrame &)> ownValues;
    std::string on;
    // The kit's pages are filled once shown (the pages of their own come
    // filled).
    bool fillAfterShow = true;
    // Every folded group opened once the page is shown, as a technician
    // opens them to reach their rows.
    bool unfold = false;
    // The action taken on the page each time it opens (a tick flipped, a
    // list's item chosen, an editor given a new value); none: as filled.
    const states::Action *state = nullptr;
    // Whether the trial runs again after a single action (the normal mode
    // only: the fire-brigade mode runs on the page as filled).
    bool afterActions = true;

    std::unique_ptr<TStringGridFrame> page;
    std::function<bool()> sameOwnValues;
    TVorloE2P::TVorloE2POctets image0;
    Cell start {-1, -1};
    MessageBoxAnswerer answers {std::vector<int> {mrCancel}};
    int fileDialogs = 0;
    TOpenDialogHook previousHook;
    int faults = 0;

    Rig(FakePageHost &h, std::function<std::unique_ptr<TStringGridFrame>()> m,
        std::function<std::function<bool()>(TStringGridFrame &)> own, std::string where)
        : host(h), make(std::move(m)), ownValues(std::move(own)), on(std::move(where))
    {
        image0 = host.image->bytes();
        previousHook = setOpenDialogHook([this](TOpenDialog &) {
            ++fileDialogs;
            return false;
        });
    }
    ~Rig()
    {
        if (page) {
            if (editorShown(*page))
                page->hideActiveCtrl();
            page.reset();
        }
        setOpenDialogHook(previousHook);
        QApplication::setActiveWindow(nullptr);
    }

    TJOVStringGrid &grid() { return *page->Grid; }

    // The page shown and filled from the first image, every cell in view,
    // the grid focused; false when the model does not show it.
    bool open()
    {
        closeWindows();
        page.reset();
        host.image->bytes() = image0;
        host.modified = false;
        page = make();
        if (!page)
            return false;
        page->resize(1000, 700);
        page->show();
        if (fillAfterShow)
            page->initGrid();
        page->setUpdatesEnabled(false);
        QApplication::setActiveWindow(page->window());
        page->setGridOptions();
        if (unfold)
            for (int r = 0; r < int(page->rowTable().size()); ++r)
                if (page->rowTable()[size_t(r)].value.kind == TValueKind::Group && page->isGroupFolded(r))
                    page->setGroupFolded(r, false);
        fit();
        grid().setFocus();
        if (state) {
            const bool taken = states::replay(*page, *state);
            if (editorShown(*page))
                page->hideActiveCtrl();
            closeWindows();
            QApplication::setActiveWindow(page->window());
            fit();
            grid().setFocus();
            if (!taken)
                expect("the action could not be taken again", "the page was opened again");
            // What the action stored is the page's image from now on.
            host.modified = false;
        }
        sameOwnValues = ownValues ? ownValues(*page) : nullptr;
        still = look();
        return true;
    }
    // The page as opened: what a key must leave as it is.
    Look still;
    // The cells whose click folded or opened rows (a group's bar).
    std::set<Cell> bars;

    // Every cell in view at once: the page made as large as its grid needs
    // (its layout gives the grid the room).
    void fit()
    {
        TJOVStringGrid &g = grid();
        int width = 0, height = 0;
        for (int c = 0; c < g.ColCount(); ++c)
            width += std::max(g.ColWidths(c), 0) + g.GridLineWidth();
        for (int r = 0; r < g.RowCount(); ++r)
            height += std::max(g.RowHeights(r), 0) + g.GridLineWidth();
        const QSize grow(std::max(0, width + 40 - g.viewport()->width()), std::max(0, height + 40 - g.viewport()->height()));
        if (!grow.isEmpty() || grow.width() > 0 || grow.height() > 0) {
            page->resize(page->size() + grow);
            QApplication::processEvents();
            if (g.viewport()->width() < width + 40 || g.viewport()->height() < height + 40)
                g.resize(g.size() + QSize(std::max(0, width + 40 - g.viewport()->width()),
                                          std::max(0, height + 40 - g.viewport()->height())));
        }
        g.setTopRow(g.FixedRows());
        g.setLeftCol(g.FixedCols());
    }

    Look look()
    {
        Look l;
        l.image = host.image->bytes();
        l.modified = host.modified;
        l.soundTests = host.soundTests.size();
        l.melodyTests = host.melodyTests.size();
        l.soundStops = host.soundStops;
        l.boxes = answers.count();
        l.fileDialogs = fileDialogs;
        l.editor = editorShown(*page);
        l.popup = QApplication::activePopupWidget() != nullptr;
        l.windows = otherWindows(*page);
        TJOVStringGrid &g = grid();
        l.rows.reserve(size_t(g.RowCount() + g.ColCount()));
        for (int r = 0; r < g.RowCount(); ++r)
            l.rows.push_back(g.RowHeights(r) > 0);
        for (int c = 0; c < g.ColCount(); ++c)
            l.rows.push_back(g.ColWidths(c) > 0);
        l.ownValues = !sameOwnValues || sameOwnValues();
        QString cells;
        for (int r = 0; r < g.RowCount(); ++r)
            if (g.RowHeights(r) > 0)
                for (int c = 0; c < g.ColCount(); ++c)
                    cells += g.Cells(c, r) + QChar(u'\t');
        l.shown = qHash(cells);
        return l;
    }

    // The page's class (its type's name holds it) and the model, as the
    // known faults name them.
    std::string pageName;
    int model = -1;

    void expect(const std::string &fault, const std::string &after)
    {
        if (fault.empty())
            return;
        if (const KnownFault *known = knownFault(pageName, model, fault)) {
            std::fprintf(stderr, "known fault (%s): %s, after %s, %s\n", known->why, fault.c_str(), after.c_str(),
                         on.c_str());
            return;
        }
        // The first few told in full, the rest counted.
        if (++faults <= 6)
            ADD_FAILURE() << fault << ", after " << after << ", " << on;
    }

    // A current cell hidden while no frame shows is a fault only on a page
    // where a click makes some cell current (told once that is known).
    std::vector<std::pair<std::string, std::string>> unframedHidden;
    void expectCurrent(const std::string &after)
    {
        const std::string fault = currentFault(*page);
        const int c = grid().Col(), r = grid().Row();
        if (!fault.empty() && grid().focusFrame().isEmpty() && c >= 0 && r >= 0 && c < grid().ColCount()
            && r < grid().RowCount() && (grid().RowHeights(r) <= 0 || grid().ColWidths(c) <= 0)) {
            unframedHidden.emplace_back(fault, after);
            return;
        }
        expect(fault, after);
    }

    // Windows a click opened (a legend, a port window) closed.
    void closeWindows()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            QApplication::processEvents();
        }
        for (QWidget *top : windowsShownBeside(page ? page->window() : nullptr))
            top->close();
    }

    // What a click changed undone: a tick or a fold by a second click
    // where that gives the page back as it opened, else the page opened
    // again.
    void undoClick(const QPoint &at)
    {
        const Look now = look();
        if (lookDifference(still, now).empty())
            return;
        const bool second = !now.editor && !now.popup && now.windows == still.windows && now.boxes == still.boxes
                            && now.fileDialogs == still.fileDialogs && now.soundTests == still.soundTests
                            && now.melodyTests == still.melodyTests && now.soundStops == still.soundStops;
        if (second) {
            clickAt(grid().viewport(), at);
            closeAndExpect("a second click");
            host.modified = still.modified;
            if (lookDifference(still, look()).empty())
                return;
        }
        open();
    }

    // A menu the click opened is closed, and the page's window is active
    // again, as the desktop makes it once a menu goes (the headless platform
    // activates the menu after it showed); an open editor is left with
    // Escape, which gives the keyboard focus back to the grid.
    void closeAndExpect(const std::string &after)
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            QApplication::processEvents();
            QApplication::setActiveWindow(page->window());
        }
        if (!editorShown(*page))
            return;
        QWidget *control = page->ActiveCtrl();
        QWidget *focused = QApplication::focusWidget();
        const bool typing = focused && (focused == control || control->isAncestorOf(focused));
        press(editorKeyTarget(control), Qt::Key_Escape);
        const bool closed = !control->isVisible();
        if (page->ActiveCtrl() == control && control->isVisible())
            page->hideActiveCtrl();
        if (typing && closed && !grid().hasFocus())
            expect("Escape in the editor of " + cellText(*page, grid().Col(), grid().Row())
                       + " leaves the keyboard focus on " + focusName(),
                   after);
        expectCurrent(after + " and Escape");
    }
};

inline const std::vector<std::pair<int, const char *>> &moveKeys()
{
    static const std::vector<std::pair<int, const char *>> keys = {
        {Qt::Key_Up, "Up"},     {Qt::Key_Down, "Down"},      {Qt::Key_Left, "Left"},         {Qt::Key_Right, "Right"},
        {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"},        {Qt::Key_PageUp, "Page Up"},    {Qt::Key_PageDown, "Page Down"}};
    return keys;
}

// A key up or down, pressed from a cell, and the cell it left current.
struct VerticalMove
{
    Cell from;
    Cell to;
    int dir; // 1 down, -1 up
    std::string key;
};

// The cells the keys reach from the start, each key pressed from each;
// a key that did more than move is a fault (the page is then opened
// again). Where the keys up and down went is noted in moves.
inline std::set<Cell> walkTheKeys(Rig &rig, std::vector<VerticalMove> &moves)
{
    std::set<Cell> reached {rig.start};
    std::deque<Cell> next {rig.start};
    while (!next.empty()) {
        const Cell from = next.front();
        next.pop_front();
        for (const auto &[key, name] : moveKeys()) {
            TJOVStringGrid *grid = &rig.grid();
            if (currentOf(*grid) != from) {
                placeOn(*grid, from);
                if (currentOf(*grid) != from) {
                    // Only the page's start holds a cell the grid does not
                    // place on: the page opened again.
                    rig.open();
                    grid = &rig.grid();
                    if (currentOf(*grid) != from)
                        break;
                }
            }
            grid->setFocus();
            const std::string after = std::string(name) + " from " + cellText(*rig.page, from);
            keyTo(grid, key);
            const Look moved = rig.look();
            const std::string did = lookDifference(rig.still, moved);
            const Cell to = currentOf(*grid);
            if (!did.empty()) {
                // The key moved too: the walk goes on from where it landed.
                rig.expect("a move key " + did, after);
                rig.closeAndExpect(after);
                rig.open();
            } else {
                rig.expectCurrent(after);
            }
            if (key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_Down || key == Qt::Key_PageDown)
                moves.push_back({from, to, key == Qt::Key_Down || key == Qt::Key_PageDown ? 1 : -1, name});
            if (reached.insert(to).second)
                next.push_back(to);
        }
    }
    return reached;
}

// The cells the keys reach from some cells on the page as it stands (after a
// click that acted, which may have changed the cells that act), without
// opening it again; the walk stops once it reaches until, or when a key
// did more than move.
inline std::set<Cell> keysReachNow(Rig &rig, const std::set<Cell> &from, std::optional<Cell> until = std::nullopt)
{
    std::set<Cell> reached = from;
    std::deque<Cell> next(from.begin(), from.end());
    const Look before = rig.look();
    while (!next.empty() && !(until && reached.count(*until))) {
        const Cell at = next.front();
        next.pop_front();
        for (const auto &[key, name] : moveKeys()) {
            TJOVStringGrid &grid = rig.grid();
            placeOn(grid, at);
            if (currentOf(grid) != at)
                break; // (a cell the grid does not place on)
            grid.setFocus();
            keyTo(&grid, key);
            if (!lookDifference(before, rig.look()).empty())
                return reached;
            const Cell to = currentOf(grid);
            if (reached.insert(to).second)
                next.push_back(to);
        }
    }
    return reached;
}

// Whether the keys reach cell on the page as it stands: from the cells
// they reached before, or, where the click made cells act that none of
// those lead to (a record it defined on a page of none), from a cell the
// keys leave it for.
inline bool keysReachNowCell(Rig &rig, const std::set<Cell> &before, Cell cell)
{
    if (keysReachNow(rig, before, cell).count(cell))
        return true;
    // (The cells one key away from it, each walked from until it comes back.)
    std::set<Cell> near;
    for (const auto &[key, name] : moveKeys()) {
        placeOn(rig.grid(), cell);
        if (currentOf(rig.grid()) != cell)
            return false;
        rig.grid().setFocus();
        keyTo(&rig.grid(), key);
        near.insert(currentOf(rig.grid()));
    }
    near.erase(cell);
    for (const Cell &other : near)
        if (keysReachNow(rig, {other}, cell).count(cell))
            return true;
    return false;
}

// Up and Down go to the next row holding a cell a click makes current: a
// key up or down (Page Up and Page Down too) that lands on a cell not
// beyond the one it left (a value drawn beside the rows left), or Up or
// Down, Page Up or Page Down staying while such a cell lies beyond, is a
// fault (on the first or last page of rows they go to its first or last).
inline void expectVerticalMovesGoOn(Rig &rig, const std::vector<VerticalMove> &moves, const std::set<Cell> &chosen)
{
    TJOVStringGrid &grid = rig.grid();
    const auto beyond = [&](const Cell &cell, const Cell &from, int dir) {
        const TGridRect area = grid.cellArea(cell.first, cell.second);
        const TGridRect left = grid.cellArea(from.first, from.second);
        return dir > 0 ? area.Top > left.Bottom : area.Bottom < left.Top;
    };
    for (const VerticalMove &move : moves) {
        const std::string after = move.key + " from " + cellText(*rig.page, move.from);
        if (move.to != move.from) {
            if (!beyond(move.to, move.from, move.dir))
                rig.expect(move.key + " brings " + cellText(*rig.page, move.to) + ", which is not "
                               + (move.dir > 0 ? "below" : "above") + " the cell it left",
                           after);
            continue;
        }
        const auto further = std::find_if(chosen.begin(), chosen.end(),
                                          [&](const Cell &cell) { return beyond(cell, move.from, move.dir); });
        if (further != chosen.end())
            rig.expect(move.key + " stays, though a click makes " + cellText(*rig.page, *further) + " current "
                           + (move.dir > 0 ? "below" : "above"),
                       after);
    }
}

// A page of commands that keeps a cell of the keys of its own over its grid
// (the encryption page) is walked the same way: from the cell it starts on,
// each moving key is pressed from every cell the keys reach, on the page
// opened afresh and brought there by the keys that first reached it. A key
// changes nothing but the keys' cell; a key up or down lands beyond the
// cell it leaves, and stays only where no cell the keys reach lies beyond.
template <class Page>
void expectOwnKeyCellMovesGoOn(const std::function<std::unique_ptr<Page>()> &open,
                               const std::function<std::function<bool()>(Page &)> &still, const std::string &on)
{
    const auto cellOf = [](QPoint p) { return Cell{p.x(), p.y()}; };
    const auto text = [](const Cell &c) { return std::to_string(c.first) + "," + std::to_string(c.second); };
    std::map<Cell, std::vector<int>> paths;
    std::map<Cell, QRect> areas;
    std::vector<VerticalMove> moves;
    std::deque<Cell> next;
    {
        const std::unique_ptr<Page> page = open();
        if (!page)
            return;
        const Cell start = cellOf(page->keyCell());
        paths[start] = {};
        areas[start] = page->cellArea(start.first, start.second);
        next.push_back(start);
    }
    while (!next.empty()) {
        const Cell from = next.front();
        next.pop_front();
        for (const auto &[key, name] : moveKeys()) {
            const std::unique_ptr<Page> page = open();
            page->Grid->setFocus();
            for (const int k : paths[from])
                keyTo(page->Grid, k);
            const std::function<bool()> unchanged = still(*page);
            keyTo(page->Grid, key);
            const Cell to = cellOf(page->keyCell());
            const std::string after = std::string(name) + " from " + text(from) + ", " + on;
            if (!unchanged()) {
                ADD_FAILURE() << "a move key did more than move, " << after;
                continue;
            }
            areas.emplace(to, page->cellArea(to.first, to.second));
            if (key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_Down || key == Qt::Key_PageDown)
                moves.push_back({from, to, key == Qt::Key_Down || key == Qt::Key_PageDown ? 1 : -1, name});
            if (!paths.count(to)) {
                paths[to] = paths[from];
                paths[to].push_back(key);
                next.push_back(to);
            }
        }
    }
    const auto beyond = [&](const Cell &cell, const Cell &from, int dir) {
        return dir > 0 ? areas[cell].top() > areas[from].bottom() : areas[cell].bottom() < areas[from].top();
    };
    for (const VerticalMove &move : moves) {
        const std::string after = move.key + " from " + text(move.from) + ", " + on;
        if (move.to != move.from) {
            EXPECT_TRUE(beyond(move.to, move.from, move.dir))
                << move.key << " brings " << text(move.to) << ", which is not "
                << (move.dir > 0 ? "below" : "above") << " the cell it left, " << after;
            continue;
        }
        for (const auto &[cell, path] : paths)
            if (beyond(cell, move.from, move.dir)) {
                ADD_FAILURE() << move.key << " stays, though the keys reach " << text(cell)
                              << (move.dir > 0 ? " below, " : " above, ") << after;
                break;
            }
    }
}

// The push buttons a page draws inside its cells (the logo buttons under
// their labels) that can act now: where each is pressed.
inline std::vector<std::pair<Cell, QPoint>> actingCellButtons(Rig &rig)
{
    std::vector<std::pair<Cell, QPoint>> buttons;
    TJOVStringGrid &grid = rig.grid();
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < rig.page->stateCol(); ++c)
            if (grid.ColWidths(c) > 0 && grid.RowHeights(r) > 0)
                if (const TStringGridFrame::TCellButton button = rig.page->cellButton(c, r);
                    button.enabled && !button.rect.isEmpty())
                    buttons.emplace_back(Cell {c, r}, button.rect.center());
    return buttons;
}

// A push button inside a cell (a logo button under its label) pressed:
// it acts, and leaves current a cell of its row that the keys reach from
// the cells before, so that Space or Return there acts as the press did.
inline void expectCellButtonReached(Rig &rig, const std::set<Cell> &before, Cell cell, QPoint at,
                                    const std::string &after)
{
    TJOVStringGrid &grid = rig.grid();
    const Look still = rig.look();
    const Cell was = currentOf(grid);
    grid.setFocus();
    clickAt(grid.viewport(), at);
    const Look pressed = rig.look();
    const Cell now = currentOf(grid);
    const std::string on = "a press on the button of " + cellText(*rig.page, cell) + ", " + after;
    if (lookDifference(still, pressed).empty())
        rig.expect("the button of " + cellText(*rig.page, cell) + " can act but its press does nothing", on);
    else if (now.second != cell.second)
        rig.expect("the button acted and left current " + cellText(*rig.page, now)
                       + ", a cell of another row: no key acts as it did",
                   on);
    rig.closeAndExpect(on);
    if (now.second == cell.second && now != was && !keysReachNowCell(rig, before, now))
        rig.expect("the button acted and left current " + cellText(*rig.page, now) + ", which the keys never reach", on);
}

// The cells a click makes current, each shown cell pressed at its centre
// with the current cell elsewhere.
inline std::set<Cell> clickEveryCell(Rig &rig, const std::set<Cell> &reached)
{
    std::set<Cell> chosen;
    std::vector<Cell> cells;
    std::set<Cell> buttonsAtOpen;
    for (const auto &[button, at] : actingCellButtons(rig))
        buttonsAtOpen.insert(button);
    {
        TJOVStringGrid &grid = rig.grid();
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < rig.page->stateCol(); ++c)
                if (grid.ColWidths(c) > 0 && grid.RowHeights(r) > 0)
                    cells.emplace_back(c, r);
    }
    for (const Cell &cell : cells) {
        TJOVStringGrid *grid = &rig.grid();
        const Cell hit = anchorOf(*grid, cell.first, cell.second);
        // The current cell elsewhere: the start, or another cell the keys
        // reach when the start is the one hit.
        Cell from = rig.start;
        if (from == hit)
            for (const Cell &other : reached)
                if (other != hit) {
                    from = other;
                    break;
                }
        if (currentOf(*grid) != from) {
            placeOn(*grid, from);
            if (currentOf(*grid) != from) {
                rig.open();
                grid = &rig.grid();
            }
        }
        grid->setFocus();
        // (A page with no cell framed, its current cell hidden, may frame
        // the cell nearest to it once a click gave it one.)
        const bool framed = !grid->focusFrame().isEmpty();
        if (!grid->viewport()->rect().contains(grid->CellRect(cell.first, cell.second).center()))
            rig.fit();
        const QRect rect = grid->CellRect(cell.first, cell.second);
        if (rect.isEmpty() || !grid->viewport()->rect().contains(rect.center())) {
            rig.expect("the cell " + cellText(*rig.page, cell) + " cannot be brought into view", "the clicks");
            continue;
        }
        const std::string after = "a click on " + cellText(*rig.page, cell);
        clickAt(grid->viewport(), rect.center());
        const Cell now = currentOf(*grid);
        const Look clicked = rig.look();
        if (!keepsOwnStateAt(*rig.page, cell.second))
            rig.expect(tickFault(rig.still, clicked, cellText(*rig.page, cell)), after);
        // A click on a label acting for its value (an editor or a list
        // opened over that value) makes the value current.
        bool editorOverNow = false;
        if (clicked.editor) {
            const TGridRect area = grid->cellArea(now.first, now.second);
            const QRect whole = grid->getAMergedCellsRect(area.Left, area.Top, area.Right, area.Bottom);
            const QRect editor(rig.page->ActiveCtrl()->mapTo(grid->viewport(), QPoint(0, 0)), rig.page->ActiveCtrl()->size());
            editorOverNow = !whole.isEmpty() && editor.intersects(whole);
        }
        const bool acted = clicked.rows == rig.still.rows && !lookDifference(rig.still, clicked).empty();
        // A click that folds or opens rows and does nothing else (a group's
        // bar) leaves current the bar it hit, one the keys reach: Space or
        // Return there folds as the click did.
        const bool folded = clicked.rows != rig.still.rows && clicked.image == rig.still.image && !clicked.editor
                            && !clicked.popup && clicked.windows == rig.still.windows
                            && clicked.boxes == rig.still.boxes && clicked.fileDialogs == rig.still.fileDialogs;
        if (folded) {
            if (now.second != cell.second)
                rig.expect("the click folded or opened rows and left current " + cellText(*rig.page, now)
                               + ", not the bar it hit: no key folds them",
                           after);
            else if (!reached.count(now))
                rig.expect("the click folded or opened rows and left current " + cellText(*rig.page, now)
                               + ", which the keys never reach",
                           after);
            else
                rig.bars.insert(now);
        }
        // (A click that acted may have made the cell before one that no
        // longer acts, or the cell it left current one that acts now:
        // the keys, pressed on the page as the click left it, tell.)
        bool movedOff = false, unreached = false;
        if (now == hit && (hit != from || hit == rig.start))
            chosen.insert(hit);
        else if (now != from && clicked.rows == rig.still.rows && framed && !editorOverNow)
            movedOff = true;
        rig.expectCurrent(after);
        // A click that acted (anything but a fold) leaves current the cell
        // it acted on, one the keys reach; an editor or a list it opened
        // stands over that cell.
        if (acted) {
            if (!reached.count(now))
                unreached = true;
            else if (clicked.editor) {
                const TGridRect area = grid->cellArea(now.first, now.second);
                const QRect whole = grid->getAMergedCellsRect(area.Left, area.Top, area.Right, area.Bottom);
                const QRect editor(rig.page->ActiveCtrl()->mapTo(grid->viewport(), QPoint(0, 0)),
                                   rig.page->ActiveCtrl()->size());
                if (!whole.isEmpty() && !editor.intersects(whole))
                    rig.expect("the click opened an editor or a list away from the current cell "
                                   + cellText(*rig.page, now),
                               after);
            }
        }
        // A click that made a button inside a cell able to act (the tick
        // that lets a logo be loaded): the button is one the keys reach.
        if (acted && !clicked.editor && !clicked.popup && clicked.windows == rig.still.windows
            && clicked.boxes == rig.still.boxes && clicked.fileDialogs == rig.still.fileDialogs)
            for (const auto &[button, at] : actingCellButtons(rig))
                if (!buttonsAtOpen.count(button))
                    expectCellButtonReached(rig, reached, button, at, after);
        rig.closeAndExpect(after);
        if (movedOff && acted && !keysReachNow(rig, {now}).count(from))
            movedOff = false;
        if (movedOff)
            rig.expect("the click made " + cellText(*rig.page, now) + " current, neither the cell hit nor the one before",
                       after);
        if (unreached && !keysReachNowCell(rig, reached, now))
            rig.expect("the click acted (" + lookDifference(rig.still, clicked) + ") and left current "
                           + cellText(*rig.page, now) + ", which the keys never reach",
                       after);
        rig.undoClick(rect.center());
    }
    // The buttons inside cells that act on the page as opened, each pressed
    // with the current cell at the start.
    for (const auto &[button, at] : actingCellButtons(rig)) {
        rig.open();
        expectCellButtonReached(rig, reached, button, at, "the page was shown");
        rig.undoClick(at);
    }
    // The start, hit while current (no other cell reached): hit again from
    // another cell a click made current.
    if (chosen.count(rig.start) && std::none_of(reached.begin(), reached.end(), [&](const Cell &c) { return c != rig.start; })) {
        const auto other = std::find_if(chosen.begin(), chosen.end(), [&](const Cell &c) { return c != rig.start; });
        if (other != chosen.end()) {
            chosen.erase(rig.start);
            for (const Cell &cell : cells) {
                if (anchorOf(rig.grid(), cell.first, cell.second) != rig.start)
                    continue;
                placeOn(rig.grid(), *other);
                if (currentOf(rig.grid()) != *other)
                    break;
                const QRect rect = rig.grid().CellRect(cell.first, cell.second);
                clickAt(rig.grid().viewport(), rect.center());
                if (currentOf(rig.grid()) == rig.start)
                    chosen.insert(rig.start);
                rig.closeAndExpect("a click on " + cellText(*rig.page, cell));
                rig.undoClick(rect.center());
            }
        }
    }
    return chosen;
}

// Each group folded and unfolded with the current cell inside it.
inline void foldEveryGroup(Rig &rig, const std::set<Cell> &reached)
{
    // The table's headers and groups, kept: the page is made again after
    // each header.
    std::vector<bool> header;
    std::vector<int> group;
    for (const auto &row : rig.page->rowTable()) {
        header.push_back(row.value.kind == TValueKind::Group);
        group.push_back(row.group);
    }
    const int headers = int(header.size());
    for (int h = rig.grid().FixedRows(); h < headers && h < rig.grid().RowCount(); ++h) {
        if (!header[size_t(h)] || rig.grid().RowHeights(h) <= 0)
            continue;
        const auto inside = std::find_if(reached.begin(), reached.end(), [&](const Cell &cell) {
            return cell.second > h && cell.second < headers && group[size_t(cell.second)] == h;
        });
        if (inside != reached.end())
            placeOn(rig.grid(), *inside);
        const int bar = rig.grid().FixedCols();
        for (const char *fold : {"folding", "unfolding"}) {
            rig.grid().setFocus();
            const QRect rect = rig.grid().CellRect(bar, h);
            if (rect.isEmpty())
                break;
            clickAt(rig.grid().viewport(), rect.center());
            const std::string after = std::string(fold) + " the group " + cellText(*rig.page, bar, h);
            rig.expectCurrent(after);
            rig.closeAndExpect(after);
        }
        rig.open();
    }
}

// From every cell the keys reach, the key that acts on the current cell
// does something the user sees: a value changed, an editor, a list, a
// menu, a box, a file dialog or a window opened, a command asked, rows
// folded. The three keys that act take turns over the cells (Space,
// Return, F2, Space...): each acts as a click on the cell.
inline void expectKeysAct(Rig &rig, const std::set<Cell> &reached)
{
    static const std::pair<int, const char *> acting[] = {
        {Qt::Key_Space, "Space"}, {Qt::Key_Return, "Return"}, {Qt::Key_F2, "F2"}};
    size_t turn = 0;
    for (const Cell &cell : reached) {
        const auto &[key, name] = acting[turn++ % std::size(acting)];
        TJOVStringGrid *grid = &rig.grid();
        if (currentOf(*grid) != cell) {
            placeOn(*grid, cell);
            if (currentOf(*grid) != cell) {
                rig.open();
                grid = &rig.grid();
                if (currentOf(*grid) != cell)
                    continue;
            }
        }
        grid->setFocus();
        const std::string after = std::string(name) + " on " + cellText(*rig.page, cell);
        keyTo(grid, key, key == Qt::Key_Space ? QStringLiteral(" ") : key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        const Look acted = rig.look();
        const std::string did = lookDifference(rig.still, acted);
        if (did.empty()) {
            rig.expect("the keys reach " + cellText(*rig.page, cell) + ", where " + name + " does nothing", after);
            continue;
        }
        if (!keepsOwnStateAt(*rig.page, cell.second))
            rig.expect(tickFault(rig.still, acted, cellText(*rig.page, cell)), after);
        rig.closeAndExpect(after);
        if (!lookDifference(rig.still, rig.look()).empty())
            rig.open();
    }
}

// The trial on the page as it opens, or with every group open.
inline void expectKeysAndClicksAgreeOnce(Rig &rig, bool folds = true)
{
    rig.bars.clear();
    rig.start = currentOf(rig.grid());
    rig.expectCurrent("the page was shown");
    std::vector<VerticalMove> moves;
    const std::set<Cell> reached = walkTheKeys(rig, moves);
    const std::set<Cell> chosen = clickEveryCell(rig, reached);
    if (!chosen.empty())
        expectKeysAct(rig, reached);
    if (!chosen.empty())
        for (const auto &[fault, after] : rig.unframedHidden)
            rig.expect(fault, after);
    rig.unframedHidden.clear();
    if (chosen.empty()) {
        rig.open();
        if (!rig.grid().focusFrame().isEmpty())
            rig.expect("a page where no click makes a cell current frames " + cellText(*rig.page, rig.start),
                       "the page was shown");
        if (reached.size() > 1)
            rig.expect("the keys move on a page where no click makes a cell current (to "
                           + cellText(*rig.page, *std::next(reached.begin())) + ")",
                       "the keys");
    } else {
        rig.open();
        // The page opens on its first cell (the top row holding one, in it
        // the leftmost), as it first shows with its groups as they start: a
        // value, a group's bar only where no value is shown.
        const auto first = std::min_element(chosen.begin(), chosen.end(), [&](const Cell &a, const Cell &b) {
            return std::make_tuple(rig.bars.count(a), a.second, a.first)
                   < std::make_tuple(rig.bars.count(b), b.second, b.first);
        });
        if (!rig.unfold && !rig.state && *first != rig.start)
            rig.expect("the page starts on " + cellText(*rig.page, rig.start) + ", not on its first cell "
                           + cellText(*rig.page, *first),
                       "the page was shown");
        expectVerticalMovesGoOn(rig, moves, chosen);
        for (const Cell &cell : reached)
            if (!chosen.count(cell))
                rig.expect(cell == rig.start ? "the page starts on " + cellText(*rig.page, cell)
                                                   + ", which a click does not make current"
                                             : "the keys reach " + cellText(*rig.page, cell)
                                                   + ", which a click does not make current",
                           "the keys");
        for (const Cell &cell : chosen)
            if (!reached.count(cell))
                rig.expect("a click makes " + cellText(*rig.page, cell) + " current, which the keys never reach",
                           "the clicks");
    }
    if (folds)
        foldEveryGroup(rig, reached);
    if (!chosen.empty())
        for (const auto &[fault, after] : rig.unframedHidden)
            rig.expect(fault, after);
    rig.unframedHidden.clear();
    if (rig.faults > 6)
        ADD_FAILURE() << rig.faults << " faults of the current cell in all, " << rig.on;
}

// The states one action reaches, at most this many a page, model and
// mode, spread over the actions the page offers (sweepStates.h); each
// model keeps other ones.
// (JOV_SWEEP_STATES sets another number, 0 for none: to measure what the
// states cost, or to try more.)
inline size_t statesSampled()
{
    bool set = false;
    const int states = qEnvironmentVariableIntValue("JOV_SWEEP_STATES", &set);
    return set && states >= 0 ? size_t(states) : 1;
}
// The cells acted on to find those actions, spread over the page.
inline constexpr size_t cellsTriedForStates = 8;

// The trial again after each of a few single actions of the technician.
inline void expectKeysAndClicksAgreeAfterActions(Rig &rig)
{
    const std::string on = rig.on;
    if (statesSampled() == 0 || !rig.afterActions)
        return;
    const states::Opener opener = [&rig]() -> TStringGridFrame * {
        rig.state = nullptr;
        return rig.open() ? rig.page.get() : nullptr;
    };
    const std::vector<states::Action> actions = states::sample(states::actionsOf(opener, *rig.host.image, cellsTriedForStates), statesSampled(),
                       size_t(std::max(rig.model, 0)));
    for (const states::Action &action : actions) {
        rig.state = &action;
        rig.on = on + ", after " + action.name;
        rig.faults = 0;
        // (The folds were tried on the page as filled.)
        if (rig.open())
            expectKeysAndClicksAgreeOnce(rig, false);
    }
    rig.state = nullptr;
    rig.on = on;
    rig.faults = 0;
}

// The keys that go a page or to an end, in a viewport of a few rows (the
// scroll bars shown): the cell they leave current is shown whole inside
// the viewport, and framed.
inline void expectLongMovesShowTheCell(Rig &rig)
{
    if (!rig.open())
        return;
    TJOVStringGrid *grid = &rig.grid();
    if (grid->focusFrame().isEmpty())
        return; // a page without a cell to choose
    // A third of the rows in view, three at least, under the fixed ones.
    int fixed = 0, scrolled = 0, tallest = 0;
    for (int r = 0; r < grid->RowCount(); ++r)
        if (const int h = grid->RowHeights(r); h > 0) {
            (r < grid->FixedRows() ? fixed : scrolled) += h + grid->GridLineWidth();
            if (r >= grid->FixedRows())
                tallest = std::max(tallest, h + grid->GridLineWidth());
        }
    const int room = fixed + std::max({scrolled / 3, 3 * (grid->DefaultRowHeight() + grid->GridLineWidth()), tallest});
    if (room >= grid->viewport()->height() - 40 - grid->DefaultRowHeight())
        return; // (no longer than a few rows: nothing to scroll)
    rig.page->resize(rig.page->width(), rig.page->height() - (grid->viewport()->height() - room));
    QApplication::processEvents();
    grid->setFocus();
    const auto expectShown = [&](const std::string &after) {
        const TGridRect area = grid->cellArea(grid->Col(), grid->Row());
        QRect whole;
        for (int r = area.Top; r <= area.Bottom; ++r)
            for (int c = area.Left; c <= area.Right; ++c)
                if (const QRect cell = grid->CellRect(c, r); !cell.isEmpty())
                    whole = whole.united(cell);
        const QRect view = grid->viewport()->rect();
        // (A value taller than the rows in view shows its top.)
        const bool tall = whole.height() > view.height() - fixed;
        if (whole.isEmpty() || !view.contains(tall ? QRect(whole.topLeft(), QSize(whole.width(), 1)) : whole)
            || grid->RowHeights(area.Top) <= 0) {
            rig.expect("the current cell " + cellText(*rig.page, grid->Col(), grid->Row())
                           + " is not shown whole in a viewport of " + std::to_string(view.height()) + " px",
                       after);
            return;
        }
        if (grid->focusFrame().isEmpty())
            rig.expect("the current cell " + cellText(*rig.page, grid->Col(), grid->Row()) + " is not framed", after);
        else
            rig.expectCurrent(after);
    };
    // The first and the last cell the keys reach bring the rows above and
    // below them into view (where they fit with it), however the keys came
    // there: no key could bring those rows back.
    const auto firstAndLast = [&]() {
        std::pair<Cell, Cell> ends;
        for (const auto &[key, end] : {std::pair{Qt::Key_Home, &ends.first}, std::pair{Qt::Key_End, &ends.second}}) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier);
            QApplication::sendEvent(grid, &down);
            *end = currentOf(*grid);
        }
        return ends;
    }();
    const auto expectEndRowsShown = [&](const std::string &after) {
        const Cell at = currentOf(*grid);
        if (at != firstAndLast.first && at != firstAndLast.second)
            return;
        const TGridRect area = grid->cellArea(grid->Col(), grid->Row());
        int first = grid->FixedRows(), last = grid->RowCount() - 1;
        while (first < grid->RowCount() && grid->RowHeights(first) <= 0)
            ++first;
        while (last > first && grid->RowHeights(last) <= 0)
            --last;
        const bool top = at == firstAndLast.first;
        int need = fixed;
        for (int r = top ? first : area.Top; r <= (top ? area.Bottom : last); ++r)
            if (grid->RowHeights(r) > 0)
                need += grid->RowHeights(r) + grid->GridLineWidth();
        if (need > grid->viewport()->height())
            return;
        // (The row in the current cell's column, which is in view.)
        const QRect edge = grid->CellRect(area.Left, top ? first : last);
        if (edge.isEmpty() || !grid->viewport()->rect().contains(edge))
            rig.expect(std::string("the rows ") + (top ? "above" : "below") + " the " + (top ? "first" : "last")
                           + " cell " + cellText(*rig.page, at) + " are out of view (row "
                           + std::to_string(top ? first : last) + ")",
                       after);
    };
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers, const char *name) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(grid, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(grid, &up);
        QApplication::processEvents();
        expectShown(std::string(name) + " in a viewport of a few rows");
        expectEndRowsShown(std::string(name) + " in a viewport of a few rows");
    };
    // Page Down to the end and Page Up back, each end by Ctrl and by itself.
    for (const auto &[key, name] : {std::pair{Qt::Key_PageDown, "Page Down"}, std::pair{Qt::Key_PageUp, "Page Up"}})
        for (int i = 0, last = -1; i < grid->RowCount() && grid->Row() != last; ++i) {
            last = grid->Row();
            press(key, Qt::NoModifier, name);
        }
    press(Qt::Key_End, Qt::ControlModifier, "Ctrl+End");
    press(Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home");
    press(Qt::Key_End, Qt::NoModifier, "End");
    press(Qt::Key_Home, Qt::NoModifier, "Home");
    // From the end, Up back to the first row, a row at a time.
    press(Qt::Key_End, Qt::ControlModifier, "Ctrl+End");
    for (int i = 0, last = -1; i < grid->RowCount() && grid->Row() != last; ++i) {
        last = grid->Row();
        press(Qt::Key_Up, Qt::NoModifier, "Up");
    }
    if (rig.faults > 6)
        ADD_FAILURE() << rig.faults << " faults of the current cell in all, " << rig.on;
    rig.faults = 0;
}

// The whole trial on one model and mode: the page as it opens, then, when
// it opens with folded groups, with all of them open; false when the page
// is not shown there.
inline bool expectKeysAndClicksAgree(Rig &rig)
{
    if (!rig.open())
        return false;
    bool folded = false;
    for (int r = 0; r < int(rig.page->rowTable().size()); ++r)
        folded = folded || (rig.page->rowTable()[size_t(r)].value.kind == TValueKind::Group && rig.page->isGroupFolded(r));
    expectKeysAndClicksAgreeOnce(rig);
    expectKeysAndClicksAgreeAfterActions(rig);
    if (folded) {
        rig.unfold = true;
        rig.on += ", every group open";
        rig.faults = 0;
        rig.open();
        expectKeysAndClicksAgreeOnce(rig);
    }
    rig.faults = 0;
    expectLongMovesShowTheCell(rig);
    return true;
}

} // namespace jovtest::current
