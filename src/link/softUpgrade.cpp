/*
 * Replaces the software of a connected pager: checks that the loaded file suits the pager,
 * switches it to its bootloader, compares processor data, then writes the flash page by page and
 * asks for the mark. Replies arrive through handlers registered with the dispatcher, and its state
 * decides whether a reply counts: ESoft for bootloader entry, EWriteSoft for pages. flashAdr holds
 * the page in progress and links sending to checking. The first page goes out over the normal
 * receive path; later ones are written and answered synchronously when the port can be opened
 * without its receive thread.
 */
#include "softUpgrade.h"

#include "device/vorlo.h"
#include "link/RXFctMachine.h"
#include "link/SerialVorlo.h"
#include "link/dialogueCommon.h"
#include "link/softFileBinding.h"
#include "services/switches.h"
#include "link/vorlo.h"
#include "platform/timer.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <vector>

using jov::link::firstDataIndex;
using jov::link::highSpeed;
using jov::link::normalSpeed;
using jov::link::productIdText;

namespace {

// Message types of the boxes.
constexpr int msgError = 1;
constexpr int msgConfirmation = 3;
constexpr int resultYes = 6;

constexpr quint8 fctPageInBootloader = 20;
// Page replies: LEN of the long form (address and two 32-bit sums).
constexpr quint32 longPageReplyLen = 13;
// The synchronous page reply: the long form is 18 bytes; a reply shorter
// than 15 bytes is the short form.
constexpr quint32 syncReplyBytes = 18;
constexpr quint32 syncReplyRoom = 20;
constexpr quint32 shortSyncReply = 15;
constexpr int normalReplyTimeoutMs = 2000;
// A file whose refVorlo has this value passes the product check for every model, even a negative
// one.
constexpr quint32 anyProduct = 0xFFFFFFFF;

// "0x..." as hexadecimal, anything else as a decimal number.
bool numberOfText(const QString &text, quint32 &value)
{
    // The prefix is rebuilt in lower case, so "0X1F" reaches the converter as "0x1F".
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return jov::link::hexToCardinal(QStringLiteral("0x") + trimmed.mid(2), value);
    return jov::link::decToCardinal(trimmed, value);
}

// Byte k of a fuses text "0x" + two hexadecimal digits per byte.
bool fuseByte(const QString &fuses, int k, quint8 &value)
{
    if (!fuses.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return false;
    // For "0xFFD9E2", k = 1 takes the two digits at position 4, "D9". A text that is too short
    // yields fewer than two digits and fails the size test below, even when the one digit left is
    // valid.
    const QString digits = fuses.mid(2 + 2 * k, 2);
    bool ok = false;
    const uint byte = digits.toUInt(&ok, 16);
    value = quint8(byte);
    return ok && digits.size() == 2;
}

quint32 littleEndian32(const quint8 *bytes)
{
    // Bytes 10 01 00 00 (hex) give 0x110, or 272. The two sums in a long page reply are read this
    // way, while the address before them is big endian.
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
}

quint32 bigEndian32(const quint8 *bytes)
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

QString bytesAsHex(const quint8 *bytes, quint32 count)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(count)).toHex().toUpper());
}

} // namespace

TsoftUpgrade::TsoftUpgrade(TsoftUpgradeHost &hostRef, TRXFctMachine &dispatcher, TTimer &replyTimer)
    : host(hostRef), rx(dispatcher), timer(replyTimer)
{
    // The handlers capture this, so the object must stay alive at the same address for as long as
    // the dispatcher can call them. The three page events share one handler, which tells them
    // apart by the function code it receives.
    rx.setOnGotoBootloaderFct([this](quint8 fct, quint32 len) { RXFctMachineGotoBootloaderFct(fct, len); });
    const TRXFctHandler page = [this](quint8 fct, quint32 len) { RXFctMachineWriteFlashFCT(fct, len); };
    rx.setOnWriteFlashFCT(page);
    rx.setOnWriteFlashFCT2(page);
    rx.setOnWriteFlashAdrInBLFCT(page);
}

TVorlo *TsoftUpgrade::vorlo() const
{
    return host.currentVorlo();
}

TSerialVorlo *TsoftUpgrade::port() const
{
    return vorlo()->serialPort();
}

void TsoftUpgrade::setEtat(int state)
{
    rx.setEtat(TEtat(state));
}

void TsoftUpgrade::startTimer(int intervalMs)
{
    // Zero or a negative value keeps the interval last set, so a special interval stays in force
    // until another one replaces it.
    if (intervalMs > 0)
        timer.setInterval(intervalMs);
    timer.setEnabled(true);
}

void TsoftUpgrade::stopTimer()
{
    timer.setEnabled(false);
}

// --- Rules -------------------------------------------------------------------------------------

bool TsoftUpgrade::isFlashPageEmpty(std::span<const quint8> flash, quint32 adr, quint32 size)
{
    // An address past the buffer counts as empty, and a page cut off by the end of the buffer is
    // judged by the bytes that exist.
    if (adr >= flash.size())
        return true;
    const auto page = flash.subspan(adr, std::min<size_t>(size, flash.size() - adr));
    return std::all_of(page.begin(), page.end(), [](quint8 b) { return b == 0xFF; });
}

int TsoftUpgrade::countUsedFlashPages(std::span<const quint8> flash, quint32 pageSize)
{
    // Counting stops at the first empty page, so data after a gap is not counted. With 128-byte
    // pages, data in pages 0 to 2 and 5 and page 3 erased, the result is 3. A trailing partial
    // page is left out by the division.
    if (pageSize == 0)
        return 0;
    const quint32 pages = quint32(flash.size()) / pageSize;
    quint32 used = 0;
    while (used < pages && !isFlashPageEmpty(flash, used * pageSize, pageSize))
        ++used;
    return int(used);
}

bool TsoftUpgrade::softFileNameFitsPager(const QString &fileName, const QString &pagerName, int model,
                                         const QString &productIdField)
{
    // name starts as the pager's own name and may be replaced by a variant that the file name
    // begins with. lengthAccepted is set where the prefix alone is enough, so what follows it in
    // the file name is not measured.
    QString name = pagerName;
    bool lengthAccepted = false;
    const QString altName = QString::fromLatin1(softModeAltNames[model]);
    if (fileName.startsWith(QLatin1String("zn3G")) && model == SMVorlo3_128_3G) {
        name = QStringLiteral("zn3G");
    } else if (fileName.startsWith(QLatin1String("zn4G")) && model == SMVorlo4G_128) {
        name = QStringLiteral("zn4G");
    }
    if (!altName.isEmpty() && fileName.startsWith(altName)) {
        name = altName;
        lengthAccepted = true;
    } else if (fileName.startsWith(QLatin1String("VorloESPION")) && productIdField == QLatin1String("10")) {
        name = QStringLiteral("VorloESPION");
        lengthAccepted = true;
    } else if (fileName.startsWith(QLatin1String("VorloWPe"))
               && (name == QLatin1String("VorloW") || name == QLatin1String("VorloWs"))) {
        name = QStringLiteral("VorloWPe");
    }

    qsizetype compared = name.size();
    if (!lengthAccepted) {
        // The name part of the file name ends at its first blank (positions
        // counted from 1, as the file names were made).
        compared = fileName.indexOf(QLatin1Char(' '));
        // The index of the blank equals the length of the part before it, so "VorloW 1" gives 6
        // and matches the name "VorloW". For SMVorloWP128 an 'e' just before the blank is dropped:
        // a blank at 8 then gives 7. Otherwise the first dash ends the name, and without a dash
        // the length becomes 0, which no non-empty name can match.
        if (compared != name.size()) {
            if (model == SMVorloWP128 && compared >= 1 && compared <= fileName.size()
                && fileName.at(compared - 1) == QLatin1Char('e'))
                --compared;
            else
                compared = fileName.indexOf(QLatin1Char('-'));
            compared = std::max<qsizetype>(compared, 0);
        }
        if ((model == SMVorloWP128 && fileName.startsWith(name + QLatin1Char('e')))
            || (name == QLatin1String("VorloWF") && fileName.startsWith(QLatin1String("VorloWFlex "))))
            compared = name.size();
    }
    // Product id "10" accepts any file name, whatever the comparison above gave.
    if (productIdField == QLatin1String("10"))
        return true;
    return fileName.startsWith(name) && compared == name.size();
}

bool TsoftUpgrade::softFileFitsPagerModel(quint32 refVorlo, int model)
{
    // This test comes before the range check, so a file for any product is accepted even when the
    // pager's model is unknown (negative).
    if (refVorlo == anyProduct)
        return true;
    if (model < 0 || model >= softModeCount)
        return false;
    // Besides an exact match, three pairs are allowed: product 18 for SMVorloWP128, 12 for
    // SMVorlo3r2, and the SMVorloVesk product for SMVorloVeskSFX.
    return softModeProductIds[model] == refVorlo || (model == SMVorloWP128 && refVorlo == 18)
        || (refVorlo == 12 && model == SMVorlo3r2)
        || (refVorlo == softModeProductIds[SMVorloVesk] && model == SMVorloVeskSFX);
}

// --- Version reply ------------------------------------------------------------------------------

QString TsoftUpgrade::loadedSoftName() const
{
    const TVorloSoftFile &file = host.softFile();
    return QLatin1Char('(') + file.softName() + QLatin1Char(' ') + file.version() + QLatin1Char(')');
}

bool TsoftUpgrade::fitFileToPager(int pagerModel, bool allowSpeedRestart)
{
    // When this fails, the file is read again for the pager's real model. A false result means
    // that the dialogue has already been ended or a speed change requested, so callers must simply
    // return.
    if (softFileFitsPagerModel(host.softFile().refVorlo(), pagerModel))
        return true;
    host.setSelectedSoftName(QString());
    if (pagerModel < 0 || !loadSoftFileForPager(TSoftMode(pagerModel))) {
        host.endDialogueWithText(104, msgError);
        return false;
    }
    if (allowSpeedRestart && port()->baudRate() == highSpeed) {
        // Loading took its time: the link starts again from normal speed.
        port()->setBaudRate(normalSpeed);
        host.askSpeedUp();
        return false;
    }
    return true;
}

void TsoftUpgrade::versionReply(const QString &pagerSoftName, const QString &productIdField, int pagerModel)
{
    const int model = vorlo()->softMode();
    // The name is compared with the model in use, before anything is reloaded. The product check
    // that follows uses the model the pager reported and may load the file anew.
    if (!softFileNameFitsPager(host.softFileName(), pagerSoftName, model, productIdField)) {
        host.endDialogueWithText(109, msgError);
        return;
    }
    if (!fitFileToPager(pagerModel, true))
        return;
    host.setSelectedSoftName(loadedSoftName());
    enterBootloader();
}

void TsoftUpgrade::bootloaderReply(const QString &productIdField, quint32 revision)
{
    const int selected = vorlo()->softMode();
    int pagerModel = TVorlo::modelOfProductId(productIdField);
    // The SMVorloWFlex product id is taken as SMVorloWPFAS when that model is in use; the id alone
    // would not lead to it.
    if (selected == SMVorloWPFAS && productIdField == productIdText(SMVorloWFlex))
        pagerModel = SMVorloWPFAS;
    if (productIdField == QLatin1String("12"))
        pagerModel = SMVorlo3r2;
    if (pagerModel < 0) {
        // The expert may still upgrade it as the model in use.
        if (!expertMode) {
            host.endDialogueWithText(107, msgError);
            return;
        }
        const QString question = getApplicationString(107) + QLatin1Char('\r') + getApplicationString(108);
        if (host.showDialogueMessage(question, msgConfirmation) != resultYes) {
            host.noteDialogueText(107);
            host.endDialogueWithMessage(QString(), msgError);
            return;
        }
        pagerModel = selected;
    }
    if (!fitFileToPager(pagerModel, false))
        return;
    host.setSelectedSoftName(loadedSoftName());
    // A pager of another model than the one in use needs the host's consent, even when the file
    // suits it.
    if (pagerModel != selected && !host.pagerModelAccepted(pagerModel)) {
        host.endDialogueWithText(107, msgError);
        return;
    }
    // From this revision on, high speed is requested first unless the link already has it.
    // Revision 150 enters the bootloader at once for SMVorlo3Flex, but asks for the speed change
    // for other models.
    const quint32 fastRevision = selected == SMVorlo3Flex ? 200 : 100;
    if (revision < fastRevision || port()->baudRate() == highSpeed)
        enterBootloader();
    else
        host.askSpeedUp();
}

void TsoftUpgradeHost::endDialogueWithText(int number, int msgDlgType)
{
    endDialogueWithMessage(getApplicationString(number), msgDlgType);
}

void TsoftUpgrade::enterBootloader()
{
    // The state is set before the request goes out, because the reply handler ignores a bootloader
    // reply in any state but ESoft.
    setEtat(ESoft);
    vorlo()->sendGotoBootloader(false);
    startTimer();
}

void TsoftUpgrade::progProtectionError()
{
    // The reply time must not run out while the question waits for an answer; a yes starts the
    // timer again.
    stopTimer();
    const QString question = getApplicationString(125) + QLatin1Char(' ') + getApplicationString(3);
    if (host.showDialogueMessage(question, msgConfirmation) == resultYes) {
        rx.setEtatWithOutEvent(ESoft);
        startTimer();
        vorlo()->sendGotoBootloader(true);
    } else {
        host.noteDialogueText(125);
        setEtat(ERepos);
    }
}

void TsoftUpgrade::showError(int textNumber)
{
    // Unlike endDialogueWithText, this leaves the dialogue open, so the caller must choose the
    // next state itself.
    host.noteDialogueText(textNumber);
    host.showDialogueMessage(getApplicationString(textNumber), msgError);
}

// --- Bootloader entry -----------------------------------------------------------------------------

bool TsoftUpgrade::checkProcessor(const quint8 *data, quint32 dataLength)
{
    const TVorloSoftFile &file = host.softFile();
    const int model = vorlo()->softMode();
    const bool stm32Image = isSTM32ImageModel(model);
    // Signature (3 or 4 bytes), fuses at offsets 3..5, lock at offset 6.
    constexpr quint32 replyBytes = 7;
    quint32 expected = 0;
    // Seven bytes are required because the lock byte is read at offset 6. A file whose processor
    // text is not a number is refused like a wrong signature.
    if (dataLength < replyBytes || !numberOfText(file.cpu(), expected)) {
        showError(121);
        return false;
    }
    // Three signature bytes 1E 97 02 form 0x1E9702; STM32 images use four bytes, highest first.
    const quint32 signature = stm32Image ? bigEndian32(data)
                                         : quint32(data[0]) << 16 | quint32(data[1]) << 8 | data[2];
    // A wrong signature ends the check at once, whereas fuse and lock differences are each
    // reported and the check goes on, so the user sees them all.
    if (signature != expected) {
        showError(121);
        return false;
    }
    bool ok = true;
    if (softModeCPUs[model] == CPU_ATMega) {
        for (int k = 0; k < 3; ++k) {
            quint8 want = 0;
            const bool known = fuseByte(file.fuses(), k, want);
            quint8 got = data[3 + k];
            if (known && got != want) {
                // Bit 0 of the second fuse byte is ignored in one direction only: with 0xD8
                // wanted, 0xD9 is accepted, but with 0xD9 wanted, 0xD8 is still an error.
                if (k == 1 && inSoftModeSet(fuseBit0FreeModels, model) && !(want & 1))
                    got &= quint8(~1u);
                // The two lowest bits of the third byte are taken from the wanted value: with 0xFD
                // wanted, a read 0xFE becomes 0xFD and passes.
                if (k == 2 && softModeE2PModes[model] == modeVorlo3)
                    got = quint8((got & ~3u) | (want & 3u));
            }
            if (!known || got != want) {
                showError(122);
                ok = false;
            }
        }
    }
    if (!stm32Image) {
        quint32 lock = 0;
        if (!numberOfText(file.locks(), lock) || lock != data[6]) {
            showError(123);
            ok = false;
        }
    }
    return ok;
}

quint32 TsoftUpgrade::flashEnd() const
{
    const TVorloSoftFile &file = host.softFile();
    // Both sizes are in kilobytes and the result is the first address past the end: 128 + 8 gives
    // 139264.
    return (file.flashSize() + file.bootFlashSize()) * 1024;
}

void TsoftUpgrade::RXFctMachineGotoBootloaderFct(quint8, quint32 len)
{
    // A late or repeated reply in another state is dropped, so it cannot restart the writing at
    // page 0.
    if (rx.etat() != ESoft)
        return;
    stopTimer();
    const TVorloSoftFile &file = host.softFile();
    const quint32 pageSize = file.flashPageSize();
    const TFlashBuffer &flash = host.flashBuffer();
    // A file without pages, or with pages larger than a frame carries, has
    // nothing the bootloader could be given.
    const bool fileUsable = pageSize > 0 && pageSize + 10 <= quint32(TVorlo::softPageFrameSize) && flashEnd() > 0;
    if (!fileUsable)
        showError(104);
    else
        GaugeMaxValue = vorlo()->softMode() == SMVorloButton
            ? countUsedFlashPages(flash, pageSize)
            : int(flashEnd() / pageSize);
    // Shorter replies give 0 instead of wrapping around to a huge unsigned length, and
    // checkProcessor then refuses them.
    const quint32 dataLength = len >= 3 ? len - 3 : 0;
    if (!fileUsable || !checkProcessor(rx.serialRXBuffer.data() + firstDataIndex, dataLength)) {
        // The pager's acknowledgement ends the dialogue; without one the
        // reply time-out does.
        setEtat(EReset);
        vorlo()->sendExitBootloader();
        startTimer();
        return;
    }
    // State and address must be in place before the page is sent: the page handler acts only in
    // EWriteSoft and compares the address in the reply with flashAdr.
    setEtat(EWriteSoft);
    host.setWaitFormGauge(GaugeMaxValue);
    flashAdr = 0;
    vorlo()->sendSoftPage(0, flash, pageSize);
    // The first page has its own time limit; the page handler recognises this interval and puts
    // the normal one back.
    startTimer(firstPageTimeoutMs);
}

// --- Flash pages ----------------------------------------------------------------------------------

bool TsoftUpgrade::writesBootSection() const
{
    return dynamic_cast<const TVorloATMega *>(vorlo()) || dynamic_cast<const TVorloATXMega *>(vorlo());
}

bool TsoftUpgrade::inBootSection(quint32 adr) const
{
    const TVorloSoftFile &file = host.softFile();
    // The file's bounds are doubled to compare with flashAdr, and both ends belong to the section.
    // The 64-bit arithmetic keeps the doubling from overflowing. A start of 0xF000 gives 0x1E000.
    return quint64(adr) >= quint64(file.bootStart()) * 2 && quint64(adr) <= quint64(file.bootEnd()) * 2;
}

bool TsoftUpgrade::pageReplyOk(quint8 fct, quint32 len, bool &resent)
{
    // resent tells the caller that a false result is not final: the host took up the retry and
    // another reply is to be awaited.
    resent = false;
    const quint8 *frame = rx.serialRXBuffer.data();
    // len counts two bytes more than the LEN field of the frame. At least 5 is needed here to
    // cover the function code and the four address bytes.
    const quint32 lenField = len >= 2 ? len - 2 : 0;
    if (lenField < 5 || bigEndian32(frame + firstDataIndex) != flashAdr)
        return false;
    // Code 20 carries no sums to compare, so the matching address is enough.
    if (fct == fctPageInBootloader)
        return true;
    const quint32 pageSize = host.softFile().flashPageSize();
    const TFlashBuffer &flash = host.flashBuffer();
    quint32 sum = 0;
    quint32 weighted = 0;
    for (quint32 i = 0; i < pageSize; ++i) {
        const quint64 at = quint64(flashAdr) + i;
        const quint8 byte = at < flash.size() ? flash[size_t(at)] : 0xFF;
        sum += byte;
        // The second sum weights each byte by its position, so swapped bytes show up as well: 1,
        // 2, 3 give 6 and 14, while 2, 1, 3 give 6 and 13. Bytes beyond the buffer count as
        // erased, 0xFF.
        weighted += (i + 1) * byte;
    }
    const quint8 *sums = frame + firstDataIndex + 4;
    // Codes 9 and 10 carry at least the 8-bit sum after the address.
    const bool sumsOk = lenField < longPageReplyLen
        ? lenField > 5 && quint8(sum) == sums[0]
        : littleEndian32(sums) == sum && littleEndian32(sums + 4) == weighted;
    if (sumsOk)
        return true;
    // A retry is tried only while the receive path is open; in synchronous mode a wrong sum fails
    // the page directly.
    if (!port()->openedWithoutRXThread() && host.retryLastFrame())
        resent = true;
    return false;
}

void TsoftUpgrade::failPage()
{
    // The pager's acknowledgement of its restart comes through the receive
    // path.
    if (port()->openedWithoutRXThread())
        port()->open();
    // Leaving EWriteSoft first makes the page handler ignore any page reply that still comes in
    // while the error box is open.
    setEtat(EReset);
    showError(124);
    vorlo()->sendExitBootloader();
    startTimer();
}

void TsoftUpgrade::sendMark()
{
    // Synchronous writing may have left the port without its receive path, so it is reopened
    // before the mark is requested.
    if (port()->openedWithoutRXThread())
        port()->open();
    setEtat(EMarkSoft);
    vorlo()->askMarkSoft();
    startTimer(markTimeoutMs);
}

void TsoftUpgrade::RXFctMachineWriteFlashFCT(quint8 fct, quint32 len)
{
    // Each turn of the loop checks one reply, moves flashAdr on and sends the next page. In
    // synchronous mode writePageSynchronously overwrites fct and len with the new reply, so one
    // call can write all the remaining pages; otherwise the call ends after sending and the next
    // reply enters here again.
    if (rx.etat() != EWriteSoft)
        return;
    bool skipped = false;
    for (;;) {
        stopTimer();
        if (timer.Interval() == firstPageTimeoutMs)
            timer.setInterval(normalReplyTimeoutMs);
        host.incWaitFormProgress(1);
        // A skipped page has no reply, and fct and len still describe an earlier page, so checking
        // them against flashAdr would fail.
        if (!skipped) {
            bool resent = false;
            if (!pageReplyOk(fct, len, resent)) {
                if (!resent)
                    failPage();
                return;
            }
        }
        const quint32 pageSize = host.softFile().flashPageSize();
        // The end test sits inside the loop so that a boot section reaching the end of the flash
        // leads to the mark. With 256-byte pages, a section from 0x1E000 and an end of 0x20000,
        // the step after 0x1DF00 runs through to 0x20000.
        do {
            flashAdr += pageSize;
            if (flashAdr >= flashEnd()) {
                sendMark();
                return;
            }
        } while (writesBootSection() && inBootSection(flashAdr));
        if (!writePageSynchronously(fct, len, skipped))
            return;
    }
}

bool TsoftUpgrade::writePageSynchronously(quint8 &fct, quint32 &len, bool &skipped)
{
    // True means that the caller's loop may go on, with a reply in fct and len or with skipped
    // set. False means that it must return, because the next step comes from the receive path, the
    // timer or an ended dialogue.
    TSerialVorlo *cradle = port();
    const TFlashBuffer &flash = host.flashBuffer();
    const quint32 pageSize = host.softFile().flashPageSize();
    // The first call switches the port to synchronous mode; later calls find it so and do not open
    // it again.
    if (!cradle->openedWithoutRXThread() && !cradle->openWithOutRXThread()) {
        // No synchronous mode: the page goes out with the receive path.
        vorlo()->sendSoftPage(flashAdr, flash, pageSize);
        startTimer();
        return false;
    }
    quint8 *reply = rx.serialRXBuffer.data();
    bool nosend = true;
    const quint32 count =
        vorlo()->writeSoftPage(flashAdr, flash, true, nosend, syncReplyRoom, reply, syncReplyBytes, pageSize);
    if (nosend) {
        // An erased page the bootloader erases by itself: not sent at all.
        skipped = true;
        return true;
    }
    skipped = false;
    cradle->addSerialLog(count > 0 ? cradle->portName() + QStringLiteral(" read : ") + bytesAsHex(reply, count)
                                   : QStringLiteral("No receive"));
    QCoreApplication::processEvents();
    // Events handled just above can change the state, so it is tested again before the reply is
    // used.
    if (rx.etat() != EWriteSoft)
        return false; // the dialogue ended meanwhile (the line was cut)
    const bool framed = count > 2 && reply[0] == TVorlo::STX;
    const quint8 code = reply[2];
    const bool longReply = framed && count == syncReplyBytes && (code == 9 || code == 10)
        && reply[count - 3] == TVorlo::ETX && reply[count - 1] == TVorlo::EOT;
    // Replies of 15 to 17 bytes fit neither form and are refused, as is a long one without its
    // closing marks.
    const bool shortReply = framed && count < shortSyncReply && (code == 9 || code == 10 || code == 20);
    if (longReply || shortReply) {
        fct = code;
        // This restores the counting that pageReplyOk expects: a long reply with LEN 13 gives 15,
        // from which it takes 2 again.
        len = quint32(reply[1]) + 2;
        return true;
    }
    // Whatever came is kept for the developer, and the link counts as cut.
    const bool paused = cradle->stopSeriallog;
    // The log pause is lifted for this one entry and then put back as it was.
    cradle->stopSeriallog = false;
    cradle->addSerialLog(QStringLiteral("RXBuff ") + bytesAsHex(reply, std::min(count, syncReplyRoom)));
    cradle->stopSeriallog = paused;
    startTimer();
    timer.fire();
    return false;
}

// --- Reloading the file ----------------------------------------------------------------------------

bool TsoftUpgrade::testSoftFileProductId(TVorloSoftFile *, quint32 id) const
{
    // upgradeModel is the model set by loadSoftFileForPager just before loading, not the one
    // selected in the program.
    return id == softModeProductIds[upgradeModel];
}

bool TsoftUpgrade::testSoftFileName(TVorloSoftFile *, const QString &name) const
{
    return TVorlo::softNameMatchesMode(name, upgradeModel);
}

bool TsoftUpgrade::loadSoftFileForPager(TSoftMode model)
{
    TVorloE2P *image = vorlo()->EEPROM();
    const quint32 logoSize = quint32(image->logoE2P_width()) * image->logoE2P_lines()
        + quint32(image->logo2E2P_width()) * image->logo2E2P_lines();
    TVorloSoftFile &file = host.softFile();
    // The old logo position and the flash contents must be taken before loading, which replaces
    // both; the copy also serves to undo a failed load.
    const quint32 oldLogoStart = file.logoStart();
    TFlashBuffer &flash = host.flashBuffer();
    const std::vector<quint8> saved(flash.begin(), flash.end());
    // Bytes that the new file does not set then read as erased flash, not as remains of the
    // previous file.
    flash.fill(0xFF);
    upgradeModel = model;

    const QString path = QDir(host.softFolder(vorlo()->softMode())).filePath(host.softFileName());
    const auto testId = file.onTestId;
    const auto testName = file.onTestSoftName;
    file.onTestId = [this](TVorloSoftFile *sender, quint32 id) { return testSoftFileProductId(sender, id); };
    file.onTestSoftName = [this](TVorloSoftFile *sender, const QString &name) {
        return testSoftFileName(sender, name);
    };
    TSoftFileError error = XSF_OK;
    const bool loaded = file.load(path, flash.data(), quint32(flash.size()), error);
    // The host's own tests are put back whether or not loading worked, so later loads do not use
    // the upgrade's model.
    file.onTestId = testId;
    file.onTestSoftName = testName;

    if (!loaded) {
        std::copy(saved.begin(), saved.end(), flash.begin());
        return false;
    }
    // The logos edited for the upgrade move to the new file's logo area.
    const quint32 newLogoStart = file.logoStart();
    const quint64 from = oldLogoStart;
    const quint64 to = newLogoStart;
    // room is the smaller number of bytes left after the logo start in the two buffers; the inner
    // minimums keep the subtractions from going below zero. With 131072 bytes of flash and a new
    // start of 130048, at most 1024 bytes are copied, even for larger logos.
    const quint64 room = std::min<quint64>(flash.size() - std::min<quint64>(to, flash.size()),
                                           saved.size() - std::min<quint64>(from, saved.size()));
    const quint64 count = std::min<quint64>(logoSize, room);
    std::copy_n(saved.begin() + qsizetype(from), size_t(count), flash.begin() + qsizetype(to));
    return true;
}
