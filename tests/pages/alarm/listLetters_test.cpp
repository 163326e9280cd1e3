// The texts the pager shows in the IoT lists' menus (the entries' display
// texts, the displayable statuses) are stored in the pager's own set: what
// the editor takes is stored as the code the pager shows it by, and every
// code of that set comes back as its letter.
#include "support/fakePageHost.h"
#include "support/pagerLetters.h"
#include "support/userInput.h"

#include "controls/JOVEdit.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "device/vorloSTM32Map.h"
#include "pages/alarm/IoTAckFrame.h"
#include "pages/alarm/IoTMsgTXFrame.h"
#include "pages/alarm/IoTStatusFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using jovtest::FakePageHost;

namespace {

namespace map = jov::stm32map;

enum class Cell { txDisplay, statusDisplay, ackDisplay, displayable };

struct Place
{
    const char *what;
    std::function<TStringGridFrame *(TPageHost &)> create;
    const char *row;
    // Where the cell's text lies in the image.
    std::function<E2PAddress(TVorloE2P &)> address;
    int length;
};

Place placeOf(Cell cell)
{
    switch (cell) {
    case Cell::txDisplay:
        return {"message to send 3", [](TPageHost &h) { return TStringGridFrame::create<TIoTMsgTXFrame>(h, nullptr); },
                "entry3.display", [](TVorloE2P &e) { return e.getIotTxMsgAdr(2); }, 13};
    case Cell::statusDisplay:
        return {"status 1", [](TPageHost &h) { return TStringGridFrame::create<TIoTStatusFrame>(h, nullptr); },
                "entry1.display", [](TVorloE2P &e) { return e.getIotStatusAdr(0); }, 13};
    case Cell::ackDisplay:
        return {"operational ACK 10", [](TPageHost &h) { return TStringGridFrame::create<TIoTAckFrame>(h, nullptr); },
                "entry10.display", [](TVorloE2P &e) { return e.getIotAckOpAdr(9); }, 13};
    case Cell::displayable:
        return {"displayable status 42",
                [](TPageHost &h) { return TStringGridFrame::create<TIoTStatusFrame>(h, nullptr); }, "displayable3",
                [](TVorloE2P &) { return E2PAddress(map::statusItems + 2 * map::statusItemLen); },
                int(map::statusItemLen)};
    }
    return {};
}

const Cell allCells[] = {Cell::txDisplay, Cell::statusDisplay, Cell::ackDisplay, Cell::displayable};

// A list page on a model-24 image, its groups open.
struct LetterRig
{
    explicit LetterRig(const Place &place) : host(SMVorloIOT), place(place)
    {
        page.reset(place.create(host));
        page->resize(900, 700);
        page->show();
        for (const char *group : {"centres", "displayable"})
            if (page->rowOf(group) >= 0)
                page->setGroupFolded(page->rowOf(group), false);
        page->initGrid();
    }
    int row() const { return page->rowOf(place.row); }
    QByteArray stored() { return host.image->getE2PRawText(place.address(*host.image), place.length); }
    void store(const QByteArray &bytes) { host.image->setE2PRawText(place.address(*host.image), place.length, bytes); }

    FakePageHost host;
    Place place;
    std::unique_ptr<TStringGridFrame> page;
};

} // namespace

// Typed, closed with Enter, stored as the pager's codes (never "?", never
// another letter: Š is the pager's 139, where its Windows byte 0x8A is the
// pager's Ž).
TEST(ListLetters, TypedTextIsStoredInThePagersSet)
{
    const struct
    {
        const char *typed; // UTF-8
        QByteArray stored;
    } cases[] = {
        {"ŠČŽšžč", QByteArray("\x8B\x8C\x8A\x8F\x8E\x90")},
        {"été Č", QByteArray("\x11t\x11 \x8C")},
    };
    for (Cell cell : allCells) {
        for (const auto &c : cases) {
            LetterRig rig(placeOf(cell));
            SCOPED_TRACE(std::string(rig.place.what) + ": " + c.typed);
            ASSERT_GE(rig.row(), 0);
            ASSERT_TRUE(rig.page->openKitEditor(1, rig.row()));
            ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
            rig.page->textEditor->setText(QString());
            jovtest::typeTo(rig.page->textEditor, QString::fromUtf8(c.typed));
            jovtest::keyTo(rig.page->textEditor, Qt::Key_Return);
            EXPECT_EQ(rig.stored().toHex(' '), c.stored.toHex(' '));
        }
    }
}

// Every letter of the pager's set stored by a file or the pager (Č, Š, Ž
// and their small letters on 138 to 144 among them) is shown as itself and
// is no fault.
TEST(ListLetters, StoredCodesShowTheirLetters)
{
    const QString letters = jovtest::pagerLetters();
    const QByteArray codes = jovtest::pagerLetterCodes();
    for (Cell cell : allCells) {
        for (int from = 0; from < letters.size(); from += 13) {
            LetterRig rig(placeOf(cell));
            SCOPED_TRACE(std::string(rig.place.what) + ": " + letters.mid(from, 13).toStdString());
            rig.store(codes.mid(from, 13));
            if (cell != Cell::displayable) {
                // An entry in use: a display text and a transport.
                TContactTXPOCSAG contact{};
                contact.name.assign("CENTRE");
                rig.host.image->setTXPOCSAGDest(1, contact);
                auto *list = dynamic_cast<TIotListFrame *>(rig.page.get());
                ASSERT_NE(list, nullptr);
                const int n = cell == Cell::txDisplay ? 2 : cell == Cell::statusDisplay ? 0 : 9;
                TIoT_NamedVectorRecipients entry = list->list().read(*rig.host.image, n);
                entry.vector1.theType = Iot_t_POCSAG;
                entry.vector1.recipientindex = 0;
                entry.vector1.format = IotFmtUTF8;
                entry.vector1.msg.assign("OK");
                list->list().write(*rig.host.image, n, entry);
            }
            rig.page->initGrid();
            EXPECT_EQ(rig.page->Grid->Cells(1, rig.row()), letters.mid(from, 13));
            EXPECT_FALSE(rig.page->isCellInError(1, rig.row()));
        }
    }
}
