#pragma once
// A label/value page whose numbers carry their unit in their own cell
// ("5 mn"), with no unit column beside them.
#include "pages/base/pageKit.h"

#include "controls/JOVStringGrid.h"

#include <QPainter>

template <class Page>
class TUnitCells : public Page
{
public:
    using Page::Page;

protected:
    // Draws a number cell that has a unit: the row's own drawing first,
    // else the cell's colours and the number followed by a blank and its
    // unit (centred on a page whose values are). False: not such a cell.
    bool drawWithUnit(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
    {
        const jov::pages::TValueDef *def = ACol > 0 ? this->kitValueAt(ACol, ARow) : nullptr;
        const QString value = this->Grid->Cells(ACol, ARow);
        const QString unit = def && def->kind == jov::pages::TValueKind::Number ? this->labelText(def->unit) : QString();
        if (unit.isEmpty() || value.isEmpty())
            return false;
        const auto &rows = this->rowTable();
        if (ARow < int(rows.size()) && rows[size_t(ARow)].hooks.draw
            && rows[size_t(ARow)].hooks.draw(ACol, ARow, painter, rect, state))
            return true;
        QRect area = rect;
        int mergeIndex = -1;
        this->GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, this->valueCellFlags(ACol, ARow));
        const bool inError = this->isCellInError(ACol, ARow) && !this->isRowDisabled(ARow);
        painter.setPen(inError ? QColor(Qt::white) : QColor(Qt::black));
        const int align = this->valuesCentred ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft;
        painter.drawText(area.adjusted(4, 0, -2, 0), align | Qt::TextSingleLine, value + QLatin1Char(' ') + unit);
        return true;
    }
};
