#pragma once
// The cradle port: the serial port through which the program talks to the
// programming cradle.  On top of the serial-port component it fires connect
// and disconnect events around opening and closing, calls `beforeSend` before
// every first sending of a frame (the dialogue keeps that frame for resending),
// keeps the cradle's USB serial number, lists the cradles (FTDI FT232R
// adapters) and writes the serial log.
//
// The serial log: one text file per day of program start in the folder
// "JOVWORKS/JOV_Vorlo_and_JOVpagers/serialLogs" of the XDG data location
// (each level created when missing), named
// "JOV_Vorlo dd-mm-yyyy.seriallog.txt"; a new file
// starts with the line "JOVpagers : serial log"; every other line is a time
// stamp "dd/mm/yyyy hh:mm:ss:zzz", a blank and the message; lines end in CR LF.
// Nothing is written unless the serial-log switch was on when the port was
// created; files older than two months are deleted at creation in any case.
// The file is opened and closed for every line.  A day's log stops at
// maxSerialLogSize with a last line that says so; a line the disk refuses
// (a full disk) is taken back whole and ends the log for this run.  The
// dialogue never depends on its log.
#include "RGRS232.h"

#include <QDateTime>
#include <functional>

#include <QStringList>

// Largest serial log of one day.
inline constexpr qint64 maxSerialLogSize = 50 * 1024 * 1024;

using TSerialVorloBeforeSendEvent = std::function<void(QObject *sender, const quint8 *buf, quint32 len)>;

class TSerialVorlo : public TRGRS232
{
public:
    explicit TSerialVorlo(QObject *owner = nullptr);
    ~TSerialVorlo() override;

    // Open (with the receive path / synchronous): logs the open or its
    // failure, fires `onConnectFail` on failure and `onConnect` after every
    // attempt (its handler reads `connected`).
    bool open() override;
    bool openWithOutRXThread() override;
    // Logs when open, closes, and always fires `onDisconnect`.
    void close() override;
    // Writes, then logs the bytes sent (unless the log is paused).
    void write(const quint8 *buffer, quint32 lg) override;
    using TRGRS232::write;

    // Opens when closed; true when open.
    bool connect();
    // Closes when open (`onDisconnectFail` when it stays open); true when closed.
    bool disconnect();

    // Sends a frame for the first time: `beforeSend`, then the write.
    void send(const quint8 *buf, quint32 len);
    void send(const QByteArray &buf);
    // Sends a frame again, without `beforeSend`; nothing when len is 0.
    void sendRetry(const quint8 *buf, quint32 len);
    // Only when open: `beforeSend` when asked for, then the write.
    void sendBuffer(const quint8 *buf, quint32 len, bool withBeforeSend);

    bool connected() const { return opened(); }
    QString USBSerialNumber() const { return FUSBSerialNumber; }
    void setUSBSerialNumber(const QString &value) { FUSBSerialNumber = value; }

    // Appends one time-stamped line to the day's log.  False when the file
    // could not be created, opened or written (nothing is thrown).
    bool addSerialLog(const QString &msg);
    // The log line of a received chunk: port name + " read : " + hexadecimal.
    void logReceiveBuffer(const quint8 *buffer, quint32 lg);
    // The data module's first and last lines of a run.
    bool logApplicationStart(const QString &applicationTitle);
    bool logApplicationClose();
    // "JOVpagers : start", or title + " (JOVpagers) : start" for another title.
    static QString serialLogStartLine(const QString &applicationTitle);

    // The cradles, one entry each: device name, ", ", USB serial number; the
    // adapters in the system's order, last first.  Empty without a driver.
    static void getFTDISerialPortsList(QStringList *liste);
    // Splits an entry of that list into its port number and serial number.
    static bool parsePortListEntry(const QString &entry, int &portNumber, QString &serialNumber);
    // False when the cradles cannot be listed at all.
    static bool FTDIDriverAvailable();

    // The folder of the serial log files, today's file (empty until the first
    // port is created), and the clock that dates them (nullptr: system clock).
    static QString serialLogFolder();
    static QString serialLogFileName();
    static void setSerialLogClock(std::function<QDateTime()> clock);

    TNotifyEvent onConnect;
    TNotifyEvent onDisconnect;
    TNotifyEvent onConnectFail;
    TNotifyEvent onDisconnectFail;
    TSerialVorloBeforeSendEvent beforeSend;

    bool serialLog = false;     // the log is written
    bool stopSeriallog = false; // the log is paused (firmware pages)

private:
    bool openLogged(bool withRXThread);
    QString FUSBSerialNumber;
};
