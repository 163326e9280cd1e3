/*
 * Builds the frames sent to a pager, hands them to the serial port and keeps the memory image of
 * the current model. A request goes through makeFrame and send() to the port, while firmware pages
 * are framed by getSoftPage, whose length byte follows its own rule. Bytes read from the pager are
 * first collected in tamponEEPROM by readE2P and reach the image FE2P only in readE2PFinalization,
 * so that call must come after the last piece. The family classes at the end choose the image type
 * and the accepted marks. Their setSoftMode silently keeps the old model when the requested one is
 * not theirs, so callers must check the mode afterwards.
 */
#include "vorlo.h"

#include "SerialVorlo.h"
#include "dialogueCommon.h"
#include "device/VorloWFAS.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "device/vorloATMega.h"
#include "device/vorloATXMega.h"
#include "device/vorloSTM32.h"

#include <algorithm>
#include <cstring>

using namespace jov::link;

// The staging buffer and the image must have the same capacity, because readE2PFinalization copies
// one onto the other from offset 0.
static_assert(TVorlo::tamponSize == TVorloE2P::E2P_MAXSIZE);

namespace {

// The largest firmware page a 528-byte frame carries.
constexpr quint32 maxSoftPage = TVorlo::softPageFrameSize - TVorlo::frameOverhead - 5;
// A firmware page up to this length is sent with code 9 and its true LEN.
constexpr quint32 maxShortSoftPage = 250;

// The most significant byte goes first: 0x1DD2 in 4 bytes becomes 00 00 1D D2. Bits above the
// requested width are dropped.
void appendBigEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A complete frame with the given LEN byte (which the caller may set against
// the rule, as the firmware frames do).
QByteArray frameWithLen(quint8 len, quint8 fct, const QByteArray &data)
{
    QByteArray frame;
    frame.reserve(data.size() + TVorlo::frameOverhead + 1);
    frame.append(char(TVorlo::STX));
    frame.append(char(len));
    frame.append(char(fct));
    frame.append(data);
    frame.append(char(TVorlo::ETX));
    // The sum covers everything from STX to ETX inclusive, so it must be computed after ETX is
    // appended and before EOT.
    frame.append(char(TVorlo::checksum(reinterpret_cast<const quint8 *>(frame.constData()),
                                       quint32(frame.size()))));
    frame.append(char(TVorlo::EOT));
    return frame;
}

// A frame by the rule (LEN = 1 + data bytes); empty when LEN would not fit
// its byte, so that no frame with a wrong length ever leaves.
QByteArray makeFrame(quint8 fct, const QByteArray &data)
{
    // LEN counts the function code too, so 254 data bytes give LEN 255 and are the most a frame
    // takes. The empty result is harmless to callers because send() ignores a length of 0.
    if (data.size() + 1 > 255)
        return {};
    return frameWithLen(quint8(data.size() + 1), fct, data);
}

// A password padded with 0xFF to its field; all 0xFF when it is too long.
QByteArray passwordField(const QByteArray &password, quint8 lgMaxPassword)
{
    QByteArray field(lgMaxPassword, char(0xFF));
    if (password.size() <= lgMaxPassword)
        std::copy(password.cbegin(), password.cend(), field.begin());
    return field;
}

// An empty span counts as erased, since all_of is true when there is nothing to test.
bool isAllErased(std::span<const quint8> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](quint8 b) { return b == 0xFF; });
}

} // namespace

// ---------------------------------------------------------------------------
// TVorlo
// ---------------------------------------------------------------------------

TVorlo::TVorlo(QObject *owner) : QObject(owner)
{
    // The image is created from FSoftMode, so the mode has to be set first. A virtual call made
    // here would not reach a derived class, which is why each family constructor calls its own
    // setSoftMode again.
    TVorlo::setSoftMode(SMVorlo3r2);
    FE2P = TVorloE2P::createAs<TVorloE2P>(FSoftMode);
}

TVorlo::~TVorlo()
{
    if (FSerialPort && FSerialPort->opened())
        FSerialPort->disconnect();
}

// The sum wraps modulo 256: 0xFF followed by 0x02 gives 0x01.
quint8 TVorlo::checksum(const quint8 *buf, quint32 len)
{
    quint8 sum = 0;
    for (quint32 i = 0; i < len; ++i)
        sum = quint8(sum + buf[i]);
    return sum;
}

// Returns the total length of a valid frame at the start of the buffer. The result is 0 both when
// bytes are still missing and when ETX, EOT or the sum is wrong, so 0 alone does not tell which.
// With LEN 1 the frame has 6 bytes: ETX at index 3, the sum of bytes 0 to 3 at index 4, EOT at
// index 5.
quint32 TVorlo::completeFrameLength(const quint8 *bytes, quint32 count)
{
    if (count < 2 || bytes[0] != STX)
        return 0;
    const quint32 length = quint32(bytes[1]) + frameOverhead;
    if (count < length || bytes[length - 3] != ETX || bytes[length - 1] != EOT
        || bytes[length - 2] != checksum(bytes, length - 2))
        return 0;
    return length;
}

// Tells how many leading bytes can be handed on as one piece, 0 meaning that more must arrive
// first. Only the announced length is looked at here; ETX, sum and EOT are left to
// completeFrameLength.
quint32 TVorlo::receivedPieceLength(const quint8 *bytes, quint32 count)
{
    if (count == 0)
        return 0;
    // Stray bytes before an STX form a piece of their own: three of them followed by STX give 3.
    // Without any STX the whole buffer is the piece.
    if (bytes[0] != STX)
        return quint32(std::find(bytes + 1, bytes + count, STX) - bytes);
    if (count < 2)
        return 0;
    // A length of 0 announces no frame: the two bytes go on as they are.
    const quint32 length = bytes[1] == 0 ? 2 : quint32(bytes[1]) + frameOverhead;
    return count >= length ? length : 0;
}

// Changes the mode and forgets the time zone, but leaves the image alone. A caller that changes
// the model must also install a matching image, as acceptModel does.
void TVorlo::setSoftMode(TSoftMode value)
{
    FSoftMode = value;
    FTimeZone.clear();
}

TUsedCPU TVorlo::usedCPU() const
{
    return softModeCPUs[FSoftMode];
}

T_MODE_EEPROM TVorlo::vorloMode() const
{
    return softModeE2PModes[FSoftMode];
}

// Mode and image are both replaced before the event fires, so a handler sees a matching pair. This
// object lets go of the previous image here, so references into it must not be kept across a model
// change.
void TVorlo::acceptModel(TSoftMode value, std::unique_ptr<TVorloE2P> image)
{
    FSoftMode = value;
    FE2P = std::move(image);
    if (OnSoftModeChanged)
        OnSoftModeChanged(this, value);
}

// The mark is compared whole, spaces included: "VW  1.0" has two of them. Derived classes replace
// this list with the marks of their own images.
bool TVorlo::E2POK(const QByteArray &mark)
{
    return mark == "VIII2.3" || mark == "VW  1.0" || mark == "VWs 1.0";
}

bool TVorlo::softNameOK(const QString &name)
{
    return softNameMatchesMode(name, FSoftMode);
}

// The range test must come first, because the model number indexes a table.
bool TVorlo::modelHasDeviceObject(int model)
{
    if (model < 0 || model >= softModeCount)
        return false;
    return softModeRow(model).imageClass != TImageClass::none;
}

// The text must be a plain decimal number. Empty text, other text and an unknown number all give
// -1, and if two models shared an id the lower model number would win.
int TVorlo::modelOfProductId(const QString &productId)
{
    bool ok = false;
    const uint id = productId.toUInt(&ok);
    if (!ok)
        return -1;
    for (int model = 0; model < softModeCount; ++model) {
        if (softModeProductIds[model] == id)
            return model;
    }
    return -1;
}

bool TVorlo::softNameMatchesMode(const QString &name, int model)
{
    if (model < 0 || model >= softModeCount)
        return false;
    // These two names are accepted for one model each without consulting the tables. With any
    // other model they go through the normal comparison below.
    if ((name == QLatin1String("zn3G") && model == SMVorlo3_128_3G)
        || (name == QLatin1String("zn4G") && model == SMVorlo4G_128))
        return true;
    // The table holds two names per model, at 2 × model and 2 × model + 1, so model 3 uses entries
    // 6 and 7. A name that begins with the first is replaced entirely by the second, whatever
    // follows the prefix, and the result must then equal the short name, with or without "-CTRL".
    QString compared = name;
    const QString firstName = QString::fromLatin1(softModeSoftNames[2 * model]);
    // An empty first name names no firmware (models no longer made).
    if (!firstName.isEmpty() && compared.startsWith(firstName))
        compared = QString::fromLatin1(softModeSoftNames[2 * model + 1]);
    const QString shortName = QString::fromLatin1(softModeShortNames[model]);
    return compared == shortName || compared == shortName + QLatin1String("-CTRL");
}

// --- Port ---------------------------------------------------------------------

TNotifyEvent TVorlo::onConnect() const
{
    return FSerialPort ? FSerialPort->onConnect : TNotifyEvent();
}

// The events live in the port object, not here. Without a port the setters of this group drop the
// value and the getters return an empty event, so handlers must be assigned once the port exists.
void TVorlo::setOnConnect(const TNotifyEvent &value)
{
    if (FSerialPort)
        FSerialPort->onConnect = value;
}

TNotifyEvent TVorlo::onDisconnect() const
{
    return FSerialPort ? FSerialPort->onDisconnect : TNotifyEvent();
}

void TVorlo::setOnDisconnect(const TNotifyEvent &value)
{
    if (FSerialPort)
        FSerialPort->onDisconnect = value;
}

TNotifyEvent TVorlo::onConnectFail() const
{
    return FSerialPort ? FSerialPort->onConnectFail : TNotifyEvent();
}

void TVorlo::setOnConnectFail(const TNotifyEvent &value)
{
    if (FSerialPort)
        FSerialPort->onConnectFail = value;
}

TNotifyEvent TVorlo::onDisconnectFail() const
{
    return FSerialPort ? FSerialPort->onDisconnectFail : TNotifyEvent();
}

void TVorlo::setOnDisconnectFail(const TNotifyEvent &value)
{
    if (FSerialPort)
        FSerialPort->onDisconnectFail = value;
}

std::function<void(QObject *, const quint8 *, quint32)> TVorlo::beforeSend() const
{
    return FSerialPort ? FSerialPort->beforeSend : TSerialVorloBeforeSendEvent();
}

void TVorlo::setBeforeSend(const std::function<void(QObject *, const quint8 *, quint32)> &value)
{
    if (FSerialPort)
        FSerialPort->beforeSend = value;
}

bool TVorlo::connected() const
{
    return FSerialPort && FSerialPort->opened();
}

// Having no port counts as success, as does a port already open. Use connected() to learn whether
// a port is really open.
bool TVorlo::connect()
{
    if (!FSerialPort || FSerialPort->opened())
        return true;
    return FSerialPort->connect();
}

bool TVorlo::disconnect()
{
    if (!FSerialPort || !FSerialPort->opened())
        return true;
    return FSerialPort->disconnect();
}

// The length test is what makes an empty frame from makeFrame mean that nothing is sent.
void TVorlo::send(const quint8 *buf, quint32 len)
{
    if (FSerialPort && len > 0)
        FSerialPort->send(buf, len);
}

void TVorlo::send(const QByteArray &frame)
{
    send(reinterpret_cast<const quint8 *>(frame.constData()), quint32(frame.size()));
}

void TVorlo::sendRetry(const quint8 *buf, quint32 len)
{
    if (FSerialPort)
        FSerialPort->sendRetry(buf, len);
}

void TVorlo::sendFrame(quint8 fct, const QByteArray &data)
{
    send(makeFrame(fct, data));
}

// --- Frame builders -------------------------------------------------------------

QByteArray TVorlo::getAskVorloVersionString(quint8 lgMaxPassword, const QByteArray &password)
{
    return makeFrame(fctAskVersion, passwordField(password, lgMaxPassword));
}

void TVorlo::askVorloVersion(quint8 lgMaxPassword, const QByteArray &password)
{
    send(getAskVorloVersionString(lgMaxPassword, password));
}

// Selects the 4-byte address form and its own function codes for memory reads and writes; the
// other models get 2-byte addresses, which reach 64 KiB.
bool TVorlo::hasLongAddresses() const
{
    return isSTM32ImageModel(FSoftMode);
}

// Moves the caller's address past whole pages that the image excludes and reports their number in
// one event. With pages of 128 bytes, adr 256 and two excluded pages, adr becomes 512 and the
// event carries 2.
void TVorlo::skipExcludedPages(quint32 &adr, quint32 lg, const TNotifyCountEvent &report)
{
    // The pages of 32 bytes never skip; a page of no bytes cannot advance.
    if (lg == 32 || lg == 0)
        return;
    const quint32 imageEnd = quint32(FE2P->E2P_size());
    int skipped = 0;
    // The image end bounds the loop, so adr can finish at or beyond the end when the last pages
    // are excluded.
    while (adr < imageEnd && FE2P->isExcludedE2PArea(adr, adr + lg - 1)) {
        adr += lg;
        ++skipped;
    }
    if (skipped > 0 && report)
        report(this, skipped);
}

// adr is the caller's running position: on return it already names the page after the one
// requested, before any reply has come. The caller must therefore remember the requested address
// itself if it has to check the reply.
void TVorlo::sendReadE2P(quint32 &adr, quint32 lg)
{
    skipExcludedPages(adr, lg, onExcludeE2PPageForRead);
    QByteArray data;
    quint8 fct = fctReadE2P;
    if (hasLongAddresses()) {
        fct = fctReadE2P32;
        appendBigEndian(data, adr, 4);
    } else {
        appendBigEndian(data, adr & 0xFFFF, 2);
    }
    // The length travels in one byte, so a page of 256 bytes is announced as 0 while adr still
    // advances by 256.
    data.append(char(lg & 0xFF));
    const QByteArray frame = makeFrame(fct, data);
    adr += lg;
    if (onE2PPageRead)
        onE2PPageRead(this);
    send(frame);
}

// Sends one page from source, or from the image itself when source is null. As with reading, adr
// advances past the page when the frame is sent, not when the pager acknowledges it.
void TVorlo::writeE2P(quint8 nivFctForVorlo, quint32 &adr, const quint8 *source, quint32 lg)
{
    skipExcludedPages(adr, lg, onExcludeE2PPageForWrite);
    if (!source) {
        const quint32 imageEnd = quint32(FE2P->E2P_size());
        // A page taken from the image is cut at its end: with an image of 1024 bytes, adr 1000 and
        // lg 64, only 24 bytes go out and adr advances by 24.
        lg = adr < imageEnd ? std::min(lg, imageEnd - adr) : 0;
        source = FE2P->bytes().data() + std::min<quint32>(adr, TVorloE2P::E2P_MAXSIZE);
    }
    QByteArray data;
    quint8 fct;
    if (hasLongAddresses()) {
        fct = fctWriteE2P32;
        appendBigEndian(data, adr, 4);
    } else {
        // nivFctForVorlo matters only for models with short addresses; the long form has a single
        // write code.
        fct = nivFctForVorlo != 0 ? fctWriteE2PCtrl : fctWriteE2P;
        appendBigEndian(data, adr & 0xFFFF, 2);
    }
    data.append(reinterpret_cast<const char *>(source), qsizetype(lg));
    const QByteArray frame = makeFrame(fct, data);
    // The address uses part of the 254 data bytes, which leaves 250 for the page with a long
    // address and 252 with a short one. On refusal adr keeps its value and no write event fires.
    if (frame.isEmpty())
        return; // a page larger than a frame carries: nothing leaves
    adr += lg;
    if (onE2PPageWrite)
        onE2PPageWrite(this);
    send(frame);
}

// Overwrites four bytes at the mark's address in the pager with zeros. The image held here is not
// changed, yet onE2PPageWrite fires as for an ordinary page, so a progress count must include it.
void TVorlo::razMarkE2P()
{
    QByteArray data;
    quint8 fct = fctWriteE2P;
    if (hasLongAddresses()) {
        fct = fctWriteE2P32;
        // The button model keeps its factory mark further in.
        appendBigEndian(data, FSoftMode == SMVorloButton ? 0x1DD2 : 0, 4);
    } else {
        appendBigEndian(data, 0, 2);
    }
    data.append(QByteArray(4, '\0'));
    const QByteArray frame = makeFrame(fct, data);
    if (onE2PPageWrite)
        onE2PPageWrite(this);
    send(frame);
}

void TVorlo::askSerialNumber() { sendFrame(fctReadSerialNumber, {}); }
void TVorlo::askHisto() { sendFrame(fctAskHisto, {}); }
void TVorlo::askEventHisto() { sendFrame(fctAskEventHisto, {}); }
void TVorlo::askHistoTX() { sendFrame(fctAskHistoTX, {}); }
void TVorlo::askCynoHisto() { sendFrame(fctAskCynoHisto, {}); }
void TVorlo::askPCBNumber() { sendFrame(fctAskPCBNumber, {}); }
void TVorlo::stopASound() { sendFrame(fctStopSound, {}); }
void TVorlo::sendExitBootloader() { sendFrame(fctExitBootloader, {}); }

void TVorlo::sendGotoBootloader(bool forced)
{
    sendFrame(forced ? fctForcedGotoBootloader : fctGotoBootloader, {});
}

void TVorlo::askFor115200() { sendFctWithOneData(fctSpeed, 1); }
void TVorlo::askForNormalSpeed() { sendFctWithOneData(fctSpeed, 0); }

void TVorlo::sendFctWithOneData(quint8 fct, quint8 value)
{
    sendFrame(fct, QByteArray(1, char(value)));
}

// The data byte repeats the function code, so the frame has LEN 2 rather than 1.
void TVorlo::sendFct(quint8 fct)
{
    sendFctWithOneData(fct, fct);
}

void TVorlo::makeAndSendTrame(quint8 fct, const QByteArray &datas)
{
    sendFrame(fct, datas);
}

void TVorlo::execASound(const QByteArray &datas)
{
    sendFrame(fctExecSound, datas);
}

void TVorlo::execAnAlarm(quint8 num)
{
    sendFrame(fctExecAlarm, QByteArray(1, char(num)));
}

void TVorlo::writeSerialNumber(const QByteArray &serial)
{
    // The length prefix must fit one byte. Since it also takes one of the 254 data bytes, a serial
    // of 254 or 255 bytes passes this test but is then refused by makeFrame, and nothing is sent.
    if (serial.size() > 255)
        return;
    sendFrame(fctWriteSerialNumber, char(serial.size()) + serial);
}

void TVorlo::writeLoraKeys(const QString &keys)
{
    // Two hex digits make one byte, and a last odd digit is ignored. "0A1F" gives n = 2 and the
    // data 00 02 00 0A 1F.
    const qsizetype n = keys.size() / 2;
    if (n > 255)
        return;
    QByteArray data;
    data.append('\0').append(char(n)).append('\0');
    for (qsizetype i = 0; i < n; ++i) {
        const int high = hexDigit(keys.at(2 * i));
        const int low = hexDigit(keys.at(2 * i + 1));
        if (high < 0 || low < 0)
            return; // not a key: nothing is sent rather than wrong key bytes
        data.append(char(high * 16 + low));
    }
    sendFrame(fctWriteLoraKeys, data);
}

void TVorlo::sendSoftProtection(const QByteArray &password, quint8 options, quint8 lgMaxPassword)
{
    // Without this test passwordField would turn a password that is too long into a field of 0xFF,
    // and the pager would receive something other than what was asked for.
    if (password.size() > lgMaxPassword)
        return;
    sendFrame(fctSoftProtection, char(options) + passwordField(password, lgMaxPassword));
}

void TVorlo::askMarkSoft()
{
    askMarkSoft(QDateTime::currentDateTime());
}

void TVorlo::askMarkSoft(const QDateTime &localTime)
{
    // The six fields are plain binary bytes, not digits, and the year counts from 2000: 2031 is
    // sent as 31, or 0x1F.
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    QByteArray data;
    data.append(char(date.year() - 2000))
        .append(char(date.month()))
        .append(char(date.day()))
        .append(char(time.hour()))
        .append(char(time.minute()))
        .append(char(time.second()));
    sendFrame(fctMarkSoft, data);
}

// --- Firmware pages ---------------------------------------------------------------

QByteArray TVorlo::getSoftPage(quint32 adresse, std::span<const quint8> buffer, quint32 lg) const
{
    // Beyond this size the frame would exceed the page frame buffer. The empty result makes both
    // page senders give up without writing to the port.
    if (lg > maxSoftPage)
        return {};
    // The page, with erased flash (0xFF) for whatever lies beyond the buffer.
    QByteArray page(qsizetype(lg), char(0xFF));
    if (adresse < buffer.size()) {
        // With a buffer of 1000 bytes, adresse 768 and lg 256, 232 bytes are copied and the last
        // 24 stay 0xFF.
        const size_t available = std::min<size_t>(lg, buffer.size() - adresse);
        std::memcpy(page.data(), buffer.data() + adresse, available);
    }
    // LEN counts the code, four address bytes and the page. At 250 bytes it reaches 255, the most
    // a byte holds; a page of 256 bytes gives 261, which is sent as 5 and needs the long code to
    // be understood.
    quint8 fct = lg <= maxShortSoftPage ? fctWriteFlash : fctWriteFlashLong;
    // Code 10 carries a LEN 256 short of the truth (modulo 256).
    const quint8 len = quint8(lg + 5);
    QByteArray data;
    appendBigEndian(data, adresse, 4);
    if (compatEraseFlash
        && isAllErased({reinterpret_cast<const quint8 *>(page.constData()), size_t(page.size())}))
        fct = fctEraseFlashPage; // the address alone; the LEN of the full page
    else
        data.append(page);
    // makeFrame cannot be used here, because it would compute LEN from the data. An erase frame is
    // only 10 bytes long but still announces the full page.
    return frameWithLen(len, fct, data);
}

void TVorlo::sendSoftPage(quint32 adresse, std::span<const quint8> buffer, quint32 lg)
{
    const QByteArray frame = getSoftPage(adresse, buffer, lg);
    if (frame.isEmpty() || !FSerialPort)
        return;
    // A port opened without its receive thread is written directly; otherwise the page takes the
    // same path as every other frame.
    if (FSerialPort->openedWithoutRXThread())
        FSerialPort->write(frame);
    else
        send(frame);
}

// Sends one page and waits for its reply, returning the number of bytes received. Only the path
// without events clears the reply buffer and realigns a reply that begins with stray bytes.
quint32 TVorlo::writeSoftPage(quint32 adresse, std::span<const quint8> buffer, bool WithoutEvents,
                              bool &nosend, quint32 replySize, quint8 *reply, quint32 bytesToRead,
                              quint32 lg)
{
    const QByteArray frame = getSoftPage(adresse, buffer, lg);
    // On entry nosend allows an erase frame to be left out; byte 2 of a frame is its function
    // code. On return it stays true only if the page was skipped, which is how the caller tells
    // that 0 from a missing reply.
    if (nosend && frame.size() > 2 && quint8(frame.at(2)) == fctEraseFlashPage)
        return 0;
    nosend = false;
    if (frame.isEmpty() || !FSerialPort)
        return 0;
    if (!FSerialPort->stopSeriallog) {
        FSerialPort->addSerialLog(FSerialPort->portName() + QStringLiteral(" write : ")
                                  + QString::fromLatin1(frame.toHex().toUpper()));
    }
    const auto *out = reinterpret_cast<const quint8 *>(frame.constData());
    const quint32 outLen = quint32(frame.size());
    constexpr quint32 pageTimeOut = 200;
    // A complete reply ends the wait: short replies need not wait it out.
    FSerialPort->replyComplete = completeFrameLength;
    if (!WithoutEvents)
        return FSerialPort->writeAndRead(out, outLen, bytesToRead, reply, replySize, pageTimeOut);

    if (!reply || replySize == 0) {
        // Nowhere to put the reply: the page still goes out, the port reads
        // into a buffer of its own.
        return FSerialPort->writeAndReadWithoutEvents(out, outLen, bytesToRead, nullptr, 0, pageTimeOut);
    }
    // Clearing the buffer keeps bytes of the previous page's reply from being taken for this one's
    // when the read comes back short.
    std::memset(reply, 0, replySize);
    bytesToRead = std::min(bytesToRead, replySize);
    const quint32 count =
        FSerialPort->writeAndReadWithoutEvents(out, outLen, bytesToRead, reply, replySize, pageTimeOut);
    // Realignment is tried only when the full number of bytes came and the first is not STX. A
    // short read goes back as it is, for the caller to judge.
    if (count == 0 || count < bytesToRead || reply[0] == STX)
        return count;
    // The reply does not start the buffer: look for its STX further on.
    const quint8 *found = std::find(reply + 1, reply + count, STX);
    if (found == reply + count)
        return count;
    // p is the number of stray bytes before the STX, and the same number is still missing at the
    // end. Asking for 10 bytes with 3 stray ones leaves 7 useful, so 3 more are read.
    const quint32 p = quint32(found - reply);
    if (count + p > replySize)
        return count - p;
    // The reply's last p bytes are still on their way.
    const quint32 more =
        FSerialPort->ReadWithoutEventsNeitherPurge(p, reply + count, replySize - count, 500);
    // If only 1 of those 3 arrives, got is 10 + 1 - 3 = 8, so the caller sees a short reply
    // instead of a padded one.
    const quint32 got = std::min(bytesToRead, count + more - p);
    // Source and destination overlap, which memmove allows and memcpy does not.
    std::memmove(reply, reply + p, got);
    return got;
}

// --- Image transfer ----------------------------------------------------------------

quint32 TVorlo::readE2P(quint32 adr, std::span<const quint8> datas, quint32 lg, quint32 offsetDatas)
{
    // Stores a received piece in the staging buffer; the image stays as it was until
    // readE2PFinalization. Returns the bytes kept, 0 when the address or the offset lies outside
    // its range.
    const quint32 imageEnd = quint32(std::min<int>(FE2P->E2P_size(), tamponSize));
    if (adr >= imageEnd || offsetDatas >= datas.size())
        return 0;
    // The piece is cut both at the image end and at the end of the received data, so neither
    // buffer is overrun.
    lg = std::min({lg, imageEnd - adr, quint32(datas.size() - offsetDatas)});
    std::memcpy(tamponEEPROM.data() + adr, datas.data() + offsetDatas, lg);
    return lg;
}

bool TVorlo::compareE2P(quint32 adr, std::span<const quint8> datas, quint32 lg,
                        quint32 offsetDatas) const
{
    // Bytes beyond the image end are not compared, so an address at or past the end gives true.
    // Data that stops before the compared range does gives false.
    const quint32 imageEnd = quint32(FE2P->E2P_size());
    const auto &image = FE2P->bytes();
    for (quint32 i = 0; i < lg && adr + i < imageEnd; ++i) {
        const size_t at = size_t(offsetDatas) + i;
        if (at >= datas.size() || datas[at] != image[adr + i])
            return false;
    }
    return true;
}

bool TVorlo::compareCtrlE2P(quint32 adr, quint32 ctrl, quint32 lg) const
{
    const quint32 imageEnd = quint32(FE2P->E2P_size());
    const auto &image = FE2P->bytes();
    // Each byte is weighted by its position, so swapped bytes are noticed: 2, 5, 1 give 2 + 10 + 3
    // = 15, while 5, 2, 1 give 5 + 4 + 3 = 12. The sum wraps modulo 2^32.
    quint32 sum = 0;
    for (quint32 i = 0; i < lg && adr + i < imageEnd; ++i)
        sum += (i + 1) * image[adr + i];
    return sum == ctrl;
}

void TVorlo::readE2PFinalization()
{
    // The whole image is replaced, including ranges for which no piece was received, so the
    // staging buffer must be fully filled beforehand.
    const size_t size = size_t(std::min<int>(FE2P->E2P_size(), tamponSize));
    std::memcpy(FE2P->bytes().data(), tamponEEPROM.data(), size);
    if (!FE2P->isPOLYGONEGPSOK()) {
        FE2P->initEmptyPOLYGONE();
        FE2P->setTempoRetryACK(0);
    }
    // This must follow the copy, which would otherwise overwrite the fixed bytes with those read
    // from the pager.
    FE2P->setFixedBytes();
}

// ---------------------------------------------------------------------------
// Family classes
// ---------------------------------------------------------------------------

TVorloATMega::TVorloATMega(QObject *owner) : TVorlo(owner)
{
    TVorloATMega::setSoftMode(SMVorlo3r2);
}

void TVorloATMega::setSoftMode(TSoftMode value)
{
    // A model of another image class changes nothing: mode and image stay and no event fires.
    if (softModeRow(value).imageClass != TImageClass::vorlo3WP)
        return;
    acceptModel(value, TVorloE2P::createAs<TVorlo3WPE2P>(value));
}

TVorloATXMega::TVorloATXMega(QObject *owner) : TVorlo(owner)
{
    TVorloATXMega::setSoftMode(SMVorlo3_128ti);
    // The image has to fit the fixed-size buffers. Q_ASSERT tests this in debug builds only.
    Q_ASSERT(EEPROM()->E2P_size() <= TVorloE2P::E2P_MAXSIZE);
}

void TVorloATXMega::setSoftMode(TSoftMode value)
{
    if (softModeCPUs[value] != CPU_ATXMega)
        return;
    // acceptModel does not clear the time zone, so the base method is called first; handlers of
    // the change event then find it already empty.
    TVorlo::setSoftMode(value);
    acceptModel(value, TVorloE2P::createAs<Tvorlo_512kE2P>(value));
}

bool TVorloATXMega::E2POK(const QByteArray &mark)
{
    // The expected mark depends on the current mode, so the model must be set before a mark is
    // tested.
    if (softMode() == SMVorloVeskFAS)
        return mark == "VEFA1.0";
    if (isVeskModel(softMode()))
        return mark == "V5121.1";
    return mark == "V5121.0";
}

TVorloWPF_AS::TVorloWPF_AS(QObject *owner) : TVorlo(owner)
{
    TVorloWPF_AS::setSoftMode(SMVorloWPFAS);
    Q_ASSERT(EEPROM()->E2P_size() <= TVorloE2P::E2P_MAXSIZE);
}

void TVorloWPF_AS::setSoftMode(TSoftMode value)
{
    // This class serves a single model and ignores every other value.
    if (value != SMVorloWPFAS)
        return;
    acceptModel(value, TVorloE2P::createAs<TvorloWFAS_512kE2P>(value));
}

bool TVorloWPF_AS::E2POK(const QByteArray &mark)
{
    return mark == "VWFA1.0";
}

TVorloSTM32::TVorloSTM32(QObject *owner) : TVorloATXMega(owner)
{
    // The base constructor has already installed an ATXMega image; this call replaces it with the
    // STM32 one.
    TVorloSTM32::setSoftMode(SMVorloIOT);
    Q_ASSERT(EEPROM()->E2P_size() <= TVorloE2P::E2P_MAXSIZE);
}

void TVorloSTM32::setSoftMode(TSoftMode value)
{
    // Other models are passed to the parent class, which accepts those with an ATXMega processor
    // and ignores the rest, so one object can switch between both families.
    if (!isSTM32ImageModel(value)) {
        TVorloATXMega::setSoftMode(value);
        return;
    }
    acceptModel(value, TVorloE2P::createAs<TvorloVeskIotSTM32_1024kE2P>(value));
}

bool TVorloSTM32::E2POK(const QByteArray &mark)
{
    return mark == (softMode() == SMVorloliteFlex ? "2.0.0.0" : "1.0.0.0");
}
