// The dialogue controller's short commands: the three histories, the serial
// number, sounds and alarms, the factory personalisation, the protection
// password and the Sigfox settings.  Each runs after the version reply
// (`startOtherCommand`) and ends on the pager's acknowledgement or reply.
//
// History read: the descriptor (codes 22, 25, 40) gives the index address,
// the ring's bounds and the record size; the index is read (1 byte, or 2 for
// the event history of the single-button model), then the ring page by page
// into histoBuffer; the serial number is asked when the version reply had
// none; then the history window.
#include "link/serialModule.h"

#include "device/constAndDef.h"
#include "device/vorlo.h"
#include "link/dialogueCommon.h"
#include "link/linkPlugins.h"
#include "link/vorlo.h"
#include "platform/timer.h"
#include "texts/applicationTexts.h"

#include <algorithm>

using jov::link::firstDataIndex;

namespace {

constexpr quint8 fctHisto = 22;
constexpr quint8 fctEventHisto = 25;
constexpr quint8 fctHistoTX = 40;
// The event history of the single-button model: a two-byte index and
// records of 512 bytes whatever the descriptor says.
constexpr quint16 buttonEventRecordSize = 512;

quint32 bigEndian(const quint8 *bytes, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

bool twoByteIndex(int model, TEtat historyState)
{
    return model == SMVorloButton && historyState == EReadEventHisto;
}

} // namespace

void TserialModule::startOtherCommand(TEtat connectState)
{
    TVorlo *device = vorlo();
    switch (connectState) {
    case EConnectEventHisto:
    case EConnectHisto:
    case EConnectHistoTX:
        currentAdr = 0;
        if (connectState == EConnectEventHisto)
            device->askEventHisto();
        else if (connectState == EConnectHisto)
            device->askHisto();
        else
            device->askHistoTX();
        startTimer();
        return;
    case EConnectReadSerialNumber:
        if (!serialNumberText.isEmpty()) {
            endDialogueWithSuccess(106, QLatin1Char(' ') + serialNumberText);
            return;
        }
        setEtat(EReadSerialNumber);
        device->askSerialNumber();
        startTimer();
        return;
    case EConnectExecASound:
        setEtat(EExecASound);
        FSerialTimer->setInterval(replyTimeoutMs);
        device->execASound(host.melodyToPlay());
        startTimer();
        return;
    case EConnectExecAnAlarm:
        setEtat(EExecAnAlarm);
        device->execAnAlarm(host.anAlarmForExec());
        startTimer();
        return;
    case EConnectStopSound:
        setEtat(EStopSound);
        device->stopASound();
        startTimer();
        return;
    case EConnectInitPerso:
        // The page event of the frame starts the reply timer.
        setEtat(EInitPerso);
        device->razMarkE2P();
        return;
    case EConnectNewPassword: {
        const int maxLength = host.passwordMaxLength();
        if (protectPassword.size() > maxLength) {
            // The pager would never answer a frame that cannot be built.
            endDialogueWithText(125, smtError);
            return;
        }
        setEtat(ENewPassword);
        device->sendSoftProtection(protectPassword, protectOptions, quint8(maxLength));
        startTimer();
        return;
    }
    case EConnectSigfoxReadParams:
    case EConnectSigfoxWriteParams: {
        const bool read = connectState == EConnectSigfoxReadParams;
        QByteArray data;
        if (!isVeskModel(device->softMode())
            || !(read ? FPlugins->sigfoxReadRequest(data) : FPlugins->sigfoxWriteData(data))) {
            endDialogueWithMessage(QString(), smtInformation);
            return;
        }
        setEtat(read ? ESigfoxReadParams : ESigfoxWriteParams);
        // The Sigfox settings carry the KEY: neither the frame nor the reply
        // reaches the serial log.
        logSecretDataLength(QStringLiteral("Sigfox settings frame"), data.size());
        device->makeAndSendTrame(TRXFctMachine::generalSettingsFct, data);
        startTimer();
        return;
    }
    case EConnectBoskryptParams:
    case EConnectBoskryptSettings:
    case EConnectCryptSettings:
    case EConnectRazCryptKeysBeforeChangeKeys:
    case EConnectRazCryptKeys:
        startKeyDialogue(connectState);
        return;
    default:
        // Nothing follows the version reply for the other states.
        endDialogueWithMessage(QString(), smtInformation);
        return;
    }
}

// --- Histories ------------------------------------------------------------------------------

void TserialModule::RXFctMachineGetHistoFCT(quint8 fct, quint32 len)
{
    const TEtat state = etat();
    TEtat runState;
    if (fct == fctHisto && state == EConnectHisto)
        runState = EReadHisto;
    else if (fct == fctEventHisto && state == EConnectEventHisto)
        runState = EReadEventHisto;
    else if (fct == fctHistoTX && state == EConnectHistoTX)
        runState = EReadHistoTX;
    else
        return; // not the descriptor this dialogue asked: the reply timer runs on
    const int model = vorlo()->softMode();
    const int width = isSTM32ImageModel(model) ? 4 : 2;
    const quint32 dataCount = len - 2 - 1;
    if (len < 3 || dataCount < quint32(3 * width + 1))
        return;
    const quint8 *data = FRXFctMachine->serialRXBuffer.data() + firstDataIndex;
    setEtat(runState);
    stopTimer();
    histoIndex = 0;
    histoCountAdr = bigEndian(data, width);
    histoStart = bigEndian(data + width, width);
    histoEnd = bigEndian(data + 2 * width, width);
    histoRecordSize = data[3 * width];
    if (twoByteIndex(model, runState))
        histoRecordSize = buttonEventRecordSize;
    // A ring that does not fit the history buffer is refused rather than
    // copied past it.
    if (histoEnd < histoStart || histoEnd - histoStart > quint32(histoBufferSize)) {
        endDialogueWithText(114, smtError);
        return;
    }
    std::fill(histoBuffer.begin(), histoBuffer.end(), quint8(0));
    // Every read moves the gauge: the index, then the pages of the ring (the
    // last one may be shorter).
    const quint32 page = std::max<quint32>(pageLength, 1);
    GaugeMaxValue = int(1 + (histoEnd - histoStart + page - 1) / page);
    host.setWaitFormGauge(GaugeMaxValue);
    currentAdr = histoCountAdr;
    sendHistoRead(twoByteIndex(model, runState) ? 2 : 1);
}

void TserialModule::sendHistoRead(quint32 length)
{
    // The pager's history addresses: no page of the image layout is skipped.
    QByteArray data;
    const bool longAddress = isSTM32ImageModel(vorlo()->softMode());
    const int width = longAddress ? 4 : 2;
    for (int i = width - 1; i >= 0; --i)
        data.append(char((currentAdr >> (8 * i)) & 0xFF));
    data.append(char(length & 0xFF));
    currentAdr += length;
    FRXFctMachine->initReceive();
    host.incWaitFormProgress(1);
    startTimer();
    vorlo()->makeAndSendTrame(longAddress ? jov::link::fctReadE2P32 : jov::link::fctReadE2P, data);
}

void TserialModule::historyPageReply(quint8 fct, quint32 len)
{
    const TEtat state = etat();
    const int model = vorlo()->softMode();
    const quint8 *frame = FRXFctMachine->serialRXBuffer.data();
    const int width = fct == jov::link::fctReadE2P32 ? 4 : 2;
    const quint32 lenField = len - 2;
    if (lenField < quint32(1 + width))
        return;
    const quint32 address = bigEndian(frame + firstDataIndex, width);
    const quint32 n = lenField - 1 - quint32(width);
    const quint8 *bytes = frame + firstDataIndex + width;
    const bool wide = twoByteIndex(model, state);
    if (currentAdr == histoCountAdr + (wide ? 2 : 1)) {
        // The index.
        if (address != histoCountAdr || n < (wide ? 2u : 1u))
            return;
        stopTimer();
        if (wide) {
            histoIndex = quint16(bigEndian(bytes, 2));
        } else if (state != EReadEventHisto && model != SMVorloButton) {
            // Message histories mark a valid index with the top bits 01.
            if ((bytes[0] & 0xC0) != 0x40) {
                endDialogueWithText(98, smtInformation);
                return;
            }
            histoIndex = bytes[0] & 0x3F;
        } else {
            histoIndex = bytes[0];
        }
        currentAdr = histoStart;
    } else {
        const quint32 start = currentAdr - pageLength;
        if (address != start || n < std::min<quint32>(pageLength, histoEnd - start))
            return; // not the page asked (a late copy): the reply timer runs on
        stopTimer();
        const quint32 count = std::min<quint32>(pageLength, histoEnd - start);
        std::copy_n(bytes, count, histoBuffer.begin() + (start - histoStart));
    }
    if (currentAdr >= histoEnd) {
        currentAdr = 0;
        if (!serialNumberText.isEmpty()) {
            showHisto(state);
            return;
        }
        vorlo()->askSerialNumber();
        startTimer();
        return;
    }
    sendHistoRead(pageLength);
}

void TserialModule::showHisto(TEtat historyState)
{
    FOutcome.success = true;
    setEtat(ERepos);
    waitUntilIdle();
    host.viewHisto(serialNumberText, historyState != EReadEventHisto, historyState == EReadHistoTX);
}

// --- Serial number ----------------------------------------------------------------------------

void TserialModule::RXFctMachineReadSNFct(quint8, quint32 len)
{
    const TEtat state = etat();
    const bool history = state == EReadEventHisto || state == EReadHisto || state == EReadHistoTX;
    if (!history && state != EReadSerialNumber)
        return;
    const quint8 *frame = FRXFctMachine->serialRXBuffer.data();
    const quint32 dataCount = len >= 3 ? len - 3 : 0;
    if (dataCount < 1)
        return;
    const quint32 n = std::min<quint32>(frame[firstDataIndex], dataCount - 1);
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(frame + firstDataIndex + 1), int(n));
    stopTimer();
    serialNumberText = text.section(QLatin1Char('!'), 0, 0);
    if (history)
        showHisto(state);
    else
        endDialogueWithSuccess(106, QLatin1Char(' ') + serialNumberText);
}

// --- Sigfox settings ---------------------------------------------------------------------------

void TserialModule::RXFctMachineGeneralSettingsFCT(quint8, quint32 len)
{
    const TEtat state = etat();
    if (state != ESigfoxReadParams && state != ESigfoxWriteParams)
        return;
    stopTimer();
    const QByteArray frame(reinterpret_cast<const char *>(FRXFctMachine->serialRXBuffer.data()),
                           qsizetype(std::min<quint32>(len + 3, TRXFctMachine::rxBufferSize)));
    logSecretDataLength(QStringLiteral("Sigfox settings reply"), frame.size() > 1 ? quint8(frame.at(1)) - 1 : 0);
    FOutcome.success = true;
    setEtat(ERepos);
    if (state == ESigfoxReadParams)
        host.SIGFOXParamsActionEndExecute(frame);
    else
        host.SIGFOXParamsActionVerifyExecute(frame);
}
