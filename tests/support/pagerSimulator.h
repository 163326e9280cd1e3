#pragma once
// The test-side pager: the far end of a pseudo-terminal that the program opens
// through its real serial port.  It runs on a thread of its own, so that it
// answers while the program blocks in a synchronous exchange, records every
// byte the program sends, hands each byte to a handler (where the pager's
// protocol is taught), sends bytes back at once or paced at a line speed, and
// can cut the line.
#include "support/pty.h"

#include <QByteArray>
#include <QString>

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

    // Everything the program sent so far.
    QByteArray received() const;
    void clearReceived();
    // Waits until at least count bytes were received.
    bool waitForReceived(int count, int timeoutMs) const;

    // Queues bytes for the program; written at once, or at the line speed.
    void send(const QByteArray &bytes);
    // 0 (the default) writes at once; otherwise 10 bits a byte at that speed.
    void setLineSpeed(int baud);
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
    QByteArray m_received;
    QByteArray m_pending;       // bytes still to write
    int m_baud = 0;             // pacing of m_pending
    qint64 m_pacedStartNs = 0;  // when the current paced run began
    qint64 m_pacedWritten = 0;  // bytes of that run written
    bool m_cutRequested = false;
    bool m_cut = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace jovtest
