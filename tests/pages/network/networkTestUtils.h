#pragma once
// The network pages' tests: a page on a fake host of one model, shown,
// filled and attached to a tree node, edited as the user does.
#include "support/fakePageHost.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QColor>
#include <QImage>
#include <QTreeWidgetItem>

#include <algorithm>
#include <functional>
#include <memory>

namespace networktest {

// A three-zone model and a one-zone model of the same family, for the
// geofencing zones of the GPS page.
constexpr TSoftMode threeZones = SMVorlo3Flex;
constexpr TSoftMode oneZone = SMVorlo3r2;

template <class Page = TStringGridFrame>
struct PageRig
{
    using Create = std::function<Page *(TPageHost &)>;
    explicit PageRig(TSoftMode model, const std::function<void(jovtest::FakePageHost &)> &setup = {},
                     const Create &create = {})
        : host(model)
    {
        if (setup)
            setup(host);
        page.reset(create ? create(host) : TStringGridFrame::create<Page>(host, nullptr));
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
    // Erases the open editor's text and types another, then presses a key.
    void retype(const QString &text, int key = Qt::Key_Return)
    {
        jovtest::eraseWithKeys(editor());
        // Each character with its own key code: blanks, signs and accented
        // letters too.
        for (QChar c : text)
            jovtest::keyTo(editor(), c.toUpper().unicode(), QString(c));
        jovtest::keyTo(editor(), key);
    }
    QString cell(int col, int row) const { return page->Grid->Cells(col, row); }
    bool shown(int row) const { return page->Grid->RowHeights(row) > 0; }
    TVorloE2P &image() { return *host.image; }
    // The grid as it shows itself, and there the colour of the line after
    // a cell (or of the cell's own last column: edge), above where a text
    // lies.
    QColor lineAfter(int col, int row, bool edge = false) const
    {
        TJOVStringGrid &grid = *page->Grid;
        const QSize size = grid.size();
        grid.resize(std::max(size.width(), 1200), std::max(size.height(), 4000));
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect cell = grid.CellRect(col, row);
        grid.resize(size);
        return shot.pixelColor(edge ? cell.right() : cell.right() + 1, cell.top() + 2);
    }

    jovtest::FakePageHost host;
    QTreeWidgetItem node;
    std::unique_ptr<Page> page;
};

} // namespace networktest
