/*
 * Builds a settings page for the lone-worker delays as a table of rows, each bound to getters and
 * setters of the current image. Some rows carry two ranges: the one given to numberRow says what
 * may be stored, and the tighter one in FLimits, found by row name, says what the editor and the
 * row check accept. An edit passes through the text editor overrides, then testKitParams rereads
 * from the image which detections are on, runs the row checks and has the host check the dependent
 * messages. The two fctDeadManUsed and fctDownManUsed flags decide whether a delay of 0 is
 * acceptable, so they must be refreshed before the checks run.
 */
#include "pages/alarm/PTIGridFrame.h"
#include "pages/base/headerPicture.h"

#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <QLabel>

#include <algorithm>

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// "Durée de répétion d'alerte", with "(0 = inactive)" on the Vesk family.
QString ptiRepeatLabel(const TStringGridFrame &page)
{
    // Without a current image the label is still built, just without the suffix.
    TVorloE2P *e = page.host().currentImage();
    QString text = getApplicationString(254);
    if (e && isVeskModel(e->softMode()))
        text += QLatin1Char(' ') + getApplicationString(293);
    return text;
}

// Used both to show the menuOff row and to accept an activation delay of 0, so the two stay
// consistent.
bool menuMayBeDeactivated(E &e) { return !e.PTI_menuAllwaysVisible(); }

} // namespace

TPTIGridFrame *TPTIGridFrame::createPTIGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TPTIGridFrame>(host, owner);
}

TStringGridFrame *TPTIGridFrame::createFrame(QWidget *owner)
{
    return createPTIGridFrame(host(), owner);
}

bool TPTIGridFrame::pageShown(const TPageContext &c) const
{
    return !inSoftModeSet(iotModels, c.model) && !c.host.modelOptions(c.model).noPTI
           && !c.host.globalOption(goFrenchFiremen);
}

// With both flags cleared, a delay of 0 is accepted for either detection until testKitParams reads
// the flags from the image again.
void TPTIGridFrame::resetFunctionsUsed()
{
    fctDeadManUsed = false;
    fctDownManUsed = false;
}

void TPTIGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("PTIGridFrame"));
    doc_Ref = 7;
    labelsRightAligned = true;
    valuesCentred = true;
    disabledValuesHidden = true;
    groupsFold = false;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    // The header picture as far from the top as from the left, the title
    // centred on it, the panel closing as far below it.
    const int margin = headerImage->x();
    headerImage->move(margin, margin);
    centreTitleOnHeader(*titleLabel, *headerImage);
    helpPanel->setFixedHeight(headerImage->height() + 2 * margin);

    // These conditions read the delays from the image at each evaluation, not the fctDeadManUsed
    // and fctDownManUsed flags, so row enabling does not depend on when the flags were last
    // refreshed.
    const TCondition deadManUsed = whenImage([](E &e) { return e.tempoDeadMan() != 0; });
    const TCondition downManUsed = whenImage([](E &e) { return e.tempoDownMan() != 0; });
    const TLabel seconds = label::fixed("s");

    // Rows whose limits the kit's range cannot say alone (a 0 accepted
    // under a condition): the range is what may be stored, the limits
    // what the editor and the check accept.
    FLimits = {
        {"activation", {20, 255, [](const TPageContext &c) {
                            // An activation delay of 0 passes only while the menu may be
                            // deactivated and is deactivated; 1 to 19 are refused in every case.
                            return menuMayBeDeactivated(c.image) && c.image.PTI_menuNotVisible();
                        }}},
        {"repeat", {10, 300, [](const TPageContext &c) { return isVeskModel(c.model); }}},
        {"deadManDelay", {20, 255, [this](const TPageContext &) { return !fctDeadManUsed; }}},
        {"downManDelay", {10, 255, [this](const TPageContext &) { return !fctDownManUsed; }}},
        {"angle", {30, 70, nullptr}},
    };
    // Names a row and attaches a check against its FLimits entry. The entry is looked up without a
    // test for absence, so each name passed here must have one. A row that is hidden, or whose
    // extra condition is false, reports no error.
    const auto limited = [this](const char *name, TRowDef row, TCondition checked = {}) {
        return named(name, std::move(row)) | rowCheck{[this, name, checked](const TPageContext &c) {
                   const TRowDef *def = rowDef(name);
                   const TLimits &limits = FLimits.find(name)->second;
                   if (!def || !def->shown(c) || !checked(c))
                       return QString();
                   const std::int64_t v = def->value.getNumber(c.image, 0);
                   // For the repeat row, 5 fails on every model because it is below 10, while 0
                   // passes on the Vesk family only.
                   const bool ok = (v >= limits.min && v <= limits.max) || (v == 0 && limits.zeroOk && limits.zeroOk(c));
                   return ok ? QString() : rangeHintText(limits.min, limits.max);
               }};
    };

    std::vector<TRowDef> rows;
    rows.push_back(limited("activation", numberRow(label::app(166), &E::tempoPTI, &E::setTempoPTI, {0, 255}, seconds)));
    rows.push_back(named("preAlert", numberRow(label::app(253), &E::tempoPreAlertPTI, &E::setTempoPreAlertPTI, {8, 255}, seconds))
                   | shownWhen{whenImage([](E &e) { return e.hasTempoPreAlertPTI(); })}
                   | checkedWhen{whenImage([](E &e) { return e.hasTempoPreAlertPTI(); })});
    rows.push_back(limited("repeat", numberRow(label::made(ptiRepeatLabel), &E::tempoRepeatPTI, &E::setTempoRepeatPTI, {0, 300}, seconds))
                   | shownWhen{whenImage([](E &e) { return e.hasTempoPTIrepeat(); })});
    rows.push_back(named("pause", numberRow(label::app(255), &E::tempoPausePTI, &E::setTempoPausePTI, {1, 255}, label::fixed("mn")))
                   | shownWhen{whenImage([](E &e) { return e.hasTempoPausePTI(); })}
                   | checkedWhen{whenImage([](E &e) { return e.hasTempoPausePTI(); })});
    rows.push_back(named("menuOff", boolRow(label::app(256), &E::PTI_menuNotVisible, &E::setPTI_menuNotVisible))
                   | shownWhen{whenImage(menuMayBeDeactivated)});
    rows.push_back(named("vibrator", boolRow(label::app(257), &E::vibreurPreAlertPTI, &E::setVibreurPreAlertPTI))
                   | shownWhen{whenImage([](E &e) { return e.hasPersoVibreurPreAlertPTI(); })});
    rows.push_back(named("doubleDetection", boolRow(label::app(258), &E::deadAndDownManEnabled, &E::setDeadAndDownManEnabled))
                   | enabledWhen{deadManUsed && downManUsed});
    rows.push_back(named("deadManHeader", groupRow(label::app(259))));
    // Bound to the same field as the delay row below. The 20 equals the lower limit of
    // deadManDelay in FLimits, and the 10 of downManUsed matches downManDelay in the same way;
    // change each pair together.
    rows.push_back(named("deadManUsed", functionUsedRow<quint16>(&E::tempoDeadMan, &E::setTempoDeadMan, 20)));
    rows.push_back(limited("deadManDelay", numberRow(label::app(260), &E::tempoDeadMan, &E::setTempoDeadMan, {0, 255}, seconds))
                   | enabledWhen{deadManUsed});
    rows.push_back(named("downManHeader", groupRow(label::app(261))));
    rows.push_back(named("downManUsed", functionUsedRow<quint16>(&E::tempoDownMan, &E::setTempoDownMan, 10)));
    rows.push_back(limited("downManDelay", numberRow(label::app(260), &E::tempoDownMan, &E::setTempoDownMan, {0, 255}, seconds))
                   | enabledWhen{downManUsed});
    // The angle counts while the man-down function is on; its editor takes
    // the digits of its limits (two), whatever the image may store.
    rows.push_back(limited("angle", numberRow(label::app(252), &E::angleDownMan, &E::setAngleDownMan, {0, 255}, label::fixed("°")),
                           downManUsed)
                   | enabledWhen{downManUsed}
                   | onSelect{[this](int ACol, int ARow) { return openLimitedEditor(ACol, ARow); }});
    setRowTable(std::move(rows));
}

void TPTIGridFrame::initGrid()
{
    TStringGridFrame::initGrid();
    Grid->setColWidths(0, 250);
    Grid->setColWidths(1, 60);
    Grid->setColWidths(2, -1);
}

// Turns a grid row back into its limits by asking for the current position of each named row, so
// no row number is stored. Null means the row has no limits of its own.
const TPTIGridFrame::TLimits *TPTIGridFrame::limitsOfRow(int ARow) const
{
    for (const auto &[name, limits] : FLimits)
        if (rowOf(name) == ARow)
            return &limits;
    return nullptr;
}

bool TPTIGridFrame::openLimitedEditor(int ACol, int ARow)
{
    const TLimits *limits = limitsOfRow(ARow);
    if (!limits)
        return false;
    textEditor->resize(std::max(Grid->ColWidths(ACol), 20), textEditor->height());
    showACtrlOnGrid(textEditor, ACol, ARow, ACol, ARow, QString());
    // Both text editor overrides apply the row's limits only while this flag is set, so it has to
    // be set before the text is loaded and judged below.
    FKitEditor = true;
    // The length follows the upper limit: 70 gives two digits, where the storage limit of 255
    // would allow three.
    textEditor->setMaxLength(int(QString::number(limits->max).size()));
    textEditor->setText(Grid->Cells(ACol, ARow));
    textEditor->selectAll();
    // Judges the value just loaded, so one already outside the limits is signalled on opening,
    // before anything is typed.
    textEditorChange();
    return true;
}

// The base validation must pass first, then the row's limits narrow it. With the dead-man function
// on, 20 is accepted while 15 and 0 are refused; with its flag false, 0 is accepted too. Rows
// without limits keep the base verdict.
bool TPTIGridFrame::textEditorTextValidate()
{
    if (!TStringGridFrame::textEditorTextValidate())
        return false;
    const TLimits *limits = FKitEditor ? limitsOfRow(ActiveCtrlCell.y()) : nullptr;
    std::unique_ptr<TPageContext> context;
    if (!limits || !pageContext(context))
        return true;
    bool number = false;
    const int value = textEditor->text().toInt(&number);
    return number && ((value >= limits->min && value <= limits->max) || (value == 0 && limits->zeroOk && limits->zeroOk(*context)));
}

void TPTIGridFrame::textEditorChange()
{
    TStringGridFrame::textEditorChange();
    const TLimits *limits = FKitEditor ? limitsOfRow(ActiveCtrlCell.y()) : nullptr;
    // An empty field gets no range hint here, although textEditorTextValidate refuses it on a row
    // with limits, since it is not a number.
    if (!limits || textEditor->text().isEmpty() || textEditor->textOk())
        return;
    // The row's own limits, not what may be stored.
    const QString hint = rangeHintText(limits->min, limits->max);
    textEditor->setToolTip(hint);
    // Cleared first so that an earlier signal does not stay beside the one for the row's own
    // limits.
    clearErrorSignal();
    signalError(hint);
}

void TPTIGridFrame::testKitParams()
{
    // Must come before testParams, whose checks read these flags. A stored delay of 0 sets its
    // flag to false and so passes, whereas a stored 15 sets it to true and fails the minimum.
    if (TVorloE2P *e = host().currentImage()) {
        fctDeadManUsed = e->tempoDeadMan() != 0;
        fctDownManUsed = e->tempoDownMan() != 0;
    }
    testParams();
    // While the page is being filled, only its own rows are checked; the checks on other pages
    // wait for a later call.
    if (kitFilling())
        return;
    // The delays decide which lone-worker messages the transmitter sends:
    // the messages page and their recipients are checked again, and the
    // transmitter group reported with both.
    bool transmitterOk = host().testSosPtiMessages();
    // The call stands before the && so that all four kinds are checked even after one has failed;
    // the other way round, the first failure would skip the rest.
    for (TIndexDestMsgTXPOCSGAG kind : {IMTP_pti, IMTP_deadMan, IMTP_downMan, IMTP_pti_stop})
        transmitterOk = host().testParamDestMsgTXPOCSGAG(kind, false) && transmitterOk;
    host().updateVeskTXErrors(transmitterOk);
    // testParams has already asked for this, but before the message checks and the transmitter
    // report above.
    host().updateSaveAndProgEnabled(false);
}

// Checks the declared rows and reports the result to the host. Without an image there is nothing
// to check: it returns true and reports nothing.
bool TPTIGridFrame::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    const bool result = checkDeclaredRows();
    // Repaints only when the grid holds exactly one row per declared row.
    if (Grid->RowCount() == int(rowTable().size()))
        Grid->viewport()->update();
    if (isVeskModel(e->softMode()))
        host().testVeskKbd();
    host().updateConfigErrors(result);
    host().updateSaveAndProgEnabled(false);
    return result;
}
