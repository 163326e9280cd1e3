// Base layout: reception profiles (12 records of 17 bytes in three blocks,
// each with a 32-bit sub-address mask), their melodies and sound levels.
//
// Profile record (17 bytes):
//   0-14  name, single-byte characters unconverted, padded with 0xFF
//   15    0
//   16    flags byte, read in two views: bit n = identity n belongs to the
//         profile; or bit 0 = the profile overrides the signalling and
//         bits 1-4 = top LED, bottom LED, vibrator, vibrator before sound
// Mask: bit 4 x n + k = sub-address k of identity n belongs to the profile.
#include "device/vorlo.h"
#include "device/vorloBaseMap.h"
#include "device/vorloBaseUtil.h"

#include <algorithm>
#include <cmath>

using namespace jov::device::base;
using jov::device::fromStoredLevel;
using jov::device::toStoredLevel;

namespace {

// Reads and writes reception profiles in the memory image, where one profile is spread over a
// record, a sub-address mask, a melody byte, a sound level byte and a bit of the enabled-profiles
// pair. getProfile and setProfile carry the record and mask together, and the identity and
// extended accessors are built on them. Both of those views use the same flags byte, so a write
// through one changes what the other reads. The pager model decides whether sound levels are
// stored and how the validity of the settings is kept.
constexpr quint8 profileOverridesBit = 0x01;

bool isIdentitySubAddress(int n, int k)
{
    return n >= 0 && n < IdentCount && k >= 0 && k < IdentSubAddresses;
}

// A profile the base layout stores: below nbreProfiles and below its 12
// records.
bool isStoredBaseProfile(const TVorloE2P &image, int p)
{
    return p >= 0 && p < image.nbreProfiles() && p < ProfileCount;
}

} // namespace

TProfile TVorloE2P::getProfile(int p)
{
    TProfile profile;
    if (!isStoredBaseProfile(*this, p))
        return profile;
    const E2PAddress r = profileRecordAdr(p);
    profile.nom = getE2PRawText(r, ProfileNameLen + 1);
    profile.flags = getE2PByte(r + ProfileFlagsOffset);
    profile.subAdresses = getE2PCardinal(profileMaskAdr(p));
    return profile;
}

void TVorloE2P::setProfile(int p, const TProfile &value)
{
    // Only the 12 records bound the write here; unlike getProfile, the model's own profile count
    // is not checked.
    if (p < 0 || p >= ProfileCount)
        return;
    const E2PAddress r = profileRecordAdr(p);
    QByteArray name = value.nom.left(ProfileNameLen);
    // A name of 3 characters gets 12 bytes of 0xFF; one of 15 or more is cut to 15 and gets none.
    name.append(ProfileNameLen - name.size(), char(0xFF));
    for (int i = 0; i < ProfileNameLen; ++i)
        setE2PByte(r + i, static_cast<quint8>(name[i]));
    setE2PByte(r + ProfileNameLen, 0);
    setE2PByte(r + ProfileFlagsOffset, value.flags);
    setE2PCardinal(profileMaskAdr(p), value.subAdresses);
}

quint64 TVorloE2P::enabledProfiles()
{
    // The low byte comes first: bytes 0x34 and 0x12 give 0x1234, with bit p standing for profile
    // p.
    return getE2PByte(EnabledProfilesLowAdr) + 256u * getE2PByte(EnabledProfilesHighAdr);
}

void TVorloE2P::setEnabledProfiles(quint64 value)
{
    // Two bytes hold the set, so bits 16 and above of the value are dropped.
    setE2PByte(EnabledProfilesLowAdr, quint8(value & 0xFF));
    setE2PByte(EnabledProfilesHighAdr, quint8((value >> 8) & 0xFF));
}

quint8 TVorloE2P::getprofileSound(int p)
{
    return isStoredBaseProfile(*this, p) ? getE2PByte(ProfileMelodyAdr + p) : 0;
}

void TVorloE2P::setprofileSound(int p, quint8 value)
{
    if (isStoredBaseProfile(*this, p))
        setE2PByte(ProfileMelodyAdr + p, value);
}

quint8 TVorloE2P::getProfileSoundLevel(int p)
{
    // Without a stored level the answer is 5, the top of the scale.
    if (!isATMegaModel(modelNo()) || p < 0 || p >= ProfileCount)
        return 5;
    return fromStoredLevel(getE2PByte(ProfileSoundLevelsAdr + p));
}

void TVorloE2P::setProfileSoundLevel(int p, quint8 value)
{
    if (isATMegaModel(modelNo()) && p >= 0 && p < ProfileCount)
        setE2PByte(ProfileSoundLevelsAdr + p, toStoredLevel(value));
}

bool TVorloE2P::getProfileValidForAnIdentityAndAssAdr(int p, int n, int k)
{
    if (!isStoredBaseProfile(*this, p) || !isIdentitySubAddress(n, k))
        return false;
    const TProfile profile = getProfile(p);
    // Both marks must agree: for n = 2, k = 1 these are flag bit 2 and mask bit 9.
    return (profile.flags & (1u << n)) != 0 && (profile.subAdresses & (1u << (4 * n + k))) != 0;
}

void TVorloE2P::setProfileValidForAnIdentityAndAssAdr(int p, int n, int k, bool value)
{
    if (!isStoredBaseProfile(*this, p) || !isIdentitySubAddress(n, k))
        return;
    TProfile profile = getProfile(p);
    const quint32 bit = 1u << (4 * n + k);
    profile.subAdresses = value ? (profile.subAdresses | bit) : (profile.subAdresses & ~bit);
    // The identity's flag follows its four mask bits: for n = 2 they are 0xF00, and clearing the
    // last one set also clears flag bit 2.
    const quint32 identityBits = 0xFu << (4 * n);
    if (profile.subAdresses & identityBits)
        profile.flags |= quint8(1u << n);
    else
        profile.flags &= quint8(~(1u << n));
    setProfile(p, profile);
}

TExtendedProfile TVorloE2P::getExtendedProfile(int p)
{
    TExtendedProfile extended;
    const TProfile profile = getProfile(p);
    extended.name = profile.nom;
    extended.subAdresses = profile.subAdresses;
    extended.defined = p >= 0 && p < 64 && ((enabledProfiles() >> p) & 1) != 0;
    extended.validParams = getProfileValidParams(p);
    // On these models one bit stands for four settings, so all four read as valid together and the
    // backlight never does.
    if (isATMegaModel(modelNo()) && (profile.flags & profileOverridesBit)) {
        extended.validParams.backLightValid = false;
        extended.validParams.ledsValid = true;
        extended.validParams.musicValid = true;
        extended.validParams.soundLevelValid = true;
        extended.validParams.vibreurValid = true;
    }
    extended.params = TProfileFlagsToTExtendedProfileParams(profile.flags);
    extended.music = getprofileSound(p);
    extended.soundLevel = getProfileSoundLevel(p);
    // Stored in hertz, given in megahertz: 466075000 reads as 466.075.
    extended.FRX = getProfileFRX(p) / 1000000.0L;
    return extended;
}

void TVorloE2P::setExtendedProfile(int p, const TExtendedProfile &value)
{
    if (p < 0 || p >= nbreProfiles())
        return;
    if (p < 64) {
        const quint64 bit = quint64(1) << p;
        const quint64 enabled = enabledProfiles();
        setEnabledProfiles(value.defined ? (enabled | bit) : (enabled & ~bit));
    }
    TProfile profile = getProfile(p);
    // Bit 0 is cleared first because it is worked out again below from the validity settings, not
    // from the parameters.
    quint8 flags = TExtendedProfileParamsToTProfileFlags(value.params) & quint8(~profileOverridesBit);
    const TTextFilterValidParams &valid = value.validParams;
    bool overrides = valid.ledsValid || valid.musicValid || valid.soundLevelValid || valid.vibreurValid;
    // The other models also keep each validity separately, and there a valid backlight alone is
    // enough to set the override bit.
    if (!isATMegaModel(modelNo())) {
        setProfileValidParams(p, valid);
        overrides = overrides || valid.backLightValid;
    }
    if (overrides)
        flags |= profileOverridesBit;
    profile.flags = flags;
    profile.nom = value.name;
    profile.subAdresses = value.subAdresses;
    setProfile(p, profile);
    setprofileSound(p, value.music);
    setProfileSoundLevel(p, value.soundLevel);
    // A frequency outside the 32-bit field is stored at its nearest end.
    const long double mhz = std::isnan(value.FRX) ? 0.0L : value.FRX;
    // Clamping comes before the rounding so the result fits 32 bits: 5000 MHz is stored as
    // 4294967295 and a negative value as 0. NaN is replaced beforehand because it would pass
    // through the clamp.
    const long double hz = std::clamp(mhz * 1000000.0L, 0.0L, 4294967295.0L);
    setProfileFRX(p, quint32(std::llround(hz)));
}
