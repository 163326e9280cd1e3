#pragma once
// Helpers of the radio pages' tests: a host that counts the re-checks of the
// pages that name recipients.
#include "support/fakePageHost.h"

#include "controls/JOVListBox.h"
#include "pages/base/stringGridFrame.h"

#include <gtest/gtest.h>

namespace radiotest {

// Counts the re-checks of the pages that name recipients.
struct RecipientChecksHost : jovtest::FakePageHost
{
    using FakePageHost::FakePageHost;
    void testUsedRecipients() override { ++usedRecipientsTests; }
    int usedRecipientsTests = 0;
};

// Opens the list of the cell (col, row) and checks it as the transmitter
// pages draw their lists: items itemHeight pixels high, the list as high as
// its items plus 5, inside the grid's view (which cuts what runs past it).
inline void expectListOfCell(TStringGridFrame &page, int col, int row, int itemHeight)
{
    ASSERT_TRUE(page.openKitEditor(col, row));
    TJOVListBox *list = page.openedList();
    ASSERT_TRUE(list && list->isVisible() && list->count() > 0);
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), itemHeight);
    EXPECT_EQ(list->height(), list->count() * itemHeight + 5) << list->count() << " items";
    EXPECT_TRUE(list->parentWidget()->rect().contains(list->geometry()))
        << "the list (" << list->height() << " pixels high at " << list->y() << ") runs out of the view ("
        << list->parentWidget()->height() << " pixels high)";
    page.hideActiveCtrl();
}

} // namespace radiotest
