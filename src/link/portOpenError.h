#pragma once
// Why a serial port did not open, told to the user with the device's name.
#include <QString>

class TRGRS232;

namespace jov::link {

enum class PortOpenFailure { NoDevice, NotFound, Permission, Busy, Unsupported, Other };

QString portOpenFailureText(PortOpenFailure failure, const QString &device, const QString &detail = {});

// From the serial library's error code (QSerialPort::SerialPortError); a
// permission error is told apart from a port held by another program.
QString portOpenFailureText(int serialPortError, const QString &device, const QString &detail);

// The message of a port that did not open: application text 82 with the
// device the user knows in place of "COM" and the number, then the reason.
QString portOpenErrorText(const TRGRS232 &port);

// Added to "pager not found" when another program holds the cradle's port
// open (and so takes the pager's replies): names it.  Empty when none does.
QString otherProgramOnPortText(const TRGRS232 &port);

} // namespace jov::link
