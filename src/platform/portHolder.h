#pragma once
// Which other process holds a serial device open.  A program that opens the
// cradle's port without a lock file (a terminal program, a modem manager
// probing new serial devices) takes the pager's replies; naming it tells the
// user what to close.
#include <QString>

namespace jov::platform {

// "name (pid)" of the first other process with the device open, empty when
// none is found (or /proc cannot tell).  procRoot is replaceable in tests.
QString otherProcessHoldingDevice(const QString &device, const QString &procRoot = QStringLiteral("/proc"));

} // namespace jov::platform
