/*
 * Edits how a pager signals the loss and the return of its network, and the system monitoring with
 * its expected message and its alarm. One class serves as two pages: finishCreate declares the
 * rows of both parts in a single table, and the flags isOutOfRangeVisible and isSysSurveyVisible,
 * with the model and the stored values, decide what is shown or greyed. initGrid settles the
 * monitoring flag before the fill. Typed delays are held to delayLimits, stored values are judged
 * by testParams, and the end of the code builds the legend, for the help button and for the text
 * search.
 */
#include "pages/alarm/OutOfRangeGridFrame.h"
#include "pages/alarm/alarmRows.h"

#include "pages/alarm/outOfRangeHelpForm.h"
#include "pages/alarm/ringToneItems.h"

#include "controls/ImageList.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/helpToolForm.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QHideEvent>
#include <QPainter>

#include <algorithm>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

using jov::pages::alarm::valueCol;
using jov::pages::alarm::besideCol;
constexpr int vibratorProfiles = 5; // profiles of the Vesk family's images

// This choice governs the message vectors, two of the section headers, the column widths and the
// group of errors testParams reports to.
bool iotModel(TSoftMode model) { return isSTM32ImageModel(model); }
// Where this is false, 255 has no meaning of silence: the tone rows then read and write it as an
// ordinary value.
bool silentSignals(TVorloE2P &e) { return inSoftModeSet(silentRangeSignalModels, e.softMode()); }

using jov::pages::alarm::rangeText;

// "Message POCSAG", with "FLEX" on the FLEX models.
QString receiveMessageLabel(const TStringGridFrame &page)
{
    // The word is replaced inside the application text, so a text without "POCSAG" stays as it is;
    // without an image the POCSAG wording stands. The row, the legend and the search list share
    // this function and so agree on the label.
    QString text = getApplicationString(171);
    if (const TVorloE2P *image = page.host().currentImage(); image && isFlexModel(image->softMode()))
        text.replace(QLatin1String("POCSAG"), QLatin1String("FLEX"));
    return text;
}

QString alarmPeriodLabel(const TStringGridFrame &)
{
    return getApplicationString(169) + QLatin1Char(' ') + getApplicationString(293);
}

using jov::pages::alarm::displayLineLabel;

using jov::pages::alarm::silenceLabel;

// "Vecteur d'émission n° %d", followed on the monitoring messages by " - "
// and the alarm's start (379) or end (380).
template <int num, int suffix>
QString vectorHeader(const TStringGridFrame &)
{
    // Number and suffix are template parameters because label::made is given a plain function of
    // the page, with no room for arguments: vectorHeader<2, 379> is the header of vector 2 for the
    // alarm's start.
    QString text = formatText(getApplicationString(311), {qint64(num)});
    if (suffix > 0)
        text += QStringLiteral(" - ") + getApplicationString(suffix);
    return text;
}

std::vector<TListItem> volumeItems()
{
    // Item 0 is the system's volume. The list shows its text, while the cell draws a picture in
    // its place through zeroAsPicture.
    return {{label::app(170), 0},       {label::fixed("1"), 1}, {label::fixed("2"), 2},
            {label::fixed("3"), 3},     {label::fixed("4"), 4}, {label::fixed("5"), 5}};
}

// Vibrator sequences 1..5 stored as 0..4, with "Inactif" (255) first where
// the signal may have none.
std::vector<TListItem> vibratorItems(bool withNone)
{
    // The text is one more than the stored value: "3" is stored as 2. 255 lies outside 0 to 4, so
    // "Inactif" cannot be taken for a sequence.
    std::vector<TListItem> items;
    if (withNone)
        items.push_back({label::app(140), 255});
    static const char *const numbers[vibratorProfiles] = {"1", "2", "3", "4", "5"};
    for (int p = 0; p < vibratorProfiles; ++p)
        items.push_back({label::fixed(numbers[p]), p});
    return items;
}

// The ring tone of a signal that may be silent (255, through its "Silence"
// row, on the models that offer it): the tone row shows the system's tone
// while silent, and only the silence row changes a silent tone.
TRowDef silenceRow(quint8 (E::*get)(), void (E::*set)(quint8))
{
    // Reads as not silent on a model without silent signals, whatever its tone holds.
    return boolRow(label::made(&silenceLabel), [get](E &e) { return silentSignals(e) && (e.*get)() == 255; },
                   [get, set](E &e, bool silent) {
                       if (!silentSignals(e))
                           return;
                       // Switching the silence off writes 0 only over a 255: with tone 7 stored,
                       // writing "not silent" again keeps the 7.
                       if (silent)
                           (e.*set)(255);
                       else if ((e.*get)() == 255)
                           (e.*set)(0);
                   });
}

// The ring tones in two columns: as wide as a value column of 100 pixels
// or more, else twice as wide; half the items high.
TListShape ringToneShape()
{
    // With the widths of initGrid, a column of 60 pixels gives a list of 120, and one of 200 or
    // 235 a list of the same width.
    return {.columns = 2, .widthRule = [](int column) { return column < 100 ? 2 * column : column; }};
}

TRowDef toneRow(quint8 (E::*get)(), void (E::*set)(quint8))
{
    // A silent tone is shown as 0. The setter ignores writes while the tone is silent, since
    // writing the shown 0 back would otherwise end the silence.
    return listRow(label::app(20), [get](E &e) { return quint8(silentSignals(e) && (e.*get)() == 255 ? 0 : (e.*get)()); },
                   [get, set](E &e, quint8 tone) {
                       if (!(silentSignals(e) && (e.*get)() == 255))
                           (e.*set)(tone);
                   },
                   ringToneItems(label::app(170)))
           | listShaped{ringToneShape()};
}

// Every row of a block greyed while c does not hold (its headers excepted).
TRowBlock enabledOnlyWhen(TRowBlock block, const TCondition &c)
{
    // Headers keep their look so that a vector's title stays readable above its greyed rows.
    for (TRowDef &row : block.rows)
        if (row.value.kind != TValueKind::Group)
            row = std::move(row) | enabledWhen{c};
    return block;
}

} // namespace

TOutOfRangeGridFrame *TOutOfRangeGridFrame::createOutOfRangeGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TOutOfRangeGridFrame>(host, owner);
}

TOutOfRangeGridFrame *TOutOfRangeGridFrame::createSysSurveyFrame(TPageHost &host, QWidget *owner)
{
    // The table is already declared when the flag changes. This works because the row conditions
    // read isOutOfRangeVisible through the page each time they are evaluated, and do not copy it
    // when the table is built.
    TOutOfRangeGridFrame *page = create<TOutOfRangeGridFrame>(host, owner);
    page->setObjectName(QStringLiteral("SYsSurveyFrame"));
    page->setForSysSurveyDocRef();
    page->isOutOfRangeVisible = false;
    return page;
}

TStringGridFrame *TOutOfRangeGridFrame::createFrame(QWidget *owner)
{
    return createOutOfRangeGridFrame(host(), owner);
}

// In minutes. The row's check and the editor's limits both take the maximum from here, so a stored
// value and a typed one are held to the same limit.
int TOutOfRangeGridFrame::activationDelayMax(TSoftMode model)
{
    return isVeskModel(model) ? 250 : 60;
}

bool TOutOfRangeGridFrame::pageShown(const TPageContext &context) const
{
    const TSoftMode model = context.model;
    const bool receives = !context.host.modelOptions(model).noPocsag;
    const bool iot = iotModel(model);
    // The monitoring page exists for IoT models alone, and the image must also pass
    // hasSysSurveyRXmsg, the same test initGrid applies to the monitoring rows.
    if (!isOutOfRangeVisible)
        return iot && receives && hasSysSurveyRXmsg(context.image, true);
    // Reception matters only on the IoT models; among the others a single model is refused.
    return iot ? receives && model != SMVorloButton : model != SMVorlo3G_GSM;
}

// Sets the page's options, then builds the conditions, the helpers that dress the rows, and last
// the rows in their display order. The conditions are evaluated against the context or the image
// later on, so a change of model or of a stored value needs no new table.
void TOutOfRangeGridFrame::finishCreate()
{
    TStringGridFrameWithIotMsgParams::finishCreate();
    setObjectName(QStringLiteral("OutOfRangeGridFrame"));
    doc_Ref = 6;
    FBtnTextEditorColNum = 1;
    FAListBoxColNum = 2;
    FMsgFieldEnabledType = IotEtypeDivers;
    groupsFold = false;
    labelsRightAligned = true;
    valuesCentred = true;
    // An empty text shows the editor's help text, greyed.
    emptyTextsHinted = true;
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { buildLegend(true); });

    const TCondition outOfRangePart([this](const TPageContext &) { return isOutOfRangeVisible; });
    const TCondition sysSurveyPart([this](const TPageContext &) { return isSysSurveyVisible; });
    const TCondition iot([](const TPageContext &c) { return iotModel(c.model); });
    const TCondition vesk([](const TPageContext &c) { return isVeskModel(c.model); });
    const TCondition silentModels([](const TPageContext &c) { return inSoftModeSet(silentRangeSignalModels, c.model); });
    const TCondition messages = iot && whenOption(&TModesOptions::noVeskTX, false);

    const TCondition repeatedSignal = whenImage([](E &e) { return e.hasRepeatedSignal_outOfRange(); });
    // The activation delay is also the function's switch: 0 means off and greys the rows made by
    // lossRow.
    const TCondition used = whenImage([](E &e) { return e.periodePerteReseau() != 0; });
    const TCondition soundOn = whenImage([](E &e) { return !e.noSoundOutOfRange(); });
    // Gives two conditions for a signal: it is not silent, and its tone is not 0. The second also
    // holds for the silent 255, so the volume and duration rows ask for both. With the system's
    // tone (0) these two rows are greyed.
    const auto toneIn = [](quint8 (E::*get)()) {
        const TCondition silent = whenImage([get](E &e) { return silentSignals(e) && (e.*get)() == 255; });
        const TCondition chosen = whenImage([get](E &e) { return (e.*get)() != 0; });
        return std::pair{!silent, chosen};
    };
    const auto [lossNotSilent, lossToneChosen] = toneIn(&E::outOfRangeSound);
    const auto [recoveryNotSilent, recoveryToneChosen] = toneIn(&E::withinRangeSound);
    // As with the loss, the period is the switch: 0 means that the monitoring is off.
    const TCondition sysUsed = whenImage([](E &e) { return e.tempoSysSurvey() != 0; });
    const TCondition complexSurvey = whenImage([](E &e) { return e.hasComplexSysSurvey(); });
    const TCondition sysToneChosen = whenImage([](E &e) { return e.SysSurveySound() != 0; });

    // A colour: chosen in the colour list, shown as its swatch (the
    // picture of no specific colour for 0). The image's high bit is kept.
    const auto colourRow = [this](TLabel text, TBacklight (E::*get)(), void (E::*set)(TBacklight)) {
        // A stored 0x83 is shown as 3, and choosing 5 then writes 0x85. Without the mask, 0x83
        // would read as 131 and fail the range 0 to 7.
        return numberRow(text, [get](E &e) { return quint8(quint8((e.*get)()) & 0x7F); },
                         [get, set](E &e, quint8 v) { (e.*set)(TBacklight((quint8((e.*get)()) & 0x80) | (v & 0x7F))); },
                         {0, 7})
               | onSelect{[this](int ACol, int ARow) {
                     // False leaves the click to the usual handling, also when the page has no
                     // colour list.
                     if (ACol != valueCol || !backLightColorsListBox)
                         return false;
                     // As wide as the column; item 0 no specific colour.
                     openColourList(ACol, ARow, Grid->Cells(ACol, ARow).toInt(), 0, noCustomParamImage());
                     return true;
                 }}
               | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                     if (ACol != valueCol)
                         return false;
                     QRect area = rect;
                     int mergeIndex = -1;
                     GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, valueCellFlags(ACol, ARow));
                     // A marked value is outside 0 to 7 and has no swatch: the cell stays as the
                     // call above drew it.
                     if (isCellInError(ACol, ARow))
                         return true;
                     // A disabled row keeps showing its value, on the disabled
                     // ground.
                     const int colour = Grid->Cells(ACol, ARow).toInt();
                     // The fill covers what the call above drew, so that no number shows through
                     // behind the swatch or the picture.
                     if (!isRowDisabled(ARow))
                         painter.fillRect(rect, getRowColor(ARow));
                     // The upper bound keeps the index inside ledColors. An empty or unreadable
                     // cell gives 0 from toInt and so falls to the picture.
                     if (colour > 0 && colour < int(ledColors.size()))
                         fillColourCell(painter, rect, colour);
                     else {
                         const QPixmap &picture = noCustomParamImage();
                         painter.drawPixmap(rect.center() - QPoint(picture.width() / 2 - 1, picture.height() / 2 - 1),
                                            picture);
                     }
                     return true;
                 }};
    };

    // A stored 0 drawn as a picture in place of its text: the picture of no
    // specific parameter (the system's ring tone or volume), or the boolean
    // "no" (no alarm repetition).
    const auto zeroAsPicture = [this](const char *name, bool booleanNo) {
        // The name is captured as a bare pointer, so the caller must pass a string literal or
        // another string that outlives the page. The row is looked up at each drawing, because the
        // table is not set yet when this handler is made.
        return onDraw{[this, name, booleanNo](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
            TVorloE2P *image = host().currentImage();
            const TRowDef *row = rowDef(name);
            // The picture stands greyed as enabled; the boolean is drawn
            // only while its row is enabled, as every boolean: greyed, the
            // cell shows its ground alone, never the number 0.
            const bool greyed = isRowDisabled(ARow);
            // The stored number decides, not the cell's text. A volume of 3, a marked cell or
            // another column returns false and is drawn as usual.
            if (ACol != valueCol || !image || !row || row->value.getNumber(*image, 0) != 0
                || isCellInError(ACol, ARow))
                return false;
            QRect area = rect;
            int mergeIndex = -1;
            GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, valueCellFlags(ACol, ARow));
            if (booleanNo && greyed)
                return true;
            if (!greyed)
                painter.fillRect(rect, getRowColor(ARow));
            if (booleanNo) {
                Grid->DrawBooleanCell(rect, okImage, noOkImage, false);
            } else {
                const QPixmap &picture = noCustomParamImage();
                painter.drawPixmap(rect.center() - QPoint(picture.width() / 2 - 1, picture.height() / 2 - 1), picture);
            }
            return true;
        }};
    };

    // Messages 12 and 13 (out of range, back in range), 14 and 15 (system
    // monitoring: alarm start and end); their vectors are placed without
    // message titles.
    FStyle = TIotMessageStyle{};
    FStyle.memoLength = 0;
    FStyle.messageRequired = true;
    // A faulty vector is marked in column 1 alone, its message with "Valeur
    // saisie incorrecte !" whatever the fault.
    FStyle.markBeside = false;
    FStyle.fieldHint = 56;
    // The position in this list is the m of placeVectors and the first index of headers, so the
    // three must change together. The names become the prefixes of the vectors' rows, by which
    // isVectorRow recognises them.
    FMessages = {
        {"outOfRangeMsg", mIoT_outOfRange, {}, IotEtypeDivers, {}, outOfRangePart && messages, outOfRangePart && messages},
        {"inRangeMsg", mIoT_inRange, {}, IotEtypeDivers, {}, outOfRangePart && messages, outOfRangePart && messages},
        {"sysMonitorOkMsg", mIoT_sysMonitorOk, {}, IotEtypeDivers, {}, sysSurveyPart && messages, sysSurveyPart && messages},
        {"sysMonitorNoOkMsg", mIoT_sysMonitorNoOk, {}, IotEtypeDivers, {}, sysSurveyPart && messages,
         sysSurveyPart && messages},
    };
    // The loss and return vectors each stand in their own section and need no suffix. The two
    // monitoring messages follow one another in one section, where only the suffix tells their
    // vectors apart.
    static const TLabel headers[4][2] = {
        {label::made(&vectorHeader<1, 0>), label::made(&vectorHeader<2, 0>)},
        {label::made(&vectorHeader<1, 0>), label::made(&vectorHeader<2, 0>)},
        {label::made(&vectorHeader<1, 379>), label::made(&vectorHeader<2, 379>)},
        {label::made(&vectorHeader<1, 380>), label::made(&vectorHeader<2, 380>)},
    };
    // Appends the two vectors of message m at the current end of rows, so the place of the call
    // sets their place on the page. The vector's rows are greyed while enabled does not hold, and
    // the whole block, header included, is hidden with its message.
    const auto placeVectors = [&](std::vector<TRowDef> &rows, int m, const TCondition &enabled) {
        for (int num = 0; num < 2; ++num) {
            TIotVector vector = TIotMessageRows::vector(FMessages[m], num, FStyle);
            vector.header = headers[m][num];
            placeBlock(rows, enabledOnlyWhen(TIotVectorRows::rows(*this, vector), enabled) | shownWhen{FMessages[m].shown},
                       TIotMessageRows::prefix(FMessages[m], num));
        }
    };

    // Gives a row the conditions of the whole out-of-range part. A row adds its narrower ones
    // behind the call and counts on all of them holding together: lossColour needs this part and a
    // Vesk model.
    const auto lossRow = [&](TRowDef row) { return std::move(row) | shownWhen{outOfRangePart} | enabledWhen{used}; };
    // The same for the monitoring part, with its own flag and its own switch.
    const auto sysRow = [&](TRowDef row) { return std::move(row) | shownWhen{sysSurveyPart} | enabledWhen{sysUsed}; };

    // The number handed to each functionUsedRow is the lowest value delayLimits accepts for the
    // same field: 1 for the activation delay and the repetition, 2 for the monitoring period. Keep
    // the two in step. The switch row and the delay row share one stored field, so a change
    // through one shows in the other.
    std::vector<TRowDef> rows = {
        named("outOfRangeHeader", groupRow(label::app(167))) | shownWhen{outOfRangePart && !iot},
        named("outOfRangeUsed", functionUsedRow<quint8>(&E::periodePerteReseau, &E::setPeriodePerteReseau, 1))
            | shownWhen{outOfRangePart},
        lossRow(named("outOfRangeMenu", boolRow(label::app(430), &E::validationMenuOutOfRange,
                                                &E::setValidationMenuOutOfRange)))
            | shownWhen{silentModels},
        // 0..250 are stored; the model's own limit is the row's rule.
        lossRow(named("activationDelay", numberRow(label::app(166), &E::periodePerteReseau, &E::setPeriodePerteReseau,
                                                   {0, 250}, label::fixed("mn"))))
            | rowCheck{[outOfRangePart](const TPageContext &c) {
                  // The declared range lets 100 pass on every model. On a model outside the Vesk
                  // family it is marked here with the range 1 to 60, while 0 passes, as it means
                  // that the function is off.
                  const int max = activationDelayMax(c.model);
                  return outOfRangePart(c) && c.image.periodePerteReseau() > max ? rangeText(1, max) : QString();
              }},
        lossRow(named("periodicSignal", functionUsedRow<quint16>(&E::repeatedSignal_outOfRangePeriod,
                                                         &E::setRepeatedSignal_outOfRangePeriod, 1, label::app(392))))
            | shownWhen{repeatedSignal},
        lossRow(named("periodicity", numberRow(label::app(169), &E::repeatedSignal_outOfRangePeriod,
                                               &E::setRepeatedSignal_outOfRangePeriod, {0, 99}, label::fixed("mn"))))
            | shownWhen{repeatedSignal} | enabledWhen{whenImage([](E &e) { return e.repeatedSignal_outOfRangePeriod() != 0; })}
            | checkedWhen{outOfRangePart && repeatedSignal},
        lossRow(named("sound", boolRow(label::app(20), [](E &e) { return !e.noSoundOutOfRange(); },
                                       [](E &e, bool v) { e.setNoSoundOutOfRange(!v); })))
            | shownWhen{whenImage([](E &e) { return e.hasQuietOutOfRangePossibility(); })},
        lossRow(named("vibrator", boolRow(label::app(23), [](E &e) { return !e.noVibratorOutOfRange(); },
                                          [](E &e, bool v) { e.setNoVibratorOutOfRange(!v); })))
            | shownWhen{whenImage([](E &e) { return e.hasQuietOutOfRangePossibility(); })},
        lossRow(named("dataNetwork", boolRow(label::app(393), &E::OutOfRangeByGPRS, &E::setOutOfRangeByGPRS)))
            | shownWhen{whenImage([](E &e) { return e.modeE2P() == modeVorlo3; })},

        named("lossHeader", groupRow(label::app(394))) | shownWhen{outOfRangePart},
        lossRow(named("displayText", boolRow(label::app(395), &E::outOfRangeTextEnabled, &E::setOutOfRangeTextEnabled)))
            | shownWhen{vesk},
        lossRow(named("lossSilence", silenceRow(&E::outOfRangeSound, &E::setOutOfRangeSound)))
            | shownWhen{silentModels} | enabledWhen{soundOn},
        lossRow(named("lossTone", toneRow(&E::outOfRangeSound, &E::setOutOfRangeSound)))
            | enabledWhen{soundOn && lossNotSilent} | zeroAsPicture("lossTone", false),
        lossRow(named("lossVolume", listRow(label::app(22), &E::outOfRangeSoundVolume, &E::setOutOfRangeSoundVolume,
                                            volumeItems())))
            | enabledWhen{soundOn && lossNotSilent && lossToneChosen} | zeroAsPicture("lossVolume", false),
        lossRow(named("lossDuration", numberRow(label::app(396), &E::outOfRangeSoundDuration,
                                                &E::setOutOfRangeSoundDuration, {1, 50}, label::fixed("s"))))
            | enabledWhen{soundOn && lossNotSilent && lossToneChosen} | checkedWhen{outOfRangePart},
        lossRow(named("lossColour", colourRow(label::app(15), &E::outOfRangeBackLightColor,
                                              &E::setOutOfRangeBackLightColor)))
            | shownWhen{vesk},
        lossRow(named("lossVibrator", listRow(label::app(397), &E::outOfRangeVibratorProfile,
                                              &E::setOutOfRangeVibratorProfile, vibratorItems(true))))
            | shownWhen{vesk},
    };
    // The table is built in stages because placeVectors appends: the loss vectors must be in place
    // before the rows of the recovery section are added.
    placeVectors(rows, 0, used);
    // soundOn comes from the one flag noSoundOutOfRange, so switching the sound off greys the
    // tones of the loss and of the recovery alike. The tone, its volume and its duration then
    // follow the recovery's own stored tone.
    rows.insert(rows.end(), {
        named("recoveryHeader", groupRow(label::app(398))) | shownWhen{outOfRangePart},
        lossRow(named("recoverySilence", silenceRow(&E::withinRangeSound, &E::setWithinRangeSound)))
            | shownWhen{silentModels} | enabledWhen{soundOn},
        lossRow(named("recoveryTone", toneRow(&E::withinRangeSound, &E::setWithinRangeSound)))
            | enabledWhen{soundOn && recoveryNotSilent} | zeroAsPicture("recoveryTone", false),
        lossRow(named("recoveryVolume", listRow(label::app(22), &E::withinRangeSoundVolume,
                                                &E::setWithinRangeSoundVolume, volumeItems())))
            | enabledWhen{soundOn && recoveryNotSilent && recoveryToneChosen} | zeroAsPicture("recoveryVolume", false),
        lossRow(named("recoveryDuration", numberRow(label::app(396), &E::withinRangeSoundDuration,
                                                    &E::setWithinRangeSoundDuration, {1, 50}, label::fixed("s"))))
            | enabledWhen{soundOn && recoveryNotSilent && recoveryToneChosen} | checkedWhen{outOfRangePart},
        lossRow(named("recoveryVibrator", listRow(label::app(397), &E::inRangeVibratorProfile,
                                                  &E::setInRangeVibratorProfile, vibratorItems(true))))
            | shownWhen{vesk},
    });
    placeVectors(rows, 1, used);

    // The display lines and the monitoring message are texts of the pager's
    // set, all its letters included; they accept any text, so only what is
    // typed is held to their characters.
    const auto lineRow = [this](std::string name, TLabel text, int line) {
        // The image's alphabet is used for reading and for writing, so a line is stored in the
        // same character set it is shown from. The line number runs from 1 to 4.
        return named(std::move(name),
                     textRow(text, [line](E &e) { return pagerShortStringToString(e.getSysSurveyText(line), e.alphabet()); },
                             [line](E &e, const QString &v) {
                                 e.setSysSurveyText(line, stringToPagerShortString(v, e.alphabet()));
                             },
                             20))
               | anyStoredText{}
               | onSelect{[this](int ACol, int ARow) {
                     const TVorloE2P *image = host().currentImage();
                     // The row is declared with 20 characters, which a Vesk image's lines do not
                     // offer: there the editor stops at 16. This is why the row opens its editor
                     // itself.
                     return openLineEditor(ACol, ARow, image && isVeskModel(image->softMode()) ? 16 : 20);
                 }};
    };
    // The alarm rows exist only where hasComplexSysSurvey holds, and their checks repeat that
    // condition, so a row that is not shown is not judged. This alarm has no silence row: its
    // volume and duration depend on the tone alone, and its vibrator list has no "Inactif".
    rows.insert(rows.end(), {
        named("sysSurveyHeader", groupRow(label::app(156))) | shownWhen{sysSurveyPart && !iot},
        named("sysSurveyUsed", functionUsedRow<quint8>(&E::tempoSysSurvey, &E::setTempoSysSurvey, 2)) | shownWhen{sysSurveyPart},
        // 0 (off) or 2..255.
        sysRow(named("sysSurveyPeriod", numberRow(label::app(169), &E::tempoSysSurvey, &E::setTempoSysSurvey, {0, 255},
                                                  label::fixed("mn"))))
            | rowCheck{[sysSurveyPart](const TPageContext &c) {
                  // A range cannot leave out a single value in its middle, so the 1 that 0 to 255
                  // lets through is caught here.
                  return sysSurveyPart(c) && c.image.tempoSysSurvey() == 1 ? rangeText(2, 255) : QString();
              }},
        sysRow(lineRow("sysSurveyLine1", label::made(&displayLineLabel<1>), 1)),
        sysRow(lineRow("sysSurveyLine2", label::made(&displayLineLabel<2>), 2)),
        sysRow(lineRow("sysSurveyLine3", label::made(&displayLineLabel<3>), 3)),
        sysRow(lineRow("sysSurveyLine4", label::made(&displayLineLabel<4>), 4)),
        sysRow(named("sysSurveyMessage",
                     textRow(label::made(&receiveMessageLabel),
                             [](E &e) { return pagerShortStringToString(e.sysSurveyRXmsg(), e.alphabet()); },
                             [](E &e, const QString &v) { e.setSysSurveyRXmsg(stringToPagerShortString(v, e.alphabet())); },
                             20, TCharCheck::Ascii))
               | anyStoredText{}),
        named("sysSurveyAlarmHeader", groupRow(label::app(399))) | shownWhen{sysSurveyPart && complexSurvey},
        sysRow(named("sysSurveyAlarmPeriod", numberRow(label::made(&alarmPeriodLabel), &E::SysSurveyAlarmPeriod,
                                                       &E::setSysSurveyAlarmPeriod, {0, 99}, label::fixed("mn"))))
            | shownWhen{complexSurvey} | checkedWhen{sysSurveyPart && sysUsed && complexSurvey}
            | zeroAsPicture("sysSurveyAlarmPeriod", true),
        sysRow(named("sysSurveyTone", listRow(label::app(20), &E::SysSurveySound, &E::setSysSurveySound,
                                              ringToneItems(label::app(170))) | listShaped{ringToneShape()}))
            | shownWhen{complexSurvey} | zeroAsPicture("sysSurveyTone", false),
        sysRow(named("sysSurveyVolume", listRow(label::app(22), &E::SysSurveySoundVolume, &E::setSysSurveySoundVolume,
                                                volumeItems())))
            | shownWhen{complexSurvey} | enabledWhen{sysToneChosen} | zeroAsPicture("sysSurveyVolume", false),
        sysRow(named("sysSurveyDuration", numberRow(label::app(396), &E::SysSurveySoundDuration,
                                                    &E::setSysSurveySoundDuration, {1, 99}, label::fixed("s"))))
            | shownWhen{complexSurvey} | enabledWhen{sysToneChosen} | checkedWhen{sysSurveyPart && sysUsed && complexSurvey},
        sysRow(named("sysSurveyColour", colourRow(label::app(15), &E::SysSurveyBackLightColor,
                                                  &E::setSysSurveyBackLightColor)))
            | shownWhen{complexSurvey},
        sysRow(named("sysSurveyVibrator", listRow(label::app(397), &E::SysSurveyVibratorProfile,
                                                  &E::setSysSurveyVibratorProfile, vibratorItems(false))))
            | shownWhen{complexSurvey},
    });
    placeVectors(rows, 2, sysUsed);
    placeVectors(rows, 3, sysUsed);

    // rows is moved into the page here; the count on the next line is therefore read from the
    // table that was set.
    setRowTable(std::move(rows));
    initGridErrorsHint(3, int(rowTable().size()));
}

void TOutOfRangeGridFrame::initGrid()
{
    // Done before the base fill because the rows' conditions read the flag. This line can switch
    // the monitoring part off, but not on again.
    if (const TVorloE2P *image = host().currentImage())
        isSysSurveyVisible = isSysSurveyVisible && hasSysSurveyRXmsg(*image, true);
    TStringGridFrameWithIotMsgParams::initGrid();
    const TVorloE2P *image = host().currentImage();
    // A value cell holds its unit: column 2 serves the vectors alone, and
    // without them it is hidden (the values take the display lines' width
    // where the monitoring shows, else a number's).
    if (image && iotModel(image->softMode())) {
        Grid->setColWidths(0, 200);
        Grid->setColWidths(valueCol, 235);
        Grid->setColWidths(besideCol, 215);
    } else {
        Grid->setColWidths(0, 250);
        Grid->setColWidths(valueCol, isSysSurveyVisible ? 200 : 60);
        Grid->setColWidths(besideCol, -1);
    }
}

// Recognises a vector's row by its name: a message name followed by a dot at the very start. The
// dot keeps out a row whose name merely begins like a message's. A row number outside the table
// gives false.
bool TOutOfRangeGridFrame::isVectorRow(int ARow) const
{
    if (ARow < 0 || ARow >= int(rowTable().size()))
        return false;
    const std::string &name = rowTable()[size_t(ARow)].name;
    for (const TIotMessage &message : FMessages)
        if (name.rfind(message.name + '.', 0) == 0)
            return true;
    return false;
}

bool TOutOfRangeGridFrame::testParams()
{
    bool ok = checkDeclaredRows();
    // The check stands to the left of && so that it runs, and marks the faulty vectors, even when
    // a declared row has already failed.
    ok = TIotMessageRows::check(*this, FMessages, FStyle) && ok;
    const TVorloE2P *image = host().currentImage();
    if (image && iotModel(image->softMode()))
        host().updatePocsagErrors(ok);
    else
        host().updateConfigErrors(ok);
    // Comes last, once the group of errors holds the new result.
    host().updateSaveAndProgEnabled(false);
    return ok;
}

// testParams reports to the host itself, so its result is not needed here.
void TOutOfRangeGridFrame::testKitParams()
{
    testParams();
}

// Gives what may be typed in the three delay rows, which is narrower than what may be stored: the
// lower limits exclude 0. For another row, or without an image, it returns false and leaves limits
// untouched, so callers must test the result first.
bool TOutOfRangeGridFrame::delayLimits(int ARow, TDelayLimits &limits) const
{
    const TVorloE2P *image = host().currentImage();
    if (ARow < 0 || !image)
        return false;
    if (ARow == rowOf("activationDelay"))
        limits = {1, activationDelayMax(image->softMode())};
    else if (ARow == rowOf("periodicity"))
        limits = {1, 99};
    else if (ARow == rowOf("sysSurveyPeriod"))
        limits = {2, 255};
    else
        return false;
    return true;
}

// The delay editors refuse the 0 that would switch their function off
// (the "Fonction utilisée" row does that) and the model's limit.
bool TOutOfRangeGridFrame::textEditorTextValidate()
{
    // The limits only add to the base's rules: a text it refuses stays refused.
    if (!TStringGridFrameWithIotMsgParams::textEditorTextValidate())
        return false;
    TDelayLimits limits;
    // The row of the active editor selects the limits; an editor of another kind or row keeps the
    // base's answer.
    if (!FKitEditor || !delayLimits(ActiveCtrlCell.y(), limits))
        return true;
    bool number = false;
    const int value = textEditor->text().toInt(&number);
    // An empty or non-numeric text leaves number false and is refused. With a maximum of 60, 61 is
    // refused although it has the right number of digits.
    return number && value >= limits.min && value <= limits.max;
}

void TOutOfRangeGridFrame::textEditorChange()
{
    TStringGridFrameWithIotMsgParams::textEditorChange();
    TDelayLimits limits;
    // For the delay rows the length follows the limit: two digits for 60, three for 250. A stored
    // 100 under a limit of 60 is already longer than two digits, so the length is left alone and
    // the value stays whole.
    if (!FKitEditor || !delayLimits(ActiveCtrlCell.y(), limits))
        return;
    // As many digits as the model's limit has (a longer stored value is
    // shown whole).
    if (const int digits = int(QString::number(limits.max).size()); textEditor->text().size() <= digits)
        textEditor->setMaxLength(digits);
    // An emptied field is not signalled while the user types, though textEditorTextValidate
    // refuses it in the end.
    if (!textEditor->text().isEmpty() && !textEditor->textOk()) {
        const QString hint = rangeText(limits.min, limits.max);
        textEditor->setToolTip(hint);
        // The earlier signal goes first, so that the range takes the place of any hint the base
        // call has raised.
        clearErrorSignal();
        signalError(hint);
    }
}

// The monitoring message is sent as POCSAG (or FLEX): codes 32 to 126.
bool TOutOfRangeGridFrame::textEditorCharValidate(QChar c)
{
    // The row is tested as well as the editor because the display lines use the same editor and
    // accept the letters of the pager's alphabet: they keep the base's rule.
    if (FKitEditor && ActiveCtrl() == textEditor && ActiveCtrlCell.y() == rowOf("sysSurveyMessage"))
        return c.unicode() >= 32 && c.unicode() <= 126;
    return TStringGridFrameWithIotMsgParams::textEditorCharValidate(c);
}

bool TOutOfRangeGridFrame::isMessageTextValid(const TValueDef &def, const QString &editorText)
{
    // Two hexadecimal digits make one byte, so "0A1" is refused and "0A1B" accepted. A text of
    // another kind passes whatever its length.
    return messageDef(def).charCheck != TCharCheck::Hex || isHexTextLengthEven(editorText);
}

// Lists the texts that buildLegend puts in the legend, so that a search can find them although
// they are not in the grid. A text added to the legend must be added here too, under the same
// condition.
void TOutOfRangeGridFrame::initStringlistForTextSearch(QStringList &list)
{
    list.append(getApplicationString(21));
    if (isSysSurveyVisible) {
        list.append(receiveMessageLabel(*this));
        list.append(getApplicationString(173));
    }
    TStringGridFrameWithIotMsgParams::initStringlistForTextSearch(list);
}

bool TOutOfRangeGridFrame::kitEditorAccepts()
{
    // The colour list has an answer to give only while it is visible with an item chosen; a
    // negative index means no choice.
    if (backLightColorsListBox && ActiveCtrl() == backLightColorsListBox)
        return backLightColorsListBox->isVisible() && backLightColorsListBox->ItemIndex() >= 0;
    return TStringGridFrameWithIotMsgParams::kitEditorAccepts();
}

bool TOutOfRangeGridFrame::openLineEditor(int ACol, int ARow, int maxLength)
{
    // The width follows the column but stays at 20 pixels or more, so a very narrow column still
    // gives an editor that can be used.
    textEditor->resize(std::max(Grid->ColWidths(ACol), 20), textEditor->height());
    showACtrlOnGrid(textEditor, ACol, ARow, ACol, ARow, QString());
    // Must be set before textEditorChange below: the editor's methods on this page test it before
    // they apply the rules of a row.
    FKitEditor = true;
    textEditor->setMaxLength(maxLength);
    textEditor->setText(Grid->Cells(ACol, ARow));
    textEditor->selectAll();
    // Judges the text the editor opens with, before the user has typed anything.
    textEditorChange();
    return true;
}

namespace {

// The legend's picture list: the picture of no specific parameter.
TImageList *outOfRangePictures()
{
    // Made at the first call and then kept for later legends. It cannot be an ordinary global, as
    // a QPixmap needs the application object to exist. Nothing here deletes the list, so a legend
    // must not take ownership of it.
    static TImageList *const pictures = [] {
        auto *list = new TImageList(16, 16);
        list->add(TStringGridFrame::noCustomParamImage().toImage());
        return list;
    }();
    return pictures;
}

} // namespace

// Looks for a vector's row that is really on display: a hidden row has no height. Grid and table
// may differ in length, so the loop stops at the shorter of the two.
bool TOutOfRangeGridFrame::showsMessageRows() const
{
    for (int r = 0; r < Grid->RowCount() && r < int(rowTable().size()); ++r)
        if (Grid->RowHeights(r) > 0 && isVectorRow(r))
            return true;
    return false;
}

// Fills a new legend and marks the hits of the current search in it. With show false it stays
// hidden, so that getHelpFormForSearchingText can look at the marks before it decides.
TOutOfRangeHelpForm *TOutOfRangeGridFrame::buildLegend(bool show)
{
    auto *legend = openNewLegend<TOutOfRangeHelpForm>();
    // The list holds a single picture, so the text function can ignore the index it is given.
    fillLegend(*legend, outOfRangePictures(), [](int) { return getApplicationString(21); }, false);
    legend->setInfos(receiveMessageLabel(*this) + QStringLiteral(" : ") + getApplicationString(173),
                     isSysSurveyVisible);
    // Comes after the pictures' texts and the message information are in place, as the marks are
    // set on both.
    legend->markHits([this](const QString &text) { return isSearchHit(text); });
    if (show) {
        legend->show();
        if (showsMessageRows()) {
            // The field legend too, the two stacked: the field legend above.
            AcceptedIot_MsgFields.clear();
            // Opens the field legend the way a click on a field's button does, with the help
            // button as its origin. The form is then tested before use, as it may not be there.
            btnTextEditorLeftButtonClick(documentHelpBtn);
            if (QWidget *fields = iotMsgFieldsHelpToolForm.data()) {
                const int fieldsHeight = fields->frameGeometry().height();
                // The pair stays centred on the legend's first place. With a field legend 200 high
                // and the legend at y = 300, the legend moves down by 105 to 405 and the field
                // legend goes to 195, which leaves 10 pixels between them.
                legend->move(legend->x(), legend->y() + (fieldsHeight + 10) / 2);
                fields->move(legend->x(), legend->y() - fieldsHeight - 10);
            }
        }
    }
    return legend;
}

// Returns the legend, shown, when the searched text occurs in it, and null without a search or
// without a hit.
QWidget *TOutOfRangeGridFrame::getHelpFormForSearchingText()
{
    if (searchedText().isEmpty())
        return nullptr;
    TOutOfRangeHelpForm *legend = buildLegend(false);
    if (!legend->hasSearchHit() && !legend->isInfosMarked()) {
        // The legend was built only to be searched and has not been shown, so it is deleted before
        // null is returned.
        delete legend;
        return nullptr;
    }
    legend->show();
    return legend;
}

void TOutOfRangeGridFrame::hideEvent(QHideEvent *event)
{
    // A legend left open by the help button or by a search goes away with the page it explains.
    closeLegendOf<TOutOfRangeHelpForm>(this);
    TStringGridFrameWithIotMsgParams::hideEvent(event);
}
