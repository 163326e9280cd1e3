/*
 * Turns name and content pairs into ZIP bytes by letting libzip write a temporary file and reading
 * that file back.
 */
#include "zipFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

namespace jovtest {

QByteArray makeZip(const std::vector<std::pair<QByteArray, QByteArray>> &entries, bool exec)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.zip")));
    int error = 0;
    zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const auto &[name, content] : entries) {
        zip_int64_t index;
        if (name.endsWith('/')) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The final 0 keeps libzip from freeing the buffer, which still belongs to entries and
            // must stay valid until zip_close has read it.
            zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        // For Unix entries the mode sits in the upper 16 bits of the attributes, hence the shift.
        if (exec && index >= 0)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (0100755u << 16));
    }
    // The archive is written out here, so the file can only be read afterwards.
    zip_close(archive);
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace jovtest
