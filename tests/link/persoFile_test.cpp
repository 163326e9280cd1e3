// Personalisation files: written by the program and read back, the rules of
// the data lines, every refusal (which must leave the device untouched),
// the encodings a file may come in, and saving that fails.
#include "link/persoFile.h"
#include "link/persoFileBinding.h"
#include "persoFileFixture.h"

#include "device/vorlo.h"
#include "link/vorlo.h"
#include "link/xsdValidation.h"
#include "platform/programVersion.h"
#include "platform/safeFiles.h"
#include "support/syncedFolders.h"
#include "texts/applicationTexts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using fixture::PersoText;
using fixture::imageBytes;

namespace {

// A kill right before a save's rename: while this names a file, the rename
// of the test program below ends the process instead of renaming onto it.
const char *g_killAtRenameOnto = nullptr;
// Differs from the 0 with which the child ends when its save returns, so the parent can tell that
// the rename was reached.
constexpr int killedBeforeRename = 77;

// Called by both replacements below before the real function. It compares the last part of the
// path, so the test can name the file without knowing its temporary folder.
void killIfRenamingOnto(const char *to)
{
    // Outside the kill test the name is null and renames go straight through.
    if (!g_killAtRenameOnto || !to)
        return;
    // For "/tmp/x/killed.vorloIOT" this leaves "killed.vorloIOT"; a name without a slash is
    // compared whole.
    const char *slash = std::strrchr(to, '/');
    // _exit runs no destructors or exit handlers, so a temporary file stays on the disk as it
    // would after a real kill.
    if (std::strcmp(slash ? slash + 1 : to, g_killAtRenameOnto) == 0)
        _exit(killedBeforeRename);
}

} // namespace

// A definition in the program itself comes before the C library's when the dynamic linker resolves
// the name, so a library's calls to rename arrive here too. It needs C linkage to carry the same
// symbol name.
extern "C" int rename(const char *from, const char *to)
{
    using Rename = int (*)(const char *, const char *);
    // RTLD_NEXT finds the next definition after this one, the C library's. Calling rename by name
    // here would call this function again without end.
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    killIfRenamingOnto(to);
    return real(from, to);
}

// The same for the call that takes folder descriptors and flags. Both are replaced so that the
// kill works whichever of the two a save uses. Descriptors and flags pass on unchanged.
extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    using Renameat2 = int (*)(int, const char *, int, const char *, unsigned int);
    static const Renameat2 real = reinterpret_cast<Renameat2>(dlsym(RTLD_NEXT, "renameat2"));
    killIfRenamingOnto(to);
    return real(fromFolder, from, toFolder, to, flags);
}

namespace {

// Makes a device of the class that fits the model's CPU; the WPFAS model has a class of its own
// among the ATXMega ones. The model's CPU must be one of the three families listed.
std::unique_ptr<TVorlo> deviceFor(TSoftMode model)
{
    std::unique_ptr<TVorlo> device;
    switch (softModeCPUs[model]) {
    case CPU_ATMega:
        device = std::make_unique<TVorloATMega>();
        break;
    case CPU_ATXMega:
        if (model == SMVorloWPFAS)
            device = std::make_unique<TVorloWPF_AS>();
        else
            device = std::make_unique<TVorloATXMega>();
        break;
    case CPU_STM32:
        device = std::make_unique<TVorloSTM32>();
        break;
    }
    // The class follows from the CPU, the exact model is set afterwards; reading it back shows
    // that the class accepted it.
    device->setSoftMode(model);
    EXPECT_EQ(device->softMode(), model);
    return device;
}

// Every byte of the array set to a pattern that differs from address to
// address (also past the image size).
void fillPattern(TVorlo &device, int seed)
{
    auto &bytes = device.EEPROM()->bytes();
    // i * 7 alone would repeat every 256 addresses; i / 251 breaks that. With seed 3, address 0
    // gets 3 and address 256 gets 1792 + 1 + 3, which is 4 in a byte. A line stored 256 bytes off
    // is therefore noticed.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = quint8(i * 7 + i / 251 + size_t(seed));
}

// Gives each test a temporary folder of its own, so files left by one test cannot change another.
class PersoFileTest : public ::testing::Test
{
protected:
    // Builds the name without creating anything, which the tests for missing files and folders
    // depend on.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Returns the path so that the call can stand inside a load. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value. A second call with the same name
    // writes the same file.
    QString write(const QByteArray &text, const char *name = "perso.vorlo3r2")
    {
        const QString file = path(name);
        EXPECT_TRUE(fixture::writeFile(file, text));
        return file;
    }

    // Removes the folder and its contents when the test ends.
    QTemporaryDir m_dir;
};

} // namespace

// ------------------------------------------------------------ round trips

struct RoundTripCase {
    TSoftMode model;
    // Bytes expected in each data line of the written file, the last one excepted.
    int lineLength;
};

// The file fixture is already a Test, so the parameter comes from the interface class;
// TestWithParam would bring in Test a second time.
class PersoFileRoundTrip : public PersoFileTest, public ::testing::WithParamInterface<RoundTripCase>
{
};

// Saves a patterned image, checks the lines in the file itself, then loads it into a second
// device. Looking at the file as well catches a writer and a reader that are wrong in the same
// way.
TEST_P(PersoFileRoundTrip, ReadsBackByteExact)
{
    const RoundTripCase c = GetParam();
    auto source = deviceFor(c.model);
    fillPattern(*source, c.model);
    const int size = source->EEPROM()->E2P_size();
    const QString file = path("roundtrip");
    ASSERT_TRUE(savePersoFile(file, *source->EEPROM(), QStringLiteral("Europe/Paris")).ok());

    // The lines: one per page length from address 0, the last one shorter.
    const auto root = loadPersoFileRev2(file);
    ASSERT_FALSE(root.isNull());
    const TXMLJOVpagerEEPROM lines = root.Perso().Perso_content().Content_E2P();
    // The division rounds up. Model 3 has 8,576 bytes in lines of 32: 8607 / 32 gives 268 lines,
    // the last at 267 * 32 = 0x2160 with 8576 - 8544 = 32 bytes.
    ASSERT_EQ(lines.count(), (size + c.lineLength - 1) / c.lineLength);
    const int last = lines.count() - 1;
    EXPECT_EQ(lines.getData(0).Ad(), QStringLiteral("0x00000000"));
    EXPECT_EQ(lines.getData(0).Lg(), QString::asprintf("0x%02X", c.lineLength));
    EXPECT_EQ(lines.getData(last).Ad(), QString::asprintf("0x%08X", last * c.lineLength));
    EXPECT_EQ(lines.getData(last).Lg(), QString::asprintf("0x%02X", size - last * c.lineLength));

    // A separate device, so the bytes compared below can come from the file alone.
    auto target = deviceFor(c.model);
    const TPersoFileResult result = loadPersoFile(file, *target);
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    EXPECT_TRUE(result.reason.isEmpty());
    EXPECT_EQ(target->TimeZone(), QStringLiteral("Europe/Paris"));
    QByteArray expected = imageBytes(*source);
    // The source was filled past its image size, but the file carries just the image; the loader
    // leaves zeros behind it.
    expected.replace(size, expected.size() - size, QByteArray(expected.size() - size, '\0'));
    EXPECT_EQ(imageBytes(*target), expected);
}

INSTANTIATE_TEST_SUITE_P(OneModelPerFamily, PersoFileRoundTrip,
                         ::testing::Values(RoundTripCase{SMVorlo3r2, 32}, RoundTripCase{SMVorlo3_128ti, 128},
                                           RoundTripCase{SMVorloWPFAS, 128}, RoundTripCase{SMVorloIOT, 128},
                                           RoundTripCase{SMVorloButton, 128}));

// The label names the model as the program shows it: the name given, else
// the program's own name of the model, never the model table's spelling.
TEST_F(PersoFileTest, TheLabelNamesTheModelAsShown)
{
    // An empty `given` asks for the program's own name of the model.
    struct Case {
        TSoftMode model;
        QString given;
        QString label;
    };
    const Case cases[] = {
        {SMVorloIOT, QString(), QStringLiteral("Personnalisation pour \"Vorlo Vesk IoT\"")},
        {SMVorloVesk, QString(), QStringLiteral("Personnalisation pour \"Vorlo Vesk\"")},
        {SMVorloButton, QString(), QStringLiteral("Personnalisation pour \"Vorlo Button\"")},
        {SMVorloButton, QStringLiteral("Bouton Vorlo"), QStringLiteral("Personnalisation pour \"Bouton Vorlo\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // Saving needs an image but no device, so the image is created directly for the model.
        const auto image = TVorloE2P::create(c.model);
        const QString file = path("label");
        ASSERT_TRUE(savePersoFile(file, *image, QString(), c.given).ok());
        // readPersoFile hands over the file's parts without a device, among them the label, which
        // is compared here.
        TPersoFileContent content;
        ASSERT_TRUE(readPersoFile(file, image->E2P_size(), content).ok());
        EXPECT_EQ(content.libelle, c.label);
    }
}

// Looks at the written file twice: as raw text, for what a parser would hide (the comment, the
// indentation), and then through the schema and the reader, for the values.
TEST_F(PersoFileTest, WritesTheDocumentedFileForModel0)
{
    const auto image = TVorloE2P::create(SMVorlo3r1);
    ASSERT_EQ(image->E2P_size(), 7744);
    const QString file = path("model0");
    ASSERT_TRUE(savePersoFile(file, *image, QString()).ok());

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\""));
    EXPECT_TRUE(text.contains("<!--JOVWORKS, fichier personnalisation / customization file-->"));
    // One element per line.
    EXPECT_TRUE(text.contains("\n  <appli>\n"));
    // Both spellings of an empty element mean the same in XML, so either is accepted.
    EXPECT_TRUE(text.contains("<timeZone/>") || text.contains("<timeZone></timeZone>"));

    const auto root = loadPersoFileRev2(file);
    ASSERT_FALSE(root.isNull());
    EXPECT_TRUE(validatePersoFileRev2(root.xml()));
    EXPECT_EQ(root.Appli().Nom(), jov::platform::programVersion().productName);
    EXPECT_EQ(root.Appli().Version(), persoFileProgramVersion());
    // Matches, for example, "4.02.1 build 17", with or without the leading letter.
    EXPECT_TRUE(root.Appli().Version().contains(QRegularExpression(QStringLiteral(R"(^ß?\d+\.\d\d\.\d+ build \d+$)"))))
        << root.Appli().Version().toStdString();
    const TXMLCustomizationDescription perso = root.Perso();
    // The product identifier is not the model number: model 0 has 2, while in the other tests
    // model 3 has 1 and model 4 has 5.
    EXPECT_EQ(perso.Produit().Id(), 2u);
    EXPECT_TRUE(perso.Perso_def().Complet());
    EXPECT_EQ(perso.Perso_def().Libelle(), QStringLiteral("Personnalisation pour \"Vorlo III\""));
    // Saved with an empty time zone, the file still has the element.
    EXPECT_TRUE(perso.Perso_def().hasTimeZone());
    const TXMLJOVpagerEEPROM lines = perso.Perso_content().Content_E2P();
    // 7744 / 32 is exactly 242, so the last line is a full one: it starts at 241 * 32 = 7712, or
    // 0x1E20, and its 32 bytes take 64 digits.
    ASSERT_EQ(lines.count(), 242);
    EXPECT_EQ(lines.getData(241).Ad(), QStringLiteral("0x00001E20"));
    EXPECT_EQ(lines.getData(241).Lg(), QStringLiteral("0x20"));
    EXPECT_EQ(lines.getData(241).text().size(), 64);
}

// ------------------------------------------------------------- data lines

struct LinesCase {
    // Used as the test's name, so letters and digits without spaces.
    const char *name;
    QList<fixture::Line> lines;
    // Bytes expected at addresses; every other byte is 0.
    QList<std::pair<int, quint8>> bytes;
};

class PersoFileLines : public PersoFileTest, public ::testing::WithParamInterface<LinesCase>
{
};

// What an accepted file may contain: lines in any address order, empty lines, digits beyond the
// declared length, and bytes past the image, which are dropped. A line of 4 bytes at 0x217F, the
// last address, stores its first byte, 0xA1, and nothing of the other three.
TEST_P(PersoFileLines, StoresWhatTheLinesSay)
{
    const LinesCase &c = GetParam();
    PersoText perso;
    perso.lines = c.lines;
    auto device = deviceFor(SMVorlo3r2);
    // The device starts full of a pattern, so the zeros expected below show that loading clears
    // each byte no line gives.
    fillPattern(*device, 1);
    const TPersoFileResult result = loadPersoFile(write(fixture::text(perso)), *device);
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    // Covers the whole array, not just the model's image, so a byte stored past the image would
    // fail the comparison.
    QByteArray expected(TVorloE2P::E2P_MAXSIZE, '\0');
    for (const auto &[adr, value] : c.bytes)
        expected[adr] = char(value);
    EXPECT_EQ(imageBytes(*device), expected);
}

// Model 3's image holds 8,576 bytes: the last address is 0x217F.
INSTANTIATE_TEST_SUITE_P(
    Model3, PersoFileLines,
    ::testing::Values(
        LinesCase{"OneLineAt16",
                  {{"0x00000010", "0x10", "0102030405060708090A0B0C0D0E0FFF"}},
                  {{16, 1}, {17, 2}, {18, 3}, {19, 4}, {20, 5}, {21, 6}, {22, 7}, {23, 8}, {24, 9}, {25, 10},
                   {26, 11}, {27, 12}, {28, 13}, {29, 14}, {30, 15}, {31, 0xFF}}},
        LinesCase{"LastAddressStoresOneByte", {{"0x0000217F", "0x04", "A1B2C3D4"}}, {{0x217F, 0xA1}}},
        LinesCase{"LinesSideBySide",
                  {{"0x00000022", "0x02", "3344"}, {"0x00000020", "0x02", "1122"}, {"0x00000024", "0x01", "55"}},
                  {{0x20, 0x11}, {0x21, 0x22}, {0x22, 0x33}, {0x23, 0x44}, {0x24, 0x55}}},
        LinesCase{"EmptyLinesAtOneAddress",
                  {{"0x00000030", "0x00", ""}, {"0x00000030", "0x01", "66"}, {"0x00000030", "0x00", ""}},
                  {{0x30, 0x66}}},
        LinesCase{"PastTheImageDropped", {{"0x00002180", "0x01", "77"}, {"0xFFFFFFFF", "0x02", "8888"}}, {}},
        LinesCase{"TextBeyondLgIgnored", {{"0x00000000", "0x01", "5566"}}, {{0, 0x55}}},
        LinesCase{"EmptyLine", {{"0x00000005", "0x00", ""}}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- refusals

struct RefusalCase {
    const char *name;
    // A function rather than a finished text, so each file is built when its own case runs; one of
    // them is larger than the size limit.
    std::function<QByteArray()> text;
    TPersoFileError error;
};

class PersoFileRefusal : public PersoFileTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// Loads one refused file into a device with known bytes and a known time zone, and expects both
// unchanged. A loader that stored lines while still checking later ones would fail here.
TEST_P(PersoFileRefusal, LeavesTheDeviceUntouched)
{
    const RefusalCase &c = GetParam();
    auto device = deviceFor(SMVorlo3r2);
    fillPattern(*device, 9);
    device->setTimeZone(QStringLiteral("Before/Zone"));
    const QByteArray before = imageBytes(*device);

    const TPersoFileResult result = loadPersoFile(write(c.text()), *device);
    EXPECT_EQ(result.error, c.error) << result.reason.toStdString();
    EXPECT_FALSE(result.reason.isEmpty());
    // Both kinds of error in these cases show the same general text; the details are in `reason`.
    EXPECT_EQ(result.message(), getApplicationString(68));
    EXPECT_EQ(imageBytes(*device), before);
    EXPECT_EQ(device->TimeZone(), QStringLiteral("Before/Zone"));
}

namespace {

// Starts from the default file, which loads, and applies one change, so the refusal can be put
// down to that change.
QByteArray with(const std::function<void(PersoText &)> &change)
{
    PersoText perso;
    change(perso);
    return fixture::text(perso);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Model3, PersoFileRefusal,
    ::testing::Values(
        RefusalCase{"Incomplete", [] { return with([](PersoText &p) { p.complet = "0"; }); }, XPF_ERROR},
        RefusalCase{"LowerCaseDigit",
                    [] { return with([](PersoText &p) { p.lines = {{"0x00000000", "0x01", "ab"}}; }); }, XPF_ERROR},
        RefusalCase{"NoLine", [] { return with([](PersoText &p) { p.lines.clear(); }); }, XPF_ERROR},
        RefusalCase{"IdentifierZero", [] { return with([](PersoText &p) { p.id = "0"; }); }, XPF_ERROR},
        RefusalCase{"ElementsOutOfOrder",
                    [] { return with([](PersoText &p) { p.timeZoneFirst = true; }); }, XPF_ERROR},
        RefusalCase{"NoAd", [] { return with([](PersoText &p) { p.lines = {{QString(), "0x01", "00"}}; }); },
                    XPF_ERROR},
        RefusalCase{"NoLg", [] { return with([](PersoText &p) { p.lines = {{"0x00000000", QString(), "00"}}; }); },
                    XPF_ERROR},
        RefusalCase{"LgWithoutDigits",
                    [] { return with([](PersoText &p) { p.lines = {{"0x00000000", "0x", "00"}}; }); }, XPF_ERROR},
        RefusalCase{"AdPast32Bits",
                    [] { return with([](PersoText &p) { p.lines = {{"0x100000000", "0x01", "00"}}; }); },
                    XPF_ERROR},
        RefusalCase{"FewerBytesThanLg",
                    [] { return with([](PersoText &p) { p.lines = {{"0x00000000", "0x03", "01020"}}; }); },
                    XPF_ERROR},
        RefusalCase{"BadLineAfterGoodOnes",
                    [] {
                        return with([](PersoText &p) {
                            // The first line is good and the second claims far more bytes than its
                            // text holds. The first must not reach the device either, so the lines
                            // have to be checked before any is stored.
                            p.lines = {{"0x00000000", "0x02", "0102"}, {"0x00000010", "0xFFFFFFFF", "00"}};
                        });
                    },
                    XPF_ERROR},
        // Each address is given by one line: a file whose lines cover an
        // address twice says two things of one byte.
        RefusalCase{"TwoLinesAtOneAddress",
                    [] {
                        return with([](PersoText &p) {
                            // The two lines at 0x80 are not neighbours in the file, so comparing
                            // each line with the one before it would not find the clash.
                            p.lines = {{"0x00000080", "0x02", "0102"}, {"0x00000000", "0x01", "00"},
                                       {"0x00000080", "0x02", "4142"}};
                        });
                    },
                    XPF_ERROR},
        RefusalCase{"LineOverlappingTheNext",
                    [] {
                        return with([](PersoText &p) {
                            // Two bytes from 0x0F cover 0x0F and 0x10, and 0x10 was already given
                            // by the line before.
                            p.lines = {{"0x00000010", "0x02", "0102"}, {"0x0000000F", "0x02", "0304"}};
                        });
                    },
                    XPF_ERROR},
        RefusalCase{"LineInsideAnother",
                    [] {
                        return with([](PersoText &p) {
                            // The first line covers 0x20 = 32 bytes, 0x00 to 0x1F; the second
                            // gives its last byte again.
                            p.lines = {{"0x00000000", "0x20", QString(64, u'0')}, {"0x0000001F", "0x01", "AA"}};
                        });
                    },
                    XPF_ERROR},
        RefusalCase{"OverlapPastTheImage",
                    [] {
                        return with([](PersoText &p) {
                            // Bytes at these addresses would be dropped, as they lie past 0x217F,
                            // but the overlap at 0x3001 is refused all the same.
                            p.lines = {{"0x00003000", "0x02", "0102"}, {"0x00003001", "0x01", "03"}};
                        });
                    },
                    XPF_ERROR},
        RefusalCase{"UnknownIdentifier", [] { return with([](PersoText &p) { p.id = "999"; }); }, XPF_UNKNOWNMODEL},
        RefusalCase{"NoProductIdentifier", [] { return with([](PersoText &p) { p.id = "65535"; }); },
                    XPF_UNKNOWNMODEL},
        RefusalCase{"NotXml", [] { return QByteArray("JOV personalisation\n"); }, XPF_ERROR},
        RefusalCase{"Empty", [] { return QByteArray(); }, XPF_ERROR},
        RefusalCase{"Truncated", [] { return fixture::text(PersoText{}).left(300); }, XPF_ERROR},
        RefusalCase{"OtherRoot",
                    [] { return fixture::text(PersoText{}).replace("<JOV>", "<JOW>").replace("</JOV>", "</JOW>"); },
                    XPF_ERROR},
        RefusalCase{"DocumentType",
                    [] {
                        // The entity is declared but not used anywhere in the text, so it is the
                        // document type itself that has to be refused.
                        return fixture::text(PersoText{}).replace(
                            "<JOV>", "<!DOCTYPE JOV [<!ENTITY zone SYSTEM \"file:///etc/hostname\">]>\n<JOV>");
                    },
                    XPF_ERROR},
        RefusalCase{"TooManyAttributes",
                    [] {
                        // a0 to a99 are distinct names, so the element is still well formed and
                        // just the number of attributes is wrong.
                        QByteArray attributes;
                        for (int i = 0; i < 100; ++i)
                            attributes += " a" + QByteArray::number(i) + "=\"\"";
                        return fixture::text(PersoText{}).replace("<appli>", "<appli" + attributes + ">");
                    },
                    XPF_ERROR},
        RefusalCase{"TooLarge",
                    [] {
                        // The comment alone is as long as the limit, and the rest of the file
                        // takes it over. The XML stays well formed, so size is the one reason to
                        // refuse it.
                        return fixture::text(PersoText{}).replace(
                            "<JOV>", "<!--" + QByteArray(int(persoFileMaxSize), ' ') + "-->\n<JOV>");
                    },
                    XPF_ERROR}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PersoFileTest, RefusesAFileOfAnotherModelNamingIt)
{
    auto device = deviceFor(SMVorlo3r2);
    fillPattern(*device, 3);
    const QByteArray before = imageBytes(*device);
    PersoText perso;
    // An identifier the program knows but which belongs to another model, unlike 999 in the cases
    // above. It gets its own error, and fileModel lets the message name the right model.
    perso.id = "5"; // model 4
    const TPersoFileResult result = loadPersoFile(write(fixture::text(perso)), *device);
    EXPECT_EQ(result.error, XPF_OTHERMODEL);
    EXPECT_EQ(result.fileModel, int(SMVorloWP128));
    EXPECT_EQ(result.message(),
              QStringLiteral("Le fichier est un fichier de personnalisation pour \"VorloWP-128\" !"));
    EXPECT_EQ(imageBytes(*device), before);
}

// A path where nothing was created and an empty path give the same error, so the caller need not
// check for an empty name first.
TEST_F(PersoFileTest, MissingFile)
{
    auto device = deviceFor(SMVorlo3r2);
    const TPersoFileResult result = loadPersoFile(path("absent"), *device);
    EXPECT_EQ(result.error, XPF_NOFILE);
    EXPECT_EQ(result.message(), QStringLiteral("Fichier inexistant !"));
    EXPECT_EQ(loadPersoFile(QString(), *device).error, XPF_NOFILE);
}

// Something else than a personalisation is named for what it is: bytes
// that are no XML at all, a folder, a named pipe (never opened, so never
// waited on).
TEST_F(PersoFileTest, FilesOfAnotherKindAreNamedForWhatTheyAre)
{
    // Left uninitialised because the loop below writes each byte.
    QByteArray noise(1024 * 1024, Qt::Uninitialized);
    // A fixed start value gives the same noise in each run, so a failure can be repeated.
    quint32 state = 12345;
    for (char &c : noise) {
        // Unsigned arithmetic wraps modulo 2^32, as this generator needs. The top byte is taken
        // because the low bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    const QString pipe = path("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char *name;
        QString file;
        const char *reason;
    } cases[] = {
        {"random bytes", write(noise, "noise.vorlo3r2"), "is not an XML file"},
        {"a text", write("JOV;perso;1\n", "text.vorlo3r2"), "is not an XML file"},
        {"a folder", path("folder"), "is not a regular file"},
        {"a pipe", pipe, "is not a regular file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto device = deviceFor(SMVorlo3r2);
        const QByteArray before = imageBytes(*device);
        const TPersoFileResult result = loadPersoFile(c.file, *device);
        EXPECT_EQ(result.error, XPF_ERROR);
        // The reason tells the kinds apart, while the message stays the general one.
        EXPECT_TRUE(result.reason.contains(QLatin1String(c.reason))) << result.reason.toStdString();
        EXPECT_EQ(result.message(), getApplicationString(68));
        EXPECT_EQ(imageBytes(*device), before);
    }
}

// --------------------------------------------------------------- encodings

TEST_F(PersoFileTest, ReadsEveryEncodingAlike)
{
    PersoText perso;
    // The accented letters exist in Latin-1, so one text can be written in each of the encodings
    // below, and a wrong decoding changes them.
    perso.libelle = QStringLiteral("Personnalisation été");
    perso.timeZone = QStringLiteral("Zone à l'est");
    // The second line ends exactly at the image's end: 0x2170 + 16 = 0x2180.
    perso.lines = {{"0x00000000", "0x03", "C0FFEE"}, {"0x00002170", "0x10", "000102030405060708090A0B0C0D0E0F"}};
    // The body has no declaration, so each variant can put its own in front.
    const QString body = QString::fromUtf8(fixture::text(perso, fixture::NoDeclaration));
    const auto declared = [&](const char *encoding) {
        // The encoding name is filled in before the body is added, so a percent sign in the body
        // could not be taken for a placeholder.
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(QLatin1String(encoding)) + body;
    };
    const auto encode = [](QStringEncoder::Encoding encoding, const QString &text, bool bom) {
        QStringEncoder encoder(encoding, bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        return QByteArray(encoder.encode(text));
    };
    // Some entries disagree with themselves or say too little: Latin-1 bytes without a
    // declaration, which are not valid UTF-8, and UTF-8 bytes declared as utf-16. For windows-1252
    // toLatin1 gives the right bytes, because the accented letters used here have the same codes
    // in both.
    const QList<std::pair<const char *, QByteArray>> files = {
        {"utf-8, no declaration", body.toUtf8()},
        {"utf-8, CR LF", QString(body).replace("\n", "\r\n").toUtf8()},
        {"utf-8 declared", declared("UTF-8").toUtf8()},
        {"utf-8 with a mark", "\xEF\xBB\xBF" + declared("utf-8").toUtf8()},
        {"iso-8859-1 declared", declared("ISO-8859-1").toLatin1()},
        {"iso-8859-1, no declaration", body.toLatin1()},
        {"utf-16 LE with a mark", encode(QStringEncoder::Utf16LE, declared("utf-16"), true)},
        {"utf-16 BE with a mark, CR LF",
         encode(QStringEncoder::Utf16BE, declared("UTF-16").replace("\n", "\r\n"), true)},
        {"utf-16 LE without a mark", encode(QStringEncoder::Utf16LE, declared("UTF-16"), false)},
        {"utf-16 declared on utf-8 text", declared("utf-16").toUtf8()},
        {"windows-1252 declared", declared("windows-1252").toLatin1()},
    };
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        auto device = deviceFor(SMVorlo3r2);
        TPersoFileContent content;
        const TPersoFileResult result = readPersoFile(write(bytes), device->EEPROM()->E2P_size(), content);
        ASSERT_TRUE(result.ok()) << result.reason.toStdString();
        EXPECT_EQ(content.libelle, perso.libelle);
        EXPECT_EQ(content.timeZone, perso.timeZone);
        EXPECT_EQ(content.image.left(3), QByteArray("\xC0\xFF\xEE"));
        // toHex writes small letters, hence the spelling here; the file itself has capitals.
        EXPECT_EQ(content.image.mid(0x2170, 16).toHex(), QByteArray("000102030405060708090a0b0c0d0e0f"));
    }
}

// ------------------------------------------------------------------ saving

TEST_F(PersoFileTest, AFailedSaveIsReportedAndKeepsThePreviousFile)
{
    auto device = deviceFor(SMVorloIOT);
    const QString file = path("previous.vorloIOT");
    ASSERT_TRUE(fixture::writeFile(file, "previous contents"));
    // Gives an empty array when the file cannot be opened, so a vanished file fails the
    // comparisons too.
    const auto contents = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // A full disk: writes past 4 KiB fail.
    {
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error that the save can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered; with the hard one left as it was, the process may raise
        // it again.
        struct rlimit small = old;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const TPersoFileResult result = savePersoFile(file, *device->EEPROM(), QString());
        // Limit and handler are put back before the checks, so that output from the test is not
        // cut off as well.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(result.error, XPF_WRITEERROR);
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(result.message(), QStringLiteral("Erreur lors de l'écriture du fichier !"));
    }
    EXPECT_EQ(contents(), QByteArray("previous contents"));
    // No other visible file may remain in the folder after the failed save.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"previous.vorloIOT"});

    // A folder in the way, a folder that does not exist, no name.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    // A file cannot be renamed onto a folder, so the save fails at its end and the folder must
    // still be there.
    EXPECT_EQ(savePersoFile(path("folder"), *device->EEPROM(), QString()).error, XPF_WRITEERROR);
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    EXPECT_EQ(savePersoFile(path("none/perso"), *device->EEPROM(), QString()).error, XPF_WRITEERROR);
    EXPECT_EQ(savePersoFile(QString(), *device->EEPROM(), QString()).error, XPF_WRITEERROR);

    // Then a save that works replaces the file, and its folder reaches the
    // disk after the rename.
    jovtest::clearSyncedFolders();
    EXPECT_TRUE(savePersoFile(file, *device->EEPROM(), QString()).ok());
    EXPECT_TRUE(contents().startsWith("<?xml"));
    // The list is compared with the canonical path, because the temporary folder's path may lead
    // through symbolic links.
    EXPECT_EQ(jovtest::syncedFolders(), QStringList{QFileInfo(m_dir.path()).canonicalFilePath()});
}

// A save killed between writing its temporary file and renaming it leaves
// only a name the program recognises, never a whole file under a random
// name; the next save in that folder removes it.
TEST_F(PersoFileTest, AKilledSaveLeavesARecognisedNameThatTheNextSaveRemoves)
{
    auto device = deviceFor(SMVorloIOT);
    fillPattern(*device, 3);
    const QString file = path("killed.vorloIOT");
    ASSERT_TRUE(fixture::writeFile(file, "previous contents"));
    // Twice, so that the second save, although killed too, finds the first one's leftover to
    // remove.
    for (int kill = 0; kill < 2; ++kill) {
        // The child works on a copy of the memory: the name it sets for the kill stays null in the
        // parent, whose own saves go through.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAtRenameOnto = "killed.vorloIOT";
            savePersoFile(file, *device->EEPROM(), QString());
            // Reached when the save came back without being killed. It ends the child before it
            // can run the rest of the test, and its 0 fails the parent's check.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS has a meaning just after a normal exit, so WIFEXITED is asked first; a child
        // ended by a signal fails here as well.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == killedBeforeRename) << status;
    }
    const QDir folder(m_dir.path());
    // Hidden and system entries are listed too, since a temporary name may begin with a dot.
    // Sorting by name gives the last comparison a fixed order.
    const auto files = [&folder] { return folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); };
    QStringList leftovers = files();
    // removeOne returns false when the name is not there, so this also checks that the file itself
    // still exists.
    EXPECT_TRUE(leftovers.removeOne("killed.vorloIOT"));
    // The second killed save already removed the first one's.
    EXPECT_EQ(leftovers.size(), 1) << leftovers.join(' ').toStdString();
    for (const QString &name : std::as_const(leftovers))
        EXPECT_TRUE(jov::platform::isSaveTemporaryName(name)) << name.toStdString();
    QFile previous(file);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), QByteArray("previous contents"));

    // The next save there, of any file, clears them.
    EXPECT_TRUE(savePersoFile(path("other.vorloIOT"), *device->EEPROM(), QString()).ok());
    // The save of another file cleared the leftover and kept the file that was there before.
    EXPECT_EQ(files(), QStringList({"killed.vorloIOT", "other.vorloIOT"}));
}
