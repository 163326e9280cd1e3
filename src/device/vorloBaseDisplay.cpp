// Base layout: start texts and user name, display settings, alert and
// vibrator durations, silent periods, the low-battery alarm, the backlight
// colour, the clock's offset from UTC and the screen PIN code.
#include "device/vorlo.h"
#include "device/vorloBaseMap.h"
#include "device/utils.h"

using namespace jov::device::base;

namespace {

// The two masks split one byte without overlap: bit 7 is the summer-time flag and bits 0-6 the
// offset. Each setter can therefore change its own part and must leave the other as it was. UTC+2
// in summer is 0x80 + (2 + 12) = 0x8E.
constexpr quint8 summerTimeMask = 0x80;   // time-offset byte
constexpr quint8 offsetMask = 0x7F;       // time-offset byte
constexpr int offsetBias = 12;            // stored offset = UTC offset in hours + 12
// Stored values run from 0 (UTC-12) to 24 (UTC+12), although the seven bits could hold up to 127,
// so readers have to test this limit.
constexpr int maxStoredOffset = 24;
constexpr quint8 rechargeableMask = 64;   // general parameters +3
constexpr quint8 backlightBlueMask = 2;   // options +3
constexpr quint8 backlightRedMask = 8;
constexpr quint8 backlightGreenMask = 4;
constexpr quint8 affGPSpositionMask = 0;  // options +0; stands for mask 2 on model 3
constexpr quint8 cynoModeMask = 1;        // options +2
// The cast matters where char is signed: the constant is then -1, so it may be compared with the
// chars of a QByteArray but not with a quint8 read from the image, which is tested against 0xFF
// directly.
constexpr char noPinChar = char(0xFF);
constexpr int lowBattMaxMinutes = 240;

// Both bytes are returned as stored, with no range test, so a caller can receive minutes above 59
// or hours above 23 from an area that was never set.
HourOfDay readHourOfDay(const TVorloE2P &image, E2PAddress adr)
{
    HourOfDay time{};
    time.minutes = image.getE2PByte(adr);
    time.hours = image.getE2PByte(adr + 1);
    return time;
}

// The order must match readHourOfDay(): 22:30 is stored as 30 at adr and 22 at adr + 1.
void writeHourOfDay(TVorloE2P &image, E2PAddress adr, const HourOfDay &time)
{
    image.setE2PByte(adr, time.minutes);
    image.setE2PByte(adr + 1, time.hours);
}

} // namespace

// --- Texts -------------------------------------------------------------------------

QByteArray TVorloE2P::startText() { return getE2PRawText(StartTextAdr, lgStartText); }
void TVorloE2P::setStartText(const QByteArray &value) { setE2PRawText(StartTextAdr, lgStartText, value); }
QByteArray TVorloE2P::userName() { return getE2PRawText(getUserNameAdr(), lgUserName); }
void TVorloE2P::setUserName(const QByteArray &value) { setE2PRawText(getUserNameAdr(), lgUserName, value); }
// Both start texts use the field length lgStartText, so changing it resizes the two fields
// together.
QByteArray TVorloE2P::startText2() { return getE2PRawText(StartText2Adr, lgStartText); }
void TVorloE2P::setStartText2(const QByteArray &value) { setE2PRawText(StartText2Adr, lgStartText, value); }

// --- Bytes and words ---------------------------------------------------------------

quint8 TVorloE2P::contraste() { return getE2PByte(ContrasteAdr); }
void TVorloE2P::setContraste(quint8 value) { setE2PByte(ContrasteAdr, value); }
quint8 TVorloE2P::langue() { return getE2PByte(LangueAdr); }
void TVorloE2P::setLangue(quint8 value) { setE2PByte(LangueAdr, value); }
quint8 TVorloE2P::dureeAlerte() { return getE2PByte(DureeAlerteAdr); }
void TVorloE2P::setDureeAlerte(quint8 value) { setE2PByte(DureeAlerteAdr, value); }
quint8 TVorloE2P::nbreUnreadMsgSignal() { return getE2PByte(NbreUnreadMsgSignalAdr); }
void TVorloE2P::setNbreUnreadMsgSignal(quint8 value) { setE2PByte(NbreUnreadMsgSignalAdr, value); }
quint8 TVorloE2P::unreadMsgSignal() { return getE2PByte(UnreadMsgSignalAdr); }
void TVorloE2P::setUnreadMsgSignal(quint8 value) { setE2PByte(UnreadMsgSignalAdr, value); }
quint8 TVorloE2P::dureeVibreurBeforeSon() { return getE2PByte(DureeVibreurBeforeSonAdr); }
void TVorloE2P::setDureeVibreurBeforeSon(quint8 value) { setE2PByte(DureeVibreurBeforeSonAdr, value); }
quint8 TVorloE2P::tempoRSSIEnVeille() { return getE2PByte(TempoRSSIEnVeilleAdr); }
void TVorloE2P::setTempoRSSIEnVeille(quint8 value) { setE2PByte(TempoRSSIEnVeilleAdr, value); }
quint8 TVorloE2P::zoom() { return getE2PByte(ZoomAdr); }
void TVorloE2P::setZoom(quint8 value) { setE2PByte(ZoomAdr, value); }
// This delay and userBattAlarm() are two-byte fields and go through the word accessors; the byte
// accessors would reach only half of the value.
quint16 TVorloE2P::tempoRetourEnVeille() { return getE2PWord(TempoRetourEnVeilleAdr); }
void TVorloE2P::setTempoRetourEnVeille(quint16 value) { setE2PWord(TempoRetourEnVeilleAdr, value); }
quint8 TVorloE2P::dureeSonBas() { return getE2PByte(DureeSonBasAdr); }
void TVorloE2P::setDureeSonBas(quint8 value) { setE2PByte(DureeSonBasAdr, value); }
quint16 TVorloE2P::userBattAlarm() { return getE2PWord(UserBattAlarmAdr); }
void TVorloE2P::setUserBattAlarm(quint16 value) { setE2PWord(UserBattAlarmAdr, value); }

// The read gives the setting only; a write also stores the minutes derived
// from it (60 per step up to 4, 240 above) and the area's marker.
quint8 TVorloE2P::lowBattAlert() { return getE2PByte(LowBattAlertAdr); }

void TVorloE2P::setLowBattAlert(quint8 value)
{
    setE2PByte(LowBattAlertAdr, value);
    // The test on 4 keeps the product inside a byte: 4 gives 240, while 5 would give 300 and wrap
    // to 44 if it were multiplied too.
    setE2PByte(LowBattMinutesAdr, value <= 4 ? quint8(60 * value) : quint8(lowBattMaxMinutes));
    // The marker is rewritten on each call, so the setting and its derived minutes are never
    // stored without it.
    setE2PByte(LowBattMarkAdr, lowBattMark);
}

// --- Silent periods (minutes first in the image) ---------------------------------------

HourOfDay TVorloE2P::noLowBattStart() { return readHourOfDay(*this, NoLowBattStartAdr); }
void TVorloE2P::setNoLowBattStart(const HourOfDay &value) { writeHourOfDay(*this, NoLowBattStartAdr, value); }
HourOfDay TVorloE2P::noLowBattStop() { return readHourOfDay(*this, NoLowBattStopAdr); }
void TVorloE2P::setNoLowBattStop(const HourOfDay &value) { writeHourOfDay(*this, NoLowBattStopAdr, value); }
HourOfDay TVorloE2P::noSoundStart() { return readHourOfDay(*this, NoSoundStartAdr); }
void TVorloE2P::setNoSoundStart(const HourOfDay &value) { writeHourOfDay(*this, NoSoundStartAdr, value); }
HourOfDay TVorloE2P::noSoundStop() { return readHourOfDay(*this, NoSoundStopAdr); }
void TVorloE2P::setNoSoundStop(const HourOfDay &value) { writeHourOfDay(*this, NoSoundStopAdr, value); }

// --- Clock offset ------------------------------------------------------------------------

bool TVorloE2P::isSummerTime() { return getE2PMask(getHDECAL_ADR(), summerTimeMask); }
// Only bit 7 changes, so the offset in the same byte survives a switch between summer and winter
// time.
void TVorloE2P::setIsSummerTime(bool value) { setE2PMask(getHDECAL_ADR(), summerTimeMask, value); }

// Gives the biased value without the summer-time bit: 0x8E reads as 14. Use realOffsetUTC() for
// signed hours.
quint8 TVorloE2P::offsetUTC() { return getE2PByte(getHDECAL_ADR()) & offsetMask; }

void TVorloE2P::setOffsetUTC(quint8 value)
{
    const E2PAddress adr = getHDECAL_ADR();
    // Keeps the stored summer-time bit and replaces the rest. With 0x8C in the image and value 14
    // the result is 0x8E. Bit 7 of value is dropped, so this setter cannot alter the flag.
    setE2PByte(adr, quint8((getE2PByte(adr) & summerTimeMask) | (value & offsetMask)));
}

// Removes the bias: 14 gives +2 and 7 gives -5. A stored value above 24, such as 127, is no valid
// offset and reads as 0, that is UTC itself.
int TVorloE2P::realOffsetUTC()
{
    const int stored = offsetUTC();
    return stored <= maxStoredOffset ? stored - offsetBias : 0;
}

// Takes whole hours from -12 to 12, the range that realOffsetUTC() gives back unchanged: -5 is
// stored as 7. The summer-time flag is kept, because the write goes through setOffsetUTC().
void TVorloE2P::setRealOffsetUTC(int value)
{
    const int stored = value + offsetBias;
    setOffsetUTC(stored > maxStoredOffset ? 0 : quint8(stored & offsetMask));
}

// --- Battery, backlight, display options -----------------------------------------------------

// Only the modeVorlow pagers have the choice; the others always read false
// and the stray bit is cleared.
bool TVorloE2P::batterieRechargeable()
{
    const E2PAddress adr = getParamsFlagsAdr() + 3;
    // This getter can write: outside modeVorlow it clears the bit in the image before reading it,
    // so a mere read may change the image contents.
    if (modeE2P() != modeVorlow)
        setE2PMask(adr, rechargeableMask, false);
    return getE2PMask(adr, rechargeableMask);
}

void TVorloE2P::setBatterieRechargeable(bool value)
{
    // The mode is part of the stored value, so on the other models a request for true still writes
    // false.
    setE2PMask(getParamsFlagsAdr() + 3, rechargeableMask, modeE2P() == modeVorlow && value);
}

// Rebuilds the colour from three separate option bits by searching backlightCdes for the same
// combination. The row number is the TBacklight value, so the table must stay in the order of the
// enumeration.
TBacklight TVorloE2P::backLightColor()
{
    if (!hasColoredBacklight())
        return TBacklight::off;
    const bool blue = getOptionsFlag4(backlightBlueMask);
    const bool red = getOptionsFlag4(backlightRedMask);
    const bool green = getOptionsFlag4(backlightGreenMask);
    for (int c = 0; c < backlightCount; ++c) {
        const TBacklightCde &cde = backlightCdes[c];
        // Both sides are compared as bool, so any non-zero table entry counts as a lit component.
        if (bool(cde.blue) == blue && bool(cde.red) == red && bool(cde.green) == green)
            return static_cast<TBacklight>(c);
    }
    // Reached when the three bits match no row of the table; the caller then gets off rather than
    // a value outside the enumeration.
    return TBacklight::off;
}

// Writes all three components, cleared ones included, so that nothing of the previous colour
// remains mixed into the new one.
void TVorloE2P::setBackLightColor(TBacklight value)
{
    const int c = static_cast<int>(value);
    // The range test has to come before the table access, since a TBacklight cast from an
    // arbitrary number could index outside backlightCdes. A rejected value leaves the stored
    // colour as it was.
    if (!hasColoredBacklight() || c < 0 || c >= backlightCount)
        return;
    const TBacklightCde &cde = backlightCdes[c];
    setOptionsFlag4(backlightBlueMask, cde.blue);
    setOptionsFlag4(backlightRedMask, cde.red);
    setOptionsFlag4(backlightGreenMask, cde.green);
}

bool TVorloE2P::AffGPSposition()
{
    return softMode() == SMVorlo3r2 && getOptionsFlag1(affGPSpositionMask);
}

void TVorloE2P::setAffGPSposition(bool value)
{
    // On other models the call does nothing, so the option byte keeps whatever it holds there.
    if (softMode() == SMVorlo3r2)
        setOptionsFlag1(affGPSpositionMask, value);
}

// The model is tested before the bit, so other models report false whatever their option byte
// contains.
bool TVorloE2P::cynoMode() { return softMode() == SMVorlo3r2 && getOptionsFlag3(cynoModeMask); }

void TVorloE2P::setCynoMode(bool value)
{
    if (softMode() == SMVorlo3r2)
        setOptionsFlag3(cynoModeMask, value);
}

// --- Display languages -----------------------------------------------------------------

TLangueVisuHandlerArray TVorloE2P::langueVisuHandler()
{
    static const char *const names[9] = {"English", "Français", "Español", "Deutsch", "Nederlands",
                                         "Dansk",   "Italiano", "Slovenski", "Svenska"};
    // Starts with all nine names, each at the position equal to its code. This table is returned
    // unchanged when none of the model tests below applies.
    TLangueVisuHandlerArray table;
    for (int i = 0; i < 9; ++i) {
        table.visuArray[i] = stringToShortString(QString::fromUtf8(names[i]));
        table.visuIndex[i] = i;
    }
    // Positions 5 to 8 as (code, or -1 when the position is not offered).
    auto offer = [&](std::array<int, 4> codes) {
        // The code kept in visuIndex also selects the name, so position and code may differ. With
        // {6, 5, -1, -1}, position 5 shows Italiano with code 6, position 6 shows Dansk with code
        // 5, and positions 7 and 8 are empty.
        for (int i = 0; i < 4; ++i) {
            table.visuIndex[5 + i] = codes[i];
            table.visuArray[5 + i] = codes[i] < 0 ? QByteArray() : stringToShortString(QString::fromUtf8(names[codes[i]]));
        }
    };
    // The first matching test wins, so the specific models must stay ahead of the general
    // modeVorlo3 test, which would otherwise be able to take them.
    const int model = modelNo();
    if (inSoftModeSet(standbyDataCodesModels, model))
        offer({6, 5, -1, -1});
    else if (model == SMVorlo3Flex)
        offer({6, -1, -1, -1});
    else if (modeE2P() == modeVorlo3)
        offer({5, 6, 8, -1});
    else if (isVeskModel(model))
        offer({5, 6, 7, -1});
    return table;
}

// --- Screen PIN ---------------------------------------------------------------------

E2PAddress TVorloE2P::getPinCodeAdr() { return PinCodeAdr; }
E2PAddress TVorloE2P::getPinCodeMarkAdr() { return PinMarkAdr; }

// Eight 0xFF bytes mean no PIN and read as the one-character text 0xFF; an
// area whose marker is missing is first set to no PIN.
QByteArray TVorloE2P::PinCode()
{
    if (modeE2P() == modeVorlow)
        return QByteArray();
    // A read may write here: without its marker the area holds no defined PIN, so setPinCode()
    // fills it and adds the marker. The read below then finds 0xFF, and later calls skip this
    // step.
    const E2PAddress mark = getPinCodeMarkAdr();
    if (mark != 0 && getE2PByte(mark) != pinMark)
        setPinCode(QByteArray(1, noPinChar));
    const E2PAddress adr = getPinCodeAdr();
    const quint8 first = getE2PByte(adr);
    // A leading zero byte is an empty text, which is a different answer from the one-character
    // 0xFF text for no PIN.
    if (first == 0)
        return QByteArray();
    if (first == 0xFF)
        return QByteArray(1, noPinChar);
    return getE2PRawText(adr, PinCodeLen);
}

void TVorloE2P::setPinCode(const QByteArray &value)
{
    const E2PAddress adr = getPinCodeAdr();
    if (adr == 0)
        return;
    // Works on a copy because the no-PIN request, a text beginning with 0xFF, is widened to the
    // full field. On modeVorlow models any value is replaced by that same filling.
    QByteArray pin = value;
    if (modeE2P() == modeVorlow || pin.startsWith(noPinChar))
        pin = QByteArray(PinCodeLen, noPinChar);
    // Always writes the whole field: a shorter PIN is padded with zeros, so no digits of a longer
    // old one remain, and a longer value is cut at PinCodeLen. "1234" is stored as four characters
    // and four zeros.
    for (int i = 0; i < PinCodeLen; ++i)
        setE2PByte(adr + i, i < pin.size() ? quint8(pin[i]) : 0);
    // The marker is set after the text; without it the next PinCode() would overwrite the new PIN
    // with the no-PIN filling.
    const E2PAddress mark = getPinCodeMarkAdr();
    if (mark != 0 && getE2PByte(mark) != pinMark)
        setE2PByte(mark, pinMark);
}

// --- Features of other layouts reached through the base accessors ---------------------------

quint8 TVorloE2P::timeZoneMn()
{
    // Address 0 covers both cases, a model without the minutes setting and a layout without a
    // place for it, so one test below suffices. The setter uses the same rule and then writes
    // nothing.
    const E2PAddress adr = hasTimeZoneByMn() ? getTimeZoneMnAdr() : 0;
    return adr == 0 ? 0 : getE2PByte(adr);
}

void TVorloE2P::setTimeZoneMn(quint8 value)
{
    const E2PAddress adr = hasTimeZoneByMn() ? getTimeZoneMnAdr() : 0;
    if (adr != 0)
        setE2PByte(adr, value);
}
