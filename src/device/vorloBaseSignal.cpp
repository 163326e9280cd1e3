// Base layout: the start-up logo, the 22 user ring tones, the serial
// retransmission of received messages on the cradle's output, the relay
// pulses and the signalling mode on the cradle.
//
// Serial retransmission (4993-5051):
//   4993        mark
//   4994        bits 0-3 speed code (1 = 19,200 baud, else 9,600), bit 4
//               7 data bits, bit 5 two stop bits, bits 6-7 parity (11 odd,
//               10 even, else none)
//   4995-5044   five framing texts of 10 bytes (control codes escaped as
//               "\x01".."\x0D", "\x15", "\x1B" in their text form)
//   5045        minimum message size
//   5046-5047   flags: bits 0-1 time stamp, bits 2-3 address, bit 4 clear =
//               address followed by CR LF
//   5048-5051   bit 4 x n + k = sub-address k of identity n retransmitted
// Cradle signalling (7443-7446): see signalingModeOnCradle.
#include "device/vorlo.h"

#include "device/utils.h"
#include "device/vorloBaseMap.h"
#include "device/vorloBaseUtil.h"

using namespace jov::device::base;
using jov::device::fromStoredLevel;
using jov::device::toStoredLevel;
using jov::device::withBits;

namespace {

constexpr quint8 logoOnMark = 18;
constexpr quint8 logoFactoryMark = 170;
constexpr quint8 logoOffMark = 82;
constexpr int notesPerMusic = 45;
constexpr quint8 shortNoteBit = 0x80;
constexpr quint32 textosMusicBit = 0x80000000u;

constexpr quint8 uartSpeedMask = 0x0F;
constexpr quint8 uartSpeed19200 = 1;
constexpr quint8 uartSevenBitsMask = 0x10;
constexpr quint8 uartTwoStopsMask = 0x20;
constexpr quint8 uartParityMask = 0xC0;
constexpr quint8 uartParityOdd = 0xC0;
constexpr quint8 uartParityEven = 0x80;
constexpr quint8 uartHoroNoBit = 0x01;
constexpr quint8 uartHoroEndBit = 0x02;
constexpr quint8 uartAdrNoBit = 0x04;
constexpr quint8 uartAdrEndBit = 0x08;
constexpr quint8 uartAdrNoCRLFBit = 0x10;

// Cradle signalling bytes P..P+3.
constexpr quint8 cradleMarkerBits = 0x3F;    // P: area marker, kept by writes
constexpr quint8 cradleSoundValidBit = 0x40; // P
constexpr quint8 cradleAnyValidBit = 0x80;   // P
constexpr quint8 cradleVolumeMask = 0x0F;    // P+3
constexpr quint8 cradleNoDecodBit = 0x10;    // P+3
constexpr quint8 cradleBacklightBit = 0x20;  // P+3
constexpr quint8 cradleGPRSBit = 0x40;       // P+3

bool isLogoMark(quint8 mark)
{
    return mark == logoOnMark || mark == logoFactoryMark;
}

bool isUserMusic(int m)
{
    return m >= 0 && m < UserMusicCount;
}

// Music m from 1 to 21 can replace its standard ring tone.
bool isReplaceableMusic(int m)
{
    return m >= 1 && m < UserMusicCount;
}

// A time stamp or address position from two bits: the "none" bit wins, then
// the "after" bit; neither is "before".
TChoice_No_Start_End choiceFromBits(quint8 byte, quint8 noBit, quint8 endBit)
{
    if (byte & noBit)
        return choiceNo;
    return (byte & endBit) ? choiceEnd : choiceStart;
}

quint8 choiceToBits(quint8 byte, quint8 noBit, quint8 endBit, TChoice_No_Start_End value)
{
    byte = withBits(byte, noBit, value == choiceNo);
    return withBits(byte, endBit, value == choiceEnd);
}

// The control codes a framing text may carry.
bool isFramingControl(int code)
{
    return (code >= 1 && code <= 13) || code == 21 || code == 27;
}

} // namespace

// --- Logo ----------------------------------------------------------------------------

quint32 TVorloE2P::logoE2P_adr() { return LogoAdr; }
quint8 TVorloE2P::logoE2P_width() { return LogoWidth; }
quint8 TVorloE2P::logoE2P_lines() { return LogoLines; }
quint8 TVorloE2P::logoE2P_height() { return quint8(logoE2P_lines() * 8); }

bool TVorloE2P::hasLogoInEEPROM() { return isLogoMark(getE2PByte(LogoMarkAdr)); }
void TVorloE2P::setHasLogoInEEPROM(bool value) { setE2PByte(LogoMarkAdr, value ? logoOnMark : logoOffMark); }

bool TVorloE2P::hasLogo2InEEPROM()
{
    const E2PAddress adr = getLogo2_markADr();
    return adr != 0 && isLogoMark(getE2PByte(adr));
}

void TVorloE2P::setHasLogo2InEEPROM(bool value)
{
    const E2PAddress adr = getLogo2_markADr();
    if (adr != 0)
        setE2PByte(adr, value ? logoOnMark : logoOffMark);
}

int TVorloE2P::logosDefined() { return logo2E2P_adr() != 0 ? 2 : 1; }

// --- User musics ------------------------------------------------------------------------

// Note j of music m: byte 0 the note (bit 7 the short-note flag on the models
// that have short notes), byte 1 its duration.
TE2PMUSIC TVorloE2P::getUserMusic(int m)
{
    TE2PMUSIC music{};
    if (!isUserMusic(m))
        return music;
    const bool shortNotes = hasShortMusics();
    for (int j = 0; j < notesPerMusic; ++j) {
        const E2PAddress a = UserMusicsAdr + UserMusicSize * m + 2 * j;
        const quint8 note = getE2PByte(a);
        music[j].note = note & quint8(~shortNoteBit);
        music[j].shortMusic = shortNotes && (note & shortNoteBit);
        music[j].time = getE2PByte(a + 1);
    }
    return music;
}

void TVorloE2P::setUserMusic(int m, const TE2PMUSIC &value)
{
    if (!isUserMusic(m))
        return;
    const bool shortNotes = hasShortMusics();
    for (int j = 0; j < notesPerMusic; ++j) {
        const E2PAddress a = UserMusicsAdr + UserMusicSize * m + 2 * j;
        quint8 note = value[j].note;
        if (shortNotes && value[j].shortMusic)
            note |= shortNoteBit;
        setE2PByte(a, note);
        setE2PByte(a + 1, value[j].time);
    }
}

quint32 TVorloE2P::userMusicsValidations() { return getE2PCardinal(UserMusicsValidationsAdr); }
void TVorloE2P::setUserMusicsValidations(quint32 value) { setE2PCardinal(UserMusicsValidationsAdr, value); }

bool TVorloE2P::getUserMusicEnabled(int m)
{
    return isReplaceableMusic(m) && (userMusicsValidations() & (1u << m)) != 0;
}

void TVorloE2P::setUserMusicEnabled(int m, bool value)
{
    if (!isReplaceableMusic(m))
        return;
    const quint32 bit = 1u << m;
    const quint32 v = userMusicsValidations();
    setUserMusicsValidations(value ? (v | bit) : (v & ~bit));
}

bool TVorloE2P::textosUserMusicEnabled() { return (userMusicsValidations() & textosMusicBit) != 0; }

void TVorloE2P::setTextosUserMusicEnabled(bool value)
{
    const quint32 v = userMusicsValidations();
    setUserMusicsValidations(value ? (v | textosMusicBit) : (v & ~textosMusicBit));
}

// --- Serial retransmission ------------------------------------------------------------

quint8 TVorloE2P::datasUARTMark() { return getE2PByte(DatasUARTMarkAdr); }
void TVorloE2P::setDatasUARTMark(quint8 value) { setE2PByte(DatasUARTMarkAdr, value); }
quint8 TVorloE2P::datasUARTParams() { return getE2PByte(DatasUARTParamsAdr); }
void TVorloE2P::setDatasUARTParams(quint8 value) { setE2PByte(DatasUARTParamsAdr, value); }

quint32 TVorloE2P::datasUARTBaudrate()
{
    return (datasUARTParams() & uartSpeedMask) == uartSpeed19200 ? 19200 : 9600;
}

void TVorloE2P::setDatasUARTBaudrate(quint32 value)
{
    const quint8 code = value == 19200 ? uartSpeed19200 : 0;
    setDatasUARTParams(quint8((datasUARTParams() & ~uartSpeedMask) | code));
}

TNbreBits TVorloE2P::datasUARTNbreBits() { return (datasUARTParams() & uartSevenBitsMask) ? b7 : b8; }

void TVorloE2P::setDatasUARTNbreBits(TNbreBits value)
{
    setDatasUARTParams(withBits(datasUARTParams(), uartSevenBitsMask, value == b7));
}

TStopBits TVorloE2P::datasUARTStopBits() { return (datasUARTParams() & uartTwoStopsMask) ? stop2 : stop1; }

void TVorloE2P::setDatasUARTStopBits(TStopBits value)
{
    setDatasUARTParams(withBits(datasUARTParams(), uartTwoStopsMask, value == stop2));
}

TParity TVorloE2P::datasUARTParite()
{
    switch (datasUARTParams() & uartParityMask) {
    case uartParityOdd:
        return ParImpaire;
    case uartParityEven:
        return Parpaire;
    default:
        return SansPar;
    }
}

void TVorloE2P::setDatasUARTParite(TParity value)
{
    const quint8 bits = value == ParImpaire ? uartParityOdd : value == Parpaire ? uartParityEven : 0;
    setDatasUARTParams(quint8((datasUARTParams() & ~uartParityMask) | bits));
}

// Framing text: 0x00 or 0xFF ends it; the control codes 1-13, 21 and 27 read
// as their escape ("\x01".."\x0D", "\x15", "\x1B"); 32-254 read as
// themselves; any other byte is dropped.
QByteArray TVorloE2P::getDatasUARTText(int index)
{
    QByteArray text;
    if (index < 0 || index >= DatasUARTTextCount)
        return text;
    const E2PAddress a = DatasUARTTextsAdr + DatasUARTTextLen * index;
    for (int i = 0; i < DatasUARTTextLen; ++i) {
        const quint8 b = getE2PByte(a + i);
        if (b == 0 || b == 0xFF)
            break;
        if (isFramingControl(b))
            text += QByteArray("\\x") + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
        else if (b >= 32)
            text += char(b);
    }
    return text;
}

// The escapes of the control codes (hexadecimal letters in either case) are
// turned back into their byte; the first 10 bytes are stored.
void TVorloE2P::setDatasUARTText(int index, const QByteArray &value)
{
    if (index < 0 || index >= DatasUARTTextCount)
        return;
    QByteArray bytes;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 3 < value.size() && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
            const int hi = hexDigit(value[i + 2]);
            const int lo = hexDigit(value[i + 3]);
            const int code = hi < 0 || lo < 0 ? -1 : 16 * hi + lo;
            if (isFramingControl(code)) {
                bytes += char(code);
                i += 3;
                continue;
            }
        }
        bytes += value[i];
    }
    setE2PRawText(DatasUARTTextsAdr + DatasUARTTextLen * index, DatasUARTTextLen, bytes);
}

quint8 TVorloE2P::datasUARTMiniSize() { return getE2PByte(DatasUARTMiniSizeAdr); }
void TVorloE2P::setDatasUARTMiniSize(quint8 value) { setE2PByte(DatasUARTMiniSizeAdr, value); }
quint16 TVorloE2P::datasUARTFlags() { return getE2PWord(DatasUARTFlagsAdr); }
void TVorloE2P::setDatasUARTFlags(quint16 value) { setE2PWord(DatasUARTFlagsAdr, value); }

TChoice_No_Start_End TVorloE2P::datasUARTHoro()
{
    return choiceFromBits(getE2PByte(DatasUARTFlagsAdr), uartHoroNoBit, uartHoroEndBit);
}

void TVorloE2P::setDatasUARTHoro(TChoice_No_Start_End value)
{
    setE2PByte(DatasUARTFlagsAdr, choiceToBits(getE2PByte(DatasUARTFlagsAdr), uartHoroNoBit, uartHoroEndBit, value));
}

TChoice_No_Start_End TVorloE2P::datasUARTAdr()
{
    return choiceFromBits(getE2PByte(DatasUARTFlagsAdr), uartAdrNoBit, uartAdrEndBit);
}

void TVorloE2P::setDatasUARTAdr(TChoice_No_Start_End value)
{
    setE2PByte(DatasUARTFlagsAdr, choiceToBits(getE2PByte(DatasUARTFlagsAdr), uartAdrNoBit, uartAdrEndBit, value));
}

bool TVorloE2P::datasUARTAdrWithCRLF() { return !getE2PMask(DatasUARTFlagsAdr, uartAdrNoCRLFBit); }
void TVorloE2P::setDatasUARTAdrWithCRLF(bool value) { setE2PMask(DatasUARTFlagsAdr, uartAdrNoCRLFBit, !value); }

quint32 TVorloE2P::datasUARTValids() { return getE2PCardinal(DatasUARTValidsAdr); }
void TVorloE2P::setDatasUARTValids(quint32 value) { setE2PCardinal(DatasUARTValidsAdr, value); }

static bool isUARTSubAddress(int n, int k)
{
    return n >= 0 && n < IdentCount && k >= 0 && k < IdentSubAddresses;
}

bool TVorloE2P::getDatasUARTValid(int n, int k)
{
    return isUARTSubAddress(n, k) && (datasUARTValids() & (1u << (4 * n + k))) != 0;
}

void TVorloE2P::setDatasUARTValid(int n, int k, bool value)
{
    if (!isUARTSubAddress(n, k))
        return;
    const quint32 bit = 1u << (4 * n + k);
    const quint32 v = datasUARTValids();
    setDatasUARTValids(value ? (v | bit) : (v & ~bit));
}

// --- Relay and cradle ------------------------------------------------------------------

quint8 TVorloE2P::nbreCoupsRel() { return getE2PByte(NbreCoupsRelAdr); }
void TVorloE2P::setNbreCoupsRel(quint8 value) { setE2PByte(NbreCoupsRelAdr, value); }
quint8 TVorloE2P::dureeRel() { return getE2PByte(DureeRelAdr); }
void TVorloE2P::setDureeRel(quint8 value) { setE2PByte(DureeRelAdr, value); }
quint8 TVorloE2P::interRel() { return getE2PByte(InterRelAdr); }
void TVorloE2P::setInterRel(quint8 value) { setE2PByte(InterRelAdr, value); }

// Signalling on the cradle, four bytes at P:
//   P    bits 0-5 area marker (kept); bit 6 sound valid; bit 7 any setting valid
//   P+1  bit 0 backlight valid, 1 vibrator valid, 2 LEDs valid, 3 sound level
//        valid, 4 top LED, 5 bottom LED, 6 vibrator, 7 vibrator before sound
//   P+2  melody
//   P+3  bits 0-3 5 - volume, bit 4 decoding off, bit 5 backlight, bit 6 data
//        network signalling (modeVorlo3 models only)
// The ATXMega pagers keep it elsewhere: there the read leaves the record as
// the caller gave it and the write does nothing.
void TVorloE2P::signalingModeOnCradle(TvorloWPsSignalingModeParams &params)
{
    if (softModeCPUs[modelNo()] == CPU_ATXMega)
        return;
    const E2PAddress p = CradleSignalAdr;
    const quint8 b0 = getE2PByte(p);
    const quint8 b1 = getE2PByte(p + 1);
    const quint8 b3 = getE2PByte(p + 3);
    params.soundValid = (b0 & cradleSoundValidBit) != 0;
    params.backlightValid = (b1 & 0x01) != 0;
    params.vibreurValid = (b1 & 0x02) != 0;
    params.ledsValid = (b1 & 0x04) != 0;
    params.soundLevelValid = (b1 & 0x08) != 0;
    params.topLed = (b1 & 0x10) != 0;
    params.bottomLed = (b1 & 0x20) != 0;
    params.vibreur = (b1 & 0x40) != 0;
    params.vibreurBeforeSound = (b1 & 0x80) != 0;
    params.music = getE2PByte(p + 2);
    params.volume = fromStoredLevel(b3 & cradleVolumeMask);
    params.decodValid = (b3 & cradleNoDecodBit) == 0;
    params.backlight = (b3 & cradleBacklightBit) != 0;
    params.GPRSsignalisation = modeE2P() == modeVorlo3 && (b3 & cradleGPRSBit) != 0;
}

void TVorloE2P::setSignalingModeOnCradle(const TvorloWPsSignalingModeParams &params)
{
    if (softModeCPUs[modelNo()] == CPU_ATXMega)
        return;
    const E2PAddress p = CradleSignalAdr;
    const bool anyValid = params.soundValid || params.backlightValid || params.vibreurValid || params.ledsValid
                          || params.soundLevelValid;
    quint8 b0 = getE2PByte(p) & cradleMarkerBits;
    b0 = withBits(b0, cradleSoundValidBit, params.soundValid);
    b0 = withBits(b0, cradleAnyValidBit, anyValid);
    quint8 b1 = 0;
    b1 = withBits(b1, 0x01, params.backlightValid);
    b1 = withBits(b1, 0x02, params.vibreurValid);
    b1 = withBits(b1, 0x04, params.ledsValid);
    b1 = withBits(b1, 0x08, params.soundLevelValid);
    b1 = withBits(b1, 0x10, params.topLed);
    b1 = withBits(b1, 0x20, params.bottomLed);
    b1 = withBits(b1, 0x40, params.vibreur);
    b1 = withBits(b1, 0x80, params.vibreurBeforeSound);
    quint8 b3 = toStoredLevel(params.volume) & cradleVolumeMask;
    b3 = withBits(b3, cradleNoDecodBit, !params.decodValid);
    b3 = withBits(b3, cradleBacklightBit, params.backlight);
    b3 = withBits(b3, cradleGPRSBit, modeE2P() == modeVorlo3 && params.GPRSsignalisation);
    setE2PByte(p, b0);
    setE2PByte(p + 1, b1);
    setE2PByte(p + 2, params.music);
    setE2PByte(p + 3, b3);
}
