/*
 * Builds a settings page as a table of rows bound to getters and setters of the device image, and
 * checks that table. finishCreate declares the rows with their conditions for being shown, enabled
 * and checked, initGrid sets the column widths, and testKitParams runs the check and passes its
 * result on to the recipients. The small predicates at the top drive both the enabling of the
 * start texts and their required check, so the two follow the same state.
 */
#include "pages/radio/TXVeskSOS_PTIFrame.h"
#include "pages/base/headerPicture.h"

#include "pages/radio/transmitterRows.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// text + " (" + detail + ")"
template <int Text, int Detail>
QString withDetail(const TStringGridFrame &)
{
    // The text numbers are template arguments, so each pair gives a plain function to hand to
    // label::made, and both texts are looked up on each call.
    return getApplicationString(Text) + QStringLiteral(" (") + getApplicationString(Detail) + QLatin1Char(')');
}

// A start text is required while its function is on.
std::function<QString(const TPageContext &)> requiredWhile(bool (*on)(E &), QByteArray (E::*text)())
{
    // Both function pointers are captured by value, so the returned check stays valid after this
    // call ends.
    return [on, text](const TPageContext &c) {
        // An empty result means no error. With the function on and its text empty the row reports
        // text 65; with the function off an empty text passes.
        return on(c.image) && (c.image.*text)().isEmpty() ? getApplicationString(65) : QString();
    };
}

// A stop text is never required, and any text it holds is accepted as it
// stands (the check clears the mark the fill gives a character or a length
// the editor would not take).
QString neverMarked(const TPageContext &) { return QString(); }

bool sosOn(E &e) { return e.SOSOk(); }
// A delay of 0 means the function is off; any other value turns it on.
bool deadManOn(E &e) { return e.tempoDeadMan() != 0; }
bool downManOn(E &e) { return e.tempoDownMan() != 0; }

} // namespace

TTXVeskSOS_PTIFrame *TTXVeskSOS_PTIFrame::createTXVeskSOS_PTIFrame(TPageHost &host, QWidget *owner)
{
    return create<TTXVeskSOS_PTIFrame>(host, owner);
}

TStringGridFrame *TTXVeskSOS_PTIFrame::createFrame(QWidget *owner)
{
    return createTXVeskSOS_PTIFrame(host(), owner);
}

bool TTXVeskSOS_PTIFrame::pageShown(const TPageContext &c) const
{
    return transmitterPageShown(c);
}

void TTXVeskSOS_PTIFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("TXVeskSOS_PTIFrame"));
    doc_Ref = 23;
    labelsRightAligned = true;
    groupsFold = false;
    disabledValuesHidden = true;
    valuesCentred = true;
    emptyTextsHinted = true;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);

    const TCondition sos = whenImage(sosOn);
    // Both parts must hold. This condition only shows or hides the rows; the delays decide
    // separately whether they are enabled.
    const TCondition lonerRows = whenGlobal(goFrenchFiremen, false) && whenOption(&TModesOptions::noPTI, false);

    std::vector<TRowDef> rows = {
        named("sos", groupRow(label::ofPage("GPRSGridFrame", "sos"))),
        named("sosAllowed", boolRow(label::ofPage("GPRSGridFrame", "sosAllowed"), &E::SOSOk, &E::setSOSOk)),
        named("sosSilent", boolRow(label::ofPage("GPRSGridFrame", "sosSilent"), &E::silentSOS, &E::setSilentSOS))
            | enabledWhen{sos},
        // Held to its limits whether SOS is allowed or not.
        named("preAlert", numberRow(label::app(253), &E::tempoPreAlertSOS, &E::setTempoPreAlertSOS, {0, 60},
                                    label::fixed("s")))
            | enabledWhen{sos} | checkedWhen{},
    };
    addSentText(rows, "sosStart", label::made(withDetail<176, 264>), &E::startSOSMsg, &E::setStartSOSMsg, 40, sos,
                requiredWhile(sosOn, &E::startSOSMsg));
    addSentText(rows, "sosStop", label::made(withDetail<177, 264>), &E::stopSOSMsg, &E::setStopSOSMsg, 40, sos, neverMarked);
    // Pushed between the addSentText calls because rows keep the order in which they are added.
    rows.push_back(named("lonerHeader", groupRow(label::made(withDetail<155, 134>))) | shownWhen{lonerRows});
    addSentText(rows, "deadManStart", label::app(262), &E::startDeadManMsg, &E::setStartDeadManMsg, 40,
                whenImage(deadManOn), requiredWhile(deadManOn, &E::startDeadManMsg), lonerRows);
    addSentText(rows, "downManStart", label::app(263), &E::startDownManMsg, &E::setStartDownManMsg, 40,
                whenImage(downManOn), requiredWhile(downManOn, &E::startDownManMsg), lonerRows);
    // One stop text serves both functions, so it is greyed only when both delays are 0: with
    // dead-man 0 and man-down 30 it stays editable.
    addSentText(rows, "lonerStop", label::app(177), &E::stopPTIMsg, &E::setStopPTIMsg, 40,
                whenImage([](E &e) { return deadManOn(e) || downManOn(e); }), neverMarked, lonerRows);
    setRowTable(std::move(rows));
}

void TTXVeskSOS_PTIFrame::initGrid()
{
    TStringGridFrame::initGrid();
    const bool sigfox = isSigfoxTransmitter(*this);
    Grid->setColWidths(0, 210);
    Grid->setColWidths(1, sigfox ? 135 : 450);
    // No unit column: a number shows its unit in its cell ("10 s").
    Grid->setColWidths(2, -1);
}

void TTXVeskSOS_PTIFrame::testKitParams()
{
    // The check also runs while the page is being filled; only the recipients' re-check waits for
    // a real edit.
    const bool ok = testParams();
    // After an edit: the recipients of the SOS and lone-worker messages.
    if (!kitFilling())
        recheckRecipients(host(),
                          {IMTP_sos, IMTP_pti, IMTP_sos_start, IMTP_sos_stop, IMTP_deadMan, IMTP_downMan, IMTP_pti_stop},
                          ok);
}

bool TTXVeskSOS_PTIFrame::testParams()
{
    // With no image loaded there is nothing to check, which counts as no error.
    if (!host().currentImage())
        return true;
    return reportTransmitterCheck(*this, checkDeclaredRows(), true);
}
