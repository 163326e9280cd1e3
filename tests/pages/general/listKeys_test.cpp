// Keys in a list opened on a cell, through the widget that holds the focus
// after a click on the cell: Down moves the highlight, Return takes the highlighted entry as a click on it does and
// closes the list; Escape closes it, stores nothing and checks the page
// again. Every list of the general pages (the kit's, the time zones', the
// cradle's, an emission vector's).
#include "support/listKeys.h"

#include "pages/general/configGenGridFrame.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/general/quilmarParams.h"
#include "services/frequencyPlans.h"

#include "pageTestUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using jovtest::FakePageHost;
using jovtest::ListKeyCase;

using generaltest::configPage;

namespace {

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
    jovtest::threeNamedContacts(host);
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

const std::vector<ListKeyCase> &listCases()
{
    using jovtest::cellIn;
    static const std::vector<ListKeyCase> cases = {
        {"configuration", "utcOffsetListBox", SMVorloWPFAS, configPage, {}, cellIn(1, "timeZone")},
        {"configuration", "valuesListBox", SMVorloIOTFlex, configPage, {}, cellIn(1, "lowBattVibrator")},
        {"configuration", "valuesListBox", SMVorloIOTFlex, configPage, {}, cellIn(1, "lowBattColour")},
        {"display", "valuesListBox", SMVorloIOT, jovtest::makePage<TDisplayGridFrame>, {}, cellIn(1, "language")},
        {"display", "backLightColorsListBox", SMVorloIOT, jovtest::makePage<TDisplayGridFrame>,
         [](FakePageHost &host) { host.image->setBackLightColor(TBacklight(2)); }, cellIn(1, "backlightColour")},
        {"cradle signalling", "a2ColListBox", SMVorloWPs, cradlePage, cradleVolumeSet,
         cellIn(TmodeSignalCradleFrame::settingCol, "volume")},
        {"Quilmar", "aListBox", SMVorloIOT, quilmarPage, quilmarEntry, cellIn(1, quilmarRecipientRow())},
    };
    return cases;
}

} // namespace

TEST(ListKeys, ReturnTakesTheHighlightedEntryAsAClickDoes)
{
    for (const ListKeyCase &c : listCases())
        jovtest::expectReturnTakesTheHighlightedEntry(c);
}

TEST(ListKeys, EscapeClosesTheListStoresNothingAndChecksThePage)
{
    for (const ListKeyCase &c : listCases())
        jovtest::expectEscapeClosesTheList(c);
}

// A check list opened on a cell (Quilmar's statuses) holds the keys as the
// one-choice lists do.
TEST(ListKeys, CheckListsOpenedWithReturnTakeTheKeys)
{
    static const std::string statusRow = TquilmarParamsFrame::entryRow(0, "status");
    jovtest::expectReturnOpensTheListWithItsKeys(
        {"Quilmar", "CheckListBox", SMVorloIOT, quilmarPage, quilmarEntry, jovtest::cellIn(1, statusRow.c_str())});
}
