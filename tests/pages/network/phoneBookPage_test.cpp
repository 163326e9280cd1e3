// The SMS phone-book page.
#include "networkTestUtils.h"
#include "support/pageSweep.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/network/phoneBookFrame.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using networktest::PageRig;
using jovtest::FakePageHost;
using PhoneBookRig = PageRig<TphoneBookGridFrame>;

namespace {

// Column 0 holds a row's label or the entry's number in the list. In an entry row the name also
// covers the tick column, so a click on either column 2 or 3 edits the name.
constexpr int telCol = 1;
constexpr int nameCol = 2;
constexpr int tickCol = 3;

// The textual reports of the data-network page, all three on.
void textualReports(TVorloE2P &e, bool withBook)
{
    // The record carries more than these flags, so it is read, changed and written back whole;
    // building a fresh one would wipe the call numbers and the other parameters.
    T_sendSMS sms = e.sendSMSparams();
    TTextualSMSparams &t = sms.textualSMSparams;
    t.textualDispo = t.textualACKop = t.textualTXmsg = true;
    t.DispoWithPhoneBook = t.ACKopWithPhoneBook = t.TXmsgWithPhoneBook = withBook;
    e.setSendSMSparams(sms);
}

// The number goes in as plain bytes, while the name is converted to the alphabet of this very
// image; nameOf has to decode with the same alphabet to give the text back.
void entry(TVorloE2P &e, int i, const char *number, const QString &name)
{
    e.setPhoneBookENtry(i, {QByteArray(number), stringToPagerShortString(name, e.alphabet())});
}

QString nameOf(TVorloE2P &e, int i)
{
    return pagerShortStringToString(e.getPhoneBookEntry(i).name, e.alphabet());
}

// The result holds the indices at which the two images differ, in rising order. Both must have the
// same size, since only the first one bounds the loop.
std::vector<int> differingAddresses(const TVorloE2P::TVorloE2POctets &a, const TVorloE2P::TVorloE2POctets &b)
{
    std::vector<int> found;
    for (int i = 0; i < int(a.size()); ++i)
        if (a[i] != b[i])
            found.push_back(i);
    return found;
}

} // namespace

// The page joins the sweep: on each model with a phone book, opening every
// editor and closing it unchanged keeps the image as it was.
template <>
struct jovtest::OwnPageSweep<TphoneBookGridFrame> {
    using State = QStringList;
    static std::unique_ptr<TphoneBookGridFrame> open(FakePageHost &host, TSoftMode model)
    {
        std::unique_ptr<TphoneBookGridFrame> page(TStringGridFrame::create<TphoneBookGridFrame>(host, nullptr));
        const jov::pages::TPageContext context{*host.image, host, model};
        // The page itself decides whether it exists on this model, so it has to be created before
        // it can be asked. A null result means the model has no such page, and the page just
        // created is destroyed on return.
        if (!static_cast<TStringGridFrame &>(*page).pageShown(context))
            return nullptr;
        page->initGrid();
        return page;
    }
    // The text of each cell, row by row and hidden rows included, so that a change in a row the
    // user does not see also counts as a difference.
    static State state(const TphoneBookGridFrame &page)
    {
        State cells;
        for (int r = 0; r < page.Grid->RowCount(); ++r)
            for (int c = 0; c < page.Grid->ColCount(); ++c)
                cells << page.Grid->Cells(c, r);
        return cells;
    }
    // The tick column is left out because in an entry row it opens the same name editor again. A
    // row of height 0 or less is hidden and cannot be clicked.
    static QList<QPoint> cells(TphoneBookGridFrame &page)
    {
        QList<QPoint> cells;
        for (int r = 0; r < page.Grid->RowCount(); ++r)
            for (int c = telCol; c <= nameCol; ++c)
                if (page.Grid->RowHeights(r) > 0 && page.isCellSelectable(c, r))
                    cells << QPoint(c, r);
        return cells;
    }
    // The switch and the three textual recipients' ticks shown.
    static QList<QPoint> ticks(TphoneBookGridFrame &page)
    {
        QList<QPoint> ticks;
        for (const char *row : {"rejectUnknown", "dispoWithBook", "ackOpWithBook", "txMsgWithBook"})
            if (const int r = page.bookRow(row); page.Grid->RowHeights(r) > 0 && page.isCellSelectable(tickCol, r))
                ticks << QPoint(tickCol, r);
        return ticks;
    }
    // Numbers of every allowed character up to 18, names up to 20, two of
    // three entries given; the switches and the textual reports from the
    // seed's bits (a book flag only beside a number, as the page stores it).
    static void seed(TVorloE2P &e, unsigned seed)
    {
        // Twelve characters, which the "% 12" below relies on.
        static const char numberChars[] = "0123456789+#";
        for (int i = 0; i < e.phoneBookEntriesNbr(); ++i) {
            T_phoneBookEntry entry;
            // An entry whose seed plus index divides by 3 keeps an empty number but still gets a
            // name. The others get 4 + (0 to 14) characters. With seed 1, entry 0 has 4 + 7 = 11
            // of them, taken from index 1 onwards: "123456789+#".
            if ((seed + unsigned(i)) % 3 != 0)
                for (int k = 0; k < 4 + int((seed * 7 + unsigned(i) * 5) % 15); ++k)
                    entry.numTel += numberChars[(seed + unsigned(i + k)) % 12];
            QString name;
            // The length is 1 + (0 to 19), so it never passes the 20 characters the editor takes.
            // Each fifth character is a blank, and the letters run on from the seed: seed 1, entry
            // 0 gives "BC".
            for (int k = 0; k < 1 + int((seed + unsigned(i) * 3) % 20); ++k)
                name += QChar(k % 5 == 4 ? u' ' : char16_t(u'A' + (seed + unsigned(i + k)) % 26));
            entry.name = stringToPagerShortString(name, e.alphabet());
            e.setPhoneBookENtry(i, entry);
        }
        // Bits 0 and 1 each drive two fields, and some fields take the inverted bit. Seed 5 has
        // bits 0 and 2 set: the switch is on, the ACK report is off, the other two reports are on
        // and all three book flags are on.
        const auto bit = [seed](int n) { return ((seed >> n) & 1) != 0; };
        e.setRejectUnknownSMS(bit(0));
        T_sendSMS sms = e.sendSMSparams();
        TTextualSMSparams &t = sms.textualSMSparams;
        t.textualDispo = !bit(1);
        t.textualACKop = !bit(2);
        t.textualTXmsg = true;
        t.DispoWithPhoneBook = !bit(3);
        t.ACKopWithPhoneBook = bit(0);
        t.TXmsgWithPhoneBook = !bit(1);
        e.setSendSMSparams(sms);
        e.setDefaultRecipientName(stringToPagerShortString(QStringLiteral("STANDARD 24H/24"), e.alphabet()));
    }
    static bool openEditor(TphoneBookGridFrame &page, QPoint cell)
    {
        bool can = true;
        page.Grid->OnSelectCell(page.Grid, cell.x(), cell.y(), can);
        // The grid's answer about the selection is ignored: a cell may be selectable and still
        // open nothing, so only the active text editor counts as success.
        return page.ActiveCtrl() == page.textEditor;
    }
    static bool closeEditorUnedited(TphoneBookGridFrame &page)
    {
        // The text is judged before Return, because that key closes the editor. The result is true
        // only if the unedited text was acceptable and no control stayed open.
        const bool accepted = page.textEditor->textOk();
        jovtest::keyTo(page.textEditor, Qt::Key_Return);
        return accepted && !page.ActiveCtrl();
    }
};

// This line must stay below the specialisation above: a template cannot be specialised once a use
// has already instantiated it.
JOV_PAGE_SWEEP(TphoneBookGridFrame)

TEST(PhoneBookPage, TenEntriesOfNumberAndNameBetweenTheRowsOfThePage)
{
    PhoneBookRig rig(SMVorlo3_128_3G, [](FakePageHost &h) { entry(*h.image, 0, "+33612345678", QStringLiteral("Gérard")); });
    TphoneBookGridFrame &page = *rig.page;
    EXPECT_EQ(page.entryCount(), 10);
    // Six rows stand before the entries, which is why entry 0 is at row 6, and two stand after
    // them, the default recipient's title and name at rows 16 and 17.
    EXPECT_EQ(page.Grid->RowCount(), 10 + 8);
    EXPECT_EQ(page.Grid->ColCount(), 5);
    EXPECT_EQ(page.Grid->ColWidths(4), -1) << "the state column";
    EXPECT_EQ(page.Grid->FixedCols(), 0);
    EXPECT_EQ(page.entryRow(0), 6);
    EXPECT_EQ(page.bookRow("defaultTitle"), 16);
    EXPECT_EQ(page.bookRow("defaultName"), 17);
    EXPECT_EQ(rig.cell(0, page.entryRow(9)), QStringLiteral("10"));
    EXPECT_EQ(rig.cell(telCol, page.entryRow(0)), QStringLiteral("+33612345678"));
    EXPECT_EQ(rig.cell(nameCol, page.entryRow(0)), QStringLiteral("Gérard"));
    EXPECT_EQ(rig.cell(telCol, page.bookRow("columnTitles")), QStringLiteral("Numéro"));
    EXPECT_EQ(rig.cell(nameCol, page.bookRow("columnTitles")), QStringLiteral("Nom"));
    EXPECT_EQ(rig.cell(0, page.bookRow("rejectUnknown")),
              QStringLiteral("Autoriser uniquement les SMS des expéditeurs du répertoire"));
    EXPECT_EQ(rig.cell(0, page.bookRow("defaultTitle")), QStringLiteral("SMS : Nom du destinataire par défaut"));
    EXPECT_EQ(page.dialingLabel->text(),
              QStringLiteral("Utilisez de préférence la numérotation internationale (\"+...\")"));
}

// A number takes digits, "+" and "#", 18 at most; a name 20 characters of
// the pager set.
TEST(PhoneBookPage, NumbersAndNamesAreBoundInCharactersAndLength)
{
    PhoneBookRig rig(SMVorlo4G_128);
    const int row = rig.page->entryRow(3);
    ASSERT_TRUE(rig.click(telCol, row) && rig.editorOpen());
    EXPECT_EQ(rig.editor()->MaxLength(), 18);
    // Blanks, brackets, the hyphen and the letters are dropped as they are typed and do not count
    // towards the length. What is left is cut after 18 characters, so the final "45678" is lost.
    rig.retype(QStringLiteral("+33 (6) 12-34#56ab789012345678"));
    EXPECT_EQ(rig.cell(telCol, row), QStringLiteral("+3361234#567890123"));
    EXPECT_EQ(rig.image().getPhoneBookEntry(3).numTel, QByteArray("+3361234#567890123"));

    ASSERT_TRUE(rig.click(nameCol, row) && rig.editorOpen());
    EXPECT_EQ(rig.editor()->MaxLength(), 20);
    // The "ě" is refused while "Č" and "ç" are taken. The 20 characters are then used up at the
    // end of "Dupont", and "-Martin" no longer fits.
    rig.retype(QStringLiteral("Čeněk François Dupont-Martin"));
    EXPECT_EQ(rig.cell(nameCol, row), QStringLiteral("Čenk François Dupont"));
    EXPECT_EQ(nameOf(rig.image(), 3), rig.cell(nameCol, row));
    EXPECT_TRUE(rig.host.modified);

    // A click on the name's second column edits the name.
    ASSERT_TRUE(rig.click(tickCol, row) && rig.editorOpen());
    EXPECT_EQ(rig.editor()->text(), rig.cell(nameCol, row));
    rig.page->hideActiveCtrl();
}

// Model 3 keeps no names: the name cells stay disabled and the default
// recipient's name is not kept.
TEST(PhoneBookPage, Model3KeepsNoNames)
{
    PhoneBookRig rig(SMVorlo3r2, [](FakePageHost &h) { entry(*h.image, 0, "0612", QString()); });
    TphoneBookGridFrame &page = *rig.page;
    const int row = page.entryRow(0);
    ASSERT_EQ(rig.cell(telCol, row), QStringLiteral("0612"));
    // The entry has a number, so the cell is not disabled for lack of one, as it is on the models
    // that do keep names; here the model is the reason.
    EXPECT_TRUE(page.isCellDisabled(nameCol, row));
    EXPECT_FALSE(rig.click(nameCol, row));
    EXPECT_FALSE(rig.editorOpen());

    // The text is put straight into the grid, past the editor, so that storeParams has a name to
    // write. Filling the page again from the image then shows that none was kept.
    page.Grid->setCells(nameCol, page.bookRow("defaultName"), QStringLiteral("Accueil"));
    page.storeParams();
    page.initGrid();
    EXPECT_EQ(rig.cell(nameCol, page.bookRow("defaultName")), QString());
    EXPECT_TRUE(rig.image().defaultRecipientName().isEmpty());
}

// An empty book: the three phone-book flags are written false whatever the
// ticks show, and the switch, the recipient rows and the default recipient
// are hidden. The first number shows them again.
TEST(PhoneBookPage, TheRowsOfTheBookFollowItsNumbers)
{
    // Entry 2 holds the only number, so erasing it empties the whole book. All three reports are
    // on, so that no row is hidden for want of its report.
    PhoneBookRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        textualReports(*h.image, true);
        entry(*h.image, 2, "112", QStringLiteral("Secours"));
    });
    TphoneBookGridFrame &page = *rig.page;
    const char *bookRows[] = {"rejectUnknown", "textualTitle", "dispoWithBook", "ackOpWithBook", "txMsgWithBook",
                              "defaultTitle", "defaultName"};
    for (const char *row : bookRows)
        EXPECT_TRUE(rig.shown(page.bookRow(row))) << row;
    EXPECT_TRUE(page.Grid->getBooleanCell(tickCol, page.bookRow("ackOpWithBook")));

    ASSERT_TRUE(rig.click(telCol, page.entryRow(2)));
    rig.retype(QString());
    // Read from the image and not from the ticks: closing the number's editor has already written
    // the flags.
    const TTextualSMSparams t = rig.image().sendSMSparams().textualSMSparams;
    EXPECT_FALSE(t.DispoWithPhoneBook);
    EXPECT_FALSE(t.ACKopWithPhoneBook);
    EXPECT_FALSE(t.TXmsgWithPhoneBook);
    EXPECT_TRUE(t.textualDispo && t.textualACKop && t.textualTXmsg) << "the data network's flags stay";
    for (const char *row : bookRows)
        EXPECT_FALSE(rig.shown(page.bookRow(row))) << row;
    EXPECT_TRUE(rig.shown(page.bookRow("columnTitles")));
    EXPECT_TRUE(rig.shown(page.entryRow(9)));

    // Clearing a number keeps its name, in the grid and in the image, and
    // disables the name cell.
    EXPECT_EQ(rig.cell(nameCol, page.entryRow(2)), QStringLiteral("Secours"));
    EXPECT_EQ(nameOf(rig.image(), 2), QStringLiteral("Secours"));
    // A name can only be edited beside a number, so the kept name is out of reach until the entry
    // has a number again.
    EXPECT_TRUE(page.isCellDisabled(nameCol, page.entryRow(2)));
    EXPECT_FALSE(rig.click(nameCol, page.entryRow(2)));

    // Only the report kinds the data network sends as textual SMS get a row.
    T_sendSMS sms = rig.image().sendSMSparams();
    // The image is changed behind the page's back, as the data-network page would do it, so
    // initGrid has to run before the page knows of it. The book is still empty here; the rows come
    // back only with the number typed below.
    sms.textualSMSparams.textualACKop = false;
    rig.image().setSendSMSparams(sms);
    page.initGrid();
    ASSERT_TRUE(rig.click(telCol, page.entryRow(0)));
    rig.retype(QStringLiteral("0102"));
    EXPECT_TRUE(rig.shown(page.bookRow("rejectUnknown")));
    EXPECT_TRUE(rig.shown(page.bookRow("dispoWithBook")));
    EXPECT_FALSE(rig.shown(page.bookRow("ackOpWithBook")));
    EXPECT_TRUE(rig.shown(page.bookRow("txMsgWithBook")));
    EXPECT_TRUE(rig.shown(page.bookRow("defaultName")));
}

// The SMS record is shared with the data-network page: a tick rewrites it
// with nothing else changed.
TEST(PhoneBookPage, ATickLeavesTheDataNetworkFieldsOfTheSmsRecordAsTheyWere)
{
    PhoneBookRig rig(SMVorlo4G_128, [](FakePageHost &h) {
        TVorloE2P &e = *h.image;
        textualReports(e, false);
        T_sendSMS sms = e.sendSMSparams();
        // Fields the phone-book page does not show get values of their own, so that a page
        // rebuilding the record instead of editing it would be found out.
        sms.numCall1.assign("+33611223344");
        sms.numCall2.assign("0699887766");
        sms.params.dispoVect = T_InfoVect(1);
        sms.params.TXMsgVect = T_InfoVect(2);
        sms.params.SMS_SOS = true;
        e.setSendSMSparams(sms);
        entry(e, 0, "+3361", QStringLiteral("Chef"));
    });
    // Both snapshots are taken after the page has been filled, so the differences found later come
    // from the click alone. The image is copied, not referenced.
    const T_sendSMS before = rig.image().sendSMSparams();
    const auto bytes = rig.image().bytes();

    const int row = rig.page->bookRow("ackOpWithBook");
    // One click flips the tick and stores it at once; no editor opens and no key is needed.
    rig.click(tickCol, row);
    EXPECT_TRUE(rig.page->Grid->getBooleanCell(tickCol, row));
    T_sendSMS after = rig.image().sendSMSparams();
    EXPECT_TRUE(after.textualSMSparams.ACKopWithPhoneBook);
    // The one expected change is undone in the copy, so that a single comparison of the whole
    // record covers all the rest.
    after.textualSMSparams.ACKopWithPhoneBook = before.textualSMSparams.ACKopWithPhoneBook;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << "every other field of the record as it was";
    EXPECT_EQ(differingAddresses(bytes, rig.image().bytes()).size(), 1u) << "one byte of the image changed";
    EXPECT_TRUE(rig.host.modified);

    rig.click(tickCol, rig.page->bookRow("rejectUnknown"));
    EXPECT_TRUE(rig.image().rejectUnknownSMS());
}

// Escape leaves cell and image as they were; the page is still written
// back, which marks the personalisation modified.
TEST(PhoneBookPage, EscapeStoresNothing)
{
    PhoneBookRig rig(SMVorlo3G8, [](FakePageHost &h) { entry(*h.image, 1, "0611", QStringLiteral("Ana")); });
    const auto before = rig.image().bytes();
    const int row = rig.page->entryRow(1);
    ASSERT_TRUE(rig.click(nameCol, row));
    // Cleared after the editor has opened, so that a flag found set below could only come from the
    // typing or from Escape.
    rig.host.modified = false;
    rig.retype(QStringLiteral("Bernard"), Qt::Key_Escape);
    EXPECT_FALSE(rig.page->ActiveCtrl());
    EXPECT_EQ(rig.cell(nameCol, row), QStringLiteral("Ana"));
    EXPECT_TRUE(rig.image().bytes() == before);
    EXPECT_FALSE(rig.host.modified) << "Escape left the personalisation modified";
}

// A text that is not acceptable keeps the editor red and is dropped.
TEST(PhoneBookPage, AnUnacceptableNameIsDropped)
{
    PhoneBookRig rig(SMVorlo3G8, [](FakePageHost &h) { entry(*h.image, 1, "0611", QStringLiteral("Ana")); });
    const auto before = rig.image().bytes();
    const int row = rig.page->entryRow(1);
    ASSERT_TRUE(rig.click(nameCol, row));
    // Set directly, since typed keys that are not allowed never reach the text. The editor turns
    // red at once, before any attempt to close it.
    rig.editor()->setText(QStringLiteral("Ana €"));
    EXPECT_EQ(rig.editor()->palette().color(QPalette::Base), QColor(Qt::red));
    // Return still closes the editor, but the refused text goes neither to the cell nor to the
    // image.
    jovtest::keyTo(rig.editor(), Qt::Key_Return);
    EXPECT_EQ(rig.cell(nameCol, row), QStringLiteral("Ana"));
    EXPECT_TRUE(rig.image().bytes() == before);
}

// The default recipient's name, over the whole row.
TEST(PhoneBookPage, TheDefaultRecipientNameIsStoredInThePagerSet)
{
    PhoneBookRig rig(SMVorlo4G8, [](FakePageHost &h) {
        textualReports(*h.image, true);
        // Without at least one number in the book the default recipient's row would be hidden and
        // could not be clicked.
        entry(*h.image, 0, "0611", QStringLiteral("Ana"));
    });
    const int row = rig.page->bookRow("defaultName");
    ASSERT_TRUE(rig.shown(row));
    ASSERT_TRUE(rig.click(0, row) && rig.editorOpen());
    EXPECT_EQ(rig.editor()->MaxLength(), 20);
    // These are 20 characters, just the maximum. The capital "É" is not taken when typed, while
    // "ç" is, so 19 are stored.
    rig.retype(QStringLiteral("Équipe d'astreinte ç"));
    EXPECT_EQ(pagerShortStringToString(rig.image().defaultRecipientName(), rig.image().alphabet()),
              QStringLiteral("Équipe d'astreinte ç").remove(u'É'));
    rig.page->initGrid();
    EXPECT_EQ(rig.cell(nameCol, row), QStringLiteral("quipe d'astreinte ç"));
}

// The switch and the last textual recipient row shown are underlined with
// the bold line across the whole row, under the label as under the tick; the
// rows between keep the plain line.
TEST(PhoneBookPage, TheSwitchAndTheLastRecipientRowAreUnderlinedAcrossTheRow)
{
    struct Case {
        bool ackOp, txMsg;
        const char *last;
    };
    // In the first case the TX message row is the last one; in the second its report is off, the
    // row is hidden and the line has to move up to the ACK row.
    for (const Case &c : {Case{true, true, "txMsgWithBook"}, Case{true, false, "ackOpWithBook"}}) {
        PhoneBookRig rig(TSoftMode(15), [&](jovtest::FakePageHost &h) {
            textualReports(*h.image, true);
            T_sendSMS sms = h.image->sendSMSparams();
            sms.textualSMSparams.textualACKop = c.ackOp;
            sms.textualSMSparams.textualTXmsg = c.txMsg;
            h.image->setSendSMSparams(sms);
            entry(*h.image, 0, "+33612", QStringLiteral("Pompiers"));
        });
        TJOVStringGrid &grid = *rig.page->Grid;
        const QImage shot = grid.viewport()->grab().toImage();
        // The alpha byte is masked off here and in the pixels, so only red, green and blue are
        // compared.
        const QRgb bold = colorFromBGR(grid.BoldGridLineColor).rgb() & 0xFFFFFF;
        const auto underlined = [&](const char *row, int col) {
            // A cell's bottom() is its own last pixel row, so the grid line is one further down: a
            // cell from 0 to 19 has its line at 20. The middle of the width is sampled, so each
            // column is checked on its own.
            const QRect cell = grid.CellRect(col, rig.page->bookRow(row));
            return (shot.pixel(cell.center().x(), cell.bottom() + 1) & 0xFFFFFF) == bold;
        };
        // The "dispoWithBook" row is shown in both cases but is never the last one, so it stands
        // for the rows that keep the plain line.
        for (int col = 0; col <= tickCol; ++col) {
            EXPECT_TRUE(underlined("rejectUnknown", col)) << "column " << col;
            EXPECT_TRUE(underlined(c.last, col)) << c.last << ", column " << col;
            EXPECT_FALSE(underlined("dispoWithBook", col)) << "column " << col;
        }
    }
}
