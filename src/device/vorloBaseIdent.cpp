// Base layout: the eight identities (pager addresses), their sub-addresses
// and side tables.
//
// Identity record n (337 bytes from 189 + 337 x n):
//   0   32-bit: bits 0-23 the RIC, bit 24 the validity flag
//   4   alert byte: bits 0-1 alert type (or special-address code), bit 2
//       special address, bit 3 always 1, bit 6 vibrator, bit 7 vibrator then
//       sound
//   5   four sub-address records of lgMsgPredef + 3 bytes:
//       0 type; 1 predefined message (pager text of lgMsgPredef bytes);
//       1 + lgMsgPredef flags (bit 0 message valid, 1 received message added,
//       2 no manual ACK, 3 fast alert, 4 top LED off, 5 bottom LED off);
//       2 + lgMsgPredef melody copy (the melody when 14 or less, else 3)
// Side tables: identity melodies at 5069 + n (copies at 3599 + n, 0 above
// 14), sub-address melodies at 5077 + 4n + k, crescendo bit n at 4242,
// priority bit n at 7096, names in 9-byte slots at 4243 + 9n, sound levels
// (5 - level) at 7380 + 5n + k with the identity's default level last.
#include "device/vorlo.h"
#include "device/identite.h"
#include "device/vorloBaseMap.h"
#include "device/vorloBaseUtil.h"

#include <algorithm>

using namespace jov::device::base;
using jov::device::fromStoredLevel;
using jov::device::toStoredLevel;
using jov::device::withBits;

namespace {

constexpr quint8 alertTypeMask = 0x03;
constexpr quint8 alertSpecialBit = 0x04;
constexpr quint8 alertFixedBit = 0x08;
constexpr quint8 alertVibratorBit = 0x40;
constexpr quint8 alertVibratorThenSoundBit = 0x80;
constexpr quint8 noSpecialCode = 3;       // stored special code meaning "none"
constexpr quint8 ordinaryAddressCode = 255;
constexpr quint8 maxCopiedMelody = 14;
constexpr quint8 subMelodyFallback = 3;

constexpr quint8 subMsgValidBit = 0x01;
constexpr quint8 subAddRXBit = 0x02;
constexpr quint8 subNoACKManBit = 0x04;
constexpr quint8 subFastAlertBit = 0x08;
constexpr quint8 subTopLedOffBit = 0x10;
constexpr quint8 subBottomLedOffBit = 0x20;

constexpr quint8 multiIdentMask = 4; // options +2

constexpr int soundLevelsPerIdentity = IdentSubAddresses + 1;

E2PAddress identRecordAdr(int n)
{
    return FirstIdentAdr + TVorloE2P::ADRDESCSIZE * n;
}

bool isStoredIdentity(int n)
{
    return n >= 0 && n < IdentCount;
}

// Identity numbers 1 to 8 of the name and priority operations.
bool isIdentityNumber(int number)
{
    return number >= 1 && number <= IdentCount;
}

// A stored alert type outside the three known ones reads as a chosen melody.
TTypeAlerte alertTypeFromBits(quint8 bits)
{
    bits &= alertTypeMask;
    return bits <= quint8(TTypeAlerte::fixe) ? static_cast<TTypeAlerte>(bits) : TTypeAlerte::choix;
}

// A stored sub-address type outside the known ones reads as invalid.
TTypeSousAdresse subAddressTypeFromByte(quint8 b)
{
    return b <= quint8(TTypeSousAdresse::fastGroupText) ? static_cast<TTypeSousAdresse>(b)
                                                         : TTypeSousAdresse::invalid;
}

bool hasSoundLevels(const TVorloE2P &image, int n)
{
    return isATMegaModel(image.softMode()) && n >= 0 && n < image.nbreIdentites() && n < IdentCount;
}

E2PAddress soundLevelAdr(int n, int k)
{
    return IdentSoundLevelsAdr + soundLevelsPerIdentity * n + k;
}

} // namespace

// --- Whole identities ----------------------------------------------------------------

std::unique_ptr<TIdentite> TVorloE2P::getIdentite(int index)
{
    auto identite = std::make_unique<TIdentite>(IdentSubAddresses, 0);
    if (!isStoredIdentity(index))
        return identite;
    const E2PAddress r = identRecordAdr(index);
    const quint32 value = getE2PCardinal(r);
    identite->identity = value & ~IdentValidBit;

    TJOVTypeAlerte &alert = identite->alerte_;
    const quint8 alertByte = getE2PByte(r + IdentAlertOffset);
    alert.le_Type = alertTypeFromBits(alertByte);
    if (alertByte & alertSpecialBit) {
        const quint8 code = alertByte & alertTypeMask;
        alert.adresseSpecialeFromByte(code == noSpecialCode ? ordinaryAddressCode : code);
    }
    alert.laMelodie = getE2PByte(IdentMelodyAdr + index);
    alert.avecVibreur = (alertByte & alertVibratorBit) != 0;
    alert.avecVibreurPuisSon = (alertByte & alertVibratorThenSoundBit) != 0;

    identite->valide = value > IdentValidBit;
    identite->POCSAG_valid = identite->valide;
    identite->crescendo_ = (validationsSonBas() >> index) & 1;
    identite->prio_ = getADrPrio(index + 1);

    const int msgLen = lgMsgPredef();
    const int subCount = std::min<int>(nbreSsAdresses(), int(identite->sousAdresses.size()));
    for (int k = 0; k < subCount; ++k) {
        const E2PAddress s = r + IdentFirstSubOffset + k * (msgLen + 3);
        TSousAdresse &sub = identite->sousAdresses[k];
        const quint8 flags = getE2PByte(s + 1 + msgLen);
        sub.leType = subAddressTypeFromByte(getE2PByte(s));
        sub.Msg_Valid = (flags & subMsgValidBit) != 0;
        sub.addRXMessage = (flags & subAddRXBit) != 0;
        sub.topLedOnRXAlert = (flags & subTopLedOffBit) == 0;
        sub.bottomLedOnRXAlert = (flags & subBottomLedOffBit) == 0;
        sub.noACKMan = (flags & subNoACKManBit) != 0;
        sub.fastAlert_ = (flags & subFastAlertBit) != 0;
        sub.leMessage = getE2PPagerText(s + 1, msgLen);
        sub.melodie = getE2PByte(SubAddressMelodyAdr + IdentSubAddresses * index + k);
        sub.Lora_Port = 0;
        sub.avecVibreur = alert.avecVibreur;
        sub.avecVibreurPuisSon = alert.avecVibreurPuisSon;
    }
    return identite;
}

// Identity 1 is always stored valid (and the caller's object says so).
void TVorloE2P::setIdentite(int index, TIdentite &identite)
{
    if (!isStoredIdentity(index))
        return;
    const E2PAddress r = identRecordAdr(index);
    if (index == 0)
        identite.valide = true;
    quint32 value = identite.identity | IdentValidBit;
    if (!identite.valide)
        value &= ~IdentValidBit;
    setE2PCardinal(r, value);

    const TJOVTypeAlerte &alert = identite.alerte_;
    const quint8 code = alert.adresseSpecialeToByte();
    quint8 alertByte = code == ordinaryAddressCode ? quint8(alert.typeToByte() & alertTypeMask)
                                                   : quint8((code & alertTypeMask) | alertSpecialBit);
    alertByte |= alertFixedBit;
    alertByte = withBits(alertByte, alertVibratorBit, alert.avecVibreur);
    alertByte = withBits(alertByte, alertVibratorThenSoundBit, alert.avecVibreurPuisSon);
    setE2PByte(r + IdentAlertOffset, alertByte);

    setE2PByte(IdentMelodyCopyAdr + index, alert.laMelodie <= maxCopiedMelody ? alert.laMelodie : 0);
    setE2PByte(IdentMelodyAdr + index, alert.laMelodie);

    setValidationsSonBas(withBits(validationsSonBas(), quint8(1u << index), identite.crescendo_));
    setAdrPrio(index + 1, identite.prio_);

    const int msgLen = lgMsgPredef();
    const int subCount = std::min<int>(nbreSsAdresses(), int(identite.sousAdresses.size()));
    for (int k = 0; k < subCount; ++k) {
        const E2PAddress s = r + IdentFirstSubOffset + k * (msgLen + 3);
        const TSousAdresse &sub = identite.sousAdresses[k];
        setE2PByte(s, sub.typeToByte());
        quint8 flags = getE2PByte(s + 1 + msgLen);
        flags = withBits(flags, subMsgValidBit, sub.Msg_Valid);
        flags = withBits(flags, subAddRXBit, sub.addRXMessage);
        flags = withBits(flags, subTopLedOffBit, !sub.topLedOnRXAlert);
        flags = withBits(flags, subBottomLedOffBit, !sub.bottomLedOnRXAlert);
        flags = withBits(flags, subNoACKManBit, sub.noACKMan);
        flags = withBits(flags, subFastAlertBit, sub.fastAlert_);
        setE2PPagerText(s + 1, msgLen, sub.leMessage);
        setE2PByte(s + 1 + msgLen, flags);
        setE2PByte(s + 2 + msgLen, sub.melodie <= maxCopiedMelody ? sub.melodie : subMelodyFallback);
        setE2PByte(SubAddressMelodyAdr + IdentSubAddresses * index + k, sub.melodie);
    }
}

// --- Side tables -----------------------------------------------------------------------

bool TVorloE2P::getADrPrio(int number)
{
    return isIdentityNumber(number) && getE2PMask(IdentPriorityAdr, quint8(1u << (number - 1)));
}

void TVorloE2P::setAdrPrio(int number, bool value)
{
    if (isIdentityNumber(number))
        setE2PMask(IdentPriorityAdr, quint8(1u << (number - 1)), value);
}

// The eight stored bytes, zero bytes included.
QByteArray TVorloE2P::getIdentName(int number)
{
    QByteArray name;
    if (!isIdentityNumber(number))
        return name;
    const E2PAddress a = IdentNamesAdr + IdentNameSlot * (number - 1);
    for (int i = 0; i < IdentNameLen; ++i)
        name += char(getE2PByte(a + i));
    return name;
}

void TVorloE2P::setIdentName(int number, const QByteArray &value)
{
    if (!isIdentityNumber(number))
        return;
    const E2PAddress a = IdentNamesAdr + IdentNameSlot * (number - 1);
    for (int i = 0; i < IdentNameLen; ++i)
        setE2PByte(a + i, i < value.size() ? quint8(value[i]) : 0);
    setE2PByte(a + IdentNameLen, 0);
}

quint8 TVorloE2P::usedIdents() { return quint8(nbreIdentites()); }
void TVorloE2P::setUsedIdents(quint8) {}

// Only the ATMega pagers can share one address between identities; the
// others always can.
bool TVorloE2P::mutiIdentForARIC()
{
    return !isATMegaModel(modelNo()) || getOptionsFlag3(multiIdentMask);
}

void TVorloE2P::setMutiIdentForARIC(bool value)
{
    if (isATMegaModel(modelNo()))
        setOptionsFlag3(multiIdentMask, value);
}

quint8 TVorloE2P::validationsSonBas() { return isATMegaModel(modelNo()) ? getE2PByte(ValidationsSonBasAdr) : 0; }

void TVorloE2P::setValidationsSonBas(quint8 value)
{
    if (isATMegaModel(modelNo()))
        setE2PByte(ValidationsSonBasAdr, value);
}

TAdrSoundLevels TVorloE2P::getIdentitieSoundLevel(int n)
{
    TAdrSoundLevels levels{5, 5, 5, 5};
    if (!hasSoundLevels(*this, n))
        return levels;
    for (int k = 0; k < nbreSsAdresses() && k < IdentSubAddresses; ++k)
        levels[k] = fromStoredLevel(getE2PByte(soundLevelAdr(n, k)));
    return levels;
}

void TVorloE2P::setIdentitieSoundLevel(int n, const TAdrSoundLevels &value)
{
    if (!hasSoundLevels(*this, n))
        return;
    for (int k = 0; k < nbreSsAdresses() && k < IdentSubAddresses; ++k)
        setE2PByte(soundLevelAdr(n, k), toStoredLevel(value[k]));
}

quint8 TVorloE2P::getDefaultIdentitySoundLevel(int n)
{
    return hasSoundLevels(*this, n) ? fromStoredLevel(getE2PByte(soundLevelAdr(n, IdentSubAddresses))) : 0;
}

void TVorloE2P::setDefaultIdentitySoundLevel(int n, quint8 value)
{
    if (hasSoundLevels(*this, n))
        setE2PByte(soundLevelAdr(n, IdentSubAddresses), toStoredLevel(value));
}
