// The encryption-key exchange end to end against the simulated pager, with
// a key plug-in double; and the keep-alive thread on the wire.
#include "link/RXFctMachine.h"
#include "link/linkPlugins.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "platform/timer.h"
#include "support/dialogueRig.h"
#include "support/pagerFrames.h"
#include "support/serialLogText.h"
#include "services/switches.h"
#include "support/waitFor.h"
#include "texts/applicationTexts.h"

#include "linkHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using jovtest::DialogueRig;
using jovtest::PagerFrame;
using Fault = jovtest::SimulatedPager::Fault;
using linktest::text;

namespace {

// The fixture's hooks and the plug-in hand these codes to the link while rigFor hands the same
// ones to the simulated pager, so both sides agree. They must differ from each other and from 1,
// because the last test sorts the frames on the wire by this number.
constexpr quint8 identsFct = 0x50;
constexpr quint8 settingsFct = 0x51;
constexpr quint8 eraseFct = 0x52;

// The public fields set what the double answers, and the arguments of a conversion are kept so
// that a test can check them after the run. One instance serves every rig of a test, so a field
// changed for one rig still holds for the next.
class KeyPlugin : public TlinkPlugins
{
public:
    quint8 clearS2P256KeysFct() override { return eraseFct; }
    QString razS2P256KeysConfirmationText() override { return QStringLiteral("Effacer les clés ?"); }
    bool canLoadEncryptionFileByRic() override { return convert; }
    // Runs in the middle of the dialogue. An empty result counts as a failed conversion, and the
    // text of lastErrorText is then the message shown.
    QString loadEncryptionFileByRic(const QString &keyFile, const QString &settingsXml, const QString &idents,
                                    const QString &) override
    {
        convertedFile = keyFile;
        settings = settingsXml;
        identsSeen = idents;
        // The conversion takes its time: the pager must be kept awake.
        std::this_thread::sleep_for(std::chrono::milliseconds(conversionMs));
        return result;
    }
    QString lastErrorText() override { return QStringLiteral("clé illisible"); }
    QString encryptionSchemaName(int) override { return QStringLiteral("crypt_model.xsd"); }
    // With 8 here, a line such as KEY_RIC_STANDARD9A is dropped before the sending, while 1 to 8
    // pass.
    int keyIdentityCount(int) override { return 8; }
    int fastAlertKeyCount(int) override { return fastAlert; }

    bool convert = false;
    int conversionMs = 0;
    int fastAlert = 2;
    QString result;
    QString convertedFile, settings, identsSeen;
};

// GoogleTest builds a new fixture for each test, so the directory and the plug-in start fresh. The
// rigs are locals of the test bodies and are gone before the plug-in they point to.
class KeyExchange : public ::testing::Test
{
protected:
    KeyExchange()
    {
        cryptIdentsFctHook = [] { return identsFct; };
        cryptSettingsFctHook = [] { return settingsFct; };
    }
    // The hooks are global, so they are cleared here. A destructor also runs after a failed ASSERT
    // has left the test body early.
    ~KeyExchange() override
    {
        cryptIdentsFctHook = nullptr;
        cryptSettingsFctHook = nullptr;
    }

    // Gives a new machine and a new pager at each call, so counters such as keyLines or outcomes
    // start from zero; only the plug-in is shared.
    std::unique_ptr<DialogueRig> rigFor(TSoftMode model)
    {
        auto rig = std::make_unique<DialogueRig>(model, 120, '1');
        rig->module.setPlugins(&plugin);
        rig->pager->setKeyCodes(identsFct, settingsFct, eraseFct);
        return rig;
    }

    // Opening for writing truncates, so a name can be used again with new content. The QFile
    // closes on return, which puts the bytes on disk before the machine opens the path. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    QString keyFile(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }


    QTemporaryDir dir;
    KeyPlugin plugin;
};

// Builds the bytes expected for one key line: identity high byte, low byte, key length, then the
// key. Identity 1 with key 0A 0B gives 00 01 02 0A 0B. The length takes one byte, so a key may
// have at most 255 bytes.
QByteArray keyData(int identity, const QByteArray &key)
{
    // The first byte must be a QByteArray already, since adding two plain chars would be integer
    // arithmetic rather than concatenation.
    return QByteArray(1, char(identity >> 8)) + char(identity & 0xFF) + char(key.size()) + key;
}

// The key file is read once for the whole sending, not again for every
// line and every echo: the cost of a long file stays linear.
TEST_F(KeyExchange, TheKeyFileIsReadOncePerSending)
{
    auto rig = rigFor(SMVorloVesk);
    rig->pager->setIdentities({0x01000010}, 1);
    QByteArray content = "ENCRYPTTYP,1,0A0B\r\n";
    QList<QByteArray> expected{keyData(1, QByteArray("\x0A\x0B", 2))};
    for (int i = 0; i < 40; ++i) {
        // The identity number runs from 1 to 8 and starts again, five rounds in all, so it stays
        // within keyIdentityCount. The repeated lines must all be sent: 41 lines with the first
        // one.
        content += QStringLiteral("KEY_RIC_STANDARD%1A,%1,00112233\r\n").arg(i % 8 + 1).toLatin1();
        // The explicit length is needed because the key starts with a zero byte, where a plain C
        // string would end.
        expected.append(keyData(i % 8 + 1, QByteArray("\x00\x11\x22\x33", 4)));
    }
    const QString path = keyFile(QStringLiteral("long.txt"), content);
    rig->module.setKeyFileInProgress(path);

    // Created after the file was written, so that the test's own opening is not counted. The
    // events queue up in the kernel during the run, and the non-blocking mode lets the loop below
    // end once the queue is empty.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The directory is watched rather than the file, so an opening still counts if the file is
    // replaced under the same name.
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_OPEN), 0);
    ASSERT_TRUE(rig->run(EConnectCryptSettings));
    EXPECT_EQ(rig->pager->keyLines(), expected);

    int opens = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(watch, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // An event on the directory itself carries no name and has length 0, so it is skipped.
            if (event->len > 0 && QByteArray(event->name) == "long.txt")
                ++opens;
            // Records vary in size: a fixed header, then len bytes of name with its padding.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    // Opening the file again for each line would give more than 40 here.
    EXPECT_LE(opens, 2);
}

// Lines for identities the model cannot take, letters beyond D (or beyond A
// on the FLEX models) and fast-alert keys beyond the model's count are
// dropped before anything is sent; the others go in order, each echoed.
TEST_F(KeyExchange, FiltersTheFileThenSendsEveryLineWithItsEcho)
{
    for (const TSoftMode model : {SMVorloVesk, SMVorloVeskFAS}) {
        SCOPED_TRACE(int(model));
        auto rig = rigFor(model);
        rig->pager->setIdentities({0x01000010}, 1);
        // On both models 1A and fast alert 2 pass, while 2E (letter), 9A (identity above 8) and
        // fast alert 3 (above fastAlert, which is 2) are dropped. 1B depends on the model. The
        // file name carries the model number, so each round has its own file.
        const QString path = keyFile(QStringLiteral("keys%1.txt").arg(int(model)),
                                     "ENCRYPTTYP,1,0A0B\r\n"
                                     "KEY_RIC_STANDARD1A,1,00112233\r\n"
                                     "KEY_RIC_STANDARD1B,1,44556677\r\n"
                                     "KEY_RIC_STANDARD2E,2,8899\r\n"
                                     "KEY_RIC_STANDARD9A,9,8899\r\n"
                                     "KEY_FAST_ALERT2,2,AABB\r\n"
                                     "KEY_FAST_ALERT3,3,CCDD\r\n");
        rig->module.setKeyFileInProgress(path);
        ASSERT_TRUE(rig->run(EConnectCryptSettings));

        const bool flex = isFlexAddressModel(model);
        QList<QByteArray> expected {keyData(1, QByteArray("\x0A\x0B", 2)),
                                    keyData(1, QByteArray("\x00\x11\x22\x33", 4))};
        if (!flex)
            expected.append(keyData(1, QByteArray("\x44\x55\x66\x77", 4)));
        expected.append(keyData(2, QByteArray("\xAA\xBB", 2)));
        EXPECT_EQ(rig->pager->keyLines(), expected);
        EXPECT_EQ(rig->pager->identityRequests(), 1);
        EXPECT_TRUE(rig->lastMessage().startsWith(text(113) + QLatin1Char('\r'))) << rig->lastMessage().toStdString();
        ASSERT_EQ(rig->host.outcomes.size(), 1);
        EXPECT_TRUE(rig->host.outcomes[0].success);
        EXPECT_EQ(rig->host.outcomes[0].textNumber, 113);
        EXPECT_EQ(rig->etat(), ERepos);
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_FALSE(kept.readAll().contains("KEY_RIC_STANDARD2E")) << "the file is rewritten filtered";
    }
}

struct KeyFaultCase
{
    const char *name;
    Fault fault;
    int atLine;
    int message;
};

// A wrong echo or silence at line N ends the sending there; a line whose
// number is not a number ends it with the refused-line message, and a line
// without a key ends it with the summary of what was sent.
TEST_F(KeyExchange, EchoFaultsAndBadLinesEndTheSendingAtThatLine)
{
    const KeyFaultCase cases[] = {
        {"wrong echo at line 0", Fault::WrongEcho, 0, 119},
        {"wrong echo at line 2", Fault::WrongEcho, 2, 119},
        {"silence at line 3", Fault::Silence, 3, 99},
    };
    // With the ENCRYPTTYP line this makes six lines, more than the four that the latest fault lets
    // through, so a stop cannot be confused with the end of the file.
    const QByteArray lines = "KEY_RIC_STANDARD1A,1,01\r\nKEY_RIC_STANDARD2A,2,02\r\nKEY_RIC_STANDARD3A,3,03\r\n"
                             "KEY_RIC_STANDARD4A,4,04\r\nKEY_RIC_STANDARD5A,5,05\r\n";
    for (const KeyFaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = rigFor(SMVorloVesk);
        rig->pager->setIdentities({0x01000010}, 1);
        rig->pager->setKeyFault(c.fault, c.atLine);
        // The file is written afresh for each case because the machine rewrites the file it is
        // given.
        rig->module.setKeyFileInProgress(keyFile(QStringLiteral("k.txt"), "ENCRYPTTYP,0,00\r\n" + lines));
        // run is expected to return true although the sending fails; the failure shows in the
        // outcome's success flag and in the message.
        ASSERT_TRUE(rig->run(EConnectCryptSettings));
        EXPECT_EQ(rig->pager->keyLines().size(), c.atLine + 1);
        EXPECT_EQ(rig->lastMessage(), text(c.message));
        ASSERT_EQ(rig->host.outcomes.size(), 1);
        EXPECT_FALSE(rig->host.outcomes[0].success);
        EXPECT_EQ(rig->etat(), ERepos);
        EXPECT_FALSE(rig->module.keepAliveRunning());
    }
    {
        SCOPED_TRACE("not a number");
        auto rig = rigFor(SMVorloVesk);
        rig->module.setKeyFileInProgress(
            keyFile(QStringLiteral("n.txt"), "ENCRYPTTYP,0,00\r\nKEY_FAST_ALERT1,x1,AA\r\n"));
        ASSERT_TRUE(rig->run(EConnectCryptSettings));
        // The one line received is ENCRYPTTYP; the line with x1 is refused before it is sent.
        EXPECT_EQ(rig->pager->keyLines().size(), 1);
        EXPECT_EQ(rig->lastMessage(), text(119));
    }
    {
        SCOPED_TRACE("a line without key ends the sending with the summary");
        auto rig = rigFor(SMVorloVesk);
        // The first KEY line stops after its number. The valid line behind it must not be sent
        // either, so the pager receives ENCRYPTTYP alone.
        rig->module.setKeyFileInProgress(keyFile(QStringLiteral("e.txt"),
                                                 "ENCRYPTTYP,0,00\r\nKEY_FAST_ALERT1,1\r\nKEY_FAST_ALERT2,2,BB\r\n"));
        ASSERT_TRUE(rig->run(EConnectCryptSettings));
        EXPECT_EQ(rig->pager->keyLines().size(), 1);
        EXPECT_EQ(rig->lastMessage(), text(113) + QLatin1Char('\r') + text(348) + QLatin1Char('.'));
    }
    {
        SCOPED_TRACE("a pager without encryption needs the settings line");
        auto rig = rigFor(SMVorloVesk);
        // The pager reports no identity at all and the file has no ENCRYPTTYP line, so the sending
        // is refused before its first key line.
        rig->pager->setIdentities({}, 1);
        rig->module.setKeyFileInProgress(keyFile(QStringLiteral("s.txt"), "KEY_FAST_ALERT1,1,AA\r\n"));
        ASSERT_TRUE(rig->run(EConnectCryptSettings));
        EXPECT_TRUE(rig->pager->keyLines().isEmpty());
        EXPECT_EQ(rig->lastMessage(), text(464) + QLatin1Char('\r') + text(465));
        EXPECT_EQ(rig->host.outcomes.value(0).textNumber, 464);
    }
}

// An XML key file is converted for the identities that manage encryption,
// once all of them arrived (three records in two frames); the pager hears
// the ask-version frame while the conversion runs, and the summary names
// the identities that received keys.
TEST_F(KeyExchange, ConvertsAnXmlFileForTheCollectedIdentities)
{
    auto rig = rigFor(SMVorloVesk);
    // At 20 ms, about seven frames fit into the 150 ms conversion. The check below asks for three,
    // which leaves room for a slow machine.
    rig->module.keepAliveIntervalMs = 20;
    plugin.convert = true;
    plugin.conversionMs = 150;
    // The converted lines end with a carriage return alone, unlike the text files above. They give
    // letters A and C to the first identity of the pager's list and A to the third.
    plugin.result = QStringLiteral("KEY_RIC_STANDARD1A,1,0102\rKEY_RIC_STANDARD1C,1,0304\rKEY_RIC_STANDARD3A,3,0506\r");
    // Identity 0x10 manages encryption, 0x20 not, 0x30 does (bit 24 is the flag).
    rig->pager->setIdentities({0x01000010, 0x00000020, 0x01000030}, 2);
    const QString path = keyFile(QStringLiteral("keys.xml"), "<KEYS/>");
    rig->module.setKeyFileInProgress(path);
    const int versionsBefore = rig->pager->versionRequests();
    ASSERT_TRUE(rig->run(EConnectCryptSettings));

    EXPECT_EQ(rig->pager->identityRequests(), 2);
    // Each entry is the identity in decimal, a slash and its position in the pager's list counted
    // from 0. 0x10 gives 16/0 and 0x30 gives 48/2; 0x20 lacks the flag and is left out, but still
    // takes position 1.
    EXPECT_EQ(plugin.identsSeen, QStringLiteral("-16/0-48/2-"));
    EXPECT_EQ(plugin.settings, QStringLiteral("crypt_model.xml"));
    EXPECT_EQ(plugin.convertedFile, path);
    EXPECT_GE(rig->pager->versionRequests() - versionsBefore, 3) << "kept awake during the conversion";
    EXPECT_EQ(rig->pager->keyLines().size(), 3);
    EXPECT_EQ(rig->module.S2P256KeyFile_InProgress, dir.filePath(QStringLiteral("keys.tmp.dll")));
    QFile converted(rig->module.S2P256KeyFile_InProgress);
    EXPECT_EQ(converted.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "readable by the user alone";
    // The letters are grouped by identity, so three key lines give two entries: 1A and 1C become
    // 16(AC), 3A becomes 48(A).
    EXPECT_EQ(rig->lastMessage(), text(113) + QLatin1Char('\r') + text(349).replace(QLatin1String("%d"), QStringLiteral("2"))
                                      + QStringLiteral(" :\r16(AC), 48(A)"));
    EXPECT_FALSE(rig->module.keepAliveRunning());

    // A conversion that fails says why and drops the key file.
    auto failing = rigFor(SMVorloVesk);
    // convert is still true from the first half, so this file also goes to the plug-in, which now
    // returns nothing.
    plugin.result.clear();
    plugin.conversionMs = 0;
    failing->pager->setIdentities({0x01000010}, 1);
    failing->module.setKeyFileInProgress(keyFile(QStringLiteral("bad.xml"), "<KEYS/>"));
    ASSERT_TRUE(failing->run(EConnectCryptSettings));
    EXPECT_EQ(failing->lastMessage(), QStringLiteral("clé illisible"));
    EXPECT_TRUE(failing->module.KeyFileInProgress().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bad.xml"))));
}

// Covers both ways to erase: a request of its own, which depends on the user's answer, and the
// erase ahead of new keys, which asks nothing.
TEST_F(KeyExchange, ErasesTheKeysAfterConfirmationOrBeforeNewOnes)
{
    // 7 serves as an answer other than smrYes; it must leave the keys in place and the question as
    // the sole message.
    for (const int answer : {smrYes, 7}) {
        auto rig = rigFor(SMVorloVesk);
        rig->host.confirmationAnswers = {answer};
        ASSERT_TRUE(rig->run(EConnectRazCryptKeys));
        EXPECT_EQ(rig->pager->keyErases(), answer == smrYes ? 1 : 0);
        EXPECT_EQ(rig->host.messages.first().text, QStringLiteral("Effacer les clés ?"));
        if (answer == smrYes) {
            EXPECT_EQ(rig->lastMessage(), text(113));
        } else {
            EXPECT_EQ(rig->host.messages.size(), 1);
        }
        EXPECT_EQ(rig->host.outcomes.value(0).success, answer == smrYes);
    }
    auto rig = rigFor(SMVorloVesk);
    ASSERT_TRUE(rig->run(EConnectRazCryptKeysBeforeChangeKeys));
    EXPECT_EQ(rig->pager->keyErases(), 1);
    EXPECT_EQ(rig->host.menuFramesClosed, 1);
    EXPECT_TRUE(rig->host.messages.isEmpty());
    EXPECT_TRUE(rig->host.outcomes.value(0).success);
    EXPECT_FALSE(rig->module.serialTimer()->Enabled());
}

// The Boskrypt sending: the encryption page builds the key file for the
// collected identities, then it is sent and the Boskrypt page comes back.
TEST_F(KeyExchange, BoskryptSendingBuildsTheFileForTheIdentities)
{
    auto rig = rigFor(SMVorloVesk);
    rig->pager->setIdentities({0x01000011, 0x01000012}, 1);
    const QString path = dir.filePath(QStringLiteral("bos.txt"));
    // Called during the run, with the key file not yet set: the callback writes it and hands its
    // path to the module. The captured locals are alive because run has not returned yet.
    rig->host.buildKeyFile = [&](const QString &) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("KEY_RIC_STANDARD1A,1,01\r\nKEY_RIC_STANDARD2A,2,02\r\n");
        // Closed before the path is handed over, so that the machine finds the complete content on
        // disk.
        file.close();
        rig->module.setKeyFileInProgress(path);
        return true;
    };
    ASSERT_TRUE(rig->run(EConnectBoskryptSettings));
    EXPECT_EQ(rig->host.builtForIdents, QStringList {QStringLiteral("-17/0-18/1-")});
    EXPECT_EQ(rig->pager->keyLines().size(), 2);
    EXPECT_EQ(rig->host.boskryptReturns, 1);
    EXPECT_TRUE(rig->host.outcomes.value(0).success);
}

// The keys travel in clear on the line only: the serial log pauses while
// the key lines and their echoes pass.
TEST_F(KeyExchange, KeysNeverReachTheSerialLog)
{
    // The switch is global and is needed only while the rig is built; it is turned off at once so
    // that later tests start without a log.
    serialLogSwitch = true;
    auto rig = rigFor(SMVorloVesk);
    serialLogSwitch = false;
    rig->pager->setIdentities({0x01000010}, 1);
    rig->module.setKeyFileInProgress(
        keyFile(QStringLiteral("log.txt"), "ENCRYPTTYP,0,00\r\nKEY_RIC_STANDARD1A,1,A1B2C3D4E5F6\r\n"));
    ASSERT_TRUE(rig->run(EConnectCryptSettings));
    ASSERT_EQ(rig->pager->keyLines().size(), 2);
    const QByteArray log = jovtest::serialLogText();
    EXPECT_TRUE(log.contains("ECryptSettings")) << "the log was on";
    EXPECT_FALSE(log.contains("A1B2C3D4E5F6"));
    // Their lengths are logged instead (identity, count and six key bytes).
    EXPECT_TRUE(log.contains("Key line 1 : 9 bytes")) << log.toStdString();
}

// Without the hook there is no function code for asking the identities: the run still ends
// normally, with no request and no message.
TEST_F(KeyExchange, WithoutTheIdentitiesHookNothingIsAsked)
{
    cryptIdentsFctHook = nullptr;
    auto rig = rigFor(SMVorloVesk);
    ASSERT_TRUE(rig->run(EConnectCryptSettings));
    EXPECT_EQ(rig->pager->identityRequests(), 0);
    EXPECT_TRUE(rig->host.messages.isEmpty());
}

// The keep-alive thread writes whole frames only, never inside a frame the
// main thread is sending: over many frames the pager sees no broken one.
TEST_F(KeyExchange, KeepAliveFramesNeverInterleaveWithTheDialoguesFrames)
{
    auto rig = rigFor(SMVorloVesk);
    ASSERT_TRUE(rig->run(EConnectReadSerialNumber)); // leaves the port open
    ASSERT_TRUE(rig->port.opened());
    // The pager stops answering and the earlier bytes are cleared, so what is counted below was
    // written by the loop and the keep-alive thread.
    rig->pager->setSilent(true);
    rig->line.clearReceived();
    // Set before the thread starts. One millisecond makes it very likely that the thread wants to
    // write while a key frame is being sent.
    rig->module.keepAliveIntervalMs = 1;
    rig->module.startKeepAliveThread();
    ASSERT_TRUE(rig->module.keepAliveRunning());
    constexpr int keyFrames = 400;
    QByteArray key(96, '\0');
    for (int i = 0; i < keyFrames; ++i) {
        // The changing first byte and identity make the frames differ; the last identity, 399,
        // goes out as 01 8F.
        key[0] = char(i);
        rig->vorlo().makeAndSendTrame(settingsFct, keyData(i, key));
    }
    rig->module.stopKeepAliveThread();
    // The bytes may reach the pager's side after the last send has returned, so the test waits for
    // all the key frames before it examines the line.
    ASSERT_TRUE(jovtest::waitFor([&] {
        int keys = 0;
        for (const PagerFrame &frame : rig->line.receivedFrames())
            keys += frame.fct == settingsFct ? 1 : 0;
        return keys >= keyFrames;
    }, 10000));
    int rejected = 0;
    // One copy is used for both the parsing and the byte count, so the two totals describe the
    // same bytes.
    const QByteArray wire = rig->line.received();
    const QList<PagerFrame> frames = jovtest::FrameParser::parseAll(wire, &rejected);
    int keys = 0, versions = 0;
    qsizetype bytes = 0;
    for (const PagerFrame &frame : frames) {
        keys += frame.fct == settingsFct ? 1 : 0;
        versions += frame.fct == 1 ? 1 : 0;
        bytes += frame.raw.size();
    }
    EXPECT_EQ(keys, keyFrames);
    EXPECT_GT(versions, 0) << "the thread wrote meanwhile";
    EXPECT_EQ(keys + versions, frames.size());
    EXPECT_EQ(rejected, 0) << "no frame was broken by another";
    EXPECT_EQ(bytes, wire.size()) << "no stray byte between the frames";
    // Stopped: nothing more comes.
    const qsizetype total = rig->line.received().size();
    // A thread still running at a 1 ms interval would have written many frames in this time.
    jovtest::processEventsFor(100);
    EXPECT_EQ(rig->line.received().size(), total);
    EXPECT_TRUE(bool(rig->port.onReceive)) << "the receive event is back";
}

} // namespace
