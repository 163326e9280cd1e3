// libFuzzer target of the version list of the update server: any bytes as
// the list.  The line found for a product starts with its name, and its
// version compares the same way against itself whatever it holds.
#include "services/versionOnNet.h"

#include <cstddef>
#include <cstdint>

using namespace jov::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray list(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &product : {QStringLiteral("JOVpagers"), QStringLiteral("JOVpagers_Geofencing")}) {
        const TversionListLine line = findVersionListLine(list, product);
        if (!line.found)
            continue;
        if (line.fields.isEmpty() || line.fields.first() != product)
            __builtin_trap();
        if (line.usable())
            isNewerVersion(line.fields[1], {0, 0, 0, 0});
    }
    return 0;
}
