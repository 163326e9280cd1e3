/*
 * Supplies the storage behind the constant tables that the header declares, plus a few small
 * helpers for packed records. The per-model tables are projected from the rows of softModeRows, so
 * a model's data is changed in its row and not here. The remaining tables are written out by hand
 * and indexed by an enumeration value or a choice number, so their entry order must follow that
 * numbering. The helpers write into records owned by the caller.
 */
#include "constAndDef.h"

#include <algorithm>
#include <cstring>

void ShortString::assign(const QByteArray &text)
{
    // The limit is 255, so the count below fits the length byte: a 300-byte text is cut to 255
    // bytes and len becomes 255.
    const auto n = std::min<qsizetype>(text.size(), sizeof chars);
    // Clearing first keeps the tail of a longer earlier text out of the record's byte image.
    std::memset(chars, 0, sizeof chars);
    std::memcpy(chars, text.constData(), size_t(n));
    len = std::uint8_t(n);
}

namespace {
// A column of the model table, made at compile time: the columns are
// constant-initialised, so other units may read them during their own
// static initialisation.
template <typename T, typename Get>
constexpr SoftModeTable<T> column(Get get)
{
    SoftModeTable<T> t{};
    for (int m = 0; m < softModeCount; ++m)
        t[m] = get(softModeRows[m]);
    return t;
}
} // namespace

constinit const SoftModeTable<TUsedCPU> softModeCPUs = column<TUsedCPU>([](const TSoftModeRow &r) { return r.cpu; });
constinit const SoftModeTable<T_MODE_EEPROM> softModeE2PModes =
    column<T_MODE_EEPROM>([](const TSoftModeRow &r) { return r.family; });
constinit const SoftModeTable<TAlphabet> softModeAlphabets =
    column<TAlphabet>([](const TSoftModeRow &r) { return r.family == modeVorlo3 ? AlphaV3 : AlphaVWP; });
constinit const SoftModeTable<std::uint16_t> softModePageLengths =
    column<std::uint16_t>([](const TSoftModeRow &r) { return r.pageLength; });
constinit const SoftModeTable<std::uint16_t> softModeProductIds =
    column<std::uint16_t>([](const TSoftModeRow &r) { return r.productId; });
constinit const SoftModeTable<const char *> softModeNames = column<const char *>([](const TSoftModeRow &r) { return r.name; });
constinit const SoftModeTable<const char *> softModeCPUSignatures =
    column<const char *>([](const TSoftModeRow &r) { return r.signature; });
constinit const SoftModeTable<const char *> softModeShortNames =
    column<const char *>([](const TSoftModeRow &r) { return r.shortName; });
constinit const SoftModeTable<const char *> softModeAltNames =
    column<const char *>([](const TSoftModeRow &r) { return r.altName; });
constinit const SoftModeTable<TSoftModeSet> softModeImportSources =
    column<TSoftModeSet>([](const TSoftModeRow &r) { return r.kin.importSources; });

// Flattens the two name fields: model 3 fills entries 6 and 7 with "Vorlo3-r2" and "Vorlo3".
constinit const std::array<const char *, 2 * softModeCount> softModeSoftNames = [] {
    std::array<const char *, 2 * softModeCount> t{};
    for (int m = 0; m < softModeCount; ++m) {
        t[2 * m] = softModeRows[m].softName1;
        t[2 * m + 1] = softModeRows[m].softName2;
    }
    return t;
}();

// Rows follow TBacklight: cyan is value 5, blue plus green, held as bytes FF 00 FF.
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
// Stored codes differ from the enumeration values, so convert through the table and don't cast:
// EU868 has value 3 but code 5.
const std::array<std::uint8_t, loraBandCount> loraBandCodes = {0, 1, 4, 5, 8};
const std::array<std::uint8_t, 2> loraClassCodes = {0, 2};
const std::array<std::uint8_t, 3> loraRegTypeCodes = {0xFF, 0, 1};

const std::array<const char *, 4> percentTexts = {"", "25 %", "33 %", "50 %"};
// Entry 0 is a placeholder and must not be used as a divisor.
const std::array<std::uint8_t, 4> percentErrorDivisors = {0, 4, 3, 2};

const std::array<std::uint8_t, txPowerChoiceCount + 1> txPowerCodes = {
    0, // no choice
    67, 79, 86, 93, 95, 98, 100, 102, 105, 107, 109, 111, 114, 116, 119, 121, 123, 125, 127,
};

// Linear search over distinct codes: 86 gives choice 3, while 68 matches nothing and gives 0.
int txPowerChoiceFromCode(std::uint8_t code)
{
    for (int choice = 1; choice <= txPowerChoiceCount; ++choice) {
        if (txPowerCodes[choice] == code)
            return choice;
    }
    return 0;
}

const char idt1FieldText[4] = "\t0i";

// Assigns all 14 fields, because the record is trivial and an omitted one would keep its previous
// bytes.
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
    // The braces matter: they zero the flags, whereas a plain default-initialised local would hold
    // indeterminate bytes.
    params = TTextualSMSparams{};
}
