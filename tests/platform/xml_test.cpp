#include "platform/sha1.h"
#include "platform/xml.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using jov::platform::xml::Document;
using jov::platform::xml::Element;
using jov::platform::xml::ParseLimits;
using jov::platform::xml::attributesWithin;
using jov::platform::xml::validate;

TEST(Xml, IndentationBetweenElementsIsDropped)
{
    const QByteArray flat = "<a><b x='1'>t</b><b x=\"2\">u</b></a>";
    const QByteArray indented = "<?xml version=\"1.0\"?>\n<a>\n\t<b x=\"1\">t</b>\r\n    <b x=\"2\">u</b>\n</a>\n";
    auto d1 = Document::parse(flat);
    auto d2 = Document::parse(indented);
    ASSERT_TRUE(d1 && d2);
    EXPECT_EQ(d1->root().serialize(), QByteArray("<a><b x=\"1\">t</b><b x=\"2\">u</b></a>"));
    EXPECT_EQ(d2->root().serialize(), d1->root().serialize());
    // Blanks inside a text-only element are its value and stay.
    auto d3 = Document::parse("<a><b> x </b><c>  </c></a>");
    ASSERT_TRUE(d3);
    EXPECT_EQ(d3->root().firstChild("b").text(), " x ");
    EXPECT_EQ(d3->root().firstChild("c").text(), "  ");
}

TEST(Xml, WalkAndEdit)
{
    auto doc = Document::create("root");
    ASSERT_TRUE(doc);
    Element root = doc->root();
    Element a = root.appendChild("item", "one & <two>");
    a.setAttribute("id", "7\"");
    root.appendChild("other");
    a.insertSiblingAfter("item").setText("three");
    EXPECT_EQ(root.childCount("item"), 2);
    EXPECT_EQ(root.firstChild("item").nextSibling("item").text(), "three");
    EXPECT_TRUE(root.firstChild("missing").isNull());
    EXPECT_EQ(root.firstChild("missing").text(), QString());
    EXPECT_EQ(root.ensureChild("other").node(), root.firstChild("other").node());

    // Special characters survive a write and a read.
    auto again = Document::parse(doc->toBytes(true));
    ASSERT_TRUE(again);
    Element b = again->root().firstChild("item");
    EXPECT_EQ(b.text(), "one & <two>");
    EXPECT_TRUE(b.hasAttribute("id"));
    EXPECT_FALSE(b.hasAttribute("ad"));
    EXPECT_EQ(b.attribute("id"), "7\"");
    EXPECT_TRUE(doc->toBytes(false).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST(Xml, FormattedOutputPutsOneElementPerLine)
{
    auto doc = Document::create("a");
    doc->root().appendChild("b").appendChild("c", "é");
    EXPECT_EQ(doc->toBytes(true),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b>\n    <c>\xC3\xA9</c>\n  </b>\n</a>\n"));
}

TEST(Xml, BadDocumentsAreRefusedWithAReason)
{
    struct Case {
        const char *name;
        QByteArray text;
        const char *reasonPart;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not xml", "this is not XML", "line 1"},
        {"unclosed", "<a><b></a>", "line 1"},
        {"two roots", "<a/><b/>", "line 1"},
        {"doctype", "<!DOCTYPE a [<!ENTITY x \"xx\">]><a>&x;</a>", "document type"},
        {"entity bomb",
         "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><a>&c;&c;&c;</a>",
         "document type"},
        {"external entity", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>", "document type"},
    };
    for (const Case &c : cases) {
        QString why;
        EXPECT_FALSE(Document::parse(c.text, &why)) << c.name;
        EXPECT_TRUE(why.contains(QLatin1String(c.reasonPart))) << c.name << ": " << why.toStdString();
    }
}

TEST(Xml, TheFirstErrorIsReportedNotTheLast)
{
    // The mismatch is the fault; the parser then complains about the end too.
    QString why;
    EXPECT_FALSE(Document::parse("<a>\n<b>\n</c>\n", &why));
    EXPECT_TRUE(why.contains("mismatch")) << why.toStdString();
    EXPECT_TRUE(why.contains("line 3")) << why.toStdString();
}

TEST(Xml, AttributesPerElementAreBoundedBeforeParsing)
{
    struct Case {
        const char *name;
        QByteArray text;
        int limit;
        bool within;
    };
    const Case cases[] = {
        {"at the bound", "<a x='1' y=\"2\"><b/></a>", 2, true},
        {"over the bound", "<a x='1' y='2' z='3'/>", 2, false},
        {"nested element over", "<a x='1'><b p='1' q='2'/></a>", 1, false},
        {"equals inside values", "<a x='a=b=c' y=\"=\"/>", 2, true},
        {"quote of the other kind inside", "<a x=\"it's=\" y='say \"=\"'/>", 2, true},
        {"declaration and comment", "<?xml version='1.0' encoding='UTF-8'?><!-- a=1 b=2 c=3 --><a/>", 1, true},
        {"cdata", "<a><![CDATA[<b x=1 y=2 z=3>]]></a>", 1, true},
        {"namespace declarations count", "<a xmlns='u' xmlns:p='v' p:x='1'/>", 2, false},
        {"unterminated tag", "<a x='1' y='2' z='3'", 2, false},
        {"unterminated comment", "<a/><!-- x=1 y=2", 0, true},
        {"text only", "no markup = here = at all", 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(attributesWithin(c.text, c.limit), c.within) << c.name;

    // A root with 100,000 attributes (about 1 MB) is refused at once, not
    // parsed in quadratic time; within bounds the same call parses.
    QByteArray hostile = "<a";
    for (int i = 0; i < 100000; ++i)
        hostile += " a" + QByteArray::number(i) + "='1'";
    hostile += "/>";
    QString why;
    EXPECT_FALSE(Document::parse(hostile, ParseLimits {4 * 1024 * 1024, 8}, &why));
    EXPECT_TRUE(why.contains("more than 8 attributes")) << why.toStdString();
    EXPECT_FALSE(Document::parse("<a>x</a>", ParseLimits {7, 8}, &why));
    EXPECT_TRUE(why.contains("larger than 7")) << why.toStdString();
    auto doc = Document::parse("<a x='1'>x</a>", ParseLimits {64, 1}, &why);
    ASSERT_TRUE(doc) << why.toStdString();
    EXPECT_EQ(doc->root().attribute("x"), "1");
}

TEST(Xml, ForcedUtf8IgnoresTheDeclaredEncoding)
{
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-16\"?><a>\xC3\xA9</a>";
    auto doc = Document::parse(text, nullptr, true);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().text(), QString::fromUtf8("é"));
    // A file read as it stands follows its own declaration.
    auto latin = Document::parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>");
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin->root().text(), QString::fromUtf8("é"));
}

TEST(Xml, ParseFileRefusesMissingAndHugeFiles)
{
    QTemporaryDir dir;
    QString why;
    EXPECT_FALSE(Document::parseFile(dir.filePath("none.xml"), &why));
    EXPECT_TRUE(why.contains("cannot open"));

    QFile huge(dir.filePath("huge.xml"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("<a>");
    ASSERT_TRUE(huge.resize(Document::maxFileSize + 1)); // sparse: costs no disk
    huge.close();
    EXPECT_FALSE(Document::parseFile(huge.fileName(), &why));
    EXPECT_TRUE(why.contains("larger than")) << why.toStdString();

    // A tighter bound of the caller holds for files too.
    QFile small(dir.filePath("small.xml"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("<a x='1' y='2'>text</a>");
    small.close();
    EXPECT_TRUE(Document::parseFile(small.fileName(), ParseLimits {64, 2}, &why));
    EXPECT_FALSE(Document::parseFile(small.fileName(), ParseLimits {16, 2}, &why));
    EXPECT_TRUE(why.contains("larger than 16")) << why.toStdString();
    EXPECT_FALSE(Document::parseFile(small.fileName(), ParseLimits {64, 1}, &why));
    EXPECT_TRUE(why.contains("attributes")) << why.toStdString();
}

namespace {
const QByteArray schema = R"(<?xml version="1.0" encoding="utf-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:element name="r">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="h" maxOccurs="2">
          <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="0x([0-9A-F])*"/></xs:restriction></xs:simpleType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>)";
} // namespace

TEST(Xml, ValidateAgainstASchema)
{
    QString why;
    EXPECT_TRUE(validate("<r><h>0x1F</h></r>", schema, &why)) << why.toStdString();
    EXPECT_TRUE(validate("<r>\n  <h>0x</h>\n  <h>0xAB</h>\n</r>", schema));
    EXPECT_FALSE(validate("<r><h>0x1f</h></r>", schema, &why));
    EXPECT_TRUE(why.contains("h")) << why.toStdString();
    EXPECT_FALSE(validate("<r><h>0x1</h><h>0x2</h><h>0x3</h></r>", schema));
    EXPECT_FALSE(validate("<q><h>0x1</h></q>", schema));
    EXPECT_FALSE(validate("<r><h>0x1</h>", schema, &why));
    EXPECT_TRUE(why.contains("well-formed"));
    EXPECT_FALSE(validate("<r><h>0x1</h></r>", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:bogus/></xs:schema>", &why));
    EXPECT_TRUE(why.startsWith("schema"));
    EXPECT_FALSE(validate("<r/>", "not a schema", &why));
    EXPECT_TRUE(why.startsWith("schema"));

    // A tree already parsed validates alike, indentation included.
    for (const auto &[text, valid] : {std::pair<QByteArray, bool> {"<r>\n  <h>0x</h>\n  <h>0xAB</h>\n</r>", true},
                                      {"<?xml version='1.0' encoding='ISO-8859-1'?><r><h>0x1F</h></r>", true},
                                      {"<r><h>0x1f</h></r>", false}}) {
        auto doc = Document::parse(text);
        ASSERT_TRUE(doc);
        EXPECT_EQ(validate(*doc, schema, &why), valid) << text.constData();
        EXPECT_EQ(validate(text, schema), valid) << text.constData();
    }
}

TEST(Sha1, MatchesKnownDigests)
{
    EXPECT_EQ(jov::platform::sha1Hex("abc"), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(jov::platform::sha1Hex(QByteArray()), QByteArray("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_EQ(jov::platform::sha1(QByteArray(100000, 'x')),
              QCryptographicHash::hash(QByteArray(100000, 'x'), QCryptographicHash::Sha1));
}
