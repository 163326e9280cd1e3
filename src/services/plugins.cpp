#include "plugins.h"

#include "iniFile.h"
#include "pluginFiles.h"
#include "iotMessageText.h"
#include "pluginText.h"
#include "shellUtils.h"
#include "switches.h"
#include "texts/applicationName.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <functional>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

Q_LOGGING_CATEGORY(lcPlugins, "jov.plugins")

using jov::services::IniFile;

TPluginArray pluginArray;
bool melbrayAnswer = false;
QString browserPluginFolder;
bool cartoWithoutBrowser = false;
bool euroBosPluginLoaded = false;
bool boskryptPluginLoaded = false;
bool s2p256PluginLoaded = false;
int keyPluginKind = 0;
QString s2p256PluginVersion;
TKeyPluginProcs keyPluginProcs;
TSigfoxPluginProcs sigfoxPluginProcs;
TMapPluginProcs mapPluginProcs;

namespace {

const QString descriptionSection = QStringLiteral("description");
const QString newIniName = QStringLiteral("plugin.new.ini");
const QString oldIniName = QStringLiteral("plugin.ini");
const QString descriptorIniName = QStringLiteral("pluginDescriptor.ini");

// The answers of the feature plug-ins (the production flag lives in
// switches.cpp).
bool distributorFlag = false;
bool quilmarFlag = false;
bool zenthalFlag = false;
bool kaltroFlag = false;
bool bch1Flag = false;
bool insertLogoFlag = false;
bool melbrayFlag = false;
bool tavrisseFlag = false;
bool germanOTAFlag = false;
bool noLimitFpocsagFlag = false;

struct FeaturePlugin {
    const char *library;
    const char *exportName;
    bool *flag;
    int tag;
};

// In the order they are asked.
const FeaturePlugin featurePlugins[] = {
    {pluginLibs::distributor, "JOV_DistributorOk", &distributorFlag, pluginTagFeature},
    {pluginLibs::quilmar, "QuilmarOk", &quilmarFlag, pluginTagFeature},
    {pluginLibs::zenthal, "ZenthalOk", &zenthalFlag, pluginTagFeature},
    {pluginLibs::kaltro, "KaltroOk", &kaltroFlag, pluginTagFeature},
    {pluginLibs::bch1errorOnly, "BCH1errorOnlyvalid", &bch1Flag, pluginTagFeature},
    {pluginLibs::insertLogoInSoft, "insertLogoInSoftOk", &insertLogoFlag, pluginTagSoftBuilder},
    {pluginLibs::melbray, "Melbrayok", &melbrayFlag, pluginTagFeature},
    {pluginLibs::tavrisse, "Tavrisseok", &tavrisseFlag, pluginTagFeature},
    {pluginLibs::specialGermanOTA, "specialGermanOTA", &germanOTAFlag, pluginTagFeature},
    {pluginLibs::production, "JOVprodPluginOk", &productionPluginFlag, pluginTagProduction},
    {pluginLibs::noLimitFpocsag, "JOVnoLimitFpocsagOk", &noLimitFpocsagFlag, pluginTagFeature},
};

QString withSlash(const QString &folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

QString inFolder(const QString &folder, const QString &file)
{
    return withSlash(folder) + file;
}

// A file name of the plug-in's own folder (no path, no way out of it).
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != QLatin1String(".")
        && name != QLatin1String("..");
}

// Loads a library of a plug-in folder; none (silently) when the file does
// not exist, none with a log line when it does not load: a library that
// another user could have written, that is not a whole shared object of
// this machine (a half-copied file would bring the loader down), or that
// brought a start down, is not loaded at all.
std::unique_ptr<QLibrary> loadPluginLibrary(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    QString why;
    bool refused = false;
    auto library = loadCheckedLibrary(path, &why, &refused);
    if (refused)
        qCWarning(lcPlugins).noquote() << "Plug-in library" << path << "is not loaded:" << why;
    else if (!library)
        qCWarning(lcPlugins).noquote() << "Plug-in library" << path << "does not load:" << why;
    return library;
}

void unloadPluginLibrary(std::unique_ptr<QLibrary> &library)
{
    if (library) {
        library->unload();
        library.reset();
    }
}

struct ExportSlot {
    const char *name;
    QFunctionPointer *slot;
};
using ExportSlots = std::vector<ExportSlot>;

void clearExports(const ExportSlots &slots)
{
    for (const ExportSlot &s : slots)
        *s.slot = nullptr;
}

// Binds every export of slots, or none (then one log line names the first
// missing export).
bool bindExports(QLibrary &library, const ExportSlots &slots)
{
    std::vector<QFunctionPointer> found;
    for (const ExportSlot &s : slots) {
        const QFunctionPointer f = library.resolve(s.name);
        if (!f) {
            qCWarning(lcPlugins).noquote() << "Plug-in library" << library.fileName() << "lacks the export"
                                           << s.name << "and is left out";
            return false;
        }
        found.push_back(f);
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        *slots[i].slot = found[i];
    return true;
}

ExportSlots s2p256Exports()
{
    TKeyPluginProcs &p = keyPluginProcs;
    return {{"keyFileValidation", &p.keyFileValidation},
            {"loadEncryptionFile", &p.loadEncryptionFile},
            {"getLastDllError", &p.getLastDllError},
            {"getS2P256String", &p.getS2P256String},
            {"getS2P256SettingsFct", &p.getS2P256SettingsFct},
            {"getCrypIdentsFct", &p.getCrypIdentsFct},
            {"getS2P256", &p.getS2P256},
            {"setS2P256", &p.setS2P256},
            {"getSetKeysCdeLabel", &p.getSetKeysCdeLabel},
            {"getRazS2P256KeysCdeLabel", &p.getRazS2P256KeysCdeLabel},
            {"getRazS2P256KeysCdeConfirmationMsg", &p.getRazS2P256KeysCdeConfirmationMsg},
            {"clearS2P256KeysFct", &p.clearS2P256KeysFct}};
}

ExportSlots eraseTextExports()
{
    return {{"getRazKeysCdeLabel", &keyPluginProcs.getRazKeysCdeLabel},
            {"getRazKeysCdeConfirmationMsg", &keyPluginProcs.getRazKeysCdeConfirmationMsg}};
}

ExportSlots boskryptExports(bool withEraseTexts)
{
    TKeyPluginProcs &p = keyPluginProcs;
    ExportSlots slots {{"Boskrypt", &p.Boskrypt},
                       {"boskryptKeysValidation", &p.boskryptKeysValidation},
                       {"clearBoskryptXmlStringAfterKeysValidation", &p.clearBoskryptXmlStringAfterKeysValidation},
                       {"getBoskryptDllString", &p.getBoskryptDllString},
                       {"getSetBoskryptParamsCdeLabel", &p.getSetBoskryptParamsCdeLabel},
                       {"getLastDllError", &p.boskryptLastDllError}};
    if (withEraseTexts) {
        const ExportSlots erase = eraseTextExports();
        slots.insert(slots.end(), erase.begin(), erase.end());
    }
    return slots;
}

ExportSlots aes128Exports()
{
    TKeyPluginProcs &p = keyPluginProcs;
    ExportSlots slots {{"AES128EuroBOS", &p.AES128EuroBOS},
                       {"AES128KeysValidation", &p.AES128KeysValidation},
                       {"clearAES128XmlStringAfterKeysValidation", &p.clearAES128XmlStringAfterKeysValidation},
                       {"getAES128EuroBosDllString", &p.getAES128EuroBosDllString},
                       {"getLastDllError", &p.aes128LastDllError}};
    const ExportSlots erase = eraseTextExports();
    slots.insert(slots.end(), erase.begin(), erase.end());
    return slots;
}

ExportSlots sigfoxExports()
{
    TSigfoxPluginProcs &p = sigfoxPluginProcs;
    return {{"getSIGFOXParamsCdeLabel", &p.getSIGFOXParamsCdeLabel},
            {"getDatasForReadSIGFOXparams", &p.getDatasForReadSIGFOXparams},
            {"getDatasForSIGFOXparams", &p.getDatasForSIGFOXparams},
            {"getSIGFOX_KEY", &p.getSIGFOX_KEY},
            {"getSIGFOX_ID", &p.getSIGFOX_ID},
            {"getSIGFOX_PAC", &p.getSIGFOX_PAC}};
}

ExportSlots mapExports()
{
    return {{"InitBrowser", &mapPluginProcs.InitBrowser},
            {"ShowBrowser", &mapPluginProcs.ShowBrowser},
            {"FinalizeBrowser", &mapPluginProcs.FinalizeBrowser}};
}

// Loads the library, calls its flag export and unloads it again.
bool probeFeaturePlugin(const QString &path, const char *exportName, bool &flag)
{
    flag = false;
    std::unique_ptr<QLibrary> library = loadPluginLibrary(path);
    if (!library)
        return false;
    QFunctionPointer f = nullptr;
    if (bindExports(*library, {{exportName, &f}}))
        flag = reinterpret_cast<JovFeatureFlagFn>(f)();
    unloadPluginLibrary(library);
    return flag;
}

void bindFeaturePlugin(const FeaturePlugin &feature)
{
    *feature.flag = false;
    for (int i = 0; i < pluginArray.count(); ++i) {
        TPlugin *plugin = pluginArray.getPlugin(i);
        if (!plugin || plugin->Tag != pluginTagNone)
            continue;
        if (probeFeaturePlugin(inFolder(plugin->Path(), QString::fromLatin1(feature.library)), feature.exportName,
                               *feature.flag)) {
            plugin->Tag = feature.tag;
            return;
        }
    }
}

void initPluginPath(QLibrary *library, const QString &folder)
{
    if (!library)
        return;
    if (auto f = reinterpret_cast<JovInitPluginPathFn>(library->resolve("initPluginPath")))
        f(pluginArg(folder));
}

// The S2P256 plug-in's version: the leading digits and dots after
// "pluginS2P256JOV " in its name.
QString s2p256VersionOf(const QString &displayName)
{
    const QString marker = QStringLiteral("pluginS2P256JOV ");
    const qsizetype at = displayName.indexOf(marker);
    if (at < 0)
        return {};
    const QString rest = displayName.mid(at + marker.size());
    qsizetype n = 0;
    while (n < rest.size() && (rest[n].isDigit() || rest[n] == '.'))
        ++n;
    return rest.left(n);
}

using Binder = std::function<void(TPlugin &)>;

void bindPluginsWith(const Binder &binder, int tag)
{
    for (int i = 0; i < pluginArray.count(); ++i) {
        TPlugin *plugin = pluginArray.getPlugin(i);
        if (!plugin || plugin->Tag != pluginTagNone)
            continue;
        binder(*plugin);
        if (!plugin->DllHandle())
            continue;
        initPluginPath(plugin->DllHandle(), plugin->Path());
        for (const auto &library : plugin->DllArray())
            initPluginPath(library.get(), plugin->Path());
        plugin->Tag = tag == pluginTagEuroBos ? int(pluginTagBoskrypt) : tag;
        if (tag == pluginTagS2P256)
            s2p256PluginVersion = s2p256VersionOf(plugin->displayName());
        return;
    }
}

void bindSigfoxPlugin(TPlugin &plugin)
{
    std::unique_ptr<QLibrary> library = loadPluginLibrary(inFolder(plugin.Path(), pluginLibs::sigfox));
    if (!library)
        return;
    if (bindExports(*library, sigfoxExports()))
        plugin.setDllHandle(std::move(library));
    else
        unloadPluginLibrary(library);
}

void bindS2P256Plugin(TPlugin &plugin)
{
    std::unique_ptr<QLibrary> library = loadPluginLibrary(inFolder(plugin.Path(), pluginLibs::s2p256));
    if (!library)
        return;
    if (!bindExports(*library, s2p256Exports())) {
        unloadPluginLibrary(library);
        return;
    }
    keyPluginProcs.loadEncryptionFileByRic = library->resolve("loadEncryptionFileByRic");
    plugin.setDllHandle(std::move(library));
    s2p256PluginLoaded = true;
}

void bindBoskryptPlugin(TPlugin &plugin)
{
    if (euroBosPluginLoaded || boskryptPluginLoaded)
        return;
    std::unique_ptr<QLibrary> boskrypt = loadPluginLibrary(inFolder(plugin.Path(), pluginLibs::boskrypt));
    if (!boskrypt)
        return;
    std::unique_ptr<QLibrary> aes;
    auto fail = [&] {
        clearExports(aes128Exports());
        clearExports(boskryptExports(true));
        unloadPluginLibrary(aes);
        unloadPluginLibrary(boskrypt);
        boskryptPluginLoaded = false;
    };
    if (plugin.Spec() == QLatin1String("EuroBOS") && !plugin.pluginDLLName().isEmpty()) {
        if (isPlainFileName(plugin.pluginDLLName()))
            aes = loadPluginLibrary(inFolder(plugin.Path(), plugin.pluginDLLName()));
        if (!aes)
            qCWarning(lcPlugins).noquote() << "The AES-128 library" << plugin.pluginDLLName() << "of"
                                           << plugin.Path() << "is missing or does not load";
        if (!aes || !bindExports(*aes, aes128Exports())) {
            fail();
            return;
        }
    }
    bool s2p256FromBoskrypt = false;
    if (!s2p256PluginLoaded) {
        s2p256FromBoskrypt = bindExports(*boskrypt, s2p256Exports());
        if (s2p256FromBoskrypt)
            keyPluginProcs.loadEncryptionFileByRic = boskrypt->resolve("loadEncryptionFileByRic");
    }
    if (!bindExports(*boskrypt, boskryptExports(!aes))) {
        if (s2p256FromBoskrypt) {
            clearExports(s2p256Exports());
            keyPluginProcs.loadEncryptionFileByRic = nullptr;
        }
        fail();
        return;
    }
    if (aes) {
        plugin.setDllHandle(std::move(aes));
        plugin.libraryAdd(std::move(boskrypt));
        euroBosPluginLoaded = true;
    } else {
        plugin.setDllHandle(std::move(boskrypt));
    }
    boskryptPluginLoaded = true;
    if (s2p256FromBoskrypt)
        s2p256PluginLoaded = true;
}

void bindEuroBosPlugin(TPlugin &plugin)
{
    if (plugin.Spec() == QLatin1String("EuroBOS"))
        bindBoskryptPlugin(plugin);
}

// Drops the first plug-in not bound yet whose folder holds library and
// whose Spec is not exceptSpec (any Spec when exceptSpec is empty).  A bound
// plug-in is never dropped: its library is in use.
void freePluginByDll(const QString &library, const QString &exceptSpec = {})
{
    for (int i = 0; i < pluginArray.count(); ++i) {
        TPlugin *plugin = pluginArray.getPlugin(i);
        if (!plugin || plugin->Tag != pluginTagNone || !QFileInfo(inFolder(plugin->Path(), library)).isFile())
            continue;
        if (!exceptSpec.isEmpty() && plugin->Spec() == exceptSpec)
            continue;
        pluginArray.freePlugin(i);
        return;
    }
}

QStringList pluginSubfolders()
{
    const QDir common(commonPluginFolder());
    if (!common.exists())
        return {};
    QStringList folders;
    const QStringList names = common.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names)
        folders << common.filePath(name);
    return folders;
}

void scanDescriptorPlugins()
{
    descriptorPluginFlags.fill(false);
    for (const QString &folder : pluginSubfolders()) {
        const QString iniPath = inFolder(folder, descriptorIniName);
        if (!QFileInfo(iniPath).isFile())
            continue;
        const IniFile ini(iniPath);
        const QString dllName = ini.readString(descriptionSection, QStringLiteral("DllName"), {});
        if (!ini.isLoaded() || !isPlainFileName(dllName)) {
            qCWarning(lcPlugins).noquote() << "Descriptor plug-in" << folder << "names no library of its folder";
            continue;
        }
        std::unique_ptr<QLibrary> library = loadPluginLibrary(inFolder(folder, dllName));
        if (!library)
            continue;
        QFunctionPointer getDescriptor = nullptr;
        if (!bindExports(*library, {{"getPluginDescriptor", &getDescriptor}})) {
            unloadPluginLibrary(library);
            continue;
        }
        JovPluginDescriptor descriptor;
        std::memset(&descriptor, 0, sizeof descriptor);
        void *handle = nullptr;
#ifdef Q_OS_UNIX
        handle = dlopen(QFile::encodeName(library->fileName()).constData(), RTLD_NOW | RTLD_NOLOAD);
#endif
        descriptor.dllHandle = handle;
        reinterpret_cast<JovGetPluginDescriptorFn>(getDescriptor)(&descriptor);
#ifdef Q_OS_UNIX
        if (handle)
            dlclose(handle);
#endif
        const auto type = TJOVpluginType(descriptor.pluginType);
        bool taken = descriptor.appli == TApagers && type != TPT_no;
        quint8 index = 255;
        if (taken && type == TPT_boolean) {
            QFunctionPointer booleanFct = nullptr;
            taken = bindExports(*library, {{"BooleanFct", &booleanFct}})
                && reinterpret_cast<JovBooleanFctFn>(booleanFct)(&index);
        } else if (taken && type != TPT_geofencing) {
            qCWarning(lcPlugins).noquote() << "Descriptor plug-in" << folder << "is of unknown type" << int(type);
        }
        if (!taken) {
            unloadPluginLibrary(library);
            continue;
        }
        const QString name = pluginWideText(descriptor.name, 1024);
        std::unique_ptr<TPlugin> plugin = TPlugin::CreateForAppli(TApagers, type, name, folder);
        if (type == TPT_boolean) {
            if (index < descriptorPluginFlags.size())
                descriptorPluginFlags[index] = true;
            else if (index != 255)
                qCWarning(lcPlugins).noquote() << "Descriptor plug-in" << folder << "names the unknown switch" << index;
            unloadPluginLibrary(library);
        } else if (type == TPT_geofencing) {
            if (mapPluginProcs.InitBrowser || !bindExports(*library, mapExports())) {
                if (mapPluginProcs.InitBrowser)
                    qCWarning(lcPlugins).noquote() << "Second map plug-in" << folder << "left out";
                unloadPluginLibrary(library);
                continue;
            }
            browserPluginFolder = withSlash(folder);
            plugin->setDllHandle(std::move(library));
        } else {
            plugin->setDllHandle(std::move(library));
        }
        pluginArray.Add(std::move(plugin));
    }
    const QString carto = cartographyFolder();
    if (QFileInfo(inFolder(carto, QStringLiteral("unins000.exe"))).isFile())
        cartoWithoutBrowser = browserPluginFolder.isEmpty();
}

void resetBindings()
{
    for (const FeaturePlugin &feature : featurePlugins)
        *feature.flag = false;
    melbrayAnswer = false;
    browserPluginFolder.clear();
    cartoWithoutBrowser = false;
    euroBosPluginLoaded = false;
    boskryptPluginLoaded = false;
    s2p256PluginLoaded = false;
    keyPluginKind = 0;
    s2p256PluginVersion.clear();
    keyPluginProcs = {};
    sigfoxPluginProcs = {};
    mapPluginProcs = {};
}

} // namespace

// --- TPlugin --------------------------------------------------------------------------

TPlugin::TPlugin() = default;

TPlugin::~TPlugin()
{
    freeLibraries();
}

void TPlugin::readDescription(const IniFile &ini)
{
    FIconFileName = ini.readString(descriptionSection, QStringLiteral("DisplayIcon"), {});
    FPublisher = ini.readString(descriptionSection, QStringLiteral("Publisher"), {});
    FDisplayName = ini.readString(descriptionSection, QStringLiteral("DisplayName"), {});
    FDisplayVersion = ini.readString(descriptionSection, QStringLiteral("DisplayVersion"), FDisplayVersion);
    FDescription = ini.readString(descriptionSection, QStringLiteral("label"), {});
    FUninstallString = ini.readString(descriptionSection, QStringLiteral("UninstallString"), {});
}

bool TPlugin::InitByIniFile(bool isNewIni, const QString &folder, const QString &iniFile)
{
    FPath.clear();
    const QString iniPath = inFolder(folder, iniFile);
    const IniFile ini(iniPath);
    if (!ini.isLoaded()) {
        qCWarning(lcPlugins).noquote() << "Plug-in description" << iniPath << "cannot be read";
        return false;
    }
    if (!isNewIni) {
        // The older form names the plug-in's uninstall entry; the plug-in
        // lives in the folder that holds the file.
        m_installKey = ini.readString(QStringLiteral("plugin"), QStringLiteral("Id"), {});
        if (m_installKey.isEmpty()) {
            qCWarning(lcPlugins).noquote() << "Plug-in description" << iniPath << "names no Id";
            return false;
        }
        FPath = withSlash(folder);
        FName = QFileInfo(QDir::cleanPath(folder)).fileName();
        FDescription = ini.readString(descriptionSection, QStringLiteral("label"), {});
        return true;
    }
    const QString pluginPath = ini.readString(descriptionSection, QStringLiteral("PluginPath"), {});
    if (pluginPath.isEmpty()) {
        qCWarning(lcPlugins).noquote() << "Plug-in description" << iniPath << "names no PluginPath";
        return false;
    }
    if (QDir::cleanPath(pluginPath) != QDir::cleanPath(folder)) {
        FPath = pluginPath;
        return true;
    }
    FPath = withSlash(pluginPath);
    readDescription(ini);
    FSpec = ini.readString(descriptionSection, QStringLiteral("Spec"), {});
    FDLL = ini.readString(descriptionSection, QStringLiteral("DLL"), {});
    if (FUninstallString == pluginPath)
        FUninstallString = inFolder(pluginPath, QStringLiteral("unins000.exe"));
    FName = QFileInfo(QDir::cleanPath(pluginPath)).fileName();
    return true;
}

std::unique_ptr<TPlugin> TPlugin::CreateForAppli(TJOVappli appli, TJOVpluginType type, const QString &name,
                                                 const QString &path)
{
    auto plugin = std::make_unique<TPlugin>();
    plugin->FAppli = appli;
    plugin->FTPluginType = type;
    plugin->FPath = path.isEmpty() ? QString() : withSlash(path);
    plugin->FName = name;
    if (appli != TAUnknow && !path.isEmpty()) {
        const IniFile ini(inFolder(path, descriptorIniName));
        const QString pluginPath = ini.readString(descriptionSection, QStringLiteral("PluginPath"), {});
        if (QDir::cleanPath(pluginPath) == QDir::cleanPath(path)) {
            plugin->readDescription(ini);
            if (plugin->FUninstallString == pluginPath)
                plugin->FUninstallString = inFolder(pluginPath, QStringLiteral("unins000.exe"));
        }
    }
    return plugin;
}

QString TPlugin::displayName() const
{
    QString text = FDisplayName;
    if (!FDescription.isEmpty())
        text += QStringLiteral(" (") + FDescription + ')';
    if (!FPublisher.isEmpty())
        text += QStringLiteral("\n   \u00A9 ") + FPublisher;
    return text;
}

int TPlugin::versionPart(int index) const
{
    const QStringList parts = FDisplayVersion.split('.');
    if (index >= parts.size())
        return -1;
    bool ok = false;
    const int value = parts[index].toInt(&ok);
    return ok ? value : -1;
}

void TPlugin::setDllHandle(std::unique_ptr<QLibrary> library)
{
    unloadPluginLibrary(FDllHandle);
    FDllHandle = std::move(library);
}

void TPlugin::libraryAdd(std::unique_ptr<QLibrary> library)
{
    if (library)
        FDllArray.push_back(std::move(library));
}

void TPlugin::freeLibraries()
{
    for (auto &library : FDllArray)
        unloadPluginLibrary(library);
    FDllArray.clear();
    unloadPluginLibrary(FDllHandle);
}

// --- TPluginArray -------------------------------------------------------------------

TPluginArray::~TPluginArray()
{
    clear();
}

int TPluginArray::Add(std::unique_ptr<TPlugin> plugin)
{
    if (!plugin)
        return -1;
    FArray.push_back(std::move(plugin));
    return int(FArray.size()) - 1;
}

TPlugin *TPluginArray::getPlugin(int index) const
{
    return index >= 0 && index < count() ? FArray[std::size_t(index)].get() : nullptr;
}

void TPluginArray::freePlugin(int index)
{
    if (index >= 0 && index < count())
        FArray[std::size_t(index)].reset();
}

void TPluginArray::clear()
{
    for (auto &plugin : FArray)
        if (plugin)
            plugin->freeLibraries();
    FArray.clear();
}

// --- Discovery ------------------------------------------------------------------------

QString commonPluginFolder()
{
    return getProgramFilesFolder() + QStringLiteral("/JOVWORKS/Fichiers communs/JOVpagers");
}

QString cartographyFolder()
{
    return getProgramFilesFolder() + QStringLiteral("/JOVWORKS/Fichiers communs/CartoJOVpagers");
}

void scanPlugins()
{
    resetBindings();
    for (const QString &folder : pluginSubfolders()) {
        const bool isNew = QFileInfo(inFolder(folder, newIniName)).isFile();
        if (!isNew && !QFileInfo(inFolder(folder, oldIniName)).isFile())
            continue;
        auto plugin = std::make_unique<TPlugin>();
        if (plugin->InitByIniFile(isNew, folder, isNew ? newIniName : oldIniName) && plugin->installed())
            pluginArray.Add(std::move(plugin));
    }

    for (const FeaturePlugin &feature : featurePlugins) {
        bindFeaturePlugin(feature);
        if (feature.flag == &melbrayFlag)
            melbrayAnswer = melbrayFlag;
    }
    setQuilmarMsgFieldsEnabled(quilmarFlag);

    bindPluginsWith(bindSigfoxPlugin, pluginTagSigfox);

    bindPluginsWith(bindEuroBosPlugin, pluginTagEuroBos);
    if (euroBosPluginLoaded)
        freePluginByDll(QString::fromLatin1(pluginLibs::boskrypt), QStringLiteral("EuroBOS"));
    else
        bindPluginsWith(bindBoskryptPlugin, pluginTagBoskrypt);
    if (boskryptPluginLoaded)
        freePluginByDll(QString::fromLatin1(pluginLibs::s2p256));
    else
        bindPluginsWith(bindS2P256Plugin, pluginTagS2P256);

    scanDescriptorPlugins();

    keyPluginKind = s2p256PluginLoaded && boskryptPluginLoaded ? 3
        : s2p256PluginLoaded                                   ? 1
        : boskryptPluginLoaded                                 ? 2
                                                               : 0;

    const QString zenthalSuffix = QStringLiteral(" - Z*");
    if (zenthalFlag && !applicationName.endsWith(zenthalSuffix))
        applicationName += zenthalSuffix;
    serialLogSwitch = serialLogSwitch || descriptorPluginFlags[3];
}

void reloadPlugins()
{
    pluginArray.clear();
    scanPlugins();
}

void freeAllPlugins()
{
    pluginArray.clear();
    resetBindings();
    descriptorPluginFlags.fill(false);
}

bool JOV_DistributorOk() { return distributorFlag; }
bool QuilmarOk() { return quilmarFlag; }
bool ZenthalOk() { return zenthalFlag; }
bool KaltroOk() { return kaltroFlag; }
bool BCH1errorOnlyvalid() { return bch1Flag; }
bool insertLogoInSoftOk() { return insertLogoFlag; }
bool Melbrayok() { return melbrayFlag; }
bool Tavrisseok() { return tavrisseFlag; }
bool specialGermanOTA() { return germanOTAFlag; }
bool JOVnoLimitFpocsagOk() { return noLimitFpocsagFlag; }

bool sigfoxPluginBound() { return sigfoxPluginProcs.getDatasForReadSIGFOXparams != nullptr; }
bool mapPluginBound() { return mapPluginProcs.ShowBrowser != nullptr; }

// --- Bounded texts ----------------------------------------------------------------------

QString pluginWideText(const char16_t *text, qsizetype maxLength, bool *oversized)
{
    if (oversized)
        *oversized = false;
    if (!text)
        return {};
    qsizetype n = 0;
    while (n < maxLength && text[n] != 0)
        ++n;
    if (n == maxLength && text[n] != 0) {
        if (oversized)
            *oversized = true;
        return {};
    }
    return QString(reinterpret_cast<const QChar *>(text), n);
}

QByteArray shortStringBytes(const JovShortString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.data), s.length);
}

JovShortString toJovShortString(const QByteArray &bytes)
{
    JovShortString s;
    std::memset(&s, 0, sizeof s);
    s.length = quint8(std::min<qsizetype>(bytes.size(), 255));
    std::memcpy(s.data, bytes.constData(), s.length);
    return s;
}
