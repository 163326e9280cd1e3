// The pager commands of the program against a simulated pager on a
// pseudo-terminal: read, save, change through a page, reopen, program back;
// serial number, sounds, and what a broken dialogue leaves.
#include "menuClicks.h"
#include "shellCommandsFixture.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "pages/base/comPortSelectDlg.h"
#include "pages/base/stringGridFrame.h"
#include "pages/general/musicGridFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "shell/gridShellPage.h"
#include "support/userInput.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

namespace {

using shelltest::app;
using shelltest::ShellCommands;
using jovtest::SimulatedPager;

class PagerCommands : public ShellCommands
{
protected:
    // A pager of the model holding a personalisation of its own.
    void plugPager(TSoftMode model, int revision = 0)
    {
        pager.reset(); // one pager on the line at a time
        pager = std::make_unique<SimulatedPager>(line, model, revision);
        auto held = TVorloE2P::create(model);
        held->setTempoRSSIEnVeille(77);
        heldTempo = held->tempoRSSIEnVeille(); // (a fixed value on the models without it)
        const auto &bytes = held->bytes();
        pager->setMemory(QByteArray(reinterpret_cast<const char *>(bytes.data()), held->E2P_size()));
    }
    // Shows the enabled-menus page and ticks (or unticks) the first
    // Boolean row it shows.
    void changeThroughAPage()
    {
        TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(4);
        ASSERT_NE(node, nullptr);
        form().choiceTreeView->setCurrentItem(node);
        form().choiceTreeViewUpdate();
        auto *page = gridPageAs<TStringGridFrame>(form().FCurrentFrame);
        ASSERT_NE(page, nullptr);
        for (int row = page->Grid->FixedRows(); row < page->Grid->RowCount(); ++row) {
            const QString value = page->Grid->Cells(1, row);
            if (page->Grid->RowHeights(row) <= 0 || value.isEmpty())
                continue;
            bool canSelect = true;
            page->Grid->OnSelectCell(page->Grid, 1, row, canSelect);
            if (page->Grid->Cells(1, row) != value)
                return;
        }
        FAIL() << "no row of the page could be changed";
    }
    // The sound commands the pager received (33 plays an alarm, 32 stops),
    // and the data of the last alarm. A frame the dialogue sent again after
    // a late reply (a loaded machine) counts once.
    QList<quint8> soundCommands(QByteArray &alarm)
    {
        QList<quint8> codes;
        for (const jovtest::PagerFrame &frame : line.receivedFrames()) {
            if (frame.fct == 33)
                alarm = frame.data;
            if ((frame.fct == 32 || frame.fct == 33) && (codes.isEmpty() || codes.last() != frame.fct))
                codes << frame.fct;
        }
        return codes;
    }
    int heldTempo = 0;
};

TEST_F(PagerCommands, ReadSaveChangeReopenAndProgramBackOnEachFamily)
{
    for (const TSoftMode model : {SMVorlo3r2, SMVorlo3_128ti, SMVorloWPFAS, SMVorloIOT}) {
        SCOPED_TRACE(int(model));
        form().selectSoftMode(model, false);
        plugPager(model);
        boxes.clear();

        // Read.
        ASSERT_TRUE(execute("readE2PAction"));
        ASSERT_TRUE(waitIdle());
        ASSERT_EQ(lastBox(), app(118)) << boxTexts().join(u'\n').toStdString();
        EXPECT_EQ(image().tempoRSSIEnVeille(), heldTempo);
        EXPECT_FALSE(form().persoModified);

        // Save.
        const QString file = files.filePath(QStringLiteral("pager%1.").arg(int(model))
                                            + persoFileEnding(model) + QStringLiteral("rev2"));
        chosenFiles = {file};
        boxes.clear();
        ASSERT_TRUE(execute("saveFileAsAction"));
        ASSERT_EQ(boxTexts(), QStringList{app(71)});
        const QByteArray saved = fileImage(file, model);
        EXPECT_EQ(withoutClock(saved), withoutClock(imageBytes()));

        // Change through a page: the image differs from the file.
        changeThroughAPage();
        EXPECT_TRUE(form().persoModified);
        EXPECT_NE(withoutClock(imageBytes()), withoutClock(saved));

        // Reopen: the change is gone.
        chosenFiles = {file};
        boxes.clear();
        ASSERT_TRUE(execute("openFileAction"));
        EXPECT_EQ(boxTexts(), (QStringList{app(1) + QStringLiteral(" ") + app(3), app(72)}));
        EXPECT_EQ(withoutClock(imageBytes()), withoutClock(saved));
        EXPECT_FALSE(form().persoModified);

        // Program it back: the pager holds the file.
        pager->setMemory(QByteArray(pager->memorySize(), '\0'));
        boxes.clear();
        ASSERT_TRUE(execute("progE2PAction"));
        ASSERT_TRUE(waitIdle());
        ASSERT_EQ(lastBox(), app(113)) << boxTexts().join(u'\n').toStdString();
        EXPECT_FALSE(form().persoModified);
        QByteArray written = pager->memory().left(saved.size());
        if (model == SMVorloIOT) {
            // The LoRa keys are never written: the pager keeps its own.
            const TLoraKeysArea keys = image().getLoraKeysArea();
            for (quint32 a = keys.StartAdr; keys.EndAdr != 0 && a <= keys.EndAdr && int(a) < written.size(); ++a)
                written[int(a)] = saved[int(a)];
        }
        EXPECT_EQ(withoutClock(written), withoutClock(saved));
    }
}

TEST_F(PagerCommands, TheFactoryPersonalisationErasesThePagersMarkAndLeavesThePersonalisationShown)
{
    // The pager re-initialises its settings once its image mark is erased
    // (four bytes at 0; further in on the button model).
    const struct
    {
        TSoftMode model;
        int markAddress;
    } cases[] = {{SMVorlo3r2, 0}, {SMVorloIOT, 0}, {SMVorloButton, 0x1DD2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.model));
        form().selectSoftMode(c.model, false);
        plugPager(c.model);
        pager->pokeMemory(quint32(c.markAddress), QByteArray("\xA5\x5A\xC3\x3C", 4));
        const QByteArray held = pager->memory();
        // A personalisation of the user's, modified and not saved.
        image().setTempoRSSIEnVeille(33);
        form().persoModified = true;
        const QByteArray shown = imageBytes();
        boxes.clear();

        ASSERT_TRUE(execute("initPersoAction"));
        ASSERT_TRUE(waitIdle());
        // No question, whatever the personalisation shown; the write is told.
        EXPECT_EQ(boxTexts(), QStringList{app(113)});
        QByteArray expected = held;
        expected.replace(c.markAddress, 4, QByteArray(4, '\0'));
        EXPECT_EQ(pager->memory().mid(c.markAddress, 4).toHex(), QByteArray("00000000"));
        EXPECT_TRUE(pager->memory() == expected) << "nothing else is written";
        EXPECT_EQ(imageBytes(), shown);
        EXPECT_TRUE(form().persoModified);
        EXPECT_EQ(objects.serialModule->RXFctMachine()->etat(), ERepos);
        EXPECT_FALSE(module().actionsSuspended());
    }
}

TEST_F(PagerCommands, AReadThatBreaksLeavesThePersonalisationShown)
{
    form().selectSoftMode(SMVorlo3r2, false);
    const QString file = persoFile(SMVorlo3r2, QStringLiteral("shown"), [](TVorloE2P &e) { e.setTempoRSSIEnVeille(21); });
    chosenFiles = {file};
    ASSERT_TRUE(execute("openFileAction"));
    const QByteArray before = imageBytes();
    plugPager(SMVorlo3r2);

    struct Case
    {
        const char *what;
        SimulatedPager::Fault fault;
        int message;
    };
    // A cut line last: the pseudo-terminal is gone afterwards.
    for (const Case &c : {Case{"a reply for another page", SimulatedPager::Fault::OtherAddress, 114},
                          Case{"silence", SimulatedPager::Fault::Silence, 99},
                          Case{"the cradle unplugged", SimulatedPager::Fault::CutLine, 0}}) {
        SCOPED_TRACE(c.what);
        pager->setFault(c.fault, 3, 1);
        boxes.clear();
        ASSERT_TRUE(execute("readE2PAction"));
        ASSERT_TRUE(waitIdle());
        if (c.message != 0) {
            EXPECT_EQ(lastBox(), app(c.message));
        }
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last().msgDlgType, int(mtError));
        EXPECT_NE(lastBox(), app(118));
        EXPECT_EQ(imageBytes(), before);
        EXPECT_EQ(form().persoFileName, file);
        EXPECT_EQ(objects.serialModule->RXFctMachine()->etat(), ERepos);
        EXPECT_FALSE(module().actionsSuspended());
        pager->setFault(SimulatedPager::Fault::None, 0);
    }
}

TEST_F(PagerCommands, SerialNumberAndSounds)
{
    form().selectSoftMode(SMVorloIOT, false);
    plugPager(SMVorloIOT);
    jovtest::PagerIdentity identity = pager->identity();
    identity.serialNumber = "SN-4711";
    pager->setIdentity(identity);

    ASSERT_TRUE(execute("readSerialNumberAction"));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(lastBox(), app(106) + QStringLiteral(" SN-4711"));

    // The sound test plays the alarm the identities page chose, then stops.
    line.clearReceived();
    form().anAlarmForExec = 3;
    ASSERT_TRUE(execute("testSoundAction"));
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(execute("stopTestSoundAction"));
    ASSERT_TRUE(waitIdle());
    QByteArray alarm;
    EXPECT_EQ(soundCommands(alarm), (QList<quint8>{33, 32}));
    ASSERT_FALSE(alarm.isEmpty());
    EXPECT_EQ(quint8(alarm.at(0)), 3);
}

TEST_F(PagerCommands, TheIdentitiesPageSoundButtonsPlayItsRingToneOnThePager)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    plugPager(SMVorlo3_128ti);
    auto *idents = gridPageAs<TidentsGridFrame>(form().pageTable[0]);
    ASSERT_NE(idents, nullptr);
    line.clearReceived();
    Q_EMIT idents->testSoundComboBox->activated(3); // "N° 4"
    idents->testSoundBtn->click();
    ASSERT_TRUE(waitIdle());
    idents->stopTestSoundBtn->click();
    ASSERT_TRUE(waitIdle());
    QByteArray alarm;
    EXPECT_EQ(soundCommands(alarm), (QList<quint8>{33, 32}));
    ASSERT_FALSE(alarm.isEmpty());
    EXPECT_EQ(quint8(alarm.at(0)), 4);
}

TEST_F(PagerCommands, AReadStartsWithNoRingToneSelected)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    plugPager(SMVorlo3_128ti);
    auto *ringTones = gridPageAs<TmusicGridFrame>(form().catalogPage(QStringLiteral("musicGridFrame")));
    ASSERT_NE(ringTones, nullptr);
    ringTones->initGrid();
    ringTones->selectMelody(5);
    ASSERT_TRUE(execute("readE2PAction"));
    EXPECT_EQ(ringTones->selectedMelody(), -1);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(lastBox(), app(118));
    // Shown again, the page starts at the first ring tone.
    form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(8));
    form().choiceTreeViewUpdate();
    EXPECT_EQ(ringTones->selectedMelody(), 1);
}

// The ring tones' play button clicked without the one cradle: the program
// says so, then asks for the port. The port dialog left with Escape, the
// keys are with the page's grid at once, framed, and Left moves on it,
// without a click; though the desktop activated no window once the box
// went (it activates a window a moment after it asked: the dialog then
// took over from no active window).
TEST_F(PagerCommands, AfterThePortDialogOfThePlayButtonTheArrowsMoveOnTheRingTones)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    lister.devices.clear();
    // Ring tone 1 composed of two notes: its play button acts.
    TE2PMUSIC melody {};
    melody[0] = TNote {quint8(4 * 16 + 5), 20, false};
    melody[1] = TNote {quint8(2 * 16 + 13), 10, false};
    image().setUserMusic(1, melody);
    image().setUserMusicEnabled(1, true);
    QApplication::setActiveWindow(&form());
    form().choiceTreeView->setCurrentItem(form().getChoiceTreeViewItemByReference(8));
    form().choiceTreeViewUpdate();
    auto *ringTones = gridPageAs<TmusicGridFrame>(form().FCurrentFrame);
    ASSERT_NE(ringTones, nullptr);
    TJOVStringGrid &grid = *ringTones->Grid;
    grid.setFocus();
    processFor(20);

    setMessageFormHook([this](TmessageForm &, const TMessageFormRequest &request) {
        boxes << request;
        QApplication::setActiveWindow(nullptr);
        return int(mrOk);
    });
    int dialogs = 0;
    shelltest::WhenShown<TcomPortSelectDlg> cancel([&dialogs](TcomPortSelectDlg &dialog) {
        ++dialogs;
        QApplication::setActiveWindow(&dialog);
        QWidget *focused = QApplication::focusWidget();
        jovtest::keyTo(focused && dialog.isAncestorOf(focused) ? focused : &dialog, Qt::Key_Escape);
    });
    const QRect play = grid.getAMergedCellsRect(TmusicGridFrame::playFirstCol, TmusicGridFrame::rowStandard,
                                                 TmusicGridFrame::playCol, TmusicGridFrame::rowStandard);
    ASSERT_FALSE(play.isEmpty());
    jovtest::clickAt(grid.viewport(), play.center());
    ASSERT_TRUE(waitIdle());
    processFor(50);
    ASSERT_EQ(dialogs, 1) << "the port dialog was asked for";
    EXPECT_EQ(boxTexts(), QStringList{app(102)});
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(TmusicGridFrame::playFirstCol, TmusicGridFrame::rowStandard))
        << "the play button is current";

    // A real arrow key, where the keyboard now is: Left goes to the tick.
    QWidget *keyboard = QApplication::focusWidget();
    ASSERT_NE(keyboard, nullptr) << "no control has the keys once the port dialog went";
    EXPECT_EQ(keyboard, &grid) << "the keys are with " << keyboard->metaObject()->className();
    EXPECT_FALSE(grid.focusFrame().isEmpty()) << "no frame shows the current cell";
    jovtest::keyTo(keyboard, Qt::Key_Left);
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(TmusicGridFrame::checkCol, TmusicGridFrame::rowStandard))
        << "Left does not move on the ring tones once the port dialog went";
    QApplication::setActiveWindow(nullptr);
}

TEST_F(PagerCommands, TheSerialNumberProgramOfTheProgramFolderRunsInsteadOfTheDialogue)
{
    form().selectSoftMode(SMVorloIOT, false);
    plugPager(SMVorloIOT);
    const QString ran = files.filePath(QStringLiteral("ran"));
    const QString program = QDir(programDir.path()).filePath(QStringLiteral("vorloSerialNumber.exe"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(ran).toUtf8());
    }
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(execute("readSerialNumberAction"));
    EXPECT_TRUE(QFileInfo::exists(ran));
    EXPECT_TRUE(form().isVisible()) << "the window comes back";
    EXPECT_FALSE(module().actionsSuspended());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(pager->versionRequests(), 0) << "no pager dialogue";

    // A program that cannot start: the dialogue reads the number.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(execute("readSerialNumberAction"));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(lastBox().startsWith(app(106)));
}

TEST_F(PagerCommands, WithoutTheOneCradleTheCommandStopsAndTheImageStays)
{
    form().selectSoftMode(SMVorlo3r2, false);
    image().setTempoRSSIEnVeille(42);
    const QByteArray before = imageBytes();
    lister.driver = false;
    ASSERT_TRUE(execute("readE2PAction"));
    EXPECT_EQ(boxTexts(), QStringList{app(101)});
    EXPECT_EQ(imageBytes(), before);
    EXPECT_EQ(objects.serialModule->RXFctMachine()->etat(), ERepos);

    boxes.clear();
    ASSERT_TRUE(execute("readSerialNumberAction"));
    EXPECT_EQ(boxTexts(), QStringList{app(101)});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].subject, QStringLiteral("FTDI driver"));
}

TEST_F(PagerCommands, TheGaugeCountsTheImagePages)
{
    form().selectSoftMode(SMVorlo3Flex, false);
    lister.driver = false; // the command prepares the gauge and stops
    ASSERT_TRUE(execute("progE2PAction"));
    const int pageLength = TserialModule::modelPageLength(SMVorlo3Flex);
    EXPECT_EQ(objects.serialModule->GaugeMaxValue, image().E2P_NbrePages() * (128 / pageLength));
}

} // namespace
