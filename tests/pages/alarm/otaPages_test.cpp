// The over-the-air lock and block pages on real images: where they exist,
// the commands' length rule in the editor and in the check, the
// time-change rows and their marks, and the blocked-screen lines stored
// padded with spaces.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/pagerLetters.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/alarm/OtaFunctionsFrame.h"
#include "pages/base/headerPicture.h"
#include "pages/alarm/disabledPagerFrame.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"
#include "texts/typeTexts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <string>

using namespace jov::pages;
using jovtest::FakePageHost;
using jovtest::TreeGroup;

namespace {

template <class Page>
struct OtaRig
{
    explicit OtaRig(TSoftMode model, bool germanOTA = false) : host(model)
    {
        host.flags[TFeatureFlag::specialGermanOTA] = germanOTA;
        page.reset(TStringGridFrame::create<Page>(host, nullptr));
        page->resize(900, 600);
        page->show();
    }
    void show() { page->initGrid(); }
    bool exists() { return page->pageShown({*host.image, host, host.image->softMode()}); }
    int row(const char *name) const
    {
        const int r = page->rowOf(name);
        EXPECT_GE(r, 0) << name;
        return r;
    }
    bool shown(const char *name) const { return page->Grid->RowHeights(row(name)) > 0; }
    QString cell(const char *name) const { return page->Grid->Cells(1, row(name)); }
    bool disabled(const char *name) const { return page->isRowDisabled(row(name)); }
    bool marked(const char *name) const { return page->isCellMarked(1, row(name)); }
    // Types a text into the row's editor and closes it as Enter does:
    // whether the editor took the text.
    bool type(const char *name, const QString &text)
    {
        EXPECT_TRUE(page->openKitEditor(1, row(name))) << name;
        page->textEditor->setText(text);
        const bool ok = page->textEditor->textOk();
        page->hideActiveCtrl();
        return ok;
    }
    FakePageHost host;
    std::unique_ptr<Page> page;
};

using LockRig = OtaRig<TOtaFunctionsFrame>;
using BlockRig = OtaRig<TdisabledPagerFrame>;

} // namespace

TEST(OtaPages, WhereThePagesExist)
{
    struct Case
    {
        TSoftMode model;
        bool germanOTA;
        bool lock;
        bool block;
    };
    const Case cases[] = {
        {SMVorloIOT, false, true, true},        {SMVorloIOTlite, false, true, true},
        {SMVorloIOTFlex, false, true, true},    {SMVorloliteFlex, false, false, true},
        {SMVorloWP128, false, false, false},    {SMVorloWP128, true, true, false},
        {SMVorloWPr2, false, false, false},     {SMVorloWPr3, true, true, false},
        {SMVorloWP128r3, false, false, false},  {SMVorloButton, true, false, false},
        {SMVorlo3_128ti, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.model)) + (c.germanOTA ? " with specialGermanOTA" : ""));
        LockRig lock(c.model, c.germanOTA);
        BlockRig block(c.model, c.germanOTA);
        EXPECT_EQ(lock.exists(), c.lock);
        EXPECT_EQ(block.exists(), c.block);
    }
}

TEST(OtaPages, IotLockPageEditsTheTimeRowsAlone)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTlite, SMVorloIOTFlex}) {
        SCOPED_TRACE(int(model));
        LockRig rig(model);
        rig.host.image->setOTAcmdEnabled("SHORT");
        rig.host.image->setOTAcmdDisabled("0123456789ABCDEF");
        rig.host.image->setOTABlockedMsg(QByteArray("LINE ONE").leftJustified(96, ' '));
        rig.host.image->setOTAcmdTimeCheck(false);
        rig.host.image->setOTAcmdTimeDeviat(30);
        rig.host.image->setOTAcmdTimeMelody(2);
        rig.host.image->setOTAcmdTimeTempo(10);
        const QByteArray unlock = rig.host.image->OTAcmdEnabled();
        const QByteArray screen = rig.host.image->OTABlockedMsg();
        rig.show();
        for (const char *name : {"lockHeader", "unlockCommand", "lockCommand", "screenLine1", "screenLine2"})
            EXPECT_FALSE(rig.shown(name)) << name;
        // The short command belongs to the block page: not checked here.
        EXPECT_TRUE(rig.page->testParams());

        rig.page->openKitEditor(1, rig.row("timeCheck"));
        ASSERT_TRUE(rig.host.image->OTAcmdTimeCheck());
        EXPECT_TRUE(rig.type("deviation", QStringLiteral("45")));
        EXPECT_EQ(rig.host.image->OTAcmdTimeDeviat(), 45);
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("melody")));
        rig.page->valuesListBox->setItemIndex(7);
        rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
        EXPECT_EQ(rig.host.image->OTAcmdTimeMelody(), 7);
        EXPECT_TRUE(rig.type("ringDuration", QStringLiteral("20")));
        EXPECT_EQ(rig.host.image->OTAcmdTimeTempo(), 20);

        EXPECT_EQ(rig.host.image->OTAcmdEnabled(), unlock);
        EXPECT_EQ(rig.host.image->OTAcmdDisabled(), QByteArray("0123456789ABCDEF"));
        EXPECT_EQ(rig.host.image->OTABlockedMsg(), screen);
    }
}

// The lock page shown with the time check off over set time values.
static void untickTimeCheck(LockRig &rig)
{
    rig.host.image->setOTAcmdTimeCheck(false);
    rig.host.image->setOTAcmdTimeDeviat(30);
    rig.host.image->setOTAcmdTimeMelody(3);
    rig.host.image->setOTAcmdTimeTempo(10);
    rig.show();
}

TEST(OtaPages, TimeRowsFollowTheCheckAndTheMelody)
{
    LockRig rig(SMVorloIOT);
    untickTimeCheck(rig);
    for (const char *name : {"deviation", "melody", "ringDuration"}) {
        EXPECT_TRUE(rig.disabled(name)) << name;
        EXPECT_FALSE(rig.page->openKitEditor(1, rig.row(name))) << name;
    }
    rig.page->openKitEditor(1, rig.row("timeCheck"));
    EXPECT_FALSE(rig.disabled("ringDuration"));
    // "Silence": no ring duration.
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row("melody")));
    EXPECT_EQ(rig.page->valuesListBox->item(0)->text(), numSonTexts[0]);
    rig.page->valuesListBox->setItemIndex(0);
    rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
    EXPECT_EQ(rig.host.image->OTAcmdTimeMelody(), 0);
    EXPECT_TRUE(rig.disabled("ringDuration"));
    EXPECT_FALSE(rig.disabled("deviation"));
}

// A greyed time row shows nothing; ticked on, its value shows.
TEST(OtaPages, GreyedTimeRowsShowNoValue)
{
    LockRig rig(SMVorloIOT);
    untickTimeCheck(rig);
    for (const char *name : {"deviation", "melody", "ringDuration"})
        EXPECT_EQ(jovtest::inkOf(*rig.page, rig.row(name)).dark, 0) << name;
    rig.page->openKitEditor(1, rig.row("timeCheck"));
    for (const char *name : {"deviation", "melody", "ringDuration"})
        EXPECT_GT(jovtest::inkOf(*rig.page, rig.row(name)).dark, 0) << name;
}

TEST(OtaPages, TimeValueMarksStayWhileTheCheckIsOff)
{
    LockRig rig(SMVorloIOT);
    rig.host.image->setOTAcmdTimeCheck(true);
    rig.host.image->setOTAcmdTimeDeviat(5);
    rig.host.image->setOTAcmdTimeMelody(3);
    rig.host.image->setOTAcmdTimeTempo(10);
    rig.show();
    EXPECT_TRUE(rig.marked("deviation"));
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::config, false));

    // Switched off: not checked, the row greyed; its mark stays as it was
    // but counts nowhere (nor in the page's tree node).
    rig.page->openKitEditor(1, rig.row("timeCheck"));
    EXPECT_TRUE(rig.disabled("deviation"));
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_EQ(rig.host.groupReports.back(), std::make_pair(TreeGroup::config, true));
    EXPECT_TRUE(rig.marked("deviation"));
    EXPECT_TRUE(jovtest::markedCells(*rig.page).empty());

    // On again: marked and failing until corrected.
    rig.page->openKitEditor(1, rig.row("timeCheck"));
    EXPECT_TRUE(rig.marked("deviation"));
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_FALSE(rig.type("deviation", QStringLiteral("9")));
    EXPECT_EQ(rig.host.image->OTAcmdTimeDeviat(), 5);
    EXPECT_TRUE(rig.type("deviation", QStringLiteral("10")));
    EXPECT_FALSE(rig.marked("deviation"));
    EXPECT_TRUE(rig.page->testParams());
}

// The page check judges the time rows while the time-change check is on:
// a value read from a file is marked or cleared by the check alone (as
// after a pager read), the melody without a hint.
TEST(OtaPages, PageCheckMarksTheTimeRows)
{
    LockRig rig(SMVorloIOT);
    rig.host.image->setOTAcmdTimeCheck(true);
    rig.host.image->setOTAcmdTimeDeviat(30);
    rig.host.image->setOTAcmdTimeMelody(3);
    rig.host.image->setOTAcmdTimeTempo(10);
    rig.show();
    EXPECT_TRUE(rig.page->testParams());
    rig.host.image->setOTAcmdTimeDeviat(121);
    rig.host.image->setOTAcmdTimeMelody(22);
    rig.host.image->setOTAcmdTimeTempo(0);
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_TRUE(rig.marked("deviation"));
    EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, 1, rig.row("deviation")),
              formatText(getApplicationString(55), {qint64(10), qint64(120), QString(), QString()}));
    EXPECT_TRUE(rig.marked("melody"));
    EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, 1, rig.row("melody")), QString());
    EXPECT_TRUE(rig.marked("ringDuration"));
    rig.host.image->setOTAcmdTimeDeviat(60);
    rig.host.image->setOTAcmdTimeMelody(0);
    rig.host.image->setOTAcmdTimeTempo(1);
    EXPECT_TRUE(rig.page->testParams());
    for (const char *name : {"deviation", "melody", "ringDuration"})
        EXPECT_FALSE(rig.marked(name)) << name;
}

TEST(OtaPages, MelodyAboveTheTonesFailsWhileChecked)
{
    LockRig rig(SMVorloIOT);
    rig.host.image->setOTAcmdTimeCheck(true);
    rig.host.image->setOTAcmdTimeDeviat(30);
    rig.host.image->setOTAcmdTimeMelody(22);
    rig.host.image->setOTAcmdTimeTempo(10);
    rig.show();
    EXPECT_TRUE(rig.marked("melody"));
    EXPECT_FALSE(rig.page->testParams());
    rig.host.image->setOTAcmdTimeCheck(false);
    EXPECT_TRUE(rig.page->testParams());
}

TEST(OtaPages, CommandsAreEmptyOrSixteenCharacters)
{
    const QString sixteen = QStringLiteral("ABCDEFGHIJKLMNOP");
    // The lock page of model 4 and the block page of model 24.
    LockRig lock(SMVorloWP128, true);
    BlockRig block(SMVorloIOT);
    for (TStringGridFrame *page : {static_cast<TStringGridFrame *>(lock.page.get()), static_cast<TStringGridFrame *>(block.page.get())}) {
        FakePageHost &host = page == lock.page.get() ? lock.host : block.host;
        SCOPED_TRACE(page->objectName().toStdString());
        host.image->setOTAcmdEnabled("");
        page->initGrid();
        const int row = page->rowOf("unlockCommand");
        ASSERT_TRUE(page->openKitEditor(1, row));
        EXPECT_EQ(page->textEditor->MaxLength(), 16);
        // 15 characters: refused in the editor and dropped when it closes.
        page->textEditor->setText(sixteen.left(15));
        EXPECT_FALSE(page->textEditor->textOk());
        EXPECT_EQ(host.balloon, getApplicationString(56));
        page->hideActiveCtrl();
        EXPECT_EQ(host.image->OTAcmdEnabled(), QByteArray());
        EXPECT_TRUE(page->Grid->Cells(1, row).isEmpty());

        ASSERT_TRUE(page->openKitEditor(1, row));
        page->textEditor->setText(sixteen);
        EXPECT_TRUE(page->textEditor->textOk());
        page->hideActiveCtrl();
        EXPECT_EQ(host.image->OTAcmdEnabled(), sixteen.toLatin1());

        ASSERT_TRUE(page->openKitEditor(1, row));
        page->textEditor->setText(QString());
        page->hideActiveCtrl();
        EXPECT_EQ(host.image->OTAcmdEnabled(), QByteArray());

        // A short command read from a file is kept and marked.
        host.image->setOTAcmdDisabled("SHORT");
        page->initGrid();
        EXPECT_TRUE(page->isCellInError(1, page->rowOf("lockCommand")));
        EXPECT_EQ(host.groupReports.back(), std::make_pair(TreeGroup::config, false));
        EXPECT_EQ(host.image->OTAcmdDisabled(), QByteArray("SHORT"));
    }
}

TEST(OtaPages, LockPageScreenLinesOf21)
{
    LockRig rig(SMVorloWP128, true);
    rig.host.image->setOTABlockedMsg(QByteArray("The pager is blocked <------------------->"));
    rig.show();
    EXPECT_EQ(rig.cell("screenLine1"), QStringLiteral("The pager is blocked"));
    EXPECT_EQ(rig.cell("screenLine2"), QStringLiteral("<------------------->"));
    EXPECT_TRUE(rig.type("screenLine1", QStringLiteral("BLOQUE")));
    const QByteArray stored = rig.host.image->OTABlockedMsg();
    EXPECT_EQ(stored.left(21), QByteArray("BLOQUE").leftJustified(21, ' '));
    EXPECT_EQ(stored.mid(21), QByteArray("<------------------->"));
    // The second line is stored as typed.
    EXPECT_TRUE(rig.type("screenLine2", QStringLiteral("APPELER")));
    EXPECT_EQ(rig.host.image->OTABlockedMsg(), QByteArray("BLOQUE").leftJustified(21, ' ') + "APPELER");
    EXPECT_EQ(rig.cell("screenLine1"), QStringLiteral("BLOQUE"));
}

TEST(OtaPages, BlockPageScreenLinesOf16)
{
    BlockRig rig(SMVorloIOT);
    rig.host.image->setOTABlockedMsg(QByteArray());
    rig.show();
    EXPECT_TRUE(rig.type("screenLine2", QStringLiteral("APPAREIL")));
    EXPECT_TRUE(rig.type("screenLine4", QStringLiteral("BLOQUE")));
    const QByteArray stored = rig.host.image->OTABlockedMsg();
    ASSERT_EQ(stored.size(), 96);
    EXPECT_EQ(stored.mid(16, 16), QByteArray("APPAREIL        "));
    EXPECT_EQ(stored.mid(48, 16), QByteArray("BLOQUE          "));
    rig.show();
    EXPECT_EQ(rig.cell("screenLine2"), QStringLiteral("APPAREIL"));
    EXPECT_EQ(rig.cell("screenLine4"), QStringLiteral("BLOQUE"));
    EXPECT_TRUE(rig.cell("screenLine1").isEmpty());
}

// Every write-back of the block page stores the six lines, each padded to
// its 16 characters, whichever row was edited: a shorter stored text (the
// lines after the edited one included) becomes a screen of 96 characters.
TEST(OtaPages, BlockPageWriteBackStoresTheSixLinesPadded)
{
    struct Edit
    {
        const char *row;
        QString typed;
    };
    const Edit edits[] = {
        {"screenLine1", QStringLiteral("PREMIER")},
        {"screenLine6", QStringLiteral("FIN")},
        {"lockCommand", QStringLiteral("ABCDEFGHIJKLMNOP")},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.row);
        BlockRig rig(SMVorloIOT);
        rig.host.image->setOTABlockedMsg("UN              DEUX");
        rig.show();
        ASSERT_TRUE(rig.type(edit.row, edit.typed));
        const QByteArray stored = rig.host.image->OTABlockedMsg();
        ASSERT_EQ(stored.size(), 96);
        const QByteArray first = edit.row == std::string("screenLine1") ? QByteArray("PREMIER") : QByteArray("UN");
        EXPECT_EQ(stored.mid(0, 16), first.leftJustified(16, ' '));
        EXPECT_EQ(stored.mid(16, 16), QByteArray("DEUX").leftJustified(16, ' '));
        EXPECT_EQ(stored.mid(32, 48), QByteArray(48, ' '));
        const QByteArray last = edit.row == std::string("screenLine6") ? QByteArray("FIN") : QByteArray();
        EXPECT_EQ(stored.mid(80, 16), last.leftJustified(16, ' '));
    }
}

// The blocked-screen lines are texts of the pager's set: its 39 letters
// are typed, stored as their codes and shown again by the next fill,
// unmarked. A line holding codes the pager does not show is shown and kept
// unmarked: a bad command is the block page's only fault.
TEST(OtaPages, BlockPageLinesHoldThePagersLetters)
{
    BlockRig rig(SMVorloIOT);
    rig.host.image->setOTABlockedMsg(QByteArray());
    rig.show();
    const QString letters = jovtest::pagerLetters();
    const QByteArray codes = jovtest::pagerLetterCodes();
    const char *const lines[] = {"screenLine1", "screenLine2", "screenLine3"};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(lines[k]))) << lines[k];
        rig.page->textEditor->setText(QString());
        jovtest::typeTo(rig.page->textEditor, letters.mid(16 * k, 16));
        jovtest::keyTo(rig.page->textEditor, Qt::Key_Return);
    }
    EXPECT_EQ(rig.host.image->OTABlockedMsg().left(48), codes.leftJustified(48, ' '));
    rig.show();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rig.cell(lines[k]), letters.mid(16 * k, 16)) << lines[k];
        EXPECT_FALSE(rig.marked(lines[k])) << lines[k];
    }

    rig.host.image->setOTABlockedMsg(QByteArray(16, ' ') + QByteArray("A\x01\x7F\xA4").leftJustified(16, ' '));
    rig.show();
    EXPECT_EQ(rig.cell("screenLine2"), QStringLiteral("A\u0001\u007F\u00A4"));
    EXPECT_FALSE(rig.marked("screenLine2"));
    EXPECT_TRUE(rig.page->testParams());
}

template <>
struct jovtest::PagerTextsUnreached<TOtaFunctionsFrame> {
    static constexpr const char *reason = "the screen lines are greyed while no lock command is set, as on every factory image";
};
JOV_PAGE_SWEEP(TOtaFunctionsFrame)
JOV_PAGE_SWEEP(TdisabledPagerFrame)

TEST(PageSweep, TOtaFunctionsFrameWithSpecialGermanOTA)
{
    jovtest::sweepPage<TOtaFunctionsFrame>(
        [](FakePageHost &host) { host.flags[TFeatureFlag::specialGermanOTA] = true; });
}

// The lock page's header shows the Vesk pager on the Vesk family only, the
// pages' picture elsewhere; both pages have no legend and centre their
// title on the header picture.
TEST(OtaPages, HeaderPictureAndTitle)
{
    struct Case
    {
        TSoftMode model;
        bool germanOTA;
        bool veskPicture;
    };
    for (const Case &c : {Case{SMVorloIOT, false, true}, Case{SMVorloWP128, true, false}}) {
        LockRig rig(c.model, c.germanOTA);
        rig.show();
        ASSERT_FALSE(rig.page->headerImage->pixmap().isNull()) << int(c.model);
        EXPECT_EQ(rig.page->headerImage->pixmap().toImage() != pageHeaderPicture().toImage(), c.veskPicture)
            << int(c.model);
        EXPECT_FALSE(rig.page->documentHelpBtn->isVisible());
        const QLabel &title = *rig.page->titleLabel;
        const QLabel &picture = *rig.page->headerImage;
        EXPECT_LE(std::abs(title.y() + QFontMetrics(title.font()).height() / 2 - (picture.y() + picture.height() / 2)), 1);
    }
    BlockRig block(SMVorloIOT);
    block.show();
    EXPECT_FALSE(block.page->documentHelpBtn->isVisible());
}

// A title row's frame is bold: two pixels of black on each of its four
// sides, thicker than the grid lines beside it.
TEST(OtaPages, TitleRowsFramedInBold)
{
    const auto expectBoldFrame = [](TStringGridFrame &page, int row, const char *name) {
        TJOVStringGrid &grid = *page.Grid;
        const QRect area = grid.CellRect(0, row) | grid.CellRect(1, row);
        ASSERT_FALSE(area.isEmpty()) << name;
        const QImage shot = grid.viewport()->grab().toImage();
        const auto black = [&](int x, int y) { return shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 0x40; };
        // Black pixels in a run across an edge, from a point inside the
        // title's fill outwards.
        const auto run = [&](QPoint from, QPoint step) {
            int n = 0;
            bool seen = false;
            for (QPoint p = from; shot.rect().contains(p); p += step) {
                if (black(p.x(), p.y())) {
                    seen = true;
                    ++n;
                } else if (seen) {
                    break;
                }
            }
            return n;
        };
        const QPoint middle(area.center().x() - 40, area.center().y());
        EXPECT_GE(run(middle, {0, -1}), 2) << "top line, " << name;
        EXPECT_GE(run(middle, {0, 1}), 2) << "bottom line, " << name;
        EXPECT_GE(run({area.right() - 3, area.center().y() + 4}, {1, 0}), 2) << "right line, " << name;
        EXPECT_GE(run({area.left() + 6, area.center().y() + 4}, {-1, 0}), 2) << "left line, " << name;
    };
    LockRig lock(SMVorloWP128, true);
    lock.show();
    expectBoldFrame(*lock.page, lock.row("timeHeader"), "lock page, time header");
    expectBoldFrame(*lock.page, lock.row("lockHeader"), "lock page, lock header");
    BlockRig block(SMVorloIOT);
    block.show();
    expectBoldFrame(*block.page, block.row("screenHeader"), "block page");
}

// Two columns, labels and values (190 and 250 on the lock page, 260 and
// 190 on the block page): a number carries its unit in its cell ("15 mn",
// "5 s"); an empty command shows the editor's help text in grey.
TEST(OtaPages, TwoColumnsUnitsInTheValuesEmptyTextsHinted)
{
    LockRig lock(SMVorloWP128, true);
    lock.host.image->setOTAcmdTimeCheck(true);
    lock.host.image->setOTAcmdTimeDeviat(15);
    lock.host.image->setOTAcmdTimeTempo(5);
    lock.host.image->setOTAcmdTimeMelody(3);
    lock.host.image->setOTAcmdEnabled(QByteArray());
    lock.show();
    BlockRig block(SMVorloIOT);
    block.host.image->setOTAcmdDisabled(QByteArray());
    block.show();
    struct Case
    {
        TStringGridFrame *page;
        int label;
        int value;
    };
    for (const Case &c : {Case{lock.page.get(), 190, 250}, Case{block.page.get(), 260, 190}}) {
        SCOPED_TRACE(c.page->objectName().toStdString());
        EXPECT_EQ(c.page->Grid->ColWidths(0), c.label);
        EXPECT_EQ(c.page->Grid->ColWidths(1), c.value);
        for (int col = 2; col < c.page->stateCol(); ++col)
            EXPECT_LE(c.page->Grid->ColWidths(col), 0) << "column " << col;
    }
    const QFontMetrics metrics{QFont()};
    for (const auto &[name, text] : {std::pair{"deviation", "15 mn"}, std::pair{"ringDuration", "5 s"}}) {
        const auto [first, last] = jovtest::inkColumns(*lock.page, 1, lock.row(name));
        EXPECT_GE(last - first + 1, metrics.horizontalAdvance(QString::fromLatin1(text)) - 4) << name;
    }
    EXPECT_GT(jovtest::inkOf(*lock.page, lock.row("unlockCommand")).gray, 20);
    EXPECT_GT(jovtest::inkOf(*block.page, block.row("lockCommand")).gray, 20);

    // The melody list: twice the column's width, twelve lines high.
    ASSERT_TRUE(lock.page->openKitEditor(1, lock.row("melody")));
    EXPECT_EQ(lock.page->valuesListBox->width(), 500);
    EXPECT_EQ(lock.page->valuesListBox->height(), 12 * lock.page->valuesListBox->ItemHeight() + 5);
    lock.page->hideActiveCtrl();
}

// A command or a blocked-screen line is drawn behind two spaces: its first
// ink where "  " and the text, drawn from the cell's left edge, put it.
TEST(OtaPages, TextsDrawnBehindTwoSpaces)
{
    const QString command = QStringLiteral("HHHHHHHHHHHHHHHH");
    const QString line = QStringLiteral("HORS SERVICE");
    LockRig lock(SMVorloWP128, true);
    lock.host.image->setOTAcmdEnabled(command.toLatin1());
    lock.host.image->setOTABlockedMsg(line.toLatin1());
    lock.show();
    BlockRig block(SMVorloIOT);
    block.host.image->setOTAcmdDisabled(command.toLatin1());
    block.show();
    // The first column of dark ink of a text drawn `left` pixels from the
    // left edge of a cell of that size, with the painter's own font.
    const auto firstInk = [](const QSize &size, const QString &text, int left = 0) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            painter.setPen(Qt::black);
            painter.drawText(QRect(QPoint(0, 0), size).adjusted(left, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
        }
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (qGray(picture.pixel(x, y)) < 0x70)
                    return x;
        return -1;
    };
    struct Case
    {
        TStringGridFrame *page;
        int row;
        QString text;
    };
    for (const Case &c : {Case{lock.page.get(), lock.row("unlockCommand"), command},
                          Case{lock.page.get(), lock.row("screenLine1"), line},
                          Case{block.page.get(), block.row("lockCommand"), command}}) {
        SCOPED_TRACE(c.text.toStdString());
        const QSize size(c.page->Grid->ColWidths(1), c.page->Grid->RowHeights(c.row));
        const int expected = firstInk(size, QStringLiteral("  ") + c.text);
        ASSERT_NE(firstInk(size, c.text, 4), expected) << "two spaces are wider than a 4-pixel margin";
        EXPECT_EQ(jovtest::inkColumns(*c.page, 1, c.row).first, expected);
    }
}
