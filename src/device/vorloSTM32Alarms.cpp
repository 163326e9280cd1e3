// STM32 layout: lone-worker protection (dead man, man down), out-of-range
// and back-in-range signals, system monitoring and vibrator profiles.
// Volumes are stored as 5 - volume; colours as three flag bits (blue, red,
// green).
#include "device/vorloSTM32.h"

#include "device/vorloSTM32Map.h"

#include <algorithm>

namespace map = jov::stm32map;

namespace {

// Volume 0 to 5 stored as 5 - volume; a stored value above 5 reads 0.
quint8 volumeFromStored(quint8 stored) { return quint8(5 - std::min<int>(stored, 5)); }
// The clamp comes before the subtraction: a volume of 9 counts as 5, is stored as 0 and reads back
// as 5. Unclamped, 5 - 9 would wrap to 252 in the byte and read back as 0.
quint8 storedFromVolume(quint8 volume) { return quint8(5 - std::min<int>(volume, 5)); }

} // namespace

// --- lone-worker protection ---------------------------------------------------

// The lone-worker mode is a field of the button model's map only; on the
// other models its address lies inside the predefined messages.
TPTIType TvorloVeskIotSTM32_1024kE2P::PTIType()
{
    // The stored byte is cast without a range check, so a value outside the enumeration reaches
    // the caller as it is.
    return isButton() ? TPTIType(getE2PByte(map::ptiType)) : Tvorlo_512kE2P::PTIType();
}
void TvorloVeskIotSTM32_1024kE2P::setPTIType(TPTIType value)
{
    // On the other models the call is silently ignored, since the write would overwrite part of a
    // predefined message there.
    if (isButton())
        setE2PByte(map::ptiType, quint8(value));
}
// The two addresses are those of the full map and of the button map. A getter and its setter must
// name the same pair, or a value written on one model would be read back from another field.
quint8 TvorloVeskIotSTM32_1024kE2P::tempoPTI() { return getE2PByte(fullOrButton(map::tempoPTI, map::tempoPTIButton)); }
void TvorloVeskIotSTM32_1024kE2P::setTempoPTI(quint8 value)
{
    setE2PByte(fullOrButton(map::tempoPTI, map::tempoPTIButton), value);
}
// Delay held as a 16-bit word. fixLoneWorkerDelays rewrites it after a read: it becomes 0 when the
// dead-man message has no enabled vector, and a 0 becomes 20 when it has one.
quint16 TvorloVeskIotSTM32_1024kE2P::tempoDeadMan()
{
    return getE2PWord(fullOrButton(map::tempoDeadMan, map::tempoDeadManButton));
}
void TvorloVeskIotSTM32_1024kE2P::setTempoDeadMan(quint16 value)
{
    setE2PWord(fullOrButton(map::tempoDeadMan, map::tempoDeadManButton), value);
}
// Treated like the dead-man delay, except that fixLoneWorkerDelays replaces a 0 by 10 when the
// man-down message is enabled.
quint16 TvorloVeskIotSTM32_1024kE2P::tempoDownMan()
{
    return getE2PWord(fullOrButton(map::tempoDownMan, map::tempoDownManButton));
}
void TvorloVeskIotSTM32_1024kE2P::setTempoDownMan(quint16 value)
{
    setE2PWord(fullOrButton(map::tempoDownMan, map::tempoDownManButton), value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::angleDownMan()
{
    return getE2PByte(fullOrButton(map::angleDownMan, map::angleDownManButton));
}
void TvorloVeskIotSTM32_1024kE2P::setAngleDownMan(quint8 value)
{
    // Stored as given, with no limit on the angle; initLoneWorker starts it at 45.
    setE2PByte(fullOrButton(map::angleDownMan, map::angleDownManButton), value);
}
quint16 TvorloVeskIotSTM32_1024kE2P::tempoRepeatPTI()
{
    return getE2PWord(fullOrButton(map::tempoRepeatPTI, map::tempoRepeatPTIButton));
}
void TvorloVeskIotSTM32_1024kE2P::setTempoRepeatPTI(quint16 value)
{
    // Takes a whole word, unlike the pre-alert and pause delays below, which are single bytes. A
    // caller can therefore pass values above 255 here.
    setE2PWord(fullOrButton(map::tempoRepeatPTI, map::tempoRepeatPTIButton), value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::tempoPreAlertPTI()
{
    return getE2PByte(fullOrButton(map::tempoPreAlertPTI, map::tempoPreAlertPTIButton));
}
void TvorloVeskIotSTM32_1024kE2P::setTempoPreAlertPTI(quint8 value)
{
    setE2PByte(fullOrButton(map::tempoPreAlertPTI, map::tempoPreAlertPTIButton), value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::tempoPausePTI()
{
    return getE2PByte(fullOrButton(map::tempoPausePTI, map::tempoPausePTIButton));
}
void TvorloVeskIotSTM32_1024kE2P::setTempoPausePTI(quint8 value)
{
    setE2PByte(fullOrButton(map::tempoPausePTI, map::tempoPausePTIButton), value);
}
// A single bit at one address for all models. Writing goes through setBitAt because the byte is
// shared, and storing a whole byte would overwrite its other flags.
bool TvorloVeskIotSTM32_1024kE2P::vibreurPreAlertPTI() { return bitAt(map::flagByte2675, 1); }
void TvorloVeskIotSTM32_1024kE2P::setVibreurPreAlertPTI(bool value) { setBitAt(map::flagByte2675, 1, value); }
// Bit 2 of the byte whose bit 0 is the out-of-range text flag further down, so the two settings
// must be changed bit by bit.
bool TvorloVeskIotSTM32_1024kE2P::PTI_menuNotVisible() { return bitAt(map::flagByte14258, 2); }
void TvorloVeskIotSTM32_1024kE2P::setPTI_menuNotVisible(bool value) { setBitAt(map::flagByte14258, 2, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::tempoPreAlertSOS() { return getE2PByte(map::tempoPreAlertSOS); }
void TvorloVeskIotSTM32_1024kE2P::setTempoPreAlertSOS(quint8 value) { setE2PByte(map::tempoPreAlertSOS, value); }

quint8 TvorloVeskIotSTM32_1024kE2P::PTIPositionReference()
{
    // The other models read 0, the same value that upgrade step N writes as the starting one.
    return modelNo() == SMVorloIOT ? getE2PByte(map::ptiPositionReference) : 0;
}
void TvorloVeskIotSTM32_1024kE2P::setPTIPositionReference(quint8 value)
{
    // Upgrade step N calls this without looking at the model and relies on this test to leave the
    // other models' memory untouched.
    if (modelNo() == SMVorloIOT)
        setE2PByte(map::ptiPositionReference, value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::AutomaticTracking()
{
    return modelNo() == SMVorloIOT ? getE2PByte(map::automaticTracking) : 0;
}
void TvorloVeskIotSTM32_1024kE2P::setAutomaticTracking(quint8 value)
{
    // Same guard as for the position reference, needed here by upgrade step O, which does not
    // check the model either.
    if (modelNo() == SMVorloIOT)
        setE2PByte(map::automaticTracking, value);
}

// --- out of range ---------------------------------------------------------------

quint8 TvorloVeskIotSTM32_1024kE2P::periodePerteReseau() { return getE2PByte(map::periodePerteReseau); }
void TvorloVeskIotSTM32_1024kE2P::setPeriodePerteReseau(quint8 value) { setE2PByte(map::periodePerteReseau, value); }
// 0, 1 and 2 are the bit positions of the three colour flags. The setter must list them in the
// same order, or a stored colour would read back as a different one.
TBacklight TvorloVeskIotSTM32_1024kE2P::outOfRangeBackLightColor() { return colourAt(map::outOfRangeColour, 0, 1, 2); }
void TvorloVeskIotSTM32_1024kE2P::setOutOfRangeBackLightColor(TBacklight value)
{
    setColourAt(map::outOfRangeColour, 0, 1, 2, value);
}

// A 16-bit period kept in one byte: the high byte is lost.
quint16 TvorloVeskIotSTM32_1024kE2P::repeatedSignal_outOfRangePeriod()
{
    return getE2PByte(map::repeatedOutOfRangePeriod);
}
void TvorloVeskIotSTM32_1024kE2P::setRepeatedSignal_outOfRangePeriod(quint16 value)
{
    // The cast keeps the value modulo 256: 200 is stored unchanged, while 300 is stored and read
    // back as 44.
    setE2PByte(map::repeatedOutOfRangePeriod, quint8(value));
}

quint8 TvorloVeskIotSTM32_1024kE2P::outOfRangeSound() { return getE2PByte(map::outOfRangeSound); }
void TvorloVeskIotSTM32_1024kE2P::setOutOfRangeSound(quint8 value) { setE2PByte(map::outOfRangeSound, value); }
// An erased byte, 255, reads as volume 0, because volumeFromStored clamps it to 5 before
// subtracting.
quint8 TvorloVeskIotSTM32_1024kE2P::outOfRangeSoundVolume() { return volumeFromStored(getE2PByte(map::outOfRangeVolume)); }
void TvorloVeskIotSTM32_1024kE2P::setOutOfRangeSoundVolume(quint8 value)
{
    setE2PByte(map::outOfRangeVolume, storedFromVolume(value));
}
quint8 TvorloVeskIotSTM32_1024kE2P::outOfRangeSoundDuration() { return getE2PByte(map::outOfRangeDuration); }
void TvorloVeskIotSTM32_1024kE2P::setOutOfRangeSoundDuration(quint8 value)
{
    setE2PByte(map::outOfRangeDuration, value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::withinRangeSound() { return getE2PByte(map::withinRangeSound); }
void TvorloVeskIotSTM32_1024kE2P::setWithinRangeSound(quint8 value) { setE2PByte(map::withinRangeSound, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::withinRangeSoundVolume()
{
    return volumeFromStored(getE2PByte(map::withinRangeVolume));
}
void TvorloVeskIotSTM32_1024kE2P::setWithinRangeSoundVolume(quint8 value)
{
    setE2PByte(map::withinRangeVolume, storedFromVolume(value));
}
quint8 TvorloVeskIotSTM32_1024kE2P::withinRangeSoundDuration() { return getE2PByte(map::withinRangeDuration); }
void TvorloVeskIotSTM32_1024kE2P::setWithinRangeSoundDuration(quint8 value)
{
    setE2PByte(map::withinRangeDuration, value);
}

// Vibrator profile of the range signals: 255 = none.
quint8 TvorloVeskIotSTM32_1024kE2P::outOfRangeVibratorProfile() { return getE2PByte(map::outOfRangeVibrator); }
void TvorloVeskIotSTM32_1024kE2P::setOutOfRangeVibratorProfile(quint8 value)
{
    // The count itself is already out of range: valid numbers run from 0 to the count minus 1, and
    // anything from the count upwards is stored as 255. The getter returns that 255 unchanged, so
    // callers must handle it before using the value as an index.
    setE2PByte(map::outOfRangeVibrator, value < vibratorProfilesCount() ? value : 255);
}
quint8 TvorloVeskIotSTM32_1024kE2P::inRangeVibratorProfile() { return getE2PByte(map::inRangeVibrator); }
void TvorloVeskIotSTM32_1024kE2P::setInRangeVibratorProfile(quint8 value)
{
    setE2PByte(map::inRangeVibrator, value < vibratorProfilesCount() ? value : 255);
}
bool TvorloVeskIotSTM32_1024kE2P::outOfRangeTextEnabled() { return bitAt(map::flagByte14258, 0); }
void TvorloVeskIotSTM32_1024kE2P::setOutOfRangeTextEnabled(bool value) { setBitAt(map::flagByte14258, 0, value); }

// --- system monitoring ------------------------------------------------------------

QByteArray TvorloVeskIotSTM32_1024kE2P::sysSurveyRXmsg() { return getE2PRawText(map::sysSurveyRXmsg, map::sysSurveyRXmsgLen); }
void TvorloVeskIotSTM32_1024kE2P::setSysSurveyRXmsg(const QByteArray &value)
{
    setE2PRawText(map::sysSurveyRXmsg, map::sysSurveyRXmsgLen, value);
}

QByteArray TvorloVeskIotSTM32_1024kE2P::getSysSurveyText(int number)
{
    // Texts are numbered from 1. Another number gives an empty text without reading the memory.
    if (number < 1 || number > 4)
        return {};
    // The four texts lie one after the other, so number 3 starts two text lengths after
    // sysSurveyTexts.
    return getE2PRawText(map::sysSurveyTexts + map::sysSurveyTextLen * (number - 1), map::sysSurveyTextLen);
}

void TvorloVeskIotSTM32_1024kE2P::setSysSurveyText(int number, const QByteArray &value)
{
    // Without this test number 5 would write past the fourth text and number 0 before the first.
    if (number >= 1 && number <= 4)
        setE2PRawText(map::sysSurveyTexts + map::sysSurveyTextLen * (number - 1), map::sysSurveyTextLen, value);
}

quint8 TvorloVeskIotSTM32_1024kE2P::tempoSysSurvey() { return getE2PByte(map::tempoSysSurvey); }
void TvorloVeskIotSTM32_1024kE2P::setTempoSysSurvey(quint8 value) { setE2PByte(map::tempoSysSurvey, value); }
TBacklight TvorloVeskIotSTM32_1024kE2P::SysSurveyBackLightColor() { return colourAt(map::sysSurveyColour, 0, 1, 2); }
void TvorloVeskIotSTM32_1024kE2P::setSysSurveyBackLightColor(TBacklight value)
{
    setColourAt(map::sysSurveyColour, 0, 1, 2, value);
}
quint16 TvorloVeskIotSTM32_1024kE2P::SysSurveyAlarmPeriod() { return getE2PByte(map::sysSurveyAlarmPeriod); }
void TvorloVeskIotSTM32_1024kE2P::setSysSurveyAlarmPeriod(quint16 value)
{
    // One byte again, as for the out-of-range period: 256 would be stored as 0.
    setE2PByte(map::sysSurveyAlarmPeriod, quint8(value));
}
quint8 TvorloVeskIotSTM32_1024kE2P::SysSurveySound() { return getE2PByte(map::sysSurveySound); }
void TvorloVeskIotSTM32_1024kE2P::setSysSurveySound(quint8 value) { setE2PByte(map::sysSurveySound, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::SysSurveySoundVolume() { return volumeFromStored(getE2PByte(map::sysSurveySoundVolume)); }
void TvorloVeskIotSTM32_1024kE2P::setSysSurveySoundVolume(quint8 value)
{
    setE2PByte(map::sysSurveySoundVolume, storedFromVolume(value));
}
quint8 TvorloVeskIotSTM32_1024kE2P::SysSurveySoundDuration() { return getE2PByte(map::sysSurveySoundDuration); }
void TvorloVeskIotSTM32_1024kE2P::setSysSurveySoundDuration(quint8 value)
{
    setE2PByte(map::sysSurveySoundDuration, value);
}

// An unknown profile becomes the last one (no "none" here).
quint8 TvorloVeskIotSTM32_1024kE2P::SysSurveyVibratorProfile() { return getE2PByte(map::sysSurveyVibratorProfile); }
void TvorloVeskIotSTM32_1024kE2P::setSysSurveyVibratorProfile(quint8 value)
{
    // std::min needs both arguments in one type, and the count minus 1 is not a quint8 after
    // integer promotion, hence the explicit type. With 4 profiles, a value of 7 would be stored as
    // 3.
    setE2PByte(map::sysSurveyVibratorProfile, std::min<quint8>(value, vibratorProfilesCount() - 1));
}

// --- vibrator profiles ----------------------------------------------------------------

quint8 TvorloVeskIotSTM32_1024kE2P::getVibratorProfile(int index)
{
    // The limit is the number of places in the map, not vibratorProfilesCount(), which limits the
    // profile numbers that the signals may select. Each profile takes one byte, and an index
    // outside the table reads 0.
    return index >= 0 && index < int(map::vibratorProfileCount) ? getE2PByte(map::vibratorProfiles + index) : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setVibratorProfile(int index, quint8 value)
{
    // An index outside the table is ignored, so the bytes after the last profile cannot be
    // overwritten.
    if (index >= 0 && index < int(map::vibratorProfileCount))
        setE2PByte(map::vibratorProfiles + index, value);
}

quint8 TvorloVeskIotSTM32_1024kE2P::lowBattVibratorProfile() { return getE2PByte(map::lowBattVibratorProfile); }
void TvorloVeskIotSTM32_1024kE2P::setLowBattVibratorProfile(quint8 value)
{
    // Follows the rule of the system monitoring profile: a number that is too high selects the
    // last profile, and 255 cannot be stored to mean none unless it is itself a valid number.
    setE2PByte(map::lowBattVibratorProfile, std::min<quint8>(value, vibratorProfilesCount() - 1));
}
