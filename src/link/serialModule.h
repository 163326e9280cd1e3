#pragma once
// The dialogue controller: every pager command runs through it.
//
// A pager dialogue, from the command to the idle state:
//   1. `selectPortAndSearchVorlo(connect state)`: the cradle port is opened
//      (or closed and reopened), the wait window shown, the commands
//      suspended;
//   2. search: the ask-version frame at 57,600 baud, resent four times (models
//      2 and 14 alternate with 38,400 baud); then the wake-up: "GOTOPROG"
//      three times at 9,600 baud without, with even and with odd parity
//      (2 stop bits), then at 19,200 baud the same way (1 stop bit); then the
//      ask-version frame at 57,600 baud with four more resends;
//   3. the version reply identifies firmware, model and image mark (offering
//      to switch model when the pager is of another one);
//   4. a pager of revision 100 or more (200 on model 9) is switched to
//      115,200 baud (code 37) and asked its version again;
//   5. the command's operation: reading or writing the memory image here,
//      the other commands in their own handlers;
//   6. back to `ERepos` through one hook: the link returns to 57,600 baud
//      (the pager acknowledges code 37 with data 0, or the reply time-out
//      passes), the port is reopened, the wait window closed, the commands
//      resumed and the page tree refreshed.
// Every failure ends the dialogue in `ERepos` with its message; replies that
// arrive while that message is open are dropped by the dispatcher.
//
// Reading: pages are requested from address 0 (code 5, or 41 with 32-bit
// addresses on the IoT models), each reply must carry the address and length
// requested; they collect in the device object's read-back buffer, which
// becomes the image only when every page arrived.
// Writing: after the frequency check, pages are written (code 7, 36 with a
// control sum, 42 on the IoT models) and every reply is verified against the
// page it answers, whether it carries that page's address or the next one;
// the LoRa key area of the IoT models is never written; a closing frame
// without data ends the transfer.
//
// Main thread only.
#include "link/RXFctMachine.h"
#include "link/serialModuleHost.h"
#include "platform/serialFraming.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TlinkPlugins;
class TMaintainingSerialLinkThread;
class TSerialVorlo;
class TTimer;
class TVorlo;
class TsoftUpgrade;
class TsoftUpgradeShell;

class TserialModule : public QObject
{
public:
    // The reply time-out and the wake-up step of the protocol.
    static constexpr int defaultReplyTimeoutMs = 2000;
    static constexpr int defaultWakeUpStepMs = 200;
    // Resends of the last frame before a dialogue gives up.
    static constexpr int maxRetries = 4;

    // The host outlives the module; identity services default to those of a
    // pager without frequency limits.
    explicit TserialModule(TserialModuleHost &host, QObject *owner = nullptr);
    ~TserialModule() override;
    TserialModule(const TserialModule &) = delete;
    TserialModule &operator=(const TserialModule &) = delete;

    TRXFctMachine *RXFctMachine() const { return FRXFctMachine; }
    TTimer *serialTimer() const { return FSerialTimer; }

    // Identity services (not owned; null restores the default ones).
    void setIdentityServices(TidentityServices *services);

    // Binds the cradle port: the dispatcher's port, the receive path, the
    // kept last frame (`beforeSend`) and the cut line.  This is what the data
    // module's port handlers do.
    void bindPort(TSerialVorlo *port);
    // The data module's port handlers.
    void serialPortbeforeSend(const quint8 *buf, quint32 len);
    void serialPortReceive(const quint8 *buffer, quint32 len);
    // The line went away (cradle unplugged) during a dialogue: it ends at once
    // with "Coupure de liaison avec le pager !".
    void serialPortCut();

    // --- The road of every command -----------------------------------------------
    void selectPortAndSearchVorlo(TEtat newState);
    bool testVorloConnected();
    void searchVorlo();
    void vorloResearch();
    void serialTimerTimer();

    // --- Reply handlers ---------------------------------------------------------------
    void RXFctMachineVerFCT(quint8 fct, quint32 len);
    void RXFctMachineACK(quint8 fct, quint32 len);
    void RXFctMachineNACK(quint8 fct, quint32 len);
    void RXFctMachineReadEepFCT(quint8 fct, quint32 len);
    void RXFctMachineWriteEepFCT(quint8 fct, quint32 len);
    void RXFctMachineProgProtectionError(quint8 fct, quint32 len);
    void RXFctMachineStateChanging(TEtat newState, TRXFctMachine *Sender);

    // --- Page events of the device object --------------------------------------------
    void VorloE2PPageReadOrWrite(QObject *Sender);
    void Vorlo3ExcludeE2PPageForWriteOrRead(QObject *Sender, int count);

    // --- Ends of a dialogue ----------------------------------------------------------
    // Timer off, wait window closed, the message (when not empty), then
    // `ERepos`; received chunks are dropped while the box is open.
    void endDialogueWithMessage(const QString &text, int msgDlgType, const QString &subject = QString());
    // The same with application text `number` (and what follows it),
    // recorded as the dialogue's outcome; a successful end says so.
    void endDialogueWithText(int number, int msgDlgType, const QString &suffix = QString());
    void endDialogueWithSuccess(int number, const QString &suffix = QString());
    // The same with a confirmation; its modal result.
    int askAndEndDialogue(const QString &text);
    // How the last dialogue ended (also handed to the host's dialogueEnded).
    const TdialogueOutcome &lastOutcome() const { return FOutcome; }
    // Processes events until the dialogue is idle.
    void waitUntilIdle();

    // The transfer page length of a model, as the last version reply left it
    // (model 9 learns it from its pager's revision).
    static quint16 modelPageLength(TSoftMode model);

    // --- Dialogue variables ---------------------------------------------------------
    int GaugeMaxValue = 0;
    QByteArray protectPassword;
    quint8 protectOptions = 0;
    bool firstSearchPhase = false;
    bool wakeUpPhase = false;
    bool speedUpAsked = false;
    bool normalSpeedAsked = false;
    quint32 pagerRevision = 0;
    quint8 writeLevel = 0;
    quint16 pageLength = 32;
    quint32 currentAdr = 0;
    QString serialNumberText;
    QString versionText;
    // The pager's firmware name from its last version reply (history headers).
    QString pagerSoftName;
    QString markText;
    // The last frame sent for the first time, and the resends left for it.
    QByteArray lastFrame;
    int retryCounter = 0;
    // The page frame whose reply the transfer accepted last: a second reply
    // to it (the pager answered the frame and its resend) is let pass.
    QByteArray answeredFrame;

    // Protocol timings (tests shorten them).
    int replyTimeoutMs = defaultReplyTimeoutMs;
    int wakeUpStepMs = defaultWakeUpStepMs;

    // --- Other pager commands (serialModuleCommands.cpp) ----------------------------------
    // Replies to the history requests (descriptor: codes 22, 25, 40), to the
    // serial-number request (18) and to the Sigfox frames (0xF6).
    void RXFctMachineGetHistoFCT(quint8 fct, quint32 len);
    void RXFctMachineReadSNFct(quint8 fct, quint32 len);
    void RXFctMachineGeneralSettingsFCT(quint8 fct, quint32 len);
    // The history descriptor and the ring read into histoBuffer at offset
    // address - histoStart (read by the history window).
    static constexpr int histoBufferSize = 30001;
    quint32 histoCountAdr = 0;
    quint32 histoStart = 0;
    quint32 histoEnd = 0;
    quint16 histoIndex = 0;
    quint16 histoRecordSize = 0;
    std::vector<quint8> histoBuffer = std::vector<quint8>(histoBufferSize, 0);

    // --- Encryption keys (serialModuleKeys.cpp) ---------------------------------------------
    // The plug-ins (not owned; null: none bound).
    void setPlugins(TlinkPlugins *plugins);
    TlinkPlugins *plugins() const { return FPlugins; }
    // The key file in progress: setting it deletes the previous one (unless
    // key files are kept) and enables the sending with a new file.
    QString KeyFileInProgress() const { return KeyFile_InProgress; }
    void setKeyFileInProgress(const QString &path);
    QString S2P256KeyFile_InProgress;
    // The dispatcher's pre-dispatch hook: identity and key frames.
    void RXFctMachineTestReceive(TEtat state, quint8 fct, quint32 len, bool &cancelReceive);
    void sendNextKeyLine();
    // The key frame's data of line `index` of the key file in use, as read
    // when the sending started (identity number,
    // byte count, key bytes); false when the line cannot be read, and
    // `finished` when no line is left or the line has no key.
    bool readKeyFileLine(int index, QByteArray &data, bool &finished, QString *ricIdentifier = nullptr) const;
    bool checkKeyEcho(const quint8 *echo, quint32 count) const;
    // Appends the identities of one identities reply; true when every
    // announced record arrived.
    bool appendRicsFromReply(const quint8 *data, quint32 count);
    QString describeProgrammedKeys() const;
    // The keep-alive thread: resends the ask-version frame every
    // keepAliveIntervalMs while the controller works between two frames.
    void startKeepAliveThread();
    void stopKeepAliveThread();
    bool keepAliveRunning() const;
    int keepAliveIntervalMs = 1000;
    int keyLineIndex = 0;
    QString keyRicList;
    bool keyRicStdFlag = false;
    QString identsText;
    quint8 identsExpected = 0;
    quint8 identsReceived = 0;

    // --- Firmware upgrade (serialModuleSoft.cpp) ----------------------------------------
    // The shell's flash buffer and firmware file (not owned); without them an
    // upgrade ends with "Erreur rencontrée dans le fichier !".
    void setSoftUpgradeShell(TsoftUpgradeShell *shell);
    TsoftUpgrade *softUpgrade() const { return FSoftUpgrade.get(); }
    // The version reply in `EConnectSoft`: the application form (the pager's
    // firmware name, its product-id field, the model it was identified as)
    // and the bootloader-text form.
    void softUpgradeVersionReply(const QString &pagerSoftName, const QString &productIdField, int pagerModel);
    void softUpgradeBootloaderReply(const QString &productIdField, quint32 revision);
    // A pager of another model takes the firmware of the model in use: twin
    // models, the distributor's twins or the expert's override, confirmed.
    bool softPagerModelAccepted(int pagerModel);

private:
    TVorlo *vorlo() const;
    TSerialVorlo *port() const;
    TEtat etat() const;
    void setEtat(TEtat state);
    void startTimer();
    void stopTimer();
    void setLine(quint32 baud, TParity parity, TStopBits stopBits);
    void processEventsWithinHandler();
    bool retryWithSpeedFallback();
    void sendAskVersion();
    // Frames that carry secrets (key lines, the Sigfox settings): the serial
    // log gets what and how many data bytes, then pauses until the dialogue
    // changes state (the return to rest resumes it).
    void logSecretDataLength(const QString &what, qsizetype size);
    // One box during a running dialogue (chunks dropped while it is open).
    int askDuringDialogue(const QString &text, int msgDlgType);
    // Fields of the version reply, and the operation it starts.
    void startOperation(TEtat connectState);
    void startOtherCommand(TEtat connectState);
    void sendHistoRead(quint32 length);
    void historyPageReply(quint8 fct, quint32 len);
    void showHisto(TEtat historyState);
    void startKeyDialogue(TEtat connectState);
    void startKeySending(TEtat state);
    QString keyFileInUse() const;
    bool filterKeyFile(const QString &path);
    void endKeySending();
    void askIdentities();
    void identitiesReply(TEtat state, quint32 len);
    void keyEcho(quint32 len);
    bool convertKeyFile(quint8 announced);
    // The password of the ask-version frame that follows the speed switch
    // (and of the keep-alive frames): the password edit's text as it is.
    QByteArray passwordAsTyped() const;
    void startTransfer();
    void startRead();
    void startWrite();
    void writeNextPage();
    void endRead();
    void endWrite();
    void failRead();
    void failWrite();
    QString frequencyRefusalText() const;

    TserialModuleHost &host;
    TdialogueOutcome FOutcome;
    TlinkPlugins *FPlugins = nullptr;
    QString KeyFile_InProgress;
    // The identities were asked again after the settings line: once a dialogue.
    bool identsAskedAgain = false;
    // The lines of the key file in use, read once when it is filtered (or
    // built) and sent from memory.
    QStringList keyLinesInUse;
    std::unique_ptr<TMaintainingSerialLinkThread> MaintainingSerialThread;
    TidentityServices *identity;
    TnoLimitIdentityServices noLimitIdentity;
    TRXFctMachine *FRXFctMachine;
    TTimer *FSerialTimer;
    TSerialVorlo *boundPort = nullptr;
    class SoftUpgradeHost;
    void createSoftUpgrade();
    std::unique_ptr<SoftUpgradeHost> FSoftUpgradeHost;
    std::unique_ptr<TsoftUpgrade> FSoftUpgrade;
};
