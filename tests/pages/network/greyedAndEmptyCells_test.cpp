// Greyed cells and empty texts of the network pages as their rules draw
// them: the beacons' column 2 beside a tick is greyed and never selected;
// the data-network page shows an empty text's empty-entry text in grey,
// hides a greyed value, and on model 31 shows the permanent connection's
// tick on the disabled colour, unchanged by a click.
#include "networkTestUtils.h"

#include "support/fakePageHost.h"
#include "support/sweepCells.h"

#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "pages/network/GPRSGridFrame.h"
#include "pages/network/beacons.h"

#include <gtest/gtest.h>

using jovtest::FakePageHost;
using networktest::PageRig;

TEST(GreyedCells, TheBeaconsColumnTwoBesideATickIsGreyedAndNeverSelected)
{
    PageRig<TbeaconsFrame> rig(SMVorloIOT);
    for (const char *name : {"outdoorUsed", "localUsed"}) {
        const int row = rig.page->rowOf(name);
        ASSERT_GE(row, 0) << name;
        if (const int header = rig.page->rowOf(rig.page->rowDef(name)->groupName); header >= 0)
            rig.page->setGroupFolded(header, false);
        ASSERT_TRUE(rig.shown(row)) << name;
        EXPECT_TRUE(rig.page->Grid->getDisabledCell(2, row)) << name;
        EXPECT_TRUE(jovtest::drawnGreyedAndBlank(*rig.page, 2, row)) << name << ": column 2 is not greyed";
        const auto before = rig.image().bytes();
        EXPECT_FALSE(rig.page->Grid->setCurrent(2, row)) << name << ": column 2 is selected";
        EXPECT_EQ(rig.image().bytes(), before);
    }
}

TEST(EmptyTexts, TheSmsRecipientShowsTheEmptyEntryText)
{
    PageRig<TGPRSGridFrame> rig(SMVorlo3_128_3G, [](FakePageHost &h) { h.image->setGPRSOff(false); });
    const QPoint cell = rig.page->valueCellOf("smsRecipient");
    ASSERT_GE(cell.y(), 0);
    if (const int header = rig.page->rowOf(rig.page->rowDef("smsRecipient")->groupName); header >= 0)
        rig.page->setGroupFolded(header, false);
    ASSERT_TRUE(rig.shown(cell.y()));
    ASSERT_FALSE(rig.page->Grid->getDisabledCell(cell.x(), cell.y()));
    const jovtest::Ink ink = jovtest::emptiedTextInk(*rig.page, cell.x(), cell.y());
    EXPECT_TRUE(jovtest::showsEmptyEntryText(ink)) << ink.gray << " grey, " << ink.dark << " dark pixels";
}

// Model 31: the access-point presets set the permanent connection; its
// tick shows on the disabled colour and a click leaves it as it is.
TEST(GreyedCells, ThePermanentConnectionOfModel31ShowsItsTickGreyed)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        PageRig<TGPRSGridFrame> rig(SMVorlo4G_128SC, [on](FakePageHost &h) {
            h.image->setGPRSOff(false);
            h.image->setContinualGPRS(on);
            h.image->setAPN(on ? "internet" : "");
        });
        const QPoint cell = rig.page->valueCellOf("permanent");
        ASSERT_TRUE(rig.shown(cell.y()));
        const QImage picture = jovtest::paintedCell(*rig.page, cell.x(), cell.y());
        EXPECT_EQ(jovtest::cellFill(picture), colorFromBGR(rig.page->disabledCellColor()));
        EXPECT_GT(jovtest::inkOnFill(picture, jovtest::cellFill(picture)), 20) << "no tick picture";
        const auto before = rig.image().bytes();
        rig.click(cell.x(), cell.y());
        EXPECT_EQ(rig.image().continualGPRS(), on);
        EXPECT_EQ(rig.image().bytes(), before);
    }
}

// The beacons' battery level: column 2 is greyed yet shows the range the
// level may take, in grey ("2,5 V -> 3,5 V" in the locale's decimals).
TEST(GreyedCells, TheBeaconsBatteryLevelShowsItsRangeOnTheDisabledColour)
{
    PageRig<TbeaconsFrame> rig(SMVorloIOT);
    const int row = rig.page->rowOf("lowBattLevel");
    ASSERT_GE(row, 0);
    rig.page->setGroupFolded(rig.page->rowOf("lowBattHeader"), false);
    ASSERT_TRUE(rig.shown(row));
    EXPECT_TRUE(rig.page->Grid->getDisabledCell(2, row));
    const QImage picture = jovtest::paintedCell(*rig.page, 2, row);
    const QColor fill = jovtest::cellFill(picture);
    EXPECT_EQ(fill, colorFromBGR(rig.page->disabledCellColor()));
    // Grey text: ink that stands out from the fill, none of it black.
    int grey = 0, black = 0;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 2; x < picture.width() - 2; ++x) {
            const QRgb p = picture.pixel(x, y);
            if ((p & 0xFFFFFF) == (fill.rgb() & 0xFFFFFF))
                continue;
            (qGray(p) < 0x40 ? black : grey) += 1;
        }
    EXPECT_GT(grey, 60) << "the range is not shown";
    EXPECT_EQ(black, 0) << "the range is not grey";
    EXPECT_FALSE(rig.page->Grid->setCurrent(2, row));
}
