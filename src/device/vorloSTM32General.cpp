// STM32 layout: receiver, display and texts, quiet periods, keys and the
// packed signalling modes, logos, serial output, musics, availability and
// status menus, screen code, technical password and over-the-air texts.
#include "device/vorloSTM32.h"

#include "device/utils.h"
#include "device/vorloSTM32Map.h"

#include <algorithm>
#include <cctype>

namespace map = jov::stm32map;

namespace {

// Logo marks: 18 or 170 mean the logo is in the memory.
constexpr quint8 logoPresent = 18, logoPresentToo = 170, logoAbsent = 82;

// Menu byte +2 and option bytes of the flag areas.
constexpr E2PAddress menuByte2 = map::menuFlags + 2;
// The flag areas below are read with getE2PMask, which takes a mask (1, 2, 32, 64), while bitAt
// and setBitAt take a bit number (0 to 7). Mixing the two up still compiles but touches another
// bit.
constexpr E2PAddress optionsByte0 = map::optionsFlags, optionsByte2 = map::optionsFlags + 2;

// Serial output: a 2-bit choice of none, before or after (bit 0 = none, bit 1
// = after).
TChoice_No_Start_End choiceFromTwoBits(quint16 bits)
{
    // Bit 0 is tested first and wins over bit 1: 0 gives choiceStart, 1 gives choiceNo, 2 gives
    // choiceEnd and 3 gives choiceNo again. Higher bits are ignored, so callers may pass a shifted
    // word without masking it.
    if (bits & 1)
        return choiceNo;
    return bits & 2 ? choiceEnd : choiceStart;
}

// Inverse of choiceFromTwoBits for the three choices; choiceStart is the one without a bit. The
// pattern 3 is never produced, so a stored 3, read as choiceNo and written back, becomes 1.
quint16 bitsFromChoice(TChoice_No_Start_End choice)
{
    // The result stays within 0 to 2, which lets callers shift it into their own field without
    // touching the neighbouring bits.
    return quint16((choice == choiceNo ? 1 : 0) | (choice == choiceEnd ? 2 : 0));
}

// Control bytes that a serial-output text may carry as "\xNN" escapes.
bool isUartControl(int b) { return (b >= 1 && b <= 13) || b == 21 || b == 27; }

} // namespace

// --- receiver, display and texts --------------------------------------------

QByteArray TvorloVeskIotSTM32_1024kE2P::startText() { return getE2PRawText(map::startText, map::startTextLen); }
void TvorloVeskIotSTM32_1024kE2P::setStartText(const QByteArray &value)
{
    setE2PRawText(map::startText, map::startTextLen, value);
}
QByteArray TvorloVeskIotSTM32_1024kE2P::userName() { return getE2PRawText(map::userName, map::userNameLen); }
void TvorloVeskIotSTM32_1024kE2P::setUserName(const QByteArray &value)
{
    setE2PRawText(map::userName, map::userNameLen, value);
}

// The second start text is kept as 20 raw bytes, zero bytes included.
QByteArray TvorloVeskIotSTM32_1024kE2P::startText2()
{
    // The result has the full fixed length whatever the memory holds, so callers must not take its
    // size as the length of the visible text.
    QByteArray text(map::startText2Len, '\0');
    for (int i = 0; i < int(map::startText2Len); ++i)
        text[i] = char(getE2PByte(map::startText2 + i));
    return text;
}

void TvorloVeskIotSTM32_1024kE2P::setStartText2(const QByteArray &value)
{
    // The whole field is cleared first, because the loop below writes only the bytes that were
    // given; without this a shorter text would keep the tail of the previous one.
    fillE2P(map::startText2, map::startText2Len, 0);
    // A longer value is cut at the field length, so it cannot run into the settings behind it. A
    // value of 5 bytes leaves 15 zero bytes after it.
    for (int i = 0; i < std::min<int>(value.size(), map::startText2Len); ++i)
        setE2PByte(map::startText2 + i, quint8(value[i]));
}

// POCSAG receiver byte: bit 0 inverted polarity, bits 1-2 baud rate, bit 6
// US, bit 7 CH.
bool TvorloVeskIotSTM32_1024kE2P::POCSAGInvPolarity()
{
    // fullOrButton yields the address to use out of the two passed. Every accessor of this byte
    // has to pass the same pair, or a value would be written in one place and read from another.
    return bitAt(fullOrButton(map::pocsagBits, map::pocsagBitsButton), 0);
}
void TvorloVeskIotSTM32_1024kE2P::setPOCSAGInvPolarity(bool value)
{
    setBitAt(fullOrButton(map::pocsagBits, map::pocsagBitsButton), 0, value);
}

quint8 TvorloVeskIotSTM32_1024kE2P::POCSAGBaudrate()
{
    const E2PAddress adr = fullOrButton(map::pocsagBits, map::pocsagBitsButton);
    // Bit 1 has priority: with both bits set the result is 1, and with neither it is 0.
    if (bitAt(adr, 1))
        return 1;
    return bitAt(adr, 2) ? 2 : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setPOCSAGBaudrate(quint8 value)
{
    const E2PAddress adr = fullOrButton(map::pocsagBits, map::pocsagBitsButton);
    // Both bits are written on each call, so the previous rate never lingers. Going from 1 to 2
    // must clear bit 1, as the getter would otherwise go on answering 1. A value other than 1 or 2
    // clears both bits and reads back as 0.
    setBitAt(adr, 1, value == 1);
    setBitAt(adr, 2, value == 2);
}

bool TvorloVeskIotSTM32_1024kE2P::US_POCSAG() { return bitAt(fullOrButton(map::pocsagBits, map::pocsagBitsButton), 6); }
void TvorloVeskIotSTM32_1024kE2P::setUS_POCSAG(bool value)
{
    setBitAt(fullOrButton(map::pocsagBits, map::pocsagBitsButton), 6, value);
}
bool TvorloVeskIotSTM32_1024kE2P::CH_POCSAG() { return bitAt(fullOrButton(map::pocsagBits, map::pocsagBitsButton), 7); }
void TvorloVeskIotSTM32_1024kE2P::setCH_POCSAG(bool value)
{
    setBitAt(fullOrButton(map::pocsagBits, map::pocsagBitsButton), 7, value);
}

// The one-byte settings from here to interRel are copied as they are, with no range or model
// check; keeping a value within its limits is up to the caller.
quint8 TvorloVeskIotSTM32_1024kE2P::contraste() { return getE2PByte(map::contraste); }
void TvorloVeskIotSTM32_1024kE2P::setContraste(quint8 value) { setE2PByte(map::contraste, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::langue() { return getE2PByte(map::langue); }
void TvorloVeskIotSTM32_1024kE2P::setLangue(quint8 value) { setE2PByte(map::langue, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::dureeAlerte() { return getE2PByte(map::dureeAlerte); }
void TvorloVeskIotSTM32_1024kE2P::setDureeAlerte(quint8 value) { setE2PByte(map::dureeAlerte, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::nbreUnreadMsgSignal() { return getE2PByte(map::nbreUnreadMsgSignal); }
void TvorloVeskIotSTM32_1024kE2P::setNbreUnreadMsgSignal(quint8 value)
{
    setE2PByte(map::nbreUnreadMsgSignal, value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::unreadMsgSignal() { return getE2PByte(map::unreadMsgSignal); }
void TvorloVeskIotSTM32_1024kE2P::setUnreadMsgSignal(quint8 value) { setE2PByte(map::unreadMsgSignal, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::dureeVibreurBeforeSon() { return getE2PByte(map::dureeVibreurBeforeSon); }
void TvorloVeskIotSTM32_1024kE2P::setDureeVibreurBeforeSon(quint8 value)
{
    setE2PByte(map::dureeVibreurBeforeSon, value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::nbreCoupsRel() { return getE2PByte(map::nbreCoupsRel); }
void TvorloVeskIotSTM32_1024kE2P::setNbreCoupsRel(quint8 value) { setE2PByte(map::nbreCoupsRel, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::dureeRel() { return getE2PByte(map::dureeRel); }
void TvorloVeskIotSTM32_1024kE2P::setDureeRel(quint8 value) { setE2PByte(map::dureeRel, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::interRel() { return getE2PByte(map::interRel); }
void TvorloVeskIotSTM32_1024kE2P::setInterRel(quint8 value) { setE2PByte(map::interRel, value); }

// Quiet periods: minutes at the address, hours at the next byte.
namespace {
HourOfDay hourAt(const TvorloVeskIotSTM32_1024kE2P &image, E2PAddress adr)
{
    // The hours come first in the structure but second in memory, hence the swapped order: the
    // bytes 30, 22 at adr and adr + 1 give 22:30.
    return HourOfDay{image.getE2PByte(adr + 1), image.getE2PByte(adr)};
}
void setHourAt(TvorloVeskIotSTM32_1024kE2P &image, E2PAddress adr, const HourOfDay &value)
{
    // Mirrors hourAt, minutes first. Neither function checks the range, so whatever hour or minute
    // is in the bytes or in the value passes through unchanged.
    image.setE2PByte(adr, value.minutes);
    image.setE2PByte(adr + 1, value.hours);
}
} // namespace

HourOfDay TvorloVeskIotSTM32_1024kE2P::noLowBattStart() { return hourAt(*this, map::noLowBattStart); }
void TvorloVeskIotSTM32_1024kE2P::setNoLowBattStart(const HourOfDay &value) { setHourAt(*this, map::noLowBattStart, value); }
HourOfDay TvorloVeskIotSTM32_1024kE2P::noLowBattStop() { return hourAt(*this, map::noLowBattStop); }
void TvorloVeskIotSTM32_1024kE2P::setNoLowBattStop(const HourOfDay &value) { setHourAt(*this, map::noLowBattStop, value); }
HourOfDay TvorloVeskIotSTM32_1024kE2P::noSoundStart() { return hourAt(*this, map::noSoundStart); }
void TvorloVeskIotSTM32_1024kE2P::setNoSoundStart(const HourOfDay &value) { setHourAt(*this, map::noSoundStart, value); }
HourOfDay TvorloVeskIotSTM32_1024kE2P::noSoundStop() { return hourAt(*this, map::noSoundStop); }
void TvorloVeskIotSTM32_1024kE2P::setNoSoundStop(const HourOfDay &value) { setHourAt(*this, map::noSoundStop, value); }

quint8 TvorloVeskIotSTM32_1024kE2P::zoom() { return getE2PByte(map::zoom); }
void TvorloVeskIotSTM32_1024kE2P::setZoom(quint8 value) { setE2PByte(map::zoom, value); }

QByteArray TvorloVeskIotSTM32_1024kE2P::getPredefMsg(int index)
{
    // Messages lie back to back, predefMsgLen bytes apart, so an index outside the table would
    // address foreign settings. It reads as an empty text here and is ignored by the setter.
    if (index < 0 || index >= int(map::predefMsgCount))
        return {};
    return getE2PPagerText(map::predefMsg + map::predefMsgLen * index, map::predefMsgLen);
}

void TvorloVeskIotSTM32_1024kE2P::setPredefMsg(int index, const QByteArray &value)
{
    if (index >= 0 && index < int(map::predefMsgCount))
        setE2PPagerText(map::predefMsg + map::predefMsgLen * index, map::predefMsgLen, value);
}

quint32 TvorloVeskIotSTM32_1024kE2P::frequenceSynthetiseur()
{
    // The same pair of addresses has to be used in the setter below; the frequency is passed
    // through unscaled in both directions.
    return getE2PCardinal(fullOrButton(map::frequence, map::frequenceButton));
}
void TvorloVeskIotSTM32_1024kE2P::setFrequenceSynthetiseur(quint32 value)
{
    setE2PCardinal(fullOrButton(map::frequence, map::frequenceButton), value);
}

quint16 TvorloVeskIotSTM32_1024kE2P::tempoRetourEnVeille() { return getE2PWord(map::tempoRetourEnVeille); }
void TvorloVeskIotSTM32_1024kE2P::setTempoRetourEnVeille(quint16 value) { setE2PWord(map::tempoRetourEnVeille, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::dureeSonBas() { return getE2PByte(map::dureeSonBas); }
void TvorloVeskIotSTM32_1024kE2P::setDureeSonBas(quint8 value) { setE2PByte(map::dureeSonBas, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::POCSAGErrorsLimit() { return getE2PByte(map::pocsagErrorsLimit); }
void TvorloVeskIotSTM32_1024kE2P::setPOCSAGErrorsLimit(quint8 value) { setE2PByte(map::pocsagErrorsLimit, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::POCSAGCompErrors() { return getE2PByte(map::pocsagCompErrors); }
void TvorloVeskIotSTM32_1024kE2P::setPOCSAGCompErrors(quint8 value) { setE2PByte(map::pocsagCompErrors, value); }

// Low four bits the value, high four bits the marker 5; a byte without its
// marker or with the value 0 is repaired to the value 1.
quint8 TvorloVeskIotSTM32_1024kE2P::POCSAGPercentErrorsLimit()
{
    // This getter can change the memory image. The value is worked out first by the const function
    // below, and the byte is repaired afterwards; code that must not modify the image has to call
    // POCSAGPercentErrorsCode instead.
    const quint8 code = POCSAGPercentErrorsCode();
    // The comparison fails only for a byte that was judged invalid, and the code is then 1, so
    // writing 0x51 agrees with the value returned. 0x53 gives 3 and stays; 0x73 and 0x50 both give
    // 1 and are replaced by 0x51.
    if (getE2PByte(map::pocsagPercentErrors) != (0x50 | code))
        setE2PByte(map::pocsagPercentErrors, 0x51);
    return code;
}

quint8 TvorloVeskIotSTM32_1024kE2P::POCSAGPercentErrorsCode() const
{
    const quint8 b = getE2PByte(map::pocsagPercentErrors);
    // The condition covers both tests joined by the "or": a zero value or a wrong marker gives 1,
    // otherwise the low four bits are returned. The result is therefore between 1 and 15.
    return (b & 0x0F) == 0 || (b >> 4) != 5 ? 1 : b & 0x0F;
}

void TvorloVeskIotSTM32_1024kE2P::setPOCSAGPercentErrorsLimit(quint8 value)
{
    // Only the low four bits of the value are kept, and the marker is added, so the getter accepts
    // the byte without a repair. 3 is stored as 0x53; 18 (0x12) is stored as 0x52 and reads back
    // as 2; 0 and 16 both become 0x51.
    setE2PByte(map::pocsagPercentErrors, (value & 0x0F) == 0 ? 0x51 : quint8(0x50 | (value & 0x0F)));
}

quint16 TvorloVeskIotSTM32_1024kE2P::inhibitDoublon() { return getE2PWord(map::inhibitDoublon); }
void TvorloVeskIotSTM32_1024kE2P::setInhibitDoublon(quint16 value) { setE2PWord(map::inhibitDoublon, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::lowBattAlert() { return getE2PByte(map::lowBattAlert); }
void TvorloVeskIotSTM32_1024kE2P::setLowBattAlert(quint8 value) { setE2PByte(map::lowBattAlert, value); }

bool TvorloVeskIotSTM32_1024kE2P::autoRotationDisplay() { return getE2PMask(optionsByte2, 2); }
void TvorloVeskIotSTM32_1024kE2P::setAutoRotationDisplay(bool value) { setE2PMask(optionsByte2, 2, value); }
bool TvorloVeskIotSTM32_1024kE2P::NoSOundOnCradle() { return getE2PMask(optionsByte2, 1); }
void TvorloVeskIotSTM32_1024kE2P::setNoSOundOnCradle(bool value) { setE2PMask(optionsByte2, 1, value); }
bool TvorloVeskIotSTM32_1024kE2P::viewRSSIonMsg() { return getE2PMask(optionsByte0, 64); }
void TvorloVeskIotSTM32_1024kE2P::setViewRSSIonMsg(bool value) { setE2PMask(optionsByte0, 64, value); }
bool TvorloVeskIotSTM32_1024kE2P::validationMenuTechGPS() { return getE2PMask(menuByte2, 32); }
void TvorloVeskIotSTM32_1024kE2P::setValidationMenuTechGPS(bool value) { setE2PMask(menuByte2, 32, value); }

TChSpacing TvorloVeskIotSTM32_1024kE2P::chSpacing()
{
    // Models outside the list report the 12.5 spacing without the memory being read, and the
    // setter does nothing for them.
    if (!inModels(chSpacingModels))
        return chSP12_5;
    const quint8 b = getE2PByte(fullOrButton(map::chSpacing, map::chSpacingButton));
    // The stored byte is the enumerator value itself. Only the two other spacings need to be
    // recognised; any further byte value falls back to chSP12_5, so the result is always a valid
    // enumerator.
    return b == chSP20 || b == chSP25 ? TChSpacing(b) : chSP12_5;
}

void TvorloVeskIotSTM32_1024kE2P::setChSpacing(TChSpacing value)
{
    // The enumerator value goes to memory as it is, so renumbering TChSpacing would change the
    // meaning of images already written.
    if (inModels(chSpacingModels))
        setE2PByte(fullOrButton(map::chSpacing, map::chSpacingButton), quint8(value));
}

quint8 TvorloVeskIotSTM32_1024kE2P::getCradleBacklight(int index)
{
    // There are three consecutive bytes, index 0 to 2. Another index reads as 0 and is ignored
    // when writing.
    return index >= 0 && index < 3 ? getE2PByte(map::cradleBacklight + index) : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setCradleBacklight(int index, quint8 value)
{
    if (index >= 0 && index < 3)
        setE2PByte(map::cradleBacklight + index, value);
}

// Flag byte 2675: bit 0 message inhibition, bit 1 pre-alert vibrator, bits
// 2 (blue), 4 (red), 3 (green) low-battery colour, bit 5 delete on the
// cradle, bit 6 SOS LED.
bool TvorloVeskIotSTM32_1024kE2P::TXmsgInhibition()
{
    return !inModels(stm32LiteModels) && bitAt(map::flagByte2675, 0);
}
void TvorloVeskIotSTM32_1024kE2P::setTXmsgInhibition(bool value)
{
    // On the lite models the bit is still written, but as 0, so passing true there clears it. The
    // two other model-bound setters of this byte, for bits 5 and 6, leave the bit as it is
    // instead.
    setBitAt(map::flagByte2675, 0, value && !inModels(stm32LiteModels));
}
// The three numbers are bit positions in the order blue, red, green, which is why 4 stands before
// 3. The setter must pass them in the same order, or red and green would change places.
TBacklight TvorloVeskIotSTM32_1024kE2P::lowBattBackLightColor() { return colourAt(map::flagByte2675, 2, 4, 3); }
void TvorloVeskIotSTM32_1024kE2P::setLowBattBackLightColor(TBacklight value)
{
    setColourAt(map::flagByte2675, 2, 4, 3, value);
}
bool TvorloVeskIotSTM32_1024kE2P::delAllMsgByCradleOff()
{
    // Outside the listed models the bit is reported as false whatever it holds, and the setter
    // leaves it untouched.
    return inModels(chSpacingModels) && bitAt(map::flagByte2675, 5);
}
void TvorloVeskIotSTM32_1024kE2P::setDelAllMsgByCradleOff(bool value)
{
    if (inModels(chSpacingModels))
        setBitAt(map::flagByte2675, 5, value);
}
bool TvorloVeskIotSTM32_1024kE2P::SOSLed() { return modelNo() == SMVorloIOT && bitAt(map::flagByte2675, 6); }
void TvorloVeskIotSTM32_1024kE2P::setSOSLed(bool value)
{
    if (modelNo() == SMVorloIOT)
        setBitAt(map::flagByte2675, 6, value);
}

bool TvorloVeskIotSTM32_1024kE2P::POCSAG_BCH1errorNetwork()
{
    // Reading is tied to one model list and writing to another. A model that is in only one of
    // them may ignore a write or fail to show it, so the two lists must not be taken as
    // interchangeable.
    return inModels(bch1StoredModels) && bitAt(map::flagByte14258, 1);
}
void TvorloVeskIotSTM32_1024kE2P::setPOCSAG_BCH1errorNetwork(bool value)
{
    if (inModels(stm32Bch1WriteModels))
        setBitAt(map::flagByte14258, 1, value);
}
bool TvorloVeskIotSTM32_1024kE2P::PocsagACKwithMsg() { return bitAt(map::flagByte14258, 3); }
void TvorloVeskIotSTM32_1024kE2P::setPocsagACKwithMsg(bool value) { setBitAt(map::flagByte14258, 3, value); }

// Screen code digits 1 to 6 (0 = none).
quint8 TvorloVeskIotSTM32_1024kE2P::getScreenCode(int index)
{
    if (index < 0 || index >= int(map::screenCodeLen))
        return 0;
    const quint8 digit = getE2PByte(map::screenCode + index);
    // A byte above 6, such as 0xFF, is read as 0 and so counts as no digit; callers can rely on
    // the range 0 to 6.
    return digit <= 6 ? digit : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setScreenCode(int index, quint8 value)
{
    // The same limit applies on writing: a 7 is stored as 0, which removes the digit at this
    // position rather than keeping the old one.
    if (index >= 0 && index < int(map::screenCodeLen))
        setE2PByte(map::screenCode + index, value <= 6 ? value : 0);
}

QByteArray TvorloVeskIotSTM32_1024kE2P::TechnicalPassWord()
{
    return getE2PRawText(map::technicalPassWord, map::technicalPassWordLen);
}
void TvorloVeskIotSTM32_1024kE2P::setTechnicalPassWord(const QByteArray &value)
{
    setE2PRawText(map::technicalPassWord, map::technicalPassWordLen, value);
}

// Technical-menu flags, byte 18163.
bool TvorloVeskIotSTM32_1024kE2P::validationMenuTechLora() { return bitAt(map::menuTechFlags, 0); }
void TvorloVeskIotSTM32_1024kE2P::setValidationMenuTechLora(bool value) { setBitAt(map::menuTechFlags, 0, value); }
bool TvorloVeskIotSTM32_1024kE2P::validationMenuTechBluetooth() { return bitAt(map::menuTechFlags, 1); }
void TvorloVeskIotSTM32_1024kE2P::setValidationMenuTechBluetooth(bool value) { setBitAt(map::menuTechFlags, 1, value); }
bool TvorloVeskIotSTM32_1024kE2P::validationMenuTechAcc() { return bitAt(map::menuTechFlags, 2); }
void TvorloVeskIotSTM32_1024kE2P::setValidationMenuTechAcc(bool value) { setBitAt(map::menuTechFlags, 2, value); }
bool TvorloVeskIotSTM32_1024kE2P::validationMenuTechPocsagSlot() { return bitAt(map::menuTechFlags, 3); }
void TvorloVeskIotSTM32_1024kE2P::setValidationMenuTechPocsagSlot(bool value) { setBitAt(map::menuTechFlags, 3, value); }
bool TvorloVeskIotSTM32_1024kE2P::validationMenuTechOutBox() { return bitAt(map::menuTechFlags, 4); }
void TvorloVeskIotSTM32_1024kE2P::setValidationMenuTechOutBox(bool value) { setBitAt(map::menuTechFlags, 4, value); }
bool TvorloVeskIotSTM32_1024kE2P::validationMenuUnreadMsg()
{
    // Bits 5 and 6 of this byte depend on the model, unlike bits 0 to 4. On other models the
    // getter answers false and the setter leaves the stored bit alone.
    return modelNo() == SMVorloliteFlex && bitAt(map::menuTechFlags, 5);
}
void TvorloVeskIotSTM32_1024kE2P::setValidationMenuUnreadMsg(bool value)
{
    if (modelNo() == SMVorloliteFlex)
        setBitAt(map::menuTechFlags, 5, value);
}
bool TvorloVeskIotSTM32_1024kE2P::validationMenuOutOfRange()
{
    return inModels(chSpacingModels) && bitAt(map::menuTechFlags, 6);
}
void TvorloVeskIotSTM32_1024kE2P::setValidationMenuOutOfRange(bool value)
{
    if (inModels(chSpacingModels))
        setBitAt(map::menuTechFlags, 6, value);
}

quint8 TvorloVeskIotSTM32_1024kE2P::timeZoneMn()
{
    // An address of 0 means there is no such setting for the current image. The test is needed in
    // both directions: without it the setter would overwrite byte 0 of the memory.
    const E2PAddress adr = getTimeZoneMnAdr();
    return adr != 0 ? getE2PByte(adr) : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setTimeZoneMn(quint8 value)
{
    if (const E2PAddress adr = getTimeZoneMnAdr(); adr != 0)
        setE2PByte(adr, value);
}

// --- logos -------------------------------------------------------------------

bool TvorloVeskIotSTM32_1024kE2P::hasLogoInEEPROM()
{
    // Both marks count as present, and every other value, not just 82, counts as absent.
    const quint8 mark = getE2PByte(map::logoMark);
    return mark == logoPresent || mark == logoPresentToo;
}
void TvorloVeskIotSTM32_1024kE2P::setHasLogoInEEPROM(bool value)
{
    // Only the mark is changed, not the logo data. Setting true always writes 18, so a mark of 170
    // does not survive being read and set again.
    setE2PByte(map::logoMark, value ? logoPresent : logoAbsent);
}
bool TvorloVeskIotSTM32_1024kE2P::hasLogo2InEEPROM()
{
    const quint8 mark = getE2PByte(map::logo2Mark);
    return mark == logoPresent || mark == logoPresentToo;
}
void TvorloVeskIotSTM32_1024kE2P::setHasLogo2InEEPROM(bool value)
{
    // Works like the first logo but on its own mark, so the two logos can be switched
    // independently.
    setE2PByte(map::logo2Mark, value ? logoPresent : logoAbsent);
}

// --- keys and signalling modes ------------------------------------------------

TVorloKeyParams TvorloVeskIotSTM32_1024kE2P::getKeyParams(int key)
{
    // The record starts zeroed, so a key outside the table yields function 0 and three zero data
    // bytes.
    TVorloKeyParams params{};
    if (key < 0 || key >= int(map::keyCount))
        return params;
    // Each key takes four bytes: the function, then its three data bytes. Key 2 starts 8 bytes
    // after the table, with its data at offsets 9 to 11.
    const E2PAddress adr = map::keyParams + 4 * key;
    params.fct = getE2PByte(adr);
    for (int i = 0; i < 3; ++i)
        params.datas[i] = getE2PByte(adr + 1 + i);
    return params;
}

void TvorloVeskIotSTM32_1024kE2P::setKeyParams(int key, const TVorloKeyParams &value)
{
    // The bounds check keeps a wrong key number from writing into whatever lies next to the table.
    if (key < 0 || key >= int(map::keyCount))
        return;
    const E2PAddress adr = map::keyParams + 4 * key;
    setE2PByte(adr, value.fct);
    for (int i = 0; i < 3; ++i)
        setE2PByte(adr + 1 + i, value.datas[i]);
}

quint16 TvorloVeskIotSTM32_1024kE2P::getKbdLongTempo(int key)
{
    // The long-press times are a separate table of one word per key, hence the step of 2 here
    // against 4 for the key parameters. Both tables are indexed by the same key number.
    return key >= 0 && key < int(map::keyCount) ? getE2PWord(map::kbdLongTempo + 2 * key) : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setKbdLongTempo(int key, quint16 value)
{
    if (key >= 0 && key < int(map::keyCount))
        setE2PWord(map::kbdLongTempo + 2 * key, value);
}

// The three modes share one record format and differ only in their base address. The packing is
// done in readSignalingMode and writeSignalingMode, so a change there affects all three at once.
TsignalisationParams TvorloVeskIotSTM32_1024kE2P::discretModeSignal() { return readSignalingMode(map::discretMode); }
void TvorloVeskIotSTM32_1024kE2P::setDiscretModeSignal(const TsignalisationParams &value)
{
    writeSignalingMode(map::discretMode, value);
}
TsignalisationParams TvorloVeskIotSTM32_1024kE2P::loudModeSignal() { return readSignalingMode(map::loudMode); }
void TvorloVeskIotSTM32_1024kE2P::setLoudModeSignal(const TsignalisationParams &value)
{
    writeSignalingMode(map::loudMode, value);
}
TsignalisationParams TvorloVeskIotSTM32_1024kE2P::cradleModeSignal() { return readSignalingMode(map::cradleMode); }
void TvorloVeskIotSTM32_1024kE2P::setCradleModeSignal(const TsignalisationParams &value)
{
    writeSignalingMode(map::cradleMode, value);
}

// The cradle signalling of the older pagers is the cradle mode record here.
void TvorloVeskIotSTM32_1024kE2P::signalingModeOnCradle(TvorloWPsSignalingModeParams &) {}
// Both functions are empty. The getter hands back the caller's record unchanged, so it holds only
// what the caller put in it, and the setter drops its value.
void TvorloVeskIotSTM32_1024kE2P::setSignalingModeOnCradle(const TvorloWPsSignalingModeParams &) {}

// --- serial output -------------------------------------------------------------
// Byte 2730 packs the framing as in the older layouts: bits 0-3 speed code,
// bit 4 seven data bits, bit 5 two stop bits, bits 6-7 parity.

quint8 TvorloVeskIotSTM32_1024kE2P::datasUARTParams() { return getE2PByte(map::uartParams); }
void TvorloVeskIotSTM32_1024kE2P::setDatasUARTParams(quint8 value) { setE2PByte(map::uartParams, value); }

// Framing texts of 10 bytes: control bytes 1 to 13, 21 and 27 are shown as
// "\x01".."\x0D", "\x15", "\x1B"; other bytes below 32 are skipped; 0 and
// 255 end the text.
QByteArray TvorloVeskIotSTM32_1024kE2P::getDatasUARTText(int index)
{
    QByteArray text;
    // There are five texts, index 0 to 4, stored uartTextLen bytes apart.
    if (index < 0 || index > 4)
        return text;
    const E2PAddress adr = map::uartTexts + map::uartTextLen * index;
    for (int i = 0; i < int(map::uartTextLen); ++i) {
        const quint8 b = getE2PByte(adr + i);
        // The text also ends after uartTextLen bytes, so a field that is completely filled needs
        // no end byte.
        if (b == 0x00 || b == 0xFF)
            break;
        // The digits are padded to two and put in upper case, while the "x" stays lower case
        // because it is added separately: 5 gives "\x05" and 27 gives "\x1B". One stored byte can
        // thus become four characters, and a full field up to 40.
        if (isUartControl(b))
            text += QByteArray("\\x") + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
        else if (b >= 32)
            text.append(char(b));
    }
    return text;
}

void TvorloVeskIotSTM32_1024kE2P::setDatasUARTText(int index, const QByteArray &value)
{
    if (index < 0 || index > 4)
        return;
    // The value is decoded completely before anything is stored, so that the field length is
    // applied to bytes and not to the characters of the escapes.
    QByteArray bytes;
    for (int i = 0; i < value.size(); ++i) {
        // The size test makes sure that all four characters of an escape exist before they are
        // read; an unfinished "\x0" at the end is taken as plain text. A capital "X" is accepted
        // too, although the getter always shows a small one.
        if (value[i] == '\\' && i + 3 < value.size() && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
            const int hi = hexDigit(value[i + 2]), lo = hexDigit(value[i + 3]);
            // Only the control bytes that the getter shows as escapes are decoded. "\x0D" becomes
            // the single byte 13, while "\x41" or an escape with a wrong digit stays as literal
            // characters.
            if (hi >= 0 && lo >= 0 && isUartControl(hi * 16 + lo)) {
                bytes.append(char(hi * 16 + lo));
                // Together with the loop's own step this passes over all four characters of the
                // escape.
                i += 3;
                continue;
            }
        }
        // Everything else is stored as given. A raw byte 0 or 255 in the value will therefore end
        // the text when it is read back, and what follows it will not be shown.
        bytes.append(value[i]);
    }
    const E2PAddress adr = map::uartTexts + map::uartTextLen * index;
    // Clearing the field first gives a short text its end byte and removes the remains of a longer
    // one. "AB\x0D" has six characters but fills three bytes, followed by seven zeros.
    fillE2P(adr, map::uartTextLen, 0);
    for (int i = 0; i < std::min<int>(bytes.size(), map::uartTextLen); ++i)
        setE2PByte(adr + i, quint8(bytes[i]));
}

quint8 TvorloVeskIotSTM32_1024kE2P::datasUARTMiniSize() { return getE2PByte(map::uartMiniSize); }
void TvorloVeskIotSTM32_1024kE2P::setDatasUARTMiniSize(quint8 value) { setE2PByte(map::uartMiniSize, value); }
quint16 TvorloVeskIotSTM32_1024kE2P::datasUARTFlags() { return getE2PWord(map::uartFlags); }
void TvorloVeskIotSTM32_1024kE2P::setDatasUARTFlags(quint16 value) { setE2PWord(map::uartFlags, value); }

TChoice_No_Start_End TvorloVeskIotSTM32_1024kE2P::datasUARTHoro() { return choiceFromTwoBits(getE2PWord(map::uartFlags)); }
void TvorloVeskIotSTM32_1024kE2P::setDatasUARTHoro(TChoice_No_Start_End value)
{
    // Only bits 0 and 1 are replaced, since the other bits of the word belong to other options.
    // With 0x15 stored, choiceEnd gives 0x14 | 2 = 0x16.
    setE2PWord(map::uartFlags, quint16((getE2PWord(map::uartFlags) & ~3u) | bitsFromChoice(value)));
}
TChoice_No_Start_End TvorloVeskIotSTM32_1024kE2P::datasUARTAdr()
{
    // The address choice uses the same two-bit code, two places higher, so the word is shifted
    // before decoding.
    return choiceFromTwoBits(getE2PWord(map::uartFlags) >> 2);
}
void TvorloVeskIotSTM32_1024kE2P::setDatasUARTAdr(TChoice_No_Start_End value)
{
    // The mask 12 covers bits 2 and 3. With 0x16 stored, choiceStart clears them and gives 0x12;
    // choiceNo would set bit 2 again and give 0x16.
    setE2PWord(map::uartFlags, quint16((getE2PWord(map::uartFlags) & ~12u) | (bitsFromChoice(value) << 2)));
}
bool TvorloVeskIotSTM32_1024kE2P::datasUARTAdrWithCRLF() { return !bitAt(map::uartFlags, 4); }
// The bit is stored inverted, here and in the getter: a clear bit means the line ending is on. A
// flags word of 0 therefore means time and address before the text, with the line ending.
void TvorloVeskIotSTM32_1024kE2P::setDatasUARTAdrWithCRLF(bool value) { setBitAt(map::uartFlags, 4, !value); }

// No serial-output marker in this layout.
quint8 TvorloVeskIotSTM32_1024kE2P::datasUARTMark() { return 165; }
// The value is dropped; the getter goes on answering its fixed 165 whatever is set here.
void TvorloVeskIotSTM32_1024kE2P::setDatasUARTMark(quint8) {}

// --- musics ------------------------------------------------------------------
// Note j of music i: 2 bytes at 2785 + 90i + 2j; the first holds the note
// (bits 0-6) and the short flag (bit 7), the second the duration.

TE2PMUSIC TvorloVeskIotSTM32_1024kE2P::getUserMusic(int m)
{
    // Zeroed at the start, so a music number outside the table gives a music of empty notes.
    TE2PMUSIC music{};
    if (m < 0 || m >= int(map::userMusicCount))
        return music;
    const E2PAddress adr = map::userMusics + map::userMusicSize * m;
    // The loop runs over the size of the array type, which must not exceed half of userMusicSize
    // (45 notes for 90 bytes), or the last notes would come from the next music. Note 3 of music 1
    // is at 2785 + 90 + 6 = 2881.
    for (int j = 0; j < int(music.size()); ++j) {
        const quint8 b0 = getE2PByte(adr + 2 * j);
        // The flag is masked out of the note and read separately below: a first byte of 0x85 is
        // note 5 with the short flag set.
        music[j].note = b0 & 0x7F;
        music[j].time = getE2PByte(adr + 2 * j + 1);
        music[j].shortMusic = (b0 & 0x80) != 0;
    }
    return music;
}

// Only the notes are written. The word of userMusicsValidations is not updated here, so a caller
// that adds or removes a music has to set it as well.
void TvorloVeskIotSTM32_1024kE2P::setUserMusic(int m, const TE2PMUSIC &value)
{
    if (m < 0 || m >= int(map::userMusicCount))
        return;
    const E2PAddress adr = map::userMusics + map::userMusicSize * m;
    for (int j = 0; j < int(value.size()); ++j) {
        // Masking the note keeps a value above 127 from setting the short flag by accident; such a
        // note loses its top bit instead.
        setE2PByte(adr + 2 * j, quint8((value[j].note & 0x7F) | (value[j].shortMusic ? 0x80 : 0)));
        setE2PByte(adr + 2 * j + 1, value[j].time);
    }
}

quint32 TvorloVeskIotSTM32_1024kE2P::userMusicsValidations() { return getE2PCardinal(map::userMusicsValidations); }
void TvorloVeskIotSTM32_1024kE2P::setUserMusicsValidations(quint32 value)
{
    setE2PCardinal(map::userMusicsValidations, value);
}

// --- availability and status menus ----------------------------------------------

TAffStatusLines TvorloVeskIotSTM32_1024kE2P::itemsAffStatus()
{
    TAffStatusLines lines;
    // Reads line by line through getItemAffStatus, so the model check and the bounds are applied
    // there. On models outside loraModels each line comes back empty.
    for (int i = 0; i < int(lines.size()); ++i)
        lines[i] = getItemAffStatus(i);
    return lines;
}

void TvorloVeskIotSTM32_1024kE2P::setItemsAffStatus(const TAffStatusLines &value)
{
    // On models outside loraModels the whole call has no effect, because setItemAffStatus ignores
    // each line.
    for (int i = 0; i < int(value.size()); ++i)
        setItemAffStatus(i, value[i]);
}

QByteArray TvorloVeskIotSTM32_1024kE2P::getItemAffStatus(int item)
{
    if (!inModels(loraModels) || item < 0 || item >= int(map::statusItemCount))
        return {};
    return getE2PPagerText(map::statusItems + map::statusItemLen * item, map::statusItemLen);
}

void TvorloVeskIotSTM32_1024kE2P::setItemAffStatus(int item, const QByteArray &value)
{
    if (inModels(loraModels) && item >= 0 && item < int(map::statusItemCount))
        setE2PPagerText(map::statusItems + map::statusItemLen * item, map::statusItemLen, value);
}

// Availability validations: byte i at 19228 + 2i, bit c = centre c.
T_KOLVANTE_validations TvorloVeskIotSTM32_1024kE2P::kolvanteValidations()
{
    // Stays all zero, meaning nothing validated, on models without these menus.
    T_KOLVANTE_validations v{};
    if (inModels(loraModels))
        for (int i = 0; i < int(v.size()); ++i)
            v[i] = getE2PByte(map::kolvanteValidations + 2 * i);
    return v;
}

void TvorloVeskIotSTM32_1024kE2P::setKolvanteValidations(const T_KOLVANTE_validations &value)
{
    // Each byte carries the bits of all centres for one item, so this replaces the choices of
    // every centre at once. The byte between two items is skipped and keeps its content.
    if (inModels(loraModels))
        for (int i = 0; i < int(value.size()); ++i)
            setE2PByte(map::kolvanteValidations + 2 * i, value[i]);
}

bool TvorloVeskIotSTM32_1024kE2P::getKolvanteValidation(int centre, int item)
{
    // The item selects the byte and the centre selects the bit: centre 3 with item 4 is bit 3 of
    // byte 19228 + 8 = 19236. The bounds are checked before the memory is read, and a wrong
    // argument gives false.
    return inModels(loraModels) && centre >= 0 && centre <= 4 && item >= 0 && item <= 9
           && bitAt(map::kolvanteValidations + 2 * item, centre);
}

void TvorloVeskIotSTM32_1024kE2P::setKolvanteValidation(int centre, int item, bool value)
{
    // Changes the bit of one centre only, where setKolvanteValidations rewrites the whole byte.
    if (inModels(loraModels) && centre >= 0 && centre <= 4 && item >= 0 && item <= 9)
        setBitAt(map::kolvanteValidations + 2 * item, centre, value);
}

// Centre numbers: three ASCII digits; a first byte 0 (or digits that make no
// number) is no centre, read as -1 (65535).
quint16 TvorloVeskIotSTM32_1024kE2P::getNumCentre(int index)
{
    constexpr quint16 noCentre = 0xFFFF;
    // A wrong model or index gives 0, not noCentre. As "000" also reads as 0, callers cannot tell
    // these cases apart and should check the model and index themselves.
    if (!inModels(loraModels) || index < 0 || index >= int(map::centreCount))
        return 0;
    const E2PAddress adr = map::centreNums + map::centreSize * index;
    if (getE2PByte(adr) == 0)
        return noCentre;
    // Built digit by digit: "112" goes through 1 and 11 to 112. Three digits reach 999 at most, so
    // a real number can never be mistaken for noCentre.
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 c = getE2PByte(adr + i);
        if (c < '0' || c > '9')
            return noCentre;
        value = 10 * value + (c - '0');
    }
    return quint16(value);
}

void TvorloVeskIotSTM32_1024kE2P::setNumCentre(int index, quint16 value)
{
    if (!inModels(loraModels) || index < 0 || index >= int(map::centreCount))
        return;
    // Numbers and names step by the same centreSize, so one index addresses the number and the
    // name of the same centre.
    const E2PAddress adr = map::centreNums + map::centreSize * index;
    // Clearing the three digits makes the getter see a first byte of 0 and report no centre. The
    // name of the centre is left as it is.
    if (value == 0xFFFF) {
        fillE2P(adr, 3, 0);
    } else if (value <= 999) {
        // The padding is needed because the getter demands three digits: 7 is stored as "007".
        // Values from 1000 to 65534 reach neither branch, and the old number stays.
        const QByteArray digits = QByteArray::number(value).rightJustified(3, '0');
        for (int i = 0; i < 3; ++i)
            setE2PByte(adr + i, quint8(digits[i]));
    }
}

TNumCentresArray TvorloVeskIotSTM32_1024kE2P::numsCentres()
{
    TNumCentresArray nums;
    // Filled in advance so that models without centres report none at all; calling getNumCentre
    // for them would put 0 in each place, which looks like a number.
    nums.fill(0xFFFF);
    if (inModels(loraModels))
        for (int i = 0; i < int(nums.size()); ++i)
            nums[i] = getNumCentre(i);
    return nums;
}

void TvorloVeskIotSTM32_1024kE2P::setNumsCentres(const TNumCentresArray &value)
{
    // An entry of 0xFFFF erases its centre, so an array from numsCentres can be written back as it
    // is.
    for (int i = 0; i < int(value.size()); ++i)
        setNumCentre(i, value[i]);
}

// The number of leading defined centres, at least 1.
int TvorloVeskIotSTM32_1024kE2P::nbreCentres()
{
    int count = 0;
    // Counting stops at the first gap: with centres 0, 1 and 3 defined the result is 2. The model
    // and the bound must be tested before the call, since getNumCentre answers 0 in those cases,
    // and the loop would take that for a defined centre and not end there.
    while (inModels(loraModels) && count < int(map::centreCount) && getNumCentre(count) != 0xFFFF)
        ++count;
    // Callers get 1 even when no centre is defined or the model has none, so the result does not
    // prove that centre 0 exists.
    return std::max(count, 1);
}

QByteArray TvorloVeskIotSTM32_1024kE2P::getNomCentre(int index)
{
    if (!inModels(loraModels) || index < 0 || index >= int(map::centreCount))
        return {};
    return getE2PPagerText(map::centreNames + map::centreSize * index, map::centreNameLen);
}

void TvorloVeskIotSTM32_1024kE2P::setNomCentre(int index, const QByteArray &value)
{
    // Writes the name only; a centre becomes defined through its number, which setNumCentre
    // stores.
    if (inModels(loraModels) && index >= 0 && index < int(map::centreCount))
        setE2PPagerText(map::centreNames + map::centreSize * index, map::centreNameLen, value);
}

TNameCentresArray TvorloVeskIotSTM32_1024kE2P::nomsCentres()
{
    TNameCentresArray names;
    for (int i = 0; i < int(names.size()); ++i)
        names[i] = getNomCentre(i);
    return names;
}

void TvorloVeskIotSTM32_1024kE2P::setNomsCentres(const TNameCentresArray &value)
{
    for (int i = 0; i < int(value.size()); ++i)
        setNomCentre(i, value[i]);
}

// Time windows of the availability items: bit i of the word at 12146 for
// items 0 to 15; the later items have none.
bool TvorloVeskIotSTM32_1024kE2P::getItemMenuDispoTimeWindowEnabled(int item)
{
    // The range is checked first because the word has only 16 bits. With 5 in the word, item 2
    // gives 5 >> 2 = 1 and is enabled, while item 1 is not. Unlike the centre functions above,
    // there is no model check.
    return item >= 0 && item < 16 && (getE2PWord(map::dispoTimeWindow) >> item & 1) != 0;
}

void TvorloVeskIotSTM32_1024kE2P::setItemMenuDispoTimeWindowEnabled(int item, bool value)
{
    if (item < 0 || item >= 16)
        return;
    // The word is read first so that the other 15 items keep their state. Starting from 5,
    // enabling item 1 gives 7 and disabling item 2 gives 1.
    const quint16 word = getE2PWord(map::dispoTimeWindow);
    setE2PWord(map::dispoTimeWindow, value ? quint16(word | (1u << item)) : quint16(word & ~(1u << item)));
}

// The text lists of the older pagers do not exist here.
TMenuDispoLines TvorloVeskIotSTM32_1024kE2P::itemsMenuDispo() { return {}; }
void TvorloVeskIotSTM32_1024kE2P::setItemsMenuDispo(const TMenuDispoLines &) {}
QByteArray TvorloVeskIotSTM32_1024kE2P::getItemMenuDispo(int) { return {}; }
void TvorloVeskIotSTM32_1024kE2P::setItemMenuDispo(int, const QByteArray &) {}
TMenuACKLines TvorloVeskIotSTM32_1024kE2P::itemsMenuACK() { return {}; }
void TvorloVeskIotSTM32_1024kE2P::setItemsMenuACK(const TMenuACKLines &) {}
TMenuPredefTXMsgLines TvorloVeskIotSTM32_1024kE2P::predefTXMsg() { return {}; }
void TvorloVeskIotSTM32_1024kE2P::setPredefTXMsg(const TMenuPredefTXMsgLines &) {}

// --- over-the-air commands ------------------------------------------------------

QByteArray TvorloVeskIotSTM32_1024kE2P::OTAcmdDisabled() { return getE2PRawText(map::otaCmdDisabled, map::otaCmdLen); }
void TvorloVeskIotSTM32_1024kE2P::setOTAcmdDisabled(const QByteArray &value)
{
    setE2PRawText(map::otaCmdDisabled, map::otaCmdLen, value);
}
QByteArray TvorloVeskIotSTM32_1024kE2P::OTAcmdEnabled() { return getE2PRawText(map::otaCmdEnabled, map::otaCmdLen); }
void TvorloVeskIotSTM32_1024kE2P::setOTAcmdEnabled(const QByteArray &value)
{
    setE2PRawText(map::otaCmdEnabled, map::otaCmdLen, value);
}
QByteArray TvorloVeskIotSTM32_1024kE2P::OTABlockedMsg() { return getE2PRawText(map::otaBlockedMsg, map::otaBlockedMsgLen); }

// An empty blocked-screen text is stored as a screen of blanks.
void TvorloVeskIotSTM32_1024kE2P::setOTABlockedMsg(const QByteArray &value)
{
    // Only an empty value is replaced by blanks; a text of any other length is handed on
    // unchanged.
    setE2PRawText(map::otaBlockedMsg, map::otaBlockedMsgLen,
                  value.isEmpty() ? QByteArray(map::otaBlockedMsgLen, ' ') : value);
}

// The accessors from here on share a group of four bytes whose start fullOrLite selects: the check
// flag at +0, the melody at +1, the tempo at +2 and the deviation at +3. Moving the group means
// changing only the two base addresses.
bool TvorloVeskIotSTM32_1024kE2P::OTAcmdTimeCheck()
{
    return inModels(otaModels) && bitAt(fullOrLite(map::otaTimeCheck, map::otaTimeCheckLite), 0);
}

void TvorloVeskIotSTM32_1024kE2P::setOTAcmdTimeCheck(bool value)
{
    // The whole byte is written as 1 or 0, although the getter looks at bit 0 only, so anything
    // held in the other seven bits is lost.
    if (inModels(otaModels))
        setE2PByte(fullOrLite(map::otaTimeCheck, map::otaTimeCheckLite), value ? 1 : 0);
}

quint8 TvorloVeskIotSTM32_1024kE2P::OTAcmdTimeDeviat()
{
    // Models without this function answer 255 here, whereas the melody and the tempo answer 0.
    return inModels(otaModels) ? getE2PByte(fullOrLite(map::otaTimeCheck, map::otaTimeCheckLite) + 3) : 255;
}

void TvorloVeskIotSTM32_1024kE2P::setOTAcmdTimeDeviat(quint8 value)
{
    if (inModels(otaModels))
        setE2PByte(fullOrLite(map::otaTimeCheck, map::otaTimeCheckLite) + 3, value);
}

quint8 TvorloVeskIotSTM32_1024kE2P::OTAcmdTimeMelody()
{
    return inModels(otaModels) ? getE2PByte(fullOrLite(map::otaTimeCheck, map::otaTimeCheckLite) + 1) : 0;
}
void TvorloVeskIotSTM32_1024kE2P::setOTAcmdTimeMelody(quint8 value)
{
    if (inModels(otaModels))
        setE2PByte(fullOrLite(map::otaTimeCheck, map::otaTimeCheckLite) + 1, value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::OTAcmdTimeTempo()
{
    return inModels(otaModels) ? getE2PByte(fullOrLite(map::otaTimeCheck, map::otaTimeCheckLite) + 2) : 0;
}
void TvorloVeskIotSTM32_1024kE2P::setOTAcmdTimeTempo(quint8 value)
{
    if (inModels(otaModels))
        setE2PByte(fullOrLite(map::otaTimeCheck, map::otaTimeCheckLite) + 2, value);
}

// No SMS reports on these pagers: an empty, initialised record.
T_sendSMS TvorloVeskIotSTM32_1024kE2P::sendSMSparams()
{
    // All fields are zero except the mark set next, so code that tests the mark takes the empty
    // record as initialised.
    T_sendSMS params{};
    params.initialized = sendSMSInitializedMark;
    return params;
}
