#include "pages/general/enabledMenusGridFrame.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "controls/multilanguage.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <array>

using namespace jov::pages;

namespace {

const std::array<const char *, TenabledMenusGridFrame::rowCount> builtInLabels = {
    "Identités désactivables par l'utilisateur",
    "          par menu",
    "Menus non techniques",
    "Verrou message",
    "Choix du zoom",
    "Eclairage écran",
    "Vibreur",
    "Rappel des messages non lus",
    "Lampe torche",
    "Volume",
    "Bip clavier",
    "Eteindre",
    "Réglage de l'heure",
    "Réveil",
    "Plage horaire de tranquilité",
    "Plage d'alerte batterie basse",
    "Voyant du support",
    "Verrouillage clavier",
    "Langue",
    "Contraste de l'affichage",
    "Rotation automatique de l'affichage",
    "Historique des messages émis",
    "Menus techniques",
    "Mot de passe",
    "DATA",
    "GPS",
    "Accéléromètre",
    "Gestion des identités",
    "POCSAG",
    "Slot de communication POCSAG",
    "LoRa",
    "Bluetooth",
    "Visualisation de la version",
    "Numéro de série",
    "Niveau batterie",
    "Autotest",
    "Contraste", // replaced by the label of the wearer's contrast menu
    "Suivi des appels de groupe rapides",
};

constexpr int contrastUserRow = 19;
constexpr int contrastTechRow = 36;
constexpr int passwordLength = 4;

// Models that offer a menu (by model number).
constexpr TSoftModeSet unreadMsgMenuModels = softModeSet({17, 25, 29});
constexpr TSoftModeSet autorotateMenuModels = softModeSet({12, 16, 18, 19, 24, 25, 32, 33});
constexpr TSoftModeSet gpsMenuModels = softModeSet({9, 10, 15, 20, 24, 26, 27, 28, 29, 30, 31, 32, 33});
constexpr TSoftModeSet accelerometerVorlowModels = softModeSet({12, 24, 32, 33});
constexpr TSoftModeSet pocsagSlotMenuModels = softModeSet({24, 28, 29, 33});
constexpr TSoftModeSet fastGroupMonitoringModels = softModeSet({1, 2, 4, 5, 10, 15, 21, 22, 26, 27, 30, 31});
// Models whose data menu is named "GPRS".
constexpr TSoftModeSet gprsMenuModels = softModeSet({3, 9, 10});

TCondition inModels(TSoftModeSet set)
{
    return TCondition([set](const TPageContext &c) { return inSoftModeSet(set, c.model); });
}

TCondition onLayout(T_MODE_EEPROM mode)
{
    return whenImage([mode](TVorloE2P &e) { return e.modeE2P() == mode; });
}

TCondition flag(bool (TVorloE2P::*getter)(), bool value = true)
{
    return whenImage([getter, value](TVorloE2P &e) { return (e.*getter)() == value; });
}

TCondition capability(bool (TVorloE2P::*test)() const)
{
    return whenImage([test](TVorloE2P &e) { return (e.*test)(); });
}

} // namespace

QString enabledMenusRowLabel(int row)
{
    if (row < 0 || row >= TenabledMenusGridFrame::rowCount)
        return QString();
    return QString::fromUtf8(builtInLabels[row == contrastTechRow ? contrastUserRow : row]);
}

TenabledMenusGridFrame *TenabledMenusGridFrame::createEnabledMenusGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TenabledMenusGridFrame>(host, owner);
}

TStringGridFrame *TenabledMenusGridFrame::createFrame(QWidget *owner)
{
    return createEnabledMenusGridFrame(host(), owner);
}

bool TenabledMenusGridFrame::pageShown(const TPageContext &context) const
{
    return context.model != SMVorloButton;
}

void TenabledMenusGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("enabledMenusGridFrame"));
    doc_Ref = 2;
    documentHelpBtn->hide();
    setTitle(getApplicationString(131));

    QStringList labels;
    for (int r = 0; r < rowCount; ++r)
        labels << enabledMenusRowLabel(r);
    setOwnTexts(labels);

    const TCondition atmega([](const TPageContext &c) { return isATMegaModel(c.model); });
    const TCondition vesk([](const TPageContext &c) { return isVeskModel(c.model); });
    const TCondition iot = inModels(stm32ImageModels);
    const TCondition model3 = onModels({SMVorlo3r2});
    const TCondition identsByUser = atmega && onLayout(modeVorlow) && flag(&TVorloE2P::invisibleIdentities, false);
    const TCondition clockMenu = flag(&TVorloE2P::validationMenuHorloge);
    const int user = rowUserGroup;
    const int tech = rowTechGroup;

    auto menu = [](int row, auto get, auto set) { return boolRow(label::own(row), get, set); };
    using E = TVorloE2P;
    setRowTable({
        menu(0, &E::validationIdents, &E::setValidationIdents) | shownWhen{identsByUser},
        menu(1, &E::validationMenuIdents, &E::setValidationMenuIdents)
            | shownWhen{identsByUser && flag(&E::validationIdents)},
        groupRow(label::own(2)),
        menu(3, &E::validationMenuLockMsg, &E::setValidationMenuLockMsg) | inGroup{user},
        menu(4, &E::validationMenuZoom, &E::setValidationMenuZoom) | inGroup{user},
        menu(5, &E::validationMenuKbdBacklight, &E::setValidationMenuKbdBacklight) | inGroup{user}
            | shownWhen{!atmega || model3},
        menu(6, &E::validationChoixVibreur, &E::setValidationChoixVibreur) | inGroup{user} | shownWhen{!vesk},
        menu(7, &E::validationMenuUnreadMsg, &E::setValidationMenuUnreadMsg) | inGroup{user}
            | shownWhen{inModels(unreadMsgMenuModels)},
        menu(8, &E::validationMenuTorche, &E::setValidationMenuTorche) | inGroup{user}
            | shownWhen{capability(&E::hasMenuTorche)},
        menu(9, &E::validationMenuVolume, &E::setValidationMenuVolume) | inGroup{user}
            | shownWhen{capability(&E::hasVolMenu)},
        menu(10, &E::validationMBipClavier, &E::setValidationMBipClavier) | inGroup{user},
        menu(11, &E::offOK, &E::setOffOK) | inGroup{user},
        // Without the clock menu the pager offers none of the three menus
        // that depend on it: they are cleared with it.
        menu(12, &E::validationMenuHorloge,
             [](E &e, bool on) {
                 e.setValidationMenuHorloge(on);
                 if (!on) {
                     e.setValidationMenuReveil(false);
                     e.setValidationMenuPeriodeSansSon(false);
                     e.setValidationMenuPeriodeLowBatt(false);
                 }
             })
            | inGroup{user},
        menu(13, &E::validationMenuReveil, &E::setValidationMenuReveil) | inGroup{user} | shownWhen{clockMenu},
        menu(14, &E::validationMenuPeriodeSansSon, &E::setValidationMenuPeriodeSansSon) | inGroup{user}
            | shownWhen{clockMenu},
        menu(15, &E::validationMenuPeriodeLowBatt, &E::setValidationMenuPeriodeLowBatt) | inGroup{user}
            | shownWhen{clockMenu},
        menu(16, &E::validationUtilisationLEDchargeur, &E::setValidationUtilisationLEDchargeur) | inGroup{user}
            | shownWhen{flag(&E::cradleLed)},
        menu(17, &E::validationMVerrouillageClavier, &E::setValidationMVerrouillageClavier) | inGroup{user}
            | shownWhen{flag(&E::KBDLock)},
        menu(18, &E::validationMenuLangue, &E::setValidationMenuLangue) | inGroup{user},
        menu(19, &E::validationMenuContraste, &E::setValidationMenuContraste) | inGroup{user} | shownWhen{vesk},
        menu(20, &E::validationMenuAutorotate, &E::setValidationMenuAutorotate) | inGroup{user}
            | shownWhen{inModels(autorotateMenuModels)},
        menu(21, &E::validationMenuTechOutBox, &E::setValidationMenuTechOutBox) | inGroup{user}
            | shownWhen{iot && whenOption(&TModesOptions::noVeskTX, false)},
        groupRow(label::own(22)) | startsFolded{},
        textRow(label::own(23), &E::TechnicalPassWord, &E::setTechnicalPassWord, passwordLength, TCharCheck::Digits)
            | minLength{passwordLength, label::app(297)} | inGroup{tech}
            | shownWhen{capability(&E::hasTechnicalPassWord)},
        menu(24, &E::validationMenuTechGPRS, &E::setValidationMenuTechGPRS) | inGroup{tech}
            | shownWhen{onLayout(modeVorlo3)},
        menu(25, &E::validationMenuTechGPS, &E::setValidationMenuTechGPS) | inGroup{tech}
            | shownWhen{inModels(gpsMenuModels) && whenOption(&TModesOptions::noGPS, false)},
        menu(26, &E::validationMenuTechAcc, &E::setValidationMenuTechAcc) | inGroup{tech}
            | shownWhen{onLayout(modeVorlo3) || inModels(accelerometerVorlowModels)},
        menu(27, &E::validationMenuIdents, &E::setValidationMenuIdents) | inGroup{tech}
            | shownWhen{(!atmega || model3) && flag(&E::invisibleIdentities, false)},
        menu(28, &E::validationMenuTechPOCSAG, &E::setValidationMenuTechPOCSAG) | inGroup{tech}
            | shownWhen{capability(&E::hasMenuTechPOCSAG) && whenOption(&TModesOptions::noPocsag, false)},
        menu(29, &E::validationMenuTechPocsagSlot, &E::setValidationMenuTechPocsagSlot) | inGroup{tech}
            | shownWhen{inModels(pocsagSlotMenuModels) && whenOption(&TModesOptions::noPocsag, false)
                        && whenOption(&TModesOptions::noVeskTX, false)},
        menu(30, &E::validationMenuTechLora, &E::setValidationMenuTechLora) | inGroup{tech}
            | shownWhen{iot && whenOption(&TModesOptions::noLora, false)
                        && whenImage([](E &e) { return e.LoraParams().RegType != LoraDisabled; })},
        menu(31, &E::validationMenuTechBluetooth, &E::setValidationMenuTechBluetooth) | inGroup{tech}
            | shownWhen{iot && whenOption(&TModesOptions::noBluetooth, false)},
        menu(32, &E::validationMenuTechVersion, &E::setValidationMenuTechVersion) | inGroup{tech},
        menu(33, &E::validationMenuTechNS, &E::setValidationMenuTechNS) | inGroup{tech},
        menu(34, &E::validationMenuTechBattCheck, &E::setValidationMenuTechBattCheck) | inGroup{tech},
        menu(35, &E::validationAutotest, &E::setValidationAutotest) | inGroup{tech},
        menu(36, &E::validationMenuContraste, &E::setValidationMenuContraste) | inGroup{tech} | shownWhen{!vesk},
        menu(37, &E::validationMenuFastGroupMonitoring, &E::setValidationMenuFastGroupMonitoring) | inGroup{tech}
            | shownWhen{inModels(fastGroupMonitoringModels) && whenGlobal(goNoFastGroupCall, false)
                        && whenOption(&TModesOptions::noFastGroupCall, false)},
    });
}

QString TenabledMenusGridFrame::rowLabel(int row) const
{
    if (!fixedColsStrings || row < 0 || row >= fixedColsStrings->contenu().size())
        return enabledMenusRowLabel(row);
    return fixedColsStrings->contenu()[row];
}

// The data menu is "GPRS" on the older network models; the radio menu reads
// "FLEX" on the FLEX models and "POCSAG" on the others.
void TenabledMenusGridFrame::applyModelLabels()
{
    TVorloE2P *image = host().currentImage();
    if (!image || ownTexts.size() < rowCount)
        return;
    const TSoftMode model = image->softMode();
    const QString data = rowLabel(rowData);
    ownTexts[rowData] = inSoftModeSet(gprsMenuModels, model) ? QStringLiteral("GPRS") : data;
    QString radio = rowLabel(rowPocsag);
    if (isFlexModel(model))
        radio.replace(QStringLiteral("POCSAG"), QStringLiteral("FLEX"));
    else
        radio.replace(QStringLiteral("FLEX"), QStringLiteral("POCSAG"));
    ownTexts[rowPocsag] = radio;
}

void TenabledMenusGridFrame::initGrid()
{
    applyModelLabels();
    TStringGridFrame::initGrid();
    TVorloE2P *image = host().currentImage();
    Grid->setColWidths(0, 300);
    Grid->setColWidths(1, image && image->hasTechnicalPassWord() ? 76 : 38);
    Grid->setColWidths(2, -1); // no units on this page
}

void TenabledMenusGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    setTitle(getApplicationString(131));
    applyModelLabels();
}

void TenabledMenusGridFrame::saveStrings(QStringList *lines)
{
    QStringList without;
    getWithOutListForMultilanguage(&without);
    saveComponentStrings(this, lines, nullptr, &without);
}
