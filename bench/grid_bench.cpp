// Times the page grid at the size of the largest page (the identities page:
// 107 columns, here 128 rows): filling it as a page does (sizes, merged
// areas, every cell), painting it offscreen through a page-style draw
// callback (gradient headers, merged areas, boolean pictures, colour cells,
// bold lines, texts), and scrolling it row by row with a repaint each time.
//
//   grid_bench            20 runs, median and worst
//   grid_bench 100        100 runs
#include "controls/JOVStringGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int rows = 128;
constexpr int cols = 107;
constexpr int fixedRows = 2;
constexpr int fixedCols = 1;
constexpr int blockRows = 4; // one repeating block of value rows

QPixmap picture(QColor color)
{
    QPixmap p(16, 13);
    p.fill(color);
    return p;
}

// Fills the grid as a page's initGrid does.
void fill(TJOVStringGrid &grid)
{
    grid.setColCount(cols + 1); // plus the hidden state column
    grid.setRowCount(rows);
    grid.setFixedCols(fixedCols);
    grid.setFixedRows(fixedRows);
    grid.setDefaultRowHeight(19);
    for (int c = 0; c < cols; ++c)
        grid.setColWidths(c, c == 0 ? 140 : 48 + (c % 3) * 8);
    grid.setColWidths(cols, -1);
    grid.clearCells();
    // Header: groups of three columns under one title.
    TMergeCellsDefArray header;
    for (int c = 1; c + 2 < cols && header.size() < 35; c += 3)
        header.push_back({c, 0, c + 2, 0});
    grid.setNbreMergeFixedCells(header, quint8(header.size()));
    // Value rows: in each block, columns 1..4 of its last two rows merged.
    grid.setNbreMergeUnfixedCells({{1, 2, 4, 3}, {5, 0, 6, 1}}, 2);
    for (int c = 0; c < cols; ++c) {
        grid.setCells(c, 0, QStringLiteral("Groupe %1").arg(c / 3));
        grid.setCells(c, 1, QStringLiteral("Col %1").arg(c));
    }
    for (int r = fixedRows; r < rows; ++r) {
        grid.setCells(0, r, QStringLiteral("Identité %1").arg(r - fixedRows + 1));
        for (int c = 1; c < cols; ++c) {
            if (c % 5 == 0)
                grid.setBooleanCell(c, r, (r + c) % 2);
            else
                grid.setCellAsInteger(c, r, r * 1000 + c);
        }
        grid.setCells(cols, r, (r % 7) ? QString() : QStringLiteral("-3-"));
    }
}

void installPainter(TJOVStringGrid &grid, const QPixmap &yes, const QPixmap &no)
{
    grid.setDefaultDrawing(false);
    grid.GradientStartColor = 0xFFFF71;
    grid.GradientEndColor = 0xFFFFE1;
    grid.BoldGridLineColor = clBlack;
    grid.OnDrawCell = [&yes, &no](TJOVStringGrid *g, int c, int r, QPainter &p, const QRect &cell, TGridDrawState) {
        QRect rect = cell;
        if (r < g->FixedRows() || c < g->FixedCols()) {
            const int merged = g->mergedFixedCells(c, r);
            if (merged >= 0)
                rect = g->getMergedFixedCellsRect(merged);
            g->CellGradientFill(rect, c < g->FixedCols() ? TGradientDirection::gdHorizontal
                                                         : TGradientDirection::gdVertical);
            p.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, g->Cells(c, r));
            return;
        }
        const int blockRow = (r - g->FixedRows()) % blockRows;
        const int merged = g->mergedUnfixedCells(c, blockRow);
        if (merged >= 0)
            rect = g->getMergedUnfixedCellsRect(merged, r - blockRow);
        const bool inError = g->Cells(g->ColCount() - 1, r).contains(QStringLiteral("-%1-").arg(c));
        p.fillRect(rect, inError ? QColor(Qt::red) : QColor(Qt::white));
        if (c % 5 == 0)
            g->DrawBooleanCell(rect, yes, no, g->getBooleanCell(c, r));
        else if (c % 11 == 0)
            g->DrawColorCell(rect, TColor(0x4080FF + c));
        else
            p.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, g->Cells(c, r));
        if (blockRow == 0)
            g->drawTopBoldLine(rect);
        if (c == 1)
            g->drawLeftBoldLine(rect);
    };
}

struct Figures
{
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() / 2];
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QPixmap yes = picture(Qt::darkGreen);
    const QPixmap no = picture(Qt::lightGray);

    Figures fillMs, paintMs, fillPaintMs, scrollMs;
    int scrolledRows = 0;
    for (int run = 0; run < runs; ++run) {
        TJOVStringGrid grid;
        grid.resize(1200, 700);
        grid.show();
        installPainter(grid, yes, no);
        QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);

        QElapsedTimer t;
        t.start();
        fill(grid);
        const double filled = elapsedMs(t);
        grid.viewport()->render(&image);
        fillMs.add(filled);
        fillPaintMs.add(elapsedMs(t));
        paintMs.add(elapsedMs(t) - filled);

        // Scroll to the end one whole row at a time, repainting each time.
        scrolledRows = 0;
        for (int top = grid.TopRow() + 1; top < rows; ++top) {
            const int before = grid.TopRow();
            QElapsedTimer s;
            s.start();
            grid.setTopRow(top);
            if (grid.TopRow() == before)
                break;
            grid.viewport()->render(&image);
            scrollMs.add(elapsedMs(s));
            ++scrolledRows;
        }
    }
    std::printf("grid %d rows x %d columns, %d runs (ms: median / worst)\n", rows, cols, runs);
    std::printf("  fill                 %7.2f / %7.2f\n", fillMs.median(), fillMs.worst());
    std::printf("  paint (1200 x 700)   %7.2f / %7.2f\n", paintMs.median(), paintMs.worst());
    std::printf("  fill and paint       %7.2f / %7.2f\n", fillPaintMs.median(), fillPaintMs.worst());
    std::printf("  scroll a row + paint %7.2f / %7.2f  (%d rows a run)\n", scrollMs.median(), scrollMs.worst(),
                scrolledRows);
    return 0;
}
