#pragma once
// What the plug-in code shares: its log category and the bounded reading of
// the texts plug-ins return.
#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include "pluginExports.h"

Q_DECLARE_LOGGING_CATEGORY(lcPlugins)

// The zero-terminated UTF-16 text at text, read up to maxLength code units;
// a null pointer reads as empty.  A text without its terminator within
// maxLength is refused: the result is empty and *oversized is set.
QString pluginWideText(const char16_t *text, qsizetype maxLength = JOV_PLUGIN_MAX_TEXT, bool *oversized = nullptr);

// The bytes of a short string (at most 255).
QByteArray shortStringBytes(const JovShortString &s);
// A short string of the first 255 bytes of bytes.
JovShortString toJovShortString(const QByteArray &bytes);

// The UTF-16 of a text for a plug-in argument (valid while text lives).
inline const char16_t *pluginArg(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}
