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
