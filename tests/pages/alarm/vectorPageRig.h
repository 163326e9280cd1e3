#pragma once
// A page with IoT message vectors on a real image, as its tests drive it:
// one named POCSAG recipient ("CENTRE", line 1 of the recipient list), the
// given messages' vectors inactive, rows reached by name.
#include "support/fakePageHost.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

template <class Page>
struct VectorPageRig
{
    VectorPageRig(TSoftMode model, std::initializer_list<TIoT_MsgIndex> messages) : host(model)
    {
        TContactTXPOCSAG contact{};
        contact.name.assign("CENTRE");
        contact.ric = 1234;
        host.image->setTXPOCSAGDest(1, contact);
        for (TIoT_MsgIndex m : messages)
            for (int v = 0; v < 2; ++v)
                setVector(m, v, Iot_t_disabled);
        page.reset(TStringGridFrame::create<Page>(host, nullptr));
        page->resize(900, 700);
        page->show();
    }
    void show() { page->initGrid(); }
    // Vector v of message m: that transport to recipient line 1, format
    // and a short message.
    void setVector(TIoT_MsgIndex m, int v, TIot_vectorType type, TIot_vectorFormat format = IotFmtUTF8)
    {
        TIoT_VectorRecipient r = host.image->getIotMsgWithVector(m, v);
        r.theType = type;
        r.recipientindex = 0;
        r.format = format;
        r.msg.assign("ALARME");
        host.image->setIotMsgWithVector(m, v, r);
    }
    int row(const std::string &name) const
    {
        const int r = page->rowOf(name);
        EXPECT_GE(r, 0) << name;
        return r;
    }
    bool shown(const std::string &name) const { return page->Grid->RowHeights(row(name)) > 0; }
    QString cell(const std::string &name, int col = 1) const { return page->Grid->Cells(col, row(name)); }
    bool marked(const std::string &name) const { return page->isCellInError(1, row(name)); }
    QString hint(const std::string &name) const { return page->Grid->onShowHint(page->Grid, 1, row(name)); }
    // Chooses line `line` of a recipient list ("Inactif" is line 0).
    void chooseRecipient(const std::string &name, int line)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, 1, row(name), can);
        ASSERT_TRUE(page->aListBox->isVisible()) << name;
        page->aListBox->setItemIndex(line);
        page->aListBox->OnClick(page->aListBox);
    }

    jovtest::FakePageHost host;
    std::unique_ptr<Page> page;
};
