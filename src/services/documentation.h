#pragma once
// The pager manuals: where they are, which manual and chapter a page opens,
// and the check and installation of newer manuals from the update server.
//
// Files of the documentation folder:
//  - "notice_<model>.ini": one section per language code ("FR", "EN", "DE",
//    "DE.CH", "NL", "NL.BE"); key "equal" redirects to another section
//    (followed until a section has none, or comes back to one already
//    visited); key "special" = "no" takes the chapter numbers from section
//    "docChapter"; chapter keys are a page's decimal doc_Ref, values its
//    chapter identifier.
//  - "NOTICE_<model>_<language code>.pdf": the manual.
//  - "JOVpagersDocVersion.ini": section "JOVpagersDoc_<model>", key the
//    resolved language section, value the installed version.
// The server's "documentation/JOVpagersDocVersion.ini" has the same
// sections, keyed by the six language codes, plus "zip", the archive that
// installs the model's manuals; such an archive holds a folder
// "JOVpagersDoc" of installer programs ("*.exe").
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace jov::services {

class IniFile;
class THttpClient;

inline constexpr int docRefCount = 45;
using TdocNamedDests = std::array<QString, docRefCount>;

// The documentation folder below the installed programs' folder.
QString documentationFolder();
// "FR", "EN", "DE", "DE.CH", "NL", "NL.BE" by interface language 0..5.
const std::array<const char *, 6> &docLanguageCodes();
QString getNoticeIniPath(const QString &folder, int model);
QString getNoticePdfPath(const QString &folder, int model, const QString &languageCode);

struct TdocLanguage {
    QString section;  // the section read (end of the redirections)
    QString language; // the manual's language code
};
// The language section of an interface language (0..5) in a notice file.
TdocLanguage resolveDocLanguage(const IniFile &notice, int language);

// The leading run of decimal digits and "_" of a destination name.
QString docIdentifierPrefix(const QString &name);
// Adds the destination names of one "/Names[" line to index (by prefix; a
// later name replaces an earlier one; names without a prefix are left out).
void indexNamedDestinations(const QString &line, QHash<QString, QString> &index);
// The named destinations of a PDF, read as text up to "%%EOF" (bounded:
// a file above maxPdfBytes gives none).
inline constexpr qint64 maxPdfBytes = qint64(256) * 1024 * 1024;
QHash<QString, QString> readPdfNamedDestinations(const QString &pdfFile);

struct TdocIndex {
    bool noticeFound = false;
    QString pdf;             // the manual (empty when it does not exist)
    TdocNamedDests dests;    // destination by doc_Ref
};
// What loading a model's manual gives: docRefs are the doc_Ref values of
// the model's pages (negative ones are skipped).
TdocIndex loadDocumentationIndex(const QString &folder, int model, int language, const std::vector<int> &docRefs);

// The installed version of a model's manual in a language; -1 unless the
// notice file, the manual and the version file exist.
int readLocalDocVersion(const QString &folder, int model, int language);
// The archives to install: for every language and model whose server
// version differs from the installed one, the section's "zip" (once each).
QStringList docFilesToInstall(const QString &folder, const IniFile &serverVersions, const std::vector<int> &models);

// Fetches the server's version file and fills files; true when an archive
// is to be installed. Any failure: false.
bool hasNewDoc(const THttpClient &client, const QString &baseAddress, const QString &folder,
               const std::vector<int> &models, QStringList &files);

// Runs one installer (index from 1, count of archives); true on success.
using TdocInstallerRun = std::function<bool(const QString &program, int index, int count)>;
// Fetches and unpacks every archive into a new temporary folder, then runs
// every "JOVpagersDoc/*.exe" in it, in name order. Nothing runs unless
// every archive arrived and unpacked. The temporary folder is removed and
// files emptied. True without any error.
bool installNewDoc(const THttpClient &client, const QString &baseAddress, QStringList &files,
                   const TdocInstallerRun &runInstaller);

} // namespace jov::services
