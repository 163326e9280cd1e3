/*
 * Reassembles pager frames from serial chunks and routes each valid one according to the dialogue
 * state. Bytes enter through receive, which keeps its position between calls, so a frame may be
 * spread over several chunks. A frame that passes its end checks goes through deliverFrame to a
 * handler, which reads it from the shared buffer before that buffer is wiped. The state set by
 * setEtat decides whether chunks are taken at all, so a dialogue must leave the idle state before
 * its reply arrives.
 */
#include "RXFctMachine.h"

#include "SerialVorlo.h"
#include "platform/timer.h"
#include "services/switches.h"
#include "vorlo.h"

TCryptFctHook cryptIdentsFctHook;
TCryptFctHook cryptSettingsFctHook;

namespace {

// Indexed by the numeric value of TEtat, so the order must match the enum exactly; the EUnused
// entries hold their places. State 8, for example, gives "EConnectSoft".
const std::array<const char *, etatCount> etatNames = {
    "ERepos",
    "EReset",
    "EConnectRead",
    "EConnectWrite",
    "EConnectEventHisto",
    "EConnectCynoHisto",
    "EConnectHisto",
    "EConnectHistoTX",
    "EConnectSoft",
    "EConnectBoskryptParams",
    "EConnetTestVorloForBoskryptSettings",
    "EConnectBoskryptSettings",
    "EConnetTestVorloForBoskryptParams",
    "EConnectCryptSettings",
    "EConnectReadNivBatt",
    "EUnused15",
    "EUnused16",
    "EUnused17",
    "EUnused18",
    "EConnectRazCryptKeysBeforeChangeKeys",
    "EUnused20",
    "EConnectRazCryptKeys",
    "EUnused22",
    "EConnectSigfoxReadParams",
    "EConnectSigfoxWriteParams",
    "EConnetTestVorloForCryptSettings",
    "EConnectExecASound",
    "EConnectExecAnAlarm",
    "EConnectStopSound",
    "EConnectWriteNivBatt",
    "EConnectReadSerialNumber",
    "EConnectInitPerso",
    "EConnectNewPassword",
    "ELanguages",
    "ESoft",
    "EMarkSoft",
    "ERead",
    "EReadEventHisto",
    "EReadCynoHisto",
    "EReadHisto",
    "EReadHistoTX",
    "EReadNivBatt",
    "EExecASound",
    "EExecAnAlarm",
    "EStopSound",
    "EUnused45",
    "EUnused46",
    "ECryptSettings",
    "EBoskryptSettings",
    "EBoskryptParams",
    "EUnused50",
    "ERazCryptKeysBeforeChangeKeys",
    "EUnused52",
    "ERazCryptKeys",
    "EReadSerialNumber",
    "EWrite",
    "EWriteSoft",
    "EInitPerso",
    "EWriteNivBatt",
    "EUnused59",
    "EUnused60",
    "EUnused61",
    "ESigfoxReadParams",
    "ESigfoxWriteParams",
    "ETestSoftFile",
    "ENewPassword",
    "EGotoNormalSpeed",
};

} // namespace

QString etatName(TEtat state)
{
    return state < etatCount ? QString::fromLatin1(etatNames[state]) : QString::number(int(state));
}

TRXFctMachine::TRXFctMachine(QObject *owner) : QObject(owner)
{
    initReceive();
}

TRXFctHandler TRXFctMachine::RXFct(int fct) const
{
    // Codes start at 1 and slots at 0: code 42 reads slot 41. Any other code gives an empty
    // handler, which deliverFrame treats as having none.
    return fct >= 1 && fct <= slotCount ? RXFctArray[fct - 1] : TRXFctHandler();
}

void TRXFctMachine::setRXFct(int fct, const TRXFctHandler &handler)
{
    if (fct >= 1 && fct <= slotCount)
        RXFctArray[fct - 1] = handler;
}

void TRXFctMachine::initReceive()
{
    serialBufferIndex = 0;
    waitForLength = 0;
    serialRXBuffer.fill(0);
}

bool TRXFctMachine::acceptsFunctionCode(quint8 fct) const
{
    if (fct == generalSettingsFct && (FEtat == ESigfoxReadParams || FEtat == ESigfoxWriteParams))
        return true;
    if (fct >= 1 && fct <= slotCount)
        return true;
    // An unbound hook is empty, and calling an empty std::function throws, hence the test before
    // each call.
    return (cryptSettingsFctHook && cryptSettingsFctHook() == fct)
        || (cryptIdentsFctHook && cryptIdentsFctHook() == fct);
}

void TRXFctMachine::restartReplyTimer()
{
    // A stopped timer stays stopped. Since receive calls this for each byte it considers for a
    // frame, a long reply arriving in pieces keeps pushing the time-out back.
    if (FSerialTimer && FSerialTimer->Enabled()) {
        FSerialTimer->setEnabled(false);
        FSerialTimer->setEnabled(true);
    }
}

void TRXFctMachine::logIgnoredChunk(const quint8 *buffer, quint32 len)
{
    if (!FSerialVorlo)
        return;
    const QString port = FSerialVorlo->portName(); // the device the user knows
    if (serialBufferIndex > 0)
        FSerialVorlo->addSerialLog(port + QStringLiteral(" precedent buffer ignored"));
    // Wraps the caller's bytes without copying them, so this array must not outlive the call.
    const QByteArray chunk =
        QByteArray::fromRawData(reinterpret_cast<const char *>(buffer), qsizetype(len));
    FSerialVorlo->addSerialLog(port + QStringLiteral(" ignored (com port not active) => ")
                               + QString::fromLatin1(chunk.toHex().toUpper()));
}

void TRXFctMachine::receive(const quint8 *buffer, quint32 len)
{
    if (!buffer)
        len = 0;
    if (waitResponseBeforeGotoRepos || FEtat == ERepos) {
        // Log first: the log tells from serialBufferIndex whether a partial frame is being lost,
        // and initReceive clears it.
        logIgnoredChunk(buffer, len);
        initReceive();
        return;
    }
    // While the port's own log hook is attached the port has logged the
    // chunk already: each chunk goes to the log once.
    if (FSerialVorlo && !FSerialVorlo->onReceiveForLog)
        FSerialVorlo->logReceiveBuffer(buffer, len);

    for (quint32 i = 0; i < len; ++i) {
        const quint8 byte = buffer[i];
        if (serialBufferIndex == 0) {
            waitForLength = 0;
            if (byte != TVorlo::STX)
                continue;
        }
        restartReplyTimer();
        serialRXBuffer[serialBufferIndex] = byte;
        if (serialBufferIndex == 1) {
            waitForLength = byte;
            // No frame is longer, and none is empty: the rest of the chunk
            // cannot be trusted either.
            if (waitForLength > maxFrameLen || waitForLength == 0) {
                initReceive();
                return;
            }
        } else if (serialBufferIndex == 2 && !acceptsFunctionCode(byte)) {
            initReceive();
            continue;
        }
        ++serialBufferIndex;
        if (serialBufferIndex > rxBufferSize - 2) {
            initReceive();
            return;
        }
        // LEN counts the function code and its data. With LEN 3, the code is at index 2, data at 3
        // and 4, ETX at 5, the checksum at 6 and EOT at 7.
        if (waitForLength != 0 && serialBufferIndex == waitForLength + TVorlo::frameOverhead) {
            const quint32 etx = waitForLength + 2;
            const bool ok = serialRXBuffer[etx] == TVorlo::ETX
                && serialRXBuffer[etx + 2] == TVorlo::EOT
                && serialRXBuffer[etx + 1] == TVorlo::checksum(serialRXBuffer.data(), etx + 1);
            if (ok)
                deliverFrame();
            // Wipes the buffer once the handler has returned, so a handler must copy whatever it
            // needs later.
            initReceive();
            return;
        }
    }
}

void TRXFctMachine::deliverFrame()
{
    const quint8 fct = serialRXBuffer[2];
    // This is also the index of ETX: the data run from index 3 to len - 1.
    const quint32 len = waitForLength + 2;
    bool cancelReceive = false;
    if (onTestReceive)
        onTestReceive(FEtat, fct, len, cancelReceive);
    if (cancelReceive)
        return;
    if (fct == generalSettingsFct && onGeneralSettingsFCT) {
        onGeneralSettingsFCT(fct, len);
        return;
    }
    // Holds a copy of the handler, so one that replaces its own slot while running does not
    // destroy itself.
    if (const TRXFctHandler handler = RXFct(fct)) {
        handler(fct, len);
        return;
    }
    // No handler: as if the reply timer ran out; nothing while it is stopped.
    if (FSerialTimer && FSerialTimer->Enabled())
        FSerialTimer->fire();
}

void TRXFctMachine::setEtat(TEtat value)
{
    if (FSerialVorlo) {
        // The log resumes before the new state is logged and pauses only after it, so entering
        // EWriteSoft still leaves its line in the log.
        if (value != EWriteSoft)
            FSerialVorlo->stopSeriallog = false;
        if (value == ERepos && FSerialVorlo->openedWithoutRXThread())
            FSerialVorlo->open();
        if (value != FEtat) {
            FSerialVorlo->addSerialLog(QStringLiteral("New State = ") + etatName(value));
            if (value == EWriteSoft && !globalOptions[goKeepLogDuringFirmwareWrite])
                FSerialVorlo->stopSeriallog = true;
        }
    }
    // Runs even when the state is unchanged. The hook must store the state with
    // setEtatWithOutEvent, as calling setEtat from it would call the hook again; if it stores
    // nothing, the old state remains.
    if (onStateChanging)
        onStateChanging(value, this);
    else
        FEtat = value;
}
