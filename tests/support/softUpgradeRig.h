#pragma once
// A firmware upgrade over the real serial path: a simulated pager's
// bootloader on a pseudo-terminal, the real cradle port, the device object of
// the model's family, the real dispatcher and reply timer, a firmware file
// written to disk and loaded by the real loader, and a host that stands in
// for the dialogue controller's ends of a dialogue (its time-out, its
// acknowledgements, its boxes) and records what the user would see.
#include "link/RXFctMachine.h"
#include "link/VorloSoftFile.h"
#include "link/softUpgrade.h"
#include "link/vorlo.h"
#include "platform/timer.h"
#include "support/pagerLine.h"
#include "support/simulatedBootloader.h"
#include "support/softFileFixture.h"

#include <QList>
#include <QString>

#include <deque>
#include <memory>

namespace jovtest {

struct ShownBox
{
    QString text;
    int type = 0;
};

// A small firmware image for a model: flashKiB of application, bootKiB of
// bootloader section at its end, pages of pageSize bytes, a byte pattern
// that differs from page to page.
struct SmallImage
{
    TSoftMode model = SMVorlo3r2;
    int flashKiB = 4;
    int bootKiB = 1;
    int pageSize = 128;
    // Bytes of application written by the file (the rest stays 0xFF).
    int usedBytes = 3 * 1024;
    QString fuses = QStringLiteral("0xFFD9E4");
    fixture::App app() const;
    QByteArray bytes() const;
};

// A bootloader fault during the flash pages and how the upgrade must end:
// the error text shown and whether the pager is told to leave its
// bootloader.
struct PageFaultCase
{
    const char *name;
    SimulatedBootloader::Fault fault;
    int atPage;
    int expectedText;
    bool exitsBootloader;
};

// Every page fault an upgrade must survive, for the suites that run it
// through the upgrade alone and through the dialogue controller.
inline const PageFaultCase pageFaultCases[] = {
    {"wrongSumLaterPage", SimulatedBootloader::Fault::WrongSum, 3, 124, true},
    {"wrongAddressFirstPage", SimulatedBootloader::Fault::WrongAddress, 0, 124, true},
    {"wrongAddressLaterPage", SimulatedBootloader::Fault::WrongAddress, 5, 124, true},
    {"noReplyLaterPage", SimulatedBootloader::Fault::NoReply, 3, 99, false},
    {"silenceAfterPages", SimulatedBootloader::Fault::SilenceFrom, 5, 99, false},
    {"silenceAfterMorePages", SimulatedBootloader::Fault::SilenceFrom, 6, 99, false},
    {"silenceFromFirstPage", SimulatedBootloader::Fault::SilenceFrom, 0, 99, false},
};

// A firmware file of that image written into folder and loaded into a
// flash buffer, as the main window holds it.
class LoadedFirmware : public TsoftUpgradeShell
{
public:
    LoadedFirmware(const SmallImage &image, const QString &folder);

    TFlashBuffer &flashBuffer() override { return *flash; }
    TVorloSoftFile &softFile() override { return file; }
    QString softFileName() override { return fileName; }
    void setSelectedSoftName(const QString &name) override { selectedSoftName = name; }
    QString softFolder(TSoftMode) override { return folder; }

    // The processor the file names: what a matching pager reports.
    BootProcessor processor() const;
    // The first size bytes of the flash buffer.
    QByteArray bytes(int size) const;

    SmallImage image;
    QString folder;
    QString fileName;
    TVorloSoftFile file;
    std::unique_ptr<TFlashBuffer> flash;
    QString selectedSoftName;
    bool loaded = false;
};

class UpgradeRig : public TsoftUpgradeHost
{
public:
    explicit UpgradeRig(const SmallImage &image);
    ~UpgradeRig() override;

    // Enters the bootloader and runs until the dialogue is idle again.
    bool run(int timeoutMs = 20000);
    // The flash as the program holds it, up to the end of the pager's flash.
    QByteArray programFlash() const;
    QString lastBox() const { return boxes.isEmpty() ? QString() : boxes.last().text; }

    // TsoftUpgradeHost
    TVorlo *currentVorlo() override { return vorlo.get(); }
    void endDialogueWithMessage(const QString &text, int msgDlgType) override;
    int showDialogueMessage(const QString &text, int msgDlgType) override;
    void noteDialogueText(int number) override { endText = number; }
    bool retryLastFrame() override;
    void askSpeedUp() override { ++speedUps; }
    bool pagerModelAccepted(int pagerModel) override { return acceptedPagerModels.contains(pagerModel); }
    void setWaitFormGauge(int maximum) override { gaugeMax = maximum; gaugePosition = 0; }
    void incWaitFormProgress(int value) override { gaugePosition += value; }
    TFlashBuffer &flashBuffer() override { return firmware.flashBuffer(); }
    TVorloSoftFile &softFile() override { return firmware.file; }
    QString softFileName() override { return firmware.fileName; }
    void setSelectedSoftName(const QString &name) override { firmware.selectedSoftName = name; }
    QString softFolder(TSoftMode model) override { return firmware.softFolder(model); }

    SmallImage image;
    PagerLine line;
    LoadedFirmware firmware;
    std::unique_ptr<TVorlo> vorlo;
    TRXFctMachine rx;
    TTimer timer;
    std::unique_ptr<SimulatedBootloader> bootloader;
    std::unique_ptr<TsoftUpgrade> upgrade;

    // Recorded.
    QList<ShownBox> boxes;
    std::deque<int> answers; // to confirmation boxes, in order (then No)
    QList<TEtat> states;
    QList<int> acceptedPagerModels;
    QByteArray lastFrame;
    int retries = 0;
    int gaugeMax = 0;
    int gaugePosition = 0;
    int speedUps = 0;
    int endText = 0; // noted as the text the dialogue ends with

private:
    void timeOut();
    void acknowledged();
};

// The device object of a model's family.
std::unique_ptr<TVorlo> deviceObjectOf(TSoftMode model);

} // namespace jovtest
