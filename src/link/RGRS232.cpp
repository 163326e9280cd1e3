#include "RGRS232.h"

#include "platform/portHolder.h"
#include "platform/serialPortNames.h"
#include "portOpenError.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Largest chunk handed over at once by the receive path.
constexpr qint64 receiveChunkSize = 4096;
// Buffer of a synchronous exchange whose caller gives none.
constexpr quint32 internalExchangeBufferSize = 4107;

QSerialPort::Parity toQtParity(TParity parity)
{
    switch (parity) {
    case ParImpaire: return QSerialPort::OddParity;
    case ParMarque: return QSerialPort::MarkParity;
    case Parpaire: return QSerialPort::EvenParity;
    case ParSpace: return QSerialPort::SpaceParity;
    case SansPar: break;
    }
    return QSerialPort::NoParity;
}

// Milliseconds the line needs to carry n bytes (10 bits each), plus a margin.
int transmitTimeMs(qint64 bytes, quint32 baud)
{
    const qint64 ms = baud ? bytes * 10 * 1000 / baud : 0;
    return int(std::min<qint64>(ms + 1000, 60000));
}

} // namespace

quint32 bufferSizeToBytes(TRGRS232BufferSize size)
{
    if (size == RSBF0_5)
        return 2050;
    return quint32(size) * 4096 + 2;
}

TRGRS232::TRGRS232(QObject *owner) : QObject(owner), FHoldTimer(new QTimer(this))
{
    FHoldTimer->setSingleShot(true);
    connect(FHoldTimer, &QTimer::timeout, this, [this] { handOverHeld(); });
}

TRGRS232::~TRGRS232()
{
    TRGRS232::close();
}

bool TRGRS232::open()
{
    return openPort(true);
}

bool TRGRS232::openWithOutRXThread()
{
    return openPort(false);
}

bool TRGRS232::openPort(bool withRXThread)
{
    if (ouvert || port)
        close();
    if (num_Port < 0) {
        FLastOpenError = jov::link::portOpenFailureText(jov::link::PortOpenFailure::NoDevice, portName());
        return false;
    }
    const QString device = jov::platform::serialDeviceName(num_Com);
    if (device.isEmpty()) {
        FLastOpenError = jov::link::portOpenFailureText(jov::link::PortOpenFailure::NoDevice, portName());
        return false;
    }
    if (stop_Bits == stop1_5) {
        // The Linux serial drivers have no setting for 1.5 stop bits.
        FLastOpenError = jov::link::portOpenFailureText(jov::link::PortOpenFailure::Unsupported, device);
        return false;
    }

    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(device);
    applySettings(*serial);
    if (!serial->open(QIODevice::ReadWrite)) {
        FLastOpenError = jov::link::portOpenFailureText(serial->error(), device, serial->errorString());
        return false;
    }
    port = std::move(serial);
    ++session;
    FHeld.clear();
    failureSeen = false;
    // This process alone talks on the line from now on (a program that
    // opened it before us is found by otherProcessOnPort), and the adapter
    // answers short replies at once.  Neither may fail the open.
    ::ioctl(port->handle(), TIOCEXCL);
    FLatency = jov::platform::requestLowLatency(port->handle(), device);

    if (FXonXoff) {
        termios settings {};
        if (::tcgetattr(port->handle(), &settings) == 0) {
            settings.c_cc[VSTART] = FXOn;
            settings.c_cc[VSTOP] = FXOff;
            ::tcsetattr(port->handle(), TCSANOW, &settings);
        }
    }
    // The cradle takes its power and its "PC present" signal from DTR and RTS.
    // Devices without modem lines (pseudo-terminals) refuse these requests:
    // that is no reason not to talk to them.
    setModemLine(false, true);
    if (!FRtsCts)
        setModemLine(true, true);

    if (withRXThread) {
        connect(port.get(), &QSerialPort::readyRead, this, [this] { readAvailable(); });
        connect(port.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
            if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && !failureSeen) {
                // A hung-up line keeps reporting: act once, outside the
                // port's own notification.
                failureSeen = true;
                const quint64 s = session;
                QMetaObject::invokeMethod(this, [this, s] { lineFailed(s); }, Qt::QueuedConnection);
            }
        });
    }
    ouvert = true;
    isOpenWithoutRXThread = !withRXThread;
    FLastOpenError.clear();
    {
        std::lock_guard lock(FWriteLock);
        FWorkerFd = port->handle();
    }
    return ouvert;
}

bool TRGRS232::applySettings(QSerialPort &serial)
{
    bool ok = serial.setBaudRate(qint32(bauds));
    ok = serial.setDataBits(nbre_Bits == b8 ? QSerialPort::Data8 : QSerialPort::Data7) && ok;
    ok = serial.setParity(toQtParity(parity)) && ok;
    ok = serial.setStopBits(stop_Bits == stop2 ? QSerialPort::TwoStop : QSerialPort::OneStop) && ok;
    // DTR/DSR handshake has no Linux counterpart: DTR simply stays on.
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (FRtsCts)
        flow = QSerialPort::HardwareControl;
    else if (FXonXoff)
        flow = QSerialPort::SoftwareControl;
    return serial.setFlowControl(flow) && ok;
}

void TRGRS232::close()
{
    if (!ouvert && !port)
        return;
    clrRTS();
    clrDTR();
    {
        std::lock_guard lock(FWriteLock);
        FWorkerFd = -1;
    }
    ouvert = false;
    isOpenWithoutRXThread = false;
    ++session;
    dropHeldBytes();
    if (port) {
        port->disconnect(this);
        if (port->isOpen())
            ::ioctl(port->handle(), TIOCNXCL); // a device kept open elsewhere opens again
        port->close();
        if (inPortCallback)
            port.release()->deleteLater(); // still inside the port's own signal
        else
            port.reset();
    }
}

void TRGRS232::readAvailable()
{
    if (!port || isOpenWithoutRXThread)
        return;
    inPortCallback = true;
    const quint64 s = session;
    while (s == session && port) {
        const QByteArray chunk = port->read(receiveChunkSize);
        if (chunk.isEmpty())
            break;
        if (!receivePiece) {
            handOver(chunk);
            continue;
        }
        FHeld += chunk;
        qsizetype done = 0;
        while (done < FHeld.size() && s == session) {
            const quint32 length = std::min(
                receivePiece(reinterpret_cast<const quint8 *>(FHeld.constData()) + done, quint32(FHeld.size() - done)),
                quint32(FHeld.size() - done));
            if (length == 0)
                break;
            handOver(FHeld.mid(done, length));
            done += length;
        }
        FHeld.remove(0, done);
    }
    if (s == session) {
        if (FHeld.isEmpty())
            FHoldTimer->stop();
        else
            FHoldTimer->start(receiveHoldMs);
    }
    inPortCallback = false;
}

void TRGRS232::handOver(const QByteArray &piece)
{
    if (onBufferRXEnter)
        onBufferRXEnter(this);
    // A copy goes to the event queue: handlers run after this returns,
    // in the order the bytes came, even when a handler runs a nested loop.
    QMetaObject::invokeMethod(this, [this, piece] { commWndProc(piece); }, Qt::QueuedConnection);
    if (onBufferRXEmpty)
        onBufferRXEmpty(this);
}

void TRGRS232::dropHeldBytes()
{
    FHeld.clear();
    FHoldTimer->stop();
}

void TRGRS232::handOverHeld()
{
    if (!FHeld.isEmpty() && ouvert && !isOpenWithoutRXThread)
        handOver(std::exchange(FHeld, QByteArray()));
}

void TRGRS232::lineFailed(quint64 forSession)
{
    if (forSession != session || !ouvert)
        return;
    const bool cut = lineIsCut() || (port && port->error() == QSerialPort::ResourceError);
    // What came before the cut still reaches the handlers, before the cut.
    if (!FHeld.isEmpty())
        commWndProc(std::exchange(FHeld, QByteArray()));
    close();
    if (cut)
        commWndProc(QByteArray());
}

bool TRGRS232::lineIsCut() const
{
    if (!port || !port->isOpen())
        return false;
    pollfd fd {port->handle(), POLLIN, 0};
    if (::poll(&fd, 1, 0) < 0)
        return false;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void TRGRS232::commWndProc(const QByteArray &chunk)
{
    if (chunk.isEmpty()) {
        if (onCut)
            onCut(this);
        return;
    }
    const auto *bytes = reinterpret_cast<const quint8 *>(chunk.constData());
    if (onReceiveForLog)
        onReceiveForLog(bytes, quint32(chunk.size()));
    if (onReceive)
        onReceive(bytes, quint32(chunk.size()));
}

void TRGRS232::write(const quint8 *buffer, quint32 lg)
{
    if (!ouvert || !port || !buffer || lg == 0)
        return;
    std::lock_guard lock(FWriteLock);
    // Written straight to the device: the frame leaves whole before anything
    // else is written (a keep-alive frame from another thread waits for it),
    // and the port's own write notifier is never switched on and off, each
    // switch costing the event loop a wake-up.  What a stopped line does not
    // take in time is left to the port, which writes it when it can.
    if (port->bytesToWrite() > 0) {
        // Bytes of an earlier frame still wait in the port: these follow them.
        port->write(reinterpret_cast<const char *>(buffer), qint64(lg));
        port->flush();
        return;
    }
    const qsizetype done = writeDirect(reinterpret_cast<const char *>(buffer), qsizetype(lg),
                                       transmitTimeMs(lg, bauds));
    if (done < qsizetype(lg))
        port->write(reinterpret_cast<const char *>(buffer) + done, qint64(lg) - done);
}

// Writes to the open device until every byte is taken, the line stops
// taking them for waitMs, or it fails; answers how many were taken.  The
// caller holds FWriteLock.
qsizetype TRGRS232::writeDirect(const char *data, qsizetype size, int waitMs)
{
    qsizetype done = 0;
    while (done < size && FWorkerFd >= 0) {
        const ssize_t n = ::write(FWorkerFd, data + done, size_t(size - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            break;
        pollfd fd {FWorkerFd, POLLOUT, 0};
        if (::poll(&fd, 1, waitMs) <= 0 || (fd.revents & (POLLERR | POLLHUP | POLLNVAL)))
            break;
    }
    return done;
}

bool TRGRS232::writeFromWorker(const QByteArray &bytes)
{
    std::lock_guard lock(FWriteLock);
    return writeDirect(bytes.constData(), bytes.size(), 1000) == bytes.size();
}

void TRGRS232::write(const QByteArray &buffer)
{
    write(reinterpret_cast<const quint8 *>(buffer.constData()), quint32(buffer.size()));
}

quint32 TRGRS232::writeAndReadWithoutEvents(const quint8 *inbuff, quint32 sendLg, quint32 readLg,
                                            quint8 *outBuffPtr, quint32 outBuffSize, quint32 timeOutMax)
{
    return exchange(inbuff, sendLg, readLg, outBuffPtr, outBuffSize, timeOutMax, true);
}

quint32 TRGRS232::writeAndRead(const quint8 *inbuff, quint32 sendLg, quint32 readLg, quint8 *outBuffPtr,
                               quint32 outBuffSize, quint32 timeOutMax)
{
    std::vector<quint8> internal;
    if (!outBuffPtr || outBuffSize == 0) {
        internal.resize(internalExchangeBufferSize);
        outBuffPtr = internal.data();
        outBuffSize = quint32(internal.size());
    }
    const quint32 count = writeAndReadWithoutEvents(inbuff, sendLg, readLg, outBuffPtr, outBuffSize, timeOutMax);
    if (count > 0) {
        if (onReceiveForLog)
            onReceiveForLog(outBuffPtr, count);
        if (onReceive)
            onReceive(outBuffPtr, count);
    }
    return count;
}

quint32 TRGRS232::Read(quint32 readLg, bool withEvents, quint8 *outBuffPtr, quint32 outBuffSize,
                       quint32 timeOutMax)
{
    if (withEvents)
        return writeAndRead(nullptr, 0, readLg, outBuffPtr, outBuffSize, timeOutMax);
    return writeAndReadWithoutEvents(nullptr, 0, readLg, outBuffPtr, outBuffSize, timeOutMax);
}

quint32 TRGRS232::ReadWithoutEventsNeitherPurge(quint32 readLg, quint8 *outBuffPtr, quint32 outBuffSize,
                                                quint32 timeOutMax)
{
    return exchange(nullptr, 0, readLg, outBuffPtr, outBuffSize, timeOutMax, false);
}

quint32 TRGRS232::exchange(const quint8 *inbuff, quint32 sendLg, quint32 readLg, quint8 *outBuffPtr,
                           quint32 outBuffSize, quint32 timeOutMax, bool purge)
{
    if (!ouvert || !isOpenWithoutRXThread || !port)
        return 0;
    if (purge) {
        port->clear(QSerialPort::AllDirections);
        port->readAll();
    }
    std::vector<quint8> internal;
    if (!outBuffPtr || outBuffSize == 0) {
        internal.resize(internalExchangeBufferSize);
        outBuffPtr = internal.data();
        outBuffSize = quint32(internal.size());
    }
    const quint32 wanted = std::min(readLg, outBuffSize); // never past the buffer

    if (sendLg > 0 && inbuff)
        TRGRS232::write(inbuff, sendLg); // the caller logs what it sends

    // A reply that says it is complete ends the read (purging exchanges
    // only: the reads that fetch a reply's tail see no reply's start).
    const bool endOnCompleteReply = purge && replyComplete;
    quint32 total = 0;
    QElapsedTimer sinceLastByte;
    sinceLastByte.start();
    while (total < wanted) {
        const qint64 n = port->read(reinterpret_cast<char *>(outBuffPtr) + total, qint64(wanted - total));
        if (n > 0) {
            total += quint32(n);
            sinceLastByte.restart();
            if (endOnCompleteReply && replyComplete(outBuffPtr, total) > 0)
                break;
            continue;
        }
        if (n < 0)
            break;
        const qint64 elapsed = sinceLastByte.elapsed();
        if (elapsed > qint64(timeOutMax))
            break;
        if (!port->waitForReadyRead(int(qint64(timeOutMax) - elapsed + 1))) {
            if (lineIsCut())
                break;
            port->clearError();
        }
    }
    // A hung-up line closes the port at once: the caller sees it closed.
    const bool cut = lineIsCut();
    if (cut)
        close();
    if (total == 0 && cut && onCut)
        onCut(this);
    return total;
}

bool TRGRS232::setModemLine(bool rts, bool on)
{
    if (!port || port->handle() < 0)
        return false;
    const bool ok = rts ? port->setRequestToSend(on) : port->setDataTerminalReady(on);
    if (!ok)
        port->clearError();
    return ok;
}

bool TRGRS232::setRTS() { return ouvert && setModemLine(true, true); }
bool TRGRS232::clrRTS() { return ouvert && setModemLine(true, false); }
bool TRGRS232::setDTR() { return ouvert && setModemLine(false, true); }
bool TRGRS232::clrDTR() { return ouvert && setModemLine(false, false); }

int TRGRS232::portHandle() const
{
    return port && port->isOpen() ? port->handle() : -1;
}

QString TRGRS232::otherProcessOnPort() const
{
    const QString device = jov::platform::serialDeviceName(num_Com);
    return device.isEmpty() ? QString() : jov::platform::otherProcessHoldingDevice(device);
}

QString TRGRS232::portName() const
{
    if (num_Com == 0)
        return {};
    const QString device = jov::platform::serialDeviceName(num_Com);
    return device.isEmpty() ? QStringLiteral("COM%1").arg(num_Com) : device;
}

void TRGRS232::reopenIfOpened()
{
    if (ouvert)
        open();
}

void TRGRS232::setNumPort(int value)
{
    num_Port = value;
    num_Com = value + 1;
    reopenIfOpened();
    if (onPortChange)
        onPortChange(this);
}

void TRGRS232::setCOM(TNumCom value)
{
    num_Com = value;
    num_Port = value - 1;
    reopenIfOpened();
    if (onPortChange)
        onPortChange(this);
}

// Each setting is stored, then an open port is opened again with it.
#define JOV_RGRS232_SETTER(setter, field, type) \
    void TRGRS232::setter(type value)           \
    {                                           \
        field = value;                          \
        reopenIfOpened();                       \
    }
JOV_RGRS232_SETTER(setParite, parity, TParity)
JOV_RGRS232_SETTER(setBaudRate, bauds, quint32)
JOV_RGRS232_SETTER(setNbreBits, nbre_Bits, TNbreBits)
JOV_RGRS232_SETTER(setStopBits, stop_Bits, TStopBits)
JOV_RGRS232_SETTER(setDtrDsr, FDtrDsr, bool)
JOV_RGRS232_SETTER(setRtsCts, FRtsCts, bool)
JOV_RGRS232_SETTER(setXonXoff, FXonXoff, bool)
JOV_RGRS232_SETTER(setXOnChar, FXOn, quint8)
JOV_RGRS232_SETTER(setXOffChar, FXOff, quint8)
#undef JOV_RGRS232_SETTER

void TRGRS232::setRXBufferSize(TRGRS232BufferSize value)
{
    FRXBufferSize = value;
    FRXBuffSizeInBytes = TRGRS232BufferSizeInBytes(value);
}

void TRGRS232::setRXBuffSizeInBytes(TRGRS232BufferSizeInBytes value)
{
    setRXBufferSize(TRGRS232BufferSize(value));
}

void TRGRS232::setTXBufferSize(TRGRS232BufferSize value)
{
    FTXBufferSize = value;
    FTXBuffSizeInBytes = TRGRS232BufferSizeInBytes(value);
}

void TRGRS232::setTXBuffSizeInBytes(TRGRS232BufferSizeInBytes value)
{
    setTXBufferSize(TRGRS232BufferSize(value));
}
