#pragma once
// Installed plug-ins: discovery in the common plug-in folder, the feature
// flags they answer, and the binding of the key, Sigfox and map plug-ins.
//
// The common plug-in folder is getProgramFilesFolder() +
// "/JOVWORKS/Fichiers communs/JOVpagers"; each direct subfolder is one
// candidate plug-in, described by "plugin.new.ini" (preferred),
// "plugin.ini" (older form) or "pluginDescriptor.ini" (descriptor plug-ins).
// Libraries are shared objects (".so") loaded with QLibrary; their exports
// are declared in pluginExports.h.
//
// scanPlugins runs once at start, before the data module exists; from then
// on the program asks the flags and the bound procedures below, never the
// folders.  A plug-in that cannot be read, loaded or bound is left out with
// one line in the log ("jov.plugins" category); the program runs on.
#include <QFunctionPointer>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QLibrary;
namespace jov::services {
class IniFile;
}

enum TJOVappli : quint8 { TAUnknow = 0, TApagers = 1, TAp25 = 2 };
enum TJOVpluginType : quint8 { TPT_no = 0, TPT_boolean = 1, TPT_geofencing = 2 };

// Tags of bound plug-ins (0: not bound yet; a bound plug-in is skipped by
// every later binder).
enum TPluginTag : int {
    pluginTagNone = 0,
    pluginTagFeature = 1000,     // feature plug-in that answered true
    pluginTagSoftBuilder = 1001, // insertLogoInSoftOk
    pluginTagSigfox = 1004,
    pluginTagS2P256 = 1005,
    pluginTagBoskrypt = 1006,    // also the EuroBOS plug-in once bound
    pluginTagProduction = 1007,
    pluginTagEuroBos = 1008      // binding pass of the EuroBOS plug-in only
};

// The library file names ("...so" in place of the makers' ".dll").
namespace pluginLibs {
inline constexpr const char *distributor = "JOVpagers_Distributor_PluginDll.so";
inline constexpr const char *quilmar = "JOVpagers_Quilmar.so";
inline constexpr const char *zenthal = "JOVpagers_Zenthal.so";
inline constexpr const char *kaltro = "JOVpagers_Kaltro.so";
inline constexpr const char *bch1errorOnly = "BCH1errorOnlyJOVpagers.so";
inline constexpr const char *insertLogoInSoft = "insertLogoInSoftDll2.so";
inline constexpr const char *melbray = "MelbrayJOVPagers.so";
inline constexpr const char *tavrisse = "TavrisseJOVPagers.so";
inline constexpr const char *specialGermanOTA = "specialGermanOTAJOVPagers.so";
inline constexpr const char *production = "JOVPagersProductionPlugin.so";
inline constexpr const char *noLimitFpocsag = "JOVpagers_noLimitFpocsag_Plugin.so";
inline constexpr const char *boskrypt = "BoskryptJOVPagers.so";
inline constexpr const char *s2p256 = "S2P256JOVPagers.so";
inline constexpr const char *sigfox = "VeskSigfoxJOVPagers.so";
} // namespace pluginLibs

// One installed plug-in.
class TPlugin
{
public:
    TPlugin();
    ~TPlugin(); // frees its libraries
    TPlugin(const TPlugin &) = delete;
    TPlugin &operator=(const TPlugin &) = delete;

    // Reads "plugin.new.ini" (isNewIni) or "plugin.ini" of folder (no
    // trailing separator).  False when the plug-in is not installed.
    bool InitByIniFile(bool isNewIni, const QString &folder, const QString &iniFile);
    // A record for a taken descriptor plug-in.
    static std::unique_ptr<TPlugin> CreateForAppli(TJOVappli appli, TJOVpluginType type, const QString &name,
                                                   const QString &path);

    QString pluginName() const { return FName; }
    // Name, " (" description ")", then "\n   © " publisher.
    QString displayName() const;
    QString displayVersion() const { return FDisplayVersion; }
    // The first to fourth dot-separated number of the version; -1 when the
    // part is missing, empty or no number.
    int versionNumber() const { return versionPart(0); }
    int releaseNumber() const { return versionPart(1); }
    int buildNumber() const { return versionPart(2); }
    int patchNumber() const { return versionPart(3); }
    QString publisher() const { return FPublisher; }
    QString iconFileName() const { return FIconFileName; }
    QString description() const { return FDescription; }
    bool installed() const { return !FPath.isEmpty(); }
    QString Path() const { return FPath; } // with a trailing "/"
    QString UninstallString() const { return FUninstallString; }
    QString Spec() const { return FSpec; }
    QString pluginDLLName() const { return FDLL; }
    QString installKey() const { return m_installKey; }
    TJOVpluginType pluginType() const { return FTPluginType; }
    TJOVappli appli() const { return FAppli; }

    QLibrary *DllHandle() const { return FDllHandle.get(); }
    void setDllHandle(std::unique_ptr<QLibrary> library);
    const std::vector<std::unique_ptr<QLibrary>> &DllArray() const { return FDllArray; }
    void libraryAdd(std::unique_ptr<QLibrary> library);
    // Unloads every library of DllArray, then the main one.
    void freeLibraries();

    int Tag = pluginTagNone;

private:
    void readDescription(const jov::services::IniFile &ini);
    int versionPart(int index) const;

    TJOVpluginType FTPluginType = TPT_no;
    TJOVappli FAppli = TAUnknow;
    QString m_installKey;
    QString FPath;
    QString FDisplayName;
    QString FPublisher;
    QString FIconFileName;
    QString FDescription;
    QString FUninstallString;
    QString FDisplayVersion = QStringLiteral("0.00.0");
    QString FName;
    QString FSpec;
    QString FDLL;
    std::unique_ptr<QLibrary> FDllHandle;
    std::vector<std::unique_ptr<QLibrary>> FDllArray;
};

// The installed plug-ins, in discovery order.  A freed plug-in leaves an
// empty slot (count unchanged).
class TPluginArray
{
public:
    ~TPluginArray();
    int Add(std::unique_ptr<TPlugin> plugin); // index, -1 for none
    TPlugin *getPlugin(int index) const;       // none when out of range or freed
    int count() const { return int(FArray.size()); }
    void freePlugin(int index);
    void clear(); // frees every plug-in's libraries, then the plug-ins

private:
    std::vector<std::unique_ptr<TPlugin>> FArray;
};

extern TPluginArray pluginArray;

// The folder scanned for plug-ins, and the folder of the map installer.
QString commonPluginFolder();
QString cartographyFolder();

// Builds pluginArray, asks the feature plug-ins and binds the key, Sigfox
// and map plug-ins (see the header comment).  Runs again after plug-ins
// were installed or removed (reloadPlugins).
void scanPlugins();
void reloadPlugins();
// Unloads every plug-in library and clears every flag and binding (end of
// the program, tests).
void freeAllPlugins();

// --- Feature flags: false until a plug-in answered true ---------------------
bool JOV_DistributorOk();
bool QuilmarOk();
bool ZenthalOk();
bool KaltroOk();
bool BCH1errorOnlyvalid();
bool insertLogoInSoftOk();
bool Melbrayok();
bool Tavrisseok();
bool specialGermanOTA();
bool JOVnoLimitFpocsagOk();
// JOVprodPluginOk() is declared in switches.h.

extern bool melbrayAnswer;

// --- Results of the binders -------------------------------------------------
extern QString browserPluginFolder; // with a trailing "/", empty without map plug-in
extern bool cartoWithoutBrowser;    // the cartography is installed without its map plug-in
extern bool euroBosPluginLoaded;
extern bool boskryptPluginLoaded;
extern bool s2p256PluginLoaded;
extern int keyPluginKind; // 0 none, 1 S2P256 only, 2 Boskrypt only, 3 both
extern QString s2p256PluginVersion;

// The bound exports (null: not bound).  Call them through pluginCalls.h,
// which bounds what they return.
struct TKeyPluginProcs {
    // S2P256 functions (from the S2P256 library or the Boskrypt library).
    QFunctionPointer keyFileValidation = nullptr;
    QFunctionPointer loadEncryptionFile = nullptr;
    QFunctionPointer loadEncryptionFileByRic = nullptr; // optional
    QFunctionPointer getLastDllError = nullptr;
    QFunctionPointer getS2P256String = nullptr;
    QFunctionPointer getS2P256SettingsFct = nullptr;
    QFunctionPointer getCrypIdentsFct = nullptr;
    QFunctionPointer getS2P256 = nullptr;
    QFunctionPointer setS2P256 = nullptr;
    QFunctionPointer getSetKeysCdeLabel = nullptr;
    QFunctionPointer getRazS2P256KeysCdeLabel = nullptr;
    QFunctionPointer getRazS2P256KeysCdeConfirmationMsg = nullptr;
    QFunctionPointer clearS2P256KeysFct = nullptr;
    // Boskrypt functions.
    QFunctionPointer Boskrypt = nullptr;
    QFunctionPointer boskryptKeysValidation = nullptr;
    QFunctionPointer clearBoskryptXmlStringAfterKeysValidation = nullptr;
    QFunctionPointer getBoskryptDllString = nullptr;
    QFunctionPointer getSetBoskryptParamsCdeLabel = nullptr;
    QFunctionPointer boskryptLastDllError = nullptr;
    // The erase command's texts (Boskrypt library, or the AES-128 library
    // when there is one); getClearBoskryptKeys... are the same exports.
    QFunctionPointer getRazKeysCdeLabel = nullptr;
    QFunctionPointer getRazKeysCdeConfirmationMsg = nullptr;
    // EuroBOS AES-128 functions.
    QFunctionPointer AES128EuroBOS = nullptr;
    QFunctionPointer AES128KeysValidation = nullptr;
    QFunctionPointer clearAES128XmlStringAfterKeysValidation = nullptr;
    QFunctionPointer getAES128EuroBosDllString = nullptr;
    QFunctionPointer aes128LastDllError = nullptr;
};
extern TKeyPluginProcs keyPluginProcs;

struct TSigfoxPluginProcs {
    QFunctionPointer getSIGFOXParamsCdeLabel = nullptr;
    QFunctionPointer getDatasForReadSIGFOXparams = nullptr;
    QFunctionPointer getDatasForSIGFOXparams = nullptr;
    QFunctionPointer getSIGFOX_KEY = nullptr;
    QFunctionPointer getSIGFOX_ID = nullptr;
    QFunctionPointer getSIGFOX_PAC = nullptr;
};
extern TSigfoxPluginProcs sigfoxPluginProcs;

struct TMapPluginProcs {
    QFunctionPointer InitBrowser = nullptr;
    QFunctionPointer ShowBrowser = nullptr;
    QFunctionPointer FinalizeBrowser = nullptr;
};
extern TMapPluginProcs mapPluginProcs;

bool sigfoxPluginBound();
bool mapPluginBound();
