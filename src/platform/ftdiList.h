#pragma once
// Listing of the programming cradles: every cradle reaches the PC through an
// FTDI FT232R USB serial adapter (USB vendor 0403, product 6001).  The system
// listing reads the kernel's serial devices; tests install a list of their own
// that names pseudo-terminals.
#include <QString>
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

// The lister in use: the system's unless one was installed.
const FtdiLister &ftdiLister();

// Installs a lister (not owned; nullptr restores the system's).
void setFtdiLister(const FtdiLister *lister);

} // namespace jov::platform
