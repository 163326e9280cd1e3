/*
 * Edits the five POCSAG recipients and, below them, which recipient gets each of ten kinds of
 * transmitted message. The upper rows come from the shared destination base; the lower two hold
 * one kind per column, so there a column stands for a kind and its value for a recipient. Kinds
 * without a stored recipient fall back to IMTP_sos or IMTP_pti through shownDest, and
 * storeShownKinds makes that fall-back explicit before a write can move it. testParams checks the
 * rows, the kinds and the destinations, while testParamDestMsgTXPOCSGAG can also be called for a
 * single kind after an edit elsewhere.
 */
#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/base/headerPicture.h"

#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/helpToolForm.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>

#include <cmath>

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// "Destinataire n° k" of recipient K (1..5).
template <int K>
QString recipientTitle(const TStringGridFrame &)
{
    // label::made is given a function that receives only the page, so the number has to be fixed
    // at compile time as a template argument.
    return formatText(getApplicationString(242), {qint64(K)});
}

// The stored value is one less than the number shown: 0 is recipient 1 and 4 is recipient 5.
std::vector<TListItem> recipientItems()
{
    return {{label::made(recipientTitle<1>), 0}, {label::made(recipientTitle<2>), 1}, {label::made(recipientTitle<3>), 2},
            {label::made(recipientTitle<4>), 3}, {label::made(recipientTitle<5>), 4}};
}

// The kinds of the two recipient rows, column by column.
constexpr std::array<TIndexDestMsgTXPOCSGAG, 5> firstKinds = {IMTP_batt, IMTP_cradle, IMTP_ACK, IMTP_status, IMTP_msg};
// The position in these arrays is the column of the kind, and both the captions and the cells use
// it. IMTP_deadMan, at index 2, stands in the third record column of the row "kinds2". cellKinds
// lists the same kinds in the same order and must be changed along with them.
constexpr std::array<TIndexDestMsgTXPOCSGAG, 5> secondKinds = {IMTP_sos_start, IMTP_sos_stop, IMTP_deadMan, IMTP_downMan,
                                                               IMTP_pti_stop};

// A kind's value, and after the SOS start and the lone-worker stop the
// copies the pager reads as IMTP_sos and IMTP_pti.
void setKind(E &e, TIndexDestMsgTXPOCSGAG kind, quint8 value)
{
    // Other kinds leave IMTP_sos and IMTP_pti alone, so choosing a recipient for the SOS stop does
    // not move the SOS copy.
    e.setDestMsgTXPOCSGAG(kind, value);
    if (kind == IMTP_sos_start)
        e.setDestMsgTXPOCSGAG(IMTP_sos, value);
    else if (kind == IMTP_pti_stop)
        e.setDestMsgTXPOCSGAG(IMTP_pti, value);
}

// Takes the getter as a member pointer so that one loop serves the status, acknowledgement and
// predefined message names; it stops at the first name that is not empty.
bool anyName(E &e, QByteArray (E::*name)(int))
{
    for (int i = 0; i < 10; ++i)
        if (!(e.*name)(i).isEmpty())
            return true;
    return false;
}

// The captions of the kinds' columns.
QString kindCaption(TIndexDestMsgTXPOCSGAG kind)
{
    switch (kind) {
    case IMTP_batt: return getApplicationString(247);
    case IMTP_cradle: return getApplicationString(246);
    case IMTP_ACK: return getApplicationString(245);
    case IMTP_status: return getApplicationString(222);
    case IMTP_msg: return getApplicationString(244);
    case IMTP_sos_start: return getApplicationString(176) + QStringLiteral(" SOS");
    case IMTP_sos_stop: return getApplicationString(177) + QStringLiteral(" SOS");
    case IMTP_deadMan: return getApplicationString(262);
    case IMTP_downMan: return getApplicationString(263);
    case IMTP_pti_stop: return getApplicationString(243) + QStringLiteral(" (") + getApplicationString(177) + QLatin1Char(')');
    default: return QString();
    }
}

// One kind's choice: every kind first keeps what it shows, so that a kind
// not set keeps the fall-back it showed when the choice moves IMTP_sos or
// IMTP_pti.
TRowDef kindRow(const char *name, const std::array<TIndexDestMsgTXPOCSGAG, 5> &kinds)
{
    TRowDef row = named(name, listRow(label::none(),
                                      [kinds](E &e, int i) { return TTXPocsagRecipientsFrame::shownDest(e, kinds[i]); },
                                      [kinds](E &e, int i, quint8 v) {
                                          // Storing first protects the neighbours. With IMTP_sos
                                          // at 2 and the SOS stop at 255, the stop shows recipient
                                          // 3. Choosing 4 for the SOS start also sets IMTP_sos to
                                          // 4, and without the earlier store the stop would change
                                          // to recipient 5 with it.
                                          TTXPocsagRecipientsFrame::storeShownKinds(e);
                                          setKind(e, kinds[i], v);
                                      },
                                      recipientItems()))
                  | listShaped{{.itemHeight = TTXDestinationsFrame::textItemHeight}}
                  | recordEnabledWhen{[kinds](const TPageContext &c, int i) {
                        // The record index is used as an index into the kinds, so each cell is
                        // greyed according to its own kind and not according to the recipient of
                        // that column above.
                        return TTXPocsagRecipientsFrame::kindInUse(c.image, kinds[i]);
                    }};
    // A kind sent to no recipient (5 or more) shows nothing and keeps its value.
    row.value.beyondItems = label::fixed("");
    return row;
}

} // namespace

TTXPocsagRecipientsFrame *TTXPocsagRecipientsFrame::createTXPocsagRecipientsFrame(TPageHost &host, QWidget *owner)
{
    return create<TTXPocsagRecipientsFrame>(host, owner);
}

// Only a value above 5 falls back; 5 itself is returned unchanged and names no recipient. Example:
// a lone-worker kind at 255 with IMTP_pti at 1 gives 1. The fall-back value is not tested again,
// so callers must still expect 5 or more. Kinds outside the SOS and lone-worker groups return
// their stored value whatever it is.
quint8 TTXPocsagRecipientsFrame::shownDest(TVorloE2P &e, TIndexDestMsgTXPOCSGAG kind)
{
    quint8 v = e.getDestMsgTXPOCSGAG(kind);
    if (v > recipients) {
        if (kind == IMTP_sos_start || kind == IMTP_sos_stop)
            v = e.getDestMsgTXPOCSGAG(IMTP_sos);
        else if (kind == IMTP_deadMan || kind == IMTP_downMan || kind == IMTP_pti_stop)
            v = e.getDestMsgTXPOCSGAG(IMTP_pti);
    }
    return v;
}

bool TTXPocsagRecipientsFrame::kindInUse(TVorloE2P &e, TIndexDestMsgTXPOCSGAG kind)
{
    // A message selection of 255 means that no message is chosen. The cradle kind covers two
    // selections, placed and removed, and one of them is enough. The lone-worker stop is in use as
    // soon as either of the two timers is not 0.
    switch (kind) {
    case IMTP_batt: return e.getTXPOCSAG_Msg(2) != 255;
    case IMTP_cradle: return e.getTXPOCSAG_Msg(0) != 255 || e.getTXPOCSAG_Msg(1) != 255;
    case IMTP_ACK: return e.automaticACK() || anyName(e, &E::getNamedACKop_name);
    case IMTP_status: return anyName(e, &E::getNamedDispo_name);
    case IMTP_msg: return anyName(e, &E::getNamedPredefMsgTX_name);
    case IMTP_sos_start:
    case IMTP_sos_stop: return e.SOSOk();
    case IMTP_deadMan: return e.tempoDeadMan() != 0;
    case IMTP_downMan: return e.tempoDownMan() != 0;
    case IMTP_pti_stop: return e.tempoDeadMan() != 0 || e.tempoDownMan() != 0;
    default: return false;
    }
}

// SOS and the lone-worker timers are not counted here. testParamDestMsgTXPOCSGAG requires this
// result as well as kindInUse before it asks for a recipient.
bool TTXPocsagRecipientsFrame::txMessagesUsed(TVorloE2P &e)
{
    return e.automaticACK() || e.getTXPOCSAG_Msg(0) != 255 || e.getTXPOCSAG_Msg(1) != 255 || e.getTXPOCSAG_Msg(2) != 255
           || anyName(e, &E::getNamedDispo_name) || anyName(e, &E::getNamedACKop_name)
           || anyName(e, &E::getNamedPredefMsgTX_name);
}

const std::array<TIndexDestMsgTXPOCSGAG, 10> &TTXPocsagRecipientsFrame::cellKinds()
{
    static const std::array<TIndexDestMsgTXPOCSGAG, 10> kinds = {IMTP_batt,      IMTP_cradle,   IMTP_ACK,     IMTP_status,
                                                                 IMTP_msg,       IMTP_sos_start, IMTP_sos_stop, IMTP_deadMan,
                                                                 IMTP_downMan,   IMTP_pti_stop};
    return kinds;
}

// The pair -1, -1 marks a kind without a cell, as for IMTP_sos and IMTP_pti; test x before using
// the point. The rows are looked up by name, so the result follows a change in the row table.
QPoint TTXPocsagRecipientsFrame::cellOfKind(TIndexDestMsgTXPOCSGAG kind) const
{
    for (int i = 0; i < 5; ++i) {
        if (firstKinds[i] == kind)
            return {recordCol(i), rowOf("kinds1")};
        if (secondKinds[i] == kind)
            return {recordCol(i), rowOf("kinds2")};
    }
    return {-1, -1};
}

// Images with IoT message vectors get TTXIoTPocsagFrame instead, which tests the same flag the
// other way round.
bool TTXPocsagRecipientsFrame::pageShown(const TPageContext &c) const
{
    return isVeskModel(c.model) && !isFlexModel(c.model) && !c.host.modelOptions(c.model).noVeskTX
           && c.model != SMVorloVeskSFX && c.model != SMVorloVesk2SFX && !c.image.hasIoTmsgWithVectors();
}

void TTXPocsagRecipientsFrame::finishCreate()
{
    TTXDestinationsFrame::finishCreate();
    doc_Ref = 19;
    labelsRightAligned = true;
    groupsFold = false;
    emptyTextsHinted = true;
    valuesCentred = true;
    disabledValuesHidden = true;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);
    createTXControls();

    std::vector<TRowDef> rows = {named("header", groupRow(label::app(238)) | recordTitles{label::app(242)})};
    for (TRowDef &row : destinationRows({{label::fixed("512 bauds"), 0}, {label::fixed("1200 bauds"), 1}, {label::fixed("2400 bauds"), 2}}))
        rows.push_back(std::move(row));
    // The same painter is attached to all four rows of the kinds, since each of them has a cell in
    // column 0 that shows a part of the one label.
    const onDraw kindsLabel{[this](int ACol, int, QPainter &painter, const QRect &rect, int) {
        return drawKindsLabel(ACol, painter, rect);
    }};
    // One and a half default rows, in whole pixels: a default height of 21 gives 31.
    const rowHeightOf tall{[this](const TPageContext &) { return Grid->DefaultRowHeight() * 3 / 2; }};
    // These four rows must stay next to each other and in this order, because drawKindsLabel spans
    // everything from "kindsHeader1" to "kinds2".
    rows.push_back(named("kindsHeader1", groupRow(label::app(248))) | kindsLabel | tall);
    rows.push_back(kindRow("kinds1", firstKinds) | kindsLabel);
    rows.push_back(named("kindsHeader2", groupRow(label::none())) | kindsLabel | tall);
    rows.push_back(kindRow("kinds2", secondKinds) | kindsLabel
                   | normalises{"the SOS and lone-worker kinds not set show and write the recipient of IMTP_sos / IMTP_pti, "
                                "and IMTP_sos / IMTP_pti follow the SOS start and lone-worker stop kinds"});
    setRowTable(std::move(rows), {}, {.count = recipients, .width = 148, .labelWidth = 185});
}

// The captions differ from column to column, so they are written straight into the grid cells
// instead of coming from a row label. They therefore have to be written again after the grid is
// rebuilt or the language changes.
void TTXPocsagRecipientsFrame::fillCaptions()
{
    for (int i = 0; i < 5; ++i) {
        Grid->setCells(recordCol(i), rowOf("kindsHeader1"), kindCaption(firstKinds[i]));
        Grid->setCells(recordCol(i), rowOf("kindsHeader2"), kindCaption(secondKinds[i]));
    }
}

bool TTXPocsagRecipientsFrame::drawKindsLabel(int ACol, QPainter &painter, const QRect &rect)
{
    // Returning false leaves the other columns to the ordinary drawing, which shows the captions
    // and the chosen recipients.
    if (ACol != 0)
        return false;
    const int first = rowOf("kindsHeader1");
    const QRect area = Grid->getAMergedCellsRect(0, first, 0, rowOf("kinds2"));
    painter.save();
    // Each of the four cells paints the complete label but is clipped to its own share, so the
    // parts join into one text centred over the whole area.
    painter.setClipRect(mergedCellShare(rect, area));
    // The label of the caption rows, in their header style.
    painter.fillRect(area, ThelpToolForm::captionColor());
    const QString text = Grid->Cells(0, first);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The highlight is filled before the text is drawn; filled afterwards, it would cover the
    // words.
    if (setSearchHitStyle(painter, text))
        painter.fillRect(area, searchHitBackground());
    painter.drawText(area.adjusted(6, 0, -6, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
    Grid->drawLeftBoldLine(area);
    return true;
}

void TTXPocsagRecipientsFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    TTXDestinationsFrame::GridDrawCell(ACol, ARow, painter, rect, state);
    // The two rows named here are the ones directly above the caption rows, so a row inserted
    // between them would need this condition moved.
    if (ACol >= recordCol(0) && filled() && (ARow == rowOf("power") || ARow == rowOf("kinds1")))
        Grid->drawBottomBoldLine(rect);
}

void TTXPocsagRecipientsFrame::initGrid()
{
    FTXEdit->hide();
    TStringGridFrame::initGrid();
    // Must follow the base's initGrid, which builds the rows that the captions are written into.
    fillCaptions();
    placeInfoFrame();
}

void TTXPocsagRecipientsFrame::loadLanguage(const QString &fileName)
{
    TTXDestinationsFrame::loadLanguage(fileName);
    // Before the grid is filled there are no caption cells to write; initGrid will then write them
    // in the language in force.
    if (filled())
        fillCaptions();
}

void TTXPocsagRecipientsFrame::initStringlistForTextSearch(QStringList &list)
{
    TTXDestinationsFrame::initStringlistForTextSearch(list);
    // The captions are cell texts and not labels in the row table, so they are added to the search
    // list here.
    for (TIndexDestMsgTXPOCSGAG kind : cellKinds())
        list.append(kindCaption(kind));
}

void TTXPocsagRecipientsFrame::storeShownKinds(TVorloE2P &e)
{
    // The values as shown before any of them is written.
    std::array<quint8, 10> shown{};
    for (std::size_t k = 0; k < cellKinds().size(); ++k)
        shown[k] = shownDest(e, cellKinds()[k]);
    // A second pass is needed because writing the SOS start also writes IMTP_sos. With start 3,
    // stop 255 and IMTP_sos 1, the stop shows 1; read only after the start had been written, it
    // would come out as 3.
    for (std::size_t k = 0; k < cellKinds().size(); ++k)
        setKind(e, cellKinds()[k], shown[k]);
}

// This writes even when no cell was edited, so a kind that relied on the fall-back has an explicit
// value afterwards. Without an image nothing is done.
void TTXPocsagRecipientsFrame::writeBackPage()
{
    // Every write-back stores each kind's recipient as shown.
    if (TVorloE2P *e = host().currentImage())
        storeShownKinds(*e);
}

void TTXPocsagRecipientsFrame::testKitParams()
{
    testParams();
}

const char *TTXPocsagRecipientsFrame::writeBackNormalises() const
{
    return "every write-back stores the kinds as shown: an SOS or lone-worker kind not set takes the recipient of "
           "IMTP_sos / IMTP_pti";
}

// --------------------------------------------------------------- checks

bool TTXPocsagRecipientsFrame::testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG kind, bool withUpdateVeskTXErrors)
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    // Starts out true when no recipient is needed; the stored value is examined only when messages
    // are in use and this kind is one of them.
    bool result = !txMessagesUsed(*e) || !kindInUse(*e, kind);
    if (kind != IMTP_sos && kind != IMTP_pti) {
        const quint8 v = shownDest(*e, kind);
        // A value of 5 or more names no recipient.
        if (!result)
            result = v < recipients && hasName(*e, v);
        // The cell is marked or cleared on each call, so a kind that has gone out of use loses its
        // error too. Before the page is filled the check still gives its result, without touching
        // the grid.
        const QPoint cell = cellOfKind(kind);
        if (filled() && cell.x() >= 0)
            setCellError(cell.x(), cell.y(), result ? QString() : getApplicationString(290), !result);
    } else {
        result = true;
    }
    // A caller that tests several kinds in a row passes false for those it does not want reported,
    // as testParams does before making its own report.
    if (withUpdateVeskTXErrors) {
        host().updateVeskTXErrors(result);
        host().updateSaveAndProgEnabled(false);
    }
    return result;
}

bool TTXPocsagRecipientsFrame::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    const bool marking = filled();
    bool result = checkDeclaredRows();
    // Marks of an earlier run are removed before the kinds are tested, so what remains afterwards
    // comes from this run.
    if (marking)
        for (TIndexDestMsgTXPOCSGAG kind : cellKinds()) {
            const QPoint cell = cellOfKind(kind);
            setCellError(cell.x(), cell.y(), QString(), false);
        }
    // Walks the numeric range of the enumeration, so the kinds with cells must lie between
    // IMTP_batt and IMTP_pti_stop. The call stands before && so that a failing kind does not keep
    // later ones from being marked.
    for (int kind = IMTP_batt; kind <= IMTP_pti_stop; ++kind)
        result = testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG(kind), false) && result;

    // The destinations are checked even if a kind has failed, which keeps their cell marks up to
    // date.
    result = checkDestinations() && result;
    // A stored power that is none of the 19 levels shows no level and
    // keeps its byte until one is chosen.
    if (marking)
        for (int i = 0; i < recipients; ++i)
            if (txPowerChoiceFromCode(dest(*e, i).power) == 0)
                Grid->setCells(recordCol(i), rowOf("power"), QString());
    if (marking)
        Grid->viewport()->update();
    host().updateVeskTXErrors(result);
    host().updateSaveAndProgEnabled(false);
    return result;
}
