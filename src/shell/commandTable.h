#pragma once
// The data module's commands as data: every menu command with its category,
// menu, French caption, glyph, hint and tag; the grid pages' shared popup
// commands; and the layout of the model menu.
//
// The data module builds its actions, menus and model menu from these
// tables alone (mainDataModule.cpp); nothing else lists a command.
#include <array>

// Where a command appears. Commands of `none` are reached through buttons of
// the main window or of a page only.
enum class TcommandMenu {
    none,
    file,
    pager,
    mode,
    tools,
    options,
    help,
    languageSub, // "Langue" of the options menu
    s2p256Sub,   // "S2P256" of the tools menu
    boskryptSub, // "BOSKRYPT" of the tools menu
    euroBosSub,  // "AES 128 / BOSKRYPT" of the tools menu
};

// Tags of the plug-in kinds that provide commands; a tag of
// firstPluginCommandTag or more marks a command that exists only with its
// plug-in.
inline constexpr int firstPluginCommandTag = 1000;
inline constexpr int distributorBuilderTag = 1001;
inline constexpr int sigfoxPluginTag = 1004;
inline constexpr int s2p256PluginTag = 1005;
inline constexpr int boskryptPluginTag = 1006;
inline constexpr int euroBosPluginTag = 1008;

struct TcommandEntry {
    const char *name;     // component name of the action
    const char *category; // "Fichier", "Pager", "Mode"...
    TcommandMenu menu;
    const char *caption;  // French caption of the form; a mode command's is its model name
    int image;            // glyph in actionsImageList, -1 for none
    const char *hint;     // "" for none
    int tag;              // model, language 1..6, or plug-in kind (0 otherwise)
    bool hidden;          // hidden in the form
    bool checkable;       // an option switch
};

inline constexpr int mainCommandCount = 74;
inline constexpr int modeCommandCount = 23;
// In menu order; the 23 mode commands carry their model as tag.
extern const std::array<TcommandEntry, mainCommandCount> mainCommandTable;

struct TpopupCommandEntry {
    const char *name;
    const char *category;
    const char *caption;
    int image; // glyph in popupActionsImageList
    bool hidden;
};
extern const std::array<TpopupCommandEntry, 5> popupCommandTable;

// Submenus of the tools and options menus.
struct TsubMenuEntry {
    const char *name;
    TcommandMenu menu;   // the submenu
    TcommandMenu parent; // the menu that holds it
    const char *caption;
    int image;
};
extern const std::array<TsubMenuEntry, 4> subMenuTable;

// The model menu: the four group entries, then the flat list of model
// entries and separators in menu order.
struct TmodelMenuGroup {
    const char *name;
    const char *caption;
    int image;
};
inline constexpr int veskGroup = 0;     // "Modes Vorlo VEsk et Vorlo IoT"
inline constexpr int combinedGroup = 1; // "Modes Vorlo3 et Vorlo Waterproof"
inline constexpr int vorlo3Group = 2;   // "Modes Vorlo3"
inline constexpr int waterproofGroup = 3; // "Modes Vorlo Waterproof"
extern const std::array<TmodelMenuGroup, 4> modelMenuGroups;

struct TmodelMenuEntry {
    int model;             // -1: a separator
    const char *separator; // name of a separator that steers the grouping, else nullptr
};
extern const std::array<TmodelMenuEntry, 32> modelMenuLayout;

// Checked glyph of the menus (the options menu has its own).
inline constexpr int menuCheckedGlyph = 0;
inline constexpr int optionsMenuCheckedGlyph = 55;
// Size of actionsImageList: the highest glyph index used is 78.
inline constexpr int actionGlyphCount = 79;
