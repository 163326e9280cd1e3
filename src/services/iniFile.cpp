/*
 * Turns the bytes of an INI file into an ordered list of sections with their entries, and answers
 * lookups from that list. The constructor reads the file, decode picks the text encoding and
 * setText parses the lines; the readers then go through findSection and find, which compare names
 * without regard to case. Repeats are dropped while parsing, so a lookup can stop at its first
 * match. Numbers and booleans are converted from the stored text at each call, with the caller's
 * default for whatever does not convert.
 */
#include "iniFile.h"

#include "device/utils.h"
#include "platform/safeFiles.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <climits>

namespace jov::services {

IniFile::IniFile(const QString &fileName)
{
    QFile file;
    if (!jov::platform::openRegularFile(file, fileName) || file.size() > maxFileSize)
        return;
    // Asks for one byte more than allowed, so a file that grew after the size check is noticed and
    // rejected instead of being cut silently.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (bytes.size() > maxFileSize || file.error() != QFileDevice::NoError)
        return;
    setText(decode(bytes));
    m_loaded = true;
}

QString IniFile::decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringConverter::Utf16LE);
        return utf16(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringConverter::Utf16BE);
        return utf16(bytes.mid(2));
    }
    // Stateless makes a sequence cut off at the end of the bytes count as an error, which sends
    // the text to the fallback below instead of losing its last character.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QString ansi;
    ansi.reserve(bytes.size());
    // The conversion takes short strings, so the bytes go through in slices. Cutting anywhere is
    // harmless because this encoding uses one byte per character.
    for (qsizetype i = 0; i < bytes.size(); i += shortStringMaxLength)
        ansi += shortStringToString(bytes.mid(i, shortStringMaxLength));
    return ansi;
}

void IniFile::setText(const QString &text)
{
    m_sections.clear();
    m_loaded = true;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace('\r', '\n');
    Section *current = nullptr; // lines before the first section belong to none
    bool currentIsRepeat = false;
    const QStringList lines = normalized.split('\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // A header without its closing bracket takes the rest of the line as its name: "[Main"
            // opens the section Main.
            const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
            currentIsRepeat = findSection(name) != nullptr;
            if (currentIsRepeat) {
                current = nullptr;
            } else {
                m_sections.push_back(Section{name, {}});
                // The pointer refers into the vector, which may move its elements when it grows;
                // it is therefore set again right after each push_back.
                current = &m_sections.back();
            }
            continue;
        }
        if (!current || currentIsRepeat)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // Blanks were trimmed before the quotes come off, so blanks inside the quotes survive. The
        // length test keeps a lone quote as it is, and quotes that differ at the two ends stay
        // too.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        const bool known = std::any_of(current->entries.begin(), current->entries.end(), [&](const Entry &e) {
            return e.key.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            current->entries.push_back(Entry{key, value});
    }
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    for (const Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

const IniFile::Entry *IniFile::find(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    for (const Entry &e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section)) {
        for (const Entry &e : s->entries)
            names << e.key;
    }
    return names;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = find(section, key);
    // An entry with an empty value returns the empty text, not the default; only a missing entry
    // gives the default.
    return e ? e->value : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = find(section, key);
    if (!e)
        return defaultValue;
    QString text = e->value.trimmed();
    bool negative = false;
    if (text.startsWith('-') || text.startsWith('+')) {
        negative = text.startsWith('-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith('$')) {
        base = 16;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    // One sign has already been taken off and toLongLong would accept another, so "--5" and "$-5"
    // are turned away here and give the default.
    if (text.isEmpty() || text.startsWith('-') || text.startsWith('+'))
        return defaultValue;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, base);
    if (!ok)
        return defaultValue;
    const qlonglong signedValue = negative ? -value : value;
    if (base == 10 && (signedValue < INT_MIN || signedValue > INT_MAX))
        return defaultValue;
    // Hexadecimal may fill all 32 bits and then wraps into the signed range: $FFFFFFFF reads as
    // -1, while $100000000 gives the default. A decimal must fit an int as written, so 2147483648
    // gives the default.
    if (base == 16 && value > 0xFFFFFFFFLL)
        return defaultValue;
    return int(qint32(quint32(signedValue)));
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Only numbers count: "2" is true and "0" is false, but words such as "yes" or "true" are not
    // numbers and give defaultValue.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

} // namespace jov::services
