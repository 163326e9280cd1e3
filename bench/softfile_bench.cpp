// Times the firmware-file loader on the largest real file (every line of
// the flash buffer written, about 5 MB), on a file of about 1 MiB, and on
// hostile files of the size bound's order: many attributes on one element,
// deep nesting, one very long text.  Each file is the first load of a
// process of its own (the program loads a file once per command), so the
// time includes the schemas' compilation; the peak memory is the process's
// growth during the load, beside the file's size.
//
//     softfile_bench [runs]        median of runs (default 5) per file
#include "link/VorloSoftFile.h"
#include "link/xsdValidation.h"
#include "processFigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {



bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One load in this process: prints "<loaded 0|1> <wall ms> <cpu ms> <peak growth KiB>".
int loadOnce(const QString &path)
{
    auto buffer = std::make_unique<TFlashBuffer>();
    buffer->fill(0); // touched before the baseline is taken
    const long before = bench::processStatusKiB("VmHWM");
    TVorloSoftFile soft;
    TSoftFileError error = XSF_OK;
    QElapsedTimer clock;
    clock.start();
    const double cpu0 = bench::processCpuMs();
    const bool ok = soft.load(path, buffer->data(), quint32(buffer->size()), error);
    const double cpu = bench::processCpuMs() - cpu0;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%d %.2f %.2f %ld\n", ok ? 1 : 0, ms, cpu, bench::processStatusKiB("VmHWM") - before);
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--load"))
        return loadOnce(args[2]);
    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;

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
    const auto stored = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFile(path, bytes);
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
        {"about 1 MiB", written("one.JOVsoftrev3", 216 * 1024)},
        {"100k attributes on the root", stored("attrs", attributes)},
        {"deep nesting", stored("deep", deep)},
        {"one long text", stored("long", longText)},
    };
    std::printf("first load in a process, median of %d runs\n", runs);
    std::printf("%-28s %10s %9s %9s %9s %10s %7s\n", "file", "bytes", "result", "wall ms", "cpu ms", "peak KiB",
                "x file");
    for (const Case &c : cases) {
        std::vector<double> wall, cpu, peak;
        bool loaded = false;
        for (int r = 0; r < runs; ++r) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load"), c.path});
            child.waitForFinished(120000);
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            if (f.size() != 4)
                continue;
            loaded = f[0] == "1";
            wall.push_back(f[1].toDouble());
            cpu.push_back(f[2].toDouble());
            peak.push_back(f[3].toDouble());
        }
        const qint64 size = QFile(c.path).size();
        const double peakKiB = median(peak);
        std::printf("%-28s %10lld %9s %9.1f %9.1f %10.0f %7.2f\n", c.name, size, loaded ? "loaded" : "refused",
                    median(wall), median(cpu), peakKiB, size > 0 ? peakKiB * 1024 / double(size) : 0.0);
        std::fflush(stdout);
    }
    return 0;
}
