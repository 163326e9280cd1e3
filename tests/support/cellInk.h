#pragma once
// What a page draws into one value cell: pixels of the in-place help's gray
// (and its blend into the white background), pixels darker than it (text in
// black); what a caption or a title shows on its cell's fill; what a picture
// holds: its pixels that are not transparent.
#include "controls/JOVStringGrid.h"
#include "pages/base/stringGridFrame.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace jovtest {

struct Ink
{
    int gray = 0;
    int dark = 0;
};

// The cell as the page draws it on a background of that colour, where the
// grid shows it (a cell that paints a share of a wider area must find that
// area around it), else at the origin.
inline QImage cellPicture(TStringGridFrame &page, int row, int col = 1, const QColor &background = Qt::white)
{
    QRect cell = page.Grid->CellRect(col, row);
    if (cell.isEmpty())
        cell = QRect(0, 0, page.Grid->ColWidths(col), page.Grid->RowHeights(row));
    QImage picture(cell.size(), QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.translate(-cell.topLeft());
    page.Grid->OnDrawCell(page.Grid, col, row, painter, cell, TGridDrawState{});
    painter.end();
    return picture;
}

inline Ink inkOf(TStringGridFrame &page, int row, int col = 1)
{
    const QImage picture = cellPicture(page, row, col);
    Ink ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int value = qGray(picture.pixel(x, y));
            if (value < 0x70)
                ++ink.dark;
            else if (value < 0xF8)
                ++ink.gray;
        }
    return ink;
}

// A caption or a title as its cell shows it: the cell's fill (its most
// frequent colour), the pixels of the text's colour that stand out from
// that fill, and the first column holding one (-1: none). Text of the
// fill's own colour, or of a colour near it, shows nothing and counts none.
// Only pixels away from the cell's edges count: the lines a page draws
// along them (a header's white parting lines) are no text.
struct CaptionInk
{
    QColor fill;
    int text = 0;
    int firstColumn = -1;
};

inline bool nearColour(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40
           && std::abs(a.blue() - b.blue()) <= 40;
}

inline CaptionInk captionInk(TStringGridFrame &page, int row, int col, const QColor &textColour = Qt::white)
{
    const QImage picture = cellPicture(page, row, col, Qt::black);
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    CaptionInk ink;
    if (counts.empty())
        return ink;
    ink.fill = QColor(std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                          return a.second < b.second;
                      })->first);
    if (nearColour(ink.fill, textColour))
        return ink;
    constexpr int edge = 3;
    for (int x = edge; x < picture.width() - edge; ++x)
        for (int y = edge; y < picture.height() - edge; ++y)
            if (nearColour(picture.pixelColor(x, y), textColour)) {
                ++ink.text;
                if (ink.firstColumn < 0)
                    ink.firstColumn = x;
            }
    return ink;
}

// The first and last columns of dark ink (text) in a value cell drawn at
// the origin, {-1, -1} when the cell shows nothing dark.
inline std::pair<int, int> inkColumns(TStringGridFrame &page, int col, int row)
{
    const QRect cell(0, 0, page.Grid->ColWidths(col), page.Grid->RowHeights(row));
    QImage picture(cell.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    page.Grid->OnDrawCell(page.Grid, col, row, painter, cell, TGridDrawState{});
    painter.end();
    std::pair<int, int> ink{-1, -1};
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 0x70) {
                if (ink.first < 0)
                    ink.first = x;
                ink.second = x;
            }
    return ink;
}

// The pixels of a picture that are not wholly transparent.
inline int opaquePixels(const QImage &picture)
{
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            opaque += qAlpha(picture.pixel(x, y)) > 0;
    return opaque;
}

} // namespace jovtest
