// The SOS and lone-worker transmitter messages page: which rows SOS and the
// lone-worker delays enable and require, the pre-alert's limits, the texts'
// characters and lengths, the rows the fire-brigade mode hides and what a
// write asks of the recipients page.
#include "pages/radio/TXVeskSOS_PTIFrame.h"

#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "services/switches.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <gtest/gtest.h>

using jovtest::FakePageHost;
using jovtest::TreeGroup;

JOV_PAGE_SWEEP(TTXVeskSOS_PTIFrame)

namespace {

// Each test sets its values straight in the image and then calls show(), because a value set that
// way reaches the cells only when the grid is filled again. Changes made through the page, by
// click() or an editor, need no further show().
struct SosPtiRig
{
    explicit SosPtiRig(TSoftMode model = SMVorloVesk) : host(model)
    {
        // The labels are put in the host before the page is created, so they are there whenever
        // the page asks for them. They belong to another page, GPRSGridFrame, and are expected
        // again in column 0 of this one.
        host.otherPageLabels[{"GPRSGridFrame", "sos"}] = QStringLiteral("SOS");
        host.otherPageLabels[{"GPRSGridFrame", "sosAllowed"}] = QStringLiteral("Autorisé");
        host.otherPageLabels[{"GPRSGridFrame", "sosSilent"}] = QStringLiteral("Silencieux");
        page.reset(TTXVeskSOS_PTIFrame::createTXVeskSOS_PTIFrame(host, nullptr));
        page->resize(900, 700);
        page->show();
    }
    TVorloE2P &image() { return *host.image; }
    void show() { page->initGrid(); }
    int row(const char *name) const
    {
        // EXPECT_GE only records the failure, so an unknown name is reported but the test goes on
        // with a negative row. ASSERT_GE cannot be used here, since it needs a function returning
        // void.
        const int r = page->rowOf(name);
        EXPECT_GE(r, 0) << name;
        return r;
    }
    QString cell(const char *name) const { return page->Grid->Cells(1, row(name)); }
    bool marked(const char *name) const { return page->isCellInError(1, row(name)); }
    bool disabled(const char *name) const { return page->isRowDisabled(row(name)); }
    // A hidden row stays in the grid with height 0, so row() still finds it and its other states
    // can still be read.
    bool shown(const char *name) const { return page->Grid->RowHeights(row(name)) > 0; }
    // On an on/off row such as "sosAllowed", opening the editor toggles the value at once. The
    // result of openKitEditor is dropped, so tests that need an editor to be open call it
    // themselves under ASSERT_TRUE.
    void click(const char *name) { page->openKitEditor(1, row(name)); }

    // Declared before the page so that it is destroyed after it: the page is created with a
    // reference to this host.
    FakePageHost host;
    std::unique_ptr<TTXVeskSOS_PTIFrame> page;
};

} // namespace

TEST(SosPtiPage, LabelsOfTheDataNetworkPage)
{
    SosPtiRig rig;
    rig.show();
    EXPECT_EQ(rig.page->Grid->Cells(0, rig.row("sos")), QStringLiteral("SOS"));
    EXPECT_EQ(rig.page->Grid->Cells(0, rig.row("sosAllowed")), QStringLiteral("Autorisé"));
    EXPECT_EQ(rig.page->Grid->Cells(0, rig.row("sosSilent")), QStringLiteral("Silencieux"));
    EXPECT_EQ(rig.page->Grid->Cells(0, rig.row("sosStart")),
              getApplicationString(176) + " (" + getApplicationString(264) + ")");
}

TEST(SosPtiPage, SosAllowedEnablesAndRequiresItsStartText)
{
    SosPtiRig rig;
    // Both lone-worker delays are 0 and the pre-alert of 10 is within its limits, so with SOS off
    // the empty texts are exempt and testParams() passes. Switching SOS on is then the one change
    // that can make it fail.
    rig.image().setSOSOk(false);
    rig.image().setTempoPreAlertSOS(10);
    rig.image().setStartSOSMsg(QByteArray());
    rig.image().setStopSOSMsg(QByteArray());
    rig.image().setTempoDeadMan(0);
    rig.image().setTempoDownMan(0);
    rig.show();
    for (const char *name : {"sosSilent", "preAlert", "sosStart", "sosStop"})
        EXPECT_TRUE(rig.disabled(name)) << name;
    EXPECT_FALSE(rig.marked("sosStart"));
    EXPECT_TRUE(rig.page->testParams());

    // No show() follows: the write itself must enable the four rows and mark the empty start text.
    rig.click("sosAllowed");
    EXPECT_TRUE(rig.image().SOSOk());
    EXPECT_TRUE(rig.host.persoModified());
    for (const char *name : {"sosSilent", "preAlert", "sosStart", "sosStop"})
        EXPECT_FALSE(rig.disabled(name)) << name;
    EXPECT_TRUE(rig.marked("sosStart"));
    EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, 1, rig.row("sosStart")), getApplicationString(65));
    EXPECT_FALSE(rig.marked("sosStop")) << "the stop text is never required";
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_EQ(rig.host.groupReports.back(), std::pair(TreeGroup::veskTX, false));
    EXPECT_GT(rig.host.veskKbdTests, 0);

    // After the write, the SOS and lone-worker recipients were checked.
    bool sosStartChecked = false;
    // The whole list is searched, since the order and number of the checks are not what is tested
    // here. One request for IMTP_sos_start is enough, whatever its second value.
    for (const auto &[kind, update] : rig.host.destMsgChecks)
        sosStartChecked = sosStartChecked || kind == IMTP_sos_start;
    EXPECT_TRUE(sosStartChecked);
}

TEST(SosPtiPage, LoneWorkerDelaysDecideTheRequiredTexts)
{
    SosPtiRig rig;
    // One delay of 30 and one of 0 separate the two start texts: the first is enabled and
    // required, the second greyed. The common stop text is enabled by a single running delay, yet
    // may stay empty.
    rig.image().setTempoDeadMan(30);
    rig.image().setTempoDownMan(0);
    rig.image().setStartDeadManMsg(QByteArray());
    rig.image().setStartDownManMsg(QByteArray());
    rig.image().setStopPTIMsg(QByteArray());
    rig.show();
    EXPECT_FALSE(rig.disabled("deadManStart"));
    EXPECT_TRUE(rig.marked("deadManStart"));
    EXPECT_TRUE(rig.disabled("downManStart"));
    EXPECT_FALSE(rig.disabled("lonerStop"));
    EXPECT_FALSE(rig.marked("lonerStop"));

    // Hidden by the fire-brigade mode, the rows are still checked.
    SosPtiRig firemen;
    // The mode is set before the grid is filled, which is when the rows get their heights.
    firemen.host.globals[goFrenchFiremen] = true;
    firemen.image().setTempoDeadMan(30);
    firemen.image().setStartDeadManMsg(QByteArray());
    firemen.show();
    EXPECT_FALSE(firemen.shown("deadManStart"));
    EXPECT_FALSE(firemen.shown("lonerHeader"));
    EXPECT_FALSE(firemen.page->testParams());
    QStringList search;
    // The search list must not offer a label whose row the user cannot see, although testParams()
    // still fails on the hidden empty text.
    firemen.page->initStringlistForTextSearch(search);
    EXPECT_FALSE(search.contains(getApplicationString(262)));
}

TEST(SosPtiPage, PreAlertOutsideItsLimitsIsRefusedAndKept)
{
    SosPtiRig rig;
    rig.image().setSOSOk(true);
    rig.image().setTempoPreAlertSOS(10);
    rig.show();
    // Both ways of leaving the editor are tried with 61, one above the maximum of 60. Return must
    // refuse to store it and Escape must drop it, so the image and the cell show 10 after either
    // key.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("preAlert")));
        rig.page->textEditor->setText(QStringLiteral("61"));
        EXPECT_FALSE(rig.page->textEditor->textOk());
        EXPECT_EQ(rig.page->textEditor->toolTip(),
                  formatText(getApplicationString(55), {qint64(0), qint64(60), QString(), QString()}));
        jovtest::keyTo(rig.page->textEditor, key);
        EXPECT_EQ(rig.image().tempoPreAlertSOS(), 10);
        EXPECT_EQ(rig.cell("preAlert"), QStringLiteral("10"));
    }
    // A stored value outside the limits is shown and marked.
    rig.image().setTempoPreAlertSOS(61);
    rig.show();
    EXPECT_EQ(rig.cell("preAlert"), QStringLiteral("61"));
    EXPECT_TRUE(rig.marked("preAlert"));
    // Filling the grid only reads the image; it must not bring 61 down to 60.
    EXPECT_EQ(rig.image().tempoPreAlertSOS(), 61);
}

// The pre-alert's seconds stand in the value cell ("10 s"), centred; the
// page has no unit column.
TEST(SosPtiPage, PreAlertShowsItsSecondsInTheValueCell)
{
    SosPtiRig rig;
    // SOS must be on, because a greyed row draws nothing and there would be no ink to measure.
    rig.image().setSOSOk(true);
    rig.image().setTempoPreAlertSOS(10);
    rig.show();
    EXPECT_LE(rig.page->Grid->ColWidths(2), 0);
    const auto [first, last] = jovtest::inkColumns(*rig.page, 1, rig.row("preAlert"));
    ASSERT_GE(first, 0);
    const QFontMetrics metrics(rig.page->Grid->font());
    EXPECT_NEAR(last - first + 1, metrics.boundingRect(QStringLiteral("10 s")).width(), 3);
    // The blank columns on both sides are compared. In a cell 450 wide with ink from 210 to 239,
    // the left margin is 210 and the right one 450 - 1 - 239 = 210.
    EXPECT_NEAR(first, rig.page->Grid->ColWidths(1) - 1 - last, 4) << "centred";
}

TEST(SosPtiPage, TextsTakeOnlyTheTransmittersCharacters)
{
    SosPtiRig rig;
    rig.image().setSOSOk(true);
    rig.show();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("sosStart")));
    // The editor is emptied first, so that text already stored does not mix with the typed
    // characters.
    rig.page->textEditor->setText(QString());
    jovtest::typeTo(rig.page->textEditor, QStringLiteral("Aé~B"));
    // Of the four characters typed, é (233) lies above 127 and is dropped, while ~ (126) is still
    // accepted.
    EXPECT_EQ(rig.page->textEditor->text(), QStringLiteral("A~B"));
    jovtest::keyTo(rig.page->textEditor, Qt::Key_Return);
    EXPECT_EQ(rig.image().startSOSMsg(), QByteArray("A~B"));
    EXPECT_EQ(rig.page->rowDef("sosStart")->value.maxLength, 40);

}

// A stored text the editor would not take (a character outside 32..127) is
// shown as it stands, unmarked, on every text row, and kept.
TEST(SosPtiPage, AnyStoredTextIsAccepted)
{
    using Setter = void (TVorloE2P::*)(const QByteArray &);
    using Getter = QByteArray (TVorloE2P::*)();
    // The setter and getter of a case reach the same text, so one loop body serves all the rows. A
    // Sigfox row uses the same pair as its ordinary counterpart: the two rows edit one stored
    // text.
    struct Case
    {
        TSoftMode model;
        const char *row;
        Setter set;
        Getter get;
        QByteArray text;
    };
    const QByteArray accented("Fin \xE9");
    // The hexadecimal escape ends at y, which is not a hexadecimal digit, so this is three bytes:
    // x, 1 and y.
    const QByteArray control("x\x01y");
    const Case cases[] = {
        {SMVorloVesk, "sosStart", &TVorloE2P::setStartSOSMsg, &TVorloE2P::startSOSMsg, accented},
        {SMVorloVesk, "sosStop", &TVorloE2P::setStopSOSMsg, &TVorloE2P::stopSOSMsg, accented},
        {SMVorloVesk, "sosStop", &TVorloE2P::setStopSOSMsg, &TVorloE2P::stopSOSMsg, control},
        {SMVorloVesk, "deadManStart", &TVorloE2P::setStartDeadManMsg, &TVorloE2P::startDeadManMsg, accented},
        {SMVorloVesk, "downManStart", &TVorloE2P::setStartDownManMsg, &TVorloE2P::startDownManMsg, accented},
        {SMVorloVesk, "lonerStop", &TVorloE2P::setStopPTIMsg, &TVorloE2P::stopPTIMsg, accented},
        {SMVorloVeskSFX, "sosStopSigfox", &TVorloE2P::setStopSOSMsg, &TVorloE2P::stopSOSMsg, accented},
        {SMVorloVeskSFX, "sosStartSigfox", &TVorloE2P::setStartSOSMsg, &TVorloE2P::startSOSMsg, control},
        {SMVorloVeskSFX, "lonerStopSigfox", &TVorloE2P::setStopPTIMsg, &TVorloE2P::stopPTIMsg, control},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.text.toStdString());
        SosPtiRig rig(c.model);
        // SOS and both delays are in use and the required texts are filled, so testParams()
        // depends on the case's text alone. That text is set last; set earlier, "ALARME" or "PTI"
        // would overwrite it in the start-text cases.
        rig.image().setSOSOk(true);
        rig.image().setStartSOSMsg(QByteArray("ALARME"));
        rig.image().setTempoDeadMan(30);
        rig.image().setTempoDownMan(30);
        rig.image().setStartDeadManMsg(QByteArray("PTI"));
        rig.image().setStartDownManMsg(QByteArray("PTI"));
        (rig.image().*c.set)(c.text);
        rig.show();
        // Latin-1 maps each byte to the character of the same number, so 0xE9 is expected as é and
        // the control byte 1 as character 1.
        EXPECT_EQ(rig.cell(c.row), QString::fromLatin1(c.text));
        EXPECT_FALSE(rig.marked(c.row));
        EXPECT_TRUE(rig.page->testParams());
        // After an edit the page is filled and checked again: still unmarked.
        rig.page->writeBackUnedited();
        EXPECT_FALSE(rig.marked(c.row));
        // The bytes are compared after the write-back, which must not have filtered or converted
        // them.
        EXPECT_EQ((rig.image().*c.get)(), c.text);
    }
}

TEST(SosPtiPage, SigfoxModelsHaveShortCentredTexts)
{
    SosPtiRig rig(SMVorloVesk2SFX);
    rig.show();
    // The model chooses which of the two rows for the start text is visible: the ordinary one
    // takes 40 characters, the Sigfox one 12.
    EXPECT_FALSE(rig.shown("sosStart"));
    ASSERT_TRUE(rig.shown("sosStartSigfox"));
    EXPECT_EQ(rig.page->rowDef("sosStartSigfox")->value.maxLength, 12);
    EXPECT_EQ(rig.page->Grid->ColWidths(1), 135);
}

// An empty text that may stay empty shows the editor's help in grey; a
// greyed row shows nothing.
TEST(SosPtiPage, AnEmptyTextShowsTheHelpInGrey)
{
    SosPtiRig rig;
    rig.image().setSOSOk(true);
    rig.image().setStopSOSMsg(QByteArray());
    rig.image().setStartSOSMsg(QByteArray("ALARME"));
    rig.show();
    // The row must be neither greyed nor marked, otherwise the colours counted below would not be
    // those of the help text.
    ASSERT_FALSE(rig.disabled("sosStop"));
    ASSERT_FALSE(rig.marked("sosStop"));
    const jovtest::Ink empty = jovtest::inkOf(*rig.page, rig.row("sosStop"));
    EXPECT_GT(empty.gray, 0);
    EXPECT_EQ(empty.dark, 0);
    // The filled start text serves as the counter-check: it shows that inkOf does find dark ink,
    // so the zero above means something.
    EXPECT_GT(jovtest::inkOf(*rig.page, rig.row("sosStart")).dark, 0);
}
