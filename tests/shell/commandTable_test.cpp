// The data module's commands against the command table: names, categories,
// menus, captions, glyphs and tags, and which commands exist for an
// installation (plug-ins, language files, external programs, test mode).
#include "dataModuleFixture.h"

#include "controls/JOVPopupMenu.h"
#include "controls/StringsMemory.h"
#include "device/constAndDef.h"
#include "platform/paths.h"

#include <QImage>
#include <QMenu>

#include <cmath>
#include <gtest/gtest.h>

using shelltest::DataModuleTest;

namespace {

// Holds the expected commands as tables and compares the data module with them, then varies the
// installation and looks at which commands appear. Plug-ins are described to the module by a set
// of tags and flags, while language files and external programs are real files put in place by the
// test. The module settles what it offers when it is created, so a test changes the installation
// first and then calls create() again. The last test draws the menus into an image and measures
// the colours of disabled captions.
struct CommandRow {
    const char *name;
    const char *category;
    const char *menu; // the menu or submenu that lists it, "" for none
    const char *caption;
    int image;
    int tag; // with every plug-in installed
};

// clang-format off
const CommandRow expectedCommands[] = {
    {"openFileAction", "Fichier", "fileMenu", "Ouvrir", 18, 0},
    {"importFileAction", "Fichier", "fileMenu", "Importer", 62, 0},
    {"saveFileAction", "Fichier", "fileMenu", "Enregistrer", 19, 0},
    {"saveFileAsAction", "Fichier", "fileMenu", "Sauvegarder sous", 21, 0},
    {"saveAsDefaultAction", "Fichier", "fileMenu", "Définir comme personnalisation par défaut", 20, 0},
    {"persoCompareAction", "Fichier", "fileMenu", "Comparaison de 2 personnalisations", 33, 0},
    {"exitAction", "Fichier", "fileMenu", "Quitter", 0, 0},
    {"readE2PAction", "Pager", "pagerMenu", "Lire", 3, 0},
    {"progE2PAction", "Pager", "pagerMenu", "Programmer", 4, 0},
    {"updateFlashWithFileAction", "Pager", "pagerMenu", "Mise à jour logicielle avec un nouveau fichier", 24, 0},
    {"updateFlashAction", "Pager", "pagerMenu", "Mettre à jour avec le logiciel indiqué", 5, 0},
    {"updateBtnAction", "Pager", "", "Mettre à jour", 5, 0},
    {"initPersoAction", "Pager", "pagerMenu", "Personnalisation \"usine\"", 28, 0},
    {"readSerialNumberAction", "Pager", "pagerMenu", "Lire le numéro de série", 25, 0},
    {"histoMsgAction", "Pager", "pagerMenu", "Lire l'historique des messages reçus", 29, 0},
    {"histoMsgTXAction", "Pager", "pagerMenu", "Lire l'historique des messages émis", 30, 0},
    {"histoEventAction", "Pager", "pagerMenu", "Lire l'historique des évènements", 31, 0},
    {"securityAction", "Pager", "pagerMenu", "Protection de la personnalisation", 32, 0},
    {"comPortSelectAction", "Dialogue", "pagerMenu", "Port de communication", 22, 0},
    {"progLoraKeysAction", "Pager", "", "Initialiser les clés LoRa", 74, 0},
    {"testSoundAction", "Dialogue", "", "", 10, 0},
    {"stopTestSoundAction", "Dialogue", "", "", 11, 0},
    {"frenchAction", "Language", "languageSubMenu", "Français", 44, 1},
    {"englishAction", "Language", "languageSubMenu", "English", 45, 2},
    {"germanAction", "Language", "languageSubMenu", "Deutsch", 46, 3},
    {"swissGermanAction", "Language", "languageSubMenu", "Deutschschweiz", 47, 4},
    {"dutchAction", "Language", "languageSubMenu", "Nederlands", 48, 5},
    {"belgianAction", "Language", "languageSubMenu", "Nederlands (België)", 49, 6},
    {"JOVpagersAutoUpdateAction", "Options", "optionsMenu", "Recherche automatique des mises à jours de JOVpagers", -1, 0},
    {"modesOptionsAction", "Options", "optionsMenu", "Options des modes", 14, 0},
    {"profilesHandlerAction", "Options", "optionsMenu", "Gestion des profils", -1, 0},
    {"textFiltersHandlerAction", "Options", "optionsMenu", "Gestion des filtres de texte", -1, 0},
    {"passwordHandlerAction", "Options", "optionsMenu", "Gestion des mots de passe", -1, 0},
    {"logoUpdateHandlerAction", "Options", "optionsMenu", "Modifier le logo lors de la mise à jour logicielle", -1, 0},
    {"serialTransHandlerAction", "Options", "optionsMenu", "Gestion de la retransmission série", -1, 0},
    {"fastGroupCallHandlerAction", "Options", "optionsMenu", "Gestion des appels de groupe rapides", -1, 0},
    {"SIGFOXParamsAction", "Tools", "toolsMenu", "", 43, 1004},
    {"setS2P256ParamsAction", "S2P256Tools", "S2P256SubMenu", "Programmer les paramètres S2P256", 57, 1005},
    {"setS2P256ParamsWithNewFileAction", "S2P256Tools", "S2P256SubMenu", "Programmer les paramètres S2P256 (avec un nouveau fichier)", 64, 1005},
    {"razCryptKeysAction", "S2P256Tools", "S2P256SubMenu", "Effacement des clés S2P256", 27, 1005},
    {"setBoskryptParamsAction", "boskryptTools", "BoskryptSubMenu", "Programmer les paramètres BOSKRYPT", 66, 1006},
    {"clearBoskryptKeysAction", "boskryptTools", "BoskryptSubMenu", "Effacement des clés", 67, 1006},
    {"setEuroBosKeysAction", "euroBosTools", "EuroBosAES128SubMenu", "Programmer les clés AES 128", 57, 1008},
    {"clearEuroBosKeysAction", "euroBosTools", "EuroBosAES128SubMenu", "Effacement des clés", 27, 1008},
    {"insertLogoInSoftAction", "Tools", "toolsMenu", "Constructeur de logiciel de distributeur / Distributor software builder", 23, 1001},
    {"JOVpagersUpdateAction", "Tools", "toolsMenu", "Rechercher des mises à jour ...", 51, 0},
    {"downloadInstallAction", "Tools", "toolsMenu", "Télécharger l'installateur de la dernière version de %s", 52, 0},
    {"downloadInstallCartoAction", "Tools", "toolsMenu", "Télécharger l'installateur de la dernière version de cartographie (geofencing)", 53, 0},
    {"geofencingAction", "Tools", "", "Geofencing", 17, 0},
    {"aboutAction", "Aide", "helpMenu", "A propos de ...", 1, 0},
    {"systemInfoAction", "Aide", "helpMenu", "Informations système", 2, 0},
};

struct ModeRow {
    // The model number, which is also the command's tag and the argument that modeAction() takes.
    int model;
    const char *name;
    int image;
};
// The gaps in the numbers are deliberate: models without a command are checked separately to give
// none.
const ModeRow expectedModeCommands[] = {
    {1, "ModeVorloWPAction", 38},       {2, "ModeVorloWPsAction", 39},          {3, "modeVorlo3_r2Action", 37},
    {4, "modeVorloWP128Action", 15},    {5, "ModeVorloWPr2Action", 16},         {7, "modeVorloWP_FLEXAction", 34},
    {9, "modeVorlo3_FLEXAction", 35},   {10, "modeVorlo3_128tiAction", 6},      {12, "modeVorloVeskAction", 8},
    {15, "modeVorlo3_128_3GAction", 7}, {16, "modeVorloVeskSFXAction", 9},      {17, "modeVorloWP_FLEX_ASAction", 36},
    {20, "ModeVorlo3G_GSMAction", 54},  {24, "modeVorloVeskIOTAction", 59},     {25, "modeVorloVeskFASAction", 60},
    {26, "modeVorlo3G8Action", 61},     {27, "modeVorlo3_128_4GAction", 69},    {28, "modeVorloVeskIoTliteAction", 70},
    {29, "modeVorloVeskliteFlexAction", 71}, {30, "modeVorlo4G8Action", 72},    {31, "modeVorlo3_128_4G_SCAction", 75},
    {32, "modeVorloIOTFlexAction", 77}, {33, "modeVorloButtonAction", 78},
};
// clang-format on

// Every plug-in kind that brings commands is installed.
TpluginCommandSources allPlugins()
{
    TpluginCommandSources plugins;
    // The tags cover the values of 1000 and above used in the command table. The loaded flags are
    // separate inputs and have to be set along with tags 1005 and 1006.
    plugins.pluginTags = {1000, 1001, 1004, 1005, 1006, 1008};
    plugins.s2p256PluginLoaded = true;
    plugins.boskryptPluginLoaded = true;
    return plugins;
}

// The name of the menu or submenu that lists a command ("" for none).
QString menuOf(const TmainDataModule &module, QAction *command)
{
    // The main menus have accessors of their own; the submenus are reached through the menu item
    // that opens them.
    const QList<QPair<QString, QMenu *>> menus = {
        {"fileMenu", module.fileMenu()},       {"pagerMenu", module.pagerMenu()},
        {"toolsMenu", module.toolsMenu()},     {"optionsMenu", module.optionsMenu()},
        {"helpMenu", module.helpMenu()},       {"modeMenu", module.modeMenu()},
        {"languageSubMenu", module.menuItem("languageSubMenu")->menu()},
        {"S2P256SubMenu", module.menuItem("S2P256SubMenu")->menu()},
        {"BoskryptSubMenu", module.menuItem("BoskryptSubMenu")->menu()},
        {"EuroBosAES128SubMenu", module.menuItem("EuroBosAES128SubMenu")->menu()},
    };
    // Collects each menu that lists the command instead of stopping at the first. A command
    // present in two menus gives a joined name such as "fileMenu,pagerMenu" and so fails the
    // comparison.
    QStringList found;
    for (const auto &[name, menu] : menus) {
        if (menu->actions().contains(command))
            found << name;
    }
    return found.join(u',');
}

TEST_F(DataModuleTest, EveryCommandHasItsCategoryMenuCaptionGlyphAndTag)
{
    TmainDataModule &dm = create(allPlugins());
    // The module and the two tables must have the same total, 51 ordinary commands and 23 mode
    // commands. With each table name also found in the module, a command added without a table row
    // is noticed.
    ASSERT_EQ(dm.actions().size(), 74);
    ASSERT_EQ(std::size(expectedCommands) + std::size(expectedModeCommands), 74u);
    for (const CommandRow &row : expectedCommands) {
        SCOPED_TRACE(row.name);
        QAction *command = dm.action(QString::fromLatin1(row.name));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(TmainDataModule::category(command), QString::fromLatin1(row.category));
        EXPECT_EQ(menuOf(dm, command), QString::fromLatin1(row.menu));
        // Captions contain accented letters and are decoded as UTF-8; the names are plain ASCII,
        // for which Latin-1 is enough.
        EXPECT_EQ(command->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(menuItemImageIndex(command), row.image);
        EXPECT_EQ(TmainDataModule::tag(command), row.tag);
    }
}

TEST_F(DataModuleTest, ModeCommandsCarryTheirModelNameAndNumber)
{
    TmainDataModule &dm = create();
    for (const ModeRow &row : expectedModeCommands) {
        SCOPED_TRACE(row.name);
        QAction *command = dm.action(QString::fromLatin1(row.name));
        ASSERT_NE(command, nullptr);
        // The lookup by name and the lookup by model number must lead to the same action object.
        EXPECT_EQ(dm.modeAction(row.model), command);
        EXPECT_EQ(TmainDataModule::category(command), "Mode");
        EXPECT_EQ(TmainDataModule::tag(command), row.model);
        // The caption is compared with the module's own model name, so the two cannot drift apart;
        // the names themselves are checked in the next test.
        EXPECT_EQ(command->text(), dm.vorloName(row.model));
        EXPECT_EQ(menuItemImageIndex(command), row.image);
    }
    // The 11 numbers from 0 to 33 that have no row in the table. A model without a command gives a
    // null pointer, which callers have to expect.
    for (int model : {0, 6, 8, 11, 13, 14, 18, 19, 21, 22, 23})
        EXPECT_EQ(dm.modeAction(model), nullptr) << model;
}

TEST_F(DataModuleTest, ModelNamesMixTheModuleOwnWithTheModelTable)
{
    TmainDataModule &dm = create();
    // One name for each model from 0 to 33, including models that have no command.
    ASSERT_EQ(dm.vorloNames->contenu().size(), 34);
    const QList<QPair<int, QString>> names = {
        {0, "Vorlo III"},          {5, "VorloWP-rx (r2/r3)"},    {12, "Vorlo Vesk"},
        {15, "Vorlo 3G"},          {17, "VorloWP-Flex Asia Pacific"}, {20, "Vorlo 3G-GSM"},
        {24, "Vorlo Vesk IoT"},    {26, "Vorlo 3G-Quartz"},      {27, "Vorlo 4G (LTE)"},
        {28, "Vorlo Vesk lite"},   {29, "Vorlo Vesk Lite-Flex"}, {30, "Vorlo 4G-Quartz (LTE)"},
        {31, "Vorlo 4G-SC (LTE)"}, {32, "Vorlo Vesk IOT Flex"},  {33, "Vorlo Button"},
    };
    for (const auto &[model, name] : names)
        EXPECT_EQ(dm.vorloName(model), name) << model;
    // The first number past the end gives an empty string rather than an access outside the list.
    EXPECT_EQ(dm.vorloName(34), QString());
}

TEST_F(DataModuleTest, PopupCommandsOfTheGridPages)
{
    TmainDataModule &dm = create();
    const QList<QAction *> &popups = dm.popupActions();
    ASSERT_EQ(popups.size(), 5);
    const QStringList names = {"colEnableAction", "colDisableACtion", "rowCopyAction", "rowPasteAction",
                               "rowCutAction"};
    const QStringList captions = {"Tout valider", "Tout invalider", "Copier", "Coller", "Couper"};
    const QList<int> images = {1, 0, 2, 3, 4};
    // The order matters as well as the contents: position 0 and 1 are the column commands, 2 to 4
    // the row commands. The last one, the cut command, exists but stays hidden.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(popups[i]->objectName(), names[i]);
        EXPECT_EQ(popups[i]->text(), captions[i]);
        EXPECT_EQ(menuItemImageIndex(popups[i]), images[i]);
        EXPECT_EQ(TmainDataModule::category(popups[i]), i < 2 ? "colEnableTools" : "rowCopyTools");
        EXPECT_EQ(popups[i]->isVisible(), i != 4) << i;
    }
}

TEST_F(DataModuleTest, WithoutPluginsEveryPluginCommandIsHiddenAndUntagged)
{
    TmainDataModule &dm = create();
    for (const CommandRow &row : expectedCommands) {
        // Tags below 1000 are zero or the language numbers 1 to 6, which do not depend on a
        // plug-in.
        if (row.tag < 1000)
            continue;
        SCOPED_TRACE(row.name);
        QAction *command = dm.action(QString::fromLatin1(row.name));
        EXPECT_FALSE(command->isVisible());
        // The table holds the tag with the plug-ins installed. Without them the tag must be 0, so
        // that a command never points to an absent plug-in.
        EXPECT_EQ(TmainDataModule::tag(command), 0);
    }
    for (const char *menu : {"S2P256SubMenu", "BoskryptSubMenu", "EuroBosAES128SubMenu"})
        EXPECT_FALSE(dm.menuItem(menu)->isVisible()) << menu;
    // Every command of this installation without plug-ins: the rest shows.
    EXPECT_TRUE(command("readE2PAction")->isVisible());
    EXPECT_TRUE(command("JOVpagersUpdateAction")->isVisible());
}

TEST_F(DataModuleTest, APluginShowsItsCommandsWithItsCaptionDisabled)
{
    TpluginCommandSources plugins;
    // Tag 1006 and its loaded flag are left out, so this one installation shows both the present
    // and the absent case.
    plugins.pluginTags = {1000, 1004, 1005};
    plugins.s2p256PluginLoaded = true;
    // Only one command gets a caption from its plug-in. The empty string returned for the others
    // means that they keep the built-in caption, as the check on setS2P256ParamsAction below
    // confirms.
    plugins.commandCaption = [](const QString &name, const QString &) {
        return name == QLatin1String("SIGFOXParamsAction") ? QStringLiteral("Paramètres SIGFOX") : QString();
    };
    TmainDataModule &dm = create(plugins);

    EXPECT_TRUE(command("SIGFOXParamsAction")->isVisible());
    EXPECT_EQ(command("SIGFOXParamsAction")->text(), "Paramètres SIGFOX");
    for (const char *name : {"SIGFOXParamsAction", "setS2P256ParamsAction", "setS2P256ParamsWithNewFileAction",
                             "razCryptKeysAction"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(command(name)->isVisible());
        EXPECT_FALSE(command(name)->isEnabled()); // until a model allows it
        // The four commands carry tag 1004 or 1005, so this lower bound is enough to tell them
        // from untagged ones.
        EXPECT_GE(TmainDataModule::tag(command(name)), 1004);
    }
    EXPECT_EQ(command("setS2P256ParamsAction")->text(), "Programmer les paramètres S2P256");
    EXPECT_TRUE(dm.menuItem("S2P256SubMenu")->isVisible());
    // Boskrypt was not bound: its erase command stays an ordinary hidden one.
    for (const char *name : {"setBoskryptParamsAction", "clearBoskryptKeysAction", "insertLogoInSoftAction",
                             "setEuroBosKeysAction"}) {
        EXPECT_FALSE(command(name)->isVisible()) << name;
        EXPECT_EQ(TmainDataModule::tag(command(name)), 0) << name;
    }
    EXPECT_FALSE(dm.menuItem("BoskryptSubMenu")->isVisible());
}

TEST_F(DataModuleTest, TheSoftwareBuilderPluginShowsItsCommandEnabled)
{
    TpluginCommandSources plugins;
    plugins.pluginTags = {1001};
    create(plugins);
    EXPECT_TRUE(command("insertLogoInSoftAction")->isVisible());
    // Unlike the commands tested above, this one does not wait for a model to allow it and can be
    // used at once.
    EXPECT_TRUE(command("insertLogoInSoftAction")->isEnabled());
    EXPECT_EQ(TmainDataModule::tag(command("insertLogoInSoftAction")), 1001);
}

TEST_F(DataModuleTest, LanguageCommandsFollowTheLanguageFiles)
{
    create();
    // French needs no language file; the other languages stay hidden until theirs is found.
    EXPECT_TRUE(command("frenchAction")->isVisible());
    for (const char *name : {"englishAction", "germanAction", "swissGermanAction", "dutchAction", "belgianAction"})
        EXPECT_FALSE(command(name)->isVisible()) << name;

    programFile("JOVpagers_EN.languagedll");
    // The Belgian file must not bring up the Dutch command too, although its name begins with the
    // same language code. Dutch is checked as hidden below.
    programFile("JOVpagers_NL.BE.languagedll");
    create();
    EXPECT_TRUE(command("frenchAction")->isVisible());
    EXPECT_TRUE(command("englishAction")->isVisible());
    EXPECT_TRUE(command("belgianAction")->isVisible());
    EXPECT_FALSE(command("germanAction")->isVisible());
    EXPECT_FALSE(command("dutchAction")->isVisible());

    module->execute(command("belgianAction"));
    // The number passed on is one less than the command's tag: Belgian has tag 6 and selects
    // language 5.
    EXPECT_EQ(host.calls.last(), "setLanguage 5");

    // A file in the program's data folder is read as well: its command shows.
    const QString dataFolder = jov::platform::commonDataFolder() + QStringLiteral("/JOVWORKS/JOVpagers");
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    QFile german(dataFolder + QStringLiteral("/JOVpagers_DE.languagedll"));
    ASSERT_TRUE(german.open(QIODevice::WriteOnly));
    // The file is left empty, as its presence under the right name is enough for the command to
    // appear.
    german.close();
    create();
    EXPECT_TRUE(command("germanAction")->isVisible());
    EXPECT_FALSE(command("dutchAction")->isVisible());
}

TEST_F(DataModuleTest, LoraKeyCommandNeedsTheProvisioningProgram)
{
    create();
    EXPECT_FALSE(command("progLoraKeysAction")->isVisible());
    // The file only has to exist in the program folder. The module made before it was written is
    // replaced by the next create(), which finds it.
    programFile("LoraProvisioning.exe");
    create();
    EXPECT_TRUE(command("progLoraKeysAction")->isVisible());
}

TEST_F(DataModuleTest, Model31IsOfferedOnlyInTestMode)
{
    testMode = false;
    create();
    // Model 31 is compared with its neighbour 30, so that the check fails if a whole range is
    // withheld instead of the one model.
    EXPECT_FALSE(offeredModes[31]);
    EXPECT_TRUE(offeredModes[30]);

    testMode = true;
    create();
    EXPECT_TRUE(offeredModes[31]);

    testMode = false;
    TmainDataModuleSetup setup;
    // With test mode off, a program folder ending in this build path is enough to offer the model.
    // The module is built directly here so that the test can choose the folder.
    setup.programFolder = programDir.path() + "/JOVpagers/Win32/Debug/exe";
    module = std::make_unique<TmainDataModule>(setup);
    EXPECT_TRUE(offeredModes[31]);
}

TEST_F(DataModuleTest, SecurityCommandFollowsThePasswordSwitch)
{
    // The switch as the settings hold it.
    globalOptions[goNoPassword] = true;
    // The option is written to the settings before create(), so the new module finds the same
    // value whether it looks in memory or in the stored settings.
    writeGlobalOptions();
    create();
    // The option is phrased as a negative: true means no password, and so hides the command.
    EXPECT_FALSE(command("securityAction")->isVisible());
    globalOptions[goNoPassword] = false;
    writeGlobalOptions();
    create();
    EXPECT_TRUE(command("securityAction")->isVisible());
}

TEST_F(DataModuleTest, LanguageFilesLeaveOutModeLanguageAndPluginCaptionedCommands)
{
    TmainDataModule &dm = create();
    QStringList lines;
    dm.saveStringProps(&lines);
    ASSERT_FALSE(lines.isEmpty());
    auto hasSection = [&lines](const QString &name) {
        for (const QString &line : lines) {
            // A section starts with a greater-than sign, the name in capitals and a colon, for
            // example ">READE2PACTION:". Including the colon keeps a name from matching a longer
            // one that begins the same way.
            if (line.startsWith(u'>' + name.toUpper() + u':'))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(hasSection("readE2PAction"));
    EXPECT_TRUE(hasSection("vorloNames"));
    EXPECT_TRUE(hasSection("constStrings"));
    EXPECT_TRUE(hasSection("linuxStrings"));
    EXPECT_TRUE(lines.contains("Caption:TCaption=Lire"));
    // These texts must not reach translators: model names, the languages' own names and captions a
    // plug-in can supply, among others. A section for one of them would let a language file
    // replace its caption.
    for (const char *name : {"modeVorlo3_r2Action", "frenchAction", "englishAction", "SIGFOXParamsAction",
                             "insertLogoInSoftAction", "JOVpagersAutoUpdateAction", "S2P256SubMenu",
                             "BoskryptSubMenu", "EuroBosAES128SubMenu"})
        EXPECT_FALSE(hasSection(name)) << name;
    // The map-extension command's caption is translated as it stands.
    EXPECT_TRUE(hasSection("downloadInstallCartoAction"));
}

} // namespace

namespace {

// The WCAG contrast ratio of two colours (1 to 21).
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            // Brings a channel from 0 to 255 into the range 0 to 1 and then undoes the screen's
            // gamma, as the weights below apply to linear light.
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the lighter over the darker makes the order of the arguments irrelevant. Black and
    // white give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(DataModuleTest, DisabledCommandsKeepAReadableGreyedCaption)
{
    TmainDataModule &dm = create();
    const struct {
        TJOVPPopupMenu *menu;
        const char *name;
    } cases[] = {
        {dm.fileMenu(), "saveFileAction"},
        {dm.pagerMenu(), "updateFlashAction"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *disabled = command(c.name);
        // Forced visible, because a hidden action takes no place in the menu and there would be
        // nothing to measure.
        disabled->setVisible(true);
        disabled->setEnabled(false);
        // The menu takes its final size before it is drawn, so that the image, made from the same
        // size hint, and the item's rectangle agree.
        c.menu->adjustSize();
        QImage image(c.menu->sizeHint(), QImage::Format_RGB32);
        c.menu->render(&image);
        QRect caption = c.menu->actionGeometry(disabled);
        // Leaves out the bar at the left of the item, whose darker pixels could otherwise be taken
        // for the caption's.
        caption.setLeft(caption.left() + c.menu->barWidth + 1);
        ASSERT_TRUE(caption.isValid());
        // A pixel near the upper right corner of the item, away from the start of the caption, is
        // taken as the background.
        const QColor background = image.pixelColor(caption.right() - 1, caption.top() + 1);
        // The caption's darkest pixel against the item's background.
        QColor text = background;
        // Smoothed letters have many pixels between the text and background colours. The darkest
        // one comes closest to the real text colour; an average would understate the contrast.
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                if (qGray(image.pixel(x, y)) < qGray(text.rgb()))
                    text = image.pixelColor(x, y);
        // If no caption was drawn, the darkest pixel would be close to the background and the
        // ratio near 1, so this check also catches a missing text.
        EXPECT_GE(contrast(text, background), 3.0) << "text " << text.name().toStdString() << " on "
                                                   << background.name().toStdString();
        // Greyed: lighter than the caption of a command that can be used.
        EXPECT_GT(qGray(text.rgb()), qGray(c.menu->FontColor.rgb()) + 40);
    }
}
