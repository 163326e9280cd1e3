// The signalling-modes page: the cells a mode row greys, the lists of the
// ring tone and the volume, what reaches the image's records, the vibrator
// sequences and the legend window.
#include "pages/radio/veskSignalingModesGridFrame.h"

#include "support/fakePageHost.h"
#include "support/pageSweep.h"

#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "device/vorloATXMegaMap.h"
#include "pages/radio/veskSignalingModesHelpForm.h"
#include "texts/applicationTexts.h"
#include "texts/typeTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using jovtest::FakePageHost;
using S = TVeskSignalingModesGridFrame;

// The three mode records, the cradle's sound switch and the vibrator
// sequences, drawn from the seed within what the cells show.
template <>
struct jovtest::PageSeeder<TVeskSignalingModesGridFrame> {
    // The bits of s decide the flags, so one seed gives the same image each time. For seed 1 and n
    // 1, s is 110: bit 0 is clear, so the mode is not authorized; backlight, led, music and sound
    // level are valid; the vibrator is not, as bit 32 is set; screen is 6, and music and volume
    // are both 1.
    static void seed(TVeskSignalingModesGridFrame &, TVorloE2P &image, unsigned seed)
    {
        const auto mode = [seed](unsigned n) {
            const unsigned s = seed * 97u + n * 13u;
            TsignalisationParams p{};
            // Mode 0 is authorized whatever the seed, so at least one row has settings of its own
            // and is not greyed as a whole.
            p.authorized = (s & 1) != 0 || n == 0;
            p.backlightValid = (s & 2) != 0;
            p.ledValid = (s & 4) != 0;
            p.musicValid = (s & 8) != 0;
            p.soundLevelValid = (s & 16) == 0;
            p.vibreurValid = (s & 32) == 0;
            p.screen = TBacklight(s % 8);
            // Gives 1 to 22, which leaves out 0, the value for silence that would grey the volume
            // columns. The volume below stays within 1 to 5, so the value 0, which is read as 1,
            // is not seeded.
            p.music = std::uint8_t(1 + s % 22);
            p.volume = std::uint8_t(1 + s % 5);
            p.vibreur = (s & 64) == 0;
            p.vibreurBeforeSound = (s & 128) == 0;
            p.led = (s & 256) != 0;
            return p;
        };
        image.setDiscretModeSignal(mode(0));
        image.setLoudModeSignal(mode(1));
        image.setCradleModeSignal(mode(2));
        image.setNoSOundOnCradle((seed & 1) != 0);
        // The cast keeps the low byte only, so larger seeds wrap: seed 5 gives 265 for the first
        // sequence, stored as 9.
        for (int i = 0; i < image.vibratorProfilesCount(); ++i)
            image.setVibratorProfile(i, std::uint8_t(seed * 53u + unsigned(i) * 29u));
    }
};

JOV_PAGE_SWEEP(TVeskSignalingModesGridFrame)

namespace {

// Every switch is on and the ring tone is not silence, so no setting greys another. A cell found
// greyed after a click on such a record was greyed by that click.
TsignalisationParams allOn()
{
    TsignalisationParams p{};
    p.authorized = p.backlightValid = p.ledValid = p.musicValid = p.soundLevelValid = p.vibreurValid = true;
    p.screen = TBacklight::vert;
    p.music = 5;
    p.volume = 3;
    p.vibreur = p.vibreurBeforeSound = p.led = true;
    return p;
}

// Compares member by member, so padding between them cannot matter, and turns each flag into a
// bool first, so that any two nonzero values count as equal.
bool sameRecord(const TsignalisationParams &a, const TsignalisationParams &b)
{
    return bool(a.authorized) == bool(b.authorized) && bool(a.backlightValid) == bool(b.backlightValid)
           && bool(a.ledValid) == bool(b.ledValid) && bool(a.musicValid) == bool(b.musicValid)
           && bool(a.soundLevelValid) == bool(b.soundLevelValid) && bool(a.vibreurValid) == bool(b.vibreurValid)
           && a.screen == b.screen && a.music == b.music && a.volume == b.volume && bool(a.vibreur) == bool(b.vibreur)
           && bool(a.vibreurBeforeSound) == bool(b.vibreurBeforeSound) && bool(a.led) == bool(b.led);
}

struct ModesRig
{
    // With factory set, the image keeps the records the host gave it. Otherwise all three modes
    // are overwritten before initGrid, which loads the rows from the image.
    explicit ModesRig(TSoftMode model = SMVorloVesk, bool factory = false) : host(model)
    {
        if (!factory) {
            image().setDiscretModeSignal(allOn());
            image().setLoudModeSignal(allOn());
            image().setCradleModeSignal(allOn());
        }
        page.reset(S::createVeskSignalingModesGridFrame(host, nullptr));
        page->resize(900, 700);
        page->show();
        page->initGrid();
    }
    TVorloE2P &image() { return *host.image; }
    void click(int col, int row)
    {
        // Calls the grid's selection handler directly, as a click on the cell would, so no mouse
        // position is needed. What the handler leaves in can is not looked at.
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, col, row, can);
    }
    void chooseInList(int col, int row, int item)
    {
        // The click opens the list, setItemIndex only moves the highlight, and OnClick commits it.
        // The item is the line counted from 0, which for the volume is one less than the stored
        // value.
        click(col, row);
        ASSERT_EQ(page->ActiveCtrl(), page->a2ColListBox);
        page->a2ColListBox->setItemIndex(item);
        page->a2ColListBox->OnClick(page->a2ColListBox);
    }
    bool disabled(int col, int row) const { return page->Grid->getDisabledCell(col, row); }

    // Declared before the page, which is built on it, so that it is destroyed after the page.
    FakePageHost host;
    std::unique_ptr<S> page;
};

} // namespace

TEST(SignalingModesPage, NoSettingsOfItsOwnGreysTheRowAndKeepsItsValues)
{
    ModesRig rig;
    const TsignalisationParams before = rig.image().loudModeSignal();
    // Stops before colNoSoundOnCradle, which is greyed on this row even with every switch on.
    // After the click the loop runs one column further, as the whole row must then be greyed.
    for (int c = S::colNoBacklight; c <= S::colVibrateFirst; ++c)
        EXPECT_FALSE(rig.disabled(c, S::loudRow)) << c;
    rig.click(S::colNoMode, S::loudRow);
    EXPECT_FALSE(rig.image().loudModeSignal().authorized);
    EXPECT_TRUE(rig.host.persoModified());
    for (int c = S::colNoBacklight; c <= S::colNoSoundOnCradle; ++c) {
        EXPECT_TRUE(rig.disabled(c, S::loudRow)) << c;
        EXPECT_FALSE(rig.page->Grid->getSelectableCell(c, S::loudRow)) << c;
    }
    EXPECT_FALSE(rig.disabled(S::colLed, S::discretRow)) << "the other rows stay as they were";
    // A greyed cell opens nothing and changes nothing.
    rig.click(S::colLed, S::loudRow);
    EXPECT_TRUE(rig.image().loudModeSignal().led);

    // The second click switches the mode's own settings back on. The whole record equals the first
    // one, so greying the row lost none of its values.
    rig.click(S::colNoMode, S::loudRow);
    EXPECT_TRUE(sameRecord(rig.image().loudModeSignal(), before));
}

// Any change of the mode grid stores the three records and the cradle's
// sound switch as the rows show them, not only the row that changed: a
// stored volume of 0 (read as 1) is rewritten as 1 by a click on another
// row.
TEST(SignalingModesPage, EveryChangeStoresTheThreeRecords)
{
    ModesRig rig;
    // The volume is byte 3 of the loud mode's record. It is written as a raw byte so that the
    // image really holds a 0, and read back the same way below, because the record's reader would
    // already turn 0 into 1.
    const int loudVolume = jov::atx512k::VeskLoudMode + 3;
    rig.image().setE2PByte(loudVolume, 0);
    rig.image().setNoSOundOnCradle(false);
    rig.page->initGrid();
    EXPECT_EQ(rig.page->modeCellText(S::colVolume, S::loudRow), QStringLiteral("1"));
    rig.image().setNoSOundOnCradle(true); // behind the page's back
    rig.click(S::colLed, S::discretRow);
    EXPECT_EQ(rig.image().getE2PByte(loudVolume), 1);
    // The row still holds the false it read in initGrid, and the click on the discreet row writes
    // that over the true set in the image.
    EXPECT_FALSE(rig.image().NoSOundOnCradle());
    EXPECT_FALSE(rig.image().discretModeSignal().led);
}

// Once the page has written its rows, a tick clicked twice gives the image
// back: on the factory image too, whose cradle record keeps a volume of 0
// (read as 1) until the page first writes it.
TEST(SignalingModesPage, TwoClicksOnATickGiveTheImageBack)
{
    for (TSoftMode model : {SMVorloVesk, SMVorloVeskFAS, SMVorloIOT}) {
        ModesRig rig(model, true);
        rig.page->writeBackAllRows();
        for (int row : {S::discretRow, S::loudRow, S::cradleRow})
            for (int col : {int(S::colNoMode), int(S::colLed), int(S::colNoSoundOnCradle)}) {
                // A greyed cell ignores the click, so the check for a changed image would fail on
                // it. This skips the cradle's sound switch on the other two rows, for example.
                if (rig.disabled(col, row))
                    continue;
                // The whole image is kept, so a stray write outside the mode records would show
                // too.
                const auto before = rig.image().bytes();
                rig.click(col, row);
                // Without this check two clicks that did nothing would pass as a round trip.
                EXPECT_NE(rig.image().bytes(), before) << int(model) << ": " << col << "," << row;
                rig.click(col, row);
                EXPECT_EQ(rig.image().bytes(), before) << int(model) << ": " << col << "," << row;
            }
    }
}

TEST(SignalingModesPage, WhatEachSwitchGreys)
{
    struct Case { int col; int greys; };
    // colNoVibrator comes twice because it greys two cells. colVibrator is a value and a switch at
    // once: when it is off, the order of vibration and sound has no meaning and colVibrateFirst is
    // greyed.
    for (const Case c : {Case{S::colNoBacklight, S::colBacklight}, {S::colNoLed, S::colLed}, {S::colNoMusic, S::colMusic},
                         {S::colNoVolume, S::colVolume}, {S::colNoVibrator, S::colVibrator},
                         {S::colNoVibrator, S::colVibrateFirst}, {S::colVibrator, S::colVibrateFirst}}) {
        // A fresh rig for each case, so that a cell greyed by one switch is not still grey for the
        // next.
        ModesRig rig;
        const TsignalisationParams loud = rig.image().loudModeSignal();
        EXPECT_FALSE(rig.disabled(c.greys, S::discretRow));
        rig.click(c.col, S::discretRow);
        EXPECT_TRUE(rig.disabled(c.greys, S::discretRow)) << c.col << " greys " << c.greys;
        // A change writes all three records, so the loud one is written too, but with the values
        // its row already showed.
        EXPECT_TRUE(sameRecord(rig.image().loudModeSignal(), loud)) << "another row was written";
    }
}

TEST(SignalingModesPage, SilenceDisablesBothVolumeColumns)
{
    ModesRig rig;
    rig.chooseInList(S::colMusic, S::discretRow, 0);
    EXPECT_EQ(rig.page->modeCellText(S::colMusic, S::discretRow), numSonTexts[0]);
    EXPECT_EQ(rig.image().discretModeSignal().music, 0);
    EXPECT_TRUE(rig.disabled(S::colNoVolume, S::discretRow));
    EXPECT_TRUE(rig.disabled(S::colVolume, S::discretRow));
    EXPECT_EQ(rig.image().discretModeSignal().volume, 3) << "the volume is kept";

    rig.chooseInList(S::colMusic, S::discretRow, 4);
    EXPECT_EQ(rig.page->modeCellText(S::colMusic, S::discretRow), numSonTexts[2] + "3");
    EXPECT_EQ(rig.image().discretModeSignal().music, 4);
    EXPECT_FALSE(rig.disabled(S::colVolume, S::discretRow));
}

TEST(SignalingModesPage, RingToneListHoldsSilenceChoiceAndTheTunes)
{
    ModesRig rig;
    rig.click(S::colMusic, S::cradleRow);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->a2ColListBox);
    ASSERT_EQ(rig.page->a2ColListBox->count(), 23);
    EXPECT_EQ(rig.page->a2ColListBox->item(1)->text(), numSonTexts[1]);
    EXPECT_EQ(rig.page->a2ColListBox->item(22)->text(), numSonTexts[2] + "21");
    EXPECT_EQ(rig.page->a2ColListBox->ItemIndex(), 5) << "the cell's value is selected";
}

TEST(SignalingModesPage, VolumeShowsOneToFiveAndStoresItInTheRecord)
{
    ModesRig rig;
    // The grid's cell keeps the list's line, counted from 0, while the shown text and the record
    // count from 1: a stored volume of 3 is "2" in the cell and "3" on screen.
    EXPECT_EQ(rig.page->Grid->Cells(S::colVolume, S::loudRow), QStringLiteral("2"));
    EXPECT_EQ(rig.page->modeCellText(S::colVolume, S::loudRow), QStringLiteral("3"));
    rig.click(S::colVolume, S::loudRow);
    ASSERT_EQ(rig.page->a2ColListBox->count(), 5);
    EXPECT_EQ(rig.page->a2ColListBox->item(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(rig.page->a2ColListBox->item(4)->text(), QStringLiteral("5"));
    EXPECT_EQ(rig.page->a2ColListBox->ItemIndex(), 2);
    // Closes the list opened above, so that chooseInList starts from a cell that is not being
    // edited.
    rig.page->hideActiveCtrl();
    for (int item : {0, 4}) {
        rig.chooseInList(S::colVolume, S::loudRow, item);
        EXPECT_EQ(rig.page->Grid->Cells(S::colVolume, S::loudRow), QString::number(item));
        EXPECT_EQ(rig.image().loudModeSignal().volume, item + 1);
    }
}

// Escape in the ring tone and volume lists closes the list without a change
// (Return takes the highlighted line: the folder's table of list keys).
TEST(SignalingModesPage, EscapeInTheRingToneAndVolumeListsChangesNothing)
{
    struct Case
    {
        int col;
        int line;
    };
    for (const Case &c : {Case{S::colMusic, 9}, Case{S::colVolume, 0}}) {
        SCOPED_TRACE(c.col);
        ModesRig rig;
        const auto before = rig.image().bytes();
        rig.click(c.col, S::loudRow);
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->a2ColListBox);
        rig.page->a2ColListBox->setItemIndex(c.line);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the list, so the test does not depend on which widget has the focus.
        QApplication::sendEvent(rig.page->a2ColListBox, &escape);
        EXPECT_FALSE(rig.page->a2ColListBox->isVisible());
        EXPECT_EQ(rig.image().bytes(), before);
        EXPECT_EQ(rig.image().loudModeSignal().music, 5);
        EXPECT_EQ(rig.image().loudModeSignal().volume, 3);
    }
}

TEST(SignalingModesPage, NoSoundOnCradleOnlyOnTheCradleRow)
{
    ModesRig rig;
    rig.image().setNoSOundOnCradle(false);
    rig.page->initGrid();
    EXPECT_TRUE(rig.disabled(S::colNoSoundOnCradle, S::discretRow));
    EXPECT_TRUE(rig.disabled(S::colNoSoundOnCradle, S::loudRow));
    // The cell is greyed on this row, so the click must leave the switch false. Only the click on
    // the cradle row below turns it on.
    rig.click(S::colNoSoundOnCradle, S::loudRow);
    EXPECT_FALSE(rig.image().NoSOundOnCradle());
    rig.click(S::colNoSoundOnCradle, S::cradleRow);
    EXPECT_TRUE(rig.image().NoSOundOnCradle());
    // Another row's change leaves it as it is.
    rig.click(S::colLed, S::discretRow);
    // The click on the discreet row stores the switch again, from the cradle row, which by now
    // holds true.
    EXPECT_TRUE(rig.image().NoSOundOnCradle());
}

TEST(SignalingModesPage, BacklightColourFromTheColourList)
{
    ModesRig rig;
    rig.click(S::colBacklight, S::discretRow);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->backLightColorsListBox);
    // The list's lines follow the values of TBacklight, so a colour converts directly to its line.
    EXPECT_EQ(rig.page->backLightColorsListBox->ItemIndex(), int(TBacklight::vert));
    rig.page->backLightColorsListBox->setItemIndex(int(TBacklight::orange));
    rig.page->backLightColorsListBox->OnClick(rig.page->backLightColorsListBox);
    EXPECT_EQ(rig.image().discretModeSignal().screen, TBacklight::orange);
    // Choosing a colour also closes the list and leaves no active control.
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
}

TEST(SignalingModesPage, ToggledSlotRewritesEverySequence)
{
    ModesRig rig;
    const quint8 sequences[5] = {0x01, 0x0F, 0x55, 0x80, 0xFF};
    for (int i = 0; i < 5; ++i)
        rig.image().setVibratorProfile(i, sequences[i]);
    rig.page->initGrid();
    // Five sequences and one header row, so sequence i stands on row i + 1.
    ASSERT_EQ(rig.page->vibratorGrid->RowCount(), 6);
    // Row 3 is sequence 2, 0x55, which is 01010101 in binary. Column 1 is the lowest bit and is
    // set; column 2 is the next bit and is clear.
    EXPECT_TRUE(rig.page->vibratorGrid->getBooleanCell(1, 3));
    EXPECT_FALSE(rig.page->vibratorGrid->getBooleanCell(2, 3));
    // Changed behind the page's back: the page writes its own sequences.
    rig.image().setVibratorProfile(0, 0x00);
    rig.image().setVibratorProfile(4, 0x00);
    bool can = true;
    rig.page->vibratorGrid->OnSelectCell(rig.page->vibratorGrid, 2, 3, can);
    // Toggling column 2 sets the second lowest bit: 0x55 becomes 0x57.
    EXPECT_EQ(rig.image().getVibratorProfile(2), 0x57);
    // Sequences 0 and 4 were zeroed in the image after the page had read them. They come back
    // because one toggled slot writes all five from the grid.
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(rig.image().getVibratorProfile(i), sequences[i]) << i;
    EXPECT_TRUE(rig.host.persoModified());
    // The sequence numbers are not slots.
    EXPECT_FALSE(rig.page->vibratorGrid->getSelectableCell(0, 3));
}

TEST(SignalingModesPage, LegendExplainsTheSlotsAndTheColumns)
{
    ModesRig rig;
    rig.page->documentHelpBtn->click();
    ASSERT_TRUE(TveskSignalingModesHelpForm::instance);
    // This pointer is good only until the next click on the button, which replaces the window; the
    // checks after that go through instance.
    TveskSignalingModesHelpForm *legend = TveskSignalingModesHelpForm::instance;
    ASSERT_EQ(legend->lineCount(), 11);
    EXPECT_EQ(legend->lineText(0), getApplicationString(23));
    EXPECT_EQ(legend->lineText(1), getApplicationString(220));
    EXPECT_EQ(legend->lineText(4), getApplicationString(15));
    EXPECT_EQ(legend->lineText(10), getApplicationString(161));
    // A second click replaces it; hiding the page closes it.
    rig.page->documentHelpBtn->click();
    EXPECT_NE(TveskSignalingModesHelpForm::instance.data(), nullptr);
    rig.page->hide();
    EXPECT_FALSE(TveskSignalingModesHelpForm::instance);
}

TEST(SignalingModesPage, SearchFindsTheHeadersAndTheLegend)
{
    ModesRig rig;
    QStringList list;
    rig.page->initStringlistForTextSearch(list);
    // The list must hold the column headers as well as texts that stand in the legend only, so
    // that a search can lead to the legend.
    for (int text : {217, 218, 219, 15, 216, 23, 161})
        EXPECT_TRUE(list.contains(getApplicationString(text))) << text;
    rig.host.search = getApplicationString(15); // only in the legend
    rig.page->setActivDisplaySearchingText(true);
    // With a hit in the legend the page returns the form as a window of its own, which the test
    // has to delete.
    QWidget *legend = rig.page->getHelpFormForSearchingText();
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(static_cast<TveskSignalingModesHelpForm *>(legend)->isLineMarked(4));
    delete legend;
}

namespace {
// The header tip the grid asks the page for.
struct ModesTip : S
{
    // Naming the method through ModesTip gives access to it if it is protected, and the resulting
    // pointer belongs to the base, so it can be called on a page that is not a ModesTip. No
    // ModesTip object is made.
    static QString of(S &page, int col, int row) { return (page.*(&ModesTip::GridShowHint))(col, row); }
};
} // namespace

// The header tip of the "function used" columns puts what it means on the
// charger on a line of its own, as the header text breaks it (a carriage
// return the tip would show as nothing, leaving one long line).
TEST(SignalingModesPage, FunctionUsedTipBreaksBeforeTheChargerNote)
{
    ModesRig rig;
    for (int col : {int(S::colNoMode), 2, 4, 6, 8, 10}) {
        // Row 0 is the header row, so this is the tip of the column and not of a mode's cell.
        const QString tip = ModesTip::of(*rig.page, col, 0);
        SCOPED_TRACE(col);
        EXPECT_FALSE(tip.contains(u'\r')) << tip.toStdString();
        const QStringList lines = tip.split(u'\n');
        EXPECT_TRUE(lines.contains(getApplicationString(168))) << tip.toStdString();
        // The line must equal the bracketed note once its outer spaces are trimmed, so the note
        // has to stand alone and not at the end of a longer line.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            return line.trimmed() == "(" + getApplicationString(219) + " = " + getApplicationString(21) + ")";
        })) << tip.toStdString();
    }
}
