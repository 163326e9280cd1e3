// The GPS page's map road with the map test plug-in really bound: the map
// page written for the plug-in's folder, the zones the map sends taken into
// the image, the page and the main window back when the map closes.
//
// The test plug-in's ShowBrowser answers at once (from the event loop): the
// zone text the test chose, then the closing.
#include "networkTestUtils.h"

#include "controls/JOVSpeedButton.h"
#include "device/vorlo.h"
#include "pages/network/gpsGridFrame.h"
#include "services/keyFiles.h"
#include "services/pluginCalls.h"
#include "services/plugins.h"
#include "support/tempenv.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using jovtest::FakePageHost;
using networktest::oneZone;
using networktest::PageRig;
using networktest::threeZones;

namespace {

// Three [latitude, longitude] pairs. The last one is negative in both values, and its longitude
// lies outside the latitude range, so swapped coordinates can't pass unnoticed. The square below
// has four points, so a count of 3 or 4 tells which text a zone was filled from.
const QString triangle = QStringLiteral("[[48.5,2.25],[48.75,2.5],[-10,-170.125]]");
const QString square = QStringLiteral("[[1,1],[2,2],[3,3],[4,4]]");

// An unreadable file gives an empty list, which the caller catches with its size check. The split
// needs CR LF: a file with bare LF would come back as a single line and fail the same check.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

class GpsMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programFiles.isValid() && runtime.isValid());
        qputenv("JOV_PROGRAM_FILES", programFiles.path().toLocal8Bit());
        // Read before the variable is overwritten. A null array means the variable was not set,
        // and TearDown() then unsets it rather than leaving it empty.
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // The map plug-in is finalised before the plug-ins are freed, and the key folder is
        // removed while the variables still hold the test's paths. Restoring the environment comes
        // last for that reason.
        mapPlugin::finalise();
        freeAllPlugins();
        jov::services::removeKeyTempFolder();
        qunsetenv("JOV_PROGRAM_FILES");
        if (savedRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    // The map plug-in installed in a folder of its own and bound.
    void installMapPlugin()
    {
        // The blank in the folder name is deliberate: the map page test expects it as %20 in the
        // addresses written to the file.
        pluginFolder = commonPluginFolder() + QStringLiteral("/Carto JOV");
        ASSERT_TRUE(QDir().mkpath(pluginFolder));
        QFile ini(pluginFolder + QStringLiteral("/pluginDescriptor.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // DllName has to match the name the library is copied to below. Both files must be in
        // place, and this one closed so that its text is on disk, before scanPlugins() runs.
        ini.write("[description]\nDllName=map.so\n");
        ini.close();
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_TEST_MAP_PLUGIN), pluginFolder + QStringLiteral("/map.so")));
        scanPlugins();
        ASSERT_TRUE(mapPlugin::bound());
        ASSERT_NE(pluginArray.getPlugin(0), nullptr);
        // Keeps the handle of the plug-in at index 0, the one the helpers below ask for their
        // functions. It must not be used after freeAllPlugins().
        library = pluginArray.getPlugin(0)->DllHandle();
        ASSERT_NE(library, nullptr);
    }
    template <class Fn>
    Fn pluginFunction(const char *name)
    {
        // The cast checks nothing: Fn has to match the signature of the exported function, and the
        // name its exact spelling. installMapPlugin() must have run, since library is null until
        // then.
        return reinterpret_cast<Fn>(library->resolve(name));
    }
    void chooseZoneText(const QString &zones)
    {
        pluginFunction<void (*)(const char16_t *)>("testSetZoneText")(
            reinterpret_cast<const char16_t *>(zones.utf16()));
    }
    int initCount() { return pluginFunction<int (*)()>("testInitCount")(); }
    QString lastUrl()
    {
        // fromUtf16() copies the text, so the result stays valid whatever the plug-in does with
        // its buffer afterwards.
        return QString::fromUtf16(pluginFunction<const char16_t *(*)()>("testLastUrl")());
    }

    jovtest::TempEnv env;
    QTemporaryDir programFiles;
    QTemporaryDir runtime;
    QByteArray savedRuntime;
    QString pluginFolder;
    QLibrary *library = nullptr;
};

// A GPS page built on an image whose zones already hold the given numbers of points, with GPS
// marked valid.
struct MapRig : PageRig<TGPSGridFrame>
{
    explicit MapRig(TSoftMode model, std::array<int, 3> zones)
        : PageRig(model, [zones, model](FakePageHost &h) {
              h.image->setValidGPS(true);
              // Stops at the number of zones the model has, so for a one-zone model the second and
              // third entries of the array are ignored.
              for (int zone = 1; zone <= geofencingZonesMax(model); ++zone)
                  h.image->setNbrePtsGeofencing(zone, quint8(zones[zone - 1]));
          })
    {
        // Cleared once the page is built, so that a true value found later comes from what the
        // test did.
        host.modified = false;
    }
    // isVisibleTo() tells whether the widget would show if the page did, so these checks don't
    // need the page on screen.
    bool commandShown() const { return page->geofencingBtn->isVisibleTo(page.get()); }
    bool gridShown() const { return page->Grid->isVisibleTo(page.get()); }
    bool waiting() const { return page->waitLabel->isVisibleTo(page.get()); }
    int points(int zone) { return image().getNbrePtsGeofencing(zone); }
};

TEST_F(GpsMap, ZonesTheMapSendsReplaceTheImageZones)
{
    installMapPlugin();
    struct Case {
        const char *what;
        TSoftMode model;
        std::array<int, 3> before;
        QString zoneText;
        std::array<int, 3> after;
        bool modified;
    };
    // An empty text counts differently by its company. With ";;" all three are empty and {2, 0, 5}
    // stays as it was; with the triangle in zone 1, the empty third text clears the 5 points and
    // gives {3, 0, 0}. One text that is no array rejects the whole answer, the good triangle
    // included.
    const Case cases[] = {
        {"every zone removed on the map: the image keeps its zones", threeZones, {2, 0, 5}, QStringLiteral(";;"),
         {2, 0, 5}, false},
        {"one zone of three points", threeZones, {2, 0, 5}, triangle + QStringLiteral(";;"), {3, 0, 0}, true},
        {"zones 1 and 3", threeZones, {0, 0, 0}, triangle + QStringLiteral(";;") + square, {3, 0, 4}, true},
        {"a zone that is not a JSON array: nothing stored", threeZones, {2, 0, 0},
         triangle + QStringLiteral(";{\"a\":1};"), {2, 0, 0}, false},
        {"a one-zone model stores zone 1 only", oneZone, {2, 0, 0}, triangle + QStringLiteral(";") + square + ";",
         {3, 0, 0}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MapRig rig(c.model, c.before);
        // The answer has to be chosen before the map opens, because the plug-in sends it as soon
        // as events are processed.
        chooseZoneText(c.zoneText);
        geofencingOnCurrentFrame(rig.page.get());

        // The map is open: the main window, the grid and the command hidden.
        EXPECT_FALSE(rig.host.mainWindowShown);
        EXPECT_FALSE(rig.gridShown());
        EXPECT_TRUE(rig.waiting());
        EXPECT_FALSE(rig.commandShown());

        // Up to here the page is seen with the map open; this call delivers the zone text and then
        // the closing.
        QCoreApplication::processEvents();
        for (int zone = 1; zone <= 3; ++zone)
            EXPECT_EQ(GetGeofencingParams(rig.image(), "FR").NptsZone[zone - 1], c.after[zone - 1]) << "zone " << zone;
        EXPECT_EQ(rig.host.modified, c.modified);
        // Closed: everything back, the row and the command after the zones.
        EXPECT_TRUE(rig.host.mainWindowShown);
        EXPECT_TRUE(rig.gridShown());
        EXPECT_FALSE(rig.waiting());
        const bool inUse = c.after[0] + c.after[1] + c.after[2] > 0;
        EXPECT_EQ(rig.commandShown(), inUse);
        // The row's text follows the same rule as the command: empty when the three counts add up
        // to 0.
        EXPECT_EQ(rig.cell(1, rig.page->rowOf("geofencing")).isEmpty(), !inUse);
    }

    // Latitude first: the first number of each pair.
    MapRig rig(threeZones, {0, 0, 0});
    chooseZoneText(triangle + QStringLiteral(";;"));
    geofencingOnCurrentFrame(rig.page.get());
    QCoreApplication::processEvents();
    // Points count from 0, so index 2 is the third pair, [-10, -170.125]. The tolerance leaves
    // room for the conversion from the stored form.
    EXPECT_NEAR(geofencingLatitude(rig.image().getLatGeofencing(1, 2)), -10.0, 1e-4);
    EXPECT_NEAR(geofencingLongitude(rig.image().getLongGeofencing(1, 2)), -170.125, 1e-4);
}

TEST_F(GpsMap, RowTickedWithoutZonesIsUntickedWhenTheMapClosesEmpty)
{
    installMapPlugin();
    MapRig rig(threeZones, {0, 0, 0});
    const int row = rig.page->rowOf("geofencing");
    // Ticking the row shows the command although every zone is still at 0 points. The empty answer
    // stores nothing, so closing the map has to take the tick away again.
    ASSERT_TRUE(rig.click(1, row));
    ASSERT_TRUE(rig.commandShown());
    chooseZoneText(QStringLiteral(";;"));
    geofencingOnCurrentFrame(rig.page.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.cell(1, row).isEmpty());
    EXPECT_FALSE(rig.commandShown());
}

TEST_F(GpsMap, MapFileIsWrittenOnceNamedAndPointsIntoThePluginFolder)
{
    installMapPlugin();
    MapRig rig(threeZones, {3, 0, 0});
    // Capitals and a suffix, to see that the page hands the map the lower-case part before the
    // dot, "de".
    rig.host.language = QStringLiteral("DE.CH");
    chooseZoneText(QStringLiteral(";;"));
    geofencingOnCurrentFrame(rig.page.get());
    QCoreApplication::processEvents();

    // In the program's private folder, under its fixed name.
    const QString file = rig.host.mapFileName;
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("318269DF-6B27-4E85-84F4-48885EEAC5A3.html"));
    EXPECT_EQ(QFileInfo(file).absolutePath(), jov::services::keyTempFolder());
    EXPECT_EQ(QFileInfo(QFileInfo(file).absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_TRUE(rig.host.browserInit);
    EXPECT_EQ(lastUrl(), QUrl::fromLocalFile(file).toString());
    EXPECT_TRUE(lastUrl().startsWith(QStringLiteral("file:///")));
    EXPECT_EQ(rig.page->GeoData.language, QStringLiteral("de"));
    EXPECT_EQ(rig.page->GeoData.NptsZone[0], 3);

    // CR LF lines; lines 6 to 11 name the libraries in the plug-in's folder
    // (a folder name with a blank, written as an address).
    const QStringList lines = fileLines(file);
    // Stops the test before the fixed indexes below are read, and guarantees at least one line
    // after the library links.
    ASSERT_GT(lines.size(), 12);
    EXPECT_EQ(lines[3], QStringLiteral("<title>JOV - Geofencing</title>"));
    const QString folder = QUrl::fromLocalFile(pluginFolder + u'/').toString(QUrl::FullyEncoded);
    EXPECT_TRUE(folder.contains(QStringLiteral("Carto%20JOV/")));
    const QStringList expected = {
        QStringLiteral("\t<link rel=\"stylesheet\" href=\"%1leaflet.css\"/>").arg(folder),
        QStringLiteral("\t<link rel=\"stylesheet\" href=\"%1leaflet-geoman.css\"/>").arg(folder),
        QStringLiteral("\t<script src=\"%1leaflet.js\"></script>").arg(folder),
        QStringLiteral("\t<script src=\"%1leaflet-geoman.min.js\"></script>").arg(folder),
        QStringLiteral("\t<link rel=\"stylesheet\" href=\"%1Control.Geocoder.css\"/>").arg(folder),
        QStringLiteral("\t<script src=\"%1Control.Geocoder.js\"></script>").arg(folder),
    };
    // Indexes count from 0: six lines from index 6, in this exact order. The script is searched in
    // what follows, from index 12.
    EXPECT_EQ(lines.mid(6, 6), expected);
    const QString script = lines.mid(12).join(u'\n');
    for (const char *function : {"function initMap(", "function drawPolygon(", "function getPolygons(",
                                 "function zoomToZone("})
        EXPECT_TRUE(script.contains(QLatin1String(function))) << function;

    // The second opening: the same file, no second initialisation.
    QFile::remove(file);
    geofencingOnCurrentFrame(rig.page.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.host.mapFileName, file);
    EXPECT_TRUE(QFileInfo::exists(file)); // written again
    EXPECT_EQ(initCount(), 1);
    EXPECT_EQ(lastUrl(), QUrl::fromLocalFile(file).toString());
}

TEST_F(GpsMap, NothingOpensWithoutThePluginOrOnAnotherPage)
{
    {
        SCOPED_TRACE("no map plug-in");
        MapRig rig(threeZones, {3, 0, 0});
        // Called directly on a page that has zones, so the missing plug-in is what keeps the map
        // from opening.
        rig.page->geofencingHandler();
        EXPECT_TRUE(rig.host.mapFileName.isEmpty());
        EXPECT_FALSE(rig.host.browserInit);
        EXPECT_TRUE(rig.host.mainWindowShown);
        EXPECT_TRUE(rig.gridShown());
    }
    installMapPlugin();
    geofencingOnCurrentFrame(nullptr);
    EXPECT_EQ(initCount(), 0);
    EXPECT_TRUE(lastUrl().isEmpty());
}

TEST_F(GpsMap, ButtonRunsTheCommand)
{
    // Declared before the rig, so it outlives the host that holds its address.
    QAction command;
    int runs = 0;
    QObject::connect(&command, &QAction::triggered, [&runs] { ++runs; });
    MapRig rig(threeZones, {3, 0, 0});
    rig.host.commands["geofencingAction"] = &command;
    ASSERT_TRUE(rig.commandShown());
    rig.page->geofencingBtn->click();
    EXPECT_EQ(runs, 1);
}

} // namespace
