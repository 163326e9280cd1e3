#pragma once
// Listing of the programming cradles: every cradle reaches the PC through an
// FTDI FT232R USB serial adapter (USB vendor 0403, product 6001, described as
// "FT232R USB UART").  The system listing reads the kernel's serial devices;
// tests install a list of their own that names pseudo-terminals, or feed the
// system listing's filter a port list of their own.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace jov::platform {

struct FtdiDevice
{
    QString deviceName;   // e.g. /dev/ttyUSB0
    QString serialNumber; // the adapter's USB serial number (may be empty)
};

class FtdiLister
{
public:
    virtual ~FtdiLister() = default;
    // False when the adapters cannot be listed at all (no driver).
    virtual bool driverAvailable() const { return true; }
    // The FT232R adapters present, in the order the system enumerates them.
    virtual std::vector<FtdiDevice> listFT232R() const = 0;
};

// What the system tells of one serial device.
struct SerialPortDescription
{
    QString systemLocation; // /dev/ttyUSB0
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    QString description; // the USB product string
    QString serialNumber;
};

// The system listing: the serial devices of the source (the kernel's by
// default) that are FT232R adapters with the cradle's description, in
// device-name order.
class SerialPortFtdiLister : public FtdiLister
{
public:
    using Source = std::function<std::vector<SerialPortDescription>()>;
    explicit SerialPortFtdiLister(Source source = {});
    std::vector<FtdiDevice> listFT232R() const override;

    static std::vector<SerialPortDescription> systemPorts();

private:
    Source m_source;
};

// The lister in use: the system's unless one was installed.
const FtdiLister &ftdiLister();

// Installs a lister (not owned; nullptr restores the system's).
void setFtdiLister(const FtdiLister *lister);

} // namespace jov::platform
