// The history, password and comparison commands of the running program:
// the histories read from the simulated pager and shown, saved as RTF and
// printed to PDF; the password dialog's states and what the pager receives;
// the comparison of the personalisation shown with a file.
#include "shell/aboutForm.h"
#include "shell/histoForm.h"
#include "shell/mainForm.h"
#include "shell/mainSerialHost.h"
#include "shell/securityForm.h"
#include "shell/startApplication.h"

#include "controls/multilanguage.h"
#include "controls/openDialog.h"
#include "controls/VersionInfo.h"
#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "pages/base/currentLanguage.h"
#include "pages/base/messageForm.h"
#include "platform/xml.h"
#include "services/settings.h"
#include "support/dialogueRig.h"
#include "support/tempenv.h"
#include "support/userInput.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include "richTextRuns.h"
#include "shellCommandsFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace jovtest;
using shelltest::contentOf;
using shelltest::readRtf;
using shelltest::RichContent;

namespace {

// A copy of what a history window showed. The values are taken while it is open because the window
// is freed once closed, and the tests look at them after the command has returned.
struct ShownWindow
{
    QString caption;
    int titleIndex = 0;
    RichContent content;
    QString diffXml;
    QString diffExtension;
};

// Fixture for the commands that open a history window. A test sets up the simulated pager or the
// files, then calls execute(); the show hook records the window in `shown` and hands it to
// `onShown`, where its buttons can be pressed. Commands that talk to the pager need waitIdle()
// before the results are read.
class ShellHistories : public shelltest::ShellCommands
{
protected:
    void SetUp() override
    {
        // The window is recorded before onShown runs, so what a test does to it there cannot alter
        // the copy. The image is taken at the same moment, to tell later what the personalisation
        // was while the window was open.
        previousShowHook = setHistoFormShowHook([this](ThistoForm &window) {
            shown.push_back({window.Caption(), window.titleIndex(), contentOf(*window.editeur->document()),
                             window.diffXml, window.diffExtension});
            imageWhileShown = currentImage();
            if (onShown)
                onShown(window);
        });
        ShellCommands::SetUp();
    }
    void TearDown() override
    {
        ShellCommands::TearDown();
        // The show hook points to this fixture and has to be replaced before the fixture goes. The
        // security hook is cleared for a like reason: the tests give it lambdas that refer to
        // their local variables.
        setHistoFormShowHook(previousShowHook);
        setSecurityFormHook(nullptr);
    }
    // The whole image buffer (imageBytes() stops at the model's size).
    QByteArray currentImage() const
    {
        // Without a main form or its device object there is no image, and the result is empty.
        // Otherwise QByteArray copies the bytes, so a result kept by a test does not follow later
        // changes of the image.
        if (!objects.mainForm || !objects.mainForm->Vorlo)
            return {};
        const auto &bytes = objects.mainForm->Vorlo->EEPROM()->bytes();
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    }
    void usePager(TSoftMode model, int revision = 0)
    {
        // The program and the pager get the same model, so that the two sides of the line agree.
        form().selectSoftMode(model, false);
        pager.reset(); // the line serves one pager at a time
        // Without the reset above, the new pager would be constructed while the old one still
        // existed, because the assignment destroys the old one only afterwards.
        pager = std::make_unique<SimulatedPager>(line, model, revision);
    }

    // A model-10 pager whose event history holds one record.
    void useOneEventPager();
    // The event history read and saved as the user names it in the save dialog.
    void saveEventHistoryAs(const QString &name)
    {
        setHistoSaveDialogHook([&](const QString &, const QString &, const QString &, QString &chosen) {
            chosen = name;
            return true;
        });
        // Emptied first, so that a caller counting the boxes sees those of this save alone.
        boxes.clear();
        onShown = [](ThistoForm &window) { window.saveBtn->click(); };
        // A failed ASSERT leaves this helper and not the test that called it, which is why the
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(execute("histoEventAction"));
        ASSERT_TRUE(waitIdle());
        // The hook refers to `name` by reference, so it is taken out before the caller's string
        // can go.
        setHistoSaveDialogHook(nullptr);
    }

    std::vector<ShownWindow> shown;
    QByteArray imageWhileShown;
    std::function<void(ThistoForm &)> onShown;
    ThistoFormShowHook previousShowHook;
};

// Bytes 0 to 4 are minutes, hours, day, month and year, so day 4 prints as 04/11/2026 12:30. The
// code and its parameter follow, and byte 7 stays 0 to fill the record to 8 bytes.
QByteArray eventRecord(int day, int code, int parameter)
{
    QByteArray r(8, '\0');
    r[0] = 30;
    r[1] = 12;
    r[2] = char(day);
    r[3] = 11;
    r[4] = 26;
    r[5] = char(code);
    r[6] = char(parameter);
    return r;
}

// The byte at 0x7000 is the index of the newest record, 0. The ring runs from 0x7100 to 0x7107,
// last address included, which makes 8 bytes for one record. Its code 1 prints as "Start".
void ShellHistories::useOneEventPager()
{
    usePager(SMVorlo3_128ti);
    pager->pokeMemory(0x7000, QByteArray(1, char(0)));
    pager->pokeMemory(0x7100, eventRecord(1, 1, 0));
    pager->setHistory(25, {0x7000, 0x7100, 0x7107, 1});
}

} // namespace

// --- Histories -------------------------------------------------------------------------------

TEST_F(ShellHistories, TheEventHistoryIsReadFromThePagerAndListedNewestFirst)
{
    usePager(SMVorlo3_128ti);
    // The identity is read, changed and set back, so that its other fields keep the values the
    // pager started with.
    PagerIdentity identity = pager->identity();
    identity.serialNumber = "SN4242";
    pager->setIdentity(identity);
    // Ten records of 8 bytes; the newest is record 3.
    const quint32 countAdr = 0x7000, start = 0x7100, end = start + 10 * 8 - 1;
    QByteArray ring;
    // Record i has day i + 1. Record 5 gets code 62, which has no text, and the others code 70,
    // whose text ends with the parameter. A wrong order or an offset by one would therefore show
    // both in the date and in the number.
    for (int i = 0; i < 10; ++i)
        ring += eventRecord(i + 1, i == 5 ? 62 : 70, i);
    pager->pokeMemory(countAdr, QByteArray(1, char(3)));
    pager->pokeMemory(start, ring);
    pager->setHistory(25, {countAdr, start, end, 10});

    ASSERT_TRUE(execute("histoEventAction"));
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].titleIndex, ThistoForm::eventTitle);
    EXPECT_EQ(shown[0].caption, QStringLiteral("     Historique des évènements"));
    const QString text = shown[0].content.plain;
    EXPECT_TRUE(text.contains(getApplicationString(106) + QStringLiteral(" SN4242\n"))) << text.toStdString();
    QStringList lines;
    // Newest 3 of 10 gives the records 3 to 0, then 9 to 4, and the day is the index plus one: 4
    // to 1, then 10 to 5. Day 6 is record 5, the one without a text.
    for (const int day : {4, 3, 2, 1, 10, 9, 8, 7, 6, 5}) {
        const int index = day - 1;
        lines << QStringLiteral("%1/11/2026 12:30 ").arg(day, 2, 10, QLatin1Char('0'))
                     + (index == 5 ? QStringLiteral("Unknown (62)") : QStringLiteral("Delete the message #%1").arg(index));
    }
    EXPECT_TRUE(text.endsWith(lines.join(u'\n') + u'\n')) << text.toStdString();
    EXPECT_FALSE(histoForm) << "the window is freed once closed";
}

TEST_F(ShellHistories, TheWindowTitlesComeFromTheLanguageFile)
{
    const QString languageFile = QDir(programDir.path()).filePath(QStringLiteral("JOVpagers_EN.languagedll"));
    // Writes the form's list as the language file holds it: the number of entries, then one line
    // per entry with its index between asterisks. The number is taken from the list, so the
    // shorter and longer lists used below stay consistent.
    const auto writeTitles = [&](const QStringList &items) {
        QStringList lines{QStringLiteral("<>HISTOFORM:ThistoForm"), QStringLiteral(">HISTOFORMSTRINGS:TStringsMemory"),
                          QStringLiteral("contenu:$TStrings=%1").arg(items.size())};
        for (int i = 0; i < items.size(); ++i)
            lines << QStringLiteral("*%1*").arg(i) + items[i];
        return writeLanguageFile(languageFile, lines);
    };
    const QStringList englishTitles{QStringLiteral("Received messages"), QStringLiteral("Sent messages"),
                              QStringLiteral("Events")};
    ASSERT_TRUE(writeTitles(englishTitles));
    form().setLanguage(english);

    // The history read from the pager shows the file's title.
    useOneEventPager();
    ASSERT_TRUE(execute("histoEventAction"));
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("     Events"));
    EXPECT_TRUE(shown[0].content.plain.contains(QStringLiteral(" : Events\n"))) << shown[0].content.plain.toStdString();

    // The comparison's title is always the compare command's caption, even
    // from a list written while it was in it; a short list keeps French for
    // the titles it lacks.
    const QString compare = module().action(QStringLiteral("persoCompareAction"))->text();
    const struct
    {
        const char *why;
        QStringList items;
        QStringList titles;
    } cases[] = {
        {"three titles", englishTitles, englishTitles + QStringList{compare}},
        {"four titles", englishTitles + QStringList{QStringLiteral("Old compare")}, englishTitles + QStringList{compare}},
        {"two titles", {QStringLiteral("A"), QStringLiteral("B")},
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Historique des évènements"), compare}},
    };
    for (const auto &c : cases) {
        // The file is rewritten for each case without another setLanguage(). The windows created
        // afterwards show the new titles, so these are read when a window is created.
        ASSERT_TRUE(writeTitles(c.items)) << c.why;
        for (int index = 0; index < 5; ++index) {
            // This window is created but not run by a command, so the unique_ptr has to free it.
            std::unique_ptr<ThistoForm> window(ThistoForm::CreateWithTitleIndex(&form(), currentLanguageFileName(), index));
            // An index beyond the titles becomes 0.
            EXPECT_EQ(window->Caption(), QStringLiteral("     ") + c.titles[index < 4 ? index : 0])
                << c.why << " index " << index;
        }
    }
    form().setLanguage(french);
}

TEST_F(ShellHistories, AReceivedHistorySavesAsRtfAndPrintsToPdf)
{
    usePager(SMVorloIOT, 100);
    // Two records of 64 bytes, the newest is record 1 (index byte 0x41).
    const quint32 countAdr = 0x7000, start = 0x7100, end = start + 2 * 64 - 1;
    // The first record reads 01/02/2026 08:05 with identity byte 1 and flags 0x40: 2-A by LoRa.
    // The second has 0 in both, 1-A by POCSAG, and its 0xEB is ë in Latin-1. In text that is not
    // coded, bit 7 would be taken off and leave a struck-out k.
    QByteArray first(64, '\0'), second(64, '\0');
    first.replace(0, 9, QByteArray("\x05\x08\x01\x02\x1A\x01\x40" "hi", 9));
    second.replace(0, 10, QByteArray("\x06\x09\x03\x04\x1A\x00\x00" "o\xEBk", 10));
    // Taken whole, 0x41 is 65, beyond the two records; it would count as 0 and put record 0 first.
    // The text expected below starts with record 1, so the 0x40 has to be left out of the index.
    pager->pokeMemory(countAdr, QByteArray(1, char(0x41)));
    pager->pokeMemory(start, first + second);
    pager->setHistory(22, {countAdr, start, end, 2});

    // The name has no ending. The file is opened below as histo.msg.log.rtf, so the save has to
    // add the extension that the dialog was given.
    const QString rtfName = files.filePath(QStringLiteral("histo"));
    const QString pdfName = files.filePath(QStringLiteral("histo.pdf"));
    setHistoSaveDialogHook([&](const QString &title, const QString &filter, const QString &ext, QString &name) {
        EXPECT_EQ(title, QStringLiteral("Enregistrer l'historique"));
        EXPECT_EQ(filter, getApplicationString(128) + QStringLiteral("|*.msg.log.rtf"));
        EXPECT_EQ(ext, QStringLiteral("msg.log.rtf"));
        name = rtfName;
        return true;
    });
    QString printedTitle;
    // Turning the printer to a PDF file and returning true stands for a user who chose a file and
    // confirmed, so the test needs no printer.
    setHistoPrintDialogHook([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfName);
        return true;
    });
    // Both buttons have to be pressed here, while the window is open; it no longer exists once the
    // command is over.
    onShown = [&](ThistoForm &window) {
        window.saveBtn->click();
        window.printBtn->click();
    };
    ASSERT_TRUE(execute("histoMsgAction"));
    ASSERT_TRUE(waitIdle());
    setHistoSaveDialogHook(nullptr);
    setHistoPrintDialogHook(nullptr);

    ASSERT_EQ(shown.size(), 1u);
    const QString text = shown[0].content.plain;
    // Radio text of the IoT models is coded: shown as it came.
    EXPECT_TRUE(text.endsWith(QStringLiteral("03/04/2026 09:06 (1-A - by POCSAG) <oëk>\n"
                                             "01/02/2026 08:05 (2-A - by LORA) <hi>\n")))
        << text.toStdString();
    QFile rtf(rtfName + QStringLiteral(".msg.log.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    bool ok = false;
    const RichContent readBack = readRtf(rtf.readAll(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(readBack, shown[0].content);
    QFile pdf(pdfName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The signature alone could stand at the head of an almost empty file, hence the check of the
    // size as well.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 500);
}

TEST_F(ShellHistories, TheSentMessageHistoryIsReadFromThePagerListedNewestFirstAndSavedAsSent)
{
    // A sent record: date, the recipient's address (little-endian), its
    // function (A to D) and the text from byte 10.
    const auto sentRecord = [](int day, quint32 address, int function, const QByteArray &text) {
        // The zero fill ends the text, which has 38 of the 48 bytes to itself.
        QByteArray r(48, '\0');
        // 0x1E and 0x0C are 30 minutes and 12 hours, 0x0B and 0x1A November 2026; the day goes
        // between them.
        r.replace(0, 5, QByteArray("\x1E\x0C") + char(day) + QByteArray("\x0B\x1A"));
        // Low byte first: 1234567 is 0x0012D687 and gives 87 D6 12 00.
        for (int i = 0; i < 4; ++i)
            r[5 + i] = char(address >> (8 * i));
        r[9] = char(function);
        r.replace(10, text.size(), text);
        return r;
    };
    // Both models get the same ring and must show the same lines, so a sent record has one layout
    // for the two of them.
    for (const auto &[model, revision] : {std::pair{SMVorloVesk, 120}, std::pair{SMVorloIOT, 100}}) {
        SCOPED_TRACE(int(model));
        shown.clear();
        usePager(model, revision);
        PagerIdentity identity = pager->identity();
        identity.serialNumber = "SN5151";
        pager->setIdentity(identity);
        // Three records; the newest is record 1 (index byte 0x41).
        const quint32 countAdr = 0x7000, start = 0x7100, end = start + 3 * 48 - 1;
        pager->pokeMemory(countAdr, QByteArray(1, char(0x41)));
        pager->pokeMemory(start, sentRecord(1, 1234567, 1, "first") + sentRecord(2, 42, 3, "second")
                                     + sentRecord(3, 2031614, 0, "third"));
        pager->setHistory(40, {countAdr, start, end, 3});
        // Frames of earlier dialogues are dropped, so that the search below sees what this command
        // sent.
        line.clearReceived();

        QString savedExtension, savedFilter;
        // Returning false cancels the save: this test is about the filter and the extension
        // offered to the user, not about the file.
        setHistoSaveDialogHook([&](const QString &, const QString &filter, const QString &ext, QString &) {
            savedFilter = filter;
            savedExtension = ext;
            return false;
        });
        onShown = [](ThistoForm &window) { window.saveBtn->click(); };
        ASSERT_TRUE(execute("histoMsgTXAction"));
        ASSERT_TRUE(waitIdle());
        onShown = nullptr;
        setHistoSaveDialogHook(nullptr);

        bool askedTheSentRing = false;
        // One request with function 40, the number the ring was registered under, is enough; other
        // frames may surround it.
        for (const PagerFrame &frame : line.receivedFrames())
            askedTheSentRing = askedTheSentRing || frame.fct == 40;
        EXPECT_TRUE(askedTheSentRing);
        ASSERT_EQ(shown.size(), 1u) << (boxes.isEmpty() ? std::string() : boxes.last().text.toStdString());
        EXPECT_EQ(shown[0].titleIndex, ThistoForm::sentTitle);
        EXPECT_EQ(shown[0].caption, QStringLiteral("     Historique des messages émis"));
        const QString text = shown[0].content.plain;
        EXPECT_TRUE(text.contains(getApplicationString(106) + QStringLiteral(" SN5151\n"))) << text.toStdString();
        // Newest 1 of 3 gives the order 1, 0, 2. The functions 3, 1 and 0 print as D, B and A.
        EXPECT_TRUE(text.endsWith(QStringLiteral("02/11/2026 12:30 (42-D) <second>\n"
                                                 "01/11/2026 12:30 (1234567-B) <first>\n"
                                                 "03/11/2026 12:30 (2031614-A) <third>\n")))
            << text.toStdString();
        EXPECT_EQ(savedExtension, QStringLiteral("msgTX.log.rtf"));
        EXPECT_EQ(savedFilter, getApplicationString(128) + QStringLiteral("|*.msgTX.log.rtf"));
        EXPECT_FALSE(histoForm) << "the window is freed once closed";
    }
}

TEST_F(ShellHistories, SavingOverAnExistingFileAsksFirst)
{
    useOneEventPager();
    const QString name = files.filePath(QStringLiteral("old.event.log.rtf"));
    // The file is written afresh for each answer, so that both start from the same content.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        confirmationAnswer = answer;
        ASSERT_NO_FATAL_FAILURE(saveEventHistoryAs(name));
        ASSERT_EQ(boxes.size(), 1);
        // The question names the file without its folder, although the dialog returned the full
        // path.
        EXPECT_EQ(boxes[0].text, formatApplicationString(79, {QStringLiteral("old.event.log.rtf")}));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Comparing two booleans covers both answers in one line: after No the old bytes must
        // remain, after Yes they must be gone, and the next line asks for RTF in their place.
        EXPECT_EQ(bytes == "kept", answer == mrNo);
        EXPECT_EQ(bytes.startsWith("{\\rtf1"), answer == mrYes);
    }
}

// A history is saved where the user chose as a personalisation is: a symbolic
// link is followed and kept, and a named pipe is refused and left as it is
// (a save file would have put a regular file in its place).
TEST_F(ShellHistories, SavingFollowsALinkAndLeavesANamedPipe)
{
    useOneEventPager();
    const QString target = files.filePath(QStringLiteral("target.event.log.rtf"));
    const QString link = files.filePath(QStringLiteral("link.event.log.rtf"));
    const QString pipe = files.filePath(QStringLiteral("pipe.event.log.rtf"));
    // The target does not exist yet, so the link points to nothing until the save creates the file
    // through it.
    ASSERT_TRUE(QFile::link(target, link));
    // Mode 0600 lets the owner read and write, so missing permissions cannot be the reason for the
    // refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &name : {link, pipe}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NO_FATAL_FAILURE(saveEventHistoryAs(name));
        const bool isPipe = name == pipe;
        // The pipe exists, so the question comes first; the link's target does not.
        ASSERT_EQ(boxes.size(), isPipe ? 2u : 0u);
        if (isPipe) {
            // The first box is the question about overwriting and the second the refusal:
            // confirming the question does not make the pipe acceptable.
            EXPECT_EQ(boxes[1].text, getApplicationString(70));
            struct stat st;
            // lstat() looks at the entry itself and does not follow a link, so a link put in the
            // place of the pipe would be noticed too.
            ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        } else {
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().startsWith("{\\rtf1"));
        }
    }
}

// --- Password --------------------------------------------------------------------------------

TEST_F(ShellHistories, PasswordDialogStates)
{
    std::unique_ptr<TsecurityForm> dialog(TmodelForm::create<TsecurityForm>(nullptr));
    dialog->setMaxPasswordLength(16);
    const struct
    {
        const char *password, *confirmation;
        bool read, write;
        // Three characters are too few and four are enough. A password that is too short is red
        // even when confirmed, and a confirmation is red when it differs. The options open once a
        // long enough password is confirmed, and OK then also needs one option ticked. Two empty
        // boxes are the exception: OK is enabled without an option, which is how the protection is
        // removed.
        bool okEnabled, optionsEnabled, passwordRed, confirmationRed;
    } cases[] = {
        {"", "", false, false, true, false, false, false},
        {"a", "", false, false, false, false, true, true},
        {"abc", "abc", true, true, false, false, true, false},
        {"abcd", "abce", true, false, false, false, false, true},
        {"abcd", "abcd", false, false, false, true, false, false},
        {"abcd", "abcd", true, false, true, true, false, false},
        {"abcd", "abcd", false, true, true, true, false, false},
        {"", "x", false, false, false, false, false, true},
    };
    for (const auto &c : cases) {
        // The boxes are emptied and the options set before the new text goes in, so that nothing
        // left from the previous case counts in the state that is checked.
        dialog->passwordEdit->clear();
        dialog->confirmPasswordEdit->clear();
        dialog->readProtectCheckBox->setChecked(c.read);
        dialog->writeProtectCheckBox->setChecked(c.write);
        dialog->passwordEdit->setText(QString::fromLatin1(c.password));
        dialog->confirmPasswordEdit->setText(QString::fromLatin1(c.confirmation));
        const std::string name = std::string(c.password) + "/" + c.confirmation;
        EXPECT_EQ(dialog->OkBtn->isEnabled(), c.okEnabled) << name;
        EXPECT_EQ(dialog->optionsGroupBox->isEnabled(), c.optionsEnabled) << name;
        EXPECT_EQ(dialog->passwordEdit->styleSheet().contains(QStringLiteral("red")), c.passwordRed) << name;
        EXPECT_EQ(dialog->confirmPasswordEdit->styleSheet().contains(QStringLiteral("red")), c.confirmationRed)
            << name;
    }
    // Unchecking the last option disables OK again.
    dialog->passwordEdit->setText(QStringLiteral("abcd"));
    dialog->confirmPasswordEdit->setText(QStringLiteral("abcd"));
    // click() does nothing on a disabled box, so this step also depends on the options having
    // opened for the confirmed password.
    dialog->readProtectCheckBox->click();
    EXPECT_TRUE(dialog->OkBtn->isEnabled());
    dialog->readProtectCheckBox->click();
    EXPECT_FALSE(dialog->OkBtn->isEnabled());
    // Only characters 32 to 126 enter.
    dialog->passwordEdit->clear();
    dialog->passwordEdit->setFocus();
    // insert() goes through the checks of the box, which setText() would bypass. The é is refused
    // and leaves it empty; the space and ~ are 32 and 126, the two ends of the range.
    dialog->passwordEdit->insert(QStringLiteral("é"));
    dialog->passwordEdit->insert(QStringLiteral("a~ "));
    EXPECT_EQ(dialog->passwordEdit->text(), QStringLiteral("a~ "));
}

TEST_F(ShellHistories, ThePasswordCommandSendsThePaddedPasswordAndOptions)
{
    const struct
    {
        const char *name;
        TSoftMode model;
        const char *password;
        bool read, write;
        int result;
        int maxLength;
        // The first byte is 1 for read protection, 2 for write protection and 3 for both. The
        // password is then filled with 0xFF up to the length of the model's field: abc123 and ten
        // 0xFF make 16, while WXYZ fills the field of 4 of SMVorlo3r2 exactly. An empty password
        // gives options 0 and a field of 0xFF alone.
        QByteArray sent; // options, then the password field; empty: nothing sent
    } cases[] = {
        {"model 12, 6 characters, both", SMVorloVesk, "abc123", true, true, mrOk, 16,
         QByteArray("\x03" "abc123", 7) + QByteArray(10, '\xFF')},
        {"model 3, 4 characters, write", SMVorlo3r2, "WXYZ", false, true, mrOk, 4, QByteArray("\x02" "WXYZ", 5)},
        {"both boxes empty remove the protection", SMVorlo3_128ti, "", false, false, mrOk, 16,
         QByteArray(1, '\0') + QByteArray(16, '\xFF')},
        {"cancel", SMVorlo3_128ti, "abcd", true, false, mrCancel, 16, {}},
    };
    for (const auto &c : cases) {
        usePager(c.model);
        line.clearReceived();
        int maxLength = 0;
        // The hook answers in place of the user, and its return value is the result of the dialog.
        // The passwords go in before the clicks because the options are disabled until a password
        // is confirmed, and a click on a disabled box has no effect.
        setSecurityFormHook([&](TsecurityForm &dialog) {
            maxLength = dialog.passwordEdit->maxLength();
            dialog.passwordEdit->setText(QString::fromLatin1(c.password));
            dialog.confirmPasswordEdit->setText(QString::fromLatin1(c.password));
            if (c.read)
                dialog.readProtectCheckBox->click();
            if (c.write)
                dialog.writeProtectCheckBox->click();
            return c.result;
        });
        ASSERT_TRUE(execute("securityAction")) << c.name;
        ASSERT_TRUE(waitIdle()) << c.name;
        EXPECT_EQ(maxLength, c.maxLength) << c.name;
        QList<PagerFrame> frames;
        // Function 23 carries the password. Other frames of the dialogue are left out of the
        // comparison.
        for (const PagerFrame &frame : line.receivedFrames())
            if (frame.fct == 23)
                frames << frame;
        // After a cancel the line must stay silent altogether: even a request that changes nothing
        // in the pager would count as a failure.
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(frames.isEmpty()) << c.name;
            EXPECT_TRUE(line.receivedFrames().isEmpty()) << c.name << ": no dialogue at all";
            continue;
        }
        // (A loaded machine can make the link repeat the frame after a
        // reply timeout: every copy is the same.)
        ASSERT_FALSE(frames.isEmpty()) << c.name << (boxes.isEmpty() ? std::string() : boxes.last().text.toStdString());
        for (const PagerFrame &frame : frames)
            EXPECT_EQ(frame.data.toHex(), c.sent.toHex()) << c.name;
        // A correct frame is not enough: the pager must also have taken over the option byte, the
        // first of the data.
        EXPECT_EQ(pager->protectionOptions(), quint8(c.sent[0])) << c.name;
        EXPECT_EQ(form().passwordEdit->text(), QString()) << "the main window's password box is not changed";
    }
}

TEST_F(ShellHistories, ThePasswordDialogAnswersReturnAndEscapeAndMasksWithStars)
{
    // The technician types in the dialog shown over the main window and
    // ends it with a key: Return presses the focused button, else OK while
    // it is enabled; Escape presses Cancel.
    const struct
    {
        const char *name;
        const char *password;
        bool read;
        bool focusOnCancel;
        QList<int> keys;
        bool shownAfterFirstKey;
        QByteArray sent; // options, then the password field; empty: nothing sent
    } cases[] = {
        {"Return with a confirmed password", "abcd", true, false, {Qt::Key_Return}, false,
         QByteArray("\x01" "abcd", 5) + QByteArray(12, '\xFF')},
        {"Enter of the keypad, both boxes empty", "", false, false, {Qt::Key_Enter}, false,
         QByteArray(1, '\0') + QByteArray(16, '\xFF')},
        {"Return on the focused cancel button", "abcd", true, true, {Qt::Key_Return}, false, {}},
        {"Return while OK is disabled, then Escape", "ab", false, false, {Qt::Key_Return, Qt::Key_Escape}, true, {}},
        {"Escape with a confirmed password", "abcd", true, false, {Qt::Key_Escape}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        usePager(SMVorlo3_128ti);
        line.clearReceived();
        QString masked;
        bool shownAfterFirstKey = false;
        int result = -1;
        setSecurityFormHook([&](TsecurityForm &dialog) {
            // ShowModal() does not return before the dialog ends, so the typing is queued
            // beforehand and runs from the dialog's event loop. With the dialog as its context,
            // the call is dropped if the dialog no longer exists.
            QTimer::singleShot(0, &dialog, [&] {
                typeTo(dialog.passwordEdit, QString::fromLatin1(c.password));
                typeTo(dialog.confirmPasswordEdit, QString::fromLatin1(c.password));
                // displayText() is what the user sees and text() what was typed, so the masking
                // can be checked only on the former.
                masked = dialog.passwordEdit->displayText() + u'/' + dialog.confirmPasswordEdit->displayText();
                if (c.read)
                    dialog.readProtectCheckBox->click();
                // The key goes to the widget that has the focus, which decides what Return does:
                // in the confirmation box it is left to OK, on the cancel button it presses
                // Cancel.
                QWidget *target = dialog.confirmPasswordEdit;
                if (c.focusOnCancel)
                    target = dialog.cancelBtn;
                target->setFocus();
                // The loop ends as soon as a key has closed the dialog. With "ab", two characters,
                // OK is disabled, so Return changes nothing and Escape is sent next.
                for (int i = 0; i < c.keys.size() && dialog.isVisible(); ++i) {
                    keyTo(target, c.keys[i]);
                    if (i == 0)
                        shownAfterFirstKey = dialog.isVisible();
                }
                // mrNo is neither of the two results expected below, so a dialog that had to be
                // ended this way fails the test instead of blocking it.
                if (dialog.isVisible()) // (a key that did nothing: the test ends the dialog)
                    dialog.setModalResult(mrNo);
            });
            // Here the dialog really runs, where the previous test only returned a result. The
            // result is kept for the check and also passed on to the command.
            result = dialog.ShowModal();
            return result;
        });
        ASSERT_TRUE(execute("securityAction"));
        ASSERT_TRUE(waitIdle());
        const QString stars(qsizetype(qstrlen(c.password)), u'*');
        EXPECT_EQ(masked, stars + u'/' + stars);
        EXPECT_EQ(shownAfterFirstKey, c.shownAfterFirstKey);
        EXPECT_EQ(result, c.sent.isEmpty() ? int(mrCancel) : int(mrOk));
        QList<PagerFrame> frames;
        for (const PagerFrame &frame : line.receivedFrames())
            if (frame.fct == 23)
                frames << frame;
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(line.receivedFrames().isEmpty()) << "no dialogue at all";
            continue;
        }
        ASSERT_FALSE(frames.isEmpty()) << (boxes.isEmpty() ? std::string() : boxes.last().text.toStdString());
        for (const PagerFrame &frame : frames)
            EXPECT_EQ(frame.data.toHex(), c.sent.toHex());
    }
}

// --- Comparison ------------------------------------------------------------------------------

namespace {

// Adds what is needed to make a second personalisation that differs from the one shown in chosen
// bytes. A test copies the image with currentImage(), edits the copy, writes it with persoFile()
// and queues the file in chosenFiles for the compare command. It can then hold the image against
// its copy to see that the comparison changed nothing.
class ShellComparison : public ShellHistories
{
protected:
    // Writes a personalisation file of the model shown holding `bytes`; the
    // image shown is left as it was.
    QString persoFile(const QString &name, const QByteArray &bytes)
    {
        TVorloE2P &image = *form().Vorlo->EEPROM();
        // savePersoFile() works on the form's own image, so the wanted bytes are put into it for
        // the time of the save and the kept ones are put back afterwards.
        const QByteArray kept = currentImage();
        setImage(bytes);
        const QString path = files.filePath(name);
        // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a
        // function that returns a string.
        EXPECT_TRUE(savePersoFile(path, image, QString()).ok());
        setImage(kept);
        return path;
    }
    void setImage(const QByteArray &bytes)
    {
        auto &image = form().Vorlo->EEPROM()->bytes();
        // The number of bytes copied is that of the image buffer, so `bytes` must be at least as
        // long. An edited copy from currentImage() has that length, because it covers the whole
        // buffer.
        std::copy_n(reinterpret_cast<const quint8 *>(bytes.constData()), image.size(), image.begin());
    }
    // The first and last address of the clock bytes, both included. Taking the minimum and maximum
    // makes the result right whether the year or the minutes come first.
    std::pair<int, int> dateRange()
    {
        const TVorloE2P &image = *form().Vorlo->EEPROM();
        return {int(std::min(image.getAN_ADR(), image.getMINUTES_ADR())),
                int(std::max(image.getAN_ADR(), image.getMINUTES_ADR()))};
    }
};

// Turns the data children of an element into strings of address, length and content, so that a
// whole list can be compared at once, its order and number of entries included. An element without
// such children gives an empty list.
QStringList dataElements(const jov::platform::xml::Element &parent)
{
    QStringList texts;
    for (auto data = parent.firstChild("data"); data; data = data.nextSibling("data"))
        texts << data.attribute("ad") + u' ' + data.attribute("lg") + u' ' + data.text();
    return texts;
}

} // namespace

TEST_F(ShellComparison, ListsTheDifferencesAndLeavesThePersonalisationShownAsItWas)
{
    form().selectSoftMode(SMVorlo3r2, false);
    QByteArray current = currentImage();
    // A known value is needed at address 36: with 0x10 in the other file, the mask of the
    // difference is 0x5A ^ 0x10 = 0x4A.
    current[36] = char(0x5A);
    setImage(current);
    // Three kinds of difference are made: a run at 30 to 33, a lone byte at 36 and the clock
    // bytes. The last must not be listed, since they depend on the minute in which a model was
    // selected and not on a setting.
    QByteArray other = current;
    for (int address = 30; address <= 33; ++address)
        other[address] = char(current[address] ^ 0x11);
    // (A byte the loading of a personalisation leaves as the file has it.)
    other[36] = char(0x10);
    const auto [dateFirst, dateLast] = dateRange();
    // Without this check an empty or one-byte range would let the test pass with hardly a clock
    // byte changed.
    ASSERT_LT(dateFirst, dateLast);
    for (int address = dateFirst; address <= dateLast; ++address)
        other[address] = char(~current[address]);
    // The name holds characters that XML has to escape. The label read back from the saved
    // document must contain them unchanged.
    const QString file = persoFile(QStringLiteral("b & <c>.vorlo3r2.rev2"), other);

    // The comparison reads a file much as opening one does, and opening sets persoFileName. The
    // name, the flag and the folder get recognisable values here, so that a trace left by the
    // comparison would show at the end.
    form().persoModified = true;
    form().persoFileName = QStringLiteral("shown.vorlo3r2.rev2");
    writeModeCustomPath(SMVorlo3r2, QStringLiteral("/somewhere/else"));
    chosenFiles << file;
    const QString diffName = files.filePath(QStringLiteral("diff"));
    onShown = [&](ThistoForm &window) {
        setHistoSaveDialogHook([&](const QString &title, const QString &filter, const QString &ext, QString &name) {
            EXPECT_EQ(title, getApplicationString(130));
            EXPECT_EQ(filter, getApplicationString(129) + QStringLiteral("|*.diff_vorlo3r2.rev2"));
            EXPECT_EQ(ext, QStringLiteral("diff_vorlo3r2.rev2"));
            name = diffName;
            return true;
        });
        window.saveBtn->click();
        setHistoSaveDialogHook(nullptr);
    };
    ASSERT_TRUE(execute("persoCompareAction"));

    ASSERT_EQ(shown.size(), 1u) << (boxes.isEmpty() ? std::string() : boxes[0].text.toStdString());
    EXPECT_EQ(shown[0].titleIndex, ThistoForm::compareTitle);
    EXPECT_EQ(shown[0].caption.trimmed(), module().action(QStringLiteral("persoCompareAction"))->text());
    // Two upper-case digits and a space, as the report writes a byte. The value comes from
    // `current` because the test does not fix what the model holds at 30 to 33.
    const auto hex = [&](int address) {
        return QStringLiteral("%1 ").arg(quint8(current[address]), 2, 16, QLatin1Char('0')).toUpper();
    };
    const QString text = shown[0].content.plain;
    EXPECT_TRUE(text.contains(getApplicationString(126) + QStringLiteral(" :\n\t") + file + u'\n'))
        << text.toStdString();
    // The run 30 to 33 is listed as two entries, split at 0x20: two bytes from 0x1E and two from
    // 0x20. Addresses and counts are hexadecimal, and the bytes are those of the personalisation
    // shown, not of the file. As the text has to end with the entry of 0x24 and holds three
    // entries after the heading, the clock bytes are absent.
    EXPECT_TRUE(text.endsWith(getApplicationString(127) + QStringLiteral(" :\n> 001E 02 ") + hex(30) + hex(31)
                              + QStringLiteral("\n> 0020 02 ") + hex(32) + hex(33)
                              + QStringLiteral("\n> 0024 01 5A \n")))
        << text.toStdString();
    const QRgb blue = qRgb(0, 0, 255) & 0xFFFFFF, red = qRgb(255, 0, 0) & 0xFFFFFF, black = 0;
    EXPECT_EQ(shown[0].content.runsWith(QStringLiteral("> 0024 ")).at(0).color, blue);
    EXPECT_EQ(shown[0].content.runsWith(QStringLiteral("5A ")).at(0).color, red);
    EXPECT_EQ(shown[0].content.runsWith(file).at(0).color, blue);
    EXPECT_EQ(shown[0].content.runsWith(getApplicationString(127)).at(0).color, black);

    // The differential document, as shown and as saved.
    QFile saved(diffName + QStringLiteral(".diff_vorlo3r2.rev2"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = saved.readAll();
    EXPECT_TRUE(savedBytes.contains("\n  <appli>")) << "indented";
    EXPECT_TRUE(savedBytes.contains("<!--JOVWORKS, fichier différentiel de 2 personnalisations / Differential file "
                                    "for 2 customizations-->"));
    const auto document = jov::platform::xml::Document::parse(savedBytes);
    ASSERT_TRUE(document);
    auto perso = document->root().firstChild("perso");
    EXPECT_EQ(perso.firstChild("perso_def").firstChild("complet").text(), QStringLiteral("0"));
    EXPECT_EQ(perso.firstChild("produit").firstChild("id").text(), QString::number(softModeProductIds[SMVorlo3r2]));
    EXPECT_EQ(perso.firstChild("perso_def").firstChild("libelle").text(),
              QStringLiteral("Comparaison d'une personnalisation pour \"%1\" avec le fichier \"%2\"")
                  .arg(module().vorloName(SMVorlo3r2), file));
    auto content = perso.firstChild("perso_content");
    const QString c30 = hex(30).trimmed() + hex(31).trimmed(), c32 = hex(32).trimmed() + hex(33).trimmed();
    EXPECT_EQ(dataElements(content.firstChild("content_E2P")),
              QStringList({QStringLiteral("0x0000001E 0x02 ") + c30, QStringLiteral("0x00000020 0x02 ") + c32,
                           QStringLiteral("0x00000024 0x01 5A")}));
    // The same entries as above, each followed by the exclusive or of the two files. The 0x11
    // applied to two neighbouring bytes gives 1111. The other file's byte can be worked out from
    // it: 0x5A ^ 0x4A is 0x10.
    EXPECT_EQ(dataElements(content.firstChild("differential_content_E2P")),
              QStringList({QStringLiteral("0x0000001E 0x02 ") + c30 + QStringLiteral(" 1111"),
                           QStringLiteral("0x00000020 0x02 ") + c32 + QStringLiteral(" 1111"),
                           QStringLiteral("0x00000024 0x01 5A 4A")}));
    // Parsing the saved file and writing it again with indentation must give the text the window
    // held, so the file and the window carry the same document.
    EXPECT_EQ(QString::fromUtf8(document->toBytes(true)), shown[0].diffXml);

    // The personalisation shown, untouched, already while the window showed.
    EXPECT_EQ(imageWhileShown, current);
    EXPECT_EQ(currentImage(), current);
    EXPECT_TRUE(form().persoModified);
    EXPECT_EQ(form().persoFileName, QStringLiteral("shown.vorlo3r2.rev2"));
    EXPECT_EQ(form().persoFileNameLabel->text(), QStringLiteral("shown.vorlo3r2.rev2"));
    EXPECT_EQ(readModeCustomPath(SMVorlo3r2, QString()), QStringLiteral("/somewhere/else"));
}

TEST_F(ShellComparison, APersonalisationComparedWithTheFileItWasJustOpenedFromDiffersNowhere)
{
    // Every model, also the one offered in test mode only, in both modes
    // (the fixture puts the table back).
    offeredModes[SMVorlo4G_128SC] = true;
    for (const bool frenchFiremen : {false, true}) {
        globalOptions[goFrenchFiremen] = frenchFiremen;
        for (int model = 0; model < softModeCount; ++model) {
            if (!offeredModes[model] || !modesOptions[model].visible)
                continue;
            SCOPED_TRACE(testing::Message() << "model " << model << (frenchFiremen ? ", French firemen" : ""));
            form().selectSoftMode(TSoftMode(model), false);
            // A file as the pager's factory image holds it, without what the
            // program sets in every personalisation it loads.
            form().Vorlo->setSoftMode(TSoftMode(model));
            // The ending comes from the model because a file with a foreign one is refused before
            // it is read as a personalisation.
            const QString file =
                files.filePath(QStringLiteral("factory.") + persoFileEnding(TSoftMode(model)) + QStringLiteral("rev2"));
            ASSERT_TRUE(savePersoFile(file, *form().Vorlo->EEPROM(), QString()).ok());
            chosenFiles << file;
            ASSERT_TRUE(execute("openFileAction"));
            ASSERT_EQ(form().persoFileName, file);
            // Taken after the opening and not from the file, because the program sets some bytes
            // in what it loads. If the comparison used the file as it stands, those bytes would be
            // listed as differences; it has to treat the file as the opening did.
            const QByteArray opened = currentImage();

            shown.clear();
            // Queued again, because the opening has used up the first entry.
            chosenFiles << file;
            ASSERT_TRUE(execute("persoCompareAction"));
            ASSERT_EQ(shown.size(), 1u);
            // The report ends with the heading of the list, so not one difference follows it.
            EXPECT_TRUE(shown[0].content.plain.endsWith(getApplicationString(127) + QStringLiteral(" :\n")))
                << shown[0].content.plain.toStdString();
            EXPECT_EQ(currentImage(), opened);
        }
    }
}

TEST_F(ShellComparison, IdenticalFilesAndEightDigitAddresses)
{
    const struct
    {
        TSoftMode model;
        int changed; // -1: none
        // SMVorloIOT writes addresses with eight digits and SMVorlo3_128ti with four, although the
        // address is the same. The differing byte is not given here, since it depends on the
        // model's image; the check below appends it.
        const char *line;
    } cases[] = {
        {SMVorlo3_128ti, -1, ""},
        {SMVorloIOT, 0x1234, "> 00001234 01 "},
        {SMVorlo3_128ti, 0x1234, "> 1234 01 "},
    };
    for (const auto &c : cases) {
        shown.clear();
        form().selectSoftMode(c.model, false);
        const QByteArray current = currentImage();
        QByteArray other = current;
        // An exclusive or with 1 flips one bit, so the byte differs whatever the image holds
        // there.
        if (c.changed >= 0)
            other[c.changed] = char(current[c.changed] ^ 1);
        chosenFiles << persoFile(QStringLiteral("other.") + persoFileEnding(c.model) + QStringLiteral("rev2"), other);
        ASSERT_TRUE(execute("persoCompareAction"));
        ASSERT_EQ(shown.size(), 1u);
        const QString text = shown[0].content.plain;
        const QString tail = getApplicationString(127) + QStringLiteral(" :\n") + QLatin1String(c.line);
        EXPECT_TRUE(text.endsWith(c.changed < 0 ? tail : tail + QStringLiteral("%1 \n").arg(quint8(current[c.changed]), 2, 16, QLatin1Char('0')).toUpper()))
            << text.toStdString();
        const auto document = jov::platform::xml::Document::parse(shown[0].diffXml.toUtf8());
        ASSERT_TRUE(document);
        auto content = document->root().firstChild("perso").firstChild("perso_content");
        // Identical files still give a document, with both lists empty. One differing byte gives
        // one entry in each.
        EXPECT_EQ(content.firstChild("content_E2P").childCount("data"), c.changed < 0 ? 0 : 1);
        EXPECT_EQ(content.firstChild("differential_content_E2P").childCount("data"), c.changed < 0 ? 0 : 1);
        EXPECT_EQ(currentImage(), current);
    }
}

TEST_F(ShellComparison, NoWindowWhenNoFileIsCompared)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    QFile bad(files.filePath(QStringLiteral("bad.vorlo3-128.rev2")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The document breaks off with its elements open, so it cannot be parsed. That is message 68,
    // while a file that does not exist gives 67.
    bad.write("<JOV><perso>");
    bad.close();
    // This file has the ending of SMVorlo3_128ti but holds a personalisation of SMVorloVesk. The
    // name therefore passes, and the refusal with message 69 has to come from the content.
    const QString vesk = [&] {
        form().selectSoftMode(SMVorloVesk, false);
        return persoFile(QStringLiteral("vesk.vorlo3-128.rev2"), currentImage());
    }();
    // Selecting a model sets the clock bytes to the present minute: the image
    // the comparisons must leave alone is the one of this last selection.
    form().selectSoftMode(SMVorlo3_128ti, false);
    const QByteArray current = currentImage();
    const struct
    {
        QString file; // empty: the dialog is cancelled
        int text;     // the message shown, 0: none
    } cases[] = {
        {QString(), 0},
        {bad.fileName(), 68},
        {vesk, 69},
        {files.filePath(QStringLiteral("missing.vorlo3-128.rev2")), 67},
        {files.filePath(QStringLiteral("wrong.txt")), 77},
    };
    for (const auto &c : cases) {
        boxes.clear();
        // With nothing queued the file dialog counts as cancelled, and then no message may appear.
        if (!c.file.isEmpty())
            chosenFiles << c.file;
        form().persoModified = false;
        ASSERT_TRUE(execute("persoCompareAction"));
        EXPECT_TRUE(shown.empty()) << c.file.toStdString();
        ASSERT_EQ(boxes.size(), c.text ? 1 : 0) << c.file.toStdString();
        if (c.text) {
            // The shown message has its placeholders filled in, so it is compared up to the first
            // % of the pattern.
            EXPECT_TRUE(boxes[0].text.startsWith(getApplicationString(c.text).section(u'%', 0, 0)))
                << boxes[0].text.toStdString();
        }
        EXPECT_EQ(currentImage(), current);
        EXPECT_FALSE(form().persoModified);
    }
}

TEST_F(ShellComparison, PrintingWithoutAPrinterSaysThatNothingWasPrinted)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    // A file of the very image shown is enough here: the report without differences still has its
    // heading to print.
    const QString other = persoFile(QStringLiteral("other.vorlo3-128.rev2"), currentImage());
    const QString pdfName = files.filePath(QStringLiteral("compare.pdf"));
    const struct
    {
        const char *what;
        std::function<bool(QPrinter &)> dialog;
        // Told is true when the dialog was confirmed but left the printer without a destination. A
        // cancelled dialog stays silent, as the user already knows that nothing was printed.
        bool told;
    } cases[] = {
        // The dialog of a machine without printers: its print button
        // closes it with the printer as it came.
        {"no printer", [](QPrinter &) { return true; }, true},
        {"cancelled", [](QPrinter &) { return false; }, false},
        {"to a file",
         [&](QPrinter &printer) {
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(pdfName);
             return true;
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        QList<TMessageFormRequest> whilePrinting;
        setHistoPrintDialogHook(c.dialog);
        onShown = [&](ThistoForm &window) {
            // The boxes are emptied just before the click and copied just after it, so that no box
            // from another part of the command is counted.
            boxes.clear();
            window.printBtn->click();
            whilePrinting = boxes;
        };
        chosenFiles << other;
        ASSERT_TRUE(execute("persoCompareAction"));
        setHistoPrintDialogHook(nullptr);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(whilePrinting.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(whilePrinting[0].text, getLinuxString(ltNothingPrinted));
            EXPECT_EQ(whilePrinting[0].msgDlgType, mtError);
        }
    }
    EXPECT_GT(QFileInfo(pdfName).size(), 0);
}

TEST_F(ShellComparison, TheReportTheFilesAndTheAboutBoxNameOneVersion)
{
    // The version block's reader with the version, release and build numbers.
    TVersionInfo reader;
    reader.setOptions(voVersion | voRelease | voBuild);
    const QString version = reader.versionString();
    const QString patch = QString::number(reader.patchNumber());
    // With an empty version the comparisons below could succeed although none of the texts named
    // one.
    ASSERT_FALSE(version.isEmpty());

    form().selectSoftMode(SMVorlo3_128ti, false);
    const QString other = persoFile(QStringLiteral("other.vorlo3-128.rev2"), currentImage());
    TPersoFileContent saved;
    ASSERT_TRUE(readPersoFile(other, form().Vorlo->EEPROM()->E2P_size(), saved).ok());
    // The files have one space before "build", the report and the about box three, but the numbers
    // come out the same in all of them.
    EXPECT_EQ(saved.programVersion, version + QStringLiteral(" build ") + patch);

    chosenFiles << other;
    ASSERT_TRUE(execute("persoCompareAction"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].content.plain.startsWith(applicationName + QStringLiteral(" v ") + version
                                                  + QStringLiteral("   build ") + patch + QStringLiteral(" : ")))
        << shown[0].content.plain.section(u'\n', 0, 0).toStdString();
    // The differential document is checked too, since it is saved apart from the report and names
    // the version in its own element.
    const auto diff = jov::platform::xml::Document::parse(shown[0].diffXml.toUtf8());
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff->root().firstChild("appli").firstChild("version").text(),
              version + QStringLiteral(" build ") + patch);

    EXPECT_EQ(TaboutForm::versionText(), QStringLiteral("v ") + version + QStringLiteral("   build ") + patch);
}
