/*
 * Builds and owns the objects the shell shares: the commands and their handlers, the six menus,
 * the serial port with the device objects that use it, and the text stores. The constructor makes
 * commands first, then menus that place them, then the port and devices, and only after that
 * matches plug-ins and loads settings. A triggered command goes through execute, which lets the
 * host finish an open edit before the stored handler runs. Option switches change globalOptions
 * and have the model options rebuilt, and updateModesMenu derives the visible models from those. A
 * language change puts the French texts back, lays the language file over them and passes the
 * result on to captions and shared text tables.
 */
#include "shell/mainDataModule.h"

#include "controls/ImageList.h"
#include "controls/JOVPopupMenu.h"
#include "controls/StringsMemory.h"
#include "controls/colors.h"
#include "controls/glyphColors.h"
#include "controls/multilanguage.h"
#include "link/SerialVorlo.h"
#include "link/VorloSoftFile.h"
#include "link/vorlo.h"
#include "services/versionOnNet.h"
#include "platform/paths.h"
#include "pages/base/messageForm.h"
#include "services/iotMessageText.h"
#include "services/pluginFiles.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "services/settingsStore.h"
#include "services/switches.h"
#include "services/sysInfo.h"
#include "services/timeZones.h"
#include "shell/boundPlugins.h"
#include "shell/commandGlyphs.h"
#include "shell/commandTable.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

// Set as the last step of the constructor, so code called from there still finds null. The
// destructor clears it only when it still points to the module being destroyed.
TmainDataModule *mainDataModule = nullptr;

namespace {

// Keys of the dynamic properties that carry a command's number and group. Reading an absent
// property gives 0 or an empty string, so a mistyped key fails silently.
constexpr const char *tagProperty = "Tag";
constexpr const char *categoryProperty = "Category";

// Colours of the six menus.
constexpr TColor menuBarColor = 13071105;
constexpr TColor menuSelectedColor = 16445155;
constexpr TColor menuSelectedBarColor = 15365376;
constexpr int menuBarWidth = 40;

// The global switch that each option switch command inverts.
struct OptionSwitch {
    // Object name as in the command table. A name without a command is skipped quietly, since
    // setHandler and checkOptionSwitches both ignore null.
    const char *command;
    // Index into globalOptions, whose entries here are negative: true means the feature is off, so
    // the command's tick shows the opposite value.
    int globalOption;
};
constexpr std::array<OptionSwitch, 6> optionSwitches = {{
    {"profilesHandlerAction", goNoProfiles},
    {"textFiltersHandlerAction", goNoTextFilters},
    {"passwordHandlerAction", goNoPassword},
    {"logoUpdateHandlerAction", goNoLogoUpdate},
    {"serialTransHandlerAction", goNoRetrans},
    {"fastGroupCallHandlerAction", goNoFastGroupCall},
}};

// Commands hidden while the production plug-in is present.
constexpr std::array<const char *, 8> productionHiddenCommands = {
    "modesOptionsAction",       "profilesHandlerAction",   "textFiltersHandlerAction",
    "passwordHandlerAction",    "logoUpdateHandlerAction", "serialTransHandlerAction",
    "fastGroupCallHandlerAction", "JOVpagersAutoUpdateAction"};

// Components whose texts come from plug-ins or are fixed: never written into
// a language file.
constexpr std::array<const char *, 12> untranslatedComponents = {
    "setS2P256ParamsWithNewFileAction", "insertLogoInSoftAction",   "razCryptKeysAction",
    "setBoskryptParamsAction",          "clearBoskryptKeysAction",  "BoskryptSubMenu",
    "setEuroBosKeysAction",             "clearEuroBosKeysAction",   "EuroBosAES128SubMenu",
    "SIGFOXParamsAction",               "JOVpagersAutoUpdateAction", "S2P256SubMenu"};

// The program's language codes, in language order.
constexpr std::array<const char *, 6> languageCodeTable = {"FR", "EN", "DE", "DE.CH", "NL", "NL.BE"};

// Reliable only after matchPluginCommands, which sets the tag of a command without its plug-in to
// 0 and so makes this false for it.
bool isPluginCaptioned(int tag)
{
    return tag == sigfoxPluginTag || tag == s2p256PluginTag || tag == boskryptPluginTag
           || tag == euroBosPluginTag;
}

// A top-level entry of the model menu standing for a mode command: it shows
// the command's caption, glyph and state and runs the command, but its
// visibility is its own.
QAction *modelMenuEntry(QAction *command, QObject *parent)
{
    // A separate action is needed because the groups hold the command itself. When the menu is
    // grouped, the flat entry must be hidden while the same command stays visible inside its
    // group.
    auto *entry = new QAction(parent);
    entry->setObjectName(command->objectName() + QStringLiteral("_entry"));
    // Way back from the entry to its command: updateModesMenu reads it to find out whether the
    // model is offered. It is stored as a QObject pointer and has to be cast back to QAction.
    entry->setProperty("command", QVariant::fromValue<QObject *>(command));
    auto follow = [entry, command] {
        entry->setText(command->text());
        entry->setToolTip(command->toolTip());
        entry->setCheckable(command->isCheckable());
        entry->setChecked(command->isChecked());
        setMenuItemImageIndex(entry, menuItemImageIndex(command));
    };
    // The changed signal reports later changes only, so the first copy is made by hand.
    follow();
    // The entry is the context object, so the connection ends with it and the raw pointers in the
    // lambda are not used afterwards. Updating the entry emits the entry's own signal, not the
    // command's, so there is no loop.
    QObject::connect(command, &QAction::changed, entry, follow);
    return entry;
}

} // namespace

// The order of the steps matters. Tags are settled by matchPluginCommands before captions are
// taken from plug-ins, and the French texts are saved near the end so that they include the
// captions composed on the way.
TmainDataModule::TmainDataModule(const TmainDataModuleSetup &setup, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("mainDataModule"));
    // File names are simply appended to this folder later, hence the closing slash. An empty
    // folder stays empty: a lone slash would turn relative names into names at the root of the
    // disk.
    FProgramFolder = setup.programFolder;
    if (!FProgramFolder.isEmpty() && !FProgramFolder.endsWith(u'/'))
        FProgramFolder += u'/';

    // The module's components.
    FActionsImageList = new TImageList(32, 32, this);
    FActionsImageList->setObjectName(QStringLiteral("actionsImageList"));
    FActionsImageList->setPictures(actionGlyphCount, [](int i) { return commandGlyph(i, 32); });
    FPopupActionsImageList = new TImageList(16, 16, this);
    FPopupActionsImageList->setObjectName(QStringLiteral("popupActionsImageList"));
    FPopupActionsImageList->setPictures(int(popupCommandTable.size()), [](int i) { return commandGlyph(i, 16); });
    FRetractToolsList = new TImageList(15, 49, this);
    FRetractToolsList->setObjectName(QStringLiteral("retractToolsList"));
    FTreeStateImageList = new TImageList(16, 16, this);
    FTreeStateImageList->setObjectName(QStringLiteral("choiceTreeViewStateIndexImageList"));

    ApplicationStrings = new TStringsMemory(this);
    ApplicationStrings->setObjectName(QStringLiteral("ApplicationStrings"));
    // The built-in texts are copied into a component so that a language file can replace them;
    // loadLanguageFile then hands the component's contents back through setApplicationStrings.
    QStringList texts;
    for (int i = 0; i < applicationStringCount(); ++i)
        texts << getApplicationString(i);
    ApplicationStrings->setContenu(texts);
    constStrings = new TStringsMemory(this);
    constStrings->setObjectName(QStringLiteral("constStrings"));
    constStrings->setContenu(frenchConstStrings());
    vorloNames = new TStringsMemory(this);
    vorloNames->setObjectName(QStringLiteral("vorloNames"));
    linuxStrings = new TStringsMemory(this);
    linuxStrings->setObjectName(QStringLiteral("linuxStrings"));
    linuxStrings->setContenu(frenchLinuxStrings());
    SystemInfos = new TSysInfo;

    // createMenus picks commands out of FActions by table position, so they must all exist before
    // it runs.
    createCommands(setup);
    createMenus();
    createPortAndDevices();

    // Model 31 is offered in test mode and in the developers' build folder.
    offeredModes[SMVorlo4G_128SC] =
        testMode || QDir::fromNativeSeparators(FProgramFolder).contains(QLatin1String("/JOVpagers/Win32/Debug/exe/"));

    // Starts hidden; matchPluginCommands further down shows it again when a command with the
    // S2P256 tag has its plug-in. Hiding it after that call would undo the result.
    menuItem(QStringLiteral("S2P256SubMenu"))->setVisible(false);

    // Language commands: French always, the others when their file exists
    // where the language switch looks for it (the program folder, then the
    // program's data folder).
    const QString dataFolder = jov::platform::commonDataFolder() + QStringLiteral("/JOVWORKS/JOVpagers/");
    for (QAction *command : std::as_const(FActions)) {
        if (category(command) != QLatin1String("Language"))
            continue;
        Q_ASSERT_X(tag(command) != 0, "TmainDataModule",
                   qPrintable(command->objectName() + QStringLiteral(" : propriété Tag non initialisée !")));
        // Language tags count from 1 because 0 is also what a missing property gives. Tag 1 is
        // language 0, French, and tag 4 is language 3, whose code is DE.CH.
        const int language = tag(command) - 1;
        command->setVisible(language == 0 || QFile::exists(languageFileName(FProgramFolder, language))
                            || QFile::exists(languageFileName(dataFolder, language)));
    }

    // Plug-in commands.
    if (setup.plugins.s2p256PluginLoaded)
        action(QStringLiteral("razCryptKeysAction"))->setProperty(tagProperty, s2p256PluginTag);
    // These tags have to be set before matchPluginCommands runs, as it decides by the tag alone
    // whether a command is shown.
    if (setup.plugins.boskryptPluginLoaded)
        action(QStringLiteral("clearBoskryptKeysAction"))->setProperty(tagProperty, boskryptPluginTag);
    menuItem(QStringLiteral("BoskryptSubMenu"))->setVisible(false);
    menuItem(QStringLiteral("EuroBosAES128SubMenu"))->setVisible(false);
    // From here on, a command whose plug-in is absent is hidden and has tag 0, which the caption
    // loop below depends on.
    matchPluginCommands(setup.plugins);

    localTimeZone = new T_TTimeZone;

    // Model names and mode commands.
    QStringList names;
    // A name's position in the list is its model number. vorloName and loadLanguageFile index the
    // list that way, so entries must not be left out or reordered.
    for (int model = 0; model < softModeCount; ++model)
        names << QString::fromUtf8(vorloDefaultNames()[model]);
    vorloNames->setContenu(names);
    for (int model = 0; model < softModeCount; ++model) {
        // A model may have no mode command; its slot is then null and is passed over, here and in
        // the other loops over the models.
        if (QAction *command = FModeActions[model]) {
            command->setText(vorloName(model));
            command->setProperty(tagProperty, model);
        }
    }

    // Shown plug-in commands whose caption comes from their plug-in wait for
    // a model that allows them.
    FPluginCaption = setup.plugins.commandCaption;
    for (QAction *command : std::as_const(FActions)) {
        if (!command->isVisible() || !isPluginCaptioned(tag(command)))
            continue;
        // The first language code is French, the language the module starts in. loadLanguageFile
        // asks the plug-ins again for the captions of another language.
        takePluginCaption(command, QString::fromLatin1(languageCodeTable[0]));
        command->setEnabled(false);
    }
    // Must follow the loop above, because it builds on the caption that setS2P256ParamsAction has
    // by now.
    composeWithNewFileCaption();

    action(QStringLiteral("progLoraKeysAction"))
        ->setVisible(QFile::exists(FProgramFolder + QStringLiteral("LoraProvisioning.exe")));

    // Needs the commands, the menus, the port and the model names, as it loads settings, hides
    // commands and refreshes captions.
    DataModuleCreate(setup);
    // The French texts, put back before every language file.
    saveComponentStrings(this, &FFrenchLines);
    mainDataModule = this;
}

// Takes things down in order of dependence: callbacks into the module first, then the port's
// activity, the devices, the menus and finally the plug-ins.
TmainDataModule::~TmainDataModule()
{
    // The handler captures this module, so it is removed before anything is taken apart.
    jov::services::setSettingsWriteFailureHandler(nullptr);
    DataModuleDestroy();
    if (mainDataModule == this)
        mainDataModule = nullptr;
    // The device objects look at their port when they go: they go first.
    for (TVorlo *vorlo : std::initializer_list<TVorlo *>{Vorlo_ATMega, Vorlo_ATXMega, VorloWPF_AS, Vorlo_STM32})
        delete vorlo;
    // The devices are also children of this module. Deleting a child takes it off its parent's
    // list, so QObject does not delete it a second time; the pointers are cleared so that nothing
    // finds a dead device.
    Vorlo_ATMega = nullptr;
    Vorlo_ATXMega = nullptr;
    VorloWPF_AS = nullptr;
    Vorlo_STM32 = nullptr;
    // The six menus were made without a parent, so nothing else deletes them. Their submenus are
    // child objects and go with them, while the commands belong to the module and remain.
    for (TJOVPPopupMenu *&menu : FMenus) {
        delete menu;
        menu = nullptr;
    }
    delete localTimeZone;
    localTimeZone = nullptr;
    delete SystemInfos;
    SystemInfos = nullptr;
    freeAllPlugins();
    TboundPlugins::bindDispatcherHooks();
}

// Appends to FActions strictly in the order of mainCommandTable. createMenus relies on FActions[i]
// being the command of table row i, so a row must not be skipped here.
void TmainDataModule::createCommands(const TmainDataModuleSetup &)
{
    for (const TcommandEntry &entry : mainCommandTable) {
        auto *command = new QAction(this);
        command->setObjectName(QString::fromLatin1(entry.name));
        command->setProperty(categoryProperty, QString::fromLatin1(entry.category));
        command->setProperty(tagProperty, entry.tag);
        command->setText(QString::fromUtf8(entry.caption));
        // Without a hint the tooltip is left unset, and Qt then derives it from the caption.
        if (*entry.hint) {
            command->setToolTip(QString::fromUtf8(entry.hint));
            command->setStatusTip(QString::fromUtf8(entry.hint));
        }
        setMenuItemImageIndex(command, entry.image);
        command->setCheckable(entry.checkable);
        if (entry.hidden)
            command->setVisible(false);
        // The tag of a mode command is its model number and is used as an index unchecked, so the
        // table must keep it from 0 to softModeCount - 1.
        if (entry.menu == TcommandMenu::mode)
            FModeActions[entry.tag] = command;
        FActions << command;
        FByName.insert(command->objectName(), command);
        connect(command, &QAction::triggered, this, [this, command] {
            // The handler decides the checked state.
            if (command->isCheckable()) {
                // Qt has already flipped a checkable action when triggered arrives. This flips it
                // back: a ticked command that was clicked is ticked again when its handler starts.
                // The blocker keeps the second flip from emitting signals.
                const QSignalBlocker blocker(command);
                command->setChecked(!command->isChecked());
            }
            execute(command);
        });
    }
    // Nothing to run until a later part of the shell gives them a handler:
    // updateFlashAction waits for a firmware file name, saveFileAction for a
    // personalisation file name.
    action(QStringLiteral("updateFlashAction"))->setEnabled(false);
    action(QStringLiteral("saveFileAction"))->setEnabled(false);

    for (int model = 0; model < softModeCount; ++model) {
        // The model is captured by value, so each handler keeps its own number after the loop has
        // moved on.
        if (QAction *command = FModeActions[model])
            setHandler(command, [this, model] {
                // A new model replaces the personalisation: a modified one
                // is given up only when the user says so.
                if (FHost && !FHost->testPersoModified())
                    FHost->selectSoftMode(TSoftMode(model), false);
            });
    }
    for (QAction *command : std::as_const(FActions)) {
        if (category(command) == QLatin1String("Language"))
            setHandler(command, [this, command] {
                // Undoes the shift in the tag: tag 1 selects language 0.
                if (FHost)
                    FHost->setLanguage(tag(command) - 1);
            });
    }
    for (const OptionSwitch &option : optionSwitches) {
        QAction *command = action(QString::fromLatin1(option.command));
        const int index = option.globalOption;
        setHandler(command, [this, command, index] { optionSwitchExecute(command, index); });
    }

    // These commands go into FPopupActions only. action() does not find them, the loops over
    // FActions pass them by, and triggering them does not lead to execute through a connection
    // made here.
    for (const TpopupCommandEntry &entry : popupCommandTable) {
        auto *command = new QAction(this);
        command->setObjectName(QString::fromLatin1(entry.name));
        command->setProperty(categoryProperty, QString::fromLatin1(entry.category));
        command->setProperty(tagProperty, 0);
        command->setText(QString::fromUtf8(entry.caption));
        setMenuItemImageIndex(command, entry.image);
        if (entry.hidden)
            command->setVisible(false);
        FPopupActions << command;
    }
}

// Builds the menus from the tables. Commands hidden later stay in their menus, so only visibility
// has to change afterwards, not the structure.
void TmainDataModule::createMenus()
{
    // The positions are fixed: menuOf maps file, pager, mode, tools, options and help to 0 to 5. A
    // change of order here has to be made there too.
    static constexpr std::array<const char *, 6> menuNames = {"fileMenu",    "pagerMenu",   "modeMenu",
                                                              "toolsMenu",   "optionsMenu", "helpMenu"};
    for (int i = 0; i < 6; ++i) {
        // Created without a parent, so the destructor deletes it explicitly.
        auto *menu = new TJOVPPopupMenu;
        menu->setObjectName(QString::fromLatin1(menuNames[i]));
        menu->setImages(FActionsImageList);
        menu->Color = colorFromBGR(clWhite);
        menu->BarColor = colorFromBGR(menuBarColor);
        menu->barWidth = menuBarWidth;
        menu->SelectedColor = colorFromBGR(menuSelectedColor);
        menu->SelectedBarColor = colorFromBGR(menuSelectedBarColor);
        menu->FontColor = colorFromBGR(clBlack);
        // A disabled command keeps its caption readable: grey on the
        // menu's white, not silver on a silver bar.
        menu->DisabledColor = menu->Color;
        menu->DisabledFontColor = colorFromBGR(clGray);
        menu->SelectedFontColor = colorFromBGR(clNavy);
        menu->CheckedGlyphIndex = menuCheckedGlyph;
        // Commands come and go with plug-ins, options and models. Collapsing keeps the separators
        // around hidden commands from showing doubled or at the ends of the menu.
        menu->setSeparatorsCollapsible(true);
        FMenus[i] = menu;
    }
    // Index 4, the options menu, is left out; it gets its own drawing callback and its own check
    // glyph below.
    for (int i : {0, 1, 2, 3, 5})
        FMenus[i]->OnGrayedBitmap = [](TJOVPPopupMenu *, QImage &bitmap) { JOVPopupMenuGrayedBitmap(bitmap); };
    optionsMenu()->CheckedGlyphIndex = optionsMenuCheckedGlyph;
    optionsMenu()->OnDrawItem = [this](TJOVPPopupMenu *menu, QAction *item, QPainter &painter, const QRect &rect,
                                       TOwnerDrawState state) {
        optionsMenuDrawItem(menu, item, painter, rect, state);
    };
    // Options may have changed since the menu was last open, so the visible models are worked out
    // again just before it shows.
    connect(modeMenu(), &QMenu::aboutToShow, this, [this] { updateModesMenu(); });

    // Submenus: their entry joins the parent menu where their first command
    // comes in the table.
    auto ensureSubMenu = [this](TcommandMenu which) -> QMenu * {
        // A submenu is created once and kept under its enum value; later commands of the same
        // submenu find it here.
        if (QMenu *menu = FSubMenus.value(int(which)))
            return menu;
        for (const TsubMenuEntry &entry : subMenuTable) {
            if (entry.menu != which)
                continue;
            // When the parent is itself a submenu, it must already exist, since menuOf gives null
            // for one not created yet. Its first command therefore has to come earlier in the
            // command table.
            QMenu *parent = menuOf(entry.parent);
            auto *menu = new QMenu(parent);
            // The suffix tells the menu's name from that of its entry: the entry S2P256SubMenu
            // opens the menu S2P256SubMenuItems. menuItem() looks for the name without the suffix.
            menu->setObjectName(QString::fromLatin1(entry.name) + QStringLiteral("Items"));
            menu->setSeparatorsCollapsible(true);
            auto *item = new QAction(this);
            item->setObjectName(QString::fromLatin1(entry.name));
            item->setText(QString::fromUtf8(entry.caption));
            setMenuItemImageIndex(item, entry.image);
            item->setMenu(menu);
            parent->addAction(item);
            FMenuItems.insert(item->objectName(), item);
            FSubMenus.insert(int(which), menu);
            return menu;
        }
        return nullptr;
    };
    for (int i = 0; i < mainCommandCount; ++i) {
        const TcommandEntry &entry = mainCommandTable[i];
        // Mode commands are left to createModelMenu, which follows a layout of its own; commands
        // marked none appear in no main menu.
        if (entry.menu == TcommandMenu::none || entry.menu == TcommandMenu::mode)
            continue;
        QMenu *menu = menuOf(entry.menu);
        // Null here means the first command of a submenu has been reached, so the submenu's entry
        // lands at this point of its parent.
        if (!menu)
            menu = ensureSubMenu(entry.menu);
        menu->addAction(FActions[i]);
    }
    createModelMenu();
}

// Returns null for a submenu that does not exist yet; createMenus uses this as the sign to create
// it.
QMenu *TmainDataModule::menuOf(TcommandMenu menu) const
{
    switch (menu) {
    case TcommandMenu::file:
        return FMenus[0];
    case TcommandMenu::pager:
        return FMenus[1];
    case TcommandMenu::mode:
        return FMenus[2];
    case TcommandMenu::tools:
        return FMenus[3];
    case TcommandMenu::options:
        return FMenus[4];
    case TcommandMenu::help:
        return FMenus[5];
    default:
        return FSubMenus.value(int(menu));
    }
}

// Puts two views of the same models into one menu: group entries with submenus first, then a flat
// list. updateModesMenu decides at each opening which view is visible.
void TmainDataModule::createModelMenu()
{
    QMenu *menu = modeMenu();
    // The position in modelMenuGroups is also the index in FGroupMenus, and the group constants
    // such as veskGroup must match it.
    for (int g = 0; g < int(modelMenuGroups.size()); ++g) {
        const TmodelMenuGroup &group = modelMenuGroups[g];
        auto *groupMenu = new QMenu(menu);
        groupMenu->setObjectName(QString::fromLatin1(group.name) + QStringLiteral("Items"));
        groupMenu->setSeparatorsCollapsible(true);
        auto *item = new QAction(this);
        item->setObjectName(QString::fromLatin1(group.name));
        item->setText(QString::fromUtf8(group.caption));
        setMenuItemImageIndex(item, group.image);
        item->setMenu(groupMenu);
        menu->addAction(item);
        FMenuItems.insert(item->objectName(), item);
        FGroupMenus[g] = groupMenu;
    }

    // The flat list, hidden or shown by updateModesMenu; the groups receive
    // copies of its entries: the Vesk family's under the first group, the
    // others under the combined group and again under their single group.
    bool inVesk = false;
    bool inWaterproof = false;
    // The layout is read as a sequence: a named separator sets the two flags, and they hold for
    // the models after it until another separator changes them. Moving a row across a separator
    // therefore moves its model to another group.
    for (const TmodelMenuEntry &entry : modelMenuLayout) {
        const QString separator = entry.separator ? QString::fromLatin1(entry.separator) : QString();
        QAction *flat = nullptr;
        // A negative model number marks a separator row. Any other number must belong to a model
        // with a mode command, since modelMenuEntry reads the command without a null check.
        if (entry.model >= 0) {
            QAction *command = FModeActions[entry.model];
            flat = modelMenuEntry(command, menu);
            connect(flat, &QAction::triggered, this, [this, command] { execute(command); });
        } else {
            flat = new QAction(menu);
            flat->setSeparator(true);
            flat->setObjectName(separator);
        }
        menu->addAction(flat);
        FModeMenuFlat << flat;

        // Opens the Vesk family. The separator stays in the flat list only; the continue keeps it
        // from becoming the first line of the group.
        if (separator == QLatin1String("ModesSeparator")) {
            inVesk = true;
            inWaterproof = false;
            continue;
        }
        // Ends the Vesk family. The separator itself is then copied with the other families,
        // because the flag is changed before the copy.
        if (separator == QLatin1String("FlexSeparator")) {
            inVesk = false;
            inWaterproof = false;
        } else if (separator == QLatin1String("VeskFlexSeparator")) {
            inVesk = true;
            inWaterproof = false;
        } else if (separator == QLatin1String("WPSeparator") || separator == QLatin1String("WPSeparator1")) {
            inWaterproof = true;
        }
        // The group receives the command itself, not a copy of its state. One QAction may sit in
        // several menus, so its visibility, tick and caption are the same in each of them.
        auto copyInto = [&](QMenu *groupMenu) {
            if (entry.model >= 0)
                groupMenu->addAction(FModeActions[entry.model]);
            else
                groupMenu->addSeparator();
        };
        if (inVesk) {
            copyInto(FGroupMenus[veskGroup]);
        } else {
            copyInto(FGroupMenus[combinedGroup]);
            // WPSeparator divides the two families, which makes sense only where both are listed.
            // It goes into the combined group but not to the head of the waterproof one;
            // WPSeparator1 goes into both.
            if (separator != QLatin1String("WPSeparator"))
                copyInto(FGroupMenus[inWaterproof ? waterproofGroup : vorlo3Group]);
        }
    }
}

// Sets up the one serial port that the device objects share. Nothing is opened here.
void TmainDataModule::createPortAndDevices()
{
    serialPort = new TSerialVorlo(this);
    serialPort->setObjectName(QStringLiteral("serialPort"));
    // Port numbers count from 0 here; serialPortPortChange adds 1 for display.
    serialPort->setNumPort(0);
    serialPort->setCOM(1);
    serialPort->setParite(SansPar);
    serialPort->setBaudRate(57600);
    serialPort->setNbreBits(b8);
    serialPort->setStopBits(stop1);
    serialPort->setDtrDsr(false);
    serialPort->setRtsCts(false);
    serialPort->setXonXoff(false);
    serialPort->setTimeOut(1);
    serialPort->setRXBuffSizeInBytes(bs_4096);
    serialPort->setTXBuffSizeInBytes(bs_2048);
    serialPort->setRXPriority(tpTimeCritical);
    serialPort->setRXbyThreadQueue(false);
    // The port's callbacks lead to the serialPortStatusChanged signal. They capture this module,
    // so DataModuleDestroy clears them before the port is closed.
    serialPort->onPortChange = [this](QObject *) { serialPortPortChange(); };
    serialPort->onConnect = [this](QObject *) { serialPortConnect(); };
    serialPort->onDisconnect = [this](QObject *) { serialPortDisconnect(); };

    Vorlo_ATMega = new TVorloATMega(this);
    Vorlo_ATMega->setObjectName(QStringLiteral("Vorlo_ATMega"));
    Vorlo_ATXMega = new TVorloATXMega(this);
    Vorlo_ATXMega->setObjectName(QStringLiteral("Vorlo_ATXMega"));
    VorloWPF_AS = new TVorloWPF_AS(this);
    VorloWPF_AS->setObjectName(QStringLiteral("VorloWPF_AS"));
    Vorlo_STM32 = new TVorloSTM32(this);
    Vorlo_STM32->setObjectName(QStringLiteral("Vorlo_STM32"));
    // A new device object has to be added to this list and to the one in the destructor; otherwise
    // it gets no port, or is not deleted ahead of the port.
    for (TVorlo *vorlo : std::initializer_list<TVorlo *>{Vorlo_ATMega, Vorlo_ATXMega, VorloWPF_AS, Vorlo_STM32})
        vorlo->setSerialPort(serialPort);

    VorloSoftFile = new TVorloSoftFile(this);
    VorloSoftFile->setObjectName(QStringLiteral("VorloSoftFile"));
    VorloSoftFile->setSoftMode(0);
}

// Works once per module: a command without its plug-in loses its tag, so a second call with more
// plug-ins would no longer recognise it.
void TmainDataModule::matchPluginCommands(const TpluginCommandSources &plugins)
{
    for (QAction *command : std::as_const(FActions)) {
        const int commandTag = tag(command);
        // Smaller tags belong to ordinary commands, whose visibility is left as it is.
        if (commandTag < firstPluginCommandTag)
            continue;
        command->setVisible(false);
        // The EuroBos command has two ways in: its tag in the plug-in list, or the separate loaded
        // flag.
        if (plugins.pluginTags.contains(commandTag)
            || (commandTag == euroBosPluginTag && plugins.euroBosPluginLoaded)) {
            command->setVisible(true);
            if (commandTag == s2p256PluginTag)
                menuItem(QStringLiteral("S2P256SubMenu"))->setVisible(true);
        } else {
            // Nothing treats it as a plug-in command again.
            command->setProperty(tagProperty, 0);
        }
    }
}

// The part of the start that depends on settings. Install options and settings are read first,
// because the model menu, the password command and the texts after them are worked out from the
// loaded values.
void TmainDataModule::DataModuleCreate(const TmainDataModuleSetup &setup)
{
    // Received chunks are logged by the receive dispatcher.
    serialPort->onReceiveForLog = nullptr;
    serialPort->logApplicationStart(setup.applicationTitle);

    FDataFolder = jov::platform::dataFolder();

    // Settings that cannot be saved are told once, after the step that
    // found it out.
    jov::services::setSettingsWriteFailureHandler([this](const QString &message) {
        // Queued, so the form opens from the event loop and not in the middle of the write that
        // failed. With this module as context, Qt drops a message still waiting when the module is
        // destroyed.
        QMetaObject::invokeMethod(this, [message] { showMessageForm(message, mtError); }, Qt::QueuedConnection);
    });
    // A plug-in or module refused for having brought starts down is named
    // once, whether this start loads it or not.
    for (const QString &message : takeLibraryCrashMessages())
        QMetaObject::invokeMethod(this, [message] { showMessageForm(message, mtWarning); }, Qt::QueuedConnection);
    applyInstallOptions(FProgramFolder);
    loadSettings();

    // Reads the model options, so it has to follow loadSettings.
    updateModesMenu();

    action(QStringLiteral("securityAction"))->setVisible(!globalOptions[goNoPassword]);
    // Comes after the settings so that hiding has the last word over visibility set earlier.
    if (JOVprodPluginOk()) {
        for (const char *name : productionHiddenCommands)
            action(QString::fromLatin1(name))->setVisible(false);
    }
    // Fills the shared text tables once for the start in French; loadLanguageFile calls it again
    // after each language change.
    majConstStrings();
}

// Detaches the callbacks before closing the port, so that closing emits no status signal. The log
// entry is written while the port object is still in its last working state.
void TmainDataModule::DataModuleDestroy()
{
    if (!serialPort)
        return;
    // No status-bar update while the program closes.
    serialPort->onDisconnect = nullptr;
    serialPort->onConnect = nullptr;
    serialPort->onPortChange = nullptr;
    serialPort->logApplicationClose();
    if (serialPort->opened())
        serialPort->close();
    // An optional hook, called only when one has been set.
    if (releaseKeyFileInProgress)
        releaseKeyFileInProgress();
}

// ---------------------------------------------------------------- commands

QAction *TmainDataModule::action(const QString &name) const
{
    // Gives null for an unknown name. Calls that use the result directly depend on the name being
    // in the main command table, so renaming a command there means searching for its name here.
    return FByName.value(name);
}

int TmainDataModule::tag(const QAction *command)
{
    // A null command, a missing property and a plug-in command that lost its tag all give 0.
    return command ? command->property(tagProperty).toInt() : 0;
}

QString TmainDataModule::category(const QAction *command)
{
    return command ? command->property(categoryProperty).toString() : QString();
}

QAction *TmainDataModule::modeAction(int model) const
{
    // Null both for a number out of range and for a model without a mode command.
    return model >= 0 && model < softModeCount ? FModeActions[model] : nullptr;
}

// One handler per command: binding again replaces the earlier one, so a later part of the shell
// can take over a command. A null command is ignored.
void TmainDataModule::setHandler(QAction *command, std::function<void()> handler)
{
    if (command)
        FHandlers.insert(command, std::move(handler));
}

// Looks the command up by name. A name that fails is logged and remembered in
// FUnknownHandlerNames, so that a mismatch with the table does not go unnoticed.
bool TmainDataModule::setHandler(const char *name, std::function<void()> handler)
{
    QAction *command = action(QLatin1String(name));
    if (!command) {
        qWarning("No command named %s: its handler is not bound", name);
        FUnknownHandlerNames << QLatin1String(name);
        return false;
    }
    setHandler(command, std::move(handler));
    return true;
}

// Returns true only when a handler ran. False covers a null command, suspended commands, a command
// disabled by the closing edit and a command without a handler.
bool TmainDataModule::execute(QAction *command)
{
    if (!command || FSuspended)
        return false;
    bool handled = false;
    actionsExecute(command, handled);
    if (handled)
        return false;
    // Takes a copy of the handler, so it stays valid even if running it binds a new one to the
    // same command.
    const auto handler = FHandlers.value(command);
    if (!handler)
        return false;
    handler();
    return true;
}

// Runs ahead of each handler. Setting handled to true stops execute, so the name means "do not go
// on" here.
void TmainDataModule::actionsExecute(QAction *command, bool &handled)
{
    if (FHost)
        FHost->testActiveCtrl();
    // Closing the editor may have disabled the command (a value in error).
    if (!command->isEnabled())
        handled = true;
}

// Example with goNoPassword: false means passwords are on and the tick is set. The click makes it
// true, removes the tick, saves the value and hides securityAction. If the host reports that a
// modified personalisation must be kept, nothing changes at all.
void TmainDataModule::optionSwitchExecute(QAction *command, int globalOption)
{
    if (FHost && FHost->testPersoModified())
        return;
    // The switch turns from its own value: a tick a model cleared (the
    // button model's password) is no part of it.
    globalOptions[globalOption] = !globalOptions[globalOption];
    command->setChecked(!globalOptions[globalOption]);
    writeGlobalOptions(globalOption);
    if (globalOption == goNoPassword)
        action(QStringLiteral("securityAction"))->setVisible(!globalOptions[goNoPassword]);
    // Every model's options as a start on these settings makes them: the
    // model's own rules (offer, radio, transmitter, tracking) kept.
    reloadModesOptionsAsAtStart();
    if (!FHost)
        return;
    if (globalOption == goNoPassword)
        FHost->noPasswordChanged();
    // Selects the current model again, after the options were rebuilt, so that the host takes them
    // up without the user changing model.
    FHost->selectSoftMode(FHost->currentSoftMode(), false);
}

// Brings the ticks in line with globalOptions after these were changed elsewhere. The values are
// only read here.
void TmainDataModule::checkOptionSwitches()
{
    const auto check = [this](const char *name, bool on) {
        if (QAction *command = action(QLatin1String(name))) {
            // Only a checkable action can be checked, so this has to come before setChecked.
            command->setCheckable(true);
            command->setChecked(on);
        }
    };
    for (const OptionSwitch &option : optionSwitches)
        check(option.command, !globalOptions[option.globalOption]);
    // Not a row of optionSwitches, so it is treated separately and does not get
    // optionSwitchExecute as its handler.
    check("JOVpagersAutoUpdateAction", !globalOptions[goNoAutoUpdate]);
    // The fire-brigade mode forces the fast group call off: its switch
    // could hold nothing there, and is greyed.
    if (QAction *command = action(QStringLiteral("fastGroupCallHandlerAction")))
        command->setEnabled(!globalOptions[goFrenchFiremen]);
}

// The order counts: the mode flag is turned first, the global switches are reloaded under it, then
// the model options, and only then are the ticks and the password command set from the result.
void TmainDataModule::switchFrenchFiremen()
{
    globalOptions[goFrenchFiremen] = !globalOptions[goFrenchFiremen];
    reloadGlobalSwitchesAsAtStart();
    // The models' options as the start makes them in the new mode: the
    // switches of the Options menu stay in force.
    reloadModesOptionsAsAtStart();
    checkOptionSwitches();
    if (QAction *security = action(QStringLiteral("securityAction")))
        security->setVisible(!globalOptions[goNoPassword]);
}

// ---------------------------------------------------------------- menus

QAction *TmainDataModule::menuItem(const QString &name) const
{
    // Finds entries that open a submenu or a model group. Ordinary commands are found by action();
    // an unknown name gives null in both.
    return FMenuItems.value(name);
}

QList<QAction *> TmainDataModule::modeMenuTopLevel() const
{
    return modeMenu()->actions();
}

// A model shows when it is offered by the program and its options make it visible. A command that
// is not a mode command gives false.
bool TmainDataModule::isModeActionVisible(const QAction *command) const
{
    if (!command)
        return false;
    for (int model = 0; model < softModeCount; ++model) {
        if (FModeActions[model] == command)
            return offeredModes[model] && modesOptions[model].visible;
    }
    return false;
}

// Groups are used only when more than 10 models are visible and both the Vesk family and the
// others are present. With 4 Vesk and 6 others, 10 in all, the list stays flat. With 6 Vesk, 5
// waterproof and 3 remaining ones it is grouped, and the 8 others share the combined group.
void TmainDataModule::updateModesMenu()
{
    int vesk = 0;      // k: the Vesk family
    int waterproof = 0; // i: the others of the second image family
    int vorlo3 = 0;    // j: the rest
    for (int model = 0; model < softModeCount; ++model) {
        // The same test as isModeActionVisible; the two must stay in step, or the counts would not
        // match the entries shown.
        if (!offeredModes[model] || !modesOptions[model].visible)
            continue;
        // The Vesk test comes first, so a Vesk model is not counted as waterproof too, whatever
        // its second property says.
        if (isVeskModel(model))
            ++vesk;
        else if (softModeE2PModes[model] == modeVorlow)
            ++waterproof;
        else
            ++vorlo3;
    }
    // The copies in the groups follow their command.
    for (QAction *command : FModeActions) {
        if (command)
            command->setVisible(isModeActionVisible(command));
    }

    const int others = waterproof + vorlo3;
    const bool grouped = others + vesk > 10 && vesk != 0 && others != 0;
    // The combined group needs both families and at most 10 models between them. With 6 waterproof
    // and 5 remaining ones, 11 in all, each family gets its own group. If one family is empty,
    // only the other's group appears.
    const bool combined = grouped && others <= 10 && waterproof != 0 && vorlo3 != 0;
    menuItem(QString::fromLatin1(modelMenuGroups[veskGroup].name))->setVisible(grouped);
    menuItem(QString::fromLatin1(modelMenuGroups[combinedGroup].name))->setVisible(combined);
    menuItem(QString::fromLatin1(modelMenuGroups[vorlo3Group].name))
        ->setVisible(grouped && vorlo3 != 0 && !combined);
    menuItem(QString::fromLatin1(modelMenuGroups[waterproofGroup].name))
        ->setVisible(grouped && waterproof != 0 && !combined);
    // Separators are all shown in the flat view; the menu's collapsing takes care of those left
    // without visible neighbours.
    for (QAction *entry : std::as_const(FModeMenuFlat)) {
        if (grouped)
            entry->setVisible(false);
        else if (entry->isSeparator())
            entry->setVisible(true);
        else
            entry->setVisible(isModeActionVisible(qobject_cast<QAction *>(entry->property("command").value<QObject *>())));
    }
}

void TmainDataModule::optionsMenuDrawItem(TJOVPPopupMenu *menu, QAction *item, QPainter &painter, const QRect &rect,
                                          TOwnerDrawState state)
{
    // The callback also draws items of the submenu, and only items of the options menu itself are
    // in its action list. That is how the two are told apart.
    if (menu->actions().contains(item)) {
        menu->MenuDrawItem(item, painter, rect, state);
        return;
    }
    // The language submenu: no side bar colour.
    const QColor bar = menu->BarColor;
    // Both colours are fields of the menu itself, so they are saved and put back after the item;
    // otherwise the next items of the options menu would lose their bar.
    const QColor selectedBar = menu->SelectedBarColor;
    menu->BarColor = colorFromBGR(clWhite);
    menu->SelectedBarColor = menu->SelectedColor;
    menu->MenuDrawItem(item, painter, rect, state);
    menu->BarColor = bar;
    menu->SelectedBarColor = selectedBar;
}

void TmainDataModule::JOVPopupMenuGrayedBitmap(QImage &bitmap)
{
    modifyWhiteColorBitmap(bitmap, colorFromBGR(clSilver));
}

// ---------------------------------------------------------------- devices

TVorlo *TmainDataModule::vorloForModel(TSoftMode mode) const
{
    // Checked before the processor table because this model has its own device object, whatever
    // its processor is.
    if (mode == SMVorloWPFAS)
        return VorloWPF_AS;
    // The mode is used as an index unchecked, so it must be a real model. Processors not named in
    // the switch end at the ATXMega device as well.
    switch (softModeCPUs[mode]) {
    case CPU_ATMega:
        return Vorlo_ATMega;
    case CPU_STM32:
        return Vorlo_STM32;
    case CPU_ATXMega:
        break;
    }
    return Vorlo_ATXMega;
}

void TmainDataModule::serialPortPortChange()
{
    // A negative number means there is no port to show. An open port with number 0 is reported as
    // 1, and a closed one as false with 0.
    const bool shown = serialPort->opened() && serialPort->numPort() >= 0;
    Q_EMIT serialPortStatusChanged(shown, shown ? serialPort->numPort() + 1 : 0);
}

void TmainDataModule::serialPortConnect()
{
    serialPortPortChange();
}

void TmainDataModule::serialPortDisconnect()
{
    // Reports a fixed state and does not ask the port whether it still counts as open at this
    // moment.
    Q_EMIT serialPortStatusChanged(false, 0);
}

// ---------------------------------------------------------------- texts

QString TmainDataModule::vorloName(int model) const
{
    // The limit is the length of the list, not softModeCount, because the contents can be
    // replaced. Outside it the name is empty.
    const QStringList &names = vorloNames->contenu();
    return model >= 0 && model < names.size() ? names[model] : QString();
}

// Collects the texts to be translated. Mode captions are left out because they are set from
// vorloNames, so storing them again would give one name two sources.
void TmainDataModule::saveStringProps(QStringList *list)
{
    QStringList without;
    for (QAction *command : std::as_const(FActions)) {
        const QString commandCategory = category(command);
        if (commandCategory == QLatin1String("Mode") || commandCategory == QLatin1String("Language"))
            without << command->objectName();
    }
    for (const char *name : untranslatedComponents)
        without << QString::fromLatin1(name);
    saveComponentStrings(this, list, nullptr, &without);
}

void TmainDataModule::takePluginCaption(QAction *command, const QString &languageCode)
{
    if (!FPluginCaption)
        return;
    // The plug-in is asked by the command's object name and the language code. An empty answer
    // leaves the caption as it was.
    const QString caption = FPluginCaption(command->objectName(), languageCode);
    if (!caption.isEmpty())
        command->setText(caption);
}

// The second S2P256 command tells its first one's caption apart.
void TmainDataModule::composeWithNewFileCaption()
{
    // Always built anew from the first command's caption, so repeated calls do not add the bracket
    // twice. It must run after that caption and the application texts are in the right language.
    action(QStringLiteral("setS2P256ParamsWithNewFileAction"))
        ->setText(action(QStringLiteral("setS2P256ParamsAction"))->text() + QStringLiteral(" (")
                  + getApplicationString(343) + u')');
}

// Each step builds on the one before: French texts, language file, application texts, then the
// captions composed from them. A call with an empty or missing file simply shows French.
void TmainDataModule::loadLanguageFile(const QString &fileName, int language)
{
    // An unknown language counts as French for the fixed and plug-in captions below; the given
    // file is still loaded if it exists.
    if (language < 0 || language >= int(languageCodeTable.size()))
        language = 0;
    // French first: a file that lacks a text leaves it French, never in the
    // language shown before.
    applyLanguageStrings(this, QString(), &FFrenchLines);
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        loadComponentStrings(this, fileName);
    // Comes before the captions below that use application strings, so that they are composed from
    // the new texts.
    setApplicationStrings(ApplicationStrings->contenu());
    setLinuxStrings(linuxStrings->contenu());

    if (ZenthalOk()) {
        // Changes the stored list in place, and majConstStrings below carries the names on to the
        // mode commands. This relies on the names having been reset above; otherwise each language
        // change would add the suffix again.
        QStringList &names = vorloNames->contenu();
        names[SMVorlo3_128_3G] += QStringLiteral(" / zn3G");
        names[SMVorlo4G_128] += QStringLiteral(" / zn4G");
    }
    // Before a host is attached there is no current model, so a fixed one stands in.
    updateIotMsgFieldLabels(FHost ? FHost->currentSoftMode() : SMVorlo3_128_3G);

    QAction *exit = action(QStringLiteral("exitAction"));
    // The program name goes into the placeholder of the text just loaded. The result is then
    // copied to the status tip, so both read the same.
    exit->setToolTip(formatText(exit->toolTip(), {applicationName}));
    exit->setStatusTip(exit->toolTip());
    // The cartography's command keeps its own caption, as its language line gives it.
    QAction *download = action(QStringLiteral("downloadInstallAction"));
    download->setText(formatText(download->text(), {applicationName}));
    // This caption is fixed in the code and has two versions only: languages other than French get
    // the English one.
    action(QStringLiteral("insertLogoInSoftAction"))
        ->setText(language == 0 ? QStringLiteral("Constructeur de logiciel de distributeur")
                                : QStringLiteral("Distributor software builder"));

    // The plug-ins' own captions, in this language.
    const QString code = QString::fromLatin1(languageCodeTable[language]);
    for (const char *name : {"razCryptKeysAction", "setBoskryptParamsAction", "clearBoskryptKeysAction",
                             "SIGFOXParamsAction"}) {
        QAction *command = action(QLatin1String(name));
        // A command whose plug-in is absent has tag 0 and keeps the caption it has.
        if (isPluginCaptioned(tag(command)))
            takePluginCaption(command, code);
    }
    if (menuItem(QStringLiteral("EuroBosAES128SubMenu"))->isVisible()) {
        takePluginCaption(action(QStringLiteral("setEuroBosKeysAction")), code);
        takePluginCaption(action(QStringLiteral("clearEuroBosKeysAction")), code);
    }
    // Repeated here because both parts of the caption, the first command's text and the
    // application string, may have changed.
    composeWithNewFileCaption();
    majConstStrings();
}

// Starts from the French texts and reads the current strings over them, so a text that
// readConstStrings does not set stays French. The results go into tables shared beyond this
// module.
void TmainDataModule::majConstStrings()
{
    TconstTexts texts = frenchConstTexts();
    readConstStrings(constStrings->contenu(), texts);
    typeSousAdresseTexts = texts.typeSousAdresse;
    numSonTexts[0] = texts.numSon[0];
    numSonTexts[1] = texts.numSon[1];
    // The third text comes from the application strings, not from constStrings, so
    // setApplicationStrings must have run before. It is stored with a space at its end.
    numSonTexts[2] = getApplicationString(18) + u' ';
    typeIdentTexts = texts.typeIdent;
    messageFormTitles = texts.messageFormTitles;
    for (int model = 0; model < softModeCount; ++model)
        if (QAction *command = FModeActions[model])
            command->setText(vorloName(model));
    action(QStringLiteral("JOVpagersAutoUpdateAction"))->setText(formatApplicationString(277, {applicationName}));
}

// ---------------------------------------------------------------- values

int TmainDataModule::compareVersionPart(const QString &text, quint16 reference)
{
    return jov::services::compareVersionPart(text, reference);
}

const std::array<const char *, 6> &TmainDataModule::languageCodes()
{
    // The position is the language number. languageFileName builds file names from the same codes,
    // so changing a code also changes which file is looked for.
    return languageCodeTable;
}

QString TmainDataModule::languageFileName(const QString &programFolder, int language)
{
    // An unknown language gives an empty name, which loadLanguageFile treats as having no file.
    if (language < 0 || language >= int(languageCodeTable.size()))
        return {};
    QString folder = programFolder;
    // Accepts the folder with or without its closing slash. Folder "app" and language 3 give
    // "app/JOVpagers_DE.CH.languagedll".
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("JOVpagers_") + QLatin1String(languageCodeTable[language])
           + QStringLiteral(".languagedll");
}
