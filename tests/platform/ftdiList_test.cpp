#include "platform/ftdiList.h"

#include <gtest/gtest.h>

namespace {

using jov::platform::SerialPortDescription;

SerialPortDescription port(const char *location, std::optional<quint16> vendor, std::optional<quint16> product,
                           const char *description, const char *serial = "A1")
{
    return {QString::fromLatin1(location), vendor, product, QString::fromLatin1(description),
            QString::fromLatin1(serial)};
}

// Only FT232R adapters that describe themselves as the cradle's chip are
// cradles; the list comes in device-name order.
TEST(FtdiListing, SystemListerKeepsOnlyCradleAdapters)
{
    const std::vector<SerialPortDescription> ports {
        port("/dev/ttyUSB10", 0x0403, 0x6001, "FT232R USB UART", "C10"),
        port("/dev/ttyUSB2", 0x0403, 0x6001, "FT232R USB UART", "C2"),
        port("/dev/ttyUSB3", 0x0403, 0x6001, "TTL232R-3V3", "CABLE"),     // another product string
        port("/dev/ttyUSB4", 0x0403, 0x6001, "FT232R USB UART ", "BLANK"), // not exactly the string
        port("/dev/ttyUSB5", 0x0403, 0x6015, "FT232R USB UART", "X"),     // another product
        port("/dev/ttyACM0", 0x2341, 0x6001, "FT232R USB UART", "Y"),     // another vendor
        port("/dev/ttyS0", std::nullopt, std::nullopt, "", ""),            // no USB identifiers
    };
    const jov::platform::SerialPortFtdiLister lister([&] { return ports; });
    const auto devices = lister.listFT232R();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].deviceName, QStringLiteral("/dev/ttyUSB2"));
    EXPECT_EQ(devices[0].serialNumber, QStringLiteral("C2"));
    EXPECT_EQ(devices[1].deviceName, QStringLiteral("/dev/ttyUSB10"));
}

} // namespace
