#pragma once
// What the sweep asks of every cell of a page shown on a model, as a
// technician meets it:
// - every row label is drawn whole within its cell (a label running over
//   several columns within all of them), none cut by its cell's edge nor
//   painted over by a cell beside it;
// - a group header whose group holds a marked row is drawn in the error
//   colour and does not fold, whether clicked on its title or on its bar;
// - an editor left with Escape, or closed with Return on the value it
//   opened with (a page's own edit beside the grid too), stores nothing and
//   leaves the personalisation unmodified (a mere look must not bring the
//   question before a model change or quitting);
// - the keys (Up, Down, Home, End, Page Up, Page Down, Left, Right, Tab)
//   move the current cell only onto cells the page lets be selected, never
//   onto a cell drawn greyed, a header bar, a label or a unit; and the page
//   starts on such a cell.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/focusFrame.h"
#include "support/sweepTitles.h"
#include "support/userInput.h"
#include "support/wholeGrid.h"

#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace jovtest::cells {

using jov::pages::TValueKind;

inline std::string cellName(TStringGridFrame &page, int c, int r)
{
    return "cell " + std::to_string(c) + "," + std::to_string(r) + " \"" + page.Grid->Cells(0, r).toStdString() + "\"";
}

// The dark pixels (text in black) of a picture within a rectangle.
inline int darkPixels(const QImage &picture, const QRect &area)
{
    int dark = 0;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 0x70;
    return dark;
}

// The grid grown to show every row and column from the first, as long as
// it lives; its size and scroll position given back after.
struct GridGrown
{
    explicit GridGrown(TJOVStringGrid &g) : grid(g), size(g.size()), topRow(g.TopRow()), leftCol(g.LeftCol())
    {
        grid.resize(std::max(grid.width(), 1600), wholeGridHeight(grid));
        grid.setTopRow(grid.FixedRows());
        grid.setLeftCol(grid.FixedCols());
        QCoreApplication::processEvents();
    }
    ~GridGrown()
    {
        grid.resize(size);
        grid.setTopRow(topRow);
        grid.setLeftCol(leftCol);
    }
    GridGrown(const GridGrown &) = delete;
    GridGrown &operator=(const GridGrown &) = delete;
    TJOVStringGrid &grid;
    const QSize size;
    const int topRow, leftCol;
};

// ---------------------------------------------------------------- labels

// The label of a row of a label/value page as drawn in the grid, against
// the same text drawn alone in the grid's font: the cells the label may
// use (column 0, and the columns before the values that the page leaves to
// it) show all of its ink. A label cut by its cell's edge, or painted over
// by the cell beside it, shows less.
inline void expectLabelsWhole(TStringGridFrame &page, const std::string &on)
{
    const auto &rows = page.rowTable();
    TJOVStringGrid &grid = *page.Grid;
    if (rows.empty() || int(rows.size()) != grid.RowCount() || page.recordColumns().count > 0)
        return;
    const GridGrown grown(grid);
    const QImage picture = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<QPoint> own = page.customCells();
    const int valueCol = page.kitValueCol();
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        const QString label = grid.Cells(0, r).trimmed();
        if (grid.RowHeights(r) <= 0 || rows[r].value.kind == TValueKind::Group || label.isEmpty())
            continue;
        QRect area = grid.CellRect(0, r);
        if (area.isEmpty())
            continue;
        // A label the page draws over several columns has all of them.
        for (int c = 1; c < page.labelColumns(r); ++c)
            area |= grid.CellRect(c, r);
        // A row that draws its label itself (a title, an explanation) is
        // the page's own drawing.
        if (rows[r].hooks.draw) {
            QImage scratch(area.size(), QImage::Format_RGB32);
            QPainter painter(&scratch);
            painter.translate(-area.topLeft());
            if (rows[r].hooks.draw(0, r, painter, area, 0))
                continue;
        }
        // The columns before the values that no cell of the row's own holds.
        for (int c = 1; c < valueCol && page.labelColumns(r) == 0; ++c) {
            const bool holds = std::any_of(own.begin(), own.end(), [&](const QPoint &p) {
                return p == QPoint(c, r) && page.kitValueAt(c, r) == nullptr;
            }) || page.kitValueAt(c, r) != nullptr;
            if (holds)
                break;
            if (grid.ColWidths(c) > 0)
                area |= grid.CellRect(c, r);
        }
        QImage alone(QFontMetrics(grid.font()).horizontalAdvance(label) + 8, area.height(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            painter.setFont(grid.font());
            painter.setPen(Qt::black);
            painter.drawText(alone.rect().adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
        }
        const int whole = darkPixels(alone, alone.rect());
        const int shown = darkPixels(picture, area.adjusted(1, 1, -1, -1));
        if (whole > 0) {
            EXPECT_GE(shown * 100, whole * 85)
                << on << ": the label \"" << label.toStdString() << "\" (row " << r << ") is not drawn whole in its "
                << area.width() << " pixels (" << shown << " of " << whole << " pixels of its text)";
        }
    }
}

// --------------------------------------------------------------- headers

// Each group of the page, opened, with one of its rows marked as a check
// marks it: its header turns to the error colour (or keeps the title
// colour on a page whose design says so, and a sub-header the check never
// marks keeps it too, support/sweepTitles.h), and
// neither a click on its title (the label column) nor on its bar folds the
// group.
inline void expectMarkedHeadersHold(TStringGridFrame &page, const std::string &on)
{
    const auto &rows = page.rowTable();
    TJOVStringGrid &grid = *page.Grid;
    if (rows.empty() || int(rows.size()) != grid.RowCount())
        return;
    const TitleColourKept *kept = titleColourKeptOn(page);
    const QColor error = colorFromBGR(kept ? TStringGridFrame::headerColour : TColor(0x0000FF));
    // Every row in view, as a page draws a bar from where it stands.
    const GridGrown grown(grid);
    for (int h = grid.FixedRows(); h < int(rows.size()); ++h) {
        if (rows[h].value.kind != TValueKind::Group || grid.RowHeights(h) <= 0)
            continue;
        const bool wasFolded = page.isGroupFolded(h);
        if (wasFolded)
            page.setGroupFolded(h, false);
        int member = -1;
        for (int r = 0; r < int(rows.size()) && member < 0; ++r)
            if (rows[r].group == h && grid.RowHeights(r) > 0 && !page.isRowDisabled(r)
                && rows[r].value.kind != TValueKind::Group)
                member = r;
        if (member < 0) {
            if (wasFolded)
                page.setGroupFolded(h, true);
            continue;
        }
        int col = page.kitValueCol();
        for (int c = grid.FixedCols(); c < page.stateCol(); ++c)
            if (page.kitValueAt(c, member)) {
                col = c;
                break;
            }
        const bool markedBefore = page.isCellMarked(col, member);
        page.setCellError(col, member, QStringLiteral("!"), true);
        const SubHeadersKept *sub = subHeaderKeptOn(page, grid.Cells(0, h));
        const QColor expected = sub ? colorFromBGR(TStringGridFrame::headerColour) : error;
        const std::string where = on + ", header \"" + grid.Cells(0, h).toStdString() + "\" (row " + std::to_string(h)
                                  + "), row " + std::to_string(member) + " marked";
        // The bar, wherever it stands (a vector header leaves its label
        // cell blank).
        bool red = false;
        QColor seen;
        for (int c = 0; c < page.stateCol() && !red; ++c) {
            if (grid.ColWidths(c) <= 0)
                continue;
            seen = captionInk(page, h, c).fill;
            red = nearColour(seen, expected);
        }
        EXPECT_TRUE(red) << "the header is not drawn in the "
                         << (sub    ? std::string("title colour, as ") + sub->design
                             : kept ? std::string("title colour, as ") + kept->design
                                    : std::string("error colour"))
                         << " (" << seen.name().toStdString() << "), " << where;
        std::vector<int> heights;
        for (int r = 0; r < grid.RowCount(); ++r)
            heights.push_back(grid.RowHeights(r));
        if (grid.OnFixedCellClick)
            grid.OnFixedCellClick(&grid, 0, h);
        for (int c = grid.FixedCols(); c < page.stateCol(); ++c) {
            if (grid.ColWidths(c) <= 0 || !grid.OnSelectCell)
                continue;
            bool can = true;
            grid.OnSelectCell(&grid, c, h, can);
            page.hideActiveCtrl();
            break;
        }
        std::vector<int> after;
        for (int r = 0; r < grid.RowCount(); ++r)
            after.push_back(grid.RowHeights(r));
        EXPECT_FALSE(page.isGroupFolded(h)) << "a click folds the header, " << where;
        EXPECT_EQ(after, heights) << "a click hides or shows rows under the header, " << where;
        if (!markedBefore)
            page.setCellError(col, member, QString(), false);
        if (page.isGroupFolded(h) != wasFolded)
            page.setGroupFolded(h, wasFolded);
    }
}

// ---------------------------------------------------------------- a look

// Every editor a click opens, closed with Escape and then with Return on
// the value it opened with, on the page as filled from the image: the
// image stays as it was and the personalisation unmodified, on rows whose
// write-back normalises the stored value too (a look is no change). So
// does Return in each of the page's own edits beside the grid (a count, a
// search) on the text it shows. cells: the cells to open (a page's own
// sweep names them), else the table's numbers, texts, lists, messages and
// the page's own rows.
inline void expectLookStoresNothing(TStringGridFrame &page, FakePageHost &host, const std::string &on,
                                    const QList<QPoint> &named = {})
{
    TJOVStringGrid &grid = *page.Grid;
    std::vector<QPoint> cells(named.begin(), named.end());
    if (cells.empty()) {
        for (const QPoint &cell : page.kitCells()) {
            const jov::pages::TValueDef *def = page.kitValueAt(cell.x(), cell.y());
            if (def && def->kind != TValueKind::Boolean)
                cells.push_back(cell);
        }
        for (const QPoint &cell : page.customCells())
            cells.push_back(cell);
    }
    const auto shownImage = host.image->bytes();
    const auto takeBack = [&] {
        page.hideActiveCtrl();
        if (host.image->bytes() != shownImage) {
            host.image->bytes() = shownImage;
            page.initGrid();
        }
    };
    for (const QPoint &cell : cells) {
        const int c = cell.x(), r = cell.y();
        if (grid.RowHeights(r) <= 0 || grid.ColWidths(c) <= 0 || !grid.OnSelectCell || page.isCellInError(c, r))
            continue;
        for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
            takeBack();
            host.modified = false;
            bool can = true;
            grid.OnSelectCell(&grid, c, r, can);
            QWidget *control = page.ActiveCtrl();
            if (!control || !control->isVisible()) {
                takeBack();
                break; // no editor: a tick, or nothing
            }
            if (host.image->bytes() != shownImage) {
                takeBack();
                break; // the click itself stores (a page's own tick)
            }
            const std::string where = on + ", " + cellName(page, c, r) + (key == Qt::Key_Escape ? ", Escape" : ", Return");
            // A list takes Return on its highlighted entry: the value it opened with.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(editorKeyTarget(control), &press);
            if (page.ActiveCtrl() == control && control->isVisible())
                page.hideActiveCtrl();
            EXPECT_EQ(host.image->bytes() == shownImage, true) << "the editor closed unchanged stored, " << where;
            EXPECT_FALSE(host.modified) << "the editor closed unchanged left the personalisation modified, " << where;
        }
    }
    takeBack();
    // The page's own edits beside the grid, each given Return on its text.
    for (QLineEdit *edit : page.findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || grid.isAncestorOf(edit)
            || edit->text().isEmpty())
            continue;
        host.modified = false;
        const std::string where = on + ", " + edit->objectName().toStdString() + " \"" + edit->text().toStdString() + "\"";
        edit->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        EXPECT_EQ(host.image->bytes() == shownImage, true) << "Return on the edit as it stands stored, " << where;
        EXPECT_FALSE(host.modified) << "Return on the edit as it stands left the personalisation modified, " << where;
        takeBack();
    }
}

// ------------------------------------------------------------------ keys

// A cell the keys may make current: shown, a value cell, not greyed
// (neither disabled nor drawn in the disabled colour), selectable by the
// page; on a page of rows, a value cell of the table or of the page's own,
// or a group's header that a click folds (never a title).
// Whether a real click on the cell opens an editor; the editor is closed
// and the image given back as it was.
inline bool clickOpensEditor(TStringGridFrame &page, int c, int r)
{
    TJOVStringGrid &grid = *page.Grid;
    if (page.ActiveCtrl())
        page.hideActiveCtrl();
    TVorloE2P *image = page.host().currentImage();
    const TVorloE2P::TVorloE2POctets before = image ? image->bytes() : TVorloE2P::TVorloE2POctets {};
    bool opened = false;
    {
        const GridGrown grown(grid);
        const QRect rect = grid.CellRect(c, r);
        if (rect.isEmpty())
            return false;
        clickAt(grid.viewport(), rect.center());
        opened = page.ActiveCtrl() && page.ActiveCtrl()->isVisible();
        if (page.ActiveCtrl())
            page.hideActiveCtrl();
    }
    if (image && image->bytes() != before) {
        image->bytes() = before;
        page.initGrid();
    }
    return opened;
}

// Whether a real click on a group's header folds or opens rows; the
// click is undone by a second one.
inline bool clickFolds(TStringGridFrame &page, int c, int r)
{
    TJOVStringGrid &grid = *page.Grid;
    const GridGrown grown(grid);
    const QRect rect = grid.CellRect(c, r);
    if (rect.isEmpty())
        return false;
    const auto heights = [&] {
        std::vector<bool> shown;
        for (int row = 0; row < grid.RowCount(); ++row)
            shown.push_back(grid.RowHeights(row) > 0);
        return shown;
    };
    const std::vector<bool> before = heights();
    const int col = grid.Col(), row = grid.Row();
    clickAt(grid.viewport(), rect.center());
    const bool folds = heights() != before;
    if (folds)
        clickAt(grid.viewport(), grid.CellRect(c, r).center());
    // (The current cell put back, as a key's move would: no page acts.)
    const auto select = std::exchange(grid.OnSelectCell, nullptr);
    grid.setCurrent(col, row);
    grid.OnSelectCell = select;
    return folds;
}

inline bool keyTargetSeen(TStringGridFrame &page, int c, int r)
{
    TJOVStringGrid &grid = *page.Grid;
    if (!grid.isKeyTarget(c, r))
        return false;
    const auto &rows = page.rowTable();
    if (!rows.empty() && r < int(rows.size())) {
        // A group's header only where a click on it folds or opens rows (a
        // bar the keys fold as the click does).
        if (rows[r].value.kind == TValueKind::Group)
            return clickFolds(page, c, r);
        // A value of the table or of the page's own: the page decides (a value
        // drawn away from the kit's column is still the page's value).
        if (rows[size_t(r)].value.kind != TValueKind::Custom && !page.cellChoosableByPage(c, r))
            return false;
    }
    const CaptionInk drawn = captionInk(page, r, c, Qt::black);
    if (drawn.fill != colorFromBGR(page.disabledCellColor()))
        return true;
    // A read-only value of the page's own (a key the pager was given) is
    // drawn in the greyed colour yet acts: a click opens its read-only
    // editor. A greyed cell acts only when a click shows it so.
    return !rows.empty() && r < int(rows.size()) && rows[size_t(r)].value.kind == TValueKind::Custom
           && clickOpensEditor(page, c, r);
}

inline void expectKeysOnSelectableCells(TStringGridFrame &page, FakePageHost &host, const std::string &on)
{
    TJOVStringGrid &grid = *page.Grid;
    page.hideActiveCtrl();
    QApplication::setActiveWindow(page.window());
    page.setGridOptions();
    std::vector<QPoint> targets;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); c < std::min(grid.ColCount(), page.stateCol()); ++c)
            if (grid.isKeyTarget(c, r))
                targets.emplace_back(c, r);
    if (targets.empty()) {
        QApplication::setActiveWindow(nullptr);
        return;
    }
    // Shown, the page starts on a cell the keys may reach.
    EXPECT_TRUE(keyTargetSeen(page, grid.Col(), grid.Row()))
        << "the page starts on a cell that cannot be selected, " << on << ", " << cellName(page, grid.Col(), grid.Row());
    const auto shownImage = host.image->bytes();
    std::vector<QPoint> starts = {targets.front(), targets[targets.size() / 2], targets.back()};
    const std::vector<std::pair<int, const char *>> keys = {
        {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},          {Qt::Key_Home, "Home"},
        {Qt::Key_End, "End"},       {Qt::Key_PageUp, "Page Up"},     {Qt::Key_PageDown, "Page Down"},
        {Qt::Key_Left, "Left"},     {Qt::Key_Right, "Right"},        {Qt::Key_Tab, "Tab"}};
    for (const QPoint &start : starts) {
        for (const auto &[key, name] : keys) {
            page.hideActiveCtrl();
            if (host.image->bytes() != shownImage) {
                host.image->bytes() = shownImage;
                page.initGrid();
            }
            const auto select = std::exchange(grid.OnSelectCell, nullptr);
            const bool made = grid.setCurrent(start.x(), start.y());
            grid.OnSelectCell = select;
            if (!made)
                continue;
            grid.setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&grid, &press);
            const QPoint now(grid.Col(), grid.Row());
            EXPECT_TRUE(now == start || keyTargetSeen(page, now.x(), now.y()))
                << name << " from " << cellName(page, start.x(), start.y()) << " makes current a cell that cannot be selected, "
                << on << ", " << cellName(page, now.x(), now.y());
        }
    }
    page.hideActiveCtrl();
    if (host.image->bytes() != shownImage) {
        host.image->bytes() = shownImage;
        page.initGrid();
    }
    grid.clearFocus();
    QApplication::setActiveWindow(nullptr);
}

// All of them, on a page shown and filled.
inline void expectCellsAsDrawnAndKeyed(TStringGridFrame &page, FakePageHost &host, const std::string &on,
                                       const QList<QPoint> &editable = {})
{
    expectLabelsWhole(page, on);
    expectMarkedHeadersHold(page, on);
    expectKeysOnSelectableCells(page, host, on);
    expectLookStoresNothing(page, host, on, editable);
}

} // namespace jovtest::cells
