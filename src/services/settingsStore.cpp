#include "settingsStore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QDir>

namespace jov::services {

namespace {
int writes = 0;
// The file object shared by the keys open at the same time.
std::weak_ptr<QSettings> openFile;
}

QString settingsFilePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/JOVWORKS/JOVpagers.ini";
}

SettingsKey::SettingsKey(const QString &keyPath)
{
    QString group = keyPath;
    group.replace('\\', '/');
    const QStringList parts = group.split('/', Qt::SkipEmptyParts);
    m_group = parts.join('/');

    const QString path = settingsFilePath();
    m_file = openFile.lock();
    if (m_file && m_file->fileName() == path)
        return;
    m_file.reset();
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.size() > maxSettingsFileSize))
        return;
    try {
        m_file = std::make_shared<QSettings>(path, QSettings::IniFormat);
        // A file that cannot be read gives defaults and takes no writes; a
        // badly formed one keeps what could be read and is rewritten whole.
        if (m_file->status() == QSettings::AccessError)
            m_file.reset();
        else
            openFile = m_file;
    } catch (...) {
        m_file.reset();
    }
}

SettingsKey::~SettingsKey()
{
    if (m_file && m_file.use_count() == 1)
        m_file->sync();
}

int SettingsKey::writeCount()
{
    return writes;
}

QString SettingsKey::fullName(const QString &name) const
{
    return m_group.isEmpty() ? name : m_group + '/' + name;
}

bool SettingsKey::valueExists(const QString &name) const
{
    return m_file && m_file->contains(fullName(name));
}

// The stored text of a value: false when absent.  A value the file holds in
// another form than a plain text (a list, a typed variant) is damaged.
bool SettingsKey::readStored(const QString &name, QString &text, bool &damaged) const
{
    damaged = false;
    text.clear();
    if (!valueExists(name))
        return false;
    const QVariant value = m_file->value(fullName(name));
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        text = value.toString();
        return true;
    default:
        damaged = true;
        return true;
    }
}

bool SettingsKey::readBool(const QString &name, bool defaultValue)
{
    QString text;
    bool damaged = false;
    if (!readStored(name, text, damaged))
        return defaultValue;
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (damaged || !ok) {
        writeBool(name, defaultValue);
        return defaultValue;
    }
    return number != 0;
}

QString SettingsKey::storedString(const QString &name)
{
    QString text;
    bool damaged = false;
    if (!readStored(name, text, damaged))
        return QString();
    if (damaged) {
        put(name, QString());
        return QString();
    }
    return text;
}

QString SettingsKey::readString(const QString &name, const QString &defaultValue)
{
    const QString text = storedString(name);
    return text.isEmpty() ? defaultValue : text;
}

void SettingsKey::put(const QString &name, const QString &text)
{
    if (!m_file)
        return;
    m_file->setValue(fullName(name), text);
    ++writes;
}

void SettingsKey::writeBool(const QString &name, bool value)
{
    const QString text = value ? QStringLiteral("1") : QStringLiteral("0");
    QString stored;
    bool damaged = false;
    if (readStored(name, stored, damaged) && !damaged && stored == text)
        return;
    put(name, text);
}

void SettingsKey::writeString(const QString &name, const QString &text)
{
    QString stored;
    bool damaged = false;
    const bool present = readStored(name, stored, damaged);
    if (present && !damaged && stored == text)
        return;
    put(name, text);
}

} // namespace jov::services
