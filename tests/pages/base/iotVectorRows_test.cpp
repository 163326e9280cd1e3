// The rows of an IoT emission vector, placed twice on one page: each copy
// fills, edits, writes back and checks its own vector only.
#include "support/fakePageHost.h"
#include "support/pageSweep.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/iotVectorRows.h"
#include "texts/applicationTexts.h"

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

TEST(PageSweep, TTwoVectorsPage)
{
    jovtest::sweepPage<TTwoVectorsPage>();
}
