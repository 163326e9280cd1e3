/*
 * Describes the menus a pager can offer, to its user and to its technician, as one table of rows,
 * each menu row tied to a getter and a setter of the memory image. Conditions attached to the rows
 * decide, from the model, the image and the options, which of them are shown. The frame hands this
 * table to the base grid once, in finishCreate, and the base does the filling and editing from it.
 * Two captions also depend on the model, so they are rewritten in ownTexts before each grid fill
 * and again after each language load. A separate lookup gives other code a row's built-in label
 * without needing a frame.
 */
#include "pages/general/enabledMenusGridFrame.h"
#include "pages/general/generalShared.h"
#include "pages/base/headerPicture.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "controls/multilanguage.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <array>
#include <vector>

using namespace jov::pages;

namespace {

// Used twice in the password row, as the text length and as the minLength, so a change here keeps
// the two limits equal.
constexpr int passwordLength = 4;

using jov::pages::general::inModels;

// Holds when the image's memory layout is exactly this one. A row valid for several layouts or
// models has to join conditions with ||, as the accelerometer row does. The mode is captured by
// value because the condition is tested long after this function has returned.
TCondition onLayout(T_MODE_EEPROM mode)
{
    return whenImage([mode](TVorloE2P &e) { return e.modeE2P() == mode; });
}

// Turns a yes/no getter of the image into a condition. The second argument is the answer wanted:
// flag(&TVorloE2P::invisibleIdentities, false) holds when the getter returns false, while
// flag(&TVorloE2P::KBDLock) holds when it returns true.
TCondition flag(bool (TVorloE2P::*getter)(), bool value = true)
{
    return whenImage([getter, value](TVorloE2P &e) { return (e.*getter)() == value; });
}

using jov::pages::general::capability;

// The page's rows: a ticked cell per menu (the rows' own labels are the
// page's translatable texts, in table order).
std::vector<TRowDef> menuRows()
{
    // menuRows receives neither model nor image, so whatever depends on them has to be written as
    // a condition to be tested later, not as a plain if while the table is built.
    const TCondition atmega([](const TPageContext &c) { return isATMegaModel(c.model); });
    const TCondition vesk([](const TPageContext &c) { return isVeskModel(c.model); });
    // Often joined with whenOption(..., false). Those options are named for what they take away,
    // so false lets the menu appear: the sent messages row needs a model of stm32ImageModels and
    // noVeskTX off.
    const TCondition iot = inModels(stm32ImageModels);
    // The exception to the ATMega exclusion: (!atmega || model3) keeps a row for SMVorlo3r2
    // whatever isATMegaModel answers for it.
    const TCondition model3 = onModels({SMVorlo3r2});
    // All three parts must hold for the first row. The second row reuses this condition and adds
    // validationIdents, so it appears once the first row is ticked and goes away when it is
    // unticked.
    const TCondition identsByUser = atmega && onLayout(modeVorlow) && flag(&TVorloE2P::invisibleIdentities, false);
    // Shared by the three rows whose flags the clock row's setter clears. A further menu that
    // depends on the clock needs both this condition and a line in that setter.
    const TCondition clockMenu = flag(&TVorloE2P::validationMenuHorloge);
    // The group keys repeat the names given to the two group header rows below and must stay
    // identical to them. The same names also appear in the label list of finishCreate.
    const char *const user = "userGroup";
    const char *const tech = "techGroup";

    // The getter and setter types are deduced separately, so a row can pair a member getter with a
    // lambda as its setter. The clock row relies on this to change several flags in one edit.
    auto menu = [](const char *name, const char *label, auto get, auto set) {
        return named(name, boolRow(label::own(label), get, set));
    };
    using E = TVorloE2P;
    // Two flags are bound to two rows each. The contrast flag has contrastUser under vesk and
    // contrastTech under !vesk, so exactly one of them applies to a given model, in the group that
    // suits it. validationMenuIdents serves both identsByMenu and identities, so an edit in either
    // row changes the same stored value.
    return {
        menu("identsByUser", "Identités désactivables par l'utilisateur", &E::validationIdents, &E::setValidationIdents) | shownWhen{identsByUser},
        menu("identsByMenu", "          par menu", &E::validationMenuIdents, &E::setValidationMenuIdents)
            | shownWhen{identsByUser && flag(&E::validationIdents)},
        named("userGroup", groupRow(label::own("Menus non techniques"))),
        menu("lockMsg", "Verrou message", &E::validationMenuLockMsg, &E::setValidationMenuLockMsg) | inGroup(user),
        menu("zoom", "Choix du zoom", &E::validationMenuZoom, &E::setValidationMenuZoom) | inGroup(user),
        menu("backlight", "Eclairage écran", &E::validationMenuKbdBacklight, &E::setValidationMenuKbdBacklight) | inGroup(user)
            | shownWhen{!atmega || model3},
        menu("vibrator", "Vibreur", &E::validationChoixVibreur, &E::setValidationChoixVibreur) | inGroup(user) | shownWhen{!vesk},
        menu("unreadMsg", "Rappel des messages non lus", &E::validationMenuUnreadMsg, &E::setValidationMenuUnreadMsg) | inGroup(user)
            | shownWhen{inModels(unreadMsgMenuModels)},
        menu("torch", "Lampe torche", &E::validationMenuTorche, &E::setValidationMenuTorche) | inGroup(user)
            | shownWhen{capability(&E::hasMenuTorche)},
        menu("volume", "Volume", &E::validationMenuVolume, &E::setValidationMenuVolume) | inGroup(user)
            | shownWhen{capability(&E::hasVolMenu)},
        menu("keyBeep", "Bip clavier", &E::validationMBipClavier, &E::setValidationMBipClavier) | inGroup(user),
        menu("switchOff", "Eteindre", &E::offOK, &E::setOffOK) | inGroup(user),
        // Without the clock menu the pager offers none of the three menus
        // that depend on it: they are cleared with it.
        menu("clock", "Réglage de l'heure", &E::validationMenuHorloge,
             [](E &e, bool on) {
                 // The clock's own flag is written in both directions, the dependent ones just
                 // when it goes off. Ticking does not bring them back: with the alarm clock
                 // ticked, unticking and then ticking the clock leaves the alarm clock unticked.
                 e.setValidationMenuHorloge(on);
                 if (!on) {
                     // These rows disappear from the grid along with the clock flag, so a value
                     // left set here would stay in the image where the user could no longer see or
                     // change it.
                     e.setValidationMenuReveil(false);
                     e.setValidationMenuPeriodeSansSon(false);
                     e.setValidationMenuPeriodeLowBatt(false);
                 }
             })
            | inGroup(user)
            | normalises{"unticked, it clears the three menus that depend on it, even when stored ticked"},
        menu("alarmClock", "Réveil", &E::validationMenuReveil, &E::setValidationMenuReveil) | inGroup(user) | shownWhen{clockMenu},
        menu("quietPeriod", "Plage horaire de tranquilité", &E::validationMenuPeriodeSansSon, &E::setValidationMenuPeriodeSansSon) | inGroup(user)
            | shownWhen{clockMenu},
        menu("lowBattPeriod", "Plage d'alerte batterie basse", &E::validationMenuPeriodeLowBatt, &E::setValidationMenuPeriodeLowBatt) | inGroup(user)
            | shownWhen{clockMenu},
        menu("cradleLed", "Voyant du support", &E::validationUtilisationLEDchargeur, &E::setValidationUtilisationLEDchargeur) | inGroup(user)
            | shownWhen{flag(&E::cradleLed)},
        menu("keyLock", "Verrouillage clavier", &E::validationMVerrouillageClavier, &E::setValidationMVerrouillageClavier) | inGroup(user)
            | shownWhen{flag(&E::KBDLock)},
        menu("language", "Langue", &E::validationMenuLangue, &E::setValidationMenuLangue) | inGroup(user),
        menu("contrastUser", "Contraste de l'affichage", &E::validationMenuContraste, &E::setValidationMenuContraste) | inGroup(user) | shownWhen{vesk},
        menu("autorotate", "Rotation automatique de l'affichage", &E::validationMenuAutorotate, &E::setValidationMenuAutorotate) | inGroup(user)
            | shownWhen{inModels(autoRotationModels)},
        menu("sentMessages", "Historique des messages émis", &E::validationMenuTechOutBox, &E::setValidationMenuTechOutBox) | inGroup(user)
            | shownWhen{iot && whenOption(&TModesOptions::noVeskTX, false)},
        named("techGroup", groupRow(label::own("Menus techniques"))) | startsFolded{},
        named("password", textRow(label::own("Mot de passe"), &E::TechnicalPassWord, &E::setTechnicalPassWord, passwordLength, TCharCheck::Digits))
            | minLength{passwordLength, label::app(297)} | inGroup(tech)
            | shownWhen{capability(&E::hasTechnicalPassWord)},
        menu("data", "DATA", &E::validationMenuTechGPRS, &E::setValidationMenuTechGPRS) | inGroup(tech)
            | shownWhen{onLayout(modeVorlo3)},
        menu("gps", "GPS", &E::validationMenuTechGPS, &E::setValidationMenuTechGPS) | inGroup(tech)
            | shownWhen{inModels(gpsMenuModels) && whenOption(&TModesOptions::noGPS, false)},
        menu("accelerometer", "Accéléromètre", &E::validationMenuTechAcc, &E::setValidationMenuTechAcc) | inGroup(tech)
            | shownWhen{onLayout(modeVorlo3) || inModels(accelerometerVorlowModels)},
        menu("identities", "Gestion des identités", &E::validationMenuIdents, &E::setValidationMenuIdents) | inGroup(tech)
            | shownWhen{(!atmega || model3) && flag(&E::invisibleIdentities, false)},
        menu("pocsag", "POCSAG", &E::validationMenuTechPOCSAG, &E::setValidationMenuTechPOCSAG) | inGroup(tech)
            | shownWhen{capability(&E::hasMenuTechPOCSAG) && whenOption(&TModesOptions::noPocsag, false)},
        menu("pocsagSlot", "Slot de communication POCSAG", &E::validationMenuTechPocsagSlot, &E::setValidationMenuTechPocsagSlot) | inGroup(tech)
            | shownWhen{inModels(pocsagSlotModels) && whenOption(&TModesOptions::noPocsag, false)
                        && whenOption(&TModesOptions::noVeskTX, false)},
        menu("lora", "LoRa", &E::validationMenuTechLora, &E::setValidationMenuTechLora) | inGroup(tech)
            | shownWhen{iot && whenOption(&TModesOptions::noLora, false)
                        && whenImage([](E &e) { return e.LoraParams().RegType != LoraDisabled; })},
        menu("bluetooth", "Bluetooth", &E::validationMenuTechBluetooth, &E::setValidationMenuTechBluetooth) | inGroup(tech)
            | shownWhen{iot && whenOption(&TModesOptions::noBluetooth, false)},
        menu("version", "Visualisation de la version", &E::validationMenuTechVersion, &E::setValidationMenuTechVersion) | inGroup(tech),
        menu("serialNumber", "Numéro de série", &E::validationMenuTechNS, &E::setValidationMenuTechNS) | inGroup(tech),
        menu("battery", "Niveau batterie", &E::validationMenuTechBattCheck, &E::setValidationMenuTechBattCheck) | inGroup(tech),
        menu("autotest", "Autotest", &E::validationAutotest, &E::setValidationAutotest) | inGroup(tech),
        menu("contrastTech", "Contraste de l'affichage", &E::validationMenuContraste, &E::setValidationMenuContraste) | inGroup(tech) | shownWhen{!vesk},
        menu("fastGroup", "Suivi des appels de groupe rapides", &E::validationMenuFastGroupMonitoring, &E::setValidationMenuFastGroupMonitoring) | inGroup(tech)
            | shownWhen{inModels(fastGroupMonitoringModels) && whenGlobal(goNoFastGroupCall, false)
                        && whenOption(&TModesOptions::noFastGroupCall, false)},
    };
}

} // namespace

// Finds a row by its exact name and returns the label written in the table, not the text adapted
// by applyModelLabels: "data" gives "DATA" even for a model whose grid reads "GPRS". The whole
// table is built again at each call, so keep the result rather than calling this in a loop.
QString enabledMenusRowLabel(std::string_view name)
{
    for (const TRowDef &row : menuRows())
        if (row.name == name)
            return QString::fromUtf8(row.label.text);
    // An unknown name gives a null string, which callers can test with isEmpty().
    return QString();
}

TenabledMenusGridFrame *TenabledMenusGridFrame::createEnabledMenusGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TenabledMenusGridFrame>(host, owner);
}

// Makes another page of the same kind on the same host, under the given owner.
TStringGridFrame *TenabledMenusGridFrame::createFrame(QWidget *owner)
{
    return createEnabledMenusGridFrame(host(), owner);
}

// Decided from the context's model alone, so it needs no image to be loaded.
bool TenabledMenusGridFrame::pageShown(const TPageContext &context) const
{
    return context.model != SMVorloButton;
}

void TenabledMenusGridFrame::finishCreate()
{
    // The base step goes first, so that the page's own settings below are written last and remain
    // in force.
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("enabledMenusGridFrame"));
    doc_Ref = 2;
    labelsRightAligned = true;
    valuesCentred = true;
    // Bold lines frame a group header.
    titleLines = TTitleLines::frame;
    documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);
    setTitle(getApplicationString(131));

    // The row-label list as language files hold it (the main window reads
    // the serial number's line).
    std::vector<TOwnEntry> list;
    // Same names and same order as the rows of menuRows. A new row has to be added in both places,
    // and its position counts: inserting one above serialNumber, now the 34th entry, shifts that
    // entry and those after it.
    for (const char *row : {"identsByUser", "identsByMenu", "userGroup", "lockMsg", "zoom", "backlight", "vibrator",
                            "unreadMsg", "torch", "volume", "keyBeep", "switchOff", "clock", "alarmClock", "quietPeriod",
                            "lowBattPeriod", "cradleLed", "keyLock", "language", "contrastUser", "autorotate",
                            "sentMessages", "techGroup", "password", "data", "gps", "accelerometer", "identities",
                            "pocsag", "pocsagSlot", "lora", "bluetooth", "version", "serialNumber", "battery",
                            "autotest", "contrastTech", "fastGroup"})
        list.push_back(ownLabelOf(row));
    // No extra texts go before or after the row labels. The list is moved into the call and must
    // not be used afterwards.
    setRowTable(menuRows(), {.before = {}, .after = {}, .list = std::move(list)});
}

// The data menu is "GPRS" on the older network models; the radio menu reads
// "FLEX" on the FLEX models and "POCSAG" on the others.
void TenabledMenusGridFrame::applyModelLabels()
{
    TVorloE2P *image = host().currentImage();
    const TRowDef *data = rowDef("data");
    const TRowDef *pocsag = rowDef("pocsag");
    // Also reached from loadLanguage, when no image may be open; the captions are then left as
    // they are. The size test has to come before the writes below, which index ownTexts by label
    // position.
    if (!image || !data || !pocsag || ownTexts.size() < int(rowTable().size()))
        return;
    const TSoftMode model = image->softMode();
    // Written for either kind of model, since the same frame can be filled again for another
    // image.
    ownTexts[data->label.index] = inSoftModeSet(gprsCaptionModels, model) ? QStringLiteral("GPRS") : rowLabel("data");
    // Just the word is swapped, so the rest of a translated label is kept. Replacing in both
    // directions makes the call repeatable: a text already holding the right word is unchanged,
    // and one turned to "FLEX" for an earlier model returns to "POCSAG".
    QString radio = rowLabel("pocsag");
    if (isFlexModel(model))
        radio.replace(QStringLiteral("POCSAG"), QStringLiteral("FLEX"));
    else
        radio.replace(QStringLiteral("FLEX"), QStringLiteral("POCSAG"));
    ownTexts[pocsag->label.index] = radio;
}

void TenabledMenusGridFrame::initGrid()
{
    // Has to precede the base fill, so that the grid is filled with the captions of the current
    // model and not those of the previous one.
    applyModelLabels();
    TStringGridFrame::initGrid();
    TVorloE2P *image = host().currentImage();
    Grid->setColWidths(0, 300);
    // The password is the one text value on the page, so the value column is doubled from 38 to 76
    // when the image supports it. Without an image the narrow width is used.
    Grid->setColWidths(1, image && image->hasTechnicalPassWord() ? 76 : 38);
    Grid->setColWidths(2, -1); // no units on this page
}

void TenabledMenusGridFrame::loadLanguage(const QString &fileName)
{
    // The base load comes first because it brings in the new language's texts; the title and the
    // two model captions are then set again on top of them. Done the other way round, the load
    // could overwrite the model's captions.
    TStringGridFrame::loadLanguage(fileName);
    setTitle(getApplicationString(131));
    applyModelLabels();
}

void TenabledMenusGridFrame::saveStrings(QStringList *lines)
{
    // The exclusions are gathered before the save and passed to it, so that the components named
    // there stay out of the lines written for translation.
    QStringList without;
    getWithOutListForMultilanguage(&without);
    saveComponentStrings(this, lines, nullptr, &without);
}
