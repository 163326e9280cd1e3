#pragma once
// Every test program runs with a home and XDG folders of its own, removed at
// exit, so that no test reads or writes the developer's settings, data or
// serial logs, even one that forgets its own TempEnv.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace jovtest {

class ProcessHome
{
public:
    ProcessHome()
    {
        const QString root = m_dir.path();
        for (const char *sub : {"config", "data", "cache", "state"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        qputenv("HOME", root.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (root + "/cache").toLocal8Bit());
        qputenv("XDG_STATE_HOME", (root + "/state").toLocal8Bit());
    }

private:
    QTemporaryDir m_dir {QDir::tempPath() + "/jovtest-home-XXXXXX"};
};

} // namespace jovtest
