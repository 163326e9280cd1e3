#pragma once
// The sweep every page joins: for every offered model that shows the page,
// show and fill the page from a fresh image, from a seeded one and from the
// stored personalisation files (support/persoFixtures.h), write every cell back unedited
// and open every cell's editor; the image must stay byte-identical and every editor
// must accept the value it was filled with. It catches getters that write,
// setters that round and cells bound to the wrong field.
//
// A page joins with one line in its folder's tests:
//     JOV_PAGE_SWEEP(TMyPage)
// A cell whose write-back is meant to normalise the stored value names the
// reason in its table (| normalises{"..."}); the sweep then only asks that a
// second write-back changes nothing more. A tick declared so (ticking derives
// other values) may keep what its first click stored; from there on two
// clicks must give each image back. A page whose write-back after any edit
// stores more than the edited value names the reason (writeBackNormalises);
// the sweep writes the page back once first, and asks that it stored what
// the page showed (filled again, the page shows the same values) and that
// a second write-back changes nothing. The page's checks, run as after an
// edit, never write.
//
// On the factory image of every offered model that shows the page, the
// sweep types what a row refuses into its editor (typeRefusedValues): the
// editor turns red on it. It also types the pager's own letters into the kit's text cells whose
// editor takes the pager alphabet, those it can reach as a technician
// would: on shown rows and columns (folded groups opened), not greyed, the editor opening on a
// click and taking letters (a text the page names unstored is left out).
// They are stored as the pager's codes, filled again as typed and left
// unmarked; the codes of the last six letters (Č č Ž ž Š š), stored in
// place of typed ones, are shown as those letters. A page whose table
// holds such texts must have some typed into on some model, or name why
// (PagerTextsUnreached). Seeded images and stored
// personalisations are not typed into, nor are pages built outside the kit.
// There too, every number of the kit's table reached so is emptied: the
// refusal is told as Return drops it, and signalled afresh after Return or
// Escape (expectRefusalsTold).
//
// A change shows at once: after a tick, the cells are greyed and
// selectable as the page filled again shows them (support/sweepAtOnce.h).
// Every filtered editor opened refuses a paste of a character its filter
// refuses and tells it in an error box (support/sweepPaste.h).
#include "support/sweepLists.h"
#include "support/sweepHeaderPictures.h"
#include "support/sweepMergedLines.h"
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/focusFrame.h"
#include "support/groupArrows.h"
#include "support/messageBoxes.h"
#include "support/pageMarks.h"
#include "support/pagerLetters.h"
#include "support/sweepCellUse.h"
#include "support/sweepCurrentCell.h"
#include "support/sweepEscape.h"
#include "support/persoFixtures.h"
#include "support/sweepCells.h"
#include "support/sweepTitles.h"
#include "support/sweepAtOnce.h"
#include "support/sweepPaste.h"
#include "support/wholeGrid.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/openDialog.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QImage>
#include <QPixmap>
#include <QFontMetrics>
#include <QList>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>
#include <QEvent>
#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace jovtest {

// The models the program offers, from its model table.
inline const std::vector<TSoftMode> &offeredPageModels()
{
    static const std::vector<TSoftMode> models = [] {
        std::vector<TSoftMode> offered;
        for (int m = 0; m < softModeCount; ++m)
            if (offeredModes[m])
                offered.push_back(TSoftMode(m));
        return offered;
    }();
    return models;
}

// A seeded image: every value the page's table binds set through its setter
// to a value of its definition drawn from the seed (the factory image keeps
// many values at 0 or blank, where a setter that drops bits or writes the
// wrong field goes unseen).
inline std::int64_t seededNumber(const jov::pages::TValueDef &def, unsigned seed)
{
    using jov::pages::TValueKind;
    if (def.kind == TValueKind::Boolean)
        return seed & 1;
    if (def.kind == TValueKind::List)
        return def.items.empty() ? 0 : def.items[seed % def.items.size()].stored;
    if (def.range.max < def.range.min)
        return 0;
    const std::int64_t span = def.range.max - 997 > def.range.min ? 997 : def.range.max - def.range.min;
    for (std::int64_t shown = def.range.min + std::int64_t(seed * 7919u % std::uint64_t(span + 1)); shown >= def.range.min;
         --shown) {
        const std::int64_t diff = shown - def.scale.offset;
        if (diff % def.scale.factor == 0)
            return diff / def.scale.factor;
    }
    return (def.range.min - def.scale.offset) / def.scale.factor;
}

inline QString seededText(const jov::pages::TValueDef &def, unsigned seed)
{
    const int longest = def.maxLength > 0 ? def.maxLength : 8;
    const int length = std::min(longest, std::max(def.minLength, 1 + int(seed % unsigned(longest))));
    const bool digits = def.charCheck == jov::pages::TCharCheck::Digits;
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar((digits ? u'0' : u'A') + (seed + unsigned(i)) % (digits ? 10 : 6));
    return text;
}

inline void seedImage(TStringGridFrame &page, TVorloE2P &image, unsigned seed)
{
    using jov::pages::TValueKind;
    for (const QPoint &cell : page.kitCells()) {
        int index = 0;
        const jov::pages::TValueDef *def = page.kitValueAt(cell.x(), cell.y(), &index);
        const unsigned s = seed * 31u + unsigned(cell.x() * 131 + cell.y());
        switch (def->kind) {
        case TValueKind::Boolean:
        case TValueKind::Number:
        case TValueKind::List:
            def->setNumber(image, index, seededNumber(*def, s));
            break;
        case TValueKind::Text:
        case TValueKind::IotMessage:
            def->setText(image, index, seededText(*def, s));
            break;
        default:
            break;
        }
    }
}

// A page whose values the table's cells do not reach (a page with its own
// layout, custom rows) seeds them next to its tests, after the table's:
//     template <> struct jovtest::PageSeeder<TMyPage> {
//         static void seed(TMyPage &, TVorloE2P &, unsigned seed);
//     };
template <class Page>
struct PageSeeder {
};

template <class Page>
concept SeededPage = requires(Page &page, TVorloE2P &image) { PageSeeder<Page>::seed(page, image, 1u); };

// Every popup a page or its grid opens names each of its commands: a menu
// entry without a text shows as a blank line.
inline void expectPopupEntriesHaveTexts(QWidget &page, const std::string &on)
{
    for (QMenu *menu : page.findChildren<QMenu *>()) {
        for (QAction *entry : menu->actions()) {
            if (entry->isSeparator())
                continue;
            EXPECT_FALSE(entry->text().trimmed().isEmpty())
                << "an entry of the popup \"" << menu->objectName().toStdString() << "\" has no text (\""
                << entry->objectName().toStdString() << "\"), " << on;
        }
    }
}

// Every button a page shows is seen: it carries a text or a picture (a
// bare flat button is an empty square the user never finds).
inline void expectButtonsShowSomething(QWidget &page, const std::string &on)
{
    for (QAbstractButton *button : page.findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&page) || button->width() <= 0 || button->height() <= 0)
            continue;
        const auto *speed = qobject_cast<TJOVSpeedButton *>(button);
        const bool picture = !button->icon().isNull() || (speed && !speed->Glyph().isNull());
        EXPECT_TRUE(picture || !button->text().trimmed().isEmpty())
            << "the button \"" << button->objectName().toStdString() << "\" shows neither a text nor a picture, "
            << on;
    }
}

// A read-only field beside the grid cannot be typed into: it is never drawn
// as an error (red), whatever text the page filled it with.
inline void expectReadOnlyFieldsNotInError(QWidget &page, const std::string &on)
{
    for (QLineEdit *edit : page.findChildren<QLineEdit *>()) {
        if (!edit->isReadOnly() || !edit->isVisibleTo(&page) || edit->width() <= 8 || edit->height() <= 8)
            continue;
        const QImage shot = edit->grab().toImage();
        // The background beside the text's end, inside the frame.
        const QColor ground = shot.pixelColor(shot.width() - 5, shot.height() / 2);
        EXPECT_FALSE(ground.red() > 200 && ground.green() < 60 && ground.blue() < 60)
            << "the read-only field \"" << edit->objectName().toStdString() << "\" is drawn as an error, " << on;
    }
}

// The tip of every marked cell shows its hint with its lines broken: a
// carriage return in a hint (a fault's title, then its reason) starts a
// new line, never an invisible character between the two.
inline void expectMarkTipsBreakLines(TStringGridFrame &page, const std::string &on)
{
    TJOVStringGrid &grid = *page.Grid;
    if (!grid.onShowHint)
        return;
    const int top = grid.TopRow();
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        if (grid.RowHeights(r) <= 0)
            continue;
        for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
            if (grid.ColWidths(c) <= 0 || !page.isCellInError(c, r))
                continue;
            const QString hint = grid.onShowHint(&grid, c, r);
            if (hint.isEmpty())
                continue;
            if (grid.CellRect(c, r).isEmpty())
                grid.setTopRow(r);
            const QPoint at = grid.CellRect(c, r).center();
            QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid.viewport(), &help);
            const QString tip = QToolTip::text();
            QToolTip::hideText();
            const std::string where = on + ", cell " + std::to_string(c) + "," + std::to_string(r) + " \""
                                      + grid.Cells(0, r).toStdString() + "\"";
            EXPECT_FALSE(tip.isEmpty()) << "a marked cell shows no tip, " << where;
            EXPECT_FALSE(tip.contains(QLatin1Char('\r')))
                << "a marked cell's tip keeps a carriage return on its line (\"" << tip.toStdString() << "\"), " << where;
        }
    }
    grid.setTopRow(top);
}

// The pages whose group headers keep their arrow while they are in error
// (the group then stays open, its arrow up), with the reason.
struct ArrowKeptInError {
    const char *page;
    const char *why;
};

inline const std::vector<ArrowKeptInError> &arrowsKeptInError()
{
    static const std::vector<ArrowKeptInError> kept = {
        {"TbeaconsFrame", "a group header has its arrow at the right while search hits are not displayed, marked or not"},
    };
    return kept;
}

inline bool keepsArrowInError(const TStringGridFrame &page)
{
    const std::string type = typeid(page).name();
    return std::any_of(arrowsKeptInError().begin(), arrowsKeptInError().end(),
                       [&](const ArrowKeptInError &k) { return type.find(k.page) != std::string::npos; });
}

// The fold arrows of the grid: exactly one on each shown header of a group
// that folds (none while it is in error, but on the pages above, nor while
// the search display is on), none on any other row, whatever columns the
// page has; a page whose headers are not its table's (its own layout) shows
// at most one on a row. Held as the page is filled and again with every
// group opened (a sub-header inside a folded group is painted only then). A
// header greyed with its rows is not in error: its state marker is the
// disabled one.
inline void expectArrowsOnShownRows(TStringGridFrame &page, const std::string &on)
{
    const bool keptInError = keepsArrowInError(page);
    const std::map<int, int> arrows = groupArrowsPerRow(page);
    int shownRows = 0;
    for (int r = 0; r < page.Grid->RowCount(); ++r)
        shownRows += page.Grid->RowHeights(r) > 0;
    EXPECT_TRUE(shownRows == 0 || !arrows.empty()) << "no row of the grid was painted, " << on;
    const auto &rows = page.rowTable();
    const bool table = !rows.empty() && int(rows.size()) == page.Grid->RowCount();
    for (const auto &[row, count] : arrows) {
        const std::string where = on + ", row " + std::to_string(row) + " \""
                                  + page.Grid->Cells(0, row).toStdString() + "\"";
        if (!table) {
            EXPECT_LE(count, 1) << "a row shows " << count << " fold arrows, " << where;
            continue;
        }
        const bool header = rows[size_t(row)].value.kind == jov::pages::TValueKind::Group;
        // In error as the bar draws it: its own cell marked (a greyed row's
        // marker is no error).
        const bool inError = page.isCellMarked(page.kitValueCol(), row);
        // A header folds when rows name it as their group (a sub-header heads
        // none) and the page lets it fold now.
        const bool headsRows = std::any_of(rows.begin(), rows.end(), [row](const jov::pages::TRowDef &d) {
            return d.group == row;
        });
        // A group in error stays open: where its header keeps the arrow, it
        // counts as folding.
        const bool folds = header && headsRows && (keptInError || page.groupFoldable(row));
        const int expected = folds && (keptInError || !inError) && !page.activDisplaySearchingText() ? 1 : 0;
        EXPECT_EQ(count, expected) << (header ? (folds ? (expected ? "a folding group's header"
                                                                   : "a folding group's header in error")
                                                       : "a header that folds nothing")
                                              : "a row that is no header")
                                   << " shows " << count << " fold arrows, " << where;
    }
}

inline void expectOneArrowPerFoldingHeader(TStringGridFrame &page, const std::string &on)
{
    expectArrowsOnShownRows(page, on);
    std::vector<int> folded;
    for (int r = 0; r < int(page.rowTable().size()); ++r)
        if (page.rowTable()[size_t(r)].value.kind == jov::pages::TValueKind::Group && page.isGroupFolded(r)) {
            folded.push_back(r);
            page.setGroupFolded(r, false);
        }
    if (folded.empty())
        return;
    expectArrowsOnShownRows(page, on + ", groups opened");
    for (int r : folded)
        page.setGroupFolded(r, true);
}

// A page whose values are drawn centred in their cells names the cells that
// are, next to its tests:
//     template <> struct jovtest::CentredValues<TMyPage> {
//         static bool centred(TMyPage &, int col, int row);
//     };
// The sweep then asks that what every such cell of the table (and of the
// page's own rows) draws stands in its middle.
template <class Page>
struct CentredValues {
};

template <class Page>
concept CentredValuesPage = requires(Page &page) { CentredValues<Page>::centred(page, 1, 1); };

inline void expectValuesCentred(TStringGridFrame &page, const std::function<bool(int col, int row)> &centred,
                                const std::string &on)
{
    std::vector<QPoint> cells = page.kitCells();
    for (const QPoint &cell : page.customCells())
        cells.push_back(cell);
    for (const QPoint &cell : cells) {
        const int c = cell.x(), r = cell.y();
        if (page.Grid->RowHeights(r) <= 0 || page.Grid->ColWidths(c) <= 0 || page.isRowDisabled(r)
            || page.isCellInError(c, r) || !centred(c, r))
            continue;
        const auto [first, last] = inkColumns(page, c, r);
        if (first < 0)
            continue;
        // Blanks that begin or end the text take their room, unseen.
        const QString text = page.Grid->Cells(c, r);
        const QFontMetrics metrics(page.Grid->font());
        const qsizetype lead = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^ +"))).size();
        const qsizetype trail = text.size() - QString(text).remove(QRegularExpression(QStringLiteral(" +$"))).size();
        const int blanks = lead == text.size() ? 0
                                               : metrics.horizontalAdvance(QString(lead, u' '))
                                                     - metrics.horizontalAdvance(QString(trail, u' '));
        const int left = first, right = page.Grid->ColWidths(c) - 1 - last;
        EXPECT_LE(std::abs(left - right - blanks), 6)
            << "the value \"" << page.Grid->Cells(c, r).toStdString() << "\" is not centred (" << left
            << " pixels free at the left, " << right << " at the right), " << on << ", cell " << c << "," << r
            << " \"" << page.Grid->Cells(0, r).toStdString() << "\"";
    }
}

// A number's unit stands in one place. A label/value page whose column
// after the values is shown and draws nothing but the units of its rows
// shows a unit column beside the values; the pages draw each unit in the
// value cell, after its number.
inline void expectUnitsInTheValueCells(TStringGridFrame &page, const std::string &on)
{
    if (page.rowTable().empty() || page.recordColumns().count > 0)
        return;
    const int valueCol = page.kitValueCol();
    const int unitCol = valueCol + 1;
    if (unitCol >= page.stateCol())
        return;
    const std::vector<QPoint> own = page.customCells();
    const auto isOwn = [&](int c, int r) { return std::find(own.begin(), own.end(), QPoint(c, r)) != own.end(); };
    const auto unitOf = [&](int r) {
        const jov::pages::TValueDef &value = page.rowTable()[size_t(r)].value;
        return value.kind == jov::pages::TValueKind::Number ? page.labelText(value.unit) : QString();
    };
    const int rows = std::min(page.Grid->RowCount(), int(page.rowTable().size()));
    if (page.Grid->ColWidths(unitCol) > 0) {
        QStringList units;
        bool other = false;
        for (int r = 0; r < rows; ++r) {
            const QString text = page.Grid->Cells(unitCol, r);
            if (page.Grid->RowHeights(r) <= 0 || page.rowTable()[size_t(r)].value.kind == jov::pages::TValueKind::Group)
                continue;
            if (inkColumns(page, unitCol, r).first < 0)
                continue;
            if (!text.isEmpty() && text == unitOf(r) && !isOwn(unitCol, r))
                units << text;
            else
                other = true;
        }
        EXPECT_TRUE(units.isEmpty() || other)
            << "column " << unitCol << " shows nothing but units (" << units.join(QStringLiteral(", ")).toStdString()
            << ") beside the values, " << on;
    }
}

// A page that keeps the kit's unit column names why next to its tests:
//     template <> struct jovtest::UnitColumn<TMyPage> {
//         static constexpr const char *reason = "...";
//     };
// The sweep then leaves its units where they are.
template <class Page>
struct UnitColumn {
};

template <class Page>
concept UnitColumnPage = requires { UnitColumn<Page>::reason; };

// A page built outside the kit (a menu page drawing its own grid) joins
// with a specialisation of OwnPageSweep next to its tests:
//     template <> struct jovtest::OwnPageSweep<TMyPage> {
//         using State = ...;  // what the page edits besides the image
//         static std::unique_ptr<TMyPage> open(FakePageHost &, TSoftMode);  // null: not shown
//         static State state(const TMyPage &);
//         static QList<QPoint> cells(TMyPage &);          // the editable cells
//         static bool openEditor(TMyPage &, QPoint cell); // false: no editor there
//         static bool closeEditorUnedited(TMyPage &);     // false: the shown value refused
//     };
// The sweep opens and closes every editor unedited; neither the image nor
// the state may change. A page with ticks or with values worth seeding
// also names
//         static QList<QPoint> ticks(TMyPage &);          // the cells a click toggles
//         static void seed(TVorloE2P &, unsigned seed);  // its values drawn from the seed
// The sweep then clicks every tick twice (the first click changes the
// page, the second gives back the image and the page as they were), and
// sweeps a seeded image besides the factory and stored ones.
template <class Page>
struct OwnPageSweep {
};

// A page whose fill derives values from others on purpose (a flag or a
// delay that follows the IoT vectors) names them and the reason next to its
// tests:
//     template <> struct jovtest::FillDerives<TMyPage> {
//         static constexpr const char *reason = "...";
//     };
// The sweep then lets the first fill change the image and asks that a
// second fill changes nothing more.
template <class Page>
struct FillDerives {
};

template <class Page>
concept FillDerivingPage = requires { FillDerives<Page>::reason; };

template <class Page>
concept OwnSweptPage = requires { typename OwnPageSweep<Page>::State; };

template <class Page>
concept OwnTickedPage = requires(Page &page) { OwnPageSweep<Page>::ticks(page); };

// A page of commands keeping a cell of the keys of its own over its grid.
template <class Page>
concept OwnKeyCellPage = OwnSweptPage<Page> && requires(Page &page) {
    page.keyCell();
    page.cellArea(0, 0);
    page.Grid;
};

template <class Page>
concept OwnSeededPage = requires(TVorloE2P &image) { OwnPageSweep<Page>::seed(image, 1u); };

// A bold line a cell draws (under a switch, around a header, between two
// groups of columns) shows along its whole length: none is cut short by the
// clip of a label or value drawn over several cells, nor painted over by a
// cell drawn after it, nor drawn above the grid's first row, where nothing
// shows it (the grid is closed at its top).
// The same paint holds the bold lines the page's design gives its titles
// (support/sweepTitles.h).
inline void expectBoldLinesWhole(TStringGridFrame &page, TSoftMode model, const std::string &where)
{
    TJOVStringGrid &grid = *page.Grid;
    const QSize size = grid.size();
    grid.resize(std::max(grid.width(), 1200), wholeGridHeight(grid));
    const QImage picture = grid.viewport()->grab().toImage();
    const std::vector<QRect> lines = grid.boldLinesPainted();
    expectTitleBoldSides(page, model, lines, picture.rect(), where);
    grid.resize(size);
    const QRgb bold = colorFromBGR(grid.BoldGridLineColor).rgb() & 0xFFFFFF;
    for (const QRect &line : lines) {
        if (line.bottom() < 0 && line.right() >= 0) {
            int col = -1;
            int row = -1;
            grid.MouseToCell(std::max(line.left(), 0), 0, col, row);
            ADD_FAILURE() << "a bold line from (" << line.left() << "," << line.top() << ") to (" << line.right()
                          << "," << line.bottom() << ") lies above the grid, over cell " << col << "," << row
                          << " (\"" << grid.Cells(0, std::max(row, 0)).toStdString() << "\"), " << where;
            continue;
        }
        const QRect shown = line & picture.rect();
        int missing = 0;
        QPoint first;
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x)
                if ((picture.pixel(x, y) & 0xFFFFFF) != bold && missing++ == 0)
                    first = QPoint(x, y);
        if (missing == 0)
            continue;
        int col = -1;
        int row = -1;
        grid.MouseToCell(first.x(), first.y(), col, row);
        ADD_FAILURE() << "a bold line from (" << line.left() << "," << line.top() << ") to (" << line.right() << ","
                      << line.bottom() << ") does not show at " << missing << " points, first (" << first.x() << ","
                      << first.y() << "), near cell " << col << "," << row << " (\""
                      << grid.Cells(0, std::max(row, 0)).toStdString() << "\"), " << where;
    }
}

// A grid line a page keeps inside a header on purpose, named with its
// reason: the line after column `col` on row `row` of the page `page`
// (its class), on the models `on` holds.
struct HeaderLineKept {
    const char *page;
    std::function<bool(TStringGridFrame &, TSoftMode, int col, int row)> on;
    const char *why;
};

inline const std::vector<HeaderLineKept> &headerLinesKept()
{
    static const std::vector<HeaderLineKept> kept = {
        {"TkbdGridFrame", [](TStringGridFrame &, TSoftMode, int, int row) { return row == 5; },
         "row 5 holds the column captions, one per cell: \"Durée\", \"Action\", \"Action\", \"Durée\""},
        {"TVeskSignalingModesGridFrame",
         [](TStringGridFrame &, TSoftMode, int col, int row) {
             return row <= 1 && (col == 0 || col == 1 || col == 3 || col == 5 || col == 7 || col == 9 || col == 12);
         },
         "each of the header's eight groups (columns 0, 1, 2-3, 4-5, 6-7, 8-9, 10-12, 13) is its own area with its "
         "picture"},
        {"TloraFrame", [](TStringGridFrame &, TSoftMode, int, int row) { return row == 8; },
         "row 8 holds a title per column, each drawn as its own header cell"},
        {"TIoTStatusFrame",
         [](TStringGridFrame &page, TSoftMode, int col, int row) {
             // Between "Centres : " and the first centre, and between two
             // centres: each side shows its own caption.
             return row >= 8 && row < 148 && (row - 8) % 14 == 0 && col >= 2 && col <= 6
                    && captionInk(page, row, col).text > 0 && captionInk(page, row, col + 1).text > 0;
         },
         "a status title row carries \"Centres : \" in column 2 and a centre's number in each centre column, each "
         "its own caption"},
    };
    return kept;
}

// A header is one area over the cells it spans: no grid line runs inside it
// (a bar painted cell by cell, each clipped to its own cell, leaves the
// grid's line across it and across its title). Two neighbouring cells of a
// row are taken for one header where
// - the first ends in the header colour and the second is a blank header
//   cell (a caption or a section over the whole row, a vector header over
//   the value columns, in any row, fixed or not; in the fixed rows, the
//   second's merged area blank as a whole), or
// - on a group row of the kit's table, both meet in the header colour
//   above the title and no cell but the label's holds a title of its own
//   (a row of column titles is parted between them).
// Two cells that each carry a caption keep their line. The grid is painted
// whole with every group opened.
inline void expectHeaderBarsWhole(TStringGridFrame &page, TSoftMode model, const std::string &where)
{
    TJOVStringGrid &grid = *page.Grid;
    if (grid.GridLineWidth() <= 0)
        return;
    const std::string type = typeid(page).name();
    std::vector<const HeaderLineKept *> kept;
    for (const HeaderLineKept &k : headerLinesKept())
        if (type.find(k.page) != std::string::npos)
            kept.push_back(&k);
    const auto &rows = page.rowTable();
    const bool table = !rows.empty() && int(rows.size()) == grid.RowCount();
    const WholeGridShown whole(page);
    const QImage &picture = whole.picture;
    const QRgb header = colorFromBGR(TStringGridFrame::headerColour).rgb() & 0xFFFFFF;
    const auto at = [&](int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; };
    const auto blankHeader = [&](const QRect &cell) {
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                if (at(x, y) != header)
                    return false;
        return true;
    };
    // The line between two cells at a height: whether it shows.
    const auto lineShows = [&](const QRect &cell, const QRect &next, int y) {
        for (int x = cell.right() + 1; x < next.left(); ++x)
            if (at(x, y) != header)
                return true;
        return false;
    };
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (grid.RowHeights(r) <= 0)
            continue;
        const bool groupRow = table && rows[size_t(r)].value.kind == jov::pages::TValueKind::Group;
        bool titled = false;
        for (int c = 1; groupRow && c < page.stateCol(); ++c)
            titled = titled || (grid.ColWidths(c) > 0 && !grid.Cells(c, r).isEmpty());
        for (const auto &[before, c] : shownColumnPairs(grid, r)) {
            const QRect cell = grid.CellRect(before, r), next = grid.CellRect(c, r);
            if (cell.height() < 3 || next.width() < 3 || !picture.rect().contains(next.bottomRight())
                || !picture.rect().contains(cell.topLeft()))
                continue;
            const int middle = cell.center().y(), aboveTitle = cell.top() + 2;
            // A header cell of a merged area carries the area's caption.
            QRect nextArea = next;
            if (r < grid.FixedRows())
                if (const int area = grid.mergedFixedCells(c, r); area >= 0)
                    nextArea = grid.getMergedFixedCellsRect(area) & picture.rect();
            const bool caption = at(cell.right() - 1, middle) == header && blankHeader(nextArea);
            const bool bar = groupRow && !titled && c < page.stateCol() && at(cell.right(), aboveTitle) == header
                             && at(next.left(), aboveTitle) == header;
            // A frame drawn along the header's edges is broken where a line
            // runs across it: the bar's colour on either side, not between.
            const auto frameBroken = [&] {
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    if (at(cell.right(), y) == at(next.left(), y) && at(cell.right(), y) != header
                        && (y < aboveTitle || y > cell.bottom() - 2)) {
                        for (int x = cell.right() + 1; x < next.left(); ++x)
                            if (at(x, y) != at(cell.right(), y))
                                return true;
                    }
                return false;
            };
            if (!(caption && lineShows(cell, next, middle)) && !(bar && (lineShows(cell, next, aboveTitle) || frameBroken())))
                continue;
            if (std::any_of(kept.begin(), kept.end(),
                            [&](const HeaderLineKept *k) { return k->on(page, model, before, r); }))
                continue;
            ADD_FAILURE() << "the grid line between columns " << before << " and " << c << " shows through the header \""
                          << grid.Cells(0, r).toStdString() << "\" (row " << r << "), " << where;
        }
    }
}

// ---- columns within the page
// A grid shows its columns whole within the page: the grid lies inside the
// page's width, and its shown columns fit in its view. Only a grid whose
// columns are wider than the whole page may scroll them (then the grid
// takes the page's whole width).
inline void expectColumnsWithinThePage(QWidget &page, TJOVStringGrid *grid, const std::string &on)
{
    if (!grid || !grid->isVisibleTo(&page))
        return;
    QWidget *view = grid->viewport();
    const int viewLeft = view->mapTo(&page, QPoint(0, 0)).x();
    const int viewRight = viewLeft + view->width();
    EXPECT_LE(viewRight, page.width()) << "the grid runs " << viewRight - page.width()
                                       << " pixels past the page's right edge, " << on;
    int columns = 0;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->ColWidths(c) > 0)
            columns += grid->ColWidths(c) + grid->GridLineWidth();
    // What the grid's frame and its scroll bar take beside its view.
    const int besideView = grid->width() - view->width();
    const bool wholePage = grid->width() >= page.width();
    if (columns > view->width() && !(wholePage || columns + besideView > page.width())) {
        ADD_FAILURE() << "the grid's columns (" << columns << " pixels) run past its view (" << view->width()
                      << " pixels) on a page " << page.width() << " pixels wide, " << on;
    }
}
// ---- end of columns within the page

// seed 0: the image after setup; any other: that image seeded (a page
// that names a seeder).
// A technician on the keyboard alone sees which cell is current: with the
// grid focused and no editor open, the current cell is framed, whatever
// the page draws there. Tried on the first and the last value cell a click
// could choose
// (the editable cells a page built outside the kit names; else the kit's;
// else the page's own; any cell where it has none), made current without
// opening their editor.
inline void expectCurrentCellFramed(TStringGridFrame &page, const std::string &on, const QList<QPoint> &editable = {})
{
    TJOVStringGrid &grid = *page.Grid;
    // (Only a cell a click could choose is ever current.)
    const auto shown = [&](const QPoint &cell) {
        return grid.RowHeights(cell.y()) > 0 && grid.ColWidths(cell.x()) > 0 && cell.x() >= grid.FixedCols()
               && cell.y() >= grid.FixedRows() && grid.isKeyTarget(cell.x(), cell.y());
    };
    std::vector<QPoint> cells;
    for (const QPoint &cell : editable)
        if (shown(cell))
            cells.push_back(cell);
    for (const QPoint &cell : cells.empty() ? page.kitCells() : std::vector<QPoint>{})
        if (shown(cell))
            cells.push_back(cell);
    if (cells.empty())
        for (const QPoint &cell : page.customCells())
            if (shown(cell))
                cells.push_back(cell);
    for (int r = grid.FixedRows(); cells.empty() && r < grid.RowCount(); ++r)
        for (int c = grid.FixedCols(); cells.empty() && c < std::min(grid.ColCount(), page.stateCol()); ++c)
            if (shown(QPoint(c, r)))
                cells.push_back(QPoint(c, r));
    if (cells.empty())
        return;
    page.hideActiveCtrl();
    QApplication::setActiveWindow(page.window());
    page.setGridOptions();
    for (const QPoint &cell : {cells.front(), cells.back()}) {
        const std::string where = on + ", cell " + std::to_string(cell.x()) + "," + std::to_string(cell.y()) + " \""
                                  + grid.Cells(0, cell.y()).toStdString() + "\"";
        const auto select = std::exchange(grid.OnSelectCell, nullptr);
        const bool made = grid.setCurrent(cell.x(), cell.y());
        grid.OnSelectCell = select;
        if (!made) {
            ADD_FAILURE() << "the cell cannot be made current, " << where;
            continue;
        }
        grid.setFocus();
        if (!grid.hasFocus()) {
            ADD_FAILURE() << "the grid does not take the focus, " << where;
            break;
        }
        const FocusFrameSeen seen = focusFrameAtCurrentCell(grid);
        // A control left shown over the grid (no editor is open) hides the frame.
        std::string shownControls;
        for (const QObject *child : grid.viewport()->children())
            if (child->isWidgetType() && static_cast<const QWidget *>(child)->isVisible()
                && !static_cast<const QWidget *>(child)->isWindow())
                shownControls += " " + child->objectName().toStdString() + " (" + child->metaObject()->className() + ")";
        EXPECT_TRUE(seen.drawn()) << "the current cell is not framed while the grid has the focus (" << seen.onFrame
                                  << " of " << seen.outline << " pixels of the frame drawn, " << seen.elsewhere
                                  << " others changed" << (shownControls.empty() ? "" : "; shown over the grid:")
                                  << shownControls << "), " << where;
    }
    grid.clearFocus();
    QApplication::setActiveWindow(nullptr);
}

template <OwnSweptPage Page>
bool sweepOwnPageOn(TSoftMode model, const std::function<void(FakePageHost &)> &setup, unsigned seed = 0)
{
    using Sweep = OwnPageSweep<Page>;
    FakePageHost host(model);
    if (setup)
        setup(host);
    if constexpr (OwnSeededPage<Page>) {
        if (seed != 0)
            Sweep::seed(*host.image, seed);
    }
    const auto before = host.image->bytes();
    std::unique_ptr<Page> page = Sweep::open(host, model);
    if (!page)
        return false;
    page->resize(1000, 700);
    page->show();
    const std::string on = "model " + std::to_string(int(model)) + (seed ? ", seed " + std::to_string(seed) : "");
    // A page that marks cells marks none its check lets pass (the
    // encryption menu marks no cell: only its open editor turns red).
    if constexpr (std::derived_from<Page, TStringGridFrame>) {
        expectMarksFollowTheCheck(*page, on);
        expectHeaderBarsWhole(*page, model, on);
        expectBoldLinesWhole(*page, model, on);
        expectLinesUnderMergedAreasWhole(*page, on);
        if (seed == 0) {
            expectOneArrowPerFoldingHeader(*page, on);
            expectTitlePanelPicture(*page, on);
            expectTitleInPlace(*page, jov::pages::TPageContext{*host.image, host, model}, on);
            expectColumnsWithinThePage(*page, page->Grid, on);
            expectCurrentCellFramed(*page, on, Sweep::cells(*page));
            expectCellsAsDeclared(*page, *host.image, on);
            cells::expectCellsAsDrawnAndKeyed(*page, host, on, Sweep::cells(*page));
        }
    }
    if (seed == 0) {
        if constexpr (std::derived_from<Page, TmenuFrame>)
            expectTitleInPlace(*page, jov::pages::TPageContext{*host.image, host, model}, on);
        expectPopupEntriesHaveTexts(*page, on);
        expectButtonsShowSomething(*page, on);
        expectReadOnlyFieldsNotInError(*page, on);
    }
    const typename Sweep::State state = Sweep::state(*page);
    EXPECT_EQ(firstDifference(before, host.image->bytes()), -1)
        << "showing the page wrote into the image, " << on << " (address "
        << firstDifference(before, host.image->bytes()) << ")";
    if constexpr (OwnTickedPage<Page>) {
        for (const QPoint &cell : Sweep::ticks(*page)) {
            const std::string where = on + ", tick " + std::to_string(cell.x()) + "," + std::to_string(cell.y());
            const auto reference = host.image->bytes();
            bool can = true;
            page->Grid->OnSelectCell(page->Grid, cell.x(), cell.y(), can);
            EXPECT_FALSE(Sweep::state(*page) == state) << "the click does not toggle the " << where;
            if constexpr (std::derived_from<Page, TStringGridFrame>)
                atonce::expectCellsAsRefilled(*page, where);
            can = true;
            page->Grid->OnSelectCell(page->Grid, cell.x(), cell.y(), can);
            EXPECT_TRUE(Sweep::state(*page) == state) << "two clicks do not give the page back at " << where;
            EXPECT_EQ(firstDifference(reference, host.image->bytes()), -1)
                << "two clicks do not give the image back at " << where << " (address "
                << firstDifference(reference, host.image->bytes()) << ")";
        }
    }
    int editors = 0;
    for (const QPoint &cell : Sweep::cells(*page)) {
        const std::string where = on + ", cell " + std::to_string(cell.x()) + "," + std::to_string(cell.y());
        if (!Sweep::openEditor(*page, cell))
            continue;
        ++editors;
        if constexpr (std::derived_from<Page, TStringGridFrame>) {
            paste::expectRefusedPasteTold(*page, where);
            expectListAsDeclared(*page, where);
        }
        else if constexpr (requires { expectOpenedListAsDeclared(*page, cell.x(), where); })
            expectOpenedListAsDeclared(*page, cell.x(), where);
        EXPECT_TRUE(Sweep::closeEditorUnedited(*page)) << "the editor refuses the filled value at " << where;
        EXPECT_TRUE(Sweep::state(*page) == state) << "the editor changed the page's values at " << where;
    }
    EXPECT_GT(editors, 0) << "no editor opens on " << on;
    EXPECT_EQ(firstDifference(before, host.image->bytes()), -1) << "the page changed the image, " << on;
    return true;
}

// The values of the kit's cells on the shown rows, as "column,row: text".
inline std::vector<std::string> shownKitValues(TStringGridFrame &page)
{
    std::vector<std::string> values;
    for (const QPoint &cell : page.kitCells())
        values.push_back(std::to_string(cell.x()) + "," + std::to_string(cell.y()) + ": "
                         + page.Grid->Cells(cell.x(), cell.y()).toStdString());
    return values;
}

// Where the codes lie in the image, from an address on; -1 when nowhere.
inline int imageAddressOf(const TVorloE2P &image, const QByteArray &codes, int from)
{
    const auto &bytes = image.bytes();
    const QByteArray all = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    return from < 0 ? -1 : int(all.indexOf(codes, from));
}

// The pager texts of a page's table (the definitions whose editor takes
// the pager alphabet), each named by its place in the table, and those the
// letters were typed into on some model.
struct PagerTextTally {
    std::map<std::string, std::string> texts; // place -> label
    std::set<std::string> typed;               // places
};

// Calls found(place, label, def) for every pager text of the page's table.
template <class Found>
void forEachPagerTextDef(TStringGridFrame &page, Found found)
{
    using jov::pages::TValueDef;
    const auto isPagerText = [](const TValueDef &def) {
        return def.kind == jov::pages::TValueKind::Text && def.charCheck == jov::pages::TCharCheck::PagerAlphabet;
    };
    const auto &rows = page.rowTable();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string label = page.labelText(rows[r].label).toStdString();
        if (isPagerText(rows[r].value))
            found("row " + std::to_string(r), label, &rows[r].value);
        for (std::size_t f = 0; f < rows[r].fields.size(); ++f)
            if (isPagerText(rows[r].fields[f].value))
                found("row " + std::to_string(r) + " field " + std::to_string(f), label, &rows[r].fields[f].value);
    }
    const auto &columns = page.columnTable();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (isPagerText(columns[c].value))
            found("column " + std::to_string(c), page.labelText(columns[c].title).toStdString(), &columns[c].value);
}

// The place of a pager text's definition in the page's table as it stands
// ("" when the table holds it no longer).
inline std::string pagerTextPlaceOf(TStringGridFrame &page, const jov::pages::TValueDef *def)
{
    std::string at;
    forEachPagerTextDef(page, [&](const std::string &place, const std::string &, const jov::pages::TValueDef *d) {
        if (d == def)
            at = place;
    });
    return at;
}

// A page with text cells that store nothing on some images (a text beyond
// the count the image holds) names them next to its tests:
//     template <> struct jovtest::UnstoredTexts<TMyPage> {
//         static bool test(TMyPage &, TVorloE2P &, int col, int row);  // true: not stored
//     };
template <class Page>
struct UnstoredTexts {
};

// A kit cell named for a failure's message: where, its place and its label.
inline std::string kitCellName(TStringGridFrame &page, const std::string &on, int c, int r)
{
    return on + ", cell " + std::to_string(c) + "," + std::to_string(r) + " \"" + page.Grid->Cells(0, r).toStdString()
           + "\"";
}

// Opens a cell's editor as a click opens it (a page may set its editor
// from the image), closing the one open before.
inline void openAsClicked(TStringGridFrame &page, int c, int r)
{
    page.hideActiveCtrl();
    if (page.Grid->OnSelectCell) {
        bool can = true;
        page.Grid->OnSelectCell(page.Grid, c, r, can);
    } else {
        page.openKitEditor(c, r);
    }
}
// Types the pager's letters into the text cells whose editor takes the
// pager alphabet (all 39, in pieces of the cell's length), as a technician
// would: the editor keeps them, Return stores their codes, and the page
// filled again shows them unmarked. Then the codes of the last six letters
// are stored in place of the first typed ones: the page shows them as those
// letters, unmarked. The image is given back after each cell. The cells it
// reaches: those of the kit's table on the shown rows and columns whose
// editor opens as a click opens it (not greyed) and takes letters, but the
// texts the page names unstored. Returns the number of cells typed into;
// typedPlaces, when given, gets the places of the texts typed into, taken
// as they are typed (a page may build its table anew at every fill).
template <class Page>
int typePagerLetters(Page &page, TVorloE2P &image, const std::string &on,
                     std::set<std::string> *typedPlaces = nullptr)
{
    int typed = 0;
    const QString letters = pagerLetters();
    const QByteArray codes = pagerLetterCodes();
    const QString lastSix = QStringLiteral("ČčŽžŠš");
    const QByteArray lastSixCodes("\x8c\x90\x8a\x8e\x8b\x8f");
    for (const QPoint &cell : page.kitCells()) {
        const int c = cell.x(), r = cell.y();
        const jov::pages::TValueDef *def = page.kitValueAt(c, r);
        if (def->kind != jov::pages::TValueKind::Text || def->charCheck != jov::pages::TCharCheck::PagerAlphabet)
            continue;
        if constexpr (requires { UnstoredTexts<Page>::test(page, image, c, r); }) {
            if (UnstoredTexts<Page>::test(page, image, c, r))
                continue;
        }
        const std::string where = kitCellName(page, on, c, r);
        const auto reference = image.bytes();
        // Opened as a click opens it (a page may set its editor's length
        // from the image); false: greyed, or an editor of the page's own.
        const auto open = [&] {
            openAsClicked(page, c, r);
            return page.ActiveCtrl() == page.textEditor && page.textEditor->isVisible();
        };
        if (!open())
            continue;
        page.textEditor->setText(QString());
        typeTo(page.textEditor, QStringLiteral("A"));
        const bool takesLetters = page.textEditor->text() == QStringLiteral("A");
        const int editorLength = page.textEditor->MaxLength();
        page.hideActiveCtrl();
        if (!takesLetters)
            continue; // an editor that takes no letters (a number)
        ++typed;
        if (typedPlaces)
            typedPlaces->insert(pagerTextPlaceOf(page, def));
        int length = int(letters.size());
        if (def->maxLength > 0)
            length = std::min(length, def->maxLength);
        if (editorLength > 0)
            length = std::min(length, editorLength);
        int stored = -1;
        QString last;
        for (int from = 0; from < letters.size(); from += length) {
            const int at = std::min<int>(from, int(letters.size()) - length);
            const QString piece = letters.mid(at, length);
            if (!open()) {
                ADD_FAILURE() << "the editor does not open again at " << where;
                break;
            }
            page.textEditor->setText(QString());
            typeTo(page.textEditor, piece);
            EXPECT_EQ(page.textEditor->text(), piece) << "the editor refuses letters of the pager at " << where;
            keyTo(page.textEditor, Qt::Key_Return);
            // Searched from the first byte the typing changed.
            stored = imageAddressOf(image, codes.mid(at, length), firstDifference(reference, image.bytes()));
            EXPECT_GE(stored, 0) << "the letters typed are not stored as the pager's codes at " << where << ": \""
                                 << piece.toStdString() << "\"";
            page.initGrid();
            EXPECT_EQ(page.Grid->Cells(c, r), piece) << "the letters typed are not shown again at " << where;
            EXPECT_FALSE(page.isCellMarked(c, r)) << "the letters typed are marked at " << where;
            last = piece;
        }
        if (stored >= 0) {
            // The cell holds the last piece's codes at `stored`.
            const int n = std::min<int>(length, int(lastSixCodes.size()));
            for (int i = 0; i < n; ++i)
                image.bytes()[size_t(stored + i)] = quint8(lastSixCodes[i]);
            page.initGrid();
            EXPECT_EQ(page.Grid->Cells(c, r), lastSix.left(n) + last.mid(n))
                << "stored codes of the pager's letters are not shown as those letters at " << where;
            EXPECT_FALSE(page.isCellMarked(c, r)) << "stored codes of the pager's letters are marked at " << where;
        }
        if (firstDifference(reference, image.bytes()) >= 0) {
            image.bytes() = reference;
            page.initGrid();
        }
    }
    return typed;
}

// Types, as a technician would, what a row refuses into the editor its
// cell opens: a number beyond its limits or nothing, a text that may not be
// empty emptied. Where the editor takes the text as typed (a character it
// refuses, a length past its own, is refused already), the editor turns
// red, and Return stores nothing of a number. The cells it reaches: those
// of the kit's table on the shown rows and columns whose click opens a
// line editor (folded groups opened). The image is given back after each.
template <class Page>
void typeRefusedValues(Page &page, TVorloE2P &image, const std::string &on)
{
    for (int r = 0; r < int(page.rowTable().size()); ++r)
        if (page.rowTable()[r].value.kind == jov::pages::TValueKind::Group && page.isGroupFolded(r))
            page.setGroupFolded(r, false);
    for (const QPoint &cell : page.kitCells()) {
        const int c = cell.x(), r = cell.y();
        const jov::pages::TValueDef *def = page.kitValueAt(c, r);
        if (!def || page.Grid->RowHeights(r) <= 0 || page.Grid->ColWidths(c) <= 0)
            continue;
        std::vector<QString> refused;
        if (def->kind == jov::pages::TValueKind::Number)
            refused = {QString(), QString::number(def->range.max + 1), QString::number(def->range.min - 1)};
        else if (def->kind == jov::pages::TValueKind::Text && def->minLength > 0)
            refused = {QString()};
        const std::string where = kitCellName(page, on, c, r);
        for (const QString &text : refused) {
            const auto reference = image.bytes();
            openAsClicked(page, c, r);
            auto *editor = dynamic_cast<TJOVFilteredLineEdit *>(page.ActiveCtrl());
            if (!editor || !editor->isVisible()) {
                page.hideActiveCtrl();
                break; // greyed, or no line editor there
            }
            eraseWithKeys(editor);
            typeTo(editor, text);
            if (editor->text() == text) {
                EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::red))
                    << "the editor is not red on \"" << text.toStdString() << "\", refused at " << where;
                keyTo(editor, Qt::Key_Return);
                if (def->kind == jov::pages::TValueKind::Number) {
                    EXPECT_EQ(firstDifference(reference, image.bytes()), -1)
                        << "Return stored the refused \"" << text.toStdString() << "\" at " << where;
                }
            }
            page.hideActiveCtrl();
            if (firstDifference(reference, image.bytes()) >= 0) {
                image.bytes() = reference;
                page.initGrid();
            }
        }
    }
}

// The kit's number cells on shown rows and columns.
template <class Page>
std::vector<QPoint> shownKitNumbers(Page &page)
{
    std::vector<QPoint> cells;
    for (const QPoint &cell : page.kitCells()) {
        const jov::pages::TValueDef *def = page.kitValueAt(cell.x(), cell.y());
        if (def && def->kind == jov::pages::TValueKind::Number && page.Grid->RowHeights(cell.y()) > 0
            && page.Grid->ColWidths(cell.x()) > 0)
            cells.push_back(cell);
    }
    return cells;
}

// A refused number is never stored, so it marks nothing: typed past its
// limits and closed by Return, then by Escape, it leaves the page's marked
// cells (and so its tree node and the commands) as they were. The cells
// tried: the kit's numbers on shown rows whose click opens its line editor.
template <class Page>
void expectRefusalsLeaveNoMark(Page &page, TVorloE2P &image, const std::string &on)
{
    for (const QPoint &cell : shownKitNumbers(page)) {
        const int c = cell.x(), r = cell.y();
        const jov::pages::TValueDef *def = page.kitValueAt(c, r);
        const std::string where = kitCellName(page, on, c, r);
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
            const auto reference = image.bytes();
            const std::vector<std::string> marked = markedCells(page);
            openAsClicked(page, c, r);
            auto *editor = dynamic_cast<TJOVFilteredLineEdit *>(page.ActiveCtrl());
            if (!editor || !editor->isVisible()) {
                page.hideActiveCtrl();
                break;
            }
            eraseWithKeys(editor);
            typeTo(editor, QString::number(def->range.max + 1));
            keyTo(editor, key);
            page.hideActiveCtrl();
            if (firstDifference(reference, image.bytes()) >= 0) {
                image.bytes() = reference;
                page.initGrid();
                continue; // (typeRefusedValues reports a refused value stored)
            }
            EXPECT_EQ(markedCells(page), marked)
                << "a refused " << def->range.max + 1 << " closed by " << (key == Qt::Key_Return ? "Return" : "Escape")
                << " changed the marks at " << where;
        }
    }
}

// A page whose pager texts no factory image lets a technician reach (a
// tick greys them, a registration must come first) names the reason next to
// its tests, and types them there on an image set up for it:
//     template <> struct jovtest::PagerTextsUnreached<TMyPage> {
//         static constexpr const char *reason = "...";
//     };
template <class Page>
struct PagerTextsUnreached {
};

template <class Page>
concept PagerTextsUnreachedPage = requires { PagerTextsUnreached<Page>::reason; };

// A number emptied in the kit's editor is refused. Closed on it by Return
// or Escape, the typed text is dropped (the cell keeps its value) and the
// balloon goes with the editor, at once: left standing, it would speak of
// the next editor. Either way the next refusal on the page shows its
// balloon afresh (a tray's balloon shows once per signal). The numbers
// tried: those of the kit's table on shown rows whose editor opens as a
// click opens it.
template <class Page>
void expectRefusalsTold(Page &page, FakePageHost &host, const std::string &on)
{
    const auto reference = host.image->bytes();
    for (const QPoint &cell : shownKitNumbers(page)) {
        const int c = cell.x(), r = cell.y();
        const std::string where = kitCellName(page, on, c, r);
        const auto open = [&] {
            openAsClicked(page, c, r);
            return page.ActiveCtrl() == page.textEditor && page.textEditor->isVisible();
        };
        // Empties the editor with keys; false when the page takes it.
        const auto refuse = [&] {
            eraseWithKeys(page.textEditor);
            return page.isErrorSignaled();
        };
        if (!open())
            continue;
        const QString shown = page.Grid->Cells(c, r);
        int balloons = host.balloonsShown;
        // (An editor that refuses without a balloon is its page's matter.)
        if (!refuse() || host.balloonsShown == balloons) {
            keyTo(page.textEditor, Qt::Key_Escape);
            page.hideActiveCtrl();
            continue;
        }
        keyTo(page.textEditor, Qt::Key_Return);
        EXPECT_TRUE(host.balloon.isEmpty()) << "the balloon outlives the editor Return closed at " << where;
        EXPECT_FALSE(page.isErrorSignaled()) << "the page keeps the dropped refusal signalled at " << where;
        EXPECT_EQ(page.Grid->Cells(c, r), shown) << "the refused text was taken at " << where;
        if (!open()) {
            ADD_FAILURE() << "the editor does not open again at " << where;
            continue;
        }
        balloons = host.balloonsShown;
        EXPECT_TRUE(refuse()) << "the same text is taken the second time at " << where;
        EXPECT_GT(host.balloonsShown, balloons) << "the refusal met again after Return shows no balloon at " << where;
        keyTo(page.textEditor, Qt::Key_Escape);
        EXPECT_FALSE(page.isErrorSignaled()) << "Escape keeps the refusal signalled at " << where;
        EXPECT_TRUE(host.balloon.isEmpty()) << "Escape leaves the balloon at " << where;
        if (!open()) {
            ADD_FAILURE() << "the editor does not open again at " << where;
            continue;
        }
        balloons = host.balloonsShown;
        EXPECT_TRUE(refuse()) << "the same text is taken the third time at " << where;
        EXPECT_GT(host.balloonsShown, balloons) << "the refusal met again after Escape shows no balloon at " << where;
        keyTo(page.textEditor, Qt::Key_Escape);
        page.hideActiveCtrl();
    }
    // (An Escape that writes the page back may store what it normalises.)
    if (firstDifference(reference, host.image->bytes()) >= 0) {
        host.image->bytes() = reference;
        page.initGrid();
    }
}

// Every row label of a label/value page ends 10 pixels from the right edge
// of its cell, next to its value (group headers and sub-headers, titled
// 10 pixels in, and rows that draw their label cell themselves aside). A
// label drawn from the left leaves most of its cell free at its right.
inline void checkLabelsRightAligned(TStringGridFrame &page, const std::string &where)
{
    if (page.rowTable().empty() || page.kitValueCol() != 1)
        return;
    constexpr int rightMarginAtMost = 16;
    for (int r = page.Grid->FixedRows(); r < page.Grid->RowCount() && r < int(page.rowTable().size()); ++r) {
        const jov::pages::TRowDef &row = page.rowTable()[r];
        const QString label = page.Grid->Cells(0, r).trimmed();
        if (page.Grid->RowHeights(r) <= 0 || row.value.kind == jov::pages::TValueKind::Group || row.hooks.draw
            || label.isEmpty())
            continue;
        const QImage picture = cellPicture(page, r, 0);
        int right = -1;
        for (int y = 2; y < picture.height() - 2; ++y)
            for (int x = 3; x < picture.width() - 3; ++x)
                if (qGray(picture.pixel(x, y)) < 0x70)
                    right = std::max(right, x);
        if (right < 0)
            continue;
        EXPECT_LE(picture.width() - 1 - right, rightMarginAtMost)
            << where << ": the label \"" << label.toStdString() << "\" (row " << r
            << ") is not drawn right-aligned: " << picture.width() - 1 - right << " pixels free at its right";
    }
}


// The labels of the page filled on one model, its folded groups opened
// (every label in view).
template <class Page>
void checkLabelsRightAlignedOn(TSoftMode model, const std::function<void(FakePageHost &)> &setup)
{
    FakePageHost host(model);
    if (setup)
        setup(host);
    std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
    TStringGridFrame &base = *page;
    if (!base.pageShown(jov::pages::TPageContext{*host.image, host, model}))
        return;
    page->resize(1000, 700);
    page->show();
    page->initGrid();
    for (int r = 0; r < int(page->rowTable().size()); ++r)
        if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group && page->isGroupFolded(r))
            page->setGroupFolded(r, false);
    checkLabelsRightAligned(*page, "model " + std::to_string(int(model)));
}

// A list in columns opened on a cell is sized for its items: it holds them
// all, each column as high as the list, with no scroll bar to reach the
// last ones sideways (a scroll bar kept free under the columns shortens
// each by an item and pushes the last items into a column out of view).
inline void expectOpenListWhole(QWidget *control, const std::string &where)
{
    auto *list = qobject_cast<TJOVListBox *>(control);
    if (!list || !list->isVisible() || list->count() == 0)
        return;
    list->doItemsLayout();
    QApplication::processEvents();
    if (list->Columns() <= 1)
        return;
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    EXPECT_TRUE(list->viewport()->rect().contains(last))
        << "the last item of the list in columns (\"" << list->item(list->count() - 1)->text().toStdString()
        << "\") lies out of view at " << where;
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "the list in columns scrolls sideways at " << where;
}

// A list of one column opened on a cell shows each item whole across its
// width: it never scrolls sideways (a scroll bar under the items also
// hides the last one).
inline void expectOpenListNotSideways(QWidget *control, const std::string &where)
{
    auto *list = qobject_cast<TJOVListBox *>(control);
    if (!list || !list->isVisible() || list->count() == 0 || list->Columns() > 1)
        return;
    list->doItemsLayout();
    QApplication::processEvents();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways at " << where;
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "the list shows a sideways scroll bar at " << where;
}

// A push button a page draws inside a cell (TStringGridFrame::cellButton)
// answers where it is drawn: its face and its whole caption lie inside
// the rectangle the page names; the mouse shows the hand over it while it
// is enabled and not beside it; a click anywhere on it, and only on it,
// opens what it opens (a disabled one nothing). A button that opens a file
// dialog, given a file that is there but cut short, tells so without
// calling the file missing, and the image stays as it was; a cancelled
// dialog changes nothing either. Folded groups are opened to reach the
// buttons, and closed again.
inline void expectCellButtonsAnswerWhereDrawn(TStringGridFrame &page, TVorloE2P &image, const std::string &on)
{
    TJOVStringGrid &grid = *page.Grid;
    const auto anyButton = [&] {
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                if (!page.cellButton(c, r).rect.isEmpty())
                    return true;
        return false;
    };
    std::vector<int> folded;
    for (int r = 0; r < int(page.rowTable().size()); ++r)
        if (page.rowTable()[size_t(r)].value.kind == jov::pages::TValueKind::Group && page.isGroupFolded(r)) {
            folded.push_back(r);
            page.setGroupFolded(r, false);
        }
    const QSize size = grid.size();
    grid.resize(std::max(grid.width(), 1200), wholeGridHeight(grid));
    if (!anyButton()) {
        grid.resize(size);
        for (int r : folded)
            page.setGroupFolded(r, true);
        return;
    }
    page.setGridOptions(); // as the main window shows the page
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("cut.bmp"));
    {
        QFile file(cut);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray("BM\x3e\x02\x00\x00\x00\x00\x00\x00\x3e\x00\x00\x00\x28\x00", 18));
    }
    int dialogs = 0;
    bool answer = true;
    const TOpenDialogHook previous = setOpenDialogHook([&](TOpenDialog &dialog) {
        ++dialogs;
        if (!answer)
            return false;
        dialog.FileName = cut;
        return true;
    });
    MessageBoxAnswerer boxes;
    QWidget *viewport = grid.viewport();
    const auto move = [&](const QPoint &at) {
        QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    const auto hand = [&] { return viewport->cursor().shape() == Qt::PointingHandCursor; };
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            const TStringGridFrame::TCellButton button = page.cellButton(c, r);
            if (button.rect.isEmpty())
                continue;
            const QRect cell = grid.CellRect(c, r);
            const std::string where = on + ", the button of cell " + std::to_string(c) + "," + std::to_string(r)
                                      + " \"" + grid.Cells(0, r).toStdString() + "\"";
            // Room to click beside the button, within its cell.
            const QPoint below(button.rect.center().x(), button.rect.bottom() + 4);
            const QPoint above(button.rect.center().x(), button.rect.top() - 4);
            if (!cell.contains(button.rect) || !(cell.contains(below) || cell.contains(above))) {
                ADD_FAILURE() << where << " does not lie within its cell with room beside it";
                continue;
            }
            const QPoint beside = cell.contains(below) ? below : above;
            // Drawn there: its face differs from the cell beside it at its
            // left, right and bottom edges, and no ink of its caption runs
            // into the bands along its left and right edges.
            const QImage picture = cellPicture(page, r, c);
            const QRect face = button.rect.translated(-cell.topLeft());
            const auto at = [&](int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; };
            const int middle = face.center().y();
            EXPECT_TRUE(at(face.left() + 3, middle) != at(face.left() - 3, middle)
                        && at(face.right() - 3, middle) != at(face.right() + 3, middle)
                        && at(face.left() + 6, face.bottom() - 3)
                               != at(face.left() + 6, (beside == below ? face.bottom() + 3 : face.top() - 3)))
                << where << " is not drawn where the page says it is";
            const QRgb fill = at(face.left() + 3, face.top() + 4);
            bool overrun = false;
            for (int y = face.top() + 4; y <= face.bottom() - 4; ++y)
                for (const int x : {face.left() + 2, face.left() + 3, face.left() + 4, face.right() - 4,
                                    face.right() - 3, face.right() - 2})
                    overrun = overrun || at(x, y) != fill;
            EXPECT_FALSE(overrun) << where << ": its caption runs to its edges (cut off)";
            // The hand over it while enabled, not beside it.
            move(button.rect.center());
            EXPECT_EQ(hand(), button.enabled) << where << (button.enabled ? ": no hand over it" : ": the hand over it, disabled");
            move(beside);
            EXPECT_FALSE(hand()) << where << ": the hand beside it";
            // A click on it (near its corners), not beside it.
            const auto before = image.bytes();
            const int opened = dialogs;
            const int told = boxes.count();
            clickAt(viewport, beside);
            EXPECT_EQ(dialogs, opened) << where << ": a click beside it opens it";
            clickAt(viewport, QPoint(button.rect.left() + 3, button.rect.bottom() - 2));
            clickAt(viewport, QPoint(button.rect.right() - 3, button.rect.top() + 2));
            if (!button.enabled) {
                EXPECT_EQ(dialogs, opened) << where << ": disabled, a click on it opens it";
                continue;
            }
            answer = false;
            clickAt(viewport, button.rect.center());
            answer = true;
            EXPECT_EQ(firstDifference(before, image.bytes()), -1) << where << ": a cancelled or refused file changed the image";
            // (The cell buttons open file dialogs: a page with a button of
            // another kind tells here how it is seen to open.)
            EXPECT_EQ(dialogs, opened + 3) << where << ": a click on it (near its corners) does not open it";
            EXPECT_EQ(boxes.count() - told, 2) << where << ": a file cut short is not told (or a cancelled dialog is)";
            for (int i = told; i < boxes.count(); ++i)
                EXPECT_FALSE(boxes.boxes()[i].request.text.contains(QStringLiteral("non trouvé")))
                    << where << ": a file that is there, cut short, is told missing: "
                    << boxes.boxes()[i].request.text.toStdString();
        }
    setOpenDialogHook(previous);
    viewport->unsetCursor();
    grid.resize(size);
    for (int r : folded)
        page.setGroupFolded(r, true);
}

// seed 0: the factory image (after setup); any other: that image seeded.
// letters: type the pager's letters into the pager texts too, and tally
// them there.
// A page whose column headers are pictures (the identities pages) shows
// each shown column under a picture of its own: two columns under the same
// picture (the LoRa port under the vibrator sequence's) cannot be told
// apart, and a blank picture names nothing.
template <class Page>
concept ColumnPicturesPage = requires(Page &page, int col, TSoftMode model) {
    { page.headerPicture(col, 32) } -> std::convertible_to<QPixmap>;
    { Page::columnPicture(col, model) } -> std::convertible_to<int>;
};

// Two pictures the eye takes for one: the same size, and no pixel of one
// far from the other's (a mark drawn alike in two close shades).
inline bool picturesLookAlike(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    for (int py = 0; py < x.height(); ++py)
        for (int px = 0; px < x.width(); ++px) {
            const QRgb p = x.pixel(px, py), q = y.pixel(px, py);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                          std::abs(qAlpha(p) - qAlpha(q))})
                > 64)
                return false;
        }
    return true;
}

template <ColumnPicturesPage Page>
void expectColumnPicturesDistinct(Page &page, TSoftMode model, const std::string &on)
{
    std::vector<std::pair<int, QImage>> shown;
    for (int c = 0; c < page.Grid->ColCount(); ++c) {
        const int index = Page::columnPicture(c, model);
        if (index < 0 || page.Grid->ColWidths(c) <= 0)
            continue;
        const QImage picture = page.headerPicture(index, 32).toImage();
        bool blank = true;
        for (int y = 0; y < picture.height() && blank; ++y)
            for (int x = 0; x < picture.width() && blank; ++x)
                blank = qAlpha(picture.pixel(x, y)) == 0;
        EXPECT_FALSE(blank) << "column " << c << " shows a blank header picture (" << index << ") at " << on;
        for (const auto &[other, seen] : shown)
            EXPECT_FALSE(picturesLookAlike(seen, picture))
                << "columns " << other << " and " << c << " show the same header picture at " << on;
        shown.emplace_back(c, picture);
    }
}

template <class Page>
bool sweepKitPageOn(TSoftMode model, const std::function<void(FakePageHost &)> &setup, unsigned seed = 0,
                    PagerTextTally *letters = nullptr)
{
    FakePageHost host(model);
    if (setup)
        setup(host);
    // Creating, showing and filling the page leave the image as it was,
    // and the personalisation's time-zone name (kept beside the image).
    auto before = host.image->bytes();
    const QString zoneName = host.timeZoneName;
    std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
    const jov::pages::TPageContext context{*host.image, host, model};
    TStringGridFrame &base = *page;
    if (!base.pageShown(context))
        return false;
    page->resize(1000, 700);
    page->show();
    if (seed != 0) {
        page->initGrid();
        const auto unseeded = host.image->bytes();
        seedImage(*page, *host.image, seed);
        if constexpr (SeededPage<Page>)
            PageSeeder<Page>::seed(*page, *host.image, seed);
        // A seed that writes nothing leaves the sweep blind (a page that
        // binds no value and has no row of its own nor a seeder has nothing to
        // seed: the identities pages, swept on the stored files).
        if (!page->kitCells().empty() || !page->customCells().empty() || SeededPage<Page>) {
            EXPECT_NE(firstDifference(unseeded, host.image->bytes()), -1)
                << "seeding left the image as it was, model " << int(model) << " (" << page->kitCells().size()
                << " cells in the table)";
        }
        before = host.image->bytes();
    }
    if constexpr (FillDerivingPage<Page>) {
        page->initGrid();
        before = host.image->bytes();
    }
    {
        // A fill runs no event loop: what waits in it (a box, a hint, a timer)
        // would run with the page half filled behind it.
        QObject waiting;
        bool ranDuringFill = false;
        QTimer::singleShot(0, &waiting, [&ranDuringFill] { ranDuringFill = true; });
        page->initGrid();
        EXPECT_FALSE(ranDuringFill) << "filling the page ran the event loop, model " << int(model);
    }
    EXPECT_EQ(firstDifference(before, host.image->bytes()), -1)
        << "showing the page wrote into the image, model " << int(model) << " (address "
        << firstDifference(before, host.image->bytes()) << ")";
    EXPECT_EQ(host.timeZoneName.toStdString(), zoneName.toStdString()) << "showing the page changed the personalisation's time-zone name, model "
                                           << int(model);
    expectMarksFollowTheCheck(*page, "model " + std::to_string(int(model)) + (seed ? ", seed " + std::to_string(seed) : ""));
    expectHeaderBarsWhole(*page, model, "model " + std::to_string(int(model)) + (seed ? ", seed " + std::to_string(seed) : ""));
    expectBoldLinesWhole(*page, model, "model " + std::to_string(int(model)) + (seed ? ", seed " + std::to_string(seed) : ""));
    expectLinesUnderMergedAreasWhole(*page, "model " + std::to_string(int(model)) + (seed ? ", seed " + std::to_string(seed) : ""));
    expectCellButtonsAnswerWhereDrawn(*page, *host.image,
                                      "model " + std::to_string(int(model)) + (seed ? ", seed " + std::to_string(seed) : ""));
    if (seed == 0) {
        const std::string on = "model " + std::to_string(int(model));
        expectOneArrowPerFoldingHeader(*page, on);
        expectTitlePanelPicture(*page, on);
        expectTitleInPlace(*page, context, on);
        expectPopupEntriesHaveTexts(*page, on);
        expectButtonsShowSomething(*page, on);
        expectReadOnlyFieldsNotInError(*page, on);
        if constexpr (!UnitColumnPage<Page>)
            expectUnitsInTheValueCells(*page, on);
        expectMarkTipsBreakLines(*page, on);
        expectLegendLinesBreak(*page, on);
        expectColumnsWithinThePage(*page, page->Grid, on);
        if constexpr (ColumnPicturesPage<Page>)
            expectColumnPicturesDistinct(*page, model, on);
        if constexpr (HeaderPicturesPage<Page>)
            expectHeaderPicturesDrawn(*page, on);
        expectCurrentCellFramed(*page, on);
        expectCellsAsDeclared(*page, *host.image, on);
        if constexpr (CentredValuesPage<Page>)
            expectValuesCentred(
                *page, [&](int col, int row) { return CentredValues<Page>::centred(*page, col, row); }, on);
        cells::expectCellsAsDrawnAndKeyed(*page, host, on);
    }
    // The checks that follow an edit leave the image as it is: what a page
    // stores beyond the edited value is its write-back's.
    page->checkUnedited();
    EXPECT_EQ(firstDifference(before, host.image->bytes()), -1)
        << "the page's check wrote into the image, model " << int(model) << (seed ? ", seed " + std::to_string(seed) : "")
        << " (address " << firstDifference(before, host.image->bytes()) << ")";
    // A page whose write-back stores more than the edited value stores it
    // once, as the page shows it: filled again, the page shows every value
    // as before. The cells are then swept from what it wrote.
    if (const char *why = page->writeBackNormalises()) {
        const std::vector<std::string> shown = shownKitValues(*page);
        page->writeBackUnedited();
        const auto once = host.image->bytes();
        page->initGrid();
        const std::vector<std::string> shownAfter = shownKitValues(*page);
        EXPECT_EQ(shownAfter, shown) << "the page's write-back stores values otherwise than shown (" << why
                                     << "), model " << int(model) << (seed ? ", seed " + std::to_string(seed) : "");
        page->writeBackUnedited();
        EXPECT_EQ(firstDifference(once, host.image->bytes()), -1)
            << "the page's write-back is not stable (" << why << "), model " << int(model);
    }

    for (const QPoint &cell : page->kitCells()) {
        const int c = cell.x(), r = cell.y();
        const jov::pages::TValueDef *def = page->kitValueAt(c, r);
        const std::string where = "model " + std::to_string(int(model)) + (seed ? ", seed " + std::to_string(seed) : "")
                                  + ", cell " + std::to_string(c) + "," + std::to_string(r) + " \""
                                  + page->Grid->Cells(0, r).toStdString() + "\"";
        if (def->kind == jov::pages::TValueKind::Number) {
            EXPECT_LE(def->range.min, def->range.max) << "empty range at " << where;
        }
        if (page->isCellInError(c, r) || !page->kitCellHoldsValidValue(c, r))
            continue; // a stored value the page refuses is not written back
        const auto reference = host.image->bytes();
        EXPECT_TRUE(page->writeKitCell(c, r)) << "the filled value is refused at " << where;
        if (def->normalisesOnWrite) {
            const auto once = host.image->bytes();
            page->initGrid();
            page->writeKitCell(c, r);
            EXPECT_EQ(firstDifference(once, host.image->bytes()), -1) << "write-back is not stable at " << where;
            continue;
        }
        const int changed = firstDifference(reference, host.image->bytes());
        if (changed >= 0) {
            ADD_FAILURE() << "write-back changed the image at " << where << " (address " << changed << ")";
            continue;
        }
        if (def->kind != jov::pages::TValueKind::Boolean && page->openKitEditor(c, r)) {
            paste::expectRefusedPasteTold(*page, where);
            expectOpenListWhole(page->ActiveCtrl(), where);
            expectOpenListNotSideways(page->ActiveCtrl(), where);
            expectListAsDeclared(*page, where);
            EXPECT_TRUE(page->kitEditorAccepts()) << "the editor refuses the filled value at " << where;
            page->hideActiveCtrl();
            EXPECT_EQ(firstDifference(reference, host.image->bytes()), -1) << "the editor changed the image at " << where;
        }
    }
    // The kit's ticks, on the page as filled (before its own cells are
    // clicked).
    if (seed == 0)
        atonce::expectTicksShowAtOnce(*page, *host.image, "model " + std::to_string(int(model)));
    // The cells the page fills and edits by its own code (custom rows, own
    // cells): written back unedited, they leave the image as it was; a
    // click that opens an editor needs that write-back, and a click that
    // changes the image at once (a tick) is undone by a second click.
    using TCustomWrite = TStringGridFrame::TCustomWrite;
    for (const QPoint &cell : page->customCells()) {
        const int c = cell.x(), r = cell.y();
        const std::string where = "model " + std::to_string(int(model)) + (seed ? ", seed " + std::to_string(seed) : "")
                                  + ", custom cell " + std::to_string(c) + "," + std::to_string(r) + " \""
                                  + page->Grid->Cells(0, r).toStdString() + "\"";
        if (page->isCellInError(c, r))
            continue; // a stored value the page refuses is not written back
        const auto reference = host.image->bytes();
        const TCustomWrite written = page->writeCustomCell(c, r);
        if (written != TCustomWrite::none) {
            EXPECT_EQ(written, TCustomWrite::written) << "the shown value is refused at " << where;
            if (page->customCellNormalises(c, r)) {
                const auto once = host.image->bytes();
                page->initGrid();
                page->writeCustomCell(c, r);
                EXPECT_EQ(firstDifference(once, host.image->bytes()), -1) << "write-back is not stable at " << where;
            } else if (const int changed = firstDifference(reference, host.image->bytes()); changed >= 0) {
                ADD_FAILURE() << "write-back changed the image at " << where << " (address " << changed << ")";
            }
        }
        if (page->Grid->RowHeights(r) <= 0 || page->Grid->ColWidths(c) <= 0 || !page->Grid->OnSelectCell)
            continue; // not to be clicked
        const auto clicked = host.image->bytes();
        const auto click = [&] {
            bool canSelect = true;
            page->Grid->OnSelectCell(page->Grid, c, r, canSelect);
        };
        click();
        if (page->ActiveCtrl() && page->ActiveCtrl()->isVisible()) {
            paste::expectRefusedPasteTold(*page, where);
            expectOpenListWhole(page->ActiveCtrl(), where);
            expectOpenListNotSideways(page->ActiveCtrl(), where);
            expectListAsDeclared(*page, where);
            if (written == TCustomWrite::none)
                ADD_FAILURE() << "an editor opens on a cell without a write-back at " << where;
            page->hideActiveCtrl();
            EXPECT_EQ(firstDifference(clicked, host.image->bytes()), -1)
                << "an editor closed unedited changed the image at " << where;
        } else if (firstDifference(clicked, host.image->bytes()) >= 0) {
            if (page->customClickNormalises(c, r)) {
                // A normalising tick (ticking derives other values) may
                // keep what the first click stored; from there on it goes
                // between two images, two clicks giving each back.
                const auto ticked = host.image->bytes();
                click();
                const auto unticked = host.image->bytes();
                click();
                EXPECT_EQ(firstDifference(ticked, host.image->bytes()), -1)
                    << "a normalising tick does not come back after two clicks at " << where << " (address "
                    << firstDifference(ticked, host.image->bytes()) << ")";
                click();
                EXPECT_EQ(firstDifference(unticked, host.image->bytes()), -1)
                    << "a normalising tick does not come back after two clicks at " << where << " (address "
                    << firstDifference(unticked, host.image->bytes()) << ")";
                continue;
            }
            if (seed == 0)
                atonce::expectCellsAsRefilled(*page, "a click at " + where);
            click();
            EXPECT_EQ(firstDifference(clicked, host.image->bytes()), -1)
                << "a second click does not undo the first at " << where << " (address "
                << firstDifference(clicked, host.image->bytes()) << ")";
        }
    }
    // A page with its own layout writes all its rows back at once.
    if constexpr (requires(Page &p) { p.writeBackAllRows(); }) {
        const auto reference = host.image->bytes();
        page->writeBackAllRows();
        EXPECT_EQ(firstDifference(reference, host.image->bytes()), -1)
            << "writing the rows back unedited changed the image, model " << int(model) << " (address "
            << firstDifference(reference, host.image->bytes()) << ")";
    }
    if (letters)
        typeRefusedValues(*page, *host.image, "model " + std::to_string(int(model)));
    if (letters)
        expectRefusalsLeaveNoMark(*page, *host.image, "model " + std::to_string(int(model)));
    if (letters) {
        // Folded groups opened, as a technician opens them to reach a text.
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group && page->isGroupFolded(r))
                page->setGroupFolded(r, false);
        expectRefusalsTold(*page, host, "model " + std::to_string(int(model)));
        std::set<std::string> typed;
        typePagerLetters(*page, *host.image, "model " + std::to_string(int(model)), &typed);
        forEachPagerTextDef(*page, [&](const std::string &place, const std::string &label,
                                       const jov::pages::TValueDef *def) {
            letters->texts.emplace(place, label);
            if (typed.count(place))
                letters->typed.insert(place);
        });
    }
    return true;
}


// Sweeps one page on one model, from the factory image and from a seeded
// one; false when the page is not shown there. letters: the pager texts
// typed into, tallied.
template <class Page>
bool sweepPageOn(TSoftMode model, const std::function<void(FakePageHost &)> &setup = {},
                 PagerTextTally *letters = nullptr)
{
    PagerTextTally unused;
    if constexpr (OwnSeededPage<Page>)
        return sweepOwnPageOn<Page>(model, setup) && sweepOwnPageOn<Page>(model, setup, 1);
    else if constexpr (OwnSweptPage<Page>)
        return sweepOwnPageOn<Page>(model, setup);
    else
        return sweepKitPageOn<Page>(model, setup, 0, letters ? letters : &unused)
               && sweepKitPageOn<Page>(model, setup, 1);
}

// The page made for the model as the user meets it, or none where the
// model does not show it.
template <class Page>
std::unique_ptr<TStringGridFrame> makeSweptPage(FakePageHost &host, TSoftMode model)
{
    // The frequency plans of the model, as the program sets them when the
    // model is chosen (not those of whichever test ran before).
    initFrequencyPlans(model);
    if constexpr (OwnSweptPage<Page>) {
        return OwnPageSweep<Page>::open(host, model);
    } else {
        std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
        TStringGridFrame &base = *page;
        if (!base.pageShown(jov::pages::TPageContext {*host.image, host, model}))
            return nullptr;
        return page;
    }
}

// The current cell on the page shown from its factory image, on the first
// offered model of the family that shows it, in the normal mode and in the
// French fire-brigade mode (sweepCurrentCell.h).
template <class Page>
void sweepCurrentCells(const std::function<void(FakePageHost &)> &setup, current::Family family)
{
    if constexpr (OwnKeyCellPage<Page>) {
        // (A page of commands: its keys, on the first model of the family
        // that shows it.)
        for (TSoftMode model : offeredPageModels()) {
            if (current::familyOf(model) != family)
                continue;
            FakePageHost host(model);
            if (setup)
                setup(host);
            const auto open = [&host, model]() -> std::unique_ptr<Page> {
                std::unique_ptr<Page> page = OwnPageSweep<Page>::open(host, model);
                if (page) {
                    page->resize(900, 600);
                    page->show();
                    QApplication::processEvents();
                }
                return page;
            };
            if (!open())
                continue;
            const std::function<std::function<bool()>(Page &)> still = [](Page &page) -> std::function<bool()> {
                auto values = OwnPageSweep<Page>::state(page);
                return [&page, values] { return OwnPageSweep<Page>::state(page) == values; };
            };
            current::expectOwnKeyCellMovesGoOn<Page>(open, still, "model " + std::to_string(int(model)));
            return;
        }
    } else if constexpr (std::derived_from<Page, TStringGridFrame>) {
        for (TSoftMode model : offeredPageModels()) {
            if (current::familyOf(model) != family)
                continue;
            bool shown = false;
            for (const bool firemen : {false, true}) {
                FakePageHost host(model);
                if (setup)
                    setup(host);
                host.globals[0] = firemen;
                const auto make = [&host, model] { return makeSweptPage<Page>(host, model); };
                std::function<std::function<bool()>(TStringGridFrame &)> own;
                if constexpr (OwnSweptPage<Page>)
                    own = [](TStringGridFrame &base) -> std::function<bool()> {
                        auto &page = static_cast<Page &>(base);
                        auto values = OwnPageSweep<Page>::state(page);
                        return [&page, values] { return OwnPageSweep<Page>::state(page) == values; };
                    };
                else if constexpr (requires(Page &page) { page.keptBesideImage(); })
                    // What the page keeps of the personalisation beside the
                    // image (the IoT identities' sub-address ticks).
                    own = [](TStringGridFrame &base) -> std::function<bool()> {
                        auto &page = static_cast<Page &>(base);
                        return [&page, kept = page.keptBesideImage()] { return page.keptBesideImage() == kept; };
                    };
                current::Rig rig(host, make, own,
                                 "model " + std::to_string(int(model)) + (firemen ? ", fire brigade" : ""));
                rig.fillAfterShow = !OwnSweptPage<Page>;
                rig.afterActions = !firemen;
                rig.pageName = typeid(Page).name();
                rig.model = int(model);
                shown = current::expectKeysAndClicksAgree(rig) || shown;
            }
            if (shown)
                return;
        }
    }
}

// The file dialogs that the sweep's keys and clicks open (a logo's) are
// cancelled at once, as a technician cancels them; a hook the test set
// answers them instead.
struct CancelledFileDialogs
{
    TOpenDialogHook previous;
    CancelledFileDialogs()
    {
        previous = setOpenDialogHook({});
        setOpenDialogHook(previous ? previous : TOpenDialogHook([](TOpenDialog &) { return false; }));
    }
    ~CancelledFileDialogs() { setOpenDialogHook(previous); }
};

// Escape after a change in every editor, list and slider of the page
// shown from its factory image, on the first offered model of each family
// that shows it, in the normal mode and in the French fire-brigade mode
// (sweepEscape.h).
template <class Page>
void sweepEscapes(const std::function<void(FakePageHost &)> &setup = {})
{
    const CancelledFileDialogs cancelled;
    if constexpr (std::derived_from<Page, TStringGridFrame>) {
        for (const current::Family family : current::families) {
            for (TSoftMode model : offeredPageModels()) {
                if (current::familyOf(model) != family)
                    continue;
                bool shown = false;
                for (const bool firemen : {false, true}) {
                    FakePageHost host(model);
                    if (setup)
                        setup(host);
                    host.globals[0] = firemen;
                    const auto make = [&host, model] { return makeSweptPage<Page>(host, model); };
                    current::Rig rig(host, make, {}, "model " + std::to_string(int(model)) + (firemen ? ", fire brigade" : ""));
                    rig.fillAfterShow = !OwnSweptPage<Page>;
                    rig.pageName = typeid(Page).name();
                    rig.model = int(model);
                    shown = escape::expectEscapeRestoresInStates(rig) || shown;
                }
                if (shown)
                    break;
            }
        }
    }
}

// The whole sweep; the current cells too unless asked apart (the sweep
// of JOV_PAGE_SWEEP runs them as tests of their own, one a family, which
// the test program's shards share out).
template <class Page>
void sweepPage(const std::function<void(FakePageHost &)> &setup = {}, bool withCurrentCells = true)
{
    const CancelledFileDialogs cancelled;
    int shown = 0;
    PagerTextTally letters;
    for (TSoftMode model : offeredPageModels())
        shown += sweepPageOn<Page>(model, setup, &letters) ? 1 : 0;
    if (withCurrentCells)
        for (const current::Family family : current::families)
            sweepCurrentCells<Page>(setup, family);
    EXPECT_GT(shown, 0) << "the page is shown on no offered model";
    if constexpr (!OwnSweptPage<Page>)
        for (TSoftMode model : offeredPageModels())
            checkLabelsRightAlignedOn<Page>(model, setup);
    // A page whose table holds pager texts has the letters typed into some
    // of them on the factory image of some model: a page whose text cells
    // all became unreachable (hidden, greyed, another editor) is not left
    // untried; unless it names why the factory images reach none.
    if constexpr (!PagerTextsUnreachedPage<Page>) {
        if (!letters.texts.empty() && letters.typed.empty()) {
            std::string texts;
            for (const auto &[place, label] : letters.texts)
                texts += "\n  \"" + label + "\" (" + place + ")";
            ADD_FAILURE() << "the pager's letters were typed into none of the page's texts, on any model:" << texts;
        }
    }
    // The stored personalisations: named entries, messages and texts that
    // no fresh image has.
    for (const QString &file : persoFixtureFiles()) {
        SCOPED_TRACE(file.toStdString());
        const std::unique_ptr<TVorloE2P> stored = readPersoFixture(file);
        ASSERT_TRUE(stored) << "unreadable stored personalisation";
        const auto fromFile = [&](FakePageHost &host) {
            host.image->bytes() = stored->bytes();
            if (setup)
                setup(host);
        };
        if constexpr (OwnSweptPage<Page>)
            sweepOwnPageOn<Page>(stored->softMode(), fromFile);
        else
            sweepKitPageOn<Page>(stored->softMode(), fromFile);
    }
}

} // namespace jovtest

#define JOV_PAGE_SWEEP(Page)                                                                                           \
    TEST(PageSweep, Page)                                                                                              \
    {                                                                                                                  \
        jovtest::sweepPage<Page>({}, false);                                                                           \
    }                                                                                                                  \
    TEST(PageEscape, Page)                                                                                             \
    {                                                                                                                  \
        jovtest::sweepEscapes<Page>();                                                                                 \
    }                                                                                                                  \
    TEST(PageCurrentCell, Page##_atmega512k)                                                                           \
    {                                                                                                                  \
        jovtest::sweepCurrentCells<Page>({}, jovtest::current::Family::atmega512k);                                    \
    }                                                                                                                  \
    TEST(PageCurrentCell, Page##_veskNetwork)                                                                          \
    {                                                                                                                  \
        jovtest::sweepCurrentCells<Page>({}, jovtest::current::Family::veskNetwork);                                   \
    }                                                                                                                  \
    TEST(PageCurrentCell, Page##_iot)                                                                                  \
    {                                                                                                                  \
        jovtest::sweepCurrentCells<Page>({}, jovtest::current::Family::iot);                                           \
    }
