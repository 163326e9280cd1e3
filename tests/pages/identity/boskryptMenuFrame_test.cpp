// The encryption key file's binding, the encryption documents built from it
// and the encryption page's rules.
#include "support/pageSweep.h"

#include "controls/JOVRadioGroup.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "pages/identity/boskryptMenuFrame.h"
#include "pages/identity/encryptionBoskrypt.h"
#include "controls/multilanguage.h"
#include "platform/xml.h"
#include "services/plugins.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <QSet>
#include <gtest/gtest.h>

namespace {

using BoskryptFrame = TboskryptMenuFrame;

// The caller supplies the RicCryptoInfo elements and this puts the smallest valid key file around
// them. A failed parse is reported with EXPECT and null is returned, because a gtest ASSERT needs
// a void function. Tests that must stop at that point assert on the returned pointer themselves.
std::unique_ptr<IXMLCryptoXml> keys(const char *entries)
{
    QString error;
    auto doc = parseCryptoXml(QByteArray("<CryptoXml><Name>n</Name><CryptoRicList>") + entries
                                  + "</CryptoRicList></CryptoXml>",
                              &error);
    EXPECT_TRUE(doc) << error.toStdString();
    return doc;
}

// --- Binding -----------------------------------------------------------------------------

TEST(CryptoXml, KeyDefinitionDefaults)
{
    struct Case {
        const char *attributes;
        const char *subRic;
        bool enabled;
        int keyIndex;
    };
    // An attribute that is missing, empty or unreadable gives the default: SubRic "A", enabled,
    // index 0. So "maybe" still reads as enabled and "x1" as 0, while "0" counts as false like
    // "false" does, and " 3 " is read as 3 in spite of its blanks.
    const Case cases[] = {
        {"", "A", true, 0},
        {"SubRic=\"\" Enabled=\"maybe\" KeyIndex=\"x1\"", "A", true, 0},
        {"SubRic=\"E\"", "E", true, 0},
        {"SubRic=\"C\" Enabled=\"false\" KeyIndex=\"17\"", "C", false, 17},
        {"Enabled=\"0\" KeyIndex=\" 3 \"", "A", false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attributes);
        // The temporary QByteArray behind constData() lives until the end of this full expression,
        // which is long enough because keys() copies the text into its own buffer before it
        // returns.
        auto doc = keys((QByteArray("<RicCryptoInfo Address=\"1\"><KeyDefinition ") + c.attributes + "/></RicCryptoInfo>")
                            .constData());
        ASSERT_TRUE(doc);
        const auto key = doc->CryptoRicList().Items(0).Items(0);
        EXPECT_EQ(key.SubRic(), QLatin1String(c.subRic));
        EXPECT_EQ(key.Enabled(), c.enabled);
        EXPECT_EQ(key.KeyIndex(), c.keyIndex);
    }
}

TEST(CryptoXml, HeaderEntriesAndRefusedFiles)
{
    // The first entry is complete and the second has no Address. One file therefore covers both
    // results of the address reader, and the count of 2 shows that an entry without an address
    // still stays in the list.
    auto doc = keys("<RicCryptoInfo Address=\"1234560\" Cryptoprovider=\"Boskrypt\" Remark=\"r\">"
                    "<KeyDefinition Key=\"ab\"/><KeyDefinition SubRic=\"E\"/></RicCryptoInfo>"
                    "<RicCryptoInfo Cryptoprovider=\"JOV\"/>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Name(), "n");
    EXPECT_TRUE(doc->GeneratorName().isEmpty());
    const IXMLCryptoListType list = doc->CryptoRicList();
    ASSERT_EQ(list.Count(), 2);
    // It starts false so that the first Address call has to set it. The same flag is then true
    // when the second entry is read, so that call has to clear it again.
    bool ok = false;
    EXPECT_EQ(list.Items(0).Address(&ok), 1234560);
    EXPECT_TRUE(ok);
    EXPECT_EQ(list.Items(0).Count(), 2);
    EXPECT_EQ(list.Items(0).Items(0).Key(), "ab");
    list.Items(1).Address(&ok);
    EXPECT_FALSE(ok) << "a missing address has no default";

    QString error;
    EXPECT_FALSE(parseCryptoXml("<Other/>", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(parseCryptoXml("<CryptoXml><CryptoRicList>", &error)) << "damaged";
    EXPECT_FALSE(parseCryptoXml("<?xml version=\"1.0\"?><!DOCTYPE CryptoXml [<!ENTITY e \"x\">]>"
                                "<CryptoXml><Name>&e;</Name></CryptoXml>",
                                &error))
        << "a document type is refused";
    // A key file without a CryptoRicList still parses, and its list is a null object that has to
    // be tested with isNull(). This call also leaves out the error argument, which is optional.
    EXPECT_TRUE(parseCryptoXml("<CryptoXml/>")->CryptoRicList().isNull());
}

// --- Documents -----------------------------------------------------------------------------

// The plug-in's answer is laid out for the key file only within the
// bounds of a key document: one element with 60,000 attributes stays as
// it came, at once, instead of holding the window for many seconds.
TEST(EncryptionXml, ReformattingStaysWithinTheBoundsOfKeyDocuments)
{
    // The normal layout puts each child on its own line with two blanks of indent and keeps an
    // element that holds just text on a single line, so the key digits get no white space added.
    EXPECT_TRUE(reformatXml("<ENCRYPTION><ENCRYPTTYPE>01</ENCRYPTTYPE></ENCRYPTION>")
                    .contains("<ENCRYPTION>\n  <ENCRYPTTYPE>01</ENCRYPTTYPE>\n</ENCRYPTION>"));
    QByteArray many = "<ENCRYPTION><KEY_RIC_STANDARD";
    // The names run from a0 to a59999. They have to differ, since an element that repeats an
    // attribute name is not well-formed XML, and the input would then test a parse error instead
    // of the size bound.
    for (int i = 0; i < 60000; ++i)
        many += " a" + QByteArray::number(i) + "=\"1\"";
    many += ">0A0B</KEY_RIC_STANDARD></ENCRYPTION>";
    QElapsedTimer clock;
    // The clock starts after the input has been built, so the time limit of 1000 ms covers the
    // call to reformatXml and the comparison of its result, not the loop that appends 60,000
    // attributes.
    clock.start();
    EXPECT_EQ(reformatXml(many), many);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST(EncryptionXml, ProviderMatching)
{
    struct Case {
        const char *value;
        const char *provider;
        bool matches;
    };
    // The match is a prefix test that ignores case: "BosKrypt v2" begins with BOSKRYPT and
    // matches, "My BOSKRYPT" holds the name further on and does not. An empty value matches no
    // provider here. A value may be longer than the name, so "JOV-PFS" also matches plain "JOV".
    const Case cases[] = {
        {"BosKrypt v2", "BOSKRYPT", true}, {"boskrypt", "BOSKRYPT", true}, {"My BOSKRYPT", "BOSKRYPT", false},
        {"", "BOSKRYPT", false},           {"JOV-PFS", "JOV", true},       {"eurobos", "EUROBOS", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(providerMatches(QLatin1String(c.value), QLatin1String(c.provider)), c.matches) << c.value;

    // The same object is changed step by step, so the expectations build on each other. Default
    // parameters give BOSKRYPT, the flag in the second argument gives EUROBOS, SHA1_JOV gives JOV,
    // and ET_PFS set on top of SHA1_JOV gives JOV-PFS.
    TS2P256Params p;
    EXPECT_EQ(keyProviderName(p, false), "BOSKRYPT");
    EXPECT_EQ(keyProviderName(p, true), "EUROBOS");
    p.sha1 = SHA1_JOV;
    EXPECT_EQ(keyProviderName(p, false), "JOV");
    p.encryptType = ET_PFS;
    EXPECT_EQ(keyProviderName(p, false), "JOV-PFS");
}

TEST(EncryptionXml, PerModelTables)
{
    struct Case {
        int model;
        int fastKeys;
        const char *xsd;
    };
    // The number of fast-alert keys cannot be worked out from the schema name: models 1 and 26
    // share the 8-address schema, yet the first has no fast-alert keys and the second has 128. An
    // empty schema name, as for models 9 and 0, marks a model without an encryption document of
    // this kind.
    const Case cases[] = {
        {1, 0, "encryption - Vorlo8adr type.xsd"},   {4, 256, "encryption - Vorlo128adr type.xsd"},
        {10, 128, "encryption - Vorlo32adr type.xsd"}, {17, 0, "encryption - Vorlo16adrNoFast type.xsd"},
        {29, 0, "encryption - Vorlo128adrNoFast type.xsd"}, {26, 128, "encryption - Vorlo8adr type.xsd"},
        {33, 256, "encryption - Vorlo128adr type.xsd"}, {9, 0, ""}, {0, 0, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(modeEncryptionKeys(c.model), c.fastKeys) << c.model;
        EXPECT_EQ(modeEncryptionXsd(c.model), QLatin1String(c.xsd)) << c.model;
    }
    // The settings file keeps the name of the schema and changes just the extension, from xsd to
    // xml.
    EXPECT_EQ(encryptionSettingsXmlName("encryption - Vorlo8adr type.xsd"), "encryption - Vorlo8adr type.xml");
}

// Joins the two lists with the fast-alert entries in front, so a single comparison checks the
// content and the order within each list.
QStringList allEntries(const TkeyEntries &e) { return e.fastAlert + e.standard; }

TEST(EncryptionXml, KeyEntriesFollowTheIdentitiesAndTheModel)
{
    // The three entries differ in provider, sub-address and number of keys, so each rule of the
    // collection has something to take and something to leave. The keys are written in lower case
    // to show that the output has them in upper case.
    auto doc = keys("<RicCryptoInfo Address=\"1234560\" Cryptoprovider=\"BOSKRYPT\">"
                    "<KeyDefinition SubRic=\"A\" Key=\"aa11\"/><KeyDefinition SubRic=\"E\" KeyIndex=\"5\" Key=\"ee\"/>"
                    "</RicCryptoInfo>"
                    "<RicCryptoInfo Address=\"1234561\" Cryptoprovider=\"BOSKRYPT\"><KeyDefinition SubRic=\"B\" Key=\"bb\"/></RicCryptoInfo>"
                    "<RicCryptoInfo Address=\"1234562\" Cryptoprovider=\"EUROBOS\"><KeyDefinition Key=\"cc\"/></RicCryptoInfo>");
    const TS2P256Params params;
    TkeyEntries e;
    // The identities come as address/index pairs between dashes, and the index becomes adr_index.
    // Address 1234560 stands there twice, with 0 and 3, so its A key is produced once for each.
    // The sub-address gives sadr_index: A is 0 and B is 1. Model 4 has 256 fast-alert keys, so
    // index 5 is in range.
    ASSERT_TRUE(collectKeyEntries(*doc, "-1234560/0-1234560/3-1234561/1-1234562/2-", 4, params, false, e));
    // Fast-alert entries first (one per occurrence of the address), then
    // the standard ones in the order produced; the EuroBOS entry is skipped.
    EXPECT_EQ(allEntries(e), (QStringList{
                                 "<KEY_FAST_ALERT fast_index=\"5\">EE</KEY_FAST_ALERT>",
                                 "<KEY_FAST_ALERT fast_index=\"5\">EE</KEY_FAST_ALERT>",
                                 "<KEY_RIC_STANDARD adr_index=\"0\" sadr_index=\"0\">AA11</KEY_RIC_STANDARD>",
                                 "<KEY_RIC_STANDARD adr_index=\"3\" sadr_index=\"0\">AA11</KEY_RIC_STANDARD>",
                                 "<KEY_RIC_STANDARD adr_index=\"1\" sadr_index=\"1\">BB</KEY_RIC_STANDARD>",
                             }));

    // Model 9 (FLEX): sub-address A only; no fast-alert keys.
    TkeyEntries flex;
    // With the same key file, the E key is dropped because model 9 has no fast-alert keys, and the
    // B key of 1234561 is dropped because of its sub-address. What remains is one entry for
    // address 1234560.
    ASSERT_TRUE(collectKeyEntries(*doc, "-1234560/0-1234561/1-", 9, params, false, flex));
    EXPECT_EQ(allEntries(flex), QStringList{"<KEY_RIC_STANDARD adr_index=\"0\" sadr_index=\"0\">AA11</KEY_RIC_STANDARD>"});

    // The EuroBOS form takes only EuroBOS entries, keys padded to 64 digits.
    TkeyEntries aes;
    // The definition has no SubRic, so the default "A" gives sadr_index 0. Its key "cc" has two
    // digits and is filled up on the right with 62 zeros to reach 64.
    ASSERT_TRUE(collectKeyEntries(*doc, "-1234562/2-", 4, params, true, aes));
    ASSERT_EQ(aes.standard.size(), 1);
    EXPECT_EQ(aes.standard[0], "<KEY_RIC_STANDARD adr_index=\"2\" sadr_index=\"0\">CC" + QString(62, u'0')
                                   + "</KEY_RIC_STANDARD>");
}

TEST(EncryptionXml, FastAlertIndexesAndUnknownAddresses)
{
    struct Case {
        int model;
        int keyIndex;
        bool kept;
    };
    // An index is kept when it is at least 0 and below the model's number of fast-alert keys.
    // Model 4 has 256, so 255 is the last one taken; model 10 has 128, so 127 is. Model 1 has
    // none, which makes even index 0 too high.
    const Case cases[] = {{4, 255, true}, {4, 256, false}, {10, 127, true}, {10, 128, false},
                          {1, 0, false},  {4, -1, false}};
    for (const Case &c : cases) {
        // The trace names the model and the index, because a failed size check alone would not
        // tell which of the six cases it came from.
        SCOPED_TRACE(std::to_string(c.model) + "/" + std::to_string(c.keyIndex));
        const QByteArray entry = "<RicCryptoInfo Address=\"77\" Cryptoprovider=\"BOSKRYPT\"><KeyDefinition SubRic=\"E\" KeyIndex=\""
                                 + QByteArray::number(c.keyIndex) + "\" Key=\"12\"/></RicCryptoInfo>";
        auto doc = keys(entry.constData());
        TkeyEntries e;
        // Address 77 is none of the pager's: an entry of fast-alert keys is
        // taken all the same.
        ASSERT_TRUE(collectKeyEntries(*doc, "-5/0-", c.model, TS2P256Params{}, false, e));
        EXPECT_EQ(e.fastAlert.size(), c.kept ? 1 : 0);
        EXPECT_TRUE(e.standard.isEmpty());
    }
    // A standard key of an unknown address is not taken.
    auto doc = keys("<RicCryptoInfo Address=\"77\" Cryptoprovider=\"BOSKRYPT\"><KeyDefinition SubRic=\"A\" Key=\"12\"/>"
                    "<KeyDefinition SubRic=\"E\" Key=\"34\"/></RicCryptoInfo>");
    // This entry holds an A key beside its E key. The E key would pass the index rule, as its
    // default index 0 is below 256, but it is left out together with the A key. The exception for
    // unknown addresses in the loop above was for an entry with nothing but an E key.
    TkeyEntries e;
    ASSERT_TRUE(collectKeyEntries(*doc, "-5/0-", 4, TS2P256Params{}, false, e));
    EXPECT_TRUE(allEntries(e).isEmpty());
}

TEST(EncryptionXml, BadAddressStopsAndKeysCannotInjectElements)
{
    auto bad = keys("<RicCryptoInfo Address=\"x\" Cryptoprovider=\"BOSKRYPT\"><KeyDefinition Key=\"12\"/></RicCryptoInfo>");
    TkeyEntries e;
    // It starts at -1 so that the 0 expected below has to be written by the call: it is the
    // zero-based position of the entry whose address could not be read. Other tests leave this
    // argument out.
    int badEntry = -1;
    EXPECT_FALSE(collectKeyEntries(*bad, "-1/0-", 4, TS2P256Params{}, false, e, &badEntry));
    EXPECT_EQ(badEntry, 0);

    // After the XML parser has resolved the entities, the key value contains a closing tag and a
    // complete KEY_FAST_ALERT element as plain text. The test follows that text through collection
    // and document building.
    auto evil = keys("<RicCryptoInfo Address=\"1\" Cryptoprovider=\"BOSKRYPT\">"
                     "<KeyDefinition Key=\"12&lt;/KEY_RIC_STANDARD&gt;&lt;KEY_FAST_ALERT fast_index=&quot;0&quot;&gt;FF\"/>"
                     "</RicCryptoInfo>");
    TkeyEntries injected;
    // A key value that contains markup is no reason to stop: the call succeeds, unlike the one
    // with the bad address, and the entry is collected.
    ASSERT_TRUE(collectKeyEntries(*evil, "-1/0-", 4, TS2P256Params{}, false, injected));
    const QByteArray document = buildS2P256EncryptionXml(TS2P256Params{}, injected);
    // The result is parsed and its elements are counted, instead of searching the bytes for a
    // name, because what matters is the structure a reader of the document gets: one standard key
    // and no fast-alert key.
    const auto parsed = jov::platform::xml::Document::parse(document);
    ASSERT_TRUE(parsed) << document.toStdString();
    EXPECT_EQ(parsed->root().childCount("KEY_FAST_ALERT"), 0);
    EXPECT_EQ(parsed->root().childCount("KEY_RIC_STANDARD"), 1);
}

TEST(EncryptionXml, DocumentForms)
{
    // Most fields get a value other than the default, so a builder that wrote a fixed text would
    // be noticed. The no-alert identifier is left alone, to check that its default "No*AlErT"
    // reaches the document.
    TS2P256Params p;
    p.encryptType = ET_PFS;
    // The "<" has to be escaped when the document is written. Reading "AB<C" back from the parsed
    // document shows that it was, since a bare "<" would break the parse.
    p.encryptId = "AB<C";
    p.maxage = Maxage12;
    p.crc = false;
    p.sha1 = SHA1_JOV;
    p.encodType = EType_POCSAGASCII85;
    TkeyEntries e;
    // Entries are handed over as finished elements and go into the document as markup: the parsed
    // root has a KEY_RIC_STANDARD child with the text AA, not escaped text.
    e.standard << "<KEY_RIC_STANDARD adr_index=\"1\" sadr_index=\"0\">AA</KEY_RIC_STANDARD>";
    const auto doc = jov::platform::xml::Document::parse(buildS2P256EncryptionXml(p, e));
    ASSERT_TRUE(doc);
    const auto root = doc->root();
    EXPECT_EQ(root.name(), "ENCRYPTION");
    EXPECT_EQ(root.firstChild("ENCRYPTTYPE").text(), "02");
    EXPECT_EQ(root.firstChild("ENCRYPTIDENTIFIER").text(), "AB<C");
    EXPECT_EQ(root.firstChild("NOALERTIDENTIFIER").text(), "No*AlErT");
    EXPECT_EQ(root.firstChild("MAXAGE").text(), "12");
    EXPECT_EQ(root.firstChild("CRC").text(), "0");
    // The value is a length in octets: SHA1_JOV writes 10, the same figure the page shows for it
    // as "JOV (10 octets)".
    EXPECT_EQ(root.firstChild("SHA1SIZE").text(), "10");
    EXPECT_EQ(root.firstChild("ENCODINGTYPE").text(), "1");
    EXPECT_EQ(root.firstChild("KEY_RIC_STANDARD").text(), "AA");

    // This form is built from the keys alone and takes no parameters, so it has its own type, 03,
    // and no MAXAGE element. An empty key list still gives a well-formed document.
    const auto aes = jov::platform::xml::Document::parse(buildAesEncryptionXml({}));
    ASSERT_TRUE(aes);
    EXPECT_EQ(aes->root().firstChild("ENCRYPTTYPE").text(), "03");
    EXPECT_TRUE(aes->root().firstChild("MAXAGE").isNull());

    // A lone CR becomes CR LF, at the end of the text too, while the CR LF already present is kept
    // as it is and not doubled.
    EXPECT_EQ(withCrLf("a\rb\r\nc\r"), "a\r\nb\r\nc\r\n");
}

// --- The page ---------------------------------------------------------------------------------

struct BoskryptRig {
    // A fresh rig starts from default parameters, because the constructor resets the unit's state
    // before it opens the page. That state lives longer than a page, so without the reset the
    // edits of one test would show up in the next. A test that wants to keep them calls open() or
    // creates the frame itself.
    explicit BoskryptRig(TSoftMode model = SMVorloVesk) : model(model)
    {
        boskryptUnit() = TboskryptUnitState{};
        open(model);
    }
    // The page opened (again) on the model, in the same run.
    void open(TSoftMode shown)
    {
        // The model is stored before the frame is created because the host's callback reads the
        // member when it is asked, not when it is set up. The callbacks hold this rig's address,
        // so the rig must stay where it was built.
        model = shown;
        TboskryptMenuHost host;
        host.currentSoftMode = [this] { return this->model; };
        host.language = [] { return QStringLiteral("FR"); };
        host.closeMenuFrameHandle = [this](bool a, bool b) { closes << QPair<bool, bool>(a, b); };
        host.commandCaption = [](const char *name) { return QString::fromLatin1(name); };
        // The new page is created before reset() deletes the old one, so for a moment both exist
        // and share the unit's state.
        page.reset(BoskryptFrame::createFrame(nullptr, std::move(host)));
        page->resize(900, 600);
        // Showing the page is needed by the checks on the editors: in Qt a child widget is visible
        // only while its parents are.
        page->show();
    }
    // Calls the grid's selection handler directly instead of sending a mouse event, so no pixel
    // position is involved. The handler's answer in can is not looked at; the tests judge a click
    // by what changed.
    void click(int col, int row)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, col, row, can);
    }
    // The event is delivered at once and straight to the target, whether or not it has the focus.
    // When this returns the key has been handled, so the caller can check the result on the next
    // line.
    void key(QWidget *target, int k)
    {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Runs a whole edit: the click opens the editor of the row, setText replaces its content, and
    // the closing key decides what happens to it. Return, Down and PageUp take the text, Escape
    // drops it.
    void type(int row, const QString &text, int closing)
    {
        click(BoskryptFrame::valueCol, row);
        page->textEditor->setText(text);
        key(page->textEditor, closing);
    }
    // Gives the parameters stored in the unit, not a copy held by the page, so a check through it
    // shows what an edit really stored.
    TS2P256Params &params() { return boskryptUnit().editedS2P256Params; }

    TSoftMode model;
    QList<QPair<bool, bool>> closes;
    // Declared last so that it is destroyed first: the page's callbacks use model and closes,
    // which still exist while the page goes away.
    std::unique_ptr<BoskryptFrame> page;
};

TEST(BoskryptPage, IdentifiersMustHaveTheirExactLength)
{
    BoskryptRig rig;
    struct Case {
        int row;
        const char *text;
        int key;
        const char *encryptId;
        const char *noAlertID;
    };
    // The cases run in order on one page, and each starts from the values the one before left.
    // That is why "WXYZ", taken in the second case, stays in the expected column to the end. The
    // required lengths are 4 and 8: "1234567" has 7 characters and is dropped, while the last text
    // has exactly 8 with its blank.
    const Case cases[] = {
        {BoskryptFrame::rowEncryptId, "ABC", Qt::Key_Return, "ENCR", "No*AlErT"},       // too short: dropped
        {BoskryptFrame::rowEncryptId, "WXYZ", Qt::Key_Down, "WXYZ", "No*AlErT"},
        {BoskryptFrame::rowEncryptId, "QRST", Qt::Key_Escape, "WXYZ", "No*AlErT"},      // Escape keeps the value
        {BoskryptFrame::rowNoAlertId, "1234567", Qt::Key_Return, "WXYZ", "No*AlErT"},
        {BoskryptFrame::rowNoAlertId, "<&\"'a b!", Qt::Key_PageUp, "WXYZ", "<&\"'a b!"}, // any character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        rig.type(c.row, QString::fromUtf8(c.text), c.key);
        EXPECT_EQ(rig.params().encryptId, QString::fromUtf8(c.encryptId));
        EXPECT_EQ(rig.params().noAlertID, QString::fromUtf8(c.noAlertID));
        // The editor closes in each case, also when the text is refused. A wrong length leaves the
        // old value and does not hold the user in the cell.
        EXPECT_FALSE(rig.page->textEditor->isVisible());
        EXPECT_EQ(rig.page->editedRow(), -1);
    }
    // The editor holds no more than the identifier's length, and shows an
    // incomplete text in red.
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowEncryptId);
    EXPECT_EQ(rig.page->textEditor->maxLength(), 4);
    rig.page->textEditor->setText("AB");
    // QLineEdit emits textEdited just for typing by the user, not for setText, so the signal is
    // sent by hand to reach the code that colours the field.
    Q_EMIT rig.page->textEditor->textEdited("AB");
    EXPECT_EQ(rig.page->textEditor->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_FALSE(rig.page->buttonEnabled(BoskryptFrame::defaultsButton)) << "buttons are greyed while an editor is open";
    rig.key(rig.page->textEditor, Qt::Key_Escape);
}

TEST(BoskryptPage, ListsToggleDefaultsAndQuit)
{
    BoskryptRig rig;
    EXPECT_FALSE(rig.page->buttonEnabled(BoskryptFrame::defaultsButton));
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowAge);
    ASSERT_TRUE(rig.page->aListBox->isVisible());
    EXPECT_EQ(rig.page->aListBox->count(), 8);
    // The list opens on the current value: the row number is the number of the enumerator, so the
    // default age selects the row of Maxage5. Choosing row 7, the last of the eight, therefore
    // stores Maxage15.
    EXPECT_EQ(rig.page->aListBox->currentRow(), int(Maxage5));
    rig.page->chooseListItem(7);
    EXPECT_EQ(rig.params().maxage, Maxage15);
    EXPECT_EQ(rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowAge), "15 mn");

    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowSha1);
    rig.key(rig.page->aListBox, Qt::Key_Escape);
    EXPECT_EQ(rig.params().sha1, SHA1_Boskrypt) << "Escape leaves the value";
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowSha1);
    // Moving the selection stores nothing yet; Return takes the selected row. This differs from
    // chooseListItem above, which takes the row at once.
    rig.page->aListBox->setCurrentRow(1);
    rig.key(rig.page->aListBox, Qt::Key_Return);
    EXPECT_EQ(rig.params().sha1, SHA1_JOV);
    EXPECT_EQ(rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowSha1), "JOV (10 octets)");

    // The CRC cell opens no editor: one click turns the value over, here from the default true to
    // false.
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowCrc);
    EXPECT_FALSE(rig.params().crc);
    EXPECT_TRUE(rig.page->buttonEnabled(BoskryptFrame::defaultsButton));
    rig.click(BoskryptFrame::buttonCol, BoskryptFrame::rowHeader); // the defaults button
    EXPECT_TRUE(rig.params() == defaultS2P256Params());
    EXPECT_FALSE(rig.page->buttonEnabled(BoskryptFrame::defaultsButton));

    // Without a key file the program button can do nothing.
    EXPECT_FALSE(rig.page->buttonEnabled(BoskryptFrame::programButton));
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowProgram);
    EXPECT_TRUE(rig.closes.isEmpty());
    rig.page->quitBtn->click();
    // The list holds a single pair, so the quit button asked for the close once, and neither the
    // defaults button nor the greyed program button had done so before.
    EXPECT_EQ(rig.closes, (QList<QPair<bool, bool>>{{false, false}}));
}

TEST(BoskryptPage, FlexModelsHaveNoTypeRowAndKeepTheirParametersAcrossOpenings)
{
    {
        // The rig lives in its own block so that its page is destroyed before the next one opens.
        // The text "KEEP" can then reach the second page by way of the unit's state alone.
        BoskryptRig rig(SMVorloWFlex);
        EXPECT_EQ(rig.page->Grid->RowHeights(BoskryptFrame::rowType), 0);
        EXPECT_GT(rig.page->Grid->RowHeights(BoskryptFrame::rowEncryptId), 0);
        EXPECT_EQ(rig.page->keyCell(), QPoint(BoskryptFrame::valueCol, BoskryptFrame::rowEncryptId))
            << "the keyboard starts on a shown cell";
        rig.type(BoskryptFrame::rowEncryptId, "KEEP", Qt::Key_Return);
    }
    // A second page of the same run shows what was edited.
    TboskryptMenuHost host;
    // The host is built by hand because a second rig would reset the unit's state in its
    // constructor and lose the text. The model also changes to one with a type row, which has to
    // be visible again.
    host.currentSoftMode = [] { return SMVorloVesk; };
    std::unique_ptr<BoskryptFrame> again(BoskryptFrame::createFrame(nullptr, host));
    EXPECT_EQ(again->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowEncryptId), "KEEP");
    EXPECT_GT(again->Grid->RowHeights(BoskryptFrame::rowType), 0);
}

// The FLEX-address models know the standard type only: their page neither
// shows nor stores another, and the type chosen before is the next model's.
TEST(BoskryptPage, TheTypeAFlexModelCannotHoldIsKeptForTheNextModel)
{
    BoskryptRig rig(SMVorloVesk);
    const QString standard = rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowType);
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowType);
    ASSERT_TRUE(rig.page->aListBox->isVisible());
    // Row 1 of the type list is ET_PFS. The cell's text is noted before and after the choice, so
    // the test can compare what later pages show without naming the captions.
    rig.page->aListBox->setCurrentRow(1);
    rig.key(rig.page->aListBox, Qt::Key_Return);
    ASSERT_EQ(rig.params().encryptType, ET_PFS);
    const QString chosen = rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowType);
    EXPECT_NE(chosen, standard);

    for (TSoftMode flex : {SMVorloWFlex, SMVorloliteFlex}) {
        // These pages open while the rig's page still exists, and they work on the same unit
        // state, so a page that overwrote the stored type would be caught by the check after the
        // loop.
        TboskryptMenuHost host;
        host.currentSoftMode = [flex] { return flex; };
        std::unique_ptr<BoskryptFrame> page(BoskryptFrame::createFrame(nullptr, host));
        EXPECT_EQ(page->Grid->RowHeights(BoskryptFrame::rowType), 0) << int(flex);
        // s2p256ParamsForModel gives the parameters as the model can use them: the standard type
        // for a FLEX model, although ET_PFS is still stored. For SMVorloIOT below, the same stored
        // value comes through unchanged.
        EXPECT_EQ(s2p256ParamsForModel(flex).encryptType, ET_Std) << int(flex);
    }
    EXPECT_EQ(rig.params().encryptType, ET_PFS);
    TboskryptMenuHost host;
    host.currentSoftMode = [] { return SMVorloIOT; };
    std::unique_ptr<BoskryptFrame> again(BoskryptFrame::createFrame(nullptr, host));
    EXPECT_EQ(again->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowType), chosen);
    EXPECT_EQ(s2p256ParamsForModel(SMVorloIOT).encryptType, ET_PFS);
}

// On a FLEX model the defaults button follows the values the page shows:
// greyed while they are the defaults, whatever type the other models have;
// pressed, it gives back the defaults of the values shown and leaves that
// type as it was.
TEST(BoskryptPage, AFlexModelsDefaultsButtonFollowsTheValuesItShows)
{
    BoskryptRig rig(SMVorloVesk);
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowType);
    ASSERT_TRUE(rig.page->aListBox->isVisible());
    rig.page->aListBox->setCurrentRow(1);
    rig.key(rig.page->aListBox, Qt::Key_Return);
    const QString pfs = rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowType);
    ASSERT_EQ(rig.params().encryptType, ET_PFS);

    // The page is opened again on the same rig, because a new rig would put the type back to its
    // default and the test would lose its starting point.
    rig.open(SMVorloliteFlex);
    EXPECT_FALSE(rig.page->buttonEnabled(BoskryptFrame::defaultsButton)) << "every value shown is a default";
    rig.click(BoskryptFrame::buttonCol, BoskryptFrame::rowHeader);
    EXPECT_EQ(rig.params().encryptType, ET_PFS) << "a greyed button does nothing";

    // The new identifier makes one shown value differ from its default, which enables the button.
    // Pressing it has to restore "ENCR" and leave the stored ET_PFS alone.
    rig.type(BoskryptFrame::rowEncryptId, "WXYZ", Qt::Key_Return);
    ASSERT_TRUE(rig.page->buttonEnabled(BoskryptFrame::defaultsButton));
    rig.click(BoskryptFrame::buttonCol, BoskryptFrame::rowHeader);
    EXPECT_EQ(rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowEncryptId), "ENCR");
    EXPECT_FALSE(rig.page->buttonEnabled(BoskryptFrame::defaultsButton));

    rig.open(SMVorloVesk);
    EXPECT_EQ(rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowType), pfs)
        << "the type of the models that show it stays as chosen";
    // This page does show the type, and ET_PFS is not its default, so the same stored parameters
    // that left the button greyed on the FLEX page enable it here.
    EXPECT_TRUE(rig.page->buttonEnabled(BoskryptFrame::defaultsButton));
}

// Merged areas are painted whole: no grid line crosses the key file's
// header or the defaults button's cell.
TEST(BoskryptPage, MergedAreasArePaintedWhole)
{
    BoskryptRig rig;
    TJOVStringGrid &grid = *rig.page->Grid;
    const QImage image = grid.viewport()->grab().toImage();
    const QRect keyHeader = grid.CellRect(BoskryptFrame::labelCol, BoskryptFrame::rowKeyHeader);
    const QPoint inHeader(keyHeader.left() + 3, keyHeader.top() + 2);
    // QRect::right() is the last pixel inside the cell, so one more is the first pixel beyond it,
    // where a line between two columns would be drawn. It must have the colour of a point inside
    // the header. The defaults cell is checked below in the same way, one pixel under its bottom
    // edge.
    const QPoint headerSeam(keyHeader.right() + 1, keyHeader.top() + 2);
    EXPECT_EQ(image.pixelColor(headerSeam), image.pixelColor(inHeader));
    const QRect firstDefaults = grid.CellRect(BoskryptFrame::buttonCol, BoskryptFrame::rowHeader);
    const QPoint inDefaults(firstDefaults.left() + 2, firstDefaults.top() + 2);
    const QPoint defaultsSeam(firstDefaults.left() + 2, firstDefaults.bottom() + 1);
    EXPECT_EQ(image.pixelColor(defaultsSeam), image.pixelColor(inDefaults));
}

// The program button is there from the start, greyed until a key file is
// chosen: the user sees what the key file is for.
TEST(BoskryptPage, ProgramButtonGreyedWithoutKeyFile)
{
    BoskryptRig rig;
    TJOVStringGrid &grid = *rig.page->Grid;
    // Draws the grid afresh on each call and collects the distinct colours of the program cell. A
    // check for one colour then does not depend on where the caption or the edges of the button
    // lie.
    const auto colours = [&] {
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.CellRect(BoskryptFrame::valueCol, BoskryptFrame::rowProgram);
        QSet<QRgb> found;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                found.insert(image.pixel(x, y));
        return found;
    };
    ASSERT_TRUE(boskryptUnit().currentKeyFileName.isEmpty());
    EXPECT_TRUE(colours().contains(QColor(Qt::lightGray).rgb())) << "the greyed program button is drawn";
    EXPECT_FALSE(rig.page->buttonEnabled(BoskryptFrame::programButton));
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowProgram);
    EXPECT_TRUE(rig.closes.isEmpty()) << "the greyed button does nothing";

    // The name is written straight into the unit's state, past the page, so setParamsModified
    // follows before the cell is drawn again.
    boskryptUnit().currentKeyFileName = QStringLiteral("/keys.xml");
    rig.page->setParamsModified(true);
    const QSet<QRgb> enabled = colours();
    EXPECT_FALSE(enabled.contains(QColor(Qt::lightGray).rgb()));
    EXPECT_TRUE(enabled.contains(qRgb(1, 115, 199)))
        << "the program button in the main colour once a key file is chosen";
}

// The keyboard alone reaches every cell that acts: the arrows move over
// the values, the key file and the buttons; Return, Space and F2 act as a
// click does, and the grid has the keys again after an editor closes.
TEST(BoskryptPage, KeyboardReachesEveryCellThatActs)
{
    BoskryptRig rig;
    QWidget *grid = rig.page->Grid;
    // keyCell() holds the column in x and the row in y. Comparing both at once matters here, since
    // several moves change the column and the row together.
    const auto at = [&](int col, int row) { return rig.page->keyCell() == QPoint(col, row); };
    EXPECT_TRUE(at(BoskryptFrame::valueCol, BoskryptFrame::rowType));
    rig.key(grid, Qt::Key_Down);
    EXPECT_TRUE(at(BoskryptFrame::valueCol, BoskryptFrame::rowEncryptId));
    rig.key(grid, Qt::Key_Return);
    ASSERT_TRUE(rig.page->textEditor->isVisible()) << "Return opens the editor of the keyboard's cell";
    rig.page->textEditor->setText("KEYB");
    rig.key(rig.page->textEditor, Qt::Key_Return);
    EXPECT_EQ(rig.params().encryptId, "KEYB");

    rig.key(grid, Qt::Key_Up);
    EXPECT_TRUE(at(BoskryptFrame::valueCol, BoskryptFrame::rowType));
    rig.key(grid, Qt::Key_F2);
    ASSERT_TRUE(rig.page->aListBox->isVisible()) << "F2 opens the list";
    rig.page->aListBox->setCurrentRow(1);
    rig.key(rig.page->aListBox, Qt::Key_Return);
    EXPECT_EQ(rig.params().encryptType, ET_PFS);

    // Four steps lead from the type row to the CRC row, and the third stops on the age row, as the
    // way back up shows further down.
    for (int i = 0; i < 4; ++i)
        rig.key(grid, Qt::Key_Down);
    EXPECT_TRUE(at(BoskryptFrame::valueCol, BoskryptFrame::rowCrc));
    rig.key(grid, Qt::Key_Space);
    EXPECT_FALSE(rig.params().crc) << "Space toggles the tick";

    rig.key(grid, Qt::Key_Right);
    EXPECT_TRUE(at(BoskryptFrame::buttonCol, BoskryptFrame::rowCrc)) << "beside the CRC row: the parameters button";
    // Up from the parameters button does not stay in the button column: it goes to the value cell
    // of the row above. The defaults button is reached from an identifier row with Right.
    rig.key(grid, Qt::Key_Up);
    EXPECT_TRUE(at(BoskryptFrame::valueCol, BoskryptFrame::rowAge)) << "above it: the next row that acts";
    rig.key(grid, Qt::Key_Up);
    rig.key(grid, Qt::Key_Right);
    EXPECT_TRUE(at(BoskryptFrame::buttonCol, BoskryptFrame::rowHeader)) << "beside the identifiers: the defaults button";
    rig.key(grid, Qt::Key_Return);
    EXPECT_TRUE(rig.params() == defaultS2P256Params()) << "Return on the defaults button restores them";
    // Greyed now, the defaults button is no cell of the keys: the keys'
    // cell left it, and no key brings it back.
    EXPECT_FALSE(at(BoskryptFrame::buttonCol, BoskryptFrame::rowHeader));
    // Tries the moves that led to the defaults button while it was enabled. Now that it is greyed,
    // Right must not enter it.
    for (const int k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Up})
        rig.key(grid, k);
    EXPECT_FALSE(at(BoskryptFrame::buttonCol, BoskryptFrame::rowHeader)) << "the keys reach the greyed defaults button";
    rig.key(grid, Qt::Key_Left);
    EXPECT_TRUE(at(BoskryptFrame::valueCol, BoskryptFrame::rowType));

    // Without a key file the program button is greyed: the key file is the
    // last cell; with one, the button.
    ASSERT_TRUE(boskryptUnit().currentKeyFileName.isEmpty());
    // Twenty presses are more than the way down needs. Down on the last cell leaves the keyboard's
    // cell there, so the loop ends on the key file cell and does not start again at the top.
    for (int i = 0; i < 20; ++i)
        rig.key(grid, Qt::Key_Down);
    EXPECT_TRUE(at(BoskryptFrame::labelCol, BoskryptFrame::rowKeyFile)) << "the keys reach the greyed program button";
    boskryptUnit().currentKeyFileName = QStringLiteral("/keys.xml");
    // The keyboard's cell is still on the key file here. Once the page has taken in the new file
    // name, one more Down finds the program button below it.
    rig.page->setParamsModified(true);
    rig.key(grid, Qt::Key_Down);
    EXPECT_TRUE(at(BoskryptFrame::valueCol, BoskryptFrame::rowProgram)) << "the last cell: the program button";
    rig.key(grid, Qt::Key_Up);
    EXPECT_TRUE(at(BoskryptFrame::labelCol, BoskryptFrame::rowKeyFile));
    boskryptUnit().currentKeyFileName.clear();
    rig.page->setParamsModified(true);

    // The keyboard's cell follows a click.
    rig.click(BoskryptFrame::valueCol, BoskryptFrame::rowAge);
    // Escape closes the list without a choice, and the keyboard's cell stays on the row that was
    // clicked.
    rig.key(rig.page->aListBox, Qt::Key_Escape);
    EXPECT_TRUE(at(BoskryptFrame::valueCol, BoskryptFrame::rowAge));
}

// The page's texts come from the language file, and French again without
// one; the scheme names and the editors are not translated.
TEST(BoskryptPage, TextsFollowTheLanguageFile)
{
    BoskryptRig rig;
    // Collects five texts that reach the screen in different ways: two row labels, two cell values
    // and the title of the radio group. Comparing them together shows that a language change
    // updates each kind.
    const auto shown = [&] {
        return QStringList{rig.page->rowLabel(BoskryptFrame::rowType), rig.page->rowLabel(BoskryptFrame::rowKeyHeader),
                           rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowAge),
                           rig.page->Grid->Cells(BoskryptFrame::valueCol, BoskryptFrame::rowSha1),
                           rig.page->choiceRadioGroup->title()};
    };
    const QStringList french{"Type d'encryption", "Fichier de clés", "5 mn", "BOSKRYPT (5 octets)",
                             "Type de chiffrement"};
    EXPECT_EQ(shown(), french);
    // The width under the French caption is the yardstick: it must grow with the longer English
    // text and return to exactly this value afterwards.
    const int defaultsWidth = rig.page->Grid->ColWidths(BoskryptFrame::buttonCol);
    // Every label fits its column (drawn 10 pixels from its right edge).
    const auto labelsFit = [&] {
        const QFontMetrics metrics(rig.page->Grid->font());
        for (int row = BoskryptFrame::rowType; row <= BoskryptFrame::rowEncoding; ++row)
            if (metrics.horizontalAdvance(rig.page->rowLabel(row)) + 10 > rig.page->Grid->ColWidths(BoskryptFrame::labelCol))
                return false;
        return true;
    };
    EXPECT_TRUE(labelsFit());

    QStringList lines;
    rig.page->saveStrings(&lines);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "<>BOSKRYPTMENUFRAME:TboskryptMenuFrame");
    const QString block = lines.join(u'\n');
    EXPECT_TRUE(block.contains("Fichier de clés")) << block.toStdString();
    EXPECT_FALSE(block.contains("BosKrypt")) << "the scheme names stay as they are";
    EXPECT_FALSE(block.contains(">TEXTEDITOR")) << block.toStdString();
    // Each pair is replaced wherever it occurs in the saved lines. The asterisk in "* mn" marks
    // the place of the number, so one entry serves the ages and "5 mn" turns into "5 min". The
    // text for the SHA1 label is long on purpose, to force its column to widen.
    const QList<QPair<QString, QString>> english{{"Type d'encryption", "Encryption type"},
                                                 {"Fichier de clés", "Key file"},
                                                 {"* mn", "* min"},
                                                 {"octets", "bytes"},
                                                 {"Type de chiffrement", "Scheme"},
                                                 {"Valeurs par défaut", "Restore the default values"},
                                                 {"Longueur SHA1", "Length of the SHA-1 digest the pager checks"}};
    for (const auto &[from, to] : english)
        lines.replaceInStrings(from, to);
    QTemporaryDir dir;
    const QString file = dir.filePath("JOVpagers_EN.languagedll");
    ASSERT_TRUE(writeLanguageFile(file, lines));

    rig.page->loadLanguage(file);
    EXPECT_EQ(shown(), (QStringList{"Encryption type", "Key file", "5 min", "BOSKRYPT (5 bytes)", "Scheme"}));
    EXPECT_GT(rig.page->Grid->ColWidths(BoskryptFrame::buttonCol), defaultsWidth) << "the defaults button holds its longer caption";
    EXPECT_TRUE(labelsFit()) << "the longer label widens its column";

    rig.page->loadLanguage(QString());
    EXPECT_EQ(shown(), french);
    // Equality shows that the width is worked out again for the French caption; a column that
    // could just grow would keep the English width.
    EXPECT_EQ(rig.page->Grid->ColWidths(BoskryptFrame::buttonCol), defaultsWidth);

    // A file whose list lacks texts leaves those French.
    QStringList shorter;
    // The prefix "*1" drops each line whose number begins with 1, such as 1, 10 or 11, while "*8*"
    // drops number 8 alone. The label of the type row is still in the file, so it comes out in
    // English among four French texts.
    for (const QString &line : std::as_const(lines))
        if (!line.startsWith("*1") && !line.startsWith("*8*"))
            shorter << line;
    // The same path is written again and loaded again, so the expected result needs the page to
    // read the file anew instead of keeping the texts from the first load.
    ASSERT_TRUE(writeLanguageFile(file, shorter));
    rig.page->loadLanguage(file);
    EXPECT_EQ(shown(), (QStringList{"Encryption type", "Fichier de clés", "5 mn", "BOSKRYPT (5 octets)",
                                    "Type de chiffrement"}));
}

} // namespace

// The page joins the sweep of every page: on each model with encryption
// documents, opening it and every editor unchanged keeps the image and the
// parameters as they were.
template <>
struct jovtest::OwnPageSweep<TboskryptMenuFrame> {
    using State = TS2P256Params;
    static std::unique_ptr<BoskryptFrame> open(FakePageHost &, TSoftMode model)
    {
        // Null tells the sweep that there is nothing to open for this model, the same test by
        // schema name as in the per-model table: models 9 and 0, for example, have none.
        if (modeEncryptionXsd(int(model)).isEmpty())
            return nullptr;
        // Each model starts from default parameters, so nothing a previous model's page stored can
        // affect the comparison.
        boskryptUnit() = TboskryptUnitState{};
        TboskryptMenuHost pageHost;
        pageHost.currentSoftMode = [model] { return model; };
        // The quit button takes the exit command's caption.
        pageHost.commandCaption = [](const char *name) { return QString::fromLatin1(name); };
        return std::unique_ptr<BoskryptFrame>(BoskryptFrame::createFrame(nullptr, std::move(pageHost)));
    }
    // Returns a copy of the unit's parameters, so a state taken before an editor opens stays as it
    // was and can be compared with one taken afterwards. The page argument is not needed for that.
    static State state(const BoskryptFrame &) { return boskryptUnit().editedS2P256Params; }
    static QList<QPoint> cells(BoskryptFrame &page)
    {
        QList<QPoint> cells;
        // The rows are taken from the grid as it is for the model: a row of height 0, such as the
        // type row on a FLEX model, has no cell to click and is left out.
        for (int row = BoskryptFrame::rowType; row <= BoskryptFrame::rowEncoding; ++row)
            if (row != BoskryptFrame::rowCrc && page.Grid->RowHeights(row) > 0) // the CRC cell is a tick, no editor
                cells << QPoint(BoskryptFrame::valueCol, row);
        return cells;
    }
    static bool openEditor(BoskryptFrame &page, QPoint cell)
    {
        bool can = true;
        page.Grid->OnSelectCell(page.Grid, cell.x(), cell.y(), can);
        // The click counts as a success when the page reports this row as the one being edited,
        // whether it opened the list or the text field.
        return page.editedRow() == cell.y();
    }
    // Return takes what the editor shows, which must be the cell's value.
    static bool closeEditorUnedited(BoskryptFrame &page)
    {
        // The row, the kind of editor and its text are read before Return is sent, because closing
        // hides the editor and sets editedRow() to -1.
        const int row = page.editedRow();
        const bool list = page.aListBox->isVisible();
        QWidget *editor = list ? static_cast<QWidget *>(page.aListBox) : page.textEditor;
        const QString filled = list ? (page.aListBox->currentItem() ? page.aListBox->currentItem()->text() : QString())
                                    : page.textEditor->text();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        // The cell's value is read after the editor has closed. An editor that opened with another
        // text, or that changed the value on Return, makes the two differ, and an editor that
        // stays open fails the second condition.
        return filled == page.valueText(row) && page.editedRow() == -1;
    }
};

// Stands after the specialization above because C++ requires an explicit specialization to be
// declared before the first use that would instantiate the general template.
JOV_PAGE_SWEEP(TboskryptMenuFrame)
