// The main window's menu pages: the per-model options page (and the
// encryption page) take the page area in place of the tree's pages while
// the commands are suspended; closing one selects the model again so that
// the page table, the tree and the menus follow the options.
#include "mainForm.h"

#include "modesOptionsFrame.h"

#include "services/settings.h"

#include <QAction>
#include <QLabel>

#include <utility>

void TmainForm::connectMenuPages()
{
    FDataModule.setHandler("modesOptionsAction", [this] { modesOptionsExecute(); });
}

void TmainForm::freeMenuFrames()
{
    if (!FMenuFrame)
        return;
    TmenuFrame *page = std::exchange(FMenuFrame, nullptr);
    page->hide();
    // The page may be running the handler that closes it.
    page->deleteLater();
}

void TmainForm::modesOptionsExecute()
{
    freeMenuFrames();
    if (testPersoModified())
        return;
    TmodesOptionsHost host;
    host.currentSoftMode = [this] { return currentSoftMode(); };
    host.setCurrentSoftModeModified = [this](bool modified) { currentSoftModeModified = modified; };
    host.closePage = [this] { closeMenuFrameHandle(false, false); };
    host.sheetsNames = sheetsNames;
    auto *page = TmodesOptionsFrame::createFrame(pageArea, FDataModule, std::move(host));
    page->initSelectedSoftMode(currentSoftMode());
    showMenuFrame(page);
}

void TmainForm::showMenuFrame(TmenuFrame *page)
{
    FDataModule.suspendActions();
    showFrame(nullptr);
    choiceTreeViewSizeCdePanel->hide();
    choiceTreeViewRetract(true);
    treeViewRetractTool->hide();
    page->setParent(pageArea);
    page->setGeometry(pageArea->rect());
    page->show();
    // The keys work on the page at once (its grid takes them).
    page->setFocus();
    FMenuFrame = page;
}

void TmainForm::closeMenuFrameHandle(bool sendBoskryptParams, bool sendBoskryptKeys)
{
    if (sendBoskryptParams || sendBoskryptKeys) {
        if (differedKeySending)
            differedKeySending(sendBoskryptKeys);
        return;
    }
    if (FMenuFrame) {
        showFrame(nullptr);
        freeMenuFrames();
    }
    FDataModule.resumeActions();
    choiceTreeViewSizeCdePanel->show();
    choiceTreeViewRetract(false);
    currentSoftModeModified = false;

    // The options take effect by a model change.
    const auto visible = [](int model) { return offeredModes[model] && modesOptions[model].visible; };
    const int current = int(currentSoftMode());
    int first = -1;
    int firstOther = -1;
    for (int model = 0; model < softModeCount; ++model) {
        if (!visible(model))
            continue;
        if (first < 0)
            first = model;
        if (firstOther < 0 && model != current)
            firstOther = model;
    }
    if (visible(current)) {
        if (firstOther >= 0)
            selectSoftMode(TSoftMode(firstOther), false);
        selectSoftMode(TSoftMode(current), false);
    } else if (first >= 0)
        selectSoftMode(TSoftMode(first), false);
    else
        selectSoftMode(TSoftMode(current), false);
}
