// Start-up to the main window shown, resident memory after start, and the
// time of a language switch of the whole program. Run offscreen with a
// temporary home:
//   QT_QPA_PLATFORM=offscreen HOME=$(mktemp -d) startup_bench
// With "start" as argument it ends once the window is shown (for profiling
// the start alone), after the processor time at each step of the start.
// The processor time to the window shown is printed beside that of a bare Qt
// window of the same size (bench/bare_window, Qt Widgets alone) started in
// the same run, which tells the program's own work from the load of the
// machine.
#include "controls/multilanguage.h"
#include "shell/mainForm.h"
#include "shell/startApplication.h"
#include "processFigures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// Milliseconds since the process started (from /proc/self/stat).
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    const double up = uptime.readAll().split(' ').value(0).toDouble();
    return (up - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// An English language file made of the French texts of the main window and
// the data module, each marked, so that a switch changes every text.
void writeEnglishFile(TmainForm &form)
{
    QStringList lines;
    QStringList without;
    form.getWithOutListForMultilanguage(&without);
    saveComponentStrings(&form, &lines, nullptr, &without);
    form.dataModule().saveStringProps(&lines);
    for (QString &line : lines) {
        if (line.startsWith(u'*'))
            line.insert(line.indexOf(u'*', 1) + 1, QStringLiteral("EN "));
        else if (line.contains(u'=') && !line.contains(QStringLiteral(":$")) && !line.startsWith(u'>')
                 && !line.startsWith(QStringLiteral("<>")))
            line.insert(line.indexOf(u'=') + 1, QStringLiteral("EN "));
    }
    writeLanguageFile(programFolder + QStringLiteral("JOVpagers_EN.languagedll"), lines);
}


// The bare window program beside this one (bench/bare_window): its
// processor time to its window shown.
double bareWindowCpuMs()
{
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window"));
    child.waitForFinished(60000);
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    const double beforeApplication = bench::processCpuMs();
    QApplication application(argc, argv);
    const bool startOnly = argc > 1 && std::strcmp(argv[1], "start") == 0;
    // The processor time at each step of the start (a profiler's own
    // overhead would distort the loading of the libraries).
    QList<QPair<QByteArray, double>> steps {{"libraries loaded", beforeApplication},
                                            {"application", bench::processCpuMs()}};
    onStartupStep = [&](const char *step) { steps.append({step, bench::processCpuMs()}); };
    // A program folder of its own, where the English file is written after
    // the start.
    QTemporaryDir folder;
    initProgramFolder(folder.path());
    TapplicationObjects objects = startApplication();
    objects.mainForm->show();
    QTimer::singleShot(0, [&] {
        const double shown = msSinceProcessStart();
        const double cpu = bench::processCpuMs();
        onStartupStep = nullptr;
        if (startOnly) {
            double previous = 0;
            steps.append({"window shown", cpu});
            for (const auto &[name, at] : std::as_const(steps)) {
                std::printf("  %-18s %6.1f ms (+%.1f)\n", name.constData(), at, at - previous);
                previous = at;
            }
        }
        std::printf("process start to main window shown: %.0f ms (clock ticks of 10 ms)\n", shown);
        const double bare = bareWindowCpuMs();
        std::printf("processor time to main window shown: %.0f ms; a bare Qt window of the same size: %.0f ms "
                    "(%.1fx)\n",
                    cpu, bare, bare > 0 ? cpu / bare : 0.0);
        std::printf("resident memory after start: %ld KiB\n", bench::processStatusKiB("VmRSS"));
        if (startOnly) {
            QApplication::quit();
            return;
        }
        writeEnglishFile(*objects.mainForm);
        constexpr int rounds = 20;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rounds; ++i)
            objects.mainForm->setLanguage(i % 2 == 0 ? english : french);
        std::printf("language switch of the whole program: %.2f ms each (%d switches)\n",
                    double(timer.nsecsElapsed()) / 1e6 / rounds, rounds);
        QApplication::quit();
    });
    QApplication::exec();
    finishApplication(objects);
    return 0;
}
