#pragma once
// Files the tests lay out before the code under test reads them.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace jovtest {

// Writes the bytes to the file, making its folder first.
inline void writeFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

} // namespace jovtest
