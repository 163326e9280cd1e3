// A row of fields in a transposed record table: one value per column, each
// with its own kind, limits, enabling and check, reached by its name; a
// group row's fields caption its cells.
#include "support/fakePageHost.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace jov::pages;
using jovtest::FakePageHost;
using jovtest::press;

namespace {

// A page with two rows of four fields: captions in "titles", values in "values". The two are tied
// by position alone, so a field added to one needs its counterpart at the same place in the other.
// Column 0 holds the labels, which puts the first field in column 1.
class TFieldsPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    // Counts the runs of the special field's write-back, which changes nothing in the image.
    int customWrites = 0;

protected:
    void finishCreate() override
    {
        TStringGridFrame::finishCreate();
        // Makes the contrast depend on another field of the same row: it is live only while the
        // key beep is on.
        const auto beep = [](const TPageContext &c, int) { return c.image.bipClavier(); };
        setRowTable({named("titles", groupRow(label::none())
                                         | withFields{{groupRow(label::fixed("Contraste")), groupRow(label::fixed("Bip")),
                                                       groupRow(label::fixed("Veille")), groupRow(label::fixed("Spécial"))}}),
                     named("values",
                           customRow(label::none())
                               | withFields{{named("contrast", numberRow(label::none(), &TVorloE2P::contraste,
                                                                         &TVorloE2P::setContraste, {0, 15})
                                                                   | checkedWhen{} | recordEnabledWhen{beep}),
                                             named("beep", boolRow(label::none(), &TVorloE2P::bipClavier,
                                                                   &TVorloE2P::setBipClavier)),
                                             named("standby", numberRow(label::none(), &TVorloE2P::tempoRetourEnVeille,
                                                                        &TVorloE2P::setTempoRetourEnVeille, {0, 600})),
                                             named("special", customRow(label::none())
                                                                  | onFill{[this](int c, int r) {
                                                                        // A custom field has no getter, so it puts its own
                                                                        // text in the cell it is told to fill.
                                                                        Grid->setCells(c, r, QStringLiteral("spécial"));
                                                                    }}
                                                                  | onWriteBack{[this](int, int) {
                                                                        ++customWrites;
                                                                        // True is what writeCustomCell reports as written.
                                                                        return true;
                                                                    }})}})},
                    {}, {.count = 4, .width = 100, .labelWidth = 120});
    }
};

class RowFieldsTest : public ::testing::Test
{
protected:
    RowFieldsTest() : host(SMVorloWP) {}
    void SetUp() override
    {
        page.reset(TStringGridFrame::create<TFieldsPage>(host, nullptr));
        page->resize(700, 300);
        page->show();
        QApplication::setActiveWindow(page.get());
    }
    // Looks the cell up by field name, so the tests keep working when rows move; x is the column
    // and y the row.
    QString cell(const char *name) const
    {
        const QPoint at = page->valueCellOf(name);
        return page->Grid->Cells(at.x(), at.y());
    }

    // Declared before the page, which is created on it, so that the page is destroyed first.
    FakePageHost host;
    std::unique_ptr<TFieldsPage> page;
};

} // namespace

TEST_F(RowFieldsTest, EachFieldFillsItsColumnUnderItsCaption)
{
    // The image is set before initGrid, which copies its values into the cells.
    host.image->setContraste(7);
    host.image->setBipClavier(true);
    host.image->setTempoRetourEnVeille(45);
    page->initGrid();
    const int values = page->rowOf("values");
    // A field's name leads to the row that holds it; only valueCellOf tells the fields of one row
    // apart.
    EXPECT_EQ(page->rowOf("contrast"), values);
    struct Case
    {
        const char *name;
        int col;
        const char *caption;
    };
    for (const Case &c : {Case{"contrast", 1, "Contraste"}, Case{"beep", 2, "Bip"}, Case{"standby", 3, "Veille"},
                          Case{"special", 4, "Spécial"}}) {
        EXPECT_EQ(page->valueCellOf(c.name), QPoint(c.col, values)) << c.name;
        EXPECT_EQ(page->Grid->Cells(c.col, page->rowOf("titles")), QString::fromUtf8(c.caption)) << c.name;
    }
    EXPECT_EQ(cell("contrast"), QStringLiteral("7"));
    EXPECT_FALSE(cell("beep").isEmpty());
    EXPECT_EQ(cell("standby"), QStringLiteral("45"));
    EXPECT_EQ(cell("special"), QStringLiteral("spécial"));
    // Four fields take columns 1 to 4, so column 5 of the same row has no value behind it.
    EXPECT_EQ(page->kitValueAt(5, values), nullptr) << "no fifth field";
    // The kit owns the typed fields, the page its own.
    EXPECT_EQ(page->kitCells().size(), 3u);
    EXPECT_EQ(page->writeCustomCell(4, values), TStringGridFrame::TCustomWrite::written);
    EXPECT_EQ(page->customWrites, 1);
}

// Each field opens its own kind's editor with its own limits and writes
// through its own setter.
TEST_F(RowFieldsTest, EachFieldEditsWithItsOwnKindAndLimits)
{
    // With the beep off the contrast would be greyed and its editor would refuse to open further
    // down.
    host.image->setBipClavier(true);
    host.image->setTempoRetourEnVeille(45);
    page->initGrid();
    const QPoint standby = page->valueCellOf("standby");
    ASSERT_TRUE(page->openKitEditor(standby.x(), standby.y()));
    // The upper limit itself is allowed: 600 is stored.
    page->textEditor->setText(QStringLiteral("600"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(host.image->tempoRetourEnVeille(), 600);

    const QPoint contrast = page->valueCellOf("contrast");
    ASSERT_TRUE(page->openKitEditor(contrast.x(), contrast.y()));
    // The same editor took 600 for the standby field a moment ago, so refusing 16 shows that the
    // limits were replaced on opening. 15, the inclusive limit, is then stored.
    page->textEditor->setText(QStringLiteral("16"));
    EXPECT_FALSE(page->textEditor->textOk()) << "beyond the contrast's 0..15";
    page->textEditor->setText(QStringLiteral("15"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(host.image->contraste(), 15);

    // A click on the tick toggles it alone.
    const QPoint beep = page->valueCellOf("beep");
    // False means that no editor opened, not that nothing happened: the call itself turns the beep
    // from true to false.
    EXPECT_FALSE(page->openKitEditor(beep.x(), beep.y()));
    EXPECT_FALSE(host.image->bipClavier());
    EXPECT_EQ(host.image->contraste(), 15);
}

// A field greyed by its own condition opens nothing and is left out of the
// check; the other fields of the row stay live, and a checked field is
// marked in its own cell.
TEST_F(RowFieldsTest, FieldsAreGreyedAndCheckedOneByOne)
{
    // 40 lies outside 0 to 15, so only the greying keeps this cell from being marked.
    host.image->setContraste(40);
    host.image->setBipClavier(false);
    page->initGrid();
    const QPoint contrast = page->valueCellOf("contrast");
    const QPoint standby = page->valueCellOf("standby");
    EXPECT_TRUE(page->Grid->getDisabledCell(contrast.x(), contrast.y()));
    EXPECT_FALSE(page->Grid->getDisabledCell(standby.x(), standby.y()));
    EXPECT_FALSE(page->openKitEditor(contrast.x(), contrast.y()));
    EXPECT_FALSE(page->isCellInError(contrast.x(), contrast.y()));

    host.image->setBipClavier(true);
    // The image was changed directly, so the page is filled again to work out the condition anew.
    // The contrast is still 40; now that it is live, it is in error.
    page->initGrid();
    EXPECT_TRUE(page->isCellInError(contrast.x(), contrast.y()));
    // The other three fields share the row but must not share the mark.
    for (int col : {2, 3, 4})
        EXPECT_FALSE(page->isCellInError(col, contrast.y())) << col;
}
