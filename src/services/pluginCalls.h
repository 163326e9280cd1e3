#pragma once
// The calls of the bound encryption-key, Sigfox and map plug-ins, the
// geofencing zones exchanged with the map and their storage in the image.
//
// Every text a plug-in returns is copied at once and bounded; an empty
// result means "refused" (or "not bound"), and the caller then shows the
// matching last-error text.  An oversized text is refused with one log line.
// `lang` is the interface language code ("FR", "EN", "DE", "DE.CH", "NL",
// "NL.BE").
#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class TVorloE2P;

// --- Encryption-key plug-ins ------------------------------------------------
namespace keyPlugin {
QString keyFileValidation(const QString &filePath, const QString &xsdName, const QString &lang);
QString loadEncryptionFile(const QString &filePath, const QString &xmlName, const QString &lang);
bool canLoadEncryptionFileByRic();
QString loadEncryptionFileByRic(const QString &filePath, const QString &xmlName, const QString &identities,
                                const QString &lang);
// The S2P256 functions' last error (getLastDllError).
QString lastDllError();
QString boskryptLastDllError();
QString aes128LastDllError();
QString getS2P256String(const QString &lang, int n);
QString getBoskryptDllString(const QString &lang, int n);
QString getAES128EuroBosDllString(const QString &lang, int n);
// Validate a key file of the encryption page: the plug-in's text (its own
// copy is released at once), empty when refused.
QString boskryptKeysValidation(const QString &filePath, const QString &lang);
QString AES128KeysValidation(const QString &filePath, const QString &lang);
// Function codes of the key replies and of the erase frame; 0 unbound.
quint8 s2p256SettingsFct();
quint8 crypIdentsFct();
quint8 clearS2P256KeysFct();
QString getS2P256(const QString &filePath);
// Menu captions and the erase commands' questions.
QString setBoskryptParamsCdeLabel(const QString &lang);
QString razKeysCdeLabel(const QString &lang); // also the Boskrypt erase caption
QString setKeysCdeLabel(const QString &lang);
QString razS2P256KeysCdeLabel(const QString &lang);
QString razKeysCdeConfirmationMsg(const QString &lang);
QString razS2P256KeysCdeConfirmationMsg(const QString &lang);
} // namespace keyPlugin

// --- Sigfox plug-in -----------------------------------------------------------
namespace sigfoxPlugin {
QString paramsCdeLabel(const QString &lang);
// The data of the 0xF6 frames; false when unbound or empty.
bool readRequest(QByteArray &data);
bool writeData(const QByteArray &parameters, QByteArray &data);
// KEY, ID and PAC bytes taken from the pager's reply.
QByteArray key(const QByteArray &reply);
QByteArray id(const QByteArray &reply, const QByteArray &key);
QByteArray pac(const QByteArray &reply, const QByteArray &id);
} // namespace sigfoxPlugin

// --- Geofencing zones -----------------------------------------------------------
struct TCoordArray {
    float latitude = 0;
    float longitude = 0;
};
using TCoordsArray = std::vector<TCoordArray>;

struct TGeofencingDatas {
    QString language; // "fr", "en", "de" or "nl"
    quint8 NzonesMax = 0;
    quint8 NptsMax = 0;
    std::array<quint8, 3> NptsZone {}; // zones 1..3 at 0..2
    std::array<TCoordsArray, 3> CoordTab;
};

// The map's language of an interface language code (French otherwise).
QString geofencingLanguage(const QString &lang);
// Zones of a model: 3 on the cellular models, else 1.
int geofencingZonesMax(int model);
// Stored value <-> degrees.  A coordinate outside -90..90 (latitude) or
// -180..180 (longitude), or no number, cannot be stored: ok is false.
double geofencingLatitude(quint32 stored);
double geofencingLongitude(quint32 stored);
quint32 storedGeofencingLatitude(double degrees, bool *ok);
quint32 storedGeofencingLongitude(double degrees, bool *ok);

TGeofencingDatas GetGeofencingParams(TVorloE2P &image, const QString &lang);
// Stores zones 1..NzonesMax (1 on the non-cellular models); a zone whose
// points cannot all be stored gets 0 points.
void SetGeofencingParams(TVorloE2P &image, const TGeofencingDatas &data);

// --- Map plug-in -------------------------------------------------------------------
namespace mapPlugin {
bool bound();
// Calls the plug-in's initialise export once; true when it was called.
bool initialise();
bool initialised();
// Opens the map at pageUrl with the zones.  onZones gets the zones text the
// plug-in sends (message 1124), onClosed the browser's closing (1125); both
// run on the thread that called showBrowser, from its event loop.
bool showBrowser(const QString &pageUrl, const TGeofencingDatas &data, std::function<void(const QString &)> onZones,
                 std::function<void()> onClosed);
// Calls the finalise export when the map was initialised.
void finalise();
} // namespace mapPlugin

// The geofencing command without a map plug-in: refused while another copy
// of the program runs, else the question offering to install it.
enum class GeofencingStep { OpenMap, OtherInstancesRun, OfferInstall };
GeofencingStep geofencingStep(int runningInstances);
QString geofencingInstallQuestion();
inline constexpr const char *geofencingPluginName = "JOVpagers_Geofencing";
