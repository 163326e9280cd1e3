/*
 * Keeps a serial port together with its events and its daily text log. Both opening calls go
 * through openLogged, and both sending calls go through sendBuffer and then write, so logging and
 * events hang on those few places. Received bytes reach the log through a callback that the
 * constructor installs. The log path, the clock and the mark of a closed log are shared by the
 * ports of the process, while the switches that enable or pause logging belong to each port. A
 * replacement clock has to be set before a port is created if it is to date the file name.
 */
#include "SerialVorlo.h"

#include "platform/ftdiList.h"
#include "platform/paths.h"
#include "platform/serialPortNames.h"
#include "services/switches.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

const QString logPrefix = QStringLiteral("JOV_Vorlo ");
const QString logSuffix = QStringLiteral(".seriallog.txt");
const QString logDateFormat = QStringLiteral("dd-MM-yyyy");
const QString programName = QStringLiteral("JOVpagers");

// A run that passes midnight goes on writing to the same file, since only the constructor assigns
// this path. Creating another port replaces it for the existing ports too.
QString todaysLogFile; // fixed when a port is created
std::function<QDateTime()> logClock;
// A log that filled its day's bound, or that the disk refused, takes
// nothing more in this run.
QString closedLogFile;

QDateTime logNow()
{
    return logClock ? logClock() : QDateTime::currentDateTime();
}

// The bytes are wrapped without a copy, so they need to stay valid only during this call. For
// example, the bytes 0x0A 0xFF give "0AFF".
QString hexText(const quint8 *bytes, quint32 count)
{
    return QString::fromLatin1(
        QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(count)).toHex().toUpper());
}

// The date in a log file's name ("JOV_Vorlo dd-mm-yyyy.seriallog.txt");
// invalid when the name carries none.
QDate logFileDate(QString name)
{
    name.remove(name.indexOf(logPrefix), logPrefix.size());
    const qsizetype suffixAt = name.indexOf(logSuffix);
    if (suffixAt >= 0)
        name.remove(suffixAt, logSuffix.size());
    const QStringList parts = name.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok, 10);
        if (!ok)
            return {};
    }
    // The name holds day, month, year, and QDate takes them the other way round. Three numbers
    // that form no real date, such as day 31 of month 2, give an invalid QDate, which the caller
    // skips.
    return QDate(values[2], values[1], values[0]);
}

// Deletes the log files whose date lies more than two months back.
void pruneOldLogs(const QString &folder, const QDateTime &now)
{
    const QStringList names =
        QDir(folder).entryList({logPrefix + QLatin1Char('*') + logSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QDate date = logFileDate(name);
        if (!date.isValid())
            continue;
        // addMonths falls back to the last day of a shorter month: a log of 31 December counts as
        // expired once midnight at the start of the last day of February has passed.
        if (QDateTime(date.addMonths(2), QTime(0, 0)) < now)
            QFile::remove(folder + QLatin1Char('/') + name);
    }
}

} // namespace

TSerialVorlo::TSerialVorlo(QObject *owner) : TRGRS232(owner)
{
    setRXPriority(tpTimeCritical);
    serialLog = serialLogSwitch || descriptorPluginFlags[3];
    stopSeriallog = false;

    const QString folder = serialLogFolder();
    QDir().mkpath(folder);
    // The time is read once, so that pruning and the new file name agree on the day even around
    // midnight.
    const QDateTime now = logNow();
    pruneOldLogs(folder, now);
    todaysLogFile = folder + QLatin1Char('/') + logPrefix + now.date().toString(logDateFormat) + logSuffix;

    onReceiveForLog = [this](const quint8 *buffer, quint32 lg) { logReceiveBuffer(buffer, lg); };
}

TSerialVorlo::~TSerialVorlo()
{
    // Inside the destructor the virtual close() still resolves to this class, so disconnect() adds
    // its own close line and fires onDisconnect before the handler is dropped below.
    if (opened()) {
        addSerialLog(QStringLiteral("Close %1 (Destroy)").arg(portName()));
        disconnect();
    } else {
        addSerialLog(QStringLiteral("Destroy %1").arg(portName()));
    }
    onDisconnect = nullptr;
}

bool TSerialVorlo::open()
{
    return openLogged(true);
}

bool TSerialVorlo::openWithOutRXThread()
{
    return openLogged(false);
}

bool TSerialVorlo::openLogged(bool withRXThread)
{
    const bool wasOpen = opened();
    // The two flags have opposite senses, so "different" means the same mode. A port open without
    // the thread has true; asking again without it passes false, and true != false gives sameMode.
    const bool sameMode = wasOpen && isOpenWithoutRXThread != withRXThread;
    // Opening closes an open port first: that close is logged only when the
    // port changes mode.
    const bool logging = serialLog;
    if (!wasOpen || sameMode)
        serialLog = false;
    const bool ok = withRXThread ? TRGRS232::open() : TRGRS232::openWithOutRXThread();
    // Restored before anything is logged below; otherwise addSerialLog would drop the open or
    // failure line.
    serialLog = logging;
    const QString mode = withRXThread ? QString() : QStringLiteral(" (without RXThread)");
    if (ok) {
        if (!sameMode) {
            addSerialLog(QStringLiteral("Open %1%2").arg(portName(), mode));
            addSerialLog(latency().describe(portName()));
        }
    } else {
        addSerialLog(QStringLiteral("Open %1 fail").arg(portName()));
        if (onConnectFail)
            onConnectFail(this);
    }
    if (onConnect)
        onConnect(this);
    return ok;
}

void TSerialVorlo::close()
{
    // The line is written before the base class closes the port, while the mode flag still
    // describes the open connection.
    if (opened()) {
        addSerialLog(isOpenWithoutRXThread ? QStringLiteral("Close %1 (without RXThread)").arg(portName())
                                           : QStringLiteral("Close %1").arg(portName()));
    }
    TRGRS232::close();
    if (onDisconnect)
        onDisconnect(this);
}

void TSerialVorlo::write(const quint8 *buffer, quint32 lg)
{
    TRGRS232::write(buffer, lg);
    // addSerialLog makes the same test, but testing here spares the hexadecimal conversion of each
    // frame when nothing is logged.
    if (!stopSeriallog && serialLog)
        addSerialLog(QStringLiteral("%1 write : %2").arg(portName(), hexText(buffer, lg)));
}

bool TSerialVorlo::connect()
{
    if (!opened())
        open();
    // The answer comes from the port's state, so a port that was already open gives true without
    // firing onConnect again.
    return opened();
}

bool TSerialVorlo::disconnect()
{
    if (opened()) {
        close();
        // close() has already fired onDisconnect by now, so a port that stays open triggers both
        // handlers, onDisconnect first.
        if (opened() && onDisconnectFail)
            onDisconnectFail(this);
    }
    return !opened();
}

void TSerialVorlo::send(const quint8 *buf, quint32 len)
{
    sendBuffer(buf, len, true);
}

void TSerialVorlo::send(const QByteArray &buf)
{
    send(reinterpret_cast<const quint8 *>(buf.constData()), quint32(buf.size()));
}

void TSerialVorlo::sendRetry(const quint8 *buf, quint32 len)
{
    if (len == 0)
        return;
    sendBuffer(buf, len, false);
}

void TSerialVorlo::sendBuffer(const quint8 *buf, quint32 len, bool withBeforeSend)
{
    if (!opened())
        return;
    // The handler runs before the bytes leave, so the frame is already kept for resending when an
    // answer to it can arrive.
    if (withBeforeSend && beforeSend)
        beforeSend(this, buf, len);
    write(buf, len);
}

bool TSerialVorlo::addSerialLog(const QString &msg)
{
    // A line that is deliberately not written counts as success. After a refused write has closed
    // the log, later calls therefore return true, and only the call that met the refusal returns
    // false.
    if (todaysLogFile.isEmpty() || stopSeriallog || !serialLog || closedLogFile == todaysLogFile)
        return true;
    QFile file(todaysLogFile);
    // Has to be asked before opening, because opening for append creates the file and the heading
    // line would then never be written.
    const bool isNew = !file.exists();
    // Unbuffered makes write() report what the system really accepted; with a buffer, a full disk
    // would show only later, at the flush. A failed open does not close the log, so the next line
    // tries again.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // This size serves twice: for the limit check and as the length to which a torn write is cut
    // back.
    const qint64 before = file.size();
    if (before >= maxSerialLogSize) {
        closedLogFile = todaysLogFile;
        return true;
    }
    const QString stamp = logNow().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")) + QLatin1Char(' ');
    QByteArray text;
    if (isNew)
        text = "JOVpagers : serial log\r\n";
    text += (stamp + msg).toUtf8() + "\r\n";
    // The limit is 52,428,800 bytes. With 52,428,700 in the file, a line of 120 bytes would reach
    // 52,428,820, so the closing notice is written in its place and the message is dropped.
    if (before + text.size() > maxSerialLogSize) {
        // The last line of the day says why the log ends there.
        text = (stamp + QStringLiteral("Serial log limit of %1 MB reached: nothing more is logged today")
                            .arg(maxSerialLogSize / (1024 * 1024)))
                   .toUtf8()
            + "\r\n";
        closedLogFile = todaysLogFile;
    }
    if (file.write(text) == text.size())
        return true;
    // A full disk: no torn line stays, and the dialogue goes on without
    // its log.
    file.resize(before);
    closedLogFile = todaysLogFile;
    return false;
}

void TSerialVorlo::logReceiveBuffer(const quint8 *buffer, quint32 lg)
{
    if (!stopSeriallog && serialLog)
        addSerialLog(QStringLiteral("%1 read : %2").arg(portName(), hexText(buffer, lg)));
}

QString TSerialVorlo::serialLogStartLine(const QString &applicationTitle)
{
    const QString who = applicationTitle == programName
                            ? programName
                            : applicationTitle + QStringLiteral(" (") + programName + QLatin1Char(')');
    return who + QStringLiteral(" : start");
}

bool TSerialVorlo::logApplicationStart(const QString &applicationTitle)
{
    return addSerialLog(serialLogStartLine(applicationTitle));
}

bool TSerialVorlo::logApplicationClose()
{
    return addSerialLog(QStringLiteral("Close application"));
}

void TSerialVorlo::getFTDISerialPortsList(QStringList *liste)
{
    if (!liste)
        return;
    // Cleared before the driver is asked, so that a missing driver leaves an empty list and not
    // the entries of an earlier call.
    liste->clear();
    const jov::platform::FtdiLister &lister = jov::platform::ftdiLister();
    if (!lister.driverAvailable())
        return;
    const std::vector<jov::platform::FtdiDevice> devices = lister.listFT232R();
    for (const auto &device : devices)
        jov::platform::serialPortNumber(device.deviceName); // numbered in the system's order
    for (auto it = devices.rbegin(); it != devices.rend(); ++it)
        liste->append(it->deviceName + QStringLiteral(", ") + it->serialNumber);
}

bool TSerialVorlo::parsePortListEntry(const QString &entry, int &portNumber, QString &serialNumber)
{
    const qsizetype comma = entry.indexOf(QStringLiteral(", "));
    // Refuses both a missing separator (-1) and an empty device name (0). In "ttyUSB0, AB12" the
    // separator is at 7, so the name is the first 7 characters and the serial number starts at 9.
    if (comma <= 0)
        return false;
    portNumber = jov::platform::serialPortNumber(entry.left(comma));
    serialNumber = entry.mid(comma + 2);
    // Both outputs are already assigned when this gives false, so callers should use them only
    // after true.
    return portNumber > 0;
}

bool TSerialVorlo::FTDIDriverAvailable()
{
    return jov::platform::ftdiLister().driverAvailable();
}

QString TSerialVorlo::serialLogFolder()
{
    // Shared by the maker's programs, beside the program's own data folder.
    return jov::platform::commonDataFolder() + QStringLiteral("/JOVWORKS/JOV_Vorlo_and_JOVpagers/serialLogs");
}

QString TSerialVorlo::serialLogFileName()
{
    return todaysLogFile;
}

void TSerialVorlo::setSerialLogClock(std::function<QDateTime()> clock)
{
    logClock = std::move(clock);
}
