/*
 * Exercises XML documents (parsing under limits, editing, writing, schema validation and a
 * streamed pass) and the SHA-1 functions. A document comes from Document::parse, parseFile or
 * create, and its Elements are the handles through which the tests walk and edit the tree.
 * Refusals are mostly checked by a false result together with a fragment of the reason, so the
 * wording around those fragments is free to change. The streamed tests hold parseStreamed to what
 * the whole-tree functions do, using the same schema and a handler that records what it is given.
 */
#include "platform/sha1.h"
#include "platform/xml.h"

#include <libxml/tree.h>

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
    // The input has one attribute in single quotes; serialize() writes double quotes throughout,
    // so the expected text differs from the input there.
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
    // A child that is not there comes back as a null Element whose text() may still be called and
    // is empty, so a walk can read first and check later.
    EXPECT_TRUE(root.firstChild("missing").isNull());
    EXPECT_EQ(root.firstChild("missing").text(), QString());
    // Comparing node pointers proves that the existing element was given back; a second one of the
    // same name would have another node.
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
    // An element that holds only text stays on one line, and é is written as its two UTF-8 bytes
    // C3 A9, not as a character reference.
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
    // A DOCTYPE is refused as such, whatever it holds: the single short entity gets the same
    // reason as the nested ones, which would grow to 3 x 10 x 10 x 10 = 3000 characters.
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
        // Declared anew for each case, so that a reason left by the case before cannot pass for
        // this one.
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
    // The bound is inclusive and holds for each element: two attributes pass a limit of 2, while
    // the two of the nested b break a limit of 1 that its parent keeps. Equals signs in values,
    // comments, CDATA sections and plain text do not count, nor does the XML declaration, which
    // has two pairs under a limit of 1. Namespace declarations do count (xmlns, xmlns:p and p:x
    // make 3), and so do the attributes of a tag that never ends.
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
    // The text is about 1.09 million bytes, well below the 4 MiB allowed here, so only the bound
    // of 8 attributes can refuse it.
    EXPECT_FALSE(Document::parse(hostile, ParseLimits {4 * 1024 * 1024, 8}, &why));
    EXPECT_TRUE(why.contains("more than 8 attributes")) << why.toStdString();
    // The text has 8 bytes, one more than allowed.
    EXPECT_FALSE(Document::parse("<a>x</a>", ParseLimits {7, 8}, &why));
    EXPECT_TRUE(why.contains("larger than 7")) << why.toStdString();
    // 14 bytes of 64 and one attribute of one: meeting the attribute bound exactly is still
    // accepted.
    auto doc = Document::parse("<a x='1'>x</a>", ParseLimits {64, 1}, &why);
    ASSERT_TRUE(doc) << why.toStdString();
    EXPECT_EQ(doc->root().attribute("x"), "1");
}

TEST(Xml, ForcedUtf8IgnoresTheDeclaredEncoding)
{
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-16\"?><a>\xC3\xA9</a>";
    // The bytes are UTF-8 whatever the declaration says; the third argument makes the parser take
    // them so.
    auto doc = Document::parse(text, nullptr, true);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().text(), QString::fromUtf8("é"));
    // A file read as it stands follows its own declaration.
    auto latin = Document::parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>");
    // A lone byte E9 is é in ISO-8859-1 but broken UTF-8, so this succeeds only if the declaration
    // is followed.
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
    // One byte past the bound is the smallest size that must be refused. The content is no whole
    // document either, so the reason checked below shows that the size was what counted.
    ASSERT_TRUE(huge.resize(Document::maxFileSize + 1)); // sparse: costs no disk
    huge.close();
    EXPECT_FALSE(Document::parseFile(huge.fileName(), &why));
    EXPECT_TRUE(why.contains("larger than")) << why.toStdString();

    // A tighter bound of the caller holds for files too.
    QFile small(dir.filePath("small.xml"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    // 23 bytes and 2 attributes: limits of 64 and 2 hold them, a size of 16 does not, and neither
    // does a bound of 1 attribute.
    small.write("<a x='1' y='2'>text</a>");
    small.close();
    EXPECT_TRUE(Document::parseFile(small.fileName(), ParseLimits {64, 2}, &why));
    EXPECT_FALSE(Document::parseFile(small.fileName(), ParseLimits {16, 2}, &why));
    EXPECT_TRUE(why.contains("larger than 16")) << why.toStdString();
    EXPECT_FALSE(Document::parseFile(small.fileName(), ParseLimits {64, 1}, &why));
    EXPECT_TRUE(why.contains("attributes")) << why.toStdString();
}

namespace {
// The root r holds one or two h, each being 0x and then any number of upper-case hex digits, even
// none. The XML declaration has to be the very first text, so it follows the opening parenthesis
// directly.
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
    // A lower-case f is outside the pattern.
    EXPECT_FALSE(validate("<r><h>0x1f</h></r>", schema, &why));
    EXPECT_TRUE(why.contains("h")) << why.toStdString();
    // Three h, where maxOccurs allows two; the next text fails because the schema declares no root
    // q.
    EXPECT_FALSE(validate("<r><h>0x1</h><h>0x2</h><h>0x3</h></r>", schema));
    EXPECT_FALSE(validate("<q><h>0x1</h></q>", schema));
    EXPECT_FALSE(validate("<r><h>0x1</h>", schema, &why));
    EXPECT_TRUE(why.contains("well-formed"));
    // A broken schema is told apart from a broken document by how the reason starts.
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
        // Both forms of validate, on the tree and on the bytes, must give the same answer for a
        // text.
        EXPECT_EQ(validate(*doc, schema, &why), valid) << text.constData();
        EXPECT_EQ(validate(text, schema), valid) << text.constData();
    }
}

TEST(Sha1, MatchesKnownDigests)
{
    EXPECT_EQ(jov::platform::sha1Hex("abc"), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(jov::platform::sha1Hex(QByteArray()), QByteArray("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    // A long input takes the digest through many 64-byte blocks, with Qt's own SHA-1 as the
    // measure.
    EXPECT_EQ(jov::platform::sha1(QByteArray(100000, 'x')),
              QCryptographicHash::hash(QByteArray(100000, 'x'), QCryptographicHash::Sha1));
}

TEST(Sha1, PiecesGiveTheDigestOfTheWhole)
{
    const QByteArray text = QByteArray("The quick brown fox ").repeated(500);
    jov::platform::Sha1 pieces;
    // The 10,000 bytes go in as 129 pieces of 77 and a last one of 67, which mid() cuts short. As
    // 77 is no multiple of SHA-1's 64-byte block, the pieces end at shifting places within a
    // block.
    for (qsizetype at = 0; at < text.size(); at += 77)
        pieces.add(text.mid(at, 77));
    EXPECT_EQ(pieces.hex(), jov::platform::sha1Hex(text));
    // With nothing added, the digest is that of empty input.
    EXPECT_EQ(jov::platform::Sha1().hex(), jov::platform::sha1Hex(QByteArray()));
}

namespace {

// Records the children handed over by a streamed pass, and the tree around
// them as it stood when each came.
class Recorder : public jov::platform::xml::StreamHandler
{
public:
    // Only the children of an s are streamed; other elements stay in the tree.
    bool streamChildren(const Element &element) override { return element.isElement("s"); }
    void streamedChild(const Element &parent, const Element &child) override
    {
        // Kept as text, not as an Element, because the child leaves the tree after it was handed
        // over.
        children << parent.name() + QLatin1Char(':') + QString::fromUtf8(child.serialize());
        // Those handed over before are gone already: at most the child and
        // the one being built beside it stand.
        int kept = 0;
        // Walks libxml2's own child list, so that text and comment nodes are counted along with
        // elements.
        for (_xmlNode *n = parent.node()->children; n; n = n->next)
            ++kept;
        mostKept = std::max(mostKept, kept);
    }
    QStringList children;
    int mostKept = 0;
};

} // namespace

TEST(Xml, StreamedChildrenAreHandedOverInOrderAndLeaveTheTree)
{
    const QByteArray text = "<?xml version=\"1.0\"?>\n<r>\n  <h>0x1</h>\n  <s>\n    <h>0x2</h>\n    <!-- c -->"
                            "<h>0x3</h>t&amp;u<![CDATA[<v>]]>\n  </s>\n  <t/>\n</r>\n";
    Recorder recorder;
    // The empty braces stand for default limits and no schemas.
    const auto result = jov::platform::xml::parseStreamed(text, {}, {}, recorder);
    ASSERT_TRUE(result.doc) << result.error.toStdString();
    EXPECT_EQ(result.doc->root().serialize(), QByteArray("<r><h>0x1</h><s/><t/></r>"));
    // Inside s nothing is dropped or joined: blanks, the comment, the text and the CDATA section
    // each come as a child of their own, eight in all. The text around the ampersand still arrives
    // in one piece.
    EXPECT_EQ(recorder.children,
              QStringList({"s:\n    ", "s:<h>0x2</h>", "s:\n    ", "s:<!-- c -->", "s:<h>0x3</h>", "s:t&amp;u",
                           "s:<![CDATA[<v>]]>", "s:\n  "}));
    EXPECT_LE(recorder.mostKept, 2);

    // What a full parse refuses, the streamed pass refuses too.
    for (const QByteArray &bad : {QByteArray("<r><s><h>1</s></r>"), QByteArray("<!DOCTYPE r [<!ENTITY e 'x'>]><r/>"),
                                  QByteArray(), QByteArray("<r a='1' b='2' c='3'/>")}) {
        Recorder again;
        // The bound of 2 attributes is there for the last text, whose root has three; the others
        // are refused for what they hold.
        const auto refused = jov::platform::xml::parseStreamed(bad, {1024, 2}, {}, again);
        EXPECT_FALSE(refused.doc) << bad.constData();
        EXPECT_FALSE(refused.error.isEmpty()) << bad.constData();
    }
}

TEST(Xml, StreamedPassValidatesAsTheTreeDoes)
{
    const QByteArray other = QByteArray(schema).replace("maxOccurs=\"2\"", "maxOccurs=\"3\"");
    // If the schema's text changed so that the replacement found nothing, both schemas would be
    // alike and the test would no longer tell their answers apart.
    ASSERT_NE(other, QByteArray(schema));
    // Some texts split the value with a comment, wrap it in CDATA or begin it with a blank, where
    // a streamed check could see other text than a tree does. No answers are written down:
    // validate() is the measure.
    for (const QByteArray &text :
         {QByteArray("<r><h>0x1F</h></r>"), QByteArray("<r>\n  <h>0x</h>\n  <h>0xAB</h>\n</r>"),
          QByteArray("<r><h>0x1f</h></r>"), QByteArray("<r><h>0x1</h><h>0x2</h><h>0x3</h></r>"),
          QByteArray("<q><h>0x1</h></q>"), QByteArray("<r><h>0x<!-- -->1</h></r>"),
          QByteArray("<r><h><![CDATA[0x2]]></h></r>"), QByteArray("<r><h> 0x1</h></r>"),
          QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><r><h>0x1F</h></r>")}) {
        SCOPED_TRACE(text.constData());
        Recorder recorder;
        const auto result = jov::platform::xml::parseStreamed(text, {}, {schema, other}, recorder);
        // One answer for each schema, in the order given; asserted because the lines below index
        // into the list.
        ASSERT_EQ(result.valid.size(), 2);
        EXPECT_EQ(result.valid[0], validate(text, schema));
        EXPECT_EQ(result.valid[1], validate(text, other));
        // One accepting schema is enough for a document: three h fail the first schema but pass
        // the second, so the tree is still returned.
        EXPECT_EQ(bool(result.doc), result.valid[0] || result.valid[1]);
        if (!result.valid[0]) {
            EXPECT_FALSE(result.why[0].isEmpty());
        }
    }
}
