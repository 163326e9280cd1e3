#include "programModules.h"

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
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString program = QCoreApplication::applicationDirPath();
        folders << program << QDir::cleanPath(program + QStringLiteral("/../lib/jovpagers"));
    }
#ifdef JOV_MODULE_BUILD_DIR
    folders << QStringLiteral(JOV_MODULE_BUILD_DIR);
#endif
    folders.removeDuplicates();
    return folders;
}

} // namespace

QStringList programModuleFolders()
{
    const std::lock_guard lock(modulesMutex);
    return folderOverride ? *folderOverride : defaultFolders();
}

void setProgramModuleFolders(const QStringList &folders)
{
    const std::lock_guard lock(modulesMutex);
    folderOverride = folders;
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
    std::unique_ptr<QLibrary> &library = loadedModules[module];
    if (!library) {
        const QStringList folders = folderOverride ? *folderOverride : defaultFolders();
        QString reason;
        for (const QString &folder : folders) {
            const QString path = QDir(folder).filePath(fileName);
            if (!QFileInfo::exists(path))
                continue;
            auto candidate = std::make_unique<QLibrary>(path);
            if (candidate->load()) {
                library = std::move(candidate);
                break;
            }
            reason = candidate->errorString();
        }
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
