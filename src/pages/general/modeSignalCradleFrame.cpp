/*
 * Builds the grid page that edits the signalling record of the current image. The grid's cells are
 * the working copy: fillSignal turns the record into cell texts, a click or a list choice changes
 * one cell, and writeSettings then gathers the cells of all signals and stores the whole record.
 * The cells must therefore be filled before anything is written. A row's kind and flag are found
 * by row name in FSettings and FFlags, which signalRow fills while the row table is built. The LED
 * and relay rows come from shared blocks and are refreshed in testKitParams.
 */
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/base/listOnCell.h"

#include "controls/ImageList.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/general/cradleRows.h"
#include "pages/general/modeSignalCradleHelpForm.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QHideEvent>

using namespace jov::pages;

namespace {

// Goes through colorFromBGR before painting; this green reads the same in either byte order.
constexpr TColor ledColour = 0x00C000;

// The ring list's first two entries and the unit (reloaded with the
// language).
const QStringList ownBuiltIn = {QStringLiteral("Silence"), QStringLiteral("Choix"), QStringLiteral("s")};

using TParams = TvorloWPsSignalingModeParams;

// Value-initialised first, so a plain field that the read leaves alone is zero instead of garbage.
TParams cradleParams(TVorloE2P &e)
{
    TParams p{};
    e.signalingModeOnCradle(p);
    return p;
}

} // namespace

TmodeSignalCradleFrame *TmodeSignalCradleFrame::createModeSignalCradleFrame(TPageHost &host, QWidget *owner)
{
    return create<TmodeSignalCradleFrame>(host, owner);
}

TStringGridFrame *TmodeSignalCradleFrame::createFrame(QWidget *owner)
{
    return createModeSignalCradleFrame(host(), owner);
}

// The title row: the page's title and the pictures of the two columns.
TRowDef TmodeSignalCradleFrame::titleRow()
{
    // The two setting columns get a text in onFill although onDraw paints only their pictures; of
    // the title's texts, column 0's alone is drawn.
    return named("title", customRow(label::app(162)))
           | rowHeight{2 * Grid->DefaultRowHeight() + 10}
           | onFill{[this](int, int ARow) {
                 Grid->setCells(flagsCol, ARow, getApplicationString(21));
                 Grid->setCells(settingCol, ARow, getApplicationString(163));
             }}
           | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                 painter.fillRect(rect, ThelpToolForm::captionColor());
                 QFont font = painter.font();
                 font.setBold(true);
                 painter.setFont(font);
                 painter.setPen(Qt::white);
                 // The search mark applies to column 0 only, since the other columns paint no text
                 // that could be marked.
                 if (ACol == 0 && setSearchHitStyle(painter, Grid->Cells(ACol, ARow)))
                     painter.fillRect(rect, searchHitBackground());
                 if (ACol == flagsCol || ACol == settingCol) {
                     // The indexes follow the order in which cradleColumnPictures adds its images.
                     const QImage picture = cradleColumnPictures()->image(ACol == flagsCol ? 0 : 1);
                     // The minus 1 allows for QRect::center rounding down. In a cell 42 wide
                     // starting at x = 0 the centre is 20, so a picture 32 wide starts at 20 - 15
                     // = 5 and leaves 5 pixels free on both sides.
                     painter.drawImage(rect.center() - QPoint(picture.width() / 2 - 1, picture.height() / 2 - 1), picture);
                 } else if (ACol == 0) {
                     painter.drawText(rect.adjusted(10, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, Grid->Cells(ACol, ARow));
                 }
                 painter.setPen(QPen(Qt::white, 2));
                 painter.drawLine(rect.topRight() + QPoint(1, 0), rect.bottomRight() + QPoint(1, 0));
                 return true;
             }};
}

// A signal's row: its "no specific parameter" check in column 1 and its
// setting in the setting column, of one of the kinds the page edits, both
// filled from the cradle record and drawn by the row. A signal without such
// a check (the vibrator before the ring, the decoding) shows that column
// empty and greyed.
TRowDef TmodeSignalCradleFrame::signalRow(const char *name, int label, ByteBool TParams::*noSpecific, TSetting kind)
{
    // Both maps get an entry for each signal, even when noSpecific is null, so flagOf answers null
    // for a signal without a check. The lambdas below capture this, so the row definitions must
    // not outlive the frame.
    FSettings[name] = kind;
    FFlags[name] = noSpecific;
    return named(name, customRow(label::app(label)))
           | onFill{[this](int, int ARow) { fillSignal(ARow); }}
           | onWriteBack{[this](int, int) {
                 writeSettings();
                 return true;
             }}
           | onDraw{[this, kind, noSpecific](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                 if (ACol == flagsCol) {
                     QRect area = rect;
                     int mergeIndex = -1;
                     // The last argument uses the same bits as in drawSetting: 0x01 for a check,
                     // 0x40 for a disabled cell.
                     GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, noSpecific ? 0x01 : 0x40);
                     return true;
                 }
                 // The label column yields false here, because this handler paints nothing in it.
                 return ACol == settingCol && drawSetting(ARow, kind, painter, rect, state);
             }};
}

// The names given here are keys: fillSignal, writeSettings and isSettingDisabled look rows up by
// these strings, so a renamed row must be renamed there too. The decoding row depends on the
// image's mode, and writeSettings allows for it being hidden.
std::vector<TRowDef> TmodeSignalCradleFrame::rowDefs()
{
    using E = TVorloE2P;
    const TLabel s = label::own("s");
    std::vector<TRowDef> rows = {
        titleRow(),
        signalRow("backlight", 15, &TParams::backlightValid, TSetting::check),
        signalRow("ring", 20, &TParams::soundValid, TSetting::ring),
        signalRow("volume", 22, &TParams::soundLevelValid, TSetting::volume),
        signalRow("vibrator", 23, &TParams::vibreurValid, TSetting::check),
        signalRow("vibratorBefore", 160, nullptr, TSetting::check),
        signalRow("leds", 19, &TParams::ledsValid, TSetting::leds),
        signalRow("decoding", 161, nullptr, TSetting::check)
            | shownWhen{whenImage([](E &e) { return e.modeE2P() != T_MODE_EEPROM(0); })},
    };
    // testKitParams walks by index from "cradleLed" to "relayOpen", so the order of these two
    // blocks matters to it.
    placeBlock(rows, cradleLedRows(s, TUnusedRows::greyed));
    placeBlock(rows, cradleRelayRows(s, TUnusedRows::greyed));
    return rows;
}

bool TmodeSignalCradleFrame::pageShown(const TPageContext &context) const
{
    return inSoftModeSet(cradleSignallingModels, context.model) && !context.host.modelOptions(context.model).noCradleSignalMode;
}

void TmodeSignalCradleFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 3;
    labelsRightAligned = true;
    valuesCentred = true;
    // A greyed setting shows nothing.
    disabledValuesHidden = true;
    groupsFold = false;
    // The group bars and the labels that run over the "no specific
    // parameter" column are framed in bold, over their whole width.
    titleLines = TTitleLines::frame;
    spannedLabelsFramed = true;
    // Escape in a number closes it and checks the page again; nothing is
    // written back.
    escapeEnds = TEscapeEnds::check;
    ownTexts = ownBuiltIn;
    // As a child of the grid's viewport the list is deleted with it by Qt, and it shares the
    // cells' coordinates.
    a2ColListBox = new TJOVListBox(Grid->viewport());
    a2ColListBox->setObjectName(QStringLiteral("a2ColListBox"));
    setMouseTrackingColours(a2ColListBox);
    a2ColListBox->setItemHeight(jov::pages::componentItemHeight(*a2ColListBox));
    // Mouse and keyboard choices end in the same handler, so both write the setting in the same
    // way.
    a2ColListBox->OnClick = [this](TJOVListBox *) { a2ColListBoxClick(); };
    bindListKeys(a2ColListBox, [this] { a2ColListBoxClick(); });
    a2ColListBox->hide();
    // The LED and relay values stand in the setting column.
    setRowTable(rowDefs(), {}, {.valueCol = settingCol});
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { showLegend(); });
}

TmodeSignalCradleHelpForm *TmodeSignalCradleFrame::buildLegend(bool show)
{
    auto *legend = openNewLegend<TmodeSignalCradleHelpForm>();
    // The callback must keep the order of the pictures: k = 0 pairs text 21 with the first
    // picture, k = 1 text 163 with the second.
    fillLegend(*legend, cradleColumnPictures(), [](int k) { return getApplicationString(k == 0 ? 21 : 163); }, show);
    return legend;
}

void TmodeSignalCradleFrame::initStringlistForTextSearch(QStringList &list)
{
    TStringGridFrame::initStringlistForTextSearch(list);
    // These two titles are painted as pictures, so their texts are added by hand for the search to
    // find them.
    list << getApplicationString(21) << getApplicationString(163);
}

QWidget *TmodeSignalCradleFrame::getHelpFormForSearchingText()
{
    return legendForSearch([this] { return buildLegend(false); });
}

void TmodeSignalCradleFrame::hideEvent(QHideEvent *event)
{
    // The legend explains this page's columns only, so it goes when the page is hidden.
    closeLegendOf<TmodeSignalCradleHelpForm>(this);
    TStringGridFrame::hideEvent(event);
}

void TmodeSignalCradleFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    // A list that is too short is replaced as a whole, not topped up: with two of the three texts
    // present, all three built-in ones are used.
    if (ownTexts.size() < ownBuiltIn.size())
        ownTexts = ownBuiltIn;
    // Labels are stored as cell text, so they are set again after a language change. Both bounds
    // are needed because the grid may hold fewer rows than the table.
    for (int r = 0; r < int(rowTable().size()) && r < Grid->RowCount(); ++r)
        Grid->setCells(0, r, labelText(rowTable()[r].label));
}

void TmodeSignalCradleFrame::initGrid()
{
    // An open list belongs to a cell of the old layout, so it is closed before the grid is set up
    // again.
    a2ColListBox->hide();
    TStringGridFrame::initGrid();
    // The widths 42 and 76 return as plain numbers in the label width sums below; change them
    // together.
    Grid->setColWidths(flagsCol, 42);
    Grid->setColWidths(settingCol, 76);
    // No column of units: each number carries its unit in its cell.
    Grid->setColWidths(settingCol + 1, -1);
    // The labels' column: never narrower than a label needs (the group
    // headers are bold and run over the row; the LED and relay labels run
    // over the "no specific parameter" column).
    QFont bold = Grid->font();
    bold.setBold(true);
    const QFontMetrics plain(Grid->font());
    const QFontMetrics header(bold);
    int labelWidth = 220;
    for (int r = 0; r < Grid->RowCount() && r < int(rowTable().size()); ++r) {
        const QString text = Grid->Cells(0, r);
        // A label needs its text width plus 26, less the columns it may run over. A group header
        // 300 wide asks for 300 + 26 - 42 - 76 = 208, so the minimum of 220 stands; a signal's
        // label 210 wide cannot run over and widens the column to 236; an LED or relay label 230
        // wide asks for 214.
        if (rowTable()[r].value.kind == TValueKind::Group)
            labelWidth = std::max(labelWidth, header.horizontalAdvance(text) + 26 - 42 - 76);
        else if (settingOf(r) || r == rowOf("title"))
            labelWidth = std::max(labelWidth, (r == rowOf("title") ? header : plain).horizontalAdvance(text) + 26);
        else
            labelWidth = std::max(labelWidth, plain.horizontalAdvance(text) + 26 - 42);
    }
    Grid->setColWidths(0, labelWidth);
    // The signal cells are filled before the check runs; the null sender makes testParams report
    // its result to the host.
    readSettings();
    testParams(nullptr);
}

void TmodeSignalCradleFrame::readSettings()
{
    // Without an image, or before the grid has a row for each table entry, the cells are left as
    // they are.
    if (!host().currentImage() || Grid->RowCount() < int(rowTable().size()))
        return;
    for (int r = 0; r < int(rowTable().size()); ++r)
        if (settingOf(r))
            fillSignal(r);
}

// A signal's row from the cradle record: its check (ticked: no specific
// parameter) and its setting.
void TmodeSignalCradleFrame::fillSignal(int row)
{
    TVorloE2P *image = host().currentImage();
    const TSetting *kind = settingOf(row);
    if (!image || !kind || Grid->RowCount() <= row)
        return;
    // The record is read afresh for each row, so the cells show what the image holds now, not an
    // earlier copy.
    const TParams p = cradleParams(*image);
    const auto tick = [](bool on) { return on ? QStringLiteral("1") : QString(); };
    const auto flag = flagOf(row);
    // The sense is inverted: the record's flag says that the cradle's own setting is valid, while
    // the tick says that there is none. A set backlightValid thus gives an empty cell.
    Grid->setCells(flagsCol, row, flag ? tick(!bool(p.*flag)) : QString());
    const std::string &name = rowTable()[row].name;
    // Checks become "1" or an empty text, ring and volume plain numbers. The LEDs are packed into
    // one number: top alone 1, bottom alone 2, both 3. Decoding is inverted, because its row ticks
    // "off" while the record holds decodValid.
    QString setting;
    if (name == "backlight")
        setting = tick(p.backlight);
    else if (name == "ring")
        setting = QString::number(p.music);
    else if (name == "volume")
        setting = QString::number(p.volume);
    else if (name == "vibrator")
        setting = tick(p.vibreur);
    else if (name == "vibratorBefore")
        setting = tick(p.vibreurBeforeSound);
    else if (name == "leds")
        setting = QString::number((p.topLed ? 1 : 0) + (p.bottomLed ? 2 : 0));
    else if (name == "decoding")
        setting = tick(!p.decodValid);
    Grid->setCells(settingCol, row, setting);
}

ByteBool TParams::*TmodeSignalCradleFrame::flagOf(int row) const
{
    // Null covers three cases alike: a row outside the table, a row that is no signal, and a
    // signal registered without a flag.
    if (row < 0 || row >= int(rowTable().size()))
        return nullptr;
    const auto found = FFlags.find(rowTable()[row].name);
    return found == FFlags.end() ? nullptr : found->second;
}

void TmodeSignalCradleFrame::writeSettings()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    // Starts from the stored record, so that fields this page does not edit keep their values.
    TParams p = cradleParams(*image);
    // Reverses the inversion made in fillSignal: an empty check cell sets the valid flag.
    for (const auto &[name, flag] : FFlags)
        if (flag)
            p.*flag = Grid->Cells(flagsCol, rowOf(name)).isEmpty();
    const auto ticked = [this](const char *row) { return !Grid->Cells(settingCol, rowOf(row)).isEmpty(); };
    const auto number = [this](const char *row) { return cellAsInteger(settingCol, rowOf(row)); };
    // Settings are stored even while their "no specific parameter" check is ticked, so clearing
    // the check brings the earlier value back.
    p.backlight = ticked("backlight");
    // The ring list yields 0 to 22 and the volume list 1 to 5, so a listed choice fits the byte.
    p.music = quint8(number("ring"));
    p.volume = quint8(number("volume"));
    p.vibreur = ticked("vibrator");
    p.vibreurBeforeSound = ticked("vibratorBefore");
    const int leds = number("leds");
    p.topLed = (leds & 1) != 0;
    p.bottomLed = (leds & 2) != 0;
    // A row of height 0 is hidden; decodValid then keeps the value read from the image.
    if (Grid->RowHeights(rowOf("decoding")) > 0)
        p.decodValid = !ticked("decoding");
    image->setSignalingModeOnCradle(p);
    kitValueWritten();
}

bool TmodeSignalCradleFrame::isSettingDisabled(int row) const
{
    const auto ticked = [this](int col, int r) { return !Grid->Cells(col, r).isEmpty(); };
    // The vibrator before the ring needs the vibrator set on the cradle; a
    // signal with its own check is set while that check is off.
    if (row == rowOf("vibratorBefore"))
        return ticked(flagsCol, rowOf("vibrator")) || !ticked(settingCol, rowOf("vibrator"));
    // Signals without a check, such as decoding, and rows that are no signals are not disabled by
    // this test.
    return flagOf(row) && ticked(flagsCol, row);
}

bool TmodeSignalCradleFrame::kitCellDisabled(int ACol, int ARow) const
{
    // The first case greys the check cells of "vibratorBefore" and "decoding", which have no flag;
    // anything else is left to the base class.
    if (settingOf(ARow) && ((ACol == flagsCol && !flagOf(ARow)) || (ACol == settingCol && isSettingDisabled(ARow))))
        return true;
    return TUnitCells::kitCellDisabled(ACol, ARow);
}

QString TmodeSignalCradleFrame::ringText(int value) const
{
    if (value == 0)
        return labelText(label::own("Silence"));
    if (value == 1)
        return labelText(label::own("Choix"));
    // The numbering starts after the two fixed entries: value 2 shows number 1, value 22 shows
    // number 21.
    return getApplicationString(18) + QLatin1Char(' ') + QString::number(value - 1);
}

const TmodeSignalCradleFrame::TSetting *TmodeSignalCradleFrame::settingOf(int row) const
{
    if (row < 0 || row >= int(rowTable().size()))
        return nullptr;
    // The result points into the map. std::map keeps its entries in place when others are added,
    // so the pointer stays good as long as the entry exists.
    const auto found = FSettings.find(rowTable()[row].name);
    return found == FSettings.end() ? nullptr : &found->second;
}

void TmodeSignalCradleFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    const TSetting *kind = settingOf(ARow);
    if ((ACol != settingCol && ACol != flagsCol) || !kind) {
        TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
        return;
    }
    // Closes a list still open on another cell before this click is handled.
    hideActiveCtrl();
    // Refused by default: a check is toggled by the click itself and needs no selected cell. Only
    // an opened list sets this back to true, through selectSetting.
    CanSelect = false;
    if (Grid->RowHeights(ARow) <= 0 || !host().currentImage())
        return;
    if (ACol == flagsCol) {
        // "No specific parameter": a click turns it on or off.
        if (!flagOf(ARow))
            return;
        // Any non-empty text counts as ticked, so toggling swaps "1" and the empty text.
        Grid->setCells(flagsCol, ARow, Grid->Cells(flagsCol, ARow).isEmpty() ? QStringLiteral("1") : QString());
        writeSettings();
        Grid->viewport()->update();
        return;
    }
    if (isSettingDisabled(ARow))
        return;
    CanSelect = selectSetting(ARow, *kind);
}

bool TmodeSignalCradleFrame::kitCellSelectable(int ACol, int ARow) const
{
    // In the check column only signals without a flag are refused; LED and relay rows are no
    // signals and go on to the base class.
    if (ARow == rowOf("title") || (ACol == flagsCol && settingOf(ARow) && !flagOf(ARow)))
        return false;
    return TStringGridFrame::kitCellSelectable(ACol, ARow);
}

std::vector<QPoint> TmodeSignalCradleFrame::ownCells() const
{
    std::vector<QPoint> cells;
    // rowTable and the grid are indexed together below, so a grid not yet filled gives an empty
    // list.
    if (Grid->RowCount() < int(rowTable().size()))
        return cells;
    // Hidden rows have height 0 and are left out.
    for (int r = 0; r < int(rowTable().size()); ++r)
        if (flagOf(r) && Grid->RowHeights(r) > 0)
            cells.emplace_back(flagsCol, r);
    return cells;
}

// The signals are written all at once, from both columns.
bool TmodeSignalCradleFrame::writeOwnCell(int ACol, int ARow)
{
    // False tells the caller that nothing was written, because the cell is not a signal's check or
    // there is no image.
    if (ACol != flagsCol || !flagOf(ARow) || !host().currentImage())
        return false;
    writeSettings();
    return true;
}

bool TmodeSignalCradleFrame::selectSetting(int ARow, TSetting kind)
{
    const int ACol = settingCol;
    // A check has no editor: it is toggled and written at once, and false keeps the cell from
    // being selected.
    if (kind == TSetting::check) {
        Grid->setCells(ACol, ARow, Grid->Cells(ACol, ARow).isEmpty() ? QStringLiteral("1") : QString());
        writeSettings();
        Grid->viewport()->update();
        return false;
    }
    a2ColListBox->clear();
    int selected = 0;
    jov::pages::TListShape shape;
    if (kind == TSetting::ring) {
        // The item index equals the stored value. The 23 items fit the two columns of 12 lines set
        // below.
        for (int i = 0; i <= 22; ++i)
            a2ColListBox->addItem(ringText(i));
        // Two columns, 12 items high, twice the column's width.
        shape = {.columns = 2, .widthCols = 2, .lines = 12};
        selected = cellAsInteger(ACol, ARow);
    } else if (kind == TSetting::volume) {
        // The volume list has no entry for 0, so an item's index is one less than its value;
        // a2ColListBoxClick adds the 1 again.
        for (int i = 1; i <= 5; ++i)
            a2ColListBox->addItem(QString::number(i));
        selected = cellAsInteger(ACol, ARow) - 1;
    } else {
        // The LEDs: none, top, bottom, both, drawn as the cell draws them.
        for (int i = 0; i <= 3; ++i)
            a2ColListBox->addItem(QString::number(i));
        // The item texts are mere numbers; drawItem paints the LEDs from the item index, which is
        // also the stored value.
        shape = {.drawItem = [this](QPainter &painter, int item, const QRect &rect) { drawLeds(painter, rect, item); },
                 .itemHeight = ledItemHeight};
        selected = cellAsInteger(ACol, ARow);
    }
    // Remembered for a2ColListBoxClick, which needs the kind to turn an item index back into a
    // value.
    FListSetting = kind;
    // The clamp copes with values that have no entry: volume 0 gives index -1 and opens on the
    // first item, volume 9 gives 8 and opens on index 4. The cell keeps its value until an item is
    // chosen.
    openListOnCell(a2ColListBox, ACol, ARow, shape, std::clamp(selected, 0, a2ColListBox->count() - 1));
    return true;
}

void TmodeSignalCradleFrame::a2ColListBoxClick()
{
    // Item and cell are copied before hideActiveCtrl, since closing the editor may change them.
    const int item = a2ColListBox->ItemIndex();
    const QPoint cell = ActiveCtrlCell;
    hideActiveCtrl();
    if (item < 0 || cell.x() != settingCol)
        return;
    // For the volume, item 0 becomes 1 and item 4 becomes 5; ring and LED values are the index
    // itself.
    Grid->setCells(settingCol, cell.y(), QString::number(FListSetting == TSetting::volume ? item + 1 : item));
    writeSettings();
    Grid->setFocus();
}

void TmodeSignalCradleFrame::hideActiveCtrl()
{
    // Tested before the base class runs, because that call may end the active control and the list
    // would no longer be recognised.
    if (ActiveCtrl() == a2ColListBox)
        a2ColListBox->hide();
    TStringGridFrame::hideActiveCtrl();
}

// ------------------------------------------------------------- checks

void TmodeSignalCradleFrame::testKitParams()
{
    // A write may change the other relay row and the rows' enabled state.
    std::unique_ptr<TPageContext> context;
    if (pageContext(context) && Grid->RowCount() >= int(rowTable().size())) {
        // Takes the rows by index, both ends included, so the LED and relay rows must stay
        // together in the table; group bars hold no value and are skipped.
        for (int r = rowOf("cradleLed"); r <= rowOf("relayOpen"); ++r) {
            const TRowDef &row = rowTable()[r];
            if (row.value.kind == TValueKind::Group)
                continue;
            fillKitCell(settingCol, r);
            const bool enabled = row.enabled(*context);
            // Equal values mean a mismatch, as one says enabled and the other disabled.
            // setRowEnabled is called only then.
            if (enabled == isRowDisabled(r))
                setRowEnabled(r, enabled);
        }
    }
    testParams(nullptr);
}

bool TmodeSignalCradleFrame::testParams(TStringGridFrame *sender)
{
    TVorloE2P *image = host().currentImage();
    // A page never shown answers from the image too (the kit marks cells
    // once the grid is filled).
    if (!image || FTesting)
        return true;
    // While the rows are checked, a nested call returns true at once instead of starting the check
    // again.
    FTesting = true;
    const bool result = checkDeclaredRows();
    FTesting = false;
    // Only a check without a sender is reported to the host, so a check made on behalf of another
    // page does not set off a further round.
    if (!sender)
        host().testCradleSignaling(this, result);
    Grid->viewport()->update();
    return result;
}

// ------------------------------------------------------------ drawing

QString TmodeSignalCradleFrame::GridShowHint(int ACol, int ARow)
{
    // The title cells show pictures only, so the hint supplies their meaning in words.
    if (ARow == rowOf("title") && (ACol == flagsCol || ACol == settingCol))
        return getApplicationString(ACol == flagsCol ? 21 : 163);
    return TStringGridFrame::GridShowHint(ACol, ARow);
}

void TmodeSignalCradleFrame::drawLeds(QPainter &painter, const QRect &area, int value) const
{
    // Only the two low bits count; with neither set the not-ok picture is centred in the area.
    if ((value & 3) == 0) {
        painter.drawPixmap(area.center().x() - noOkImage.width() / 2 + 1, area.center().y() - noOkImage.height() / 2 + 1,
                           noOkImage);
        return;
    }
    // The top LED high on the left, the bottom LED low on the right; one
    // alone in the middle.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorFromBGR(ledColour));
    // In an area 76 wide and 16 high d is 8. Both LEDs are then centred at x = 19 and x = 57, the
    // top one starting at y = 2 and the bottom one at 15 - 8 - 1 = 6; one alone is centred at x =
    // 38.
    const int d = std::max(4, area.height() / 2);
    const bool both = (value & 3) == 3;
    if (value & 1)
        painter.drawEllipse(QRect(area.left() + (both ? area.width() / 4 : area.width() / 2) - d / 2, area.top() + 2, d, d));
    if (value & 2)
        painter.drawEllipse(
            QRect(area.left() + (both ? 3 * area.width() / 4 : area.width() / 2) - d / 2, area.bottom() - d - 1, d, d));
    // The painter is the caller's, so pen, brush and antialiasing are put back for whatever it
    // draws next.
    painter.restore();
}

bool TmodeSignalCradleFrame::drawSetting(int ARow, TSetting kind, QPainter &painter, const QRect &rect, int state)
{
    const int ACol = settingCol;
    QRect area = rect;
    int mergeIndex = -1;
    const bool disabled = isSettingDisabled(ARow);
    const bool check = kind == TSetting::check;
    // Combines the two bits: a disabled check gives 0x41, an enabled number 0x00.
    GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, quint8((disabled ? 0x40 : 0) | (check ? 1 : 0)));
    // A check needs no more drawing, and a disabled setting must show no value.
    if (disabled || check)
        return true;
    const int value = cellAsInteger(ACol, ARow);
    if (kind == TSetting::leds) {
        drawLeds(painter, area, value);
        return true;
    }
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter, kind == TSetting::ring ? ringText(value) : QString::number(value));
    return true;
}
