// 512k layout: up to 128 identities kept in separate arrays (address words,
// alert bytes, 4-byte sub-address records, names), with their sound levels,
// vibrator profiles, serial-output validity, fast-group messages and relay
// bits, and the count of identities in use.
#include "device/identite.h"
#include "device/vorloATXMega.h"
#include "device/vorloATXMegaMap.h"

#include <algorithm>

namespace M = jov::atx512k;

namespace {

// Alert byte of an identity.
constexpr quint8 alertTypeBits = 3, alertSpecial = 4, alertPrio = 8, alertVibrator = 16,
                 alertVibratorThenSound = 32, alertCrescendo = 64;
// Sub-address record: byte 0 type and colour, byte 1 message number, byte 2
// melody and sound code, byte 3 flags.
constexpr quint8 subTypeBits = 15, subBlue = 16, subRed = 32, subGreen = 64;
// Byte 2 is shared: these low five bits hold the melody, the upper three the sound code.
// setIdentite and setIdentitieSoundLevel each write one part and must keep the other.
constexpr quint8 subMelodyBits = 31;
constexpr quint8 subMsgValid = 1, subAddRx = 2, subNoAckMan = 4, subFastAlert = 8, subTopLed = 16,
                 subBottomLed = 32;
constexpr quint8 noIdentityMelody = 170;  // no melody is stored per identity

// getIdentite always hands out four sub-address objects.
constexpr int subAddressObjects = 4;

}  // namespace

Tvorlo_512kE2P::IdentityArrays Tvorlo_512kE2P::identityArrays() const
{
    return {M::IdentAddr, M::IdentAlert, M::IdentSubAdr, M::IdentName, true};
}

// Records lie identity after identity, nbreSsAdresses() of them each. With four sub-addresses, n =
// 2 and k = 1 give 4 * (4 * 2 + 1) = 36 bytes from the start. Nothing is checked here, so callers
// must bound n and k first.
E2PAddress Tvorlo_512kE2P::subAdrRecord(const IdentityArrays &arrays, int n, int k) const
{
    return arrays.subAdr + 4 * (nbreSsAdresses() * n + k);
}

// An index out of range gives a freshly built object with its four sub-addresses, not a null
// pointer.
std::unique_ptr<TIdentite> Tvorlo_512kE2P::getIdentite(int index)
{
    auto id = std::make_unique<TIdentite>(subAddressObjects, 0);
    if (index < 0 || index >= nbreIdentites())
        return id;
    const IdentityArrays t = identityArrays();
    const quint32 w = getE2PCardinal(t.addr + 4 * index);
    id->identity = w & ~M::IdentValidBit;
    // With validByHighBits, a word at or above IdentValidBit is valid, whatever bits make it so.
    // The line before removes IdentValidBit alone, so higher bits, if set, remain in identity.
    id->valide = t.validByHighBits ? w >= M::IdentValidBit : (w & M::IdentValidBit) != 0;
    id->POCSAG_valid = id->valide;

    const quint8 a = getE2PByte(t.alert + index);
    TJOVTypeAlerte &alert = id->alerte_;
    alert.le_Type = static_cast<TTypeAlerte>(a & alertTypeBits);
    // The two type bits double as the special-address number when alertSpecial is set: a = 6 gives
    // type 2 and special address 2. 255 means no special address, and setIdentite tests for the
    // same value.
    alert.adresseSpecialeFromByte((a & alertSpecial) ? quint8(a & alertTypeBits) : quint8(255));
    alert.laMelodie = noIdentityMelody;
    alert.avecVibreur = (a & alertVibrator) != 0;
    alert.avecVibreurPuisSon = (a & alertVibratorThenSound) != 0;
    id->prio_ = (a & alertPrio) != 0;
    id->crescendo_ = (a & alertCrescendo) != 0;

    // Neither the model's record count nor the object's list may be exceeded. Objects beyond the
    // model's count keep the values they were built with.
    const int count = std::min<int>(nbreSsAdresses(), int(id->sousAdresses.size()));
    for (int k = 0; k < count; ++k) {
        TSousAdresse &s = id->sousAdresses[k];
        const E2PAddress r = subAdrRecord(t, index, k);
        const quint8 b0 = getE2PByte(r), b3 = getE2PByte(r + 3);
        s.leType = static_cast<TTypeSousAdresse>(b0 & subTypeBits);
        s.blueBacklightOnRXAlert = (b0 & subBlue) != 0;
        s.redBacklightOnRXAlert = (b0 & subRed) != 0;
        s.greenBacklightOnRXAlert = (b0 & subGreen) != 0;
        s.leMessage = QByteArray::number(getE2PByte(r + 1));
        s.melodie = getE2PByte(r + 2) & subMelodyBits;
        s.Msg_Valid = (b3 & subMsgValid) != 0;
        s.addRXMessage = (b3 & subAddRx) != 0;
        s.noACKMan = (b3 & subNoAckMan) != 0;
        s.fastAlert_ = (b3 & subFastAlert) != 0;
        s.topLedOnRXAlert = (b3 & subTopLed) != 0;
        s.bottomLedOnRXAlert = (b3 & subBottomLed) != 0;
        s.Lora_Port = 0;
        // The image holds the vibrator flags once per identity, so each sub-address gets a copy.
        // setIdentite writes them from alerte_ alone: a change made only to these copies is not
        // stored.
        s.avecVibreur = alert.avecVibreur;
        s.avecVibreurPuisSon = alert.avecVibreurPuisSon;
    }
    return id;
}

// The caller's object is changed too: index 0 becomes valid, and a valid identity gets
// IdentValidBit in its address word.
void Tvorlo_512kE2P::setIdentite(int index, TIdentite &identite)
{
    if (index < 0 || index >= nbreIdentites())
        return;
    if (index == 0)
        identite.valide = true;  // the first identity is always in use
    const IdentityArrays t = identityArrays();
    if (identite.valide) {
        identite.identity |= M::IdentValidBit;
        // The count only grows here: writing a valid index 5 when 3 are in use raises it to 6,
        // which also takes in places 3 and 4. An invalid identity leaves the count alone.
        if (usedIdents() < index + 1)
            setUsedIdents(static_cast<quint8>(index + 1));
    }
    setE2PCardinal(t.addr + 4 * index, identite.identity);

    const TJOVTypeAlerte &alert = identite.alerte_;
    quint8 a = alert.typeToByte();
    auto put = [&a](quint8 mask, bool on) { a = on ? quint8(a | mask) : quint8(a & ~mask); };
    put(alertSpecial, alert.adresseSpecialeToByte() != 255);
    put(alertPrio, identite.prio_);
    put(alertVibrator, alert.avecVibreur);
    put(alertVibratorThenSound, alert.avecVibreurPuisSon);
    put(alertCrescendo, identite.crescendo_);
    setE2PByte(t.alert + index, a);

    const int count = std::min<int>(nbreSsAdresses(), int(identite.sousAdresses.size()));
    for (int k = 0; k < count; ++k) {
        const TSousAdresse &s = identite.sousAdresses[k];
        const E2PAddress r = subAdrRecord(t, index, k);
        quint8 b0 = s.typeToByte();
        b0 = s.blueBacklightOnRXAlert ? quint8(b0 | subBlue) : quint8(b0 & ~subBlue);
        b0 = s.redBacklightOnRXAlert ? quint8(b0 | subRed) : quint8(b0 & ~subRed);
        b0 = s.greenBacklightOnRXAlert ? quint8(b0 | subGreen) : quint8(b0 & ~subGreen);
        setE2PByte(r, b0);
        bool isNumber = false;
        const int message = s.leMessage.trimmed().toInt(&isNumber);
        // Text that is not a number is stored as 0. Larger numbers keep their low byte, so "300"
        // becomes 44.
        setE2PByte(r + 1, isNumber ? static_cast<quint8>(message & 0xFF) : quint8(0));
        // The sound code in the top three bits is kept: a stored 0x45 (code 2, melody 5) with new
        // melody 9 becomes 0x49.
        setE2PByte(r + 2, static_cast<quint8>((getE2PByte(r + 2) & ~subMelodyBits) | (s.melodie & subMelodyBits)));
        quint8 b3 = getE2PByte(r + 3) & 0xC0;  // masks 64 and 128 are kept
        b3 |= (s.Msg_Valid ? subMsgValid : 0) | (s.addRXMessage ? subAddRx : 0)
              | (s.noACKMan ? subNoAckMan : 0) | (s.fastAlert_ ? subFastAlert : 0)
              | (s.topLedOnRXAlert ? subTopLed : 0) | (s.bottomLedOnRXAlert ? subBottomLed : 0);
        setE2PByte(r + 3, b3);
    }
}

// Names are numbered from 1; exactly identNameSize characters are read,
// zero bytes included.
QByteArray Tvorlo_512kE2P::getIdentName(int number)
{
    if (number < 1 || number > nbreIdentites())
        return QByteArray();
    const E2PAddress a = identityArrays().name + M::IdentNameSlot * (number - 1);
    QByteArray name(identNameSize(), '\0');
    for (int i = 0; i < name.size(); ++i)
        name[i] = static_cast<char>(getE2PByte(a + i));
    return name;
}

void Tvorlo_512kE2P::setIdentName(int number, const QByteArray &value)
{
    if (number < 1 || number > nbreIdentites())
        return;
    // The value is cut to identNameSize() because getIdentName reads no further, while the field
    // length passed is the whole slot.
    setE2PRawText(identityArrays().name + M::IdentNameSlot * (number - 1), M::IdentNameSlot,
                  value.left(identNameSize()));
}

TAdrSoundLevels Tvorlo_512kE2P::getIdentitieSoundLevel(int n)
{
    TAdrSoundLevels levels{5, 5, 5, 5};
    if (n < 0 || n >= nbreIdentites())
        return levels;
    const IdentityArrays t = identityArrays();
    // A byte of 0x45 gives code 2 and so level 3; codes of 4 and more all give level 1. Entries
    // past the model's sub-addresses stay at 5.
    for (int k = 0; k < nbreSsAdresses() && k < int(levels.size()); ++k)
        levels[k] = levelFromCode(getE2PByte(subAdrRecord(t, n, k) + 2) >> 5);
    return levels;
}

void Tvorlo_512kE2P::setIdentitieSoundLevel(int n, const TAdrSoundLevels &value)
{
    if (n < 0 || n >= nbreIdentites())
        return;
    const IdentityArrays t = identityArrays();
    for (int k = 0; k < nbreSsAdresses() && k < int(value.size()); ++k) {
        const E2PAddress a = subAdrRecord(t, n, k) + 2;
        // codeFromLevel clamps the level to 1..5, so the code is 0..4 and still fits the byte once
        // shifted. Level 3 puts 0x40 beside the kept melody.
        setE2PByte(a, static_cast<quint8>((getE2PByte(a) & subMelodyBits) | (codeFromLevel(value[k]) << 5)));
    }
}

quint8 Tvorlo_512kE2P::getIdtVibratorProfile(int n)
{
    if (!isVesk() || n < 0 || n >= nbreIdentites())
        return 0;
    return getE2PByte(M::VeskIdtVibrator + n);
}

void Tvorlo_512kE2P::setIdtVibratorProfile(int n, quint8 value)
{
    if (!isVesk() || n < 0 || n >= nbreIdentites())
        return;
    // Values above the last profile are lowered to it, except noVibratorProfile, which must pass
    // unchanged.
    if (value > M::lastVibratorProfile && value != M::noVibratorProfile)
        value = M::lastVibratorProfile;
    setE2PByte(M::VeskIdtVibrator + n, value);
}

bool Tvorlo_512kE2P::getDatasUARTValid(int n, int k)
{
    if (n < 0 || n >= nbreIdentites() || k < 0 || k >= 4)
        return false;
    return getE2PMask(M::IdentUart + n, quint8(1 << k));
}

void Tvorlo_512kE2P::setDatasUARTValid(int n, int k, bool value)
{
    if (n < 0 || n >= nbreIdentites() || k < 0 || k >= 4)
        return;
    setE2PMask(M::IdentUart + n, quint8(1 << k), value);
}

// The validity is kept per identity: the 32-bit view only serves to clear it.
quint32 Tvorlo_512kE2P::datasUARTValids() { return 0; }

// Zero clears the whole byte of each identity, not just the four bits that setDatasUARTValid can
// set. Any other value changes nothing.
void Tvorlo_512kE2P::setDatasUARTValids(quint32 value)
{
    if (value != 0)
        return;
    for (int n = 0; n < nbreIdentites(); ++n)
        setE2PByte(M::IdentUart + n, 0);
}

quint8 Tvorlo_512kE2P::getFastGroupMsg(int n, int k)
{
    if (!inModels(fastGroupModels) || n < 0 || n >= nbreIdentites() || k < 0 || k > 3)
        return 0;
    // The spacing is four bytes per identity whatever nbreSsAdresses() says: n = 3, k = 2 is byte
    // 14.
    return getE2PByte(M::FastGroup + 4 * n + k);
}

void Tvorlo_512kE2P::setFastGroupMsg(int n, int k, quint8 value)
{
    if (!inModels(fastGroupModels) || n < 0 || n >= nbreIdentites() || k < 0 || k > 3)
        return;
    setE2PByte(M::FastGroup + 4 * n + k, value);
}

// One relay bit per sub-address: identity n in byte n / 2 of the relay area,
// sub-address k in bit k (even identities) or k + 4 (odd identities).
bool Tvorlo_512kE2P::relayBitsInImage(int n, int k) const
{
    return modeE2P() == modeVorlow && !isVeskModel(modelNo()) && n >= 0 && n < nbreIdentites() && k >= 0
           && k < nbreSsAdresses();
}

E2PAddress Tvorlo_512kE2P::relayBitsAdr() const
{
    return nbreIdentites() == M::MaxIdents ? M::RelayBits128 : M::RelayBitsSmall;
}

bool Tvorlo_512kE2P::getRelayEnabled(int n, int k)
{
    if (!relayBitsInImage(n, k))
        return TVorloE2P::getRelayEnabled(n, k);
    // Two identities share a byte, four bits each: n = 5, k = 2 is bit 6 of byte 2. The setter
    // must use the same formula.
    return getE2PMask(relayBitsAdr() + n / 2, quint8(1 << (k + 4 * (n % 2))));
}

void Tvorlo_512kE2P::setRelayEnabled(int n, int k, bool value)
{
    if (relayBitsInImage(n, k))
        setE2PMask(relayBitsAdr() + n / 2, quint8(1 << (k + 4 * (n % 2))), value);
}

// Reading can write: a stored count above the model's places is replaced in the image by the
// number of places, so 200 on a model with 128 becomes 128.
quint8 Tvorlo_512kE2P::usedIdents()
{
    const int places = nbreIdentites();
    const quint8 stored = getE2PByte(M::UsedIdents);
    if (stored <= places)
        return stored;
    setE2PByte(M::UsedIdents, static_cast<quint8>(places));
    return static_cast<quint8>(places);
}

void Tvorlo_512kE2P::setUsedIdents(quint8 value)
{
    const int places = nbreIdentites();
    // Models in allIdentsUsedModels ignore the value and always store their full number of places;
    // the others store at most that number.
    const int used = inModels(allIdentsUsedModels) ? places : std::min<int>(value, places);
    setE2PByte(M::UsedIdents, static_cast<quint8>(used));
}

quint8 Tvorlo_512kE2P::TimeoutGroupMessage()
{
    return modelNo() == SMVorloWP128 ? getE2PByte(M::TimeoutGroupMessage) : TVorloE2P::TimeoutGroupMessage();
}

void Tvorlo_512kE2P::setTimeoutGroupMessage(quint8 value)
{
    if (modelNo() == SMVorloWP128)
        setE2PByte(M::TimeoutGroupMessage, value);
    else
        TVorloE2P::setTimeoutGroupMessage(value);
}
