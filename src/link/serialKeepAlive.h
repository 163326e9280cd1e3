#pragma once
// The keep-alive thread of the pager dialogue: every interval it writes the
// ask-version frame it was given, so that the pager stays in its programming
// dialogue while the main thread works between two frames.  It only writes,
// whole frames, through the port's worker write (never inside a frame the
// main thread is sending); it reads nothing of the windows.  Destroying it
// stops and joins it: no frame of it is on its way afterwards.
#include "link/SerialVorlo.h"

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TMaintainingSerialLinkThread
{
public:
    TMaintainingSerialLinkThread(TSerialVorlo &port, QByteArray frame, int intervalMs)
        : port(port), frame(std::move(frame)), intervalMs(intervalMs)
    {
        thread = std::thread([this] { Execute(); });
    }
    ~TMaintainingSerialLinkThread()
    {
        {
            std::lock_guard lock(mutex);
            terminated = true;
        }
        wake.notify_all();
        thread.join();
    }
    TMaintainingSerialLinkThread(const TMaintainingSerialLinkThread &) = delete;
    TMaintainingSerialLinkThread &operator=(const TMaintainingSerialLinkThread &) = delete;

    // The port's receive event, detached while the thread runs.
    TReceiveCommMessage memoOnReceive;

private:
    void Execute()
    {
        std::unique_lock lock(mutex);
        while (!terminated) {
            if (wake.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return terminated; }))
                break;
            lock.unlock();
            const bool sent = port.writeFromWorker(frame);
            lock.lock();
            if (!sent)
                break; // the line went away: nothing more to keep alive
        }
    }

    TSerialVorlo &port;
    const QByteArray frame;
    const int intervalMs;
    std::mutex mutex;
    std::condition_variable wake;
    bool terminated = false;
    std::thread thread;
};
