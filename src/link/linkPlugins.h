#pragma once
// What the pager dialogue asks of the plug-ins: the encryption-key plug-in
// (key exchange, erasing the keys) and the Sigfox plug-in (the content of the
// Sigfox settings frames).  The shell implements it over the plug-ins it
// bound; tests answer with a double.  Every member has the answer of "no
// plug-in bound", so an implementation overrides only what its plug-ins give.
//
// The two function codes of the key exchange are not here: the dispatcher
// reads them from `cryptIdentsFctHook` and `cryptSettingsFctHook`, which the
// shell fills when it binds the key plug-in.
#include <QByteArray>
#include <QString>

class TlinkPlugins
{
public:
    virtual ~TlinkPlugins() = default;

    // --- Key plug-in --------------------------------------------------------------
    // The function code of the erase-keys frame; 0 when no key plug-in is bound.
    virtual quint8 clearS2P256KeysFct() { return 0; }
    // The confirmation asked before erasing the keys, in the interface
    // language (the Boskrypt plug-in's own text when only that one is bound).
    virtual QString razS2P256KeysConfirmationText() { return {}; }
    // The EuroBOS plug-in is bound: key files are kept after use.
    virtual bool keepsKeyFiles() { return false; }
    // The conversion of an XML key file for the identities that manage
    // encryption is available.
    virtual bool canLoadEncryptionFileByRic() { return false; }
    // Converts the XML key file for the identities of identsText
    // ("-identity/index-" items) with the model's encryption settings
    // document; the key-file lines, or empty on failure (then
    // lastErrorText() says why).
    virtual QString loadEncryptionFileByRic(const QString &keyFile, const QString &settingsXml,
                                            const QString &identsText, const QString &language)
    {
        (void)keyFile;
        (void)settingsXml;
        (void)identsText;
        (void)language;
        return {};
    }
    virtual QString lastErrorText() { return {}; }
    // The encryption schema of a model ("....xsd"), empty when it has none.
    virtual QString encryptionSchemaName(int model)
    {
        (void)model;
        return {};
    }
    // How many identities of a model take keys, and how many fast-alert
    // keys it holds (0: none).
    virtual int keyIdentityCount(int model)
    {
        (void)model;
        return 0;
    }
    virtual int fastAlertKeyCount(int model)
    {
        (void)model;
        return 0;
    }

    // --- Sigfox plug-in ---------------------------------------------------------------
    // The data of the frame (code 0xF6) that asks the pager its Sigfox
    // settings; false when the plug-in cannot build it.
    virtual bool sigfoxReadRequest(QByteArray &data)
    {
        (void)data;
        return false;
    }
    // The data of the frame that writes the data module's Sigfox settings.
    virtual bool sigfoxWriteData(QByteArray &data)
    {
        (void)data;
        return false;
    }
};
