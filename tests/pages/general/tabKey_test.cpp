// Tab pressed in a cell editor of a page shown in a window beside another
// control that takes the focus (the main window's search box): the editor
// keeps the key. It stays open with the focus and its text, types no tab,
// and the next keys still go to it.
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
    const char *typed; // typed after Tab, then Return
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

TEST(TabKey, StaysInTheCellEditorOfAShownPage)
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
        c.open(*page);
        TJOVEdit *editor = page->textEditor;
        ASSERT_EQ(page->ActiveCtrl(), editor);
        ASSERT_TRUE(editor->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), editor);
        const QString text = editor->text();

        for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            EXPECT_EQ(QApplication::focusWidget(), editor) << "Tab moved the focus";
            EXPECT_EQ(page->ActiveCtrl(), editor) << "Tab closed the editor";
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->text(), text) << "Tab typed into the editor";
        }

        editor->selectAll();
        ASSERT_EQ(QApplication::focusWidget(), editor);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page->ActiveCtrl(), nullptr);
        EXPECT_EQ(c.stored(host, *page), QString::fromLatin1(c.typed));
        EXPECT_FALSE(search->hasFocus());
    }
}
