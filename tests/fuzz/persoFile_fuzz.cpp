// libFuzzer target of the personalisation-file reader: any bytes, read as a
// personalisation file for model 24 (the largest image), must give a result
// that agrees with itself, and a refused file must leave the device as it was.
#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/vorlo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/jov-fuzz-%1.vorloIOT").arg(QCoreApplication::applicationPid());
    // Removes the input file when the fuzzer exits.
    static const struct Cleanup {
        ~Cleanup() { QFile::remove(path); }
    } cleanup;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    static TVorloSTM32 device;
    auto &bytes = device.EEPROM()->bytes();
    std::fill(bytes.begin(), bytes.end(), quint8(0xA5));
    device.setTimeZone(QStringLiteral("Before"));

    const TPersoFileResult result = loadPersoFile(path, device);
    if (result.ok() != result.reason.isEmpty())
        __builtin_trap();
    if (!result.ok()
        && (device.TimeZone() != QLatin1String("Before")
            || std::any_of(bytes.begin(), bytes.end(), [](quint8 b) { return b != 0xA5; })))
        __builtin_trap();
    return 0;
}
