// Keys in the lists of the radio pages, through the widget that holds the
// focus after a click on the cell: Return takes the highlighted entry as a
// click does, Escape closes the list without a change.
#include "support/listKeys.h"

#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/radio/VeskIOTPocsagParamGenFrame.h"
#include "pages/radio/kbdGridFrame.h"
#include "pages/radio/loraFrame.h"
#include "pages/radio/veskSignalingModesGridFrame.h"
#include "services/frequencyPlans.h"

#include <gtest/gtest.h>

#include <vector>

using jovtest::FakePageHost;
using jovtest::ListKeyCase;

namespace {

// One parameter set goes to the discreet, loud and cradle modes alike. The list cases click the
// tune and the volume of the loud row, and both are marked valid here.
void everySignalOn(FakePageHost &host)
{
    // The braces give a defined value to the fields that are not set below.
    TsignalisationParams p{};
    p.authorized = p.backlightValid = p.ledValid = p.musicValid = p.soundLevelValid = p.vibreurValid = true;
    p.screen = TBacklight::vert;
    p.music = 5;
    p.volume = 3;
    p.vibreur = p.vibreurBeforeSound = p.led = true;
    host.image->setDiscretModeSignal(p);
    host.image->setLoudModeSignal(p);
    host.image->setCradleModeSignal(p);
}

// Only recipient 0 gets a name; the others are emptied, so a name left in the image cannot count.
// Each still gets its own number: index 2 gives 777203.
void firstDestinationNamed(FakePageHost &host)
{
    for (int i = 0; i < TTXDestinationsFrame::recipients; ++i)
        TTXDestinationsFrame::change(*host.image, i, [&](TContactTXPOCSAG &d) {
            d.name.assign(i == 0 ? "DEST" : "");
            d.ric = 777201 + std::uint32_t(i);
        });
}

// A class A static registration in EU868 whose network query goes to the
// first recipient.
void loraQuery(FakePageHost &host)
{
    // Starts from the stored parameters, so the fields not set here go back unchanged.
    TLoraParams p = host.image->LoraParams();
    p.RegType = LoraStatic;
    p.classe = LoraA;
    p.Band = EU868;
    // A period of 0 greys the query rows, and the query's format list could not open.
    p.classA_NetworkQuery = 10;
    host.image->setLoraParams(p);
    host.image->setSpreadFactor(0);
    // Recipients are read and stored counting from 1, while the query's recipientindex counts from
    // 0: 1 here and 0 below are the same recipient.
    TLoraRecipient r = host.image->getLoraRecipient(1);
    r.name.assign("SEUL");
    r.port = 1;
    host.image->setLoraRecipient(1, r);
    TIoT_VectorRecipient v = host.image->LORAclassAnetworkQueryRecipient();
    v.theType = Iot_t_LORA;
    v.recipientindex = 0;
    v.format = IotFmt_hex;
    // Two digits make one whole byte; the page refuses a hexadecimal message of odd length.
    v.msg.assign("AB");
    host.image->setLORAclassAnetworkQueryRecipient(v);
}

// Changes the program's shared plans as well as the image, so a test that runs these cases holds a
// PlansKept.
void receiverPlans(FakePageHost &host)
{
    frequencyPlans().initFrequencyPlans(host.image->softMode());
    host.image->setPOCSAGBaudrate(0);
    host.image->setChSpacing(TChSpacing(0));
}

// The receiver cases load the plans of their model: the tests that run next
// find the program's plans as they were.
struct PlansKept
{
    // Read as the object is constructed, so the object must exist before the first case loads
    // other plans.
    const TSoftMode mode = frequencyPlans().mode();
    // Runs however the test's scope is left, early return included.
    ~PlansKept() { frequencyPlans().initFrequencyPlans(mode); }
};

// Clears the six keys, 0 to 5, so the key cells that the cases click start from the same state
// whatever the image held.
void keysInactive(FakePageHost &host)
{
    for (int k = 0; k < 6; ++k) {
        TVorloKeyParams p{};
        host.image->setKeyParams(k, p);
        host.image->setKbdLongTempo(k, 300);
    }
}

// Gives the page's own factory the signature that the table of cases shares with makePage.
TStringGridFrame *kbdPage(FakePageHost &host)
{
    return TkbdGridFrame::createKbdGridFrame(host, nullptr);
}

TStringGridFrame *modesPage(FakePageHost &host)
{
    return TVeskSignalingModesGridFrame::createVeskSignalingModesGridFrame(host, nullptr);
}

using SignalingModes = TVeskSignalingModesGridFrame;

// The table is built at the first call and then shared by both tests, so a case added here is
// checked for Return and for Escape.
const std::vector<ListKeyCase> &listCases()
{
    static const std::vector<ListKeyCase> cases = {
        {"signalling modes", "a2ColListBox", SMVorloVesk, modesPage, everySignalOn,
         jovtest::cellAt(SignalingModes::colMusic, SignalingModes::loudRow), false},
        {"signalling modes", "a2ColListBox", SMVorloVesk, modesPage, everySignalOn,
         jovtest::cellAt(SignalingModes::colVolume, SignalingModes::loudRow), false},
        {"recipients", "a2ColListBox", SMVorloVesk, jovtest::makePage<TTXPocsagRecipientsFrame>, firstDestinationNamed,
         jovtest::cellOf("channelSpacing")},
        {"LoRa", "aListBox", SMVorloIOT, jovtest::makePage<TloraFrame>, loraQuery, jovtest::cellOf("dataRate")},
        {"LoRa", "aListBox", SMVorloIOT, jovtest::makePage<TloraFrame>, loraQuery, jovtest::cellOf("query.format")},
        {"keyboard", "kbdActionsListBox", SMVorloVesk, kbdPage, keysInactive,
         jovtest::cellAt(TkbdGridFrame::kbdKeyCells[4].actionCol, TkbdGridFrame::kbdKeyCells[4].row)},
        {"keyboard", "kbdActionsListBox", SMVorloIOT, kbdPage, keysInactive,
         jovtest::cellAt(TkbdGridFrame::kbdKeyCells[1].actionCol, TkbdGridFrame::kbdKeyCells[1].row)},
        {"IoT receiver", "valuesListBox", SMVorloIOT, jovtest::makePage<TVeskIOTPocsagParamGenFrame>, receiverPlans,
         jovtest::cellOf("speed")},
        {"IoT receiver", "valuesListBox", SMVorloIOT, jovtest::makePage<TVeskIOTPocsagParamGenFrame>, receiverPlans,
         jovtest::cellOf("channelSpacing")},
        {"IoT receiver", "valuesListBox", SMVorloButton, jovtest::makePage<TVeskIOTPocsagParamGenFrame>, receiverPlans,
         jovtest::cellOf("errorRejection")},
    };
    return cases;
}

} // namespace

TEST(RadioListKeys, ReturnTakesTheHighlightedEntryAsAClickDoes)
{
    // Declared outside the loop: the plans are put back once, after the last case.
    const PlansKept kept;
    for (const ListKeyCase &c : listCases())
        jovtest::expectReturnTakesTheHighlightedEntry(c);
}

TEST(RadioListKeys, EscapeClosesTheListAndStoresNothing)
{
    const PlansKept kept;
    for (const ListKeyCase &c : listCases())
        jovtest::expectEscapeClosesTheList(c);
}
