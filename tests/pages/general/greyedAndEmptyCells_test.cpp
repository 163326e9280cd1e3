// Greyed cells and empty texts of the general pages as their rules draw
// them: a greyed setting of the cradle page shows nothing, an empty text
// of the display and serial retransmission pages shows the editor's
// empty-entry text in grey.
#include "support/fakePageHost.h"
#include "support/sweepCells.h"

#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/general/serialTransmissionGridFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using jovtest::FakePageHost;

namespace {

template <class Page>
std::unique_ptr<Page> shownPage(FakePageHost &host)
{
    std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
    page->resize(1000, 700);
    page->show();
    page->initGrid();
    return page;
}

// Every empty text of the page, enabled, on the model: the empty-entry text
// in grey.
template <class Page>
void expectEmptyTextsShowTheHelp(TSoftMode model, std::initializer_list<const char *> rows)
{
    FakePageHost host(model);
    auto page = shownPage<Page>(host);
    for (const char *name : rows) {
        const QPoint cell = page->valueCellOf(name);
        ASSERT_GE(cell.y(), 0) << name;
        ASSERT_GT(page->Grid->RowHeights(cell.y()), 0) << name << " hidden on model " << int(model);
        ASSERT_FALSE(page->Grid->getDisabledCell(cell.x(), cell.y())) << name;
        const jovtest::Ink ink = jovtest::emptiedTextInk(*page, cell.x(), cell.y());
        EXPECT_TRUE(jovtest::showsEmptyEntryText(ink))
            << name << " emptied shows " << ink.gray << " grey and " << ink.dark << " dark pixels, model " << int(model);
    }
}

} // namespace

TEST(EmptyTexts, TheDisplayAndRetransmissionPagesShowTheEmptyEntryText)
{
    expectEmptyTextsShowTheHelp<TDisplayGridFrame>(SMVorlo3_128_3G, {"startText1", "startText2", "userName"});
    expectEmptyTextsShowTheHelp<TserialTransmissionGridFrame>(SMVorlo4G_128, {"afterMessage"});
}

// With the fixed light or the relay's message signalling off, the greyed
// values (the light's time, the relay's closings and times) show nothing.
TEST(GreyedCells, TheCradlePageShowsNothingInAGreyedSetting)
{
    for (const TSoftMode model : {SMVorlo4G_128, SMVorloWPr2, SMVorloWPr3}) {
        SCOPED_TRACE(int(model));
        FakePageHost host(model);
        host.image->setCradleLed(true);
        host.image->setCradleLedFixedLight(false);
        host.image->setCradleLedFixedLightTime(3);
        host.image->setCradleRel(false);
        host.image->setNbreCoupsRel(1);
        host.image->setDureeRel(1);
        host.image->setInterRel(1);
        auto page = shownPage<TmodeSignalCradleFrame>(host);
        int seen = 0;
        for (const char *name : {"cradleFixedLightTime", "relayClosings", "relayClosed", "relayOpen"}) {
            const QPoint cell = page->valueCellOf(name);
            if (cell.y() < 0 || page->Grid->RowHeights(cell.y()) <= 0)
                continue;
            ++seen;
            EXPECT_TRUE(page->Grid->getDisabledCell(cell.x(), cell.y())) << name;
            EXPECT_TRUE(jovtest::drawnGreyedAndBlank(*page, cell.x(), cell.y())) << name << " shows its value greyed";
        }
        EXPECT_GE(seen, 3);
    }
}
