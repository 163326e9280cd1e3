// Start-up to the main window shown, resident memory after start, and the
// time of a language switch of the whole program. Run offscreen with a
// temporary home:
//   QT_QPA_PLATFORM=offscreen HOME=$(mktemp -d) startup_bench
// With "start" as argument it ends once the window is painted (for profiling
// the start alone), after the processor time and the page faults at each
// step of the start.
// The processor time to the window shown is printed beside that of a bare Qt
// window of the same size (bench/bare_window, Qt Widgets alone) started in
// the same run, which tells the program's own work from the load of the
// machine.
#include "controls/afterFirstPaint.h"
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
// processor time to its window shown and to its first paint.
QPair<double, double> bareWindowCpuMs()
{
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window"));
    child.waitForFinished(60000);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return {figures.value(0).toDouble(), figures.value(1).toDouble()};
}

double ratio(double program, double bare)
{
    return bare > 0 ? program / bare : 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    const double beforeApplication = bench::processCpuMs();
    const long faultsBeforeApplication = bench::processPageFaults();
    QApplication application(argc, argv);
    const bool startOnly = argc > 1 && std::strcmp(argv[1], "start") == 0;
    // The processor time at each step of the start (a profiler's own
    // overhead would distort the loading of the libraries).
    struct Step {
        QByteArray name;
        double cpuMs;
        long faults;
    };
    QList<Step> steps {{"libraries loaded", beforeApplication, faultsBeforeApplication},
                       {"application", bench::processCpuMs(), bench::processPageFaults()}};
    onStartupStep = [&](const char *step) {
        steps.append({step, bench::processCpuMs(), bench::processPageFaults()});
    };
    // A program folder of its own, where the English file is written after
    // the start.
    QTemporaryDir folder;
    initProgramFolder(folder.path());
    TapplicationObjects objects = startApplication();
    double shownCpu = 0;
    double shownClock = 0;
    afterFirstPaint(objects.mainForm, [&] {
        const double painted = bench::processCpuMs();
        steps.append({"window painted", painted, bench::processPageFaults()});
        onStartupStep = nullptr;
        if (startOnly) {
            Step previous {{}, 0, 0};
            std::printf("  %-18s %6s ms (step) %7s page faults (step)\n", "", "at", "at");
            for (const Step &step : std::as_const(steps)) {
                std::printf("  %-18s %6.1f ms (+%4.1f) %7ld (+%ld)\n", step.name.constData(), step.cpuMs,
                            step.cpuMs - previous.cpuMs, step.faults, step.faults - previous.faults);
                previous = step;
            }
        }
        std::printf("process start to main window shown: %.0f ms (clock ticks of 10 ms)\n", shownClock);
        const auto [bareShown, barePainted] = bareWindowCpuMs();
        std::printf("processor time to main window shown: %.0f ms; a bare Qt window of the same size: %.0f ms "
                    "(%.1fx)\n",
                    shownCpu, bareShown, ratio(shownCpu, bareShown));
        std::printf("processor time to its first paint: %.0f ms; the bare window's: %.0f ms (%.1fx)\n", painted,
                    barePainted, ratio(painted, barePainted));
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
    objects.mainForm->show();
    QTimer::singleShot(0, [&] {
        shownCpu = bench::processCpuMs();
        shownClock = msSinceProcessStart();
        steps.append({"window shown", shownCpu, bench::processPageFaults()});
    });
    QApplication::exec();
    finishApplication(objects);
    return 0;
}
