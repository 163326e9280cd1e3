#pragma once
// The sweep's check of the pictures a page shows in its header in place of
// texts (tests/support/pageSweep.h calls expectHeaderPicturesDrawn on the
// pages that name them): every header cell that names a picture shows that
// very picture, and the page's legend explains no picture its header does
// not show.
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <set>
#include <string>
#include <typeinfo>

namespace jovtest {

// A page whose header cells may show pictures: the picture of a header cell
// (-1: its text) and the pictures by index at a size.
template <class Page>
concept HeaderPicturesPage = requires(Page &page, int col, int row) {
    { page.headerPictureAt(col, row) } -> std::convertible_to<int>;
    { page.headerPicture(col, 16) } -> std::convertible_to<QPixmap>;
};

// Whether shot shows picture somewhere inside area, centred within 3
// pixels: nine in ten of the picture's opaque pixels drawn as they are.
inline bool showsPicture(const QImage &shot, const QRect &area, const QImage &picture)
{
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            opaque += qAlpha(p.pixel(x, y)) == 255;
    if (opaque < 10)
        return false;
    const QPoint centred = area.center() - QPoint(p.width() / 2, p.height() / 2);
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint at = centred + QPoint(dx, dy);
            int same = 0;
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x) {
                    const QRgb want = p.pixel(x, y);
                    if (qAlpha(want) != 255 || !shot.rect().contains(at + QPoint(x, y)))
                        continue;
                    const QRgb got = shot.pixel(at + QPoint(x, y));
                    same += std::abs(qRed(got) - qRed(want)) <= 24 && std::abs(qGreen(got) - qGreen(want)) <= 24
                            && std::abs(qBlue(got) - qBlue(want)) <= 24;
                }
            if (same * 10 >= opaque * 9)
                return true;
        }
    return false;
}

// The title panel shows a picture in the place of the page's picture (the
// page's own, or one the page puts there in its place): a tenth of that
// 64 x 64 place at least drawn otherwise than the panel's ground, as the
// panel shows on the screen.
inline void expectTitlePanelPicture(TStringGridFrame &page, const std::string &on)
{
    QApplication::processEvents();
    if (!page.helpPanel->isVisible())
        return;
    const QImage panel = page.helpPanel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect place = QRect(page.headerImage->pos(), QSize(64, 64)).intersected(panel.rect());
    const QColor ground = page.helpPanel->palette().color(QPalette::Window);
    int drawn = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor c = panel.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            drawn += std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                         + std::abs(c.blue() - ground.blue())
                     > 48;
        }
    EXPECT_GE(drawn * 10, 64 * 64) << "the title panel shows no picture at (" << place.x() << ", " << place.y()
                                   << ") (" << drawn << " pixels drawn), " << typeid(page).name() << " at " << on;
}

// Every shown header cell (a merged area once) that names a picture shows
// it, 32 or 16 pixels high; with the page wide enough for every column.
// The page's legend, when it has one, shows only pictures the header shows.
template <HeaderPicturesPage Page>
void expectHeaderPicturesDrawn(Page &page, const std::string &on)
{
    TJOVStringGrid &grid = *page.Grid;
    const QSize size = page.size();
    int wanted = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        wanted += std::max(grid.ColWidths(c), 0) + grid.GridLineWidth();
    page.resize(std::max(size.width(), wanted + 80), size.height());
    grid.setLeftCol(grid.FixedCols());
    QApplication::processEvents();
    const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    std::set<int> areas, shown;
    for (int r = 0; r < grid.FixedRows(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (grid.ColWidths(c) <= 0 || grid.RowHeights(r) <= 0)
                continue;
            const int merged = grid.mergedFixedCells(c, r);
            if (merged >= 0 && !areas.insert(merged).second)
                continue;
            const int index = page.headerPictureAt(c, r);
            if (index < 0)
                continue;
            const QRect area = merged >= 0 ? grid.getMergedFixedCellsRect(merged) : grid.CellRect(c, r);
            const bool drawn = showsPicture(shot, area, page.headerPicture(index, 32).toImage())
                               || showsPicture(shot, area, page.headerPicture(index, 16).toImage());
            EXPECT_TRUE(drawn) << "the header of column " << c << ", row " << r << " does not show its picture "
                               << index << " at " << on;
            if (drawn)
                shown.insert(index);
        }
    page.resize(size);
    QApplication::processEvents();
    if constexpr (requires { page.showLegend(false)->imagesIndexesArray(); }) {
        auto *legend = page.showLegend(false);
        for (int index : legend->imagesIndexesArray()) {
            if (index >= 0) {
                EXPECT_TRUE(shown.count(index)) << "the legend explains picture " << index
                                                << ", which the page's header does not show, at " << on;
            }
        }
        delete legend;
    }
}

} // namespace jovtest
