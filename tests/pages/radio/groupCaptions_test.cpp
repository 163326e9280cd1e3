// The captions of group rows: a group row whose cells carry captions of
// their own (the recipients' titles "Destinataire n° k", the ports' "Port
// n° k", the message kinds over the recipients) draws each of them in its
// cell, beside the group's title in the label column.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/searchPixels.h"

#include "controls/JOVStringGrid.h"
#include "pages/base/helpToolForm.h"
#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/radio/VeskIOTPocsagParamGenFrame.h"
#include "pages/radio/TXVeskParamGenFrame.h"
#include "pages/radio/TXVeskSOS_PTIFrame.h"
#include "pages/radio/veskAckOrStatusGridFrame.h"
#include "pages/radio/bluetoothFrame.h"
#include "pages/radio/loraFrame.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using jovtest::FakePageHost;

namespace {

// On every offered model that shows the page: each named row that is shown
// has captions in its value cells, and each caption shows in its cell: white
// text standing out from the cell's fill.
template <class Page>
void expectCaptionsDrawn(const std::vector<std::string> &rows)
{
    int checked = 0;
    for (TSoftMode model : jovtest::offeredPageModels()) {
        FakePageHost host(model);
        std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
        const jov::pages::TPageContext context{*host.image, host, model};
        if (!static_cast<TStringGridFrame &>(*page).pageShown(context))
            continue;
        page->resize(1400, 3000);
        page->show();
        page->initGrid();
        for (const std::string &name : rows) {
            const int row = page->rowOf(name);
            ASSERT_GE(row, 0) << name;
            if (page->Grid->RowHeights(row) <= 0)
                continue;
            int captions = 0;
            for (int col = page->Grid->FixedCols(); col < page->stateCol(); ++col) {
                if (page->Grid->ColWidths(col) <= 0 || page->Grid->Cells(col, row).isEmpty())
                    continue;
                ++captions;
                EXPECT_GT(jovtest::captionInk(*page, row, col).text, 0)
                    << "caption \"" << page->Grid->Cells(col, row).toStdString() << "\" not drawn, row " << name
                    << ", column " << col << ", model " << int(model);
            }
            EXPECT_GT(captions, 0) << "no caption in row " << name << ", model " << int(model);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no captioned row shown on any model";
}

} // namespace

TEST(GroupRowCaptions, RecipientTitlesAndMessageKindsAreDrawn)
{
    expectCaptionsDrawn<TTXPocsagRecipientsFrame>({"header", "kindsHeader1", "kindsHeader2"});
}

TEST(GroupRowCaptions, TransmitterRecordTitlesAreDrawn)
{
    expectCaptionsDrawn<TTXIoTPocsagFrame>({"header"});
    expectCaptionsDrawn<TbluetoothFrame>({"header"});
}

TEST(GroupRowCaptions, LoraPortAndRecipientTitlesAreDrawn)
{
    expectCaptionsDrawn<TloraFrame>({"portTitles", "recipientTitles"});
}

// While the page shows the main window's search hits, a caption that holds
// the searched text is drawn in red and underlined on sky blue, in its own
// cell; the captions beside it that do not hold it stay as they are.
TEST(GroupRowCaptions, SearchHitsAreMarkedOnTheCaptions)
{
    struct Case
    {
        const char *what;
        TSoftMode model;
        std::function<TStringGridFrame *(FakePageHost &)> create;
        const char *row;
        const char *search;
        int hitCol;
        int otherCol; // a caption of the row that is no hit, -1: none
    };
    const auto recipients = [](FakePageHost &h) { return TStringGridFrame::create<TTXPocsagRecipientsFrame>(h, nullptr); };
    const auto iot = [](FakePageHost &h) { return TStringGridFrame::create<TTXIoTPocsagFrame>(h, nullptr); };
    const auto bluetooth = [](FakePageHost &h) { return TStringGridFrame::create<TbluetoothFrame>(h, nullptr); };
    const auto lora = [](FakePageHost &h) { return TStringGridFrame::create<TloraFrame>(h, nullptr); };
    const Case cases[] = {
        {"recipient title", SMVorloVesk, recipients, "header", "Destinataire n", 3, -1},
        {"message kind", SMVorloVesk, recipients, "kindsHeader1", "batterie", 1, 2},
        {"SOS kind", SMVorloVesk, recipients, "kindsHeader2", "fin sos", 2, 1},
        {"IoT destination title", SMVorloIOT, iot, "header", "destinataire", 5, -1},
        {"Bluetooth recipient title", SMVorloIOT, bluetooth, "header", "Destinataire", 1, -1},
        {"LoRa recipient title", SMVorloIOT, lora, "recipientTitles", "Destinataire n", 2, -1},
        {"LoRa port title", SMVorloButton, lora, "portTitles", "Port n", 4, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakePageHost host(c.model);
        std::unique_ptr<TStringGridFrame> page(c.create(host));
        page->resize(1400, 1200);
        page->show();
        page->initGrid();
        host.search = QString::fromUtf8(c.search);
        page->setActivDisplaySearchingText(true);
        const int row = page->rowOf(c.row);
        ASSERT_GE(row, 0);
        ASSERT_GT(page->Grid->RowHeights(row), 0);
        TJOVStringGrid &grid = *page->Grid;
        grid.setTopRow(0);
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect hit = grid.CellRect(c.hitCol, row);
        ASSERT_FALSE(hit.isEmpty());
        EXPECT_GT(jovtest::countPixels(shot, hit, jovtest::isHitRed), 10);
        EXPECT_GT(jovtest::countPixels(shot, hit, jovtest::isSkyBlue), hit.width() * hit.height() / 3);
        if (c.otherCol >= 0) {
            const QRect other = grid.CellRect(c.otherCol, row);
            EXPECT_EQ(jovtest::countPixels(shot, other, jovtest::isHitRed), 0);
            // No sky-blue ground (white type on the header colour blends
            // into a few pixels of that shade at its edges).
            EXPECT_LT(jovtest::countPixels(shot, other, jovtest::isSkyBlue), other.width() * other.height() / 10);
        }
    }
}

namespace {

// The near-black pixels of a header cell as the page draws it (text or
// lines in black); frame: the width of a border the page draws around the
// cell, left out.
int blackPixels(TStringGridFrame &page, int col, int row, int frame = 0)
{
    // On black: a pixel the cell leaves unpainted counts as black.
    const QImage picture = jovtest::cellPicture(page, row, col, Qt::black);
    int black = 0;
    for (int y = frame; y < picture.height() - frame; ++y)
        for (int x = frame; x < picture.width() - frame; ++x)
            black += qGray(picture.pixel(x, y)) < 0x30;
    return black;
}

// The headers and record titles of the page: every cell of each named row
// (its label cell, unless labelled says the row has a plain label, and its
// captions) filled with the header colour, its text white; frame as above.
template <class Page>
void expectHeadersWhiteOnHeaderColour(TSoftMode model, const std::vector<std::string> &rows,
                                      const std::vector<std::string> &labelled = {}, int frame = 0)
{
    FakePageHost host(model);
    std::unique_ptr<Page> page(TStringGridFrame::create<Page>(host, nullptr));
    page->resize(1400, 3000);
    page->show();
    page->initGrid();
    const std::string header = colorFromBGR(TStringGridFrame::headerColour).name().toStdString();
    for (const std::string &name : rows) {
        const int row = page->rowOf(name);
        ASSERT_GE(row, 0) << name;
        ASSERT_GT(page->Grid->RowHeights(row), 0) << name;
        for (int col = 0; col < page->stateCol(); ++col) {
            if (page->Grid->ColWidths(col) <= 0 || (col > 0 && page->Grid->Cells(col, row).isEmpty()))
                continue;
            if (col == 0 && std::find(labelled.begin(), labelled.end(), name) != labelled.end())
                continue;
            const jovtest::CaptionInk ink = jovtest::captionInk(*page, row, col);
            const std::string where = name + ", column " + std::to_string(col);
            EXPECT_EQ(ink.fill.name().toStdString(), header) << where;
            if (!page->Grid->Cells(col, row).isEmpty()) {
                EXPECT_GT(ink.text, 0) << where << ": no white text";
            }
            EXPECT_EQ(blackPixels(*page, col, row, frame), 0) << where << ": drawn in black";
        }
    }
}

} // namespace

TEST(GroupRowCaptions, RadioHeadersAreWhiteBoldOnTheHeaderColour)
{
    expectHeadersWhiteOnHeaderColour<TTXIoTPocsagFrame>(SMVorloIOT, {"header"});
    expectHeadersWhiteOnHeaderColour<TbluetoothFrame>(SMVorloIOT, {"header"});
    // The titles of the parameters, keys, ports and recipients stand beside
    // a plain label cell (blank for the ports and the recipients).
    expectHeadersWhiteOnHeaderColour<TloraFrame>(SMVorloIOT, {"params", "paramTitles", "staticHeader", "dynamicHeader",
                                                              "recipientsHeader", "recipientTitles", "query.title"},
                                                 {"paramTitles", "staticHeader", "dynamicHeader", "recipientTitles"});
    expectHeadersWhiteOnHeaderColour<TloraFrame>(SMVorloButton, {"portTitles"}, {"portTitles"});
    // The receiver's headers inside their bold frame.
    expectHeadersWhiteOnHeaderColour<TVeskIOTPocsagParamGenFrame>(SMVorloButton, {"header", "identitiesHeader"}, {}, 2);
}
// The group rows of the transmitter pages are drawn in the header style:
// white bold on the shared header colour, a title 10 pixels from the left,
// the captions of a row centred in their cells.
TEST(GroupRowCaptions, TransmitterHeadersAreWhiteOnTheHeaderColour)
{
    struct Case
    {
        const char *what;
        std::function<TStringGridFrame *(FakePageHost &)> create;
        const char *row;
        int col;
        bool title; // a title from the left (else a centred caption)
        const char *toRow = nullptr; // the last row of a cell spanning rows
    };
    const auto recipients = [](FakePageHost &h) { return TStringGridFrame::create<TTXPocsagRecipientsFrame>(h, nullptr); };
    const auto general = [](FakePageHost &h) { return TStringGridFrame::create<TTXVeskParamGenFrame>(h, nullptr); };
    const auto sos = [](FakePageHost &h) { return TStringGridFrame::create<TTXVeskSOS_PTIFrame>(h, nullptr); };
    const auto ack = [](FakePageHost &h) -> TStringGridFrame * {
        return TveskAckOrStatusGridFrame::createVeskAckOrStatusGridFrame(h, nullptr, VeskAckFrame);
    };
    const auto status = [](FakePageHost &h) -> TStringGridFrame * {
        return TveskAckOrStatusGridFrame::createVeskAckOrStatusGridFrame(h, nullptr, VeskStatusFrame);
    };
    const Case cases[] = {
        {"recipients' parameter title", recipients, "header", 0, true},
        {"recipient title", recipients, "header", 2, false},
        {"message kind", recipients, "kindsHeader1", 1, false},
        {"recipients' management label", recipients, "kindsHeader1", 0, false, "kinds2"},
        {"SOS kind", recipients, "kindsHeader2", 5, false},
        {"automatic ACK", general, "ackHeader", 0, true},
        {"named message", general, "msgHeader3", 0, true},
        {"lone worker", sos, "lonerHeader", 0, true},
        {"ACK entry", ack, "entryHeader0", 0, true},
        {"status entry", status, "entryHeader9", 0, true},
    };
    const QColor header = ThelpToolForm::captionColor();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakePageHost host(SMVorloVesk);
        std::unique_ptr<TStringGridFrame> page(c.create(host));
        page->resize(1400, 3000);
        page->show();
        page->initGrid();
        const int row = page->rowOf(c.row);
        ASSERT_GE(row, 0);
        ASSERT_GT(page->Grid->RowHeights(row), 0);
        TJOVStringGrid &grid = *page->Grid;
        grid.setTopRow(0);
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect whole = grid.CellRect(c.col, row).united(grid.CellRect(c.col, c.toRow ? page->rowOf(c.toRow) : row));
        const QRect cell = whole.adjusted(2, 2, -2, -2);
        ASSERT_FALSE(cell.isEmpty());
        int background = 0, white = 0, firstWhite = -1;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const QColor pixel = shot.pixelColor(x, y);
                if (pixel.rgb() == header.rgb())
                    ++background;
                else if (qGray(pixel.rgb()) > 0xF0) {
                    ++white;
                    if (firstWhite < 0)
                        firstWhite = x - whole.left();
                }
            }
        EXPECT_GT(background, cell.width() * cell.height() / 2) << "not on the header colour";
        EXPECT_GT(white, 10) << "no white text";
        if (c.title)
            EXPECT_NEAR(firstWhite, 11, 2) << "the title 10 pixels from the left";
        else
            EXPECT_GT(firstWhite, 4) << "a caption centred";
    }
}
