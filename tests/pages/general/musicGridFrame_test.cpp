// The ring-tone page: the checks of a ring tone, the note grid on real
// images, and playing a ring tone on the simulated pager.
#include "pageTestUtils.h"
#include "support/dialogueRig.h"
#include "support/pageSweep.h"
#include "support/searchPixels.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "device/vorlo.h"
#include "controls/ImageList.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/VisuBitmap.h"
#include "pages/base/helpFrame.h"
#include "pages/general/musicGridFrame.h"
#include "pages/general/musicHelpForm.h"
#include "texts/typeTexts.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

using generaltest::PageRig;
using jovtest::FakePageHost;
using MusicPage = TmusicGridFrame;

namespace {

// Packs the octave into the high four bits and the value into the low four, so note(4, 5, 20)
// gives the byte 0x45 and the time 20. A value above 15 would spill into the octave.
TNote note(int octave, int value, int time)
{
    return TNote{quint8(octave * 16 + value), quint8(time), false};
}

// A ring tone of the given notes, ended by "Fin" when shorter than 45.
TE2PMUSIC melodyOf(std::initializer_list<TNote> notes)
{
    // The braces zero every note, and a zero note is the end note "Fin". The notes copied below
    // overwrite the first places and the rest stay at zero. Nothing here checks the index, so a
    // caller must give no more than 45 notes.
    TE2PMUSIC melody{};
    int i = 0;
    for (const TNote &n : notes)
        melody[i++] = n;
    return melody;
}

// Fills every place with octave 3, value 8, time 25 (byte 0x38), so that no end note is left.
// Tests that edit a note in the middle start from it, because a note after "Fin" is disabled.
TE2PMUSIC fullMelody()
{
    TE2PMUSIC melody{};
    for (TNote &n : melody)
        n = note(3, 8, 25);
    return melody;
}

// Stores the notes and also turns on the switch that makes the ring tone a composed one. With the
// switch off the page takes it for the standard tone and disables its notes. Ring tone 0, that of
// the messages, has a switch of its own, hence the two branches.
void composed(TVorloE2P &image, int k, const TE2PMUSIC &melody)
{
    image.setUserMusic(k, melody);
    if (k == 0)
        image.setTextosUserMusicEnabled(true);
    else
        image.setUserMusicEnabled(k, true);
}

} // namespace

// The note grid is the page's own: the sweep opens every note editor of a
// composed ring tone and closes it unedited.
template <>
struct jovtest::OwnPageSweep<TmusicGridFrame> {
    using State = QStringList;
    static std::unique_ptr<TmusicGridFrame> open(FakePageHost &host, TSoftMode model)
    {
        std::unique_ptr<TmusicGridFrame> page(TStringGridFrame::create<TmusicGridFrame>(host, nullptr));
        // Null tells the sweep that the page refuses this model. The grid is filled only after the
        // page has accepted it.
        if (!page->pageShown({*host.image, host, model}))
            return nullptr;
        page->initGrid();
        return page;
    }
    // Takes the cell texts row by row into one flat list, so two snapshots of a grid of the same
    // size differ as soon as one cell's text does.
    static State state(const TmusicGridFrame &page)
    {
        State cells;
        for (int r = 0; r < page.Grid->RowCount(); ++r)
            for (int c = 0; c < page.Grid->ColCount(); ++c)
                cells << page.Grid->Cells(c, r);
        return cells;
    }
    static QList<QPoint> cells(TmusicGridFrame &page)
    {
        QList<QPoint> found;
        // Notes are counted from 1. noteCell gives the first of a note's three neighbouring cells:
        // value, octave, then duration. Cells the page would not let the user enter are left out.
        for (int n = 1; n <= musicNoteCount; ++n)
            for (int k = 0; k < 3; ++k) {
                const QPoint cell = TmusicGridFrame::noteCell(n) + QPoint(k, 0);
                if (page.isMusicCellSelectable(cell.x(), cell.y()))
                    found << cell;
            }
        return found;
    }
    static bool openEditor(TmusicGridFrame &page, QPoint cell)
    {
        // OnSelectCell opens the editor as a side effect and answers through this reference. The
        // answer is not read here: what counts is whether an editor is now active and visible.
        bool canSelect = true;
        page.Grid->OnSelectCell(page.Grid, cell.x(), cell.y(), canSelect);
        return page.ActiveCtrl() && page.ActiveCtrl()->isVisible();
    }
    static bool closeEditorUnedited(TmusicGridFrame &page)
    {
        // The verdict is taken while the editor is still the active one, before it is hidden. A
        // text editor must hold an acceptable text, a list must have a chosen line.
        const bool accepted = page.ActiveCtrl() == page.textEditor ? page.textEditor->textOk()
                                                                   : page.valuesListBox->ItemIndex() >= 0;
        page.hideActiveCtrl();
        return accepted;
    }
};

TEST(PageSweep, TmusicGridFrame)
{
    // Ring tone 1, shown first, composed of notes in every octave the models accept.
    jovtest::sweepPage<TmusicGridFrame>([](FakePageHost &host) {
        // Value 13 is a rest, and the durations 1 and 255 are the ends of what the time byte holds
        // apart from the refused 0.
        composed(*host.image, 1, melodyOf({note(4, 5, 20), note(1, 13, 10), note(7, 12, 255), note(2, 1, 1)}));
    });
}

// Two functions judge each melody and need not agree. checkUserMusic gives the state shown and
// looks at the octave too; isUserMusicValid tells whether it can be played and lets a wrong octave
// pass. Octave 8 is therefore in error and yet playable.
TEST(RingTones, TheStateOfAComposedRingTone)
{
    struct Case
    {
        const char *what;
        TE2PMUSIC melody;
        // Passed to checkUserMusic: with it set, octave 0 becomes an error.
        bool iot;
        TMusicState state;
        bool playable;
    };
    // The last of the 45 places becomes a rest of octave 0, so the melody fills the whole array
    // and has neither an end note nor a sounding last note.
    TE2PMUSIC longRest = fullMelody();
    longRest[44] = note(0, 13, 1);
    const Case cases[] = {
        {"first note Fin", melodyOf({}), false, MSerror, false},
        {"45 notes without Fin", fullMelody(), false, MSperso, true},
        {"ending with a rest", longRest, false, MSperso, true},
        {"two notes", melodyOf({note(4, 5, 20), note(2, 13, 10)}), false, MSperso, true},
        {"value 14", melodyOf({note(4, 5, 20), note(2, 14, 10)}), false, MSerror, false},
        {"duration 0", melodyOf({note(4, 5, 20), note(2, 3, 0)}), false, MSerror, false},
        {"octave 0 off the IoT models", melodyOf({note(0, 5, 20)}), false, MSperso, true},
        {"octave 0 on the IoT models", melodyOf({note(0, 5, 20)}), true, MSerror, true},
        {"octave 8", melodyOf({note(8, 5, 20)}), false, MSerror, true},
        {"bad notes after Fin are ignored", melodyOf({note(4, 5, 20), note(0, 0, 0), note(9, 15, 0)}), true, MSperso,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkUserMusic(c.melody, c.iot), c.state);
        EXPECT_EQ(isUserMusicValid(c.melody), c.playable);
    }
}

// Follows one ring tone from error to valid in two edits. The value alone does not mend it, since
// a note with duration 0 is still refused; the duration then does.
TEST(RingTones, AComposedRingToneWithoutNotesIsInErrorAndCannotBePlayed)
{
    PageRig<MusicPage> rig(SMVorlo3_128ti);
    composed(rig.image(), 3, melodyOf({}));
    rig.page->initGrid();
    // The page opens on ring tone 1, so the one under test has to be chosen before its cells can
    // be checked.
    rig.page->selectMelody(3);
    EXPECT_EQ(rig.page->melodyState(3), MSerror);
    // Mind the order of the arguments: the page's own calls take the column first, then the row,
    // while the rig's click, cell and hint take the row first.
    EXPECT_TRUE(rig.page->isCellInError(1, MusicPage::firstNoteRow));
    EXPECT_EQ(rig.hint(MusicPage::firstNoteRow, 1), getApplicationString(287));
    EXPECT_EQ(getApplicationString(287), QStringLiteral("La sonnerie doit comporter au moins une note !"));
    EXPECT_TRUE(rig.page->isMusicCellDisabled(MusicPage::playCol, MusicPage::rowStandard));
    EXPECT_FALSE(rig.page->isMusicCellSelectable(MusicPage::playCol, MusicPage::rowStandard));
    EXPECT_FALSE(rig.page->testParams());
    // testParams also reports to the tree: 1 is the state left on the page's node when a check
    // fails.
    EXPECT_EQ(rig.host.nodeStates[&rig.node], 1);

    // A first note mends it.
    rig.click(MusicPage::firstNoteRow, 1);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->valuesListBox);
    rig.page->valuesListBox->setItemIndex(10);
    rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
    EXPECT_EQ(rig.image().getUserMusic(3)[0].note & 0x0F, 10);
    EXPECT_EQ(rig.page->melodyState(3), MSerror) << "its duration is still 0";
    rig.click(MusicPage::firstNoteRow, 3);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    rig.page->textEditor->selectAll();
    // One more than the time byte can hold. The text is selected first so that the typed digits
    // replace the old duration instead of being added to it.
    generaltest::type(rig.page->textEditor, QStringLiteral("256"));
    EXPECT_FALSE(rig.page->textEditor->textOk());
    rig.page->textEditor->selectAll();
    generaltest::type(rig.page->textEditor, QStringLiteral("40"));
    generaltest::press(rig.page->textEditor, Qt::Key_Return);
    EXPECT_EQ(rig.image().getUserMusic(3)[0].time, 40);
    EXPECT_EQ(rig.page->melodyState(3), MSperso);
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_TRUE(rig.host.modified);
}

// Switching to the standard tone and back must leave the stored notes alone: only the switch in
// the image changes, and the cells show the same values again afterwards.
TEST(RingTones, TheStandardToneDisablesTheNotesAndKeepsThem)
{
    PageRig<MusicPage> rig(SMVorlo3_128ti);
    const TE2PMUSIC melody = melodyOf({note(4, 5, 20), note(2, 13, 10)});
    composed(rig.image(), 1, melody);
    rig.page->initGrid();
    ASSERT_EQ(rig.page->selectedMelody(), 1);
    ASSERT_EQ(rig.page->melodyState(1), MSperso);
    // The second note's value cell; two columns further is its duration. The third note is the end
    // note, whose octave cell is disabled.
    const QPoint second = MusicPage::noteCell(2);
    EXPECT_FALSE(rig.page->isMusicCellDisabled(second.x() + 2, second.y()));
    EXPECT_TRUE(rig.page->isMusicCellDisabled(MusicPage::noteCell(3).x() + 1, second.y())) << "after the end note";

    // The cell works as a toggle: this click turns the composed tone off, and the same click
    // further down turns it on again.
    rig.click(MusicPage::rowStandard, MusicPage::checkCol);
    EXPECT_FALSE(rig.image().getUserMusicEnabled(1));
    EXPECT_EQ(rig.page->melodyState(1), MSstd);
    EXPECT_TRUE(rig.page->isMusicCellDisabled(1, MusicPage::firstNoteRow));
    EXPECT_TRUE(rig.page->isMusicCellDisabled(MusicPage::playCol, MusicPage::rowStandard));

    rig.click(MusicPage::rowStandard, MusicPage::checkCol);
    EXPECT_TRUE(rig.image().getUserMusicEnabled(1));
    EXPECT_EQ(rig.page->melodyState(1), MSperso);
    EXPECT_EQ(rig.cell(second.y(), second.x()), QStringLiteral("13"));
    EXPECT_EQ(rig.cell(second.y(), second.x() + 2), QStringLiteral("10"));

    // The message ring tone has its own switch.
    rig.page->selectMelody(0);
    rig.click(MusicPage::rowStandard, MusicPage::checkCol);
    // The tick stands for the standard tone, so the cell is empty exactly when the composed one is
    // enabled. The comparison holds whichever way the click switched it.
    EXPECT_EQ(rig.image().textosUserMusicEnabled(), rig.cell(MusicPage::rowStandard, MusicPage::checkCol).isEmpty());
}

TEST(RingTones, OctavesStartAtOneOnTheIotModels)
{
    struct Case
    {
        TSoftMode model;
        bool octaveZeroInError;
        // The text of the list's first line, and also the octave that choosing this line must
        // store.
        QString firstItem;
    };
    const Case cases[] = {{SMVorloIOT, true, QStringLiteral("1")}, {SMVorlo3_128ti, false, QStringLiteral("0")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.model));
        PageRig<MusicPage> rig(c.model);
        composed(rig.image(), 1, melodyOf({note(0, 5, 20)}));
        rig.page->initGrid();
        EXPECT_EQ(rig.page->isCellInError(2, MusicPage::firstNoteRow), c.octaveZeroInError);
        EXPECT_EQ(rig.page->melodyState(1), c.octaveZeroInError ? MSerror : MSperso);
        rig.click(MusicPage::firstNoteRow, 2);
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->valuesListBox);
        TJOVListBox *list = rig.page->valuesListBox;
        EXPECT_EQ(list->item(0)->text(), c.firstItem);
        EXPECT_EQ(list->item(list->count() - 1)->text(), QStringLiteral("7"));
        list->setItemIndex(0);
        list->OnClick(list);
        EXPECT_EQ(rig.image().getUserMusic(1)[0].note >> 4, c.firstItem.toInt());
        EXPECT_EQ(rig.page->melodyState(1), MSperso);
    }
}

// A note keeps its octave, value and short flag together, so writing a new value must carry the
// other parts over. The melody is full so that its fifth note can be edited.
TEST(RingTones, ANewNoteValueKeepsTheShortFlag)
{
    PageRig<MusicPage> rig(SMVorloIOT);
    ASSERT_TRUE(rig.image().hasShortMusics());
    TE2PMUSIC melody = fullMelody();
    composed(rig.image(), 2, melody);
    rig.page->initGrid();
    rig.page->selectMelody(2);
    rig.click(MusicPage::rowShort, MusicPage::checkCol);
    // Ticking the short option marks the stored notes themselves. Without this check the end of
    // the test could not tell a kept flag from one that was not set.
    ASSERT_TRUE(bool(rig.image().getUserMusic(2)[0].shortMusic));
    const QPoint fifth = MusicPage::noteCell(5);
    rig.click(fifth.y(), fifth.x());
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->valuesListBox);
    rig.page->valuesListBox->setItemIndex(12);
    rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
    const TE2PMUSIC after = rig.image().getUserMusic(2);
    // The fifth note is at index 4, since noteCell counts from 1 and the array from 0. Its byte
    // goes from 0x38 to 0x3C.
    EXPECT_EQ(after[4].note & 0x0F, 12);
    EXPECT_EQ(after[4].note >> 4, 3) << "the octave is kept";
    EXPECT_TRUE(bool(after[4].shortMusic));
    EXPECT_TRUE(bool(after[0].shortMusic));
}

namespace {

// A page host whose play and stop run the dialogue on a simulated pager.
class PlayingHost : public FakePageHost
{
public:
    PlayingHost(TSoftMode model, jovtest::DialogueRig &rig) : FakePageHost(model), FRig(rig) {}
    // Hands the melody to the rig before starting the dialogue that sends it, and counts the calls
    // so that a test can tell one click from two.
    void playTestMelody(const QByteArray &melody) override
    {
        ++plays;
        FRig.host.melody = melody;
        FRig.module.selectPortAndSearchVorlo(EConnectExecASound);
    }
    int plays = 0;

private:
    // Not owned: the rig must outlive the host, which is why the test declares it first.
    jovtest::DialogueRig &FRig;
};

} // namespace

TEST(RingTones, PlayingSendsTheNotesShownToThePager)
{
    // PageRig makes a plain fake host of its own, so the page is built by hand here to give it the
    // playing one.
    jovtest::DialogueRig rig(SMVorlo3_128ti);
    PlayingHost host(SMVorlo3_128ti, rig);
    composed(*host.image, 1, melodyOf({note(4, 5, 20), note(2, 13, 10)}));
    std::unique_ptr<MusicPage> page(TStringGridFrame::create<MusicPage>(host, nullptr));
    page->resize(1000, 700);
    page->show();
    page->initGrid();
    // Two bytes a note: 0x45 0x14 is octave 4, value 5 for 20; 0x2D 0x0A is octave 2, rest 13 for
    // 10; two zeros end it. The length is given because the literal itself contains zero bytes,
    // where the array would otherwise stop.
    EXPECT_EQ(page->testMelody(), QByteArray("\x45\x14\x2D\x0A\x00\x00", 6));

    bool canSelect = true;
    page->Grid->OnSelectCell(page->Grid, MusicPage::playCol, MusicPage::rowStandard, canSelect);
    EXPECT_EQ(host.plays, 1);
    // The dialogue has to finish before the frames it sent and its outcome can be read.
    ASSERT_TRUE(rig.waitIdle());
    const QList<jovtest::PagerFrame> frames = rig.framesOf(31);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].data, QByteArray("\x45\x14\x2D\x0A\x00\x00", 6));
    ASSERT_FALSE(rig.host.outcomes.isEmpty());
    EXPECT_TRUE(rig.host.outcomes.last().success);
    jovtest::expectAtRest(rig);
}

// The legend explains the overview's three state pictures; one legend at a
// time, held by the page's documentation button, freed when the page is
// hidden.
TEST(RingTones, TheLegendOfTheStatePictures)
{
    PageRig<MusicPage> rig(SMVorlo3_128ti);
    rig.page->initGrid();
    ASSERT_FALSE(rig.page->documentHelpBtn->isHidden());
    rig.page->documentHelpBtn->click();
    // A QPointer becomes null when its object is destroyed, so the checks below tell a freed
    // legend from one that is merely hidden. No event loop is run in between, so it must be gone
    // by the time the call returns.
    QPointer<TmusicHelpForm> legend = TmusicHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(rig.page->documentHelpBtn->isDown());
    const char *texts[] = {"Sonnerie standard", "Sonnerie modifiée", "Sonnerie en erreur"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(legend->lineText(k), QString::fromUtf8(texts[k]));
        EXPECT_EQ(legend->lineImage(k), k);
        EXPECT_FALSE(legend->Frames[k]->VisuBitmap->images()->image(k).isNull());
        EXPECT_TRUE(legend->Frames[k]->isVisible());
    }
    EXPECT_FALSE(legend->hasSearchHit());
    rig.page->showLegend();
    EXPECT_FALSE(legend) << "the open legend is replaced";
    // The pointer has to be taken again, as the second legend is another object.
    legend = TmusicHelpForm::instance;
    rig.page->hide();
    EXPECT_FALSE(legend);
    EXPECT_FALSE(rig.page->documentHelpBtn->isDown());
}

TEST(RingTones, TheSearchShowsTheLegendOnlyWhenAStateMatches)
{
    PageRig<MusicPage> rig(SMVorlo3_128ti);
    rig.host.search = QStringLiteral("erreur");
    // Turned on before initGrid, which is where the page applies the search and opens the legend.
    rig.page->setActivDisplaySearchingText(true);
    rig.page->initGrid();
    QPointer<TmusicHelpForm> legend = TmusicHelpForm::instance;
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_FALSE(legend->isLineMarked(0));
    EXPECT_FALSE(legend->isLineMarked(1));
    // Of the three legend texts only the last, "Sonnerie en erreur", contains the word.
    EXPECT_TRUE(legend->isLineMarked(2));

    // This word is in no legend text but in a title of the note grid, so filling the grid again
    // must close the legend and mark the title instead.
    rig.host.search = QStringLiteral("octave");
    rig.page->initGrid();
    EXPECT_FALSE(legend);
    EXPECT_FALSE(TmusicHelpForm::instance);
    // The note grid's matching titles are underlined in red.
    TJOVStringGrid &grid = *rig.page->Grid;
    const QImage shot = grid.viewport()->grab().toImage();
    EXPECT_GT(jovtest::countPixels(shot, grid.CellRect(2, MusicPage::rowTitles), jovtest::isHitRed), 10);
    EXPECT_EQ(jovtest::countPixels(shot, grid.CellRect(1, MusicPage::rowTitles), jovtest::isHitRed), 0);
}

// The ring tone of text messages is found by its name: its overview header
// is on sky blue, underlined in red.
TEST(RingTones, TheSearchMarksTheOverviewsMessagesHeader)
{
    PageRig<MusicPage> rig(SMVorlo3_128ti);
    rig.host.search = typeIdentTexts[1];
    rig.page->setActivDisplaySearchingText(true);
    rig.page->initGrid();
    TJOVStringGrid &overview = *rig.page->visuGrid;
    const QImage shot = overview.viewport()->grab().toImage();
    // Column 0 holds the overview's titles, so ring tone 0 is in column 1.
    const QRect header = overview.CellRect(1, 0);
    // The text and its underline cover part of the sky blue, so a third of the cell is enough to
    // prove the ground. The neighbouring header must stay under a tenth.
    EXPECT_GT(jovtest::countPixels(shot, header, jovtest::isSkyBlue), header.width() * header.height() / 3);
    EXPECT_GT(jovtest::countPixels(shot, header, jovtest::isHitRed), 5);
    const QRect other = overview.CellRect(2, 0);
    EXPECT_LT(jovtest::countPixels(shot, other, jovtest::isSkyBlue), other.width() * other.height() / 10);
}

// On a narrow page the overview scrolls so that the chosen ring tone's
// column is in view.
TEST(RingTones, TheOverviewKeepsTheSelectedRingToneInView)
{
    PageRig<MusicPage> rig(SMVorlo3_128ti);
    rig.page->resize(320, 700);
    rig.page->initGrid();
    // Lets the new width reach the overview before its visible columns are counted.
    QApplication::processEvents();
    TJOVStringGrid &overview = *rig.page->visuGrid;
    ASSERT_LT(overview.VisibleColCount(), userMusicCount) << "the overview must be narrower than its columns";
    // A ring tone's column is its number plus 1. With LeftCol 10 and 5 visible columns, columns 10
    // to 14 are in view, which are ring tones 9 to 13.
    const auto inView = [&](int melody) {
        const int col = melody + 1;
        return col >= overview.LeftCol() && col <= overview.LeftCol() + overview.VisibleColCount() - 1;
    };
    // The jumps go both ways, so the overview has to scroll back to the left as well as on to the
    // right.
    for (int melody : {21, 0, 15, 3, 21}) {
        rig.page->selectMelody(melody);
        EXPECT_TRUE(inView(melody)) << melody;
        EXPECT_EQ(rig.page->selectedMelody(), melody);
    }
}
