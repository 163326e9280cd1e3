// Times the firmware-file loader on the largest real file (every line of
// the flash buffer written), on a 1 MiB file, and on hostile files of the
// size bound's order: many attributes on one element, deep nesting, one
// very long text.  Each is accepted or refused; the time and the peak
// memory of the process are printed.
#include "link/VorloSoftFile.h"
#include "link/xsdValidation.h"
#include "platform/xml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

long peakRssMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto buffer = std::make_unique<TFlashBuffer>();

    // Valid files from the writer: the whole buffer, and about 1 MiB.
    const auto written = [&](const char *name, quint32 bytes) {
        // The properties of a stored file, the flash bytes of our own.
        TVorloSoftFile soft;
        TSoftFileError error = XSF_OK;
        soft.load(QStringLiteral(JOV_LINK_TEST_DATA "/vorloIOT.JOVsoftrev3"), buffer->data(),
                  quint32(buffer->size()), error);
        buffer->fill(0xFF);
        for (quint32 i = 0; i < bytes; ++i)
            (*buffer)[i] = quint8(i % 255);
        const QString path = dir.filePath(QString::fromLatin1(name));
        soft.saveSoft(path, buffer->data(), quint32(buffer->size()), error);
        return path;
    };
    const qint64 bound = softFileParseLimits().maxBytes;
    QByteArray attributes = "<JOV";
    while (attributes.size() < 1024 * 1024)
        attributes += " a" + QByteArray::number(attributes.size()) + "=\"1\"";
    attributes += "/>";
    QByteArray deep;
    while (deep.size() < bound / 2)
        deep += "<softs>";
    QByteArray longText = "<JOV><softs><nom>" + QByteArray(int(bound - 64), 'x') + "</nom></softs></JOV>";

    struct Case {
        const char *name;
        QString path;
    };
    const Case cases[] = {
        {"whole flash buffer", written("whole.JOVsoftrev3", flashBufferSize)},
        {"about 1 MiB", written("one.JOVsoftrev3", 200 * 1024)},
        {"100k attributes on the root", [&] { const QString p = dir.filePath("attrs"); writeFile(p, attributes); return p; }()},
        {"deep nesting", [&] { const QString p = dir.filePath("deep"); writeFile(p, deep); return p; }()},
        {"one long text", [&] { const QString p = dir.filePath("long"); writeFile(p, longText); return p; }()},
    };
    std::printf("%-30s %10s %9s %10s %8s\n", "file", "bytes", "result", "ms", "peak MiB");
    for (const Case &c : cases) {
        TVorloSoftFile soft;
        TSoftFileError error = XSF_OK;
        QElapsedTimer clock;
        clock.start();
        const bool ok = soft.load(c.path, buffer->data(), quint32(buffer->size()), error);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        std::printf("%-30s %10lld %9s %10.1f %8ld\n", c.name, QFile(c.path).size(), ok ? "loaded" : "refused", ms,
                    peakRssMiB());
        std::fflush(stdout);
    }
    return 0;
}
