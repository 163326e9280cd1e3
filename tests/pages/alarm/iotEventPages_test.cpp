// The IoT event message pages (battery and charger, power on and off,
// button keys) on real images: the rules of an emission vector, the fields
// each message may hold, and which messages the page check looks at.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/ButtonedMemo.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVMemo.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/alarm/IoTBatteryAndCradleFrame.h"
#include "pages/alarm/IoTMsgTXFrame.h"
#include "pages/alarm/IoTOnOffFrame.h"
#include "pages/alarm/butKeysFrame.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QScrollBar>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <set>

using namespace jov::pages;
using jovtest::FakePageHost;

namespace {

const QString badValue() { return getApplicationString(56); }
const QString badField() { return getApplicationString(360); }

// A page on an image with one named POCSAG recipient ("CENTRE", list line
// 1), one named LoRa recipient ("SERVEUR") with LoRa registered, and every
// vector of the page's messages inactive.
template <class Page>
struct EventRig
{
    explicit EventRig(TSoftMode model = SMVorloIOT) : host(model)
    {
        TContactTXPOCSAG contact{};
        contact.name.assign("CENTRE");
        contact.ric = 1234;
        host.image->setTXPOCSAGDest(1, contact);
        setLora(LoraStatic, "SERVEUR");
        page.reset(TStringGridFrame::create<Page>(host, nullptr));
        for (const TIotMessage &m : page->messages())
            for (int v = 0; v < 2; ++v)
                set(m.name, v, [](TIoT_VectorRecipient &r) {
                    r.theType = Iot_t_disabled;
                    r.recipientindex = 0;
                    r.format = IotFmtUTF8;
                    r.msg.assign("");
                });
        page->resize(900, 700);
        page->show();
        page->initGrid();
    }
    void setLora(TLoraRegType reg, const char *name)
    {
        TLoraRecipient lora{};
        lora.name.assign(name);
        host.image->setLoraRecipient(1, lora);
        TLoraParams params = host.image->LoraParams();
        params.RegType = reg;
        host.image->setLoraParams(params);
    }
    TIoT_MsgIndex index(const std::string &message) const
    {
        for (const TIotMessage &m : page->messages())
            if (m.name == message)
                return m.index;
        ADD_FAILURE() << message;
        return mIoT_cradleOn;
    }
    TIoT_VectorRecipient vector(const std::string &message, int v)
    {
        return host.image->getIotMsgWithVector(index(message), v);
    }
    void set(const std::string &message, int v, const std::function<void(TIoT_VectorRecipient &)> &change)
    {
        TIoT_VectorRecipient r = vector(message, v);
        change(r);
        host.image->setIotMsgWithVector(index(message), v, r);
    }
    // An active vector: POCSAG to "CENTRE" in UTF8 with that message.
    void pocsag(const std::string &message, int v, const char *stored)
    {
        set(message, v, [&](TIoT_VectorRecipient &r) {
            r.theType = Iot_t_POCSAG;
            r.recipientindex = 0;
            r.format = IotFmtUTF8;
            r.msg.assign(stored);
        });
    }
    int row(const std::string &message, int v, const char *name) const
    {
        const int r = page->rowOf(message + (v == 0 ? ".vector1." : ".vector2.") + name);
        EXPECT_GE(r, 0) << message << " " << name;
        return r;
    }
    bool marked(const std::string &message, int v, const char *name, int col = 1) const
    {
        return page->isCellInError(col, row(message, v, name));
    }
    QString hint(const std::string &message, int v, const char *name, int col = 1) const
    {
        return page->Grid->onShowHint(page->Grid, col, row(message, v, name));
    }
    void chooseInList(const std::string &message, int v, const char *name, int line)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, 1, row(message, v, name), can);
        ASSERT_TRUE(page->aListBox->isVisible()) << name;
        page->aListBox->setItemIndex(line);
        page->aListBox->OnClick(page->aListBox);
    }
    // Opens the message editor of a vector and closes it again, storing
    // nothing new: the row was selected.
    void selectMessage(const std::string &message, int v)
    {
        ASSERT_TRUE(page->openKitEditor(1, row(message, v, "message")));
        page->hideActiveCtrl();
    }

    FakePageHost host;
    std::unique_ptr<Page> page;
};

using BatteryRig = EventRig<TIoTBatteryAndCradleFrame>;

} // namespace

TEST(IotEventPages, EachPageHasItsMessagesAndRows)
{
    EventRig<TIoTBatteryAndCradleFrame> battery(SMVorloButton);
    EXPECT_EQ(battery.page->Grid->RowCount(), 65);
    EXPECT_EQ(battery.page->docRef(), 36);
    EXPECT_EQ(battery.page->Grid->Cells(0, battery.page->rowOf("lowBatt.title")), QStringLiteral("Message \"batterie basse\""));
    EXPECT_EQ(battery.page->Grid->Cells(0, battery.row("cradleOn", 1, "vectorHeader")),
              QStringLiteral("Vecteur d'émission n° 2"));
    EXPECT_GT(battery.page->Grid->RowHeights(battery.row("holderOff", 1, "message")), 0) << "holder rows on the button model";
    EXPECT_EQ(battery.page->Grid->RowHeights(battery.row("lowBatt", 0, "type")), -1);
    EXPECT_EQ(battery.page->Grid->RowHeights(battery.row("lowBatt", 0, "message")),
              4 * battery.page->Grid->DefaultRowHeight());

    BatteryRig battery24;
    EXPECT_EQ(battery24.page->Grid->RowHeights(battery24.row("holderOn", 0, "recipient")), -1);
    EXPECT_EQ(battery24.page->Grid->RowHeights(battery24.row("lowBatt", 0, "message")), 22);

    EventRig<TIoTOnOffFrame> power;
    EXPECT_EQ(power.page->Grid->RowCount(), 39);
    EXPECT_EQ(power.page->docRef(), 35);
    EXPECT_GT(power.page->Grid->RowHeights(power.row("status", 0, "recipient")), 0);
    EventRig<TIoTOnOffFrame> power33(SMVorloButton);
    EXPECT_EQ(power33.page->Grid->RowHeights(power33.row("status", 0, "recipient")), -1);

    EventRig<TbutKeysFrame> keys(SMVorloButton);
    EXPECT_EQ(keys.page->Grid->RowCount(), 26);
    EXPECT_EQ(keys.page->docRef(), 18);
    EXPECT_EQ(keys.page->Grid->RowHeights(keys.row("escapeButton", 0, "recipient")), -1);
    EXPECT_EQ(keys.page->Grid->RowHeights(keys.row("centerButton", 0, "message")), 88);
    // Beside the picture, at least 595 pixels wide: its three columns show
    // whole (the page sweep holds every grid to it).
    EXPECT_GE(keys.page->Grid->width(), 595);
    EXPECT_LE(keys.page->imagePanel->geometry().right(), keys.page->Grid->geometry().left());
}

// A POCSAG vector sends codes 32 to 127 in the POCSAG format: "HEX" is
// marked until "POCSAG" is chosen; choosing a recipient never changes the
// format.
TEST(IotEventPages, PocsagVectorWithHexFormat)
{
    BatteryRig rig;
    rig.set("lowBatt", 0, [](TIoT_VectorRecipient &r) { r.format = IotFmt_hex; });
    rig.page->initGrid();
    rig.chooseInList("lowBatt", 0, "recipient", 1); // "CENTRE - POCSAG[1]"
    EXPECT_EQ(rig.vector("lowBatt", 0).theType, Iot_t_POCSAG);
    EXPECT_EQ(rig.vector("lowBatt", 0).format, IotFmt_hex) << "the recipient leaves the format alone";
    EXPECT_TRUE(rig.host.modified);
    EXPECT_TRUE(rig.marked("lowBatt", 0, "format"));
    EXPECT_EQ(rig.hint("lowBatt", 0, "format"), badValue());
    EXPECT_FALSE(rig.page->testParams());

    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("lowBatt", 0, "message")));
    EXPECT_FALSE(rig.page->btnTextEditor->onCharValidate(QChar(0xE9)));
    EXPECT_TRUE(rig.page->btnTextEditor->onCharValidate(u'~'));
    EXPECT_TRUE(rig.page->btnTextEditor->onCharValidate(u'z'));
    EXPECT_EQ(rig.page->btnTextEditor->MaxLength(), 26);
    rig.page->hideActiveCtrl();

    rig.chooseInList("lowBatt", 0, "format", 1); // "POCSAG"
    EXPECT_EQ(rig.vector("lowBatt", 0).format, IotFmtUTF8);
    EXPECT_FALSE(rig.marked("lowBatt", 0, "format"));
    EXPECT_TRUE(rig.page->testParams());
}

// A hexadecimal message is made of whole bytes, a field counting two
// characters.
TEST(IotEventPages, HexMessagesHoldWholeBytes)
{
    BatteryRig rig;
    TIoT_GPS gps = rig.host.image->IoT_GPS();
    gps.enabled = true;
    rig.host.image->setIoT_GPS(gps);
    const struct
    {
        const char *stored;
        bool ok;
    } cases[] = {{"A\t0g", false}, {"AB\t0g", true}, {"ABC", false}, {"", true}, {"0G", false}};
    for (const auto &c : cases) {
        rig.set("cradleOff", 1, [&](TIoT_VectorRecipient &r) {
            r.theType = Iot_t_LORA;
            r.recipientindex = 0;
            r.format = IotFmt_hex;
            r.msg.assign(c.stored);
        });
        rig.page->initGrid();
        EXPECT_EQ(rig.page->testParams(), c.ok) << c.stored;
        EXPECT_EQ(rig.marked("cradleOff", 1, "message", 1), !c.ok) << c.stored;
        EXPECT_EQ(rig.marked("cradleOff", 1, "message", 2), !c.ok) << c.stored;
        if (!c.ok) {
            EXPECT_EQ(rig.hint("cradleOff", 1, "message"), badValue()) << c.stored;
        }
    }
}

// A LoRa recipient while LoRa is not registered is accepted only without a
// name; both show "Saisie vide".
TEST(IotEventPages, LoraRecipientFollowsTheRegistration)
{
    const struct
    {
        TLoraRegType reg;
        const char *name;
        bool marked;
        const char *shown; // null: "Saisie vide"
    } cases[] = {
        {LoraStatic, "SERVEUR", false, "SERVEUR"},
        {LoraStatic, "", true, nullptr},
        {LoraDisabled, "SERVEUR", true, nullptr},
        {LoraDisabled, "", false, nullptr},
    };
    for (const auto &c : cases) {
        BatteryRig rig;
        rig.setLora(c.reg, c.name);
        rig.set("cradleOn", 0, [](TIoT_VectorRecipient &r) {
            r.theType = Iot_t_LORA;
            r.recipientindex = 0;
        });
        rig.page->initGrid();
        EXPECT_EQ(rig.marked("cradleOn", 0, "recipient"), c.marked) << c.reg << c.name;
        EXPECT_EQ(rig.page->testParams(), !c.marked) << c.reg << c.name;
        EXPECT_EQ(rig.page->Grid->Cells(1, rig.row("cradleOn", 0, "recipient")),
                  c.shown ? QString::fromLatin1(c.shown) : getApplicationString(5))
            << c.reg << c.name;
    }
}

// A field the message kind does not allow marks both value columns; a
// vector switched to "Inactif" loses every mark.
TEST(IotEventPages, DisallowedFieldAndInactiveVector)
{
    BatteryRig rig;
    rig.pocsag("lowBatt", 1, "\t0n"); // the message number: acknowledgements only
    rig.set("lowBatt", 1, [](TIoT_VectorRecipient &r) { r.recipientindex = 4; }); // recipient 5, no name
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_EQ(rig.hint("lowBatt", 1, "message", 1), badField());
    EXPECT_EQ(rig.hint("lowBatt", 1, "message", 2), badField());
    EXPECT_FALSE(rig.marked("lowBatt", 1, "recipient")) << "judged once the fields pass";
    EXPECT_EQ(rig.page->Grid->Cells(1, rig.row("lowBatt", 1, "message")), QStringLiteral("|N|"))
        << "shown as stored";

    rig.chooseInList("lowBatt", 1, "recipient", 0); // "Inactif"
    EXPECT_EQ(rig.vector("lowBatt", 1).theType, Iot_t_disabled);
    EXPECT_EQ(rig.vector("lowBatt", 1).msg.bytes(), QByteArray("\t0n")) << "nothing else is changed";
    for (const char *name : {"recipient", "format", "message"})
        for (int col : {1, 2})
            EXPECT_FALSE(rig.marked("lowBatt", 1, name, col)) << name << col;
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("lowBatt", 1, "message")));
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row("lowBatt", 1, "recipient")));
    EXPECT_TRUE(rig.page->testParams());
}

// The power page judges the status message with the acknowledgement
// fields and lets the power-on message hold the centre field, whichever
// row was selected last.
TEST(IotEventPages, PowerPageFieldsFollowTheirMessage)
{
    const struct
    {
        const char *message;
        const char *stored;
        bool ok;
    } cases[] = {
        {"powerOn", "\t0z", true},   {"powerOff", "\t0z", false}, {"status", "\t0n", true},
        {"powerOn", "\t0n", false},  {"status", "\t0z", false},   {"powerOff", "\t0v", true},
    };
    for (const char *selected : {"status", "powerOn", "powerOff"})
        for (const auto &c : cases) {
            EventRig<TIoTOnOffFrame> rig;
            rig.pocsag(c.message, 0, c.stored);
            rig.pocsag(selected, 1, "");
            rig.page->initGrid();
            rig.selectMessage(selected, 1);
            EXPECT_EQ(rig.page->testParams(), c.ok) << c.message << " " << selected;
            EXPECT_EQ(rig.marked(c.message, 0, "message"), !c.ok) << c.message << " " << selected;
        }
}

TEST(IotEventPages, TheCentreFieldIsOfferedForItsMessageOnly)
{
    const QString centre = iotMsgField(IotF_Center).labelStr;
    const auto offered = [&](auto &rig, const char *message) {
        rig.pocsag(message, 0, "");
        rig.page->initGrid();
        EXPECT_TRUE(rig.page->openKitEditor(1, rig.row(message, 0, "message")));
        rig.page->btnTextEditorRightButtonClick(rig.page->btnTextEditor);
        bool found = false;
        for (int i = 0; i < rig.page->aListBox->count(); ++i)
            found = found || rig.page->aListBox->item(i)->text() == centre;
        rig.page->aListBox->hide();
        rig.page->hideActiveCtrl();
        return found;
    };
    EventRig<TIoTOnOffFrame> power;
    EXPECT_TRUE(offered(power, "powerOn"));
    EXPECT_FALSE(offered(power, "powerOff"));
    EventRig<TbutKeysFrame> keys(SMVorloButton);
    EXPECT_TRUE(offered(keys, "centerButton"));
}

// Hidden messages still count, except the holder messages away from the
// button model, which are neither checked nor marked.
TEST(IotEventPages, WhichMessagesThePageChecks)
{
    {
        EventRig<TbutKeysFrame> rig(SMVorloButton);
        EXPECT_TRUE(rig.page->testParams());
        rig.pocsag("escapeButton", 1, "");
        rig.set("escapeButton", 1, [](TIoT_VectorRecipient &r) { r.format = IotFmt_hex; });
        EXPECT_FALSE(rig.page->testParams()) << "the hidden escape button";
    }
    {
        EventRig<TIoTOnOffFrame> rig(SMVorloButton);
        rig.pocsag("status", 0, "\t0s");
        rig.set("status", 0, [](TIoT_VectorRecipient &r) { r.recipientindex = 3; });
        EXPECT_FALSE(rig.page->testParams()) << "the hidden status message";
    }
    for (TSoftMode model : {SMVorloIOT, SMVorloButton}) {
        BatteryRig rig(model);
        rig.pocsag("holderOn", 1, "\t0n");
        rig.page->initGrid();
        const bool holder = model == SMVorloButton;
        EXPECT_EQ(rig.page->testParams(), !holder) << model;
        EXPECT_EQ(rig.marked("holderOn", 1, "message"), holder) << model;
        EXPECT_FALSE(rig.marked("cradleOff", 1, "message")) << model;
        EXPECT_FALSE(rig.marked("cradleOn", 1, "message")) << model;
    }
}

// An emptied message is stored empty; on the button model the message is
// edited in the memo, at most 110 characters.
TEST(IotEventPages, MessageEditors)
{
    {
        BatteryRig rig;
        rig.pocsag("cradleOn", 0, "HELLO");
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("cradleOn", 0, "message")));
        rig.page->btnTextEditor->setText(QString());
        rig.page->hideActiveCtrl();
        EXPECT_EQ(rig.vector("cradleOn", 0).msg.bytes(), QByteArray());
        EXPECT_TRUE(rig.page->testParams());
    }
    {
        BatteryRig rig(SMVorloButton);
        rig.pocsag("holderOff", 0, "");
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("holderOff", 0, "message")));
        ASSERT_TRUE(rig.page->btnMemo->isVisible());
        EXPECT_FALSE(rig.page->btnTextEditor->isVisible());
        rig.page->btnMemo->Memo()->setText(QString(120, u'a'));
        EXPECT_EQ(rig.page->btnMemo->Memo()->Text().size(), 110);
        rig.page->hideActiveCtrl();
        EXPECT_EQ(rig.vector("holderOff", 0).msg.bytes(), QByteArray(110, 'a'));
        EXPECT_TRUE(rig.page->testParams());
    }
}

// The message editor of a POCSAG vector as the technician meets it: the
// click that opens it gives it the keys; characters beyond codes 32 to 127
// are refused as typed, whatever placeholder the text holds; it covers the
// message's cell (both value columns), and on the red of a refused text
// its placeholders stay seen (black, the rest white). The one-line editor
// and, on the button model, the memo.
TEST(IotEventPages, PocsagMessageEditorAsTyped)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloButton}) {
        SCOPED_TRACE(int(model));
        EventRig<TIoTOnOffFrame> rig(model);
        rig.pocsag("powerOn", 0, "ON \t0s");
        rig.page->initGrid();
        QApplication::setActiveWindow(rig.page.get());
        const int row = rig.row("powerOn", 0, "message");
        bool can = true;
        rig.page->Grid->OnSelectCell(rig.page->Grid, 1, row, can);
        const bool memo = model == SMVorloButton;
        QWidget *editor = memo ? static_cast<QWidget *>(rig.page->btnMemo) : rig.page->btnTextEditor;
        ASSERT_TRUE(editor->isVisible());
        const auto text = [&] { return memo ? rig.page->btnMemo->Memo()->Text() : rig.page->btnTextEditor->text(); };
        ASSERT_EQ(text(), QStringLiteral("ON |S|"));

        // Keys go where the focus is after the click.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_TRUE((focus == editor || editor->isAncestorOf(focus))
                    && (qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus)))
            << "the opened editor's text has not the focus";
        jovtest::keyTo(focus, Qt::Key_End);
        for (const QString &refused : {QStringLiteral("é"), QStringLiteral("Š"), QStringLiteral("Ž"), QStringLiteral("Č"),
                                       QStringLiteral("€")}) {
            jovtest::typeTo(focus, refused);
            EXPECT_EQ(text(), QStringLiteral("ON |S|")) << refused.toStdString() << " was taken";
        }
        jovtest::typeTo(focus, QStringLiteral("!"));
        EXPECT_EQ(text(), QStringLiteral("ON |S|!"));

        // The editor spans the message's cell.
        const QRect cell = rig.page->Grid->CellRect(1, row).united(rig.page->Grid->CellRect(2, row));
        EXPECT_GE(editor->geometry().right(), cell.right() - 1) << "the editor covers the first column alone";

        // A refused text (one read from a file): red, the placeholder black.
        if (memo) {
            TJOVMemo *m = rig.page->btnMemo->Memo();
            m->setText(QStringLiteral("É |S|"));
            ASSERT_EQ(m->palette().color(QPalette::Base), QColor(Qt::red));
            QTextCursor probe(m->document());
            probe.setPosition(4); // inside |S|
            EXPECT_EQ(probe.charFormat().foreground().color(), QColor(Qt::black)) << "the placeholder is not black";
            probe.setPosition(1);
            EXPECT_EQ(probe.charFormat().foreground().color(), QColor(Qt::white)) << "the text is not white";
        }
        jovtest::keyTo(focus, Qt::Key_Escape);
    }
}

// The message editor takes any text but an empty one: a field the message
// may not hold, or a hexadecimal text of odd length, is stored and marked
// (the mark blocks programming; nothing typed is lost).
TEST(IotEventPages, MessageEditorStoresAnyTextTheCheckMarks)
{
    EventRig<TbutKeysFrame> rig(SMVorloButton);
    rig.pocsag("centerButton", 0, "");
    rig.set("centerButton", 1, [](TIoT_VectorRecipient &r) {
        r.theType = Iot_t_LORA;
        r.recipientindex = 0;
        r.format = IotFmt_hex;
    });
    rig.page->initGrid();
    struct Case
    {
        int vector;
        const char *typed;
        const char *stored;
        QString hint;
    };
    for (const Case &c : {Case{0, "ACK |N|", "ACK \t0n", badField()}, Case{1, "ABC", "ABC", badValue()},
                          Case{1, "A|Z|", "A\t0z", badValue()}}) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("centerButton", c.vector, "message")));
        TJOVMemo *memo = rig.page->btnMemo->Memo();
        ASSERT_TRUE(rig.page->btnMemo->isVisible());
        memo->setText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(memo->textOk());
        jovtest::keyTo(memo, Qt::Key_Return);
        EXPECT_EQ(rig.vector("centerButton", c.vector).msg.bytes(), QByteArray(c.stored));
        EXPECT_TRUE(rig.marked("centerButton", c.vector, "message"));
        EXPECT_EQ(rig.hint("centerButton", c.vector, "message"), c.hint);
        EXPECT_FALSE(rig.page->testParams());
    }
    // An empty text is not valid, yet stored as the empty message it is.
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("centerButton", 0, "message")));
    rig.page->btnMemo->Memo()->setText(QString());
    EXPECT_FALSE(rig.page->btnMemo->Memo()->textOk());
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.vector("centerButton", 0).msg.bytes(), QByteArray());
}

// Bars around a letter that names no field are plain text: stored as typed
// and not marked, as any other character the vector takes.
TEST(IotEventPages, BarsAroundALetterNamingNoFieldArePlainText)
{
    EventRig<TbutKeysFrame> rig(SMVorloButton);
    rig.pocsag("centerButton", 0, "");
    rig.page->initGrid();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("centerButton", 0, "message")));
    TJOVMemo *memo = rig.page->btnMemo->Memo();
    memo->setText(QStringLiteral("ab|M|c"));
    EXPECT_TRUE(memo->textOk());
    jovtest::keyTo(memo, Qt::Key_Return);
    EXPECT_EQ(rig.vector("centerButton", 0).msg.bytes(), QByteArray("ab|M|c"));
    EXPECT_FALSE(rig.marked("centerButton", 0, "message"));
}

// A message is word-wrapped to its cell as the memo shows it: a run without
// a blank longer than a line is cut where the line ends, and nothing is
// drawn past the cell.
TEST(IotEventPages, ARunWithoutBlanksWrapsInItsCell)
{
    EventRig<TbutKeysFrame> rig(SMVorloButton);
    rig.pocsag("centerButton", 0, "");
    rig.page->initGrid();
    const int row = rig.row("centerButton", 0, "message");
    ASSERT_TRUE(rig.page->openKitEditor(1, row));
    TJOVMemo *memo = rig.page->btnMemo->Memo();
    ASSERT_TRUE(rig.page->btnMemo->isVisible());
    QString typed;
    for (int i = 0; i < 107; ++i)
        typed += QChar('a' + i % 26);
    jovtest::typeTo(memo, typed);
    jovtest::keyTo(memo, Qt::Key_Return);
    ASSERT_EQ(rig.vector("centerButton", 0).msg.bytes(), typed.toLatin1());

    TJOVStringGrid &grid = *rig.page->Grid;
    QCoreApplication::processEvents();
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect area = grid.CellRect(1, row).united(grid.CellRect(2, row));
    ASSERT_FALSE(area.isEmpty());
    std::set<int> inkLines;
    int outside = 0;
    for (int y = area.top(); y <= area.bottom() && y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 0x70) {
                if (x > area.right() + grid.GridLineWidth())
                    ++outside;
                else if (x > area.left())
                    inkLines.insert((y - area.top()) / 14);
            }
    EXPECT_EQ(outside, 0) << "the message runs past its cell";
    EXPECT_GE(inkLines.size(), 2u) << "107 letters take several lines of the cell";
}

// The battery page judges the fields of an active vector's stored message
// first: a field refused marks the message alone (text 360), leaving the
// recipient and format marks as they were; once the fields pass, the
// recipient, format and characters are judged. The power page keeps the
// plain order: characters first (text 56), recipient judged at once.
TEST(IotEventPages, BatteryPageChecksTheFieldsFirst)
{
    const QByteArray badFieldAndChar = QByteArray("\t0n") + char(0xE9); // a refused field, a refused character
    BatteryRig battery;
    battery.pocsag("lowBatt", 0, "ALARME");
    battery.set("lowBatt", 0, [](TIoT_VectorRecipient &r) { r.recipientindex = 4; }); // recipient 5: no name
    battery.page->initGrid();
    ASSERT_TRUE(battery.marked("lowBatt", 0, "recipient"));
    battery.set("lowBatt", 0, [&](TIoT_VectorRecipient &r) {
        r.recipientindex = 0;
        r.msg.assign(badFieldAndChar);
    });
    EXPECT_FALSE(battery.page->testParams());
    EXPECT_EQ(battery.hint("lowBatt", 0, "message", 1), badField());
    EXPECT_EQ(battery.hint("lowBatt", 0, "message", 2), badField());
    EXPECT_TRUE(battery.marked("lowBatt", 0, "recipient")) << "kept until the fields pass";
    battery.set("lowBatt", 0, [](TIoT_VectorRecipient &r) { r.msg.assign(QByteArray("OK") + char(0xE9)); });
    EXPECT_FALSE(battery.page->testParams());
    EXPECT_FALSE(battery.marked("lowBatt", 0, "recipient"));
    EXPECT_EQ(battery.hint("lowBatt", 0, "message", 1), badValue());

    EventRig<TIoTOnOffFrame> power;
    power.pocsag("powerOff", 0, "ALARME");
    power.set("powerOff", 0, [](TIoT_VectorRecipient &r) { r.recipientindex = 4; });
    power.page->initGrid();
    ASSERT_TRUE(power.marked("powerOff", 0, "recipient"));
    power.set("powerOff", 0, [&](TIoT_VectorRecipient &r) {
        r.recipientindex = 0;
        r.msg.assign(badFieldAndChar);
    });
    EXPECT_FALSE(power.page->testParams());
    EXPECT_EQ(power.hint("powerOff", 0, "message", 1), badValue());
    EXPECT_FALSE(power.marked("powerOff", 0, "recipient"));
}

// A hexadecimal message is shown and typed in upper case; a UTF8 one keeps
// its case.
TEST(IotEventPages, HexMessagesAreTypedInUpperCase)
{
    const struct
    {
        TIot_vectorFormat format;
        const char *shown;
        const char *stored;
    } cases[] = {{IotFmt_hex, "AB", "ABCD"}, {IotFmtUTF8, "ab", "abcd"}};
    for (const auto &c : cases) {
        BatteryRig rig;
        rig.set("cradleOff", 0, [&](TIoT_VectorRecipient &r) {
            r.theType = Iot_t_LORA;
            r.recipientindex = 0;
            r.format = c.format;
            r.msg.assign("ab");
        });
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("cradleOff", 0, "message")));
        TJOVButtonedEdit *editor = rig.page->btnTextEditor;
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.shown)) << c.format;
        editor->end(false);
        jovtest::typeTo(editor, QStringLiteral("cd"));
        jovtest::keyTo(editor, Qt::Key_Return);
        EXPECT_EQ(rig.vector("cradleOff", 0).msg.bytes(), QByteArray(c.stored)) << c.format;
    }
}

// On the event and list pages the labels are right-aligned with a margin
// of 10 pixels; message titles, entry titles and vector headers never fold.
TEST(IotEventPages, LabelsRightAlignedTitlesDoNotFold)
{
    FakePageHost host(SMVorloIOT);
    std::unique_ptr<TStringGridFrame> battery(TStringGridFrame::create<TIoTBatteryAndCradleFrame>(host, nullptr));
    std::unique_ptr<TStringGridFrame> list(TStringGridFrame::create<TIoTMsgTXFrame>(host, nullptr));
    TIoT_NamedVectorRecipients entry = host.image->getIotTxMsgWithVector(0);
    entry.labelString.assign("PAUSE");
    host.image->setIotTxMsgWithVector(0, entry);
    struct Case
    {
        TStringGridFrame *page;
        std::vector<std::string> labels;
        std::vector<std::string> titles;
    };
    for (const Case &c : {Case{battery.get(), {"lowBatt.vector1.recipient", "cradleOn.vector2.format"},
                               {"lowBatt.title", "lowBatt.vector1.vectorHeader"}},
                          Case{list.get(), {"entry1.display", "entry1.vector1.recipient"},
                               {"entry1.title", "entry1.vector2.vectorHeader"}}}) {
        SCOPED_TRACE(c.page->objectName().toStdString());
        c.page->resize(900, 700);
        c.page->show();
        c.page->initGrid();
        const int width = c.page->Grid->ColWidths(0);
        for (const std::string &name : c.labels) {
            const int row = c.page->rowOf(name);
            ASSERT_GT(c.page->Grid->RowHeights(row), 0) << name;
            const auto [first, last] = jovtest::inkColumns(*c.page, 0, row);
            EXPECT_GT(first, 20) << name;
            EXPECT_GE(last, width - 14) << name;
            EXPECT_LE(last, width - 10) << name;
        }
        for (const std::string &name : c.titles) {
            const int row = c.page->rowOf(name);
            ASSERT_GE(row, 0) << name;
            EXPECT_FALSE(c.page->groupFoldable(row)) << name;
            bool can = true;
            c.page->Grid->OnSelectCell(c.page->Grid, 1, row, can);
            EXPECT_FALSE(c.page->isGroupFolded(row)) << name;
            EXPECT_GT(c.page->Grid->RowHeights(row + 1), 0) << name;
        }
    }
}

JOV_PAGE_SWEEP(TIoTBatteryAndCradleFrame)
JOV_PAGE_SWEEP(TIoTOnOffFrame)
JOV_PAGE_SWEEP(TbutKeysFrame)

// The field list of a message editor opens on the page's field-list column
// (column 2 of the event pages), as wide as that column, every field's
// line in view without a scroll bar, none chosen (model 24, battery page).
TEST(IotEventPages, TheFieldListOpensOnItsColumnWithEveryLine)
{
    EventRig<TIoTBatteryAndCradleFrame> rig;
    rig.pocsag("lowBatt", 0, "");
    rig.page->initGrid();
    const int row = rig.row("lowBatt", 0, "message");
    // The page's window active, as the desktop has made it by the time
    // the technician clicks "+".
    QApplication::setActiveWindow(rig.page.get());
    ASSERT_TRUE(rig.page->openKitEditor(1, row));
    rig.page->btnTextEditorRightButtonClick(rig.page->btnTextEditor);
    TJOVListBox *list = rig.page->aListBox;
    ASSERT_TRUE(list->isVisible());
    QApplication::processEvents();
    TJOVStringGrid &grid = *rig.page->Grid;
    EXPECT_EQ(list->x(), grid.CellRect(2, row).left()) << "the list does not open on column 2";
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 8);
    EXPECT_EQ(list->width(), std::max(grid.ColWidths(2), widest + 2 * list->frameWidth()));
    EXPECT_EQ(list->height(), list->count() * list->ItemHeight() + 5);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(list->count() - 1))));
}
