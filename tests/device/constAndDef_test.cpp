/*
 * Checks the constant tables that describe the models against expected values written out here.
 * The model tables are parallel arrays, so one model number picks out a processor, family,
 * alphabet, page length, product id and names. A parameterised test compares these columns for
 * chosen models, and a later loop compares the numeric ones for all models. Other tests cover the
 * model sets, the small code tables, and the records whose exact stored bytes matter.
 */
#include "device/constAndDef.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// One row of the model table, as the pager maker lists it.
struct ModelTableRow
{
    int model;
    TUsedCPU cpu;
    T_MODE_EEPROM family;
    TAlphabet alphabet;
    int pageLength;
    int productId;
    const char *name;
    const char *signature;
    const char *shortName;
    const char *altName;
    const char *soft1;
    const char *soft2;
};

// The first and last models, both ends of each processor family, and the
// models whose rows are exceptions (no product id, obsolete, no firmware
// names, a name ending with a blank, an ATMega with 128-byte pages).
const ModelTableRow edgeRows[] = {
    {0, CPU_ATMega, modeVorlo3, AlphaV3, 32, 2, "Vorlo III", "0x1E9704", "Vorlo3", "", "Vorlo3-r1", "Vorlo3"},
    {3, CPU_ATMega, modeVorlo3, AlphaV3, 32, 1, "Vorlo III-r2", "0x1E9802", "Vorlo3", "", "Vorlo3-r2", "Vorlo3"},
    {4, CPU_ATXMega, modeVorlow, AlphaVWP, 128, 5, "VorloWP-128", "0x1E9842", "VorloWP-128", "VorloWP-128", "VorloWP-128", "VorloWP-128"},
    {6, CPU_ATMega, modeVorlo3, AlphaV3, 128, 15, "Vorlo3-128", "0x1E9802", "obsolete", "", "", ""},
    {7, CPU_ATXMega, modeVorlow, AlphaVWP, 128, 7, "VorloWP-Flex", "0x1E9842", "VorloWF", "VorloWFlex ", "VorloWF", "VorloWF"},
    {8, CPU_ATXMega, modeVorlo3, AlphaV3, 128, 8, "Vorlo3-r3", "0x1E9842", "obsolete", "", "", ""},
    {11, CPU_ATXMega, modeVorlo3, AlphaV3, 128, 16, "Vorlo3-Lux", "0x1E9842", "obsolete", "", "", ""},
    {14, CPU_ATMega, modeVorlow, AlphaVWP, 32, 21, "VorloWPs-BOS", "0x1E9704", "VorloWPs-BOS", "VorloWP (s)", "VorloWPs-BOS", "VorloWPs-BOS"},
    {17, CPU_ATXMega, modeVorlow, AlphaVWP, 128, 24, "VorloWP-Flex Asia Pacific", "0x1E9842", "VorloWPF-AS", "VorloWPF-AS", "VorloWF-AS", "VorloWPF-AS"},
    {18, CPU_STM32, modeVorlow, AlphaVWP, 128, 65535, "VorloVesk2", "0x14760003", "VorloVesk", "", "VorloVesk2", "VorloVesk"},
    {19, CPU_STM32, modeVorlow, AlphaVWP, 128, 26, "VorloVesk2-SFX", "0x14760003", "VorloVesk", "", "VorloVesk2", "VorloVesk"},
    {24, CPU_STM32, modeVorlow, AlphaVWP, 128, 25, "VorloIOT", "0x14762402", "VorloIOT", "VorloIOT", "VorloIOT", "VorloIOT"},
    {28, CPU_STM32, modeVorlow, AlphaVWP, 128, 34, "VorloVeskLite", "0x14762402", "VorloVeskLite", "VorloVeskLite", "VVeskLite", "VorloVeskLite"},
    {30, CPU_ATXMega, modeVorlo3, AlphaV3, 128, 36, "Vorlo 4G8", "0x1E9842", "V3-4G8", "Vorlo3-4G8", "Vorlo3-4G8", "V3-4G8"},
    {31, CPU_ATXMega, modeVorlo3, AlphaV3, 128, 37, "Vorlo3-4G128-VC", "0x1E9842", "4G128-VC", "Vorlo3-4G128-VC", "", ""},
    {33, CPU_STM32, modeVorlow, AlphaVWP, 128, 39, "VorloButton", "0x14762402", "VorloButton", "VorloButton", "VorloButton", "VorloButton"},
};

class ModelTable : public ::testing::TestWithParam<ModelTableRow>
{
};

TEST_P(ModelTable, RowMatches)
{
    const ModelTableRow &r = GetParam();
    EXPECT_EQ(softModeCPUs[r.model], r.cpu);
    EXPECT_EQ(softModeE2PModes[r.model], r.family);
    EXPECT_EQ(softModeAlphabets[r.model], r.alphabet);
    EXPECT_EQ(softModePageLengths[r.model], r.pageLength);
    EXPECT_EQ(softModeProductIds[r.model], r.productId);
    EXPECT_STREQ(softModeNames[r.model], r.name);
    EXPECT_STREQ(softModeCPUSignatures[r.model], r.signature);
    EXPECT_STREQ(softModeShortNames[r.model], r.shortName);
    EXPECT_STREQ(softModeAltNames[r.model], r.altName);
    // Two entries are stored per model, so the index is doubled: model 30 reads entries 60 and 61,
    // "Vorlo3-4G8" and "V3-4G8".
    EXPECT_STREQ(softModeSoftNames[2 * r.model], r.soft1);
    EXPECT_STREQ(softModeSoftNames[2 * r.model + 1], r.soft2);
}

// The generated names, such as model0 and model33, must be unique within the suite, so a model may
// appear in edgeRows only once.
INSTANTIATE_TEST_SUITE_P(EdgeModels, ModelTable, ::testing::ValuesIn(edgeRows),
                         [](const auto &info) { return "model" + std::to_string(info.param.model); });

} // namespace

namespace {

TEST(ModelSets, MembershipAndImportSources)
{
    EXPECT_TRUE(isVeskModel(SMVorloVesk));
    EXPECT_TRUE(isVeskModel(SMVorloButton));
    EXPECT_FALSE(isVeskModel(SMVorloWPFAS));
    EXPECT_TRUE(isFlexAddressModel(SMVorloliteFlex));
    EXPECT_FALSE(isFlexAddressModel(SMVorloIOTFlex));
    EXPECT_TRUE(isFlexModel(SMVorloIOTFlex));
    EXPECT_TRUE(isSTM32ImageModel(SMVorloButton));
    EXPECT_FALSE(isSTM32ImageModel(SMVorloVesk2)); // STM32 processor but no image
    EXPECT_TRUE(isATMegaModel(SMVorlo3_128ATMEGA));
    EXPECT_TRUE(isNetworkModel(SMVorlo4G_128SC));
    EXPECT_FALSE(inSoftModeSet(veskModels, -1));
    // All bits are set here, so false can come only from the range check: softModeCount is one
    // past the last model.
    EXPECT_FALSE(inSoftModeSet(~TSoftModeSet(0), softModeCount));

    // The models whose personalisation files each model imports; every
    // other model imports none.
    const std::map<int, TSoftModeSet> imports = {
        {15, softModeSet({10, 26, 27, 30})},     {24, softModeSet({28})},
        {26, softModeSet({10, 15, 27, 30})},     {27, softModeSet({10, 15, 26, 30})},
        {28, softModeSet({24})},                 {30, softModeSet({10, 15, 26, 27})},
        {31, softModeSet({10, 15, 26, 27, 30})},
    };
    for (int m = 0; m < softModeCount; ++m) {
        // A model with no entry must have an empty set. The relation need not run both ways: 15
        // imports from 10, but 10 has no entry and so must import nothing.
        const auto it = imports.find(m);
        EXPECT_EQ(softModeImportSources[m], it == imports.end() ? TSoftModeSet(0) : it->second)
            << "model " << m;
    }
}

// Choices count from 1, which leaves 0 free to mean that a code belongs to no choice. The round
// trip also requires the codes to differ, since a shared code could lead back to only one of its
// choices.
TEST(ConstantTables, PowerCodesBothWays)
{
    EXPECT_EQ(txPowerCodes[1], 67);
    EXPECT_EQ(txPowerCodes[19], 127);
    for (int choice = 1; choice <= txPowerChoiceCount; ++choice)
        EXPECT_EQ(txPowerChoiceFromCode(txPowerCodes[choice]), choice);
    // 90 is absent from the table though it lies between the first code, 67, and the last, 127, so
    // a mere range test on the code would not be enough.
    EXPECT_EQ(txPowerChoiceFromCode(90), 0);
    EXPECT_EQ(txPowerChoiceFromCode(0), 0);
    EXPECT_EQ(txPowerChoiceFromCode(255), 0);
}

TEST(ConstantTables, LoraPercentAndFieldTexts)
{
    EXPECT_STREQ(loraBandNames[defaultLoraBand], "EU868");
    EXPECT_EQ(loraBandCodes[US915], 8);
    EXPECT_EQ(loraBandCodes[EU433], 4);
    EXPECT_EQ(loraClassCodes[LoraC], 2);
    EXPECT_EQ(loraRegTypeCodes[LoraDisabled], 0xFF);
    EXPECT_EQ(loraRegTypeCodes[LoraDynamic], 1);
    EXPECT_STREQ(percentTexts[2], "33 %");
    EXPECT_EQ(percentErrorDivisors[3], 2);
    EXPECT_EQ(QByteArray(idt1FieldText), QByteArray("\t0i"));
}

TEST(ConstantTables, BacklightCommands)
{
    // Flattens a command to blue, red, green, in that order, so cyan is {true, false, true}: blue
    // and green on, red off.
    auto rgb = [](TBacklight c) {
        const TBacklightCde &cde = backlightCdes[int(c)];
        return std::array<bool, 3>{bool(cde.blue), bool(cde.red), bool(cde.green)};
    };
    using A = std::array<bool, 3>;
    EXPECT_EQ(rgb(TBacklight::off), (A{false, false, false}));
    EXPECT_EQ(rgb(TBacklight::blanc), (A{true, true, true}));
    EXPECT_EQ(rgb(TBacklight::cyan), (A{true, false, true}));
    EXPECT_EQ(rgb(TBacklight::purple), (A{true, true, false}));
    EXPECT_EQ(rgb(TBacklight::orange), (A{false, true, true}));
    // The comparisons above see only on or off; reading raw pins the stored byte to 0xFF, which
    // 0x01 would not match.
    EXPECT_EQ(backlightCdes[int(TBacklight::rouge)].red.raw, 0xFF); // stored as byte Booleans
}

TEST(RecordInitialisers, SignalingModeDefaultsAsStoredBytes)
{
    TvorloWPsSignalingModeParams p;
    // Fills the record with a byte that appears nowhere in the expected defaults, so a field the
    // initialiser leaves alone shows up as 0x5A.
    std::memset(&p, 0x5A, sizeof p);
    initSignalingModeParams(p);
    const auto *bytes = reinterpret_cast<const unsigned char *>(&p);
    // Positions matter here, not field names: byte 8 is 5, bytes 5, 6, 9, 11 and 12 are 0xFF and
    // the rest 0. Moving or resizing a field shifts them.
    const unsigned char expected[14] = {0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 5, 0xFF, 0, 0xFF, 0xFF, 0};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof expected));

    TTextualSMSparams t;
    std::memset(&t, 1, sizeof t);
    clearTextualSMSparams(t);
    const auto *tb = reinterpret_cast<const unsigned char *>(&t);
    for (size_t i = 0; i < sizeof t; ++i)
        EXPECT_EQ(tb[i], 0) << i;
}

TEST(Records, ShortStringFieldKeepsAtMost255Bytes)
{
    ShortString s{};
    s.assign(QByteArray(300, 'x'));
    EXPECT_EQ(s.len, 255);
    EXPECT_EQ(s.bytes(), QByteArray(255, 'x'));
    // The field is full of x here, so chars[3] held an x before this shorter text and would keep
    // it if only three bytes were written.
    s.assign("abc");
    EXPECT_EQ(s.bytes(), QByteArray("abc"));
    EXPECT_EQ(s.chars[3], 0); // the rest of the field is cleared
}

} // namespace

namespace {

// Whole columns, as the shell and the pager link read them.
TEST(ModelTable, WholeColumns)
{
    // The position is the model number and the values are those of the enumerators: 0 for
    // CPU_ATMega, 1 for CPU_ATXMega, 2 for CPU_STM32. The size comes from softModeCount, so a new
    // model needs a value here and in the two arrays below; without one, the language fills in 0
    // as the expected value.
    const int cpus[softModeCount] = {0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1,
                                     1, 2, 2, 1, 1, 1, 1, 2, 1, 1, 1, 2, 2, 1, 1, 2, 2};
    const int families[softModeCount] = {0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1,
                                         1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    const int productIds[softModeCount] = {2,  3,  4,  1,  5,  6,  15, 7,  8,  11, 9,  16,
                                           19, 20, 21, 23, 22, 24, 65535, 26, 27, 28, 29, 30,
                                           25, 31, 32, 33, 34, 35, 36, 37, 38, 39};
    for (int m = 0; m < softModeCount; ++m) {
        EXPECT_EQ(softModeCPUs[m], cpus[m]) << m;
        EXPECT_EQ(softModeE2PModes[m], families[m]) << m;
        EXPECT_EQ(softModeAlphabets[m], families[m] == modeVorlo3 ? AlphaV3 : AlphaVWP) << m;
        EXPECT_EQ(softModeProductIds[m], productIds[m]) << m;
        // ATMega models have 32-byte pages except model 6, which has 128 like the models on the
        // other processors.
        EXPECT_EQ(softModePageLengths[m], (isATMegaModel(m) && m != 6) ? 32 : 128) << m;
        // Models 18 and 19 run on STM32 but are not in stm32ImageModels, so they are added by
        // number before the two sides are compared.
        EXPECT_EQ(inSoftModeSet(stm32ImageModels, m) || m == 18 || m == 19, softModeCPUs[m] == CPU_STM32) << m;
    }
}

} // namespace
