// A folded group takes its editor with it: on the availability page, an
// editor open on a status closes when the statuses fold, and no key brings
// it back on the hidden row.
#include "pages/network/dispoGridFrame.h"

#include "networkTestUtils.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using jovtest::press;

// The group's state lives as long as the program: the test opens the
// statuses when an earlier test left them folded. The title is clicked in
// its text column with the title in view (column 0 is the fixed column of
// the row numbers, whose click only closes an editor).
TEST(FoldedRows, KeysNeverReopenAnEditorOnAFoldedStatus)
{
    for (const TSoftMode model : {SMVorlo4G_128, SMVorlo3_128_3G}) {
        SCOPED_TRACE(int(model));
        networktest::PageRig<TdispoGridFrame> rig(model);
        TdispoGridFrame &page = *rig.page;
        page.setGridOptions();
        const int status = TdispoGridFrame::statusRow(9); // "49"
        const int header = page.dispoRow("statusHeader");
        const auto clickCell = [&](int col, int row) {
            page.Grid->setTopRow(header);
            const QRect cell = page.Grid->CellRect(col, row);
            ASSERT_FALSE(cell.isEmpty()) << "row " << row << " out of view";
            jovtest::clickAt(page.Grid->viewport(), cell.center());
        };
        if (page.isGroupCollapsed(1))
            clickCell(1, header); // the statuses open
        ASSERT_GT(page.Grid->RowHeights(status), 0);
        clickCell(1, status);
        ASSERT_TRUE(rig.editorOpen());
        clickCell(1, header); // the statuses fold
        ASSERT_TRUE(page.isGroupCollapsed(1));
        ASSERT_LE(page.Grid->RowHeights(status), 0);
        EXPECT_FALSE(rig.editorOpen());
        for (const int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left}) {
            press(page.Grid, key);
            EXPECT_FALSE(rig.editorOpen()) << "an editor on a folded status after key " << key;
            EXPECT_FALSE(page.textEditor->isVisible()) << key;
        }
    }
}
