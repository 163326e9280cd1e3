// The field list of an IoT message editor names identity 1's field after
// the model shown, whichever model the program started with.
#include "programFixture.h"

#include "controls/ButtonedMemo.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVTreeView.h"
#include "device/vorlo.h"
#include "link/vorlo.h"
#include "pages/alarm/IoTBatteryAndCradleFrame.h"
#include "shell/gridShellPage.h"
#include "support/userInput.h"
#include "texts/applicationTexts.h"

#include <QToolButton>

namespace {

// Serves both as the reference looked up in the choice tree and as the index into pageTable, so
// the two must agree for the check after the click to hold.
constexpr int batteryPageSlot = 41;

// Each call of fieldListLines() sets up the message in the program's own image, then works through
// tree, grid cell and button by mouse, and returns the lines it read, or an empty list when a step
// fails.
class IotFieldLabels : public shelltest::ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }
    // The lines of the field list of the low-battery message's editor, on
    // the battery page, opened with the mouse.
    QStringList fieldListLines()
    {
        TVorloE2P &image = *form().Vorlo->EEPROM();
        auto *page = gridPageAs<TIoTBatteryAndCradleFrame>(form().catalogPage(QStringLiteral("IoTBatteryAndCradleFrame")));
        if (!page) {
            // The ASSERT macros need a function returning void, so each failed step here records a
            // failure and returns an empty list, which the test then stops on.
            ADD_FAILURE() << "no battery page";
            return {};
        }
        // Stays the index used if no message is called "lowBatt".
        TIoT_MsgIndex index = mIoT_cradleOn;
        for (const TIotMessage &m : page->messages())
            if (m.name == "lowBatt")
                index = m.index;
        TContactTXPOCSAG centre{};
        centre.name.assign("CENTRE");
        centre.ric = 1234;
        image.setTXPOCSAGDest(1, centre);
        // Read, changed and written back whole, so the vector's fields not set here keep their
        // values.
        TIoT_VectorRecipient vector = image.getIotMsgWithVector(index, 0);
        vector.theType = Iot_t_POCSAG;
        vector.recipientindex = 0;
        vector.format = IotFmtUTF8;
        vector.msg.assign("");
        image.setIotMsgWithVector(index, 0, vector);

        TJOVTreeNode *node = form().getChoiceTreeViewItemByReference(batteryPageSlot);
        if (!node) {
            ADD_FAILURE() << "no battery page in the tree";
            return {};
        }
        TJOVTreeView *tree = form().choiceTreeView;
        // visualItemRect() is relative to the viewport, so the item must be scrolled into view
        // first or the click could miss it.
        tree->scrollToItem(node);
        jovtest::clickAt(tree->viewport(), tree->visualItemRect(node).center());
        processFor(20);
        if (form().FCurrentFrame != form().pageTable[batteryPageSlot]) {
            ADD_FAILURE() << "the battery page is not shown";
            return {};
        }
        const int row = page->rowOf("lowBatt.vector1.message");
        const QRect cell = page->Grid->CellRect(1, row);
        if (cell.isEmpty()) {
            ADD_FAILURE() << "the message cell is out of view";
            return {};
        }
        jovtest::clickAt(page->Grid->viewport(), cell.center());
        // Its field-list button: the right one of the one-line editor, or
        // of the message box's top panel.
        QWidget *right = nullptr;
        if (page->btnMemo->isVisible()) {
            right = page->btnMemo->RightButton();
        } else if (page->btnTextEditor->isVisible()) {
            // findChildren() also returns hidden buttons, so only visible ones count, and the
            // largest x wins: of buttons at 100 and 120, the one at 120 is taken.
            for (QToolButton *button : page->btnTextEditor->findChildren<QToolButton *>())
                if (button->isVisible() && (!right || button->x() > right->x()))
                    right = button;
        } else {
            ADD_FAILURE() << "the message editor did not open";
            return {};
        }
        if (!right) {
            ADD_FAILURE() << "no field-list button";
            return {};
        }
        jovtest::clickAt(right, right->rect().center());
        QStringList lines;
        // A list that did not open gives no lines.
        for (int i = 0; page->aListBox->isVisible() && i < page->aListBox->count(); ++i)
            lines << page->aListBox->item(i)->text();
        // Without this the list would still be open when the next model is tried.
        if (page->aListBox->isVisible())
            jovtest::keyTo(page->aListBox, Qt::Key_Escape);
        return lines;
    }
};

TEST_F(IotFieldLabels, IdentityOnesFieldIsNamedAfterTheModelShown)
{
    const QString identity1 = getApplicationString(34) + u' ' + getApplicationString(18) + QStringLiteral(" 1");
    struct Case
    {
        TSoftMode model;
        QString label;
    };
    // Each model after another: the started model's name never stays.
    const Case cases[] = {
        {SMVorloButton, getApplicationString(487)},
        {SMVorloIOTFlex, QStringLiteral("FLEX : ") + identity1},
        {SMVorloIOT, QStringLiteral("POCSAG : ") + identity1},
        {SMVorloButton, getApplicationString(487)},
    };
    // The first model comes again at the end, so a name left over from the FLEX or POCSAG case
    // would show there too.
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.model));
        chooseModel(c.model);
        // Stops here, since the labels expected below mean nothing under another model.
        ASSERT_EQ(form().currentSoftMode(), c.model);
        const QStringList lines = fieldListLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.contains(c.label)) << lines.join(QStringLiteral(" | ")).toStdString();
        // The two labels of the other models must be absent: for SMVorloIOTFlex, text 487 and the
        // POCSAG one.
        for (const QString &other : {getApplicationString(487), QStringLiteral("FLEX : ") + identity1,
                                     QStringLiteral("POCSAG : ") + identity1})
            if (other != c.label) {
                EXPECT_FALSE(lines.contains(other)) << other.toStdString();
            }
    }
}

} // namespace
