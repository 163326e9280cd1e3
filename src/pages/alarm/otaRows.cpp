/*
 * Builds the table rows of the over-the-air pages and the grid that edits them. The lambdas of
 * each row read and write the pager image directly, while the grid class handles the typing: it
 * refuses a command of a wrong length and keeps it from being stored when the editor closes. The
 * two halves meet in the row's name, since the grid recognises a command row by its ending alone.
 */
#include "pages/alarm/otaRows.h"

#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "texts/applicationTexts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QLabel>

namespace jov::pages {

namespace {

// The slice is a copy, so cutting it leaves the image's text as it is. Blanks inside the line
// stay: "AB C   " becomes "AB C", and a line of blanks alone becomes empty.
QByteArray withoutTrailingSpaces(QByteArray text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

} // namespace

TRowDef otaCommandRow(std::string name, TLabel label, QByteArray (TVorloE2P::*get)(),
                      void (TVorloE2P::*set)(const QByteArray &), TCondition checked)
{
    // The editor stops at 16 characters, but the setter takes up to 255 Latin-1 bytes, so the
    // write itself does not impose the command length. The row check does, and an empty string
    // from it means no error.
    return named(std::move(name),
                 textRow(label, [get](TVorloE2P &e) { return QString::fromLatin1((e.*get)()); },
                         [set](TVorloE2P &e, const QString &v) { (e.*set)(v.toLatin1().left(255)); }, otaCommandLength,
                         TCharCheck::Ascii))
           | rowCheck{[get, checked](const TPageContext &c) {
                 return !checked(c) || isOtaCommandText(QString::fromLatin1((c.image.*get)())) ? QString()
                                                                                                : getApplicationString(56);
             }};
}

// The lines are texts of the pager's set, all its letters included (one
// byte each); any stored text is accepted, only what is typed is held to
// the pager's characters.
TRowDef otaScreenLineRow(std::string name, TLabel label, int line, int width, bool padded)
{
    return named(std::move(name),
                 textRow(label,
                         [line, width, padded](TVorloE2P &e) {
                             const QByteArray own = e.OTABlockedMsg().mid(line * width, width);
                             return pagerShortStringToString(padded ? withoutTrailingSpaces(own) : own, e.alphabet());
                         },
                         [line, width, padded](TVorloE2P &e, const QString &typed) {
                             const QByteArray v = stringToPagerShortString(typed, e.alphabet());
                             const QByteArray text = e.OTABlockedMsg();
                             const QByteArray before = text.left(line * width).leftJustified(line * width, ' ');
                             // Either way the line takes at most its width: the last argument of
                             // leftJustified cuts a longer text, as left does. An overlong line
                             // would push the following ones out of their slices.
                             const QByteArray own = padded ? v.leftJustified(width, ' ', true) : v.left(width);
                             e.setOTABlockedMsg(before + own + text.mid((line + 1) * width));
                         },
                         width))
           | anyStoredText{} | normalises{"the blocked-screen lines are stored padded with spaces"};
}

} // namespace jov::pages

void TOtaGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    documentHelpBtn->hide();
    // An empty text shows the editor's help text, greyed.
    emptyTextsHinted = true;
    // A title is framed in bold on its four sides.
    titleLines = TTitleLines::frame;
    centreTitleOnHeader(*titleLabel, *headerImage);
}

void TOtaGridFrame::initGrid()
{
    TStringGridFrame::initGrid();
    Grid->setColWidths(2, -1);
}

bool TOtaGridFrame::textEditorTextValidate()
{
    return TStringGridFrame::textEditorTextValidate() && !editingRefusedCommand();
}

bool TOtaGridFrame::editingRefusedCommand()
{
    // Only the kit's one-line text editor can hold a command; an open list or another control is
    // never refused here.
    if (!FKitEditor || ActiveCtrl() != textEditor)
        return false;
    // The active cell may lie outside the table, so the row is looked up only within its bounds
    // and is null otherwise.
    const jov::pages::TRowDef *row = ActiveCtrlCell.y() >= 0 && ActiveCtrlCell.y() < int(rowTable().size())
                                         ? &rowTable()[ActiveCtrlCell.y()]
                                         : nullptr;
    return row && row->name.ends_with("Command") && !jov::pages::isOtaCommandText(textEditor->text());
}

void TOtaGridFrame::hideActiveCtrl()
{
    // The refused command is not stored: the editor closes as on Escape.
    if (textEditor->isVisible() && editingRefusedCommand()) {
        closeErrorSignal();
        textEditor->hide();
    }
    TStringGridFrame::hideActiveCtrl();
}

void TOtaGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    constexpr int valueCol = 1;
    const QString text = Grid->Cells(ACol, ARow);
    const bool textRow = ARow >= 0 && ARow < int(rowTable().size())
                         && rowTable()[size_t(ARow)].value.kind == jov::pages::TValueKind::Text;
    // An empty text also goes to the base drawing, because finishCreate asks for the greyed hint
    // there.
    if (ACol != valueCol || !textRow || text.isEmpty()) {
        TUnitCells<TStringGridFrame>::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    QRect area = rect;
    int mergeIndex = -1;
    const quint8 flags = valueCellFlags(ACol, ARow);
    GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, flags);
    if (isRowDisabled(ARow))
        return;
    painter.setPen(isCellInError(ACol, ARow) ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, QStringLiteral("  ") + text);
}
