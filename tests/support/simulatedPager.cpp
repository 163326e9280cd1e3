/*
 * Plays a whole pager at the far end of a simulated serial line, so that a program can hold its
 * real dialogue with it. The line hands over each byte to onByte, which checks speed and sleep,
 * feeds the parser and passes a complete frame to handleFrame; handleOtherFrame gets the first
 * look, then come version, speed and page frames, and the rest goes to the bootloader if one is
 * set. Answers leave through reply, which also keeps the byte and time counts. Setters and getters
 * share this state with the line's handler under m_mutex, while the private helpers expect their
 * caller to hold it already.
 */
#include "simulatedPager.h"

#include "support/simulatedBootloader.h"
#include "support/simulatorLine.h"

#include "device/vorlo.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace jovtest {

namespace {

// Turns a termios speed code into a plain number. A speed outside the list gives 0, which equals
// no speed the pager listens at and adds no line time.
int baudOf(speed_t speed)
{
    switch (speed) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

// The processor family is looked at first, then the exceptions within it. Each mark is seven
// characters long, which is why some hold padding spaces.
const char *markOf(TSoftMode model)
{
    switch (softModeCPUs[model]) {
    case CPU_ATMega:
        return model == SMVorloWP ? "VW  1.0" : model == SMVorloWPs ? "VWs 1.0" : "VIII2.3";
    case CPU_STM32:
        return model == SMVorloliteFlex ? "2.0.0.0" : "1.0.0.0";
    default:
        if (model == SMVorloWPFAS)
            return "VWFA1.0";
        if (model == SMVorloVeskFAS)
            return "VEFA1.0";
        return isVeskModel(model) ? "V5121.1" : "V5121.0";
    }
}

} // namespace

// Fields without a value stay in the list as empty ones, so the later ones keep their place: name
// "X", mark "V5121.0" and product 12 alone give "X,1.0,,V5121.0,,,12,,".
QByteArray PagerIdentity::versionText() const
{
    QList<QByteArray> fields {firmwareName, version, "", mark, "", serialNumber, productId,
                              revision > 0 ? QByteArray::number(revision) : QByteArray(),
                              writeLevel ? QByteArray(1, writeLevel) : QByteArray()};
    // Inserted after the other fields are laid out, so each field from the version on moves one
    // place to the right.
    if (beta)
        fields.insert(1, "BETA");
    return fields.join(',');
}

PagerIdentity pagerIdentityOf(TSoftMode model, int revision, char writeLevel)
{
    PagerIdentity identity;
    identity.firmwareName = softModeShortNames[model];
    identity.mark = markOf(model);
    identity.productId = QByteArray::number(softModeProductIds[model]);
    identity.revision = revision;
    identity.writeLevel = writeLevel;
    return identity;
}

// The line must outlive the pager, which keeps a reference to it and uses it again in the
// destructor.
SimulatedPager::SimulatedPager(PagerSimulator &line, TSoftMode model, int revision, char writeLevel)
    : m_line(line), m_identity(pagerIdentityOf(model, revision, writeLevel))
{
    // A descriptor of our own on the line's terminal side shows the speed
    // and stop bits the program set (a pseudo-terminal keeps no parity).
    m_termFd = ::open(line.deviceName().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The size comes from the model's own memory layout, so page addresses the program derives
    // from that layout fall inside this buffer.
    const int size = TVorloE2P::create(model)->E2P_size();
    m_memory.resize(size);
    // The i / 251 term stops the pattern from repeating every 256 bytes: byte 0 holds 3 and byte
    // 256 holds 4, so a page read from the wrong place shows up.
    for (int i = 0; i < size; ++i)
        m_memory[i] = char((i * 7 + i / 251 + 3) & 0xFF);
    m_longAddresses = isSTM32ImageModel(model);
    // Installed last, since bytes may arrive on the line's thread as soon as the handler is there
    // and it needs the memory and the descriptor.
    line.setByteHandler([this](PagerSimulator &l, quint8 byte) { onByte(l, byte); });
}

SimulatedPager::~SimulatedPager()
{
    // The handler holds a bare this pointer, so it is detached before the members it uses go away.
    m_line.setByteHandler(nullptr);
    if (m_termFd >= 0)
        ::close(m_termFd);
}

void SimulatedPager::setIdentity(const PagerIdentity &identity)
{
    std::lock_guard lock(m_mutex);
    m_identity = identity;
}

PagerIdentity SimulatedPager::identity() const
{
    std::lock_guard lock(m_mutex);
    return m_identity;
}

int SimulatedPager::memorySize() const
{
    std::lock_guard lock(m_mutex);
    return int(m_memory.size());
}

QByteArray SimulatedPager::memory() const
{
    std::lock_guard lock(m_mutex);
    return m_memory;
}

void SimulatedPager::setMemory(const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    // The size never changes here: longer input is cut and shorter input is filled up with zero
    // bytes.
    m_memory = bytes.left(m_memory.size()).leftJustified(m_memory.size(), '\0');
}

void SimulatedPager::setAsleep(bool asleep, int wakeUpBaud)
{
    std::lock_guard lock(m_mutex);
    m_asleep = asleep;
    m_wakeUpBaud = wakeUpBaud;
    // Drops a half-heard sequence, so that a new sleep needs all of "GOTOPROG" again.
    m_wakeWindow.clear();
}

void SimulatedPager::setEchoNextAddress(bool next)
{
    std::lock_guard lock(m_mutex);
    m_echoNext = next;
}

void SimulatedPager::setSilent(bool silent)
{
    std::lock_guard lock(m_mutex);
    m_silent = silent;
}

// The page index is not reset here: atPage counts from the pager's creation or the last
// clearCounters. Call clearCounters first to count from the next page frame.
void SimulatedPager::setFault(Fault fault, int atPage, int times)
{
    std::lock_guard lock(m_mutex);
    m_fault = fault;
    m_faultAt = atPage;
    m_faultTimes = times;
}

void SimulatedPager::setPaced(bool paced)
{
    std::lock_guard lock(m_mutex);
    m_paced = paced;
}

QList<PageAccess> SimulatedPager::reads() const
{
    std::lock_guard lock(m_mutex);
    return m_reads;
}

QList<PageAccess> SimulatedPager::writes() const
{
    std::lock_guard lock(m_mutex);
    return m_writes;
}

int SimulatedPager::versionRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_versionRequests;
}

QList<HeardSetting> SimulatedPager::wakeUpsHeard() const
{
    std::lock_guard lock(m_mutex);
    return m_wakeUps;
}

bool SimulatedPager::asleep() const
{
    std::lock_guard lock(m_mutex);
    return m_asleep;
}

int SimulatedPager::speed() const
{
    std::lock_guard lock(m_mutex);
    return m_speed;
}

qint64 SimulatedPager::bytesFromProgram() const
{
    std::lock_guard lock(m_mutex);
    return m_bytesIn;
}

qint64 SimulatedPager::bytesToProgram() const
{
    std::lock_guard lock(m_mutex);
    return m_bytesOut;
}

qint64 SimulatedPager::lineTimeNs() const
{
    std::lock_guard lock(m_mutex);
    return m_lineTimeNs;
}

// Also restarts the page index that setFault's atPage refers to. Wake-ups, key lines, erases,
// identity requests and Sigfox frames are kept, and a fault that has used up its times is not
// armed again.
void SimulatedPager::clearCounters()
{
    std::lock_guard lock(m_mutex);
    m_bytesIn = m_bytesOut = m_lineTimeNs = 0;
    m_reads.clear();
    m_writes.clear();
    m_versionRequests = 0;
    m_pageFrames = 0;
}

// Asks the terminal anew at each call, because the program may change its settings between two
// bytes. On failure it returns 0 and leaves *stopBits as it was, so callers preset it.
int SimulatedPager::lineBaud(int *stopBits) const
{
    termios settings {};
    if (m_termFd < 0 || ::tcgetattr(m_termFd, &settings) != 0)
        return 0;
    if (stopBits)
        *stopBits = (settings.c_cflag & CSTOPB) ? 2 : 1;
    return baudOf(cfgetospeed(&settings));
}

void SimulatedPager::onByte(PagerSimulator &line, quint8 byte)
{
    std::unique_lock lock(m_mutex);
    int stopBits = 1;
    const int baud = lineBaud(&stopBits);
    // Counted before any filtering, so bytes lost to sleep, silence or a wrong speed are in the
    // totals too. Their time is taken at the program's speed, not the pager's.
    ++m_bytesIn;
    m_lineTimeNs += byteTimeNs(baud);
    if (m_asleep) {
        m_wakeWindow.append(char(byte));
        // The window slides over the last eight bytes, the length of "GOTOPROG", so noise in front
        // does no harm: "GOGOTOPROG" matches at its tenth byte.
        if (m_wakeWindow.size() > 8)
            m_wakeWindow.remove(0, m_wakeWindow.size() - 8);
        if (m_wakeWindow == "GOTOPROG") {
            // Recorded even when the speed is not the one that wakes the pager, so a test can see
            // each attempt made.
            m_wakeUps.append({baud, stopBits});
            m_wakeWindow.clear();
            if (m_wakeUpBaud == 0 || m_wakeUpBaud == baud)
                m_asleep = false;
        }
        return;
    }
    // Sent at another speed, the byte arrives as garbage.
    if (baud != m_speed) {
        // A frame begun at the right speed must not be completed by bytes sent after the change,
        // so the partial one is dropped.
        m_parser.reset();
        return;
    }
    // A silent pager still parses, which keeps it in step with the frames; it just acts on none of
    // them.
    if (!m_parser.feed(byte) || m_silent)
        return;
    const PagerFrame frame = m_parser.frame();
    if (m_paced) {
        // The request's own time on the line before the pager can answer.
        const qint64 ns = byteTimeNs(m_speed) * frame.raw.size();
        // The lock is released for the wait so that accessors are not held up. Settings may
        // therefore change before the frame is handled; the frame itself is a local copy.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
        lock.lock();
    }
    handleFrame(line, frame);
}

void SimulatedPager::setBootloader(SimulatedBootloader *bootloader)
{
    std::lock_guard lock(m_mutex);
    m_bootloader = bootloader;
}

// Called once for each page frame that is long enough, and counts it even when no fault is set.
// With atPage 2 and times 1, frames 0 and 1 pass, the third gets the fault and the count drops to
// 0, which ends it. A negative count is never lowered, so it lasts.
SimulatedPager::Fault SimulatedPager::pageFault()
{
    const int index = m_pageFrames++;
    if (m_fault == Fault::None || index < m_faultAt || m_faultTimes == 0)
        return Fault::None;
    if (m_faultTimes > 0)
        --m_faultTimes;
    return m_fault;
}

void SimulatedPager::setHistory(quint8 fct, const History &history)
{
    std::lock_guard lock(m_mutex);
    m_histories[fct] = history;
}

void SimulatedPager::pokeMemory(quint32 address, const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    // Growth here also changes memorySize, and a gap between the old end and the address is filled
    // with zeros.
    if (m_memory.size() < qsizetype(address) + bytes.size())
        m_memory.resize(qsizetype(address) + bytes.size(), '\0');
    m_memory.replace(qsizetype(address), bytes.size(), bytes);
}

void SimulatedPager::setSerialNumberReply(const QByteArray &text)
{
    std::lock_guard lock(m_mutex);
    m_serialReply = text;
    // A separate flag, so that an empty text can be a reply of its own instead of falling back to
    // the identity's serial number.
    m_serialReplySet = true;
}

void SimulatedPager::setRefused(quint8 fct, bool refused)
{
    std::lock_guard lock(m_mutex);
    if (refused)
        m_refused.insert(fct);
    else
        m_refused.remove(fct);
}

void SimulatedPager::setProtectionPassword(const QByteArray &password)
{
    std::lock_guard lock(m_mutex);
    m_protect = password;
}

QByteArray SimulatedPager::protectionPassword() const
{
    std::lock_guard lock(m_mutex);
    return m_protect;
}

quint8 SimulatedPager::protectionOptions() const
{
    std::lock_guard lock(m_mutex);
    return m_protectOptions;
}

void SimulatedPager::setSpeedAckLost(bool lost)
{
    std::lock_guard lock(m_mutex);
    m_speedAckLost = lost;
}

void SimulatedPager::setRestartOnMark(bool restart)
{
    std::lock_guard lock(m_mutex);
    m_restartOnMark = restart;
}

void SimulatedPager::setSigfoxReply(const QByteArray &data)
{
    std::lock_guard lock(m_mutex);
    m_sigfoxReply = data;
}

void SimulatedPager::setKeyCodes(quint8 identities, quint8 settings, quint8 erase)
{
    std::lock_guard lock(m_mutex);
    m_identsFct = identities;
    m_settingsFct = settings;
    m_eraseFct = erase;
}

void SimulatedPager::setIdentities(const QList<quint32> &records, int perFrame)
{
    std::lock_guard lock(m_mutex);
    m_identities = records;
    // At least one record a reply, otherwise the sending position would never advance.
    m_identitiesPerFrame = std::max(perFrame, 1);
    m_identitiesSent = 0;
}

void SimulatedPager::setKeyFault(Fault fault, int atLine)
{
    std::lock_guard lock(m_mutex);
    m_keyFault = fault;
    m_keyFaultAt = atLine;
}

QList<QByteArray> SimulatedPager::sigfoxFrames() const
{
    std::lock_guard lock(m_mutex);
    return m_sigfoxFrames;
}

QList<QByteArray> SimulatedPager::keyLines() const
{
    std::lock_guard lock(m_mutex);
    return m_keyLines;
}

int SimulatedPager::keyErases() const
{
    std::lock_guard lock(m_mutex);
    return m_keyErases;
}

int SimulatedPager::identityRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_identityRequests;
}

// Takes no lock: the caller holds m_mutex, and locking a std::mutex twice in one thread is not
// allowed. With no password set, nothing is locked.
bool SimulatedPager::locked() const
{
    return !m_protect.isEmpty() && m_lastPassword != m_protect;
}

bool SimulatedPager::handleOtherFrame(PagerSimulator &line, const PagerFrame &frame)
{
    const quint8 fct = frame.fct;
    // Only notes the password; returning false lets handleFrame send the version reply. As this
    // comes before the refusal test, setRefused has no effect on code 1.
    if (fct == 1) {
        // The password field, without its 0xFF padding.
        QByteArray password = frame.data;
        while (password.endsWith(char(0xFF)))
            password.chop(1);
        m_lastPassword = password;
        return false;
    }
    // Tested ahead of the password, so a refused code gets 21 even while the pager is locked.
    if (m_refused.contains(fct)) {
        reply(line, 21, {});
        return true;
    }
    // Code 23 is in the set as well: changing the password takes the current one.
    static const QSet<quint8> guarded {5, 7, 22, 23, 25, 36, 40, 41, 42};
    if (guarded.contains(fct) && locked()) {
        reply(line, 27, {});
        return true;
    }
    if (fct == 22 || fct == 25 || fct == 40) {
        if (!m_histories.contains(fct)) {
            reply(line, 21, {});
            return true;
        }
        const History &h = m_histories[fct];
        // Addresses are as wide as the model's: countAdr 0x1234 goes out as 12 34 or as 00 00 12
        // 34, making 7 or 13 bytes of data in all.
        const int width = m_longAddresses ? 4 : 2;
        QByteArray data;
        appendBigEndian(data, h.countAdr, width);
        appendBigEndian(data, h.start, width);
        appendBigEndian(data, h.end, width);
        data.append(char(h.recordSize));
        reply(line, fct, data);
        return true;
    }
    if (fct == 18) {
        const QByteArray text = m_serialReplySet ? m_serialReply : m_identity.serialNumber;
        // The text is preceded by its length in one byte.
        reply(line, 18, char(text.size()) + text);
        return true;
    }
    if (fct == 31 || fct == 32 || fct == 33) {
        reply(line, fctAck, {});
        return true;
    }
    if (fct == 23) {
        if (frame.data.isEmpty())
            return true;
        // The first byte holds the options and the rest the password. A field of nothing but 0xFF
        // becomes empty, which removes the protection.
        m_protectOptions = quint8(frame.data[0]);
        QByteArray password = frame.data.mid(1);
        while (password.endsWith(char(0xFF)))
            password.chop(1);
        m_protect = password;
        // The new password counts as given already, so the dialogue that set it goes on without
        // another version request.
        m_lastPassword = password;
        reply(line, fctAck, {});
        return true;
    }
    if (fct == 0xF6) {
        m_sigfoxFrames.append(frame.data);
        reply(line, 0xF6, m_sigfoxReply);
        return true;
    }
    // Code 0 means that setKeyCodes gave none. The fixed codes above are matched first, so a key
    // code equal to one of them never gets here.
    if (m_identsFct != 0 && fct == m_identsFct) {
        ++m_identityRequests;
        // The records not sent yet (all of them again once every one went).
        if (m_identitiesSent >= m_identities.size())
            m_identitiesSent = 0;
        const bool continuation = m_identitiesSent > 0;
        // The first byte carries the total, plus 128 when the reply continues a list. Five
        // records, two a reply, give 5, 133 and 133 as first bytes; a fourth request starts again
        // with 5.
        QByteArray data(1, char(continuation ? 128 + m_identities.size() : m_identities.size()));
        for (int i = 0; i < m_identitiesPerFrame && m_identitiesSent < m_identities.size(); ++i)
            appendBigEndian(data, m_identities[m_identitiesSent++], 4);
        reply(line, fct, data);
        return true;
    }
    if (m_settingsFct != 0 && fct == m_settingsFct) {
        // Taken before the append, so the first line has index 0; a line that meets a fault is
        // still recorded.
        const int index = int(m_keyLines.size());
        m_keyLines.append(frame.data);
        QByteArray echo = frame.data;
        if (m_keyFault != Fault::None && index >= m_keyFaultAt) {
            if (m_keyFault == Fault::Silence) {
                m_silent = true;
                return true;
            }
            if (m_keyFault == Fault::WrongEcho && !echo.isEmpty()) {
                // Flipping the lowest bit always alters the byte, 0x41 to 0x40 for instance. The
                // fault then clears itself, so a line sent again is echoed properly.
                echo[echo.size() - 1] = char(quint8(echo[echo.size() - 1]) ^ 0x01);
                m_keyFault = Fault::None;
            }
        }
        reply(line, fct, echo);
        return true;
    }
    if (m_eraseFct != 0 && fct == m_eraseFct) {
        ++m_keyErases;
        reply(line, fctAck, {});
        return true;
    }
    return false;
}

void SimulatedPager::handleFrame(PagerSimulator &line, const PagerFrame &frame)
{
    if (handleOtherFrame(line, frame))
        return;
    switch (frame.fct) {
    case 1:
        ++m_versionRequests;
        reply(line, 1, m_identity.versionText());
        return;
    case 37:
        // The acknowledgement goes out before m_speed changes, so it is timed at the old speed.
        // When it is lost, the switch happens all the same.
        if (!m_speedAckLost)
            reply(line, fctAck, QByteArray(1, '\0'));
        m_speed = !frame.data.isEmpty() && frame.data[0] ? 115200 : 57600;
        return;
    case 5:
    case 41:
    case 7:
    case 36:
    case 42:
        break;
    case 17:
        // The mark is swallowed without an answer. Already at 57,600, the pager passes it on to
        // the bootloader like the other upgrade frames.
        if (m_restartOnMark && m_speed != 57600) {
            m_speed = 57600;
            return;
        }
        [[fallthrough]];
    default:
        if (m_bootloader)
            m_bootloader->handleFrame(line, frame);
        return;
    }
    // Only a page frame releases the waiting copy, since the other frames have returned by now.
    // Code 0 stands for no copy waiting.
    if (m_lateFct != 0) {
        reply(line, m_lateFct, m_lateReply);
        m_lateFct = 0;
    }
    const bool read = frame.fct == 5 || frame.fct == 41;
    const int addressBytes = (frame.fct == 41 || frame.fct == 42) ? 4 : 2;
    // A read needs its address and a length byte, 3 bytes for code 5 and 5 for code 41; a write
    // needs just the address. Shorter frames get no answer and are not counted.
    if (frame.data.size() < addressBytes + (read ? 1 : 0))
        return;
    const quint32 address = frame.number(0, addressBytes);
    const quint32 length = read ? frame.number(addressBytes, 1) : quint32(frame.data.size() - addressBytes);
    (read ? m_reads : m_writes).append({address, length});

    const Fault fault = pageFault();
    if (fault == Fault::Silence) {
        m_silent = true;
        return;
    }
    if (fault == Fault::CutLine) {
        line.cutLine();
        return;
    }
    QByteArray data;
    if (read) {
        // Matches neither the page asked for nor the one after it: for address 0x100 and length
        // 0x40 it gives 0x181. The data still comes from the right page.
        const quint32 answered = fault == Fault::OtherAddress ? address + 2 * length + 1 : address;
        appendBigEndian(data, answered, addressBytes);
        // Past the end of the memory, mid returns only the bytes there are, so the reply can be
        // shorter than the length asked for.
        data += m_memory.mid(qsizetype(address), qsizetype(length));
        reply(line, frame.fct, data, fault == Fault::BadChecksum);
        if (fault == Fault::Twice)
            replyAgainLater(frame.fct, data);
        return;
    }
    const QByteArray written = frame.data.mid(addressBytes);
    // A page that runs past the end is not stored, not even the part that would fit, but it is
    // answered like any other.
    if (address + length <= quint32(m_memory.size()))
        m_memory.replace(qsizetype(address), qsizetype(length), written);
    quint32 answered = m_echoNext ? address + length : address;
    if (fault == Fault::OtherAddress)
        answered += 2 * length + 1;
    appendBigEndian(data, answered, addressBytes);
    data.append(char(length));
    // Weighting by position makes the sum depend on the order: bytes 01 02 give 1 + 4 = 5, while
    // 02 01 give 2 + 2 = 4.
    if (frame.fct == 36) {
        quint32 sum = 0;
        for (quint32 i = 0; i < length; ++i)
            sum += (i + 1) * quint8(written[qsizetype(i)]);
        if (fault == Fault::WrongEcho)
            sum ^= 1;
        appendBigEndian(data, sum, 4);
    } else {
        // An empty page has no byte to spoil, so one is made up first; the echo then holds a
        // single 0x54 where none was due.
        QByteArray echo = written.isEmpty() && fault == Fault::WrongEcho ? QByteArray(1, '\x55') : written;
        if (fault == Fault::WrongEcho)
            echo[echo.size() - 1] = char(quint8(echo[echo.size() - 1]) ^ 0x01);
        data += echo;
    }
    reply(line, frame.fct, data, fault == Fault::BadChecksum);
    if (fault == Fault::Twice)
        replyAgainLater(frame.fct, data);
}

void SimulatedPager::replyAgainLater(quint8 fct, const QByteArray &data)
{
    // It leaves just before the reply to the program's next frame, as a
    // reply does that came late, after its frame was resent and answered.
    m_lateFct = fct;
    m_lateReply = data;
}

// Callers hold m_mutex, so in paced mode accessors wait until the frame has gone. At 57,600 baud a
// byte takes 173,611 ns, and a 64-byte frame about 11.1 ms.
void SimulatedPager::reply(PagerSimulator &line, quint8 fct, const QByteArray &data, bool badChecksum)
{
    const QByteArray frame = pagerFrame(fct, data, badChecksum ? FrameFault::badChecksum : FrameFault::none);
    m_bytesOut += frame.size();
    const qint64 ns = byteTimeNs(m_speed) * frame.size();
    m_lineTimeNs += ns;
    if (m_paced) {
        // As a USB serial adapter hands it over: the whole frame once it
        // went through the line.
        std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
    }
    line.send(frame);
}

} // namespace jovtest
