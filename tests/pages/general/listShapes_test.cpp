// The lists of the general pages opened on their cells, as a technician
// opens them with a click: their items, columns, width and height, and
// the pictures of the colour lists.
#include "support/listKeys.h"

#include "pages/general/configGenGridFrame.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/musicGridFrame.h"
#include "services/frequencyPlans.h"

#include "pageTestUtils.h"

#include <gtest/gtest.h>

#include <QImage>

using jovtest::FakePageHost;
using jovtest::ListKeyCase;
using jovtest::ListKeyRig;

using generaltest::configPage;

namespace {

TJOVListBox *openList(ListKeyRig &rig)
{
    if (!rig.open())
        return nullptr;
    return static_cast<TJOVListBox *>(rig.list);
}

QImage listImage(TJOVListBox &list)
{
    return jovtest::listPicture(list);
}

// The pixels of the rectangle in the colour (within 3), counted.
int pixelsOf(const QImage &image, const QRect &rect, const QColor &colour)
{
    return int(jovtest::shareOfColour(image, rect, colour) * rect.intersected(image.rect()).width()
                   * rect.intersected(image.rect()).height()
               + 0.5);
}

// The grey of the picture of no specific parameter.
const QColor noneGrey(110, 110, 110);

} // namespace

// The display's backlight colour: seven items drawing the colours 1 to 7,
// the stored colour's item chosen (colour - 1); a click on item 0 stores
// colour 1. No "none" to choose.
TEST(GeneralListShapes, DisplayColourListOffersTheSevenColours)
{
    const ListKeyCase c{"display", "backLightColorsListBox", SMVorloIOT, jovtest::makePage<TDisplayGridFrame>,
                        [](FakePageHost &host) { host.image->setBackLightColor(TBacklight(3)); },
                        jovtest::cellIn(1, "backlightColour")};
    ListKeyRig rig(c);
    TJOVListBox *list = openList(rig);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 7);
    EXPECT_EQ(list->currentRow(), 2);
    const QImage image = listImage(*list);
    for (int i = 0; i < 7; ++i) {
        const QRect item = list->visualItemRect(list->item(i));
        EXPECT_EQ(image.pixelColor(item.center()), colorFromBGR(ledColors[i + 1])) << "item " << i;
    }
    rig.clickEntry(0);
    EXPECT_EQ(int(rig.host.image->backLightColor()), 1);
}

// "Eclairage écran" of the low-battery alert: the list draws the picture
// of no specific colour for item 0 and the swatches of the colours 1 to 7,
// never their words or numbers; the cell at 0 shows the picture 5 pixels
// from its left beside the words.
TEST(GeneralListShapes, LowBatteryColourIsChosenAmongPictures)
{
    const ListKeyCase c{"configuration", "valuesListBox", SMVorloIOT, configPage,
                        [](FakePageHost &host) { host.image->setLowBattBackLightColor(TBacklight(0)); },
                        jovtest::cellIn(1, "lowBattColour")};
    ListKeyRig rig(c);
    ASSERT_EQ(rig.page->Grid->RowHeights(rig.at.y()) > 0, true) << "the row is not shown on model 24";
    // The cell: the picture 5 pixels from its left.
    {
        const QRect cell = rig.page->Grid->CellRect(rig.at.x(), rig.at.y());
        const QImage grid = rig.page->Grid->viewport()->grab().toImage();
        EXPECT_GT(pixelsOf(grid, QRect(cell.left() + 5, cell.top(), 17, cell.height()), noneGrey), 5)
            << "no picture of no specific colour at the cell's left";
    }
    TJOVListBox *list = openList(rig);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 8);
    EXPECT_EQ(list->currentRow(), 0);
    const QImage image = listImage(*list);
    const QRect none = list->visualItemRect(list->item(0));
    EXPECT_GT(pixelsOf(image, QRect(none.center().x() - 8, none.top(), 17, none.height()), noneGrey), 5)
        << "item 0 is not the picture of no specific colour";
    EXPECT_EQ(pixelsOf(image, none, Qt::black), 0) << "item 0 draws a text";
    for (int i = 1; i < 8; ++i) {
        const QRect item = list->visualItemRect(list->item(i));
        EXPECT_EQ(image.pixelColor(item.center()), colorFromBGR(ledColors[i])) << "item " << i;
    }
}

// "Nombre de rappels": its 27 counts in 3 columns, 9 high, all in view and
// the list within the grid (models 24 and 15).
TEST(GeneralListShapes, ReminderCountsInThreeColumnsNineHigh)
{
    for (TSoftMode model : {SMVorloIOT, SMVorlo3_128_3G}) {
        SCOPED_TRACE(int(model));
        const ListKeyCase c{"configuration", "valuesListBox", model, configPage,
                            [](FakePageHost &host) { host.image->setUnreadMsgSignal(15); },
                            jovtest::cellIn(1, "reminderCount")};
        ListKeyRig rig(c);
        TJOVListBox *list = openList(rig);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 27);
        EXPECT_EQ(list->Columns(), 3);
        EXPECT_EQ(list->height(), 9 * list->ItemHeight() + 5);
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(26))));
        EXPECT_LE(list->geometry().bottom(), rig.page->Grid->viewport()->height()) << "the list runs below the grid";
    }
}

// The display's contrast: 15 items in 3 columns, 90 pixels high.
TEST(GeneralListShapes, ContrastInThreeColumnsNinetyPixelsHigh)
{
    const ListKeyCase c{"display", "valuesListBox", SMVorloIOT, jovtest::makePage<TDisplayGridFrame>, {},
                        jovtest::cellIn(1, "contrast")};
    ListKeyRig rig(c);
    TJOVListBox *list = openList(rig);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 15);
    EXPECT_EQ(list->Columns(), 3);
    EXPECT_EQ(list->height(), 90);
}

// The ring-tone page's note names: two columns, twice the column's width,
// seven names high.
TEST(GeneralListShapes, NoteNamesInTwoColumnsTwiceTheColumnWide)
{
    FakePageHost host(SMVorloIOT);
    // Ring tone 1 composed (not the standard one).
    TE2PMUSIC melody{};
    for (TNote &n : melody)
        n = TNote{quint8(3 * 16 + 8), 25, false};
    host.image->setUserMusic(1, melody);
    host.image->setUserMusicEnabled(1, true);
    std::unique_ptr<TmusicGridFrame> page(TStringGridFrame::create<TmusicGridFrame>(host, nullptr));
    page->resize(1000, 700);
    page->show();
    page->initGrid();
    const QPoint cell = TmusicGridFrame::noteCell(1);
    bool canSelect = true;
    page->Grid->OnSelectCell(page->Grid, cell.x(), cell.y(), canSelect);
    auto *list = qobject_cast<TJOVListBox *>(page->ActiveCtrl());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 14);
    EXPECT_EQ(list->Columns(), 2);
    // Twice the column's width, or as wide as the names need to show whole.
    EXPECT_GE(list->width(), 2 * page->Grid->ColWidths(cell.x()));
    EXPECT_LT(list->width(), 2 * page->Grid->ColWidths(cell.x()) + 40);
    EXPECT_EQ(list->height(), 7 * list->ItemHeight() + 5);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 4,
                  list->visualItemRect(list->item(i)).width())
            << list->item(i)->text().toStdString() << " is cut";
}
