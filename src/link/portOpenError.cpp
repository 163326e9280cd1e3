/*
 * Turns a serial port that did not open, or one that another program holds, into text for the
 * user. A library error code is first mapped to a PortOpenFailure, which selects the sentence and
 * puts the device name in it. The message for a whole port starts from an application text and
 * adds the reason the port itself recorded. Nothing is stored here, but the permission case asks
 * the file system at the moment of the call.
 */
#include "portOpenError.h"

#include "RGRS232.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"

#include <QFile>
#include <QSerialPort>
#include <unistd.h>

namespace jov::link {

QString portOpenFailureText(PortOpenFailure failure, const QString &device, const QString &detail)
{
    switch (failure) {
    case PortOpenFailure::NoDevice:
        return getLinuxString(ltPortNoDevice).arg(device);
    case PortOpenFailure::NotFound:
        return getLinuxString(ltPortNotFound).arg(device);
    case PortOpenFailure::Permission:
        return getLinuxString(ltPortPermission).arg(device);
    case PortOpenFailure::Busy:
        return getLinuxString(ltPortBusy).arg(device);
    case PortOpenFailure::Unsupported:
        return getLinuxString(ltPortUnsupported).arg(device);
    case PortOpenFailure::Other:
        break;
    }
    // Other is the one case that shows detail. Both values go in through a single arg call, so a
    // percent sign in the device name is not taken for the place of detail.
    return getLinuxString(ltPortOther).arg(device, detail);
}

QString portOpenFailureText(int serialPortError, const QString &device, const QString &detail)
{
    switch (serialPortError) {
    case QSerialPort::DeviceNotFoundError:
        return portOpenFailureText(PortOpenFailure::NotFound, device);
    case QSerialPort::PermissionError: {
        // The same error covers a device the user may not open and a device
        // that another program holds: only the first is a matter of groups.
        const QByteArray path = QFile::encodeName(device);
        // When access returns 0 the user has read and write rights, so the refusal must come from
        // a holder and Busy is reported; -1 gives Permission.
        const bool mayOpen = ::access(path.constData(), R_OK | W_OK) == 0;
        return portOpenFailureText(mayOpen ? PortOpenFailure::Busy : PortOpenFailure::Permission, device);
    }
    default:
        return portOpenFailureText(PortOpenFailure::Other, device, detail);
    }
}

QString portOpenErrorText(const TRGRS232 &port)
{
    QString text = getApplicationString(82);
    const QString device = port.portName();
    // The marker is replaced together with its "COM" prefix, because a device name such as ttyUSB0
    // must not follow it. A text with a bare "%d" gets the port number.
    if (text.contains(QStringLiteral("COM%d")))
        text.replace(QStringLiteral("COM%d"), device);
    else
        text.replace(QStringLiteral("%d"), QString::number(port.COM()));
    if (!port.lastOpenError().isEmpty())
        text += QLatin1Char('\n') + port.lastOpenError();
    return text;
}

QString otherProgramOnPortText(const TRGRS232 &port)
{
    const QString holder = port.otherProcessOnPort();
    if (holder.isEmpty())
        return {};
    return getLinuxString(ltOtherProgramOnPort).arg(port.portName(), holder);
}

} // namespace jov::link
