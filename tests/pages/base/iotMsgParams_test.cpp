// The IoT message page base on an IoT image: placeholders in both editors,
// the field rules, the recipient and format lists and the write-back.
#include "demoPages.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/ButtonedMemo.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVMemo.h"
#include "controls/JOVStringGrid.h"
#include "pages/base/helpToolForm.h"
#include "controls/MD_Label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include "pages/base/StringGridFrameWithIotMsgParams.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

namespace demo {

// The message of the IoT "cradle on" event, first vector.
inline QString cradleOnMessage(TVorloE2P &e)
{
    // Exactly len characters are taken, so the control character that starts a stored field comes
    // through unchanged.
    const TIoT_VectorRecipient v = e.getIotMsgWithVector(mIoT_cradleOn, 0);
    return QString::fromLatin1(v.msg.chars, v.msg.len);
}

inline void setCradleOnMessage(TVorloE2P &e, const QString &text)
{
    // Starts from the stored record, so that only the text changes and the vector keeps its other
    // settings.
    TIoT_VectorRecipient v = e.getIotMsgWithVector(mIoT_cradleOn, 0);
    // The length is kept in one byte: 256 characters would wrap to 0, so the text is cut at 255.
    const QByteArray bytes = text.toLatin1().left(255);
    v.msg.len = std::uint8_t(bytes.size());
    std::memcpy(v.msg.chars, bytes.constData(), size_t(bytes.size()));
    e.setIotMsgWithVector(mIoT_cradleOn, 0, v);
}

// The smallest page that uses the message editors: a single row, whose value cell the tests open
// at 1, 0. It also makes the protected change handler of the base public.
class TDemoIotPage : public TStringGridFrameWithIotMsgParams
{
public:
    using TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams;
    using TStringGridFrameWithIotMsgParams::btnTextEditorChange;

protected:
    void finishCreate() override
    {
        labelsRightAligned = true;
        ownTexts = {"Message sur socle", "Message hexadécimal"};
        // The row ties its label to the two functions above, through which the editor reads and
        // writes the image. IotEtypeBeacon decides which fields the message may hold, and 40 is
        // its greatest length.
        setRowTable({
            iotMessageRow(label::own(0), cradleOnMessage, setCradleOnMessage, IotEtypeBeacon, 40),
        });
    }
public:
    // The row is a one-line message: the sweep shows the page on the
    // layouts whose messages it holds whole (the button model's long
    // messages are edited in the memo of the event pages).
    bool pageShown(const TPageContext &c) const override
    {
        return isStm32Model(c.model) && c.image.getIotVectorMsgLen() <= 40;
    }
};

} // namespace demo

using namespace demo;
using jovtest::FakePageHost;
using jovtest::press;

namespace {

// The GPS field as the image stores it: three characters, the first a tab. The editors show it as
// |G|, also three characters.
const QString gpsStored = QStringLiteral("\t0g");

// Gives each test a fresh host with its own image and a shown page on it. The helpers change the
// image directly, past the page, so host.modified tells only what the page itself wrote.
class IotPageTest : public ::testing::Test
{
protected:
    explicit IotPageTest(TSoftMode model = SMVorloIOT) : host(model) {}
    void SetUp() override
    {
        page.reset(TStringGridFrame::create<TDemoIotPage>(host, nullptr));
        page->resize(900, 600);
        // A child widget counts as visible only while its page is shown, and the tests ask
        // isVisible of the editor and the list.
        page->show();
    }
    // Puts the text into the image, reloads the grid from it and opens the one-line editor on the
    // cell. A failed ASSERT leaves only this helper, not the test that called it.
    void openEditor(const QString &stored)
    {
        setCradleOnMessage(*host.image, stored);
        page->initGrid();
        ASSERT_TRUE(page->openKitEditor(1, 0));
        ASSERT_EQ(page->ActiveCtrl(), page->btnTextEditor);
    }
    void setGps(bool on)
    {
        // Reads the settings, changes the one flag and writes them back, so the other GPS settings
        // stay as the image has them.
        TIoT_GPS gps = host.image->IoT_GPS();
        gps.enabled = on;
        host.image->setIoT_GPS(gps);
    }
    // Opens the list as the editor's right button does and returns its lines. The list stays open,
    // so a test can go on to choose a line in it.
    QStringList fieldList()
    {
        page->btnTextEditorRightButtonClick(page->btnTextEditor);
        QStringList lines;
        for (int i = 0; i < page->aListBox->count(); ++i)
            lines << page->aListBox->item(i)->text();
        return lines;
    }

    // Declared before page, so it is destroyed after it: the page works on this host until its own
    // end.
    FakePageHost host;
    std::unique_ptr<TDemoIotPage> page;
};

// The same fixture on the button model, for the rules that depend on the model.
class ButtonModelTest : public IotPageTest
{
protected:
    ButtonModelTest() : IotPageTest(SMVorloButton) {}
};

} // namespace

TEST_F(IotPageTest, EditorShowsFieldsAsPlaceholdersAndStoresThemBack)
{
    setGps(true);
    openEditor(QStringLiteral("POS ") + gpsStored);
    EXPECT_EQ(page->btnTextEditor->text(), QStringLiteral("POS |G|"));
    page->btnTextEditor->setText(QStringLiteral("ICI |G| !"));
    press(page->btnTextEditor, Qt::Key_Return);
    // The placeholder is turned back into its stored form on Return, while the text typed around
    // it is kept as it is.
    EXPECT_EQ(cradleOnMessage(*host.image), QStringLiteral("ICI ") + gpsStored + QStringLiteral(" !"));
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(page->ActiveCtrl(), nullptr);
}

TEST_F(IotPageTest, EscapeStoresNothing)
{
    openEditor(QStringLiteral("AVANT"));
    page->btnTextEditor->setText(QStringLiteral("APRES"));
    press(page->btnTextEditor, Qt::Key_Escape);
    EXPECT_EQ(cradleOnMessage(*host.image), QStringLiteral("AVANT"));
    EXPECT_FALSE(host.modified) << "the page is written back after Escape, the personalisation left unmodified";
}

// Keys in the field list, given to the list: Return inserts the highlighted
// field as a click on it does and the message editor stays open; Escape
// closes the list alone, inserting nothing, the editor open with its caret
// where it was; a second Escape closes the editor.
TEST_F(IotPageTest, FieldListTakesReturnAndEscape)
{
    setGps(true);
    openEditor(QStringLiteral("AB"));
    fieldList();
    ASSERT_TRUE(page->aListBox->isVisible());
    press(page->aListBox, Qt::Key_Down);
    press(page->aListBox, Qt::Key_Down);
    // The list's contents depend on the settings, so the test does not assume which field this is;
    // it remembers the line to click the same one later.
    const int highlighted = page->aListBox->ItemIndex();
    ASSERT_GE(highlighted, 0);
    press(page->aListBox, Qt::Key_Return);
    EXPECT_FALSE(page->aListBox->isVisible()) << "Return leaves the list shown";
    EXPECT_EQ(page->ActiveCtrl(), page->btnTextEditor) << "Return closed the message editor";
    const QString typed = page->btnTextEditor->text();

    // A click on the same line inserts the same field.
    page->hideActiveCtrl();
    // Starts again from the same text, so that the key and the click insert under equal
    // conditions.
    openEditor(QStringLiteral("AB"));
    fieldList();
    page->aListBox->setItemIndex(highlighted);
    page->aListBox->OnClick(page->aListBox);
    // Without this check, the comparison below would also pass if neither the key nor the click
    // inserted anything.
    EXPECT_NE(page->btnTextEditor->text(), QStringLiteral("AB"));
    EXPECT_EQ(typed, page->btnTextEditor->text());

    page->hideActiveCtrl();
    openEditor(QStringLiteral("AB"));
    host.modified = false;
    // Copied after openEditor, which itself writes to the image; from here on both Escapes must
    // leave every byte alone.
    const auto image = host.image->bytes();
    // Between A and B, so a caret thrown to either end by opening or closing the list would show.
    page->btnTextEditor->setCursorPosition(1);
    fieldList();
    press(page->aListBox, Qt::Key_Down);
    press(page->aListBox, Qt::Key_Escape);
    EXPECT_FALSE(page->aListBox->isVisible());
    EXPECT_EQ(page->ActiveCtrl(), page->btnTextEditor) << "Escape in the list closed the message editor";
    EXPECT_TRUE(page->btnTextEditor->isVisible());
    EXPECT_EQ(page->btnTextEditor->text(), QStringLiteral("AB"));
    EXPECT_EQ(page->btnTextEditor->cursorPosition(), 1);
    press(page->btnTextEditor, Qt::Key_Escape);
    EXPECT_FALSE(page->btnTextEditor->isVisible());
    EXPECT_EQ(page->ActiveCtrl(), nullptr);
    EXPECT_TRUE(host.image->bytes() == image);
    EXPECT_EQ(cradleOnMessage(*host.image), QStringLiteral("AB"));
}

TEST_F(IotPageTest, BackspaceAndDeleteTakeAWholePlaceholder)
{
    setGps(true);
    // The caret counts the gaps between characters. At 5 it stands behind the closing bar, at 4
    // inside the placeholder and at 2 before it: these keys take all three characters. Delete at 1
    // takes only the B, and Backspace at 6 only the C.
    struct Case {
        int caret;
        int key;
        const char *left;
    };
    // "AB|G|CD": the placeholder is at 2..4.
    for (const Case &c : {Case{5, Qt::Key_Backspace, "ABCD"}, Case{2, Qt::Key_Delete, "ABCD"},
                          Case{4, Qt::Key_Backspace, "ABCD"}, Case{1, Qt::Key_Delete, "A|G|CD"},
                          Case{6, Qt::Key_Backspace, "AB|G|D"}}) {
        openEditor(QStringLiteral("AB") + gpsStored + QStringLiteral("CD"));
        // A key pressed on a selection would delete the selection instead of what stands beside
        // the caret.
        page->btnTextEditor->deselect();
        page->btnTextEditor->setCursorPosition(c.caret);
        press(page->btnTextEditor, c.key);
        EXPECT_EQ(page->btnTextEditor->text(), QString::fromLatin1(c.left)) << c.caret << " " << c.key;
        press(page->btnTextEditor, Qt::Key_Escape);
    }
}

TEST_F(IotPageTest, MemoTakesAWholePlaceholderAndColoursIt)
{
    page->initGrid();
    // The row itself opens the one-line editor, so the memo is put on the cell by hand, with the
    // text already in its placeholder form.
    page->showACtrlOnGrid(page->btnMemo, 1, 0, 1, 0, QStringLiteral("AB|G|CD"));
    TJOVMemo *memo = page->btnMemo->Memo();
    page->colorMessageFieldPlaceholders();
    QTextCursor probe(memo->document());
    // charFormat describes the character before the cursor: position 3 asks about the opening bar
    // of |G|, position 1 about the A.
    probe.setPosition(3);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(Qt::red));
    probe.setPosition(1);
    EXPECT_NE(probe.charFormat().foreground().color(), QColor(Qt::red));
    QTextCursor caret = memo->textCursor();
    // Directly behind the closing bar, where Backspace has to take all of |G| and not the bar
    // alone.
    caret.setPosition(5);
    memo->setTextCursor(caret);
    press(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->Text(), QStringLiteral("ABCD"));
}

// Switches the conditions of several fields on an open page. The list and the check must both
// follow at once, without the page being built again.
TEST_F(IotPageTest, FieldConditionsRuleTheListTheLegendAndTheTest)
{
    setGps(false);
    TIoTbeacon beacon = host.image->baliseLocalisation();
    openEditor(QString());
    const QString gpsLabel = iotMsgField(IotF_GPS).labelStr;
    EXPECT_FALSE(fieldList().contains(gpsLabel));
    EXPECT_FALSE(page->testTIoT_VectorRecipientMessage(gpsStored));
    setGps(true);
    EXPECT_TRUE(fieldList().contains(gpsLabel));
    EXPECT_TRUE(page->testTIoT_VectorRecipientMessage(gpsStored));
    // This depends on the image the host starts with, so the beacon fields are checked only when
    // beacon location is off there.
    if (!beacon.enabled) {
        EXPECT_FALSE(fieldList().contains(iotMsgField(IOtF_LocBLE).labelStr));
        EXPECT_FALSE(page->testTIoT_VectorRecipientMessage(iotMsgField(IOtF_LocBLE1).e2pString));
    }
    host.options.noMultiCentre = true;
    EXPECT_FALSE(page->testTIoT_VectorRecipientMessage(iotMsgField(IotF_Center).e2pString));
    host.options.noMultiCentre = false;
    // With the option off again, the answer is the one the field table gives for the row's family,
    // whichever that is.
    EXPECT_EQ(page->testTIoT_VectorRecipientMessage(iotMsgField(IotF_Center).e2pString),
              isIotMsgFieldEnabled(IotF_Center, IotEtypeBeacon));

    page->btnTextEditorLeftButtonClick(page->btnTextEditor);
    ASSERT_TRUE(iotMsgFieldsHelpToolForm);
    EXPECT_TRUE(iotMsgFieldsHelpToolForm->Label1->Caption().contains(QStringLiteral("<fc:clRed>|G|</fc><t:20>= ")));
    // Hiding the page has to close the legend at once, since the global is checked without running
    // any deferred deletion.
    page->hide();
    EXPECT_FALSE(iotMsgFieldsHelpToolForm) << "the legend outlived the page's visibility change";
}

TEST_F(IotPageTest, AcceptedFieldsWidenTheFamilyForOneCall)
{
    // The RSSI field belongs to the received messages' family only.
    const TIot_MsgFields extra = IotF_Rssi;
    // If the family already held this field, the acceptance after the assignment below would prove
    // nothing.
    ASSERT_FALSE(isIotMsgFieldEnabled(extra, IotEtypeBeacon));
    EXPECT_FALSE(page->testTIoT_VectorRecipientMessage(iotMsgField(extra).e2pString));
    page->AcceptedIot_MsgFields = {extra};
    EXPECT_TRUE(page->testTIoT_VectorRecipientMessage(iotMsgField(extra).e2pString));
}

TEST_F(IotPageTest, InsertingAFieldFromTheList)
{
    setGps(true);
    openEditor(QStringLiteral("AB"));
    page->btnTextEditor->setCursorPosition(1);
    const QStringList lines = fieldList();
    // Looked up by its label, because the fields in force decide which line it stands on.
    const int gpsLine = int(lines.indexOf(iotMsgField(IotF_GPS).labelStr));
    ASSERT_GE(gpsLine, 0);
    page->aListBox->setItemIndex(gpsLine);
    page->aListBox->OnClick(page->aListBox);
    EXPECT_EQ(page->btnTextEditor->text(), QStringLiteral("A|G|B"));
    // The caret was at 1 and |G| is three characters long, so it ends at 4, behind the field.
    EXPECT_EQ(page->btnTextEditor->cursorPosition(), 4);
    EXPECT_EQ(page->ActiveCtrl(), page->btnTextEditor);
    press(page->btnTextEditor, Qt::Key_Return);
    EXPECT_EQ(cradleOnMessage(*host.image), QStringLiteral("A") + gpsStored + QStringLiteral("B"));
}

// A field chosen in the list takes the place of the selection the editor
// held when its insert button was pressed, in either direction, and the
// caret follows the field; in the one-line editor and in the memo alike.
TEST_F(IotPageTest, AnInsertedFieldReplacesTheSelection)
{
    setGps(true);
    struct Case {
        int anchor;
        int caret;
        const char *result;
        int caretAfter;
    };
    // In each case the caret ends three characters after the left end of the selection: 1 + 3 = 4
    // from either side, 0 + 3 = 3 for the whole text, 2 + 3 = 5 with nothing selected.
    const Case cases[] = {
        {1, 3, "A|G|D", 4},    // "BC" selected from the left
        {3, 1, "A|G|D", 4},    // the same from the right
        {0, 4, "|G|", 3},      // everything
        {2, 2, "AB|G|CD", 5},  // no selection: at the caret
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor << ".." << c.caret);
        openEditor(QStringLiteral("ABCD"));
        page->btnTextEditor->setCursorPosition(c.anchor);
        // A negative count selects backwards: anchor 3 and caret 1 give -2, which marks BC with
        // the caret on its left. A count of 0 selects nothing.
        page->btnTextEditor->cursorForward(true, c.caret - c.anchor);
        // fieldList presses the insert button, so the selection has to be in place before this
        // line.
        const int gpsLine = int(fieldList().indexOf(iotMsgField(IotF_GPS).labelStr));
        ASSERT_GE(gpsLine, 0);
        page->aListBox->setItemIndex(gpsLine);
        page->aListBox->OnClick(page->aListBox);
        EXPECT_EQ(page->btnTextEditor->text(), QString::fromLatin1(c.result));
        EXPECT_EQ(page->btnTextEditor->cursorPosition(), c.caretAfter);
        EXPECT_FALSE(page->btnTextEditor->hasSelectedText());
        press(page->btnTextEditor, Qt::Key_Escape);

        page->initGrid();
        page->showACtrlOnGrid(page->btnMemo, 1, 0, 1, 0, QStringLiteral("ABCD"));
        TJOVMemo *memo = page->btnMemo->Memo();
        QTextCursor selection = memo->textCursor();
        selection.setPosition(c.anchor);
        // KeepAnchor moves only the caret end, so the memo gets the same direction of selection as
        // the one-line editor.
        selection.setPosition(c.caret, QTextCursor::KeepAnchor);
        memo->setTextCursor(selection);
        page->btnMemoRightButtonClick(page->btnMemo);
        ASSERT_TRUE(page->aListBox->isVisible());
        // The line found for the one-line editor is used again, so both editors have to offer the
        // fields in the same order.
        page->aListBox->setItemIndex(gpsLine);
        page->aListBox->OnClick(page->aListBox);
        EXPECT_EQ(memo->Text(), QString::fromLatin1(c.result)) << "memo";
        EXPECT_EQ(memo->textCursor().position(), c.caretAfter) << "memo";
        EXPECT_FALSE(memo->textCursor().hasSelection()) << "memo";
        press(memo, Qt::Key_Escape);
    }
}

// The row holds 40 characters and |G| takes 3: after 36 it still fits (39), after 38 it would not
// (41). The button must follow each change of the text while the editor is open.
TEST_F(IotPageTest, InsertButtonIsDisabledNearTheMaximumLength)
{
    openEditor(QString(36, u'A'));
    EXPECT_TRUE(page->btnTextEditor->RightButton().Enabled());
    page->btnTextEditor->setText(QString(38, u'A'));
    EXPECT_FALSE(page->btnTextEditor->RightButton().Enabled());
}

// The one-line editor's buttons name what they open, and the key that opens
// it from inside the editor: the legend on the left, the field list on the
// right.
TEST_F(IotPageTest, EditorButtonsCarryTheirHints)
{
    openEditor(QStringLiteral("AVANT"));
    std::vector<QToolButton *> buttons;
    // Hidden buttons are left out, so the count below is of what the user sees.
    for (QToolButton *button : page->btnTextEditor->findChildren<QToolButton *>())
        if (button->isVisible())
            buttons.push_back(button);
    ASSERT_EQ(buttons.size(), 2u);
    // findChildren does not order by place on screen, so the buttons are sorted by x to tell the
    // left one from the right one.
    std::sort(buttons.begin(), buttons.end(), [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
    EXPECT_EQ(buttons[0]->toolTip().toStdString(), "Définition des champs (Maj+F1)");
    EXPECT_EQ(buttons[1]->toolTip().toStdString(), "Insérer un champ (F4)");
}

TEST_F(IotPageTest, PlaceholdersAloneAreStoredEvenWhenTheCheckRefuses)
{
    setGps(false); // the GPS field is refused by the page's check
    openEditor(QString());
    page->btnTextEditor->setText(QStringLiteral("|G|"));
    // The check refuses the text, yet Return stores it below because it is nothing but
    // placeholders. With other text beside it, as in the next test, the same field is not stored.
    EXPECT_FALSE(page->btnTextEditor->textOk());
    press(page->btnTextEditor, Qt::Key_Return);
    EXPECT_EQ(cradleOnMessage(*host.image), gpsStored);
}

TEST_F(IotPageTest, RefusedTextPaintsRedSignalsAndStoresNothing)
{
    setGps(false);
    openEditor(QStringLiteral("OK"));
    page->btnTextEditor->setText(QStringLiteral("X |G|"));
    EXPECT_EQ(page->btnTextEditor->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(host.balloon, QStringLiteral("Valeur saisie incorrecte !"));
    // Taken after the refusal has been signalled, so that only a balloon repeated by Return itself
    // would change it.
    const int told = host.balloonsRepeated;
    // Return on a refused text closes the editor and drops the text; the image keeps its old
    // message.
    press(page->btnTextEditor, Qt::Key_Return);
    EXPECT_EQ(cradleOnMessage(*host.image), QStringLiteral("OK"));
    // The text dropped, its refusal goes with its editor and the page's
    // signal ends: the next refusal shows afresh.
    EXPECT_EQ(host.balloonsRepeated, told);
    EXPECT_TRUE(host.balloon.isEmpty());
    EXPECT_FALSE(page->isErrorSignaled());
}

TEST_F(IotPageTest, RecipientsAndFormats)
{
    TLoraParams lora = host.image->LoraParams();
    lora.RegType = LoraStatic;
    host.image->setLoraParams(lora);
    // Fills the list and returns the line to highlight for the given vector. Vectors count from 0
    // and recipients from 1, so vector 0 goes with recipient 1 below.
    const int line = page->set_aListBox_items_WithRecipients(Iot_t_POCSAG, 0);
    ASSERT_GE(page->aListBox->count(), 1);
    EXPECT_EQ(page->aListBox->item(0)->text(), QStringLiteral("Inactif"));
    for (int i = 1; i < page->aListBox->count(); ++i)
        EXPECT_FALSE(page->aListBox->item(i)->text().startsWith(QStringLiteral(" - "))) << "an unnamed recipient is listed";
    // The image decides whether recipient 1 has a name; without one there is no entry to compare.
    if (!getIotRecipientName(*host.image, Iot_t_POCSAG, 1).isEmpty()) {
        EXPECT_EQ(page->aListBox->item(line)->text(),
                  formatIotRecipientEntry(getIotRecipientName(*host.image, Iot_t_POCSAG, 1), Iot_t_POCSAG, 1));
    }
    EXPECT_EQ(page->set_aListBox_items_WithRecipients(Iot_t_disabled, 0), 0);

    page->set_aListBox_items_WithVectorFormats(Iot_t_POCSAG);
    EXPECT_EQ(page->aListBox->item(1)->text(), QStringLiteral("POCSAG"));
    page->set_aListBox_items_WithVectorFormats(Iot_t_LORA);
    EXPECT_EQ(page->aListBox->item(0)->text(), QStringLiteral("HEX"));
    EXPECT_EQ(page->aListBox->item(1)->text(), QStringLiteral("UTF8"));
}

// A vector whose recipient has no name is answered by "Inactif", never by
// the next named recipient (which the list would then highlight).
TEST_F(IotPageTest, RecipientWithoutNameIsAnsweredByInactif)
{
    // Reads the recipient, replaces its name and writes it back, so its other data stay. The
    // numbers here count from 1.
    const auto name = [&](int n, const char *text) {
        TContactTXPOCSAG dest{};
        host.image->getTXPOCSAGDest(n, dest);
        dest.name.assign(QByteArray(text));
        host.image->setTXPOCSAGDest(n, dest);
    };
    name(1, "Alpha");
    name(2, "");
    name(3, "Gamma");
    EXPECT_EQ(page->set_aListBox_items_WithRecipients(Iot_t_POCSAG, 1), 0);
    EXPECT_EQ(page->aListBox->item(0)->text(), QStringLiteral("Inactif"));
    // Unnamed recipients are left out of the list, so a line is not a recipient number. The entry
    // has to be found through the returned line, while its text still carries the number 3.
    const int gamma = page->set_aListBox_items_WithRecipients(Iot_t_POCSAG, 2);
    ASSERT_GT(gamma, 0);
    EXPECT_EQ(page->aListBox->item(gamma)->text(), formatIotRecipientEntry(QStringLiteral("Gamma"), Iot_t_POCSAG, 3));
    // The inner call refills the list and gives the line, and it runs before the item is read.
    EXPECT_EQ(page->aListBox->item(page->set_aListBox_items_WithRecipients(Iot_t_POCSAG, 0))->text(),
              formatIotRecipientEntry(QStringLiteral("Alpha"), Iot_t_POCSAG, 1));
}

TEST_F(ButtonModelTest, SomeFieldsAreNeverOfferedButStayAcceptable)
{
    openEditor(QString());
    // Both fields are accepted explicitly, so their absence from the list comes from the model and
    // not from the row's family.
    page->AcceptedIot_MsgFields = {IotF_Date, IotF_Version};
    const QStringList lines = fieldList();
    EXPECT_FALSE(lines.contains(iotMsgField(IotF_Date).labelStr));
    EXPECT_FALSE(lines.contains(iotMsgField(IotF_Version).labelStr));
    EXPECT_TRUE(page->testTIoT_VectorRecipientMessage(iotMsgField(IotF_Date).e2pString));
    page->set_aListBox_items_WithRecipients(Iot_t_bluetooth, 0);
    for (int i = 0; i < page->aListBox->count(); ++i)
        EXPECT_FALSE(page->aListBox->item(i)->text().contains(QStringLiteral("Bluetooth")));
}

JOV_PAGE_SWEEP(TDemoIotPage)

namespace {

// The horizontal extent of the clearly red pixels of a grabbed editor;
// (-1, -1) without any.
std::pair<int, int> redColumns(QWidget *editor)
{
    // Drawn off screen from the widget's current state, so the result shows what the editor paints
    // and not merely the colours it was given.
    const QImage image = editor->grab().toImage();
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pure red passes, and so do slightly blended edges of letters. White fails on green
            // and blue, black on red.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    return {first, last};
}

} // namespace

TEST_F(IotPageTest, OneLineEditorDrawsPlaceholdersRed)
{
    setGps(true);
    openEditor(QStringLiteral("GG"));
    // Selected text is drawn in the highlight colours, which would hide the colour under test.
    page->btnTextEditor->deselect();
    EXPECT_EQ(redColumns(page->btnTextEditor).first, -1) << "a plain G is no placeholder";
    press(page->btnTextEditor, Qt::Key_Escape);

    openEditor(QStringLiteral("GG") + gpsStored);
    ASSERT_EQ(page->btnTextEditor->text(), QStringLiteral("GG|G|"));
    page->btnTextEditor->deselect();
    const auto atEnd = redColumns(page->btnTextEditor);
    ASSERT_GE(atEnd.first, 0);

    // Typed text moves the red run with the placeholder; the plain letters
    // before it stay in the font colour.
    page->btnTextEditor->setCursorPosition(0);
    page->btnTextEditor->insert(QStringLiteral("GGGG"));
    ASSERT_EQ(page->btnTextEditor->text(), QStringLiteral("GGGGGG|G|"));
    const auto shifted = redColumns(page->btnTextEditor);
    // Only the direction is compared, since the width of the four added letters depends on the
    // font.
    EXPECT_GT(shifted.first, atEnd.first);
    EXPECT_GT(shifted.second, atEnd.second);

    // Deleting the placeholder takes the red with it.
    page->btnTextEditor->setText(QStringLiteral("GGGGGG"));
    EXPECT_EQ(redColumns(page->btnTextEditor).first, -1);
}

TEST_F(IotPageTest, PlaceholdersTurnBlackOnARefusedText)
{
    setGps(false);
    openEditor(QStringLiteral("OK"));
    page->btnTextEditor->setText(QStringLiteral("X |G|"));
    ASSERT_EQ(page->btnTextEditor->palette().color(QPalette::Base), QColor(Qt::red));
    page->btnTextEditor->deselect();
    const QImage image = page->btnTextEditor->grab().toImage();
    // Counts the nearly black pixels. Pure red has a qGray value of 255 * 11 / 32 = 87, above the
    // limit of 60, so the red background itself is not counted.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 60)
                ++dark;
    EXPECT_GT(dark, 0) << "the placeholder is drawn black on red";
}
