#pragma once
// Helpers of the general pages' tests: a page shown with a fake host, keys
// and clicks as the user gives them.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/userInput.h"

#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"
#include "pages/general/configGenGridFrame.h"
#include "services/frequencyPlans.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTreeWidgetItem>

#include <algorithm>
#include <memory>
#include <vector>

namespace generaltest {

// The general configuration page, its frequency plans read for the model.
inline TStringGridFrame *configPage(jovtest::FakePageHost &host)
{
    initFrequencyPlans(host.image->softMode());
    return TconfigGenGridFrame::createConfigGenGridFrame(host, nullptr);
}

using jovtest::press;

inline void type(QWidget *target, const QString &text)
{
    for (QChar c : text)
        press(target, c.toUpper().unicode(), QString(c));
}

// A page on a fake host of one model, shown and attached to a tree node.
template <class Page>
struct PageRig
{
    explicit PageRig(TSoftMode model, const std::function<void(jovtest::FakePageHost &)> &setup = {}) : host(model)
    {
        if (setup)
            setup(host);
        page.reset(TStringGridFrame::create<Page>(host, nullptr));
        page->resize(1000, 700);
        page->show();
        page->associatedTTreeNode = &node;
        QApplication::setActiveWindow(page.get());
    }
    // The user clicks a value cell.
    void click(int row, int col = 1)
    {
        bool canSelect = true;
        page->Grid->OnSelectCell(page->Grid, col, row, canSelect);
    }
    TVorloE2P &image() { return *host.image; }
    QString cell(int row, int col = 1) const { return page->Grid->Cells(col, row); }
    bool shown(int row) const { return page->Grid->RowHeights(row) > 0; }
    QString hint(int row, int col = 1) const { return page->Grid->onShowHint(page->Grid, col, row); }

    // The same, the row given by its name.
    int row(const char *name) const { return page->rowOf(name); }
    void click(const char *name, int col = 1) { click(row(name), col); }
    QString cell(const char *name, int col = 1) const { return cell(row(name), col); }
    bool shown(const char *name) const { return shown(row(name)); }
    QString hint(const char *name, int col = 1) const { return hint(row(name), col); }

    jovtest::FakePageHost host;
    QTreeWidgetItem node;
    std::unique_ptr<Page> page;
};

// The room a cell's drawing leaves at the left and at the right of its dark
// ink (text, pictures); {-1, -1} when nothing dark is drawn.
struct InkMargins
{
    int left = -1;
    int right = -1;
};

inline InkMargins inkMargins(TStringGridFrame &page, int row, int col = 1)
{
    const QImage picture = jovtest::cellPicture(page, row, col);
    int left = picture.width(), right = -1;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 3; x < picture.width() - 3; ++x)
            if (qGray(picture.pixel(x, y)) < 0x70) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right < 0)
        return {};
    return {left, picture.width() - 1 - right};
}

// The widths of the grid's columns that show (hidden ones left out).
inline std::vector<int> shownColumnWidths(const TStringGridFrame &page)
{
    std::vector<int> widths;
    for (int c = 0; c < page.Grid->ColCount(); ++c)
        if (page.Grid->ColWidths(c) > 0)
            widths.push_back(page.Grid->ColWidths(c));
    return widths;
}

// Whether a cell draws exactly this text: its dark ink as wide as the text
// (a few pixels either way for the glyphs' sides).
inline bool drawsText(TStringGridFrame &page, int row, int col, const QString &text)
{
    const InkMargins ink = inkMargins(page, row, col);
    if (ink.left < 0)
        return false;
    const int width = page.Grid->ColWidths(col) - ink.left - ink.right;
    return std::abs(width - QFontMetrics(page.Grid->font()).horizontalAdvance(text)) <= 4;
}

// Whether the open editor stands over the cell (and over no other column).
inline bool editorOverCell(TStringGridFrame &page, int row, int col)
{
    QWidget *editor = page.ActiveCtrl();
    if (!editor || !editor->isVisible())
        return false;
    const QRect cell = page.Grid->CellRect(col, row);
    const QRect at = editor->geometry();
    return std::abs(at.left() - cell.left()) <= 2 && at.right() <= cell.right() + 2;
}

} // namespace generaltest
