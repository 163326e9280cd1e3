#pragma once
// Helpers of the network pages' tests: a page shown with a fake host, keys
// as the user gives them.
#include "support/fakePageHost.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>

namespace networktest {

inline void press(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

inline void type(QWidget *target, const QString &text)
{
    for (QChar c : text)
        press(target, c.toUpper().unicode(), QString(c));
}

// A page on a fake host of one model, shown, filled and attached to a tree
// node.
template <class Page>
struct PageRig
{
    explicit PageRig(TSoftMode model, const std::function<void(jovtest::FakePageHost &)> &setup = {}) : host(model)
    {
        if (setup)
            setup(host);
        page.reset(TStringGridFrame::create<Page>(host, nullptr));
        page->resize(800, 700);
        page->show();
        page->associatedTTreeNode = &node;
        QApplication::setActiveWindow(page.get());
        page->initGrid();
    }
    // The user clicks a cell; answers whether the grid may select it.
    bool click(int col, int row)
    {
        bool canSelect = true;
        page->Grid->OnSelectCell(page->Grid, col, row, canSelect);
        return canSelect;
    }
    TJOVEdit *editor() const { return page->textEditor; }
    bool editorOpen() const { return page->ActiveCtrl() == page->textEditor && page->textEditor->isVisible(); }
    // Replaces the open editor's text as typed, then presses a key.
    void retype(const QString &text, int key = Qt::Key_Return)
    {
        editor()->selectAll();
        press(editor(), Qt::Key_Backspace, QStringLiteral("\b"));
        type(editor(), text);
        press(editor(), key);
    }
    QString cell(int col, int row) const { return page->Grid->Cells(col, row); }
    bool shown(int row) const { return page->Grid->RowHeights(row) > 0; }
    TVorloE2P &image() { return *host.image; }

    jovtest::FakePageHost host;
    QTreeWidgetItem node;
    std::unique_ptr<Page> page;
};

} // namespace networktest
