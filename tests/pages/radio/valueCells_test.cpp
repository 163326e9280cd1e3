// How the radio pages draw their value cells: numbers, choices and names
// centred (the texts the Vesk transmitter sends left-aligned after two
// blanks, centred on the Sigfox models), and a greyed cell without its
// value.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/listKeys.h"

#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/radio/TXVeskParamGenFrame.h"
#include "pages/radio/TXVeskSOS_PTIFrame.h"
#include "pages/radio/VeskIOTPocsagParamGenFrame.h"
#include "pages/radio/bluetoothFrame.h"
#include "pages/radio/loraFrame.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using jovtest::FakePageHost;
using jovtest::makePage;

namespace {

// What the ink measured in a cell must look like: equal margins on both sides, a start two blanks
// from the left, or no ink at all.
enum class Shown { centred, afterTwoBlanks, nothing };

// One cell to draw and measure. The test runs setup on the host's image first, then create, so the
// page is built on settings that are already in place.
struct CellCase
{
    const char *what;
    TSoftMode model;
    // Returns a page the caller owns; the loop puts it in a unique_ptr.
    std::function<TStringGridFrame *(FakePageHost &)> create;
    std::function<void(TVorloE2P &)> setup;
    // Key handed to rowOf(), not a row number, so a case does not depend on where the page places
    // the row.
    const char *row;
    int col;
    Shown shown;
};

// Gives every destination a RIC but only the first a name. Column 1 therefore has a named
// recipient with 777201, while column 2 has 777202 without a name: its cell must stay empty
// although a number is stored.
void namedDestination(TVorloE2P &e)
{
    for (int i = 0; i < TTXDestinationsFrame::recipients; ++i)
        TTXDestinationsFrame::change(e, i, [&](TContactTXPOCSAG &d) {
            d.name.assign(i == 0 ? "DEST" : "");
            d.ric = 777201 + std::uint32_t(i);
        });
}

// Settings shared by the general parameter and SOS cases. Zero repetitions go with a period of 5,
// so the spacing cell has a stored value that must not be drawn.
void transmitterTexts(TVorloE2P &e)
{
    e.setTXPOCSAG_Nreit(0);
    e.setTXPOCSAG_NreitPeriod(5);
    e.setAutomaticACK(true);
    e.setACKAutoMsg(QByteArray("ACK"));
    e.setTempoReportACKAuto(30);
    e.setNamedPredefMsgTX_name(0, QByteArray("NOM"));
    e.setSOSOk(true);
    e.setTempoPreAlertSOS(10);
    e.setStartSOSMsg(QByteArray("SOS"));
}

} // namespace

TEST(RadioValueCells, CentredTextsAfterTwoBlanksAndGreyedCellsEmpty)
{
    const auto none = [](TVorloE2P &) {};
    // The cases expecting nothing store a value all the same, such as id 77 without a name or
    // 1234567 combined with ricOff; an empty drawing thus comes from the greying, not from missing
    // data.
    const CellCase cases[] = {
        {"recipients: RIC", SMVorloVesk, makePage<TTXPocsagRecipientsFrame>, namedDestination, "ric", 1, Shown::centred},
        {"recipients: unnamed RIC", SMVorloVesk, makePage<TTXPocsagRecipientsFrame>, namedDestination, "ric", 2,
         Shown::nothing},
        {"IoT transmitter: RIC", SMVorloIOT, makePage<TTXIoTPocsagFrame>, namedDestination, "ric", 1, Shown::centred},
        {"IoT transmitter: name", SMVorloIOT, makePage<TTXIoTPocsagFrame>, namedDestination, "name", 1, Shown::centred},
        {"IoT transmitter: unnamed RIC", SMVorloIOT, makePage<TTXIoTPocsagFrame>, namedDestination, "ric", 2,
         Shown::nothing},
        {"Bluetooth: id", SMVorloIOT, makePage<TbluetoothFrame>,
         [](TVorloE2P &e) {
             TBluetoothRecipient r{};
             r.name.assign("BT");
             r.id = 4321;
             e.setBluetoothRecipient(1, r);
             e.setBluetoothRecipient(2, TBluetoothRecipient{{}, 77});
         },
         "id", 1, Shown::centred},
        {"Bluetooth: unnamed id", SMVorloIOT, makePage<TbluetoothFrame>,
         [](TVorloE2P &e) { e.setBluetoothRecipient(2, TBluetoothRecipient{{}, 77}); }, "id", 2, Shown::nothing},
        {"LoRa: registration", SMVorloIOT, makePage<TloraFrame>, none, "registration", 1, Shown::centred},
        {"IoT receiver: frequency", SMVorloIOT, makePage<TVeskIOTPocsagParamGenFrame>, none, "frequency", 2,
         Shown::centred},
        {"IoT receiver: switched-off identity", SMVorloButton, makePage<TVeskIOTPocsagParamGenFrame>,
         [](TVorloE2P &e) { e.setGlobalRIC(1234567u | TVeskIOTPocsagParamGenFrame::ricOff); }, "globalRic", 2,
         Shown::nothing},
        {"general parameters: delay", SMVorloVesk, makePage<TTXVeskParamGenFrame>, transmitterTexts, "ackDelay", 1,
         Shown::centred},
        {"general parameters: message choice", SMVorloVesk, makePage<TTXVeskParamGenFrame>, transmitterTexts,
         "lowBattMsg", 1, Shown::centred},
        {"general parameters: ACK text", SMVorloVesk, makePage<TTXVeskParamGenFrame>, transmitterTexts, "ackText", 1,
         Shown::afterTwoBlanks},
        {"general parameters: display name", SMVorloVesk, makePage<TTXVeskParamGenFrame>, transmitterTexts, "msgName0",
         1, Shown::afterTwoBlanks},
        {"general parameters: spacing without repetitions", SMVorloVesk, makePage<TTXVeskParamGenFrame>,
         transmitterTexts, "repeatSpacing", 1, Shown::nothing},
        {"general parameters: Sigfox ACK text", SMVorloVeskSFX, makePage<TTXVeskParamGenFrame>, transmitterTexts,
         "ackTextSigfox", 1, Shown::centred},
        {"SOS: pre-alert", SMVorloVesk, makePage<TTXVeskSOS_PTIFrame>, transmitterTexts, "preAlert", 1, Shown::centred},
        {"SOS: start text", SMVorloVesk, makePage<TTXVeskSOS_PTIFrame>, transmitterTexts, "sosStart", 1,
         Shown::afterTwoBlanks},
        {"SOS: Sigfox start text", SMVorloVeskSFX, makePage<TTXVeskSOS_PTIFrame>, transmitterTexts, "sosStartSigfox", 1,
         Shown::centred},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each case keeps one case's settings out of the next. It is declared
        // before the page, so the page is destroyed first.
        FakePageHost host(c.model);
        c.setup(*host.image);
        std::unique_ptr<TStringGridFrame> page(c.create(host));
        page->resize(1400, 900);
        page->show();
        page->initGrid();
        const int row = page->rowOf(c.row);
        // A failed ASSERT leaves the whole test, so the cases after it are not run.
        ASSERT_GE(row, 0);
        // A row of no height would have no ink either, and a case expecting nothing would pass
        // without proving anything.
        ASSERT_GT(page->Grid->RowHeights(row), 0);
        // First and last inked columns, counted from the cell's left edge; left is -1 when nothing
        // is drawn.
        const auto [left, right] = jovtest::inkColumns(*page, c.col, row);
        const int width = page->Grid->ColWidths(c.col);
        switch (c.shown) {
        case Shown::nothing:
            EXPECT_TRUE(page->Grid->getDisabledCell(c.col, row));
            EXPECT_EQ(left, -1) << "a greyed cell shows \"" << page->Grid->Cells(c.col, row).toStdString() << "\"";
            break;
        case Shown::centred:
            ASSERT_GE(left, 0);
            // Compares the two margins. With a width of 100 and ink from 30 to 65, they are 30 and
            // 34: a difference of 4, just accepted.
            EXPECT_LE(std::abs(left - (width - 1 - right)), 4) << left << " " << right << " of " << width;
            break;
        case Shown::afterTwoBlanks: {
            ASSERT_GE(left, 0);
            // Two blanks in the font the cell is drawn with.
            QImage probe(4, 4, QImage::Format_RGB32);
            // The probe is never drawn on; its painter only supplies the metrics of a default
            // font.
            const int blanks = QPainter(&probe).fontMetrics().horizontalAdvance(QStringLiteral("  "));
            // The text starts 2 pixels plus the blanks from the edge, with 1 pixel of slack before
            // and 3 after for the first glyph's own margin: blanks 8 wide allow 9 to 13.
            EXPECT_GE(left, 2 + blanks - 1) << left;
            EXPECT_LE(left, 2 + blanks + 3) << left;
            break;
        }
        }
    }
}
