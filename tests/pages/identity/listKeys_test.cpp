// Keys in the lists of the identity pages, through the widget that holds
// the focus after a click on the cell: Return takes the highlighted entry as a click does, Escape closes
// the list without a change and checks the page again.
#include "support/listKeys.h"

#include "device/identite.h"
#include "pages/identity/filtersGridFrame.h"
#include "pages/identity/identColumns.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"

#include <gtest/gtest.h>

#include <vector>

using jovtest::FakePageHost;
using jovtest::ListKeyCase;

namespace {

// Filter 1 defined, its settings its own.
void oneFilter(FakePageHost &host)
{
    for (int i = 0; i < host.image->TextFiltersNbr(); ++i)
        host.image->setTextFilter(i, TFilterText{});
    TFilterText r = host.image->getTextFilter(0);
    r.defined = true;
    r.text = "ALARME";
    r.validParams = {true, true, true, true, true};
    r.music = 3;
    r.soundLevel = 2;
    host.image->setTextFilter(0, r);
}

// Profile 1 defined and acknowledged by identity 1; identities 1 to 4 valid.
void oneProfile(FakePageHost &host)
{
    initFrequencyPlans(host.image->softMode());
    for (int p = 0; p < host.image->nbreProfiles(); ++p) {
        TExtendedProfile r = host.image->getExtendedProfile(p);
        r.defined = p == 0;
        r.name = p == 0 ? "P" : "";
        r.FRX = 0;
        host.image->setExtendedProfile(p, r);
    }
    for (int k = 0; k < 4; ++k) {
        std::unique_ptr<TIdentite> identity = host.image->getIdentite(k);
        identity->identity = 1234560 + k;
        identity->valide = true;
        host.image->setIdentite(k, *identity);
    }
    host.image->setProfileHasIdt(0, true);
    host.image->setProfileIdtIndex(0, 0);
}

// Identity 1 valid, the only one used.
void oneIdentity(FakePageHost &host)
{
    std::unique_ptr<TIdentite> ident = host.image->getIdentite(0);
    ident->identity = 1000;
    ident->valide = true;
    // Sub-address A with settings of its own.
    if (!ident->sousAdresses.empty()) {
        ident->sousAdresses[0].Msg_Valid = true;
    }
    host.image->setIdentite(0, *ident);
    TAdrSoundLevels levels = host.image->getIdentitieSoundLevel(0);
    levels[0] = 1;
    host.image->setIdentitieSoundLevel(0, levels);
    host.image->setUsedIdents(1);
}

TStringGridFrame *identsPage(FakePageHost &host)
{
    return TidentsGridFrame::createTidentsGridFrame(host, nullptr);
}

// A cell of identity 1's band.
std::function<QPoint(TStringGridFrame &)> identCell(int col, int bandRow)
{
    return jovtest::cellAt(col, TidentsGridFrame::firstIdentRow(0) + bandRow);
}

TStringGridFrame *filtersPage(FakePageHost &host)
{
    return TfiltersParamsGridFrame::createTextFiltersParamsGridFrame(host, nullptr);
}

TStringGridFrame *profilesPage(FakePageHost &host)
{
    return TprofilesParamsGridFrame::createProfilesParamsGridFrame(host, nullptr);
}

const std::vector<ListKeyCase> &listCases()
{
    static const std::vector<ListKeyCase> cases = {
        {"text filters", "ledsListBox", SMVorlo3_128ti, filtersPage, oneFilter,
         jovtest::cellAt(TfiltersParamsGridFrame::colLeds, TfiltersParamsGridFrame::rowOfRecord(0))},
        {"profiles", "a2ColListBox", SMVorlo3_128ti, profilesPage, oneProfile,
         jovtest::cellAt(TfiltersParamsGridFrame::colAckIdt, TfiltersParamsGridFrame::rowOfRecord(0))},
        // The identities page keeps its own Escape: the band folds again,
        // without a check.
        {"identities", "subAdrTypeListBox", SMVorloWPs, identsPage, oneIdentity,
         identCell(jov::pages::identity::colOf("subAddressType"), 0), false},
        {"identities", "a2ColListBox", SMVorloWPs, identsPage, oneIdentity,
         identCell(jov::pages::identity::colOf("ringTone"), 0), false},
        {"identities", "a2ColListBox", SMVorloWPs, identsPage, oneIdentity,
         identCell(jov::pages::identity::colOf("volume"), 0), false},
    };
    return cases;
}

} // namespace

TEST(IdentityListKeys, ReturnTakesTheHighlightedEntryAsAClickDoes)
{
    for (const ListKeyCase &c : listCases())
        jovtest::expectReturnTakesTheHighlightedEntry(c);
}

TEST(IdentityListKeys, EscapeClosesTheListAndStoresNothing)
{
    for (const ListKeyCase &c : listCases())
        jovtest::expectEscapeClosesTheList(c);
}

namespace {

// Profile 1 as oneProfile makes it, its colour, LEDs, tone and volume its own.
void oneSignalledProfile(FakePageHost &host)
{
    oneProfile(host);
    TExtendedProfile r = host.image->getExtendedProfile(0);
    r.validParams.backLightValid = true;
    r.validParams.ledsValid = true;
    r.validParams.musicValid = true;
    r.validParams.soundLevelValid = true;
    r.music = 3;
    host.image->setExtendedProfile(0, r);
}

// The lists that draw pictures (colours, LEDs) and the ring tones' list in
// columns, on the models that show them.
const std::vector<ListKeyCase> &shapeCases()
{
    using jov::pages::identity::colOf;
    static const std::vector<ListKeyCase> cases = [] {
        std::vector<ListKeyCase> all = listCases();
        const std::vector<ListKeyCase> more = {
            {"text filters", "backLightColorsListBox", SMVorloVeskSFX, filtersPage, oneFilter,
             jovtest::cellAt(TfiltersParamsGridFrame::colColour, TfiltersParamsGridFrame::rowOfRecord(0))},
            {"text filters", "backLightColorsListBox", SMVorloWPr2, filtersPage, oneFilter,
             jovtest::cellAt(TfiltersParamsGridFrame::colColour, TfiltersParamsGridFrame::rowOfRecord(0))},
            {"text filters", "ledsListBox", SMVorloWPr2, filtersPage, oneFilter,
             jovtest::cellAt(TfiltersParamsGridFrame::colLeds, TfiltersParamsGridFrame::rowOfRecord(0))},
            {"text filters", "valuesListBox", SMVorloVeskSFX, filtersPage, oneFilter,
             jovtest::cellAt(TfiltersParamsGridFrame::colMusic, TfiltersParamsGridFrame::rowOfRecord(0))},
            {"profiles", "backLightColorsListBox", SMVorloVeskSFX, profilesPage, oneSignalledProfile,
             jovtest::cellAt(TfiltersParamsGridFrame::colColour, TfiltersParamsGridFrame::rowOfRecord(0))},
            {"profiles", "valuesListBox", SMVorloVeskSFX, profilesPage, oneSignalledProfile,
             jovtest::cellAt(TfiltersParamsGridFrame::colMusic, TfiltersParamsGridFrame::rowOfRecord(0))},
            {"identities", "backLightColorsListBox", SMVorloVeskSFX, identsPage, oneIdentity,
             identCell(colOf("backlight"), 0), false},
            {"identities", "backLightColorsListBox", SMVorloWPr2, identsPage, oneIdentity,
             identCell(colOf("backlight"), 0), false},
            {"identities", "ledsListBox", SMVorloWPr2, identsPage, oneIdentity, identCell(colOf("leds"), 0), false},
        };
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return cases;
}

} // namespace

// Every list of the identity pages opens as its page declares it, shows
// every item, and draws its chosen item highlighted (sky blue, black text),
// and the item Down reaches: the colour and LED lists too, whose items are
// pictures.
TEST(IdentityLists, OpenAsDeclaredAndHighlightTheChosenItem)
{
    for (const ListKeyCase &c : shapeCases())
        jovtest::expectClickedListAsDeclared(c);
}

// The ring tones of a text filter or a profile: two columns, 12 items
// high, twice the column's width (Vorlo Vesk-SFX), every tone in view.
TEST(IdentityLists, RingTonesInTwoColumnsTwelveItemsHigh)
{
    for (const auto &create : {filtersPage, profilesPage}) {
        const ListKeyCase c{"filters", "valuesListBox", SMVorloVeskSFX, create,
                            create == filtersPage ? oneFilter : oneSignalledProfile,
                            jovtest::cellAt(TfiltersParamsGridFrame::colMusic, TfiltersParamsGridFrame::rowOfRecord(0))};
        jovtest::ListKeyRig rig(c);
        ASSERT_TRUE(rig.open());
        auto *list = static_cast<TJOVListBox *>(rig.list);
        EXPECT_EQ(list->count(), 23);
        EXPECT_EQ(list->Columns(), 2);
        EXPECT_EQ(list->height(), 12 * list->ItemHeight() + 5);
        EXPECT_EQ(list->width(), 2 * rig.page->Grid->ColWidths(TfiltersParamsGridFrame::colMusic));
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        EXPECT_TRUE(list->viewport()->rect().contains(last)) << "the last tone lies out of view";
        EXPECT_GT(last.left(), list->visualItemRect(list->item(0)).left()) << "the tones stand in one column";
    }
}
