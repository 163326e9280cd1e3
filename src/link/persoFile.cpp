/*
 * Turns a pager's memory image into an XML personalisation file and back. Loading runs in stages:
 * the file is read and checked into a TPersoFileContent, its product identifier is compared with
 * the device's model, and only then are the device's bytes and time zone replaced. Each stage
 * reports through a TPersoFileResult, and a failure ends the load before the device is touched.
 * Saving fills a new document from the image in page-length lines and hands the finished text over
 * in a single write.
 */
#include "persoFile.h"

#include "device/vorlo.h"
#include "link/persoFileBinding.h"
#include "link/vorlo.h"
#include "link/xsdValidation.h"
#include "platform/programVersion.h"
#include "platform/safeFiles.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <map>

using jov::link::cardinalToHex;
using jov::link::hexToCardinal;

namespace {

// Read buffers have this size whatever the model, so the model's own image size only limits which
// bytes are stored.
constexpr int imageMaxSize = TVorloE2P::E2P_MAXSIZE;

// Leaves fileModel at -1; checkPersoFileModel fills it in afterwards for a file of another model.
TPersoFileResult failure(TPersoFileError error, const QString &reason)
{
    TPersoFileResult result;
    result.error = error;
    result.reason = reason;
    return result;
}

// Only upper-case letters count, the case savePersoFile writes; anything else gives -1, which
// readLines turns into a refusal.
int hexValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Stores the data lines into image[0 .. imageMaxSize) (cleared to 0 first);
// bytes at or past imageSize are dropped with the rest of their line. Each
// address belongs to one line at most: a line that covers an address an
// earlier line covered (the same start address or any overlap) makes the
// file not conforming, rather than one line silently replacing the other's
// bytes.
bool readLines(const TXMLJOVpagerEEPROM &lines, int imageSize, QByteArray &image, QString &why)
{
    image.fill('\0', imageMaxSize);
    // A negative size becomes 0, which drops every byte, and a size above the buffer is cut to it,
    // so the store below stays inside the image.
    const quint64 size = quint64(std::clamp(imageSize, 0, imageMaxSize));
    // The address ranges [start, end) of the lines read so far, by start.
    std::map<quint64, quint64> covered;
    for (int i = 0; i < lines.count(); ++i) {
        const TXMLE2PdataLine line = lines.getData(i);
        quint32 ad = 0, lg = 0;
        if (!line.hasAd() || !hexToCardinal(line.Ad(), ad) || !line.hasLg() || !hexToCardinal(line.Lg(), lg)) {
            why = QStringLiteral("data line %1 has no readable ad and lg attributes").arg(i + 1);
            return false;
        }
        // An empty line stores nothing and claims no addresses, so it can't clash with another.
        if (lg > 0) {
            // The sum is made in 64 bits: ad 0xFFFFFFFF with lg 2 would wrap to 1 in 32 bits and
            // hide an overlap.
            const quint64 start = ad, end = quint64(ad) + lg;
            // Accepted ranges never overlap, so checking the two neighbours is enough. With [0,
            // 32) and [64, 96) covered, a line at 16 of length 32 is [16, 48): the next range
            // starts at 64, past its end, but the previous one ends at 32, after 16, so the line
            // is refused.
            const auto next = covered.lower_bound(start);
            const bool overlapsNext = next != covered.end() && next->first < end;
            const bool overlapsPrevious = next != covered.begin() && std::prev(next)->second > start;
            if (overlapsNext || overlapsPrevious) {
                why = QStringLiteral("data line %1 covers addresses an earlier line covers").arg(i + 1);
                return false;
            }
            covered.emplace(start, end);
        }
        const QByteArray digits = line.textBytes();
        // Two digits make a byte, so an odd last digit is not counted; digits beyond lg bytes are
        // ignored.
        if (quint64(digits.size()) / 2 < lg) {
            why = QStringLiteral("data line %1 holds %2 bytes, fewer than its lg %3")
                      .arg(i + 1)
                      .arg(digits.size() / 2)
                      .arg(line.Lg());
            return false;
        }
        // Stops at the image size, so the digits of dropped bytes are not checked either.
        for (quint32 k = 0; k < lg && quint64(ad) + k < size; ++k) {
            const int high = hexValue(digits[2 * k]), low = hexValue(digits[2 * k + 1]);
            if (high < 0 || low < 0) {
                why = QStringLiteral("data line %1 holds a character that is not a hexadecimal digit").arg(i + 1);
                return false;
            }
            // The first digit is the high half: "A5" gives 10 << 4 | 5, or 165.
            image[qsizetype(ad + k)] = char(high << 4 | low);
        }
    }
    return true;
}

} // namespace

QString TPersoFileResult::message() const
{
    switch (error) {
    case XPF_OK:
        return {};
    case XPF_NOFILE:
        return getApplicationString(67);
    case XPF_OTHERMODEL:
        // The range test covers a result whose fileModel was left at -1; the name is then empty.
        return getApplicationString(69).replace(
            QLatin1String("%s"),
            QString::fromUtf8(fileModel >= 0 && fileModel < softModeCount ? vorloDefaultNames()[fileModel] : ""));
    case XPF_WRITEERROR:
        return getApplicationString(70);
    case XPF_ERROR:
    case XPF_UNKNOWNMODEL:
        break;
    }
    return getApplicationString(68);
}

QString persoFileProgramName()
{
    return jov::platform::programVersion().productName;
}

QString persoFileProgramVersion()
{
    return jov::platform::fileVersionText() + QStringLiteral(" build ")
           + QString::number(jov::platform::programVersion().patch);
}

QString persoFileLabel(const QString &modelName)
{
    return QStringLiteral("Personnalisation pour \"%1\"").arg(modelName);
}

int softModeOfPersoProductId(quint32 productId)
{
    // Answered before the lookup, so this value is never matched to a model.
    if (productId == noProductId)
        return -1;
    return TVorlo::modelOfProductId(QString::number(productId));
}

TPersoFileResult readPersoFile(const QString &fileName, int imageSize, TPersoFileContent &content)
{
    if (fileName.isEmpty())
        return failure(XPF_NOFILE, QStringLiteral("no file name"));
    switch (jov::platform::fileKind(fileName)) {
    case jov::platform::TfileKind::missing:
        return failure(XPF_NOFILE, QStringLiteral("no such file: %1").arg(fileName));
    case jov::platform::TfileKind::other:
        return failure(XPF_ERROR, QStringLiteral("%1 is not a regular file").arg(fileName));
    case jov::platform::TfileKind::regular:
        break;
    }

    QString why;
    const TXMLJOV_Pager_Customization_Content root = loadPersoFileRev2(fileName, &why);
    if (root.isNull())
        return failure(XPF_ERROR, why);
    // The schema is checked before any field is read, so the accessors below work on a document of
    // the expected shape.
    if (!validatePersoFileRev2(*root.doc(), &why))
        return failure(XPF_ERROR, QStringLiteral("not a personalisation file: %1").arg(why));

    const TXMLCustomizationDescription perso = root.Perso();
    bool idOk = false;
    TPersoFileContent read;
    read.productId = perso.Produit().Id(&idOk);
    if (!idOk)
        return failure(XPF_ERROR, QStringLiteral("the product identifier is not a number"));
    const TXMLCustomizationDefinition def = perso.Perso_def();
    if (!def.Complet())
        return failure(XPF_ERROR, QStringLiteral("the personalisation is not complete"));
    if (!readLines(perso.Perso_content().Content_E2P(), imageSize, read.image, why))
        return failure(XPF_ERROR, why);
    read.programName = root.Appli().Nom();
    read.programVersion = root.Appli().Version();
    read.libelle = def.Libelle();
    read.timeZone = def.TimeZone();
    // The caller's content is assigned only here; every earlier return leaves it as it was, even
    // when some data lines had already been stored in the local copy.
    content = std::move(read);
    return {};
}

TPersoFileResult checkPersoFileModel(quint32 productId, TSoftMode model)
{
    // Comparing directly first means the model in use is accepted whatever the lookup would answer
    // for that identifier.
    if (productId == softModeProductIds[model])
        return {};
    const int other = softModeOfPersoProductId(productId);
    if (other < 0)
        return failure(XPF_UNKNOWNMODEL, QStringLiteral("no model has the product identifier %1").arg(productId));
    TPersoFileResult result = failure(
        XPF_OTHERMODEL,
        QStringLiteral("a personalisation of %1, not of %2").arg(softModeNames[other], softModeNames[model]));
    result.fileModel = other;
    return result;
}

// Checks nothing itself: content must have passed readPersoFile and checkPersoFileModel. An empty
// image would leave the device's bytes all 0.
void applyPersoFile(const TPersoFileContent &content, TVorlo &device)
{
    auto &bytes = device.EEPROM()->bytes();
    bytes.fill(0);
    // The smaller of the two sizes bounds the copy, so neither buffer is overrun.
    std::copy_n(content.image.constData(), std::min<qsizetype>(content.image.size(), qsizetype(bytes.size())),
                reinterpret_cast<char *>(bytes.data()));
    device.setTimeZone(content.timeZone);
}

TPersoFileResult loadPersoFile(const QString &fileName, TVorlo &device)
{
    TPersoFileContent content;
    TPersoFileResult result = readPersoFile(fileName, device.EEPROM()->E2P_size(), content);
    if (result.ok())
        result = checkPersoFileModel(content.productId, device.softMode());
    if (result.ok())
        applyPersoFile(content, device);
    return result;
}

TPersoFileResult savePersoFile(const QString &fileName, const TVorloE2P &image, const QString &timeZone,
                               const QString &modelName)
{
    // An empty name is a write error here, whereas readPersoFile reports it as XPF_NOFILE.
    if (fileName.isEmpty())
        return failure(XPF_WRITEERROR, QStringLiteral("no file name"));
    TXMLJOV_Pager_Customization_Content root = newPersoFileRev2();
    if (root.isNull())
        return failure(XPF_WRITEERROR, QStringLiteral("cannot create an XML document"));

    // The model comes from the image itself, so identifier, line length and default label agree
    // with the bytes written.
    const TSoftMode model = image.softMode();
    root.Appli().setNom(persoFileProgramName());
    root.Appli().setVersion(persoFileProgramVersion());
    const TXMLCustomizationDescription perso = root.Perso();
    perso.Produit().setId(softModeProductIds[model]);
    TXMLCustomizationDefinition def = perso.Perso_def();
    def.setComplet(true);
    def.setLibelle(persoFileLabel(modelName.isEmpty() ? QString::fromUtf8(vorloDefaultNames()[model]) : modelName));
    def.setTimeZone(timeZone);

    TXMLJOVpagerEEPROM lines = perso.Perso_content().Content_E2P();
    const quint32 size = quint32(std::clamp(image.E2P_size(), 0, imageMaxSize));
    const quint32 lineLength = softModePageLengths[model];
    const auto &bytes = image.bytes();
    // The page length must not be 0, or start would never advance. A size of 100 with pages of 32
    // gives lines at 0, 32, 64 and 96, the last of 4 bytes; a size of 0 gives no line.
    for (quint32 start = 0; start < size; start += lineLength) {
        const quint32 length = std::min(lineLength, size - start);
        TXMLE2PdataLine line = lines.Add();
        line.setAd(cardinalToHex(start, 8));
        line.setLg(cardinalToHex(length, 2));
        // fromRawData only views the image's bytes, without copying; toHex builds its own array
        // within the same statement, so the view is not kept. Upper case is needed because
        // hexValue refuses lower-case digits.
        line.setText(QString::fromLatin1(
            QByteArray::fromRawData(reinterpret_cast<const char *>(bytes.data() + start), qsizetype(length))
                .toHex()
                .toUpper()));
    }

    const QByteArray text = root.doc()->toBytes(true);
    // Preset for the case where the text is empty: writeFileWhole is then not called and the
    // target is not touched.
    QString why = QStringLiteral("empty document");
    if (text.isEmpty() || !jov::platform::writeFileWhole(fileName, text, &why))
        return failure(XPF_WRITEERROR, QStringLiteral("cannot write %1: %2").arg(fileName, why));
    return {};
}

QString persoFileEnding(TSoftMode model)
{
    // Indexed by model, so the order must follow TSoftMode. Several models share an ending, such
    // as "vorloW128.", so an ending alone does not identify a model.
    static const char *const endings[] = {
        "vorlo3.",       "vorloW.",        "vorloWs.",       "vorlo3r2.",       "vorloW128.",    "vorloWPrx.",
        "vorlo3-128.",   "vorloWPF.",      "vorlo3r3.",      "vorlo3FLEX.",     "vorlo3-128.",   "vorlo3-Lux.",
        "vorloVesk.",    "vorloW128.",     "vorloWs.",       "vorlo3-128.",     "vorloVesk-SFX.", "vorloWPF-AS.",
        "vorloVesk2.",   "vorloVesk2-SFX.", "vorlo3G-GSM.",  "vorloWPrx.",      "vorloW128.",    "vorloW128.",
        "vorloIOT.",     "vorloVeskFAS.",  "vorlo3G-8.",     "vorlo3-128.",     "vorloVesk-lite.", "vVeskLiteFLEX.",
        "vorlo4G-8.",    "vorloQ4G-SC.",   "vorloIOTFlex.",  "vorloButton.",
    };
    // Catches a model added without an ending, but not entries in the wrong order.
    static_assert(std::size(endings) == softModeCount);
    return int(model) < softModeCount ? QString::fromLatin1(endings[model]) : QString();
}
