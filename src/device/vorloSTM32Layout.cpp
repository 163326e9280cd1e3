// The STM32 layout as a whole: the raw bytes bounded by the pager's memory,
// the revision word, the packed signalling-mode records and the layout
// queries.
#include "device/vorloSTM32.h"

#include "device/vorloSTM32Map.h"

#include <algorithm>

namespace map = jov::stm32map;


// --- raw bytes -------------------------------------------------------------

quint8 TvorloVeskIotSTM32_1024kE2P::getE2PByte(E2PAddress adr) const
{
    return adr < E2PAddress(E2P_size()) ? Tvorlo_512kE2P::getE2PByte(adr) : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setE2PByte(E2PAddress adr, quint8 value)
{
    if (adr < E2PAddress(E2P_size()))
        Tvorlo_512kE2P::setE2PByte(adr, value);
}

void TvorloVeskIotSTM32_1024kE2P::fillE2P(E2PAddress from, int count, quint8 value)
{
    for (int i = 0; i < count; ++i)
        setE2PByte(from + E2PAddress(i), value);
}

// --- revision --------------------------------------------------------------

quint16 TvorloVeskIotSTM32_1024kE2P::layoutRevision() const
{
    switch (modelNo()) {
    case SMVorloIOTlite:
        return map::revisionLite;
    case SMVorloliteFlex:
        return map::revisionLiteFlex;
    default:
        return map::revisionFull;
    }
}

quint16 TvorloVeskIotSTM32_1024kE2P::storedRevisionPlusOne()
{
    return quint16(getE2PWord(map::revisionWord) + 1);
}

// --- packed signalling-mode record -----------------------------------------
// A     bits 0-4 music, bits 5-7 volume code (volume = 5 - code, codes above
//       4 read as 4)
// A + 1 bits 0-7: backlight, music, sound level, LED, vibrator valid flags,
//       LED, vibrator, vibrator before sound
// A + 2 bits 0-2 screen colour (blue, red, green), bit 3 authorized

TsignalisationParams TvorloVeskIotSTM32_1024kE2P::readSignalingMode(E2PAddress adr)
{
    TsignalisationParams p{};
    const quint8 b0 = getE2PByte(adr);
    p.music = b0 & 0x1F;
    p.volume = quint8(5 - std::min(b0 >> 5, 4));
    const auto flag = [&](int byte, int bit) { return ByteBool(bitAt(adr + E2PAddress(byte), bit)).raw; };
    p.backlightValid.raw = flag(1, 0);
    p.musicValid.raw = flag(1, 1);
    p.soundLevelValid.raw = flag(1, 2);
    p.ledValid.raw = flag(1, 3);
    p.vibreurValid.raw = flag(1, 4);
    p.led.raw = flag(1, 5);
    p.vibreur.raw = flag(1, 6);
    p.vibreurBeforeSound.raw = flag(1, 7);
    p.screen = colourAt(adr + 2, 0, 1, 2);
    p.authorized.raw = flag(2, 3);
    return p;
}

void TvorloVeskIotSTM32_1024kE2P::writeSignalingMode(E2PAddress adr, const TsignalisationParams &p)
{
    const quint8 volumeCode = quint8(5 - (p.volume & 7)) & 7;
    setE2PByte(adr, quint8((p.music & 0x1F) | (volumeCode << 5)));
    const bool flags[8] = {p.backlightValid, p.musicValid, p.soundLevelValid, p.ledValid,
                           p.vibreurValid,   p.led,        p.vibreur,         p.vibreurBeforeSound};
    quint8 b1 = 0;
    for (int i = 0; i < 8; ++i)
        b1 |= quint8(flags[i] ? 1u << i : 0);
    setE2PByte(adr + 1, b1);
    setE2PByte(adr + 2, 0);
    setColourAt(adr + 2, 0, 1, 2, p.screen);
    setBitAt(adr + 2, 3, p.authorized);
}

// --- colours ---------------------------------------------------------------

TBacklight TvorloVeskIotSTM32_1024kE2P::colourAt(E2PAddress adr, int blueBit, int redBit,
                                                 int greenBit) const
{
    return backlightFromCde(bitAt(adr, blueBit), bitAt(adr, redBit), bitAt(adr, greenBit));
}

void TvorloVeskIotSTM32_1024kE2P::setColourAt(E2PAddress adr, int blueBit, int redBit, int greenBit,
                                              TBacklight colour)
{
    if (quint8(colour) >= backlightCount)
        return;
    const TBacklightCde cde = backlightToCde(colour);
    setBitAt(adr, blueBit, cde.blue);
    setBitAt(adr, redBit, cde.red);
    setBitAt(adr, greenBit, cde.green);
}

// --- layout queries ----------------------------------------------------------

E2PAddress TvorloVeskIotSTM32_1024kE2P::getPinCodeAdr() { return 0; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getPinCodeMarkAdr() { return 0; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getPhoneBookAdr() const { return 0; }
quint32 TvorloVeskIotSTM32_1024kE2P::logoE2P_adr() { return map::logo1; }
quint8 TvorloVeskIotSTM32_1024kE2P::logoE2P_width() { return map::logo1Width; }
quint8 TvorloVeskIotSTM32_1024kE2P::logoE2P_lines() { return map::logo1Lines; }
quint8 TvorloVeskIotSTM32_1024kE2P::logoE2P_height() { return quint8(8 * map::logo1Lines); }
quint32 TvorloVeskIotSTM32_1024kE2P::logo2E2P_adr() { return map::logo2; }
quint8 TvorloVeskIotSTM32_1024kE2P::logo2E2P_width() { return map::logo2Width; }
quint8 TvorloVeskIotSTM32_1024kE2P::logo2E2P_lines() { return map::logo2Lines; }
quint8 TvorloVeskIotSTM32_1024kE2P::logo2E2P_height() { return quint8(8 * map::logo2Lines); }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getLogo2_markADr() { return map::logo2Mark; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getLogo2_markFabADr() { return map::logo2MarkFab; }

// Every byte of the image travels to and from the pager.
bool TvorloVeskIotSTM32_1024kE2P::isExcludedE2PArea(E2PAddress, E2PAddress) { return false; }

// No melody or geofencing marker in this layout: both areas are always valid.
bool TvorloVeskIotSTM32_1024kE2P::musicsOk() { return true; }
bool TvorloVeskIotSTM32_1024kE2P::isPOLYGONEGPSOK() { return true; }
void TvorloVeskIotSTM32_1024kE2P::setPOLYGONEGPSOK() {}
void TvorloVeskIotSTM32_1024kE2P::initEmptyPOLYGONE() {}

TLoraKeysArea TvorloVeskIotSTM32_1024kE2P::getLoraKeysArea() const
{
    return isButton() ? TLoraKeysArea{map::loraKeysButton, map::loraKeysEndButton}
                      : TLoraKeysArea{map::loraKeys, map::loraKeysEnd};
}

// The IoT pagers always charge their battery and sample the field strength
// every 30 s in standby: nothing to store.
bool TvorloVeskIotSTM32_1024kE2P::batterieRechargeable() { return true; }
void TvorloVeskIotSTM32_1024kE2P::setBatterieRechargeable(bool) {}
quint8 TvorloVeskIotSTM32_1024kE2P::tempoRSSIEnVeille() { return 30; }
void TvorloVeskIotSTM32_1024kE2P::setTempoRSSIEnVeille(quint8) {}
