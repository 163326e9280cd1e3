// The rows of an IoT emission vector, placed twice on one page: each copy
// fills, edits, writes back and checks its own vector only.
#include "support/cellInk.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/userInput.h"

#include "controls/ButtonedMemo.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVMemo.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/iotVectorRows.h"
#include "services/iotMessageText.h"
#include "texts/applicationTexts.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace jov::pages;
using jovtest::FakePageHost;

namespace {

// The two vectors of the IoT "cradle on" message.
TIotVector cradleOnVector(int vector)
{
    return {[vector](TVorloE2P &e) { return e.getIotMsgWithVector(mIoT_cradleOn, vector); },
            [vector](TVorloE2P &e, const TIoT_VectorRecipient &v) { e.setIotMsgWithVector(mIoT_cradleOn, vector, v); },
            IotEtypeDivers, 40};
}

class TTwoVectorsPage : public TStringGridFrameWithIotMsgParams
{
public:
    using TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams;
    bool pageShown(const TPageContext &c) const override { return c.model == SMVorloIOT; }
    bool testParams()
    {
        bool ok = true;
        for (int v = 0; v < 2; ++v)
            ok = TIotVectorRows::check(*this, cradleOnVector(v), *host().currentImage(), prefix(v)) && ok;
        return ok;
    }
    static std::string prefix(int v) { return "vector" + std::to_string(v + 1) + "."; }

protected:
    void finishCreate() override
    {
        TStringGridFrameWithIotMsgParams::finishCreate();
        std::vector<TRowDef> rows;
        for (int v = 0; v < 2; ++v)
            placeBlock(rows, TIotVectorRows::rows(*this, cradleOnVector(v)), prefix(v));
        setRowTable(std::move(rows));
    }
    void testKitParams() override { testParams(); }
};

struct VectorsRig
{
    VectorsRig() : host(SMVorloIOT)
    {
        TContactTXPOCSAG contact{};
        contact.name.assign("CENTRE");
        contact.ric = 1234;
        host.image->setTXPOCSAGDest(1, contact);
        for (int v = 0; v < 2; ++v)
            set(v, [](TIoT_VectorRecipient &r) {
                r.theType = Iot_t_disabled;
                r.recipientindex = 0;
                r.format = IotFmtUTF8;
                r.msg.assign("");
            });
        page.reset(TStringGridFrame::create<TTwoVectorsPage>(host, nullptr));
        page->resize(900, 600);
        page->show();
        page->initGrid();
    }
    TIoT_VectorRecipient vector(int v) { return host.image->getIotMsgWithVector(mIoT_cradleOn, v); }
    void set(int v, const std::function<void(TIoT_VectorRecipient &)> &change)
    {
        TIoT_VectorRecipient r = vector(v);
        change(r);
        host.image->setIotMsgWithVector(mIoT_cradleOn, v, r);
    }
    int row(int v, const char *name) const { return page->rowOf(TTwoVectorsPage::prefix(v) + name); }
    void chooseInList(int v, const char *name, int line)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, 1, row(v, name), can);
        ASSERT_TRUE(page->aListBox->isVisible());
        page->aListBox->setItemIndex(line);
        page->aListBox->OnClick(page->aListBox);
    }

    FakePageHost host;
    std::unique_ptr<TTwoVectorsPage> page;
};

} // namespace

TEST(IotVectorRows, EachPlacementEditsItsOwnVector)
{
    VectorsRig rig;
    EXPECT_EQ(rig.page->Grid->RowCount(), 12);
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(rig.page->Grid->RowHeights(rig.row(v, "type")), -1);
        EXPECT_TRUE(rig.page->isRowDisabled(rig.row(v, "message"))) << "no transport yet";
    }
    rig.chooseInList(1, "recipient", 1); // the POCSAG recipient "CENTRE"
    EXPECT_EQ(rig.vector(1).theType, Iot_t_POCSAG);
    EXPECT_EQ(rig.vector(0).theType, Iot_t_disabled) << "the other vector is untouched";
    EXPECT_TRUE(rig.host.modified);
    EXPECT_EQ(rig.page->Grid->Cells(1, rig.row(1, "recipient")), QStringLiteral("CENTRE"));
    EXPECT_EQ(rig.page->Grid->Cells(2, rig.row(1, "recipient")), QStringLiteral("POCSAG (N°1)"));
    EXPECT_FALSE(rig.page->isRowDisabled(rig.row(1, "message")));
    EXPECT_TRUE(rig.page->isRowDisabled(rig.row(0, "message")));

    rig.chooseInList(1, "format", 0); // HEX: refused over POCSAG
    EXPECT_EQ(rig.vector(1).format, IotFmt_hex);
    EXPECT_TRUE(rig.page->isCellInError(1, rig.row(1, "format")));
    EXPECT_EQ(rig.page->Grid->onShowHint(rig.page->Grid, 1, rig.row(1, "format")), getApplicationString(56));
    EXPECT_FALSE(rig.page->testParams());
    rig.chooseInList(1, "format", 1);
    EXPECT_TRUE(rig.page->testParams());
}

// The characters a message may hold follow its own vector: POCSAG codes 32
// to 127, whole hexadecimal bytes, anything else any character.
TEST(IotVectorRows, TheMessageFollowsItsVector)
{
    VectorsRig rig;
    rig.set(0, [](TIoT_VectorRecipient &r) {
        r.theType = Iot_t_POCSAG;
        r.format = IotFmtUTF8;
    });
    TLoraRecipient lora{};
    lora.name.assign("SERVEUR");
    rig.host.image->setLoraRecipient(1, lora);
    TLoraParams params = rig.host.image->LoraParams();
    params.RegType = LoraStatic;
    rig.host.image->setLoraParams(params);
    rig.set(1, [](TIoT_VectorRecipient &r) {
        r.theType = Iot_t_LORA;
        r.recipientindex = 0;
        r.format = IotFmt_hex;
    });
    rig.page->initGrid();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(0, "message")));
    EXPECT_FALSE(rig.page->btnTextEditor->onCharValidate(QChar(0xE9)));
    EXPECT_TRUE(rig.page->btnTextEditor->onCharValidate(u'~'));
    rig.page->hideActiveCtrl();
    ASSERT_TRUE(rig.page->openKitEditor(1, rig.row(1, "message")));
    EXPECT_TRUE(rig.page->btnTextEditor->onCharValidate(u'A'));
    EXPECT_FALSE(rig.page->btnTextEditor->onCharValidate(u'G'));
    rig.page->hideActiveCtrl();

    const struct
    {
        int vector;
        const char *stored;
        bool ok;
    } cases[] = {
        {0, "caf\xE9", false}, {0, "OK~", true}, {1, "0A1", false}, {1, "0A1B", true}, {1, "0G", false},
    };
    for (const auto &c : cases) {
        rig.set(c.vector, [&](TIoT_VectorRecipient &r) { r.msg.assign(c.stored); });
        rig.set(1 - c.vector, [](TIoT_VectorRecipient &r) { r.msg.assign(""); });
        EXPECT_EQ(rig.page->testParams(), c.ok) << c.stored;
        const int message = rig.row(c.vector, "message");
        EXPECT_EQ(rig.page->isCellInError(1, message), !c.ok) << c.stored;
        EXPECT_EQ(rig.page->isCellInError(2, message), !c.ok) << "the message spans both columns: " << c.stored;
        EXPECT_FALSE(rig.page->isCellInError(1, rig.row(1 - c.vector, "message"))) << c.stored;
    }
}

namespace {

// The red pixels a cell draws where the grid shows it (highlighted fields).
int redInk(TStringGridFrame &page, int row, int col = 1)
{
    const QImage picture = jovtest::cellPicture(page, row, col);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel) > 180 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
        }
    return red;
}

// The middle of the dark ink of a cell, against the cell's middle.
int offCentre(TStringGridFrame &page, int col, int row)
{
    const auto [first, last] = jovtest::inkColumns(page, col, row);
    if (first < 0)
        return 1000;
    return std::abs((first + last) / 2 - page.Grid->ColWidths(col) / 2);
}

} // namespace

// The recipient's name and the format are centred; a vector header leaves
// the label column blank and runs over the value columns; a one-line
// message shows its fields in red, and "Saisie vide" in grey when empty.
TEST(IotVectorRows, Drawing)
{
    VectorsRig rig;
    rig.set(0, [](TIoT_VectorRecipient &r) {
        r.theType = Iot_t_POCSAG;
        r.format = IotFmtUTF8;
        r.msg.assign(msgFieldsToE2PString(QStringLiteral("OK |N|")).toLatin1());
    });
    rig.set(1, [](TIoT_VectorRecipient &r) {
        r.theType = Iot_t_POCSAG;
        r.format = IotFmtUTF8;
        r.msg.assign("");
    });
    rig.page->initGrid();
    rig.page->Grid->setColWidths(0, 150);
    rig.page->Grid->setColWidths(1, 235);
    rig.page->Grid->setColWidths(2, 215);

    for (const char *name : {"recipient", "format"})
        EXPECT_LE(offCentre(*rig.page, 1, rig.row(0, name)), 3) << name;

    const int header = rig.row(0, "vectorHeader");
    EXPECT_EQ(jovtest::inkOf(*rig.page, header, 0).dark, 0) << "the label column of a vector header is blank";
    {
        // White text on the header colour, 10 pixels in.
        const QImage title = jovtest::cellPicture(*rig.page, header, 1, Qt::black);
        int onHeaderColour = 0, firstWhite = -1;
        for (int x = 0; x < title.width(); ++x)
            for (int y = 0; y < title.height(); ++y) {
                const QColor c = title.pixelColor(x, y);
                onHeaderColour += c == colorFromBGR(TStringGridFrame::headerColour);
                if (qGray(c.rgb()) > 0xF0 && firstWhite < 0)
                    firstWhite = x;
            }
        EXPECT_GT(onHeaderColour, title.width() * title.height() / 2) << "the header's title on the header colour";
        EXPECT_GE(firstWhite, 8) << "the title in white, 10 pixels in";
    }

    const int message = rig.row(0, "message");
    EXPECT_GT(redInk(*rig.page, message), 0) << "the field is highlighted";
    EXPECT_GT(jovtest::inkOf(*rig.page, message).dark, 0) << "the text in black";
    const int empty = rig.row(1, "message");
    EXPECT_GT(jovtest::inkOf(*rig.page, empty).gray, 0) << "an empty message shows the editor's help in grey";
    EXPECT_EQ(redInk(*rig.page, empty), 0);
}

// An emptied message turns the editor red, yet closing the editor stores
// it, and the check does not mark it.
TEST(IotVectorRows, AnEmptiedMessageIsRefusedYetStored)
{
    VectorsRig rig;
    rig.set(0, [](TIoT_VectorRecipient &r) {
        r.theType = Iot_t_POCSAG;
        r.format = IotFmtUTF8;
        r.msg.assign("ALERTE");
    });
    rig.page->initGrid();
    const int message = rig.row(0, "message");
    ASSERT_TRUE(rig.page->openKitEditor(1, message));
    rig.page->btnTextEditor->setText(QStringLiteral("ALARME"));
    EXPECT_TRUE(rig.page->btnTextEditor->textOk());
    rig.page->btnTextEditor->setText(QString());
    EXPECT_FALSE(rig.page->btnTextEditor->textOk());
    EXPECT_TRUE(rig.page->kitEditorAccepts()) << "closing stores it";
    rig.page->hideActiveCtrl();
    EXPECT_TRUE(rig.vector(0).msg.bytes().isEmpty());
    EXPECT_TRUE(rig.host.modified);
    EXPECT_FALSE(rig.page->isCellInError(1, message));
    EXPECT_TRUE(rig.page->testParams());
}

namespace {

// The vector the message-kind page shows, as each case sets it up.
TIotVector kindVector = cradleOnVector(0);

// One vector's rows, as kindVector says.
class TMessageKindPage : public TStringGridFrameWithIotMsgParams
{
public:
    using TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams;
    bool pageShown(const TPageContext &) const override { return true; }

protected:
    void finishCreate() override
    {
        TStringGridFrameWithIotMsgParams::finishCreate();
        std::vector<TRowDef> rows;
        placeBlock(rows, TIotVectorRows::rows(*this, kindVector), "vector.");
        setRowTable(std::move(rows));
    }
    void testKitParams() override { TIotVectorRows::check(*this, kindVector, *host().currentImage(), "vector."); }
};

} // namespace

// A message is a short string: what its single-byte text holds ("—", "€",
// "œ", "Š", "ž") is typed, stored in that code page and shown again by the
// next fill; what it lacks ("Č", "č") the editor refuses, and so it does
// "ÿ", whose byte ends a stored text. A UTF8 message
// over the pager's characters (the LoRa query) takes those of them the
// pager shows.
TEST(IotVectorRows, AMessageKeepsWhatItsShortStringHolds)
{
    struct Kind
    {
        const char *what;
        TSoftMode model; // the button model's messages are long: the memo
        int memoLength;
        bool pagerChars;
    };
    struct Char
    {
        QChar c;
        char stored;
        bool inShortString;
        bool pagerShows;
    };
    const Kind kinds[] = {{"one-line", SMVorloIOT, 0, false},
                          {"memo", SMVorloButton, 110, false},
                          {"UTF8 over the pager's characters", SMVorloIOT, 0, true}};
    const Char chars[] = {{QChar(0x2014), '\x97', true, false}, {QChar(0x20AC), '\x80', true, false},
                          {QChar(0x0153), '\x9C', true, false}, {QChar(0x0160), '\x8A', true, true},
                          {QChar(0x017E), '\x9E', true, true},  {QChar(0x010C), 0, false, true},
                          {QChar(0x010D), 0, false, true},
                          // The code page holds "ÿ", but its byte 0xFF ends
                          // the stored text: refused as well.
                          {QChar(0x00FF), 0, false, false}};
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.what);
        FakePageHost host(kind.model);
        TLoraRecipient lora{};
        lora.name.assign("SERVEUR");
        host.image->setLoraRecipient(1, lora);
        TLoraParams params = host.image->LoraParams();
        params.RegType = LoraStatic;
        host.image->setLoraParams(params);
        kindVector = cradleOnVector(0);
        kindVector.messageLength = 26;
        kindVector.memoLength = kind.memoLength;
        kindVector.utf8PagerChars = kind.pagerChars;
        TIoT_VectorRecipient r = kindVector.get(*host.image);
        r.theType = Iot_t_LORA;
        r.recipientindex = 0;
        r.format = IotFmtUTF8;
        r.msg.assign("");
        kindVector.set(*host.image, r);
        std::unique_ptr<TMessageKindPage> page(TStringGridFrame::create<TMessageKindPage>(host, nullptr));
        page->resize(900, 600);
        page->show();
        page->initGrid();
        const int message = page->rowOf("vector.message");
        for (const Char &ch : chars) {
            SCOPED_TRACE(QString(ch.c).toStdString());
            ASSERT_TRUE(page->openKitEditor(1, message));
            QWidget *editor = kind.memoLength > 0 ? static_cast<QWidget *>(page->btnMemo->Memo())
                                                  : static_cast<QWidget *>(page->btnTextEditor);
            ASSERT_TRUE(editor->isVisible());
            page->btnTextEditor->setText(QString());
            page->btnMemo->Memo()->setText(QString());
            // A letter after it: a refused character is left out, the text
            // goes on.
            jovtest::typeTo(editor, QStringLiteral("A") + ch.c + QStringLiteral("B"));
            jovtest::keyTo(editor, Qt::Key_Return);
            const bool taken = ch.inShortString && (ch.pagerShows || !kind.pagerChars);
            EXPECT_EQ(kindVector.get(*host.image).msg.bytes(),
                      taken ? QByteArray("A") + ch.stored + QByteArray("B") : QByteArray("AB"));
            page->initGrid();
            EXPECT_EQ(page->Grid->Cells(1, message),
                      taken ? QStringLiteral("A") + ch.c + QStringLiteral("B") : QStringLiteral("AB"));
            EXPECT_FALSE(page->isCellInError(1, message));
        }
    }
}

TEST(PageSweep, TTwoVectorsPage)
{
    jovtest::sweepPage<TTwoVectorsPage>();
}
