/*
 * Drives the text-filters page on a fake host and checks both ends: what the grid shows and what
 * the filter records in the host's image hold. Most tests use FiltersRig, which empties the
 * filters, shows the page and fills the grid; a test then defines filters straight in the image
 * and calls initGrid again to bring them into the cells. Input goes in through grid handlers,
 * mouse events, cell editors and lists, and is read back from the image. The remaining tests
 * examine the drawn header pixels and the legend, which the page class keeps in the shared pointer
 * helpForm.
 */
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/searchPixels.h"

#include "controls/ImageList.h"
#include "controls/JOVEdit.h"
#include "controls/JOVPopupMenu.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "controls/VisuBitmap.h"
#include "pages/base/helpFrame.h"
#include "pages/identity/filtersGridFrame.h"
#include "pages/identity/filtersHelpForm.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

using FiltersFrame = TfiltersParamsGridFrame;

// Stands before JOV_PAGE_SWEEP because a specialization has to be declared before the first use
// that would instantiate the general template.
template <>
struct jovtest::PagerTextsUnreached<TfiltersParamsGridFrame> {
    static constexpr const char *reason = "a factory image defines no filter: the texts are typed on defined ones in FiltersPage.TextsKeepEveryLetterOfThePager";
};
JOV_PAGE_SWEEP(TfiltersParamsGridFrame)

namespace {

using jovtest::FakePageHost;

// A text-filters page on a model, its filters all undefined and empty
// unless the test defines them.
struct FiltersRig
{
    // The image is emptied before the page exists, and the page is shown before initGrid fills it,
    // so the first fill already sees undefined filters and a visible grid.
    explicit FiltersRig(TSoftMode model) : host(model)
    {
        // Value-initialized records have defined false and an empty text. Tests that expect an
        // untouched filter to be undefined rely on this, whatever the image held when it was
        // created.
        for (int i = 0; i < host.image->TextFiltersNbr(); ++i)
            host.image->setTextFilter(i, TFilterText{});
        page.reset(FiltersFrame::createTextFiltersParamsGridFrame(host, nullptr));
        page->resize(1200, 600);
        page->show();
        page->initGrid();
    }
    // Writes a defined filter into the image without touching the grid, so a test that reads cells
    // must call initGrid afterwards. The change runs last and can override the values set here:
    // with a change that sets music to 0, the record is stored with 0 and not 3.
    void define(int i, const char *text, std::function<void(TFilterText &)> change = {})
    {
        TFilterText r = host.image->getTextFilter(i);
        r.defined = true;
        r.text = text;
        // All five groups are marked as specific, so their value cells are not disabled for that
        // reason; clearing vibreurValid, for instance, disables both vibrator columns.
        r.validParams = {true, true, true, true, true};
        // Any music but 0 will do here: 0 is "Silence", which disables the volume columns.
        r.music = 3;
        r.soundLevel = 2;
        if (change)
            change(r);
        host.image->setTextFilter(i, r);
    }
    TFilterText filter(int i) { return host.image->getTextFilter(i); }
    // Tests count filters from 0; rowOfRecord turns that number into a grid row below the header
    // rows.
    QString cell(int col, int i) const { return page->Grid->Cells(col, FiltersFrame::rowOfRecord(i)); }
    bool disabled(int col, int i) const { return page->isCellDisabled(col, FiltersFrame::rowOfRecord(i)); }
    // A click on a value cell.
    void click(int col, int i)
    {
        // The selection handler takes this flag by name as its last argument; the rig does not
        // look at what the handler leaves in it.
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, col, FiltersFrame::rowOfRecord(i), can);
    }

    // Declared before the page because members are destroyed in reverse order: the page works on
    // this host and has to go first.
    FakePageHost host;
    std::unique_ptr<FiltersFrame> page;
};

// Asks pageShown directly, with the image, the host and the model, so no page needs to be
// displayed. The table covers the model's influence, the last part the host's option.
TEST(FiltersPage, ShownOnItsModelsOnly)
{
    struct Case
    {
        TSoftMode model;
        bool shown;
    };
    for (const Case &c : {Case{SMVorlo3_128ti, true}, Case{SMVorloWP, false} /* ATMega */, Case{SMVorloButton, false},
                          Case{SMVorloIOT, true}}) {
        FakePageHost host(c.model);
        std::unique_ptr<FiltersFrame> page(FiltersFrame::createTextFiltersParamsGridFrame(host, nullptr));
        EXPECT_EQ(page->pageShown({*host.image, host, c.model}), c.shown) << int(c.model);
    }
    FakePageHost host(SMVorlo3_128ti);
    // The same model answers true in the table above, so a false here can only come from the
    // option.
    host.options.noTextFilters = true;
    std::unique_ptr<FiltersFrame> page(FiltersFrame::createTextFiltersParamsGridFrame(host, nullptr));
    EXPECT_FALSE(page->pageShown({*host.image, host, SMVorlo3_128ti}));
}

// Defines one filter whose values differ from the rig's defaults, refills the grid and compares
// each cell's stored text, then checks that the row of an undefined filter is disabled.
TEST(FiltersPage, FillsEveryFilterIntoItsRow)
{
    FiltersRig rig(SMVorlo3_128ti);
    rig.define(1, "FEU", [](TFilterText &r) {
        r.params.redFlag = r.params.greenFlag = true; // orange
        r.params.bottomLed = true;
        // Also the number expected in the colour cell, but the two are unrelated: there 7 is the
        // list entry for red and green together.
        r.deleteLength = 7;
        r.music = 0;
    });
    rig.page->initGrid();
    // Two header rows plus one row for each of ten filters gives 12.
    EXPECT_EQ(rig.page->Grid->RowCount(), 2 + 10);
    EXPECT_EQ(rig.cell(FiltersFrame::colText, 1), QStringLiteral("FEU"));
    EXPECT_EQ(rig.cell(FiltersFrame::colColour, 1), QStringLiteral("7"));
    EXPECT_EQ(rig.cell(FiltersFrame::colLeds, 1), QStringLiteral("2")) << "bottom LED";
    EXPECT_EQ(rig.cell(FiltersFrame::colDeleteLength, 1), QStringLiteral("7"));
    EXPECT_EQ(rig.cell(FiltersFrame::colMusic, 1), QStringLiteral("Silence"));
    // The volume is the 2 set by define. It stays in the cell although "Silence" disables that
    // column.
    EXPECT_EQ(rig.cell(FiltersFrame::colVolume, 1), QStringLiteral("2"));
    EXPECT_FALSE(rig.page->isRowDisabled(FiltersFrame::rowOfRecord(1)));
    EXPECT_TRUE(rig.page->isRowDisabled(FiltersFrame::rowOfRecord(0)));
}

// An empty text marks its cell with text 65, but only a defined filter
// counts for the page's error state.
TEST(FiltersPage, EmptyTextOfADefinedFilterMarksThePage)
{
    FiltersRig rig(SMVorlo3_128ti);
    EXPECT_FALSE(rig.host.commandsDisabled);
    // Filter 0 is undefined and empty: its cell is marked, yet the host's commands stay enabled.
    EXPECT_TRUE(rig.page->isCellInError(FiltersFrame::colText, FiltersFrame::rowOfRecord(0)));
    // This address points to no real item. It serves as a key into the host's nodeStates and must
    // not be dereferenced.
    auto *node = reinterpret_cast<QTreeWidgetItem *>(0x10);
    rig.page->associatedTTreeNode = node;
    rig.page->updateTreeNodeState();
    EXPECT_EQ(rig.host.nodeStates[node], -1) << "undefined filters count for nothing";
    // Defined with an empty text, which is the one combination that counts as an error.
    rig.define(2, "");
    rig.page->initGrid();
    // No call to updateTreeNodeState comes before this check: initGrid itself has to refresh the
    // node's state, here from -1 to 1.
    EXPECT_EQ(rig.host.nodeStates[node], 1);
    EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, FiltersFrame::colText, FiltersFrame::rowOfRecord(2)),
              getApplicationString(65));
    // Takes the made-up node away again before the page is destroyed.
    rig.page->associatedTTreeNode = nullptr;
}

// The page's check reads the image, shown or not: a defined filter needs a
// text; an undefined one is not looked at.
TEST(FiltersPage, TheCheckHoldsDefinedFiltersToATextOnTheImage)
{
    FakePageHost host(SMVorlo3_128ti);
    for (int i = 0; i < host.image->TextFiltersNbr(); ++i)
        host.image->setTextFilter(i, TFilterText{});
    // The page is neither shown nor filled in this test, so testParams cannot be answering from
    // grid cells.
    std::unique_ptr<FiltersFrame> page(FiltersFrame::createTextFiltersParamsGridFrame(host, nullptr));
    // Starts from an empty record on each call, so nothing of an earlier filter stays behind when
    // the same index is written again.
    const auto filter = [&](int i, bool defined, const char *text) {
        TFilterText r{};
        r.defined = defined;
        r.text = text;
        host.image->setTextFilter(i, r);
    };
    EXPECT_TRUE(page->testParams()) << "no filter defined";
    filter(3, false, "");
    EXPECT_TRUE(page->testParams()) << "an undefined filter without text";
    filter(0, true, "URGENT");
    EXPECT_TRUE(page->testParams());
    // The last index catches a check that stops one filter short. Filter 0 is valid by then, so
    // the failure comes from this one alone.
    const int last = host.image->TextFiltersNbr() - 1;
    filter(last, true, "");
    EXPECT_FALSE(page->testParams()) << "the last filter defined without text";
    // Called on the class with just the image, and must agree with the page's own testParams.
    EXPECT_FALSE(FiltersFrame::imageOk(*host.image));
    filter(last, true, "FIN");
    EXPECT_TRUE(FiltersFrame::imageOk(*host.image));
}

// Follows one filter from undefined to defined, through the text editor, and back. hideActiveCtrl
// is the step that takes the editor's text into the image, so each check of the stored text comes
// after it.
TEST(FiltersPage, DefiningAnEmptyFilterOpensTheTextEditor)
{
    FiltersRig rig(SMVorlo3_128ti);
    // The number column is a fixed column, so its clicks arrive through OnFixedCellClick and not
    // through the cell selection used by click().
    rig.page->Grid->OnFixedCellClick(rig.page->Grid, FiltersFrame::colNumber, FiltersFrame::rowOfRecord(3));
    EXPECT_TRUE(rig.filter(3).defined);
    EXPECT_TRUE(rig.host.modified);
    EXPECT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    EXPECT_EQ(rig.page->ActiveCtrlCell, QPoint(FiltersFrame::colText, FiltersFrame::rowOfRecord(3)));
    // An empty text is never taken from the editor; a typed one is.
    rig.page->hideActiveCtrl();
    EXPECT_TRUE(rig.filter(3).text.isEmpty());
    // The editor was closed just before, so the cell has to be clicked again before a text can be
    // typed.
    rig.click(FiltersFrame::colText, 3);
    rig.page->textEditor->setText(QStringLiteral("ALERTE"));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.filter(3).text, QByteArray("ALERTE"));
    EXPECT_FALSE(rig.page->isCellInError(FiltersFrame::colText, FiltersFrame::rowOfRecord(3)));
    // A second click on the number undefines it.
    rig.page->Grid->OnFixedCellClick(rig.page->Grid, FiltersFrame::colNumber, FiltersFrame::rowOfRecord(3));
    // Undefining disables the row at once; no initGrid is called in between.
    EXPECT_FALSE(rig.filter(3).defined);
    EXPECT_TRUE(rig.page->isRowDisabled(FiltersFrame::rowOfRecord(3)));
}

// The delete length exists on its models only; elsewhere it is written as
// 0, and the case option is written false where the layout has none.
TEST(FiltersPage, DeleteLengthAndCaseOnTheirModels)
{
    struct Case
    {
        TSoftMode model;
        bool deleteLength;
    };
    for (const Case &c : {Case{SMVorlo3_128ti, true}, Case{SMVorloWPr2, true}, Case{SMVorlo3_8adrATXMEGA, false},
                          Case{SMVorloVesk, false}, Case{SMVorloIOT, false}}) {
        SCOPED_TRACE(int(c.model));
        FiltersRig rig(c.model);
        // The length 9 is given on each model, including those without the column, to see what
        // becomes of it when the page writes the record.
        rig.define(0, "A", [](TFilterText &r) { r.deleteLength = 9; });
        rig.page->initGrid();
        EXPECT_EQ(rig.page->Grid->ColWidths(FiltersFrame::colDeleteLength) > 0, c.deleteLength);
        EXPECT_EQ(rig.page->Grid->ColWidths(FiltersFrame::colCase) > 0, rig.host.image->hasCaseSensitiveTextFilters());
        // The click turns the vibrator from false to true and makes the page store the record. The
        // length must then read 9 on SMVorlo3_128ti and SMVorloWPr2, and 0 on the other three
        // models.
        rig.click(FiltersFrame::colVibrator, 0);
        EXPECT_TRUE(rig.filter(0).params.vibreur);
        EXPECT_EQ(rig.filter(0).deleteLength, c.deleteLength ? 9 : 0);
    }
}

// Tries the first value above the limit, then a valid one, through the same editor. textOk does
// the refusing and tells the host what to show; hideActiveCtrl closes the editor and stores the
// text only if it is accepted.
TEST(FiltersPage, DeleteLengthEditorRefusesBeyond255)
{
    FiltersRig rig(SMVorlo3_128ti);
    rig.define(0, "A");
    rig.page->initGrid();
    rig.click(FiltersFrame::colDeleteLength, 0);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    rig.page->textEditor->setText(QStringLiteral("256"));
    EXPECT_FALSE(rig.page->textEditor->textOk());
    // Text 55 is filled with the two bounds, 0 and 255, so the message states the accepted range.
    EXPECT_EQ(rig.host.balloon, formatApplicationString(55, {0, 255, QString(), QString()}));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.filter(0).deleteLength, 0) << "the cell keeps its value";
    // The refused text ended with the closed editor; a fresh click starts the next entry.
    rig.click(FiltersFrame::colDeleteLength, 0);
    rig.page->textEditor->setText(QStringLiteral("12"));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.filter(0).deleteLength, 12);
    // A delete length disables "Texte visible".
    EXPECT_TRUE(rig.disabled(FiltersFrame::colTextVisible, 0));
}

// Sets up one filter per switch, so that each disabled cell has a single cause: filter 0 is
// silent, filter 1 has no specific vibrator, and filter 5 was never defined.
TEST(FiltersPage, DisabledCellsFollowTheirSwitches)
{
    FiltersRig rig(SMVorlo3_128ti);
    rig.define(0, "A", [](TFilterText &r) { r.music = 0; });
    rig.define(1, "B", [](TFilterText &r) { r.validParams.vibreurValid = false; });
    rig.page->initGrid();
    // "Silence" disables both volume columns.
    EXPECT_TRUE(rig.disabled(FiltersFrame::colNoVolume, 0));
    EXPECT_TRUE(rig.disabled(FiltersFrame::colVolume, 0));
    // Filter 1 keeps the music value 3 from define, which shows that the volume depends on its own
    // row's tone.
    EXPECT_FALSE(rig.disabled(FiltersFrame::colVolume, 1));
    // No specific vibrator disables both vibrator columns.
    EXPECT_TRUE(rig.disabled(FiltersFrame::colVibrator, 1));
    EXPECT_TRUE(rig.disabled(FiltersFrame::colVibratorFirst, 1));
    // An undefined filter has every value cell disabled.
    EXPECT_TRUE(rig.disabled(FiltersFrame::colText, 5));
    // Choosing a tone in the list enables the volumes again.
    rig.click(FiltersFrame::colMusic, 0);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->valuesListBox);
    // The position in the list is the value stored: "Silence" is 0, so tone 3 sits at position 4
    // and the filter's music becomes 4.
    rig.page->valuesListBox->setItemIndex(4); // tone 3
    // Calls the list's click handler directly; this is what makes the page write the chosen entry.
    rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
    EXPECT_EQ(rig.filter(0).music, 4);
    EXPECT_FALSE(rig.disabled(FiltersFrame::colVolume, 0));
}

// Each list packs several flags into one entry. The test picks an entry, runs the list's handler
// and reads the separate flags back from the image.
TEST(FiltersPage, ColourAndLedListsWriteTheFlags)
{
    FiltersRig rig(SMVorlo3_128ti);
    rig.define(0, "A");
    rig.page->initGrid();
    rig.click(FiltersFrame::colColour, 0);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->backLightColorsListBox);
    rig.page->backLightColorsListBox->setItemIndex(5); // cyan: blue and green
    rig.page->backLightColorsListBox->OnClick(rig.page->backLightColorsListBox);
    EXPECT_TRUE(rig.filter(0).params.blueFlag);
    // Red has to stay false: cyan is made of the other two flags, and with red set as well it
    // would be another entry.
    EXPECT_FALSE(rig.filter(0).params.redFlag);
    EXPECT_TRUE(rig.filter(0).params.greenFlag);
    rig.click(FiltersFrame::colLeds, 0);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->ledsListBox);
    // Entry 3 stands for both LEDs together, whereas entry 2 stands for the bottom one alone, as
    // the filling test shows.
    rig.page->ledsListBox->setItemIndex(3);
    rig.page->ledsListBox->OnClick(rig.page->ledsListBox);
    EXPECT_TRUE(rig.filter(0).params.topLed);
    EXPECT_TRUE(rig.filter(0).params.bottomLed);
}

// The Vesk family shows the two LED flags as two check columns.
TEST(FiltersPage, VeskFamilyLedColumns)
{
    FiltersRig rig(SMVorloVesk);
    rig.define(0, "A");
    rig.page->initGrid();
    EXPECT_GT(rig.page->Grid->ColWidths(FiltersFrame::colBlink), 0);
    EXPECT_GT(rig.page->Grid->ColWidths(FiltersFrame::colLed), 0);
    // A hidden column is one whose width is zero or less, so the check does not insist on exactly
    // 0.
    EXPECT_LE(rig.page->Grid->ColWidths(FiltersFrame::colLeds), 0);
    rig.click(FiltersFrame::colLed, 0);
    EXPECT_TRUE(rig.filter(0).params.topLed);
    // The click must change its own column's flag and leave the other one as it was.
    EXPECT_FALSE(rig.filter(0).params.bottomLed);
}

// Copies filter 0 onto the undefined filter 2 by grid rows, then reads the target from the image,
// so the test covers storing as well as display. The source's values differ from define's
// defaults, so a partial copy would show.
TEST(FiltersPage, PasteCopiesTheRowAndBecomesTheSource)
{
    FiltersRig rig(SMVorlo3_128ti);
    rig.define(0, "SOURCE", [](TFilterText &r) {
        r.params.vibreur = true;
        r.music = 9;
        r.deleteLength = 4;
    });
    rig.page->initGrid();
    rig.page->copyRow(FiltersFrame::rowOfRecord(0));
    rig.page->pasteRow(FiltersFrame::rowOfRecord(2));
    const TFilterText pasted = rig.filter(2);
    EXPECT_TRUE(pasted.defined);
    EXPECT_EQ(pasted.text, QByteArray("SOURCE"));
    EXPECT_TRUE(pasted.params.vibreur);
    EXPECT_EQ(pasted.music, 9);
    EXPECT_EQ(pasted.deleteLength, 4);
    // After the paste the copy source is the target row, so a further paste would take its values
    // from filter 2.
    EXPECT_EQ(rig.page->CopyIndex, FiltersFrame::rowOfRecord(2));
    // The number cell belongs to the row and not to the filter: the record at index 2 still shows
    // 3, not the source's 1.
    EXPECT_EQ(rig.page->Grid->Cells(FiltersFrame::colNumber, FiltersFrame::rowOfRecord(2)), QStringLiteral("3"))
        << "row numbers stay";
    EXPECT_TRUE(rig.host.modified);
}

// The right button on a row number opens the row commands "Copier" and
// "Coller", each with its picture, "Coller" only once a row is copied; on a
// boolean column's header "Tout valider" and "Tout invalider".
TEST(FiltersPage, PopupsShowTheirCommands)
{
    FiltersRig rig(SMVorlo3_128ti);
    TImageList pictures;
    // Five pictures cover the numbers the commands use: 0 and 1 for the column commands, 2 and 3
    // for the row commands.
    pictures.setPictures(5, [](int) {
        QImage p(16, 16, QImage::Format_ARGB32);
        p.fill(Qt::red);
        return p;
    });
    rig.host.popupImages = &pictures;
    // The defaulted comparison lets whole vectors of entries be compared at once, so order, text,
    // enabled state and picture are all checked together.
    struct Shown {
        QString text;
        bool enabled;
        int picture;
        bool operator==(const Shown &) const = default;
    };
    // Sends a right press and release to the middle of a cell and returns the visible menu
    // entries. The events go to the viewport, the widget that receives the mouse inside a
    // scrolling grid, in the viewport's own coordinates.
    const auto rightClick = [&](int col, int row) {
        QWidget *viewport = rig.page->Grid->viewport();
        const QPoint at = rig.page->Grid->CellRect(col, row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        std::vector<Shown> shown;
        EXPECT_TRUE(rig.page->fixedCellsPopupMenu->isVisible());
        EXPECT_EQ(rig.page->fixedCellsPopupMenu->Images(), &pictures);
        // Row and column commands live in the same menu and are shown or hidden by the cell
        // clicked, so hidden entries are left out.
        for (QAction *entry : rig.page->fixedCellsPopupMenu->actions())
            if (entry->isVisible())
                shown.push_back({entry->text(), entry->isEnabled(), menuItemImageIndex(entry)});
        rig.page->fixedCellsPopupMenu->hide();
        return shown;
    };
    using V = std::vector<Shown>;
    EXPECT_EQ(rightClick(FiltersFrame::colNumber, FiltersFrame::rowOfRecord(1)), (V{{"Copier", true, 2}, {"Coller", false, 3}}));
    // The command has no row argument: it acts on the row of the last right click, which was
    // filter 1. That is why the menu is opened before it is triggered.
    rig.page->copyMenuItem->trigger();
    EXPECT_EQ(rig.page->CopyIndex, FiltersFrame::rowOfRecord(1));
    EXPECT_EQ(rightClick(FiltersFrame::colNumber, FiltersFrame::rowOfRecord(3)), (V{{"Copier", true, 2}, {"Coller", true, 3}}));
    EXPECT_EQ(rightClick(FiltersFrame::colTextVisible, 0), (V{{"Tout valider", true, 1}, {"Tout invalider", true, 0}}));
}

// Either mouse button on the header of a tick column opens "Tout valider"
// and "Tout invalider", on the text filters and on the profiles, shown as
// the main window shows them (filled, then given their grid options).
TEST(FiltersPage, EitherButtonOnATickHeaderOpensTheColumnCommands)
{
    struct Case {
        TSoftMode model;
        bool profiles;
        int col;
        const char *header;
    };
    for (const Case &c : {Case{SMVorlo3_128ti, false, FiltersFrame::colCase, "Aa"},
                          Case{SMVorlo3_128ti, false, FiltersFrame::colTextVisible, "text shown"},
                          Case{SMVorloIOT, true, FiltersFrame::colAddProfile, "+"}}) {
        FakePageHost host(c.model);
        // Both factories' results fit the same pointer type, so the calls below serve the text
        // filters and the profiles alike.
        std::unique_ptr<FiltersFrame> page(c.profiles ? TprofilesParamsGridFrame::createProfilesParamsGridFrame(host, nullptr)
                                                      : FiltersFrame::createTextFiltersParamsGridFrame(host, nullptr));
        page->resize(1400, 600);
        page->show();
        page->initGrid();
        page->setGridOptions();
        // Both buttons are tried on the same page, one after the other.
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(std::string(c.header) + (button == Qt::LeftButton ? ", left button" : ", right button"));
            QWidget *viewport = page->Grid->viewport();
            const QPoint at = page->Grid->CellRect(c.col, 0).center();
            QMouseEvent down(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button, Qt::NoModifier);
            QApplication::sendEvent(viewport, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &up);
            QStringList shown;
            for (QAction *entry : page->fixedCellsPopupMenu->actions())
                if (entry->isVisible())
                    shown << entry->text();
            EXPECT_TRUE(page->fixedCellsPopupMenu->isVisible());
            EXPECT_EQ(shown, (QStringList{"Tout valider", "Tout invalider"}));
            // Closed before the next button is tried; a menu left open would make that button's
            // visibility check pass without a click.
            page->fixedCellsPopupMenu->hide();
        }
    }
}

// The rig defines no filter here, so the command is shown to write undefined filters too. Both the
// image and a cell are checked without a new initGrid.
TEST(FiltersPage, ColumnCommandsSetEveryFilter)
{
    FiltersRig rig(SMVorlo3_128ti);
    rig.page->setColumnInEveryRow(FiltersFrame::colVibrator, true);
    for (int i = 0; i < rig.host.image->TextFiltersNbr(); ++i)
        EXPECT_TRUE(rig.filter(i).params.vibreur) << i;
    // A ticked box is the text "1" in the cell; index 9 is the last of the ten filters.
    EXPECT_EQ(rig.cell(FiltersFrame::colVibrator, 9), QStringLiteral("1"));
    rig.page->setColumnInEveryRow(FiltersFrame::colVibrator, false);
    EXPECT_FALSE(rig.filter(4).params.vibreur);
}

// Checks the legend's texts by line number. A line whose column the page does not show has an
// empty text and is hidden, and the lines left over close up.
TEST(FiltersPage, LegendShowsTheShownColumns)
{
    FiltersRig rig(SMVorloVesk);
    TfiltersHelpForm *form = rig.page->showLegend();
    ASSERT_TRUE(form);
    const auto &texts = form->textsArray();
    EXPECT_TRUE(texts.front().isEmpty()) << "no-specific column of the profiles";
    EXPECT_TRUE(texts[3].isEmpty()) << "no delete length on model 12";
    EXPECT_EQ(texts[1], getApplicationString(27));
    EXPECT_EQ(texts[9], getApplicationString(17)) << "LED column of the Vesk family";
    EXPECT_TRUE(texts[8].isEmpty()) << "no four-way LED column on model 12";
    // Shown lines are stacked without gaps.
    int previous = -1;
    for (int k = 0; k < TfiltersHelpForm::lineCount; ++k)
        if (form->isLineVisible(k)) {
            if (previous >= 0) {
                EXPECT_EQ(form->Frames[k]->y() - form->Frames[previous]->y(), form->framesSpaces);
            }
            previous = k;
        }
    // Opening it again replaces it; hiding the page closes it.
    QPointer<TfiltersHelpForm> first = form;
    rig.page->showLegend();
    // A QPointer becomes null when its object is destroyed, so the old form has to be gone by the
    // time showLegend returns. Neither form nor first may be used after this.
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(FiltersFrame::helpForm);
    rig.page->hide();
    EXPECT_TRUE(FiltersFrame::helpForm.isNull());
}

// Each shown line of the legend shows its column's picture beside its
// text; lines of different columns show different pictures.
TEST(FiltersPage, LegendLinesShowTheirColumnsPictures)
{
    // One model with the Vesk family's two LED columns and one with the four-way LED column, so
    // that both sets of lines are drawn.
    for (const TSoftMode model : {SMVorloVesk, SMVorlo3_128ti}) {
        SCOPED_TRACE(int(model));
        FiltersRig rig(model);
        TfiltersHelpForm *form = rig.page->showLegend(false);
        ASSERT_TRUE(form);
        // Holds a hash of each picture's pixels. Two equal pictures fall together in the set,
        // which then ends up smaller than the number of lines shown.
        QSet<qint64> pictures;
        int shown = 0;
        for (int k = 0; k < TfiltersHelpForm::lineCount; ++k) {
            if (!form->isLineVisible(k))
                continue;
            ++shown;
            const QImage picture = form->Frames[size_t(k)]->VisuBitmap->pixmap().toImage();
            ASSERT_FALSE(picture.isNull()) << "line " << k << " shows no picture";
            EXPECT_EQ(picture.size(), QSize(32, 32)) << "line " << k;
            // Counts the pixels that are not fully transparent. A 32 by 32 picture has 1024 of
            // them; more than 200 must carry something.
            int ink = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    ink += qAlpha(picture.pixel(x, y)) > 0;
            EXPECT_GT(ink, 200) << "line " << k << " shows an empty picture";
            pictures.insert(qint64(qHashBits(picture.constBits(), size_t(picture.sizeInBytes()))));
        }
        // Keeps the test from passing with few or no lines: at least nine must have been examined.
        EXPECT_GT(shown, 8);
        EXPECT_EQ(pictures.size(), shown) << "two columns show the same picture";
    }
}

// Searches first for a text of the legend, then for one that matches nothing. The first search
// must open the legend and mark its line and header; the second must return null and leave no
// legend behind.
TEST(FiltersPage, SearchShowsTheLegendOnlyWhenALineMatches)
{
    FiltersRig rig(SMVorloVesk);
    rig.page->setActivDisplaySearchingText(true);
    // Put in capitals to show that the search does not depend on case.
    rig.host.search = getApplicationString(17).toUpper(); // the LED column's legend
    // Kept in a QPointer so that the test can see later whether this very form was destroyed.
    QPointer<QWidget> shown = rig.page->getHelpFormForSearchingText();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown, FiltersFrame::helpForm.data());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(FiltersFrame::helpForm->isLineMarked(9));
    EXPECT_FALSE(FiltersFrame::helpForm->isLineMarked(1));

    // The matching header is drawn on sky blue, the others are not.
    TJOVStringGrid &grid = *rig.page->Grid;
    // (share of the header cell's pixels)
    const auto skyBlue = [&](int col) {
        const QRect box = grid.getAMergedCellsRect(col, 0, col, 0);
        return double(jovtest::countPixels(grid.viewport()->grab().toImage(), box, jovtest::isSkyBlue))
               / (box.width() * box.height());
    };
    // The share is measured on a grab of the viewport, which holds just what is scrolled into
    // view, so the LED column is brought to the left first.
    grid.setLeftCol(FiltersFrame::colLed);
    // The caption and frame cover part of the cell, so about a third in sky blue is enough for a
    // match; an unmatched header may have a few stray pixels, up to 5 percent.
    EXPECT_GT(skyBlue(FiltersFrame::colLed), 0.3);
    EXPECT_LT(skyBlue(FiltersFrame::colMusic), 0.05);

    rig.host.search = QStringLiteral("aucune colonne");
    EXPECT_EQ(rig.page->getHelpFormForSearchingText(), nullptr);
    EXPECT_TRUE(shown.isNull()) << "the old legend is replaced";
    EXPECT_TRUE(FiltersFrame::helpForm.isNull());
}

// The page is created but neither shown nor filled, so the choice of columns has to come from the
// model and not from widths set by initGrid.
TEST(FiltersPage, SearchTextsAndLegendFollowTheModelBeforeTheFirstFill)
{
    FakePageHost host(SMVorloVesk);
    std::unique_ptr<FiltersFrame> page(FiltersFrame::createTextFiltersParamsGridFrame(host, nullptr));
    QStringList list;
    page->initStringlistForTextSearch(list);
    // The search list holds the texts of the model's own columns, so a search cannot stop on a
    // column this page does not show.
    EXPECT_TRUE(list.contains(getApplicationString(17))) << "LED column of the Vesk family";
    EXPECT_FALSE(list.contains(getApplicationString(48))) << "no delete length on model 12";
    // So does the legend.
    const auto texts = page->showLegend(false)->textsArray();
    EXPECT_EQ(texts[9], getApplicationString(17));
    EXPECT_TRUE(texts[8].isEmpty()) << "no four-way LED column on model 12";
    EXPECT_TRUE(texts[14].isEmpty()) << "no acknowledgement identity on a text filter";
}

// A mouse click on a Boolean cell toggles it once (press and release).
TEST(FiltersPage, MouseClickTogglesOnce)
{
    FiltersRig rig(SMVorlo3_128ti);
    rig.define(0, "A");
    rig.page->initGrid();
    TJOVStringGrid *grid = rig.page->Grid;
    const QPoint at = grid->CellRect(FiltersFrame::colVibrator, FiltersFrame::rowOfRecord(0)).center();
    // An empty cell rectangle would give the null point, and the click would land in the grid's
    // corner instead of on the cell.
    ASSERT_FALSE(at.isNull());
    const QPoint global = grid->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
    // The flag starts as false. If press and release each toggled it, it would be false again
    // here.
    EXPECT_TRUE(rig.filter(0).params.vibreur);
}

} // namespace

// A caption over merged header cells is one text across its whole area:
// the cells of the area each paint their share of it, so every cell under
// the middle of the area shows part of the text (picture headers over
// several columns, the headers spanning both header rows).
TEST(FiltersPage, MergedHeaderCaptionsSpanTheirArea)
{
    FiltersRig rig(SMVorlo3_128ti);
    TJOVStringGrid &grid = *rig.page->Grid;
    // One picture of the whole viewport serves all the areas below, so they are judged on the same
    // painting.
    const QImage shot = grid.viewport()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // White text on the blue header.
    auto textPixels = [&](const QRect &box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                // White has high red and green while the header's blue does not, so these two
                // channels are enough to tell text from background.
                const QColor c = shot.pixelColor(x, y);
                n += c.red() > 150 && c.green() > 150;
            }
        return n;
    };
    struct Case
    {
        int col, row;
        const char *what;
    };
    for (const Case &c : {Case{FiltersFrame::colNoLeds, 0, "LEDs over two shown columns"},
                          Case{FiltersFrame::colNoVibrator, 0, "vibrator over three columns"},
                          Case{FiltersFrame::colNoMusic, 0, "ring tone"},
                          Case{FiltersFrame::colNoVolume, 0, "volume"}, Case{FiltersFrame::colNoAckIdt, 0, "ACK identity"},
                          Case{FiltersFrame::colNumber, 0, "number over both rows"}}) {
        // Gives the index of the merged area that holds the cell, or a negative number if the cell
        // belongs to none; the index is then used in the array below.
        const int merged = grid.mergedFixedCells(c.col, c.row);
        ASSERT_GE(merged, 0) << c.what;
        ASSERT_FALSE(grid.Cells(c.col, c.row).isEmpty()) << c.what;
        // The four numbers are left column, top row, right column and bottom row, as the loops
        // below read them.
        const TMergeCellsDef cells = grid.mergeFixedCellsArray()[merged];
        const QRect area = grid.getMergedFixedCellsRect(merged);
        // A box around the area's centre, clear of the area's white frame.
        const QRect box = QRect(area.center() - QPoint(8, 3), QSize(17, 7)) & area.adjusted(3, 3, -3, -3);
        // The box is 17 by 7 pixels around the centre pixel, where a centred caption is sure to
        // pass. It is cut up along the cells of the area, and each piece is examined by itself.
        for (int row = cells[1]; row <= cells[3]; ++row)
            for (int col = cells[0]; col <= cells[2]; ++col) {
                const QRect part = box & grid.getAMergedCellsRect(col, row, col, row);
                // A narrower or lower piece could fall between two letters and hold no text though
                // the painting is right. Hidden columns drop out here as well.
                if (part.width() >= 4 && part.height() >= 3) {
                    EXPECT_GT(textPixels(part), 0) << c.what << ", cell " << col << ", " << row;
                }
            }
    }
}

// No caption of the header rows is cut: each one's wrapped lines fit its
// cell or merged area, on a model with every column shown and on one with
// the narrow case and delete-length columns.
TEST(FiltersPage, HeaderCaptionsFitTheirCells)
{
    for (TSoftMode model : {SMVorlo3_128ti, SMVorloIOT}) {
        FiltersRig rig(model);
        TJOVStringGrid &grid = *rig.page->Grid;
        QFont font = grid.font();
        // Has to agree with the size the header is painted in, or the measured texts would not be
        // those on screen.
        font.setPixelSize(10); // the header's size
        const QFontMetrics metrics(font);
        for (int c = 0; c < FiltersFrame::colState; ++c)
            for (int r = 0; r < FiltersFrame::headerRows; ++r) {
                const QString text = grid.Cells(c, r);
                // An empty cell has nothing to fit, and a column of width zero or less is hidden.
                if (text.isEmpty() || grid.ColWidths(c) <= 0)
                    continue;
                const int merged = grid.mergedFixedCells(c, r);
                const QRect area = merged >= 0 ? grid.getMergedFixedCellsRect(merged) : grid.getAMergedCellsRect(c, r, c, r);
                // Leaves a margin of 2 pixels at the sides and 1 above and below: a cell of 40 by
                // 20 leaves 36 by 18 for the text.
                const QRect inside = area.adjusted(2, 1, -2, -1);
                // The returned rectangle may be larger than the one given. Lines break between
                // words, so one long word makes it too wide, and too many lines make it too high.
                const QRect needed = metrics.boundingRect(inside, Qt::AlignCenter | Qt::TextWordWrap, text);
                EXPECT_LE(needed.width(), inside.width()) << int(model) << ": " << text.toStdString();
                EXPECT_LE(needed.height(), inside.height()) << int(model) << ": " << text.toStdString();
            }
    }
}

// The texts of defined filters take the pager's 39 letters, typed and stored
// as the pager's codes (the sweep's typing, on filters it can edit).
TEST(FiltersPage, TextsKeepEveryLetterOfThePager)
{
    for (TSoftMode model : {SMVorloVesk, SMVorloIOT, SMVorlo3_128ti}) {
        FiltersRig rig(model);
        rig.define(0, "F1");
        rig.define(1, "F2");
        rig.page->initGrid();
        // The count returned must reach 2, one for each filter defined above; a lower count would
        // mean that a text was passed over.
        EXPECT_GE(jovtest::typePagerLetters(*rig.page, *rig.host.image, "model " + std::to_string(int(model))), 2)
            << int(model);
    }
}

// The backlight group, the LED, ring-tone, volume and vibrator columns show
// their pictures in the header, not their texts: the group's over its
// three columns (32 pixels), each column's in its own cell (16), the
// backlight's and the vibrator's those of the model's family; the other
// groups keep their texts.
TEST(FiltersPage, HeaderShowsTheColumnsPictures)
{
    using F = FiltersFrame;
    struct Case
    {
        TSoftMode model;
        int col, row, picture, size;
    };
    for (const Case &c : {Case{SMVorloVesk, F::colNoBacklight, 0, 2, 32}, Case{SMVorlo3_128ti, F::colNoBacklight, 0, 23, 32},
                          Case{SMVorloVesk, F::colLed, 1, 9, 16}, Case{SMVorlo3_128ti, F::colLeds, 1, 22, 16},
                          Case{SMVorloVesk, F::colMusic, 1, 19, 16}, Case{SMVorlo3_128ti, F::colVolume, 1, 5, 16},
                          Case{SMVorloVesk, F::colVibrator, 1, vibratorPicture, 16},
                          Case{SMVorlo3_128ti, F::colVibrator, 1, 27, 16}}) {
        SCOPED_TRACE("model " + std::to_string(int(c.model)) + ", column " + std::to_string(c.col));
        FiltersRig rig(c.model);
        TJOVStringGrid &grid = *rig.page->Grid;
        // The column's picture number is asked of the page first, then the drawn header is
        // compared with that same picture.
        EXPECT_EQ(rig.page->headerPictureAt(c.col, c.row), c.picture);
        EXPECT_TRUE(grid.Cells(c.col, c.row).isEmpty()) << "a picture header holds no text";
        // Columns beyond the volume lie far to the right, so the view starts at the ring tone for
        // them; the others start at the first column after the fixed ones.
        grid.setLeftCol(c.col > F::colVolume ? F::colNoMusic : grid.FixedCols());
        // Lets pending layout and paint events run before the header's area is read and grabbed.
        QApplication::processEvents();
        const int merged = grid.mergedFixedCells(c.col, c.row);
        // A group's picture spans its merged area; a single column's picture has just its own
        // cell.
        const QRect area = merged >= 0 ? grid.getMergedFixedCellsRect(merged) : grid.CellRect(c.col, c.row);
        const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(jovtest::showsPicture(shot, area, identsPicture(c.picture, c.size).toImage()));
        // showsPicture looks for the drawing, while this makes sure the area is at least as high
        // as the whole picture.
        EXPECT_GE(area.height(), c.size) << "the picture is cut";
    }
    for (TSoftMode model : {SMVorloVesk, SMVorlo3_128ti}) {
        FiltersRig rig(model);
        // The backlight group is left out on purpose: it is the one group here whose header is a
        // picture and whose cell holds no text.
        for (int col : {F::colNoLeds, F::colNoMusic, F::colNoVolume, F::colNoVibrator})
            EXPECT_FALSE(rig.page->Grid->Cells(col, 0).isEmpty()) << "group of column " << col << " keeps its text";
    }
}
