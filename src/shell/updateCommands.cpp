/*
 * Finds newer versions of the program, the cartography and the plug-ins in a list on the update
 * server, then downloads and runs their setups. Every check goes through detectNewVersion_OnNet,
 * whose result carries the entry's fields as params; these feed the question, the release notes,
 * the download and the start of the setup. For the automatic check a thread probes the server and
 * signals ApplicationUpdate, while the commands ask directly. Windows and messages belong to this
 * object's own thread, and FLastSetupFolder hands the setup's folder from the download to the
 * launch.
 */
#include "updateCommands.h"

#include "downloadForm.h"
#include "mainDataModule.h"
#include "versionInfoForm.h"

#include "pages/base/messageForm.h"
#include "pages/base/messageFormCustom.h"
#include "pages/base/waitForm.h"
#include "platform/paths.h"
#include "platform/programVersion.h"
#include "services/httpClient.h"
#include "services/pluginCalls.h"
#include "services/zipArchive.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include <QTextEdit>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace jov::services;

namespace {

QString cr()
{
    return QStringLiteral("\r");
}

enum class TsetupKind { program, cartography, plugin };

// Accepts the branded name as well as the product name, since installations use the former and
// server lookups the latter. Whatever is not recognised counts as a plug-in, which changes the
// messages and the wait window.
TsetupKind setupKind(const QString &nameStr)
{
    if (nameStr == applicationName || nameStr == QLatin1String(programProductName))
        return TsetupKind::program;
    if (nameStr == QLatin1String(cartographyProductName))
        return TsetupKind::cartography;
    return TsetupKind::plugin;
}

// Text 273, or why there is no HTTPS client when its module was refused.
QString unreachableText()
{
    const QString why = httpsUnavailableText();
    return why.isEmpty() ? getApplicationString(273) : getLinuxString(ltUpdatesUnavailable).arg(why);
}

// The installed program's folder, whose branding files a setup carries over.
QString installedFolder(bool forTest)
{
    const QString folder = forTest ? testAppDirectory : appDirectory;
    return folder.isEmpty() ? jov::platform::programFolder() : folder;
}

} // namespace

TupdateCommands::TupdateCommands(TmainDataModule *dataModule, TupdateHost host, QObject *owner)
    : QObject(owner)
    , FDataModule(dataModule)
    , FHost(std::move(host))
{
    baseAddress = updateServerAddress();
    makeClient = [] { return updateHttpClient(); };
    // Calls makeClient when a download starts, so a makeClient replaced later also serves the
    // downloads.
    downloadArchive = [this](const QString &address, const QString &file) {
        return downloadWithWindow(makeClient(), address, file);
    };
    if (!FHost.runningInstances)
        FHost.runningInstances = [] { return countRunningInstances(); };
    // The signal is emitted on the checking thread. Queued, the slot runs in this object's thread
    // through its event loop, where it may open windows.
    connect(this, &TupdateCommands::versionOnNetAnswered, this, &TupdateCommands::ApplicationUpdate,
            Qt::QueuedConnection);
}

TupdateCommands::~TupdateCommands()
{
    // Set before the join, so that the request can break off; destroying a std::thread that is
    // still joinable would end the program.
    FStopping = true;
    if (FThread.joinable())
        FThread.join();
}

void TupdateCommands::connectCommands()
{
    if (!FDataModule)
        return;
    const auto bind = [this](const char *name, void (TupdateCommands::*handler)()) {
        // The handler keeps a bare pointer to this object, which must therefore outlive the data
        // module's use of it.
        FDataModule->setHandler(name, [this, handler] { (this->*handler)(); });
    };
    bind("JOVpagersUpdateAction", &TupdateCommands::JOVpagersUpdateActionExecute);
    bind("JOVpagersAutoUpdateAction", &TupdateCommands::JOVpagersAutoUpdateActionExecute);
    bind("downloadInstallAction", &TupdateCommands::downloadInstallActionExecute);
    bind("downloadInstallCartoAction", &TupdateCommands::downloadInstallCartoActionExecute);
}

// ---------------------------------------------------------------- checks

TVersionArray TupdateCommands::installedVersion() const
{
    if (!appVersion.isEmpty())
        return versionArrayFromText(appVersion);
    const jov::platform::ProgramVersion &version = jov::platform::programVersion();
    return {version.major, version.minor, version.build, version.patch};
}

TversionCheck TupdateCommands::detectNewVersion_OnNet(const QString &searchName, const TVersionArray &version,
                                                      bool forTest, bool showWaitForm)
{
    if (showWaitForm)
        showWaitFormDownload();
    // The qualified name is needed, as the member of the same name hides the free function.
    const TversionCheck check =
        jov::services::detectNewVersion_OnNet(makeClient(), baseAddress, searchName, version, forTest);
    if (showWaitForm)
        closeWaitForm();
    return check;
}

TversionCheck TupdateCommands::detectNewVersionOnNet(bool showWaitForm)
{
    return detectNewVersion_OnNet(QLatin1String(programProductName), installedVersion(), false, showWaitForm);
}

void TupdateCommands::startAutomaticCheck()
{
    if (autoUpdate && FHost.runningInstances() == 1)
        startVersionOnNetThread();
}

void TupdateCommands::startVersionOnNetThread()
{
    // A finished thread stays joinable until it is joined, which happens in the destructor, so
    // each object makes this check once at most.
    if (FThread.joinable())
        return;
    const QString address = baseAddress + QStringLiteral("version.txt");
    // makeClient runs here, on the calling thread, and the new thread owns the client. The fetched
    // text is dropped: this is a test that the server answers, and ApplicationUpdate asks for the
    // list again.
    FThread = std::thread([this, client = makeClient(), address] {
        QByteArray ignored;
        const THttpResult got = client.get(address, ignored, {}, &FStopping);
        // After a stop request the object is being destroyed, so neither signal nor log entry
        // follows.
        if (FStopping)
            return;
        if (got.ok)
            Q_EMIT versionOnNetAnswered();
        else
            qCInfo(updateLog) << "version list not fetched:" << address << got.error;
    });
}

void TupdateCommands::ApplicationUpdate()
{
    // Works through program, test channel, plug-ins and documentation in that order. A launched
    // program setup ends the sequence, while a refused or failed one lets the next stage run.
    TversionCheck check = detectNewVersionOnNet(false);
    if (check.newer) {
        QCoreApplication::processEvents();
        if (JOVpagersUpdate(check.params, false))
            return;
    }
    if (testUpdateChannel) {
        // The test channel has its own installed version, testAppVersion, and is asked about even
        // when the normal channel offered nothing.
        check = detectNewVersion_OnNet(QLatin1String(programProductName), versionArrayFromText(testAppVersion), true,
                                       false);
        if (check.newer) {
            QCoreApplication::processEvents();
            if (JOVpagersUpdate(check.params, true))
                return;
        }
    }
    if (pluginArray.count() > 0) {
        // Raised by checkPluginUpdate for any plug-in of this round, so that one restart serves
        // them all.
        FPluginUpdateAccepted = false;
        if (cartoWithoutBrowser) {
            checkPluginUpdate(QLatin1String(cartographyProductName), {0, 0, 0, 0}, nullptr);
            const QString uninstaller = cartographyFolder() + QStringLiteral("/unins000.exe");
            if (!testMode && QFileInfo(uninstaller).isFile())
                runProgram(uninstaller, QStringLiteral("/VERYSILENT /NORESTART /SUPPRESSMSGBOXES"), false, true);
            cartoWithoutBrowser = false;
        }
        for (int i = 0; i < pluginArray.count(); ++i) {
            TPlugin *plugin = pluginArray.getPlugin(i);
            if (!plugin || !plugin->installed())
                continue;
            // Clamped before the narrowing to 16 bits, which would wrap: -1 becomes 0 instead of
            // 65535, and 65536 becomes 65534 instead of 0.
            const auto part = [](int value) { return quint16(std::clamp(value, 0, 0xFFFE)); };
            checkPluginUpdate(plugin->pluginName(),
                              {part(plugin->versionNumber()), part(plugin->releaseNumber()),
                               part(plugin->buildNumber()), part(plugin->patchNumber())},
                              plugin);
        }
        if (FPluginUpdateAccepted) {
            showMessageForm(formatApplicationString(283, {applicationName}), mtInformation);
            FHost.restartProgram();
            return;
        }
    }
    FHost.startDocVersionCheck();
}

void TupdateCommands::checkPluginUpdate(const QString &name, const TVersionArray &version, TPlugin *plugin)
{
    const TversionCheck check = detectNewVersion_OnNet(name, version, false, false);
    if (!check.newer)
        return;
    const QString question =
        formatApplicationString(274, {name}) + cr() + cr() + getApplicationString(278);
    if (showMessageForm(question, mtConfirmation, TMDbtn_NoBtn) != mrYes)
        return;
    // A loaded library can keep its file locked, and the setup has to replace it.
    if (plugin && plugin->DllHandle())
        plugin->freeLibraries();
    // Set before the setup runs, so a restart follows even if it fails; the plug-in may already be
    // unloaded by then.
    FPluginUpdateAccepted = true;
    if (PluginUpdate(name, check.params, false))
        showMessageForm(getApplicationString(282), mtInformation);
}

// ---------------------------------------------------------------- installing

bool TupdateCommands::JOVpagersUpdate(QStringList params, bool forTest)
{
    // Of the params, field 1 goes into the caption of the release notes, field 2 names a folder
    // below the setup root and field 4 the file to run. value() gives an empty string for a
    // missing field.
    QString root = getDownloadsFolder() + QStringLiteral("/setupJOVpagers");
    QString extraArgument, mark;
    if (forTest) {
        params = testChannelParams(params);
        root += QStringLiteral("/Test_JOVpagers");
        extraArgument = QStringLiteral(" /JOVtest");
        mark = QStringLiteral("<b> (<fc:clRed>TEST</fc>)</b>");
    }
    // Clears what an earlier download left there. The field comes from the server's list, so it is
    // tested first: a value such as ../x would turn the recursive removal on a folder outside the
    // root.
    if (isSafeRelativePath(params.value(2)))
        QDir(root + u'/' + params.value(2)).removeRecursively();
    if (!downloadUpdate(applicationName, params, forTest, true))
        return false;
    showMessageForm(QStringLiteral("<JOVHTML>\r\r")
                        + formatApplicationString(276, {QStringLiteral("<b>") + applicationName
                                                            + QStringLiteral("</b>"),
                                                        mark}),
                    mtInformation);
    // value() returns a copy, so prepend builds the full path without changing params.
    // FLastSetupFolder was set by the download just made.
    runProgram(params.value(4).prepend(FLastSetupFolder + u'/'), QStringLiteral("/CLOSEAPPLICATIONS") + extraArgument,
               true, false);
    // Starting the setup comes first, since closing the main window leads to the program's end.
    FHost.closeMainWindow();
    return true;
}

bool TupdateCommands::getFile(const QString &address, const QString &file) const
{
    return makeClient().download(address, file).ok;
}

bool TupdateCommands::askInstallNewVersion(const QString &nameStr, const QStringList &params, bool forTest)
{
    const QString name = QStringLiteral("<b>") + nameStr
                         + (forTest ? QStringLiteral(" (<fc:clRed>TEST</fc>)") : QString()) + QStringLiteral("</b>");
    const QString text = cr() + cr() + formatApplicationString(274, {name}) + cr() + getApplicationString(275);
    // Loops because the custom button opens the release notes and then the question returns. Notes
    // that cannot be shown count as a refusal.
    for (;;) {
        const int answer = showHTMLconfirmationWithCustomBtn(text, getApplicationString(427));
        if (answer != mrCustom)
            return answer == mrYes;
        if (!showReleaseNotes(nameStr, params))
            return false;
    }
}

bool TupdateCommands::showReleaseNotes(const QString &nameStr, const QStringList &params)
{
    // Becomes null if the form is destroyed while it is shown, so the delete at the end cannot
    // free it twice.
    QPointer<TversionInfoForm> form = TmodelForm::create<TversionInfoForm>(nullptr);
    form->setCaption(QString(9, u' ') + getApplicationString(301) + u' ' + params.value(1));
    const QString path =
        releaseNotesPath(params, setupKind(nameStr) == TsetupKind::program, FHost.frenchInterface());
    bool shown = true;
    if (path.isEmpty()) {
        // A line without release notes: the window says there are none.
        form->versionInfoMemo->setPlainText(versionInfoNotFoundText());
    } else {
        const QString file = getTempFolder() + QStringLiteral("/versionInfoProv.tmp");
        // A file left from an earlier call would pass the isFile test below after a failed
        // download and show the wrong notes.
        QFile::remove(file);
        showWaitFormDownload();
        const bool got = getFile(baseAddress + path, file);
        closeWaitForm();
        if (!got)
            showMessageForm(unreachableText(), mtError);
        form->fileName = file;
        if (!QFileInfo(file).isFile() || !form->loadFile()) {
            showMessageForm(getApplicationString(73), mtError);
            shown = false;
        }
        QFile::remove(file);
    }
    if (shown && form)
        showVersionInfoModal(*form);
    delete form.data();
    return shown;
}

bool TupdateCommands::downloadUpdate(const QString &nameStr, const QStringList &params, bool forTest,
                                     bool signalIfExists)
{
    // The callers that pass false through PluginUpdate have put their own question to the user
    // before.
    if (signalIfExists && !askInstallNewVersion(nameStr, params, forTest))
        return false;
    // Parent folder on the way in, the setup's own folder after success.
    QString directory = getDownloadsFolder();
    if (!downloadUpdateAndGetSetupDir(nameStr, params, forTest, directory))
        return false;
    FLastSetupFolder = directory;
    return true;
}

bool TupdateCommands::downloadUpdateAndGetSetupDir(const QString &nameStr, const QStringList &params, bool forTest,
                                                   QString &directory)
{
    const TsetupKind kind = setupKind(nameStr);
    if (kind != TsetupKind::plugin)
        showWaitFormDownload();
    if (kind == TsetupKind::program)
        FHost.clearPersoModified();
    // A plug-in's archive comes without the download window.
    TarchiveDownload fetch = downloadArchive;
    if (kind == TsetupKind::plugin)
        fetch = [this](const QString &address, const QString &file) { return getFile(address, file); };
    // A copy, so that a failed download leaves the caller's directory as it was.
    QString folder = directory;
    const bool ok = jov::services::downloadUpdateAndGetSetupDir(params, baseAddress, kind == TsetupKind::plugin,
                                                                installedFolder(forTest), fetch, folder);
    closeWaitForm();
    if (!ok) {
        showMessageForm(getApplicationString(kind == TsetupKind::program ? 73 : 281), mtError);
        return false;
    }
    directory = folder;
    FLastSetupFolder = folder;
    return true;
}

bool TupdateCommands::PluginUpdate(const QString &pluginName, const QStringList &params, bool signalIfExists)
{
    if (!downloadUpdate(pluginName, params, false, signalIfExists))
        return false;
    showWaitFormInstall();
    const bool ok = runProgram(FLastSetupFolder + u'/' + params.value(4), QStringLiteral("/CLOSEAPPLICATIONS"), true,
                               true);
    closeWaitForm();
    return ok;
}

// ---------------------------------------------------------------- commands

bool TupdateCommands::askServerForProgram(TversionCheck &check)
{
    if (FHost.testPersoModified())
        return false;
    check = detectNewVersionOnNet(true);
    if (check.badUrl)
        showMessageForm(unreachableText(), mtError);
    else if (check.error)
        showMessageForm(getApplicationString(73), mtError);
    // True says that the server answered, not that there is a newer version: callers look at
    // check.newer or check.params.
    return !check.badUrl && !check.error;
}

void TupdateCommands::JOVpagersUpdateActionExecute()
{
    TversionCheck check;
    if (!askServerForProgram(check))
        return;
    if (check.newer) {
        // One copy is this one; with a second running the update is refused with text 284.
        if (FHost.runningInstances() < 2)
            JOVpagersUpdate(check.params, false);
        else
            showMessageForm(getApplicationString(284), mtError);
    } else if (FHost.hasNewDoc()) {
        FHost.postDocumentationUpdate();
    } else {
        FHost.clearDocFilesToInstall();
        showMessageForm(formatApplicationString(272, {applicationName}), mtInformation);
    }
}

void TupdateCommands::JOVpagersAutoUpdateActionExecute()
{
    QAction *command = FDataModule ? FDataModule->action(QStringLiteral("JOVpagersAutoUpdateAction")) : nullptr;
    if (!command)
        return;
    // The stored option is the negative of the check mark: ticking the command sets goNoAutoUpdate
    // to false. A hidden command leaves autoUpdate off whatever the option says.
    command->setChecked(!command->isChecked());
    globalOptions[goNoAutoUpdate] = !command->isChecked();
    writeGlobalOptions(goNoAutoUpdate);
    autoUpdate = command->isVisible() && !globalOptions[goNoAutoUpdate];
}

void TupdateCommands::downloadInstallTo(const QString &nameStr, const QStringList &params)
{
    // The setup is fetched to the desktop but not started; the message ends with the folder to
    // look in.
    QString directory = getDesktopFolder();
    if (downloadUpdateAndGetSetupDir(nameStr, params, false, directory))
        showMessageForm(formatApplicationString(285, {applicationName}) + cr() + directory, mtInformation);
}

void TupdateCommands::downloadInstallActionExecute()
{
    TversionCheck check;
    if (!askServerForProgram(check))
        return;
    // Tests params rather than newer, so the setup can be fetched even when the installed version
    // is current.
    if (check.params.isEmpty()) {
        // The list names no version of the program: nothing to fetch.
        showMessageForm(formatApplicationString(272, {applicationName}), mtInformation);
    } else {
        downloadInstallTo(applicationName, check.params);
    }
}

void TupdateCommands::downloadInstallCartoActionExecute()
{
    if (FHost.testPersoModified())
        return;
    const TversionCheck check =
        detectNewVersion_OnNet(QLatin1String(cartographyProductName), {0, 0, 0, 0}, false, true);
    if (!check.newer) {
        showMessageForm(getApplicationString(83), mtError);
        return;
    }
    downloadInstallTo(QLatin1String(cartographyProductName), check.params);
}

bool TupdateCommands::offerGeofencingPlugin()
{
    if (FHost.runningInstances() > 1) {
        showMessageForm(getApplicationString(83), mtError);
        return false;
    }
    if (showMessageForm(geofencingInstallQuestion(), mtConfirmation) != mrYes)
        return false;
    const TversionCheck check =
        detectNewVersion_OnNet(QLatin1String(cartographyProductName), {0, 0, 0, 0}, false, true);
    if (check.badUrl) {
        showMessageForm(unreachableText(), mtError, TMDbtn_OkBtnOrYesBtn,
                        QStringLiteral("Geofencing plugin update"));
        return false;
    }
    if (check.error || !check.newer) {
        showMessageForm(getApplicationString(73), mtError);
        return false;
    }
    if (!PluginUpdate(QLatin1String(cartographyProductName), check.params, false))
        return false;
    // Needed before the test below, which would otherwise look at the plug-ins as they were before
    // the setup ran.
    reloadPlugins();
    // A setup that ran without leaving a map plug-in is no installation.
    if (!mapPlugin::bound()) {
        showMessageForm(getApplicationString(281), mtError);
        return false;
    }
    return true;
}
