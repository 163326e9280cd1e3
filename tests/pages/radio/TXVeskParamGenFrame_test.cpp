// The transmitter general parameters page: repetitions, automatic
// acknowledgement, the named messages and the rows that choose them.
#include "pages/radio/TXVeskParamGenFrame.h"

#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

using jovtest::FakePageHost;
using jovtest::press;
using jovtest::TreeGroup;

JOV_PAGE_SWEEP(TTXVeskParamGenFrame)

// The sweep once more where a selection names a message without a display
// name: its cell is marked with a hint of two lines.
TEST(PageSweep, TXVeskParamGenFrameWithASelectionOfAnUnnamedMessage)
{
    EXPECT_TRUE(jovtest::sweepPageOn<TTXVeskParamGenFrame>(SMVorloVesk, [](FakePageHost &host) {
        host.image->setTXPOCSAG_Msg(2, 2);
        host.image->setNamedPredefMsgTX_name(2, QByteArray());
    }));
}

namespace {

class VeskTransmitterPage : public TTXVeskParamGenFrame
{
public:
    using TTXVeskParamGenFrame::TTXVeskParamGenFrame;
    using TTXVeskParamGenFrame::GridShowHint;
    using TTXVeskParamGenFrame::GridSelectCell;
};

struct VeskTransmitterRig
{
    explicit VeskTransmitterRig(TSoftMode model) : host(model)
    {
        page.reset(TStringGridFrame::create<VeskTransmitterPage>(host, nullptr));
        page->resize(900, 700);
        page->show();
        page->associatedTTreeNode = &node;
    }
    TVorloE2P &image() { return *host.image; }
    int row(const char *name) const { return page->rowOf(name); }
    QString cell(const char *name) const { return page->Grid->Cells(1, row(name)); }
    bool marked(const char *name) const { return page->isCellInError(1, row(name)); }
    QString hint(const char *name) const { return page->GridShowHint(1, row(name)); }
    bool shown(const char *name) const { return page->Grid->RowHeights(row(name)) > 0; }
    // Repetitions every 5 s and the automatic acknowledgement "OK" with the
    // received message added, at most 5 characters: the spacing and the
    // added length are in use.
    void spacingAndAddedLengthInUse()
    {
        image().setTXPOCSAG_Nreit(1);
        image().setTXPOCSAG_NreitPeriod(5);
        image().setAutomaticACK(true);
        image().setACKAutoMsg(QByteArray("OK"));
        image().setPocsagACKwithMsg(true);
        image().setPocsagAckMsgMaxLen(5);
    }
    void click(const char *name)
    {
        bool can = true;
        page->GridSelectCell(1, row(name), can);
    }

    FakePageHost host;
    QTreeWidgetItem node;
    std::unique_ptr<VeskTransmitterPage> page;
};

} // namespace

TEST(TXVeskParamGenTest, NoRepetitionDisablesAndExemptsTheSpacing)
{
    VeskTransmitterRig rig(SMVorloVesk);
    rig.image().setTXPOCSAG_Nreit(0);
    rig.image().setTXPOCSAG_NreitPeriod(0); // out of 1..20
    rig.page->initGrid();
    EXPECT_EQ(rig.cell("repeats"), getApplicationString(237));
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("repeatSpacing")));
    EXPECT_FALSE(rig.marked("repeatSpacing"));
    EXPECT_TRUE(rig.page->testParams());

    rig.image().setTXPOCSAG_Nreit(1);
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row("repeatSpacing")));
    EXPECT_TRUE(rig.marked("repeatSpacing"));
    EXPECT_EQ(rig.hint("repeatSpacing"), formatText(getApplicationString(55), {qint64(1), qint64(20), QString(), QString()}));
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::veskTX, false));
}

TEST(TXVeskParamGenTest, RepetitionsListOpensOnItsItem)
{
    VeskTransmitterRig rig(SMVorloVesk);
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        rig.image().setTXPOCSAG_Nreit(quint8(n));
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("repeats")));
        EXPECT_EQ(rig.page->valuesListBox->ItemIndex(), n);
        rig.page->hideActiveCtrl();
    }
}

TEST(TXVeskParamGenTest, AutomaticAcknowledgementRules)
{
    VeskTransmitterRig rig(SMVorloVesk);
    rig.image().setAutomaticACK(true);
    rig.image().setACKAutoMsg(QByteArray());
    rig.image().setPocsagACKwithMsg(true);
    rig.image().setPocsagAckMsgMaxLen(0);
    rig.page->initGrid();
    EXPECT_TRUE(rig.marked("ackText"));
    EXPECT_EQ(rig.hint("ackText"), getApplicationString(65));
    EXPECT_TRUE(rig.marked("ackMaxLength"));
    EXPECT_FALSE(rig.page->testParams());

    // Without the received message, the length is exempt and greyed.
    rig.click("ackWithMsg");
    EXPECT_FALSE(rig.image().PocsagACKwithMsg());
    EXPECT_FALSE(rig.marked("ackMaxLength"));
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("ackMaxLength")));
    EXPECT_TRUE(rig.marked("ackText"));

    // Automatic ACK off clears the text's mark.
    rig.click("ackOn");
    EXPECT_FALSE(rig.image().automaticACK());
    EXPECT_FALSE(rig.marked("ackText"));
    EXPECT_TRUE(rig.page->testParams());
    // Each edit asks the recipients page for the kinds it puts in use.
    const std::vector<std::pair<TIndexDestMsgTXPOCSGAG, bool>> asked = {
        {IMTP_msg, false}, {IMTP_cradle, false}, {IMTP_batt, true}};
    ASSERT_GE(rig.host.destMsgChecks.size(), 3u);
    EXPECT_EQ(std::vector(rig.host.destMsgChecks.end() - 3, rig.host.destMsgChecks.end()), asked);
}

TEST(TXVeskParamGenTest, ASelectedMessageNeedsANameAndANamedMessageAText)
{
    VeskTransmitterRig rig(SMVorloVesk);
    rig.image().setTXPOCSAG_Msg(2, 2); // low battery: message 3
    rig.image().setNamedPredefMsgTX_name(2, QByteArray());
    rig.image().setNamedPredefMsgTX(2, QByteArray());
    rig.page->initGrid();
    EXPECT_EQ(rig.cell("lowBattMsg"), formatText(getApplicationString(233), {qint64(3)}));
    EXPECT_TRUE(rig.marked("lowBattMsg"));
    EXPECT_EQ(rig.hint("lowBattMsg"),
              formatText(getApplicationString(233), {qint64(3)}) + QStringLiteral(" :\r") + getApplicationString(65));
    EXPECT_FALSE(rig.page->testParams());

    // A name without a text moves the fault to the text row, row 3 stays marked.
    rig.page->Grid->setCells(1, rig.row("msgName2"), QStringLiteral("TROIS"));
    ASSERT_TRUE(rig.page->writeKitCell(1, rig.row("msgName2")));
    rig.page->initGrid();
    EXPECT_TRUE(rig.marked("msgText2"));
    EXPECT_TRUE(rig.marked("lowBattMsg"));
    rig.page->Grid->setCells(1, rig.row("msgText2"), QStringLiteral("Batterie"));
    ASSERT_TRUE(rig.page->writeKitCell(1, rig.row("msgText2")));
    rig.page->initGrid();
    EXPECT_FALSE(rig.marked("msgText2"));
    EXPECT_FALSE(rig.marked("lowBattMsg"));
    EXPECT_EQ(rig.image().getNamedPredefMsgTX(2), QByteArray("Batterie"));

    // An unnamed message's text row is greyed; "Inactif" passes.
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row("msgText5")));
    rig.image().setTXPOCSAG_Msg(2, TTXVeskParamGenFrame::noMessage);
    rig.page->initGrid();
    EXPECT_EQ(rig.cell("lowBattMsg"), getApplicationString(140));
}

// A stored selection beyond the ten messages names its message as any
// other does, marked, and stays as stored until a message is chosen.
TEST(TXVeskParamGenTest, ASelectionBeyondTheTenMessagesNamesItsMessage)
{
    VeskTransmitterRig rig(SMVorloVesk);
    rig.image().setTXPOCSAG_Msg(0, 12); // cradle placed: "message 13"
    rig.page->initGrid();
    const QString thirteen = formatText(getApplicationString(233), {qint64(13)});
    EXPECT_EQ(rig.cell("cradleOnMsg"), thirteen);
    EXPECT_TRUE(rig.marked("cradleOnMsg"));
    EXPECT_EQ(rig.hint("cradleOnMsg"), thirteen + QStringLiteral(" :\r") + getApplicationString(65));
    EXPECT_FALSE(rig.page->writeKitCell(1, rig.row("cradleOnMsg")));
    EXPECT_EQ(rig.image().getTXPOCSAG_Msg(0), 12);
}

// The message list says which messages have no text; choosing one stores
// its number and the cell shows it without the note.
TEST(TXVeskParamGenTest, MessageListNotesMessagesWithoutText)
{
    VeskTransmitterRig rig(SMVorloVesk);
    for (int k = 0; k < TTXVeskParamGenFrame::namedMessages; ++k)
        rig.image().setNamedPredefMsgTX(k, k == 1 ? QByteArray() : QByteArray("TEXTE"));
    rig.image().setTXPOCSAG_Msg(2, TTXVeskParamGenFrame::noMessage);
    rig.page->initGrid();
    rig.click("lowBattMsg");
    TJOVListBox *list = rig.page->valuesListBox;
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 1 + TTXVeskParamGenFrame::namedMessages);
    const QString second = formatText(getApplicationString(233), {qint64(2)});
    EXPECT_EQ(list->item(0)->text(), getApplicationString(140));
    EXPECT_EQ(list->item(1)->text(), formatText(getApplicationString(233), {qint64(1)}));
    EXPECT_EQ(list->item(2)->text(), second + QStringLiteral(" (") + getApplicationString(5) + QLatin1Char(')'));
    list->setItemIndex(2);
    list->OnClick(list);
    EXPECT_EQ(rig.image().getTXPOCSAG_Msg(2), 1);
    EXPECT_EQ(rig.cell("lowBattMsg"), second);
}

// The title names the transmitter group first.
TEST(TXVeskParamGenTest, TitleFollowsTheGroupName)
{
    VeskTransmitterRig rig(SMVorloVesk);
    rig.host.pageNames[25] = QStringLiteral("Emission POCSAG");
    rig.page->setTitle(QStringLiteral("Paramètres généraux"));
    EXPECT_EQ(rig.page->title(), QStringLiteral("Emission POCSAG : Paramètres généraux"));
}

TEST(TXVeskParamGenTest, SigfoxModelLayout)
{
    VeskTransmitterRig rig(SMVorloVeskSFX);
    rig.page->initGrid();
    for (const char *hidden : {"repeats", "repeatSpacing", "ackWithMsg", "ackMaxLength", "ackText", "msgText0"})
        EXPECT_FALSE(rig.shown(hidden)) << hidden;
    for (const char *visible : {"ackOn", "ackTextSigfox", "msgText0Sigfox", "lowBattMsg"})
        EXPECT_TRUE(rig.shown(visible)) << visible;
    EXPECT_EQ(rig.page->Grid->ColWidths(1), 135);
    EXPECT_EQ(rig.page->Grid->Cells(0, rig.row("ackTextSigfox")),
              formatText(getApplicationString(231), {QStringLiteral("SIGFOX")}));
    EXPECT_EQ(rig.page->rowDef("msgText0Sigfox")->value.maxLength, 12);

    VeskTransmitterRig pocsag(SMVorloVesk);
    pocsag.page->initGrid();
    EXPECT_EQ(pocsag.page->Grid->ColWidths(1), 450);
    EXPECT_EQ(pocsag.page->Grid->Cells(0, pocsag.row("ackText")),
              formatText(getApplicationString(231), {QStringLiteral("POCSAG")}));
    EXPECT_EQ(pocsag.page->rowDef("ackText")->value.maxLength, 40);
    EXPECT_EQ(pocsag.page->rowDef("msgText0")->value.maxLength, 26);
}

// The repetition spacing (1..20) and the maximum added length (1..99)
// refuse 0 in their editor, with the hint of their range, and keep the
// stored value.
TEST(TXVeskParamGenTest, TheSpacingAndTheAddedLengthRefuseZero)
{
    struct Case
    {
        const char *row;
        int max;
        quint8 (TVorloE2P::*stored)();
    };
    for (const Case &c : {Case{"repeatSpacing", 20, &TVorloE2P::TXPOCSAG_NreitPeriod},
                          Case{"ackMaxLength", 99, &TVorloE2P::PocsagAckMsgMaxLen}}) {
        SCOPED_TRACE(c.row);
        VeskTransmitterRig rig(SMVorloVesk);
        rig.spacingAndAddedLengthInUse();
        rig.page->initGrid();
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(c.row)));
        rig.page->textEditor->setText(QStringLiteral("0"));
        EXPECT_FALSE(rig.page->textEditor->textOk());
        const QString hint = formatText(getApplicationString(55), {qint64(1), qint64(c.max), QString(), QString()});
        EXPECT_EQ(rig.page->textEditor->toolTip(), hint);
        EXPECT_TRUE(hint.contains(QStringLiteral("(de 1 à %1 )").arg(c.max))) << hint.toStdString();
        press(rig.page->textEditor, Qt::Key_Return);
        EXPECT_EQ((rig.image().*c.stored)(), 5) << "the old value kept";
        EXPECT_FALSE(rig.marked(c.row));

        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(c.row)));
        rig.page->textEditor->setText(QString::number(c.max));
        EXPECT_TRUE(rig.page->textEditor->textOk());
        press(rig.page->textEditor, Qt::Key_Return);
        EXPECT_EQ((rig.image().*c.stored)(), c.max);
    }
}

// Texts are centred on the Sigfox models, left-aligned on the others.
TEST(TXVeskParamGenTest, SigfoxTextsAreCentred)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        bool centred;
    };
    for (const Case &c : {Case{SMVorloVeskSFX, "ackTextSigfox", true}, Case{SMVorloVeskSFX, "msgName0", true},
                          Case{SMVorloVesk, "ackText", false}}) {
        SCOPED_TRACE(c.row);
        VeskTransmitterRig rig(c.model);
        rig.image().setAutomaticACK(true);
        rig.image().setACKAutoMsg(QByteArray("ACK"));
        rig.image().setNamedPredefMsgTX_name(0, QByteArray("NOM"));
        rig.page->initGrid();
        const auto [left, right] = jovtest::inkColumns(*rig.page, 1, rig.row(c.row));
        ASSERT_GE(left, 0);
        const int width = rig.page->Grid->ColWidths(1);
        if (c.centred)
            EXPECT_LE(std::abs(left - (width - 1 - right)), 3) << left << " " << right << " of " << width;
        else
            EXPECT_LT(left, 12) << left;
    }
}

// The search list: the labels of the rows up to the first message's display
// name (the first message's header left out), "Message n° " once without
// its number, and the sent-message label; nothing of the messages 2 to 10.
TEST(TXVeskParamGenTest, SearchListHoldsTheLabelsUpToTheFirstDisplayName)
{
    VeskTransmitterRig rig(SMVorloVesk);
    rig.page->initGrid();
    QStringList list;
    rig.page->initStringlistForTextSearch(list);
    const QString sent = formatText(getApplicationString(231), {QStringLiteral("POCSAG")});
    const QString message = getApplicationString(233).remove(QStringLiteral("%d"));
    QStringList expected;
    for (const char *name : {"repeats", "repeatSpacing", "signature", "lowBattMsg", "powerOnMsg", "powerOffMsg",
                             "cradleOnMsg", "cradleOffMsg", "ackHeader", "ackOn", "ackText", "ackWithMsg",
                             "ackMaxLength", "ackRandom", "ackDelay", "msgName0"})
        if (rig.shown(name))
            expected << rig.page->Grid->Cells(0, rig.row(name));
    expected << message << sent;
    EXPECT_EQ(list, expected);
    for (int k = 1; k <= 10; ++k)
        EXPECT_FALSE(list.contains(formatText(getApplicationString(233), {qint64(k)}))) << k;
}

// The seconds of the spacing and of the acknowledgement delay stand in the
// value cell ("10 s"), centred; the page has no unit column.
TEST(TXVeskParamGenTest, SecondsShowTheirUnitInTheValueCell)
{
    VeskTransmitterRig rig(SMVorloVesk);
    rig.image().setTXPOCSAG_Nreit(1);
    rig.image().setTXPOCSAG_NreitPeriod(10);
    rig.image().setAutomaticACK(true);
    rig.image().setACKAutoMsg(QByteArray("OK"));
    rig.image().setACKautoRand(false);
    rig.image().setTempoReportACKAuto(10);
    rig.page->initGrid();
    EXPECT_LE(rig.page->Grid->ColWidths(2), 0);
    const QFontMetrics metrics(rig.page->Grid->font());
    for (const char *name : {"repeatSpacing", "ackDelay"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(rig.shown(name));
        ASSERT_FALSE(rig.page->isRowDisabled(rig.row(name)));
        EXPECT_EQ(rig.cell(name), QStringLiteral("10"));
        const auto [first, last] = jovtest::inkColumns(*rig.page, 1, rig.row(name));
        ASSERT_GE(first, 0);
        EXPECT_NEAR(last - first + 1, metrics.boundingRect(QStringLiteral("10 s")).width(), 3);
        EXPECT_NEAR(first, rig.page->Grid->ColWidths(1) - 1 - last, 4) << "centred";
    }
}

// A stored spacing or added length outside 1..20 / 1..99 is shown and
// marked with the hint of that range, 0 included while its function is on.
TEST(TXVeskParamGenTest, AStoredValueOutOfRangeIsMarkedWithItsRange)
{
    struct Case
    {
        const char *row;
        quint8 stored;
        int max;
    };
    for (const Case &c : {Case{"repeatSpacing", 25, 20}, Case{"repeatSpacing", 150, 20}, Case{"repeatSpacing", 0, 20},
                          Case{"ackMaxLength", 150, 99}, Case{"ackMaxLength", 0, 99}}) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.stored));
        VeskTransmitterRig rig(SMVorloVesk);
        rig.spacingAndAddedLengthInUse();
        if (std::string(c.row) == "repeatSpacing")
            rig.image().setTXPOCSAG_NreitPeriod(c.stored);
        else
            rig.image().setPocsagAckMsgMaxLen(c.stored);
        rig.page->initGrid();
        EXPECT_EQ(rig.cell(c.row), QString::number(c.stored));
        EXPECT_TRUE(rig.marked(c.row));
        EXPECT_EQ(rig.hint(c.row), jov::pages::rangeHintText(1, c.max));
    }
}
