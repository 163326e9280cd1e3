// The firmware upgrade's side of the dialogue controller (see softUpgrade.h
// for the upgrade itself).
#include "link/serialModuleSoft.h"

#include "link/SerialVorlo.h"
#include "link/vorlo.h"
#include "platform/timer.h"
#include "texts/applicationTexts.h"

#include <memory>

namespace {

// Stands in for the shell's firmware services until the shell gives its
// own: no file is loaded, so no upgrade starts.
class NoSoftShell : public TsoftUpgradeShell
{
public:
    TFlashBuffer &flashBuffer() override
    {
        // Made at the first request and kept, so later calls return the same buffer with its
        // content.
        if (!flash)
            flash = std::make_unique<TFlashBuffer>();
        return *flash;
    }
    TVorloSoftFile &softFile() override { return file; }
    QString softFileName() override { return {}; }
    void setSelectedSoftName(const QString &) override {}
    QString softFolder(TSoftMode) override { return {}; }

private:
    std::unique_ptr<TFlashBuffer> flash;
    TVorloSoftFile file;
};

TsoftUpgradeShell &noSoftShell()
{
    // Built at the first call and kept until the program ends. Controllers without a shell share
    // this one object, its flash buffer included.
    static NoSoftShell shell;
    return shell;
}

} // namespace

// --- The controller as host ------------------------------------------------------------------

TVorlo *TserialModule::SoftUpgradeHost::currentVorlo()
{
    return module.vorlo();
}

void TserialModule::SoftUpgradeHost::endDialogueWithMessage(const QString &text, int msgDlgType)
{
    module.endDialogueWithMessage(text, msgDlgType);
}

void TserialModule::SoftUpgradeHost::endDialogueWithText(int number, int msgDlgType)
{
    module.endDialogueWithText(number, msgDlgType);
}

void TserialModule::SoftUpgradeHost::noteDialogueText(int number)
{
    // Only records the number in the outcome; nothing here ends the dialogue.
    module.FOutcome.textNumber = number;
}

int TserialModule::SoftUpgradeHost::showDialogueMessage(const QString &text, int msgDlgType)
{
    return module.askDuringDialogue(text, msgDlgType);
}

bool TserialModule::SoftUpgradeHost::retryLastFrame()
{
    return module.retryWithSpeedFallback();
}

void TserialModule::SoftUpgradeHost::askSpeedUp()
{
    // The flag is raised before the request and the timer started after it. A current vorlo must
    // exist, since the pointer is used without a test.
    module.speedUpAsked = true;
    module.vorlo()->askFor115200();
    module.startTimer();
}

bool TserialModule::SoftUpgradeHost::pagerModelAccepted(int pagerModel)
{
    return module.softPagerModelAccepted(pagerModel);
}

void TserialModule::SoftUpgradeHost::setWaitFormGauge(int maximum)
{
    // The controller keeps its own copy of the maximum besides passing it on, so the two must
    // change together.
    module.GaugeMaxValue = maximum;
    module.host.setWaitFormGauge(maximum);
}

void TserialModule::SoftUpgradeHost::incWaitFormProgress(int value)
{
    module.host.incWaitFormProgress(value);
}

TFlashBuffer &TserialModule::SoftUpgradeHost::flashBuffer()
{
    // The shell is chosen at each call, so one set later counts from the next call on. The
    // reference belongs to the shell of that moment and must not be kept across a change.
    return (shell ? *shell : noSoftShell()).flashBuffer();
}

TVorloSoftFile &TserialModule::SoftUpgradeHost::softFile()
{
    return (shell ? *shell : noSoftShell()).softFile();
}

QString TserialModule::SoftUpgradeHost::softFileName()
{
    return (shell ? *shell : noSoftShell()).softFileName();
}

void TserialModule::SoftUpgradeHost::setSelectedSoftName(const QString &name)
{
    (shell ? *shell : noSoftShell()).setSelectedSoftName(name);
}

QString TserialModule::SoftUpgradeHost::softFolder(TSoftMode model)
{
    return (shell ? *shell : noSoftShell()).softFolder(model);
}

// --- The controller's upgrade entries -----------------------------------------------------------

void TserialModule::createSoftUpgrade()
{
    // The host comes first because the upgrade is built on a reference to it. The receive machine
    // and the serial timer must already exist, and a new host starts without a shell.
    FSoftUpgradeHost = std::make_unique<SoftUpgradeHost>(*this);
    FSoftUpgrade = std::make_unique<TsoftUpgrade>(*FSoftUpgradeHost, *FRXFctMachine, *FSerialTimer);
}

void TserialModule::setSoftUpgradeShell(TsoftUpgradeShell *shell)
{
    FSoftUpgradeHost->shell = shell;
}

void TserialModule::softUpgradeVersionReply(const QString &pagerSoftName, const QString &productIdField,
                                            int pagerModel)
{
    if (!FSoftUpgradeHost->shell) {
        endDialogueWithText(104, smtError);
        return;
    }
    FSoftUpgrade->versionReply(pagerSoftName, productIdField, pagerModel);
}

void TserialModule::softUpgradeBootloaderReply(const QString &productIdField, quint32 revision)
{
    // Same refusal as for the version reply, as this entry can also be reached with no shell set.
    if (!FSoftUpgradeHost->shell) {
        endDialogueWithText(104, smtError);
        return;
    }
    FSoftUpgrade->bootloaderReply(productIdField, revision);
}
