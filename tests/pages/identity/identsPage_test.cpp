/*
 * Exercises the page that edits a pager's identities in a grid, on a fake host that holds the
 * device image. Most tests build an IdentsRig, which fills the image, then creates, shows and
 * fills the page; they click, type or run a command and compare the image, the grid, the error
 * marks and the host's counters. An identity takes a band of four grid rows, one per sub-address.
 * Text set straight into a cell reaches the image by rowToImage or by a later click in the band.
 * Session options and the legend are static, so the rig resets the former and tests delete the
 * latter.
 */
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/ImageList.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVPopupMenu.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/multilanguage.h"
#include "device/identite.h"
#include "device/utils.h"
#include "pages/identity/identColumns.h"
#include "pages/identity/identsGridFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include "pages/identity/identsHelpForm.h"
#include "services/plugins.h"
#include "texts/applicationTexts.h"

#include <QGroupBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <QPointer>

using I = TidentsGridFrame;
using jov::pages::identity::cellOf;
using jov::pages::identity::colOf;
using jov::pages::identity::TIdentCell;

JOV_PAGE_SWEEP(TidentsGridFrame)

namespace {

using jovtest::FakePageHost;

// An identities page on a model with `used` identities, addresses 1000 +
// n, all valid, ordinary, not priority.
struct IdentsRig
{
    // The image must be complete before the page is created, because the page fills its grid from
    // it. The setup hook therefore runs after the default identities and before the page exists.
    // With used = 5, identities 0 to 4 are valid with addresses 1000 to 1004, and the rest hold
    // addresses but are not valid.
    explicit IdentsRig(TSoftMode model, int used = 5, std::function<void(FakePageHost &)> setup = {}) : host(model)
    {
        TVorloE2P &e = *host.image;
        for (int n = 0; n < e.nbreIdentites(); ++n) {
            std::unique_ptr<TIdentite> ident = e.getIdentite(n);
            ident->identity = quint32(1000 + n);
            ident->valide = n < used;
            ident->prio_ = false;
            // 255 stands for an ordinary identity; the special types are stored as 0 and 1, as the
            // test of their signalling shows.
            ident->alerte_.adresseSpecialeFromByte(255);
            // A tone other than 0, because a priority identity with a silent sub-address counts as
            // an error and would add marks to tests about something else.
            for (TSousAdresse &s : ident->sousAdresses)
                s.melodie = 2;
            e.setIdentite(n, *ident);
        }
        e.setUsedIdents(quint8(used));
        if (setup)
            setup(host);
        // The run's options as a start makes them.
        I::resetSessionOptions();
        page.reset(I::createTidentsGridFrame(host, nullptr));
        page->resize(1400, 700);
        page->show();
        page->initGrid();
        // Cleared after the first fill, so that a test sees just the changes it makes itself.
        host.modified = false;
    }
    // n counts identities from 0 and k counts the rows of a band from 0 to 3, for sub-addresses A
    // to D. So row(1, 2) is the row of sub-address C of the identity shown as number 2.
    static int row(int n, int k = 0) { return I::firstIdentRow(n) + k; }
    QString cell(int col, int n, int k = 0) const { return page->Grid->Cells(col, row(n, k)); }
    std::unique_ptr<TIdentite> ident(int n) { return host.image->getIdentite(n); }
    bool marked(int col, int n, int k = 0) const { return page->isCellInError(col, row(n, k)); }
    // Types into the address editor of identity n, then closes it.
    void typeAddress(int n, const QString &text)
    {
        page->clickCell(colOf("address"), row(n));
        ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
        page->textEditor->setText(text);
        page->hideActiveCtrl();
    }

    // The host is declared before the page, so the page is destroyed first and does not outlive
    // the host it was created on.
    FakePageHost host;
    std::unique_ptr<I> page;
};

// Refused addresses lie in blocks or past the end. After 2007663 come eight refused ones, 2007664
// to 2007671, so the next is 2007672; likewise 2045055 goes to 2045064. From the highest address
// the count starts again at the lowest: 8 on the SMVorlo3_128ti, 1 on the SMVorloWFlex, where a
// value already past its limit also gives 1.
TEST(IdentsPage, IncrementSkipsTheAddressesTheModelRefuses)
{
    struct Case
    {
        quint32 address;
        TSoftMode model;
        quint32 next;
    };
    for (const Case &c : {Case{2097143, SMVorlo3_128ti, 8}, Case{2007663, SMVorlo3_128ti, 2007672},
                          Case{2045055, SMVorloWP, 2045064}, Case{1000, SMVorloWP, 1001},
                          Case{2031614, SMVorloWFlex, 1}, Case{2097143, SMVorloWFlex, 1}, Case{7, SMVorlo3Flex, 8}})
        EXPECT_EQ(I::nextIdentAddress(c.address, c.model), c.next) << c.address << " model " << int(c.model);
}

// The page's check of the image, which the main window's full check runs.
TEST(IdentsPage, ImageCheckOfAddressesAndPriorityRingTones)
{
    struct Case
    {
        const char *what;
        TSoftMode model;
        int n; // the identity changed
        // A null function leaves the image as the rig made it, which serves as the valid base
        // case.
        std::function<void(TIdentite &)> change;
        bool valid;
    };
    const auto address = [](quint32 a) {
        return [a](TIdentite &i) {
            i.identity = a;
            i.valide = true;
        };
    };
    const auto invalid = [](quint32 a) {
        return [a](TIdentite &i) {
            i.identity = a;
            i.valide = false;
        };
    };
    // Changes the tone of sub-address B alone. The other three keep tone 2, so priority(0) shows
    // that a single silent sub-address is enough to fail the check.
    const auto priority = [](quint8 tone) {
        return [tone](TIdentite &i) {
            i.prio_ = true;
            i.sousAdresses[1].melodie = tone;
        };
    };
    // Identity 1 is checked even when it is not valid, the others when they are: address 5 fails
    // for n = 0 both ways, but for n = 3 only with valide set. The FLEX model accepts 5 and
    // refuses 2031615, one past its last address.
    for (const Case &c : {Case{"RIC addresses", SMVorlo3_128ti, 0, nullptr, true},
                          Case{"identity 1 below 8", SMVorlo3_128ti, 0, address(5), false},
                          Case{"identity 1 below 8, not valid", SMVorlo3_128ti, 0, invalid(5), false},
                          Case{"identity 4 below 8, not valid", SMVorlo3_128ti, 3, invalid(5), true},
                          Case{"identity 4 below 8", SMVorlo3_128ti, 3, address(5), false},
                          Case{"FLEX address 5", SMVorloWFlex, 0, address(5), true},
                          Case{"FLEX address past 2031614", SMVorloWFlex, 1, address(2031615), false},
                          Case{"priority with ring tones", SMVorlo3_128ti, 1, priority(3), true},
                          Case{"priority without a ring tone", SMVorlo3_128ti, 1, priority(0), false}}) {
        SCOPED_TRACE(c.what);
        IdentsRig rig(c.model);
        TVorloE2P &e = *rig.host.image;
        ASSERT_GT(e.nbreIdentites(), c.n);
        if (c.change) {
            std::unique_ptr<TIdentite> ident = e.getIdentite(c.n);
            c.change(*ident);
            e.setIdentite(c.n, *ident);
        }
        EXPECT_EQ(TidentsGridFrame::identitiesValid(e), c.valid);
    }
}

TEST(IdentsPage, IncFirstIdentStoresAndShowsTheNextAddress)
{
    IdentsRig rig(SMVorlo3_128ti);
    std::unique_ptr<TIdentite> first = rig.ident(0);
    first->identity = 2007663;
    rig.host.image->setIdentite(0, *first);
    // The image was changed behind the page's back, so the grid is filled again before the
    // increment; otherwise the page would still show 1000 for identity 1.
    rig.page->initGrid();
    rig.host.modified = false;
    const auto before = rig.host.image->getIdentite(1)->identity;
    rig.page->incFirstIdent();
    EXPECT_EQ(rig.ident(0)->identity, 2007672u);
    EXPECT_EQ(rig.cell(colOf("address"), 0), QStringLiteral("2007672"));
    EXPECT_TRUE(rig.host.modified);
    // The neighbour must keep its address, as the increment concerns identity 1 alone.
    EXPECT_EQ(rig.ident(1)->identity, before);
}

TEST(IdentsPage, FillingNeitherWritesNorMarksModified)
{
    for (TSoftMode model : {SMVorloWP, SMVorlo3_128ti, SMVorloWFlex, SMVorloVesk2}) {
        IdentsRig rig(model);
        // The rig has already filled the page once, so the snapshot is compared after a second
        // fill. firstDifference gives -1 when both byte arrays agree; another result is the place
        // of the first changed byte.
        const auto before = rig.host.image->bytes();
        rig.host.modified = false;
        rig.page->initGrid();
        EXPECT_FALSE(rig.host.modified) << int(model);
        EXPECT_EQ(jovtest::firstDifference(before, rig.host.image->bytes()), -1) << int(model);
    }
}

TEST(IdentsPage, BandsFollowTheUsedIdentities)
{
    IdentsRig rig(SMVorlo3_128ti, 7);
    // Four rows for each used identity and two header rows: 7 * 4 + 2 = 30.
    EXPECT_EQ(rig.page->Grid->RowCount(), 7 * 4 + 2);
    EXPECT_EQ(rig.cell(colOf("address"), 3), QStringLiteral("1003"));
    EXPECT_EQ(rig.cell(colOf("letter"), 0, 2), QStringLiteral("C"));
    EXPECT_EQ(rig.page->NIdentsEdit->text(), QStringLiteral("7"));
    EXPECT_FALSE(rig.page->identCountFixed());
    EXPECT_TRUE(rig.page->addIdentButton->isVisibleTo(rig.page.get()));

    // On this model the number of identities cannot change, so the add button is hidden and the
    // count can be read but not typed.
    IdentsRig fixed(SMVorloWP, 8);
    EXPECT_TRUE(fixed.page->identCountFixed());
    EXPECT_FALSE(fixed.page->addIdentButton->isVisibleTo(fixed.page.get()));
    EXPECT_TRUE(fixed.page->NIdentsEdit->isReadOnly());
}

TEST(IdentsPage, CountEditorLimitsAndTheAddressesOfAddedIdentities)
{
    IdentsRig rig(SMVorlo3_128ti, 8);
    // Identities 9 and 10 hold addresses that are not RICs.
    for (int n : {8, 9}) {
        std::unique_ptr<TIdentite> ident = rig.ident(n);
        // 3 is below 8, the lowest address this model takes. Raising the count to 10 brings both
        // identities into use, so they must receive valid addresses (19 and 20 below) and become
        // valid themselves.
        ident->identity = 3;
        rig.host.image->setIdentite(n, *ident);
    }
    rig.host.image->setUsedIdents(8);
    rig.page->initGrid();
    rig.page->setIdentCount(QStringLiteral("10"));
    EXPECT_EQ(rig.host.image->usedIdents(), 10);
    EXPECT_EQ(rig.ident(8)->identity, 19u);
    EXPECT_EQ(rig.ident(9)->identity, 20u);
    EXPECT_TRUE(rig.ident(9)->valide);
    EXPECT_EQ(rig.page->Grid->RowCount(), 10 * 4 + 2);
    EXPECT_TRUE(rig.host.modified);

    // Out-of-range counts are brought to the nearest limit: 0 becomes 1, since identity 1 stays,
    // and 300 becomes the model's capacity. Identities beyond the new count lose their valid flag.
    rig.page->setIdentCount(QStringLiteral("0"));
    EXPECT_EQ(rig.host.image->usedIdents(), 1);
    EXPECT_FALSE(rig.ident(1)->valide);
    rig.page->setIdentCount(QStringLiteral("300"));
    EXPECT_EQ(rig.host.image->usedIdents(), rig.host.image->nbreIdentites());
    const int all = rig.host.image->nbreIdentites();
    // An empty text is no number and leaves the count as it was, unlike "0", which lowers it to 1.
    rig.page->setIdentCount(QString());
    EXPECT_EQ(rig.host.image->usedIdents(), all);
}

// More identities scroll the grid to its last rows: the cell last clicked,
// now out of view, gives way to one in view without opening its editor,
// and a key then pressed writes into no identity.
TEST(IdentsPage, CountChangeOpensNoEditorWhereTheGridScrolls)
{
    IdentsRig rig(SMVorloVesk, 5);
    rig.page->clickCell(colOf("ringTone"), rig.row(3, 2));
    ASSERT_NE(rig.page->ActiveCtrl(), nullptr);
    rig.page->hideActiveCtrl();
    rig.page->setIdentCount(QStringLiteral("60"));
    // A precondition: the cell clicked before has to be above the visible rows now, otherwise the
    // steps below would not touch the case in question.
    ASSERT_GT(rig.page->Grid->TopRow(), rig.row(3, 2));
    // Taken after the count change, which itself writes to the image, so that the comparison
    // covers the mouse entry and the key alone.
    const auto before = rig.host.image->bytes();
    rig.page->Grid->OnMouseEnter(rig.page->Grid);
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr) << "an editor opened by itself";
    rig.page->Grid->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(rig.page->Grid, &enter);
    // Closing submits what an editor holds. Had the Return key opened one, a wrong write would
    // show in the bytes here.
    rig.page->hideActiveCtrl();
    EXPECT_EQ(jovtest::firstDifference(before, rig.host.image->bytes()), -1);
}

TEST(IdentsPage, CountCannotChangeWhenFixed)
{
    IdentsRig rig(SMVorloWP, 8);
    // Called directly, past the read-only editor, so the refusal has to come from setIdentCount
    // itself.
    rig.page->setIdentCount(QStringLiteral("3"));
    EXPECT_EQ(rig.host.image->usedIdents(), 8);
}

TEST(IdentsPage, AddressEditorStoresOnlyValidAddresses)
{
    IdentsRig rig(SMVorlo3_128ti);
    struct Case
    {
        const char *typed;
        bool stored;
    };
    // The values stand on both sides of each limit: 2007664 and 2007671 are the ends of a refused
    // block, 2007663 and 2007672 its neighbours, 7 and 8 the lower limit, and 2097144 the first
    // address past the top.
    for (const Case &c : {Case{"2007663", true}, Case{"2007664", false}, Case{"2007671", false}, Case{"2007672", true},
                          Case{"7", false}, Case{"8", true}, Case{"2097144", false}}) {
        // Read again for each case, because the former address is the one stored last: typing
        // 2007664 must leave the 2007663 of the case before it.
        const quint32 before = rig.ident(2)->identity;
        // The count is compared as well as the text, since lastBalloon keeps the text of an
        // earlier refusal and would not show that a new balloon came.
        const int balloons = rig.host.balloonsShown;
        rig.typeAddress(2, QString::fromLatin1(c.typed));
        EXPECT_FALSE(rig.marked(colOf("address"), 2)) << c.typed;
        if (c.stored) {
            EXPECT_EQ(rig.ident(2)->identity, QString::fromLatin1(c.typed).toUInt()) << c.typed;
            EXPECT_EQ(rig.cell(colOf("address"), 2), QString::fromLatin1(c.typed));
        } else {
            // Refused with text 56; the cell and the image keep the former
            // address.
            EXPECT_EQ(rig.ident(2)->identity, before) << c.typed;
            EXPECT_EQ(rig.cell(colOf("address"), 2), QString::number(before)) << c.typed;
            EXPECT_GT(rig.host.balloonsShown, balloons) << c.typed;
            EXPECT_EQ(rig.host.lastBalloon, getApplicationString(56)) << c.typed;
        }
    }
}

// FLEX addresses run from 1 to 2031614. The refused 2031615 leaves the address stored just before
// it, and 1 is accepted although the other models start at 8.
TEST(IdentsPage, FlexAddressLimits)
{
    IdentsRig rig(SMVorloWFlex);
    rig.typeAddress(1, QStringLiteral("2031614"));
    EXPECT_EQ(rig.ident(1)->identity, 2031614u);
    rig.typeAddress(1, QStringLiteral("2031615"));
    EXPECT_EQ(rig.ident(1)->identity, 2031614u);
    EXPECT_EQ(rig.host.lastBalloon, getApplicationString(56));
    rig.typeAddress(1, QStringLiteral("1"));
    EXPECT_EQ(rig.ident(1)->identity, 1u);
}

TEST(IdentsPage, EscapeInTheAddressEditorKeepsTheValue)
{
    IdentsRig rig(SMVorlo3_128ti);
    rig.page->clickCell(colOf("address"), rig.row(1));
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    rig.page->textEditor->setText(QStringLiteral("123456"));
    // Escape closes the editor and drops its text. hideActiveCtrl would not do here, as it submits
    // the text, and 123456 is an address this model would take.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(rig.page->textEditor, &escape);
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
    EXPECT_EQ(rig.cell(colOf("address"), 1), QStringLiteral("1001"));
    EXPECT_EQ(rig.ident(1)->identity, 1001u);
}

TEST(IdentsPage, EmptyAddressOfAValidIdentityIsMarkedAndClearedWhenInvalid)
{
    IdentsRig rig(SMVorlo3_128ti);
    // The cell is emptied directly because the address editor would put the former address back.
    // rowToImage then finds no address to store: it marks the cell, and the image keeps 1002.
    rig.page->Grid->setCells(colOf("address"), rig.row(2), QString());
    rig.page->rowToImage(rig.row(2));
    EXPECT_TRUE(rig.marked(colOf("address"), 2));
    EXPECT_EQ(rig.ident(2)->identity, 1002u);
    // A click on the number makes it invalid: the marker goes, the band folds.
    rig.page->clickCell(colOf("number"), rig.row(2));
    EXPECT_FALSE(rig.marked(colOf("address"), 2));
    EXPECT_FALSE(rig.ident(2)->valide);
    // A negative row height means the row is hidden. Rows B to D fold away for an identity that is
    // not valid, while row A stays so that its number can be clicked again.
    EXPECT_LT(rig.page->Grid->RowHeights(rig.row(2, 1)), 0);
    EXPECT_TRUE(rig.page->isCellDisabled(colOf("showReceived"), rig.row(2)));
    rig.page->clickCell(colOf("number"), rig.row(2));
    // The address cell may still be empty at this point, so two outcomes are accepted: the
    // identity is valid again or its address is marked. The band unfolds either way.
    EXPECT_TRUE(rig.ident(2)->valide || rig.marked(colOf("address"), 2));
    EXPECT_GT(rig.page->Grid->RowHeights(rig.row(2, 1)), 0);
}

TEST(IdentsPage, IdentityOneCannotBeMadeInvalidNorRetyped)
{
    IdentsRig rig(SMVorlo3_128ti);
    // Identity 1 has to stay valid and ordinary, so the cells that would change this cannot be
    // selected on its row, while identity 2 can still be given another type.
    for (int col : {colOf("number"), colOf("valid"), colOf("identType"), colOf("rightPairValue")})
        EXPECT_FALSE(rig.page->isCellSelectable(col, rig.row(0))) << col;
    EXPECT_TRUE(rig.page->isCellSelectable(colOf("identType"), rig.row(1)));
    rig.page->clickCell(colOf("number"), rig.row(0));
    EXPECT_TRUE(rig.ident(0)->valide);
}

// The type cell holds an index into the list of types and the image a byte one lower: "1" is
// stored as 0 and "2" as 1. The first of these greys the ring tone but leaves the priority tick
// usable; the second greys priority and the vibrator choice too.
TEST(IdentsPage, SpecialIdentitiesGreyTheirSignalling)
{
    IdentsRig rig(SMVorlo3_128ti);
    rig.page->Grid->setCells(colOf("identType"), rig.row(1), QStringLiteral("1")); // "Messages"
    rig.page->rowToImage(rig.row(1));
    EXPECT_EQ(rig.ident(1)->alerte_.adresseSpecialeToByte(), 0);
    EXPECT_TRUE(rig.page->isCellDisabled(colOf("ringTone"), rig.row(1)));
    EXPECT_FALSE(rig.page->isCellDisabled(colOf("priority"), rig.row(1, 2))); // priority stays
    rig.page->Grid->setCells(colOf("identType"), rig.row(1), QStringLiteral("2")); // "Services"
    rig.page->rowToImage(rig.row(1));
    EXPECT_EQ(rig.ident(1)->alerte_.adresseSpecialeToByte(), 1);
    EXPECT_TRUE(rig.page->isCellDisabled(colOf("priority"), rig.row(1, 2)));
    EXPECT_TRUE(rig.page->isCellDisabled(colOf("alertVibratorThenSound"), rig.row(1, 3)));
}

TEST(IdentsPage, PriorityIdentityWithASilentSubAddressIsStoredButMarked)
{
    IdentsRig rig(SMVorlo3_128ti);
    // Setting the text does not write to the image by itself. The click on the priority tick that
    // follows stores the band, which is how the tone 0 gets there.
    rig.page->Grid->setCells(colOf("ringTone"), rig.row(1, 0), QStringLiteral("0"));
    rig.page->clickCell(colOf("priority"), rig.row(1, 2)); // priority
    EXPECT_TRUE(rig.ident(1)->prio_);
    EXPECT_EQ(rig.ident(1)->sousAdresses[0].melodie, 0);
    const QString hint = getApplicationString(288);
    // The error shows at each cell that could resolve it: the silent ring tone in band row 0, and
    // the priority label and tick in band row 2. All three give the same hint text.
    for (const auto &[col, k] : {std::pair{colOf("ringTone"), 0}, std::pair{colOf("leftPairLabel"), 2}, std::pair{colOf("priority"), 2}}) {
        EXPECT_TRUE(rig.marked(col, 1, k)) << col;
        EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, col, rig.row(1, k)), hint) << col;
    }
    // Taking priority away removes the conflict, so the marks go although the tone is still 0.
    rig.page->clickCell(colOf("priority"), rig.row(1, 2));
    EXPECT_FALSE(rig.marked(colOf("ringTone"), 1, 0));
    EXPECT_FALSE(rig.marked(colOf("priority"), 1, 2));
}

TEST(IdentsPage, DuplicateAddressesOnATMegaUnlessAllowed)
{
    // The duplicate is made in the setup hook so that the first fill already meets it: identities
    // 2 and 5 (n = 1 and 4) both hold 1001 while the image forbids sharing an address.
    IdentsRig rig(SMVorloWP, 8, [](FakePageHost &h) {
        h.image->setMutiIdentForARIC(false);
        std::unique_ptr<TIdentite> ident = h.image->getIdentite(4);
        ident->identity = 1001;
        h.image->setIdentite(4, *ident);
    });
    EXPECT_TRUE(rig.marked(colOf("address"), 1));
    EXPECT_TRUE(rig.marked(colOf("address"), 4));
    EXPECT_FALSE(rig.marked(colOf("address"), 2));
    // The click must both store the option in the image and check the addresses again at once,
    // with no edit of an identity in between.
    rig.page->multiplIdentCheckBox->click();
    EXPECT_TRUE(rig.host.image->mutiIdentForARIC());
    EXPECT_FALSE(rig.marked(colOf("address"), 1));
    EXPECT_FALSE(rig.marked(colOf("address"), 4));
    rig.page->multiplIdentCheckBox->click();
    EXPECT_TRUE(rig.marked(colOf("address"), 1));
    EXPECT_TRUE(rig.marked(colOf("address"), 4));

    // Both stay marked while the duplicate remains: after the address is
    // typed again, after a tick of either identity, after "Tout valider"
    // of a labelled pair; the mark goes from both once one changes.
    const auto bothMarked = [&](const char *after) {
        EXPECT_TRUE(rig.marked(colOf("address"), 1)) << after;
        EXPECT_TRUE(rig.marked(colOf("address"), 4)) << after;
    };
    rig.typeAddress(4, QStringLiteral("1001"));
    bothMarked("the address typed again");
    rig.typeAddress(1, QStringLiteral("1001"));
    bothMarked("the first address typed again");
    rig.page->clickCell(colOf("showReceived"), rig.row(4, 1));
    bothMarked("a tick");
    // Stands in for the right click that opens the popup: the point holds a grid column and row,
    // not pixels. The command then works on the labelled pair of that cell for all identities.
    rig.page->FUnfixedCellPopupMenuPos = QPoint(colOf("leftPairValue"), rig.row(0, 2));
    rig.page->setBlockBooleanForAllIdents(true);
    bothMarked("Tout valider");
    rig.typeAddress(4, QStringLiteral("1004"));
    EXPECT_FALSE(rig.marked(colOf("address"), 1));
    EXPECT_FALSE(rig.marked(colOf("address"), 4));

    // Elsewhere two identities may share an address.
    IdentsRig other(SMVorlo3_128ti, 5, [](FakePageHost &h) {
        std::unique_ptr<TIdentite> ident = h.image->getIdentite(4);
        ident->identity = 1001;
        h.image->setIdentite(4, *ident);
    });
    EXPECT_FALSE(other.marked(colOf("address"), 4));
    EXPECT_FALSE(other.page->multiplIdentCheckBox->isVisibleTo(other.page.get()));
}

// A negative column width means a hidden column. The sub-address letter and type are of no use
// with a single sub-address, so the tone-only column takes their place, and its click switches
// sub-address A between ton and alpha. Rows B to D are greyed.
TEST(IdentsPage, FlexModelsUseSubAddressAOnly)
{
    IdentsRig rig(SMVorloWFlex);
    EXPECT_LT(rig.page->Grid->ColWidths(colOf("letter")), 0);
    EXPECT_LT(rig.page->Grid->ColWidths(colOf("subAddressType")), 0);
    EXPECT_GT(rig.page->Grid->ColWidths(colOf("toneOnly")), 0);
    EXPECT_TRUE(rig.page->isCellDisabled(colOf("showReceived"), rig.row(1, 1)));
    EXPECT_FALSE(rig.page->isCellDisabled(colOf("showReceived"), rig.row(1, 0)));
    rig.page->clickCell(colOf("toneOnly"), rig.row(1, 0));
    EXPECT_EQ(rig.ident(1)->sousAdresses[0].leType, TTypeSousAdresse::ton);
    rig.page->clickCell(colOf("toneOnly"), rig.row(1, 0));
    EXPECT_EQ(rig.ident(1)->sousAdresses[0].leType, TTypeSousAdresse::alpha);
}

TEST(IdentsPage, ProfileColumnsFollowTheEnabledProfiles)
{
    // A model with at least 13 profiles: from the highest enabled one.
    TSoftMode model = SMVorloWP128;
    {
        FakePageHost probe(model);
        // The limits below assume at least 13 profiles, so the model is checked for that before
        // pages are built on it.
        ASSERT_GE(probe.image->nbreProfiles(), 13);
    }
    auto shown = [](I &page) {
        int count = 0;
        for (int p = 0; p < I::profileColCount; ++p)
            count += page.Grid->ColWidths(I::firstProfileCol + p) > 0 ? 1 : 0;
        return count;
    };
    // Bits 9 and 2 are set. The highest is 9, so columns 0 to 9 appear, ten in all; column 3 is
    // among them but greyed because its bit is clear, and column 2 can be used.
    IdentsRig rig(model, 5, [](FakePageHost &h) { h.image->setEnabledProfiles((1u << 9) | (1u << 2)); });
    EXPECT_EQ(shown(*rig.page), 10);
    EXPECT_TRUE(rig.page->isCellDisabled(I::firstProfileCol + 3, rig.row(1)));
    EXPECT_FALSE(rig.page->isCellDisabled(I::firstProfileCol + 2, rig.row(1)));
    // Bit 1 alone still gives four columns, not two, so the count has a lower limit once a profile
    // is enabled.
    IdentsRig low(model, 5, [](FakePageHost &h) { h.image->setEnabledProfiles(1u << 1); });
    EXPECT_EQ(shown(*low.page), 4);
    IdentsRig none(model, 5, [](FakePageHost &h) { h.image->setEnabledProfiles(0); });
    EXPECT_EQ(shown(*none.page), 0);
    // The option noProfiles outweighs the mask: eight profiles are enabled, yet no column shows.
    IdentsRig off(model, 5, [](FakePageHost &h) {
        h.image->setEnabledProfiles(0xFF);
        h.options.noProfiles = true;
    });
    EXPECT_EQ(shown(*off.page), 0);
}

TEST(IdentsPage, CopyPasteMakesTheTargetEqual)
{
    IdentsRig rig(SMVorloWP, 8, [](FakePageHost &h) { h.image->setMutiIdentForARIC(false); });
    // Switches one tick of the source so that it differs from the target; a paste that did nothing
    // would otherwise go unnoticed.
    rig.page->clickCell(colOf("showReceived"), rig.row(1, 2)); // show received message on 2C
    const bool shown = rig.ident(1)->sousAdresses[2].addRXMessage;
    rig.page->rowCopy(rig.row(1));
    EXPECT_EQ(rig.page->identCopyIndex, 1);
    rig.page->rowPaste(rig.row(2));
    // The paste moves the copy index from the source to the target, 1 to 2.
    EXPECT_EQ(rig.page->identCopyIndex, 2);
    // The same address twice: both marked, the copy keeps its old record's
    // address but takes the rest.
    EXPECT_EQ(rig.cell(colOf("address"), 2), QStringLiteral("1001"));
    EXPECT_TRUE(rig.marked(colOf("address"), 1));
    EXPECT_TRUE(rig.marked(colOf("address"), 2));
    EXPECT_EQ(rig.cell(colOf("showReceived"), 2, 2), rig.cell(colOf("showReceived"), 1, 2));

    EXPECT_EQ(rig.ident(2)->sousAdresses[2].addRXMessage, shown);

    // On this model two identities may share an address, so the paste stores the address too and
    // leaves no mark. Tick and tone are compared for all four sub-addresses, after the source was
    // changed in two of them.
    IdentsRig other(SMVorlo3_128ti);
    other.page->clickCell(colOf("showReceived"), other.row(1, 2));
    other.page->Grid->setCells(colOf("ringTone"), other.row(1, 1), QStringLiteral("5"));
    other.page->rowToImage(other.row(1));
    other.page->rowCopy(other.row(1));
    other.page->rowPaste(other.row(3));
    std::unique_ptr<TIdentite> a = other.ident(1), b = other.ident(3);
    EXPECT_EQ(b->identity, a->identity);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(b->sousAdresses[k].addRXMessage, a->sousAdresses[k].addRXMessage) << k;
        EXPECT_EQ(b->sousAdresses[k].melodie, a->sousAdresses[k].melodie) << k;
    }
    EXPECT_FALSE(other.marked(colOf("address"), 3));
}

TEST(IdentsPage, CutMovesTheFollowingIdentitiesUpAndPasteEmptiesTheStore)
{
    IdentsRig rig(SMVorlo3_128ti, 5);
    // Identity 1 and the last used identity are never cut.
    rig.page->rowCut(rig.row(0));
    rig.page->rowCut(rig.row(4));
    EXPECT_EQ(rig.host.image->usedIdents(), 5);
    EXPECT_FALSE(rig.page->clipboardImage->isVisibleTo(rig.page.get()));

    // The corner of the page's picture as drawn, and the tip shown there.
    QWidget *panel = rig.page->helpPanel;
    const QRect header = rig.page->headerImage->geometry();
    // The lower right 16 by 16 pixels of the picture, in the panel's coordinates. A grab of the
    // panel includes whatever lies over the picture there, so the clipboard mark shows up as a
    // changed image.
    const QRect corner(header.right() - 15, header.bottom() - 15, 16, 16);
    const auto cornerShot = [&] { return panel->grab(corner).toImage(); };
    // The tip of what the mouse rests on there.
    const auto tipAtCorner = [&] {
        // childAt gives the child that lies on top at the point, the one whose tip the user would
        // see, or null where there is none.
        QWidget *under = panel->childAt(corner.center());
        return under ? under->toolTip() : QString();
    };
    const QImage empty = cornerShot();
    EXPECT_NE(tipAtCorner(), QStringLiteral("Presse-papier occupé"));

    // Cuts the identity with address 1001. Those after it move up one place, so 1002 is now at n =
    // 1 and 1004 at n = 3, and four remain in use.
    rig.page->rowCut(rig.row(1));
    EXPECT_EQ(rig.host.image->usedIdents(), 4);
    EXPECT_EQ(rig.ident(1)->identity, 1002u);
    EXPECT_EQ(rig.ident(3)->identity, 1004u);
    EXPECT_NE(cornerShot(), empty) << "no clipboard drawn at the picture's corner";
    EXPECT_EQ(tipAtCorner(), QStringLiteral("Presse-papier occupé"));
    // The hint is the page's text of its language file, French again
    // without one.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("JOVpagers_EN.languagedll"));
    // The lines name the form, then the control, then the property with its type. The names are in
    // capitals as language files hold them, and loadLanguage has to find the label by them.
    ASSERT_TRUE(writeLanguageFile(file, {QStringLiteral("<>IDENTSFRAME:TidentsGridFrame"),
                                         QStringLiteral(">CLIPBOARDIMAGE:QLabel"), QStringLiteral("Hint:string=Clipboard in use")}));
    rig.page->loadLanguage(file);
    EXPECT_EQ(tipAtCorner(), QStringLiteral("Clipboard in use"));
    rig.page->loadLanguage(QString());
    EXPECT_EQ(tipAtCorner(), QStringLiteral("Presse-papier occupé"));
    // A paste after a cut overwrites the target, here the identity that held 1004, and uses the
    // store up, so mark, tip and memo text all have to go.
    rig.page->rowPaste(rig.row(3));
    EXPECT_EQ(rig.ident(3)->identity, 1001u);
    EXPECT_EQ(cornerShot(), empty) << "the clipboard still drawn once the store is empty";
    EXPECT_NE(tipAtCorner(), QStringLiteral("Presse-papier occupé"));
    EXPECT_EQ(rig.page->getMemoIdentRows(0, 0), QString());
}

// The row popup of an identity's number offers "Couper" always: enabled
// where the count may change, shown greyed where it is fixed (and a cut
// then changes nothing).
TEST(IdentsPage, CutIsShownAndGreyedWhenTheCountIsFixed)
{
    for (const auto &[model, fixed] : {std::pair{SMVorloWPr2, true}, std::pair{SMVorlo3_128ti, false}}) {
        SCOPED_TRACE(int(model));
        IdentsRig rig(model, 8);
        // The grid's viewport receives the mouse, so the press is sent there, in the coordinates
        // CellRect gives.
        const QPoint at = rig.page->Grid->CellRect(colOf("number"), rig.row(2)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, rig.page->Grid->viewport()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(rig.page->Grid->viewport(), &press);
        EXPECT_TRUE(rig.page->fixedCellsPopupMenu->isVisible());
        EXPECT_TRUE(rig.page->cutMenuItem->isVisible());
        EXPECT_EQ(rig.page->cutMenuItem->isEnabled(), !fixed);
        rig.page->fixedCellsPopupMenu->close();
        if (fixed) {
            // Called directly, since the greyed item cannot be chosen; the count has to be kept by
            // rowCut itself.
            rig.page->rowCut(rig.row(2));
            EXPECT_EQ(rig.host.image->usedIdents(), 8);
        }
    }
}

// "Tout valider" and "Tout invalider" of the Prioritaire and Crescendo
// cells are drawn as the same items of the header's popup.
TEST(IdentsPage, PairPopupDrawsItsItemsAsTheHeaderPopupDoes)
{
    IdentsRig rig(SMVorlo3_128ti);
    // Paints one item off screen on a black ground. Both menus start from the same ground and
    // size, so a difference in the pictures comes from their drawItem alone.
    const auto picture = [](TJOVPPopupMenu *menu, QAction *item, TOwnerDrawState state) {
        QImage image(180, 22, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        menu->drawItem(item, painter, image.rect(), state);
        return image;
    };
    for (const TOwnerDrawState state : {TOwnerDrawState(0), TOwnerDrawState(odSelected)}) {
        EXPECT_EQ(picture(rig.page->fixedCellsPopupMenu, rig.page->colEnsableMenuItem, state),
                  picture(rig.page->unfixedCellsPopupMenu, rig.page->unfixedCellsAllEnableItem, state))
            << state;
        EXPECT_EQ(picture(rig.page->fixedCellsPopupMenu, rig.page->colDisableMenuItem, state),
                  picture(rig.page->unfixedCellsPopupMenu, rig.page->unfixedCellsAllDisableItem, state))
            << state;
    }
}

// Both popups with "Tout valider" and "Tout invalider" look alike as
// shown: the header's (a boolean column) and the Prioritaire / Crescendo
// cells' (a right click), frame and side column included.
TEST(IdentsPage, PairPopupShowsAsTheHeaderPopup)
{
    IdentsRig rig(SMVorlo3_128ti);
    TImageList pictures(16, 16);
    // Each picture has its own colour, so an item that takes the wrong one from the list gives a
    // different image.
    for (const QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan}) {
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so the glyph is finished and
        // no longer being painted when it is added to the list.
        QPainter(&glyph).fillRect(4, 4, 8, 8, colour);
        pictures.add(glyph);
    }
    rig.host.popupImages = &pictures;
    const auto press = [&](int col, int row, Qt::MouseButton button) {
        QWidget *viewport = rig.page->Grid->viewport();
        const QPoint at = rig.page->Grid->CellRect(col, row).center();
        QMouseEvent event(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    const auto shown = [](QMenu *menu) {
        EXPECT_TRUE(menu->isVisible());
        const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        menu->hide();
        return image;
    };
    // The left press on the second header row opens the column commands, and the right press on a
    // cell of the pair opens the other popup.
    press(colOf("showReceived"), 1, Qt::LeftButton);
    const QImage header = shown(rig.page->fixedCellsPopupMenu);
    const TIdentCell priority = cellOf("priority");
    press(priority.col, rig.row(1, priority.bandRow), Qt::RightButton);
    const QImage pair = shown(rig.page->unfixedCellsPopupMenu);
    // Equal sizes are required before the loops, which read pixels of both images at the same
    // coordinates.
    ASSERT_EQ(pair.size(), header.size());
    // Each has a frame: no pixel of its edge is the white of its items.
    for (const QImage &menu : {header, pair}) {
        int white = 0;
        for (int x = 0; x < menu.width(); ++x)
            white += (menu.pixel(x, 0) == qRgb(255, 255, 255)) + (menu.pixel(x, menu.height() - 1) == qRgb(255, 255, 255));
        EXPECT_EQ(white, 0) << "a menu without a frame";
    }
    // The frame: the outer ring of pixels.
    for (int x = 0; x < header.width(); ++x)
        for (const int y : {0, header.height() - 1})
            ASSERT_EQ(pair.pixel(x, y), header.pixel(x, y)) << "frame at " << x << "," << y;
    for (int y = 0; y < header.height(); ++y)
        for (const int x : {0, header.width() - 1})
            ASSERT_EQ(pair.pixel(x, y), header.pixel(x, y)) << "frame at " << x << "," << y;
    // The left margin: the side column of the pictures.
    for (int y = 0; y < header.height(); ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(pair.pixel(x, y), header.pixel(x, y)) << "left margin at " << x << "," << y;
    // The full comparison comes last: the narrower ones above name the place of a difference,
    // which this one cannot.
    EXPECT_EQ(pair, header);
}

// The popup of an identity's number, as shown: its clipboard items
// ("Copier", "Coller", "Couper") with their picture column on the main
// window's blue and their text on white; the header's column items
// ("Tout valider", "Tout invalider") with both on white.
TEST(IdentsPage, RowPopupShowsTheClipboardItemsOnTheWindowColour)
{
    IdentsRig rig(SMVorlo3_128ti, 8);
    const QColor windowBlue(0x01, 0x73, 0xC7), white(255, 255, 255);
    const auto press = [&](int col, int row, Qt::MouseButton button) {
        QWidget *viewport = rig.page->Grid->viewport();
        const QPoint at = rig.page->Grid->CellRect(col, row).center();
        QMouseEvent event(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // Samples two pixels per item: one two pixels in from the top left, within the picture column,
    // and one two pixels in from the right edge at mid-height, clear of the text. The menu is
    // hidden at the end so that the next press starts afresh.
    const auto expectItems = [&](const std::vector<QAction *> &items, const QColor &column, const char *popup) {
        QMenu *menu = rig.page->fixedCellsPopupMenu;
        ASSERT_TRUE(menu->isVisible()) << popup;
        const QImage shown = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QAction *item : items) {
            const QRect place = menu->actionGeometry(item);
            ASSERT_TRUE(item->isVisible() && place.isValid()) << popup << ": " << item->text().toStdString();
            EXPECT_EQ(shown.pixelColor(place.left() + 2, place.top() + 2), column)
                << popup << ": the picture column of " << item->text().toStdString();
            EXPECT_EQ(shown.pixelColor(place.right() - 2, place.center().y()), white)
                << popup << ": the text area of " << item->text().toStdString();
        }
        menu->hide();
    };
    press(colOf("number"), rig.row(2), Qt::RightButton);
    expectItems({rig.page->copyMenuItem, rig.page->pasteMenuItem, rig.page->cutMenuItem}, windowBlue, "row popup");
    press(colOf("showReceived"), 1, Qt::LeftButton);
    expectItems({rig.page->colEnsableMenuItem, rig.page->colDisableMenuItem}, white, "header popup");
}

TEST(IdentsPage, LegendRowsFollowTheShownColumns)
{
    // Gives the texts of the legend rows now shown, so that a test can ask for a text without
    // knowing the number of its row.
    auto texts = [](TidentsHelpForm &form) {
        QStringList shown;
        for (int k = 0; k < TidentsHelpForm::rowCount; ++k)
            if (form.isRowVisible(k))
                shown << form.textsArray()[size_t(k)];
        return shown;
    };
    IdentsRig flex(SMVorloWFlex);
    TidentsHelpForm *form = flex.page->buildLegend(false);
    EXPECT_EQ(dynamic_cast<TIoTidentsHelpForm *>(form), nullptr) << "one column on this page";
    EXPECT_TRUE(form->Label1->text().endsWith(QStringLiteral(" : 1 -> 2031614")));
    EXPECT_FALSE(texts(*form).contains(getApplicationString(35)));      // column 9
    EXPECT_TRUE(texts(*form).contains(flex.page->legendText(colOf("toneOnly"))));      // tone only
    // The static pointer has to follow the form built last. The test deletes that form itself, so
    // no legend is left over for the pages made below.
    TidentsHelpForm *again = flex.page->buildLegend(false);
    EXPECT_EQ(I::identsHelpForm.data(), again);
    delete again;

    IdentsRig atmega(SMVorloWP);
    form = atmega.page->buildLegend(false);
    // The range starts at 2045064, the address to which the increment on this model jumps from
    // 2045055, so the legend agrees with the addresses the page accepts.
    EXPECT_TRUE(form->Label1->text().contains(QStringLiteral("2045064 -> 2097143")));
    EXPECT_TRUE(texts(*form).contains(getApplicationString(21)));   // column 12
    EXPECT_FALSE(texts(*form).contains(getApplicationString(294))); // column 7
    EXPECT_FALSE(texts(*form).contains(getApplicationString(17)));  // column 24
    delete form;

    IdentsRig noGroup(SMVorlo3_128ti, 5, [](FakePageHost &h) { h.options.noFastGroupCall = true; });
    form = noGroup.page->buildLegend(false);
    // isHidden asks for the state of the box itself, whether or not the form around it is on
    // screen.
    EXPECT_TRUE(form->fastGroupCallGroupBox->isHidden());
    EXPECT_FALSE(texts(*form).contains(noGroup.page->legendText(colOf("fastGroupMessage"))));
    delete form;
}

TEST(IdentsPage, LegendSaysWhatTheKeyMarkMeans)
{
    // A key plug-in bound: valid identities show the key mark in their
    // number cell, and the legend's row of that mark says what it means.
    const int kind = std::exchange(keyPluginKind, 2);
    IdentsRig rig(SMVorloWPs);
    ASSERT_TRUE(rig.page->documentHelpBtn->isVisible());
    jovtest::clickAt(rig.page->documentHelpBtn, rig.page->documentHelpBtn->rect().center());
    // A QPointer becomes null if the form is deleted, so the check that follows cannot read a
    // dangling pointer.
    QPointer<TidentsHelpForm> form = I::identsHelpForm.data();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->cryptHelpFrame->isVisible());
    EXPECT_EQ(form->cryptHelpFrame->theHelpLabel->text(), QString::fromUtf8("Identité pouvant recevoir des messages chiffrés"));
    delete form;
    keyPluginKind = kind;
}

TEST(IdentsPage, SearchOpensTheLegendWhenOnlyALegendRowMatches)
{
    IdentsRig rig(SMVorlo3_128ti);
    rig.host.search = QStringLiteral("retransmission serie");
    // The page is told that a search is on and takes the words from the host. A legend comes back
    // when one of its rows matches, and the caller has to delete it; for "zzzz" nothing matches
    // and null comes back.
    rig.page->setActivDisplaySearchingText(true);
    QWidget *legend = rig.page->getHelpFormForSearchingText();
    ASSERT_NE(legend, nullptr);
    delete legend;
    rig.host.search = QStringLiteral("zzzz");
    EXPECT_EQ(rig.page->getHelpFormForSearchingText(), nullptr);
}

TEST(IdentsPage, PicturesAreTilesWithTheirMarkDrawnOnce)
{
    // The encryption pictures (27, 30) draw their key as lines: no usual
    // font has one. Every picture shows something on its light tile.
    for (int index : {27, 30, 0, 20}) {
        for (int size : {16, 24}) {
            SCOPED_TRACE(QStringLiteral("picture %1 at %2 px").arg(index).arg(size).toStdString());
            const QImage picture = identsPicture(index, size).toImage();
            ASSERT_EQ(picture.size(), QSize(size, size));
            // The reference colour is taken near the top, above the middle square that the loops
            // count in: at 16 px this is point (8, 3), and the loops cover 4 to 11.
            const QColor tile = picture.pixelColor(size / 2, size / 5);
            int marked = 0;
            for (int y = size / 4; y < size * 3 / 4; ++y)
                for (int x = size / 4; x < size * 3 / 4; ++x)
                    if (picture.pixelColor(x, y).lightness() < tile.lightness() - 25)
                        ++marked;
            // A pixel counts when it is more than 25 darker than the tile, which leaves out slight
            // shading. At 16 px more than 4 such pixels are needed, at 24 px more than 6.
            EXPECT_GT(marked, size / 4) << "a mark darker than the tile";
            if (index == 27 || index == 30) { // the key's shaft, right of its ring
                EXPECT_LT(picture.pixelColor(size * 6 / 10, size / 2).lightness(), tile.lightness() - 25);
            }
            EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0) << "rounded corner";
        }
    }
    // Equal cache keys mean that both calls gave the same shared picture and did not draw it anew.
    EXPECT_EQ(identsPicture(27, 16).cacheKey(), identsPicture(27, 16).cacheKey());
    EXPECT_NE(identsPicture(10, 16).toImage().pixelColor(8, 8).alpha(), 0) << "the clipboard is drawn";
}

} // namespace

TEST(IdentsPage, SoundButtonsPlayTheChosenRingToneAndStopIt)
{
    IdentsRig rig(SMVorlo3_128ti);
    ASSERT_EQ(rig.page->testSoundComboBox->count(), 21);
    rig.page->testSoundBtn->click();
    // The signal is emitted by hand because setting the current index in code does not emit
    // activated. Index 20 is tone 21: the page adds one, as the first click, with nothing chosen
    // yet, plays tone 1.
    Q_EMIT rig.page->testSoundComboBox->activated(20); // "N° 21"
    rig.page->testSoundBtn->click();
    rig.page->stopTestSoundBtn->click();
    EXPECT_EQ(rig.host.soundTests, (std::vector<int>{1, 21}));
    EXPECT_EQ(rig.host.soundStops, 1);
}

TEST(IdentsPage, TheProfilesPageChecksItsAckIdentitiesAfterIdentityChanges)
{
    IdentsRig rig(SMVorlo3_128ti, 5);
    // The rig's own fill has already asked once. The counter is set to 0 afterwards, so the
    // figures below count from the first click.
    EXPECT_EQ(rig.host.profilesIdtChecks, 1) << "after the fill";
    rig.host.profilesIdtChecks = 0;
    rig.page->clickCell(colOf("number"), rig.row(2)); // identity 3 made invalid
    ASSERT_FALSE(rig.ident(2)->valide);
    EXPECT_EQ(rig.host.profilesIdtChecks, 1);
    // A column command writes every identity back, then asks once.
    rig.page->setColumnForAllIdents(17, true);
    EXPECT_EQ(rig.host.profilesIdtChecks, 2);
    rig.page->rowCut(rig.row(1));
    EXPECT_EQ(rig.host.profilesIdtChecks, 3);
}

TEST(IdentsPage, ColumnsTenFifteenAndSixteenWidenByDraggingTheirHeaderEdge)
{
    IdentsRig rig(SMVorlo3_128ti);
    TJOVStringGrid *grid = rig.page->Grid;
    QWidget *viewport = grid->viewport();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    const auto hover = [&](QPoint at) {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        return viewport->cursor().shape();
    };
    // Acts as a real mouse does: hover over the edge, press, move in two steps with the button
    // held, then release. The moves carry no button of their own, just the held one.
    const auto drag = [&](QPoint from, int dx) {
        hover(from);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(dx / 2, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
    };
    // Just right of a column's edge in the header.
    const auto edge = [&](int col, int row) {
        const QRect r = grid->CellRect(col, row);
        // Three pixels past the right side lie in the next column's header, so the grid must still
        // take the point as the edge of the column before it.
        return QPoint(r.right() + 3, r.center().y());
    };

    struct Case
    {
        int col;
        int row;
        int dx;
        int width; // -1: unchanged
    };
    // Dragging adds its distance to the width: 30 px bring the sub-address type to 100. A drag of
    // -80 stops at the least width. The last two cases keep their width: one column cannot be
    // sized, and the other is gripped in a row below the header.
    for (const Case &c : {Case{colOf("subAddressType"), 0, 30, 100}, Case{colOf("predefMessage"), 1, 40, 90},
                          Case{colOf("fastGroupMessage"), 0, -80, TJOVStringGrid::minSizedColWidth},
                          Case{colOf("showReceived"), 0, 30, -1}, Case{colOf("predefMessage"), I::headerRows + 1, 30, -1}}) {
        SCOPED_TRACE(c.col);
        SCOPED_TRACE(c.row);
        const int before = grid->ColWidths(c.col);
        const bool sizable = c.width >= 0;
        EXPECT_EQ(hover(edge(c.col, c.row)) == Qt::SplitHCursor, sizable);
        drag(edge(c.col, c.row), c.dx);
        EXPECT_EQ(grid->ColWidths(c.col), sizable ? c.width : before);
        // The fast-group message's edge lies over the next header, whose press opens
        // the column commands: a drag opens nothing.
        if (sizable) {
            EXPECT_FALSE(rig.page->fixedCellsPopupMenu->isVisible());
        }
        // Where the edge is no handle the press counts as a header click and may open the
        // commands, which would be in the way of the next case.
        rig.page->fixedCellsPopupMenu->hide();
    }
    // The hand over what a click changes.
    EXPECT_EQ(hover(grid->CellRect(colOf("showReceived"), 0).center()), Qt::PointingHandCursor);
    // The number of identity 2 can be clicked to switch it, hence the hand. Identity 1 cannot be
    // made invalid, so its number keeps the arrow.
    EXPECT_EQ(hover(grid->CellRect(colOf("number"), rig.row(1)).center()), Qt::PointingHandCursor);
    EXPECT_EQ(hover(grid->CellRect(colOf("number"), rig.row(0)).center()), Qt::ArrowCursor);
    EXPECT_EQ(hover(grid->CellRect(colOf("address"), rig.row(1)).center()), Qt::ArrowCursor);
}
