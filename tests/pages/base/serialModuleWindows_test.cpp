// The dialogue's user-facing host: its boxes and wait window are the real
// ones of the page bases.
#include "pages/base/serialModuleWindows.h"
#include "pages/base/messageForm.h"
#include "pages/base/modelForm.h"
#include "pages/base/waitForm.h"
#include "support/messageBoxes.h"

#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// Everything but the user-facing part answers neutrally.
class WindowsHost : public TserialModuleWindowsHost
{
public:
    // The message and wait window methods used by the tests are not overridden here, so the real
    // ones of the base class run. The answers below only stand in for the rest of the program:
    // null, empty, false or no action.
    TVorlo *currentVorlo() override { return nullptr; }
    void selectSoftMode(TSoftMode, bool) override {}
    QString vorloName(TSoftMode) override { return {}; }
    bool persoModified() override { return false; }
    void setPersoModified(bool) override {}
    void suspendActions() override {}
    void resumeActions() override {}
    void choiceTreeViewUpdate() override {}
    void comPortSelectActionExecute() override {}
    void clearMemoTreeViewSelectedRef() override {}
    void restoreMemoTreeViewSelectedRef() override {}
    void selectFirstTreeNode() override {}
    bool completeImageAfterRead() override { return false; }
    bool progE2PActionEnabled() override { return false; }
    QString progE2PActionCaption() override { return {}; }
    void progE2PActionExecute() override {}
    void restartCommand(TEtat) override {}
    QString passwordText() override { return {}; }
    int passwordMaxLength() override { return 16; }
    bool distributorOk() override { return false; }
    int softFileProductId() override { return -1; }
    bool checkModeFirmwareVersion(quint32) override { return false; }
};

} // namespace

TEST(SerialModuleWindowsHost, MessagesReachTheMessageBoxesWithTypeAndSubject)
{
    WindowsHost host;
    // Answers are given in order, mrYes to the first box and mrOk to the second. It must exist
    // before the first message, or the box would wait for a user.
    jovtest::MessageBoxAnswerer answerer({mrYes, mrOk});
    EXPECT_EQ(host.showMessage("Voulez-vous continuer ?", mtConfirmation, "subject"), mrYes);
    // The leading <JOVHTML> selects the markup box; the plain question before it must not get one.
    EXPECT_EQ(host.showMessage("<JOVHTML>Texte <b>important</b>", mtError, QString()), mrOk);
    ASSERT_EQ(answerer.count(), 2);
    EXPECT_EQ(answerer.boxes()[0].request.text, "Voulez-vous continuer ?");
    EXPECT_EQ(answerer.boxes()[0].request.msgDlgType, int(mtConfirmation));
    EXPECT_EQ(answerer.boxes()[0].request.subject, "subject");
    EXPECT_FALSE(answerer.boxes()[0].markupBox);
    EXPECT_TRUE(answerer.boxes()[1].markupBox);
}

TEST(SerialModuleWindowsHost, TheTransferDrivesTheWaitWindowGauge)
{
    WindowsHost host;
    host.showWaitFormPagerDialog();
    // Asserted because the lines below read through the global waitForm pointer.
    ASSERT_TRUE(host.waitFormShown());
    EXPECT_EQ(waitForm->kind(), wfkPagerDialog);

    host.setWaitFormDialogText();
    // The argument becomes the gauge's maximum, and the count starts again at 0.
    host.setWaitFormGauge(10);
    EXPECT_EQ(waitForm->aThread, nullptr) << "the gauge's own progression stops";
    EXPECT_EQ(waitForm->progressBar->maximum(), 10);
    EXPECT_EQ(waitForm->progressBar->value(), 0);
    host.incWaitFormProgress(3);
    EXPECT_EQ(waitForm->progressBar->value(), 3);
    // The steps add up: 3 + 20 would be 23, which is held at the maximum of 10.
    host.incWaitFormProgress(20);
    EXPECT_EQ(waitForm->progressBar->value(), 10) << "clamped to the page count";

    host.closeWaitForm();
    // Once the window is closed, the gauge calls that follow must return quietly, as a transfer
    // may still report progress.
    EXPECT_FALSE(host.waitFormShown());
    // Nothing happens without a window.
    host.setWaitFormGauge(5);
    host.incWaitFormProgress(1);
}
