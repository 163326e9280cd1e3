// A record whose type the user sets to none (an inactive filter, a vector
// without a recipient) keeps what it holds while the page shows it greyed:
// "Sauvegarder sous" leaves the page showing what the image holds, and the
// type chosen again gives the record back as it was. On a stored
// personalisation of one model of each family, every page's lists are
// chosen with the mouse: a list whose first item greys values of the page
// that show a text is a record's type, tried once for each kind of list
// on the page.
#include "menuClicks.h"
#include "shellCommandsFixture.h"

#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "shell/shellPage.h"
#include "pages/base/stringGridFrame.h"
#include "shell/gridShellPage.h"
#include "shell/mainForm.h"
#include "support/gridKeysAndClicks.h"
#include "support/persoFixtures.h"
#include "support/sweepCells.h"
#include "support/sweepStates.h"
#include "support/userInput.h"

#include <QFile>
#include <QListWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using shelltest::ShellCommands;

class RecordTypes : public ShellCommands
{
protected:
    // The image given back as it was, the page filled from it.
    void restore(TStringGridFrame &page, const QByteArray &before)
    {
        if (imageBytes() == before)
            return;
        std::copy(before.begin(), before.end(), image().bytes().begin());
        page.initGrid();
    }
};

// The cells of the page's grid greyed now.
std::set<std::pair<int, int>> greyedCells(TJOVStringGrid &grid)
{
    std::set<std::pair<int, int>> cells;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.RowHeights(r) > 0 && grid.ColWidths(c) > 0 && grid.getDisabledCell(c, r))
                cells.emplace(c, r);
    return cells;
}

// The kind of a list row: its name without numbers nor the record it
// belongs to ("filter3" and "filter12" are one kind, so are the recipients
// of every message).
std::string listKind(const std::string &name, int col)
{
    std::string kind = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
    std::erase_if(kind, [](char c) { return c >= '0' && c <= '9'; });
    return kind + "@" + std::to_string(col);
}

// Chooses item of the list the cell opens, with the mouse; the item chosen
// before, -1 when no list opened.
int chooseWithClicks(TStringGridFrame &page, int col, int row, int item)
{
    jovtest::gridinput::clickCell(*page.Grid, col, row);
    QListWidget *list = jovtest::states::shownList(page);
    if (!list || item >= list->count()) {
        if (page.ActiveCtrl())
            jovtest::keyTo(page.ActiveCtrl(), Qt::Key_Escape);
        page.hideActiveCtrl();
        return -1;
    }
    const int before = list->currentRow();
    QListWidgetItem *entry = list->item(item);
    list->scrollToItem(entry);
    jovtest::clickAt(list->viewport(), list->visualItemRect(entry).center());
    if (jovtest::states::shownList(page) == list)
        jovtest::keyTo(list, Qt::Key_Return, QStringLiteral("\r"));
    return before;
}

struct FamilyCase {
    const char *fixture; // the stored personalisation
    TSoftMode model;
    int leastTried; // record types the walk must find
};

TEST_F(RecordTypes, ARecordMadeInactiveKeepsWhatItHoldsThroughASave)
{
    const FamilyCase cases[] = {
        {"model10.vorlo3-128.rev2", SMVorlo3_128ti, 0},
        {"model12.vorloVesk.rev2", SMVorloVesk, 0},
        {"model24.vorloIOT.rev2", SMVorloIOT, 1}, // the Eddystone filters at least
    };
    for (const FamilyCase &fc : cases) {
        SCOPED_TRACE(int(fc.model));
        std::unique_ptr<TVorloE2P> stored = jovtest::readPersoFixture(jovtest::persoFixtureFolder() + u'/'
                                                                       + QLatin1String(fc.fixture));
        ASSERT_NE(stored, nullptr);
        // The Eddystone filters in use, each with its text.
        for (int i = 0; i < 16; ++i)
            stored->setEddystoneMask(i, T_EddystoneMask{QByteArray("\xE9" "abcdefg") + char('a' + i), 65});
        const QString opened = files.filePath(QStringLiteral("stored.") + persoFileEnding(fc.model) + QStringLiteral("rev2"));
        ASSERT_TRUE(savePersoFile(opened, *stored, QString()).ok());
        form().selectSoftMode(fc.model, false);
        chosenFiles = {opened};
        ASSERT_TRUE(execute("openFileAction"));
        const QString saved = files.filePath(QStringLiteral("saved.") + persoFileEnding(fc.model) + QStringLiteral("rev2"));
        const auto saveAs = [&] {
            chosenFiles = {saved};
            confirmationAnswer = mrYes;
            EXPECT_TRUE(shelltest::chooseInMenu(form().fileMenuSpeedButton, command("saveFileAsAction")));
            chosenFiles.clear();
            confirmationAnswer = mrNo;
        };
        // The image as a save leaves it; a question met on the way is
        // answered No.
        saveAs();

        QTreeWidget &tree = *form().choiceTreeView;
        const std::vector<TJOVTreeNode *> nodes = treeNodes();
        int tried = 0;
        for (TJOVTreeNode *node : nodes) {
            if (node->reference < 0 || node->reference >= pageSlotCount || !form().pageTable[node->reference]
                || !(node->flags() & Qt::ItemIsEnabled))
                continue;
            tree.setCurrentItem(node);
            processFor(0);
            auto *page = gridPageAs<TStringGridFrame>(form().pageTable[node->reference]);
            if (!page)
                continue;
            const std::string pageName = node->text(0).toStdString();
            std::set<std::string> kinds;
            jovtest::withEveryCellInView(*page, [&] {
                TJOVStringGrid &grid = *page->Grid;
                // The lists of the table, and the cells the page fills
                // itself (a vector's recipient).
                std::vector<QPoint> cells;
                for (const QPoint &cell : page->kitCells())
                    if (const jov::pages::TValueDef *def = page->kitValueAt(cell.x(), cell.y());
                        def && def->kind == jov::pages::TValueKind::List)
                        cells.push_back(cell);
                for (const QPoint &cell : page->customCells())
                    cells.push_back(cell);
                for (const QPoint &cell : cells) {
                    const int c = cell.x(), r = cell.y();
                    if (!grid.isKeyTarget(c, r) || r >= int(page->rowTable().size()))
                        continue;
                    const std::string kind = listKind(page->rowTable()[r].name, page->recordColumns().count > 0 ? 0 : c);
                    if (kinds.count(kind))
                        continue;
                    const std::string where = pageName + " " + page->rowTable()[r].name + " column " + std::to_string(c);
                    const QByteArray before = imageBytes();
                    const auto greyedBefore = greyedCells(grid);
                    const int original = chooseWithClicks(*page, c, r, 0);
                    if (original < 0) {
                        // No list: whatever the click did is undone.
                        kinds.insert(kind);
                        if (page->ActiveCtrl())
                            jovtest::keyTo(page->ActiveCtrl(), Qt::Key_Escape);
                        page->hideActiveCtrl();
                        restore(*page, before);
                        continue;
                    }
                    if (original == 0 || imageBytes() == before) {
                        if (original > 0)
                            chooseWithClicks(*page, c, r, original);
                        restore(*page, before);
                        continue;
                    }
                    // The values the first item greys that show a text.
                    std::map<std::pair<int, int>, QString> greyed;
                    for (const auto &at : greyedCells(grid))
                        if (!greyedBefore.count(at) && !grid.Cells(at.first, at.second).trimmed().isEmpty())
                            greyed[at] = grid.Cells(at.first, at.second);
                    if (greyed.empty()) {
                        kinds.insert(kind);
                        chooseWithClicks(*page, c, r, original);
                        restore(*page, before);
                        continue;
                    }
                    kinds.insert(kind);
                    ++tried;
                    saveAs();
                    EXPECT_FALSE(form().persoModified) << "not saved at " << where;
                    // What the greyed cells show is what the image holds:
                    // the page filled again shows the same.
                    page->initGrid();
                    for (const auto &[at, text] : greyed)
                        EXPECT_EQ(grid.Cells(at.first, at.second), text)
                            << "after a save, the greyed cell " << at.first << "," << at.second
                            << " shows a value the image no longer holds, at " << where;
                    chooseWithClicks(*page, c, r, original);
                    EXPECT_EQ(withoutClock(imageBytes()), withoutClock(before))
                        << "the record made inactive, saved and active again is not as it was, at " << where;
                    restore(*page, before);
                }
            });
        }
        EXPECT_GE(tried, fc.leastTried) << "the walk found no record type";
    }
}

} // namespace
