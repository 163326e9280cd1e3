/*
 * Checks how INI text becomes sections, keys and typed values, first from a string in memory and
 * then from files on disk. Both ways in lead to the same lookups, which ignore case and return the
 * caller's default when nothing matches. The file cases add the choice of encoding from the
 * leading bytes, and the refusal of missing or oversized files, which then behave as empty ones.
 */
#include "services/iniFile.h"
#include "support/tempenv.h"

#include <QFile>
#include <gtest/gtest.h>

using jov::services::IniFile;

namespace {

// A branding-like file as a Windows editor leaves it.
const char *const sample =
    "; distributor branding\r\n"
    "[Software]\r\n"
    "Name=JOVpagers Pro, édition \"spéciale\"\r\n"
    "path = C:\\Program Files\\JOV\\ \r\n"
    "quoted=\"  a, b ; c  \"\r\n"
    "single='x'\r\n"
    "half=\"open\r\n"
    "empty=\r\n"
    "name=second key of the same name\r\n"
    "no equal sign here\r\n"
    "[COMPANY]\r\n"
    "name = Vorlo Distribution\r\n"
    "install=1\r\n"
    "hex=$1F\r\n"
    "hex2=0x10\r\n"
    "neg=-3\r\n"
    "word=yes\r\n"
    "[software]\r\n"
    "extra=ignored: the first section of a name holds\r\n";

} // namespace

// The first of two equal names wins, for keys and sections alike, so extra in the second software
// section is out of reach. Blanks around a value go, and quotes go only as a matching pair: half
// keeps its single one.
TEST(IniFile, WindowsRulesForSectionsKeysAndValues)
{
    IniFile ini;
    ini.setText(QString::fromUtf8(sample));
    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"software", "NAME", "JOVpagers Pro, édition \"spéciale\""},
        {"SOFTWARE", "path", "C:\\Program Files\\JOV\\"},
        {"Software", "quoted", "  a, b ; c  "},
        {"Software", "single", "x"},
        {"Software", "half", "\"open"},
        {"Software", "empty", ""},
        {"company", "Name", "Vorlo Distribution"},
        {"software", "extra", "<default>"},
        {"software", "no equal sign here", "<default>"},
        {"missing", "name", "<default>"},
    };
    // The default is a text found nowhere in the sample, so a key present with an empty value can
    // be told from an absent one.
    for (const Case &c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_TRUE(ini.valueExists("SOFTWARE", "Empty"));
    EXPECT_TRUE(ini.sectionExists("Company"));
    EXPECT_EQ(ini.sections(), QStringList({"Software", "COMPANY"}));
    EXPECT_EQ(ini.keys("software"), QStringList({"Name", "path", "quoted", "single", "half", "empty"}));

    EXPECT_TRUE(ini.readBool("company", "install", false));
    // Both hexadecimal forms are read: $1F is 16 + 15 = 31 and 0x10 is 16. A word that is no
    // number gives the default, here 7.
    EXPECT_EQ(ini.readInteger("company", "hex", 0), 31);
    EXPECT_EQ(ini.readInteger("company", "hex2", 0), 16);
    EXPECT_EQ(ini.readInteger("company", "neg", 0), -3);
    EXPECT_EQ(ini.readInteger("company", "word", 7), 7);
    EXPECT_TRUE(ini.readBool("company", "word", true));
    EXPECT_FALSE(ini.readBool("company", "absent", false));
}

TEST(IniFile, FilesInTheirEncodingsAndRefusedFiles)
{
    jovtest::TempEnv env;
    // Writes raw bytes with no text translation, so line ends and encodings reach the disk as
    // given. The file closes when the lambda returns, before IniFile opens it.
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(env.path() + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Without a byte order mark the bytes are read as Windows-1252, where E9 is é and 80 is €. The
    // lone CR must also end the line and stay out of the value.
    const QString ansi = write("ansi.ini", "[s]\nk=caf\xE9 \x80\r");
    EXPECT_EQ(IniFile(ansi).readString("S", "K", {}), QString::fromUtf8("café €"));
    const QString utf8 = write("utf8.ini", "\xEF\xBB\xBF[s]\nk=caf\xC3\xA9");
    EXPECT_EQ(IniFile(utf8).readString("s", "k", {}), QString::fromUtf8("café"));
    // FF FE marks little-endian UTF-16, so each ASCII character is followed by a zero byte.
    QByteArray utf16("\xFF\xFE");
    for (char c : QByteArray("[s]\r\nk=v"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    EXPECT_EQ(IniFile(write("utf16.ini", utf16)).readString("s", "k", {}), "v");

    const IniFile missing(env.path() + "/none.ini");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(missing.readString("s", "k", "d"), "d");
    QByteArray big("[s]\nk=v\n");
    // The 8 bytes of valid text come on top of the maximum, so the file is 8 bytes too long. As k
    // stands at the very start, its absence shows that the file is refused whole, not cut at the
    // limit.
    big += QByteArray(IniFile::maxFileSize, ';');
    const IniFile tooBig(write("big.ini", big));
    EXPECT_FALSE(tooBig.isLoaded());
    EXPECT_FALSE(tooBig.valueExists("s", "k"));
}
