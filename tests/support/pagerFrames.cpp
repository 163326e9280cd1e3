/*
 * Builds pager frames for tests, with optional deliberate faults, and parses a byte stream back
 * into frames. A frame is start byte, length, function code, data, end byte, checksum and final
 * byte, and the length counts the function code plus data. The parser takes one byte at a time,
 * collects until the size implied by the header is reached, then accepts or rejects the whole
 * frame.
 */
#include "pagerFrames.h"

namespace jovtest {

namespace {

constexpr quint8 stx = 0x02;
constexpr quint8 etx = 0x03;
constexpr quint8 eot = 0x04;
constexpr quint8 longFlashPage = 10;
constexpr quint8 eraseFlashPage = 26;
// The largest frame the program sends (a firmware page frame).
constexpr int maxProgramFrame = 528;

} // namespace

// Reads big-endian; positions past the end of the data count as zero, so bytes 01 02 read from
// offset 1 as two bytes give 0x0200.
quint32 PagerFrame::number(int offset, int bytes) const
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | (offset + i < data.size() ? quint8(data.at(offset + i)) : 0u);
    return value;
}

quint8 frameChecksum(const QByteArray &bytes)
{
    quint8 sum = 0;
    for (char b : bytes)
        sum = quint8(sum + quint8(b));
    return sum;
}

QByteArray pagerFrame(quint8 fct, const QByteArray &data, FrameFault fault)
{
    QByteArray body = data;
    if (fault == FrameFault::overLong && body.size() < 150)
        body.append(QByteArray(150 - body.size(), '\x55'));
    QByteArray frame;
    frame.append(char(stx)).append(char(quint8(body.size() + 1))).append(char(fct)).append(body);
    frame.append(char(fault == FrameFault::badEtx ? 0x05 : etx));
    // Summed after the end byte is chosen, so a bad end byte still carries a matching checksum and
    // is the frame's sole fault.
    quint8 sum = frameChecksum(frame);
    if (fault == FrameFault::badChecksum)
        ++sum;
    frame.append(char(sum));
    frame.append(char(fault == FrameFault::badEot ? 0x05 : eot));
    if (fault == FrameFault::truncated)
        frame.chop(2);
    if (fault == FrameFault::trailingGarbage)
        frame.append("\x11\x22\x33\xFE", 4);
    return frame;
}

int FrameParser::expectedSize() const
{
    if (m_buffer.size() < 3)
        return 0;
    const int len = quint8(m_buffer.at(1));
    const quint8 fct = quint8(m_buffer.at(2));
    // Size ignores the length byte here: 3 header bytes, 4 data bytes, 3 trailer bytes.
    if (fct == eraseFlashPage)
        return 3 + 4 + 3;
    if (fct == longFlashPage)
        return len + 256 + 5;
    return len + 5;
}

bool FrameParser::feed(quint8 byte)
{
    // Bytes between frames are skipped without counting as rejected.
    if (m_buffer.isEmpty() && byte != stx)
        return false;
    m_buffer.append(char(byte));
    const int size = expectedSize();
    if (size == 0 || m_buffer.size() < size)
        return false;
    const QByteArray frame = m_buffer;
    // Cleared before the checks, so a rejected frame is dropped whole and not searched for another
    // start byte.
    m_buffer.clear();
    const bool ok = size <= maxProgramFrame && quint8(frame.at(size - 3)) == etx
        && quint8(frame.at(size - 1)) == eot
        && quint8(frame.at(size - 2)) == frameChecksum(frame.left(size - 2));
    if (!ok) {
        ++m_rejected;
        return false;
    }
    m_frame.len = quint8(frame.at(1));
    m_frame.fct = quint8(frame.at(2));
    m_frame.data = frame.mid(3, size - 6);
    m_frame.raw = frame;
    return true;
}

QList<PagerFrame> FrameParser::parseAll(const QByteArray &bytes, int *rejected)
{
    FrameParser parser;
    QList<PagerFrame> frames;
    for (char b : bytes) {
        if (parser.feed(quint8(b)))
            frames.append(parser.frame());
    }
    // An incomplete frame left at the end of the input is not counted.
    if (rejected)
        *rejected = parser.rejected();
    return frames;
}

} // namespace jovtest
