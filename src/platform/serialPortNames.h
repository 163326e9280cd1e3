#pragma once
// The program keys serial ports by a number (1, 2, ...), as the cradle port and
// its dialog always have; the user sees the device's name.  Numbers are given
// to device names in the order the program first meets them and stay the same
// for the rest of the run.
#include <QString>

namespace jov::platform {

// The number of that device, given on first sight (0 for an empty name).
int serialPortNumber(const QString &deviceName);

// The device of that number; empty when none was given that number.
QString serialDeviceName(int portNumber);

} // namespace jov::platform
