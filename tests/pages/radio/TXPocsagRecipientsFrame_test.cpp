// The POCSAG transmitter recipients page: the recipients' columns, their
// frequency rules and the recipient check of each transmitted-message kind.
#include "pages/radio/TXPocsagRecipientsFrame.h"

#include "support/fakePageHost.h"
#include "radioTestUtils.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/frequencyPlans.h"
#include "services/plugins.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using jovtest::FakePageHost;
using jovtest::press;
using jovtest::TreeGroup;

JOV_PAGE_SWEEP(TTXPocsagRecipientsFrame)

namespace {

class RecipientsPage : public TTXPocsagRecipientsFrame
{
public:
    using TTXPocsagRecipientsFrame::TTXPocsagRecipientsFrame;
    using TTXPocsagRecipientsFrame::GridShowHint;
    using TTXPocsagRecipientsFrame::cellOfKind;
};

class RecipientsPageTest : public ::testing::Test
{
protected:
    RecipientsPageTest() : host(SMVorloVesk) {}
    void SetUp() override
    {
        // No transmitted message in use to begin with.
        for (int i = 0; i < 5; ++i)
            image().setTXPOCSAG_Msg(i, 255);
        image().setAutomaticACK(false);
        image().setSOSOk(false);
        for (int k = 0; k < 10; ++k) {
            image().setNamedPredefMsgTX_name(k, QByteArray());
            image().setNamedACKop_name(k, QByteArray());
            image().setNamedDispo_name(k, QByteArray());
        }
        frequencyPlans().noLimit = [this] { return noLimit; };
        frequencyPlans().initFrequencyPlans(SMVorloVesk);
        page.reset(TStringGridFrame::create<RecipientsPage>(host, nullptr));
        page->resize(1100, 600);
        page->show();
        page->associatedTTreeNode = &node;
        QApplication::setActiveWindow(page.get());
    }
    void TearDown() override
    {
        frequencyPlans().noLimit = &JOVnoLimitFpocsagOk;
        frequencyPlans().initFrequencyPlans(SMVorlo3r1);
    }
    TVorloE2P &image() { return *host.image; }
    void setDest(int i, const char *name, std::uint32_t ric, std::uint32_t hz = 868000000)
    {
        TTXPocsagRecipientsFrame::change(image(), i, [&](TContactTXPOCSAG &d) {
            d.name.assign(name);
            d.ric = ric;
            d.FTX = hz;
        });
    }
    // A copy: the record is packed.
    std::uint32_t ftx(int i) { return std::uint32_t(TTXPocsagRecipientsFrame::dest(image(), i).FTX); }
    int row(const char *name) const { return page->rowOf(name); }
    QString cell(const char *name, int i) const { return page->Grid->Cells(TStringGridFrame::recordCol(i), row(name)); }
    bool marked(const char *name, int i) const { return page->isCellInError(TStringGridFrame::recordCol(i), row(name)); }
    QString hint(const char *name, int i) const { return page->GridShowHint(TStringGridFrame::recordCol(i), row(name)); }
    QPoint kindCell(TIndexDestMsgTXPOCSGAG kind) const { return page->cellOfKind(kind); }
    // An edit elsewhere on the page: the first recipient renamed.
    void renameFirstRecipient()
    {
        setDest(0, "UN", 1000);
        page->initGrid();
        ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(0), row("name")));
        page->textEditor->setText(QStringLiteral("CENTRAL"));
        press(page->textEditor, Qt::Key_Return);
        ASSERT_EQ(TTXPocsagRecipientsFrame::dest(image(), 0).name.bytes(), QByteArray("CENTRAL"));
    }
    QString recipientTitle(int i) const { return formatText(getApplicationString(242), {qint64(i + 1)}); }

    bool noLimit = false;
    FakePageHost host;
    QTreeWidgetItem node;
    std::unique_ptr<RecipientsPage> page;
};

} // namespace

TEST_F(RecipientsPageTest, NewImageRecipientsPassAndAnUnnamedRecipientsRicIsStillChecked)
{
    page->initGrid();
    EXPECT_EQ(cell("name", 0), QStringLiteral("Destinataire"));
    for (int i = 0; i < TTXPocsagRecipientsFrame::recipients; ++i)
        EXPECT_EQ(cell("ric", i), QString::number(std::uint32_t(TTXPocsagRecipientsFrame::dest(image(), i).ric)));
    EXPECT_EQ(cell("frequency", 0), QStringLiteral("868 MHz"));
    EXPECT_EQ(cell("speed", 0), QStringLiteral("512 bauds"));
    EXPECT_EQ(cell("power", 0), QStringLiteral("19"));
    EXPECT_EQ(cell("header", 2), recipientTitle(2));
    EXPECT_TRUE(page->testParams());
    ASSERT_FALSE(host.groupReports.empty());
    EXPECT_EQ(host.groupReports.back(), std::make_pair(TreeGroup::veskTX, true));

    // Recipient 2 without a name and with RIC 0: greyed, yet its RIC fails.
    setDest(1, "", 0);
    page->initGrid();
    for (const char *r : {"ric", "subAddress", "speed", "frequency", "channelSpacing", "power"})
        EXPECT_TRUE(page->isRecordCellDisabled(TStringGridFrame::recordCol(1), row(r))) << r;
    EXPECT_FALSE(page->isRecordCellDisabled(TStringGridFrame::recordCol(1), row("name")));
    EXPECT_TRUE(marked("ric", 1));
    EXPECT_EQ(hint("ric", 1), getApplicationString(56));
    EXPECT_FALSE(page->testParams());
    EXPECT_EQ(host.groupReports.back(), std::make_pair(TreeGroup::veskTX, false));
}

TEST_F(RecipientsPageTest, AllNamedFrequenciesShareOneBandUnlessTheLimitsAreLifted)
{
    setDest(0, "UN", 1000, 868000000);
    setDest(2, "TROIS", 1002, 446000000);
    setDest(3, "", 1003, 446000000); // unnamed: not checked
    page->initGrid();
    EXPECT_FALSE(page->testParams());
    EXPECT_FALSE(marked("frequency", 0));
    EXPECT_TRUE(marked("frequency", 2));
    EXPECT_EQ(hint("frequency", 2), getApplicationString(56) + QLatin1Char(' ') + getApplicationString(368));
    EXPECT_FALSE(marked("frequency", 3));

    // A stored frequency outside every band is shown and marked.
    setDest(2, "TROIS", 1002, 123000000);
    page->initGrid();
    EXPECT_EQ(cell("frequency", 2), QStringLiteral("123 MHz"));
    EXPECT_TRUE(marked("frequency", 2));
    EXPECT_EQ(hint("frequency", 2), getApplicationString(56));

    // With the limits lifted no band is known and the same-band rule never fails.
    noLimit = true;
    frequencyPlans().initFrequencyPlans(SMVorloVesk);
    setDest(2, "TROIS", 1002, 446000000);
    page->initGrid();
    int band = -1;
    EXPECT_TRUE(page->isFTXok(band, 446.0L));
    EXPECT_EQ(band, 6);
    EXPECT_TRUE(page->testParams());
    EXPECT_FALSE(marked("frequency", 2));
}

TEST_F(RecipientsPageTest, TheFrequencyEditorTakesBothSeparatorsAndRefusesOutOfLimits)
{
    noLimit = true;
    frequencyPlans().initFrequencyPlans(SMVorloVesk);
    setDest(1, "DEUX", 1001, 868000000);
    page->initGrid();
    for (const char *typed : {"446.5", "446,5"}) {
        SCOPED_TRACE(typed);
        setDest(1, "DEUX", 1001, 868000000);
        page->initGrid();
        ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("frequency")));
        ASSERT_EQ(page->ActiveCtrl(), page->FTXEdit);
        EXPECT_EQ(page->FTXEdit->text(), QStringLiteral("868"));
        page->FTXEdit->clear();
        jovtest::typeTo(page->FTXEdit, QString::fromLatin1(typed));
        press(page->FTXEdit, Qt::Key_Return);
        EXPECT_EQ(ftx(1), 446500000u);
        EXPECT_EQ(ftx(0), 868000000u) << "another recipient changed";
        EXPECT_EQ(cell("frequency", 1), QStringLiteral("446.5 MHz"));
        EXPECT_TRUE(host.modified);
    }
    // Outside 80..999 MHz: refused, never stored; Escape stores nothing.
    for (const char *typed : {"79", "1000", ""}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("frequency")));
        page->FTXEdit->setText(QString::fromLatin1(typed));
        press(page->FTXEdit, Qt::Key_Return);
        EXPECT_EQ(ftx(1), 446500000u);
    }
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("frequency")));
    page->FTXEdit->setText(QStringLiteral("450"));
    press(page->FTXEdit, Qt::Key_Escape);
    EXPECT_EQ(ftx(1), 446500000u);
    EXPECT_FALSE(page->FTXEdit->isVisible());
}

TEST_F(RecipientsPageTest, PowerSpacingAndKindValuesOutsideTheirListsShowAsTheRulesSay)
{
    TTXPocsagRecipientsFrame::change(image(), 0, [](TContactTXPOCSAG &d) { d.power = 100; });
    setDest(1, "DEUX", 1001);
    TTXPocsagRecipientsFrame::change(image(), 1, [](TContactTXPOCSAG &d) { d.power = 90; });
    image().setDestChSpacing(0, 7);
    image().setDestMsgTXPOCSGAG(IMTP_sos_start, 255);
    image().setDestMsgTXPOCSGAG(IMTP_sos, 2);
    image().setSOSOk(true);
    page->initGrid();

    EXPECT_EQ(cell("power", 0), QStringLiteral("7"));
    // A power code that is none of the 19 levels shows no level; it is not a
    // fault of the page (a stored file with it can be programmed).
    EXPECT_TRUE(cell("power", 1).isEmpty());
    EXPECT_FALSE(marked("power", 1));
    EXPECT_TRUE(page->testParams());
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("power")));
    EXPECT_EQ(page->valuesListBox->ItemIndex(), -1) << "no level selected";
    page->hideActiveCtrl();

    EXPECT_EQ(cell("channelSpacing", 0), getApplicationString(21));

    const QPoint sosStart = kindCell(IMTP_sos_start);
    EXPECT_EQ(page->Grid->Cells(sosStart.x(), sosStart.y()), recipientTitle(2)) << "IMTP_sos stands in";
    // The power the list does not hold is kept as stored by another edit.
    page->Grid->setCells(TStringGridFrame::recordCol(1), row("name"), QStringLiteral("AUTRE"));
    ASSERT_TRUE(page->writeKitCell(TStringGridFrame::recordCol(1), row("name")));
    EXPECT_EQ(int(TTXPocsagRecipientsFrame::dest(image(), 1).power), 90);

    // Choosing "no specific spacing" writes 255, which the image keeps as 0x55.
    EXPECT_FALSE(page->openKitEditor(TStringGridFrame::recordCol(2), row("channelSpacing"))) << "unnamed";
    setDest(2, "TROIS", 1002);
    image().setDestChSpacing(2, 0);
    page->initGrid();
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(2), row("channelSpacing")));
    TJOVListBox *spacings = page->a2ColListBox;
    ASSERT_EQ(page->ActiveCtrl(), spacings);
    ASSERT_EQ(spacings->count(), 4);
    EXPECT_TRUE(spacings->item(0)->text().isEmpty()) << "the picture alone";
    EXPECT_EQ(spacings->ItemIndex(), 1) << "opened on 12.5 kHz";
    spacings->setItemIndex(0);
    spacings->OnClick(spacings);
    EXPECT_EQ(image().getDestChSpacing(2), 0x55);
    EXPECT_EQ(cell("channelSpacing", 2), getApplicationString(21));
    EXPECT_FALSE(spacings->isVisible());
    // Opened again on the picture; Escape changes nothing; 25 kHz stores 2.
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(2), row("channelSpacing")));
    EXPECT_EQ(spacings->ItemIndex(), 0);
    press(spacings, Qt::Key_Escape);
    EXPECT_FALSE(spacings->isVisible());
    EXPECT_EQ(image().getDestChSpacing(2), 0x55);
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(2), row("channelSpacing")));
    spacings->setItemIndex(3);
    spacings->OnClick(spacings);
    EXPECT_EQ(image().getDestChSpacing(2), 2);
    EXPECT_EQ(cell("channelSpacing", 2), QStringLiteral("25 kHz"));
}

// The SOS and lone-worker kinds not set show the recipient of IMTP_sos and
// IMTP_pti; any edit of the page stores what they show, and the copies
// follow the SOS start and lone-worker stop kinds.
TEST_F(RecipientsPageTest, AnyEditStoresTheFallBackOfTheSosAndLoneWorkerKinds)
{
    image().setSOSOk(true);
    image().setTempoDeadMan(30);
    for (TIndexDestMsgTXPOCSGAG kind : {IMTP_sos_start, IMTP_sos_stop, IMTP_deadMan, IMTP_downMan, IMTP_pti_stop})
        image().setDestMsgTXPOCSGAG(kind, 255);
    image().setDestMsgTXPOCSGAG(IMTP_sos, 2);
    image().setDestMsgTXPOCSGAG(IMTP_pti, 4);
    image().setDestMsgTXPOCSGAG(IMTP_batt, 1);
    page->initGrid();
    const QPoint start = kindCell(IMTP_sos_start);
    const QPoint stop = kindCell(IMTP_pti_stop);
    EXPECT_EQ(page->Grid->Cells(start.x(), start.y()), recipientTitle(2));
    EXPECT_EQ(page->Grid->Cells(stop.x(), stop.y()), recipientTitle(4));
    EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos_start), 255) << "showing the page writes nothing";

    // An edit elsewhere on the page: a recipient's name.
    renameFirstRecipient();
    if (HasFatalFailure())
        return;
    for (TIndexDestMsgTXPOCSGAG kind : {IMTP_sos_start, IMTP_sos_stop, IMTP_sos})
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(kind), 2) << kind;
    for (TIndexDestMsgTXPOCSGAG kind : {IMTP_deadMan, IMTP_downMan, IMTP_pti_stop, IMTP_pti})
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(kind), 4) << kind;
    EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_batt), 1);

    // Choosing the SOS start recipient takes IMTP_sos along; the SOS end
    // keeps its own.
    ASSERT_TRUE(page->openKitEditor(start.x(), start.y()));
    page->valuesListBox->setItemIndex(0);
    page->valuesListBox->OnClick(page->valuesListBox);
    EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos_start), 0);
    EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos), 0);
    EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos_stop), 2);
}

// Choosing the recipient of one SOS or lone-worker kind, as the page's
// first edit, changes that kind alone: a kind not set keeps the recipient
// it showed (IMTP_sos or IMTP_pti), though the choice moves that value.
TEST_F(RecipientsPageTest, ChoosingOneKindKeepsWhatTheOthersShow)
{
    const std::vector<TIndexDestMsgTXPOCSGAG> sosKinds = {IMTP_sos_start, IMTP_sos_stop};
    const std::vector<TIndexDestMsgTXPOCSGAG> loneWorkerKinds = {IMTP_deadMan, IMTP_downMan, IMTP_pti_stop};
    struct Case
    {
        TIndexDestMsgTXPOCSGAG chosen;
        int item; // "Destinataire n° item + 1"
    };
    for (const Case &c : {Case{IMTP_sos_start, 0}, Case{IMTP_sos_stop, 0}, Case{IMTP_deadMan, 1}, Case{IMTP_downMan, 1},
                          Case{IMTP_pti_stop, 1}}) {
        SCOPED_TRACE(int(c.chosen));
        image().setSOSOk(true);
        image().setTempoDeadMan(30);
        image().setTempoDownMan(30);
        for (TIndexDestMsgTXPOCSGAG kind : {IMTP_sos_start, IMTP_sos_stop, IMTP_deadMan, IMTP_downMan, IMTP_pti_stop})
            image().setDestMsgTXPOCSGAG(kind, 255);
        image().setDestMsgTXPOCSGAG(IMTP_sos, 2);
        image().setDestMsgTXPOCSGAG(IMTP_pti, 4);
        page->initGrid();
        const QPoint cell = kindCell(c.chosen);
        ASSERT_TRUE(page->openKitEditor(cell.x(), cell.y()));
        page->valuesListBox->setItemIndex(c.item);
        page->valuesListBox->OnClick(page->valuesListBox);
        for (TIndexDestMsgTXPOCSGAG kind : sosKinds)
            EXPECT_EQ(image().getDestMsgTXPOCSGAG(kind), kind == c.chosen ? c.item : 2) << kind;
        for (TIndexDestMsgTXPOCSGAG kind : loneWorkerKinds)
            EXPECT_EQ(image().getDestMsgTXPOCSGAG(kind), kind == c.chosen ? c.item : 4) << kind;
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos), image().getDestMsgTXPOCSGAG(IMTP_sos_start));
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_pti), image().getDestMsgTXPOCSGAG(IMTP_pti_stop));
    }
}

// A look is no change: the name editor closed unedited by Enter or by
// Escape, the battery kind's list choosing the recipient it shows, store
// nothing, not even the fall-backs a write-back would store, and leave the
// personalisation unmodified; the next change stores them with it.
TEST_F(RecipientsPageTest, ALookStoresNothingAndTheNextChangeStoresTheFallBacks)
{
    struct Ending
    {
        const char *what;
        std::function<void(RecipientsPage &, QPoint battery)> end;
    };
    const std::vector<Ending> endings = {
        {"Enter", [](RecipientsPage &p, QPoint) {
             ASSERT_TRUE(p.openKitEditor(TStringGridFrame::recordCol(0), p.rowOf("name")));
             press(p.textEditor, Qt::Key_Return);
         }},
        {"Escape", [](RecipientsPage &p, QPoint) {
             ASSERT_TRUE(p.openKitEditor(TStringGridFrame::recordCol(0), p.rowOf("name")));
             press(p.textEditor, Qt::Key_Escape);
         }},
        {"the shown recipient chosen", [](RecipientsPage &p, QPoint battery) {
             ASSERT_TRUE(p.openKitEditor(battery.x(), battery.y()));
             p.valuesListBox->setItemIndex(1);
             p.valuesListBox->OnClick(p.valuesListBox);
         }},
    };
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.what);
        image().setSOSOk(true);
        image().setTXPOCSAG_Msg(2, 1);
        image().setDestMsgTXPOCSGAG(IMTP_batt, 1);
        image().setDestMsgTXPOCSGAG(IMTP_sos_start, 255);
        image().setDestMsgTXPOCSGAG(IMTP_sos_stop, 255);
        image().setDestMsgTXPOCSGAG(IMTP_sos, 2);
        setDest(0, "UN", 1000);
        page->initGrid();
        host.setPersoModified(false);
        ending.end(*page, kindCell(IMTP_batt));
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos_start), 255);
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos_stop), 255);
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_batt), 1);
        EXPECT_FALSE(host.persoModified());
        // A name typed: the page is written back whole.
        ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(0), page->rowOf("name")));
        page->textEditor->setText(QStringLiteral("DEUX"));
        press(page->textEditor, Qt::Key_Return);
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos_start), 2);
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_sos_stop), 2);
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_batt), 1);
        EXPECT_TRUE(host.persoModified());
        host.setPersoModified(false);
    }
}

// The RIC editor takes only a RIC the pager accepts: not the two blocks
// whose address codeword is an idle or synchronisation codeword.
TEST_F(RecipientsPageTest, TheRicEditorRefusesTheExcludedBlocks)
{
    setDest(1, "DEUX", 1001);
    page->initGrid();
    struct Case
    {
        const char *typed;
        bool ok;
    };
    for (const Case &c : {Case{"2007664", false}, Case{"2007671", false}, Case{"2045056", false},
                          Case{"2045063", false}, Case{"7", false}, Case{"2097144", false}, Case{"2007663", true},
                          Case{"2007672", true}, Case{"8", true}}) {
        SCOPED_TRACE(c.typed);
        setDest(1, "DEUX", 1001);
        page->initGrid();
        ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("ric")));
        page->textEditor->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(page->textEditor->textOk(), c.ok);
        EXPECT_EQ(page->textEditor->toolTip(), c.ok ? QString() : getApplicationString(56));
        press(page->textEditor, Qt::Key_Return);
        EXPECT_EQ(std::uint32_t(TTXPocsagRecipientsFrame::dest(image(), 1).ric),
                  c.ok ? QByteArray(c.typed).toUInt() : 1001u);
    }
}

// The spacing row takes one line in English, one and a half elsewhere.
TEST_F(RecipientsPageTest, SpacingRowHeightFollowsTheLanguage)
{
    const int normal = page->Grid->DefaultRowHeight();
    for (const bool english : {false, true}) {
        host.english = english;
        page->initGrid();
        EXPECT_EQ(page->Grid->RowHeights(row("channelSpacing")), english ? normal : normal * 3 / 2) << english;
        EXPECT_EQ(page->Grid->RowHeights(row("kindsHeader1")), normal * 3 / 2) << english;
    }
}

TEST_F(RecipientsPageTest, AKindInUseNeedsANamedRecipient)
{
    page->initGrid();
    const QPoint batt = kindCell(IMTP_batt);
    EXPECT_TRUE(page->isRecordCellDisabled(batt.x(), batt.y())) << "no low-battery message";

    // The low-battery message set, its recipient unnamed.
    image().setTXPOCSAG_Msg(2, 0);
    image().setDestMsgTXPOCSGAG(IMTP_batt, 1);
    page->initGrid();
    EXPECT_FALSE(page->isRecordCellDisabled(batt.x(), batt.y()));
    EXPECT_EQ(page->Grid->Cells(batt.x(), batt.y()), recipientTitle(1));
    EXPECT_FALSE(page->testParams());
    EXPECT_TRUE(page->isCellInError(batt.x(), batt.y()));
    EXPECT_EQ(page->GridShowHint(batt.x(), batt.y()), getApplicationString(290));
    EXPECT_FALSE(page->testParamDestMsgTXPOCSGAG(IMTP_batt, true));
    EXPECT_EQ(host.groupReports.back(), std::make_pair(TreeGroup::veskTX, false));

    // A value above 5 names no recipient.
    image().setDestMsgTXPOCSGAG(IMTP_batt, 200);
    EXPECT_FALSE(page->testParamDestMsgTXPOCSGAG(IMTP_batt, false));

    // Choosing the named recipient clears it.
    page->initGrid();
    ASSERT_TRUE(page->openKitEditor(batt.x(), batt.y()));
    page->valuesListBox->setItemIndex(0);
    page->valuesListBox->OnClick(page->valuesListBox);
    EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_batt), 0);
    EXPECT_FALSE(page->isCellInError(batt.x(), batt.y()));
    EXPECT_TRUE(page->testParams());
    EXPECT_TRUE(page->testParamDestMsgTXPOCSGAG(IMTP_sos, true)) << "IMTP_sos has no cell and always passes";
}

// A kind whose value is 5 or more names no recipient: its cell shows
// nothing, and a write-back of the page keeps the stored value.
TEST_F(RecipientsPageTest, AKindBeyondTheRecipientsShowsNothingAndIsKept)
{
    image().setTXPOCSAG_Msg(2, 0);
    for (quint8 stored : {quint8(5), quint8(255)}) {
        SCOPED_TRACE(int(stored));
        image().setDestMsgTXPOCSGAG(IMTP_batt, stored);
        page->initGrid();
        const QPoint batt = kindCell(IMTP_batt);
        ASSERT_FALSE(page->isRecordCellDisabled(batt.x(), batt.y()));
        EXPECT_TRUE(page->Grid->Cells(batt.x(), batt.y()).isEmpty());
        // An edit elsewhere on the page writes the kinds back.
        renameFirstRecipient();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(image().getDestMsgTXPOCSGAG(IMTP_batt), stored);
        EXPECT_TRUE(page->Grid->Cells(batt.x(), batt.y()).isEmpty());
    }
}

TEST_F(RecipientsPageTest, SosAloneIsNeverMarked)
{
    image().setSOSOk(true);
    for (TIndexDestMsgTXPOCSGAG kind : {IMTP_sos_start, IMTP_sos_stop, IMTP_sos})
        image().setDestMsgTXPOCSGAG(kind, 3); // an unnamed recipient
    page->initGrid();
    for (TIndexDestMsgTXPOCSGAG kind : {IMTP_sos_start, IMTP_sos_stop}) {
        const QPoint c = kindCell(kind);
        EXPECT_FALSE(page->isRecordCellDisabled(c.x(), c.y()));
        EXPECT_FALSE(page->isCellInError(c.x(), c.y()));
    }
    EXPECT_TRUE(page->testParams());
    // Once another transmitted message is in use, the SOS kinds are tested.
    image().setAutomaticACK(true);
    EXPECT_FALSE(page->testParams());
    const QPoint start = kindCell(IMTP_sos_start);
    EXPECT_TRUE(page->isCellInError(start.x(), start.y()));
}

// A bold line closes the value cells of the power row and of the first
// recipients row, above each caption row; the other rows keep the grid's
// thin grey line.
TEST_F(RecipientsPageTest, BoldLinesAboveTheCaptionRows)
{
    page->initGrid();
    TJOVStringGrid &grid = *page->Grid;
    const QImage shot = grid.viewport()->grab().toImage();
    const auto darkUnder = [&](const char *name) {
        const QRect cell = grid.CellRect(TStringGridFrame::recordCol(0), page->rowOf(name));
        int dark = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            dark += qGray(shot.pixel(x, cell.bottom() + 1)) < 0x50;
        return dark * 2 > cell.width();
    };
    EXPECT_TRUE(darkUnder("power"));
    EXPECT_TRUE(darkUnder("kinds1"));
    EXPECT_FALSE(darkUnder("ric"));
    EXPECT_FALSE(darkUnder("frequency"));
}

// The two-line rows (the "no specific spacing" picture and text, the
// message-kind captions) keep their height when a written value refills
// the page, not only after the first fill.
TEST_F(RecipientsPageTest, TallRowsKeepTheirHeightAfterAWrite)
{
    page->initGrid();
    const int tall = page->Grid->DefaultRowHeight() * 3 / 2;
    const char *tallRows[] = {"channelSpacing", "kindsHeader1", "kindsHeader2"};
    for (const char *name : tallRows)
        EXPECT_EQ(page->Grid->RowHeights(row(name)), tall) << name << " after the fill";
    ASSERT_TRUE(page->openKitEditor(TStringGridFrame::recordCol(1), row("name")));
    page->textEditor->setText(QStringLiteral("XYZ"));
    press(page->textEditor, Qt::Key_Return);
    ASSERT_EQ(TTXPocsagRecipientsFrame::dest(image(), 1).name.bytes(), QByteArray("XYZ"));
    for (const char *name : tallRows)
        EXPECT_EQ(page->Grid->RowHeights(row(name)), tall) << name << " after a write";
}

// A stored frequency of 0 is shown as "0 MHz", and fails on a named
// recipient.
TEST_F(RecipientsPageTest, AZeroFrequencyIsShownWithItsUnit)
{
    setDest(0, "DEST", 777201, 0);
    page->initGrid();
    EXPECT_EQ(cell("frequency", 0), QStringLiteral("0 MHz"));
    EXPECT_TRUE(marked("frequency", 0));
}

// The recipients' lists: texts in 13-pixel lines, the spacing list (its
// first item a picture) in 16-pixel ones; the 19 power levels 252 pixels
// high, inside the grid.
TEST_F(RecipientsPageTest, ListsKeepTheirItemHeightsAndStayInTheGrid)
{
    setDest(0, "UN", 1000);
    page->initGrid();
    struct Case
    {
        const char *row;
        int itemHeight;
    };
    for (const Case &c : {Case{"subAddress", 13}, Case{"speed", 13}, Case{"channelSpacing", 16}, Case{"power", 13}}) {
        SCOPED_TRACE(c.row);
        radiotest::expectListOfCell(*page, TStringGridFrame::recordCol(0), page->rowOf(c.row), c.itemHeight);
    }
}
