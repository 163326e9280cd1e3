// The LoRaWAN page: the data rates of each band, what the registration, the
// class and the query period grey, the exact-length hexadecimal fields, the
// class-A network query and the re-check of the POCSAG transmitter page.
#include "pages/radio/loraFrame.h"
#include "pages/radio/TXIoTPocsagFrame.h"

#include "radioTestUtils.h"
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/gridKeysAndClicks.h"
#include "support/pageSweep.h"
#include "support/sweepCells.h"
#include "support/userInput.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/colors.h"
#include "device/vorlo.h"
#include "device/vorloSTM32Map.h"
#include "services/frequencyPlans.h"
#include "services/plugins.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QToolButton>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <vector>

using jovtest::FakePageHost;
using jovtest::press;

template <>
struct jovtest::PagerTextsUnreached<TloraFrame> {
    static constexpr const char *reason = "the recipients' names are greyed until the link is registered (typed in RecipientNamesKeepEveryLetterOfThePager)";
};
JOV_PAGE_SWEEP(TloraFrame)

namespace {

class LoraPage : public TloraFrame
{
public:
    using TloraFrame::TloraFrame;
    using TloraFrame::GridShowHint;
};

// Runs the transmitter page's check where the main window would, and counts
// the re-checks of the pages that name recipients.
struct LoraHost : radiotest::RecipientChecksHost
{
    using RecipientChecksHost::RecipientChecksHost;
    void testIoTPocsagTransmitter() override
    {
        ++iotTransmitterTests;
        if (transmitter)
            transmitter->testParams();
    }
    TTXIoTPocsagFrame *transmitter = nullptr;
};

class LoraPageTest : public ::testing::Test
{
protected:
    explicit LoraPageTest(TSoftMode model = SMVorloIOT) : host(model) {}
    void SetUp() override
    {
        setLora([](TLoraParams &p) {
            p.RegType = LoraStatic;
            p.classe = LoraA;
            p.Band = EU868;
            p.classA_NetworkQuery = 0;
        });
        image().setSpreadFactor(0);
        for (int d = 1; d <= TloraFrame::recipients; ++d)
            setRecipient(d - 1, "");
        page.reset(TStringGridFrame::create<LoraPage>(host, nullptr));
        page->resize(1100, 700);
        page->show();
        QApplication::setActiveWindow(page.get());
    }
    TVorloE2P &image() { return *host.image; }
    template <class F>
    void setLora(F f)
    {
        TLoraParams p = image().LoraParams();
        f(p);
        image().setLoraParams(p);
    }
    void setRecipient(int i, const char *name, std::uint8_t port = 1)
    {
        TLoraRecipient r = image().getLoraRecipient(i + 1);
        r.name.assign(name);
        r.port = port;
        image().setLoraRecipient(i + 1, r);
    }
    void setQuery(int recipientIndex, const char *message, TIot_vectorFormat format = IotFmtUTF8)
    {
        TIoT_VectorRecipient v = image().LORAclassAnetworkQueryRecipient();
        v.theType = Iot_t_LORA;
        v.recipientindex = quint8(recipientIndex);
        v.format = format;
        v.msg.assign(message);
        image().setLORAclassAnetworkQueryRecipient(v);
    }
    int row(const char *name) const { return page->rowOf(name); }
    // The named value's column (its first record's on a record row) unless
    // one is given.
    int colOf(const char *name, int col) const { return col >= 0 ? col : page->valueCellOf(name).x(); }
    QString cell(const char *name, int col = -1) const { return page->Grid->Cells(colOf(name, col), row(name)); }
    bool marked(const char *name, int col = -1) const { return page->isCellInError(colOf(name, col), row(name)); }
    QString hint(const char *name, int col = -1) const { return page->GridShowHint(colOf(name, col), row(name)); }
    bool disabled(const char *name, int col = -1) const
    {
        return page->isRowDisabled(row(name)) || page->isRecordCellDisabled(colOf(name, col), row(name));
    }
    bool open(const char *name) const { return page->openKitEditor(colOf(name, -1), row(name)); }
    // Opens the list of a cell and clicks its line.
    void choose(const char *name, int line, int col = -1)
    {
        ASSERT_TRUE(page->openKitEditor(colOf(name, col), row(name))) << name;
        TJOVListBox *list = page->aListBox->isVisible() ? page->aListBox : page->valuesListBox;
        ASSERT_TRUE(list->isVisible()) << name;
        list->setItemIndex(line);
        list->OnClick(list);
    }

    LoraHost host;
    std::unique_ptr<LoraPage> page;
};

} // namespace

TEST(LoraDataRates, EachBandAcceptsTheRatesOfItsTable)
{
    struct Case
    {
        TLoraBand band;
        int rate;
        bool ok;
    };
    for (const Case &c : std::vector<Case>{{US915, 0, true},  {US915, 4, true},   {US915, 5, false}, {US915, 6, false},
                                           {US915, 7, false}, {US915, 8, true},   {US915, 11, true}, {US915, 12, false},
                                           {AU915, 7, false}, {AU915, 10, true},  {EU868, 7, true},  {EU868, 8, false},
                                           {AS923, 0, true},  {EU433, 11, false}}) {
        SCOPED_TRACE(std::to_string(c.band) + " / " + std::to_string(c.rate));
        EXPECT_EQ(TloraFrame::dataRateSuitsBand(c.band, c.rate), c.ok);
        // A rate the band accepts has a name in its table, and back.
        const QString name = TloraFrame::spreadFactorName(c.band, c.rate);
        EXPECT_EQ(!name.isEmpty(), c.ok);
        if (c.ok) {
            EXPECT_EQ(TloraFrame::spreadFactorIndex(c.band, name), c.rate);
        }
    }
    EXPECT_EQ(TloraFrame::spreadFactorName(US915, 11), QStringLiteral("SF9-BW500"));
    EXPECT_EQ(TloraFrame::spreadFactorName(EU868, 7), QStringLiteral("FSK"));
    EXPECT_TRUE(TloraFrame::spreadFactors(7).empty());
}

TEST(LoraHex, ExactLengthOnly)
{
    std::array<std::uint8_t, 4> bytes{0x01, 0xAB, 0x00, 0xFF};
    EXPECT_EQ(TloraFrame::loraBytesToHex(bytes.data(), 4), QStringLiteral("01AB00FF"));
    std::array<std::uint8_t, 4> back{};
    EXPECT_TRUE(TloraFrame::loraHexToBytes(QStringLiteral("01ab00FF"), back.data(), 4));
    EXPECT_EQ(back, bytes);
    for (const char *bad : {"01AB00F", "01AB00FF0", "", "01AB00FG", "01 B00FF"}) {
        std::array<std::uint8_t, 4> untouched{9, 9, 9, 9};
        EXPECT_FALSE(TloraFrame::loraHexToBytes(QString::fromLatin1(bad), untouched.data(), 4)) << bad;
        EXPECT_EQ(untouched[0], 9) << bad;
    }
}

TEST_F(LoraPageTest, TheDataRateCheckFollowsTheStoredBandEvenWhenNotRegistered)
{
    setLora([](TLoraParams &p) {
        p.Band = US915;
        p.RegType = LoraDisabled;
    });
    image().setSpreadFactor(6);
    page->initGrid();
    EXPECT_TRUE(cell("dataRate").isEmpty()) << "no US915 entry for data rate 6";
    EXPECT_FALSE(page->testParams());
    EXPECT_TRUE(marked("dataRate"));
    EXPECT_EQ(hint("dataRate"), getApplicationString(56));

    image().setSpreadFactor(8);
    page->initGrid();
    EXPECT_EQ(cell("dataRate"), QStringLiteral("SF12-BW500"));
    EXPECT_TRUE(page->testParams());
    EXPECT_FALSE(marked("dataRate"));
}

TEST_F(LoraPageTest, SwitchingTheBandKeepsTheStoredDataRate)
{
    image().setSpreadFactor(2);
    page->initGrid();
    EXPECT_EQ(cell("band"), QStringLiteral("EU868"));
    EXPECT_EQ(cell("dataRate"), QStringLiteral("SF10-BW125"));
    choose("band", US915);
    EXPECT_EQ(image().LoraParams().Band, US915);
    EXPECT_EQ(image().SpreadFactor(), 2);
    EXPECT_EQ(cell("dataRate"), QStringLiteral("SF8-BW125"));

    // A rate US915 lacks shows nothing; its list opens with nothing chosen
    // and choosing a name stores that entry's data rate.
    image().setSpreadFactor(6);
    page->initGrid();
    EXPECT_TRUE(cell("dataRate").isEmpty());
    ASSERT_TRUE(open("dataRate"));
    EXPECT_EQ(page->aListBox->count(), 9);
    EXPECT_EQ(page->aListBox->ItemIndex(), -1);
    page->aListBox->setItemIndex(7); // "SF9-BW500"
    page->aListBox->OnClick(page->aListBox);
    EXPECT_EQ(image().SpreadFactor(), 11);
    EXPECT_TRUE(page->testParams());
}

TEST_F(LoraPageTest, TheRegistrationDecidesWhatMayBeEdited)
{
    setRecipient(0, "SERVEUR");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    page->initGrid();
    // ABP: the network identifier and the session keys.
    for (const char *r : {"class", "band", "networkId", "queryPeriod", "devAddr", "nwkSKey", "appSKey", "dataRate",
                          "name", "query.recipient", "query.format", "query.message"})
        EXPECT_FALSE(disabled(r)) << r;
    for (const char *r : {"devEUI", "appEUI", "appKey", "classCActivity"})
        EXPECT_TRUE(disabled(r)) << r;
    EXPECT_FALSE(disabled("port", TStringGridFrame::recordCol(0)));
    EXPECT_TRUE(disabled("port", TStringGridFrame::recordCol(1))) << "a recipient without a name";

    setLora([](TLoraParams &p) { p.RegType = LoraDynamic; });
    page->initGrid();
    for (const char *r : {"devEUI", "appEUI", "appKey"})
        EXPECT_FALSE(disabled(r)) << r;
    for (const char *r : {"networkId", "devAddr", "nwkSKey", "appSKey"})
        EXPECT_TRUE(disabled(r)) << r;

    choose("registration", 0); // "Inactif"
    EXPECT_EQ(image().LoraParams().RegType, LoraDisabled);
    EXPECT_FALSE(disabled("registration"));
    for (const char *r : {"class", "band", "networkId", "queryPeriod", "classCActivity", "dataRate", "name",
                          "query.recipient", "query.format", "query.message"})
        EXPECT_TRUE(disabled(r)) << r;
    EXPECT_TRUE(disabled("port", TStringGridFrame::recordCol(0)));
}

TEST_F(LoraPageTest, ClassCNeedsTheQuilmarPluginForTheQuery)
{
    // The query names a recipient without a name: a fault wherever the
    // query runs.
    setQuery(1, "AB");
    setLora([](TLoraParams &p) {
        p.classe = LoraC;
        p.classA_NetworkQuery = 10;
    });
    page->initGrid();
    EXPECT_TRUE(disabled("queryPeriod"));
    EXPECT_TRUE(disabled("query.recipient"));
    EXPECT_FALSE(disabled("classCActivity"));
    EXPECT_TRUE(page->testParams()) << "the query is exempt in class C";
    EXPECT_FALSE(marked("query.recipient"));

    host.flags[TFeatureFlag::QuilmarOk] = true;
    page->initGrid();
    EXPECT_FALSE(disabled("queryPeriod"));
    EXPECT_FALSE(disabled("query.recipient"));
    EXPECT_FALSE(page->testParams());
    EXPECT_TRUE(marked("query.recipient"));
    EXPECT_EQ(hint("query.recipient"), getApplicationString(56));

    // A query period of 0: the query rows greyed, their marks cleared.
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 0; });
    page->initGrid();
    EXPECT_TRUE(disabled("query.recipient"));
    EXPECT_TRUE(disabled("query.message"));
    EXPECT_TRUE(page->testParams());
    EXPECT_FALSE(marked("query.recipient"));
}

// "Message émis" is one cell over columns 1 to 3: a press on any third of
// it opens its editor over the whole cell, and what is typed is stored.
TEST_F(LoraPageTest, APressAnywhereOnTheQueryMessageOpensItsEditor)
{
    setRecipient(0, "SERVEUR");
    setQuery(0, "AB");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    page->initGrid();
    const int message = row("query.message");
    ASSERT_FALSE(disabled("query.message"));
    for (const double share : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(share);
        page->hideActiveCtrl();
        page->initGrid();
        const jovtest::SpannedPress pressed = jovtest::pressWithin(*page, message, 1, 3, share);
        EXPECT_EQ(pressed.col, 1) << "the press makes another part of the message current";
        ASSERT_NE(pressed.editor, nullptr) << "the press opens no editor";
        EXPECT_TRUE(pressed.coversCell) << "the editor does not cover the whole message";
        auto *editor = qobject_cast<TJOVButtonedEdit *>(pressed.editor);
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("CD"));
        press(editor, Qt::Key_Return);
        EXPECT_EQ(QByteArray(image().LORAclassAnetworkQueryRecipient().msg.bytes()), QByteArray("CD"));
        setQuery(0, "AB");
    }
}

// The query's message on the Vorlo Vesk IOT Flex, a personalisation just
// saved: a text typed, the field list opened with the editor's "+" and a
// field chosen from it or not. Escape (twice where the list is still open)
// gives back the message the editor opened with, nothing stored and the
// personalisation unmarked; Return, or a click elsewhere, takes the text
// with its fields.
class LoraFlexPageTest : public LoraPageTest
{
protected:
    LoraFlexPageTest() : LoraPageTest(SMVorloIOTFlex) {}
};

TEST_F(LoraFlexPageTest, EscapeThroughTheFieldListGivesBackTheMessage)
{
    setRecipient(0, "SERVEUR");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    enum class Close { escape, returnKey, clickElsewhere };
    struct Case
    {
        const char *name;
        bool chooseField;
        Close close;
    };
    for (const Case &c : {Case {"+, Escape, Escape", false, Close::escape},
                          Case {"+, a field, Escape", true, Close::escape},
                          Case {"+, a field, Return", true, Close::returnKey},
                          Case {"+, a field, a click elsewhere", true, Close::clickElsewhere},
                          Case {"+, a click elsewhere", false, Close::clickElsewhere}}) {
        SCOPED_TRACE(c.name);
        setQuery(0, "");
        page->initGrid();
        host.modified = false;
        const auto before = image().bytes();
        const QString shown = cell("query.message");
        TJOVStringGrid &grid = *page->Grid;
        grid.setFocus();
        const QPoint message = page->valueCellOf("query.message");
        jovtest::gridinput::clickCell(grid, message.x(), message.y());
        auto *editor = qobject_cast<TJOVButtonedEdit *>(page->ActiveCtrl());
        ASSERT_NE(editor, nullptr) << "the click opens no message editor";
        jovtest::typeTo(editor, QStringLiteral("XY"));
        ASSERT_EQ(editor->text(), QStringLiteral("XY"));
        // "+": the rightmost of the editor's buttons.
        QToolButton *plus = nullptr;
        for (QToolButton *button : editor->findChildren<QToolButton *>())
            if (button->isVisible() && (!plus || button->x() > plus->x()))
                plus = button;
        ASSERT_NE(plus, nullptr);
        jovtest::clickAt(plus, plus->rect().center());
        TJOVListBox *list = page->aListBox;
        ASSERT_TRUE(list->isVisible()) << "\"+\" opens no field list";
        EXPECT_EQ(image().bytes(), before) << "the text is stored as the list opens";
        EXPECT_FALSE(host.modified);
        QByteArray expected = "XY";
        if (c.chooseField) {
            ASSERT_GT(list->count(), 0);
            expected += iotMsgField(TIot_MsgFields(page->AListBoxMsgFieldsEnabledItemsIndexes[0])).e2pString.toLatin1();
            jovtest::clickAt(list->viewport(), list->visualItemRect(list->item(0)).center());
            ASSERT_FALSE(list->isVisible());
            ASSERT_EQ(page->ActiveCtrl(), editor);
        }
        switch (c.close) {
        case Close::escape:
            for (int i = 0; i < 2 && page->ActiveCtrl(); ++i)
                jovtest::keyTo(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Close::returnKey:
            jovtest::keyTo(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
            break;
        case Close::clickElsewhere: {
            const QPoint period = page->valueCellOf("queryPeriod");
            jovtest::gridinput::clickCell(grid, period.x(), period.y());
            break;
        }
        }
        EXPECT_FALSE(editor->isVisible()) << "the editor stays open";
        EXPECT_FALSE(list->isVisible()) << "the list stays open";
        if (c.close == Close::escape) {
            EXPECT_EQ(image().bytes(), before) << "stored: " << image().LORAclassAnetworkQueryRecipient().msg.bytes().toStdString();
            EXPECT_FALSE(host.modified) << "the personalisation is marked modified";
            EXPECT_EQ(cell("query.message"), shown);
        } else {
            EXPECT_EQ(QByteArray(image().LORAclassAnetworkQueryRecipient().msg.bytes()), expected);
            EXPECT_TRUE(host.modified);
        }
        page->hideActiveCtrl();
    }
}

TEST_F(LoraPageTest, TheQueryMessageIsCheckedForItsFormat)
{
    setRecipient(0, "SERVEUR");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    struct Case
    {
        const char *message;
        TIot_vectorFormat format;
        bool ok;
    };
    for (const Case &c : std::vector<Case>{{"0A1B", IotFmt_hex, true},
                                           {"0A1", IotFmt_hex, false}, // odd length
                                           {"0G", IotFmt_hex, false},
                                           {"Bonjour", IotFmtUTF8, true}}) {
        SCOPED_TRACE(c.message);
        setQuery(0, c.message, c.format);
        page->initGrid();
        EXPECT_EQ(page->testParams(), c.ok);
        EXPECT_EQ(marked("query.message"), !c.ok);
        if (!c.ok) {
            EXPECT_EQ(hint("query.message"), getApplicationString(56));
        }
    }
}

// With one named recipient, a click on the query's recipient takes its
// name at once, and the recipient is the current cell (OTAA and static).
TEST_F(LoraPageTest, AClickTakingTheOnlyRecipientMakesItCurrent)
{
    for (TLoraRegType registration : {LoraDynamic, LoraStatic}) {
        SCOPED_TRACE(int(registration));
        setLora([registration](TLoraParams &p) {
            p.RegType = registration;
            p.classA_NetworkQuery = 10;
        });
        setRecipient(3, "SEUL");
        setQuery(0, "AB");
        page->initGrid();
        TJOVStringGrid &grid = *page->Grid;
        grid.setFocus();
        const QPoint recipient = page->valueCellOf("query.recipient");
        ASSERT_GT(grid.RowHeights(recipient.y()), 0);
        // The current cell elsewhere first, moved by the keys.
        for (int key : {int(Qt::Key_Down), int(Qt::Key_Up)})
            if (jovtest::gridinput::current(grid) == recipient)
                jovtest::gridinput::keyToGrid(grid, key);
        ASSERT_NE(jovtest::gridinput::current(grid), recipient);
        EXPECT_EQ(image().LORAclassAnetworkQueryRecipient().recipientindex, 0) << "the keys took the recipient";
        jovtest::gridinput::clickCell(grid, recipient.x(), recipient.y());
        EXPECT_EQ(cell("query.recipient"), QStringLiteral("SEUL"));
        EXPECT_EQ(jovtest::gridinput::current(grid), recipient) << "the recipient taken is not current";
        EXPECT_FALSE(grid.focusFrame().isEmpty());
    }
}

TEST_F(LoraPageTest, TheQueryRecipientIsChosenAmongThePageRecipients)
{
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    // One name: taken at once, no list.
    setRecipient(3, "SEUL");
    setQuery(0, "AB");
    page->initGrid();
    EXPECT_FALSE(open("query.recipient"));
    EXPECT_FALSE(page->aListBox->isVisible());
    EXPECT_EQ(image().LORAclassAnetworkQueryRecipient().recipientindex, 3);
    EXPECT_EQ(image().LORAclassAnetworkQueryRecipient().theType, Iot_t_LORA);
    EXPECT_EQ(cell("query.recipient"), QStringLiteral("SEUL"));

    // Two recipients of one name: the first of them.
    setRecipient(1, "SEUL");
    setRecipient(2, "AUTRE");
    page->initGrid();
    ASSERT_TRUE(open("query.recipient"));
    ASSERT_EQ(page->aListBox->count(), 3); // in column order
    EXPECT_EQ(page->aListBox->item(0)->text(), QStringLiteral("SEUL"));
    EXPECT_EQ(page->aListBox->item(1)->text(), QStringLiteral("AUTRE"));
    EXPECT_EQ(page->aListBox->ItemIndex(), 0) << "the current recipient's name";
    page->aListBox->setItemIndex(1);
    page->aListBox->OnClick(page->aListBox);
    EXPECT_EQ(image().LORAclassAnetworkQueryRecipient().recipientindex, 2);
    choose("query.recipient", 2); // the second "SEUL"
    EXPECT_EQ(image().LORAclassAnetworkQueryRecipient().recipientindex, 1);

    // No name: nothing opens.
    for (int i = 0; i < TloraFrame::recipients; ++i)
        setRecipient(i, "");
    page->initGrid();
    EXPECT_FALSE(open("query.recipient"));
    EXPECT_FALSE(page->testParams());
    EXPECT_EQ(cell("query.recipient"), getApplicationString(5));
}

TEST_F(LoraPageTest, AHexadecimalFieldShorterThanItsLengthIsRefused)
{
    setLora([](TLoraParams &p) { p.NwkID = {0x12, 0x34, 0x56, 0x78}; });
    page->initGrid();
    EXPECT_EQ(cell("networkId"), QStringLiteral("12345678"));
    ASSERT_TRUE(open("networkId"));
    page->textEditor->setText(QStringLiteral("ABC"));
    EXPECT_FALSE(page->textEditor->textOk());
    EXPECT_EQ(page->textEditor->toolTip(), formatText(getApplicationString(332), {qint64(8)}));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().LoraParams().NwkID, (TLoraNwkID{0x12, 0x34, 0x56, 0x78})) << "never padded";

    ASSERT_TRUE(open("networkId"));
    page->textEditor->setText(QStringLiteral("ABCDEF01"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().LoraParams().NwkID, (TLoraNwkID{0xAB, 0xCD, 0xEF, 0x01}));
    EXPECT_EQ(cell("networkId"), QStringLiteral("ABCDEF01"));

}

// A band byte that is none of the five's codes reads as EU868, and every
// write-back stores the LoRa parameters whole: whatever is edited, the byte
// becomes EU868's code. Showing the page writes nothing.
TEST_F(LoraPageTest, AnyWriteBackStoresAnUnknownBandAsTheDefault)
{
    const auto bandByte = [this] { return int(image().getE2PByte(jov::stm32map::loraBand)); };
    struct Edit
    {
        const char *row;
        const char *typed;
    };
    for (const Edit &edit : {Edit{"name", "TROIS"}, Edit{"queryPeriod", "15"}, Edit{"networkId", "ABCDEF01"}}) {
        SCOPED_TRACE(edit.row);
        image().setE2PByte(jov::stm32map::loraBand, 6);
        page->initGrid();
        EXPECT_EQ(cell("band"), QStringLiteral("EU868"));
        EXPECT_EQ(bandByte(), 6) << "showing the page writes nothing";
        ASSERT_TRUE(open(edit.row));
        page->textEditor->setText(QString::fromLatin1(edit.typed));
        press(page->textEditor, Qt::Key_Return);
        EXPECT_EQ(bandByte(), loraBandCodes[EU868]);
        EXPECT_EQ(cell("band"), QStringLiteral("EU868"));
    }
}

// The query vector is written back at every write-back, whatever is
// edited: a LoRa vector (type 2) with its options 0, though the image held
// another type there (the page shows a LoRa query whatever it holds).
TEST_F(LoraPageTest, AnyWriteBackStoresTheQueryAsALoRaVector)
{
    const std::uint32_t vector = jov::stm32map::loraClassAQueryRecipient;
    const std::uint32_t options = vector + 3 + std::uint32_t(image().getIotVectorMsgLen());
    setRecipient(0, "CENTRE");
    setQuery(0, "ABC");
    struct Edit
    {
        const char *row;
        const char *typed;
    };
    // Each pass types a value other than the one shown (a text closed on
    // the value it opened with stores nothing).
    for (const int storedType : {0, 1}) {
        for (const Edit &edit : storedType == 0
                                    ? std::vector<Edit>{{"name", "TROIS"}, {"queryPeriod", "15"}, {"networkId", "ABCDEF01"}}
                                    : std::vector<Edit>{{"name", "QUATRE"}, {"queryPeriod", "16"}, {"networkId", "ABCDEF02"}}) {
            SCOPED_TRACE(std::string(edit.row) + ", type " + std::to_string(storedType));
            image().setE2PByte(vector, quint8(storedType));
            image().setE2PByte(options, 7);
            page->initGrid();
            EXPECT_EQ(int(image().getE2PByte(vector)), storedType) << "showing the page writes nothing";
            ASSERT_TRUE(open(edit.row));
            page->textEditor->setText(QString::fromLatin1(edit.typed));
            press(page->textEditor, Qt::Key_Return);
            EXPECT_EQ(int(image().getE2PByte(vector)), int(Iot_t_LORA));
            EXPECT_EQ(int(image().getE2PByte(options)), 0);
            EXPECT_EQ(QByteArray(image().LORAclassAnetworkQueryRecipient().msg.bytes()), QByteArray("ABC"));
            EXPECT_EQ(int(image().LORAclassAnetworkQueryRecipient().recipientindex), 0);
        }
    }
}

// With the link registered, the recipients' names take every letter the
// pager shows: typed, they are stored as its codes; stored, they show as
// their letters.
TEST_F(LoraPageTest, RecipientNamesKeepEveryLetterOfThePager)
{
    page->initGrid();
    const int typed = jovtest::typePagerLetters(*page, image(), "registered");
    EXPECT_GE(typed, TloraFrame::recipients) << "every recipient's name is typed into";
    setRecipient(1, "\x8b\x69\x8c");
    page->initGrid();
    EXPECT_EQ(cell("name", TStringGridFrame::recordCol(1)), QStringLiteral("ŠiČ"));
    EXPECT_FALSE(marked("name", TStringGridFrame::recordCol(1)));
}

TEST_F(LoraPageTest, ARecipientNameEditAsksForTheCrossPageChecks)
{
    page->initGrid();
    const int recipientsBefore = host.usedRecipientsTests;
    const int transmitterBefore = host.iotTransmitterTests;
    page->Grid->setCells(TStringGridFrame::recordCol(2), row("name"), QStringLiteral("TROIS"));
    ASSERT_TRUE(page->writeKitCell(TStringGridFrame::recordCol(2), row("name")));
    page->testParams();
    EXPECT_EQ(QByteArray(image().getLoraRecipient(3).name.bytes()), QByteArray("TROIS"));
    EXPECT_GT(host.usedRecipientsTests, recipientsBefore);
    EXPECT_GT(host.iotTransmitterTests, transmitterBefore);
    EXPECT_FALSE(disabled("port", TStringGridFrame::recordCol(2))) << "a named recipient's port opens";
}

TEST_F(LoraPageTest, TheKeysButtonRunsTheCommand)
{
    QAction command(QStringLiteral("Initialiser les clés LoRa"));
    host.commands["progLoraKeysAction"] = &command;
    int runs = 0;
    QObject::connect(&command, &QAction::triggered, [&] { ++runs; });
    std::unique_ptr<LoraPage> bound(TStringGridFrame::create<LoraPage>(host, nullptr));
    ASSERT_TRUE(bound->progLoraKeysBtn);
    EXPECT_EQ(bound->progLoraKeysBtn->text(), command.text());
    bound->progLoraKeysBtn->click();
    EXPECT_EQ(runs, 1);
    command.setEnabled(false);
    EXPECT_FALSE(bound->progLoraKeysBtn->isEnabled());
}

// The keys and identifiers are laid out whole at the page's size in every
// language, and open in a read-only editor from which Ctrl+C copies them.
TEST_F(LoraPageTest, TheKeysAreWholeAndCopied)
{
    setLora([](TLoraParams &p) {
        p.DevAddr = {0x26, 0x01, 0x1B, 0xDA};
        p.NwkSKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
        p.AppSKey = {0xB8, 0x8B, 0x08, 0x80, 0x88, 0x0B, 0xB0, 0x8B, 0xDD, 0xD0, 0x0D, 0xDB, 0x8D, 0xB8, 0x80, 0x8D};
        p.DevEUI = {0x70, 0xB3, 0xD5, 0x7E, 0xD0, 0x00, 0x12, 0x34};
        p.AppEUI = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
        p.AppKey = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6, 0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};
    });
    struct Case
    {
        TLoraRegType registration;
        const char *row;
        QString key;
    };
    const std::vector<Case> cases = {{LoraStatic, "devAddr", QStringLiteral("26011BDA")},
                                     {LoraStatic, "nwkSKey", QStringLiteral("0123456789ABCDEFFEDCBA9876543210")},
                                     {LoraStatic, "appSKey", QStringLiteral("B88B0880880BB08BDDD00DDB8DB8808D")},
                                     {LoraDynamic, "devEUI", QStringLiteral("70B3D57ED0001234")},
                                     {LoraDynamic, "appEUI", QStringLiteral("0000000000000001")},
                                     {LoraDynamic, "appKey", QStringLiteral("2B7E151628AED2A6ABF7158809CF4F3C")}};
    // The dark pixels of a text drawn alone, and of the cells of a row as
    // the page draws them (each cell with the grid's font).
    const auto darkPixels = [](const QImage &picture) {
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 0x70;
        return dark;
    };
    for (const char *language : {"FR", "EN", "DE", "NL"}) {
        host.language = QString::fromLatin1(language);
        host.english = host.language == QLatin1String("EN");
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.row);
            setLora([&](TLoraParams &p) { p.RegType = c.registration; });
            page->initGrid();
            const int r = row(c.row);
            ASSERT_EQ(cell(c.row), c.key);
            ASSERT_FALSE(disabled(c.row));
            // Everything right of the labels, on the row's height.
            const int left = page->Grid->CellRect(1, r).left();
            const QRect row(left, 0, page->Grid->viewport()->width() - left, page->Grid->RowHeights(r));
            QImage drawn(row.size(), QImage::Format_RGB32);
            drawn.fill(Qt::white);
            {
                QPainter painter(&drawn);
                painter.setFont(page->Grid->font());
                for (int col = 1; col < page->Grid->ColCount(); ++col) {
                    const QRect cellRect = page->Grid->CellRect(col, r);
                    if (cellRect.width() <= 0)
                        continue;
                    painter.save();
                    painter.translate(-left, -cellRect.top());
                    page->Grid->OnDrawCell(page->Grid, col, r, painter, cellRect, TGridDrawState{});
                    painter.restore();
                }
            }
            QImage alone(QSize(1000, row.height()), QImage::Format_RGB32);
            alone.fill(Qt::white);
            {
                QPainter painter(&alone);
                painter.setFont(page->Grid->font());
                painter.setPen(Qt::black);
                painter.drawText(alone.rect(), Qt::AlignCenter | Qt::TextSingleLine, c.key);
            }
            const int whole = darkPixels(alone);
            ASSERT_GT(whole, 0);
            EXPECT_GE(darkPixels(drawn), whole * 97 / 100) << "the key is cut";
            // Column 1 alone, or its pair of columns (2-3, 4-5).
            const int col = page->valueCellOf(c.row).x();
            const int width = page->Grid->ColWidths(col) + (col > 1 ? page->Grid->ColWidths(col + 1) + 1 : 0);
            EXPECT_LE(QFontMetrics(page->Grid->font()).horizontalAdvance(c.key) + 4, width);

            // Selected in a read-only editor; Ctrl+C copies it; typing and
            // Enter change nothing.
            QGuiApplication::clipboard()->clear();
            ASSERT_TRUE(page->openKitEditor(col, r));
            ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
            EXPECT_TRUE(page->textEditor->isReadOnly());
            EXPECT_EQ(page->textEditor->text(), c.key);
            EXPECT_EQ(page->textEditor->selectedText(), c.key);
            EXPECT_GE(page->textEditor->width(), QFontMetrics(page->textEditor->font()).horizontalAdvance(c.key));
            QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
            QApplication::sendEvent(page->textEditor, &copy);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), c.key);
            const auto before = image().bytes();
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
            QApplication::sendEvent(page->textEditor, &typed);
            EXPECT_EQ(page->textEditor->text(), c.key);
            press(page->textEditor, Qt::Key_Return);
            EXPECT_FALSE(page->textEditor->isVisible());
            EXPECT_EQ(image().bytes(), before);
            EXPECT_FALSE(page->textEditor->isReadOnly()) << "the next editor types again";
        }
    }
}

// The query period's and the class-C activity's refusal names 0, in the
// editor's hint and in the error balloon.
TEST_F(LoraPageTest, TheDelaysRefusalHintNamesZero)
{
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    page->initGrid();
    const QString hint =
        formatText(getApplicationString(55), {qint64(0), qint64(255), QString(), getApplicationString(293)});
    ASSERT_TRUE(open("queryPeriod"));
    page->textEditor->setText(QStringLiteral("256"));
    EXPECT_FALSE(page->textEditor->textOk());
    EXPECT_EQ(page->textEditor->toolTip(), hint);
    EXPECT_EQ(host.balloon, hint);
    page->textEditor->setText(QStringLiteral("25"));
    EXPECT_TRUE(page->textEditor->toolTip().isEmpty());
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().LoraParams().classA_NetworkQuery, 25);

    setLora([](TLoraParams &p) { p.classe = LoraC; });
    page->initGrid();
    ASSERT_TRUE(open("classCActivity"));
    page->textEditor->setText(QStringLiteral("300"));
    EXPECT_EQ(page->textEditor->toolTip(), hint);
    EXPECT_EQ(host.balloon, hint);
    press(page->textEditor, Qt::Key_Escape);
}

// Column 0 is 150 pixels wide and column 1 25 pixels wider in every
// language but French; the search finds the page's own texts and the keys'
// names.
TEST_F(LoraPageTest, ColumnOneFollowsTheLanguageAndTheSearchFindsTheTitles)
{
    for (const char *language : {"FR", "EN", "DE", "DE.CH", "NL", "NL.BE", "FR"}) {
        host.language = QString::fromLatin1(language);
        page->initGrid();
        EXPECT_EQ(page->Grid->ColWidths(0), 150) << language;
        EXPECT_EQ(page->Grid->ColWidths(1), host.language == QLatin1String("FR") ? 148 : 173) << language;
        EXPECT_EQ(page->Grid->ColWidths(2), 148) << language;
    }
    QStringList list;
    page->initStringlistForTextSearch(list);
    for (const QString &wanted : {getApplicationString(314), QStringLiteral("NwkSKey"), QStringLiteral("AppKey"),
                                  QStringLiteral("Type statique"), QStringLiteral("session"),
                                  getApplicationString(426), getApplicationString(242).remove(QStringLiteral("%d"))})
        EXPECT_TRUE(list.contains(wanted)) << wanted.toStdString();
}

// Registering the LoRaWAN link on this page refuses the named POCSAG
// destinations of the transmitter page, and releasing it accepts them again.
TEST_F(LoraPageTest, RegisteringLoRaWANRefusesTheNamedPOCSAGDestinations)
{
    frequencyPlans().initFrequencyPlans(SMVorloIOT);
    std::unique_ptr<TTXIoTPocsagFrame> transmitter(TStringGridFrame::create<TTXIoTPocsagFrame>(host, nullptr));
    for (int i = 0; i < TTXIoTPocsagFrame::recipients; ++i)
        TTXIoTPocsagFrame::change(image(), i, [&](TContactTXPOCSAG &d) {
            d.name.assign(i == 1 ? "DEUX" : "");
            d.ric = 1000 + i;
            d.FTX = 868000000;
            d.power = txPowerCodes[19];
        });
    setLora([](TLoraParams &p) { p.RegType = LoraDisabled; });
    transmitter->resize(1100, 600);
    transmitter->show();
    transmitter->initGrid();
    host.transmitter = transmitter.get();
    page->initGrid();
    const int name = transmitter->rowOf("name");
    EXPECT_FALSE(transmitter->isCellInError(TStringGridFrame::recordCol(1), name));

    choose("registration", LoraDynamic);
    EXPECT_TRUE(transmitter->isCellInError(TStringGridFrame::recordCol(1), name));
    EXPECT_FALSE(transmitter->isCellInError(TStringGridFrame::recordCol(0), name)) << "unnamed";

    choose("registration", LoraDisabled);
    EXPECT_FALSE(transmitter->isCellInError(TStringGridFrame::recordCol(1), name));
    host.transmitter = nullptr;
    frequencyPlans().initFrequencyPlans(SMVorlo3r1);
}

namespace {
class LoraButtonPageTest : public LoraPageTest
{
protected:
    LoraButtonPageTest() : LoraPageTest(SMVorloButton) {}
};
} // namespace

TEST_F(LoraButtonPageTest, TheButtonModelStoresItsReceptionPorts)
{
    page->initGrid();
    EXPECT_GT(page->Grid->RowHeights(row("rxPort")), 0);
    page->Grid->setCells(TStringGridFrame::recordCol(3), row("rxPort"), QStringLiteral("223"));
    ASSERT_TRUE(page->writeKitCell(TStringGridFrame::recordCol(3), row("rxPort")));
    EXPECT_EQ(image().getLoraRxPort(3), 223);
    page->Grid->setCells(TStringGridFrame::recordCol(3), row("rxPort"), QStringLiteral("224"));
    EXPECT_FALSE(page->writeKitCell(TStringGridFrame::recordCol(3), row("rxPort")));
    EXPECT_EQ(image().getLoraRxPort(3), 223);
    // The editor's refusal names what 0 means.
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("rxPort")));
    page->textEditor->setText(QStringLiteral("224"));
    EXPECT_FALSE(page->textEditor->textOk());
    EXPECT_EQ(page->textEditor->toolTip(),
              formatText(getApplicationString(55),
                         {qint64(0), qint64(223), QStringLiteral(", 0=") + getApplicationString(140), QString()}));
    press(page->textEditor, Qt::Key_Escape);
    page->hideActiveCtrl();
    // A stored port above 223 is not a fault of the page: a stored file
    // holding one is programmed as it stands.
    image().setLoraRxPort(0, 240);
    page->initGrid();
    EXPECT_TRUE(page->testParams());
}

TEST_F(LoraPageTest, OtherModelsHideTheReceptionPortsAndNoVeskTXHidesTheRecipients)
{
    page->initGrid();
    EXPECT_LE(page->Grid->RowHeights(row("rxPort")), 0);
    host.options.noVeskTX = true;
    page->initGrid();
    for (const char *r : {"name", "port", "query.recipient", "query.message"})
        EXPECT_LE(page->Grid->RowHeights(row(r)), 0) << r;
    EXPECT_GT(page->Grid->RowHeights(row("dataRate")), 0);
}

// The page's own labels, at creation and after the French baseline is
// applied, as the main window does at start and at each language switch.
TEST_F(LoraPageTest, OwnLabelsSurviveALanguageLoad)
{
    page->setObjectName(QStringLiteral("loraFrame"));
    page->initGrid();
    // A value's title stands above it.
    const auto title = [&](const char *name, const char *titles) {
        return page->Grid->Cells(page->valueCellOf(name).x(), row(titles));
    };
    ASSERT_EQ(title("class", "paramTitles"), QStringLiteral("Classe"));
    page->loadLanguage(QString());
    page->initGrid();
    EXPECT_EQ(title("class", "paramTitles"), QStringLiteral("Classe"));
    EXPECT_EQ(title("networkId", "paramTitles"), QStringLiteral("ID réseau"));
    EXPECT_EQ(title("devAddr", "staticHeader"), QStringLiteral("Adresse (DevAddr)"));
    EXPECT_EQ(page->Grid->Cells(0, row("staticHeader")), QStringLiteral("Type statique"));
}

// The parameters side by side under their titles, six columns; the keys and
// identifiers below under theirs, each 16-byte key and the application
// identifier over a pair of columns (both cells hold it); the recipients in
// columns 1 to 5. Column 6 holds nothing but the parameters.
TEST_F(LoraPageTest, ParametersAndKeysAreLaidOutAcrossSixColumns)
{
    setLora([](TLoraParams &p) {
        p.RegType = LoraStatic;
        p.Band = EU868;
        p.classA_NetworkQuery = 12;
        p.classC_ActiveTime = 7;
        p.NwkID = {0x00, 0x00, 0x00, 0x13};
        p.NwkSKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
        p.AppEUI = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    });
    page->initGrid();
    const int titles = row("paramTitles"), values = row("paramValues");
    EXPECT_EQ(values, titles + 1);
    struct Case
    {
        const char *name;
        int col;
        QString title;
        QString value;
    };
    for (const Case &c : {Case{"registration", 1, getApplicationString(346), QStringLiteral("ABP")},
                          Case{"class", 2, QStringLiteral("Classe"), QStringLiteral("A")},
                          Case{"band", 3, getApplicationString(240), QStringLiteral("EU868")},
                          Case{"networkId", 4, QStringLiteral("ID réseau"), QStringLiteral("00000013")},
                          Case{"queryPeriod", 5, QStringLiteral("Interrogation réseau"), QStringLiteral("12")},
                          Case{"classCActivity", 6, getApplicationString(426), QStringLiteral("7")}}) {
        EXPECT_EQ(page->valueCellOf(c.name), QPoint(c.col, values)) << c.name;
        EXPECT_EQ(page->Grid->Cells(c.col, titles), c.title) << c.name;
        EXPECT_TRUE(page->Grid->Cells(c.col, values).startsWith(c.value)) << c.name;
    }
    EXPECT_EQ(row("staticKeys"), row("staticHeader") + 1);
    EXPECT_EQ(row("dynamicKeys"), row("dynamicHeader") + 1);
    EXPECT_EQ(page->valueCellOf("devAddr"), QPoint(1, row("staticKeys")));
    EXPECT_EQ(page->valueCellOf("nwkSKey"), QPoint(2, row("staticKeys")));
    EXPECT_EQ(page->valueCellOf("appSKey"), QPoint(4, row("staticKeys")));
    EXPECT_EQ(page->valueCellOf("devEUI"), QPoint(1, row("dynamicKeys")));
    EXPECT_EQ(page->valueCellOf("appEUI"), QPoint(2, row("dynamicKeys")));
    EXPECT_EQ(page->valueCellOf("appKey"), QPoint(4, row("dynamicKeys")));
    for (const char *keys : {"staticKeys", "dynamicKeys"})
        for (int first : {2, 4}) {
            EXPECT_FALSE(page->Grid->Cells(first, row(keys)).isEmpty()) << keys << first;
            EXPECT_EQ(page->Grid->Cells(first + 1, row(keys)), page->Grid->Cells(first, row(keys))) << keys << first;
        }
    EXPECT_EQ(page->Grid->Cells(3, row("staticKeys")), QStringLiteral("0123456789ABCDEFFEDCBA9876543210"));
    for (int col = 1; col <= 6; ++col)
        EXPECT_GT(page->Grid->ColWidths(col), 0) << col;
    // Column 6 holds no key, title, recipient or name.
    for (const char *r : {"staticHeader", "staticKeys", "dynamicHeader", "dynamicKeys", "dataRate", "recipientTitles",
                          "name", "port"}) {
        EXPECT_TRUE(page->Grid->Cells(6, row(r)).isEmpty()) << r;
        EXPECT_EQ(page->kitValueAt(6, row(r)), nullptr) << r;
    }
    // Editing a parameter in its column writes it.
    ASSERT_TRUE(open("queryPeriod"));
    page->textEditor->setText(QStringLiteral("30"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().LoraParams().classA_NetworkQuery, 30);
    EXPECT_EQ(image().LoraParams().classC_ActiveTime, 7);
}

// The titles' row and the values' row of the parameters and of each key set
// share one label cell: its label stands across the line between them, so
// both rows' label cells carry a share of its ink, alike on every pair.
TEST_F(LoraPageTest, TitlesAndValuesShareOneLabelCell)
{
    page->initGrid();
    const int top = row("staticHeader");
    ASSERT_FALSE(page->Grid->Cells(0, top).isEmpty());
    const jovtest::Ink above = jovtest::inkOf(*page, top, 0);
    const jovtest::Ink below = jovtest::inkOf(*page, top + 1, 0);
    EXPECT_GT(above.dark, 0);
    EXPECT_GT(below.dark, 0) << "the label reaches into the keys' row";
    for (const char *titles : {"paramTitles", "dynamicHeader"}) {
        const int r = row(titles);
        // The pair paints one area: the lower cell continues the upper one.
        const QImage upper = jovtest::cellPicture(*page, r, 0);
        const QImage lower = jovtest::cellPicture(*page, r + 1, 0);
        EXPECT_EQ(upper.pixel(3, upper.height() - 1), lower.pixel(3, 0)) << titles;
        if (!page->Grid->Cells(0, r).isEmpty()) {
            EXPECT_GT(jovtest::inkOf(*page, r + 1, 0).dark, 0) << titles;
        }
    }
}

// An empty recipient name shows the editor's help text in grey.
TEST_F(LoraPageTest, AnEmptyRecipientNameShowsTheGreyHelpText)
{
    setRecipient(1, "SERVEUR");
    page->initGrid();
    const jovtest::Ink empty = jovtest::inkOf(*page, row("name"), TStringGridFrame::recordCol(0));
    EXPECT_GT(empty.gray, 0);
    EXPECT_EQ(empty.dark, 0);
    EXPECT_GT(jovtest::inkOf(*page, row("name"), TStringGridFrame::recordCol(1)).dark, 0);
}

// The query period and the class-C activity show their number followed by
// " mn", centred in their cell; 0 shows the picture of "off", no text.
TEST_F(LoraPageTest, DelaysShowTheirMinutesInTheirCentredCell)
{
    host.flags[TFeatureFlag::QuilmarOk] = true;
    const QFontMetrics metrics(page->Grid->font());
    struct Case
    {
        int period;
        int activity;
    };
    for (const Case &c : {Case{12, 7}, Case{255, 30}, Case{0, 0}}) {
        setLora([&](TLoraParams &p) {
            p.classe = LoraC;
            p.classA_NetworkQuery = quint8(c.period);
            p.classC_ActiveTime = quint8(c.activity);
        });
        page->initGrid();
        for (const auto &[name, minutes] : {std::pair{"queryPeriod", c.period}, std::pair{"classCActivity", c.activity}}) {
            const QPoint at = page->valueCellOf(name);
            const auto [first, last] = jovtest::inkColumns(*page, at.x(), at.y());
            SCOPED_TRACE(std::string(name) + " " + std::to_string(minutes));
            if (minutes == 0) {
                // The picture alone, no text beside it.
                ASSERT_GE(first, 0) << "the picture of off";
                EXPECT_LE(last - first + 1, page->noOkImage.width());
                continue;
            }
            const QString text = QString::number(minutes) + QStringLiteral(" mn");
            EXPECT_NEAR(last - first + 1, metrics.boundingRect(text).width(), 3);
            EXPECT_NEAR(first, page->Grid->ColWidths(at.x()) - 1 - last, 4) << "centred";
            EXPECT_EQ(page->Grid->Cells(at.x(), at.y()), QString::number(minutes)) << "the cell holds the number";
        }
    }
}

// The cells no value of their row uses are greyed for good and drawn blank
// in the disabled colour: beside the data rate, the query's recipient and
// format, right of the query's message, and column 6 below the parameters.
TEST_F(LoraPageTest, CellsNoValueUsesAreDisabledAndBlank)
{
    setRecipient(0, "SERVEUR");
    setQuery(0, "AB");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    page->initGrid();
    const QColor greyed = colorFromBGR(page->disabledCellColor());
    // Every pixel of the cell in the disabled colour: no text, no picture.
    const auto blankGreyed = [&](int col, int r) {
        const QImage picture = jovtest::cellPicture(*page, r, col);
        int other = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                other += picture.pixelColor(x, y) != greyed;
        return other == 0;
    };
    struct Case
    {
        const char *row;
        int firstGreyed;
    };
    for (const Case &c : {Case{"dataRate", 2}, Case{"query.recipient", 2}, Case{"query.format", 2},
                          Case{"query.message", 4}, Case{"staticKeys", 6}, Case{"name", 6}}) {
        const int r = row(c.row);
        ASSERT_GT(page->Grid->RowHeights(r), 0) << c.row;
        for (int col = 1; col <= TloraFrame::valueColumns; ++col) {
            SCOPED_TRACE(std::string(c.row) + ", column " + std::to_string(col));
            EXPECT_EQ(page->Grid->getDisabledCell(col, r), col >= c.firstGreyed);
            if (col >= c.firstGreyed) {
                EXPECT_FALSE(page->Grid->getSelectableCell(col, r));
                EXPECT_TRUE(blankGreyed(col, r));
            }
        }
    }
    // The values themselves stay drawn.
    EXPECT_GT(jovtest::inkOf(*page, row("dataRate"), 1).dark, 0);
    EXPECT_GT(jovtest::inkOf(*page, row("query.recipient"), 1).dark, 0);
}

// The search finds every row's label, those of the rows this model hides
// among them (the reception ports of the button model).
TEST_F(LoraPageTest, TheSearchListHoldsTheLabelsOfHiddenRows)
{
    page->initGrid();
    ASSERT_LE(page->Grid->RowHeights(row("rxPort")), 0);
    QStringList list;
    page->initStringlistForTextSearch(list);
    for (const QString &wanted : {getApplicationString(339), getApplicationString(223), getApplicationString(264),
                                  QStringLiteral("Avec ACK"), QStringLiteral("Spread factor")})
        EXPECT_TRUE(list.contains(wanted)) << wanted.toStdString();
    host.options.noVeskTX = true;
    page->initGrid();
    list.clear();
    page->initStringlistForTextSearch(list);
    EXPECT_TRUE(list.contains(getApplicationString(223))) << "recipients hidden by the model's options";
    EXPECT_TRUE(list.contains(getApplicationString(313)));
}

// The network identifier is typed in upper case; the other texts as typed.
TEST_F(LoraPageTest, TheNetworkIdentifierIsTypedInUpperCase)
{
    setRecipient(0, "");
    page->initGrid();
    ASSERT_TRUE(open("networkId"));
    page->textEditor->setText(QString());
    jovtest::typeTo(page->textEditor, QStringLiteral("ab"));
    EXPECT_EQ(page->textEditor->text(), QStringLiteral("AB"));
    jovtest::typeTo(page->textEditor, QStringLiteral("cdef01"));
    press(page->textEditor, Qt::Key_Return);
    EXPECT_EQ(image().LoraParams().NwkID, (TLoraNwkID{0xAB, 0xCD, 0xEF, 0x01}));
    // A recipient's name keeps its lower case.
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(0), row("name")));
    page->textEditor->setText(QString());
    jovtest::typeTo(page->textEditor, QStringLiteral("ab"));
    EXPECT_EQ(page->textEditor->text(), QStringLiteral("ab"));
    press(page->textEditor, Qt::Key_Escape);
}

// The titles of the reception ports and of the recipients stand beside a
// blank label cell drawn like the other labels, each on one line, centred.
TEST_F(LoraButtonPageTest, PortAndRecipientTitlesHaveAPlainLabelCellAndOneLine)
{
    page->initGrid();
    const QImage plainLabel = jovtest::cellPicture(*page, row("name"), 0);
    const QColor labelColour = plainLabel.pixelColor(plainLabel.width() / 2, 2);
    for (const char *titles : {"portTitles", "recipientTitles"}) {
        const int r = row(titles);
        ASSERT_GT(page->Grid->RowHeights(r), 0) << titles;
        const QImage label = jovtest::cellPicture(*page, r, 0);
        EXPECT_EQ(label.pixelColor(label.width() / 2, label.height() / 2), labelColour) << titles;
        EXPECT_NE(label.pixelColor(label.width() / 2, label.height() / 2), colorFromBGR(TStringGridFrame::headerColour))
            << titles;
    }
    // A title too long for its cell stays on one line: no ink in the top
    // and bottom rows of pixels that a second line would reach.
    page->Grid->setRowHeights(row("recipientTitles"), 40);
    page->Grid->setCells(1, row("recipientTitles"), QStringLiteral("Destinataire numéro un de la liste des serveurs"));
    const QImage title = jovtest::cellPicture(*page, row("recipientTitles"), 1);
    int whiteRows = 0;
    for (int y = 0; y < title.height(); ++y) {
        bool white = false;
        for (int x = 0; x < title.width(); ++x)
            white = white || qGray(title.pixel(x, y)) > 0xF0;
        whiteRows += white;
    }
    EXPECT_LE(whiteRows, QFontMetrics(page->Grid->font()).height() + 2) << "one line of text";
}

namespace {

void typeText(QWidget *target, const QString &text)
{
    for (QChar c : text) {
        // The key code matters not: the editor inserts the event's text.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &event);
    }
}

} // namespace

// A UTF8 query holds only what the pager shows: the editor refuses any other
// character as it is typed, and the check marks a stored one over the
// message's three columns.
TEST_F(LoraPageTest, TheUtf8QueryHoldsOnlyWhatThePagerShows)
{
    setRecipient(0, "SERVEUR");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    setQuery(0, "", IotFmtUTF8);
    page->initGrid();
    ASSERT_TRUE(open("query.message"));
    ASSERT_TRUE(page->btnTextEditor->isVisible());
    struct Typed
    {
        QString text;
        bool taken;
    };
    for (const Typed &t : {Typed{QStringLiteral("\u20AC"), false}, Typed{QStringLiteral("\u00A4"), false},
                           Typed{QStringLiteral("\u00E9"), true}, Typed{QStringLiteral("z"), true}}) {
        SCOPED_TRACE(t.text.toStdString());
        page->btnTextEditor->setText(QString());
        typeText(page->btnTextEditor, t.text);
        EXPECT_EQ(page->btnTextEditor->text(), t.taken ? t.text : QString());
    }
    page->hideActiveCtrl();

    struct Stored
    {
        const char *message;
        bool ok;
    };
    for (const Stored &s : {Stored{"Prix \xA4", false}, Stored{"Caf\xE9", true}}) {
        SCOPED_TRACE(s.message);
        setQuery(0, s.message, IotFmtUTF8);
        page->initGrid();
        EXPECT_EQ(page->testParams(), s.ok);
        for (int col = 1; col <= 3; ++col) {
            EXPECT_EQ(marked("query.message", col), !s.ok) << col;
            EXPECT_EQ(hint("query.message", col), s.ok ? QString() : getApplicationString(56)) << col;
        }
    }
    // Clearing the period clears all three marks.
    setQuery(0, "Prix \xA4", IotFmtUTF8);
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 0; });
    page->initGrid();
    for (int col = 1; col <= 3; ++col)
        EXPECT_FALSE(marked("query.message", col)) << col;
}

// A HEX query of an odd length is refused, and the editor's insert-field
// button loses its picture until the length is even again.
TEST_F(LoraPageTest, AnOddHexQueryRemovesTheInsertPicture)
{
    setRecipient(0, "SERVEUR");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    setQuery(0, "", IotFmt_hex);
    page->initGrid();
    ASSERT_TRUE(open("query.message"));
    ASSERT_TRUE(page->btnTextEditor->isVisible());
    for (const auto &[text, even] : {std::pair{"AB", true}, std::pair{"ABC", false}, std::pair{"ABCD", true}}) {
        SCOPED_TRACE(text);
        page->btnTextEditor->setText(QString());
        typeText(page->btnTextEditor, QString::fromLatin1(text));
        EXPECT_EQ(page->btnTextEditor->textOk(), even);
        EXPECT_EQ(page->btnTextEditor->RightButton().ImageIndex() >= 0, even);
    }
    page->hideActiveCtrl();
}

// The query message is one cell over columns 1 to 3, its editor too, and
// the format list spans the five recipient columns.
TEST_F(LoraPageTest, TheQueryMessageSpansThreeColumnsAndTheFormatListFive)
{
    setRecipient(0, "SERVEUR");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    setQuery(0, "", IotFmtUTF8);
    page->initGrid();
    TJOVStringGrid &grid = *page->Grid;
    const auto across = [&](int first, int last) {
        int width = 0;
        for (int c = first; c <= last; ++c)
            width += grid.ColWidths(c) + (c > first ? grid.GridLineWidth() : 0);
        return width;
    };
    ASSERT_TRUE(open("query.message"));
    EXPECT_EQ(page->btnTextEditor->width(), across(1, 3));
    page->hideActiveCtrl();

    ASSERT_TRUE(open("query.format"));
    ASSERT_TRUE(page->aListBox->isVisible());
    EXPECT_EQ(page->aListBox->width(), across(1, 5));
    page->aListBox->hide();
    page->hideActiveCtrl();

    // A message longer than two columns runs on into the third.
    setQuery(0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", IotFmtUTF8);
    page->initGrid();
    const int r = row("query.message");
    const QRect third = grid.CellRect(3, r);
    ASSERT_FALSE(third.isEmpty());
    QImage picture(third.right() + 1, third.bottom() + 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int c = 1; c <= 3; ++c)
        grid.OnDrawCell(&grid, c, r, painter, grid.CellRect(c, r), TGridDrawState{});
    painter.end();
    int dark = 0;
    for (int y = third.top(); y <= third.bottom(); ++y)
        for (int x = third.left(); x <= third.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 0x70;
    EXPECT_GT(dark, 0) << "column 3 shows its share of the message";
}

// The query message's field list opens on column 3, as wide as it or as
// its widest field ("Liste beacon avec RSSI/…" whole), all its lines in
// view without a scroll bar: "Adresse Mac Bluetooth" too.
TEST_F(LoraPageTest, TheFieldListOpensOnColumnThreeWithEveryLineWhole)
{
    setRecipient(0, "SERVEUR");
    setLora([](TLoraParams &p) { p.classA_NetworkQuery = 10; });
    setQuery(0, "");
    page->initGrid();
    ASSERT_TRUE(open("query.message"));
    page->btnTextEditorRightButtonClick(page->btnTextEditor);
    TJOVListBox *list = page->aListBox;
    ASSERT_TRUE(list->isVisible());
    QApplication::processEvents();
    const int r = row("query.message");
    EXPECT_EQ(list->x(), std::min(page->Grid->CellRect(3, r).left(), page->Grid->viewport()->width() - list->width()));
    EXPECT_GE(list->width(), page->Grid->ColWidths(3));
    EXPECT_EQ(list->height(), list->count() * list->ItemHeight() + 5);
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    bool bluetooth = false;
    for (int i = 0; i < list->count(); ++i) {
        const QRect item = list->visualItemRect(list->item(i));
        EXPECT_TRUE(list->viewport()->rect().contains(item)) << list->item(i)->text().toStdString();
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 4, item.width())
            << list->item(i)->text().toStdString() << " is cut";
        bluetooth = bluetooth || list->item(i)->text().contains(QStringLiteral("Bluetooth"));
    }
    EXPECT_TRUE(bluetooth);
}
