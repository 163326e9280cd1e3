/*
 * Edits the action and the press time of each pager key beside a drawing of the pager, with two
 * keyboard-lock ticks below. The device image holds the data: readKeysFromImage turns it into
 * cells holding seconds and entry numbers, and writeKeysToImage turns the cells back after an
 * edit. Both depend on FActions, the action table that selectActionTable copies for the current
 * model and trims by its options. testParams judges the image, not the cells, so a change has to
 * be written before it is checked.
 */
#include "pages/radio/kbdGridFrame.h"
#include "pages/base/listOnCell.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "controls/glyphColors.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "pages/base/helpToolForm.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

using namespace jov::pages;

namespace {

// entry is the action's place in the table and in kbdActionNames, kind chooses its checks, and
// code and arg are the pair stored in the image. An action starts out usable; selectActionTable
// adjusts that per model. The values must fit 8 bits, since the casts cut off the rest.
constexpr TKbdAction a(int entry, int kind, int code, int arg)
{
    return {std::uint8_t(entry), std::uint8_t(kind), std::uint8_t(code), std::uint8_t(arg), 1};
}

// The twenty "Message n° n" and "Statut n° n" entries: kinds 2 and 3 where
// the model sends them, or missing (255) with the argument kept.
constexpr TKbdActionTable withNumbered(TKbdActionTable t, bool present)
{
    // Entry 10 + n is the message labelled n + 1 and carries argument n: entry 13 is labelled 4
    // and stored as code 2, argument 3. The statuses follow in the same way from entry 20, with
    // code 3.
    for (int n = 0; n < 10; ++n) {
        t[10 + n] = a(10 + n, present ? kbdMessage : kbdMissing, present ? 2 : 255, n);
        t[20 + n] = a(20 + n, present ? kbdStatus : kbdMissing, present ? 3 : 255, n);
    }
    return t;
}

// A missing entry keeps its place, so that an entry number means the same in each table and can
// index kbdActionNames. It stays marked usable, which is why offeredActions and actionOk test its
// kind too.
constexpr TKbdAction missing(int entry, int arg = 0) { return a(entry, kbdMissing, 255, arg); }

} // namespace

// entry: name, kind, code, argument, usable
const TKbdActionTable kbdActions_12_16 = withNumbered(
    {{a(0, kbdNone, 0, 0), a(1, kbdTorch, 4, 0), missing(2), a(3, kbdRotation, 6, 0), missing(4), missing(5),
      a(6, kbdSOS, 1, 0), a(7, kbdPtiPause, 5, 0), a(8, kbdMenu, 7, 0), a(9, kbdMenu, 7, 1)}},
    true);
const TKbdActionTable kbdActions_28_29 = withNumbered(
    {{a(0, kbdNone, 0, 0), a(1, kbdTorch, 4, 0), missing(2), missing(3), a(4, kbdMenu, 7, 2), a(5, kbdMenu, 7, 3),
      missing(6), missing(7), missing(8), missing(9, 3)}},
    false);
// Code 7 is kbdBluetoothAck here and the menus use 8, while in the first table 7 is the menus'
// code: the stored pair 7, 0 is entry 2 here and entry 8 there. A stored key can therefore be read
// only with the table of its own model.
const TKbdActionTable kbdActions_24 = withNumbered(
    {{a(0, kbdNone, 0, 0), a(1, kbdTorch, 4, 0), a(2, kbdBluetoothAck, 7, 0), a(3, kbdRotation, 6, 0),
      a(4, kbdMenu, 8, 2), a(5, kbdMenu, 8, 3), a(6, kbdSOS, 1, 0), a(7, kbdPtiPause, 5, 0), a(8, kbdMenu, 8, 0),
      a(9, kbdMenu, 8, 1)}},
    true);
const TKbdActionTable kbdActions_25 = withNumbered(
    {{a(0, kbdNone, 0, 0), a(1, kbdTorch, 4, 0), missing(2), a(3, kbdRotation, 6, 0), missing(4, 1), missing(5, 2),
      missing(6), missing(7), missing(8), missing(9, 3)}},
    false);

namespace {

using E = TVorloE2P;

// The models of each action table. A model without a page of keys has none
// and gets the first table: the page's table never depends on the model
// chosen before.
struct TKbdTableOfModels
{
    TSoftModeSet models;
    // Points to the constant; selectActionTable copies it before it changes a usable flag.
    const TKbdActionTable *table;
};
const std::array<TKbdTableOfModels, 4> kbdTables = {{
    {kbdActions12_16Models, &kbdActions_12_16},
    {kbdActions28_29Models, &kbdActions_28_29},
    {kbdActions24Models, &kbdActions_24},
    {kbdActions25Models, &kbdActions_25},
}};

// In blue-green-red order the low byte is red, so this is pure red once colorFromBGR has converted
// it.
constexpr TColor errorColour = 0x0000FF;
// Kept apart from 0, which is a real entry (the inactive key).
constexpr int noEntry = -1;

// Both a label and a recipient are needed: a labelled entry with its two vectors disabled counts
// as unused, and so does an unlabelled one with a vector set.
bool iotEntryUsed(const TIoT_NamedVectorRecipients &entry)
{
    return !entry.labelString.bytes().isEmpty()
           && (entry.vector1.theType != Iot_t_disabled || entry.vector2.theType != Iot_t_disabled);
}

// The same rule where messages have no vectors: a name without content, or content without a name,
// is not in use.
bool namedMessageUsed(E &e, int n) { return !e.getNamedPredefMsgTX_name(n).isEmpty() && !e.getNamedPredefMsgTX(n).isEmpty(); }
bool namedStatusUsed(E &e, int n) { return !e.getNamedDispo_name(n).isEmpty() && !e.getNamedDispo(n).isEmpty(); }

// The pager's picture: a dark case with its screen, the three keys of each
// side drawn beside the rows that hold them. Drawn once, on a transparent
// background.
QPixmap makeVeskPicture()
{
    QPixmap picture(216, 259);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(70, 74, 80));
    p.drawRoundedRect(QRectF(30, 4, 156, 250), 26, 26);
    p.setBrush(QColor(150, 190, 150));
    p.drawRoundedRect(QRectF(48, 26, 120, 86), 6, 6);
    p.setBrush(QColor(200, 200, 205));
    for (int y : {120, 174, 212}) {
        p.drawRoundedRect(QRectF(18, y, 18, 24), 4, 4);
        p.drawRoundedRect(QRectF(180, y, 18, 24), 4, 4);
    }
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(QPointF(108, 200), 18, 18);
    return picture;
}

} // namespace

TkbdGridFrame *TkbdGridFrame::createKbdGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TkbdGridFrame>(host, owner);
}

TStringGridFrame *TkbdGridFrame::createFrame(QWidget *owner)
{
    return createKbdGridFrame(host(), owner);
}

void TkbdGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 18;
    // Escape in an editor checks the page again; nothing is written.
    escapeEnds = TEscapeEnds::check;
    setTitle(getApplicationString(144));
    documentHelpBtn->hide(); // no legend window
    centreTitleOnHeader(*titleLabel, *headerImage);
    delete backLightColorsListBox;
    backLightColorsListBox = nullptr;
    veskImage = makeVeskPicture();
    FActions = kbdActions_12_16;

    // A child of the viewport, so that its position is measured in the same coordinates as the
    // cells it is opened on.
    kbdActionsListBox = new TJOVListBox(Grid->viewport());
    kbdActionsListBox->setObjectName(QStringLiteral("kbdActionsListBox"));
    setMouseTrackingColours(kbdActionsListBox);
    kbdActionsListBox->setItemHeight(jov::pages::componentItemHeight(*kbdActionsListBox));
    kbdActionsListBox->OnClick = [this](TJOVListBox *) { kbdActionsListBoxClick(); };
    // Accepting the event keeps Return and Escape from going on to the parent widget. Key_Enter is
    // the one of the numeric keypad and counts as Return.
    kbdActionsListBox->OnKeyDown = [this](TJOVListBox *, QKeyEvent *event) {
        if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            closeActionsList(event->key() != Qt::Key_Escape);
        }
    };
    kbdActionsListBox->hide();

    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = lockRowsDisabled(c, r); };
    // Only key cells and the tick areas of the lock rows can be selected, the latter not while
    // disabled. Captions, picture and spacers fall through keyAt with -1.
    Grid->OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
        bool time = false;
        value = !lockRowsDisabled(c, r) && (keyAt(c, r, time) >= 0 || ((r == lockRow || r == lockMenuRow) && c >= 4 && c <= 6));
    };
    // A lock row's tick is drawn over columns 4 to 6: one cell to the keys
    // and the frame.
    Grid->OnGetCellArea = [](TJOVStringGrid *, int c, int r) {
        if ((r == lockRow || r == lockMenuRow) && c >= 4 && c <= 6)
            return TGridRect {4, r, 6, r};
        return TGridRect {c, r, c, r};
    };
    Grid->setOptions(goFixedVertLine | goFixedHorzLine | goDrawFocusSelected);
    buildKbdTexts();
}

bool TkbdGridFrame::pageShown(const TPageContext &context) const
{
    return isVeskModel(context.model) && context.model != SMVorloButton;
}

// ------------------------------------------------------------------ texts

void TkbdGridFrame::buildKbdTexts()
{
    const auto menu = [](int text) { return getApplicationString(text) + " (" + getApplicationString(47) + ")"; };
    // These ten names stand in entry order, 0 to 9, as the action tables number them; the loops
    // below add 10 to 19 and 20 to 29. A name moved here would be shown for another action.
    kbdActionNames = QStringList{
        getApplicationString(140),
        host().pageRowLabel("enabledMenusGridFrame", "torch"),
        getApplicationString(428),
        getApplicationString(148),
        menu(37),
        menu(365),
        host().pageRowLabel("GPRSGridFrame", "sos"),
        getApplicationString(145),
        menu(329),
        menu(222),
    };
    for (int n = 1; n <= 10; ++n)
        kbdActionNames << formatText(getApplicationString(146), {qint64(n)});
    for (int n = 1; n <= 10; ++n)
        kbdActionNames << formatText(getApplicationString(147), {qint64(n)});

    // The index is the grid row, except for 2 and 3: they hold the two captions that GridDrawCell
    // paints in row 5.
    kbdRowLabels = QStringList(rowCount, QString());
    kbdRowLabels[0] = getApplicationString(150);
    kbdRowLabels[2] = getApplicationString(149);
    kbdRowLabels[3] = host().pageRowLabel("configGenGridFrame", "alertDuration");
    kbdRowLabels[14] = host().pageRowLabel("configGenGridFrame", "keyLockHeader");
    kbdRowLabels[lockRow] = host().pageRowLabel("configGenGridFrame", "keyLock");
    kbdRowLabels[lockMenuRow] = host().pageRowLabel("configGenGridFrame", "keyLockMenu");
}

void TkbdGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    setTitle(getApplicationString(144));
    buildKbdTexts();
}

void TkbdGridFrame::initStringlistForTextSearch(QStringList &list)
{
    for (const QString &label : kbdRowLabels)
        if (!label.isEmpty())
            list << label;
}

// ------------------------------------------------------------------ fill

void TkbdGridFrame::initGrid()
{
    // The order counts: an open editor is closed while its cell is still there, and the cells are
    // filled last, once the grid has its rows and widths.
    hideActiveCtrl();
    buildKbdTexts();
    setGridSize(0, 0, 7, rowCount);
    initGridErrorsHint(8, rowCount);
    const int standard = Grid->DefaultColWidth();
    Grid->setColWidths(0, standard - 5);
    Grid->setColWidths(1, 205);
    Grid->setColWidths(2, standard - 11);
    Grid->setColWidths(4, standard - 6);
    // Column 3 takes what columns 2 and 4 leave of the picture's 216 pixels: with a standard width
    // of 64 these are 53 and 58, so it gets 105. The lower limit of 1 holds if the two are wider
    // than the picture.
    Grid->setColWidths(3, std::max(veskImage.width() - (Grid->ColWidths(2) + Grid->ColWidths(4)), 1));
    Grid->setColWidths(5, 205);
    Grid->setColWidths(6, standard - 5);
    Grid->setRowHeights(13, Grid->DefaultRowHeight() + 4);
    readKeysFromImage();
}

// Starts from the constant table at each call, so that a flag cleared for one model is not carried
// over to the next. Without an image the table stays as it was.
void TkbdGridFrame::selectActionTable()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    const TSoftMode model = image->softMode();
    FActions = kbdActions_12_16;
    for (const TKbdTableOfModels &line : kbdTables)
        if (inSoftModeSet(line.models, model))
            FActions = *line.table;
    const TModesOptions &options = host().modelOptions(model);
    const bool bluetoothAck = inSoftModeSet(radioModels, model) && host().featureFlag(TFeatureFlag::QuilmarOk);
    for (TKbdAction &entry : FActions) {
        switch (entry.kind) {
        // Arguments 0 and 1 are the message and status menus and need transmission, 2 needs
        // profiles, and 3 is offered whatever the options say.
        case kbdMenu:
            if (entry.arg == 2)
                entry.usable = !options.noProfiles;
            else if (entry.arg <= 1)
                entry.usable = !options.noVeskTX;
            break;
        // Needs three things at once: Bluetooth in the model's options, a radio model and the
        // host's feature flag.
        case kbdBluetoothAck:
            entry.usable = !options.noBluetooth && bluetoothAck;
            break;
        case kbdPtiPause:
            entry.usable = !options.noPTI;
            break;
        case kbdSOS:
        case kbdMessage:
        case kbdStatus:
            entry.usable = !options.noVeskTX;
            break;
        default:
            break;
        }
    }
    // The shortest press accepted, in seconds; the check, the editor and the range text all use
    // it.
    kbdMinLongPress = inSoftModeSet(iotModels, model) ? 1 : 2;
}

// Fills the cells from the image: whole seconds in a time cell, an entry number as text in an
// action cell. The table has to be selected first, because the stored pairs are looked up in it.
void TkbdGridFrame::readKeysFromImage()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    selectActionTable();
    Grid->setBooleanCell(lockCol, lockRow, image->KBDLock());
    Grid->setBooleanCell(lockCol, lockMenuRow, image->validationMVerrouillageClavier());
    for (int k = 0; k < int(kbdKeyCells.size()); ++k) {
        const TKeyCell &cell = kbdKeyCells[k];
        // The image counts 100 to the second, so 250 shows as 2. The part cut off is not lost as
        // long as the seconds shown stay the same; writeKeysToImage sees to that.
        Grid->setCells(cell.timeCol, cell.row, QString::number(image->getKbdLongTempo(k) / 100));
        const TVorloKeyParams stored = image->getKeyParams(k);
        int entry = noEntry;
        for (const TKbdAction &action : FActions)
            if (action.code == stored.fct && action.arg == stored.datas[0] && action.usable) {
                entry = action.name;
                break;
            }
        // A pair that the table lacks, or that the model's options rule out, shows as entry 0. The
        // flag tells it from a key that really is inactive and lets the stored pair outlive a
        // write without an edit.
        FUnknown[k] = entry == noEntry;
        Grid->setCells(cell.actionCol, cell.row, QString::number(std::max(entry, 0)));
    }
    testParams();
    buildKbdTexts();
}

// An unknown key gives noEntry although its cell reads 0, so callers can tell it from an inactive
// key.
int TkbdGridFrame::keyEntry(int key) const
{
    if (key < 0 || key >= int(kbdKeyCells.size()) || FUnknown[key])
        return noEntry;
    return cellAsInteger(kbdKeyCells[key].actionCol, kbdKeyCells[key].row);
}

QString TkbdGridFrame::timeText(int key) const
{
    const QString seconds = Grid->Cells(kbdKeyCells[key].timeCol, kbdKeyCells[key].row);
    return seconds.isEmpty() ? seconds : seconds + QStringLiteral(" s");
}

QString TkbdGridFrame::actionText(int key) const
{
    const TKeyCell &cell = kbdKeyCells[key];
    const int entry = cellAsInteger(cell.actionCol, cell.row);
    // A stored entry 0 passes actionOk, so an error mark on a 0 means a key whose stored action is
    // unknown. It gets a text of its own instead of the inactive one.
    if (entry == 0 && isCellMarked(cell.actionCol, cell.row))
        return getApplicationString(142);
    return entry >= 0 && entry < kbdActionNames.size() ? kbdActionNames[entry] : QString();
}

// ------------------------------------------------------------- write-back

std::vector<QPoint> TkbdGridFrame::ownCells() const
{
    std::vector<QPoint> cells;
    // Until initGrid has run the grid lacks these rows, and the heights asked for below would be
    // those of rows that do not exist.
    if (Grid->RowCount() < rowCount)
        return cells;
    for (const TKeyCell &cell : kbdKeyCells) {
        cells.emplace_back(cell.timeCol, cell.row);
        cells.emplace_back(cell.actionCol, cell.row);
    }
    for (int row : {lockRow, lockMenuRow})
        if (Grid->RowHeights(row) > 0)
            cells.emplace_back(lockCol, row);
    return cells;
}

// Writes both ticks and all the keys, not just the one changed. It uses FActions as last selected
// and ends with testParams, so the marks match what was just stored.
void TkbdGridFrame::writeKeysToImage(bool edited)
{
    TVorloE2P *image = host().currentImage();
    if (!image || Grid->RowCount() < rowCount)
        return;
    image->setKBDLock(Grid->getBooleanCell(lockCol, lockRow));
    image->setValidationMVerrouillageClavier(Grid->getBooleanCell(lockCol, lockMenuRow));
    for (int k = 0; k < int(kbdKeyCells.size()); ++k) {
        const TKeyCell &cell = kbdKeyCells[k];
        const QString seconds = Grid->Cells(cell.timeCol, cell.row);
        const int shown = seconds.isEmpty() ? 0 : seconds.toInt();
        // Compared in whole seconds: a stored 250 is shown as 2, and 2 equals 250 / 100, so the
        // image keeps its 250. A typed 3 stores 300.
        if (shown != image->getKbdLongTempo(k) / 100)
            image->setKbdLongTempo(k, quint16(shown * 100));
        // edited speaks for the page, not for this key: after a change to one key or tick, each
        // key still unknown is stored as entry 0.
        if (FUnknown[k] && !edited)
            continue; // not shown by this table: kept as read
        FUnknown[k] = false; // an edit writes it as the entry shown ("Inactif")
        const int e = cellAsInteger(cell.actionCol, cell.row);
        // An entry out of range or not usable on this model is written as entry 0.
        const TKbdAction action = e >= 0 && e < kbdActionCount && FActions[e].usable ? FActions[e] : FActions[0];
        const TVorloKeyParams stored = image->getKeyParams(k);
        // Written only on a difference, because params starts zeroed: storing the same action
        // again would clear whatever else the key's record holds.
        if (stored.fct != action.code || stored.datas[0] != action.arg) {
            TVorloKeyParams params{};
            params.fct = action.code;
            params.datas[0] = action.arg;
            image->setKeyParams(k, params);
        }
    }
    testParams();
}

// ------------------------------------------------------------------ check

bool TkbdGridFrame::actionOk(TVorloE2P &e, std::uint8_t code, std::uint8_t arg) const
{
    // The stored pair must first be an entry of this model's table; then its kind decides which
    // other settings of the image it relies on. A key can therefore turn wrong without being
    // touched, for example when the message it sends is emptied.
    const TKbdAction *found = nullptr;
    for (const TKbdAction &entry : FActions)
        if (entry.code == code && entry.arg == arg) {
            found = &entry;
            break;
        }
    if (!found || !found->usable || found->kind == kbdMissing)
        return false;
    const bool iot = inSoftModeSet(iotModels, e.softMode());
    // Takes the getter as a member pointer, so that messages and statuses share one search. A
    // single used entry among the ten is enough.
    const auto anyIot = [&](TIoT_NamedVectorRecipients (E::*get)(int)) {
        for (int n = 0; n < 10; ++n)
            if (iotEntryUsed((e.*get)(n)))
                return true;
        return false;
    };
    switch (found->kind) {
    case kbdSOS:
        if (!e.SOSOk())
            return false;
        // One enabled vector of the two is enough on IoT models; the other models need a start
        // message that is not empty.
        if (iot)
            return e.getIotMsgWithVector(mIoT_startSos, 0).theType != Iot_t_disabled
                   || e.getIotMsgWithVector(mIoT_startSos, 1).theType != Iot_t_disabled;
        return !e.startSOSMsg().isEmpty();
    case kbdMessage:
        return iot ? iotEntryUsed(e.getIotTxMsgWithVector(arg)) : namedMessageUsed(e, arg);
    case kbdStatus:
        return iot ? iotEntryUsed(e.getIotStatusWithVector(arg)) : namedStatusUsed(e, arg);
    case kbdPtiPause:
        // One non-zero delay of the two is enough; with both at 0 there is nothing to pause.
        return e.tempoDeadMan() != 0 || e.tempoDownMan() != 0;
    case kbdMenu:
        switch (arg) {
        case 0:
            if (iot)
                return anyIot(&E::getIotTxMsgWithVector);
            // Only a used message that none of the five getTXPOCSAG_Msg numbers names will do.
            // With messages 2 and 4 in use and both named there, the check fails; once 4 is no
            // longer named, it passes.
            for (int n = 0; n < 10; ++n) {
                if (!namedMessageUsed(e, n))
                    continue;
                bool transmitted = false;
                for (int m = 0; m < 5; ++m)
                    transmitted = transmitted || e.getTXPOCSAG_Msg(m) == n;
                if (!transmitted)
                    return true;
            }
            return false;
        case 1:
            if (iot)
                return anyIot(&E::getIotStatusWithVector);
            for (int n = 0; n < 10; ++n)
                if (namedStatusUsed(e, n))
                    return true;
            return false;
        case 2: {
            // Bit i stands for profile i. With 5 profiles only bits 0 to 4 count, so a mask of
            // 0x20 fails. The limit of 64 keeps the shift inside the type's width, beyond which
            // its result is undefined.
            const quint64 enabled = e.enabledProfiles();
            for (int i = 0; i < e.nbreProfiles() && i < 64; ++i)
                if (enabled & (quint64(1) << i))
                    return true;
            return false;
        }
        case 3:
            return true;
        default:
            return false;
        }
    // The remaining kinds rely on no other setting: being usable on the model is enough.
    default:
        return true;
    }
}

// Checks all keys in the image and reports the verdict to the host; the cells are marked only if
// the grid has its full size, so the check also works before the page is filled. Without an image,
// or when called from within itself, it returns true and reports nothing.
bool TkbdGridFrame::testParams()
{
    TVorloE2P *image = host().currentImage();
    if (!image || FTesting)
        return true;
    FTesting = true;
    // Selected afresh, since the options or the feature flag may have changed since the last
    // check.
    selectActionTable();
    const bool filled = Grid->RowCount() == rowCount && Grid->ColCount() == 8;
    bool result = true;
    bool actionsOk = true;
    for (int k = 0; k < int(kbdKeyCells.size()); ++k) {
        const TKeyCell &cell = kbdKeyCells[k];
        const int seconds = image->getKbdLongTempo(k) / 100;
        const bool timeOk = seconds >= kbdMinLongPress && seconds <= longestPress;
        const TVorloKeyParams stored = image->getKeyParams(k);
        const bool actOk = actionOk(*image, stored.fct, stored.datas[0]);
        if (filled) {
            setCellError(cell.timeCol, cell.row, timeOk ? QString() : rangeText(), !timeOk);
            setCellError(cell.actionCol, cell.row, actOk ? QString() : getApplicationString(151), !actOk);
        }
        result = result && timeOk && actOk;
        actionsOk = actionsOk && actOk;
    }
    if (filled) {
        // One mark on the picture stands for the actions of all keys. A wrong time marks its own
        // cell only.
        setCellError(pictureCol, pictureRow, getApplicationString(151), !actionsOk);
        Grid->viewport()->update();
    }
    // Cleared before the host is told, so that a check started in answer to the report is not
    // skipped.
    FTesting = false;
    host().updateConfigErrors(result);
    return result;
}

QString TkbdGridFrame::rangeText() const
{
    return formatText(getApplicationString(55), {qint64(kbdMinLongPress), qint64(longestPress), QString(), QString()});
}

// ---------------------------------------------------------------- editing

int TkbdGridFrame::keyAt(int ACol, int ARow, bool &timeCell) const
{
    // timeCell is written only when a key is found, so callers set it beforehand; -1 means that
    // the cell belongs to no key.
    for (int k = 0; k < int(kbdKeyCells.size()); ++k)
        if (kbdKeyCells[k].row == ARow && (kbdKeyCells[k].timeCol == ACol || kbdKeyCells[k].actionCol == ACol)) {
            timeCell = kbdKeyCells[k].timeCol == ACol;
            return k;
        }
    return -1;
}

// Only the tick area of the menu-lock row is ever disabled, while the keyboard lock is off. The
// image is asked, not the cell, so a new tick on lockRow must be written before the grid is
// repainted.
bool TkbdGridFrame::lockRowsDisabled(int ACol, int ARow) const
{
    if (ARow != lockMenuRow || ACol < 4 || ACol > 6)
        return false;
    TVorloE2P *image = host().currentImage();
    return !image || !image->KBDLock();
}

void TkbdGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // Stores a time still being edited, so that the steps below find the cells and the image up to
    // date.
    hideActiveCtrl();
    CanSelect = false;
    if (!host().currentImage() || Grid->RowCount() != rowCount || lockRowsDisabled(ACol, ARow))
        return;
    // A tick changes on the click itself: CanSelect stays false and no editor opens.
    if ((ARow == lockRow || ARow == lockMenuRow) && ACol >= 4 && ACol <= 6) {
        Grid->setBooleanCell(lockCol, ARow, !Grid->getBooleanCell(lockCol, ARow));
        writeKeysToImage(true);
        host().setPersoModified(true);
        Grid->viewport()->update();
        return;
    }
    bool time = false;
    const int key = keyAt(ACol, ARow, time);
    if (key < 0)
        return;
    CanSelect = true;
    if (time) {
        showACtrlOnGrid(textEditor, ACol, ARow, ACol, ARow, QString());
        textEditor->CharsLimittingOption().setAcceptableChars(QStringLiteral("0123456789"));
        textEditor->setMaxLength(2);
        textEditor->resize(Grid->ColWidths(ACol), textEditor->height());
        textEditor->setText(Grid->Cells(ACol, ARow));
        textEditor->selectAll();
        return;
    }
    fillKbdActionsList();
    // The key's own entry is chosen (two entries may share a name).
    const std::vector<int> offered = offeredActions();
    const auto found = std::find(offered.begin(), offered.end(), keyEntry(key));
    // An unknown key gives noEntry, which is never among the offered entries, so its list opens on
    // the first item.
    const int index = found == offered.end() ? 0 : int(found - offered.begin());
    // Column 1's width and 50 pixels more, at most 8 actions high (it
    // scrolls to the others).
    openListOnCell(kbdActionsListBox, ACol, ARow,
                   {.widthCol = 1, .widthExtra = 50, .lines = std::min(kbdActionsListBox->count(), 8)}, index);
}

// Maps list positions to entry numbers. With kbdActions_28_29 and profiles allowed it gives 0, 1,
// 4, 5, so item 2 is entry 4; without profiles item 2 is entry 5. The filling of the list and the
// click on it must both go through here.
std::vector<int> TkbdGridFrame::offeredActions() const
{
    std::vector<int> entries;
    for (const TKbdAction &action : FActions)
        if (action.kind != kbdMissing && action.usable)
            entries.push_back(action.name);
    return entries;
}

void TkbdGridFrame::fillKbdActionsList()
{
    kbdActionsListBox->clear();
    for (int entry : offeredActions())
        kbdActionsListBox->addItem(kbdActionNames.value(entry));
}

void TkbdGridFrame::kbdActionsListBoxClick()
{
    // Item and cell are copied before hideActiveCtrl, which ends the control they belong to.
    const int item = kbdActionsListBox->ItemIndex();
    const QPoint cell = ActiveCtrlCell;
    const std::vector<int> offered = offeredActions();
    hideActiveCtrl();
    bool time = false;
    const int key = keyAt(cell.x(), cell.y(), time);
    if (item < 0 || item >= int(offered.size()) || key < 0 || time)
        return;
    // The action it held chosen again stores nothing: the personalisation
    // stays as it was.
    const bool same = Grid->Cells(cell.x(), cell.y()) == QString::number(offered[item]) && !FUnknown[key];
    // FUnknown takes part in the comparison above because an unknown key shows 0 as well: choosing
    // entry 0 for it is a real change.
    Grid->setCells(cell.x(), cell.y(), QString::number(offered[item]));
    FUnknown[key] = false;
    writeKeysToImage(true);
    if (!same)
        host().setPersoModified(true);
    Grid->setFocus();
}

void TkbdGridFrame::closeActionsList(bool choose)
{
    // Return takes the highlighted action as a click on it does; Escape
    // leaves the key as it was. Either way the page is checked again.
    if (choose && kbdActionsListBox->ItemIndex() >= 0)
        kbdActionsListBoxClick();
    else
        hideActiveCtrl();
    testParams();
    Grid->viewport()->update();
    Grid->setFocus();
}

// Closing is also what stores a typed time. A valid text in a visible time editor goes to its cell
// and to the image; any other text is dropped and the cell keeps its value.
void TkbdGridFrame::hideActiveCtrl()
{
    QWidget *control = ActiveCtrl();
    if (!control)
        return;
    if (control == textEditor && textEditor->isVisible()) {
        bool time = false;
        const int key = keyAt(ActiveCtrlCell.x(), ActiveCtrlCell.y(), time);
        if (key >= 0 && time && textEditorTextValidate()) {
            // Turned into a number and back, so 05 becomes 5. Typed over a 5 it is then no edit:
            // unknown keys stay as read and the personalisation is not marked as modified.
            const QString seconds = QString::number(textEditor->text().toInt());
            const bool edited = seconds != Grid->Cells(ActiveCtrlCell.x(), ActiveCtrlCell.y());
            Grid->setCells(ActiveCtrlCell.x(), ActiveCtrlCell.y(), seconds);
            writeKeysToImage(edited);
            if (edited)
                host().setPersoModified(true);
        }
        closeErrorSignal();
    }
    control->hide();
    TStringGridFrame::hideActiveCtrl();
}

bool TkbdGridFrame::textEditorCharValidate(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An empty text fails in toInt and is refused like a number out of range. With a shortest press of
// 2, a 1 is refused as well.
bool TkbdGridFrame::textEditorTextValidate()
{
    bool number = false;
    const int seconds = textEditor->text().toInt(&number);
    return number && seconds >= kbdMinLongPress && seconds <= longestPress;
}

void TkbdGridFrame::textEditorChange()
{
    showEditorVerdict(textEditor, textEditorTextValidate() ? QString() : rangeText());
}

void TkbdGridFrame::tempoEditorKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // Escape closes the editor without storing, the closing keys store a
    // valid time; both check the page again.
    const bool closing = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter
                         || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up
                         || key == Qt::Key_Down;
    // key is a reference that the base handler can change, so the closing keys are recognised
    // before this call.
    TStringGridFrame::textEditorKeyDown(key, shift);
    if (closing) {
        clearErrorSignal();
        testParams();
    }
}

// ---------------------------------------------------------------- drawing

QString TkbdGridFrame::GridShowHint(int ACol, int ARow)
{
    // The same columns and rows that GridDrawCell gives to the picture, so the hint is the same
    // wherever the mouse rests on it.
    if (ACol >= 2 && ACol <= 4 && ARow >= 1 && ARow <= 13)
        return pictureInError() ? getApplicationString(151) : QString();
    return TStringGridFrame::GridShowHint(ACol, ARow);
}

void TkbdGridFrame::drawCentredText(QPainter &painter, const QRect &rect, const QString &text, bool bold,
                                    const QColor &colour)
{
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void TkbdGridFrame::drawPicture(QPainter &painter, const QRect &area)
{
    const QColor background = colorFromBGR(Grid->Color());
    // Made at the first paint with the grid colour of that moment and then kept; a later colour
    // shows only if FPicture is cleared.
    if (FPicture.isNull()) {
        // The picture's own background takes the cells' colour.
        QImage image = veskImage.toImage().convertToFormat(QImage::Format_ARGB32);
        replaceBitmapBackColor(image.width(), image.height(), background, image);
        FPicture = QPixmap::fromImage(image);
    }
    painter.fillRect(area, background);
    // Cut on the right, or on the left once the grid is scrolled past column 1.
    const int cutLeft = Grid->LeftCol() > 1 ? std::max(FPicture.width() - area.width(), 0) : 0;
    // With the grid scrolled and an area of 150 pixels, the first 216 - 150 = 66 pixels are left
    // out; otherwise the drawing starts at 0 and loses its right side.
    painter.drawPixmap(area.topLeft(), FPicture, QRect(cutLeft, 0, area.width(), area.height()));
    if (!pictureInError())
        return;
    const QRect box = Grid->CellRect(pictureCol, 3).united(Grid->CellRect(pictureCol, 7)).adjusted(0, -3, 0, 4);
    painter.fillRect(box, colorFromBGR(errorColour));
    drawCentredText(painter, box, getApplicationString(151), true, Qt::white);
}

// An area of several cells is computed whole for each of them, and the clip lets only the cell's
// own part through, so a cell can be repainted alone. The order of the branches counts: the
// picture comes before the captions because row 5 crosses it, and the spacers take whatever is
// left.
void TkbdGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int)
{
    const QColor fixed = ThelpToolForm::captionColor();
    const QColor white = colorFromBGR(Grid->Color());
    painter.save();
    // The extra pixel lets the painting reach the grid line on the right and below.
    painter.setClipRect(rect.adjusted(0, 0, 1, 1));
    // The area of columns first..last of the row, measured from the cell
    // drawn (a column scrolled out of view has no rectangle of its own).
    const auto across = [&](int first, int last) {
        const int line = Grid->GridLineWidth();
        QRect area = rect;
        // For column 5 in an area from 4 to 6, the left edge moves by column 4's width and one
        // line, the right edge by those of column 6. A negative width counts as 0.
        for (int c = ACol - 1; c >= first; --c)
            area.setLeft(area.left() - std::max(Grid->ColWidths(c), 0) - line);
        for (int c = ACol + 1; c <= last; ++c)
            area.setRight(area.right() + std::max(Grid->ColWidths(c), 0) + line);
        return area;
    };
    bool time = false;
    const int key = keyAt(ACol, ARow, time);
    if (ARow == 0 || ARow == 14) {
        // A header across the page.
        const QRect area = across(0, 6);
        const QString text = kbdRowLabels.value(ARow);
        painter.fillRect(area, fixed);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // A search hit: red underlined type on sky blue.
        if (setSearchHitStyle(painter, text))
            painter.fillRect(area, searchHitBackground());
        painter.drawText(area.adjusted(10, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        // Bold lines around it (the page's grid draws no lines of its own).
        const QColor bold = colorFromBGR(Grid->BoldGridLineColor);
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 2), bold);
        painter.fillRect(QRect(area.left(), area.bottom() - 1, area.width(), 2), bold);
        painter.fillRect(QRect(area.left(), area.top(), 2, area.height()), bold);
        painter.fillRect(QRect(area.right() - 1, area.top(), 2, area.height()), bold);
    } else if (ACol >= 2 && ACol <= 4 && ARow >= 1 && ARow <= 13) {
        drawPicture(painter, Grid->CellRect(2, 1).united(Grid->CellRect(4, 13)));
    } else if (ARow == 5) {
        // Column captions of the key cells.
        painter.fillRect(rect, fixed);
        const bool timeCol = ACol == 0 || ACol == 6;
        drawCentredText(painter, rect, kbdRowLabels.value(timeCol ? 3 : 2), true, Qt::white);
    } else if (key >= 0) {
        const bool error = isCellMarked(ACol, ARow);
        painter.fillRect(rect, error ? colorFromBGR(errorColour) : white);
        drawCentredText(painter, rect, time ? timeText(key) : actionText(key), false, error ? Qt::white : Qt::black);
    } else if (ARow == lockRow || ARow == lockMenuRow) {
        // Columns 0 to 3 hold the label and 4 to 6 the tick, the same split that OnGetCellArea and
        // GridSelectCell use.
        if (ACol <= 3) {
            const QRect area = across(0, 3);
            const QString text = kbdRowLabels.value(ARow);
            painter.fillRect(area, white);
            painter.setPen(Qt::black);
            setSearchHitStyle(painter, text);
            painter.drawText(area.adjusted(2, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight, text);
        } else {
            const QRect area = across(4, 6);
            if (lockRowsDisabled(ACol, ARow)) {
                painter.fillRect(area, colorFromBGR(FDisabledColor));
            } else {
                painter.fillRect(area, white);
                Grid->DrawBooleanCell(area, okImage, noOkImage, Grid->getBooleanCell(lockCol, ARow));
            }
        }
    } else {
        // A spacer: one blank area per range of rows on each side, the
        // lines inside it painted over.
        const auto spacerRows = [](int row) -> std::pair<int, int> {
            // Rows 5, 7, 10 and 12 are in no range and stand alone. Row 3 falls in 1 to 4, so its
            // area grows by two rows upwards and one downwards.
            for (const auto &range : {std::pair{1, 4}, std::pair{6, 6}, std::pair{8, 9}, std::pair{11, 11},
                                      std::pair{13, 13}})
                if (row >= range.first && row <= range.second)
                    return range;
            return {row, row};
        };
        const auto [top, bottom] = spacerRows(ARow);
        QRect area = ACol <= 1 ? across(0, 1) : ACol >= 5 ? across(5, 6) : rect;
        const int line = Grid->GridLineWidth();
        for (int r = ARow - 1; r >= top; --r)
            area.setTop(area.top() - std::max(Grid->RowHeights(r), 0) - line);
        for (int r = ARow + 1; r <= bottom; ++r)
            area.setBottom(area.bottom() + std::max(Grid->RowHeights(r), 0) + line);
        // Replaces the clip of the single cell by the whole range; otherwise the lines between its
        // rows would remain.
        painter.setClipRect(area);
        painter.fillRect(area, white);
    }
    painter.restore();
}
