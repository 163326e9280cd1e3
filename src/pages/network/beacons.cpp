/*
 * Builds, edits and checks the beacon settings page, a row table bound to the memory image plus a
 * second value beside column 1 for the ID range and the filters. buildRows declares the table;
 * useTableOf swaps it when Quilmar availability changes, and has to run before rows are looked up.
 * Edits go into the image, writeBackPage normalises it, and testParams marks wrong cells and then
 * opens their groups. Two things live in the frame instead of the image: the outdoor tick given
 * before a network is chosen, and the header rows of the groups in error.
 */
#include "pages/network/beacons.h"

#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/base/iotVectorRows.h"
#include "services/iotMessageText.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QAbstractButton>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

using namespace jov::pages;

namespace {

using E = TVorloE2P;

// Column 0 carries the labels, column 1 the values the row table manages, and column 2 the values
// held in FBeside, which this class fills, edits and stores itself.
constexpr int valueCol = 1;
constexpr int besideCol = 2;
constexpr int filterCount = 16;
// Both patrol ID bounds at this value: no ID range.
constexpr quint16 noIdBound = 0xFFFF;
// Outside the 1 to 99 an outdoor network ID may take, so it can mark the network as unused without
// a separate flag.
constexpr quint8 outdoorUnused = 255;
constexpr int messageLength = 26;
constexpr int ackLength = 29;

// The page's own texts, as language files hold them.
const QStringList fixedStrings = {
    QStringLiteral("Balises"),
    QStringLiteral("Longueur utile de l'ID"),
    QStringLiteral("Paramètres du type \"%s\""),
    QStringLiteral("Niveau minimum"),
    QStringLiteral("Temporisation de perte"),
    QStringLiteral("balise de localisation"),
    QStringLiteral("balise de ronde"),
    QStringLiteral("Plage d'ID valide"),
    QStringLiteral("ID : mini, maxi"),
    QStringLiteral("ACK"),
    QStringLiteral("Message de retour positif"),
    QStringLiteral("Filtres Eddystone"),
    QStringLiteral("ID de balise de ronde"),
    QStringLiteral("%s et %s"),
};
// Positions in fixedStrings, so both lists have to change together: a text inserted in the middle
// shifts the ones after it. Entry 0, the page title, has no constant here; sAnd = 13 is the
// fourteenth and last entry.
enum : int {
    sIdLength = 1,
    sTypeParams = 2,
    sLevel = 3,
    sTimeout = 4,
    sLocalisation = 5,
    sPatrol = 6,
    sIdRange = 7,
    sIdBounds = 8,
    sAck = 9,
    sAckReceived = 10,
    sFilters = 11,
    sPatrolId = 12,
    sAnd = 13,
};

QString own(const TStringGridFrame &page, int line) { return page.ownTexts.value(line); }

// The kind is a template argument because the label is handed over as a plain function pointer,
// which can carry no data. With sPatrol the title reads: Paramètres du type "balise de ronde".
template <int kind>
QString typeParamsTitle(const TStringGridFrame &page)
{
    return formatText(own(page, sTypeParams), {own(page, kind)});
}

// The filter types: the list's label and the code stored.
struct TTypeEntry
{
    TLabel label;
    std::uint8_t code;
};
// With the French texts this gives "ACK et balise de localisation", put together from the page's
// own texts so that it follows a loaded language.
QString ackAndLocalisation(const TStringGridFrame &page)
{
    return formatText(own(page, sAnd), {own(page, sAck), own(page, sLocalisation)});
}
// The order here is the order of the list, and the code is what the image stores, so the same
// index can mean different codes: index 2 is 'D' without Quilmar but 2 with it. Convert through
// eddystoneTypeCode and eddystoneTypeIndex with the matching flag.
std::vector<TTypeEntry> typeTable(bool quilmar)
{
    if (!quilmar)
        return {{label::app(140), 0}, {label::own(sPatrol), 'A'}, {label::own(sLocalisation), 'D'}};
    return {{label::app(140), 0},           {label::own(sPatrol), 'A'}, {label::own(sPatrolId), 2},
            {label::own(sLocalisation), 'D'}, {label::own(sAck), 8},      {label::made(&ackAndLocalisation), 'L'}};
}

template <int n>
QString filterLabel(const TStringGridFrame &)
{
    return getApplicationString(18) + QStringLiteral(" %1").arg(n);
}
// Expands the sequence 0 to 15 into pointers to filterLabel<1> to filterLabel<16>, so that
// labels[i] shows the number i + 1.
template <int... n>
constexpr std::array<QString (*)(const TStringGridFrame &), sizeof...(n)> filterLabels(std::integer_sequence<int, n...>)
{
    return {&filterLabel<n + 1>...};
}

// The patrol beacon is in use while one of its vectors has a transport.
bool patrolActive(E &e)
{
    // Activity is worked out from the two transports and not from the stored enabled flag, so the
    // answer stays right even for an image whose flag disagrees with its vectors.
    const T_IoTbeacom_ronde ronde = e.baliseRonde();
    return ronde.messages[0].theType != Iot_t_disabled || ronde.messages[1].theType != Iot_t_disabled;
}

// Every write of the patrol record keeps its flag with its vectors.
void changePatrol(E &e, const std::function<void(T_IoTbeacom_ronde &)> &change)
{
    // Reads the whole record, lets the caller change its part, then writes the whole record back,
    // so the other fields keep their values. The flag is recomputed after the change: with both
    // vectors set to disabled it becomes false, with one transport left it stays true.
    T_IoTbeacom_ronde ronde = e.baliseRonde();
    change(ronde);
    ronde.beacon.enabled = ronde.messages[0].theType != Iot_t_disabled || ronde.messages[1].theType != Iot_t_disabled;
    e.setBaliseRonde(ronde);
}

// The localisation beacon signals nothing itself.
void changeLocalisation(E &e, const std::function<void(TIoTbeacon &)> &change)
{
    // The same read, change and write as for the patrol record, but the enabled flag is the
    // caller's to set. The three "no" flags are cleared after the change, so a caller cannot leave
    // one set.
    TIoTbeacon beacon = e.baliseLocalisation();
    change(beacon);
    beacon.noRing = false;
    beacon.noVibrator = false;
    beacon.noLed = false;
    e.setBaliseLocalisation(beacon);
}

// A single bound at 65535 still counts as a range in use: 0 and 65535 is a range, whose upper
// bound checkBesideValues then marks, while 65535 and 65535 is none.
bool idRangeUsed(E &e) { return !(e.EddystoneRoundIDinf() == noIdBound && e.EddystoneRoundIDsup() == noIdBound); }

// A byte, level or flag of a beacon record.
template <class T>
TRowDef patrolNumber(TLabel label, T TIoTbeacon::*field, TRange range, TLabel unit = {})
{
    // The member pointer selects the field, so one helper serves the ID length, the level and the
    // timeout. Writing through changePatrol keeps the enabled flag in step with the vectors.
    return numberRow(
        label, [field](E &e) { return e.baliseRonde().beacon.*field; },
        [field](E &e, T v) { changePatrol(e, [&](T_IoTbeacom_ronde &r) { r.beacon.*field = v; }); }, range, unit);
}
template <class T>
TRowDef localNumber(TLabel label, T TIoTbeacon::*field, TRange range, TLabel unit = {})
{
    return numberRow(
        label, [field](E &e) { return e.baliseLocalisation().*field; },
        [field](E &e, T v) { changeLocalisation(e, [&](TIoTbeacon &b) { b.*field = v; }); }, range, unit);
}
// A signalling switch of the patrol beacon: ticked while not switched off.
TRowDef patrolSignal(TLabel label, Boolean8 TIoTbeacon::*noField)
{
    // The image stores the negative, the row shows the positive: a stored noRing of true appears
    // as an unticked box, and ticking it stores false.
    return boolRow(
        label, [noField](E &e) { return !bool(e.baliseRonde().beacon.*noField); },
        [noField](E &e, bool on) { changePatrol(e, [&](T_IoTbeacom_ronde &r) { r.beacon.*noField = !on; }); });
}

template <int n>
QString vectorHeader(const TStringGridFrame &)
{
    return formatText(getApplicationString(311), {n});
}

// num counts from 0 while the header shows 1 or 2. The accessors capture num by value, because
// they are called long after this function has returned.
TIotVector lowBattVector(int num)
{
    TIotVector v{[num](E &e) { return e.getIotMsgWithVector(mIoT_beaconLowBatt, num); },
                 [num](E &e, const TIoT_VectorRecipient &r) { e.setIotMsgWithVector(mIoT_beaconLowBatt, num, r); },
                 IotEtypeLowBattBeacon, messageLength};
    v.header = num == 0 ? label::made(&vectorHeader<1>) : label::made(&vectorHeader<2>);
    v.clearOptions = true;
    v.wrapped = true;
    return v;
}

TIotVector patrolVector(int num)
{
    TIotVector v{[num](E &e) { return e.baliseRonde().messages[num]; },
                 [num](E &e, const TIoT_VectorRecipient &r) {
                     // The vector is part of the patrol record, so it is written through
                     // changePatrol. Choosing the first transport thereby also sets the enabled
                     // flag, and removing the last one clears it.
                     changePatrol(e, [&](T_IoTbeacom_ronde &ronde) { ronde.messages[num] = r; });
                 },
                 IotEtypeBeacon, messageLength};
    v.header = num == 0 ? label::made(&vectorHeader<1>) : label::made(&vectorHeader<2>);
    v.wrapped = true;
    return v;
}

// Gives for instance "lowBatt.vector1." for num 0. buildRows names the rows with this prefix and
// testParams finds them again by it, so both have to use this function.
std::string vectorPrefix(const char *message, int num)
{
    return std::string(message) + (num == 0 ? ".vector1." : ".vector2.");
}

// Places a block (its names prefixed) in a group of the page.
void placeInGroup(std::vector<TRowDef> &rows, TRowBlock block, const std::string &prefix, const char *header)
{
    // The block is first laid out in a list of its own, because the group has to be added to its
    // rows alone and not to those already in the table.
    std::vector<TRowDef> placed;
    placeBlock(placed, std::move(block), prefix);
    for (TRowDef &row : placed)
        rows.push_back(std::move(row) | inGroup(header));
}

QString latin1(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

// Works on whole tenths, which avoids rounding: 29 gives 2, the local decimal separator, then 9.
// The cell keeps the plain 29, and this text is made for display and for the editor.
QString voltageText(std::int64_t tenths)
{
    return QString::number(tenths / 10) + TJOVcustomFloatEdit::localeDecimalSeparator()
           + QString::number(std::abs(tenths % 10));
}

// The groups markGroupsInError goes through. A new group of the table has to be named here too, or
// errors in its rows neither mark its header nor open it.
const char *const groupHeaders[] = {"outdoorHeader", "lowBattHeader", "patrolHeader",
                                    "localHeader",   "ackHeader",     "filterHeader"};

} // namespace

TbeaconsFrame *TbeaconsFrame::createBeaconsFrame(TPageHost &host, QWidget *owner)
{
    return create<TbeaconsFrame>(host, owner);
}

TStringGridFrame *TbeaconsFrame::createFrame(QWidget *owner)
{
    return createBeaconsFrame(host(), owner);
}

// Turns a list position into the stored code. A position outside the list, such as -1 for no
// choice, gives 255, which is the code of no entry.
std::uint8_t TbeaconsFrame::eddystoneTypeCode(bool quilmar, int index)
{
    const std::vector<TTypeEntry> table = typeTable(quilmar);
    return index >= 0 && index < int(table.size()) ? table[index].code : 255;
}

// The reverse search, giving 255 for a code the table does not hold. The filter rows use that as
// their error test: code 8 is found at index 4 with Quilmar, but gives 255 without it and marks
// the row.
std::uint8_t TbeaconsFrame::eddystoneTypeIndex(bool quilmar, int code)
{
    const std::vector<TTypeEntry> table = typeTable(quilmar);
    for (int i = 0; i < int(table.size()); ++i)
        if (table[i].code == code)
            return std::uint8_t(i);
    return 255;
}

// Needs an IoT model whose options exclude neither the Vesk transmitter nor Bluetooth; one of the
// two exclusions is enough to hide the page.
bool TbeaconsFrame::pageShown(const TPageContext &context) const
{
    const TModesOptions &options = context.host.modelOptions(context.model);
    return inSoftModeSet(iotModels, context.model) && !options.noVeskTX && !options.noBluetooth;
}

// The feature counts as absent on the button model even when the flag is set, which matches the
// quilmarOn condition of the rows. Without an image the flag alone decides.
bool TbeaconsFrame::quilmar() const
{
    TVorloE2P *image = host().currentImage();
    return host().featureFlag(TFeatureFlag::QuilmarOk) && !(image && image->softMode() == SMVorloButton);
}

// withQuilmar changes the filter types on offer and their check, nothing else. The other Quilmar
// rows are in both tables and are shown or hidden by quilmarOn, so their names can be looked up
// either way.
std::vector<TRowDef> TbeaconsFrame::buildRows(bool withQuilmar)
{
    const TCondition button = onModels({SMVorloButton});
    const TCondition quilmarOn = whenFeature(TFeatureFlag::QuilmarOk) && !button;
    const TCondition outdoorOn = whenImage([this](E &e) { return outdoorInUse(e); });
    // The patrol beacon's rows exist and are checked on the models showing
    // them, while it is in use.
    const TCondition patrolOn = whenImage(patrolActive) && !button;
    // Has no model condition, unlike patrolOn, because the localisation beacon is also offered on
    // the button model.
    const TCondition localOn = whenImage([](E &e) { return bool(e.baliseLocalisation().enabled); });
    const TCondition rangeOn = whenImage(idRangeUsed);
    const TRange level{-126, -30};
    const TLabel dBm = label::fixed("dBm");
    const TLabel seconds = label::fixed("s");

    std::vector<TRowDef> rows = {
        named("bleTime", numberRow(label::app(481), &E::BLEEnableTime, &E::setBLEEnableTime, {1, 255}, seconds))
            | shownWhen{button} | checkedWhen{button},

        // The indoor/outdoor localisation network: an outdoor network ID of
        // 255 leaves it unused. Ticked while the ID is still 255, the ID
        // stays as shown, marked, until the user chooses the network.
        named("outdoorHeader", groupRow(label::app(471))) | shownWhen{!button} | startsFolded{},
        named("outdoorUsed",
              boolRow(label::app(168), [this](E &e) { return outdoorInUse(e); },
                      [this](E &e, bool on) {
                          // The tick alone changes no byte of the image, as there is no valid ID
                          // to write yet. A copy of the bytes is kept instead, and outdoorInUse
                          // takes the tick as given while the image still equals that copy.
                          // Unticking drops the copy and stores 255. With a real ID already stored
                          // no copy is needed.
                          FOutdoorTicked.reset();
                          if (on && e.BeaconExtOutdoorNetworkID() == outdoorUnused)
                              FOutdoorTicked = e.bytes();
                          if (!on)
                              e.setBeaconExtOutdoorNetworkID(outdoorUnused);
                      }))
            | inGroup("outdoorHeader") | shownWhen{!button} | keepsOwnState{},
        named("outdoorId", numberRow(label::app(473), &E::BeaconExtOutdoorNetworkID, &E::setBeaconExtOutdoorNetworkID,
                                     {1, 99}))
            | inGroup("outdoorHeader") | shownWhen{!button} | enabledWhen{outdoorOn},
        named("indoorTimeout", numberRow(label::app(472), &E::BeaconExtIndoorTimeout, &E::setBeaconExtIndoorTimeout,
                                         {1, 255}, label::fixed("mn")))
            | inGroup("outdoorHeader") | shownWhen{!button} | enabledWhen{outdoorOn},
        named("minLevel", numberRow(label::app(474), &E::BeaconExtMinlevel, &E::setBeaconExtMinlevel, level, dBm))
            | inGroup("outdoorHeader") | shownWhen{!button} | enabledWhen{outdoorOn},

        // The alert sent when a beacon's battery runs low.
        named("lowBattHeader", groupRow(label::ofPage("configGenGridFrame", "lowBattHeader"))) | shownWhen{!button}
            | startsFolded{},
        named("lowBattLevel", numberRow(label::app(198), &E::BeaconsLowBatt, &E::setBeaconsLowBatt, {25, 35}))
            | inGroup("lowBattHeader") | shownWhen{!button} | checkedWhen{!button}
            | onSelect{[this](int ACol, int ARow) {
                  // The cell holds tenths of a volt, so it gets the decimal editor instead of the
                  // plain number one; openVoltageEditor and the key handler convert between the
                  // two.
                  openVoltageEditor(ACol, ARow);
                  return true;
              }}
            | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                  // False leaves the label to the normal drawing; the two value columns are
                  // painted completely below.
                  if (ACol == 0)
                      return false;
                  const bool error = ACol == valueCol && isCellInError(valueCol, ARow) && !isRowDisabled(ARow);
                  // A disabled row is not drawn red even if a mark is left on it. Column 2 always
                  // takes the disabled colour, since it holds a reminder of the limits and not a
                  // value.
                  painter.fillRect(rect, error              ? QColor(Qt::red)
                                         : ACol == valueCol ? getRowColor(ARow)
                                                            : colorFromBGR(disabledCellColor()));
                  painter.setPen(error ? Qt::white : ACol == valueCol ? Qt::black : Qt::gray);
                  // Column 1 turns the stored tenths into volts, 29 becoming 2.9 V with a point as
                  // separator. Column 2 shows the limits 2.5 V -> 3.5 V, written here as 25 and
                  // 35; they have to follow the range of this row and the limits of floatEdit.
                  const QString text = ACol == valueCol
                                           ? voltageText(Grid->Cells(valueCol, ARow).toLongLong()) + QStringLiteral(" V")
                                           : voltageText(25) + QStringLiteral(" V -> ") + voltageText(35)
                                                 + QStringLiteral(" V");
                  painter.drawText(rect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                                   text);
                  return true;
              }},
    };
    for (int num = 0; num < 2; ++num)
        placeInGroup(rows, TIotVectorRows::rows(*this, lowBattVector(num)) | shownWhen{!button},
                     vectorPrefix("lowBatt", num), "lowBattHeader");

    // The patrol beacon.
    const TCondition patrol = !button;
    // The beacon's own settings are greyed while patrolOn is false, and those with limits are
    // checked under the same condition, so values left in an unused record raise no error.
    const std::vector<TRowDef> patrolRows = {
        named("patrolHeader", groupRow(label::made(&typeParamsTitle<sPatrol>))) | startsFolded{},
        named("patrolIdLength", patrolNumber(label::own(sIdLength), &TIoTbeacon::idLength, {1, 9}))
            | enabledWhen{patrolOn} | checkedWhen{patrolOn},
        named("patrolLevel", patrolNumber(label::own(sLevel), &TIoTbeacon::level, level, dBm)) | enabledWhen{patrolOn}
            | checkedWhen{patrolOn},
        named("patrolTimeout", patrolNumber(label::own(sTimeout), &TIoTbeacon::timeout, {1, 255}, seconds))
            | enabledWhen{patrolOn} | checkedWhen{patrolOn},
        // Ticking it while both bounds stand at 65535 starts from 0 and 0.
        named("idRangeUsed", boolRow(label::own(sIdRange), idRangeUsed,
                                     [](E &e, bool on) {
                                         // Unticking writes both bounds, because idRangeUsed reads
                                         // the range as off only when both stand at 65535.
                                         if (!on) {
                                             e.setEddystoneRoundIDinf(noIdBound);
                                             e.setEddystoneRoundIDsup(noIdBound);
                                             return;
                                         }
                                         // Each bound is tested on its own, so a bound already
                                         // valid is kept: 65535 and 200 become 0 and 200.
                                         if (e.EddystoneRoundIDinf() == noIdBound)
                                             e.setEddystoneRoundIDinf(0);
                                         if (e.EddystoneRoundIDsup() == noIdBound)
                                             e.setEddystoneRoundIDsup(0);
                                     }))
            | shownWhen{quilmarOn} | enabledWhen{patrolOn}
            | normalises{"in use, a bound left at 65535 starts from 0"},
        // The lower bound; the upper one beside it.
        named("idRange", numberRow(label::own(sIdBounds), &E::EddystoneRoundIDinf, &E::setEddystoneRoundIDinf, {0, 511}))
            | shownWhen{quilmarOn} | enabledWhen{patrolOn && rangeOn},
        // A vector header: its title over columns 1 and 2, its label cell blank.
        named("signalHeader", groupRow(label::app(215)))
            | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                  return TIotVectorRows::drawVectorHeader(*this, ACol, ARow, painter, rect, false);
              }},
        named("patrolRing", patrolSignal(label::app(20), &TIoTbeacon::noRing)) | enabledWhen{patrolOn},
        named("patrolVibrator", patrolSignal(label::app(23), &TIoTbeacon::noVibrator)) | enabledWhen{patrolOn},
        named("patrolLed", patrolSignal(label::fixed("LED"), &TIoTbeacon::noLed)) | enabledWhen{patrolOn},
    };
    // The header is the group, so it takes the model condition but is not placed inside itself.
    for (const TRowDef &row : patrolRows)
        rows.push_back(row.name == "patrolHeader" ? row | shownWhen{patrol}
                                                  : row | inGroup("patrolHeader") | shownWhen{patrol});
    // These rows have no condition on patrolOn: choosing a transport here is what puts the beacon
    // in use, so greying them would leave no way to turn it on.
    for (int num = 0; num < 2; ++num)
        placeInGroup(rows, TIotVectorRows::rows(*this, patrolVector(num)) | shownWhen{patrol}, vectorPrefix("patrol", num),
                     "patrolHeader");

    // The localisation beacon (the only group of the button model).
    rows.push_back(named("localHeader", groupRow(label::made(&typeParamsTitle<sLocalisation>))) | startsFolded{});
    // The rows are copied out of the braces, as the elements of an initializer list are constant
    // and cannot be moved from. The tick itself has no enabling condition, since the three rows
    // below depend on it.
    for (TRowDef row : {
             named("localUsed", boolRow(label::app(168), [](E &e) { return bool(e.baliseLocalisation().enabled); },
                                        [](E &e, bool on) { changeLocalisation(e, [&](TIoTbeacon &b) { b.enabled = on; }); })),
             named("localIdLength", localNumber(label::own(sIdLength), &TIoTbeacon::idLength, {1, 9}))
                 | enabledWhen{localOn} | checkedWhen{localOn},
             named("localLevel", localNumber(label::own(sLevel), &TIoTbeacon::level, level, dBm))
                 | enabledWhen{localOn} | checkedWhen{localOn},
             named("localTimeout", localNumber(label::own(sTimeout), &TIoTbeacon::timeout, {1, 255}, seconds))
                 | enabledWhen{localOn} | checkedWhen{localOn},
         })
        rows.push_back(std::move(row) | inGroup("localHeader"));

    // The beacon ACK (Quilmar).
    const auto ackText = [this, quilmarOn](TLabel label, QByteArray (E::*get)(), void (E::*set)(const QByteArray &)) {
        // The image keeps these texts as short strings. Reading converts them to a QString;
        // writing first passes the text through fitE2PString and then converts it back. The
        // accessors are member pointers, so the sent and the received text share this code.
        TRowDef row = iotMessageRow(
            label, [get](E &e) { return shortStringToString((e.*get)()); },
            [set](E &e, const QString &text) { (e.*set)(stringToShortString(fitE2PString(text))); }, IotEtypeBeacon,
            ackLength, TCharCheck::ShortText);
        // Drawn and edited as the vectors' messages: over both value
        // columns, wrapped.
        row.value.editorColumns = 2;
        return std::move(row) | inGroup("ackHeader") | shownWhen{quilmarOn}
               | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                     return TIotVectorRows::drawWrappedMessage(*this, ACol, ARow, painter, rect);
                 }};
    };
    rows.push_back(named("ackHeader", groupRow(label::made(&typeParamsTitle<sAck>))) | shownWhen{quilmarOn}
                   | startsFolded{});
    rows.push_back(named("ackLimit", numberRow(label::own(sLevel), &E::NordicACKlimit, &E::setNordicACKlimit, level, dBm))
                   | inGroup("ackHeader") | shownWhen{quilmarOn} | checkedWhen{quilmarOn});
    rows.push_back(named("ackSend", ackText(label::app(264), &E::NordicACKsend, &E::setNordicACKsend)));
    rows.push_back(named("ackReceived", ackText(label::own(sAckReceived), &E::NordicACKrcv, &E::setNordicACKrcv)));

    // The Eddystone filters: the type in column 1, the filter text beside.
    rows.push_back(named("filterHeader", groupRow(label::own(sFilters))) | shownWhen{!button} | startsFolded{});
    rows.push_back(named("filterTitles", customRow(label::none()))
                   | onFill{[this](int, int ARow) {
                         // The titles are put into the cells at fill time and the drawing below
                         // reads them back from there, so an empty cell would draw an empty title.
                         Grid->setCells(valueCol, ARow, getApplicationString(314));
                         Grid->setCells(besideCol, ARow, getApplicationString(449));
                     }}
                   | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int) {
                         painter.fillRect(rect, colorFromBGR(0xC77301));
                         if (ACol == 0)
                             return true;
                         QFont font = painter.font();
                         font.setBold(true);
                         painter.setFont(font);
                         painter.setPen(Qt::white);
                         painter.drawText(rect.adjusted(10, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                                          Grid->Cells(ACol, ARow));
                         return true;
                     }}
                   | inGroup("filterHeader") | shownWhen{!button});
    // Built from the same table and flag as the row check further down. If the two differed, a
    // type offered in the list could be marked as an error once chosen.
    std::vector<TListItem> types;
    for (const TTypeEntry &entry : typeTable(withQuilmar))
        types.push_back({entry.label, entry.code});
    // Static because the labels depend on nothing but the filter number; the pointers serve again
    // when the table is rebuilt.
    static const auto labels = filterLabels(std::make_integer_sequence<int, filterCount>{});
    // Row names count from 1 and image filters from 0: "filter1" is mask 0 and "filter16" is mask
    // 15. FBeside and checkBesideValues build the names in the same way.
    for (int i = 0; i < filterCount; ++i) {
        const std::string name = "filter" + std::to_string(i + 1);
        rows.push_back(named(name, listRow(label::made(labels[i]), [i](E &e) { return e.getEddystoneMask(i).atype; },
                                           [i](E &e, std::uint8_t code) {
                                               // Type and text share one record, so it is read
                                               // first and written back whole; writing a fresh one
                                               // would lose the filter's text.
                                               T_EddystoneMask mask = e.getEddystoneMask(i);
                                               mask.atype = code;
                                               e.setEddystoneMask(i, mask);
                                           },
                                           types))
                       | inGroup("filterHeader") | shownWhen{!button} | rowCheck{[withQuilmar, i](const TPageContext &c) {
                             // The button model shows no filter.
                             return c.model != SMVorloButton
                                            && eddystoneTypeIndex(withQuilmar, c.image.getEddystoneMask(i).atype) == 255
                                        ? getApplicationString(56)
                                        : QString();
                         }});
    }
    return rows;
}

void TbeaconsFrame::useTableOf(bool withQuilmar)
{
    // Cheap to call often: the table is rebuilt the first time and afterwards only when the flag
    // differs. Row numbers from before a rebuild should not be kept, which is why rows are found
    // by name.
    if (FTableBuilt && FTableQuilmar == withQuilmar)
        return;
    FTableBuilt = true;
    FTableQuilmar = withQuilmar;
    setRowTable(buildRows(withQuilmar), {.before = fixedStrings, .after = {}, .name = "fixedStrings"});
    initGridErrorsHint(3, int(rowTable().size()));
}

void TbeaconsFrame::finishCreate()
{
    TStringGridFrameWithIotMsgParams::finishCreate();
    setObjectName(QStringLiteral("beaconsFrame"));
    doc_Ref = 34;
    // Escape in an editor checks the page again; nothing is written.
    escapeEnds = TEscapeEnds::check;
    FMsgFieldEnabledType = IotEtypeBeacon;
    FBtnTextEditorColNum = valueCol;
    FAListBoxColNum = besideCol;
    labelsRightAligned = true;
    // A group header has bold top and bottom lines, and its fold arrow
    // even while it is marked.
    titleLines = TTitleLines::topAndBottom;
    markedTitlesKeepArrow = true;
    setTitle(getApplicationString(304));
    // The rows take their own labels from these texts by number.
    setOwnTexts(fixedStrings, "fixedStrings");
    useTableOf(quilmar());

    // The values beside column 1's.
    TValueDef upper;
    // The limit here is the fixed 0 to 511. That the bound is not below the lower one depends on
    // the image, so textEditorTextValidate and checkBesideValues test it.
    upper.kind = TValueKind::Number;
    upper.range = {0, 511};
    upper.getNumber = [](E &e, int) { return std::int64_t(e.EddystoneRoundIDsup()); };
    upper.setNumber = [](E &e, int, std::int64_t v) { e.setEddystoneRoundIDsup(quint16(v)); };
    // The list is filled once, while the row table can be rebuilt. It therefore keeps row names
    // instead of numbers, and besideValueAt resolves them each time.
    FBeside.push_back({"idRange", upper, [](E &) { return true; }});
    for (int i = 0; i < filterCount; ++i) {
        TValueDef mask;
        mask.kind = TValueKind::Text;
        mask.maxLength = 9;
        mask.charCheck = TCharCheck::Latin1;
        mask.getText = [i](E &e, int) { return latin1(e.getEddystoneMask(i).mask); };
        mask.setText = [i](E &e, int, const QString &text) {
            // As for the type, the record is read before it is written, so storing the text leaves
            // the filter's type alone.
            T_EddystoneMask m = e.getEddystoneMask(i);
            m.mask = text.toLatin1();
            e.setEddystoneMask(i, m);
        };
        // Type 0 means the filter is not used, and its text cell is then greyed. The test reads
        // the image, so the cell opens as soon as another type has been stored.
        FBeside.push_back({"filter" + std::to_string(i + 1), mask, [i](E &e) { return e.getEddystoneMask(i).atype != 0; }});
    }
    // This handler answers for the whole grid, so it also has to pass on the row table's own
    // answer; without kitCellDisabled the greyed rows would no longer count as disabled here.
    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
        value = kitCellDisabled(c, r) || (c == besideCol && besideDisabled(r));
    };

    // One digit before the separator and one after it cover the whole range of 2.5 to 3.5 V, which
    // is 25 to 35 in the image.
    floatEdit = new TJOVFloatEdit(Grid->viewport());
    floatEdit->setObjectName(QStringLiteral("floatEdit"));
    floatEdit->setIntegerCharsLength(1);
    floatEdit->setDecimalCharsLength(1);
    floatEdit->setAcceptDualSeparator(true);
    floatEdit->setMin(2.5);
    floatEdit->setMax(3.5);
    floatEdit->setInsideHelpText(getApplicationString(5));
    floatEdit->setInsideHelpActive(true);
    floatEdit->hide();
    // While typing, a text the level cannot take (empty, a separator alone,
    // outside 2.5 .. 3.5 V) turns the editor red and is told.
    floatEdit->OnChange = [this](QWidget *) {
        if (ActiveCtrl() != floatEdit)
            return;
        double volts = 0;
        // An empty text gets application text 5 and another refused one gets text 56. An accepted
        // level passes an empty text, which stands for no error.
        showEditorVerdict(floatEdit, typedVolts(volts)                       ? QString()
                                     : floatEdit->text().trimmed().isEmpty() ? getApplicationString(5)
                                                                             : getApplicationString(56));
    };
    floatEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        switch (key) {
        // Escape closes the editor without touching the cell or the image. The check then runs
        // again, so the marks show the value that was stored before.
        case Qt::Key_Escape:
            key = 0;
            floatEdit->hide();
            FActiveCtrl = nullptr;
            clearErrorSignal();
            testParams(true);
            Grid->setFocus();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Setting the key to 0 marks it as dealt with here. The cell position and the verdict
            // are taken before the editor is hidden, as closing it could change what they are read
            // from.
            key = 0;
            const QPoint cell = ActiveCtrlCell;
            double volts = 0;
            const bool valid = typedVolts(volts);
            floatEdit->hide();
            FActiveCtrl = nullptr;
            // A refused level is dropped as the editor closes: told once more.
            if (valid)
                clearErrorSignal();
            else
                closeErrorSignal();
            if (valid) {
                // Rounded and not cut off, because a decimal such as 2.9 has no exact binary form
                // and ten times it could fall just under the whole number. 2.9 V is stored as 29.
                Grid->setCells(cell.x(), cell.y(), QString::number(std::lround(volts * 10)));
                if (writeKitCell(cell.x(), cell.y()))
                    kitValueWritten();
            }
            // Runs for a refused level too, so the marks match the unchanged image once the editor
            // is gone.
            testParams(true);
            Grid->setFocus();
            break;
        }
        default:
            break;
        }
    };

    // The legend of the fields the page's messages may carry.
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] {
        // Collects the fields allowed for a low-battery message and lends them to the call below.
        // The list is emptied afterwards, since a second click would otherwise add the same fields
        // again.
        for (int f = 0; f < iotMsgFieldCount; ++f)
            if (isIotMsgFieldEnabled(TIot_MsgFields(f), IotEtypeLowBattBeacon))
                AcceptedIot_MsgFields.push_back(TIot_MsgFields(f));
        btnTextEditorLeftButtonClick(documentHelpBtn);
        AcceptedIot_MsgFields.clear();
    });
}

bool TbeaconsFrame::outdoorInUse(TVorloE2P &image) const
{
    // Two ways to be in use: a stored ID other than 255, or a tick given on 255 while the image
    // still has exactly the bytes kept at that time. Another image with different bytes therefore
    // drops the tick by itself, and writeBackPage has to renew the copy after an edit.
    return image.BeaconExtOutdoorNetworkID() != outdoorUnused || (FOutdoorTicked && *FOutdoorTicked == image.bytes());
}

void TbeaconsFrame::initGrid()
{
    // The table has to be the right one before the base class builds the grid from it. The groups
    // in error are row numbers of the former grid, so they are forgotten here and found again by
    // the next check.
    useTableOf(quilmar());
    FGroupsInError.clear();
    TStringGridFrameWithIotMsgParams::initGrid();
    Grid->setColWidths(0, 170);
    Grid->setColWidths(valueCol, quilmar() ? 255 : 235);
    Grid->setColWidths(besideCol, 215);
}

void TbeaconsFrame::initGroupedRows()
{
    TStringGridFrameWithIotMsgParams::initGroupedRows();
    // The button model shows the localisation beacon alone: open.
    TVorloE2P *image = host().currentImage();
    // Done after the base class has set up the groups, because the header is declared as folded at
    // the start and would otherwise hide the one group this model shows.
    if (image && image->softMode() == SMVorloButton)
        setGroupFolded(rowOf("localHeader"), false);
}

const TbeaconsFrame::TBesideValue *TbeaconsFrame::besideValueAt(int ARow) const
{
    // Resolves the names against the present table at each call, so the answer stays right after a
    // rebuild. Null means that the row has nothing of this class in column 2.
    for (const TBesideValue &beside : FBeside)
        if (rowOf(beside.row) == ARow)
            return &beside;
    return nullptr;
}

// The value beside a type (a filter's text, the upper bound) is chosen by a
// click as the type is, and reached by the keys.
bool TbeaconsFrame::kitCellSelectable(int ACol, int ARow) const
{
    if (ACol == besideCol && besideValueAt(ARow))
        return !besideDisabled(ARow);
    return TStringGridFrameWithIotMsgParams::kitCellSelectable(ACol, ARow);
}

bool TbeaconsFrame::besideDisabled(int ARow) const
{
    const TBesideValue *beside = besideValueAt(ARow);
    TVorloE2P *image = host().currentImage();
    // False for a row without a value beside it, so callers have to ask besideValueAt when the
    // difference matters. Where there is one, a missing image, a disabled row or an unused filter
    // disables it.
    return beside && (!image || isRowDisabled(ARow) || !beside->enabled(*image));
}

void TbeaconsFrame::fillBesideValues()
{
    TVorloE2P *image = host().currentImage();
    // A grid whose row count differs from the table has not been filled from it yet, and a row
    // number found by name could then point at the wrong line or past the end.
    if (!image || Grid->RowCount() != int(rowTable().size()))
        return;
    for (const TBesideValue &beside : FBeside) {
        const int row = rowOf(beside.row);
        Grid->setCells(besideCol, row,
                       beside.value.kind == TValueKind::Number ? QString::number(beside.value.getNumber(*image, 0))
                                                               : beside.value.getText(*image, 0));
    }
}

bool TbeaconsFrame::storeBesideValue(int ARow)
{
    const TBesideValue *beside = besideValueAt(ARow);
    TVorloE2P *image = host().currentImage();
    if (!beside || !image)
        return false;
    const QString text = Grid->Cells(besideCol, ARow);
    // Returns false without touching the image when the text is refused. An upper bound of 65535,
    // shown while no range is used, lies above 511 and so is left as stored. Whether it is below
    // the lower bound is not asked here.
    if (beside->value.kind == TValueKind::Number) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < beside->value.range.min || value > beside->value.range.max)
            return false;
        beside->value.setNumber(*image, 0, value);
    } else {
        if (!textIsValid(beside->value, text, image->alphabet()))
            return false;
        beside->value.setText(*image, 0, text);
    }
    return true;
}

void TbeaconsFrame::writeBackAllRows()
{
    if (Grid->RowCount() != int(rowTable().size()))
        return;
    // Rows of height 0 are hidden and marked cells hold a refused value; both are skipped so that
    // the image keeps what it has. A single value storeBesideValue refuses does not stop the
    // others.
    for (const TBesideValue &beside : FBeside)
        if (const int row = rowOf(beside.row); Grid->RowHeights(row) > 0 && !isCellInError(besideCol, row))
            storeBesideValue(row);
}

void TbeaconsFrame::openVoltageEditor(int ACol, int ARow)
{
    // As high as its row: the bar below stays in view.
    floatEdit->resize(std::max(Grid->ColWidths(ACol), 20), std::max(Grid->RowHeights(ARow), 1));
    // The editor is attached to the cell before its text is set. The change handler ignores the
    // edit unless it is the active control, so the first text would otherwise get no verdict.
    showACtrlOnGrid(floatEdit, ACol, ARow, ACol, ARow, QString());
    // The volts with their one decimal, as the cell shows them.
    floatEdit->setText(voltageText(Grid->Cells(ACol, ARow).toLongLong()));
    floatEdit->selectAll();
    floatEdit->setFocus();
}

bool TbeaconsFrame::typedVolts(double &volts)
{
    // The edit takes an empty text, a sign or a separator alone as valid
    // while typing; none of them is a level.
    volts = 0;
    // On this path volts stays 0. For a number outside the limits the result is false as well but
    // volts holds that number, so callers have to go by the returned value.
    if (floatEdit->text().trimmed().isEmpty() || !floatEdit->textOk())
        return false;
    volts = floatEdit->FloatResult();
    return volts >= floatEdit->Min() && volts <= floatEdit->Max();
}

void TbeaconsFrame::openBesideEditor(int ARow)
{
    // The pointer is used without a test: the caller has to make sure the row has a value beside
    // it, as GridSelectCell does before it comes here.
    const TBesideValue *beside = besideValueAt(ARow);
    textEditor->resize(std::max(Grid->ColWidths(besideCol), 20), textEditor->height());
    showACtrlOnGrid(textEditor, besideCol, ARow, besideCol, ARow, QString());
    // Set before the text goes in, because the character and text checks use this flag to choose
    // between the rules of column 2 and those of the base class.
    FBesideEditor = true;
    // Three characters are enough for the highest bound, 511. A filter's text takes its own limit
    // of 9.
    textEditor->setMaxLength(beside->value.kind == TValueKind::Number ? 3 : beside->value.maxLength);
    textEditor->setText(Grid->Cells(besideCol, ARow));
    textEditor->selectAll();
    // Called directly so that the text just loaded is judged at once, even if setting it changed
    // nothing.
    textEditorChange();
}

bool TbeaconsFrame::textEditorCharValidate(QChar c)
{
    // The same edit serves column 1 and the message texts, so without the flag the question goes
    // to the base class.
    if (!FBesideEditor)
        return TStringGridFrameWithIotMsgParams::textEditorCharValidate(c);
    const TBesideValue *beside = besideValueAt(ActiveCtrlCell.y());
    if (!beside)
        return true;
    // Digits alone, with no sign, since a bound cannot be negative. The other values here are
    // filter texts, tested against their declared character set.
    if (beside->value.kind == TValueKind::Number)
        return c >= u'0' && c <= u'9';
    TVorloE2P *image = host().currentImage();
    return charIsAccepted(beside->value.charCheck, c, image ? image->alphabet() : AlphaVWP);
}

bool TbeaconsFrame::textEditorTextValidate()
{
    if (!FBesideEditor)
        return TStringGridFrameWithIotMsgParams::textEditorTextValidate();
    const TBesideValue *beside = besideValueAt(ActiveCtrlCell.y());
    TVorloE2P *image = host().currentImage();
    if (!beside || !image)
        return true;
    const QString text = textEditor->text();
    if (beside->value.kind == TValueKind::Number) {
        // The upper bound is not below the lower one.
        bool ok = false;
        const int value = text.toInt(&ok);
        // With a lower bound of 100 in the image, 99 and 512 are refused while 100 and 511 pass.
        // An empty text fails the conversion and is refused too.
        return ok && value >= image->EddystoneRoundIDinf() && value <= beside->value.range.max;
    }
    return textIsValid(beside->value, text, image->alphabet());
}

void TbeaconsFrame::hideActiveCtrl()
{
    if (FBesideEditor && ActiveCtrl() == textEditor) {
        // Cell, verdict and text are read before the base class closes the editor, since they may
        // not be readable afterwards. A hidden editor or a refused text stores nothing.
        const QPoint cell = ActiveCtrlCell;
        const bool store = textEditor->isVisible() && textEditor->textOk();
        const QString text = textEditor->text();
        // Cleared before the base call, so that the base class and the next use of this edit
        // follow the normal rules again.
        FBesideEditor = false;
        TStringGridFrameWithIotMsgParams::hideActiveCtrl();
        if (store) {
            const QString before = Grid->Cells(besideCol, cell.y());
            Grid->setCells(besideCol, cell.y(), text);
            // storeBesideValue reads its text from the cell, which is why the new text is put
            // there first. If it is refused after all, the former text goes back, so the cell does
            // not show something the image lacks.
            if (storeBesideValue(cell.y()))
                kitValueWritten();
            else
                Grid->setCells(besideCol, cell.y(), before);
        }
        return;
    }
    if (ActiveCtrl() == floatEdit) {
        // Closing the voltage editor this way drops what was typed; a level is stored by the keys
        // handled in OnKeyDown, Enter among them.
        floatEdit->hide();
        FActiveCtrl = nullptr;
        clearErrorSignal();
        return;
    }
    TStringGridFrameWithIotMsgParams::hideActiveCtrl();
}

bool TbeaconsFrame::kitEditorAccepts()
{
    // The voltage editor has its own verdict because the level needs the limits as well as a
    // well-formed text. It has to be visible too, so a hidden one is not taken as an accepted
    // entry.
    if (ActiveCtrl() == floatEdit) {
        double volts = 0;
        return floatEdit->isVisible() && typedVolts(volts);
    }
    return TStringGridFrameWithIotMsgParams::kitEditorAccepts();
}

void TbeaconsFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // A group whose rows are in error stays open.
    if (std::find(FGroupsInError.begin(), FGroupsInError.end(), ARow) != FGroupsInError.end()) {
        // The list holds header rows, so this refuses the click that would fold the group. It
        // comes before the other cases, and an open editor is still closed first.
        hideActiveCtrl();
        CanSelect = false;
        return;
    }
    if (ACol == besideCol && besideValueAt(ARow)) {
        // The open editor is closed before the state of the cell is asked, because closing it may
        // store a value that enables or disables this cell, such as the type of the same filter.
        hideActiveCtrl();
        CanSelect = !besideDisabled(ARow) && Grid->RowHeights(ARow) > 0;
        if (CanSelect)
            openBesideEditor(ARow);
        return;
    }
    TStringGridFrameWithIotMsgParams::GridSelectCell(ACol, ARow, CanSelect);
}

void TbeaconsFrame::normaliseIdRange(TVorloE2P &image)
{
    // Without the Quilmar plug-in the patrol beacon knows no ID range (the
    // button model's page holds no patrol beacon: its bytes stay as they are).
    if (quilmar() || !inSoftModeSet(iotModels, image.softMode()) || image.softMode() == SMVorloButton)
        return;
    // A bound already at 65535 is not written again, so calling this on a normalised image changes
    // nothing.
    if (image.EddystoneRoundIDinf() != noIdBound)
        image.setEddystoneRoundIDinf(noIdBound);
    if (image.EddystoneRoundIDsup() != noIdBound)
        image.setEddystoneRoundIDsup(noIdBound);
}

bool TbeaconsFrame::checkBesideValues(TVorloE2P &image)
{
    // The verdict is worked out from the image in any case. The cells are marked only when the
    // grid matches the table, so the check also serves before the page has been filled.
    const bool marking = Grid->RowCount() == int(rowTable().size());
    bool ok = true;
    // An empty hint clears the mark, so it is called for the correct cells as well; leaving them
    // out would keep an error from an earlier check on display.
    const auto mark = [&](int row, const QString &hint) {
        if (marking)
            setCellError(besideCol, row, hint, !hint.isEmpty());
        ok = ok && hint.isEmpty();
    };
    const bool button = image.softMode() == SMVorloButton;
    // The upper bound, from the lower one to 511.
    QString rangeHint;
    if (quilmar() && patrolActive(image) && idRangeUsed(image)) {
        // With a lower bound of 300 and an upper one of 200 the hint gives 300 to 511. A lower
        // bound above 511, say 600, is cut to 511 in the hint so that the range shown is not
        // reversed.
        const int lower = image.EddystoneRoundIDinf();
        const int upper = image.EddystoneRoundIDsup();
        if (upper < lower || upper > 511)
            rangeHint = jov::pages::rangeHintText(std::min(lower, 511), 511);
    }
    mark(rowOf("idRange"), rangeHint);
    // A filter in use needs its text.
    for (int i = 0; i < filterCount; ++i) {
        const T_EddystoneMask mask = image.getEddystoneMask(i);
        // A filter of type 0 may have an empty text. On the button model the filters are not
        // shown, so they are passed as correct and their marks cleared.
        mark(rowOf("filter" + std::to_string(i + 1)),
             !button && mask.atype != 0 && mask.mask.isEmpty() ? getApplicationString(5) : QString());
    }
    return ok;
}

void TbeaconsFrame::markGroupsInError()
{
    if (Grid->RowCount() != int(rowTable().size()))
        return;
    std::unique_ptr<TPageContext> context;
    if (!pageContext(context))
        return;
    FGroupsInError.clear();
    for (const char *name : groupHeaders) {
        const int header = rowOf(name);
        bool inError = false;
        // Reads the marks the earlier checks left in the state column, so it has to run after
        // them. Hidden and disabled rows do not count, and the search stops at the first error
        // found.
        for (int r = 0; r < int(rowTable().size()) && !inError; ++r)
            inError = rowTable()[r].group == header && rowTable()[r].shown(*context) && !isRowDisabled(r)
                      && !Grid->Cells(stateCol(), r).isEmpty();
        setCellError(valueCol, header, inError ? getApplicationString(56) : QString(), inError);
        if (inError) {
            // The row number is kept so that GridSelectCell refuses to fold the group, and a group
            // already folded is opened to bring the wrong cell into view.
            FGroupsInError.push_back(header);
            if (isGroupFolded(header))
                setGroupFolded(header, false);
        }
    }
}

bool TbeaconsFrame::testParams(bool testOutdoorNetworkID)
{
    TVorloE2P *image = host().currentImage();
    // With no image there is nothing to be wrong, so the page counts as correct.
    if (!image)
        return true;
    // The feature or the model may have changed since the last call, and the checks below look
    // rows up by name in the table.
    useTableOf(quilmar());
    const bool marking = Grid->RowCount() == int(rowTable().size());
    bool ok = checkDeclaredRows();
    const bool button = image->softMode() == SMVorloButton;
    // The vectors of the low-battery alert and, while it is in use, of the
    // patrol beacon.
    for (int num = 0; num < 2; ++num) {
        // The check stands to the left of the "and" on purpose: it also sets the marks, and with
        // ok first, an earlier error would skip it and leave old marks in place.
        if (!button)
            ok = TIotVectorRows::check(*this, lowBattVector(num), *image, vectorPrefix("lowBatt", num)) && ok;
        if (!button && patrolActive(*image))
            ok = TIotVectorRows::check(*this, patrolVector(num), *image, vectorPrefix("patrol", num)) && ok;
        else
            TIotVectorRows::clearMarks(*this, vectorPrefix("patrol", num));
    }
    // The same order again, so the values of column 2 are marked whatever the result so far.
    ok = checkBesideValues(*image) && ok;
    host().testRecipientsMessagesFields(this);
    // Rows whose unused value lies outside their limits (an outdoor network
    // ID of 255, patrol ID bounds of 65535) are held to them only while in
    // use; greyed otherwise, their marks are neither shown nor counted.
    const auto checkInUse = [&](const char *name) {
        // The name has to exist in the table, as the pointer is used without a test. The value is
        // read from the image and not from the cell, so the verdict concerns what is stored.
        const TRowDef *row = rowDef(name);
        const bool valid = storedIsValid(row->value, row->value.getNumber(*image, 0));
        if (marking)
            setCellError(valueCol, rowOf(name), valid ? QString() : rangeHint(row->value), !valid);
        ok = ok && valid;
    };
    // The outdoor network, when asked.
    if (testOutdoorNetworkID && !button && outdoorInUse(*image))
        for (const char *name : {"outdoorId", "indoorTimeout", "minLevel"})
            checkInUse(name);
    // Checks the lower bound against 0 to 511; the upper one was checked by checkBesideValues
    // under the same conditions. A lower bound of 65535 next to a real upper one is caught here.
    if (quilmar() && patrolActive(*image) && idRangeUsed(*image))
        checkInUse("idRange");
    // Comes after the other checks because it gathers their marks into the group headers.
    markGroupsInError();
    host().updateSaveAndProgEnabled(false);
    return ok;
}

void TbeaconsFrame::writeBackPage()
{
    // Every write leaves the patrol ID bounds at 65535 without Quilmar.
    if (TVorloE2P *image = host().currentImage()) {
        // Normalising may change bytes, so it comes before the copy below. A copy taken first
        // would no longer equal the image, and the tick would disappear although no network was
        // chosen.
        normaliseIdRange(*image);
        // The outdoor network's tick given on 255 holds for the image as
        // this page leaves it, until a network is chosen.
        if (FOutdoorTicked) {
            if (image->BeaconExtOutdoorNetworkID() == outdoorUnused)
                FOutdoorTicked = image->bytes();
            else
                FOutdoorTicked.reset();
        }
    }
}

const char *TbeaconsFrame::writeBackNormalises() const
{
    // Null means that a write-back leaves the values as they are; otherwise the text names the
    // change made by normaliseIdRange.
    return quilmar() ? nullptr : "without Quilmar every write-back leaves the patrol ID bounds at 65535 (no ID range)";
}

void TbeaconsFrame::testKitParams()
{
    // Keeps a call that comes back here during the check from starting a second one inside the
    // first.
    if (FTesting)
        return;
    FTesting = true;
    // Column 2 is refreshed from the image before the check, so the marks set next belong to the
    // values on display.
    fillBesideValues();
    testParams(true);
    FTesting = false;
}
