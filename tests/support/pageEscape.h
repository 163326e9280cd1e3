#pragma once
// Escape in a page's cell editor: the editor closes, what was typed is not
// stored, and the edit ends as the page's own rules say: the page is written
// back and checked again (persoModified set), as after the other closing
// keys, or left as it was (the text lists).
//
// A folder's tests hold one table of their page classes:
//     {"TMyPage", [] { jovtest::expectEscapeEndsEdit<TMyPage>(EscapeWritesBack::yes); }},
#include "support/fakePageHost.h"
#include "support/pageSweep.h"

#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jovtest {

enum class EscapeWritesBack { no, yes };

struct EscapeCase
{
    const char *page;
    std::function<void()> run;
};

// The widget of an open editor that takes the keys.
inline QWidget *editorKeyTarget(QWidget *control)
{
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QTextEdit *>(control))
        return control;
    if (auto *text = control->findChild<QTextEdit *>())
        return text;
    if (auto *line = control->findChild<QLineEdit *>())
        return line;
    return control;
}

inline bool isTypedEditor(QWidget *control)
{
    return control && (qobject_cast<QLineEdit *>(control) || control->findChild<QTextEdit *>());
}

// The cells that may open a typed editor: the kit's numbers, texts and
// messages; on a page of its own making, every shown value cell.
inline std::vector<QPoint> editableCells(TStringGridFrame &page)
{
    using jov::pages::TValueKind;
    std::vector<QPoint> cells;
    for (const QPoint &cell : page.kitCells()) {
        const TValueKind kind = page.kitValueAt(cell.x(), cell.y())->kind;
        if (kind == TValueKind::Number || kind == TValueKind::Text || kind == TValueKind::IotMessage)
            cells.push_back(cell);
    }
    if (!page.rowTable().empty() || !page.columnTable().empty())
        return cells;
    const TJOVStringGrid &grid = *page.Grid;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); c < page.stateCol(); ++c)
            if (grid.RowHeights(r) > 0 && grid.ColWidths(c) > 0)
                cells.emplace_back(c, r);
    return cells;
}

// Opens the first typed editor (a number, a text or a message) of the page
// on the first offered model that shows the page, types into it and presses
// Escape.
template <class Page>
void expectEscapeEndsEdit(EscapeWritesBack writesBack, const std::function<void(FakePageHost &)> &setup = {})
{
    for (TSoftMode model : offeredPageModels()) {
        FakePageHost host(model);
        if (setup)
            setup(host);
        std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
        const jov::pages::TPageContext context{*host.image, host, model};
        if (!static_cast<TStringGridFrame &>(*page).pageShown(context))
            continue;
        page->resize(1000, 700);
        page->show();
        page->initGrid();
        for (const QPoint &cell : editableCells(*page)) {
            const jov::pages::TValueDef *def = page->kitValueAt(cell.x(), cell.y());
            const bool opened = def ? page->openKitEditor(cell.x(), cell.y()) : page->Grid->setCurrent(cell.x(), cell.y());
            QWidget *control = page->ActiveCtrl();
            if (!opened || !isTypedEditor(control) || !control->isVisible()) {
                page->hideActiveCtrl();
                continue;
            }
            const std::string where = "model " + std::to_string(int(model)) + ", cell " + std::to_string(cell.x()) + ","
                                      + std::to_string(cell.y()) + " \"" + page->Grid->Cells(0, cell.y()).toStdString()
                                      + "\"";
            const QString shown = page->Grid->Cells(cell.x(), cell.y());
            const auto before = host.image->bytes();
            host.modified = false;
            QWidget *target = editorKeyTarget(control);
            const QString typed = def && def->kind != jov::pages::TValueKind::Number ? QStringLiteral("A") : QStringLiteral("1");
            QKeyEvent character(QEvent::KeyPress, typed.at(0).unicode(), Qt::NoModifier, typed);
            QApplication::sendEvent(target, &character);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(target, &escape);
            EXPECT_EQ(page->ActiveCtrl(), nullptr) << "Escape leaves the editor open, " << where;
            EXPECT_FALSE(control->isVisible()) << "Escape leaves the editor shown, " << where;
            EXPECT_EQ(page->Grid->Cells(cell.x(), cell.y()), shown) << "Escape stored the typed text, " << where;
            EXPECT_EQ(firstDifference(before, host.image->bytes()), -1) << "Escape changed the image, " << where;
            EXPECT_EQ(host.modified, writesBack == EscapeWritesBack::yes)
                << (writesBack == EscapeWritesBack::yes ? "Escape does not write the page back, "
                                                        : "Escape wrote the page back, ")
                << where;
            return;
        }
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
