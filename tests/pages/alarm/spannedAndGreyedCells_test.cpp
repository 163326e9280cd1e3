// The IoT message pages' cells as their rules make them: a message over
// both value columns is one cell (a press anywhere on it opens its editor
// over the whole cell), a status's display text too; column 2 beside a tick
// and the centre columns outside a status's display text are greyed and
// never selected.
#include "vectorPageRig.h"

#include "support/fakePageHost.h"
#include "support/sweepCells.h"

#include "controls/ButtonedMemo.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVMemo.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/alarm/IoTMsgTXFrame.h"
#include "pages/alarm/IoTStatusFrame.h"
#include "pages/alarm/IotSosFrame.h"
#include "pages/alarm/butKeysFrame.h"

#include <gtest/gtest.h>

#include <string>

using jovtest::FakePageHost;

namespace {

// A press on the left, middle and right of the message of vector 1 of
// message m opens its editor over the whole cell; what is typed is stored.
template <class Page>
void expectMessageOneCell(TSoftMode model, TIoT_MsgIndex m, const std::string &name)
{
    for (const double share : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(name + " at " + std::to_string(share));
        VectorPageRig<Page> rig(model, {m});
        rig.setVector(m, 0, Iot_t_POCSAG);
        rig.show();
        const int row = rig.row(name + ".vector1.message");
        ASSERT_TRUE(rig.shown(name + ".vector1.message"));
        const jovtest::SpannedPress pressed = jovtest::pressWithin(*rig.page, row, 1, 2, share);
        EXPECT_EQ(pressed.col, 1);
        ASSERT_NE(pressed.editor, nullptr) << "the press opens no editor";
        EXPECT_TRUE(pressed.coversCell) << "the editor does not cover the whole message";
        // The Vorlo Button writes its messages in the multi-line editor.
        if (rig.page->btnMemo->isVisible()) {
            rig.page->btnMemo->Memo()->setText(QStringLiteral("FIN"));
            jovtest::keyTo(rig.page->btnMemo->Memo(), Qt::Key_Return);
        } else {
            rig.page->btnTextEditor->setText(QStringLiteral("FIN"));
            jovtest::keyTo(rig.page->btnTextEditor, Qt::Key_Return);
        }
        EXPECT_EQ(QByteArray(rig.host.image->getIotMsgWithVector(m, 0).msg.bytes()), QByteArray("FIN"));
    }
}

void expectGreyedAndRefused(TStringGridFrame &page, TVorloE2P &image, int col, int row, const std::string &where)
{
    EXPECT_TRUE(page.Grid->getDisabledCell(col, row)) << where;
    EXPECT_TRUE(jovtest::drawnGreyedAndBlank(page, col, row)) << where << " is not drawn greyed";
    const auto before = image.bytes();
    EXPECT_FALSE(page.Grid->setCurrent(col, row)) << where << " is selected";
    EXPECT_FALSE(page.ActiveCtrl() && page.ActiveCtrl()->isVisible()) << where << " opens an editor";
    EXPECT_EQ(image.bytes(), before) << where;
}

} // namespace

TEST(SpannedCells, APressAnywhereOnAMessageOpensItsEditor)
{
    expectMessageOneCell<TIotSosFrame>(SMVorloIOT, mIoT_startSos, "sosStart");
    expectMessageOneCell<TbutKeysFrame>(SMVorloButton, miCenterButton, "centerButton");
}

TEST(SpannedCells, APressOnColumnTwoOfADisplayTextOpensItsEditor)
{
    FakePageHost host(SMVorloIOT);
    std::unique_ptr<TIoTMsgTXFrame> page(TStringGridFrame::create<TIoTMsgTXFrame>(host, nullptr));
    page->resize(1000, 700);
    page->show();
    page->initGrid();
    const int row = page->rowOf(TIotListFrame::entryPrefix(0) + "display");
    const jovtest::SpannedPress pressed = jovtest::pressWithin(*page, row, 1, 2, 0.9);
    EXPECT_EQ(pressed.col, 1);
    EXPECT_EQ(pressed.editor, static_cast<QWidget *>(page->textEditor));
    EXPECT_TRUE(pressed.coversCell);
}

// "Choix du destinataire": column 2 holds nothing of the tick's.
TEST(GreyedCells, TheRecipientChoiceColumnTwoIsGreyed)
{
    FakePageHost host(SMVorloIOT);
    TIoT_NamedVectorRecipients entry = host.image->getIotTxMsgWithVector(0);
    entry.labelString.assign("MESSAGE");
    host.image->setIotTxMsgWithVector(0, entry);
    std::unique_ptr<TIoTMsgTXFrame> page(TStringGridFrame::create<TIoTMsgTXFrame>(host, nullptr));
    page->resize(1000, 700);
    page->show();
    page->initGrid();
    const int row = page->rowOf(TIotListFrame::entryPrefix(0) + "choice");
    ASSERT_GE(row, 0);
    ASSERT_GT(page->Grid->RowHeights(row), 0);
    expectGreyedAndRefused(*page, *host.image, 2, row, "column 2 of the recipient choice");
}

// With the multiple centres open: column 2 of "Utilisés" and the centre
// columns of the centre rows are greyed and never selected.
TEST(GreyedCells, TheStatusPageCentreColumnsOutsideTheDisplayTextsAreGreyed)
{
    FakePageHost host(SMVorloIOT);
    std::unique_ptr<TIoTStatusFrame> page(TStringGridFrame::create<TIoTStatusFrame>(host, nullptr));
    page->resize(1400, 700);
    page->show();
    page->initGrid();
    const int header = page->rowOf("centres");
    ASSERT_GE(header, 0);
    ASSERT_GT(page->Grid->RowHeights(header), 0) << "the multiple centres are not offered";
    page->setGroupFolded(header, false);
    const auto in = [&](const std::string &name) {
        const int row = page->rowOf(name);
        EXPECT_GT(page->Grid->RowHeights(row), 0) << name;
        return row;
    };
    expectGreyedAndRefused(*page, *host.image, 2, in("centresUsed"), "column 2 of \"Utilisés\"");
    for (const std::string name : {"centresUsed", "centreHeader", "centre1", "centre2", "centre3", "centre4", "centre5"})
        for (int c = 0; c < TIoTStatusFrame::centreCols; ++c)
            expectGreyedAndRefused(*page, *host.image, TIoTStatusFrame::centreCol(c), in(name),
                                   "centre column " + std::to_string(c + 1) + " of " + name);
}
