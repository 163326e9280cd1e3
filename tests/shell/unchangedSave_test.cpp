// A personalisation opened, looked at and saved without a change of the
// user's is saved as it was read: on every model the Mode menu offers, in
// the normal and the French fire-brigade mode, from a personalisation whose
// values are none of the factory ones, every page of the tree shown in
// between. Only the save's time stamp differs.
#include "shellCommandsFixture.h"

#include "controls/JOVTreeView.h"
#include "pages/base/stringGridFrame.h"
#include "support/pageSweep.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using shelltest::ShellCommands;
using shelltest::app;

// What a personalisation file holds, its clock aside.
struct SavedPerso
{
    QByteArray image;
    QString timeZone;
};

class UnchangedSave : public ShellCommands
{
protected:
    // The tree's page nodes (its leaves), in tree order.
    std::vector<TJOVTreeNode *> pageNodes()
    {
        std::vector<TJOVTreeNode *> nodes;
        const std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
            if (item->childCount() == 0 && (item->flags() & Qt::ItemIsEnabled))
                nodes.push_back(static_cast<TJOVTreeNode *>(item));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        for (int i = 0; i < form().choiceTreeView->topLevelItemCount(); ++i)
            walk(form().choiceTreeView->topLevelItem(i));
        return nodes;
    }
    // Shows every page of the tree as choosing its node does; each grid
    // page shown is handed to `shown`.
    void showEveryPage(const std::string &on, const std::function<void(TStringGridFrame &)> &shown = {})
    {
        for (TJOVTreeNode *node : pageNodes()) {
            form().choiceTreeView->setCurrentItem(node);
            QCoreApplication::processEvents();
            TshellPage *page = form().pageTable[node->reference];
            ASSERT_EQ(form().FCurrentFrame, page) << "\"" << node->text(0).toStdString() << "\" not shown, " << on;
            if (auto *grid = page ? dynamic_cast<TStringGridFrame *>(page->pageWidget()) : nullptr; grid && shown)
                shown(*grid);
        }
    }
    // The pages whose nodes show an error.
    std::string nodesInError()
    {
        std::string inError;
        for (TJOVTreeNode *node : pageNodes())
            if (TmainForm::treeNodeState(node) == 1) // drawn in error
                inError += " \"" + node->text(0).toStdString() + "\"";
        return inError;
    }
    void saveAs(const QString &file, const std::string &on)
    {
        chosenFiles = {file};
        boxes.clear();
        ASSERT_TRUE(execute("saveFileAsAction")) << on;
        ASSERT_EQ(lastBox(), app(71)) << on;
    }
    void open(const QString &file, const std::string &on)
    {
        chosenFiles = {file};
        boxes.clear();
        ASSERT_TRUE(execute("openFileAction")) << on;
        ASSERT_EQ(lastBox(), app(72)) << on;
    }
    SavedPerso saved(const QString &file)
    {
        TPersoFileContent content;
        EXPECT_TRUE(::readPersoFile(file, image().E2P_size(), content).ok()) << file.toStdString();
        return {withoutClock(content.image.left(image().E2P_size())), content.timeZone};
    }

    // The models of one share (of `shares`) of the offered ones, in one mode.
    void expectSavedAsRead(bool fireBrigade, int share, int shares)
    {
        globalOptions[goFrenchFiremen] = fireBrigade;
        const std::vector<int> models = offeredModels();
        ASSERT_GE(models.size(), 20u) << "the Mode menu offers too few models";
        for (std::size_t i = std::size_t(share); i < models.size(); i += std::size_t(shares)) {
            const int m = models[i];
            const std::string on = "model " + std::to_string(m) + (fireBrigade ? ", fire brigade" : "");
            chooseModel(m);
            // Values no fill writes: the identities, profiles and messages
            // personalised, every value of every page's table seeded (where
            // the page takes the seeded values), and a zone spelt otherwise
            // than the zone list spells it.
            const auto factory = image().bytes();
            jovtest::personalise(image());
            const auto personalised = image().bytes();
            showEveryPage(on, [&](TStringGridFrame &page) {
                const auto unseeded = image().bytes();
                jovtest::seedImage(page, image(), 1);
                page.initGrid();
                if (!jovtest::markedCells(page).empty()) {
                    image().bytes() = unseeded;
                    page.initGrid();
                }
            });
            showEveryPage(on);
            // Seeds that pages take one by one may clash between pages (a
            // recipient a message of another page names): the personalised
            // values alone then.
            // (On the button model the stored files' values are no
            // personalisation the program takes whole: its factory values.)
            for (const auto *fallback : {&personalised, &factory}) {
                if (nodesInError().empty())
                    break;
                image().bytes() = *fallback;
                showEveryPage(on);
            }
            ASSERT_EQ(nodesInError(), "") << "the seeded personalisation is in error, " << on;
            form().Vorlo->setTimeZone(QStringLiteral("Europe/Paris"));
            const QString stem = files.filePath(QStringLiteral("m%1%2-").arg(m).arg(fireBrigade ? "f" : "n"));
            const QString ending = u'.' + persoFileEnding(TSoftMode(m)) + QStringLiteral("rev2");
            // The personalisation as the program leaves it: saved, opened
            // and saved again.
            saveAs(stem + QStringLiteral("seeded") + ending, on);
            open(stem + QStringLiteral("seeded") + ending, on);
            const QString read = stem + QStringLiteral("read") + ending;
            saveAs(read, on);

            open(read, on);
            showEveryPage(on);
            const QString looked = stem + QStringLiteral("looked") + ending;
            saveAs(looked, on);
            const SavedPerso before = saved(read), after = saved(looked);
            ASSERT_EQ(before.image.size(), after.image.size()) << on;
            int first = -1;
            for (int a = 0; a < before.image.size() && first < 0; ++a)
                if (before.image[a] != after.image[a])
                    first = a;
            EXPECT_EQ(first, -1) << "the file changed at address " << first << " ("
                                 << (first >= 0 ? int(quint8(before.image[first])) : -1) << " saved as "
                                 << (first >= 0 ? int(quint8(after.image[first])) : -1) << "), " << on;
            EXPECT_EQ(after.timeZone, before.timeZone) << on;
        }
    }
};

// Shared out among the test program's shards.
TEST_F(UnchangedSave, NormalModeFirstHalf)
{
    expectSavedAsRead(false, 0, 2);
}
TEST_F(UnchangedSave, NormalModeSecondHalf)
{
    expectSavedAsRead(false, 1, 2);
}
TEST_F(UnchangedSave, FireBrigadeModeFirstHalf)
{
    expectSavedAsRead(true, 0, 2);
}
TEST_F(UnchangedSave, FireBrigadeModeSecondHalf)
{
    expectSavedAsRead(true, 1, 2);
}

} // namespace
