// Base layout: lone-worker protection, SOS, the out-of-range signal and the
// system monitoring.
//
// Out-of-range signal (7433-7438): melody, 5 - volume, duration when the
// network is lost, then the same three when it is found again.
#include "device/vorlo.h"
#include "device/vorloBaseMap.h"
#include "device/vorloBaseUtil.h"

using namespace jov::device::base;
using jov::device::fromStoredLevel;
using jov::device::toStoredLevel;

namespace {

// Translates the alarm settings of a pager image between typed values and its raw bytes, words and
// fixed-length texts. Nothing is cached here: getters read the image afresh and setters write to
// it at once. Settings that exist only on some models repeat the same model test on both sides, so
// reading an absent one gives a fallback and writing it changes nothing. The range signal helpers
// and sysSurveyTextAdr hold such tests for several accessors at once.
constexpr quint8 stopRepeatSOSMask = 4; // second options +0
constexpr int sysSurveyTextCount = 4;
constexpr int sysSurveyTextLen = 20;

// Offsets of the out-of-range signal bytes from OutOfRangeSoundAdr.
enum OutOfRangeByte { LostSound, LostVolume, LostDuration, FoundSound, FoundVolume, FoundDuration };
constexpr quint8 defaultRangeVolume = 5;
constexpr quint8 defaultRangeDuration = 1;

} // namespace

// --- Lone worker ---------------------------------------------------------------------

quint8 TVorloE2P::tempoPTI() { return getE2PByte(TempoPTIAdr); }
void TVorloE2P::setTempoPTI(quint8 value) { setE2PByte(TempoPTIAdr, value); }
quint16 TVorloE2P::tempoDeadMan() { return getE2PWord(TempoDeadManAdr); }
void TVorloE2P::setTempoDeadMan(quint16 value) { setE2PWord(TempoDeadManAdr, value); }
quint16 TVorloE2P::tempoDownMan() { return getE2PWord(TempoDownManAdr); }
void TVorloE2P::setTempoDownMan(quint16 value) { setE2PWord(TempoDownManAdr, value); }
quint8 TVorloE2P::angleDownMan() { return getE2PByte(AngleDownManAdr); }
void TVorloE2P::setAngleDownMan(quint8 value) { setE2PByte(AngleDownManAdr, value); }

bool TVorloE2P::stopRepeatSOSbyMsg()
{
    // The model is tested along with the flag because the bit counts only on SMVorlo3r2; elsewhere
    // the answer is false whatever the byte holds.
    return softMode() == SMVorlo3r2 && getOptions2Flag1(stopRepeatSOSMask);
}

void TVorloE2P::setStopRepeatSOSbyMsg(bool value)
{
    if (softMode() == SMVorlo3r2)
        setOptions2Flag1(stopRepeatSOSMask, value);
}

quint8 TVorloE2P::sosKbdTime()
{
    // Address 0 means that there is no such setting. It must be caught before the access, since 0
    // is also a real offset in the image, the one where initProperties begins its clearing.
    const E2PAddress adr = hasProgrammableSosKbdTime() ? getProgrammableSosKbdTimeAdr() : 0;
    return adr == 0 ? 0 : getE2PByte(adr);
}

void TVorloE2P::setSosKbdTime(quint8 value)
{
    const E2PAddress adr = hasProgrammableSosKbdTime() ? getProgrammableSosKbdTimeAdr() : 0;
    if (adr != 0)
        setE2PByte(adr, value);
}

// --- Out-of-range signal -----------------------------------------------------------------
// Without the new out-of-range signal each value reads its default and
// writes are ignored.

static quint8 rangeByte(TVorloE2P &image, OutOfRangeByte which, quint8 fallback)
{
    // The enum value is the distance from the start of the block: with the block at 7433,
    // FoundDuration is 5 and reaches 7438.
    return image.hasNewOutOfRangeSignal() ? image.getE2PByte(OutOfRangeSoundAdr + which) : fallback;
}

static void setRangeByte(TVorloE2P &image, OutOfRangeByte which, quint8 value)
{
    if (image.hasNewOutOfRangeSignal())
        image.setE2PByte(OutOfRangeSoundAdr + which, value);
}

static quint8 rangeVolume(TVorloE2P &image, OutOfRangeByte which)
{
    // Tests the model itself instead of going through rangeByte, because only a byte from the
    // image is in stored form. The fallback is already a volume; converted as 5 - 5 it would come
    // out as 0.
    return image.hasNewOutOfRangeSignal() ? fromStoredLevel(image.getE2PByte(OutOfRangeSoundAdr + which))
                                          : defaultRangeVolume;
}

static void setRangeVolume(TVorloE2P &image, OutOfRangeByte which, quint8 volume)
{
    // Only converts; setRangeByte keeps the model test. Volume 5 is stored as 0 and volume 2 as 3.
    setRangeByte(image, which, toStoredLevel(volume));
}

quint8 TVorloE2P::outOfRangeSound() { return rangeByte(*this, LostSound, 0); }
void TVorloE2P::setOutOfRangeSound(quint8 value) { setRangeByte(*this, LostSound, value); }
quint8 TVorloE2P::outOfRangeSoundVolume() { return rangeVolume(*this, LostVolume); }
void TVorloE2P::setOutOfRangeSoundVolume(quint8 value) { setRangeVolume(*this, LostVolume, value); }
quint8 TVorloE2P::outOfRangeSoundDuration() { return rangeByte(*this, LostDuration, defaultRangeDuration); }
void TVorloE2P::setOutOfRangeSoundDuration(quint8 value) { setRangeByte(*this, LostDuration, value); }
quint8 TVorloE2P::withinRangeSound() { return rangeByte(*this, FoundSound, 0); }
void TVorloE2P::setWithinRangeSound(quint8 value) { setRangeByte(*this, FoundSound, value); }
quint8 TVorloE2P::withinRangeSoundVolume() { return rangeVolume(*this, FoundVolume); }
void TVorloE2P::setWithinRangeSoundVolume(quint8 value) { setRangeVolume(*this, FoundVolume, value); }
quint8 TVorloE2P::withinRangeSoundDuration() { return rangeByte(*this, FoundDuration, defaultRangeDuration); }
void TVorloE2P::setWithinRangeSoundDuration(quint8 value) { setRangeByte(*this, FoundDuration, value); }

// --- Network loss and system monitoring ----------------------------------------------------
// Model 20 has no POCSAG receiver: its network-loss period and monitoring
// period are always stored 0.

quint8 TVorloE2P::periodePerteReseau() { return getE2PByte(PeriodePerteReseauAdr); }

void TVorloE2P::setPeriodePerteReseau(quint8 value)
{
    // The value is replaced rather than refused, so a call on model 20 also clears an old nonzero
    // byte. The getter does not filter and shows such a byte until this setter has run.
    setE2PByte(PeriodePerteReseauAdr, softMode() == SMVorlo3G_GSM ? 0 : value);
}

quint8 TVorloE2P::tempoSysSurvey() { return getE2PByte(TempoSysSurveyAdr); }

void TVorloE2P::setTempoSysSurvey(quint8 value)
{
    setE2PByte(TempoSysSurveyAdr, softMode() == SMVorlo3G_GSM ? 0 : value);
}

// Texts 1 to 4 of the monitoring alarm (modeVorlow models only).
static E2PAddress sysSurveyTextAdr(const TVorloE2P &image, int number)
{
    // Numbers start at 1, so 0 and 5 are rejected.
    if (image.modeE2P() != modeVorlow || number < 1 || number > sysSurveyTextCount)
        return 0;
    // The texts lie end to end: number 3 starts 20 * 2 = 40 bytes after the first.
    return SysSurveyTextsAdr + sysSurveyTextLen * (number - 1);
}

QByteArray TVorloE2P::getSysSurveyText(int number)
{
    const E2PAddress adr = sysSurveyTextAdr(*this, number);
    // An empty array is also the answer to a wrong number or mode, so it does not prove that the
    // text is blank.
    return adr == 0 ? QByteArray() : getE2PRawText(adr, sysSurveyTextLen);
}

void TVorloE2P::setSysSurveyText(int number, const QByteArray &value)
{
    const E2PAddress adr = sysSurveyTextAdr(*this, number);
    if (adr != 0)
        setE2PRawText(adr, sysSurveyTextLen, value);
}

QByteArray TVorloE2P::sysSurveyRXmsg()
{
    // This single message has its own model test, independent of the modeVorlow test that guards
    // the four texts.
    return hasCustoSysSurveyRXmsg() ? getE2PRawText(SysSurveyRXmsgAdr, sysSurveyTextLen) : QByteArray();
}

void TVorloE2P::setSysSurveyRXmsg(const QByteArray &value)
{
    if (hasCustoSysSurveyRXmsg())
        setE2PRawText(SysSurveyRXmsgAdr, sysSurveyTextLen, value);
}
