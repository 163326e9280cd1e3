#pragma once
// The pager dialogue's view of the plug-ins bound at start: the key and
// Sigfox exports behind the link's plug-in interface, and the two function
// codes of the key exchange in the dispatcher's hooks.
#include "link/linkPlugins.h"

#include <functional>

struct TpluginCommandSources;

class TboundPlugins : public TlinkPlugins
{
public:
    // language: the interface language code; sigfoxParameters: the Sigfox
    // settings to write (KEY, ID and PAC bytes).
    TboundPlugins(std::function<QString()> language, std::function<QByteArray()> sigfoxParameters);

    // Fills or clears cryptIdentsFctHook and cryptSettingsFctHook after the
    // plug-ins were (re)discovered.
    static void bindDispatcherHooks();

    quint8 clearS2P256KeysFct() override;
    QString razS2P256KeysConfirmationText() override;
    bool keepsKeyFiles() override;
    bool canLoadEncryptionFileByRic() override;
    QString loadEncryptionFileByRic(const QString &keyFile, const QString &settingsXml, const QString &identsText,
                                    const QString &language) override;
    QString lastErrorText() override;
    QString encryptionSchemaName(int model) override;
    int keyIdentityCount(int model) override;
    int fastAlertKeyCount(int model) override;
    bool sigfoxReadRequest(QByteArray &data) override;
    bool sigfoxWriteData(QByteArray &data) override;

private:
    std::function<QString()> m_language;
    std::function<QByteArray()> m_sigfoxParameters;
};

// The start-up's plug-in step: scanPlugins, the dispatcher's key hooks, and
// what the data module's plug-in commands need of the plug-ins found (their
// tags in list order, the key plug-ins bound, the captions they give).
void discoverPlugins(TpluginCommandSources &sources);

// The caption a bound plug-in gives a command of the data module (by its
// component name) in a language ("FR"...); empty when it gives none.
QString pluginCommandCaption(const QString &commandName, const QString &language);
