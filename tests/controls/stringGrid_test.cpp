#include "controls/JOVStringGrid.h"
#include "controls/colors.h"

#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <gtest/gtest.h>

#include <set>

#include "qtprint.h"
#include "support/focusFrame.h"

namespace {

// A grid of 10 columns x 20 rows, one fixed row and column, cells 50 x 20
// with 1-pixel lines (a cell every 51 / 21 pixels), in a 300 x 105 viewport:
// the fixed column and 4 value columns wholly visible and a fifth cut off,
// the fixed row and 4 value rows.
class Grid : public ::testing::Test
{
protected:
    Grid()
    {
        grid.setFrameShape(QFrame::NoFrame);
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setColCount(10);
        grid.setRowCount(20);
        grid.setDefaultColWidth(50);
        grid.setDefaultRowHeight(20);
        grid.resize(300, 105);
        grid.show();
    }
    QImage render()
    {
        QImage image(grid.viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        grid.viewport()->render(&image);
        return image;
    }

    TJOVStringGrid grid;
};

QRect cell(int col, int row) { return QRect(col * 51, row * 21, 50, 20); }

TEST_F(Grid, CellRectFollowsWholeRowAndColumnScrolling)
{
    EXPECT_EQ(grid.VisibleColCount(), 4); // the fifth value column ends at 305
    EXPECT_EQ(grid.VisibleRowCount(), 4);
    EXPECT_EQ(grid.CellRect(0, 0), cell(0, 0));
    EXPECT_EQ(grid.CellRect(3, 2), cell(3, 2));

    grid.setTopRow(5);
    grid.setLeftCol(4);
    EXPECT_EQ(grid.TopRow(), 5);
    EXPECT_EQ(grid.LeftCol(), 4);
    // Fixed cells stay put; the scrolled ones move by whole cells.
    EXPECT_EQ(grid.CellRect(0, 0), cell(0, 0));
    EXPECT_EQ(grid.CellRect(0, 5), cell(0, 1));
    EXPECT_EQ(grid.CellRect(4, 0), cell(1, 0));
    EXPECT_EQ(grid.CellRect(5, 6), cell(2, 2));
    // Scrolled out, or past the viewport: no rectangle.
    EXPECT_TRUE(grid.CellRect(3, 6).isEmpty());
    EXPECT_TRUE(grid.CellRect(5, 4).isEmpty());
    EXPECT_TRUE(grid.CellRect(5, 10).isEmpty());

    int col = 0;
    int row = 0;
    grid.MouseToCell(cell(2, 2).center().x(), cell(2, 2).center().y(), col, row);
    EXPECT_EQ(col, 5);
    EXPECT_EQ(row, 6);
    grid.MouseToCell(10, 300, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

TEST_F(Grid, ScrollingStopsAtTheLastPage)
{
    grid.setTopRow(100);
    EXPECT_EQ(grid.TopRow(), 16); // rows 16..19 fill the last page
    grid.setLeftCol(100);
    EXPECT_EQ(grid.LeftCol(), 6); // columns 6..9 fill the 249 pixels past the fixed one
    grid.setTopRow(0);
    EXPECT_EQ(grid.TopRow(), 1); // never into the fixed rows
}

TEST_F(Grid, AViewAtTheTopStaysThereWhenTheFixedRowsChange)
{
    // A page that drops its header row shows its first record at the top.
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_EQ(grid.LeftCol(), 0);
    EXPECT_EQ(grid.CellRect(0, 0), cell(0, 0));
    grid.setFixedRows(2);
    EXPECT_EQ(grid.TopRow(), 2);
    // A scrolled view keeps its place.
    grid.setTopRow(6);
    grid.setFixedRows(1);
    EXPECT_EQ(grid.TopRow(), 6);
}

TEST_F(Grid, HiddenRowsAndColumnsTakeNoRoom)
{
    grid.setRowHeights(2, -1);
    grid.setColWidths(9, -1); // a hidden state column
    EXPECT_TRUE(grid.CellRect(1, 2).isEmpty());
    EXPECT_EQ(grid.CellRect(1, 3), cell(1, 2));
    grid.setLeftCol(100);
    EXPECT_EQ(grid.LeftCol(), 5); // 5..8 shown, 9 hidden
    // Scrolling by a row steps over the hidden one.
    QWheelEvent wheel(QPointF(60, 30), QPointF(60, 30), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_EQ(grid.TopRow(), 3);
}

// A click's choice: the page acts on the cell (OnSelectCell), which then
// becomes current when the keys may reach it, whatever the page answered (a
// tick toggled at once answers false); a cell the page does not let be
// selected stays where it was, the page having acted on it all the same.
TEST_F(Grid, CurrentCellIsAskedForAndBroughtIntoView)
{
    std::vector<std::pair<int, int>> asked;
    grid.OnSelectCell = [&](TJOVStringGrid *, int c, int r, bool &can) {
        asked.emplace_back(c, r);
        can = false;
    };
    grid.OnGetSelectableCells = [](TJOVStringGrid *, int, int r, bool &value) { value = r != 7; };
    EXPECT_FALSE(grid.setCurrent(2, 7));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.setCurrent(2, 12));
    EXPECT_EQ(grid.Row(), 12);
    EXPECT_EQ(grid.TopRow(), 9); // 12 is the last wholly visible row
    EXPECT_FALSE(grid.setCurrent(0, 3)); // fixed cells are never current
    EXPECT_EQ(asked.size(), 2u);
}

// ---------------------------------------------------------------- merged areas

TEST_F(Grid, MergedAreaLookupFollowsCountAndListOrder)
{
    const TMergeCellsDefArray areas {{1, 0, 3, 0}, {2, 0, 5, 0}, {0, 1, 0, 3}};
    EXPECT_EQ(grid.mergedFixedCells(2, 0), -1);
    grid.setNbreMergeFixedCells(areas, 0);
    EXPECT_EQ(grid.mergedFixedCells(2, 0), -1); // count 0: nothing merged
    EXPECT_EQ(grid.mergeFixedCellsArray().size(), 1u);
    grid.setNbreMergeFixedCells(areas, 3);
    EXPECT_EQ(grid.nbreMergeFixedCells(), 3);
    EXPECT_EQ(grid.mergedFixedCells(2, 0), 0); // overlap: the earlier wins
    EXPECT_EQ(grid.mergedFixedCells(5, 0), 1);
    EXPECT_EQ(grid.mergedFixedCells(0, 2), 2);
    EXPECT_EQ(grid.mergedFixedCells(6, 0), -1);
    EXPECT_TRUE(grid.getMergedFixedCellsRect(-1).isEmpty());
    // A count beyond the array installs what there is.
    grid.setNbreMergeUnfixedCells(areas, 200);
    EXPECT_EQ(grid.nbreMergeUnfixedCells(), 3);
    EXPECT_EQ(grid.mergedUnfixedCells(0, 3), 2);
}

struct MergeCase
{
    const char *name;
    int leftCol;
    int topRow;
    TMergeCellsDef area;
    QRect expected; // viewport rectangle
};

class MergedRect : public Grid, public ::testing::WithParamInterface<MergeCase>
{
};

TEST_P(MergedRect, CoversTheVisiblePart)
{
    const MergeCase &c = GetParam();
    grid.setFixedCols(2);
    grid.setLeftCol(c.leftCol);
    grid.setTopRow(c.topRow);
    ASSERT_EQ(grid.LeftCol(), c.leftCol);
    const TMergeCellsDef &a = c.area;
    EXPECT_EQ(grid.getAMergedCellsRect(a[0], a[1], a[2], a[3]), c.expected) << c.name;
}

QRect span(int col1, int row1, int col2, int row2)
{
    return QRect(cell(col1, row1).topLeft(), cell(col2, row2).bottomRight());
}

// Two fixed columns: screen columns 0, 1 fixed, 2.. from LeftCol; 3 screen
// columns past the fixed ones are wholly visible, a fourth cut off.
INSTANTIATE_TEST_SUITE_P(
    Grid, MergedRect,
    ::testing::Values(
        MergeCase {"unscrolled", 2, 1, {2, 1, 3, 2}, span(2, 1, 3, 2)},
        MergeCase {"right part in view", 4, 1, {3, 1, 5, 1}, span(2, 1, 3, 1)},
        MergeCase {"wholly right of the view", 2, 1, {9, 1, 9, 2}, QRect()},
        MergeCase {"fixed and scrolled, scrolled out left", 5, 1, {1, 1, 3, 1}, span(1, 1, 1, 1)},
        MergeCase {"fixed and scrolled, in view", 2, 1, {1, 1, 3, 1}, span(1, 1, 3, 1)},
        MergeCase {"fixed only, one of two fixed columns", 5, 1, {0, 1, 0, 2}, span(0, 1, 0, 2)},
        MergeCase {"rows partly scrolled up", 2, 3, {2, 1, 2, 4}, span(2, 1, 2, 2)},
        MergeCase {"rows past the bottom", 2, 1, {2, 3, 2, 9}, span(2, 3, 2, 4)},
        MergeCase {"columns past the right edge", 2, 1, {3, 1, 9, 1}, span(3, 1, 5, 1)},
        MergeCase {"reversed", 2, 1, {3, 1, 2, 1}, QRect()},
        MergeCase {"header over fixed and value columns", 2, 1, {0, 0, 3, 0}, span(0, 0, 3, 0)}),
    [](const auto &info) {
        std::string name = info.param.name;
        for (char &ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(Grid, ValueAreasAreARowTemplate)
{
    // One identity takes three rows: a label row and two value rows whose
    // columns 1..2 are merged.
    grid.setNbreMergeUnfixedCells({{1, 1, 2, 2}}, 1);
    EXPECT_EQ(grid.mergedUnfixedCells(2, 2), 0);
    EXPECT_EQ(grid.getMergedUnfixedCellsRect(0, 0), span(1, 1, 2, 2));
    grid.setTopRow(3);
    EXPECT_EQ(grid.getMergedUnfixedCellsRect(0, 3), span(1, 2, 2, 3)); // rows 4..5 on screen rows 2..3
    grid.setRowHeights(5, -1);
    EXPECT_EQ(grid.getMergedUnfixedCellsRect(0, 3), span(1, 2, 2, 2)); // its hidden last row gives way
    EXPECT_TRUE(grid.getMergedUnfixedCellsRect(0, 30).isEmpty());      // past the last row
}

// ------------------------------------------------------------------- accessors

TEST_F(Grid, TypedAccessorsReadAndWriteTheCellText)
{
    grid.setCellAsByte(1, 1, quint8(300));
    EXPECT_EQ(grid.Cells(1, 1), "44");
    grid.setCellAsWord(1, 1, quint16(70000));
    EXPECT_EQ(grid.Cells(1, 1), "4464");
    grid.setCellAsInteger(1, 1, -5);
    EXPECT_EQ(grid.Cells(1, 1), "-5");
    EXPECT_EQ(grid.getCellAsInteger(1, 1), -5);
    EXPECT_EQ(grid.getCellAsByte(1, 1), 251);
    EXPECT_EQ(grid.getCellAsWord(1, 1), 65531);
    EXPECT_EQ(grid.getCellAsLongword(1, 1), 4294967291u);
    grid.setCellAsLongword(1, 1, 4000000000u);
    EXPECT_EQ(grid.Cells(1, 1), "4000000000");
    EXPECT_EQ(grid.getCellAsLongword(1, 1), 0u); // read through the signed conversion

    for (const char *text : {"", "abc", "12x", "99999999999"}) {
        grid.setCells(2, 2, text);
        EXPECT_EQ(grid.getCellAsInteger(2, 2), 0) << text;
    }
    EXPECT_EQ(grid.getCellAsInteger(50, 50), 0); // outside the grid

    for (const char *text : {"x", "0", " "}) {
        grid.setCells(3, 3, text);
        EXPECT_TRUE(grid.getBooleanCell(3, 3)) << text;
    }
    grid.setBooleanCell(3, 3, false);
    EXPECT_EQ(grid.Cells(3, 3), "");
    grid.setBooleanCell(3, 3, true);
    EXPECT_EQ(grid.Cells(3, 3), "x");
}

TEST_F(Grid, CellsSurviveResizingTheGrid)
{
    grid.setCells(2, 3, "a");
    grid.setCells(9, 19, "b");
    grid.setColCount(12);
    EXPECT_EQ(grid.Cells(2, 3), "a");
    EXPECT_EQ(grid.Cells(9, 19), "b");
    grid.setColCount(5);
    grid.setRowCount(4);
    EXPECT_EQ(grid.Cells(2, 3), "a");
    EXPECT_EQ(grid.Cells(9, 19), "");
    grid.setCells(9, 19, "c"); // outside: ignored
    grid.setColCount(10);
    EXPECT_EQ(grid.Cells(9, 3), "");
    // Rows given up and added again come back empty; an empty text written
    // to an empty row leaves it empty.
    grid.setRowCount(20);
    EXPECT_EQ(grid.Cells(9, 19), "");
    grid.setCells(4, 15, "");
    EXPECT_EQ(grid.Cells(4, 15), "");
    grid.setCells(4, 15, "d");
    grid.clearCells();
    EXPECT_EQ(grid.Cells(2, 3), "");
    EXPECT_EQ(grid.Cells(4, 15), "");
    grid.setCells(4, 15, "e");
    EXPECT_EQ(grid.Cells(4, 15), "e");
}

TEST_F(Grid, SelectableFollowsDisabledUnlessAsked)
{
    EXPECT_FALSE(grid.getDisabledCell(1, 1));
    EXPECT_TRUE(grid.getSelectableCell(1, 1));
    grid.OnGetDisabledCells = [](TJOVStringGrid *, int c, int, bool &v) { v = c == 2; };
    EXPECT_TRUE(grid.getDisabledCell(2, 1));
    EXPECT_FALSE(grid.getSelectableCell(2, 1));
    EXPECT_TRUE(grid.getSelectableCell(1, 1));
    grid.OnGetSelectableCells = [](TJOVStringGrid *, int, int r, bool &v) { v = v && r != 4; };
    EXPECT_TRUE(grid.getSelectableCell(2, 1));
    EXPECT_FALSE(grid.getSelectableCell(1, 4));
}

// --------------------------------------------------------------------- mouse

TEST_F(Grid, MousePressRemembersTheCellAndFixedClicksAreReported)
{
    EXPECT_EQ(grid.LastMouseDownX, -1);
    std::vector<std::pair<int, int>> fixedClicks;
    int clicks = 0;
    grid.OnFixedCellClick = [&](TJOVStringGrid *, int c, int r) { fixedClicks.emplace_back(c, r); };
    grid.OnClick = [&](TJOVStringGrid *) { ++clicks; };
    auto click = [&](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &release);
    };
    click(cell(2, 3).center());
    EXPECT_EQ(grid.LastMouseDownX, 2);
    EXPECT_EQ(grid.LastmouseDownY, 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(clicks, 1);
    click(cell(0, 2).center()); // fixed column, its clicks not asked for
    EXPECT_TRUE(fixedClicks.empty());
    grid.setOptions(grid.Options() | goFixedColClick);
    click(cell(0, 2).center());
    ASSERT_EQ(fixedClicks.size(), 1u);
    EXPECT_EQ(fixedClicks[0], std::make_pair(0, 2));
    EXPECT_EQ(grid.Row(), 3); // a fixed cell never becomes current
    click(QPoint(290, 104 + 50));
    EXPECT_EQ(grid.LastMouseDownX, -1);
}

TEST_F(Grid, HintIsAskedForTheCellUnderTheMouse)
{
    std::vector<std::pair<int, int>> asked;
    grid.onShowHint = [&](TJOVStringGrid *, int c, int r) {
        asked.emplace_back(c, r);
        return c == 2 && r == 3 ? QString("erreur") : QString();
    };
    grid.setTopRow(2);
    const QPoint at = cell(2, 2).center(); // row 3 on screen row 2
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &help);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(2, 3));
    EXPECT_EQ(QToolTip::text(), "erreur");
    QToolTip::hideText();
}

// A hint's carriage returns break its lines in the tip, as line feeds do.
TEST_F(Grid, HintBreaksItsLinesAtCarriageReturns)
{
    QString given;
    grid.onShowHint = [&](TJOVStringGrid *, int, int) { return given; };
    const QPoint at = cell(2, 2).center();
    const std::pair<QString, QString> cases[] = {
        {"Message n° 3 :\rla saisie ne doit pas être vide", "Message n° 3 :\nla saisie ne doit pas être vide"},
        {"une\r\ndeux\ntrois", "une\ndeux\ntrois"},
    };
    for (const auto &[hint, shown] : cases) {
        given = hint;
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        EXPECT_EQ(QToolTip::text(), shown) << hint.toStdString();
        QToolTip::hideText();
    }
}

TEST_F(Grid, InplaceControlSitsOnTheCellInsideTheViewport)
{
    QLineEdit editor;
    editor.resize(60, 20);
    EXPECT_FALSE(grid.placeInplaceControl(&editor, 2, 2));
    EXPECT_EQ(editor.parentWidget(), grid.viewport());
    EXPECT_EQ(editor.pos(), cell(2, 2).topLeft());
    editor.resize(120, 30);
    EXPECT_TRUE(grid.placeInplaceControl(&editor, 4, 4)); // would pass the right and bottom edges
    EXPECT_EQ(editor.pos(), QPoint(300 - 120, 105 - 30));
    grid.setTopRow(6);
    EXPECT_FALSE(grid.placeInplaceControl(&editor, 2, 2)); // scrolled out: stays
    EXPECT_EQ(editor.pos(), QPoint(300 - 120, 105 - 30));
    editor.setParent(nullptr);
}

TEST_F(Grid, InplaceControlOfAValueNeverCoversTheLabelsOfANarrowGrid)
{
    // A label column wider than the view leaves room for part of the value
    // column only: the label column yields, and the value's editor sits on
    // the value, cut at the right edge, not pulled back over the labels.
    grid.setColCount(2);
    grid.setColWidths(0, 344);
    grid.setColWidths(1, 280);
    const QRect value = grid.CellRect(1, 2);
    ASSERT_FALSE(value.isEmpty());
    ASSERT_LT(value.left(), 300);
    QLineEdit editor;
    editor.resize(280, 20);
    grid.placeInplaceControl(&editor, 1, 2);
    EXPECT_EQ(editor.pos(), value.topLeft());
    EXPECT_EQ(editor.x() + editor.width(), 300);
    editor.setParent(nullptr);
}

// ------------------------------------------------------------------- painting

QPixmap filledPixmap(int w, int h, QColor color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

TEST_F(Grid, PagePaintersDrawOnTheCell)
{
    const QPixmap yes = filledPixmap(10, 8, Qt::green);
    const QPixmap no = filledPixmap(10, 8, Qt::magenta);
    grid.BoldGridLineColor = clBlue;
    grid.setDefaultDrawing(false);
    grid.setColor(clWhite);
    grid.OnDrawCell = [&](TJOVStringGrid *g, int c, int r, QPainter &p, const QRect &rect, TGridDrawState) {
        p.fillRect(rect, Qt::white);
        if (c == 1 && r == 1)
            g->DrawColorCell(rect, clRed);
        if (c == 2 && r == 1)
            g->DrawBooleanCell(rect, yes, no, true);
        if (c == 3 && r == 1)
            g->DrawBooleanCell(rect, yes, no, false);
        if (c == 3 && r == 2) {
            g->drawTopBoldLine(rect);
            g->drawLeftBoldLine(rect);
        }
    };
    const QImage image = render();
    // Colour swatch: the cell shrunk by 2, black outline, red inside.
    const QRect swatch = cell(1, 1).adjusted(2, 2, -2, -2);
    EXPECT_EQ(image.pixelColor(swatch.center()), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(swatch.center().x(), swatch.top()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(swatch.center().x(), swatch.bottom()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(swatch.center().x(), swatch.top() - 1), QColor(Qt::white));
    // Boolean pictures, centred: (50 - 10) / 2 = 20, (20 - 8) / 2 = 6.
    const QRect picture(cell(2, 1).left() + 20, cell(2, 1).top() + 6, 10, 8);
    EXPECT_EQ(image.pixelColor(picture.topLeft()), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(picture.bottomRight()), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(picture.topLeft() - QPoint(1, 0)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(picture.bottomRight() + QPoint(1, 0)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(cell(3, 1).center()), QColor(Qt::magenta));
    // Bold lines: the grid line above the cell (one past each side) and a
    // band inside its left edge.
    const QRect bold = cell(3, 2);
    EXPECT_EQ(image.pixelColor(bold.left() - 1, bold.top() - 1), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(bold.right() + 1, bold.top() - 1), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(bold.left(), bold.center().y()), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(bold.left() + 1, bold.center().y()), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(bold.right() + 1, bold.top() - 2), QColor(Qt::blue));
}

// A page paints its cells whole, the current one as any other: an
// owner-drawn grid frames its current cell over what the page drew while it
// has the keyboard focus and no in-place control is shown, so that the
// keyboard's cell is seen. A default-drawn grid shows its selection in the
// highlight colour instead, and a grid not asked to draw the focus draws
// none.
TEST_F(Grid, AnOwnerDrawnGridFramesItsCurrentCellWhileItHasTheFocus)
{
    grid.setDefaultDrawing(false);
    grid.setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goDrawFocusSelected);
    // The current cell is painted over by a merged area drawn after it.
    grid.OnDrawCell = [](TJOVStringGrid *g, int c, int r, QPainter &p, const QRect &rect, TGridDrawState) {
        p.fillRect(c == 3 && r == 2 ? g->getAMergedCellsRect(2, 2, 3, 2) : rect, Qt::white);
    };
    ASSERT_TRUE(grid.setCurrent(2, 2));
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    ASSERT_TRUE(grid.hasFocus());
    const jovtest::FocusFrameSeen focused = jovtest::focusFrameAtCurrentCell(grid);
    EXPECT_TRUE(focused.drawn()) << focused.onFrame << " of " << focused.outline << " outline pixels, "
                                 << focused.elsewhere << " others";
    // The frame follows the current cell.
    ASSERT_TRUE(grid.setCurrent(1, 3));
    EXPECT_TRUE(jovtest::focusFrameAtCurrentCell(grid).drawn());

    // A cell's tip is no in-place control: the frame stays.
    QToolTip::showText(grid.viewport()->mapToGlobal(grid.CellRect(2, 2).center()), QStringLiteral("Saisie incorrecte"),
                       grid.viewport(), grid.CellRect(2, 2));
    EXPECT_TRUE(jovtest::focusFrameAtCurrentCell(grid).drawn()) << "a shown tip hides the frame";
    QToolTip::hideText();

    // An in-place control has the keys: no frame beside it.
    QLineEdit editor(grid.viewport());
    grid.placeInplaceControl(&editor, 4, 1);
    editor.show();
    grid.setFocus();
    EXPECT_TRUE(jovtest::focusFrameAtCurrentCell(grid).none());
    editor.hide();
    grid.setFocus();
    EXPECT_TRUE(jovtest::focusFrameAtCurrentCell(grid).drawn()) << "the frame does not come back once the control is gone";

    grid.setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
    grid.setFocus();
    EXPECT_TRUE(jovtest::focusFrameAtCurrentCell(grid).none()) << "framed without being asked to draw the focus";
    QApplication::setActiveWindow(nullptr);
}

TEST_F(Grid, MergedAreaPaintsOverItsInnerLinesAndFixedCellsStayPut)
{
    grid.setNbreMergeFixedCells({{2, 0, 4, 0}}, 1);
    grid.setDefaultDrawing(false);
    grid.OnDrawCell = [](TJOVStringGrid *g, int c, int r, QPainter &p, const QRect &rect, TGridDrawState state) {
        QRect area = rect;
        const int merged = g->mergedFixedCells(c, r);
        if (merged >= 0)
            area = g->getMergedFixedCellsRect(merged);
        p.fillRect(area, (state & gdFixed) ? QColor(Qt::yellow) : QColor((c * 40) % 256, (r * 12) % 256, 100));
    };
    const QImage before = render();
    // The lines between columns 2, 3 and 4 of the header are painted over;
    // the one after the area is not.
    EXPECT_EQ(before.pixelColor(cell(2, 0).right() + 1, 5), QColor(Qt::yellow));
    EXPECT_EQ(before.pixelColor(cell(3, 0).right() + 1, 5), QColor(Qt::yellow));
    EXPECT_NE(before.pixelColor(cell(4, 0).right() + 1, 5), QColor(Qt::yellow));
    EXPECT_NE(before.pixelColor(cell(1, 1).right() + 1, 30), QColor(Qt::yellow));

    grid.setTopRow(7);
    const QImage rowsScrolled = render();
    EXPECT_EQ(rowsScrolled.copy(0, 0, 300, 21), before.copy(0, 0, 300, 21)); // the fixed row stays
    EXPECT_NE(rowsScrolled.copy(51, 21, 249, 84), before.copy(51, 21, 249, 84));
    grid.setLeftCol(3);
    const QImage after = render();
    EXPECT_EQ(after.copy(0, 0, 51, 105), before.copy(0, 0, 51, 105)); // the fixed column stays
    EXPECT_NE(after.copy(51, 21, 249, 84), rowsScrolled.copy(51, 21, 249, 84));
    // The merged header is scrolled: it starts at the first visible column.
    EXPECT_EQ(after.pixelColor(cell(1, 0).right() + 1, 5), QColor(Qt::yellow));
}

} // namespace

namespace {

// The width the label column takes on screen and whether the first value
// column lies wholly in view, for a viewport of the given width.
struct Laid
{
    int label;
    bool valueInView;
};

Laid laidOut(int viewportWidth)
{
    TJOVStringGrid grid;
    grid.setFrameShape(QFrame::NoFrame);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setColCount(4);
    grid.setRowCount(3);
    grid.setFixedRows(0);
    grid.setColWidths(0, 344);
    grid.setColWidths(1, 220);
    grid.setColWidths(2, 70);
    grid.resize(viewportWidth, 100);
    grid.show();
    const QRect value = grid.CellRect(1, 0);
    return {grid.CellRect(0, 0).width(), !value.isEmpty() && value.right() < viewportWidth};
}

} // namespace

// A label column wider than a narrow view leaves gives way to the first
// value column; where there is room it keeps its width.
TEST(GridLayout, TheLabelColumnYieldsWidthToTheValues)
{
    struct Case
    {
        int viewport;
        int label;
    };
    for (const Case c : {Case{1000, 344}, Case{566, 344}, Case{436, 214}, Case{300, 99}}) {
        SCOPED_TRACE(c.viewport);
        const Laid laid = laidOut(c.viewport);
        EXPECT_EQ(laid.label, c.label);
        EXPECT_TRUE(laid.valueInView || c.viewport < 344 / 3 + 221) << "the value column is out of reach";
        EXPECT_GE(laid.label, c.viewport / 3 - 1);
    }
}

// A label column that keeps a least width (its longest label) gives way no
// further than that: the first value column narrows instead, so that the
// value columns fit beside the labels; on a view too narrow for both, the
// value keeps 80 pixels and the labels take the rest.
TEST(GridLayout, ALabelColumnKeepsItsLeastWidthAndTheValueNarrows)
{
    struct Case
    {
        int viewport;
        int label;
        int value;
        bool unitInView;
    };
    for (const Case c : {Case{1000, 344, 220, true}, Case{566, 344, 149, true}, Case{436, 260, 103, true},
                         Case{300, 219, 80, false}}) {
        SCOPED_TRACE(c.viewport);
        TJOVStringGrid grid;
        grid.setFrameShape(QFrame::NoFrame);
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setColCount(4);
        grid.setRowCount(3);
        grid.setFixedRows(0);
        grid.setColWidths(0, 344);
        grid.setColWidths(1, 220);
        grid.setColWidths(2, 70);
        grid.setColWidths(3, -1);
        grid.setLeastColWidth(0, 260);
        grid.resize(c.viewport, 100);
        grid.show();
        EXPECT_EQ(grid.CellRect(0, 0).width(), c.label);
        const QRect value = grid.CellRect(1, 0);
        EXPECT_EQ(value.width(), c.value);
        EXPECT_LT(value.right(), c.viewport);
        const QRect unit = grid.CellRect(2, 0);
        EXPECT_EQ(!unit.isEmpty() && unit.right() < c.viewport, c.unitInView);
        // The widths asked for stay as they were.
        EXPECT_EQ(grid.ColWidths(0), 344);
        EXPECT_EQ(grid.ColWidths(1), 220);
    }
}

namespace {

// Columns 2 and 3 of row 2 hold one value: one cell to the grid.
class SpanningCell : public Grid
{
protected:
    SpanningCell()
    {
        grid.setDefaultDrawing(false);
        grid.setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goDrawFocusSelected);
        grid.OnDrawCell = [](TJOVStringGrid *g, int c, int r, QPainter &p, const QRect &rect, TGridDrawState) {
            p.fillRect(r == 2 && (c == 2 || c == 3) ? g->getAMergedCellsRect(2, 2, 3, 2) : rect, Qt::white);
        };
        grid.OnGetCellArea = [](TJOVStringGrid *, int c, int r) {
            return r == 2 && (c == 2 || c == 3) ? TGridRect{2, 2, 3, 2} : TGridRect{c, r, c, r};
        };
        grid.OnSelectCell = [this](TJOVStringGrid *, int c, int r, bool &) { asked.emplace_back(c, r); };
    }
    void press(QPoint at)
    {
        QMouseEvent down(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &up);
    }
    void key(int k)
    {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&grid, &event);
    }
    std::vector<std::pair<int, int>> asked;
};

} // namespace

TEST_F(SpanningCell, APressOnAnyPartSelectsItsFirstCell)
{
    int clicks = 0;
    grid.OnClick = [&](TJOVStringGrid *) { ++clicks; };
    for (const QPoint at : {QPoint(cell(2, 2).left() + 3, cell(2, 2).center().y()), cell(3, 2).center(),
                            QPoint(cell(3, 2).right() - 3, cell(3, 2).center().y())}) {
        SCOPED_TRACE(at.x());
        asked.clear();
        ASSERT_TRUE(grid.setCurrent(1, 1));
        asked.clear();
        press(at);
        EXPECT_EQ(grid.Col(), 2);
        EXPECT_EQ(grid.Row(), 2);
        EXPECT_EQ(grid.LastMouseDownX, 2);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], std::make_pair(2, 2));
    }
    EXPECT_EQ(clicks, 3);
    // The focus frame goes round both cells.
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    const jovtest::FocusFrameSeen seen = jovtest::focusFrameAtCurrentCell(grid);
    EXPECT_TRUE(seen.drawn()) << seen.onFrame << " of " << seen.outline << " outline pixels, " << seen.elsewhere
                              << " others";
    const QImage focused = jovtest::viewportPicture(grid);
    grid.clearFocus();
    const QImage unfocused = jovtest::viewportPicture(grid);
    int onRightEdge = 0;
    for (int y = cell(3, 2).top() + 2; y <= cell(3, 2).bottom() - 2; ++y)
        onRightEdge += focused.pixel(cell(3, 2).right() - 2, y) != unfocused.pixel(cell(3, 2).right() - 2, y);
    EXPECT_GT(onRightEdge, 3) << "the frame stops inside the cell";
    QApplication::setActiveWindow(nullptr);
}

TEST_F(SpanningCell, LeftAndRightStepOverIt)
{
    ASSERT_TRUE(grid.setCurrent(1, 2));
    key(Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    key(Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 4);
    key(Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 2);
    // From the row above, onto its second column: its first.
    ASSERT_TRUE(grid.setCurrent(3, 1));
    key(Qt::Key_Down);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
}

namespace {

// What the current cell may be: a page's rules grey some cells, keep
// others from the keys and the mouse (labels), and draw one value over
// rows 3 to 5 of column 4; column 1 of row 4 is greyed, row 6 holds no
// cell to choose.
class ChoosableCell : public SpanningCell
{
protected:
    ChoosableCell()
    {
        grid.resize(300, 300);
        grid.OnGetCellArea = [](TJOVStringGrid *, int c, int r) {
            return c == 4 && r >= 3 && r <= 5 ? TGridRect{4, 3, 4, 5} : TGridRect{c, r, c, r};
        };
        grid.OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
            value = greyed.count({c, r}) > 0;
        };
        grid.OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
            value = !greyed.count({c, r}) && !labels.count({c, r}) && r != 6;
        };
    }
    std::set<std::pair<int, int>> greyed {{1, 4}};
    std::set<std::pair<int, int>> labels {{2, 4}};
};

} // namespace

// The moving keys only move: the page is never asked to act on the cells
// they reach. Space, Return and F2 are a click on the current cell: the
// page acts on it and the click is told. Up and Down go on to the nearest
// column of the next row when theirs holds nothing to choose.
TEST_F(ChoosableCell, MovingKeysOnlyMoveAndSpaceReturnF2Click)
{
    int clicks = 0;
    grid.OnClick = [&](TJOVStringGrid *) { ++clicks; };
    ASSERT_TRUE(grid.setCurrent(1, 1));
    asked.clear();
    for (int k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown,
                  Qt::Key_PageUp})
        key(k);
    EXPECT_TRUE(asked.empty()) << "a moving key asked the page to act on " << asked[0].first << ", " << asked[0].second;
    EXPECT_EQ(clicks, 0);
    for (int k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_F2}) {
        SCOPED_TRACE(k);
        asked.clear();
        const std::pair<int, int> at {grid.Col(), grid.Row()};
        key(k);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], at);
        EXPECT_EQ((std::pair<int, int> {grid.Col(), grid.Row()}), at);
    }
    EXPECT_EQ(clicks, 3);
    // Row 4 holds no cell to choose in column 2 (a label) nor in column 1
    // (greyed): Down from column 2 lands on column 3.
    ASSERT_TRUE(grid.setCurrent(2, 3));
    key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 3);
}

// A value drawn beside the rows a key leaves (column 4 over rows 3 to 5)
// is no row further on: Up and Down pass it by to the nearest cell of the
// next row, where they stayed or landed on that value before.
TEST_F(ChoosableCell, UpAndDownPassByAValueBesideTheRowsLeft)
{
    greyed.insert({3, 4});
    ASSERT_TRUE(grid.setCurrent(3, 3));
    key(Qt::Key_Down);
    EXPECT_EQ((std::pair<int, int> {grid.Col(), grid.Row()}), std::make_pair(5, 4));
    ASSERT_TRUE(grid.setCurrent(3, 5));
    key(Qt::Key_Up);
    EXPECT_EQ((std::pair<int, int> {grid.Col(), grid.Row()}), std::make_pair(5, 4));
}

TEST_F(ChoosableCell, APressOnACellNoClickCouldChooseLeavesTheCurrentOne)
{
    struct Case
    {
        const char *what;
        QPoint at;
    };
    for (const Case &c : {Case {"a greyed cell", cell(1, 4).center()}, Case {"a label", cell(2, 4).center()},
                          Case {"a row without a cell", cell(3, 6).center()}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(grid.setCurrent(3, 2));
        asked.clear();
        press(c.at);
        EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(3, 2));
        // The page is still told (a header folds, a label opens its value).
        EXPECT_EQ(asked.size(), 1u);
    }
    // A greyed first cell greys its whole area: a press on its last row
    // leaves the current cell too.
    greyed.insert({4, 3});
    ASSERT_TRUE(grid.setCurrent(3, 2));
    press(cell(4, 5).center());
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(3, 2));
    EXPECT_FALSE(grid.isKeyTarget(4, 5));
}

TEST_F(ChoosableCell, TheCurrentCellGreyedHiddenOrInsideAnAreaMovesToTheNearestOne)
{
    // Greyed by the page (a tick beside it): the nearest in its row.
    ASSERT_TRUE(grid.setCurrent(3, 3));
    greyed.insert({3, 3});
    grid.keepCurrentChoosable();
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 3));
    // Its row folded away: the nearest row below.
    ASSERT_TRUE(grid.setCurrent(2, 7));
    grid.setRowHeights(7, -1);
    grid.keepCurrentChoosable();
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 8));
    // A page's press that greys the cell it selects ends on another.
    grid.OnSelectCell = [this](TJOVStringGrid *, int c, int r, bool &) { greyed.insert({c, r}); };
    press(cell(2, 9).center());
    EXPECT_TRUE(grid.isKeyTarget(grid.Col(), grid.Row()));
    EXPECT_FALSE(greyed.count({grid.Col(), grid.Row()}));
    grid.OnSelectCell = nullptr;
    // On a page with no cell to choose, the current cell stays and no
    // frame is drawn.
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c)
            greyed.insert({c, r});
    const std::pair<int, int> before {grid.Col(), grid.Row()};
    grid.keepCurrentChoosable();
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), before);
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    EXPECT_TRUE(grid.focusFrame().isEmpty());
    QApplication::setActiveWindow(nullptr);
}

TEST_F(ChoosableCell, UpAndDownStepOverAValueDrawnOverRows)
{
    ASSERT_TRUE(grid.setCurrent(4, 2));
    key(Qt::Key_Down);
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(4, 3));
    key(Qt::Key_Down);
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(4, 7)) << "row 6 holds no cell to choose";
    key(Qt::Key_Up);
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(4, 3));
    // Framed whole, over its three rows.
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    EXPECT_EQ(grid.focusFrame(), grid.getAMergedCellsRect(4, 3, 4, 5).adjusted(2, 2, -3, -3));
    QApplication::setActiveWindow(nullptr);
}
