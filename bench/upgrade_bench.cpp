// Times the firmware upgrade of a full-size flash image per family at
// 57,600 baud, from the command to the firmware mark, against the simulated
// pager whose bootloader paces its bytes at the line's real speed (each
// request is taken after its own line time, each reply reaches the program
// after its own), and sets it against the time the exchanged bytes need on
// the line (10 bits a byte).  As in dialogue_bench, two measures of the
// program's share: the processor time of the program's thread against the
// line time ("cpu"), and the wall time beyond the line time ("beyond", which
// also holds the pseudo-terminal's and the scheduler's delays).
//
// Each family runs twice: with the bootloader's full replies and with its
// short replies (a short frame where the read asks for a full one), which
// the program must take as soon as they are complete, not at the time-out.
//
//   upgrade_bench            models 3 and 10
//   upgrade_bench 24         only model 24 (a larger flash: about two minutes)
#include "support/softUpgradeRig.h"

#include "support/dialogueRig.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct Case
{
    TSoftMode model;
    const char *family;
    int flashKiB;
    int bootKiB;
    int pageSize;
};

const Case cases[] = {
    {SMVorlo3r2, "ATMega (model 3)", 64, 4, 256},
    {SMVorlo3_128ti, "ATXMega (model 10)", 128, 8, 256},
    {SMVorloIOT, "STM32 (model 24)", 512, 0, 256},
};

constexpr int lineBaud = 57600;
constexpr double byteTimeMs = 10.0 * 1000.0 / lineBaud;

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int only = -1;
    if (argc > 1) {
        char *end = nullptr;
        only = int(std::strtol(argv[1], &end, 10));
        bool known = false;
        for (const Case &c : cases)
            known = known || int(c.model) == only;
        if (end == argv[1] || *end != '\0' || !known || argc > 2) {
            std::fprintf(stderr, "usage: upgrade_bench [MODEL]\n  MODEL one of");
            for (const Case &c : cases)
                std::fprintf(stderr, " %d", int(c.model));
            std::fprintf(stderr, " (without it, every model but %d)\n", int(SMVorloIOT));
            return 2;
        }
    }
    std::printf("%-20s %-6s %5s %6s %10s %10s %8s %8s %7s\n", "family", "reply", "KiB", "pages", "line ms", "wall ms",
                "beyond", "cpu ms", "cpu");
    for (const Case &c : cases)
    for (const bool shortReplies : {false, true}) {
        if (only >= 0 ? only != int(c.model) : c.model == SMVorloIOT)
            continue;
        jovtest::SmallImage image;
        image.model = c.model;
        image.flashKiB = c.flashKiB;
        image.bootKiB = c.bootKiB;
        image.pageSize = c.pageSize;
        image.usedBytes = c.flashKiB * 1024;
        QTemporaryDir folder;
        jovtest::LoadedFirmware firmware(image, folder.path());
        const int flashBytes = (c.flashKiB + c.bootKiB) * 1024;
        jovtest::SimulatedBootloader bootloader(firmware.processor(), flashBytes, c.pageSize);
        bootloader.setBootSection(quint32(c.flashKiB) * 1024, quint32(flashBytes) - 1);
        bootloader.setPacedBaud(lineBaud);
        bootloader.setShortReplies(shortReplies);
        jovtest::DialogueRig rig(c.model);
        rig.module.replyTimeoutMs = TserialModule::defaultReplyTimeoutMs;
        rig.module.wakeUpStepMs = TserialModule::defaultWakeUpStepMs;
        rig.pager->setBootloader(&bootloader);
        rig.pager->setPaced(true);
        rig.module.setSoftUpgradeShell(&firmware);

        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        const bool ok = firmware.loaded && rig.run(EConnectSoft, 600000)
            && rig.lastMessage() == getApplicationString(103) && bootloader.flash() == firmware.bytes(flashBytes);
        const double wallMs = double(clock.nsecsElapsed()) / 1e6;
        const double cpuMs = threadCpuMs() - cpuStart;
        const double lineMs = double(rig.pager->lineTimeNs()) / 1e6 + double(bootloader.bytesSent()) * byteTimeMs;
        const double beyond = lineMs > 0 ? 100.0 * (wallMs - lineMs) / lineMs : 0;
        const double cpu = lineMs > 0 ? 100.0 * cpuMs / lineMs : 0;
        std::printf("%-20s %-6s %5d %6d %10.1f %10.1f %7.1f%% %8.1f %6.1f%%%s\n", c.family,
                    shortReplies ? "short" : "full", c.flashKiB + c.bootKiB,
                    bootloader.pageFrames(), lineMs, wallMs, beyond, cpuMs, cpu, ok ? "" : "  FAILED");
        if (!ok)
            std::printf("    %s\n", qPrintable(firmware.loaded ? rig.lastMessage() : firmware.file.errorReason()));
        std::fflush(stdout);
    }
    return 0;
}
