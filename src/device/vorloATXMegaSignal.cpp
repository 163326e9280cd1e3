// 512k layout: signalling modes and colours of the Vesk models, the cradle
// signalling mode, the out-of-range sounds, the system survey of the Vesk
// models, lone-worker and SOS delays, key parameters, the over-the-air
// block and the automatic-ACK report delay.
#include "device/vorloATXMega.h"
#include "device/vorloATXMegaMap.h"
#include "device/vorloBaseUtil.h"

#include <algorithm>

namespace M = jov::atx512k;

namespace {

// Signalling-mode record, byte 0 (valid flags) and byte 1 (values; mask 4
// of byte 1 is always written 0).
constexpr quint8 sigBacklightValid = 1, sigLedValid = 2, sigMusicValid = 4, sigLevelValid = 8,
                 sigVibratorValid = 16, sigAuthorized = 128;
// sigAnyValid is derived by writeSignalisation from byte 0 and is not looked at when a record is
// read back.
constexpr quint8 sigAnyValid = 1, sigLed = 2, sigVibrator = 8,
                 sigVibratorBeforeSound = 16, sigBlue = 32, sigRed = 64, sigGreen = 128;

// Colours kept as bits: the Vesk flag byte 4520 and the system-survey byte.
constexpr quint8 lowBattBlue = 4, lowBattRed = 16, lowBattGreen = 8;
// Together with the low-battery masks 4, 8 and 16 these share one byte without overlapping, which
// leaves bits 0 and 1 to other uses. Red is above green here, while the signalling record has
// green on top, so masks cannot be carried from one to the other.
constexpr quint8 outOfRangeBlue = 32, outOfRangeRed = 128, outOfRangeGreen = 64;
constexpr quint8 surveyBlue = 1, surveyRed = 4, surveyGreen = 2;

constexpr int cradleBacklights = 3;
// Also the number reported by vibratorProfilesCount(), which in turn limits the index of the
// profile getter and setter.
constexpr int veskVibratorProfiles = 5;
constexpr quint16 noPtiRepeatDelay = 10;   // what a pager without the setting uses
// Returned where the pager has no over-the-air block, so that the answer differs from a stored 0.
constexpr quint8 otaNoDeviation = 255;

// Signalling records store the volume as it is, from 1 to 5, and not as 5 - volume: 0 becomes 1,
// and 9 becomes 5.
quint8 clampVolume(quint8 v) { return static_cast<quint8>(std::clamp<int>(v, 1, 5)); }
// Sound volumes 0..5 stored as 5 - volume: a stored code above 5 reads as
// volume 0 rather than wrapping round.
using jov::device::fromStoredLevel;
using jov::device::toStoredLevel;
// Caps the value without knowing the "no vibrator" one: 255 would come out as the last profile.
// Setters that allow 255 have to test for it before calling this.
quint8 clampVibratorProfile(quint8 v) { return std::min(v, M::lastVibratorProfile); }

}  // namespace

// --- Signalling-mode records (Vesk models) ---------------------------------------------

TsignalisationParams Tvorlo_512kE2P::readSignalisation(E2PAddress b)
{
    // Other models get this zeroed record back, with volume 0, a value the clamped read below
    // never gives.
    TsignalisationParams s{};
    if (!isVesk())
        return s;
    // Four bytes per record: valid flags, values, music and volume. The discreet, loud and cradle
    // modes use the same form at three addresses.
    const quint8 b0 = getE2PByte(b), b1 = getE2PByte(b + 1);
    s.authorized = (b0 & sigAuthorized) != 0;
    s.backlightValid = (b0 & sigBacklightValid) != 0;
    s.ledValid = (b0 & sigLedValid) != 0;
    s.musicValid = (b0 & sigMusicValid) != 0;
    s.soundLevelValid = (b0 & sigLevelValid) != 0;
    s.vibreurValid = (b0 & sigVibratorValid) != 0;
    s.led = (b1 & sigLed) != 0;
    s.vibreur = (b1 & sigVibrator) != 0;
    s.vibreurBeforeSound = (b1 & sigVibratorBeforeSound) != 0;
    // The three colour bits are combined into one TBacklight; writeSignalisation splits it again
    // with backlightToCde.
    s.screen = backlightFromCde((b1 & sigBlue) != 0, (b1 & sigRed) != 0, (b1 & sigGreen) != 0);
    s.music = getE2PByte(b + 2);
    // Clamped on reading as well as on writing, so a stored byte outside the range still gives a
    // usable volume.
    s.volume = clampVolume(getE2PByte(b + 3));
    return s;
}

void Tvorlo_512kE2P::writeSignalisation(E2PAddress b, const TsignalisationParams &s)
{
    if (!isVesk())
        return;
    // Masks 32 and 64 of byte 0 belong to the pager.
    quint8 b0 = getE2PByte(b) & static_cast<quint8>(~(sigBacklightValid | sigLedValid | sigMusicValid
                                                      | sigLevelValid | sigVibratorValid | sigAuthorized));
    // Adds the six flags from s to the pager's two bits kept above. All six were cleared first, so
    // a flag that is now false does not survive from the old record.
    b0 |= (s.backlightValid ? sigBacklightValid : 0) | (s.ledValid ? sigLedValid : 0)
          | (s.musicValid ? sigMusicValid : 0) | (s.soundLevelValid ? sigLevelValid : 0)
          | (s.vibreurValid ? sigVibratorValid : 0) | (s.authorized ? sigAuthorized : 0);
    setE2PByte(b, b0);
    const quint8 colourMasks = sigBlue | sigRed | sigGreen;
    // Byte 1 is rebuilt from zero, except for colours that must be kept. Its lowest mask is taken
    // from the finished byte 0, so b0 has to be complete before this point.
    quint8 b1 = (b0 != 0 ? sigAnyValid : 0) | (s.led ? sigLed : 0) | (s.vibreur ? sigVibrator : 0)
                | (s.vibreurBeforeSound ? sigVibratorBeforeSound : 0);
    // Only values below backlightCount are converted to colour bits; anything else takes the
    // branch that keeps the stored colour. That branch reads byte 1 again, so it must run before
    // the byte is written.
    if (static_cast<int>(s.screen) < backlightCount) {
        const TBacklightCde c = backlightToCde(s.screen);
        b1 |= (c.blue ? sigBlue : 0) | (c.red ? sigRed : 0) | (c.green ? sigGreen : 0);
    } else {
        b1 |= getE2PByte(b + 1) & colourMasks;  // not a colour: the stored one stays
    }
    setE2PByte(b + 1, b1);
    setE2PByte(b + 2, s.music);
    setE2PByte(b + 3, clampVolume(s.volume));
}

// The mode's own methods supply only the address; the model test, the bit layout and the clamping
// are all in readSignalisation and writeSignalisation.
TsignalisationParams Tvorlo_512kE2P::discretModeSignal() { return readSignalisation(M::VeskDiscretMode); }
void Tvorlo_512kE2P::setDiscretModeSignal(const TsignalisationParams &value)
{
    writeSignalisation(M::VeskDiscretMode, value);
}
TsignalisationParams Tvorlo_512kE2P::loudModeSignal() { return readSignalisation(M::VeskLoudMode); }
void Tvorlo_512kE2P::setLoudModeSignal(const TsignalisationParams &value)
{
    writeSignalisation(M::VeskLoudMode, value);
}

// A cradle mode that is not authorised also switches off the silence on the
// cradle.
TsignalisationParams Tvorlo_512kE2P::cradleModeSignal()
{
    const TsignalisationParams s = readSignalisation(M::VeskCradleMode);
    // This getter can write: reading an unauthorised mode clears the silence setting. The isVesk()
    // test is needed because other models get a zeroed record, whose authorized is false, and each
    // read would otherwise change their setting too.
    if (isVesk() && !s.authorized)
        setNoSOundOnCradle(false);
    return s;
}
void Tvorlo_512kE2P::setCradleModeSignal(const TsignalisationParams &value)
{
    // Leaves the silence setting alone. If the mode written is not authorised, the silence goes
    // off at the next cradleModeSignal() call.
    writeSignalisation(M::VeskCradleMode, value);
}

// --- Signalling mode on the cradle (byte 17232: its low six bits are the marker) ----

// The record packed in four bytes from P, as the base layout packs it:
//   P    bits 0-5 the area marker (kept), bit 6 soundValid, bit 7 any valid flag
//   P+1  backlightValid, vibreurValid, ledsValid, soundLevelValid, topLed,
//        bottomLed, vibreur, vibreurBeforeSound (bits 0 to 7)
//   P+2  music
//   P+3  bits 0-3 5 - volume, bit 4 decoding not valid, bit 5 backlight,
//        bit 6 GPRSsignalisation (modeVorlo3 models only)
void Tvorlo_512kE2P::readCradleSignalingRecord(E2PAddress p, TvorloWPsSignalingModeParams &r)
{
    // The marker in bits 0 to 5 and the "any valid" bit 7 of the first byte are not examined; the
    // separate flags carry all that is needed.
    const quint8 b0 = getE2PByte(p), b1 = getE2PByte(p + 1), b3 = getE2PByte(p + 3);
    r.soundValid = (b0 & 64) != 0;
    r.backlightValid = (b1 & 1) != 0;
    r.vibreurValid = (b1 & 2) != 0;
    r.ledsValid = (b1 & 4) != 0;
    r.soundLevelValid = (b1 & 8) != 0;
    r.topLed = (b1 & 16) != 0;
    r.bottomLed = (b1 & 32) != 0;
    r.vibreur = (b1 & 64) != 0;
    r.vibreurBeforeSound = (b1 & 128) != 0;
    r.music = getE2PByte(p + 2);
    // The low four bits can hold more than the six volumes. A last byte of 0x12 gives code 2, so
    // volume 3, and its bit 4 marks decoding as not valid.
    r.volume = fromStoredLevel(b3 & 15);
    r.decodValid = (b3 & 16) == 0;
    r.backlight = (b3 & 32) != 0;
    // Bit 6 is read only outside the Vorlow family; on those models the field is false whatever
    // the byte holds.
    r.GPRSsignalisation = !isVorlow() && (b3 & 64) != 0;
}

void Tvorlo_512kE2P::writeCradleSignalingRecord(E2PAddress p, const TvorloWPsSignalingModeParams &r)
{
    // Covers the five flags that enable a setting. decodValid is left out, since it has an
    // inverted bit of its own in the last byte.
    const bool anyValid = r.soundValid || r.backlightValid || r.vibreurValid || r.ledsValid || r.soundLevelValid;
    // The byte is read first to carry the area marker over, without which the write would erase
    // it. A stored 0x2A with soundValid becomes 0x2A + 64 + 128 = 0xEA.
    setE2PByte(p, static_cast<quint8>((getE2PByte(p) & 0x3F) | (r.soundValid ? 64 : 0) | (anyValid ? 128 : 0)));
    setE2PByte(p + 1, static_cast<quint8>((r.backlightValid ? 1 : 0) | (r.vibreurValid ? 2 : 0)
                                          | (r.ledsValid ? 4 : 0) | (r.soundLevelValid ? 8 : 0)
                                          | (r.topLed ? 16 : 0) | (r.bottomLed ? 32 : 0)
                                          | (r.vibreur ? 64 : 0) | (r.vibreurBeforeSound ? 128 : 0)));
    setE2PByte(p + 2, r.music);
    // Built from zero, so bit 7 is always cleared. Volume 3 with decoding valid and the backlight
    // on gives 2 + 32 = 34.
    setE2PByte(p + 3, static_cast<quint8>(toStoredLevel(r.volume) | (r.decodValid ? 0 : 16)
                                          | (r.backlight ? 32 : 0)
                                          | (!isVorlow() && r.GPRSsignalisation ? 64 : 0)));
}

void Tvorlo_512kE2P::signalingModeOnCradle(TvorloWPsSignalingModeParams &params)
{
    // On models without the record params is not touched, so the caller keeps whatever it passed
    // in and should fill in its defaults beforehand.
    if (inModels(cradleSignallingRecordModels))
        readCradleSignalingRecord(M::CradleSignaling, params);
}

void Tvorlo_512kE2P::setSignalingModeOnCradle(const TvorloWPsSignalingModeParams &params)
{
    if (inModels(cradleSignallingRecordModels))
        writeCradleSignalingRecord(M::CradleSignaling, params);
}

// --- Out-of-range and within-range sounds ------------------------------------------------

E2PAddress Tvorlo_512kE2P::outOfRangeSoundAdr() const { return M::OutOfRangeSound; }

quint8 Tvorlo_512kE2P::rangeByte(int offset, quint8 absent)
{
    // Six consecutive bytes: offsets 0 to 2 are sound, volume and duration for leaving range, 3 to
    // 5 the same for coming back. The fallback stands in for the stored byte, so it must be given
    // in stored form, before any volume conversion.
    return hasNewOutOfRangeSignal() ? getE2PByte(outOfRangeSoundAdr() + offset) : absent;
}

void Tvorlo_512kE2P::setRangeByte(int offset, quint8 value)
{
    if (hasNewOutOfRangeSignal())
        setE2PByte(outOfRangeSoundAdr() + offset, value);
}

// Volumes are stored as 5 - volume.
quint8 Tvorlo_512kE2P::outOfRangeSound() { return rangeByte(0, 0); }
void Tvorlo_512kE2P::setOutOfRangeSound(quint8 value) { setRangeByte(0, value); }
// The fallback 0 is a stored code, not a volume: it converts to 5 - 0 = 5, so a pager without
// these sounds reports full volume.
quint8 Tvorlo_512kE2P::outOfRangeSoundVolume() { return fromStoredLevel(rangeByte(1, 0)); }
// Volume 4 is stored as 1. The conversion is done here because setRangeByte writes its value
// unchanged.
void Tvorlo_512kE2P::setOutOfRangeSoundVolume(quint8 value) { setRangeByte(1, toStoredLevel(value)); }
// The fallback is 1 here, not 0, so a model without the setting still reports a duration that is
// not zero.
quint8 Tvorlo_512kE2P::outOfRangeSoundDuration() { return rangeByte(2, 1); }
void Tvorlo_512kE2P::setOutOfRangeSoundDuration(quint8 value) { setRangeByte(2, value); }
quint8 Tvorlo_512kE2P::withinRangeSound() { return rangeByte(3, 0); }
void Tvorlo_512kE2P::setWithinRangeSound(quint8 value) { setRangeByte(3, value); }
quint8 Tvorlo_512kE2P::withinRangeSoundVolume() { return fromStoredLevel(rangeByte(4, 0)); }
void Tvorlo_512kE2P::setWithinRangeSoundVolume(quint8 value) { setRangeByte(4, toStoredLevel(value)); }
quint8 Tvorlo_512kE2P::withinRangeSoundDuration() { return rangeByte(5, 1); }
void Tvorlo_512kE2P::setWithinRangeSoundDuration(quint8 value) { setRangeByte(5, value); }

quint16 Tvorlo_512kE2P::repeatedSignal_outOfRangePeriod()
{
    // Has a capability test of its own, separate from the one for the six sound bytes; 0 is
    // returned where the feature is absent.
    return hasRepeatedSignal_outOfRange() ? getE2PWord(M::RepeatOutOfRange) : 0;
}
void Tvorlo_512kE2P::setRepeatedSignal_outOfRangePeriod(quint16 value)
{
    if (hasRepeatedSignal_outOfRange())
        setE2PWord(M::RepeatOutOfRange, value);
}

// --- Colours of the Vesk flag byte --------------------------------------------------------

TBacklight Tvorlo_512kE2P::lowBattBackLightColor()
{
    // The masks go in the order blue, red, green, which is not their order in the byte. This
    // colour and the out-of-range one share VeskFlags, so each call must pass its own set of
    // three.
    return isVesk() ? colourBits(M::VeskFlags, lowBattBlue, lowBattRed, lowBattGreen) : TBacklight::off;
}
void Tvorlo_512kE2P::setLowBattBackLightColor(TBacklight value)
{
    if (isVesk())
        setColourBits(M::VeskFlags, lowBattBlue, lowBattRed, lowBattGreen, value);
}
TBacklight Tvorlo_512kE2P::outOfRangeBackLightColor()
{
    return isVesk() ? colourBits(M::VeskFlags, outOfRangeBlue, outOfRangeRed, outOfRangeGreen)
                    : TBacklight::off;
}
void Tvorlo_512kE2P::setOutOfRangeBackLightColor(TBacklight value)
{
    // Passes only the three upper masks, the ones outOfRangeBackLightColor reads back.
    if (isVesk())
        setColourBits(M::VeskFlags, outOfRangeBlue, outOfRangeRed, outOfRangeGreen, value);
}

// --- Cradle backlight and vibrator profiles (Vesk models) ---------------------------

quint8 Tvorlo_512kE2P::getCradleBacklight(int index)
{
    return isVesk() && index >= 0 && index < cradleBacklights ? getE2PByte(M::VeskCradleBacklight + index) : 0;
}
void Tvorlo_512kE2P::setCradleBacklight(int index, quint8 value)
{
    // An index outside the three entries is dropped, because the bytes after them belong to other
    // settings.
    if (isVesk() && index >= 0 && index < cradleBacklights)
        setE2PByte(M::VeskCradleBacklight + index, value);
}

// Returning 0 for other models makes every index fail the range test in the two methods below.
quint8 Tvorlo_512kE2P::vibratorProfilesCount() { return isVesk() ? veskVibratorProfiles : 0; }

quint8 Tvorlo_512kE2P::getVibratorProfile(int index)
{
    return isVesk() && index >= 0 && index < vibratorProfilesCount() ? getE2PByte(M::VeskVibratorProfiles + index)
                                                                     : 0;
}
void Tvorlo_512kE2P::setVibratorProfile(int index, quint8 value)
{
    if (isVesk() && index >= 0 && index < vibratorProfilesCount())
        setE2PByte(M::VeskVibratorProfiles + index, value);
}

// Common gate for single-byte settings of the Vesk models: others read 0, and setVeskByte ignores
// their writes. A 0 therefore does not show whether the setting exists.
quint8 Tvorlo_512kE2P::veskByte(E2PAddress adr) { return isVesk() ? getE2PByte(adr) : 0; }
void Tvorlo_512kE2P::setVeskByte(E2PAddress adr, quint8 value)
{
    if (isVesk())
        setE2PByte(adr, value);
}

quint8 Tvorlo_512kE2P::lowBattVibratorProfile() { return veskByte(M::VeskLowBattVibrator); }
void Tvorlo_512kE2P::setLowBattVibratorProfile(quint8 value)
{
    // The low-battery signal has no "none" choice: 255 is capped to the last vibrator profile like
    // any other value that is too large.
    setVeskByte(M::VeskLowBattVibrator, clampVibratorProfile(value));
}
// The range signals may have no vibrator sequence: 255 is kept.
quint8 Tvorlo_512kE2P::outOfRangeVibratorProfile() { return veskByte(M::VeskOutOfRangeVibrator); }
void Tvorlo_512kE2P::setOutOfRangeVibratorProfile(quint8 value)
{
    // The comparison comes before the clamp, which would otherwise turn the "none" value into the
    // last real profile.
    setVeskByte(M::VeskOutOfRangeVibrator, value == M::noVibratorProfile ? value : clampVibratorProfile(value));
}
quint8 Tvorlo_512kE2P::inRangeVibratorProfile() { return veskByte(M::VeskInRangeVibrator); }
void Tvorlo_512kE2P::setInRangeVibratorProfile(quint8 value)
{
    setVeskByte(M::VeskInRangeVibrator, value == M::noVibratorProfile ? value : clampVibratorProfile(value));
}

// --- System survey of the Vesk models ----------------------------------------------------

quint16 Tvorlo_512kE2P::SysSurveyAlarmPeriod()
{
    // The survey methods depend on hasComplexSysSurvey() and not on isVesk(), so the getters and
    // setters of this group have to use the same test.
    return hasComplexSysSurvey() ? getE2PWord(M::VeskSysSurveyPeriod) : 0;
}
void Tvorlo_512kE2P::setSysSurveyAlarmPeriod(quint16 value)
{
    if (hasComplexSysSurvey())
        setE2PWord(M::VeskSysSurveyPeriod, value);
}
quint8 Tvorlo_512kE2P::SysSurveySound() { return hasComplexSysSurvey() ? getE2PByte(M::VeskSysSurveySound) : 0; }
void Tvorlo_512kE2P::setSysSurveySound(quint8 value)
{
    if (hasComplexSysSurvey())
        setE2PByte(M::VeskSysSurveySound, value);
}
quint8 Tvorlo_512kE2P::SysSurveyVibratorProfile()
{
    return hasComplexSysSurvey() ? getE2PByte(M::VeskSysSurveyVibrator) : 0;
}
void Tvorlo_512kE2P::setSysSurveyVibratorProfile(quint8 value)
{
    // Capped with no exception for 255, as for the low battery and unlike the range signals.
    if (hasComplexSysSurvey())
        setE2PByte(M::VeskSysSurveyVibrator, clampVibratorProfile(value));
}
quint8 Tvorlo_512kE2P::SysSurveySoundVolume()
{
    // The fallback 5 is already a volume and is not converted, while a stored 0 reaches the same
    // result through 5 - 0.
    return hasComplexSysSurvey() ? fromStoredLevel(getE2PByte(M::VeskSysSurveyVolume)) : 5;
}
void Tvorlo_512kE2P::setSysSurveySoundVolume(quint8 value)
{
    if (hasComplexSysSurvey())
        setE2PByte(M::VeskSysSurveyVolume, toStoredLevel(value));
}
quint8 Tvorlo_512kE2P::SysSurveySoundDuration()
{
    // The fallback is 1, the same as for the range sound durations.
    return hasComplexSysSurvey() ? getE2PByte(M::VeskSysSurveyDuration) : 1;
}
void Tvorlo_512kE2P::setSysSurveySoundDuration(quint8 value)
{
    if (hasComplexSysSurvey())
        setE2PByte(M::VeskSysSurveyDuration, value);
}
TBacklight Tvorlo_512kE2P::SysSurveyBackLightColor()
{
    // The survey colour has a byte of its own with masks 1, 2 and 4, again passed in the order
    // blue, red, green.
    return hasComplexSysSurvey() ? colourBits(M::VeskSysSurveyColor, surveyBlue, surveyRed, surveyGreen)
                                 : TBacklight::off;
}
void Tvorlo_512kE2P::setSysSurveyBackLightColor(TBacklight value)
{
    if (hasComplexSysSurvey())
        setColourBits(M::VeskSysSurveyColor, surveyBlue, surveyRed, surveyGreen, value);
}

// --- Lone-worker and SOS delays ------------------------------------------------------------

quint16 Tvorlo_512kE2P::tempoRepeatPTI()
{
    // Without the setting this returns the fixed delay of 10, not 0, so a caller sees the delay
    // that applies. A write on such a model is ignored and the 10 remains.
    return hasTempoPTIrepeat() ? getE2PWord(M::VeskTempoRepeatPti) : noPtiRepeatDelay;
}
void Tvorlo_512kE2P::setTempoRepeatPTI(quint16 value)
{
    if (hasTempoPTIrepeat())
        setE2PWord(M::VeskTempoRepeatPti, value);
}
// Pre-alert, pause and repeat delay each have their own capability test, so a model may offer one
// without the others.
quint8 Tvorlo_512kE2P::tempoPreAlertPTI() { return hasTempoPreAlertPTI() ? getE2PByte(M::VeskTempoPreAlertPti) : 0; }
void Tvorlo_512kE2P::setTempoPreAlertPTI(quint8 value)
{
    if (hasTempoPreAlertPTI())
        setE2PByte(M::VeskTempoPreAlertPti, value);
}
quint8 Tvorlo_512kE2P::tempoPausePTI() { return hasTempoPausePTI() ? getE2PByte(M::VeskTempoPausePti) : 0; }
void Tvorlo_512kE2P::setTempoPausePTI(quint8 value)
{
    if (hasTempoPausePTI())
        setE2PByte(M::VeskTempoPausePti, value);
}
// Tied to isVesk() through veskByte, not to a capability test like the lone-worker delays above.
quint8 Tvorlo_512kE2P::tempoPreAlertSOS() { return veskByte(M::VeskTempoPreAlertSos); }
void Tvorlo_512kE2P::setTempoPreAlertSOS(quint8 value) { setVeskByte(M::VeskTempoPreAlertSos, value); }

// --- Keys (Vesk models): action code and three data bytes, long-press delay ----------

TVorloKeyParams Tvorlo_512kE2P::getKeyParams(int key)
{
    // An unknown key or another model returns this zeroed entry: action 0 and three zero data
    // bytes.
    TVorloKeyParams p{};
    if (!isVesk() || key < 0 || key >= M::VeskKeyCount)
        return p;
    // Four bytes per key: key 2 has its action at offset 8 and its data at 9 to 11. The limit on
    // key is what keeps the write in setKeyParams inside the table.
    const E2PAddress a = M::VeskKeyParams + 4 * key;
    p.fct = getE2PByte(a);
    for (int i = 0; i < 3; ++i)
        p.datas[i] = getE2PByte(a + 1 + i);
    return p;
}

void Tvorlo_512kE2P::setKeyParams(int key, const TVorloKeyParams &value)
{
    if (!isVesk() || key < 0 || key >= M::VeskKeyCount)
        return;
    const E2PAddress a = M::VeskKeyParams + 4 * key;
    setE2PByte(a, value.fct);
    for (int i = 0; i < 3; ++i)
        setE2PByte(a + 1 + i, value.datas[i]);
}

quint16 Tvorlo_512kE2P::getKbdLongTempo(int key)
{
    // Both tests are needed: the capability says that the delay exists, isVesk() that the table is
    // at this address.
    if (!hasKbdLongTempo() || !isVesk() || key < 0 || key >= M::VeskKeyCount)
        return 0;
    // Delays are words in a table apart from the key actions, two bytes per key: key 3 is at
    // offset 6.
    return getE2PWord(M::VeskKbdLongTempo + 2 * key);
}

void Tvorlo_512kE2P::setKbdLongTempo(int key, quint16 value)
{
    if (hasKbdLongTempo() && isVesk() && key >= 0 && key < M::VeskKeyCount)
        setE2PWord(M::VeskKbdLongTempo + 2 * key, value);
}

// --- Over-the-air block texts and time check ------------------------------------------

QByteArray Tvorlo_512kE2P::OTAcmdDisabled()
{
    // An empty result may mean that the block is absent as well as that no text is stored;
    // hasPersoGermanOTA() tells the two apart.
    return hasPersoGermanOTA() ? getE2PRawText(M::OtaCmdDisabled, M::OtaCmdLen) : QByteArray();
}
void Tvorlo_512kE2P::setOTAcmdDisabled(const QByteArray &value)
{
    // The text goes into a field of fixed size, so OtaCmdLen has to match the length used for
    // reading.
    if (hasPersoGermanOTA())
        setE2PRawText(M::OtaCmdDisabled, M::OtaCmdLen, value);
}
QByteArray Tvorlo_512kE2P::OTAcmdEnabled()
{
    return hasPersoGermanOTA() ? getE2PRawText(M::OtaCmdEnabled, M::OtaCmdLen) : QByteArray();
}
void Tvorlo_512kE2P::setOTAcmdEnabled(const QByteArray &value)
{
    if (hasPersoGermanOTA())
        setE2PRawText(M::OtaCmdEnabled, M::OtaCmdLen, value);
}
QByteArray Tvorlo_512kE2P::OTABlockedMsg()
{
    return hasPersoGermanOTA() ? getE2PRawText(M::OtaBlockedMsg, M::OtaBlockedMsgLen) : QByteArray();
}
void Tvorlo_512kE2P::setOTABlockedMsg(const QByteArray &value)
{
    if (hasPersoGermanOTA())
        setE2PRawText(M::OtaBlockedMsg, M::OtaBlockedMsgLen, value);
}
// Only bit 0 counts on reading, whereas the setter below replaces the whole byte with 0 or 1 and
// so clears the other bits.
bool Tvorlo_512kE2P::OTAcmdTimeCheck() { return hasPersoGermanOTA() && (getE2PByte(M::OtaTimeCheck) & 1); }
void Tvorlo_512kE2P::setOTAcmdTimeCheck(bool value)
{
    if (hasPersoGermanOTA())
        setE2PByte(M::OtaTimeCheck, value ? 1 : 0);
}
quint8 Tvorlo_512kE2P::OTAcmdTimeMelody() { return hasPersoGermanOTA() ? getE2PByte(M::OtaTimeMelody) : 0; }
void Tvorlo_512kE2P::setOTAcmdTimeMelody(quint8 value)
{
    if (hasPersoGermanOTA())
        setE2PByte(M::OtaTimeMelody, value);
}
quint8 Tvorlo_512kE2P::OTAcmdTimeTempo() { return hasPersoGermanOTA() ? getE2PByte(M::OtaTimeTempo) : 0; }
void Tvorlo_512kE2P::setOTAcmdTimeTempo(quint8 value)
{
    if (hasPersoGermanOTA())
        setE2PByte(M::OtaTimeTempo, value);
}
quint8 Tvorlo_512kE2P::OTAcmdTimeDeviat()
{
    // The fallback differs from the 0 used by the other bytes of this block, since 0 is also a
    // value that can be stored.
    return hasPersoGermanOTA() ? getE2PByte(M::OtaTimeDeviat) : otaNoDeviation;
}
void Tvorlo_512kE2P::setOTAcmdTimeDeviat(quint8 value)
{
    if (hasPersoGermanOTA())
        setE2PByte(M::OtaTimeDeviat, value);
}

quint8 Tvorlo_512kE2P::tempoReportACKAuto()
{
    return hasTempoReportACKAuto() ? getE2PByte(M::VeskTempoReportAck) : 0;
}
void Tvorlo_512kE2P::setTempoReportACKAuto(quint8 value)
{
    if (hasTempoReportACKAuto())
        setE2PByte(M::VeskTempoReportAck, value);
}

// Older Vesk firmware had no report delay: set it to 0 once (marker 4519).
void Tvorlo_512kE2P::initTempoReportACKAutoIfNecessary()
{
    constexpr quint8 marker = 0xA5;
    // Once the marker is in place the method does nothing, so it can be called repeatedly without
    // losing a delay that was set later.
    if (!hasTempoReportACKAuto() || getE2PByte(M::VeskTempoReportAckMarker) == marker)
        return;
    // The delay is written before the marker. If the work stops between the two, the marker is
    // still missing and the next call repeats the reset; in the reverse order the old byte would
    // then be taken for a real delay.
    setTempoReportACKAuto(0);
    setE2PByte(M::VeskTempoReportAckMarker, marker);
}
