// The IoT lone-worker protection page on real images: the rows the
// detection type and the image show, the detection delays that follow their
// messages, the editors' limits, the checks of hidden vectors and the key
// page's re-check.
#include "support/pageSweep.h"
#include "support/userInput.h"
#include "vectorPageRig.h"

#include "controls/JOVEdit.h"
#include "pages/alarm/IotPTIGridFrame.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QKeyEvent>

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

QString rangeHint(int min, int max)
{
    return formatText(getApplicationString(55), {qint64(min), qint64(max), QString(), QString()});
}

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

// The detection type governs the rows. The button model stores it: type 0
// leaves the type alone. The other models hold none: both detections.
TEST(IotPtiPage, DetectionTypeHidesRows)
{
    PtiRig button(SMVorloButton);
    button.host.image->setPTIType(ptDisabled);
    button.show();
    for (const char *name : everyRow)
        EXPECT_EQ(button.shown(name), std::string(name) == "type") << name;

    button.host.image->setPTIType(ptManDown);
    button.show();
    EXPECT_FALSE(button.shown("deadManDelay"));
    EXPECT_FALSE(button.shown("deadMan.vector1.recipient"));
    EXPECT_TRUE(button.shown("downManDelay"));
    EXPECT_TRUE(button.shown("angle"));
    EXPECT_FALSE(button.shown("positionReference")) << "not on the button model";
    button.host.image->setPTIType(ptDeadMan);
    button.show();
    EXPECT_TRUE(button.shown("deadManDelay"));
    EXPECT_FALSE(button.shown("downManDelay"));

    PtiRig model24;
    model24.show();
    for (const char *name : {"activation", "doubleDetection", "deadManDelay", "downManDelay", "angle",
                             "positionReference", "endHeader"})
        EXPECT_TRUE(model24.shown(name)) << name;
    EXPECT_FALSE(model24.shown("type"));
    EXPECT_FALSE(model24.shown("stopPTI.vector1.recipient")) << "no detection in use";
}

// A type the list does not hold is drawn as "Saisie vide", kept and marked.
TEST(IotPtiPage, UnknownDetectionTypeIsKept)
{
    EXPECT_EQ(TIotPTIGridFrame::detectionTypeText(7), getApplicationString(5));
    EXPECT_EQ(TIotPTIGridFrame::detectionTypeText(ptDeadManOrManDown),
              QStringLiteral("Absence de mouvement ou Fonction \"perte de verticalité\""));
    PtiRig rig(SMVorloButton);
    rig.host.image->setPTIType(TPTIType(7));
    rig.show();
    EXPECT_TRUE(rig.marked("type"));
    EXPECT_FALSE(rig.page->testParams());
    rig.page->openKitEditor(1, rig.row("activation"));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(int(rig.host.image->PTIType()), 7);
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
    EXPECT_EQ(rig.host.balloon, rangeHint(10, 300));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->tempoRepeatPTI(), 300);

    rig.host.image->setTempoRepeatPTI(5);
    rig.show();
    EXPECT_TRUE(rig.marked("repeat"));
    EXPECT_EQ(rig.hint("repeat"), rangeHint(10, 300));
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
    EXPECT_EQ(rig.hint("deadManDelay"), rangeHint(5, 255));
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
TEST(IotPtiPage, EscapeInTheNumberEditorWritesBack)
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
    EXPECT_TRUE(rig.host.modified);
}

JOV_PAGE_SWEEP(TIotPTIGridFrame)
