// Tab and Shift+Tab pressed in a cell editor of a page shown in a window
// beside another control that takes the focus (the main window's search
// box): the editor closes as Return closes it, its text stored, and the
// focus moves on to that control; no tab is typed and no editor stays open
// without the keys.
#include "support/fakePageHost.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "pages/general/configGenGridFrame.h"
#include "pages/identity/identColumns.h"
#include "pages/identity/identsGridFrame.h"
#include "services/frequencyPlans.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using jovtest::FakePageHost;

namespace {

struct TabCase
{
    const char *page;
    TSoftMode model;
    std::function<TStringGridFrame *(FakePageHost &)> create;
    // Opens the cell's text editor as a click does.
    std::function<void(TStringGridFrame &)> open;
    const char *typed; // typed, then Tab
    std::function<QString(FakePageHost &, TStringGridFrame &)> stored; // what the page keeps
};

const std::vector<TabCase> &tabCases()
{
    using jov::pages::identity::colOf;
    static const std::vector<TabCase> cases = {
        {"Paramètres généraux, Durée", SMVorloWPs,
         [](FakePageHost &host) -> TStringGridFrame * {
             initFrequencyPlans(host.image->softMode());
             host.image->setUnllimitedAlert(false);
             host.image->setDureeAlerte(20);
             return TconfigGenGridFrame::createConfigGenGridFrame(host, nullptr);
         },
         [](TStringGridFrame &page) {
             bool canSelect = true;
             page.Grid->OnSelectCell(page.Grid, 1, page.rowOf("alertDuration"), canSelect);
         },
         "35",
         [](FakePageHost &host, TStringGridFrame &) { return QString::number(host.image->dureeAlerte()); }},
        {"Identités, address", SMVorloWPs,
         [](FakePageHost &host) -> TStringGridFrame * {
             std::unique_ptr<TIdentite> ident = host.image->getIdentite(0);
             ident->identity = 1000;
             ident->valide = true;
             host.image->setIdentite(0, *ident);
             host.image->setUsedIdents(1);
             return TidentsGridFrame::createTidentsGridFrame(host, nullptr);
         },
         [](TStringGridFrame &page) {
             static_cast<TidentsGridFrame &>(page).clickCell(colOf("address"), TidentsGridFrame::firstIdentRow(0));
         },
         "2345",
         [](FakePageHost &, TStringGridFrame &page) {
             return page.Grid->Cells(colOf("address"), TidentsGridFrame::firstIdentRow(0));
         }},
    };
    return cases;
}

} // namespace

TEST(TabKey, ClosesTheCellEditorOfAShownPageStoringItsTextAndMovesOn)
{
    for (const TabCase &c : tabCases()) {
        SCOPED_TRACE(c.page);
        FakePageHost host(c.model);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *search = new QLineEdit(&window);
        layout->addWidget(search);
        std::unique_ptr<TStringGridFrame> page(c.create(host));
        layout->addWidget(page.get());
        page->show();
        window.resize(1400, 800);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        page->initGrid();
        // Only the cell's group unfolded: the cell is in view.
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group)
                page->setGroupFolded(r, r != page->rowOf("alertHeader"));
        ASSERT_TRUE(page->isVisible());

        for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            SCOPED_TRACE(modifiers == Qt::NoModifier ? "Tab" : "Shift+Tab");
            // Where the key goes from the grid (Tab: round to the search box).
            page->Grid->setFocus();
            QTest::keyClick(page->Grid, Qt::Key_Tab, modifiers);
            QWidget *const next = QApplication::focusWidget();
            ASSERT_NE(next, page->Grid);
            if (modifiers == Qt::NoModifier)
                EXPECT_EQ(next, search);
            page->Grid->setFocus();
            c.open(*page);
            TJOVEdit *editor = page->textEditor;
            ASSERT_EQ(page->ActiveCtrl(), editor);
            ASSERT_TRUE(editor->isVisible());
            ASSERT_EQ(QApplication::focusWidget(), editor);
            // Another text each time, so that each key is seen storing.
            QString typed = QString::fromLatin1(c.typed);
            if (modifiers != Qt::NoModifier) {
                typed.chop(1);
                typed += QLatin1Char('7');
            }
            editor->selectAll();
            QTest::keyClicks(editor, typed);
            ASSERT_EQ(editor->text(), typed);
            QTest::keyClick(editor, Qt::Key_Tab, modifiers);
            EXPECT_EQ(page->ActiveCtrl(), nullptr) << "Tab left the editor open";
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(c.stored(host, *page), typed) << "Tab dropped the text typed";
            EXPECT_EQ(QApplication::focusWidget(), next) << "the focus did not move on as from the grid";
        }
    }
}
