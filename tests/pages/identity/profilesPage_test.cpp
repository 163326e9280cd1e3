/*
 * Checks the grid page that edits a pager's profiles, mostly by driving the page by hand over a
 * fake host and an image in memory. Typically a test builds a ProfilesRig on a model, writes
 * profiles straight into the image, calls initGrid() so that the page reads them, then works the
 * grid's handlers or sends key and mouse events. What comes out is read on both sides, in the
 * cells and in the image. The image is the state shared by test and page: a profile written there
 * is not expected in the cells until the page refills or runs one of its checks. The frequency
 * plans are shared by the whole process, so the rig built last decides them.
 */
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/sweepMergedLines.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"
#include "texts/applicationTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using ProfilesFrame = TprofilesParamsGridFrame;

// This has to stand ahead of JOV_PAGE_SWEEP: a specialization must be declared before anything
// that would instantiate the primary template for the same type.
template <>
struct jovtest::PagerTextsUnreached<TprofilesParamsGridFrame> {
    static constexpr const char *reason = "a factory image defines no profile: the texts are typed on defined ones in ProfilesPage.NamesKeepEveryLetterOfThePager";
};
JOV_PAGE_SWEEP(TprofilesParamsGridFrame)

namespace {

using jovtest::FakePageHost;

// A profiles page on a model, its profiles undefined unless the test
// defines them; the program's frequency plans are the model's.
struct ProfilesRig
{
    // The image is emptied of profiles before the page is created, so the page's first fill
    // already finds none defined. Model and noLimit are fixed for the rig's life; a test that
    // needs another pair builds another rig.
    explicit ProfilesRig(TSoftMode model, bool noLimit = false) : host(model)
    {
        // The lambda keeps its own copy of noLimit, since the hook outlives this constructor call.
        // The same value goes to the host's flag below, so that the plans and the page's host
        // agree.
        frequencyPlans().noLimit = [noLimit] { return noLimit; };
        initFrequencyPlans(model);
        host.flags[TFeatureFlag::JOVnoLimitFpocsagOk] = noLimit;
        // Each record is read, changed and written back: only the defined mark and the frequency
        // are reset, and the other fields stay as the new image gave them.
        for (int p = 0; p < host.image->nbreProfiles(); ++p) {
            TExtendedProfile r = host.image->getExtendedProfile(p);
            r.defined = false;
            r.FRX = 0;
            host.image->setExtendedProfile(p, r);
        }
        page.reset(ProfilesFrame::createProfilesParamsGridFrame(host, nullptr));
        page->resize(1400, 700);
        page->show();
        page->initGrid();
    }
    // The hook is global and would carry a noLimit of true into the next test. Only the hook is
    // put back: the plans stay those of this rig's model until another rig calls
    // initFrequencyPlans().
    ~ProfilesRig() { frequencyPlans().noLimit = [] { return false; }; }
    // Writes to the image alone, keeping the record's other fields; the caller then refills the
    // page or runs the check under test. The frequency is in MHz, and the default of 0 means "not
    // specific".
    void define(int p, const char *name, long double mhz = 0)
    {
        TExtendedProfile r = host.image->getExtendedProfile(p);
        r.defined = true;
        r.name = name;
        r.FRX = mhz;
        host.image->setExtendedProfile(p, r);
    }
    int row(int p) const { return ProfilesFrame::rowOfRecord(p); }
    QString cell(int col, int p) const { return page->Grid->Cells(col, row(p)); }
    // Calls the selection handler directly, without a mouse event, so the cell need not be in
    // view. Here r is a grid row, not a profile number as in cell() and hint(): pass row(p) for a
    // profile, or the forced-profile line's own row. The handler's answer in can is dropped.
    void click(int col, int r)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, col, r, can);
    }
    QString hint(int col, int p) { return page->Grid->onShowHint(page->Grid, col, row(p)); }

    // Declared before page, and so built before it and destroyed after it: the page is created on
    // this host and must not outlive it.
    FakePageHost host;
    std::unique_ptr<ProfilesFrame> page;
};

TEST(ProfilesPage, ShownOnItsModelsOnly)
{
    for (TSoftMode m : {SMVorlo3_128ti, SMVorloWP, SMVorloIOT}) {
        ProfilesRig rig(m);
        EXPECT_TRUE(rig.page->pageShown({*rig.host.image, rig.host, m})) << int(m);
    }
    ProfilesRig button(SMVorloButton);
    EXPECT_FALSE(button.page->pageShown({*button.host.image, button.host, SMVorloButton}));
    ProfilesRig off(SMVorlo3_128ti);
    // The option is set once the page exists, so pageShown() has to look it up when asked rather
    // than keep an answer from its creation.
    off.host.options.noProfiles = true;
    EXPECT_FALSE(off.page->pageShown({*off.host.image, off.host, SMVorlo3_128ti}));
}

// Model 5 (receiver 136-175 MHz, synthesizer in band 1).
TEST(ProfilesPage, FrequencyMarks)
{
    ProfilesRig rig(SMVorloWPr2);
    // The synthesizer is set in Hz while the profiles hold MHz: 162475000 is 162.475 MHz, within
    // 136-175. So 150.0125 shares its band, 440 lies in another one, 300 is on no plan and 150.001
    // misses the channel step.
    rig.host.image->setFrequenceSynthetiseur(162475000);
    rig.define(0, "ZERO", 0);
    rig.define(1, "SAME", 150.0125L);
    rig.define(2, "OTHER", 440);
    rig.define(3, "OFFPLAN", 300);
    rig.define(4, "OFFSTEP", 150.001L);
    rig.page->initGrid();
    EXPECT_EQ(rig.cell(ProfilesFrame::colFRX, 0), QString());
    EXPECT_EQ(rig.page->FRXEmptyText, getApplicationString(81));
    EXPECT_FALSE(rig.page->isCellInError(ProfilesFrame::colFRX, rig.row(0))) << "0 is not specific";
    // The cell follows the locale's decimal separator, so the expected text is put together with
    // it: 150.0125 or 150,0125 according to the machine.
    EXPECT_EQ(rig.cell(ProfilesFrame::colFRX, 1),
              QStringLiteral("150") + TJOVcustomFloatEdit::localeDecimalSeparator() + QStringLiteral("0125"));
    EXPECT_FALSE(rig.page->isCellInError(ProfilesFrame::colFRX, rig.row(1)));
    EXPECT_TRUE(rig.page->isCellInError(ProfilesFrame::colFRX, rig.row(2)));
    // Both cells are in error, but the hints tell them apart: a frequency of another band adds
    // text 369 to text 56, while one on no plan shows text 56 alone.
    EXPECT_EQ(rig.hint(ProfilesFrame::colFRX, 2), getApplicationString(56) + QLatin1Char(' ') + getApplicationString(369));
    EXPECT_EQ(rig.hint(ProfilesFrame::colFRX, 3), getApplicationString(56));
    EXPECT_TRUE(rig.page->isCellInError(ProfilesFrame::colFRX, rig.row(4)));
    // The profile is still in the image as it was.
    EXPECT_EQ(rig.host.image->getExtendedProfile(2).FRX, 440);
}

TEST(ProfilesPage, PluginLetsAnotherBandPass)
{
    // The same 440 MHz against the same synthesizer as in FrequencyMarks, where it is an error;
    // only the rig's noLimit differs.
    ProfilesRig rig(SMVorloWPr2, true);
    rig.host.image->setFrequenceSynthetiseur(162475000);
    rig.define(0, "OTHER", 440);
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->isCellInError(ProfilesFrame::colFRX, rig.row(0)));
}

TEST(ProfilesPage, FrequencyEditor)
{
    ProfilesRig rig(SMVorloWPr2);
    rig.host.image->setFrequenceSynthetiseur(162475000);
    rig.define(0, "P");
    rig.page->initGrid();
    const QChar sep = TJOVcustomFloatEdit::localeDecimalSeparator();
    rig.click(ProfilesFrame::colFRX, rig.row(0));
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->FRXEdit);
    rig.page->FRXEdit->setText(QStringLiteral("170") + sep + QStringLiteral("5"));
    // Closing the editor is what stores its text: hideActiveCtrl() commits an accepted value and
    // drops a refused one, as the next step shows.
    rig.page->hideActiveCtrl();
    // The frequency is a floating-point number of MHz, so it is compared as whole Hz: 170.5 times
    // 1000000 rounds to 170500000 whatever the last bits are.
    EXPECT_EQ(std::llround(rig.host.image->getExtendedProfile(0).FRX * 1000000), 170500000);
    EXPECT_TRUE(rig.host.modified);
    // Off the step: refused, the cell keeps its frequency.
    rig.click(ProfilesFrame::colFRX, rig.row(0));
    rig.page->FRXEdit->setText(QStringLiteral("170") + sep + QStringLiteral("501"));
    // The red shows while the editor is still open, as soon as the text is set; the refusal itself
    // comes with the close below.
    EXPECT_EQ(rig.page->FRXEdit->palette().color(QPalette::Base), QColor(Qt::red));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(std::llround(rig.host.image->getExtendedProfile(0).FRX * 1000000), 170500000);
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
    // An emptied editor sets the frequency back to "not specific".
    rig.click(ProfilesFrame::colFRX, rig.row(0));
    rig.page->FRXEdit->setText(QString());
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->getExtendedProfile(0).FRX, 0);
}

// A frequency typed and accepted, the editor opened again and another
// frequency typed: Escape gives back the accepted one and stores nothing.
TEST(ProfilesPage, EscapeAfterAnAcceptedFrequencyStoresNothing)
{
    struct Case
    {
        TSoftMode model;
        const char *accepted;
        const char *backedOut;
    };
    for (const Case &c : {Case{SMVorloWPr2, "470", "471"}, Case{SMVorloIOT, "903", "904"}}) {
        SCOPED_TRACE(int(c.model));
        // noLimit is on, so that the band of the synthesizer, which this test leaves as the image
        // has it, does not decide whether the typed frequencies pass.
        ProfilesRig rig(c.model, true);
        rig.define(0, "P");
        rig.page->initGrid();
        // The cell's centre serves both openings. Real clicks and keys are used here instead of
        // rig.click(), because Return and Escape have to travel through the editor's own key
        // handling.
        const QPoint at = rig.page->Grid->CellRect(ProfilesFrame::colFRX, rig.row(0)).center();
        jovtest::clickAt(rig.page->Grid->viewport(), at);
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->FRXEdit);
        jovtest::typeTo(rig.page->FRXEdit, QString::fromLatin1(c.accepted));
        jovtest::keyTo(rig.page->FRXEdit, Qt::Key_Return);
        ASSERT_EQ(std::llround(rig.host.image->getExtendedProfile(0).FRX * 1000000),
                  std::llround(QString::fromLatin1(c.accepted).toDouble() * 1000000));
        // The baseline is taken after the accepted frequency is stored: the mark is cleared and
        // the bytes copied, so any later difference comes from the editing that Escape gives up.
        rig.host.modified = false;
        const auto accepted = rig.host.image->bytes();
        jovtest::clickAt(rig.page->Grid->viewport(), at);
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->FRXEdit);
        jovtest::typeTo(rig.page->FRXEdit, QString::fromLatin1(c.backedOut));
        jovtest::keyTo(rig.page->FRXEdit, Qt::Key_Escape);
        EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
        EXPECT_TRUE(rig.host.image->bytes() == accepted) << "the frequency backed out of was stored";
        EXPECT_FALSE(rig.host.modified);
        // The frequencies are whole numbers of MHz, so the cell's text equals the typed one and
        // needs no decimal separator.
        EXPECT_EQ(rig.cell(ProfilesFrame::colFRX, 0), QString::fromLatin1(c.accepted));
    }
}

// The main window's profile check reads the image.
TEST(ProfilesPage, TestFRXProfilesMarksFromTheImage)
{
    ProfilesRig rig(SMVorloWPr2);
    rig.define(0, "P", 150);
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->isCellInError(ProfilesFrame::colFRX, rig.row(0)));
    rig.define(0, "P", 300);
    // No initGrid() between the write and the check: testFRXProfiles() alone must set the mark for
    // 300, and take it away again once the image is back at 150.
    rig.page->testFRXProfiles();
    EXPECT_TRUE(rig.page->isCellInError(ProfilesFrame::colFRX, rig.row(0)));
    rig.define(0, "P", 150);
    rig.page->testFRXProfiles();
    EXPECT_FALSE(rig.page->isCellInError(ProfilesFrame::colFRX, rig.row(0)));
}

// The page's check reads the image, shown or not: a defined profile needs
// a name and, on the frequency models, a frequency the frequency rule
// accepts (0: none); the band of the synthesizer is the cell's concern.
TEST(ProfilesPage, TheCheckHoldsDefinedProfilesToTheImageRules)
{
    struct Case
    {
        const char *what;
        TSoftMode model;
        const char *name;
        long double mhz;
        bool defined, ok;
    };
    const Case cases[] = {
        {"a named profile", SMVorloWPr2, "P", 150, true, true},
        {"no frequency", SMVorloWPr2, "P", 0, true, true},
        {"another band than the synthesizer's", SMVorloWPr2, "P", 440, true, true},
        {"a frequency off the plans", SMVorloWPr2, "P", 300, true, false},
        {"off the channel step", SMVorloWPr2, "P", 150.001L, true, false},
        {"without a name", SMVorloWPr2, "", 150, true, false},
        {"undefined, without a name", SMVorloWPr2, "", 300, false, true},
        {"a model without frequencies", SMVorlo3_128ti, "P", 300, true, true},
        {"without a name there too", SMVorlo3_128ti, "", 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProfilesRig rig(c.model);
        rig.host.image->setFrequenceSynthetiseur(162475000);
        // The last profile is used so that a check which stops before the end of the list is
        // caught.
        const int last = rig.host.image->nbreProfiles() - 1;
        rig.define(last, c.name, c.mhz);
        // define() marks the profile as defined, so the undefined case takes the mark off
        // afterwards. The empty name and the 300 MHz stay in the record, and the check has to pass
        // over them.
        if (!c.defined) {
            TExtendedProfile r = rig.host.image->getExtendedProfile(last);
            r.defined = false;
            rig.host.image->setExtendedProfile(last, r);
        }
        // The page was filled before the profile was written and is not refilled, so its cells are
        // out of date here. testParams() must still give the same answer as the static imageOk(),
        // which sees nothing but the image.
        EXPECT_EQ(ProfilesFrame::imageOk(*rig.host.image), c.ok);
        EXPECT_EQ(rig.page->testParams(), c.ok);
    }
}

TEST(ProfilesPage, ForcedProfileLineWaitsForADefinedProfile)
{
    ProfilesRig rig(SMVorlo3_128ti);
    const int forced = rig.page->forcedProfilesRowNum;
    EXPECT_EQ(forced, rig.host.image->nbreProfiles() + 2);
    EXPECT_GT(rig.page->Grid->RowHeights(forced), 0);
    EXPECT_FALSE(rig.page->hasADefinedProfile);
    EXPECT_TRUE(rig.page->isCellDisabled(ProfilesFrame::colNoBacklight, forced));
    const bool before = rig.host.image->forcedProfile();
    // The handler is called directly, so nothing in the grid stops a click on a disabled cell; the
    // page itself has to ignore it.
    rig.click(ProfilesFrame::colNoBacklight, forced);
    EXPECT_EQ(rig.host.image->forcedProfile(), before);

    // A click on a profile's number defines that profile. hideActiveCtrl() then closes any editor
    // the click opened, so the next click starts from a page with none open.
    rig.page->Grid->OnFixedCellClick(rig.page->Grid, ProfilesFrame::colNumber, rig.row(0));
    rig.page->hideActiveCtrl();
    EXPECT_TRUE(rig.page->hasADefinedProfile);
    EXPECT_FALSE(rig.page->isCellDisabled(ProfilesFrame::colNoBacklight, forced));
    EXPECT_TRUE(rig.page->isCellDisabled(ProfilesFrame::colText, forced));
    rig.click(ProfilesFrame::colNoBacklight, forced);
    EXPECT_NE(rig.host.image->forcedProfile(), before);
    // Outside the ACK-identity models the line is hidden.
    ProfilesRig other(SMVorloWPr2);
    EXPECT_LE(other.page->Grid->RowHeights(other.page->forcedProfilesRowNum), 0);
}

// The forced-profile line is the model's whatever model came before: after
// a data-network model with a defined profile, a model whose line is hidden
// and defines none greys it as it does after a start (the page kept "a
// profile is defined" from the model before).
TEST(ProfilesPage, ForcedProfileLineIsTheModelsWhateverCameBefore)
{
    for (const auto &[before, after] : {std::pair{SMVorlo3_128ti, SMVorloWPr2}, std::pair{SMVorloWPr2, SMVorlo3_128ti}}) {
        SCOPED_TRACE(std::to_string(int(before)) + " then " + std::to_string(int(after)));
        ProfilesRig rig(before);
        rig.define(0, "A");
        rig.page->initGrid();
        // The model change: the new model's image, undefined as the rig's.
        rig.host.image = TVorloE2P::create(after);
        for (int p = 0; p < rig.host.image->nbreProfiles(); ++p) {
            TExtendedProfile r = rig.host.image->getExtendedProfile(p);
            r.defined = false;
            rig.host.image->setExtendedProfile(p, r);
        }
        rig.page->initGrid();
        // The reference is a page that has known only the second model, so the expected greying is
        // not spelled out: any difference is something kept from the first model.
        ProfilesRig fresh(after);
        const int forced = fresh.page->forcedProfilesRowNum;
        // The loop below reads both grids at one row number, which means the same line only if
        // both pages place it alike.
        ASSERT_EQ(rig.page->forcedProfilesRowNum, forced);
        for (int c = 0; c < fresh.page->Grid->ColCount(); ++c)
            EXPECT_EQ(rig.page->Grid->getDisabledCell(c, forced), fresh.page->Grid->getDisabledCell(c, forced))
                << "column " << c;
        EXPECT_EQ(rig.page->isCellDisabled(ProfilesFrame::colNoBacklight, forced),
                  fresh.page->isCellDisabled(ProfilesFrame::colNoBacklight, forced));
    }
}

// The forced-profile line's label is one cell over the number, tick and
// name columns, framed in bold on its four sides.
TEST(ProfilesPage, ForcedProfileLabelIsOneFramedCellOverTheFirstColumns)
{
    ProfilesRig rig(SMVorlo3_128ti);
    TJOVStringGrid &grid = *rig.page->Grid;
    const int forced = rig.page->forcedProfilesRowNum;
    ASSERT_GT(grid.RowHeights(forced), 0);
    // Lets pending layout and paint events run before the grid is grabbed and its pixels read.
    QCoreApplication::processEvents();
    const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect first = grid.CellRect(0, forced);
    const QRect name = grid.CellRect(ProfilesFrame::colText, forced);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(name.isEmpty());
    // Finds the first visible column after column 0, as a hidden one has no width and no edge to
    // compare. With 1 hidden and 2 visible it stops at 2; at the latest it stops at the name
    // column.
    int next = 1;
    while (next < ProfilesFrame::colText && grid.ColWidths(next) <= 0)
        ++next;
    EXPECT_TRUE(jovtest::cellsJoined(shot, first, grid.CellRect(next, forced)))
        << "a grid line parts column 0 from the label";
    // The mask drops the alpha byte, so that pixels and the expected colour are compared on red,
    // green and blue alone.
    const QRgb bold = colorFromBGR(grid.BoldGridLineColor).rgb() & 0xFFFFFF;
    const int middle = first.center().y();
    const auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(first.left(), middle), bold) << "left";
    EXPECT_EQ(at(name.right(), middle), bold) << "right";
    // Sampled under column 0 and under the name column, so a frame drawn round only one of them
    // fails. The top and bottom lines lie one pixel outside the cell's rectangle, the left and
    // right ones on its own edge pixels.
    for (const int x : {first.center().x(), name.center().x()}) {
        EXPECT_EQ(at(x, first.top() - 1), bold) << "top at " << x;
        EXPECT_EQ(at(x, first.bottom() + 1), bold) << "bottom at " << x;
    }
}

// On the ATMega models the captions over the alert columns ("Voyants",
// "Volume"...) show whole, clear of their area's edges.
TEST(ProfilesPage, AlertCaptionsShowWholeOnTheAtmegaModels)
{
    for (const TSoftMode model : {SMVorloWP, SMVorlo3r2}) {
        ProfilesRig rig(model);
        TJOVStringGrid &grid = *rig.page->Grid;
        QCoreApplication::processEvents();
        const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int captions = 0;
        for (int r = 0; r < grid.FixedRows(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c) {
                const QString text = grid.Cells(c, r);
                const int merged = grid.mergedFixedCells(c, r);
                // A merged caption is measured once, from the first column of its area; the other
                // cells it covers are skipped. Captions holding a space are left out as well.
                if (text.isEmpty() || text.contains(QLatin1Char(' ')) || (merged >= 0 && grid.mergeFixedCellsArray()[merged][0] != c))
                    continue;
                const QRect area = (merged >= 0 ? grid.getMergedFixedCellsRect(merged) : grid.CellRect(c, r)) & shot.rect();
                if (area.width() < 8 || area.height() < 8)
                    continue;
                // The caption's white letters on the header colour, apart
                // from the white lines along the area's edges: between
                // those lines and the letters a column of the header's
                // colour alone on either side.
                const int top = area.top() + 2, bottom = area.bottom() - 2;
                // Sorts one pixel column: 'l' for an edge line, when at least four fifths of its
                // height is nearly white, 'i' when some pixel is light enough to be a letter, 'f'
                // for the header colour alone. Over a height of 20, 16 white pixels make an 'l'
                // (16 * 5 = 80 = 20 * 4) and 15 make an 'i'.
                const auto kind = [&](int x) {
                    int white = 0, ink = 0;
                    for (int y = top; y <= bottom; ++y) {
                        white += qGray(shot.pixel(x, y)) > 240;
                        ink += qGray(shot.pixel(x, y)) > 0x80;
                    }
                    return white * 5 >= (bottom - top + 1) * 4 ? 'l' : ink > 0 ? 'i' : 'f';
                };
                std::string columns;
                for (int x = area.left(); x <= area.right(); ++x)
                    columns += kind(x);
                if (columns.find('i') == std::string::npos)
                    continue; // a picture's header
                ++captions;
                // The edge lines are stripped from both ends, and what remains must begin and end
                // with plain header colour: "lfiifl" passes, while "liifl" fails because a letter
                // touches the left line.
                const size_t first = columns.find_first_not_of('l');
                const size_t last = columns.find_last_not_of('l');
                EXPECT_TRUE(first != std::string::npos && columns[first] == 'f' && columns[last] == 'f')
                    << "\"" << text.toStdString() << "\" touches its area's edges (" << columns << "), model "
                    << int(model);
            }
        // Without this the test would pass with every caption skipped by the filters above.
        EXPECT_GT(captions, 2) << "model " << int(model);
    }
}

// On the Vesk family a stored profile checks the keys again (a key may
// offer the profiles menu); elsewhere, and while the page fills, it does not.
TEST(ProfilesPage, AStoredProfileChecksTheKeysOnTheVeskFamily)
{
    for (const auto &[model, checks] : {std::pair{SMVorloIOT, true}, std::pair{SMVorlo3_128ti, false}}) {
        SCOPED_TRACE(int(model));
        ProfilesRig rig(model);
        // Counted from here because the rig has already filled the page; only the checks that the
        // stored profile brings are wanted. The profile is asserted as defined below, so an
        // unchanged count cannot come from a click that stored nothing.
        const int before = rig.host.veskKbdTests;
        rig.page->Grid->OnFixedCellClick(rig.page->Grid, ProfilesFrame::colNumber, rig.row(0));
        rig.page->hideActiveCtrl();
        ASSERT_TRUE(rig.host.image->getExtendedProfile(0).defined);
        EXPECT_EQ(rig.host.veskKbdTests > before, checks);
    }
}

TEST(ProfilesPage, AtmegaNoSpecificParameter)
{
    ProfilesRig rig(SMVorlo3r2);
    ASSERT_GT(rig.host.image->nbreProfiles(), 0);
    rig.define(0, "P");
    TExtendedProfile r = rig.host.image->getExtendedProfile(0);
    // The first value is the tick of the "no specific parameter" column, the other four belong to
    // the alerts. The profile starts unticked with its alerts valid, so the click has to tick the
    // one and clear the four.
    r.validParams = {false, true, true, true, true};
    rig.host.image->setExtendedProfile(0, r);
    rig.page->initGrid();
    EXPECT_GT(rig.page->Grid->ColWidths(ProfilesFrame::colNoParam), 0);
    EXPECT_LE(rig.page->Grid->ColWidths(ProfilesFrame::colNoBacklight), 0);
    EXPECT_TRUE(rig.cell(ProfilesFrame::colNoParam, 0).isEmpty());
    rig.click(ProfilesFrame::colNoParam, rig.row(0));
    const TTextFilterValidParams v = rig.host.image->getExtendedProfile(0).validParams;
    EXPECT_FALSE(v.ledsValid || v.musicValid || v.soundLevelValid || v.vibreurValid);
    EXPECT_TRUE(rig.page->isCellDisabled(ProfilesFrame::colMusic, rig.row(0)));
    EXPECT_TRUE(rig.page->isCellDisabled(ProfilesFrame::colVibrator, rig.row(0)));
    EXPECT_FALSE(rig.page->isCellDisabled(ProfilesFrame::colText, rig.row(0)));
}

// "Pas de paramètre spécifique" cleared and set again on a defined profile
// of each ATMega model on offer: the alert columns follow at once, as a
// refill of the page shows them, and a click on Sonnerie opens its list.
TEST(ProfilesPage, NoSpecificParameterEnablesAndDisablesTheAlertsAtOnce)
{
    const int alerts[] = {ProfilesFrame::colLeds, ProfilesFrame::colMusic, ProfilesFrame::colVolume,
                          ProfilesFrame::colVibrator};
    for (TSoftMode model : {SMVorloWP, SMVorloWPs, SMVorlo3r2}) {
        for (int p : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "model " << int(model) << ", profile " << p + 1);
            ProfilesRig rig(model);
            rig.define(p, "XY");
            TExtendedProfile r = rig.host.image->getExtendedProfile(p);
            r.validParams = {true, false, false, false, false};
            // A ringtone is stored although its parameter is not valid, so the column must be
            // greyed because of the validity and not for want of a value.
            r.music = 3;
            rig.host.image->setExtendedProfile(p, r);
            rig.page->initGrid();
            TJOVStringGrid &grid = *rig.page->Grid;
            const int row = rig.row(p);
            ASSERT_FALSE(rig.cell(ProfilesFrame::colNoParam, p).isEmpty());
            // A cell counts as greyed if it is drawn disabled or cannot be selected, so once the
            // tick is cleared both states must have been lifted.
            const auto greyed = [&](int c) { return grid.getDisabledCell(c, row) || !grid.getSelectableCell(c, row); };
            for (int c : alerts)
                EXPECT_TRUE(greyed(c)) << "column " << c << " before the change";

            rig.click(ProfilesFrame::colNoParam, row);
            ASSERT_TRUE(rig.cell(ProfilesFrame::colNoParam, p).isEmpty());
            for (int c : alerts)
                EXPECT_FALSE(greyed(c)) << "column " << c << " stays greyed";
            rig.click(ProfilesFrame::colMusic, row);
            ASSERT_NE(rig.page->ActiveCtrl(), nullptr) << "Sonnerie opens nothing";
            EXPECT_TRUE(rig.page->ActiveCtrl()->isVisible());
            rig.page->hideActiveCtrl();

            rig.click(ProfilesFrame::colNoParam, row);
            ASSERT_FALSE(rig.cell(ProfilesFrame::colNoParam, p).isEmpty());
            for (int c : alerts)
                EXPECT_TRUE(greyed(c)) << "column " << c << " after the second change";
            rig.click(ProfilesFrame::colMusic, row);
            // The refusal may leave no active control or a hidden one; either way no list is open.
            EXPECT_TRUE(rig.page->ActiveCtrl() == nullptr || !rig.page->ActiveCtrl()->isVisible());
        }
    }
}

TEST(ProfilesPage, SpeedNotSpecificRoundTrip)
{
    ProfilesRig rig(SMVorloIOT);
    rig.define(0, "P");
    rig.host.image->setProfilePocsagBaudRate(0, PBDS_no);
    rig.page->initGrid();
    EXPECT_EQ(rig.cell(ProfilesFrame::colBaudrate, 0), getApplicationString(81));
    rig.click(ProfilesFrame::colBaudrate, rig.row(0));
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->valuesListBox);
    // The first item is "not specific". Choosing it again must store PBDS_no and not slip to the
    // first real speed.
    EXPECT_EQ(rig.page->valuesListBox->ItemIndex(), 0);
    rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
    EXPECT_EQ(rig.host.image->getProfilePocsagBaudRate(0), PBDS_no);
    rig.click(ProfilesFrame::colBaudrate, rig.row(0));
    // Setting the index only moves the selection; OnClick, called by hand as a user's click would,
    // is what stores it. The third item, index 2, is 1200 bauds.
    rig.page->valuesListBox->setItemIndex(2);
    rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
    EXPECT_EQ(rig.host.image->getProfilePocsagBaudRate(0), PBDS_1200);
    EXPECT_EQ(rig.cell(ProfilesFrame::colBaudrate, 0), QStringLiteral("1200 bauds"));
}

TEST(ProfilesPage, AdditionalProfileDisablesTheRest)
{
    ProfilesRig rig(SMVorloIOT);
    rig.define(0, "P");
    rig.page->initGrid();
    rig.click(ProfilesFrame::colAddProfile, rig.row(0));
    EXPECT_EQ(rig.host.image->getProfileType(0), PT_Add);
    EXPECT_TRUE(rig.page->isCellDisabled(ProfilesFrame::colFRX, rig.row(0)));
    EXPECT_TRUE(rig.page->isCellDisabled(ProfilesFrame::colNoBacklight, rig.row(0)));
    // The column that made the profile an additional one stays enabled, so the choice can be
    // undone, and the name can still be edited.
    EXPECT_FALSE(rig.page->isCellDisabled(ProfilesFrame::colAddProfile, rig.row(0)));
    EXPECT_FALSE(rig.page->isCellDisabled(ProfilesFrame::colText, rig.row(0)));
}

TEST(ProfilesPage, AckIdentityOfADisabledIdentityIsMarked)
{
    ProfilesRig rig(SMVorlo3_128ti);
    rig.define(0, "P");
    rig.host.image->setProfileHasIdt(0, true);
    // Identity indexes count from 0, so index 1 is the identity the page numbers 2.
    rig.host.image->setProfileIdtIndex(0, 1);
    std::unique_ptr<TIdentite> identity = rig.host.image->getIdentite(1);
    identity->identity = 1234567;
    identity->valide = true;
    rig.host.image->setIdentite(1, *identity);
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->isCellInError(ProfilesFrame::colAckIdt, rig.row(0)));
    // The identities page disables identity 2, then asks for the check.
    identity->identity = 1234567;
    identity->valide = false;
    rig.host.image->setIdentite(1, *identity);
    // The grid is not refilled: setProfilesIdtErrors() must read the identity again from the image
    // and mark the cell by itself.
    rig.page->setProfilesIdtErrors();
    EXPECT_TRUE(rig.page->isCellInError(ProfilesFrame::colAckIdt, rig.row(0)));
    EXPECT_EQ(rig.hint(ProfilesFrame::colAckIdt, 0), getApplicationString(56));
    // No ACK identity: nothing to check.
    rig.click(ProfilesFrame::colNoAckIdt, rig.row(0));
    EXPECT_FALSE(rig.host.image->getProfileHasIdt(0));
    EXPECT_FALSE(rig.page->isCellInError(ProfilesFrame::colAckIdt, rig.row(0)));
}

TEST(ProfilesPage, NameLengthAndInformationBoxPerModel)
{
    struct Case
    {
        TSoftMode model;
        int nameLength;
        bool infoBox;
    };
    for (const Case &c : {Case{SMVorlo3r2, 15, false}, Case{SMVorloIOT, 12, true}, Case{SMVorloWPr2, 20, true},
                          Case{SMVorloVeskSFX, 20, false}, Case{SMVorlo3_128ti, 20, false}}) {
        SCOPED_TRACE(int(c.model));
        ProfilesRig rig(c.model);
        rig.define(0, "P");
        rig.page->initGrid();
        rig.click(ProfilesFrame::colText, rig.row(0));
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
        EXPECT_EQ(rig.page->textEditor->MaxLength(), c.nameLength);
        rig.page->hideActiveCtrl();
        // isVisibleTo() asks whether the box would show with its page, so the answer depends on
        // the page's choice for the model and not on the state of the window.
        EXPECT_EQ(rig.page->InfoFpocsagFrame1->isVisibleTo(rig.page.get()), c.infoBox);
    }
}

} // namespace

namespace {

// The names of defined profiles take the pager's 39 letters, typed and
// stored as the pager's codes (the sweep's typing, on profiles it can edit).
TEST(ProfilesPage, NamesKeepEveryLetterOfThePager)
{
    for (TSoftMode model : {SMVorloVesk, SMVorloIOT, SMVorlo3_128ti}) {
        ProfilesRig rig(model);
        rig.define(0, "P1", 466.075L);
        rig.define(1, "P2", 466.1L);
        rig.page->initGrid();
        // Two profiles are defined, each with a name to edit, so a result below 2 means that one
        // of them was not typed into and the test proved less than it claims.
        EXPECT_GE(jovtest::typePagerLetters(*rig.page, *rig.host.image, "model " + std::to_string(int(model))), 2)
            << int(model);
    }
}

} // namespace
