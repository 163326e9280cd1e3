// libFuzzer target of the settings reader: any bytes as the settings file.
// Loading the settings must end, keep every model's record sound, and a
// second load of what the first one wrote back must read the same.
#include "services/settings.h"
#include "services/settingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir config;
    static const bool environment = [] {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        return QDir().mkpath(config.path() + QStringLiteral("/JOVWORKS"));
    }();
    if (!environment)
        return 0;
    {
        QFile file(jov::services::settingsFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    jov::services::resetSettingsWriteFailure();
    loadSettings();
    const auto first = modesOptions;
    loadSettings();
    for (int mode = 0; mode < softModeCount; ++mode)
        if (modesOptions[mode].visible != first[mode].visible || modesOptions[mode].noLora != first[mode].noLora
            || (modesOptions[mode].noLora && modesOptions[mode].noPocsag))
            __builtin_trap();
    return 0;
}
