#pragma once
// A cell is marked exactly when the page check would mark it: once a page
// is filled, a page whose check passes shows no marked cell (drawn red, or
// counted in the page's tree node). The sweep asks it on every image it
// fills a page from.
//
// The page check is the page's testParams, called as the main window's full
// check calls it; a page whose check takes more (or other) calls says so
// next to its tests:
//     template <> struct jovtest::PageCheck<TMyPage> {
//         static bool run(TMyPage &page) { return page.testParams(false) && page.testOtherRule(); }
//     };
// A page without a check may show no mark at all.
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <vector>

namespace jovtest {

template <class Page>
struct PageCheck {
};

template <class Page>
bool runPageCheck(Page &page)
{
    if constexpr (requires { PageCheck<Page>::run(page); })
        return PageCheck<Page>::run(page);
    else if constexpr (requires { { page.testParams() } -> std::convertible_to<bool>; })
        return page.testParams();
    else if constexpr (requires { { page.testParams(false) } -> std::convertible_to<bool>; })
        return page.testParams(false);
    else if constexpr (requires { { page.testParams(nullptr) } -> std::convertible_to<bool>; })
        return page.testParams(nullptr);
    else
        return true;
}

// The marked cells of the shown, enabled rows, as "column,row "label"".
inline std::vector<std::string> markedCells(TStringGridFrame &page)
{
    std::vector<std::string> marked;
    const TJOVStringGrid &grid = *page.Grid;
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (grid.RowHeights(r) <= 0 || page.isRowDisabled(r))
            continue;
        for (int c = 0; c < page.stateCol(); ++c)
            if (page.isCellMarked(c, r))
                marked.push_back(std::to_string(c) + "," + std::to_string(r) + " \"" + grid.Cells(0, r).toStdString()
                                 + "\"");
    }
    return marked;
}

// The marks the fill left, held against the page check.
template <class Page>
void expectMarksFollowTheCheck(Page &page, const std::string &where)
{
    const std::vector<std::string> marked = markedCells(page);
    if (marked.empty() || !runPageCheck(page))
        return;
    std::string cells;
    for (const std::string &cell : marked)
        cells += "\n  " + cell;
    ADD_FAILURE() << "marked while the page check passes, " << where << ":" << cells;
}

} // namespace jovtest
