#pragma once
// Unpacking of the downloaded ZIP archives (setups, documentation) with
// libzip.
//
// Before anything is written the whole archive is checked: it must open
// with libzip's consistency checks, no entry may name an absolute path, a
// drive, or a ".." step (with "/" or "\" as separators), and the sizes the
// entries announce must stay within the bounds. While unpacking, every
// entry's CRC is verified and no more bytes than announced are accepted.
// Any refusal or failure removes what the call had written, so the
// destination is left as it was.
#include <QString>
#include <QStringList>

namespace jov::services {

struct TunzipLimits
{
    qint64 maxTotalBytes = qint64(1) * 1024 * 1024 * 1024;
    qint64 maxEntries = 20000;
};

// Whether an entry name (or a relative path from a server list) stays below
// the folder it is unpacked into.
bool isSafeRelativePath(const QString &name);

// Unpacks zipFile into folder (created when missing). Unix permission bits
// stored in the archive are kept for the owner's execute bit. error (when
// given) receives the reason of a failure; created (when given) receives,
// after a success, every folder and file the call made, each folder before
// what it holds (removing them in reverse order undoes the unpacking).
bool unpackZip(const QString &zipFile, const QString &folder, const TunzipLimits &limits = {},
               QString *error = nullptr, QStringList *created = nullptr);

// Removes what unpackZip listed as created, last made first (folders only
// when empty).
void removeUnpacked(const QStringList &created);

} // namespace jov::services
