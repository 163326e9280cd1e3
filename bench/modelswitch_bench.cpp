// The time of a model switch for every offered model: the new image, the
// page table, the page tree rebuilt with its full check, the time zone and
// the model's fixed bytes, without and then with a default personalisation
// to load. The wait window of an interactive switch is not counted. Run
// offscreen with a temporary home:
//   QT_QPA_PLATFORM=offscreen HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) modelswitch_bench
#include "shell/defaultPerso.h"
#include "shell/mainForm.h"
#include "shell/startApplication.h"

#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/vorlo.h"
#include "services/settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The median of rounds switches to the model (from another model each time).
double switchMs(TmainForm &form, TSoftMode model, TSoftMode from, int rounds)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        form.selectSoftMode(from, false);
        TVorlo *device = form.dataModule().vorloForModel(model);
        form.Vorlo = device;
        QElapsedTimer timer;
        timer.start();
        device->setSoftMode(model);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    initProgramFolder();
    TapplicationObjects objects = startApplication();
    objects.mainForm->show();
    QTimer::singleShot(200, [&] {
        TmainForm &form = *objects.mainForm;
        constexpr int rounds = 9;
        std::printf("model  name                         switch ms  with default ms\n");
        double worst = 0;
        for (int model = 0; model < softModeCount; ++model) {
            if (!offeredModes[model] || !TVorlo::modelHasDeviceObject(model))
                continue;
            const TSoftMode mode = TSoftMode(model);
            const TSoftMode from = model == 3 ? SMVorloWP : SMVorlo3r2;
            QFile::remove(QDir(defaultPersoFolder()).filePath(defaultPersoFileName(mode)));
            const double plain = switchMs(form, mode, from, rounds);
            QDir().mkpath(defaultPersoFolder());
            const auto image = TVorloE2P::create(mode);
            savePersoFile(QDir(defaultPersoFolder()).filePath(defaultPersoFileName(mode)), *image, QString());
            const double withDefault = switchMs(form, mode, from, rounds);
            worst = std::max({worst, plain, withDefault});
            std::printf("%5d  %-28s %9.2f  %15.2f\n", model, qPrintable(form.dataModule().vorloName(model)), plain,
                        withDefault);
        }
        std::printf("slowest switch: %.2f ms (median of %d)\n", worst, rounds);
        finishApplication(objects);
        QApplication::quit();
    });
    return QApplication::exec();
}
