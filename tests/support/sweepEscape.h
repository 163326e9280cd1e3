#pragma once
// Escape after a change, as a technician backs out of an editor: every
// editor, list and slider a click opens on the page is changed with the
// keys and left with Escape, and the image stays byte for byte as it was,
// the personalisation unmarked and the cell showing what it showed.
//
// Each one is first given a change and accepted (Return), as a technician
// types a value, keeps it and comes back to it: the page then holds a value
// it did not open with. Opened again, changed again (the text it first
// showed typed back, another item highlighted, the slider moved) and left
// with Escape, it must give back the value it was opened with, the one
// accepted a moment before, and store nothing.
//
// What a change is, by what holds the keys once the cell is clicked:
// - a typed editor: its text erased with Backspace and another typed
//   (the shown text with its last character changed, a digit or a letter;
//   where a number editor refuses those, values spread over its range,
//   the first it accepts);
// - a list: Down (Up on its last item) moves the highlight;
// - a slider: Right (Left at its end) moves it.
// Any other editor is given Down and Escape.
//
// A text refused as typed marks nothing once it is gone: every typed
// editor of the page as filled is first emptied (a text most of them
// refuse) and left with Escape, and every text Return refuses on the way
// is left with Escape too; the cell must then be drawn as it was before the
// editor opened (its colours as its stored value gives them, never the
// error colour of the text dropped).
// An editor holding buttons of its own (the message editors' field list
// and legend) is then backed out of through each of them: a change typed,
// the button clicked, an item of the list it opens chosen (or the list
// left with Escape straight away, or the window it opens left with
// Escape), then Escape until the editor is gone; the image must stay byte
// for byte as it was, the personalisation's mark as it was, the cell
// showing what it showed.
//
// The cells tried are those the keys reach on the page, on one offered
// model of each family that shows the page, in the normal mode and in the
// French fire-brigade mode (the rig of sweepCurrentCell.h), on the page as
// filled and again after each of a few single actions it offers (a tick
// flipped, an item chosen, a value typed: sweepStates.h), each cell tried
// on the page opened afresh in that state. Among those actions is always
// one that makes cells act which did not (a switch that opens its
// settings), when the page offers one; on a page where nothing acts as
// filled (no profile, no filter defined), a click on a record's number
// that defines it, its name typed.
#include "support/cellInk.h"
#include "support/shownWindows.h"
#include "support/sweepCurrentCell.h"
#include "support/sweepStates.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QListWidget>
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace jovtest::escape {

using current::Cell;
using current::Rig;

enum class Kind { none, typed, list, slider, other };

inline const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::typed: return "editor";
    case Kind::list: return "list";
    case Kind::slider: return "slider";
    case Kind::other: return "control";
    case Kind::none: break;
    }
    return "nothing";
}

// The open editor's kind and the widget that takes its keys.
inline Kind openKind(TStringGridFrame &page, QWidget *&target)
{
    target = nullptr;
    QWidget *control = page.ActiveCtrl();
    if (!control || !control->isVisible())
        return Kind::none;
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !(focused == control || control->isAncestorOf(focused)))
        focused = control;
    if (auto *slider = qobject_cast<QSlider *>(focused)) {
        target = slider;
        return Kind::slider;
    }
    if (auto *slider = control->findChild<QSlider *>(); slider && slider->isVisible()) {
        target = slider;
        return Kind::slider;
    }
    if (qobject_cast<QAbstractItemView *>(focused) || qobject_cast<QAbstractItemView *>(control)) {
        target = qobject_cast<QAbstractItemView *>(focused) ? focused : control;
        return Kind::list;
    }
    QWidget *typed = editorKeyTarget(control);
    if (qobject_cast<QLineEdit *>(typed) || qobject_cast<QTextEdit *>(typed)) {
        target = typed;
        return Kind::typed;
    }
    target = focused;
    return Kind::other;
}

inline QString typedText(QWidget *target)
{
    if (auto *line = qobject_cast<QLineEdit *>(target))
        return line->text();
    if (auto *text = qobject_cast<QTextEdit *>(target))
        return text->toPlainText();
    return {};
}

// The text typed over the editor's with the keys: End, Backspace over all
// of it, then the new text.
inline void retype(QWidget *target, const QString &text)
{
    keyTo(target, Qt::Key_End);
    for (int i = 0, n = int(typedText(target).size()); i < n + 1 && !typedText(target).isEmpty(); ++i)
        keyTo(target, Qt::Key_Backspace, QString(QChar(8)));
    typeTo(target, text);
}

// Texts other than shown, to try as a new value: the last character
// changed (a digit to another digit, anything else to a letter), then a
// digit and a letter alone.
inline std::vector<QString> otherTexts(const QString &shown)
{
    std::vector<QString> texts;
    if (!shown.isEmpty()) {
        const QChar last = shown.back();
        if (last.isDigit()) {
            for (const int step : {1, 5}) {
                QString t = shown;
                t.back() = QChar(u'0' + (last.unicode() - u'0' + step) % 10);
                texts.push_back(t);
            }
        } else {
            QString t = shown;
            t.back() = last == u'A' ? QChar(u'B') : QChar(u'A');
            texts.push_back(t);
        }
    }
    for (const QString &t : {QStringLiteral("1"), QStringLiteral("A")})
        if (t != shown)
            texts.push_back(t);
    return texts;
}

// Values spread over a number editor's range (its least, its greatest and
// those between, whole numbers where the range is wide), as a technician
// tries others when the first are refused (a frequency off every band);
// none for another editor.
inline std::vector<QString> rangeTexts(QWidget *target, int count = 17)
{
    double min = 0, max = 0;
    int decimals = 0;
    if (auto *edit = qobject_cast<TJOVIntEdit *>(target)) {
        min = edit->Min();
        max = edit->Max();
    } else if (auto *edit = qobject_cast<TJOVFloatEdit *>(target)) {
        min = edit->Min();
        max = edit->Max();
        decimals = max - min >= count - 1 ? 0 : std::min<int>(edit->DecimalCharsLength(), 3);
    } else {
        return {};
    }
    std::vector<QString> texts;
    const double scale = std::pow(10.0, decimals);
    for (int k = 0; k < count; ++k) {
        const double value = std::round((min + (max - min) * k / (count - 1)) * scale) / scale;
        QString text = QString::number(value, 'f', decimals);
        if (decimals > 0) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
            text.replace(QLatin1Char('.'), TJOVcustomFloatEdit::localeDecimalSeparator());
        }
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    }
    return texts;
}

// The cells the keys reach on the page as it stands (the first cell of
// each value).
inline std::set<Cell> actingCells(Rig &rig)
{
    std::set<Cell> cells;
    TJOVStringGrid &grid = rig.grid();
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); c < std::min(grid.ColCount(), rig.page->stateCol()); ++c)
            if (grid.RowHeights(r) > 0 && grid.ColWidths(c) > 0 && current::anchorOf(grid, c, r) == Cell {c, r}
                && grid.isKeyTarget(c, r))
                cells.emplace(c, r);
    return cells;
}

// Whether now holds a cell that acts which before did not.
inline bool opensCells(const std::set<Cell> &before, const std::set<Cell> &now)
{
    return std::any_of(now.begin(), now.end(), [&](const Cell &cell) { return !before.count(cell); });
}

// A change given with the keys to the open editor; false when none could
// be given (a list of one item, a slider without a step). A list or a
// slider moves one step in the direction asked (Down or Right: 1), else in
// the other, and says which it took in step.
inline bool change(Kind kind, QWidget *target, const QString &typed, int &step)
{
    switch (kind) {
    case Kind::typed:
        retype(target, typed);
        return typedText(target) == typed;
    case Kind::list: {
        auto *list = qobject_cast<QAbstractItemView *>(target);
        const QModelIndex before = list ? list->currentIndex() : QModelIndex();
        for (const int dir : {step, -step}) {
            keyTo(target, dir > 0 ? Qt::Key_Down : Qt::Key_Up);
            if (!list || list->currentIndex() != before) {
                step = dir;
                return true;
            }
        }
        return false;
    }
    case Kind::slider: {
        auto *slider = static_cast<QSlider *>(target);
        const int before = slider->value();
        for (const int dir : {step, -step}) {
            keyTo(target, dir > 0 ? Qt::Key_Right : Qt::Key_Left);
            if (slider->value() != before) {
                step = dir;
                return true;
            }
        }
        return false;
    }
    case Kind::other:
        keyTo(target, Qt::Key_Down);
        return true;
    case Kind::none:
        break;
    }
    return false;
}

// Opens the cell's editor with a click, as the user does; the kind opened.
inline Kind clickOpen(Rig &rig, Cell cell, QWidget *&target)
{
    TJOVStringGrid &grid = rig.grid();
    grid.setFocus();
    if (!grid.viewport()->rect().contains(grid.CellRect(cell.first, cell.second).center()))
        rig.fit();
    const QRect rect = grid.CellRect(cell.first, cell.second);
    if (rect.isEmpty())
        return Kind::none;
    clickAt(grid.viewport(), rect.center());
    return openKind(*rig.page, target);
}

inline void leave(Rig &rig)
{
    if (current::editorShown(*rig.page))
        rig.page->hideActiveCtrl();
}

// The cell as the page draws it, its colours and its text.
inline QImage drawnCell(Rig &rig, Cell cell)
{
    return cellPicture(*rig.page, cell.second, cell.first);
}

// After Escape from a text the editor held (refused or not), the cell is
// drawn as before the editor opened.
inline void expectDrawnAsBefore(Rig &rig, Cell cell, const QImage &before, const QString &typed,
                                const std::string &name)
{
    if (current::editorShown(*rig.page))
        return; // (Escape left it open: told where Escape is checked)
    EXPECT_TRUE(drawnCell(rig, cell) == before)
        << "Escape from \"" << typed.toStdString() << "\" left " << name
        << " drawn otherwise than before the editor opened (a mark of the text dropped), " << rig.on;
}

// The page opened afresh from the image it started with, the state's
// action taken again; what the page now stands as is what a key must
// leave.
inline bool reopen(Rig &rig, const states::Action *state)
{
    if (!rig.open())
        return false;
    if (state) {
        const bool taken = states::replay(*rig.page, *state);
        leave(rig);
        rig.host.modified = false;
        rig.still = rig.look();
        return taken;
    }
    return true;
}

// Where the page was left as it opened (the image, the personalisation's
// mark, the rows, the windows): else opened afresh in its state.
inline void backToStill(Rig &rig, const states::Action *state)
{
    leave(rig);
    rig.host.modified = rig.still.modified;
    if (!current::lookDifference(rig.still, rig.look()).empty())
        reopen(rig, state);
}

// The buttons of the open editor a click reaches (a message editor's
// field-list and legend buttons), in the order they stand.
inline std::vector<QAbstractButton *> innerButtons(TStringGridFrame &page)
{
    std::vector<QAbstractButton *> buttons;
    if (QWidget *control = page.ActiveCtrl(); control && control->isVisible())
        for (QAbstractButton *button : control->findChildren<QAbstractButton *>())
            if (button->isVisible() && button->isEnabled() && button->width() > 0 && button->height() > 0)
                buttons.push_back(button);
    return buttons;
}

// The windows shown besides the page's, tool windows (a legend) included.
inline std::vector<QWidget *> windowsBeside(TStringGridFrame &page)
{
    return windowsShownBeside(page.window());
}

// The widget the keys go to, as the desktop hands them on: the focused
// one, else the active window (a legend just shown), else the open
// editor's.
inline QWidget *keysGoTo(TStringGridFrame &page)
{
    if (QWidget *focused = QApplication::focusWidget())
        return focused;
    if (QWidget *active = QApplication::activeWindow(); active && active != page.window())
        return active;
    return page.ActiveCtrl() ? editorKeyTarget(page.ActiveCtrl()) : nullptr;
}

// The cell's editor opened, changed, then backed out of through its
// button number `which`: a list it opens given a click on its first item
// (chooseItem) or Escape, a window it opens Escape, then Escape until the
// editor is gone. False when the button closed the editor itself (an OK
// or a Cancel button: no part of it to back out of).
inline bool backOutThrough(Rig &rig, Cell cell, size_t which, bool chooseItem, const std::string &name, bool &listOpened)
{
    listOpened = false;
    const auto reference = rig.host.image->bytes();
    const bool modified = rig.host.modified;
    const QString shown = rig.grid().Cells(cell.first, cell.second);
    QWidget *target = nullptr;
    const Kind kind = clickOpen(rig, cell, target);
    if (kind == Kind::none || rig.host.image->bytes() != reference)
        return false;
    int step = 1;
    if (kind == Kind::typed) {
        bool changed = false;
        for (const QString &text : otherTexts(typedText(target)))
            if ((changed = change(kind, target, text, step)))
                break;
        if (!changed)
            return false;
    } else {
        change(kind, target, QString(), step);
    }
    const std::vector<QAbstractButton *> buttons = innerButtons(*rig.page);
    if (which >= buttons.size())
        return false;
    QAbstractButton *button = buttons[which];
    const std::string hint = button->toolTip().isEmpty() ? "" : " \"" + button->toolTip().toStdString() + "\"";
    const std::string where = "the editor of " + name + ", its button " + std::to_string(which + 1) + hint + " ("
                              + button->metaObject()->className() + ")";
    QWidget *const editor = rig.page->ActiveCtrl();
    const std::vector<QWidget *> windows = windowsBeside(*rig.page);
    clickAt(button, button->rect().center());
    QApplication::processEvents();
    // What the click opened over the editor: a list (the active control, or
    // the widget with the keys), or a window.
    QWidget *opened = rig.page->ActiveCtrl();
    auto *list = qobject_cast<QAbstractItemView *>(opened && opened != editor && opened->isVisible() ? opened : nullptr);
    if (!list)
        list = qobject_cast<QAbstractItemView *>(QApplication::focusWidget());
    if (list && editor->isAncestorOf(list))
        list = nullptr;
    QWidget *window = nullptr;
    for (QWidget *top : windowsBeside(*rig.page))
        if (std::find(windows.begin(), windows.end(), top) == windows.end())
            window = top;
    if (!list && !window && !(editor->isVisible() && rig.page->ActiveCtrl()))
        return false;
    std::string through;
    if (list) {
        listOpened = true;
        if (chooseItem && list->model() && list->model()->rowCount() > 0) {
            const QModelIndex first = list->model()->index(0, 0);
            list->scrollTo(first);
            clickAt(list->viewport(), list->visualRect(first).center());
            through = ", an item of its list chosen,";
        } else {
            keyTo(list, Qt::Key_Escape);
            through = ", its list left with Escape,";
        }
    } else if (window) {
        // The window has the keys (or the page's, where it took none).
        QWidget *keys = keysGoTo(*rig.page);
        keyTo(keys && (keys == window || window->isAncestorOf(keys)) ? keys : window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << "Escape leaves the window open, " << where << ", " << rig.on;
        window->close();
        // The desktop gives the keys back to the page's window.
        QApplication::setActiveWindow(rig.page->window());
        through = ", its window left with Escape,";
    }
    QApplication::processEvents();
    for (int i = 0; i < 3 && current::editorShown(*rig.page); ++i)
        if (QWidget *keys = keysGoTo(*rig.page))
            keyTo(keys, Qt::Key_Escape);
    const std::string after = where + through + " then left with Escape, " + rig.on;
    EXPECT_FALSE(current::editorShown(*rig.page)) << "Escape leaves an editor or list open, " << after;
    leave(rig);
    if (const int at = firstDifference(reference, rig.host.image->bytes()); at >= 0)
        ADD_FAILURE() << "Escape through " << after << ": the change was stored (address " << at << ")";
    EXPECT_EQ(rig.host.modified, modified) << "Escape through " << after << ": the personalisation's mark changed";
    EXPECT_EQ(rig.grid().Cells(cell.first, cell.second).toStdString(), shown.toStdString())
        << "Escape through " << after << ": the cell shows another value";
    return true;
}

// Every button of the cell's editor backed out of (a list it opens both
// ways), the page given back as it was after each.
inline void tryInnerParts(Rig &rig, Cell cell, size_t buttons, const states::Action *state)
{
    const std::string name = current::cellText(*rig.page, cell);
    for (size_t which = 0; which < buttons; ++which)
        for (const bool chooseItem : {true, false}) {
            bool listOpened = false;
            const bool backedOut = backOutThrough(rig, cell, which, chooseItem, name, listOpened);
            backToStill(rig, state);
            if (!backedOut || !listOpened)
                break;
        }
}

// One cell: a change accepted, then another change left with Escape; the
// page then given back its first value with the same editor (a tick
// clicked twice), or opened afresh where that does not give it back.
inline void tryCell(Rig &rig, Cell cell, const states::Action *state, std::vector<states::Action> *found = nullptr,
                    const std::set<Cell> *acting = nullptr)
{
    const current::Look opened = rig.look();
    QWidget *target = nullptr;
    const std::string name = current::cellText(*rig.page, cell);
    const QImage drawn = drawnCell(rig, cell);
    Kind kind = clickOpen(rig, cell, target);
    if (kind == Kind::typed && !state && rig.look().image == opened.image) {
        // Emptied, then left with Escape.
        retype(target, QString());
        keyTo(target, Qt::Key_Escape);
        expectDrawnAsBefore(rig, cell, drawn, QString(), name);
        leave(rig);
        if (rig.look().image != opened.image)
            backToStill(rig, state);
        kind = clickOpen(rig, cell, target);
    }
    if (kind == Kind::none || rig.look().image != opened.image) {
        // A tick or a button, nothing to back out of: a second click
        // undoes a tick.
        const current::Look clicked = rig.look();
        if (found && clicked.boxes == opened.boxes && clicked.windows == opened.windows
            && (clicked.image != opened.image || clicked.rows != opened.rows)) {
            found->push_back({states::Action::Kind::press, cell, -1, {},
                              "a click on " + name + " (\"" + rig.grid().Cells(cell.first, cell.second).toStdString() + "\")"});
            found->back().opensCells = acting && !current::editorShown(*rig.page) && opensCells(*acting, actingCells(rig));
        }
        leave(rig);
        if (rig.look().image != opened.image && !current::editorShown(*rig.page) && QApplication::activePopupWidget() == nullptr) {
            clickOpen(rig, cell, target);
            leave(rig);
        }
        backToStill(rig, state);
        return;
    }
    const QString first = typedText(target);
    // A change accepted along the way (the first of the texts the editor
    // takes), the editor closed by Return.
    QString escapeWith;
    bool accepted = false;
    int step = 1;
    if (kind == Kind::typed) {
        // (The range's values once the first texts are refused.)
        std::vector<QString> texts = otherTexts(first);
        bool spread = false;
        for (size_t i = 0; i < texts.size(); ++i) {
            const QString text = texts[i];
            if (i + 1 == texts.size() && !spread) {
                spread = true;
                for (const QString &value : rangeTexts(target))
                    if (value != first && std::find(texts.begin(), texts.end(), value) == texts.end())
                        texts.push_back(value);
            }
            if (!current::editorShown(*rig.page)) {
                kind = clickOpen(rig, cell, target);
                if (kind != Kind::typed)
                    break;
            }
            if (!change(kind, target, text, step))
                continue;
            keyTo(target, Qt::Key_Return);
            if (rig.host.image->bytes() != opened.image) {
                accepted = true;
                if (found && rig.look().boxes == opened.boxes)
                    found->push_back({states::Action::Kind::type, cell, -1, text,
                                      "\"" + text.toStdString() + "\" typed into " + name});
                break;
            }
            // Refused (the editor stays) or stored as it was: backed out of.
            if (current::editorShown(*rig.page)) {
                keyTo(target, Qt::Key_Escape);
                expectDrawnAsBefore(rig, cell, drawn, text, name);
            }
        }
        escapeWith = accepted ? first : otherTexts(first).front();
    } else if (change(kind, target, QString(), step)) {
        auto *list = qobject_cast<QListWidget *>(target);
        const int item = list ? list->currentRow() : -1;
        keyTo(target, Qt::Key_Return);
        accepted = rig.host.image->bytes() != opened.image;
        if (found && accepted && list && rig.look().boxes == opened.boxes)
            found->push_back({states::Action::Kind::chooseItem, cell, item, {},
                              "item " + std::to_string(item) + " chosen in the list of " + name});
    }
    leave(rig);
    // Opened again, changed again (back towards the first value), left
    // with Escape.
    rig.host.modified = false;
    const auto reference = rig.host.image->bytes();
    const QString shown = rig.grid().Cells(cell.first, cell.second);
    kind = clickOpen(rig, cell, target);
    // The buttons of its own the editor holds (tried apart, below).
    const size_t buttons = kind != Kind::none ? innerButtons(*rig.page).size() : 0;
    if (kind != Kind::none && rig.host.image->bytes() == reference) {
        const std::string where = std::string("the ") + kindName(kind) + " of " + name
                                  + (accepted ? " (a change accepted before)" : "") + ", " + rig.on;
        if (escapeWith.isEmpty() && kind == Kind::typed)
            escapeWith = otherTexts(typedText(target)).front();
        int back = -step;
        if (change(kind, target, escapeWith, back)) {
            keyTo(target, Qt::Key_Escape);
            const bool stillOpen = current::editorShown(*rig.page) && rig.page->ActiveCtrl()->isAncestorOf(target);
            EXPECT_FALSE(stillOpen) << "Escape leaves the " << kindName(kind) << " open, " << where;
            leave(rig);
            if (const int at = firstDifference(reference, rig.host.image->bytes()); at >= 0)
                ADD_FAILURE() << "Escape after a change stored it (address " << at << "), " << where;
            EXPECT_FALSE(rig.host.modified) << "Escape after a change marked the personalisation modified, " << where;
            if (!stillOpen) {
                EXPECT_EQ(rig.grid().Cells(cell.first, cell.second).toStdString(), shown.toStdString())
                    << "Escape after a change left the cell showing another value, " << where;
            }
        }
    }
    leave(rig);
    // The accepted change undone with the same keys and Return.
    if (accepted && rig.host.image->bytes() == reference && (kind = clickOpen(rig, cell, target)) != Kind::none) {
        int back = -step;
        if (change(kind, target, first, back))
            keyTo(target, Qt::Key_Return);
    }
    backToStill(rig, state);
    // Through the editor's own buttons.
    if (buttons > 0)
        tryInnerParts(rig, cell, buttons, state);
}

// Every cell the keys reach on the page as it opens, or in the state one
// action brings it to; false when the page is not shown (or the action
// cannot be taken again). found: the actions met on the way (a tick or a
// button that changed the page, an item chosen, a value typed).
inline bool expectEscapeRestores(Rig &rig, const states::Action *state = nullptr,
                                 std::vector<states::Action> *found = nullptr)
{
    if (!reopen(rig, state))
        return false;
    std::vector<Cell> cells;
    TJOVStringGrid &grid = rig.grid();
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); c < std::min(grid.ColCount(), rig.page->stateCol()); ++c)
            if (grid.RowHeights(r) > 0 && grid.ColWidths(c) > 0 && current::anchorOf(grid, c, r) == Cell {c, r}
                && grid.isKeyTarget(c, r))
                cells.emplace_back(c, r);
    const std::set<Cell> acting(cells.begin(), cells.end());
    for (const Cell &cell : cells)
        tryCell(rig, cell, state, found, &acting);
    return true;
}

// A click on a cell the keys do not reach that makes cells act which did
// not (a record's number, which defines the record and opens its text,
// given a name and Return), on the page as filled; none when no such
// click is found among a few of the fixed column's cells spread over the
// page.
inline std::vector<states::Action> definingClicks(Rig &rig)
{
    std::vector<states::Action> actions;
    if (!reopen(rig, nullptr))
        return actions;
    std::vector<Cell> cells;
    {
        TJOVStringGrid &grid = rig.grid();
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.FixedCols(); ++c)
                if (grid.RowHeights(r) > 0 && grid.ColWidths(c) > 0 && !grid.isKeyTarget(c, r))
                    cells.emplace_back(c, r);
    }
    for (const Cell &cell : states::spread(cells, 3)) {
        if (!reopen(rig, nullptr))
            break;
        const std::set<Cell> before = actingCells(rig);
        const current::Look opened = rig.look();
        states::Action click {states::Action::Kind::click, cell, -1, {},
                              "a click on " + current::cellText(*rig.page, cell)};
        rig.grid().setFocus();
        clickAt(rig.grid().viewport(), rig.grid().CellRect(cell.first, cell.second).center());
        if (QLineEdit *line = states::shownLine(*rig.page)) {
            click.text = states::candidates(line->text()).front();
            click.name += ", \"" + click.text.toStdString() + "\" typed";
            retype(line, click.text);
            keyTo(line, Qt::Key_Return, QStringLiteral("\r"));
        }
        const current::Look clicked = rig.look();
        if (!current::editorShown(*rig.page) && clicked.boxes == opened.boxes && clicked.windows == opened.windows
            && !clicked.popup && opensCells(before, actingCells(rig))) {
            click.opensCells = true;
            actions.push_back(click);
            break;
        }
    }
    leave(rig);
    return actions;
}

// The page's own fields beside its grid that edit a stored value (a count:
// Return on another text changes the image; a search stores nothing and is
// left alone) show only what is stored or what is being typed: another
// value typed, then left with Escape, or with a click on the grid, the
// field shows the stored value again.
inline void expectFieldsShowTheStoredValue(Rig &rig)
{
    if (!reopen(rig, nullptr))
        return;
    std::vector<std::string> names;
    for (QLineEdit *edit : rig.page->findChildren<QLineEdit *>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && !rig.grid().isAncestorOf(edit)
            && !edit->text().isEmpty() && !edit->objectName().isEmpty())
            names.push_back(edit->objectName().toStdString());
    const auto field = [&rig](const std::string &name) {
        return rig.page->findChild<QLineEdit *>(QString::fromStdString(name));
    };
    for (const std::string &name : names) {
        if (!reopen(rig, nullptr))
            return;
        QLineEdit *edit = field(name);
        if (!edit)
            continue;
        const QString shown = edit->text();
        const auto image = rig.host.image->bytes();
        // A value the field stores.
        QString other;
        for (const QString &text : otherTexts(shown)) {
            edit->setFocus();
            retype(edit, text);
            keyTo(edit, Qt::Key_Return);
            if (rig.host.image->bytes() != image) {
                other = text;
                break;
            }
            if (!(edit = field(name)))
                break;
        }
        if (other.isEmpty())
            continue; // no value of the image
        for (const bool escape : {true, false}) {
            if (!reopen(rig, nullptr) || !(edit = field(name)))
                return;
            const std::string where = "\"" + other.toStdString() + "\" typed into " + name + " showing \""
                                      + shown.toStdString() + "\", then " + (escape ? "Escape" : "a click on the grid")
                                      + ", " + rig.on;
            edit->setFocus();
            retype(edit, other);
            if (escape) {
                keyTo(edit, Qt::Key_Escape);
            } else {
                TJOVStringGrid &grid = rig.grid();
                clickAt(grid.viewport(), grid.CellRect(grid.Col(), grid.Row()).center());
                leave(rig);
            }
            if (rig.host.image->bytes() != image) {
                // (The click acted on its cell, a tick flipped: the page
                // filled again from what it stored.)
                if (escape)
                    ADD_FAILURE() << "the field stored its text, " << where;
                continue;
            }
            EXPECT_EQ(edit->text().toStdString(), shown.toStdString())
                << "the field shows a value that is not stored, " << where;
        }
    }
    reopen(rig, nullptr);
}

// How many of the single actions a page offers the sweep takes it to.
inline constexpr size_t sampledStates = 3;

// The page as filled, then after each of a few single actions, sampled
// among those the first pass met (sweepStates.h takes them again on the
// page opened afresh).
inline bool expectEscapeRestoresInStates(Rig &rig)
{
    expectFieldsShowTheStoredValue(rig);
    std::vector<states::Action> found;
    if (!expectEscapeRestores(rig, nullptr, &found))
        return false;
    // Among them one that makes cells act, when the page offers one (a
    // record defined by a click on its number where nothing else acts).
    std::vector<states::Action> sampled = states::sample(found, sampledStates);
    const auto opens = [](const states::Action &action) { return action.opensCells; };
    if (std::none_of(sampled.begin(), sampled.end(), opens)) {
        const auto opening = std::find_if(found.begin(), found.end(), opens);
        if (opening != found.end())
            sampled.push_back(*opening);
        else if (found.empty())
            for (const states::Action &action : definingClicks(rig))
                sampled.push_back(action);
    }
    const std::string on = rig.on;
    for (const states::Action &action : sampled) {
        rig.on = on + ", after " + action.name;
        expectEscapeRestores(rig, &action);
    }
    rig.on = on;
    return true;
}

} // namespace jovtest::escape
