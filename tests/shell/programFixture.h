#pragma once
// The whole program as start-up makes it, in a temporary home and program
// folder, its message boxes recorded and answered by the test; the model
// options and global switches a test changes are given back afterwards.
#include "shell/mainForm.h"
#include "shell/startApplication.h"

#include "pages/base/messageForm.h"
#include "services/switches.h"
#include "support/tempenv.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
