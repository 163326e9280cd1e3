// The flag families of the memory image: one bit of one byte of a flag area
// under a mask, stored directly or inverted, with the model rules of the
// base layout (the 512k and smaller layouts override what differs).
#include "device/vorlo.h"

namespace {

constexpr quint8 signalByRelaisMask = 32;    // general parameters +3
constexpr quint8 cradleRelMask = 32;         // general parameters +1
constexpr quint8 optionsOutOfRangeByGPRS = 64;
constexpr quint8 optionsReportedDispo = 32;
constexpr quint8 optionsAffStdbyUserName = 2;
constexpr quint8 optionsAutoWordWrap = 16;

}  // namespace

bool TVorloE2P::areaFlag(E2PAddress area, int byteIndex, quint8 mask, bool inverted) const
{
    const bool bit = getE2PMask(area + static_cast<E2PAddress>(byteIndex), mask);
    return inverted ? !bit : bit;
}

void TVorloE2P::setAreaFlag(E2PAddress area, int byteIndex, quint8 mask, bool value, bool inverted)
{
    setE2PMask(area + static_cast<E2PAddress>(byteIndex), mask, inverted ? !value : value);
}

// --- General parameters ---------------------------------------------------------

bool TVorloE2P::getParamsFlag1(quint8 mask) const { return areaFlag(getParamsFlagsAdr(), 0, mask); }
void TVorloE2P::setParamsFlag1(quint8 mask, bool value)
{
    setAreaFlag(getParamsFlagsAdr(), 0, mask, value);
}
bool TVorloE2P::getParamsFlag1Inv(quint8 mask) const
{
    return areaFlag(getParamsFlagsAdr(), 0, mask, true);
}
void TVorloE2P::setParamsFlag1Inv(quint8 mask, bool value)
{
    setAreaFlag(getParamsFlagsAdr(), 0, mask, value, true);
}
bool TVorloE2P::getParamsFlag2(quint8 mask) const { return areaFlag(getParamsFlagsAdr(), 1, mask); }
void TVorloE2P::setParamsFlag2(quint8 mask, bool value)
{
    setAreaFlag(getParamsFlagsAdr(), 1, mask, value);
}
bool TVorloE2P::getParamsFlag3(quint8 mask) const { return areaFlag(getParamsFlagsAdr(), 2, mask); }
void TVorloE2P::setParamsFlag3(quint8 mask, bool value)
{
    setAreaFlag(getParamsFlagsAdr(), 2, mask, value);
}

// On the old ATMega and Vorlo III pagers (modeVorlo3 without ATXMega:
// models 0, 3, 6) the relay signalling bit is stored inverted, and it
// excludes the cradle relay: switching it on switches the cradle relay off.
bool TVorloE2P::getParamsFlag4(quint8 mask) const
{
    const bool inverted = mask == signalByRelaisMask && modeE2P() == modeVorlo3
                          && softModeCPUs[modelNo()] != CPU_ATXMega;
    return areaFlag(getParamsFlagsAdr(), 3, mask, inverted);
}

void TVorloE2P::setParamsFlag4(quint8 mask, bool value)
{
    const bool inverted = mask == signalByRelaisMask && modeE2P() == modeVorlo3
                          && softModeCPUs[modelNo()] != CPU_ATXMega;
    if (inverted && value)
        setAreaFlag(getParamsFlagsAdr(), 1, cradleRelMask, false);
    setAreaFlag(getParamsFlagsAdr(), 3, mask, value, inverted);
}

// --- Menu validations -------------------------------------------------------------

bool TVorloE2P::getMenuFlag1(quint8 mask) const { return areaFlag(getMenuFlagsAdr(), 0, mask); }
void TVorloE2P::setMenuFlag1(quint8 mask, bool value) { setAreaFlag(getMenuFlagsAdr(), 0, mask, value); }
bool TVorloE2P::getMenuFlag2(quint8 mask) const { return areaFlag(getMenuFlagsAdr(), 1, mask); }
void TVorloE2P::setMenuFlag2(quint8 mask, bool value) { setAreaFlag(getMenuFlagsAdr(), 1, mask, value); }
bool TVorloE2P::getMenuFlag3(quint8 mask) const { return areaFlag(getMenuFlagsAdr(), 2, mask); }
void TVorloE2P::setMenuFlag3(quint8 mask, bool value) { setAreaFlag(getMenuFlagsAdr(), 2, mask, value); }
bool TVorloE2P::getMenuFlag4(quint8 mask) const { return areaFlag(getMenuFlagsAdr(), 3, mask); }
void TVorloE2P::setMenuFlag4(quint8 mask, bool value) { setAreaFlag(getMenuFlagsAdr(), 3, mask, value); }
bool TVorloE2P::getMenuFlag4Inv(quint8 mask) const { return areaFlag(getMenuFlagsAdr(), 3, mask, true); }
void TVorloE2P::setMenuFlag4Inv(quint8 mask, bool value)
{
    setAreaFlag(getMenuFlagsAdr(), 3, mask, value, true);
}

// --- Extended menu validations ------------------------------------------------------
// In the base layout byte +0 exists on the modeVorlo3 pagers other than
// model 0, bytes +1 to +3 on model 0 only.

bool TVorloE2P::getExtMenuFlag1(quint8 mask) const
{
    if (modeE2P() != modeVorlo3 || modelNo() == SMVorlo3r1)
        return false;
    return areaFlag(getExtMenuFlagsAdr(), 0, mask);
}
void TVorloE2P::setExtMenuFlag1(quint8 mask, bool value)
{
    if (modeE2P() == modeVorlo3 && modelNo() != SMVorlo3r1)
        setAreaFlag(getExtMenuFlagsAdr(), 0, mask, value);
}
bool TVorloE2P::getExtMenuFlag2(quint8 mask) const
{
    return modelNo() == SMVorlo3r1 && areaFlag(getExtMenuFlagsAdr(), 1, mask);
}
void TVorloE2P::setExtMenuFlag2(quint8 mask, bool value)
{
    if (modelNo() == SMVorlo3r1)
        setAreaFlag(getExtMenuFlagsAdr(), 1, mask, value);
}
bool TVorloE2P::getExtMenuFlag3(quint8 mask) const
{
    return modelNo() == SMVorlo3r1 && areaFlag(getExtMenuFlagsAdr(), 2, mask);
}
void TVorloE2P::setExtMenuFlag3(quint8 mask, bool value)
{
    if (modelNo() == SMVorlo3r1)
        setAreaFlag(getExtMenuFlagsAdr(), 2, mask, value);
}
bool TVorloE2P::getExtMenuFlag4(quint8 mask) const
{
    return modelNo() == SMVorlo3r1 && areaFlag(getExtMenuFlagsAdr(), 3, mask);
}
void TVorloE2P::setExtMenuFlag4(quint8 mask, bool value)
{
    if (modelNo() == SMVorlo3r1)
        setAreaFlag(getExtMenuFlagsAdr(), 3, mask, value);
}

// --- Options ---------------------------------------------------------------------------
// Rules of options +0, in this order:
//  1. mask 64 on a modeVorlow ATXMega pager: no such option (false, write
//     ignored);
//  2. mask 32 on a modeVorlow pager: always false (a write stores false);
//  3. mask 2 on model 3: not this option (false, write ignored);
//  4. mask 0: on model 3 it stands for mask 2 (the GPS position display
//     shares that bit there); elsewhere nothing;
//  5. mask 16 on the Vesk pagers: stored inverted.

namespace {

enum class OptionRule { Normal, Ignore, StoreFalse };

struct OptionBit {
    OptionRule rule = OptionRule::Normal;
    quint8 mask = 0;
    bool inverted = false;
};

OptionBit optionsByte0Rule(int model, T_MODE_EEPROM mode, quint8 mask)
{
    const bool vorlow = mode == modeVorlow;
    if (mask == optionsOutOfRangeByGPRS && vorlow && softModeCPUs[model] == CPU_ATXMega)
        return {OptionRule::Ignore, mask};
    if (mask == optionsReportedDispo && vorlow)
        return {OptionRule::StoreFalse, mask};
    if (mask == optionsAffStdbyUserName && model == SMVorlo3r2)
        return {OptionRule::Ignore, mask};
    if (mask == 0) {
        if (model == SMVorlo3r2)
            return {OptionRule::Normal, optionsAffStdbyUserName};
        return {OptionRule::Ignore, mask};
    }
    return {OptionRule::Normal, mask, mask == optionsAutoWordWrap && isVeskModel(model)};
}

}  // namespace

bool TVorloE2P::getOptionsFlag1(quint8 mask) const
{
    const OptionBit bit = optionsByte0Rule(modelNo(), modeE2P(), mask);
    if (bit.rule != OptionRule::Normal)
        return false;
    return areaFlag(getOptionsFlagsAdr(), 0, bit.mask, bit.inverted);
}

void TVorloE2P::setOptionsFlag1(quint8 mask, bool value)
{
    const OptionBit bit = optionsByte0Rule(modelNo(), modeE2P(), mask);
    switch (bit.rule) {
    case OptionRule::Ignore:
        return;
    case OptionRule::StoreFalse:
        setAreaFlag(getOptionsFlagsAdr(), 0, bit.mask, false);
        return;
    case OptionRule::Normal:
        setAreaFlag(getOptionsFlagsAdr(), 0, bit.mask, value, bit.inverted);
        return;
    }
}

bool TVorloE2P::getOptionsFlag2(quint8 mask) const { return areaFlag(getOptionsFlagsAdr(), 1, mask); }
void TVorloE2P::setOptionsFlag2(quint8 mask, bool value)
{
    setAreaFlag(getOptionsFlagsAdr(), 1, mask, value);
}
bool TVorloE2P::getOptionsFlag3(quint8 mask) const { return areaFlag(getOptionsFlagsAdr(), 2, mask); }
void TVorloE2P::setOptionsFlag3(quint8 mask, bool value)
{
    setAreaFlag(getOptionsFlagsAdr(), 2, mask, value);
}
bool TVorloE2P::getOptionsFlag3Inv(quint8 mask) const
{
    return areaFlag(getOptionsFlagsAdr(), 2, mask, true);
}
void TVorloE2P::setOptionsFlag3Inv(quint8 mask, bool value)
{
    setAreaFlag(getOptionsFlagsAdr(), 2, mask, value, true);
}
bool TVorloE2P::getOptionsFlag4(quint8 mask) const { return areaFlag(getOptionsFlagsAdr(), 3, mask); }
void TVorloE2P::setOptionsFlag4(quint8 mask, bool value)
{
    setAreaFlag(getOptionsFlagsAdr(), 3, mask, value);
}

// --- Second options (a layout without the area answers false) -----------------------------

bool TVorloE2P::getOptions2Flag1(quint8 mask) const
{
    return getOptions2FlagsAdr() != 0 && areaFlag(getOptions2FlagsAdr(), 0, mask);
}
void TVorloE2P::setOptions2Flag1(quint8 mask, bool value)
{
    if (getOptions2FlagsAdr() != 0)
        setAreaFlag(getOptions2FlagsAdr(), 0, mask, value);
}
bool TVorloE2P::getOptions2Flag2(quint8 mask) const
{
    return getOptions2FlagsAdr() != 0 && areaFlag(getOptions2FlagsAdr(), 1, mask);
}
void TVorloE2P::setOptions2Flag2(quint8 mask, bool value)
{
    if (getOptions2FlagsAdr() != 0)
        setAreaFlag(getOptions2FlagsAdr(), 1, mask, value);
}
bool TVorloE2P::getOptions2Flag3(quint8 mask) const
{
    return getOptions2FlagsAdr() != 0 && areaFlag(getOptions2FlagsAdr(), 2, mask);
}
void TVorloE2P::setOptions2Flag3(quint8 mask, bool value)
{
    if (getOptions2FlagsAdr() != 0)
        setAreaFlag(getOptions2FlagsAdr(), 2, mask, value);
}
bool TVorloE2P::getOptions2Flag4(quint8 mask) const
{
    return getOptions2FlagsAdr() != 0 && areaFlag(getOptions2FlagsAdr(), 3, mask);
}
void TVorloE2P::setOptions2Flag4(quint8 mask, bool value)
{
    if (getOptions2FlagsAdr() != 0)
        setAreaFlag(getOptions2FlagsAdr(), 3, mask, value);
}
