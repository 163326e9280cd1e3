// The captions of group rows: a group row whose cells carry captions of
// their own (the recipients' titles "Destinataire n° k", the ports' "Port
// n° k", the message kinds over the recipients) draws each of them in its
// cell, beside the group's title in the label column.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"

#include "controls/JOVStringGrid.h"
#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/radio/bluetoothFrame.h"
#include "pages/radio/loraFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using jovtest::FakePageHost;

namespace {

// On every offered model that shows the page: each named row that is shown
// has captions in its value cells, and each caption leaves ink in its cell.
template <class Page>
void expectCaptionsDrawn(const std::vector<std::string> &rows)
{
    int checked = 0;
    for (TSoftMode model : jovtest::offeredPageModels()) {
        FakePageHost host(model);
        std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
        const jov::pages::TPageContext context{*host.image, host, model};
        if (!static_cast<TStringGridFrame &>(*page).pageShown(context))
            continue;
        page->resize(1400, 3000);
        page->show();
        page->initGrid();
        for (const std::string &name : rows) {
            const int row = page->rowOf(name);
            ASSERT_GE(row, 0) << name;
            if (page->Grid->RowHeights(row) <= 0)
                continue;
            int captions = 0;
            for (int col = page->Grid->FixedCols(); col < page->stateCol(); ++col) {
                if (page->Grid->ColWidths(col) <= 0 || page->Grid->Cells(col, row).isEmpty())
                    continue;
                ++captions;
                EXPECT_GT(jovtest::inkOf(*page, row, col).dark, 0)
                    << "caption \"" << page->Grid->Cells(col, row).toStdString() << "\" not drawn, row " << name
                    << ", column " << col << ", model " << int(model);
            }
            EXPECT_GT(captions, 0) << "no caption in row " << name << ", model " << int(model);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no captioned row shown on any model";
}

} // namespace

TEST(GroupRowCaptions, RecipientTitlesAndMessageKindsAreDrawn)
{
    expectCaptionsDrawn<TTXPocsagRecipientsFrame>({"header", "kindsHeader1", "kindsHeader2"});
}

TEST(GroupRowCaptions, TransmitterRecordTitlesAreDrawn)
{
    expectCaptionsDrawn<TTXIoTPocsagFrame>({"header"});
    expectCaptionsDrawn<TbluetoothFrame>({"header"});
}

TEST(GroupRowCaptions, LoraPortAndRecipientTitlesAreDrawn)
{
    expectCaptionsDrawn<TloraFrame>({"portTitles", "recipientTitles"});
}
