// Timing of the grid page base: filling and showing a 60-row label/value
// page and the demonstration record table, offscreen. Not a test.
#include "../tests/pages/base/demoPages.h"
#include "support/fakePageHost.h"

#include "controls/JOVStringGrid.h"
#include "services/settings.h"

#ifdef JOV_BENCH_ALARM_PAGES
#include "pages/alarm/IoTAckFrame.h"
#include "pages/alarm/IoTBatteryAndCradleFrame.h"
#include "pages/alarm/OutOfRangeGridFrame.h"
#endif
#ifdef JOV_BENCH_NETWORK_PAGES
#include "pages/network/GPRSGridFrame.h"
#include "pages/network/beacons.h"
#endif
#ifdef JOV_BENCH_REAL_PAGES
#include "pages/general/configGenGridFrame.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/enabledMenusGridFrame.h"
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/general/musicGridFrame.h"
#include "pages/general/quilmarParams.h"
#include "pages/general/serialTransmissionGridFrame.h"
#include "pages/identity/filtersGridFrame.h"
#include "pages/identity/profilesGridFrame.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Timing
{
    double fillMs = 0;
    double paintMs = 0;
};

template <class Page, class... Args>
Timing timePage(TSoftMode model, int rounds, Args... args)
{
    jovtest::FakePageHost host(model);
    std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr, args...));
    page->resize(900, 1400);
    page->show();
    page->initGrid(); // first fill: one-time costs
    page->grab();
    QElapsedTimer timer;
    Timing t;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        page->initGrid();
        t.fillMs += timer.nsecsElapsed() / 1e6;
        timer.start();
        page->grab(); // paints every cell in view
        t.paintMs += timer.nsecsElapsed() / 1e6;
    }
    t.fillMs /= rounds;
    t.paintMs /= rounds;
    return t;
}

#ifdef JOV_BENCH_REAL_PAGES
// The program's own page on every offered model that shows it: the model
// whose fill is slowest, with its fill and paint.
template <class Page>
void reportWorstModel(const char *name, int rounds)
{
    TSoftMode worst = TSoftMode(0);
    Timing slowest{-1, 0};
    int rows = 0;
    for (int m = 0; m < softModeCount; ++m) {
        if (!offeredModes[m])
            continue;
        jovtest::FakePageHost host{TSoftMode(m)};
        std::unique_ptr<Page> probe(TStringGridFrame::create<Page>(host, nullptr));
        const jov::pages::TPageContext context{*host.image, host, TSoftMode(m)};
        if (!static_cast<TStringGridFrame &>(*probe).pageShown(context))
            continue;
        const Timing t = timePage<Page>(TSoftMode(m), rounds);
        if (t.fillMs > slowest.fillMs) {
            slowest = t;
            worst = TSoftMode(m);
            probe->initGrid();
            rows = probe->Grid->RowCount();
        }
    }
    if (slowest.fillMs < 0)
        return;
    std::printf("%-26s (model %2d) %8d %10.2f %10.2f\n", name, int(worst), rows, slowest.fillMs, slowest.paintMs);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    std::printf("%-34s %8s %10s %10s\n", "page", "rows", "fill ms", "paint ms");
    auto report = [](const char *name, int rows, Timing t) {
        std::printf("%-34s %8d %10.2f %10.2f\n", name, rows, t.fillMs, t.paintMs);
    };
    report("60-row page (model 3)", 60, timePage<demo::TDemoLongPage>(SMVorlo3r2, rounds, 60));
    report("60-row page (model 24)", 60, timePage<demo::TDemoLongPage>(SMVorloIOT, rounds, 60));
    {
        jovtest::FakePageHost host(SMVorlo3_128ti);
        report("record table (model 10)", host.image->nbrePredefMsg(), timePage<demo::TDemoRecordPage>(SMVorlo3_128ti, rounds));
    }
#ifdef JOV_BENCH_REAL_PAGES
    // The program's pages, each on its slowest model.
    reportWorstModel<TconfigGenGridFrame>("general configuration", rounds);
    reportWorstModel<TDisplayGridFrame>("display", rounds);
    reportWorstModel<TenabledMenusGridFrame>("enabled menus", rounds);
    reportWorstModel<TmodeSignalCradleFrame>("cradle signalling", rounds);
    reportWorstModel<TmusicGridFrame>("ring tones", rounds);
    reportWorstModel<TquilmarParamsFrame>("Quilmar", rounds);
    reportWorstModel<TserialTransmissionGridFrame>("serial retransmission", rounds);
    reportWorstModel<TfiltersParamsGridFrame>("text filters", rounds);
    reportWorstModel<TprofilesParamsGridFrame>("profiles", rounds);
#endif
#ifdef JOV_BENCH_ALARM_PAGES
    // The battery page: four messages on the IoT model, five taller ones on
    // the button model.
    report("IoT battery (model 24)", 65, timePage<TIoTBatteryAndCradleFrame>(SMVorloIOT, rounds));
    report("IoT battery (model 33)", 65, timePage<TIoTBatteryAndCradleFrame>(SMVorloButton, rounds));
    // Out of range alone on model 10 (its image has no customer monitoring
    // message), both parts on model 12 (budget: 30 ms each).
    report("out of range (model 10)", 86, timePage<TOutOfRangeGridFrame>(SMVorlo3_128ti, rounds));
    report("out of range + monitoring (model 12)", 86, timePage<TOutOfRangeGridFrame>(SMVorloVesk, rounds));
    // The acknowledgements: the largest IoT list page (budget: 30 ms each).
    report("IoT acknowledgements (model 24)", 168, timePage<TIoTAckFrame>(SMVorloIOT, rounds));
#endif
#ifdef JOV_BENCH_NETWORK_PAGES
    // The data-network page (budget: fill and paint under 30 ms each).
    report("data network (model 10)", 68, timePage<TGPRSGridFrame>(SMVorlo3_128ti, rounds));
    // The beacons page, every group open (budget: fill and paint under 30 ms each).
    {
        jovtest::FakePageHost host(SMVorloIOT);
        const std::unique_ptr<TbeaconsFrame> probe(TStringGridFrame::create<TbeaconsFrame>(host, nullptr));
        report("beacons (model 24)", int(probe->rowTable().size()), timePage<TbeaconsFrame>(SMVorloIOT, rounds));
    }
#endif
    return 0;
}
