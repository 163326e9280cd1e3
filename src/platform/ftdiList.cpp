/*
 * Finds the cradles by filtering a list of serial ports on USB ids and description, then sorting
 * the matches by device name. The port source can be replaced on its own, or the whole lister
 * through setFtdiLister.
 */
#include "ftdiList.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace jov::platform {

namespace {

constexpr quint16 ftdiVendorId = 0x0403;
constexpr quint16 ft232rProductId = 0x6001;
// Other adapters of the same chip (cables, other makers' boards) carry
// another description: they are no cradle.
const QLatin1String cradleDescription("FT232R USB UART");

const FtdiLister *installedLister = nullptr;

} // namespace

// An empty source tests false and is replaced by the system's ports, since calling an empty
// std::function would throw.
SerialPortFtdiLister::SerialPortFtdiLister(Source source)
    : m_source(source ? std::move(source) : Source(&SerialPortFtdiLister::systemPorts))
{
}

std::vector<SerialPortDescription> SerialPortFtdiLister::systemPorts()
{
    std::vector<SerialPortDescription> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        SerialPortDescription port;
        port.systemLocation = info.systemLocation();
        // A missing id stays an empty optional, which equals no number, so the filter drops ports
        // without USB ids.
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        port.description = info.description();
        port.serialNumber = info.serialNumber();
        ports.push_back(port);
    }
    return ports;
}

std::vector<FtdiDevice> SerialPortFtdiLister::listFT232R() const
{
    std::vector<FtdiDevice> devices;
    for (const SerialPortDescription &info : m_source()) {
        if (info.vendorId != ftdiVendorId || info.productId != ft232rProductId)
            continue;
        if (info.description != cradleDescription)
            continue;
        devices.push_back({info.systemLocation, info.serialNumber});
    }
    // The kernel numbers the adapters in plug order: keep that order stable.
    std::sort(devices.begin(), devices.end(), [](const FtdiDevice &a, const FtdiDevice &b) {
        // Shorter names come first, so ttyUSB2 precedes ttyUSB10; comparing text alone would
        // reverse them.
        if (a.deviceName.size() != b.deviceName.size())
            return a.deviceName.size() < b.deviceName.size();
        return a.deviceName < b.deviceName;
    });
    return devices;
}

const FtdiLister &ftdiLister()
{
    static const SerialPortFtdiLister systemLister;
    // The choice is made at each call, so a reference kept from earlier does not follow a later
    // installation. An installed lister must outlive its use.
    return installedLister ? *installedLister : systemLister;
}

void setFtdiLister(const FtdiLister *lister)
{
    installedLister = lister;
}

} // namespace jov::platform
