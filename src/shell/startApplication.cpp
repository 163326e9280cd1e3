/*
 * Takes the program from its folder lookup to its exit code: programMain calls initProgramFolder,
 * startApplication, the message loop and finishApplication in turn, and each relies on the one
 * before. The created objects travel in a TapplicationObjects, while programFolder, testMode, the
 * names and the splash window are globals read along the way. Because the objects hold pointers or
 * references to one another, creation and destruction follow a strict order.
 */
#include "startApplication.h"

#include "boundPlugins.h"
#include "mainDataModule.h"
#include "mainForm.h"
#include "mainSerialHost.h"
#include "splashWindow.h"

#include "link/serialModule.h"
#include "platform/paths.h"
#include "services/iniFile.h"
#include "services/switches.h"
#include "texts/applicationName.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <csignal>

QString programFolder;
QString companyName = QStringLiteral("JOVWORKS");
std::function<void(const char *step)> onStartupStep;

namespace {
TpluginDiscovery &pluginDiscovery()
{
    static TpluginDiscovery discovery;
    return discovery;
}
} // namespace

void startupStep(const char *name)
{
    if (onStartupStep)
        onStartupStep(name);
}

void setPluginDiscovery(TpluginDiscovery discovery)
{
    // An empty function brings back discoverPlugins, since startApplication tests it before
    // calling.
    pluginDiscovery() = std::move(discovery);
}

QString programOrDataFile(const QString &name)
{
    const QString inProgram = programFolder + name;
    if (QFile::exists(inProgram))
        return inProgram;
    const QString inData = jov::platform::commonDataFolder() + QStringLiteral("/JOVWORKS/JOVpagers/") + name;
    if (QFile::exists(inData))
        return inData;
    // Found in neither place, the program folder's path is returned all the same, so callers test
    // for the file themselves.
    return inProgram;
}

bool loadBranding(const QString &fileName)
{
    if (!QFile::exists(fileName))
        return false;
    const jov::services::IniFile ini(fileName);
    if (!ini.isLoaded())
        return false;
    applicationName = ini.readString(QStringLiteral("software"), QStringLiteral("name"), applicationName);
    companyName = ini.readString(QStringLiteral("company"), QStringLiteral("name"), companyName);
    return false;
}

void initProgramFolder(const QString &folder)
{
    programFolder = folder.isEmpty() ? jov::platform::programFolder() : folder;
    if (!programFolder.endsWith(u'/'))
        programFolder += u'/';
    // Needs programFolder in its final form, because the name is appended to it without a
    // separator.
    testMode = QFile::exists(programOrDataFile(QStringLiteral("JOVpagersForTest.ini")));
}

TapplicationObjects startApplication()
{
#ifdef SIGXFSZ
    // A write beyond the user's file size limit must fail like a full disk
    // (the caller reports it and keeps what it had), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication::setApplicationDisplayName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("Personnalisation des pagers de JOVWORKS"));

    TapplicationObjects objects;
    // Its constructor may change applicationName, so setup.applicationTitle has to be filled after
    // this.
    splashWindow = new TsplashWindow;
    splashWindow->testVersionlabel->setVisible(testMode);
    splashWindow->show();
    // No message loop runs yet; without this the window might not be painted before the steps
    // below have finished.
    QCoreApplication::processEvents();
    startupStep("splash");

    TmainDataModuleSetup setup;
    setup.programFolder = programFolder;
    setup.applicationTitle = applicationName;
    if (pluginDiscovery())
        pluginDiscovery()(setup.plugins);
    else
        discoverPlugins(setup.plugins);
    startupStep("plugins");
    splashWindow->prodLabel->setVisible(JOVprodPluginOk());

    objects.dataModule = new TmainDataModule(setup);
    startupStep("dataModule");
    objects.serialHost = new TmainSerialHost(*objects.dataModule);
    objects.serialModule = new TserialModule(*objects.serialHost);
    // Host and module need each other: the module takes the host by reference, so the host gets
    // its pointer afterwards.
    objects.serialHost->setSerialModule(objects.serialModule);
    objects.plugins = new TboundPlugins(
        [] {
            // Asked at call time, since the main form does not exist yet here: until it does,
            // language 0 applies.
            const int language = mainForm ? int(mainForm->language) : 0;
            return QString::fromLatin1(TmainDataModule::languageCodes()[language]);
        },
        [] { return mainForm ? mainForm->sigfoxParameters : QByteArray(); });
    objects.serialModule->setPlugins(objects.plugins);
    startupStep("serialModule");
    objects.mainForm = TmainForm::createMainForm(*objects.dataModule, objects.serialModule);
    objects.serialHost->setMainForm(objects.mainForm);
    startupStep("mainForm");
    return objects;
}

void finishApplication(TapplicationObjects &objects)
{
    // Comes first, while the data module still exists; its delete further down takes the callback
    // with it.
    if (objects.dataModule && objects.dataModule->releaseKeyFileInProgress)
        objects.dataModule->releaseKeyFileInProgress();
    // Users go before what they use: the form before the serial module, that before the plug-ins
    // and the host, and the data module after them. The nulled pointers let a second call do
    // nothing.
    delete objects.mainForm;
    objects.mainForm = nullptr;
    delete objects.serialModule;
    objects.serialModule = nullptr;
    delete objects.plugins;
    objects.plugins = nullptr;
    delete objects.serialHost;
    objects.serialHost = nullptr;
    delete objects.dataModule;
    objects.dataModule = nullptr;
    // Null by now if the main window's first show has freed it, which delete accepts.
    delete splashWindow;
}

int runMessageLoop(TapplicationObjects &objects)
{
    // The loop ends once the main window has closed, whatever else is still
    // shown (the tray icon, a tool window, the splash window).
    const QMetaObject::Connection ending = QObject::connect(
        objects.mainForm, &TmainForm::mainWindowClosed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    // The queued connection delivers the exit from inside this loop, after the closing code has
    // returned.
    const int code = QApplication::exec();
    QObject::disconnect(ending);
    return code;
}

int programMain()
{
    initProgramFolder();
    // A second copy starts like the first: nothing keeps it out.
    TapplicationObjects objects = startApplication();
    objects.mainForm->show();
    const int code = runMessageLoop(objects);
    finishApplication(objects);
    return code;
}
