#pragma once
// TupdateCommands: updates of the program, its plug-ins and the
// cartography from the update server, and the four commands that reach
// them ("Rechercher des mises à jour ...", the automatic-check switch and
// the two installer downloads).
//
// At start, when the automatic check is on and no other copy of the
// program runs, a thread GETs the version list and, when the server
// answered, queues ApplicationUpdate on the main thread (the answer the
// main window used to receive as message 1025). All
// comparing, asking, downloading and installing runs on the main thread;
// the download of a setup archive runs behind the download window.
//
// The windows and the main window are reached through TupdateHost, so that
// tests can drive the commands without the main window.
#include "services/versionOnNet.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

class TmainDataModule;
class TPlugin;
namespace jov::services {
class THttpClient;
}

struct TupdateHost {
    // True when the personalisation is modified and the user declined.
    std::function<bool()> testPersoModified = [] { return false; };
    std::function<bool()> frenchInterface = [] { return true; };
    std::function<void()> clearPersoModified = [] {};
    // The program closes (a setup was started).
    std::function<void()> closeMainWindow = [] {};
    // The program closes and starts again (plug-in updates).
    std::function<void()> restartProgram = [] {};
    std::function<int()> runningInstances;
    // Documentation (set by the documentation viewer): a newer
    // documentation exists; its installation is offered (the answer the main
    // window used to receive as message 1026); the list of files to install
    // is emptied; the background documentation check starts.
    std::function<bool()> hasNewDoc = [] { return false; };
    std::function<void()> postDocumentationUpdate = [] {};
    std::function<void()> clearDocFilesToInstall = [] {};
    std::function<void()> startDocVersionCheck = [] {};
};

class TupdateCommands : public QObject
{
    Q_OBJECT
public:
    TupdateCommands(TmainDataModule *dataModule, TupdateHost host, QObject *owner = nullptr);
    ~TupdateCommands() override;

    // Gives the four commands their handlers.
    void connectCommands();

    // The server's address and the client (settings; tests replace them).
    QString baseAddress;
    std::function<jov::services::THttpClient()> makeClient;
    // How a setup archive of the program or the cartography is fetched
    // (the download window by default).
    jov::services::TarchiveDownload downloadArchive;

    // --- Commands ---------------------------------------------------------
    void JOVpagersUpdateActionExecute();
    void JOVpagersAutoUpdateActionExecute();
    void downloadInstallActionExecute();
    void downloadInstallCartoActionExecute();

    // --- The background check ---------------------------------------------
    // The check at start: the thread is started when autoUpdate is on and
    // this is the only running copy of the program (an update cannot be
    // installed while another copy runs).
    void startAutomaticCheck();
    // Starts the thread that asks the server.
    void startVersionOnNetThread();
    // The main thread's answer to the thread.
    void ApplicationUpdate();

    // --- Steps ---------------------------------------------------------------
    jov::services::TVersionArray installedVersion() const;
    jov::services::TversionCheck detectNewVersion_OnNet(const QString &searchName,
                                                        const jov::services::TVersionArray &version, bool forTest,
                                                        bool showWaitForm);
    jov::services::TversionCheck detectNewVersionOnNet(bool showWaitForm);
    bool downloadUpdateAndGetSetupDir(const QString &nameStr, const QStringList &params, bool forTest,
                                      QString &directory);
    bool downloadUpdate(const QString &nameStr, const QStringList &params, bool forTest, bool signalIfExists);
    bool JOVpagersUpdate(QStringList params, bool forTest);
    bool PluginUpdate(const QString &pluginName, const QStringList &params, bool signalIfExists);
    // Offers a plug-in's newer version (plugin: the installed one, or null).
    void checkPluginUpdate(const QString &name, const jov::services::TVersionArray &version, TPlugin *plugin);
    // The map plug-in offered when the Geofencing command finds none:
    // refused while another copy of the program runs; otherwise, when the
    // user agrees, fetched from the update server, installed and the
    // plug-ins found again. True when the map plug-in is bound then.
    bool offerGeofencingPlugin();
    // The release notes into the version-information window; false when
    // they could not be fetched (the question then ends as cancelled).
    bool showReleaseNotes(const QString &nameStr, const QStringList &params);

Q_SIGNALS:
    void versionOnNetAnswered();

private:
    // The check of the two program commands: false, after telling the user
    // why, when the personalisation is kept, the server was not reached or
    // its list is unusable.
    bool askServerForProgram(jov::services::TversionCheck &check);
    // GETs address into file without a window; false when it did not
    // arrive whole (nothing is left then).
    bool getFile(const QString &address, const QString &file) const;
    bool askInstallNewVersion(const QString &nameStr, const QStringList &params, bool forTest);
    void downloadInstallTo(const QString &nameStr, const QStringList &params);

    TmainDataModule *FDataModule = nullptr;
    TupdateHost FHost;
    bool FPluginUpdateAccepted = false;
    // The folder of the setup program last unpacked.
    QString FLastSetupFolder;
    std::thread FThread;
    std::atomic<bool> FStopping{false};
};
