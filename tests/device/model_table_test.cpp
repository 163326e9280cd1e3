/*
 * Checks the model sets and rows derived from the model table against lists of model numbers
 * written out here. namedSets pairs each set with its expected members; the first test compares
 * the two for every model, and the second uses the same array to find a set equal to that of each
 * TModelFact. The third works on the rows themselves, checking the image class and the groups of
 * related models. The tests change no shared data, so they can run in any order.
 */
#include "device/constAndDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// A named model set and the models its rule lists.
struct NamedSet
{
    // Used only in failure messages, since sets are matched by value.
    const char *name;
    TSoftModeSet set;
    // Order and repeats make no difference, as the list is only searched. Numbers must lie between
    // 0 and softModeCount - 1, because the loops look up no others.
    std::vector<int> models;
};

// Every set the program derives from the model table, with the models the
// rule that uses it lists.
const NamedSet namedSets[] = {
    {"iotPagerModels", iotPagerModels, {24, 28, 29, 32}},
    {"veskModels", veskModels, {12, 16, 18, 19, 24, 25, 28, 29, 32, 33}},
    {"dataNetworkModels", dataNetworkModels, {9, 10, 15, 20, 26, 27, 30, 31}},
    {"network3GModels", network3GModels, {15, 20, 26, 27, 30, 31}},
    {"flexAddressModels", flexAddressModels, {7, 9, 17, 25, 29}},
    {"flexIdentitiesModels", flexIdentitiesModels, {7, 9, 17, 25, 29, 32}},
    {"profiles20Models", profiles20Models, {4, 13, 23}},
    {"profiles64Models", profiles64Models, {24, 28, 32, 33}},
    {"loraModels", loraModels, {24, 32, 33}},
    {"stm32FullModels", stm32FullModels, {24, 32}},
    {"stm32LiteModels", stm32LiteModels, {28, 29}},
    {"otaModels", otaModels, {24, 28, 32}},
    {"stm32FastGroupModels", stm32FastGroupModels, {24, 28, 32}},
    {"spacingModels", spacingModels, {24, 28, 33}},
    {"germanOtaModels", germanOtaModels, {4, 5, 21, 22}},
    {"lteFallbackModels", lteFallbackModels, {27, 30}},
    {"pocsagAutoAckModels", pocsagAutoAckModels, {10, 15, 26, 27, 30, 31}},
    {"silentRangeSignalModels", silentRangeSignalModels, {4, 5, 13, 21, 22, 23, 24, 28, 32, 33}},
    {"persoGermanOTAModels", persoGermanOTAModels, {4, 5, 21, 22, 24, 28, 29, 32, 33}},
    {"timeZoneByMnModels", timeZoneByMnModels, {4, 5, 9, 10, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31}},
    {"chSpacingModels", chSpacingModels, {10, 12, 15, 16, 18, 19, 24, 27, 28, 31, 32, 33}},
    {"stopRepeatSOSbyMsgModels", stopRepeatSOSbyMsgModels, {3, 10, 15, 20, 26, 27, 30, 31}},
    {"caseSensitiveFiltersModels", caseSensitiveFiltersModels, {4, 5, 17, 21, 22}},
    {"noUS_POCSAGModels", noUS_POCSAGModels, {7, 9, 16, 17, 19, 25, 29}},
    {"longIdentNameModels", longIdentNameModels, {25, 29}},
    {"eightIdentitiesModels", eightIdentitiesModels, {5, 8, 21, 26, 30}},
    {"timeZoneMnSmallModels", timeZoneMnSmallModels, {4, 5, 13, 21, 22, 23}},
    {"noDispoTimeWindowModels", noDispoTimeWindowModels, {0, 3, 11}},
    {"cradleSignallingRecordModels", cradleSignallingRecordModels, {1, 2, 3, 4, 5, 10, 15, 20, 21, 22, 26, 27, 30, 31, 32}},
    {"cradleSignallingModels", cradleSignallingModels, {1, 2, 3, 4, 5, 10, 15, 20, 21, 22, 26, 27, 30, 31}},
    {"alwaysConnectedModels", alwaysConnectedModels, {27, 30, 31}},
    {"fastGroupModels", fastGroupModels, {1, 2, 4, 5, 10, 12, 15, 21, 22, 24, 26, 27, 28, 30, 31, 32}},
    {"allIdentsUsedModels", allIdentsUsedModels, {5, 7, 9, 17, 21, 25, 26, 29, 30}},
    {"outOfRangeMenuModels", outOfRangeMenuModels, {4, 5, 13, 21, 22, 23, 24, 28, 32, 33}},
    {"bch1StoredModels", bch1StoredModels, {1, 2, 3, 4, 5, 10, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 33}},
    {"bch1OptionModels", bch1OptionModels, {1, 2, 3, 4, 5, 10, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}},
    {"swissPocsagModels", swissPocsagModels, {1, 2, 3, 4, 5, 10, 15, 21, 22, 24, 26, 27, 28, 30, 31, 32, 33}},
    {"txInhibition512kModels", txInhibition512kModels, {12, 16}},
    {"profileFrequency512kModels", profileFrequency512kModels, {4, 5, 12, 16, 21, 22}},
    {"profileFrequencyVesk2Models", profileFrequencyVesk2Models, {18, 19, 24, 28, 29, 32}},
    {"profileSpeedModels", profileSpeedModels, {4, 5, 21, 22, 24, 28, 33}},
    {"profileTypeModels", profileTypeModels, {4, 5, 13, 21, 22, 23, 24, 28, 31, 32, 33}},
    {"deleteLengthModels", deleteLengthModels, {4, 5, 9, 10, 15, 20, 21, 22, 26, 27, 30, 31}},
    {"profileFrequencyModels", profileFrequencyModels, {4, 5, 12, 16, 18, 19, 21, 22, 24, 28, 29, 32}},
    {"profileInfoBoxModels", profileInfoBoxModels, {4, 5, 12, 18, 21, 22, 24, 28, 32}},
    {"stm32Bch1WriteModels", stm32Bch1WriteModels, {24, 28}},
    {"standbyDataCodesModels", standbyDataCodesModels, {10, 15, 20, 26, 27, 30, 31}},
    {"sigfoxModels", sigfoxModels, {16, 19}},
    {"veskSpacingByteModels", veskSpacingByteModels, {12, 16}},
    {"noTextFilterReadModels", noTextFilterReadModels, {17, 24}},
    {"veskPlanListModels", veskPlanListModels, {12, 18}},
    {"iotPlanListModels", iotPlanListModels, {24, 28, 32}},
    {"firmwareVersionCheckModels", firmwareVersionCheckModels, {4, 5}},
    {"fallbackSpeedModels", fallbackSpeedModels, {2, 14}},
    {"wpVersionReplyModels", wpVersionReplyModels, {1, 2}},
    {"fuseBit0FreeModels", fuseBit0FreeModels, {1, 2, 3}},
    {"relayColumnModels", relayColumnModels, {4, 5, 13, 21, 22, 23, 24, 28, 32, 33}},
    {"shortPasswordModels", shortPasswordModels, {0, 1, 2, 3}},
    {"identsTrimmedOnImportModels", identsTrimmedOnImportModels, {15, 20}},
    {"anyStepModels", anyStepModels, {12, 16, 24, 28, 33}},
    {"planListModels", planListModels, {12, 18, 24, 28, 33}},
    {"noBandLetterModels", noBandLetterModels, {7, 9, 16, 17, 19, 25, 29, 32}},
    {"exactFrequencyModels", exactFrequencyModels, {5, 21}},
    {"kbdActions12_16Models", kbdActions12_16Models, {12, 16}},
    {"kbdActions28_29Models", kbdActions28_29Models, {28, 29}},
    {"kbdActions24Models", kbdActions24Models, {24, 32}},
    {"kbdActions25Models", kbdActions25Models, {25}},
    {"pocsagSlotModels", pocsagSlotModels, {24, 28, 29, 33}},
    {"fixedIdentCountModels", fixedIdentCountModels, {5, 7, 9, 17, 21, 25, 26, 30}},
    {"countWithoutEnterModels", countWithoutEnterModels, {7, 9, 17, 25}},
    {"ackOpModels", ackOpModels, {3, 9, 10, 15, 20, 24, 26, 27, 28, 29, 30, 31, 32, 33}},
    {"encryptionCommandModels", encryptionCommandModels, {1, 2, 4, 5, 10, 12, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 32, 33}},
    {"encryptionKeysModels", encryptionKeysModels, {1, 2, 4, 5, 10, 12, 14, 15, 16, 17, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 32, 33}},
    {"encryption8Models", encryption8Models, {1, 2, 5, 14, 21, 26, 30}},
    {"encryption128Models", encryption128Models, {4, 12, 13, 16, 22, 23, 24, 28, 32, 33}},
    {"encryption32Models", encryption32Models, {10, 15, 20, 27, 31}},
    {"fastAlert256Models", fastAlert256Models, {4, 5, 12, 13, 16, 21, 22, 23, 24, 28, 32, 33}},
    {"fastAlert128Models", fastAlert128Models, {10, 15, 20, 26, 27, 30, 31}},
    {"autoRotationModels", autoRotationModels, {12, 16, 18, 19, 24, 25, 32, 33}},
    {"txHistoryModels", txHistoryModels, {12, 16, 18, 19, 24, 25, 32, 33}},
    {"gprsCaptionModels", gprsCaptionModels, {3, 9, 10}},
    {"noUnreadMsgModels", noUnreadMsgModels, {3, 9, 10, 15, 20, 26, 27, 30, 31}},
    {"lowBattSignalModels", lowBattSignalModels, {12, 16, 18, 19, 24, 25, 28, 29, 32}},
    {"configInfoBoxModels", configInfoBoxModels, {2, 4, 5, 10, 12, 15, 18, 21, 22, 27, 28, 31}},
    {"groupTimeoutModels", groupTimeoutModels, {4, 28}},
    {"zenthalOtaModels", zenthalOtaModels, {15, 27}},
    {"fastReadModels", fastReadModels, {1, 2, 4, 5, 21, 22}},
    {"unreadMsgMenuModels", unreadMsgMenuModels, {17, 25, 29}},
    {"gpsMenuModels", gpsMenuModels, {9, 10, 15, 20, 24, 26, 27, 28, 29, 30, 31, 32, 33}},
    {"accelerometerVorlowModels", accelerometerVorlowModels, {12, 24, 32, 33}},
    {"fastGroupMonitoringModels", fastGroupMonitoringModels, {1, 2, 4, 5, 10, 15, 21, 22, 26, 27, 30, 31}},
    {"neverOfferedModels", neverOfferedModels, {0, 6, 8, 11, 13, 14, 23}},
    {"ptiConfigModels", ptiConfigModels, {12, 16, 18, 19}},
    {"transmitterRowModels", transmitterRowModels, {12, 16, 18, 19, 24, 33}},
    {"pocsagRowModels", pocsagRowModels, {24, 33}},
    {"veskTransmitterModels", veskTransmitterModels, {12, 16, 18, 19, 25}},
    {"noMajEtatModels", noMajEtatModels, {24, 25, 28, 29, 32, 33}},
    {"multiCentreModels", multiCentreModels, {24, 32}},
    {"loraPortModels", loraPortModels, {24, 32}},
    {"iotModels", iotModels, {24, 28, 29, 32, 33}},
    {"stm32ImageModels", stm32ImageModels, {24, 28, 29, 32, 33}},
    {"atmegaModels", atmegaModels, {0, 1, 2, 3, 6, 14}},
    {"pllModels", pllModels, {2, 4, 5, 7, 10, 12, 15, 16, 18, 19, 21, 22, 24, 25, 27, 28, 29, 31, 32, 33}},
    {"vorlowModels", vorlowModels, {1, 2, 4, 5, 7, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 25, 28, 29, 32, 33}},
    {"networkModels", networkModels, {9, 10, 15, 20, 26, 27, 30, 31}},
    {"ackIdentityModels", ackIdentityModels, {9, 10, 15, 20, 26, 27, 30, 31}},
    {"models3G", models3G, {15, 20, 26, 27, 30, 31}},
    {"flexModels", flexModels, {7, 9, 17, 25, 29, 32}},
    {"flexReceiverModels", flexReceiverModels, {7, 9, 17, 25, 29}},
    {"pocsagSwitchModels", pocsagSwitchModels, {24, 28, 29, 32, 33}},
    {"radioModels", radioModels, {24, 32, 33}},
    {"iotIdentModels", iotIdentModels, {24, 28, 29, 32}},
    {"iotIdentsPageModels", iotIdentsPageModels, {24, 28, 29, 32}},
    {"fastGroupCallModels", fastGroupCallModels, {1, 2, 4, 5, 10, 12, 15, 21, 22, 24, 26, 27, 28, 30, 31, 32}},
    {"custoSysSurveyRXmsgModels", custoSysSurveyRXmsgModels, {4, 5, 12, 16, 17, 18, 19, 21, 22, 24, 25, 28, 29, 32, 33}},
};

// A model must be in the set exactly when it is in the list, so both a missing and a surplus model
// are reported. A change to the members of a set therefore needs the same change in namedSets.
TEST(ModelTable, EveryNamedSetHoldsExactlyItsModels)
{
    for (const NamedSet &s : namedSets) {
        for (int m = 0; m < softModeCount; ++m) {
            const bool listed = std::find(s.models.begin(), s.models.end(), m) != s.models.end();
            // For otaModels, whose list is {24, 28, 32}, both sides are true at 28 and false at
            // 29.
            EXPECT_EQ(inSoftModeSet(s.set, m), listed) << s.name << ", model " << m;
        }
        // Stray bits beyond the last model escape the loop above, which stops at softModeCount -
        // 1. The shift drops the bits of the real models and leaves just the stray ones; it needs
        // TSoftModeSet to have more bits than there are models.
        EXPECT_EQ(s.set >> softModeCount, TSoftModeSet(0)) << s.name << " holds no model past the table";
    }
}

TEST(ModelTable, EachFactHasItsNamedSet)
{
    // One set per fact: a fact without its named set would be a rule that no
    // call site can ask for by name.
    std::vector<bool> seen(std::size_t(TModelFact::count), false);
    // Relies on the facts being numbered from 0 without gaps, with count placed last, so that each
    // number below it can be cast to a TModelFact.
    for (int f = 0; f < int(TModelFact::count); ++f) {
        const TSoftModeSet set = modelsWith(TModelFact(f));
        for (const NamedSet &s : namedSets) {
            // Equal members are what counts, so a fact may match several entries:
            // dataNetworkModels, networkModels and ackIdentityModels list the same eight models.
            // The search goes on after a match, which changes nothing, as the flag is only ever
            // set to true.
            if (s.set == set)
                seen[std::size_t(f)] = true;
        }
        // A new fact fails here until namedSets has an entry with the same members.
        EXPECT_TRUE(seen[std::size_t(f)]) << "fact " << f;
        // Two ways to ask the same question must agree: modelHas for one model, modelsWith for the
        // whole set.
        for (int m = 0; m < softModeCount; ++m)
            EXPECT_EQ(modelHas(m, TModelFact(f)), inSoftModeSet(set, m)) << "fact " << f << ", model " << m;
    }
    // Numbers just outside the table, one below and one above, must answer false, as there is no
    // row for them.
    EXPECT_FALSE(modelHas(-1, TModelFact::vesk));
    EXPECT_FALSE(modelHas(softModeCount, TModelFact::vesk));
}

// The expected class is worked out by a chain of rules in which the first match wins, then
// compared with the class stored in the row. For example, 18 gives none, 1 gives vorlo3WP and 24
// gives veskIotSTM32.
TEST(ModelTable, ImageClassesAndTheModelsThatOthersStandFor)
{
    // 18 and 19 are STM32 models, so this list has to be tried before the processor test, which
    // would otherwise class them as veskIotSTM32.
    const std::vector<int> noImage = {0, 6, 18, 19};
    // Together with 0 and 6 above, these are the members of atmegaModels.
    const std::vector<int> vorlo3WP = {1, 2, 3, 14};
    for (int m = 0; m < softModeCount; ++m) {
        // What is left when no rule below applies: the ATXMega models other than SMVorloWPFAS.
        TImageClass expected = TImageClass::vorlo512k;
        if (std::find(noImage.begin(), noImage.end(), m) != noImage.end())
            expected = TImageClass::none;
        else if (std::find(vorlo3WP.begin(), vorlo3WP.end(), m) != vorlo3WP.end())
            expected = TImageClass::vorlo3WP;
        else if (m == SMVorloWPFAS)
            expected = TImageClass::vorloWFAS512k;
        else if (softModeCPUs[m] == CPU_STM32)
            expected = TImageClass::veskIotSTM32;
        EXPECT_EQ(softModeRow(m).imageClass, expected) << "model " << m;
        // The row returned for m must carry m itself; otherwise the rows would be out of step with
        // the model numbers used to fetch them.
        EXPECT_EQ(softModeRow(m).model, m);
    }

    // Expected relations of one model to others. The three sets are checked separately, with 0
    // meaning that there is no relation of that kind.
    struct Kin
    {
        int model;
        TSoftModeSet variants, firmwareTwins, distributorTwins;
    };
    // Rows of models not named here must have all three sets empty. In the last three entries each
    // set holds two of 15, 20 and 26, with a different one left out each time.
    const Kin kin[] = {
        {SMVorloWPs, softModeSet({14}), 0, 0},
        {SMVorloWP128, softModeSet({13, 22, 23}), 0, 0},
        {SMVorloWPr2, softModeSet({21}), 0, 0},
        {SMVorloIOTlite, 0, softModeSet({29}), 0},
        {SMVorloliteFlex, 0, softModeSet({28}), 0},
        {SMVorlo3_128_3G, 0, 0, softModeSet({20, 26})},
        {SMVorlo3G_GSM, 0, 0, softModeSet({15, 26})},
        {SMVorlo3G8, 0, 0, softModeSet({15, 20})},
    };
    // Going through all models, not just the listed ones, also catches a relation added to a row
    // but missing from kin.
    for (int m = 0; m < softModeCount; ++m) {
        const auto *k = std::find_if(std::begin(kin), std::end(kin), [m](const Kin &x) { return x.model == m; });
        const bool listed = k != std::end(kin);
        // For an unlisted model k points past the end of the array, so it is read only when listed
        // is true; otherwise the expected set is empty.
        EXPECT_EQ(softModeRow(m).kin.variants, listed ? k->variants : 0) << "model " << m;
        EXPECT_EQ(softModeRow(m).kin.firmwareTwins, listed ? k->firmwareTwins : 0) << "model " << m;
        EXPECT_EQ(softModeRow(m).kin.distributorTwins, listed ? k->distributorTwins : 0) << "model " << m;
    }
}

} // namespace
