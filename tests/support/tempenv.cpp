/*
 * Points HOME and the XDG folders into a temporary folder for the object's lifetime, then puts the
 * old values back.
 */
#include "tempenv.h"
#include <QDir>
#include <QStandardPaths>

namespace jovtest {

TempEnv::TempEnv()
    : m_oldHome(qgetenv("HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME")),
      m_oldData(qgetenv("XDG_DATA_HOME"))
{
    QDir(m_dir.path()).mkpath("config");
    QDir(m_dir.path()).mkpath("data");
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toLocal8Bit());
}

TempEnv::~TempEnv()
{
    auto restore = [](const char *name, const QByteArray &value) {
        // A null array means the variable was unset, an empty one that it was set but empty.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("HOME", m_oldHome);
    restore("XDG_CONFIG_HOME", m_oldConfig);
    restore("XDG_DATA_HOME", m_oldData);
}

} // namespace jovtest
