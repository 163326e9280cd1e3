// Escape pressed in a cell editor of the identities page shown in a window:
// the editor closes without storing, the grid has the focus (not the search
// box above it nor another control of the window), and the cell is marked
// as its kept value asks, whatever was typed.
#include "support/fakePageHost.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "pages/identity/identColumns.h"
#include "pages/identity/identsGridFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using jovtest::FakePageHost;
using jov::pages::identity::cellOf;
using jov::pages::identity::colOf;
using jov::pages::identity::TIdentCell;

TEST(IdentsEscapeKey, GivesTheFocusBackToTheGridAndKeepsTheCellsMark)
{
    struct Case
    {
        const char *cell;
        TIdentCell at;
        const char *typed;
    };
    // Row of the first record's band in the grid; a cell on a lower row of the band is reached by
    // adding its bandRow.
    const int first = TidentsGridFrame::firstIdentRow(0);
    for (const Case &c : {Case{"address", cellOf("address"), "2097144"}, Case{"address", cellOf("address"), "77"},
                          Case{"name", cellOf("name"), "NOUVEAU"}}) {
        SCOPED_TRACE(std::string(c.cell) + " typed " + c.typed);
        // Each case builds its own host, image and window, so nothing typed in one case reaches
        // the next.
        FakePageHost host(SMVorloWPs);
        std::unique_ptr<TIdentite> ident = host.image->getIdentite(0);
        ident->identity = 1000;
        ident->valide = true;
        host.image->setIdentite(0, *ident);
        host.image->setUsedIdents(1);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *search = new QLineEdit(&window);
        layout->addWidget(search);
        // The layout makes the page a child of the window. It is declared after the window and so
        // destroyed before it, which keeps the window from deleting it a second time.
        std::unique_ptr<TidentsGridFrame> page(TidentsGridFrame::createTidentsGridFrame(host, nullptr));
        layout->addWidget(page.get());
        page->show();
        window.resize(1400, 800);
        window.show();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus checks below depend on this wait.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        page->initGrid();

        // The kept address is valid and unmarked before anything is typed, so a mark found after
        // Escape can only come from the typing.
        const QString kept = page->Grid->Cells(colOf("address"), first);
        ASSERT_TRUE(TidentsGridFrame::addressTextValid(kept, SMVorloWPs));
        ASSERT_FALSE(page->isCellInError(colOf("address"), first));
        const auto image = host.image->bytes();
        page->clickCell(c.at.col, first + c.at.bandRow);
        TJOVEdit *editor = page->textEditor;
        ASSERT_EQ(page->ActiveCtrl(), editor);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        // With the old text selected, the first key replaces it; otherwise the typed text would
        // join the kept one and the comparison below would fail.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        ASSERT_EQ(editor->text(), QString::fromLatin1(c.typed));

        // Sent to whichever widget has the focus, as a real key press would be, not to the editor
        // by name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(page->ActiveCtrl(), nullptr);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), page->Grid) << "the focus left the grid";
        EXPECT_FALSE(search->hasFocus());
        // The address cell is checked in the name case too: cancelling one cell must leave its
        // neighbour's text and mark alone.
        EXPECT_EQ(page->Grid->Cells(colOf("address"), first), kept);
        EXPECT_FALSE(page->isCellInError(colOf("address"), first)) << "the kept address is marked";
        EXPECT_TRUE(host.image->bytes() == image) << "Escape stored the typed text";
    }
}
