/*
 * Exercises typed access to a firmware XML document: getters, loading and creating documents,
 * overwriting bytes inside hexadecimal data lines, and number conversion. Element tests change a
 * few fields of a fixture File, turn it into text, parse it and wrap the root. Edits made through
 * one element object go to the tree beneath, so tests read them back through another. Failures
 * show as null elements, false results or a filled reason string.
 */
#include "link/softFileBinding.h"
#include "support/softFileFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using fixture::App;
using fixture::File;
using jov::platform::xml::Document;

namespace {

// Text that does not parse gives a default-constructed binding, so a null document is not
// dereferenced. Callers go on using the result after doc has left scope.
TXMLJOV_Pager_Applications_rev3 bind(const File &f)
{
    auto doc = Document::parse(fixture::text(f));
    return doc ? TXMLJOV_Pager_Applications_rev3(doc->root()) : TXMLJOV_Pager_Applications_rev3();
}

QStringList lineTexts(const TXMLJOV_Pager_Application &app)
{
    QStringList out;
    const TXMLJOVsoftContent lines = app.flashContent();
    for (int i = 0; i < lines.count(); ++i)
        out << lines.Get_Data(i).text();
    return out;
}

} // namespace

TEST(SoftFileBinding, TypedAccessToTheElements)
{
    File f;
    f.apps = {App{}, App{}};
    f.apps[1].nom = "Second";
    // Too large for 16 bits: productId() keeps the low ones, 70000 - 65536 = 4464.
    f.apps[1].id = "70000";
    const auto root = bind(f);
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root.softsCount(), 2);
    // Indexes start at 0, so 2 is one past the last element. The result is null, yet its getters
    // still answer with defaults.
    EXPECT_TRUE(root.getSoft(2).isNull());
    EXPECT_EQ(root.getSoft(2).name(), QString());
    const auto second = root.getSoft(1);
    EXPECT_EQ(second.name(), "Second");
    EXPECT_EQ(second.productId(), 70000 & 0xFFFF);
    EXPECT_EQ(second.cpu(), "0x1E9802");
    EXPECT_EQ(second.logoStartAdr(), 0x1000u);
    EXPECT_EQ(second.logoEndAdr(), 0x10FFu);
    EXPECT_EQ(second.product().fusesLength(), 3);
    EXPECT_EQ(second.product().e2pmark(5), "M5");
    EXPECT_EQ(second.product().e2pmark(6), QString());
    EXPECT_EQ(second.softDef().flash_speed(), 115200u);
    EXPECT_EQ(second.flashContent().count(), 2);
    EXPECT_EQ(second.flashContent().Get_Data(1).ad(), "0x00000100");
    EXPECT_EQ(second.flashContent().Get_Data(1).lg(), "0x01");
    EXPECT_EQ(second.product().UniqueID(), fixture::expectedUniqueId(f.apps[1]));
    EXPECT_EQ(root.JOVevents().count(), 2);
    EXPECT_EQ(root.JOVevents().get(1).id(), 2);
    EXPECT_EQ(root.JOVevents().get(1).text(), QString::fromUtf8("Arrêt"));
    EXPECT_FALSE(root.xml().startsWith("<?xml"));
    EXPECT_TRUE(root.xml().startsWith("<JOV><softs><nom>"));

    // Starts as true, so the check below proves that productId wrote false for an element without
    // a node.
    bool ok = true;
    TXMLJOV_Pager_Application_rev3 missing;
    EXPECT_EQ(missing.productId(&ok), 0);
    EXPECT_FALSE(ok);
}

TEST(SoftFileBinding, LoadEntryPoints)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("a.JOVsoftrev2");
    ASSERT_TRUE(fixture::writeFile(good, fixture::text(File{})));
    QString why;
    EXPECT_FALSE(loadSoftFileRev2(good, &why).isNull());
    EXPECT_EQ(loadSoftFileRev3(good).getSoft(0).name(), "Vorlo3-r2");

    const QString other = dir.filePath("b.JOVsoftrev3");
    // Well-formed XML with a wrong root element: the reason has to name the element found.
    ASSERT_TRUE(fixture::writeFile(other, "<?xml version=\"1.0\"?><JOVX/>"));
    EXPECT_TRUE(loadSoftFileRev3(other, &why).isNull());
    EXPECT_TRUE(why.contains("JOVX")) << why.toStdString();
    EXPECT_TRUE(loadSoftFileRev2(dir.filePath("none"), &why).isNull());
    EXPECT_FALSE(why.isEmpty());

    auto fresh = newSoftFileRev3();
    ASSERT_FALSE(fresh.isNull());
    EXPECT_EQ(fresh.softsCount(), 0);
    auto app = fresh.softs().Add();
    app.setName("N");
    app.setApp(3);
    fresh.addJOVevents().Add().setId(4);
    EXPECT_EQ(fresh.xml(), "<JOV><softs app=\"3\"><nom>N</nom></softs><JOVevents><ref id=\"4\"/></JOVevents></JOV>");
    EXPECT_TRUE(fresh.doc()->toBytes(false).startsWith("<?xml version=\"1.0\""));
}

TEST(SoftFileBinding, ModifyBlockWritesInsideTheLines)
{
    File f;
    f.apps[0].lines = {{"0x00000000", "0102030405060708"}, {"0x00000008", "1112131415161718"}};
    auto app = bind(f).getSoft(0);

    const quint8 values[] = {0xAA, 0xBB, 0xcc};
    // Offsets 6 and 7 take AA and BB; CC lands at offset 8, the first byte of the second line.
    EXPECT_TRUE(app.modifyBlock(6, values, 3)); // runs over into the second line
    EXPECT_EQ(lineTexts(app), QStringList({"010203040506AABB", "CC12131415161718"}));

    // A block running past the last line changes nothing.
    EXPECT_FALSE(app.modifyBlock(0x0F, values, 2));
    // 0x0F is the last byte, so the second value would need 0x10. The first value is not written
    // either: the call is all or nothing.
    EXPECT_EQ(lineTexts(app), QStringList({"010203040506AABB", "CC12131415161718"}));
    EXPECT_FALSE(app.modifyBlock(0x20, values, 1));
    EXPECT_TRUE(app.modifyBlock(0x0F, values, 1));
    EXPECT_EQ(lineTexts(app)[1], "CC121314151617AA");
    EXPECT_TRUE(app.modifyBlock(0x0F, values, 0));
}

TEST(SoftFileBinding, ModifyBlockNeedsReadableLines)
{
    struct Case {
        const char *name;
        QList<std::pair<QString, QString>> lines;
        const char *from, *to;
        bool result;
    };
    // Each case is asked for three bytes from offset 1, so offsets 1 to 3 must be covered. In the
    // first, offset 1 is in the first line but the rest needs the line without an address. In the
    // third, the declared four bytes exceed the two present. In the last, the empty line covers
    // nothing and the next one, at the same address, holds the whole range.
    const Case cases[] = {
        {"address missing", {{"0x00000000", "0102"}, {QString(), "03"}}, nullptr, nullptr, false},
        {"length unreadable", {{"0x00000000", "0102"}}, "lg=\"0x02\"", "lg=\"\"", false},
        {"length longer than the text", {{"0x00000000", "0102"}}, "lg=\"0x02\"", "lg=\"0x04\"", false},
        {"empty line before", {{"0x00000000", ""}, {"0x00000000", "01020304"}}, nullptr, nullptr, true},
    };
    for (const Case &c : cases) {
        File f;
        f.apps[0].lines = c.lines;
        QByteArray text = fixture::text(f);
        if (c.from)
            text.replace(c.from, c.to);
        auto doc = Document::parse(text);
        ASSERT_TRUE(doc) << c.name;
        auto app = TXMLJOV_Pager_Applications_rev3(doc->root()).getSoft(0);
        const quint8 values[] = {0x55, 0x66, 0x77};
        EXPECT_EQ(app.modifyBlock(1, values, 3), c.result) << c.name;
    }
}

TEST(SoftFileBinding, NumbersInHexadecimalAndDecimal)
{
    using namespace jov::link;
    struct Case {
        const char *text;
        bool ok;
        quint32 value;
    };
    // The 0x prefix is required and spaces are refused. The value sets the limit, not the digit
    // count: ten digits with leading zeros pass, while 0x100000000 is one above the 32-bit
    // maximum.
    const Case hex[] = {{"0x0", true, 0},           {"0xFFFFFFFF", true, 0xFFFFFFFF}, {"0x000000001F", true, 0x1F},
                        {"0x100000000", false, 0}, {"0x", false, 0},                 {"1F", false, 0},
                        {"0x1G", false, 0},        {" 0x1", false, 0},               {"", false, 0}};
    for (const Case &c : hex) {
        quint32 v = 0;
        EXPECT_EQ(hexToCardinal(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // Unlike the hexadecimal form, surrounding spaces and a plus sign are accepted here.
    const Case dec[] = {{"0", true, 0},           {" 42 ", true, 42}, {"+7", true, 7}, {"4294967295", true, 0xFFFFFFFF},
                        {"4294967296", false, 0}, {"-1", false, 0},   {"1e3", false, 0}, {"", false, 0}};
    for (const Case &c : dec) {
        quint32 v = 0;
        EXPECT_EQ(decToCardinal(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(cardinalToHex(0x1F, 8), "0x0000001F");
    // The second argument is a minimum width: four digits are not cut to two.
    EXPECT_EQ(cardinalToHex(0x1234, 2), "0x1234");
    EXPECT_EQ(cardinalToHex(0xA, 2), "0x0A");
}
