/*
 * Drives the receive dispatcher TRXFctMachine with pager frames and checks what reaches its
 * handlers. Tests on the Dispatcher fixture push raw bytes into receive(), and the slots copy the
 * assembled frame out of serialRXBuffer for comparison. The log tests add a port that is never
 * opened and read back the serial log, while the line tests run a simulated pager through a real
 * port. The last group feeds code 6 and 21 frames to the whole serial module and checks dialogue
 * state, message, timer and baud rate. The dialogue state must be set before bytes are fed,
 * because an idle dispatcher drops them.
 */
#include "link/RXFctMachine.h"

#include "link/SerialVorlo.h"
#include "services/switches.h"
#include "link/vorlo.h"
#include "platform/serialPortNames.h"
#include "platform/timer.h"
#include "support/dialogueRig.h"
#include "support/pagerFrames.h"
#include "support/pagerLine.h"
#include "support/serialLogText.h"
#include "support/waitFor.h"
#include "texts/applicationTexts.h"

#include "linkHelpers.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <random>

using jovtest::FrameFault;
using jovtest::pagerFrame;
using linktest::hex;

namespace {

// One call of a handler: its two arguments plus a copy of the frame as it stood in the receive
// buffer at that moment. The defaulted comparison covers all three, so an expected delivery can be
// written as one literal.
struct Delivered
{
    quint8 fct;
    // Two more than the frame's LEN byte: a frame with LEN 13 is reported as 15.
    quint32 len;
    QByteArray frame;
    bool operator==(const Delivered &) const = default;
};

// A dispatcher in a run state with every slot recording the frames it gets.
class Dispatcher : public ::testing::Test
{
protected:
    Dispatcher()
    {
        // ERepos would make receive() drop the chunks, so the fixture starts in a state where
        // frames are taken. The call bypasses the state event and writes no log line.
        rx.setEtatWithOutEvent(ERead);
        for (int code = 1; code <= TRXFctMachine::slotCount; ++code)
            rx.setRXFct(code, [this](quint8 fct, quint32 len) { record(fct, len); });
    }
    ~Dispatcher() override
    {
        // These hooks are globals and outlive the fixture. Left set, they would let extra function
        // codes through in the tests that follow.
        cryptIdentsFctHook = nullptr;
        cryptSettingsFctHook = nullptr;
    }

    // Must run inside the handler call: the bytes are copied out of the dispatcher's own buffer,
    // which the next frame overwrites.
    void record(quint8 fct, quint32 len)
    {
        // The handler's frame: LEN + 5 bytes from STX, that is len + 3.
        delivered.append({fct, len,
                          QByteArray(reinterpret_cast<const char *>(rx.serialRXBuffer.data()),
                                     qsizetype(len + 3))});
    }

    // One call stands for one chunk from the port. Chunk limits matter here, since what follows a
    // complete frame in the same chunk is dropped.
    void feed(const QByteArray &chunk)
    {
        rx.receive(reinterpret_cast<const quint8 *>(chunk.constData()), quint32(chunk.size()));
    }

    QList<QByteArray> deliveredFrames() const
    {
        QList<QByteArray> frames;
        for (const Delivered &d : delivered)
            frames.append(d.frame);
        return frames;
    }

    TRXFctMachine rx;
    QList<Delivered> delivered;
};

// Twelve data bytes and the code give LEN 13. With STX, LEN, ETX, checksum and EOT around them the
// frame is 18 bytes long, and its handler gets len 15.
const QByteArray readReply = pagerFrame(5, hex("01 20 00 11 22 33 44 55 66 77 88 99"));

TEST_F(Dispatcher, HandsACorrectFrameToItsSlotWithLenPlusTwo)
{
    feed(readReply);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(delivered[0], (Delivered{5, 13 + 2, readReply}));
}

TEST_F(Dispatcher, AssemblesAFrameSplitAtEveryBoundary)
{
    // The 18-byte frame has 17 inner boundaries. No reset is made between rounds, so the
    // dispatcher must also be ready for a new STX by itself after each delivery.
    for (int cut = 1; cut < readReply.size(); ++cut) {
        delivered.clear();
        feed(readReply.left(cut));
        // Nothing may be handed over before the final EOT has come, even when one byte is lacking.
        EXPECT_TRUE(delivered.isEmpty()) << cut;
        feed(readReply.mid(cut));
        EXPECT_EQ(deliveredFrames(), QList<QByteArray>{readReply}) << cut;
    }
    // Two cuts give 17 * 16 / 2 = 136 splits, among them middle chunks of a single byte.
    for (int first = 1; first < readReply.size(); ++first) {
        for (int second = first + 1; second < readReply.size(); ++second) {
            delivered.clear();
            feed(readReply.left(first));
            feed(readReply.mid(first, second - first));
            feed(readReply.mid(second));
            EXPECT_EQ(deliveredFrames(), QList<QByteArray>{readReply}) << first << " " << second;
        }
    }
}

TEST_F(Dispatcher, OneChunkDeliversAtMostOneFrame)
{
    const QByteArray ack = pagerFrame(6);
    // The acknowledgement is complete and correct, yet it is lost because it shares the chunk with
    // the frame before it. A pager reply therefore has to arrive in a chunk of its own.
    feed(readReply + ack);
    EXPECT_EQ(deliveredFrames(), QList<QByteArray>{readReply});
    feed(ack); // reception starts clean after the dropped rest
    EXPECT_EQ(deliveredFrames(), (QList<QByteArray>{readReply, ack}));
}

TEST_F(Dispatcher, NoiseBeforeTheFrameIsSkipped)
{
    // The first chunk holds no 0x02, so no frame is begun. The second puts a stray byte directly
    // before STX, which must be skipped without losing the rest of that chunk.
    feed(hex("00 FF 03 04 55"));
    feed(hex("AA") + readReply);
    EXPECT_EQ(deliveredFrames(), QList<QByteArray>{readReply});
}

// Each spoiled start is followed, in the same chunk, by a good frame: the
// faults that drop the rest of the chunk lose it, a refused code does not.
TEST_F(Dispatcher, SpoiledFramesAreDropped)
{
    const QByteArray good = pagerFrame(6);
    // Each row breaks one rule. In the LEN 0 row the checksum is right (02 + 00 + 06 + 03 = 0B),
    // so the length alone causes the refusal. The rows with a refused code stop at the third byte,
    // after which the search for STX goes on in the same chunk and finds the good frame. Code 43
    // (2B) is the first one past the slots.
    const struct
    {
        const char *name;
        QByteArray spoiled;
        bool restOfChunkSurvives;
    } cases[] = {
        {"LEN 151", hex("02 97") + QByteArray(160, '\x01'), false},
        {"LEN 0", hex("02 00 06 03 0B 04"), false},
        {"bad checksum", pagerFrame(6, {}, FrameFault::badChecksum), false},
        {"ETX replaced, checksum right", pagerFrame(6, hex("01"), FrameFault::badEtx), false},
        {"bad EOT", pagerFrame(6, {}, FrameFault::badEot), false},
        {"code 0", hex("02 04 00 01"), true},
        {"code 43", hex("02 04 2B"), true},
        {"code 0xF6 outside the Sigfox states", hex("02 02 F6"), true},
    };
    for (const auto &c : cases) {
        delivered.clear();
        // Clears what the previous row may have left half received, so that a failure is reported
        // under the right name.
        rx.initReceive();
        feed(c.spoiled + good);
        EXPECT_EQ(delivered.size(), c.restOfChunkSurvives ? 1 : 0) << c.name;
        delivered.clear();
        // No reset here: after a spoiled frame the dispatcher must recover by itself and take the
        // next chunk from its first byte.
        feed(good);
        EXPECT_EQ(deliveredFrames(), QList<QByteArray>{good}) << c.name;
    }
}

TEST_F(Dispatcher, TheLongestFrameIsAccepted)
{
    // The code and 149 data bytes make LEN 150, the highest accepted value. The LEN 151 row above
    // covers the other side of the limit.
    const QByteArray longest = pagerFrame(5, QByteArray(149, '\x02'));
    ASSERT_EQ(quint8(longest[1]), 150);
    feed(longest);
    EXPECT_EQ(deliveredFrames(), QList<QByteArray>{longest});
}

TEST_F(Dispatcher, TheGeneralSettingsCodeOnlyInTheSigfoxStates)
{
    QList<quint32> settings;
    rx.onGeneralSettingsFCT = [&](quint8 fct, quint32 len) {
        EXPECT_EQ(fct, 0xF6);
        settings.append(len);
    };
    const QByteArray reply = pagerFrame(0xF6, hex("01 02 03"));
    // Four states are tried and two calls are expected: the read and write states accept code
    // 0xF6, while ERead and the connecting state EConnectSigfoxReadParams refuse it. Three data
    // bytes give LEN 4, hence the length of 6.
    for (TEtat state : {ESigfoxReadParams, ESigfoxWriteParams, ERead, EConnectSigfoxReadParams}) {
        rx.setEtatWithOutEvent(state);
        feed(reply);
    }
    EXPECT_EQ(settings, (QList<quint32>{6, 6}));
    EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(Dispatcher, PluginHooksAddTheirCodes)
{
    QList<int> tested;
    // Runs before the slot is called and can stop the frame through its cancel argument. Codes
    // above the slot count have no slot of their own, so they are cancelled here.
    rx.onTestReceive = [&](TEtat state, quint8 fct, quint32 len, bool &cancel) {
        EXPECT_EQ(state, ERead);
        tested.append(fct);
        cancel = fct > TRXFctMachine::slotCount; // the plug-in's frames stop here
    };
    // Without the hooks code 43 is refused before onTestReceive is asked.
    feed(pagerFrame(43, hex("09")));
    EXPECT_TRUE(tested.isEmpty());
    // Each hook admits exactly the code it returns, so 43 and 44 now pass and 45 is still refused.
    // Code 7 is tested as well but not cancelled, which makes it the one frame delivered to a
    // slot.
    cryptIdentsFctHook = [] { return quint8(43); };
    cryptSettingsFctHook = [] { return quint8(44); };
    feed(pagerFrame(43, hex("09")));
    feed(pagerFrame(44, hex("09")));
    feed(pagerFrame(45, hex("09")));
    feed(pagerFrame(7, hex("09")));
    EXPECT_EQ(tested, (QList<int>{43, 44, 7}));
    EXPECT_EQ(delivered.size(), 1);
}

TEST_F(Dispatcher, ACancelledFrameReachesNoHandler)
{
    rx.onTestReceive = [](TEtat, quint8, quint32 len, bool &cancel) {
        EXPECT_EQ(len, 15u);
        cancel = true;
    };
    feed(readReply);
    EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(Dispatcher, AFrameWithoutHandlerActsAsATimeOutWhileTheTimerRuns)
{
    TTimer timer;
    // Long enough that the timer cannot expire by itself during the test, so a counted time-out
    // can only come from the dispatcher.
    timer.setInterval(60000);
    int timeOuts = 0;
    timer.OnTimer = [&](QObject *sender) {
        EXPECT_EQ(sender, &timer);
        ++timeOuts;
    };
    rx.setSerialTimer(&timer);
    // Empties the slot that the fixture filled. Code 17 stays a valid code, so its frame is still
    // received and checked, but nobody handles it.
    rx.setRXFct(17, nullptr);
    const QByteArray markReply = pagerFrame(17);
    feed(markReply);
    EXPECT_EQ(timeOuts, 0);
    // The same frame had no effect while the timer was stopped. With the timer running, the
    // dispatcher calls OnTimer at once instead of letting the interval pass.
    timer.setEnabled(true);
    feed(markReply);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_TRUE(delivered.isEmpty());
    rx.setRXFct(0, [&](quint8, quint32) { ADD_FAILURE(); }); // outside 1..42: ignored
    rx.setRXFct(43, [&](quint8, quint32) { ADD_FAILURE(); });
    EXPECT_FALSE(rx.RXFct(43));
}

// --- Serial log -------------------------------------------------------------------

class DispatcherWithLog : public Dispatcher
{
protected:
    DispatcherWithLog()
    {
        // Has to precede the creation of the port, which reads the switch in its constructor.
        serialLogSwitch = true;
        port = std::make_unique<TSerialVorlo>();
        // The port is never opened: the log names the device behind its number.
        port->setCOM(jov::platform::serialPortNumber("/dev/ttyJOVlog"));
        port->onReceiveForLog = nullptr; // as the data module does
        rx.setSerialVorlo(port.get());
    }
    ~DispatcherWithLog() override
    {
        serialLogSwitch = false;
        globalOptions = {};
    }

    // The log lines written since the port was created.
    QStringList newMessages() { return jovtest::serialLogMessages().mid(firstMessage); }

    // Declared before the port, so the temporary environment exists when the port is built and is
    // still there when it is destroyed.
    jovtest::TempEnv env;
    std::unique_ptr<TSerialVorlo> port;
    // Number of log lines present when the test body starts. SetUp() takes it after the
    // constructor has run, so lines written while building the fixture are not counted.
    int firstMessage = 0;
    void SetUp() override { firstMessage = int(jovtest::serialLogMessages().size()); }
};

TEST_F(DispatcherWithLog, ChunksWhileIdleAreLoggedAndDropped)
{
    rx.setEtatWithOutEvent(ERepos);
    feed(hex("02 05 01"));
    EXPECT_EQ(newMessages(), QStringList{"/dev/ttyJOVlog ignored (com port not active) => 020501"});
    EXPECT_TRUE(delivered.isEmpty());
}

TEST_F(DispatcherWithLog, APartFrameIsForgottenWhenTheDialogueEnds)
{
    // Five bytes take the reception past STX, LEN and code, so there is a part frame to forget.
    // Raising the flag then makes the dispatcher treat the next chunk as idle traffic, although
    // the state is still ERead.
    feed(readReply.left(5));
    rx.waitResponseBeforeGotoRepos = true;
    feed(readReply.mid(5));
    EXPECT_EQ(newMessages(), (QStringList{"/dev/ttyJOVlog read : " + readReply.left(5).toHex().toUpper(),
                                          "/dev/ttyJOVlog precedent buffer ignored",
                                          "/dev/ttyJOVlog ignored (com port not active) => "
                                              + readReply.mid(5).toHex().toUpper()}));
    rx.waitResponseBeforeGotoRepos = false;
    // The tail alone must not complete the forgotten frame. It is skipped as noise, and the whole
    // frame sent next is delivered once.
    feed(readReply.mid(5));
    feed(readReply);
    EXPECT_EQ(deliveredFrames(), QList<QByteArray>{readReply});
}

TEST_F(DispatcherWithLog, EachStateNameIsLoggedOncePerChange)
{
    QStringList expected;
    // The modulo turns the run 1 to etatCount into 1, 2 and so on up to the last state, then 0.
    // Starting at 0 or ending elsewhere would break the check that the dispatcher finishes in
    // ERepos.
    for (int state = 1; state <= etatCount; ++state) {
        const TEtat value = TEtat(state % etatCount); // ERepos last
        rx.setEtat(value);
        rx.setEtat(value); // no change: nothing logged
        expected.append("New State = " + etatName(value));
    }
    EXPECT_EQ(newMessages(), expected);
    EXPECT_EQ(rx.etat(), ERepos);
    EXPECT_EQ(etatName(EConnetTestVorloForBoskryptSettings), "EConnetTestVorloForBoskryptSettings");
    EXPECT_EQ(etatName(EWriteSoft), "EWriteSoft");
    EXPECT_EQ(etatName(EGotoNormalSpeed), "EGotoNormalSpeed");
    EXPECT_EQ(int(EGotoNormalSpeed), 66);
    EXPECT_EQ(int(ESigfoxReadParams), 62);
    // Returns the number of entries removed, so 0 proves that no two states share a name. It
    // alters the list and therefore comes after the comparison with the log.
    EXPECT_EQ(expected.removeDuplicates(), 0);
}

TEST_F(DispatcherWithLog, TheStateChangingHandlerDecidesWhatIsStored)
{
    QList<TEtat> asked;
    rx.onStateChanging = [&](TEtat state, TRXFctMachine *sender) {
        EXPECT_EQ(sender, &rx);
        asked.append(state);
        // With a handler attached, setEtat() leaves storing the state to it. The handler uses
        // setEtatWithOutEvent(), which does not raise the event again.
        sender->setEtatWithOutEvent(state == EConnectRead ? ERepos : state);
    };
    rx.setEtat(ERead); // unchanged: still asked
    rx.setEtat(EConnectRead);
    EXPECT_EQ(asked, (QList<TEtat>{ERead, EConnectRead}));
    EXPECT_EQ(rx.etat(), ERepos);
    // The log names the state that was asked for, not the ERepos that the handler stored. The
    // repeated ERead leaves no line, since it is no change.
    EXPECT_EQ(newMessages(), QStringList{"New State = EConnectRead"});
}

TEST_F(DispatcherWithLog, FirmwarePagesPauseTheLogUnlessTheSwitchKeepsIt)
{
    // The state line is written before the pause begins, and leaving EWriteSoft ends the pause
    // before the next line. This is why both state names appear in the log below.
    rx.setEtat(EWriteSoft);
    EXPECT_TRUE(port->stopSeriallog);
    rx.setEtat(EWriteSoft);
    EXPECT_TRUE(port->stopSeriallog);
    rx.setEtat(EMarkSoft);
    EXPECT_FALSE(port->stopSeriallog);
    EXPECT_EQ(newMessages(), (QStringList{"New State = EWriteSoft", "New State = EMarkSoft"}));

    // With this option set, entering EWriteSoft leaves the log running.
    globalOptions[10] = true;
    rx.setEtat(EWriteSoft);
    EXPECT_FALSE(port->stopSeriallog);
}

TEST(DispatcherPort, GoingIdleReopensAPortRunningWithoutItsReceivePath)
{
    jovtest::PagerLine line;
    TSerialVorlo &port = line.port;
    TRXFctMachine rx;
    rx.setSerialVorlo(&port);
    // This mode has no receive thread, so no chunks would reach the dispatcher. Entering
    // EWriteSoft keeps the mode, and going to ERepos brings the normal one back.
    ASSERT_TRUE(port.openWithOutRXThread());
    rx.setEtat(EWriteSoft);
    EXPECT_TRUE(port.openedWithoutRXThread());
    rx.setEtat(ERepos);
    EXPECT_TRUE(port.opened());
    EXPECT_FALSE(port.openedWithoutRXThread());
}

// Each chunk is logged once, whether the port's own log hook is attached
// or, as in the running program, removed.
TEST(DispatcherOnLine, EachReceivedChunkIsLoggedOnce)
{
    serialLogSwitch = true;
    jovtest::PagerLine line; // its port takes the switch when it is made
    // The port already holds its own copy of the setting, so the global can be cleared at once and
    // needs no clean-up at the end of the test.
    serialLogSwitch = false;
    TSerialVorlo &port = line.port;
    TRXFctMachine rx;
    rx.setSerialVorlo(&port);
    rx.setEtatWithOutEvent(ERead);
    int chunks = 0;
    port.onReceive = [&](const quint8 *buffer, quint32 len) {
        ++chunks;
        rx.receive(buffer, len);
    };
    ASSERT_TRUE(port.open());
    const QString read = jov::platform::serialDeviceName(port.COM()) + " read : ";
    // Waiting for the count before sending again keeps the two bytes from being merged into one
    // chunk. The first is received with the port's log hook attached, the second without it.
    line.pager.send(hex("02")); // one byte: one chunk
    ASSERT_TRUE(jovtest::waitFor([&] { return chunks == 1; }));
    port.onReceiveForLog = nullptr;
    line.pager.send(hex("01"));
    ASSERT_TRUE(jovtest::waitFor([&] { return chunks == 2; }));
    EXPECT_EQ(jovtest::serialLogMessages(),
              (QStringList{"Open " + port.portName(), port.latency().describe(port.portName()), read + "02", read + "01"}));
}

// --- Any byte sequence --------------------------------------------------------------

// Random chunks of noise, spoiled frames and good frames cut anywhere.  Every
// frame that reaches a handler must be well formed, and a good frame sent
// after reception was reset (as the reply timer does) must arrive whole.
TEST_F(Dispatcher, TakesAnyByteSequence)
{
    // A fixed seed repeats the same sequence of draws, so a failing input can be reproduced up to
    // the point where the clock ends the run.
    std::mt19937 rng(20261212);
    auto below = [&](int n) { return int(rng() % unsigned(n)); };
    auto randomBytes = [&](int count) {
        QByteArray bytes(count, '\0');
        for (char &b : bytes) {
            const int kind = below(10);
            // Two bytes in ten are STX and one in ten is ETX or EOT; the rest are drawn from the
            // full range. Evenly spread bytes would seldom start a frame.
            b = char(kind < 2 ? 0x02 : kind < 3 ? 0x03 + below(2) : below(256));
        }
        return bytes;
    };
    auto randomFrame = [&](FrameFault fault) {
        // Mixes codes with a slot, codes without one and the settings code. Up to 159 data bytes
        // are drawn, so LEN can reach 160 and pass the limit of 150.
        const quint8 codes[] = {0, 1, 5, 6, 7, 17, 21, 42, 43, 0xF6, quint8(below(256))};
        return pagerFrame(codes[below(std::size(codes))], randomBytes(below(160)), fault);
    };
    auto feedCut = [&](const QByteArray &bytes) {
        for (int at = 0; at < bytes.size();) {
            // At least one byte and at most all that is left, so the loop ends and a frame may
            // also go out uncut.
            const int size = 1 + below(int(bytes.size()) - at);
            feed(bytes.mid(at, size));
            at += size;
        }
    };
    rx.onGeneralSettingsFCT = [this](quint8 fct, quint32 len) { record(fct, len); };
    cryptIdentsFctHook = [] { return quint8(50); };
    // ERead is listed three times, so about three draws in five keep the dispatcher receiving.
    const TEtat states[] = {ERead, ERead, ERead, ESigfoxReadParams, ERepos};

    QElapsedTimer clock;
    clock.start();
    int checkedFrames = 0;
    for (int round = 0; round < 200000 && clock.elapsed() < 2000; ++round) {
        switch (below(4)) {
        case 0:
            feed(randomBytes(below(300)));
            break;
        case 1:
            feedCut(randomFrame(FrameFault(below(7))) + randomBytes(below(8)));
            break;
        case 2:
            rx.setEtatWithOutEvent(states[below(std::size(states))]);
            break;
        case 3: {
            // Earlier rounds may have left an idle state or a part frame. Both are cleared,
            // because the frame below must then be delivered whatever came before.
            rx.setEtatWithOutEvent(ERead);
            rx.initReceive();
            // Stays within what must be accepted: codes 1 to 42 and at most 149 data bytes, which
            // is LEN 150.
            const QByteArray good = pagerFrame(quint8(1 + below(42)), randomBytes(below(150)));
            const qsizetype before = delivered.size();
            feedCut(good);
            ASSERT_EQ(delivered.size(), before + 1) << good.toHex().constData();
            ASSERT_EQ(delivered.last().frame, good);
            ++checkedFrames;
            break;
        }
        }
        for (const Delivered &d : delivered) {
            const QByteArray &f = d.frame;
            ASSERT_LE(quint8(f[1]), 150);
            ASSERT_EQ(quint8(f[0]), 0x02);
            ASSERT_EQ(quint8(f[f.size() - 3]), 0x03);
            // The checksum is taken from STX up to and including ETX, which is the frame without
            // its last two bytes.
            ASSERT_EQ(quint8(f[f.size() - 2]), jovtest::frameChecksum(f.chopped(2)));
            ASSERT_EQ(quint8(f[f.size() - 1]), 0x04);
        }
        delivered.clear();
    }
    // Guards against an empty success: if the good-frame branch never ran, the loop would have
    // proved little.
    EXPECT_GT(checkedFrames, 0);
}

// --- Over the line ------------------------------------------------------------------

// The real path: the device object sends over the cradle port, the simulated
// pager answers, the port hands the chunks to the dispatcher.
TEST(DispatcherOnLine, RepliesOverTheLineReachTheirHandlerUnlessSpoiled)
{
    jovtest::PagerLine line;
    TSerialVorlo &port = line.port;
    jovtest::PagerSimulator &pager = line.pager;
    TVorloATMega device;
    device.setSerialPort(&port);
    TRXFctMachine rx;
    rx.setEtatWithOutEvent(EConnectRead);
    port.onReceive = [&](const quint8 *buffer, quint32 len) { rx.receive(buffer, len); };
    QList<QByteArray> versions;
    rx.setOnVerFCT([&](quint8, quint32 len) {
        // The data starts after STX, LEN and code. For the ten characters of the version text LEN
        // is 11 and len 13, so len - 3 gives back the ten.
        versions.append(QByteArray(reinterpret_cast<const char *>(rx.serialRXBuffer.data() + 3),
                                   qsizetype(len - 3)));
    });
    // The reply handler reads this while the test changes it from round to round, hence the
    // atomic.
    std::atomic<FrameFault> fault = FrameFault::none;
    pager.setFrameHandler([&](jovtest::PagerSimulator &p, const jovtest::PagerFrame &frame) {
        if (frame.fct == 1)
            p.sendFrame(1, "VorloW 1.2", fault);
    });
    ASSERT_TRUE(port.open());

    // The truncated and over-long replies come before the good one, so leftovers of a broken frame
    // would show up there. Trailing garbage does no harm, because the frame is complete before it.
    for (FrameFault spoiled : {FrameFault::badChecksum, FrameFault::badEtx, FrameFault::truncated,
                               FrameFault::overLong, FrameFault::none, FrameFault::trailingGarbage}) {
        fault = spoiled;
        versions.clear();
        rx.initReceive(); // what the reply timer does before resending
        device.askVorloVersion(4, "");
        if (spoiled == FrameFault::none || spoiled == FrameFault::trailingGarbage) {
            EXPECT_TRUE(jovtest::waitFor([&] { return !versions.isEmpty(); })) << int(spoiled);
            EXPECT_EQ(versions, QList<QByteArray>{"VorloW 1.2"}) << int(spoiled);
        } else {
            // That nothing arrives can only be shown by waiting: first until the pager has sent
            // its reply, then for 100 ms in which a wrongly accepted frame would be delivered.
            EXPECT_TRUE(pager.waitForSent(5000));
            jovtest::processEventsFor(100);
            EXPECT_TRUE(versions.isEmpty()) << int(spoiled);
        }
    }
    // The simulator must have accepted the requests themselves, so a missing version is due to the
    // spoiled reply and not to a bad question.
    EXPECT_EQ(pager.rejectedFrames(), 0);
}

// --- Acknowledgements and refusals -------------------------------------------------

// What the dialogue controller does with a pager's code 6 (ACK) or 21 (NACK),
// by dialogue state.  The reply timer runs, as it does while a reply is
// awaited.
struct ReplyCase
{
    // 6 for an acknowledgement, 21 for a refusal.
    quint8 fct;
    TEtat state;
    TEtat after;
    int message;        // application text shown, 0 for none
    bool speedUpAsked;  // the pager was asked for 115,200 baud
    quint32 baudAfter;  // the line's speed afterwards
};

// GoogleTest finds this overload through the namespace of ReplyCase and uses it to show the
// parameter as readable text instead of raw bytes.
void PrintTo(const ReplyCase &c, std::ostream *os)
{
    *os << "code " << int(c.fct) << " in " << etatName(c.state).toStdString();
}

std::vector<ReplyCase> replyCases()
{
    // EConnectRead appears twice, with and without a pending speed request, to show that the flag
    // decides and not the state alone. EConnectReadSerialNumber has the flag set and still keeps
    // 57600, so both conditions are needed.
    std::vector<ReplyCase> cases = {
        {6, EMarkSoft, ERepos, 103, false, 57600},
        {6, EGotoNormalSpeed, ERepos, 0, false, 57600},
        {6, EReset, ERepos, 0, false, 57600},
        {6, EExecASound, ERepos, 0, false, 57600},
        {6, EExecAnAlarm, ERepos, 0, false, 57600},
        {6, EStopSound, ERepos, 0, false, 57600},
        {6, ERazCryptKeys, ERepos, 113, false, 57600},
        {6, ENewPassword, ERepos, 113, false, 57600},
        // The speed request is acknowledged: the link goes to 115,200 baud and
        // the pager is asked its version again.
        {6, EConnectRead, EConnectRead, 0, true, 115200},
        {6, EConnectCryptSettings, EConnectCryptSettings, 0, true, 115200},
        // Nothing to do: no speed request, or another state.
        {6, EConnectRead, EConnectRead, 0, false, 57600},
        {6, EConnectReadSerialNumber, EConnectReadSerialNumber, 0, true, 57600},
        {6, ERead, ERead, 0, false, 57600},
    };
    // "Fonction non implémentée sur l'appareil connecté !"
    for (TEtat state : {EConnectEventHisto, EConnectHisto, EConnectHistoTX, EConnectBoskryptParams,
                        EConnectBoskryptSettings, EConnectCryptSettings, EConnectRazCryptKeysBeforeChangeKeys,
                        EConnectRazCryptKeys, EExecASound, EExecAnAlarm, EStopSound,
                        ERazCryptKeysBeforeChangeKeys, ERazCryptKeys, ESigfoxWriteParams})
        cases.push_back({21, state, ERepos, 98, false, 57600});
    return cases;
}

class ReplyTable : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(ReplyTable, FollowsTheDialogueState)
{
    const ReplyCase c = GetParam();
    jovtest::DialogueRig rig(SMVorlo3_128ti);
    TserialModule &module = rig.module;
    module.serialTimer()->setInterval(500); // as the bootloader or the mark would leave it
    // EGotoNormalSpeed starts at the high speed, so its expected 57600 shows a real change. The
    // other rows start at 57600.
    rig.port.setBaudRate(c.state == EGotoNormalSpeed ? 115200 : 57600);
    module.speedUpAsked = c.speedUpAsked;
    module.RXFctMachine()->setEtatWithOutEvent(c.state);
    module.serialTimer()->setEnabled(true);

    const QByteArray frame = pagerFrame(c.fct);
    // Hands the frame straight to the module, as the port would, so the outcome can be checked on
    // return without waiting.
    module.serialPortReceive(reinterpret_cast<const quint8 *>(frame.constData()), quint32(frame.size()));

    EXPECT_EQ(rig.etat(), c.after);
    EXPECT_EQ(rig.lastMessage(), c.message ? getApplicationString(c.message) : QString());
    if (c.message) {
        EXPECT_EQ(rig.host.messages.last().type, int(smtInformation));
    }
    EXPECT_EQ(rig.port.baudRate(), c.baudAfter);
    if (c.after == ERepos) {
        EXPECT_FALSE(module.serialTimer()->Enabled());
    }
    if (c.fct == 21) { // a refusal also restores the normal reply time-out
        EXPECT_EQ(module.serialTimer()->Interval(), module.replyTimeoutMs);
    }
    // The request is used up, and the timer runs again because the repeated version question
    // awaits its own answer.
    if (c.speedUpAsked && c.baudAfter == 115200) {
        EXPECT_FALSE(module.speedUpAsked);
        EXPECT_TRUE(module.serialTimer()->Enabled());
        EXPECT_TRUE(rig.host.statusHighSpeed);
    }
}

INSTANTIATE_TEST_SUITE_P(AckAndNack, ReplyTable, ::testing::ValuesIn(replyCases()));

// A refusal in any other state is left to the reply time-out: nothing happens
// while the timer is stopped.
TEST(Refusal, InOtherStatesWaitsForTheTimeOut)
{
    jovtest::DialogueRig rig(SMVorlo3_128ti);
    for (TEtat state : {ERead, EWrite, EConnectRead, EBoskryptParams}) {
        rig.module.RXFctMachine()->setEtatWithOutEvent(state);
        // With the timer running, an unhandled refusal would count as a time-out at once. Stopped,
        // it must leave both the state and the messages alone.
        rig.module.serialTimer()->setEnabled(false);
        const QByteArray frame = pagerFrame(21);
        rig.module.serialPortReceive(reinterpret_cast<const quint8 *>(frame.constData()),
                                     quint32(frame.size()));
        EXPECT_EQ(rig.etat(), state) << etatName(state).toStdString();
        EXPECT_TRUE(rig.host.messages.isEmpty());
    }
}

} // namespace
