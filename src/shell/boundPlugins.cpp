#include "boundPlugins.h"

#include "link/RXFctMachine.h"
#include "services/pluginCalls.h"
#include "services/plugins.h"

TboundPlugins::TboundPlugins(std::function<QString()> language, std::function<QByteArray()> sigfoxParameters)
    : m_language(std::move(language)), m_sigfoxParameters(std::move(sigfoxParameters))
{
}

void TboundPlugins::bindDispatcherHooks()
{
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
    if (boskryptPluginLoaded) {
        const QString own = keyPlugin::razKeysCdeConfirmationMsg(lang);
        if (!own.isEmpty())
            return own;
    }
    return keyPlugin::razS2P256KeysCdeConfirmationMsg(lang);
}

bool TboundPlugins::keepsKeyFiles()
{
    return euroBosPluginLoaded;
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

bool TboundPlugins::sigfoxReadRequest(QByteArray &data)
{
    return sigfoxPlugin::readRequest(data);
}

bool TboundPlugins::sigfoxWriteData(QByteArray &data)
{
    return sigfoxPlugin::writeData(m_sigfoxParameters ? m_sigfoxParameters() : QByteArray(), data);
}
