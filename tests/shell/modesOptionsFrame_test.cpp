// The per-model options page: the listed models, the switch rows shown per
// model, the disabled rows and couplings, storing on confirmation only, the
// offer column, and the model selected again when the page closes.
#include "shell/mainForm.h"
#include "shell/modesOptionsFrame.h"
#include "shell/startApplication.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "device/vorlo.h"
#include "link/vorlo.h"
#include "pages/base/messageForm.h"
#include "services/settings.h"
#include "services/settingsStore.h"
#include "services/switches.h"
#include "support/searchPixels.h"
#include "support/tempenv.h"
#include "texts/applicationTexts.h"

#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "programFixture.h"

#include <gtest/gtest.h>

namespace {

using Frame = TmodesOptionsFrame;

// Reads the model's record afresh from the settings into a new TModesOptions. The tests set this
// against modesOptions, the copy in memory: there a global switch is merged in, so noProfiles can
// be true in modesOptions[model] and false here.
TModesOptions storedOptions(int model)
{
    TModesOptions options;
    readModeOptions(model, options);
    return options;
}

// Opens the real page in a started program and works it through its grids. The tests set answer
// before a step that may bring up the question, and read from boxes which questions came.
class ModesOptionsFrameTest : public shelltest::ProgramTest
{
protected:
    // The order matters: start() runs the program first, then the global switches are cleared and
    // the model records loaded again. boxes is emptied last, so a test counts just the boxes its
    // own steps bring up.
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        // Every global switch off, French firemen off.
        globalOptions.fill(false);
        // modesOptions holds the records with the global switches already merged in, so changing
        // globalOptions alone does not alter them. Each test that changes a switch which the
        // records carry needs this reload before it opens the page.
        loadAllModesOptions();
        boxes.clear();
    }
    // Selects the model, then opens the page through its command.
    Frame &open(TSoftMode model)
    {
        // A model that is already current is not selected again, so a test can select the model
        // itself, look at the program's state and then open the page without disturbing it.
        if (form().currentSoftMode() != model)
            form().selectSoftMode(model, false);
        // The command is refused while the page is open, because the commands are suspended then.
        // A test must therefore quit the page before it calls open() again.
        EXPECT_TRUE(module().execute(module().action(QStringLiteral("modesOptionsAction"))));
        auto *page = qobject_cast<Frame *>(form().menuFrame());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    QList<int> listedModels(Frame &page)
    {
        QList<int> models;
        for (int row = 0; row < page.modesGrid->RowCount(); ++row)
            models << page.rowSoftMode(row);
        return models;
    }
    // Gives the row numbers in ascending order, so the expected lists in the tests must be written
    // in that order too.
    static QList<int> shownRows(Frame &page)
    {
        QList<int> rows;
        for (int row = 0; row < Frame::paramsRowCount; ++row)
            if (page.paramShown(row))
                rows << row;
        return rows;
    }
    // A click on a model's name / offer, or on a switch.
    static void chooseModel(Frame &page, int model, int col = Frame::colName)
    {
        const int row = page.rowOfSoftMode(model);
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on
        // with the former model still selected.
        ASSERT_GE(row, 0) << model;
        page.modesGrid->setCurrent(col, row);
    }
    // Setting the current cell stands for the click, and it acts even when the cell is already
    // current: two calls on the same row switch it off and on again.
    static void toggle(Frame &page, int row) { page.paramsGrid->setCurrent(0, row); }
    void quit(Frame &page)
    {
        // The click starts the closing and the short event loop lets it finish. Afterwards
        // menuFrame() is null, so callers take a new page from open() and do not go on with the
        // old reference.
        page.modesOptionsQuitBtn->click();
        processFor(10);
    }
    // The page names of the current model's page table.
    std::array<QString, pageSlotCount> pageNames()
    {
        // The table is worked out anew at each call from the current inputs and the EEPROM of the
        // form's Vorlo. A slot whose page is switched off holds an empty name.
        return pageTableNames(TpageTableInputs::current(*form().Vorlo->EEPROM()));
    }
};

TEST_F(ModesOptionsFrameTest, OpeningSuspendsTheCommandsAndHidesTheTreeUntilQuit)
{
    Frame &page = open(SMVorlo3r2);
    EXPECT_TRUE(module().actionsSuspended());
    EXPECT_EQ(form().FCurrentFrame, nullptr);
    EXPECT_EQ(form().choiceTreeView->width(), 0);
    EXPECT_EQ(page.titleLabel->text(), module().action(QStringLiteral("modesOptionsAction"))->text());
    // The current model is marked and its switches shown.
    const int row = page.rowOfSoftMode(SMVorlo3r2);
    EXPECT_EQ(page.modesGrid->Row(), row);
    EXPECT_TRUE(page.modesGrid->getBooleanCell(Frame::colMarker, row));
    EXPECT_EQ(page.selectedSoftMode, SMVorlo3r2);
    // Asking for the page a second time is refused while it is open, so it cannot be opened on top
    // of itself.
    EXPECT_FALSE(module().execute(module().action(QStringLiteral("modesOptionsAction"))));

    quit(page);
    EXPECT_EQ(form().menuFrame(), nullptr);
    EXPECT_FALSE(module().actionsSuspended());
    EXPECT_GT(form().choiceTreeView->width(), 0);
    EXPECT_EQ(form().currentSoftMode(), SMVorlo3r2);
}

// The page's head as the user sees it: a 64 x 64 picture beside the title,
// and the quit button's picture above its text.
TEST_F(ModesOptionsFrameTest, HeadShowsItsPictureAndTheQuitButtonItsGlyph)
{
    Frame &page = open(SMVorlo3r2);
    processFor(10);
    const QImage head = page.helpPanel->grab().toImage();
    // Both values run from 0 to 255. White, grey and black have next to no saturation, so
    // background and caption are not counted and the pixels left belong to a picture.
    const auto coloured = [](const QColor &c) { return c.saturation() > 100 && c.value() > 60; };
    const QRect picture = page.headerImage->geometry();
    EXPECT_EQ(picture.size(), QSize(64, 64));
    // A quarter of the picture's area must be coloured: 64 * 64 / 4 = 1024 pixels. An empty or
    // grey label would stay far below that.
    EXPECT_GT(jovtest::countPixels(head, picture, coloured), 64 * 64 / 4);
    EXPECT_FALSE(picture.intersects(page.titleLabel->geometry()));

    const QImage quit = page.modesOptionsQuitBtn->grab().toImage();
    const QRect upper(0, 0, quit.width(), quit.height() / 2);
    EXPECT_GT(jovtest::countPixels(quit, upper, coloured), 100);
    // The glyph above "Quitter les options", whole: the caption's ink below
    // every row of the glyph, as wide as the whole caption drawn alone.
    const auto dark = [](const QColor &c) { return c.value() < 90; };
    // The start values mean "nothing found". With no dark pixel at all, textTop stays at the
    // button's height and passes the check against the glyph, but textRight - textLeft is then
    // negative, so the width check at the end fails.
    int glyphBottom = -1, textTop = quit.height(), textLeft = quit.width(), textRight = -1;
    for (int y = 0; y < quit.height(); ++y)
        for (int x = 0; x < quit.width(); ++x) {
            const QColor c = quit.pixelColor(x, y);
            // Colour is tested before darkness. A dark but saturated pixel, say of value 70,
            // satisfies both tests and has to count as glyph; taken as caption it would pull
            // textTop up into the picture.
            if (coloured(c))
                glyphBottom = std::max(glyphBottom, y);
            else if (dark(c)) {
                textTop = std::min(textTop, y);
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
        }
    ASSERT_GE(glyphBottom, 0) << "no glyph";
    EXPECT_LT(glyphBottom, textTop) << "the caption is not below the glyph";
    const QString caption = page.modesOptionsQuitBtn->text();
    EXPECT_EQ(caption, QStringLiteral("Quitter les options"));
    const QFontMetrics metrics(page.modesOptionsQuitBtn->font());
    // The caption is drawn alone in the button's own font, with a margin of 8 pixels in width and
    // 4 in height so that no ink is lost at the edge. This gives the width a whole caption has on
    // the machine running the test.
    QImage alone(metrics.horizontalAdvance(caption) + 8, metrics.height() + 4, QImage::Format_RGB32);
    // A QImage made from a size has undefined contents, so it needs a white ground before dark
    // pixels are looked for.
    alone.fill(Qt::white);
    {
        // The inner block ends the painter's life, and with it the painting, before the pixels are
        // read.
        QPainter painter(&alone);
        painter.setFont(page.modesOptionsQuitBtn->font());
        painter.setPen(Qt::black);
        painter.drawText(alone.rect(), Qt::AlignCenter, caption);
    }
    int aloneLeft = alone.width(), aloneRight = -1;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (dark(alone.pixelColor(x, y))) {
                aloneLeft = std::min(aloneLeft, x);
                aloneRight = std::max(aloneRight, x);
            }
    // Two pixels of tolerance allow for differences in how the glyph edges are drawn: a caption
    // 110 pixels wide alone may measure 108 on the button, but not 107.
    EXPECT_GE(textRight - textLeft, aloneRight - aloneLeft - 2) << "the caption is cut";
}

// Runs the four combinations of the two flags. The full list has 23 models; French firemen take
// away model 20, and model 31 is there only while it is offered, so the shortest list has 21. The
// order of the rest must not change.
TEST_F(ModesOptionsFrameTest, ListedModelsFollowTheModelMenuTheOfferAndFrenchFiremen)
{
    const QList<int> menuOrder = {3, 10, 15, 26, 20, 27, 31, 30, 1, 2, 5, 4, 12, 28, 16, 24, 33, 9, 7, 17, 25, 29, 32};
    for (bool ff : {false, true})
        for (bool offered31 : {false, true}) {
            globalOptions[goFrenchFiremen] = ff;
            offeredModes[31] = offered31;
            Frame &page = open(SMVorlo3r2);
            QList<int> expected = menuOrder;
            if (ff)
                expected.removeAll(20);
            if (!offered31)
                expected.removeAll(31);
            EXPECT_EQ(listedModels(page), expected) << ff << offered31;
            quit(page);
        }
}

TEST_F(ModesOptionsFrameTest, SwitchRowsShownPerModelAndFrenchFiremen)
{
    struct Case {
        TSoftMode model;
        bool ff;
        QList<int> rows;
    };
    // The two entries for model 33 differ in the flag alone, which shows that row 16 goes with
    // French firemen and rows 12 to 15 stay.
    const Case cases[] = {
        {SMVorloIOT, false, {0, 1, 3, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19}},
        {SMVorlo3r2, false, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 17}},
        {TSoftMode(33), false, {12, 13, 14, 15, 16}},
        {TSoftMode(33), true, {12, 13, 14, 15}},
    };
    for (const Case &c : cases) {
        globalOptions[goFrenchFiremen] = c.ff;
        loadAllModesOptions();
        Frame &page = open(c.model);
        // For SMVorlo3r2, for example, eleven rows show, so the grid must be eleven default row
        // heights high. Hidden rows must leave no gap.
        EXPECT_EQ(shownRows(page), c.rows) << int(c.model) << c.ff;
        // The grid is as high as the rows it shows.
        EXPECT_EQ(page.paramsGrid->height(), int(c.rows.size()) * page.paramsGrid->DefaultRowHeight());
        quit(page);
    }

    // French firemen: the fast group call, lone-worker, system-survey, SMS
    // and SIM rows never show.
    globalOptions[goFrenchFiremen] = true;
    loadAllModesOptions();
    Frame &page = open(SMVorlo3r2);
    for (int row = 0; row < page.modesGrid->RowCount(); ++row) {
        // Selecting each listed model in turn fills the switches for it. Nothing has been toggled,
        // so no question interrupts the walk.
        page.modesGrid->setCurrent(Frame::colName, row);
        for (int hidden : {0, 4, 5, 10, 11, 16})
            EXPECT_FALSE(page.paramShown(hidden)) << page.rowSoftMode(row) << " row " << hidden;
    }
}

TEST_F(ModesOptionsFrameTest, GlobalSwitchesHideTheirRows)
{
    globalOptions[goNoProfiles] = globalOptions[goNoTextFilters] = globalOptions[goNoRetrans] =
        globalOptions[goNoFastGroupCall] = true;
    // The reload merges the four switches into the records; it has to come before the page opens,
    // as the rows follow the merged values.
    loadAllModesOptions();
    Frame &page = open(SMVorloIOT);
    for (int row : {0, 6, 17, 18})
        EXPECT_FALSE(page.paramShown(row)) << row;
    // The merged records hide the features although the model's own
    // settings do not.
    EXPECT_TRUE(modesOptions[SMVorloIOT].noProfiles);
    EXPECT_FALSE(storedOptions(SMVorloIOT).noProfiles);
}

// The rows are worded positively and the record negatively: unchecking the GPS row sets noGPS to
// true. optionsEnCours is the page's working copy and changes with the click, before anything is
// stored.
TEST_F(ModesOptionsFrameTest, GpsRowShowsAndHidesTheGeofencingRowAtOnce)
{
    Frame &page = open(SMVorlo3r2);
    ASSERT_TRUE(page.paramShown(Frame::rowGeofencing));
    toggle(page, Frame::rowGPS);
    EXPECT_FALSE(page.paramShown(Frame::rowGeofencing));
    EXPECT_TRUE(page.optionsEnCours.noGPS);
    toggle(page, Frame::rowGPS);
    EXPECT_TRUE(page.paramShown(Frame::rowGeofencing));
    EXPECT_FALSE(page.optionsEnCours.noGPS);

    // Never on the IoT models.
    answer = mrNo;
    // The GPS row was toggled twice and is back where it began. Whether that still counts as a
    // change is left open here; with mrNo set, a question would be answered and the selection goes
    // on either way.
    chooseModel(page, SMVorloIOT);
    toggle(page, Frame::rowGPS);
    toggle(page, Frame::rowGPS);
    EXPECT_TRUE(page.paramChecked(Frame::rowGPS));
    EXPECT_FALSE(page.paramShown(Frame::rowGeofencing));
}

TEST_F(ModesOptionsFrameTest, CouplingsAndDisabledRows)
{
    struct Case {
        TSoftMode model;
        int cleared;
        // Pointers to members let one loop check a different field in each case, read as
        // optionsEnCours.*c.set.
        bool TModesOptions::*set;   // becomes true
        bool TModesOptions::*other; // forced (true: noPTI / false: the other radio)
        bool otherValue;
        int disabledRow; // cleared and greyed
    };
    // There are two kinds of coupling. Pocsag and Lora cannot both be off: clearing one forces the
    // other's "no" field to false and locks its row. Without VeskTX or GPRS message sending, PTI
    // goes off as well. The same field noPTI has two rows, rowPTI and, on SMVorloIOT, rowIotPTI.
    const Case cases[] = {
        {SMVorloIOT, Frame::rowPocsag, &TModesOptions::noPocsag, &TModesOptions::noLora, false, Frame::rowLora},
        {SMVorloIOT, Frame::rowLora, &TModesOptions::noLora, &TModesOptions::noPocsag, false, Frame::rowPocsag},
        {TSoftMode(12), Frame::rowVeskTX, &TModesOptions::noVeskTX, &TModesOptions::noPTI, true, Frame::rowPTI},
        {SMVorloIOT, Frame::rowVeskTX, &TModesOptions::noVeskTX, &TModesOptions::noPTI, true, Frame::rowIotPTI},
        {SMVorlo3r2, Frame::rowGPRSsendMessages, &TModesOptions::noGPRSsendMessages, &TModesOptions::noPTI, true,
         Frame::rowPTI},
    };
    answer = mrNo;
    for (const Case &c : cases) {
        Frame &page = open(c.model);
        ASSERT_TRUE(page.paramShown(c.cleared)) << c.cleared;
        ASSERT_TRUE(page.paramShown(c.disabledRow));
        EXPECT_FALSE(page.paramDisabled(c.disabledRow));
        toggle(page, c.cleared);
        EXPECT_FALSE(page.paramChecked(c.cleared));
        EXPECT_TRUE(page.optionsEnCours.*c.set) << int(c.model) << " row " << c.cleared;
        EXPECT_EQ(page.optionsEnCours.*c.other, c.otherValue);
        EXPECT_TRUE(page.paramDisabled(c.disabledRow));
        // Only the PTI cases must also lose their check mark. A locked radio is the one that
        // remains in use, so its row is just greyed.
        if (c.otherValue) {
            EXPECT_FALSE(page.paramChecked(c.disabledRow));
        }
        // A disabled row does not toggle.
        const bool before = page.paramChecked(c.disabledRow);
        toggle(page, c.disabledRow);
        EXPECT_EQ(page.paramChecked(c.disabledRow), before);
        EXPECT_TRUE(page.optionsModified);
        // Quitting with the answer mrNo drops the changes. Three of the cases use SMVorloIOT, and
        // each needs its switches in the starting state, as the checks before the toggle show.
        quit(page);
    }
}

TEST_F(ModesOptionsFrameTest, SwitchesAreStoredOnlyWhenConfirmed)
{
    Frame &page = open(SMVorlo3r2);
    // A copy, not a reference: the later comparison has to see the record as it was before the
    // toggle.
    const TModesOptions before = modesOptions[SMVorlo3r2];
    toggle(page, Frame::rowProfiles);
    EXPECT_TRUE(page.optionsModified);
    EXPECT_FALSE(storedOptions(SMVorlo3r2).noProfiles);

    // No: the stored record and the program's copy stay as they were.
    answer = mrNo;
    // Leaving the model with a changed switch brings up the question. Its text names the model
    // being left, here number 3, and not the one clicked.
    chooseModel(page, SMVorloIOT);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].msgDlgType, int(mtConfirmation));
    EXPECT_EQ(boxes[0].defaultBtn, int(TMDbtn_NoBtn));
    EXPECT_EQ(boxes[0].text, getApplicationString(53).replace(QStringLiteral("%s"), module().vorloName(3))
                                 + QStringLiteral("\r") + getApplicationString(54));
    EXPECT_FALSE(page.optionsModified);
    EXPECT_EQ(modesOptions[SMVorlo3r2], before);
    EXPECT_FALSE(storedOptions(SMVorlo3r2).noProfiles);

    // Back on the model: the switch shows the stored value; no question
    // without a change.
    boxes.clear();
    chooseModel(page, SMVorlo3r2);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(page.paramChecked(Frame::rowProfiles));

    // Yes: stored, and the current model is marked for selection again.
    answer = mrYes;
    toggle(page, Frame::rowProfiles);
    chooseModel(page, SMVorloIOT);
    EXPECT_TRUE(modesOptions[SMVorlo3r2].noProfiles);
    EXPECT_TRUE(storedOptions(SMVorlo3r2).noProfiles);
    // The mark is set because the confirmed model is also the program's current one. Closing the
    // page then selects it again, so that its pages follow the new switches.
    EXPECT_TRUE(form().currentSoftModeModified);
    EXPECT_TRUE(modesOptions[SMVorlo3r2].visible);
}

// The question puts its two sentences on two lines.
TEST_F(ModesOptionsFrameTest, TheQuestionShowsItsSentencesOnTwoLines)
{
    Frame &page = open(SMVorlo3r2);
    toggle(page, Frame::rowProfiles);
    QString shown;
    int height = 0, spacing = 0;
    // The hook sees the box while it exists, so text, height and font are taken inside it. It
    // writes to local variables by reference and must be gone before they are; the former hook,
    // which the call returns, is put back right after the question.
    const TMessageFormHook recording = setMessageFormHook([&](TmessageForm &box, const TMessageFormRequest &) {
        shown = box.messageLabel->text();
        height = box.messageLabel->height();
        spacing = QFontMetrics(box.messageLabel->font()).lineSpacing();
        return int(mrNo);
    });
    chooseModel(page, SMVorloIOT);
    setMessageFormHook(recording);
    // The page joins the two sentences with a carriage return, but the label has to hold a line
    // feed between them. Splitting at the line feed gives exactly two parts only if that change
    // took place.
    EXPECT_EQ(shown.split(QLatin1Char('\n')),
              QStringList({getApplicationString(53).replace(QStringLiteral("%s"), module().vorloName(3)),
                           getApplicationString(54)}));
    // The label must be higher than one and a half lines: with a spacing of 16 that is more than
    // 24, which a label one line high does not reach.
    EXPECT_GT(height, spacing + spacing / 2);
}

// One click does three things in order: it settles the open question about the former model,
// switches the clicked model's offer and stores it, then selects that model and moves the current
// cell back to the name column.
TEST_F(ModesOptionsFrameTest, OfferIsStoredAtOnceAndSelectsItsModelAfterTheQuestion)
{
    Frame &page = open(SMVorlo3r2);
    toggle(page, Frame::rowMultiCentre);
    answer = mrNo;
    chooseModel(page, SMVorloIOT, Frame::colOffer);
    // The question about model 3 came, the offer of model 24 is stored and
    // model 24 is the one shown.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_FALSE(modesOptions[SMVorloIOT].visible);
    EXPECT_FALSE(storedOptions(SMVorloIOT).visible);
    const int row = page.rowOfSoftMode(SMVorloIOT);
    EXPECT_FALSE(page.modesGrid->getBooleanCell(Frame::colOffer, row));
    EXPECT_TRUE(page.modesGrid->getBooleanCell(Frame::colMarker, row));
    EXPECT_FALSE(page.modesGrid->getBooleanCell(Frame::colMarker, page.rowOfSoftMode(SMVorlo3r2)));
    EXPECT_EQ(page.modesGrid->Col(), int(Frame::colName));
    EXPECT_EQ(page.selectedSoftMode, SMVorloIOT);
    EXPECT_TRUE(page.paramShown(Frame::rowAutoTracking));
    // Confirming the model's switches later keeps the stored offer.
    answer = mrYes;
    // Storing the switches writes a whole record, the offer included. The working copy must
    // therefore carry the new offer, or this confirmation would bring back the old value.
    toggle(page, Frame::rowBluetooth);
    quit(page);
    EXPECT_FALSE(storedOptions(SMVorloIOT).visible);
    EXPECT_TRUE(storedOptions(SMVorloIOT).noBluetooth);
}

// With the keyboard alone: the page takes the keys as it opens, on the
// current model's name, framed; the arrows reach only the cells that act
// (a model's offer and name, a switch), never the marker or a label; Space
// chooses a model the arrows reached, the marker going with it alone, and
// toggles the switch the frame shows.
TEST_F(ModesOptionsFrameTest, TheKeysWorkAtOnceOnBothGridsAndOnlyOnCellsThatAct)
{
    Frame &page = open(SMVorlo3r2);
    processFor(10);
    TJOVStringGrid &models = *page.modesGrid;
    ASSERT_EQ(form().focusWidget(), &models) << "the models' grid has the keys as the page opens";
    // Qt gives widgets the keyboard focus only in the active window. The check above asks the form
    // for its focusWidget(), which is known without that. The test ends by setting the active
    // window back to none.
    QApplication::setActiveWindow(&form());
    EXPECT_EQ(models.Col(), int(Frame::colName));
    EXPECT_FALSE(models.focusFrame().isEmpty()) << "the keys' cell is framed";
    // sendEvent() delivers press and release before it returns, so the grid can be checked
    // straight after. Space also carries its text, as a real key press does.
    const auto press = [](QWidget *target, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    };
    for (int i = 0; i < 3; ++i)
        press(&models, Qt::Key_Right);
    EXPECT_EQ(models.Col(), int(Frame::colName)) << "Right stops on the name: the marker does nothing";
    press(&models, Qt::Key_Home);
    EXPECT_EQ(models.Col(), int(Frame::colOffer));
    press(&models, Qt::Key_Right);

    const int from = page.rowOfSoftMode(SMVorlo3r2);
    // The arrow moves the current cell to the next model; the choice itself is made with Space.
    press(&models, Qt::Key_Down);
    const int to = models.Row();
    ASSERT_NE(to, from);
    press(&models, Qt::Key_Space);
    EXPECT_EQ(page.selectedSoftMode, page.rowSoftMode(to)) << "Space on a name the arrows reached chooses that model";
    int markers = 0;
    for (int row = 0; row < models.RowCount(); ++row)
        markers += models.getBooleanCell(Frame::colMarker, row) ? 1 : 0;
    EXPECT_EQ(markers, 1) << "one model carries the marker";
    EXPECT_TRUE(models.getBooleanCell(Frame::colMarker, to));

    TJOVStringGrid &switches = *page.paramsGrid;
    switches.setFocus();
    EXPECT_FALSE(switches.focusFrame().isEmpty()) << "the switches' grid frames its keys' cell";
    press(&switches, Qt::Key_Right);
    EXPECT_EQ(switches.Col(), 0) << "the label is no cell of the keys";
    const int row = switches.Row();
    const bool was = switches.getBooleanCell(0, row);
    press(&switches, Qt::Key_Space);
    EXPECT_NE(switches.getBooleanCell(0, row), was) << "Space toggles the framed switch";
    // A click on a switch's label toggles it and makes the switch current.
    press(&switches, Qt::Key_Down);
    const int other = switches.Row();
    // Column 1 is the label. The click toggles the switch back to its first value and the current
    // cell goes to column 0 of that row. The Down key before it moved to another row, so the
    // change of row is really tested.
    switches.setCurrent(1, row);
    EXPECT_EQ(switches.getBooleanCell(0, row), was);
    EXPECT_EQ(switches.Row(), row);
    EXPECT_EQ(switches.Col(), 0);
    EXPECT_NE(other, row);
    QApplication::setActiveWindow(nullptr);
}

// A click on the offer stores the offer alone: not the global switches
// that memory merges into every model, nor the values start forces there.
TEST_F(ModesOptionsFrameTest, TheOfferStoresTheOfferAlone)
{
    // The whole file is compared byte for byte, so any extra value written by an offer click would
    // show, not just those the test reads by name.
    const auto settingsBytes = [] {
        QFile f(jov::services::settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The user hides the profiles page on every model.
    module().action(QStringLiteral("profilesHandlerAction"))->trigger();
    processFor(10);
    ASSERT_TRUE(globalOptions[goNoProfiles]);
    Frame &page = open(SMVorlo3r2);
    const QByteArray before = settingsBytes();
    for (int model : {SMVorloIOT, SMVorloVesk}) {
        SCOPED_TRACE(model);
        ASSERT_TRUE(modesOptions[model].noProfiles);
        // The first click takes the offer away and the second one gives it back. In between, the
        // stored noProfiles must stay false although the record in memory has it true; writing the
        // record from memory would store the global switch as the model's own.
        chooseModel(page, model, Frame::colOffer);
        EXPECT_FALSE(storedOptions(model).visible);
        EXPECT_FALSE(storedOptions(model).noProfiles);
        chooseModel(page, model, Frame::colOffer);
        EXPECT_TRUE(storedOptions(model).visible);
        // Memory keeps the merged switches.
        EXPECT_TRUE(modesOptions[model].noProfiles);
    }
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(ModesOptionsFrameTest, PagesLeaveAndReturnWhenThePageCloses)
{
    struct Case {
        TSoftMode model;
        int row;
        int slot;
        const char *page;
    };
    const Case cases[] = {
        {SMVorlo3r2, Frame::rowGPS, 14, "GPSGridFrame"},
        {SMVorlo3r2, Frame::rowGPRSsendMessages, 20, "TXmessagesGridFrame"},
        {SMVorlo3r2, Frame::rowUserMusics, 8, "musicGridFrame"},
        {SMVorloIOT, Frame::rowLora, 32, "loraFrame"},
        {SMVorloIOT, Frame::rowBluetooth, 39, "beaconsFrame"},
        {TSoftMode(12), Frame::rowVeskTX, 27, "TXVeskParamGenFrame"},
    };
    answer = mrYes;
    for (const Case &c : cases) {
        // Selecting the model before the page opens makes the table show the model's full set of
        // pages, so the slot is known to be filled before its switch is touched.
        form().selectSoftMode(c.model, false);
        ASSERT_EQ(pageNames()[c.slot], QLatin1String(c.page)) << c.slot;
        // The first pass switches the feature off and its page leaves the slot; the second starts
        // from that stored state and brings the page back. Both need the answer mrYes, since
        // without it the switch is not stored.
        for (bool shown : {false, true}) {
            Frame &page = open(c.model);
            toggle(page, c.row);
            EXPECT_EQ(page.paramChecked(c.row), shown);
            quit(page);
            EXPECT_EQ(form().currentSoftMode(), c.model);
            EXPECT_EQ(pageNames()[c.slot], shown ? QLatin1String(c.page) : QString()) << c.slot << shown;
        }
    }
}

TEST_F(ModesOptionsFrameTest, ModelNoLongerOfferedLeavesTheMenuAndTheCurrentModelFallsBack)
{
    Frame &page = open(SMVorlo3r2);
    QAction *command = module().modeAction(3);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(module().isModeActionVisible(command));
    chooseModel(page, SMVorlo3r2, Frame::colOffer);
    quit(page);

    EXPECT_FALSE(module().isModeActionVisible(command));
    int lowest = -1;
    // The expected model is worked out and not written down: the lowest number that is both
    // offered by the program and visible in its options. The loop stops at the first hit.
    for (int model = 0; model < softModeCount && lowest < 0; ++model)
        if (offeredModes[model] && modesOptions[model].visible)
            lowest = model;
    ASSERT_GE(lowest, 0);
    EXPECT_NE(lowest, 3);
    EXPECT_EQ(int(form().currentSoftMode()), lowest);
    EXPECT_EQ(readRegString(QStringLiteral("Modes"), QStringLiteral("Default"), QString()), QString::number(lowest));

    // Offered again: back in the menu.
    Frame &again = open(form().currentSoftMode());
    // A model taken out of the menu keeps its row on the page, so its offer can be switched on
    // again from there. The same click as before now turns it back to visible.
    chooseModel(again, SMVorlo3r2, Frame::colOffer);
    quit(again);
    EXPECT_TRUE(module().isModeActionVisible(command));
    EXPECT_TRUE(storedOptions(3).visible);
}

} // namespace
