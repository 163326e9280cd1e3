#include "pages/general/configGenGridFrame.h"

#include "pages/general/cradleRows.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "device/vorloRecords.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "services/timeZones.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace jov::pages;

namespace {

constexpr TColor errorColour = 0x0000FF;
constexpr int valueCol = 1;
constexpr int unitCol = 2;

// Models of the page's conditions.
constexpr TSoftModeSet flexReceiverModels = flexAddressModels;
constexpr TSoftModeSet iotModels = stm32ImageModels;
constexpr TSoftModeSet frequencyModels =
    softModeSet({2, 4, 5, 7, 10, 12, 15, 16, 18, 19, 21, 22, 24, 25, 27, 28, 29, 31, 32, 33});
constexpr TSoftModeSet bch2Models =
    softModeSet({1, 2, 3, 4, 5, 10, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33});
constexpr TSoftModeSet lowBattSignalModels = softModeSet({12, 16, 18, 19, 24, 25, 28, 29, 32});
constexpr TSoftModeSet infoBoxModels = softModeSet({2, 4, 5, 10, 12, 15, 18, 21, 22, 27, 28, 31});
constexpr TSoftModeSet exactFrequencyModels = softModeSet({5, 21});

// The own-text lines: labels 0-56, then the lists' entries.
constexpr int ownBauds = 57;        // 3
constexpr int ownSpacing = 60;      // 3
constexpr int ownRejection = 63;    // 10
constexpr int ownReminder = 73;     // 5
constexpr int ownReminders = 78;    // 27
constexpr int ownCompare = 105;     // 6
constexpr int ownInhibition = 111;  // 10
constexpr int ownLowBatt = 121;     // 10
constexpr int ownProfile = 131;     // 5 ("1" to "5")
constexpr int ownColour = 136;      // 7 ("1" to "7")
constexpr int ownSeconds = 143;     // "s"
constexpr int ownCount = 144;

constexpr std::array<int, 10> inhibitionDelays{0, 15, 30, 45, 60, 120, 180, 240, 300, 360};
constexpr std::array<int, 10> lowBattAlertPeriods{0, 1, 2, 3, 4, 15, 30, 45, 60, 75};

// The groups: header row, first and last row.
struct TGroup
{
    int header, first, last;
};
constexpr std::array<TGroup, 12> groups{{{8, 9, 12},
                                         {13, 15, 24},
                                         {14, 15, 24},
                                         {25, 26, 29},
                                         {30, 31, 34},
                                         {35, 36, 37},
                                         {38, 39, 41},
                                         {42, 43, 49},
                                         {50, 51, 52},
                                         {53, 54, 56},
                                         {57, 58, 61},
                                         {62, 63, 67}}};

int groupOf(int row)
{
    for (const TGroup &g : groups)
        if (row >= g.first && row <= g.last)
            return g.header;
    return -1;
}

// The receiver header of the model (13 POCSAG, 14 FLEX).
int receiverHeader(int model)
{
    return inSoftModeSet(flexReceiverModels, model) ? 14 : 13;
}

TCondition inSet(TSoftModeSet set)
{
    return TCondition([set](const TPageContext &c) { return inSoftModeSet(set, c.model); });
}

// Entry of the error-rejection list from the image, and back.
int errorRejectionEntry(TVorloE2P &e)
{
    const int percent = e.POCSAGPercentErrorsLimit();
    if (percent < 2) {
        const int limit = e.POCSAGErrorsLimit();
        return limit > 1 ? limit / 4 + 1 : limit;
    }
    return percent == 4 ? 7 : percent == 3 ? 8 : 9;
}

void setErrorRejectionEntry(TVorloE2P &e, int k)
{
    if (k <= 1) {
        e.setPOCSAGErrorsLimit(quint8(std::max(k, 0)));
        e.setPOCSAGPercentErrorsLimit(1);
    } else if (k <= 6) {
        e.setPOCSAGErrorsLimit(quint8(4 * k - 4));
        e.setPOCSAGPercentErrorsLimit(1);
    } else {
        e.setPOCSAGErrorsLimit(0);
        e.setPOCSAGPercentErrorsLimit(quint8(k == 7 ? 4 : k == 8 ? 3 : 2));
    }
}

// "HH:MM" of a stored time (bit 7 of the hour is a flag, not shown).
QString hourMinuteText(const HourOfDay &t)
{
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
    if (!isTimeOfDayText(text))
        return false;
    try {
        const std::uint16_t v = parseHourMinute(text);
        t.hours = quint8(v & 0xFF);
        t.minutes = quint8(v >> 8);
        return true;
    } catch (...) {
        return false;
    }
}

// A time row bound to a getter and a setter; flagged keeps bit 7 of the
// stored hour (the window's "active" flag) as it is.
TRowDef timeRow(int label, HourOfDay (TVorloE2P::*get)(), void (TVorloE2P::*set)(const HourOfDay &), bool flagged)
{
    TRowDef row = textRow(
        label::own(label), [get](TVorloE2P &e) { return hourMinuteText((e.*get)()); },
        [get, set, flagged](TVorloE2P &e, const QString &text) {
            HourOfDay t{};
            if (!timeOfText(text, t))
                return;
            if (flagged)
                t.hours = quint8((t.hours & 0x7F) | ((e.*get)().hours & 0x80));
            (e.*set)(t);
        },
        5, TCharCheck::Any);
    return row;
}

// A check on bit 7 of a time's hour.
TRowDef timeFlagRow(int label, HourOfDay (TVorloE2P::*get)(), void (TVorloE2P::*set)(const HourOfDay &))
{
    return boolRow(
        label::own(label), [get](TVorloE2P &e) { return ((e.*get)().hours & 0x80) != 0; },
        [get, set](TVorloE2P &e, bool on) {
            HourOfDay t = (e.*get)();
            t.hours = quint8((t.hours & 0x7F) | (on ? 0x80 : 0));
            (e.*set)(t);
        });
}

bool isTimeRow(int row)
{
    return row == 48 || row == 49 || row == 55 || row == 56;
}

std::vector<TListItem> ownItems(int first, int count, const std::function<std::int64_t(int)> &stored)
{
    std::vector<TListItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back({label::own(first + i), stored(i)});
    return items;
}

} // namespace

QStringList TconfigGenGridFrame::defaultOwnTexts()
{
    QStringList t = {
        QStringLiteral("10 derniers messages non effaçables"),
        QStringLiteral("Messages non lus effaçables"),
        QStringLiteral("Effacement des messages par retrait du chargeur"),
        QStringLiteral("Message considéré comme lu au premier appui touche"),
        QStringLiteral("Lecture rapide des messages"),
        QStringLiteral("Identités invisibles par l'utilisateur"),
        QStringLiteral("Clavier en mode Vorlo 2"),
        QStringLiteral("Bip clavier"),
        QStringLiteral("Heure"),
        QStringLiteral("Fuseau horaire (UTC = GMT)"),
        QStringLiteral("Changement d'heure automatique"),
        QStringLiteral("Changement d'heure (été / hiver)"),
        QStringLiteral("Heure d'été en cours"),
        QStringLiteral("Décodage POCSAG"),
        QStringLiteral("Décodage FLEX"),
        QStringLiteral("Vitesse"),
        QStringLiteral("Fréquence radio"),
        QStringLiteral("Espacement des canaux"),
        QStringLiteral("Polarité inverse"),
        QStringLiteral("BCH - 2 erreurs"),
        QStringLiteral("Rejet des messages vides"),
        QStringLiteral("Visualiser les erreurs"),
        QStringLiteral("Rejet des erreurs"),
        QStringLiteral("Timeout message de groupe"),
        QStringLiteral("Rejet des messages \"OTA\""),
        QStringLiteral("Alerte (signalisation de la réception d'un message)"),
        QStringLiteral("Continue"),
        QStringLiteral("Durée"),
        QStringLiteral("Durée du crescendo"),
        QStringLiteral("Durée du vibreur avant sonnerie"),
        QStringLiteral("Rappel des messages non lus"),
        QStringLiteral("Périodicité"),
        QStringLiteral("Nombre de rappels"),
        QStringLiteral("Signal lumineux permanent (flash éclairage)"),
        QStringLiteral("Affichage du dernier message non lu"),
        QStringLiteral("Gestion des répétitions"),
        QStringLiteral("Enregistrer dans des mémoires distinctes"),
        QStringLiteral("Erreurs autorisées lors de la comparaison"),
        QStringLiteral("Inhibition des répétitions"),
        QStringLiteral("Inhibition"),
        QStringLiteral("Avec gestion des identités"),
        QStringLiteral("Rejet des messages émis (écho)"),
        QStringLiteral("Alerte batterie basse"),
        QStringLiteral("Batterie rechargeable"),
        QStringLiteral("Périodicité"),
        QStringLiteral("Vibreur (n° de séquencement)"),
        QStringLiteral("Eclairage écran"),
        QStringLiteral("Plage horaire d'activation"),
        QStringLiteral("de"),
        QStringLiteral("à"),
        QStringLiteral("Verrouillage du clavier"),
        QStringLiteral("Verrouillage validé"),
        QStringLiteral("Par menu utilisateur"),
        QStringLiteral("Plage horaire de tranquilité (inhibition sonnerie)"),
        QStringLiteral("Active"),
        QStringLiteral("de"),
        QStringLiteral("à"),
    };
    t << QStringLiteral("512 bauds") << QStringLiteral("1200 bauds") << QStringLiteral("2400 bauds");
    t << QStringLiteral("12,5 kHz").replace(QLatin1Char(','), QLocale().decimalPoint()) << QStringLiteral("20 kHz")
      << QStringLiteral("25 kHz");
    while (t.size() < ownCount)
        t << QString();
    for (int i = 0; i < 5; ++i)
        t[ownProfile + i] = QString::number(i + 1);
    for (int i = 0; i < 7; ++i)
        t[ownColour + i] = QString::number(i + 1);
    t[ownSeconds] = QStringLiteral("s");
    return t;
}

// The entries built from application texts (taken again at each language
// change).
void TconfigGenGridFrame::buildListTexts()
{
    while (ownTexts.size() < ownCount)
        ownTexts << QString();
    const QString errors = QLatin1Char(' ') + getApplicationString(143);
    ownTexts[ownRejection] = getApplicationString(140);
    ownTexts[ownRejection + 1] = QStringLiteral("1 ") + getApplicationString(142);
    for (int k = 2; k <= 6; ++k)
        ownTexts[ownRejection + k] = QString::number(4 * k - 4) + errors;
    ownTexts[ownRejection + 7] = QStringLiteral("25 %");
    ownTexts[ownRejection + 8] = QStringLiteral("33 %");
    ownTexts[ownRejection + 9] = QStringLiteral("50 %");
    const QStringList reminder = {getApplicationString(140), QStringLiteral("15 s"), QStringLiteral("30 s"),
                                  QStringLiteral("1 mn"), QStringLiteral("2 mn")};
    for (int i = 0; i < reminder.size(); ++i)
        ownTexts[ownReminder + i] = reminder[i];
    ownTexts[ownReminders] = getApplicationString(141);
    ownTexts[ownReminders + 1] = QStringLiteral("5");
    for (int k = 2; k <= 26; ++k)
        ownTexts[ownReminders + k] = QString::number(10 * (k - 1));
    for (int k = 0; k <= 5; ++k)
        ownTexts[ownCompare + k] = QString::number(4 * k) + errors;
    ownTexts[ownInhibition] = getApplicationString(136);
    for (int i = 1; i < int(inhibitionDelays.size()); ++i) {
        const int s = inhibitionDelays[i];
        ownTexts[ownInhibition + i] = s < 60 ? QString::number(s) + QStringLiteral(" s") : QString::number(s / 60) + QStringLiteral(" mn");
    }
    ownTexts[ownLowBatt] = getApplicationString(136);
    for (int i = 1; i < int(lowBattAlertPeriods.size()); ++i)
        ownTexts[ownLowBatt + i] = QString::number(lowBattAlertPeriods[i]) + QStringLiteral(" mn");
}

std::vector<TRowDef> TconfigGenGridFrame::rowDefs() const
{
    using E = TVorloE2P;
    const TCondition flexRx = inSet(flexReceiverModels);
    const TCondition vesk = inSet(veskModels);
    const TLabel s = label::own(ownSeconds);
    const TCondition rowTenOff([this](const TPageContext &) { return !autoChangeTicked(); });
    const TCondition reminderOn = whenImage([](E &e) { return e.unreadMsgSignal() > 0; });
    const TCondition inhibitOn = whenImage([](E &e) { return e.inhibitDoublon() > 0; });
    const TCondition lowBattWindow = whenImage([](E &e) { return (e.noLowBattStart().hours & 0x80) != 0; });
    const TCondition quietWindow = whenImage([](E &e) { return (e.noSoundStart().hours & 0x80) != 0; });

    std::vector<TRowDef> rows = {
        /* 0 */ boolRow(label::own(0), &E::dernierMsgConserves, &E::setDernierMsgConserves),
        /* 1 */ boolRow(label::own(1), &E::killUnreadMsg, &E::setKillUnreadMsg),
        /* 2 */ boolRow(label::own(2), &E::delAllMsgByCradleOff, &E::setDelAllMsgByCradleOff)
            | shownWhen{vesk && !inSet(softModeSet({29})) && whenFeature(TFeatureFlag::KaltroOk)},
        /* 3 */ boolRow(label::own(3), [](E &e) { return !e.msgCompleteRead(); }, [](E &e, bool v) { e.setMsgCompleteRead(!v); }),
        /* 4 */ boolRow(label::own(4), &E::fastReadMem, &E::setFastReadMem) | shownWhen{inSet(softModeSet({1, 2, 4, 5, 21, 22}))},
        /* 5 */ boolRow(label::own(5), &E::invisibleIdentities, &E::setInvisibleIdentities),
        /* 6 */ boolRow(label::own(6), [](E &e) { return !e.newKeyboard(); }, [](E &e, bool v) { e.setNewKeyboard(!v); })
            | shownWhen{whenImage([](E &e) { return e.modeE2P() == T_MODE_EEPROM(0); })},
        /* 7 */ boolRow(label::own(7), &E::bipClavier, &E::setBipClavier),
        /* 8 */ groupRow(label::own(8)),
        /* 9 */ customRow(label::own(9)),
        /* 10 */ customRow(label::own(10)),
        /* 11 */ boolRow(label::own(11), &E::validationMenuSummerTime,
                         [](E &e, bool v) {
                             e.setValidationMenuSummerTime(v);
                             if (!v)
                                 e.setIsSummerTime(false);
                         })
            | enabledWhen{rowTenOff},
        /* 12 */ boolRow(label::own(12), &E::isSummerTime, &E::setIsSummerTime)
            | shownWhen{whenImage([](E &e) { return e.validationMenuSummerTime(); })} | enabledWhen{rowTenOff},
        /* 13 */ groupRow(label::own(13)) | shownWhen{!flexRx},
        /* 14 */ groupRow(label::own(14)) | shownWhen{flexRx},
        /* 15 */ listRow(label::own(15), &E::POCSAGBaudrate, &E::setPOCSAGBaudrate, ownItems(ownBauds, 3, [](int i) { return i; }))
            | shownWhen{!flexRx},
        /* 16 */ customRow(label::own(16)) | shownWhen{inSet(frequencyModels)},
        /* 17 */ listRow(label::own(17), [](E &e) { return quint8(e.chSpacing() & 0x7F); },
                         [](E &e, quint8 v) { e.setChSpacing(TChSpacing((e.chSpacing() & 0x80) | (v & 0x7F))); },
                         ownItems(ownSpacing, 3, [](int i) { return i; }))
            | shownWhen{whenImage([](E &e) { return e.hasChSpacing(); })},
        /* 18 */ boolRow(label::own(18), &E::POCSAGInvPolarity, &E::setPOCSAGInvPolarity) | shownWhen{!flexRx},
        /* 19 */ boolRow(label::own(19), [](E &e) { return !e.POCSAG_BCH1errorNetwork(); },
                         [](E &e, bool v) { e.setPOCSAG_BCH1errorNetwork(!v); })
            | shownWhen{whenFeature(TFeatureFlag::BCH1errorOnlyvalid) && inSet(bch2Models) && whenGlobal(goFrenchFiremen, false)},
        /* 20 */ boolRow(label::own(20), &E::noEmptyPOCSAGMsg, &E::setNoEmptyPOCSAGMsg),
        /* 21 */ boolRow(label::own(21), [](E &e) { return !e.noVisuPOCSAGErrors(); }, [](E &e, bool v) { e.setNoVisuPOCSAGErrors(!v); }),
        /* 22 */ listRow(label::own(22), [](E &e) { return quint8(errorRejectionEntry(e)); },
                         [](E &e, quint8 k) { setErrorRejectionEntry(e, k); }, ownItems(ownRejection, 10, [](int i) { return i; }))
            | normalises{"the two limits are stored in their coded pair"},
        /* 23 */ numberRow(label::own(23), &E::TimeoutGroupMessage, &E::setTimeoutGroupMessage, {1, 30}, s)
            | shownWhen{inSet(softModeSet({4, 28}))},
        /* 24 */ boolRow(label::own(24), &E::noPocsagOTA, &E::setNoPocsagOTA)
            | shownWhen{inSet(softModeSet({15, 27})) && whenFeature(TFeatureFlag::ZenthalOk)},
        /* 25 */ groupRow(label::own(25)),
        /* 26 */ boolRow(label::own(26), &E::unllimitedAlert, &E::setUnllimitedAlert),
        /* 27 */ numberRow(label::own(27), &E::dureeAlerte, &E::setDureeAlerte, {1, 99}, s)
            | shownWhen{whenImage([](E &e) { return !e.unllimitedAlert(); })},
        /* 28 */ numberRow(label::own(28), &E::dureeSonBas, &E::setDureeSonBas, {1, 99}, s),
        /* 29 */ numberRow(label::own(29), &E::dureeVibreurBeforeSon, &E::setDureeVibreurBeforeSon, {1, 99}, s),
        /* 30 */ groupRow(label::own(30)),
        /* 31 */ listRow(label::own(31), [](E &e) { const int v = e.unreadMsgSignal(); return quint8(v > 15 ? v / 60 + 2 : v / 15); },
                         [](E &e, quint8 k) { e.setUnreadMsgSignal(quint8(k < 3 ? 15 * k : 60 * k - 120)); },
                         ownItems(ownReminder, 5, [](int i) { return i; }))
            | normalises{"a period between two entries is stored as its entry"},
        /* 32 */ listRow(label::own(32), [](E &e) { const int v = e.nbreUnreadMsgSignal(); return quint8(v == 0 ? 0 : v == 5 ? 1 : v / 10 + 1); },
                         [](E &e, quint8 k) { e.setNbreUnreadMsgSignal(quint8(k == 0 ? 0 : k == 1 ? 5 : 10 * k - 10)); },
                         ownItems(ownReminders, 27, [](int i) { return i; }))
            | shownWhen{reminderOn} | normalises{"a count between two entries is stored as its entry"},
        /* 33 */ boolRow(label::own(33), &E::unreadMsgPermamentLight, &E::setUnreadMsgPermamentLight) | shownWhen{reminderOn},
        /* 34 */ boolRow(label::own(34), &E::unreadMsgHasAlert, &E::setUnreadMsgHasAlert) | shownWhen{reminderOn},
        /* 35 */ groupRow(label::own(35)),
        /* 36 */ boolRow(label::own(36), &E::saveRepeatedMsg, &E::setSaveRepeatedMsg),
        /* 37 */ listRow(label::own(37), [](E &e) { return quint8((e.POCSAGCompErrors() >> 2) & 63); },
                         [](E &e, quint8 k) { e.setPOCSAGCompErrors(quint8(4 * k)); }, ownItems(ownCompare, 6, [](int i) { return i; }))
            | normalises{"the count is stored as a multiple of 4"},
        /* 38 */ groupRow(label::own(38)),
        /* 39 */ listRow(label::own(39),
                         [](E &e) {
                             const int v = std::min<int>(e.inhibitDoublon(), 360);
                             int shown = 0;
                             for (int d : inhibitionDelays)
                                 if (d <= v)
                                     shown = d;
                             return quint16(shown);
                         },
                         &E::setInhibitDoublon, ownItems(ownInhibition, 10, [](int i) { return inhibitionDelays[i]; }))
            | normalises{"a delay between two entries is stored as the entry below it"},
        /* 40 */ boolRow(label::own(40), &E::duplicateMessagesWithIdentityManagement, &E::setDuplicateMessagesWithIdentityManagement)
            | shownWhen{inhibitOn && !flexRx},
        /* 41 */ boolRow(label::own(41), [](E &e) { return inSoftModeSet(softModeSet({28, 29}), e.softMode()) ? false : e.TXmsgInhibition(); },
                         [](E &e, bool v) { e.setTXmsgInhibition(inSoftModeSet(softModeSet({28, 29}), e.softMode()) ? false : v); })
            | shownWhen{inhibitOn && whenImage([](E &e) { return e.hasTXMsgInhib(); }) && !inSet(softModeSet({28, 29}))},
        /* 42 */ groupRow(label::own(42)),
        /* 43 */ boolRow(label::own(43), &E::batterieRechargeable, &E::setBatterieRechargeable)
            | shownWhen{whenImage([](E &e) { return e.modeE2P() == T_MODE_EEPROM(1); }) && !vesk},
        /* 44 */ listRow(label::own(44),
                         [](E &e) {
                             const int v = e.lowBattAlert();
                             return std::find(lowBattAlertPeriods.begin(), lowBattAlertPeriods.end(), v) != lowBattAlertPeriods.end() ? quint8(v) : quint8(0);
                         },
                         &E::setLowBattAlert, ownItems(ownLowBatt, 10, [](int i) { return lowBattAlertPeriods[i]; }))
            | normalises{"a period outside the list is stored as none"},
        /* 45 */ listRow(label::own(45), &E::lowBattVibratorProfile, &E::setLowBattVibratorProfile,
                         ownItems(ownProfile, 5, [](int i) { return i; }))
            | shownWhen{inSet(lowBattSignalModels)},
        /* 46 */ listRow(label::own(46), [](E &e) { return quint8(quint8(e.lowBattBackLightColor()) & 0x7F); },
                         [](E &e, quint8 v) { e.setLowBattBackLightColor(TBacklight((quint8(e.lowBattBackLightColor()) & 0x80) | (v & 0x7F))); },
                         [] {
                             std::vector<TListItem> items{{label::app(21), 0}};
                             for (int i = 1; i <= 7; ++i)
                                 items.push_back({label::own(ownColour + i - 1), i});
                             return items;
                         }())
            | shownWhen{inSet(lowBattSignalModels)},
        /* 47 */ timeFlagRow(47, &E::noLowBattStart, &E::setNoLowBattStart),
        /* 48 */ timeRow(48, &E::noLowBattStart, &E::setNoLowBattStart, true) | shownWhen{lowBattWindow},
        /* 49 */ timeRow(49, &E::noLowBattStop, &E::setNoLowBattStop, false) | shownWhen{lowBattWindow},
        /* 50 */ groupRow(label::own(50)) | shownWhen{!vesk},
        /* 51 */ boolRow(label::own(51), &E::KBDLock, &E::setKBDLock) | shownWhen{!vesk},
        /* 52 */ boolRow(label::own(52), &E::validationMVerrouillageClavier, &E::setValidationMVerrouillageClavier)
            | shownWhen{!vesk && whenImage([](E &e) { return e.KBDLock(); })},
        /* 53 */ groupRow(label::own(53)),
        /* 54 */ timeFlagRow(54, &E::noSoundStart, &E::setNoSoundStart),
        /* 55 */ timeRow(55, &E::noSoundStart, &E::setNoSoundStart, true) | shownWhen{quietWindow},
        /* 56 */ timeRow(56, &E::noSoundStop, &E::setNoSoundStop, false) | shownWhen{quietWindow},
    };
    placeBlock(rows, cradleLedRows(s, TUnusedRows::hidden));
    placeBlock(rows, cradleRelayRows(s, TUnusedRows::hidden) | shownWhen{!onModels({SMVorloWP128})});
    // The rules before every row's own condition.
    const TCondition noReceiver = onModels({SMVorlo3G_GSM}) || inSet(iotModels);
    for (int r = 13; r <= 24; ++r)
        rows[r] = rows[r] | shownWhen{!noReceiver};
    rows[37] = rows[37] | shownWhen{!noReceiver};
    for (int r = 0; r < int(rows.size()); ++r)
        if (rows[r].value.kind != TValueKind::Group)
            rows[r].group = groupOf(r);
    // Only the receiver header that fits the model folds the receiver rows.
    const TVorloE2P *image = host().currentImage();
    const int receiver = receiverHeader(image ? image->softMode() : 0);
    for (int r = 15; r <= 24; ++r)
        rows[r].group = receiver;
    return rows;
}

// ------------------------------------------------------------- creation

TconfigGenGridFrame *TconfigGenGridFrame::createConfigGenGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TconfigGenGridFrame>(host, owner);
}

TStringGridFrame *TconfigGenGridFrame::createFrame(QWidget *owner)
{
    return createConfigGenGridFrame(host(), owner);
}

void TconfigGenGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    doc_Ref = 1;
    labelsRightAligned = true;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    ownTexts = defaultOwnTexts();
    buildListTexts();

    FRXEdit = TprofilesParamsGridFrame::createFrequencyEdit(Grid->viewport(), double(FRXMin), double(FRXMax));
    FRXEdit->setInsideHelpText(getApplicationString(5));
    FRXEdit->OnChange = [this](QWidget *) { FRXEditChange(); };
    FRXEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers m) {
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
    utcOffsetListBox->setItemHeight(16);
    utcOffsetListBox->hide();

    InfoFpocsagFrame1 = new TInfoFpocsagFrame(helpPanel);
    InfoFpocsagFrame1->setObjectName(QStringLiteral("InfoFpocsagFrame1"));
    InfoFpocsagFrame1->hide();

    setRowTable(rowDefs());
}

bool TconfigGenGridFrame::pageShown(const TPageContext &context) const
{
    return context.model != 33;
}

void TconfigGenGridFrame::initGrid()
{
    TVorloE2P *image = host().currentImage();
    setRowTable(rowDefs());
    FRXEdit->hide();
    utcOffsetListBox->hide();
    if (image) {
        utcOffsetListBox->OnClick = nullptr;
        utcOffsetListBox->clear();
        for (const QString &name : getTimeZoneNames(!image->hasTimeZoneByMn()))
            utcOffsetListBox->addItem(name);
    }
    InfoFpocsagFrame1->setVisible(image && inSoftModeSet(infoBoxModels, image->softMode()));
    InfoFpocsagFrame1->placeFrame(this);
    TStringGridFrame::initGrid();
    Grid->setColWidths(0, 300);
    fitLabelColumn();
    Grid->setColWidths(valueCol, 370);
    Grid->setColWidths(unitCol, 40);
    Grid->setCells(unitCol, rowFrequency, QStringLiteral("MHz"));
    refreshRows();
}

void TconfigGenGridFrame::initGroupedRows()
{
    TVorloE2P *image = host().currentImage();
    if (!image || FGroupsModel == int(image->softMode()))
        return;
    // A new model: every group folded but the receiver group that fits it.
    FGroupsModel = image->softMode();
    const int receiver = receiverHeader(image->softMode());
    for (const TGroup &g : groups)
        setGroupFolded(g.header, g.header != receiver);
}

void TconfigGenGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    list->append(QStringLiteral("utcOffsetListBox"));
    list->append(QStringLiteral("FRXEdit"));
    list->append(QStringLiteral("InfoFpocsagFrame1"));
}

void TconfigGenGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    const QStringList defaults = defaultOwnTexts();
    while (ownTexts.size() < ownCount)
        ownTexts << defaults[ownTexts.size()];
    buildListTexts();
    if (FRXEdit)
        FRXEdit->setInsideHelpText(getApplicationString(5));
    if (InfoFpocsagFrame1)
        InfoFpocsagFrame1->loadLanguage();
    for (int r = 0; r < int(rowTable().size()) && r < Grid->RowCount(); ++r)
        Grid->setCells(0, r, labelText(rowTable()[r].label));
}

// ------------------------------------------------------------ the rows

bool TconfigGenGridFrame::isRowShown(int row) const
{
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
        const bool enabled = rows[r].shown(*context) && rows[r].enabled(*context);
        if (enabled != !isRowDisabled(r))
            setRowEnabled(r, enabled);
    }
    for (const TGroup &g : groups)
        setGroupFolded(g.header, isGroupFolded(g.header));
    for (int r = 0; r < int(rows.size()) && r < Grid->RowCount(); ++r)
        if (rows[r].group < 0 && rows[r].value.kind != TValueKind::Group)
            Grid->setRowHeights(r, rows[r].shown(*context) ? Grid->DefaultRowHeight() : -1);
        else if (rows[r].value.kind == TValueKind::Group)
            Grid->setRowHeights(r, rows[r].shown(*context) ? Grid->DefaultRowHeight() : -1);
}

void TconfigGenGridFrame::fillCustomCell(int ACol, int ARow, int)
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    switch (ARow) {
    case rowTimeZone: {
        QString name = host().deviceTimeZone();
        if (name.isEmpty()) {
            initPagerTimeZoneName(*image, name);
            host().setDeviceTimeZone(name);
        }
        Grid->setCells(ACol, ARow, name);
        break;
    }
    case rowAutoChange: {
        TTimeZoneRule rule;
        const bool known = findTimeZoneInfo(host().deviceTimeZone(), rule);
        const bool ticked = known && rule.daylightBias != 0 && image->validationMenuSummerTime()
                            && image->isSummerTime() == isSummerTimeAt(rule, QDateTime::currentDateTimeUtc());
        Grid->setCells(ACol, ARow, ticked ? QStringLiteral("1") : QString());
        break;
    }
    case rowFrequency:
        Grid->setCells(ACol, ARow, TprofilesParamsGridFrame::frequencyText(image->frequenceSynthetiseur()));
        break;
    default:
        break;
    }
}

bool TconfigGenGridFrame::autoChangeTicked() const
{
    return Grid->RowCount() > rowAutoChange && !Grid->Cells(valueCol, rowAutoChange).isEmpty();
}

bool TconfigGenGridFrame::selectCustomCell(int ACol, int ARow, int)
{
    switch (ARow) {
    case rowTimeZone: {
        const QString current = Grid->Cells(ACol, ARow);
        int index = 0;
        for (int i = 0; i < utcOffsetListBox->count(); ++i)
            if (utcOffsetListBox->item(i)->text() == current)
                index = i;
        if (current.isEmpty() || index == 0) {
            // The name of the image's offset when the zone is not in the list.
            TVorloE2P *image = host().currentImage();
            TTimeZoneRule rule;
            rule.offset = image->offsetUTC() * 60 - 720 + image->timeZoneMn();
            rule.daylightBias = image->validationMenuSummerTime() ? 60 : 0;
            const QString byBias = getTimeZoneNameByBias(rule);
            for (int i = 0; i < utcOffsetListBox->count(); ++i)
                if (utcOffsetListBox->item(i)->text() == current || (index == 0 && utcOffsetListBox->item(i)->text() == byBias))
                    index = i;
        }
        utcOffsetListBox->OnClick = nullptr;
        utcOffsetListBox->resize(410, std::min(utcOffsetListBox->count(), 20) * utcOffsetListBox->ItemHeight() + 5);
        showACtrlOnGrid(utcOffsetListBox, ACol, ARow, ACol, ARow, QString());
        if (utcOffsetListBox->count() > 0)
            utcOffsetListBox->setItemIndex(index);
        utcOffsetListBox->OnClick = [this](TJOVListBox *) { utcOffsetListBoxClick(); };
        return true;
    }
    case rowAutoChange:
        toggleAutoChange();
        return false;
    case rowFrequency:
        FRXEdit->resize(Grid->ColWidths(ACol) + Grid->GridLineWidth(), std::max(Grid->RowHeights(ARow), 1));
        showACtrlOnGrid(FRXEdit, ACol, ARow, ACol, ARow, QString());
        FRXEdit->setText(Grid->Cells(ACol, ARow));
        FRXEdit->selectAll();
        FRXEditChange();
        return true;
    default:
        return false;
    }
}

void TconfigGenGridFrame::utcOffsetListBoxClick()
{
    TVorloE2P *image = host().currentImage();
    const int item = utcOffsetListBox->ItemIndex();
    if (!image || item < 0) {
        hideActiveCtrl();
        return;
    }
    const QString name = utcOffsetListBox->item(item)->text();
    Grid->setCells(valueCol, rowTimeZone, name);
    host().setDeviceTimeZone(name);
    const TTimeZoneRule rule = getTimeZoneInfo(name);
    const int shifted = rule.offset + 720;
    const int hours = shifted / 60;
    image->setOffsetUTC(quint8(hours));
    image->setTimeZoneMn(quint8(std::min(shifted - 60 * hours, 59)));
    image->setValidationMenuSummerTime(rule.daylightBias != 0);
    T_Timezone zone = tziToPagerTimeZone(rule);
    if (rule.daylightBias != 0)
        zone.DaylightDate.hour |= 0x80;
    image->setTimeZone(zone);
    // The summer-time flag follows the state the page shows for the zone.
    image->setIsSummerTime(rule.daylightBias != 0 && isSummerTimeAt(rule, QDateTime::currentDateTimeUtc()));
    hideActiveCtrl();
    for (int r = rowAutoChange; r <= rowSummerNow; ++r)
        fillKitCell(valueCol, r);
    kitValueWritten();
    Grid->setFocus();
}

void TconfigGenGridFrame::toggleAutoChange()
{
    TVorloE2P *image = host().currentImage();
    if (!image)
        return;
    const bool on = !autoChangeTicked();
    Grid->setCells(valueCol, rowAutoChange, on ? QStringLiteral("1") : QString());
    T_Timezone zone = image->timeZone();
    zone.DaylightDate.hour = quint8(on ? zone.DaylightDate.hour | 0x80 : zone.DaylightDate.hour & 0x7F);
    image->setTimeZone(zone);
    if (on)
        updatePagerSummerTime(*image, host().deviceTimeZone());
    fillKitCell(valueCol, rowSummerMenu);
    fillKitCell(valueCol, rowSummerNow);
    kitValueWritten();
}

// ----------------------------------------------------------- frequency

bool TconfigGenGridFrame::isFRXok(int &bandIndex, long double freq) const
{
    TVorloE2P *image = host().currentImage();
    if (image && inSoftModeSet(exactFrequencyModels, image->softMode()) && std::llround(freq * 1000000.0L) == 85955000)
        return true;
    return frequencyPlans().isRXFrequencyOk(bandIndex, true, freq, FRXMin, FRXMax);
}

void TconfigGenGridFrame::FRXEditChange()
{
    if (ActiveCtrl() != FRXEdit)
        return;
    int band = -1;
    const bool ok = !FRXEdit->text().isEmpty() && FRXEdit->textOk() && isFRXok(band, FRXEdit->FloatResult());
    if (ok)
        setEditorColours(FRXEdit, getRowColor(ActiveCtrlCell.y()), Qt::black);
    else
        setEditorColours(FRXEdit, colorFromBGR(errorColour), Qt::white);
}

void TconfigGenGridFrame::hideActiveCtrl()
{
    if (ActiveCtrl() == FRXEdit) {
        const QPoint cell = ActiveCtrlCell;
        int band = -1;
        const bool ok = FRXEdit->isVisible() && !FRXEdit->text().isEmpty() && FRXEdit->textOk()
                        && isFRXok(band, FRXEdit->FloatResult());
        TVorloE2P *image = host().currentImage();
        const long double mhz = ok ? FRXEdit->FloatResult() : 0;
        FRXEdit->hide();
        TStringGridFrame::hideActiveCtrl();
        if (ok && image) {
            image->setFrequenceSynthetiseur(quint32(std::llround(mhz * 1000000.0L)));
            fillKitCell(valueCol, cell.y());
            kitValueWritten();
        }
        return;
    }
    TStringGridFrame::hideActiveCtrl();
}

// ------------------------------------------------------ typed values

QString TconfigGenGridFrame::rowErrorHint(int row) const
{
    const std::vector<TRowDef> &rows = rowTable();
    if (row == rowCrescendo || row == rowVibratorBefore)
        return formatText(getApplicationString(55), {qint64(rows[row].value.range.min), qint64(rows[row].value.range.max),
                                                      QStringLiteral("s"), getApplicationString(139)});
    if (isTimeRow(row))
        return getApplicationString(289);
    if (row >= 0 && row < int(rows.size()) && rows[row].value.kind == TValueKind::Number)
        return formatText(getApplicationString(55),
                          {qint64(rows[row].value.range.min), qint64(rows[row].value.range.max), QString(), QString()});
    return QString();
}

bool TconfigGenGridFrame::textEditorTextValidate()
{
    const int row = ActiveCtrlCell.y();
    if (ActiveCtrl() != textEditor)
        return TStringGridFrame::textEditorTextValidate();
    if (isTimeRow(row))
        return isTimeOfDayText(textEditor->text());
    if (!TStringGridFrame::textEditorTextValidate())
        return false;
    if (row == rowCrescendo || row == rowVibratorBefore) {
        TVorloE2P *image = host().currentImage();
        return image && textEditor->text().trimmed().toInt() < image->dureeAlerte();
    }
    return true;
}

bool TconfigGenGridFrame::textEditorCharValidate(QChar c)
{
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
        if (key == Qt::Key_Backspace && textEditor->text().size() == 3)
            FRemovingColon = true;
    }
    TStringGridFrame::textEditorKeyDown(key, shift);
}

void TconfigGenGridFrame::textEditorChange()
{
    const int row = ActiveCtrlCell.y();
    if (ActiveCtrl() != textEditor || !(isTimeRow(row) || row == rowCrescendo || row == rowVibratorBefore)) {
        TStringGridFrame::textEditorChange();
        return;
    }
    if (isTimeRow(row)) {
        // Two digits typed: the colon follows.
        const QString text = textEditor->text();
        const bool removingColon = std::exchange(FRemovingColon, false);
        FColonAppended = false;
        if (!text.contains(QLatin1Char(':')) && text.size() == 2 && !removingColon) {
            textEditor->setText(text + QLatin1Char(':'));
            textEditor->setCursorPosition(3);
            FColonAppended = true;
            return;
        }
    }
    if (!textEditor->text().isEmpty() && !textEditor->textOk()) {
        QString hint = isTimeRow(row) ? getApplicationString(424) : rowErrorHint(row);
        if (hint.isEmpty())
            hint = QStringLiteral("ERROR");
        setEditorColours(textEditor, colorFromBGR(errorColour), Qt::white);
        textEditor->setToolTip(hint);
        signalError(hint);
    } else {
        setEditorColours(textEditor, getRowColor(row), Qt::black);
        textEditor->setToolTip(QString());
        clearErrorSignal();
    }
}

// ------------------------------------------------------------- checks

void TconfigGenGridFrame::markRow(int row, bool inError, const QString &hint)
{
    setCellError(valueCol, row, inError ? hint : QString(), inError);
}

bool TconfigGenGridFrame::checkRange(int row, std::int64_t value, std::int64_t below)
{
    const TValueDef &def = rowTable()[row].value;
    bool ok = value >= def.range.min && value <= def.range.max;
    if (below >= 0)
        ok = ok && value < below;
    markRow(row, !ok, rowErrorHint(row));
    return ok;
}

void TconfigGenGridFrame::testKitParams()
{
    refreshRows();
    testParams(nullptr);
}

bool TconfigGenGridFrame::testParams(TStringGridFrame *sender)
{
    TVorloE2P *image = host().currentImage();
    if (!image || FTesting || int(rowTable().size()) != rowCount || Grid->RowCount() < rowCount)
        return true;
    FTesting = true;
    bool result = checkRange(rowAlertDuration, image->dureeAlerte());
    result = checkRange(rowCrescendo, image->dureeSonBas(), image->dureeAlerte()) && result;
    result = checkRange(rowVibratorBefore, image->dureeVibreurBeforeSon(), image->dureeAlerte()) && result;
    result = checkDeclaredRows() && result;
    // A window whose start and end are the same.
    const auto sameTimes = [&](HourOfDay start, HourOfDay stop, int startRow, int stopRow) {
        const bool same = (start.hours & 0x80) && (start.hours & 0x7F) == stop.hours && start.minutes == stop.minutes;
        markRow(startRow, same, getApplicationString(289));
        markRow(stopRow, same, getApplicationString(289));
        return !same;
    };
    result = sameTimes(image->noSoundStart(), image->noSoundStop(), rowQuietStart, rowQuietStop) && result;
    result = sameTimes(image->noLowBattStart(), image->noLowBattStop(), rowLowBattStart, rowLowBattStop) && result;

    // A group holding a marked row opens, and its header is marked.
    const int receiver = receiverHeader(image->softMode());
    for (const TGroup &g : groups) {
        if ((g.header == 13 || g.header == 14) && g.header != receiver)
            continue;
        bool marked = false;
        for (int r = g.first; r <= g.last; ++r)
            marked = marked || (isRowShown(r) && isCellMarked(valueCol, r) && !isRowDisabled(r));
        setCellError(valueCol, g.header, marked ? getApplicationString(56) : QString(), marked);
        if (marked && isGroupFolded(g.header))
            setGroupFolded(g.header, false);
    }
    FTesting = false;
    if (!sender)
        host().testCradleSignaling(this, result);
    host().testProfils(this);
    Grid->viewport()->update();
    return result;
}

// A header whose group holds a marked row stays open.
void TconfigGenGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    if (ARow >= 0 && ARow < int(rowTable().size()) && rowTable()[ARow].value.kind == TValueKind::Group
        && isCellInError(valueCol, ARow)) {
        hideActiveCtrl();
        CanSelect = false;
        return;
    }
    TStringGridFrame::GridSelectCell(ACol, ARow, CanSelect);
}

// ------------------------------------------------------------ drawing

void TconfigGenGridFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (ACol == valueCol && ARow == rowAutoChange) {
        QRect area = rect;
        int mergeIndex = -1;
        const quint8 flags = valueCellFlags(ACol, ARow);
        GridDrawUnfixedCell(ACol, ARow, area, state, mergeIndex, flags);
        if (!(flags & 0x40))
            Grid->DrawBooleanCell(area, okImage, noOkImage, autoChangeTicked());
        return;
    }
    if (ACol == valueCol && ARow == rowFrequency && Grid->Cells(ACol, ARow).isEmpty()) {
        TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
        painter.setPen(Qt::gray);
        painter.drawText(rect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, getApplicationString(5));
        return;
    }
    TStringGridFrame::GridDrawCell(ACol, ARow, painter, rect, state);
    if (ACol == valueCol && ARow == 46) {
        const int colour = Grid->Cells(ACol, ARow).toInt();
        if (colour >= 1 && colour <= 7)
            painter.fillRect(rect.adjusted(2, 2, -2, -2), colorFromBGR(ledColors[colour]));
    }
}
