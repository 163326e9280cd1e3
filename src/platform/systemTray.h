#pragma once
// The desktop's system tray, which carries the program's error balloons.
// Many Linux desktops have none; the program then shows its balloons beside
// the control they are about. Whether there is one is the windowing
// toolkit's answer, which the program installs at start; until then, and in
// tests that install nothing, there is no tray.
#include <functional>

namespace jov::platform {

using SystemTrayProbe = std::function<bool()>;

// Installs the answer; an empty probe means no tray. Returns the previous.
SystemTrayProbe setSystemTrayProbe(SystemTrayProbe probe);

// Whether a system tray is there to show balloons.
bool systemTrayAvailable();

} // namespace jov::platform
