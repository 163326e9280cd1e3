// The Quilmar parameters page on a model-24 image.
#include "pageTestUtils.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/CheckListBox.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "device/vorlo.h"
#include "pages/general/quilmarParams.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using generaltest::PageRig;
using jovtest::FakePageHost;
using QuilmarPage = TquilmarParamsFrame;

namespace {

// Turns on the plug-in flag without which the page is not shown. It is handed over as a set-up
// step because PageRig runs that before it creates the page.
void quilmarOn(FakePageHost &host)
{
    host.flags[TFeatureFlag::QuilmarOk] = true;
}

// Entries are counted from 0 here. ack gives a copy, so changing its result does not touch the
// image; setAck is the way to store a change.
struct QuilmarRig : PageRig<QuilmarPage>
{
    QuilmarRig() : PageRig<QuilmarPage>(SMVorloIOT, quilmarOn) {}
    TQuilmarACKmanuel ack(int entry) { return image().getQuilmarACKmanuel(entry); }
    // Reads the entry, lets the caller change some fields and writes it back whole, so the
    // untouched fields keep their values. Only the image changes: a page already open needs
    // initGrid or testParams before its marks follow.
    void setAck(int entry, const std::function<void(TQuilmarACKmanuel &)> &change)
    {
        TQuilmarACKmanuel a = ack(entry);
        change(a);
        image().setQuilmarACKmanuel(entry, a);
    }
    // A named entry sending "OK" over the first POCSAG transmitter recipient.
    void namedPocsagEntry(int entry, TIot_vectorFormat format, const char *message)
    {
        TContactTXPOCSAG contact{};
        contact.name.assign("CENTRE");
        contact.ric = 1234;
        image().setTXPOCSAGDest(1, contact);
        setAck(entry, [&](TQuilmarACKmanuel &a) {
            a.name.assign("ALERTE");
            a.recipient.theType = Iot_t_POCSAG;
            // The same recipient as above: the image numbers its recipients from 1, the entry's
            // index from 0.
            a.recipient.recipientindex = 0;
            a.recipient.format = format;
            a.recipient.msg.assign(message);
        });
    }
    using PageRig<QuilmarPage>::row;
    // entryRow builds the row's name from the entry and the field, and rowOf finds its number. The
    // using line above is needed because this overload would otherwise hide the base's row(name).
    int row(int entry, const char *name) const { return page->rowOf(QuilmarPage::entryRow(entry, name)); }
    // Opens the row's list by a click, picks a line and calls the click handler, which stores the
    // choice. A failed ASSERT in here leaves just this helper, not the calling test.
    void chooseInList(int row, int line)
    {
        click(row);
        ASSERT_TRUE(page->aListBox->isVisible());
        page->aListBox->setItemIndex(line);
        page->aListBox->OnClick(page->aListBox);
    }
};

} // namespace

TEST(PageSweep, TquilmarParamsFrame)
{
    // In this first sweep no entry has been given a name, so their further rows stay hidden.
    jovtest::sweepPage<TquilmarParamsFrame>(quilmarOn);
    // Named entries show their status, option and vector rows too.
    jovtest::sweepPage<TquilmarParamsFrame>([](FakePageHost &host) {
        quilmarOn(host);
        TContactTXPOCSAG contact{};
        contact.name.assign("CENTRE");
        host.image->setTXPOCSAGDest(1, contact);
        for (int entry = 0; entry < QuilmarPage::entryCount; ++entry) {
            TQuilmarACKmanuel a = host.image->getQuilmarACKmanuel(entry);
            a.name.assign("ACK");
            // Odd entries get a POCSAG recipient and even ones none, so the sweep meets format and
            // message rows both enabled and disabled.
            a.recipient.theType = entry % 2 ? Iot_t_POCSAG : Iot_t_disabled;
            a.recipient.format = IotFmtUTF8;
            a.recipient.msg.assign("OK");
            host.image->setQuilmarACKmanuel(entry, a);
        }
    });
}

// Three conditions must hold together: the model, the plug-in flag and noVeskTX being off. Each
// refused case breaks just one of them.
TEST(Quilmar, ShownOnModel24WithTheQuilmarPlugInOnly)
{
    const struct
    {
        TSoftMode model;
        bool quilmarOk, noVeskTX, shown;
    } cases[] = {
        {SMVorloIOT, true, false, true},
        {SMVorloIOT, false, false, false},
        {SMVorloIOT, true, true, false},
        {SMVorloIOTlite, true, false, false},
    };
    for (const auto &c : cases) {
        FakePageHost host(c.model);
        // Flags and options are set on the host before the page is created and asked whether it
        // shows.
        host.flags[TFeatureFlag::QuilmarOk] = c.quilmarOk;
        host.options.noVeskTX = c.noVeskTX;
        std::unique_ptr<QuilmarPage> page(QuilmarPage::createQuilmarParamsFrame(host, nullptr));
        EXPECT_EQ(page->pageShown({*host.image, host, c.model}), c.shown) << int(c.model);
        EXPECT_EQ(page->docRef(), -1);
    }
}

// Each status is one bit, the lowest being STD. So 5 = 1 + 4 gives the first and third names, 63
// gives the six of them, and 64, with none of the six bits set, reads like an empty set.
TEST(Quilmar, StatusSetsShowTheirNames)
{
    EXPECT_EQ(quilmarStatusText(5), QStringLiteral("STD, B"));
    EXPECT_EQ(quilmarStatusText(0), QStringLiteral("<non défini>"));
    EXPECT_EQ(quilmarStatusText(63), QStringLiteral("STD, A, B, P, C, E"));
    EXPECT_EQ(quilmarStatusText(64), QStringLiteral("<non défini>")) << "bits above the six statuses";
}

TEST(Quilmar, LabelsAndEntryHeaders)
{
    QuilmarRig rig;
    rig.page->initGrid();
    // Rows of height 0 count too, so the number is the same whether or not the entries are named.
    EXPECT_EQ(rig.page->Grid->RowCount(), 182);
    EXPECT_EQ(rig.page->title(), QStringLiteral("Paramètres Quilmar"));
    EXPECT_EQ(rig.cell("vennocHeader", 0), QStringLiteral("Paramètres Vennoc"));
    EXPECT_EQ(rig.cell(rig.row(0, "header"), 0), QStringLiteral("Prise en charge"));
    EXPECT_EQ(rig.cell(rig.row(4, "header"), 0), QStringLiteral("Présence \"Off\""));
    // Entries 0 and 4 have titles of their own; entry 5 is titled by its number counted from 1,
    // hence 6.
    EXPECT_EQ(rig.cell(rig.row(5, "header"), 0), QStringLiteral("ACK manuel n° 6"));
    EXPECT_EQ(rig.cell(rig.row(15, "message"), 0), QStringLiteral("Message émis"));
}

// A short number is refused by the editor's check and yet stored by Return, filled up with zeros
// on the left: "12" becomes "012" and an empty text "000". The warning while typing and the value
// kept are therefore tested apart.
TEST(Quilmar, TheIdentifierIsKeptAsThreeDigits)
{
    QuilmarRig rig;
    rig.page->initGrid();
    EXPECT_EQ(rig.cell("vennocId"), QStringLiteral("000"));
    const struct
    {
        const char *typed, *kept;
    } cases[] = {{"12", "012"}, {"", "000"}, {"987", "987"}};
    for (const auto &c : cases) {
        rig.click("vennocId");
        TJOVEdit *editor = rig.page->textEditor;
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        // Emptied explicitly, because in the case of the empty text nothing is typed that would
        // replace the old digits.
        editor->del();
        generaltest::type(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->textOk(), QByteArray(c.typed).size() == 3) << "the editor warns while short: " << c.typed;
        generaltest::press(editor, Qt::Key_Return);
        EXPECT_EQ(rig.image().IDVennoc(), QByteArray(c.kept)) << c.typed;
        EXPECT_EQ(rig.cell("vennocId"), QString::fromLatin1(c.kept)) << "the cell shows what the image keeps";
        // The stored value is whole again, so the short input leaves no error on the cell.
        EXPECT_FALSE(rig.page->isCellInError(1, rig.row("vennocId")));
    }
}

// The presence values carry their unit in their cell ("30 s", "-90 dBm");
// the second value column beside them is greyed and empty.
TEST(Quilmar, PresenceUnitsStandInTheValueCells)
{
    QuilmarRig rig;
    rig.image().setTimeoutPresence(30);
    rig.image().setSeuilPresenceOn(-90);
    rig.image().setSeuilPresenceOff(-100);
    rig.page->initGrid();
    // The label column and the two value columns; a hidden column would not be in this list.
    EXPECT_EQ(generaltest::shownColumnWidths(*rig.page), (std::vector<int>{220, 235, 215}));
    const struct
    {
        const char *row;
        QString drawn;
    } cases[] = {
        {"presenceTimeout", QStringLiteral("30 s")},
        {"presenceOn", QStringLiteral("-90 dBm")},
        {"presenceOff", QStringLiteral("-100 dBm")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        // Compares the width of the dark pixels with that of the text, within 4 pixels. The
        // picture is tested and not the cell's text, as the unit has to be seen on the screen.
        EXPECT_TRUE(generaltest::drawsText(*rig.page, rig.row(c.row), 1, c.drawn)) << "not drawn as " << c.drawn.toStdString();
        // inkMargins gives -1 when it finds no dark pixel, so a negative margin means an empty
        // cell.
        EXPECT_LT(generaltest::inkMargins(*rig.page, rig.row(c.row), 2).left, 0) << "something drawn beside the value";
    }
}

// Goes through both sides of the limits: -20 lies above the upper limit of -30 and is marked,
// while -126, the lower limit itself, is accepted.
TEST(Quilmar, PresenceValuesOutOfTheirLimitsAreMarked)
{
    QuilmarRig rig;
    rig.image().setSeuilPresenceOn(-20);
    rig.image().setTimeoutPresence(0);
    rig.page->initGrid();
    EXPECT_TRUE(rig.page->isCellInError(1, rig.row("presenceOn")));
    EXPECT_EQ(rig.hint("presenceOn"), QStringLiteral("Saisie incorrecte ! (de -126 à -30 ) "));
    EXPECT_FALSE(rig.page->isCellInError(1, rig.row("presenceTimeout"))) << "a time-out of 0 is accepted";
    EXPECT_FALSE(rig.page->isCellInError(1, rig.row("presenceOff")));
    EXPECT_FALSE(rig.page->testParams());
    // The failed check also puts the error state 1 on the page's tree node.
    EXPECT_EQ(rig.host.nodeStates[&rig.node], 1);

    rig.image().setSeuilPresenceOn(-126);
    rig.image().setTimeoutPresence(-1); // 255 in the pager: beyond a signed byte
    // The image was changed behind the page's back, so the check has to run first: it renews the
    // marks that the next two lines read.
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_FALSE(rig.page->isCellInError(1, rig.row("presenceOn")));
    EXPECT_TRUE(rig.page->isCellInError(1, rig.row("presenceTimeout")));
}

TEST(Quilmar, AnEntryShowsItsRowsOnceNamed)
{
    QuilmarRig rig;
    rig.page->initGrid();
    const int entry = 2;
    // The order matters: the loops below pick rows by their place, 0 and 1 for those shown without
    // a name, 7 and 8 for those that stay hidden.
    const char *const rows[] = {"header", "name",   "status", "followingStatus", "option", "vectorHeader",
                                "recipient", "type", "index", "format", "message"};
    for (const char *name : rows)
        EXPECT_EQ(rig.shown(rig.row(entry, name)), name == rows[0] || name == rows[1]) << name;

    rig.click(rig.row(entry, "name"));
    TJOVEdit *editor = rig.page->textEditor;
    ASSERT_TRUE(editor->isVisible());
    generaltest::type(editor, QStringLiteral("Clôture"));
    generaltest::press(editor, Qt::Key_Return);
    // The letter is stored as code 0x0B. The escape ends before the "t", which is no hexadecimal
    // digit, so the literal needs no splitting.
    EXPECT_EQ(rig.ack(entry).name.bytes(), QByteArray("Cl\x0Bture")) << "ô in the pager's set";
    for (const char *name : rows) {
        // The type and index rows stay hidden even for a named entry.
        const bool hidden = name == rows[7] || name == rows[8];
        EXPECT_EQ(rig.shown(rig.row(entry, name)), !hidden) << name;
    }
    EXPECT_EQ(rig.page->Grid->RowHeights(rig.row(entry, "message")), 22);
    EXPECT_FALSE(rig.shown(rig.row(entry + 1, "status"))) << "only that entry";
}

TEST(Quilmar, StatusSetsAreTickedInTheirList)
{
    QuilmarRig rig;
    rig.setAck(0, [](TQuilmarACKmanuel &a) {
        a.name.assign("X");
        // 5 = 1 + 4, so the first and third lines of the list must open ticked.
        a.status = 5;
    });
    rig.page->initGrid();
    const int row = rig.row(0, "status");
    EXPECT_EQ(rig.cell(row), QStringLiteral("STD, B"));
    rig.click(row);
    QListWidget *items = rig.page->clbStatus->CheckListBox;
    ASSERT_TRUE(rig.page->clbStatus->isVisible());
    ASSERT_EQ(items->count(), 6);
    EXPECT_EQ(items->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(items->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(items->item(2)->checkState(), Qt::Checked);
    // Takes away bit 0 and adds bit 5: 5 - 1 + 32 = 36, which is the 4 + 32 checked below and
    // reads "B, E".
    items->item(0)->setCheckState(Qt::Unchecked);
    items->item(5)->setCheckState(Qt::Checked);
    rig.page->clbStatus->btOk->click();
    EXPECT_EQ(rig.ack(0).status, 4 + 32);
    EXPECT_EQ(rig.cell(row), QStringLiteral("B, E"));
    EXPECT_FALSE(rig.page->clbStatus->isVisible());

    rig.click(rig.row(0, "followingStatus"));
    // Ticks a line and leaves by Cancel, so the stored set must still be 0 and not 8.
    rig.page->clbStatus->CheckListBox->item(3)->setCheckState(Qt::Checked);
    rig.page->clbStatus->btCancel->click();
    EXPECT_EQ(rig.ack(0).followingStatus, 0) << "Cancel stores nothing";
}

// Opened with Return, the status list takes the keys at once: Down moves
// its highlight, Space ticks the highlighted status, Return stores.
TEST(Quilmar, StatusListOpenedWithReturnTakesTheKeys)
{
    QuilmarRig rig;
    rig.setAck(0, [](TQuilmarACKmanuel &a) {
        a.name.assign("X");
        // Starts from an empty set, so that the value stored at the end can only come from the
        // line ticked by Space.
        a.status = 0;
    });
    rig.page->initGrid();
    const int row = rig.row(0, "status");
    TJOVStringGrid *grid = rig.page->Grid;
    // The current cell is moved first and the grid then given the keys, since Return opens the
    // editor of the current cell.
    grid->moveCurrentTo(1, row);
    grid->setFocus();
    jovtest::keyTo(grid, Qt::Key_Return);
    ASSERT_TRUE(rig.page->clbStatus->isVisible());
    QListWidget *items = rig.page->clbStatus->CheckListBox;
    // The keys below are sent to whichever widget has the focus, as a real keyboard would. Without
    // this check they could go to the grid and the later failures would mislead.
    ASSERT_EQ(QApplication::focusWidget(), items) << "the list does not hold the keys";
    jovtest::keyTo(QApplication::focusWidget(), Qt::Key_Down);
    jovtest::keyTo(QApplication::focusWidget(), Qt::Key_Down);
    const int highlighted = items->currentRow();
    ASSERT_GE(highlighted, 0) << "Down highlights nothing";
    jovtest::keyTo(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(items->item(highlighted)->checkState(), Qt::Checked) << "Space does not tick";
    jovtest::keyTo(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(rig.page->clbStatus->isVisible());
    EXPECT_EQ(rig.ack(0).status, 1 << highlighted);
}

// The identifier and an entry's "Affichage" span the value columns: a click
// on the second opens the editor, which covers both.
TEST(Quilmar, IdentifierAndDisplayNameSpanBothValueColumns)
{
    QuilmarRig rig;
    rig.setAck(0, [](TQuilmarACKmanuel &a) { a.name.assign("X"); });
    rig.page->initGrid();
    TJOVStringGrid *grid = rig.page->Grid;
    for (const int row : {rig.row("vennocId"), rig.row(0, "name")}) {
        SCOPED_TRACE(grid->Cells(0, row).toStdString());
        // Scrolls the row near the top, as a row out of view has an empty rectangle and cannot be
        // clicked. The fixed rows do not scroll, so the top row may not go below their number.
        grid->setTopRow(std::max(row - 1, grid->FixedRows()));
        const QRect second = grid->CellRect(2, row);
        ASSERT_FALSE(second.isEmpty());
        // A real click on the viewport, not a call of OnSelectCell: the grid itself has to find
        // the cell under the mouse and lead the second column to the editor.
        jovtest::clickAt(grid->viewport(), second.center());
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor) << "a click on the second column opens nothing";
        // The editor must reach both outer edges of the two cells joined, give or take 2 pixels.
        const QRect both = grid->CellRect(1, row).united(second);
        const QRect editor = rig.page->textEditor->geometry();
        EXPECT_LE(editor.left(), both.left() + 2);
        EXPECT_GE(editor.right(), both.right() - 2) << "the editor covers the first column only";
        // Closed before the next row, so that the editor found there was opened by its own click.
        rig.page->hideActiveCtrl();
    }
}

// On the screen: the identifier and a name run over both value columns
// with no line between them, their text 10 pixels in; column 2 of the
// status rows is greyed as beside the other values.
TEST(Quilmar, IdentifierAndNamesDrawnOverBothColumnsStatusesGreyedBeside)
{
    QuilmarRig rig;
    // The wide letters give plenty of dark pixels for the search for the text's left edge below.
    rig.setAck(0, [](TQuilmarACKmanuel &a) { a.name.assign("WWWW"); });
    rig.image().setIDVennoc("888");
    rig.page->initGrid();
    TJOVStringGrid *grid = rig.page->Grid;
    grid->setTopRow(grid->FixedRows());
    // Pending layout and scrolling are carried out before the picture is taken. One picture serves
    // all the checks, so the rows must be in view together.
    QApplication::processEvents();
    const QImage shot = grid->viewport()->grab().toImage();
    for (const int row : {rig.row("vennocId"), rig.row(0, "name")}) {
        SCOPED_TRACE(grid->Cells(0, row).toStdString());
        const QRect first = grid->CellRect(1, row);
        const QRect second = grid->CellRect(2, row);
        ASSERT_TRUE(shot.rect().contains(second)) << "not in view";
        // (The line between the columns and the ground beside it, above
        // the text.)
        EXPECT_EQ(shot.pixelColor(second.left() - 1, first.top() + 2), shot.pixelColor(second.left() + 3, first.top() + 2))
            << "a line parts the columns";
        // (Inside the current cell's focus frame, a few pixels within its edges.)
        int ink = -1;
        // Goes column by column from the left and stops at the first dark pixel, so ink is the
        // text's leftmost column. It stays at -1 if there is none.
        for (int x = first.left() + 4; x < second.right() && ink < 0; ++x)
            for (int yy = first.top() + 4; yy < first.bottom() - 3; ++yy)
                if (shot.pixelColor(x, yy).value() < 100) {
                    ink = x;
                    break;
                }
        ASSERT_GE(ink, 0) << "no text";
        // The margin is 10 pixels; up to 2 more are allowed for the empty side of the first
        // letter.
        EXPECT_GE(ink - first.left(), 10) << "the text starts " << ink - first.left() << " px in";
        EXPECT_LE(ink - first.left(), 12) << "the text starts " << ink - first.left() << " px in";
    }
    // Column 2 beside the statuses as beside the option (a list).
    const QColor besideOption = shot.pixelColor(grid->CellRect(2, rig.row(0, "option")).center());
    for (const char *name : {"status", "followingStatus"}) {
        const QRect beside = grid->CellRect(2, rig.row(0, name));
        ASSERT_TRUE(shot.rect().contains(beside)) << name;
        EXPECT_EQ(shot.pixelColor(beside.center()), besideOption) << name;
    }
}

// Two faults of a POCSAG vector are tested in turn: a format that does not suit it, mended from
// the list, and a character it cannot send. Either of them makes the page's check fail.
TEST(Quilmar, APocsagVectorNeedsItsOwnFormatAndCharacters)
{
    QuilmarRig rig;
    rig.namedPocsagEntry(1, IotFmt_hex, "0A");
    rig.page->initGrid();
    const int format = rig.row(1, "format");
    const int message = rig.row(1, "message");
    EXPECT_EQ(rig.cell(rig.row(1, "recipient")), QStringLiteral("CENTRE"));
    EXPECT_EQ(rig.cell(rig.row(1, "recipient"), 2), QStringLiteral("POCSAG (N°1)"));
    EXPECT_TRUE(rig.page->isCellInError(1, format));
    EXPECT_EQ(rig.hint(format), getApplicationString(56));
    EXPECT_FALSE(rig.page->testParams());

    rig.chooseInList(format, 1);
    EXPECT_EQ(rig.ack(1).recipient.format, IotFmtUTF8);
    EXPECT_EQ(rig.cell(format), QStringLiteral("POCSAG"));
    EXPECT_FALSE(rig.page->isCellInError(1, format));
    EXPECT_TRUE(rig.page->testParams());

    rig.click(message);
    TJOVButtonedEdit *editor = rig.page->btnTextEditor;
    ASSERT_TRUE(editor->isVisible());
    // Asserted first because the next lines call it.
    ASSERT_TRUE(editor->onCharValidate);
    // "~" is code 126, inside the range; é is 233, outside it.
    EXPECT_TRUE(editor->onCharValidate(u'~'));
    EXPECT_FALSE(editor->onCharValidate(QChar(0xE9))) << "a POCSAG transmitter sends codes 32 to 127";
    rig.page->hideActiveCtrl();

    // A message character the vector cannot send, stored by another program.
    rig.setAck(1, [](TQuilmarACKmanuel &a) { a.recipient.msg.assign("caf\xE9"); });
    // The check runs before the marks are read, since the byte was put straight into the image and
    // the page has not seen it yet.
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_TRUE(rig.page->isCellInError(1, message));
    EXPECT_EQ(rig.hint(message), getApplicationString(56));
}

// In the hexadecimal format a message is whole bytes whatever its vector:
// over a POCSAG transmitter too, whose characters it keeps, a message of
// an odd length is a fault of its own beside the format's.
TEST(Quilmar, AHexadecimalMessageOfAnOddLengthIsMarkedOverPocsagToo)
{
    // "\t0d" is a date field and adds no hexadecimal digit. "0A\t0d" is five characters long but
    // has two digits, so it passes; "0A\t0d1" is six characters long but has three digits, so it
    // is marked.
    struct Case
    {
        const char *stored;
        bool marked;
    } cases[] = {{"0A1", true}, {"0A", false}, {"0A\t0d", false}, {"0A\t0d1", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // A fresh page for each case, so that no mark is carried over from the one before.
        QuilmarRig rig;
        rig.namedPocsagEntry(2, IotFmt_hex, c.stored);
        rig.page->initGrid();
        const int message = rig.row(2, "message");
        // The format's fault is there in each case, whether or not the message has one of its own.
        EXPECT_TRUE(rig.page->isCellInError(1, rig.row(2, "format")));
        EXPECT_EQ(rig.page->isCellInError(1, message), c.marked);
        EXPECT_EQ(rig.page->isCellInError(2, message), c.marked);
        if (c.marked) {
            EXPECT_EQ(rig.hint(message).toStdString(), getApplicationString(56).toStdString());
        }
    }

    // Typed: the editor refuses the odd length and its "+" loses its
    // picture until a byte is whole again.
    QuilmarRig rig;
    rig.namedPocsagEntry(2, IotFmt_hex, "0A");
    rig.page->initGrid();
    const int message = rig.row(2, "message");
    rig.click(message);
    TJOVButtonedEdit *editor = rig.page->btnTextEditor;
    ASSERT_TRUE(editor->isVisible());
    // Moves to the end first, so that the digit is added to the stored text and does not replace
    // it.
    keyTo(editor, Qt::Key_End);
    typeTo(editor, QStringLiteral("1"));
    EXPECT_EQ(editor->text(), QStringLiteral("0A1"));
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::red));
    // -1 means no picture on the button; with the fourth digit the byte is whole again and picture
    // 0 returns.
    EXPECT_EQ(editor->RightButton().ImageIndex(), -1);
    typeTo(editor, QStringLiteral("2"));
    EXPECT_NE(editor->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(editor->RightButton().ImageIndex(), 0);
    // Back to the three digits "0A1". Return must then refuse them, so the image still holds the
    // message it had before the typing.
    keyTo(editor, Qt::Key_Backspace, QString(QChar(8)));
    keyTo(editor, Qt::Key_Return);
    EXPECT_EQ(rig.ack(2).recipient.msg.bytes(), QByteArray("0A")) << "the odd length was stored";
    rig.page->hideActiveCtrl();
}

TEST(Quilmar, AFieldNotAllowedInQuilmarMessagesIsMarked)
{
    QuilmarRig rig;
    // |N| (message number) is not a field of the Quilmar acknowledgements.
    rig.namedPocsagEntry(0, IotFmtUTF8, "OK\t0n");
    // The stored message marks a field by a tab and a two-character code; the cell shows the field
    // as a letter between bars.
    rig.page->initGrid();
    const int message = rig.row(0, "message");
    EXPECT_EQ(rig.cell(message), QStringLiteral("OK|N|"));
    EXPECT_TRUE(rig.page->isCellInError(1, message));
    EXPECT_EQ(rig.hint(message), getApplicationString(360));
    EXPECT_FALSE(rig.page->testParams());

    rig.setAck(0, [](TQuilmarACKmanuel &a) { a.recipient.msg.assign("OK\t0d"); }); // the date is allowed
    // The image was changed directly, so this check also renews the mark read on the next line.
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_FALSE(rig.page->isCellInError(1, message));
}

// Entry 3 starts with a faulty format and entry 4 without a fault. Removing the recipient of entry
// 3 must disable its rows and drop their checks, while entry 4 stays as it was.
TEST(Quilmar, NoVectorDisablesFormatAndMessageOfThatEntryOnly)
{
    QuilmarRig rig;
    rig.namedPocsagEntry(3, IotFmt_hex, "0A"); // format in error
    rig.namedPocsagEntry(4, IotFmtUTF8, "OK");
    rig.page->initGrid();
    ASSERT_TRUE(rig.page->isCellInError(1, rig.row(3, "format")));
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row(3, "message")));

    rig.chooseInList(rig.row(3, "recipient"), 0); // "Inactif"
    EXPECT_EQ(rig.ack(3).recipient.theType, Iot_t_disabled);
    // The index goes back to 0 together with the type.
    EXPECT_EQ(rig.ack(3).recipient.recipientindex, 0);
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row(3, "format")));
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row(3, "message")));
    EXPECT_FALSE(rig.page->isCellInError(1, rig.row(3, "format"))) << "its checks are gone";
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row(4, "message")));
    // The format is still the unsuitable one, but a disabled row is not checked, so the page
    // passes.
    EXPECT_TRUE(rig.page->testParams());
    // -1 is the node's state once no error is left, against 1 for a page in error.
    EXPECT_EQ(rig.host.nodeStates[&rig.node], -1);

    // Choosing the recipient again brings the entry's message back.
    rig.chooseInList(rig.row(3, "recipient"), 1);
    EXPECT_EQ(rig.ack(3).recipient.theType, Iot_t_POCSAG);
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row(3, "message")));
}

// Two different faults of a recipient: the first entry points at one that has no name, the second
// at a LoRa recipient that has a name but cannot be used while LoRa is not registered.
TEST(Quilmar, ARecipientWithoutNameOrOverUnregisteredLoraIsMarked)
{
    QuilmarRig rig;
    rig.setAck(0, [](TQuilmarACKmanuel &a) {
        a.name.assign("A");
        a.recipient.theType = Iot_t_POCSAG;
        a.recipient.recipientindex = 4; // recipient 5, never named
        a.recipient.format = IotFmtUTF8;
    });
    rig.setAck(1, [](TQuilmarACKmanuel &a) {
        a.name.assign("B");
        a.recipient.theType = Iot_t_LORA;
        a.recipient.format = IotFmtUTF8;
    });
    TLoraRecipient lora{};
    // Named, so that a missing name cannot be the reason for the mark on the second entry.
    lora.name.assign("SERVEUR");
    rig.image().setLoraRecipient(1, lora);
    // Read first and written back, so that the registration is the only parameter changed.
    TLoraParams params = rig.image().LoraParams();
    params.RegType = LoraDisabled;
    rig.image().setLoraParams(params);
    rig.page->initGrid();
    EXPECT_TRUE(rig.page->isCellInError(1, rig.row(0, "recipient")));
    EXPECT_EQ(rig.cell(rig.row(0, "recipient")), getApplicationString(5));
    EXPECT_TRUE(rig.page->isCellInError(1, rig.row(1, "recipient"))) << "LoRa is not registered";
    EXPECT_FALSE(rig.page->testParams());
}

// testParams also asks the main window to check the recipients of the other message pages. It must
// do so once for each call, and also when this page has a fault.
TEST(Quilmar, ChecksHaveTheMainWindowCheckTheOtherMessagePages)
{
    QuilmarRig rig;
    rig.page->initGrid();
    // Emptied so that requests made while the grid was filled are not counted.
    rig.host.recipientsChecksBy.clear();
    EXPECT_TRUE(rig.page->testParams());
    ASSERT_EQ(rig.host.recipientsChecksBy.size(), 1u);
    EXPECT_EQ(rig.host.recipientsChecksBy[0], rig.page.get());

    // Without its grid (the page not shown yet) the image is checked all the same.
    FakePageHost host(SMVorloIOT);
    quilmarOn(host);
    // 0 is beyond the presence limits, so the check must fail even though initGrid has not been
    // called on this page.
    host.image->setSeuilPresenceOff(0);
    std::unique_ptr<QuilmarPage> page(QuilmarPage::createQuilmarParamsFrame(host, nullptr));
    EXPECT_FALSE(page->testParams());
    // The request goes out although the page's own check has failed.
    EXPECT_EQ(host.recipientsChecksBy.size(), 1u);
}

// A manual acknowledgement's name is shown on the pager: what the editor
// takes is stored as the pager's code of the letter (é as 17, not as its
// Windows byte 0xE9, which the pager shows otherwise), what the pager
// cannot show is refused, and every stored code of the pager's set shows
// as its letter. The page checks no name: a stored name is never marked.
TEST(Quilmar, NamesAreStoredInThePagersSet)
{
    const struct
    {
        const char *typed; // UTF-8
        // The bytes expected in the image. In the last case the four letters between "A" and "B"
        // have no code in the pager's set, so the editor drops them and keeps the two others.
        QByteArray stored;
    } cases[] = {
        {"été", QByteArray("\x11t\x11")},
        {"ŠČŽ šžč", QByteArray("\x8B\x8C\x8A \x8F\x8E\x90")},
        {"A€ÿÉœB", QByteArray("AB")},
    };
    const int entry = 6;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QuilmarRig rig;
        rig.page->initGrid();
        rig.click(rig.row(entry, "name"));
        TJOVEdit *editor = rig.page->textEditor;
        ASSERT_TRUE(editor->isVisible());
        // Emptied first, so that the stored bytes come from the typed letters alone.
        editor->setText(QString());
        generaltest::type(editor, QString::fromUtf8(c.typed));
        generaltest::press(editor, Qt::Key_Return);
        // Compared as hexadecimal text so that a failure shows the codes, most of which do not
        // print as letters.
        EXPECT_EQ(rig.ack(entry).name.bytes().toHex(' '), c.stored.toHex(' '));
    }
    // The way back, from stored codes to the letters shown. Code 0x01, which stands for no letter
    // in this table, is shown unchanged and still not marked.
    const struct
    {
        QByteArray stored;
        QString shown;
    } stored[] = {
        {QByteArray("\x8A\x8B\x8C\x8E\x8F\x90\x11"), QStringLiteral("ŽŠČžščé")},
        {QByteArray("A\x01"), QStringLiteral("A\x01")},
    };
    for (const auto &s : stored) {
        SCOPED_TRACE(s.shown.toStdString());
        QuilmarRig rig;
        // Written straight into the image, past the editor, which might refuse some of these
        // codes.
        rig.setAck(entry, [&](TQuilmarACKmanuel &a) { a.name.assign(s.stored); });
        rig.page->initGrid();
        EXPECT_EQ(rig.cell(rig.row(entry, "name")), s.shown);
        EXPECT_FALSE(rig.page->isCellInError(1, rig.row(entry, "name")));
        EXPECT_TRUE(rig.page->testParams());
    }
}
