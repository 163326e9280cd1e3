#pragma once
// Everything a pager dialogue runs on, for tests and benchmarks: a simulated
// pager on a pseudo-terminal listed as the one cradle, the real cradle port,
// the four device objects sharing it, the real dispatcher and dialogue
// controller, and a host that records what the user would see (boxes, the
// wait window, the commands' state, the modification flag).
#include "link/SerialVorlo.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "platform/ftdiList.h"
#include "support/pagerSimulator.h"
#include "support/simulatedPager.h"
#include "support/tempenv.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <deque>
#include <memory>

namespace jovtest {

// Lists the cradles the test names.
class CradleLister : public jov::platform::FtdiLister
{
public:
    bool driverAvailable() const override { return driver; }
    std::vector<jov::platform::FtdiDevice> listFT232R() const override { return devices; }
    bool driver = true;
    std::vector<jov::platform::FtdiDevice> devices;
};

struct ShownMessage
{
    QString text;
    int type = 0;
    QString subject;
};

class RecordingDialogueHost : public TserialModuleHost
{
public:
    explicit RecordingDialogueHost(TSerialVorlo &port);
    ~RecordingDialogueHost() override;

    // The dialogue controller the host's commands run (set by the rig).
    TserialModule *module = nullptr;
    // Called when the commands are resumed (the dialogue came to rest).
    std::function<void()> onIdle;

    TVorlo *currentVorlo() override { return current; }
    void selectSoftMode(TSoftMode mode, bool notify) override;
    QString vorloName(TSoftMode mode) override { return QString::fromLatin1(softModeNames[mode]); }
    bool persoModified() override { return modified; }
    void setPersoModified(bool value) override { modified = value; }
    void suspendActions() override { actionsSuspended = true; }
    void resumeActions() override
    {
        actionsSuspended = false;
        if (onIdle)
            onIdle();
    }
    void choiceTreeViewUpdate() override { ++treeUpdates; }
    void setStatusBarHighSpeed(bool high) override { statusHighSpeed = high; }
    QString passwordText() override { return password; }
    int passwordMaxLength() override { return passwordMax; }
    bool distributorOk() override { return distributor; }
    int softFileProductId() override { return fileProductId; }
    bool checkModeFirmwareVersion(quint32 revision) override
    {
        firmwareRevisionsChecked << revision;
        return firmwareAccepted;
    }
    void comPortSelectActionExecute() override { ++portDialogs; }
    void clearMemoTreeViewSelectedRef() override { memoRef = -1; }
    void restoreMemoTreeViewSelectedRef() override { ++memoRestores; }
    void selectFirstTreeNode() override { ++firstNodeSelections; }
    bool completeImageAfterRead() override { ++imageCompletions; return imageConsistent; }
    bool progE2PActionEnabled() override { return progEnabled; }
    QString progE2PActionCaption() override { return QStringLiteral("Programmer"); }
    void progE2PActionExecute() override;
    void restartCommand(TEtat connectState) override;
    int showMessage(const QString &text, int msgDlgType, const QString &subject) override;
    void showWaitFormPagerDialog() override;
    bool waitFormShown() override { return waitShown; }
    void setWaitFormDialogText() override { waitDialogText = true; }
    void setWaitFormGauge(int maximum) override { gaugeMax = maximum; gaugePosition = 0; }
    void incWaitFormProgress(int value) override { gaugePosition += value; }
    void closeWaitForm() override { waitShown = false; }
    void dialogueEnded(const TdialogueOutcome &outcome) override { outcomes.append(outcome); }
    void viewHisto(const QString &serialNumber, bool forMessages, bool forMessagesTX) override
    {
        histories.append({serialNumber, forMessages, forMessagesTX});
    }
    QByteArray melodyToPlay() override { return melody; }
    quint8 anAlarmForExec() override { return alarm; }
    void SIGFOXParamsActionEndExecute(const QByteArray &frame) override { sigfoxRead.append(frame); }
    void SIGFOXParamsActionVerifyExecute(const QByteArray &frame) override { sigfoxVerified.append(frame); }
    void closeMenuFrameHandle() override { ++menuFramesClosed; }
    void returnToBoskryptParams() override { ++boskryptReturns; }
    bool buildEncryptionKeysFile(const QString &identsText, bool) override
    {
        builtForIdents.append(identsText);
        return buildKeyFile ? buildKeyFile(identsText) : false;
    }
    bool boskryptKeyFileChosen() override { return bool(buildKeyFile); }

    // The device objects of the data module, sharing the cradle port.
    TVorloATMega atmega;
    TVorloATXMega atxmega;
    TVorloWPF_AS wpfas;
    TVorloSTM32 stm32;
    TVorlo *current = nullptr;

    // Recorded state.
    QList<ShownMessage> messages;
    // Answers to confirmation boxes, in order (then No).
    std::deque<int> confirmationAnswers;
    bool modified = false;
    bool actionsSuspended = false;
    bool waitShown = false;
    bool waitDialogText = false;
    bool statusHighSpeed = false;
    int waitWindowsShown = 0;
    int gaugeMax = 0;
    int gaugePosition = 0;
    int treeUpdates = 0;
    int portDialogs = 0;
    int memoRef = 0;
    int memoRestores = 0;
    int firstNodeSelections = 0;
    int imageCompletions = 0;
    bool imageConsistent = true;
    bool progEnabled = true;
    QString password;
    int passwordMax = 16;
    // The firmware checks: no distributor plug-in, any product, every
    // bootloader revision accepted (the revisions asked are recorded).
    bool distributor = false;
    int fileProductId = -1;
    bool firmwareAccepted = true;
    QList<quint32> firmwareRevisionsChecked;
    QList<TEtat> restartedCommands;
    // Every end of a dialogue, in order.
    QList<TdialogueOutcome> outcomes;
    struct ShownHistory
    {
        QString serialNumber;
        bool forMessages = false;
        bool forMessagesTX = false;
    };
    QList<ShownHistory> histories;
    QByteArray melody;
    quint8 alarm = 0;
    QList<QByteArray> sigfoxRead;
    QList<QByteArray> sigfoxVerified;
    int menuFramesClosed = 0;
    int boskryptReturns = 0;
    QStringList builtForIdents;
    // The encryption page's key-file builder (Boskrypt sending); unset: no
    // key file name chosen.
    std::function<bool(const QString &identsText)> buildKeyFile;
};

// A simulated pager of a model, listed as the one cradle, and the program's
// side wired to it, with the protocol's timings shortened.
class DialogueRig
{
public:
    explicit DialogueRig(TSoftMode model, int revision = 0, char writeLevel = 0);
    ~DialogueRig();

    // Runs a command from its connect state; true when the dialogue came
    // back to rest within the time.
    bool run(TEtat connectState, int timeoutMs = 20000);
    bool waitIdle(int timeoutMs = 20000);
    TEtat etat() const { return module.RXFctMachine()->etat(); }
    TVorlo &vorlo() { return *host.current; }
    QByteArray image();
    void setImage(const QByteArray &bytes);
    QByteArray readBack();
    int imageSize();
    QString lastMessage() const;
    // The frames of one function code the program sent so far.
    QList<PagerFrame> framesOf(quint8 fct) const;

    TempEnv env;
    PagerSimulator line;
    CradleLister lister;
    TSerialVorlo port;
    RecordingDialogueHost host;
    TserialModule module;
    std::unique_ptr<SimulatedPager> pager;
};

// What every end of a dialogue leaves: idle, the wait window closed, the
// commands back, the reply timer stopped, the link back at 57,600 baud.
void expectAtRest(DialogueRig &rig);

} // namespace jovtest
