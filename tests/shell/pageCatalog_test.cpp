// The page table: which page each of the 45 slots holds, per model, options,
// switches, plug-in flags and image capabilities.
#include "shell/pageCatalog.h"

#include "device/vorlo.h"
#include "support/pageSweep.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds the inputs the tests start from: the model, its image and one capability read from that
// image. What is not set here keeps the defaults of TpageTableInputs, so a test changes single
// fields afterwards. The inputs keep only the address of the image, so the image must outlive
// them; a temporary image would leave a dangling pointer.
TpageTableInputs inputsFor(TSoftMode model, const TVorloE2P &image)
{
    TpageTableInputs inputs;
    inputs.model = model;
    inputs.image = &image;
    // Two conditions must hold: the image answers that it has the message, and the model is not
    // 33. For model 33 the flag stays false whatever the image answers.
    inputs.sysSurveyRXmsg = image.hasCustoSysSurveyRXmsg() && model != 33;
    return inputs;
}

// Reduces a page table to the indexes of its filled slots; an empty name means that the slot has
// no page. Which page fills a slot is lost here, so tests that care about the page compare the
// names themselves.
std::set<int> slotsOf(const std::array<QString, pageSlotCount> &names)
{
    std::set<int> slots;
    for (int slot = 0; slot < pageSlotCount; ++slot)
        if (!names[slot].isEmpty())
            slots.insert(slot);
    return slots;
}

// The expected slots of each offered model with default options and no
// plug-in, worked out from the slot table by hand.
struct ModelCase {
    TSoftMode model;
    // The complete set of filled slots, counted from 0: a page too many fails the comparison just
    // as a missing one does.
    std::set<int> slots;
};

TEST(PageTable, SlotsOfEveryOfferedModelWithDefaultOptions)
{
    // The slots shared by the models below that are written with it. A model lacking one of them
    // can't use this set and lists its slots in full, as the IoT models do, or starts from a
    // shorter base, as SMVorlo3G_GSM does without slot 9.
    const std::set<int> pocsagConfig = {0, 2, 4, 7, 8, 9, 12, 13, 14};
    // Takes the base by value, so each call extends its own copy and pocsagConfig stays as it is.
    // It can only add: the nine common slots with {6, 42} give eleven.
    const auto with = [](std::set<int> base, std::initializer_list<int> more) {
        base.insert(more);
        return base;
    };
    const std::vector<ModelCase> cases = {
        // ATMega POCSAG models: cradle page, no predefined messages.
        {SMVorloWP, with(pocsagConfig, {6, 42})},
        {SMVorloWPs, with(pocsagConfig, {6, 42})},
        // Model 3: vorlo3 image family, data pages 16..20.
        {SMVorlo3r2, with(pocsagConfig, {6, 16, 17, 18, 19, 20, 42})},
        {SMVorloWP128, with(pocsagConfig, {6, 42, 43, 44})},
        {SMVorloWPr2, with(pocsagConfig, {6, 42, 43, 44})},
        {SMVorloWFlex, with(pocsagConfig, {42, 43, 44})},
        {SMVorlo3Flex, with(pocsagConfig, {16, 17, 18, 19, 20, 42, 43, 44})},
        {SMVorlo3_128ti, with(pocsagConfig, {6, 16, 17, 18, 19, 20, 42, 43, 44})},
        // Vesk: keys, signalling modes, transmitter pages without IoT vectors.
        {SMVorloVesk, with(pocsagConfig, {3, 5, 26, 27, 28, 29, 30, 42, 43, 44})},
        {SMVorlo3_128_3G, with(pocsagConfig, {6, 16, 17, 18, 19, 20, 42, 43, 44})},
        // Sigfox Vesk: no recipients page.
        {SMVorloVeskSFX, with(pocsagConfig, {3, 5, 27, 28, 29, 30, 42, 43, 44})},
        {SMVorloWPFAS, with(pocsagConfig, {42, 43, 44})},
        // Model 20: no out-of-range page.
        {SMVorlo3G_GSM, with({0, 2, 4, 7, 8, 12, 13, 14}, {6, 16, 17, 18, 19, 20, 42, 43, 44})},
        // IoT: IoT identities, OTA, disabled pager, POCSAG group, LoRa, events.
        {SMVorloIOT, {0, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14, 22, 23, 24, 25, 32, 33, 34, 35, 36, 37, 39, 40, 41,
                      42, 43, 44}},
        // FLEX Vesk: no transmitter pages.
        {SMVorloVeskFAS, with(pocsagConfig, {3, 5, 42, 43, 44})},
        {SMVorlo3G8, with(pocsagConfig, {6, 16, 17, 18, 19, 20, 42, 43, 44})},
        {SMVorlo4G_128, with(pocsagConfig, {6, 16, 17, 18, 19, 20, 42, 43, 44})},
        {SMVorloIOTlite, {0, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14, 22, 23, 24, 25, 33, 34, 35, 36, 37, 39, 40, 41, 42,
                          43, 44}},
        // FLEX IoT lite: no transmitter, no LoRa, no OTA.
        {SMVorloliteFlex, {0, 2, 3, 4, 5, 7, 8, 11, 13, 14, 22, 23, 24, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44}},
        {SMVorlo4G8, with(pocsagConfig, {6, 16, 17, 18, 19, 20, 42, 43, 44})},
        {SMVorlo4G_128SC, with(pocsagConfig, {6, 16, 17, 18, 19, 20, 42, 43, 44})},
        {SMVorloIOTFlex, {0, 2, 3, 4, 5, 7, 8, 10, 11, 13, 14, 22, 23, 24, 32, 33, 34, 35, 36, 37, 39, 40, 41,
                          42, 43, 44}},
        // The button model: eight slots at most.
        {SMVorloButton, {3, 22, 25, 32, 37, 39, 40, 41}},
    };
    // Ties the table to the list of offered models: offering one more model without adding its
    // line here stops the test before the loop. Only the sizes are compared.
    ASSERT_EQ(cases.size(), jovtest::offeredPageModels().size());
    for (const ModelCase &c : cases) {
        SCOPED_TRACE(int(c.model));
        // Held in a local for the whole pass, because the inputs point to it and the failure
        // message queries it again.
        const auto image = TVorloE2P::create(c.model);
        const auto names = pageTableNames(inputsFor(c.model, *image));
        // Capabilities the image answers decide some slots: show them when the
        // expectation differs.
        EXPECT_EQ(slotsOf(names), c.slots)
            << "profiles " << image->nbreProfiles() << ", filters " << image->TextFiltersNbr() << ", phone book "
            << image->hasPhoneBook() << ", IoT vectors " << image->hasIoTmsgWithVectors() << ", sys survey "
            << image->hasCustoSysSurveyRXmsg();
        // Group slots and the Bluetooth slot never hold a page.
        for (int slot : {1, 15, 21, 31})
            EXPECT_TRUE(names[slot].isEmpty()) << slot;
    }
}

// Checks names where the set comparison sees only filled slots. Slot 0, for instance, is filled on
// both SMVorloIOT and SMVorloWP but holds a different page on each, and OutOfRangeGridFrame sits
// in slot 9 on one and in slot 23 on the other.
TEST(PageTable, PagesOfTheSharedSlots)
{
    struct Case {
        TSoftMode model;
        int slot;
        const char *page;
    };
    const Case cases[] = {
        {SMVorloIOT, 0, "IoTidentsFrame"},        {SMVorloWP, 0, "identsFrame"},
        {SMVorloButton, 3, "butKeysFrame"},       {SMVorloVesk, 3, "kbdGridFrame"},
        {SMVorloWP, 9, "OutOfRangeGridFrame"},    {SMVorloIOT, 23, "OutOfRangeGridFrame"},
        {SMVorloIOT, 25, "TXIoTPocsagFrame"},     {SMVorloVesk, 26, "TXPocsagRecipientsFrame"},
    };
    for (const Case &c : cases) {
        const auto image = TVorloE2P::create(c.model);
        EXPECT_EQ(pageTableNames(inputsFor(c.model, *image))[c.slot], QLatin1String(c.page)) << int(c.model);
    }
}

// Options, switches and flags that add or remove pages.
TEST(PageTable, OptionsSwitchesAndFlagsAddOrRemovePages)
{
    struct Case {
        const char *what;
        TSoftMode model;
        // Edits the inputs in place, after the table with default options has been taken.
        std::function<void(TpageTableInputs &)> change;
        // Both sets are differences from the model's own default table, not whole tables. Two
        // empty sets state that the change must have no effect on that model.
        std::set<int> removed;
        std::set<int> added;
    };
    const std::vector<Case> cases = {
        {"noRetrans", SMVorloWP128, [](auto &i) { i.options.noRetrans = true; }, {7}, {}},
        {"noUserMusics", SMVorloWP128, [](auto &i) { i.options.noUserMusics = true; }, {8}, {}},
        {"noGPS", SMVorloWP128, [](auto &i) { i.options.noGPS = true; }, {14}, {}},
        {"noCradleSignalMode", SMVorloWP128, [](auto &i) { i.options.noCradleSignalMode = true; }, {6}, {}},
        {"noProfiles", SMVorloWP128, [](auto &i) { i.options.noProfiles = true; }, {42}, {}},
        {"noTextFilters", SMVorloWP128, [](auto &i) { i.options.noTextFilters = true; }, {44}, {}},
        {"noPTI", SMVorloWP128, [](auto &i) { i.options.noPTI = true; }, {12}, {}},
        {"FrenchFiremen", SMVorloWP128, [](auto &i) { i.frenchFiremen = true; }, {12}, {}},
        {"FrenchFiremen IoT", SMVorloIOT, [](auto &i) { i.frenchFiremen = true; }, {37}, {}},
        {"noGPRSsendMessages", SMVorlo3_128ti, [](auto &i) { i.options.noGPRSsendMessages = true; }, {20}, {}},
        {"noVeskTX Vesk", SMVorloVesk, [](auto &i) { i.options.noVeskTX = true; }, {26, 27, 28, 29, 30}, {}},
        {"noVeskTX IoT", SMVorloIOT, [](auto &i) { i.options.noVeskTX = true; },
         {25, 33, 34, 35, 36, 37, 39, 40, 41}, {}},
        {"noPocsag IoT", SMVorloIOT, [](auto &i) { i.options.noPocsag = true; }, {22, 23, 24, 25}, {}},
        {"noLora", SMVorloIOT, [](auto &i) { i.options.noLora = true; }, {32}, {}},
        {"noBluetooth", SMVorloIOT, [](auto &i) { i.options.noBluetooth = true; }, {39}, {}},
        {"no system-survey message", SMVorloIOT, [](auto &i) { i.sysSurveyRXmsg = false; }, {24}, {}},
        {"Quilmar plug-in", SMVorloIOT, [](auto &i) { i.quilmarOk = true; }, {}, {38}},
        {"Quilmar plug-in, noVeskTX", SMVorloIOT,
         [](auto &i) {
             // Both changes together: slot 38, which the plug-in alone adds, must stay empty once
             // noVeskTX is set, so the expected added set is empty.
             i.quilmarOk = true;
             i.options.noVeskTX = true;
         },
         {25, 33, 34, 35, 36, 37, 39, 40, 41}, {}},
        {"Quilmar plug-in on another IoT model", SMVorloIOTlite, [](auto &i) { i.quilmarOk = true; }, {}, {}},
        {"German OTA plug-in", SMVorloWP128r3, [](auto &i) { i.specialGermanOTA = true; }, {}, {10}},
        {"German OTA plug-in elsewhere", SMVorloWP, [](auto &i) { i.specialGermanOTA = true; }, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = TVorloE2P::create(c.model);
        // Made afresh for each case, so no option or flag carries over to the next one.
        TpageTableInputs inputs = inputsFor(c.model, *image);
        // Must be taken before the change, which alters the same inputs object.
        const std::set<int> before = slotsOf(pageTableNames(inputs));
        c.change(inputs);
        const std::set<int> after = slotsOf(pageTableNames(inputs));
        // The difference is taken in both directions, so a side effect on any other slot fails
        // too. With noRetrans, slot 7 is in the first set and not in the second: removed is {7}
        // and added stays empty.
        std::set<int> removed, added;
        for (int s : before)
            if (!after.count(s))
                removed.insert(s);
        for (int s : after)
            if (!before.count(s))
                added.insert(s);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(added, c.added);
    }
}

TEST(PageTable, ReducedPageSetsHoldOnlySlotZero)
{
    const auto image = TVorloE2P::create(SMVorloWP128);
    const auto inputs = inputsFor(SMVorloWP128, *image);
    // The pairs deduce their second type as const char *, so names of different lengths still fit
    // in one list.
    for (auto [set, page] : {std::pair{TreducedPageSet::reducedIdents, "AS_identsGridFrame"},
                             std::pair{TreducedPageSet::orvane, "OrvaneFrame"}}) {
        // The inputs are those of an ordinary model whose full table fills thirteen slots; only
        // the set argument cuts it down to slot 0.
        const auto names = pageTableNames(inputs, set);
        EXPECT_EQ(slotsOf(names), std::set<int>{0});
        EXPECT_EQ(names[0], QLatin1String(page));
    }
}

TEST(PageTable, ReducedPageSetComesFromTheSettings)
{
    struct Case
    {
        const char *value;
        TreducedPageSet set;
    };
    // The accepted words are matched without regard to case or surrounding spaces, as "Orvane" and
    // " orvane " show; an unknown word such as "AS" selects no reduced set.
    for (const Case &c : {Case{"identities", TreducedPageSet::reducedIdents}, Case{"Orvane", TreducedPageSet::orvane},
                          Case{" orvane ", TreducedPageSet::orvane}, Case{"", TreducedPageSet::none},
                          Case{"AS", TreducedPageSet::none}}) {
        writeRegString(QString(), QLatin1String(reducedPageSetKey), QLatin1String(c.value));
        EXPECT_EQ(reducedPageSetSetting(), c.set) << c.value;
    }
    // The setting outlives this test, so the last value tried is overwritten here. The checks
    // above are EXPECT, which lets the test reach this line even after a failure.
    writeRegString(QString(), QLatin1String(reducedPageSetKey), QString());
}

} // namespace

// The availability page belongs to the whole data-network family: nothing
// edited on the data-network page (data off, Kolvante menu off, textual
// availability) takes it out of the page table, so that page never asks the
// main window to add or remove its node.
TEST(PageCatalogTest, AvailabilityPageStaysWhateverTheDataNetworkPageEdits)
{
    for (TSoftMode model : {SMVorlo3r2, SMVorlo3_128ti, SMVorlo4G_128SC}) {
        SCOPED_TRACE(int(model));
        const auto image = TVorloE2P::create(model);
        // Variant 0 is the plain case, 1 turns data off, 2 turns the Kolvante menu off and 3 makes
        // availability textual and sent by SMS. Each pass writes all of these settings again, so
        // one image serves the four variants without carrying a change over.
        for (int variant = 0; variant < 4; ++variant) {
            image->setGPRSOff(variant == 1);
            image->setValidationMenuKolvante(variant != 2);
            // Read, changed and written back as a whole, so the other SMS parameters keep their
            // values.
            T_sendSMS sms = image->sendSMSparams();
            sms.params.dispoVect = variant == 3 ? sendSMS : sendGPRS;
            sms.textualSMSparams.textualDispo = variant == 3;
            image->setSendSMSparams(sms);
            // Computed again after the edits, since the table depends on the image's present
            // state.
            const auto names = pageTableNames(inputsFor(model, *image));
            EXPECT_EQ(names[16], QStringLiteral("GPRSGridFrame")) << variant;
            EXPECT_EQ(names[18], QStringLiteral("dispoGridFrame")) << variant;
        }
    }
}
