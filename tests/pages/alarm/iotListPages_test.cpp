// The IoT list pages (messages to send, acknowledgements): ten entries,
// each in use while it has a display text, then needing a transport; the
// recipient-choice flag of the messages to send; the fixed acknowledgement
// messages and the mandatory answer.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/pagerLetters.h"
#include "support/userInput.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/alarm/IoTAckFrame.h"
#include "pages/alarm/IoTMsgTXFrame.h"
#include "pages/alarm/IoTStatusFrame.h"
#include "pages/base/centreRules.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>

using namespace jov::pages;
using jovtest::FakePageHost;

// The displayable statuses the image has no room for (beyond its count, or
// without a place in its layout: models 28 and 29) are shown empty and
// store nothing.
template <>
struct jovtest::UnstoredTexts<TIoTStatusFrame> {
    static bool test(TIoTStatusFrame &page, TVorloE2P &image, int, int row)
    {
        for (int i = 0; i < 10; ++i) {
            if (page.rowOf("displayable" + std::to_string(i + 1)) != row)
                continue;
            if (i >= image.nbreItemsAffStatus())
                return true;
            const auto before = image.bytes();
            image.setItemAffStatus(i, QByteArray("A") + image.getItemAffStatus(i));
            const bool stored = jovtest::firstDifference(before, image.bytes()) >= 0;
            image.bytes() = before;
            return !stored;
        }
        return false;
    }
};

namespace {

// A list page on an image with one named POCSAG recipient ("CENTRE", list
// line 1), every entry of the list empty with inactive vectors.
template <class Page>
struct ListRig
{
    explicit ListRig(TSoftMode model = SMVorloIOT) : host(model)
    {
        TContactTXPOCSAG contact{};
        contact.name.assign("CENTRE");
        contact.ric = 1234;
        host.image->setTXPOCSAGDest(1, contact);
        page.reset(TStringGridFrame::create<Page>(host, nullptr));
        for (int n = 0; n < TIotListFrame::entryCount; ++n)
            setEntry(n, [](TIoT_NamedVectorRecipients &e) {
                e.labelString.assign("");
                for (TIoT_VectorRecipient *v : {&e.vector1, &e.vector2}) {
                    v->theType = Iot_t_disabled;
                    v->recipientindex = 0;
                    v->format = IotFmtUTF8;
                    v->msg.assign("");
                    v->options = 0;
                }
            });
        page->resize(900, 700);
        page->show();
        page->initGrid();
        host.modified = false;
    }
    TIoT_NamedVectorRecipients entry(int n) { return page->list().read(*host.image, n); }
    void setEntry(int n, const std::function<void(TIoT_NamedVectorRecipients &)> &change)
    {
        TIoT_NamedVectorRecipients e = entry(n);
        change(e);
        page->list().write(*host.image, n, e);
    }
    int row(int n, const std::string &name) const
    {
        const int r = page->rowOf(TIotListFrame::entryPrefix(n) + name);
        EXPECT_GE(r, 0) << n << " " << name;
        return r;
    }
    bool shown(int n, const std::string &name) const { return page->Grid->RowHeights(row(n, name)) > 0; }
    bool marked(int n, const std::string &name, int col = 1) const { return page->isCellInError(col, row(n, name)); }
    QString hint(int n, const std::string &name) const { return page->Grid->onShowHint(page->Grid, 1, row(n, name)); }
    // Types a display text in the editor and closes it with Enter.
    void typeDisplay(int n, const QString &text)
    {
        ASSERT_TRUE(page->openKitEditor(1, row(n, "display")));
        ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
        page->textEditor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(page->textEditor, &enter);
        EXPECT_EQ(page->ActiveCtrl(), nullptr);
    }
    // Types in a cell's editor and closes it with Enter.
    void typeIn(int col, int row, const QString &text)
    {
        ASSERT_TRUE(page->openKitEditor(col, row)) << row;
        ASSERT_EQ(page->ActiveCtrl(), page->textEditor);
        page->textEditor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(page->textEditor, &enter);
    }
    void click(int col, int row)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, col, row, can);
    }
    void chooseRecipient(int n, const char *vector, int line)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, 1, row(n, std::string(vector) + ".recipient"), can);
        ASSERT_TRUE(page->aListBox->isVisible());
        page->aListBox->setItemIndex(line);
        page->aListBox->OnClick(page->aListBox);
    }

    FakePageHost host;
    std::unique_ptr<Page> page;
};

using MsgRig = ListRig<TIoTMsgTXFrame>;
using AckRig = ListRig<TIoTAckFrame>;
using StatusRig = ListRig<TIoTStatusFrame>;

constexpr quint16 U = jov::pages::centres::unusedCentre;

// Centres 1.. with these numbers and names "C1".., the others out of use.
void setCentres(TVorloE2P &image, std::vector<quint16> numbers)
{
    numbers.resize(5, U);
    for (int c = 0; c < 5; ++c) {
        image.setNumCentre(c, numbers[size_t(c)]);
        image.setNomCentre(c, numbers[size_t(c)] == U ? QByteArray() : "C" + QByteArray::number(c + 1));
    }
}

int centreRow(const StatusRig &rig, int c) { return rig.page->rowOf("centre" + std::to_string(c + 1)); }

} // namespace

TEST(IotListPages, RowsOfEachPage)
{
    MsgRig msg;
    EXPECT_EQ(msg.page->Grid->RowCount(), 150);
    EXPECT_EQ(msg.page->docRef(), 31);
    EXPECT_EQ(msg.row(2, "title"), 30);
    EXPECT_EQ(msg.row(2, "display"), 31);
    EXPECT_EQ(msg.row(2, "choice"), 32);
    EXPECT_EQ(msg.row(2, "vector1.recipient"), 34);
    EXPECT_EQ(msg.row(2, "vector2.recipient"), 40);
    EXPECT_EQ(msg.page->Grid->Cells(0, msg.row(2, "title")), QStringLiteral("Message n° 3"));
    EXPECT_EQ(msg.page->Grid->Cells(0, msg.row(2, "display")), QStringLiteral("Affichage"));
    EXPECT_EQ(msg.page->Grid->Cells(0, msg.row(2, "choice")), QStringLiteral("Choix du destinataire"));

    AckRig ack;
    EXPECT_EQ(ack.page->Grid->RowCount(), 168);
    EXPECT_EQ(ack.page->docRef(), 29);
    EXPECT_EQ(ack.page->rowOf("ackAuto.vector1.recipient"), 2);
    EXPECT_EQ(ack.page->rowOf("ackRead.vector2.recipient"), 21);
    EXPECT_EQ(ack.page->rowOf("mandatoryAnswer"), 27);
    EXPECT_EQ(ack.row(0, "title"), 28);
    EXPECT_EQ(ack.row(9, "vector2.recipient"), 9 * 14 + 37);
    EXPECT_EQ(ack.page->Grid->Cells(0, ack.row(0, "title")),
              QStringLiteral("ACK opérationnel / ACK manuel aux messages reçus n° 1"));
    EXPECT_EQ(ack.page->Grid->Cells(0, 27), QStringLiteral("Réponse obligatoire"));
}

// An entry without a display text shows its title and display text only,
// is never in error and keeps its vectors; with a text and no transport
// both recipient cells are marked (no hint) until one vector gets one.
TEST(IotListPages, EntryInUseNeedsATransport)
{
    MsgRig rig;
    rig.setEntry(4, [](TIoT_NamedVectorRecipients &e) {
        e.vector1.theType = Iot_t_LORA; // an unnamed LoRa recipient: a fault, were it checked
        e.vector1.recipientindex = 7;
        e.vector1.msg.assign("ABC");
    });
    rig.page->initGrid();
    EXPECT_TRUE(rig.shown(4, "title"));
    EXPECT_TRUE(rig.shown(4, "display"));
    for (const char *name : {"choice", "vector1.vectorHeader", "vector1.recipient", "vector1.format", "vector2.message"})
        EXPECT_FALSE(rig.shown(4, name)) << name;
    EXPECT_TRUE(rig.page->testParams());

    rig.typeDisplay(0, QStringLiteral("DEPART"));
    EXPECT_EQ(rig.entry(0).labelString.bytes(), QByteArray("DEPART"));
    EXPECT_TRUE(rig.host.modified);
    EXPECT_TRUE(rig.shown(0, "vector1.recipient"));
    EXPECT_TRUE(rig.shown(0, "vector2.format"));
    EXPECT_EQ(rig.page->Grid->RowHeights(rig.row(0, "vector1.message")), 22);
    EXPECT_TRUE(rig.marked(0, "vector1.recipient"));
    EXPECT_TRUE(rig.marked(0, "vector2.recipient"));
    EXPECT_EQ(rig.hint(0, "vector1.recipient"), QString());
    EXPECT_FALSE(rig.page->testParams());

    rig.chooseRecipient(0, "vector2", 1); // "CENTRE - POCSAG[1]"
    EXPECT_EQ(rig.entry(0).vector2.theType, Iot_t_POCSAG);
    EXPECT_FALSE(rig.marked(0, "vector1.recipient"));
    EXPECT_FALSE(rig.marked(0, "vector2.recipient"));
    EXPECT_TRUE(rig.page->testParams());

    // Back to "Inactif", then the text emptied: rows hidden, marks gone,
    // vectors kept.
    rig.chooseRecipient(0, "vector2", 0);
    EXPECT_TRUE(rig.marked(0, "vector2.recipient"));
    rig.setEntry(0, [](TIoT_NamedVectorRecipients &e) { e.vector1.msg.assign("GARDE"); });
    rig.typeDisplay(0, QString());
    EXPECT_TRUE(rig.entry(0).labelString.bytes().isEmpty());
    EXPECT_FALSE(rig.shown(0, "vector1.recipient"));
    EXPECT_FALSE(rig.marked(0, "vector1.recipient"));
    EXPECT_FALSE(rig.marked(0, "vector2.recipient"));
    EXPECT_EQ(rig.entry(0).vector1.msg.bytes(), QByteArray("GARDE"));
    EXPECT_TRUE(rig.page->testParams());
}

// A display text from a file may hold a character the pager cannot show:
// it is shown and marked; the editor refuses such a character.
TEST(IotListPages, DisplayTextOutsideTheAlphabet)
{
    MsgRig rig;
    rig.setEntry(1, [](TIoT_NamedVectorRecipients &e) {
        e.labelString.assign(QByteArray("AB\x01"));
        e.vector1.theType = Iot_t_POCSAG;
    });
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->Grid->Cells(1, rig.row(1, "display")).isEmpty());
    EXPECT_TRUE(rig.marked(1, "display"));
    EXPECT_FALSE(rig.page->testParams());

    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(1, "display")));
    EXPECT_EQ(rig.page->textEditor->MaxLength(), 13);
    EXPECT_FALSE(rig.page->textEditor->onCharValidate(QChar(1)));
    EXPECT_TRUE(rig.page->textEditor->onCharValidate(u'A'));
    rig.page->hideActiveCtrl();
}

// The recipient choice shows with its entry's display text; it is bit 0 of
// vector 1's options (bit 0 of vector 2's written as 0, the other bits as
// read). The light models keep no options: the flag reads back off.
TEST(IotListPages, RecipientChoiceFlag)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTFlex}) {
        MsgRig rig(model);
        rig.setEntry(2, [](TIoT_NamedVectorRecipients &e) {
            e.vector1.options = 0x80;
            e.vector2.options = 0x41;
        });
        rig.page->initGrid();
        rig.typeDisplay(2, QStringLiteral("RETOUR"));
        EXPECT_TRUE(rig.shown(2, "choice")) << model;
        EXPECT_FALSE(rig.shown(0, "choice")) << model;
        ASSERT_FALSE(rig.page->isRowDisabled(rig.row(2, "choice")));
        rig.page->openKitEditor(1, rig.row(2, "choice"));
        EXPECT_EQ(rig.entry(2).vector1.options, 0x81) << model;
        EXPECT_EQ(rig.entry(2).vector2.options, 0x40) << model;
        EXPECT_TRUE(rig.page->Grid->getBooleanCell(1, rig.row(2, "choice"))) << model;
    }
    for (TSoftMode model : {SMVorloIOTlite, SMVorloliteFlex}) {
        MsgRig rig(model);
        rig.typeDisplay(2, QStringLiteral("RETOUR"));
        rig.page->openKitEditor(1, rig.row(2, "choice"));
        rig.page->initGrid();
        EXPECT_FALSE(rig.page->Grid->getBooleanCell(1, rig.row(2, "choice"))) << model;
        EXPECT_EQ(rig.entry(2).vector1.options, 0) << model;
    }
}

// The message page's check asks for the key page again (its actions send
// these messages); the acknowledgement page's asks the other IoT pages.
TEST(IotListPages, ChecksTheirNeighbours)
{
    MsgRig msg;
    const int before = msg.host.veskKbdTests;
    msg.typeDisplay(5, QStringLiteral("ALERTE"));
    EXPECT_GT(msg.host.veskKbdTests, before);

    AckRig ack;
    ack.host.recipientsChecksBy.clear();
    ack.typeDisplay(0, QStringLiteral("OK"));
    ASSERT_FALSE(ack.host.recipientsChecksBy.empty());
    EXPECT_EQ(ack.host.recipientsChecksBy.back(), ack.page.get());
    EXPECT_EQ(ack.host.veskKbdTests, 0);
}

// "Réponse obligatoire" cannot change while no acknowledgement is in use,
// and keeps its stored value.
TEST(IotListPages, MandatoryAnswerNeedsAnEntry)
{
    AckRig rig;
    rig.host.image->setACKManWithoutExit(true);
    rig.page->initGrid();
    const int row = rig.page->rowOf("mandatoryAnswer");
    EXPECT_TRUE(rig.page->isRowDisabled(row));
    bool can = true;
    rig.page->Grid->OnSelectCell(rig.page->Grid, 1, row, can);
    EXPECT_TRUE(rig.host.image->ACKManWithoutExit());

    rig.typeDisplay(7, QStringLiteral("LU"));
    EXPECT_FALSE(rig.page->isRowDisabled(row));
    rig.page->Grid->OnSelectCell(rig.page->Grid, 1, row, can);
    EXPECT_FALSE(rig.host.image->ACKManWithoutExit());
}

// The fixed acknowledgement messages are checked with an empty list.
TEST(IotListPages, FixedAcknowledgementsAlwaysChecked)
{
    AckRig rig;
    EXPECT_TRUE(rig.page->testParams());
    TIoT_VectorRecipient v = rig.host.image->getIotMsgWithVector(mIoT_ackRead, 1);
    v.theType = Iot_t_POCSAG;
    v.recipientindex = 3; // no such named recipient
    v.format = IotFmtUTF8;
    rig.host.image->setIotMsgWithVector(mIoT_ackRead, 1, v);
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_TRUE(rig.page->isCellInError(1, rig.page->rowOf("ackRead.vector2.recipient")));
    // An inactive fixed message is no fault (its vectors alone are checked).
    EXPECT_FALSE(rig.page->isCellInError(1, rig.page->rowOf("ackAuto.vector1.recipient")));
}

TEST(IotStatusPage, RowsAndColumns)
{
    StatusRig rig;
    EXPECT_EQ(rig.page->Grid->RowCount(), 159);
    EXPECT_EQ(rig.page->docRef(), 30);
    EXPECT_EQ(rig.page->Grid->ColCount(), 9);
    EXPECT_EQ(rig.page->rowOf("centresUsed"), 1);
    EXPECT_EQ(centreRow(rig, 0), 3);
    EXPECT_EQ(centreRow(rig, 4), 7);
    EXPECT_EQ(rig.row(0, "title"), 8);
    EXPECT_EQ(rig.row(3, "display"), 9 + 14 * 3);
    EXPECT_EQ(rig.row(3, "vector2.recipient"), 14 * 3 + 17);
    EXPECT_EQ(rig.page->rowOf("displayable"), 148);
    EXPECT_EQ(rig.page->rowOf("displayable10"), 158);
    EXPECT_EQ(rig.page->Grid->Cells(0, 148), QStringLiteral("Statuts affichables (40 -> 49)"));
    EXPECT_EQ(rig.page->Grid->Cells(0, 149), QStringLiteral("Statut n° 40"));
    EXPECT_EQ(rig.page->Grid->Cells(0, rig.row(1, "title")), QStringLiteral("Statut n° 2"));
    for (int c = 3; c <= 7; ++c)
        EXPECT_EQ(rig.page->Grid->ColWidths(c), 38) << c;

    rig.typeIn(1, rig.page->rowOf("displayable3"), QStringLiteral("PAUSE"));
    EXPECT_EQ(rig.host.image->getItemAffStatus(2), QByteArray("PAUSE"));
}

// The centres' captions and the status titles on the models that hold
// centres: "Numéro" and "Nom" white bold on the title colour beside a blank
// label cell; every title row over columns 0 to 7 on the title colour, a
// status title with "Centres : " and the centres' numbers in white.
TEST(IotStatusPage, CaptionsAndTitlesShowOnTheTitleColour)
{
    const std::string title = colorFromBGR(TStringGridFrame::headerColour).name().toStdString();
    const auto fill = [](StatusRig &rig, int row, int col) {
        return jovtest::captionInk(*rig.page, row, col).fill.name().toStdString();
    };
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTFlex}) {
        SCOPED_TRACE(int(model));
        StatusRig rig(model);
        rig.page->setGroupFolded(rig.page->rowOf("centres"), false);
        rig.page->initGrid();
        rig.page->Grid->setTopRow(0);
        const int header = rig.page->rowOf("centreHeader");
        ASSERT_GT(rig.page->Grid->RowHeights(header), 0);
        EXPECT_NE(fill(rig, header, 0), title) << "the label cell is blank";
        for (int col : {1, 2}) {
            const jovtest::CaptionInk ink = jovtest::captionInk(*rig.page, header, col);
            EXPECT_EQ(ink.fill.name().toStdString(), title) << "column " << col;
            EXPECT_GT(ink.text, 20) << "column " << col << ": no caption";
            EXPECT_NEAR(ink.firstColumn, 11, 2) << "column " << col << ": 10 pixels in";
        }
        for (int row : {rig.page->rowOf("centres"), rig.row(0, "title")})
            for (int col = 0; col <= TIoTStatusFrame::centreCol(4); ++col)
                EXPECT_EQ(fill(rig, row, col), title) << "row " << row << ", column " << col;
        for (int col = 2; col <= TIoTStatusFrame::centreCol(4); ++col)
            EXPECT_GT(jovtest::captionInk(*rig.page, rig.row(0, "title"), col).text, 5) << "column " << col << ": no caption";
    }
}

// The displayable statuses are never checked: a stored text the editor
// could not type is kept unmarked. An empty centre that is open for entry
// shows "Saisie vide" in grey.
TEST(IotStatusPage, DisplayableStatusesUncheckedEmptyCentresHinted)
{
    StatusRig rig;
    rig.host.image->setItemAffStatus(0, QByteArray("A\x01\x02"));
    setCentres(*rig.host.image, {7});
    rig.page->setGroupFolded(rig.page->rowOf("centres"), false);
    rig.page->setGroupFolded(rig.page->rowOf("displayable"), false);
    rig.page->initGrid();
    rig.page->Grid->setTopRow(0);
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_FALSE(rig.page->isCellMarked(1, rig.page->rowOf("displayable1")));
    for (int col : {1, 2})
        EXPECT_GT(jovtest::inkOf(*rig.page, centreRow(rig, 1), col).gray, 20) << "column " << col;
}

// Beside a displayable status, the centre columns are one blank cell: no
// help text of an empty entry is drawn in them.
TEST(IotStatusPage, DisplayableStatusesLeaveTheCentreColumnsBlank)
{
    StatusRig rig;
    rig.page->setGroupFolded(rig.page->rowOf("displayable"), false);
    rig.page->initGrid();
    const int row = rig.page->rowOf("displayable1");
    ASSERT_TRUE(rig.page->Grid->Cells(1, row).isEmpty());
    for (int col = 3; col <= 7; ++col) {
        const QImage picture = jovtest::cellPicture(*rig.page, row, col);
        ASSERT_FALSE(picture.isNull());
        const QRgb fill = picture.pixel(0, 0);
        int other = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                other += picture.pixel(x, y) != fill;
        EXPECT_EQ(other, 0) << "column " << col << " shows something";
    }
}

// The fixed acknowledgement messages keep the default row height; the
// entries' messages stand on taller rows.
TEST(IotListPages, FixedAcknowledgementMessagesKeepTheDefaultHeight)
{
    AckRig rig;
    rig.typeDisplay(0, QStringLiteral("OK"));
    const int standard = rig.page->Grid->DefaultRowHeight();
    for (const char *row : {"ackAuto.vector1.message", "ackAuto.vector2.message", "ackRead.vector1.message",
                            "ackRead.vector2.message"})
        EXPECT_EQ(rig.page->Grid->RowHeights(rig.page->rowOf(row)), standard) << row;
    EXPECT_EQ(rig.page->Grid->RowHeights(rig.row(0, "vector1.message")), 22);
}

// The centres' names take the pager's 39 letters: typed, they are stored as
// the pager's codes and shown again as typed, unmarked; the stored codes of
// Č č Ž ž Š š are shown as those letters and written back unchanged.
TEST(IotStatusPage, CentreNamesKeepEveryLetterOfThePager)
{
    StatusRig rig;
    setCentres(*rig.host.image, {11, 22, 33});
    rig.page->initGrid();
    rig.page->setGroupFolded(rig.page->rowOf("centres"), false);
    const QString letters = jovtest::pagerLetters();
    const QByteArray codes = jovtest::pagerLetterCodes();
    for (int c = 0; c < 3; ++c) {
        const QString piece = letters.mid(13 * c, 13);
        ASSERT_TRUE(rig.page->openKitEditor(2, centreRow(rig, c))) << c;
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
        rig.page->textEditor->setText(QString());
        jovtest::typeTo(rig.page->textEditor, piece);
        EXPECT_EQ(rig.page->textEditor->text(), piece) << c;
        jovtest::keyTo(rig.page->textEditor, Qt::Key_Return);
        EXPECT_GE(jovtest::imageAddressOf(*rig.host.image, codes.mid(13 * c, 13), 0), 0) << c;
    }
    rig.page->initGrid();
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(rig.page->Grid->Cells(2, centreRow(rig, c)), letters.mid(13 * c, 13)) << c;
        EXPECT_FALSE(rig.page->isCellMarked(2, centreRow(rig, c))) << c;
    }
    EXPECT_TRUE(rig.page->testParams());

    rig.host.image->setNomCentre(1, QByteArray("\x8c\x90\x8a\x8e\x8b\x8f"));
    rig.page->initGrid();
    EXPECT_EQ(rig.page->Grid->Cells(2, centreRow(rig, 1)), QStringLiteral("ČčŽžŠš"));
    EXPECT_FALSE(rig.page->isCellMarked(2, centreRow(rig, 1)));
    const auto before = rig.host.image->bytes();
    EXPECT_TRUE(rig.page->writeKitCell(2, centreRow(rig, 1)));
    EXPECT_EQ(jovtest::firstDifference(before, rig.host.image->bytes()), -1);
}

// "Utilisés" on with no centre in use: centres 1 and 2 take 0 and are
// marked until given numbers; centre 3 opens, not centre 4.
TEST(IotStatusPage, CentresSwitchedOn)
{
    StatusRig rig;
    setCentres(*rig.host.image, {U, 44});
    rig.page->initGrid();
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_TRUE(rig.page->isRowDisabled(centreRow(rig, 0)));
    rig.page->openKitEditor(1, rig.page->rowOf("centresUsed"));
    EXPECT_EQ(rig.host.image->getNumCentre(0), 0);
    EXPECT_EQ(rig.host.image->getNumCentre(1), 0);
    EXPECT_EQ(rig.page->nombreCentres(), 2);
    EXPECT_TRUE(rig.page->isCellInError(1, centreRow(rig, 0)));
    EXPECT_TRUE(rig.page->isCellInError(1, centreRow(rig, 1)));
    EXPECT_TRUE(rig.page->isCellInError(1, rig.page->rowOf("centresUsed")));
    EXPECT_TRUE(rig.page->isCellMarked(1, rig.page->rowOf("centres")));
    EXPECT_FALSE(rig.page->isRowDisabled(centreRow(rig, 2)));
    EXPECT_TRUE(rig.page->isRowDisabled(centreRow(rig, 3)));
    EXPECT_FALSE(rig.page->testParams());

    rig.typeIn(1, centreRow(rig, 0), QStringLiteral("12"));
    rig.typeIn(2, centreRow(rig, 0), QStringLiteral("NORD"));
    rig.typeIn(1, centreRow(rig, 1), QStringLiteral("999"));
    rig.typeIn(2, centreRow(rig, 1), QStringLiteral("SUD"));
    EXPECT_EQ(rig.host.image->getNumCentre(0), 12);
    EXPECT_EQ(rig.host.image->getNomCentre(1), QByteArray("SUD"));
    EXPECT_TRUE(rig.page->testParams());
    EXPECT_FALSE(rig.page->isCellMarked(1, rig.page->rowOf("centres")));
}

// A typed number out of 1..999 turns the editor red and is never stored;
// a 0 read from a file is marked, not corrected.
TEST(IotStatusPage, CentreNumbersOutOfRange)
{
    StatusRig rig;
    setCentres(*rig.host.image, {5, 0});
    rig.page->initGrid();
    EXPECT_TRUE(rig.page->isCellInError(1, centreRow(rig, 1)));
    EXPECT_FALSE(rig.page->testParams());
    EXPECT_EQ(rig.host.image->getNumCentre(1), 0);

    for (const char *typed : {"0", "1000"}) {
        ASSERT_TRUE(rig.page->openKitEditor(1, centreRow(rig, 0)));
        EXPECT_EQ(rig.page->textEditor->MaxLength(), 3);
        EXPECT_FALSE(rig.page->textEditor->onCharValidate(u'a'));
        rig.page->textEditor->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(rig.page->textEditor->textOk()) << typed;
        EXPECT_EQ(rig.page->textEditor->toolTip(), jov::pages::centres::centreNumberHint());
        rig.page->hideActiveCtrl();
        EXPECT_EQ(rig.host.image->getNumCentre(0), 5) << typed;
    }
}

// A stored centre number fails only as 0 (a centre awaiting its number):
// any other a pager or a file holds, above 999 too (the availability
// menu's images keep a whole word), passes. The rule is the status page's
// and the availability page's.
TEST(CentreRules, StoredNumberFailsOnlyAsZero)
{
    auto image = TVorloE2P::create(SMVorlo3_128ti);
    setCentres(*image, {1000, 65534});
    ASSERT_EQ(image->getNumCentre(0), 1000);
    jov::pages::centres::TCentreCheck check = jov::pages::centres::checkCentres(*image);
    EXPECT_TRUE(check.ok);
    EXPECT_TRUE(check.numberHints[0].isEmpty());
    setCentres(*image, {1000, 0});
    check = jov::pages::centres::checkCentres(*image);
    EXPECT_FALSE(check.ok);
    EXPECT_TRUE(check.numberHints[0].isEmpty());
    EXPECT_EQ(check.numberHints[1], jov::pages::centres::centreNumberHint());
}

// The groups start folded; from then on their folds are the user's for the
// whole run: a model change keeps them.
TEST(IotStatusPage, FoldsOutliveAModelChange)
{
    StatusRig rig;
    rig.page->initGroupedRows();
    const int centres = rig.page->rowOf("centres");
    const int displayable = rig.page->rowOf("displayable");
    EXPECT_TRUE(rig.page->isGroupFolded(centres));
    EXPECT_TRUE(rig.page->isGroupFolded(displayable));
    rig.click(1, displayable);
    ASSERT_FALSE(rig.page->isGroupFolded(displayable));
    for (TSoftMode model : {SMVorloIOTlite, SMVorloIOT}) {
        SCOPED_TRACE(int(model));
        rig.host.image = TVorloE2P::create(model);
        rig.page->initGroupedRows();
        rig.page->initGrid();
        EXPECT_TRUE(rig.page->isGroupFolded(centres));
        EXPECT_FALSE(rig.page->isGroupFolded(displayable));
        EXPECT_GT(rig.page->Grid->RowHeights(rig.page->rowOf("displayable1")), 0);
    }
}

// The message editor takes any text but an empty one: a field the list may
// not hold is stored and marked.
TEST(IotListPages, MessageEditorStoresAnyTextTheCheckMarks)
{
    MsgRig rig;
    rig.setEntry(0, [](TIoT_NamedVectorRecipients &e) {
        e.labelString.assign("RETOUR");
        e.vector1.theType = Iot_t_POCSAG;
    });
    rig.page->initGrid();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(0, "vector1.message")));
    rig.page->btnTextEditor->setText(QStringLiteral("OK |N|"));
    EXPECT_TRUE(rig.page->btnTextEditor->textOk());
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.entry(0).vector1.msg.bytes(), QByteArray("OK \t0n"));
    EXPECT_TRUE(rig.marked(0, "vector1.message"));
    EXPECT_EQ(rig.hint(0, "vector1.message"), getApplicationString(360));
    EXPECT_FALSE(rig.page->testParams());
}

// "Utilisés" off: centre 1 out of use, its name emptied; the others keep
// their values but count as unused: rows disabled, validations no longer
// written.
TEST(IotStatusPage, CentresSwitchedOff)
{
    StatusRig rig;
    setCentres(*rig.host.image, {10, 20, 30});
    rig.host.image->setKolvanteValidation(1, 0, false);
    rig.setEntry(0, [](TIoT_NamedVectorRecipients &e) {
        e.labelString.assign("EN ROUTE");
        e.vector1.theType = Iot_t_POCSAG;
    });
    rig.page->initGrid();
    rig.click(TIoTStatusFrame::centreCol(1), rig.row(0, "display"));
    EXPECT_TRUE(rig.host.image->getKolvanteValidation(1, 0)) << "centre 2 is in use";

    rig.page->openKitEditor(1, rig.page->rowOf("centresUsed"));
    EXPECT_EQ(rig.host.image->getNumCentre(0), U);
    EXPECT_TRUE(rig.host.image->getNomCentre(0).isEmpty());
    EXPECT_EQ(rig.host.image->getNumCentre(1), 20);
    EXPECT_EQ(rig.host.image->getNomCentre(2), QByteArray("C3"));
    EXPECT_EQ(rig.page->nombreCentres(), 0);
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(rig.page->isRowDisabled(centreRow(rig, c))) << c;
    rig.click(TIoTStatusFrame::centreCol(1), rig.row(0, "display"));
    EXPECT_TRUE(rig.host.image->getKolvanteValidation(1, 0)) << "no centre in use: not written";
    EXPECT_TRUE(rig.page->testParams());
}

// Emptying centre 3 of five takes it out of use, its name emptied; centres
// 4 and 5 keep their numbers but are unused (disabled, not checked).
TEST(IotStatusPage, EmptiedCentreEndsTheList)
{
    StatusRig rig;
    setCentres(*rig.host.image, {1, 2, 3, 4, 5});
    rig.host.image->setNomCentre(4, QByteArray()); // a fault while centre 5 is in use
    rig.page->initGrid();
    EXPECT_FALSE(rig.page->testParams());
    rig.typeIn(1, centreRow(rig, 2), QString());
    EXPECT_EQ(rig.host.image->getNumCentre(2), U);
    EXPECT_TRUE(rig.host.image->getNomCentre(2).isEmpty());
    EXPECT_EQ(rig.host.image->getNumCentre(3), 4);
    EXPECT_EQ(rig.host.image->getNumCentre(4), 5);
    EXPECT_EQ(rig.page->nombreCentres(), 2);
    EXPECT_FALSE(rig.page->isRowDisabled(centreRow(rig, 2)));
    EXPECT_TRUE(rig.page->isRowDisabled(centreRow(rig, 3)));
    EXPECT_TRUE(rig.page->isRowDisabled(centreRow(rig, 4)));
    EXPECT_TRUE(rig.page->testParams());
    // Emptying centre 2 keeps it in use, awaiting its number.
    rig.typeIn(1, centreRow(rig, 1), QString());
    EXPECT_EQ(rig.host.image->getNumCentre(1), 0);
    EXPECT_FALSE(rig.page->testParams());
}

// While the centres are in error their group keeps its fold, whichever
// cell of its title is clicked (the label's too), and shows no fold mark.
TEST(IotStatusPage, FailingCentresFreezeTheirGroup)
{
    for (int col : {0, 1, 5})
        for (bool folded : {true, false}) {
            SCOPED_TRACE(testing::Message() << "column " << col << (folded ? " folded" : " open"));
            StatusRig rig;
            const auto clickTitle = [&](int title) {
                if (col < rig.page->Grid->FixedCols())
                    rig.page->Grid->OnFixedCellClick(rig.page->Grid, col, title);
                else
                    rig.click(col, title);
            };
            setCentres(*rig.host.image, {0});
            rig.page->initGrid();
            const int title = rig.page->rowOf("centres");
            rig.page->setGroupFolded(title, folded);
            EXPECT_FALSE(rig.page->groupFoldable(title));
            clickTitle(title);
            EXPECT_EQ(rig.page->isGroupFolded(title), folded);
            setCentres(*rig.host.image, {7, 8});
            rig.page->initGrid();
            rig.page->setGroupFolded(title, folded);
            EXPECT_TRUE(rig.page->groupFoldable(title));
            clickTitle(title);
            EXPECT_EQ(rig.page->isGroupFolded(title), !folded) << "mended: folds again";
        }
}

namespace {

// Dark pixels (the arrow's outline) in the last fromRight pixels of a
// group title's cell, above and below its middle line, as the grid shows
// them; fromRight 0: where the kit puts its fold mark (after the bold line
// that starts the row, before the title's text).
struct Ink
{
    int upper = 0;
    int lower = 0;
};

Ink darkInk(StatusRig &rig, int col, int row, int fromRight)
{
    const QRect cell = rig.page->Grid->CellRect(col, row);
    const QImage picture = rig.page->Grid->viewport()->grab(cell).toImage();
    Ink ink;
    const int from = fromRight > 0 ? std::max(picture.width() - fromRight, 0) : 3;
    const int to = fromRight > 0 ? picture.width() : std::min(16, picture.width());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = from; x < to; ++x)
            if (qGray(picture.pixel(x, y)) < 0x40) // darker than the header colour
                ++(2 * y < picture.height() ? ink.upper : ink.lower);
    return ink;
}

} // namespace

// A group title shows at its right end the arrow of its group (no fold
// mark at its left): pointing down while closed, up while open or while
// the search display opens it; none while the title is in error.
TEST(IotStatusPage, GroupTitlesShowTheirArrowAtTheRightEnd)
{
    StatusRig rig;
    setCentres(*rig.host.image, {7});
    rig.page->initGroupedRows();
    rig.page->initGrid();
    const int rightEnd = TIoTStatusFrame::centreCol(4);
    for (const char *name : {"centres", "displayable"}) {
        SCOPED_TRACE(name);
        const int title = rig.page->rowOf(name);
        ASSERT_TRUE(rig.page->isGroupFolded(title));
        const Ink closed = darkInk(rig, rightEnd, title, 24);
        EXPECT_GT(closed.upper, closed.lower + 4) << "pointing down";
        const Ink left = darkInk(rig, 0, title, 0);
        EXPECT_EQ(left.upper + left.lower, 0) << "no fold mark";
        rig.click(1, title);
        ASSERT_FALSE(rig.page->isGroupFolded(title));
        const Ink open = darkInk(rig, rightEnd, title, 24);
        EXPECT_GT(open.lower, open.upper + 4) << "pointing up";
        rig.click(1, title);
        ASSERT_TRUE(rig.page->isGroupFolded(title));
        rig.page->setActivDisplaySearchingText(true);
        const Ink searching = darkInk(rig, rightEnd, title, 24);
        EXPECT_GT(searching.lower, searching.upper + 4) << "opened by the search";
        rig.page->setActivDisplaySearchingText(false);
    }
    setCentres(*rig.host.image, {0});
    rig.page->initGrid();
    const int title = rig.page->rowOf("centres");
    ASSERT_TRUE(rig.page->isCellMarked(1, title));
    const Ink marked = darkInk(rig, rightEnd, title, 24);
    EXPECT_EQ(marked.upper + marked.lower, 0) << "no arrow on a title in error";
}

// An entry's title only titles its entry: a click leaves no fold behind
// and it carries no fold mark.
TEST(IotListPages, EntryTitlesDoNotFold)
{
    StatusRig status;
    MsgRig msg;
    for (TIotListFrame *page : {static_cast<TIotListFrame *>(status.page.get()), static_cast<TIotListFrame *>(msg.page.get())}) {
        const int title = page->rowOf(TIotListFrame::entryPrefix(2) + "title");
        EXPECT_FALSE(page->groupFoldable(title));
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, 1, title, can);
        page->Grid->OnFixedCellClick(page->Grid, 0, title);
        EXPECT_FALSE(page->isGroupFolded(title));
    }
    EXPECT_TRUE(status.page->groupFoldable(status.page->rowOf("displayable")));
}

// A folded centres group hides all its rows, those in error too (the marks
// stay, the check still fails), also once filled again; the search display
// shows them.
TEST(IotStatusPage, FoldedGroupHidesItsRowsInError)
{
    StatusRig rig;
    setCentres(*rig.host.image, {0});
    rig.page->initGrid();
    const int title = rig.page->rowOf("centres");
    const std::vector<int> marked = {rig.page->rowOf("centresUsed"), centreRow(rig, 0)};
    const std::vector<int> rows = {rig.page->rowOf("centresUsed"), rig.page->rowOf("centreHeader"), centreRow(rig, 0),
                                   centreRow(rig, 1)};
    for (int r : marked)
        ASSERT_TRUE(rig.page->isCellInError(1, r)) << "open: shown and marked, row " << r;
    rig.page->setGroupFolded(title, true);
    for (bool refilled : {false, true}) {
        SCOPED_TRACE(refilled ? "filled again" : "folded");
        if (refilled)
            rig.page->initGrid();
        for (int r : rows)
            EXPECT_EQ(rig.page->Grid->RowHeights(r), -1) << r;
        for (int r : marked)
            EXPECT_TRUE(rig.page->isCellMarked(1, r)) << r;
        EXPECT_FALSE(rig.page->testParams());
    }
    rig.page->setActivDisplaySearchingText(true);
    for (int r : rows)
        EXPECT_GT(rig.page->Grid->RowHeights(r), 0) << r;
    rig.page->setActivDisplaySearchingText(false);
    EXPECT_EQ(rig.page->Grid->RowHeights(centreRow(rig, 0)), -1);
}

// Without multiple centres the rows and columns are hidden, yet the stored
// centres are still checked.
TEST(IotStatusPage, NoMultiCentreStillChecks)
{
    StatusRig rig;
    rig.host.options.noMultiCentre = true;
    setCentres(*rig.host.image, {0, 3});
    rig.page->initGrid();
    for (int r = 0; r <= 7; ++r)
        EXPECT_EQ(rig.page->Grid->RowHeights(r), -1) << r;
    for (int c = 3; c <= 7; ++c)
        EXPECT_EQ(rig.page->Grid->ColWidths(c), -1) << c;
    EXPECT_FALSE(rig.page->testParams());
}

// A factory image passes on every model of the list pages.
TEST(IotListPages, FactoryImagesPass)
{
    for (TSoftMode model : {SMVorloIOT, SMVorloIOTlite, SMVorloliteFlex, SMVorloIOTFlex}) {
        FakePageHost host(model);
        std::unique_ptr<TIoTStatusFrame> status(TStringGridFrame::create<TIoTStatusFrame>(host, nullptr));
        status->initGrid();
        EXPECT_TRUE(status->testParams()) << model;
        std::unique_ptr<TIoTMsgTXFrame> msg(TStringGridFrame::create<TIoTMsgTXFrame>(host, nullptr));
        msg->initGrid();
        EXPECT_TRUE(msg->testParams()) << model;
        std::unique_ptr<TIoTAckFrame> ack(TStringGridFrame::create<TIoTAckFrame>(host, nullptr));
        ack->initGrid();
        EXPECT_TRUE(ack->testParams()) << model;
    }
}

TEST(IotStatusPage, EditRechecksTheKeyPage)
{
    StatusRig rig;
    const int before = rig.host.veskKbdTests;
    rig.typeDisplay(1, QStringLiteral("PAUSE"));
    EXPECT_GT(rig.host.veskKbdTests, before);
}

JOV_PAGE_SWEEP(TIoTMsgTXFrame)
JOV_PAGE_SWEEP(TIoTStatusFrame)
JOV_PAGE_SWEEP(TIoTAckFrame)
