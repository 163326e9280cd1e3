/*
 * Edits the pager's phone book, its default recipient and the ticks that make textual SMS reports
 * take their recipient from the book. The grid is the working copy: setParams fills it from the
 * image, an edit changes a cell, and storeParams compares the cells with the image and writes back
 * what differs. Rows are found by name through bookRow, whose answers depend on FEntries, so
 * initGrid has to set that count and size the grid before a row is used. Visibility is worked out
 * again after each fill and each store, since it depends on the numbers held and on flags of the
 * SMS record.
 */
#include "pages/network/phoneBookFrame.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/network/networkColours.h"
#include "texts/applicationTexts.h"

#include <QLabel>
#include <QPainter>

#include <array>

using namespace jov::pages;
using jov::pages::network::mainColour;

namespace {

constexpr int bookNumberCol = 0;
constexpr int telCol = 1;
constexpr int nameCol = 2;
constexpr int tickCol = 3;
constexpr int bookLastCol = 4; // the state column
// These add up to 448, the width GridSelectCell gives the editor of the default recipient, which
// lies over all four columns.
constexpr std::array<int, 4> colWidths = {30, 150, 235, 33};

// The rows above the book, in grid order; the entries follow, then the
// default recipient's title and name.
constexpr std::array<std::string_view, 6> topRows = {"rejectUnknown", "textualTitle",  "dispoWithBook",
                                                     "ackOpWithBook", "txMsgWithBook", "columnTitles"};

// The rows whose tick says that a kind of textual report takes its recipient
// from the book, with the flags of the SMS record they show and need.
struct TBookTick
{
    std::string_view row;
    int label;
    // Members of the record, not values: one loop over bookTicks can then read or write the right
    // flag of whichever record it is given.
    Boolean8 TTextualSMSparams::*withBook;
    Boolean8 TTextualSMSparams::*textual;
};
const std::array<TBookTick, 3> bookTicks = {{
    {"dispoWithBook", 132, &TTextualSMSparams::DispoWithPhoneBook, &TTextualSMSparams::textualDispo},
    {"ackOpWithBook", 133, &TTextualSMSparams::ACKopWithPhoneBook, &TTextualSMSparams::textualACKop},
    {"txMsgWithBook", 244, &TTextualSMSparams::TXmsgWithPhoneBook, &TTextualSMSparams::textualTXmsg},
}};

const QString dialingText = QStringLiteral("Utilisez de préférence la numérotation internationale (\"+...\")");
// The characters accepted while a number is typed; see textEditorCharValidate.
const QString phoneChars = QStringLiteral("0123456789+#");

} // namespace

TphoneBookGridFrame *TphoneBookGridFrame::createPhoneBookGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TphoneBookGridFrame>(host, owner);
}

TStringGridFrame *TphoneBookGridFrame::createFrame(QWidget *owner)
{
    return createPhoneBookGridFrame(host(), owner);
}

bool TphoneBookGridFrame::pageShown(const TPageContext &context) const
{
    return softModeE2PModes[context.model] == modeVorlo3 && context.image.hasPhoneBook();
}

void TphoneBookGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("phoneBookGridFrame"));
    doc_Ref = 11;
    delete backLightColorsListBox;
    // Cleared because the member outlives the deleted list box; a test of the pointer then finds
    // null instead of freed memory.
    backLightColorsListBox = nullptr;
    titleLabel->move(titleLabel->x(), headerImage->y());
    documentHelpBtn->hide();
    Grid->onShowHint = nullptr;

    // Owned by helpPanel, its Qt parent. It has to exist before loadLanguage, the search list or
    // the search display run, as they use it without a test.
    dialingLabel = new QLabel(dialingText, helpPanel);
    dialingLabel->setObjectName(QStringLiteral("dialingLabel"));
    QFont bold = dialingLabel->font();
    bold.setBold(true);
    dialingLabel->setFont(bold);
    QPalette red = dialingLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    dialingLabel->setPalette(red);
    // Placed from the title's position, so this comes after the title has been moved up to the
    // header image.
    dialingLabel->move(titleLabel->x(), titleLabel->y() + 32);
    // Measured after the bold font is set, as bold text needs more width.
    dialingLabel->adjustSize();

    Grid->OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isCellSelectable(c, r); };
    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isCellDisabled(c, r); };
    // The press selects the cell (which toggles a tick or opens the
    // editor): the release adds nothing.
    Grid->OnClick = nullptr;
}

// ------------------------------------------------------------------ rows

int TphoneBookGridFrame::bookRow(std::string_view name) const
{
    // The fixed rows take 0 to 5 in the order of topRows. With 10 entries the book fills rows 6 to
    // 15, defaultTitle is row 16 and defaultName row 17. An unknown name gives -1, which equals no
    // grid row.
    for (int r = 0; r < int(topRows.size()); ++r)
        if (topRows[r] == name)
            return r;
    if (name == "defaultTitle")
        return int(topRows.size()) + FEntries;
    if (name == "defaultName")
        return int(topRows.size()) + FEntries + 1;
    return -1;
}

int TphoneBookGridFrame::entryRow(int i) const
{
    return int(topRows.size()) + i;
}

bool TphoneBookGridFrame::isEntryRow(int ARow) const
{
    // The end is excluded, so with no entries both bounds are 6 and no row qualifies.
    return ARow >= entryRow(0) && ARow < entryRow(FEntries);
}

bool TphoneBookGridFrame::isTickRow(int ARow) const
{
    if (ARow == bookRow("rejectUnknown"))
        return true;
    for (const TBookTick &tick : bookTicks)
        if (ARow == bookRow(tick.row))
            return true;
    return false;
}

bool TphoneBookGridFrame::isTitleRow(int ARow) const
{
    return ARow == bookRow("textualTitle") || ARow == bookRow("columnTitles") || ARow == bookRow("defaultTitle");
}

int TphoneBookGridFrame::nameSize() const
{
    TVorloE2P *image = host().currentImage();
    // Without an image the size is 0, which isCellDisabled treats like a layout without names.
    return image ? image->getPhoneBookEntryNameSize() : 0;
}

bool TphoneBookGridFrame::bookHoldsNumber() const
{
    // Reads the cells and not the image, so a number just typed or erased counts before it is
    // stored.
    for (int i = 0; i < FEntries; ++i)
        if (!Grid->Cells(telCol, entryRow(i)).isEmpty())
            return true;
    return false;
}

// A name cannot be given before its number, nor on a layout without names.
bool TphoneBookGridFrame::isCellDisabled(int ACol, int ARow) const
{
    // The tick column of an entry belongs to its name area, so both columns are disabled together.
    // The number cell stays open, otherwise an empty entry could not be started.
    if (!isEntryRow(ARow) || (ACol != nameCol && ACol != tickCol))
        return false;
    return nameSize() <= 0 || Grid->Cells(telCol, ARow).isEmpty();
}

bool TphoneBookGridFrame::isCellSelectable(int ACol, int ARow) const
{
    // Leaves columns 0 to 3; the state column is refused on every row.
    if (ACol < 0 || ACol >= bookLastCol || isCellDisabled(ACol, ARow))
        return false;
    if (ARow == bookRow("defaultName"))
        return true;
    // The entry's own number in column 0 is a label, so selection starts at the telephone column.
    if (isEntryRow(ARow))
        return ACol >= telCol;
    return isTickRow(ARow) && ACol == tickCol;
}

TGridRect TphoneBookGridFrame::valueCellArea(int ACol, int ARow) const
{
    // The default recipient is one value across the row and an entry's name covers columns 2 and
    // 3, so any cell of such an area answers with the whole area.
    if (ARow == bookRow("defaultName") && ACol >= Grid->FixedCols() && ACol <= tickCol)
        return {Grid->FixedCols(), ARow, tickCol, ARow};
    if (isEntryRow(ARow) && (ACol == nameCol || ACol == tickCol))
        return {nameCol, ARow, tickCol, ARow};
    return {ACol, ARow, ACol, ARow};
}

// ------------------------------------------------------------- fill, store

void TphoneBookGridFrame::setLabels()
{
    // Until initGrid has sized the grid for the current FEntries, the row names would point to
    // wrong or absent rows. The same test guards setParams and storeParams.
    if (Grid->RowCount() != bookRow("defaultName") + 1)
        return;
    Grid->setCells(0, bookRow("rejectUnknown"), getApplicationString(179));
    Grid->setCells(0, bookRow("textualTitle"), getApplicationString(416));
    for (const TBookTick &tick : bookTicks)
        Grid->setCells(0, bookRow(tick.row), getApplicationString(tick.label));
    Grid->setCells(telCol, bookRow("columnTitles"), getApplicationString(159));
    Grid->setCells(nameCol, bookRow("columnTitles"), getApplicationString(14));
    Grid->setCells(0, bookRow("defaultTitle"), QStringLiteral("SMS : ") + getApplicationString(417));
}

void TphoneBookGridFrame::initGrid()
{
    TVorloE2P *image = host().currentImage();
    // Set before the grid is sized, because bookRow adds it to the last rows: 10 entries give 17 +
    // 1 = 18 rows.
    FEntries = image ? image->phoneBookEntriesNbr() : 0;
    setGridSize(0, 0, bookLastCol, bookRow("defaultName") + 1);
    for (int c = 0; c < int(colWidths.size()); ++c)
        Grid->setColWidths(c, colWidths[c]);
    for (int i = 0; i < FEntries; ++i)
        Grid->setCells(bookNumberCol, entryRow(i), QString::number(i + 1));
    setParams();
}

void TphoneBookGridFrame::setParams()
{
    TVorloE2P *image = host().currentImage();
    if (!image || Grid->RowCount() != bookRow("defaultName") + 1)
        return;
    setLabels();
    Grid->setBooleanCell(tickCol, bookRow("rejectUnknown"), image->rejectUnknownSMS());
    const TTextualSMSparams textual = image->sendSMSparams().textualSMSparams;
    for (const TBookTick &tick : bookTicks)
        Grid->setBooleanCell(tickCol, bookRow(tick.row), bool(textual.*tick.withBook));
    for (int i = 0; i < FEntries; ++i) {
        const T_phoneBookEntry entry = image->getPhoneBookEntry(i);
        // Names are held in the pager's alphabet and converted both ways, here and in storeParams.
        // Numbers go through Latin-1 instead.
        const QString name = pagerShortStringToString(entry.name, image->alphabet());
        Grid->setCells(telCol, entryRow(i), QString::fromLatin1(entry.numTel));
        Grid->setCells(nameCol, entryRow(i), name);
        // The name is copied into the tick column, the second half of its area. hideActiveCtrl
        // keeps the two cells equal after an edit.
        Grid->setCells(tickCol, entryRow(i), name);
    }
    Grid->setCells(nameCol, bookRow("defaultName"), pagerShortStringToString(image->defaultRecipientName(), image->alphabet()));
    setRowsVisibility();
}

// Everything the page shows goes back into the image; a value that did not
// change is not written again (the image keeps its bytes). Every write-back
// marks the personalisation modified, also after Escape, as on the other
// pages.
void TphoneBookGridFrame::storeParams()
{
    TVorloE2P *image = host().currentImage();
    if (!image || Grid->RowCount() != bookRow("defaultName") + 1)
        return;
    const bool reject = Grid->getBooleanCell(tickCol, bookRow("rejectUnknown"));
    // Compared first, so that an unchanged switch causes no write.
    if (reject != image->rejectUnknownSMS())
        image->setRejectUnknownSMS(reject);
    for (int i = 0; i < FEntries; ++i) {
        T_phoneBookEntry entry;
        entry.numTel = Grid->Cells(telCol, entryRow(i)).toLatin1();
        entry.name = stringToPagerShortString(Grid->Cells(nameCol, entryRow(i)), image->alphabet());
        const T_phoneBookEntry stored = image->getPhoneBookEntry(i);
        // On a layout without names only the number decides whether the entry is written; a
        // difference in the name alone is ignored.
        const bool namesKept = nameSize() > 0;
        if (entry.numTel != stored.numTel || (namesKept && entry.name != stored.name))
            image->setPhoneBookENtry(i, entry);
    }
    // The SMS record is shared with the data-network page: read whole, only
    // the book's three flags changed, written back whole.
    const bool book = bookHoldsNumber();
    T_sendSMS sms = image->sendSMSparams();
    bool flagsChanged = false;
    for (const TBookTick &tick : bookTicks) {
        // With no number left in the book the three flags are stored as false, whatever the cells
        // show. The cells themselves are not changed here, so a tick still set in the grid is
        // stored again once a number is entered.
        const bool withBook = book && Grid->getBooleanCell(tickCol, bookRow(tick.row));
        if (withBook != bool(sms.textualSMSparams.*tick.withBook)) {
            sms.textualSMSparams.*tick.withBook = withBook;
            flagsChanged = true;
        }
    }
    if (flagsChanged)
        image->setSendSMSparams(sms);
    const QByteArray defaultName = stringToPagerShortString(Grid->Cells(nameCol, bookRow("defaultName")), image->alphabet());
    if (defaultName != image->defaultRecipientName())
        image->setDefaultRecipientName(defaultName);
    noteEditWritten();
    // Comes after the writes: erasing the last number hides the switch and all recipient rows, and
    // entering a first one brings back those that apply.
    setRowsVisibility();
}

// Row 0 while the book holds a number; the recipient rows of the textual
// reports the data-network page sets, with their title and the default
// recipient, while it does.
void TphoneBookGridFrame::setRowsVisibility()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    const bool book = bookHoldsNumber();
    const TTextualSMSparams textual = image->sendSMSparams().textualSMSparams;
    // A height of -1 hides the row; the drawing and the search list both take a height of 0 or
    // less as hidden.
    const auto show = [this](int row, bool shown) { Grid->setRowHeights(row, shown ? Grid->DefaultRowHeight() : -1); };
    show(bookRow("rejectUnknown"), book);
    bool anyTick = false;
    for (const TBookTick &tick : bookTicks) {
        // Needs both a number in the book and the textual form of that report. With numbers
        // present and only textualDispo set, dispoWithBook is the one recipient row shown.
        const bool shown = book && bool(textual.*tick.textual);
        show(bookRow(tick.row), shown);
        anyTick = anyTick || shown;
    }
    // The titles and the default recipient follow the recipient rows: they show as soon as one of
    // the three does.
    show(bookRow("textualTitle"), anyTick);
    show(bookRow("defaultTitle"), anyTick);
    show(bookRow("defaultName"), anyTick);
    Grid->viewport()->update();
}

// ---------------------------------------------------------------- editing

void TphoneBookGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // Closes and stores the previous edit before the new cell is tested. If that edit erased a
    // number, the name beside it is already disabled when isCellSelectable looks at it.
    hideActiveCtrl();
    if (!isCellSelectable(ACol, ARow)) {
        CanSelect = false;
        return;
    }
    // Selecting the cell is the toggle itself. It is stored at once and no editor opens.
    if (isTickRow(ARow)) {
        Grid->setBooleanCell(tickCol, ARow, !Grid->getBooleanCell(tickCol, ARow));
        storeParams();
        return;
    }
    const bool defaultName = ARow == bookRow("defaultName");
    // A press on the tick column of an entry edits its name, and the default recipient is kept in
    // the name column whichever column was pressed.
    const int col = defaultName ? nameCol : ACol == tickCol ? nameCol : ACol;
    int width = Grid->ColWidths(col);
    // The editor covers the whole area of the value: 448 for the default recipient, 235 + 33 = 268
    // for an entry's name, and the column's own width for a number.
    if (defaultName)
        width = colWidths[0] + colWidths[1] + colWidths[2] + colWidths[3];
    else if (col == nameCol)
        width = Grid->ColWidths(nameCol) + Grid->ColWidths(tickCol);
    TVorloE2P *image = host().currentImage();
    const int maxLength = col == telCol ? (image ? image->getPhoneBookEntryNumTelSize() : 0) : nameSize();
    textEditor->resize(width, textEditor->height());
    showACtrlOnGrid(textEditor, defaultName ? 0 : col, ARow, defaultName ? tickCol : col, ARow, Grid->Cells(col, ARow));
    // Holds the cell that stores the text, not the one pressed; hideActiveCtrl writes there and
    // textEditorCharValidate chooses its character set from it.
    ActiveCtrlCell = QPoint(col, ARow);
    // A size of 0, from a missing image or a layout without names, is raised to 1 so the editor
    // never gets a zero limit.
    textEditor->setMaxLength(std::max(maxLength, 1));
    // Marks the text the editor opens with, before anything is typed.
    textEditorChange();
}

void TphoneBookGridFrame::hideActiveCtrl()
{
    // Only a visible editor has text to store. Once hidden below, a further call takes the other
    // branch and does not store the same text twice.
    if (ActiveCtrl() == textEditor && textEditor->isVisible()) {
        if (textEditor->textOk()) {
            Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), textEditor->text());
            // Copies an entry's name into the second cell of its area, as setParams does. The
            // default recipient has no such copy.
            if (ActiveCtrlCell.x() == nameCol && isEntryRow(ActiveCtrlCell.y()))
                Grid->setCells(tickCol, ActiveCtrlCell.y(), textEditor->text());
            textEditor->hide();
            storeParams();
        } else {
            // A refused text is dropped: the cell keeps its former value and nothing is stored.
            closeErrorSignal();
        }
    } else if (ActiveCtrl() == textEditor) {
        clearErrorSignal();
    }
    TStringGridFrame::hideActiveCtrl();
}

// Escape closes the editor storing nothing, Enter and the moves close it
// storing an acceptable text; the page is written back in both cases.
void TphoneBookGridFrame::textEditorKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // Kept because the base method receives the key by reference; a key that was not 0 and comes
    // back as 0 has been handled there.
    const int pressed = key;
    TStringGridFrame::textEditorKeyDown(key, shift);
    if (pressed != 0 && key == 0)
        storeParams();
}

bool TphoneBookGridFrame::textEditorCharValidate(QChar c)
{
    // The default recipient row is not an entry row, so it takes the characters of the pager's
    // alphabet, as names do.
    if (ActiveCtrlCell.x() == telCol && isEntryRow(ActiveCtrlCell.y()))
        return phoneChars.contains(c);
    TVorloE2P *image = host().currentImage();
    return isDisplayableChar(c, image ? image->alphabet() : AlphaVWP);
}

bool TphoneBookGridFrame::textEditorTextValidate()
{
    // Every text is accepted at this stage: characters are filtered as they are typed and the
    // length is limited when the editor opens. The tooltip is emptied so that no earlier hint
    // remains.
    textEditor->setToolTip(QString());
    return true;
}

void TphoneBookGridFrame::textEditorChange()
{
    markEditor(textEditor, textEditor->textOk());
}

// ---------------------------------------------------------------- drawing

void TphoneBookGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int)
{
    if (Grid->RowHeights(ARow) <= 0 || ACol >= bookLastCol)
        return;
    // A cell that belongs to an area spanning several columns paints the
    // whole area within its own bounds.
    const auto spanning = [&](int first, int last) {
        // Each cell of the area draws the complete text, clipped to its own share, so the pieces
        // join into one picture whichever cell is repainted.
        const QRect area = Grid->getAMergedCellsRect(first, ARow, last, ARow);
        painter.setClipRect(mergedCellShare(rect, area));
        return area;
    };
    painter.save();
    QFont font = painter.font();
    if (isTitleRow(ARow)) {
        const bool columns = ARow == bookRow("columnTitles");
        // Among the column titles, columns 0 and 1 stand alone while 2 and 3 share the name title.
        // The other title rows run across columns 0 to 3.
        const QRect area = !columns ? spanning(0, tickCol) : ACol >= nameCol ? spanning(nameCol, tickCol) : rect;
        painter.fillRect(area, colorFromBGR(mainColour));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // Column 3 takes the text of column 2, so both halves of the name title draw the same
        // words. The other titles keep their text in column 0.
        const QString text = Grid->Cells(columns ? std::min(ACol, int(nameCol)) : 0, ARow);
        setSearchHitStyle(painter, text, true);
        painter.drawText(area.adjusted(10, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    } else if (isTickRow(ARow)) {
        if (ACol < tickCol) {
            // The label is kept in column 0 and right-aligned over columns 0 to 2, which puts it
            // next to its tick.
            const QRect area = spanning(0, nameCol);
            painter.fillRect(area, getRowColor(ARow));
            painter.setPen(Qt::black);
            const QString label = Grid->Cells(0, ARow);
            setSearchHitStyle(painter, label);
            painter.drawText(area.adjusted(4, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, label);
        } else {
            painter.fillRect(rect, getRowColor(ARow));
            Grid->DrawBooleanCell(rect, okImage, noOkImage, Grid->getBooleanCell(tickCol, ARow));
        }
        // Under the switch and under the last recipient row shown, along
        // the whole row: the line lies below the cell, outside the clip of
        // the label's span.
        int lastTick = -1;
        // bookTicks follows the grid order, so the last match is the lowest visible row: with the
        // first two shown, lastTick is row 3. With none shown it stays -1 and matches no row.
        for (const TBookTick &tick : bookTicks)
            if (Grid->RowHeights(bookRow(tick.row)) > 0)
                lastTick = bookRow(tick.row);
        if (ARow == bookRow("rejectUnknown") || ARow == lastTick) {
            // Restoring removes the clip set by spanning; saving again keeps the final restore of
            // the method paired.
            painter.restore();
            painter.save();
            Grid->drawBottomBoldLine(rect);
        }
    } else if (isEntryRow(ARow) && ACol == bookNumberCol) {
        painter.fillRect(rect, getRowColor(ARow));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(colorFromBGR(mainColour));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, Grid->Cells(bookNumberCol, ARow));
    } else {
        const bool defaultName = ARow == bookRow("defaultName");
        const bool name = defaultName || ACol >= nameCol;
        // The default recipient spans columns 0 to 3, an entry's name columns 2 and 3, and a
        // number keeps its own cell.
        const QRect area = defaultName ? spanning(0, tickCol) : name ? spanning(nameCol, tickCol) : rect;
        if (isCellDisabled(ACol, ARow)) {
            painter.fillRect(area, colorFromBGR(FDisabledColor));
        } else {
            painter.fillRect(area, getRowColor(ARow));
            QString text = Grid->Cells(name ? nameCol : ACol, ARow);
            painter.setPen(Qt::black);
            // The grey help text stands in for a missing name only; an empty number stays blank.
            if (text.isEmpty() && name) {
                text = textEditor->InsideHelpText();
                painter.setPen(colorFromBGR(clGray));
            }
            painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
    }
    painter.restore();
}

// ------------------------------------------------------- language, search

void TphoneBookGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    // Resized after the base class has loaded the language, since the label's text may then have
    // another length.
    dialingLabel->adjustSize();
    setLabels();
    Grid->viewport()->update();
}

void TphoneBookGridFrame::initStringlistForTextSearch(QStringList &list)
{
    list << getApplicationString(159) << getApplicationString(14) << dialingLabel->text();
    TVorloE2P *image = host().currentImage();
    bool numbers = false;
    // Looks in the image rather than the grid, so the answer does not depend on the page having
    // been filled. It stops at the first number found, and a null image gives none.
    for (int i = 0; image && i < image->phoneBookEntriesNbr() && !numbers; ++i)
        numbers = !image->getPhoneBookEntry(i).numTel.isEmpty();
    if (numbers)
        list << getApplicationString(179);
    if (Grid->RowCount() != bookRow("defaultName") + 1)
        return;
    // Hidden rows are left out, so a search does not lead to a label the page is not showing.
    for (std::string_view row : {"textualTitle", "dispoWithBook", "ackOpWithBook", "txMsgWithBook", "defaultTitle"})
        if (Grid->RowHeights(bookRow(row)) > 0)
            list << Grid->Cells(0, bookRow(row));
}

void TphoneBookGridFrame::setActivDisplaySearchingText(bool on)
{
    TStringGridFrame::setActivDisplaySearchingText(on);
    QFont font = dialingLabel->font();
    // The label lies outside the grid, so its hit is shown by underlining; turning the display off
    // removes the line.
    font.setUnderline(on && isSearchHit(dialingLabel->text()));
    dialingLabel->setFont(font);
}
