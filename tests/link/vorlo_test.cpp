/*
 * Exercises the TVorlo device classes: the serial frames they build, the replies and pages they
 * read back, and the models, images and marks each one accepts. In the line tests a device call
 * builds a frame, the port carries it, and a simulated pager parses or answers it. A frame is STX
 * (02), LEN, FCT, data, ETX (03), sum and EOT (04); LEN counts FCT plus data, and the sum covers
 * STX to ETX modulo 256. The port must be opened in the mode a test needs, because that decides
 * whether beforeSend sees a frame. The other tests work on device objects in memory.
 */
#include "link/vorlo.h"

#include "device/VorloWFAS.h"
#include "device/vorloATMega.h"
#include "device/vorloATXMega.h"
#include "device/vorloSTM32.h"
#include "link/SerialVorlo.h"
#include "services/switches.h"
#include "support/pagerLine.h"
#include "support/serialLogText.h"
#include "support/waitFor.h"

#include "linkHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <typeinfo>

using jovtest::FrameParser;
using jovtest::PagerSimulator;
using linktest::hex;

namespace {

// A device object of each family on one cradle port, opened on a simulated
// pager; every frame sent is captured by the port's `beforeSend`.
class DevicesOnLine : public ::testing::Test, protected jovtest::PagerLine
{
protected:
    // Both devices share the one port, so `sent` holds their frames in the order of the calls,
    // whichever device made them.
    DevicesOnLine()
    {
        // The casts give the braced list a single element type; two different pointer types would
        // not deduce.
        for (TVorlo *device : {static_cast<TVorlo *>(&atmega), static_cast<TVorlo *>(&stm32)})
            device->setSerialPort(&port);
        // The bytes are copied here because the hook only receives a pointer and a length, and the
        // tests look at the frames after the call has returned.
        port.beforeSend = [this](QObject *, const quint8 *buf, quint32 len) {
            sent.append(QByteArray(reinterpret_cast<const char *>(buf), qsizetype(len)));
        };
        EXPECT_TRUE(port.open());
    }

    // An empty array stands for "nothing sent yet". Indexing it with at() would then be out of
    // range, so tests that do so send a frame first.
    QByteArray lastSent() const { return sent.isEmpty() ? QByteArray() : sent.last(); }

    TVorloATMega atmega; // model 3: 16-bit page addresses
    TVorloSTM32 stm32;   // model 24: 32-bit page addresses
    QList<QByteArray> sent;
};

// One row of the builder table: a call on either device and the exact bytes it must put on the
// line.
struct BuilderCase
{
    const char *name;
    // Takes both devices so that a row can pick its address width. Page calls advance the address
    // they are given, so those rows pass a local variable rather than a literal.
    std::function<void(TVorloATMega &atmega, TVorloSTM32 &stm32)> build;
    // Worked example, "02 04 05 01 20 20 03 4F 04": LEN 4 is FCT 05, two address bytes and the
    // count 20; the sum is 02+04+05+01+20+20+03 = 4F in hex.
    const char *frame; // hand-computed bytes
};

const quint8 pageData[] = {0xAA, 0xBB, 0xCC};

// A password is padded with FF to its field ("12" in 4 bytes gives 31 32 FF FF), and one that is
// too long is sent as all FF. The two address widths use different codes: 05 and 07 or 24 for 16
// bits, 29 and 2A for 32 bits. sendFct repeats its code as the data byte, hence "30 30". A serial
// number is preceded by its length, and the year of a mark is sent as two digits, 26 becoming 1A.
const BuilderCase builderCases[] = {
    {"AskVersionEmptyPassword", [](auto &v, auto &) { v.askVorloVersion(4, ""); },
     "02 05 01 FF FF FF FF 03 07 04"},
    {"AskVersionShortPassword", [](auto &v, auto &) { v.askVorloVersion(4, "12"); },
     "02 05 01 31 32 FF FF 03 6C 04"},
    {"AskVersionPasswordTooLong", [](auto &v, auto &) { v.askVorloVersion(4, "12345"); },
     "02 05 01 FF FF FF FF 03 07 04"},
    {"AskVersionSixteen", [](auto &v, auto &) { v.askVorloVersion(16, ""); },
     "02 11 01 FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF 03 07 04"},
    {"ReadPage16", [](auto &v, auto &) { quint32 adr = 0x0120; v.sendReadE2P(adr, 32); },
     "02 04 05 01 20 20 03 4F 04"},
    {"ReadPage32", [](auto &, auto &s) { quint32 adr = 0x12345; s.sendReadE2P(adr, 128); },
     "02 06 29 00 01 23 45 80 03 1D 04"},
    {"WritePage", [](auto &v, auto &) { quint32 adr = 0x10; v.writeE2P(0, adr, pageData, 3); },
     "02 06 07 00 10 AA BB CC 03 53 04"},
    {"WritePageWithControlSum", [](auto &v, auto &) { quint32 adr = 0x10; v.writeE2P(1, adr, pageData, 3); },
     "02 06 24 00 10 AA BB CC 03 70 04"},
    {"WritePage32", [](auto &, auto &s) { quint32 adr = 0x10010; s.writeE2P(1, adr, pageData, 3); },
     "02 08 2A 00 01 00 10 AA BB CC 03 79 04"},
    {"FactoryPersonalisation", [](auto &v, auto &) { v.razMarkE2P(); },
     "02 07 07 00 00 00 00 00 00 03 13 04"},
    {"FactoryPersonalisation32", [](auto &, auto &s) { s.razMarkE2P(); },
     "02 09 2A 00000000 00000000 03 38 04"},
    {"FactoryPersonalisationButton",
     [](auto &, auto &s) {
         // The model must be set before the call, as it changes the address written from 00000000
         // to 00001DD2. The sum moves with it: 38 + 1D + D2 = 127 in hex, sent as 27.
         s.setSoftMode(SMVorloButton);
         s.razMarkE2P();
     },
     "02 09 2A 00001DD2 00000000 03 27 04"},
    {"AskSerialNumber", [](auto &v, auto &) { v.askSerialNumber(); }, "02 01 12 03 18 04"},
    {"AskHisto", [](auto &v, auto &) { v.askHisto(); }, "02 01 16 03 1C 04"},
    {"AskEventHisto", [](auto &v, auto &) { v.askEventHisto(); }, "02 01 19 03 1F 04"},
    {"AskHistoTX", [](auto &v, auto &) { v.askHistoTX(); }, "02 01 28 03 2E 04"},
    {"AskCynoHisto", [](auto &v, auto &) { v.askCynoHisto(); }, "02 01 23 03 29 04"},
    {"AskPCBNumber", [](auto &v, auto &) { v.askPCBNumber(); }, "02 01 EF 03 F5 04"},
    {"StopSound", [](auto &v, auto &) { v.stopASound(); }, "02 01 20 03 26 04"},
    {"ExitBootloader", [](auto &v, auto &) { v.sendExitBootloader(); }, "02 01 10 03 16 04"},
    {"GotoBootloader", [](auto &v, auto &) { v.sendGotoBootloader(false); }, "02 01 08 03 0E 04"},
    {"ForcedGotoBootloader", [](auto &v, auto &) { v.sendGotoBootloader(true); }, "02 01 18 03 1E 04"},
    {"AskFor115200", [](auto &v, auto &) { v.askFor115200(); }, "02 02 25 01 03 2D 04"},
    {"AskForNormalSpeed", [](auto &v, auto &) { v.askForNormalSpeed(); }, "02 02 25 00 03 2C 04"},
    {"PluginCode", [](auto &v, auto &) { v.sendFct(0x30); }, "02 02 30 30 03 67 04"},
    {"CodeWithOneData", [](auto &v, auto &) { v.sendFctWithOneData(0x2B, 7); }, "02 02 2B 07 03 39 04"},
    {"GeneralSettings", [](auto &v, auto &) { v.makeAndSendTrame(0xF6, QByteArray("\x01\x02", 2)); },
     "02 03 F6 01 02 03 01 04"},
    {"ExecSound", [](auto &v, auto &) { v.execASound("\x05\x06\x07"); }, "02 04 1F 05 06 07 03 3A 04"},
    {"ExecAlarm", [](auto &v, auto &) { v.execAnAlarm(3); }, "02 02 21 03 03 2B 04"},
    {"WriteSerialNumber", [](auto &v, auto &) { v.writeSerialNumber("AB1"); },
     "02 05 13 03 41 42 31 03 D4 04"},
    {"WriteLoraKeys", [](auto &v, auto &) { v.writeLoraKeys("0aFF10"); },
     "02 07 2B 00 03 00 0A FF 10 03 53 04"},
    {"SoftProtection", [](auto &v, auto &) { v.sendSoftProtection("ab", 1, 4); },
     "02 06 17 01 61 62 FF FF 03 E4 04"},
    {"MarkSoft",
     [](auto &v, auto &) { v.askMarkSoft(QDateTime(QDate(2026, 12, 12), QTime(8, 5, 9))); },
     "02 07 11 1A 0C 0C 08 05 09 03 65 04"},
};

// DevicesOnLine already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class FrameBuilder : public DevicesOnLine, public ::testing::WithParamInterface<BuilderCase>
{
};

TEST_P(FrameBuilder, SendsTheHandComputedBytes)
{
    // The fixture is rebuilt for each row, so a model set by one row does not reach the next one.
    GetParam().build(atmega, stm32);
    // Exactly one frame per call; the assertion also protects first() below from an empty list.
    ASSERT_EQ(sent.size(), 1);
    // Both sides are turned back into spaced hex so that a failure prints readable bytes.
    EXPECT_EQ(sent.first().toHex(' '), hex(GetParam().frame).toHex(' '));
}

// The row's name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EveryBuilder, FrameBuilder, ::testing::ValuesIn(builderCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DevicesOnLine, FramesReachThePagerWhole)
{
    atmega.askVorloVersion(4, "1234");
    quint32 adr = 0;
    atmega.sendReadE2P(adr, 32);
    // A null data pointer makes the device take the bytes from its own image. The read above has
    // moved adr from 0 to 32, so this page holds image bytes 32 to 63.
    atmega.writeE2P(0, adr, nullptr, 32);
    // The frames arrive asynchronously, so the test waits for their total size: 10 + 9 + 40 = 59
    // bytes.
    ASSERT_TRUE(pager.waitForReceived(int(sent[0].size() + sent[1].size() + sent[2].size()), 5000));
    // Starts at -1 so that the check for 0 proves parseAll has set it.
    int rejected = -1;
    const QList<jovtest::PagerFrame> frames = FrameParser::parseAll(pager.received(), &rejected);
    EXPECT_EQ(rejected, 0);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[0].data, QByteArray("1234"));
    EXPECT_EQ(frames[1].fct, 5);
    EXPECT_EQ(frames[2].fct, 7);
    EXPECT_EQ(frames[2].number(0, 2), 32u);
    // The first two data bytes are the address; the 32 bytes after them must be those of the
    // image.
    EXPECT_EQ(frames[2].data.mid(2), QByteArray(reinterpret_cast<const char *>(atmega.EEPROM()->bytes().data() + 32), 32));
}

TEST_F(DevicesOnLine, RefusedInputsSendNothing)
{
    atmega.sendSoftProtection("12345", 0, 4); // password longer than its field
    atmega.writeLoraKeys("0aG1");             // not hexadecimal
    // 255 data bytes plus FCT would need LEN 256, one more than a byte can hold.
    atmega.makeAndSendTrame(0x30, QByteArray(255, 'x')); // LEN would not fit its byte
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(DevicesOnLine, NothingLeavesAClosedPortOrWithoutPort)
{
    port.close();
    atmega.askSerialNumber();
    TVorloATMega unplugged;
    unplugged.askSerialNumber();
    // Without a port connect() still answers true, so its result does not tell whether there is a
    // line; connected() does.
    EXPECT_TRUE(unplugged.connect());
    EXPECT_FALSE(unplugged.connected());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(DevicesOnLine, PageRequestsAdvanceTheAddressAndFireThePageEvents)
{
    int reads = 0;
    int writes = 0;
    atmega.onE2PPageRead = [&](QObject *sender) {
        EXPECT_EQ(sender, &atmega);
        // Each event counts itself only after this check. If the frame had already left, `sent`
        // would be one longer than reads + writes.
        EXPECT_EQ(sent.size(), reads + writes); // fired before the frame leaves
        ++reads;
    };
    atmega.onE2PPageWrite = [&](QObject *) {
        EXPECT_EQ(sent.size(), reads + writes);
        ++writes;
    };
    quint32 adr = 64;
    atmega.sendReadE2P(adr, 32);
    // The address is passed by reference and moves on by the page length, so a caller can loop
    // over pages without doing the sum itself.
    EXPECT_EQ(adr, 96u);
    atmega.writeE2P(0, adr, nullptr, 32);
    EXPECT_EQ(adr, 128u);
    atmega.razMarkE2P();
    EXPECT_EQ(reads, 1);
    // razMarkE2P also goes through the page write event, which makes two with the writeE2P above.
    EXPECT_EQ(writes, 2);
}

// A write from the image at its very end carries no data and leaves the
// address where it is; a page that overlaps the end is clipped.
TEST_F(DevicesOnLine, ImageWritesStopAtTheImageSize)
{
    const quint32 size16 = quint32(atmega.EEPROM()->E2P_size());
    quint32 adr = size16;
    atmega.writeE2P(0, adr, nullptr, 32);
    EXPECT_EQ(adr, size16);
    // LEN 3 is FCT and the two address bytes, with no data behind them. The 32-bit device below
    // gives 5, for FCT and four address bytes.
    EXPECT_EQ(lastSent().at(1), 3);

    const quint32 size32 = quint32(stm32.EEPROM()->E2P_size());
    adr = size32;
    stm32.writeE2P(0, adr, nullptr, 128);
    EXPECT_EQ(adr, size32);
    EXPECT_EQ(lastSent().at(1), 5);

    // Ten bytes remain before the end, so a 32-byte request sends ten: LEN is 10 + 3 and the
    // address stops at the image size instead of size + 22.
    adr = size16 - 10;
    atmega.writeE2P(0, adr, nullptr, 32);
    EXPECT_EQ(adr, size16);
    EXPECT_EQ(lastSent().at(1), 10 + 3);
}

// An image whose pages 256..511 are never transferred.
class ExcludingImage : public TVorloE2P
{
public:
    // Both ends must lie inside the area, so a page that merely touches it is still transferred.
    bool isExcludedE2PArea(E2PAddress startAdr, E2PAddress endAdr) override
    {
        return startAdr >= 256 && endAdr < 512;
    }
};

// A device object that takes any image the test hands it.
class TestVorlo : public TVorlo
{
public:
    // Opens up acceptModel for the tests. The device takes ownership of the image and keeps its
    // current model.
    void useImage(std::unique_ptr<TVorloE2P> image) { acceptModel(softMode(), std::move(image)); }
};

TEST_F(DevicesOnLine, ExcludedPagesAreSkippedAndCountedOnce)
{
    TestVorlo device;
    device.setSerialPort(&port);
    device.useImage(TVorloE2P::createAs<ExcludingImage>(SMVorlo3r2));
    QList<int> readSkips;
    QList<int> writeSkips;
    device.onExcludeE2PPageForRead = [&](QObject *, int count) { readSkips.append(count); };
    device.onExcludeE2PPageForWrite = [&](QObject *, int count) { writeSkips.append(count); };

    quint32 adr = 256;
    device.sendReadE2P(adr, 64);
    // With 64-byte pages the four starting at 256, 320, 384 and 448 are skipped. The event fires
    // once with the count 4, not once for each page.
    EXPECT_EQ(readSkips, QList<int>{4});
    EXPECT_EQ(FrameParser::parseAll(lastSent()).value(0).number(0, 2), 512u);
    // The request went out for 512, the first page outside the area, and the address then advanced
    // by 64.
    EXPECT_EQ(adr, 576u);

    adr = 128;
    device.writeE2P(0, adr, nullptr, 128); // 128..255 is transferred
    adr = 256;
    device.writeE2P(0, adr, nullptr, 128);
    // The page at 128 reported nothing; the write at 256 skipped 256 and 384 in one event. It then
    // wrote at 512, which leaves the address at 640.
    EXPECT_EQ(writeSkips, QList<int>{2});
    EXPECT_EQ(adr, 640u);

    // The page length decides whether the image is allowed to skip: at 32 bytes the excluded
    // address itself is requested and no event fires.
    adr = 256; // pages of 32 bytes never skip
    device.sendReadE2P(adr, 32);
    EXPECT_EQ(FrameParser::parseAll(lastSent()).value(0).number(0, 2), 256u);
    EXPECT_EQ(readSkips.size(), 1);
}

// --- Checksum -------------------------------------------------------------------

TEST(Checksum, IsTheByteSumModulo256)
{
    // The rows sit around the wrap at 256, plus an empty input. The last sums to 255000, which
    // leaves 24 modulo 256.
    const struct
    {
        QByteArray bytes;
        quint8 sum;
    } cases[] = {
        {QByteArray(), 0},
        {hex("00 00 00"), 0},
        {hex("FF"), 0xFF},
        {hex("FF 01"), 0},      // exactly 256
        {hex("FF FF"), 0xFE},   // 510
        {hex("80 80 80"), 0x80},
        {hex("02 02 FE FA 03"), 0xFF},
        {QByteArray(1000, char(0xFF)), quint8(1000 * 255 % 256)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TVorlo::checksum(reinterpret_cast<const quint8 *>(c.bytes.constData()),
                                   quint32(c.bytes.size())),
                  c.sum)
            << c.bytes.toHex().constData();
    }
}

// --- Firmware pages -------------------------------------------------------------

class SoftPage : public ::testing::Test
{
protected:
    // 0x5A differs from the erased value FF, so no page counts as erased until a test fills it
    // with FF.
    SoftPage() { std::fill(flash.begin(), flash.end(), 0x5A); }

    std::vector<quint8> flash = std::vector<quint8>(4096);
    TVorloATXMega device;
};

TEST_F(SoftPage, CodeAndLenFollowThePageLength)
{
    // LEN is FCT, four address bytes and the page, modulo 256: 250 gives 255, the last length that
    // fits under code 9. From 251 on the code becomes 10 and LEN wraps, 256 giving 261 - 256 = 5.
    const struct
    {
        quint32 length;
        quint8 fct;
        quint8 len;
    } cases[] = {
        {128, 9, 133},
        {250, 9, 255},
        {251, 10, 0},
        {256, 10, 5},
        {512, 10, 5}, // LEN wraps once more; the bootloader knows its page length
    };
    for (const auto &c : cases) {
        const QByteArray frame = device.getSoftPage(0x100, flash, c.length);
        // Ten bytes surround the page: STX, LEN, FCT, four address bytes, ETX, sum and EOT.
        ASSERT_EQ(frame.size(), int(c.length + 10)) << c.length;
        EXPECT_EQ(quint8(frame[1]), c.len) << c.length;
        EXPECT_EQ(quint8(frame[2]), c.fct) << c.length;
        EXPECT_EQ(frame.mid(3, 4), hex("00 00 01 00"));
        EXPECT_EQ(frame.mid(7, c.length), QByteArray(int(c.length), char(0x5A)));
        EXPECT_EQ(quint8(frame[frame.size() - 3]), 0x03);
        // Dropping the last two bytes leaves STX to ETX, the part that the sum covers.
        EXPECT_EQ(quint8(frame[frame.size() - 2]), jovtest::frameChecksum(frame.chopped(2)));
        EXPECT_EQ(quint8(frame[frame.size() - 1]), 0x04);
    }
}

TEST_F(SoftPage, AnErasedPageBecomesTheEraseFrameOnlyWhenTheBootloaderAcceptsIt)
{
    std::fill(flash.begin() + 0x200, flash.begin() + 0x300, 0xFF);
    // Although the page is all FF, the full frame of 256 + 10 bytes is built as long as
    // compatEraseFlash is off.
    EXPECT_EQ(device.getSoftPage(0x200, flash, 256).size(), 266);
    device.compatEraseFlash = true;
    EXPECT_EQ(device.getSoftPage(0x200, flash, 256), hex("02 05 1A 00000200 03 26 04"));
    // The erase frame carries only the address, but LEN keeps the value of the full page: 128 + 5
    // = 133, or 85 in hex. For 256 bytes the same rule wraps to 05.
    EXPECT_EQ(device.getSoftPage(0x200, flash, 128), hex("02 85 1A 00000200 03 A6 04"));
    EXPECT_EQ(quint8(device.getSoftPage(0x100, flash, 256)[2]), 10); // not erased
}

TEST_F(SoftPage, BytesBeyondTheBufferAreErasedFlashAndOversizedPagesAreRefused)
{
    // The page starts 16 bytes before the end of the 4096-byte buffer, so half of it comes from
    // the buffer and the other half is filled with FF.
    const QByteArray frame = device.getSoftPage(4096 - 16, flash, 32);
    EXPECT_EQ(frame.mid(7, 32), QByteArray(16, char(0x5A)) + QByteArray(16, char(0xFF)));
    EXPECT_EQ(device.getSoftPage(0x10000, flash, 32).mid(7, 32), QByteArray(32, char(0xFF)));
    // 518 is the longest page accepted, giving 528 bytes in all. One byte more returns an empty
    // array, which callers must be ready for.
    EXPECT_EQ(device.getSoftPage(0, flash, 518).size(), 528);
    EXPECT_TRUE(device.getSoftPage(0, flash, 519).isEmpty());
}

// --- Firmware pages over the line ---------------------------------------------------

// A firmware page written synchronously to a simulated bootloader that
// answers each page with the 18-byte reply (address and two sums), after
// `prefix` bytes of noise.
class SoftPageOnLine : public ::testing::Test, protected jovtest::PagerLine
{
protected:
    SoftPageOnLine()
    {
        device.setSerialPort(&port);
        std::fill(flash.begin(), flash.end(), 0x5A);
        // Codes 9, 10 and 26 are the short page, long page and erase frames. The reply echoes the
        // address, so a test can tell which page was answered.
        pager.setFrameHandler([this](PagerSimulator &p, const jovtest::PagerFrame &frame) {
            if (frame.fct == 9 || frame.fct == 10 || frame.fct == 26)
                p.send(QByteArray(prefix, char(0x55)) + pageReply(frame.number(0, 4)));
        });
        port.beforeSend = [this](QObject *, const quint8 *, quint32) { ++beforeSends; };
    }

    // Four address bytes, high byte first, and eight more make 12 data bytes; with the six framing
    // bytes that is the 18 asked for in writePage.
    static QByteArray pageReply(quint32 address)
    {
        QByteArray data;
        for (int shift = 24; shift >= 0; shift -= 8)
            data.append(char(address >> shift));
        return jovtest::pagerFrame(9, data + hex("0000 0001 0000 0002"));
    }

    quint32 writePage(quint32 address, quint32 replySize, bool withoutEvents = true)
    {
        // Filled with EE beforehand, so a byte the device did not touch can be told from one it
        // set to zero.
        reply.assign(replySize, 0xEE);
        // 18 is the number of reply bytes wanted and 128 the page length; replySize is only the
        // room in the buffer. `nosend` goes in and out, so its value carries over to the next
        // call.
        return device.writeSoftPage(address, flash, withoutEvents, nosend, replySize, reply.data(), 18, 128);
    }
    QByteArray replyBytes(int count) const
    {
        return QByteArray(reinterpret_cast<const char *>(reply.data()), count);
    }

    TVorloATXMega device;
    std::vector<quint8> flash = std::vector<quint8>(4096);
    std::vector<quint8> reply;
    // Atomic because the pager's frame handler reads it while the test body changes it between
    // pages.
    std::atomic<int> prefix = 0;
    bool nosend = false;
    int beforeSends = 0;
};

TEST_F(SoftPageOnLine, TheReplyIsFoundBehindNoise)
{
    ASSERT_TRUE(port.openWithOutRXThread());
    // The device first reads 18 bytes. With 2 bytes of noise it needs 2 more, and 18 + 2 just fits
    // the 20-byte buffer. With 5 it would need 23, so it returns the 13 reply bytes it holds and
    // leaves them behind the noise.
    const struct
    {
        int prefix;
        quint32 replySize;
        quint32 result;
        bool replyAtStart;
    } cases[] = {
        {0, 20, 18, true},  // the reply itself
        {2, 20, 18, true},  // its last two bytes are read after, the reply moved to the start
        {5, 20, 13, false}, // no room for five more: nothing moved, 18 - 5
        {5, 40, 18, true},
    };
    for (const auto &c : cases) {
        prefix = c.prefix;
        const quint32 result = writePage(0x80, c.replySize);
        EXPECT_EQ(result, c.result) << c.prefix << " " << c.replySize;
        EXPECT_EQ(replyBytes(18) == pageReply(0x80), c.replyAtStart) << c.prefix << " " << c.replySize;
        // Let the line fall quiet before the next page.
        jovtest::processEventsFor(50);
        // The third case leaves the last five bytes of its reply unread, and they could otherwise
        // be taken for the start of the next one.
        port.ReadWithoutEventsNeitherPurge(64, nullptr, 0, 20);
    }
    // Pages written without events do not pass through beforeSend.
    EXPECT_EQ(beforeSends, 0);
}

TEST_F(SoftPageOnLine, ASilentOrShortReplyIsReturnedAsItCame)
{
    ASSERT_TRUE(port.openWithOutRXThread());
    pager.setFrameHandler([](PagerSimulator &p, const jovtest::PagerFrame &) { p.send(hex("02 0D 09")); });
    // The result is the number of bytes that came, so a caller must compare it with 18 before it
    // uses the reply.
    EXPECT_EQ(writePage(0, 20), 3u);
    EXPECT_EQ(replyBytes(4), hex("02 0D 09 00")); // zeroed before the read
    pager.setFrameHandler(nullptr);
    EXPECT_EQ(writePage(0, 20), 0u);
    EXPECT_EQ(device.writeSoftPage(0, flash, true, nosend, 20, reply.data(), 0, 128), 0u); // nothing asked
    // Without a reply buffer the page still leaves.
    pager.clearReceived();
    EXPECT_EQ(device.writeSoftPage(0, flash, true, nosend, 0, nullptr, 18, 128), 0u);
    EXPECT_TRUE(pager.waitForReceived(int(device.getSoftPage(0, flash, 128).size()), 2000));
}

TEST_F(SoftPageOnLine, ErasedPagesAreNotSentWhenAskedSo)
{
    ASSERT_TRUE(port.openWithOutRXThread());
    device.compatEraseFlash = true;
    std::fill(flash.begin(), flash.begin() + 128, 0xFF);
    nosend = true;
    // With `nosend` set on entry an erased page is skipped, and the 0 returned is the same as for
    // a silent pager. The flag staying true is what tells them apart.
    EXPECT_EQ(writePage(0, 20), 0u);
    EXPECT_TRUE(nosend);
    EXPECT_TRUE(pager.received().isEmpty());

    EXPECT_EQ(writePage(128, 20), 18u); // not erased: sent, the flag cleared
    EXPECT_FALSE(nosend);
    // The same page as the first call, but the data page in between has cleared the flag, so it is
    // no longer held back.
    EXPECT_EQ(writePage(0, 20), 18u);   // now the erase frame is sent
    const QList<jovtest::PagerFrame> frames = pager.receivedFrames();
    // Only the data page and the last erase frame reached the pager; the skipped call left no
    // trace.
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[1].fct, 26);
}

TEST_F(SoftPageOnLine, WithEventsTheReplyGoesToTheReceiveHandler)
{
    ASSERT_TRUE(port.openWithOutRXThread());
    QByteArray received;
    port.onReceive = [&](const quint8 *buffer, quint32 len) {
        received.append(reinterpret_cast<const char *>(buffer), qsizetype(len));
    };
    // With events on, the reply is handed to onReceive and is still counted in the result.
    EXPECT_EQ(writePage(0x100, 20, false), 18u);
    EXPECT_EQ(received, pageReply(0x100));
}

TEST_F(SoftPageOnLine, PagesAreLoggedUnlessTheLogIsPaused)
{
    serialLogSwitch = true;
    TSerialVorlo loggedPort;
    loggedPort.setCOM(port.COM());
    device.setSerialPort(&loggedPort);
    ASSERT_TRUE(loggedPort.openWithOutRXThread());
    writePage(0, 20);
    // Pauses the log of this port only, while serialLogSwitch stays on. The page at 128 must
    // therefore be missing from the list below.
    loggedPort.stopSeriallog = true;
    writePage(128, 20);
    serialLogSwitch = false;
    // loggedPort ends with this test body while the device is a fixture member, so the device must
    // not keep pointing at it.
    device.setSerialPort(&port);
    const QString expected = loggedPort.portName() + " write : " + device.getSoftPage(0, flash, 128).toHex().toUpper();
    EXPECT_EQ(jovtest::serialLogMessages().filter(" write : "), QStringList{expected});
}

TEST_F(SoftPageOnLine, SendSoftPageWritesDirectlyOnlyWithoutTheReceivePath)
{
    ASSERT_TRUE(port.open());
    device.sendSoftPage(0, flash, 128);
    EXPECT_EQ(beforeSends, 1);
    // Reopening without the receive thread switches sendSoftPage to the direct write, so the
    // counter stays at 1 although the second page does reach the pager.
    ASSERT_TRUE(port.openWithOutRXThread());
    device.sendSoftPage(128, flash, 128);
    EXPECT_EQ(beforeSends, 1);
    // Each frame is 128 + 10 = 138 bytes.
    ASSERT_TRUE(pager.waitForReceived(2 * 138, 5000));
    const QList<jovtest::PagerFrame> frames = pager.receivedFrames();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[1].number(0, 4), 128u);
}

// --- Models, images and marks ---------------------------------------------------

enum class Family { ATMega, ATXMega, WPF_AS, STM32 };

std::unique_ptr<TVorlo> makeDevice(Family family)
{
    switch (family) {
    case Family::ATMega:
        return std::make_unique<TVorloATMega>();
    case Family::ATXMega:
        return std::make_unique<TVorloATXMega>();
    case Family::WPF_AS:
        return std::make_unique<TVorloWPF_AS>();
    case Family::STM32:
        return std::make_unique<TVorloSTM32>();
    }
    return nullptr;
}

// Model 17 is in this set and is also the single model of the WPF_AS family. Keep both sets above
// familyModels, which is built from them.
const TSoftModeSet atxmegaSet =
    softModeSet({4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 20, 21, 22, 23, 25, 26, 27, 30, 31});
const TSoftModeSet stm32Set = softModeSet({24, 28, 29, 32, 33});

struct FamilyModels
{
    Family family;
    const char *name;
    // The model a new object has before any setter is called; a refused model must leave it in
    // place.
    TSoftMode atCreation;
    TSoftModeSet accepted;
};

const FamilyModels familyModels[] = {
    {Family::ATMega, "ATMega", SMVorlo3r2, softModeSet({1, 2, 3, 14})},
    {Family::ATXMega, "ATXMega", SMVorlo3_128ti, atxmegaSet},
    {Family::WPF_AS, "WPF_AS", SMVorloWPFAS, softModeSet({17})},
    {Family::STM32, "STM32", SMVorloIOT, atxmegaSet | stm32Set},
};

// The image class a family object creates for a model it accepts.
bool hasFamilyImage(Family family, const TVorlo &device)
{
    // typeid on the dereferenced pointer gives the exact dynamic class, so an image of a derived
    // class would not match.
    const std::type_info &image = typeid(*device.EEPROM());
    switch (family) {
    case Family::ATMega:
        return image == typeid(TVorlo3WPE2P);
    case Family::ATXMega:
        return image == typeid(Tvorlo_512kE2P);
    case Family::WPF_AS:
        return image == typeid(TvorloWFAS_512kE2P);
    case Family::STM32:
        // This family has two images: its own models get the 1024k class, and those shared with
        // the ATXMega family get the 512k one.
        return image == (inSoftModeSet(stm32Set, device.softMode()) ? typeid(TvorloVeskIotSTM32_1024kE2P)
                                                                    : typeid(Tvorlo_512kE2P));
    }
    return false;
}

class ModelAcceptance : public ::testing::TestWithParam<FamilyModels>
{
};

TEST_P(ModelAcceptance, CreatedWithItsModelAndImage)
{
    const auto device = makeDevice(GetParam().family);
    EXPECT_EQ(device->softMode(), GetParam().atCreation);
    EXPECT_EQ(device->EEPROM()->softMode(), GetParam().atCreation);
    EXPECT_TRUE(hasFamilyImage(GetParam().family, *device));
}

TEST_P(ModelAcceptance, AcceptsItsModelsOnlyAndRecreatesTheImage)
{
    for (int model = 0; model < softModeCount; ++model) {
        // A new device for each model, so that every change starts from the creation model and not
        // from the one accepted before.
        const auto device = makeDevice(GetParam().family);
        QList<int> changes;
        device->OnSoftModeChanged = [&](QObject *sender, TSoftMode m) {
            EXPECT_EQ(sender, device.get());
            changes.append(m);
        };
        const TSoftMode before = device->softMode();
        const TVorloE2P *imageBefore = device->EEPROM();
        device->setSoftMode(TSoftMode(model));
        if (inSoftModeSet(GetParam().accepted, model)) {
            EXPECT_EQ(device->softMode(), model) << model;
            EXPECT_EQ(device->EEPROM()->softMode(), model) << model;
            // Exactly one notification, even when the model set is the one the device already had.
            EXPECT_EQ(changes, QList<int>{model}) << model;
            EXPECT_TRUE(hasFamilyImage(GetParam().family, *device)) << model;
        } else {
            EXPECT_EQ(device->softMode(), before) << model;
            // Compared by address, since a refusal must keep the very same object. An accepted
            // model replaces the image, so the old pointer is not used in the other branch.
            EXPECT_EQ(device->EEPROM(), imageBefore) << model;
            EXPECT_TRUE(changes.isEmpty()) << model;
        }
    }
}

TEST_P(ModelAcceptance, ModelsWithoutDeviceAreRefused)
{
    // Guards the tables above: if one of these models were added to a family, this check would
    // fail before the setter is tried.
    for (TSoftMode model : {SMVorlo3r1, SMVorlo3_128ATMEGA, SMVorloVesk2, SMVorloVesk2SFX})
        EXPECT_FALSE(inSoftModeSet(GetParam().accepted, model));
    const auto device = makeDevice(GetParam().family);
    device->setSoftMode(SMVorlo3_128ATMEGA);
    EXPECT_EQ(device->softMode(), GetParam().atCreation);
}

INSTANTIATE_TEST_SUITE_P(EachFamily, ModelAcceptance, ::testing::ValuesIn(familyModels),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DeviceModel, OnlyTheATXMegaSetterClearsTheTimeZone)
{
    TVorloATMega atmega;
    atmega.setTimeZone("Europe/Paris");
    atmega.setSoftMode(SMVorloWP);
    EXPECT_EQ(atmega.TimeZone(), "Europe/Paris");

    TVorloSTM32 stm32;
    stm32.setTimeZone("Europe/Paris");
    stm32.setSoftMode(SMVorloIOTlite);
    EXPECT_EQ(stm32.TimeZone(), "Europe/Paris");
    // The setter taken depends on the model asked for, so an STM32 object loses its time zone here
    // although it kept it for its own model above.
    stm32.setSoftMode(SMVorlo3_128ti); // handed to the ATXMega setter
    EXPECT_TRUE(stm32.TimeZone().isEmpty());

    TVorloATXMega atxmega;
    atxmega.setTimeZone("Europe/Paris");
    atxmega.setSoftMode(SMVorloVesk2); // refused: nothing changes
    EXPECT_EQ(atxmega.TimeZone(), "Europe/Paris");
    atxmega.setSoftMode(SMVorloVesk);
    EXPECT_TRUE(atxmega.TimeZone().isEmpty());
}

TEST(DeviceModel, TheBaseObjectTakesAnyModelAndKeepsItsImage)
{
    // Any model is accepted here, unlike in the families, and the plain image from creation stays.
    // The base setter clears the time zone as well.
    TVorlo device;
    EXPECT_EQ(device.softMode(), SMVorlo3r2);
    EXPECT_EQ(typeid(*device.EEPROM()), typeid(TVorloE2P));
    const TVorloE2P *image = device.EEPROM();
    device.setTimeZone("UTC");
    device.setSoftMode(SMVorloVesk2);
    EXPECT_EQ(device.softMode(), SMVorloVesk2);
    EXPECT_EQ(device.EEPROM(), image);
    EXPECT_TRUE(device.TimeZone().isEmpty());
    EXPECT_EQ(device.usedCPU(), CPU_STM32);
}

TEST(DeviceModel, MarksAcceptedPerFamilyAndModel)
{
    // Marks must match in full: one character more ("VIII2.3 ") or less ("VIII2.") is refused. The
    // family counts too, as SMVorloWPFAS takes "V5121.0" on an ATXMega object and "VWFA1.0" on a
    // WPF_AS one.
    const struct
    {
        Family family;
        TSoftMode model;
        const char *mark;
        bool ok;
    } cases[] = {
        {Family::ATMega, SMVorlo3r2, "VIII2.3", true},
        {Family::ATMega, SMVorloWP, "VW  1.0", true},
        {Family::ATMega, SMVorloWPs, "VWs 1.0", true},
        {Family::ATMega, SMVorlo3r2, "VIII2.1", false},
        {Family::ATMega, SMVorlo3r2, "VIII2.2", false},
        {Family::ATMega, SMVorlo3r2, "VIII2.3 ", false},
        {Family::ATMega, SMVorlo3r2, "VIII2.", false},
        {Family::ATXMega, SMVorloVesk, "V5121.1", true},
        {Family::ATXMega, SMVorloVesk, "V5121.0", false},
        {Family::ATXMega, SMVorlo3_128ti, "V5121.0", true},
        {Family::ATXMega, SMVorlo3_128ti, "V5121.1", false},
        {Family::ATXMega, SMVorloVeskFAS, "VEFA1.0", true},
        {Family::ATXMega, SMVorloVeskFAS, "V5121.1", false},
        {Family::ATXMega, SMVorloWPFAS, "V5121.0", true},
        {Family::ATXMega, SMVorlo3r2, "VIII2.3", false}, // refused model: still 10
        {Family::WPF_AS, SMVorloWPFAS, "VWFA1.0", true},
        {Family::WPF_AS, SMVorloWPFAS, "V5121.0", false},
        {Family::STM32, SMVorloIOT, "1.0.0.0", true},
        {Family::STM32, SMVorloIOT, "2.0.0.0", false},
        {Family::STM32, SMVorloliteFlex, "2.0.0.0", true},
        {Family::STM32, SMVorloliteFlex, "1.0.0.0", false},
        {Family::STM32, SMVorloButton, "1.0.0.0", true},
    };
    for (const auto &c : cases) {
        const auto device = makeDevice(c.family);
        device->setSoftMode(c.model);
        EXPECT_EQ(device->E2POK(c.mark), c.ok) << int(c.family) << " " << int(c.model) << " " << c.mark;
    }
}

TEST(DeviceModel, FirmwareNamesFitTheModel)
{
    // "Vorlo3-r2.14" passes because it begins with the first name, while "Vorlo3-X" fails although
    // it begins with the short name "Vorlo3". A match on the beginning is thus not enough for the
    // short name.
    const struct
    {
        TSoftMode model;
        const char *name;
        bool ok;
    } cases[] = {
        {SMVorlo3_128_3G, "zn3G", true},
        {SMVorlo4G_128, "zn4G", true},
        {SMVorlo3_128_3G, "zn4G", false},
        {SMVorlo3r2, "Vorlo3-r2", true},       // first name: replaced by "Vorlo3"
        {SMVorlo3r2, "Vorlo3-r2.14", true},    // begins with it
        {SMVorlo3r2, "Vorlo3", true},          // the short name itself
        {SMVorlo3r2, "Vorlo3-CTRL", true},
        {SMVorlo3r2, "Vorlo3-X", false},
        {SMVorlo3_128ti, "V3-128ti-CTRL", true},
        {SMVorlo3_128ti, "Vorlo3-128ti", true},
        {SMVorlo3_128ti, "v3-128ti", false},   // case matters
        {SMVorloVesk, "VorloVesk-SFX", true},
        {SMVorloIOT, "VorloIOT", true},
        {SMVorloIOT, "VorloIOTX", true},       // begins with the first name
        {SMVorloIOTlite, "VorloVeskLite", true},
        {SMVorloIOTlite, "VVeskLite2", true},
        {SMVorloIOTlite, "VVesk", false},
        {SMVorlo4G_128SC, "4G128-VC", true},   // no first name to replace
    };
    for (const auto &c : cases) {
        // The base class is used because it takes every model in the table, whatever its family.
        TVorlo device;
        device.setSoftMode(c.model);
        EXPECT_EQ(device.softNameOK(c.name), c.ok) << int(c.model) << " " << c.name;
    }
}

// --- Read-back buffer and comparisons ----------------------------------------

class ImageTransfer : public ::testing::Test
{
protected:
    ImageTransfer()
    {
        // Multiplying by 7 makes neighbouring bytes differ and repeats only after 256 bytes, so
        // data taken from a slightly wrong address shows up.
        auto &bytes = device.EEPROM()->bytes();
        for (int i = 0; i < TVorloE2P::E2P_MAXSIZE; ++i)
            bytes[i] = quint8(i * 7);
    }

    QByteArray imageBytes(quint32 adr, int count) const
    {
        return QByteArray(reinterpret_cast<const char *>(device.EEPROM()->bytes().data() + adr), count);
    }
    static std::span<const quint8> span(const QByteArray &bytes)
    {
        return {reinterpret_cast<const quint8 *>(bytes.constData()), size_t(bytes.size())};
    }

    TVorloATMega device; // model 3
    // Initialised from `device`, so it must stay declared after it.
    const quint32 size = quint32(device.EEPROM()->E2P_size());
};

TEST_F(ImageTransfer, ReadPagesAreClippedAtTheImageAndAtTheirData)
{
    const QByteArray reply = hex("AA BB 11 22 33 44 55 66");
    // The last argument is where the data starts in the reply, here past the two bytes AA BB. The
    // result is the number of bytes copied into tamponEEPROM.
    EXPECT_EQ(device.readE2P(100, span(reply), 4, 2), 4u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(device.tamponEEPROM.data() + 100), 4), hex("11223344"));
    EXPECT_EQ(device.readE2P(size - 3, span(reply), 6, 2), 3u);
    // Only three of the six bytes fit before the end of the image; the next buffer position must
    // stay untouched.
    EXPECT_EQ(device.tamponEEPROM[size], 0);
    EXPECT_EQ(device.readE2P(200, span(reply), 10, 4), 4u); // only 4 bytes left in the reply
    // An address at the image end, or an offset at the reply end as below, copies nothing and
    // returns 0.
    EXPECT_EQ(device.readE2P(size, span(reply), 4, 0), 0u);
    EXPECT_EQ(device.readE2P(0, span(reply), 4, 8), 0u);
}

TEST_F(ImageTransfer, EchoComparison)
{
    const QByteArray echo = hex("AA BB CC") + imageBytes(40, 8);
    EXPECT_TRUE(device.compareE2P(40, span(echo), 8, 3));
    QByteArray wrong = echo;
    // Index 10 is the last of the eight compared bytes (3 + 7), so a comparison that stops one
    // byte early would miss the change.
    wrong[10] = char(wrong[10] ^ 1);
    EXPECT_FALSE(device.compareE2P(40, span(wrong), 8, 3));
    // Nine bytes from offset 3 need 12 in the echo and it has 11; a short echo counts as a
    // mismatch.
    EXPECT_FALSE(device.compareE2P(40, span(echo), 9, 3)); // the echo is short

    // Past the image's last address nothing more is compared.
    const QByteArray tail = imageBytes(size - 2, 2) + hex("99 99");
    EXPECT_TRUE(device.compareE2P(size - 2, span(tail), 4, 0));
}

TEST_F(ImageTransfer, ControlSumIsWeightedAndStopsAtTheImageEnd)
{
    auto &bytes = device.EEPROM()->bytes();
    bytes[10] = 1;
    bytes[11] = 2;
    bytes[12] = 3;
    // Each byte is multiplied by its position, counted from 1, giving 14. The plain sum of 6 below
    // is refused, so swapped bytes are noticed as well.
    EXPECT_TRUE(device.compareCtrlE2P(10, 1 * 1 + 2 * 2 + 3 * 3, 3));
    EXPECT_FALSE(device.compareCtrlE2P(10, 1 + 2 + 3, 3));
    std::fill(bytes.begin(), bytes.begin() + 128, 0xFF);
    // The weights 1 to 128 add up to 8256, and 8256 * 255 = 2105280, so the sum needs more than 16
    // bits.
    EXPECT_TRUE(device.compareCtrlE2P(0, 255u * 128u * 129u / 2u, 128));
    bytes[size - 1] = 5;
    // Only the last byte lies inside the image and it has weight 1, so the sum is 5 although 128
    // bytes were asked for.
    EXPECT_TRUE(device.compareCtrlE2P(size - 1, 5, 128));
}

// An image that records what the end of a read does to it.
class RecordingImage : public TVorloE2P
{
public:
    bool isPOLYGONEGPSOK() override { return polygonOk; }
    // Notes byte 5 at the moment of the call, which shows whether the buffer had been copied
    // before the repair began.
    void initEmptyPOLYGONE() override { steps.append("polygon " + QByteArray::number(bytes()[5])); }
    void setTempoRetryACK(quint16 value) override { steps.append("tempoRetryACK " + QByteArray::number(value)); }
    void setFixedBytes() override { steps.append("fixed bytes"); }

    bool polygonOk = false;
    QList<QByteArray> steps;
};

TEST(ReadFinalization, CopiesTheBufferThenRepairsTheImage)
{
    for (bool polygonOk : {false, true}) {
        TestVorlo device;
        device.useImage(TVorloE2P::createAs<RecordingImage>(SMVorlo3r2));
        // A borrowed pointer: the device owns the image, so it is valid only as long as `device`
        // is.
        auto *image = static_cast<RecordingImage *>(device.EEPROM());
        image->polygonOk = polygonOk;
        // Forgets steps recorded while the image was being created and installed, leaving those of
        // the finalization.
        image->steps.clear();
        device.tamponEEPROM.fill(0x33);
        EXPECT_NE(image->bytes()[5], 0x33); // the buffer is not the image until the end
        device.readE2PFinalization();
        const int size = image->E2P_size();
        EXPECT_EQ(image->bytes()[size - 1], 0x33);
        // The copy stops at the image size, not at the size of the buffer, which is filled with 33
        // throughout.
        EXPECT_NE(image->bytes()[size], 0x33);
        // 51 is 0x33 in decimal, so the copy came before the polygon repair. With a good polygon
        // neither it nor the retry value is touched, but the fixed bytes are set last in both
        // cases.
        const QList<QByteArray> expected = polygonOk
            ? QList<QByteArray>{"fixed bytes"}
            : QList<QByteArray>{"polygon 51", "tempoRetryACK 0", "fixed bytes"};
        EXPECT_EQ(image->steps, expected);
    }
}

} // namespace

TEST(ReplyFrame, CompleteOnlyWhenEveryFramingByteIsInPlace)
{
    // A 9-code reply with two data bytes: STX LEN FCT d d ETX sum EOT.
    QByteArray frame("\x02\x03\x09\x12\x34\x03", 6);
    // The sum runs over the six bytes so far, STX to ETX: 02+03+09+12+34+03 = 57 in hex.
    frame.append(char(TVorlo::checksum(reinterpret_cast<const quint8 *>(frame.constData()), 6)));
    frame.append('\x04');
    const auto length = [](const QByteArray &bytes) {
        return TVorlo::completeFrameLength(reinterpret_cast<const quint8 *>(bytes.constData()),
                                           quint32(bytes.size()));
    };
    EXPECT_EQ(length(frame), 8u);
    // The length comes from the frame itself, LEN 3 + 5 = 8, so bytes that follow it are neither
    // counted nor a reason to refuse.
    EXPECT_EQ(length(frame + "trailing"), 8u);
    // Covers each incomplete beginning, from no bytes at all to a frame that lacks just its EOT.
    // The 0 returned means "not complete yet" as well as "not a frame".
    for (int cut = 0; cut < frame.size(); ++cut)
        EXPECT_EQ(length(frame.left(cut)), 0u) << "cut at " << cut;
    struct Damage {
        const char *name;
        int at;
        char value;
    };
    // One byte is damaged at a time. The sum is 57 in the intact frame, so setting it to 0 does
    // change it.
    for (const Damage &d : {Damage {"no STX", 0, 'x'}, Damage {"no ETX", 5, 'x'}, Damage {"bad sum", 6, 0},
                            Damage {"no EOT", 7, 'x'}}) {
        QByteArray damaged = frame;
        damaged[d.at] = d.value;
        EXPECT_EQ(length(damaged), 0u) << d.name;
    }
    // The function does not search for STX, so a caller has to step over leading noise itself.
    EXPECT_EQ(length("?" + frame), 0u) << "the frame must start the bytes";
}
