// The short pager commands end to end against the simulated pager: the three
// histories, the serial number, sounds, the factory personalisation, the
// protection password and the Sigfox settings; and how each dialogue's end
// reaches the host.
#include "device/vorlo.h"
#include "link/linkPlugins.h"
#include "link/serialModule.h"
#include "services/switches.h"
#include "platform/timer.h"
#include "support/dialogueRig.h"
#include "support/pagerFrames.h"
#include "support/serialLogText.h"
#include "texts/applicationTexts.h"

#include "linkHelpers.h"

#include <gtest/gtest.h>

using jovtest::DialogueRig;
using jovtest::expectAtRest;
using jovtest::PagerFrame;
using jovtest::SimulatedPager;
using Fault = jovtest::SimulatedPager::Fault;
using linktest::text;

namespace {

// Test bytes that step by 31 modulo 256: ring(300, 22) starts 22, 53, 84. As 31 is odd, any 256
// bytes in a row all differ, so data lost or shifted by less than 256 bytes shows in a comparison.
QByteArray ring(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed) & 0xFF);
    return bytes;
}

// One dialogue's end as the host saw it.
void expectOutcome(DialogueRig &rig, TEtat command, bool success, int textNumber)
{
    // A failed ASSERT leaves this helper but not the calling test. It keeps outcomes[0] from being
    // read in an empty list, and catches a dialogue that reports its end twice.
    ASSERT_EQ(rig.host.outcomes.size(), 1);
    EXPECT_EQ(rig.host.outcomes[0].connectState, command);
    EXPECT_EQ(rig.host.outcomes[0].success, success);
    // 0 stands for an end without a text; a success may also carry one, such as 113 after a write.
    EXPECT_EQ(rig.host.outcomes[0].textNumber, textNumber);
}

// --- Histories --------------------------------------------------------------------------------

struct HistoryCase
{
    // Becomes part of the test's name, so it must be unique and hold letters, digits and
    // underscores.
    const char *name;
    TSoftMode model;
    int revision;
    TEtat command;
    // The code under which the pager is given this history; it also seeds the ring's bytes, so
    // histories with different codes hold different content.
    quint8 fct;
    QByteArray index;   // the index bytes at the count address
    int ringLength;     // histoEnd - histoStart
    // When false, the version reply has an empty serial number and the dialogue has to ask for it.
    bool serialInVersion;
    int expectedIndex;  // -1: the dialogue ends with text 98
};

// GoogleTest finds this by the argument's type and prints the case's name instead of a dump of its
// bytes.
void PrintTo(const HistoryCase &c, std::ostream *os) { *os << c.name; }

// Message histories drop the two top bits once they are found to be 01: 0x42 gives 2, while 0x85
// (top bits 10) is refused. Event histories use the value whole: 0x85 stays 133, and the button's
// two bytes are read high byte first, 0x102 or 258.
const HistoryCase historyCases[] = {
    // 0x45: a valid index (top bits 01), 5.
    {"received_index_0x45", SMVorlo3_128ti, 0, EConnectHisto, 22, QByteArray("\x45", 1), 300, true, 5},
    {"received_index_0x85_not_implemented", SMVorlo3_128ti, 0, EConnectHisto, 22, QByteArray("\x85", 1), 64,
     true, -1},
    // No serial number in the version reply: code 18 is asked, then shown.
    {"sent_without_serial_number", SMVorloVesk, 120, EConnectHistoTX, 40, QByteArray("\x42", 1), 256, false, 2},
    {"events_index_as_it_is", SMVorlo3_128ti, 0, EConnectEventHisto, 25, QByteArray("\x85", 1), 96, true, 0x85},
    // The button model: 32-bit addresses, a two-byte event index.
    {"button_events_two_byte_index", SMVorloButton, 100, EConnectEventHisto, 25, QByteArray("\x01\x02", 2), 1000,
     true, 0x102},
};

class History : public ::testing::TestWithParam<HistoryCase>
{
};

// Puts an index and a ring into the simulated pager, runs the command, then compares what the host
// was shown and what the module kept. A case with a refused index returns early, because there is
// then no ring to compare.
TEST_P(History, ReadsTheRingAndShowsIt)
{
    const HistoryCase c = GetParam();
    DialogueRig rig(c.model, c.revision);
    jovtest::PagerIdentity identity = rig.pager->identity();
    identity.serialNumber = c.serialInVersion ? "SN77" : "";
    rig.pager->setIdentity(identity);
    // Set in each case, so a needless question would bring SN88 where SN77 is expected. The part
    // from the exclamation mark on must not be shown.
    rig.pager->setSerialNumberReply("SN88!factory");
    const quint32 countAdr = 0x7000;
    const quint32 start = 0x7100;
    // The end is the first address after the ring: 300 bytes from 0x7100 give 0x722C.
    const quint32 end = start + quint32(c.ringLength);
    const QByteArray content = ring(c.ringLength, c.fct);
    rig.pager->pokeMemory(countAdr, c.index);
    rig.pager->pokeMemory(start, content + QByteArray(256, '\x5A')); // what follows the ring is not copied
    rig.pager->setHistory(c.fct, {countAdr, start, end, 48});
    ASSERT_TRUE(rig.run(c.command));
    expectAtRest(rig);

    if (c.expectedIndex < 0) {
        EXPECT_EQ(rig.lastMessage(), text(98));
        EXPECT_TRUE(rig.host.histories.isEmpty());
        expectOutcome(rig, c.command, false, 98);
        return;
    }
    EXPECT_TRUE(rig.host.messages.isEmpty());
    ASSERT_EQ(rig.host.histories.size(), 1);
    const auto &shown = rig.host.histories[0];
    EXPECT_EQ(shown.serialNumber, c.serialInVersion ? QStringLiteral("SN77") : QStringLiteral("SN88"));
    // A sent history counts as a message history too, so both flags are true for it; for events
    // both are false.
    EXPECT_EQ(shown.forMessages, c.command != EConnectEventHisto);
    EXPECT_EQ(shown.forMessagesTX, c.command == EConnectHistoTX);
    // Code 18 is asked exactly when the version reply had no number.
    EXPECT_EQ(rig.framesOf(18).isEmpty(), c.serialInVersion);
    EXPECT_EQ(rig.module.histoIndex, c.expectedIndex);
    EXPECT_EQ(rig.module.histoStart, start);
    EXPECT_EQ(rig.module.histoEnd, end);
    // The button model works with records of 512 bytes although the pager was told 48 above.
    EXPECT_EQ(rig.module.histoRecordSize, c.model == SMVorloButton ? 512 : 48);
    const QByteArray read(reinterpret_cast<const char *>(rig.module.histoBuffer.data()), c.ringLength);
    EXPECT_EQ(read, content);
    // The pager holds 0x5A right after the ring, so a read that copied one byte too many would
    // leave that here instead of 0.
    EXPECT_EQ(rig.module.histoBuffer[size_t(c.ringLength)], 0) << "nothing past the ring";
    // Each read moved the gauge once: the index and every page, the last
    // one included, and the gauge ends full.
    EXPECT_EQ(rig.host.gaugeMax, 1 + (c.ringLength + rig.module.pageLength - 1) / rig.module.pageLength);
    EXPECT_EQ(rig.host.gaugePosition, rig.host.gaugeMax);
    expectOutcome(rig, c.command, true, 0);
}

INSTANTIATE_TEST_SUITE_P(Histories, History, ::testing::ValuesIn(historyCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct HistoryFaultCase
{
    // Used in the trace alone, so unlike HistoryCase's name it may contain spaces.
    const char *name;
    // The text's number, expected both as the last message shown and in the reported outcome.
    int message;
    // Runs after the common setup, so it can replace parts of it, as the oversized ring does with
    // setHistory.
    std::function<void(SimulatedPager &)> arrange;
};

[[maybe_unused]] void PrintTo(const HistoryFaultCase &c, std::ostream *os) { *os << c.name; }

// Each case starts from a history that could be read and adds one obstacle. Whatever stops the
// dialogue, no history may be shown and the host gets one failed outcome.
TEST(HistoryFaults, EndAtRestWithTheirText)
{
    const HistoryFaultCase cases[] = {
        {"refused", 98, [](SimulatedPager &pager) { pager.setRefused(22); }},
        {"protected", 125, [](SimulatedPager &pager) { pager.setProtectionPassword("9999"); }},
        {"ring larger than the buffer", 114,
         [](SimulatedPager &pager) { pager.setHistory(22, {0x100, 0x200, 0x200 + 40000, 16}); }},
        {"silence in the pages", 99, [](SimulatedPager &pager) { pager.setFault(Fault::Silence, 2); }},
        {"hang-up in the pages", 99, [](SimulatedPager &pager) { pager.setFault(Fault::CutLine, 2); }},
    };
    for (const HistoryFaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so a fault or password set by one does not reach the next.
        DialogueRig rig(SMVorlo3_128ti);
        // 0x41 is a valid index, 1, which leaves the arranged fault as the cause of the failure.
        rig.pager->pokeMemory(0x7000, QByteArray("\x41", 1));
        rig.pager->setHistory(22, {0x7000, 0x7100, 0x7100 + 400, 16});
        c.arrange(*rig.pager);
        ASSERT_TRUE(rig.run(EConnectHisto));
        expectAtRest(rig);
        EXPECT_EQ(rig.lastMessage(), text(c.message));
        EXPECT_TRUE(rig.host.histories.isEmpty());
        expectOutcome(rig, EConnectHisto, false, c.message);
    }
}

// --- Serial number -------------------------------------------------------------------------------

TEST(SerialNumber, FromTheVersionReplyOrAskedWithTheTextBeforeTheMark)
{
    {
        // The version reply already carries the number here, so the dialogue can end without a
        // code 18 frame.
        DialogueRig rig(SMVorlo3_128ti);
        jovtest::PagerIdentity identity = rig.pager->identity();
        identity.serialNumber = "A12345";
        rig.pager->setIdentity(identity);
        ASSERT_TRUE(rig.run(EConnectReadSerialNumber));
        EXPECT_EQ(rig.lastMessage(), text(106) + QStringLiteral(" A12345"));
        EXPECT_EQ(rig.host.messages.last().type, smtInformation);
        EXPECT_TRUE(rig.framesOf(18).isEmpty()) << "nothing more asked";
        expectOutcome(rig, EConnectReadSerialNumber, true, 106);
        expectAtRest(rig);
    }
    {
        // The identity keeps the rig's own values here, and the number has to come from the answer
        // to code 18.
        DialogueRig rig(SMVorlo3_128ti);
        rig.pager->setSerialNumberReply("B777!rev2");
        ASSERT_TRUE(rig.run(EConnectReadSerialNumber));
        EXPECT_EQ(rig.framesOf(18).size(), 1);
        EXPECT_EQ(rig.lastMessage(), text(106) + QStringLiteral(" B777"));
        EXPECT_EQ(rig.module.serialNumberText, QStringLiteral("B777"));
        expectAtRest(rig);
    }
}

// --- Sounds ----------------------------------------------------------------------------------------

TEST(Sounds, EachSendsItsFrameAndEndsOnTheAcknowledgement)
{
    struct Case
    {
        TEtat command;
        quint8 fct;
        QByteArray data;
    };
    // The sound takes its data from the host's melody, the alarm sends its number as one byte, and
    // the stop sends a frame without data.
    const Case cases[] = {
        {EConnectExecASound, 31, QByteArray("\x10\x05\x22\x07", 4)},
        {EConnectExecAnAlarm, 33, QByteArray("\x03", 1)},
        {EConnectStopSound, 32, QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.fct));
        // Both ends of each command: the frame must go out once whether the pager accepts or
        // refuses it.
        for (const bool refused : {false, true}) {
            DialogueRig rig(SMVorlo3_128ti);
            // Melody and alarm are set for each command, so data taken from the wrong one would
            // show in the frame.
            rig.host.melody = QByteArray("\x10\x05\x22\x07", 4);
            rig.host.alarm = 3;
            rig.pager->setRefused(c.fct, refused);
            ASSERT_TRUE(rig.run(c.command));
            const QList<PagerFrame> frames = rig.framesOf(c.fct);
            ASSERT_EQ(frames.size(), 1);
            EXPECT_EQ(frames[0].data, c.data);
            EXPECT_EQ(rig.host.treeUpdates, 0) << "the sound dialogues leave the page tree alone";
            if (refused) {
                EXPECT_EQ(rig.lastMessage(), text(98));
                expectOutcome(rig, c.command, false, 98);
            } else {
                EXPECT_TRUE(rig.host.messages.isEmpty());
                expectOutcome(rig, c.command, true, 0);
            }
            expectAtRest(rig);
        }
    }
}

// --- Factory personalisation and protection ------------------------------------------------------

TEST(InitPerso, ErasesTheMarkAndReportsTheWrite)
{
    DialogueRig rig(SMVorlo3_128ti);
    QByteArray memory = rig.pager->memory();
    // Without some non-zero byte here at the start, the check for four zeros after the command
    // would prove nothing.
    ASSERT_NE(memory.left(4), QByteArray(4, '\0'));
    ASSERT_TRUE(rig.run(EConnectInitPerso));
    EXPECT_EQ(rig.pager->memory().left(4), QByteArray(4, '\0'));
    // The rest of the memory must come through unchanged: the command clears four bytes, not a
    // whole page.
    EXPECT_EQ(rig.pager->memory().mid(4), memory.mid(4));
    EXPECT_EQ(rig.lastMessage(), text(113));
    expectOutcome(rig, EConnectInitPerso, true, 113);
    expectAtRest(rig);
}

TEST(Protection, SetsThePasswordOrRefusesAWrongOne)
{
    {
        // The pager has been given no password in this block, so the new one is set without the
        // old being typed.
        DialogueRig rig(SMVorlo3_128ti);
        rig.module.protectPassword = "SECRET12";
        rig.module.protectOptions = 3;
        ASSERT_TRUE(rig.run(EConnectNewPassword));
        EXPECT_EQ(rig.pager->protectionPassword(), QByteArray("SECRET12"));
        EXPECT_EQ(rig.pager->protectionOptions(), 3);
        const QList<PagerFrame> frames = rig.framesOf(23);
        ASSERT_EQ(frames.size(), 1);
        // The frame holds one byte besides the padded password, so its size does not depend on how
        // many characters were typed.
        EXPECT_EQ(frames[0].data.size(), 1 + rig.host.passwordMax) << "padded to the edit's maximum length";
        EXPECT_EQ(rig.lastMessage(), text(113));
        expectOutcome(rig, EConnectNewPassword, true, 113);
        expectAtRest(rig);
    }
    // Here the pager is already protected, and the host's answer decides: WRONG1 ends with text
    // 125 and keeps the old password, OLDPASS1 lets NEWPASS2 in.
    for (const QString &typed : {QStringLiteral("WRONG1"), QStringLiteral("OLDPASS1")}) {
        DialogueRig rig(SMVorlo3_128ti);
        rig.pager->setProtectionPassword("OLDPASS1");
        rig.host.password = typed;
        rig.module.protectPassword = "NEWPASS2";
        ASSERT_TRUE(rig.run(EConnectNewPassword));
        if (typed == QStringLiteral("WRONG1")) {
            EXPECT_EQ(rig.lastMessage(), text(125));
            EXPECT_EQ(rig.pager->protectionPassword(), QByteArray("OLDPASS1"));
            expectOutcome(rig, EConnectNewPassword, false, 125);
        } else {
            EXPECT_EQ(rig.lastMessage(), text(113));
            EXPECT_EQ(rig.pager->protectionPassword(), QByteArray("NEWPASS2"));
        }
        expectAtRest(rig);
    }
}

// --- Sigfox settings -----------------------------------------------------------------------------

class SigfoxPlugin : public TlinkPlugins
{
public:
    // The request and the write data differ in length and content, so the test can tell from the
    // frame which of the two methods supplied it.
    bool sigfoxReadRequest(QByteArray &data) override
    {
        data = QByteArray("\x01\x52", 2);
        return true;
    }
    bool sigfoxWriteData(QByteArray &data) override
    {
        data = QByteArray("\x02\x57\x33", 3);
        return true;
    }
};

TEST(Sigfox, CarriesThePluginsBytesAndHandsTheReplyBack)
{
    // Declared before the rigs that get its address, so it outlives them.
    SigfoxPlugin plugin;
    for (const TEtat command : {EConnectSigfoxReadParams, EConnectSigfoxWriteParams}) {
        SCOPED_TRACE(int(command));
        DialogueRig rig(SMVorloVesk, 120, '1');
        rig.module.setPlugins(&plugin);
        rig.pager->setSigfoxReply(QByteArray("\xAA\xBB\xCC", 3));
        ASSERT_TRUE(rig.run(command));
        const QList<PagerFrame> sent = rig.framesOf(0xF6);
        ASSERT_EQ(sent.size(), 1);
        const bool read = command == EConnectSigfoxReadParams;
        EXPECT_EQ(sent[0].data, read ? QByteArray("\x01\x52", 2) : QByteArray("\x02\x57\x33", 3));
        // The host is handed the reply's whole frame, not the three data bytes alone.
        const QByteArray expected = jovtest::pagerFrame(0xF6, QByteArray("\xAA\xBB\xCC", 3));
        // A read reply and a write reply reach the host by different ways; the check after this
        // one makes sure the other list stayed empty.
        EXPECT_EQ(read ? rig.host.sigfoxRead : rig.host.sigfoxVerified, QList<QByteArray> {expected});
        EXPECT_TRUE((read ? rig.host.sigfoxVerified : rig.host.sigfoxRead).isEmpty());
        expectOutcome(rig, command, true, 0);
        expectAtRest(rig);
    }
    // Only the Vesk family has the settings: nothing is sent elsewhere.
    DialogueRig rig(SMVorlo3_128ti);
    // Even with a plugin ready to supply data, this model sends no 0xF6 frame, and the dialogue
    // still comes back to rest.
    rig.module.setPlugins(&plugin);
    ASSERT_TRUE(rig.run(EConnectSigfoxReadParams));
    EXPECT_TRUE(rig.framesOf(0xF6).isEmpty());
    EXPECT_TRUE(rig.host.sigfoxRead.isEmpty());
    expectAtRest(rig);
}

// The Sigfox settings carry the KEY: the log has the lengths of the
// frame's and the reply's data, not their bytes, and resumes at rest.
TEST(Sigfox, TheSettingsNeverReachTheSerialLog)
{
    SigfoxPlugin plugin;
    // The switch is on just while the rig is built, which is enough for this rig to log; turning
    // it off at once keeps later rigs from logging.
    serialLogSwitch = true;
    DialogueRig rig(SMVorloVesk, 120, '1');
    serialLogSwitch = false;
    rig.module.setPlugins(&plugin);
    rig.pager->setSigfoxReply(QByteArray("\xA1\xB2\xC3\xD4", 4));
    ASSERT_TRUE(rig.run(EConnectSigfoxWriteParams));
    const QByteArray log = jovtest::serialLogText();
    // Shows that something was logged; with an empty log the two checks for absent bytes below
    // would pass for nothing.
    EXPECT_TRUE(log.contains("ESigfoxWriteParams")) << "the log was on";
    EXPECT_TRUE(log.contains("Sigfox settings frame : 3 bytes")) << log.toStdString();
    EXPECT_TRUE(log.contains("Sigfox settings reply : 4 bytes")) << log.toStdString();
    // The reply's bytes and, in the next check, the plugin's write data, searched as the
    // hexadecimal digits a logged frame would show.
    EXPECT_FALSE(log.contains("A1B2C3D4")) << log.toStdString();
    EXPECT_FALSE(log.contains("025733")) << log.toStdString();
    EXPECT_TRUE(log.contains("New State = ERepos"));
    EXPECT_FALSE(rig.port.stopSeriallog) << "the log resumes at rest";
}

// --- Faults of a real cradle ------------------------------------------------------------------------

// Replies split into 62-byte USB packets, in the middle of a dialogue.
TEST(UsbPackets, SplitRepliesStillMakeWholeFrames)
{
    // A memory read and a history read, both with replies longer than a packet in total: the 700
    // ring bytes alone need at least 12 packets of 62.
    for (const TEtat command : {EConnectRead, EConnectHisto}) {
        SCOPED_TRACE(int(command));
        DialogueRig rig(SMVorloVesk, 120, '1');
        rig.line.setPacketSize(62, 2000);
        rig.pager->pokeMemory(0x7000, QByteArray("\x41", 1));
        rig.pager->pokeMemory(0x7100, ring(700, 9));
        rig.pager->setHistory(22, {0x7000, 0x7100, 0x7100 + 700, 16});
        ASSERT_TRUE(rig.run(command, 60000));
        EXPECT_EQ(rig.host.outcomes.size(), 1);
        // value(0) gives a default outcome when the list is empty, so a missing end fails the
        // check instead of reading out of range.
        EXPECT_TRUE(rig.host.outcomes.value(0).success) << rig.lastMessage().toStdString();
        if (command == EConnectRead) {
            EXPECT_EQ(rig.readBack(), rig.pager->memory().left(rig.imageSize()));
        } else {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(rig.module.histoBuffer.data()), 700), ring(700, 9));
        }
        expectAtRest(rig);
    }
}

} // namespace
