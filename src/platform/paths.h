#pragma once
// Folders the program uses: its data folder (logs, default personalisations),
// its program folder (language files, branding) and the temporary folder.
#include <QString>

namespace jov::platform {

// The base of the maker's data folders: the XDG data location
// (~/.local/share unless XDG_DATA_HOME says otherwise).
QString commonDataFolder();

// The program's per-machine data folder, created on demand
// (common data folder + "/JOVWORKS/JOVpagers").
QString dataFolder();

// The folder of the running executable.
QString programFolder();

// The system's temporary folder.
QString tempFolder();

} // namespace jov::platform
