#pragma once
// TmainDataModule: the program's command centre, created once at start-up
// after plug-in discovery and before the dialogue controller and the main
// window.
//
// It owns
//  - every menu command as a QAction (`actions`), with its category
//    (property "Category"), caption, hint, glyph index and tag (property
//    "Tag"), and the six owner-drawn menus that the main window opens;
//  - the grid pages' shared popup commands (`popupActions`);
//  - the cradle port `serialPort` and the four device objects on it
//    (`Vorlo_ATMega`, `Vorlo_ATXMega`, `VorloWPF_AS`, `Vorlo_STM32`, initial
//    models 3, 10, 17 and 24), and the firmware-file object `VorloSoftFile`;
//  - the translatable lists `ApplicationStrings`, `constStrings` and
//    `vorloNames` (the 34 model names).
//
// Running a command: execute(command) is the one entry for menus, shortcuts
// and buttons. It first runs actionsExecute, which closes the current page's
// in-cell editor (the host's testActiveCtrl) and swallows a command that is
// disabled by then; then the command's handler, when one was set with
// setHandler. While the commands are suspended (a pager dialogue or a menu
// page runs) execute does nothing. A checkable command does not toggle by
// itself: its handler decides its checked state.
//
// Plug-in commands (tag 1000 or more) exist only when a plug-in of their
// kind is installed: the shell hands the plug-in list's tags and the key
// plug-ins' binding to the constructor (TpluginCommandSources).
#include "controls/ownerDraw.h"
#include "device/constAndDef.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QImage;
class QMenu;
class QPainter;
class QRect;
class TImageList;
class TJOVPPopupMenu;
class TSerialVorlo;
class TStringsMemory;
class TSysInfo;
class T_TTimeZone;
class TVorlo;
class TVorloATMega;
class TVorloATXMega;
class TVorloSTM32;
class TVorloSoftFile;
class TVorloWPF_AS;
enum class TcommandMenu;

// What the main window does for the data module.
class TmainDataModuleHost
{
public:
    virtual ~TmainDataModuleHost() = default;
    // Validates and closes the current page's in-cell editor.
    virtual void testActiveCtrl() = 0;
    // True when the personalisation is modified and the user did not
    // confirm leaving it: the command stops.
    virtual bool testPersoModified() = 0;
    virtual TSoftMode currentSoftMode() = 0;
    virtual void selectSoftMode(TSoftMode mode, bool notify) = 0;
    // Switches the interface to a language (0 French .. 5 Belgian Dutch).
    virtual void setLanguage(int language) = 0;
    // The password switch changed: the open-lock picture and the password
    // box follow `noPassword`.
    virtual void noPasswordChanged() = 0;
};

// The installed plug-ins, as far as the commands go.
struct TpluginCommandSources {
    // Tags of the plug-in list's entries in list order (1001 software
    // builder, 1004 Sigfox, 1005 S2P256, 1006 Boskrypt or EuroBOS...).
    QList<int> pluginTags;
    // The key plug-ins that were bound: the two erase commands become
    // commands of the S2P256 and Boskrypt plug-ins.
    bool s2p256PluginLoaded = false;
    bool boskryptPluginLoaded = false;
    // The EuroBOS AES-128 plug-in was bound (its entry then carries the
    // Boskrypt tag): the AES-128 commands are its commands.
    bool euroBosPluginLoaded = false;
    // The caption a plug-in gives one of its commands (by component name) in
    // a language ("FR", "EN"...); an empty text keeps the form's caption.
    std::function<QString(const QString &commandName, const QString &language)> commandCaption;
};

struct TmainDataModuleSetup {
    // The program's folder: language files, "LoraProvisioning.exe",
    // "JOVpagersOpt.ini".
    QString programFolder;
    // The application's title, for the serial log's start line.
    QString applicationTitle = QStringLiteral("JOVpagers");
    TpluginCommandSources plugins;
};

class TmainDataModule : public QObject
{
    Q_OBJECT
public:
    explicit TmainDataModule(const TmainDataModuleSetup &setup, QObject *owner = nullptr);
    ~TmainDataModule() override;
    TmainDataModule(const TmainDataModule &) = delete;
    TmainDataModule &operator=(const TmainDataModule &) = delete;

    // The main window (not owned); null until it exists.
    void setHost(TmainDataModuleHost *host) { FHost = host; }
    TmainDataModuleHost *host() const { return FHost; }

    // --- Commands ----------------------------------------------------------
    // Every menu command, in the order of the command table.
    const QList<QAction *> &actions() const { return FActions; }
    const QList<QAction *> &popupActions() const { return FPopupActions; }
    // The command of that component name, or null.
    QAction *action(const QString &name) const;
    // A command's integer tag (model, language, plug-in kind or 0).
    static int tag(const QAction *command);
    static QString category(const QAction *command);
    // The mode command of a model, or null (models without one).
    QAction *modeAction(int model) const;
    const std::array<QAction *, softModeCount> &modeActions() const { return FModeActions; }

    // The handler a later part of the shell gives a command (its Execute).
    void setHandler(QAction *command, std::function<void()> handler);
    // The same by the command's component name. A name that the command
    // table lacks binds nothing: it is reported on the debug output and kept
    // in unknownHandlerNames, and the answer is false.
    bool setHandler(const char *name, std::function<void()> handler);
    bool hasHandler(const QAction *command) const { return FHandlers.contains(command); }
    const QStringList &unknownHandlerNames() const { return FUnknownHandlerNames; }
    // Runs a command as a menu, shortcut or button does; true when its
    // handler ran.
    bool execute(QAction *command);
    // Runs before every command's handler: closes the in-cell editor, then
    // sets handled when the command is disabled.
    void actionsExecute(QAction *command, bool &handled);

    // The action list's suspended state (pager dialogue, menu page).
    void suspendActions() { FSuspended = true; }
    void resumeActions() { FSuspended = false; }
    bool actionsSuspended() const { return FSuspended; }

    // --- Menus -------------------------------------------------------------
    TJOVPPopupMenu *fileMenu() const { return FMenus[0]; }
    TJOVPPopupMenu *pagerMenu() const { return FMenus[1]; }
    TJOVPPopupMenu *modeMenu() const { return FMenus[2]; }
    TJOVPPopupMenu *toolsMenu() const { return FMenus[3]; }
    TJOVPPopupMenu *optionsMenu() const { return FMenus[4]; }
    TJOVPPopupMenu *helpMenu() const { return FMenus[5]; }
    // The entry of a submenu in its parent menu ("S2P256SubMenu",
    // "BoskryptSubMenu", "EuroBosAES128SubMenu", "languageSubMenu") and of a
    // model-menu group ("GammeVorloVEskIoT_item"...), or null.
    QAction *menuItem(const QString &name) const;
    // The model menu's top-level entries in order: the four groups, then the
    // flat list (model entries forward to their mode command).
    QList<QAction *> modeMenuTopLevel() const;

    // Visibility of the model menu: grouped when more than ten models are
    // shown and both the Vesk family and the other models have some; flat
    // otherwise. Runs at creation and whenever the model menu opens.
    void updateModesMenu();
    // The model of the mode command is offered and its per-model options
    // make it visible; false for a command that is no mode command.
    bool isModeActionVisible(const QAction *command) const;

    // --- Images ------------------------------------------------------------
    TImageList *actionsImageList() const { return FActionsImageList; }
    TImageList *popupActionsImageList() const { return FPopupActionsImageList; }
    TImageList *retractToolsList() const { return FRetractToolsList; }
    TImageList *choiceTreeViewStateIndexImageList() const { return FTreeStateImageList; }

    // --- Port and device objects -------------------------------------------
    TSerialVorlo *serialPort = nullptr;
    TVorloATMega *Vorlo_ATMega = nullptr;
    TVorloATXMega *Vorlo_ATXMega = nullptr;
    TVorloWPF_AS *VorloWPF_AS = nullptr;
    TVorloSTM32 *Vorlo_STM32 = nullptr;
    TVorloSoftFile *VorloSoftFile = nullptr;
    // The device object of a model's family (model 17 takes VorloWPF_AS).
    TVorlo *vorloForModel(TSoftMode mode) const;

    // Releases the dialogue controller's key file in progress at the end
    // (set by the start-up code; empty: nothing to release).
    std::function<void()> releaseKeyFileInProgress;

    // --- Texts -------------------------------------------------------------
    TStringsMemory *ApplicationStrings = nullptr;
    TStringsMemory *constStrings = nullptr;
    TStringsMemory *vorloNames = nullptr;
    // The texts the program adds on Linux (texts/linuxTexts.h).
    TStringsMemory *linuxStrings = nullptr;
    // The model's name (empty outside 0..33).
    QString vorloName(int model) const;

    // Writes the module's translatable texts into a language file being
    // built, without the mode, language and plug-in-captioned commands.
    void saveStringProps(QStringList *list);

    // The module's share of a language switch: the French texts, then the
    // file's block (command captions and hints, menus, application texts,
    // model names, constStrings, the Linux texts) when the file exists;
    // then the texts composed from them: the model names of the Zenthal
    // plug-in, the IoT message-field labels, the exit hint, the download
    // captions, the software builder's caption, the plug-in commands'
    // captions in that language, the second S2P256 command, majConstStrings.
    // language: 0 French .. 5 Belgian Dutch.
    void loadLanguageFile(const QString &fileName, int language);
    // The type texts and message-box titles from constStrings (French for
    // whatever the list lacks), the tune prefix, the mode commands' captions
    // from vorloNames and the automatic-update command's caption.
    void majConstStrings();

    // --- Values ------------------------------------------------------------
    const QString &programFolder() const { return FProgramFolder; }
    // The program's data folder (created at start, without a trailing
    // separator).
    const QString &dataFolder() const { return FDataFolder; }
    // The documentation viewer can be created (always: it is built in).
    bool acrobatPresent() const { return true; }

    // What the program knows of the PC, gathered at creation.
    TSysInfo *SystemInfos = nullptr;
    // The PC's local time zone, from creation to destruction.
    T_TTimeZone *localTimeZone = nullptr;

    // 0 when the number in text equals reference; 1 when it is greater or
    // reference is 65535; -1 when it is smaller or text is not a number.
    static int compareVersionPart(const QString &text, quint16 reference);

    // The language file of a language (0 French .. 5 Belgian Dutch) in the
    // program folder.
    static QString languageFileName(const QString &programFolder, int language);
    static const std::array<const char *, 6> &languageCodes();

    // The switches of the Options menu ticked as the global switches in
    // memory say (a tick: the feature shown), the automatic update's too.
    void checkOptionSwitches();
    // The French fire-brigade mode turned for the running program: the
    // global switches and every model's options become what a start in the
    // new mode makes of the settings, and the Options menu shows them;
    // nothing is written (the mode reaches the settings with the next
    // switch written, as the user's change).
    void switchFrenchFiremen();

    // Greys a disabled menu item's glyph: white pixels become silver.
    static void JOVPopupMenuGrayedBitmap(QImage &bitmap);

Q_SIGNALS:
    // The cradle port opened, changed or closed: the status bar shows
    // "COM n" (number = port index + 1) while shown is true.
    void serialPortStatusChanged(bool shown, int comNumber);

private:
    void createCommands(const TmainDataModuleSetup &setup);
    void createMenus();
    void createModelMenu();
    void createPortAndDevices();
    void matchPluginCommands(const TpluginCommandSources &plugins);
    void DataModuleCreate(const TmainDataModuleSetup &setup);
    void DataModuleDestroy();
    void optionsMenuDrawItem(TJOVPPopupMenu *menu, QAction *item, QPainter &painter, const QRect &rect,
                             TOwnerDrawState state);
    void optionSwitchExecute(QAction *command, int globalOption);
    // The plug-in's caption of a command in a language, when it gives one.
    void takePluginCaption(QAction *command, const QString &languageCode);
    void composeWithNewFileCaption();
    void serialPortPortChange();
    void serialPortConnect();
    void serialPortDisconnect();
    QMenu *menuOf(TcommandMenu menu) const;

    TmainDataModuleHost *FHost = nullptr;
    QString FProgramFolder;
    QString FDataFolder;
    bool FSuspended = false;
    QList<QAction *> FActions;
    QList<QAction *> FPopupActions;
    QHash<QString, QAction *> FByName;
    // The module's French texts, applied before every language file.
    QStringList FFrenchLines;
    std::function<QString(const QString &, const QString &)> FPluginCaption;
    QHash<const QAction *, std::function<void()>> FHandlers;
    QStringList FUnknownHandlerNames;
    std::array<QAction *, softModeCount> FModeActions{};
    std::array<TJOVPPopupMenu *, 6> FMenus{};
    QHash<QString, QAction *> FMenuItems;
    QHash<int, QMenu *> FSubMenus;
    QList<QAction *> FModeMenuFlat;
    std::array<QMenu *, 4> FGroupMenus{};
    TImageList *FActionsImageList = nullptr;
    TImageList *FPopupActionsImageList = nullptr;
    TImageList *FRetractToolsList = nullptr;
    TImageList *FTreeStateImageList = nullptr;
};

// The one data module of the program (set while it exists).
extern TmainDataModule *mainDataModule;
