#pragma once
// The firmware-file object: reads a firmware file (".JOVsoftrev2" or
// ".JOVsoftrev3") into the flash buffer, choosing one of its applications
// through four test events that the caller sets, and exposes the chosen
// application's product and memory-window values; writes a revision-3
// file back from a flash buffer and those values.
#include "link/softFileBinding.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

class TVorloSoftFile;
enum TSoftMode : std::uint8_t;

// The flash image of one application: 0x102001 bytes (not 0x100000).
inline constexpr quint32 flashBufferSize = 0x102001;
using TFlashBuffer = std::array<quint8, flashBufferSize>;

// A flash buffer of zeros whose memory the system gives page by page as it
// is written: a run that never loads a firmware file never touches its
// megabyte.
struct TFlashBufferRelease
{
    void operator()(TFlashBuffer *buffer) const { std::free(buffer); }
};
using TFlashBufferPtr = std::unique_ptr<TFlashBuffer, TFlashBufferRelease>;
inline TFlashBufferPtr newZeroFlashBuffer()
{
    void *memory = std::calloc(1, sizeof(TFlashBuffer));
    if (!memory)
        throw std::bad_alloc();
    return TFlashBufferPtr(static_cast<TFlashBuffer *>(memory));
}

// Result of `load` and `saveSoft`.
enum TSoftFileError {
    XSF_OK,           // success
    XSF_ERROR,        // unreadable or invalid file, or a failure reading or writing
    XSF_NOCOMPATIBLE, // no application fits, an integrity mismatch, or data outside the buffer
    XSF_NOFILE,       // no file name, or no such file
};

// The chosen application of a load: its elements as read, without its flash
// lines (they went to the buffer as they were read), and the identifier
// computed over the application as read.
class TLoadedSoftApplication : public TXMLJOV_Pager_ApplicationRev3_with_number
{
public:
    TLoadedSoftApplication() = default;
    TLoadedSoftApplication(const TXMLJOV_Pager_ApplicationRev3_with_number &app, QString uniqueId)
        : TXMLJOV_Pager_ApplicationRev3_with_number(app), m_uniqueId(std::move(uniqueId))
    {
    }
    // The identifier the application should carry, computed while it was read.
    QString getProductTheoricUniqueId() const { return m_uniqueId; }

private:
    QString m_uniqueId;
};

// Test events: true accepts.
using TSoftFileTestLongWordEvent = std::function<bool(TVorloSoftFile *Sender, quint32 value)>;
using TSoftFileTestStringEvent = std::function<bool(TVorloSoftFile *Sender, const QString &chaine)>;

class TVorloSoftFile : public QObject
{
    Q_OBJECT

public:
    explicit TVorloSoftFile(QObject *owner = nullptr);

    // Fills buffer[0 .. bufferSize) with 0xFF, then with the flash image of
    // the first application that no test event rejects, and sets the
    // properties from it.  Asked for each application in document order:
    // onTestNumApp(index from 0), onTestId(product identifier),
    // onTestCpuName(cpu text), onTestSoftName(firmware name); an unset
    // event accepts.  A failed load leaves the buffer 0xFF apart from the
    // lines stored before the failure.
    bool load(const QString &FileName, quint8 *buffer, quint32 bufferSize, TSoftFileError &error);
    // Writes a revision-3 file from buffer[0 .. bufferSize) and the
    // properties (one application); the old file stays whole on failure.
    bool saveSoft(const QString &FileName, const quint8 *buffer, quint32 bufferSize, TSoftFileError &error);
    // Image mark 1 to 5 of the loaded application; empty for another index.
    QString getE2pMark(quint8 index) const;

    // Why the last load or save failed (for the log; empty after success).
    QString errorReason() const { return m_errorReason; }

    // Test events.
    TSoftFileTestLongWordEvent onTestNumApp;
    TSoftFileTestLongWordEvent onTestId;
    TSoftFileTestStringEvent onTestSoftName;
    TSoftFileTestStringEvent onTestCpuName;

    int softMode() const { return m_softMode; }
    void setSoftMode(int v) { m_softMode = v; }
    QString softName() const { return m_softName; }
    void setSoftName(const QString &v) { m_softName = v; }
    QString version() const { return m_version; }
    void setVersion(const QString &v) { m_version = v; }
    QString softRef() const { return m_softRef; }
    void setSoftRef(const QString &v) { m_softRef = v; }
    QString softMark() const { return m_softMark; }
    void setSoftMark(const QString &v) { m_softMark = v; }

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &v) { m_fileName = v; }
    bool betaVersion() const { return m_betaVersion; }
    QString cpu() const { return m_cpu; }
    quint32 bootStart() const { return m_bootStart; }
    quint32 bootEnd() const { return m_bootEnd; }
    quint32 flashSize() const { return m_flashSize; }
    quint32 bootFlashSize() const { return m_bootFlashSize; }
    quint32 persoBaudrate() const { return m_persoBaudrate; }
    quint32 flashPageSize() const { return m_flashPageSize; }
    quint32 e2pPageSize() const { return m_e2pPageSize; }
    quint32 flashBaudrate() const { return m_flashBaudrate; }
    quint32 hourStart() const { return m_hourStart; }
    quint32 ctrleVorloAdr() const { return m_ctrleVorloAdr; }
    // The product identifier; all ones when none was read.
    quint32 refVorlo() const { return m_refVorlo; }
    quint32 eepromPersoStart() const { return m_eepromPersoStart; }
    quint32 eepromPersoStop() const { return m_eepromPersoStop; }
    quint32 logoStart() const { return m_logoStart; }
    quint32 logoEnd() const { return m_logoEnd; }
    quint32 languageStart() const { return m_languageStart; }
    quint32 languageStop() const { return m_languageStop; }
    QString fuses() const { return m_fuses; }
    QString locks() const { return m_locks; }
    quint8 fusesLength() const { return m_fusesLength; }
    QString contentE2P() const { return m_contentE2P; }
    // The event texts: for each event its number, "§%", its text; the
    // events separated by "§$".
    QString JOVeventsString() const { return m_JOVeventsString; }
    // Address of the last byte the last load stored.
    quint32 lastAdrProgFlash() const { return m_lastAdrProgFlash; }
    void setLastAdrProgFlash(quint32 v) { m_lastAdrProgFlash = v; }
    // The chosen application of the last load (null until one is chosen).
    const TLoadedSoftApplication &activeApplication() const { return m_activeApplication; }

private:
    bool fail(TSoftFileError &error, TSoftFileError code, const QString &reason);
    int chooseApplication(const TXMLJOV_Pager_Applications_rev3 &root, TSoftFileError &error);
    bool readValues(const QList<std::pair<QString, QString>> &events);
    bool readFlash(const jov::link::SoftFileReading::Flash &flash, quint8 *buffer, quint32 bufferSize,
                   TSoftFileError &error);
    bool buildDocument(const quint8 *buffer, quint32 bufferSize, TXMLJOV_Pager_Applications_rev3 &root);

    int m_softMode = 0;
    QString m_softName, m_version, m_softRef, m_softMark;
    QString m_fileName, m_cpu, m_fuses, m_locks, m_contentE2P, m_JOVeventsString;
    bool m_betaVersion = false;
    quint32 m_bootStart = 0, m_bootEnd = 0, m_flashSize = 0, m_bootFlashSize = 0;
    quint32 m_persoBaudrate = 0, m_flashPageSize = 0, m_e2pPageSize = 0, m_flashBaudrate = 0;
    quint32 m_hourStart = 0xA6, m_ctrleVorloAdr = 0, m_refVorlo = 0xFFFFFFFF;
    quint32 m_eepromPersoStart = 0, m_eepromPersoStop = 0, m_logoStart = 0, m_logoEnd = 0;
    quint32 m_languageStart = 0, m_languageStop = 0;
    quint8 m_fusesLength = 0;
    quint32 m_lastAdrProgFlash = 0;
    std::array<QString, 5> m_e2pMarks;
    TLoadedSoftApplication m_activeApplication;
    QString m_errorReason;
};

// The checks a firmware file's application must pass for the model in use
// (the main window's test events).
//
// The product identifier with the identifiers of older files replaced by
// today's (12 by 1, 13 by 3, 14 by 4, 18 by 5).
quint32 currentSoftProductId(quint32 id);
// The identifier names the model in use; model 16 also takes the files of
// model 12, and identifier 10 fits every model.
bool softFileIdFitsModel(quint32 id, TSoftMode model);
// The processor signature is the model's.
bool softFileCpuFitsModel(const QString &cpu, TSoftMode model);
