#pragma once
// The program's life: start-up (program folder, test mode, title, splash
// window, plug-in discovery, then the data module, the dialogue controller
// and the main window, in that order), the message loop, and what runs
// after it (key files released, objects destroyed in reverse order).
#include <QString>
#include <QStringList>

#include <functional>

class TmainDataModule;
class TmainForm;
class TserialModule;
class TmainSerialHost;
class TboundPlugins;
struct TpluginCommandSources;

// The executable's folder, always ending with a separator.
extern QString programFolder;
// The maker's name in the main window's title ("JOVWORKS" unless branded).
extern QString companyName;

// Reads the branding file (section "software" key "name" gives
// applicationName, section "company" key "name" companyName) when it
// exists; a missing key keeps the current value. Returns false.
bool loadBranding(const QString &fileName);

// The branding file and the test-mode file are looked for in the program
// folder first, then in the program's data folder.
QString programOrDataFile(const QString &name);

// Plug-in discovery, run between the splash window and the data module:
// discoverPlugins (boundPlugins.h) unless a test put another in its place.
using TpluginDiscovery = std::function<void(TpluginCommandSources &sources)>;
void setPluginDiscovery(TpluginDiscovery discovery);

// The three long-lived objects, created by startApplication.
struct TapplicationObjects {
    TmainDataModule *dataModule = nullptr;
    TmainSerialHost *serialHost = nullptr;
    TserialModule *serialModule = nullptr;
    // The dialogue controller's view of the bound plug-ins.
    TboundPlugins *plugins = nullptr;
    TmainForm *mainForm = nullptr;
};

// Start-up steps as they run, for the tests and the start-up benchmark
// ("splash", "plugins", "dataModule", "serialModule", "mainForm", then the
// main window's "first model" and "language"); unset in the program.
extern std::function<void(const char *step)> onStartupStep;
// Reports a step to onStartupStep when it is set.
void startupStep(const char *name);

// Sets programFolder and testMode from the executable's folder (or the one
// given, for tests).
void initProgramFolder(const QString &folder = QString());

// Title, splash window, plug-ins and the three objects. The splash window
// is shown until the main window's first show frees it.
TapplicationObjects startApplication();

// Destroys what startApplication created, main window first, and releases
// the key files that the dialogue controller kept.
void finishApplication(TapplicationObjects &objects);

// Runs the message loop until the main window has closed; returns the
// process's exit code (0 then).
int runMessageLoop(TapplicationObjects &objects);

// The whole life of the program; returns the process's exit code. Needs
// the application object.
int programMain();
