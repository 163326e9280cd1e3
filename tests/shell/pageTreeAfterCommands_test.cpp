// What the page tree selects and the page area shows after the commands that
// replace or send the personalisation: an open (of a file of the model, and
// of a file of another model, which is refused), a write to the pager and a
// read, on every model the Mode menu offers, against a simulated pager.
#include "shellCommandsFixture.h"

#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "pages/base/stringGridFrame.h"
#include "support/pageSweep.h"
#include "support/userInput.h"
#include "shell/gridShellPage.h"
#include "shell/histoForm.h"
#include "texts/textFormat.h"


namespace {

using shelltest::ShellCommands;
using jovtest::SimulatedPager;

class PageTreeAfterCommands : public ShellCommands
{
protected:
    // A pager of the model holding the model's factory personalisation.
    void plugPager(TSoftMode model)
    {
        pager.reset();
        pager = std::make_unique<SimulatedPager>(line, model);
        auto held = TVorloE2P::create(model);
        const auto &bytes = held->bytes();
        pager->setMemory(QByteArray(reinterpret_cast<const char *>(bytes.data()), held->E2P_size()));
    }
    TJOVTreeView *tree() { return form().choiceTreeView; }
    // The last page of the tree's last group (else the last node): a page
    // other than the one a fresh tree selects, inside a group when there is one.
    TJOVTreeNode *anotherPage()
    {
        for (int i = tree()->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem *top = tree()->topLevelItem(i);
            if (top->childCount() > 1)
                return static_cast<TJOVTreeNode *>(top->child(top->childCount() - 1));
        }
        return static_cast<TJOVTreeNode *>(tree()->topLevelItem(tree()->topLevelItemCount() - 1));
    }
    // The tree selects and highlights `expected` alone, in view (its groups
    // unfolded), and the page area shows its page under its caption.
    void expectShown(QTreeWidgetItem *expected, const std::string &after)
    {
        ASSERT_NE(expected, nullptr) << after;
        auto *node = static_cast<TJOVTreeNode *>(tree()->currentItem());
        ASSERT_NE(node, nullptr) << "no node selected after " << after;
        EXPECT_EQ(node, expected) << "\"" << node->text(0).toStdString() << "\" selected in place of \""
                                  << expected->text(0).toStdString() << "\" after " << after;
        EXPECT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem *>{node}) << "highlighted, after " << after;
        for (QTreeWidgetItem *group = node->parent(); group; group = group->parent())
            EXPECT_TRUE(group->isExpanded()) << "the selected node is folded away after " << after;
        TshellPage *page = form().pageTable[node->reference];
        ASSERT_NE(page, nullptr) << "\"" << node->text(0).toStdString() << "\" holds no page, after " << after;
        ASSERT_EQ(form().FCurrentFrame, page) << "after " << after;
        EXPECT_TRUE(page->pageWidget()->isVisible()) << "after " << after;
        EXPECT_TRUE(page->title().endsWith(node->text(0)))
            << "title \"" << page->title().toStdString() << "\" after " << after;
    }
};

TEST_F(PageTreeAfterCommands, OpenWriteAndReadShowTheirPageOnEveryOfferedModel)
{
    int chosen = 0;
    for (const int m : offeredModels()) {
        ++chosen;
        chooseModel(m);
        const TSoftMode model = TSoftMode(m);
        const std::string on = ", model " + std::to_string(m);
        const QString ending = persoFileEnding(model) + QStringLiteral("rev2");

        // A file saved by the program, opened while another page is shown:
        // the first page of the tree.
        const QString own = files.filePath(QStringLiteral("own%1.").arg(m) + ending);
        chosenFiles = {own};
        ASSERT_TRUE(execute("saveFileAsAction"));
        tree()->setCurrentItem(anotherPage());
        chosenFiles = {own};
        boxes.clear();
        ASSERT_TRUE(execute("openFileAction"));
        processFor(5);
        ASSERT_EQ(lastBox(), getApplicationString(72)) << on;
        expectShown(form().firstPageNode(), "an open" + on);

        // A file of another model under the model's name: refused, the page
        // shown stays.
        const TSoftMode other = model == SMVorloWP ? SMVorlo3r2 : SMVorloWP;
        const QString foreign = files.filePath(QStringLiteral("foreign%1.").arg(m) + ending);
        ASSERT_TRUE(savePersoFile(foreign, *TVorloE2P::create(other), QString()).ok());
        TJOVTreeNode *before = anotherPage();
        tree()->setCurrentItem(before);
        chosenFiles = {foreign};
        boxes.clear();
        ASSERT_TRUE(execute("openFileAction"));
        processFor(5);
        ASSERT_EQ(lastBox(), formatApplicationString(69, {module().vorloName(int(other))})) << on;
        expectShown(before, "a refused open" + on);

        // A write: the page shown before it.
        plugPager(model);
        before = anotherPage();
        tree()->setCurrentItem(before);
        boxes.clear();
        ASSERT_TRUE(execute("progE2PAction"));
        ASSERT_TRUE(waitIdle());
        processFor(5);
        ASSERT_EQ(lastBox(), getApplicationString(113)) << on;
        expectShown(before, "a write" + on);

        // A read: the page shown before it again (the tree is built anew).
        const int memo = before->reference;
        boxes.clear();
        ASSERT_TRUE(execute("readE2PAction"));
        ASSERT_TRUE(waitIdle());
        processFor(5);
        ASSERT_EQ(lastBox(), getApplicationString(118)) << on;
        expectShown(form().getChoiceTreeViewItemByReference(memo), "a read" + on);
    }
    EXPECT_GE(chosen, 20) << "the Mode menu offers too few models";
}

// A comparison of two personalisations leaves the window as it was: the
// page shown, the tree's groups as the user unfolded them, the page's own
// groups and its current cell, on the window's model 2 (another page than
// the first of the tree) and on an IoT model.
TEST_F(PageTreeAfterCommands, AComparisonLeavesTheWindowAsItWas)
{
    int shownReports = 0;
    const ThistoFormShowHook previous = setHistoFormShowHook([&](ThistoForm &) { ++shownReports; });
    for (const TSoftMode model : {SMVorloWPs, SMVorloIOT}) {
        const std::string on = "model " + std::to_string(int(model));
        chooseModel(int(model));
        const QString file =
            files.filePath(QStringLiteral("compared%1.").arg(int(model)) + persoFileEnding(model) + QStringLiteral("rev2"));
        chosenFiles = {file};
        ASSERT_TRUE(execute("saveFileAsAction")) << on;

        // Every group of the tree unfolded, the last page of the last group
        // shown with a click, its folded groups opened and its current cell
        // moved down.
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            tree()->expandItem(tree()->topLevelItem(i));
        TJOVTreeNode *node = anotherPage();
        tree()->scrollToItem(node);
        jovtest::clickAt(tree()->viewport(), tree()->visualItemRect(node).center());
        processFor(5);
        ASSERT_EQ(tree()->currentItem(), node) << on;
        auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
        ASSERT_NE(page, nullptr) << on;
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            if (page->isGroupFolded(r))
                page->setGroupFolded(r, false);
        page->Grid->setFocus();
        for (int i = 0; i < 3; ++i)
            jovtest::keyTo(page->Grid, Qt::Key_Down);
        const QPoint cell(page->Grid->Col(), page->Grid->Row());
        const int top = page->Grid->TopRow();
        std::vector<bool> expanded, folded;
        for (QTreeWidgetItem *item : tree()->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive))
            expanded.push_back(item->isExpanded());
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            folded.push_back(page->isGroupFolded(r));

        shownReports = 0;
        boxes.clear();
        chosenFiles = {file};
        ASSERT_TRUE(execute("persoCompareAction")) << on;
        processFor(5);
        ASSERT_EQ(shownReports, 1) << on << (boxes.isEmpty() ? std::string() : ": " + lastBox().toStdString());

        EXPECT_EQ(tree()->currentItem(), node) << "another page selected after the comparison, " << on;
        EXPECT_EQ(form().FCurrentFrame, form().pageTable[node->reference]) << on;
        std::vector<bool> expandedAfter, foldedAfter;
        for (QTreeWidgetItem *item : tree()->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive))
            expandedAfter.push_back(item->isExpanded());
        EXPECT_EQ(expandedAfter, expanded) << "the tree's groups folded otherwise after the comparison, " << on;
        auto *after = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
        ASSERT_EQ(after, page) << on;
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            foldedAfter.push_back(page->isGroupFolded(r));
        EXPECT_EQ(foldedAfter, folded) << "the page's groups folded otherwise after the comparison, " << on;
        EXPECT_EQ(QPoint(page->Grid->Col(), page->Grid->Row()), cell) << "the current cell moved, " << on;
        EXPECT_EQ(page->Grid->TopRow(), top) << "the page scrolled, " << on;
        EXPECT_EQ(form().persoFileName, file) << on;
        EXPECT_FALSE(form().persoModified) << on;
    }
    setHistoFormShowHook(previous);
}

// A personalisation whose alert duration is 0 (below its 1 s), opened from a
// file or read from the pager: the general configuration page's node and its
// group "Configuration" show the error and the write is refused; the value
// corrected on the page, both marks go and the write is offered again. On
// every offered model with that page.
TEST_F(PageTreeAfterCommands, AValueInErrorIsMarkedAfterAnOpenAndAReadUntilCorrected)
{
    const auto marked = [this](int slot) {
        return TmainForm::treeNodeState(form().getChoiceTreeViewItemByReference(slot)) == 1;
    };
    const auto correct = [this](const std::string &after) {
        TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(2);
        tree()->setCurrentItem(node);
        auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
        ASSERT_NE(page, nullptr) << after;
        const QPoint cell = page->valueCellOf("alertDuration");
        ASSERT_GE(cell.y(), 0) << after;
        jovtest::openAsClicked(*page, cell.x(), cell.y());
        ASSERT_TRUE(page->textEditor->isVisible()) << after;
        jovtest::eraseWithKeys(page->textEditor);
        jovtest::typeTo(page->textEditor, QStringLiteral("20"));
        jovtest::keyTo(page->textEditor, Qt::Key_Return);
        ASSERT_EQ(image().dureeAlerte(), 20) << after;
    };
    // The page and its group marked and the write refused, until the value
    // is corrected on the page.
    const auto expectMarkedUntilCorrected = [&](const std::string &after) {
        EXPECT_TRUE(marked(2)) << after;
        EXPECT_TRUE(marked(1)) << "the group, " << after;
        EXPECT_FALSE(command("progE2PAction")->isEnabled()) << after;
        correct(after);
        EXPECT_FALSE(marked(2)) << "corrected " << after;
        EXPECT_FALSE(marked(1)) << "the group, corrected " << after;
        EXPECT_TRUE(command("progE2PAction")->isEnabled()) << "corrected " << after;
    };
    int met = 0;
    for (const int m : offeredModels()) {
        chooseModel(m);
        if (!form().pageTable[2])
            continue;
        ++met;
        const TSoftMode model = TSoftMode(m);
        const std::string on = ", model " + std::to_string(m);
        auto spoilt = TVorloE2P::create(model);
        spoilt->setDureeAlerte(0);
        const QString file = files.filePath(QStringLiteral("spoilt%1.").arg(m) + persoFileEnding(model)
                                            + QStringLiteral("rev2"));
        ASSERT_TRUE(savePersoFile(file, *spoilt, QString()).ok());
        ASSERT_FALSE(marked(2)) << on;

        chosenFiles = {file};
        ASSERT_TRUE(execute("openFileAction"));
        processFor(5);
        expectMarkedUntilCorrected("after an open" + on);

        plugPager(model);
        const auto &bytes = spoilt->bytes();
        pager->setMemory(QByteArray(reinterpret_cast<const char *>(bytes.data()), spoilt->E2P_size()));
        ASSERT_TRUE(execute("readE2PAction"));
        ASSERT_TRUE(waitIdle());
        processFor(5);
        expectMarkedUntilCorrected("after a read" + on);
        form().persoModified = false;
    }
    EXPECT_GE(met, 18) << "too few models with a general configuration page";
}

} // namespace
