/*
 * Checks which XML texts the validators for soft files of revisions 2 and 3 and for
 * personalisation files accept. Soft files start as a fixture File that is turned into text, while
 * the personalisation file is written out as a literal. The tables begin with a valid document and
 * apply one change per case, either to the File or to the finished text, so a wrong verdict points
 * to that change. A validator's optional second argument receives the reason for a refusal.
 */
#include "link/xsdValidation.h"
#include "support/softFileFixture.h"

#include <functional>
#include <gtest/gtest.h>

using fixture::App;
using fixture::File;

TEST(SoftFileSchemas, ValidFilesOfEachRevision)
{
    File rev3;
    File rev2;
    rev2.revision = 2;
    QString why;
    EXPECT_TRUE(validateSoftFileRev3(fixture::text(rev3), &why)) << why.toStdString();
    EXPECT_TRUE(validateSoftFileRev2(fixture::text(rev2), &why)) << why.toStdString();
    // uniqueID is out of sequence for revision 2, and required by revision 3.
    EXPECT_FALSE(validateSoftFileRev2(fixture::text(rev3), &why));
    EXPECT_TRUE(why.contains("uniqueID")) << why.toStdString();
    // The reason argument is left out here, which a caller that needs just the verdict may do.
    EXPECT_FALSE(validateSoftFileRev3(fixture::text(rev2)));
}

TEST(SoftFileSchemas, ElementTableRules)
{
    struct Case {
        const char *name;
        // Edits the File in place, after its revision is set and before it becomes text.
        std::function<void(File &)> change;
        bool valid;
    };
    // A null QString() stands for a missing element or attribute and "" for an empty one, so the
    // two must not be swapped. Limits are tried from just outside: ten applications where nine
    // pass, 1199 under 1200, 500001 over 500000, and 4294967296, one more than 32 bits can hold.
    const Case cases[] = {
        {"nine applications", [](File &f) { f.apps = QList<App>(9, App{}); }, true},
        {"ten applications", [](File &f) { f.apps = QList<App>(10, App{}); }, false},
        {"lower-case digit in a data line", [](File &f) { f.apps[0].lines[0].second = "01a2"; }, false},
        {"blank in a data line", [](File &f) { f.apps[0].lines[0].second = "01 02"; }, false},
        {"odd number of digits", [](File &f) { f.apps[0].lines[0].second = "012"; }, true},
        {"empty data line", [](File &f) { f.apps[0].lines[0].second = ""; }, true},
        {"no data line", [](File &f) { f.apps[0].lines.clear(); }, false},
        {"data line without address", [](File &f) { f.apps[0].lines[0].first = QString(); }, true},
        {"lower-case cpu", [](File &f) { f.apps[0].cpu = "0x1e9802"; }, false},
        {"cpu without 0x", [](File &f) { f.apps[0].cpu = "1E9802"; }, false},
        {"0x alone", [](File &f) { f.apps[0].cpu = "0x"; }, true},
        {"logoStart of 11 characters", [](File &f) { f.apps[0].logoStart = "0x000001000"; }, false},
        {"empty persoE2PStart", [](File &f) { f.apps[0].persoStart = ""; }, false},
        {"empty languages window", [](File &f) { f.apps[0].languagesStart = f.apps[0].languagesStop = ""; }, true},
        {"empty locks and fuses", [](File &f) { f.apps[0].locks = f.apps[0].fuses = ""; }, true},
        {"no e2petape_perso", [](File &f) { f.apps[0].e2petapePerso = QString(); }, true},
        {"empty e2petape_perso", [](File &f) { f.apps[0].e2petapePerso = ""; }, true},
        {"persospeed below 1200", [](File &f) { f.apps[0].persospeed = "1199"; }, false},
        {"flash_speed above 500000", [](File &f) { f.apps[0].flashSpeed = "500001"; }, false},
        {"negative flashSize", [](File &f) { f.apps[0].flashSize = "-1"; }, false},
        {"id above 32 bits", [](File &f) { f.apps[0].id = "4294967296"; }, false},
        {"missing nom", [](File &f) { f.apps[0].nom = QString(); }, false},
        {"no event", [](File &f) { f.events.clear(); }, false},
    };
    for (const Case &c : cases) {
        // A case has one verdict for both revisions, so a rule that differs between them does not
        // fit this table. The File is built anew for each run because the change stays in it.
        for (int revision : {2, 3}) {
            File f;
            f.revision = revision;
            c.change(f);
            const QByteArray xml = fixture::text(f);
            QString why;
            const bool valid = revision == 3 ? validateSoftFileRev3(xml, &why) : validateSoftFileRev2(xml, &why);
            EXPECT_EQ(valid, c.valid) << c.name << " (revision " << revision << "): " << why.toStdString();
        }
    }
}

TEST(SoftFileSchemas, AttributesOfApplicationsAndEvents)
{
    const QByteArray good = fixture::text(File{});
    struct Case {
        const char *from, *to;
        bool valid;
    };
    // The from texts must match what the fixture writes, character for character: a replacement
    // that finds nothing leaves the valid document as it was. A match is replaced wherever it
    // occurs, not just the first time.
    const Case cases[] = {
        {"<softs>", "<softs app=\"1\">", true},
        {"<softs>", "<softs app=\"9\">", true},
        {"<softs>", "<softs app=\"0\">", false},
        {"<softs>", "<softs app=\"10\">", false},
        {"<ref id=\"1\">", "<ref>", true},
        {"<ref id=\"1\">", "<ref id=\"x\">", false},
        {"<softs>", "<softs other=\"1\">", false},
        {"<JOV>", "<JOV xmlns=\"urn:other\">", false},
        {"<soft_content>", "<soft_content><content_E2P><any>x</any></content_E2P>", false}, // out of sequence
        {"</content_flash>", "</content_flash><content_E2P a=\"1\"><any>x</any></content_E2P>", true},
    };
    for (const Case &c : cases) {
        QByteArray xml = good;
        xml.replace(c.from, c.to);
        EXPECT_EQ(validateSoftFileRev3(xml), c.valid) << c.to;
    }
    // Both the opening and the closing tag are renamed, so the text stays well-formed and is
    // refused for its root name. The text after it is cut off in the middle and is not even
    // well-formed.
    QByteArray wrongRoot = good;
    wrongRoot.replace("<JOV>", "<JOW>").replace("</JOV>", "</JOW>");
    EXPECT_FALSE(validateSoftFileRev3(wrongRoot));
    EXPECT_FALSE(validateSoftFileRev3("<JOV><softs>"));
}

TEST(PersoSchema, ElementTableRules)
{
    // The text starts right after the parenthesis because an XML declaration may stand only at the
    // very beginning of a document. The cases below search for pieces of this text, so spacing and
    // quotes matter.
    const QByteArray good = R"(<?xml version="1.0"?>
<!--JOVWORKS, fichier personnalisation / customization file-->
<JOV>
  <appli><nom>JOVpagers</nom><version>1.2.3 build 4</version></appli>
  <perso>
    <produit><id>5</id></produit>
    <perso_def><complet>1</complet><libelle>Personnalisation pour "VorloWP-128"</libelle><timeZone/></perso_def>
    <perso_content>
      <content_E2P>
        <data ad="0x00000000" lg="0x04">0102A0FF</data>
        <data ad="0x00000004" lg="0x02">0000</data>
      </content_E2P>
    </perso_content>
  </perso>
</JOV>)";
    QString why;
    EXPECT_TRUE(validatePersoFileRev2(good, &why)) << why.toStdString();
    struct Case {
        const char *from, *to;
        bool valid;
    };
    // An id of 4294967295, the largest unsigned 32-bit number, passes and 0 does not. Without ad
    // and lg a data element is still valid, but an ad that is present needs its 0x form.
    const Case cases[] = {
        {"<timeZone/>", "", true},
        {"<complet>1</complet>", "<complet>0</complet>", true},
        {"<complet>1</complet>", "<complet>2</complet>", false},
        {"<id>5</id>", "<id>0</id>", false},
        {"<id>5</id>", "<id>4294967295</id>", true},
        {"0102A0FF", "0102a0FF", false},
        {"ad=\"0x00000004\"", "ad=\"0x00000000\"", true}, // the same address twice is allowed
        {"ad=\"0x00000004\" lg=\"0x02\"", "", true},
        {"ad=\"0x00000004\"", "ad=\"4\"", false},
    };
    for (const Case &c : cases) {
        QByteArray xml = good;
        xml.replace(c.from, c.to);
        EXPECT_EQ(validatePersoFileRev2(xml, &why), c.valid) << c.to << ": " << why.toStdString();
    }
    // Soft files have the same JOV root, so the refusal must come from what lies below it.
    EXPECT_FALSE(validatePersoFileRev2(fixture::text(File{})));
}

TEST(Schemas, AreStoredInTheProgram)
{
    for (const QByteArray &xsd : {softFileRev2Schema(), softFileRev3Schema(), persoFileRev2Schema()}) {
        EXPECT_TRUE(xsd.contains("<xs:schema")) << xsd.left(80).toStdString();
        // Without a target namespace the schemas describe elements in no namespace, which is why
        // the xmlns="urn:other" case above is refused.
        EXPECT_FALSE(xsd.contains("targetNamespace"));
    }
    // The two declarations differ in their encoding part, and startsWith also rules out a byte
    // order mark or blank before them.
    EXPECT_TRUE(softFileRev2Schema().startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_TRUE(softFileRev3Schema().startsWith("<?xml version=\"1.0\"?>"));
}
