/*
 * Shows the text filters of the current device image as a grid, one row per filter, and writes
 * edits back to that image. The column table ties each value column to a field of the filter
 * record; initGrid() lays out columns and headers, then setParams() fills and checks the cells. An
 * edit changes the cell text first, then writeKitCell() stores it and kitValueWritten() follows
 * up. Cell texts are thus the working copy that the disabling, error and drawing rules read.
 * SetParamsInProgress is set while the grid is being built or filled, so that this is not taken
 * for a user's change.
 */
#include "pages/identity/filtersGridFrame.h"
#include "pages/base/listOnCell.h"
#include "pages/identity/identityShared.h"
#include "pages/identity/identityColours.h"

#include "controls/ImageList.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVPopupMenu.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/VisuBitmap.h"
#include "device/vorlo.h"
#include "pages/base/helpFrame.h"
#include "pages/identity/filtersHelpForm.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/recordColumns.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QPainter>

using namespace jov::pages;
using namespace jov::pages::identity;

// One legend window is shared by all frames of this class. The QPointer becomes null when the
// window is deleted, so showLegend() and hideEvent() can test it before use.
QPointer<TfiltersHelpForm> TfiltersParamsGridFrame::helpForm;

namespace {

using Col = TfiltersParamsGridFrame::Col;

// fitHeaders() measures with this size and GridDrawCell() draws with it; if the two differed,
// captions would no longer fit the widths and heights worked out for them.
constexpr int headerFontPixels = 10;
using jov::pages::identity::ringToneCount;
// Own texts: 0 "Silence", 1 "Choix", 2..22 the tones, 23..27 the volumes.
constexpr int ownSilence = 0;
// These offsets must follow the order in which ownTextList() builds its texts, because the list
// items refer to them by index.
constexpr int ownFirstTone = 2;
constexpr int ownFirstVolume = ownFirstTone + ringToneCount;

// Writes a filter back, keeping what the model stores: the delete length
// only where it is shown, the case option only where the layout has it.
void storeFilterRecord(TVorloE2P &e, int i, TFilterText record)
{
    // The record is a copy passed by value, so clearing a field here affects what is stored and
    // not what the caller holds.
    if (!inSoftModeSet(deleteLengthModels, e.softMode()))
        record.deleteLength = 0;
    if (!e.hasCaseSensitiveTextFilters())
        record.noCaseSensitive = false;
    e.setTextFilter(i, record);
}

using jov::pages::identity::isSet;

} // namespace

// ------------------------------------------------------------- column sets

std::vector<TListItem> TfiltersParamsGridFrame::ringToneItems()
{
    // Each stored value equals the index of its own text: the first tone has text 2 and value 2,
    // the last one text 22 and value 22.
    std::vector<TListItem> items{{label::own(ownSilence), 0}, {label::own(ownSilence + 1), 1}};
    for (int n = 1; n <= ringToneCount; ++n)
        items.push_back({label::own(ownFirstTone + n - 1), n + 1});
    return items;
}

std::vector<TListItem> TfiltersParamsGridFrame::volumeItems()
{
    // The list has no item for 0. Volume 1 uses own text 23 and volume 5 own text 27, while the
    // stored values stay 1 to 5.
    std::vector<TListItem> items;
    for (int v = 1; v <= 5; ++v)
        items.push_back({label::own(ownFirstVolume + v - 1), v});
    return items;
}

int TfiltersParamsGridFrame::backlightIndex(bool blue, bool red, bool green)
{
    // The first entry whose three lamps all match wins. A combination that is not in the table
    // gives 0, the same result as a match on the first entry.
    for (int k = 0; k < int(backlightCdes.size()); ++k)
        if (bool(backlightCdes[k].blue) == blue && bool(backlightCdes[k].red) == red && bool(backlightCdes[k].green) == green)
            return k;
    return 0;
}

// --------------------------------------------------------------- the page

TfiltersParamsGridFrame::TfiltersParamsGridFrame(TPageHost &host, QWidget *owner) : TStringGridFrame(host, owner)
{
    setObjectName(QStringLiteral("filtersParamsGridFrame"));
    // Both lists are children of the grid's viewport, so they are placed in the same coordinates
    // as the cells, and Qt deletes them with the viewport. They stay hidden until
    // openColumnEditor() puts one on a cell.
    a2ColListBox = new TJOVListBox(Grid->viewport());
    a2ColListBox->setObjectName(QStringLiteral("a2ColListBox"));
    a2ColListBox->setItemHeight(jov::pages::componentItemHeight(*a2ColListBox));
    setMouseTrackingColours(a2ColListBox);
    a2ColListBox->hide();

    ledsListBox = new TJOVListBox(Grid->viewport());
    ledsListBox->setObjectName(QStringLiteral("ledsListBox"));
    ledsListBox->setStyle(TListBoxStyle::lbOwnerDrawFixed);
    ledsListBox->setItemHeight(jov::pages::componentItemHeight(*ledsListBox));
    setMouseTrackingColours(ledsListBox);
    // The item's index is the value written to the cell. Its text is never seen, since OnDrawItem
    // paints lamps instead.
    for (int i = 0; i < 4; ++i)
        ledsListBox->addItem(QString::number(i));
    // The same painter serves the open list and the closed cell in GridDrawCell(), so both look
    // alike. It changes pen and brush without restoring them; the caller has to save the painter's
    // state where that matters.
    ledItems = [this](QPainter &p, int index, const QRect &rect) {
        // none: the "no" picture; top, bottom: one lamp high or low; both.
        if (index == 0) {
            p.drawPixmap(rect.center().x() - noOkImage.width() / 2, rect.center().y() - noOkImage.height() / 2, noOkImage);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(230, 40, 40));
        p.setPen(Qt::black);
        // A lamp takes just under half the height, so a high and a low one do not overlap. With a
        // height of 20 the diameter is 9: the high lamp starts 1 pixel below the top and the low
        // one 10 pixels below it.
        const int d = std::max(rect.height() / 2 - 1, 4);
        auto lamp = [&](int x, bool top) { p.drawEllipse(QRect(x, top ? rect.top() + 1 : rect.bottom() - d, d, d)); };
        const int cx = rect.center().x();
        if (index == 1)
            lamp(cx - d / 2, true);
        else if (index == 2)
            lamp(cx - d / 2, false);
        else {
            // The pair stands on either side of the centre: with a diameter of 9 the left lamp
            // starts 10 pixels before it and the right one 1 pixel after it.
            lamp(cx - d - 1, true);
            lamp(cx + 1, false);
        }
    };
    ledsListBox->OnDrawItem = [this](TJOVListBox *, int index, QPainter &p, const QRect &rect, TOwnerDrawState) {
        // The background uses the brush the list has prepared, so it must be filled before
        // ledItems() replaces that brush with the red of the lamps.
        p.fillRect(rect, p.brush());
        ledItems(p, index, rect);
    };
    ledsListBox->OnClick = [this](TJOVListBox *) { ledsListBoxClick(); };
    bindListKeys(ledsListBox, [this] { ledsListBoxClick(); });
    ledsListBox->hide();
}

TfiltersParamsGridFrame::~TfiltersParamsGridFrame() = default;

TfiltersParamsGridFrame *TfiltersParamsGridFrame::createTextFiltersParamsGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TfiltersParamsGridFrame>(host, owner);
}

TStringGridFrame *TfiltersParamsGridFrame::createFrame(QWidget *owner)
{
    return createTextFiltersParamsGridFrame(host(), owner);
}

void TfiltersParamsGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 17;
    // Holds a grid row, header rows included, and not a filter index; -1 means that no row has
    // been copied.
    CopyIndex = -1;
    loadLanguage(QString());
    // The record count is given as a function of the context, so it is asked of the image at the
    // time and not fixed here.
    setColumnTable(
        columnDefs(), [this](const TPageContext &c) { return recordCountOf(c); },
        TRecordLayout{headerRows, true, extraRows()});
    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
        value = isCellDrawnDisabled(c, r);
    };
    // Only cells that are neither fixed nor disabled can be selected. Disabling depends on the
    // row's other cells, so it is asked anew at each call.
    Grid->OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
        value = r >= Grid->FixedRows() && c >= Grid->FixedCols() && !isCellDisabled(c, r);
    };
    // The press already asked the cell's selection (which toggles a
    // Boolean or opens the editor): the release adds nothing.
    Grid->OnClick = nullptr;
    // The filter sees mouse presses before the viewport handles them, which lets eventFilter()
    // open the header menus.
    Grid->viewport()->installEventFilter(this);
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { showLegend(); });
    // These 32 pixel pictures are for the legend lines; the headers get theirs from
    // headerPicture() in the size they need.
    gridImageList = new TImageList(32, 32, this);
    gridImageList->setPictures(identsPictureCount, [](int index) { return identsPicture(index, 32).toImage(); });
}

int TfiltersParamsGridFrame::recordCountOf(const TPageContext &context) const
{
    return context.image.TextFiltersNbr();
}

std::vector<TColumnDef> TfiltersParamsGridFrame::columnDefs()
{
    // Access goes by whole records: a change of one field reads the filter, alters that field and
    // stores the filter again through storeFilterRecord().
    const TRecordAccess<TFilterText> a{[](TVorloE2P &e, int i) { return e.getTextFilter(i); }, &storeFilterRecord};
    // Every column starts as absent and is replaced below where the page has a value for it. The
    // row number column has no definition, so entry 0 describes grid column 1; at() takes care of
    // the shift.
    std::vector<TColumnDef> cols(valueColCount - 1, absentColumn());
    auto at = [&cols](int gridCol) -> TColumnDef & { return cols[gridCol - 1]; };
    addSignalColumns<TFilterText>(cols, a, TCondition());
    at(colText) = textColumn(
        label::none(), 200, [](TVorloE2P &e, int i) { return e.getTextFilter(i).text; },
        recordSetter<TFilterText, const QByteArray &>(a, [](TFilterText &r, const QByteArray &v) { r.text = v; }),
        textMaxLength());
    // The stored flag has the opposite sense of the cell: a ticked cell means that case matters
    // and is stored as noCaseSensitive = false. Both the getter and the setter have to invert it.
    at(colCase) = recordBool<TFilterText>(a, 38, [](const TFilterText &r) { return !r.noCaseSensitive; },
                                          [](TFilterText &r, bool v) { r.noCaseSensitive = !v; })
                  | shownWhen{whenImage([](TVorloE2P &e) { return e.hasCaseSensitiveTextFilters(); })};
    // The range 0 to 255 is exactly what the quint8 of the setter can hold, so an accepted number
    // is not cut off.
    at(colDeleteLength) = recordNumber<TFilterText>(a, 40, {0, 255}, [](const TFilterText &r) { return r.deleteLength; },
                                                    [](TFilterText &r, quint8 v) { r.deleteLength = v; })
                          | shownWhen{TCondition([](const TPageContext &c) { return inSoftModeSet(deleteLengthModels, c.model); })};
    // Keeps other characters out while typing; the range given above still limits the number.
    at(colDeleteLength).value.charCheck = TCharCheck::Digits;
    at(colTextVisible) = recordBool<TFilterText>(a, 38, [](const TFilterText &r) { return r.params.textVisible; },
                                                 [](TFilterText &r, bool v) { r.params.textVisible = v; });
    return cols;
}

bool TfiltersParamsGridFrame::pageShown(const TPageContext &c) const
{
    // All conditions must hold, among them at least one filter in the image, so an empty grid is
    // not offered. The model indexes softModeCPUs directly and must therefore be a valid mode.
    return softModeCPUs[c.model] != CPU_ATMega && c.model != SMVorloButton && c.image.TextFiltersNbr() > 0
           && !c.host.modelOptions(c.model).noTextFilters;
}

TSoftMode TfiltersParamsGridFrame::model() const
{
    // Without an image a fixed model stands in, so the column and picture rules still give an
    // answer.
    TVorloE2P *image = host().currentImage();
    return image ? image->softMode() : SMVorlo3r1;
}

bool TfiltersParamsGridFrame::isVesk() const
{
    return isVeskModel(model());
}

bool TfiltersParamsGridFrame::isColVisible(int col) const
{
    TVorloE2P *image = host().currentImage();
    // Decides by the model and the image, not by the grid's widths, and so also works before the
    // page is laid out. The columns answered with false stay hidden on this page, although they
    // have captions and pictures. The defined flag is among them: the user switches it through the
    // row number.
    switch (col) {
    case colCase:
        return image && image->hasCaseSensitiveTextFilters();
    case colDeleteLength:
        return inSoftModeSet(deleteLengthModels, model());
    case colBlink:
    case colLed:
        return isVesk();
    case colLeds:
        return !isVesk();
    case colDefined:
    case colNoParam:
    case colBottomLed:
    case colNoAckIdt:
    case colAckIdt:
    case colFRX:
    case colChSpace:
    case colBaudrate:
    case colAddProfile:
        return false;
    default:
        return col > colNumber && col < colState;
    }
}

// ----------------------------------------------------------------- filling

void TfiltersParamsGridFrame::initGrid()
{
    // Closes an open editor while its cell still belongs to the present columns; the new column
    // table may change them.
    hideActiveCtrl();
    // The columns follow the model (the name's length, the shown columns).
    setColumnTable(
        columnDefs(), [this](const TPageContext &c) { return recordCountOf(c); },
        TRecordLayout{headerRows, true, extraRows()});
    SetParamsInProgress = true;
    TStringGridFrame::initGrid();
    // A remembered row could belong to the previous image, so the copy is forgotten.
    CopyIndex = -1;
    Grid->setOptions(Grid->Options() | goFixedColClick | goFixedRowClick);
    Grid->setColWidths(colNumber, 25);
    // A width of -1 hides a column. The rest of the code takes a width above 0 as the sign that a
    // column is shown, for instance in storeRow() and fitHeaders().
    for (int c = colDefined; c < colState; ++c)
        if (!isColVisible(c))
            Grid->setColWidths(c, -1);
    // Each entry gives left column, top row, right column and bottom row. A group such as
    // backlight spans several columns in row 0, while a single column such as the text spans rows
    // 0 and 1. The final 17 is the number of entries and has to change with them.
    Grid->setNbreMergeFixedCells({{colNoBacklight, 0, colBlink, 0}, {colNoLeds, 0, colLeds, 0}, {colNoMusic, 0, colMusic, 0},
                                  {colNoVolume, 0, colVolume, 0}, {colNoVibrator, 0, colVibratorFirst, 0},
                                  {colNoAckIdt, 0, colAckIdt, 0}, {colNumber, 0, colNumber, 1}, {colDefined, 0, colDefined, 1},
                                  {colText, 0, colText, 1}, {colNoParam, 0, colNoParam, 1}, {colCase, 0, colCase, 1},
                                  {colDeleteLength, 0, colDeleteLength, 1}, {colTextVisible, 0, colTextVisible, 1},
                                  {colFRX, 0, colFRX, 1}, {colChSpace, 0, colChSpace, 1}, {colBaudrate, 0, colBaudrate, 1},
                                  {colAddProfile, 0, colAddProfile, 1}},
                                 17);
    // Needs the merged areas set above, since headerPictureAt() looks them up, and must come
    // before fitHeaders(), which measures the captions written here.
    fillHeaders();
    fitHeaders();
    SetParamsInProgress = false;
    textEditor->hide();
    a2ColListBox->hide();
    Grid->viewport()->update();
}

void TfiltersParamsGridFrame::fillHeaders()
{
    // (column, header row, application text)
    static const int headers[][3] = {
        {colNumber, 0, 18},        {colNoParam, 0, 21},       {colCase, 0, 57},         {colDeleteLength, 0, 48},
        {colTextVisible, 0, 28},   {colNoBacklight, 0, 15},   {colColour, 1, 15},       {colBlink, 1, 16},
        {colLed, 1, 17},           {colLeds, 1, 19},          {colNoMusic, 0, 20},      {colMusic, 1, 20},
        {colNoVolume, 0, 22},      {colVolume, 1, 22},        {colNoVibrator, 0, 23},   {colVibrator, 1, 11},
        {colVibratorFirst, 1, 24}, {colNoAckIdt, 0, 432},     {colAckIdt, 1, 432},      {colChSpace, 0, 298},
        {colBaudrate, 0, 425},     {colAddProfile, 0, 429},
    };
    // Clears both rows first, because the cells not named in the table below would otherwise keep
    // whatever they held.
    for (int c = 0; c < colState; ++c) {
        Grid->setCells(c, 0, QString());
        Grid->setCells(c, 1, QString());
    }
    for (const auto &h : headers)
        Grid->setCells(h[0], h[1], getApplicationString(h[2]));
    // These captions are set apart from the table because they depend on the page's type or model,
    // or are joined from two texts.
    Grid->setCells(colText, 0, getApplicationString(paramsType == TFT_Profiles ? 14 : 27));
    Grid->setCells(colNoLeds, 0, getApplicationString(isVesk() ? 17 : 19));
    Grid->setCells(colFRX, 0, getApplicationString(25) + QLatin1Char('\n') + getApplicationString(26));
    // A header that shows a picture holds no text (its hint and the legend
    // name it).
    for (int c = 0; c < colState; ++c)
        for (int r = 0; r < headerRows; ++r)
            if (headerPictureAt(c, r) >= 0)
                Grid->setCells(c, r, QString());
}

int TfiltersParamsGridFrame::headerPictureAt(int col, int row) const
{
    // A merged area's picture is its first cell's.
    const int merged = Grid->mergedFixedCells(col, row);
    // Any cell of a merged area is replaced by the area's first cell, so each part of it gives the
    // same answer. For example, the LED column in row 0 becomes the group's first column in row 0,
    // which has no picture, and the group keeps its text.
    if (const TMergeCellsDefArray &areas = Grid->mergeFixedCellsArray(); merged >= 0 && merged < int(areas.size())) {
        col = areas[merged][0];
        row = areas[merged][1];
    }
    // The backlight group's picture over the group; the other groups keep
    // their texts above their columns' pictures.
    if (row == 0 && col == colNoBacklight)
        return columnPicture(colColour);
    // Columns inside a group have their picture in the second row, below the group's caption. The
    // colour column is in neither list: its picture stands over the whole group, and its own cell
    // keeps its text.
    switch (col) {
    case colNoBacklight:
    case colNoLeds:
    case colNoMusic:
    case colNoVolume:
    case colNoVibrator:
    case colNoAckIdt:
    case colBlink:
    case colLed:
    case colLeds:
    case colMusic:
    case colVolume:
    case colVibrator:
    case colVibratorFirst:
        return row == 1 ? columnPicture(col) : -1;
    case colNoParam:
    case colText:
    case colCase:
    case colDeleteLength:
    case colTextVisible:
    case colFRX:
    case colChSpace:
    case colBaudrate:
    case colAddProfile:
        // Over both header rows.
        return row == 0 ? columnPicture(col) : -1;
    default:
        return -1;
    }
}

QPixmap TfiltersParamsGridFrame::headerPicture(int index, int size) const
{
    return identsPicture(index, size);
}

void TfiltersParamsGridFrame::fitHeaders()
{
    // Works in two passes, widths before heights, since the height of a wrapped caption depends on
    // the final width. Columns are only ever widened here, so hidden ones stay hidden.
    QFont font = Grid->font();
    font.setPixelSize(headerFontPixels);
    const QFontMetrics metrics(font);
    const int margin = 6;
    const TMergeCellsDefArray &areas = Grid->mergeFixedCellsArray();
    // A cell outside any merged area counts as a span of just itself, so the code below needs no
    // separate case for it.
    auto spanOf = [&](int c, int r) {
        const int merged = Grid->mergedFixedCells(c, r);
        return merged >= 0 && merged < int(areas.size()) ? areas[merged] : TMergeCellsDef{c, r, c, r};
    };
    // Widths first: a caption holds its longest word, over one column or
    // over the columns of its group shown on the model (the last of them
    // takes what is missing).
    for (int c = colNumber; c < colState; ++c)
        for (int r = 0; r < headerRows; ++r) {
            const QString text = Grid->Cells(c, r);
            const TMergeCellsDef span = spanOf(c, r);
            // A merged caption is measured once, at its first cell; the other cells of the span
            // are passed over.
            if (text.isEmpty() || span[0] != c || span[1] != r)
                continue;
            // Captions wrap at white space, so the longest word sets the least width, not the
            // whole caption.
            int word = 0;
            for (const QString &w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                word = std::max(word, metrics.horizontalAdvance(w));
            // Starts at minus one grid line because n columns have only n - 1 lines between them.
            // With lines of 1 pixel, shown columns of 38 and 40 give -1 + 39 + 41 = 79.
            int width = -Grid->GridLineWidth();
            int last = c;
            for (int k = span[0]; k <= span[2]; ++k)
                if (Grid->ColWidths(k) > 0) {
                    width += Grid->ColWidths(k) + Grid->GridLineWidth();
                    last = k;
                }
            // Continuing with 79 pixels and a word of 80: 86 are needed, so the last column grows
            // from 40 to 47. A span whose columns are all hidden has no positive width and is left
            // alone.
            if (width > 0 && width < word + margin)
                Grid->setColWidths(last, Grid->ColWidths(last) + word + margin - width);
        }
    // Then heights: each row holds the captions of its own, both rows
    // together those spanning them.
    int rowNeed[headerRows] = {};
    int bothNeed = 0;
    for (int c = colNumber; c < colState; ++c)
        for (int r = 0; r < headerRows; ++r) {
            const QString text = Grid->Cells(c, r);
            if (Grid->ColWidths(c) <= 0)
                continue;
            const TMergeCellsDef span = spanOf(c, r);
            // Any cell of a span finds its picture, so a group's picture is counted even when its
            // first column is hidden. Meeting it several times does no harm, as only the maximum
            // is kept.
            if (headerPictureAt(c, r) >= 0) {
                // A picture: 32 pixels over both rows or a group, else 16.
                const bool large = span[0] != span[2] || span[1] != span[3];
                const int height = (large ? 32 : 16) + 4;
                if (span[3] > span[1])
                    bothNeed = std::max(bothNeed, height);
                else
                    rowNeed[r] = std::max(rowNeed[r], height);
                continue;
            }
            if (text.isEmpty())
                continue;
            const int width = Grid->getAMergedCellsRect(span[0], span[1], span[2], span[3]).width();
            // The 4 and 2 pixels match the margins GridDrawCell() leaves around the caption: 2 on
            // the left and right, 1 above and below. The lower bound of 1 keeps the rectangle
            // valid in a very narrow column.
            const int height = metrics.boundingRect(QRect(0, 0, std::max(width - 4, 1), 1000), Qt::TextWordWrap, text).height() + 2;
            if (span[3] > span[1])
                bothNeed = std::max(bothNeed, height);
            else
                rowNeed[r] = std::max(rowNeed[r], height);
        }
    int heights[headerRows];
    for (int r = 0; r < headerRows; ++r)
        heights[r] = std::max(Grid->DefaultRowHeight() + 5, rowNeed[r]);
    // What the two rows lack for a caption or picture spanning both is shared between them. With
    // rows of 25, a line of 1 and a need of 56, 5 pixels are missing: the rows become 27 and 28,
    // and the odd pixel goes to the second.
    if (const int missing = bothNeed - (heights[0] + heights[1] + Grid->GridLineWidth()); missing > 0) {
        heights[0] += missing / 2;
        heights[1] += missing - missing / 2;
    }
    for (int r = 0; r < headerRows; ++r)
        Grid->setRowHeights(r, heights[r]);
}

void TfiltersParamsGridFrame::setParams()
{
    SetParamsInProgress = true;
    // These two columns depend on the current image, so they are shown or hidden again here, with
    // the widths given in columnDefs(). fitHeaders() has to follow, as it may need to widen them.
    Grid->setColWidths(colDeleteLength, isColVisible(colDeleteLength) ? 40 : -1);
    Grid->setColWidths(colCase, isColVisible(colCase) ? 38 : -1);
    fitHeaders();
    for (int i = 0; i < recordCount(); ++i) {
        const int r = rowOfRecord(i);
        for (int c = colDefined; c < colState; ++c) {
            // Hidden columns are filled as well, because other code reads their cells, above all
            // the defined flag. The check is left to shown columns, so a value the user cannot see
            // raises no error mark.
            fillKitCell(c, r);
            if (Grid->ColWidths(c) > 0)
                checkKitCell(c, r);
        }
    }
    // Runs after all cells are filled, since it needs both the text and the defined flag of a row.
    testKitParams();
    // Delivers the waiting layout requests now, while SetParamsInProgress is still set, rather
    // than after the filling has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    SetParamsInProgress = false;
    Grid->viewport()->update();
}

bool TfiltersParamsGridFrame::imageOk(TVorloE2P &image)
{
    // Reads the image and not the grid, so it also answers for a page that has not been filled. An
    // undefined filter may have an empty text; a defined one may not.
    for (int i = 0; i < image.TextFiltersNbr(); ++i) {
        const TFilterText filter = image.getTextFilter(i);
        if (filter.defined && filter.text.isEmpty())
            return false;
    }
    return true;
}

bool TfiltersParamsGridFrame::testParams()
{
    TVorloE2P *image = host().currentImage();
    return !image || imageOk(*image);
}

// The grid's side of the same rule: an empty text is marked, and counts
// only on a defined record's row (an undefined one is disabled).
void TfiltersParamsGridFrame::testKitParams()
{
    for (int i = 0; i < recordCount(); ++i)
        refreshRow(rowOfRecord(i));
}

void TfiltersParamsGridFrame::refreshRow(int ARow)
{
    const bool empty = Grid->Cells(colText, ARow).isEmpty();
    // The mark is touched only when its state has to change. The row is enabled afterwards from
    // the defined flag, so an undefined row can carry the mark and still be disabled.
    if (empty != isCellInError(colText, ARow))
        setCellError(colText, ARow, empty ? getApplicationString(65) : QString(), empty);
    setRowEnabled(ARow, isSet(Grid, colDefined, ARow));
}

// ----------------------------------------------------------------- storing

void TfiltersParamsGridFrame::storeRow(int ARow)
{
    // The defined flag is written although its column is hidden. Other hidden columns are skipped,
    // so fields the model does not show are not overwritten from the grid; cells without a
    // definition or of the custom kind are skipped too.
    for (int c = colDefined; c < colState; ++c) {
        const TValueDef *def = kitValueAt(c, ARow);
        if (c != colDefined && Grid->ColWidths(c) <= 0)
            continue;
        if (def && def->kind != TValueKind::Custom)
            writeKitCell(c, ARow);
    }
}

void TfiltersParamsGridFrame::storeTextFilter(int index)
{
    const int row = rowOfRecord(index);
    storeRow(row);
    refreshRow(row);
    // A store during filling only repeats what came from the image, so it does not mark the data
    // as modified.
    if (!SetParamsInProgress)
        host().setPersoModified(true);
    Grid->viewport()->update();
}

void TfiltersParamsGridFrame::toggleDefined(int ARow)
{
    // Callers pass the clicked row unchecked, so header rows and rows after the last filter are
    // turned away here.
    if (ARow < headerRows || ARow >= rowOfRecord(recordCount()))
        return;
    hideActiveCtrl();
    // A Boolean cell holds "1" for true and an empty text for false; isSet() and the other writers
    // in this class rely on it.
    Grid->setCells(colDefined, ARow, isSet(Grid, colDefined, ARow) ? QString() : QStringLiteral("1"));
    if (!writeKitCell(colDefined, ARow))
        return;
    kitValueWritten();
    Grid->viewport()->update();
    // A newly defined filter without a text would fail imageOk(), so its text editor is opened at
    // once.
    if (isSet(Grid, colDefined, ARow) && Grid->Cells(colText, ARow).isEmpty())
        openKitEditor(colText, ARow);
}

void TfiltersParamsGridFrame::copyRow(int ARow)
{
    if (ARow < headerRows || ARow >= rowOfRecord(recordCount()))
        return;
    // Only the row is remembered, not its values. pasteRow() reads the cells when it pastes, so
    // edits made to the row in between are pasted as well.
    CopyIndex = ARow;
    Grid->viewport()->update();
}

void TfiltersParamsGridFrame::pasteRow(int ARow)
{
    // Besides rows outside the filters, a paste without a copy and a paste of a row onto itself do
    // nothing.
    if (CopyIndex < 0 || ARow < headerRows || ARow >= rowOfRecord(recordCount()) || ARow == CopyIndex)
        return;
    hideActiveCtrl();
    // All value cells are copied as text, the defined flag included, so pasting an undefined
    // filter makes the target undefined too. storeRow() then writes the row to the image.
    for (int c = colDefined; c < colState; ++c)
        Grid->setCells(c, ARow, Grid->Cells(c, CopyIndex));
    storeRow(ARow);
    // The pasted row becomes the source of the next paste. It holds the same values, and the copy
    // highlight moves with it.
    CopyIndex = ARow;
    kitValueWritten();
    Grid->viewport()->update();
}

void TfiltersParamsGridFrame::setColumnInEveryRow(int ACol, bool value)
{
    if (!isBooleanColumn(ACol))
        return;
    hideActiveCtrl();
    // Covers all filters, the undefined ones included, although their cells are disabled for the
    // user.
    for (int i = 0; i < recordCount(); ++i) {
        const int r = rowOfRecord(i);
        Grid->setCells(ACol, r, value ? QStringLiteral("1") : QString());
        writeKitCell(ACol, r);
    }
    host().setPersoModified(true);
    // Fills the grid again from the image, so the cells show what was really stored and the error
    // marks and disabled rows are worked out anew.
    setParams();
}

void TfiltersParamsGridFrame::colEnableAll()
{
    // The column was noted by headerMouseDown() when it opened the menu.
    setColumnInEveryRow(FPopupCol, true);
}

void TfiltersParamsGridFrame::colDisableAll()
{
    setColumnInEveryRow(FPopupCol, false);
}

// ------------------------------------------------------------------ editing

bool TfiltersParamsGridFrame::isBooleanColumn(int ACol) const
{
    // Decides which columns get the commands for all rows and which are drawn with the yes or no
    // picture. A column added here must hold "1" or an empty text.
    switch (ACol) {
    case colDefined: case colNoParam: case colCase: case colTextVisible: case colNoBacklight: case colBlink:
    case colNoLeds: case colLed: case colNoMusic: case colNoVolume: case colNoVibrator: case colVibrator:
    case colVibratorFirst: case colNoAckIdt: case colAddProfile:
        return true;
    default:
        return false;
    }
}

bool TfiltersParamsGridFrame::isCellDisabled(int ACol, int ARow) const
{
    // Headers, row numbers and rows after the last filter are not this rule's concern and count as
    // not disabled; the callers check them on their own.
    if (ARow < headerRows || ACol < colDefined || ACol >= colState || ARow >= rowOfRecord(recordCount()))
        return false;
    // In an undefined row every value cell is disabled. The row number is not, which leaves the
    // user a way to define the filter.
    if (!isSet(Grid, colDefined, ARow))
        return true;
    auto set = [this, ARow](int c) { return isSet(Grid, c, ARow); };
    // Converts the cell's text to the value that would be stored, so list columns are compared by
    // value and not by their translated text. A cell without a definition or with a text that does
    // not convert counts as 0.
    auto stored = [this, ARow](int c) {
        std::int64_t v = 0;
        const TValueDef *def = kitValueAt(c, ARow);
        return def && storedOfCellText(*def, Grid->Cells(c, ARow), v, *this) ? v : std::int64_t(0);
    };
    switch (ACol) {
    case colTextVisible:
        // With a delete length of 3, for example, the visibility cell is disabled; with 0 it is
        // free. The length counts only where its column is shown.
        return Grid->ColWidths(colDeleteLength) > 0 && stored(colDeleteLength) > 0;
    case colColour:
        return set(colNoBacklight);
    case colBlink:
        // Blinking needs a colour: it is disabled both when the backlight group is switched off by
        // its first column and when the colour is 0.
        return set(colNoBacklight) || stored(colColour) == 0;
    case colLed:
    case colLeds:
    case colBottomLed:
        return set(colNoLeds);
    case colMusic:
        return set(colNoMusic);
    case colNoVolume:
        // Value 0 is the "Silence" choice, for which a volume has no use, so both volume cells are
        // disabled.
        return stored(colMusic) == 0;
    case colVolume:
        return set(colNoVolume) || stored(colMusic) == 0;
    case colVibrator:
        return set(colNoVibrator);
    case colVibratorFirst:
        return set(colNoVibrator) || !set(colVibrator);
    case colAckIdt:
        return set(colNoAckIdt);
    default:
        return false;
    }
}

void TfiltersParamsGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // The flag is static and so shared by all frames of this class. A nested call returns at once
    // and leaves CanSelect as it was, so the work below cannot start a second selection.
    static bool inSelect = false;
    if (inSelect)
        return;
    inSelect = true;
    // Closes the previous editor before the tests below, because the value it leaves behind can
    // change which cells are disabled.
    hideActiveCtrl();
    if (ACol == colNumber) {
        toggleDefined(ARow);
        CanSelect = false;
    } else if (isCellDisabled(ACol, ARow) || ARow >= rowOfRecord(recordCount())) {
        CanSelect = false;
    } else if (openColumnEditor(ACol, ARow)) {
        CanSelect = true;
    } else {
        TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
    }
    Grid->viewport()->update();
    inSelect = false;
}

bool TfiltersParamsGridFrame::openColumnEditor(int ACol, int ARow)
{
    // Returns true when a list was opened here. For other columns it returns false, and
    // GridSelectCell() leaves them to the base class.
    if (ACol == colColour) {
        // At the column's width, at least 40 pixels; item 0 the "no" picture.
        openColourList(ACol, ARow, Grid->Cells(ACol, ARow).toInt(), 0, noOkImage, {.minWidth = 40});
        return true;
    }
    if (ACol == colLeds) {
        openListOnCell(ledsListBox, ACol, ARow, {.drawItem = ledItems, .minWidth = 40}, Grid->Cells(ACol, ARow).toInt());
        return true;
    }
    return false;
}

void TfiltersParamsGridFrame::ledsListBoxClick()
{
    const int item = ledsListBox->ItemIndex();
    // Copied before anything is stored or closed, so the steps below all work on the cell the list
    // was opened for.
    const QPoint cell = ActiveCtrlCell;
    if (item >= 0 && ActiveCtrl() == ledsListBox) {
        // writeKitCell() takes the value from the cell, so the choice has to be put there first.
        // If the write is refused, the former text comes back and the cell again agrees with the
        // image.
        const QString before = Grid->Cells(cell.x(), cell.y());
        Grid->setCells(cell.x(), cell.y(), QString::number(item));
        if (writeKitCell(cell.x(), cell.y()))
            kitValueWritten();
        else
            Grid->setCells(cell.x(), cell.y(), before);
    }
    hideActiveCtrl();
    Grid->viewport()->update();
}

void TfiltersParamsGridFrame::textEditorChange()
{
    // The base class reacts first, so that the mark for an empty text is set after its own check
    // and stays.
    TStringGridFrame::textEditorChange();
    // The text of a record may not be left empty.
    if (FKitEditor && ActiveCtrlCell.x() == colText && textEditor->text().isEmpty())
        markEditor(textEditor, false);
}

void TfiltersParamsGridFrame::hideActiveCtrl()
{
    // Noted before the base class runs, since closing the editor changes this state.
    const bool textOpen = ActiveCtrl() == textEditor && textEditor->isVisible();
    const QPoint cell = ActiveCtrlCell;
    // An empty text is never taken from the editor.
    if (textOpen && cell.x() == colText && textEditor->text().isEmpty())
        textEditor->hide();
    TStringGridFrame::hideActiveCtrl();
    // Both lists are hidden whether or not they are the active control, so none stays open over
    // the grid.
    a2ColListBox->hide();
    ledsListBox->hide();
    // Gives the shared editor the limit of the filter text again, whatever cell it was used for
    // last.
    textEditor->setMaxLength(textMaxLength());
}

QStringList TfiltersParamsGridFrame::ownTextList() const
{
    // The order is fixed by the offsets at the top of the code: two choices, then the tones, then
    // the five volumes, 28 texts with 21 tones. Inserting a text shifts the labels of all that
    // follow.
    QStringList texts{QStringLiteral("Silence"), QStringLiteral("Choix")};
    for (int n = 1; n <= ringToneCount; ++n)
        texts << getApplicationString(18) + QLatin1Char(' ') + QString::number(n);
    for (int v = 1; v <= 5; ++v)
        texts << QString::number(v);
    return texts;
}

void TfiltersParamsGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    titleLabel->clear();
    // A language change renames the list choices: the cells follow.
    const QStringList texts = ownTextList();
    // The captions are always renewed, but the cells are filled again only when one of the own
    // texts has changed. ownTexts is replaced before that, so the cells get the new names.
    const bool changed = texts != ownTexts;
    ownTexts = texts;
    // Without records or an image there is nothing to relabel yet; the new texts are kept for
    // later.
    if (kitRecordCount() > 0 && host().currentImage()) {
        fillHeaders();
        if (changed)
            setParams();
    }
}

// ------------------------------------------------------------------ mouse

bool TfiltersParamsGridFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Either button on a column's header opens its commands, the right
        // one on a row number the row's.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton || mouse->button() == Qt::LeftButton) {
            // Starts at -1 for both, a position that headerMouseDown() ignores.
            int c = -1, r = -1;
            const QPoint pos = mouse->position().toPoint();
            Grid->MouseToCell(pos.x(), pos.y(), c, r);
            headerMouseDown(c, r, mouse->button(), mouse->globalPosition().toPoint());
        }
    }
    // The press is passed on even after a menu was opened, so the base class still sees every
    // event.
    return TStringGridFrame::eventFilter(watched, event);
}

void TfiltersParamsGridFrame::hideEvent(QHideEvent *event)
{
    // The legend may by now belong to another frame of this class, so it is closed only when this
    // one opened it.
    if (helpForm && helpForm->associatedFrame == this)
        delete helpForm.data();
    TStringGridFrame::hideEvent(event);
}

void TfiltersParamsGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    // These names must match the object names given in the constructor; they are added to the base
    // class's list of controls left out of the translation.
    list->append(QStringLiteral("ledsListBox"));
    list->append(QStringLiteral("a2ColListBox"));
}

void TfiltersParamsGridFrame::GridFixedCellClick(int ACol, int ARow)
{
    // Reached for fixed cells. A row number switches its filter on or off; a column header only
    // closes the editor, as its commands come from eventFilter().
    hideActiveCtrl();
    if (ACol == colNumber && ARow >= headerRows) {
        toggleDefined(ARow);
        return;
    }
}

void TfiltersParamsGridFrame::headerMouseDown(int ACol, int ARow, Qt::MouseButton button, const QPoint &globalPos)
{
    if (ACol < 0 || ARow < 0)
        return;
    // In row 0 the LED and vibrator captions stand for a whole group, so a command for one column
    // would be ambiguous there; their Boolean columns offer the menu from the second row.
    const bool columnMenu = ARow < headerRows && isBooleanColumn(ACol)
                            && !(ARow == 0 && ((ACol >= colNoLeds && ACol <= colBottomLed)
                                               || (ACol >= colNoVibrator && ACol <= colVibratorFirst)));
    const bool rowMenu = button == Qt::RightButton && ACol == colNumber && ARow >= headerRows
                         && ARow < rowOfRecord(recordCount());
    if (!columnMenu && !rowMenu)
        return;
    hideActiveCtrl();
    // The menu's actions read these two fields when they are triggered, so they must be set before
    // the menu opens.
    FPopupCol = ACol;
    FPopupRow = ARow;
    // The menu items live on between openings. Without removing the former connections, one click
    // on paste would run pasteRow() once for each time the menu had been opened.
    disconnect(copyMenuItem, nullptr, this, nullptr);
    disconnect(pasteMenuItem, nullptr, this, nullptr);
    connect(copyMenuItem, &QAction::triggered, this, [this] { copyRow(FPopupRow); });
    connect(pasteMenuItem, &QAction::triggered, this, [this] { pasteRow(FPopupRow); });
    // Paste is offered only when a row has been copied.
    popupFixedCellsMenu(globalPos, columnMenu, CopyIndex >= 0);
}

// ------------------------------------------------------------ hints, texts

QString TfiltersParamsGridFrame::legendText(int col) const
{
    auto app = [](int i) { return getApplicationString(i); };
    // An empty result means that the column has no legend entry of its own, and
    // initStringlistForTextSearch() leaves it out. The vibrator's first column gives the general
    // text 21; as the other column with that text is hidden on this page, it supplies that line of
    // the legend.
    switch (col) {
    case colNoParam: return app(21);
    case colText: return paramsType == TFT_Profiles ? app(14) : app(27);
    case colCase: return app(57);
    case colDeleteLength: return app(48);
    case colTextVisible: return app(28);
    case colNoVibrator: return app(21);
    case colColour: return app(15);
    case colBlink: return app(16);
    case colLeds: return app(19);
    case colLed: return app(17);
    case colMusic: return app(20);
    case colVolume: return app(22);
    case colVibrator: return app(23);
    case colVibratorFirst: return app(24);
    case colAckIdt: return app(432);
    case colFRX: return app(25) + QLatin1Char(' ') + app(26);
    case colChSpace: return app(298);
    case colBaudrate: return app(425);
    case colAddProfile: return app(429);
    default: return QString();
    }
}

QString TfiltersParamsGridFrame::GridShowHint(int ACol, int ARow)
{
    // Filter rows keep the base class's hints; the texts below are for the headers.
    if (ARow >= headerRows || ACol < 0)
        return TStringGridFrame::GridShowHint(ACol, ARow);
    const QString noSpecific = getApplicationString(21);
    // A column that switches a group off is explained in two lines: the name of the value it
    // concerns, then the general text. Blinking and the vibrator's order name their group first in
    // the same way.
    switch (ACol) {
    case colNoBacklight: return legendText(colColour) + QLatin1Char('\n') + noSpecific;
    case colNoLeds: return legendText(isVesk() ? colLed : colLeds) + QLatin1Char('\n') + noSpecific;
    case colNoMusic: return legendText(colMusic) + QLatin1Char('\n') + noSpecific;
    case colNoVolume: return legendText(colVolume) + QLatin1Char('\n') + noSpecific;
    case colNoVibrator: return legendText(colVibrator) + QLatin1Char('\n') + noSpecific;
    case colNoAckIdt: return legendText(colAckIdt) + QLatin1Char('\n') + noSpecific;
    case colBlink: return legendText(colColour) + QLatin1Char('\n') + legendText(colBlink);
    case colVibratorFirst: return legendText(colVibrator) + QLatin1Char('\n') + legendText(colVibratorFirst);
    default: return legendText(ACol);
    }
}

void TfiltersParamsGridFrame::initStringlistForTextSearch(QStringList &list)
{
    // By the model, not by the grid: the search also finds a page that was
    // never shown.
    for (int c = colDefined; c < colState; ++c)
        if (isColVisible(c) && !legendText(c).isEmpty())
            list.append(legendText(c));
}

QWidget *TfiltersParamsGridFrame::getHelpFormForSearchingText()
{
    // Builds the legend without showing it, so the search can look through its texts.
    return legendForSearch([this] { return showLegend(false); });
}

int TfiltersParamsGridFrame::columnPicture(int col) const
{
    // The result is an index for identsPicture() and gridImageList, or -1 for none. Index 0 is a
    // real picture, used for the visibility column, so callers must test for >= 0 and not for
    // non-zero.
    switch (col) {
    case colNoParam:
    case colNoBacklight:
    case colNoLeds:
    case colNoMusic:
    case colNoVolume:
    case colNoVibrator:
    case colNoAckIdt: return 14;
    case colText: return filterTextPicture;
    case colCase: return caseSensitivePicture;
    case colDeleteLength: return deleteLengthPicture;
    case colTextVisible: return 0;
    // The Vesk family has its own backlight and vibrator pictures.
    case colColour: return isVesk() ? 2 : 23;
    case colBlink: return 6;
    case colLed: return 9;
    case colLeds: return 22;
    case colMusic: return 19;
    case colVolume: return 5;
    case colVibrator: return isVesk() ? vibratorPicture : 27;
    case colVibratorFirst: return vibratorThenSoundPicture;
    case colAckIdt: return 32;
    case colFRX: return frequencyPicture;
    case colChSpace: return channelSpacingPicture;
    case colBaudrate: return pocsagSpeedPicture;
    case colAddProfile: return additionalProfilePicture;
    default: return -1;
    }
}

TfiltersHelpForm *TfiltersParamsGridFrame::showLegend(bool show)
{
    // A legend opened by any frame of this class is closed first, so there is one at most.
    if (helpForm)
        delete helpForm.data();
    helpForm = TmodelForm::create<TfiltersHelpForm>(nullptr);
    helpForm->associatedFrame = this;
    helpForm->setHelpTitle(title().isEmpty() ? getApplicationString(paramsType == TFT_Profiles ? 41 : 36) : title());
    std::array<int, TfiltersHelpForm::lineCount> images;
    std::array<QString, TfiltersHelpForm::lineCount> texts;
    // An entry of a hidden column keeps -1 and an empty text.
    images.fill(-1);
    // The legend entries in their order, each shown when its column is.
    static const int legendColumns[TfiltersHelpForm::lineCount] = {
        colNoParam, colText, colCase, colDeleteLength, colTextVisible, colNoVibrator, colColour, colBlink, colLeds, colLed,
        colMusic, colVolume, colVibrator, colVibratorFirst, colAckIdt, colFRX, colChSpace, colBaudrate, colAddProfile};
    for (int k = 0; k < TfiltersHelpForm::lineCount; ++k) {
        const int col = legendColumns[k];
        helpForm->Frames[size_t(k)]->VisuBitmap->setImages(gridImageList);
        if (isColVisible(col)) {
            QString text = legendText(col);
            // Puts a remark in brackets on a line of its own: "Name (detail)" becomes "Name" above
            // "(detail)".
            text.replace(QStringLiteral(" ("), QStringLiteral("\n("));
            texts[k] = text;
            images[k] = columnPicture(col);
        }
    }
    helpForm->setImagesIndexesArray(images);
    helpForm->setTextsArray(texts);
    // Comes after the texts are set, because the marking goes by them.
    markSearchHits(*helpForm);
    if (show)
        helpForm->show();
    return helpForm;
}

// ---------------------------------------------------------------- drawing

QString TfiltersParamsGridFrame::cellDisplayText(int ACol, int ARow) const
{
    const QString text = Grid->Cells(ACol, ARow);
    // An empty filter text is shown as the editor's inner hint, which GridDrawCell() paints in
    // grey on a normal cell.
    if (ACol == colText && text.isEmpty())
        return textEditor->InsideHelpText();
    return text;
}

void TfiltersParamsGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    QRect area = rect;
    // The pen, brush and font are changed on the way, so each branch that returns early has to
    // restore the painter itself.
    painter.save();
    if (ARow < headerRows) {
        // A merged header is drawn over its whole area, whichever of its cells is being painted.
        area = fixedCellArea(ACol, ARow, rect, painter);
        painter.fillRect(area, colorFromBGR(headerColor));
        painter.setPen(Qt::white);
        if (const int picture = headerPictureAt(ACol, ARow); picture >= 0) {
            // 32 pixels over both rows or over a group, 16 in one cell.
            const int merged = Grid->mergedFixedCells(ACol, ARow);
            const TMergeCellsDefArray &areas = Grid->mergeFixedCellsArray();
            // The same rule as in fitHeaders(), which reserves 36 pixels of height for a large
            // picture and 20 for a small one; the two must change together.
            const bool large = merged >= 0 && merged < int(areas.size())
                               && (areas[merged][0] != areas[merged][2] || areas[merged][1] != areas[merged][3]);
            const QPixmap pixmap = headerPicture(picture, large ? 32 : 16);
            // A picture has no text to highlight, so the column's legend text decides whether it
            // is a search hit. The background goes down before the picture.
            if (isSearchHit(legendText(ACol)))
                painter.fillRect(area, searchHitBackground());
            painter.drawPixmap(area.center().x() - pixmap.width() / 2 + 1, area.center().y() - pixmap.height() / 2 + 1,
                               pixmap);
        } else {
            QFont font = painter.font();
            font.setPixelSize(headerFontPixels);
            painter.setFont(font);
            const QString caption = fixedCellCaption(ACol, ARow);
            if (setSearchHitStyle(painter, caption, false))
                painter.fillRect(area, searchHitBackground());
            painter.drawText(area.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, caption);
        }
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        painter.restore();
        return;
    }
    if (ACol < Grid->FixedCols()) {
        painter.fillRect(area, ARow == CopyIndex ? colorFromBGR(copiedRowColor) : colorFromBGR(Grid->FixedColor()));
        painter.setPen(Qt::black);
        // Rows after the last filter get no number; the first filter's row shows 1.
        if (ARow < rowOfRecord(recordCount()))
            painter.drawText(area, Qt::AlignCenter, QString::number(ARow - headerRows + 1));
        painter.restore();
        Grid->drawLeftBoldLine(area);
        Grid->drawRightBoldLine(area);
        return;
    }
    const quint8 flags = valueCellFlags(ACol, ARow);
    const bool disabled = flags & 0x40;
    // Disabled wins over error, so an undefined filter with an empty text is not shown as wrong.
    const bool error = (flags & 0x80) && !disabled;
    // The later assignments take precedence: the disabled colour over the error colour, that over
    // the copied row's colour, and that over the normal row colour.
    QColor background = ARow == CopyIndex ? colorFromBGR(copiedRowColor) : getRowColor(ARow);
    if (error)
        background = colorFromBGR(errorCellColor);
    if (disabled)
        background = colorFromBGR(FDisabledColor);
    painter.fillRect(area, background);
    // A disabled cell shows only its background; its value is kept in the cell but not drawn.
    if (disabled) {
        painter.restore();
        return;
    }
    if (isBooleanColumn(ACol)) {
        const bool value = isSet(Grid, ACol, ARow);
        const QPixmap &pic = value ? okImage : noOkImage;
        painter.drawPixmap(area.center().x() - pic.width() / 2, area.center().y() - pic.height() / 2, pic);
    } else if (ACol == colColour) {
        const int index = Grid->Cells(ACol, ARow).toInt();
        // Index 0 means no colour. A value beyond the colour table, or a text that is not a
        // number, gets the same picture, so the table is never read out of range.
        if (index <= 0 || index >= int(ledColors.size()))
            painter.drawPixmap(area.center().x() - noOkImage.width() / 2, area.center().y() - noOkImage.height() / 2, noOkImage);
        else
            fillColourCell(painter, area, index);
    } else if (ACol == colLeds) {
        const int choice = Grid->Cells(ACol, ARow).toInt();
        QRect item = area;
        // Limits the value to the four choices: a cell holding 7 is drawn as 3, both lamps.
        ledItems(painter, std::clamp(choice, 0, 3), item);
    } else {
        const QString text = cellDisplayText(ACol, ARow);
        const bool help = Grid->Cells(ACol, ARow).isEmpty();
        // White keeps the text readable on the error colour, and this goes before the grey of the
        // hint.
        painter.setPen(error ? Qt::white : help ? Qt::gray : Qt::black);
        painter.drawText(area.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
    painter.restore();
    (void)state;
}
