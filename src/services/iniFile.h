#pragma once
// A reader of INI files written by others (branding, install options,
// plug-in descriptions, documentation notices), with the rules of the
// desktop platform's profile routines rather than QSettings' own:
// - section and key names compare without regard to case;
// - the first section of a name holds, and within it the first key of a
//   name; later repeats are ignored;
// - a value is the raw text after the first "=", blanks around it removed
//   and one pair of enclosing quotes ('...' or "...") taken off; commas,
//   inner quotes, backslashes and ";" stay as they are;
// - a line starting with ";" is a comment; a line without "=" is skipped;
// - the file is text in UTF-8 or UTF-16 (with a byte-order mark), else UTF-8
//   when it is valid, else Windows-1252; LF, CR LF or CR end lines.
// A missing, unreadable or oversized file reads as an empty file.
#include <QString>
#include <QStringList>

#include <vector>

namespace jov::services {

class IniFile
{
public:
    static constexpr qint64 maxFileSize = 1024 * 1024;

    IniFile() = default;
    // Reads the file at once; isLoaded() tells whether it could be read.
    explicit IniFile(const QString &fileName);

    // Replaces the content by that of text (tests, downloaded files).
    void setText(const QString &text);

    bool isLoaded() const { return m_loaded; }

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // The value, or defaultValue when the section or key is missing (an
    // empty value is a value).
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A decimal integer, or hexadecimal after "$" or "0x"; defaultValue when
    // missing or not a number.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // readInteger(...) != 0.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Decodes the bytes of an INI file as described above.
    static QString decode(const QByteArray &bytes);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    const Section *findSection(const QString &section) const;
    const Entry *find(const QString &section, const QString &key) const;

    std::vector<Section> m_sections;
    bool m_loaded = false;
};

} // namespace jov::services
