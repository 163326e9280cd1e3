// libFuzzer target of the settings reader and writer: any bytes as the
// settings file.  Loading the settings must end, keep every model's record
// sound, and a second load of what the first one wrote back must read the
// same.  On this healthy disk no write may be reported failed, and a value
// written reads back, at once, from the file on disk with a reader of its
// own (a copy under a new name: Qt's reader keeps what it last read or
// wrote of a file name), and at the next start.
#include "services/settings.h"
#include "services/settingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

// The value as a fresh reader finds it in the file on disk; "?" when it is
// not a text.
QString storedOnDisk(const QString &key)
{
    static int readings = 0;
    static QTemporaryDir copies;
    const QString copy = copies.path() + QStringLiteral("/%1.ini").arg(++readings);
    if (!QFile::copy(jov::services::settingsFilePath(), copy))
        return QStringLiteral("?no file");
    QString text = QStringLiteral("?");
    {
        const QSettings file(copy, QSettings::IniFormat);
        const QVariant value = file.value(key);
        if (value.typeId() == QMetaType::QString)
            text = value.toString();
    }
    QFile::remove(copy);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir config;
    static const bool environment = [] {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        jov::services::setSettingsWriteFailureHandler([](const QString &message) {
            std::fprintf(stderr, "settings write reported failed: %s\n", message.toLocal8Bit().constData());
            __builtin_trap();
        });
        return QDir().mkpath(config.path() + QStringLiteral("/JOVWORKS"));
    }();
    if (!environment || qint64(size) > jov::services::maxSettingsFileSize)
        return 0;
    const QString folder = config.path() + QStringLiteral("/JOVWORKS");
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder + u'/' + name);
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
    const QString written = QStringLiteral("/fuzz/%1").arg(size);
    writeModeSoftPath(15, written);
    if (readModeSoftPath(15, QString()) != written)
        __builtin_trap();
    const QString onDisk = storedOnDisk(QStringLiteral("Modes/15/softPath"));
    if (onDisk != written) {
        std::fprintf(stderr, "on disk: %s\n", onDisk.toLocal8Bit().constData());
        __builtin_trap();
    }
    loadSettings();
    if (readModeSoftPath(15, QString()) != written)
        __builtin_trap();
    return 0;
}
