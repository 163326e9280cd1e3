// The Geofencing command of the program without its map plug-in: refused
// while another copy runs, offered otherwise, then fetched through the
// update check from a loopback HTTPS server, installed by its setup, found
// again, and the map of the GPS page opened with it.
#include "pluginCommandsFixture.h"

#include "pages/network/gpsGridFrame.h"
#include "services/httpClient.h"
#include "services/pluginCalls.h"
#include "shell/gridShellPage.h"
#include "shell/updateCommands.h"
#include "support/httpsServer.h"
#include "support/zipFixture.h"

#include <QFileInfo>

namespace {

using jov::services::THttpClient;

class GeofencingCommand : public shelltest::PluginCommands
{
protected:
    GeofencingCommand() : PluginCommands({}) {}
    void SetUp() override
    {
        PluginCommands::SetUp();
        ASSERT_TRUE(server.started());
        ASSERT_FALSE(mapPlugin::bound());
        form().selectSoftMode(SMVorlo3Flex, false);
        image().setValidGPS(true);
        image().setNbrePtsGeofencing(1, 3);
        form().showFrame(form().getChoiceTreeViewItemByReference(14));
        ASSERT_NE(gridPageAs<TGPSGridFrame>(form().FCurrentFrame), nullptr);

        // The update commands against the loopback server, with the number
        // of running copies the test says.
        TupdateHost host;
        host.runningInstances = [this] { return instances; };
        auto *commands = new TupdateCommands(nullptr, host, &form());
        commands->baseAddress = server.baseAddress();
        commands->makeClient = [this] {
            THttpClient client;
            client.extraCaFile = trusted ? server.caFile() : QString();
            client.connectTimeoutSeconds = 5;
            return client;
        };
        form().updateCommands = commands;
        boxes.clear();
    }
    // The setup of the map plug-in: puts the test plug-in in a plug-in
    // folder of its own with its descriptor.
    QByteArray setupScript() const
    {
        const QString folder = commonPluginFolder() + QStringLiteral("/CartoJOVpagers");
        return QStringLiteral("#!/bin/sh\nmkdir -p '%1' && cp '%2' '%1/map.so' && "
                              "printf '[description]\\nDllName=map.so\\n' > '%1/pluginDescriptor.ini'\n")
            .arg(folder, QStringLiteral(JOV_TEST_MAP_PLUGIN))
            .toUtf8();
    }
    void publishPlugin()
    {
        server.setFile(QStringLiteral("version.txt"),
                       "JOVpagers;1.0.0.0;S;s.zip;setup\nJOVpagers_Geofencing;1.2.0.0;MapSetup;map/setup.zip;setup\n");
        server.setFile(QStringLiteral("map/setup.zip"), jovtest::makeZip({{"MapSetup/setup", setupScript()}}, true));
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const TMessageFormRequest &box : boxes)
            texts << box.text;
        return texts;
    }

    QTemporaryDir certs;
    jovtest::HttpsServer server{certs.path()};
    int instances = 1;
    bool trusted = true;
};

TEST_F(GeofencingCommand, WithoutThePluginTheUserIsToldOrAsked)
{
    const QString question = geofencingInstallQuestion();
    struct Case {
        const char *what;
        int instances;
        int answer;
        bool trusted;
        QByteArray list;
        QStringList texts; // the boxes shown, in order
        int lastType;
        bool serverAsked; // the version list was served
    };
    const Case cases[] = {
        {"another copy runs", 2, mrYes, true, "", {getApplicationString(83)}, mtError, false},
        {"the user declines", 1, mrNo, true, "", {question}, mtConfirmation, false},
        // The certificate refused: the server never gets the request.
        {"server unreachable", 1, mrYes, false, "", {question, getApplicationString(273)}, mtError, false},
        {"no map plug-in on the server", 1, mrYes, true, "JOVpagers;1.0.0.0;S;s.zip;setup\n",
         {question, getApplicationString(73)}, mtError, true},
        {"unusable line", 1, mrYes, true, "JOVpagers_Geofencing;1.0.0.0;M;m.zip\n",
         {question, getApplicationString(73)}, mtError, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        instances = c.instances;
        trusted = c.trusted;
        server.setFile(QStringLiteral("version.txt"), c.list);
        const qsizetype asked = server.requests().size();
        boxes.clear();
        answers = {c.answer};
        EXPECT_TRUE(execute("geofencingAction"));
        EXPECT_EQ(boxTexts(), c.texts);
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last().msgDlgType, c.lastType);
        if (c.texts.size() > 1 && c.texts.last() == getApplicationString(273)) {
            EXPECT_EQ(boxes.last().subject, QStringLiteral("Geofencing plugin update"));
        }
        EXPECT_EQ(server.requests().size() > asked, c.serverAsked);
        EXPECT_FALSE(mapPlugin::bound());
        EXPECT_FALSE(form().BrowserInitialized);
        EXPECT_TRUE(form().isVisible());
    }
}

TEST_F(GeofencingCommand, AcceptedPluginIsInstalledFoundAndOpensTheMap)
{
    publishPlugin();
    answers = {mrYes};
    EXPECT_TRUE(execute("geofencingAction"));
    EXPECT_EQ(boxTexts(), QStringList{geofencingInstallQuestion()});
    EXPECT_TRUE(server.requests().contains(QStringLiteral("map/setup.zip")));

    // Installed and found again: the map is open, the main window hidden.
    ASSERT_TRUE(mapPlugin::bound());
    EXPECT_EQ(browserPluginFolder, commonPluginFolder() + QStringLiteral("/CartoJOVpagers/"));
    EXPECT_TRUE(form().BrowserInitialized);
    EXPECT_TRUE(QFileInfo(form().MapFile).isFile());
    EXPECT_FALSE(form().isVisible());

    // The plug-in answers (zones that are no JSON array: nothing stored),
    // then closes: the window comes back.
    processFor(50);
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(image().getNbrePtsGeofencing(1), 3);

    // Bound now: the command opens the map at once.
    boxes.clear();
    const QString mapFile = form().MapFile;
    EXPECT_TRUE(execute("geofencingAction"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(form().MapFile, mapFile);
    processFor(50);
    EXPECT_TRUE(form().isVisible());
}

TEST_F(GeofencingCommand, SetupThatInstallsNothingIsAnError)
{
    server.setFile(QStringLiteral("version.txt"), "JOVpagers_Geofencing;1.2.0.0;MapSetup;map/setup.zip;setup\n");
    server.setFile(QStringLiteral("map/setup.zip"), jovtest::makeZip({{"MapSetup/setup", "#!/bin/sh\n"}}, true));
    answers = {mrYes};
    EXPECT_TRUE(execute("geofencingAction"));
    EXPECT_EQ(boxTexts(), (QStringList{geofencingInstallQuestion(), getApplicationString(281)}));
    EXPECT_FALSE(mapPlugin::bound());
    EXPECT_FALSE(form().BrowserInitialized);
    EXPECT_TRUE(form().isVisible());
}

} // namespace
