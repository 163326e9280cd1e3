#pragma once
// TVersionInfo: the version numbers and texts of the program, read from the
// version data compiled into it (the project's version and the build
// number). Another file named by nom has no version data this program can
// read: everything reads empty / 0, as for a file without version data.
#include <QObject>
#include <QString>

namespace jov::platform {
struct ProgramVersion;
}

enum TVersionOption : int { voVersion = 0x1, voRelease = 0x2, voBuild = 0x4, voPatch = 0x8 };
using TVersionOptions = int;
enum class TReleaseFormat { rs_x, rs_0x };
enum class TBuildFormat { bs_x, bs_0x };

enum TFileFlag : int {
    ffDebug = 0x1,
    ffInfoInferred = 0x2,
    ffPatched = 0x4,
    ffPreRelease = 0x8,
    ffPrivateBuild = 0x10,
    ffSpecialBuild = 0x20,
};
using TFileFlags = int;

enum TFileOSFlag : int {
    osUnknown = 0x1,
    osDOS = 0x2,
    osOS216 = 0x4,
    osOS232 = 0x8,
    osNT = 0x10,
    osWindows16 = 0x20,
    osPM16 = 0x40,
    osPM32 = 0x80,
    osWindows32 = 0x100,
};
using TFileOS = int;

enum class TFileType { ftUnknown, ftApp, ftDLL, ftDRV, ftFont, ftVXD, ftStaticLib };
enum class TFileSubType {
    stNone,
    stDRVUnknown,
    stDRVPrinter,
    stDRVKeyboard,
    stDRVLanguage,
    stDRVDisplay,
    stDRVMouse,
    stDRVNetwork,
    stDRVSystem,
    stDRVInstallable,
    stDRVSound,
    stFontUnknown,
    stFontRaster,
    stFontVector,
    stFontTrueType,
};

class TVersionInfo : public QObject
{
    Q_OBJECT
public:
    explicit TVersionInfo(QObject *parent = nullptr);

    // The file to read; empty = the running program. A different value
    // reads again.
    const QString &nom() const { return FNom; }
    void setNom(const QString &name);
    TVersionOptions options() const { return FOptions; }
    void setOptions(TVersionOptions options);
    TReleaseFormat releaseFormat = TReleaseFormat::rs_0x;
    TBuildFormat buildFormat = TBuildFormat::bs_x;

    quint16 VersionNumber() const { return FVersionNumber; }
    quint16 release() const { return FRelease; }
    quint16 buildNumber() const { return FBuildNumber; }
    quint16 patchNumber() const { return FPatchNumber; }
    const QString &versionString() const { return FVersionString; }
    TFileFlags flags() const { return FFlags; }
    bool debugVersion() const { return FFlags & ffDebug; }
    bool betaVersion() const { return FFlags & ffPreRelease; }
    bool privateVersion() const { return FFlags & ffPrivateBuild; }
    bool specialVersion() const { return FFlags & ffSpecialBuild; }
    TFileOS fileOS() const { return FFileOS; }
    TFileType fileType() const { return FFileType; }
    TFileSubType fileSubtype() const { return FFileSubtype; }
    quint16 languageID() const { return FLanguageID; }
    quint16 charSetID() const { return FCharSetID; }
    const QString &languageName() const { return FLanguageName; }
    const QString &charSetName() const { return FCharSetName; }
    const QString &companyName() const { return FCompanyName; }
    const QString &fileDescription() const { return FFileDescription; }
    const QString &internalName() const { return FInternalName; }
    const QString &copyright() const { return FCopyright; }
    const QString &legalTradeMarks() const { return FLegalTradeMarks; }
    const QString &originalFileName() const { return FOriginalFileName; }
    const QString &produit() const { return FProduit; }
    const QString &productVersion() const { return FProductVersion; }
    const QString &comments() const { return FComments; }
    const QString &versionCommerciale() const { return FVersionCommerciale; }

    // Reads the version data again.
    void readVersion();

protected:
    // The version data of a file; null when it has none. The running
    // program's own file (or an empty name) gives the compiled-in data.
    virtual const jov::platform::ProgramVersion *versionData(const QString &fileName) const;

private:
    void clear();

    QString FNom;
    TVersionOptions FOptions = voVersion | voRelease;
    quint16 FVersionNumber = 0;
    quint16 FRelease = 0;
    quint16 FBuildNumber = 0;
    quint16 FPatchNumber = 0;
    QString FVersionString;
    TFileFlags FFlags = 0;
    TFileOS FFileOS = 0;
    TFileType FFileType = TFileType::ftUnknown;
    TFileSubType FFileSubtype = TFileSubType::stNone;
    quint16 FLanguageID = 0;
    quint16 FCharSetID = 0;
    QString FLanguageName;
    QString FCharSetName;
    QString FCompanyName;
    QString FFileDescription;
    QString FInternalName;
    QString FCopyright;
    QString FLegalTradeMarks;
    QString FOriginalFileName;
    QString FProduit;
    QString FProductVersion;
    QString FComments;
    QString FVersionCommerciale;
};
