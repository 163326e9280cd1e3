#pragma once
// The pager dialogue's view of the plug-ins bound at start: the key and
// Sigfox exports behind the link's plug-in interface, and the two function
// codes of the key exchange in the dispatcher's hooks.
#include "link/linkPlugins.h"

#include <functional>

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
    bool sigfoxReadRequest(QByteArray &data) override;
    bool sigfoxWriteData(QByteArray &data) override;

private:
    std::function<QString()> m_language;
    std::function<QByteArray()> m_sigfoxParameters;
};
