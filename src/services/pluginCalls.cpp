/*
 * Wraps the function pointers of the key, Sigfox and map plug-ins in functions on Qt types, and
 * converts geofencing zones between the memory image and degrees. Each wrapper tests its pointer,
 * converts the arguments, casts the pointer to the export's signature and converts the answer
 * back; without the export it returns an empty value, 0 or false. Short answers come back in a
 * buffer supplied by the caller, long ones as wide text that passes a size limit. The map part
 * also keeps one session, through which messages from the plug-in reach the callbacks given to
 * showBrowser on the receiver's thread.
 */
#include "pluginCalls.h"

#include "device/constAndDef.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pluginText.h"
#include "plugins.h"
#include "texts/applicationTexts.h"

#include <QObject>
#include <QPointer>

#include <cmath>
#include <cstring>

namespace {

// A plug-in's wide text, refused (empty, one log line) when oversized.
QString takeText(const char16_t *text, const char *exportName)
{
    bool oversized = false;
    QString result = pluginWideText(text, JOV_PLUGIN_MAX_TEXT, &oversized);
    if (oversized)
        qCWarning(lcPlugins).noquote() << "The text of" << exportName << "is too long and is refused";
    return result;
}

// A language that cannot be converted becomes an empty short string, so the exception does not
// reach the caller and the plug-in is still called.
JovShortString langArg(const QString &lang)
{
    QByteArray bytes;
    try {
        bytes = stringToShortString(lang);
    } catch (...) {
    }
    return toJovShortString(bytes);
}

// Answer buffers start zeroed, so an export that writes nothing does not leave leftover stack
// bytes to be read as its answer.
JovShortString emptyShortString()
{
    JovShortString s;
    std::memset(&s, 0, sizeof s);
    return s;
}

// The export writes its answer through the first pointer and reads the language through the
// second; both point to locals that live until the answer has been converted.
QString caption(QFunctionPointer f, const QString &lang)
{
    if (!f)
        return {};
    JovShortString answer = emptyShortString();
    const JovShortString l = langArg(lang);
    reinterpret_cast<JovCaptionFn>(f)(&answer, &l);
    return shortStringToString(shortStringBytes(answer));
}

QString textOf(QFunctionPointer f, const char *name)
{
    return f ? takeText(reinterpret_cast<JovTextFn>(f)(), name) : QString();
}

// The number n goes to the export unchanged; its range is not checked here. The name serves only
// the log line of takeText.
QString langText(QFunctionPointer f, const QString &lang, int n, const char *name)
{
    if (!f)
        return {};
    const JovShortString l = langArg(lang);
    return takeText(reinterpret_cast<JovLangTextFn>(f)(&l, n), name);
}

// A missing export and an export answering 0 look the same to the caller.
quint8 fctCode(QFunctionPointer f)
{
    return f ? reinterpret_cast<JovFctCodeFn>(f)() : 0;
}

// Validates a key file, then calls the matching release export. The order matters: the answer is
// taken into a QString before the release, and the release is called only when there is text and
// the export is bound.
QString keysValidation(QFunctionPointer validate, QFunctionPointer release, const QString &filePath,
                       const QString &lang, const char *name)
{
    if (!validate)
        return {};
    const JovShortString l = langArg(lang);
    const QString text = takeText(reinterpret_cast<JovKeysValidationFn>(validate)(pluginArg(filePath), &l), name);
    if (!text.isEmpty() && release)
        reinterpret_cast<JovVoidFn>(release)();
    return text;
}

} // namespace

// --- Key plug-ins -------------------------------------------------------------------

namespace keyPlugin {

// A reference to the shared table, not a copy, so the wrappers see the pointers as they stand at
// the time of each call.
const TKeyPluginProcs &p = keyPluginProcs;

// An empty result has several causes: the export is missing, it answered with no text, or its text
// was too long and was refused with a log line.
QString keyFileValidation(const QString &filePath, const QString &xsdName, const QString &lang)
{
    if (!p.keyFileValidation)
        return {};
    const JovShortString l = langArg(lang);
    return takeText(reinterpret_cast<JovKeyFileValidationFn>(p.keyFileValidation)(pluginArg(filePath),
                                                                                   pluginArg(xsdName), &l),
                    "keyFileValidation");
}

QString loadEncryptionFile(const QString &filePath, const QString &xmlName, const QString &lang)
{
    if (!p.loadEncryptionFile)
        return {};
    const JovShortString l = langArg(lang);
    return takeText(reinterpret_cast<JovLoadEncryptionFileFn>(p.loadEncryptionFile)(pluginArg(filePath),
                                                                                     pluginArg(xmlName), &l),
                    "loadEncryptionFile");
}

// Lets a caller tell a missing export from one that answered with an empty text, which
// loadEncryptionFileByRic alone cannot show.
bool canLoadEncryptionFileByRic()
{
    return p.loadEncryptionFileByRic != nullptr;
}

QString loadEncryptionFileByRic(const QString &filePath, const QString &xmlName, const QString &identities,
                                const QString &lang)
{
    if (!p.loadEncryptionFileByRic)
        return {};
    const JovShortString l = langArg(lang);
    return takeText(reinterpret_cast<JovLoadEncryptionFileByRicFn>(p.loadEncryptionFileByRic)(
                        pluginArg(filePath), pluginArg(xmlName), pluginArg(identities), &l),
                    "loadEncryptionFileByRic");
}

// These three read different table entries but give the same name to the log, so a refused text
// there does not tell which plug-in it came from.
QString lastDllError() { return textOf(p.getLastDllError, "getLastDllError"); }
QString boskryptLastDllError() { return textOf(p.boskryptLastDllError, "getLastDllError"); }
QString aes128LastDllError() { return textOf(p.aes128LastDllError, "getLastDllError"); }

QString getS2P256String(const QString &lang, int n) { return langText(p.getS2P256String, lang, n, "getS2P256String"); }
QString getBoskryptDllString(const QString &lang, int n)
{
    return langText(p.getBoskryptDllString, lang, n, "getBoskryptDllString");
}
QString getAES128EuroBosDllString(const QString &lang, int n)
{
    return langText(p.getAES128EuroBosDllString, lang, n, "getAES128EuroBosDllString");
}

// Each validation is paired with the release export of the same plug-in; mixing the pairs would
// call the release of the other one.
QString boskryptKeysValidation(const QString &filePath, const QString &lang)
{
    return keysValidation(p.boskryptKeysValidation, p.clearBoskryptXmlStringAfterKeysValidation, filePath, lang,
                          "boskryptKeysValidation");
}

QString AES128KeysValidation(const QString &filePath, const QString &lang)
{
    return keysValidation(p.AES128KeysValidation, p.clearAES128XmlStringAfterKeysValidation, filePath, lang,
                          "AES128KeysValidation");
}

// These return the plug-in's function codes as they are, with 0 when the export is missing.
quint8 s2p256SettingsFct() { return fctCode(p.getS2P256SettingsFct); }
quint8 crypIdentsFct() { return fctCode(p.getCrypIdentsFct); }
quint8 clearS2P256KeysFct() { return fctCode(p.clearS2P256KeysFct); }

QString getS2P256(const QString &filePath)
{
    if (!p.getS2P256)
        return {};
    return takeText(reinterpret_cast<JovGetS2P256Fn>(p.getS2P256)(pluginArg(filePath)), "getS2P256");
}

QString setBoskryptParamsCdeLabel(const QString &lang) { return caption(p.getSetBoskryptParamsCdeLabel, lang); }
QString razKeysCdeLabel(const QString &lang) { return caption(p.getRazKeysCdeLabel, lang); }
QString setKeysCdeLabel(const QString &lang) { return caption(p.getSetKeysCdeLabel, lang); }
QString razS2P256KeysCdeLabel(const QString &lang) { return caption(p.getRazS2P256KeysCdeLabel, lang); }
QString razKeysCdeConfirmationMsg(const QString &lang) { return caption(p.getRazKeysCdeConfirmationMsg, lang); }
QString razS2P256KeysCdeConfirmationMsg(const QString &lang)
{
    return caption(p.getRazS2P256KeysCdeConfirmationMsg, lang);
}

} // namespace keyPlugin

// --- Sigfox plug-in -------------------------------------------------------------------

namespace sigfoxPlugin {

// As with the key plug-ins, a reference to the live table.
const TSigfoxPluginProcs &s = sigfoxPluginProcs;

QString paramsCdeLabel(const QString &lang) { return caption(s.getSIGFOXParamsCdeLabel, lang); }

// The data is cleared before the pointer test, so a false result leaves it empty and an old
// request cannot be sent by mistake. An empty answer from the plug-in also counts as failure.
bool readRequest(QByteArray &data)
{
    data.clear();
    if (!s.getDatasForReadSIGFOXparams)
        return false;
    JovShortString answer = emptyShortString();
    reinterpret_cast<JovSigfoxReadRequestFn>(s.getDatasForReadSIGFOXparams)(&answer);
    data = shortStringBytes(answer);
    return !data.isEmpty();
}

// Same contract as readRequest: true exactly when the plug-in gave at least one byte, and nothing
// left over from an earlier call otherwise.
bool writeData(const QByteArray &parameters, QByteArray &data)
{
    data.clear();
    if (!s.getDatasForSIGFOXparams)
        return false;
    JovShortString answer = emptyShortString();
    const JovShortString params = toJovShortString(parameters);
    reinterpret_cast<JovSigfoxWriteDataFn>(s.getDatasForSIGFOXparams)(&answer, &params);
    data = shortStringBytes(answer);
    return !data.isEmpty();
}

// First of three steps on a reply: this one needs the reply alone, id also takes a key, and pac
// takes the reply with an id.
QByteArray key(const QByteArray &reply)
{
    if (!s.getSIGFOX_KEY)
        return {};
    JovShortString answer = emptyShortString();
    const JovShortString r = toJovShortString(reply);
    reinterpret_cast<JovSigfoxKeyFn>(s.getSIGFOX_KEY)(&answer, &r);
    return shortStringBytes(answer);
}

QByteArray id(const QByteArray &reply, const QByteArray &key)
{
    if (!s.getSIGFOX_ID)
        return {};
    JovShortString answer = emptyShortString();
    const JovShortString r = toJovShortString(reply);
    const JovShortString k = toJovShortString(key);
    reinterpret_cast<JovSigfoxIdFn>(s.getSIGFOX_ID)(&answer, &r, &k);
    return shortStringBytes(answer);
}

QByteArray pac(const QByteArray &reply, const QByteArray &id)
{
    if (!s.getSIGFOX_PAC)
        return {};
    JovShortString answer = emptyShortString();
    const JovShortString r = toJovShortString(reply);
    const JovShortString i = toJovShortString(id);
    reinterpret_cast<JovSigfoxPacFn>(s.getSIGFOX_PAC)(&answer, &r, &i);
    return shortStringBytes(answer);
}

} // namespace sigfoxPlugin

// --- Geofencing -------------------------------------------------------------------------

namespace {

// Coordinates are stored in hundred-thousandths of a minute of arc, which makes 6,000,000 units to
// a degree.
constexpr double unitsPerDegree = 60.0 * 100000.0;

quint32 storedCoordinate(double degrees, double offset, bool *ok)
{
    // The finite test refuses NaN and the infinities, and both ends of the range are allowed.
    const bool valid = std::isfinite(degrees) && degrees >= -offset && degrees <= offset;
    if (ok)
        *ok = valid;
    return valid ? quint32(std::trunc((degrees + offset) * unitsPerDegree)) : 0;
}

} // namespace

// The comparison ignores case and folds the regional variants into their language: "de.ch" gives
// "de". French is the answer for any code not listed.
QString geofencingLanguage(const QString &lang)
{
    const QString code = lang.toUpper();
    if (code == QLatin1String("EN"))
        return QStringLiteral("en");
    if (code == QLatin1String("DE") || code == QLatin1String("DE.CH"))
        return QStringLiteral("de");
    if (code == QLatin1String("NL") || code == QLatin1String("NL.BE"))
        return QStringLiteral("nl");
    return QStringLiteral("fr");
}

int geofencingZonesMax(int model)
{
    return isNetworkModel(model) ? 3 : 1;
}

// The inverse of the stored form: 831,000,000 / 100000 / 60 - 90 = 48.5. A stored 0 reads as -90
// here and as -180 for a longitude.
double geofencingLatitude(quint32 stored) { return stored / 100000.0 / 60.0 - 90.0; }
double geofencingLongitude(quint32 stored) { return stored / 100000.0 / 60.0 - 180.0; }
quint32 storedGeofencingLatitude(double degrees, bool *ok) { return storedCoordinate(degrees, 90.0, ok); }
quint32 storedGeofencingLongitude(double degrees, bool *ok) { return storedCoordinate(degrees, 180.0, ok); }

// Zones are numbered from 1 in the image and from 0 in the tables, while points start at 0 in
// both; hence zone + 1 in the image calls only.
TGeofencingDatas GetGeofencingParams(TVorloE2P &image, const QString &lang)
{
    TGeofencingDatas data;
    data.language = geofencingLanguage(lang);
    data.NzonesMax = quint8(geofencingZonesMax(int(image.softMode())));
    data.NptsMax = image.NbreMaxPointsGeofencing();
    for (int zone = 0; zone < data.NzonesMax; ++zone) {
        // A count in the image above the model's maximum is cut to it, so the loop below does not
        // read points past the limit.
        const quint8 count = std::min(image.getNbrePtsGeofencing(zone + 1), data.NptsMax);
        data.NptsZone[zone] = count;
        for (int point = 0; point < count; ++point)
            data.CoordTab[zone].push_back(
                {float(geofencingLatitude(image.getLatGeofencing(zone + 1, point))),
                 float(geofencingLongitude(image.getLongGeofencing(zone + 1, point)))});
    }
    return data;
}

// Each zone is stored whole or left with a count of 0, independently of the others. Zones beyond
// what the model or the data allows are not touched.
void SetGeofencingParams(TVorloE2P &image, const TGeofencingDatas &data)
{
    const int zonesMax = std::min<int>(data.NzonesMax, geofencingZonesMax(int(image.softMode())));
    for (int zone = 0; zone < zonesMax; ++zone) {
        const int z = zone + 1;
        const quint8 count = data.NptsZone[zone];
        const TCoordsArray &points = data.CoordTab[zone];
        // The announced count must fit both the image and the list supplied, as the loop below
        // indexes the list up to that count.
        bool stored = count <= image.NbreMaxPointsGeofencing() && count <= points.size();
        if (stored) {
            // The count is written before the points and read back, so a value the image did not
            // take stops the zone before any coordinate is written.
            image.setNbrePtsGeofencing(z, count);
            stored = image.getNbrePtsGeofencing(z) == count;
        }
        for (int point = 0; stored && point < count; ++point) {
            bool latOk = false;
            bool longOk = false;
            const quint32 lat = storedGeofencingLatitude(points[point].latitude, &latOk);
            const quint32 lon = storedGeofencingLongitude(points[point].longitude, &longOk);
            // One bad coordinate gives up the zone: with a longitude of 181 in the third point,
            // the first two are already written, but the count of 0 set below keeps
            // GetGeofencingParams from reading them.
            if (!latOk || !longOk) {
                stored = false;
                break;
            }
            image.setLatGeofencing(z, point, lat);
            image.setLongGeofencing(z, point, lon);
            // Reading both values back ends the loop at the first point the image did not keep.
            stored = image.getLatGeofencing(z, point) == lat && image.getLongGeofencing(z, point) == lon;
        }
        if (!stored)
            image.setNbrePtsGeofencing(z, 0);
    }
}

// --- Map plug-in -----------------------------------------------------------------------------

namespace {

// State shared by the functions of mapPlugin and the plug-in's callback. The receiver decides on
// which thread the callbacks run; the QPointer turns null if that object is destroyed.
struct MapSession {
    bool initialised = false;
    QPointer<QObject> receiver;
    std::function<void(const QString &)> onZones;
    std::function<void()> onClosed;
};

MapSession &mapSession()
{
    static MapSession session;
    return session;
}

// Called by the plug-in, from any thread: the zones are copied at once and
// handed to the receiver's thread.
void mapNotify(void *, uint32_t message, const char16_t *zones)
{
    MapSession &session = mapSession();
    if (!session.receiver)
        return;
    // Messages other than the two known numbers are ignored.
    if (message == JOV_MAP_ZONES_MESSAGE) {
        const QString text = takeText(zones, "ShowBrowser");
        QMetaObject::invokeMethod(
            session.receiver.data(),
            [text] {
                // The callback is looked up when the queued call runs, not when the message
                // arrived, so a message still waiting when finalise clears the callbacks does
                // nothing.
                if (mapSession().onZones)
                    mapSession().onZones(text);
            },
            Qt::QueuedConnection);
    } else if (message == JOV_MAP_CLOSED_MESSAGE) {
        QMetaObject::invokeMethod(
            session.receiver.data(),
            [] {
                if (mapSession().onClosed)
                    mapSession().onClosed();
            },
            Qt::QueuedConnection);
    }
}

} // namespace

namespace mapPlugin {

bool bound()
{
    return mapPluginBound();
}

bool initialise()
{
    MapSession &session = mapSession();
    if (!mapPluginProcs.InitBrowser)
        return false;
    // InitBrowser runs once per session; later calls return true without repeating it until
    // finalise resets the flag.
    if (!session.initialised) {
        reinterpret_cast<JovInitBrowserFn>(mapPluginProcs.InitBrowser)();
        session.initialised = true;
    }
    return true;
}

bool initialised()
{
    return mapSession().initialised;
}

bool showBrowser(const QString &pageUrl, const TGeofencingDatas &data, std::function<void(const QString &)> onZones,
                 std::function<void()> onClosed)
{
    // ShowBrowser is tested first, so a plug-in without it is not initialised for nothing.
    if (!mapPluginProcs.ShowBrowser || !initialise())
        return false;
    MapSession &session = mapSession();
    // The first call fixes the thread on which the callbacks run, and later calls reuse the
    // object. That thread needs a running event loop, or the queued messages are not delivered.
    if (!session.receiver)
        session.receiver = new QObject; // lives on this thread until the program ends
    // The callbacks are in place before the plug-in is called, because it may send a message while
    // ShowBrowser is still running. A second call replaces those of the first.
    session.onZones = std::move(onZones);
    session.onClosed = std::move(onClosed);

    JovGeofencingData c;
    std::memset(&c, 0, sizeof c);
    // At most three characters are copied; the structure was cleared, so a shorter code such as
    // "de" is followed by zeros.
    const QString language = data.language.left(3);
    std::memcpy(c.language, language.utf16(), sizeof(char16_t) * std::size_t(language.size()));
    c.zonesMax = std::min<quint8>(data.NzonesMax, 3);
    c.pointsMax = data.NptsMax;
    // Owns the points that c refers to, so it must stay alive until ShowBrowser has returned.
    std::array<std::vector<JovCoord>, 3> coords;
    for (int zone = 0; zone < 3; ++zone) {
        for (const TCoordArray &point : data.CoordTab[zone])
            coords[zone].push_back({point.latitude, point.longitude});
        // The count cannot exceed the points really present: 5 announced with 3 in the list gives
        // 3.
        c.zonePoints[zone] = quint8(std::min<std::size_t>(data.NptsZone[zone], coords[zone].size()));
        // The address is taken once the zone's list is complete, since adding a point can move the
        // array.
        c.zones[zone] = coords[zone].empty() ? nullptr : coords[zone].data();
    }
    reinterpret_cast<JovShowBrowserFn>(mapPluginProcs.ShowBrowser)(nullptr, pluginArg(pageUrl), &c, mapNotify,
                                                                    JOV_MAP_ZONES_MESSAGE, JOV_MAP_CLOSED_MESSAGE);
    // True says only that the export was called; what the user does in the map arrives later
    // through mapNotify.
    return true;
}

// The plug-in is finalised only if it had been initialised, so a repeated call is harmless. The
// flag is reset so that the next showBrowser initialises again; the receiver is kept for reuse.
void finalise()
{
    MapSession &session = mapSession();
    if (session.initialised && mapPluginProcs.FinalizeBrowser)
        reinterpret_cast<JovFinalizeBrowserFn>(mapPluginProcs.FinalizeBrowser)();
    session.initialised = false;
    session.onZones = nullptr;
    session.onClosed = nullptr;
}

} // namespace mapPlugin

// A bound plug-in opens the map whatever the number of instances. Without one, a count of 1 leads
// to the offer to install, and 2 or more to the notice about other instances.
GeofencingStep geofencingStep(int runningInstances)
{
    if (mapPluginBound())
        return GeofencingStep::OpenMap;
    return runningInstances > 1 ? GeofencingStep::OtherInstancesRun : GeofencingStep::OfferInstall;
}

QString geofencingInstallQuestion()
{
    // The doubled carriage return leaves an empty line between the first text and the two that
    // follow.
    return getApplicationString(83) + QStringLiteral("\r\r") + getApplicationString(278) + QStringLiteral("\r")
        + getApplicationString(279);
}
