#pragma once
// The program-wide switches.  Start-up fills them (settings, test-mode file,
// plug-in discovery); until then they keep the defaults below.
#include <array>

// Filled by the boolean descriptor plug-ins before the data module exists;
// entry 3 turns the serial log on.  All false by default.
extern std::array<bool, 21> descriptorPluginFlags;

// The global switches by index (see the constants below).  Loaded from the
// settings at start; all false until then.
extern std::array<bool, 11> globalOptions;

enum TGlobalOption : int {
    goFrenchFiremen = 0,
    goNoTextFilters = 1,
    goNoProfiles = 2,
    goNoRetrans = 3,
    goNoFastGroupCall = 4,
    goNoPassword = 5,
    goNoLogoUpdate = 6,
    goNoAutoUpdate = 7,
    goNoDocumentationDownload = 8, // no automatic update or no documentation
    goNoDocumentation = 9,
    goKeepLogDuringFirmwareWrite = 10 // firmware writes keep the serial log running
};

// The program-wide serial-log switch; plug-in discovery ors descriptor flag 3
// into it.  Off by default.
extern bool serialLogSwitch;

// Lets the user override model and mark refusals of a pager (off by default).
extern bool expertMode;

// The shell's test mode (a test file beside the program at start).
extern bool testMode;

// The production plug-in's feature flag.  False until plug-in discovery
// finds the production plug-in and it answers true (it then sets
// productionPluginFlag).
extern bool productionPluginFlag;
bool JOVprodPluginOk();
