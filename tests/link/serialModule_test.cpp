// The pager dialogue end to end: the real cradle port on a pseudo-terminal,
// the real dispatcher and dialogue controller, a simulated pager.
#include "device/vorlo.h"
#include "link/serialModule.h"
#include "services/switches.h"
#include "platform/timer.h"
#include "support/dialogueRig.h"
#include "texts/applicationTexts.h"

#include "linkHelpers.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <tuple>

using jovtest::DialogueRig;
using jovtest::expectAtRest;
using jovtest::HeardSetting;
using jovtest::PageAccess;
using jovtest::SimulatedPager;
using Fault = jovtest::SimulatedPager::Fault;
using linktest::text;

namespace {

// An image pattern unlike the pager's own memory.
QByteArray programPattern(int size)
{
    // Byte i is (i * 13 + 5) modulo 256: 5, 18, 31 and so on, and byte 20 wraps from 265 to 9. As
    // 13 is odd, 256 bytes in a row hold each value once, so neighbouring pages of 32, 64 or 128
    // bytes differ and a page written to the wrong place shows.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + 5) & 0xFF);
    return bytes;
}

// Number of ask-version frames (password field of 16 bytes) the program sent.
int askVersionFrames(const QByteArray &sent) { return int(sent.count(QByteArrayLiteral("\x02\x11\x01"))); }

// One pager set-up and the page format expected of it. The first three fields build the rig;
// pageLength is what the tests compare with the frames the pager received.
struct DialogueFamilyCase
{
    TSoftMode model;
    int revision;
    char writeLevel;
    quint32 pageLength;
    bool longAddresses;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages; without
// it the struct would print as raw bytes. The level is cast to int, so '1' appears as 49 and 0
// does not put a null character in the text.
void PrintTo(const DialogueFamilyCase &c, std::ostream *os)
{
    *os << "model " << int(c.model) << " revision " << c.revision << " level " << int(c.writeLevel);
}

// One model per family and page format, and the button model.
const DialogueFamilyCase dialogueFamilyCases[] = {
    {SMVorlo3r2, 0, 0, 32, false},     // ATMega: 32-byte pages, 16-bit addresses
    {SMVorlo3_128ti, 0, 0, 32, false}, // ATXMega before revision 100: 32-byte pages
    {SMVorlo3_128ti, 100, 0, 128, false}, // ATXMega, 115,200 baud: 128-byte pages
    {SMVorloWPFAS, 0, 0, 128, false},  // WPF-AS: always its own page length
    {SMVorloVesk, 120, '1', 128, false}, // control-sum write
    {SMVorloIOT, 100, 0, 128, true},   // STM32: 32-bit addresses
    {SMVorloButton, 100, 0, 128, true},
};

// An empty fixture that only carries the parameter; every test builds its own rig, so no state
// passes from one to the next.
class FamilyDialogue : public ::testing::TestWithParam<DialogueFamilyCase>
{
};

TEST_P(FamilyDialogue, ReadsTheWholeImagePageByPage)
{
    const DialogueFamilyCase c = GetParam();
    DialogueRig rig(c.model, c.revision, c.writeLevel);
    ASSERT_TRUE(rig.run(EConnectRead));

    const QList<PageAccess> reads = rig.pager->reads();
    ASSERT_FALSE(reads.isEmpty());
    // The address the next new page must have. It advances only on an accepted page, so a gap, an
    // overlap or a change of order fails at the first wrong page.
    quint32 expected = 0;
    // With 32-byte pages and expected at 64, a second read of address 32 is skipped, while address
    // 0 or 96 fails. The test for expected >= pageLength comes first because the subtraction is
    // unsigned and would wrap around at the very first page.
    for (const PageAccess &page : reads) {
        // A slow reply on a loaded machine makes the link ask for the same
        // page again: that repeat is allowed, nothing else.
        if (expected >= c.pageLength && page.address == expected - c.pageLength)
            continue;
        ASSERT_EQ(page.address, expected);
        ASSERT_EQ(page.length, c.pageLength);
        expected += page.length;
    }
    // Together with the check of every address, this proves that the pages cover the image without
    // a hole and do not run past its end.
    EXPECT_EQ(expected, quint32(rig.imageSize()));
    EXPECT_EQ(rig.readBack(), rig.pager->memory());
    EXPECT_EQ(rig.host.imageCompletions, 1);
    ASSERT_EQ(rig.host.messages.size(), 1);
    EXPECT_EQ(rig.lastMessage(), text(118));
    EXPECT_EQ(rig.host.messages.last().type, smtInformation);
    EXPECT_FALSE(rig.host.modified);
    EXPECT_EQ(rig.host.gaugePosition, rig.host.gaugeMax);
    // The pager has to be back at normal speed even where the dialogue went up to 115,200 baud for
    // the transfer.
    EXPECT_EQ(rig.pager->speed(), 57600);
    expectAtRest(rig);
}

TEST_P(FamilyDialogue, WritesTheWholeImageAndVerifiesEveryPage)
{
    const DialogueFamilyCase c = GetParam();
    // A pager may acknowledge a page with that page's address or with the following one. Both
    // forms must be accepted for every family, so the whole write runs twice, each time on a new
    // rig.
    for (bool echoNext : {false, true}) {
        SCOPED_TRACE(echoNext ? "echo of the following address" : "echo of the page's address");
        DialogueRig rig(c.model, c.revision, c.writeLevel);
        rig.pager->setEchoNextAddress(echoNext);
        // Taken before the write, because the key area has to hold these bytes afterwards and not
        // those of the image.
        const QByteArray before = rig.pager->memory();
        rig.setImage(programPattern(rig.imageSize()));
        // Set by hand so that finding it false after the run proves that the successful write
        // cleared it.
        rig.host.modified = true;
        ASSERT_TRUE(rig.run(EConnectWrite));

        ASSERT_EQ(rig.lastMessage(), text(113));
        EXPECT_FALSE(rig.host.modified);
        // The bit is looked for in the program's own image after the run. The byte comparison
        // below then also requires it in the pager's memory, unless the address lies in the key
        // area.
        EXPECT_TRUE(rig.image()[rig.vorlo().EEPROM()->getAN_ADR()] & 0x80) << "the pager takes the PC's clock";
        const TLoraKeysArea area = rig.vorlo().EEPROM()->getLoraKeysArea();
        const QByteArray image = rig.image();
        const QByteArray memory = rig.pager->memory();
        for (int i = 0; i < rig.imageSize(); ++i) {
            // Both ends of the area belong to it, and EndAdr 0 stands for a model without keys.
            // Without that first test, a StartAdr and EndAdr of 0 would make address 0 count as a
            // key byte.
            const bool keys = area.EndAdr != 0 && quint32(i) >= area.StartAdr && quint32(i) <= area.EndAdr;
            ASSERT_EQ(memory[i], keys ? before[i] : image[i]) << "address " << i;
        }
        const QList<PageAccess> writes = rig.pager->writes();
        ASSERT_FALSE(writes.isEmpty());
        // Shorter pages are allowed here, unlike in the read test: the write may have to stop
        // short of the key area, and its closing frame has length 0.
        for (const PageAccess &page : writes)
            EXPECT_LE(page.length, c.pageLength);
        EXPECT_EQ(writes.last().length, 0u) << "a closing frame without data ends the write";
        // The closing frame carries the address one past the last image byte, so the write went
        // through to the end of the image.
        EXPECT_EQ(writes.last().address, quint32(rig.imageSize()));
        expectAtRest(rig);
    }
}

// Seven cases run through two tests, which gives fourteen. With no name generator they are
// numbered, and PrintTo tells which model a number stands for.
INSTANTIATE_TEST_SUITE_P(EachFamily, FamilyDialogue, ::testing::ValuesIn(dialogueFamilyCases));

// The family test compares memory contents and would miss a frame that wrote the same bytes over
// the keys. This one looks at the address range of each frame instead.
TEST(LoraKeys, NoWriteFrameCoversTheKeyArea)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTFlex, SMVorloButton}) {
        SCOPED_TRACE(int(model));
        DialogueRig rig(model, 100);
        const TLoraKeysArea area = rig.vorlo().EEPROM()->getLoraKeysArea();
        // Without a key area the loop below would have nothing to prove, so the test stops here
        // rather than pass for no reason.
        ASSERT_NE(area.EndAdr, 0u);
        rig.setImage(programPattern(rig.imageSize()));
        ASSERT_TRUE(rig.run(EConnectWrite));
        ASSERT_EQ(rig.lastMessage(), text(113));
        for (const PageAccess &page : rig.pager->writes()) {
            // The closing frame has no last byte: address + 0 - 1 would name the byte before it.
            if (page.length == 0)
                continue;
            // The last address is inclusive, like EndAdr: a page at 128 with 128 bytes ends at
            // 255. Two inclusive ranges are apart exactly when one ends before the other starts,
            // which is what the next check asks.
            const quint32 last = page.address + page.length - 1;
            EXPECT_TRUE(last < area.StartAdr || page.address > area.EndAdr)
                << page.address << ".." << last << " covers the keys";
        }
    }
}

TEST(Search, WakesAPagerThatAnswersOnlyAfterGotoProg)
{
    DialogueRig rig(SMVorlo3_128ti);
    // The pager sleeps and can be woken at 19,200 baud only, so the attempts at 9,600 must all
    // pass without effect before the search reaches the setting that works.
    rig.pager->setAsleep(true, 19200);
    ASSERT_TRUE(rig.run(EConnectRead));

    EXPECT_EQ(rig.lastMessage(), text(118));
    const QList<HeardSetting> heard = rig.pager->wakeUpsHeard();
    // Three "GOTOPROG" at each of 9,600 baud N, E and O (2 stop bits), then
    // the first one at 19,200 baud (1 stop bit) wakes it.
    ASSERT_EQ(heard.size(), 10);
    // Only speed and stop bits are compared here. The parity of each attempt is checked in the
    // next test, on the settings with which the port is opened.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(heard[i], (HeardSetting {9600, 2}));
    EXPECT_EQ(heard[9], (HeardSetting {19200, 1}));
    EXPECT_EQ(askVersionFrames(rig.line.received()), 6) << "five before the wake-up, one after";
    expectAtRest(rig);
}

TEST(Search, GivesUpAfterTheWakeUpWithPagerNotFound)
{
    struct Case
    {
        TSoftMode model;
        int framesEachPhase;
    };
    // Models 2 and 14 alternate 57,600 and 38,400 baud: twice the attempts.
    for (const Case c : {Case {SMVorlo3_128ti, 5}, Case {SMVorloWPs, 9}}) {
        SCOPED_TRACE(int(c.model));
        DialogueRig rig(c.model);
        rig.pager->setAsleep(true, 1); // never woken
        // The line settings of every opening of the port.
        QList<std::tuple<quint32, TParity, TStopBits>> opened;
        // The callback may also run when the port is not open, so only calls that find it open are
        // recorded. It has to be set before the run, or the first openings would be missing from
        // the list.
        rig.port.onConnect = [&](QObject *) {
            if (rig.port.opened())
                opened.append({rig.port.baudRate(), rig.port.parite(), rig.port.stopBits()});
        };
        ASSERT_TRUE(rig.run(EConnectRead));
        // The expected wake-up: no, even and odd parity at 9,600 baud with two stop bits, the same
        // three at 19,200 with one, then the return to the normal setting for the second search.
        const QList<std::tuple<quint32, TParity, TStopBits>> wakeUp {
            {9600, SansPar, stop2},   {9600, Parpaire, stop2},  {9600, ParImpaire, stop2},
            {19200, SansPar, stop1},  {19200, Parpaire, stop1}, {19200, ParImpaire, stop1},
            {57600, SansPar, stop1}};
        // The openings before the wake-up depend on the model, so the sequence is located by its
        // first setting. indexOf gives -1 when it is missing, which must be stopped before it
        // serves as a start position.
        const qsizetype first = opened.indexOf(wakeUp.first());
        ASSERT_GE(first, 0);
        EXPECT_EQ(opened.mid(first, wakeUp.size()), wakeUp);

        EXPECT_EQ(rig.lastMessage(), text(100));
        EXPECT_EQ(rig.host.messages.last().type, smtError);
        // The search runs its full number of attempts twice, before and after the wake-up: 10
        // frames for the first model and 18 for the second.
        EXPECT_EQ(askVersionFrames(rig.line.received()), 2 * c.framesEachPhase);
        const QList<HeardSetting> heard = rig.pager->wakeUpsHeard();
        // Three attempts at each of three parities and two speeds make 18. The first and the last
        // one are enough to fix the direction, from 9,600 to 19,200 baud.
        ASSERT_EQ(heard.size(), 18);
        EXPECT_EQ(heard[0], (HeardSetting {9600, 2}));
        EXPECT_EQ(heard[17], (HeardSetting {19200, 1}));
        expectAtRest(rig);
    }
}

TEST(Search, SwitchesToHighSpeedOnlyFromTheModelsRevision)
{
    struct Case
    {
        TSoftMode model;
        int revision;
        bool switched;
    };
    // Each model appears on both sides of its own limit. Revision 100 switches the first model but
    // not the second, so a single limit for all models would fail.
    for (const Case c : {Case {SMVorlo3_128ti, 99, false}, Case {SMVorlo3_128ti, 100, true},
                         Case {SMVorlo3Flex, 100, false}, Case {SMVorlo3Flex, 200, true}}) {
        SCOPED_TRACE(QStringLiteral("model %1 revision %2").arg(int(c.model)).arg(c.revision).toStdString());
        DialogueRig rig(c.model, c.revision);
        // Only the pager's acknowledgement may bring the link back in time.
        rig.module.replyTimeoutMs = 20000;
        QElapsedTimer clock;
        clock.start();
        // The run may take 10 seconds but the reply timeout is 20, so a link that missed the
        // acknowledgement and waited for its timeout would fail here instead of recovering unseen.
        ASSERT_TRUE(rig.run(EConnectRead, 10000));
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(rig.lastMessage(), text(118));
        const QByteArray sent = rig.line.received();
        // The bytes are the frame start, the length 2 for function and data, function 0x25 (37),
        // the data byte and the frame end. Data 1 asks for 115,200 baud and 0 for the return, so
        // either both frames appear or neither.
        EXPECT_EQ(sent.contains(QByteArrayLiteral("\x02\x02\x25\x01\x03")), c.switched);
        EXPECT_EQ(sent.contains(QByteArrayLiteral("\x02\x02\x25\x00\x03")), c.switched)
            << "the link returns to 57,600 baud at the end";
        // After a switch the version is asked once more at the new speed, which makes two frames
        // instead of one.
        EXPECT_EQ(askVersionFrames(sent), c.switched ? 2 : 1);
        EXPECT_EQ(rig.pager->speed(), 57600);
        expectAtRest(rig);
    }
}

TEST(Search, Model9LearnsItsPageLengthFromTheRevision)
{
    struct Case
    {
        int revision;
        quint32 pageLength;
    };
    // The page length and the speed have separate limits for this model: revision 100 already has
    // 64-byte pages but, as the test above shows, stays at 57,600 baud. Only revision 200 has both
    // 128-byte pages and the higher speed.
    for (const Case c : {Case {0, 32}, Case {100, 64}, Case {200, 128}}) {
        SCOPED_TRACE(c.revision);
        DialogueRig rig(SMVorlo3Flex, c.revision);
        ASSERT_TRUE(rig.run(EConnectRead));
        ASSERT_FALSE(rig.pager->reads().isEmpty());
        EXPECT_EQ(rig.pager->reads().first().length, c.pageLength);
        // Pages the layout excludes from longer transfers are not asked for.
        const QByteArray readBack = rig.readBack();
        const QByteArray memory = rig.pager->memory();
        // Only the ranges that were asked for are compared, since a skipped range need not match
        // the pager's memory.
        for (const PageAccess &page : rig.pager->reads()) {
            ASSERT_EQ(page.length, c.pageLength);
            ASSERT_EQ(readBack.mid(page.address, page.length), memory.mid(page.address, page.length));
        }
        EXPECT_EQ(rig.lastMessage(), text(118));
    }
}

TEST(Search, ExcludedPagesKeepTheCommandsImage)
{
    // Model 9 with 64-byte pages skips the ranges its layout never
    // transfers: they keep the image the command started with, not what an
    // earlier read left in the read-back buffer.
    DialogueRig rig(SMVorlo3Flex, 100);
    // The buffer is filled with a value that plays the part of an earlier read. If a skipped range
    // were left as it was, 0xA5 would turn up in the comparison at the end.
    rig.vorlo().tamponEEPROM.fill(0xA5);
    const QByteArray before = rig.image();
    ASSERT_TRUE(rig.run(EConnectRead));
    ASSERT_EQ(rig.lastMessage(), text(118));
    // The expected result is the command's image with each page that was read laid over it. A page
    // read twice does no harm, as it puts the same bytes in the same place.
    QByteArray expected = before;
    const QByteArray memory = rig.pager->memory();
    for (const PageAccess &page : rig.pager->reads())
        expected.replace(page.address, page.length, memory.mid(page.address, page.length));
    // 64 is the page length at revision 100. If the pages read filled the whole image, nothing
    // would have been skipped and the test would prove nothing.
    ASSERT_LT(rig.pager->reads().size() * 64, rig.imageSize()) << "some pages are excluded";
    EXPECT_EQ(rig.readBack(), expected);
}

// --- Faults: each ends at rest with the message its fault names (none when
// the transfer recovers) and the image as it was.

struct FaultCase
{
    const char *name;
    TEtat command;
    Fault fault;
    // Passed on to setFault. In the table -1 goes with faults that no resend overcomes and that
    // end in text 99; a bad checksum with 1 is cured by the resend.
    int times;
    int message; // 0: the transfer succeeds
    bool echoNext = false; // write replies carry the following address
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

const FaultCase faultCases[] = {
    {"read, silence", EConnectRead, Fault::Silence, -1, 99},
    {"read, bad checksum", EConnectRead, Fault::BadChecksum, -1, 99},
    {"read, one bad checksum is resent", EConnectRead, Fault::BadChecksum, 1, 0},
    {"read, cut line", EConnectRead, Fault::CutLine, -1, 99},
    {"read, reply for another address", EConnectRead, Fault::OtherAddress, 1, 114},
    {"write, silence", EConnectWrite, Fault::Silence, -1, 99},
    {"write, bad checksum", EConnectWrite, Fault::BadChecksum, -1, 99},
    {"write, one bad checksum is resent", EConnectWrite, Fault::BadChecksum, 1, 0},
    {"write, cut line", EConnectWrite, Fault::CutLine, -1, 99},
    {"write, wrong echo", EConnectWrite, Fault::WrongEcho, 1, 119},
    {"write, reply for another address", EConnectWrite, Fault::OtherAddress, 1, 119},
    {"write, silence from the first page", EConnectWrite, Fault::Silence, -1, 99},
    // A reply that comes late, after its frame was resent, comes twice.
    {"read, a page answered twice", EConnectRead, Fault::Twice, 2, 0},
    {"write, a page answered twice", EConnectWrite, Fault::Twice, 2, 0},
    {"write, a page answered twice, following address", EConnectWrite, Fault::Twice, 2, 0, true},
};

// Each parameter is one fault, and the test itself goes through the models, so a table row stands
// for several dialogues.
class DialogueFault : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(DialogueFault, EndsAtRestWithItsMessage)
{
    const FaultCase c = GetParam();
    // Three write formats: short pages with 16-bit addresses, the control-sum write and 32-bit
    // addresses. The control-sum write needs revision 120 and level '1', hence the special values
    // for SMVorloVesk below.
    for (TSoftMode model : {SMVorlo3r2, SMVorloVesk, SMVorloIOT}) {
        SCOPED_TRACE(int(model));
        DialogueRig rig(model, model == SMVorloVesk ? 120 : 0, model == SMVorloVesk ? '1' : 0);
        rig.setImage(programPattern(rig.imageSize()));
        // A copy of the image before the command, since a failed read must not leave half of the
        // pager's data in it.
        const QByteArray imageBefore = rig.image();
        rig.pager->setFault(c.fault, 3, c.times);
        rig.pager->setEchoNextAddress(c.echoNext);
        ASSERT_TRUE(rig.run(c.command));

        if (c.message == 0) {
            EXPECT_EQ(rig.lastMessage(), text(c.command == EConnectRead ? 118 : 113));
            if (c.command == EConnectRead) {
                EXPECT_EQ(rig.readBack(), rig.pager->memory());
            }
        } else {
            // Exactly one message: the fault must not bring a second box, for instance from the
            // closing of the dialogue.
            ASSERT_EQ(rig.host.messages.size(), 1);
            EXPECT_EQ(rig.lastMessage(), text(c.message));
            EXPECT_EQ(rig.host.messages.last().type, smtError);
            if (c.command == EConnectRead) {
                EXPECT_EQ(rig.image(), imageBefore) << "a broken read leaves the image alone";
            }
            // A write that did not finish leaves the pager with part of the
            // personalisation: it stays to be written.
            if (c.message != 99 || c.command == EConnectWrite) {
                // The one failure left out is a read that ends in text 99. All failed writes, and
                // a read refused for another address, must leave the mark set.
                EXPECT_TRUE(rig.host.modified);
            }
        }
        // The host hears of the end once, with the command and its result.
        ASSERT_EQ(rig.host.outcomes.size(), 1);
        EXPECT_EQ(rig.host.outcomes[0].connectState, c.command);
        EXPECT_EQ(rig.host.outcomes[0].success, c.message == 0);
        // On success the table's message is 0, and the outcome must carry 0 too, although a box
        // with text 118 or 113 was shown.
        EXPECT_EQ(rig.host.outcomes[0].textNumber, c.message);
        EXPECT_EQ(rig.etat(), ERepos);
        EXPECT_FALSE(rig.host.waitShown);
        EXPECT_FALSE(rig.host.actionsSuspended);
        EXPECT_FALSE(rig.module.serialTimer()->Enabled());
        // The cut-line rows therefore cover the first model of the list only.
        if (c.fault == Fault::CutLine)
            break; // one cut line is enough: the pseudo-terminal is gone
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, DialogueFault, ::testing::ValuesIn(faultCases),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts letters, digits and underscores in a test name,
                             // so "read, silence" becomes read__silence. Rows must still differ
                             // after this replacement. The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char &ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// --- Identification ---------------------------------------------------------------

TEST(Identification, ReadsTheFieldsOfABetaFirmware)
{
    DialogueRig rig(SMVorlo3_128ti);
    // The rig was built with its default revision; this identity replaces what the pager reports,
    // so revision 100 can only reach the program through the version reply.
    jovtest::PagerIdentity identity = jovtest::pagerIdentityOf(SMVorlo3_128ti, 100);
    identity.beta = true;
    identity.serialNumber = "SN42";
    rig.pager->setIdentity(identity);
    ASSERT_TRUE(rig.run(EConnectRead));
    EXPECT_EQ(rig.lastMessage(), text(118));
    EXPECT_EQ(rig.module.pagerRevision, 100u);
    EXPECT_EQ(rig.module.serialNumberText, QStringLiteral("SN42"));
    // The page length shows that the revision was not just stored but used: this model has 32-byte
    // pages before revision 100 and 128-byte pages from there on.
    EXPECT_EQ(rig.pager->reads().first().length, 128u);
}

TEST(Identification, RefusesAForeignFirmwareOrMark)
{
    struct Case
    {
        const char *name;
        TSoftMode selected;
        TSoftMode pagerModel;
        QByteArray firmware; // empty: the pager model's own
        QByteArray mark;     // empty: the pager model's own
        int message;
    };
    // Each row changes one field of a valid identity, so the refusal has a single cause. An empty
    // firmware or mark leaves the pager model's own value in place.
    const Case cases[] = {
        {"firmware of another model", SMVorlo3_128ti, SMVorlo3_128ti, "VorloXYZ", {}, 109},
        {"variant with a wrong mark", SMVorloWP128, SMVorloWP128_7M, {}, "XXXX1.0", 111},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogueRig rig(c.selected);
        jovtest::PagerIdentity identity = jovtest::pagerIdentityOf(c.pagerModel);
        if (!c.firmware.isEmpty())
            identity.firmwareName = c.firmware;
        if (!c.mark.isEmpty())
            identity.mark = c.mark;
        rig.pager->setIdentity(identity);
        ASSERT_TRUE(rig.run(EConnectRead));
        EXPECT_EQ(rig.lastMessage(), text(c.message));
        // The refusal has to come from the version reply alone, before the first page is asked
        // for.
        EXPECT_TRUE(rig.pager->reads().isEmpty());
        expectAtRest(rig);
    }
}

// The same two models as in the refused row above, but with the variant's own mark: it is the mark
// that decides between acceptance and text 111.
TEST(Identification, AcceptsAVariantAsTheSelectedModel)
{
    DialogueRig rig(SMVorloWP128);
    rig.pager->setIdentity(jovtest::pagerIdentityOf(SMVorloWP128_7M));
    ASSERT_TRUE(rig.run(EConnectRead));
    EXPECT_EQ(rig.lastMessage(), text(118));
}

TEST(Identification, TakesProductId18AsModel4)
{
    DialogueRig rig(SMVorloWP128);
    jovtest::PagerIdentity identity = jovtest::pagerIdentityOf(SMVorloWP128);
    identity.productId = "18";
    // A name that belongs to no model, which shows that product id 18 is accepted without a match
    // of the firmware name.
    identity.firmwareName = "ANY";
    rig.pager->setIdentity(identity);
    ASSERT_TRUE(rig.run(EConnectRead));
    EXPECT_EQ(rig.lastMessage(), text(118));
    EXPECT_EQ(rig.vorlo().softMode(), SMVorloWP128);
}

TEST(Identification, OffersToSwitchToThePagersModel)
{
    // 7 stands for an answer other than Yes; the dialogue must then end without touching the
    // selected model.
    for (int answer : {smrYes, 7}) {
        SCOPED_TRACE(answer);
        DialogueRig rig(SMVorlo3_128ti);
        // The old pager has to leave the line before the new one is created. With the assignment
        // alone, the new pager would be built first and two would share the line for a moment.
        rig.pager.reset();
        rig.pager = std::make_unique<SimulatedPager>(rig.line, SMVorloVesk);
        rig.host.modified = true;
        rig.host.confirmationAnswers = {answer};
        ASSERT_TRUE(rig.run(EConnectRead));
        // Yes starts the read again for the new model, so the first end is not the last one. The
        // second wait covers that restarted dialogue and its messages.
        ASSERT_TRUE(rig.waitIdle());

        const jovtest::ShownMessage &question = rig.host.messages.first();
        EXPECT_EQ(question.type, smtConfirmation);
        EXPECT_TRUE(question.text.startsWith(QStringLiteral("<JOVHTML>")));
        EXPECT_TRUE(question.text.contains(text(107)));
        EXPECT_TRUE(question.text.contains(QString::fromLatin1(softModeNames[SMVorloVesk])));
        EXPECT_TRUE(question.text.contains(text(412))) << "the modified personalisation would be lost";
        if (answer == smrYes) {
            EXPECT_EQ(rig.vorlo().softMode(), SMVorloVesk);
            EXPECT_EQ(rig.host.restartedCommands, QList<TEtat> {EConnectRead});
            EXPECT_EQ(rig.lastMessage(), text(118));
            EXPECT_EQ(rig.readBack(), rig.pager->memory());
        } else {
            EXPECT_EQ(rig.vorlo().softMode(), SMVorlo3_128ti);
            EXPECT_EQ(rig.host.messages.size(), 1);
            EXPECT_TRUE(rig.pager->reads().isEmpty());
        }
        // The first dialogue ends with the question's text, whatever the answer.
        ASSERT_FALSE(rig.host.outcomes.isEmpty());
        // Only the first outcome is looked at, because after Yes the restarted read adds one of
        // its own.
        EXPECT_EQ(rig.host.outcomes[0].connectState, EConnectRead);
        EXPECT_EQ(rig.host.outcomes[0].textNumber, 107);
        expectAtRest(rig);
    }
}

// --- Port check -------------------------------------------------------------------

TEST(PortCheck, NamesTheMissingDriverOrCradle)
{
    DialogueRig rig(SMVorlo3_128ti);
    rig.lister.driver = false;
    // The command is called directly rather than through rig.run(), as no dialogue starts that
    // could be waited for: the message must be there when the call returns.
    rig.module.selectPortAndSearchVorlo(EConnectRead);
    EXPECT_EQ(rig.lastMessage(), text(101));
    EXPECT_EQ(rig.host.messages.last().subject, QStringLiteral("FTDI driver"));

    // The driver is put back before the devices are removed, so the second call has only the
    // cradle to complain about.
    rig.lister.driver = true;
    rig.lister.devices.clear();
    rig.module.selectPortAndSearchVorlo(EConnectRead);
    EXPECT_EQ(rig.lastMessage(), text(102));
    // The counters run over both calls: one port dialogue in all, and further down not a single
    // waiting window.
    EXPECT_EQ(rig.host.portDialogs, 1);
    EXPECT_EQ(rig.etat(), ERepos);
    EXPECT_EQ(rig.host.waitWindowsShown, 0);
}

TEST(PortCheck, NamesTheDeviceOfACradleThatWentAway)
{
    DialogueRig rig(SMVorlo3_128ti);
    ASSERT_TRUE(rig.run(EConnectRead));
    // The name is kept before the line is cut, since the message has to name the device that has
    // gone.
    const QString device = rig.line.deviceName();
    rig.line.cutLine();
    ASSERT_TRUE(rig.waitIdle());
    // The first read left its own message. Once it is removed, the count of one below belongs to
    // the second command.
    rig.host.messages.clear();
    rig.module.selectPortAndSearchVorlo(EConnectRead);
    ASSERT_EQ(rig.host.messages.size(), 1);
    EXPECT_TRUE(rig.lastMessage().startsWith(text(82).replace(QStringLiteral("COM%d"), device)))
        << rig.lastMessage().toStdString();
    EXPECT_EQ(rig.host.messages.last().type, smtError);
    EXPECT_EQ(rig.etat(), ERepos);
    // The single waiting window comes from the first, successful read.
    EXPECT_EQ(rig.host.waitWindowsShown, 1) << "no dialogue starts";
    EXPECT_FALSE(rig.port.opened());
}

TEST(PortCheck, ReusesAnOpenPort)
{
    DialogueRig rig(SMVorlo3_128ti);
    ASSERT_TRUE(rig.run(EConnectRead));
    ASSERT_TRUE(rig.port.opened());
    rig.lister.devices.clear(); // no listing needed any more
    ASSERT_TRUE(rig.run(EConnectRead));
    EXPECT_EQ(rig.lastMessage(), text(118));
    // With the device list empty, a new search for the cradle would fail and ask for a port. No
    // dialogue and a completed read show that the open port was used as it was.
    EXPECT_EQ(rig.host.portDialogs, 0);
}

// --- End of a read ----------------------------------------------------------------

TEST(ReadEnd, CorrectedImageOffersToWriteAtOnce)
{
    DialogueRig rig(SMVorlo3_128ti);
    rig.host.imageConsistent = false;
    rig.host.confirmationAnswers = {smrYes};
    ASSERT_TRUE(rig.run(EConnectRead));
    // The answer Yes starts a write after the read has ended, so a second wait is needed before
    // its frames and its message can be checked.
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.host.messages.first().text, text(115) + QStringLiteral(".\rProgrammer ?"));
    EXPECT_FALSE(rig.pager->writes().isEmpty()) << "Yes starts the write";
    EXPECT_EQ(rig.lastMessage(), text(113));
}

TEST(ReadEnd, CorrectedImageWithoutWriteCommandAsksToProgram)
{
    DialogueRig rig(SMVorlo3_128ti);
    rig.host.imageConsistent = false;
    // With the write command disabled there is nothing to offer, so the message is a plain request
    // to program and no answer is prepared for it.
    rig.host.progEnabled = false;
    ASSERT_TRUE(rig.run(EConnectRead));
    EXPECT_EQ(rig.lastMessage(), text(115) + QStringLiteral(",\r") + text(116));
    EXPECT_EQ(rig.host.memoRestores, 1);
}

// --- Identity services around a write ---------------------------------------------

class FakeIdentity : public TidentityServices
{
public:
    bool checkFrequencyBands(const QString &serial) override
    {
        checkedSerial = serial;
        // The flags always report a fault on the receive side only, whatever bandsOk returns. The
        // refusal text can thus be checked with one heading and its details, and without a
        // transmit part.
        rxBandsOk = false;
        txBandsOk = true;
        rxHeading = QStringLiteral("[RX]");
        rxDetails = QStringLiteral("[details]");
        return bandsOk;
    }
    bool incCheckBoxChecked() override { return increment; }
    void incFirstIdent() override { ++increments; }
    bool bandsOk = true;
    bool increment = false;
    int increments = 0;
    // Stays a null string until checkFrequencyBands() stores a serial number, which lets a test
    // see that no check took place.
    QString checkedSerial;
};

TEST(WriteIdentity, RefusesFrequenciesOutsideTheSerialNumbersBands)
{
    DialogueRig rig(SMVorlo3_128ti);
    FakeIdentity identity;
    identity.bandsOk = false;
    rig.module.setIdentityServices(&identity);
    jovtest::PagerIdentity pager = jovtest::pagerIdentityOf(SMVorlo3_128ti);
    pager.serialNumber = "S123";
    rig.pager->setIdentity(pager);
    ASSERT_TRUE(rig.run(EConnectWrite));

    EXPECT_EQ(identity.checkedSerial, QStringLiteral("S123"));
    // The check has to come before the first page: a refusal halfway would leave the pager partly
    // written.
    EXPECT_TRUE(rig.pager->writes().isEmpty());
    EXPECT_EQ(rig.lastMessage(), QStringLiteral("<JOVHTML><fc:clBlue><b>") + text(370) + QStringLiteral("</b></fc>\r\r")
                                     + QStringLiteral("<fc:clBlue><b>") + text(372) + QStringLiteral("</b></fc>[RX][details]"));
    EXPECT_EQ(rig.host.messages.last().type, smtError);
    expectAtRest(rig);
}

TEST(WriteIdentity, WithoutSerialNumberWritesWithoutFrequencyCheck)
{
    DialogueRig rig(SMVorlo3_128ti);
    FakeIdentity identity;
    // The check would refuse if it were made, so a write that completes with text 113 proves that
    // it was left out for a pager without a serial number.
    identity.bandsOk = false;
    rig.module.setIdentityServices(&identity);
    ASSERT_TRUE(rig.run(EConnectWrite));
    EXPECT_TRUE(identity.checkedSerial.isNull());
    EXPECT_EQ(rig.lastMessage(), text(113));
}

TEST(WriteIdentity, IncrementsIdentityOneAndStaysModified)
{
    DialogueRig rig(SMVorlo3_128ti);
    FakeIdentity identity;
    identity.increment = true;
    rig.module.setIdentityServices(&identity);
    ASSERT_TRUE(rig.run(EConnectWrite));
    EXPECT_EQ(identity.increments, 1);
    EXPECT_EQ(rig.lastMessage(), text(113) + QLatin1Char(' ') + text(120));
    // A normal write clears this mark. Here the identity is incremented as well, so the program's
    // data is ahead of what the pager received and still has to be written.
    EXPECT_TRUE(rig.host.modified);
    EXPECT_EQ(rig.host.firstNodeSelections, 1);
}

} // namespace

// --- Corrections -----------------------------------------------------------------------

namespace {

// The ask-version frames the program sent, with their password fields.
QList<QByteArray> passwordFields(DialogueRig &rig)
{
    // Works on parsed frames, unlike askVersionFrames(), which counts raw bytes: the tests below
    // need the contents of the field. The order is that of sending, so entry 0 belongs to the
    // search.
    QList<QByteArray> fields;
    for (const jovtest::PagerFrame &frame : rig.line.receivedFrames())
        if (frame.fct == 1)
            fields.append(frame.data);
    return fields;
}

QByteArray padded(const QByteArray &password, int length)
{
    // "12" with length 16 gives the two characters and 14 bytes of 0xFF; an empty password gives
    // 16 of them. The password must not be longer than length.
    return password + QByteArray(length - password.size(), char(0xFF));
}

} // namespace

// After the switch to 115,200 baud the version is asked again with the
// password as typed: the search's four-character rule does not apply there;
// under the no-password switch it is empty.
TEST(SpeedSwitch, AsksTheVersionAgainWithThePasswordAsTyped)
{
    struct Case
    {
        TEtat command;
        QString typed;
        bool noPassword;
        QByteArray first, second;
    };
    // "12" and "7" are shorter than four characters, so the search sends an empty field and only
    // the question after the switch carries them. "ABCD" goes out both times, and with the switch
    // set not even that is sent.
    const Case cases[] = {
        {EConnectRead, QStringLiteral("12"), false, padded("", 16), padded("12", 16)},
        {EConnectRead, QStringLiteral("ABCD"), false, padded("ABCD", 16), padded("ABCD", 16)},
        {EConnectRead, QStringLiteral("ABCD"), true, padded("", 16), padded("", 16)},
        {EConnectHistoTX, QStringLiteral("7"), false, padded("", 16), padded("7", 16)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + (c.noPassword ? " no password" : ""));
        // Revision 100 is what makes this model change speed; below it there would be no second
        // question to examine.
        DialogueRig rig(SMVorlo3_128ti, 100);
        rig.host.password = c.typed;
        // The option is global and would reach later tests. It is therefore reset before the
        // result is asserted, because a failing ASSERT leaves the function at once.
        globalOptions[5] = c.noPassword;
        const bool ran = rig.run(c.command);
        globalOptions[5] = false;
        ASSERT_TRUE(ran);
        const QList<QByteArray> fields = passwordFields(rig);
        // Both entries are read by index below, so the test must stop here if the second question
        // was not sent.
        ASSERT_GE(fields.size(), 2);
        EXPECT_EQ(fields[0], c.first);
        EXPECT_EQ(fields[1], c.second);
    }
}

// A pager of a model that no device object takes is not offered as a model
// switch: the dialogue ends with the unknown pager's text.
TEST(Identification, NeverOffersAModelTheProgramCannotSelect)
{
    for (const TSoftMode model : {SMVorlo3r1, SMVorloVesk2, SMVorloVesk2SFX}) {
        SCOPED_TRACE(int(model));
        DialogueRig rig(SMVorlo3_128ti);
        jovtest::PagerIdentity identity = rig.pager->identity();
        // Only the product id changes, written as decimal text as in the version reply; the rest
        // of the identity stays that of the selected model.
        identity.productId = QByteArray::number(softModeProductIds[model]);
        rig.pager->setIdentity(identity);
        // Yes is held ready on purpose: if the switch were offered after all, it would be accepted
        // and show as a changed model or a restarted command.
        rig.host.confirmationAnswers = {smrYes};
        ASSERT_TRUE(rig.run(EConnectRead, 5000));
        ASSERT_EQ(rig.host.messages.size(), 1);
        EXPECT_EQ(rig.lastMessage(), text(107));
        EXPECT_EQ(rig.host.messages[0].type, smtError);
        EXPECT_EQ(rig.vorlo().softMode(), SMVorlo3_128ti);
        EXPECT_TRUE(rig.host.restartedCommands.isEmpty());
        expectAtRest(rig);
    }
}

// The expert is asked whether to go on with an unknown pager; No ends the
// dialogue with the question's text and no other box.
TEST(Identification, TheExpertAnsweringNoEndsWithTheQuestionsText)
{
    DialogueRig rig(SMVorlo3_128ti);
    jovtest::PagerIdentity identity = rig.pager->identity();
    identity.productId = "99";
    rig.pager->setIdentity(identity);
    rig.host.confirmationAnswers = {7};
    expertMode = true;
    // As with globalOptions above, the result is kept so that the global expertMode is reset
    // before an assertion can leave the test.
    const bool ran = rig.run(EConnectRead, 5000);
    expertMode = false;
    ASSERT_TRUE(ran);
    ASSERT_EQ(rig.host.messages.size(), 1);
    EXPECT_EQ(rig.lastMessage(), text(107) + QLatin1Char('\r') + text(108));
    ASSERT_EQ(rig.host.outcomes.size(), 1);
    EXPECT_FALSE(rig.host.outcomes[0].success);
    // The box joins texts 107 and 108, but the outcome has room for one number and carries the
    // first.
    EXPECT_EQ(rig.host.outcomes[0].textNumber, 107);
    expectAtRest(rig);
}

// A dialogue that cannot start (no cradle) still reports its end.
TEST(DialogueEnd, ACommandThatCannotStartReportsItsText)
{
    DialogueRig rig(SMVorlo3_128ti);
    rig.lister.devices.clear();
    rig.module.selectPortAndSearchVorlo(EConnectRead);
    // Checked directly after the call, without waiting: the end is reported before the command
    // returns.
    ASSERT_EQ(rig.host.outcomes.size(), 1);
    EXPECT_EQ(rig.host.outcomes[0].connectState, EConnectRead);
    EXPECT_FALSE(rig.host.outcomes[0].success);
    EXPECT_EQ(rig.host.outcomes[0].textNumber, 102);
}

// The acknowledgement of the speed switch is lost while the pager switched:
// the program finds it at 115,200 baud and the command completes.
TEST(SpeedSwitch, ALostAcknowledgementStillFindsThePagerAtHighSpeed)
{
    DialogueRig rig(SMVorlo3_128ti, 100);
    // The pager changes its speed but its answer does not arrive, so the program cannot tell from
    // the reply whether the switch took place and has to find out at the new speed.
    rig.pager->setSpeedAckLost(true);
    ASSERT_TRUE(rig.run(EConnectRead));
    EXPECT_EQ(rig.pager->speed(), 57600) << "and back to normal speed at the end";
    EXPECT_EQ(rig.lastMessage(), text(118));
    // The full image has to match, so the transfer itself, and not just the search, worked after
    // the lost acknowledgement.
    EXPECT_EQ(rig.readBack(), rig.pager->memory());
    expectAtRest(rig);
}
