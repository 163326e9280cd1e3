#pragma once
// The test-side pager's bootloader: what a pager runs while its firmware is
// rewritten.  It answers:
//  - bootloader entry (code 8, or 24 forced): code 8 with the processor's
//    signature (3 bytes, or 4 on the IoT processors, high first), its three
//    fuse bytes at data offsets 3, 4, 5 and its lock byte at offset 6 (a
//    4-byte signature covers offset 3);
//  - flash page (code 9, or 10 for pages of more than 250 bytes): the page is
//    stored at its address; the reply repeats the request's code with the
//    address (4 bytes, high first) and the page's sums: the 32-bit sum and
//    the 32-bit weighted sum Σ (i + 1) × byte i, low byte first (LEN 13), or
//    in the short form the 8-bit sum (LEN 6);
//  - erase page (code 26, address only): the page becomes 0xFF; answered as
//    a page of 0xFF written with code 9;
//  - pages that lie in its own boot section are not written; it answers
//    code 20 with their address;
//  - exit bootloader (code 16) and firmware mark (code 17, the PC's date):
//    acknowledged with code 6 (the exit left unanswered on demand).
// Faults on demand, counted in page frames (0: the first): one page not
// acknowledged, one page answered with a wrong sum or address, silence from
// a page on.
// It runs on the simulator's thread; every accessor is thread-safe.
#include "support/pagerFrames.h"

#include <QByteArray>

#include <array>
#include <mutex>

namespace jovtest {

class PagerSimulator;

// A processor as its bootloader reports it.
struct BootProcessor
{
    QByteArray signature;             // 3 or 4 bytes, high first
    std::array<quint8, 3> fuses {};   // as the file writes them, first first
    quint8 lock = 0;
};

class SimulatedBootloader
{
public:
    enum class Fault { None, NoReply, WrongSum, WrongAddress, SilenceFrom };

    // A flash of flashSize bytes (all 0xFF) written in pages of pageSize.
    SimulatedBootloader(const BootProcessor &processor, int flashSize, int pageSize);

    // Answers the line's frames (replaces its frame handler).
    void attach(PagerSimulator &line);
    // Handles one frame; false when it is not a bootloader frame.
    bool handleFrame(PagerSimulator &line, const PagerFrame &frame);

    void setProcessor(const BootProcessor &processor);
    // Page replies with the 8-bit sum only.
    void setShortReplies(bool shortReplies);
    // Pages from..to (byte addresses, inclusive) are the bootloader's own.
    void setBootSection(quint32 from, quint32 to);
    // The fault hits page frame atPage (SilenceFrom: that page and all after).
    void setFault(Fault fault, int atPage);
    // Leaves the exit-bootloader frame (code 16) unanswered.
    void setSilentExit(bool silent);
    // Each reply reaches the program after its own line time at that speed
    // (10 bits a byte), whole, as a USB serial adapter delivers it; 0: at
    // once.
    void setPacedBaud(int baud);

    QByteArray flash() const;
    int entries() const;       // code 8 or 24 frames
    int forcedEntries() const; // code 24 frames
    int pageFrames() const;    // codes 9, 10, 26
    int eraseFrames() const;   // code 26
    int exits() const;         // code 16
    // The data of the firmware mark (code 17); empty when none came.
    QByteArray mark() const;
    // Bytes of the frames it sent.
    qint64 bytesSent() const;

private:
    void send(PagerSimulator &line, quint8 fct, const QByteArray &data = {});
    void replyToPage(PagerSimulator &line, quint8 fct, quint32 address, const QByteArray &page);

    mutable std::mutex m_mutex;
    BootProcessor m_processor;
    QByteArray m_flash;
    int m_pageSize;
    bool m_shortReplies = false;
    quint32 m_bootFrom = 1;
    quint32 m_bootTo = 0;
    Fault m_fault = Fault::None;
    int m_faultAt = 0;
    int m_entries = 0;
    int m_forcedEntries = 0;
    int m_pageFrames = 0;
    int m_eraseFrames = 0;
    int m_exits = 0;
    bool m_silentExit = false;
    int m_pacedBaud = 0;
    QByteArray m_mark;
    qint64 m_bytesOut = 0;
};

// The processor that a firmware file's signature, fuses and lock texts
// describe ("0x1E9842", "0xFFD9E0", "0x3C"): what a matching pager reports.
BootProcessor bootProcessorOf(const QByteArray &signatureText, const QByteArray &fusesText,
                              const QByteArray &lockText);

} // namespace jovtest
