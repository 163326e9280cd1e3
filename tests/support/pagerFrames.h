#pragma once
// The pager frame as the test-side pager sees it, written independently of
// the program's own builders: STX, LEN, function code, data, ETX, checksum
// (sum of STX..ETX modulo 256), EOT.
//
// `pagerFrame` builds the frames a pager sends, well formed or spoiled in a
// chosen way; `FrameParser` reads the frames the program sends, including
// the two that break the LEN rule (a firmware page of more than 250 bytes,
// code 10, whose LEN is 256 short; the erase-page frame, code 26, whose LEN
// is that of the full page although only a 4-byte address follows).
#include <QByteArray>
#include <QList>

namespace jovtest {

// One frame received from the program.
struct PagerFrame
{
    quint8 len = 0;   // the LEN byte as sent
    quint8 fct = 0;   // function code
    QByteArray data;  // the bytes between the code and ETX
    QByteArray raw;   // the whole frame

    // A big-endian number of `bytes` bytes at offset of the data.
    quint32 number(int offset, int bytes) const;
};

// How a pager's frame is spoiled.
enum class FrameFault {
    none,
    badChecksum,     // checksum + 1
    badEtx,          // 0x05 where ETX belongs, checksum still right
    badEot,          // 0x05 where EOT belongs
    truncated,       // the last two bytes (checksum, EOT) never come
    overLong,        // LEN says 151 (more than a pager frame may hold), data padded to it
    trailingGarbage, // the frame runs on with bytes that start no frame
};

// The sum of the bytes modulo 256.
quint8 frameChecksum(const QByteArray &bytes);

// A pager's frame with function code fct and the given data.
QByteArray pagerFrame(quint8 fct, const QByteArray &data = {}, FrameFault fault = FrameFault::none);

// Reads the program's frames from a byte stream, one byte at a time.  Bytes
// outside a frame are skipped; a frame whose ETX, checksum or EOT is wrong is
// counted as rejected and dropped.
class FrameParser
{
public:
    // True when this byte completed a well-formed frame (then in frame()).
    bool feed(quint8 byte);
    const PagerFrame &frame() const { return m_frame; }
    int rejected() const { return m_rejected; }
    void reset() { m_buffer.clear(); }

    // Every well-formed frame of a stream.
    static QList<PagerFrame> parseAll(const QByteArray &bytes, int *rejected = nullptr);

private:
    int expectedSize() const;

    QByteArray m_buffer;
    PagerFrame m_frame;
    int m_rejected = 0;
};

} // namespace jovtest
