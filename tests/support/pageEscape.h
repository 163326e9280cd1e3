#pragma once
// Escape in a page's cell editor: the editor closes, what was typed is not
// stored, and the edit ends as the page's own rules say: the page is written
// back and checked again, as after the other closing keys; or only checked
// again, the image left byte for byte as it was; or left as it was, not even checked (the text
// lists). The check that follows an Escape, whether the page was written
// back or not, shows in the program
// and save commands asked again (or the report to its tree group) at its
// end, and in the marks, which are then those of the image; on a page
// written back, the page's own check (testKitParams, counted on the page)
// must have run, the write-back's refresh of the cells asking for the
// commands again by itself.
//
// A folder's tests hold one table of their page classes:
//     {"TMyPage", [] { jovtest::expectEscapeEndsEdit<TMyPage>(EscapeWritesBack::yes); }},
// A page that only checks again is also tried on images its write-back
// would change (values stored otherwise than shown, values the model
// hides): Escape must leave them as they are.
//     {"TMyPage odd values", [] { jovtest::expectEscapeEndsEdit<TMyPage>(EscapeWritesBack::no, oddValues, {model}); }},
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/persoFixtures.h"

#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jovtest {

// yes: written back and checked again; no: checked again only; untouched:
// neither written back nor checked; yesWithoutCheck: written back, the page
// having no check to run (the phone book).
enum class EscapeWritesBack { no, yes, untouched, yesWithoutCheck };

// How often the host saw a page check end: each ends by asking for the
// program and save commands again or by reporting to its tree group. A
// write-back asks for them too, as it marks and clears cells: this alone
// does not tell that the page check ran.
inline std::size_t checksSeen(const FakePageHost &host)
{
    return std::size_t(host.commandUpdates) + host.groupReports.size();
}

// The page, counting the runs of its check (testKitParams) itself.
template <class Page>
class CheckCountingPage : public Page
{
public:
    using Page::Page;
    int pageChecks = 0;

protected:
    void testKitParams() override
    {
        ++pageChecks;
        Page::testKitParams();
    }
};

struct EscapeCase
{
    const char *page;
    std::function<void()> run;
};

inline bool isTypedEditor(QWidget *control)
{
    return control
           && (qobject_cast<QLineEdit *>(control) || control->findChild<QTextEdit *>()
               || control->findChild<QLineEdit *>());
}

// The cells that may open a typed editor: the kit's numbers, texts and
// messages and the rows the page edits with its own editors; on a page of
// its own making, every shown value cell.
inline std::vector<QPoint> editableCells(TStringGridFrame &page)
{
    using jov::pages::TValueKind;
    std::vector<QPoint> cells;
    const TJOVStringGrid &grid = *page.Grid;
    const bool tables = !page.rowTable().empty() || !page.columnTable().empty();
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); c < page.stateCol(); ++c) {
            if (grid.RowHeights(r) <= 0 || grid.ColWidths(c) <= 0)
                continue;
            const jov::pages::TValueDef *def = page.kitValueAt(c, r);
            if (!tables || (def && (def->kind == TValueKind::Number || def->kind == TValueKind::Text
                                    || def->kind == TValueKind::IotMessage || def->kind == TValueKind::Custom)))
                cells.emplace_back(c, r);
        }
    return cells;
}

// Opens the cell's editor as a click does: the kit's own editor for a kit
// value, the page's selection otherwise.
inline bool openCellEditor(TStringGridFrame &page, const QPoint &cell)
{
    const jov::pages::TValueDef *def = page.kitValueAt(cell.x(), cell.y());
    if (def && def->kind != jov::pages::TValueKind::Custom)
        return page.openKitEditor(cell.x(), cell.y());
    return page.Grid->setCurrent(cell.x(), cell.y());
}

// On the page shown from the host's image, opens the first typed editor,
// types into it and presses Escape; false when no typed editor opens.
template <class Page>
bool escapeInFirstTypedEditor(FakePageHost &host, TSoftMode model, bool seeded, EscapeWritesBack writesBack)
{
    std::unique_ptr<CheckCountingPage<Page>> page(TStringGridFrame::create<CheckCountingPage<Page>>(host, nullptr));
    const jov::pages::TPageContext context{*host.image, host, model};
    if (!static_cast<TStringGridFrame &>(*page).pageShown(context))
        return false;
    page->resize(1000, 700);
    page->show();
    page->initGrid();
    if (seeded) {
        seedImage(*page, *host.image, 1);
        page->initGrid();
    }
    const bool writes = writesBack == EscapeWritesBack::yes || writesBack == EscapeWritesBack::yesWithoutCheck;
    // A page whose Escape writes back, and whose write-back stores more
    // than the edited value (writeBackNormalises), has written it once. A
    // page whose Escape writes nothing is tried on the image as it is.
    if (writes && page->writeBackNormalises()) {
        page->writeBackUnedited();
        page->initGrid();
    }
    // A click that opens no editor may toggle a tick: the image is taken
    // back before the next cell, so that each cell is tried on the image
    // the page was shown with.
    const auto shownImage = host.image->bytes();
    for (const QPoint &cell : editableCells(*page)) {
        const jov::pages::TValueDef *def = page->kitValueAt(cell.x(), cell.y());
        const bool opened = openCellEditor(*page, cell);
        QWidget *control = page->ActiveCtrl();
        if (!opened || !isTypedEditor(control) || !control->isVisible()) {
            page->hideActiveCtrl();
            if (firstDifference(shownImage, host.image->bytes()) >= 0) {
                host.image->bytes() = shownImage;
                page->initGrid();
            }
            continue;
        }
        const std::string where = "model " + std::to_string(int(model)) + (seeded ? " seeded" : "") + ", cell "
                                  + std::to_string(cell.x()) + "," + std::to_string(cell.y()) + " \""
                                  + page->Grid->Cells(0, cell.y()).toStdString() + "\"";
        const QString shown = page->Grid->Cells(cell.x(), cell.y());
        const auto before = host.image->bytes();
        host.modified = false;
        QWidget *target = editorKeyTarget(control);
        const QString typed = def && def->kind != jov::pages::TValueKind::Number ? QStringLiteral("A") : QStringLiteral("1");
        QKeyEvent character(QEvent::KeyPress, typed.at(0).unicode(), Qt::NoModifier, typed);
        QApplication::sendEvent(target, &character);
        const std::size_t checks = checksSeen(host);
        const int pageChecks = page->pageChecks;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &escape);
        EXPECT_EQ(page->ActiveCtrl(), nullptr) << "Escape leaves the editor open, " << where;
        EXPECT_FALSE(control->isVisible()) << "Escape leaves the editor shown, " << where;
        EXPECT_EQ(page->Grid->Cells(cell.x(), cell.y()), shown) << "Escape stored the typed text, " << where;
        EXPECT_EQ(firstDifference(before, host.image->bytes()), -1) << "Escape changed the image, " << where;
        // Written back or not, what Escape leaves is the image as it was:
        // the personalisation is not modified by a look.
        EXPECT_FALSE(host.modified) << "Escape left the personalisation modified, " << where;
        if (writesBack == EscapeWritesBack::untouched) {
            EXPECT_EQ(page->pageChecks, pageChecks) << "Escape ran the page check, " << where;
            EXPECT_EQ(checksSeen(host), checks) << "Escape checked the page again, " << where;
        } else {
            // Written back or not, the page is checked again, and the end
            // of its check shows to the host (a page without a check, the
            // phone book, has nothing to run).
            if (writesBack != EscapeWritesBack::yesWithoutCheck) {
                EXPECT_GT(checksSeen(host), checks) << "Escape does not check the page again, " << where;
            }
            // A page written back asks for the commands again as it marks
            // its cells: its own check must have run besides. (A page that
            // only checks again may check an editor of its own otherwise.)
            if (writesBack == EscapeWritesBack::yes) {
                EXPECT_GT(page->pageChecks, pageChecks)
                    << "Escape writes the page back without running its check, " << where;
            }
            // The check leaves the marks of the image, as a fill does.
            const std::vector<std::string> afterEscape = markedCells(*page);
            const auto escaped = host.image->bytes();
            page->initGrid();
            if (firstDifference(escaped, host.image->bytes()) < 0) {
                EXPECT_EQ(afterEscape, markedCells(*page)) << "the marks after Escape are not the image's, " << where;
            }
        }
        return true;
    }
    return false;
}

// Opens the first typed editor (a number, a text or a message) of the page
// on the first image that shows the page and has one, types into it and
// presses Escape. The images, in turn: the factory image of each model, a
// seeded one (rows that a factory value disables open there), then the
// stored personalisations.
// models: the models tried, in turn (none: every offered model, then the
// stored personalisations).
template <class Page>
void expectEscapeEndsEdit(EscapeWritesBack writesBack, const std::function<void(FakePageHost &)> &setup = {},
                          const std::vector<TSoftMode> &models = {})
{
    for (bool seeded : {false, true}) {
        for (TSoftMode model : models.empty() ? offeredPageModels() : models) {
            FakePageHost host(model);
            if (setup)
                setup(host);
            if (escapeInFirstTypedEditor<Page>(host, model, seeded, writesBack))
                return;
        }
    }
    if (!models.empty()) {
        ADD_FAILURE() << "no typed editor opens on the models given";
        return;
    }
    for (const QString &file : persoFixtureFiles()) {
        const std::unique_ptr<TVorloE2P> stored = readPersoFixture(file);
        if (!stored)
            continue;
        SCOPED_TRACE(file.toStdString());
        FakePageHost host(stored->softMode());
        host.image->bytes() = stored->bytes();
        if (setup)
            setup(host);
        if (escapeInFirstTypedEditor<Page>(host, stored->softMode(), false, writesBack))
            return;
    }
    ADD_FAILURE() << "no typed editor opens on any model";
}

inline void runEscapeCases(const std::vector<EscapeCase> &cases)
{
    for (const EscapeCase &c : cases) {
        SCOPED_TRACE(c.page);
        c.run();
    }
}

} // namespace jovtest
