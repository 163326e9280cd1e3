#include "ftdiList.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace jov::platform {

namespace {

constexpr quint16 ftdiVendorId = 0x0403;
constexpr quint16 ft232rProductId = 0x6001;

class SystemFtdiLister final : public FtdiLister
{
public:
    std::vector<FtdiDevice> listFT232R() const override
    {
        std::vector<FtdiDevice> devices;
        const auto ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &info : ports) {
            if (!info.hasVendorIdentifier() || !info.hasProductIdentifier())
                continue;
            if (info.vendorIdentifier() != ftdiVendorId || info.productIdentifier() != ft232rProductId)
                continue;
            devices.push_back({info.systemLocation(), info.serialNumber()});
        }
        // The kernel numbers the adapters in plug order: keep that order stable.
        std::sort(devices.begin(), devices.end(), [](const FtdiDevice &a, const FtdiDevice &b) {
            if (a.deviceName.size() != b.deviceName.size())
                return a.deviceName.size() < b.deviceName.size();
            return a.deviceName < b.deviceName;
        });
        return devices;
    }
};

const FtdiLister *installedLister = nullptr;

} // namespace

const FtdiLister &ftdiLister()
{
    static const SystemFtdiLister systemLister;
    return installedLister ? *installedLister : systemLister;
}

void setFtdiLister(const FtdiLister *lister)
{
    installedLister = lister;
}

} // namespace jov::platform
