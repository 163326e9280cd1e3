// Keys in a list opened on a cell, given to the list itself: Down moves the
// highlight, Return takes the highlighted entry as a click on it does and
// closes the list; Escape closes it, stores nothing and checks the page
// again. Every list of the general pages (the kit's, the time zones', the
// cradle's, an emission vector's).
#include "support/fakePageHost.h"
#include "support/pageEscape.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "pages/general/configGenGridFrame.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/general/quilmarParams.h"
#include "services/frequencyPlans.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using jovtest::FakePageHost;

namespace {

struct ListCase
{
    const char *page;
    const char *list; // the list's object name
    TSoftMode model;
    const char *row;
    int col;
    std::function<TStringGridFrame *(FakePageHost &)> create;
    std::function<void(FakePageHost &)> setup;
};

TStringGridFrame *configPage(FakePageHost &host)
{
    initFrequencyPlans(host.image->softMode());
    return TconfigGenGridFrame::createConfigGenGridFrame(host, nullptr);
}

TStringGridFrame *displayPage(FakePageHost &host)
{
    return TStringGridFrame::create<TDisplayGridFrame>(host, nullptr);
}

TStringGridFrame *cradlePage(FakePageHost &host)
{
    return TmodeSignalCradleFrame::createModeSignalCradleFrame(host, nullptr);
}

void cradleVolumeSet(FakePageHost &host)
{
    TvorloWPsSignalingModeParams p{};
    host.image->signalingModeOnCradle(p);
    p.soundValid = true;
    p.soundLevelValid = true;
    p.volume = 1;
    host.image->setSignalingModeOnCradle(p);
}

TStringGridFrame *quilmarPage(FakePageHost &host)
{
    return TquilmarParamsFrame::createQuilmarParamsFrame(host, nullptr);
}

// The first acknowledgement entry named, sent over POCSAG to the first of
// three named transmitter contacts.
void quilmarEntry(FakePageHost &host)
{
    host.flags[TFeatureFlag::QuilmarOk] = true;
    for (int i = 0; i < 3; ++i) {
        TContactTXPOCSAG contact{};
        contact.name.assign(i == 0 ? "CENTRE" : i == 1 ? "POSTE" : "GARDE");
        contact.ric = 1234 + std::uint32_t(i);
        host.image->setTXPOCSAGDest(i + 1, contact);
    }
    TQuilmarACKmanuel a = host.image->getQuilmarACKmanuel(0);
    a.name.assign("ALERTE");
    a.recipient.theType = Iot_t_POCSAG;
    a.recipient.recipientindex = 0;
    a.recipient.format = IotFmtUTF8;
    a.recipient.msg.assign("OK");
    host.image->setQuilmarACKmanuel(0, a);
}

const char *quilmarRecipientRow()
{
    static const std::string name = TquilmarParamsFrame::entryRow(0, "recipient");
    return name.c_str();
}

struct ListRig
{
    explicit ListRig(const ListCase &c) : host(c.model), def(c)
    {
        if (c.setup)
            c.setup(host);
        page.reset(c.create(host));
        page->resize(1000, 700);
        page->show();
        page->initGrid();
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group)
                page->setGroupFolded(r, false);
        list = page->findChild<TJOVListBox *>(QString::fromLatin1(c.list));
    }
    int row() const { return page->rowOf(def.row); }
    QString cell() const { return page->Grid->Cells(def.col, row()); }
    // Opens the list as a click on the cell does; the highlighted entry.
    int open()
    {
        bool canSelect = true;
        page->Grid->OnSelectCell(page->Grid, def.col, row(), canSelect);
        if (!list || page->ActiveCtrl() != list || !list->isVisible())
            return -1;
        return list->ItemIndex();
    }
    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(list, &release);
    }

    FakePageHost host;
    ListCase def;
    std::unique_ptr<TStringGridFrame> page;
    TJOVListBox *list = nullptr;
};

const std::vector<ListCase> &listCases()
{
    static const std::vector<ListCase> cases = {
        {"configuration", "utcOffsetListBox", SMVorloWPFAS, "timeZone", 1, configPage, {}},
        {"configuration", "valuesListBox", SMVorloIOTFlex, "lowBattVibrator", 1, configPage, {}},
        {"configuration", "valuesListBox", SMVorloIOTFlex, "lowBattColour", 1, configPage, {}},
        {"display", "valuesListBox", SMVorloIOT, "language", 1, displayPage, {}},
        {"display", "backLightColorsListBox", SMVorloIOT, "backlightColour", 1, displayPage,
         [](FakePageHost &host) { host.image->setBackLightColor(TBacklight(2)); }},
        {"cradle signalling", "a2ColListBox", SMVorloWPs, "volume", TmodeSignalCradleFrame::settingCol, cradlePage,
         cradleVolumeSet},
        {"Quilmar", "aListBox", SMVorloIOT, quilmarRecipientRow(), 1, quilmarPage, quilmarEntry},
    };
    return cases;
}

std::string where(const ListCase &c, const char *key)
{
    return std::string(c.page) + " page, " + c.list + " on \"" + c.row + "\", " + key;
}

} // namespace

TEST(ListKeys, ReturnTakesTheHighlightedEntryAsAClickDoes)
{
    for (const ListCase &c : listCases()) {
        SCOPED_TRACE(where(c, "Return"));
        // What a click on the entry two below the highlighted one stores.
        ListRig clicked(c);
        const int first = clicked.open();
        ASSERT_GE(first, 0) << "the list does not open";
        ASSERT_LT(first + 2, clicked.list->count());
        const QString before = clicked.cell();
        clicked.list->setItemIndex(first + 2);
        clicked.list->OnClick(clicked.list);
        const QString chosen = clicked.cell();
        ASSERT_NE(chosen, before);

        ListRig typed(c);
        ASSERT_EQ(typed.open(), first);
        typed.host.modified = false;
        typed.key(Qt::Key_Down);
        typed.key(Qt::Key_Down);
        EXPECT_TRUE(typed.list->isVisible()) << "Down closed the list";
        typed.key(Qt::Key_Return);
        EXPECT_FALSE(typed.list->isVisible()) << "Return leaves the list shown";
        EXPECT_EQ(typed.page->ActiveCtrl(), nullptr) << "Return leaves the list open";
        EXPECT_EQ(typed.cell(), chosen);
        EXPECT_TRUE(typed.host.image->bytes() == clicked.host.image->bytes()) << "Return stores otherwise than a click";
        EXPECT_TRUE(typed.host.modified);
    }
}

TEST(ListKeys, EscapeClosesTheListStoresNothingAndChecksThePage)
{
    for (const ListCase &c : listCases()) {
        SCOPED_TRACE(where(c, "Escape"));
        ListRig rig(c);
        ASSERT_GE(rig.open(), 0) << "the list does not open";
        const QString before = rig.cell();
        const auto image = rig.host.image->bytes();
        rig.host.modified = false;
        rig.key(Qt::Key_Down);
        rig.key(Qt::Key_Down);
        const std::size_t checks = jovtest::checksSeen(rig.host);
        rig.key(Qt::Key_Escape);
        EXPECT_FALSE(rig.list->isVisible()) << "Escape leaves the list shown";
        EXPECT_EQ(rig.page->ActiveCtrl(), nullptr) << "Escape leaves the list open";
        EXPECT_EQ(rig.cell(), before);
        EXPECT_TRUE(rig.host.image->bytes() == image) << "Escape changed the image";
        EXPECT_FALSE(rig.host.modified);
        EXPECT_GT(jovtest::checksSeen(rig.host), checks) << "Escape does not check the page again";
    }
}
