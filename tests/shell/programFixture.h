#pragma once
// The whole program as start-up makes it, in a temporary home and program
// folder, its message boxes recorded and answered by the test; the model
// options and global switches a test changes are given back afterwards.
#include "controls/JOVTreeView.h"
#include "shell/mainForm.h"
#include "shell/startApplication.h"

#include "pages/base/messageForm.h"
#include "services/switches.h"
#include "support/tempenv.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "processFor.h"

namespace shelltest {

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedOptions = modesOptions;
        savedOffered = offeredModes;
        savedGlobal = globalOptions;
        ASSERT_TRUE(programDir.isValid());
        previousBoxHook = setMessageFormHook([this](TmessageForm &, const TMessageFormRequest &request) {
            boxes << request;
            return answerTo(request);
        });
    }
    void TearDown() override
    {
        finishApplication(objects);
        setMessageFormHook(previousBoxHook);
        modesOptions = savedOptions;
        offeredModes = savedOffered;
        globalOptions = savedGlobal;
    }
    // Starts the program; shown, it has settleMs to lay itself out.
    void start(bool show = true, int settleMs = 120)
    {
        initProgramFolder(programDir.path());
        objects = startApplication();
        if (!show)
            return;
        objects.mainForm->show();
        processFor(settleMs);
    }
    // What a message box answers: `answer`, whatever it asks.
    virtual int answerTo(const TMessageFormRequest &) { return answer; }

    TmainForm &form() { return *objects.mainForm; }
    TmainDataModule &module() { return form().dataModule(); }
    // The models the Mode menu offers, in its order.
    std::vector<int> offeredModels()
    {
        std::vector<int> models;
        for (int m = 0; m < softModeCount; ++m)
            if (QAction *entry = module().modeAction(m); entry && module().isModeActionVisible(entry))
                models.push_back(m);
        return models;
    }
    // Chooses model m as its Mode menu entry does, and lets the choice settle.
    void chooseModel(int m)
    {
        module().modeAction(m)->trigger();
        processFor(20);
    }

    // Every page of the model in use shown through its tree node in turn,
    // the window active: f(page) for each page that shows. The number of
    // pages shown.
    template<class F>
    int eachShownPage(F &&f)
    {
        int pages = 0;
        for (int slot = 0; slot < pageSlotCount; ++slot) {
            TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(slot);
            if (!node || !form().pageTable[slot])
                continue;
            form().choiceTreeView->setCurrentItem(node);
            processFor(2);
            if (!form().FCurrentFrame)
                continue;
            QWidget *page = form().FCurrentFrame->pageWidget();
            if (!page || !page->isVisible())
                continue;
            ++pages;
            QApplication::setActiveWindow(&form());
            f(page);
        }
        return pages;
    }

    // The page tree's nodes, each before its children, in the tree's order.
    std::vector<TJOVTreeNode *> treeNodes()
    {
        std::vector<TJOVTreeNode *> nodes;
        std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
            nodes.push_back(static_cast<TJOVTreeNode *>(item));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        for (int i = 0; i < form().choiceTreeView->topLevelItemCount(); ++i)
            walk(form().choiceTreeView->topLevelItem(i));
        return nodes;
    }

    jovtest::TempEnv env;
    QTemporaryDir programDir;
    TapplicationObjects objects;
    QList<TMessageFormRequest> boxes;
    int answer = mrYes;
    TMessageFormHook previousBoxHook;
    // The program-wide tables the program reads and changes (its start
    // decides whether model 31 is offered), restored after every test.
    SoftModeTable<TModesOptions> savedOptions;
    SoftModeTable<bool> savedOffered{};
    decltype(globalOptions) savedGlobal{};
};

} // namespace shelltest
