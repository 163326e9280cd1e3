/*
 * Runs one thread that polls the pty's master side and an eventfd. Callers change the shared state
 * under m_mutex and, when the thread must act on it soon, write to the eventfd to break its poll.
 * Input goes from the pty to m_received and then to the handler, output from m_pending to the pty
 * at the chosen pace. m_changed tells the waiting methods that bytes arrived, the queue emptied or
 * the line was cut.
 */
#include "pagerSimulator.h"
#include "support/simulatorLine.h"

#include <cerrno>
#include <memory>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace jovtest {

namespace {

// The steady clock keeps the pacing right when the time of day is adjusted.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

PagerSimulator::PagerSimulator() : m_deviceName(m_pty.slaveName())
{
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Started last: run() uses the wake descriptor at once.
    m_thread = std::thread([this] { run(); });
}

PagerSimulator::~PagerSimulator()
{
    {
        // The thread may sleep in ppoll without a timeout, so the flag needs the wake after it.
        // The descriptor is closed only after the join, as the thread polls it until then.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    wake();
    m_thread.join();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void PagerSimulator::setByteHandler(ByteHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

void PagerSimulator::setFrameHandler(FrameHandler handler)
{
    // Shared, because run() copies the handler for each read: the copies must feed one parser, or
    // a frame split over two reads would be lost.
    auto parser = std::make_shared<FrameParser>();
    m_rejectedFrames = 0;
    setByteHandler([parser, handler = std::move(handler)](PagerSimulator &pager, quint8 byte) {
        const bool complete = parser->feed(byte);
        pager.m_rejectedFrames = parser->rejected();
        if (complete && handler)
            handler(pager, parser->frame());
    });
}

int PagerSimulator::rejectedFrames() const
{
    return m_rejectedFrames;
}

QList<PagerFrame> PagerSimulator::receivedFrames() const
{
    // Parses the whole recording again, so it needs no frame handler, and clearReceived() also
    // forgets the frames.
    return FrameParser::parseAll(received());
}

void PagerSimulator::sendFrame(quint8 fct, const QByteArray &data, FrameFault fault)
{
    send(pagerFrame(fct, data, fault));
}

QByteArray PagerSimulator::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void PagerSimulator::clearReceived()
{
    std::lock_guard lock(m_mutex);
    m_received.clear();
}

bool PagerSimulator::waitForReceived(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_received.size() >= count; });
}

void PagerSimulator::send(const QByteArray &bytes)
{
    {
        std::lock_guard lock(m_mutex);
        // A new paced run starts only from an empty queue. Time spent idle thus earns no burst,
        // and bytes added to a running queue follow at its pace.
        if (m_pending.isEmpty()) {
            m_pacedStartNs = nowNs();
            m_pacedWritten = 0;
        }
        m_pending += bytes;
    }
    wake();
}

void PagerSimulator::setLineSpeed(int baud)
{
    std::lock_guard lock(m_mutex);
    m_baud = baud > 0 ? baud : 0;
    // The count restarts with the speed, since bytes written at the old speed say nothing about
    // what is due at the new one.
    m_pacedStartNs = nowNs();
    m_pacedWritten = 0;
}

void PagerSimulator::setPacketSize(int bytes, int gapUs)
{
    std::lock_guard lock(m_mutex);
    m_packet = bytes > 0 ? bytes : 0;
    m_packetGapNs = qint64(gapUs) * 1000;
}

bool PagerSimulator::waitForSent(int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // A cut empties the queue and ends the wait too, so true does not prove that the bytes were
    // written.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_pending.isEmpty() || m_cut; });
}

void PagerSimulator::cutLine()
{
    std::unique_lock lock(m_mutex);
    m_cutRequested = true;
    // Waiting here on the simulator's own thread would block the loop that makes the cut.
    if (std::this_thread::get_id() == m_thread.get_id())
        return; // from the byte handler: done when the handler returns
    lock.unlock();
    wake();
    lock.lock();
    m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_cut; });
}

bool PagerSimulator::isCut() const
{
    std::lock_guard lock(m_mutex);
    return m_cut;
}

void PagerSimulator::wake()
{
    const quint64 one = 1;
    if (m_wakeFd >= 0)
        (void)!::write(m_wakeFd, &one, sizeof one);
}

void PagerSimulator::run()
{
    char buffer[4096];
    for (;;) {
        // What to wait for: input always, room to write when bytes are due.
        int timeoutNs = -1;
        bool wantWrite = false;
        {
            std::unique_lock lock(m_mutex);
            if (m_stop)
                return;
            // The master is closed on this thread, between two polls, so that it is never closed
            // under a running poll or read. Dropping the queue also releases waitForSent().
            if (m_cutRequested && !m_cut) {
                m_pty.closeMaster();
                m_cut = true;
                m_pending.clear();
                m_changed.notify_all();
            }
            if (!m_pending.isEmpty() && !m_cut) {
                const qint64 packetLeft = m_packet > 0 ? m_nextPacketNs - nowNs() : 0;
                if (packetLeft > 0) {
                    // Capped at 100 ms, which fits an int and stays below the one second that
                    // tv_nsec may hold; a longer wait just takes more turns of the loop.
                    timeoutNs = int(std::min<qint64>(packetLeft, 100'000'000));
                } else if (m_baud == 0) {
                    wantWrite = true;
                } else {
                    // With three bytes of the run written, the fourth is due four byte times after
                    // its start.
                    const qint64 dueAt = m_pacedStartNs + (m_pacedWritten + 1) * byteTimeNs(m_baud);
                    const qint64 left = dueAt - nowNs();
                    if (left <= 0)
                        wantWrite = true;
                    else
                        timeoutNs = int(std::min<qint64>(left, 100'000'000));
                }
            }
        }

        pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_pty.masterFd(), short(POLLIN | (wantWrite ? POLLOUT : 0)), 0}};
        const nfds_t count = m_pty.masterFd() >= 0 ? 2 : 1;
        timespec timeout {0, timeoutNs};
        ::ppoll(fds, count, timeoutNs >= 0 ? &timeout : nullptr, nullptr);

        if (fds[0].revents & POLLIN) {
            quint64 drained;
            (void)!::read(m_wakeFd, &drained, sizeof drained);
        }
        if (count == 2 && (fds[1].revents & POLLIN)) {
            const ssize_t n = ::read(m_pty.masterFd(), buffer, sizeof buffer);
            if (n > 0) {
                // Called on a copy and without the lock, because the handler may call send(),
                // which takes the same mutex.
                ByteHandler handler;
                {
                    std::lock_guard lock(m_mutex);
                    m_received.append(buffer, n);
                    handler = m_handler;
                    m_changed.notify_all();
                }
                if (handler) {
                    for (ssize_t i = 0; i < n; ++i)
                        handler(*this, quint8(buffer[i]));
                }
            }
        }
        if (count == 2 && (fds[1].revents & POLLOUT)) {
            std::lock_guard lock(m_mutex);
            qint64 allowed = m_pending.size();
            if (m_baud > 0) {
                // Catches up after a late wake: ten byte times elapsed and seven bytes written
                // allow three more. At least one goes, even if the run was restarted since the
                // poll was set up.
                const qint64 due = (nowNs() - m_pacedStartNs) / byteTimeNs(m_baud) - m_pacedWritten;
                allowed = std::min<qint64>(allowed, std::max<qint64>(due, 1));
            }
            if (m_packet > 0)
                allowed = std::min<qint64>(allowed, m_packet);
            const ssize_t n = ::write(m_pty.masterFd(), m_pending.constData(), size_t(allowed));
            if (n > 0 && m_packet > 0)
                m_nextPacketNs = nowNs() + m_packetGapNs;
            if (n > 0) {
                // The pty may take fewer bytes than offered; the rest stays queued for the next
                // turn.
                m_pending.remove(0, n);
                m_pacedWritten += n;
                if (m_pending.isEmpty())
                    m_changed.notify_all();
            }
        }
    }
}

} // namespace jovtest
