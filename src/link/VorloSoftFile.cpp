/*
 * Turns a firmware file into a flash image plus a set of product values, and writes such a set
 * back as a file. Loading runs in a fixed order: the file is parsed and validated, the caller's
 * events choose one application, its values go into the members, its identifier is compared, and
 * only then are its data lines copied into the buffer. Saving builds the document from the same
 * members, so it writes what the last load or the setters left there. Failures travel as an error
 * code together with a reason text. The functions at the end decide whether an identifier or a
 * processor name suits a model.
 */
#include "VorloSoftFile.h"

#include "platform/safeFiles.h"

#include "device/utils.h"
#include "device/constAndDef.h"
#include "link/xsdValidation.h"
#include "platform/xml.h"

#include <QFileInfo>

#include <algorithm>

using jov::link::cardinalToHex;
using jov::link::decToCardinal;
using jov::link::hexToCardinal;

namespace {

// Separators of the event texts held as one string.
const QString eventSeparator = QStringLiteral("§$");
const QString eventIdSeparator = QStringLiteral("§%");

// Bytes of one flash line written by the program.
constexpr quint32 flashLineBytes = 16;

QString toHexText(const quint8 *bytes, quint32 count)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), int(count)).toHex().toUpper());
}

} // namespace

TVorloSoftFile::TVorloSoftFile(QObject *owner) : QObject(owner) {}

// Sets code and reason together and returns false, so a caller can leave with a single return
// statement. Steps that are not given the error code set only m_errorReason and rely on the code
// their caller prepared.
bool TVorloSoftFile::fail(TSoftFileError &error, TSoftFileError code, const QString &reason)
{
    error = code;
    m_errorReason = reason;
    return false;
}

QString TVorloSoftFile::getE2pMark(quint8 index) const
{
    // Marks are numbered from 1 but stored from 0, so index 5 reads slot 4. Index 0 is refused
    // before the subtraction could reach outside the array.
    return index >= 1 && index <= 5 ? m_e2pMarks[index - 1] : QString();
}

bool TVorloSoftFile::load(const QString &FileName, quint8 *buffer, quint32 bufferSize, TSoftFileError &error)
{
    error = XSF_ERROR;
    m_errorReason.clear();
    m_activeApplication = {};
    // A null buffer is treated as one of size zero: the fill does nothing, and the first data line
    // with a readable address fails as lying outside the buffer.
    if (!buffer)
        bufferSize = 0;
    // The fill comes before the file checks, so even a missing file clears the previous image.
    // Addresses that no data line covers keep 0xFF.
    std::fill_n(buffer, bufferSize, quint8(0xFF));
    m_refVorlo = 0xFFFFFFFF;

    if (FileName.isEmpty())
        return fail(error, XSF_NOFILE, QStringLiteral("no file name"));
    if (!QFileInfo(FileName).isFile())
        return fail(error, XSF_NOFILE, QStringLiteral("no such file: %1").arg(FileName));

    // Assigned only once the file is known to exist; a missing file leaves the former name in
    // place.
    m_fileName = FileName;
    // One pass: parsed, validated against both revisions, the flash lines
    // decoded and the identifiers computed as they go by.
    const jov::link::SoftFileReading file = jov::link::readSoftFile(FileName);
    if (!file.error.isEmpty())
        return fail(error, XSF_ERROR, file.error);
    // One valid revision is enough. Both reasons are reported, because the file alone does not
    // tell which revision was meant.
    if (file.root.isNull() || (!file.validRev3 && !file.validRev2))
        return fail(error, XSF_ERROR,
                    QStringLiteral("not a firmware file (revision 3: %1; revision 2: %2)")
                        .arg(file.whyRev3, file.whyRev2));

    const int chosen = chooseApplication(file.root, error);
    if (chosen < 0)
        return false;
    const jov::link::SoftFileReading::Flash noFlash;
    // Applications and flash images are matched by position. noFlash is a named object so that the
    // reference binds to an existing image in either case and no image is copied.
    const jov::link::SoftFileReading::Flash &flash =
        size_t(chosen) < file.flash.size() ? file.flash[size_t(chosen)] : noFlash;
    // chooseApplication stored the application with an empty identifier, since it does not see the
    // flash data; here it is stored again with the one computed during parsing.
    m_activeApplication = TLoadedSoftApplication(m_activeApplication, flash.uniqueId);
    // Choosing an application leaves XSF_NOCOMPATIBLE in error. readValues cannot set the code, so
    // without this reset an unreadable number would be reported as an incompatible file.
    error = XSF_ERROR;
    if (!readValues(file.events))
        return false;

    const QString uniqueId = m_activeApplication.product().UniqueID();
    // An application that carries no identifier skips this comparison. It stands before readFlash,
    // so a mismatch leaves the buffer entirely 0xFF, although the value members have already
    // changed.
    if (!uniqueId.isEmpty() && uniqueId != m_activeApplication.getProductTheoricUniqueId())
        return fail(error, XSF_NOCOMPATIBLE,
                    QStringLiteral("the application's integrity identifier does not match its contents"));

    if (!readFlash(flash, buffer, bufferSize, error))
        return false;
    error = XSF_OK;
    return true;
}

// Returns the position of the first accepted application, or -1. The error code doubles as memory:
// it enters as XSF_ERROR and becomes XSF_NOCOMPATIBLE once an application passes onTestNumApp. If
// that event rejects all of them, the result is "skipped"; if one gets through and then fails on
// its processor name, the result is "no application fits".
int TVorloSoftFile::chooseApplication(const TXMLJOV_Pager_Applications_rev3 &root, TSoftFileError &error)
{
    const auto softs = root.softs();
    for (int i = 0; i < softs.count(); ++i) {
        const TXMLJOV_Pager_ApplicationRev3_with_number app = softs.get(i);
        if (onTestNumApp && !onTestNumApp(this, quint32(i)))
            continue;
        error = XSF_NOCOMPATIBLE;
        // The identifier is read only when this event is set; otherwise m_refVorlo keeps the
        // all-ones value given by load.
        if (onTestId) {
            bool ok = false;
            const quint16 id = app.productId(&ok);
            // An unreadable identifier ends the whole search, whereas a rejected one only moves on
            // to the next application.
            if (!ok) {
                fail(error, XSF_ERROR, QStringLiteral("application %1 has no readable product id").arg(i));
                return -1;
            }
            m_refVorlo = id;
            if (!onTestId(this, m_refVorlo))
                continue;
        }
        if (onTestCpuName) {
            // Stored before the event is called, so the handler can also read it through Sender.
            // After a search without success the member still holds the last value tested.
            m_cpu = app.cpu();
            if (!onTestCpuName(this, m_cpu))
                continue;
        }
        if (onTestSoftName) {
            m_softName = app.name();
            if (!onTestSoftName(this, m_softName))
                continue;
        }
        // The values written back by saveSoft follow the chosen
        // application also when their event is not set.
        m_cpu = app.cpu();
        m_softName = app.name();
        m_activeApplication = TLoadedSoftApplication(app, QString());
        return i;
    }
    fail(error, error,
         error == XSF_NOCOMPATIBLE ? QStringLiteral("no application of the file fits")
                                   : QStringLiteral("every application of the file was skipped"));
    return -1;
}

// Copies the chosen application's elements into the members. Reading does not stop at the first
// unreadable number: its element name is kept in bad and reported at the end. From then on the two
// helpers assign nothing, so the later numeric members they serve keep their former values, while
// the texts are still replaced.
bool TVorloSoftFile::readValues(const QList<std::pair<QString, QString>> &events)
{
    const TXMLJOV_Pager_ApplicationRev3_with_number &app = m_activeApplication;
    const TXMLProduct_rev3 p = app.product();
    const TXMLSoftDef d = app.softDef();
    QString bad;
    const auto hex = [&bad](const QString &text, const char *name, quint32 &out) {
        if (bad.isEmpty() && !hexToCardinal(text, out))
            bad = QLatin1String(name);
    };
    // Takes the getter as a member pointer and the target as auto, so one helper serves fields of
    // different widths, such as the 8-bit m_fusesLength. The target is touched only when the
    // conversion succeeded.
    const auto dec = [&bad](const auto &node, auto getter, const char *name, auto &out) {
        bool ok = false;
        const auto value = (node.*getter)(&ok);
        if (bad.isEmpty()) {
            if (ok)
                out = value;
            else
                bad = QLatin1String(name);
        }
    };

    m_version = app.version();
    m_betaVersion = m_version.contains(QLatin1String("beta"));
    m_softRef = p.ref();
    hex(p.bootStart(), "bootStart", m_bootStart);
    hex(p.bootEnd(), "bootEnd", m_bootEnd);
    dec(p, &TXMLProduct::flashSize, "flashSize", m_flashSize);
    dec(p, &TXMLProduct::bootFlashSize, "bootFlashSize", m_bootFlashSize);
    dec(p, &TXMLProduct::persospeed, "persospeed", m_persoBaudrate);
    dec(p, &TXMLProduct::flashPageSize, "flashPageSize", m_flashPageSize);
    hex(p.hourStart(), "hourStart", m_hourStart);
    dec(p, &TXMLProduct::e2pPageSize, "e2pPageSize", m_e2pPageSize);
    m_softMark = p.softmark();
    for (int i = 1; i <= 5; ++i)
        m_e2pMarks[size_t(i - 1)] = p.e2pmark(i);
    hex(p.e2petape_perso(), "e2petape_perso", m_ctrleVorloAdr);
    dec(p, &TXMLProduct::fusesLength, "fusesLength", m_fusesLength);
    m_fuses = d.fuses();
    m_locks = d.locks();
    hex(d.persoE2PStart(), "persoE2PStart", m_eepromPersoStart);
    hex(d.persoE2PStop(), "persoE2PStop", m_eepromPersoStop);
    hex(d.logoStart(), "logoStart", m_logoStart);
    hex(d.logoEnd(), "logoEnd", m_logoEnd);
    dec(d, &TXMLSoftDef::flash_speed, "flash_speed", m_flashBaudrate);
    // The language window counts only when both ends are given.
    const QString langStart = d.languagesE2PStart(), langStop = d.languagesE2PStop();
    if (!langStart.isEmpty() && !langStop.isEmpty()) {
        hex(langStart, "languagesE2PStart", m_languageStart);
        hex(langStop, "languagesE2PStop", m_languageStop);
    } else {
        m_languageStart = m_languageStop = 0;
    }
    m_contentE2P = app.softContent().content_E2P();

    QStringList items;
    for (const auto &[id, text] : events)
        items << id + eventIdSeparator + text;
    // Two events, 7 with "Hello" and 8 with "Bye", become "7§%Hello§$8§%Bye". buildDocument takes
    // this text apart again, so both must keep using the same separators.
    m_JOVeventsString = items.join(eventSeparator);

    if (!bad.isEmpty()) {
        m_errorReason = QStringLiteral("the element <%1> of the chosen application does not hold a number").arg(bad);
        return false;
    }
    return true;
}

// Copies each decoded line to its own address in the buffer. Lines need not be in order or
// adjacent, and where two overlap the later one wins. The first bad line stops the copying, with
// the earlier lines already stored.
bool TVorloSoftFile::readFlash(const jov::link::SoftFileReading::Flash &flash, quint8 *buffer, quint32 bufferSize,
                               TSoftFileError &error)
{
    for (size_t i = 0; i < flash.lines.size(); ++i) {
        const jov::link::SoftFileReading::FlashLine &line = flash.lines[i];
        const quint32 ad = line.ad;
        if (!line.adRead)
            return fail(error, XSF_ERROR, QStringLiteral("data line %1 has no readable address").arg(i + 1));
        // Set before the range checks, so after a failure there it holds the start address of the
        // offending line.
        m_lastAdrProgFlash = ad;
        if (ad >= bufferSize)
            return fail(error, XSF_NOCOMPATIBLE,
                        QStringLiteral("data line %1 starts at %2, outside the flash buffer of %3 bytes")
                            .arg(i + 1)
                            .arg(cardinalToHex(ad, 8))
                            .arg(bufferSize));
        if (!line.hexDigits)
            return fail(error, XSF_ERROR, QStringLiteral("data line %1 holds a character that is not a hexadecimal digit").arg(i + 1));
        // The sum is made in 64 bits so that it cannot wrap. With a buffer of 0x102001 bytes, a
        // line at 0x102000 may hold one byte, as the sum then equals the size; 16 bytes would give
        // 0x102010 and are refused.
        if (quint64(ad) + line.count > bufferSize)
            return fail(error, XSF_NOCOMPATIBLE,
                        QStringLiteral("data line %1 runs past the end of the flash buffer of %2 bytes")
                            .arg(i + 1)
                            .arg(bufferSize));
        std::copy_n(flash.bytes.constData() + line.offset, line.count, buffer + ad);
        // Points one past the line for now; the decrement after the loop makes it the last byte. A
        // final line of 16 bytes at 0x100 gives 0x110 and then 0x10F. It follows the last line in
        // file order, which need not have the highest address.
        m_lastAdrProgFlash = ad + line.count;
    }
    --m_lastAdrProgFlash;
    return true;
}

bool TVorloSoftFile::saveSoft(const QString &FileName, const quint8 *buffer, quint32 bufferSize,
                              TSoftFileError &error)
{
    error = XSF_ERROR;
    m_errorReason.clear();
    if (!buffer)
        bufferSize = 0;
    if (FileName.isEmpty())
        return fail(error, XSF_ERROR, QStringLiteral("no file name"));

    TXMLJOV_Pager_Applications_rev3 root = newSoftFileRev3();
    if (root.isNull())
        return fail(error, XSF_ERROR, QStringLiteral("cannot create an XML document"));
    // buildDocument sets only the reason; the code is still the XSF_ERROR assigned at the start.
    if (!buildDocument(buffer, bufferSize, root))
        return false;

    // The document is turned into bytes completely before the target file is touched, so a failure
    // while building leaves the old file alone.
    const QByteArray bytes = root.doc()->toBytes(true);
    // Preset because an empty result skips writeFileWhole, which would otherwise supply the
    // reason.
    QString why = QStringLiteral("empty document");
    if (bytes.isEmpty() || !jov::platform::writeFileWhole(FileName, bytes, &why))
        return fail(error, XSF_ERROR, QStringLiteral("cannot write %1: %2").arg(FileName, why));
    error = XSF_OK;
    return true;
}

// Fills one application from the members, then the flash lines, then the events beside it under
// the root. p stays in use to the end, since the identifier can be added only when the
// application's contents are complete.
bool TVorloSoftFile::buildDocument(const quint8 *buffer, quint32 bufferSize, TXMLJOV_Pager_Applications_rev3 &root)
{
    TXMLJOV_Pager_ApplicationRev3_with_number app = root.softs().Add();
    app.setName(m_softName);
    app.setVersion(m_version);

    TXMLProduct_rev3 p(app.node().appendChild("produit"));
    p.setRef(m_softRef);
    p.setCpu(m_cpu);
    p.setFusesLength(m_fusesLength);
    p.setBootStart(cardinalToHex(m_bootStart, 8));
    p.setBootEnd(cardinalToHex(m_bootEnd, 8));
    p.setFlashSize(m_flashSize);
    p.setBootFlashSize(m_bootFlashSize);
    p.setPersospeed(m_persoBaudrate);
    p.setFlashPageSize(m_flashPageSize);
    p.setHourStart(cardinalToHex(m_hourStart, 2));
    p.setE2pPageSize(m_e2pPageSize);
    p.setSoftmark(m_softMark);
    for (int i = 1; i <= 5; ++i)
        p.setE2pmark(i, getE2pMark(quint8(i)));
    p.setE2petape_perso(cardinalToHex(m_ctrleVorloAdr, 8));
    // load reads the identifier as a 16-bit number, so the cast loses nothing of one that came
    // from a file.
    p.setId(quint16(m_refVorlo));

    TXMLSoftDef d(app.node().appendChild("soft_def"));
    d.setFlash_speed(m_flashBaudrate);
    // Zero at either end means no language window, and both ends are then written as empty text.
    // readValues turns that back into two zeros.
    const bool withLanguages = m_languageStart != 0 && m_languageStop != 0;
    d.setLanguagesE2PStart(withLanguages ? cardinalToHex(m_languageStart, 8) : QString());
    d.setLanguagesE2PStop(withLanguages ? cardinalToHex(m_languageStop, 8) : QString());
    d.setPersoE2PStart(cardinalToHex(m_eepromPersoStart, 8));
    d.setPersoE2PStop(cardinalToHex(m_eepromPersoStop, 8));
    d.setLocks(m_locks);
    d.setFuses(m_fuses);
    d.setLogoStart(cardinalToHex(m_logoStart, 8));
    d.setLogoEnd(cardinalToHex(m_logoEnd, 8));

    // The flash image in lines of 16 bytes; lines of 0xFF only are left out.
    TXMLSoftContent content(app.node().appendChild("soft_content"));
    TXMLJOVsoftContent flash = content.addContent_flash();
    for (quint32 start = 0; start < bufferSize; start += flashLineBytes) {
        // The last line may be shorter: for a buffer of 0x102001 bytes it starts at 0x102000 and
        // holds a single byte.
        const quint32 length = std::min(flashLineBytes, bufferSize - start);
        const quint8 *bytes = buffer + start;
        // Leaving these lines out loses nothing, because load fills the buffer with 0xFF before it
        // copies any line.
        if (std::all_of(bytes, bytes + length, [](quint8 b) { return b == 0xFF; }))
            continue;
        TXMLFlashDataLine line = flash.Add();
        line.setAd(cardinalToHex(start, 8));
        line.setLg(cardinalToHex(length, 2));
        line.setText(toHexText(bytes, length));
    }
    if (!m_contentE2P.isEmpty())
        content.setContent_E2P(m_contentE2P);

    TXMLJOV_events events = root.addJOVevents();
    // Splitting an empty text would still yield one empty item, and the file would gain a blank
    // event.
    if (!m_JOVeventsString.isEmpty()) {
        for (const QString &item : m_JOVeventsString.split(eventSeparator)) {
            // An item without the inner separator becomes an event with text but no number.
            // "7§%Hello" has the separator at 1, giving number 7 and the text "Hello".
            const qsizetype sep = item.indexOf(eventIdSeparator);
            const QString idText = sep < 0 ? QString() : item.left(sep);
            TXMLJOV_event ref = events.Add();
            if (!idText.isEmpty()) {
                quint32 id = 0;
                if (!decToCardinal(idText, id)) {
                    m_errorReason = QStringLiteral("the event number \"%1\" is not a number").arg(idText);
                    return false;
                }
                ref.setId(quint16(id));
            }
            ref.setText(sep < 0 ? item : item.mid(sep + eventIdSeparator.size()));
        }
    }

    // Has to follow the product values, the memory windows and the flash lines: the identifier is
    // computed from the application, and load refuses a file whose stored identifier does not
    // match its contents.
    p.setUniqueID(app.getProductTheoricUniqueId());
    return true;
}

quint32 currentSoftProductId(quint32 id)
{
    switch (id) {
    case 12: return 1;
    case 13: return 3;
    case 14: return 4;
    case 18: return 5;
    // Identifiers outside the table pass unchanged, so a current one can be given here as well as
    // an old one.
    default: return id;
    }
}

bool softFileIdFitsModel(quint32 id, TSoftMode model)
{
    // A file for every model.
    constexpr quint32 anyModelId = 10;
    // Only the first comparison uses the translated identifier: 14 is compared as 4. The other two
    // take the identifier as it stands in the file. model serves directly as an index, so it must
    // be one that the table covers.
    return currentSoftProductId(id) == softModeProductIds[model]
           || (model == SMVorloVeskSFX && id == softModeProductIds[SMVorloVesk]) || id == anyModelId;
}

bool softFileCpuFitsModel(const QString &cpu, TSoftMode model)
{
    // The whole text has to match, including upper and lower case; surrounding blanks would make
    // it fail.
    return cpu == QLatin1String(softModeCPUSignatures[model]);
}
