// Timing of the identities page on the model with the most identities:
// every identity used and valid, fill (initGrid) then the first paint of
// the page shown, offscreen. Not a test.
#include "support/fakePageHost.h"
#include "support/pageSweep.h"

#include "device/identite.h"
#include "pages/identity/identsGridFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;

    // The offered model with the most identities that shows the page.
    TSoftMode model = SMVorlo3_128ti;
    int most = 0;
    for (TSoftMode m : jovtest::offeredPageModels()) {
        jovtest::FakePageHost probe(m);
        std::unique_ptr<TidentsGridFrame> page(TidentsGridFrame::createTidentsGridFrame(probe, nullptr));
        if (page->pageShown({*probe.image, probe, m}) && probe.image->nbreIdentites() > most) {
            most = probe.image->nbreIdentites();
            model = m;
        }
    }

    jovtest::FakePageHost host(model);
    TVorloE2P &e = *host.image;
    for (int n = 0; n < e.nbreIdentites(); ++n) {
        std::unique_ptr<TIdentite> ident = e.getIdentite(n);
        ident->identity = quint32(1000 + n);
        ident->valide = true;
        e.setIdentite(n, *ident);
    }
    e.setUsedIdents(quint8(e.nbreIdentites()));
    std::unique_ptr<TidentsGridFrame> page(TidentsGridFrame::createTidentsGridFrame(host, nullptr));
    page->resize(1280, 700);
    page->show();
    page->initGrid(); // first fill: one-time costs
    page->grab();
    double fillMs = 0, paintMs = 0;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        page->initGrid();
        fillMs += timer.nsecsElapsed() / 1e6;
        timer.start();
        page->grab(); // paints every cell in view
        paintMs += timer.nsecsElapsed() / 1e6;
    }
    std::printf("identities page, model %d, %d identities: fill %.2f ms, paint %.2f ms, fill and show %.2f ms\n",
                int(model), e.nbreIdentites(), fillMs / rounds, paintMs / rounds, (fillMs + paintMs) / rounds);
    return 0;
}
