/*
 * Plays the pager's side of a firmware rewrite: handleFrame() picks the answer by function code,
 * updates the flash image and the counters, and replies through send(). A page frame is counted
 * first, then checked against the silence faults and the boot section, then stored, and last
 * acknowledged by replyToPage(). One mutex guards the settings, the counters and the flash, so a
 * test can change or read them while frames arrive. Page frames are numbered from construction on,
 * and the faults refer to that numbering.
 */
#include "simulatedBootloader.h"

#include "support/pagerSimulator.h"
#include "support/simulatorLine.h"

#include <chrono>
#include <thread>

namespace jovtest {

namespace {

constexpr quint8 fctGotoBootloader = 8;
constexpr quint8 fctFlashPage = 9;
constexpr quint8 fctLongFlashPage = 10;
constexpr quint8 fctExitBootloader = 16;
constexpr quint8 fctMark = 17;
constexpr quint8 fctPageInBootloader = 20;
constexpr quint8 fctForcedGotoBootloader = 24;
constexpr quint8 fctErasePage = 26;

// Puts out four bytes whatever the value: 0x01020304 becomes 04 03 02 01.
void appendLittleEndian(QByteArray &out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char(value >> shift));
}

// "0x" and hexadecimal digits as bytes, high first.
QByteArray hexBytes(const QByteArray &text)
{
    return QByteArray::fromHex(text.startsWith("0x") ? text.mid(2) : text);
}

} // namespace

BootProcessor bootProcessorOf(const QByteArray &signatureText, const QByteArray &fusesText,
                              const QByteArray &lockText)
{
    BootProcessor processor;
    processor.signature = hexBytes(signatureText);
    const QByteArray fuses = hexBytes(fusesText);
    // Fuses missing from a short text stay 0, and bytes after the third are ignored.
    for (int i = 0; i < 3 && i < fuses.size(); ++i)
        processor.fuses[size_t(i)] = quint8(fuses.at(i));
    bool ok = false;
    // Without "0x" the text is read as decimal; toUInt() gives 0 for text it can't parse, so the
    // lock is then 0.
    processor.lock = quint8(lockText.startsWith("0x") ? lockText.mid(2).toUInt(&ok, 16) : lockText.toUInt(&ok));
    return processor;
}

SimulatedBootloader::SimulatedBootloader(const BootProcessor &processor, int flashSize, int pageSize)
    : m_processor(processor), m_flash(flashSize, char(0xFF)), m_pageSize(pageSize)
{
}

void SimulatedBootloader::attach(PagerSimulator &line)
{
    // The handler keeps a bare this, so this object must outlive the line's use of the handler.
    line.setFrameHandler([this](PagerSimulator &pager, const PagerFrame &frame) { handleFrame(pager, frame); });
}

bool SimulatedBootloader::handleFrame(PagerSimulator &line, const PagerFrame &frame)
{
    // Held until the reply has gone out, paced sleep included, so accessors wait meanwhile. send()
    // and replyToPage() run under it and must not lock again: std::mutex is not recursive.
    std::lock_guard lock(m_mutex);
    switch (frame.fct) {
    case fctGotoBootloader:
    case fctForcedGotoBootloader: {
        ++m_entries;
        if (frame.fct == fctForcedGotoBootloader)
            ++m_forcedEntries;
        // Offsets 0..6: the signature, the fuses from offset 3, the lock at 6.
        QByteArray data(7, '\0');
        for (int i = 0; i < 3; ++i)
            data[3 + i] = char(m_processor.fuses[size_t(i)]);
        data[6] = char(m_processor.lock);
        // Written last so that a 4-byte signature overwrites the first fuse at offset 3; equal
        // lengths keep the data at 7 bytes.
        data.replace(0, m_processor.signature.size(), m_processor.signature);
        send(line, fctGotoBootloader, data);
        return true;
    }
    case fctFlashPage:
    case fctLongFlashPage:
    case fctErasePage: {
        // Counted before the fault checks, so unanswered and boot-section pages take a number too.
        const int index = m_pageFrames++;
        const quint32 address = frame.number(0, 4);
        QByteArray page = frame.fct == fctErasePage ? QByteArray(m_pageSize, char(0xFF)) : frame.data.mid(4);
        if (frame.fct == fctErasePage)
            ++m_eraseFrames;
        const bool silent = (m_fault == Fault::SilenceFrom && index >= m_faultAt)
            || (m_fault == Fault::NoReply && index == m_faultAt);
        // Leaves before the write: a silenced page doesn't change the flash.
        if (silent)
            return true;
        // The initial range, 1 to 0, matches no address. Only the page's start address is
        // compared.
        if (address >= m_bootFrom && address <= m_bootTo) {
            QByteArray data;
            appendBigEndian(data, address, 4);
            send(line, fctPageInBootloader, data);
            return true;
        }
        if (address + quint32(page.size()) <= quint32(m_flash.size()))
            m_flash.replace(qsizetype(address), page.size(), page);
        replyToPage(line, frame.fct == fctErasePage ? fctFlashPage : frame.fct, address, page);
        return true;
    }
    case fctExitBootloader:
        ++m_exits;
        if (!m_silentExit)
            send(line, fctAck);
        return true;
    case fctMark:
        m_mark = frame.data;
        send(line, fctAck);
        return true;
    default:
        return false;
    }
}

void SimulatedBootloader::send(PagerSimulator &line, quint8 fct, const QByteArray &data)
{
    const QByteArray frame = pagerFrame(fct, data);
    m_bytesOut += frame.size();
    // Ten bits a byte, in nanoseconds: 24 bytes at 9600 baud wait 10^10 × 24 / 9600 = 25,000,000
    // ns, or 25 ms.
    if (m_pacedBaud > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(10'000'000'000LL * frame.size() / m_pacedBaud));
    line.send(frame);
}

qint64 SimulatedBootloader::bytesSent() const
{
    std::lock_guard lock(m_mutex);
    return m_bytesOut;
}

void SimulatedBootloader::replyToPage(PagerSimulator &line, quint8 fct, quint32 address, const QByteArray &page)
{
    // handleFrame() has already advanced the counter, so the current page is one less.
    const int index = m_pageFrames - 1;
    // Alters the reported address alone; the page is already stored at the requested one.
    if (m_fault == Fault::WrongAddress && index == m_faultAt)
        address += quint32(m_pageSize);
    quint32 sum = 0;
    quint32 weighted = 0;
    for (int i = 0; i < page.size(); ++i) {
        sum += quint8(page.at(i));
        // Weights start at 1, which makes byte order count: 02 03 gives sum 5 and weighted 8,
        // while 03 02 gives 5 and 7.
        weighted += quint32(i + 1) * quint8(page.at(i));
    }
    if (m_fault == Fault::WrongSum && index == m_faultAt) {
        ++sum;
        ++weighted;
    }
    QByteArray data;
    appendBigEndian(data, address, 4);
    if (m_shortReplies) {
        // Keeps the low byte: a sum of 0x1FE goes out as 0xFE.
        data.append(char(sum));
    } else {
        appendLittleEndian(data, sum);
        appendLittleEndian(data, weighted);
    }
    send(line, fct, data);
}

void SimulatedBootloader::setProcessor(const BootProcessor &processor)
{
    std::lock_guard lock(m_mutex);
    m_processor = processor;
}

void SimulatedBootloader::setShortReplies(bool shortReplies)
{
    std::lock_guard lock(m_mutex);
    m_shortReplies = shortReplies;
}

void SimulatedBootloader::setBootSection(quint32 from, quint32 to)
{
    std::lock_guard lock(m_mutex);
    m_bootFrom = from;
    m_bootTo = to;
}

// The page counter is not reset here: after five page frames, atPage 5 means the next one.
void SimulatedBootloader::setFault(Fault fault, int atPage)
{
    std::lock_guard lock(m_mutex);
    m_fault = fault;
    m_faultAt = atPage;
}

void SimulatedBootloader::setPacedBaud(int baud)
{
    std::lock_guard lock(m_mutex);
    m_pacedBaud = baud;
}

void SimulatedBootloader::setSilentExit(bool silent)
{
    std::lock_guard lock(m_mutex);
    m_silentExit = silent;
}

QByteArray SimulatedBootloader::flash() const
{
    std::lock_guard lock(m_mutex);
    return m_flash;
}

int SimulatedBootloader::entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

int SimulatedBootloader::forcedEntries() const
{
    std::lock_guard lock(m_mutex);
    return m_forcedEntries;
}

int SimulatedBootloader::pageFrames() const
{
    std::lock_guard lock(m_mutex);
    return m_pageFrames;
}

int SimulatedBootloader::eraseFrames() const
{
    std::lock_guard lock(m_mutex);
    return m_eraseFrames;
}

int SimulatedBootloader::exits() const
{
    std::lock_guard lock(m_mutex);
    return m_exits;
}

QByteArray SimulatedBootloader::mark() const
{
    std::lock_guard lock(m_mutex);
    return m_mark;
}

} // namespace jovtest
