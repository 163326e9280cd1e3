#pragma once
// The test-side pager: the far end of a pseudo-terminal that the program opens
// through its real serial port.  It runs on a thread of its own, so that it
// answers while the program blocks in a synchronous exchange, records every
// byte the program sends, hands each byte to a handler (where the pager's
// protocol is taught), sends bytes back at once or paced at a line speed, and
// can cut the line.
//
// It speaks the frame protocol: with a frame handler set, the bytes from the
// program are parsed into frames (support/pagerFrames.h) and each complete,
// well-formed frame goes to the handler, which answers with `sendFrame`,
// well formed or spoiled.
#include "support/pagerFrames.h"
#include "support/pty.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace jovtest {

class PagerSimulator
{
public:
    // Called on the simulator's thread for every byte received from the
    // program, in order; it may call send().
    using ByteHandler = std::function<void(PagerSimulator &pager, quint8 byte)>;

    PagerSimulator();
    ~PagerSimulator();
    PagerSimulator(const PagerSimulator &) = delete;
    PagerSimulator &operator=(const PagerSimulator &) = delete;

    bool isValid() const { return m_pty.isValid() || m_cut; }
    // The device the program opens (/dev/pts/N).
    QString deviceName() const { return m_deviceName; }

    void setByteHandler(ByteHandler handler);

    // Called on the simulator's thread for every well-formed frame from the
    // program (replaces the byte handler); it may call send() or sendFrame().
    using FrameHandler = std::function<void(PagerSimulator &pager, const PagerFrame &frame)>;
    void setFrameHandler(FrameHandler handler);
    // Frames from the program that were spoiled (wrong ETX, checksum or EOT).
    int rejectedFrames() const;
    // Every well-formed frame the program sent so far.
    QList<PagerFrame> receivedFrames() const;

    // Queues one frame for the program.
    void sendFrame(quint8 fct, const QByteArray &data = {}, FrameFault fault = FrameFault::none);

    // Everything the program sent so far.
    QByteArray received() const;
    void clearReceived();
    // Waits until at least count bytes were received.
    bool waitForReceived(int count, int timeoutMs) const;

    // Queues bytes for the program; written at once, or at the line speed.
    void send(const QByteArray &bytes);
    // 0 (the default) writes at once; otherwise 10 bits a byte at that speed.
    void setLineSpeed(int baud);
    // Hands the bytes over in packets of at most `bytes` bytes, gapUs apart,
    // as a USB serial adapter does (62 data bytes a packet); 0: at once.
    void setPacketSize(int bytes, int gapUs = 1000);
    // Waits until every queued byte was written.
    bool waitForSent(int timeoutMs) const;

    // Closes the line's far end: the program sees the cradle go away.
    void cutLine();
    bool isCut() const;

private:
    void run();
    void wake();

    PtyPair m_pty;
    QString m_deviceName;
    int m_wakeFd = -1;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    ByteHandler m_handler;
    std::atomic<int> m_rejectedFrames {0}; // by the frame handler's parser
    QByteArray m_received;
    QByteArray m_pending;       // bytes still to write
    int m_baud = 0;             // pacing of m_pending
    qint64 m_pacedStartNs = 0;  // when the current paced run began
    qint64 m_pacedWritten = 0;  // bytes of that run written
    int m_packet = 0;           // packet size of the output, 0: none
    qint64 m_packetGapNs = 0;
    qint64 m_nextPacketNs = 0;  // when the next packet may leave
    bool m_cutRequested = false;
    bool m_cut = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace jovtest
