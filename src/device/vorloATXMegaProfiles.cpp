// 512k layout: reception profiles (12, or 20 on models 4, 13 and 23), the
// profiles enabled per identity and sub-address, the text filters (5, or 10
// on the network models) and the predefined messages.
#include "device/vorloATXMega.h"
#include "device/vorloATXMegaMap.h"

#include <algorithm>

namespace M = jov::atx512k;

namespace {

// Two uses: it is the split point in profileSlot, and nbreProfiles() > profilesLow is the test
// used throughout for whether the second area holds anything on this model.
constexpr int profilesLow = 12;     // profiles kept in the first area
// Upper limit of the frequency and speed tables, and also the number of profiles the per-identity
// methods accept once the second area is in use.
constexpr int baudRateProfiles = 20;

// Where profile p keeps its bytes: profiles 1..12 in the layout's first
// area, profiles 13..20 in the second one.
struct ProfileSlot {
    // Addresses only. Building a slot reads no profile byte, so a method can ask for the whole
    // slot and touch a single field of it.
    E2PAddress sound, flags, name, valid;
};

// The order is the bit position in the stored byte. Profiles and text filters share these masks
// but with opposite polarity: a set bit means valid for a profile and not valid for a text filter.
constexpr quint8 validBits[] = {1, 2, 4, 8, 16};  // backlight, LEDs, music, level, vibrator

}  // namespace

// Bases of the first area only; profileSlot takes those of the second area straight from the map.
// The last one, ident, is not part of a slot and serves the per-identity methods.
Tvorlo_512kE2P::ProfileArrays Tvorlo_512kE2P::profileArrays() const
{
    return {M::ProfSound, M::ProfFlags, M::ProfName, M::ProfValid, M::ProfIdent};
}

// Here p counts from 0, so profile 1 of the comment above is p = 0. There is no range check: the
// callers compare p with nbreProfiles() first, otherwise a large p would give an address past the
// tables.
static ProfileSlot profileSlot(const Tvorlo_512kE2P::ProfileArrays &a, int p)
{
    if (p < profilesLow)
        return {E2PAddress(a.sound + p), E2PAddress(a.flags + p), E2PAddress(a.name + M::ProfNameSlot * p),
                E2PAddress(a.valid + p)};
    // The second area starts again at its own index 0: p = 12 gives q = 0, and p = 14 gives q = 2,
    // hence Prof13Sound + 2.
    const int q = p - profilesLow;
    return {E2PAddress(M::Prof13Sound + q), E2PAddress(M::Prof13Flags + q),
            E2PAddress(M::Prof13Name + M::ProfNameSlot * q), E2PAddress(M::Prof13Valid + q)};
}

// --- Profiles ------------------------------------------------------------------------

TProfile Tvorlo_512kE2P::getProfile(int p)
{
    TProfile profile;
    if (p < 0 || p >= nbreProfiles())
        return profile;
    const ProfileSlot s = profileSlot(profileArrays(), p);
    profile.nom = getE2PRawText(s.name, M::ProfNameSlot);
    profile.flags = getE2PByte(s.flags);
    return profile;
}

// Writes the name and the flags only. Sound, level and validity bits have their own setters, and
// an index out of range is ignored without a report.
void Tvorlo_512kE2P::setProfile(int p, const TProfile &value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    const ProfileSlot s = profileSlot(profileArrays(), p);
    QByteArray name = value.nom.left(M::ProfNameLen);
    // Pads a short name with 0xFF up to the full length, so that no characters of a longer,
    // earlier name stay behind: a name of 3 characters gets 17 filler bytes. The left() above
    // keeps this count from going negative.
    name.append(QByteArray(M::ProfNameLen - name.size(), char(0xFF)));
    setE2PRawText(s.name, M::ProfNameSlot, name);  // 20 characters, then 0x00
    // Replaces the whole byte, including mask 1, which setProfileValidParams derives from the
    // validity bits. When both are called, setProfileValidParams has to come last unless
    // value.flags already carries the right bit.
    setE2PByte(s.flags, value.flags);
}

quint8 Tvorlo_512kE2P::getprofileSound(int p)
{
    if (p < 0 || p >= nbreProfiles())
        return 0;
    // The sound byte is shared: bits 0 to 4 hold the sound number, bits 5 to 7 the level code. A
    // stored 0x67 gives sound 7 and code 3.
    return getE2PByte(profileSlot(profileArrays(), p).sound) & 0x1F;
}

void Tvorlo_512kE2P::setprofileSound(int p, quint8 value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    const E2PAddress a = profileSlot(profileArrays(), p).sound;
    // Keeps the level code in the top three bits: 0x67 with a new sound 9 becomes 0x69. Values
    // above 31 lose their upper bits, so 33 is stored as 1.
    setE2PByte(a, static_cast<quint8>((getE2PByte(a) & 0xE0) | (value & 0x1F)));
}

quint8 Tvorlo_512kE2P::getProfileSoundLevel(int p)
{
    // An invalid index answers 5 instead of the 0 that the other byte getters of a profile use.
    if (p < 0 || p >= nbreProfiles())
        return 5;
    return levelFromCode(getE2PByte(profileSlot(profileArrays(), p).sound) >> 5);
}

void Tvorlo_512kE2P::setProfileSoundLevel(int p, quint8 value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    const E2PAddress a = profileSlot(profileArrays(), p).sound;
    // The shift and the cast leave room for three bits of code. The sound number below them is
    // read back first and kept.
    setE2PByte(a, static_cast<quint8>((getE2PByte(a) & 0x1F) | (codeFromLevel(value) << 5)));
}

TTextFilterValidParams Tvorlo_512kE2P::getProfileValidParams(int p)
{
    TTextFilterValidParams v{};
    if (p < 0 || p >= nbreProfiles())
        return v;
    const quint8 b = getE2PByte(profileSlot(profileArrays(), p).valid);
    v.backLightValid = (b & validBits[0]) != 0;
    v.ledsValid = (b & validBits[1]) != 0;
    v.musicValid = (b & validBits[2]) != 0;
    v.soundLevelValid = (b & validBits[3]) != 0;
    v.vibreurValid = (b & validBits[4]) != 0;
    return v;
}

void Tvorlo_512kE2P::setProfileValidParams(int p, const TTextFilterValidParams &value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    const ProfileSlot s = profileSlot(profileArrays(), p);
    const bool flags[] = {value.backLightValid, value.ledsValid, value.musicValid,
                          value.soundLevelValid, value.vibreurValid};
    // Starts from the stored byte because only the five known bits are replaced; bits 5 to 7 go
    // back as they were.
    quint8 b = getE2PByte(s.valid);
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        b = flags[i] ? quint8(b | validBits[i]) : quint8(b & ~validBits[i]);
        any = any || flags[i];
    }
    setE2PByte(s.valid, b);
    // Mask 1 of the flags byte sums up the validity byte: it is set as soon as one of the five is
    // valid and cleared when none is. With LEDs and level valid, the low bits of b are 2 + 8 = 10
    // and the mask is set.
    setE2PMask(s.flags, 1, any);
}

quint64 Tvorlo_512kE2P::enabledProfiles()
{
    // Bit p stands for profile p. Bits 0 to 11 come from the word, and its top four bits are
    // masked off because the second area's byte supplies bits 12 to 19: a 0x03 there adds p = 12
    // and p = 13.
    quint64 value = getE2PWord(M::ProfEnabled) & 0x0FFF;
    if (nbreProfiles() > profilesLow)
        value |= quint64(getE2PByte(M::Prof13Enabled)) << 12;
    return value;
}

void Tvorlo_512kE2P::setEnabledProfiles(quint64 value)
{
    // The top four bits of the word are written as 0. Bits 12 and up of value go to the second
    // byte below, and are dropped on models that keep 12 profiles.
    setE2PWord(M::ProfEnabled, static_cast<quint16>(value & 0x0FFF));
    if (nbreProfiles() > profilesLow)
        setE2PByte(M::Prof13Enabled, static_cast<quint8>((value >> 12) & 0xFF));
}

quint32 Tvorlo_512kE2P::getProfileFRX(int p)
{
    if (p < 0 || p >= nbreProfiles())
        return 0;
    // Four bytes per profile in one of two tables. The 20-entry table is tried first, the Vesk2
    // one only if that test fails; setProfileFRX must keep the same order so that both use the
    // same address. Models in neither list read 0.
    if (inModels(profileFrequency512kModels) && p < baudRateProfiles)
        return getE2PCardinal(M::ProfileFrx + 4 * p);
    if (inModels(profileFrequencyVesk2Models) && p < profilesLow)
        return getE2PCardinal(M::ProfileFrxVesk2 + 4 * p);
    return 0;
}

void Tvorlo_512kE2P::setProfileFRX(int p, quint32 value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    if (inModels(profileFrequency512kModels) && p < baudRateProfiles)
        setE2PCardinal(M::ProfileFrx + 4 * p, value);
    else if (inModels(profileFrequencyVesk2Models) && p < profilesLow)
        setE2PCardinal(M::ProfileFrxVesk2 + 4 * p, value);
}

// Two bits per profile from 2750 on: profiles 0..15 in the 32-bit word,
// 16..19 in byte 2754 (the same rule, one byte further).
TProfilePocsagBaudRate Tvorlo_512kE2P::getProfilePocsagBaudRate(int p)
{
    if (!inModels(profileSpeedModels) || p < 0 || p >= nbreProfiles() || p >= baudRateProfiles)
        return PBDS_no;
    // Four profiles share a byte: p = 17 is in byte 17 / 4 = 4 from the base, at shift 2 * (17 %
    // 4) = 2.
    const quint8 b = getE2PByte(M::ProfileBaudWord + p / 4);
    return static_cast<TProfilePocsagBaudRate>((b >> (2 * (p % 4))) & 3);
}

void Tvorlo_512kE2P::setProfilePocsagBaudRate(int p, TProfilePocsagBaudRate value)
{
    if (!inModels(profileSpeedModels) || p < 0 || p >= nbreProfiles() || p >= baudRateProfiles)
        return;
    const E2PAddress a = M::ProfileBaudWord + p / 4;
    const int shift = 2 * (p % 4);
    // Clears just this profile's two bits, so the three neighbours in the same byte keep their
    // speed.
    const quint8 b = getE2PByte(a) & static_cast<quint8>(~(3 << shift));
    setE2PByte(a, static_cast<quint8>(b | ((static_cast<int>(value) & 3) << shift)));
}

T_ProfileType Tvorlo_512kE2P::getProfileType(int p)
{
    if (!inModels(profileTypeModels) || p < 0 || p >= nbreProfiles())
        return PT_Standard;
    // The table's place depends on the model family and, for the Vorlow models, on whether the
    // pager has the maximum number of identities. setProfileType repeats this choice, and the two
    // must stay identical or a written type would not be read back.
    const E2PAddress base = !isVorlow() ? M::ProfTypesVorlo3
                            : nbreIdentites() == M::MaxIdents ? M::ProfTypes128
                                                              : M::ProfTypesSmall;
    const int code = (getE2PByte(base + p / 4) >> (2 * (p % 4))) & 3;
    // Two bits are stored but only code 1 has a meaning of its own; 0, 2 and 3 all read as
    // standard.
    return code == 1 ? PT_Add : PT_Standard;
}

void Tvorlo_512kE2P::setProfileType(int p, T_ProfileType value)
{
    if (!inModels(profileTypeModels) || p < 0 || p >= nbreProfiles())
        return;
    const E2PAddress base = !isVorlow() ? M::ProfTypesVorlo3
                            : nbreIdentites() == M::MaxIdents ? M::ProfTypes128
                                                              : M::ProfTypesSmall;
    const E2PAddress a = base + p / 4;
    const int shift = 2 * (p % 4);
    const quint8 b = getE2PByte(a) & static_cast<quint8>(~(3 << shift));
    // Writes 1 or 0, so storing a standard type also turns a previous code 2 or 3 into 0.
    setE2PByte(a, static_cast<quint8>(b | ((value == PT_Add ? 1 : 0) << shift)));
}

quint8 Tvorlo_512kE2P::getProfileIdtIndex(int p)
{
    if (!isNetwork() || p < 0 || p >= profilesLow)
        return 0;
    // Bits 0 to 6 hold the index, and bit 7 says whether the profile has one (getProfileHasIdt).
    // Only the first 12 profiles have this byte, even on models with 20.
    return getE2PByte(M::ProfIdtIndex + p) & 0x7F;
}

void Tvorlo_512kE2P::setProfileIdtIndex(int p, quint8 value)
{
    if (!isNetwork() || p < 0 || p >= profilesLow)
        return;
    const E2PAddress a = M::ProfIdtIndex + p;
    // Bit 7 is kept, so changing the index neither enables nor disables it. In the same way
    // setProfileHasIdt leaves the index alone.
    setE2PByte(a, static_cast<quint8>((getE2PByte(a) & 0x80) | (value & 0x7F)));
}

bool Tvorlo_512kE2P::getProfileHasIdt(int p)
{
    return isNetwork() && p >= 0 && p < profilesLow && getE2PMask(M::ProfIdtIndex + p, 0x80);
}

void Tvorlo_512kE2P::setProfileHasIdt(int p, bool value)
{
    if (isNetwork() && p >= 0 && p < profilesLow)
        setE2PMask(M::ProfIdtIndex + p, 0x80, value);
}

// --- Profiles per identity --------------------------------------------------------

TEnabledProfilesArray Tvorlo_512kE2P::getEnabledProfilesForAnIdentity(int n)
{
    // Zeroed first, so the entries of the second area read as "not enabled" on models without it.
    TEnabledProfilesArray a{};
    if (n < 0 || n >= nbreIdentites())
        return a;
    // One row per identity, with half a byte per profile and one bit per sub-address in it. The
    // second area's row is appended directly after the first, so p / 2 finds the byte without
    // regard to the area.
    for (int i = 0; i < M::ProfIdentStride; ++i)
        a[i] = getE2PByte(profileArrays().ident + M::ProfIdentStride * n + i);
    if (nbreProfiles() > profilesLow)
        for (int i = 0; i < M::Prof13IdentStride; ++i)
            a[M::ProfIdentStride + i] = getE2PByte(M::Prof13Ident + M::Prof13IdentStride * n + i);
    return a;
}

void Tvorlo_512kE2P::setEnabledProfilesForAnIdentity(int n, const TEnabledProfilesArray &value)
{
    if (n < 0 || n >= nbreIdentites())
        return;
    for (int i = 0; i < M::ProfIdentStride; ++i)
        setE2PByte(profileArrays().ident + M::ProfIdentStride * n + i, value[i]);
    // The tail of value is ignored on 12-profile models, which have no second row to receive it.
    if (nbreProfiles() > profilesLow)
        for (int i = 0; i < M::Prof13IdentStride; ++i)
            setE2PByte(M::Prof13Ident + M::Prof13IdentStride * n + i, value[M::ProfIdentStride + i]);
}

quint8 Tvorlo_512kE2P::getProfileValidationForAnIdentity(int p, int n)
{
    // The limit is 12 or 20, what the rows can hold, rather than nbreProfiles() itself.
    const int profiles = nbreProfiles() > profilesLow ? baudRateProfiles : profilesLow;
    if (p < 0 || p >= profiles || n < 0 || n >= nbreIdentites())
        return 0;
    // Even profiles use the low half of the byte, odd ones the high half: p = 5 is the high half
    // of byte 2.
    const quint8 b = getEnabledProfilesForAnIdentity(n)[p / 2];
    return p % 2 ? quint8(b >> 4) : quint8(b & 0x0F);
}

void Tvorlo_512kE2P::setProfileValidationForAnIdentity(int p, int n, quint8 mask)
{
    const int profiles = nbreProfiles() > profilesLow ? baudRateProfiles : profilesLow;
    if (p < 0 || p >= profiles || n < 0 || n >= nbreIdentites())
        return;
    // Reads the identity's whole row, changes one half byte and writes the whole row back. Every
    // byte of the row is therefore written, even when the mask is unchanged.
    TEnabledProfilesArray a = getEnabledProfilesForAnIdentity(n);
    quint8 &b = a[p / 2];
    b = p % 2 ? quint8((b & 0x0F) | ((mask & 0x0F) << 4)) : quint8((b & 0xF0) | (mask & 0x0F));
    setEnabledProfilesForAnIdentity(n, a);
}

bool Tvorlo_512kE2P::getProfileValidForAnIdentityAndAssAdr(int p, int n, int k)
{
    if (p < 0 || p >= nbreProfiles() || n < 0 || n >= nbreIdentites() || k < 0 || k >= nbreSsAdresses())
        return false;
    // Sub-address k is bit k of the half byte: a mask of 5 enables the profile for k = 0 and k =
    // 2.
    return (getProfileValidationForAnIdentity(p, n) >> k) & 1;
}

void Tvorlo_512kE2P::setProfileValidForAnIdentityAndAssAdr(int p, int n, int k, bool value)
{
    if (p < 0 || p >= nbreProfiles() || n < 0 || n >= nbreIdentites() || k < 0 || k >= nbreSsAdresses())
        return;
    const quint8 nibble = getProfileValidationForAnIdentity(p, n);
    const quint8 bit = static_cast<quint8>(1 << k);
    setProfileValidationForAnIdentity(p, n, value ? quint8(nibble | bit) : quint8(nibble & ~bit));
}

// --- Text filters ---------------------------------------------------------------------

// Where text filter i keeps its bytes: filters 1..5 in the layout's first
// area, filters 6..10 (network models) in the second.
struct FilterSlot {
    E2PAddress text, defined, signal, valid, deleteLength;
    // The filters of one area share a single "defined" byte, one bit each, so that address needs a
    // mask to go with it.
    quint8 definedMask;
};

Tvorlo_512kE2P::TextFilterArrays Tvorlo_512kE2P::textFilterArrays()
{
    return {M::TfText, M::TfDefined, M::TfSignal, M::TfValid, getTextFilterDeleteLengthAdr()};
}

static FilterSlot filterSlot(const Tvorlo_512kE2P::TextFilterArrays &a, int i)
{
    // A deleteLength base of 0 means the layout has no such table. It has to stay 0, because
    // adding i would turn it into an address that looks valid to setTextFilter.
    if (i < M::TfPerBlock)
        return {E2PAddress(a.text + M::TfSlot * i), a.defined, E2PAddress(a.signal + 3 * i),
                E2PAddress(a.valid + i), a.deleteLength ? E2PAddress(a.deleteLength + i) : 0, quint8(1 << i)};
    // Index and mask start again for the second area: filter i = 7 becomes j = 2, with mask 4.
    const int j = i - M::TfPerBlock;
    return {E2PAddress(M::Tf2Text + M::TfSlot * j), E2PAddress(M::Tf2Defined),
            E2PAddress(M::Tf2Signal + 3 * j), E2PAddress(M::Tf2Valid + j),
            E2PAddress(M::Tf2DeleteLen + j), quint8(1 << j)};
}

QByteArray Tvorlo_512kE2P::getTextFilterText(int index)
{
    if (index < 0 || index >= TextFiltersNbr())
        return QByteArray();
    return bytesUntilZero(filterSlot(textFilterArrays(), index).text, M::TfTextLen);
}

void Tvorlo_512kE2P::setTextFilterText(int index, const QByteArray &value)
{
    if (index < 0 || index >= TextFiltersNbr())
        return;
    setE2PRawText(filterSlot(textFilterArrays(), index).text, M::TfSlot, value.left(M::TfTextLen));
}

TFilterText Tvorlo_512kE2P::getTextFilter(int index)
{
    // These models get an empty filter whatever is stored; readTextFilter skips this test and
    // returns the bytes themselves.
    if (inModels(noTextFilterReadModels))
        return TFilterText{};
    return readTextFilter(index);
}

TFilterText Tvorlo_512kE2P::readTextFilter(int index)
{
    TFilterText f;
    if (index < 0 || index >= TextFiltersNbr())
        return f;
    const FilterSlot s = filterSlot(textFilterArrays(), index);
    f.text = getTextFilterText(index);
    f.defined = getE2PMask(s.defined, s.definedMask);
    // Three consecutive bytes per filter: signal flags, music, then level with the case flag.
    const quint8 sig = getE2PByte(s.signal);
    f.params.blueFlag = (sig & 1) != 0;
    f.params.redFlag = (sig & 2) != 0;
    f.params.greenFlag = (sig & 4) != 0;
    f.params.topLed = (sig & 8) != 0;
    f.params.bottomLed = (sig & 16) != 0;
    f.params.vibreur = (sig & 32) != 0;
    f.params.vibreurAvantSon = (sig & 64) != 0;
    // Stored inverted, as "text hidden": a flags byte of 0 means that the text is visible.
    f.params.textVisible = (sig & 128) == 0;
    // Unlike the profiles, a set bit here means not valid, so a byte of 0 makes all five valid.
    const quint8 notValid = getE2PByte(s.valid);
    f.validParams.backLightValid = (notValid & validBits[0]) == 0;
    f.validParams.ledsValid = (notValid & validBits[1]) == 0;
    f.validParams.musicValid = (notValid & validBits[2]) == 0;
    f.validParams.soundLevelValid = (notValid & validBits[3]) == 0;
    f.validParams.vibreurValid = (notValid & validBits[4]) == 0;
    f.music = getE2PByte(s.signal + 1);
    const quint8 sound = getE2PByte(s.signal + 2);
    f.noCaseSensitive = (sound & 0x80) != 0;
    // The level code is in the low bits here, under the case flag, not in the top three bits as in
    // a profile's sound byte.
    f.soundLevel = levelFromCode(sound & 0x7F);
    if (inModels(deleteLengthModels) && s.deleteLength)
        f.deleteLength = getE2PByte(s.deleteLength);
    return f;
}

void Tvorlo_512kE2P::setTextFilter(int index, const TFilterText &value)
{
    if (index < 0 || index >= TextFiltersNbr())
        return;
    const FilterSlot s = filterSlot(textFilterArrays(), index);
    setTextFilterText(index, value.text);
    setE2PMask(s.defined, s.definedMask, value.defined);
    const TTextFilterParams &p = value.params;
    // The position in this array is the bit number and must match the masks in readTextFilter.
    // Blue and vibrator with visible text give 1 + 32 = 33.
    const bool sigBits[] = {p.blueFlag, p.redFlag, p.greenFlag, p.topLed, p.bottomLed,
                            p.vibreur, p.vibreurAvantSon, !p.textVisible};
    quint8 sig = 0;
    for (int b = 0; b < 8; ++b)
        sig |= sigBits[b] ? quint8(1 << b) : quint8(0);
    setE2PByte(s.signal, sig);
    const TTextFilterValidParams &v = value.validParams;
    const bool valid[] = {v.backLightValid, v.ledsValid, v.musicValid, v.soundLevelValid, v.vibreurValid};
    quint8 notValid = 0;
    // Only the invalid ones contribute: with music alone not valid the byte is 4. Bits 5 to 7 end
    // up 0.
    for (int b = 0; b < 5; ++b)
        notValid |= valid[b] ? quint8(0) : validBits[b];
    setE2PByte(s.valid, notValid);
    setE2PByte(s.signal + 1, value.music);
    setE2PByte(s.signal + 2,
               static_cast<quint8>(codeFromLevel(value.soundLevel) | (value.noCaseSensitive ? 0x80 : 0)));
    // Where the table exists but the model does not use it, 0 is written instead of the caller's
    // value.
    if (s.deleteLength)
        setE2PByte(s.deleteLength, inModels(deleteLengthModels) ? value.deleteLength : 0);
}

TTEXTFILTER_ADR_FlagsEnable Tvorlo_512kE2P::getTextFilterADRflagsEnable(int identity)
{
    if (identity < 0 || identity >= nbreIdentites())
        return TVorloE2P::getTextFilterADRflagsEnable(identity);
    TTEXTFILTER_ADR_FlagsEnable words{};
    for (int k = 0; k < 4; ++k) {
        // One word per sub-address, with bit i for filter i. On network models the second area
        // fills bits 5 to 9: bytes 0x03 and 0x01 combine to 0x23, filters 0, 1 and 5.
        quint16 w = getE2PByte(M::TfAdrFlags + 4 * identity + k) & 0x1F;
        if (isNetwork())
            w |= quint16((getE2PByte(M::Tf2AdrFlags + 4 * identity + k) & 0x1F) << M::TfPerBlock);
        words[k] = w;
    }
    return words;
}

void Tvorlo_512kE2P::setTextFilterADRflagsEnable(int identity, const TTEXTFILTER_ADR_FlagsEnable &value)
{
    if (identity < 0 || identity >= nbreIdentites())
        return;
    for (int k = 0; k < 4; ++k) {
        // Splits the word the way the getter joins it: 0x23 is stored as 0x03 here and 0x01 in the
        // second area. Models without a network drop bits 5 and up.
        setE2PByte(M::TfAdrFlags + 4 * identity + k, static_cast<quint8>(value[k] & 0x1F));
        if (isNetwork())
            setE2PByte(M::Tf2AdrFlags + 4 * identity + k,
                       static_cast<quint8>((value[k] >> M::TfPerBlock) & 0x1F));
    }
}

// --- Predefined messages -------------------------------------------------------------

QByteArray Tvorlo_512kE2P::getPredefMsg(int index)
{
    if (index < 0 || index >= nbrePredefMsg())
        return QByteArray();
    return getE2PPagerText(M::PredefMsg + M::PredefMsgLen * index, M::PredefMsgLen);
}

void Tvorlo_512kE2P::setPredefMsg(int index, const QByteArray &value)
{
    if (index < 0 || index >= nbrePredefMsg())
        return;
    // Messages lie end to end in slots of PredefMsgLen bytes, so the length passed on is what
    // keeps a long text out of the next message.
    setE2PPagerText(M::PredefMsg + M::PredefMsgLen * index, M::PredefMsgLen, value);
}
