// Times a full read and a full write of one image per family, at 57,600 and
// 115,200 baud, against the simulated pager pacing its bytes at the line's
// real speed, and sets each against the time the exchanged bytes need on the
// line (10 bits a byte).  The rest is the program's share (with the pseudo-
// terminal's and the simulator's, which it includes).
//
//   dialogue_bench            every family and speed
//   dialogue_bench 3          only model 3
#include "device/vorlo.h"
#include "support/dialogueRig.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

struct Case
{
    TSoftMode model;
    const char *family;
};

const Case cases[] = {
    {SMVorlo3r2, "ATMega (model 3)"},
    {SMVorlo3_128ti, "ATXMega (model 10)"},
    {SMVorloWPFAS, "WPF-AS (model 17)"},
    {SMVorloIOT, "STM32 (model 24)"},
};

struct Result
{
    double wallMs = 0;
    double lineMs = 0;
    int pages = 0;
    bool ok = false;
};

Result timeCommand(TSoftMode model, int revision, TEtat command)
{
    jovtest::DialogueRig rig(model, revision);
    rig.module.replyTimeoutMs = TserialModule::defaultReplyTimeoutMs;
    rig.module.wakeUpStepMs = TserialModule::defaultWakeUpStepMs;
    rig.pager->setPaced(true);
    QElapsedTimer clock;
    clock.start();
    Result result;
    result.ok = rig.run(command, 120000);
    result.wallMs = double(clock.nsecsElapsed()) / 1e6;
    result.lineMs = double(rig.pager->lineTimeNs()) / 1e6;
    result.pages = int(command == EConnectRead ? rig.pager->reads().size() : rig.pager->writes().size());
    const QString expected = getApplicationString(command == EConnectRead ? 118 : 113);
    result.ok = result.ok && rig.lastMessage() == expected;
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int only = argc > 1 ? std::atoi(argv[1]) : -1;
    std::printf("%-20s %8s %-6s %6s %10s %10s %8s\n", "family", "baud", "op", "pages", "wall ms", "line ms",
                "program");
    for (const Case &c : cases) {
        if (only >= 0 && only != int(c.model))
            continue;
        // Revision 0 keeps the link at 57,600 baud, revision 100 switches it
        // to 115,200 (and to the model's own page length).
        for (int revision : {0, 100}) {
            for (TEtat command : {EConnectRead, EConnectWrite}) {
                const Result r = timeCommand(c.model, revision, command);
                const double share = r.wallMs > 0 ? 100.0 * (r.wallMs - r.lineMs) / r.wallMs : 0;
                std::printf("%-20s %8d %-6s %6d %10.1f %10.1f %7.1f%%%s\n", c.family, revision ? 115200 : 57600,
                            command == EConnectRead ? "read" : "write", r.pages, r.wallMs, r.lineMs, share,
                            r.ok ? "" : "  FAILED");
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
