#pragma once
// Switches and names of the application shell that the pager link reads.  The
// shell fills them at start-up (settings, plug-in discovery); until then they
// keep the defaults below.
#include <QString>
#include <array>

// Filled by the boolean descriptor plug-ins before the data module exists;
// entry 3 turns the serial log on.  All false by default.
extern std::array<bool, 21> descriptorPluginFlags;

// The global switches by index: 0 FrenchFiremen, 1 noTextFilters,
// 2 noProfiles, 3 noRetrans, 4 noFastGroupCall, 5 noPassword,
// 6 noLogoUpdate, 7 noAutoUpdate, 8 no documentation download,
// 9 noDocumentation, 10 firmware writes keep the serial log running.
extern std::array<bool, 11> globalOptions;

// The program-wide serial-log switch; plug-in discovery ors descriptor flag 3
// into it.  Off by default.
extern bool serialLogSwitch;

// Lets the user override model and mark refusals of a pager (off by default).
extern bool expertMode;

// The shell's test mode (a test file beside the program at start).
extern bool testMode;

// The program's name in captions and messages (kept with the application
// texts, which every layer that talks to the user links).
#include "texts/applicationName.h"
