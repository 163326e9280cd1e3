// STM32 layout: the 128 identities, their 4 sub-addresses each, and the
// per-identity and per-sub-address tables.
//
// Identity n:          32-bit word at 4803 + 4n (bit 24: active on POCSAG)
//                      flag bytes 5315 + 2n (special code, prio, vibrator
//                      profile) and 5316 + 2n (crescendo, valid)
//                      name slot of 21 bytes at 7619 + 21n
// Sub-address k of n:  4-byte record at 5571 + 16n + 4k, LoRa port at
//                      17420 + 4n + k, ACK byte at 18656 + 4n + k
#include "device/vorloSTM32.h"

#include "device/identite.h"
#include "device/utils.h"
#include "device/vorloSTM32Map.h"

#include <algorithm>

namespace map = jov::stm32map;

namespace {

// Bits 0-1 of the first flag byte: 1 = chosen melody, 2 = silent, 0 or 3 =
// no special address.
quint8 specialCodeFromBits(quint8 bits)
{
    switch (bits & 3) {
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return 255;
    }
}

// Inverse of specialCodeFromBits. A code other than 0 or 1 is stored as bits 0, so bits 3, read as
// 255, come back as 0 after a read and a write.
quint8 specialBitsFromCode(quint8 code)
{
    switch (code) {
    case 1:
        return 1;
    case 0:
        return 2;
    default:
        return 0;
    }
}

// A sub-address type byte; values that name no type read as `invalid`.
TTypeSousAdresse subAdrType(quint8 bits)
{
    // The bound check comes before the cast, so a stored number above the last known type never
    // becomes an enum value without a name.
    return bits <= quint8(TTypeSousAdresse::fastGroupText) ? TTypeSousAdresse(bits)
                                                            : TTypeSousAdresse::invalid;
}

} // namespace

// Gate for the accessors that take an identity and a sub-address. It must pass before an address
// is built, because subAdrRecord checks nothing itself.
bool TvorloVeskIotSTM32_1024kE2P::isIdentSub(int n, int k)
{
    return n >= 0 && n < int(map::identCount) && k >= 0 && k < int(map::subAdrCount);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::subAdrRecord(int n, int k)
{
    // Four records of 4 bytes make 16 bytes per identity: n = 2, k = 3 gives 5571 + 32 + 12 =
    // 5615. With k = 4 the result would be the first record of the next identity.
    return map::subAdrRecords + E2PAddress(16 * n + 4 * k);
}

// --- identities ------------------------------------------------------------

quint8 TvorloVeskIotSTM32_1024kE2P::usedIdents()
{
    // A count beyond the 128 places is repaired in the image.
    if (getE2PByte(map::usedIdents) > map::identCount)
        setE2PByte(map::usedIdents, map::identCount);
    // The byte is read again so that a repaired count is what the caller gets: a stored 200 is
    // rewritten as 128 and returned as 128. This getter can therefore change the image.
    return getE2PByte(map::usedIdents);
}

void TvorloVeskIotSTM32_1024kE2P::setUsedIdents(quint8 value)
{
    setE2PByte(map::usedIdents, std::min<quint8>(value, map::identCount));
}

std::unique_ptr<TIdentite> TvorloVeskIotSTM32_1024kE2P::getIdentite(int index)
{
    // The result is never null: an index out of range gives the freshly built object, with nothing
    // read from the image.
    auto id = std::make_unique<TIdentite>(nbreSsAdresses(), 0);
    if (index < 0 || index >= int(map::identCount))
        return id;
    const quint32 word = getE2PCardinal(map::identWords + 4 * index);
    // The top of the word carries the flag and the rest the address: 0x01001234 reads as POCSAG
    // valid with identity 0x1234.
    id->POCSAG_valid = word >= map::pocsagValidBit;
    id->identity = word & ~map::pocsagValidBit;

    const E2PAddress flags = map::identFlags + 2 * index;
    id->alerte_.le_Type = TTypeAlerte::choix;
    id->alerte_.adresseSpecialeFromByte(specialCodeFromBits(getE2PByte(flags)));
    // Melody, vibrator settings and alert type get fixed values here on each read. setIdentite
    // does not store them, so a change to them in the object is lost at the next read.
    id->alerte_.laMelodie = 170;
    id->alerte_.avecVibreur = true;
    id->alerte_.avecVibreurPuisSon = true;
    id->prio_ = bitAt(flags, 2);
    id->crescendo_ = bitAt(flags + 1, 0);
    id->valide = bitAt(flags + 1, 1);

    // Both limits matter: the first keeps the loop inside the object's own list, the second keeps
    // it from reading the records of the next identity.
    for (int k = 0; k < int(id->sousAdresses.size()) && k < int(map::subAdrCount); ++k) {
        TSousAdresse &sa = id->sousAdresses[k];
        const E2PAddress r = subAdrRecord(index, k);
        // The message number sits in bits 1-7, above the UART flag in bit 0. A byte of 0x0B gives
        // message 5 with the flag set.
        sa.leMessage = intToShortString(getE2PByte(r) >> 1);
        // Only the low five bits are the melody; the upper three hold the sound level read by
        // getIdentitieSoundLevel.
        sa.melodie = getE2PByte(r + 1) & 0x1F;
        const quint8 typeByte = getE2PByte(r + 2);
        sa.leType = subAdrType(typeByte & 7);
        sa.blueBacklightOnRXAlert = bitAt(r + 2, 3);
        sa.redBacklightOnRXAlert = bitAt(r + 2, 4);
        sa.greenBacklightOnRXAlert = bitAt(r + 2, 5);
        // Element 0 has no bit in the record. The other two are stored in reverse order, element 2
        // in bit 6 and element 1 in bit 7, and setIdentite must keep the same order.
        sa.fastAlert_[0] = false;
        sa.fastAlert_[2] = bitAt(r + 2, 6);
        sa.fastAlert_[1] = bitAt(r + 2, 7);
        sa.addRXMessage = bitAt(r + 3, 0);
        // Port element 0 has a whole byte in a table of its own, while elements 1 and 2 are single
        // bits of the record and read back as 0 or 1.
        sa.Lora_Port[0] = getE2PByte(perSubAdr(map::loraPortsOfSubAdr, index, k));
        sa.Lora_Port[1] = bitAt(r + 3, 1);
        sa.Lora_Port[2] = bitAt(r + 3, 2);
        // The stored bit has the opposite sense: a cleared bit 2 reads as noACKMan true.
        sa.noACKMan = !bitAt(perSubAdr(map::ackBytes, index, k), 2);
        sa.Msg_Valid = false;
    }
    return id;
}

// Writes the identity over its existing records. Several bytes also hold settings that belong to
// other accessors, such as vibrator profile, sound level, UART flag and technical ACK, so those
// bits are read back and kept. The name is stored separately by setIdentName.
void TvorloVeskIotSTM32_1024kE2P::setIdentite(int index, TIdentite &identite)
{
    if (index < 0 || index >= int(map::identCount))
        return;
    // The POCSAG bit goes to the image only: the caller's identity keeps its
    // address as it was.
    quint32 word = identite.identity & ~map::pocsagValidBit;
    if (identite.POCSAG_valid)
        word |= map::pocsagValidBit;
    setE2PCardinal(map::identWords + 4 * index, word);

    const E2PAddress flags = map::identFlags + 2 * index;
    // Bits 3-6 belong to setIdtVibratorProfile and would be lost, as the byte is written whole.
    // With profile 5 (0x28), special code 0 (bits 2) and priority (4), the byte becomes 0x2E.
    const quint8 vibratorBits = getE2PByte(flags) & 0x78;
    setE2PByte(flags, quint8(specialBitsFromCode(identite.alerte_.adresseSpecialeToByte())
                             | (identite.prio_ ? 4 : 0) | vibratorBits));
    setE2PByte(flags + 1, quint8((identite.crescendo_ ? 1 : 0) | (identite.valide ? 2 : 0)));

    for (int k = 0; k < int(identite.sousAdresses.size()) && k < int(map::subAdrCount); ++k) {
        const TSousAdresse &sa = identite.sousAdresses[k];
        const E2PAddress r = subAdrRecord(index, k);
        bool isNumber = false;
        // The message is text in the object but a number in the image. Text that is not a number
        // is stored as 0, and only seven bits are kept: "5" is written as 10, one place left of
        // the UART flag.
        const int message = sa.leMessage.trimmed().toInt(&isNumber);
        const quint8 messageBits = quint8((isNumber ? message & 0x7F : 0) << 1);
        setE2PByte(r, quint8((getE2PByte(r) & 1) | messageBits));
        setE2PByte(r + 1, quint8((getE2PByte(r + 1) & 0xE0) | (sa.melodie & 0x1F)));
        // This writes the whole byte and clears bits 3-7, so it must come before the backlight and
        // fast-alert bits are set below.
        setE2PByte(r + 2, quint8(sa.typeToByte() & 7));
        setBitAt(r + 2, 3, sa.blueBacklightOnRXAlert);
        setBitAt(r + 2, 4, sa.redBacklightOnRXAlert);
        setBitAt(r + 2, 5, sa.greenBacklightOnRXAlert);
        setBitAt(r + 2, 6, sa.fastAlert_[2]);
        setBitAt(r + 2, 7, sa.fastAlert_[1]);
        // This byte is changed bit by bit because bit 3 belongs to setHide5Chars.
        setBitAt(r + 3, 0, sa.addRXMessage);
        setBitAt(r + 3, 1, sa.Lora_Port[1] != 0);
        setBitAt(r + 3, 2, sa.Lora_Port[2] != 0);
        setE2PByte(perSubAdr(map::loraPortsOfSubAdr, index, k), sa.Lora_Port[0]);
        setBitAt(perSubAdr(map::ackBytes, index, k), 2, !sa.noACKMan);
    }
    // The count only grows here: a valid identity at index 9 raises a count of 4 to 10, while
    // storing an invalid one never lowers it.
    if (identite.valide && usedIdents() < index + 1)
        setUsedIdents(quint8(index + 1));
}

// Names are numbered from 1, unlike the other accessors, which count identities from 0: number 3
// is at 7619 + 2 * 21 = 7661. The result has all 21 bytes of the slot, zeros included, or is empty
// when the number is out of range.
QByteArray TvorloVeskIotSTM32_1024kE2P::getIdentName(int number)
{
    if (number < 1 || number > int(map::identCount))
        return {};
    QByteArray name(map::identNameSlot, '\0');
    const E2PAddress slot = map::identNames + map::identNameSlot * E2PAddress(number - 1);
    for (int i = 0; i < int(map::identNameSlot); ++i)
        name[i] = char(getE2PByte(slot + i));
    return name;
}

void TvorloVeskIotSTM32_1024kE2P::setIdentName(int number, const QByteArray &value)
{
    if (number < 1 || number > int(map::identCount))
        return;
    const E2PAddress slot = map::identNames + map::identNameSlot * E2PAddress(number - 1);
    // Clearing the slot first keeps the tail of a longer old name from showing after a shorter
    // one. A name of 21 bytes or more fills the slot and leaves no closing zero.
    fillE2P(slot, map::identNameSlot, 0);
    for (int i = 0; i < std::min<int>(value.size(), map::identNameSlot); ++i)
        setE2PByte(slot + i, quint8(value[i]));
}

quint8 TvorloVeskIotSTM32_1024kE2P::getCommunicationSlot(int n)
{
    return n >= 0 && n < int(map::identCount) ? getE2PByte(map::communicationSlots + n) : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setCommunicationSlot(int n, quint8 value)
{
    if (n >= 0 && n < int(map::identCount))
        setE2PByte(map::communicationSlots + n, value);
}

// No priority address list in this layout.
bool TvorloVeskIotSTM32_1024kE2P::getADrPrio(int) { return false; }
void TvorloVeskIotSTM32_1024kE2P::setAdrPrio(int, bool) {}

quint8 TvorloVeskIotSTM32_1024kE2P::getIdtVibratorProfile(int n)
{
    if (n < 0 || n >= int(map::identCount))
        return 0;
    // Drops the special code and priority bits below the profile: 0x2E gives 5. The "no profile"
    // value comes back as 15.
    return (getE2PByte(map::identFlags + 2 * n) >> 3) & 0x0F;
}

// Only the low four bits of the value are stored, so 255 passes the test below as "no profile" and
// is kept as 15.
void TvorloVeskIotSTM32_1024kE2P::setIdtVibratorProfile(int n, quint8 value)
{
    if (n < 0 || n >= int(map::identCount))
        return;
    // 15 in the four bits means no profile; another unknown profile becomes
    // the last one.
    if (value >= vibratorProfilesCount() && (value & 0x0F) != 0x0F)
        value = 4;
    const E2PAddress flags = map::identFlags + 2 * n;
    // The mask 0x87 clears just bits 3-6, so the special code and priority written by setIdentite
    // survive.
    setE2PByte(flags, quint8((getE2PByte(flags) & 0x87) | ((value & 0x0F) << 3)));
}

TAdrSoundLevels TvorloVeskIotSTM32_1024kE2P::getIdentitieSoundLevel(int n)
{
    // These levels are what an identity out of range returns; otherwise all four are replaced from
    // the image.
    TAdrSoundLevels levels{5, 5, 5, 5};
    if (n < 0 || n >= int(map::identCount))
        return levels;
    for (int k = 0; k < int(map::subAdrCount); ++k)
        levels[k] = levelFromCode(getE2PByte(subAdrRecord(n, k) + 1) >> 5);
    return levels;
}

void TvorloVeskIotSTM32_1024kE2P::setIdentitieSoundLevel(int n, const TAdrSoundLevels &value)
{
    if (n < 0 || n >= int(map::identCount))
        return;
    for (int k = 0; k < int(map::subAdrCount); ++k) {
        const E2PAddress adr = subAdrRecord(n, k) + 1;
        // The level code goes into bits 5-7 and the mask keeps the melody below it. setIdentite
        // does the reverse, so the two can be called in either order.
        setE2PByte(adr, quint8((getE2PByte(adr) & 0x1F) | (levelCode(value[k]) << 5)));
    }
}

bool TvorloVeskIotSTM32_1024kE2P::getDatasUARTValid(int n, int k)
{
    // The range test stands first, so the record is not read for an invalid pair and the answer is
    // false.
    return isIdentSub(n, k) && bitAt(subAdrRecord(n, k), 0);
}

void TvorloVeskIotSTM32_1024kE2P::setDatasUARTValid(int n, int k, bool value)
{
    if (isIdentSub(n, k))
        setBitAt(subAdrRecord(n, k), 0, value);
}

// The retransmission bits live in the sub-address records: the whole set
// can only be cleared.
quint32 TvorloVeskIotSTM32_1024kE2P::datasUARTValids() { return 0; }

void TvorloVeskIotSTM32_1024kE2P::setDatasUARTValids(quint32 value)
{
    if (value != 0)
        return;
    // Clears one bit in each of the 128 * 4 = 512 records; the message numbers in the same bytes
    // stay.
    for (int n = 0; n < int(map::identCount); ++n)
        for (int k = 0; k < int(map::subAdrCount); ++k)
            setDatasUARTValid(n, k, false);
}

quint8 TvorloVeskIotSTM32_1024kE2P::getFastGroupMsg(int n, int k)
{
    // Outside the fast-group models, reading gives 0 and the setter below writes nothing, so
    // callers need no model test.
    if (!inModels(stm32FastGroupModels) || !isIdentSub(n, k))
        return 0;
    return getE2PByte(perSubAdr(map::fastGroupMsg, n, k));
}

void TvorloVeskIotSTM32_1024kE2P::setFastGroupMsg(int n, int k, quint8 value)
{
    if (inModels(stm32FastGroupModels) && isIdentSub(n, k))
        setE2PByte(perSubAdr(map::fastGroupMsg, n, k), value);
}

bool TvorloVeskIotSTM32_1024kE2P::getRelayEnabled(int n, int k)
{
    // Where there is no relay table, or the pair is out of range, the relay counts as enabled.
    if (!inModels(profiles64Models) || !isIdentSub(n, k))
        return true;
    // Two identities share a byte, the even one in the low four bits: n = 5, k = 2 is byte 2, bit
    // 6. The 128 identities thus fit the 64 bytes of the table.
    return bitAt(fullOrLite(map::relays, map::relaysLite) + n / 2, k + 4 * (n % 2));
}

void TvorloVeskIotSTM32_1024kE2P::setRelayEnabled(int n, int k, bool value)
{
    if (inModels(profiles64Models) && isIdentSub(n, k))
        setBitAt(fullOrLite(map::relays, map::relaysLite) + n / 2, k + 4 * (n % 2), value);
}

TTEXTFILTER_ADR_FlagsEnable TvorloVeskIotSTM32_1024kE2P::getTextFilterADRflagsEnable(int identity)
{
    // The zeroed array is also the result for an identity out of range.
    TTEXTFILTER_ADR_FlagsEnable flags{};
    if (identity < 0 || identity >= int(map::identCount))
        return flags;
    for (int k = 0; k < int(map::subAdrCount); ++k)
        flags[k] = getE2PByte(perSubAdr(map::textFilterAdrFlags, identity, k));
    return flags;
}

void TvorloVeskIotSTM32_1024kE2P::setTextFilterADRflagsEnable(int identity,
                                                              const TTEXTFILTER_ADR_FlagsEnable &value)
{
    if (identity < 0 || identity >= int(map::identCount))
        return;
    for (int k = 0; k < int(map::subAdrCount); ++k)
        setE2PByte(perSubAdr(map::textFilterAdrFlags, identity, k), quint8(value[k]));
}

bool TvorloVeskIotSTM32_1024kE2P::getHide5Chars(int n, int k)
{
    // Bits 0-2 of this byte are written by setIdentite, so the setter changes bit 3 alone.
    return inModels(loraModels) && isIdentSub(n, k) && bitAt(subAdrRecord(n, k) + 3, 3);
}

void TvorloVeskIotSTM32_1024kE2P::setHide5Chars(int n, int k, bool value)
{
    if (inModels(loraModels) && isIdentSub(n, k))
        setBitAt(subAdrRecord(n, k) + 3, 3, value);
}

bool TvorloVeskIotSTM32_1024kE2P::getAckTech(int n, int k)
{
    // The ACK byte is shared: bit 0 here, bit 1 for getAckRead and bit 2 for noACKMan in the
    // identity.
    return isIdentSub(n, k) && bitAt(perSubAdr(map::ackBytes, n, k), 0);
}

void TvorloVeskIotSTM32_1024kE2P::setAckTech(int n, int k, bool value)
{
    if (isIdentSub(n, k))
        setBitAt(perSubAdr(map::ackBytes, n, k), 0, value);
}

bool TvorloVeskIotSTM32_1024kE2P::getAckRead(int n, int k)
{
    return isIdentSub(n, k) && bitAt(perSubAdr(map::ackBytes, n, k), 1);
}

void TvorloVeskIotSTM32_1024kE2P::setAckRead(int n, int k, bool value)
{
    if (isIdentSub(n, k))
        setBitAt(perSubAdr(map::ackBytes, n, k), 1, value);
}

// --- profiles enabled per identity and sub-address ---------------------------

TEnabledProfilesArray TvorloVeskIotSTM32_1024kE2P::getEnabledProfilesForAnIdentity(int n)
{
    TEnabledProfilesArray nibbles{};
    if (n < 0 || n >= nbreIdentites())
        return nibbles;
    for (int i = 0; i < 6; ++i)
        nibbles[i] = getE2PByte(map::identProfiles + 6 * n + i);
    if (inModels(profiles64Models)) {
        const E2PAddress ext = fullOrLite(map::extIdentProfiles, map::extIdentProfilesLite) + 26 * n;
        // The extended block starts at profile 12, so array entry 6 is its byte 0.
        for (int i = 6; i < 32; ++i)
            nibbles[i] = getE2PByte(ext + (i - 6));
    }
    return nibbles;
}

void TvorloVeskIotSTM32_1024kE2P::setEnabledProfilesForAnIdentity(int n, const TEnabledProfilesArray &value)
{
    if (n < 0 || n >= nbreIdentites())
        return;
    for (int i = 0; i < 6; ++i)
        setE2PByte(map::identProfiles + 6 * n + i, value[i]);
    // On other models, entries 6 to 31 of the array are ignored.
    if (inModels(profiles64Models)) {
        const E2PAddress ext = fullOrLite(map::extIdentProfiles, map::extIdentProfilesLite) + 26 * n;
        for (int i = 6; i < 32; ++i)
            setE2PByte(ext + (i - 6), value[i]);
    }
}

quint8 TvorloVeskIotSTM32_1024kE2P::getProfileValidationForAnIdentity(int p, int n)
{
    if (p < 0 || p >= nbreProfiles() || n < 0 || n >= nbreIdentites())
        return 0;
    const quint8 byte = getEnabledProfilesForAnIdentity(n)[p / 2];
    // The even profile is in the low half and the odd one in the high half: p = 13 is the high
    // half of byte 6.
    return p % 2 == 0 ? byte & 0x0F : byte >> 4;
}

void TvorloVeskIotSTM32_1024kE2P::setProfileValidationForAnIdentity(int p, int n, quint8 mask)
{
    if (p < 0 || p >= nbreProfiles() || n < 0 || n >= nbreIdentites())
        return;
    // The whole array is read, changed and written back, because the byte also holds the
    // neighbouring profile.
    TEnabledProfilesArray nibbles = getEnabledProfilesForAnIdentity(n);
    quint8 &byte = nibbles[p / 2];
    // With p = 5 and mask 3, byte 2 goes from 0x0A to 0x3A: profile 4 keeps its low half.
    byte = p % 2 == 0 ? quint8((byte & 0xF0) | (mask & 0x0F)) : quint8((byte & 0x0F) | ((mask & 0x0F) << 4));
    setEnabledProfilesForAnIdentity(n, nibbles);
}

bool TvorloVeskIotSTM32_1024kE2P::getProfileValidForAnIdentityAndAssAdr(int p, int n, int k)
{
    // Only k needs a test here, since a bad profile or identity gives mask 0 and so false. The
    // shift is done before the &: mask 5 with k = 2 gives 1.
    return k >= 0 && k < nbreSsAdresses() && (getProfileValidationForAnIdentity(p, n) >> k & 1) != 0;
}

void TvorloVeskIotSTM32_1024kE2P::setProfileValidForAnIdentityAndAssAdr(int p, int n, int k, bool value)
{
    if (k < 0 || k >= nbreSsAdresses() || p < 0 || p >= nbreProfiles() || n < 0 || n >= nbreIdentites())
        return;
    quint8 mask = getProfileValidationForAnIdentity(p, n);
    // Changes one sub-address and keeps the other three: mask 5 becomes 7 when k = 1 is set, or 4
    // when k = 0 is cleared.
    mask = value ? quint8(mask | (1u << k)) : quint8(mask & ~(1u << k));
    setProfileValidationForAnIdentity(p, n, mask);
}
