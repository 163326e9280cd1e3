// The IoT lone-worker protection page on real images: the rows the
// detection type and the image show, the detection delays that follow their
// messages, the editors' limits, the checks of hidden vectors and the key
// page's re-check.
#include "support/cellInk.h"
#include "support/pageSweep.h"
#include "support/rangeHint.h"
#include "support/userInput.h"
#include "vectorPageRig.h"

#include "controls/ButtonedMemo.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVMemo.h"
#include "controls/colors.h"
#include "pages/alarm/IotPTIGridFrame.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

using namespace jov::pages;

// Filling the page sets each detection's delay from its message.
template <>
struct jovtest::FillDerives<TIotPTIGridFrame>
{
    static constexpr const char *reason = "the dead-man and man-down delays follow messages 6 and 7";
};

namespace {

// The page with every lone-worker vector inactive and both detections off.
struct PtiRig : VectorPageRig<TIotPTIGridFrame>
{
    explicit PtiRig(TSoftMode model = SMVorloIOT) : VectorPageRig(model, {mIoT_deadMan, mIoT_downMan, mIoT_stopPTI})
    {
        host.image->setTempoDeadMan(0);
        host.image->setTempoDownMan(0);
    }
    // Whether the row's number editor takes the text.
    bool editorTakes(const std::string &name, const QString &text)
    {
        if (!page->openKitEditor(1, row(name)))
            return false;
        page->textEditor->setText(text);
        const bool ok = page->textEditor->textOk();
        page->textEditor->setText(QString()); // closes storing nothing
        page->hideActiveCtrl();
        return ok;
    }
};

const char *const everyRow[] = {"type", "activation", "preAlert", "repeat", "pause", "menuOff", "vibrator",
                                "doubleDetection", "deadManHeader", "deadManDelay", "deadMan.vector1.recipient",
                                "downManHeader", "downManDelay", "angle", "positionReference",
                                "downMan.vector2.message", "endHeader", "stopPTI.vector1.recipient"};

} // namespace

TEST(IotPtiPage, RowsAndWhereThePageExists)
{
    PtiRig rig;
    rig.show();
    EXPECT_EQ(rig.page->Grid->RowCount(), 53);
    EXPECT_EQ(rig.page->docRef(), 33);
    EXPECT_EQ(rig.row("deadManDelay"), 10);
    EXPECT_EQ(rig.row("deadMan.vector1.recipient"), 12);
    EXPECT_EQ(rig.row("downMan.vector1.recipient"), 29);
    EXPECT_EQ(rig.row("stopPTI.vector2.recipient"), 48);
    EXPECT_EQ(rig.page->Grid->ColWidths(2), 350);
    EXPECT_EQ(rig.page->Grid->Cells(0, rig.row("endHeader")), QStringLiteral("Travailleur isolé (Fin)"));
    EXPECT_FALSE(rig.shown("deadManUsed"));

    struct Case
    {
        TSoftMode model;
        bool noPTI;
        bool firemen;
        bool shown;
    };
    for (const Case &c : {Case{SMVorloIOT, false, false, true}, Case{SMVorloButton, false, false, true},
                          Case{SMVorloIOT, true, false, false}, Case{SMVorloIOT, false, true, false},
                          Case{SMVorlo3_128ti, false, false, false}}) {
        SCOPED_TRACE(int(c.model));
        PtiRig other(c.model);
        other.host.options.noPTI = c.noPTI;
        other.host.globals[goFrenchFiremen] = c.firemen;
        EXPECT_EQ(other.page->pageShown({*other.host.image, other.host, c.model}), c.shown);
    }
}

// The detection type governs the rows, each rule over the five types (and
// one the list does not hold): 0 leaves the type alone; 2 (man down alone)
// hides the dead-man rows, below 2 the man-down rows; the end-of-alarm rows
// show while the type is not 0. The button model alone stores a type and
// never shows the menu, vibrator, double-detection and position rows; the
// other models hold none and show both detections (a new image's 4).
TEST(IotPtiPage, DetectionTypeHidesRows)
{
    struct Case
    {
        int type;
        bool common;
        bool deadMan;
        bool downMan;
    };
    const Case cases[] = {{ptDisabled, false, false, false},      {ptDeadMan, true, true, false},
                          {ptManDown, true, false, true},         {ptDeadManAndManDown, true, true, true},
                          {ptDeadManOrManDown, true, true, true}, {7, true, true, true}};
    const char *const common[] = {"activation", "preAlert", "repeat", "pause", "endHeader",
                                  "stopPTI.vector1.recipient", "stopPTI.vector2.message"};
    const char *const deadMan[] = {"deadManHeader", "deadManDelay", "deadMan.vector1.recipient",
                                   "deadMan.vector2.message"};
    const char *const downMan[] = {"downManHeader", "downManDelay", "angle", "downMan.vector1.recipient",
                                   "downMan.vector2.message"};
    const auto expectRows = [&](PtiRig &rig, const Case &c) {
        for (const char *name : common)
            EXPECT_EQ(rig.shown(name), c.common) << name;
        for (const char *name : deadMan)
            EXPECT_EQ(rig.shown(name), c.deadMan) << name;
        for (const char *name : downMan)
            EXPECT_EQ(rig.shown(name), c.downMan) << name;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        PtiRig rig(SMVorloButton);
        rig.host.image->setPTIType(TPTIType(c.type));
        rig.setVector(mIoT_deadMan, 0, Iot_t_POCSAG);
        rig.setVector(mIoT_downMan, 1, Iot_t_POCSAG);
        rig.show();
        EXPECT_TRUE(rig.shown("type"));
        expectRows(rig, c);
        for (const char *name : {"menuOff", "vibrator", "doubleDetection", "positionReference"})
            EXPECT_FALSE(rig.shown(name)) << name;
    }
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTlite}) {
        SCOPED_TRACE(int(model));
        PtiRig rig(model);
        rig.setVector(mIoT_deadMan, 0, Iot_t_POCSAG);
        rig.setVector(mIoT_downMan, 1, Iot_t_POCSAG);
        rig.show();
        EXPECT_FALSE(rig.shown("type"));
        expectRows(rig, cases[4]);
        EXPECT_TRUE(rig.shown("doubleDetection"));
    }
}

// The end-of-alarm title stays while neither detection is in use (its
// message rows hidden), drawn greyed; with a detection it is drawn as a
// title again.
TEST(IotPtiPage, EndTitleGreyedWithoutDetection)
{
    PtiRig rig;
    rig.show();
    ASSERT_TRUE(rig.shown("endHeader"));
    ASSERT_FALSE(rig.shown("stopPTI.vector1.recipient"));
    const auto titleColour = [&] {
        const int row = rig.row("endHeader");
        // The title in view, wherever the page starts.
        rig.page->Grid->setTopRow(row);
        const QRect rect = rig.page->Grid->CellRect(1, row);
        EXPECT_FALSE(rect.isEmpty());
        QImage picture(rig.page->Grid->viewport()->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            rig.page->Grid->OnDrawCell(rig.page->Grid, 1, row, painter, rect, TGridDrawState{});
        }
        return picture.pixelColor(rect.center().x(), rect.top() + 2);
    };
    EXPECT_EQ(titleColour(), colorFromBGR(rig.page->disabledCellColor()));
    rig.chooseRecipient("downMan.vector1.recipient", 1);
    EXPECT_NE(titleColour(), colorFromBGR(rig.page->disabledCellColor()));
}

// A stored type the list does not hold is drawn as "Saisie vide" and kept;
// it marks nothing, so the personalisation stays programmable.
TEST(IotPtiPage, UnknownDetectionTypeStaysProgrammable)
{
    EXPECT_EQ(TIotPTIGridFrame::detectionTypeText(7), getApplicationString(5));
    EXPECT_EQ(TIotPTIGridFrame::detectionTypeText(ptDeadManOrManDown),
              QStringLiteral("Absence de mouvement ou Fonction \"perte de verticalité\""));
    PtiRig rig(SMVorloButton);
    rig.host.image->setPTIType(TPTIType(7));
    rig.show();
    EXPECT_FALSE(rig.marked("type"));
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_FALSE(rig.host.commandsDisabled);
    rig.page->openKitEditor(1, rig.row("activation"));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(int(rig.host.image->PTIType()), 7);
    EXPECT_FALSE(rig.marked("type"));
}

// The button model's image holds long messages: they are edited in the
// memo (110 characters) on rows four times the default height. A stored
// 40-character message opens clean and Enter keeps the edit.
TEST(IotPtiPage, ButtonModelEditsLongMessagesInTheMemo)
{
    const QByteArray forty("HOMME MORT DETECTE - INTERVENIR TOUT DE ");
    ASSERT_EQ(forty.size(), 40);
    PtiRig rig(SMVorloButton);
    rig.host.image->setPTIType(ptDeadManOrManDown);
    for (TIoT_MsgIndex message : {mIoT_deadMan, mIoT_downMan, mIoT_stopPTI}) {
        rig.setVector(message, 0, Iot_t_POCSAG);
        TIoT_VectorRecipient r = rig.host.image->getIotMsgWithVector(message, 0);
        r.msg.assign(forty);
        rig.host.image->setIotMsgWithVector(message, 0, r);
    }
    rig.show();
    for (const char *name : {"deadMan.vector1.message", "downMan.vector2.message", "stopPTI.vector1.message"})
        EXPECT_EQ(rig.page->Grid->RowHeights(rig.row(name)), 4 * rig.page->Grid->DefaultRowHeight()) << name;
    EXPECT_EQ(rig.cell("deadMan.vector1.message"), QString::fromLatin1(forty));
    EXPECT_FALSE(rig.marked("deadMan.vector1.message"));
    EXPECT_TRUE(rig.page->testParams());

    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("deadMan.vector1.message")));
    ASSERT_TRUE(rig.page->btnMemo->isVisible());
    EXPECT_FALSE(rig.page->btnTextEditor->isVisible());
    TJOVMemo *memo = rig.page->btnMemo->Memo();
    EXPECT_EQ(memo->Text(), QString::fromLatin1(forty));
    EXPECT_TRUE(memo->textOk());
    memo->moveCursor(QTextCursor::End);
    jovtest::typeTo(memo, QStringLiteral("SUITE"));
    jovtest::keyTo(memo, Qt::Key_Return);
    EXPECT_FALSE(rig.page->btnMemo->isVisible());
    EXPECT_EQ(rig.host.image->getIotMsgWithVector(mIoT_deadMan, 0).msg.bytes(), forty + "SUITE");
    EXPECT_TRUE(rig.host.modified);

    // At most 110 characters.
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("stopPTI.vector1.message")));
    memo->setText(QString(120, u'a'));
    EXPECT_EQ(memo->Text().size(), 110);
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->getIotMsgWithVector(mIoT_stopPTI, 0).msg.bytes(), QByteArray(110, 'a'));
    EXPECT_TRUE(rig.page->testParams());
}

// The button model's lone-worker type list, opened over the value's area,
// shows each item whole: its items are wider than the area, and the list
// does not scroll sideways.
TEST(IotPtiPage, TypeListShowsItsItemsWhole)
{
    PtiRig rig(SMVorloButton);
    rig.show();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("type")));
    TJOVListBox *list = rig.page->valuesListBox;
    ASSERT_TRUE(list->isVisible());
    list->doItemsLayout();
    QApplication::processEvents();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()), list->viewport()->width())
            << list->item(i)->text().toStdString();
    rig.page->hideActiveCtrl();
}

// The message editor takes any text but an empty one: a field the
// lone-worker messages may not hold is stored and marked.
TEST(IotPtiPage, MessageEditorStoresAndMarks)
{
    PtiRig rig;
    rig.setVector(mIoT_deadMan, 0, Iot_t_POCSAG);
    rig.show();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("deadMan.vector1.message")));
    rig.page->btnTextEditor->setText(QStringLiteral("ACK |N|"));
    EXPECT_TRUE(rig.page->btnTextEditor->textOk());
    jovtest::keyTo(rig.page->btnTextEditor, Qt::Key_Return);
    EXPECT_EQ(rig.host.image->getIotMsgWithVector(mIoT_deadMan, 0).msg.bytes(), QByteArray("ACK \t0n"));
    EXPECT_TRUE(rig.marked("deadMan.vector1.message"));
    EXPECT_EQ(rig.hint("deadMan.vector1.message"), getApplicationString(360));
    EXPECT_FALSE(rig.page->isCellInError(2, rig.row("deadMan.vector1.message"))) << "column 1 alone";
    EXPECT_FALSE(rig.page->testParams());
}

// A recipient for message 6 switches the dead-man detection on with 5 s and
// shows the end-of-alarm message; no active vector switches it off.
TEST(IotPtiPage, DeadManDelayFollowsItsMessage)
{
    PtiRig rig;
    rig.show();
    ASSERT_EQ(rig.host.image->tempoDeadMan(), 0);
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("deadManDelay")));
    const int keyChecks = rig.host.veskKbdTests;
    rig.chooseRecipient("deadMan.vector1.recipient", 1);
    EXPECT_EQ(rig.host.image->getIotMsgWithVector(mIoT_deadMan, 0).theType, Iot_t_POCSAG);
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 5);
    EXPECT_EQ(rig.cell("deadManDelay"), QStringLiteral("5"));
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row("deadManDelay")));
    EXPECT_TRUE(rig.shown("stopPTI.vector1.recipient"));
    EXPECT_TRUE(rig.host.modified);
    EXPECT_GT(rig.host.veskKbdTests, keyChecks);

    // A longer delay stays while a vector is active.
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("deadManDelay")));
    rig.page->textEditor->setText(QStringLiteral("40"));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 40);
    rig.chooseRecipient("deadMan.vector2.recipient", 1);
    rig.chooseRecipient("deadMan.vector1.recipient", 0);
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 40);

    rig.chooseRecipient("deadMan.vector2.recipient", 0);
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 0);
    EXPECT_EQ(rig.cell("deadManDelay"), QStringLiteral("0"));
    EXPECT_FALSE(rig.shown("stopPTI.vector1.recipient"));

    // The man-down detection the same way.
    rig.chooseRecipient("downMan.vector2.recipient", 1);
    EXPECT_EQ(rig.host.image->tempoDownMan(), 5);
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 0);
}

// Showing the page sets the delays from the messages without marking the
// personalisation modified.
TEST(IotPtiPage, FillSetsTheDelaysQuietly)
{
    PtiRig rig;
    rig.host.image->setTempoDeadMan(30);
    rig.setVector(mIoT_downMan, 1, Iot_t_POCSAG);
    rig.show();
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 0);
    EXPECT_EQ(rig.host.image->tempoDownMan(), 5);
    EXPECT_FALSE(rig.host.modified);
}

// The repeat delay: 0 or 10..300, the whole word stored.
TEST(IotPtiPage, RepeatDelay)
{
    PtiRig rig;
    rig.host.image->setTempoRepeatPTI(300);
    rig.show();
    ASSERT_TRUE(rig.shown("repeat"));
    EXPECT_EQ(rig.cell("repeat"), QStringLiteral("300"));
    EXPECT_FALSE(rig.marked("repeat"));
    EXPECT_TRUE(rig.page->testParams());

    struct Case
    {
        const char *row;
        const char *text;
        bool taken;
    };
    for (const Case &c : {Case{"repeat", "5", false}, Case{"repeat", "0", true}, Case{"repeat", "10", true},
                          Case{"repeat", "300", true}, Case{"repeat", "301", false}, Case{"preAlert", "7", false},
                          Case{"preAlert", "8", true}, Case{"pause", "0", false}, Case{"angle", "71", false}}) {
        SCOPED_TRACE(std::string(c.row) + " " + c.text);
        EXPECT_EQ(rig.editorTakes(c.row, QString::fromLatin1(c.text)), c.taken);
    }
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("repeat")));
    rig.page->textEditor->setText(QStringLiteral("5"));
    EXPECT_EQ(rig.host.balloon, jovtest::rangeHint(10, 300));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->tempoRepeatPTI(), 300);

    rig.host.image->setTempoRepeatPTI(5);
    rig.show();
    EXPECT_TRUE(rig.marked("repeat"));
    EXPECT_EQ(rig.hint("repeat"), jovtest::rangeHint(10, 300));
    EXPECT_FALSE(rig.page->testParams());

    // A row the detection type hides is not held to its range.
    PtiRig off(SMVorloButton);
    off.host.image->setPTIType(ptDisabled);
    off.host.image->setTempoRepeatPTI(5);
    off.show();
    EXPECT_FALSE(off.shown("repeat"));
    EXPECT_TRUE(off.page->testParams());
    off.host.image->setPTIType(ptDeadMan);
    off.show();
    EXPECT_TRUE(off.marked("repeat"));
    EXPECT_FALSE(off.page->testParams());
}

// A dead-man delay switched on by the editor's limits: 0 and 1..4 refused.
TEST(IotPtiPage, DetectionDelayEditorRefusesBelowFive)
{
    PtiRig rig;
    rig.setVector(mIoT_deadMan, 0, Iot_t_POCSAG);
    rig.host.image->setTempoDeadMan(20);
    rig.show();
    EXPECT_FALSE(rig.editorTakes("deadManDelay", QStringLiteral("0")));
    EXPECT_FALSE(rig.editorTakes("deadManDelay", QStringLiteral("4")));
    EXPECT_TRUE(rig.editorTakes("deadManDelay", QStringLiteral("5")));
    EXPECT_TRUE(rig.editorTakes("deadManDelay", QStringLiteral("255")));

    // A stored 3 is marked.
    rig.host.image->setTempoDeadMan(3);
    rig.show();
    EXPECT_TRUE(rig.marked("deadManDelay"));
    EXPECT_EQ(rig.hint("deadManDelay"), jovtest::rangeHint(5, 255));
}

// With the man-down type alone, a dead-man delay still has message 6's
// hidden vectors checked.
TEST(IotPtiPage, HiddenDeadManVectorsAreChecked)
{
    PtiRig rig(SMVorloButton);
    rig.host.image->setPTIType(ptManDown);
    rig.setVector(mIoT_deadMan, 0, Iot_t_POCSAG, IotFmt_hex); // POCSAG sends UTF8
    rig.host.image->setTempoDeadMan(10);
    rig.show();
    EXPECT_FALSE(rig.shown("deadMan.vector1.format"));
    EXPECT_EQ(rig.host.image->tempoDeadMan(), 10);
    EXPECT_FALSE(rig.page->testParams());

    // Without the dead-man delay the vectors are not checked.
    rig.setVector(mIoT_deadMan, 0, Iot_t_disabled, IotFmt_hex);
    rig.show();
    EXPECT_TRUE(rig.page->testParams());
}

// Escape keeps the old value and still writes the page back.
// Escape drops what was typed: the personalisation stays unmodified.
TEST(IotPtiPage, EscapeInTheNumberEditorStoresNothing)
{
    PtiRig rig;
    rig.host.image->setTempoPTI(20);
    rig.show();
    ASSERT_FALSE(rig.host.modified);
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("activation")));
    jovtest::eraseWithKeys(rig.page->textEditor);
    jovtest::typeTo(rig.page->textEditor, QStringLiteral("45"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(rig.page->textEditor, &escape);
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
    EXPECT_EQ(rig.host.image->tempoPTI(), 20);
    EXPECT_EQ(rig.cell("activation"), QStringLiteral("20"));
    EXPECT_FALSE(rig.host.modified) << "Escape left the personalisation modified";
}

JOV_PAGE_SWEEP(TIotPTIGridFrame)

// The common rows show their label over columns 0 and 1 (right-aligned,
// so none of it in column 0) and their value in column 2, where it is
// chosen and edited; below them a delay or a format runs over columns 1
// and 2, its editor too, while a recipient keeps its list in column 1; a
// vector's header leaves column 0 empty.
TEST(IotPtiPage, CommonRowsValueInColumnTwoOthersOverColumnsOneAndTwo)
{
    PtiRig rig;
    rig.setVector(mIoT_deadMan, 0, Iot_t_POCSAG);
    rig.host.image->setTempoPTI(30);
    rig.show();
    TJOVStringGrid *grid = rig.page->Grid;
    const int wide = grid->ColWidths(1) + grid->GridLineWidth() + grid->ColWidths(2);

    const int activation = rig.row("activation");
    EXPECT_EQ(jovtest::inkOf(*rig.page, activation, 0).dark, 0) << "label right-aligned over columns 0 and 1";
    EXPECT_GT(jovtest::inkOf(*rig.page, activation, 1).dark, 0) << "the label's end";
    EXPECT_GT(jovtest::inkOf(*rig.page, activation, 2).dark, 0) << "the value";

    bool can = true;
    grid->OnSelectCell(grid, 1, activation, can);
    EXPECT_FALSE(can);
    EXPECT_FALSE(rig.page->textEditor->isVisible()) << "column 1 holds the label";
    can = true;
    grid->OnSelectCell(grid, 2, activation, can);
    ASSERT_TRUE(rig.page->textEditor->isVisible());
    EXPECT_EQ(rig.page->textEditor->x(), grid->CellRect(2, activation).left());
    EXPECT_EQ(rig.page->textEditor->width(), grid->ColWidths(2));
    EXPECT_EQ(rig.page->textEditor->text(), QStringLiteral("30"));
    rig.page->hideActiveCtrl();

    // A value over both columns: the delay centred across them (its ink
    // reaches into column 2), the format likewise.
    for (const char *name : {"deadManDelay", "deadMan.vector1.format"}) {
        SCOPED_TRACE(name);
        const int row = rig.row(name);
        EXPECT_GT(jovtest::inkOf(*rig.page, row, 2).dark, 0);
    }
    const int delay = rig.row("deadManDelay");
    can = true;
    grid->OnSelectCell(grid, 2, delay, can);
    ASSERT_TRUE(rig.page->textEditor->isVisible());
    EXPECT_EQ(rig.page->textEditor->x(), grid->CellRect(1, delay).left());
    EXPECT_EQ(rig.page->textEditor->width(), wide);
    rig.page->hideActiveCtrl();

    // A vector's header leaves column 0 empty, its title in column 1 on as
    // a header cell: white bold, 10 pixels in, on the header colour.
    const int header = rig.row("deadMan.vector1.vectorHeader");
    const std::string headerColour = colorFromBGR(TStringGridFrame::headerColour).name().toStdString();
    EXPECT_EQ(jovtest::inkOf(*rig.page, header, 0).dark, 0);
    EXPECT_NE(jovtest::captionInk(*rig.page, header, 0).fill.name().toStdString(), headerColour);
    const jovtest::CaptionInk title = jovtest::captionInk(*rig.page, header, 1);
    EXPECT_EQ(title.fill.name().toStdString(), headerColour);
    EXPECT_GT(title.text, 20);
    EXPECT_NEAR(title.firstColumn, 11, 2);
    EXPECT_EQ(jovtest::captionInk(*rig.page, header, 2).fill.name().toStdString(), headerColour);

    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("deadMan.vector1.message")));
    EXPECT_EQ(rig.page->btnTextEditor->width(), wide);
    rig.page->hideActiveCtrl();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("deadMan.vector1.recipient")));
    EXPECT_LE(rig.page->aListBox->width(), grid->ColWidths(1));
    rig.page->hideActiveCtrl();
}
