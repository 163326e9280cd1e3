// The about box: its version line, branding and logo, the history window
// and the mode-switch gesture.
#include "dataModuleFixture.h"
#include "processFor.h"

#include "shell/aboutForm.h"
#include "controls/SimiliBtnFrame.h"
#include "shell/shellPictures.h"
#include "shell/startApplication.h"
#include "shell/versionInfoForm.h"
#include "platform/programVersion.h"
#include "services/switches.h"
#include "support/messageBoxes.h"
#include "texts/applicationName.h"
#include "texts/linuxTexts.h"
#include "services/plugins.h"
#include "support/userInput.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using jovtest::MessageBoxAnswerer;

namespace {

// Builds about boxes against a temporary program folder and checks what they show and what clicks
// on them do. A test first writes the branding, logo or history files it needs, then calls box(),
// because the expected texts and pictures are read from the new box with no reload between. Clicks
// arrive as sent mouse events, as button clicks or as direct calls of the click handlers. The
// gesture's progress lives in program-wide variables that outlast a box, so the fixture zeroes
// them before and after each test and puts the branding texts back. Message boxes are answered by
// a scripted answerer that also records what was asked.
class AboutBoxTest : public shelltest::DataModuleTest
{
protected:
    void SetUp() override
    {
        savedName = applicationName;
        savedCompany = companyName;
        savedFolder = programFolder;
        // The closing slash is part of the value, because programFileWith() and the logo test
        // append file names to it directly.
        programFolder = programDir.path() + u'/';
        // These three hold the gesture's progress outside the box. Left over from another test,
        // they would let a gesture start half done, already armed or already spoilt.
        aboutClickStep = 0;
        modeSwitchArmed = false;
        aboutVersionClickState = 0;
        create();
    }
    void TearDown() override
    {
        applicationName = savedName;
        companyName = savedCompany;
        programFolder = savedFolder;
        aboutClickStep = 0;
        modeSwitchArmed = false;
        aboutVersionClickState = 0;
    }
    // The new box is built before reset() destroys the previous one, so both exist for a moment.
    // The fixture keeps ownership, and a pointer from an earlier call dangles once box() is called
    // again.
    TaboutForm *box()
    {
        form.reset(TmodelForm::create<TaboutForm>(nullptr));
        return form.get();
    }
    // Writing replaces a file of the same name, and the file is closed on return, so a box made
    // afterwards reads complete contents. A failed open ends only this helper, not the test that
    // called it.
    void programFileWith(const QString &name, const QByteArray &bytes)
    {
        QFile file(programFolder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::unique_ptr<TaboutForm> form;
    QString savedName, savedCompany, savedFolder;
};

// Sends a left press at the widget's centre, without a release, so it works only for widgets that
// act on the press. The event is handled before sendEvent() returns, and the caller can check the
// result at once.
void clickOn(QWidget *widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

} // namespace

TEST_F(AboutBoxTest, VersionLineAndMakerByDefault)
{
    const jov::platform::ProgramVersion &version = jov::platform::programVersion();
    TaboutForm *about = box();
    // The expected text is built from the running program's own version, so a version change does
    // not break the test. A patch number of 7, for example, must end the line with "build 7".
    EXPECT_EQ(about->versionLabel->text(),
              QStringLiteral("v %1   build %2").arg(jov::platform::fileVersionText(version)).arg(version.patch));
    // The box is never shown in this test, so isVisible() would be false for its labels in any
    // case; isHidden() tells whether the label itself was hidden.
    EXPECT_FALSE(about->copyrightLabel->isHidden());
    EXPECT_EQ(about->companyLabel1->text(), QStringLiteral("JOVWORKS"));
    EXPECT_FALSE(about->webLabel->text().isEmpty());
    // The history button sits 10 pixels right of the version.
    EXPECT_EQ(about->versionInfosBtn->x(), about->versionLabel->geometry().right() + 1 + 10);
}

TEST_F(AboutBoxTest, NoTextUnderTheButtonsOrBeyondTheBox)
{
    // With the longest branding texts a distributor may give, every label's
    // text stays inside the box and clear of the buttons.
    programFileWith(QStringLiteral("default.inidll"),
                    "[company]\nname=Acme Distribution Europe\naddress1=12 avenue des Champs\n"
                    "address2=Zone industrielle\naddress3=75000 Paris\naddress4=France\n"
                    "web=https://www.acme-distribution.example\n");
    TaboutForm *about = box();
    // Shown by hand so that the layout is checked with both buttons in place, whatever plug-ins
    // the installation has.
    about->pluginsBtn->show();
    about->show();
    const QRect inside(0, about->CaptionPanel ? about->CaptionPanel->height() : 0, about->width(), about->height());
    for (QLabel *label : about->findChildren<QLabel *>()) {
        // Only direct children of the box are measured, because geometry() is relative to the
        // parent and a nested label could not be compared with the box or its buttons.
        if (!label->isVisibleTo(about) || label->text().isEmpty() || label->parentWidget() != about)
            continue;
        // The place the text itself takes, which may be smaller or larger than the label. A text
        // 60 wide, right-aligned in a label at x 10 and 200 wide, starts at x 150; one wider than
        // the label sticks out and fails the first check below.
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                                               label->fontMetrics().size(0, label->text()), label->geometry());
        const std::string name = label->objectName().toStdString();
        EXPECT_TRUE(label->geometry().contains(text)) << name << " cut";
        EXPECT_TRUE(inside.contains(text)) << name << " beyond the box";
        for (QPushButton *button : {about->closeBtn, about->pluginsBtn})
            EXPECT_FALSE(text.intersects(button->geometry())) << name << " under " << button->objectName().toStdString();
    }
    EXPECT_LE(about->closeBtn->geometry().bottom(), about->height());
}

TEST_F(AboutBoxTest, APlainBoxWithoutBorderAlwaysOnTopCentredOnTheMainWindow)
{
    // The main window somewhere on the screen; the box the about command
    // shows over it has no caption bar, no caption buttons and no edges to
    // resize by.
    QWidget mainWindow;
    mainWindow.setGeometry(40, 30, 900, 700);
    mainWindow.show();
    struct Seen
    {
        // The four flags about borders and staying on top start at the opposite of what is
        // expected, so a value that was never filled in cannot pass.
        bool found = false, captionBar = true, stayOnTop = false, frameless = false, resizeZone = true;
        QString caption;
        QPoint centre;
    } seen;
    // showAboutBox() does not return until the box is closed, so the box has to be examined from a
    // timer that fires inside its event loop.
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *about = qobject_cast<TaboutForm *>(window);
            // Skips other top-level windows, and about boxes that exist but are not running
            // modally.
            if (!about || !about->isShowingModal())
                continue;
            seen.found = true;
            seen.captionBar = about->CaptionPanel->isVisible() || about->closeSpeedButton->isVisible();
            seen.stayOnTop = about->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            seen.frameless = about->windowFlags().testFlag(Qt::FramelessWindowHint);
            // Both opposite corners are probed just inside the edge, where a resizable window
            // would report a border zone.
            seen.resizeZone = about->nonClientHitTest(QPoint(1, 1)) != TBorderZone::None
                              || about->nonClientHitTest(QPoint(about->width() - 2, about->height() - 2))
                                     != TBorderZone::None;
            seen.caption = about->Caption();
            seen.centre = about->frameGeometry().center();
            // The timer stops before the click, as the values are complete and another look could
            // meet a box that is closing. The click then lets showAboutBox() return.
            look.stop();
            about->closeBtn->click();
        }
    });
    look.start();
    showAboutBox(true, &mainWindow);
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.captionBar);
    EXPECT_TRUE(seen.stayOnTop);
    EXPECT_TRUE(seen.frameless);
    EXPECT_FALSE(seen.resizeZone);
    EXPECT_EQ(seen.caption, QStringLiteral("A propos"));
    const QPoint off = seen.centre - mainWindow.frameGeometry().center();
    // One pixel of difference is allowed because QRect::center() rounds to whole pixels: a span
    // from 40 to 939 has its middle at 489.5 and gives 489.
    EXPECT_LE(std::abs(off.x()), 1) << off.x();
    EXPECT_LE(std::abs(off.y()), 1) << off.y();
}

TEST_F(AboutBoxTest, TestModeMarkStartsTheGestureLikeThePicture)
{
    const bool savedTestMode = testMode;
    testMode = false;
    // isVisibleTo() tells whether the mark would appear if the box were shown, which it is not
    // here. form.get() is evaluated after box(), so it is already the new box.
    EXPECT_FALSE(box()->ImageTest->isVisibleTo(form.get()));
    testMode = true;
    TaboutForm *about = box();
    EXPECT_TRUE(about->ImageTest->isVisibleTo(about));
    EXPECT_FALSE(about->ImageTest->geometry().intersects(about->Image1->geometry()));
    // The test-mode mark takes the place of Image1 as the first step; the second and third steps
    // are the usual ones. The casts give the list a single element type.
    for (QWidget *picture : {static_cast<QWidget *>(about->ImageTest), static_cast<QWidget *>(about->vorloImage),
                             static_cast<QWidget *>(about->Image2)})
        clickOn(picture);
    EXPECT_TRUE(modeSwitchArmed);
    // This fixture's TearDown() does not restore testMode. An assertion that left the test before
    // this line would skip the restore, which is why the checks above only use EXPECT.
    testMode = savedTestMode;
}

TEST_F(AboutBoxTest, DistributorBrandingAndLogo)
{
    programFileWith(QStringLiteral("default.inidll"),
                    "[software]\nname=PagerTool\n[company]\nname=Acme\naddress1=1 rue A\nweb=https://acme.example\n");
    // Half the expected size in both directions, so that neither side matches and the logo must be
    // turned down.
    const QSize size = TaboutForm::pictureSize();
    QImage wrong(size.width() / 2, size.height() / 2, QImage::Format_RGB32);
    wrong.fill(Qt::red);
    ASSERT_TRUE(wrong.save(programFolder + QStringLiteral("logo.jpg"), "JPEG"));

    TaboutForm *about = box();
    EXPECT_EQ(about->nameLabel->text(), QStringLiteral("PagerTool"));
    EXPECT_EQ(about->companyLabel1->text(), QStringLiteral("Acme"));
    EXPECT_EQ(about->companyLabel2->text(), QStringLiteral("1 rue A"));
    // The branding file gives only the first address line, so a label without a line of its own
    // must be empty and not keep a default text.
    EXPECT_EQ(about->companyLabel5->text(), QString());
    EXPECT_EQ(about->webLabel->text(), QStringLiteral("https://acme.example"));
    EXPECT_TRUE(about->copyrightLabel->isHidden());
    EXPECT_FALSE(about->decriptionLabel->text().contains(QStringLiteral("JOVWORKS")));
    // Sizes are compared and not pixels, since JPEG is lossy and a saved picture does not come
    // back exactly.
    EXPECT_NE(about->Image1->pixmap().size(), wrong.size()); // neither side matches: not shown

    // One fitting side is enough: this logo has the full width but a height of 30, and a box made
    // after it is saved shows it at that size.
    QImage right(size.width(), 30, QImage::Format_RGB32); // the width matches
    right.fill(Qt::blue);
    ASSERT_TRUE(right.save(programFolder + QStringLiteral("logo.jpg"), "JPEG"));
    EXPECT_EQ(box()->Image1->pixmap().size(), right.size());
}

TEST_F(AboutBoxTest, HistoryWindowInTheInterfaceLanguage)
{
    QString shown;
    // The hook receives the filled history window and supplies the modal result, so nobody has to
    // close it. The text is copied out inside the hook, while the window is certain to exist.
    const TversionInfoHook previous = setVersionInfoHook([&](TversionInfoForm &window) {
        shown = window.versionInfoMemo->toPlainText();
        return int(mrOk);
    });
    programFileWith(QStringLiteral("versionInfo_fr.rtf"), "{\\rtf1 Historique\\par v1}");
    TaboutForm *about = box();
    about->frenchInterface = true;
    about->versionInfosBtn->click();
    EXPECT_EQ(shown, QStringLiteral("Historique\nv1"));
    // The French file is still there, so the not-found text also proves that a missing language
    // does not fall back to another one.
    about->frenchInterface = false; // no "gb" file
    about->versionInfosBtn->click();
    EXPECT_EQ(shown, versionInfoNotFoundText());
    // The hook refers to the local variable shown, so it must be taken out before the test
    // returns.
    setVersionInfoHook(previous);
}

TEST_F(AboutBoxTest, GestureSwitchesTheModeOnceArmed)
{
    globalOptions[goFrenchFiremen] = true;
    {
        MessageBoxAnswerer boxes({mrYes});
        TaboutForm *about = box();
        // These three clicks in this order arm the gesture and turn the version line red. The
        // version and then the name, clicked once armed, bring up the question.
        about->Image1Click();
        about->vorloImageClick();
        about->Image2Click();
        EXPECT_TRUE(modeSwitchArmed);
        EXPECT_EQ(about->versionLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
        about->versionLabelClick();
        about->nameLabelClick();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().request.text, QStringLiteral("Passage en mode Export ?"));
        EXPECT_EQ(boxes.last().request.defaultBtn, TMDbtn_NoBtn);
        EXPECT_FALSE(globalOptions[goFrenchFiremen]);
        // After a yes the option is cleared and the current model is selected again, which applies
        // the new mode to the window.
        EXPECT_TRUE(host.calls.contains(QStringLiteral("selectSoftMode %1 0").arg(int(host.current))));
        EXPECT_EQ(about->ModalResult(), mrOk);
    }
    {
        // Armed for the rest of the run: a later box needs only the last two clicks.
        MessageBoxAnswerer boxes({mrNo});
        TaboutForm *about = box();
        about->nameLabelClick(); // out of order: nothing
        EXPECT_EQ(boxes.count(), 0);
        about->versionLabelClick(); // state -1 now: spoilt until reset by an answer
        about->nameLabelClick();
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST_F(AboutBoxTest, WrongFirstClickSpoilsTheGestureForTheRun)
{
    MessageBoxAnswerer boxes({mrYes});
    TaboutForm *about = box();
    // The second picture clicked first spoils the gesture. The correct sequence that follows at
    // once does not repair it, so the mode switch stays unarmed.
    about->vorloImageClick();
    about->Image1Click();
    about->vorloImageClick();
    about->Image2Click();
    EXPECT_FALSE(modeSwitchArmed);
    about = box(); // a new box does not restart it either
    about->Image1Click();
    about->vorloImageClick();
    about->Image2Click();
    about->versionLabelClick();
    about->nameLabelClick();
    EXPECT_FALSE(modeSwitchArmed);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AboutBoxTest, FrenchFiremenMarkIsItsOwnPictureNotTheTestModeMark)
{
    // Both pictures are brought to one format because images of different formats compare as
    // unequal, and the comparison below would then pass without proving anything.
    const QImage mark =
        box()->pompiersFrancaisImage->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(mark.isNull());
    const QImage testMark = testModePicture()
                                .scaled(mark.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_NE(mark, testMark);
    // The French colours: the test-mode mark has no blue at all.
    int blue = 0;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            const QColor c = mark.pixelColor(x, y);
            // Counts nearly opaque pixels with strong blue and little red. A pixel of 0, 80, 160
            // counts, while white does not, as its red is 255.
            blue += c.alpha() > 200 && c.blue() > 100 && c.red() < 60 ? 1 : 0;
        }
    EXPECT_GT(blue, 20);
}

// A plug-in's uninstall is refused while another copy of the program runs
// (a copy of another user counts as well): the user is told why, and the
// uninstaller does not run.
TEST_F(AboutBoxTest, UninstallRefusedWhileAnotherCopyRunsSaysWhy)
{
    QTemporaryDir programFiles;
    ASSERT_TRUE(programFiles.isValid());
    // Set before commonPluginFolder() is called, so that the plug-in is installed and searched for
    // under the temporary folder.
    qputenv("JOV_PROGRAM_FILES", programFiles.path().toLocal8Bit());
    const QString folder = commonPluginFolder() + QStringLiteral("/Cartes");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString marker = folder + QStringLiteral("/ran");
    const QString uninstaller = folder + QStringLiteral("/unins000.exe");
    {
        QFile script(uninstaller);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The uninstaller is a shell script whose only effect is to create the marker file, so the
        // marker's absence proves that it did not run.
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        QFile ini(folder + QStringLiteral("/plugin.new.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[description]\nPluginPath=%1/\nDisplayName=Cartes\nUninstallString=\"%2\"\n")
                      .arg(folder, uninstaller)
                      .toUtf8());
    }
    scanPlugins();
    ASSERT_EQ(pluginArray.count(), 1);

    // Another copy of the program, started by anyone.
    const QString other = programDir.path() + QStringLiteral("/other/jovpagers");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).path()));
    // The system's sleep command, copied under the name jovpagers, stands for the other copy: a
    // harmless process that stays alive while the test works.
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), other));
    QFile(other).setPermissions(QFile(other).permissions() | QFileDevice::ExeOwner);
    QProcess copy;
    copy.start(other, {QStringLiteral("30")});
    ASSERT_TRUE(copy.waitForStarted());

    {
        MessageBoxAnswerer boxes({mrYes});
        TaboutForm *about = box();
        about->pluginsBtn->show();
        about->pluginsBtn->click();
        auto *line = about->pluginsFrame->findChild<QWidget *>(QStringLiteral("plugin1"));
        ASSERT_NE(line, nullptr);
        QWidget *picture = line->findChild<QLabel *>();
        ASSERT_NE(picture, nullptr);
        const QPointF at(picture->width() / 2.0, picture->height() / 2.0);
        // A real double click delivers an ordinary click before the double-click event, so both
        // are sent in that order.
        jovtest::clickAt(picture, at.toPoint());
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(picture, &twice);
        // One box in all: the refusal comes without a question before it, although the answerer
        // was ready to say yes.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().request.text, getLinuxString(ltUninstallRunningTwice)
                                                 .arg(QStringLiteral("\"") + pluginArray.getPlugin(0)->displayName()
                                                      + QStringLiteral("\"")));
        EXPECT_EQ(boxes.last().request.msgDlgType, int(mtError));
    }
    // Gives an uninstaller started by mistake time to leave its marker before the check.
    processFor(100);
    EXPECT_FALSE(QFileInfo::exists(marker));
    copy.kill();
    copy.waitForFinished();
    freeAllPlugins();
    qunsetenv("JOV_PROGRAM_FILES");
}
