// A transposed record table of the page kit (one column per record), on the
// transmitter destinations demonstration page.
#include "demoPages.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <tuple>

using namespace demo;
using jovtest::FakePageHost;
using jovtest::press;

namespace {

using Fields = std::tuple<QByteArray, std::uint32_t, std::uint8_t, std::uint8_t, std::uint32_t, std::uint8_t>;

// Takes a comparable snapshot of record i. It also carries fields that no test here writes, such
// as ssAdr, FTX and power, so a write that spills into a neighbouring field or record shows up as
// a difference between two snapshots.
Fields fields(TVorloE2P &e, int i)
{
    const TContactTXPOCSAG d = TDemoTransposedPage::dest(e, i);
    // Copies: the record is packed.
    return {d.name.bytes(), std::uint32_t(d.ric), std::uint8_t(d.baudrate), std::uint8_t(d.ssAdr),
            std::uint32_t(d.FTX), std::uint8_t(d.power)};
}

// Shared set-up for the tests. Members are destroyed in reverse order, so the page goes before the
// node and the host it points to; keep host and node declared above page. SetUp leaves the grid
// unfilled: a test first writes the image, then calls initGrid.
class TransposedTableTest : public ::testing::Test
{
protected:
    TransposedTableTest() : host(SMVorloVesk) {}
    void SetUp() override
    {
        page.reset(TStringGridFrame::create<TDemoTransposedPage>(host, nullptr));
        page->resize(1100, 500);
        page->show();
        // The host files the result of the page's check under this node, which is how a test reads
        // it back from nodeStates.
        page->associatedTTreeNode = &node;
        // Qt gives keyboard focus only to widgets of the active window, and the editor test types
        // into a child of the page.
        QApplication::setActiveWindow(page.get());
    }
    TVorloE2P &image() { return *host.image; }
    // Changes the image alone; the grid shows the new values after the next initGrid. The other
    // fields of the record keep their values.
    void name(int i, const char *text, std::uint32_t ric)
    {
        TDemoTransposedPage::change(image(), i, [&](TContactTXPOCSAG &d) {
            d.name.assign(text);
            d.ric = ric;
        });
    }
    int row(const char *rowName) { return page->rowOf(rowName); }
    // Reads the text in the grid, not the image. Column 0 holds the labels, so record 0 stands in
    // column 1 and record 4 in column 5.
    QString cell(const char *rowName, int record) { return page->Grid->Cells(TStringGridFrame::recordCol(record), row(rowName)); }

    FakePageHost host;
    QTreeWidgetItem node;
    std::unique_ptr<TDemoTransposedPage> page;
};

} // namespace

TEST_F(TransposedTableTest, FillShowsEachRecordInItsColumnUnderItsTitle)
{
    host.otherPageLabels[{"configGenGridFrame", "speed"}] = QStringLiteral("Speed");
    for (int i = 0; i < TDemoTransposedPage::destinations; ++i) {
        name(i, QByteArray("DEST").append(char('A' + i)).constData(), 1000 + i);
        // Only record 3 gets another speed, so a fill that mixed up the columns would show 2400 in
        // the wrong place.
        TDemoTransposedPage::change(image(), i, [&](TContactTXPOCSAG &d) { d.baudrate = i == 3 ? 2 : 0; });
    }
    image().setTXPOCSAG_Nreit(7);
    page->initGrid();

    // Labels, five record columns and the state column; no unit column.
    EXPECT_EQ(page->Grid->ColCount(), TDemoTransposedPage::destinations + 2);
    // With five records: labels in column 0, records in 1 to 5, state in 6, seven columns in all.
    EXPECT_EQ(page->stateCol(), TDemoTransposedPage::destinations + 1);
    EXPECT_EQ(page->Grid->Cells(0, row("speed")), QStringLiteral("Speed")) << "the other page's label";
    for (int i = 0; i < TDemoTransposedPage::destinations; ++i) {
        SCOPED_TRACE(i);
        // Titles count from one: record 0 is shown as number 1.
        EXPECT_EQ(cell("header", i), formatText(getApplicationString(242), {qint64(i + 1)}));
        EXPECT_EQ(cell("name", i), QStringLiteral("DEST") + QChar(u'A' + i));
        EXPECT_EQ(cell("ric", i), QString::number(1000 + i));
        EXPECT_EQ(cell("speed", i), i == 3 ? QStringLiteral("2400 bauds") : QStringLiteral("512 bauds"));
        // Starts at a value no record has, so an index left unset fails the comparison, even for
        // record 0.
        int index = -1;
        EXPECT_NE(page->kitValueAt(TStringGridFrame::recordCol(i), row("ric"), &index), nullptr);
        EXPECT_EQ(index, i);
    }
    // A row that is not a record row holds column 1 alone.
    EXPECT_EQ(cell("repeats", 0), QStringLiteral("7"));
    EXPECT_EQ(page->kitValueAt(2, row("repeats")), nullptr);
    EXPECT_TRUE(cell("repeats", 1).isEmpty());
    // Without the other page, the label is empty rather than another text.
    host.otherPageLabels.clear();
    // Labels borrowed from another page are looked up again at each fill, so the emptied map takes
    // effect here.
    page->initGrid();
    EXPECT_TRUE(page->Grid->Cells(0, row("speed")).isEmpty());
}

TEST_F(TransposedTableTest, AnEditOfRecordKWritesRecordKOnly)
{
    // Every record gets a name because an unnamed one is greyed and opens no editor. The
    // identities run from 100 to 104, so each record can be told apart.
    for (int i = 0; i < TDemoTransposedPage::destinations; ++i)
        name(i, "NOM", 100 + i);
    struct Case {
        const char *row;
        int record;
        QString text;
    };
    // Edits add up from case to case: record 4 gets a speed, then an identity. Each text must
    // differ from the value already stored, or the check that the record changed would fail.
    for (const Case &c : {Case{"name", 0, "PREMIER"}, Case{"ric", 2, "54321"}, Case{"speed", 4, "1200 bauds"},
                          Case{"ric", 4, "7"}}) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.record));
        page->initGrid();
        // Taken anew for each case, so that earlier edits do not count as changes.
        std::vector<Fields> before;
        for (int i = 0; i < TDemoTransposedPage::destinations; ++i)
            before.push_back(fields(image(), i));
        // setCells only places text in the grid; writeKitCell then parses it and stores it in the
        // image.
        page->Grid->setCells(TStringGridFrame::recordCol(c.record), row(c.row), c.text);
        ASSERT_TRUE(page->writeKitCell(TStringGridFrame::recordCol(c.record), row(c.row)));
        for (int i = 0; i < TDemoTransposedPage::destinations; ++i) {
            if (i != c.record) {
                EXPECT_EQ(fields(image(), i), before[i]) << "record " << i << " changed";
            }
        }
        EXPECT_NE(fields(image(), c.record), before[c.record]);
        // Refilling replaces the text typed above, so the comparison sees what the image really
        // holds.
        page->initGrid();
        EXPECT_EQ(cell(c.row, c.record), c.text) << "the value read back";
    }
    // Through the editor, as a user types.
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("ric")));
    page->textEditor->setText(QStringLiteral("4242"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(std::uint32_t(TDemoTransposedPage::dest(image(), 1).ric), 4242u);
    EXPECT_EQ(std::uint32_t(TDemoTransposedPage::dest(image(), 0).ric), 100u);
    EXPECT_TRUE(host.modified);
    // A value out of the row's limits is refused, the record untouched.
    page->Grid->setCells(TStringGridFrame::recordCol(3), row("ric"), QStringLiteral("2097152"));
    EXPECT_FALSE(page->writeKitCell(TStringGridFrame::recordCol(3), row("ric")));
    EXPECT_EQ(std::uint32_t(TDemoTransposedPage::dest(image(), 3).ric), 103u);
}

TEST_F(TransposedTableTest, ChecksMarkEachRecordOnItsOwnAndSkipGreyedRecords)
{
    // Record 0 unnamed (greyed, not checked although its identity is 0),
    // record 1 named with identity 0, record 3 named with an identity.
    name(0, "", 0);
    name(1, "UN", 0);
    name(3, "TROIS", 33);
    page->initGrid();
    const int ric = row("ric");
    EXPECT_TRUE(page->isRecordCellDisabled(TStringGridFrame::recordCol(0), ric));
    EXPECT_FALSE(page->isRecordCellDisabled(TStringGridFrame::recordCol(1), ric));
    EXPECT_FALSE(page->isRecordCellDisabled(TStringGridFrame::recordCol(0), row("name"))) << "names are always editable";
    EXPECT_FALSE(page->openKitEditor(TStringGridFrame::recordCol(0), ric)) << "a greyed record opens no editor";
    // The marks can be read straight after the fill, before checkDeclaredRows has run.
    EXPECT_FALSE(page->isCellInError(TStringGridFrame::recordCol(0), ric));
    EXPECT_TRUE(page->isCellInError(TStringGridFrame::recordCol(1), ric));
    EXPECT_FALSE(page->isCellInError(TStringGridFrame::recordCol(3), ric));
    EXPECT_FALSE(page->checkDeclaredRows());
    // The node state is 1 when the check fails and -1 once it passes.
    EXPECT_EQ(host.nodeStates[&node], 1);

    // Mending record 1 clears its mark alone and the page passes.
    page->Grid->setCells(TStringGridFrame::recordCol(1), ric, QStringLiteral("11"));
    ASSERT_TRUE(page->writeKitCell(TStringGridFrame::recordCol(1), ric));
    EXPECT_TRUE(page->checkDeclaredRows());
    EXPECT_FALSE(page->isCellInError(TStringGridFrame::recordCol(1), ric));
    EXPECT_EQ(host.nodeStates[&node], -1);

    // Naming record 0 puts it in the check.
    page->Grid->setCells(TStringGridFrame::recordCol(0), row("name"), QStringLiteral("ZERO"));
    ASSERT_TRUE(page->writeKitCell(TStringGridFrame::recordCol(0), row("name")));
    EXPECT_FALSE(page->checkDeclaredRows());
    EXPECT_TRUE(page->isCellInError(TStringGridFrame::recordCol(0), ric));
}

TEST_F(TransposedTableTest, SearchFindsTheRecordTitles)
{
    page->initGrid();
    QStringList list;
    page->initStringlistForTextSearch(list);
    QString title = getApplicationString(242);
    // The search list holds the title without its number, so the placeholder is cut from the
    // pattern before comparing.
    EXPECT_TRUE(list.contains(title.remove(QStringLiteral("%d"))));
}

JOV_PAGE_SWEEP(TDemoTransposedPage)
