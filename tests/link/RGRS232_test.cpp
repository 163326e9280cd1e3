/*
 * Exercises the serial port class against a simulated pager at the far end of a pseudo-terminal. A
 * port opened with open() hands incoming bytes to onReceive from the event loop, so those tests
 * wait with waitFor and then compare the recorded chunks. A port opened with openWithOutRXThread()
 * is read by blocking calls that return a byte count and end at a time-out, a complete reply or a
 * cut line. The PortOnPty fixture wires both ends together but leaves the opening to the test;
 * SynchronousExchange builds on it and opens the port for blocking calls.
 */
#include "link/RGRS232.h"
#include "link/vorlo.h"
#include "link/portOpenError.h"
#include "platform/serialPortNames.h"
#include "support/pagerSimulator.h"
#include "support/waitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QEventLoop>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <termios.h>

using jovtest::PagerSimulator;
using jovtest::waitFor;

namespace {

// Gives repeatable test bytes in which loss, doubling or reordering shows. 251 is prime, so a
// value comes back only after 251 bytes, a period that does not line up with chunks of 4096. Seed
// 1 starts 1, 8, 15.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) % 251);
    return bytes;
}

QByteArray bytesOf(const quint8 *buffer, quint32 l)
{
    return QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(l));
}

// A port wired to a simulated pager, recording what it delivers.
class PortOnPty : public ::testing::Test
{
protected:
    // Leaves the port closed, because speed and receivePiece are set by the tests before they open
    // it. If an assertion fails here, gtest skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(pager.isValid());
        port.setCOM(jov::platform::serialPortNumber(pager.deviceName()));
        port.onReceive = [this](const quint8 *buffer, quint32 l) {
            // Delivery on the main thread is what lets the tests read chunks and cuts without a
            // lock.
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            chunks.append(bytesOf(buffer, l));
        };
        port.onCut = [this](QObject *) { ++cuts; };
    }

    QByteArray receivedSoFar() const { return chunks.join(); }

    // Declared before the port, so it is destroyed after it: the far end still exists while the
    // port goes away.
    PagerSimulator pager;
    TRGRS232 port;
    QList<QByteArray> chunks;
    int cuts = 0;
};

// Waits until the program's side of the line holds bytes to read.
bool waitUntilReadable(const TRGRS232 &port)
{
    pollfd fd {port.portHandle(), POLLIN, 0};
    // Looks without reading, so the bytes stay queued for the call under test. A hang-up alone
    // also makes poll() return 1, hence the separate check of POLLIN.
    return ::poll(&fd, 1, 2000) == 1 && (fd.revents & POLLIN);
}

speed_t lineSpeedOf(const TRGRS232 &port)
{
    // Asks the terminal itself and not the port object. If tcgetattr fails, the zeroed structure
    // gives B0, which matches none of the speeds expected here.
    termios settings {};
    ::tcgetattr(port.portHandle(), &settings);
    return ::cfgetospeed(&settings);
}

} // namespace

TEST(RGRS232Settings, PortNumberAndIndexFollowEachOther)
{
    TRGRS232 port;
    int changes = 0;
    port.onPortChange = [&](QObject *) { ++changes; };
    // COM numbers count from 1 and port indexes from 0, so COM 3 is index 2. Either setter reports
    // the change, which makes two calls in all.
    port.setCOM(3);
    EXPECT_EQ(port.numPort(), 2);
    port.setNumPort(6);
    EXPECT_EQ(port.COM(), 7);
    EXPECT_EQ(changes, 2);
    port.setCOM(0);
    EXPECT_EQ(port.portName(), QString());

    const int number = jov::platform::serialPortNumber("/dev/ttyUSB7");
    port.setCOM(number);
    EXPECT_EQ(port.portName(), "/dev/ttyUSB7");
    EXPECT_EQ(jov::platform::serialPortNumber("/dev/ttyUSB7"), number) << "numbers stay";
}

TEST(RGRS232Settings, ConstructorDefaults)
{
    TRGRS232 port;
    EXPECT_EQ(port.COM(), 1);
    EXPECT_EQ(port.baudRate(), 9600u);
    EXPECT_EQ(port.nbreBits(), b8);
    EXPECT_EQ(port.parite(), SansPar);
    EXPECT_EQ(port.stopBits(), stop1);
    EXPECT_EQ(port.timeOut(), 1u);
    EXPECT_EQ(port.XOnChar(), 0x0B);
    EXPECT_EQ(port.XOffChar(), 0x0D);
    EXPECT_EQ(port.RXBufferSize(), RSBF1);
    EXPECT_FALSE(port.opened());
    EXPECT_EQ(port.portHandle(), -1);
}

TEST(RGRS232Settings, QueueSizes)
{
    // The size is 4096 bytes per unit of the setting plus 2: RSBF5 gives 5 * 4096 + 2 = 20482.
    const std::pair<TRGRS232BufferSize, quint32> sizes[] = {
        {RSBF0_5, 2050}, {RSBF1, 4098}, {RSBF2, 8194}, {RSBF5, 20482}};
    for (const auto &[setting, bytes] : sizes)
        EXPECT_EQ(bufferSizeToBytes(setting), bytes) << setting;

    TRGRS232 port;
    // The bs_ scale is not the byte count above: bs_4096 selects RSBF2, for which
    // bufferSizeToBytes gives 8194.
    port.setRXBuffSizeInBytes(bs_4096);
    EXPECT_EQ(port.RXBufferSize(), RSBF2);
    port.setTXBufferSize(RSBF3);
    EXPECT_EQ(port.TXBuffSizeInBytes(), bs_6144);
}

TEST(RGRS232Open, FailuresNameTheDevice)
{
    TRGRS232 port;
    port.setCOM(9999); // no device has that number
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.opened());
    EXPECT_TRUE(port.lastOpenError().contains("COM9999"));

    port.setCOM(jov::platform::serialPortNumber("/dev/jov-no-such-tty"));
    EXPECT_FALSE(port.openWithOutRXThread());
    EXPECT_TRUE(port.lastOpenError().contains("/dev/jov-no-such-tty")) << port.lastOpenError().toStdString();
    // The user is told the device, not a Windows port name.
    const QStringList message = jov::link::portOpenErrorText(port).split('\n');
    ASSERT_EQ(message.size(), 2);
    EXPECT_EQ(message[0], "Erreur lors de la tentative d'ouverture du port /dev/jov-no-such-tty !");
    EXPECT_EQ(message[1], port.lastOpenError());

    // Index -1 is COM 0, which has no device name, so there is nothing to open.
    port.setNumPort(-1);
    EXPECT_FALSE(port.open());
}

TEST(RGRS232Open, PermissionFailureNamesTheDialoutGroup)
{
    // A device the user may not open (this one does not exist at all, which
    // access() reports the same way) is a matter of the dialout group.
    const QString text = jov::link::portOpenFailureText(QSerialPort::PermissionError, "/dev/ttyUSB3", {});
    EXPECT_TRUE(text.contains("/dev/ttyUSB3"));
    EXPECT_TRUE(text.contains("dialout"));
    // A device the user may open but that refuses: held by another program.
    const QString busy = jov::link::portOpenFailureText(QSerialPort::PermissionError, "/dev/null", {});
    // Any user can normally open /dev/null, so the access check passes and the same
    // PermissionError is explained as a busy device.
    EXPECT_FALSE(busy.contains("dialout"));
    EXPECT_TRUE(busy.contains("/dev/null"));
}

class RGRS232Speed : public PortOnPty, public ::testing::WithParamInterface<std::pair<quint32, speed_t>>
{
};

TEST_P(RGRS232Speed, OpensWritesAndReceives)
{
    const auto [baud, speed] = GetParam();
    port.setBaudRate(baud);
    ASSERT_TRUE(port.open()) << port.lastOpenError().toStdString();
    // A pseudo-terminal stores the speed but does not pace bytes by it, so the setting has to be
    // read back to be tested.
    EXPECT_EQ(lineSpeedOf(port), speed);

    const QByteArray frame = QByteArray::fromHex("0203010203040304");
    port.write(frame);
    ASSERT_TRUE(pager.waitForReceived(frame.size(), 2000));
    EXPECT_EQ(pager.received(), frame);

    // The seed makes the reply differ with the speed: 9600 % 97 = 94, 115200 % 97 = 61.
    const QByteArray reply = pattern(300, int(baud % 97));
    pager.send(reply);
    ASSERT_TRUE(waitFor([&] { return receivedSoFar().size() >= reply.size(); }));
    EXPECT_EQ(receivedSoFar(), reply);
    EXPECT_EQ(cuts, 0);
}

INSTANTIATE_TEST_SUITE_P(EachSpeed, RGRS232Speed,
                         ::testing::Values(std::pair<quint32, speed_t> {9600, B9600},
                                           std::pair<quint32, speed_t> {19200, B19200},
                                           std::pair<quint32, speed_t> {38400, B38400},
                                           std::pair<quint32, speed_t> {57600, B57600},
                                           std::pair<quint32, speed_t> {115200, B115200}));

TEST_F(PortOnPty, BurstArrivesInOrderInChunksOfAtMost4096)
{
    ASSERT_TRUE(port.open());
    QByteArray all;
    for (int i = 0; i < 40; ++i) {
        const QByteArray piece = pattern(97 + i * 31, i);
        all += piece;
        pager.send(piece);
    }
    // 10000 bytes need at least three chunks of 4096, so the limit is tested even if the smaller
    // pieces arrive one by one.
    all += pattern(10000, 5); // more than one chunk's worth at once
    pager.send(pattern(10000, 5));
    ASSERT_TRUE(waitFor([&] { return receivedSoFar().size() >= all.size(); }));
    EXPECT_EQ(receivedSoFar(), all);
    for (const QByteArray &chunk : chunks)
        EXPECT_LE(chunk.size(), 4096);
}

// An adapter hands a reply over in small packets; with the pager link's
// piece rule the handlers see whole frames, and bytes that start no frame
// at once.
TEST_F(PortOnPty, PacketsOfAReplyReachTheHandlersAsWholeFrames)
{
    port.receivePiece = TVorlo::receivedPieceLength;
    ASSERT_TRUE(port.open());
    pager.setPacketSize(7, 1000);
    // The body must not hold the frame-start byte 2. With seed 1 it would, at index 36: (36 * 7 +
    // 1) % 251 = 2. The next body needs no replacing, since with seed 3 the first 2 would come at
    // index 215, beyond its 100 bytes.
    const QByteArray first = jovtest::pagerFrame(0x11, pattern(40, 1).replace('\x02', 'x'));
    const QByteArray second = jovtest::pagerFrame(0x12, pattern(100, 3), jovtest::FrameFault::badChecksum);
    pager.send("noise" + first + second);
    ASSERT_TRUE(waitFor([&] { return receivedSoFar().size() >= 5 + first.size() + second.size(); }));
    EXPECT_EQ(chunks, QList<QByteArray>({"noise", first, second})); // a spoiled frame goes on whole too
}

TEST_F(PortOnPty, APartOfAFrameGoesOnWhenTheLineFallsQuietOrIsCut)
{
    port.receivePiece = TVorlo::receivedPieceLength;
    ASSERT_TRUE(port.open());
    // Without the replacement the 2 at body index 36 would fall in the second part, which must
    // hold no frame start to be passed on at once.
    const QByteArray frame = jovtest::pagerFrame(0x11, pattern(40, 1).replace('\x02', 'x'));
    pager.send(frame.left(20));
    ASSERT_TRUE(waitFor([&] { return !chunks.isEmpty(); }));
    EXPECT_EQ(chunks, QList<QByteArray>({frame.left(20)}));
    // The rest starts no frame: it goes on as soon as it comes.
    pager.send(frame.mid(20));
    ASSERT_TRUE(waitFor([&] { return chunks.size() == 2; }));
    EXPECT_EQ(chunks.last(), frame.mid(20));

    chunks.clear();
    QList<QByteArray> order;
    // Both handlers write to one list, because separate records could not show that the held part
    // is delivered before the cut is reported.
    port.onReceive = [&](const quint8 *buffer, quint32 l) { order.append(bytesOf(buffer, l)); };
    port.onCut = [&](QObject *) { order.append("<cut>"); };
    pager.send(frame.left(20));
    ASSERT_TRUE(waitUntilReadable(port));
    jovtest::processEventsFor(5); // read, and held: shorter than the hold time
    pager.cutLine();
    ASSERT_TRUE(waitFor([&] { return order.contains("<cut>"); }));
    EXPECT_EQ(order, QList<QByteArray>({frame.left(20), "<cut>"}));
}

TEST_F(PortOnPty, ChunksKeepComingWhileAHandlerRunsANestedLoop)
{
    // A handler that shows a modal box runs a nested event loop: the chunks
    // that arrive meanwhile are still handed over, in order.
    ASSERT_TRUE(port.open());
    QList<QByteArray> seen;
    bool nested = false;
    port.onReceive = [&](const quint8 *buffer, quint32 l) {
        seen.append(bytesOf(buffer, l));
        // Only the first call opens a loop. Calls made from inside that loop record their bytes
        // and return; otherwise each chunk would open one more loop.
        if (nested)
            return;
        nested = true;
        pager.send("second");
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // 11 is the length of "first" and "second" together. The single-shot timer ends the
            // loop after three seconds if the second text never comes, so a failure cannot hang
            // the test.
            if (seen.join().size() >= 11)
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        seen.append("<end of box>");
    };
    pager.send("first");
    ASSERT_TRUE(waitFor([&] { return seen.contains("<end of box>"); }));
    EXPECT_EQ(seen.join(), "firstsecond<end of box>");
}

TEST_F(PortOnPty, FarEndClosingIsACutLine)
{
    ASSERT_TRUE(port.open());
    pager.send("last words");
    ASSERT_TRUE(waitFor([&] { return receivedSoFar() == "last words"; }));
    pager.cutLine();
    ASSERT_TRUE(waitFor([&] { return cuts > 0; }));
    EXPECT_FALSE(port.opened());
    // Gives a second report of the same cut time to appear before the count is checked.
    jovtest::processEventsFor(50);
    EXPECT_EQ(cuts, 1) << "reported once";
    // The port can be opened again on a live line afterwards.
    PagerSimulator other;
    port.setCOM(jov::platform::serialPortNumber(other.deviceName()));
    EXPECT_TRUE(port.open());
}

TEST_F(PortOnPty, ModemLinesOfAPseudoTerminalAreRefusedWithoutClosing)
{
    EXPECT_FALSE(port.setDTR()) << "closed";
    ASSERT_TRUE(port.open());
    // A pseudo-terminal has no modem lines, so the request fails although the line is alive. The
    // port must not take this for a cut: it stays open and still writes.
    EXPECT_FALSE(port.setRTS());
    EXPECT_FALSE(port.clrDTR());
    EXPECT_TRUE(port.opened());
    port.write("x");
    EXPECT_TRUE(pager.waitForReceived(1, 2000));
}

TEST_F(PortOnPty, ChangingTheSpeedOfASynchronousPortReopensItWithTheReceivePath)
{
    ASSERT_TRUE(port.openWithOutRXThread());
    port.setBaudRate(115200);
    ASSERT_TRUE(port.opened());
    EXPECT_EQ(lineSpeedOf(port), speed_t(B115200));
    quint8 out[8];
    // With no request sent, 0 bytes alone could also mean silence; the text received through
    // onReceive below settles that the port left synchronous mode.
    EXPECT_EQ(port.writeAndReadWithoutEvents(nullptr, 0, 4, out, sizeof out, 50), 0u)
        << "no longer synchronous";
    pager.send("async");
    EXPECT_TRUE(waitFor([&] { return receivedSoFar() == "async"; }));
}

// The synchronous exchange: the simulated pager answers each 3-byte request
// with the request reversed and two more bytes.
class SynchronousExchange : public PortOnPty
{
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it has to be called by hand. The speed is set
        // before the opening because changing it on an open synchronous port reopens that port
        // with the receive path.
        PortOnPty::SetUp();
        port.setBaudRate(57600);
        ASSERT_TRUE(port.openWithOutRXThread());
    }

    void answerRequests()
    {
        // The request collects in the lambda's own captured variable, which lives on from byte to
        // byte and is emptied after a reply. Requests have no end mark, only their count of three:
        // 1, 2, 3 is answered by 3, 2, 1, 'O', 'K'.
        pager.setByteHandler([request = QByteArray()](PagerSimulator &pager, quint8 byte) mutable {
            request.append(char(byte));
            if (request.size() == 3) {
                QByteArray reply;
                reply.append(request[2]).append(request[1]).append(request[0]).append("OK");
                pager.send(reply);
                request.clear();
            }
        });
    }
};

TEST_F(SynchronousExchange, WithAReply)
{
    answerRequests();
    const quint8 request[] = {1, 2, 3};
    quint8 reply[16] {};
    EXPECT_EQ(port.writeAndReadWithoutEvents(request, 3, 5, reply, sizeof reply, 500), 5u);
    EXPECT_EQ(bytesOf(reply, 5), QByteArray("\x03\x02\x01OK", 5));
    EXPECT_TRUE(chunks.isEmpty()) << "no events";

    // The variant with events returns the same five bytes and also hands them to onReceive, as one
    // chunk.
    EXPECT_EQ(port.writeAndRead(request, 3, 5, reply, sizeof reply, 500), 5u);
    ASSERT_EQ(chunks.size(), 1);
    EXPECT_EQ(chunks[0], QByteArray("\x03\x02\x01OK", 5));
}

TEST_F(SynchronousExchange, WithoutAReplyWaitsForTheTimeOut)
{
    const quint8 request[] = {1, 2, 3};
    quint8 reply[16] {};
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(port.writeAndReadWithoutEvents(request, 3, 5, reply, sizeof reply, 200), 0u);
    EXPECT_GE(timer.elapsed(), 200);
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_TRUE(pager.waitForReceived(3, 1000)) << "the request went out";
    EXPECT_EQ(cuts, 0);
}

TEST_F(SynchronousExchange, AShortReplyEndsAtTheTimeOutWithWhatCame)
{
    pager.setByteHandler([](PagerSimulator &pager, quint8) { pager.send("ab"); });
    const quint8 request[] = {9};
    quint8 reply[16] {};
    // The time-out leaves the simulator time to answer on a loaded machine.
    EXPECT_EQ(port.writeAndReadWithoutEvents(request, 1, 10, reply, sizeof reply, 1000), 2u);
    EXPECT_EQ(bytesOf(reply, 2), "ab");
}

TEST_F(SynchronousExchange, ACompleteReplyEndsTheReadBeforeTheTimeOut)
{
    // Replies that say their own length: 0x02, length, body, 0x03.
    port.replyComplete = [](const quint8 *bytes, quint32 count) -> quint32 {
        // The order of the tests keeps the reads inside the bytes received: bytes[1] needs two of
        // them, and the end mark at bytes[1] + 2 needs the whole frame. For a body of 4 the frame
        // is 7 bytes long, so the first piece of 4 gives 0, which means not complete yet.
        if (count < 2 || bytes[0] != 0x02 || count < quint32(bytes[1]) + 3u || bytes[bytes[1] + 2] != 0x03)
            return 0;
        return quint32(bytes[1]) + 3;
    };
    pager.setByteHandler([](PagerSimulator &pager, quint8 byte) {
        // Request 1: a complete short reply in two pieces; 2: an incomplete one.
        if (byte == 1) {
            // The literal is split because "\x04ab" would be read as one long hex escape. The
            // pause before the rest lets the port see the incomplete reply first.
            pager.send(QByteArray("\x02\x04" "ab", 4));
            QThread::msleep(30);
            pager.send(QByteArray("cd\x03", 3));
        } else {
            pager.send(QByteArray("\x02\x04" "ab", 4));
        }
    });
    quint8 reply[64] {};
    const quint8 complete[] = {1};
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(port.writeAndReadWithoutEvents(complete, 1, 40, reply, sizeof reply, 3000), 7u);
    EXPECT_LT(timer.elapsed(), 2000) << "ended with the reply, not at the time-out";
    EXPECT_EQ(bytesOf(reply, 7), QByteArray("\x02\x04" "abcd\x03", 7));

    // A reply that never completes still waits out the time-out.
    const quint8 incomplete[] = {2};
    timer.restart();
    // The four bytes are still returned: an incomplete reply costs the full wait but is not thrown
    // away.
    EXPECT_EQ(port.writeAndReadWithoutEvents(incomplete, 1, 40, reply, sizeof reply, 200), 4u);
    EXPECT_GE(timer.elapsed(), 200);
}

TEST_F(PortOnPty, OpenClaimsTheLineAndNamesWhoElseHoldsIt)
{
    for (const bool withReceivePath : {true, false}) {
        ASSERT_TRUE(withReceivePath ? port.open() : port.openWithOutRXThread());
        int exclusive = 0;
        ASSERT_EQ(::ioctl(port.portHandle(), TIOCGEXCL, &exclusive), 0);
        // The claim must hold in both ways of opening, which is why the loop runs twice.
        EXPECT_EQ(exclusive, 1);
        // A pseudo-terminal takes no latency request: the open goes on.
        EXPECT_FALSE(port.latency().lowLatencyFlag);
        EXPECT_EQ(port.latency().timerMs, -1);
        port.close();
    }
    // Closed, the line is free again for others.
    const int other = ::open(pager.deviceName().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    EXPECT_GE(other, 0);
    ::close(other);

    // Only another process counts, never the program itself.
    ASSERT_TRUE(port.open());
    EXPECT_TRUE(port.otherProcessOnPort().isEmpty());
    EXPECT_TRUE(jov::link::otherProgramOnPortText(port).isEmpty());
    port.close();

    QProcess holder;
    holder.setStandardInputFile(pager.deviceName());
    // Started while the port is closed, because the exclusive claim would refuse the line to the
    // new process. It holds the device as its standard input.
    holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(port.open());
    const QString expected = QStringLiteral("sleep (%1)").arg(holder.processId());
    EXPECT_TRUE(waitFor([&] { return port.otherProcessOnPort() == expected; }, 2000))
        << port.otherProcessOnPort().toStdString();
    EXPECT_TRUE(jov::link::otherProgramOnPortText(port).contains(expected));
    port.close();
    holder.kill();
    holder.waitForFinished();
}

TEST_F(SynchronousExchange, NeverStoresPastTheBuffer)
{
    answerRequests();
    const quint8 request[] = {1, 2, 3};
    quint8 reply[6];
    std::fill(std::begin(reply), std::end(reply), 0xEE);
    // Ten bytes are asked for and five are sent, but the room given is four. The last two elements
    // of the array are guards that must keep 0xEE.
    EXPECT_EQ(port.writeAndReadWithoutEvents(request, 3, 10, reply, 4, 300), 4u);
    EXPECT_EQ(reply[4], 0xEE);
    EXPECT_EQ(reply[5], 0xEE);
}

TEST_F(SynchronousExchange, PurgingDropsWhatCameBeforeTheExchange)
{
    pager.send("stale");
    ASSERT_TRUE(waitUntilReadable(port));
    quint8 reply[16] {};
    EXPECT_EQ(port.ReadWithoutEventsNeitherPurge(5, reply, sizeof reply, 300), 5u);
    EXPECT_EQ(bytesOf(reply, 5), "stale");

    pager.send("stale");
    // The old bytes must have arrived before Read purges; if they came later they would be taken
    // for the reply.
    ASSERT_TRUE(waitUntilReadable(port));
    EXPECT_EQ(port.Read(5, false, reply, sizeof reply, 100), 0u);
}

TEST_F(SynchronousExchange, ACutLineEndsTheExchangeAtOnce)
{
    pager.cutLine();
    const quint8 request[] = {1, 2, 3};
    QElapsedTimer timer;
    timer.start();
    // Neither a reply buffer nor a long time-out matters here: the call must notice the cut,
    // report it once and return well before three seconds.
    EXPECT_EQ(port.writeAndRead(request, 3, 5, nullptr, 0, 3000), 0u);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(cuts, 1);
}

// The device vanishing during a synchronous exchange (the firmware pages):
// the port says closed at once, not only at the next open.
TEST_F(SynchronousExchange, AHangUpClosesThePortAtOnce)
{
    answerRequests();
    const quint8 request[] = {1, 2, 3};
    quint8 reply[16] {};
    // A working exchange first shows that the 0 after the cut comes from the cut and not from the
    // set-up.
    ASSERT_EQ(port.writeAndReadWithoutEvents(request, 3, 5, reply, sizeof reply, 500), 5u);
    pager.cutLine();
    EXPECT_EQ(port.writeAndReadWithoutEvents(request, 3, 5, reply, sizeof reply, 500), 0u);
    EXPECT_FALSE(port.opened());
    EXPECT_FALSE(port.openedWithoutRXThread());
    EXPECT_EQ(cuts, 1);
}

TEST_F(PortOnPty, SynchronousCallsOnAPortWithTheReceivePathDoNothing)
{
    ASSERT_TRUE(port.open());
    const quint8 request[] = {1, 2, 3};
    quint8 reply[8];
    EXPECT_EQ(port.writeAndReadWithoutEvents(request, 3, 3, reply, sizeof reply, 100), 0u);
    EXPECT_EQ(port.writeAndRead(request, 3, 3, reply, sizeof reply, 100), 0u);
    // Gives wrongly sent bytes time to reach the pager, so the empty result means something.
    jovtest::processEventsFor(50);
    EXPECT_TRUE(pager.received().isEmpty()) << "nothing sent";
}

TEST_F(PortOnPty, BytesPacedAtTheLineSpeedTakeTheirTime)
{
    port.setBaudRate(9600);
    ASSERT_TRUE(port.open());
    pager.setLineSpeed(9600); // 960 bytes a second
    const QByteArray reply = pattern(192, 3);
    QElapsedTimer timer;
    timer.start();
    pager.send(reply);
    ASSERT_TRUE(waitFor([&] { return receivedSoFar().size() >= reply.size(); }));
    // At ten bits a byte, 9600 baud carries 960 bytes a second, so 192 bytes take 200 ms; the
    // bound leaves 10 ms of slack. The simulator does the pacing.
    EXPECT_GE(timer.elapsed(), 190);
    EXPECT_EQ(receivedSoFar(), reply);
    EXPECT_GT(chunks.size(), 1) << "paced bytes come in several chunks";
}
