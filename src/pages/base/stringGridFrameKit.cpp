// The page kit's side of the grid page base: filling, editing, checking and
// writing back the cells described by a page's row or column table.
#include "pages/base/stringGridFrame.h"

#include <algorithm>
#include <QScopedValueRollback>

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

using namespace jov::pages;

namespace {
constexpr int labelCol = 0;
} // namespace

// Value cells start at column 1 when the table has record columns. Otherwise the declared column
// is used, raised to at least 1 so that a value never lands on the label in column 0: a valueCol
// of 0 gives 1, a valueCol of 3 stays 3.
int TStringGridFrame::kitValueCol() const
{
    return FRecordColumns.count > 0 ? 1 : std::max(FRecordColumns.valueCol, 1);
}

// Resolves a label by where its text comes from. A label that lacks what its source needs (no
// text, no maker, no page) gives an empty string instead of failing, so callers can put the result
// straight into a cell.
QString TStringGridFrame::labelText(const TLabel &label) const
{
    switch (label.source) {
    case TLabel::Source::app:
        return getApplicationString(label.index);
    case TLabel::Source::own: {
        const int index = label.index >= 0 || !label.text ? label.index : ownTextIndex(label.text);
        if (index >= 0 && index < ownTexts.size())
            return ownTexts[index];
        return label.text ? QString::fromUtf8(label.text) : QString();
    }
    case TLabel::Source::fixed:
        return QString::fromUtf8(label.text);
    case TLabel::Source::made:
        return label.make ? label.make(*this) : QString();
    case TLabel::Source::otherPage:
        return label.page && label.text ? FHost.pageRowLabel(label.page, label.text) : QString();
    case TLabel::Source::none:
        break;
    }
    return QString();
}

QString TStringGridFrame::lengthHint(const TValueDef &def) const
{
    // A definition without a hint of its own gets a general application text. Otherwise its hint
    // is a format whose first argument is the minimum length.
    if (def.lengthHint.source == TLabel::Source::none)
        return getApplicationString(56);
    return formatText(labelText(def.lengthHint), {qint64(def.minLength)});
}

// Compares addresses, not contents, so def must be a reference into FRows itself: a copy of a
// definition is not found and gives -1. A field inside a row of fields answers with the number of
// the row that holds it.
int TStringGridFrame::kitRowOf(const TValueDef &def) const
{
    for (int r = 0; r < int(FRows.size()); ++r) {
        if (&FRows[r].value == &def)
            return r;
        for (const TRowDef &field : FRows[r].fields)
            if (&field.value == &def)
                return r;
    }
    return -1;
}

// Reads the page's text list object before ownTexts, so a label follows what that object holds now
// even when takeOwnTextsFromLanguage has not run since. An unknown name gives an empty string, and
// the name of a field gives the label of its whole row.
QString TStringGridFrame::rowLabel(std::string_view name) const
{
    const TRowDef *row = rowDef(name);
    if (!row)
        return QString();
    const TLabel &label = row->label;
    if (label.source == TLabel::Source::own && fixedColsStrings && label.index >= 0
        && label.index < fixedColsStrings->contenu().size())
        return fixedColsStrings->contenu()[label.index];
    return labelText(label);
}

// Searches the built-in list, not ownTexts, because ownTexts may be translated while both keep the
// same line order. With built-in lines A, B and shown lines X, Y, looking up B gives 1, which is Y
// in ownTexts. Of equal lines the first is found, and -1 means there is none.
int TStringGridFrame::ownTextIndex(const char *builtIn) const
{
    const QString text = QString::fromUtf8(builtIn);
    return FBuiltInOwnTexts.isEmpty() ? ownTexts.indexOf(text) : FBuiltInOwnTexts.indexOf(text);
}

// Row names are tried first, then the names of fields, whose stored cell holds column and row as x
// and y. The result is -1 for an unknown name, so check it before using it as an index.
int TStringGridFrame::rowOf(std::string_view name) const
{
    const auto found = FRowNames.find(name);
    if (found != FRowNames.end())
        return found->second;
    const auto field = FFieldCells.find(name);
    return field == FFieldCells.end() ? -1 : field->second.y();
}

// Gives the field's own cell, or for a row the first of its value columns. An unknown name gives
// (-1, -1). Fields are looked up before rows here, the reverse of rowOf, so a name should not be
// shared between a row and a field.
QPoint TStringGridFrame::valueCellOf(std::string_view name) const
{
    const auto field = FFieldCells.find(name);
    if (field != FFieldCells.end())
        return field->second;
    const int row = rowOf(name);
    return row < 0 ? QPoint(-1, -1) : QPoint(kitColumnsOfRow(row).first, row);
}

// Maps a cell to the definition that governs it. In a row with three fields, column 2 gives
// fields[1], and columns 0 and 4 give the row itself. The fields of a Group row are only column
// titles, so they are never returned. The result is null only for a row outside the table, which
// is why callers test the range before dereferencing it.
const TRowDef *TStringGridFrame::cellRow(int ACol, int ARow) const
{
    if (ARow < 0 || ARow >= int(FRows.size()))
        return nullptr;
    const TRowDef &row = FRows[ARow];
    if (!row.fields.empty() && row.value.kind != TValueKind::Group && ACol >= 1 && ACol <= int(row.fields.size()))
        return &row.fields[ACol - 1];
    return &row;
}

// The pointer goes into FRows and is good only until the table is set again. For a field's name it
// gives the surrounding row, not the field.
const TRowDef *TStringGridFrame::rowDef(std::string_view name) const
{
    const int row = rowOf(name);
    return row < 0 ? nullptr : &FRows[row];
}

// Keeps the texts in three places with the same line numbers: the built-in list, used to find a
// line by its text; the named list object, which may be given another language; and ownTexts, from
// which labels are read. The list object is created once and then reused by later calls.
void TStringGridFrame::setOwnTexts(const QStringList &builtIn, const char *listName)
{
    FBuiltInOwnTexts = builtIn;
    if (!fixedColsStrings)
        fixedColsStrings = new TStringsMemory(this);
    fixedColsStrings->setObjectName(QString::fromLatin1(listName));
    fixedColsStrings->setContenu(builtIn);
    ownTexts = builtIn;
}

void TStringGridFrame::takeOwnTextsFromLanguage()
{
    if (!fixedColsStrings)
        return;
    ownTexts = fixedColsStrings->contenu();
    // A file of an older version may hold fewer lines: the rest stay built in.
    for (int i = int(ownTexts.size()); i < int(FBuiltInOwnTexts.size()); ++i)
        ownTexts.append(FBuiltInOwnTexts[i]);
}

// The limits alone: the unit shown beside the cell is not repeated.
QString TStringGridFrame::rangeHint(const TValueDef &def) const
{
    return formatText(getApplicationString(55), {qint64(def.range.min), qint64(def.range.max), QString(), QString()});
}

// Builds the context that the table's conditions and hooks are called with. Without a current
// image it returns false and leaves the pointer as it was, so the context may be dereferenced only
// after a true result.
bool TStringGridFrame::pageContext(std::unique_ptr<TPageContext> &context) const
{
    TVorloE2P *image = FHost.currentImage();
    if (!image)
        return false;
    context = std::make_unique<TPageContext>(TPageContext{*image, FHost, image->softMode()});
    return true;
}

bool TStringGridFrame::pageShown(const TPageContext &) const
{
    return true;
}

// Installs a row table in a fixed order: label indexes first, then the rows, then the name maps,
// and the groups last because they are resolved through those maps. A page gives either a list of
// lines or texts to go before the labels, not both. The grid shows the new table only after
// initKitGrid has run.
void TStringGridFrame::setRowTable(std::vector<TRowDef> rows, const TOwnTexts &own, TRecordColumns records)
{
    FRecordColumns = records;
    // The greyed ticks are remembered by column and row, and those positions mean nothing in the
    // new table.
    FUnheldTicks.clear();
    // The page's own text list, as language files hold it: the texts
    // before, the rows' own labels in table order, the texts after; or the
    // page's lines, each the label of the rows it names.
    QStringList list = own.before;
    Q_ASSERT_X(own.list.empty() || own.before.isEmpty(), "setRowTable", "a list and texts before it");
    std::vector<bool> placed(rows.size(), false);
    for (const TOwnEntry &entry : own.list) {
        // One line is appended per entry, so the size before the append is the line number that
        // the entry's rows will carry.
        const int index = int(list.size());
        QString text = entry.text ? QString::fromUtf8(entry.text) : QString();
        bool found = entry.text != nullptr;
        // One line may label several rows. The entry's own text is preferred; without it the first
        // named row that has a label text supplies it. If an entry without text names rows A and
        // B, A's text becomes the line and both rows get the same index.
        for (const std::string &name : entry.rows)
            for (size_t r = 0; r < rows.size(); ++r)
                if (rows[r].name == name && rows[r].label.source == TLabel::Source::own) {
                    if (!found && rows[r].label.text)
                        text = QString::fromUtf8(rows[r].label.text);
                    found = found || rows[r].label.text;
                    rows[r].label.index = index;
                    placed[r] = true;
                }
        Q_ASSERT_X(found, "setRowTable", entry.rows.empty() ? "an empty line" : entry.rows.front().c_str());
        list << text;
    }
    // Rows that no entry placed get their lines here in table order. With two texts before and
    // three such rows, their indexes are 2, 3 and 4. A row without a label text keeps the index it
    // was declared with.
    for (size_t r = 0; r < rows.size(); ++r)
        if (!placed[r] && rows[r].label.source == TLabel::Source::own && rows[r].label.text) {
            rows[r].label.index = int(list.size());
            list << QString::fromUtf8(rows[r].label.text);
        }
    // A page that sets its table again (for another model) with the same
    // texts keeps those of the language shown.
    list += own.after;
    // An empty list leaves the earlier texts alone. Otherwise the texts are replaced when the
    // lines differ, when there is no list object yet, or when the list's name has changed.
    if (!list.isEmpty()
        && (list != FBuiltInOwnTexts || !fixedColsStrings || fixedColsStrings->objectName() != QLatin1String(own.name)))
        setOwnTexts(list, own.name);
    FRows = std::move(rows);
    // A page is described by rows or by columns, never both at once; setColumnTable clears the
    // rows in the same way. The rest of the kit picks its layout by which of the two is not empty.
    FColumns.clear();
    FRowNames.clear();
    FFieldCells.clear();
    for (int r = 0; r < int(FRows.size()); ++r) {
        if (!FRows[r].name.empty()) {
            // With a duplicate name the first row keeps it, because emplace does not overwrite.
            // The assertion reports this in debug builds only, and the cast to void keeps release
            // builds free of an unused variable warning.
            const bool unique = FRowNames.emplace(FRows[r].name, r).second;
            Q_ASSERT_X(unique, "setRowTable", FRows[r].name.c_str());
            (void)unique;
        }
        // Field k sits in column k + 1, right of the label. This must agree with cellRow and
        // kitColumnsOfRow, which rely on the same mapping.
        for (int k = 0; k < int(FRows[r].fields.size()); ++k)
            if (!FRows[r].fields[k].name.empty())
                FFieldCells.emplace(FRows[r].fields[k].name, QPoint(k + 1, r));
        // A row of fields needs its table's record columns.
        Q_ASSERT_X(FRows[r].fields.empty() || FRecordColumns.count >= int(FRows[r].fields.size()), "setRowTable",
                   FRows[r].name.c_str());
    }
    // This has to be a second pass: a row may name a header that stands further down, so the names
    // must all be registered before the first one is resolved. Rows without a group name keep the
    // group number they were given.
    for (TRowDef &row : FRows) {
        if (!row.groupName.empty()) {
            row.group = rowOf(row.groupName);
            Q_ASSERT_X(row.group >= 0, "setRowTable", row.groupName.c_str());
        }
        // A record row needs its table's record columns.
        Q_ASSERT_X(!row.perRecord || FRecordColumns.count > 0, "setRowTable", row.name.c_str());
    }
}

// Gives the first and last value column of a row, both included. A row outside the table gets a
// last column one below the first, so loops over the range run zero times and cell tests against
// it fail.
std::pair<int, int> TStringGridFrame::kitColumnsOfRow(int ARow) const
{
    const int valueCol = kitValueCol();
    if (ARow < 0 || ARow >= int(FRows.size()))
        return {valueCol, valueCol - 1};
    const TRowDef &row = FRows[ARow];
    if (!row.fields.empty() && row.value.kind != TValueKind::Group)
        return {1, int(row.fields.size())};
    if (FRecordColumns.count <= 0 || !row.perRecord)
        return {valueCol, valueCol};
    // A negative recordCount means that the row uses all the record columns; a larger one is cut
    // to what the table has. With eight record columns, -1 and 10 both give eight, and 3 gives
    // three.
    const int records = row.recordCount >= 0 ? std::min(row.recordCount, FRecordColumns.count) : FRecordColumns.count;
    return {recordCol(0), recordCol(records - 1)};
}

// Tells whether a single record or field is greyed while its row may still be enabled. Cells that
// hold no value, definitions without a condition and a missing image all count as not disabled.
// The range tests come first because cellRow is dereferenced below.
bool TStringGridFrame::isRecordCellDisabled(int ACol, int ARow) const
{
    if (ARow < 0 || ARow >= int(FRows.size()))
        return false;
    const auto [first, last] = kitColumnsOfRow(ARow);
    if (ACol < first || ACol > last)
        return false;
    const TRowDef &row = *cellRow(ACol, ARow);
    if (!row.recordEnabled)
        return false;
    std::unique_ptr<TPageContext> context;
    return pageContext(context) && !row.recordEnabled(*context, row.perRecord ? ACol - recordCol(0) : 0);
}

// Runs the rules declared in the table on the image and marks the faulty cells. It goes on after a
// fault so that the marks of the later cells are brought up to date too. Without an image there is
// nothing to break, so the result is true.
bool TStringGridFrame::checkDeclaredRows()
{
    TVorloE2P *image = FHost.currentImage();
    std::unique_ptr<TPageContext> context;
    if (!image || !pageContext(context))
        return true;
    // The rules hold on the image, the page shown or not; the cells are
    // marked once the grid is filled.
    const bool marking = Grid->RowCount() == int(FRows.size());
    bool result = true;
    for (int r = 0; r < int(FRows.size()); ++r) {
        // One check per record of a record row (per field of a row of
        // fields), each marking its own cell.
        const auto [first, last] = kitColumnsOfRow(r);
        for (int c = first; c <= last; ++c) {
            const TRowDef &row = *cellRow(c, r);
            if (!row.checkedByPage && !row.hooks.check && !row.hooks.recordCheck)
                continue;
            // Only a record row has a record number; a field or a single value is read at index 0.
            const int index = row.perRecord ? c - recordCol(0) : 0;
            QString hint;
            // A greyed record keeps an empty hint: it counts as valid, and any mark it had before
            // is cleared below.
            const bool enabled = !row.recordEnabled || row.recordEnabled(*context, index);
            // The limits are tested first, then the row's own check, then the check per record.
            // Each later one runs only while the hint is still empty, so a cell shows the first
            // fault found.
            if (enabled && row.checkedByPage && row.checkedWhen(*context)
                && !storedIsValid(row.value, row.value.getNumber(*image, index)))
                hint = formatText(getApplicationString(55),
                                  {qint64(row.value.range.min), qint64(row.value.range.max), QString(), QString()});
            if (enabled && hint.isEmpty() && row.hooks.check)
                hint = row.hooks.check(*context);
            if (enabled && hint.isEmpty() && row.perRecord && row.hooks.recordCheck)
                hint = row.hooks.recordCheck(*context, index);
            if (marking)
                setCellError(c, r, hint, !hint.isEmpty());
            result = result && hint.isEmpty();
        }
    }
    return result;
}

// Installs a record list with one column per value and one row per record. Run initKitGrid
// afterwards: it works out which columns are shown and how many records there are, and kitValueAt
// depends on both.
void TStringGridFrame::setColumnTable(std::vector<TColumnDef> columns, std::function<int(const TPageContext &)> recordCount,
                                      TRecordLayout layout)
{
    FColumns = std::move(columns);
    FRecordCount = std::move(recordCount);
    FRecordLayout = layout;
    FRows.clear();
}

// The common way from a cell to its definition and, if index is given, to the record number in the
// image. Null means that the cell holds no table value: a label, a unit, a header or an extra row.
// The index is reset to 0 first, so it is defined even then.
const TValueDef *TStringGridFrame::kitValueAt(int ACol, int ARow, int *index) const
{
    if (index)
        *index = 0;
    if (!FRows.empty()) {
        // The range is empty for a row outside the table, so one of the column tests below is met
        // and FRows is not indexed with a bad number.
        const auto [first, last] = kitColumnsOfRow(ARow);
        if (ACol < first || ACol > last || ARow >= Grid->RowCount())
            return nullptr;
        if (index && FRows[ARow].perRecord)
            *index = ACol - recordCol(0);
        return &cellRow(ACol, ARow)->value;
    }
    if (!FColumns.empty()) {
        // Takes off the fixed part to get positions among the shown columns and records. With one
        // fixed column and one header row, cell (3, 5) is shown column 2 of record 4.
        // FShownColumns then leads to the definition, whose number is higher when hidden columns
        // were left out before it.
        const int c = ACol - Grid->FixedCols();
        const int r = ARow - Grid->FixedRows();
        if (c < 0 || c >= int(FShownColumns.size()) || r < 0 || r >= FRecordRows || ARow >= Grid->RowCount())
            return nullptr;
        if (index)
            *index = r;
        return &FColumns[FShownColumns[c]].value;
    }
    return nullptr;
}

// Joins the three reasons for greying: the whole row is disabled, this record is disabled, or the
// image cannot hold the tick when it is flipped. The last set is filled by fillKitCell, so it is
// as fresh as the last fill.
bool TStringGridFrame::kitCellDisabled(int ACol, int ARow) const
{
    return isRowDisabled(ARow) || isRecordCellDisabled(ACol, ARow) || FUnheldTicks.count({ACol, ARow}) > 0;
}

bool TStringGridFrame::tickHeld(const TValueDef &def, TVorloE2P &image, int index, const QString &shown) const
{
    // The flipped value stored into the image and read back, then the value
    // shown stored again (what a row's setter keeps beside the image goes
    // back with it) and the image given back byte for byte: a model or a
    // state whose image has no place for it (a menu the model's layout
    // lacks) reads the value as before.
    const QString flipped = shown.isEmpty() ? QStringLiteral("1") : QString();
    // Both texts must convert before the image is touched, since the value shown has to be stored
    // again afterwards. If either fails, the tick counts as not held.
    std::int64_t stored = 0, kept = 0;
    if (!storedOfCellText(def, flipped, stored, *this) || !storedOfCellText(def, shown, kept, *this))
        return false;
    const TVorloE2P::TVorloE2POctets before = image.bytes();
    def.setNumber(image, index, stored);
    // For a tick shown as "1" the flipped text is empty. If the image has no place for it, reading
    // back still gives "1", the texts differ and the tick is not held.
    const bool held = cellTextOfStored(def, def.getNumber(image, index), *this) == flipped;
    def.setNumber(image, index, kept);
    image.bytes() = before;
    return held;
}

// Tells which columns the value under a cell covers. A value in column 2 with editorColumns 3
// covers 2 to 4, so a question about column 4 gives that whole span, while column 5 lies beyond it
// and stands alone. The search stops at the nearest value on the left.
TGridRect TStringGridFrame::valueCellArea(int ACol, int ARow) const
{
    // The nearest value at or left of the cell: the cell is its own unless
    // that value spans it.
    for (int c = ACol; c >= Grid->FixedCols(); --c)
        if (const TValueDef *def = kitValueAt(c, ARow)) {
            if (c + std::max(def->editorColumns, 1) - 1 >= ACol)
                return {c, ARow, c + std::max(def->editorColumns, 1) - 1, ARow};
            break;
        }
    return {ACol, ARow, ACol, ARow};
}

// Lists the visible cells whose values the kit edits itself. Hidden rows and columns are left out
// by their height and width, so the folding must be applied before this is called for checking.
std::vector<QPoint> TStringGridFrame::kitCells() const
{
    std::vector<QPoint> cells;
    for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
        if (Grid->RowHeights(r) <= 0)
            continue;
        for (int c = Grid->FixedCols(); c < stateCol(); ++c) {
            if (Grid->ColWidths(c) <= 0)
                continue;
            const TValueDef *def = kitValueAt(c, r);
            if (def && def->kind != TValueKind::Group && def->kind != TValueKind::Custom)
                cells.emplace_back(c, r);
        }
    }
    return cells;
}

// Decides whether a cell may become the current one. The order matters: a greyed cell is refused
// before anything else, a page without tables allows the rest, and the page's own cells are
// allowed before the rules for rows can refuse them.
bool TStringGridFrame::kitCellSelectable(int ACol, int ARow) const
{
    if (Grid->getDisabledCell(ACol, ARow))
        return false;
    if (FRows.empty() && FColumns.empty())
        return true;
    for (const QPoint &cell : ownCells())
        if (cell == QPoint(ACol, ARow))
            return true;
    if (!FRows.empty() && ARow >= 0 && ARow < int(FRows.size())) {
        const TRowDef &row = FRows[ARow];
        if (row.value.kind == TValueKind::Group)
            return false;
        // A row of the page's own fills and selects its cells right of its
        // label itself: they act when it opens something on them or writes
        // them back; one that only shows (a title, an explanation, a
        // picture) is never current.
        if (row.value.kind == TValueKind::Custom) {
            if (row.showsOnly)
                return false;
            const auto acts = [](const TRowDef &def) { return bool(def.hooks.select) || bool(def.hooks.writeBack); };
            // A custom row may contain fields of ordinary kinds. Those are selectable as they are,
            // while a custom field needs a select or write-back hook of its own.
            if (const TValueDef *def = kitValueAt(ACol, ARow))
                return def->kind != TValueKind::Custom || acts(*cellRow(ACol, ARow));
            if (!acts(row))
                return false;
            const int valueCol = kitValueCol();
            // Without record columns, the label may span the free columns up to the value. With
            // the value in column 3 and no own cells before it, only column 3 is selectable; if
            // there are own cells, columns 1 to 3 are.
            const bool labelSpan = valueCol > 1 && FRecordColumns.count <= 0 && !rowHasOwnCellsBefore(ARow, valueCol);
            // Cells right of the values are its own only where it says so
            // (ownCells): a vector's name beside its recipient is greyed.
            return ACol >= (labelSpan ? valueCol : 1) && ACol <= valueCol;
        }
    }
    const TValueDef *def = kitValueAt(ACol, ARow);
    return def && def->kind != TValueKind::Group;
}

// Lists the cells that the page itself fills or writes. A hidden custom cell is still listed if it
// has a write-back hook, since its value can be written without being seen. The page's own cells
// are appended as they come, without a test for duplicates.
std::vector<QPoint> TStringGridFrame::customCells() const
{
    std::vector<QPoint> cells;
    for (int r = 0; r < int(FRows.size()) && r < Grid->RowCount(); ++r) {
        const auto [first, last] = kitColumnsOfRow(r);
        for (int c = first; c <= last; ++c) {
            const TRowDef &row = *cellRow(c, r);
            if (row.value.kind == TValueKind::Custom && (row.hooks.writeBack || Grid->RowHeights(r) > 0))
                cells.emplace_back(c, r);
        }
    }
    const std::vector<QPoint> own = ownCells();
    cells.insert(cells.end(), own.begin(), own.end());
    return cells;
}

// Distinguishes three outcomes: written, refused, and none, where the cell has nothing that writes
// it back. A custom cell of a row table is settled by its hook alone; other cells are looked for
// among the page's own.
TStringGridFrame::TCustomWrite TStringGridFrame::writeCustomCell(int ACol, int ARow)
{
    const auto verdict = [](bool written) { return written ? TCustomWrite::written : TCustomWrite::refused; };
    const TValueDef *def = kitValueAt(ACol, ARow);
    if (def && def->kind == TValueKind::Custom && ARow < int(FRows.size())) {
        const TRowDef &row = *cellRow(ACol, ARow);
        if (!row.hooks.writeBack)
            return TCustomWrite::none;
        return verdict(row.hooks.writeBack(ACol, ARow));
    }
    for (const QPoint &cell : ownCells())
        if (cell == QPoint(ACol, ARow))
            return verdict(writeOwnCell(ACol, ARow));
    return TCustomWrite::none;
}

// Stores a value by opening its editor and closing it again. A disabled cell counts as accepted
// because it has nothing to write. Use it for cells whose editor stays open: on a tick,
// openKitEditor toggles the value and returns false.
bool TStringGridFrame::writeBackThroughEditor(int ACol, int ARow)
{
    if (isRowDisabled(ARow) || isRecordCellDisabled(ACol, ARow))
        return true;
    if (!openKitEditor(ACol, ARow))
        return false;
    // The verdict is taken before the editor is hidden, because kitEditorAccepts answers false for
    // an editor that is not visible.
    const bool accepted = kitEditorAccepts();
    hideActiveCtrl();
    return accepted;
}

const char *TStringGridFrame::customClickNormalises(int ACol, int ARow) const
{
    const TValueDef *def = kitValueAt(ACol, ARow);
    return def && def->kind == TValueKind::Custom ? def->normalisesOnWrite : nullptr;
}

// Gives the declared reason why writing the cell back may change the stored form, or null. The
// table's definition is asked first, then the page for cells of its own.
const char *TStringGridFrame::customCellNormalises(int ACol, int ARow) const
{
    if (const char *reason = customClickNormalises(ACol, ARow))
        return reason;
    for (const QPoint &cell : ownCells())
        if (cell == QPoint(ACol, ARow))
            return ownCellNormalises(ACol, ARow);
    return nullptr;
}

// Builds the grid again from the table in one of three layouts: records across, one value per row
// with its unit, or records down. Without an image the labels and titles still appear but no
// values are filled. The open editor is closed first because the cell it stands on is about to be
// rebuilt.
void TStringGridFrame::initKitGrid()
{
    hideActiveCtrl();
    std::unique_ptr<TPageContext> context;
    const bool haveImage = pageContext(context);
    if (!FRows.empty() && FRecordColumns.count > 0) {
        // A transposed record table: one column per record.
        const int records = FRecordColumns.count;
        setGridSize(1, 0, recordCol(records), int(FRows.size()));
        Grid->setColWidths(labelCol, FRecordColumns.labelWidth);
        for (int k = 0; k < records; ++k)
            Grid->setColWidths(recordCol(k), FRecordColumns.width);
        for (int r = 0; r < int(FRows.size()); ++r) {
            const TRowDef &row = FRows[r];
            Grid->setCells(labelCol, r, labelText(row.label));
            // In a group header the fields only carry titles for the record columns below it, cut
            // off at the last record column.
            if (row.value.kind == TValueKind::Group)
                for (int k = 0; k < int(row.fields.size()) && k < records; ++k)
                    Grid->setCells(recordCol(k), r, labelText(row.fields[k].label));
            if (row.recordTitle.source != TLabel::Source::none) {
                const QString title = labelText(row.recordTitle);
                // The same limit as in kitColumnsOfRow, so that only columns with a value get a
                // title. Titles count from 1: record 0 is shown as number 1.
                const int titled = row.recordCount >= 0 ? std::min(row.recordCount, records) : records;
                for (int k = 0; k < titled; ++k)
                    Grid->setCells(recordCol(k), r, formatText(title, {qint64(k + 1)}));
            }
            const auto [first, last] = kitColumnsOfRow(r);
            for (int c = first; haveImage && c <= last; ++c)
                fillKitCell(c, r);
        }
    } else if (!FRows.empty()) {
        const int valueCol = kitValueCol();
        const int unitCol = valueCol + 1;
        setGridSize(1, 0, unitCol + 1, int(FRows.size()));
        Grid->setColWidths(labelCol, 320);
        Grid->setColWidths(valueCol, 220);
        Grid->setColWidths(unitCol, 70);
        for (int r = 0; r < int(FRows.size()); ++r) {
            const TRowDef &row = FRows[r];
            Grid->setCells(labelCol, r, labelText(row.label));
            if (row.value.kind == TValueKind::Number)
                Grid->setCells(unitCol, r, labelText(row.value.unit));
            if (haveImage)
                fillKitCell(valueCol, r);
        }
    } else {
        FShownColumns.clear();
        std::vector<bool> hidden;
        for (int i = 0; i < int(FColumns.size()); ++i) {
            // Without an image the conditions cannot be asked, so each column is shown. A kept
            // hidden column holds its place with width -1. If the second of four columns is
            // hidden, keeping it gives 0, 1, 2, 3; dropping it gives 0, 2, 3 and moves the later
            // columns left.
            const bool shown = !haveImage || FColumns[i].shown(*context);
            if (shown || FRecordLayout.keepHiddenColumns) {
                FShownColumns.push_back(i);
                hidden.push_back(!shown);
            }
        }
        const int records = haveImage && FRecordCount ? std::max(FRecordCount(*context), 0) : 0;
        // A list without a header row (the text lists) starts at row 0.
        const int headerRows = std::max(FRecordLayout.headerRows, 0);
        // Must be set before the cells are filled, since kitValueAt refuses rows beyond it. With
        // one header row, ten records and two extra rows the grid has 13 rows; rows 1 to 10 hold
        // records, and the extra rows 11 and 12 have no table value.
        FRecordRows = records;
        setGridSize(1, headerRows, int(FShownColumns.size()) + 1,
                    headerRows + records + std::max(FRecordLayout.extraRows, 0));
        Grid->setColWidths(0, 40);
        for (int c = 0; c < int(FShownColumns.size()); ++c) {
            Grid->setColWidths(c + 1, hidden[c] ? -1 : FColumns[FShownColumns[c]].width);
            if (headerRows > 0)
                Grid->setCells(c + 1, 0, labelText(FColumns[FShownColumns[c]].title));
        }
        for (int r = headerRows; r < headerRows + records; ++r) {
            Grid->setCells(0, r, QString::number(r - headerRows + 1));
            for (int c = 1; c <= int(FShownColumns.size()); ++c)
                fillKitCell(c, r);
        }
    }
    setRetractedRows();
    // The first pass sets the heights, so that kitCells below lists only the visible cells for
    // checking.
    applyFolding();
    if (haveImage)
        for (const QPoint &cell : kitCells())
            checkKitCell(cell.x(), cell.y());
    // The second pass uses the marks just set: a row found in error comes back into view in its
    // folded group unless foldsHideMarkedRows is set.
    applyFolding();
    // Tells the page's tests that they run as part of a fill and not after an edit. The flag goes
    // back to its former value when the method returns.
    const QScopedValueRollback<bool> filling(FKitFilling, true);
    testKitParams();
}

// Fills the existing cells again from the image without rebuilding the grid. The number of records
// and the choice of shown columns stay as initKitGrid left them; a change in either needs a new
// initKitGrid.
void TStringGridFrame::refreshKitRows()
{
    if (!FHost.currentImage())
        return;
    if (FRows.empty() && !FColumns.empty()) {
        const int first = std::max(FRecordLayout.headerRows, 0);
        for (int r = first; r < first + FRecordRows && r < Grid->RowCount(); ++r)
            for (int c = 1; c <= int(FShownColumns.size()) && c < Grid->ColCount(); ++c)
                fillKitCell(c, r);
        for (const QPoint &cell : kitCells())
            checkKitCell(cell.x(), cell.y());
        return;
    }
    // The grid must already have the table's rows; before the first fill, or while it shows
    // something else, nothing is touched.
    if (FRows.empty() || Grid->RowCount() != int(FRows.size()))
        return;
    for (int r = 0; r < int(FRows.size()); ++r) {
        const auto [first, last] = kitColumnsOfRow(r);
        for (int c = first; c <= last; ++c)
            fillKitCell(c, r);
    }
    applyFolding();
    for (const QPoint &cell : kitCells())
        checkKitCell(cell.x(), cell.y());
    applyFolding();
}

// Copies one value from the image into its cell. It is the counterpart of writeKitCell, and both
// must use the same conversions or an unchanged cell would not write back the value it was read
// from.
void TStringGridFrame::fillKitCell(int ACol, int ARow)
{
    int index = 0;
    const TValueDef *def = kitValueAt(ACol, ARow, &index);
    TVorloE2P *image = FHost.currentImage();
    if (!def || !image)
        return;
    switch (def->kind) {
    case TValueKind::Boolean:
    case TValueKind::Number:
    case TValueKind::List:
        Grid->setCells(ACol, ARow, cellTextOfStored(*def, def->getNumber(*image, index), *this));
        // A tick is tested again at each fill because another value may decide whether the image
        // has a place for it. The test needs the text just put in the cell, so it must follow
        // setCells. Rows that keep their own state are left out.
        if (def->kind == TValueKind::Boolean && !FRows.empty() && !cellRow(ACol, ARow)->keepsOwnState) {
            if (tickHeld(*def, *image, index, Grid->Cells(ACol, ARow)))
                FUnheldTicks.erase({ACol, ARow});
            else
                FUnheldTicks.insert({ACol, ARow});
        }
        break;
    case TValueKind::Text:
        Grid->setCells(ACol, ARow, def->getText(*image, index));
        break;
    case TValueKind::IotMessage:
        Grid->setCells(ACol, ARow, msgFieldsFromE2PString(def->getText(*image, index)));
        break;
    case TValueKind::Custom:
        // A hook in the row table takes the place of the page's general method. The test for rows
        // comes first because a column table has no row for cellRow to return.
        if (!FRows.empty() && cellRow(ACol, ARow)->hooks.fill)
            cellRow(ACol, ARow)->hooks.fill(ACol, ARow);
        else
            fillCustomCell(ACol, ARow, index);
        break;
    case TValueKind::Group:
        break;
    }
}

// Tells whether a fault in this cell should be marked. Texts are marked unless the row accepts any
// text. Numbers, ticks and choices are marked only while the page check covers the row, so that
// the marks and the page's verdict agree.
bool TStringGridFrame::kitCellMarkedByPageCheck(int ACol, int ARow) const
{
    if (FRows.empty() || ARow < 0 || ARow >= int(FRows.size()))
        return true;
    const TRowDef &row = *cellRow(ACol, ARow);
    if (row.value.kind == TValueKind::Text)
        return !row.acceptsAnyText;
    if (row.value.kind != TValueKind::Boolean && row.value.kind != TValueKind::Number
        && row.value.kind != TValueKind::List)
        return true;
    std::unique_ptr<TPageContext> context;
    return row.checkedByPage && pageContext(context) && row.checkedWhen(*context);
}

bool TStringGridFrame::kitCellHoldsValidValue(int ACol, int ARow)
{
    QString hint;
    return kitCellValid(ACol, ARow, hint);
}

// Judges numbers, ticks and choices by the value in the image, but texts and messages by what the
// cell shows. A text that was refused and not stored is therefore still judged as the user sees
// it.
bool TStringGridFrame::kitCellValid(int ACol, int ARow, QString &hint)
{
    int index = 0;
    const TValueDef *def = kitValueAt(ACol, ARow, &index);
    TVorloE2P *image = FHost.currentImage();
    hint.clear();
    if (!def || !image)
        return true;
    bool valid = true;
    // The general hint, kept for ticks, choices and texts with no more precise reason. It is
    // cleared at the end when the value proves valid.
    hint = getApplicationString(56);
    switch (def->kind) {
    case TValueKind::Boolean:
    case TValueKind::List:
        valid = storedIsValid(*def, def->getNumber(*image, index));
        break;
    case TValueKind::Number:
        valid = storedIsValid(*def, def->getNumber(*image, index));
        hint = rangeHint(*def);
        break;
    case TValueKind::IotMessage:
        valid = isMessageTextValid(*def, Grid->Cells(ACol, ARow));
        hint = getApplicationString(360);
        break;
    case TValueKind::Text: {
        const QString text = Grid->Cells(ACol, ARow);
        valid = textIsValid(*def, text, image->alphabet());
        // A text that could be stored but is too short gets the length hint: with a minimum of 4,
        // "12" is such a case. An empty text where none is allowed has its own hint, used when the
        // length hint does not apply.
        if (!valid && text.size() < def->minLength && textIsStorable(*def, text, image->alphabet()))
            hint = lengthHint(*def);
        else if (text.isEmpty() && !def->mayBeEmpty)
            hint = getApplicationString(65);
        break;
    }
    default:
        return true;
    }
    if (valid)
        hint.clear();
    return valid;
}

void TStringGridFrame::checkKitCell(int ACol, int ARow)
{
    const TValueDef *def = kitValueAt(ACol, ARow);
    if (!def || !FHost.currentImage() || def->kind == TValueKind::Group || def->kind == TValueKind::Custom)
        return;
    // A greyed record is not checked; a number, a tick or a choice is
    // marked only where the page check holds its row to its limits (a row
    // the check leaves out, or while its condition does not hold, shows no
    // fault the page would not report).
    QString hint;
    const bool valid = isRecordCellDisabled(ACol, ARow) || !kitCellMarkedByPageCheck(ACol, ARow)
                       || kitCellValid(ACol, ARow, hint);
    setCellError(ACol, ARow, valid ? QString() : hint, !valid);
}

// Stores the cell's text in the image. On false the image is unchanged and the text stays in the
// cell, so callers that replaced the text must put the old one back, as openKitEditor and
// valuesListBoxClick do.
bool TStringGridFrame::writeKitCell(int ACol, int ARow)
{
    int index = 0;
    const TValueDef *def = kitValueAt(ACol, ARow, &index);
    TVorloE2P *image = FHost.currentImage();
    if (!def || !image)
        return false;
    const QString text = Grid->Cells(ACol, ARow);
    switch (def->kind) {
    case TValueKind::Boolean:
    case TValueKind::Number:
    case TValueKind::List: {
        std::int64_t stored = 0;
        // A text that matches no item is accepted only when the image already holds a value beyond
        // the items and the cell still shows the label for it. That value is then left untouched
        // and the write counts as done.
        if (!storedOfCellText(*def, text, stored, *this)) {
            // A value beyond the items is kept as the pager holds it.
            if (!isBeyondItems(*def, def->getNumber(*image, index)) || text != labelText(def->beyondItems))
                return false;
        } else {
            def->setNumber(*image, index, stored);
        }
        break;
    }
    case TValueKind::Text:
        // Storable is a weaker test than valid: a short text is kept so that the user can finish
        // it later. The cell is then checked again, and the early return keeps the clearing of
        // marks below from wiping the result.
        if (!textIsStorable(*def, text, image->alphabet()))
            return false;
        def->setText(*image, index, text);
        // A text kept although too short stays marked.
        checkKitCell(ACol, ARow);
        return true;
    case TValueKind::IotMessage:
        // A text made only of fields is stored even when the page's check
        // refuses it (the fill marks it).
        if (!removeMsgFieldMarkers(text).isEmpty() && !isMessageTextValid(*def, text))
            return false;
        def->setText(*image, index, msgFieldsToE2PString(text));
        break;
    default:
        return false;
    }
    setCellError(ACol, ARow, QString(), false);
    return true;
}

// Without an image there is no alphabet to ask for, so a fixed one stands in and the text can
// still be judged.
bool TStringGridFrame::isMessageTextValid(const TValueDef &def, const QString &editorText)
{
    TVorloE2P *image = FHost.currentImage();
    return textIsValid(def, editorText, image ? image->alphabet() : AlphaVWP);
}

// The steps after a successful edit, in this order: the page writes its own values first, so that
// the comparison in noteEditWritten includes them; then the rows are filled again, since one value
// can show, grey or change others; the page's tests come last and see the final cells.
void TStringGridFrame::kitValueWritten()
{
    writeBackPage();
    noteEditWritten();
    refreshKitRows();
    testKitParams();
}

void TStringGridFrame::noteEditWritten()
{
    // An editor closed without a change (Escape, or Return on the value it
    // opened with) stored nothing: the personalisation stays unmodified.
    const TVorloE2P *image = FHost.currentImage();
    const auto &bytes = image ? image->bytes() : TVorloE2P::TVorloE2POctets{};
    // The sizes are compared before the bytes, so that std::equal does not read past the end of
    // the saved copy. With no image to compare, the edit counts as a change.
    if (!image || FImageAtEdit.size() != qsizetype(bytes.size())
        || !std::equal(bytes.begin(), bytes.end(), reinterpret_cast<const quint8 *>(FImageAtEdit.constData())))
        FHost.setPersoModified(true);
    // The image the editor opened on is kept until the next editor opens: a
    // closing that writes back twice (Escape, then the page's own
    // write-back) compares with it both times.
}

// Passes each shown number, tick and choice through its cell and back into the image, so that it
// is stored in the form an edit would give it. Texts, messages and custom cells are not touched.
void TStringGridFrame::writeShownRowsBack()
{
    std::unique_ptr<TPageContext> context;
    if (FRows.empty() || Grid->RowCount() != int(FRows.size()) || !pageContext(context))
        return;
    // The shown rows are fixed before the first write, because storing one value may change the
    // condition of a later row.
    std::vector<bool> shown(FRows.size());
    for (int r = 0; r < int(FRows.size()); ++r)
        shown[r] = FRows[r].shown(*context);
    for (int r = 0; r < int(FRows.size()); ++r) {
        if (!shown[r])
            continue;
        const auto [first, last] = kitColumnsOfRow(r);
        for (int c = first; c <= last; ++c) {
            const TValueDef *def = kitValueAt(c, r);
            if (!def
                || (def->kind != TValueKind::Boolean && def->kind != TValueKind::Number && def->kind != TValueKind::List))
                continue;
            // Filling first makes sure that the image's present value is written, not an older
            // text left in the cell.
            fillKitCell(c, r);
            writeKitCell(c, r);
        }
    }
}

// Looks at the text now in the editor, not at the cell, which still holds the value from before
// the edit. It is true only for a text cell under the kit's own editor.
bool TStringGridFrame::kitEditorTextStorable() const
{
    const TValueDef *def = kitValueAt(ActiveCtrlCell.x(), ActiveCtrlCell.y());
    TVorloE2P *image = FHost.currentImage();
    return FKitEditor && def && image && def->kind == TValueKind::Text
           && textIsStorable(*def, textEditor->text(), image->alphabet());
}

// Handles a click on a table cell. A group header folds or opens, a greyed cell is refused, and
// other values open their editor. CanSelect is left as the caller set it when the cell holds no
// table value.
void TStringGridFrame::selectKitCell(int ACol, int ARow, bool &CanSelect)
{
    int index = 0;
    const TValueDef *def = kitValueAt(ACol, ARow, &index);
    if (!FRows.empty() && ARow >= 0 && ARow < int(FRows.size()) && FRows[ARow].value.kind == TValueKind::Group) {
        if (groupFoldable(ARow))
            setGroupFolded(ARow, !isGroupFolded(ARow));
        // A bar that folds is current once folded or opened (whatever the
        // fold did to the cell current before); a title is not.
        CanSelect = Grid->isBarRow(ARow);
        return;
    }
    if (!def)
        return;
    if (isRowDisabled(ARow) || isRecordCellDisabled(ACol, ARow)) {
        CanSelect = false;
        return;
    }
    // For a tick, openKitEditor has already toggled and stored the value and returns false because
    // no editor remains open. The cell may still become current, hence the second test.
    CanSelect = openKitEditor(ACol, ARow) || def->kind == TValueKind::Boolean;
}

// Starts the editing that suits the value's kind and returns true only if an editor stays open.
// Disabled and hidden cells are refused here as well, since callers other than a click come this
// way.
bool TStringGridFrame::openKitEditor(int ACol, int ARow)
{
    int index = 0;
    const TValueDef *def = kitValueAt(ACol, ARow, &index);
    if (!def || isRowDisabled(ARow) || isRecordCellDisabled(ACol, ARow) || Grid->RowHeights(ARow) <= 0
        || !FHost.currentImage())
        return false;
    // The text editor and the list box are shared by the cells, so an open one is closed before it
    // is reused. The cell's text is read only after that, in case closing changed it.
    if (FActiveCtrl)
        hideActiveCtrl();
    // A row with its own editor opens it in place of its kind's.
    if (!FRows.empty() && cellRow(ACol, ARow)->hooks.select)
        return cellRow(ACol, ARow)->hooks.select(ACol, ARow);
    const QString text = Grid->Cells(ACol, ARow);
    switch (def->kind) {
    case TValueKind::Boolean:
        // A click toggles the value at once.
        Grid->setCells(ACol, ARow, text.isEmpty() ? QStringLiteral("1") : QString());
        // The cell already shows the flipped text because writeKitCell reads from it. If the write
        // is refused, the former text is put back.
        if (writeKitCell(ACol, ARow))
            kitValueWritten();
        else
            Grid->setCells(ACol, ARow, text);
        Grid->viewport()->update();
        return false;
    case TValueKind::Number:
    case TValueKind::Text: {
    {
        // The editor covers every column the value spans.
        const TGridRect area = valueCellArea(ACol, ARow);
        // Hidden columns have a negative width and count as 0, but the line before each further
        // column is still added. Columns of 100, -1 and 80 with a line width of 1 give 100 + 1 +
        // 81 = 182.
        int width = 0;
        for (int c = area.Left; c <= area.Right; ++c)
            width += std::max(Grid->ColWidths(c), 0) + (c > area.Left ? Grid->GridLineWidth() : 0);
        textEditor->resize(std::max(width, 20), textEditor->height());
        showACtrlOnGrid(textEditor, area.Left, ARow, area.Right, ARow, QString());
    }
        FKitEditor = true;
        // A text may allow more or fewer typed characters than are stored; without such a setting
        // the stored maximum applies. For a number the longer of the two limits decides, sign
        // included: -5 to 120 allows three characters and -100 to 99 allows four.
        if (def->kind == TValueKind::Text)
            textEditor->setMaxLength(def->typedLength > 0 ? def->typedLength : def->maxLength);
        else
            textEditor->setMaxLength(std::max(QString::number(def->range.min).size(), QString::number(def->range.max).size()));
        textEditor->setText(text);
        textEditor->selectAll();
        textEditorChange();
        return true;
    }
    case TValueKind::List: {
        valuesListBox->clear();
        // Stays -1 when the cell shows something that is not an item, so no entry is preselected.
        // The label is compared without its note, because the cell never holds the note.
        int current = -1;
        for (const TListItem &item : def->items) {
            const QString label = labelText(item.label);
            if (label == text)
                current = valuesListBox->count();
            valuesListBox->addItem(def->listNote ? label + def->listNote(*FHost.currentImage(), item.stored) : label);
        }
        // Its declared shape; as wide as the column (at least 40 pixels), or
        // as its widest item where one would not fit.
        jov::pages::TListShape shape = def->listShape;
        shape.columns = std::max({shape.columns, def->listColumns, 1});
        shape.minWidth = std::max(shape.minWidth, 40);
        openListOnCell(valuesListBox, ACol, ARow, shape, current);
        FKitEditor = true;
        return true;
    }
    case TValueKind::IotMessage:
        return showMessageEditor(ACol, ARow, *def, index);
    case TValueKind::Custom:
        return selectCustomCell(ACol, ARow, index);
    case TValueKind::Group:
        break;
    }
    return false;
}

// Asks the open editor in its own way: the text editor by its check, the list by whether an entry
// is chosen, a page's editor by the mark last given to it. A hidden or missing editor is never
// accepted.
bool TStringGridFrame::kitEditorAccepts()
{
    if (!FActiveCtrl || !FActiveCtrl->isVisible())
        return false;
    if (FActiveCtrl == textEditor)
        return textEditor->textOk();
    if (FActiveCtrl == valuesListBox)
        return valuesListBox->ItemIndex() >= 0;
    // A page's own editor, as the page drew it.
    if (FActiveCtrl == FMarkedEditor)
        return FMarkedValid;
    return false;
}

void TStringGridFrame::valuesListBoxClick()
{
    const int item = valuesListBox->ItemIndex();
    if (FKitEditor && item >= 0) {
        const QString before = Grid->Cells(ActiveCtrlCell.x(), ActiveCtrlCell.y());
        // The item's own text: a list note is not part of the value.
        const TValueDef *def = kitValueAt(ActiveCtrlCell.x(), ActiveCtrlCell.y());
        // The list was filled in the order of the items, so the entry's position leads back to the
        // item and its plain label. Storing the entry with its note would fail, since the note is
        // not part of an item's text.
        const QString chosen = def && def->listNote && item < int(def->items.size()) ? labelText(def->items[item].label)
                                                                                       : valuesListBox->item(item)->text();
        if (chosen == before) {
            // The entry it opened on: nothing to store.
            hideActiveCtrl();
            kitEditClosedUnchanged();
            Grid->setFocus();
            return;
        }
        Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), chosen);
        // A refused choice puts the former text back, so the cell does not show a value that the
        // image lacks.
        if (writeKitCell(ActiveCtrlCell.x(), ActiveCtrlCell.y()))
            kitValueWritten();
        else
            Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), before);
    }
    hideActiveCtrl();
    Grid->setFocus();
}

// A header that heads no row (a sub-header over the rows that follow it)
// has nothing to fold.
bool TStringGridFrame::groupFoldable(int headerRow) const
{
    if (!groupsFold)
        return false;
    // Without a row table there are no group numbers to look at, so the general setting alone
    // decides.
    if (FRows.empty())
        return true;
    // A group holding a marked row never folds (folded, it may be opened).
    return std::any_of(FRows.begin(), FRows.end(), [headerRow](const TRowDef &row) { return row.group == headerRow; })
           && (isGroupFolded(headerRow) || !groupHoldsMark(headerRow));
}

// Tells whether a group has an error to show, on its header or on one of its rows. Rows the model
// lacks are ignored, as nobody could see or correct them.
bool TStringGridFrame::groupHoldsMark(int headerRow) const
{
    if (headerRow < 0 || headerRow >= int(FRows.size()) || headerRow >= Grid->RowCount())
        return false;
    // A disabled row also has a text in its state cell, the "-*-" sign, so a text counts as an
    // error only when the row is enabled.
    const auto marked = [&](int r) {
        const QString state = Grid->Cells(stateCol(), r);
        return !state.isEmpty() && !isRowDisabled(r);
    };
    // The header's own mark counts though a header row is never enabled.
    if (!Grid->Cells(stateCol(), headerRow).remove(QStringLiteral("-*-")).isEmpty())
        return true;
    std::unique_ptr<TPageContext> context;
    const bool haveImage = pageContext(context);
    for (int r = 0; r < int(FRows.size()) && r < Grid->RowCount(); ++r)
        if (FRows[r].group == headerRow && (!haveImage || FRows[r].shown(*context)) && marked(r))
            return true;
    return false;
}

// Stricter than groupFoldable: the bar folds only if folding hides at least one row. A folded
// group whose shown rows are all in error hides nothing unless foldsHideMarkedRows is set, and
// during the search display no group folds.
bool TStringGridFrame::groupBarFolds(int headerRow) const
{
    if (FActivDisplaySearchingText || headerRow < 0 || headerRow >= int(FRows.size()) || headerRow >= Grid->RowCount()
        || FRows[headerRow].value.kind != TValueKind::Group || !groupFoldable(headerRow))
        return false;
    std::unique_ptr<TPageContext> context;
    const bool haveImage = pageContext(context);
    for (int r = 0; r < int(FRows.size()) && r < Grid->RowCount(); ++r) {
        if (FRows[r].group != headerRow || (haveImage && !FRows[r].shown(*context)))
            continue;
        // (A row in error stays in view in a folded group.)
        const bool marked = !Grid->Cells(stateCol(), r).isEmpty() && !isRowDisabled(r);
        if (!marked || foldsHideMarkedRows)
            return true;
    }
    return false;
}

// Applies the wish without asking whether the group may fold; selectKitCell asks groupFoldable
// first, and other callers must do the same if they need that rule kept.
void TStringGridFrame::setGroupFolded(int headerRow, bool folded)
{
    if (folded)
        FFolded.insert(headerRow);
    else
        FFolded.erase(headerRow);
    applyFolding();
    Grid->viewport()->update();
}

// Row heights and enabled states from the table: a row the model lacks is
// retracted, a folded group retracts its rows (except those in error, and
// none while the search display is on), a disabled row is marked "-*-".
void TStringGridFrame::applyFolding()
{
    if (FRows.empty() || Grid->RowCount() != int(FRows.size()))
        return; // not filled yet
    std::unique_ptr<TPageContext> context;
    const bool haveImage = pageContext(context);
    for (int r = 0; r < int(FRows.size()); ++r) {
        const TRowDef &row = FRows[r];
        const bool exists = !haveImage || row.shown(*context);
        if (haveImage && exists) {
            const bool enabled = row.enabled(*context) && row.value.kind != TValueKind::Group;
            // The two flags have opposite senses, so being equal means that the row's state is out
            // of date. Rows already in the right state are not set again. A group header is never
            // enabled.
            if (enabled == isRowDisabled(r))
                setRowEnabled(r, enabled);
        }
        // Must follow the change of state above, because a row just disabled no longer counts as
        // marked, and one just enabled no longer counts as disabled.
        const bool marked = !Grid->Cells(stateCol(), r).isEmpty() && !isRowDisabled(r);
        const bool folded = row.group >= 0 && FFolded.count(row.group) > 0 && (!marked || foldsHideMarkedRows)
                            && !FActivDisplaySearchingText;
        const int height = haveImage && row.heightOf ? row.heightOf(*context) : 0;
        // A height worked out from the context comes first, then the row's fixed height, then the
        // grid's default. If heightOf gives 0 and the row declares 48, the row gets 48 pixels. A
        // hidden row gets -1, which kitCells and openKitEditor recognise as not visible.
        const int pixels = height > 0 ? height : row.height > 0 ? row.height : Grid->DefaultRowHeight();
        Grid->setRowHeights(r, exists && !folded ? pixels : -1);
    }
    // Never on a row it hid or a cell it greyed.
    Grid->keepCurrentChoosable();
}

// Forgets the folds made by the user and goes back to those the table declares. Only group headers
// can start folded. Row numbers are the keys of the set, so it has to be rebuilt when a table with
// other rows is shown.
void TStringGridFrame::initGroupedRows()
{
    FFolded.clear();
    for (int r = 0; r < int(FRows.size()); ++r)
        if (FRows[r].startsFolded && FRows[r].value.kind == TValueKind::Group)
            FFolded.insert(r);
    applyFolding();
    Grid->viewport()->update();
}
