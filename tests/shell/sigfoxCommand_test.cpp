// The Sigfox parameters command of the program with the test plug-in
// really bound, against the simulated pager: the read, the dialog, the
// write on "Programmer" and the check of the pager's answer.
//
// The test plug-in's extractors: KEY = the answer's first 4 bytes, ID = its
// fifth byte, PAC = the ID; its write data = 0x03 + the parameters; its
// read request = 01 02.
#include "pluginCommandsFixture.h"

#include "shell/sigfoxCommand.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "pages/radio/sigfoxParamsDlg.h"
#include "support/userInput.h"
#include "support/waitFor.h"

#include <QPushButton>

namespace {

using D = TsigfoxParamsDlg;
using jovtest::SimulatedPager;
using shelltest::app;

const QByteArray readRequest("\x01\x02", 2);
// The pager's Sigfox settings reply: KEY 11223344, ID and PAC 55.
const QByteArray pagerReply = QByteArray::fromHex("1122334455");
const QByteArray pagerParams = QByteArray::fromHex("112233445555");

// What the dialog showed.
struct Shown
{
    QString caption, id, pac, key;
};

class SigfoxCommand : public shelltest::PluginCommands
{
protected:
    SigfoxCommand() : PluginCommands({{"b_sigfox", pluginLibs::sigfox}}) {}
    void SetUp() override
    {
        PluginCommands::SetUp();
        form().selectSoftMode(SMVorloVesk, false);
        pager.reset();
        pager = std::make_unique<SimulatedPager>(line, SMVorloVesk, 0);
        pager->setSigfoxReply(pagerReply);
        previousHook = setSigfoxParamsDlgHook([this](D &dialog) {
            dialog.show();
            shown.push_back({dialog.Caption(), dialog.Grid->Cells(1, D::rowId), dialog.Grid->Cells(1, D::rowPac),
                             dialog.Grid->Cells(1, D::rowKey)});
            if (inDialog)
                inDialog(dialog);
            (closeWithProgram ? dialog.progBtn : dialog.cancelBtn)->click();
            return dialog.ModalResult();
        });
        boxes.clear();
    }
    void TearDown() override
    {
        setSigfoxParamsDlgHook(previousHook);
        PluginCommands::TearDown();
    }
    // The command ran and every dialogue it started is back at rest.
    bool runCommand()
    {
        return execute("SIGFOXParamsAction") && jovtest::waitFor([&] {
                   return objects.serialModule->RXFctMachine()->etat() == ERepos && !module().actionsSuspended()
                          && pager->sigfoxFrames().size() == (closeWithProgram ? 2 : 1)
                          && (!closeWithProgram || !boxes.isEmpty());
               }, 30000)
               && waitIdle();
    }

    std::vector<Shown> shown;
    std::function<void(D &)> inDialog;
    bool closeWithProgram = true;
    TsigfoxParamsDlgHook previousHook;
};

} // namespace

TEST_F(SigfoxCommand, ProgrammerWritesTheParametersAndTheAnswerIsChecked)
{
    const struct
    {
        const char *why;
        // The user retypes the KEY in the dialog.
        QString typedKey;
        // The pager answers the write with other settings.
        QByteArray answerToTheWrite;
        QByteArray written;
        int text;
        int boxType;
    } cases[] = {
        {"the pager stores them unchanged", {}, pagerReply, pagerParams, 113, mtInformation},
        {"the pager answers different bytes", {}, QByteArray::fromHex("1122334466"), pagerParams, 119, mtError},
        {"an edited KEY the pager did not take", QStringLiteral("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"), pagerReply,
         QByteArray::fromHex("A0A1A2A3A4A5A6A7A8A9AAABACADAEAF5555"), 119, mtError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        pager.reset(); // the line serves one pager at a time
        pager = std::make_unique<SimulatedPager>(line, SMVorloVesk, 0);
        pager->setSigfoxReply(pagerReply);
        shown.clear();
        boxes.clear();
        inDialog = [&](D &dialog) {
            if (!c.typedKey.isEmpty()) {
                jovtest::clickAt(dialog.Grid->viewport(), dialog.Grid->CellRect(1, D::rowKey).center());
                jovtest::eraseWithKeys(dialog.textEditor);
                jovtest::typeTo(dialog.textEditor, c.typedKey);
                jovtest::keyTo(dialog.textEditor, Qt::Key_Return);
            }
            pager->setSigfoxReply(c.answerToTheWrite);
        };
        ASSERT_TRUE(runCommand()) << boxTexts().join(" | ").toStdString();

        // The dialog showed what the plug-in cut from the answer.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, QStringLiteral("      Sigfox"));
        EXPECT_EQ(shown[0].id, "55");
        EXPECT_EQ(shown[0].pac, "55");
        EXPECT_EQ(shown[0].key, "11223344");
        // Read, then one write of the dialog's parameters; nothing retried.
        EXPECT_EQ(pager->sigfoxFrames(), QList<QByteArray>({readRequest, '\x03' + c.written}));
        EXPECT_EQ(form().sigfoxParameters, c.written);
        ASSERT_EQ(boxes.size(), 1) << boxTexts().join(" | ").toStdString();
        EXPECT_EQ(boxes[0].text, app(c.text));
        EXPECT_EQ(boxes[0].msgDlgType, c.boxType);
        // Both dialogues ended at rest.
        EXPECT_EQ(objects.serialModule->lastOutcome().connectState, EConnectSigfoxWriteParams);
        EXPECT_TRUE(objects.serialModule->lastOutcome().success);
        EXPECT_EQ(objects.serialModule->RXFctMachine()->etat(), ERepos);
        EXPECT_FALSE(module().actionsSuspended());
    }
}

TEST_F(SigfoxCommand, CancelKeepsTheParametersAndSendsNothing)
{
    closeWithProgram = false;
    form().sigfoxParameters = "stale";
    inDialog = [](D &dialog) {
        jovtest::clickAt(dialog.Grid->viewport(), dialog.Grid->CellRect(1, D::rowId).center());
        jovtest::eraseWithKeys(dialog.textEditor);
        jovtest::typeTo(dialog.textEditor, QStringLiteral("01020304"));
        jovtest::keyTo(dialog.textEditor, Qt::Key_Down);
    };
    ASSERT_TRUE(runCommand());
    ASSERT_EQ(shown.size(), 1u);
    // The dialog's parameters are kept all the same.
    EXPECT_EQ(form().sigfoxParameters, QByteArray::fromHex("112233440102030455"));
    EXPECT_EQ(pager->sigfoxFrames(), QList<QByteArray>({readRequest}));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(objects.serialModule->lastOutcome().connectState, EConnectSigfoxReadParams);
    EXPECT_EQ(objects.serialModule->RXFctMachine()->etat(), ERepos);
}

TEST_F(SigfoxCommand, OfferedOnTheVeskFamilyOnly)
{
    QAction *sigfox = command("SIGFOXParamsAction");
    ASSERT_NE(sigfox, nullptr);
    EXPECT_TRUE(sigfox->isVisible());
    EXPECT_EQ(sigfox->text(), QStringLiteral("Sigfox"));
    for (const TSoftMode model : {SMVorloVesk, SMVorlo3_128ti, SMVorloVeskSFX, SMVorlo3Flex, SMVorloIOT, SMVorloWPFAS}) {
        form().selectSoftMode(model, false);
        ASSERT_EQ(form().currentSoftMode(), model);
        EXPECT_EQ(sigfox->isEnabled(), isVeskModel(model)) << int(model);
    }
}

// Without the Sigfox plug-in the command is hidden and never enabled.
class SigfoxCommandWithoutPlugin : public shelltest::ShellCommands
{
};

TEST_F(SigfoxCommandWithoutPlugin, IsHidden)
{
    QAction *sigfox = command("SIGFOXParamsAction");
    ASSERT_NE(sigfox, nullptr);
    for (const TSoftMode model : {SMVorloVesk, SMVorlo3_128ti}) {
        form().selectSoftMode(model, false);
        EXPECT_FALSE(sigfox->isVisible());
        EXPECT_FALSE(sigfox->isEnabled());
    }
}

TEST(SigfoxAnswerText, TakesLenBytesFromTheThirdWithinTheFrame)
{
    const struct
    {
        const char *why;
        QByteArray frame;
        QByteArray answer;
    } cases[] = {
        // STX, LEN (code + data), code, data, ETX, checksum, EOT.
        {"a whole frame", QByteArray::fromHex("0204F6AABBCC03" "B4" "04"), QByteArray::fromHex("AABBCC03")},
        {"LEN beyond the frame", QByteArray::fromHex("02C8F6AABB"), QByteArray::fromHex("AABB")},
        {"nothing after the code", QByteArray::fromHex("0201F6"), {}},
        {"a cut frame", QByteArray::fromHex("02"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sigfoxAnswerText(c.frame), c.answer) << c.why;
}
