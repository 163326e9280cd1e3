/*
 * Adapts the identities page to the IoT models. On the block layout the name, type, priority,
 * crescendo, POCSAG flag and address sit in the cells of a four-row band, and the accessors here
 * redirect reads and writes to them; on the FLEX-address models they fall back to the base page.
 * clickCell toggles flags at once or opens an editor. LoRa ports and communication slots share
 * signedByteEdit, whose value hideActiveCtrl stores on closing. isCellDisabled holds the rules on
 * which selection, clicks and drawing all depend. Vibrator flags are also kept beside the image,
 * in FVibrators, so that they survive a refill.
 */
#include "pages/identity/IoTidentsFrame.h"
#include "pages/identity/identityShared.h"
#include "pages/identity/identityColours.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QKeyEvent>
#include <QPainter>

#include <utility>

using namespace jov::pages;
using namespace jov::pages::identity;

namespace {

// Upper ends of the ranges that clickCell passes to openSignedByteEdit, both starting at 0. Both
// fit the single byte in which the value is stored.
constexpr int loraPortMax = 223;
constexpr int commSlotMax = 100;

using jov::pages::identity::app;

} // namespace

TIoTidentsFrame::TIoTidentsFrame(TPageHost &host, QWidget *owner) : TidentsGridFrame(host, owner)
{
    setObjectName(QStringLiteral("IoTidentsFrame"));
    // A child of the viewport, so that cell rectangles serve directly as its coordinates. The
    // range set here is a starting one: openSignedByteEdit replaces it at each opening.
    signedByteEdit = new TJOVIntEdit(Grid->viewport());
    signedByteEdit->setObjectName(QStringLiteral("signedByteEdit"));
    signedByteEdit->setFrame(false);
    signedByteEdit->setInsideHelpText(QStringLiteral("Saisie vide=0"));
    signedByteEdit->setMin(-128);
    signedByteEdit->setMax(127);
    signedByteEdit->hide();
}

TIoTidentsFrame *TIoTidentsFrame::createTIoTidentsFrame(TPageHost &host, QWidget *owner)
{
    return create<TIoTidentsFrame>(host, owner);
}

TStringGridFrame *TIoTidentsFrame::createFrame(QWidget *owner)
{
    return createTIoTidentsFrame(host(), owner);
}

void TIoTidentsFrame::finishCreate()
{
    TidentsGridFrame::finishCreate();
    signedByteEdit->OnChange = [this](QWidget *) { signedByteEditChange(); };
    signedByteEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) { signedByteEditKeyDown(key); };
}

bool TIoTidentsFrame::pageShown(const TPageContext &c) const
{
    return inSoftModeSet(iotIdentsPageModels, c.model);
}

QPixmap TIoTidentsFrame::headerPicture(int index, int size) const
{
    // The identities page's encryption and relay pictures (27, 28) are
    // numbers 30 and 35 here; 27 and 28 are the vibrator columns', and 26,
    // the identities page's vibrator sequence (29 here), is the LoRa
    // reception port's.
    if (index == 26)
        return identsPicture(loraPortPicture, size);
    if (index == 27)
        return identsPicture(vibratorPicture, size);
    if (index == 28)
        return identsPicture(vibratorThenSoundPicture, size);
    return TidentsGridFrame::headerPicture(index, size);
}

bool TIoTidentsFrame::identBlockLayout() const
{
    // The one switch between the two layouts; the accessors, the selection and the drawing all ask
    // it, directly or through isIoTBlockCol.
    return !inSoftModeSet(flexAddressModels, model());
}

bool TIoTidentsFrame::isIoTBlockCol(int col) const
{
    return isIdentPairCol(col) && identBlockLayout();
}

bool TIoTidentsFrame::pocsagAllowed() const
{
    // Identity 1 (index 0) decides for the whole page. The row count is tested first, so that its
    // flag is not read from a grid without identity rows.
    return !host().modelOptions(model()).noPocsag && Grid->RowCount() > headerRows && getIdentPocsagValid(0);
}

// ------------------------------------------------------------ the block's cells

QString TIoTidentsFrame::getIdentAddressText(int n) const
{
    // The address, type and name accessors share this shape: the block's own cell on the block
    // layout, the identities page's cell otherwise.
    return identBlockLayout() ? identCell(n, cellOf("blockAddress")) : TidentsGridFrame::getIdentAddressText(n);
}

void TIoTidentsFrame::setIdentAddressText(int n, const QString &text)
{
    if (identBlockLayout())
        setIdentCell(n, cellOf("blockAddress"), text);
    else
        TidentsGridFrame::setIdentAddressText(n, text);
}

bool TIoTidentsFrame::getIdentPocsagValid(int n) const
{
    // Model 28 (and 29) identities are always on POCSAG.
    if (inSoftModeSet(stm32LiteModels, model()))
        return true;
    return identBool(n, cellOf("blockPocsag"));
}

void TIoTidentsFrame::setIdentPocsagValid(int n, bool value)
{
    // On these models getIdentPocsagValid answers true without looking at a cell, so there is
    // nothing to set.
    if (inSoftModeSet(stm32LiteModels, model()))
        return;
    setIdentBool(n, cellOf("blockPocsag"), value);
}

QString TIoTidentsFrame::getIdentCategoryText(int n) const
{
    return identBlockLayout() ? identCell(n, cellOf("blockType")) : TidentsGridFrame::getIdentCategoryText(n);
}

void TIoTidentsFrame::setIdentCategoryText(int n, const QString &text)
{
    if (identBlockLayout())
        setIdentCell(n, cellOf("blockType"), text);
    else
        TidentsGridFrame::setIdentCategoryText(n, text);
}

QString TIoTidentsFrame::getIdentNameText(int n) const
{
    return identBlockLayout() ? identCell(n, cellOf("blockName")) : TidentsGridFrame::getIdentNameText(n);
}

void TIoTidentsFrame::setIdentNameText(int n, const QString &text)
{
    if (identBlockLayout())
        setIdentCell(n, cellOf("blockName"), text);
    else
        TidentsGridFrame::setIdentNameText(n, text);
}

QPoint TIoTidentsFrame::errorCellOf(int col, int row) const
{
    // Translates an error position of the identities page into the block cell that shows the same
    // value; positions outside the block stay as they are.
    if (!isIoTBlockCol(col) || row < headerRows)
        return {col, row};
    const int k = bandOffset(row);
    const int f = row - k;
    // f is the band's first row, so a cell with bandRow 2 is found on row f + 2 of the same
    // identity.
    auto at = [f](TIdentCell cell) { return QPoint(cell.col, f + cell.bandRow); };
    // The identities page's marks of the address, the name and the priority.
    if (k == cellOf("address").bandRow && col <= colOf("leftPairValue"))
        return at(cellOf("blockAddress"));
    if (k == cellOf("name").bandRow)
        return at(cellOf("blockName"));
    if (k == cellOf("priority").bandRow && col <= colOf("leftPairValue"))
        return at(cellOf("priority"));
    return {col, row};
}

bool TIoTidentsFrame::addressAccepted(int n) const
{
    // On the block layout an identity that is disabled or off POCSAG passes even with an empty
    // address; otherwise the address must be present and valid for the model.
    if (!identBlockLayout())
        return TidentsGridFrame::addressAccepted(n);
    // Only an enabled identity on POCSAG needs an address.
    if (!identEnabled(n) || !getIdentPocsagValid(n))
        return true;
    const QString text = getIdentAddressText(n);
    if (text.isEmpty())
        return false;
    return addressTextValid(text, model());
}

// ------------------------------------------------------------ sub-address extras

bool TIoTidentsFrame::keptVibrators(int n, int k, TSubAddressVibrators &flags) const
{
    // Four sub-addresses per identity share one key range: identity index 2, sub-address 3 gives
    // 11. The key is unique only while k stays within 0 to 3.
    const auto found = FVibrators.find(n * 4 + k);
    // flags is left untouched when nothing was kept, so the caller's starting values stand.
    if (found == FVibrators.end())
        return false;
    flags = found->second;
    return true;
}

QString TIoTidentsFrame::keptBesideImage() const
{
    QString kept;
    // One short entry for each kept sub-address: key 11 with the vibrator on and the second flag
    // off gives "11:10 ".
    for (const auto &[at, flags] : FVibrators)
        kept += QStringLiteral("%1:%2%3 ").arg(at).arg(int(flags.vibrator)).arg(int(flags.thenSound));
    return kept;
}

void TIoTidentsFrame::subAddressExtrasToRow(const TSousAdresse &s, int n, int k, int r)
{
    // The cast shows the port as an unsigned byte: 200 appears as 200 and not as -56.
    Grid->setCells(colOf("loraPort"), r, QString::number(quint8(s.Lora_Port)));
    // What was entered outlives a refill only while the personalisation
    // it was entered on is still the one being edited.
    if (!host().persoModified() || FVibratorsModel != model()) {
        FVibrators.clear();
        FVibratorsModel = model();
    }
    // The image's flags are the default; keptVibrators overwrites them when the user has entered
    // others for this sub-address.
    TSubAddressVibrators flags{s.avecVibreur, s.avecVibreurPuisSon};
    keptVibrators(n, k, flags);
    setBool(colOf("vibrator"), r, flags.vibrator);
    setBool(colOf("vibratorThenSound"), r, flags.thenSound);
}

void TIoTidentsFrame::rowToSubAddressExtras(TSousAdresse &s, int n, int k, int r)
{
    s.Lora_Port = cellAsByte(colOf("loraPort"), r);
    s.avecVibreur = isBool(colOf("vibrator"), r);
    s.avecVibreurPuisSon = isBool(colOf("vibratorThenSound"), r);
    // The model is recorded along with the flags, because subAddressExtrasToRow discards them once
    // the page shows another model.
    FVibratorsModel = model();
    FVibrators[n * 4 + k] = TSubAddressVibrators{s.avecVibreur, s.avecVibreurPuisSon};
}

// ------------------------------------------------------------ grid

void TIoTidentsFrame::initGrid()
{
    // The base grid comes first, since the widths below adjust or replace the ones it sets.
    TidentsGridFrame::initGrid();
    if (!image())
        return;
    const TModesOptions &o = host().modelOptions(model());
    Grid->setColWidths(colOf("fastGroupMessage"), -1);
    // The four block columns are each narrowed by 14 pixels, 50 becoming 36. The floor of 1 keeps
    // a very narrow column from reaching 0 or less, which would count as hidden.
    if (identBlockLayout())
        for (int c = colOf("leftPairLabel"); c <= colOf("rightPairValue"); ++c)
            Grid->setColWidths(c, std::max(Grid->ColWidths(c) - 14, 1));
    Grid->setColWidths(colOf("backlight"), 30);
    Grid->setColWidths(colOf("loraPort"), o.noLora ? -1 : 45);
    Grid->setColWidths(colOf("vibrator"), 38);
    Grid->setColWidths(colOf("vibratorThenSound"), 38);
    if (o.noPocsag) {
        Grid->setColWidths(colOf("letter"), -1);
        Grid->setColWidths(colOf("subAddressType"), -1);
    }
    // The three acknowledgement columns are hidden together on a model without the transmitting
    // option, as the LoRa port and letter columns are by theirs.
    for (int c : {colOf("techAck"), colOf("operationalAck"), colOf("readConfirmation")})
        Grid->setColWidths(c, o.noVeskTX ? -1 : 38);
}

bool TIoTidentsFrame::isCellDisabled(int ACol, int ARow) const
{
    // Header rows, the columns before "valid", those from lastCol on and rows past the end are not
    // greyed by this method.
    if (ARow < headerRows || ACol < colOf("valid") || ACol >= lastCol || ARow >= Grid->RowCount())
        return false;
    TVorloE2P *e = image();
    // Without an image every remaining cell is disabled. This test must stay ahead of the rules
    // below, which read the image freely.
    if (!e || subAddressLedUnheld(ACol))
        return true;
    const TSoftMode m = model();
    const TModesOptions &o = host().modelOptions(m);
    const int k = bandOffset(ARow);
    const int n = identNumForRow(ARow);
    const bool loraModel = inSoftModeSet(loraPortModels, m);
    const bool loraOff = e->LoraParams().RegType == LoraDisabled;
    const bool hasLoraPort = cellAsInteger(colOf("loraPort"), ARow) != 0;
    // A sub-address with a LoRa port: the LoRa rules alone.
    if (loraModel && hasLoraPort && ACol > colOf("subAddressType")) {
        if (ACol == colOf("loraPort"))
            return loraOff;
        // A volume has no effect to set while the identity has priority or the ring tone is "0".
        if (ACol == colOf("volume"))
            return getIdentPrio(n) || Grid->Cells(colOf("ringTone"), ARow) == QLatin1String("0");
        if (ACol == colOf("vibratorThenSound"))
            return !isBool(colOf("vibrator"), ARow);
        if (ACol == colOf("relay"))
            return !e->cradleRel();
        if (ACol >= firstFilterCol && ACol < firstFilterCol + filterColCount) {
            const int i = ACol - firstFilterCol;
            // The index is compared with the filter count first, so getTextFilter is asked only
            // for a filter that exists: with 4 filters, index 4 is disabled without a lookup.
            return i >= e->TextFiltersNbr() || !e->getTextFilter(i).defined;
        }
        if (ACol >= firstProfileCol && ACol < firstProfileCol + profileColCount)
            return !(e->enabledProfiles() & (quint64(1) << (ACol - firstProfileCol)));
        return false;
    }
    // Covers the rows whose port is still 0: no port can be entered while LoRa is disabled in the
    // image.
    if (loraModel && ACol == colOf("loraPort") && loraOff)
        return true;
    if ((ACol == colOf("vibratorSequence") || ACol == colOf("loraPort")) && !identEnabled(n))
        return true;
    const bool pocsag = pocsagAllowed();
    if (isIoTBlockCol(ACol)) {
        if (!identEnabled(n))
            return true;
        // Type "2" greys the whole priority row, crescendo included.
        if (k == cellOf("priority").bandRow)
            return getIdentCategoryText(n) == QLatin1String("2");
        if (k == cellOf("blockPocsag").bandRow) {
            if (ACol == colOf("leftPairLabel"))
                return o.noPocsag;
            // Identity 1's flag must stay reachable even when it is off, as it switches POCSAG for
            // the page. The other identities' flags are greyed until it is on.
            if (ACol == colOf("blockPocsag"))
                return o.noPocsag || (n != 0 && !pocsag);
            // The address needs POCSAG on the page and, except on model 28, the identity's own
            // flag too.
            return !pocsag || (m != SMVorloIOTlite && !getIdentPocsagValid(n));
        }
        return false;
    }
    // On the FLEX models the vibrator pair is not the identity's: greyed.
    if (isFlex5() && isIdentPairCol(ACol) && k == cellOf("alertVibrator").bandRow)
        return true;
    // Without POCSAG a sub-address that has a LoRa port loses just its letter and type. One
    // without a port has no network left, so its whole row is greyed.
    if (!getIdentPocsagValid(n) || !pocsag) {
        if (ACol == colOf("letter") || ACol == colOf("subAddressType"))
            return true;
        if (!hasLoraPort)
            return true;
    }
    return TidentsGridFrame::isCellDisabled(ACol, ARow);
}

bool TIoTidentsFrame::isCellSelectable(int ACol, int ARow) const
{
    if (!isIoTBlockCol(ACol) || ARow < headerRows || ARow >= Grid->RowCount())
        return TidentsGridFrame::isCellSelectable(ACol, ARow);
    // Disabled cells are ruled out before the row rules, which then deal with labels and with
    // identity 1's type.
    if (isCellDisabled(ACol, ARow))
        return false;
    const int k = bandOffset(ARow);
    if (k == cellOf("blockType").bandRow) // its label is no value; identity 1 keeps its type
        return ACol != colOf("leftPairLabel") && identNumForRow(ARow) != 0;
    if (k == cellOf("blockAddress").bandRow) // the network's label is not a value but on model 28
        return model() == SMVorloIOTlite || ACol != colOf("leftPairLabel");
    return true;
}

// The block's parts as drawn (drawBlockCell): the name and the type over
// the four columns, the priority and the crescendo over two each, the
// network's label and POCSAG flag alone beside the address over two.
TGridRect TIoTidentsFrame::valueCellArea(int ACol, int ARow) const
{
    if (!isIoTBlockCol(ACol) || ARow < headerRows || ARow >= Grid->RowCount())
        return TidentsGridFrame::valueCellArea(ACol, ARow);
    const int k = bandOffset(ARow);
    constexpr int leftLabel = colOf("leftPairLabel"), leftValue = colOf("leftPairValue");
    constexpr int rightLabel = colOf("rightPairLabel"), rightValue = colOf("rightPairValue");
    int from = leftLabel, to = rightValue;
    if (k == cellOf("priority").bandRow) {
        from = ACol <= leftValue ? leftLabel : rightLabel;
        // Relies on the value column standing directly to the right of its label column, for the
        // left and the right pair alike.
        to = from + 1;
    } else if (k == cellOf("blockType").bandRow) {
        // The label "Type", then the type's name.
        from = ACol == leftLabel ? leftLabel : leftValue;
        to = ACol == leftLabel ? leftLabel : rightValue;
    } else if (k == cellOf("blockAddress").bandRow && model() != SMVorloIOTlite) {
        from = ACol <= leftValue ? ACol : rightLabel;
        to = ACol <= leftValue ? ACol : rightValue;
    }
    return {from, ARow, to, ARow};
}

void TIoTidentsFrame::openBlockTextEditor(int tag, int row, int fromCol, const QString &text, int maxLength)
{
    FTextEditorTag = tag;
    FEditorBefore = text;
    textEditor->setProperty("tag", tag);
    constexpr int lastBlockCol = colOf("rightPairValue");
    showACtrlOnGrid(textEditor, fromCol, row, lastBlockCol, row, QString());
    int width = 0;
    // One pixel is added per column for the grid line: columns of 40 and 60 give 41 + 61 = 102.
    // The max keeps a hidden column's -1 from shortening the sum.
    for (int c = fromCol; c <= lastBlockCol; ++c)
        width += std::max(Grid->ColWidths(c), 0) + 1;
    // Set after showACtrlOnGrid, so that this width across the block is the one that stands.
    textEditor->resize(width, textEditor->height());
    // The same edit serves names and addresses, so the limit is renewed at each opening:
    // identNameSize for a name, 7 for an address.
    textEditor->setMaxLength(maxLength);
    textEditor->setText(text);
    textEditor->selectAll();
}

void TIoTidentsFrame::clickCell(int ACol, int ARow)
{
    // Closing comes before the checks, because it may store a LoRa port, and that port changes
    // which cells isCellDisabled allows.
    hideActiveCtrl();
    TVorloE2P *e = image();
    // The label "Type" opens the type's list.
    if (isIoTBlockCol(ACol) && ARow >= headerRows && bandOffset(ARow) == cellOf("blockType").bandRow
        && ACol == colOf("leftPairLabel"))
        ACol = cellOf("blockType").col;
    if (!e || !isCellSelectable(ACol, ARow))
        return;
    const int k = bandOffset(ARow);
    const int f = ARow - k;
    const int n = identNumForRow(ARow);
    if (ACol == colOf("loraPort")) {
        openSignedByteEdit(ACol, ARow, 0, loraPortMax, Grid->Cells(ACol, ARow));
        return;
    }
    if (ACol == colOf("commSlot")) {
        // One value per identity, kept in r0, edited from any row: on the
        // row the mouse pressed, the slot being one cell over the band.
        const int pressed = std::exchange(FPressedRow, -1);
        // The pressed row counts only inside this identity's band: with f = 10, rows 10 to 13 are
        // accepted and 14 falls back to ARow. The exchange has already reset FPressedRow, so one
        // press serves one opening.
        const int row = pressed >= f && pressed < f + 4 ? pressed : ARow;
        openSignedByteEdit(ACol, row, 0, commSlotMax, Grid->Cells(ACol, f));
        return;
    }
    if (!isIoTBlockCol(ACol)) {
        TidentsGridFrame::clickCell(ACol, ARow);
        return;
    }
    constexpr TIdentCell nameCell = cellOf("blockName"), typeCell = cellOf("blockType");
    constexpr TIdentCell pocsagCell = cellOf("blockPocsag"), addressCell = cellOf("blockAddress");
    constexpr int lastBlockCol = colOf("rightPairValue");
    switch (k) {
    case nameCell.bandRow:
        openBlockTextEditor(2, f + nameCell.bandRow, nameCell.col, getIdentNameText(n), e->identNameSize());
        break;
    case typeCell.bandRow: {
        // Over the block's columns, three items high.
        openListEditor(identAlertTypeListBox, typeCell.col, f + typeCell.bandRow, lastBlockCol,
                       {.widthRule =
                            [this, first = int(typeCell.col), last = int(lastBlockCol)](int) {
                                int width = 2;
                                for (int c = first; c <= last; ++c)
                                    width += Grid->ColWidths(c);
                                return width;
                            }},
                       cellAsInteger(typeCell.col, f + typeCell.bandRow));
        break;
    }
    case cellOf("priority").bandRow:
        // The left half of the row toggles the priority, the right half the crescendo, and label
        // and value react alike.
        if (ACol <= colOf("priority"))
            setIdentPrio(n, !getIdentPrio(n));
        else
            setIdentCrescendo(n, !getIdentCrescendo(n));
        // A toggle has no editor whose closing would store it, so the row is written to the image
        // at once.
        rowToImage(ARow);
        break;
    case addressCell.bandRow:
        // Beside the address, the flag's cell toggles. Model 28 has no flag to toggle, so there a
        // click on any of the four columns opens the address.
        if (model() != SMVorloIOTlite && ACol == pocsagCell.col) {
            setIdentPocsagValid(n, !getIdentPocsagValid(n));
            rowToImage(ARow);
            // Identity 1's flag governs the POCSAG cells of every identity.
            Grid->viewport()->update();
        } else {
            // Model 28: the address over the whole row.
            openBlockTextEditor(1, f + addressCell.bandRow,
                                model() == SMVorloIOTlite ? colOf("leftPairLabel") : addressCell.col,
                                getIdentAddressText(n), 7);
        }
        break;
    default:
        break;
    }
    Grid->viewport()->update();
}

// ------------------------------------------------------------ signed-byte editor

void TIoTidentsFrame::openSignedByteEdit(int col, int row, int min, int max, const QString &text)
{
    // The range is set before the text, since the verdict shown at the end judges the text against
    // it.
    signedByteEdit->setMin(min);
    signedByteEdit->setMax(max);
    // At least 20 pixels wide, so the editor can be wider than a narrow column and reach past its
    // cell.
    signedByteEdit->resize(std::max(Grid->ColWidths(col), 20), std::max(Grid->RowHeights(row), 1));
    signedByteEdit->noChangeTestOk = true;
    signedByteEdit->setText(text);
    signedByteEdit->noChangeTestOk = false;
    setEditorColours(signedByteEdit, getRowColor(row), Qt::black);
    const QRect cell = Grid->CellRect(col, row);
    // A frame appears only where the editor sticks out of the viewport: left 390 plus width 30 is
    // 420, beyond a viewport of 400.
    signedByteEdit->setFrame(cell.left() + signedByteEdit->width() > Grid->viewport()->width());
    showACtrlOnGrid(signedByteEdit, col, row, col, row, text);
    // Called by hand once the edit is the active control; earlier, signedByteEditChange would
    // return at its first test and the opening text would get no verdict.
    signedByteEditChange();
    Grid->viewport()->update();
}

bool TIoTidentsFrame::signedByteEditValid() const
{
    const QString text = signedByteEdit->text();
    // This one test serves twice: for the signal shown during typing and for hideActiveCtrl's
    // decision to store. A change here therefore alters both.
    return !text.isEmpty() && text != QLatin1String("-") && signedByteEdit->textValidate();
}

void TIoTidentsFrame::signedByteEditChange()
{
    if (ActiveCtrl() != signedByteEdit)
        return;
    // The message quotes the edit's current limits, so it reads 0 to 223 on a LoRa port and 0 to
    // 100 on a communication slot.
    showEditorVerdict(signedByteEdit, signedByteEditValid()
                                          ? QString()
                                          : formatText(app(55), {qint64(signedByteEdit->Min()), qint64(signedByteEdit->Max()),
                                                                 QStringLiteral(", 0=") + app(140), QString()}));
}

void TIoTidentsFrame::signedByteEditKeyDown(int &key)
{
    if (!signedByteEdit->isVisible())
        return;
    // Read before the editor is closed, because the row is still needed afterwards to store it.
    const int row = ActiveCtrlCell.y();
    if (key == Qt::Key_Escape) {
        // Nothing typed is stored, nothing is written back.
        key = 0;
        // Hiding the edit first is what discards the typing: hideActiveCtrl stores a value only
        // from an edit that is still visible.
        signedByteEdit->hide();
        hideActiveCtrl();
        Grid->setFocus();
        return;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp || key == Qt::Key_PageDown
               || key == Qt::Key_Up || key == Qt::Key_Down) {
        // The arrow and page keys close and store just as Enter does; the key is zeroed and the
        // selection is not moved here.
        key = 0;
        hideActiveCtrl();
        Grid->setFocus();
    } else {
        return;
    }
    // hideActiveCtrl has put the value into its cell by now. The row is checked against the grid
    // before it goes to the image.
    if (row >= headerRows && row < Grid->RowCount())
        subAddressRowToImage(row);
}

void TIoTidentsFrame::hideActiveCtrl()
{
    // Other editors are the identities page's business. For signedByteEdit this is the place where
    // a typed value is taken over, however the editor gets closed.
    if (ActiveCtrl() != signedByteEdit) {
        TidentsGridFrame::hideActiveCtrl();
        return;
    }
    const int col = ActiveCtrlCell.x();
    const int row = ActiveCtrlCell.y();
    const int f = row - bandOffset(row);
    const int n = identNumForRow(row);
    // The slot is kept in the band's first row alone, even if the editor stood on another one; the
    // three rows below are cleared so that no second value remains.
    if (col == colOf("commSlot"))
        for (int k = 1; k < 4; ++k)
            Grid->setCells(col, f + k, QString());
    if (signedByteEdit->isVisible() && signedByteEditValid()) {
        const int value = signedByteEdit->text().toInt();
        if (col == colOf("commSlot")) {
            Grid->setCells(col, f, QString::number(value));
            if (TVorloE2P *e = image()) {
                // The slot goes straight into the image, by identity. A LoRa port belongs to a
                // sub-address and goes through its row instead.
                e->setCommunicationSlot(n, quint8(value));
                host().setPersoModified(true);
            }
        } else if (col == colOf("loraPort")) {
            Grid->setCells(col, row, QString::number(value));
            subAddressRowToImage(row);
        }
    } else if (signedByteEdit->isVisible()) {
        // A refused text is dropped: the cell and the image keep the value they had before the
        // editor opened.
        closeErrorSignal();
    } else {
        // Left with Escape: its refusal goes with it.
        clearErrorSignal();
    }
    // Hidden before the base method finishes the closing, so a further call finds an invisible
    // edit and stores nothing.
    signedByteEdit->hide();
    TidentsGridFrame::hideActiveCtrl();
    Grid->viewport()->update();
}

// ------------------------------------------------------------ language and search

void TIoTidentsFrame::loadLanguage(const QString &fileName)
{
    TidentsGridFrame::loadLanguage(fileName);
    // Set after the base load, so that this prompt is the one that stays on the block layout.
    if (identBlockLayout())
        textEditor->setInsideHelpText(app(5));
}

void TIoTidentsFrame::applyLanguageBlock(const QString &fileName)
{
    // On the block layout the page speaks with the identities page's
    // block; model 29 has its own.
    if (identBlockLayout())
        applyIdentsPageTexts(this, fileName);
    else
        TidentsGridFrame::applyLanguageBlock(fileName);
}

void TIoTidentsFrame::initStringlistForTextSearch(QStringList &list)
{
    TidentsGridFrame::initStringlistForTextSearch(list);
    // These are the labels drawBlockCell paints for name, type, priority and crescendo. Listing
    // them makes the search offer what isSearchHit can then highlight.
    for (int index : {14, 314, 38, 39})
        list.append(app(index));
    if (!host().modelOptions(model()).noPocsag && identBlockLayout())
        list.append(model() == SMVorloIOTFlex ? QStringLiteral("FLEX") : QStringLiteral("POCSAG"));
}

// ------------------------------------------------------------ drawing

bool TIoTidentsFrame::slotEditedInBand(int row) const
{
    if (ActiveCtrl() != signedByteEdit || ActiveCtrlCell.x() != colOf("commSlot") || row < headerRows)
        return false;
    // Two rows belong to one band when their first rows agree: in a band starting at row 12, rows
    // 13 and 15 both reduce to 12.
    const int editedRow = ActiveCtrlCell.y();
    return editedRow - bandOffset(editedRow) == row - bandOffset(row);
}

void TIoTidentsFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (ACol == colOf("commSlot") && slotEditedInBand(ARow)) {
        // While its editor is open, the slot shown over the band's four rows
        // gives way to the grid colour: the editor alone shows the value.
        const int f = ARow - bandOffset(ARow);
        // The end row is limited to the grid's last one, in case the band is cut short there.
        QRect band = Grid->getAMergedCellsRect(ACol, f, ACol, std::min(f + 3, Grid->RowCount() - 1));
        painter.fillRect(band.isEmpty() ? rect : band, colorFromBGR(Grid->Color()));
        return;
    }
    // Hidden cells go to the base method too, so drawBlockCell only sees block cells with a real
    // width and height.
    if (ARow < headerRows || !isIoTBlockCol(ACol) || Grid->ColWidths(ACol) <= 0 || Grid->RowHeights(ARow) <= 0) {
        TidentsGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        return;
    }
    painter.save();
    drawBlockCell(painter, ACol, ARow, rect);
    painter.restore();
}

void TIoTidentsFrame::drawBlockCell(QPainter &p, int ACol, int ARow, const QRect &rect)
{
    // Paints the whole area a cell belongs to, not the cell alone. The area comes from the row's
    // place in the band, and the disabled state is read at its first column, so the cells of one
    // area lead to the same picture in whatever order they are redrawn.
    const int k = bandOffset(ARow);
    const int n = identNumForRow(ARow);
    const bool model28 = model() == SMVorloIOTlite;
    constexpr int leftLabel = colOf("leftPairLabel"), leftValue = colOf("leftPairValue");
    constexpr int rightLabel = colOf("rightPairLabel"), rightValue = colOf("rightPairValue");
    constexpr int addressRow = cellOf("blockAddress").bandRow;
    // The part of the block the cell belongs to: its columns and the
    // column whose error mark it shows.
    int from = leftLabel, to = rightValue, errorCol = leftLabel;
    if (k == cellOf("priority").bandRow) {
        from = ACol <= leftValue ? leftLabel : rightLabel;
        to = from + 1;
        errorCol = from + 1;
    } else if (k == addressRow && !model28) {
        // The network's label, the POCSAG flag, the address.
        from = ACol <= leftValue ? ACol : rightLabel;
        to = ACol <= leftValue ? ACol : rightValue;
        // The address alone shows its mark.
        errorCol = from == rightLabel ? cellOf("blockAddress").col : -1;
    } else if (k == addressRow) {
        errorCol = -1;
    }
    QRect area = Grid->getAMergedCellsRect(from, ARow, to, ARow);
    if (area.isEmpty())
        area = rect;
    // An errorCol of -1 means that the part shows no error mark; a disabled part shows none
    // either.
    const bool disabled = isCellDisabled(from, ARow);
    const bool error = !disabled && errorCol >= 0 && isCellInError(errorCol, ARow);
    const bool labelCell = k == addressRow && !model28 && from == leftLabel;
    // The later assignments win: row colour, identity 1's grey, label, copied identity, error,
    // then disabled on top.
    QColor background = getRowColor(ARow);
    // This grey is a colour only. Unless the cell is disabled as well, its text is still drawn
    // further down.
    if (n == 0 && k == 1)
        background = colorFromBGR(FDisabledColor);
    if (labelCell)
        background = colorFromBGR(headerColor);
    if (n == identCopyIndex)
        background = colorFromBGR(copiedRowColor);
    if (error)
        background = colorFromBGR(errorCellColor);
    if (disabled)
        background = colorFromBGR(FDisabledColor);
    // The band's end: under r3, and under r0 while rows 1-3 are hidden.
    const bool bandEnd = k == 3 || (k == 0 && !identEnabled(n));
    p.fillRect(area, background);
    if (bandEnd) {
        p.setPen(QPen(Qt::gray, 2));
        p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
    }
    // The priority and crescendo row ends on a bold black line above the
    // network's row.
    if (k == cellOf("priority").bandRow) {
        // Across the block, the grid line between the two halves too.
        QRect whole = Grid->getAMergedCellsRect(leftLabel, ARow, rightValue, ARow);
        if (whole.isEmpty())
            whole = area;
        // Covers the last two pixel rows: a row from 100 to 119 is blackened at 118 and 119.
        p.fillRect(QRect(whole.left(), whole.bottom() - 1, whole.width(), 2), Qt::black);
    }
    // A disabled part keeps its background and its lines but shows no label, value or picture.
    if (disabled)
        return;
    const QColor textColour = error || labelCell ? QColor(Qt::white) : QColor(Qt::black);
    auto label = [&](const QRect &r, const QString &text, bool bold) {
        QFont font = p.font();
        font.setBold(bold);
        const bool hit = isSearchHit(text);
        font.setUnderline(hit);
        if (hit)
            p.fillRect(r, QColor(0x87, 0xCE, 0xEB));
        p.setFont(font);
        p.setPen(hit ? QColor(Qt::red) : textColour);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    };
    auto value = [&](const QRect &r, const QString &text, bool bold) {
        QFont font = p.font();
        font.setBold(bold);
        // The painter's font may still carry the underline of a label that was a search hit, so it
        // is taken off for the value.
        font.setUnderline(false);
        p.setFont(font);
        p.setPen(textColour);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    };
    auto picture = [&](const QRect &r, bool on) {
        const QPixmap &pic = on ? okImage : noOkImage;
        p.drawPixmap(r.center().x() - pic.width() / 2, r.center().y() - pic.height() / 2, pic);
    };
    switch (k) {
    case cellOf("blockName").bandRow: {
        // The label takes the first 38 pixels and the name the rest: in an area starting at 0, the
        // name begins at 38.
        const QRect labelArea(area.left(), area.top(), 38, area.height());
        label(labelArea, app(14), false);
        value(area.adjusted(38, 0, 0, 0), getIdentNameText(n), false);
        break;
    }
    case cellOf("blockType").bandRow: {
        const QRect labelArea = Grid->CellRect(leftLabel, ARow);
        label(labelArea, app(314), false);
        // Keeps the index inside the three type texts: an empty cell converts to 0 and a 7 would
        // become 2.
        const int type = std::clamp(getIdentCategoryText(n).toInt(), 0, 2);
        // The type's name fills what the label leaves: with the label ending at 49 and the area at
        // 199, it starts at 50 and is 150 wide.
        value(QRect(labelArea.right() + 1, area.top(), area.right() - labelArea.right(), area.height()),
              typeIdentTexts[size_t(type)], false);
        break;
    }
    case cellOf("priority").bandRow: {
        // The priority and crescendo pairs.
        const QRect labelArea = Grid->CellRect(from, ARow);
        label(labelArea, from == leftLabel ? app(38) : app(39), false);
        picture(Grid->CellRect(to, ARow), isBool(to, ARow));
        break;
    }
    default:
        // The address row: model 28 gives the whole width to the address, the others paint network
        // label, flag or address depending on where the area starts.
        if (model28)
            value(area, getIdentAddressText(n), true);
        else if (from == leftLabel)
            label(area, model() == SMVorloIOTFlex ? QStringLiteral("FLEX") : QStringLiteral("POCSAG"), true);
        else if (from == cellOf("blockPocsag").col)
            picture(area, getIdentPocsagValid(n));
        else
            value(area, getIdentAddressText(n), true);
        break;
    }
}
