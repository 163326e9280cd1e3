// The firmware-file commands: loading a firmware file for the model in use,
// the logo step, the upgrade over the simulated bootloader, and the
// distributor builder's files with new logos.
#include "shell/mainForm.h"
#include "shell/mainSerialHost.h"
#include "shell/startApplication.h"

#include "controls/SimiliBtnFrame.h"
#include "controls/openDialog.h"
#include "device/vorlo.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "pages/base/messageForm.h"
#include "pages/general/logoForm.h"
#include "services/settings.h"
#include "services/switches.h"
#include "support/dialogueRig.h"
#include "support/simulatedBootloader.h"
#include "support/tempenv.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include "shellCommandsFixture.h"
#include "support/softFileFixture.h"
#include "support/softUpgradeRig.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace jovtest;

namespace {

// Only the digits go through toUpper(), so the prefix keeps its small x: 0x3FF gives "0x000003FF".
QString hex8(quint32 value)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// A 1-bit bitmap file (palette black, white) of width x height whose pixel
// (x, y) is black when black(x, y).
QByteArray monochromeBitmap(int width, int height, const std::function<bool(int, int)> &black)
{
    QByteArray pixels;
    // Bitmap rows are padded to whole 32-bit words: 120 pixels take 16 bytes, 96 take 12.
    const int stride = (width + 31) / 32 * 4;
    // The height in the header is positive, which means that the bottom row is stored first.
    for (int row = height - 1; row >= 0; --row) {
        QByteArray line(stride, '\0');
        // A set bit selects palette entry 1, white, so black pixels stay 0. The leftmost pixel is
        // the highest bit: x = 9 is bit 0x40 of byte 1.
        for (int x = 0; x < width; ++x)
            if (!black(x, row))
                line[x / 8] = char(uchar(line[x / 8]) | (0x80 >> (x % 8)));
        pixels += line;
    }
    QByteArray header("BM");
    // Bitmap fields are little-endian; writing them byte by byte keeps this independent of the
    // machine.
    const auto put32 = [](QByteArray &b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    // The pixels start after the file header, the info header and two palette entries of 4 bytes:
    // byte 62.
    const quint32 offset = 14 + 40 + 8;
    put32(header, offset + quint32(pixels.size()));
    put32(header, 0);
    put32(header, offset);
    put32(header, 40);
    put32(header, quint32(width));
    put32(header, quint32(height));
    // One plane and 1 bit per pixel, each a 16-bit field with its low byte first.
    header.append(char(1)).append(char(0)).append(char(1)).append(char(0));
    // Zeros are enough here: no compression, and a colour count of 0 stands for the full two
    // entries of a 1-bit palette.
    for (int i = 0; i < 6; ++i)
        put32(header, 0);
    put32(header, 0x000000);
    put32(header, 0xFFFFFF);
    return header + pixels;
}

// The logo area bytes that a bitmap gives, by the rule: byte b x W + x,
// bit j = pixel (x, 8b + j).
QByteArray logoBytesOf(int width, int lines, const std::function<bool(int, int)> &black)
{
    // A line here is a band of 8 pixel rows, so 120 x 32 takes 120 * 4 = 480 bytes. Unlike in the
    // bitmap, a set bit is black and the bits of a byte run downwards: pixel (0, 9) is bit 1 of
    // byte 120.
    QByteArray bytes(width * lines, '\0');
    for (int band = 0; band < lines; ++band)
        for (int x = 0; x < width; ++x)
            for (int j = 0; j < 8; ++j)
                if (black(x, 8 * band + j))
                    bytes[band * width + x] = char(uchar(bytes[band * width + x]) | (1 << j));
    return bytes;
}

// The pattern repeats every 9 pixels, not every 8, so neighbouring bands differ, and a logo
// shifted by a byte or a band does not compare equal.
bool diagonal(int x, int y)
{
    return (x + y) % 9 == 0;
}

// Fixture for the commands that load, change, write or send firmware. A test puts the files it
// makes into chosenFiles, in the order in which the program will ask for them, and sets the answer
// to the logo window before it runs the command, because that window is modal. Upgrades also need
// pagerWithBootloader() first; their result is read from the simulated bootloader's flash.
class SoftFileCommands : public shelltest::ShellCommands
{
protected:
    // Questions for which a test queues no answer get OK here instead of the base fixture's Yes.
    SoftFileCommands() { confirmationAnswer = mrOk; }
    // The distributor builder plug-in is installed.
    void discoverPlugins(TpluginCommandSources &sources) override { sources.pluginTags = {1001}; }
    // A firmware file of the image's model in the files folder, its logo
    // area from logoStart to logoEnd (last byte).
    QString firmwareFile(const SmallImage &image, quint32 logoStart, quint32 logoEnd, const QString &name)
    {
        // The description comes from the image; only the logo area is set here. Since logoEnd is
        // the last byte itself, 0x200 to 0x3FF is an area of 512 bytes.
        fixture::App app = image.app();
        app.logoStart = hex8(logoStart);
        app.logoEnd = hex8(logoEnd);
        fixture::File document;
        document.apps = {app};
        const QString path = files.filePath(name);
        EXPECT_TRUE(fixture::writeFile(path, fixture::text(document)));
        return path;
    }
    QString bitmapFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        EXPECT_TRUE(fixture::writeFile(path, bytes));
        return path;
    }
    // Answers the logo window once it is shown modally; counts the windows.
    void onLogoWindow(std::function<void(TlogoForm &)> answer)
    {
        // Drops the answer of an earlier call. Tests call this in a loop, and without it the old
        // and the new answer would both be connected.
        logoWindowTimer.disconnect();
        logoWindowTimer.setInterval(20);
        // A modal window keeps the command from returning, so the test cannot act after execute().
        // The timer still fires in the window's event loop and finds it there.
        QObject::connect(&logoWindowTimer, &QTimer::timeout, [this, answer] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<TlogoForm *>(widget); window && window->isShowingModal()
                    && !answered.contains(window)) {
                    // Noted before the answer runs, so a later tick that still finds the window
                    // open does not answer it a second time.
                    answered << window;
                    ++logoWindowsShown;
                    answer(*window);
                }
        });
        logoWindowTimer.start();
    }
    // A pager of the image's model in its bootloader.
    void pagerWithBootloader(const SmallImage &image)
    {
        // The boot section lies behind the program flash: it starts at flashKiB * 1024 and ends at
        // the last byte of the whole, flashBytes - 1.
        flashBytes = (image.flashKiB + image.bootKiB) * 1024;
        const fixture::App app = image.app();
        bootloader = std::make_unique<SimulatedBootloader>(
            bootProcessorOf(app.cpu.toLatin1(), app.fuses.toLatin1(), app.locks.toLatin1()), flashBytes,
            image.pageSize);
        bootloader->setBootSection(quint32(image.flashKiB) * 1024, quint32(flashBytes) - 1);
        pager = std::make_unique<SimulatedPager>(line, image.model);
        // The pager gets a plain pointer, so the bootloader has to live longer. It does:
        // TearDown() destroys the pager, while the bootloader stays until the fixture itself goes.
        pager->setBootloader(bootloader.get());
    }
    QByteArray programFlash(int size) const
    {
        // Copies the first bytes of the program's flash buffer, so later loads do not change the
        // result. The size must not exceed the buffer.
        return QByteArray(reinterpret_cast<const char *>(objects.mainForm->flashBuffer->data()), size);
    }
    // The texts of the boxes shown, one a line.
    std::string allBoxTexts() const
    {
        // Warnings are included, unlike in boxTexts(). Comparing the result with a single text
        // therefore also shows that no other box came up.
        QStringList texts;
        for (const TMessageFormRequest &box : boxes)
            texts << box.text;
        return texts.join(u'\n').toStdString();
    }
    // The file name of a model's firmware as the maker names it: the
    // pager's firmware name, a blank, the version.
    static QString firmwareName(TSoftMode model, const char *ending)
    {
        return QString::fromLatin1(softModeShortNames[model]) + QStringLiteral(" 3.21.") + QLatin1String(ending);
    }

    std::unique_ptr<SimulatedBootloader> bootloader;
    // Program flash and boot section together, in bytes; 0 until pagerWithBootloader() has run.
    int flashBytes = 0;
    QTimer logoWindowTimer;
    QList<TlogoForm *> answered;
    int logoWindowsShown = 0;
};

// --- The upgrade ---------------------------------------------------------------------------------

TEST_F(SoftFileCommands, UpgradeWithANewFileWritesTheFirmwareWithItsNewLogoIntoThePager)
{
    SmallImage image; // model 3: one logo of 120 x 32
    form().selectSoftMode(image.model, false);
    // The area up to 0x3FF holds 512 bytes and the logo takes 480, so the last 32 bytes must keep
    // what the firmware has there.
    constexpr quint32 logoStart = 0x200;
    const QString firmware = firmwareFile(image, logoStart, 0x3FF, firmwareName(image.model, "jovsoftrev3"));
    const QString logo = bitmapFile(QStringLiteral("logo.bmp"), monochromeBitmap(120, 32, diagonal));
    // The file dialogs take these from the front: first the firmware, then the bitmap for the logo
    // window.
    chosenFiles = {firmware, logo};
    // During an upgrade the cancel button is shown but disabled; the builder's test further down
    // expects it hidden.
    onLogoWindow([](TlogoForm &window) {
        EXPECT_TRUE(window.cancelBtn->isVisible());
        EXPECT_FALSE(window.cancelBtn->isEnabled());
        window.yesBtn->click();
        window.okBtn->click();
    });
    pagerWithBootloader(image);

    ASSERT_TRUE(execute("updateFlashWithFileAction"));
    // Runs the event loop until the serial machine is at rest and the commands are released. The
    // flash can be compared only after that.
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(logoWindowsShown, 1);
    ASSERT_EQ(allBoxTexts(), getApplicationString(103).toStdString());
    EXPECT_EQ(form().softFileName, firmwareName(image.model, "jovsoftrev3"));
    EXPECT_TRUE(module().action(QStringLiteral("updateFlashAction"))->isEnabled());
    EXPECT_FALSE(form().selectedSoftName.isEmpty());
    // Loading also remembers the file's folder for this model, where the next file dialog starts.
    EXPECT_EQ(readModeSoftPath(image.model, QString()), files.absolutePath());

    // The pager's flash: the file's bytes, its logo area replaced by the
    // bitmap packed by the rule.
    QByteArray expected = image.bytes();
    // Bytes that the file does not fill are expected as 0xFF, the value of erased flash.
    expected.append(QByteArray(flashBytes - expected.size(), char(0xFF)));
    // As many bytes go in as come out, so what follows the logo keeps its place.
    expected.replace(int(logoStart), 480, logoBytesOf(120, 4, diagonal));
    const QByteArray flash = bootloader->flash();
    // Checked apart from the rest, so a wrongly packed logo shows up as such in the failure.
    EXPECT_EQ(flash.mid(int(logoStart), 480), logoBytesOf(120, 4, diagonal));
    // The comparison stops where the boot section starts; the firmware file does not describe what
    // lies there.
    EXPECT_EQ(flash.left(image.flashKiB * 1024), expected.left(image.flashKiB * 1024));
    EXPECT_EQ(bootloader->mark().size(), 6);

    // The loaded file again, from the update button: no logo step.
    boxes.clear();
    // The program's buffer already holds the new logo, so the flash must come out the same. The
    // window count was not reset: still 1 means that no second window came.
    ASSERT_TRUE(execute("updateBtnAction"));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(logoWindowsShown, 1);
    EXPECT_EQ(allBoxTexts(), getApplicationString(103).toStdString());
    EXPECT_EQ(bootloader->flash().left(image.flashKiB * 1024), expected.left(image.flashKiB * 1024));
}

TEST_F(SoftFileCommands, TheFirmwareKeepsItsLogosWithoutTheLogoWindowOrWhenItIsLeftWithoutOK)
{
    // The bitmap is on offer in both cases, yet the pager must end up with the firmware's own
    // bytes: once because the option suppresses the window, once because the window is left
    // without OK.
    SmallImage image;
    form().selectSoftMode(image.model, false);
    const QString firmware = firmwareFile(image, 0x200, 0x3FF, firmwareName(image.model, "JOVsoftrev3"));
    const QString logo = bitmapFile(QStringLiteral("logo.bmp"), monochromeBitmap(120, 32, diagonal));
    pagerWithBootloader(image);
    QByteArray expected = image.bytes();
    // Filled up to the program flash only, so it can be compared below without cutting it.
    expected.append(QByteArray(image.flashKiB * 1024 - expected.size(), char(0xFF)));

    struct Case
    {
        const char *name;
        bool noLogoUpdate;
        int windows;
    };
    for (const Case &c : {Case{"noLogoUpdate", true, 0}, Case{"closedWithoutOK", false, 1}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same pager, so what they depend on is set anew for each. The last
        // case leaves the option off.
        globalOptions[goNoLogoUpdate] = c.noLogoUpdate;
        logoWindowsShown = 0;
        boxes.clear();
        // With the option on, the bitmap is never asked for and stays in the list; assigning the
        // list anew drops it.
        chosenFiles = {firmware, logo};
        onLogoWindow([](TlogoForm &window) {
            window.yesBtn->click(); // replaced, then left with the close button
            window.closeSpeedButton->OnButtonClick(window.closeSpeedButton);
        });
        ASSERT_TRUE(execute("updateFlashWithFileAction"));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(logoWindowsShown, c.windows);
        EXPECT_EQ(allBoxTexts(), getApplicationString(103).toStdString());
        EXPECT_EQ(bootloader->flash().left(image.flashKiB * 1024), expected);
    }
}

TEST_F(SoftFileCommands, AModifiedPersonalisationKeptByTheUserStopsTheUpgrade)
{
    SmallImage image;
    form().selectSoftMode(image.model, false);
    chosenFiles = {firmwareFile(image, 0x200, 0x3FF, QStringLiteral("v3r2.JOVsoftrev3"))};
    // The unsaved change is what makes the command ask before it goes on.
    form().persoModified = true;
    // Hides the fixture's queue of the same name: here it counts boxes. The hook below answers No
    // to each of them in place of the fixture.
    int answers = 0;
    setMessageFormHook([&](TmessageForm &, const TMessageFormRequest &) {
        ++answers;
        return int(mrNo);
    });
    // The command counts as executed even though the user's No ends it early.
    ASSERT_TRUE(execute("updateFlashWithFileAction"));
    EXPECT_EQ(answers, 1);
    // Each file dialog would have added its folder here, so an empty list shows that the upgrade
    // stopped before asking for a file.
    EXPECT_TRUE(dialogFolders.isEmpty()) << "no file asked for";
    EXPECT_EQ(objects.serialModule->RXFctMachine()->etat(), ERepos);
    EXPECT_TRUE(form().softFileName.isEmpty());
}

// --- Loading -------------------------------------------------------------------------------------

TEST_F(SoftFileCommands, ProductIdentifiersAcceptedForTheModelInUse)
{
    struct Case
    {
        int model;
        quint32 id;
        bool accepted;
    };
    // Product identifiers are not model numbers: model 4 takes 18 and 5 but refuses 4. One
    // identifier can also fit several models, as 19 does for 16 and 12, while 15 refuses it.
    const Case cases[] = {
        {4, 18, true},  {4, 5, true},   {4, 4, false},  {3, 12, true},  {3, 1, true},   {1, 13, true},
        {1, 3, true},   {2, 14, true},  {16, 19, true}, {16, 22, true}, {12, 19, true}, {15, 19, false},
        {3, 2, false},  {24, 25, true}, {24, 26, false},
    };
    for (const Case &c : cases) {
        form().selectSoftMode(TSoftMode(c.model), false);
        // Makes sure that the model was really taken; otherwise the identifier would be tested
        // against another one.
        ASSERT_EQ(int(form().currentSoftMode()), c.model);
        EXPECT_EQ(form().softRev2FileTestId(nullptr, c.id), c.accepted) << c.model << " " << c.id;
    }
    // Identifier 10 fits every model.
    for (const int model : {1, 3, 4, 10, 12, 15, 16, 17, 24, 29}) {
        form().selectSoftMode(TSoftMode(model), false);
        EXPECT_TRUE(form().softRev2FileTestId(nullptr, 10)) << model;
    }
    form().selectSoftMode(SMVorlo3r2, false);
    EXPECT_TRUE(form().softFileTestCpuName(nullptr, QString::fromLatin1(softModeCPUSignatures[SMVorlo3r2])));
    // The processor name has to match in case too: the same signature in small letters is refused.
    EXPECT_FALSE(form().softFileTestCpuName(nullptr, QString::fromLatin1(softModeCPUSignatures[SMVorlo3r2]).toLower()));
}

TEST_F(SoftFileCommands, LoadingAChosenFileAcceptsOnlyFirmwareFilesThatFitTheModel)
{
    SmallImage image;
    form().selectSoftMode(image.model, false);
    // The small letters in the ending are deliberate: the file dialog's path must accept them as
    // well.
    const QString good = firmwareFile(image, 0x200, 0x3FF, QStringLiteral("x.jovsoftrev2"));
    fixture::App other = image.app();
    // The document is well formed and describes the same image, so it is the identifier that must
    // get it refused.
    other.id = QStringLiteral("4");
    fixture::File otherDocument;
    otherDocument.apps = {other};
    const QString otherModel = files.filePath(QStringLiteral("other.JOVsoftrev3"));
    ASSERT_TRUE(fixture::writeFile(otherModel, fixture::text(otherDocument)));
    const QString broken = files.filePath(QStringLiteral("broken.JOVsoftrev3"));
    // Cut off in the middle of a tag, so the XML cannot be parsed.
    ASSERT_TRUE(fixture::writeFile(broken, "<?xml version=\"1.0\"?><JOV><so"));
    const QString text = files.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(fixture::writeFile(text, "x"));

    struct Case
    {
        const char *name;
        QString file;
        int text; // 0: loaded without a box
    };
    // The number tells the refusals apart: 78 for the ending, 67 for a file that is not there, 68
    // for content that is invalid or made for another model. "otherEnding" comes right after the
    // successful load, whose enabled update command it must leave as it is.
    const Case cases[] = {
        {"lowerCaseEnding", good, 0},
        {"otherEnding", text, 78},
        {"missing", files.filePath(QStringLiteral("gone.JOVsoftrev3")), 67},
        {"invalid", broken, 68},
        {"otherModel", otherModel, 68},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // A known name beforehand shows whether a refusal kept or cleared it.
        form().setSoftFileName(QStringLiteral("before.JOVsoftrev3"));
        chosenFiles = {c.file};
        // With an empty name loadSoft() asks through the file dialog, which takes the file from
        // chosenFiles.
        const bool loaded = form().loadSoft(false, QString());
        EXPECT_EQ(loaded, c.text == 0);
        if (c.text == 0) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(form().softFileName, QStringLiteral("x.jovsoftrev2"));
            EXPECT_TRUE(module().action(QStringLiteral("updateFlashAction"))->isEnabled());
            // The first bytes show that the content reached the program's buffer, not just the
            // name.
            EXPECT_EQ(programFlash(8), image.bytes().left(8));
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, getApplicationString(c.text));
        EXPECT_EQ(boxes[0].msgDlgType, mtError);
        // A refused name loads nothing and keeps the loaded file.
        EXPECT_EQ(form().softFileName.isEmpty(), c.text != 78);
        // Once a file with an accepted ending fails to load, there is no firmware left to send and
        // the command goes off.
        EXPECT_EQ(module().action(QStringLiteral("updateFlashAction"))->isEnabled(), c.text == 78);
    }
    // The dialog starts in the model's last firmware folder.
    EXPECT_EQ(dialogFolders.last(), files.absolutePath());
    // A cancelled dialog loads nothing and shows nothing.
    boxes.clear();
    // With nothing to choose, the dialog hook reports a cancelled dialog.
    chosenFiles.clear();
    EXPECT_FALSE(form().loadSoft(true, QString()));
    EXPECT_TRUE(boxes.isEmpty());
}

// --- The distributor builder ------------------------------------------------------------------------

TEST(SoftFileNameWithLogo, KeepsTheFolderAndTheRevision)
{
    // The ending is matched with its capitals: "b.jovsoftrev3" counts as a plain name and gets a
    // whole new ending. With two endings the name is cut at the first, and rev2 decides the
    // revision. Other dots and blanks stay in the name.
    const struct
    {
        const char *loaded;
        const char *built;
    } cases[] = {
        {"/f/a.JOVsoftrev2", "/f/a with logo.JOVsoftrev2"},
        {"/f/a.JOVsoftrev3", "/f/a with logo.JOVsoftrev3"},
        {"/f/b.jovsoftrev3", "/f/b.jovsoftrev3 with logo.JOVsoftrev3"},
        {"/f/c.JOVsoftrev2.JOVsoftrev3", "/f/c with logo.JOVsoftrev2"},
        {"/f/v 1.2.JOVsoftrev3", "/f/v 1.2 with logo.JOVsoftrev3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(softFileNameWithLogo(QString::fromUtf8(c.loaded)), QString::fromUtf8(c.built));
}

TEST_F(SoftFileCommands, TheBuilderWritesAFileWithTheNewSecondLogoAndTheOriginalMainLogo)
{
    SmallImage image;
    image.model = SMVorloVesk; // logos of 96 x 72 and 96 x 48
    // The two logos end at byte 1695, so both lie within the 2048 bytes that the image fills.
    image.usedBytes = 2048;
    form().selectSoftMode(image.model, false);
    ASSERT_EQ(form().Vorlo->EEPROM()->logosDefined(), 2);
    constexpr quint32 logoStart = 0x100;
    // Width times bands of 8 rows: 864 bytes for 72 rows and 576 for 48.
    constexpr int mainBytes = 96 * 9, secondBytes = 96 * 6;
    // The area fits both logos exactly: 1440 bytes from 0x100, with the last byte at 0x69F.
    const QString firmware = firmwareFile(image, logoStart, logoStart + mainBytes + secondBytes - 1,
                                          QStringLiteral("vesk.JOVsoftrev3"));
    const QString logo = bitmapFile(QStringLiteral("second.bmp"), monochromeBitmap(96, 48, diagonal));
    chosenFiles = {firmware, logo};
    // yesBtn2 replaces the second logo only; the main one is not touched, and the file must keep
    // it.
    onLogoWindow([](TlogoForm &window) {
        EXPECT_TRUE(window.cancelBtn->isHidden());
        window.yesBtn2->click();
        window.okBtn->click();
    });
    // No pager takes part, so the result is checked at once, without waitIdle().
    ASSERT_TRUE(execute("insertLogoInSoftAction"));
    EXPECT_EQ(logoWindowsShown, 1);
    const QString built = files.filePath(QStringLiteral("vesk with logo.JOVsoftrev3"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, getApplicationString(71) + QStringLiteral(" :\n") + built);
    EXPECT_EQ(boxes[0].msgDlgType, mtInformation);

    // The new file loads with the second logo replaced, the main one kept.
    TVorloSoftFile reader;
    TFlashBuffer flash;
    TSoftFileError error = XSF_OK;
    // The built file is read back with the program's own reader, so it must also be a file that
    // the program accepts.
    ASSERT_TRUE(reader.load(built, flash.data(), quint32(flash.size()), error));
    const QByteArray bytes(reinterpret_cast<const char *>(flash.data()), 4096);
    EXPECT_EQ(bytes.mid(logoStart, mainBytes), image.bytes().mid(logoStart, mainBytes));
    // The second logo starts right behind the main one, at logoStart + 864.
    EXPECT_EQ(bytes.mid(logoStart + mainBytes, secondBytes), logoBytesOf(96, 6, diagonal));
    EXPECT_EQ(bytes.left(logoStart), image.bytes().left(logoStart));
}

TEST_F(SoftFileCommands, TheBuilderWritesNothingWithoutALogoAreaOrANewLogo)
{
    // A logo area too small for the model's logos is one: the builder
    // names the size of the logo that it cannot take.
    const QString tooSmallFor120x32 = formatText(getApplicationString(88), {120, 32});
    const QString tooSmallFor96x48 = formatText(getApplicationString(88), {96, 48});
    struct Case
    {
        const char *name;
        TSoftMode model;
        quint32 logoStart, logoEnd;
        QString text;
        int windows;
    };
    // An area that starts and ends at the same address counts as none. For the second logo the
    // area has 1439 bytes, one less than the 1440 needed, which fixes the limit exactly. Only the
    // last case gets as far as the window, where OK without a new picture is refused.
    const Case cases[] = {
        {"noLogoArea", SMVorlo3r2, 0, 0, getApplicationString(96), 0},
        {"emptyLogoArea", SMVorlo3r2, 0x200, 0x200, getApplicationString(96), 0},
        {"areaTooSmallForTheLogo", SMVorlo3r2, 0x200, 0x2FF, tooSmallFor120x32, 0},
        {"areaTooSmallForTheSecondLogo", SMVorloVesk, 0x100, 0x100 + 96 * 9 + 96 * 6 - 2, tooSmallFor96x48, 0},
        {"logoUnchanged", SMVorlo3r2, 0x200, 0x3FF, getApplicationString(97), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmallImage image;
        image.model = c.model;
        image.usedBytes = 2048;
        form().selectSoftMode(image.model, false);
        boxes.clear();
        logoWindowsShown = 0;
        chosenFiles = {firmwareFile(image, c.logoStart, c.logoEnd, QStringLiteral("f.JOVsoftrev3"))};
        // Confirms without choosing a picture. In the cases that expect no window this must not
        // run, which the count shows.
        onLogoWindow([](TlogoForm &window) { window.okBtn->click(); });
        ASSERT_TRUE(execute("insertLogoInSoftAction"));
        EXPECT_EQ(logoWindowsShown, c.windows);
        ASSERT_EQ(boxes.size(), 1) << allBoxTexts();
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].msgDlgType, mtError);
        // All cases share the folder and the file name, so a file built by one of them would still
        // be found here in the next.
        EXPECT_FALSE(QFile::exists(files.filePath(QStringLiteral("f with logo.JOVsoftrev3"))));
    }
}

TEST_F(SoftFileCommands, ALogoAreaTooSmallForTheModelsLogoIsToldAndTheUpgradeKeepsTheFirmwaresLogo)
{
    // Model 3's logo (120 x 32, 480 bytes) in a logo area of 256 bytes: the
    // logo window would write over what follows the area. The user who
    // asked for the logo step is told why it does not come; the firmware
    // goes to the pager with its own bytes.
    SmallImage image;
    form().selectSoftMode(image.model, false);
    const QString firmware = firmwareFile(image, 0x200, 0x2FF, firmwareName(image.model, "JOVsoftrev3"));
    pagerWithBootloader(image);
    QByteArray expected = image.bytes();
    expected.append(QByteArray(image.flashKiB * 1024 - expected.size(), char(0xFF)));
    // One box holds both texts: the size of the logo that does not fit, and below it text 92.
    const QString why = formatText(getApplicationString(88), {120, 32}) + u'\n' + getApplicationString(92);
    for (const bool noLogoUpdate : {false, true}) {
        SCOPED_TRACE(noLogoUpdate ? "noLogoUpdate" : "logo update");
        globalOptions[goNoLogoUpdate] = noLogoUpdate;
        logoWindowsShown = 0;
        boxes.clear();
        // No bitmap is offered, since the logo window must not open in either pass.
        chosenFiles = {firmware};
        onLogoWindow([](TlogoForm &window) { window.okBtn->click(); });
        ASSERT_TRUE(execute("updateFlashWithFileAction"));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(logoWindowsShown, 0);
        QStringList texts;
        for (const TMessageFormRequest &box : boxes)
            texts << box.text;
        // (Without the logo step nothing is said.)
        const QStringList told = noLogoUpdate ? QStringList{getApplicationString(103)}
                                              : QStringList{why, getApplicationString(103)};
        // Compares the order as well: the warning has to come before the closing message of the
        // upgrade.
        EXPECT_EQ(texts, told);
        // The comparison above does not end the test when it fails, so the list may be empty here,
        // and boxes[0] must not be read then.
        if (!noLogoUpdate && !boxes.isEmpty()) {
            EXPECT_EQ(boxes[0].msgDlgType, mtWarning);
        }
        EXPECT_EQ(bootloader->flash().left(image.flashKiB * 1024), expected);
    }
    // The last pass leaves the option on, and globalOptions is not a member of the fixture that
    // would go with it.
    globalOptions[goNoLogoUpdate] = false;
}

TEST_F(SoftFileCommands, SaveSoftReportsAFileThatCannotBeWritten)
{
    SmallImage image;
    form().selectSoftMode(image.model, false);
    // Given a path, loadSoft() opens no dialog. It fills both the module's file object and the
    // flash buffer, which saveSoft() needs together.
    ASSERT_TRUE(form().loadSoft(false, firmwareFile(image, 0x200, 0x3FF, QStringLiteral("s.JOVsoftrev3"))));
    TVorloSoftFile &file = *module().VorloSoftFile;
    // The folder "no/such" does not exist, so the file cannot be created there.
    EXPECT_FALSE(form().saveSoft(&file, form().flashBuffer->data(), files.filePath(QStringLiteral("no/such/x.JOVsoftrev3")),
                                 flashBufferSize));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, getApplicationString(70));
    // No name: "Test" and the file's name beside it.
    boxes.clear();
    EXPECT_TRUE(form().saveSoft(&file, form().flashBuffer->data(), QString(), flashBufferSize));
    // The last letter of "Tests" is the name of the loaded file, s.JOVsoftrev3, put directly
    // behind "Test".
    EXPECT_TRUE(QFile::exists(files.filePath(QStringLiteral("Tests.JOVsoftrev3"))));
}

} // namespace
