#pragma once
// The fuzzer's input as a file of the temporary folder, named with the
// process id and the given ending, removed when the fuzzer exits.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

class FuzzInputFile
{
public:
    explicit FuzzInputFile(const QString &ending)
        : m_path(QDir::tempPath() + QStringLiteral("/jov-fuzz-%1.").arg(QCoreApplication::applicationPid())
                 + ending)
    {
    }
    ~FuzzInputFile() { QFile::remove(m_path); }
    FuzzInputFile(const FuzzInputFile &) = delete;
    FuzzInputFile &operator=(const FuzzInputFile &) = delete;

    // Writes the input; false when the file cannot be written.
    bool write(const std::uint8_t *data, std::size_t size) const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
    }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};
