// The named acknowledgement and status pages: an entry's text follows its
// display name, the recipients page is asked after each write, the status
// page keeps away from "Réponse obligatoire", and the Sigfox layout.
#include "pages/radio/veskAckGridFrame.h"
#include "pages/radio/veskStatusGridFrame.h"

#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/searchPixels.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <gtest/gtest.h>

using jovtest::FakePageHost;
using jovtest::TreeGroup;

// Checks the named acknowledgement and status pages against a fake host that holds the device
// image and records what the pages ask of it. AckOrStatusRig makes a page through the factory on
// ten blank entries; a test seeds the image and then calls show(), which loads the grid from it.
// Edits go through the page's own text editor and Return, and their effect is read back from the
// image, the grid and the host's records. Several tests run the same steps for both types and pick
// the ACK or the Dispo accessors by type. The drawing tests compare ink in rendered cells instead
// of values.
JOV_PAGE_SWEEP(TveskStatusGridFrame)
JOV_PAGE_SWEEP(TveskAckGridFrame)

namespace {

struct AckOrStatusRig
{
    // Names and texts of both kinds are emptied before the page is made, so that no entry of the
    // host's own image can mark or fill a row the test did not set. initGrid is left to show(),
    // which gives the test room to write the image first.
    AckOrStatusRig(TVeskAckOrStatusGridFrameType type, TSoftMode model = SMVorloVesk) : host(model)
    {
        for (int k = 0; k < 10; ++k) {
            host.image->setNamedACKop_name(k, QByteArray());
            host.image->setNamedACKop(k, QByteArray());
            host.image->setNamedDispo_name(k, QByteArray());
            host.image->setNamedDispo(k, QByteArray());
        }
        page.reset(TveskAckOrStatusGridFrame::createVeskAckOrStatusGridFrame(host, nullptr, type));
        page->resize(900, 700);
        page->show();
    }
    TVorloE2P &image() { return *host.image; }
    void show() { page->initGrid(); }
    // Rows are found by name, as their numbers depend on the layout. A missing name records a
    // failure but still returns the negative row, so a test that expects a row to be absent calls
    // rowOf on the page itself.
    int row(const std::string &name) const
    {
        const int r = page->rowOf(name);
        EXPECT_GE(r, 0) << name;
        return r;
    }
    // Column 1 holds the values and column 0 the labels.
    QString cell(const std::string &name) const { return page->Grid->Cells(1, row(name)); }
    bool marked(const std::string &name) const { return page->isCellInError(1, row(name)); }
    bool disabled(const std::string &name) const { return page->isRowDisabled(row(name)); }
    // A row the layout does not use stays in the grid with no height, so finding it by name does
    // not mean that it can be seen.
    bool shown(const std::string &name) const { return page->Grid->RowHeights(row(name)) > 0; }
    // Setting the editor's text stores nothing yet; the Return key commits it. The ASSERT leaves
    // only this helper, so the calling test goes on after a cell that did not open.
    void type(const std::string &name, const QString &text)
    {
        ASSERT_TRUE(page->openKitEditor(1, row(name))) << name;
        page->textEditor->setText(text);
        jovtest::keyTo(page->textEditor, Qt::Key_Return);
    }

    // The page is built on the host, so the host is declared first: members are destroyed in
    // reverse order, and the page goes before it.
    FakePageHost host;
    std::unique_ptr<TveskAckOrStatusGridFrame> page;
};

} // namespace

TEST(VeskAckOrStatusPages, FactoryMakesTheHeirOfTheType)
{
    FakePageHost host(SMVorloVesk);
    std::unique_ptr<TveskAckOrStatusGridFrame> status(
        TveskAckOrStatusGridFrame::createVeskAckOrStatusGridFrame(host, nullptr, VeskStatusFrame));
    std::unique_ptr<TveskAckOrStatusGridFrame> ack(
        TveskAckOrStatusGridFrame::createVeskAckOrStatusGridFrame(host, nullptr, VeskAckFrame));
    // The factory returns the common base, so only a cast can tell which heir was made.
    EXPECT_NE(dynamic_cast<TveskStatusGridFrame *>(status.get()), nullptr);
    EXPECT_NE(dynamic_cast<TveskAckGridFrame *>(ack.get()), nullptr);
    EXPECT_EQ(status->docRef(), 21);
    EXPECT_EQ(ack->docRef(), 22);
}

TEST(VeskAckOrStatusPages, TextFollowsTheDisplayName)
{
    for (TVeskAckOrStatusGridFrameType type : {VeskAckFrame, VeskStatusFrame}) {
        SCOPED_TRACE(int(type));
        AckOrStatusRig rig(type);
        // A text without a name: greyed, not an error.
        if (type == VeskAckFrame)
            rig.image().setNamedACKop(2, QByteArray("orphan"));
        else
            rig.image().setNamedDispo(2, QByteArray("orphan"));
        rig.show();
        EXPECT_TRUE(rig.disabled("entryText2"));
        EXPECT_FALSE(rig.marked("entryText2"));
        EXPECT_TRUE(rig.page->testParams());

        // Naming entry 4 with no text marks its text and asks the
        // recipients page about the list at once.
        rig.host.destMsgChecks.clear();
        // Row names count entries from 0 and the headers from 1: entryName3 belongs to entry 4.
        rig.type("entryName3", QStringLiteral("Pret"));
        EXPECT_FALSE(rig.disabled("entryText3"));
        EXPECT_TRUE(rig.marked("entryText3"));
        EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, 1, rig.row("entryText3")), getApplicationString(65));
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(rig.host.destMsgChecks.empty());
        EXPECT_EQ(rig.host.destMsgChecks.back().first, type == VeskAckFrame ? IMTP_ACK : IMTP_status);
        EXPECT_EQ(rig.host.groupReports.back(), std::pair(TreeGroup::veskTX, false));

        rig.type("entryText3", QStringLiteral("Je suis pret"));
        EXPECT_FALSE(rig.marked("entryText3"));
        EXPECT_TRUE(rig.page->testParams());
        // Read from the image and not from the cell, to prove that Return carried the text through
        // the page.
        const QByteArray text = type == VeskAckFrame ? rig.image().getNamedACKop(3) : rig.image().getNamedDispo(3);
        EXPECT_EQ(text, QByteArray("Je suis pret"));
    }
}

TEST(VeskAckOrStatusPages, RemovingEveryStatusNameLeavesNoError)
{
    AckOrStatusRig rig(VeskStatusFrame);
    rig.image().setNamedDispo_name(0, QByteArray("A"));
    rig.show();
    // The start is a real error, a name without text, so the checks after the name is removed show
    // the mark being taken away and not merely never set.
    EXPECT_TRUE(rig.marked("entryText0"));
    rig.host.destMsgChecks.clear();
    rig.type("entryName0", QString());
    EXPECT_TRUE(rig.image().getNamedDispo_name(0).isEmpty());
    EXPECT_TRUE(rig.disabled("entryText0"));
    EXPECT_FALSE(rig.marked("entryText0"));
    EXPECT_TRUE(rig.page->testParams());
    ASSERT_FALSE(rig.host.destMsgChecks.empty());
    EXPECT_EQ(rig.host.destMsgChecks.back().first, IMTP_status);
    EXPECT_GT(rig.host.veskKbdTests, 0);
}

TEST(VeskAckOrStatusPages, OnlyTheAckPageHasAnswerRequired)
{
    AckOrStatusRig ack(VeskAckFrame);
    ack.image().setACKManWithoutExit(false);
    ack.show();
    EXPECT_EQ(ack.page->Grid->Cells(0, ack.row("ackRequired")), getApplicationString(251));
    // Opening the editor on this row is enough to flip the setting from false to true; no Return
    // follows.
    ack.page->openKitEditor(1, ack.row("ackRequired"));
    EXPECT_TRUE(ack.image().ACKManWithoutExit());
    EXPECT_EQ(ack.host.veskKbdTests, 0) << "the key page depends on the statuses only";

    AckOrStatusRig status(VeskStatusFrame);
    // The status page has no row for this flag, so it starts true and must still be true after an
    // entry is edited: the page may not overwrite what it does not show.
    status.image().setACKManWithoutExit(true);
    status.show();
    EXPECT_LT(status.page->rowOf("ackRequired"), 0);
    // Looks through the labels as well, in case the row were there under another name.
    for (int r = 0; r < status.page->Grid->RowCount(); ++r)
        EXPECT_NE(status.page->Grid->Cells(0, r), getApplicationString(251));
    status.type("entryName1", QStringLiteral("B"));
    EXPECT_TRUE(status.image().ACKManWithoutExit());
    // The header's number is the entry's index plus one, so entryHeader1 reads 2.
    EXPECT_EQ(status.page->Grid->Cells(0, status.row("entryHeader1")),
              formatText(getApplicationString(147), {qint64(2)}));
}

TEST(VeskAckOrStatusPages, SigfoxLayout)
{
    AckOrStatusRig rig(VeskAckFrame, SMVorloVeskSFX);
    rig.show();
    EXPECT_EQ(rig.page->Grid->ColWidths(1), 160);
    // Both text rows exist for an entry; this model gives the height to the Sigfox one and none to
    // the plain one.
    EXPECT_FALSE(rig.shown("entryText0"));
    ASSERT_TRUE(rig.shown("entryText0Sigfox"));
    // The limit is read from the row's definition, so this checks what the page declares and not
    // how the editor applies it.
    EXPECT_EQ(rig.page->rowDef("entryText0Sigfox")->value.maxLength, 12);
    EXPECT_EQ(rig.page->Grid->Cells(0, rig.row("entryText0Sigfox")),
              formatText(getApplicationString(231), {QStringLiteral("SIGFOX")}));
    EXPECT_EQ(rig.page->rowDef("entryName0")->value.maxLength, 13);
}

// An empty name shows the editor's help in grey; a text in black.
TEST(VeskAckOrStatusPages, AnEmptyNameShowsTheHelpInGrey)
{
    AckOrStatusRig rig(VeskAckFrame);
    rig.image().setNamedACKop_name(1, QByteArray("Vu"));
    rig.image().setNamedACKop(1, QByteArray("Bien recu"));
    rig.show();
    // Entry 0 was left blank by the rig. Grey ink without any dark ink shows that the help is
    // drawn and that it is not drawn like a value.
    const jovtest::Ink empty = jovtest::inkOf(*rig.page, rig.row("entryName0"));
    EXPECT_GT(empty.gray, 0);
    EXPECT_EQ(empty.dark, 0);
    EXPECT_GT(jovtest::inkOf(*rig.page, rig.row("entryName1")).dark, 0);
    EXPECT_GT(jovtest::inkOf(*rig.page, rig.row("entryText1")).dark, 0);
}

// The search finds the pages by the entries' header once, without its
// number; "Réponse obligatoire" on the ACK page only.
TEST(VeskAckOrStatusPages, SearchListHoldsTheHeaderWithoutItsNumber)
{
    for (TVeskAckOrStatusGridFrameType type : {VeskAckFrame, VeskStatusFrame}) {
        SCOPED_TRACE(int(type));
        AckOrStatusRig rig(type);
        rig.show();
        QStringList list;
        rig.page->initStringlistForTextSearch(list);
        const QString header = getApplicationString(type == VeskAckFrame ? 250 : 147);
        // The header text carries a %d for the entry's number. The list must hold it with the %d
        // taken out, and once only, although ten entries share it.
        EXPECT_EQ(list.count(QString(header).remove(QStringLiteral("%d"))), 1) << list.join(u'|').toStdString();
        for (int k = 1; k <= 10; ++k)
            EXPECT_FALSE(list.contains(formatText(header, {qint64(k)}))) << k;
        EXPECT_EQ(list.count(getApplicationString(234)), 1);
        // Comparing the two booleans checks presence on the ACK page and absence on the status
        // page in one line.
        EXPECT_EQ(list.contains(getApplicationString(251)), type == VeskAckFrame);
    }
}

namespace {

// Takes over the base's constructors so that create can build it, and makes valuesIndent public so
// that nameIndent can set it to 0.
template <class Base>
class IndentProbe : public Base
{
public:
    using Base::Base;
    using Base::valuesIndent;
};

// The ink of the first entry's display name: where it starts as drawn, less
// where it starts with no indent.
template <class Page>
int nameIndent()
{
    FakePageHost host(SMVorloVesk);
    // Both kinds are named, so the template needs no branch on the page's type.
    host.image->setNamedACKop_name(0, QByteArray("Vu"));
    host.image->setNamedDispo_name(0, QByteArray("Vu"));
    std::unique_ptr<IndentProbe<Page>> page(TStringGridFrame::create<IndentProbe<Page>>(host, nullptr));
    page->resize(900, 700);
    page->show();
    page->initGrid();
    const int row = page->rowOf("entryName0");
    const int drawn = jovtest::inkColumns(*page, 1, row).first;
    // The same text is measured again without indent, which cancels the blank space at the left of
    // the first letter. Ink starting at 7 as drawn and at 2 here would give 5.
    page->valuesIndent = 0;
    const int bare = jovtest::inkColumns(*page, 1, row).first;
    // A negative start means that no ink was found. Without this check a drawn start of 4 less a
    // bare start of -1 would pass as 5.
    EXPECT_GE(bare, 0);
    return drawn - bare;
}

} // namespace

// Values are left-aligned 5 pixels from the cell's left edge.
TEST(VeskAckOrStatusPages, ValuesStartFivePixelsFromTheLeft)
{
    EXPECT_EQ(nameIndent<TveskAckGridFrame>(), 5);
    EXPECT_EQ(nameIndent<TveskStatusGridFrame>(), 5);
}

// The pages have no state column: headers and values fill the grid's
// first two columns.
TEST(VeskAckOrStatusPages, NoStateColumn)
{
    for (TVeskAckOrStatusGridFrameType type : {VeskAckFrame, VeskStatusFrame}) {
        SCOPED_TRACE(int(type));
        AckOrStatusRig rig(type);
        rig.show();
        EXPECT_LE(rig.page->Grid->ColWidths(2), 0);
    }
}

// A label holding the searched text is underlined and red, but not on a row
// in error: a named entry without text keeps its text label black.
TEST(VeskAckOrStatusPages, ASearchHitIsRedUnlessItsRowIsInError)
{
    for (TVeskAckOrStatusGridFrameType type : {VeskAckFrame, VeskStatusFrame}) {
        SCOPED_TRACE(int(type));
        AckOrStatusRig rig(type);
        // Entry 0 is complete and entry 3 has a name only, so their text rows differ in the error
        // alone.
        if (type == VeskAckFrame) {
            rig.image().setNamedACKop_name(0, QByteArray("Vu"));
            rig.image().setNamedACKop(0, QByteArray("Bien vu"));
            rig.image().setNamedACKop_name(3, QByteArray("Pret"));
        } else {
            rig.image().setNamedDispo_name(0, QByteArray("Vu"));
            rig.image().setNamedDispo(0, QByteArray("Bien vu"));
            rig.image().setNamedDispo_name(3, QByteArray("Pret"));
        }
        rig.show();
        ASSERT_TRUE(rig.marked("entryText3"));
        ASSERT_FALSE(rig.marked("entryText0"));
        const auto redInk = [&](const char *name) {
            const QImage label = jovtest::cellPicture(*rig.page, rig.row(name), 0);
            return jovtest::countPixels(label, label.rect(), jovtest::isHitRed);
        };
        const auto darkInk = [&](const char *name) {
            return jovtest::inkColumns(*rig.page, 0, rig.row(name)).first >= 0;
        };
        // The label itself is the searched text, so the text rows of both entries match it.
        rig.host.search = rig.page->Grid->Cells(0, rig.row("entryText3"));
        ASSERT_FALSE(rig.host.search.isEmpty());
        rig.page->setActivDisplaySearchingText(true);
        // Makes sure that the label counts as a hit, so that the missing red below comes from the
        // error and not from a search that failed.
        ASSERT_TRUE(rig.page->isSearchHit(rig.page->Grid->Cells(0, rig.row("entryText3"))));
        EXPECT_GT(redInk("entryText0"), 0) << "a hit on a row without fault";
        EXPECT_EQ(redInk("entryText3"), 0) << "a hit on a row in error";
        // An empty picture would have no red either; the dark ink proves that the label was drawn.
        EXPECT_TRUE(darkInk("entryText3"));
    }
}
