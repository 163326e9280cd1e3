/*
 * Shows and checks a fixed number of named entries, each a display text with two emission vectors.
 * The page's list supplies a read and a write function for whole entries; the row setters read an
 * entry, change one part and write it back, so the image holds the only copy. An entry counts as
 * in use when its display text is not empty, and this decides both which of its rows are shown and
 * whether it is checked. setList must come before the rows are built, as they copy the list's
 * functions.
 */
#include "pages/alarm/iotListFrame.h"
#include "pages/alarm/alarmRows.h"

#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "services/settings.h"

#include <QAbstractButton>
#include <QPainter>

#include <algorithm>
#include <utility>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

using jov::pages::alarm::valueCol;
using jov::pages::alarm::besideCol;

// The display text alone decides. Emptying it hides the vectors' rows and ends their checks, but
// the display setter leaves the vectors in the entry as they were.
bool inUse(const TIoT_NamedVectorRecipients &entry)
{
    return !entry.labelString.bytes().isEmpty();
}

// "Message n° %d" (or the list's own title) with the entry's number.
template <int n>
QString entryTitle(const TStringGridFrame &page)
{
    // The title is looked up when the label is asked for, so one label function serves every list.
    // A page of another class gets the default text. Entries count from 0 in the code and from 1
    // on the screen.
    const auto *list = dynamic_cast<const TIotListFrame *>(&page);
    return formatText(getApplicationString(list ? list->list().titleText : 233), {qint64(n + 1)});
}

// Each title needs its own instance of entryTitle, hence the index pack.
template <std::size_t... n>
std::array<TLabel, TIotListFrame::entryCount> entryTitles(std::index_sequence<n...>)
{
    return {label::made(&entryTitle<int(n)>)...};
}

template <int num>
QString vectorHeaderText(const TStringGridFrame &)
{
    return formatText(getApplicationString(311), {qint64(num)});
}

} // namespace

// Row names are joined from prefixes: entry 0 and its first vector give
// "entry1.vector1.recipient". The rows and the checks must both build their names this way, or the
// marks miss their cells.
std::string TIotListFrame::entryPrefix(int n)
{
    return "entry" + std::to_string(n + 1) + ".";
}

void TIotListFrame::setList(TIotList list)
{
    FList = std::move(list);
    labelsRightAligned = true;
    FBtnTextEditorColNum = 1;
    FAListBoxColNum = 2;
    // Taken from FList, since the parameter has been moved from by now.
    FMsgFieldEnabledType = FList.family;
    // The page's documentation is the legend of the message fields.
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { btnTextEditorLeftButtonClick(documentHelpBtn); });
}

// Describes one vector of an entry for both the rows and the check. The functions are copied into
// the closures, which therefore do not refer back to the page.
TIotVector TIotListFrame::entryVector(int n, int num) const
{
    const auto read = FList.read;
    const auto write = FList.write;
    const bool secondChoice = FList.recipientChoice && num == 1;
    TIotVector v{[read, n, num](E &e) {
                     const TIoT_NamedVectorRecipients entry = read(e, n);
                     return num == 0 ? entry.vector1 : entry.vector2;
                 },
                 [read, write, n, num, secondChoice](E &e, const TIoT_VectorRecipient &value) {
                     // The whole entry is read first, so that writing one vector keeps the display
                     // text and the other vector.
                     TIoT_NamedVectorRecipients entry = read(e, n);
                     TIoT_VectorRecipient &vector = num == 0 ? entry.vector1 : entry.vector2;
                     vector = value;
                     // The recipient choice is vector 1's alone.
                     if (secondChoice)
                         vector.options &= quint8(~1u);
                     // On a list with a recipient choice, vector 2 reaches this point with bit 0
                     // cleared: options of 5 are stored as 4, the other bits unchanged.
                     write(e, n, entry);
                 },
                 FList.family, 26};
    v.header = num == 0 ? label::made(&vectorHeaderText<1>) : label::made(&vectorHeaderText<2>);
    return v;
}

bool TIotListFrame::anyEntryInUse(TVorloE2P &image) const
{
    for (int n = 0; n < entryCount; ++n)
        if (inUse(FList.read(image, n)))
            return true;
    return false;
}

TRowBlock TIotListFrame::entryRows(int n)
{
    // Built once and shared by all pages; this works because a title's text depends on the page
    // passed in at display time, not on the label.
    static const std::array<TLabel, entryCount> titles = entryTitles(std::make_index_sequence<entryCount>());
    const auto read = FList.read;
    const auto write = FList.write;
    // Reads the entry from the image at each evaluation, so the condition follows the display text
    // as it is edited.
    const TCondition entryInUse = whenImage([read, n](E &e) { return inUse(read(e, n)); });

    TRowBlock block;
    block.rows.push_back(named("title", groupRow(titles[size_t(n)])));
    block.rows.push_back(
        named("display", textRow(label::app(175), [read, n](E &e) { return read(e, n).labelString.bytes(); },
                                 [read, write, n](E &e, const QByteArray &text) {
                                     TIoT_NamedVectorRecipients entry = read(e, n);
                                     entry.labelString.assign(text);
                                     write(e, n, entry);
                                 },
                                 displayLength))
        | spansColumns{2} | onSelect{[this](int, int ARow) { return openDisplayEditor(ARow); }}
        | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
              return drawDisplayText(ACol, ARow, painter, rect);
          }});
    if (FList.recipientChoice)
        block.rows.push_back(named("choice", boolRow(label::app(431), [read, n](E &e) { return (read(e, n).vector1.options & 1) != 0; },
                                                     [read, write, n](E &e, bool on) {
                                                         TIoT_NamedVectorRecipients entry = read(e, n);
                                                         // The choice is bit 0 of vector 1's options and the
                                                         // other bits are kept: 6 becomes 7 when ticked, and
                                                         // 7 becomes 6 when unticked. The same write clears
                                                         // the bit in vector 2.
                                                         entry.vector1.options = quint8((entry.vector1.options & ~1u) | (on ? 1u : 0u));
                                                         entry.vector2.options &= quint8(~1u);
                                                         write(e, n, entry);
                                                     }))
                             | shownWhen{entryInUse} | normalises{"vector 2 never keeps the recipient choice"});
    for (int num = 0; num < 2; ++num) {
        TRowBlock vector = TIotVectorRows::rows(*this, entryVector(n, num)) | shownWhen{entryInUse};
        if (FList.recipientChoice && num == 1)
            for (TRowDef &row : vector.rows)
                if (row.name == "message")
                    row = std::move(row) | normalises{"vector 2 never keeps the recipient choice"};
        placeBlock(block.rows, std::move(vector), num == 0 ? "vector1." : "vector2.");
    }
    // Runs on the finished block but before placeEntries adds the entry's prefix, so rows are
    // found here under short names such as "display" or "vector1.recipient".
    decorateEntry(block, n);
    return block;
}

void TIotListFrame::placeEntries(std::vector<TRowDef> &rows)
{
    for (int n = 0; n < entryCount; ++n)
        placeBlock(rows, entryRows(n), entryPrefix(n));
}

// The display text is edited over both value columns.
// Column 2 holds nothing of a tick's, a number's or a choice's: greyed.
bool TIotListFrame::kitCellDisabled(int ACol, int ARow) const
{
    // The row is tested against the table first, because the grid may ask about a row that the
    // table does not have.
    if (ACol == besideCol && ARow >= 0 && ARow < int(rowTable().size())) {
        const TRowDef &row = rowTable()[size_t(ARow)];
        const TValueKind kind = row.value.kind;
        // Rows repeated per record are left to the inherited rule, as their further columns may
        // hold values.
        if (!row.perRecord && (kind == TValueKind::Boolean || kind == TValueKind::Number || kind == TValueKind::List))
            return true;
    }
    return TStringGridFrameWithIotMsgParams::kitCellDisabled(ACol, ARow);
}

bool TIotListFrame::openDisplayEditor(int ARow)
{
    // The width takes in the line between the columns: with widths of 235 and 215 and a line of
    // one pixel, the editor is 451 wide.
    textEditor->resize(Grid->ColWidths(valueCol) + Grid->GridLineWidth() + Grid->ColWidths(besideCol), textEditor->height());
    showACtrlOnGrid(textEditor, valueCol, ARow, besideCol, ARow, QString());
    FKitEditor = true;
    textEditor->setMaxLength(displayLength);
    textEditor->setText(Grid->Cells(valueCol, ARow));
    textEditor->selectAll();
    // Called directly so that the text just loaded is judged at once, without waiting for a first
    // keystroke.
    textEditorChange();
    return true;
}

// Over both value columns, left-aligned; "Saisie vide" in grey when empty.
bool TIotListFrame::drawDisplayText(int ACol, int ARow, QPainter &painter, const QRect &rect)
{
    // Reported as drawn although nothing is painted: the value column's drawing already covers
    // this cell, and the default drawing would wipe out the right half of the text.
    if (ACol == besideCol)
        return true;
    if (ACol != valueCol)
        return false;
    const QRect area(rect.left(), rect.top(), rect.width() + Grid->GridLineWidth() + Grid->ColWidths(besideCol), rect.height());
    const bool error = isCellInError(valueCol, ARow);
    painter.fillRect(area, error ? QColor(Qt::red) : getRowColor(ARow));
    const QString text = Grid->Cells(valueCol, ARow);
    const QRect inner = area.adjusted(10, 0, -4, 0);
    // The empty case is tested first, so the placeholder stays grey even on the red of an error.
    painter.setPen(text.isEmpty() ? QColor(Qt::gray) : error ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text.isEmpty() ? getApplicationString(5) : text);
    return true;
}

void TIotListFrame::initGrid()
{
    TStringGridFrameWithIotMsgParams::initGrid();
    Grid->setColWidths(0, 150);
    Grid->setColWidths(1, 235);
    Grid->setColWidths(2, 215);
}

// The IoT models whose pager transmits, but the button model.
bool TIotListFrame::pageShown(const TPageContext &context) const
{
    return inSoftModeSet(iotModels, context.model) && context.model != SMVorloButton
           && !context.host.modelOptions(context.model).noVeskTX;
}

// Only a page's own groups fold (the status page's centres and displayable
// statuses, folded at start); entry titles and vector headers do not.
bool TIotListFrame::groupFoldable(int headerRow) const
{
    // The inherited test comes first and can still refuse; the bounds then guard the table lookup.
    const std::vector<TRowDef> &rows = rowTable();
    return TStringGridFrameWithIotMsgParams::groupFoldable(headerRow) && headerRow >= 0
           && headerRow < int(rows.size()) && rows[size_t(headerRow)].startsFolded;
}

// The default for a list without rows of its own: it adds no failure to testParams.
bool TIotListFrame::checkOwnRows(TVorloE2P &)
{
    return true;
}

// Checks one entry as stored in the image and marks its cells. All parts are judged before the
// result is combined, so several errors show at once.
bool TIotListFrame::checkEntry(TVorloE2P &image, int n)
{
    const std::string prefix = entryPrefix(n);
    // Without one grid row per table row the marks would land on wrong cells, so only the verdict
    // is worked out.
    const bool marking = Grid->RowCount() == int(rowTable().size());
    const auto mark = [&](const std::string &name, int col, bool inError) {
        if (marking)
            setCellError(col, rowOf(prefix + name), QString(), inError);
    };
    const TIoT_NamedVectorRecipients entry = FList.read(image, n);
    // The marks are cleared as well, or an entry whose text was emptied after a failed check would
    // stay in error.
    if (!inUse(entry)) {
        // Not in use: nothing of it is checked.
        mark("display", valueCol, false);
        if (FList.recipientChoice)
            mark("choice", valueCol, false);
        TIotVectorRows::clearMarks(*this, prefix + "vector1.");
        TIotVectorRows::clearMarks(*this, prefix + "vector2.");
        return true;
    }
    // The row definition is used without a null test: placeEntries must have put this entry's rows
    // in the table before an entry in use is checked.
    const TValueDef &display = rowDef(prefix + "display")->value;
    const bool textOk = textIsValid(display, display.getText(image, 0), image.alphabet());
    mark("display", valueCol, !textOk);
    bool ok = TIotVectorRows::check(*this, entryVector(n, 0), image, prefix + "vector1.");
    ok = TIotVectorRows::check(*this, entryVector(n, 1), image, prefix + "vector2.") && ok;
    // An entry in use needs a vector with a transport.
    const bool noTransport = entry.vector1.theType == Iot_t_disabled && entry.vector2.theType == Iot_t_disabled;
    // Comes after the two vector checks, which judge the same recipient cells and could otherwise
    // undo these marks. One vector with a transport is enough: vector 1 disabled and vector 2
    // active passes.
    if (noTransport) {
        mark("vector1.recipient", valueCol, true);
        mark("vector2.recipient", valueCol, true);
    }
    return textOk && ok && !noTransport;
}

bool TIotListFrame::testParams()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return false;
    // Each later check stands left of the &&, so a failure in one entry does not keep the
    // following ones from being checked and marked.
    bool ok = checkDeclaredRows();
    ok = checkOwnRows(*image) && ok;
    for (int n = 0; n < entryCount; ++n)
        ok = checkEntry(*image, n) && ok;
    checkTail();
    host().updateSaveAndProgEnabled(false);
    return ok;
}

// Only an empty message is refused in the editor; what a text contains is left to the page's
// check.
bool TIotListFrame::isMessageTextValid(const TValueDef &, const QString &editorText)
{
    return !editorText.isEmpty();
}

void TIotListFrame::testKitParams()
{
    testParams();
}
