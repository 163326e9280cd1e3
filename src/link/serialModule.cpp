/*
 * Runs every dialogue with a pager as a state machine driven by received frames and one reply
 * timer. A command opens the port, searches for the pager with ask-version frames, checks the
 * reply against the selected model, then transfers the memory page by page or hands over to
 * another operation. Frames sent are kept in lastFrame, which serves both the resending after a
 * timeout and the matching of page replies. Dialogues end by setting ERepos, where the state hook
 * may first bring the pager back to normal speed before it restores the port and the windows and
 * reports FOutcome. Handlers that let events run must test the state again afterwards.
 */
#include "serialModule.h"

#include "device/vorlo.h"
#include "link/SerialVorlo.h"
#include "link/dialogueCommon.h"
#include "link/linkPlugins.h"
#include "link/serialKeepAlive.h"
#include "link/portOpenError.h"
#include "link/serialModuleSoft.h"
#include "services/switches.h"
#include "link/vorlo.h"
#include "platform/timer.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <span>

using jov::link::firstDataIndex;
using jov::link::highSpeed;
using jov::link::normalSpeed;
using jov::link::productIdText;

namespace {

// Function codes of the dialogue.
constexpr quint8 fctVersion = 1;
constexpr quint8 fctVersionCompatEraseFlash = 28;

constexpr quint32 fallbackSpeed = 38400;
// The wake-up scan starts at this speed and doubles it until wakeUpLastSpeed is passed, so it
// tries 9600 and 19200 before it returns to normalSpeed.
constexpr quint32 wakeUpFirstSpeed = 9600;
constexpr quint32 wakeUpLastSpeed = 19200;

// The number of fields of a version reply that always exist (missing ones
// read as empty).
constexpr int versionFieldCount = 11;

// The models whose LoRa key area is never written.
bool hasProtectedLoraKeys(int model)
{
    return inSoftModeSet(loraModels, model);
}

// The table holds two names per model side by side: model 3 has its first name at index 6 and its
// second at index 7.
QString firstSoftName(int model) { return QString::fromLatin1(softModeSoftNames[2 * model]); }
QString secondSoftName(int model) { return QString::fromLatin1(softModeSoftNames[2 * model + 1]); }

// Big-endian number of count bytes.
quint32 readBigEndian(const quint8 *bytes, int count)
{
    quint32 value = 0;
    // Bytes 0x12 and 0x34 give 0x12, then 0x1234. The caller must have checked that count bytes
    // exist, and with more than four the leading ones would be shifted out.
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Sound commands leave the tree view alone: vorloResearch and the return to ERepos both use this
// test to skip its refresh.
bool isSoundState(TEtat state)
{
    switch (state) {
    case EConnectExecASound:
    case EConnectExecAnAlarm:
    case EConnectStopSound:
    case EExecASound:
    case EExecAnAlarm:
    case EStopSound:
        return true;
    default:
        return false;
    }
}

// Connect states whose ask-version frame carries the password.
bool sendsPassword(TEtat state)
{
    // The first term is a range, so it depends on the order of TEtat: a state inserted between
    // these two would send the password as well.
    return (state >= EConnectRead && state <= EConnectBoskryptSettings) || state == EConnectCryptSettings
        || state == EConnectRazCryptKeysBeforeChangeKeys || state == EConnectRazCryptKeys
        || state == EConnectInitPerso || state == EConnectNewPassword;
}

// Commands that start again after the user switched to the pager's model.
bool restartsAfterModelSwitch(TEtat state)
{
    // Writing is left out on purpose of the list: after a change of model, EConnectWrite does not
    // start again by itself and the user has to ask for it.
    switch (state) {
    case EConnectRead:
    case EConnectEventHisto:
    case EConnectHisto:
    case EConnectHistoTX:
    case EConnectRazCryptKeysBeforeChangeKeys:
    case EConnectRazCryptKeys:
    case EConnectReadSerialNumber:
    case EConnectInitPerso:
        return true;
    default:
        return false;
    }
}

// The page length of model 9, rewritten by its pagers' version replies.
quint16 model9PageLength = softModeRow(SMVorlo3Flex).pageLength;

// A frame kept by the dialogue: address and data of a page request.
struct PageFrame
{
    quint32 address = 0;
    quint32 length = 0; // read: bytes asked; write: data bytes sent
    bool valid = false;
};

// Recovers address and length from a request already sent, so that a reply can be compared with
// it. The length field counts the function code, the address and what follows: a write with a
// 2-byte address and 32 data bytes has 35, and 35 - 1 - 2 gives back 32. A frame that is too short
// stays invalid and then matches no reply.
PageFrame parsePageRequest(const QByteArray &frame)
{
    PageFrame page;
    if (frame.size() < 5)
        return page;
    const auto *bytes = reinterpret_cast<const quint8 *>(frame.constData());
    const quint32 lenField = bytes[1];
    const quint8 fct = bytes[2];
    const bool longAddress = fct == jov::link::fctReadE2P32 || fct == jov::link::fctWriteE2P32;
    const int addressBytes = longAddress ? 4 : 2;
    // The first test keeps the parser inside the stored bytes; the second makes sure the address
    // is there, and also keeps the unsigned subtraction of the write case from wrapping.
    if (frame.size() < qsizetype(lenField) + 5 || lenField < quint32(1 + addressBytes))
        return page;
    page.address = readBigEndian(bytes + firstDataIndex, addressBytes);
    const bool isRead = fct == 5 || fct == jov::link::fctReadE2P32;
    // Every function code other than the two reads is measured as a write, so this parser must be
    // given page requests only.
    if (isRead) {
        if (lenField < quint32(2 + addressBytes))
            return page;
        page.length = bytes[firstDataIndex + addressBytes];
    } else {
        page.length = lenField - 1 - addressBytes;
    }
    page.valid = true;
    return page;
}

} // namespace

// Wires the frame dispatcher to the handlers of this class. Replies with 16-bit and 32-bit
// addresses share one handler, which tells them apart by the function code. The identity services
// start with a stand-alone default, so the pointer can be used before setIdentityServices is
// called.
TserialModule::TserialModule(TserialModuleHost &hostRef, QObject *owner)
    : QObject(owner), host(hostRef), identity(&noLimitIdentity),
      FRXFctMachine(new TRXFctMachine(this)), FSerialTimer(new TTimer(this))
{
    setPlugins(nullptr);
    FSerialTimer->setInterval(replyTimeoutMs);
    FSerialTimer->setEnabled(false);
    FSerialTimer->OnTimer = [this](QObject *) { serialTimerTimer(); };

    TRXFctMachine &rx = *FRXFctMachine;
    rx.setSerialTimer(FSerialTimer);
    rx.onStateChanging = [this](TEtat state, TRXFctMachine *sender) { RXFctMachineStateChanging(state, sender); };
    const TRXFctHandler version = [this](quint8 fct, quint32 len) { RXFctMachineVerFCT(fct, len); };
    rx.setOnVerFCT(version);
    rx.setOnVerFCTcompatEraseFlash(version);
    const TRXFctHandler read = [this](quint8 fct, quint32 len) { RXFctMachineReadEepFCT(fct, len); };
    rx.setOnReadEepFCT(read);
    rx.setOnReadEep32FCT(read);
    const TRXFctHandler write = [this](quint8 fct, quint32 len) { RXFctMachineWriteEepFCT(fct, len); };
    rx.setOnWriteEepFCT(write);
    rx.setOnWriteEepFCT2(write);
    rx.setOnWriteEep32FCT(write);
    rx.setOnACK([this](quint8 fct, quint32 len) { RXFctMachineACK(fct, len); });
    rx.setOnNACK([this](quint8 fct, quint32 len) { RXFctMachineNACK(fct, len); });
    rx.setOnProgProtectionError([this](quint8 fct, quint32 len) { RXFctMachineProgProtectionError(fct, len); });
    const TRXFctHandler histo = [this](quint8 fct, quint32 len) { RXFctMachineGetHistoFCT(fct, len); };
    rx.setOnGetHistoFCT(histo);
    rx.setOnGetEventHistoFCT(histo);
    rx.setOnGetHistoTXFCT(histo);
    rx.setOnReadSNFct([this](quint8 fct, quint32 len) { RXFctMachineReadSNFct(fct, len); });
    rx.onGeneralSettingsFCT = [this](quint8 fct, quint32 len) { RXFctMachineGeneralSettingsFCT(fct, len); };
    rx.onTestReceive = [this](TEtat state, quint8 fct, quint32 len, bool &cancel) {
        RXFctMachineTestReceive(state, fct, len, cancel);
    };
    createSoftUpgrade();
}

// The keep-alive thread is stopped first, because it writes through the port. Then the port's
// callbacks are cleared: they hold a pointer to this object and would be called on a destroyed one
// if the port lives longer.
TserialModule::~TserialModule()
{
    stopKeepAliveThread();
    if (boundPort) {
        boundPort->receivePiece = nullptr;
        boundPort->onReceive = nullptr;
        boundPort->beforeSend = nullptr;
        boundPort->onCut = nullptr;
    }
}

// Null brings back the default services, so identity is never null and its users need no test.
void TserialModule::setIdentityServices(TidentityServices *services)
{
    identity = services ? services : &noLimitIdentity;
}

// A null port is passed on to the dispatcher and nothing else is connected. The callbacks set
// below capture this object, which is why the destructor removes them.
void TserialModule::bindPort(TSerialVorlo *portToBind)
{
    boundPort = portToBind;
    FRXFctMachine->setSerialVorlo(portToBind);
    if (!portToBind)
        return;
    // Frames reach the dispatcher whole, however the adapter cuts them.
    portToBind->receivePiece = TVorlo::receivedPieceLength;
    portToBind->onReceive = [this](const quint8 *buffer, quint32 len) { serialPortReceive(buffer, len); };
    portToBind->beforeSend = [this](QObject *, const quint8 *buf, quint32 len) { serialPortbeforeSend(buf, len); };
    portToBind->onCut = [this](QObject *) { serialPortCut(); };
}

void TserialModule::serialPortbeforeSend(const quint8 *buf, quint32 len)
{
    // The bytes are copied because the buffer belongs to the caller. This copy is what a timeout
    // resends and what the page handlers parse to learn which page was asked; each frame announced
    // here starts with its full number of retries.
    lastFrame = QByteArray(reinterpret_cast<const char *>(buf), qsizetype(len));
    retryCounter = maxRetries;
}

void TserialModule::serialPortReceive(const quint8 *buffer, quint32 len)
{
    FRXFctMachine->receive(buffer, len);
}

void TserialModule::serialPortCut()
{
    // A cut is ignored when nothing runs, and also while a message box of the dialogue is open:
    // the code that opened the box ends or continues the dialogue itself.
    if (etat() == ERepos || FRXFctMachine->waitResponseBeforeGotoRepos)
        return;
    // Read before the dialogue is ended, since ending it changes the state.
    const bool writing = etat() == EWrite;
    endDialogueWithText(99, smtError);
    // The pager holds part of the new personalisation only.
    if (writing)
        host.setPersoModified(true);
}

// --- Helpers --------------------------------------------------------------------------

TVorlo *TserialModule::vorlo() const { return host.currentVorlo(); }

// The port is found through the device of the current model, so it is null when there is no such
// device.
TSerialVorlo *TserialModule::port() const
{
    TVorlo *device = vorlo();
    return device ? device->serialPort() : nullptr;
}

TEtat TserialModule::etat() const { return FRXFctMachine->etat(); }

void TserialModule::setEtat(TEtat state) { FRXFctMachine->setEtat(state); }

void TserialModule::startTimer() { FSerialTimer->setEnabled(true); }

// Every setting written reopens an open port: only what differs is written.
void TserialModule::setLine(quint32 baud, TParity parity, TStopBits stopBits)
{
    // The port is used without a test, so callers must have made sure that there is one, as
    // testVorloConnected does for a command.
    TSerialVorlo *cradle = port();
    if (cradle->baudRate() != baud)
        cradle->setBaudRate(baud);
    if (cradle->parite() != parity)
        cradle->setParite(parity);
    if (cradle->stopBits() != stopBits)
        cradle->setStopBits(stopBits);
}

void TserialModule::processEventsWithinHandler()
{
    // The dispatcher forgets the frame it delivered only when its handler
    // returns: a reply handled meanwhile must start a frame of its own.
    FRXFctMachine->initReceive();
    QCoreApplication::processEvents();
}

void TserialModule::stopTimer() { FSerialTimer->setEnabled(false); }

quint16 TserialModule::modelPageLength(TSoftMode model)
{
    return model == SMVorlo3Flex ? model9PageLength : softModePageLengths[model];
}

void TserialModule::sendAskVersion()
{
    QByteArray password;
    const QString text = host.passwordText();
    // The password goes out only for the states that need it, with the option off and at least 4
    // characters typed; with "abc" the frame is sent with an empty password. The state must
    // therefore be set before this call.
    if (sendsPassword(etat()) && text.size() >= 4 && !globalOptions[goNoPassword])
        password = text.toLatin1();
    vorlo()->askVorloVersion(quint8(host.passwordMaxLength()), password);
}

int TserialModule::askDuringDialogue(const QString &text, int msgDlgType)
{
    // The box runs its own event loop, and the flag makes serialPortCut leave the dialogue alone
    // meanwhile. Unlike askAndEndDialogue, this keeps the dialogue going and does not stop the
    // timer, so a caller must not have a reply pending.
    FRXFctMachine->waitResponseBeforeGotoRepos = true;
    const int result = host.showMessage(text, msgDlgType, QString());
    FRXFctMachine->waitResponseBeforeGotoRepos = false;
    return result;
}

// --- The road of every command -----------------------------------------------------

void TserialModule::selectPortAndSearchVorlo(TEtat newState)
{
    // Commands are suspended during a dialogue; one started meanwhile from
    // elsewhere would break the running one.
    if (etat() != ERepos)
        return;
    // Starts the command's result afresh: not successful and no text. The endings fill it in, and
    // endDialogueWithMessage relies on the 0 to see that no text number was chosen yet.
    FOutcome = TdialogueOutcome {newState, false, 0};
    if (!testVorloConnected()) {
        host.dialogueEnded(FOutcome);
        return;
    }
    // A read keeps the remembered selection because endRead restores it at the end.
    if (newState != EConnectRead)
        host.clearMemoTreeViewSelectedRef();
    // The state comes before the search, since the search looks at it to decide about the password
    // and the tree view.
    setEtat(newState);
    TVorlo *device = vorlo();
    // The page events are attached at each command because the device depends on the selected
    // model and may have changed since the last one.
    device->onE2PPageRead = [this](QObject *sender) { VorloE2PPageReadOrWrite(sender); };
    device->onE2PPageWrite = device->onE2PPageRead;
    device->onExcludeE2PPageForRead = [this](QObject *sender, int count) {
        Vorlo3ExcludeE2PPageForWriteOrRead(sender, count);
    };
    device->onExcludeE2PPageForWrite = device->onExcludeE2PPageForRead;
    searchVorlo();
}

// Makes sure the cradle's port is open and tells the user why when it is not. A port already open
// is closed and opened again, which shows whether the cradle is still there. Otherwise exactly one
// cradle must be listed: none, or two, leads to text 102 and the port selection. Failures with a
// message also record its number in FOutcome.
bool TserialModule::testVorloConnected()
{
    firstSearchPhase = false;
    wakeUpPhase = false;
    if (!TSerialVorlo::FTDIDriverAvailable()) {
        FOutcome.textNumber = 101;
        host.showMessage(getApplicationString(101), smtError, QStringLiteral("FTDI driver"));
        return false;
    }
    TSerialVorlo *cradle = port();
    if (!cradle)
        return false;
    if (cradle->opened()) {
        cradle->close();
        cradle->open();
        if (cradle->opened())
            return true;
        // The cradle went away since the last command: say so.
        const QString text = jov::link::portOpenErrorText(*cradle);
        cradle->close();
        FOutcome.textNumber = 82;
        host.showMessage(text, smtError, QString());
        return false;
    }
    QStringList cradles;
    TSerialVorlo::getFTDISerialPortsList(&cradles);
    int number = 0;
    QString serialNumber;
    // The size is tested first, so the list is not empty when its first entry is parsed.
    if (cradles.size() != 1 || !TSerialVorlo::parsePortListEntry(cradles.first(), number, serialNumber)) {
        FOutcome.textNumber = 102;
        host.showMessage(getApplicationString(102), smtError, QString());
        host.comPortSelectActionExecute();
        return false;
    }
    cradle->setCOM(number);
    cradle->setUSBSerialNumber(serialNumber);
    cradle->open();
    if (!cradle->opened()) {
        // Text 82 names the device the user knows, then why it did not open.
        const QString text = jov::link::portOpenErrorText(*cradle);
        cradle->close();
        FOutcome.textNumber = 82;
        host.showMessage(text, smtError, QString());
        return false;
    }
    return true;
}

void TserialModule::searchVorlo()
{
    if (!TSerialVorlo::FTDIDriverAvailable()) {
        FRXFctMachine->setEtatWithOutEvent(ERepos);
        host.showMessage(getApplicationString(101), smtError, QStringLiteral("FTDI driver"));
        return;
    }
    // Both flags set mean the first phase: plain ask-version frames at normalSpeed. When the
    // retries of that phase are used up, serialTimerTimer clears both flags and the wake-up scan
    // begins.
    firstSearchPhase = true;
    wakeUpPhase = true;
    setLine(normalSpeed, SansPar, stop1);
    host.setStatusBarHighSpeed(false);
    FSerialTimer->setInterval(replyTimeoutMs);
    vorloResearch();
}

// Does one step of the search and is called again by the timer for each new line setting. In the
// first phase it goes straight to the ask-version frame; after that it sends wake-up words at each
// setting until the line is back at normalSpeed, and then asks once more.
void TserialModule::vorloResearch()
{
    pagerRevision = 0;
    speedUpAsked = false;
    normalSpeedAsked = false;
    host.setStatusBarHighSpeed(false);
    // The window is opened by the first step alone, so the actions are suspended once for a search
    // however many steps it takes.
    if (!host.waitFormShown()) {
        host.suspendActions();
        host.showWaitFormPagerDialog();
        if (!isSoundState(etat()))
            host.choiceTreeViewUpdate();
        processEventsWithinHandler();
        // The pager may have been unplugged while the window opened.
        if (etat() == ERepos)
            return;
    }
    TSerialVorlo *cradle = port();
    if (!firstSearchPhase) {
        if (!wakeUpPhase) {
            // The port is closed before its settings change, because each change on an open port
            // would open it again.
            if (cradle->opened())
                cradle->close();
            setLine(wakeUpFirstSpeed, SansPar, stop2);
            wakeUpPhase = true;
            cradle->open();
        }
        // At the speeds of the scan no reply is awaited: the word is sent three times and the
        // timer, set to the short step, moves on to the next setting. At normalSpeed this block is
        // skipped, which ends the scan.
        if (wakeUpPhase && cradle->baudRate() != normalSpeed) {
            FSerialTimer->setInterval(wakeUpStepMs);
            startTimer();
            static const QByteArray wakeUp = QByteArrayLiteral("GOTOPROG");
            for (int i = 0; i < 3; ++i)
                vorlo()->send(wakeUp);
            return;
        }
        wakeUpPhase = false;
        FSerialTimer->setInterval(replyTimeoutMs);
    }
    startTimer();
    serialNumberText.clear();
    sendAskVersion();
}

// Decides what follows a missing reply: the next step of the search, a resend, a try at high
// speed, or the end of the dialogue. RXFctMachineNACK calls it directly too, so that a refusal
// counts as a timeout without the wait.
void TserialModule::serialTimerTimer()
{
    // Drops a call that arrives after a handler has stopped the timer.
    if (!FSerialTimer->Enabled())
        return;
    // Bytes of an incomplete reply are thrown away, so that the answer to a resent frame is read
    // from its start.
    FRXFctMachine->initReceive();
    stopTimer();
    // The pager did not acknowledge the return to normal speed, and the dialogue ends all the
    // same. When that request was sent, normalSpeedAsked is still set and keeps the state hook
    // from sending it again.
    if (etat() == EGotoNormalSpeed) {
        setEtat(ERepos);
        return;
    }
    TSerialVorlo *cradle = port();
    const bool withReceivePath = cradle && cradle->opened() && !cradle->openedWithoutRXThread();
    if (withReceivePath && firstSearchPhase && wakeUpPhase) {
        if (retryWithSpeedFallback())
            return;
        firstSearchPhase = false;
        wakeUpPhase = false;
        vorloResearch();
        return;
    }
    if (withReceivePath && wakeUpPhase) {
        host.setStatusBarHighSpeed(false);
        cradle->close();
        // Each speed is tried with SansPar, Parpaire and ParImpaire in turn. The scan runs through
        // 9600 with two stop bits, then 19200 with one; the next doubling gives 38400, above the
        // last speed, so normalSpeed is set and vorloResearch ends the scan.
        switch (cradle->parite()) {
        case Parpaire:
            cradle->setParite(ParImpaire);
            break;
        case SansPar:
            cradle->setParite(Parpaire);
            break;
        default: {
            cradle->setParite(SansPar);
            cradle->setStopBits(stop1);
            const quint32 doubled = cradle->baudRate() * 2;
            cradle->setBaudRate(doubled > wakeUpLastSpeed ? normalSpeed : doubled);
            break;
        }
        }
        cradle->open();
        vorloResearch();
        return;
    }
    FSerialTimer->setInterval(replyTimeoutMs);
    // A port opened without its receive path cannot bring a reply, so resending is skipped and the
    // dialogue goes on to its end.
    if (!(cradle && cradle->openedWithoutRXThread()) && retryWithSpeedFallback())
        return;
    if (speedUpAsked && cradle && cradle->opened() && cradle->baudRate() != highSpeed && isConnectState(etat())) {
        // Only the acknowledgement of the speed switch may have been lost:
        // the pager may already listen at 115,200 baud.  Asked there too
        // before giving up, it is not left unreachable until it restarts.
        speedUpAsked = false;
        cradle->setBaudRate(highSpeed);
        host.setStatusBarHighSpeed(true);
        vorlo()->askVorloVersion(quint8(host.passwordMaxLength()), passwordAsTyped());
        startTimer();
        return;
    }
    if (cradle && cradle->baudRate() == fallbackSpeed)
        cradle->setBaudRate(normalSpeed);
    // Kept because setEtat changes the state, while the choice of message and the modified mark
    // below still need the old one. The comparisons use the order of TEtat: from ERead on an
    // operation was running (text 99), from EConnectRead up to it the pager was still being
    // searched (text 100).
    const TEtat state = etat();
    if (state >= ERead)
        FOutcome.textNumber = 99;
    else if (state >= EConnectRead)
        FOutcome.textNumber = 100;
    // The text number is stored before this line, because reaching ERepos reports FOutcome to the
    // host. The message box comes after it, when the wait window is no longer in use.
    setEtat(ERepos);
    // A write cut short leaves the pager with part of the personalisation.
    if (state == EWrite)
        host.setPersoModified(true);
    if (state >= ERead)
        host.showMessage(getApplicationString(99), smtError, QString());
    else if (state >= EConnectRead) {
        QString text = getApplicationString(100);
        if (const QString other = cradle ? jov::link::otherProgramOnPortText(*cradle) : QString(); !other.isEmpty())
            text += QLatin1Char('\n') + other;
        host.showMessage(text, smtError, QString());
    }
}

// Sends the last frame again and returns true, or returns false when no retry is left. For models
// with a fallback speed the line alternates, and the counter falls only on the way back to
// normalSpeed: a counter of 1 gives one resend at 38400 and one at normalSpeed.
bool TserialModule::retryWithSpeedFallback()
{
    if (retryCounter <= 0) {
        // Takes back the interval that the resends of EWriteSoft set further down.
        if (etat() == EWriteSoft)
            FSerialTimer->setInterval(replyTimeoutMs);
        return false;
    }
    TSerialVorlo *cradle = port();
    const TSoftMode model = vorlo()->softMode();
    if (etat() == EMarkSoft && cradle->baudRate() != normalSpeed) {
        // A pager that took the mark restarts at 57,600 baud: an
        // acknowledgement lost at the old speed is asked again there.
        cradle->setBaudRate(normalSpeed);
        host.setStatusBarHighSpeed(false);
        --retryCounter;
    } else if (inSoftModeSet(fallbackSpeedModels, model) && cradle->baudRate() == normalSpeed) {
        cradle->setBaudRate(fallbackSpeed);
    } else {
        if (cradle->baudRate() == fallbackSpeed)
            cradle->setBaudRate(normalSpeed);
        --retryCounter;
    }
    if (etat() == EWriteSoft)
        FSerialTimer->setInterval(defaultWakeUpStepMs);
    vorlo()->sendRetry(reinterpret_cast<const quint8 *>(lastFrame.constData()), quint32(lastFrame.size()));
    startTimer();
    return true;
}

// --- State changes ---------------------------------------------------------------------

void TserialModule::RXFctMachineStateChanging(TEtat newState, TRXFctMachine *Sender)
{
    // This hook makes the state change itself, through setEtatWithOutEvent. A return before that
    // call with ERepos means that the end of the dialogue is put off, so code after
    // setEtat(ERepos) cannot assume that the state is ERepos; waitUntilIdle exists for that.
    const TEtat old = Sender->etat();
    if (newState == ESoft)
        FSerialTimer->setInterval(3000);
    else if (old == ESoft || old == EGotoNormalSpeed)
        FSerialTimer->setInterval(replyTimeoutMs);
    TSerialVorlo *cradle = port();
    if (newState == ERepos) {
        host.setStatusBarHighSpeed(false);
        // After the firmware mark or a refused processor check the pager
        // restarted at 57,600 baud: nothing is asked at the old speed.
        if (pagerRevision >= 100 && cradle && cradle->opened() && cradle->baudRate() != normalSpeed
            && !normalSpeedAsked && old != EMarkSoft && old != EReset) {
            speedUpAsked = false;
            // The acknowledgement or the timeout of this request sets ERepos again. After the
            // acknowledgement the line is already at normalSpeed, and after a timeout this flag is
            // still set, so the second pass goes through to the end.
            normalSpeedAsked = true;
            Sender->setEtatWithOutEvent(EGotoNormalSpeed);
            vorlo()->askForNormalSpeed();
            startTimer();
            return;
        }
        if (old == EBoskryptSettings) {
            speedUpAsked = false;
            Sender->setEtatWithOutEvent(EGotoNormalSpeed);
            // Puts the end off by 5 ms: the timer finds EGotoNormalSpeed and sets ERepos again. On
            // that second pass the test at the top of this function restores the usual interval.
            FSerialTimer->setInterval(5);
            startTimer();
            return;
        }
    }
    Sender->setEtatWithOutEvent(newState);
    if (newState != ERepos)
        return;
    // The thread must be gone before the speed changes and the port is closed and reopened, since
    // it writes to the same port.
    stopKeepAliveThread();
    speedUpAsked = false;
    normalSpeedAsked = false;
    if (cradle) {
        if (cradle->baudRate() != normalSpeed)
            cradle->setBaudRate(normalSpeed);
        if (cradle->opened()) {
            cradle->close();
            cradle->open();
        }
    }
    host.setStatusBarHighSpeed(false);
    stopTimer();
    host.closeWaitForm();
    host.resumeActions();
    // The refresh is also skipped when the dialogue ended by way of EGotoNormalSpeed while the
    // encryption page is shown.
    if (!isSoundState(old) && !(old == EGotoNormalSpeed && host.showsEncryptionMenuPage()))
        host.choiceTreeViewUpdate();
    // Comes last: state, port, window and actions are back at rest when the host hears of the
    // result.
    host.dialogueEnded(FOutcome);
}

// --- Ends of a dialogue --------------------------------------------------------------------

void TserialModule::endDialogueWithMessage(const QString &text, int msgDlgType, const QString &subject)
{
    // A number chosen by the caller is kept. Otherwise -1 stands for a message without a number
    // and 0 for no message at all.
    if (FOutcome.textNumber == 0)
        FOutcome.textNumber = text.isEmpty() ? 0 : -1;
    // While the box is open the state is still the old one. The flag keeps a cut of the port from
    // ending the dialogue a second time, and the stopped timer keeps a timeout from doing so.
    FRXFctMachine->waitResponseBeforeGotoRepos = true;
    stopTimer();
    host.closeWaitForm();
    if (!text.isEmpty())
        host.showMessage(text, msgDlgType, subject);
    FRXFctMachine->waitResponseBeforeGotoRepos = false;
    setEtat(ERepos);
}

void TserialModule::endDialogueWithText(int number, int msgDlgType, const QString &suffix)
{
    // Set first, so that endDialogueWithMessage does not record -1 for this text.
    FOutcome.textNumber = number;
    endDialogueWithMessage(getApplicationString(number) + suffix, msgDlgType);
}

void TserialModule::endDialogueWithSuccess(int number, const QString &suffix)
{
    // Set before the ending, which reports FOutcome to the host.
    FOutcome.success = true;
    endDialogueWithText(number, smtInformation, suffix);
}

// For a question whose answer no longer concerns the running dialogue: the wait window is closed
// first and the dialogue is ended whatever the answer. The caller must set FOutcome beforehand,
// because the ending reports it.
int TserialModule::askAndEndDialogue(const QString &text)
{
    FRXFctMachine->waitResponseBeforeGotoRepos = true;
    stopTimer();
    host.closeWaitForm();
    const int result = host.showMessage(text, smtConfirmation, QString());
    FRXFctMachine->waitResponseBeforeGotoRepos = false;
    setEtat(ERepos);
    return result;
}

// Runs the event loop until the return to normal speed that setEtat(ERepos) may have begun is
// over. The dispatcher is reset first because the caller can still be inside a reply handler, and
// the acknowledgement to come must start a new frame.
void TserialModule::waitUntilIdle()
{
    FRXFctMachine->initReceive();
    while (etat() != ERepos)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // the reply timer runs meanwhile
}

// --- Version reply -------------------------------------------------------------------------

void TserialModule::RXFctMachineVerFCT(quint8 fct, quint32 len)
{
    // Replies outside a connect state are late ones and are dropped. A fast pager comes through
    // here twice: the first reply leads to the speed switch, whose acknowledgement asks the
    // version again, and the second reply, now at highSpeed, starts the operation.
    const TEtat state = etat();
    if (!isConnectState(state))
        return;
    TVorlo *device = vorlo();
    const quint8 *frame = FRXFctMachine->serialRXBuffer.data();
    // Counts the function code and the data after it; the handlers of page replies derive their
    // lengths in the same way.
    const quint32 lenField = len - 2;

    // Worked out again for each reply, so a value from an earlier command does not remain.
    device->compatEraseFlash = fct == fctVersionCompatEraseFlash && state == EConnectSoft;
    firstSearchPhase = false;
    wakeUpPhase = false;
    stopTimer();
    host.setWaitFormDialogText();

    const TSoftMode selected = device->softMode();
    // No application: the pager has only its bootloader.
    if (lenField == 2 && frame[firstDataIndex] == 1) {
        if (state == EConnectSoft) {
            // A file identifier of -1 is accepted without comparison; any other must be that of
            // the selected model, since a pager with only its bootloader does not tell its model
            // here.
            const int fileId = host.softFileProductId();
            if (fileId == -1 || fileId == softModeProductIds[selected]) {
                setEtat(ESoft);
                device->sendGotoBootloader(false);
                startTimer();
            } else {
                endDialogueWithText(104, smtError);
            }
        } else {
            endDialogueWithText(105, smtError);
        }
        return;
    }
    // This form has another order of fields: the serial number is field 1 and the revision field
    // 3. It is dealt with further down, before the model is compared.
    const bool bootloaderForm = frame[firstDataIndex] == 1 && len > 19;

    // The text of the reply, cut at every comma.
    QByteArray text;
    // Three limits end the copy: the length of the reply, the size of the buffer and the 0x03
    // byte.
    for (quint32 i = firstDataIndex; i < len && i < TRXFctMachine::rxBufferSize && frame[i] != 0x03; ++i)
        text.append(char(frame[i]));
    QStringList fields = QString::fromLatin1(text).split(QLatin1Char(','));
    // The padding lets the code below read fields by number without a test. The highest one used
    // is field(8), which is index 9 with the shift and still inside the 11.
    while (fields.size() < versionFieldCount)
        fields.append(QString());
    // "BETA" firmware moves every field from 1 on one place later.
    const int shift = fields[1] == QLatin1String("BETA") ? 1 : 0;
    QString &softName = fields[0];
    // Returns a reference, so assigning to field(3) changes what is read as the mark later. With a
    // shift of 1, field(6) is fields[7]; the name in fields[0] does not move.
    auto field = [&](int index) -> QString & { return fields[index + shift]; };

    // The pager's product identifier. The steps below overwrite it with the selected model's
    // identifier to accept the pager, and every later comparison of the two takes a difference as
    // "not accepted yet".
    QString p = field(6);
    if (p.isEmpty() && softName == QLatin1String("ESPION"))
        p = QStringLiteral("10");
    if (selected == SMVorloWP128 && p == QLatin1String("18")) {
        p = productIdText(SMVorloWP128);
        softName = firstSoftName(SMVorloWP128);
    }
    if (state == EConnectSoft) {
        // Lets a firmware command treat a pager of one model as the selected one: identifier, name
        // and, when given, mark are replaced together so that the later checks agree. The variable
        // related stays at the selected model here.
        auto twin = [&](TSoftMode when, TSoftMode pagerModel, const char *mark) {
            if (selected == when && p == productIdText(pagerModel)) {
                p = productIdText(when);
                if (mark)
                    field(3) = QString::fromLatin1(mark);
                softName = secondSoftName(when);
            }
        };
        twin(SMVorloWPFAS, SMVorloWFlex, "VWFA1.0");
        twin(SMVorloVeskFAS, SMVorloVesk, "VEFA1.0");
        twin(SMVorloIOTFlex, SMVorloIOT, nullptr);
        if (expertMode)
            twin(SMVorloVesk, SMVorloVeskFAS, "V5121.1");
    }

    // Keeps the model the pager really has when p is overwritten for a variant or a twin; the
    // checks of name and mark and the firmware upgrade still need it.
    int related = selected;
    if (p != productIdText(selected)) {
        const int i = TVorlo::modelOfProductId(p);
        if (inSoftModeSet(softModeRow(selected).kin.variants, i)) {
            related = i;
            p = productIdText(selected);
        }
    }

    bool numberOk = false;
    // A missing or unreadable revision counts as 0, which means short pages for most models and no
    // switch to high speed.
    pagerRevision = field(7).toUInt(&numberOk);
    if (!numberOk)
        pagerRevision = 0;
    // Takes the code of the character and not its numeric value: a field "1" gives 49. An empty
    // field gives 0, which the IoT models raise to 1 below. Each page written carries this level.
    writeLevel = field(8).isEmpty() ? 0 : quint8(field(8).at(0).unicode());
    if (state == EConnectWrite)
        serialNumberText = field(5);
    if (state == EConnectSoft && !host.checkModeFirmwareVersion(pagerRevision)) {
        endDialogueWithText(109, smtError, QStringLiteral("\rBootloader = ") + QString::number(pagerRevision));
        return;
    }
    if (isIoTModel(selected) && writeLevel == 0)
        writeLevel = 1;
    // These three commands only need a pager that answers, so they succeed here, before its model
    // is compared.
    if (state == EConnetTestVorloForBoskryptSettings || state == EConnetTestVorloForBoskryptParams
        || state == EConnetTestVorloForCryptSettings) {
        FOutcome.success = true;
        setEtat(ERepos);
        host.endSetS2P256Params(state == EConnetTestVorloForBoskryptParams,
                                state == EConnetTestVorloForBoskryptSettings);
        return;
    }
    if (bootloaderForm) {
        serialNumberText = fields[1];
        if (state == EConnectReadSerialNumber && !serialNumberText.isEmpty()) {
            endDialogueWithSuccess(106, QLatin1Char(' ') + serialNumberText);
        } else if (state == EConnectSoft) {
            // The revision read above came from the place of the ordinary form, so it is replaced
            // by the one of the bootloader form.
            pagerRevision = fields[3].toUInt(&numberOk);
            softUpgradeBootloaderReply(fields[2], pagerRevision);
        } else {
            endDialogueWithText(105, smtError);
        }
        return;
    }

    // Transfer page length.
    const quint16 before = modelPageLength(selected);
    // Revision 199 gives pages of 64 bytes and 200 gives 128. The value is kept outside the object
    // and applies until the next version reply for this model.
    if (selected == SMVorlo3Flex)
        model9PageLength = pagerRevision > 199 ? 128 : 64;
    const quint16 entry = modelPageLength(selected);
    // Old revisions get 32-byte pages: revision 80 with a table entry of 64 uses 32, while
    // revision 100 uses 64. SMVorloWPFAS takes its table entry at any revision.
    pageLength = (pagerRevision > 99 || entry == 32 || selected == SMVorloWPFAS) ? entry : 32;
    if (entry != before)
        GaugeMaxValue = device->EEPROM()->E2P_NbrePages() * (128 / pageLength);

    // Old product identifiers.
    if (p == QLatin1String("13")) {
        p = productIdText(SMVorloWP);
        softName = QStringLiteral("VorloW");
    } else if (p == QLatin1String("14")) {
        p = productIdText(SMVorloWPs);
        softName = QStringLiteral("VorloWs");
    }
    // For these models the firmware and serial number commands take the pager as the selected one,
    // whatever identifier it sent, except for "10" and the name ESPION.
    if (inSoftModeSet(wpVersionReplyModels, selected)
        && (state == EConnectSoft || state == EConnectReadSerialNumber) && softName != QLatin1String("ESPION")
        && p != QLatin1String("10")) {
        p = productIdText(selected);
        const bool w = selected == SMVorloWP;
        softName = w ? QStringLiteral("VorloW") : QStringLiteral("VorloWs");
        field(3) = w ? QStringLiteral("VW  1.0") : QStringLiteral("VWs 1.0");
    }
    if (selected == SMVorlo3r2 && p == QLatin1String("12")
        && (host.softFileProductId() == 12 || state != EConnectSoft))
        p = productIdText(SMVorlo3r2);
    if (selected == SMVorloWP128 && p == QLatin1String("18"))
        p = productIdText(SMVorloWP128);

    if (p != productIdText(selected) && state == EConnectSoft) {
        const int i = TVorlo::modelOfProductId(p);
        // The order of the tests matters: a firmware twin is accepted without a question, and the
        // question appears only for a distributor whose selected model is among the distributor
        // twins.
        if (i >= 0
            && (inSoftModeSet(softModeRow(i).kin.firmwareTwins, selected)
                || (host.distributorOk() && inSoftModeSet(softModeRow(i).kin.distributorTwins, selected)
                    && askDuringDialogue(getApplicationString(107) + QLatin1Char('\r') + getApplicationString(108),
                                         smtConfirmation)
                           == smrYes))) {
            related = i;
            p = productIdText(selected);
        }
    }
    if (p != productIdText(selected)) {
        const int i = TVorlo::modelOfProductId(p);
        // A variant is offered under the model that lists it, the first one found; a pager that is
        // nobody's variant is offered as itself. With an unknown identifier i is negative and
        // nothing is offered.
        int offered = i;
        for (int j = 0; j < softModeCount && i >= 0; ++j) {
            if (inSoftModeSet(softModeRow(j).kin.variants, i)) {
                offered = j;
                break;
            }
        }
        // Only a model the program can select is offered; another pager is
        // an unknown one.
        if (state != EConnectSoft && i >= 0 && TVorlo::modelHasDeviceObject(offered)) {
            QString question = QStringLiteral("<JOVHTML><br><br>") + getApplicationString(107)
                + QStringLiteral("<br><br><b>")
                + getApplicationString(411).replace(QLatin1String("%s"), host.vorloName(TSoftMode(offered)))
                + QStringLiteral("</b>");
            if (host.persoModified())
                question += QStringLiteral("<br><fc:clRed>") + getApplicationString(412) + QStringLiteral("</fc>");
            // Stored before the question, because askAndEndDialogue reports the outcome; it stays
            // 107 for either answer.
            FOutcome.textNumber = 107;
            if (askAndEndDialogue(question) == smrYes) {
                host.selectSoftMode(TSoftMode(offered), false);
                // The command restarts with the new model selected, and only for the states in the
                // list; the others leave the user with the changed selection.
                if (restartsAfterModelSwitch(state))
                    host.restartCommand(state);
            }
            return;
        }
        // Without expertMode a pager of another model ends the dialogue here. With it the user may
        // confirm, and the identifier and name are then overwritten to pass the checks that
        // follow.
        if (!expertMode) {
            endDialogueWithText(107, smtError);
            return;
        }
        if (askDuringDialogue(getApplicationString(107) + QLatin1Char('\r') + getApplicationString(108),
                              smtConfirmation)
            != smrYes) {
            FOutcome.textNumber = 107;
            // Empty text, since the user has just answered the question and needs no second
            // message.
            endDialogueWithMessage(QString(), smtError);
            return;
        }
        p = productIdText(selected);
        softName = secondSoftName(selected);
    }

    // The name must fit the selected model or, for a pager accepted as a variant or twin, the
    // model it really has.
    if (!device->softNameOK(softName)
        && (related == selected || !TVorlo::softNameMatchesMode(softName, related))) {
        endDialogueWithText(109, smtError);
        return;
    }

    versionText = field(1);
    pagerSoftName = softName;
    markText = field(3);
    serialNumberText = field(5);
    if (state == EConnectSoft && isVeskModel(selected) && markText == QLatin1String("V5121.0"))
        markText = QStringLiteral("V5121.1");
    // At this point p is always the selected model's identifier, so the last term holds when
    // related was not changed. The mark itself decides for a pager accepted under a different
    // related model outside expertMode.
    const bool markOk = (state == EConnectSoft
                         && (markText == QLatin1String("VIII2.0") || markText == QLatin1String("VIII2.1")
                             || markText == QLatin1String("VIII2.2")))
        || device->E2POK(markText.toLatin1()) || expertMode || p == productIdText(related);
    if (!markOk) {
        endDialogueWithText(111, smtError);
        return;
    }

    const quint32 fastRevision = selected == SMVorlo3Flex ? 200 : 100;
    TSerialVorlo *cradle = port();
    // RXFctMachineACK tests the same range of states before it raises the speed. The two must stay
    // alike, or the acknowledgement would be ignored and the pager left alone at the new speed.
    if (pagerRevision >= fastRevision && state >= EConnectRead && state <= EConnectCryptSettings
        && cradle->baudRate() != highSpeed) {
        speedUpAsked = true;
        device->askFor115200();
        startTimer();
        return;
    }
    processEventsWithinHandler();
    // The port may have been cut while events ran; the operation then must not start on a dialogue
    // that has ended.
    if (etat() != state)
        return;
    if (state == EConnectSoft)
        softUpgradeVersionReply(softName, field(6), related);
    else
        startOperation(state);
}

// Applies the rule of the version reply to a model found by other means. For a distributor twin
// the distributor's answer is final: a No is not followed by the expert question.
bool TserialModule::softPagerModelAccepted(int pagerModel)
{
    const int selected = vorlo()->softMode();
    if (inSoftModeSet(softModeRow(pagerModel).kin.firmwareTwins, selected))
        return true;
    const QString question = getApplicationString(107) + QLatin1Char('\r') + getApplicationString(108);
    if (host.distributorOk() && inSoftModeSet(softModeRow(pagerModel).kin.distributorTwins, selected))
        return askDuringDialogue(question, smtConfirmation) == smrYes;
    return expertMode && askDuringDialogue(question, smtConfirmation) == smrYes;
}

void TserialModule::startOperation(TEtat connectState)
{
    // All five states use the memory transfer, but only EConnectWrite leads to startWrite; the
    // other four begin by reading.
    switch (connectState) {
    case EConnectRead:
    case EConnectCynoHisto:
    case EConnectReadNivBatt:
    case EConnectWriteNivBatt:
    case EConnectWrite:
        startTransfer();
        return;
    default:
        startOtherCommand(connectState);
        return;
    }
}

// --- Acknowledgements ----------------------------------------------------------------------

void TserialModule::RXFctMachineACK(quint8, quint32)
{
    // An acknowledgement is interpreted by the state alone, so the state must already be that of
    // the request when its answer arrives.
    const TEtat state = etat();
    switch (state) {
    case EMarkSoft:
        endDialogueWithSuccess(103);
        return;
    case EGotoNormalSpeed:
        stopTimer();
        normalSpeedAsked = false;
        // The line changes speed only now, because the request and its acknowledgement still
        // travel at the old one. With the line at normalSpeed, the state hook then lets ERepos
        // through.
        port()->setBaudRate(normalSpeed);
        host.setStatusBarHighSpeed(false);
        setEtat(ERepos);
        return;
    case EExecASound:
    case EExecAnAlarm:
    case EStopSound:
        FOutcome.success = true;
        setEtat(ERepos);
        return;
    case EReset:
        setEtat(ERepos);
        return;
    case ERazCryptKeysBeforeChangeKeys:
        // The keys are erased: the main window goes on with its key menu.
        FOutcome.success = true;
        setEtat(ERepos);
        host.closeMenuFrameHandle();
        return;
    case ERazCryptKeys:
    case ENewPassword:
        endDialogueWithSuccess(113);
        return;
    default:
        break;
    }
    if (state >= EConnectRead && state <= EConnectCryptSettings && speedUpAsked) {
        stopTimer();
        speedUpAsked = false;
        port()->setBaudRate(highSpeed);
        host.setStatusBarHighSpeed(true);
        // The version is asked again at the new speed, which proves that the pager followed; its
        // reply starts the operation.
        vorlo()->askVorloVersion(quint8(host.passwordMaxLength()), passwordAsTyped());
        startTimer();
    }
}

// Used after a speed switch. Unlike sendAskVersion it looks neither at the state nor at the length
// of the text.
QByteArray TserialModule::passwordAsTyped() const
{
    return globalOptions[goNoPassword] ? QByteArray() : host.passwordText().toLatin1();
}

// A refusal has three outcomes: the next key line is sent, the command ends with text 98, or, for
// the remaining states, it is handled like a timeout, so the last frame may be sent again at once.
void TserialModule::RXFctMachineNACK(quint8, quint32)
{
    switch (etat()) {
    case EBoskryptSettings:
        // The pager refuses this key line: the next one.
        stopTimer();
        ++keyLineIndex;
        sendNextKeyLine();
        return;
    case EConnectEventHisto:
    case EConnectHisto:
    case EConnectHistoTX:
    case EConnectBoskryptParams:
    case EConnectBoskryptSettings:
    case EConnectCryptSettings:
    case EConnectRazCryptKeysBeforeChangeKeys:
    case EConnectRazCryptKeys:
    case EExecASound:
    case EExecAnAlarm:
    case EStopSound:
    case ERazCryptKeysBeforeChangeKeys:
    case ERazCryptKeys:
    case ESigfoxWriteParams:
        stopTimer();
        FSerialTimer->setInterval(replyTimeoutMs);
        endDialogueWithText(98, smtInformation);
        return;
    default:
        serialTimerTimer();
        return;
    }
}

void TserialModule::RXFctMachineProgProtectionError(quint8, quint32)
{
    if (etat() == ESoft) {
        FSoftUpgrade->progProtectionError();
        return;
    }
    // In the states not listed the error is ignored and the timer keeps running, so the timeout
    // decides what follows.
    switch (etat()) {
    case EConnectEventHisto:
    case EConnectCynoHisto:
    case EConnectHisto:
    case EConnectHistoTX:
    case ERead:
    case EWrite:
    case EInitPerso:
    case ENewPassword:
        endDialogueWithText(125, smtError);
        return;
    default:
        return;
    }
}

// --- Page events ----------------------------------------------------------------------------

void TserialModule::VorloE2PPageReadOrWrite(QObject *)
{
    FRXFctMachine->initReceive();
    host.incWaitFormProgress(1);
    // The read handler stops the timer and asks for the next page without starting it again, so
    // this event is what sets the wait for that reply.
    startTimer();
}

// Excluded pages only move the gauge. The timer is left alone because no reply is awaited for
// them.
void TserialModule::Vorlo3ExcludeE2PPageForWriteOrRead(QObject *, int count)
{
    host.incWaitFormProgress(count);
}

// --- Memory transfer ---------------------------------------------------------------------------

void TserialModule::startTransfer()
{
    // A page of an earlier transfer must not pass for the page answered last in this one.
    answeredFrame.clear();
    // The gauge counts the page frames the transfer sends (the write adds its
    // closing frame).
    const int size = vorlo()->EEPROM()->E2P_size();
    // Rounds up, so a last partial page counts: 1000 bytes in pages of 64 give 1063 / 64 = 16.
    GaugeMaxValue = (size + pageLength - 1) / pageLength;
    if (etat() == EConnectWrite)
        ++GaugeMaxValue;
    host.setWaitFormGauge(GaugeMaxValue);
    if (etat() == EConnectWrite)
        startWrite();
    else
        startRead();
}

void TserialModule::startRead()
{
    // Pages the layout never transfers keep the command's image, not what an
    // earlier read left in the read-back buffer.
    TVorlo *device = vorlo();
    const auto &image = device->EEPROM()->bytes();
    std::copy_n(image.begin(), std::min<size_t>(size_t(device->EEPROM()->E2P_size()), device->tamponEEPROM.size()),
                device->tamponEEPROM.begin());
    setEtat(ERead);
    // The handlers compare this address with the image size to find the end, but do not advance it
    // by the page length themselves; progress comes from the device calls that receive it.
    currentAdr = 0;
    vorlo()->sendReadE2P(currentAdr, pageLength);
    startTimer();
}

void TserialModule::RXFctMachineReadEepFCT(quint8 fct, quint32 len)
{
    const TEtat state = etat();
    // History pages arrive under the same function code as memory pages, so the state decides who
    // takes them.
    if (state == EReadEventHisto || state == EReadHisto || state == EReadHistoTX) {
        historyPageReply(fct, len);
        return;
    }
    if (state != ERead)
        return;
    const quint8 *frame = FRXFctMachine->serialRXBuffer.data();
    const quint32 lenField = len - 2;
    const int addressBytes = fct == jov::link::fctReadE2P32 ? 4 : 2;
    // Checked before the subtraction below, which is unsigned and would wrap. A 2-byte address and
    // 64 data bytes give a field of 67, and 67 - 1 - 2 = 64.
    if (lenField < quint32(1 + addressBytes)) {
        failRead();
        return;
    }
    const quint32 address = readBigEndian(frame + firstDataIndex, addressBytes);
    const quint32 n = lenField - 1 - addressBytes;
    // The reply must answer the page asked: same address, same length.
    const PageFrame asked = parsePageRequest(lastFrame);
    if (!asked.valid || address != asked.address || n != asked.length) {
        // A late second answer to the page stored last (its request was
        // resent): the page asked now is still awaited.
        const PageFrame answered = parsePageRequest(answeredFrame);
        if (answered.valid && address == answered.address && n == answered.length)
            return;
        failRead();
        return;
    }
    stopTimer();
    // Saved before the next request goes out, since sending it replaces lastFrame.
    answeredFrame = lastFrame;
    const std::span<const quint8> datas(frame, FRXFctMachine->serialRXBuffer.size());
    if (vorlo()->readE2P(address, datas, n, firstDataIndex + addressBytes) < n) {
        failRead();
        return;
    }
    if (currentAdr < quint32(vorlo()->EEPROM()->E2P_size())) {
        vorlo()->sendReadE2P(currentAdr, pageLength);
        return;
    }
    endRead();
}

// Ends the read with text 114 and marks the personalisation as modified, because some pages may
// already have been stored.
void TserialModule::failRead()
{
    endDialogueWithText(114, smtError);
    host.setPersoModified(true);
}

// Completes the image, ends the dialogue and lets the host check the result. Only when the line is
// at rest does it show a message, so that a command started from the answer finds the state
// ERepos. A consistent image equals the pager's and is marked unmodified; otherwise the user is
// offered to write it back, if that action is enabled.
void TserialModule::endRead()
{
    TVorlo *device = vorlo();
    device->readE2PFinalization();
    device->setTimeZone(QString());
    FOutcome.success = true;
    setEtat(ERepos);
    const bool consistent = host.completeImageAfterRead();
    waitUntilIdle();
    if (consistent) {
        host.showMessage(getApplicationString(118), smtInformation, QString());
        host.setPersoModified(false);
    } else if (host.progE2PActionEnabled()) {
        const QString question = getApplicationString(115) + QStringLiteral(".\r") + host.progE2PActionCaption()
            + QStringLiteral(" ?");
        if (host.showMessage(question, smtConfirmation, QString()) == smrYes) {
            host.progE2PActionExecute();
            return;
        }
    } else {
        host.showMessage(getApplicationString(115) + QStringLiteral(",\r") + getApplicationString(116),
                         smtInformation, QString());
    }
    host.restoreMemoTreeViewSelectedRef();
}

// Lists the refused reception bands first, then the transmission bands, each with its heading and
// details. When both are marked as accepted there is nothing to list and a general word is
// returned. The tags need the JOVHTML prefix that startWrite puts in front.
QString TserialModule::frequencyRefusalText() const
{
    if (identity->rxBandsOk && identity->txBandsOk)
        return QStringLiteral("Erreur / Error");
    const QString blue = QStringLiteral("<fc:clBlue><b>");
    const QString endBlue = QStringLiteral("</b></fc>");
    QString text;
    if (!identity->rxBandsOk)
        text += QLatin1Char('\r') + blue + getApplicationString(372) + endBlue + identity->rxHeading
            + identity->rxDetails;
    if (!identity->txBandsOk) {
        if (!text.isEmpty())
            text += QLatin1Char('\r');
        text += blue + getApplicationString(371) + endBlue + identity->txHeading + identity->txDetails;
    }
    return blue + getApplicationString(370) + endBlue + QLatin1Char('\r') + text;
}

void TserialModule::startWrite()
{
    // The bands are checked before the first page, so a refusal leaves the pager's memory
    // untouched. Without a serial number in the version reply the check is skipped.
    if (!serialNumberText.isEmpty() && !identity->checkFrequencyBands(serialNumberText)) {
        endDialogueWithMessage(QStringLiteral("<JOVHTML>") + frequencyRefusalText(), smtError);
        return;
    }
    setEtat(EWrite);
    // The pager takes its clock from the image.
    vorlo()->EEPROM()->initDatetime(true);
    currentAdr = 0;
    writeNextPage();
}

void TserialModule::writeNextPage()
{
    TVorlo *device = vorlo();
    quint32 length = pageLength;
    // The LoRa keys stay as the pager holds them: no frame covers their area
    // (on the button model it starts at address 0).
    if (hasProtectedLoraKeys(device->softMode())) {
        const TLoraKeysArea area = device->EEPROM()->getLoraKeysArea();
        // An end address of 0 means that the model has no such area, and the page keeps its full
        // length.
        if (area.EndAdr != 0 && area.EndAdr >= area.StartAdr) {
            // With an area from 100 to 163 and pages of 64, the page at 64 is cut to 36 bytes; the
            // next one would start at 100 and moves to 164. The jump comes first so that the cut
            // is worked out from the final address.
            if (currentAdr >= area.StartAdr && currentAdr <= area.EndAdr)
                currentAdr = area.EndAdr + 1;
            if (currentAdr < area.StartAdr && currentAdr + length > area.StartAdr)
                length = area.StartAdr - currentAdr;
        }
    }
    device->writeE2P(writeLevel, currentAdr, nullptr, length);
    startTimer();
}

void TserialModule::RXFctMachineWriteEepFCT(quint8 fct, quint32 len)
{
    const TEtat state = etat();
    // The reply to the initialisation command has the same function code, but it carries no page
    // to compare.
    if (state == EInitPerso) {
        endDialogueWithSuccess(113);
        return;
    }
    if (state != EWrite)
        return;
    const quint8 *frame = FRXFctMachine->serialRXBuffer.data();
    const quint32 lenField = len - 2;
    const int addressBytes = fct == jov::link::fctWriteE2P32 ? 4 : 2;
    // address, length, then the echo (or the 4-byte control sum)
    if (lenField < quint32(2 + addressBytes)) {
        failWrite();
        return;
    }
    const quint32 address = readBigEndian(frame + firstDataIndex, addressBytes);
    const quint32 n = frame[firstDataIndex + addressBytes];
    const quint32 payload = firstDataIndex + addressBytes + 1;
    // Number of bytes after the length byte. With a 2-byte address, an echo of 32 bytes has a
    // field of 36, which leaves 32; a control sum has a field of 8, which leaves 4.
    const quint32 available = lenField - 2 - addressBytes;

    // The reply answers the last page sent: it carries that page's address or
    // the address that follows it, and its length; its echo or control sum
    // must match the image bytes of that page.
    const auto answers = [&](const PageFrame &page) {
        if (!page.valid || n != page.length || (address != page.address && address != page.address + page.length))
            return false;
        // The control sum form must bring exactly 4 bytes, whatever the page length; the echo form
        // must bring as many bytes as were sent.
        if (fct == jov::link::fctWriteE2PCtrl)
            return available == 4 && vorlo()->compareCtrlE2P(page.address, readBigEndian(frame + payload, 4), n);
        const std::span<const quint8> datas(frame, FRXFctMachine->serialRXBuffer.size());
        return available == n && vorlo()->compareE2P(page.address, datas, n, payload);
    };
    const PageFrame sent = parsePageRequest(lastFrame);
    if (!answers(sent)) {
        // A late second answer to the page verified last (it was resent):
        // the reply to the page sent now is still awaited.
        if (answers(parsePageRequest(answeredFrame)))
            return;
        failWrite();
        return;
    }
    stopTimer();
    // As in the read, this is saved before writeNextPage sends a frame that replaces lastFrame.
    answeredFrame = lastFrame;
    // The closing frame without data, once the whole image is written, ends it.
    if (sent.length == 0 && currentAdr >= quint32(vorlo()->EEPROM()->E2P_size())) {
        endWrite();
        return;
    }
    writeNextPage();
}

// The pager may hold some of the new pages and not the others, so the personalisation is marked as
// still to be written.
void TserialModule::failWrite()
{
    endDialogueWithText(119, smtError);
    host.setPersoModified(true);
}

void TserialModule::endWrite()
{
    FOutcome.success = true;
    setEtat(ERepos);
    // With this option the identity in the image moves on for the next pager, so the image differs
    // from what was just written and is marked modified. Without it image and pager agree, and the
    // mark is cleared.
    if (identity->incCheckBoxChecked()) {
        host.selectFirstTreeNode();
        identity->incFirstIdent();
        host.setPersoModified(true);
        host.showMessage(getApplicationString(113) + QLatin1Char(' ') + getApplicationString(120), smtInformation,
                         QString());
    } else {
        host.setPersoModified(false);
        host.showMessage(getApplicationString(113), smtInformation, QString());
    }
}
