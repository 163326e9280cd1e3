// The manuals: notice resolution, named destinations, chapter lookup, the
// version comparison and the installation from the server.
#include "services/documentation.h"
#include "services/httpClient.h"
#include "services/iniFile.h"
#include "support/files.h"
#include "support/httpsServer.h"
#include "support/tempenv.h"
#include "support/zipFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jov::services;

namespace {

using jovtest::writeFile;

// Parses the text straight from memory, so the redirection and server-list cases need no file on
// disk. The text is taken as UTF-8.
IniFile iniOf(const char *text)
{
    IniFile ini;
    ini.setText(QString::fromUtf8(text));
    return ini;
}

// A PDF's text as the scan sees it: two name-tree lines, then the end.
const QByteArray pdfText = "%PDF-1.4\r\n"
                           "1 0 obj\r\n"
                           "<</Names[(12_Identities) 3 0 R(3_1_Display) 4 0 R(Annexe) 5 0 R]>>\r"
                           "<</Names[(12_Identites)6 0 R(7 Ring tones)7 0 R]>>\n"
                           "%%EOF\n"
                           "<</Names[(99_After the end) 8 0 R]>>\n";

} // namespace

// The section result is where the chain of equal= keys ends, and the language result picks the
// PDF. They can differ: EN leads to UK, whose chapters are used, but UK is no language code, so
// the PDF stays the EN one.
TEST(DocNotice, LanguageRedirections)
{
    // NL.BE and Flemish point at each other on purpose: following equal= without remembering the
    // sections already visited would never end. NL has no section, and it comes back unchanged
    // instead of as an error.
    const IniFile notice = iniOf("[FR]\n1=a\n[DE.CH]\nequal=DE\n[DE]\n1=b\n[NL.BE]\nequal=Flemish\n"
                                 "[Flemish]\nequal=NL.BE\n[EN]\nequal=UK\n[UK]\n1=c\n");
    struct Case {
        int language;
        const char *section;
        const char *pdfLanguage;
    };
    const Case cases[] = {
        {0, "FR", "FR"},
        {3, "DE", "DE"},       // Swiss German opens the German manual
        {1, "UK", "EN"},       // an end that is no language code keeps the interface's
        {5, "NL.BE", "NL.BE"}, // a loop stops at the first repeated section
        {4, "NL", "NL"},       // no section at all
    };
    for (const Case &c : cases) {
        const TdocLanguage resolved = resolveDocLanguage(notice, c.language);
        EXPECT_EQ(resolved.section, QLatin1String(c.section)) << c.language;
        EXPECT_EQ(resolved.language, QLatin1String(c.pdfLanguage)) << c.language;
    }
}

// A destination is keyed by the digits and underscores that open its name, so a notice can name a
// chapter without its title: 3_1_Display gives 3_1_, and 7 Ring tones gives 7. A name that opens
// with a letter gives an empty key and must stay out of the index, or an empty chapter would find
// it.
TEST(DocNotice, NamedDestinationsByLeadingDigits)
{
    EXPECT_EQ(docIdentifierPrefix(QStringLiteral("3_1_Display")), QStringLiteral("3_1_"));
    EXPECT_EQ(docIdentifierPrefix(QStringLiteral("Annexe")), QString());
    QTemporaryDir dir;
    // The fixture mixes CRLF, a lone CR and a lone LF, and puts a space before some object
    // references but not others, so the scan has to cope with each form.
    writeFile(dir.filePath(QStringLiteral("a.pdf")), pdfText);
    const QHash<QString, QString> index = readPdfNamedDestinations(dir.filePath(QStringLiteral("a.pdf")));
    EXPECT_EQ(index.value(QStringLiteral("12_")), QStringLiteral("12_Identites")); // the later one
    EXPECT_EQ(index.value(QStringLiteral("3_1_")), QStringLiteral("3_1_Display"));
    EXPECT_EQ(index.value(QStringLiteral("7")), QStringLiteral("7 Ring tones"));
    EXPECT_FALSE(index.contains(QString()));            // "Annexe" is never reachable
    EXPECT_FALSE(index.contains(QStringLiteral("99_"))); // after %%EOF
}

// Two lookups are chained here: the notice turns a page number into a prefix, then the PDF's index
// turns that prefix into a full destination name. For French, page 0 gives 12_, which gives
// 12_Identites.
TEST(DocNotice, ChapterOfEachPage)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    writeFile(getNoticeIniPath(folder, 24),
              "[FR]\n0=12_\n1=3_1_\n2=\n[DE.CH]\nequal=DE\n[DE]\nspecial=no\n[docChapter]\n0=3_1_\n");
    writeFile(getNoticePdfPath(folder, 24, QStringLiteral("FR")), pdfText);
    writeFile(getNoticePdfPath(folder, 24, QStringLiteral("DE")), pdfText);

    // Page 2 has an empty chapter and page 5 has no key in the FR section. Both must end as an
    // empty destination, not as an error.
    TdocIndex french = loadDocumentationIndex(folder, 24, 0, {-1, 0, 1, 2, 5});
    EXPECT_EQ(french.pdf, getNoticePdfPath(folder, 24, QStringLiteral("FR")));
    EXPECT_EQ(french.dests[0], QStringLiteral("12_Identites"));
    EXPECT_EQ(french.dests[1], QStringLiteral("3_1_Display"));
    EXPECT_EQ(french.dests[2], QString()); // empty chapter: never the letter-named destination
    EXPECT_EQ(french.dests[5], QString());

    // DE.CH leads to DE, which has special=no and no page keys, so the chapter comes from
    // docChapter: 0=3_1_ gives 3_1_Display. Page 1 is not listed there either and stays empty.
    TdocIndex swiss = loadDocumentationIndex(folder, 24, 3, {0, 1});
    EXPECT_EQ(swiss.pdf, getNoticePdfPath(folder, 24, QStringLiteral("DE")));
    EXPECT_EQ(swiss.dests[0], QStringLiteral("3_1_Display")); // from docChapter
    EXPECT_EQ(swiss.dests[1], QString());

    // The notice and the PDF are reported apart: with a notice but no PDF in the language,
    // noticeFound is true and the path is empty. Model 25 has no notice file at all.
    TdocIndex english = loadDocumentationIndex(folder, 24, 1, {0}); // no English manual
    EXPECT_TRUE(english.noticeFound);
    EXPECT_TRUE(english.pdf.isEmpty());
    EXPECT_FALSE(loadDocumentationIndex(folder, 25, 0, {0}).noticeFound);
}

// A local version counts only with its PDF present, and the language goes through the notice's
// redirection first. An archive is wanted as soon as one language of a visible model differs from
// the server's version.
TEST(DocVersions, DifferingVersionsListTheirArchiveOnce)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    for (int model : {24, 25}) {
        writeFile(getNoticeIniPath(folder, model), "[DE.CH]\nequal=DE\n");
        writeFile(getNoticePdfPath(folder, model, QStringLiteral("FR")), "%PDF");
        writeFile(getNoticePdfPath(folder, model, QStringLiteral("DE")), "%PDF");
    }
    writeFile(folder + QStringLiteral("/JOVpagersDocVersion.ini"),
              "[JOVpagersDoc_24]\nFR=3\nDE=2\n[JOVpagersDoc_25]\nFR=1\n");
    // The local list has no DE.CH key; the notice sends language 3 to DE, whose version is 2. A
    // result of -1 means that there is no local manual.
    EXPECT_EQ(readLocalDocVersion(folder, 24, 3), 2); // through DE
    EXPECT_EQ(readLocalDocVersion(folder, 24, 1), -1); // no English manual

    // Same versions everywhere they exist, the rest absent on both sides.
    IniFile same = iniOf("[JOVpagersDoc_24]\nFR=3\nDE=2\nDE.CH=2\nzip=a.zip\n[JOVpagersDoc_25]\nFR=1\nzip=a.zip\n");
    // The server's DE.CH=2 is compared with the local version found through DE, also 2, so the
    // redirected language causes no download. Model 25 has a German PDF but no German version in
    // either list, which counts as equal.
    EXPECT_TRUE(docFilesToInstall(folder, same, {24, 25}).isEmpty());
    // Both models name the same archive: one download.
    IniFile newer = iniOf("[JOVpagersDoc_24]\nFR=4\nDE=2\nDE.CH=2\nzip=a.zip\n[JOVpagersDoc_25]\nFR=2\nzip=a.zip\n");
    // Model 24 has FR 4 against 3 and model 25 has FR 2 against 1, so each asks for a.zip and the
    // list must drop the repeat.
    EXPECT_EQ(docFilesToInstall(folder, newer, {24, 25}), QStringList{"a.zip"});
    EXPECT_TRUE(docFilesToInstall(folder, newer, {}).isEmpty()); // no visible model
}

TEST(DocVersions, InstallationFromTheServer)
{
    jovtest::TempEnv env;
    QTemporaryDir certs;
    jovtest::HttpsServer server(certs.path());
    ASSERT_TRUE(server.started());
    THttpClient client;
    // The test server's certificate is accepted only through this CA file; the client without it,
    // at the end of the test, gets no list.
    client.extraCaFile = server.caFile();
    QTemporaryDir docs;
    server.setFile(QStringLiteral("documentation/JOVpagersDocVersion.ini"), "[JOVpagersDoc_24]\nFR=1\nzip=d24.zip\n");
    // b.exe is stored before a.exe so that the expected run order, a then b, proves sorting by
    // name and not archive order.
    server.setFile(QStringLiteral("documentation/d24.zip"),
                   jovtest::makeZip({{"JOVpagersDoc/b.exe", "#!/bin/sh\n"}, {"JOVpagersDoc/a.exe", "#!/bin/sh\n"}}, true));
    // The entry's path climbs out of the extraction folder with .., which must get the whole
    // archive refused.
    server.setFile(QStringLiteral("documentation/evil.zip"), jovtest::makeZip({{"../JOVpagersDoc/x.exe", "x"}}));

    QStringList files;
    ASSERT_TRUE(hasNewDoc(client, server.baseAddress(), docs.path(), {24}, files));
    EXPECT_EQ(files, QStringList{"d24.zip"});

    QStringList ran;
    // Stands in for starting an installer: it records the program's file name with the two numbers
    // it is given, and true reports success.
    const auto run = [&](const QString &program, int index, int count) {
        ran << QStringLiteral("%1 %2/%3").arg(QFileInfo(program).fileName()).arg(index).arg(count);
        return true;
    };
    EXPECT_TRUE(installNewDoc(client, server.baseAddress(), files, run));
    EXPECT_EQ(ran, (QStringList{"a.exe 1/1", "b.exe 2/1"}));
    // Success empties the caller's list, which is why the loop below fills it again on each pass.
    EXPECT_TRUE(files.isEmpty());

    // An archive that fails or is refused: nothing runs.
    for (const char *bad : {"missing.zip", "evil.zip", "../d24.zip"}) {
        // The good d24.zip comes first each time, so an empty record shows that no program starts
        // before every archive has been fetched and accepted. The three bad names cover a failed
        // download, an entry that leaves the folder and an archive name that does so itself.
        ran.clear();
        files = QStringList{QStringLiteral("d24.zip"), QLatin1String(bad)};
        EXPECT_FALSE(installNewDoc(client, server.baseAddress(), files, run)) << bad;
        EXPECT_TRUE(ran.isEmpty()) << bad;
    }
    // No list on the server: no new documentation.
    THttpClient untrusting;
    // The list on the server is still there and would announce d24.zip; only the missing CA file
    // makes the request fail, and that failure must read as nothing new.
    EXPECT_FALSE(hasNewDoc(untrusting, server.baseAddress(), docs.path(), {24}, files));
    // The temporary folders are gone.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("JOVpagersDoc")}, QDir::Dirs).isEmpty());
}
