/*
 * Shows and edits the general settings of a device image as a grid of labels and values, one
 * declared row per setting. rowDefs binds the rows to the image and to conditions; initGrid builds
 * that table again because the model decides which header holds the receiver rows, and refreshRows
 * turns the conditions into heights and enabled states. The time zone and the frequency have
 * editors of their own, which write the image, refill the cells that depend on it and then call
 * kitValueWritten. testParams runs the declared checks and two on time windows, marks cells and
 * opens groups that hold an error. Methods find rows by name, so a row renamed in rowDefs must be
 * renamed wherever rowOf asks for it.
 */
#include "pages/general/configGenGridFrame.h"
#include "pages/base/headerPicture.h"
#include "pages/base/listOnCell.h"
#include "pages/general/generalShared.h"

#include "pages/general/cradleRows.h"
#include "pages/general/receiverRows.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "device/vorloRecords.h"
#include "platform/timezone.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "services/timeZones.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

using namespace jov::pages;

namespace {

// Column 0 holds the labels; the column after this one is hidden by initGrid.
constexpr int valueCol = 1;

// Seconds, in the order of the labels given to the inhibition row: entry 4 is 60 and reads "1 mn".
// The row's getter relies on the ascending order, so a new delay goes in its place here and in the
// labels.
constexpr std::array<int, 10> inhibitionDelays{0, 15, 30, 45, 60, 120, 180, 240, 300, 360};
// Minutes, entry for entry with the labels of the low battery period: entry 5 stores 15. The value
// itself is stored, not its position.
constexpr std::array<int, 10> lowBattAlertPeriods{0, 1, 2, 3, 4, 15, 30, 45, 60, 75};

// The receiver header of the model: its group holds the receiver rows.
const char *receiverHeader(int model)
{
    // Both headers are in the table but one is shown. rowDefs, initGroupedRows and testParams all
    // choose through this function, so they agree on the group that counts.
    return inSoftModeSet(flexReceiverModels, model) ? "flexHeader" : "pocsagHeader";
}

using jov::pages::general::inModels;

// "HH:MM" of a stored time (bit 7 of the hour is a flag, not shown).
QString hourMinuteText(const HourOfDay &t)
{
    // Both parts are padded to two digits: hour 0x87 with minute 5 reads "07:05".
    return QStringLiteral("%1:%2").arg(t.hours & 0x7F, 2, 10, QLatin1Char('0')).arg(t.minutes, 2, 10, QLatin1Char('0'));
}

// A time of day as the pager stores it: the whole text is H:MM or HH:MM,
// hours 0 to 23 (the shared pattern only searches the text, so that it
// would take "24:00" for its "4:00").
bool isTimeOfDayText(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^([01]?[0-9]|2[0-3]):[0-5][0-9]$"));
    return isValidHourMinute(text) && whole.match(text).hasMatch();
}

// The stored time of a text; false when it is not a valid time.
bool timeOfText(const QString &text, HourOfDay &t)
{
    // On failure the caller's time is left untouched, or unused: the row's setter returns without
    // writing the image.
    if (!isTimeOfDayText(text))
        return false;
    try {
        const std::uint16_t v = parseHourMinute(text);
        // The parsed value holds the hour in its low byte and the minute in its high byte: "07:30"
        // gives 0x1E07, so 7 and 30.
        t.hours = quint8(v & 0xFF);
        t.minutes = quint8(v >> 8);
        return true;
    } catch (...) {
        // A text the parser throws on counts as an ordinary refusal, so no exception reaches the
        // grid.
        return false;
    }
}

// A time row bound to a getter and a setter; flagged keeps bit 7 of the
// stored hour (the window's "active" flag) as it is.
TRowDef timeRow(const char *label, HourOfDay (TVorloE2P::*get)(), void (TVorloE2P::*set)(const HourOfDay &), bool flagged)
{
    TRowDef row = textRow(
        label::own(label), [get](TVorloE2P &e) { return hourMinuteText((e.*get)()); },
        [get, set, flagged](TVorloE2P &e, const QString &text) {
            HourOfDay t{};
            // A wrong text changes nothing in the image.
            if (!timeOfText(text, t))
                return;
            // The typed hour has bit 7 clear, so the flag is copied from the stored one: with 0x96
            // stored (active, 22 h), typing "07:30" stores hour 0x87. Without this, editing the
            // start of a window would switch the window off.
            if (flagged)
                t.hours = quint8((t.hours & 0x7F) | ((e.*get)().hours & 0x80));
            (e.*set)(t);
        },
        5, TCharCheck::Any);
    return row;
}

// A check on bit 7 of a time's hour.
TRowDef timeFlagRow(const char *label, HourOfDay (TVorloE2P::*get)(), void (TVorloE2P::*set)(const HourOfDay &))
{
    return boolRow(
        label::own(label), [get](TVorloE2P &e) { return ((e.*get)().hours & 0x80) != 0; },
        [get, set](TVorloE2P &e, bool on) {
            HourOfDay t = (e.*get)();
            // The hour and minute stay in place while the window is off: 22 h goes from 0x96 to
            // 0x16 and back, so ticking again finds the old start.
            t.hours = quint8((t.hours & 0x7F) | (on ? 0x80 : 0));
            (e.*set)(t);
        });
}

// A list whose entry k is stored as k, or as stored(k).
std::vector<TListItem> entries(std::initializer_list<TLabel> labels, const std::function<std::int64_t(int)> &stored = {})
{
    std::vector<TListItem> items;
    // The list's size before the addition is the number of the entry being added. With a function,
    // entry 5 stores stored(5), for example 15 among the low battery periods; without one it
    // stores 5.
    for (const TLabel &label : labels)
        items.push_back({label, stored ? stored(int(items.size())) : std::int64_t(items.size())});
    return items;
}

// The row-label list as language files hold it (other pages read its
// lines too); the cradle's rows take application texts.
TOwnTexts ownTextList()
{
    // These names are those of rows in rowDefs, some of them taken there from the shared receiver
    // block. A row renamed there needs its new name here too.
    return {.before = {},
            .after = {},
            .list = {ownLabelOf("keepLastMessages"), ownLabelOf("unreadErasable"), ownLabelOf("eraseOnCradleOff"),
                     ownLabelOf("readOnFirstKey"), ownLabelOf("fastRead"), ownLabelOf("invisibleIdentities"),
                     ownLabelOf("vorlo2Keypad"), ownLabelOf("keyBeep"), ownLabelOf("clockHeader"),
                     ownLabelOf("timeZone"), ownLabelOf("autoChange"), ownLabelOf("summerMenu"),
                     ownLabelOf("summerNow"), ownLabelOf("pocsagHeader"), ownLabelOf("flexHeader"),
                     ownLabelOf("speed"), ownLabelOf("frequency"), ownLabelOf("channelSpacing"),
                     ownLabelOf("inversePolarity"), ownLabelOf("bch2Errors"), ownLabelOf("rejectEmpty"),
                     ownLabelOf("showErrors"), ownLabelOf("errorRejection"), ownLabelOf("groupTimeout"),
                     ownLabelOf("rejectOta"), ownLabelOf("alertHeader"), ownLabelOf("continuousAlert"),
                     ownLabelOf("alertDuration"), ownLabelOf("crescendo"), ownLabelOf("vibratorBefore"),
                     ownLabelOf("reminderHeader"), ownLabelOf("reminderPeriod"), ownLabelOf("reminderCount"),
                     ownLabelOf("reminderLight"), ownLabelOf("reminderLastMessage"), ownLabelOf("repeatHeader"),
                     ownLabelOf("repeatSeparate"), ownLabelOf("compareErrors"), ownLabelOf("inhibitionHeader"),
                     ownLabelOf("inhibition"), ownLabelOf("inhibitionByIdentity"), ownLabelOf("rejectEcho"),
                     ownLabelOf("lowBattHeader"), ownLabelOf("rechargeable"), ownLabelOf("lowBattPeriod"),
                     ownLabelOf("lowBattVibrator"), ownLabelOf("lowBattColour"), ownLabelOf("lowBattWindow"),
                     ownLabelOf("lowBattStart"), ownLabelOf("lowBattStop"), ownLabelOf("keyLockHeader"),
                     ownLabelOf("keyLock"), ownLabelOf("keyLockMenu"), ownLabelOf("quietHeader"),
                     ownLabelOf("quietWindow"), ownLabelOf("quietStart"), ownLabelOf("quietStop")}};
}

} // namespace

// Builds the whole table from the current model. Most conditions are evaluated later, against the
// image of that moment, but the receiver group's name is fixed during this call, so a change of
// model needs a new table.
std::vector<TRowDef> TconfigGenGridFrame::rowDefs()
{
    using E = TVorloE2P;
    const TCondition flexRx = inModels(flexReceiverModels);
    const TCondition vesk = inModels(veskModels);
    // Model 20 and the IoT models have no pager receiver.
    const TCondition hasReceiver = !(onModels({SMVorlo3G_GSM}) || inModels(iotModels));
    const TLabel s = label::fixed("s");
    // This reads the cell of the automatic change, not the image, so that cell must be filled
    // before the rows are refreshed.
    const TCondition autoChangeOff([this](const TPageContext &) { return !autoChangeTicked(); });
    // The automatic change needs the pager's rule of the two changes and a
    // zone with a summer time: without either the tick could hold nothing.
    const TCondition zoneWithSummerTime([this](const TPageContext &c) {
        // The tests run from left to right: the zone is looked up when the image can hold a rule,
        // and the bias is read once the lookup has filled the rule.
        TTimeZoneRule rule;
        return c.image.hasTimeZone() && findTimeZoneInfo(zoneOfTheRow(), rule) && rule.daylightBias != 0;
    });
    const TCondition reminderOn = whenImage([](E &e) { return e.unreadMsgSignal() > 0; });
    const TCondition inhibitOn = whenImage([](E &e) { return e.inhibitDoublon() > 0; });
    // Bit 7 of the start hour switches the window on; the stop hour carries no such flag. The same
    // holds for the quiet window below.
    const TCondition lowBattWindow = whenImage([](E &e) { return (e.noLowBattStart().hours & 0x80) != 0; });
    const TCondition quietWindow = whenImage([](E &e) { return (e.noSoundStart().hours & 0x80) != 0; });
    // Only the receiver header that fits the model folds the receiver rows.
    const TVorloE2P *image = host().currentImage();
    // Without an image, model 0 stands in, so that the table can be built before anything is open.
    const inGroup receiver(receiverHeader(image ? image->softMode() : 0));
    // Common dress of the receiver rows: hidden on models without a receiver, and placed in the
    // group chosen above.
    const auto receiverRow = [&](TRowDef row) { return std::move(row) | shownWhen{hasReceiver} | receiver; };
    const TRowBlock receiverBlock = pocsagReceiverRows(TUnknownPercent::asFiftyPercent);
    // Rows are taken one at a time from the shared block because they do not all go to one place:
    // compareErrors joins the repetition group, the others the receiver group.
    const auto blockRow = [&](std::string_view name) { return jov::pages::receiverRow(receiverBlock, name); };
    // The two alert times that must stay below the alert duration: their
    // limits, and that rule, with the hint of both.
    const auto belowAlert = [this](const char *name) {
        // The row is found by name when the check runs, since its position is unknown while the
        // table is being built. The value comes from the image, so the check also works on a page
        // that was never filled. The limit is strict: with an alert of 10 s, 9 passes and 10 is an
        // error.
        return rowCheck{[this, name](const TPageContext &c) {
            const TRowDef *row = rowDef(name);
            const std::int64_t value = row->value.getNumber(c.image, 0);
            return storedIsValid(row->value, value) && value < c.image.dureeAlerte() ? QString() : rowErrorHint(rowOf(name));
        }};
    };
    // The 25 tens follow the entries for 0 and 5, which makes 27 entries and fills the 3 columns
    // of 9 lines the list is opened with.
    constexpr std::array<const char *, 25> tens = {"10",  "20",  "30",  "40",  "50",  "60",  "70",  "80",  "90",
                                                   "100", "110", "120", "130", "140", "150", "160", "170", "180",
                                                   "190", "200", "210", "220", "230", "240", "250"};
    // The getter of reminderCount depends on this order: 0 is entry 0, 5 is entry 1, and a count
    // of 10 or more is entry count / 10 + 1. So 10 is entry 2 and 250 is entry 26, which the
    // setter turns back into 10 * 26 - 10 = 250.
    std::vector<TListItem> reminderCounts = {{label::app(141), 0}, {label::fixed("5"), 1}};
    for (const char *count : tens)
        reminderCounts.push_back({label::fixed(count), std::int64_t(reminderCounts.size())});

    // The order here is the order on the page. readOnFirstKey and vorlo2Keypad show the opposite
    // of the stored flag, so getter and setter both negate it. reminderPeriod changes scale after
    // 30 s: entries 0 to 2 store 15 s each, entries 3 and 4 store 60 * k - 120, so 60 and 120. In
    // the other direction 30 / 60 + 2 gives entry 2, and 120 / 60 + 2 gives entry 4; a stored 45
    // also shows as entry 2, "30 s".
    std::vector<TRowDef> rows = {
        named("keepLastMessages", boolRow(label::own("10 derniers messages non effaçables"), &E::dernierMsgConserves,
                                          &E::setDernierMsgConserves)),
        named("unreadErasable", boolRow(label::own("Messages non lus effaçables"), &E::killUnreadMsg, &E::setKillUnreadMsg)),
        named("eraseOnCradleOff", boolRow(label::own("Effacement des messages par retrait du chargeur"),
                                          &E::delAllMsgByCradleOff, &E::setDelAllMsgByCradleOff))
            | shownWhen{vesk && !onModels({SMVorloliteFlex}) && whenFeature(TFeatureFlag::KaltroOk)},
        named("readOnFirstKey", boolRow(label::own("Message considéré comme lu au premier appui touche"),
                                        [](E &e) { return !e.msgCompleteRead(); }, [](E &e, bool v) { e.setMsgCompleteRead(!v); })),
        named("fastRead", boolRow(label::own("Lecture rapide des messages"), &E::fastReadMem, &E::setFastReadMem))
            | shownWhen{inModels(fastReadModels)},
        named("invisibleIdentities", boolRow(label::own("Identités invisibles par l'utilisateur"), &E::invisibleIdentities,
                                             &E::setInvisibleIdentities)),
        named("vorlo2Keypad", boolRow(label::own("Clavier en mode Vorlo 2"), [](E &e) { return !e.newKeyboard(); },
                                      [](E &e, bool v) { e.setNewKeyboard(!v); }))
            | shownWhen{whenImage([](E &e) { return e.modeE2P() == T_MODE_EEPROM(0); })},
        named("keyBeep", boolRow(label::own("Bip clavier"), &E::bipClavier, &E::setBipClavier)),
        named("clockHeader", groupRow(label::own("Heure"))),
        named("timeZone", customRow(label::own("Fuseau horaire (UTC = GMT)"))) | inGroup("clockHeader")
            | onFill{[this](int ACol, int ARow) { fillTimeZone(ACol, ARow); }}
            | onSelect{[this](int ACol, int ARow) { return selectTimeZone(ACol, ARow); }}
            // A zone is stored as it is chosen; the page's write-back
            // stores nothing of the row.
            | onWriteBack{[](int, int) { return true; }},
        // Derived from the zone and the image; a click turns the automatic
        // change on or off.
        named("autoChange", customRow(label::own("Changement d'heure automatique"))) | inGroup("clockHeader")
            | enabledWhen{zoneWithSummerTime}
            | onFill{[this](int ACol, int ARow) { fillAutoChange(ACol, ARow); }}
            | normalises{"ticking sets the summer time from the zone's rule, which unticking keeps"}
            | onSelect{[this](int, int) {
                  // The click is the whole edit: the toggle writes the image and the cells itself,
                  // and no editor opens.
                  toggleAutoChange();
                  return false;
              }}
            | onDraw{[this](int ACol, int ARow, QPainter &, const QRect &rect, int state) {
                  // The label column keeps the ordinary drawing; false hands it back.
                  if (ACol != valueCol)
                      return false;
                  QRect area = rect;
                  int mergeIndex = -1;
                  const quint8 flags = valueCellFlags(ACol, ARow);
                  GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, flags);
                  // With bit 0x40 set in the cell's flags the picture is left out and the
                  // background alone remains. The picture follows the same test of the cell that
                  // enables the summer time rows.
                  if (!(flags & 0x40))
                      Grid->DrawBooleanCell(area, okImage, noOkImage, autoChangeTicked());
                  return true;
              }},
        named("summerMenu", boolRow(label::own("Changement d'heure (été / hiver)"), &E::validationMenuSummerTime,
                                    [](E &e, bool v) {
                                        // Switching the menu off also ends the summer time,
                                        // because the row that shows it, summerNow, disappears
                                        // with the menu and would leave a set flag out of sight.
                                        e.setValidationMenuSummerTime(v);
                                        if (!v)
                                            e.setIsSummerTime(false);
                                    }))
            | inGroup("clockHeader") | enabledWhen{autoChangeOff},
        named("summerNow", boolRow(label::own("Heure d'été en cours"), &E::isSummerTime, &E::setIsSummerTime))
            | inGroup("clockHeader") | shownWhen{whenImage([](E &e) { return e.validationMenuSummerTime(); })}
            | enabledWhen{autoChangeOff},
        named("pocsagHeader", groupRow(label::own("Décodage POCSAG"))) | shownWhen{hasReceiver && !flexRx},
        named("flexHeader", groupRow(label::own("Décodage FLEX"))) | shownWhen{hasReceiver && flexRx},
        receiverRow(blockRow("speed") | shownWhen{!flexRx}),
        // Shown in MHz, edited in the frequency editor.
        receiverRow(named("frequency", customRow(label::own("Fréquence radio"))) | shownWhen{inModels(pllModels)})
            | onFill{[this](int ACol, int ARow) {
                  // Without an image the cell keeps its text.
                  if (TVorloE2P *e = host().currentImage())
                      Grid->setCells(ACol, ARow, TprofilesParamsGridFrame::frequencyText(e->frequenceSynthetiseur()));
              }}
            | onSelect{[this](int ACol, int ARow) { return selectFrequency(ACol, ARow); }}
            | onWriteBack{[this](int ACol, int ARow) { return writeBackThroughEditor(ACol, ARow); }}
            | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                  if (ACol != valueCol)
                      return false;
                  // The frequency and its unit; an empty one shows the
                  // editor's help text.
                  QRect area = rect;
                  int mergeIndex = -1;
                  const quint8 flags = valueCellFlags(ACol, ARow);
                  GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, flags);
                  // The background is already drawn, so a disabled row on a page that hides such
                  // values shows an empty cell.
                  if (isRowDisabled(ARow) && disabledValuesHidden)
                      return true;
                  // The cell holds the bare number and the unit is added while drawing.
                  // selectFrequency copies the cell into the editor, which would otherwise receive
                  // the unit as well.
                  const QString text = Grid->Cells(ACol, ARow);
                  if (text.isEmpty()) {
                      painter.setPen(Qt::gray);
                      painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, getApplicationString(5));
                  } else {
                      // White text marks a value in error, black text an accepted one.
                      painter.setPen(isCellInError(ACol, ARow) ? QColor(Qt::white) : QColor(Qt::black));
                      painter.drawText(area.adjusted(4, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine,
                                       text + QStringLiteral(" MHz"));
                  }
                  return true;
              }},
        receiverRow(blockRow("channelSpacing")),
        receiverRow(blockRow("inversePolarity") | shownWhen{!flexRx}),
        receiverRow(blockRow("bch2Errors")),
        receiverRow(blockRow("rejectEmpty")),
        receiverRow(blockRow("showErrors")),
        receiverRow(blockRow("errorRejection")),
        receiverRow(blockRow("groupTimeout")),
        receiverRow(named("rejectOta", boolRow(label::own("Rejet des messages \"OTA\""), &E::noPocsagOTA, &E::setNoPocsagOTA))
                    | shownWhen{inModels(zenthalOtaModels) && whenFeature(TFeatureFlag::ZenthalOk)}),
        named("alertHeader", groupRow(label::own("Alerte (signalisation de la réception d'un message)"))),
        named("continuousAlert", boolRow(label::own("Continue"), &E::unllimitedAlert, &E::setUnllimitedAlert))
            | inGroup("alertHeader"),
        named("alertDuration", numberRow(label::own("Durée"), &E::dureeAlerte, &E::setDureeAlerte, {1, 99}, s))
            | inGroup("alertHeader") | shownWhen{whenImage([](E &e) { return !e.unllimitedAlert(); })} | checkedWhen{},
        named("crescendo", numberRow(label::own("Durée du crescendo"), &E::dureeSonBas, &E::setDureeSonBas, {1, 99}, s))
            | inGroup("alertHeader") | belowAlert("crescendo"),
        named("vibratorBefore", numberRow(label::own("Durée du vibreur avant sonnerie"), &E::dureeVibreurBeforeSon,
                                          &E::setDureeVibreurBeforeSon, {1, 99}, s))
            | inGroup("alertHeader") | belowAlert("vibratorBefore"),
        named("reminderHeader", groupRow(label::own("Rappel des messages non lus"))),
        named("reminderPeriod",
              listRow(label::own("Périodicité"),
                      [](E &e) { const int v = e.unreadMsgSignal(); return quint8(v > 15 ? v / 60 + 2 : v / 15); },
                      [](E &e, quint8 k) { e.setUnreadMsgSignal(quint8(k < 3 ? 15 * k : 60 * k - 120)); },
                      entries({label::app(140), label::fixed("15 s"), label::fixed("30 s"), label::fixed("1 mn"),
                               label::fixed("2 mn")})))
            | inGroup("reminderHeader") | normalises{"a period between two entries is stored as its entry"},
        named("reminderCount",
              listRow(label::own("Nombre de rappels"),
                      [](E &e) { const int v = e.nbreUnreadMsgSignal(); return quint8(v == 0 ? 0 : v == 5 ? 1 : v / 10 + 1); },
                      [](E &e, quint8 k) { e.setNbreUnreadMsgSignal(quint8(k == 0 ? 0 : k == 1 ? 5 : 10 * k - 10)); },
                      reminderCounts))
            | listShaped{{.columns = 3, .lines = 9}} | inGroup("reminderHeader") | shownWhen{reminderOn}
            | normalises{"a count between two entries is stored as its entry"},
        named("reminderLight", boolRow(label::own("Signal lumineux permanent (flash éclairage)"), &E::unreadMsgPermamentLight,
                                       &E::setUnreadMsgPermamentLight))
            | inGroup("reminderHeader") | shownWhen{reminderOn},
        named("reminderLastMessage", boolRow(label::own("Affichage du dernier message non lu"), &E::unreadMsgHasAlert,
                                             &E::setUnreadMsgHasAlert))
            | inGroup("reminderHeader") | shownWhen{reminderOn},
        named("repeatHeader", groupRow(label::own("Gestion des répétitions"))),
        named("repeatSeparate", boolRow(label::own("Enregistrer dans des mémoires distinctes"), &E::saveRepeatedMsg,
                                        &E::setSaveRepeatedMsg))
            | inGroup("repeatHeader"),
        blockRow("compareErrors") | inGroup("repeatHeader") | shownWhen{hasReceiver},
        named("inhibitionHeader", groupRow(label::own("Inhibition des répétitions"))),
        named("inhibition", listRow(label::own("Inhibition"),
                                    [](E &e) {
                                        const int v = std::min<int>(e.inhibitDoublon(), 360);
                                        // Keeps the last delay that is not above the stored one:
                                        // 100 shows as 60, "1 mn", and 10 shows as 0, no
                                        // inhibition. The delay itself is returned, since the
                                        // entries are matched by what they store.
                                        int shown = 0;
                                        for (int d : inhibitionDelays)
                                            if (d <= v)
                                                shown = d;
                                        return quint16(shown);
                                    },
                                    &E::setInhibitDoublon,
                                    entries({label::app(136), label::fixed("15 s"), label::fixed("30 s"), label::fixed("45 s"),
                                             label::fixed("1 mn"), label::fixed("2 mn"), label::fixed("3 mn"),
                                             label::fixed("4 mn"), label::fixed("5 mn"), label::fixed("6 mn")},
                                            [](int i) { return inhibitionDelays[i]; })))
            | inGroup("inhibitionHeader") | normalises{"a delay between two entries is stored as the entry below it"},
        named("inhibitionByIdentity", boolRow(label::own("Avec gestion des identités"),
                                              &E::duplicateMessagesWithIdentityManagement,
                                              &E::setDuplicateMessagesWithIdentityManagement))
            | inGroup("inhibitionHeader") | shownWhen{inhibitOn && !flexRx},
        named("rejectEcho",
              boolRow(label::own("Rejet des messages émis (écho)"),
                      [](E &e) { return inSoftModeSet(stm32LiteModels, e.softMode()) ? false : e.TXmsgInhibition(); },
                      [](E &e, bool v) { e.setTXmsgInhibition(inSoftModeSet(stm32LiteModels, e.softMode()) ? false : v); }))
            | inGroup("inhibitionHeader")
            | shownWhen{inhibitOn && whenImage([](E &e) { return e.hasTXMsgInhib(); }) && !inModels(stm32LiteModels)},
        named("lowBattHeader", groupRow(label::own("Alerte batterie basse"))),
        named("rechargeable", boolRow(label::own("Batterie rechargeable"), &E::batterieRechargeable, &E::setBatterieRechargeable))
            | inGroup("lowBattHeader") | shownWhen{whenImage([](E &e) { return e.modeE2P() == T_MODE_EEPROM(1); }) && !vesk},
        named("lowBattPeriod",
              listRow(label::own("Périodicité"),
                      [](E &e) {
                          // Unlike the inhibition delays, a period is not rounded: 20 is not in
                          // the table and gives 0, while 15 stays 15 and selects entry 5.
                          const int v = e.lowBattAlert();
                          return std::find(lowBattAlertPeriods.begin(), lowBattAlertPeriods.end(), v) != lowBattAlertPeriods.end()
                                     ? quint8(v)
                                     : quint8(0);
                      },
                      &E::setLowBattAlert,
                      entries({label::app(136), label::fixed("1 mn"), label::fixed("2 mn"), label::fixed("3 mn"),
                               label::fixed("4 mn"), label::fixed("15 mn"), label::fixed("30 mn"), label::fixed("45 mn"),
                               label::fixed("60 mn"), label::fixed("75 mn")},
                              [](int i) { return lowBattAlertPeriods[i]; })))
            | inGroup("lowBattHeader") | normalises{"a period outside the list is stored as none"},
        named("lowBattVibrator", listRow(label::own("Vibreur (n° de séquencement)"), &E::lowBattVibratorProfile,
                                         &E::setLowBattVibratorProfile,
                                         entries({label::fixed("1"), label::fixed("2"), label::fixed("3"), label::fixed("4"),
                                                  label::fixed("5")})))
            | inGroup("lowBattHeader") | shownWhen{inModels(lowBattSignalModels)},
        named("lowBattColour",
              listRow(label::own("Eclairage écran"), [](E &e) { return quint8(quint8(e.lowBattBackLightColor()) & 0x7F); },
                      [](E &e, quint8 v) {
                          // The row edits the low seven bits, as its getter shows them, and keeps
                          // bit 7 of the stored byte: 0x83 with colour 5 chosen becomes 0x85.
                          e.setLowBattBackLightColor(TBacklight((quint8(e.lowBattBackLightColor()) & 0x80) | (v & 0x7F)));
                      },
                      entries({label::app(21), label::fixed("1"), label::fixed("2"), label::fixed("3"), label::fixed("4"),
                               label::fixed("5"), label::fixed("6"), label::fixed("7")})))
            | inGroup("lowBattHeader") | shownWhen{inModels(lowBattSignalModels)}
            // Chosen among the picture of no specific colour and the swatches.
            | listShaped{{.drawItem = colourItems(0, noCustomParamImage()), .widthExtra = 1, .colourFirst = 0}}
            // A colour is shown as its swatch; none as its text after the
            // picture of no specific colour.
            | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                  // The labels of the colours are their numbers, so the cell's text gives the
                  // colour. The text for no colour is not a number and converts to 0, which leads
                  // to the last branch.
                  const int colour = Grid->Cells(ACol, ARow).toInt();
                  // Disabled cells and cells in error keep the ordinary drawing, so a swatch
                  // cannot cover their state.
                  if (ACol != valueCol || colour < 0 || colour > 7 || isRowDisabled(ARow) || isCellInError(ACol, ARow))
                      return false;
                  QRect area = rect;
                  int mergeIndex = -1;
                  GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, valueCellFlags(ACol, ARow));
                  if (colour > 0) {
                      fillColourCell(painter, rect, colour);
                      return true;
                  }
                  // No colour: the picture at the left, centred in height, and the text in the
                  // middle of the cell.
                  const QPixmap &none = noCustomParamImage();
                  painter.drawPixmap(rect.left() + 5, rect.center().y() - none.height() / 2 + 1, none);
                  painter.setPen(Qt::black);
                  painter.drawText(rect, Qt::AlignCenter, Grid->Cells(ACol, ARow));
                  return true;
              }},
        named("lowBattWindow", timeFlagRow("Plage horaire d'activation", &E::noLowBattStart, &E::setNoLowBattStart))
            | inGroup("lowBattHeader"),
        named("lowBattStart", timeRow("de", &E::noLowBattStart, &E::setNoLowBattStart, true)) | inGroup("lowBattHeader")
            | shownWhen{lowBattWindow},
        named("lowBattStop", timeRow("à", &E::noLowBattStop, &E::setNoLowBattStop, false)) | inGroup("lowBattHeader")
            | shownWhen{lowBattWindow},
        named("keyLockHeader", groupRow(label::own("Verrouillage du clavier"))) | shownWhen{!vesk},
        named("keyLock", boolRow(label::own("Verrouillage validé"), &E::KBDLock, &E::setKBDLock)) | inGroup("keyLockHeader")
            | shownWhen{!vesk},
        named("keyLockMenu", boolRow(label::own("Par menu utilisateur"), &E::validationMVerrouillageClavier,
                                     &E::setValidationMVerrouillageClavier))
            | inGroup("keyLockHeader") | shownWhen{!vesk && whenImage([](E &e) { return e.KBDLock(); })},
        named("quietHeader", groupRow(label::own("Plage horaire de tranquilité (inhibition sonnerie)"))),
        named("quietWindow", timeFlagRow("Active", &E::noSoundStart, &E::setNoSoundStart)) | inGroup("quietHeader"),
        named("quietStart", timeRow("de", &E::noSoundStart, &E::setNoSoundStart, true)) | inGroup("quietHeader")
            | shownWhen{quietWindow},
        named("quietStop", timeRow("à", &E::noSoundStop, &E::setNoSoundStop, false)) | inGroup("quietHeader")
            | shownWhen{quietWindow},
    };
    // The cradle rows are inserted into the finished list, so positions are not final before this
    // point; that is why the rows above refer to each other by name.
    placeBlock(rows, cradleLedRows(s, TUnusedRows::hidden));
    placeBlock(rows, cradleRelayRows(s, TUnusedRows::hidden) | shownWhen{!onModels({SMVorloWP128})});
    return rows;
}

// ------------------------------------------------------------- creation

TconfigGenGridFrame *TconfigGenGridFrame::createConfigGenGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TconfigGenGridFrame>(host, owner);
}

TStringGridFrame *TconfigGenGridFrame::createFrame(QWidget *owner)
{
    // The new frame gets the same host, and so works on the same image as this one.
    return createConfigGenGridFrame(host(), owner);
}

void TconfigGenGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 1;
    labelsRightAligned = true;
    valuesCentred = true;
    // Bold lines frame a header's bar.
    titleLines = TTitleLines::frame;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);
    // The viewport is the parent, so the editor is placed in the coordinates of the cells and is
    // freed with the grid.
    FRXEdit = TprofilesParamsGridFrame::createFrequencyEdit(Grid->viewport(), double(FRXMin), double(FRXMax));
    FRXEdit->setInsideHelpText(getApplicationString(5));
    FRXEdit->OnChange = [this](QWidget *) { FRXEditChange(); };
    FRXEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers m) {
        // Escape hides the editor before closing it. hideActiveCtrl takes a frequency from a
        // visible editor alone, so the typed text is dropped and the image keeps its value.
        if (key == Qt::Key_Escape) {
            key = 0;
            FRXEdit->hide();
            hideActiveCtrl();
            testParams(nullptr);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            hideActiveCtrl();
            testParams(nullptr);
        }
        (void)m;
    };
    FRXEdit->hide();

    utcOffsetListBox = new TJOVListBox(Grid->viewport());
    utcOffsetListBox->setObjectName(QStringLiteral("utcOffsetListBox"));
    setMouseTrackingColours(utcOffsetListBox);
    utcOffsetListBox->setItemHeight(jov::pages::componentItemHeight(*utcOffsetListBox));
    // The keyboard ends in the same function as a click, so both ways of choosing store the zone
    // alike.
    bindListKeys(utcOffsetListBox, [this] { utcOffsetListBoxClick(); });
    utcOffsetListBox->hide();

    InfoFpocsagFrame1 = new TInfoFpocsagFrame(helpPanel);
    InfoFpocsagFrame1->setObjectName(QStringLiteral("InfoFpocsagFrame1"));
    InfoFpocsagFrame1->hide();

    // A first table, set before the grid is filled, lets the labels be translated and the checks
    // run on a page never shown; initGrid replaces it.
    setRowTable(rowDefs(), ownTextList());
}

bool TconfigGenGridFrame::pageShown(const TPageContext &context) const
{
    return context.model != SMVorloButton;
}

void TconfigGenGridFrame::initGrid()
{
    TVorloE2P *image = host().currentImage();
    // The table comes before the inherited filling, which has to work with the rows of the present
    // model.
    setRowTable(rowDefs(), ownTextList());
    FRXEdit->hide();
    utcOffsetListBox->hide();
    if (image) {
        // The click handler is taken off while the list is filled, so that a change of its current
        // entry cannot store a zone. selectTimeZone puts it back when the list opens.
        utcOffsetListBox->OnClick = nullptr;
        utcOffsetListBox->clear();
        // The names are asked for with the same test of the image as in shownTimeZoneName, so the
        // zone shown there can be found in this list.
        for (const QString &name : getTimeZoneNames(!image->hasTimeZoneByMn()))
            utcOffsetListBox->addItem(name);
    }
    // Without an image the information box is hidden, and the model is not asked for.
    InfoFpocsagFrame1->setVisible(image && inSoftModeSet(configInfoBoxModels, image->softMode()));
    InfoFpocsagFrame1->placeFrame(this);
    TStringGridFrame::initGrid();
    Grid->setColWidths(0, 300);
    fitLabelColumn();
    Grid->setColWidths(valueCol, 370);
    // Labels and values; each number carries its unit in its cell.
    Grid->setColWidths(valueCol + 1, -1);
    // Comes after the filling, since the conditions of the summer time rows read a cell.
    refreshRows();
}

void TconfigGenGridFrame::initGroupedRows()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    // Every model change, the same model chosen again too: every group
    // folded but the receiver group that fits the model.
    const int receiver = rowOf(receiverHeader(image->softMode()));
    // Of the two receiver headers one matches, so on a FLEX model flexHeader opens while
    // pocsagHeader stays folded like the other groups.
    for (int r = 0; r < int(rowTable().size()); ++r)
        if (rowTable()[r].value.kind == TValueKind::Group)
            setGroupFolded(r, r != receiver);
}

void TconfigGenGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    // Added to the inherited names, not in place of them. The frequency editor and the information
    // box get their texts in loadLanguage instead.
    list->append(QStringLiteral("utcOffsetListBox"));
    list->append(QStringLiteral("FRXEdit"));
    list->append(QStringLiteral("InfoFpocsagFrame1"));
}

void TconfigGenGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    // The tests on the two controls let a language be loaded before finishCreate has made them.
    if (FRXEdit)
        FRXEdit->setInsideHelpText(getApplicationString(5));
    if (InfoFpocsagFrame1)
        InfoFpocsagFrame1->loadLanguage();
    // The grid can have fewer rows than the table until it is filled, so both ends are tested.
    // Labels alone are rewritten; the values stay.
    for (int r = 0; r < int(rowTable().size()) && r < Grid->RowCount(); ++r)
        Grid->setCells(0, r, labelText(rowTable()[r].label));
}

// ------------------------------------------------------------ the rows

bool TconfigGenGridFrame::isRowShown(int row) const
{
    // Tells whether the row's condition holds, not whether it can be seen: a row in a folded group
    // counts as shown, which lets testParams find an error there and open the group.
    std::unique_ptr<TPageContext> context;
    if (!pageContext(context) || row < 0 || row >= int(rowTable().size()))
        return false;
    return rowTable()[row].shown(*context);
}

// Rows whose state depends on other values: shown, enabled, folded.
void TconfigGenGridFrame::refreshRows()
{
    std::unique_ptr<TPageContext> context;
    if (!pageContext(context))
        return;
    const std::vector<TRowDef> &rows = rowTable();
    for (int r = 0; r < int(rows.size()) && r < Grid->RowCount(); ++r) {
        if (rows[r].value.kind == TValueKind::Group)
            continue;
        // A hidden row is disabled too, so a mark left on it does not count when testParams looks
        // for errors in its group.
        const bool enabled = rows[r].shown(*context) && rows[r].enabled(*context);
        // Called on a change alone, so rows already in the right state are not touched.
        if (enabled != !isRowDisabled(r))
            setRowEnabled(r, enabled);
    }
    for (int r = 0; r < int(rows.size()) && r < Grid->RowCount(); ++r)
        if (rows[r].value.kind == TValueKind::Group)
            setGroupFolded(r, isGroupFolded(r));
    for (int r = 0; r < int(rows.size()) && r < Grid->RowCount(); ++r)
        if (rows[r].group < 0 && rows[r].value.kind != TValueKind::Group)
            Grid->setRowHeights(r, rows[r].shown(*context) ? Grid->DefaultRowHeight() : -1);
        else if (rows[r].value.kind == TValueKind::Group)
            Grid->setRowHeights(r, rows[r].shown(*context) ? Grid->DefaultRowHeight() : -1);
}

QString TconfigGenGridFrame::shownTimeZoneName() const
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return QString();
    // A personalisation without a zone shows the one its image gives.
    QString name = host().deviceTimeZone();
    if (name.isEmpty())
        initPagerTimeZoneName(*image, name);
    // The zone as the list offers it, so that the list opens on it (a name
    // of an alias or of an older spelling is the listed zone's name).
    if (const QString listed = listedTimeZoneName(name, !image->hasTimeZoneByMn()); !listed.isEmpty())
        name = listed;
    // A name the list does not know is returned as it stands, so the row still shows it.
    return name;
}

QString TconfigGenGridFrame::zoneOfTheRow() const
{
    // The zone as the row shows it (a zone derived from the image stays
    // the one shown while the summer time is changed).
    const int row = rowOf("timeZone");
    // Before the grid is filled the row has no cell to read, and the name is worked out from the
    // host and the image.
    if (row >= 0 && row < Grid->RowCount() && !Grid->Cells(valueCol, row).isEmpty())
        return Grid->Cells(valueCol, row);
    return shownTimeZoneName();
}

void TconfigGenGridFrame::fillTimeZone(int ACol, int ARow)
{
    // Shown only: the personalisation keeps its zone's name as it holds
    // it until a zone is chosen.
    if (host().currentImage())
        Grid->setCells(ACol, ARow, shownTimeZoneName());
}

void TconfigGenGridFrame::fillAutoChange(int ACol, int ARow)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    // The automatic-change bit of the pager's rule itself, in force for a
    // zone with a summer time that the pager applies as the zone's rule
    // says now: what a click stores is what the tick shows again (a pager
    // without the rule changes nothing by itself).
    TTimeZoneRule rule;
    // The rule is filled when the zone is found, so the later tests read it behind this result.
    const bool known = image->hasTimeZone() && findTimeZoneInfo(zoneOfTheRow(), rule);
    // All conditions have to hold together. If the rule gives summer time now but the image says
    // winter, the row is unticked even with bit 7 set, because the stored state no longer follows
    // the rule.
    const bool ticked = known && rule.daylightBias != 0 && (image->timeZone().DaylightDate.hour & 0x80)
                        && image->validationMenuSummerTime()
                        && image->isSummerTime() == isSummerTimeAt(rule, jov::platform::currentDateTime());
    // An empty cell means off; autoChangeTicked tests for that and not for the "1".
    Grid->setCells(ACol, ARow, ticked ? QStringLiteral("1") : QString());
}

bool TconfigGenGridFrame::autoChangeTicked() const
{
    const int row = rowOf("autoChange");
    // A missing row or a grid not yet filled answers false, which leaves the manual summer time
    // rows enabled.
    return row >= 0 && Grid->RowCount() > row && !Grid->Cells(valueCol, row).isEmpty();
}

bool TconfigGenGridFrame::selectTimeZone(int ACol, int ARow)
{
    // The names are compared exactly. The optional result keeps a name that was not found apart
    // from entry 0.
    const auto entryNamed = [this](const QString &name) {
        for (int i = 0; i < utcOffsetListBox->count(); ++i)
            if (utcOffsetListBox->item(i)->text() == name)
                return std::optional<int>(i);
        return std::optional<int>();
    };
    // The list opens on the zone shown; else on the zone of the image's
    // offset; else on its first entry.
    std::optional<int> index;
    if (const QString current = Grid->Cells(ACol, ARow); !current.isEmpty())
        index = entryNamed(current);
    if (TVorloE2P *image = host().currentImage(); !index && image) {
        TTimeZoneRule rule;
        // The stored hour is shifted by 12 so that it is never negative: hour 17 with 30 minutes
        // gives 17 * 60 - 720 + 30 = 330 minutes, or +5:30. utcOffsetListBoxClick does the
        // opposite.
        rule.offset = image->offsetUTC() * 60 - 720 + image->timeZoneMn();
        // The image tells whether there is a summer time but not by how much, so an hour is
        // assumed for the search.
        rule.daylightBias = image->validationMenuSummerTime() ? 60 : 0;
        index = entryNamed(getTimeZoneNameByBias(rule));
    }
    // Opening the list selects an entry, which must not pass for a choice, so the handler is
    // absent until the list is open.
    utcOffsetListBox->OnClick = nullptr;
    // 410 pixels wide, 20 zones high (it scrolls to the others).
    openListOnCell(utcOffsetListBox, ACol, ARow,
                   {.widthCols = 0, .minWidth = 410, .fixedWidth = true, .lines = std::min(utcOffsetListBox->count(), 20)},
                   utcOffsetListBox->count() > 0 ? index.value_or(0) : -1);
    utcOffsetListBox->OnClick = [this](TJOVListBox *) { utcOffsetListBoxClick(); };
    return true;
}

bool TconfigGenGridFrame::selectFrequency(int ACol, int ARow)
{
    FRXEdit->resize(Grid->ColWidths(ACol) + Grid->GridLineWidth(), std::max(Grid->RowHeights(ARow), 1));
    // The editor has to be the active control before its text is set, because FRXEditChange
    // ignores it otherwise.
    showACtrlOnGrid(FRXEdit, ACol, ARow, ACol, ARow, QString());
    FRXEdit->setText(Grid->Cells(ACol, ARow));
    FRXEdit->selectAll();
    // Judges the text the editor opens with, so a stored frequency that is refused is marked
    // before anything is typed.
    FRXEditChange();
    return true;
}

void TconfigGenGridFrame::utcOffsetListBoxClick()
{
    TVorloE2P *image = host().currentImage();
    const int item = utcOffsetListBox->ItemIndex();
    // Nothing chosen, or no image to write to: the list closes and nothing is stored.
    if (!image || item < 0) {
        hideActiveCtrl();
        return;
    }
    const QString name = utcOffsetListBox->item(item)->text();
    // The cell is written first because fillAutoChange, called below, takes the zone from it.
    Grid->setCells(valueCol, rowOf("timeZone"), name);
    host().setDeviceTimeZone(name);
    const TTimeZoneRule rule = getTimeZoneInfo(name);
    // Adding 720 makes the offset of a zone positive before the division: -210 minutes (-3:30)
    // becomes 510, stored as hour 8 and minute 30; +330 becomes 1050, stored as 17 and 30.
    // Dividing a negative offset would round towards zero and give a negative remainder.
    const int shifted = rule.offset + 720;
    const int hours = shifted / 60;
    image->setOffsetUTC(quint8(hours));
    image->setTimeZoneMn(quint8(std::min(shifted - 60 * hours, 59)));
    image->setValidationMenuSummerTime(rule.daylightBias != 0);
    T_Timezone zone = tziToPagerTimeZone(rule);
    // A new zone with a summer time starts with the automatic change on. The flag is bit 7 of the
    // hour and leaves the hour of the change itself alone.
    if (rule.daylightBias != 0)
        zone.DaylightDate.hour |= 0x80;
    image->setTimeZone(zone);
    // The summer-time flag follows the state the page shows for the zone.
    image->setIsSummerTime(rule.daylightBias != 0 && isSummerTimeAt(rule, jov::platform::currentDateTime()));
    hideActiveCtrl();
    // These cells are refilled after the image has its new zone, menu and summer time, since
    // fillAutoChange compares all of them.
    for (const char *row : {"autoChange", "summerMenu", "summerNow"})
        fillKitCell(valueCol, rowOf(row));
    // Called once the image and the cells agree, not after each setter.
    kitValueWritten();
    Grid->setFocus();
}

void TconfigGenGridFrame::toggleAutoChange()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    // Read before the cell is changed below, because the answer comes from that cell.
    const bool on = !autoChangeTicked();
    // The change follows the zone shown: a personalisation without a zone
    // takes it with the change (a zone derived from the image would change
    // with the summer time).
    if (host().deviceTimeZone().isEmpty())
        host().setDeviceTimeZone(zoneOfTheRow());
    Grid->setCells(valueCol, rowOf("autoChange"), on ? QStringLiteral("1") : QString());
    T_Timezone zone = image->timeZone();
    // Bit 7 alone changes: an hour of 2 is stored as 0x82 when on and 0x02 when off, so the date
    // and hour of the change survive.
    zone.DaylightDate.hour = quint8(on ? zone.DaylightDate.hour | 0x80 : zone.DaylightDate.hour & 0x7F);
    image->setTimeZone(zone);
    // The automatic change is a summer time the pager applies: ticked, it
    // applies it from the zone's rule.
    if (on) {
        // fillAutoChange shows the tick if the summer time is allowed and its state matches the
        // zone's rule. Without these two steps a tick could vanish at the refill below. Turning
        // the change off leaves both values as they are.
        image->setValidationMenuSummerTime(true);
        updatePagerSummerTime(*image, zoneOfTheRow());
    }
    // Refilled from the image, so the tick shown is what was really stored and not what was asked
    // for.
    fillKitCell(valueCol, rowOf("autoChange"));
    fillKitCell(valueCol, rowOf("summerMenu"));
    fillKitCell(valueCol, rowOf("summerNow"));
    kitValueWritten();
}

// ----------------------------------------------------------- frequency

bool TconfigGenGridFrame::isFRXok(int &bandIndex, long double freq) const
{
    TVorloE2P *image = host().currentImage();
    // On these models 85.955 MHz is accepted whatever the frequency plan says. Comparing whole
    // hertz avoids a floating-point mismatch. In this case bandIndex keeps the caller's value.
    if (image && inSoftModeSet(exactFrequencyModels, image->softMode()) && std::llround(freq * 1000000.0L) == 85955000)
        return true;
    return frequencyPlans().isRXFrequencyOk(bandIndex, true, freq, FRXMin, FRXMax);
}

void TconfigGenGridFrame::FRXEditChange()
{
    // The text can also change while another control is active, and then there is nothing to
    // judge.
    if (ActiveCtrl() != FRXEdit)
        return;
    int band = -1;
    // The same conditions as in hideActiveCtrl, so a frequency judged good here is one that
    // closing the editor stores. An empty text fails.
    markEditor(FRXEdit, !FRXEdit->text().isEmpty() && FRXEdit->textOk() && isFRXok(band, FRXEdit->FloatResult()));
}

void TconfigGenGridFrame::hideActiveCtrl()
{
    if (ActiveCtrl() == FRXEdit) {
        // The cell and the verdict are taken first: hiding the editor changes its visibility, and
        // closing it can change the active cell.
        const QPoint cell = ActiveCtrlCell;
        int band = -1;
        const bool ok = FRXEdit->isVisible() && !FRXEdit->text().isEmpty() && FRXEdit->textOk()
                        && isFRXok(band, FRXEdit->FloatResult());
        TVorloE2P *image = host().currentImage();
        const long double mhz = ok ? FRXEdit->FloatResult() : 0;
        FRXEdit->hide();
        TStringGridFrame::hideActiveCtrl();
        // A refused or abandoned text is dropped without a message; the image and the cell keep
        // the former frequency.
        if (ok && image) {
            // Megahertz become whole hertz: 466.075 is stored as 466075000. Rounding matters,
            // because the product may fall just below that number and a plain cast would lose a
            // hertz.
            image->setFrequenceSynthetiseur(quint32(std::llround(mhz * 1000000.0L)));
            // The cell is filled from the image, so it shows the frequency in its usual form and
            // not as it was typed.
            fillKitCell(valueCol, cell.y());
            kitValueWritten();
        }
        return;
    }
    TStringGridFrame::hideActiveCtrl();
}

// ------------------------------------------------------ typed values

// The page's text rows are its four times of day.
bool TconfigGenGridFrame::isTimeRow(int row) const
{
    // The kind of value decides, so a text row added to the table would be treated as a time by
    // the editor and the hints.
    return row >= 0 && row < int(rowTable().size()) && rowTable()[row].value.kind == TValueKind::Text;
}

bool TconfigGenGridFrame::isBelowAlertRow(int row) const
{
    // A negative row is refused first, as rowOf may also give a negative number for a name without
    // a row.
    return row >= 0 && (row == rowOf("crescendo") || row == rowOf("vibratorBefore"));
}

QString TconfigGenGridFrame::rowErrorHint(int row) const
{
    const std::vector<TRowDef> &rows = rowTable();
    // These two are number rows as well, so they have to be tested before the general case, which
    // would leave the alert duration out of the hint.
    if (isBelowAlertRow(row))
        return formatText(getApplicationString(55), {qint64(rows[row].value.range.min), qint64(rows[row].value.range.max),
                                                      QStringLiteral("s"), getApplicationString(139)});
    if (isTimeRow(row))
        return getApplicationString(289);
    if (row >= 0 && row < int(rows.size()) && rows[row].value.kind == TValueKind::Number)
        return formatText(getApplicationString(55),
                          {qint64(rows[row].value.range.min), qint64(rows[row].value.range.max), QString(), QString()});
    // Other rows have no hint here; textEditorChange puts a fixed text in its place.
    return QString();
}

bool TconfigGenGridFrame::textEditorTextValidate()
{
    const int row = ActiveCtrlCell.y();
    if (ActiveCtrl() != textEditor)
        return TStringGridFrame::textEditorTextValidate();
    // A time is judged by its own test alone and does not go through the inherited one.
    if (isTimeRow(row))
        return isTimeOfDayText(textEditor->text());
    if (!TStringGridFrame::textEditorTextValidate())
        return false;
    // The limits have been tested by the inherited check; what remains is the comparison with the
    // alert duration in the image. With 20 s there, 19 is accepted and 20 refused. Without an
    // image the text is refused.
    if (isBelowAlertRow(row)) {
        TVorloE2P *image = host().currentImage();
        return image && textEditor->text().trimmed().toInt() < image->dureeAlerte();
    }
    return true;
}

bool TconfigGenGridFrame::textEditorCharValidate(QChar c)
{
    // Characters alone are filtered here, so "::" or "99:99" can be typed; textEditorTextValidate
    // refuses them.
    if (ActiveCtrl() == textEditor && isTimeRow(ActiveCtrlCell.y()))
        return (c >= u'0' && c <= u'9') || c == u':';
    return TStringGridFrame::textEditorCharValidate(c);
}

void TconfigGenGridFrame::textEditorKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (ActiveCtrl() == textEditor && isTimeRow(ActiveCtrlCell.y())) {
        // A colon typed right after the one the editor put is that colon.
        if (key == Qt::Key_Colon && FColonAppended && textEditor->cursorPosition() == 3
            && !textEditor->hasSelectedText()) {
            FColonAppended = false;
            key = 0;
            return;
        }
        // Deleting the colon of "07:" leaves two digits, which textEditorChange would complete
        // again at once. The flag tells it not to, or the colon could never be removed.
        if (key == Qt::Key_Backspace && textEditor->text().size() == 3)
            FRemovingColon = true;
    }
    TStringGridFrame::textEditorKeyDown(key, shift);
}

void TconfigGenGridFrame::textEditorChange()
{
    const int row = ActiveCtrlCell.y();
    if (ActiveCtrl() != textEditor || !(isTimeRow(row) || isBelowAlertRow(row))) {
        TStringGridFrame::textEditorChange();
        return;
    }
    if (isTimeRow(row)) {
        // Two digits typed: the colon follows.
        const QString text = textEditor->text();
        // The flag is read and cleared in one step, so it holds for a single change of the text.
        const bool removingColon = std::exchange(FRemovingColon, false);
        FColonAppended = false;
        if (!text.contains(QLatin1Char(':')) && text.size() == 2 && !removingColon) {
            textEditor->setText(text + QLatin1Char(':'));
            textEditor->setCursorPosition(3);
            // Set after setText, because that changes the text and can run this function again,
            // which clears the flag. The return leaves the verdict to that inner run.
            FColonAppended = true;
            return;
        }
    }
    // An emptied time or duration is refused as a wrong one is.
    QString hint;
    if (!textEditor->textOk()) {
        // While a time is being typed its hint is text 424; a finished window with equal ends gets
        // 289 in testParams.
        hint = isTimeRow(row) ? getApplicationString(424) : rowErrorHint(row);
        // An empty hint means that the text is accepted, so a refused text without a hint needs
        // some text.
        if (hint.isEmpty())
            hint = QStringLiteral("ERROR");
    }
    showEditorVerdict(textEditor, hint);
}

// ------------------------------------------------------------- checks

void TconfigGenGridFrame::markRow(int row, bool inError, const QString &hint)
{
    // The hint is passed on with an error alone, so clearing a mark also clears its text.
    setCellError(valueCol, row, inError ? hint : QString(), inError);
}

void TconfigGenGridFrame::testKitParams()
{
    // The rows are refreshed first, because the check for marked groups skips rows that are hidden
    // or disabled.
    refreshRows();
    testParams(nullptr);
}

bool TconfigGenGridFrame::testParams(TStringGridFrame *sender)
{
    TVorloE2P *image = host().currentImage();
    // FTesting stops a check that is started again from inside itself. Without an image there is
    // nothing to refuse, and the answer is true.
    if (!image || FTesting)
        return true;
    // A page never shown answers from the image all the same (the main
    // window's full check runs it after a read or an open); its cells are
    // marked once it is filled.
    const bool filled = Grid->RowCount() == int(rowTable().size());
    FTesting = true;
    bool result = checkDeclaredRows();
    // A window whose start and end are the same.
    const auto sameTimes = [&](HourOfDay start, HourOfDay stop, const char *startRow, const char *stopRow) {
        // A window that is off is not compared. The flag is removed from the start hour first:
        // start 0x96 and stop 0x16 are both 22 h, so with equal minutes the window is empty and
        // wrong.
        const bool same = (start.hours & 0x80) && (start.hours & 0x7F) == stop.hours && start.minutes == stop.minutes;
        // Both ends are marked, or both cleared, so correcting either one removes the two marks.
        if (filled) {
            markRow(rowOf(startRow), same, getApplicationString(289));
            markRow(rowOf(stopRow), same, getApplicationString(289));
        }
        return !same;
    };
    // The call stands before the && so that it runs even when an earlier check failed; the other
    // way round, its marks would be neither set nor cleared.
    result = sameTimes(image->noSoundStart(), image->noSoundStop(), "quietStart", "quietStop") && result;
    result = sameTimes(image->noLowBattStart(), image->noLowBattStop(), "lowBattStart", "lowBattStop") && result;

    // A group holding a marked row opens, and its header is marked (of the
    // two receiver headers, only the one that fits the model).
    const std::vector<TRowDef> &rows = rowTable();
    const int receiver = rowOf(receiverHeader(image->softMode()));
    for (int header = 0; filled && header < int(rows.size()); ++header) {
        if (rows[header].value.kind != TValueKind::Group
            || ((header == rowOf("pocsagHeader") || header == rowOf("flexHeader")) && header != receiver))
            continue;
        bool marked = false;
        // A marked row counts while its group is folded, but not when its condition hides it or it
        // is disabled.
        for (int r = 0; r < int(rows.size()); ++r)
            marked = marked || (rows[r].group == header && isRowShown(r) && isCellMarked(valueCol, r) && !isRowDisabled(r));
        // Also runs when nothing is marked, which removes a header's former error.
        setCellError(valueCol, header, marked ? getApplicationString(56) : QString(), marked);
        // Groups are opened here but not folded again once the error is gone.
        if (marked && isGroupFolded(header))
            setGroupFolded(header, false);
    }
    // Cleared before the host is called, so a check of this page started from there runs in full.
    FTesting = false;
    // Skipped when another page is the sender; the profiles are told in both cases.
    if (!sender)
        host().testCradleSignaling(this, result);
    host().testProfils(this);
    Grid->viewport()->update();
    return result;
}

// A header whose group holds a marked row stays open.
void TconfigGenGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // A click on such a header does nothing to its fold. An open editor is closed first, which may
    // store its value, and the cell is then refused.
    if (ARow >= 0 && ARow < int(rowTable().size()) && rowTable()[ARow].value.kind == TValueKind::Group
        && isCellInError(valueCol, ARow)) {
        hideActiveCtrl();
        CanSelect = false;
        return;
    }
    TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
}
