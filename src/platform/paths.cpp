/*
 * Works out the folders through Qt; dataFolder is the one that also creates what it returns.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace jov::platform {

QString commonDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QDir::homePath() + "/.local/share" : base;
}

QString dataFolder()
{
    const QString folder = commonDataFolder() + "/JOVWORKS/JOVpagers";
    QDir().mkpath(folder);
    return folder;
}

QString programFolder()
{
    // Qt knows the executable's folder only once the application object exists; before that, the
    // working directory stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString tempFolder()
{
    return QDir::tempPath();
}

} // namespace jov::platform
