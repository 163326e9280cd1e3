// The pages of the reduced page sets: the reduced identities page and the
// Orvane page.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/pagerLetters.h"
#include "support/userInput.h"
#include "usedIdentities.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/JOVGroupBox.h"
#include "controls/multilanguage.h"
#include "device/identite.h"
#include "device/utils.h"
#include "pages/identity/AS_identsGridFrame.h"
#include "pages/identity/OrvaneFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

JOV_PAGE_SWEEP(TAS_identsGridFrame)
JOV_PAGE_SWEEP(TOrvaneFrame)

namespace {

using jovtest::FakePageHost;

// A fake host with one page built on it, shown and filled. Both reduced pages are built through
// the same static create, so one template serves them, and a test makes a new rig per model or
// case so that no state carries over.
template <class Page>
struct ReducedPageRig
{
    // The identities go into the image before initGrid, which fills the grid from them. By default
    // identities 1 to 4 are valid with addresses 1000 to 1003, and the later ones hold 1004
    // onwards but are disabled.
    explicit ReducedPageRig(TSoftMode model, int used = 4) : host(model)
    {
        jovtest::setUsedIdentities(*host.image, used);
        // The page gets no parent widget, so the unique_ptr is its one owner.
        page.reset(TStringGridFrame::create<Page>(host, nullptr));
        page->resize(900, 600);
        page->show();
        page->initGrid();
        // Cleared last, after the fill, so that a true flag seen later comes from what the test
        // itself did.
        host.modified = false;
    }
    // n counts from 0 here while identRow counts from 1: ident(2) belongs to the row identRow(3).
    // A test that alters the returned object hands it back with setIdentite.
    std::unique_ptr<TIdentite> ident(int n) { return host.image->getIdentite(n); }
    // Opens the editor of a cell, types, and closes it with a key.
    void type(int col, int row, const QString &text, Qt::Key key = Qt::Key_Return)
    {
        page->clickCell(col, row);
        // A failed ASSERT leaves this helper and not the test that called it, so the caller's own
        // checks still run and may fail as well.
        ASSERT_EQ(page->ActiveCtrl(), page->textEditor) << col << "," << row;
        page->textEditor->setText(text);
        // sendEvent delivers the key before it returns, so the editor can be checked as closed on
        // the very next line. Escape takes the same path as Return; what differs is whether the
        // text is stored.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(page->textEditor, &event);
        EXPECT_EQ(page->ActiveCtrl(), nullptr);
    }

    // Declared before the page because members are destroyed in reverse order: the page, created
    // on this host, goes first.
    FakePageHost host;
    std::unique_ptr<Page> page;
};

using ASRig = ReducedPageRig<TAS_identsGridFrame>;
using OrvaneRig = ReducedPageRig<TOrvaneFrame>;
constexpr int addressCol = TAS_identsGridFrame::addressCol;
constexpr int numberCol = TAS_identsGridFrame::numberCol;
// The grid row of identity n (1-based).
constexpr int identRow(int n)
{
    // Identity 1 falls on firstIdentRow itself and identity 3 two rows below it.
    return TAS_identsGridFrame::firstIdentRow + n - 1;
}

// ------------------------------------------------------------ reduced identities page

TEST(ReducedIdentsPage, FillsOneRowPerUsedIdentity)
{
    // Six identities and one further row give the 7 rows. Identity 3 has index 2, hence the
    // address 1000 + 2 = 1002.
    ASRig rig(SMVorlo3_128ti, 6);
    EXPECT_EQ(rig.page->Grid->RowCount(), 7);
    EXPECT_EQ(rig.page->Grid->Cells(addressCol, identRow(3)), QStringLiteral("1002"));
    EXPECT_EQ(rig.page->Grid->Cells(numberCol, identRow(6)), QStringLiteral("6"));
    EXPECT_EQ(rig.page->NIdentsEdit->text(), QStringLiteral("6"));
    EXPECT_FALSE(rig.page->documentHelpBtn->isVisibleTo(rig.page.get()));
}

TEST(ReducedIdentsPage, IdentityOneIsAlwaysWrittenEnabled)
{
    ASRig rig(SMVorlo3_128ti);
    std::unique_ptr<TIdentite> first = rig.ident(0);
    // The image is given a disabled identity 1, so the true flag expected after storeAllIdents has
    // to come from the page and cannot be left over from the rig.
    first->valide = false;
    rig.host.image->setIdentite(0, *first);
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->isCellDisabled(addressCol, identRow(1)));
    EXPECT_FALSE(rig.page->isCellSelectable(numberCol, identRow(1)));
    rig.page->clickCell(numberCol, identRow(1)); // the number of identity 1 does not toggle
    rig.page->storeAllIdents();
    EXPECT_TRUE(rig.ident(0)->valide);

    // Another identity toggles, and its cells follow.
    rig.page->clickCell(numberCol, identRow(3));
    // Identity 3 is index 2 and starts enabled, being among the default four: the first click
    // disables it and the second enables it again.
    EXPECT_FALSE(rig.ident(2)->valide);
    EXPECT_TRUE(rig.page->isCellDisabled(addressCol, identRow(3)));
    EXPECT_TRUE(rig.host.modified);
    rig.page->clickCell(numberCol, identRow(3));
    EXPECT_TRUE(rig.ident(2)->valide);
}

TEST(ReducedIdentsPage, CaptionsFollowTheIdentitiesPagesBlock)
{
    ASRig rig(SMVorlo3_128ti);
    TAS_identsGridFrame &page = *rig.page;
    // The three captions are kept before a language is loaded, as the reference for the later load
    // with an empty path, which must bring them back.
    const QString label = page.NIdentsLabel->text();
    const QString box = page.identitiesGroupBox->title();
    const QString inc = page.incCheckBox->text();
    EXPECT_EQ(label, QStringLiteral("Nombre"));

    // The identities page's block as it writes it, translated; the reduced
    // page's own block says otherwise, and the copy wins.
    std::unique_ptr<TidentsGridFrame> idents(TidentsGridFrame::createTidentsGridFrame(rig.host, nullptr));
    QStringList lines;
    saveComponentStrings(idents.get(), &lines);
    ASSERT_EQ(lines.value(0), QStringLiteral("<>IDENTSFRAME:TidentsGridFrame"));
    // Replaces the caption of one component in the saved block. The component's line is looked up
    // in upper case, and its caption must be the line right after it. The list search needs the
    // whole line to match, hence the trailing ".*"; the block's own "<>" line cannot match because
    // the pattern starts with ">".
    const auto translate = [&](const QString &component, const QString &text) {
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral(">") + component.toUpper() + QStringLiteral(":.*")));
        ASSERT_GE(at, 0) << component.toStdString();
        ASSERT_TRUE(lines[at + 1].startsWith(QStringLiteral("Caption:TCaption="))) << lines[at + 1].toStdString();
        lines[at + 1] = QStringLiteral("Caption:TCaption=") + text;
    };
    translate(QStringLiteral("NIdentsLabel"), QStringLiteral("Count"));
    translate(QStringLiteral("identitiesGroupBox"), QStringLiteral("Search / count"));
    translate(QStringLiteral("incCheckBox"), QStringLiteral("Increment identity 1"));
    // Of the three captions just the check box gets a rival text here, so its check below is the
    // one that tells which of the two blocks was applied.
    lines << QStringLiteral("<>AS_IDENTSGRIDFRAME:TAS_identsGridFrame") << QStringLiteral(">INCCHECKBOX:QCheckBox")
          << QStringLiteral("Caption:TCaption=Own block");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("JOVpagers_EN.languagedll"));
    ASSERT_TRUE(writeLanguageFile(file, lines));

    page.loadLanguage(file);
    EXPECT_EQ(page.NIdentsLabel->text(), QStringLiteral("Count"));
    EXPECT_EQ(page.identitiesGroupBox->title(), QStringLiteral("Search / count"));
    EXPECT_EQ(page.incCheckBox->text(), QStringLiteral("Increment identity 1"));

    page.loadLanguage(QString());
    EXPECT_EQ(page.NIdentsLabel->text(), label);
    EXPECT_EQ(page.identitiesGroupBox->title(), box);
    EXPECT_EQ(page.incCheckBox->text(), inc);

    // A file without the identities page's block leaves the page's own.
    const QString other = dir.filePath(QStringLiteral("JOVpagers_DE.languagedll"));
    // This block names the label alone, so the check box must still have the text kept at the
    // start of the test.
    ASSERT_TRUE(writeLanguageFile(other, {QStringLiteral("<>AS_IDENTSGRIDFRAME:TAS_identsGridFrame"),
                                          QStringLiteral(">NIDENTSLABEL:QLabel"), QStringLiteral("Caption:TCaption=Anzahl")}));
    page.loadLanguage(other);
    EXPECT_EQ(page.NIdentsLabel->text(), QStringLiteral("Anzahl"));
    EXPECT_EQ(page.incCheckBox->text(), inc);
}

TEST(ReducedIdentsPage, CountEditorGivesAddedIdentitiesAValidAddress)
{
    ASRig rig(SMVorlo3_128ti, 8);
    // Indexes 8 and 9 are the first two unused identities. Their 1008 and 1009 are overwritten
    // with an address the model refuses, so raising the count has something to replace.
    for (int n : {8, 9}) {
        std::unique_ptr<TIdentite> ident = rig.ident(n);
        ident->identity = 3; // not a RIC
        rig.host.image->setIdentite(n, *ident);
    }
    rig.page->setIdentCount(QStringLiteral("10"));
    EXPECT_EQ(rig.host.image->usedIdents(), 10);
    // Each expected address is ten above the identity's number counted from 1: identity 9 gets 19
    // and identity 10 gets 20.
    EXPECT_EQ(rig.ident(8)->identity, 19u);
    EXPECT_EQ(rig.ident(9)->identity, 20u);
    EXPECT_TRUE(rig.ident(9)->valide);
    EXPECT_EQ(rig.page->Grid->RowCount(), 11);
    EXPECT_TRUE(rig.host.modified);

    // Lowering disables the removed ones; raising shows their addresses.
    rig.page->setIdentCount(QStringLiteral("5"));
    EXPECT_EQ(rig.host.image->usedIdents(), 5);
    EXPECT_FALSE(rig.ident(7)->valide);
    rig.page->setIdentCount(QStringLiteral("8"));
    // Identity 8 has index 7, and its 1007 comes through the drop to 5 and the rise to 8:
    // disabling an identity does not erase its address, and a valid one is not replaced.
    EXPECT_EQ(rig.page->Grid->Cells(addressCol, identRow(8)), QStringLiteral("1007"));

    // Bounds: at least 1, at most the model's identities.
    rig.page->setIdentCount(QStringLiteral("0"));
    EXPECT_EQ(rig.host.image->usedIdents(), 1);
    rig.page->setIdentCount(QStringLiteral("999"));
    EXPECT_EQ(rig.host.image->usedIdents(), rig.host.image->nbreIdentites());
}

TEST(ReducedIdentsPage, CountEditorOfTheModelsWithAFixedCount)
{
    struct Case
    {
        TSoftMode model;
        bool readOnly;
    };
    // ATMega models and the fixed-count models: read-only, without
    // buttons; model 29 is editable but takes no count change.
    for (const Case &c : {Case{SMVorloWP, true}, Case{SMVorloWFlex, true}, Case{SMVorloliteFlex, false},
                          Case{SMVorlo3_128ti, false}}) {
        // Two used identities leave room above, so on the model that accepts a change, one more is
        // not cut off by the upper bound.
        ASRig rig(c.model, 2);
        EXPECT_EQ(rig.page->NIdentsEdit->isReadOnly(), c.readOnly) << int(c.model);
        EXPECT_EQ(rig.page->NIdentsEdit->RightButton().Visible(), c.model == SMVorlo3_128ti) << int(c.model);
        // Read back from the image instead of taken as the 2 passed to the rig, so the comparison
        // holds whatever count the model reports.
        const int before = rig.host.image->usedIdents();
        // Called directly, past the editor, so this tests the refusal in setIdentCount itself and
        // not just the read-only state of the field.
        rig.page->setIdentCount(QString::number(before + 1));
        EXPECT_EQ(rig.host.image->usedIdents(), c.model == SMVorlo3_128ti ? before + 1 : before) << int(c.model);
    }
}

TEST(ReducedIdentsPage, AddressRuleOfTheReducedPages)
{
    // Establishes that 2040000 is a valid RIC text. Its refusal on SMVorloliteFlex below therefore
    // comes from that model's own rule and not from a malformed number.
    ASSERT_TRUE(isValidRICText(QStringLiteral("2040000")));
    struct Case
    {
        TSoftMode model;
        const char *typed;
        bool stored;
    };
    // The FLEX rule on 7, 9, 17, 25 and 29 only: model 32 takes RICs here.
    for (const Case &c : {Case{SMVorloIOTFlex, "3", false}, Case{SMVorloIOTFlex, "2040000", true},
                          Case{SMVorloliteFlex, "3", true}, Case{SMVorloliteFlex, "2040000", false},
                          Case{SMVorlo3_128ti, "2007664", false}, Case{SMVorlo3_128ti, "2007672", true},
                          Case{SMVorlo3_128ti, "", false}}) {
        ASRig rig(c.model);
        rig.type(addressCol, identRow(2), QString::fromLatin1(c.typed));
        // The address typed is that of identity 2, index 1, so a refused text must leave 1001 both
        // in the image and in the cell.
        EXPECT_EQ(rig.ident(1)->identity, c.stored ? QString::fromLatin1(c.typed).toUInt() : 1001u)
            << int(c.model) << " " << c.typed;
        EXPECT_EQ(rig.page->Grid->Cells(addressCol, identRow(2)), c.stored ? QString::fromLatin1(c.typed) : QStringLiteral("1001"));
        EXPECT_FALSE(rig.page->isCellInError(addressCol, identRow(2))) << "the kept address is valid";
        // The empty text is refused like the others, but the balloon is checked just for the texts
        // that hold something.
        if (!c.stored && *c.typed) {
            EXPECT_EQ(rig.host.lastBalloon, getApplicationString(56));
        }
    }
}

TEST(ReducedIdentsPage, EscapeKeepsTheAddressAndAClickAwayStoresIt)
{
    ASRig rig(SMVorlo3_128ti);
    // 5000 is an address this model accepts, as the second half of the test shows, so it is Escape
    // that keeps 1001 here and not the address rule.
    rig.type(addressCol, identRow(2), QStringLiteral("5000"), Qt::Key_Escape);
    EXPECT_EQ(rig.ident(1)->identity, 1001u);
    // Closed by the page (another click, a command), the typed address is
    // stored all the same.
    rig.page->clickCell(addressCol, identRow(3));
    rig.page->textEditor->setText(QStringLiteral("5000"));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.ident(2)->identity, 5000u);
}

// A refused address typed, then given up (Escape) or refused (Return): the
// cell shows its kept, valid address unmarked, drawn as before the editor
// opened, on both reduced pages.
TEST(ReducedPages, ARefusedAddressLeavesNoMarkOnTheKeptOne)
{
    struct Case
    {
        const char *page;
        int col, row;
        Qt::Key key;
    } cases[] = {
        {"reduced identities", addressCol, identRow(3), Qt::Key_Escape},
        {"reduced identities", addressCol, identRow(3), Qt::Key_Return},
        {"Orvane", TOrvaneFrame::valueCol, TOrvaneFrame::addressRow, Qt::Key_Escape},
        {"Orvane", TOrvaneFrame::valueCol, TOrvaneFrame::addressRow, Qt::Key_Return},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.page) + (c.key == Qt::Key_Escape ? ", Escape" : ", Return"));
        // The two rigs are different types, so each has its own pointer and one of them is filled
        // per case; the rest of the loop works through the common base class. Being declared
        // inside the loop, they give each case a new page.
        std::unique_ptr<ASRig> reduced;
        std::unique_ptr<OrvaneRig> orvane;
        TStringGridFrame *page = nullptr;
        if (std::string(c.page) != "Orvane") {
            reduced = std::make_unique<ASRig>(SMVorlo3_128_3G);
            page = reduced->page.get();
        } else {
            orvane = std::make_unique<OrvaneRig>(SMVorlo3_128_3G);
            page = orvane->page.get();
        }
        const QString kept = page->Grid->Cells(c.col, c.row);
        // cellPicture takes the row before the column, the reverse of Cells, CellRect and
        // isCellInError. The picture has to be taken now, before the editor opens over the cell.
        const QImage before = jovtest::cellPicture(*page, c.row, c.col);
        page->Grid->setFocus();
        jovtest::clickAt(page->Grid->viewport(), page->Grid->CellRect(c.col, c.row).center());
        ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
        // The text is erased and typed key by key, as a user would do it, and not put in with
        // setText as the rig's type helper does.
        jovtest::eraseWithKeys(page->textEditor);
        jovtest::typeTo(page->textEditor, QStringLiteral("5"));
        EXPECT_EQ(page->textEditor->palette().color(QPalette::Base), QColor(Qt::red)) << "5 is no address";
        jovtest::keyTo(page->textEditor, c.key);
        // Makes sure no editor is left over the cell when its second picture is taken, whatever
        // the key did.
        page->hideActiveCtrl();
        EXPECT_EQ(page->Grid->Cells(c.col, c.row), kept);
        EXPECT_FALSE(page->isCellInError(c.col, c.row)) << "the kept address is valid";
        EXPECT_TRUE(jovtest::cellPicture(*page, c.row, c.col) == before) << "the cell is drawn otherwise than before";
    }
}

TEST(ReducedIdentsPage, IncrementFollowsTheReducedRule)
{
    struct Case
    {
        TSoftMode model;
        quint32 address, next;
    };
    // From 2031614 SMVorloliteFlex wraps round to 1, while SMVorloIOTFlex simply goes on to
    // 2031615. On SMVorlo3_128ti the step from 2007663 leads to 2007672, passing over 2007664,
    // which the address rule test expects to be refused.
    for (const Case &c : {Case{SMVorloliteFlex, 2031614, 1}, Case{SMVorloIOTFlex, 2031614, 2031615},
                          Case{SMVorlo3_128ti, 2007663, 2007672}}) {
        ASRig rig(c.model);
        std::unique_ptr<TIdentite> first = rig.ident(0);
        first->identity = c.address;
        rig.host.image->setIdentite(0, *first);
        // The address was written straight into the image, so the grid is filled again before the
        // page is asked to increment it.
        rig.page->initGrid();
        rig.page->incFirstIdent();
        EXPECT_EQ(rig.ident(0)->identity, c.next) << int(c.model);
        EXPECT_EQ(rig.page->Grid->Cells(addressCol, identRow(1)), QString::number(c.next));
        EXPECT_TRUE(rig.host.modified);
    }
}

TEST(ReducedIdentsPage, SearchScrollsToAUsedIdentity)
{
    ASRig rig(SMVorlo3_128ti, 40);
    // Lower than the rig's 600 pixels, so that the 40 identities do not fit and the grid has to
    // scroll. The search text is the identity's number, not its address: 12 means the row holding
    // 1011.
    rig.page->resize(900, 300);
    rig.page->searchIdent(QStringLiteral("12"));
    EXPECT_EQ(rig.page->Grid->TopRow(), identRow(12));
    // With 40 used, 41 is the first number past the end; the view has to stay where the previous
    // search left it.
    rig.page->searchIdent(QStringLiteral("41")); // not a used identity
    EXPECT_EQ(rig.page->Grid->TopRow(), identRow(12));
}

// ------------------------------------------------------------ Orvane page

TEST(OrvanePage, NoTitleNoHelpAndOnlyValuesSelectable)
{
    OrvaneRig rig(SMVorlo3_128ti);
    // A real text is passed in, so the empty title checked next shows that the page drops it.
    rig.page->setTitle(QStringLiteral("Identités"));
    EXPECT_TRUE(rig.page->title().isEmpty());
    EXPECT_FALSE(rig.page->documentHelpBtn->isVisibleTo(rig.page.get()));
    for (int row : {TOrvaneFrame::addressRow, TOrvaneFrame::nameRow}) {
        EXPECT_FALSE(rig.page->isCellSelectable(TOrvaneFrame::labelCol, row));
        EXPECT_TRUE(rig.page->isCellSelectable(TOrvaneFrame::valueCol, row));
    }
    EXPECT_EQ(rig.page->Grid->Cells(TOrvaneFrame::labelCol, TOrvaneFrame::addressRow), getApplicationString(34));
    EXPECT_EQ(rig.page->Grid->Cells(TOrvaneFrame::valueCol, TOrvaneFrame::addressRow), QStringLiteral("1000"));
}

TEST(OrvanePage, AddressRuleAndEmptyAddressStoredAsZero)
{
    struct Case
    {
        TSoftMode model;
        const char *typed;
        bool accepted;
    };
    for (const Case &c : {Case{SMVorloliteFlex, "3", true}, Case{SMVorloIOTFlex, "3", false},
                          Case{SMVorloIOTFlex, "2040000", true}, Case{SMVorlo3_128ti, "2007664", false}}) {
        OrvaneRig rig(c.model);
        rig.type(TOrvaneFrame::valueCol, TOrvaneFrame::addressRow, QString::fromLatin1(c.typed));
        // The page edits identity 1, index 0, so a refused address leaves the rig's 1000 in place.
        EXPECT_EQ(rig.ident(0)->identity, c.accepted ? QString::fromLatin1(c.typed).toUInt() : 1000u)
            << int(c.model) << " " << c.typed;
        // A refused address is dropped with its mark: the kept one is valid.
        EXPECT_FALSE(rig.page->isCellInError(TOrvaneFrame::valueCol, TOrvaneFrame::addressRow)) << int(c.model) << " " << c.typed;
    }

    // An empty cell (a pager read with address 0 shows "0") is written as 0,
    // identity 1 enabled.
    OrvaneRig rig(SMVorlo3_128ti);
    // Written to the image after the page was filled, with no refill, so the enabled flag expected
    // below has to be set by storeOrvaneParams.
    std::unique_ptr<TIdentite> first = rig.ident(0);
    first->valide = false;
    rig.host.image->setIdentite(0, *first);
    // Set straight in the grid, past the editor and its address rule. The image still holds 1000,
    // so the 0 found after storing must come from reading this empty cell.
    rig.page->Grid->setCells(TOrvaneFrame::valueCol, TOrvaneFrame::addressRow, QString());
    rig.page->storeOrvaneParams();
    EXPECT_EQ(rig.ident(0)->identity, 0u);
    EXPECT_TRUE(rig.ident(0)->valide);
    EXPECT_TRUE(rig.host.modified);
}

// A look in either editor (Escape, Return on the value it opened with) or
// a text typed and backed out of with Escape stores nothing and leaves the
// personalisation unmarked: no question at the next model change.
TEST(OrvanePage, ALookOrEscapeStoresNothing)
{
    struct Case
    {
        int row;
        const char *typed; // nullptr: nothing typed
        Qt::Key key;
    };
    const int address = TOrvaneFrame::addressRow, name = TOrvaneFrame::nameRow;
    for (const TSoftMode model : {SMVorlo3_128ti, SMVorloVesk}) {
        for (const Case &c : {Case{address, nullptr, Qt::Key_Escape}, Case{address, nullptr, Qt::Key_Return},
                              Case{address, "1234", Qt::Key_Escape}, Case{name, nullptr, Qt::Key_Escape},
                              Case{name, nullptr, Qt::Key_Return}, Case{name, "AB", Qt::Key_Escape}}) {
            SCOPED_TRACE(std::to_string(int(model)) + ", row " + std::to_string(c.row) + ", "
                         + (c.typed ? c.typed : "nothing typed") + (c.key == Qt::Key_Escape ? ", Escape" : ", Return"));
            OrvaneRig rig(model);
            // A snapshot of the whole image, so a change to a field other than the one opened is
            // caught too.
            const auto before = rig.host.image->bytes();
            const QString shown = rig.page->Grid->Cells(TOrvaneFrame::valueCol, c.row);
            QWidget *viewport = rig.page->Grid->viewport();
            jovtest::clickAt(viewport, rig.page->Grid->CellRect(TOrvaneFrame::valueCol, c.row).center());
            ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
            // A null text means that no key but the closing one is sent. Return is paired with
            // this case alone, since Return after a new text would store it.
            if (c.typed)
                jovtest::typeTo(rig.page->textEditor, QString::fromLatin1(c.typed));
            jovtest::keyTo(rig.page->textEditor, c.key);
            EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
            EXPECT_TRUE(rig.host.image->bytes() == before) << "the image changed";
            EXPECT_FALSE(rig.host.modified);
            EXPECT_EQ(rig.page->Grid->Cells(TOrvaneFrame::valueCol, c.row), shown);
        }
    }
    // A new value is stored and marks the personalisation.
    OrvaneRig rig(SMVorlo3_128ti);
    jovtest::clickAt(rig.page->Grid->viewport(), rig.page->Grid->CellRect(TOrvaneFrame::valueCol, address).center());
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    // Nothing is erased first, yet 1234 is expected and not 10001234: typing into the freshly
    // opened editor replaces the value it opened with.
    jovtest::typeTo(rig.page->textEditor, QStringLiteral("1234"));
    jovtest::keyTo(rig.page->textEditor, Qt::Key_Return);
    EXPECT_EQ(rig.ident(0)->identity, 1234u);
    EXPECT_TRUE(rig.host.modified);
}

TEST(OrvanePage, UserNameInThePagerAlphabet)
{
    OrvaneRig rig(SMVorloVesk);
    rig.page->clickCell(TOrvaneFrame::valueCol, TOrvaneFrame::nameRow);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    EXPECT_EQ(rig.page->textEditor->MaxLength(), 16);
    // A character the pager cannot show cannot be typed.
    const QChar refused(0x263A);
    // A precondition: if the alphabet could show this character, the refusal checked below would
    // prove nothing.
    ASSERT_FALSE(isDisplayableChar(refused, rig.host.image->alphabet()));
    // The key code is 0 and the character travels in the event's text, which is where the editor
    // has to look to refuse it.
    QKeyEvent smiley(QEvent::KeyPress, 0, Qt::NoModifier, QString(refused));
    QApplication::sendEvent(rig.page->textEditor, &smiley);
    EXPECT_FALSE(rig.page->textEditor->text().contains(refused));
    rig.page->textEditor->setText(QStringLiteral("DUPONT J"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(rig.page->textEditor, &enter);
    // userName returns pager codes, so they are converted through the image's alphabet before
    // being compared with the typed text.
    EXPECT_EQ(QString::fromLatin1(pagerCharsToAnsi(rig.host.image->userName(), rig.host.image->alphabet())),
              QStringLiteral("DUPONT J"));
    // Storing the name must leave the address as the rig set it, although both are rows of the
    // same page.
    EXPECT_EQ(rig.ident(0)->identity, 1000u);

    OrvaneRig other(SMVorlo3_128ti);
    other.page->clickCell(TOrvaneFrame::valueCol, TOrvaneFrame::nameRow);
    EXPECT_EQ(other.page->textEditor->MaxLength(), TVorloE2P::lgUserName);
}

// The pager's 39 letters typed into the user name are stored as the pager's
// codes and shown again as typed, unmarked; the stored codes of the last six
// (Č č Ž ž Š š) are shown as those letters, and written back unedited they
// stay as stored.
TEST(OrvanePage, UserNameKeepsEveryLetterOfThePager)
{
    const QString letters = jovtest::pagerLetters();
    const QByteArray codes = jovtest::pagerLetterCodes();
    for (TSoftMode model : {SMVorloVesk, SMVorlo3_128ti}) {
        SCOPED_TRACE(int(model));
        OrvaneRig rig(model);
        const int length = model == SMVorloVesk ? 16 : TVorloE2P::lgUserName;
        for (int from = 0; from < letters.size(); from += length) {
            // The last slice is moved back so that it too has the full length: with 16 characters
            // and 39 letters, from runs 0, 16, 32 and at becomes 0, 16, 23. The field length must
            // not exceed the number of letters, or at would be negative.
            const int at = std::min<int>(from, int(letters.size()) - length);
            rig.page->clickCell(TOrvaneFrame::valueCol, TOrvaneFrame::nameRow);
            ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
            // The field still holds the name stored in the previous round, up to its maximum
            // length, so it is emptied before the next slice is typed.
            rig.page->textEditor->setText(QString());
            jovtest::typeTo(rig.page->textEditor, letters.mid(at, length));
            EXPECT_EQ(rig.page->textEditor->text(), letters.mid(at, length));
            jovtest::keyTo(rig.page->textEditor, Qt::Key_Return);
            // The letters and their codes are parallel lists, one byte per letter, so the same
            // position and length select matching slices of both.
            EXPECT_EQ(rig.host.image->userName(), codes.mid(at, length));
            // Filling again from the image makes the cell show the decoded codes and not the text
            // left by the editor.
            rig.page->initGrid();
            EXPECT_EQ(rig.page->Grid->Cells(TOrvaneFrame::valueCol, TOrvaneFrame::nameRow), letters.mid(at, length));
            EXPECT_FALSE(rig.page->isCellMarked(TOrvaneFrame::valueCol, TOrvaneFrame::nameRow));
        }
        // The last escape ends at the i because that is no hexadecimal digit; a digit or a letter
        // from a to f in its place would be read as part of the escape. The six codes stand in the
        // order of the letters expected below, from Č as 8c to š as 8f.
        const QByteArray stored("\x8c\x90\x8a\x8e\x8b\x8fimon");
        rig.host.image->setUserName(stored);
        rig.page->initGrid();
        EXPECT_EQ(rig.page->Grid->Cells(TOrvaneFrame::valueCol, TOrvaneFrame::nameRow), QStringLiteral("ČčŽžŠšimon"));
        EXPECT_FALSE(rig.page->isCellMarked(TOrvaneFrame::valueCol, TOrvaneFrame::nameRow));
        // Taken after setUserName, so the comparison covers just what storeOrvaneParams writes; -1
        // means that no byte differs.
        const auto before = rig.host.image->bytes();
        rig.page->storeOrvaneParams();
        EXPECT_EQ(jovtest::firstDifference(before, rig.host.image->bytes()), -1);
        EXPECT_EQ(rig.host.image->userName(), stored);
    }
}

} // namespace
