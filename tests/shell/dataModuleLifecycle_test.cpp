// The data module's port and device objects, its log lines, its end, and
// its small helpers (version parts, glyph colours, language files).
#include "dataModuleFixture.h"

#include "controls/glyphColors.h"
#include "link/SerialVorlo.h"
#include "link/VorloSoftFile.h"
#include "link/vorlo.h"
#include "support/serialLogText.h"

#include <QImage>
#include <gtest/gtest.h>

using shelltest::DataModuleTest;

namespace {

// Checks that construction yields one configured but closed port, and that the four device objects
// point to that same port, so a change to it reaches them all.
TEST_F(DataModuleTest, TheFourDeviceObjectsShareTheCradlePort)
{
    TmainDataModule &dm = create();
    TSerialVorlo *port = dm.serialPort;
    // Stops the test here on a null port, since the following checks dereference it.
    ASSERT_NE(port, nullptr);
    // The two numberings differ by one: numPort() counts from 0 where COM() counts from 1.
    EXPECT_EQ(port->numPort(), 0);
    EXPECT_EQ(port->COM(), 1);
    EXPECT_EQ(port->baudRate(), 57600u);
    EXPECT_EQ(port->parite(), SansPar);
    EXPECT_EQ(port->nbreBits(), b8);
    EXPECT_EQ(port->stopBits(), stop1);
    EXPECT_FALSE(port->RtsCts() || port->DtrDsr() || port->XonXoff());
    EXPECT_EQ(port->RXPriority(), tpTimeCritical);
    EXPECT_FALSE(port->opened());

    // Each device is paired with the mode number it must hold after construction.
    const QList<QPair<TVorlo *, int>> devices = {
        {dm.Vorlo_ATMega, 3}, {dm.Vorlo_ATXMega, 10}, {dm.VorloWPF_AS, 17}, {dm.Vorlo_STM32, 24}};
    for (const auto &[vorlo, model] : devices) {
        ASSERT_NE(vorlo, nullptr);
        EXPECT_EQ(vorlo->serialPort(), port) << model;
        EXPECT_EQ(int(vorlo->softMode()), model);
    }
    EXPECT_EQ(dm.VorloSoftFile->softMode(), 0);

    // Several models can share one device object: the last two checks give different models and
    // expect the same pointer.
    EXPECT_EQ(dm.vorloForModel(SMVorlo3r2), dm.Vorlo_ATMega);
    EXPECT_EQ(dm.vorloForModel(SMVorloWPFAS), dm.VorloWPF_AS);
    EXPECT_EQ(dm.vorloForModel(SMVorloIOTFlex), dm.Vorlo_STM32);
    EXPECT_EQ(dm.vorloForModel(SMVorlo3_128_3G), dm.Vorlo_ATXMega);
    EXPECT_EQ(dm.vorloForModel(SMVorloVeskFAS), dm.Vorlo_ATXMega);
}

TEST_F(DataModuleTest, ThePortStatusFollowsTheCradlePort)
{
    TmainDataModule &dm = create();
    QList<QPair<bool, int>> status;
    // Connected after create(), so reports sent during construction are not in the list. The
    // lambda runs directly within the signal, which lets the list be checked right after close().
    QObject::connect(&dm, &TmainDataModule::serialPortStatusChanged,
                     [&status](bool shown, int comNumber) { status.append({shown, comNumber}); });
    dm.serialPort->close(); // closing always reports
    // Exactly one report is expected, with number 0 when the port is not shown, although COM() is
    // 1.
    EXPECT_EQ(status, (QList<QPair<bool, int>>{{false, 0}}));
}

TEST_F(DataModuleTest, TheSerialLogHasTheStartAndCloseLines)
{
    // Switched on before create(), because the start line is logged while the module is being
    // constructed.
    serialLogSwitch = true;
    // The destructor turns the log off again even when an ASSERT leaves the test early, so later
    // tests do not inherit it.
    struct Reset {
        ~Reset() { serialLogSwitch = false; }
    } reset;

    bool released = false;
    // Set after construction and expected to run when the module is destroyed; the local flag
    // outlives that reset.
    create().releaseKeyFileInProgress = [&released] { released = true; };
    module.reset();
    EXPECT_TRUE(released);
    const QStringList messages = jovtest::serialLogMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.first(), "JOVpagers : start");
    EXPECT_TRUE(messages.contains("Close application"));

    // Built by hand because create() sets no title. With a title, the start line shows it first
    // and puts the program name in brackets.
    TmainDataModuleSetup setup;
    setup.programFolder = programDir.path();
    setup.applicationTitle = "Personnalisation des pagers";
    module = std::make_unique<TmainDataModule>(setup);
    EXPECT_TRUE(jovtest::serialLogMessages().contains("Personnalisation des pagers (JOVpagers) : start"));
}

TEST_F(DataModuleTest, TheDataFolderExists)
{
    TmainDataModule &dm = create();
    // The path must lie inside the temporary home, which keeps the test away from the user's own
    // data folder.
    EXPECT_TRUE(dm.dataFolder().startsWith(env.path()));
    EXPECT_TRUE(dm.dataFolder().endsWith("JOVWORKS/JOVpagers"));
    EXPECT_TRUE(QDir(dm.dataFolder()).exists());
}

TEST(DataModuleValues, CompareVersionPart)
{
    struct Case {
        const char *text;
        int reference;
        int expected;
    };
    // The results agree with a signed 16-bit comparison in which unreadable text counts as 0.
    // There 65535 is -1, so "7" and "x" are both greater than it, and "70000" wraps to 70000 -
    // 65536 = 4464, equal to its reference.
    const Case cases[] = {
        {"3", 3, 0},     {"4", 3, 1},      {"2", 3, -1},     {"x", 3, -1},   {"", 3, -1},
        {"7", 65535, 1}, {"65535", 65535, 0}, {"x", 65535, 1}, {"70000", 4464, 0}, {"-1", 3, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TmainDataModule::compareVersionPart(QString::fromLatin1(c.text), quint16(c.reference)), c.expected)
            << c.text << " vs " << c.reference;
}

TEST(DataModuleValues, LanguageFileNames)
{
    // A folder with or without a final slash gives a single separator, and a language number
    // outside the known ones gives an empty name.
    EXPECT_EQ(TmainDataModule::languageFileName("/opt/jov", 0), "/opt/jov/JOVpagers_FR.languagedll");
    EXPECT_EQ(TmainDataModule::languageFileName("/opt/jov/", 3), "/opt/jov/JOVpagers_DE.CH.languagedll");
    EXPECT_EQ(TmainDataModule::languageFileName("/opt/jov", 6), QString());
}

QImage twoColourImage()
{
    // This format stores colour and alpha separately, so the fully transparent pixel keeps its
    // white; a premultiplied format would lose it.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(10, 20, 30));
    image.setPixel(0, 1, qRgba(255, 255, 255, 0)); // transparent white
    image.setPixel(1, 1, qRgb(1, 2, 3));
    return image;
}

TEST(GlyphColours, EachRoutineChangesOnlyItsPixels)
{
    // The routines change the image in place, so a new one is made before each.
    QImage image = twoColourImage();
    modifyColorBitmap(image, QColor(10, 20, 30), QColor(200, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));

    image = twoColourImage();
    // White is matched by colour whatever the alpha, so the transparent white pixel is recoloured
    // too and stays transparent.
    modifyWhiteColorBitmap(image, QColor(0, 0, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(0, 1), qRgba(0, 0, 255, 0)); // the alpha is kept
    EXPECT_EQ(image.pixel(1, 0), qRgb(10, 20, 30));

    image = twoColourImage();
    // The opposite choice: both non-white pixels take the one new colour, whatever they were, and
    // white stays.
    modifyNoWhiteColorBitmap(image, QColor(0, 128, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 128, 0));

    image = twoColourImage();
    // White becomes light grey, 0xC0 in each channel, while the other colour is left as it was.
    TmainDataModule::JOVPopupMenuGrayedBitmap(image);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(10, 20, 30));
}

} // namespace
