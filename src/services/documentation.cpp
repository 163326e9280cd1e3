/*
 * Finds the manual and chapter destinations for a pager model, and brings installed manuals into
 * line with the update server. A notice file drives the lookup: the interface language leads to a
 * section, which supplies the chapter identifiers, and to a language code, which names the PDF.
 * The identifiers are then matched with destination names scanned from that PDF. For updates,
 * hasNewDoc compares server and local versions and fills a list of archives, which installNewDoc
 * downloads, unpacks and empties. No result is cached, so the files are read again on each call.
 */
#include "documentation.h"

#include "httpClient.h"
#include "iniFile.h"
#include "shellUtils.h"
#include "platform/safeFiles.h"
#include "zipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace jov::services {

namespace {
const QString versionFileName = QStringLiteral("JOVpagersDocVersion.ini");

QString docSection(int model)
{
    return QStringLiteral("JOVpagersDoc_") + QString::number(model);
}
} // namespace

QString documentationFolder()
{
    return getProgramFilesFolder() + QStringLiteral("/JOVWORKS/Fichiers communs/JOVpagers/documentation");
}

const std::array<const char *, 6> &docLanguageCodes()
{
    static const std::array<const char *, 6> codes = {"FR", "EN", "DE", "DE.CH", "NL", "NL.BE"};
    return codes;
}

QString getNoticeIniPath(const QString &folder, int model)
{
    return folder + QStringLiteral("/notice_%1.ini").arg(model);
}

QString getNoticePdfPath(const QString &folder, int model, const QString &languageCode)
{
    return folder + QStringLiteral("/NOTICE_%1_%2.pdf").arg(model).arg(languageCode);
}

// Section and language can differ after the redirections. With "DE.CH" redirected to "DE", both
// become "DE"; with "DE.CH" redirected to a section "common", chapters come from "common" while
// the manual stays "DE.CH".
TdocLanguage resolveDocLanguage(const IniFile &notice, int language)
{
    const auto &codes = docLanguageCodes();
    // Clamping keeps the array access in range: 7 gives "NL.BE" and -1 gives "FR".
    const QString interfaceCode = QLatin1String(codes[size_t(std::clamp(language, 0, 5))]);
    QString section = interfaceCode;
    QSet<QString> visited;
    // Upper case makes the loop test ignore case. For FR to EN to FR, the second arrival at FR
    // ends the loop and FR is the section kept.
    while (!visited.contains(section.toUpper()) && notice.valueExists(section, QStringLiteral("equal"))) {
        visited.insert(section.toUpper());
        section = notice.readString(section, QStringLiteral("equal"), QString());
    }
    TdocLanguage result{section, interfaceCode};
    for (const char *code : codes)
        if (section == QLatin1String(code))
            result.language = section;
    return result;
}

QString docIdentifierPrefix(const QString &name)
{
    int length = 0;
    // The limit of 128 keeps out digits of other scripts, which isDigit also accepts. "12_3intro"
    // gives "12_3"; a name that starts with a letter gives an empty prefix.
    while (length < name.size() && ((name[length].isDigit() && name[length].unicode() < 128) || name[length] == u'_'))
        ++length;
    return name.left(length);
}

void indexNamedDestinations(const QString &line, QHash<QString, QString> &index)
{
    // Seven is the length of "/Names[". Splitting "(12_1intro)34 0 R(12_2end)" at each "(" gives
    // an empty piece, then "12_1intro)34 0 R" and "12_2end)"; cutting at ")" leaves the names,
    // filed under "12_1" and "12_2".
    const QStringList pieces = line.mid(7).split(u'(');
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        const int close = piece.indexOf(u')');
        const QString name = close < 0 ? piece : piece.left(close);
        const QString key = docIdentifierPrefix(name);
        if (!key.isEmpty())
            index.insert(key, name);
    }
}

QHash<QString, QString> readPdfNamedDestinations(const QString &pdfFile)
{
    QHash<QString, QString> index;
    QFile file;
    // The size is tested before readAll because the whole file is held in memory. An empty result
    // therefore also stands for a file that could not be opened.
    if (!jov::platform::openRegularFile(file, pdfFile) || file.size() > maxPdfBytes)
        return index;
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArray line = bytes.mid(start, end - start);
        if (line.contains("%%EOF"))
            break;
        // Latin-1 maps each byte to one character, so binary content in the line cannot make the
        // conversion fail.
        if (line.contains("/Names["))
            indexNamedDestinations(QString::fromLatin1(line), index);
        // CR, LF and CR LF each end a line; the pair is skipped as one. On the last line without
        // an ending, start passes the size and the loop stops.
        start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return index;
}

TdocIndex loadDocumentationIndex(const QString &folder, int model, int language, const std::vector<int> &docRefs)
{
    TdocIndex result;
    const QString noticePath = getNoticeIniPath(folder, model);
    if (!QFileInfo(noticePath).isFile())
        return result;
    // Set before the manual is looked for, so a caller can tell a missing notice from a notice
    // whose PDF is absent.
    result.noticeFound = true;
    const IniFile notice(noticePath);
    const TdocLanguage resolved = resolveDocLanguage(notice, language);
    const QString pdf = getNoticePdfPath(folder, model, resolved.language);
    if (!QFileInfo(pdf).isFile())
        return result;
    result.pdf = pdf;
    const QHash<QString, QString> index = readPdfNamedDestinations(pdf);
    const QString chapters = notice.readString(resolved.section, QStringLiteral("special"), QString())
                                     == QLatin1String("no")
                                 ? QStringLiteral("docChapter")
                                 : resolved.section;
    for (int ref : docRefs) {
        // The reference is used as an index into dests, so values outside 0 to 44 must be dropped
        // here.
        if (ref < 0 || ref >= docRefCount)
            continue;
        const QString identifier = notice.readString(chapters, QString::number(ref), QString());
        // The identifier must equal a whole prefix: "12_1" finds the destination "12_1intro", not
        // "12_10end". Without a match the entry stays empty.
        if (!identifier.isEmpty())
            result.dests[size_t(ref)] = index.value(identifier);
    }
    return result;
}

int readLocalDocVersion(const QString &folder, int model, int language)
{
    const QString noticePath = getNoticeIniPath(folder, model);
    const QString versions = folder + u'/' + versionFileName;
    if (!QFileInfo(noticePath).isFile() || !QFileInfo(versions).isFile())
        return -1;
    const TdocLanguage resolved = resolveDocLanguage(IniFile(noticePath), language);
    if (!QFileInfo(getNoticePdfPath(folder, model, resolved.language)).isFile())
        return -1;
    // The version is stored under the section reached by the redirections, while the PDF checked
    // above is named by the language code.
    return IniFile(versions).readInteger(docSection(model), resolved.section, -1);
}

QStringList docFilesToInstall(const QString &folder, const IniFile &serverVersions, const std::vector<int> &models)
{
    QStringList files;
    const auto &codes = docLanguageCodes();
    for (int language = 0; language < int(codes.size()); ++language) {
        for (int model : models) {
            const int installed = readLocalDocVersion(folder, model, language);
            const int offered = serverVersions.readInteger(docSection(model), QLatin1String(codes[size_t(language)]), -1);
            // The test is for difference, not for a higher number. When both sides are -1, neither
            // has a version and nothing is listed.
            if (offered == installed)
                continue;
            const QString zip = serverVersions.readString(docSection(model), QStringLiteral("zip"), QString());
            // Several languages of a model can lead to the same archive, hence the duplicate test.
            if (!zip.isEmpty() && !files.contains(zip))
                files << zip;
        }
    }
    return files;
}

bool hasNewDoc(const THttpClient &client, const QString &baseAddress, const QString &folder,
               const std::vector<int> &models, QStringList &files)
{
    // Emptied first, so that a failed request cannot leave names from an earlier call.
    files.clear();
    QByteArray bytes;
    if (!client.get(baseAddress + QStringLiteral("documentation/") + versionFileName, bytes).ok
        || bytes.size() > IniFile::maxFileSize)
        return false;
    IniFile server;
    server.setText(IniFile::decode(bytes));
    files = docFilesToInstall(folder, server, models);
    return !files.isEmpty();
}

bool installNewDoc(const THttpClient &client, const QString &baseAddress, QStringList &files,
                   const TdocInstallerRun &runInstaller)
{
    // All archives unpack into this one folder, so their "JOVpagersDoc" contents end up together.
    // From here each outcome runs on to the clean-up at the end instead of returning early.
    const QString temp = newTempFilePath();
    bool ok = QDir().mkpath(temp);
    for (const QString &name : std::as_const(files)) {
        if (!ok)
            break;
        // The name comes from the server: a plain file name only.
        if (!isSafeRelativePath(name) || name.contains(u'/') || name.contains(u'\\')) {
            ok = false;
            break;
        }
        const QString archive = temp + u'/' + name;
        ok = client.download(baseAddress + QStringLiteral("documentation/") + name, archive).ok
             && unpackZip(archive, temp);
        // Removed whether or not unpacking succeeded, before the next archive is fetched.
        QFile::remove(archive);
    }
    const QString installers = temp + QStringLiteral("/JOVpagersDoc");
    // An empty list of archives also ends here with false, since nothing created the folder.
    if (ok && !QFileInfo(installers).isDir())
        ok = false;
    if (ok) {
        const QStringList programs =
            QDir(installers).entryList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name);
        // A failed installer turns the result false but the remaining ones still run. The index
        // counts programs, whereas the total passed is the number of archives, so files must not
        // be cleared before this loop.
        int index = 0;
        for (const QString &program : programs)
            if (!runInstaller(installers + u'/' + program, ++index, int(files.size())))
                ok = false;
    }
    QDir(temp).removeRecursively();
    files.clear();
    return ok;
}

} // namespace jov::services
