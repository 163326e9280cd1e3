// The whole main window from the keyboard: on every page of one model of
// each family, in the normal mode and in the French fire-brigade mode, Tab
// and Shift+Tab go round the window's focus chain. Each stop is a control
// that takes the keyboard focus (the grid, the tree, an edit, a list, a box),
// never a picture or a speed button; it shows that it holds the focus (what
// it draws with the focus differs from what it draws without); Shift+Tab
// goes back to the stop before; and Space or Return there changes nothing
// but that control's own value.
#include "programFixture.h"

#include "controls/JOVStringGrid.h"
#include "device/constAndDef.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"
#include "services/switches.h"
#include "shell/gridShellPage.h"
#include "shell/lazyShellPage.h"
#include "controls/JOVTreeView.h"
#include "support/focusShown.h"
#include "support/userInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <set>
#include <string>

namespace {

using namespace shelltest;

class WholeWindowKeysTest : public ProgramTest
{
protected:
    TVorloE2P &image() { return *form().Vorlo->EEPROM(); }

    static std::string nameOf(QWidget *w)
    {
        if (!w)
            return "nothing";
        const QString name = w->objectName();
        return std::string(w->metaObject()->className()) + (name.isEmpty() ? "" : " " + name.toStdString());
    }

    // The identities pages' tool buttons (the count's "+" and "−", the ring
    // test's), which the keys reach: they act as their click does.
    static bool toolButton(QWidget *w)
    {
        static const QStringList names = {"addIdentButton", "delIdentButton", "testSoundBtn", "stopTestSoundBtn"};
        return qobject_cast<QAbstractButton *>(w) && names.contains(w->objectName());
    }

    // The controls that take the keyboard focus in the design.
    static bool takesFocusByDesign(QWidget *w)
    {
        if (toolButton(w))
            return true;
        if (qobject_cast<QAbstractButton *>(w))
            return qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QPushButton *>(w);
        return qobject_cast<TJOVStringGrid *>(w) || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QLineEdit *>(w)
               || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w)
               || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractSlider *>(w);
    }

    // A control whose value is typed: Space and Return there are its own.
    static bool typedInto(QWidget *w)
    {
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
               || qobject_cast<QAbstractSpinBox *>(w);
    }

    // What the focused control draws where it shows its focus: the grid's
    // current cell, any other control whole.
    static QImage looks(QWidget *w)
    {
        QRect region = w->rect();
        if (auto *grid = qobject_cast<TJOVStringGrid *>(w)) {
            const TGridRect area = grid->cellArea(grid->Col(), grid->Row());
            region = grid->getAMergedCellsRect(area.Left, area.Top, area.Right, area.Bottom).adjusted(-2, -2, 2, 2);
            region.translate(grid->viewport()->pos());
        }
        return w->grab(region).toImage();
    }

    void tab(bool back)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        if (back)
            jovtest::press(target, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        else
            jovtest::keyTo(target, Qt::Key_Tab, QStringLiteral("\t"));
        QApplication::processEvents();
    }

    // Tab round the window from the page's grid (or the tree), each stop
    // tried; at most `most` stops.
    void walkTheChain(const std::string &on, int most = 24)
    {
        QApplication::setActiveWindow(&form());
        QWidget *first = QApplication::focusWidget();
        if (!first)
            return;
        std::set<QWidget *> seen {first};
        QWidget *before = first;
        for (int i = 0; i < most; ++i) {
            tab(false);
            QWidget *stop = QApplication::focusWidget();
            if (!stop || stop == before)
                break;
            const std::string at = "the stop after " + nameOf(before) + ": " + nameOf(stop) + ", " + on;
            // (Space is not pressed there: a speed button would open its
            // menu and wait.)
            const bool byDesign = takesFocusByDesign(stop);
            if (!byDesign)
                ADD_FAILURE() << "Tab gives the keyboard focus to a control that acts by the mouse alone, " << at;
            if (!stop->isVisible() || !stop->isEnabled())
                ADD_FAILURE() << "Tab gives the keyboard focus to a hidden or greyed control, " << at;
            // Drawn with the focus, then without it.
            const QImage focused = looks(stop);
            stop->clearFocus();
            QApplication::processEvents();
            const QImage unfocused = looks(stop);
            stop->setFocus(Qt::TabFocusReason);
            // Plainly: the grid by its dotted frame round the current cell,
            // any other control by more than a shade.
            const bool shown = qobject_cast<TJOVStringGrid *>(stop)
                                   ? focused != unfocused
                                   : jovtest::plainlyChangedPixels(focused, unfocused) >= jovtest::plainFocusPixels;
            if (!shown) {
                std::string more;
                if (auto *grid = qobject_cast<TJOVStringGrid *>(stop))
                    more = " (current cell " + std::to_string(grid->Col()) + "," + std::to_string(grid->Row()) + ")";
                ADD_FAILURE() << "the control holding the keyboard focus does not show it" << more << ", " << at;
            }
            // Shift+Tab goes back to the stop before, then Tab here again:
            // no control keeps the keys (an edit neither).
            tab(true);
            QWidget *back = QApplication::focusWidget();
            if (back == stop) {
                ADD_FAILURE() << "Shift+Tab keeps the keys in " << nameOf(stop) << ", " << at;
                break;
            }
            if (back != before)
                ADD_FAILURE() << "Shift+Tab goes to " << nameOf(back) << ", not back to the stop before, " << at;
            if (back)
                back->setFocus(Qt::TabFocusReason);
            tab(false);
            if (QApplication::focusWidget() != stop) {
                ADD_FAILURE() << "Tab after Shift+Tab goes to " << nameOf(QApplication::focusWidget()) << ", " << at;
                stop->setFocus(Qt::TabFocusReason);
            }
            if (byDesign)
                expectKeysActOnTheStopAlone(stop, at);
            if (!seen.insert(stop).second)
                break;
            before = stop;
        }
    }

    // Space, then Return, at a stop that is neither the grid (its current
    // cell acts, framed) nor an edit: the image stays as it was but where
    // the stop is a box ticked by the user (its own value), which a second
    // Space gives back.
    void expectKeysActOnTheStopAlone(QWidget *stop, const std::string &at)
    {
        if (qobject_cast<TJOVStringGrid *>(stop) || typedInto(stop) || qobject_cast<QAbstractItemView *>(stop)
            || toolButton(stop))
            return;
        const auto bytes = image().bytes();
        const bool modified = form().persoModified;
        const bool box = qobject_cast<QCheckBox *>(stop) || qobject_cast<QRadioButton *>(stop);
        jovtest::keyTo(stop, Qt::Key_Space, QStringLiteral(" "));
        QApplication::processEvents();
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (box) {
            jovtest::keyTo(stop, Qt::Key_Space, QStringLiteral(" "));
            QApplication::processEvents();
        }
        jovtest::keyTo(stop, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // (A box of the user's value, ticked and unticked, may leave the
        // personalisation marked, as any change given back does.)
        if (image().bytes() != bytes || (!box && form().persoModified != modified)) {
            ADD_FAILURE() << "Space or Return changed the personalisation, " << at;
            image().bytes() = bytes;
            form().persoModified = modified;
        }
        QApplication::setActiveWindow(&form());
        if (QApplication::focusWidget() != stop && stop->isVisible())
            stop->setFocus(Qt::TabFocusReason);
    }
};

// One model of each family (the ATMega and 512k models, the Vesk and 3G/4G
// models with the data-network page, the IoT models), in both modes.
TEST_F(WholeWindowKeysTest, TabVisitsOnlyControlsThatShowTheirFocusAndSpaceActsOnThemAlone)
{
    start();
    form().changeWindowState(Qt::WindowNoState, true);
    form().setGeometry(QRect(0, 0, 1600, 1000));
    processFor(20);
    for (const bool fireBrigade : {false, true}) {
        globalOptions[goFrenchFiremen] = fireBrigade;
        for (const TSoftMode model : {SMVorloWPs, SMVorlo3_128_3G, SMVorloIOT}) {
            chooseModel(int(model));
            const std::string where = "model " + std::to_string(int(model)) + (fireBrigade ? ", fire brigade" : "");
            const int pages = eachShownPage([&](QWidget *page) {
                // The keys start where a click on the page's grid puts them.
                // (From the tree where the grid has no cell the keys reach.)
                auto *grid = page->findChild<TJOVStringGrid *>();
                if (grid && grid->isVisible())
                    grid->setFocus(Qt::MouseFocusReason);
                if (!grid || !grid->isVisible() || grid->focusFrame().isEmpty())
                    form().choiceTreeView->setFocus(Qt::MouseFocusReason);
                walkTheChain(where + ", page " + page->objectName().toStdString());
            });
            EXPECT_GT(pages, 3) << where;
        }
    }
}

// The page tree keeps the keys while the technician walks it: after a click
// on a node and after each Down, the key goes to the tree (the shown page's
// grid unframed), and Space there changes no data; Return in the tree
// hands the keys to the page's grid, and so does Tab on a page without
// tools above its grid; the grid frames its current cell, and Space then
// acts on that cell. One model of each family.
TEST_F(WholeWindowKeysTest, TheTreeKeepsTheKeysUntilReturnOrTabHandsThemToThePage)
{
    start();
    form().changeWindowState(Qt::WindowNoState, true);
    form().setGeometry(QRect(0, 0, 1600, 1000));
    processFor(20);
    TJOVTreeView *tree = form().choiceTreeView;
    // The keys go where the user's keys go: to the widget holding the focus.
    const auto key = [](int k, const QString &text = QString()) {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget holds the keys";
        jovtest::keyTo(target, k, text);
        QApplication::processEvents();
    };
    const auto shownGrid = [&]() -> TJOVStringGrid * {
        QWidget *page = form().FCurrentFrame ? form().FCurrentFrame->madeWidget() : nullptr;
        auto *grid = page && page->isVisible() ? page->findChild<TJOVStringGrid *>() : nullptr;
        return grid && grid->isVisible() ? grid : nullptr;
    };
    const auto clickNode = [&](QTreeWidgetItem *node) {
        tree->scrollToItem(node);
        // (The press gives the tree the keys, as the platform's press does:
        // a press sent by the test moves no focus by itself.)
        tree->setFocus(Qt::MouseFocusReason);
        jovtest::clickAt(tree->viewport(), tree->visualItemRect(node).center());
        processFor(2);
    };
    for (const TSoftMode model : {SMVorloWPs, SMVorlo3_128_3G, SMVorloWPFAS, SMVorloIOT}) {
        chooseModel(int(model));
        QApplication::setActiveWindow(&form());
        const std::string where = "model " + std::to_string(int(model));
        const auto expectTreeKeeps = [&](const std::string &after) {
            EXPECT_EQ(QApplication::focusWidget(), tree) << "the keys left the tree for " << nameOf(QApplication::focusWidget()) << " after " << after << ", " << where;
            if (TJOVStringGrid *grid = shownGrid())
                EXPECT_TRUE(grid->focusFrame().isEmpty()) << "the page frames a cell after " << after << ", " << where;
            const auto bytes = image().bytes();
            const bool modified = form().persoModified;
            key(Qt::Key_Space, QStringLiteral(" "));
            EXPECT_TRUE(image().bytes() == bytes && form().persoModified == modified)
                << "Space after " << after << " changed the personalisation, " << where;
        };
        // A click on the first node, then Down to the last.
        clickNode(tree->topLevelItem(0));
        expectTreeKeeps("a click on the first node");
        int walked = 0;
        for (int i = 0; i < 60; ++i) {
            QTreeWidgetItem *was = tree->currentItem();
            key(Qt::Key_Down);
            if (tree->currentItem() == was)
                break;
            ++walked;
            expectTreeKeeps("Down to \"" + tree->currentItem()->text(0).toStdString() + "\"");
        }
        EXPECT_GT(walked, 4) << where;

        // On the general parameters, Return and then Tab hand the keys to the
        // page's grid, framed, where Space acts; a click on the node takes
        // them back to the tree.
        TJOVTreeNode *general = form().getChoiceTreeViewItemByReference(2);
        ASSERT_NE(general, nullptr) << where;
        for (const auto &[handing, name] : {std::pair {Qt::Key_Return, "Return"}, std::pair {Qt::Key_Tab, "Tab"}}) {
            clickNode(general);
            expectTreeKeeps("a click on \"" + general->text(0).toStdString() + "\"");
            key(handing, handing == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
            TJOVStringGrid *grid = shownGrid();
            ASSERT_NE(grid, nullptr) << where;
            EXPECT_EQ(QApplication::focusWidget(), grid) << name << " in the tree left the keys elsewhere, " << where;
            EXPECT_FALSE(grid->focusFrame().isEmpty()) << name << ": the page frames no cell, " << where;
            std::vector<int> rows;
            for (int r = 0; r < grid->RowCount(); ++r)
                rows.push_back(grid->RowHeights(r) > 0);
            const auto bytes = image().bytes();
            key(Qt::Key_Space, QStringLiteral(" "));
            std::vector<int> after;
            for (int r = 0; r < grid->RowCount(); ++r)
                after.push_back(grid->RowHeights(r) > 0);
            auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
            const bool editor = page && page->ActiveCtrl() && page->ActiveCtrl()->isVisible();
            EXPECT_TRUE(image().bytes() != bytes || editor || after != rows)
                << "Space after " << name << " did nothing on the page, " << where;
            if (editor)
                key(Qt::Key_Escape);
        }
    }
}

} // namespace

#include "platform/systemTray.h"
#include "shell/errorBalloon.h"

#include <QWindow>

namespace {

// A click where the balloon shows, as a window manager that hands it to the
// balloon's window gives it: press and release at the same point.
void clickOnBalloon(TerrorBalloon &balloon, const QPoint &global)
{
    QWindow *window = balloon.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF at = window->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
    QApplication::processEvents();
}

// A value refused as it is typed on the general page, its balloon beside
// it: a click on the balloon opens the cell under it, and a digit typed
// next goes to that cell's editor.
TEST_F(WholeWindowKeysTest, AClickOnTheBalloonOpensTheCellUnderIt)
{
    const auto previous = jov::platform::setSystemTrayProbe([] { return false; });
    start();
    form().changeWindowState(Qt::WindowNoState, true);
    form().setGeometry(QRect(0, 0, 1600, 1000));
    form().selectSoftMode(SMVorlo3r2, false);
    form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(2));
    processFor(20);
    auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
    ASSERT_NE(page, nullptr);
    for (int r = 0; r < int(page->rowTable().size()); ++r)
        if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group && page->isGroupFolded(r))
            page->setGroupFolded(r, false);
    QApplication::setActiveWindow(&form());
    TJOVStringGrid &grid = *page->Grid;
    const int row = page->rowOf("alertDuration");
    grid.setTopRow(std::max(grid.FixedRows(), row - 1));
    jovtest::clickAt(grid.viewport(), grid.CellRect(1, row).center());
    ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
    jovtest::eraseWithKeys(page->textEditor);
    jovtest::typeTo(page->textEditor, QStringLiteral("0"));
    processFor(5);
    auto *balloon = form().findChild<TerrorBalloon *>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->isVisible());

    // The cell under the balloon's middle: a value of another row.
    const QPoint global = balloon->geometry().center();
    const QPoint inGrid = grid.viewport()->mapFromGlobal(global);
    int c = -1, r = -1;
    grid.MouseToCell(inGrid.x(), inGrid.y(), c, r);
    ASSERT_GE(c, grid.FixedCols());
    ASSERT_GT(r, row) << "the balloon shows below the cell it tells of";
    const TGridRect hit = grid.cellArea(c, r);
    clickOnBalloon(*balloon, global);
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(hit.Left, hit.Top)) << "the click under the balloon was lost";
    ASSERT_NE(page->ActiveCtrl(), nullptr) << "the click under the balloon opened nothing";
    const QString before = page->textEditor->text();
    QWidget *keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    jovtest::keyTo(keys, Qt::Key_9, QStringLiteral("9"));
    EXPECT_EQ(keys, page->ActiveCtrl()) << "the 9 went to " << nameOf(keys);
    EXPECT_NE(page->textEditor->text(), before) << "the 9 typed was lost";
    jov::platform::setSystemTrayProbe(previous);
}

} // namespace
