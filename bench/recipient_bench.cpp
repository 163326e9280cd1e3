// The time of one LoRa recipient-name edit on model 24, every IoT page of
// the catalog placed: the name typed and validated in the LoRaWAN page, the
// page written back and checked, and the checks it starts on the other
// pages (the pages naming recipients, the POCSAG transmitter page). Run
// offscreen with a temporary home:
//   QT_QPA_PLATFORM=offscreen HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) recipient_bench
#include "shell/gridShellPage.h"
#include "shell/mainForm.h"
#include "shell/startApplication.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "device/vorlo.h"
#include "link/vorlo.h"
#include "pages/base/messageForm.h"
#include "pages/radio/loraFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    initProgramFolder();
    setMessageFormHook([](TmessageForm &, const TMessageFormRequest &) { return int(mrOk); });
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 51;
    TapplicationObjects objects = startApplication();
    objects.mainForm->show();
    int status = 0;
    QTimer::singleShot(200, [&] {
        TmainForm &form = *objects.mainForm;
        TVorlo *device = form.dataModule().vorloForModel(SMVorloIOT);
        form.Vorlo = device;
        device->setSoftMode(SMVorloIOT);
        int placed = 0;
        for (TshellPage *page : form.pageTable)
            placed += page != nullptr;
        TloraFrame *lora = gridPageAs<TloraFrame>(form.pageTable[32]);
        if (!lora) {
            std::printf("the LoRaWAN page is not placed on model 24\n");
            status = 1;
        } else {
            if (TJOVTreeNode *node = form.getChoiceTreeViewItemByReference(32))
                form.showFrame(node);
            // Recipients are named while the link is registered.
            TVorloE2P &image = *device->EEPROM();
            TLoraParams params = image.LoraParams();
            params.RegType = LoraStatic;
            image.setLoraParams(params);
            lora->initGrid();
            const int row = lora->rowOf("name");
            const int col = TStringGridFrame::recordCol(0);
            std::vector<double> times;
            for (int i = 0; i < rounds; ++i) {
                QElapsedTimer timer;
                timer.start();
                if (!lora->openKitEditor(col, row)) {
                    std::printf("the recipient name does not open\n");
                    status = 1;
                    break;
                }
                lora->textEditor->setText(i % 2 ? QStringLiteral("SERVEUR") : QStringLiteral("PASSERELLE"));
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(lora->textEditor, &enter);
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            if (!times.empty()) {
                std::sort(times.begin(), times.end());
                std::printf("pages placed on model 24: %d\n", placed);
                std::printf("recipient-name edit with its cross-page checks: median %.2f ms, worst %.2f ms (%d edits; "
                            "budget 30 ms)\n",
                            times[times.size() / 2], times.back(), int(times.size()));
            }
        }
        QApplication::exit(status);
    });
    // The main window is freed once its event loop has stopped (its timers
    // run no more).
    const int result = QApplication::exec();
    finishApplication(objects);
    return result;
}
