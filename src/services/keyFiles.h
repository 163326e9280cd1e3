#pragma once
// The private folder of the key files the program makes.
//
// Key material (encryption documents, converted key lines, parameter files)
// is written only here: a folder of the running program, readable by its
// user alone (0700), each file created 0600 and written whole. The folder
// is "<runtime or temporary folder>/JOVpagers-keys-<user id>/<process id>";
// what a command leaves is removed when it ends, the folder at shutdown, and
// the folders of programs that are no longer running (a crash) at the next
// start.
#include "platform/xml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace jov::services {

// Largest key document read (a key file, the parameter document of a key
// plug-in).
inline constexpr qint64 maxKeyDocumentSize = 8 * 1024 * 1024;
// Bounds of a key document: its size, and the attributes of one element
// (key definitions carry four, entries three: a generous bound) counted
// before the text is parsed.
jov::platform::xml::ParseLimits keyDocumentLimits();

// The folder of this program (created on first use); empty when no private
// folder could be made (then nothing secret is written).
QString keyTempFolder();
// A new name in that folder, without an ending (the callers add ".xml" or
// ".tmp.dll"); empty without a folder.
QString newKeyTempFilePath();
// The file lies in this program's key folder (a file of its own making).
bool isKeyTempFile(const QString &path);
// Writes the file whole, created readable and writable by the user alone.
bool writeSecretFile(const QString &path, const QByteArray &content);
// Removes every file of the folder but those named.
void removeKeyTempFiles(const QStringList &keep = {});
// Removes the folder and everything in it (end of the program).
void removeKeyTempFolder();
// Removes the folders that programs no longer running left behind; the
// number removed.
int purgeStaleKeyTempFolders();

} // namespace jov::services
