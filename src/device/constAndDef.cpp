#include "constAndDef.h"

#include <algorithm>
#include <cstring>

void ShortString::assign(const QByteArray &text)
{
    const auto n = std::min<qsizetype>(text.size(), sizeof chars);
    std::memset(chars, 0, sizeof chars);
    std::memcpy(chars, text.constData(), size_t(n));
    len = std::uint8_t(n);
}

// The model table, one column per table. Model numbers in the comments.

const SoftModeTable<TUsedCPU> softModeCPUs = {
    CPU_ATMega,  CPU_ATMega,  CPU_ATMega,  CPU_ATMega,  CPU_ATXMega, //  0- 4
    CPU_ATXMega, CPU_ATMega,  CPU_ATXMega, CPU_ATXMega, CPU_ATXMega, //  5- 9
    CPU_ATXMega, CPU_ATXMega, CPU_ATXMega, CPU_ATXMega, CPU_ATMega,  // 10-14
    CPU_ATXMega, CPU_ATXMega, CPU_ATXMega, CPU_STM32,   CPU_STM32,   // 15-19
    CPU_ATXMega, CPU_ATXMega, CPU_ATXMega, CPU_ATXMega, CPU_STM32,   // 20-24
    CPU_ATXMega, CPU_ATXMega, CPU_ATXMega, CPU_STM32,   CPU_STM32,   // 25-29
    CPU_ATXMega, CPU_ATXMega, CPU_STM32,   CPU_STM32,                // 30-33
};

const SoftModeTable<T_MODE_EEPROM> softModeE2PModes = {
    modeVorlo3, modeVorlow, modeVorlow, modeVorlo3, modeVorlow, //  0- 4
    modeVorlow, modeVorlo3, modeVorlow, modeVorlo3, modeVorlo3, //  5- 9
    modeVorlo3, modeVorlo3, modeVorlow, modeVorlow, modeVorlow, // 10-14
    modeVorlo3, modeVorlow, modeVorlow, modeVorlow, modeVorlow, // 15-19
    modeVorlo3, modeVorlow, modeVorlow, modeVorlow, modeVorlow, // 20-24
    modeVorlow, modeVorlo3, modeVorlo3, modeVorlow, modeVorlow, // 25-29
    modeVorlo3, modeVorlo3, modeVorlow, modeVorlow,             // 30-33
};

// The display character set follows the image family.
const SoftModeTable<TAlphabet> softModeAlphabets = [] {
    SoftModeTable<TAlphabet> t{};
    for (int m = 0; m < softModeCount; ++m)
        t[m] = softModeE2PModes[m] == modeVorlo3 ? AlphaV3 : AlphaVWP;
    return t;
}();

const SoftModeTable<std::uint16_t> softModePageLengths = [] {
    SoftModeTable<std::uint16_t> t{};
    for (int m = 0; m < softModeCount; ++m)
        t[m] = 128;
    for (int m : {0, 1, 2, 3, 14}) // the ATMega models, but model 6
        t[m] = 32;
    return t;
}();

const SoftModeTable<std::uint16_t> softModeProductIds = {
    2,  3,  4,  1,  5,  6,  15, 7,  8,  11, //  0- 9
    9,  16, 19, 20, 21, 23, 22, 24, noProductId, 26, // 10-19
    27, 28, 29, 30, 25, 31, 32, 33, 34, 35, // 20-29
    36, 37, 38, 39,                         // 30-33
};

const SoftModeTable<const char *> softModeNames = {
    "Vorlo III",                    //  0
    "VorloWP",                      //  1
    "VorloWPs",                     //  2
    "Vorlo III-r2",                 //  3
    "VorloWP-128",                  //  4
    "VorloWP-r2",                   //  5
    "Vorlo3-128",                   //  6
    "VorloWP-Flex",                 //  7
    "Vorlo3-r3",                    //  8
    "Vorlo3-Flex",                  //  9
    "Vorlo3-128ti",                 // 10
    "Vorlo3-Lux",                   // 11
    "VorloVesk",                    // 12
    "VorloWP-128BOS",               // 13
    "VorloWPs-BOS",                 // 14
    "Vorlo3-3G128",                 // 15
    "VorloVesk-SFX",                // 16
    "VorloWP-Flex Asia Pacific",    // 17
    "VorloVesk2",                   // 18
    "VorloVesk2-SFX",               // 19
    "Vorlo3G-GSM",                  // 20
    "VorloWP-r3",                   // 21
    "VorloWP-128r3",                // 22
    "VorloWP-128r3BOS",             // 23
    "VorloIOT",                     // 24
    "Vorlo Vesk-Flex Asia Pacific", // 25
    "Vorlo 3G8",                    // 26
    "Vorlo3-4G128",                 // 27
    "VorloVeskLite",                // 28
    "Vorlo Vesk Lite-Flex",         // 29
    "Vorlo 4G8",                    // 30
    "Vorlo3-4G128-VC",              // 31
    "VorloIoT-Flex",                // 32
    "VorloButton",                  // 33
};

namespace {
constexpr const char *sigMega1 = "0x1E9704";
constexpr const char *sigMega2 = "0x1E9802";
constexpr const char *sigXMega = "0x1E9842";
constexpr const char *sigVesk2 = "0x14760003";
constexpr const char *sigIoT = "0x14762402";
} // namespace

const SoftModeTable<const char *> softModeCPUSignatures = {
    sigMega1, sigMega1, sigMega1, sigMega2, sigXMega, //  0- 4
    sigXMega, sigMega2, sigXMega, sigXMega, sigXMega, //  5- 9
    sigXMega, sigXMega, sigXMega, sigXMega, sigMega1, // 10-14
    sigXMega, sigXMega, sigXMega, sigVesk2, sigVesk2, // 15-19
    sigXMega, sigXMega, sigXMega, sigXMega, sigIoT,   // 20-24
    sigXMega, sigXMega, sigXMega, sigIoT,   sigIoT,   // 25-29
    sigXMega, sigXMega, sigIoT,   sigIoT,             // 30-33
};

const SoftModeTable<const char *> softModeShortNames = {
    "Vorlo3",           //  0
    "VorloW",           //  1
    "VorloWs",          //  2
    "Vorlo3",           //  3
    "VorloWP-128",      //  4
    "VorloW-r2",        //  5
    "obsolete",         //  6
    "VorloWF",          //  7
    "obsolete",         //  8
    "Vorlo3F",          //  9
    "V3-128ti",         // 10
    "obsolete",         // 11
    "VorloVesk",        // 12
    "VorloWP-128BOS",   // 13
    "VorloWPs-BOS",     // 14
    "V3-3G128",         // 15
    "VorloVesk",        // 16
    "VorloWPF-AS",      // 17
    "VorloVesk",        // 18
    "VorloVesk",        // 19
    "V3G-GSM",          // 20
    "VorloWP-r3",       // 21
    "VorloWP-128r3",    // 22
    "VorloWP-128r3BOS", // 23
    "VorloIOT",         // 24
    "VorloVeskF-AS",    // 25
    "V3-3G8",           // 26
    "V3-4G128",         // 27
    "VorloVeskLite",    // 28
    "VLiteFlex",        // 29
    "V3-4G8",           // 30
    "4G128-VC",         // 31
    "VorloIoTFlex",     // 32
    "VorloButton",      // 33
};

const SoftModeTable<const char *> softModeAltNames = {
    "",                  //  0
    "VorloWP (s)",       //  1
    "VorloWP (s)",       //  2
    "",                  //  3
    "VorloWP-128",       //  4
    "VorloWP-rx",        //  5
    "",                  //  6
    "VorloWFlex ",       //  7 (ends with a blank)
    "",                  //  8
    "Vorlo3-Flex",       //  9
    "Vorlo3-128ti",      // 10
    "",                  // 11
    "",                  // 12
    "VorloWP-128",       // 13
    "VorloWP (s)",       // 14
    "Vorlo3-3G128",      // 15
    "",                  // 16
    "VorloWPF-AS",       // 17
    "",                  // 18
    "",                  // 19
    "Vorlo3G-GSM",       // 20
    "",                  // 21
    "VorloWP-128",       // 22
    "VorloWP-128",       // 23
    "VorloIOT",          // 24
    "VorloVeskFlexAS",   // 25
    "Vorlo3-3G8",        // 26
    "Vorlo3-4G128",      // 27
    "VorloVeskLite",     // 28
    "VorloVeskLiteFlex", // 29
    "Vorlo3-4G8",        // 30
    "Vorlo3-4G128-VC",   // 31
    "VorloIoTFlex",      // 32
    "VorloButton",       // 33
};

const std::array<const char *, 2 * softModeCount> softModeSoftNames = {
    "Vorlo3-r1",        "Vorlo3",           //  0
    "VorloW",           "VorloW",           //  1
    "VorloWs",          "VorloWs",          //  2
    "Vorlo3-r2",        "Vorlo3",           //  3
    "VorloWP-128",      "VorloWP-128",      //  4
    "VorloWP-r2",       "VorloW-r2",        //  5
    "",                 "",                 //  6
    "VorloWF",          "VorloWF",          //  7
    "",                 "",                 //  8
    "Vorlo3F",          "Vorlo3F",          //  9
    "Vorlo3-128ti",     "V3-128ti",         // 10
    "",                 "",                 // 11
    "VorloVesk",        "VorloVesk",        // 12
    "VorloWP-128BOS",   "VorloWP-128BOS",   // 13
    "VorloWPs-BOS",     "VorloWPs-BOS",     // 14
    "Vorlo3-3G128",     "V3-3G128",         // 15
    "VorloVesk-SFX",    "VorloVesk",        // 16
    "VorloWF-AS",       "VorloWPF-AS",      // 17
    "VorloVesk2",       "VorloVesk",        // 18
    "VorloVesk2",       "VorloVesk",        // 19
    "Vorlo3G-GSM",      "V3G-GSM",          // 20
    "VorloWP-r3",       "VorloWP-r3",       // 21
    "VorloWP-128r3",    "VorloWP-128r3",    // 22
    "VorloWP-128r3BOS", "VorloWP-128r3BOS", // 23
    "VorloIOT",         "VorloIOT",         // 24
    "VorloVeskF-AS",    "VorloVeskF-AS",    // 25
    "Vorlo3-3G8",       "V3-3G8",           // 26
    "Vorlo3-4G128",     "V3-4G128",         // 27
    "VVeskLite",        "VorloVeskLite",    // 28
    "VVeskLiteFlex",    "VLiteFlex",        // 29
    "Vorlo3-4G8",       "V3-4G8",           // 30
    "",                 "",                 // 31
    "VorloIoTFlex",     "VorloIoTFlex",     // 32
    "VorloButton",      "VorloButton",      // 33
};

const SoftModeTable<TSoftModeSet> softModeImportSources = [] {
    SoftModeTable<TSoftModeSet> t{};
    t[SMVorlo3_128_3G] = softModeSet({10, 26, 27, 30});
    t[SMVorloIOT] = softModeSet({28});
    t[SMVorlo3G8] = softModeSet({10, 15, 27, 30});
    t[SMVorlo4G_128] = softModeSet({10, 15, 26, 30});
    t[SMVorloIOTlite] = softModeSet({24});
    t[SMVorlo4G8] = softModeSet({10, 15, 26, 27});
    t[SMVorlo4G_128SC] = softModeSet({10, 15, 26, 27, 30});
    return t;
}();

const TBacklightCdes backlightCdes = {{
    // blue, red, green
    {false, false, false}, // off
    {true, false, false},  // bleu
    {false, true, false},  // rouge
    {false, false, true},  // vert
    {true, true, true},    // blanc
    {true, false, true},   // cyan
    {true, true, false},   // purple
    {false, true, true},   // orange
}};

const std::array<const char *, loraBandCount> loraBandNames = {"AS923", "AU915", "EU433", "EU868", "US915"};
const std::array<std::uint8_t, loraBandCount> loraBandCodes = {0, 1, 4, 5, 8};
const std::array<std::uint8_t, 2> loraClassCodes = {0, 2};
const std::array<std::uint8_t, 3> loraRegTypeCodes = {0xFF, 0, 1};

const std::array<const char *, 4> percentTexts = {"", "25 %", "33 %", "50 %"};
const std::array<std::uint8_t, 4> percentErrorDivisors = {0, 4, 3, 2};

const std::array<std::uint8_t, txPowerChoiceCount + 1> txPowerCodes = {
    0, // no choice
    67, 79, 86, 93, 95, 98, 100, 102, 105, 107, 109, 111, 114, 116, 119, 121, 123, 125, 127,
};

int txPowerChoiceFromCode(std::uint8_t code)
{
    for (int choice = 1; choice <= txPowerChoiceCount; ++choice) {
        if (txPowerCodes[choice] == code)
            return choice;
    }
    return 0;
}

const char idt1FieldText[4] = "\t0i";

void initSignalingModeParams(TvorloWPsSignalingModeParams &params)
{
    params.backlightValid = false;
    params.soundValid = false;
    params.soundLevelValid = false;
    params.vibreurValid = false;
    params.ledsValid = false;
    params.decodValid = true;
    params.backlight = true;
    params.music = 0;
    params.volume = 5;
    params.vibreur = true;
    params.vibreurBeforeSound = false;
    params.topLed = true;
    params.bottomLed = true;
    params.GPRSsignalisation = false;
}

void clearTextualSMSparams(TTextualSMSparams &params)
{
    params = TTextualSMSparams{};
}
