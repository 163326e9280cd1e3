/*
 * Finds, loads and keeps the program's own shared objects and hands out the address of a function
 * in them. resolveProgramModule is the way in: it looks in loadedModules first and otherwise walks
 * the folders in order until loadModuleFile accepts a file. The folders are those of
 * defaultFolders unless setProgramModuleFolders has put others in folderOverride. modulesMutex
 * guards the override and the map; it is not recursive, so the public functions that use them lock
 * it and the helpers do not.
 */
#include "programModules.h"

#include "pluginFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace jov::services {

namespace {

std::mutex modulesMutex;
std::optional<QStringList> folderOverride;
// Loaded modules by name; never unloaded (their code may still be running
// on other threads at the program's end).
std::map<std::string, std::unique_ptr<QLibrary>> loadedModules;

QStringList defaultFolders()
{
    // Without an application object there is no program folder to start from: the list is then
    // empty and a module not yet loaded ends as "file not found".
    return programModuleFoldersFor(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

// Loads one module file once it passed the plug-ins' checks; the reason of
// a refusal or failure otherwise (and the user's text of a refusal for
// having brought the program down).
std::unique_ptr<QLibrary> loadModuleFile(const QString &path, QString &reason, QString &userText)
{
    bool refused = false;
    auto library = loadCheckedLibrary(path, &reason, &refused, &userText);
    if (refused)
        reason = QStringLiteral("%1 is not loaded: %2").arg(path, reason);
    return library;
}

} // namespace

QStringList programModuleFoldersFor(const QString &programFolder)
{
    QStringList folders;
    if (!programFolder.isEmpty()) {
        const QString program = QDir::cleanPath(programFolder);
        folders << program << QDir::cleanPath(program + QStringLiteral("/../lib/jovpagers"));
#ifdef JOV_MODULE_BUILD_DIR
        // The build's module folder serves the programs of that build tree
        // only: a copied or installed program never looks there.
        const QString buildModules = QStringLiteral(JOV_MODULE_BUILD_DIR);
        const QString buildTree = QFileInfo(QFileInfo(buildModules).absolutePath()).canonicalFilePath();
        const QString programPath = QFileInfo(program).canonicalFilePath();
        // The added slashes make this a match on whole folder names: a program in /src/build2 is
        // not inside /src/build, while one in /src/build itself is. canonicalFilePath is empty for
        // a folder that does not exist, hence the two checks before it.
        if (!buildTree.isEmpty() && !programPath.isEmpty()
            && (programPath + u'/').startsWith(buildTree + u'/'))
            folders << buildModules;
#endif
    }
    folders.removeDuplicates();
    return folders;
}

QStringList programModuleFolders()
{
    const std::lock_guard lock(modulesMutex);
    return folderOverride ? *folderOverride : defaultFolders();
}

void setProgramModuleFolders(const QStringList &folders)
{
    const std::lock_guard lock(modulesMutex);
    folderOverride = folders;
    // Destroying a QLibrary does not unload it, so addresses already handed out stay usable; the
    // next resolve looks in the new folders.
    loadedModules.clear();
}

void resetProgramModuleFolders()
{
    const std::lock_guard lock(modulesMutex);
    folderOverride.reset();
}

TmoduleSymbol resolveProgramModule(const char *module, const char *symbol)
{
    const std::lock_guard lock(modulesMutex);
    TmoduleSymbol result;
    const QString fileName = QStringLiteral("lib%1.so").arg(QLatin1String(module));
    // operator[] makes an empty slot for a new name. The failure path erases it, so that the next
    // call tries again, and must return at once because library then refers to a removed entry.
    std::unique_ptr<QLibrary> &library = loadedModules[module];
    if (!library) {
        const QStringList folders = folderOverride ? *folderOverride : defaultFolders();
        QString reason;
        for (const QString &folder : folders) {
            const QString path = QDir(folder).filePath(fileName);
            if (!QFileInfo::exists(path))
                continue;
            QString userText;
            library = loadModuleFile(path, reason, userText);
            if (library)
                break;
            // The first refusal's text is kept while later folders are tried; if one of them
            // supplies the module, the text is cleared below.
            if (result.userText.isEmpty())
                result.userText = userText;
        }
        if (library)
            result.userText.clear();
        if (!library) {
            loadedModules.erase(module);
            result.error = QStringLiteral("module %1 could not be loaded (looked in %2): %3")
                               .arg(fileName, folders.join(QStringLiteral(", ")),
                                    reason.isEmpty() ? QStringLiteral("file not found") : reason);
            return result;
        }
    }
    result.address = reinterpret_cast<void *>(library->resolve(symbol));
    if (!result.address)
        result.error = QStringLiteral("module %1 has no function %2: %3")
                           .arg(library->fileName(), QLatin1String(symbol), library->errorString());
    return result;
}

} // namespace jov::services
