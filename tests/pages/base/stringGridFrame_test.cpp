// The grid page base and its kit, on the demonstration pages with a fake
// host and real images.
#include "demoPages.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/searchPixels.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "controls/multilanguage.h"
#include "pages/base/helpFrame.h"
#include "pages/base/legendLinesForm.h"
#include "texts/applicationTexts.h"

#include <QTimer>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QTreeWidgetItem>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace demo;
using jovtest::FakePageHost;
using jovtest::press;

namespace {

void click(TJOVStringGrid *grid, int col, int row)
{
    const QPoint at = grid->CellRect(col, row).center();
    const QPoint global = grid->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
}

void type(QWidget *target, const QString &text)
{
    for (QChar c : text)
        press(target, c.toUpper().unicode(), QString(c));
}

class RowPageTest : public ::testing::Test
{
protected:
    explicit RowPageTest(TSoftMode model = SMVorloWP) : host(model) {}
    void SetUp() override
    {
        page.reset(TStringGridFrame::create<TDemoRowPage>(host, nullptr));
        page->resize(900, 600);
        page->show();
        page->associatedTTreeNode = &node;
        QApplication::setActiveWindow(page.get());
    }
    void fill() { page->initGrid(); }
    TVorloE2P &image() { return *host.image; }
    QString cell(int row) { return page->Grid->Cells(1, row); }

    FakePageHost host;
    QTreeWidgetItem node;
    std::unique_ptr<TDemoRowPage> page;
};

} // namespace

// ------------------------------------------------------------- markers

TEST_F(RowPageTest, MarkersAreWholeAndRepeatedErrorsKeepOneMarker)
{
    fill();
    const int r = rowUserName;
    const int state = page->stateCol();
    page->Grid->setCells(state, r, QString());
    page->setCellError(11, r, QStringLiteral("onze"), true);
    EXPECT_FALSE(page->isCellInError(1, r)) << "-1- found inside -11-";
    page->setCellError(1, r, QStringLiteral("un"), true);
    page->setCellError(1, r, QStringLiteral("un bis"), true);
    EXPECT_EQ(page->Grid->Cells(state, r), QStringLiteral("-11--1-"));
    page->setCellError(1, r, QString(), false);
    EXPECT_EQ(page->Grid->Cells(state, r), QStringLiteral("-11-"));
    EXPECT_TRUE(page->isCellInError(11, r));
}

TEST_F(RowPageTest, DisabledAndHiddenRowsAreNeitherPaintedNorCounted)
{
    image().setContraste(3);
    fill();
    page->setCellError(1, rowContrast, QStringLiteral("faux"), true);
    EXPECT_EQ(host.nodeStates[&node], 1);
    EXPECT_TRUE(host.commandsDisabled);
    EXPECT_EQ(page->valueCellFlags(1, rowContrast) & 0xC0, 0x80);

    page->setRowEnabled(rowContrast, false);
    EXPECT_EQ(host.nodeStates[&node], -1);
    EXPECT_FALSE(host.commandsDisabled);
    EXPECT_EQ(page->valueCellFlags(1, rowContrast) & 0xC0, 0x40) << "a disabled row is painted in error";

    page->setRowEnabled(rowContrast, true);
    EXPECT_EQ(host.nodeStates[&node], 1);
    page->Grid->setRowHeights(rowContrast, -1);
    page->updateTreeNodeState();
    EXPECT_EQ(host.nodeStates[&node], -1) << "a hidden row counts";
    EXPECT_TRUE(page->Grid->onShowHint(page->Grid, 1, rowContrast).isEmpty());
}

TEST_F(RowPageTest, SetGridSizeClearsMarkersButLeavesTheNodeUntilTheNextChange)
{
    fill();
    page->setCellError(1, rowUserName, QStringLiteral("x"), true);
    ASSERT_EQ(host.nodeStates[&node], 1);
    page->setGridSize(1, 0, 3, 5);
    EXPECT_FALSE(page->isRowMarked(rowUserName));
    EXPECT_EQ(host.nodeStates[&node], 1);
    page->setCellError(1, 2, QString(), false);
    EXPECT_EQ(host.nodeStates[&node], -1);
}

// The balloon shows a reason once until cleared, and the later reason when
// another refusal takes its place.
TEST_F(RowPageTest, TheBalloonShowsEachReasonOnceUntilCleared)
{
    fill();
    page->signalError(QStringLiteral("a"));
    page->signalError(QStringLiteral("a"));
    EXPECT_EQ(host.balloonsShown, 1);
    page->signalError(QStringLiteral("b"));
    EXPECT_EQ(host.balloonsShown, 2);
    EXPECT_EQ(host.balloon, QStringLiteral("b"));
    page->clearErrorSignal();
    EXPECT_TRUE(host.balloon.isEmpty());
    page->signalError(QStringLiteral("c"));
    page->setGridSize(1, 0, 3, 3);
    page->signalError(QStringLiteral("d"));
    EXPECT_EQ(host.balloonsShown, 4);
}

// ------------------------------------------------------------ filling

TEST_F(RowPageTest, FillShowsValuesUnitsAndScale)
{
    image().setContraste(7);
    image().setLangue(1);
    image().setUserName("DUPONT");
    image().setTempoRetourEnVeille(30);
    image().setOutOfRangeSoundVolume(1); // level 4
    image().setBipClavier(true);
    fill();
    EXPECT_EQ(cell(rowContrast), QStringLiteral("7"));
    EXPECT_EQ(cell(rowLanguage), QStringLiteral("English"));
    EXPECT_EQ(cell(rowUserName), QStringLiteral("DUPONT"));
    EXPECT_EQ(cell(rowStandby), QStringLiteral("30"));
    EXPECT_EQ(page->Grid->Cells(2, rowStandby), QStringLiteral("s"));
    EXPECT_EQ(cell(rowOutOfRange), QStringLiteral("4"));
    EXPECT_EQ(cell(rowKeyBeep), QStringLiteral("1"));
    EXPECT_EQ(page->valueCellFlags(1, rowKeyBeep) & 0x3F, 1);
    EXPECT_EQ(cell(rowCustom), QStringLiteral("spécial"));
    EXPECT_FALSE(host.modified);
}

TEST_F(RowPageTest, StoredBadValuesAreMarkedWithTheirHint)
{
    image().setContraste(200);
    image().setLangue(9);
    fill();
    EXPECT_TRUE(page->isCellInError(1, rowContrast));
    EXPECT_EQ(page->Grid->onShowHint(page->Grid, 1, rowContrast), QStringLiteral("Saisie incorrecte ! (de 0 à 15 ) "));
    EXPECT_EQ(cell(rowLanguage), QStringLiteral("9"));
    EXPECT_TRUE(page->isCellInError(1, rowLanguage));
    EXPECT_EQ(page->Grid->onShowHint(page->Grid, 1, rowLanguage), getApplicationString(56));
    EXPECT_EQ(host.nodeStates[&node], 1);
}

TEST_F(RowPageTest, ConditionsRetractAndDisableRows)
{
    image().setBipClavier(false);
    fill();
    EXPECT_LT(page->Grid->RowHeights(rowIotOnly), 0) << "shown on a model without it";
    EXPECT_TRUE(page->isRowDisabled(rowZoom));
    EXPECT_FALSE(page->openKitEditor(1, rowZoom));
    image().setBipClavier(true);
    fill();
    EXPECT_FALSE(page->isRowDisabled(rowZoom));
    EXPECT_TRUE(page->openKitEditor(1, rowZoom));
}

// A group holding a row in error does not fold: a click on its header
// leaves every row of it in view. Without the error, the click folds it.
TEST_F(RowPageTest, AGroupHoldingARowInErrorDoesNotFold)
{
    image().setContraste(200);
    fill();
    bool canSelect = true;
    page->Grid->OnSelectCell(page->Grid, 1, rowDisplay, canSelect);
    EXPECT_FALSE(canSelect);
    EXPECT_FALSE(page->isGroupFolded(rowDisplay)) << "a group holding a row in error folded";
    EXPECT_GT(page->Grid->RowHeights(rowKeyBeep), 0);
    EXPECT_GT(page->Grid->RowHeights(rowContrast), 0);

    image().setContraste(7);
    fill();
    page->Grid->OnSelectCell(page->Grid, 1, rowDisplay, canSelect);
    EXPECT_TRUE(page->isGroupFolded(rowDisplay));
    EXPECT_LT(page->Grid->RowHeights(rowKeyBeep), 0);
    page->setGroupFolded(rowDisplay, false);
    EXPECT_GT(page->Grid->RowHeights(rowKeyBeep), 0);
}

// Folding a group closes the editor open in it, and no key brings an
// editor back on a row the group hides.
TEST_F(RowPageTest, AFoldedRowNeverGetsAnEditorBack)
{
    fill();
    page->setGridOptions();
    click(page->Grid, 1, rowContrast);
    ASSERT_TRUE(page->textEditor->isVisible());
    jovtest::clickAt(page->Grid->viewport(), page->Grid->CellRect(0, rowDisplay).center());
    ASSERT_TRUE(page->isGroupFolded(rowDisplay));
    EXPECT_EQ(page->ActiveCtrl(), nullptr);
    EXPECT_FALSE(page->textEditor->isVisible());
    EXPECT_FALSE(page->Grid->setCurrent(1, rowContrast)) << "a hidden row became current";
    EXPECT_FALSE(page->textEditor->isVisible());
    for (const int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Right}) {
        press(page->Grid, key);
        EXPECT_EQ(page->ActiveCtrl(), nullptr) << key;
        EXPECT_FALSE(page->textEditor->isVisible()) << key;
    }
}

// The title of a group is drawn from the label column on: a mouse click
// there folds and unfolds the group too.
TEST_F(RowPageTest, AClickOnAGroupTitleInTheLabelColumnFoldsIt)
{
    fill();
    page->setGridOptions(); // as the main window does when it shows a page
    ASSERT_FALSE(page->isGroupFolded(rowDisplay));
    const QRect title = page->Grid->CellRect(0, rowDisplay);
    jovtest::clickAt(page->Grid->viewport(), title.center());
    EXPECT_TRUE(page->isGroupFolded(rowDisplay));
    EXPECT_LT(page->Grid->RowHeights(rowKeyBeep), 0);
    jovtest::clickAt(page->Grid->viewport(), page->Grid->CellRect(0, rowDisplay).center());
    EXPECT_FALSE(page->isGroupFolded(rowDisplay));
    EXPECT_GT(page->Grid->RowHeights(rowKeyBeep), 0);
}

TEST_F(RowPageTest, AWriteAppliesTheOtherRowsConditionsAtOnce)
{
    image().setBipClavier(false);
    fill();
    ASSERT_TRUE(page->isRowDisabled(rowZoom));
    EXPECT_FALSE(page->openKitEditor(1, rowKeyBeep)); // ticks the key beep
    EXPECT_FALSE(page->isRowDisabled(rowZoom)) << "enabled without filling the page again";
    EXPECT_TRUE(page->openKitEditor(1, rowZoom));
    page->hideActiveCtrl();
    EXPECT_FALSE(page->openKitEditor(1, rowKeyBeep));
    EXPECT_TRUE(page->isRowDisabled(rowZoom));
}

// ------------------------------------------------------------ editing

TEST_F(RowPageTest, BooleanClickTogglesAndWritesAtOnce)
{
    image().setBipClavier(false);
    fill();
    EXPECT_FALSE(page->openKitEditor(1, rowKeyBeep));
    EXPECT_TRUE(image().bipClavier());
    EXPECT_TRUE(host.modified);
}

// A mouse click (press, then release) on a Boolean cell toggles it once.
TEST_F(RowPageTest, MouseClickOnABooleanTogglesOnce)
{
    image().setBipClavier(false);
    fill();
    click(page->Grid, 1, rowKeyBeep);
    EXPECT_TRUE(image().bipClavier());
}

// A click the page refuses (a group header, a disabled row) opens no editor,
// not even on the cell that stays current; a click on the current cell itself
// opens its editor again.
TEST_F(RowPageTest, RefusedClickOpensNoEditor)
{
    image().setBipClavier(false); // the zoom row is disabled
    for (const int refused : {int(rowDisplay), int(rowZoom)}) {
        fill();
        click(page->Grid, 1, rowUserName);
        ASSERT_TRUE(page->textEditor->isVisible());
        press(page->textEditor, Qt::Key_Return);
        ASSERT_EQ(page->ActiveCtrl(), nullptr);
        click(page->Grid, 1, refused);
        EXPECT_EQ(page->ActiveCtrl(), nullptr) << refused;
        EXPECT_FALSE(page->textEditor->isVisible()) << refused;
        click(page->Grid, 1, rowUserName);
        EXPECT_TRUE(page->textEditor->isVisible()) << refused;
        press(page->textEditor, Qt::Key_Escape);
    }
}

// Escape stores nothing but ends the edit as the other keys do: the page is
// written back and checked again.
TEST_F(RowPageTest, EditorKeysCloseAndStoreExceptEscape)
{
    struct Case {
        int key;
        bool stored;
    };
    for (const Case &c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}, Case{Qt::Key_PageUp, true},
                          Case{Qt::Key_PageDown, true}, Case{Qt::Key_Up, true}, Case{Qt::Key_Down, true}}) {
        image().setContraste(2);
        host.modified = false;
        fill();
        ASSERT_TRUE(page->openKitEditor(1, rowContrast));
        page->textEditor->selectAll();
        type(page->textEditor, QStringLiteral("9"));
        press(page->textEditor, c.key);
        EXPECT_FALSE(page->textEditor->isVisible()) << c.key;
        EXPECT_EQ(page->ActiveCtrl(), nullptr);
        EXPECT_EQ(image().contraste(), c.stored ? 9 : 2) << c.key;
        // What stores nothing leaves the personalisation unmodified.
        EXPECT_EQ(host.modified, c.stored) << c.key;
    }
}

TEST_F(RowPageTest, ScaledNumbersGoBackToTheirStoredForm)
{
    fill();
    ASSERT_TRUE(page->openKitEditor(1, rowOutOfRange));
    page->textEditor->selectAll();
    type(page->textEditor, QStringLiteral("5"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().outOfRangeSoundVolume(), 0);
}

TEST_F(RowPageTest, OutOfRangeTypingTurnsTheEditorRedAndStoresNothing)
{
    image().setContraste(2);
    fill();
    ASSERT_TRUE(page->openKitEditor(1, rowContrast));
    page->textEditor->selectAll();
    type(page->textEditor, QStringLiteral("x"));
    EXPECT_EQ(page->textEditor->text(), QStringLiteral("2")) << "a letter entered a number";
    page->textEditor->end(false);
    type(page->textEditor, QStringLiteral("5"));
    EXPECT_EQ(page->textEditor->text(), QStringLiteral("25"));
    EXPECT_EQ(page->textEditor->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(host.balloon, QStringLiteral("Saisie incorrecte ! (de 0 à 15 ) "));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().contraste(), 2);
    EXPECT_FALSE(host.modified);
    // Dropped, the refusal goes with its editor; the page's signal ends.
    EXPECT_TRUE(host.balloon.isEmpty());
    EXPECT_FALSE(page->isErrorSignaled());
}

// An emptied number is refused as a wrong one: the editor turns red with
// the range and nothing is stored; an emptied text is no error.
TEST_F(RowPageTest, AnEmptiedNumberTurnsTheEditorRedButAnEmptiedTextDoesNot)
{
    image().setContraste(2);
    fill();
    ASSERT_TRUE(page->openKitEditor(1, rowContrast));
    const QColor rowColour = page->textEditor->palette().color(QPalette::Base);
    ASSERT_NE(rowColour, QColor(Qt::red));
    page->textEditor->setText(QString());
    EXPECT_EQ(page->textEditor->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(host.balloon, QStringLiteral("Saisie incorrecte ! (de 0 à 15 ) "));
    EXPECT_EQ(page->textEditor->toolTip(), host.balloon);
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().contraste(), 2);
    EXPECT_FALSE(host.modified);

    ASSERT_TRUE(page->openKitEditor(1, rowUserName));
    const int balloons = host.balloonsShown;
    page->textEditor->setText(QString());
    EXPECT_NE(page->textEditor->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(host.balloonsShown, balloons);
    EXPECT_FALSE(page->isErrorSignaled());
    page->hideActiveCtrl();
}

TEST_F(RowPageTest, RefusedPasteReportsAndChangesNothing)
{
    image().setContraste(2);
    fill();
    ASSERT_TRUE(page->openKitEditor(1, rowContrast));
    QApplication::clipboard()->setText(QStringLiteral("1a"));
    jovtest::MessageBoxAnswerer boxes;
    page->textEditor->pasteFromClipboard();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().request.msgDlgType, int(mtError));
    EXPECT_EQ(boxes.last().request.text, getApplicationString(0));
    EXPECT_EQ(page->textEditor->text(), QStringLiteral("2"));
}

TEST_F(RowPageTest, ListChoiceWritesItsStoredValue)
{
    image().setLangue(0);
    fill();
    ASSERT_TRUE(page->openKitEditor(1, rowLanguage));
    EXPECT_EQ(page->valuesListBox->ItemIndex(), 0);
    page->valuesListBox->setItemIndex(1);
    page->valuesListBox->OnClick(page->valuesListBox);
    EXPECT_EQ(image().langue(), 1);
    EXPECT_EQ(cell(rowLanguage), QStringLiteral("English"));
    EXPECT_EQ(page->ActiveCtrl(), nullptr);
}

// -------------------------------------------------- grid keys and wheel

TEST_F(RowPageTest, NavigationKeysFollowTheirLimits)
{
    page->resize(900, 97 + 4 * 20 + 10); // about four rows in view
    fill();
    page->setGridOptions();
    auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        int code = k;
        page->Grid->OnKeyDown(page->Grid, code, m);
        return code;
    };
    page->Grid->setCurrent(1, 1);
    // The last row only shows the page's text, and the zoom is greyed while
    // the key beep is off: End and Page Down stop on the last row that acts.
    const int last = page->Grid->getDisabledCell(1, rowZoom) ? int(rowOutOfRange) : int(rowZoom);
    EXPECT_EQ(key(Qt::Key_End), 0);
    EXPECT_EQ(page->Grid->Selection().Top, last);
    EXPECT_EQ(key(Qt::Key_PageDown), 0);
    EXPECT_EQ(page->Grid->Selection().Top, last);
    // The group's bar is the first row the keys reach: Home goes there.
    EXPECT_EQ(key(Qt::Key_Home), 0);
    EXPECT_EQ(page->Grid->Selection().Top, int(rowDisplay));
    EXPECT_EQ(key(Qt::Key_Up), 0);
    EXPECT_EQ(page->Grid->Selection().Top, int(rowDisplay)) << "Up on the first row at the top moved";
    EXPECT_EQ(key(Qt::Key_Down, Qt::ShiftModifier), int(Qt::Key_Down)) << "a key with Shift was not left to the grid";
}

// A hidden row (retracted on the model, folded into its group) is never
// current: the row keys go on over it to the next shown row their way, and
// End and Home to the last and first shown rows.
TEST_F(RowPageTest, RowKeysGoOnOverHiddenRows)
{
    fill(); // the IoT row is retracted on this model
    page->setGridOptions();
    ASSERT_TRUE(page->Grid->hasFocus());
    ASSERT_LT(page->Grid->RowHeights(rowIotOnly), 0);
    auto key = [&](int k) {
        int code = k;
        page->Grid->OnKeyDown(page->Grid, code, Qt::NoModifier);
        EXPECT_EQ(code, 0) << k;
        return page->Grid->Selection().Top;
    };
    EXPECT_EQ(key(Qt::Key_Home), int(rowDisplay)) << "Home passed the group's bar";
    for (int row = rowDisplay; row < rowZoom; ++row)
        ASSERT_EQ(key(Qt::Key_Down), row + 1);
    // Below the zoom: the retracted IoT row, then the page's own row, which
    // only shows a text and so is no cell of the keys.
    EXPECT_EQ(key(Qt::Key_Down), int(rowZoom)) << "Down went onto a row that does nothing";
    EXPECT_EQ(key(Qt::Key_Up), int(rowOutOfRange));
    EXPECT_EQ(key(Qt::Key_Down), int(rowZoom));

    // The group folded: its rows are passed over too, its bar is not.
    page->setGroupFolded(rowDisplay, true);
    ASSERT_LT(page->Grid->RowHeights(rowContrast), 0);
    EXPECT_EQ(key(Qt::Key_Home), int(rowDisplay)) << "Home passed the folded group's bar";
    EXPECT_EQ(key(Qt::Key_Down), int(rowLanguage)) << "Down went into the folded group";
    EXPECT_EQ(key(Qt::Key_Down), int(rowUserName));
    EXPECT_EQ(key(Qt::Key_Up), int(rowLanguage));
    EXPECT_EQ(key(Qt::Key_Up), int(rowDisplay)) << "Up went into the folded group";
    EXPECT_EQ(key(Qt::Key_End), int(rowZoom));
    EXPECT_EQ(key(Qt::Key_PageUp), int(rowDisplay));

    // The last row retracted: End stops on the last shown one.
    page->Grid->setRowHeights(rowCustom, -1);
    key(Qt::Key_Home);
    EXPECT_EQ(key(Qt::Key_End), int(rowZoom)) << "End found no shown row";
    EXPECT_EQ(key(Qt::Key_Down), int(rowZoom));
}

// A group's bar is a cell of the keys: Up and Down stop on it, framed
// across the whole row, and Space or Return there folds and opens the
// group as a click does; a folded group's rows are passed over. The page
// still starts on its first value. A bar that cannot fold (its group holds
// a row in error) is passed over as a title.
TEST_F(RowPageTest, TheKeysReachAGroupsBarAndSpaceOrReturnFoldsIt)
{
    fill();
    page->setGridOptions();
    TJOVStringGrid &grid = *page->Grid;
    ASSERT_TRUE(grid.hasFocus());
    const auto row = [&] { return grid.Row(); };
    EXPECT_EQ(row(), int(rowKeyBeep)) << "the page starts on its group's bar";
    jovtest::keyTo(&grid, Qt::Key_Up);
    ASSERT_EQ(row(), int(rowDisplay)) << "Up passed the group's bar";
    // The frame goes round the whole bar, its title in the label column too.
    const QRect bar = grid.CellRect(0, rowDisplay).united(grid.CellRect(grid.ColCount() - 2, rowDisplay));
    const QRect frame = grid.focusFrame();
    EXPECT_FALSE(frame.isEmpty()) << "the bar is not framed";
    EXPECT_TRUE(bar.contains(frame) && frame.left() <= bar.left() + 3 && frame.right() >= bar.right() - 4)
        << "the frame does not go round the whole bar";
    const auto bytes = image().bytes();
    for (const auto &[key, text] : {std::pair {Qt::Key_Space, " "}, std::pair {Qt::Key_Return, "\r"}}) {
        const bool was = page->isGroupFolded(rowDisplay);
        jovtest::keyTo(&grid, key, QString::fromLatin1(text));
        EXPECT_NE(page->isGroupFolded(rowDisplay), was) << key;
        EXPECT_EQ(grid.RowHeights(rowKeyBeep) > 0, was) << key;
        EXPECT_EQ(row(), int(rowDisplay)) << "the bar is no longer current after " << key;
        EXPECT_FALSE(grid.focusFrame().isEmpty()) << key;
        EXPECT_EQ(page->ActiveCtrl(), nullptr) << key;
        if (!was) {
            // Folded: Down goes on past its rows, Up comes back to the bar.
            jovtest::keyTo(&grid, Qt::Key_Down);
            EXPECT_EQ(row(), int(rowLanguage)) << "Down went into the folded group";
            jovtest::keyTo(&grid, Qt::Key_Up);
            EXPECT_EQ(row(), int(rowDisplay));
        }
    }
    EXPECT_EQ(image().bytes(), bytes);
    EXPECT_FALSE(host.modified) << "a fold marked the personalisation";

    // A click on the bar's title, in the label column, folds it and makes
    // the bar current, as a key would leave it.
    jovtest::keyTo(&grid, Qt::Key_Down);
    ASSERT_EQ(row(), int(rowKeyBeep));
    jovtest::clickAt(grid.viewport(), grid.CellRect(0, rowDisplay).center());
    EXPECT_TRUE(page->isGroupFolded(rowDisplay));
    EXPECT_EQ(row(), int(rowDisplay)) << "a click on the bar left the current cell where it was";

    // A group holding a row in error does not fold: its bar is a title.
    page->setGroupFolded(rowDisplay, false);
    image().setContraste(200);
    fill();
    page->setGridOptions();
    ASSERT_FALSE(page->isGroupFolded(rowDisplay));
    jovtest::keyTo(&grid, Qt::Key_Home);
    jovtest::keyTo(&grid, Qt::Key_Up);
    EXPECT_EQ(row(), int(rowKeyBeep)) << "the keys reach a bar that does not fold";
}

TEST_F(RowPageTest, WheelStopsAtTheFirstAndLastRows)
{
    page->resize(900, 97 + 4 * 20 + 10);
    fill();
    page->setGridOptions();
    for (int i = 0; i < 30; ++i)
        page->Grid->OnMouseWheelDown(page->Grid, Qt::NoModifier, QPoint());
    EXPECT_EQ(page->Grid->TopRow(), page->Grid->RowCount() - page->Grid->VisibleRowCount());
    for (int i = 0; i < 30; ++i)
        page->Grid->OnMouseWheelUp(page->Grid, Qt::NoModifier, QPoint());
    EXPECT_EQ(page->Grid->TopRow(), page->Grid->FixedRows());
    EXPECT_TRUE(page->TimerStringGridInvalidate->isActive());
}

// --------------------------------------------------------------- search

TEST(GridPageSearch, HyphenRetryAndPageTexts)
{
    // The third argument asks for the retry with blanks in place of hyphens.
    struct Case {
        const char *search, *text;
        bool retry, found;
    };
    const Case cases[] = {
        {"hors-portee", "Volume hors portee", true, true},
        {"hors-portee", "Volume hors portee", false, false},
        {"hors-portee", "Volume hors-portee", false, true},
        {"VOLUME", "volume", false, true},
        {"volume-x", "volume", true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TStringGridFrame::isTextInString(QString::fromLatin1(c.search), QString::fromLatin1(c.text), c.retry),
                  c.found)
            << c.search << " in " << c.text << (c.retry ? " with" : " without") << " the retry";

    FakePageHost host(SMVorloWP);
    std::unique_ptr<TDemoRowPage> page(TStringGridFrame::create<TDemoRowPage>(host, nullptr));
    EXPECT_TRUE(page->isTextInFrame(QStringLiteral("utilisateur")));
    EXPECT_TRUE(page->isTextInFrame(QStringLiteral("hors-portee")));
    EXPECT_TRUE(page->isTextInFrame(QStringLiteral("retour-en")));
    EXPECT_TRUE(page->isTextInFrame(QStringLiteral("demonstration")));
    EXPECT_FALSE(page->isTextInFrame(QStringLiteral("absent")));
}

// The search display: while the page shows search hits, its labels that
// hold the main window's search text (accents and case ignored) are drawn
// underlined in red; values never are.
TEST_F(RowPageTest, SearchHitsFollowTheSearchDisplayAndTheFoldedText)
{
    fill();
    host.search = QStringLiteral("portée");
    EXPECT_TRUE(page->searchedText().isEmpty()) << "no hits while the display is off";
    EXPECT_FALSE(page->isSearchHit(QStringLiteral("Volume hors-portée")));
    page->setActivDisplaySearchingText(true);
    EXPECT_EQ(page->searchedText(), QStringLiteral("portee"));
    EXPECT_TRUE(page->isSearchHit(QStringLiteral("Volume hors-portée")));
    EXPECT_FALSE(page->isSearchHit(QStringLiteral("Ligne spéciale")));
    host.search = QStringLiteral("  SPECIALE ");
    EXPECT_TRUE(page->isSearchHit(QStringLiteral("Ligne spéciale")));
    host.search = QStringLiteral("hors-portee");
    EXPECT_TRUE(page->isSearchHit(QStringLiteral("Volume hors portée"))) << "a hyphen also stands for a blank";
    host.search.clear();
    EXPECT_FALSE(page->isSearchHit(QStringLiteral("Ligne spéciale")));
}

TEST_F(RowPageTest, TheSearchDisplayUnderlinesMatchingLabelsInRedButNoValue)
{
    image().setUserName(QByteArrayLiteral("Contraste"));
    fill();
    TJOVStringGrid &grid = *page->Grid;
    ASSERT_EQ(cell(rowUserName), QStringLiteral("Contraste"));
    host.search = QStringLiteral("contraste");
    const auto red = [&](int col, int row) {
        return jovtest::countPixels(grid.viewport()->grab().toImage(), grid.CellRect(col, row), jovtest::isHitRed);
    };
    EXPECT_EQ(red(0, rowContrast), 0) << "nothing while the display is off";
    page->setActivDisplaySearchingText(true);
    EXPECT_GT(red(0, rowContrast), 10);
    EXPECT_EQ(red(0, rowLanguage), 0);
    EXPECT_EQ(red(1, rowUserName), 0) << "a value is not a label";
    page->setActivDisplaySearchingText(false);
    EXPECT_EQ(red(0, rowContrast), 0);
}

// The main window turns the display on for the page already shown: its
// cells must be painted again without a refill.
TEST_F(RowPageTest, TurningTheSearchDisplayOnRepaintsTheShownCells)
{
    fill();
    QCoreApplication::processEvents();
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    page->Grid->viewport()->installEventFilter(&counter);
    host.search = QStringLiteral("contraste");
    page->setActivDisplaySearchingText(true);
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    page->Grid->viewport()->removeEventFilter(&counter);
}

// While the search display is on every group is open, so a header shows
// no fold arrow; a header that is a hit is on sky blue.
TEST_F(RowPageTest, WhileSearchingGroupsOpenAndAMatchingHeaderIsOnSkyBlue)
{
    fill();
    page->setGroupFolded(rowDisplay, true);
    ASSERT_LE(page->Grid->RowHeights(rowKeyBeep), 0);
    TJOVStringGrid &grid = *page->Grid;
    const QRect header = grid.CellRect(0, rowDisplay);
    QRect bar = header;
    for (int c = 1; c < grid.ColCount(); ++c)
        if (grid.ColWidths(c) > 0)
            bar |= grid.CellRect(c, rowDisplay);
    const QRect arrow(bar.right() - 18, bar.center().y() - 8, 16, 16);
    const auto count = [&](const QRect &box, const std::function<bool(const QColor &)> &test) {
        return jovtest::countPixels(grid.viewport()->grab().toImage(), box, test);
    };
    const auto arrowWhite = [](const QColor &c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; };
    EXPECT_GT(count(arrow, arrowWhite), 20) << "the group's arrow outside a search";
    // (the edges of the white title on the header colour have a few pixels
    // of that blue)
    EXPECT_LT(count(header, jovtest::isSkyBlue), header.width() * header.height() / 10);

    host.search = QStringLiteral("affich");
    page->setActivDisplaySearchingText(true);
    EXPECT_GT(page->Grid->RowHeights(rowKeyBeep), 0) << "the folded group opens";
    EXPECT_EQ(count(arrow, arrowWhite), 0);
    EXPECT_GT(count(header, jovtest::isSkyBlue), header.width() * header.height() / 2);
    EXPECT_GT(count(header, jovtest::isHitRed), 10);

    page->setActivDisplaySearchingText(false);
    EXPECT_LE(page->Grid->RowHeights(rowKeyBeep), 0) << "folded again after the search";
}

TEST_F(RowPageTest, LabelsAlignedRightEndTenPixelsFromTheEdge)
{
    fill();
    TJOVStringGrid &grid = *page->Grid;
    const QRect label = grid.CellRect(0, rowLanguage);
    // The first and last columns holding text pixels.
    const auto textSpan = [&] {
        const QImage shot = grid.viewport()->grab().toImage();
        int first = -1, last = -1;
        for (int x = label.left() + 2; x < label.right(); ++x)
            for (int y = label.top() + 2; y < label.bottom() - 1; ++y)
                if (shot.pixelColor(x, y).lightness() < 110) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return std::pair(first, last);
    };
    page->labelsRightAligned = false;
    grid.viewport()->update();
    const auto [leftFirst, leftLast] = textSpan();
    EXPECT_LT(leftFirst - label.left(), 10);
    page->labelsRightAligned = true;
    grid.viewport()->update();
    const auto [rightFirst, rightLast] = textSpan();
    EXPECT_GT(rightFirst - label.left(), label.width() / 2);
    EXPECT_GE(label.right() - rightLast, 9);
    EXPECT_LE(label.right() - rightLast, 14);
}

// A legend marks its shown lines that match; a page's legend for the
// search is shown only when one of its lines matched, else freed.
TEST(LegendSearch, OnlyAMatchingLegendIsShownForTheSearch)
{
    std::unique_ptr<TlegendLinesForm> owned(TmodelForm::create<TlegendLinesForm>(3, nullptr));
    TlegendLinesForm &legend = *owned;
    legend.setLine(0, -1, QStringLiteral("Pas de paramètre spécifique"));
    legend.setLine(2, -1, QStringLiteral("Réglage"));
    const auto contains = [](const QString &word) {
        return [word](const QString &text) { return text.contains(word); };
    };
    EXPECT_TRUE(legend.markSearchHits(contains(QStringLiteral("Réglage"))));
    EXPECT_FALSE(legend.isLineMarked(0));
    EXPECT_TRUE(legend.isLineMarked(2));
    EXPECT_EQ(legend.Frames[2]->theHelpLabel->property("tag").toInt(), 1);
    EXPECT_TRUE(legend.Frames[2]->theHelpLabel->font().underline());
    EXPECT_FALSE(legend.markSearchHits(contains(QStringLiteral("absent"))));
    EXPECT_FALSE(legend.isLineMarked(2)) << "a new search clears the old marks";
    EXPECT_FALSE(legend.Frames[2]->theHelpLabel->font().underline());

    FakePageHost host(SMVorloWP);
    std::unique_ptr<TDemoRowPage> page(TStringGridFrame::create<TDemoRowPage>(host, nullptr));
    QPointer<TlegendLinesForm> built;
    const auto build = [&] {
        auto *form = TmodelForm::create<TlegendLinesForm>(2, nullptr);
        form->setLine(0, -1, QStringLiteral("Pas de paramètre spécifique"));
        form->setLine(1, -1, QStringLiteral("Réglage"));
        page->markSearchHits(*form);
        built = form;
        return form;
    };
    host.search = QStringLiteral("specifique");
    EXPECT_EQ(page->legendForSearch(build), nullptr) << "no search display, no legend";
    EXPECT_FALSE(built);
    page->setActivDisplaySearchingText(true);
    QWidget *shown = page->legendForSearch(build);
    ASSERT_TRUE(built);
    EXPECT_EQ(shown, built.data());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(built->isLineMarked(0));
    EXPECT_FALSE(built->isLineMarked(1));
    delete built.data();
    host.search = QStringLiteral("absent");
    EXPECT_EQ(page->legendForSearch(build), nullptr);
    EXPECT_FALSE(built) << "a legend without a hit is freed";
}

// ------------------------------------------------------------ record page

TEST(RecordPage, OneRowPerRecordWritesItsOwnRecord)
{
    FakePageHost host(SMVorlo3_128ti);
    host.image->setPredefMsg(2, "TROIS");
    std::unique_ptr<TDemoRecordPage> page(TStringGridFrame::create<TDemoRecordPage>(host, nullptr));
    page->resize(600, 500);
    page->show();
    page->initGrid();
    EXPECT_EQ(page->Grid->RowCount(), host.image->nbrePredefMsg() + 1);
    EXPECT_EQ(page->Grid->Cells(1, 0), QStringLiteral("Message prédéfini"));
    EXPECT_EQ(page->Grid->Cells(1, 3), QStringLiteral("TROIS"));
    ASSERT_TRUE(page->openKitEditor(1, 4));
    type(page->textEditor, QStringLiteral("QUATRE"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(host.image->getPredefMsg(3), QByteArray("QUATRE"));
    EXPECT_EQ(host.image->getPredefMsg(2), QByteArray("TROIS"));
}

// ---------------------------------------------------------------- sweep

// The demonstration shows the kit's own layout, units in their column.
template <>
struct jovtest::UnitColumn<TDemoRowPage> {
    static constexpr const char *reason = "the kit's default layout";
};

JOV_PAGE_SWEEP(TDemoRowPage)
JOV_PAGE_SWEEP(TDemoRecordPage)

namespace {

// A page whose setter rounds: the sweep must see it.
class TRoundingPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;

protected:
    void finishCreate() override
    {
        ownTexts = {"Contraste"};
        setRowTable({numberRow(
            jov::pages::label::own(0), &TVorloE2P::contraste,
            [](TVorloE2P &e, quint8 v) { e.setContraste(quint8(v & ~1)); }, {0, 255})});
    }
};

} // namespace

// The write-back check sees the rounding (an editor closed unchanged then
// stores too: the check of a mere look sees it as well).
TEST(PageSweepHarness, SeesASetterThatRounds)
{
    ::testing::TestPartResultArray seen;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &seen);
        jovtest::sweepPageOn<TRoundingPage>(SMVorloWP, [](FakePageHost &h) { h.image->setContraste(3); });
    }
    bool writeBackSeen = false;
    for (int i = 0; i < seen.size(); ++i)
        writeBackSeen = writeBackSeen
                        || std::string(seen.GetTestPartResult(i).message()).find("write-back changed the image")
                               != std::string::npos;
    EXPECT_TRUE(writeBackSeen) << seen.size() << " failures, none of the write-back";
}

namespace {

// A page whose first setter also resets the next row's value: on the
// factory image both are at rest and the fault stays hidden.
class TResettingPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;

protected:
    void finishCreate() override
    {
        using namespace jov::pages;
        setRowTable({
            named("contrast", numberRow(label::own("Contraste"), &TVorloE2P::contraste,
                                        [](TVorloE2P &e, quint8 v) {
                                            e.setContraste(v);
                                            e.setZoom(0);
                                        },
                                        {0, 255})),
            named("zoom", numberRow(label::own("Zoom"), &TVorloE2P::zoom, &TVorloE2P::setZoom, {0, 255})),
        });
    }
};

} // namespace

TEST(PageSweepHarness, SeededImagesShowASetterTheFactoryImageHides)
{
    const auto atRest = [](FakePageHost &h) { h.image->setZoom(0); };
    jovtest::sweepKitPageOn<TResettingPage>(SMVorloWP, atRest);
    ::testing::TestPartResultArray seen;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &seen);
        jovtest::sweepKitPageOn<TResettingPage>(SMVorloWP, atRest, 1);
    }
    ASSERT_GT(seen.size(), 0);
    EXPECT_NE(std::string(seen.GetTestPartResult(0).message()).find("write-back changed the image"), std::string::npos);
}

namespace {

// A custom row (the contrast shown as "C<n>") whose write-back drops the
// lowest bit, and one that opens an editor with no write-back at all: the
// sweep must see both.
class TCustomRowsPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    bool withWriteBack = true;

protected:
    void finishCreate() override
    {
        using namespace jov::pages;
        TRowDef contrast = named("contrast", customRow(label::own("Contraste")))
                           | onFill{[this](int ACol, int ARow) {
                                 Grid->setCells(ACol, ARow, "C" + QString::number(host().currentImage()->contraste()));
                             }}
                           | onSelect{[this](int ACol, int ARow) {
                                 showACtrlOnGrid(textEditor, ACol, ARow, ACol, ARow, QString());
                                 return true;
                             }};
        if (withWriteBack)
            contrast = std::move(contrast) | onWriteBack{[this](int ACol, int ARow) {
                           host().currentImage()->setContraste(quint8(Grid->Cells(ACol, ARow).mid(1).toInt() & ~1));
                           return true;
                       }};
        setRowTable({contrast, named("zoom", numberRow(label::own("Zoom"), &TVorloE2P::zoom, &TVorloE2P::setZoom, {0, 255}))});
    }
};

class TCustomRowWithoutWriteBack : public TCustomRowsPage
{
public:
    TCustomRowWithoutWriteBack(TPageHost &host, QWidget *owner) : TCustomRowsPage(host, owner) { withWriteBack = false; }
};

// A page whose only value is one the seed cannot reach.
class TUnseededPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;

protected:
    void finishCreate() override
    {
        using namespace jov::pages;
        setRowTable({named("contrast", customRow(label::own("Contraste")))});
    }
};

} // namespace

TEST(PageSweepHarness, WritesCustomRowsBack)
{
    const auto odd = [](FakePageHost &h) { h.image->setContraste(3); };
    EXPECT_NONFATAL_FAILURE(jovtest::sweepKitPageOn<TCustomRowsPage>(SMVorloWP, odd), "write-back changed the image");
    EXPECT_NONFATAL_FAILURE(jovtest::sweepKitPageOn<TCustomRowWithoutWriteBack>(SMVorloWP, odd),
                            "an editor opens on a cell without a write-back");
}

namespace {

// A tick (bit 0 of the zoom) whose ticking derives the contrast: declared
// normalising it passes the sweep; undeclared, or drifting at each ticking,
// it does not.
enum class TTickKind { declared, undeclared, drifting };

class TTickPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    TTickKind kind = TTickKind::declared;

protected:
    void finishCreate() override
    {
        using namespace jov::pages;
        TRowDef tick = named("tick", customRow(label::own("Coche")))
                       | onFill{[this](int ACol, int ARow) {
                             Grid->setCells(ACol, ARow, host().currentImage()->zoom() & 1 ? "1" : "");
                         }}
                       | onSelect{[this](int ACol, int ARow) {
                             TVorloE2P &e = *host().currentImage();
                             const bool on = !(e.zoom() & 1);
                             e.setZoom(quint8(on ? e.zoom() | 1 : e.zoom() & ~1));
                             if (on)
                                 e.setContraste(quint8(kind == TTickKind::drifting ? e.contraste() + 1 : 9));
                             Grid->setCells(ACol, ARow, on ? "1" : "");
                             return false;
                         }};
        if (kind != TTickKind::undeclared)
            tick = std::move(tick) | normalises{"ticking derives the contrast"};
        setRowTable({tick});
    }
};

template <TTickKind Kind>
class TTickPageOf : public TTickPage
{
public:
    TTickPageOf(TPageHost &host, QWidget *owner) : TTickPage(host, owner) { kind = Kind; }
};

} // namespace

TEST(PageSweepHarness, ANormalisingTickStaysUnderTheClickCheck)
{
    const auto unticked = [](FakePageHost &h) {
        h.image->setZoom(4);
        h.image->setContraste(3);
    };
    jovtest::sweepKitPageOn<TTickPageOf<TTickKind::declared>>(SMVorloWP, unticked);
    EXPECT_NONFATAL_FAILURE(jovtest::sweepKitPageOn<TTickPageOf<TTickKind::undeclared>>(SMVorloWP, unticked),
                            "a second click does not undo the first");
    ::testing::TestPartResultArray seen;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &seen);
        jovtest::sweepKitPageOn<TTickPageOf<TTickKind::drifting>>(SMVorloWP, unticked);
    }
    ASSERT_GT(seen.size(), 0);
    EXPECT_NE(std::string(seen.GetTestPartResult(0).message()).find("a normalising tick does not come back after two clicks"),
              std::string::npos);
}

TEST(PageSweepHarness, RefusesASeedThatWritesNothing)
{
    EXPECT_NONFATAL_FAILURE(jovtest::sweepKitPageOn<TUnseededPage>(SMVorloWP, {}, 1), "seeding left the image as it was");
}

// ------------------------------------------------------- rows by name

namespace {

// Two user-text rows bound to one record, placed twice.
TRowBlock textPairBlock(int first)
{
    const auto text = [](int i) {
        return textRow(label::own("Message prédéfini"), [i](TVorloE2P &e) { return e.getPredefMsg(i); },
                       [i](TVorloE2P &e, const QByteArray &v) { e.setPredefMsg(i, v); }, 16);
    };
    return {{
        named("header", groupRow(label::fixed("Messages"))),
        named("first", text(first)) | inGroup("header"),
        named("second", text(first + 1)) | inGroup("header") | notEmpty{},
    }};
}

class TNamedRowsPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    using TStringGridFrame::checkDeclaredRows;
    int drawn = 0;

protected:
    void finishCreate() override
    {
        TStringGridFrame::finishCreate();
        std::vector<TRowDef> rows = {
            named("contrast", numberRow(label::own("Contraste"), &TVorloE2P::contraste, &TVorloE2P::setContraste, {0, 15}))
                | checkedWhen{whenImage([](TVorloE2P &e) { return e.bipClavier(); })},
            named("zoom", numberRow(label::own("Zoom"), &TVorloE2P::zoom, &TVorloE2P::setZoom, {0, 255}))
                | rowCheck{[](const TPageContext &c) {
                      return c.image.zoom() > c.image.contraste() ? QStringLiteral("zoom above contrast") : QString();
                  }},
            named("special", customRow(label::own("Ligne spéciale")))
                | onFill{[this](int c, int r) { Grid->setCells(c, r, QStringLiteral("spécial")); }}
                | onSelect{[this](int c, int r) {
                      Grid->setCells(c, r, QStringLiteral("choisi"));
                      return false;
                  }}
                | onDraw{[this](int, int, QPainter &, const QRect &, int) { return ++drawn > 0; }},
        };
        placeBlock(rows, textPairBlock(0), "a.");
        placeBlock(rows, textPairBlock(2), "b.");
        setRowTable(std::move(rows), {.before = {"Avant"}, .after = {"Après"}});
    }
};

} // namespace

TEST(NamedRows, RowsHooksAndBlocksAreReachedByName)
{
    FakePageHost host(SMVorloWP);
    host.image->setPredefMsg(2, "TROIS");
    std::unique_ptr<TNamedRowsPage> page(TStringGridFrame::create<TNamedRowsPage>(host, nullptr));
    page->resize(900, 600);
    page->show();
    page->initGrid();

    // The own texts in the language file's order: before, labels, after.
    EXPECT_EQ(page->ownTexts.first(), QStringLiteral("Avant"));
    EXPECT_EQ(page->ownTexts.last(), QStringLiteral("Après"));
    EXPECT_EQ(page->Grid->Cells(0, page->rowOf("zoom")), QStringLiteral("Zoom"));
    EXPECT_EQ(page->rowOf("nothing"), -1);

    // Each placing of the block has its own rows, grouped under its own header.
    const int b = page->rowOf("b.first");
    ASSERT_GT(b, page->rowOf("a.second"));
    EXPECT_EQ(page->rowTable()[b].group, page->rowOf("b.header"));
    EXPECT_EQ(page->rowTable()[page->rowOf("a.first")].group, page->rowOf("a.header"));
    EXPECT_EQ(page->Grid->Cells(1, b), QString::fromLatin1(host.image->getPredefMsg(2)));
    page->setGroupFolded(page->rowOf("a.header"), true);
    EXPECT_LE(page->Grid->RowHeights(page->rowOf("a.first")), 0);
    EXPECT_GT(page->Grid->RowHeights(b), 0);

    // The row's own hooks.
    const int special = page->rowOf("special");
    EXPECT_EQ(page->Grid->Cells(1, special), QStringLiteral("spécial"));
    bool can = true;
    page->Grid->OnSelectCell(page->Grid, 1, special, can);
    EXPECT_EQ(page->Grid->Cells(1, special), QStringLiteral("choisi"));
    page->Grid->viewport()->grab();
    EXPECT_GT(page->drawn, 0);
}

namespace {

// A page whose own text list is not in its table's order: a caption first,
// one line for two rows, the rows a line does not name after the list.
class TListedOwnTextsPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;

protected:
    void finishCreate() override
    {
        TStringGridFrame::finishCreate();
        setRowTable({named("zoom", numberRow(label::own("Zoom"), &TVorloE2P::zoom, &TVorloE2P::setZoom, {0, 255})),
                     named("contrast", numberRow(label::own("Contraste"), &TVorloE2P::contraste,
                                                 &TVorloE2P::setContraste, {0, 15})),
                     named("extra", numberRow(label::own("En plus"), &TVorloE2P::zoom, &TVorloE2P::setZoom, {0, 255})),
                     named("contrastAgain", numberRow(label::own("Contraste"), &TVorloE2P::contraste,
                                                      &TVorloE2P::setContraste, {0, 15}))},
                    {.before = {},
                     .after = {"Après"},
                     .list = {ownText("Titre"), ownLabelOf("contrast", "contrastAgain"), ownLabelOf("zoom")},
                     .name = "fixedRowsStrings"});
    }
};

} // namespace

TEST(NamedRows, AnOwnTextListKeepsItsLinesOrderAndNameWhateverTheTable)
{
    FakePageHost host(SMVorloWP);
    std::unique_ptr<TListedOwnTextsPage> page(TStringGridFrame::create<TListedOwnTextsPage>(host, nullptr));
    page->setObjectName(QStringLiteral("listedPage"));
    ASSERT_NE(page->fixedColsStrings, nullptr);
    EXPECT_EQ(page->fixedColsStrings->objectName(), QStringLiteral("fixedRowsStrings"));
    EXPECT_EQ(page->fixedColsStrings->contenu(),
              (QStringList{"Titre", "Contraste", "Zoom", "En plus", "Après"}));

    // A file made for the list's three lines: each line lands on the rows
    // it names; the page's texts beyond them stay French.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("listed.languagedll"));
    ASSERT_TRUE(writeLanguageFile(file, {QStringLiteral("<>LISTEDPAGE:") + componentClassName(page.get()),
                                         QStringLiteral(">FIXEDROWSSTRINGS:TStringsMemory"),
                                         QStringLiteral("contenu:$TStrings=3"), QStringLiteral("*1*Contrast"),
                                         QStringLiteral("*2*Zoom!")}));
    page->loadLanguage(file);
    page->initGrid();
    EXPECT_EQ(page->Grid->Cells(0, page->rowOf("contrast")), QStringLiteral("Contrast"));
    EXPECT_EQ(page->Grid->Cells(0, page->rowOf("contrastAgain")), QStringLiteral("Contrast"));
    EXPECT_EQ(page->Grid->Cells(0, page->rowOf("zoom")), QStringLiteral("Zoom!"));
    EXPECT_EQ(page->Grid->Cells(0, page->rowOf("extra")), QStringLiteral("En plus"));
    EXPECT_EQ(page->ownTexts.last(), QStringLiteral("Après"));
}

TEST(NamedRows, ThePageCheckHoldsRowsToWhatTheyDeclare)
{
    struct Case
    {
        const char *what;
        bool beep;
        quint8 contrast, zoom;
        bool contrastMarked, zoomMarked;
    };
    const Case cases[] = {
        {"all within", true, 10, 5, false, false},
        {"contrast beyond its limits while checked", true, 20, 5, true, false},
        {"contrast beyond its limits, not checked", false, 20, 5, false, false},
        {"the row's own rule", true, 3, 5, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakePageHost host(SMVorloWP);
        host.image->setBipClavier(c.beep);
        host.image->setContraste(c.contrast);
        host.image->setZoom(c.zoom);
        std::unique_ptr<TNamedRowsPage> page(TStringGridFrame::create<TNamedRowsPage>(host, nullptr));
        page->initGrid();
        EXPECT_EQ(page->checkDeclaredRows(), !c.contrastMarked && !c.zoomMarked);
        EXPECT_EQ(page->isCellInError(1, page->rowOf("contrast")), c.contrastMarked);
        EXPECT_EQ(page->isCellInError(1, page->rowOf("zoom")), c.zoomMarked);
    }
}

// The fill marks a value the way the page check would: a row the check
// holds only under a condition shows no mark while it does not hold.
TEST(NamedRows, TheFillMarksOnlyWhatThePageCheckHolds)
{
    for (const bool beep : {false, true}) {
        SCOPED_TRACE(beep ? "checked" : "not checked");
        FakePageHost host(SMVorloWP);
        host.image->setBipClavier(beep);
        host.image->setContraste(20);
        std::unique_ptr<TNamedRowsPage> page(TStringGridFrame::create<TNamedRowsPage>(host, nullptr));
        page->initGrid();
        EXPECT_EQ(page->isCellInError(1, page->rowOf("contrast")), beep);
        EXPECT_FALSE(page->kitCellHoldsValidValue(1, page->rowOf("contrast")));
        EXPECT_EQ(page->checkDeclaredRows(), !beep);
    }
}

namespace {

// A page whose table is set again at each fill, as pages whose rows depend
// on the model do.
class TRefilledPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    using TStringGridFrame::checkDeclaredRows;
    std::vector<int> drawnColumns;
    int ownEditorOpened = 0;

    void initGrid() override
    {
        setRowTable(rows());
        TStringGridFrame::initGrid();
    }

protected:
    void finishCreate() override
    {
        TStringGridFrame::finishCreate();
        setRowTable(rows());
    }

private:
    std::vector<TRowDef> rows()
    {
        return {
            named("contrast", numberRow(label::own("Contraste"), &TVorloE2P::contraste, &TVorloE2P::setContraste, {0, 15}))
                | checkedWhen{},
            // A number edited in an editor of its own, its label made with a number in it.
            named("zoom", numberRow(label::made([](const TStringGridFrame &) {
                                        return QStringLiteral("Zoom ") + QString::number(2 + 1);
                                    }),
                                    &TVorloE2P::zoom, &TVorloE2P::setZoom, {0, 2}))
                | onSelect{[this](int, int) {
                      ++ownEditorOpened;
                      return true;
                  }}
                | onDraw{[this](int c, int, QPainter &, const QRect &, int) {
                      drawnColumns.push_back(c);
                      return false;
                  }},
        };
    }
};

} // namespace

TEST(NamedRows, ARowsOwnEditorAndDrawingComeBeforeItsKinds)
{
    FakePageHost host(SMVorloWP);
    std::unique_ptr<TRefilledPage> page(TStringGridFrame::create<TRefilledPage>(host, nullptr));
    page->resize(900, 600);
    page->show();
    page->initGrid();
    const int zoom = page->rowOf("zoom");
    EXPECT_EQ(page->Grid->Cells(0, zoom), QStringLiteral("Zoom 3"));
    EXPECT_TRUE(page->openKitEditor(1, zoom));
    EXPECT_EQ(page->ownEditorOpened, 1);
    EXPECT_NE(page->ActiveCtrl(), page->textEditor);
    // The row draws its label cell too.
    page->Grid->viewport()->grab();
    EXPECT_NE(std::find(page->drawnColumns.begin(), page->drawnColumns.end(), 0), page->drawnColumns.end());
}

// The table set again with the same texts keeps the language's lines.
TEST(NamedRows, ATableSetAgainKeepsTheLanguagesTexts)
{
    FakePageHost host(SMVorloWP);
    std::unique_ptr<TRefilledPage> page(TStringGridFrame::create<TRefilledPage>(host, nullptr));
    ASSERT_EQ(page->ownTexts, QStringList{QStringLiteral("Contraste")});
    page->ownTexts = {QStringLiteral("Contrast")}; // as a language file gives it
    page->initGrid();
    EXPECT_EQ(page->Grid->Cells(0, page->rowOf("contrast")), QStringLiteral("Contrast"));
}

// A page not shown yet answers its check from the image.
TEST(NamedRows, ThePageCheckAnswersBeforeTheFirstFill)
{
    FakePageHost host(SMVorloWP);
    host.image->setContraste(20);
    std::unique_ptr<TRefilledPage> page(TStringGridFrame::create<TRefilledPage>(host, nullptr));
    EXPECT_FALSE(page->checkDeclaredRows());
    host.image->setContraste(10);
    EXPECT_TRUE(page->checkDeclaredRows());
}
