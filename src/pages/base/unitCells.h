#pragma once
// A label/value page whose numbers carry their unit in their own cell
// ("5 mn"), with no unit column: the column after the values, where a page
// shows it at all, serves its emission vectors, and beside a value of the
// page's own it is greyed and empty.
#include "pages/base/pageKit.h"

#include "controls/JOVStringGrid.h"
#include "controls/colors.h"

#include <QPainter>

template <class Page>
class TUnitCells : public Page
{
public:
    using Page::Page;

protected:
    // The unit shown after a number of the row: its declared unit (none:
    // the number alone).
    virtual QString unitAfter(const jov::pages::TRowDef &row, const QString &) const
    {
        return this->labelText(row.value.unit);
    }

    // Whether the cell after the row's value is greyed and empty (a value of
    // the page's own beside it); a page whose texts run over it says no.
    virtual bool besideGreyed(const jov::pages::TRowDef &row) const
    {
        using jov::pages::TValueKind;
        const TValueKind kind = row.value.kind;
        return kind == TValueKind::Boolean || kind == TValueKind::Number || kind == TValueKind::List
               || kind == TValueKind::Text;
    }

    // The greyed cell beside a value is disabled: never selected.
    bool kitCellDisabled(int ACol, int ARow) const override
    {
        const auto &rows = this->rowTable();
        if (ACol == this->kitValueCol() + 1 && ARow >= 0 && ARow < int(rows.size())
            && besideGreyed(rows[size_t(ARow)]))
            return true;
        return Page::kitCellDisabled(ACol, ARow);
    }

    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override
    {
        if (!drawUnitCell(ACol, ARow, painter, rect, state))
            Page::GridDrawCell(ACol, ARow, painter, rect, state);
    }

private:
    // A number that has a unit: the row's own drawing first, else the
    // cell's colours and the number followed by a blank and its unit
    // (centred on a page whose values are). False: the kit's drawing.
    bool drawUnitCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
    {
        using jov::pages::TValueKind;
        const int valueCol = this->kitValueCol();
        const int besideCol = valueCol + 1;
        const auto &rows = this->rowTable();
        if (ARow < 0 || ARow >= int(rows.size()))
            return false;
        const jov::pages::TRowDef &row = rows[size_t(ARow)];
        const TValueKind kind = row.value.kind;
        if (ACol == besideCol && besideGreyed(row)) {
            // A row of the page's own may show something there (a range).
            if (!(row.hooks.draw && row.hooks.draw(ACol, ARow, painter, rect, state)))
                painter.fillRect(rect, colorFromBGR(this->disabledCellColor()));
            return true;
        }
        const QString value = this->Grid->Cells(ACol, ARow);
        const QString unit = ACol == valueCol && kind == TValueKind::Number ? unitAfter(row, value) : QString();
        if (unit.isEmpty() || value.isEmpty())
            return false;
        if (row.hooks.draw && row.hooks.draw(ACol, ARow, painter, rect, state))
            return true;
        QRect area = rect;
        int mergeIndex = -1;
        this->GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, this->valueCellFlags(ACol, ARow));
        const bool disabled = this->isRowDisabled(ARow);
        if (disabled && this->disabledValuesHidden)
            return true;
        painter.setPen(this->isCellInError(ACol, ARow) && !disabled ? QColor(Qt::white) : QColor(Qt::black));
        const int align = this->valuesCentred ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft;
        painter.drawText(area.adjusted(4, 0, -2, 0), align | Qt::TextSingleLine, value + QLatin1Char(' ') + unit);
        return true;
    }
};
