// The display page on real images of the models.
#include "bitmapFiles.h"
#include "pageTestUtils.h"
#include "support/messageBoxes.h"
#include "support/pageSweep.h"
#include "support/groupArrows.h"
#include "support/searchPixels.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/openDialog.h"
#include "controls/JOVListBox.h"
#include "device/vorlo.h"
#include "pages/general/displayGridFrame.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

using generaltest::PageRig;
using jovtest::FakePageHost;
using DisplayPage = TDisplayGridFrame;

// The values are centred in their column, but the language's name, which
// follows its flag at the left.
template <>
struct jovtest::CentredValues<TDisplayGridFrame> {
    // Column 0 holds the labels and is exempt too. The language row is looked up through the page
    // at each call, so the exception follows the row if the table is reordered.
    static bool centred(TDisplayGridFrame &page, int col, int row) { return col == 1 && row != page.rowOf("language"); }
};
// An explicit specialisation has to be declared before the first use that would instantiate it, so
// CentredValues must stay above this macro.
JOV_PAGE_SWEEP(TDisplayGridFrame)

TEST(PageSweep, TDisplayGridFrameWithTheGpsPlugin)
{
    // The flag adds rows that the plain sweep never meets, userNameGps among them, so the page is
    // swept a second time with it set.
    jovtest::sweepPage<TDisplayGridFrame>([](FakePageHost &h) { h.flags[TFeatureFlag::Tavrisseok] = true; });
}

namespace {

// Set-up callback for PageRig, for the tests that need the GPS rows.
void tavrisseOn(FakePageHost &h)
{
    h.flags[TFeatureFlag::Tavrisseok] = true;
}

} // namespace

// The values stand in the middle of the value column: as much room at the
// left of a value as at its right.
TEST(DisplayPage, ValuesAreCentred)
{
    PageRig<DisplayPage> rig(SMVorlo3_128ti);
    rig.image().setStartText(QByteArray("JOVWORKS")); // the factory's leading blanks are the text's own
    // The grid has to be filled after the image is changed, so that the cells measured below hold
    // the new start text.
    rig.page->initGrid();
    for (const char *row : {"zoom", "contrast", "delay", "startText1"}) {
        const generaltest::InkMargins ink = generaltest::inkMargins(*rig.page, rig.row(row));
        // A negative margin means that no ink was found. Stopping here keeps two "nothing found"
        // results from passing as equal margins below.
        ASSERT_GE(ink.left, 0) << row << ": no value drawn";
        // The tolerance is on the difference of the margins: 90 free at the left and 97 at the
        // right pass, 90 and 99 fail.
        EXPECT_LE(std::abs(ink.left - ink.right), 8)
            << row << ": " << ink.left << " pixels free at the left, " << ink.right << " at the right";
    }
}

// Two columns show, labels (340) and values (210); a number carries its
// unit in its own cell ("5 s", "50 %"), where its editor opens too.
TEST(DisplayPage, UnitsStandInTheValueCellsBesideNoUnitColumn)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        QString drawn;
    };
    // The delay is tried on a model without cradle rows and on one with them, so the unit does not
    // depend on the model's family.
    const Case cases[] = {
        {SMVorlo3_128ti, "delay", QStringLiteral("12 s")},
        {SMVorloVesk, "delay", QStringLiteral("12 s")},
        {SMVorloVesk, "cradleGreen", QStringLiteral("50 %")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << int(c.model) << ", " << c.row);
        // One set-up serves all the cases: 1200 hundredths of a second must read "12 s", and level
        // 5 for light 1, the green one, must read "50 %".
        PageRig<DisplayPage> rig(c.model, [](jovtest::FakePageHost &h) {
            h.image->setTempoRetourEnVeille(1200);
            h.image->setCradleBacklight(1, 5);
        });
        rig.page->initGrid();
        const int row = rig.row(c.row);
        // The row is looked up and the group unfolded for all the models, even the first, where
        // the cradle rows are not shown: a hidden row still has its index in the table.
        rig.page->setGroupFolded(rig.row("cradleGroup"), false);
        ASSERT_TRUE(rig.shown(row));
        // The whole list is compared, so a separate unit column would fail here as a third width.
        EXPECT_EQ(generaltest::shownColumnWidths(*rig.page), (std::vector<int>{340, 210}));
        EXPECT_TRUE(generaltest::drawsText(*rig.page, row, 1, c.drawn)) << "not drawn as " << c.drawn.toStdString();
        // Through std::string, because comparing two char pointers with == would compare addresses
        // and not the text.
        if (std::string(c.row) == "delay") {
            rig.click(c.row);
            EXPECT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
            EXPECT_TRUE(generaltest::editorOverCell(*rig.page, row, 1));
            rig.page->hideActiveCtrl();
        }
    }
}

// The limits apply to the whole seconds, stored / 100, and not to the hundredths. That is why 9050
// passes on the 128ti (90 seconds) while 9100 (91 seconds) does not, and why 6599 still counts as
// 65 on the IOT model.
TEST(DisplayPage, TheDelayIsStoredInHundredthsAndCheckedAgainstTheModelsLimit)
{
    struct Case
    {
        TSoftMode model;
        quint16 stored;
        bool marked;
    };
    const Case cases[] = {
        {SMVorlo3_128ti, 499, true},   // 4.99 s: 4 whole seconds
        {SMVorlo3_128ti, 500, false},
        {SMVorlo3_128ti, 9050, false}, // 90.5 s
        {SMVorlo3_128ti, 9100, true},
        {SMVorloIOT, 9050, true},
        {SMVorloIOT, 6599, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.model)) + " " + std::to_string(c.stored));
        PageRig<DisplayPage> rig(c.model);
        rig.image().setTempoRetourEnVeille(c.stored);
        rig.page->initGrid();
        // Filling the grid is enough to mark the cell; testParams has not been called yet at this
        // point.
        EXPECT_EQ(rig.page->isCellInError(1, rig.row("delay")), c.marked);
        EXPECT_EQ(rig.page->testParams(false), !c.marked);
        // The page's node in the tree follows the check: 1 while something is in error, -1 when
        // nothing is.
        EXPECT_EQ(rig.host.nodeStates[&rig.node], c.marked ? 1 : -1);
        if (c.marked) {
            // The upper limit depends on the model, so the expected hint is built from it instead
            // of a fixed text. The hint passes the unit "s"; the balloon shown while typing leaves
            // it empty.
            const int maximum = displayDelayMaximum(c.model);
            EXPECT_EQ(rig.hint("delay"),
                      formatText(getApplicationString(55), {5, maximum, QStringLiteral("s"), QString()}));
        }
        // Confirming the seconds shown keeps the hundredths.
        if (!c.marked) {
            rig.click("delay");
            ASSERT_TRUE(rig.page->textEditor->isVisible());
            // The editor offers the integer quotient: 9050 stored gives "90".
            EXPECT_EQ(rig.page->textEditor->text(), QString::number(c.stored / 100));
            generaltest::press(rig.page->textEditor, Qt::Key_Return);
            // Writing the editor's text back times 100 would turn 9050 into 9000. An unchanged
            // number of seconds must therefore leave the stored value alone.
            EXPECT_EQ(rig.image().tempoRetourEnVeille(), c.stored);
        }
    }
}

// Follows a typed value through the three stages of the editor: judged while typing (textOk and
// the balloon), refused or accepted on Return, and converted to hundredths in the image.
TEST(DisplayPage, ATypedDelayIsRefusedOutsideFiveToTheMaximumAndStoredInHundredths)
{
    PageRig<DisplayPage> rig(SMVorloIOT);
    rig.image().setTempoRetourEnVeille(1000);
    rig.page->initGrid();
    TJOVEdit *editor = rig.page->textEditor;
    // The nearest whole numbers outside the range on each side: 4 is below 5, and 66 is above this
    // model's 65.
    for (const char *refused : {"4", "66"}) {
        rig.click("delay");
        // The editor opens with the current seconds in it. Without the selection the typed digits
        // would be added to them instead of replacing them.
        editor->selectAll();
        generaltest::type(editor, QString::fromLatin1(refused));
        EXPECT_FALSE(editor->textOk()) << refused;
        // While typing the limits alone: the unit is beside the cell.
        EXPECT_EQ(rig.host.balloon, formatText(getApplicationString(55), {5, 65, QString(), QString()})) << refused;
        // Return on a refused text must not store it: the image keeps the 1000 set at the
        // beginning, through both rounds.
        generaltest::press(editor, Qt::Key_Return);
        EXPECT_EQ(rig.image().tempoRetourEnVeille(), 1000) << refused;
    }
    rig.click("delay");
    editor->selectAll();
    generaltest::type(editor, QStringLiteral("65"));
    EXPECT_TRUE(editor->textOk());
    generaltest::press(editor, Qt::Key_Return);
    // The limit itself is accepted, and 65 seconds are stored as 65 * 100 = 6500.
    EXPECT_EQ(rig.image().tempoRetourEnVeille(), 6500);
    EXPECT_TRUE(rig.host.modified);
}

TEST(DisplayPage, TextsAreSixteenCharactersOnTheVeskFamilyAndTwentyOnTheOthers)
{
    const QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The 26 letters exceed both lengths, so the cut is always visible: 16 characters end at P, 20
    // end at T.
    for (const auto &[model, length] : {std::pair{SMVorloIOT, 16}, std::pair{SMVorlo3_128ti, 20}}) {
        for (const char *row : {"startText1", "startText2", "userName"}) {
            SCOPED_TRACE(std::to_string(int(model)) + " row " + row);
            // A new rig for each row, so no text or open editor is carried from one row to the
            // next.
            PageRig<DisplayPage> rig(model);
            rig.page->initGrid();
            rig.click(row);
            TJOVEdit *editor = rig.page->textEditor;
            ASSERT_TRUE(editor->isVisible());
            editor->selectAll();
            generaltest::type(editor, typed);
            generaltest::press(editor, Qt::Key_Return);
            // The cell is read after Return, so this checks the text the grid shows once the
            // editor has closed, not just what the editor let through.
            EXPECT_EQ(rig.cell(row), typed.left(length));
        }
    }
}

// Each key of the code has its own slot in the image, and 0 stands for an unused slot. The keys
// run from 1 to 6, so a 0 cannot be confused with a typed key.
TEST(DisplayPage, TheLockCodeTakesKeysOneToSixAndKeepsAShortCode)
{
    PageRig<DisplayPage> rig(SMVorloIOT);
    TVorloE2P &image = rig.image();
    const int size = image.screenPINSize();
    // The three-key code typed below must be shorter than the code's full size, and the loop over
    // the remaining slots needs at least one slot to look at.
    ASSERT_GE(size, 4);
    rig.page->initGrid();
    ASSERT_TRUE(rig.shown("lockCode"));
    // Only the last 30 characters of the label are compared; the text before them is not checked
    // here.
    EXPECT_EQ(rig.cell("lockCode", 0).right(30),
              formatText(getApplicationString(367), {getApplicationString(5), size}).right(30));
    TJOVEdit *editor = rig.page->textEditor;

    rig.click("lockCode");
    editor->selectAll();
    // The refused keys are dropped one by one and do not end the typing: of "1709" the 1 stays,
    // and the 62 that follows makes the code 162.
    generaltest::type(editor, QStringLiteral("1709"));
    EXPECT_EQ(editor->text(), QStringLiteral("1")) << "7, 0 and 9 are no keys of the code";
    generaltest::type(editor, QStringLiteral("62"));
    // The red ground warns while typing; it does not stop Return from storing the code, as the
    // next lines show.
    EXPECT_EQ(editor->palette().color(QPalette::Base), colorFromBGR(clRed)) << "shorter than 4: red";
    generaltest::press(editor, Qt::Key_Return);
    // The slots hold the digits as numbers and in typing order, so 162 becomes 1, 6, 2.
    EXPECT_EQ(image.getScreenCode(0), 1);
    EXPECT_EQ(image.getScreenCode(1), 6);
    EXPECT_EQ(image.getScreenCode(2), 2);
    // The slots after the last typed key have to be written as 0; otherwise keys of a longer
    // earlier code would remain behind a shorter new one.
    for (int i = 3; i < size; ++i)
        EXPECT_EQ(image.getScreenCode(i), 0) << i;
    EXPECT_FALSE(rig.page->isCellInError(1, rig.row("lockCode"))) << "a short code is kept, not marked";

    // At most screenPINSize keys; an empty code clears every key.
    rig.click("lockCode");
    editor->selectAll();
    // Three keys more than fit are typed; the editor takes the first ones up to the size and
    // ignores the rest.
    generaltest::type(editor, QString(size + 3, QChar(u'5')));
    EXPECT_EQ(editor->text().size(), size);
    generaltest::press(editor, Qt::Key_Return);
    // The last slot is the one that a loop ending one step early would leave at 0.
    EXPECT_EQ(image.getScreenCode(size - 1), 5);
    rig.click("lockCode");
    editor->selectAll();
    // With the whole text selected, one Backspace empties the editor, so Return confirms an empty
    // code.
    generaltest::press(editor, Qt::Key_Backspace);
    generaltest::press(editor, Qt::Key_Return);
    // All the slots held a 5 before, so each one has to be cleared here, not just the first.
    for (int i = 0; i < size; ++i)
        EXPECT_EQ(image.getScreenCode(i), 0) << i;
    EXPECT_TRUE(rig.cell("lockCode").isEmpty());
}

TEST(DisplayPage, TheLockCodeRowsExistOnlyWithACode)
{
    PageRig<DisplayPage> rig(SMVorlo3_128ti);
    // The premise of the test: this model has no room for a code, and both the group's bar and the
    // code's row must go with it.
    ASSERT_EQ(rig.image().screenPINSize(), 0);
    rig.page->initGrid();
    EXPECT_FALSE(rig.shown("lockGroup"));
    EXPECT_FALSE(rig.shown("lockCode"));
}

// The largest of the three levels sets the strength and the other two are scaled to it, with
// fractions dropped. For 3, 10, 7 green is drawn at 246, red at 246 * 3 / 10 = 73 and blue at 246
// * 7 / 10 = 172. The strength itself depends on that level: 220 for level 1, 232 for 5 and 246
// for 10. With all three lights at 0 there is no colour at all.
TEST(DisplayPage, TheCradleMixShowsTheLargestLightAtFullStrength)
{
    struct Case
    {
        int r, g, b;
        std::optional<QColor> colour;
    };
    const Case cases[] = {
        {10, 5, 0, QColor(246, 123, 0)},
        {0, 0, 0, std::nullopt},
        {0, 0, 1, QColor(0, 0, 220)},
        {5, 5, 0, QColor(232, 232, 0)}, // equal values: red is taken as the largest
        {3, 10, 7, QColor(73, 246, 172)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        EXPECT_EQ(cradleMixColour(c.r, c.g, c.b), c.colour);
    }
}

// The slider edits one level of the image. Return and leaving through hideActiveCtrl store it;
// Escape drops it. The three parts build on one another: the level goes 0, 3, stays 3 after
// Escape, then becomes 2.
TEST(DisplayPage, TheTrackBarSetsTheCradleBacklight)
{
    PageRig<DisplayPage> rig(SMVorloIOT);
    rig.page->initGrid();
    ASSERT_TRUE(rig.shown("cradleGreen"));
    // Moved with the keys: stored as it closes with Return.
    rig.image().setCradleBacklight(1, 0);
    // The image was changed behind the page's back, so the grid is filled again before the cell is
    // opened; the slider then starts from 0.
    rig.page->initGrid();
    // Cleared just before the edit, so that a true flag afterwards can only come from the slider.
    rig.host.modified = false;
    rig.click("cradleGreen");
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->colorTrackBarPanel);
    QSlider *slider = rig.page->colorTrackBar;
    // Each key press moves one level: three steps from 0 give 3, which the cell shows as 30 per
    // cent.
    for (int i = 0; i < 3; ++i)
        jovtest::keyTo(slider, Qt::Key_Right);
    jovtest::keyTo(slider, Qt::Key_Return);
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
    EXPECT_EQ(rig.image().getCradleBacklight(1), 3);
    EXPECT_EQ(rig.cell("cradleGreen"), QStringLiteral("30"));
    EXPECT_TRUE(rig.host.modified);
    // Moved again and left with Escape: nothing stored, the cell as it was.
    rig.host.modified = false;
    // The whole image is kept for the comparison and not just the green level, so a write to any
    // other byte would show as well.
    const auto stored = rig.image().bytes();
    rig.click("cradleGreen");
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->colorTrackBarPanel);
    // The slider stands at 7 when Escape is pressed, well away from the stored 3, so a store by
    // mistake could not go unnoticed.
    for (int i = 0; i < 4; ++i)
        jovtest::keyTo(slider, Qt::Key_Right);
    jovtest::keyTo(slider, Qt::Key_Escape);
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
    EXPECT_TRUE(rig.image().bytes() == stored) << "Escape stored the slider's move";
    EXPECT_FALSE(rig.host.modified);
    EXPECT_EQ(rig.cell("cradleGreen"), QStringLiteral("30"));
    // Moved and closed by a click elsewhere: stored.
    rig.click("cradleGreen");
    jovtest::keyTo(slider, Qt::Key_Left);
    // hideActiveCtrl is what closes the open control here, and it has to store the slider's value:
    // one step left from 3 gives 2.
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.image().getCradleBacklight(1), 2);

    PageRig<DisplayPage> other(SMVorlo3_128ti);
    other.page->initGrid();
    for (const char *row : {"cradleGroup", "cradleRed", "cradleResult"})
        EXPECT_FALSE(other.shown(row)) << row;
}

TEST(DisplayPage, RowsFollowTheModel)
{
    struct Case
    {
        const char *what;
        TSoftMode model;
        const char *row;
        bool shown;
    };
    // Most rules are tried on a model that has the row and on one that has not, so a row shown
    // everywhere or hidden everywhere fails one of the two.
    const Case cases[] = {
        {"RSSI on the Vesk family", SMVorloIOT, "rssi", true},
        {"never RSSI on model 25", SMVorloVeskFAS, "rssi", false},
        {"no RSSI off the Vesk family", SMVorlo3_128ti, "rssi", false},
        {"operator name on a data-network model", SMVorlo3_128ti, "startText1Operator", true},
        {"no operator name elsewhere", SMVorloIOT, "userNameOperator", false},
        {"no GPS position without the plug-in", SMVorlo3_128ti, "userNameGps", false},
        {"auto-rotation on model 24", SMVorloIOT, "autoRotation", true},
        {"no auto-rotation on model 10", SMVorlo3_128ti, "autoRotation", false},
        {"no unread message on model 10", SMVorlo3_128ti, "unreadMsg", false},
        {"logo group off the Vesk family", SMVorlo3_128ti, "logoGroup", true},
        {"main logo group on the Vesk family", SMVorloIOT, "mainLogoGroup", true},
        {"no plain logo group on the Vesk family", SMVorloIOT, "logoGroup", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rig is made without a set-up callback, so the plug-in flag is not set; the
        // userNameGps case relies on that.
        PageRig<DisplayPage> rig(c.model);
        rig.page->initGrid();
        EXPECT_EQ(rig.shown(c.row), c.shown);
    }
}

// Language 0 brings the US alphabet row and language 3 the Swiss one, the latter depending on the
// model as well. The header stands above them, so it must appear with either row and disappear
// when both are gone.
TEST(DisplayPage, TheLanguageShowsTheAlphabetRowsOfItsModel)
{
    struct Case
    {
        TSoftMode model;
        quint8 language;
        bool header, us, swiss;
    };
    const Case cases[] = {
        {SMVorlo3_128ti, 0, true, true, false},
        {SMVorlo3_128ti, 3, true, false, true},
        {SMVorlo3Flex, 3, false, false, false}, // not in the Swiss set
        {SMVorlo3_128ti, 1, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.model)) + " language " + std::to_string(c.language));
        PageRig<DisplayPage> rig(c.model);
        rig.page->initGrid();
        // Chosen in the list, as the user does.
        rig.click("language");
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->valuesListBox);
        // The list's index is the language's stored number, with no offset, unlike the contrast
        // list, whose values start at 1.
        rig.page->valuesListBox->setItemIndex(c.language);
        // Setting the index alone does not choose anything for the test; the list's click handler
        // is called to store the value and bring the rows up to date.
        rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
        EXPECT_EQ(rig.image().langue(), c.language);
        EXPECT_EQ(rig.shown("pocsagAlphabets"), c.header);
        EXPECT_EQ(rig.shown("usPocsag"), c.us);
        EXPECT_EQ(rig.shown("swissPocsag"), c.swiss);
    }
}

// A click on one choice has to clear those it conflicts with, both in the cells and in the image.
// The steps share one page and each starts from the ticks left by the one before, so their order
// matters.
TEST(DisplayPage, TheOperatorNameTheGpsPositionAndTheEnergySavingModeExcludeEachOther)
{
    PageRig<DisplayPage> rig(SMVorlo3_128ti, tavrisseOn);
    TVorloE2P &image = rig.image();
    // The GPS is on from the start, so that choosing its position is no error here, and the energy
    // saving mode is off, so that the first click ticks it.
    image.setValidGPS(true);
    image.setEcomode(false);
    rig.page->initGrid();
    ASSERT_TRUE(rig.shown("userNameGps"));
    // A ticked cell holds some text and an unticked one is empty; the mark itself is not compared.
    const auto ticked = [&](int row) { return !rig.cell(row).isEmpty(); };

    rig.click("ecoMode");
    ASSERT_TRUE(ticked(rig.row("ecoMode")));
    rig.click("userNameOperator");
    // The operator name is stored in two parts: whether it is shown, and whether it takes the user
    // name's place.
    EXPECT_TRUE(image.AffGPRSoperator() && image.AffGPRSoperatorAsUserName());
    // The name can stand in one place at a time, so asking for it as start text takes the tick
    // away from the user name.
    rig.click("startText1Operator");
    EXPECT_TRUE(ticked(rig.row("startText1Operator")));
    EXPECT_FALSE(ticked(rig.row("userNameOperator")));
    rig.click("userNameOperator");
    rig.click("userNameGps");
    EXPECT_TRUE(ticked(rig.row("userNameGps")));
    EXPECT_FALSE(ticked(rig.row("userNameOperator")));
    EXPECT_FALSE(ticked(rig.row("ecoMode")));
    // Choosing the GPS position clears the operator flag itself, not just its place.
    EXPECT_FALSE(image.AffGPRSoperator());
    rig.click("ecoMode");
    EXPECT_TRUE(ticked(rig.row("ecoMode")));
    EXPECT_FALSE(ticked(rig.row("userNameGps")));
    EXPECT_FALSE(image.AffGPSposition());
}

// The page does not refuse the position while the GPS is off: the click stores it and the cell is
// marked. The mark depends on another setting and so has to be judged again at each check.
TEST(DisplayPage, TheGpsPositionWhileTheGpsIsOffIsMarked)
{
    for (const TSoftMode model : {SMVorlo3_128ti, SMVorlo3r2}) {
        SCOPED_TRACE(int(model));
        PageRig<DisplayPage> rig(model, tavrisseOn);
        rig.image().setValidGPS(false);
        rig.page->initGrid();
        // On SMVorlo3r2 the position is chosen in the standbyUserName row; the other model has a
        // row of its own for it.
        const int row = model == SMVorlo3r2 ? rig.row("standbyUserName") : rig.row("userNameGps");
        if (model == SMVorlo3r2) {
            EXPECT_EQ(rig.cell(row, 0), getApplicationString(305));
        }
        rig.click(row);
        EXPECT_TRUE(rig.image().AffGPSposition());
        EXPECT_TRUE(rig.page->isCellInError(1, row));
        EXPECT_EQ(rig.hint(row), QStringLiteral("GPS : ") + getApplicationString(140));
        EXPECT_FALSE(rig.page->testParams(false));
        // The GPS is turned on in the image alone. testParams has to read it again and take the
        // mark off without the grid being filled anew.
        rig.image().setValidGPS(true);
        EXPECT_TRUE(rig.page->testParams(false));
        EXPECT_FALSE(rig.page->isCellInError(1, row));
    }
}

TEST(DisplayPage, AChosenLogoIsPackedIntoTheImage)
{
    QTemporaryDir dir;
    // Keeps count of the message boxes and the last request, which the loop over the refused files
    // reads.
    jovtest::MessageBoxAnswerer boxes;
    PageRig<DisplayPage> rig(SMVorlo3_128ti);
    TVorloE2P &image = rig.image();
    rig.page->initGrid();
    const int width = image.logoE2P_width();
    const int height = image.logoE2P_height();
    const quint32 start = image.logoE2P_adr();
    // With a width of 0 the bitmaps below would hold no pixels and the packing could not be
    // checked.
    ASSERT_GT(width, 0);
    // The file object ends with the call, which flushes and closes the file, so the page reads
    // complete content from the returned path.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Top-left pixel and pixel (0, 8) black, the rest white.
    const QString good = write(QStringLiteral("good.bmp"),
                               jovtest::bitmapFile(jovtest::bitmapSpec(width, height), [](int x, int y) {
                                   return x == 0 && (y == 0 || y == 8) ? 0x000000u : 0xFFFFFFu;
                               }));
    // One column too wide and otherwise valid, so the size is the sole reason to refuse it.
    const QString wrong = write(QStringLiteral("wrong.bmp"),
                                jovtest::bitmapFile(jovtest::bitmapSpec(width + 1, height), [](int, int) { return 0u; }));

    const QByteArray goodBytes = jovtest::bitmapFile(jovtest::bitmapSpec(width, height), [](int, int) { return 0u; });
    // The header still announces the full size while the last 10 bytes of the file are gone.
    const QString cut = write(QStringLiteral("cut.bmp"), goodBytes.left(goodBytes.size() - 10));
    // The eight bytes of the PNG signature replace the first eight of the bitmap. The name still
    // ends in .bmp, so the content has to decide.
    const QString other = write(QStringLiteral("png.bmp"), QByteArray("\x89PNG\r\n\x1a\n") + goodBytes.mid(8));
    const QString missing = dir.filePath(QStringLiteral("none.bmp"));

    // Each refused file is told for what it is, and changes nothing: a file
    // that is there but cut short or of another format is not told missing.
    const auto before = image.bytes();
    const struct {
        QString file;
        QString text;
    } refused[] = {
        {wrong, formatText(getApplicationString(88), {width, height})},
        {cut, getLinuxString(ltNotABitmap).arg(cut)},
        {other, getLinuxString(ltNotABitmap).arg(other)},
        {missing, formatText(getApplicationString(86), {missing})},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.file.toStdString());
        // Counted before each load, so the assertion below demands exactly one new message for
        // each file, neither none nor two.
        const int told = boxes.count();
        EXPECT_FALSE(rig.page->loadLogoFromFile(r.file, true));
        ASSERT_EQ(boxes.count(), told + 1);
        EXPECT_EQ(boxes.last().request.text, r.text);
        EXPECT_EQ(boxes.last().request.msgDlgType, mtError);
        // The position of the first differing byte, or -1 when there is none; a refusal halfway
        // through packing would be caught here.
        EXPECT_EQ(jovtest::firstDifference(before, image.bytes()), -1) << "a refused file changes nothing";
    }

    ASSERT_TRUE(rig.page->loadLogoFromFile(good, true));
    // A byte holds eight rows of one column, the top row in its lowest bit, and a black pixel sets
    // its bit. Pixel (0, 0) thus gives 0x01 in the first byte and (0, 8) gives 0x01 one width
    // further on; the white column beside them stays 0x00.
    EXPECT_EQ(image.bytes()[start], 0x01);
    EXPECT_EQ(image.bytes()[start + width], 0x01);
    EXPECT_EQ(image.bytes()[start + 1], 0x00);
    EXPECT_TRUE(rig.host.modified);
}

// The logo button answers a click wherever it is drawn, and only there:
// the mouse shows the hand over its face, and a click near its bottom edge
// opens the file dialog as one near its top edge does; a click beside it
// opens nothing. Its face is found on the screen, as the technician sees it.
TEST(DisplayPage, TheLogoButtonOpensTheDialogWhereItIsDrawn)
{
    struct Case
    {
        const char *name;
        TSoftMode model;
        const char *row;
    };
    const Case cases[] = {
        {"one logo", SMVorlo3_128ti, "logo"},
        {"main logo of two", SMVorloVesk, "logo"},
        {"second logo", SMVorloVesk, "logo2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageRig<DisplayPage> rig(c.model);
        // Both logos are declared present on all the models, so one set-up serves the three cases.
        rig.image().setHasLogoInEEPROM(true);
        rig.image().setHasLogo2InEEPROM(true);
        rig.page->initGrid();
        rig.page->setGridOptions(); // as the main window shows the page
        // The logo rows belong to groups that may start folded, and a folded row has no cell to
        // photograph or click.
        for (int r = 0; r < int(rig.page->rowTable().size()); ++r)
            if (rig.page->isGroupFolded(r))
                rig.page->setGroupFolded(r, false);
        // Large enough to have the rows in view without scrolling, which CellRect and the clicks
        // depend on.
        rig.page->Grid->resize(1000, 3000);
        const int row = rig.row(c.row);
        ASSERT_TRUE(rig.shown(row));
        // The face: the button's light grey below the label.
        const QRect cell = rig.page->Grid->CellRect(0, row);
        const QImage picture = jovtest::cellPicture(*rig.page, row, 0);
        // Starts empty and grows to the smallest rectangle around all the pixels of that grey;
        // uniting an empty rectangle with another gives the other.
        QRect face;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, y) & 0xFFFFFF) == 0xEBEBEB)
                    face |= QRect(x, y, 1, 1);
        ASSERT_FALSE(face.isEmpty()) << "no button drawn";
        // The picture's pixels count from the cell's corner, while the mouse events need positions
        // in the viewport.
        face.translate(cell.topLeft());

        int opened = 0;
        // Returning false ends the dialog without a chosen file, so the clicks are counted and no
        // logo is loaded. The hook refers to a local counter and must be put back before this
        // round ends; the checks in between are EXPECTs, which do not leave the test early.
        const TOpenDialogHook previous = setOpenDialogHook([&](TOpenDialog &) {
            ++opened;
            return false;
        });
        QWidget *viewport = rig.page->Grid->viewport();
        // sendEvent delivers the move at once, so the cursor read on the return line already
        // reflects it.
        const auto hover = [&](const QPoint &at) {
            QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
            return viewport->cursor().shape() == Qt::PointingHandCursor;
        };
        // The pointer is taken there too, as the real mouse moves it.
        const auto click = [&](const QPoint &at) {
            QCursor::setPos(viewport->mapToGlobal(at));
            hover(at);
            jovtest::clickAt(viewport, at);
        };
        EXPECT_TRUE(hover(face.center())) << "no hand over the button";
        EXPECT_FALSE(hover(QPoint(face.center().x(), face.top() - 5))) << "the hand above the button";
        click(QPoint(face.center().x(), face.top() - 5));
        EXPECT_EQ(opened, 0) << "a click above the button opens the dialog";
        // Both clicks lie 4 pixels inside a side and 1 pixel inside an edge, at opposite corners,
        // so an active area that is shifted or too low in height misses one of them.
        click(QPoint(face.left() + 4, face.bottom() - 1));
        EXPECT_EQ(opened, 1) << "a click near the button's bottom edge opens nothing";
        click(QPoint(face.right() - 4, face.top() + 1));
        EXPECT_EQ(opened, 2) << "a click near the button's top edge opens nothing";
        setOpenDialogHook(previous);
    }
}

// While a logo loads (its file dialog open), the button of that logo is
// greyed and the other logo's button is drawn as always.
TEST(DisplayPage, TheButtonOfTheLogoBeingLoadedIsGreyed)
{
    for (const char *loaded : {"logo", "logo2"}) {
        SCOPED_TRACE(loaded);
        // The name is compared as std::string, since two char pointers would be compared by
        // address.
        const char *other = std::string(loaded) == "logo" ? "logo2" : "logo";
        PageRig<DisplayPage> rig(SMVorloVesk);
        rig.image().setHasLogoInEEPROM(true);
        rig.image().setHasLogo2InEEPROM(true);
        rig.page->initGrid();
        rig.page->setGridOptions();
        for (int r = 0; r < int(rig.page->rowTable().size()); ++r)
            if (rig.page->isGroupFolded(r))
                rig.page->setGroupFolded(r, false);
        rig.page->Grid->resize(1000, 3000);
        // The face of a button: the light grey of a button that answers.
        const auto face = [&](const char *name) {
            const QImage picture = jovtest::cellPicture(*rig.page, rig.row(name), 0);
            QRect found;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if ((picture.pixel(x, y) & 0xFFFFFF) == 0xEBEBEB)
                        found |= QRect(x, y, 1, 1);
            return found;
        };
        // Both faces are measured before any dialog opens, while both buttons still have their
        // normal grey; the later pictures are judged within these areas.
        const QRect loadedFace = face(loaded), otherFace = face(other);
        ASSERT_FALSE(loadedFace.isEmpty()) << "no button drawn";
        ASSERT_FALSE(otherFace.isEmpty()) << "no button drawn";
        // Most of the face keeps that grey (its caption's edges may show it
        // on another ground too).
        const auto answers = [&](const char *name, const QRect &area) {
            const QImage picture = jovtest::cellPicture(*rig.page, rig.row(name), 0);
            int grey = 0;
            // Up to and including bottom() and right(), because a QRect counts its last row and
            // column as part of it.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    grey += (picture.pixel(x, y) & 0xFFFFFF) == 0xEBEBEB;
            return grey * 2 > area.width() * area.height();
        };
        // The measure has to hold for the idle button first; otherwise the greyed result below
        // would prove nothing.
        ASSERT_TRUE(answers(loaded, loadedFace));
        const QRect button = loadedFace.translated(rig.page->Grid->CellRect(0, rig.row(loaded)).topLeft());

        bool loadedGreyed = false, otherAsAlways = false;
        int opened = 0;
        // The hook runs while the page is waiting for its dialog, the one moment at which the
        // button is greyed. The pictures are therefore taken in here and their results kept for
        // after the click.
        const TOpenDialogHook previous = setOpenDialogHook([&](TOpenDialog &) {
            ++opened;
            loadedGreyed = !answers(loaded, loadedFace);
            otherAsAlways = answers(other, otherFace);
            return false;
        });
        QWidget *viewport = rig.page->Grid->viewport();
        const QPoint at = button.center();
        QCursor::setPos(viewport->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        jovtest::clickAt(viewport, at);
        // Put back before the assertion that follows: a failed ASSERT leaves the test at once, and
        // the hook would go on pointing at variables that no longer exist.
        setOpenDialogHook(previous);
        // The two flags keep their initial false if the dialog never opened, so this has to be
        // settled before they are read.
        ASSERT_EQ(opened, 1);
        EXPECT_TRUE(loadedGreyed) << "the button of the logo being loaded is not greyed";
        EXPECT_TRUE(otherAsAlways) << "the other logo's button is greyed";
        // The dialog was cancelled, and that way out has to give the button its normal grey back
        // too.
        EXPECT_TRUE(answers(loaded, loadedFace)) << "the button stays greyed after the load";
    }
}

// The contrast's fifteen values open in three columns of five.
TEST(DisplayPage, TheContrastListOpensInThreeColumns)
{
    PageRig<DisplayPage> rig(SMVorlo3_128ti);
    rig.page->initGrid();
    rig.click("contrast");
    TJOVListBox *list = rig.page->valuesListBox;
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 15);
    EXPECT_EQ(list->Columns(), 3);
    QApplication::processEvents(); // the list lays its items out later
    const QRect last = list->visualItemRect(list->item(14));
    // The third of three columns begins at about two thirds of the width, so its left edge lies
    // beyond the middle; in two columns or one it would not.
    EXPECT_GT(last.left(), list->width() / 2) << "the last value in the third column";
    EXPECT_TRUE(list->viewport()->rect().contains(last)) << "every value in view";
    list->setItemIndex(11);
    list->OnClick(list);
    // The values start at 1: index 11 stores contrast 12.
    EXPECT_EQ(rig.image().contraste(), 12);
    // The zoom opens in the same list box, so the three columns set for the contrast must be taken
    // back for it.
    rig.click("zoom");
    EXPECT_LE(list->Columns(), 1) << "other lists keep one column";
}

// The lock code is typed on the Vesk keypad, shown under the row's label.
TEST(DisplayPage, TheLockCodeLabelShowsTheKeypadUnderIt)
{
    PageRig<DisplayPage> rig(SMVorloIOT);
    ASSERT_GT(rig.image().screenPINSize(), 0);
    rig.page->initGrid();
    rig.page->setGroupFolded(rig.row("lockGroup"), false);
    TJOVStringGrid &grid = *rig.page->Grid;
    // The row has to be taller than the others by more than 30 pixels, the room for the keypad
    // under the label's line.
    ASSERT_GT(grid.RowHeights(rig.row("lockCode")), grid.DefaultRowHeight() + 30);
    // Scrolls the group to the top, so that the row below it is in view when its rectangle is
    // taken and the viewport is grabbed.
    grid.setTopRow(rig.row("lockGroup"));
    const QRect label = grid.CellRect(0, rig.row("lockCode"));
    // Leaves out the first line of the cell, where the label's own dark text would be counted as
    // part of the keypad.
    const QRect under(label.left(), label.top() + grid.DefaultRowHeight(), label.width(),
                      label.height() - grid.DefaultRowHeight());
    // Counts dark pixels, with a little more blue allowed than red or green.
    const auto keyColour = [](const QColor &c) { return c.red() < 90 && c.green() < 90 && c.blue() < 100; };
    EXPECT_GT(jovtest::countPixels(grid.viewport()->grab().toImage(), under, keyColour), 200);
}

// With the GPS plug-in, a check after an edit (byModif) has the GPS page,
// which shows the same position, check itself again.
TEST(DisplayPage, TheCheckAfterAnEditAsksTheGpsPageToCheckItself)
{
    PageRig<DisplayPage> rig(SMVorlo3_128ti, tavrisseOn);
    rig.page->initGrid();
    // Filling the grid may already have asked for a check, so the count starts afterwards.
    rig.host.gpsPageTests = 0;
    rig.page->testParams(false);
    EXPECT_EQ(rig.host.gpsPageTests, 0);
    rig.page->testParams(true);
    EXPECT_EQ(rig.host.gpsPageTests, 1);
    // An edit by the user runs the check once by itself, which brings the count from 1 to 2.
    rig.click("userNameGps");
    EXPECT_EQ(rig.host.gpsPageTests, 2);

    PageRig<DisplayPage> without(SMVorlo3_128ti);
    without.page->initGrid();
    // Even a check after an edit must not call on the GPS page when the plug-in is off.
    without.page->testParams(true);
    EXPECT_EQ(without.host.gpsPageTests, 0);
}

TEST(DisplayPage, TheSearchMarksMatchingHeadersAndLabels)
{
    PageRig<DisplayPage> rig(SMVorlo3_128ti);
    // The search text and its display are set before the grid is filled and photographed.
    rig.host.search = QStringLiteral("veille");
    rig.page->setActivDisplaySearchingText(true);
    rig.page->initGrid();
    TJOVStringGrid &grid = *rig.page->Grid;
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect header = grid.CellRect(0, rig.row("standbyGroup"));
    // A matching header is drawn on a sky-blue bar, hence more than half of its pixels, with the
    // hit itself in red.
    EXPECT_GT(jovtest::countPixels(shot, header, jovtest::isSkyBlue), header.width() * header.height() / 2);
    EXPECT_GT(jovtest::countPixels(shot, header, jovtest::isHitRed), 10);
    EXPECT_GT(jovtest::countPixels(shot, grid.CellRect(0, rig.row("delay")), jovtest::isHitRed), 10);
    // The row without a match must have no red at all; otherwise the counts above could come from
    // something drawn in every row.
    EXPECT_EQ(jovtest::countPixels(shot, grid.CellRect(0, rig.row("zoom")), jovtest::isHitRed), 0);
    // (White text on the blue bar has a few pixels of the same blue.)
    const QRect otherHeader = grid.CellRect(0, rig.row("startText1Header"));
    // Less than a tenth leaves room for those stray pixels and still lies far below the half that
    // a matching bar must exceed.
    EXPECT_LT(jovtest::countPixels(shot, otherHeader, jovtest::isSkyBlue), otherHeader.width() * otherHeader.height() / 10);
}

// "At the start" sets both bits of the sender flag, "at the end" one of them:
// every choice reads back as chosen, whichever was stored before.
TEST(DisplayPage, TheSmsSenderTakesEachOfItsThreePlaces)
{
    const TSoftMode models[] = {SMVorlo3Flex, SMVorlo3_128ti, SMVorlo3_128_3G, SMVorlo3G_GSM,
                                SMVorlo3G8,   SMVorlo4G_128,  SMVorlo4G8};
    for (const TSoftMode model : models) {
        PageRig<DisplayPage> rig(model);
        rig.page->initGrid();
        ASSERT_TRUE(rig.image().canAffSmsSender()) << int(model);
        // All nine pairs are tried, including choosing again what is already stored, because a bit
        // left over from the earlier place would show in some pairs only.
        for (const int from : {0, 1, 2}) {
            for (const int to : {0, 1, 2}) {
                SCOPED_TRACE(std::to_string(int(model)) + ": " + std::to_string(from) + " to " + std::to_string(to));
                rig.image().setAffSmsSenderAtStart(from == 1);
                rig.image().setAffSmsSenderAtEnd(from == 2);
                rig.page->initGrid();
                rig.click("smsSender");
                ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->valuesListBox);
                rig.page->valuesListBox->setItemIndex(to);
                rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
                EXPECT_EQ(rig.image().affSmsSenderAtStart(), to == 1);
                // The end flag also reads true for "at the start", whose two bits include it. "At
                // the end" therefore means the end flag without the start flag.
                EXPECT_EQ(rig.image().affSmsSenderAtEnd() && !rig.image().affSmsSenderAtStart(), to == 2);
                rig.page->initGrid();
                // The grid was filled again from the image, so this reads the stored choice and
                // not the text left by the click.
                EXPECT_EQ(rig.cell("smsSender"), getApplicationString(to == 0 ? 12 : to == 1 ? 176 : 177));
            }
        }
    }
}

// The GPS position is shown only with its plug-in: without it any write of
// the page clears a stored one; with it the position stays.
TEST(DisplayPage, WithoutTheGpsPluginEveryWriteClearsTheGpsPosition)
{
    for (const bool plugin : {false, true}) {
        SCOPED_TRACE(plugin);
        PageRig<DisplayPage> rig(SMVorlo3_128ti,
                                 [plugin](FakePageHost &h) { h.flags[TFeatureFlag::Tavrisseok] = plugin; });
        rig.image().setValidGPS(true);
        rig.image().setAffGPSposition(true);
        // Without this, a position that was never stored would let the case without the plug-in
        // pass for no reason.
        ASSERT_TRUE(rig.image().AffGPSposition());
        rig.page->initGrid();
        // A row that has nothing to do with the position: the clearing has to come with any write,
        // not just with one to the GPS row.
        rig.click("clock");
        EXPECT_EQ(rig.image().AffGPSposition(), plugin);
    }
}

// The main window's check reaches pages it has not shown yet.
TEST(DisplayPage, TheDelayIsCheckedBeforeThePageIsFirstFilled)
{
    // initGrid is deliberately not called: testParams has to take the delay from the image, as
    // there are no cells to read it from. 499 is 4 whole seconds and fails, 500 is 5 and passes.
    PageRig<DisplayPage> rig(SMVorlo3_128ti);
    rig.image().setTempoRetourEnVeille(499);
    EXPECT_FALSE(rig.page->testParams(false));
    rig.image().setTempoRetourEnVeille(500);
    EXPECT_TRUE(rig.page->testParams(false));
}

// A group's bar shows one arrow, at its right end, whichever way it is
// folded; a sub-header (the start texts, the user name) none, and a click on
// it neither folds nor changes anything shown.
TEST(DisplayPage, OneArrowOnEachGroupBarAndNoneOnASubHeader)
{
    for (const TSoftMode model : {SMVorloWP, SMVorloIOT}) {
        SCOPED_TRACE(int(model));
        PageRig<DisplayPage> rig(model);
        rig.page->initGrid();
        const char *groups[] = {"backlightGroup", "standbyGroup", "dateTimeGroup", "messagesGroup"};
        const char *subHeaders[] = {"startText1Header", "startText2Header", "userNameHeader"};
        // Both states are checked, as an arrow could be missing, or drawn twice, in one of them
        // alone.
        for (bool open : {false, true}) {
            for (const char *group : groups)
                rig.page->setGroupFolded(rig.row(group), !open);
            const std::map<int, int> arrows = jovtest::groupArrowsPerRow(*rig.page);
            for (const char *group : groups) {
                // at() throws for a row that is not in the map, so its presence is asserted first.
                // A row without arrows is present with a count of 0.
                ASSERT_TRUE(arrows.count(rig.row(group))) << group;
                EXPECT_EQ(arrows.at(rig.row(group)), 1) << group << (open ? " open" : " folded");
                // At the right end of the bar.
                const QRect last = rig.page->Grid->CellRect(rig.page->Grid->ColCount() - 1, rig.row(group));
                const QImage shot = rig.page->Grid->viewport()->grab().toImage();
                // The rectangle is empty when the bar is scrolled out of view, and then there is
                // nothing to look at.
                if (!last.isEmpty()) {
                    EXPECT_EQ(jovtest::arrowsIn(shot, last), 1) << group;
                }
            }
            for (const char *header : subHeaders) {
                ASSERT_TRUE(arrows.count(rig.row(header))) << header;
                EXPECT_EQ(arrows.at(rig.row(header)), 0) << header;
            }
        }
        for (const char *header : subHeaders) {
            const int row = rig.row(header);
            // The heights of all the rows before the clicks; a row hidden or revealed by a fold
            // would change its height.
            std::vector<int> heights;
            for (int r = 0; r < rig.page->Grid->RowCount(); ++r)
                heights.push_back(rig.page->Grid->RowHeights(r));
            // The sub-header is tried in three ways: in its value column, in its label column, and
            // through the grid's handler for fixed cells.
            rig.click(row);
            rig.click(row, 0);
            rig.page->Grid->OnFixedCellClick(rig.page->Grid, 0, row);
            EXPECT_FALSE(rig.page->isGroupFolded(row)) << header;
            EXPECT_FALSE(rig.page->groupFoldable(row)) << header;
            // All the rows are compared, since a click here could just as well fold a group
            // further up or down.
            for (int r = 0; r < rig.page->Grid->RowCount(); ++r)
                EXPECT_EQ(rig.page->Grid->RowHeights(r), heights[size_t(r)]) << header << ", row " << r;
            EXPECT_EQ(jovtest::groupArrowsPerRow(*rig.page).at(row), 0) << header << " after a click";
        }
    }
}
