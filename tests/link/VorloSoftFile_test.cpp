/*
 * Checks how an XML firmware file is loaded into a flash image, refused when something in it is
 * wrong, and written back. Most tests build a file in a temporary folder, load it through the
 * fixture's loader object, then compare the result code, the properties and the bytes stored.
 * Handlers set on the loader before a load decide which application of the file is taken. A load
 * fills the buffer with 0xFF before data lines are stored, so the tests count the other bytes to
 * prove that nothing extra was written. The save tests load a file first, because a save takes the
 * properties from the loaded file and the bytes from the buffer it is given.
 */
#include "device/constAndDef.h"
#include "link/VorloSoftFile.h"
#include "link/xsdValidation.h"
#include "platform/sha1.h"
#include "platform/xml.h"
#include "support/softFileFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <vector>

using fixture::App;
using fixture::File;
using fixture::dataFile;

namespace {

// GoogleTest builds a new fixture for each test, so tests share neither files nor loader state.
// Within one test the same loader and buffer serve several loads: handlers stay set until
// replaced, and the bytes of the previous load stay until the next one overwrites them.
class SoftFileTest : public ::testing::Test
{
protected:
    // The main window's checks for a model; the firmware name is not checked here.
    void useModel(TSoftMode model)
    {
        // The handlers hold the model by value, so they remain usable after this method returns
        // and for every later load of the test.
        soft.onTestId = [model](TVorloSoftFile *, quint32 id) { return softFileIdFitsModel(id, model); };
        soft.onTestCpuName = [model](TVorloSoftFile *, const QString &cpu) { return softFileCpuFitsModel(cpu, model); };
    }

    // With the default name each call writes to the same path, so a path returned earlier then
    // leads to the newer contents. A test that needs two files at once must give a name.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("f.JOVsoftrev3"))
    {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function
        // returning a QString does not allow.
        EXPECT_TRUE(fixture::writeFile(path, bytes));
        return path;
    }
    QString write(const File &f) { return write(fixture::text(f)); }

    // The result code goes to the fixture's error field, so a test can read it after either
    // outcome. A size below the real buffer length shows where the loader stops.
    bool load(const QString &path, quint32 size = flashBufferSize)
    {
        return soft.load(path, buffer.data(), size, error);
    }

    // After a load this is the number of stored bytes other than 0xFF. A data byte that is itself
    // 0xFF cannot be told from the fill, so expected counts leave such bytes out: C0FFEE counts as
    // 2.
    int notFF() const
    {
        return int(std::count_if(buffer.begin(), buffer.end(), [](quint8 b) { return b != 0xFF; }));
    }

    // The bytes are copied, so the result does not change with a later load. The range is not
    // checked against the buffer; callers pass addresses inside it.
    QByteArray bytesAt(quint32 adr, int count) const
    {
        return QByteArray(reinterpret_cast<const char *>(buffer.data() + adr), count);
    }

    QTemporaryDir dir;
    // Not 0xFF, so that the fill is seen.
    std::vector<quint8> buffer = std::vector<quint8>(flashBufferSize, 0x00);
    // Starts with no handler set, which accepts any application. The properties and the error
    // reason read from it belong to its latest load.
    TVorloSoftFile soft;
    // XSF_NOFILE is for a path that cannot be opened as a file, XSF_ERROR for content that cannot
    // be read or breaks the format. XSF_NOCOMPATIBLE is for a readable file whose applications are
    // refused, whose identifier does not match, or whose data does not fit the buffer.
    TSoftFileError error = XSF_OK;
};

} // namespace

TEST_F(SoftFileTest, StoredFilesOfEachFamilyLoadByteExactly)
{
    struct Case {
        const char *file;
        TSoftMode model;
        quint32 refVorlo;
        const char *softName;
        std::vector<std::pair<quint32, QByteArray>> bytes;
        // The end of the last data line in file order, not the highest address. For the first two
        // files it is 0x5 although they also store bytes at 0xFFF8.
        quint32 lastAdr;
    };
    const QByteArray atmega0 = QByteArray::fromHex("0C94000056781234");
    const std::vector<std::pair<quint32, QByteArray>> atmega = {
        {0x0000, atmega0}, {0x0100, QByteArray::fromHex("AB0C")}, {0xFFF8, QByteArray::fromHex("DEADBEEF")}};
    // The 16 bytes at 0x20000 end in 0xFF, so they add 15 to the expected count, and the byte at
    // 0x10 makes it 16.
    const std::vector<std::pair<quint32, QByteArray>> atxmega = {
        {0x20000, QByteArray::fromHex("00112233445566778899AABBCCDDEEFF")}, {0x10, QByteArray::fromHex("01")}};
    const std::vector<std::pair<quint32, QByteArray>> stm32 = {
        {0x000000, QByteArray::fromHex("20004000080001C5")},
        {0x0FFFF0, QByteArray::fromHex("0102030405060708090A0B0C0D0E0F10")},
        {0x102000, QByteArray::fromHex("7E")}};
    const Case cases[] = {
        {"vorlo3r2.JOVsoftrev2", SMVorlo3r2, 1, "Vorlo3-r2", atmega, 0x5},
        {"vorlo3r2.JOVsoftrev3", SMVorlo3r2, 1, "Vorlo3-r2", atmega, 0x5},
        // Two applications; the second (old identifier 18) is the model's.
        {"vorloWP128.JOVsoftrev2", SMVorloWP128, 18, "VorloWP-128", atxmega, 0x10},
        {"vorloWP128.JOVsoftrev3", SMVorloWP128, 18, "VorloWP-128", atxmega, 0x10},
        {"vorloIOT.JOVsoftrev2", SMVorloIOT, 25, "VorloIOT", stm32, 0x102000},
        {"vorloIOT.JOVsoftrev3", SMVorloIOT, 25, "VorloIOT", stm32, 0x102000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Zeros count as bytes other than 0xFF, so a load that skipped the fill would fail the
        // count below instead of passing on what the previous case left.
        std::fill(buffer.begin(), buffer.end(), 0);
        useModel(c.model);
        soft.onTestSoftName = [](TVorloSoftFile *, const QString &) { return true; };
        ASSERT_TRUE(load(dataFile(c.file))) << soft.errorReason().toStdString();
        EXPECT_EQ(error, XSF_OK);
        EXPECT_EQ(soft.refVorlo(), c.refVorlo);
        EXPECT_EQ(soft.softName(), c.softName);
        EXPECT_EQ(soft.cpu(), softModeCPUSignatures[c.model]);
        EXPECT_EQ(soft.fileName(), dataFile(c.file));
        int expectedNotFF = 0;
        for (const auto &[adr, bytes] : c.bytes) {
            EXPECT_EQ(bytesAt(adr, int(bytes.size())).toHex(), bytes.toHex()) << std::hex << adr;
            expectedNotFF += int(std::count_if(bytes.begin(), bytes.end(), [](char b) { return quint8(b) != 0xFF; }));
        }
        // The listed bytes must be the only ones stored. For the files with two applications this
        // also shows that no data of the application passed over reached the buffer.
        EXPECT_EQ(notFF(), expectedNotFF);
        EXPECT_EQ(soft.lastAdrProgFlash(), c.lastAdr);
        EXPECT_EQ(soft.JOVeventsString(), QStringLiteral("1§%Mise sous tension§$7§%Batterie faible & alarme"));
    }
}

TEST_F(SoftFileTest, PropertiesComeFromTheChosenApplication)
{
    File f;
    f.apps[0].version = "2.0beta3";
    f.apps[0].contentE2P = "E2P data";
    f.apps[0].id = "70000"; // read as 16 bits
    // The handler is needed even though it accepts everything: without one the identifier is not
    // read and refVorlo stays at 0xFFFFFFFF.
    soft.onTestId = [](TVorloSoftFile *, quint32) { return true; };
    ASSERT_TRUE(load(write(f))) << soft.errorReason().toStdString();
    // 70000 - 65536 = 4464: the upper bits are dropped and the file is still accepted.
    EXPECT_EQ(soft.refVorlo(), 70000u & 0xFFFF);
    EXPECT_EQ(soft.version(), "2.0beta3");
    EXPECT_TRUE(soft.betaVersion());
    EXPECT_EQ(soft.softRef(), "JOV-V3R2");
    EXPECT_EQ(soft.bootStart(), 0xF000u);
    EXPECT_EQ(soft.bootEnd(), 0xFFFFu);
    EXPECT_EQ(soft.flashSize(), 64u);
    EXPECT_EQ(soft.bootFlashSize(), 4u);
    EXPECT_EQ(soft.persoBaudrate(), 57600u);
    EXPECT_EQ(soft.flashPageSize(), 256u);
    EXPECT_EQ(soft.hourStart(), 0x5Au);
    EXPECT_EQ(soft.e2pPageSize(), 32u);
    EXPECT_EQ(soft.softMark(), "V3R2-0321");
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(soft.getE2pMark(quint8(i)), QStringLiteral("M%1").arg(i));
    // The marks are numbered from 1 to 5; an index on either side gives an empty string and not an
    // error.
    EXPECT_EQ(soft.getE2pMark(0), QString());
    EXPECT_EQ(soft.getE2pMark(6), QString());
    EXPECT_EQ(soft.ctrleVorloAdr(), 0x10u);
    EXPECT_EQ(soft.fusesLength(), 3);
    EXPECT_EQ(soft.fuses(), "0xFFD9E4");
    EXPECT_EQ(soft.locks(), "0xFC");
    EXPECT_EQ(soft.eepromPersoStart(), 0u);
    EXPECT_EQ(soft.eepromPersoStop(), 0x1E3Fu);
    EXPECT_EQ(soft.logoStart(), 0x1000u);
    EXPECT_EQ(soft.logoEnd(), 0x10FFu);
    EXPECT_EQ(soft.flashBaudrate(), 115200u);
    EXPECT_EQ(soft.languageStart(), 0x100u);
    EXPECT_EQ(soft.languageStop(), 0x1FFu);
    EXPECT_EQ(soft.contentE2P(), "E2P data");
    // One string carries the whole event list: §% stands between a number and its text, and §$
    // between two events.
    EXPECT_EQ(soft.JOVeventsString(), QStringLiteral("1§%Démarrage§$2§%Arrêt"));
    EXPECT_EQ(soft.activeApplication().name(), "Vorlo3-r2");
}

// A window with one end missing is treated as no window: both getters give 0 and the load still
// succeeds. An empty element is therefore valid here, unlike an empty e2petape_perso, which fails
// the load.
TEST_F(SoftFileTest, LanguageWindowNeedsBothEnds)
{
    struct Case {
        const char *start, *stop;
        quint32 expectedStart, expectedStop;
    };
    const Case cases[] = {{"0x00000100", "", 0, 0}, {"", "0x00000100", 0, 0}, {"", "", 0, 0}, {"0x10", "0x20", 0x10, 0x20}};
    for (const Case &c : cases) {
        File f;
        f.apps[0].languagesStart = c.start;
        f.apps[0].languagesStop = c.stop;
        ASSERT_TRUE(load(write(f))) << c.start << "/" << c.stop << ": " << soft.errorReason().toStdString();
        EXPECT_EQ(soft.languageStart(), c.expectedStart);
        EXPECT_EQ(soft.languageStop(), c.expectedStop);
    }
}

TEST_F(SoftFileTest, TestEventsAreAskedInOrderAndChooseTheFirstFit)
{
    File f;
    f.apps = {App{}, App{}, App{}};
    f.apps[1].id = "5";
    f.apps[1].cpu = "0x1E9842";
    f.apps[1].nom = "VorloWP-128";
    f.apps[1].lines = {{"0x00000020", "C0FFEE"}};
    // The second and third applications differ only in their data, so both would pass the
    // handlers. The bytes at 0x20 and the log together show that the search ends at the first fit.
    f.apps[2] = f.apps[1];
    f.apps[2].lines = {{"0x00000030", "BAD0"}};
    QStringList log;
    soft.onTestNumApp = [&](TVorloSoftFile *s, quint32 i) {
        EXPECT_EQ(s, &soft);
        log << QStringLiteral("app %1").arg(i);
        return true;
    };
    soft.onTestId = [&](TVorloSoftFile *, quint32 id) {
        log << QStringLiteral("id %1").arg(id);
        return id == 5;
    };
    soft.onTestCpuName = [&](TVorloSoftFile *, const QString &cpu) {
        log << "cpu " + cpu;
        return true;
    };
    soft.onTestSoftName = [&](TVorloSoftFile *, const QString &name) {
        log << "name " + name;
        return true;
    };
    ASSERT_TRUE(load(write(f)));
    // A refusal ends the questions for that application: 0 fails on its identifier, so its
    // processor and name are not asked. Application 1 passes all four, and application 2 does not
    // appear at all.
    EXPECT_EQ(log.join(", "), "app 0, id 1, app 1, id 5, cpu 0x1E9842, name VorloWP-128");
    EXPECT_EQ(soft.refVorlo(), 5u);
    EXPECT_EQ(bytesAt(0x20, 3).toHex(), "c0ffee");
    EXPECT_EQ(notFF(), 2);
}

// The result code depends on which handler turned the applications down. A refusal by name gives
// XSF_NOCOMPATIBLE, a refusal by number, before anything of the application is looked at, gives
// XSF_ERROR.
TEST_F(SoftFileTest, ResultWhenNoApplicationIsChosen)
{
    File f;
    f.apps = {App{}, App{}};
    const QString path = write(f);
    const auto reject = [](TVorloSoftFile *, const QString &) { return false; };

    soft.onTestSoftName = reject;
    EXPECT_FALSE(load(path));
    EXPECT_EQ(error, XSF_NOCOMPATIBLE);
    // The name of a refused application stays readable after the failed load, so a caller can tell
    // what the file was for.
    EXPECT_EQ(soft.softName(), "Vorlo3-r2");

    // The name handler that refuses is still set, but it is not reached once the number is
    // refused.
    soft.onTestNumApp = [](TVorloSoftFile *, quint32) { return false; };
    EXPECT_FALSE(load(path));
    EXPECT_EQ(error, XSF_ERROR);
    EXPECT_EQ(notFF(), 0);
    EXPECT_TRUE(soft.activeApplication().isNull());
}

TEST_F(SoftFileTest, UnsetEventsAccept)
{
    ASSERT_TRUE(load(write(File{})));
    // No identifier was asked for: "any model".
    EXPECT_EQ(soft.refVorlo(), 0xFFFFFFFFu);
    // Name and processor still follow the chosen application (saveSoft writes them).
    EXPECT_EQ(soft.cpu(), "0x1E9802");
    EXPECT_EQ(soft.softName(), "Vorlo3-r2");
    EXPECT_EQ(soft.version(), "3.21");
}

// The same body is written in three encodings with the identifier computed once. A loader that
// hashed the raw bytes of the file, or the name in the file's encoding, would refuse the Latin-1
// and UTF-16 forms.
TEST_F(SoftFileTest, FilesInOtherEncodingsLoadAlike)
{
    // Accented name and version: they enter the identifier as UTF-8
    // whatever the file's own encoding.
    File f;
    f.apps[0].nom = QString::fromUtf8("Vorlo3-r2 é");
    f.apps[0].version = QString::fromUtf8("3.21 « spécial »");
    const QByteArray utf8 = fixture::text(f);
    // Cut at the root element, so that each form gets a declaration naming its own encoding.
    const QString body = QString::fromUtf8(utf8.mid(utf8.indexOf("<JOV>")));
    QStringEncoder toLatin1(QStringEncoder::Latin1);
    // The declaration says only UTF-16 and not the byte order, so the byte order mark is what
    // tells the parser that the text is little endian.
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + QByteArray(toLatin1(body));
    const QByteArray utf16 = toUtf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n") + body);
    for (const QByteArray &bytes : {utf8, latin1, utf16}) {
        ASSERT_TRUE(load(write(bytes))) << soft.errorReason().toStdString();
        EXPECT_EQ(soft.softName(), f.apps[0].nom);
        EXPECT_EQ(soft.version(), f.apps[0].version);
        EXPECT_EQ(soft.JOVeventsString(), QStringLiteral("1§%Démarrage§$2§%Arrêt"));
        EXPECT_EQ(bytesAt(0x100, 1).toHex(), "a5");
    }
}

// Identifiers and models do not pair one to one. Both 18 and 5 fit SMVorloWP128, and 19 fits two
// models, while 12 fits SMVorlo3r2 but not SMVorloVesk.
TEST(SoftFileModelChecks, IdentifierAndProcessorOfTheModel)
{
    struct IdCase {
        quint32 id;
        TSoftMode model;
        bool fits;
    };
    const IdCase ids[] = {
        {1, SMVorlo3r2, true},      {12, SMVorlo3r2, true},      {13, SMVorloWP, true},
        {14, SMVorloWPs, true},     {18, SMVorloWP128, true},    {5, SMVorloWP128, true},
        {19, SMVorloVeskSFX, true}, {22, SMVorloVeskSFX, true},  {19, SMVorloVesk, true},
        {12, SMVorloVesk, false},   {10, SMVorloIOT, true},      {25, SMVorloIOT, true},
        {25, SMVorloIOTlite, false}, {5, SMVorlo3r2, false},     {65535, SMVorloVesk2, true},
    };
    for (const IdCase &c : ids)
        EXPECT_EQ(softFileIdFitsModel(c.id, c.model), c.fits) << c.id << " for model " << int(c.model);
    EXPECT_TRUE(softFileCpuFitsModel("0x1E9842", SMVorloWP128));
    EXPECT_TRUE(softFileCpuFitsModel("0x14762402", SMVorloButton));
    EXPECT_FALSE(softFileCpuFitsModel("0x1E9842", SMVorlo3r2));
    // The signature is compared as text, case included, so lower-case hex digits make a known
    // processor a mismatch.
    EXPECT_FALSE(softFileCpuFitsModel("0x1e9842", SMVorloWP128));
}

TEST_F(SoftFileTest, DataLinesOverlapInAnyOrder)
{
    File f;
    // Lines need not be in address order. The lone 7 is stored as 07 at 0x21 over the 02 of the
    // first line, so it adds no byte: 5 + 1 = 6 in the count below.
    f.apps[0].lines = {{"0x00000020", "0102030405"}, {"0x00000010", "AA"}, {"0x00000021", "7"}, {"0x00000040", ""}};
    ASSERT_TRUE(load(write(f))) << soft.errorReason().toStdString();
    EXPECT_EQ(bytesAt(0x20, 5).toHex(), "0107030405"); // the later line wins; a lone digit is a byte
    EXPECT_EQ(bytesAt(0x10, 1).toHex(), "aa");
    EXPECT_EQ(notFF(), 6);
    EXPECT_EQ(soft.lastAdrProgFlash(), 0x3Fu); // an empty last line: its address minus one
}

TEST_F(SoftFileTest, DataLinesAtTheEndOfTheBuffer)
{
    struct Case {
        const char *ad, *text;
        TSoftFileError expected;
        quint32 lastAdr;
    };
    // The last address of the buffer is 0x102000. A line must fit whole: 5A5 is two bytes, so it
    // does not fit there. A line that does not fit reports its own start as the last address, and
    // 0xFFFFFFFF must not wrap round to the start of the buffer.
    const Case cases[] = {
        {"0x00102000", "5A", XSF_OK, 0x102000},
        {"0x00101FFF", "5A5B", XSF_OK, 0x102000},
        {"0x00102000", "5A5B", XSF_NOCOMPATIBLE, 0x102000},
        {"0x00102000", "5A5", XSF_NOCOMPATIBLE, 0x102000},
        {"0x00102001", "5A", XSF_NOCOMPATIBLE, 0x102001},
        {"0xFFFFFFFF", "5A", XSF_NOCOMPATIBLE, 0xFFFFFFFF},
        {"0x0000000000102000", "5A", XSF_OK, 0x102000}, // leading zeros
        {"0x100000000", "5A", XSF_ERROR, 0},            // more than 32 bits
        {"0x", "5A", XSF_ERROR, 0},
    };
    for (const Case &c : cases) {
        File f;
        f.apps[0].lines = {{"0x00000000", "01"}, {c.ad, c.text}};
        EXPECT_EQ(load(write(f)), c.expected == XSF_OK) << c.ad << " " << c.text;
        EXPECT_EQ(error, c.expected) << c.ad << " " << c.text << ": " << soft.errorReason().toStdString();
        if (c.expected != XSF_ERROR) {
            EXPECT_EQ(soft.lastAdrProgFlash(), c.lastAdr) << c.ad;
        }
        // The first line is stored in every case; a refused line stores nothing.
        EXPECT_EQ(buffer[0], 0x01);
        // An odd digit count rounds up to a byte, and the 1 is the byte of the first line. For
        // 5A5B this gives 1 + (4 + 1) / 2 = 3.
        EXPECT_EQ(notFF(), c.expected == XSF_OK ? 1 + int(strlen(c.text) + 1) / 2 : 1) << c.ad;
    }
    // A smaller buffer ends earlier.
    std::fill(buffer.begin(), buffer.end(), 0);
    File f;
    f.apps[0].lines = {{"0x00000010", "01"}};
    EXPECT_FALSE(load(write(f), 0x10));
    EXPECT_EQ(error, XSF_NOCOMPATIBLE);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.begin() + 0x10, [](quint8 b) { return b == 0xFF; }));
    EXPECT_EQ(buffer[0x10], 0x00); // beyond bufferSize: untouched
}

TEST_F(SoftFileTest, BrokenFilesGiveTheirErrorResult)
{
    const QByteArray good = fixture::text(File{});
    // Changes the application before the text is made, so the identifier fits the changed content
    // and the load fails for the intended reason and not for a mismatch.
    const auto withApp = [](const std::function<void(App &)> &change) {
        File f;
        change(f.apps[0]);
        return fixture::text(f);
    };
    // Changes the finished text and leaves the identifier as it was. This is how the cases with a
    // changed digit, name or attribute order reach the identifier check.
    const auto replaced = [&good](const char *from, const char *to) {
        QByteArray t = good;
        return t.replace(from, to);
    };
    struct Case {
        const char *name;
        QByteArray bytes;
        TSoftFileError expected;
        // Bytes other than 0xFF left in the buffer after the failure. Lines ahead of a bad line
        // stay stored and those after it are not, so 0102 leaves 2 while the later 04 is missing.
        // A wrong identifier leaves none.
        int storedBytes;
    };
    const Case cases[] = {
        {"empty file", "", XSF_ERROR, 0},
        {"not XML", "JOVsoft firmware\n", XSF_ERROR, 0},
        {"truncated", good.left(good.size() / 2), XSF_ERROR, 0},
        {"wrong root", replaced("<JOV>", "<JOVX>").replace("</JOV>", "</JOVX>"), XSF_ERROR, 0},
        {"document type", "<!DOCTYPE JOV [<!ENTITY e \"x\">]>" + good.mid(good.indexOf("<JOV>")), XSF_ERROR, 0},
        {"schema violation", withApp([](App &a) { a.lines[0].second = "0a"; }), XSF_ERROR, 0},
        {"ten applications", [] { File f; f.apps = QList<App>(10, App{}); return fixture::text(f); }(), XSF_ERROR, 0},
        {"no e2petape_perso", withApp([](App &a) { a.e2petapePerso = QString(); }), XSF_ERROR, 0},
        {"empty e2petape_perso", withApp([](App &a) { a.e2petapePerso = ""; }), XSF_ERROR, 0},
        {"0x alone", withApp([](App &a) { a.bootStart = "0x"; }), XSF_ERROR, 0},
        {"more than 32 bits", withApp([](App &a) { a.hourStart = "0x123456789"; }), XSF_ERROR, 0},
        {"address missing",
         withApp([](App &a) { a.lines = {{"0x00000000", "0102"}, {QString(), "03"}, {"0x00000010", "04"}}; }),
         XSF_ERROR, 2},
        {"line past the buffer",
         withApp([](App &a) { a.lines = {{"0x00000000", "0102"}, {"0x00102001", "03"}, {"0x00000010", "04"}}; }),
         XSF_NOCOMPATIBLE, 2},
        {"data digit changed", replaced(">0102030405060708<", ">0102030405060709<"), XSF_NOCOMPATIBLE, 0},
        {"name changed", replaced("<nom>Vorlo3-r2</nom>", "<nom>Vorlo3-r3</nom>"), XSF_NOCOMPATIBLE, 0},
        {"attribute order changed", replaced("<data ad=\"0x00000100\" lg=\"0x01\">", "<data lg=\"0x01\" ad=\"0x00000100\">"),
         XSF_NOCOMPATIBLE, 0},
        {"identifier in upper case",
         withApp([](App &a) { a.uniqueID = fixture::expectedUniqueId(a).toUpper(); }), XSF_NOCOMPATIBLE, 0},
    };
    for (const Case &c : cases) {
        // With zeros beforehand, an expected count of 0 proves that the buffer is filled with 0xFF
        // even when the file is empty or is not XML.
        std::fill(buffer.begin(), buffer.end(), 0);
        EXPECT_FALSE(load(write(c.bytes))) << c.name;
        EXPECT_EQ(error, c.expected) << c.name << ": " << soft.errorReason().toStdString();
        EXPECT_FALSE(soft.errorReason().isEmpty()) << c.name;
        EXPECT_EQ(notFF(), c.storedBytes) << c.name;
    }
}

TEST_F(SoftFileTest, MissingFilesAndHugeFiles)
{
    EXPECT_FALSE(load(QString()));
    EXPECT_EQ(error, XSF_NOFILE);
    EXPECT_EQ(notFF(), 0);
    EXPECT_EQ(soft.refVorlo(), 0xFFFFFFFFu);
    EXPECT_FALSE(load(dir.filePath("none.JOVsoftrev3")));
    EXPECT_EQ(error, XSF_NOFILE);
    EXPECT_FALSE(load(dir.path()));
    EXPECT_EQ(error, XSF_NOFILE);

    QFile huge(dir.filePath("huge.JOVsoftrev3"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(fixture::text(File{}));
    // One byte above the limit. The added zero bytes would also break the parsing with the same
    // result code, so the reason text is checked to show that the size was the cause.
    ASSERT_TRUE(huge.resize(softFileParseLimits().maxBytes + 1)); // sparse
    huge.close();
    EXPECT_FALSE(load(huge.fileName()));
    EXPECT_EQ(error, XSF_ERROR);
    EXPECT_TRUE(soft.errorReason().contains("larger")) << soft.errorReason().toStdString();

    // A root with 100,000 attributes (about 1 MB) is refused before parsing
    // (the parser would take minutes over it).
    QByteArray hostile = "<?xml version=\"1.0\"?>\n<JOV";
    // The names differ, a0 to a99999, since repeated attribute names would make the text malformed
    // and hide the limit being tested.
    for (int i = 0; i < 100000; ++i)
        hostile += " a" + QByteArray::number(i) + "=\"1\"";
    hostile += "/>\n";
    EXPECT_FALSE(load(write(hostile)));
    EXPECT_EQ(error, XSF_ERROR);
    EXPECT_TRUE(soft.errorReason().contains("attributes")) << soft.errorReason().toStdString();
    EXPECT_EQ(notFF(), 0);

    // Null buffer: nothing is written anywhere.
    EXPECT_TRUE(soft.load(write(File{}), nullptr, 0, error) == false);
    // With no room at all, the first data line already fails to fit, hence the same result as for
    // a line past the end.
    EXPECT_EQ(error, XSF_NOCOMPATIBLE);
}

TEST_F(SoftFileTest, IndentationDoesNotChangeTheIdentifier)
{
    File indented;
    File flat;
    flat.indent = false;
    const auto idOf = [](const QByteArray &text) {
        auto doc = jov::platform::xml::Document::parse(text);
        return TXMLJOV_Pager_Applications_rev3(doc->root()).getSoft(0).getProductTheoricUniqueId();
    };
    QByteArray tabs = fixture::text(indented);
    // The first step turns the line ends into CR LF followed by blanks, and the second puts bare
    // line feeds ahead of each data line, so the text mixes both kinds.
    tabs.replace("\n", "\r\n\t \t").replace("<data", "\n\n    <data");
    const QString expected = fixture::expectedUniqueId(App{});
    EXPECT_EQ(idOf(fixture::text(indented)), expected);
    EXPECT_EQ(idOf(fixture::text(flat)), expected);
    EXPECT_EQ(idOf(tabs), expected);
    // The identifiers above come from a parsed tree; loading the same texts shows that the one
    // computed while reading agrees.
    EXPECT_TRUE(load(write(tabs))) << soft.errorReason().toStdString();
    EXPECT_TRUE(load(write(flat))) << soft.errorReason().toStdString();

    // The identifier covers the 16-bit value of the product identifier.
    App big;
    big.id = "70000";
    File f;
    f.apps = {big};
    EXPECT_EQ(idOf(fixture::text(f)), fixture::expectedUniqueId(big));
}

// The identifier is computed while the file is read, line by line; it must
// be the one computed over the whole tree: the content_flash element as the
// XML library writes it, without tabs and line breaks, from its first
// "<data" to its first "</content_flash>".
TEST_F(SoftFileTest, IdentifierWhileReadingIsTheWholeTreeOne)
{
    // The reference computation: the SHA-1, in hex, of the UTF-8 header fields followed by the cut
    // flash text. The order of the fields is part of the identifier, so changing it would make
    // existing files fail to load.
    const auto treeIdentifier = [](const QByteArray &text) {
        auto doc = jov::platform::xml::Document::parse(text);
        const auto app = TXMLJOV_Pager_Applications_rev3(doc->root()).getSoft(0);
        QByteArray flash = app.flashContent().node().serialize();
        // Removed before the search, so a tag split by a tab counts too: <da, tab, ta inside a
        // comment becomes <data, and the cut starts there.
        flash.replace('\t', QByteArray()).replace('\r', QByteArray()).replace('\n', QByteArray());
        // The search is on text and not on elements. A <data inside a comment starts the cut, and
        // a closing tag inside a comment ends it, leaving the lines after it out of the
        // identifier.
        if (const qsizetype first = flash.indexOf("<data"); first >= 0) {
            flash.remove(0, first);
            if (const qsizetype close = flash.indexOf("</content_flash>"); close >= 0)
                flash.truncate(close);
        }
        const TXMLProduct_rev3 p = app.product();
        const QString head = QStringLiteral("JOVsoft") + app.name() + app.version() + p.ref() + p.cpu()
                             + p.softmark() + QString::number(app.productId());
        return QString::fromLatin1(jov::platform::sha1Hex(head.toUtf8() + flash));
    };
    struct Case {
        const char *name;
        QByteArray from, to;
    };
    const Case cases[] = {
        {"plain", "", ""},
        {"a comment naming a line before the first", "<content_flash>", "<content_flash><!-- <data ad=\"0x1\"> -->"},
        {"a closing tag in a comment between lines", "</data>", "</data>\n<!--</content_flash> the rest is not counted-->"},
        {"a processing instruction between lines", "</data>", "</data><?note <data?>"},
        {"character data inside a line", ">0102030405060708<", "><![CDATA[0102]]>030405060708<"},
        {"a comment inside a line", ">0102030405060708<", ">0102<!-- x\ty -->030405060708<"},
        {"character references", ">0102030405060708<", ">&#48;102030405060708<"},
        {"a namespace declaration on a line", "<data ad=", "<data xmlns=\"\" ad="},
        {"a line split by tabs in a comment", "<content_flash>", "<content_flash><!--<da\tta-->"},
        {"blanks around every line", "<data", " \r\n\t<data"},
    };
    App app;
    // The identifier does not cover its own element, so it can be computed with this mark in place
    // and put in afterwards.
    app.uniqueID = QStringLiteral("PLACE");
    File f;
    f.apps = {app};
    const QByteArray base = fixture::text(f);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = base;
        if (!QByteArray(c.from).isEmpty()) {
            ASSERT_TRUE(text.contains(c.from));
            // Only the first occurrence is changed, so the other data lines keep their plain form.
            text.replace(text.indexOf(c.from), QByteArray(c.from).size(), c.to);
        }
        const QString id = treeIdentifier(text);
        text.replace("PLACE", id.toLatin1());
        EXPECT_TRUE(load(write(text))) << soft.errorReason().toStdString();
        EXPECT_EQ(soft.activeApplication().getProductTheoricUniqueId(), id);
        // Comments, CDATA sections and character references inside a line change the identifier
        // but not the data: &#48; is the digit 0, and the same eight bytes come out.
        EXPECT_EQ(bytesAt(0, 8), QByteArray::fromHex("0102030405060708"));
        // Another identifier is refused.
        text.replace(id.toLatin1(), QByteArray(40, 'a'));
        EXPECT_FALSE(load(write(text)));
        EXPECT_EQ(error, XSF_NOCOMPATIBLE);
    }

    // The identifier of a stored file, as the program has always computed it.
    EXPECT_TRUE(load(dataFile("vorlo3r2.JOVsoftrev3"))) << soft.errorReason().toStdString();
    // A fixed value, because the test's own computation uses the same XML and SHA-1 code as the
    // program and would not notice a change there.
    EXPECT_EQ(soft.activeApplication().getProductTheoricUniqueId(), QStringLiteral("73d52c43d6731c1f5fe19b10bee1c9bfd60af1ed"));
}

TEST_F(SoftFileTest, SavedFileLoadsToTheSameBufferAndIdentifier)
{
    for (const char *name : {"vorloIOT.JOVsoftrev3", "vorloWP128.JOVsoftrev2"}) {
        SCOPED_TRACE(name);
        TVorloSoftFile first;
        // Passes over applications with identifier 1. Having a handler also makes the loader read
        // the identifier, so that the save writes the real one.
        first.onTestId = [](TVorloSoftFile *, quint32 id) { return id != 1; };
        ASSERT_TRUE(first.load(dataFile(name), buffer.data(), flashBufferSize, error));
        const std::vector<quint8> original = buffer;
        const QString saved = dir.filePath("saved.JOVsoftrev3");
        ASSERT_TRUE(first.saveSoft(saved, buffer.data(), flashBufferSize, error)) << first.errorReason().toStdString();
        EXPECT_EQ(error, XSF_OK);

        // A separate object, so that a property which the save dropped cannot be hidden by what
        // the first one still holds.
        TVorloSoftFile second;
        second.onTestId = first.onTestId;
        std::fill(buffer.begin(), buffer.end(), 0);
        ASSERT_TRUE(second.load(saved, buffer.data(), flashBufferSize, error)) << second.errorReason().toStdString();
        // Blocks of only 0xFF are left out of the file; the fill at the start of the load brings
        // them back.
        EXPECT_TRUE(buffer == original);
        const QString uniqueId = second.activeApplication().product().UniqueID();
        EXPECT_EQ(uniqueId.size(), 40);
        EXPECT_EQ(uniqueId, second.activeApplication().getProductTheoricUniqueId());
        // The braced list needs member pointers of one type, so the numeric getters are here and
        // the string getters in the next loop. A new getter has to be added to the list of its
        // type to be covered.
        for (auto get : {&TVorloSoftFile::bootStart, &TVorloSoftFile::bootEnd, &TVorloSoftFile::flashSize,
                         &TVorloSoftFile::bootFlashSize, &TVorloSoftFile::persoBaudrate, &TVorloSoftFile::flashPageSize,
                         &TVorloSoftFile::e2pPageSize, &TVorloSoftFile::flashBaudrate, &TVorloSoftFile::hourStart,
                         &TVorloSoftFile::ctrleVorloAdr, &TVorloSoftFile::refVorlo, &TVorloSoftFile::eepromPersoStart,
                         &TVorloSoftFile::eepromPersoStop, &TVorloSoftFile::logoStart, &TVorloSoftFile::logoEnd,
                         &TVorloSoftFile::languageStart, &TVorloSoftFile::languageStop})
            EXPECT_EQ((second.*get)(), (first.*get)());
        for (auto get : {&TVorloSoftFile::version, &TVorloSoftFile::softRef, &TVorloSoftFile::softMark,
                         &TVorloSoftFile::cpu, &TVorloSoftFile::fuses, &TVorloSoftFile::locks,
                         &TVorloSoftFile::contentE2P, &TVorloSoftFile::JOVeventsString})
            EXPECT_EQ((second.*get)(), (first.*get)());
        for (quint8 i = 1; i <= 5; ++i)
            EXPECT_EQ(second.getE2pMark(i), first.getE2pMark(i));
        EXPECT_EQ(second.fusesLength(), first.fusesLength());

        // Writing the loaded file again gives the same file.
        const QString again = dir.filePath("again.JOVsoftrev3");
        // What the first save normalises, such as number widths, must stay the same on a second
        // one, so the two files are compared byte by byte.
        ASSERT_TRUE(second.saveSoft(again, buffer.data(), flashBufferSize, error));
        QFile a(saved), b(again);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
    }
}

TEST_F(SoftFileTest, SavedFileLayout)
{
    File f;
    f.apps[0].contentE2P = "";
    f.apps[0].languagesStart = "";
    f.apps[0].hourStart = "0x5";
    f.events = {{"3", "Trois"}, {"65535", "Dernier §"}};
    ASSERT_TRUE(load(write(f)));
    // 40 bytes: blocks at 0, 16 (all 0xFF, left out) and 32 (8 bytes).
    std::vector<quint8> image(40, 0xFF);
    image[0] = 0x12;
    image[15] = 0xab;
    image[39] = 0x00;
    const QString path = dir.filePath("layout.JOVsoftrev3");
    // The image has nothing to do with the data lines of the loaded file; only the properties and
    // events come from there.
    ASSERT_TRUE(soft.saveSoft(path, image.data(), quint32(image.size()), error));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<JOV>\n  <softs>\n    <nom>"))
        << text.left(100).toStdString();
    // A block with any other byte is written whole, its 0xFF bytes included, and lg holds the real
    // length: 0x10 for the first block and 0x08 for the short last one.
    EXPECT_TRUE(text.contains("\n        <data ad=\"0x00000000\" lg=\"0x10\">12FFFFFFFFFFFFFFFFFFFFFFFFFFFFAB</data>\n"
                              "        <data ad=\"0x00000020\" lg=\"0x08\">FFFFFFFFFFFFFF00</data>\n      </content_flash>"))
        << text.toStdString();
    EXPECT_EQ(text.count("<data "), 2);
    // Numbers are written at a fixed width whatever the source had: 0x5 becomes 0x05, and
    // addresses get eight digits.
    EXPECT_TRUE(text.contains("<hourStart>0x05</hourStart>"));
    EXPECT_TRUE(text.contains("<bootStart>0x0000F000</bootStart>"));
    EXPECT_TRUE(text.contains("<e2petape_perso>0x00000010</e2petape_perso>"));
    EXPECT_TRUE(text.contains("<languagesE2PStart/>\n      <languagesE2PStop/>")); // one end missing: both empty
    EXPECT_FALSE(text.contains("content_E2P"));
    EXPECT_FALSE(text.contains("app="));
    EXPECT_TRUE(text.contains("<ref id=\"3\">Trois</ref>\n    <ref id=\"65535\">Dernier \xC2\xA7</ref>"));
    EXPECT_TRUE(text.contains("<id>65535</id>\n      <uniqueID>")); // no identifier read: all ones
    QString why;
    EXPECT_TRUE(validateSoftFileRev3(text, &why)) << why.toStdString();
}

TEST_F(SoftFileTest, BufferOfOnly0xFFWritesAFileThatDoesNotLoad)
{
    ASSERT_TRUE(load(write(File{})));
    // 4096 / 16 = 256 blocks, each left out of the file.
    std::vector<quint8> blank(4096, 0xFF);
    const QString path = dir.filePath("blank.JOVsoftrev3");
    ASSERT_TRUE(soft.saveSoft(path, blank.data(), quint32(blank.size()), error));
    EXPECT_EQ(error, XSF_OK);
    EXPECT_FALSE(load(path));
    EXPECT_EQ(error, XSF_ERROR); // no data line: the schema wants one
}

TEST_F(SoftFileTest, FailedSaveLeavesTheOldFile)
{
    ASSERT_TRUE(load(write(File{})));
    const QString path = dir.filePath("old.JOVsoftrev3");
    ASSERT_TRUE(fixture::writeFile(path, "old contents"));

    // The file system refuses to grow any file beyond 1 KiB while saving.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that saveSoft can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. An ordinary process may raise it again up to the hard limit,
    // but could not undo a lower hard limit.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 8192 bytes need 16384 hex digits, so the save is sure to pass the 1 KiB limit.
    std::vector<quint8> image(8192, 0x5A);
    const bool saved = soft.saveSoft(path, image.data(), quint32(image.size()), error);
    // The limit and the handler hold for the whole process. They are restored before the checks,
    // so that test output and later tests can write files normally.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(error, XSF_ERROR);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old contents");
    // The two are the file loaded at the start and the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left

    EXPECT_FALSE(soft.saveSoft(dir.filePath("no/such/folder.JOVsoftrev3"), image.data(), 16, error));
    EXPECT_EQ(error, XSF_ERROR);
    EXPECT_FALSE(soft.saveSoft(QString(), image.data(), 16, error));
    EXPECT_EQ(error, XSF_ERROR);
}

TEST_F(SoftFileTest, TheLargestRealFileFitsTheSizeBound)
{
    // Every line of the flash buffer written: the largest file the program
    // (or a tool writing the same layout) can make.
    ASSERT_TRUE(load(write(File{})));
    for (quint32 i = 0; i < flashBufferSize; ++i)
        buffer[i] = quint8(i % 255); // never a whole line of 0xFF
    const std::vector<quint8> image = buffer;
    const QString path = dir.filePath("full.JOVsoftrev3");
    ASSERT_TRUE(soft.saveSoft(path, buffer.data(), flashBufferSize, error)) << soft.errorReason().toStdString();
    // With the last address at 0x102000 this is 66,048 full lines and one of a single byte. A
    // larger buffer or a longer line layout may need a higher limit, or the program would refuse
    // files it wrote itself.
    EXPECT_LT(QFileInfo(path).size(), softFileParseLimits().maxBytes);
    std::fill(buffer.begin(), buffer.end(), 0);
    ASSERT_TRUE(load(path)) << soft.errorReason().toStdString();
    EXPECT_TRUE(buffer == image);
}

TEST_F(SoftFileTest, WholeFlashImageRoundTrip)
{
    ASSERT_TRUE(load(write(File{})));
    // Data at both ends of the buffer (the last block is one byte long),
    // 0xFF in between.
    std::fill(buffer.begin(), buffer.end(), 0xFF);
    for (quint32 i = 0; i < 0x10000; ++i) {
        // i * 7 alone repeats every 256 bytes; adding i / 256 makes neighbouring pages differ, so
        // a page stored at the wrong place is noticed.
        buffer[i] = quint8(i * 7 + i / 256);
        // Filled from the end backwards. The very last byte is 1 and not 0xFF, so its one-byte
        // block is written and the last address below is the end of the buffer.
        buffer[flashBufferSize - 1 - i] = quint8(i * 5 + 1);
    }
    const std::vector<quint8> image = buffer;
    const QString path = dir.filePath("whole.JOVsoftrev3");
    ASSERT_TRUE(soft.saveSoft(path, buffer.data(), flashBufferSize, error)) << soft.errorReason().toStdString();
    std::fill(buffer.begin(), buffer.end(), 0);
    ASSERT_TRUE(load(path)) << soft.errorReason().toStdString();
    EXPECT_TRUE(buffer == image);
    EXPECT_EQ(soft.lastAdrProgFlash(), flashBufferSize - 1);
    // Both runs have 0x10000 bytes at two hex digits each, 262,144 in total, and no block in them
    // is all 0xFF, so the file must be larger than that.
    EXPECT_GT(QFileInfo(path).size(), 2 * 0x10000 * 2);
}
