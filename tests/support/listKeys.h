#pragma once
// Keys in a list opened on a cell, as a technician gives them: a click on
// the cell opens the list, and the keys go to the widget that then holds
// the focus. Down moves the highlight; Return takes the highlighted entry
// as a click on it does and closes the list; Escape closes it, stores
// nothing and, on a page with a check, checks the page again. Either way
// the grid has the keys back: Down then moves its current cell off the
// list's cell, as it would had no list been opened. Every list holds to
// this; a page whose Escape runs no check says so in its case.
//
// A folder's tests hold one table of their lists:
//     {"page", "listObjectName", model, createPage, setupImage, cellToClick},
// and run jovtest::expectReturnTakesTheHighlightedEntry and
// jovtest::expectEscapeClosesTheList on each. A list opened with Return
// holds the keys as one opened with a click does
// (expectReturnOpensTheListWithItsKeys, run by the first).
#include "support/fakePageHost.h"
#include "support/pageEscape.h"
#include "support/sweepLists.h"
#include "support/userInput.h"

#include "platform/timezone.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace jovtest {

struct ListKeyCase
{
    const char *page;
    const char *list; // the list's object name
    TSoftMode model;
    std::function<TStringGridFrame *(FakePageHost &)> create;
    std::function<void(FakePageHost &)> setup;
    std::function<QPoint(TStringGridFrame &)> cell; // the cell whose click opens the list
    bool checks = true; // the page runs a check after either key
};

// The value cell of a named row (its first record's on a record page).
inline std::function<QPoint(TStringGridFrame &)> cellOf(const char *row)
{
    return [row](TStringGridFrame &page) { return page.valueCellOf(row); };
}

inline std::function<QPoint(TStringGridFrame &)> cellAt(int col, int row)
{
    return [col, row](TStringGridFrame &) { return QPoint(col, row); };
}

// The value cell of a named row in a given column.
inline std::function<QPoint(TStringGridFrame &)> cellIn(int col, const char *row)
{
    return [col, row](TStringGridFrame &page) { return QPoint(col, page.rowOf(row)); };
}

// A page made as the catalog makes the plain row pages.
template <class Page>
TStringGridFrame *makePage(FakePageHost &host)
{
    return TStringGridFrame::create<Page>(host, nullptr);
}

// Three named transmitter contacts, for the recipient lists of the emission
// vectors.
inline void threeNamedContacts(FakePageHost &host)
{
    for (int i = 0; i < 3; ++i) {
        TContactTXPOCSAG contact{};
        contact.name.assign(i == 0 ? "CENTRE" : i == 1 ? "POSTE" : "GARDE");
        contact.ric = 1234 + std::uint32_t(i);
        host.image->setTXPOCSAGDest(i + 1, contact);
    }
}

inline std::string listKeyWhere(const ListKeyCase &c, const char *key)
{
    return std::string(c.page) + " page, " + c.list + ", " + key;
}

struct ListKeyRig
{
    explicit ListKeyRig(const ListKeyCase &c) : host(c.model)
    {
        if (c.setup)
            c.setup(host);
        page.reset(c.create(host));
        page->resize(1400, 800);
        page->show();
        QApplication::setActiveWindow(page.get());
        page->initGrid();
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group)
                page->setGroupFolded(r, false);
        at = c.cell(*page);
        list = page->findChild<QListWidget *>(QString::fromLatin1(c.list));
    }
    QString cell() const { return page->Grid->Cells(at.x(), at.y()); }
    std::string where() const
    {
        return "cell " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " \""
               + page->Grid->Cells(0, at.y()).toStdString() + "\"";
    }
    // Opens the list with a click of the mouse on the cell.
    bool open()
    {
        TJOVStringGrid *grid = page->Grid;
        if (at.y() >= grid->FixedRows() && !grid->viewport()->rect().contains(grid->CellRect(at.x(), at.y())))
            grid->setTopRow(at.y());
        const QRect rect = grid->CellRect(at.x(), at.y());
        if (rect.isEmpty())
            return false;
        clickAt(grid->viewport(), rect.center());
        return list && page->ActiveCtrl() == list && list->isVisible();
    }
    // Opens the list as the keyboard does: Return on the cell made current.
    bool openWithReturn()
    {
        TJOVStringGrid *grid = page->Grid;
        if (at.y() >= grid->FixedRows() && !grid->viewport()->rect().contains(grid->CellRect(at.x(), at.y())))
            grid->setTopRow(at.y());
        grid->moveCurrentTo(at.x(), at.y());
        grid->setFocus();
        keyTo(grid, Qt::Key_Return);
        QWidget *open = page->ActiveCtrl();
        return list && open && (open == list || open->isAncestorOf(list)) && list->isVisible();
    }
    // The widget that takes the keys: the one holding the focus, which must
    // be the open list.
    QWidget *keyTarget() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && list && (focus == list || list->isAncestorOf(focus)) ? focus : nullptr;
    }
    void key(int code)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        keyTo(target, code);
    }
    // Clicks the given entry of the open list.
    void clickEntry(int index)
    {
        QListWidgetItem *item = list->item(index);
        if (!item)
            return;
        list->scrollToItem(item);
        clickAt(list->viewport(), list->visualItemRect(item).center());
    }

    FakePageHost host;
    std::unique_ptr<TStringGridFrame> page;
    QPoint at;
    QListWidget *list = nullptr;
};

// The widget holding the focus, for the failure messages.
inline std::string focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return "none";
    return std::string(focus->metaObject()->className()) + " \"" + focus->objectName().toStdString() + "\"";
}

// The grid has the keys back after the list closed: Down moves the grid's
// current cell off the list's cell (to a row below it, or nowhere when the
// cell is on the grid's last selectable row, where the grid alone does not
// move either).
inline void expectDownMovesTheGrid(ListKeyRig &rig, const ListKeyCase &c, const char *after)
{
    TJOVStringGrid *grid = rig.page->Grid;
    ASSERT_EQ(QApplication::focusWidget(), grid) << "after " << after;
    rig.key(Qt::Key_Down);
    const int moved = grid->Row();
    EXPECT_EQ(rig.page->ActiveCtrl() == rig.list && rig.list->isVisible(), false)
        << "Down after " << after << " opens the list again";
    // Where Down leads on the same page when no list was ever opened.
    ListKeyRig plain(c);
    plain.page->Grid->setCurrent(rig.at.x(), rig.at.y());
    if (plain.page->ActiveCtrl())
        plain.page->hideActiveCtrl();
    plain.page->Grid->setFocus();
    keyTo(plain.page->Grid, Qt::Key_Down);
    const int expected = plain.page->Grid->Row(); // whether Down can move from there at all
    if (expected != rig.at.y()) {
        EXPECT_NE(moved, rig.at.y()) << "Down after " << after << " does not move the grid";
    }
}

// Opened with Return as with a click, the list holds the keys at once: Down
// moves its highlight, with no click in it first.
inline void expectReturnOpensTheListWithItsKeys(const ListKeyCase &c)
{
    SCOPED_TRACE(listKeyWhere(c, "opened with Return"));
    ListKeyRig rig(c);
    SCOPED_TRACE(rig.where());
    ASSERT_TRUE(rig.openWithReturn()) << "Return does not open the list";
    ASSERT_NE(rig.keyTarget(), nullptr) << "the list opened with Return does not hold the focus: " << focusName();
    const int before = rig.list->currentRow();
    rig.key(Qt::Key_Down);
    ASSERT_TRUE(rig.list->isVisible()) << "Down closed the list";
    if (rig.list->count() > before + 1) {
        EXPECT_NE(rig.list->currentRow(), before) << "Down does not move the highlight";
    }
}

inline void expectReturnTakesTheHighlightedEntry(const ListKeyCase &c)
{
    expectReturnOpensTheListWithItsKeys(c);
    SCOPED_TRACE(listKeyWhere(c, "Return"));
    // A fresh image takes the present date and time into its clock bytes:
    // the typed rig's image and the click's are made at one fixed moment, or
    // a minute that turns between the two (a slow run) makes them differ on
    // its own.
    const jov::platform::TimeOverride oneMoment(jov::platform::systemTimeZone(),
                                                QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC));
    ListKeyRig typed(c);
    SCOPED_TRACE(typed.where());
    ASSERT_TRUE(typed.open()) << "the list does not open";
    ASSERT_NE(typed.keyTarget(), nullptr) << "the open list does not hold the focus";
    const QString before = typed.cell();
    const auto image = typed.host.image->bytes();
    typed.host.modified = false;
    typed.key(Qt::Key_Down);
    typed.key(Qt::Key_Down);
    ASSERT_TRUE(typed.list->isVisible()) << "Down closed the list";
    const int highlighted = typed.list->currentRow();
    ASSERT_GE(highlighted, 0) << "nothing highlighted";
    SCOPED_TRACE("highlighted " + std::to_string(highlighted) + ", cell " + before.toStdString());
    const std::size_t checks = checksSeen(typed.host);
    typed.key(Qt::Key_Return);
    EXPECT_FALSE(typed.list->isVisible()) << "Return leaves the list shown";
    EXPECT_EQ(typed.page->ActiveCtrl(), nullptr) << "Return leaves the list open";
    EXPECT_EQ(QApplication::focusWidget(), typed.page->Grid)
        << "the grid does not have the focus after Return: " << focusName();
    if (c.checks) {
        EXPECT_GT(checksSeen(typed.host), checks) << "Return does not check the page again";
    }
    const QString typedCell = typed.cell();
    const auto typedImage = typed.host.image->bytes();
    const bool typedModified = typed.host.modified;
    {
        // What a click on the same entry stores.
        ListKeyRig clicked(c);
        ASSERT_TRUE(clicked.open());
        clicked.clickEntry(highlighted);
        ASSERT_TRUE(clicked.cell() != before || !(clicked.host.image->bytes() == image)) << "the fixture's click changes nothing";
        EXPECT_EQ(typedCell, clicked.cell());
        {
            const auto clickedImage = clicked.host.image->bytes();
            std::size_t first = 0;
            while (first < typedImage.size() && first < clickedImage.size() && typedImage[first] == clickedImage[first])
                ++first;
            EXPECT_TRUE(typedImage == clickedImage)
                << "Return stores otherwise than a click (first difference at address " << first << ")";
        }
        EXPECT_EQ(typedModified, clicked.host.modified);
    }
    // Down then moves the grid on from the list's cell; tried once the
    // other rig is gone, so that no window of it takes the keys.
    QApplication::setActiveWindow(typed.page.get());
    typed.page->Grid->setFocus();
    expectDownMovesTheGrid(typed, c, "Return");
}

inline void expectEscapeClosesTheList(const ListKeyCase &c)
{
    SCOPED_TRACE(listKeyWhere(c, "Escape"));
    ListKeyRig rig(c);
    SCOPED_TRACE(rig.where());
    ASSERT_TRUE(rig.open()) << "the list does not open";
    ASSERT_NE(rig.keyTarget(), nullptr) << "the open list does not hold the focus";
    const QString before = rig.cell();
    const auto image = rig.host.image->bytes();
    rig.host.modified = false;
    rig.key(Qt::Key_Down);
    rig.key(Qt::Key_Down);
    const std::size_t checks = checksSeen(rig.host);
    rig.key(Qt::Key_Escape);
    EXPECT_FALSE(rig.list->isVisible()) << "Escape leaves the list shown";
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr) << "Escape leaves the list open";
    EXPECT_EQ(rig.cell(), before);
    EXPECT_TRUE(rig.host.image->bytes() == image) << "Escape changed the image";
    EXPECT_FALSE(rig.host.modified);
    EXPECT_EQ(QApplication::focusWidget(), rig.page->Grid)
        << "the grid does not have the focus after Escape: " << focusName();
    if (c.checks) {
        EXPECT_GT(checksSeen(rig.host), checks) << "Escape does not check the page again";
    }
    expectDownMovesTheGrid(rig, c, "Escape");
}

// The list a click on the cell opens has the shape its page declares and
// draws its chosen item highlighted, and the item Down reaches
// (sweepLists.h); the list is given back to the caller open.
inline void expectClickedListAsDeclared(ListKeyRig &rig, const ListKeyCase &c)
{
    SCOPED_TRACE(listKeyWhere(c, "shape") + ", " + rig.where());
    ASSERT_TRUE(rig.open()) << "the list does not open";
    expectListAsDeclared(*rig.page, rig.where());
}

inline void expectClickedListAsDeclared(const ListKeyCase &c)
{
    ListKeyRig rig(c);
    expectClickedListAsDeclared(rig, c);
}

} // namespace jovtest
