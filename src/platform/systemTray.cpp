/*
 * Holds one replaceable probe for the whole program and asks it again on each query.
 */
#include "systemTray.h"

#include <utility>

namespace jov::platform {

namespace {

SystemTrayProbe &installedProbe()
{
    static SystemTrayProbe probe;
    return probe;
}

} // namespace

SystemTrayProbe setSystemTrayProbe(SystemTrayProbe probe)
{
    SystemTrayProbe previous = std::move(installedProbe());
    installedProbe() = std::move(probe);
    return previous;
}

bool systemTrayAvailable()
{
    // Calling an empty std::function throws, so emptiness is tested first.
    return installedProbe() && installedProbe()();
}

} // namespace jov::platform
