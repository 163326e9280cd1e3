/*
 * Keeps device names in one list guarded by a mutex, a name's number being its index plus one.
 * Names are only appended, never removed or reordered, so numbers already given stay valid.
 */
#include "serialPortNames.h"

#include <QMutex>
#include <QStringList>

namespace jov::platform {

namespace {
QMutex namesMutex;
QStringList &names()
{
    static QStringList list; // index + 1 is the port number
    return list;
}
} // namespace

int serialPortNumber(const QString &deviceName)
{
    if (deviceName.isEmpty())
        return 0;
    QMutexLocker lock(&namesMutex);
    QStringList &list = names();
    int index = list.indexOf(deviceName);
    if (index < 0) {
        list.append(deviceName);
        // With two names known, a new one lands at index 2 and gets number 3.
        index = int(list.size()) - 1;
    }
    return index + 1;
}

QString serialDeviceName(int portNumber)
{
    QMutexLocker lock(&namesMutex);
    const QStringList &list = names();
    if (portNumber < 1 || portNumber > list.size())
        return {};
    return list.at(portNumber - 1);
}

} // namespace jov::platform
