/*
 * Looks up a product in a version list on the update server, compares its version with the
 * installed one, and fetches and unpacks the setup archive the list names. detectNewVersion_OnNet
 * gets the list, findVersionListLine picks the product's line, and the line's fields travel on as
 * params, which the later steps read by position. No state is kept between calls, so the caller
 * holds params itself.
 */
#include "versionOnNet.h"

#include "httpClient.h"
#include "settings.h"
#include "zipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace jov::services {

Q_LOGGING_CATEGORY(updateLog, "jov.update")

QString updateServerAddress()
{
    QString address = readRegString(QString(), QLatin1String(updateServerKey), QLatin1String(defaultUpdateServer));
    // Addresses are built by plain concatenation, so a base without the final slash would run into
    // the file name.
    if (!address.endsWith(u'/'))
        address += u'/';
    return address;
}

THttpClient updateHttpClient()
{
    THttpClient client;
    client.extraCaFile = readRegString(QString(), QLatin1String(updateCaFileKey), QString());
    return client;
}

int compareVersionPart(const QString &text, quint16 reference)
{
    bool ok = false;
    // The cast keeps the low 16 bits: "65537" becomes 1. Text that isn't a number gives 0 with ok
    // false, which is why equality also asks for ok; otherwise an empty part would equal an
    // installed 0.
    const quint16 number = quint16(text.trimmed().toULongLong(&ok));
    if (ok && number == reference)
        return 0;
    if (reference == 0xFFFF || (ok && number > reference))
        return 1;
    return -1;
}

bool isNewerVersion(const QString &listed, const TVersionArray &installed)
{
    QString rest = listed;
    for (int i = 0; i < 4; ++i) {
        QString part;
        if (i == 3) {
            part = rest;
        } else {
            const int dot = rest.indexOf(u'.');
            part = dot < 0 ? QString() : rest.left(dot);
            rest = dot < 0 ? QString() : rest.mid(dot + 1);
        }
        const int order = compareVersionPart(part, installed[size_t(i)]);
        if (order != 0)
            return order > 0;
    }
    return false;
}

TVersionArray versionArrayFromText(const QString &text)
{
    TVersionArray version{};
    const QStringList parts = text.split(u'.');
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        version[size_t(i)] = quint16(parts[i].trimmed().toUInt());
    return version;
}

TversionListLine findVersionListLine(const QByteArray &list, const QString &product)
{
    TversionListLine line;
    // The ";" belongs to the prefix so that a search for "JOVpagers" doesn't stop at the line of
    // "JOVpagers_Geofencing".
    const QString prefix = product + u';';
    const QStringList lines = QString::fromUtf8(list).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &text : lines) {
        if (text.isEmpty() || !text.startsWith(prefix))
            continue;
        line.found = true;
        line.fields = text.split(u';');
        break;
    }
    return line;
}

TversionCheck detectNewVersion_OnNet(const THttpClient &client, const QString &baseAddress,
                                     const QString &searchName, const TVersionArray &installed, bool forTest)
{
    // A failed fetch sets error and badUrl, a product without a line leaves the flags false and
    // params empty, and a line with too few fields sets error but keeps its params.
    TversionCheck check;
    const QString address = baseAddress + (forTest ? QLatin1String(testChannelFolder) : QLatin1String())
                            + QStringLiteral("version.txt");
    QByteArray list;
    const THttpResult got = client.get(address, list);
    if (!got.ok) {
        qCInfo(updateLog) << "version list not fetched:" << address << got.error;
        check.badUrl = true;
        check.error = true;
        return check;
    }
    const TversionListLine line = findVersionListLine(list, searchName);
    if (!line.found)
        return check;
    check.params = line.fields;
    if (!line.usable()) {
        check.error = true;
        return check;
    }
    check.newer = isNewerVersion(line.fields[1], installed);
    return check;
}

QString releaseNotesPath(const QStringList &params, bool isProgram, bool french)
{
    if (params.size() < 6)
        return {};
    QString path = params[5];
    if (isProgram && !french) {
        // The searched text is seven characters long, the length replaced below: "notes_fr.rtf"
        // becomes "notes_gb.rtf".
        const int at = path.indexOf(QLatin1String("_fr.rtf"));
        if (at >= 0)
            path.replace(at, 7, QStringLiteral("_gb.rtf"));
    }
    return path;
}

QStringList testChannelParams(QStringList params)
{
    // The added folder becomes the first step of the archive path, so downloadUpdateAndGetSetupDir
    // also unpacks a test setup into a local sub-folder of that name.
    for (int field : {3, 5})
        if (field < params.size())
            params[field].prepend(QLatin1String(testChannelFolder));
    return params;
}

const std::array<const char *, 5> &brandingFileNames()
{
    static const std::array<const char *, 5> names = {"default.inidll", "logo.jpg", "logo.bmp", "icon.jpg",
                                                      "icon.bmp"};
    return names;
}

void keepBrandingFiles(const QString &setupFolder, const QString &installedFolder)
{
    for (const char *name : brandingFileNames()) {
        const QString target = setupFolder + u'/' + QLatin1String(name);
        // QFile::copy doesn't overwrite, so the target has to go first. When installedFolder is
        // empty or lacks the file, the new setup ends up without it.
        QFile::remove(target);
        const QString source = installedFolder + u'/' + QLatin1String(name);
        if (!installedFolder.isEmpty() && QFileInfo(source).isFile())
            QFile::copy(source, target);
    }
}

bool downloadUpdateAndGetSetupDir(const QStringList &params, const QString &baseAddress, bool isPlugin,
                                  const QString &brandingFolder, const TarchiveDownload &download,
                                  QString &directory)
{
    if (params.size() < 5)
        return false;
    const QString &unpackedName = params[2];
    const QString &archivePath = params[3];
    const QString &setupName = params[4];
    // The list comes from the network: its paths must stay below our folders.
    for (const QString &path : {unpackedName, archivePath, setupName})
        if (!isSafeRelativePath(path) || path.contains(QLatin1String("//")))
            return false;

    QString folder = directory + QStringLiteral("/setupJOVpagers");
    // For "a/b/x.zip" the sub-folder is "a": the archive is stored as setupJOVpagers/a/b/x.zip but
    // unpacked into setupJOVpagers/a.
    const int slash = archivePath.indexOf(u'/');
    const QString subFolder = slash > 0 ? archivePath.left(slash) : QString();
    const QString archiveFile = folder + u'/' + archivePath;
    if (!subFolder.isEmpty())
        folder += u'/' + subFolder;
    if (isPlugin) {
        QDir old(folder + u'/' + unpackedName);
        if (old.exists())
            old.removeRecursively();
    }
    // The folders this download makes, outermost first: a refused download
    // takes them away again (when nothing else went into them meanwhile).
    QStringList madeFolders;
    // This must run before mkpath, while missing folders can still be told from existing ones. The
    // walk climbs from the archive's folder and stops at the first one that exists, or at
    // directory itself, which isn't listed.
    for (QString at = QFileInfo(archiveFile).absolutePath(); at.startsWith(directory + u'/') && !QFileInfo::exists(at);
         at = QFileInfo(at).absolutePath())
        madeFolders.prepend(at);
    QStringList unpackedItems;
    const auto refuse = [&] {
        // The archive goes first because removeUnpacked takes away only empty folders.
        // unpackedItems has content only once unpackZip has succeeded.
        QFile::remove(archiveFile);
        removeUnpacked(unpackedItems);
        removeUnpacked(madeFolders);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(archiveFile).absolutePath()))
        return refuse();
    if (!download(baseAddress + archivePath, archiveFile))
        return refuse();
    QString error;
    const bool unpacked = unpackZip(archiveFile, folder, {}, &error, &unpackedItems);
    QFile::remove(archiveFile);
    if (!unpacked) {
        qCWarning(updateLog) << "setup archive refused:" << archiveFile << error;
        return refuse();
    }
    const QString setupFolder = folder + u'/' + unpackedName;
    const QString setupProgram = setupFolder + u'/' + setupName;
    if (!QFileInfo(setupProgram).isFile()) {
        qCWarning(updateLog) << "setup program missing:" << setupProgram;
        return refuse();
    }
    // Archives made on Windows carry no execute bit: the setup named by the
    // version list is a program whatever its archive says.
    QFile::setPermissions(setupProgram,
                          QFile::permissions(setupProgram) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    keepBrandingFiles(setupFolder, brandingFolder);
    // Set after the last step that can refuse, so a caller whose download failed can retry with
    // the same parent folder.
    directory = setupFolder;
    return true;
}

} // namespace jov::services
