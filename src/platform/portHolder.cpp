/*
 * Walks the numeric folders of a proc tree and compares the link targets of their descriptors with
 * the device's resolved path, stopping at the first match outside the calling process.
 */
#include "portHolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace jov::platform {

QString otherProcessHoldingDevice(const QString &device, const QString &procRoot)
{
    // Descriptor links show resolved paths, so a device given through a symbolic link must be
    // resolved before comparing. A path that does not exist resolves to empty and ends the search.
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList pids = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        // Descriptors of processes of other users are not readable: skipped.
        const QDir fds(procRoot + u'/' + pid + QStringLiteral("/fd"));
        // QDir::System keeps entries that lead to device files, which the listing would otherwise
        // drop.
        const QStringList entries = fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &fd : entries) {
            if (QFileInfo(fds.filePath(fd)).symLinkTarget() != target)
                continue;
            QFile comm(procRoot + u'/' + pid + QStringLiteral("/comm"));
            QString name = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.read(256)).trimmed() : QString();
            if (name.isEmpty())
                name = QStringLiteral("?");
            return QStringLiteral("%1 (%2)").arg(name, pid);
        }
    }
    return {};
}

} // namespace jov::platform
