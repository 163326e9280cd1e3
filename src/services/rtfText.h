#pragma once
// The text of an RTF document (release notes), for a plain rich-text view:
// paragraphs and line breaks become line ends, tabs stay, "\'hh" bytes are
// read as Windows-1252 and "\uN" as Unicode; destinations (font and colour
// tables, pictures, "\*" groups) and every other control word are dropped.
// Bounded: a document larger than maxBytes gives an empty text.
#include <QByteArray>
#include <QString>

namespace jov::services {

inline constexpr qint64 maxRtfBytes = 8 * 1024 * 1024;

QString rtfToPlainText(const QByteArray &rtf);
// The file's text; false when it is missing, unreadable or too large.
bool loadRtfFile(const QString &fileName, QString &text);

} // namespace jov::services
