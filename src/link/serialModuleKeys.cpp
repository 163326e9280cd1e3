// Encryption keys: the pager's identities, the key file filtered or
// converted for them and sent line by line with an echo check, the erasing
// of the keys, and the keep-alive thread.
//
// Frames (codes from the key plug-in):
//   ask identities   identities code, one byte equal to the code
//   identities       byte 0: records announced (above 128: a continuation),
//                    then 4-byte records, high byte first; bit 0 of the first
//                    byte: the identity manages encryption; the identity is
//                    the 32-bit value with bit 24 cleared
//   key line         settings code: identity number (16 bits), n, n key bytes
//   key echo         the pager returns the key line's data
//
// Key-file lines are comma-separated: "ENCRYPTTYP..." carries the settings,
// "KEY_RIC_STANDARD<number><A..D>" and "KEY_FAST_ALERT<number>" the keys;
// field 1 is the identity number sent, field 2 the key in hexadecimal; a
// line without a key ends the sending.
//
// The keep-alive thread resends the ask-version frame while the main thread
// converts a key file or has one built: the pager stays in its programming
// dialogue.  It only writes (whole frames, through the port's worker write),
// and the port's receive event is detached meanwhile.
#include "link/serialModule.h"

#include "device/constAndDef.h"
#include "link/SerialVorlo.h"
#include "link/dialogueCommon.h"
#include "link/linkPlugins.h"
#include "link/serialKeepAlive.h"
#include "services/switches.h"
#include "link/vorlo.h"
#include "platform/safeFiles.h"
#include "platform/timer.h"
#include "services/keyFiles.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cctype>

using jov::link::firstDataIndex;

namespace {

// Key files are small: anything larger is not one.
constexpr qint64 maxKeyFileSize = 4 * 1024 * 1024;
const QLatin1String encryptTypePrefix("ENCRYPTTYP");
const QLatin1String ricStandardPrefix("KEY_RIC_STANDARD");
const QLatin1String fastAlertPrefix("KEY_FAST_ALERT");

// A missing hook gives 0, which the callers take as "no such code": no dialogue starts on it and
// no received frame is matched against it.
quint8 hookCode(const TCryptFctHook &hook) { return hook ? hook() : 0; }

// The two erasing states are left out on purpose of the test: an identities frame or a key echo is
// worked on only in these three.
bool isKeyState(TEtat state)
{
    return state == ECryptSettings || state == EBoskryptSettings || state == EBoskryptParams;
}

// The lines of a key file (CR LF or LF); empty when it cannot be read.
QStringList keyFileLines(const QString &path, bool *ok = nullptr)
{
    QFile file;
    if (ok)
        *ok = false;
    // These refusals leave ok at false, so a caller can tell an unreadable file from an empty one,
    // which gives ok true and no lines.
    if (path.isEmpty() || !jov::platform::openRegularFile(file, path) || file.size() > maxKeyFileSize)
        return {};
    // Latin-1 maps each byte to one character, so filterKeyFile can write the kept lines back with
    // the same bytes.
    const QString text = QString::fromLatin1(file.read(maxKeyFileSize));
    if (ok)
        *ok = true;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Only the blank lines at the end go. One in the middle stays, and readKeyFileLine will take
    // it as the end of the sending.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool hasEncryptTypeLine(const QStringList &lines)
{
    for (const QString &line : lines) {
        // The text counts anywhere in the line, not just at its start: identitiesReply also runs
        // this test on an .xml key file before its conversion.
        if (line.contains(encryptTypePrefix))
            return true;
    }
    return false;
}

// "KEY_RIC_STANDARD<digits><letter>": the number and the letter.
bool ricStandardTarget(const QString &line, int &number, QChar &letter)
{
    // "KEY_RIC_STANDARD12B,7,..." leaves "12B", hence letter B and number 12. At least one digit
    // and the letter are needed; the ranges are checked by filterKeyFile.
    const QString head = line.section(QLatin1Char(','), 0, 0).mid(ricStandardPrefix.size());
    if (head.size() < 2)
        return false;
    letter = head.back();
    bool ok = false;
    number = head.chopped(1).toInt(&ok);
    return ok;
}

} // namespace

// --- Keep-alive thread ----------------------------------------------------------------------------

void TserialModule::startKeepAliveThread()
{
    TSerialVorlo *cradle = port();
    // A second start must do nothing: it would save the already detached handler and the real one
    // would be lost.
    if (MaintainingSerialThread || !cradle || !cradle->opened())
        return;
    // The password and its length are copied now: the thread reads nothing
    // of the windows.
    QByteArray frame = TVorlo::getAskVorloVersionString(quint8(host.passwordMaxLength()), passwordAsTyped());
    // The pager's answers to the keep-alive frames are not dispatched.
    TReceiveCommMessage memo = std::move(cradle->onReceive);
    cradle->onReceive = nullptr;
    MaintainingSerialThread =
        std::make_unique<TMaintainingSerialLinkThread>(*cradle, std::move(frame), keepAliveIntervalMs);
    // The thread object holds the port's handler until stopKeepAliveThread puts it back.
    MaintainingSerialThread->memoOnReceive = std::move(memo);
}

void TserialModule::stopKeepAliveThread()
{
    // Callers may stop without knowing whether the start found an open port.
    if (!MaintainingSerialThread)
        return;
    // The handler is taken out first, because the reset destroys the object that holds it.
    TReceiveCommMessage memo = std::move(MaintainingSerialThread->memoOnReceive);
    MaintainingSerialThread.reset(); // joins: no keep-alive frame is on its way after this
    // What the pager answered meanwhile is dropped, a part still arriving too.
    QCoreApplication::processEvents();
    // The handler goes back last, after the events are processed and the held bytes dropped, so it
    // sees none of the answers to the keep-alive frames.
    if (boundPort) {
        boundPort->dropHeldBytes();
        boundPort->onReceive = std::move(memo);
    }
}

bool TserialModule::keepAliveRunning() const { return MaintainingSerialThread != nullptr; }

// --- Key file in progress ---------------------------------------------------------------------------

void TserialModule::setPlugins(TlinkPlugins *plugins)
{
    // An empty plug-in set stands in for null, so the key code can call FPlugins without testing
    // it. The object passed in is not owned here.
    static TlinkPlugins none;
    FPlugins = plugins ? plugins : &none;
}

void TserialModule::setKeyFileInProgress(const QString &path)
{
    // The file being replaced is deleted from the disk, unless the path is the same, test mode is
    // on or the plug-in keeps key files. An empty path deletes it too, which is what
    // convertKeyFile does after a failed conversion.
    if (!KeyFile_InProgress.isEmpty() && KeyFile_InProgress != path && !testMode && !FPlugins->keepsKeyFiles())
        QFile::remove(KeyFile_InProgress);
    KeyFile_InProgress = path;
    host.setS2P256ParamsWithNewFileActionEnabled(host.setS2P256ParamsActionEnabled() && !path.isEmpty());
}

QString TserialModule::keyFileInUse() const
{
    // The converted file stands in for the chosen one only in ECryptSettings; the Boskrypt states
    // keep to KeyFile_InProgress.
    if (etat() == ECryptSettings && FPlugins->canLoadEncryptionFileByRic() && !S2P256KeyFile_InProgress.isEmpty())
        return S2P256KeyFile_InProgress;
    return KeyFile_InProgress;
}

// --- Start -------------------------------------------------------------------------------------------

void TserialModule::askIdentities()
{
    // Also called in mid-dialogue: when a reply held fewer records than announced, and once after
    // the settings line was echoed.
    vorlo()->sendFct(hookCode(cryptIdentsFctHook));
    startTimer();
}

void TserialModule::startKeyDialogue(TEtat connectState)
{
    identsAskedAgain = false;
    keyLinesInUse.clear();
    switch (connectState) {
    case EConnectBoskryptParams:
    case EConnectBoskryptSettings:
    case EConnectCryptSettings:
        if (hookCode(cryptIdentsFctHook) == 0) {
            endDialogueWithMessage(QString(), smtInformation);
            return;
        }
        // Cleared here because a continuation reply does not reset them and would add to the
        // previous dialogue's list.
        identsExpected = identsReceived = 0;
        identsText.clear();
        keyRicList.clear();
        setEtat(connectState == EConnectBoskryptParams     ? EBoskryptParams
                    : connectState == EConnectBoskryptSettings ? EBoskryptSettings
                                                               : ECryptSettings);
        askIdentities();
        return;
    case EConnectRazCryptKeysBeforeChangeKeys:
    case EConnectRazCryptKeys: {
        const quint8 erase = FPlugins->clearS2P256KeysFct();
        if (erase == 0) {
            endDialogueWithMessage(QString(), smtInformation);
            return;
        }
        // Only EConnectRazCryptKeys asks the user. The question comes before the state change and
        // the frame, so any answer but yes leaves the keys untouched.
        if (connectState == EConnectRazCryptKeys
            && askDuringDialogue(FPlugins->razS2P256KeysConfirmationText(), smtConfirmation) != smrYes) {
            endDialogueWithMessage(QString(), smtInformation);
            return;
        }
        setEtat(connectState == EConnectRazCryptKeys ? ERazCryptKeys : ERazCryptKeysBeforeChangeKeys);
        vorlo()->sendFct(erase);
        startTimer();
        return;
    }
    default:
        return;
    }
}

// --- Frames of the key plug-in's codes ----------------------------------------------------------------

void TserialModule::RXFctMachineTestReceive(TEtat state, quint8 fct, quint32 len, bool &cancelReceive)
{
    const quint8 identsCode = hookCode(cryptIdentsFctHook);
    const quint8 settingsCode = hookCode(cryptSettingsFctHook);
    if (identsCode != 0 && fct == identsCode) {
        cancelReceive = true;
        // An identities frame outside the key states goes to serialTimerTimer, whereas a key echo
        // outside them is dropped. cancelReceive is set in both cases.
        if (isKeyState(state))
            identitiesReply(state, len);
        else
            serialTimerTimer();
        return;
    }
    if (settingsCode != 0 && fct == settingsCode) {
        cancelReceive = true;
        if (isKeyState(state))
            keyEcho(len);
    }
}

bool TserialModule::appendRicsFromReply(const quint8 *data, quint32 count)
{
    if (count < 1)
        return false;
    const quint8 announced = data[0];
    // With 3 records announced and only 2 in the reply, the result is false and the caller asks
    // again; the next reply, whose first byte is above 128, then adds the third without clearing
    // the list.
    if (announced <= 128) {
        identsExpected = announced;
        identsReceived = 0;
        identsText.clear();
        keyRicList.clear();
    }
    // A record cut short at the end of the frame is not read, and records beyond the announced
    // number are ignored.
    for (quint32 i = 1; i + 4 <= count && identsReceived < identsExpected; i += 4) {
        const quint8 *record = data + i;
        const quint32 value = (quint32(record[0]) << 24) | (quint32(record[1]) << 16) | (quint32(record[2]) << 8)
            | record[3];
        // Bytes 01 00 12 34 as the first record give 0x01001234, then 0x1234 once bit 24 is
        // cleared, so "-4660/0-" is added. The index counts the records that do not manage
        // encryption too, so the list may have gaps.
        if (record[0] & 0x01) {
            identsText += QLatin1Char('-') + QString::number(value & ~(quint32(1) << 24)) + QLatin1Char('/')
                + QString::number(identsReceived) + QLatin1Char('-');
        }
        ++identsReceived;
    }
    return identsReceived >= identsExpected;
}

void TserialModule::identitiesReply(TEtat state, quint32 len)
{
    stopTimer();
    // Only convertKeyFile sets this flag again, so a key file sent without conversion never makes
    // the identities be asked twice.
    keyRicStdFlag = false;
    const quint8 *data = FRXFctMachine->serialRXBuffer.data() + firstDataIndex;
    const quint32 count = len >= 3 ? len - 3 : 0;
    if (count < 1)
        return;
    // With no identity announced, the sending goes on only if the file has a settings line. The
    // message joins two texts, so the outcome's number is set by hand.
    if (data[0] == 0 && state == ECryptSettings && !hasEncryptTypeLine(keyFileLines(KeyFile_InProgress))) {
        FOutcome.textNumber = 464;
        endDialogueWithMessage(getApplicationString(464) + QLatin1Char('\r') + getApplicationString(465), smtError);
        return;
    }
    if (state == ECryptSettings && FPlugins->canLoadEncryptionFileByRic()
        && KeyFile_InProgress.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) {
        startKeepAliveThread();
        if (!appendRicsFromReply(data, count)) {
            // The receive handler must be back before the next request, or the pager's reply would
            // not be dispatched.
            stopKeepAliveThread();
            askIdentities();
            return;
        }
        // On false the dialogue is already ended and the keep-alive thread stopped, so nothing is
        // left to do here.
        if (!convertKeyFile(data[0]))
            return;
    } else if (state == EBoskryptSettings && host.boskryptKeyFileChosen()) {
        if (!appendRicsFromReply(data, count)) {
            askIdentities();
            return;
        }
        // "-4660/0--4661/1-" becomes "-4660/0-4661/1-", one separator between two items.
        identsText.replace(QLatin1String("--"), QLatin1String("-"));
        startKeepAliveThread();
        const bool built = host.buildEncryptionKeysFile(identsText, identsText.isEmpty());
        stopKeepAliveThread();
        keyLineIndex = 0;
        bool readable = false;
        // The file just built is sent as it was read, without passing through filterKeyFile. When
        // none was built, readable stays false and the dialogue ends on the same error.
        if (built)
            keyLinesInUse = keyFileLines(KeyFile_InProgress, &readable);
        if (!readable) {
            endDialogueWithMessage(QString(), smtError);
            return;
        }
        sendNextKeyLine();
        return;
    }
    if (!filterKeyFile(keyFileInUse())) {
        endDialogueWithText(119, smtError);
        return;
    }
    // After the second identities reply the sending starts again from the first line, settings
    // line included; identsAskedAgain then lets its echo pass.
    keyLineIndex = 0;
    sendNextKeyLine();
}

bool TserialModule::convertKeyFile(quint8)
{
    // Runs with the keep-alive thread.
    identsText.replace(QLatin1String("--"), QLatin1String("-"));
    // A schema name such as "abc.xsd" becomes "abc.xml"; other names are passed on unchanged.
    QString settingsXml = FPlugins->encryptionSchemaName(vorlo()->softMode());
    if (settingsXml.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive))
        settingsXml = settingsXml.chopped(4) + QLatin1String(".xml");
    const QString keyFile = KeyFile_InProgress;
    const QString converted = FPlugins->loadEncryptionFileByRic(keyFile, settingsXml, identsText, host.language());
    // Stopped before the result is examined, so each return below leaves the thread joined and the
    // receive handler restored.
    stopKeepAliveThread();
    if (converted.isEmpty()) {
        setKeyFileInProgress(QString());
        endDialogueWithMessage(FPlugins->lastErrorText(), smtError);
        return false;
    }
    // The earlier converted file is removed before its path is overwritten, otherwise a file of
    // keys would stay on the disk.
    if (!S2P256KeyFile_InProgress.isEmpty())
        QFile::remove(S2P256KeyFile_InProgress);
    // The caller has checked the four-character ".xml" ending: "keys.xml" gives "keys.tmp.dll".
    S2P256KeyFile_InProgress = keyFile.chopped(4) + QLatin1String(".tmp.dll");
    QString text = converted;
    // CR LF is first reduced to CR so that the second replacement does not double it: "A\r\nB\rC"
    // becomes "A\r\nB\r\nC".
    text.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1String("\r"), QLatin1String("\r\n"));
    if (!jov::services::writeSecretFile(S2P256KeyFile_InProgress, text.toLatin1())) {
        endDialogueWithText(119, smtError);
        return false;
    }
    QFile original;
    // Failing to read the source again is no error: the flag stays false and the converted file is
    // still sent.
    const bool ricStd = jov::platform::openRegularFile(original, keyFile) && original.size() <= maxKeyFileSize
        && original.read(maxKeyFileSize).contains("<KEY_RIC_STD");
    keyRicStdFlag = ricStd && converted.contains(encryptTypePrefix);
    return true;
}

bool TserialModule::filterKeyFile(const QString &path)
{
    bool ok = false;
    const QStringList lines = keyFileLines(path, &ok);
    if (!ok)
        return false;
    const int model = vorlo()->softMode();
    const int keyIdentities = FPlugins->keyIdentityCount(model);
    const int fastAlertKeys = FPlugins->fastAlertKeyCount(model);
    QStringList kept;
    for (const QString &line : lines) {
        if (line.startsWith(ricStandardPrefix)) {
            int number = 0;
            QChar letter;
            // With 32 key identities, number 33 is dropped whatever its letter. On a flex address
            // model only letter A is kept.
            if (!ricStandardTarget(line, number, letter) || letter < QLatin1Char('A') || letter > QLatin1Char('D')
                || (letter > QLatin1Char('A') && isFlexAddressModel(model)) || number < 1 || number > keyIdentities)
                continue;
        } else if (line.startsWith(fastAlertPrefix)) {
            bool isNumber = false;
            const int number = line.section(QLatin1Char(','), 0, 0).mid(fastAlertPrefix.size()).toInt(&isNumber);
            // A count of 0 drops each fast alert line; with a count of 2, "KEY_FAST_ALERT3" is
            // dropped and "KEY_FAST_ALERT2" kept.
            if (fastAlertKeys <= 0 || !isNumber || number < 1 || number > fastAlertKeys)
                continue;
        }
        kept.append(line);
    }
    QByteArray text;
    for (const QString &line : std::as_const(kept))
        text += line.toLatin1() + "\r\n";
    if (!jov::services::writeSecretFile(path, text))
        return false;
    // Set only once the file is written, so the lines sent are those on the disk.
    keyLinesInUse = kept;
    return true;
}

// --- Key lines --------------------------------------------------------------------------------------

bool TserialModule::readKeyFileLine(int index, QByteArray &data, bool &finished, QString *ricIdentifier) const
{
    // Three results: true with data filled, true with finished set at the end of the sending, and
    // false for a malformed line. An index past the last line counts as the end.
    data.clear();
    finished = false;
    if (index < 0 || index >= keyLinesInUse.size()) {
        finished = true;
        return true;
    }
    const QStringList fields = keyLinesInUse[index].split(QLatin1Char(','));
    if (fields.size() < 3 || fields[2].trimmed().isEmpty()) {
        finished = true;
        return true;
    }
    bool ok = false;
    const uint number = fields[1].trimmed().toUInt(&ok);
    const QByteArray hex = fields[2].trimmed().toLatin1();
    const QByteArray key = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hexadecimal: "1G" would decode to one byte and pass
    // the size comparison, so each character is tested as well.
    const bool hexOk = hex.size() % 2 == 0 && key.size() * 2 == hex.size()
        && std::all_of(hex.cbegin(), hex.cend(), [](char c) { return std::isxdigit(uchar(c)) != 0; });
    if (!ok || number > 0xFFFF || !hexOk || key.size() > 255)
        return false;
    // Number 300 with key "0A1B" gives 01 2C 02 0A 1B. The limits above keep the number within two
    // bytes and the key size within one.
    data.append(char(number >> 8)).append(char(number & 0xFF)).append(char(key.size())).append(key);
    if (ricIdentifier && fields[0].startsWith(ricStandardPrefix))
        *ricIdentifier = fields[0].mid(ricStandardPrefix.size());
    return true;
}

void TserialModule::sendNextKeyLine()
{
    QByteArray data;
    bool finished = false;
    QString ric;
    if (!readKeyFileLine(keyLineIndex, data, finished, &ric)) {
        endDialogueWithText(119, smtError);
        return;
    }
    if (finished) {
        endKeySending();
        return;
    }
    // Builds a list such as "1A,1B," for the final summary. It is noted at sending, before the
    // echo; a wrong echo ends the dialogue without that summary.
    if (!ric.isEmpty())
        keyRicList += ric + QLatin1Char(',');
    // Keys never reach the serial log.
    logSecretDataLength(QStringLiteral("Key line %1").arg(keyLineIndex), data.size());
    vorlo()->makeAndSendTrame(hookCode(cryptSettingsFctHook), data);
    startTimer();
}

// Opens the log for one line and leaves it stopped, whatever it was before. It must therefore be
// called before the secret frame is sent.
void TserialModule::logSecretDataLength(const QString &what, qsizetype size)
{
    if (TSerialVorlo *cradle = port()) {
        cradle->stopSeriallog = false;
        cradle->addSerialLog(QStringLiteral("%1 : %2 bytes").arg(what).arg(size));
        cradle->stopSeriallog = true;
    }
}

bool TserialModule::checkKeyEcho(const quint8 *echo, quint32 count) const
{
    QByteArray data;
    bool finished = false;
    // The expected data is rebuilt from keyLineIndex, so the index must not move until the echo
    // has been compared.
    if (!readKeyFileLine(keyLineIndex, data, finished) || finished)
        return true; // a line that cannot be rebuilt is not held against the pager
    return QByteArray(reinterpret_cast<const char *>(echo), qsizetype(count)) == data;
}

void TserialModule::keyEcho(quint32 len)
{
    stopTimer();
    const quint8 *echo = FRXFctMachine->serialRXBuffer.data() + firstDataIndex;
    // A frame too short for data gives 0, which cannot match: a key line has at least four bytes.
    const quint32 count = len >= 3 ? len - 3 : 0;
    if (!checkKeyEcho(echo, count)) {
        keyRicStdFlag = false;
        endDialogueWithText(119, smtError);
        return;
    }
    const bool settingsLine =
        keyLineIndex < keyLinesInUse.size() && keyLinesInUse[keyLineIndex].startsWith(encryptTypePrefix);
    if (settingsLine && keyRicStdFlag && !identsAskedAgain) {
        // The pager now knows its encryption settings: its identities again.
        identsAskedAgain = true;
        // keyLineIndex is left alone, since identitiesReply sets it back to 0.
        askIdentities();
        return;
    }
    ++keyLineIndex;
    sendNextKeyLine();
}

QString TserialModule::describeProgrammedKeys() const
{
    const int model = vorlo()->softMode();
    const bool flex = isFlexAddressModel(model);
    const int perLine = FPlugins->keyIdentityCount(model) > 32 ? 11 : 4;
    const QStringList rics = keyRicList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList entries;
    for (const QString &item : identsText.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        const QString identity = item.section(QLatin1Char('/'), 0, 0);
        bool ok = false;
        const int index = item.section(QLatin1Char('/'), 1, 1).toInt(&ok);
        if (!ok)
            continue;
        QString letters;
        for (const QString &ric : rics) {
            // Key numbers start at 1 and record indexes at 0. Item "4660/0" with keys "1A" and
            // "1B" gives "4660(AB)", or just "4660" on a flex address model.
            if (ric.chopped(1).toInt() == index + 1 && !letters.contains(ric.back()))
                letters += ric.back();
        }
        if (letters.isEmpty())
            continue;
        entries.append(flex ? identity : identity + QLatin1Char('(') + letters + QLatin1Char(')'));
    }
    if (entries.isEmpty())
        return getApplicationString(348) + QLatin1Char('.');
    QString list;
    for (int i = 0; i < entries.size(); ++i) {
        // With 4 per line, the fifth entry (i = 4) is preceded by a line break.
        if (i > 0)
            list += (i % perLine == 0) ? QStringLiteral(",\r") : QStringLiteral(", ");
        list += entries[i];
    }
    return getApplicationString(349).replace(QLatin1String("%d"), QString::number(entries.size()))
        + QStringLiteral(" :\r") + list;
}

void TserialModule::endKeySending()
{
    // The state and the summary are taken first, because ending the dialogue brings the state back
    // to rest.
    const TEtat state = etat();
    const QString summary = describeProgrammedKeys();
    endDialogueWithSuccess(113, QLatin1Char('\r') + summary);
    if (state == EBoskryptSettings || state == EBoskryptParams)
        host.returnToBoskryptParams();
}
