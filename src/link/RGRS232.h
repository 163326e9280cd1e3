#pragma once
// The serial-port component: opens one serial device with the configured
// speed, character format and flow control, writes bytes to it and hands the
// bytes received to the main thread.
//
// A port is opened in one of two modes:
//  - with the receive path (`open`): the bytes read are cut into pieces by
//    `receivePiece` (whole frames) or taken as read (at most 4,096 bytes), and
//    each piece is posted to the main thread's event queue, where
//    `onReceiveForLog` then `onReceive` fire, in the order the bytes arrived; a line that goes
//    away (cradle unplugged, far end closed) closes the port and posts an empty
//    chunk, which fires `onCut`;
//  - synchronous (`openWithOutRXThread`): nothing is read in the background;
//    the caller exchanges bytes with blocking waits bounded by a time-out
//    (`writeAndRead`, `writeAndReadWithoutEvents`, `ReadWithoutEventsNeitherPurge`).
//
// Ports are keyed by number (`COM` 1, 2, ...); the device behind a number is
// given by jov::platform::serialDeviceName, and `portName` shows the device.
#include "platform/serialFraming.h"
#include "platform/serialLowLatency.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class QSerialPort;
class QTimer;

// Queue size setting and its second name (same ordinal), see bufferSizeToBytes.
enum TRGRS232BufferSize { RSBF0_5, RSBF1, RSBF2, RSBF3, RSBF4, RSBF5 };
enum TRGRS232BufferSizeInBytes { bs_1024, bs_2048, bs_4096, bs_6144, bs_8192, bs_10240 };
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

using TNumCom = int;
// A received chunk: its bytes and their count.
using TReceiveCommMessage = std::function<void(const quint8 *buffer, quint32 l)>;
using TNotifyEvent = std::function<void(QObject *sender)>;

// Queue size asked of the system: RSBF0_5 gives 2,050 bytes, RSBFn n*4096+2.
quint32 bufferSizeToBytes(TRGRS232BufferSize size);

class TRGRS232 : public QObject
{
public:
    explicit TRGRS232(QObject *owner = nullptr);
    ~TRGRS232() override;

    // Opens with the receive path; an open port is closed first.
    virtual bool open();
    // Opens in synchronous mode; an open port is closed first.
    virtual bool openWithOutRXThread();
    // Clears RTS and DTR and closes; nothing when closed.
    virtual void close();
    // Writes lg bytes when open (the bytes are copied; nothing is reported).
    virtual void write(const quint8 *buffer, quint32 lg);
    void write(const QByteArray &buffer);
    // Writes the bytes whole from another thread (the keep-alive frames of
    // the pager dialogue), never inside a frame that `write` is sending;
    // false when closed or when the device refused them.
    bool writeFromWorker(const QByteArray &bytes);

    // Synchronous exchange (synchronous mode only, else 0): purges, sends
    // sendLg bytes, then reads until readLg bytes have come or nothing came
    // for more than timeOutMax ms.  Without an output buffer an internal one
    // of 4,107 bytes is used.  Returns the bytes read; a cut line with nothing
    // read fires `onCut`.
    virtual quint32 writeAndReadWithoutEvents(const quint8 *inbuff, quint32 sendLg, quint32 readLg,
                                              quint8 *outBuffPtr, quint32 outBuffSize,
                                              quint32 timeOutMax);
    // The same, then `onReceiveForLog` and `onReceive` with what was read.
    virtual quint32 writeAndRead(const quint8 *inbuff, quint32 sendLg, quint32 readLg,
                                 quint8 *outBuffPtr, quint32 outBuffSize, quint32 timeOutMax);
    virtual quint32 Read(quint32 readLg, bool withEvents, quint8 *outBuffPtr, quint32 outBuffSize,
                         quint32 timeOutMax);
    // Reads like writeAndReadWithoutEvents with nothing to send and no purge.
    quint32 ReadWithoutEventsNeitherPurge(quint32 readLg, quint8 *outBuffPtr, quint32 outBuffSize,
                                          quint32 timeOutMax);

    // Modem lines: false when closed or when the device has no such line
    // (a pseudo-terminal has none).
    bool setRTS();
    bool clrRTS();
    bool setDTR();
    bool clrDTR();

    // Settings.  Writing one re-applies the settings: an open port is opened
    // again with the receive path.
    int numPort() const { return num_Port; }
    void setNumPort(int value);
    TNumCom COM() const { return num_Com; }
    void setCOM(TNumCom value);
    TParity parite() const { return parity; }
    void setParite(TParity value);
    quint32 baudRate() const { return bauds; }
    void setBaudRate(quint32 value);
    TNbreBits nbreBits() const { return nbre_Bits; }
    void setNbreBits(TNbreBits value);
    TStopBits stopBits() const { return stop_Bits; }
    void setStopBits(TStopBits value);
    bool DtrDsr() const { return FDtrDsr; }
    void setDtrDsr(bool value);
    bool RtsCts() const { return FRtsCts; }
    void setRtsCts(bool value);
    bool XonXoff() const { return FXonXoff; }
    void setXonXoff(bool value);
    quint8 XOnChar() const { return FXOn; }
    void setXOnChar(quint8 value);
    quint8 XOffChar() const { return FXOff; }
    void setXOffChar(quint8 value);
    // Stored only.
    quint32 timeOut() const { return FTimeOut; }
    void setTimeOut(quint32 value) { FTimeOut = value; }
    TRGRS232BufferSize RXBufferSize() const { return FRXBufferSize; }
    void setRXBufferSize(TRGRS232BufferSize value);
    TRGRS232BufferSizeInBytes RXBuffSizeInBytes() const { return FRXBuffSizeInBytes; }
    void setRXBuffSizeInBytes(TRGRS232BufferSizeInBytes value);
    TRGRS232BufferSize TXBufferSize() const { return FTXBufferSize; }
    void setTXBufferSize(TRGRS232BufferSize value);
    TRGRS232BufferSizeInBytes TXBuffSizeInBytes() const { return FTXBuffSizeInBytes; }
    void setTXBuffSizeInBytes(TRGRS232BufferSizeInBytes value);
    TThreadPriority RXPriority() const { return FRXPriority; }
    void setRXPriority(TThreadPriority value) { FRXPriority = value; }
    bool RXbyThreadQueue() const { return FRXbyThreadQueue; }
    void setRXbyThreadQueue(bool value) { FRXbyThreadQueue = value; }

    bool opened() const { return ouvert; }
    // Open in synchronous mode (no background reads).
    bool openedWithoutRXThread() const { return ouvert && isOpenWithoutRXThread; }
    // The open device's file descriptor, -1 when closed.
    int portHandle() const;
    // The name the user sees: the device of the port number (/dev/ttyUSB0),
    // "COM" + number when no device has that number, empty for number 0.
    QString portName() const;
    // Why the last open failed, for the user (names the device; a permission
    // failure names the dialout group).  Empty after a successful open.
    QString lastOpenError() const { return FLastOpenError; }

    // The adapter's latency as found after the last open: every open claims
    // the device for this process alone (other opens are refused) and asks
    // the driver for low latency (see platform/serialLowLatency.h).
    const jov::platform::SerialLatency &latency() const { return FLatency; }
    // "name (pid)" of another process that holds the port's device open
    // (one that opened it before us, without a lock), empty when none.
    QString otherProcessOnPort() const;

    // When set, a synchronous exchange (not ReadWithoutEventsNeitherPurge)
    // also ends as soon as the bytes read so far hold a complete reply: the
    // function gives the length of that reply from the start of the bytes,
    // 0 while none is complete.  The pager's replies carry their own length,
    // so a short reply ends the read at once instead of at the time-out.
    std::function<quint32(const quint8 *bytes, quint32 count)> replyComplete;

    // When set, the receive path hands over whole pieces rather than what
    // each read brings (an adapter delivers a reply in many small packets):
    // given the bytes received and not yet handed over, it answers how many
    // at their start make the next piece - a complete frame, or bytes that
    // start none - and 0 while a frame is still arriving.  Bytes held while
    // nothing more comes for receiveHoldMs are handed over as they are, and
    // so are those held when the line is cut.
    std::function<quint32(const quint8 *bytes, quint32 count)> receivePiece;
    static constexpr int receiveHoldMs = 20;
    // Forgets the bytes held for a piece still arriving.
    void dropHeldBytes();
    TReceiveCommMessage onReceive;
    TReceiveCommMessage onReceiveForLog;
    TNotifyEvent onPortChange;
    // Around the hand-over of each chunk read.
    TNotifyEvent onBufferRXEnter;
    TNotifyEvent onBufferRXEmpty;
    TNotifyEvent onCut;

protected:
    bool openPort(bool withRXThread);
    void reopenIfOpened();
    bool isOpenWithoutRXThread = false;

private:
    bool applySettings(QSerialPort &serial);
    void readAvailable();
    void handOver(const QByteArray &piece);
    qsizetype writeDirect(const char *data, qsizetype size, int waitMs);
    void handOverHeld();
    void lineFailed(quint64 forSession);
    bool lineIsCut() const;
    void commWndProc(const QByteArray &chunk);
    quint32 exchange(const quint8 *inbuff, quint32 sendLg, quint32 readLg, quint8 *outBuffPtr,
                     quint32 outBuffSize, quint32 timeOutMax, bool purge);
    bool setModemLine(bool rts, bool on);

    int num_Port = 0;
    TNumCom num_Com = 1;
    quint32 bauds = 9600;
    TParity parity = SansPar;
    TNbreBits nbre_Bits = b8;
    TStopBits stop_Bits = stop1;
    std::unique_ptr<QSerialPort> port;
    quint32 FTimeOut = 1;
    bool FDtrDsr = false;
    bool FRtsCts = false;
    bool FXonXoff = false;
    quint8 FXOn = 0x0B;
    quint8 FXOff = 0x0D;
    TRGRS232BufferSize FRXBufferSize = RSBF1;
    TRGRS232BufferSize FTXBufferSize = RSBF1;
    TRGRS232BufferSizeInBytes FRXBuffSizeInBytes = bs_2048;
    TRGRS232BufferSizeInBytes FTXBuffSizeInBytes = bs_2048;
    bool ouvert = false;
    TThreadPriority FRXPriority = tpNormal;
    bool FRXbyThreadQueue = false;
    QString FLastOpenError;
    jov::platform::SerialLatency FLatency;
    quint64 session = 0;      // counts the opens, so that a late failure report
    bool failureSeen = false; // of an earlier open is ignored
    bool inPortCallback = false;
    QByteArray FHeld;             // received, not yet a whole piece
    QTimer *FHoldTimer = nullptr; // hands FHeld over when the line goes quiet
    // Frames leave whole: `write` and `writeFromWorker` hold it while they
    // write, `close` while it forgets the descriptor.
    std::mutex FWriteLock;
    int FWorkerFd = -1;
};
