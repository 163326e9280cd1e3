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
// The processor time of a thread on a shared virtual machine varies from
// one run to the next (another guest's load adds to it, never takes from
// it), so each row runs several times and shows the run of least processor
// time; "waits" counts the times per page the program's thread went to sleep
// (waiting for the line), which load does not change.
//
//   dialogue_bench                    every family and speed, 3 runs a row
//   dialogue_bench 3                  only model 3
//   dialogue_bench 3 115200 read pieces
//                                     one row (any of the three may be "-")
//   dialogue_bench --runs 5 ...       5 runs a row
#include "device/vorlo.h"
#include "support/dialogueRig.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <vector>
#include <algorithm>
#include <initializer_list>
#include <iterator>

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

long threadWaits()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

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
    long waits = 0;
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
    const long waitsStart = threadWaits();
    Result result;
    result.ok = rig.run(command, 120000);
    result.wallMs = double(clock.nsecsElapsed()) / 1e6;
    result.cpuMs = threadCpuMs() - cpuStart;
    result.waits = threadWaits() - waitsStart;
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
    int runs = 3;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        argc -= 2;
        argv += 2;
    }
    // A filter that no row answers is refused, not answered by an empty
    // table: the model must be one of the families' and each other word one
    // of its column's.
    const auto oneOf = [&](int index, std::initializer_list<const char *> values) {
        if (argc <= index || std::strcmp(argv[index], "-") == 0)
            return true;
        for (const char *value : values)
            if (std::strcmp(argv[index], value) == 0)
                return true;
        return false;
    };
    int only = -1;
    if (argc > 1 && std::strcmp(argv[1], "-") != 0) {
        char *end = nullptr;
        only = int(std::strtol(argv[1], &end, 10));
        if (end == argv[1] || *end != '\0'
            || std::none_of(std::begin(cases), std::end(cases), [&](const Case &c) { return int(c.model) == only; }))
            only = -2;
    }
    if (only == -2 || !oneOf(2, {"57600", "115200"}) || !oneOf(3, {"read", "write"})
        || !oneOf(4, {"whole", "pieces"}) || argc > 5) {
        std::fprintf(stderr, "usage: dialogue_bench [--runs N] [MODEL [BAUD [read|write [whole|pieces]]]]\n"
                             "  MODEL one of");
        for (const Case &c : cases)
            std::fprintf(stderr, " %d", int(c.model));
        std::fprintf(stderr, ", BAUD 57600 or 115200; \"-\" stands for any\n");
        return 2;
    }
    const auto wanted = [&](int index, const char *value) {
        return argc <= index || std::strcmp(argv[index], "-") == 0 || std::strcmp(argv[index], value) == 0;
    };
    std::printf("%-20s %7s %-5s %-6s %5s %9s %9s %8s %8s %8s %6s\n", "family", "baud", "op", "replies", "pages",
                "line ms", "wall ms", "beyond", "cpu ms", "cpu", "waits");
    for (const Case &c : cases) {
        if (only >= 0 && only != int(c.model))
            continue;
        // Revision 0 keeps the link at 57,600 baud, revision 100 switches it
        // to 115,200 (and to the model's own page length).
        for (int revision : {0, 100}) {
            if (!wanted(2, revision ? "115200" : "57600"))
                continue;
            for (TEtat command : {EConnectRead, EConnectWrite}) {
                if (!wanted(3, command == EConnectRead ? "read" : "write"))
                    continue;
                for (bool pieces : {false, true}) {
                    if (!wanted(4, pieces ? "pieces" : "whole"))
                        continue;
                    // The run of least processor time.
                    std::vector<Result> results;
                    for (int run = 0; run < runs; ++run)
                        results.push_back(timeCommand(c.model, revision, command, pieces));
                    std::sort(results.begin(), results.end(),
                              [](const Result &a, const Result &b) { return a.cpuMs < b.cpuMs; });
                    Result r = results.front();
                    for (const Result &one : results)
                        r.ok = r.ok && one.ok;
                    const double beyond = r.lineMs > 0 ? 100.0 * (r.wallMs - r.lineMs) / r.lineMs : 0;
                    const double cpu = r.lineMs > 0 ? 100.0 * r.cpuMs / r.lineMs : 0;
                    std::printf("%-20s %7d %-5s %-6s %5d %9.1f %9.1f %7.1f%% %8.1f %7.1f%% %6.1f%s\n", c.family,
                                revision ? 115200 : 57600, command == EConnectRead ? "read" : "write",
                                pieces ? "pieces" : "whole", r.pages, r.lineMs, r.wallMs, beyond, r.cpuMs, cpu,
                                r.pages ? double(r.waits) / r.pages : 0.0, r.ok ? "" : "  FAILED");
                    std::fflush(stdout);
                }
            }
        }
    }
    return 0;
}
