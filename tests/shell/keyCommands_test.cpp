// The encryption key commands of the program with the test key plug-in
// really bound from a temporary plug-in folder, against the simulated pager:
// the encryption page, the deferred sending, the S2P256 parameter file, the
// erase command, and the key files the program makes on the way.
#include "pluginCommandsFixture.h"

#include "shell/boundPlugins.h"
#include "shell/keyCommands.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "pages/identity/boskryptMenuFrame.h"
#include "services/keyFiles.h"
#include "services/plugins.h"
#include "support/waitFor.h"
#include "texts/textFormat.h"

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

using jovtest::SimulatedPager;
using shelltest::app;
using F = TboskryptMenuFrame;

constexpr quint8 identsFct = 0x2B;
constexpr quint8 settingsFct = 0x2C;
constexpr quint8 eraseFct = 0x2D;
// Address 1234560 managing encryption, as the pager sends its identities.
constexpr quint32 managedIdentity = 0x01000000u | 1234560u;

QByteArray keyData(int identity, const QByteArray &key)
{
    return QByteArray(1, char(identity >> 8)) + char(identity & 0xFF) + char(key.size()) + key;
}

class KeyCommands : public shelltest::PluginCommands
{
protected:
    explicit KeyCommands(std::initializer_list<QPair<QString, QString>> plugins) : PluginCommands(plugins)
    {
        boskryptUnit() = TboskryptUnitState{};
    }
    void SetUp() override
    {
        PluginCommands::SetUp();
        form().selectSoftMode(SMVorloVesk, false);
        boxes.clear();
    }
    void TearDown() override
    {
        PluginCommands::TearDown();
        boskryptUnit() = TboskryptUnitState{};
        jov::services::removeKeyTempFolder();
    }

    void plugPager()
    {
        pager.reset();
        pager = std::make_unique<SimulatedPager>(line, SMVorloVesk, 0);
        const auto held = TVorloE2P::create(SMVorloVesk);
        pager->setMemory(QByteArray(reinterpret_cast<const char *>(held->bytes().data()), held->E2P_size()));
        pager->setKeyCodes(identsFct, settingsFct, eraseFct);
        pager->setIdentities({0x00000005u, managedIdentity}, 2);
    }
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // What the test plug-in saw of the file of its last call.
    int pluginFileMode()
    {
        QLibrary library(libraryPath);
        auto mode = reinterpret_cast<int (*)()>(library.resolve("testLastFileMode"));
        return mode ? mode() : -2;
    }
    QString pluginFilePath()
    {
        QLibrary library(libraryPath);
        auto path = reinterpret_cast<const char *(*)()>(library.resolve("testLastFilePath"));
        return path ? QString::fromLocal8Bit(path()) : QString();
    }
    QStringList keyFolderFiles()
    {
        const QString folder = jov::services::keyTempFolder();
        return QDir(folder).entryList(QDir::Files);
    }
    // The dialogue ended with that text and is back at rest.
    bool waitForBox(int textNumber)
    {
        return jovtest::waitFor(
            [&] {
                return objects.serialModule->RXFctMachine()->etat() == ERepos
                       && std::any_of(boxes.begin(), boxes.end(), [&](const TMessageFormRequest &box) {
                              return box.text.startsWith(app(textNumber));
                          });
            },
            30000)
               && jovtest::waitFor([&] { return objects.serialModule->lastOutcome().connectState != ERepos; });
    }
    F *encryptionPage() { return qobject_cast<F *>(form().menuFrame()); }
    // An erase command against the pager, confirmed or refused: the
    // plug-in's question is asked, and the erase frame goes out only on Yes.
    void eraseWith(const char *commandName, const QString &question)
    {
        for (const bool confirmed : {false, true}) {
            SCOPED_TRACE(confirmed ? "confirmed" : "refused");
            plugPager();
            boxes.clear();
            confirmationAnswer = confirmed ? mrYes : mrNo;
            ASSERT_TRUE(command(commandName)->isVisible());
            ASSERT_TRUE(execute(commandName));
            ASSERT_TRUE(waitIdle());
            const auto asked = std::count_if(boxes.begin(), boxes.end(), [&](const TMessageFormRequest &box) {
                return asksYesOrNo(box) && box.text == question;
            });
            EXPECT_EQ(asked, 1) << boxTexts().join(" | ").toStdString();
            if (confirmed) {
                ASSERT_TRUE(waitForBox(113)) << boxTexts().join(" | ").toStdString();
                EXPECT_EQ(pager->keyErases(), 1);
                EXPECT_TRUE(objects.serialModule->lastOutcome().success);
            } else {
                EXPECT_EQ(pager->keyErases(), 0);
                EXPECT_FALSE(boxTexts().contains(app(113))) << boxTexts().join(" | ").toStdString();
            }
            EXPECT_TRUE(pager->keyLines().isEmpty());
            EXPECT_EQ(objects.serialModule->RXFctMachine()->etat(), ERepos);
        }
    }
    void clickPage(int col, int row)
    {
        bool can = true;
        encryptionPage()->Grid->OnSelectCell(encryptionPage()->Grid, col, row, can);
    }

};

class BoskryptCommands : public KeyCommands
{
protected:
    BoskryptCommands() : KeyCommands({{"a_keys", pluginLibs::boskrypt}}) {}

    // Opens the page with the toolbar button and chooses the key file.
    void openPageWithKeyFile(const QString &keyFile)
    {
        ASSERT_TRUE(keyPluginKind == 2 || keyPluginKind == 3) << keyPluginKind;
        ASSERT_TRUE(form().S2P256SpeedButton->isVisible());
        // The panel draws captions only: the button is not blank.
        EXPECT_EQ(form().S2P256SpeedButton->text(), module().menuItem("BoskryptSubMenu")->text().remove('&'));
        EXPECT_FALSE(form().S2P256SpeedButton->text().isEmpty());
        form().S2P256SpeedButton->click();
        ASSERT_NE(encryptionPage(), nullptr);
        EXPECT_TRUE(module().actionsSuspended());
        chosenFiles = {keyFile};
        clickPage(0, F::rowKeyFile);
    }
    const QByteArray keyFileXml =
        "<?xml version=\"1.0\"?><CryptoXml><CryptoRicList>"
        "<RicCryptoInfo Address=\"1234560\" Cryptoprovider=\"Boskrypt\">"
        "<KeyDefinition SubRic=\"A\" Key=\"a1b2\"/><KeyDefinition SubRic=\"E\" KeyIndex=\"3\" Key=\"c3d4\"/>"
        "</RicCryptoInfo>"
        "<RicCryptoInfo Address=\"7777\" Cryptoprovider=\"Boskrypt\"><KeyDefinition SubRic=\"B\" Key=\"ffff\"/></RicCryptoInfo>"
        "</CryptoRicList></CryptoXml>";
};

// The whole programming from the page: the keys of the pager's own
// identities go out line by line, each echoed; the program's files were
// the user's alone while the plug-in read them and are gone at the end; the
// user's key file stays; the page comes back.
TEST_F(BoskryptCommands, ProgramsTheKeysOfThePagersIdentities)
{
    plugPager();
    const QString keyFile = writeFile("keys.xml", keyFileXml);
    openPageWithKeyFile(keyFile);
    EXPECT_EQ(boskryptUnit().currentKeyFileName, keyFile);
    ASSERT_TRUE(encryptionPage()->buttonEnabled(F::programButton));

    clickPage(1, F::rowProgram);
    ASSERT_TRUE(waitForBox(113)) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(pager->keyLines(), (QList<QByteArray>{keyData(0, "\x01"), keyData(4, "\xC3\xD4"),
                                                    keyData(2, "\xA1\xB2")}));
    EXPECT_EQ(pager->identityRequests(), 1);
    // The plug-in converted a file of the private folder, 0600.
    EXPECT_EQ(pluginFileMode(), 0600);
    EXPECT_EQ(QFileInfo(pluginFilePath()).absolutePath(), jov::services::keyTempFolder());
    EXPECT_TRUE(pluginFilePath().endsWith(".tmp.dll"));
    EXPECT_FALSE(QFile::exists(pluginFilePath()));
    EXPECT_TRUE(keyFolderFiles().isEmpty()) << keyFolderFiles().join(",").toStdString();
    EXPECT_TRUE(QFile::exists(keyFile));
    ASSERT_TRUE(jovtest::waitFor([&] { return encryptionPage() != nullptr; }));
}

// The erase command of the Boskrypt plug-in asks the plug-in's own
// question; the pager's keys are erased only when the user agrees.
TEST_F(BoskryptCommands, EraseCommandAsksThenErasesThePagersKeys)
{
    eraseWith("clearBoskryptKeysAction", QStringLiteral("Effacer ?"));
}

TEST_F(BoskryptCommands, AWrongEchoStopsTheSendingAndLeavesNoFile)
{
    plugPager();
    pager->setKeyFault(SimulatedPager::Fault::WrongEcho, 1);
    openPageWithKeyFile(writeFile("keys.xml", keyFileXml));
    clickPage(1, F::rowProgram);
    ASSERT_TRUE(waitForBox(119)) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(pager->keyLines().size(), 2) << "the line whose echo failed is the last sent";
    EXPECT_TRUE(keyFolderFiles().isEmpty());
}

// A damaged key file, or one the plug-in refuses, is not taken: nothing
// changes and nothing can be sent.
TEST_F(BoskryptCommands, RefusedKeyFilesChangeNothing)
{
    const struct {
        const char *name;
        QByteArray content;
        QString box;
    } cases[] = {
        {"damaged.xml", "<CryptoXml><CryptoRicList>", app(73)},
        {"doctype.xml", "<!DOCTYPE CryptoXml [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><CryptoXml>&e;</CryptoXml>",
         app(73)},
        {"refused!.xml", "<CryptoXml/>", QStringLiteral("Fichier de clés refusé")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        openPageWithKeyFile(writeFile(c.name, c.content));
        EXPECT_TRUE(boskryptUnit().currentKeyFileName.isEmpty());
        ASSERT_FALSE(boxTexts().isEmpty());
        EXPECT_EQ(boxTexts().last(), c.box);
        EXPECT_FALSE(encryptionPage()->buttonEnabled(F::programButton));
        encryptionPage()->quitBtn->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(module().actionsSuspended());
    }
    // A file that is not there.
    boxes.clear();
    openPageWithKeyFile(files.filePath("missing.xml"));
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_EQ(boxTexts().last(), formatApplicationString(86, {files.filePath("missing.xml")}));
}

// The parameters alone: the document without keys, converted by the
// plug-in, goes out as its settings line.
TEST_F(BoskryptCommands, ParametersButtonSendsTheSettingsLine)
{
    plugPager();
    form().S2P256SpeedButton->click();
    ASSERT_NE(encryptionPage(), nullptr);
    clickPage(2, F::rowCrc);
    ASSERT_TRUE(waitForBox(113)) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(pager->keyLines(), QList<QByteArray>{keyData(0, "\x01")});
    EXPECT_EQ(pluginFileMode(), 0600);
    EXPECT_TRUE(keyFolderFiles().isEmpty());
}

class S2P256Commands : public KeyCommands
{
protected:
    S2P256Commands() : KeyCommands({{"a_s2p256", pluginLibs::s2p256}}) {}
    const QByteArray parameters = "<?xml version=\"1.0\"?><ENCRYPTION><ENCRYPTTYPE>01</ENCRYPTTYPE>"
                                  "<KEY_RIC_STANDARD adr_index=\"1\" sadr_index=\"0\">0A0B</KEY_RIC_STANDARD>"
                                  "</ENCRYPTION>";
};

// The toolbar button of the S2P256 plug-in asks for a parameter file once
// the pager answered; the parameters stay for the next pager until the
// command with a new file, and go at shutdown.
TEST_F(S2P256Commands, ParameterFileFlowAndItsKeyFileInProgress)
{
    ASSERT_EQ(keyPluginKind, 1);
    plugPager();
    chosenFiles = {writeFile("params.s2p", parameters)};
    form().S2P256SpeedButton->click();
    ASSERT_TRUE(waitForBox(113)) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(dialogs.size(), 1);
    const QList<QByteArray> sent{keyData(0, "\x01"), keyData(2, "\x0A\x0B")};
    EXPECT_EQ(pager->keyLines(), sent);
    const QString inProgress = objects.serialModule->KeyFileInProgress();
    EXPECT_TRUE(jov::services::isKeyTempFile(inProgress)) << inProgress.toStdString();
    EXPECT_TRUE(QFileInfo(inProgress).permissions() == (QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ReadUser | QFileDevice::WriteUser));
    EXPECT_EQ(keyFolderFiles(), QStringList{QFileInfo(inProgress).fileName()}) << "only the parameters stay";
    EXPECT_TRUE(command("setS2P256ParamsWithNewFileAction")->isEnabled());

    // The next pager gets the same parameters without a question.
    boxes.clear();
    plugPager();
    ASSERT_TRUE(execute("setS2P256ParamsAction"));
    ASSERT_TRUE(waitForBox(113));
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_EQ(pager->keyLines(), sent);

    // With a new file the old one goes and the question comes again
    // (cancelled here: nothing is left).
    boxes.clear();
    ASSERT_TRUE(execute("setS2P256ParamsWithNewFileAction"));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(dialogs.size(), 2);
    EXPECT_FALSE(QFile::exists(inProgress));
    EXPECT_TRUE(keyFolderFiles().isEmpty());

    // Shutdown removes the folder.
    writeFile("again.s2p", parameters);
    const QString folder = jov::services::keyTempFolder();
    module().releaseKeyFileInProgress();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(S2P256Commands, EraseCommandAsksThenErasesThePagersKeys)
{
    eraseWith("razCryptKeysAction", QStringLiteral("Effacer les clés S2P256 ?"));
}

TEST_F(S2P256Commands, RefusedParameterFilesSendNothing)
{
    const struct {
        const char *name;
        QByteArray content;
        QString box;
    } cases[] = {
        {"refused!.s2p", parameters, app(68)},
        {"doctype.s2p", "<!DOCTYPE ENCRYPTION [<!ENTITY e \"x\">]><ENCRYPTION>&e;</ENCRYPTION>", app(68)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        plugPager();
        boxes.clear();
        chosenFiles = {writeFile(c.name, c.content)};
        ASSERT_TRUE(execute("setS2P256ParamsAction"));
        ASSERT_TRUE(waitIdle());
        ASSERT_FALSE(boxTexts().isEmpty());
        EXPECT_EQ(boxTexts().last(), c.box);
        EXPECT_TRUE(pager->keyLines().isEmpty());
        EXPECT_TRUE(objects.serialModule->KeyFileInProgress().isEmpty());
        EXPECT_TRUE(keyFolderFiles().isEmpty());
    }
}

// A parameter document whose element carries 60,000 attributes is refused
// at once with the text of a damaged file (the XML library would spend
// many seconds on it on the main thread), and so is a parameter file
// beyond the size of key documents, which the plug-in never gets to read.
TEST_F(S2P256Commands, OversizedParameterDocumentsAreRefusedAtOnce)
{
    QByteArray many = "<ENCRYPTION><ENCRYPTTYPE>01</ENCRYPTTYPE><KEY_RIC_STANDARD";
    for (int i = 0; i < 60000; ++i)
        many += " a" + QByteArray::number(i) + "=\"1\"";
    many += ">0A0B</KEY_RIC_STANDARD></ENCRYPTION>";
    QByteArray huge = parameters;
    huge.append(QByteArray(int(jov::services::maxKeyDocumentSize), ' '));
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {{"many.s2p", many}, {"huge.s2p", huge}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        plugPager();
        boxes.clear();
        const QString file = writeFile(c.name, c.content);
        QElapsedTimer clock;
        const TOpenDialogHook answer = setOpenDialogHook([&](TOpenDialog &dialog) {
            dialog.FileName = file;
            clock.start();
            return true;
        });
        ASSERT_TRUE(execute("setS2P256ParamsAction"));
        ASSERT_TRUE(waitIdle());
        const qint64 elapsed = clock.elapsed();
        setOpenDialogHook(answer);
        ASSERT_TRUE(clock.isValid()) << "the file was asked for";
        EXPECT_LT(elapsed, 1000);
        EXPECT_EQ(lastBox(), app(68));
        EXPECT_TRUE(pager->keyLines().isEmpty());
        EXPECT_TRUE(objects.serialModule->KeyFileInProgress().isEmpty());
        EXPECT_TRUE(keyFolderFiles().isEmpty());
        if (QByteArray(c.name) == "huge.s2p") {
            EXPECT_NE(pluginFilePath(), file) << "the plug-in never read it";
        }
    }
}

// The EuroBOS plug-in's commands (tag 1008, the plug-in itself carrying
// the Boskrypt tag once bound) show on the models that take keys.
class EuroBosCommands : public KeyCommands
{
protected:
    EuroBosCommands() : KeyCommands({})
    {
        const QString folder = commonPluginFolder() + "/b_euro";
        QDir().mkpath(folder);
        QFile ini(folder + "/plugin.new.ini");
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[description]\nSpec=EuroBOS\nDLL=AES128EuroBOS.so\nPluginPath=%1\n").arg(folder).toUtf8());
        ini.close();
        EXPECT_TRUE(QFile::copy(QStringLiteral(JOV_TEST_KEYS_PLUGIN), folder + '/' + pluginLibs::boskrypt));
        EXPECT_TRUE(QFile::copy(QStringLiteral(JOV_TEST_KEYS_PLUGIN), folder + "/AES128EuroBOS.so"));
    }
};

TEST_F(EuroBosCommands, EraseCommandAsksThenErasesThePagersKeys)
{
    eraseWith("clearEuroBosKeysAction", QStringLiteral("Effacer ?"));
}

TEST_F(EuroBosCommands, AesCommandsShowOnKeyModels)
{
    ASSERT_TRUE(euroBosPluginLoaded);
    for (const TSoftMode model : {SMVorloVesk, SMVorlo3r2}) {
        form().selectSoftMode(model, false);
        const bool keys = model == SMVorloVesk;
        SCOPED_TRACE(int(model));
        EXPECT_TRUE(command("setEuroBosKeysAction")->isVisible());
        EXPECT_EQ(command("setEuroBosKeysAction")->isEnabled(), keys);
        EXPECT_TRUE(command("clearEuroBosKeysAction")->isVisible());
        EXPECT_TRUE(module().menuItem(QStringLiteral("EuroBosAES128SubMenu"))->isVisible());
    }
    form().selectSoftMode(SMVorloVesk, false);
    ASSERT_TRUE(execute("setEuroBosKeysAction"));
    ASSERT_NE(encryptionPage(), nullptr);
    EXPECT_TRUE(encryptionPage()->aesScheme());
    EXPECT_EQ(encryptionPage()->Grid->RowHeights(F::rowEncryptId), 0) << "the AES scheme hides the parameters";
}

} // namespace
