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

namespace {

void press(QWidget *target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// The statuses do not open on a click of their title on these models yet:
// the test waits for that to be mended.
TEST(FoldedRows, DISABLED_KeysNeverReopenAnEditorOnAFoldedStatus)
{
    for (const TSoftMode model : {SMVorlo4G_128, SMVorlo3_128_3G}) {
        SCOPED_TRACE(int(model));
        networktest::PageRig<TdispoGridFrame> rig(model);
        TdispoGridFrame &page = *rig.page;
        page.setGridOptions();
        const int status = TdispoGridFrame::statusRow(9); // "49"
        const int header = TdispoGridFrame::statusRow(0) - 1;
        const auto clickCell = [&](int col, int row) {
            jovtest::clickAt(page.Grid->viewport(), page.Grid->CellRect(col, row).center());
        };
        if (page.Grid->RowHeights(status) <= 0)
            clickCell(0, header); // the statuses open
        ASSERT_GT(page.Grid->RowHeights(status), 0);
        page.Grid->setTopRow(header);
        clickCell(1, status);
        ASSERT_TRUE(rig.editorOpen());
        clickCell(1, header); // the statuses fold
        ASSERT_LE(page.Grid->RowHeights(status), 0);
        EXPECT_FALSE(rig.editorOpen());
        for (const int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left}) {
            press(page.Grid, key);
            EXPECT_FALSE(rig.editorOpen()) << "an editor on a folded status after key " << key;
            EXPECT_FALSE(page.textEditor->isVisible()) << key;
        }
    }
}
