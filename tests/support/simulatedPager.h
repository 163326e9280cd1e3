#pragma once
// A whole pager behind the simulated line: it answers the program's frames as
// a pager of a chosen model and firmware does.
//  - version request (code 1): the version reply "name,version,,mark,,serial,
//    product id,revision,write level";
//  - speed switch (code 37): acknowledges (code 6), then listens at the new
//    speed; bytes that arrive at another speed than the pager's are lost, as
//    on a real line;
//  - page reads (5 with 16-bit, 41 with 32-bit addresses) and writes (7, 42
//    with an echo, 36 with the control sum Σ (i + 1) × byte i); the echo
//    carries the page's address, or the following one when asked;
//  - histories (22, 25, 40: a descriptor, then page reads), the serial
//    number (18), sounds and alarms (31, 32, 33: acknowledged), the
//    protection password (23; while one is set, the frames that touch the
//    memory are refused with code 27 unless the last ask-version frame
//    carried it), the Sigfox settings frame (0xF6), and the key exchange
//    (identities, key lines echoed, erase) on the key plug-in's codes;
//    codes it is told to refuse are answered with code 21;
//  - asleep, it hears nothing but "GOTOPROG" (the wake-up sequence);
//  - faults on demand, from a given page frame on: silence, a bad checksum,
//    a cut line, a wrong echo, a reply for another address, a reply sent
//    twice (the second copy late, just before the reply to the next frame,
//    as when a reply comes after its frame was resent and answered).
// It runs on the simulator's thread; every accessor is thread-safe.
#include "device/constAndDef.h"
#include "support/pagerFrames.h"
#include "support/pagerSimulator.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>

#include <mutex>

namespace jovtest {

class SimulatedBootloader;

struct PagerIdentity
{
    QByteArray firmwareName;
    QByteArray version = "1.0";
    QByteArray mark;
    QByteArray serialNumber;
    QByteArray productId;
    int revision = 0;
    char writeLevel = 0; // 0: no write-level field
    bool beta = false;   // "BETA" firmware: one more field after the name

    // The version reply text.
    QByteArray versionText() const;
};

// The identity a pager of that model reports (its short firmware name, its
// layout's mark, its product identifier).
PagerIdentity pagerIdentityOf(TSoftMode model, int revision = 0, char writeLevel = 0);

// One page frame the pager received.
struct PageAccess
{
    quint32 address = 0;
    quint32 length = 0;
    bool operator==(const PageAccess &) const = default;
};

// The line setting in force when the pager heard "GOTOPROG".
struct HeardSetting
{
    int baud = 0;
    int stopBits = 1;
    bool operator==(const HeardSetting &) const = default;
};

class SimulatedPager
{
public:
    enum class Fault { None, Silence, BadChecksum, CutLine, WrongEcho, OtherAddress, Twice };

    // A pager of that model with its own memory of the model's image size
    // (filled with a recognisable pattern).
    SimulatedPager(PagerSimulator &line, TSoftMode model, int revision = 0, char writeLevel = 0);
    ~SimulatedPager();
    SimulatedPager(const SimulatedPager &) = delete;
    SimulatedPager &operator=(const SimulatedPager &) = delete;

    void setIdentity(const PagerIdentity &identity);
    PagerIdentity identity() const;
    int memorySize() const;
    QByteArray memory() const;
    void setMemory(const QByteArray &bytes);

    // Hears nothing but the wake-up sequence until it heard it; with a
    // speed, only "GOTOPROG" heard at that speed wakes it.
    void setAsleep(bool asleep, int wakeUpBaud = 0);
    // Write replies carry the address that follows the page written.
    void setEchoNextAddress(bool next);
    // Never answers anything.
    void setSilent(bool silent);
    // From page frame atPage (0: the first) on, times page frames (-1: all
    // that follow) get the fault.  Silence and a cut line last.
    void setFault(Fault fault, int atPage, int times = -1);
    // Paces the exchange at the pager's line speed: a reply leaves after the
    // line time of its request, and reaches the program whole after its own
    // line time (as a USB serial adapter delivers it).
    void setPaced(bool paced);
    // The bootloader that answers the frames of a firmware upgrade (not
    // owned; set before the dialogue starts).
    void setBootloader(SimulatedBootloader *bootloader);

    // --- Other commands --------------------------------------------------------------------
    struct History
    {
        quint32 countAdr = 0; // the index byte(s)
        quint32 start = 0;    // the ring
        quint32 end = 0;
        quint8 recordSize = 0;
    };
    // Answers the history request fct (22, 25, 40) with that descriptor;
    // the index and the ring are read from the memory (pokeMemory).
    void setHistory(quint8 fct, const History &history);
    // Writes bytes into the memory at an address, growing it when needed.
    void pokeMemory(quint32 address, const QByteArray &bytes);
    // The text of the serial-number reply (code 18), "!" and all.
    void setSerialNumberReply(const QByteArray &text);
    // Frames of that code are answered with a refusal (code 21).
    void setRefused(quint8 fct, bool refused = true);
    // The protection password (empty: none).
    void setProtectionPassword(const QByteArray &password);
    QByteArray protectionPassword() const;
    quint8 protectionOptions() const;
    // The data of the reply to a Sigfox frame (0xF6).
    void setSigfoxReply(const QByteArray &data);
    // The data of the Sigfox frames received.
    QList<QByteArray> sigfoxFrames() const;
    // The pager switches speed on code 37 but its acknowledgement is lost.
    void setSpeedAckLost(bool lost);
    // The firmware mark (code 17) heard above 57,600 baud restarts the
    // pager at 57,600 before it acknowledges: only a mark sent again at
    // 57,600 is acknowledged.
    void setRestartOnMark(bool restart);
    // The key plug-in's function codes the pager answers.
    void setKeyCodes(quint8 identities, quint8 settings, quint8 erase);
    // The identity records (4 bytes each as sent), perFrame a reply.
    void setIdentities(const QList<quint32> &records, int perFrame);
    // From key line `atLine` (0: the first) on, once: a wrong echo or
    // silence (lasting).
    void setKeyFault(Fault fault, int atLine);
    // The key lines received (their data), the erase frames and the
    // identity requests.
    QList<QByteArray> keyLines() const;
    int keyErases() const;
    int identityRequests() const;

    // What the pager saw.
    QList<PageAccess> reads() const;
    QList<PageAccess> writes() const;
    int versionRequests() const;
    QList<HeardSetting> wakeUpsHeard() const;
    bool asleep() const;
    int speed() const; // the pager's line speed
    qint64 bytesFromProgram() const;
    qint64 bytesToProgram() const;
    // Bytes of each direction weighted by the speed they travelled at: the
    // line time of the exchange, in nanoseconds.
    qint64 lineTimeNs() const;
    void clearCounters();

private:
    void onByte(PagerSimulator &line, quint8 byte);
    void handleFrame(PagerSimulator &line, const PagerFrame &frame);
    void reply(PagerSimulator &line, quint8 fct, const QByteArray &data, bool badChecksum = false);
    void replyAgainLater(quint8 fct, const QByteArray &data);
    // The other commands; false when the frame is none of them.
    bool handleOtherFrame(PagerSimulator &line, const PagerFrame &frame);
    bool locked() const;
    // Consumes one page frame's fault, if any is due.
    Fault pageFault();
    int lineBaud(int *stopBits = nullptr) const;

    PagerSimulator &m_line;
    int m_termFd = -1;
    mutable std::mutex m_mutex;
    PagerIdentity m_identity;
    QByteArray m_memory;
    bool m_longAddresses = false;
    bool m_asleep = false;
    int m_wakeUpBaud = 0;
    QByteArray m_wakeWindow;
    bool m_echoNext = false;
    bool m_silent = false;
    bool m_paced = false;
    SimulatedBootloader *m_bootloader = nullptr;
    Fault m_fault = Fault::None;
    int m_faultAt = 0;
    int m_faultTimes = 0;
    int m_pageFrames = 0;
    quint8 m_lateFct = 0;
    QByteArray m_lateReply;
    int m_speed = 57600;
    QMap<quint8, History> m_histories;
    bool m_speedAckLost = false;
    bool m_restartOnMark = false;
    QByteArray m_serialReply;
    bool m_serialReplySet = false;
    QSet<quint8> m_refused;
    QByteArray m_protect;
    quint8 m_protectOptions = 0;
    QByteArray m_lastPassword;
    QByteArray m_sigfoxReply;
    QList<QByteArray> m_sigfoxFrames;
    quint8 m_identsFct = 0;
    quint8 m_settingsFct = 0;
    quint8 m_eraseFct = 0;
    QList<quint32> m_identities;
    int m_identitiesPerFrame = 1;
    int m_identitiesSent = 0;
    Fault m_keyFault = Fault::None;
    int m_keyFaultAt = 0;
    QList<QByteArray> m_keyLines;
    int m_keyErases = 0;
    int m_identityRequests = 0;
    FrameParser m_parser;
    QList<PageAccess> m_reads;
    QList<PageAccess> m_writes;
    int m_versionRequests = 0;
    QList<HeardSetting> m_wakeUps;
    qint64 m_bytesIn = 0;
    qint64 m_bytesOut = 0;
    qint64 m_lineTimeNs = 0;
};

} // namespace jovtest
