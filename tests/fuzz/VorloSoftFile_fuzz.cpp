// libFuzzer target of the firmware-file loader and writer: any bytes, loaded
// as a firmware file, must give a result that agrees with its error code and
// never read or write outside the flash buffer; a file that loads is written
// back, and the written file loads again into the same flash image.
// Dictionary: softfile.dict beside this file (see docs/developing.md, "Fuzzing").
#include "link/VorloSoftFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/jov-fuzz-%1.JOVsoftrev3").arg(QCoreApplication::applicationPid());
    static const auto buffer = std::make_unique<TFlashBuffer>();
    // Removes the input file when the fuzzer exits.
    static const QString written = path + QStringLiteral(".written");
    static const auto reread = std::make_unique<TFlashBuffer>();
    static const struct Cleanup {
        ~Cleanup()
        {
            QFile::remove(path);
            QFile::remove(written);
        }
    } cleanup;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TVorloSoftFile soft;
    TSoftFileError error = XSF_OK;
    const bool ok = soft.load(path, buffer->data(), quint32(buffer->size()), error);
    if (ok != (error == XSF_OK))
        __builtin_trap();
    if (!ok)
        return 0;
    if (!soft.saveSoft(written, buffer->data(), quint32(buffer->size()), error))
        __builtin_trap();
    TVorloSoftFile again;
    if (!again.load(written, reread->data(), quint32(reread->size()), error) || *reread != *buffer)
        __builtin_trap();
    return 0;
}
