#pragma once
// Why a serial port did not open, told to the user with the device's name.
#include <QString>

namespace jov::link {

enum class PortOpenFailure { NoDevice, NotFound, Permission, Busy, Unsupported, Other };

QString portOpenFailureText(PortOpenFailure failure, const QString &device, const QString &detail = {});

// From the serial library's error code (QSerialPort::SerialPortError); a
// permission error is told apart from a port held by another program.
QString portOpenFailureText(int serialPortError, const QString &device, const QString &detail);

} // namespace jov::link
