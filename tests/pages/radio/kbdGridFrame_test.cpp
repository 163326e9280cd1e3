// The key-assignment page: the long-press limits of each model, the action
// tables (the same stored code is another action on another model), what
// the options take out of the list, the check of each action against the
// rest of the image, a stored action the table does not know, and the
// keyboard lock rows.
#include "pages/radio/kbdGridFrame.h"
#include "pages/base/helpToolForm.h"

#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/searchPixels.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using jovtest::FakePageHost;
using jovtest::TreeGroup;
using K = TkbdGridFrame;

// The lock rows, and each key held a whole number of seconds within the
// model's limits with an action the list offers.
template <>
struct jovtest::PageSeeder<TkbdGridFrame> {
    // Bit 0 of the seed sets the lock and bit 1, inverted, the menu row, so four consecutive seeds
    // give all four combinations of the two.
    static void seed(TkbdGridFrame &page, TVorloE2P &image, unsigned seed)
    {
        image.setKBDLock((seed & 1) != 0);
        image.setValidationMVerrouillageClavier((seed & 2) == 0);
        const std::vector<int> offered = page.offeredActions();
        // The number of whole seconds allowed, both limits included. With limits of 2 and 10 it is
        // 9, so the remainder 0..8 added to 2 stays within 2..10 s.
        const int longest = TkbdGridFrame::longestPress - page.kbdMinLongPress + 1;
        for (int k = 0; k < 6; ++k) {
            // Spreads the keys over different times and actions. Seed 1 gives key 0 the value 7
            // and key 1 the value 10; with 9 allowed times starting at 2 s, they are stored as 900
            // and 300, in hundredths of a second.
            const unsigned s = seed * 7u + unsigned(k) * 3u;
            image.setKbdLongTempo(k, std::uint16_t(100 * (page.kbdMinLongPress + int(s % unsigned(longest)))));
            // An empty list would make the remainder below a division by zero; the key then keeps
            // the action it had and gets its time alone.
            if (offered.empty())
                continue;
            // Two steps of indexing: the remainder picks a position in the offered list, and the
            // value found there is the entry's index in the model's action table.
            const TKbdAction &action = page.kbdActionsInForce()[std::size_t(offered[s % offered.size()])];
            TVorloKeyParams params{};
            params.fct = action.code;
            params.datas[0] = action.arg;
            image.setKeyParams(k, params);
        }
    }
};

// Stands after the PageSeeder specialisation because C++ wants an explicit specialisation declared
// before the first use that would instantiate the general template.
JOV_PAGE_SWEEP(TkbdGridFrame)

namespace {

// The braces zero the bytes that are not set here, so two calls with the same arguments give the
// same parameters. Code and argument are cut to 8 bits: keep them within 0..255.
TVorloKeyParams keyParams(int code, int arg)
{
    TVorloKeyParams p{};
    p.fct = std::uint8_t(code);
    p.datas[0] = std::uint8_t(arg);
    return p;
}

// A key page on a fake host, ready for input. Tests change the image through image(), act through
// click and choose, then read the marks, the texts and what the host recorded. A change made
// straight in the image reaches the page at the next initGrid or testParams call that a test
// makes.
struct KbdRig
{
    // The order matters: the defaults come first so that setup can override them, and setup runs
    // before the page is created and initGrid reads the image. A test that passes no setup gets an
    // empty function, which must not be called.
    explicit KbdRig(TSoftMode model, const std::function<void(FakePageHost &)> &setup = {}) : host(model)
    {
        // Texts the page borrows from other pages, found by page name and row name. The fake host
        // has to supply them because those pages are not created here;
        // NamesComeFromTheLanguageAndTheOtherPages looks for all three.
        host.otherPageLabels[{"GPRSGridFrame", "sos"}] = QStringLiteral("SOS");
        host.otherPageLabels[{"enabledMenusGridFrame", "torch"}] = QStringLiteral("Lampe torche");
        host.otherPageLabels[{"configGenGridFrame", "keyLock"}] = QStringLiteral("Verrouillage validé");
        // Every key inactive, held 3 s.
        for (int k = 0; k < 6; ++k) {
            image().setKeyParams(k, keyParams(0, 0));
            image().setKbdLongTempo(k, 300);
        }
        if (setup)
            setup(host);
        page.reset(K::createKbdGridFrame(host, nullptr));
        page->resize(900, 700);
        page->show();
        page->initGrid();
    }
    TVorloE2P &image() { return *host.image; }
    // Calls the grid's select handler directly, with no mouse event, so a cell can be tried even
    // where the grid would not let the user select it. The handler's answer in can is dropped;
    // tests look at its effects instead.
    void click(int col, int row)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, col, row, can);
    }
    // The cells come from the page class's own table, so the tests follow the layout without
    // repeating its columns and rows.
    const K::TKeyCell &key(int k) const { return K::kbdKeyCells[k]; }
    bool timeMarked(int k) const { return page->isCellInError(key(k).timeCol, key(k).row); }
    bool actionMarked(int k) const { return page->isCellInError(key(k).actionCol, key(k).row); }
    std::vector<int> offered() const { return page->offeredActions(); }
    // Takes an entry number, the index into kbdActionNames, and not a position in the list box;
    // the two part as soon as an entry before it is not offered.
    bool offers(int entry) const
    {
        const std::vector<int> entries = offered();
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    // Chooses an entry for a key in the action list as the user does.
    void choose(int k, int entry)
    {
        click(key(k).actionCol, key(k).row);
        // A failed ASSERT leaves this helper and not the test that called it, which then goes on
        // with nothing chosen.
        ASSERT_EQ(page->ActiveCtrl(), page->kbdActionsListBox);
        const std::vector<int> entries = offered();
        const auto at = std::find(entries.begin(), entries.end(), entry);
        ASSERT_NE(at, entries.end()) << "entry " << entry << " not offered";
        // The list box wants the position among the offered entries: were 0, 1, 3 and 7 offered,
        // entry 3 would be item 2. Setting the index is followed by an explicit call of the click
        // handler, which does the storing.
        page->kbdActionsListBox->setItemIndex(int(at - entries.begin()));
        page->kbdActionsListBox->OnClick(page->kbdActionsListBox);
    }

    // Must stay declared before page: members are destroyed in reverse order, so the page goes
    // while the host it was created with still exists.
    FakePageHost host;
    std::unique_ptr<K> page;
};

} // namespace

TEST(KbdPage, ShownOnTheVeskFamilyButTheButtonModel)
{
    for (const auto &[model, shown] : {std::pair{SMVorloVesk, true}, {SMVorloIOT, true}, {SMVorloIOTFlex, true},
                                       {SMVorloButton, false}, {SMVorloWPs, false}, {SMVorlo3r2, false}}) {
        // A new host and page for each model; pageShown is asked before any initGrid, so its
        // answer may not depend on a filled grid.
        FakePageHost host(model);
        std::unique_ptr<K> page(K::createKbdGridFrame(host, nullptr));
        EXPECT_EQ(page->pageShown({*host.image, host, model}), shown) << int(model);
    }
}

TEST(KbdPage, LongPressLimitsFollowTheModel)
{
    // The cases sit on both sides of each limit: 1 and 2 s for the models that start at 2, 1 s for
    // those that start at 1, and 10 and 11 s at the upper end.
    struct Case { TSoftMode model; int seconds; bool ok; };
    for (const Case c : {Case{SMVorloVesk, 1, false}, {SMVorloVesk, 2, true}, {SMVorloVesk, 10, true},
                         {SMVorloVesk, 11, false}, {SMVorloIOT, 1, true}, {SMVorloIOT, 11, false},
                         {SMVorloIOTlite, 1, true}, {SMVorloVeskFAS, 1, false}}) {
        SCOPED_TRACE(std::to_string(int(c.model)) + ": " + std::to_string(c.seconds) + " s");
        // A stored time is shown and marked.
        KbdRig rig(c.model, [&](FakePageHost &h) { h.image->setKbdLongTempo(4, quint16(c.seconds * 100)); });
        // A time outside the limits is still shown as stored, not brought into range, so the user
        // sees what the mark is about.
        EXPECT_EQ(rig.page->timeText(4), QString::number(c.seconds) + " s");
        EXPECT_EQ(rig.timeMarked(4), !c.ok);
        EXPECT_EQ(rig.page->testParams(), c.ok);
        EXPECT_EQ(rig.host.groupReports.back(), std::pair(TreeGroup::config, c.ok));

        // Typed: a refused time is not stored and raises the error balloon.
        rig.image().setKbdLongTempo(1, 500);
        // Key 1 was just given 5 s, valid on each model tried and different from each time typed,
        // so the value read back tells a refusal (500) from a storing.
        rig.page->initGrid();
        rig.click(rig.key(1).timeCol, rig.key(1).row);
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
        jovtest::eraseWithKeys(rig.page->textEditor);
        jovtest::typeTo(rig.page->textEditor, QString::number(c.seconds));
        // Looked at before Return: the balloon comes while the time is being typed and does not
        // wait for the attempt to store it.
        EXPECT_EQ(rig.host.balloon.isEmpty(), c.ok);
        jovtest::keyTo(rig.page->textEditor, Qt::Key_Return);
        // Seconds typed are stored in hundredths: 2 s on model 12 gives 200, while 11 s leaves the
        // 500 set before.
        EXPECT_EQ(rig.image().getKbdLongTempo(1), c.ok ? c.seconds * 100 : 500);
        // A refused time goes with its editor, balloon and all; the page's
        // signal ends either way.
        EXPECT_FALSE(rig.page->isErrorSignaled()) << "the signal stays after the editor closed";
        EXPECT_TRUE(rig.host.balloon.isEmpty()) << "the balloon outlives its editor";
    }
}

// A time stored by clicking another cell is checked at once: the mark and
// the configuration group's error go with the fault.
TEST(KbdPage, ATimeStoredByClickingElsewhereIsCheckedAgain)
{
    // 1500 is 15 s, above the limit of 10. The other keys are inactive and held 3 s, so this is
    // the sole fault and the group's report can turn to true once it is gone.
    KbdRig rig(SMVorloVesk, [](FakePageHost &h) { h.image->setKbdLongTempo(1, 1500); });
    ASSERT_TRUE(rig.timeMarked(1));
    rig.click(rig.key(1).timeCol, rig.key(1).row);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    jovtest::eraseWithKeys(rig.page->textEditor);
    jovtest::typeTo(rig.page->textEditor, QStringLiteral("5"));
    // No Return is sent: selecting the other cell has to store the open editor's 5 s as 500 and
    // run the check by itself.
    rig.click(rig.key(2).timeCol, rig.key(2).row);
    EXPECT_EQ(rig.image().getKbdLongTempo(1), 500);
    EXPECT_FALSE(rig.timeMarked(1));
    EXPECT_EQ(rig.host.groupReports.back(), std::pair(TreeGroup::config, true));
}

// The two headers: bold lines around them; a search hit in red underlined
// type on sky blue.
TEST(KbdPage, HeadersAreFramedAndShowTheirSearchHitInRed)
{
    // The search text is there from the start, but hits are not marked until
    // setActivDisplaySearchingText is called; the first picture therefore shows the header
    // unmarked.
    KbdRig rig(SMVorloVesk, [](FakePageHost &h) { h.search = QStringLiteral("appui"); });
    const auto picture = [&]() { return jovtest::cellPicture(*rig.page, 0, 1); };
    const QImage plain = picture();
    // Four pixels down, below the bold line, is taken as the header's ground; the first and last
    // pixel rows of the same column must differ from it.
    const QColor header(plain.pixel(plain.width() / 2, 4));
    EXPECT_NE(QColor(plain.pixel(plain.width() / 2, 0)), header) << "bold top line";
    EXPECT_NE(QColor(plain.pixel(plain.width() / 2, plain.height() - 1)), header) << "bold bottom line";
    rig.page->setActivDisplaySearchingText(true);
    const QImage hit = jovtest::cellPicture(*rig.page, 0, 0);
    EXPECT_GT(jovtest::countPixels(hit, hit.rect(), jovtest::isHitRed), 0);
    // Two pixels from the left at mid-height lies beside the text, so it shows the ground of the
    // hit and not a letter.
    EXPECT_EQ(QColor(hit.pixel(2, hit.height() / 2)), TStringGridFrame::searchHitBackground());
}

// On a page narrower than the grid, the headers still run across the
// columns in view (the last columns have no rectangle while out of view).
TEST(KbdPage, HeadersRunAcrossTheColumnsInViewOfANarrowPage)
{
    KbdRig rig(SMVorloVesk);
    rig.page->resize(420, 500);
    // Lets the pending resize and layout events run, so that the picture is taken with the narrow
    // width in force.
    QApplication::processEvents();
    const QImage cell = jovtest::cellPicture(*rig.page, 0, 1);
    EXPECT_EQ(QColor(cell.pixel(cell.width() / 2, 4)), ThelpToolForm::captionColor());
}

TEST(KbdPage, TimeEditorTakesTwoDigitsAtMost)
{
    KbdRig rig(SMVorloVesk);
    rig.click(rig.key(0).timeCol, rig.key(0).row);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    jovtest::eraseWithKeys(rig.page->textEditor);
    // The letters are dropped, 1 and 0 fill the two places and the 5 finds none left. The
    // resulting 10 is a valid time, so if it is not stored after Escape, that is due to the key
    // and not to a refusal.
    jovtest::typeTo(rig.page->textEditor, QStringLiteral("a1x05"));
    EXPECT_EQ(rig.page->textEditor->text(), QStringLiteral("10"));
    // Escape stores nothing.
    jovtest::keyTo(rig.page->textEditor, Qt::Key_Escape);
    EXPECT_EQ(rig.image().getKbdLongTempo(0), 300);
    EXPECT_FALSE(rig.host.persoModified());
}

TEST(KbdPage, TheSameStoredCodeIsAnotherActionOnAnotherModel)
{
    // Code 7 argument 0: the sent-messages menu on 12, 16, 28 and 29 (28 and
    // 29 have no such menu: argument 0 is missing there), the Bluetooth ACK
    // on 24, whose menus are code 8.
    struct Case { TSoftMode model; int code, arg; int entry; };
    // The last column is the entry number expected, -1 when the model's table has no such pair.
    // Entry 4 appears as 8/2 on model 24 and as 7/2 on model 28: the entry names the action, while
    // code and argument depend on the model.
    for (const Case c : {Case{SMVorloVesk, 7, 0, 8}, {SMVorloVeskSFX, 7, 1, 9}, {SMVorloIOT, 7, 0, 2},
                         {SMVorloIOT, 8, 0, 8}, {SMVorloIOT, 8, 2, 4}, {SMVorloIOTlite, 7, 2, 4},
                         {SMVorloliteFlex, 7, 3, 5}, {SMVorloVesk, 8, 0, -1}, {SMVorloIOTlite, 1, 0, -1}}) {
        SCOPED_TRACE(std::to_string(int(c.model)) + ": " + std::to_string(c.code) + "/" + std::to_string(c.arg));
        KbdRig rig(c.model, [&](FakePageHost &h) {
            // Needed for the 7/0 case on model 24: without the flag the Bluetooth ACK is not
            // usable and the entry would read as -1.
            h.flags[TFeatureFlag::QuilmarOk] = true;
            h.image->setKeyParams(3, keyParams(c.code, c.arg));
        });
        EXPECT_EQ(rig.page->keyEntry(3), c.entry);
        if (c.entry >= 0)
            EXPECT_EQ(rig.page->actionText(3), rig.page->kbdActionNames[c.entry]);
        else
            EXPECT_EQ(rig.page->actionText(3), getApplicationString(142));
    }
}

TEST(KbdPage, NamesComeFromTheLanguageAndTheOtherPages)
{
    KbdRig rig(SMVorloVesk);
    const QStringList &names = rig.page->kbdActionNames;
    // Stops the test here if the list has another length, before the fixed indexes below reach
    // past its end.
    ASSERT_EQ(names.size(), kbdActionCount);
    EXPECT_EQ(names[0], getApplicationString(140));
    EXPECT_EQ(names[1], QStringLiteral("Lampe torche"));
    EXPECT_EQ(names[6], QStringLiteral("SOS"));
    EXPECT_EQ(names[4], getApplicationString(37) + " (" + getApplicationString(47) + ")");
    EXPECT_EQ(names[10], QStringLiteral("Message n° 1"));
    // The ten statuses start at entry 20, so status number n is entry 19 + n: the tenth is 29, and
    // the third is 22, used in StatusActionNeedsItsStatus.
    EXPECT_EQ(names[29], QStringLiteral("Statut n° 10"));
    QStringList search;
    rig.page->initStringlistForTextSearch(search);
    EXPECT_TRUE(search.contains(getApplicationString(150)));
    EXPECT_TRUE(search.contains(QStringLiteral("Verrouillage validé")));
}

TEST(KbdPage, BluetoothAckNeedsTheRadioModelTheFlagAndTheOption)
{
    // The first case meets all the conditions and each later one breaks a single condition: the
    // flag, the option or the model. A wrong answer thus points to the condition that was not
    // looked at.
    struct Case { TSoftMode model; bool quilmar; bool noBluetooth; bool offered; };
    for (const Case c : {Case{SMVorloIOT, true, false, true}, {SMVorloIOT, false, false, false},
                         {SMVorloIOT, true, true, false}, {SMVorloVesk, true, false, false},
                         {SMVorloVeskFAS, true, false, false}, {SMVorloIOTlite, true, false, false}}) {
        KbdRig rig(c.model, [&](FakePageHost &h) {
            h.flags[TFeatureFlag::QuilmarOk] = c.quilmar;
            h.options.noBluetooth = c.noBluetooth;
        });
        EXPECT_EQ(rig.offers(2), c.offered) << int(c.model) << " " << c.quilmar << c.noBluetooth;
    }
}

TEST(KbdPage, WithoutTransmitterTheListLosesItsEntriesAndAssignedKeysFail)
{
    // SOS is enabled and has its start text, so the key on 1/0 passes at first; the faults seen
    // later come from the option alone.
    KbdRig rig(SMVorloVesk, [](FakePageHost &h) {
        h.image->setSOSOk(true);
        h.image->setStartSOSMsg("SOS");
        h.image->setKeyParams(2, keyParams(1, 0)); // SOS
    });
    EXPECT_TRUE(rig.offers(6));
    EXPECT_FALSE(rig.actionMarked(2));
    EXPECT_FALSE(rig.page->pictureInError());

    // The page exists already: the option takes effect at the following initGrid, which rebuilds
    // the offered list and checks the keys again.
    rig.host.options.noVeskTX = true;
    rig.page->initGrid();
    for (int entry : {6, 8, 9, 10, 19, 20, 29})
        EXPECT_FALSE(rig.offers(entry)) << entry;
    for (int entry : {0, 1, 3, 7})
        EXPECT_TRUE(rig.offers(entry)) << entry;
    EXPECT_TRUE(rig.actionMarked(2));
    EXPECT_EQ(rig.page->actionText(2), getApplicationString(142));
    EXPECT_TRUE(rig.page->pictureInError());
    // Column 3, row 5 lies in the pager's picture, which carries the error as a whole; its hint
    // explains it with a text of its own.
    EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, 3, 5), getApplicationString(151));
    EXPECT_FALSE(rig.page->testParams());

    // Opening and closing a time editor unedited keeps the action; the next
    // edit of the page writes it back as "Inactif" and the check passes.
    rig.click(rig.key(1).timeCol, rig.key(1).row);
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    // Closing an editor that was not changed must not write the keys, or key 2 would lose its
    // stored code without the user having edited anything.
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.image().getKeyParams(2).fct, 1);
    // Choosing the torch for key 0 writes all the keys: key 0 gets code 4, and key 2, whose SOS is
    // no longer offered, becomes 0/0, which clears its mark and the picture's.
    rig.choose(0, 1);
    EXPECT_EQ(rig.image().getKeyParams(0).fct, 4);
    EXPECT_EQ(rig.image().getKeyParams(2).fct, 0);
    EXPECT_EQ(rig.image().getKeyParams(2).datas[0], 0);
    EXPECT_EQ(rig.page->actionText(2), rig.page->kbdActionNames[0]);
    EXPECT_FALSE(rig.actionMarked(2));
    EXPECT_FALSE(rig.page->pictureInError());
}

TEST(KbdPage, ChoosingAnActionStoresItsCodeAndArgument)
{
    // On model 24 the pair 7/0 is the Bluetooth ACK, and this rig leaves its flag unset, so the
    // key starts as an error that the choice below replaces.
    KbdRig rig(SMVorloIOT, [](FakePageHost &h) { h.image->setKeyParams(5, keyParams(7, 0)); });
    // Without the Quilmar flag the Bluetooth ACK is not usable: "erreur".
    EXPECT_EQ(rig.page->keyEntry(5), -1);
    EXPECT_TRUE(rig.actionMarked(5));
    rig.choose(5, 5); // "Mode sonore (Menu)": 8/3 on model 24
    EXPECT_EQ(rig.image().getKeyParams(5).fct, 8);
    EXPECT_EQ(rig.image().getKeyParams(5).datas[0], 3);
    EXPECT_TRUE(rig.host.persoModified());
    EXPECT_FALSE(rig.actionMarked(5));
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
}

TEST(KbdPage, SentMessagesMenuNeedsAMessageOutsideTheTransmitterSelections)
{
    // Messages 2 and 6 have both name and text; message 7 has a text but no name, so it does not
    // count as usable. It is there to show that a text alone is not enough.
    KbdRig rig(SMVorloVesk, [](FakePageHost &h) {
        for (int n = 0; n < 10; ++n) {
            h.image->setNamedPredefMsgTX_name(n, n == 2 || n == 6 ? QByteArray("Nom") : QByteArray());
            h.image->setNamedPredefMsgTX(n, n == 2 || n == 6 || n == 7 ? QByteArray("Texte") : QByteArray());
        }
        // The five selections cover messages 2 and 6 between them, which leaves the menu no usable
        // message of its own.
        const int selections[5] = {2, 6, 2, 2, 2};
        for (int i = 0; i < 5; ++i)
            h.image->setTXPOCSAG_Msg(i, quint8(selections[i]));
        h.image->setKeyParams(0, keyParams(7, 0));
    });
    EXPECT_EQ(rig.page->keyEntry(0), 8);
    EXPECT_TRUE(rig.actionMarked(0)) << "messages 2 and 6 are both transmitter selections";
    // Changes the second selection from 6 to 2. Message 6 is then complete and unselected, which
    // is enough for the menu to pass.
    rig.image().setTXPOCSAG_Msg(1, 2);
    EXPECT_TRUE(rig.page->testParams()) << "message 6 is no longer one";
    EXPECT_FALSE(rig.actionMarked(0));
    rig.image().setNamedPredefMsgTX(6, QByteArray());
    EXPECT_FALSE(rig.page->testParams()) << "message 6 has no text";
}

TEST(KbdPage, StatusActionNeedsItsStatus)
{
    // Entry 22 is the third status (index 2).
    KbdRig vesk(SMVorloVesk, [](FakePageHost &h) {
        // Argument 2 is the status index, counted from 0. Name and text are both set, then taken
        // away one at a time, which shows that each is required.
        h.image->setKeyParams(1, keyParams(3, 2));
        h.image->setNamedDispo_name(2, "Dispo");
        h.image->setNamedDispo(2, "Texte");
    });
    EXPECT_EQ(vesk.page->keyEntry(1), 22);
    EXPECT_TRUE(vesk.page->testParams());
    vesk.image().setNamedDispo(2, QByteArray());
    EXPECT_FALSE(vesk.page->testParams());
    vesk.image().setNamedDispo(2, "Texte");
    vesk.image().setNamedDispo_name(2, QByteArray());
    EXPECT_FALSE(vesk.page->testParams());

    KbdRig iot(SMVorloIOT, [](FakePageHost &h) { h.image->setKeyParams(1, keyParams(3, 2)); });
    // status is a local copy: each change to it has to go back through setIotStatusWithVector
    // before testParams can see it.
    TIoT_NamedVectorRecipients status = iot.image().getIotStatusWithVector(2);
    status.labelString.assign("Dispo");
    status.vector1.theType = Iot_t_disabled;
    status.vector2.theType = Iot_t_disabled;
    iot.image().setIotStatusWithVector(2, status);
    EXPECT_FALSE(iot.page->testParams()) << "a label without an active vector";
    // The first vector stays disabled: one active vector is enough, and it may be the second.
    status.vector2.theType = Iot_t_LORA;
    iot.image().setIotStatusWithVector(2, status);
    EXPECT_TRUE(iot.page->testParams());
    status.labelString.assign("");
    iot.image().setIotStatusWithVector(2, status);
    EXPECT_FALSE(iot.page->testParams()) << "an active vector without a label";
}

TEST(KbdPage, OtherActionsFollowWhatTheyDependOn)
{
    // pass puts the image in a state where the action is allowed, and fail then takes away what it
    // depends on. Both work on the same image, in that order, so the second check starts from a
    // known good state.
    struct Case { const char *what; int code, arg; std::function<void(TVorloE2P &)> pass, fail; };
    const std::vector<Case> cases = {
        {"lone-worker pause", 5, 0, [](TVorloE2P &e) { e.setTempoDeadMan(30); },
         [](TVorloE2P &e) { e.setTempoDeadMan(0); e.setTempoDownMan(0); }},
        {"profiles menu", 8, 2, [](TVorloE2P &e) { e.setEnabledProfiles(1); }, [](TVorloE2P &e) { e.setEnabledProfiles(0); }},
        {"SOS", 1, 0, [](TVorloE2P &e) { e.setSOSOk(true); }, [](TVorloE2P &e) {
             // The setup has already disabled vector 0, so disabling vector 1 leaves no active
             // start vector. The SOS enabled by pass stays on, and the check must fail all the
             // same.
             TIoT_VectorRecipient v = e.getIotMsgWithVector(mIoT_startSos, 1);
             v.theType = Iot_t_disabled;
             e.setIotMsgWithVector(mIoT_startSos, 1, v);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KbdRig rig(SMVorloIOT, [&](FakePageHost &h) {
            h.image->setKeyParams(4, keyParams(c.code, c.arg));
            // On the IoT models SOS needs an active start vector (here the second).
            for (int vector : {0, 1}) {
                TIoT_VectorRecipient v = h.image->getIotMsgWithVector(mIoT_startSos, vector);
                v.theType = vector == 1 ? Iot_t_POCSAG : Iot_t_disabled;
                h.image->setIotMsgWithVector(mIoT_startSos, vector, v);
            }
        });
        // The image is changed behind the page's back, with no initGrid: testParams has to read
        // the current values and not those the grid was filled with.
        c.pass(rig.image());
        EXPECT_TRUE(rig.page->testParams());
        c.fail(rig.image());
        EXPECT_FALSE(rig.page->testParams());
    }
}

TEST(KbdPage, KeyboardLockEnablesTheMenuRow)
{
    KbdRig rig(SMVorloVesk, [](FakePageHost &h) {
        h.image->setKBDLock(false);
        h.image->setValidationMVerrouillageClavier(false);
    });
    EXPECT_TRUE(rig.page->Grid->getDisabledCell(K::lockCol, K::lockMenuRow));
    EXPECT_FALSE(rig.page->Grid->getSelectableCell(K::lockCol, K::lockMenuRow));
    // click goes straight to the handler, past the grid's own refusal to select the cell, so the
    // handler must refuse a disabled row too.
    rig.click(K::lockCol, K::lockMenuRow);
    EXPECT_FALSE(rig.image().validationMVerrouillageClavier());

    rig.click(4, K::lockRow);
    EXPECT_TRUE(rig.image().KBDLock());
    EXPECT_TRUE(rig.host.persoModified());
    // The row is enabled by the click on the lock row itself; no initGrid is called in between.
    EXPECT_FALSE(rig.page->Grid->getDisabledCell(K::lockCol, K::lockMenuRow));
    rig.click(6, K::lockMenuRow);
    EXPECT_TRUE(rig.image().validationMVerrouillageClavier());
}

TEST(KbdPage, TheIotFlexModelReadsItsKeysAlikeWhicheverModelCameBefore)
{
    // Model 32 has the IoT pager's table: "Mode sonore (Menu)" is 8/3 there,
    // unknown to the tables of models 12, 16, 25, 28 and 29.
    const auto onIotFlex = [](KbdRig &rig) {
        // Puts an image of another model under a page that has already shown one. The page is
        // kept, so action table, offered list and time limits must all be chosen again by initGrid
        // and nothing left over from the model before.
        rig.host.image = TVorloE2P::create(SMVorloIOTFlex);
        rig.image().setKeyParams(4, keyParams(8, 3));
        rig.page->initGrid();
    };
    KbdRig fresh(SMVorloIOTFlex, [](FakePageHost &h) { h.image->setKeyParams(4, keyParams(8, 3)); });
    const K::TKeyCell &key = fresh.key(4);
    // The action cell holds the entry number as text; the name to show comes from actionText.
    EXPECT_EQ(fresh.page->Grid->Cells(key.actionCol, key.row), QStringLiteral("5"));
    EXPECT_FALSE(fresh.actionMarked(4));
    EXPECT_TRUE(fresh.offers(5));
    EXPECT_EQ(fresh.page->kbdMinLongPress, 1);

    // The Flex model is in the list as well: changing to another image of the same model must give
    // the same result as the page created on it.
    for (TSoftMode before : {SMVorloVesk, SMVorloIOT, SMVorloVeskFAS, SMVorloIOTlite, SMVorloIOTFlex}) {
        SCOPED_TRACE(int(before));
        KbdRig rig(before);
        onIotFlex(rig);
        EXPECT_EQ(rig.page->Grid->Cells(key.actionCol, key.row), QStringLiteral("5"));
        EXPECT_FALSE(rig.actionMarked(4));
        EXPECT_EQ(rig.offered(), fresh.offered());
        EXPECT_EQ(rig.page->kbdMinLongPress, 1);
    }
}

TEST(KbdPage, UneditedWriteBackKeepsWhatThePageCannotShow)
{
    KbdRig rig(SMVorloVesk, [](FakePageHost &h) {
        // Shown as 2 s; writing back the shown value would store 200 and lose the half second.
        h.image->setKbdLongTempo(0, 250); // between whole seconds
        TVorloKeyParams p = keyParams(4, 0);
        p.datas[1] = 9; // a byte the page does not use
        h.image->setKeyParams(1, p);
        h.image->setKeyParams(2, keyParams(99, 1)); // no such action
    });
    EXPECT_EQ(rig.page->timeText(0), QStringLiteral("2 s"));
    EXPECT_TRUE(rig.actionMarked(2));
    // Taken before the write, so the comparison covers the whole image, the time of key 0, the
    // extra byte of key 1 and the unknown code of key 2 included.
    const auto before = rig.image().bytes();
    // Called directly with nothing edited: each key must go back as it was read, not as it is
    // displayed.
    rig.page->writeKeysToImage();
    EXPECT_EQ(jovtest::firstDifference(before, rig.image().bytes()), -1);
}

TEST(KbdPage, ActionListIsSizedOnItsItemsAndOpensOnTheFirstForAnUnknownAction)
{
    // Model 12 offers more than 8 entries (the list shows 8), model 28 four.
    struct Case { TSoftMode model; int count; int shown; };
    for (const Case &c : {Case{SMVorloVesk, 27, 8}, Case{SMVorloIOTlite, 4, 4}}) {
        // The table has no 99/9, so there is no entry to preselect and the list opens on its first
        // item.
        KbdRig rig(c.model, [](FakePageHost &h) { h.image->setKeyParams(4, keyParams(99, 9)); });
        rig.click(rig.key(4).actionCol, rig.key(4).row);
        TJOVListBox *list = rig.page->kbdActionsListBox;
        ASSERT_EQ(rig.page->ActiveCtrl(), list) << int(c.model);
        EXPECT_EQ(list->count(), c.count) << int(c.model);
        EXPECT_EQ(list->width(), rig.page->Grid->ColWidths(1) + 50) << int(c.model);
        // The height is that of the items shown plus 5 pixels, with at most 8 items: 27 entries
        // give 8 item heights, 4 entries give 4.
        EXPECT_EQ(list->height(), list->ItemHeight() * c.shown + 5) << int(c.model);
        EXPECT_EQ(list->ItemIndex(), 0) << int(c.model);
        // Escape closes it without storing.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        list->OnKeyDown(list, &escape);
        EXPECT_EQ(rig.page->ActiveCtrl(), nullptr) << int(c.model);
        // The list stood on its first item, yet closing it must not store that item over the
        // unknown code.
        EXPECT_EQ(rig.image().getKeyParams(4).fct, 99) << int(c.model);
    }
}

// The empty rows beside the pager's picture are one blank area per range on
// each side (rows 1-4, 6, 8-9, 11, 13; columns 0-1 and 5-6): no grid line
// runs inside an area, while the lines at its edges stay.
TEST(KbdPage, SpacerRowsAreOneBlankAreaPerRangeOnEachSide)
{
    KbdRig rig(SMVorloVesk);
    rig.page->setGridOptions(); // as the main window shows it, with its lines
    TJOVStringGrid &grid = *rig.page->Grid;
    // The lines alone: the focus frame of the current cell (a spacer's at
    // first) is no line.
    grid.clearFocus();
    // Taken after the options are set and the focus is cleared, and used for all the areas, so
    // each one is judged on the same drawing.
    const QImage image = grid.viewport()->grab().toImage();
    const QColor blank = colorFromBGR(grid.Color());
    const struct
    {
        int top, bottom;
    } ranges[] = {{1, 4}, {6, 6}, {8, 9}, {11, 11}, {13, 13}};
    const struct
    {
        int first, last;
    } sides[] = {{0, 1}, {5, 6}};
    for (const auto &range : ranges)
        for (const auto &side : sides) {
            const std::string where = "rows " + std::to_string(range.top) + "-" + std::to_string(range.bottom)
                                      + ", columns " + std::to_string(side.first) + "-" + std::to_string(side.last);
            // Joins the top left and bottom right cells of the range into one rectangle, which
            // takes in the places between cells where inner grid lines would be drawn.
            const QRect area = grid.CellRect(side.first, range.top).united(grid.CellRect(side.last, range.bottom));
            int lines = 0;
            // Each pixel that is not the grid's colour counts, so stray text or a piece of the
            // picture would fail the area just as a line does.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    lines += image.pixelColor(x, y) != blank ? 1 : 0;
            EXPECT_EQ(lines, 0) << "grid lines inside the blank area of " << where;
            // Its edges: the line below it and the line at its right.
            EXPECT_NE(image.pixelColor(area.center().x(), area.bottom() + 1), blank) << "no line below " << where;
            // QRect's right() and bottom() are the last pixels inside: an area starting at 20 and
            // 40 high ends at 59, so its line is looked for at 60, and likewise at the right.
            EXPECT_NE(image.pixelColor(area.right() + 1, area.center().y()), blank) << "no line right of " << where;
        }
}
