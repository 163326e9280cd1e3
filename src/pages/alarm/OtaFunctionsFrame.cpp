/*
 * Edits the over-the-air time-change check and, on the models outside otaModels, the lock and
 * unlock commands with two lines of screen text. finishCreate declares the rows as bindings to the
 * image's getters and setters, with conditions that show, grey or redraw them; initGrid fills them
 * and picks the header picture. testParams judges the stored values, not the cells, and keeps its
 * own marks in FTimeMarks, because a refill by the base drops the marks it does not judge itself.
 */
#include "pages/alarm/OtaFunctionsFrame.h"
#include "pages/alarm/alarmRows.h"

#include "pages/alarm/otaRows.h"
#include "pages/alarm/ringToneItems.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

using jov::pages::alarm::valueCol;
constexpr int screenLineLength = 21;

using jov::pages::alarm::silenceLabel;

using jov::pages::alarm::displayLineLabel;

// True on the models where the time-change rows stand alone: its negation is the condition that
// shows the command and screen rows.
bool otaTimeModel(TSoftMode model) { return inSoftModeSet(otaModels, model); }

// The header picture of the Vesk family: the pager seen from the front,
// a padlock over its screen.
QPixmap veskOtaPicture()
{
    TPagerHeaderPicture picture(QRectF(14, 4, 36, 56), 9);
    QPainter &p = picture.painter();
    p.setBrush(QColor(170, 200, 160));
    p.drawRoundedRect(QRectF(19, 10, 26, 20), 2, 2);
    // Three keys under the screen.
    p.setBrush(QColor(150, 154, 160));
    // Key centres at x = 22, 32 and 42, each key 7 across.
    for (int k = 0; k < 3; ++k)
        p.drawEllipse(QPointF(22 + 10 * k, 44), 3.5, 3.5);
    // The padlock.
    p.setPen(QPen(QColor(200, 140, 20), 2.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: 180 * 16 draws
    // the upper half of the ellipse, from (49, 38) to (35, 38), where the two lines below take
    // over.
    p.drawArc(QRectF(35, 30, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(35, 38), QPointF(35, 41));
    p.drawLine(QPointF(49, 38), QPointF(49, 41));
    p.setPen(QPen(QColor(150, 100, 10), 1));
    p.setBrush(QColor(240, 180, 40));
    // Drawn after the shackle so that it covers the ends of its legs: they reach y = 41, the body
    // starts at y = 40.
    p.drawRoundedRect(QRectF(31, 40, 22, 17), 3, 3);
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QPointF(42, 47), 2, 2);
    return picture.done();
}

} // namespace

TOtaFunctionsFrame *TOtaFunctionsFrame::createOtaFunctionsFrame(TPageHost &host, QWidget *owner)
{
    return create<TOtaFunctionsFrame>(host, owner);
}

TStringGridFrame *TOtaFunctionsFrame::createFrame(QWidget *owner)
{
    return createOtaFunctionsFrame(host(), owner);
}

bool TOtaFunctionsFrame::pageShown(const TPageContext &context) const
{
    // A model that only this second test lets in is one that shows the command rows as well.
    return otaTimeModel(context.model)
           || (inSoftModeSet(germanOtaModels, context.model) && context.host.featureFlag(TFeatureFlag::specialGermanOTA));
}

void TOtaFunctionsFrame::finishCreate()
{
    TOtaGridFrame::finishCreate();
    setObjectName(QStringLiteral("OtaFunctionsFrame"));
    doc_Ref = 37;
    groupsFold = false;
    labelsRightAligned = true;
    // A greyed time row shows nothing.
    disabledValuesHidden = true;

    const TCondition lockRows([](const TPageContext &c) { return !otaTimeModel(c.model); });
    const TCondition checkOn = whenImage([](E &e) { return e.OTAcmdTimeCheck(); });
    // Melody 0 is the silence: the ring duration is then greyed even while the check is on.
    const TCondition melodyChosen = whenImage([](E &e) { return e.OTAcmdTimeMelody() != 0; });

    // The own texts in the language file's order.
    enum { ownLockHeader, ownUnlock, ownLock, ownTimeHeader, ownDeviation, ownRingDuration };
    // The enum above indexes the texts of .before, so both must keep the same order: ownTimeHeader
    // is 3, the fourth text. testParams finds the time rows by their names; a row renamed here
    // must be renamed there.
    setRowTable(
        {
            named("timeHeader", groupRow(label::own(ownTimeHeader))),
            named("timeCheck", boolRow(label::app(230), &E::OTAcmdTimeCheck, &E::setOTAcmdTimeCheck)),
            named("deviation", numberRow(label::own(ownDeviation), &E::OTAcmdTimeDeviat, &E::setOTAcmdTimeDeviat, {10, 120},
                                         label::fixed("mn")))
                | enabledWhen{checkOn},
            // A melody above 21 shows "???".
            named("melody", listRow(label::app(20), &E::OTAcmdTimeMelody, &E::setOTAcmdTimeMelody,
                                    ringToneItems(label::made(&silenceLabel)))
                                // Two columns, twice the column's width, 12 items high.
                                | listShaped{{.columns = 2, .widthCols = 2, .lines = 12}})
                | enabledWhen{checkOn} | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                      E *image = host().currentImage();
                      // False leaves the cell to the usual drawing; a stored melody above
                      // ringToneCount has no item in the list whose text could be shown.
                      if (ACol != valueCol || !image || image->OTAcmdTimeMelody() <= ringToneCount)
                          return false;
                      QRect area = rect;
                      int mergeIndex = -1;
                      // Draws the cell's ground on a copy of the rectangle, so rect keeps the
                      // cell's own bounds for the fill and the text below.
                      GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, valueCellFlags(ACol, ARow));
                      if (isRowDisabled(ARow))
                          return true;
                      const bool error = isCellInError(ACol, ARow);
                      painter.fillRect(rect, error ? QColor(Qt::red) : getRowColor(ARow));
                      painter.setPen(error ? Qt::white : Qt::black);
                      painter.drawText(rect, Qt::AlignCenter, QStringLiteral("???"));
                      return true;
                  }},
            named("ringDuration", numberRow(label::own(ownRingDuration), &E::OTAcmdTimeTempo, &E::setOTAcmdTimeTempo,
                                            {1, 99}, label::fixed("s")))
                | enabledWhen{checkOn && melodyChosen},
            named("lockHeader", groupRow(label::own(ownLockHeader))) | shownWhen{lockRows},
            otaCommandRow("unlockCommand", label::own(ownUnlock), &E::OTAcmdEnabled, &E::setOTAcmdEnabled, lockRows)
                | shownWhen{lockRows},
            otaCommandRow("lockCommand", label::own(ownLock), &E::OTAcmdDisabled, &E::setOTAcmdDisabled, lockRows)
                | shownWhen{lockRows},
            otaScreenLineRow("screenLine1", label::made(&displayLineLabel<1>), 0, screenLineLength, true)
                | shownWhen{lockRows},
            otaScreenLineRow("screenLine2", label::made(&displayLineLabel<2>), 1, screenLineLength, false)
                | shownWhen{lockRows},
        },
        {.before = {"Blocage de l'appareil", "Commande de déblocage", "Commande de blocage",
                    "Contrôle du changement de l'heure", "Ecart contrôlé", "Durée de la sonnerie"},
         .after = {},
         .name = "lockingLabels"});
    initGridErrorsHint(2, int(rowTable().size()));
}

void TOtaFunctionsFrame::initGrid()
{
    // The marks belong to the image judged before; they go before the base fill, so that a check
    // made from then on cannot put them back.
    FTimeMarks.clear();
    TOtaGridFrame::initGrid();
    const TVorloE2P *image = host().currentImage();
    if (image && isVeskModel(image->softMode()))
        headerImage->setPixmap(veskOtaPicture());
    else
        headerImage->setPixmap(pageHeaderPicture());
    Grid->setColWidths(0, 190);
    Grid->setColWidths(1, 250);
}

// Judges the declared rows, then the three time values by hand. A fault does not end the loop, so
// one pass marks every faulty value.
bool TOtaFunctionsFrame::testParams()
{
    // The commands' rules (the rows the model shows).
    bool ok = checkDeclaredRows();
    // The time-change values, while the time check is on; while it is off
    // they are not judged and their marks stay as they are (greyed rows do
    // not count). The melody is marked without a hint.
    TVorloE2P *image = host().currentImage();
    // Marks are written by row number, so they wait until the grid holds the whole table; the
    // values are judged and reported all the same.
    const bool marking = Grid->RowCount() == int(rowTable().size());
    if (image && image->OTAcmdTimeCheck()) {
        for (const char *name : {"deviation", "melody", "ringDuration"}) {
            const TValueDef &def = rowDef(name)->value;
            const bool valid = storedIsValid(def, def.getNumber(*image, 0));
            // The presence of an entry is the mark, its text the hint: a deviation of 5 gets the
            // hint for 10 to 120, a faulty melody an empty hint.
            if (valid)
                FTimeMarks.erase(name);
            else
                FTimeMarks[name] = def.kind == TValueKind::Number ? rangeHintText(def.range.min, def.range.max) : QString();
            ok = ok && valid;
        }
    }
    // The kit's refill clears what it does not judge: the kept marks are
    // put back.
    if (marking)
        for (const char *name : {"deviation", "melody", "ringDuration"}) {
            // A name without an entry has its cell's mark cleared, so both outcomes are written.
            const auto mark = FTimeMarks.find(name);
            setCellError(valueCol, rowOf(name), mark == FTimeMarks.end() ? QString() : mark->second,
                         mark != FTimeMarks.end());
        }
    host().updateConfigErrors(ok);
    return ok;
}

// The result can be dropped here, as testParams has already reported it to the host.
void TOtaFunctionsFrame::testKitParams()
{
    testParams();
}
