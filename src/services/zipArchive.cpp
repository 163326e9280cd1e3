/*
 * Unpacks a ZIP archive with libzip in two passes: the first reads each entry's name, size and
 * mode into a list and refuses the archive at the first bad one, the second writes folders and
 * files from that list. What the second pass makes is recorded on the way, both to undo a failed
 * run and to hand to the caller, who can pass it to removeUnpacked later.
 */
#include "zipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <memory>
#include <vector>

namespace jov::services {

namespace {

struct ZipCloser
{
    // zip_discard closes without writing anything back, which fits an archive opened read-only.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

struct Entry
{
    zip_uint64_t index = 0;
    QString name;
    qint64 size = 0;
    bool folder = false;
    bool executable = false;
};

} // namespace

bool isSafeRelativePath(const QString &name)
{
    // Only the text is judged; the disk isn't consulted. "docs\..\x" and "C:x" are refused, and so
    // is "a/../b", though it would stay inside. "a..b" passes, since only a whole part equal to
    // ".." counts.
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    QString path = name;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/') || (path.size() >= 2 && path[1] == u':'))
        return false;
    const QStringList parts = path.split(u'/');
    for (const QString &part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

void removeUnpacked(const QStringList &created)
{
    // Backwards, so that files go before the folder holding them; rmdir leaves a folder that still
    // has other content.
    for (auto it = created.crbegin(); it != created.crend(); ++it) {
        if (QFileInfo(*it).isDir())
            QDir().rmdir(*it);
        else
            QFile::remove(*it);
    }
}

bool unpackZip(const QString &zipFile, const QString &folder, const TunzipLimits &limits, QString *error,
               QStringList *created)
{
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive)
        return fail(error, QStringLiteral("not a readable ZIP archive (%1)").arg(code));

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > limits.maxEntries)
        return fail(error, QStringLiteral("too many entries"));

    std::vector<Entry> entries;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks in valid which fields it filled in; the checks below need both the name and
        // the size.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            return fail(error, QStringLiteral("unreadable entry"));
        Entry entry;
        entry.index = zip_uint64_t(i);
        // Done before the test for a final slash, so that an entry "docs\" also counts as a
        // folder.
        entry.name = QString::fromUtf8(stat.name).replace(u'\\', u'/');
        if (!isSafeRelativePath(entry.name))
            return fail(error, QStringLiteral("entry outside the folder: %1").arg(entry.name));
        entry.folder = entry.name.endsWith(u'/');
        entry.size = qint64(stat.size);
        // Subtracting keeps the sum from overflowing: with a limit of 100 and 60 taken, an entry
        // of 50 exceeds the 40 left. A size too big for qint64 turns negative and is refused as
        // well.
        if (entry.size < 0 || entry.size > limits.maxTotalBytes - total)
            return fail(error, QStringLiteral("archive too large"));
        total += entry.size;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), entry.index, 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX) {
            // Unix archives keep the file mode in the upper 16 bits: 0100755 has type 0100000, a
            // plain file, and its 0111 bits make it executable.
            const zip_uint32_t mode = attributes >> 16;
            if ((mode & 0170000) == 0120000)
                return fail(error, QStringLiteral("symbolic link entry: %1").arg(entry.name));
            entry.executable = (mode & 0111) != 0;
        }
        entries.push_back(entry);
    }

    const QDir root(folder);
    // Asked before mkpath, after which the folder exists in either case.
    const bool rootExisted = root.exists();
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("cannot create %1").arg(folder));
    QStringList made; // in the order made
    if (!rootExisted)
        made.append(folder);
    std::vector<QString> createdFiles;
    std::vector<QString> createdFolders;
    const auto undo = [&] {
        for (const QString &file : createdFiles)
            QFile::remove(file);
        for (auto it = createdFolders.rbegin(); it != createdFolders.rend(); ++it)
            QDir().rmdir(*it);
        if (!rootExisted)
            QDir().rmdir(folder);
    };
    const auto makeFolders = [&](const QString &relative) {
        QString path = folder;
        // One mkdir per step rather than a single mkpath, so that each new folder is recorded by
        // itself: "a/b/" yields "a", then "a/b".
        for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
            path += u'/' + part;
            if (!QFileInfo(path).isDir()) {
                if (!QDir().mkdir(path))
                    return false;
                createdFolders.push_back(path);
                made.append(path);
            }
        }
        return true;
    };

    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (const Entry &entry : entries) {
        if (entry.folder) {
            if (!makeFolders(entry.name)) {
                undo();
                return fail(error, QStringLiteral("cannot create a folder"));
            }
            continue;
        }
        const int slash = entry.name.lastIndexOf(u'/');
        if (slash > 0 && !makeFolders(entry.name.left(slash))) {
            undo();
            return fail(error, QStringLiteral("cannot create a folder"));
        }
        const QString target = folder + u'/' + entry.name;
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive.get(), entry.index, 0));
        // QSaveFile puts the data under the target name only at commit, so a damaged entry never
        // appears there half written.
        QSaveFile out(target);
        if (!in || !out.open(QIODevice::WriteOnly)) {
            undo();
            return fail(error, QStringLiteral("cannot unpack %1").arg(entry.name));
        }
        qint64 written = 0;
        bool ok = true;
        for (;;) {
            // Reading goes on until 0 comes back, because libzip can report a CRC mismatch only
            // once the entry's data has been read to its end.
            const zip_int64_t read = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (read < 0) { // a CRC mismatch or damaged data
                ok = false;
                break;
            }
            if (read == 0)
                break;
            written += read;
            // The size is tested before the write: an entry that announced 10 bytes stops at the
            // first chunk going past 10, so the total checked in the first pass also holds for
            // what is written.
            if (written > entry.size || out.write(buffer.constData(), read) != read) {
                ok = false;
                break;
            }
        }
        if (!ok || written != entry.size || !out.commit()) {
            undo();
            return fail(error, QStringLiteral("damaged entry %1").arg(entry.name));
        }
        createdFiles.push_back(target);
        made.append(target);
        if (entry.executable)
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    if (created)
        *created = made;
    return true;
}

} // namespace jov::services
