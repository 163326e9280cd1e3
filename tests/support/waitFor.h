#pragma once
// Runs the Qt event loop until a condition holds or the time is up.
#include <functional>

namespace jovtest {

// True as soon as condition() holds; false after timeoutMs.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);

// Runs the event loop for about ms milliseconds.
void processEventsFor(int ms);

} // namespace jovtest
