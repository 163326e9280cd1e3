#pragma once
// A temporary HOME / XDG folder set for one test, so that settings, data
// folders and logs never touch the developer's own.
#include <QTemporaryDir>
#include <QByteArray>

namespace jovtest {

class TempEnv
{
public:
    TempEnv();
    ~TempEnv();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome, m_oldConfig, m_oldData;
};

} // namespace jovtest
