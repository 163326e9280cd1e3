// WPF-AS layout (model 17): the parameters kept at addresses of their own.
// Identities, profiles and text filters use the 512k encodings at the
// WPF-AS arrays; every parameter not overridden here is kept as in the 512k
// layout.
#include "device/VorloWFAS.h"

#include "device/utils.h"
#include "device/VorloWFASMap.h"

#include <algorithm>

namespace W = jov::wfas;

namespace {

// Two values read as "logo present", but the setter writes 18 for present and 82 for absent.
constexpr quint8 wfasLogoOnMark = 18, logoAltOnMark = 170, wfasLogoOffMark = 82;
constexpr quint8 uartMark = 165;
constexpr quint32 fixedSynthesizer = 148812500;
// Two bytes per note, so 45 notes fill the 90 bytes of W::UserMusicSize; the two constants must
// change together.
constexpr int wfasNotesPerMusic = 45;
// Bit 7 of the note byte carries the short flag, which leaves 0 to 127 for the note itself.
constexpr quint8 wfasShortNoteBit = 0x80;
// Serial-output flags (low byte of the word at 1284): time stamp none or
// after the message, address none or after the message, no CR LF after the
// address.
constexpr quint8 horoNo = 1, horoEnd = 2, adrNo = 4, adrEnd = 8, adrNoCrLf = 16;
// The high four bits 0101 tag a valid byte and the low four hold the limit, so 0x51 is a limit of
// 1.
constexpr quint8 percentMark = 0x50, percentDefault = 0x51;
constexpr quint8 wfasMenuUnreadMsg = 16;  // menu validations +0
constexpr quint16 wfasNoCentre = 65535;

TChoice_No_Start_End wfasChoiceFromBits(quint8 byte, quint8 noBit, quint8 endBit)
{
    // The "no" bit wins when both bits are set, and neither bit set means start.
    return (byte & noBit) ? choiceNo : (byte & endBit) ? choiceEnd : choiceStart;
}

quint8 wfasChoiceToBits(quint8 byte, quint8 noBit, quint8 endBit, TChoice_No_Start_End value)
{
    // Both bits are rewritten and the other bits pass through, because one byte holds several
    // settings. With horoNo and horoEnd, 0x11 and choiceEnd give 0x10, then 0x12; choiceStart
    // leaves both bits clear.
    byte = value == choiceNo ? quint8(byte | noBit) : quint8(byte & ~noBit);
    return value == choiceEnd ? quint8(byte | endBit) : quint8(byte & ~endBit);
}

// Control codes that a serial-output text may hold, shown as "\x01".."\x0D",
// "\x15" and "\x1B".
bool isEscapedControl(int code) { return (code >= 1 && code <= 13) || code == 21 || code == 27; }

}  // namespace

// --- Arrays shared with the 512k encodings ---------------------------------------------

Tvorlo_512kE2P::IdentityArrays TvorloWFAS_512kE2P::identityArrays() const
{
    // The arrays lie back to back: 16 addresses of 4 bytes run from 3312 to 3375, the alert bytes
    // to 3391, the 4-byte sub-address records to 3455 and the 21-byte names to 3791. A longer
    // entry or a seventeenth identity would run into the next array.
    return {W::IdentAddr, W::IdentAlert, W::IdentSubAdr, W::IdentName, false};
}

Tvorlo_512kE2P::ProfileArrays TvorloWFAS_512kE2P::profileArrays() const
{
    // The spacing gives room for twelve profiles: sounds from 3810, flags from 3822, names of 21
    // bytes from 3834 and 8 bytes of identity nibbles each from 4086, ending just before the
    // system-monitoring texts at 4182.
    return {W::ProfSound, W::ProfFlags, W::ProfName, W::ProfValid, W::ProfIdent};
}

Tvorlo_512kE2P::TextFilterArrays TvorloWFAS_512kE2P::textFilterArrays()
{
    return {W::TfText, W::TfDefined, W::TfSignal, W::TfValid, 0};
}

E2PAddress TvorloWFAS_512kE2P::outOfRangeSoundAdr() const { return W::OutOfRangeSound; }

// No geofencing zone.
E2PAddress TvorloWFAS_512kE2P::zoneCountAdr(int) const { return 0; }

// --- Identities ----------------------------------------------------------------------

quint8 TvorloWFAS_512kE2P::usedIdents() { return W::Identities; }
// The argument is ignored: the byte is written as 16, in agreement with usedIdents, which returns
// that constant without reading memory.
void TvorloWFAS_512kE2P::setUsedIdents(quint8) { setE2PByte(W::UsedIdents, W::Identities); }

// One validity bit (mask 1) per identity; the sub-address is not used.
bool TvorloWFAS_512kE2P::getDatasUARTValid(int n, int)
{
    // The range test comes first, so an identity out of range reads as not valid without touching
    // memory; n = 16 would otherwise read 3808, the enabled-profiles word.
    return n >= 0 && n < W::Identities && getE2PMask(W::IdentUart + n, 1);
}

void TvorloWFAS_512kE2P::setDatasUARTValid(int n, int, bool value)
{
    // Same limits as the reader; an identity out of range is ignored, which protects the profile
    // data that follows this array.
    if (n >= 0 && n < W::Identities)
        setE2PMask(W::IdentUart + n, 1, value);
}

quint32 TvorloWFAS_512kE2P::datasUARTValids() { return getE2PCardinal(W::UartValids); }
// This 32-bit word is separate from the per-identity bytes at 3792; neither setter updates the
// other.
void TvorloWFAS_512kE2P::setDatasUARTValids(quint32 value) { setE2PCardinal(W::UartValids, value); }

// --- Profiles and text filters ---------------------------------------------------------

quint64 TvorloWFAS_512kE2P::enabledProfiles() { return getE2PWord(W::ProfEnabled); }
void TvorloWFAS_512kE2P::setEnabledProfiles(quint64 value)
{
    // The layout has 16 enable bits, so higher bits are dropped: 0x10001 is stored as 1.
    setE2PWord(W::ProfEnabled, static_cast<quint16>(value & 0xFFFF));
}

TFilterText TvorloWFAS_512kE2P::getTextFilter(int index) { return readTextFilter(index); }

// One byte per identity: the low byte of the first sub-address word.
TTEXTFILTER_ADR_FlagsEnable TvorloWFAS_512kE2P::getTextFilterADRflagsEnable(int identity)
{
    // Out of range, the answer comes from the base class, whereas the setter below ignores such an
    // identity.
    if (identity < 0 || identity >= W::Identities)
        return Tvorlo_512kE2P::getTextFilterADRflagsEnable(identity);
    return {getE2PByte(W::TfAdrFlags + identity), 0, 0, 0};
}

void TvorloWFAS_512kE2P::setTextFilterADRflagsEnable(int identity, const TTEXTFILTER_ADR_FlagsEnable &value)
{
    // Of the four words only the low byte of the first is kept: {0x1FF, 5, 0, 0} reads back as
    // {0xFF, 0, 0, 0}.
    if (identity >= 0 && identity < W::Identities)
        setE2PByte(W::TfAdrFlags + identity, static_cast<quint8>(value[0] & 0xFF));
}

QByteArray TvorloWFAS_512kE2P::getPredefMsg(int index)
{
    if (index < 0 || index >= W::PredefMsgCount)
        return QByteArray();
    // Message 2 starts at 80 + 2 x 40 = 160, and message 15 ends at 719, just before the custom
    // monitoring text.
    return getE2PPagerText(W::PredefMsg + W::PredefMsgLen * index, W::PredefMsgLen);
}

void TvorloWFAS_512kE2P::setPredefMsg(int index, const QByteArray &value)
{
    if (index >= 0 && index < W::PredefMsgCount)
        setE2PPagerText(W::PredefMsg + W::PredefMsgLen * index, W::PredefMsgLen, value);
}

// --- System monitoring ------------------------------------------------------------------

QByteArray TvorloWFAS_512kE2P::getSysSurveyText(int number)
{
    // Numbers run from 1 to 4, not from 0, hence the number - 1 below: text 1 is at 4182 and text
    // 4 at 4242.
    if (number < 1 || number > 4)
        return QByteArray();
    return getE2PRawText(W::SysSurveyTexts + 20 * (number - 1), 20);
}

void TvorloWFAS_512kE2P::setSysSurveyText(int number, const QByteArray &value)
{
    // Number 5 would start at 4262, the out-of-range repeat period, so other numbers are ignored.
    if (number >= 1 && number <= 4)
        setE2PRawText(W::SysSurveyTexts + 20 * (number - 1), 20, value);
}

QByteArray TvorloWFAS_512kE2P::sysSurveyRXmsg() { return getE2PRawText(W::SysSurveyRxMsg, 20); }
void TvorloWFAS_512kE2P::setSysSurveyRXmsg(const QByteArray &value) { setE2PRawText(W::SysSurveyRxMsg, 20, value); }

quint16 TvorloWFAS_512kE2P::repeatedSignal_outOfRangePeriod() { return getE2PWord(W::RepeatOutOfRange); }
void TvorloWFAS_512kE2P::setRepeatedSignal_outOfRangePeriod(quint16 value)
{
    setE2PWord(W::RepeatOutOfRange, value);
}

// --- Plain bytes and words ------------------------------------------------------------

quint8 TvorloWFAS_512kE2P::dureeVibreurBeforeSon() { return getE2PByte(W::VibratorBeforeSound); }
// Like the other plain setters of this group, this one stores the value as given; any limit on it
// has to be applied by the caller.
void TvorloWFAS_512kE2P::setDureeVibreurBeforeSon(quint8 v) { setE2PByte(W::VibratorBeforeSound, v); }
quint8 TvorloWFAS_512kE2P::nbreCoupsRel() { return getE2PByte(W::RelayPulses); }
void TvorloWFAS_512kE2P::setNbreCoupsRel(quint8 v) { setE2PByte(W::RelayPulses, v); }
quint8 TvorloWFAS_512kE2P::dureeRel() { return getE2PByte(W::RelayDuration); }
void TvorloWFAS_512kE2P::setDureeRel(quint8 v) { setE2PByte(W::RelayDuration, v); }
quint8 TvorloWFAS_512kE2P::interRel() { return getE2PByte(W::RelayInterval); }
void TvorloWFAS_512kE2P::setInterRel(quint8 v) { setE2PByte(W::RelayInterval, v); }
quint8 TvorloWFAS_512kE2P::zoom() { return getE2PByte(W::Zoom); }
void TvorloWFAS_512kE2P::setZoom(quint8 v) { setE2PByte(W::Zoom, v); }
quint16 TvorloWFAS_512kE2P::tempoRetourEnVeille() { return getE2PWord(W::TempoRetourEnVeille); }
void TvorloWFAS_512kE2P::setTempoRetourEnVeille(quint16 v) { setE2PWord(W::TempoRetourEnVeille, v); }
quint8 TvorloWFAS_512kE2P::dureeSonBas() { return getE2PByte(W::DureeSonBas); }
void TvorloWFAS_512kE2P::setDureeSonBas(quint8 v) { setE2PByte(W::DureeSonBas, v); }
quint8 TvorloWFAS_512kE2P::POCSAGErrorsLimit() { return getE2PByte(W::PocsagErrorsLimit); }
void TvorloWFAS_512kE2P::setPOCSAGErrorsLimit(quint8 v) { setE2PByte(W::PocsagErrorsLimit, v); }
quint8 TvorloWFAS_512kE2P::periodePerteReseau() { return getE2PByte(W::PeriodePerteReseau); }
void TvorloWFAS_512kE2P::setPeriodePerteReseau(quint8 v) { setE2PByte(W::PeriodePerteReseau, v); }
quint8 TvorloWFAS_512kE2P::POCSAGCompErrors() { return getE2PByte(W::PocsagCompErrors); }
void TvorloWFAS_512kE2P::setPOCSAGCompErrors(quint8 v) { setE2PByte(W::PocsagCompErrors, v); }
quint8 TvorloWFAS_512kE2P::tempoSysSurvey() { return getE2PByte(W::TempoSysSurvey); }
void TvorloWFAS_512kE2P::setTempoSysSurvey(quint8 v) { setE2PByte(W::TempoSysSurvey, v); }
quint16 TvorloWFAS_512kE2P::inhibitDoublon() { return getE2PWord(W::InhibitDoublon); }
void TvorloWFAS_512kE2P::setInhibitDoublon(quint16 v) { setE2PWord(W::InhibitDoublon, v); }
quint16 TvorloWFAS_512kE2P::userBattAlarm() { return getE2PWord(W::UserBattAlarm); }
// Does not write the alarm marker, unlike setLowBattAlert with its own; setFixedBytes resets this
// word to 0 when that marker is absent.
void TvorloWFAS_512kE2P::setUserBattAlarm(quint16 v) { setE2PWord(W::UserBattAlarm, v); }

// A stored limit whose high four bits are not 0101, or whose value is 0, is
// first repaired as 1.
quint8 TvorloWFAS_512kE2P::POCSAGPercentErrorsLimit()
{
    // The code is decoded before the repair, so the caller gets the value that memory holds
    // afterwards. A stored 0x37 returns 1 and becomes 0x51; a stored 0x57 returns 7 and is left
    // alone. This reader can therefore write to memory.
    const quint8 code = POCSAGPercentErrorsCode();
    if (getE2PByte(W::PocsagPercentErrorsLimit) != (percentMark | code))
        setE2PByte(W::PocsagPercentErrorsLimit, percentDefault);
    return code;
}

quint8 TvorloWFAS_512kE2P::POCSAGPercentErrorsCode() const
{
    const quint8 b = getE2PByte(W::PocsagPercentErrorsLimit);
    // Decodes as the reader above does but leaves an invalid byte in place, which is what lets
    // this method be const.
    return (b & 0x0F) == 0 || (b & 0xF0) != percentMark ? 1 : b & 0x0F;
}

void TvorloWFAS_512kE2P::setPOCSAGPercentErrorsLimit(quint8 value)
{
    // Only the low four bits of the value count: 7 is stored as 0x57, 23 also as 0x57, and 16
    // becomes 0x51 because its low bits are zero.
    setE2PByte(W::PocsagPercentErrorsLimit, (value & 0x0F) == 0 ? percentDefault : quint8(percentMark | (value & 0x0F)));
}

// Minutes first, then hours.
HourOfDay TvorloWFAS_512kE2P::hourAt(E2PAddress adr) { return {getE2PByte(adr + 1), getE2PByte(adr)}; }
void TvorloWFAS_512kE2P::setHourAt(E2PAddress adr, const HourOfDay &value)
{
    // The order must match hourAt, which fills HourOfDay with the hours first. A start of 07:30 at
    // 71 is stored as 30 at 71 and 7 at 72.
    setE2PByte(adr, value.minutes);
    setE2PByte(adr + 1, value.hours);
}
HourOfDay TvorloWFAS_512kE2P::noLowBattStart() { return hourAt(W::NoLowBattStart); }
void TvorloWFAS_512kE2P::setNoLowBattStart(const HourOfDay &v) { setHourAt(W::NoLowBattStart, v); }
HourOfDay TvorloWFAS_512kE2P::noLowBattStop() { return hourAt(W::NoLowBattStop); }
void TvorloWFAS_512kE2P::setNoLowBattStop(const HourOfDay &v) { setHourAt(W::NoLowBattStop, v); }
HourOfDay TvorloWFAS_512kE2P::noSoundStart() { return hourAt(W::NoSoundStart); }
void TvorloWFAS_512kE2P::setNoSoundStart(const HourOfDay &v) { setHourAt(W::NoSoundStart, v); }
HourOfDay TvorloWFAS_512kE2P::noSoundStop() { return hourAt(W::NoSoundStop); }
void TvorloWFAS_512kE2P::setNoSoundStop(const HourOfDay &v) { setHourAt(W::NoSoundStop, v); }

// All 20 characters are read, with no terminator test.
QByteArray TvorloWFAS_512kE2P::startText2()
{
    QByteArray text(lgStartText, '\0');
    // The result has lgStartText characters whatever is stored, so padding bytes are part of the
    // text the caller receives.
    for (int i = 0; i < lgStartText; ++i)
        text[i] = static_cast<char>(getE2PByte(W::StartText2 + i));
    return text;
}
void TvorloWFAS_512kE2P::setStartText2(const QByteArray &v) { setE2PRawText(W::StartText2, lgStartText, v); }

// The synthesiser of this pager is fixed.
quint32 TvorloWFAS_512kE2P::frequenceSynthetiseur() { return fixedSynthesizer; }
// Writes are dropped, so the reader keeps returning the constant.
void TvorloWFAS_512kE2P::setFrequenceSynthetiseur(quint32) {}

bool TvorloWFAS_512kE2P::validationMenuUnreadMsg() { return getMenuFlag1(wfasMenuUnreadMsg); }
void TvorloWFAS_512kE2P::setValidationMenuUnreadMsg(bool value) { setMenuFlag1(wfasMenuUnreadMsg, value); }

// --- Logo, low battery, user melodies ----------------------------------------------------

quint32 TvorloWFAS_512kE2P::logoE2P_adr() { return W::Logo; }
bool TvorloWFAS_512kE2P::hasLogoInEEPROM()
{
    const quint8 b = getE2PByte(W::LogoMark);
    // Any other byte, including 0 and 0xFF, means no logo.
    return b == wfasLogoOnMark || b == logoAltOnMark;
}
// Changes the marker alone; the logo data from 750 to 1229 stays as it is.
void TvorloWFAS_512kE2P::setHasLogoInEEPROM(bool value) { setE2PByte(W::LogoMark, value ? wfasLogoOnMark : wfasLogoOffMark); }

quint8 TvorloWFAS_512kE2P::lowBattAlert() { return getE2PByte(W::LowBattAlert); }
void TvorloWFAS_512kE2P::setLowBattAlert(quint8 value)
{
    setE2PByte(W::LowBattAlert, value);
    // Without the marker, the next initLowBattTempo would replace the value just stored with the
    // default.
    setE2PByte(W::LowBattMarker, W::lowBattMark);
}

TE2PMUSIC TvorloWFAS_512kE2P::getUserMusic(int m)
{
    TE2PMUSIC music{};
    // A melody out of range gives value-initialised notes instead of reading beyond the 22 slots.
    if (m < 0 || m >= W::UserMusicCount)
        return music;
    for (int j = 0; j < wfasNotesPerMusic; ++j) {
        // Note 2 of melody 1 is at 1293 + 90 + 4 = 1387, with its time in the next byte.
        const E2PAddress a = W::UserMusics + W::UserMusicSize * m + 2 * j;
        const quint8 note = getE2PByte(a);
        // The flag bit is removed even when short notes are not supported, so 0xC0 reads as note
        // 64 in both cases; only shortMusic then depends on hasShortMusics.
        music[j].note = note & quint8(~wfasShortNoteBit);
        music[j].shortMusic = hasShortMusics() && (note & wfasShortNoteBit);
        music[j].time = getE2PByte(a + 1);
    }
    return music;
}

void TvorloWFAS_512kE2P::setUserMusic(int m, const TE2PMUSIC &value)
{
    // Melody 22 would start at 3273, on the validation bits, so an index out of range is ignored.
    if (m < 0 || m >= W::UserMusicCount)
        return;
    for (int j = 0; j < wfasNotesPerMusic; ++j) {
        const E2PAddress a = W::UserMusics + W::UserMusicSize * m + 2 * j;
        const bool shortNote = hasShortMusics() && value[j].shortMusic;
        // Bit 7 is set or cleared explicitly, so a note above 127 cannot pass for a short one.
        // Note 64 is stored as 0xC0 when short and as 0x40 otherwise.
        setE2PByte(a, shortNote ? quint8(value[j].note | wfasShortNoteBit) : quint8(value[j].note & ~wfasShortNoteBit));
        setE2PByte(a + 1, value[j].time);
    }
}

quint32 TvorloWFAS_512kE2P::userMusicsValidations() { return getE2PCardinal(W::UserMusicsValidations); }
void TvorloWFAS_512kE2P::setUserMusicsValidations(quint32 value)
{
    // Validity is held apart from the notes: setUserMusic does not change these bits, so a caller
    // that adds or removes a melody must update them too.
    setE2PCardinal(W::UserMusicsValidations, value);
}

// --- Serial output --------------------------------------------------------------------

quint8 TvorloWFAS_512kE2P::datasUARTMark() { return uartMark; }
// Ignored, since datasUARTMark returns a constant and reads no memory.
void TvorloWFAS_512kE2P::setDatasUARTMark(quint8) {}
quint8 TvorloWFAS_512kE2P::datasUARTParams() { return getE2PByte(W::UartParams); }
void TvorloWFAS_512kE2P::setDatasUARTParams(quint8 value) { setE2PByte(W::UartParams, value); }
quint8 TvorloWFAS_512kE2P::datasUARTMiniSize() { return getE2PByte(W::UartMiniSize); }
void TvorloWFAS_512kE2P::setDatasUARTMiniSize(quint8 value) { setE2PByte(W::UartMiniSize, value); }
quint16 TvorloWFAS_512kE2P::datasUARTFlags() { return getE2PWord(W::UartFlags); }
// Replaces the whole word, including the low byte edited by the time-stamp, address and CR LF
// setters below; called after them, it overwrites their choices.
void TvorloWFAS_512kE2P::setDatasUARTFlags(quint16 value) { setE2PWord(W::UartFlags, value); }

TChoice_No_Start_End TvorloWFAS_512kE2P::datasUARTHoro()
{
    return wfasChoiceFromBits(getE2PByte(W::UartFlags), horoNo, horoEnd);
}
void TvorloWFAS_512kE2P::setDatasUARTHoro(TChoice_No_Start_End value)
{
    // Read, change, write back: the byte also holds the address choice and the CR LF bit. A byte
    // of 0x14 with choiceEnd becomes 0x16, so both address bits survive.
    setE2PByte(W::UartFlags, wfasChoiceToBits(getE2PByte(W::UartFlags), horoNo, horoEnd, value));
}
TChoice_No_Start_End TvorloWFAS_512kE2P::datasUARTAdr()
{
    return wfasChoiceFromBits(getE2PByte(W::UartFlags), adrNo, adrEnd);
}
void TvorloWFAS_512kE2P::setDatasUARTAdr(TChoice_No_Start_End value)
{
    // Same pattern on bits 4 and 8; the time-stamp bits in the low two positions are kept.
    setE2PByte(W::UartFlags, wfasChoiceToBits(getE2PByte(W::UartFlags), adrNo, adrEnd, value));
}
// Stored inverted: a clear bit adds CR LF after the address.
bool TvorloWFAS_512kE2P::datasUARTAdrWithCRLF() { return !getE2PMask(W::UartFlags, adrNoCrLf); }
// Because of the inversion, true clears the bit, and a flags byte of 0 means that CR LF is added.
void TvorloWFAS_512kE2P::setDatasUARTAdrWithCRLF(bool value) { setE2PMask(W::UartFlags, adrNoCrLf, !value); }

// Framing text n: control codes read as their escape "\x01".."\x0D", "\x15",
// "\x1B"; 0x00 or 0xFF ends the text; other control bytes are dropped.
QByteArray TvorloWFAS_512kE2P::getDatasUARTText(int index)
{
    QByteArray text;
    // An index out of range gives the same empty result as an unused text.
    if (index < 0 || index >= W::UartTextCount)
        return text;
    const E2PAddress a = W::UartTexts + W::UartTextLen * index;
    for (int i = 0; i < W::UartTextLen; ++i) {
        const quint8 b = getE2PByte(a + i);
        if (b == 0 || b == 0xFF)
            break;
        // Tested before the printable range because these codes are all below 32. Code 13 becomes
        // "d", then "0d", then "0D", so it reads as \x0D. One stored byte can yield four
        // characters, and ten bytes up to forty.
        if (isEscapedControl(b))
            text += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
        else if (b >= 32)
            text += char(b);
    }
    return text;
}

// The escapes (hexadecimal digits in either case) become their byte; ten
// bytes are cleared and at most ten stored.
void TvorloWFAS_512kE2P::setDatasUARTText(int index, const QByteArray &value)
{
    if (index < 0 || index >= W::UartTextCount)
        return;
    QByteArray bytes;
    for (int i = 0; i < value.size(); ++i) {
        // An escape needs all four characters; one cut short at the end of the value is copied as
        // plain text.
        if (value[i] == '\\' && i + 3 < value.size() && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
            const int hi = hexDigit(value[i + 2]), lo = hexDigit(value[i + 3]);
            // A wrong digit gives -1, which isEscapedControl rejects. So does 65 from "\x41":
            // sequences outside the accepted codes stay as their four literal characters.
            const int code = hi < 0 || lo < 0 ? -1 : 16 * hi + lo;
            if (isEscapedControl(code)) {
                bytes += char(code);
                // Together with the loop's own increment this skips the four characters of the
                // escape.
                i += 3;
                continue;
            }
        }
        bytes += value[i];
    }
    // The ten-byte limit applies after decoding, so ten escapes, forty characters of input, still
    // fit. A 0x00 or 0xFF byte within the text would end it when it is read back.
    setE2PRawText(W::UartTexts + W::UartTextLen * index, W::UartTextLen, bytes);
}

// --- Features this pager lacks -----------------------------------------------------------

// The base layout keeps the field-strength delay at 172, which this pager
// uses for its third predefined message: the delay is not kept, so that
// neither overwrites the other.
quint8 TvorloWFAS_512kE2P::tempoRSSIEnVeille() { return 0; }
// Message 2 occupies 160 to 199, so a write at 172 would change its thirteenth character.
void TvorloWFAS_512kE2P::setTempoRSSIEnVeille(quint8) {}

QByteArray TvorloWFAS_512kE2P::askStaffItem() { return QByteArray(); }
// The setters from here down do nothing and their readers return fixed values, so none of them
// touches memory. Removing an override would bring back the inherited accessor with its 512k
// address, which this layout may use for something else.
void TvorloWFAS_512kE2P::setAskStaffItem(const QByteArray &) {}
quint16 TvorloWFAS_512kE2P::tempoRetryACK() { return 0; }
void TvorloWFAS_512kE2P::setTempoRetryACK(quint16) {}
TAffStatusLines TvorloWFAS_512kE2P::itemsAffStatus() { return {}; }
void TvorloWFAS_512kE2P::setItemsAffStatus(const TAffStatusLines &) {}
T_KOLVANTE_validations TvorloWFAS_512kE2P::kolvanteValidations() { return {}; }
void TvorloWFAS_512kE2P::setKolvanteValidations(const T_KOLVANTE_validations &) {}
quint8 TvorloWFAS_512kE2P::lifeSendPeriod() { return 0; }
void TvorloWFAS_512kE2P::setLifeSendPeriod(quint8) {}
quint16 TvorloWFAS_512kE2P::tempoVisuDispo() { return 0; }
void TvorloWFAS_512kE2P::setTempoVisuDispo(quint16) {}
quint16 TvorloWFAS_512kE2P::tempoReportDispo() { return 0; }
void TvorloWFAS_512kE2P::setTempoReportDispo(quint16) {}
bool TvorloWFAS_512kE2P::getADrPrio(int) { return false; }
void TvorloWFAS_512kE2P::setAdrPrio(int, bool) {}
quint8 TvorloWFAS_512kE2P::tempoPTI() { return 0; }
void TvorloWFAS_512kE2P::setTempoPTI(quint8) {}
quint16 TvorloWFAS_512kE2P::tempoDeadMan() { return 0; }
void TvorloWFAS_512kE2P::setTempoDeadMan(quint16) {}
quint16 TvorloWFAS_512kE2P::tempoDownMan() { return 0; }
void TvorloWFAS_512kE2P::setTempoDownMan(quint16) {}
quint8 TvorloWFAS_512kE2P::angleDownMan() { return 0; }
void TvorloWFAS_512kE2P::setAngleDownMan(quint8) {}
bool TvorloWFAS_512kE2P::silentNewDispo() { return false; }
void TvorloWFAS_512kE2P::setSilentNewDispo(bool) {}
// The index is ignored: every centre reads as 65535, the value that numsCentres also gives.
quint16 TvorloWFAS_512kE2P::getNumCentre(int) { return wfasNoCentre; }
void TvorloWFAS_512kE2P::setNumCentre(int, quint16) {}
TNumCentresArray TvorloWFAS_512kE2P::numsCentres()
{
    TNumCentresArray numbers;
    // Filled explicitly so that the array agrees with getNumCentre; an empty initialiser would
    // give zeros, which are different numbers.
    numbers.fill(wfasNoCentre);
    return numbers;
}
void TvorloWFAS_512kE2P::setNumsCentres(const TNumCentresArray &) {}
QByteArray TvorloWFAS_512kE2P::getNomCentre(int) { return QByteArray(); }
void TvorloWFAS_512kE2P::setNomCentre(int, const QByteArray &) {}
// Empty names, in line with getNomCentre.
TNameCentresArray TvorloWFAS_512kE2P::nomsCentres() { return {}; }
void TvorloWFAS_512kE2P::setNomsCentres(const TNameCentresArray &) {}
QByteArray TvorloWFAS_512kE2P::mainDNS() { return QByteArray(); }
void TvorloWFAS_512kE2P::setMainDNS(const QByteArray &) {}
QByteArray TvorloWFAS_512kE2P::secondDNS() { return QByteArray(); }
void TvorloWFAS_512kE2P::setSecondDNS(const QByteArray &) {}
quint16 TvorloWFAS_512kE2P::MAJ() { return 0; }
void TvorloWFAS_512kE2P::setMAJ(quint16) {}
quint16 TvorloWFAS_512kE2P::MAJMAX() { return 0; }
void TvorloWFAS_512kE2P::setMAJMAX(quint16) {}
quint16 TvorloWFAS_512kE2P::ACQ() { return 0; }
void TvorloWFAS_512kE2P::setACQ(quint16) {}
bool TvorloWFAS_512kE2P::validationMenuTechAcc() { return false; }
void TvorloWFAS_512kE2P::setValidationMenuTechAcc(bool) {}
// Answers true without reading a marker. With no geofencing zone there is nothing to prepare,
// which is why setPOLYGONEGPSOK and initEmptyPOLYGONE are empty.
bool TvorloWFAS_512kE2P::isPOLYGONEGPSOK() { return true; }
void TvorloWFAS_512kE2P::setPOLYGONEGPSOK() {}
void TvorloWFAS_512kE2P::initEmptyPOLYGONE() {}
