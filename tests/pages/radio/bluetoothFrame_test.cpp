// The Bluetooth recipients page: an identifier belongs to a named recipient
// and is refused outside 16 bits; a name change re-checks the recipients.
#include "pages/radio/bluetoothFrame.h"

#include "radioTestUtils.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using jovtest::FakePageHost;
using jovtest::press;
using radiotest::RecipientChecksHost;

JOV_PAGE_SWEEP(TbluetoothFrame)

namespace {

// Each test starts from a fresh host whose recipients are rewritten before the page is created, so
// the grid shows known records. The tests then act through the grid and its editor, and read the
// result back through image().
class BluetoothPageTest : public ::testing::Test
{
protected:
    BluetoothPageTest() : host(SMVorloIOT) {}
    void SetUp() override
    {
        for (int n = 1; n <= TbluetoothFrame::recipients; ++n) {
            TBluetoothRecipient r{};
            r.name.assign(n == 2 ? QByteArray("BALISE") : QByteArray());
            // Unnamed recipients get a non-zero identifier too (101, 103 and so on), so a disabled
            // identifier cell can only come from the missing name, not from an identifier of 0.
            r.id = quint16(100 + n);
            image().setBluetoothRecipient(n, r);
        }
        page.reset(TStringGridFrame::create<TbluetoothFrame>(host, nullptr));
        page->resize(1000, 300);
        page->show();
        QApplication::setActiveWindow(page.get());
        page->initGrid();
    }
    TVorloE2P &image() { return *host.image; }
    int row(const char *name) const { return page->rowOf(name); }

    // Declared before the page, which is created on it: members are destroyed in reverse order, so
    // the host outlives the page.
    RecipientChecksHost host;
    std::unique_ptr<TbluetoothFrame> page;
};

} // namespace

TEST_F(BluetoothPageTest, AnIdentifierBelongsToANamedRecipient)
{
    // Record columns count from 0 and recipients from 1: recordCol(1) is recipient 2, BALISE, with
    // identifier 100 + 2 = 102.
    const int col2 = TStringGridFrame::recordCol(1);
    EXPECT_EQ(page->Grid->Cells(col2, row("name")), QStringLiteral("BALISE"));
    EXPECT_EQ(page->Grid->Cells(col2, row("id")), QStringLiteral("102"));
    EXPECT_FALSE(page->isRecordCellDisabled(col2, row("id")));
    EXPECT_EQ(page->Grid->Cells(TStringGridFrame::recordCol(2), row("header")),
              formatText(getApplicationString(242), {qint64(3)}));
    for (int i : {0, 2, 3, 4}) {
        EXPECT_TRUE(page->isRecordCellDisabled(TStringGridFrame::recordCol(i), row("id"))) << i;
        EXPECT_FALSE(page->openKitEditor(TStringGridFrame::recordCol(i), row("id"))) << i;
    }
    EXPECT_TRUE(page->testParams());

    // Naming recipient 1 enables its identifier and re-checks the recipients.
    const int before = host.usedRecipientsTests;
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(0), row("name")));
    page->textEditor->setText(QStringLiteral("PORTE"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().getBluetoothRecipient(1).name.bytes(), QByteArray("PORTE"));
    EXPECT_FALSE(page->isRecordCellDisabled(TStringGridFrame::recordCol(0), row("id")));
    EXPECT_GT(host.usedRecipientsTests, before);
    EXPECT_TRUE(host.modified);
}

TEST_F(BluetoothPageTest, TheIdentifierEditorRefusesValuesOutside16Bits)
{
    const int col2 = TStringGridFrame::recordCol(1);
    ASSERT_TRUE(page->openKitEditor(col2, row("id")));
    // One above the largest 16-bit value. Cut to 16 bits it would become 0, so finding 102
    // afterwards shows a refusal and not a truncated store.
    page->textEditor->setText(QStringLiteral("65536"));
    // Asked before Return, while the editor still holds the refused text.
    EXPECT_FALSE(page->kitEditorAccepts());
    EXPECT_EQ(page->textEditor->toolTip(), formatText(getApplicationString(55), {qint64(0), qint64(65535), QString(), QString()}));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().getBluetoothRecipient(2).id, 102) << "the previous identifier is kept";

    ASSERT_TRUE(page->openKitEditor(col2, row("id")));
    // The upper bound itself is accepted and stored.
    page->textEditor->setText(QStringLiteral("65535"));
    EXPECT_TRUE(page->kitEditorAccepts());
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().getBluetoothRecipient(2).id, 65535);
}
