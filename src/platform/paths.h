#pragma once
// Folders the program uses: its data folder (logs, default personalisations),
// its program folder (language files, branding) and the temporary folder.
#include <QString>

namespace jov::platform {

// The program's per-machine data folder, created on demand
// (XDG data location + "/JOVWORKS/JOVpagers").
QString dataFolder();

// The folder of the running executable.
QString programFolder();

// The system's temporary folder.
QString tempFolder();

} // namespace jov::platform
