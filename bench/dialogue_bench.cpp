// Times a full read and a full write of one image per family, at 57,600 and
// 115,200 baud, against the simulated pager pacing its bytes at the line's
// real speed, and sets each against the time the exchanged bytes need on the
// line (10 bits a byte).  Two measures of the program's own share: the
// processor time of the program's thread (the main thread: port, dispatcher,
// dialogue; the simulator runs on a thread of its own) against the line time,
// and the wall time beyond the line time (which also holds the pseudo-
// terminal's and the scheduler's delays, large on a loaded machine).
//
// Each exchange runs twice: with every reply written whole, and in pieces as
// an FT232R with a 1 ms latency timer delivers them (packets of at most 62
// bytes, 1 ms apart).
//
//   dialogue_bench            every family and speed
//   dialogue_bench 3          only model 3
#include "device/vorlo.h"
#include "support/dialogueRig.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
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

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Result
{
    double wallMs = 0;
    double cpuMs = 0;
    double lineMs = 0;
    int pages = 0;
    bool ok = false;
};

Result timeCommand(TSoftMode model, int revision, TEtat command, bool pieces)
{
    jovtest::DialogueRig rig(model, revision);
    if (pieces)
        rig.line.setPacketSize(62, 1000);
    rig.module.replyTimeoutMs = TserialModule::defaultReplyTimeoutMs;
    rig.module.wakeUpStepMs = TserialModule::defaultWakeUpStepMs;
    rig.pager->setPaced(true);
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = threadCpuMs();
    Result result;
    result.ok = rig.run(command, 120000);
    result.wallMs = double(clock.nsecsElapsed()) / 1e6;
    result.cpuMs = threadCpuMs() - cpuStart;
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
    std::printf("%-20s %7s %-5s %-6s %5s %9s %9s %8s %8s %8s\n", "family", "baud", "op", "replies", "pages",
                "line ms", "wall ms", "beyond", "cpu ms", "cpu");
    for (const Case &c : cases) {
        if (only >= 0 && only != int(c.model))
            continue;
        // Revision 0 keeps the link at 57,600 baud, revision 100 switches it
        // to 115,200 (and to the model's own page length).
        for (int revision : {0, 100}) {
            for (TEtat command : {EConnectRead, EConnectWrite}) {
                for (bool pieces : {false, true}) {
                    const Result r = timeCommand(c.model, revision, command, pieces);
                    const double beyond = r.lineMs > 0 ? 100.0 * (r.wallMs - r.lineMs) / r.lineMs : 0;
                    const double cpu = r.lineMs > 0 ? 100.0 * r.cpuMs / r.lineMs : 0;
                    std::printf("%-20s %7d %-5s %-6s %5d %9.1f %9.1f %7.1f%% %8.1f %7.1f%%%s\n", c.family,
                                revision ? 115200 : 57600, command == EConnectRead ? "read" : "write",
                                pieces ? "pieces" : "whole", r.pages, r.lineMs, r.wallMs, beyond, r.cpuMs, cpu,
                                r.ok ? "" : "  FAILED");
                    std::fflush(stdout);
                }
            }
        }
    }
    return 0;
}
