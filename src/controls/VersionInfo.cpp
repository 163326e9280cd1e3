/*
 * Fills all the version fields in one pass, so that the getters only return stored results. The
 * constructor, setNom and setOptions run readVersion, which clears the fields, asks versionData
 * for the data and then copies or derives each value. releaseFormat and buildFormat are plain
 * fields: a change to them shows only after the next readVersion.
 */
#include "VersionInfo.h"

#include "platform/programVersion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace {

// The program's texts are French, in Unicode.
constexpr quint16 frenchLanguageID = 0x040C;
constexpr quint16 unicodeCharSetID = 1200;

// Keeps the first two parts and pads a one-digit second part: "3.5.12" gives "3.05" and "3.12.1"
// gives "3.12". The second part counts only when another dot ends it; a text without a dot comes
// back unchanged.
QString commercialVersion(const QString &productVersion)
{
    const qsizetype first = productVersion.indexOf('.');
    if (first < 0)
        return productVersion;
    QString result = productVersion.left(first);
    const QString rest = productVersion.mid(first + 1);
    const qsizetype second = rest.indexOf('.');
    if (second >= 0) {
        QString minor = rest.left(second);
        if (minor.length() == 1)
            minor.prepend('0');
        result += '.' + minor;
    }
    return result;
}

} // namespace

TVersionInfo::TVersionInfo(QObject *parent) : QObject(parent)
{
    // versionData is virtual, but during construction this class's own version runs; a subclass
    // override takes effect from the next readVersion.
    readVersion();
}

void TVersionInfo::setNom(const QString &name)
{
    if (name == FNom)
        return;
    FNom = name;
    readVersion();
}

void TVersionInfo::setOptions(TVersionOptions options)
{
    if (options == FOptions)
        return;
    FOptions = options;
    readVersion();
}

void TVersionInfo::clear()
{
    // FNom and FOptions are left alone: they are the inputs readVersion uses right after this.
    FVersionNumber = FRelease = FBuildNumber = FPatchNumber = 0;
    FLanguageID = FCharSetID = 0;
    FFlags = 0;
    FFileOS = 0;
    FFileType = TFileType::ftUnknown;
    FFileSubtype = TFileSubType::stNone;
    for (QString *text : {&FVersionString, &FLanguageName, &FCharSetName, &FCompanyName, &FFileDescription,
                          &FInternalName, &FCopyright, &FLegalTradeMarks, &FOriginalFileName, &FProduit,
                          &FProductVersion, &FComments, &FVersionCommerciale})
        text->clear();
}

const jov::platform::ProgramVersion *TVersionInfo::versionData(const QString &fileName) const
{
    if (fileName.isEmpty())
        return &jov::platform::programVersion();
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString named = QFileInfo(fileName).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so an empty result must not count
    // as a match.
    if (!named.isEmpty() && named == self)
        return &jov::platform::programVersion();
    return nullptr; // no version data readable in another file
}

void TVersionInfo::readVersion()
{
    clear();
    const jov::platform::ProgramVersion *data = versionData(FNom);
    if (!data)
        return;

    FVersionNumber = data->major;
    FRelease = data->minor;
    FBuildNumber = data->build;
    FPatchNumber = data->patch;
    // The major number is put in whatever the options say. With 4, 2, 15 and the default options
    // and formats the text is "4.02"; adding voBuild makes it "4.02.15".
    FVersionString = QString::number(FVersionNumber);
    if (FOptions & voRelease)
        FVersionString += QStringLiteral(".") + QString::asprintf(releaseFormat == TReleaseFormat::rs_0x ? "%.2d" : "%d", FRelease);
    if (FOptions & voBuild)
        FVersionString += QStringLiteral(".") + QString::asprintf(buildFormat == TBuildFormat::bs_0x ? "%.2d" : "%d", FBuildNumber);
    if (FOptions & voPatch)
        FVersionString += QStringLiteral(".") + QString::number(FPatchNumber);
    if (data->debug)
        FFlags |= ffDebug;
    if (data->preRelease) {
        FFlags |= ffPreRelease;
        FVersionString.prepend(QChar(0x00DF)); // ß
    }
    // A program of this system; no operating-system value of another
    // platform applies.
    FFileType = TFileType::ftApp;

    FLanguageID = frenchLanguageID;
    FCharSetID = unicodeCharSetID;
    FLanguageName = QLocale(QLocale::French, QLocale::France).nativeLanguageName();
    FCharSetName = QStringLiteral("Unicode");
    FCompanyName = data->companyName;
    FFileDescription = data->fileDescription;
    FInternalName = data->internalName;
    FCopyright = data->copyright;
    FOriginalFileName = data->originalFileName;
    FProduit = data->productName;
    FProductVersion = data->productVersion;
    // Derived from the product version text, so the options and formats do not affect it.
    FVersionCommerciale = commercialVersion(FProductVersion);
}
