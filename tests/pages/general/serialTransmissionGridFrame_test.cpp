// The serial retransmission page and its example frame.
#include "pageTestUtils.h"
#include "support/pageSweep.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "device/vorlo.h"
#include "pages/general/serialTransmissionGridFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

using generaltest::PageRig;
using jovtest::FakePageHost;
using SerialPage = TserialTransmissionGridFrame;

JOV_PAGE_SWEEP(TserialTransmissionGridFrame)

namespace {

// Fills the five text slots in the order the example cases list them: 0 start, 1 end, 2 before the
// message, 3 after it, 4 after the time stamp. Each call overwrites all five, so an empty argument
// clears what an earlier call left there.
void setTexts(TVorloE2P &e, const char *start, const char *end, const char *beforeMsg, const char *afterMsg,
              const char *afterStamp)
{
    e.setDatasUARTText(0, start);
    e.setDatasUARTText(1, end);
    e.setDatasUARTText(2, beforeMsg);
    e.setDatasUARTText(3, afterMsg);
    e.setDatasUARTText(4, afterStamp);
}

// Picks an entry of the page's list as a click would.
void choose(PageRig<SerialPage> &rig, const char *row, const QString &entry)
{
    // An ASSERT that fails in this helper returns from the helper alone; the calling test carries
    // on with its own checks.
    rig.click(row);
    TJOVListBox *list = rig.page->valuesListBox;
    ASSERT_TRUE(list->isVisible()) << row;
    const auto found = list->findItems(entry, Qt::MatchExactly);
    // The entry must match exactly and once. This also keeps the next line from indexing an empty
    // result.
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    // The index has to be set before OnClick is called by hand, so that the handler finds the
    // wanted entry selected.
    list->setItemIndex(list->row(found[0]));
    list->OnClick(list);
}

} // namespace

// Each case gives the settings and the exact string expected. In the third, everything at the
// start, the pieces line up as "<", stamp "11:25 15.11.12", "-", identity "01A ", "[", HELLO, "]",
// ">". The stamp therefore precedes the identity when both stand on the same side, and the fourth
// case shows the same order after the message.
TEST(SerialTransmission, TheExampleFollowsTheFrameOrder)
{
    const struct
    {
        const char *what;
        TChoice_No_Start_End identity, stamp;
        // When set, an escaped CR LF directly follows the identity, on whichever side of the
        // message the identity stands: "01A \x0D\x0A".
        bool crlf;
        const char *texts[5]; // start, end, before message, after message, after stamp
        const char *example;
    } cases[] = {
        {"identity at the start with CR LF", choiceStart, choiceNo, true, {"\\x02", "", "", "", ""},
         "\\x0201A \\x0D\\x0AHELLO"},
        {"time stamp at the end", choiceNo, choiceEnd, false, {"", "\\x03", "", "", " "},
         "HELLO11:25 15.11.12 \\x03"},
        {"everything at the start", choiceStart, choiceStart, false, {"<", ">", "[", "]", "-"},
         "<11:25 15.11.12-01A [HELLO]>"},
        {"everything at the end", choiceEnd, choiceEnd, true, {"", "", "", "", ""},
         "HELLO11:25 15.11.1201A \\x0D\\x0A"},
    };
    for (const auto &c : cases) {
        auto image = TVorloE2P::create(SMVorlo3_128ti);
        image->setDatasUARTAdr(c.identity);
        image->setDatasUARTHoro(c.stamp);
        image->setDatasUARTAdrWithCRLF(c.crlf);
        setTexts(*image, c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]);
        EXPECT_EQ(serialTransmissionExample(*image), QString::fromLatin1(c.example)) << c.what;
    }
}

TEST(SerialTransmission, TextsShowControlCharactersEscapedAndStoreThemAsBytes)
{
    PageRig<SerialPage> rig(SMVorlo3_128ti);
    // The literal is split because a hex escape takes every hex digit after it: written in one
    // piece, A and B would be read as part of the escape.
    rig.image().setDatasUARTText(0, QByteArray("\x02" "AB"));
    rig.image().setDatasUARTAdr(choiceNo);
    rig.image().setDatasUARTHoro(choiceNo);
    setTexts(rig.image(), "\x02" "AB", "", "", "", "");
    rig.page->initGrid();
    EXPECT_EQ(rig.cell("start"), QStringLiteral("\\x02AB"));
    // With identity and stamp both set to choiceNo, only the start text and the sample message
    // remain in the example.
    EXPECT_EQ(rig.page->examplePanel1->text(), QStringLiteral("\\x02ABHELLO"));

    rig.click("start");
    TJOVEdit *editor = rig.page->textEditor;
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("\\x02AB"));
    editor->selectAll();
    generaltest::type(editor, QStringLiteral("\\x1Bé"));
    generaltest::press(editor, Qt::Key_Return);
    // Five bytes are read back: the escape as the four characters typed, then é as the single
    // Latin-1 byte E9.
    EXPECT_EQ(rig.image().getDatasUARTText(0), QByteArray("\\x1B\xE9"));
    EXPECT_EQ(rig.page->examplePanel1->text(), QStringLiteral("\\x1BéHELLO")) << "the example follows the change";
    EXPECT_TRUE(rig.host.modified);
}

// A text is typed with at most 10 characters, an escape counting its four;
// what the pager keeps of it is the image's conversion. A longer text from
// the image (control characters shown escaped) opens whole, and Return
// stores it as it was.
TEST(SerialTransmission, TextsAreTypedWithAtMostTenCharacters)
{
    for (const TSoftMode model : {SMVorlo3_128ti, SMVorlo3_128_3G}) {
        SCOPED_TRACE(int(model));
        PageRig<SerialPage> rig(model);
        setTexts(rig.image(), "", "FIN", "", "", "");
        rig.page->initGrid();
        struct Typed
        {
            const char *text;
            const char *kept; // what the editor holds and the image stores
        };
        // The third text shows the limit at work on escapes: two of them use 4 + 4 = 8 of the 10
        // characters, so only A and B still fit.
        for (const Typed &t : {Typed{"ABCDEFGHIJKLMNO", "ABCDEFGHIJ"}, Typed{"ABCDEFGHIJ", "ABCDEFGHIJ"},
                               Typed{"\\x0D\\x0AABCDEFGH", "\\x0D\\x0AAB"}, Typed{"AB", "AB"}}) {
            SCOPED_TRACE(t.text);
            rig.click("end");
            TJOVEdit *editor = rig.page->textEditor;
            ASSERT_TRUE(editor->isVisible());
            // The typed text has to replace the old one; left in place, the old text would use up
            // part of the ten characters.
            editor->selectAll();
            generaltest::type(editor, QString::fromLatin1(t.text));
            EXPECT_EQ(editor->text(), QString::fromLatin1(t.kept));
            EXPECT_TRUE(editor->textOk());
            generaltest::press(editor, Qt::Key_Return);
            EXPECT_EQ(rig.image().getDatasUARTText(1), QByteArray(t.kept));
            // Back to a known text before the next round, so that a value left by the previous
            // round cannot pass for a newly stored one.
            setTexts(rig.image(), "", "FIN", "", "", "");
            rig.page->initGrid();
        }
        // Ten bytes of the pager, three of them control characters.
        setTexts(rig.image(), "", "\x0D\x0A" "ABCDEFG" "\x03", "", "", "");
        rig.page->initGrid();
        const auto before = rig.image().bytes();
        // The ten bytes take 3 × 4 + 7 = 19 characters on screen, well over the typing limit, yet
        // the text must be neither cut nor refused.
        const QString shown = QStringLiteral("\\x0D\\x0AABCDEFG\\x03");
        EXPECT_EQ(rig.cell("end"), shown);
        rig.click("end");
        TJOVEdit *editor = rig.page->textEditor;
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text(), shown);
        EXPECT_TRUE(editor->textOk());
        generaltest::press(editor, Qt::Key_Return);
        // The whole image is compared, not just this text, so a change to any other setting would
        // show as well.
        EXPECT_TRUE(rig.image().bytes() == before);
    }
}

TEST(SerialTransmission, MinimumSizeIsTypedFrom0To255)
{
    PageRig<SerialPage> rig(SMVorlo3_128ti);
    rig.image().setDatasUARTMiniSize(50);
    rig.page->initGrid();
    rig.click("minSize");
    TJOVEdit *editor = rig.page->textEditor;
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("50"));
    editor->selectAll();
    // 256 is the first value above the range; 255, typed further down, is the last one accepted.
    generaltest::type(editor, QStringLiteral("256"));
    EXPECT_FALSE(editor->textOk());
    EXPECT_EQ(rig.host.balloon, QStringLiteral("Saisie incorrecte ! (de 0 à 255 ) "));
    generaltest::press(editor, Qt::Key_Return);
    EXPECT_EQ(rig.image().datasUARTMiniSize(), 50) << "a refused size is not stored";

    rig.click("minSize");
    editor->selectAll();
    generaltest::type(editor, QStringLiteral("255"));
    generaltest::press(editor, Qt::Key_Return);
    EXPECT_EQ(rig.image().datasUARTMiniSize(), 255);
}

TEST(SerialTransmission, ListsShowAndWriteTheUartSettings)
{
    PageRig<SerialPage> rig(SMVorlo3_128ti);
    TVorloE2P &e = rig.image();
    e.setDatasUARTBaudrate(9600);
    e.setDatasUARTNbreBits(b8);
    e.setDatasUARTStopBits(stop1_5); // not offered: shows as 1 stop bit
    e.setDatasUARTParite(ParMarque); // not offered: shows as none
    rig.page->initGrid();
    EXPECT_EQ(rig.cell("speed"), QStringLiteral("9600 bauds"));
    EXPECT_EQ(rig.cell("data"), QStringLiteral("8 bits"));
    EXPECT_EQ(rig.cell("stop"), QStringLiteral("1"));
    EXPECT_EQ(rig.cell("parity"), QStringLiteral("Sans"));
    // A setting the lists do not offer falls back to a listed value without its cell being marked
    // as an error.
    for (const char *row : {"speed", "data", "stop", "parity"})
        EXPECT_FALSE(rig.page->isCellInError(1, rig.row(row))) << row;

    choose(rig, "speed", QStringLiteral("19200 bauds"));
    EXPECT_EQ(e.datasUARTBaudrate(), 19200u);
    choose(rig, "data", QStringLiteral("7 bits"));
    EXPECT_EQ(e.datasUARTNbreBits(), b7);
    choose(rig, "stop", QStringLiteral("2"));
    EXPECT_EQ(e.datasUARTStopBits(), stop2);
    const struct
    {
        const char *entry;
        // Sans comes last on purpose of the check: the cell already read "Sans" for the unlisted
        // parity, so storing SansPar is only proven after Paire has been chosen.
        TParity parity;
    } parities[] = {{"Impaire", ParImpaire}, {"Paire", Parpaire}, {"Sans", SansPar}};
    for (const auto &p : parities) {
        choose(rig, "parity", QString::fromUtf8(p.entry));
        EXPECT_EQ(e.datasUARTParite(), p.parity) << p.entry;
        EXPECT_EQ(rig.cell("parity"), QString::fromUtf8(p.entry));
    }
    choose(rig, "identity", QStringLiteral("Fin"));
    EXPECT_EQ(e.datasUARTAdr(), choiceEnd);
    rig.click("identityCrLf");
    // The panel is compared with the example computed from the image as it now stands, so it must
    // have followed both the identity's move to the end and the click on the CR LF row.
    EXPECT_EQ(rig.page->examplePanel1->text(), serialTransmissionExample(e));
}

// The values stand in the middle of their cells: as much room at the left
// of a value's text as at its right.
TEST(SerialTransmission, ValuesAreCentred)
{
    PageRig<SerialPage> rig(SMVorlo3_128ti);
    rig.page->initGrid();
    for (const char *row : {"minSize", "identity", "speed", "data", "parity"}) {
        const generaltest::InkMargins ink = generaltest::inkMargins(*rig.page, rig.row(row));
        // A negative margin means no ink was found in the cell; without this stop, an empty cell
        // could pass as centred.
        ASSERT_GE(ink.left, 0) << row << ": no value drawn";
        // Up to 6 pixels of difference are accepted: margins of 40 and 46 pass, 40 and 47 fail.
        EXPECT_LE(std::abs(ink.left - ink.right), 6)
            << row << ": " << ink.left << " pixels free at the left, " << ink.right << " at the right";
    }
}

// Of the six combinations, two show the page: SMVorloWP and SMVorloIOT with noRetrans off. The
// option hides it for those models, and SMVorloButton hides it either way.
TEST(SerialTransmission, ShownUnlessTheModelHasNoRetransmission)
{
    for (TSoftMode model : {SMVorloWP, SMVorloIOT, SMVorloButton}) {
        for (bool noRetrans : {false, true}) {
            FakePageHost host(model);
            host.options.noRetrans = noRetrans;
            // The page has no parent, so the pointer owns it. Declared after the host, it is
            // destroyed first and never outlives the host it was created with.
            std::unique_ptr<SerialPage> page(SerialPage::createSerialTransmissionGridFrame(host, nullptr));
            EXPECT_EQ(page->pageShown({*host.image, host, model}), model != SMVorloButton && !noRetrans)
                << int(model) << " " << noRetrans;
        }
    }
}

TEST(SerialTransmission, OuterCaptionsAreSavedWithoutTheirIndent)
{
    PageRig<SerialPage> rig(SMVorloWP);
    rig.page->loadLanguage(QString());
    EXPECT_EQ(rig.page->ctrlCharsPanel->title(), QStringLiteral("  Caractères de contrôle :"));
    QStringList lines;
    rig.page->saveStrings(&lines);
    const QString block = lines.join(u'\n');
    // The "=" right before the first letter proves the indent is gone: with the two spaces saved,
    // this sequence would not occur.
    EXPECT_TRUE(block.contains(QStringLiteral("=Caractères de contrôle :"))) << block.toStdString();
    EXPECT_FALSE(block.contains(QStringLiteral("SOH="))) << "the control character legend is not translated";
    // Saving must leave the caption on the page untouched, its two leading spaces included.
    EXPECT_EQ(rig.page->ctrlCharsPanel->title(), QStringLiteral("  Caractères de contrôle :"));
}
