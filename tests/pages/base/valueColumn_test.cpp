// A label/value page whose values stand in column 2: column 1 holds a switch
// of the page's own on one row, the labels of the other rows run over it; a
// value cell may be greyed alone while the row's switch stays live. And the
// group headers drawn in the header colour.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <gtest/gtest.h>

using namespace jov::pages;
using jovtest::FakePageHost;
using jovtest::press;

namespace {

constexpr int switchCol = 1;
constexpr int valueCol = 2;

// The key beep is the contrast's switch: the contrast is edited only while
// it is on.
class TSwitchColumnPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    using TStringGridFrame::headersInHeaderColour;
    using TStringGridFrame::labelsRightAligned;

protected:
    void finishCreate() override
    {
        TStringGridFrame::finishCreate();
        labelsRightAligned = true;
        groupsFold = false;
        setRowTable({named("header", groupRow(label::fixed("Affichage"))),
                     named("standby", numberRow(label::fixed("Retour en veille"), &TVorloE2P::tempoRetourEnVeille,
                                                &TVorloE2P::setTempoRetourEnVeille, {0, 600}, label::fixed("s"))),
                     named("contrast", numberRow(label::fixed("Contraste"), &TVorloE2P::contraste,
                                                 &TVorloE2P::setContraste, {0, 15})
                                           | checkedWhen{}
                                           | recordEnabledWhen{[](const TPageContext &c, int) {
                                                 return c.image.bipClavier();
                                             }})},
                    {}, {.valueCol = valueCol});
    }
    std::vector<QPoint> ownCells() const override { return {QPoint(switchCol, rowOf("contrast"))}; }
};

class ValueColumnTest : public ::testing::Test
{
protected:
    ValueColumnTest() : host(SMVorloWP) {}
    void SetUp() override
    {
        page.reset(TStringGridFrame::create<TSwitchColumnPage>(host, nullptr));
        page->resize(900, 400);
        page->show();
        QApplication::setActiveWindow(page.get());
    }
    int row(const char *name) const { return page->rowOf(name); }

    FakePageHost host;
    std::unique_ptr<TSwitchColumnPage> page;
};

} // namespace

TEST_F(ValueColumnTest, ValuesFillAndWriteBackInTheirColumn)
{
    host.image->setTempoRetourEnVeille(30);
    host.image->setBipClavier(true);
    host.image->setContraste(4);
    page->initGrid();
    EXPECT_EQ(page->kitValueCol(), valueCol);
    EXPECT_EQ(page->Grid->Cells(valueCol, row("standby")), QStringLiteral("30"));
    EXPECT_EQ(page->Grid->Cells(valueCol + 1, row("standby")), QStringLiteral("s"));
    EXPECT_TRUE(page->Grid->Cells(switchCol, row("standby")).isEmpty());
    EXPECT_EQ(page->kitValueAt(switchCol, row("contrast")), nullptr);
    ASSERT_NE(page->kitValueAt(valueCol, row("contrast")), nullptr);
    // The unit column follows the values; the state column is the last.
    EXPECT_EQ(page->stateCol(), valueCol + 2);

    ASSERT_TRUE(page->openKitEditor(valueCol, row("contrast")));
    page->textEditor->selectAll();
    press(page->textEditor, Qt::Key_9, QStringLiteral("9"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(host.image->contraste(), 9);
    EXPECT_TRUE(host.modified);
}

// The value cell is greyed alone: the row stays enabled (its switch can be
// clicked), the greyed value opens no editor and is left out of the check.
TEST_F(ValueColumnTest, AValueCellGreysAloneBesideItsSwitch)
{
    host.image->setBipClavier(false);
    host.image->setContraste(200); // beyond 0..15
    page->initGrid();
    const int contrast = row("contrast");
    EXPECT_FALSE(page->isRowDisabled(contrast));
    EXPECT_TRUE(page->Grid->getDisabledCell(valueCol, contrast));
    EXPECT_FALSE(page->Grid->getDisabledCell(switchCol, contrast));
    EXPECT_FALSE(page->openKitEditor(valueCol, contrast));
    EXPECT_FALSE(page->isCellInError(valueCol, contrast));

    host.image->setBipClavier(true);
    page->initGrid();
    EXPECT_FALSE(page->Grid->getDisabledCell(valueCol, contrast));
    EXPECT_TRUE(page->isCellInError(valueCol, contrast));
}

// A label runs over the switch column unless the row holds the page's own
// cell there: right-aligned, it then ends in column 1 (or before it).
TEST_F(ValueColumnTest, LabelsRunOverTheSwitchColumnExceptBesideASwitch)
{
    page->initGrid();
    EXPECT_GT(jovtest::inkOf(*page, row("standby"), switchCol).dark, 0);
    EXPECT_EQ(jovtest::inkOf(*page, row("contrast"), switchCol).dark, 0);
    EXPECT_GT(jovtest::inkOf(*page, row("contrast"), 0).dark, 0);
}

// Drawn in the header colour (every page's default): the header's cells
// carry that colour and white text, no black; else black text on the fixed
// colour.
TEST_F(ValueColumnTest, GroupHeadersInTheHeaderColourHaveWhiteText)
{
    const auto pixels = [&](int col) {
        const QImage picture = jovtest::cellPicture(*page, row("header"), col);
        struct { int header = 0, white = 0, black = 0; } count;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                count.header += c == colorFromBGR(TStringGridFrame::headerColour);
                count.white += c == QColor(Qt::white);
                count.black += qGray(c.rgb()) < 0x30;
            }
        return count;
    };
    page->headersInHeaderColour = false;
    page->initGrid();
    const auto plain = pixels(0);
    EXPECT_EQ(plain.header, 0);
    EXPECT_GT(plain.black, 0);

    page->headersInHeaderColour = true;
    const auto coloured = pixels(0);
    EXPECT_GT(coloured.header, 0);
    EXPECT_GT(coloured.white, 0);
    EXPECT_EQ(coloured.black, 0);
    // The header runs over the value columns in the same colour.
    EXPECT_GT(pixels(valueCol).header, 0);
}
