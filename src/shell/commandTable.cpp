/*
 * Holds the constant data from which the commands and their menus are described; there is no logic
 * here. mainCommandTable is the centre: its names are the keys that commandPicture and
 * pluginCommandCaption compare with, and its menu column ties a command to a row of subMenuTable.
 * Tags are meaningful only within a category, since 1 is both ModeVorloWPAction and frenchAction.
 * The tags of the "Mode" rows are the numbers that modelMenuLayout refers to. Array sizes are
 * fixed, so adding or removing a row means changing the count too: too many rows do not compile,
 * too few leave default entries at the end.
 */
#include "shell/commandTable.h"

namespace {
using M = TcommandMenu;
} // namespace

// clang-format off
const std::array<TcommandEntry, mainCommandCount> mainCommandTable = {{
    // name                               category        menu           caption                                                     image hint                                                                  tag hidden checkable
    {"openFileAction",                    "Fichier",      M::file,       "Ouvrir",                                                    18, "", 0, false, false},
    {"importFileAction",                  "Fichier",      M::file,       "Importer",                                                  62, "", 0, false, false},
    {"saveFileAction",                    "Fichier",      M::file,       "Enregistrer",                                               19, "", 0, false, false},
    {"saveFileAsAction",                  "Fichier",      M::file,       "Sauvegarder sous",                                          21, "", 0, false, false},
    {"saveAsDefaultAction",               "Fichier",      M::file,       "Définir comme personnalisation par défaut",                 20, "", 0, false, false},
    {"persoCompareAction",                "Fichier",      M::file,       "Comparaison de 2 personnalisations",                        33, "", 0, false, false},
    {"exitAction",                        "Fichier",      M::file,       "Quitter",                                                    0, "Quitter %s", 0, false, false},

    {"readE2PAction",                     "Pager",        M::pager,      "Lire",                                                       3, "Lire la personnalisation de l'appareil connecté", 0, false, false},
    {"progE2PAction",                     "Pager",        M::pager,      "Programmer",                                                 4, "Programmer l'appareil connecté avec la personnalisation visualisée", 0, false, false},
    {"updateFlashWithFileAction",         "Pager",        M::pager,      "Mise à jour logicielle avec un nouveau fichier",            24, "", 0, false, false},
    {"updateFlashAction",                 "Pager",        M::pager,      "Mettre à jour avec le logiciel indiqué",                     5, "", 0, false, false},
    {"updateBtnAction",                   "Pager",        M::none,       "Mettre à jour",                                              5, "Mise à jour du logiciel de l'appareil connecté", 0, false, false},
    {"initPersoAction",                   "Pager",        M::pager,      "Personnalisation \"usine\"",                                28, "", 0, false, false},
    {"readSerialNumberAction",            "Pager",        M::pager,      "Lire le numéro de série",                                   25, "", 0, false, false},
    {"histoMsgAction",                    "Pager",        M::pager,      "Lire l'historique des messages reçus",                      29, "", 0, false, false},
    {"histoMsgTXAction",                  "Pager",        M::pager,      "Lire l'historique des messages émis",                       30, "", 0, false, false},
    {"histoEventAction",                  "Pager",        M::pager,      "Lire l'historique des évènements",                          31, "", 0, false, false},
    {"securityAction",                    "Pager",        M::pager,      "Protection de la personnalisation",                         32, "", 0, false, false},
    {"comPortSelectAction",               "Dialogue",     M::pager,      "Port de communication",                                     22, "", 0, false, false},
    {"progLoraKeysAction",                "Pager",        M::none,       "Initialiser les clés LoRa",                                 74, "", 0, false, false},
    {"testSoundAction",                   "Dialogue",     M::none,       "",                                                          10, "", 0, false, false},
    {"stopTestSoundAction",               "Dialogue",     M::none,       "",                                                          11, "", 0, false, false},

    {"ModeVorloWPAction",                 "Mode",         M::mode,       "", 38, "",  1, false, false},
    {"ModeVorloWPsAction",                "Mode",         M::mode,       "", 39, "",  2, false, false},
    {"modeVorlo3_r2Action",               "Mode",         M::mode,       "", 37, "",  3, false, false},
    {"modeVorloWP128Action",              "Mode",         M::mode,       "", 15, "",  4, false, false},
    {"ModeVorloWPr2Action",               "Mode",         M::mode,       "", 16, "",  5, false, false},
    {"modeVorloWP_FLEXAction",            "Mode",         M::mode,       "", 34, "",  7, false, false},
    {"modeVorlo3_FLEXAction",             "Mode",         M::mode,       "", 35, "",  9, false, false},
    {"modeVorlo3_128tiAction",            "Mode",         M::mode,       "",  6, "", 10, false, false},
    {"modeVorloVeskAction",               "Mode",         M::mode,       "",  8, "", 12, false, false},
    {"modeVorlo3_128_3GAction",           "Mode",         M::mode,       "",  7, "", 15, false, false},
    {"modeVorloVeskSFXAction",            "Mode",         M::mode,       "",  9, "", 16, false, false},
    {"modeVorloWP_FLEX_ASAction",         "Mode",         M::mode,       "", 36, "", 17, false, false},
    {"ModeVorlo3G_GSMAction",             "Mode",         M::mode,       "", 54, "", 20, false, false},
    {"modeVorloVeskIOTAction",            "Mode",         M::mode,       "", 59, "", 24, false, false},
    {"modeVorloVeskFASAction",            "Mode",         M::mode,       "", 60, "", 25, false, false},
    {"modeVorlo3G8Action",                "Mode",         M::mode,       "", 61, "", 26, false, false},
    {"modeVorlo3_128_4GAction",           "Mode",         M::mode,       "", 69, "", 27, false, false},
    {"modeVorloVeskIoTliteAction",        "Mode",         M::mode,       "", 70, "", 28, false, false},
    {"modeVorloVeskliteFlexAction",       "Mode",         M::mode,       "", 71, "", 29, false, false},
    {"modeVorlo4G8Action",                "Mode",         M::mode,       "", 72, "", 30, false, false},
    {"modeVorlo3_128_4G_SCAction",        "Mode",         M::mode,       "", 75, "", 31, false, false},
    {"modeVorloIOTFlexAction",            "Mode",         M::mode,       "", 77, "", 32, false, false},
    {"modeVorloButtonAction",             "Mode",         M::mode,       "", 78, "", 33, false, false},

    {"frenchAction",                      "Language",     M::languageSub, "Français",                                                 44, "", 1, false, false},
    {"englishAction",                     "Language",     M::languageSub, "English",                                                  45, "", 2, false, false},
    {"germanAction",                      "Language",     M::languageSub, "Deutsch",                                                  46, "", 3, false, false},
    {"swissGermanAction",                 "Language",     M::languageSub, "Deutschschweiz",                                           47, "", 4, false, false},
    {"dutchAction",                       "Language",     M::languageSub, "Nederlands",                                               48, "", 5, false, false},
    {"belgianAction",                     "Language",     M::languageSub, "Nederlands (België)",                                      49, "", 6, false, false},

    {"JOVpagersAutoUpdateAction",         "Options",      M::options,    "Recherche automatique des mises à jours de JOVpagers",      -1, "", 0, false, true},
    {"modesOptionsAction",                "Options",      M::options,    "Options des modes",                                         14, "", 0, false, false},
    {"profilesHandlerAction",             "Options",      M::options,    "Gestion des profils",                                       -1, "", 0, false, true},
    {"textFiltersHandlerAction",          "Options",      M::options,    "Gestion des filtres de texte",                              -1, "", 0, false, true},
    {"passwordHandlerAction",             "Options",      M::options,    "Gestion des mots de passe",                                 -1, "", 0, false, true},
    {"logoUpdateHandlerAction",           "Options",      M::options,    "Modifier le logo lors de la mise à jour logicielle",        -1, "", 0, false, true},
    {"serialTransHandlerAction",          "Options",      M::options,    "Gestion de la retransmission série",                        -1, "", 0, false, true},
    {"fastGroupCallHandlerAction",        "Options",      M::options,    "Gestion des appels de groupe rapides",                      -1, "", 0, false, true},

    {"SIGFOXParamsAction",                "Tools",        M::tools,      "",                                                          43, "", sigfoxPluginTag, false, false},
    {"setS2P256ParamsAction",             "S2P256Tools",  M::s2p256Sub,  "Programmer les paramètres S2P256",                          57, "", s2p256PluginTag, false, false},
    {"setS2P256ParamsWithNewFileAction",  "S2P256Tools",  M::s2p256Sub,  "",                                                          64, "", s2p256PluginTag, false, false},
    {"razCryptKeysAction",                "S2P256Tools",  M::s2p256Sub,  "Effacement des clés S2P256",                                27, "", 0, true, false},
    {"setBoskryptParamsAction",           "boskryptTools", M::boskryptSub, "Programmer les paramètres BOSKRYPT",                      66, "", boskryptPluginTag, false, false},
    {"clearBoskryptKeysAction",           "boskryptTools", M::boskryptSub, "Effacement des clés",                                     67, "", 0, true, false},
    {"setEuroBosKeysAction",              "euroBosTools", M::euroBosSub, "Programmer les clés AES 128",                               57, "", euroBosPluginTag, false, false},
    {"clearEuroBosKeysAction",            "euroBosTools", M::euroBosSub, "Effacement des clés",                                       27, "", euroBosPluginTag, false, false},
    {"insertLogoInSoftAction",            "Tools",        M::tools,      "Constructeur de logiciel de distributeur / Distributor software builder", 23, "", distributorBuilderTag, false, false},
    {"JOVpagersUpdateAction",             "Tools",        M::tools,      "Rechercher des mises à jour ...",                           51, "", 0, false, false},
    {"downloadInstallAction",             "Tools",        M::tools,      "Télécharger l'installateur de la dernière version de %s",   52, "", 0, false, false},
    {"downloadInstallCartoAction",        "Tools",        M::tools,      "Télécharger l'installateur de la dernière version de cartographie (geofencing)", 53, "", 0, false, false},
    {"geofencingAction",                  "Tools",        M::none,       "Geofencing",                                                17, "Editer les propriétés de geofencing", 0, false, false},

    {"aboutAction",                       "Aide",         M::help,       "A propos de ...",                                            1, "Obtenir des informations sur le logiciel", 0, false, false},
    {"systemInfoAction",                  "Aide",         M::help,       "Informations système",                                       2, "Obtenir des informations sur le système", 0, false, false},
}};

// These commands stand apart from mainCommandTable and have their own picture numbers: 0 to 4
// occur there as well, for exitAction, aboutAction, systemInfoAction, readE2PAction and
// progE2PAction, so a number must be read together with the table it comes from. The second column
// sorts the rows into two groups, colEnableTools with two commands and rowCopyTools with three.
// The spelling "colDisableACtion", with its capital C, is part of the key, and a case-sensitive
// search has to use it exactly. The final flag is set for rowCutAction alone.
const std::array<TpopupCommandEntry, 5> popupCommandTable = {{
    {"colEnableAction",  "colEnableTools", "Tout valider",   1, false},
    {"colDisableACtion", "colEnableTools", "Tout invalider", 0, false},
    {"rowCopyAction",    "rowCopyTools",   "Copier",         2, false},
    {"rowPasteAction",   "rowCopyTools",   "Coller",         3, false},
    {"rowCutAction",     "rowCopyTools",   "Couper",         4, true},
}};

// Each row joins a submenu value, used in the menu column of mainCommandTable, to the menu that
// holds the submenu. For example, frenchAction carries M::languageSub, whose row here names
// M::options, so the languages sit under the options; the other three submenus sit under M::tools.
// Each of the four submenu values used by the commands has exactly one row here, and a new one
// needs its row as well, or its commands would have no parent menu described. Picture 56 serves
// both S2P256SubMenu and EuroBosAES128SubMenu, so a picture number does not identify a submenu.
const std::array<TsubMenuEntry, 4> subMenuTable = {{
    {"languageSubMenu",      M::languageSub, M::options, "Langue",             50},
    {"S2P256SubMenu",        M::s2p256Sub,   M::tools,   "S2P256",             56},
    {"BoskryptSubMenu",      M::boskryptSub, M::tools,   "BOSKRYPT",           65},
    {"EuroBosAES128SubMenu", M::euroBosSub,  M::tools,   "AES 128 / BOSKRYPT", 56},
}};


// Headings for groups of models, each with an item name, a caption and a picture number. The rows
// carry no model numbers, so which models belong to a group cannot be read from this table.
// Picture numbers are shared freely: 76 stands in two rows and is used by no command of
// mainCommandTable, while 8 and 38 are also the pictures of modeVorloVeskAction and
// ModeVorloWPAction. Only the item names are unique, so a row should be looked up by name and not
// by picture.
const std::array<TmodelMenuGroup, 4> modelMenuGroups = {{
    {"GammeVorloVEskIoT_item",             "Modes Vorlo VEsk et Vorlo IoT",    8},
    {"GammesVorlo3etVorloWaterproof_item", "Modes Vorlo3 et Vorlo Waterproof", 76},
    {"GammesVorlo3_item",                  "Modes Vorlo3",                     76},
    {"GammesVorloWaterproof_item",         "Modes Vorlo Waterproof",           38},
}};

// The order of the models in their menu, which differs from the order of the "Mode" rows in
// mainCommandTable. A positive number is the tag of such a row: 3 is modeVorlo3_r2Action and 10 is
// modeVorlo3_128tiAction. The value -1 marks a separator, with a name for five of them and nullptr
// for the other four. The 23 model tags of the command table each appear exactly once, which with
// the 9 separators makes the 32 entries. A model added to the command table needs its tag here
// too, and the array size raised, otherwise this layout does not place it.
const std::array<TmodelMenuEntry, 32> modelMenuLayout = {{
    {3, nullptr}, {-1, nullptr}, {10, nullptr}, {15, nullptr}, {26, nullptr}, {20, nullptr}, {-1, nullptr},
    {27, nullptr}, {31, nullptr}, {30, nullptr}, {-1, "WPSeparator"}, {1, nullptr}, {2, nullptr},
    {-1, nullptr}, {5, nullptr}, {-1, nullptr}, {4, nullptr}, {-1, "ModesSeparator"}, {12, nullptr},
    {28, nullptr}, {16, nullptr}, {24, nullptr}, {33, nullptr}, {-1, "FlexSeparator"}, {9, nullptr},
    {-1, "WPSeparator1"}, {7, nullptr}, {17, nullptr}, {-1, "VeskFlexSeparator"}, {25, nullptr},
    {29, nullptr}, {32, nullptr},
}};
// clang-format on
