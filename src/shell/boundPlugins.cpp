/*
 * Answers questions about the key and Sigfox plug-ins by forwarding them to keyPlugin and
 * sigfoxPlugin, adding a choice of text, schema or caption where more than one source can answer.
 * discoverPlugins comes first: it scans, sets the dispatcher's hooks, then copies tags and loaded
 * flags into the command sources. The methods read the shared plug-in state (boskryptPluginLoaded,
 * s2p256PluginVersion) at each call, so an existing TboundPlugins follows a new scan. The two
 * hooks and the copied flags do not: they change only when bindDispatcherHooks and discoverPlugins
 * run again.
 */
#include "boundPlugins.h"

#include "mainDataModule.h"

#include "link/RXFctMachine.h"
#include "pages/identity/boskryptMenuFrame.h"
#include "services/pluginCalls.h"
#include "services/plugins.h"

// Both callbacks are kept and called at the moment of need, so a change of language or of Sigfox
// settings is seen without a new object. Either may be empty: the methods test it before calling
// and pass an empty value on instead.
TboundPlugins::TboundPlugins(std::function<QString()> language, std::function<QByteArray()> sigfoxParameters)
    : m_language(std::move(language)), m_sigfoxParameters(std::move(sigfoxParameters))
{
}

void TboundPlugins::bindDispatcherHooks()
{
    // The two hooks are set together or not at all: a plug-in that exports only one of the two
    // functions leaves both empty, so the dispatcher never holds half of the key exchange.
    // Assigning the empty hook also removes what an earlier scan had bound.
    const bool bound = keyPluginProcs.getCrypIdentsFct && keyPluginProcs.getS2P256SettingsFct;
    cryptIdentsFctHook = bound ? TCryptFctHook(keyPlugin::crypIdentsFct) : TCryptFctHook();
    cryptSettingsFctHook = bound ? TCryptFctHook(keyPlugin::s2p256SettingsFct) : TCryptFctHook();
}

quint8 TboundPlugins::clearS2P256KeysFct()
{
    return keyPlugin::clearS2P256KeysFct();
}

QString TboundPlugins::razS2P256KeysConfirmationText()
{
    const QString lang = m_language ? m_language() : QString();
    // The Boskrypt plug-in is asked first, and only if one is loaded; when it returns no text, the
    // S2P256 question is used, so a loaded plug-in without a wording of its own does not end the
    // search.
    if (boskryptPluginLoaded) {
        const QString own = keyPlugin::razKeysCdeConfirmationMsg(lang);
        if (!own.isEmpty())
            return own;
    }
    return keyPlugin::razS2P256KeysCdeConfirmationMsg(lang);
}

bool TboundPlugins::keepsKeyFiles()
{
    // With a Boskrypt plug-in (EuroBOS included) the key file in progress
    // may be the user's own key file: it is never deleted.
    return boskryptPluginLoaded;
}

bool TboundPlugins::canLoadEncryptionFileByRic()
{
    return keyPlugin::canLoadEncryptionFileByRic();
}

QString TboundPlugins::loadEncryptionFileByRic(const QString &keyFile, const QString &settingsXml,
                                               const QString &identsText, const QString &language)
{
    return keyPlugin::loadEncryptionFileByRic(keyFile, settingsXml, identsText, language);
}

QString TboundPlugins::lastErrorText()
{
    return keyPlugin::lastDllError();
}

// Only the first character of the version is tested: "1.4" gives the fixed schema name for every
// model, while "2.0", or an empty version, takes the name that modeEncryptionXsd gives for the
// model.
QString TboundPlugins::encryptionSchemaName(int model)
{
    // The first versions of the S2P256 plug-in know one schema.
    if (s2p256PluginVersion.startsWith(u'1'))
        return QStringLiteral("encryption - Vorlo3G type.xsd");
    return modeEncryptionXsd(model);
}

int TboundPlugins::keyIdentityCount(int model)
{
    return modeEncryptionIdentities(model);
}

int TboundPlugins::fastAlertKeyCount(int model)
{
    return modeEncryptionKeys(model);
}

bool TboundPlugins::sigfoxReadRequest(QByteArray &data)
{
    return sigfoxPlugin::readRequest(data);
}

// The settings are fetched afresh for each write; the plug-in's own result is returned unchanged.
bool TboundPlugins::sigfoxWriteData(QByteArray &data)
{
    return sigfoxPlugin::writeData(m_sigfoxParameters ? m_sigfoxParameters() : QByteArray(), data);
}

// The comparison is exact and case-sensitive, so these names must stay equal to those in
// mainCommandTable: a command renamed there alone would fall through to the null string at the end
// and lose its plug-in caption. setS2P256ParamsWithNewFileAction matches no branch and also gets
// the null string.
QString pluginCommandCaption(const QString &commandName, const QString &language)
{
    if (commandName == QLatin1String("SIGFOXParamsAction"))
        return sigfoxPlugin::paramsCdeLabel(language);
    if (commandName == QLatin1String("setS2P256ParamsAction"))
        return keyPlugin::setKeysCdeLabel(language);
    if (commandName == QLatin1String("razCryptKeysAction"))
        return keyPlugin::razS2P256KeysCdeLabel(language);
    // The EuroBOS library, when bound, answers the Boskrypt label exports.
    if (commandName == QLatin1String("setBoskryptParamsAction")
        || commandName == QLatin1String("setEuroBosKeysAction"))
        return keyPlugin::setBoskryptParamsCdeLabel(language);
    if (commandName == QLatin1String("clearBoskryptKeysAction")
        || commandName == QLatin1String("clearEuroBosKeysAction"))
        return keyPlugin::razKeysCdeLabel(language);
    return {};
}

void discoverPlugins(TpluginCommandSources &sources)
{
    // The scan has to come before everything else here, because the hooks, the tags and the three
    // flags are all taken from the state of the plug-ins found.
    scanPlugins();
    TboundPlugins::bindDispatcherHooks();
    // Emptied first so that a second discovery does not append the same tags again. Null entries
    // of pluginArray are skipped, so the list can be shorter than the array's count.
    sources.pluginTags.clear();
    for (int i = 0; i < pluginArray.count(); ++i)
        if (const TPlugin *plugin = pluginArray.getPlugin(i))
            sources.pluginTags << plugin->Tag;
    sources.s2p256PluginLoaded = s2p256PluginLoaded;
    sources.boskryptPluginLoaded = boskryptPluginLoaded;
    sources.euroBosPluginLoaded = euroBosPluginLoaded;
    // The function itself is stored, not its result, so a caption can be asked for later in
    // whichever language is then in use.
    sources.commandCaption = pluginCommandCaption;
}
