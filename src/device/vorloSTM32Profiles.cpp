// STM32 layout: the reception profiles (64 on models 24, 28, 32, 33; 12 on
// model 29) and the five text filters.
//
// Profile k has three bytes of flags, a 21-byte name slot and a 32-bit
// receive frequency: profiles 0 to 11 at 10309, 10345 and 10597; profiles 12
// to 63 in the extended profile area (19467, 19623, 20715; 232 bytes lower
// on the lite model 28).
//   F      bits 0-4 melody, bits 5-7 sound-level code (level = 5 - code)
//   F + 1  bits 0-4 valid flags (backlight, music, sound level, LEDs,
//          vibrator), bits 5-7 profile flag bits 1-3
//   F + 2  bits 0-3 profile flag bits 4-7
#include "device/vorloSTM32.h"

#include "device/vorloSTM32Map.h"

#include <algorithm>

namespace map = jov::stm32map;

namespace {

constexpr int allProfiles = 64;

// A 2-bit code among four per byte, or a 4-bit code among two per byte.
quint8 bitField(quint8 byte, int shift, quint8 mask) { return quint8((byte >> shift) & mask); }
quint8 withBitField(quint8 byte, int shift, quint8 mask, quint8 value)
{
    return quint8((byte & ~(mask << shift)) | ((value & mask) << shift));
}

} // namespace

bool TvorloVeskIotSTM32_1024kE2P::hasExtendedProfiles() const
{
    return nbreProfiles() > 12;
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::profileFlagsAdr(int k) const
{
    return k < 12 ? map::profileFlags + 3 * k
                  : fullOrLite(map::extProfileFlags, map::extProfileFlagsLite) + 3 * (k - 12);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::profileNameAdr(int k) const
{
    return k < 12 ? map::profileNames + map::profileNameSlot * k
                  : fullOrLite(map::extProfileNames, map::extProfileNamesLite)
                        + map::profileNameSlot * (k - 12);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::profileFRXAdr(int k) const
{
    return k < 12 ? map::profileFRX + 4 * k
                  : fullOrLite(map::extProfileFRX, map::extProfileFRXLite) + 4 * (k - 12);
}

TProfile TvorloVeskIotSTM32_1024kE2P::getProfile(int p)
{
    TProfile profile;
    if (p < 0 || p >= nbreProfiles())
        return profile;
    const E2PAddress name = profileNameAdr(p);
    setE2PByte(name + map::profileNameLen, 0);
    for (int i = 0; i < int(map::profileNameLen); ++i) {
        const quint8 c = getE2PByte(name + i);
        if (c == 0x00 || c == 0xFF)
            break;
        profile.nom.append(char(c));
    }
    const E2PAddress f = profileFlagsAdr(p);
    profile.flags = quint8(((getE2PByte(f + 1) >> 5) << 1) | ((getE2PByte(f + 2) & 0x0F) << 4));
    return profile;
}

void TvorloVeskIotSTM32_1024kE2P::setProfile(int p, const TProfile &value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    const E2PAddress name = profileNameAdr(p);
    const QByteArray padded = value.nom.left(map::profileNameLen)
                                  .leftJustified(map::profileNameLen, char(0xFF));
    for (int i = 0; i < int(map::profileNameLen); ++i)
        setE2PByte(name + i, quint8(padded[i]));
    setE2PByte(name + map::profileNameLen, 0);
    setE2PByte(name + map::profileNameSlot - 1, 0);
    const E2PAddress f = profileFlagsAdr(p);
    setE2PByte(f + 1, withBitField(getE2PByte(f + 1), 5, 0x07, value.flags >> 1));
    setE2PByte(f + 2, withBitField(getE2PByte(f + 2), 0, 0x0F, value.flags >> 4));
}

quint8 TvorloVeskIotSTM32_1024kE2P::getprofileSound(int p)
{
    return p >= 0 && p < nbreProfiles() ? getE2PByte(profileFlagsAdr(p)) & 0x1F : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setprofileSound(int p, quint8 value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    const E2PAddress f = profileFlagsAdr(p);
    setE2PByte(f, withBitField(getE2PByte(f), 0, 0x1F, value));
}

quint8 TvorloVeskIotSTM32_1024kE2P::getProfileSoundLevel(int p)
{
    return p >= 0 && p < nbreProfiles() ? levelFromCode(getE2PByte(profileFlagsAdr(p)) >> 5) : 5;
}

void TvorloVeskIotSTM32_1024kE2P::setProfileSoundLevel(int p, quint8 value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    const E2PAddress f = profileFlagsAdr(p);
    setE2PByte(f, withBitField(getE2PByte(f), 5, 0x07, levelCode(value)));
}

TTextFilterValidParams TvorloVeskIotSTM32_1024kE2P::getProfileValidParams(int p)
{
    TTextFilterValidParams valid{};
    if (p < 0 || p >= nbreProfiles())
        return valid;
    const E2PAddress f = profileFlagsAdr(p) + 1;
    valid.backLightValid = bitAt(f, 0);
    valid.musicValid = bitAt(f, 1);
    valid.soundLevelValid = bitAt(f, 2);
    valid.ledsValid = bitAt(f, 3);
    valid.vibreurValid = bitAt(f, 4);
    return valid;
}

void TvorloVeskIotSTM32_1024kE2P::setProfileValidParams(int p, const TTextFilterValidParams &value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    const E2PAddress f = profileFlagsAdr(p) + 1;
    setBitAt(f, 0, value.backLightValid);
    setBitAt(f, 1, value.musicValid);
    setBitAt(f, 2, value.soundLevelValid);
    setBitAt(f, 3, value.ledsValid);
    setBitAt(f, 4, value.vibreurValid);
}

// Bits 0-11 in the word at 10307, bits 12-63 in the 7 bytes at the start of
// the extended profile area.
quint64 TvorloVeskIotSTM32_1024kE2P::enabledProfiles()
{
    quint64 value = getE2PWord(map::enabledProfilesLow) & 0x0FFF;
    if (hasExtendedProfiles()) {
        const E2PAddress high = fullOrLite(map::enabledProfilesHigh, map::enabledProfilesHighLite);
        for (int i = 0; i < 7; ++i)
            value |= quint64(getE2PByte(high + i)) << (12 + 8 * i);
    }
    return value;
}

void TvorloVeskIotSTM32_1024kE2P::setEnabledProfiles(quint64 value)
{
    setE2PWord(map::enabledProfilesLow, quint16(value & 0x0FFF));
    if (!hasExtendedProfiles())
        return;
    const E2PAddress high = fullOrLite(map::enabledProfilesHigh, map::enabledProfilesHighLite);
    const quint64 bits = value >> 12;
    for (int i = 0; i < 7; ++i)
        setE2PByte(high + i, quint8(bits >> (8 * i)));
}

quint32 TvorloVeskIotSTM32_1024kE2P::getProfileFRX(int p)
{
    if (!inModels(iotPagerModels) || p < 0 || p >= nbreProfiles())
        return 0;
    return getE2PCardinal(profileFRXAdr(p));
}

void TvorloVeskIotSTM32_1024kE2P::setProfileFRX(int p, quint32 value)
{
    if (inModels(iotPagerModels) && p >= 0 && p < nbreProfiles())
        setE2PCardinal(profileFRXAdr(p), value);
}

TProfilePocsagBaudRate TvorloVeskIotSTM32_1024kE2P::getProfilePocsagBaudRate(int p)
{
    if (!inModels(profileSpeedModels) || p < 0 || p >= nbreProfiles())
        return PBDS_no;
    const E2PAddress adr = fullOrLite(map::profileRates, map::profileRatesLite) + p / 4;
    return TProfilePocsagBaudRate(bitField(getE2PByte(adr), 2 * (p % 4), 0x03));
}

void TvorloVeskIotSTM32_1024kE2P::setProfilePocsagBaudRate(int p, TProfilePocsagBaudRate value)
{
    if (!inModels(profiles64Models) || p < 0 || p >= allProfiles)
        return;
    const quint8 code = value == PBDS_512 || value == PBDS_1200 || value == PBDS_2400 ? value : PBDS_no;
    const E2PAddress adr = fullOrLite(map::profileRates, map::profileRatesLite) + p / 4;
    setE2PByte(adr, withBitField(getE2PByte(adr), 2 * (p % 4), 0x03, code));
}

T_ProfileType TvorloVeskIotSTM32_1024kE2P::getProfileType(int p)
{
    if (!inModels(profileTypeModels) || p < 0 || p >= allProfiles)
        return PT_Standard;
    const E2PAddress adr = fullOrLite(map::profileTypes, map::profileTypesLite) + p / 4;
    return bitField(getE2PByte(adr), 2 * (p % 4), 0x03) == 1 ? PT_Add : PT_Standard;
}

void TvorloVeskIotSTM32_1024kE2P::setProfileType(int p, T_ProfileType value)
{
    if (!inModels(profileTypeModels) || p < 0 || p >= allProfiles)
        return;
    const E2PAddress adr = fullOrLite(map::profileTypes, map::profileTypesLite) + p / 4;
    setE2PByte(adr, withBitField(getE2PByte(adr), 2 * (p % 4), 0x03, value == PT_Add ? 1 : 0));
}

TChSpacing TvorloVeskIotSTM32_1024kE2P::getProfileChSpace(int p)
{
    if (!inModels(spacingModels) || p < 0 || p >= allProfiles)
        return TChSpacing(1);
    const E2PAddress adr = fullOrLite(map::profileSpacings, map::profileSpacingsLite) + p / 2;
    const quint8 code = bitField(getE2PByte(adr), 4 * (p % 2), 0x0F);
    return TChSpacing(code <= 3 ? code : 0);
}

void TvorloVeskIotSTM32_1024kE2P::setProfileChSpace(int p, TChSpacing value)
{
    if (!inModels(spacingModels) || p < 0 || p >= allProfiles)
        return;
    const E2PAddress adr = fullOrLite(map::profileSpacings, map::profileSpacingsLite) + p / 2;
    setE2PByte(adr, withBitField(getE2PByte(adr), 4 * (p % 2), 0x0F, quint8(value)));
}

// --- text filters ------------------------------------------------------------
// Filter i: defined bit i of 11508, text slot 12021 + 21i (20 characters),
// three bytes at 12126 + 3i:
//   +0  bits 0-4 music, bits 5-7 sound-level code
//   +1  bits 0-4 valid flags, inverted (backlight, music, sound level, LEDs,
//       vibrator); bit 5 bottom LED, bit 6 blue, bit 7 red
//   +2  bit 0 green, 1 top LED, 2 vibrator, 3 vibrator before sound,
//       4 text hidden, 5 not case sensitive

E2PAddress TvorloVeskIotSTM32_1024kE2P::getTextFilterDeleteLengthAdr()
{
    return map::textFilterDeleteLength;
}

QByteArray TvorloVeskIotSTM32_1024kE2P::getTextFilterText(int index)
{
    QByteArray text;
    if (index < 0 || index >= int(map::textFilterCount))
        return text;
    const E2PAddress slot = map::textFilterTexts + map::textFilterSlot * index;
    for (int i = 0; i < int(map::textFilterTextLen); ++i) {
        const quint8 c = getE2PByte(slot + i);
        if (c == 0)
            break;
        text.append(char(c));
    }
    return text;
}

void TvorloVeskIotSTM32_1024kE2P::setTextFilterText(int index, const QByteArray &value)
{
    if (index < 0 || index >= int(map::textFilterCount))
        return;
    const E2PAddress slot = map::textFilterTexts + map::textFilterSlot * index;
    fillE2P(slot, map::textFilterSlot, 0);
    for (int i = 0; i < std::min<int>(value.size(), map::textFilterTextLen); ++i)
        setE2PByte(slot + i, quint8(value[i]));
}

TFilterText TvorloVeskIotSTM32_1024kE2P::getTextFilter(int index)
{
    TFilterText filter;
    if (index < 0 || index >= int(map::textFilterCount))
        return filter;
    const E2PAddress r = map::textFilterRecords + 3 * index;
    filter.defined = bitAt(map::textFilterDefined, index);
    filter.text = getTextFilterText(index);
    filter.music = getE2PByte(r) & 0x1F;
    filter.soundLevel = levelFromCode(getE2PByte(r) >> 5);
    filter.validParams.backLightValid = !bitAt(r + 1, 0);
    filter.validParams.musicValid = !bitAt(r + 1, 1);
    filter.validParams.soundLevelValid = !bitAt(r + 1, 2);
    filter.validParams.ledsValid = !bitAt(r + 1, 3);
    filter.validParams.vibreurValid = !bitAt(r + 1, 4);
    filter.params.bottomLed = bitAt(r + 1, 5);
    filter.params.blueFlag = bitAt(r + 1, 6);
    filter.params.redFlag = bitAt(r + 1, 7);
    filter.params.greenFlag = bitAt(r + 2, 0);
    filter.params.topLed = bitAt(r + 2, 1);
    filter.params.vibreur = bitAt(r + 2, 2);
    filter.params.vibreurAvantSon = bitAt(r + 2, 3);
    filter.params.textVisible = !bitAt(r + 2, 4);
    filter.noCaseSensitive = bitAt(r + 2, 5);
    filter.deleteLength = 0;
    return filter;
}

void TvorloVeskIotSTM32_1024kE2P::setTextFilter(int index, const TFilterText &value)
{
    if (index < 0 || index >= int(map::textFilterCount))
        return;
    const E2PAddress r = map::textFilterRecords + 3 * index;
    setBitAt(map::textFilterDefined, index, value.defined);
    setTextFilterText(index, value.text);
    setE2PByte(r, quint8((value.music & 0x1F) | (levelCode(value.soundLevel) << 5)));
    setBitAt(r + 1, 0, !value.validParams.backLightValid);
    setBitAt(r + 1, 1, !value.validParams.musicValid);
    setBitAt(r + 1, 2, !value.validParams.soundLevelValid);
    setBitAt(r + 1, 3, !value.validParams.ledsValid);
    setBitAt(r + 1, 4, !value.validParams.vibreurValid);
    setBitAt(r + 1, 5, value.params.bottomLed);
    setBitAt(r + 1, 6, value.params.blueFlag);
    setBitAt(r + 1, 7, value.params.redFlag);
    setBitAt(r + 2, 0, value.params.greenFlag);
    setBitAt(r + 2, 1, value.params.topLed);
    setBitAt(r + 2, 2, value.params.vibreur);
    setBitAt(r + 2, 3, value.params.vibreurAvantSon);
    setBitAt(r + 2, 4, !value.params.textVisible);
    setBitAt(r + 2, 5, value.noCaseSensitive);
    // The pager keeps no delete length: the byte stays 0.
    setE2PByte(map::textFilterDeleteLength + index, 0);
}
