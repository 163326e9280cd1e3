// Record formats that every layout shares: IoT message vectors, named vector
// lists, beacons, LoRa and Bluetooth recipients.  Each operation takes the
// record's address from a layout query; the base layout answers 0 there, so
// its reads give the record's defaults and its writes do nothing.  The STM32
// layout answers the real addresses and lengths.
//
// Stored vector at A (consecutive vectors are getIotVectorSize bytes apart):
//   A      type (0-3; a larger value is repaired to 0 in the image)
//   A+1    recipient index
//   A+2    format (0-1; a larger value is repaired to 1 in the image)
//   A+3    message, raw text of getIotVectorMsgLen bytes
//   A+3+L  option byte (used by some lists only, else written 0)
// Named vector entry at B: label (pager text of getIotLabelLen bytes), then
// vector 1, then vector 2.
#include "device/vorlo.h"

namespace {

constexpr quint8 maxVectorType = Iot_t_bluetooth;
constexpr quint8 maxVectorFormat = IotFmtUTF8;
constexpr int namedVectorEntries = 10;
constexpr quint8 defaultBeaconIdLength = 9;

// Beacon flag byte: bit 0 enabled, bits 1-4 identifier length, bits 5-7 the
// three silencing flags.
constexpr quint8 beaconEnabledBit = 0x01;
constexpr int beaconIdLengthShift = 1;
constexpr quint8 beaconIdLengthMask = 0x0F;
constexpr quint8 beaconNoRingBit = 0x20;
constexpr quint8 beaconNoVibratorBit = 0x40;
constexpr quint8 beaconNoLedBit = 0x80;

// Recipient record: name (pager text 13), an unused byte, then the LoRa port
// and acknowledgement bit, or the Bluetooth identifier.
constexpr int recipientNameLen = 13;
constexpr int recipientValueOffset = 14;
constexpr int loraAckOffset = 15;
constexpr quint8 loraAckBit = 0x01;

// The option bytes of the transmitted-message list are kept by these models.
bool txMsgHasOptions(int model)
{
    return inSoftModeSet(loraModels, model);
}

E2PAddress offsetAddress(E2PAddress base, int offset)
{
    return base == 0 ? 0 : base + offset;
}

TIoTbeacon beaconDefaults()
{
    TIoTbeacon beacon{};
    beacon.idLength = defaultBeaconIdLength;
    return beacon;
}

TIoTbeacon readBeaconBytes(const TVorloE2P &image, E2PAddress r)
{
    TIoTbeacon beacon{};
    beacon.level = static_cast<qint8>(image.getE2PByte(r));
    beacon.timeout = image.getE2PByte(r + 1);
    const quint8 flags = image.getE2PByte(r + 2);
    beacon.enabled = (flags & beaconEnabledBit) != 0;
    beacon.idLength = (flags >> beaconIdLengthShift) & beaconIdLengthMask;
    beacon.noRing = (flags & beaconNoRingBit) != 0;
    beacon.noVibrator = (flags & beaconNoVibratorBit) != 0;
    beacon.noLed = (flags & beaconNoLedBit) != 0;
    return beacon;
}

void writeBeaconBytes(TVorloE2P &image, E2PAddress r, const TIoTbeacon &beacon, bool withSilencing)
{
    quint8 flags = (beacon.enabled ? beaconEnabledBit : 0)
                   | quint8((beacon.idLength & beaconIdLengthMask) << beaconIdLengthShift);
    if (withSilencing)
        flags |= (beacon.noRing ? beaconNoRingBit : 0) | (beacon.noVibrator ? beaconNoVibratorBit : 0)
                 | (beacon.noLed ? beaconNoLedBit : 0);
    image.setE2PByte(r, static_cast<quint8>(beacon.level));
    image.setE2PByte(r + 1, beacon.timeout);
    image.setE2PByte(r + 2, flags);
}

} // namespace

// --- Vectors -------------------------------------------------------------------

TIoT_VectorRecipient TVorloE2P::readIotVector(E2PAddress adr, bool withOptions)
{
    TIoT_VectorRecipient vector = iotVectorDefaults();
    if (adr == 0)
        return vector;
    if (getE2PByte(adr + 2) > maxVectorFormat)
        setE2PByte(adr + 2, maxVectorFormat);
    if (getE2PByte(adr) > maxVectorType)
        setE2PByte(adr, Iot_t_disabled);
    const int msgLen = getIotVectorMsgLen();
    vector.theType = static_cast<TIot_vectorType>(getE2PByte(adr));
    vector.recipientindex = getE2PByte(adr + 1);
    vector.format = static_cast<TIot_vectorFormat>(getE2PByte(adr + 2));
    vector.msg.assign(getE2PRawText(adr + 3, msgLen));
    vector.options = withOptions ? getE2PByte(adr + 3 + msgLen) : 0;
    return vector;
}

void TVorloE2P::writeIotVector(E2PAddress adr, const TIoT_VectorRecipient &vector, bool withOptions)
{
    if (adr == 0)
        return;
    const int msgLen = getIotVectorMsgLen();
    setE2PByte(adr, vector.theType > maxVectorType ? quint8(Iot_t_disabled) : quint8(vector.theType));
    setE2PByte(adr + 1, vector.recipientindex);
    setE2PByte(adr + 2, vector.format > maxVectorFormat ? maxVectorFormat : quint8(vector.format));
    setE2PRawText(adr + 3, msgLen, vector.msg.bytes());
    setE2PByte(adr + 3 + msgLen, withOptions ? vector.options : 0);
}

TIoT_NamedVectorRecipients TVorloE2P::readIotNamedVectors(E2PAddress adr, bool withOptions)
{
    TIoT_NamedVectorRecipients entry{};
    entry.vector1 = iotVectorDefaults();
    entry.vector2 = iotVectorDefaults();
    if (adr == 0)
        return entry;
    const int labelLen = getIotLabelLen();
    entry.labelString.assign(getE2PPagerText(adr, labelLen));
    entry.vector1 = readIotVector(adr + labelLen, withOptions);
    entry.vector2 = readIotVector(adr + labelLen + getIotVectorSize(), withOptions);
    return entry;
}

void TVorloE2P::writeIotNamedVectors(E2PAddress adr, const TIoT_NamedVectorRecipients &entry, bool withOptions)
{
    if (adr == 0)
        return;
    const int labelLen = getIotLabelLen();
    setE2PPagerText(adr, labelLen, entry.labelString.bytes());
    writeIotVector(adr + labelLen, entry.vector1, withOptions);
    writeIotVector(adr + labelLen + getIotVectorSize(), entry.vector2, withOptions);
}

// Vector 0 or 1 of an event's message; any other vector number has no place.
static E2PAddress iotMsgVectorAdr(TVorloE2P &image, E2PAddress msgAdr, int vector)
{
    if (vector < 0 || vector > 1)
        return 0;
    return offsetAddress(msgAdr, vector * image.getIotVectorSize());
}

TIoT_VectorRecipient TVorloE2P::getIotMsgWithVector(TIoT_MsgIndex message, int vector)
{
    return readIotVector(iotMsgVectorAdr(*this, getIotMsgAdr(message), vector), false);
}

void TVorloE2P::setIotMsgWithVector(TIoT_MsgIndex message, int vector, const TIoT_VectorRecipient &value)
{
    writeIotVector(iotMsgVectorAdr(*this, getIotMsgAdr(message), vector), value, false);
}

// The address of a named-vector entry 0 to 9; other entries have no place.
static bool isNamedVectorEntry(int entry)
{
    return entry >= 0 && entry < namedVectorEntries;
}

TIoT_NamedVectorRecipients TVorloE2P::getIotStatusWithVector(int entry)
{
    return readIotNamedVectors(isNamedVectorEntry(entry) ? getIotStatusAdr(entry) : 0, false);
}

void TVorloE2P::setIotStatusWithVector(int entry, const TIoT_NamedVectorRecipients &value)
{
    writeIotNamedVectors(isNamedVectorEntry(entry) ? getIotStatusAdr(entry) : 0, value, false);
}

TIoT_NamedVectorRecipients TVorloE2P::getIotTxMsgWithVector(int entry)
{
    return readIotNamedVectors(isNamedVectorEntry(entry) ? getIotTxMsgAdr(entry) : 0,
                               txMsgHasOptions(modelNo()));
}

void TVorloE2P::setIotTxMsgWithVector(int entry, const TIoT_NamedVectorRecipients &value)
{
    writeIotNamedVectors(isNamedVectorEntry(entry) ? getIotTxMsgAdr(entry) : 0, value,
                         txMsgHasOptions(modelNo()));
}

TIoT_NamedVectorRecipients TVorloE2P::getIotAckOpWithVector(int entry)
{
    return readIotNamedVectors(isNamedVectorEntry(entry) ? getIotAckOpAdr(entry) : 0, false);
}

void TVorloE2P::setIotAckOpWithVector(int entry, const TIoT_NamedVectorRecipients &value)
{
    writeIotNamedVectors(isNamedVectorEntry(entry) ? getIotAckOpAdr(entry) : 0, value, false);
}

// --- Beacons -------------------------------------------------------------------

T_IoTbeacom_ronde TVorloE2P::baliseRonde()
{
    T_IoTbeacom_ronde ronde{};
    ronde.beacon = beaconDefaults();
    ronde.messages[0] = iotVectorDefaults();
    ronde.messages[1] = iotVectorDefaults();
    const E2PAddress r = getBaliseRondeAdr();
    if (r == 0)
        return ronde;
    ronde.beacon = readBeaconBytes(*this, r);
    ronde.messages[0] = readIotVector(r + 3, false);
    ronde.messages[1] = readIotVector(r + 3 + getIotVectorSize(), false);
    return ronde;
}

// The patrol beacon's messages are stored as any vector (a type or format
// that names nothing is stored disabled or UTF-8), without option byte.
void TVorloE2P::setBaliseRonde(const T_IoTbeacom_ronde &value)
{
    const E2PAddress r = getBaliseRondeAdr();
    if (r == 0)
        return;
    writeBeaconBytes(*this, r, value.beacon, true);
    for (int i = 0; i < 2; ++i)
        writeIotVector(r + 3 + i * getIotVectorSize(), value.messages[i], false);
}

// The location beacon keeps no silencing flags: they read false and are
// written 0.
TIoTbeacon TVorloE2P::baliseLocalisation()
{
    const E2PAddress r = getBaliseLocalisationAdr();
    if (r == 0)
        return beaconDefaults();
    TIoTbeacon beacon = readBeaconBytes(*this, r);
    beacon.noRing = false;
    beacon.noVibrator = false;
    beacon.noLed = false;
    return beacon;
}

void TVorloE2P::setBaliseLocalisation(const TIoTbeacon &value)
{
    const E2PAddress r = getBaliseLocalisationAdr();
    if (r != 0)
        writeBeaconBytes(*this, r, value, false);
}

// --- Recipients ----------------------------------------------------------------

TLoraRecipient TVorloE2P::getLoraRecipient(int n)
{
    TLoraRecipient recipient{};
    const E2PAddress a = n > 0 ? getLoraRecipientAdr(n) : 0;
    if (a == 0)
        return recipient;
    recipient.name.assign(getE2PPagerText(a, recipientNameLen));
    recipient.port = getE2PByte(a + recipientValueOffset);
    recipient.withACK = getE2PMask(a + loraAckOffset, loraAckBit);
    return recipient;
}

void TVorloE2P::setLoraRecipient(int n, const TLoraRecipient &value)
{
    const E2PAddress a = n > 0 ? getLoraRecipientAdr(n) : 0;
    if (a == 0)
        return;
    setE2PPagerText(a, recipientNameLen, value.name.bytes());
    setE2PByte(a + recipientValueOffset, value.port);
    setE2PMask(a + loraAckOffset, loraAckBit, value.withACK);
}

TBluetoothRecipient TVorloE2P::getBluetoothRecipient(int n)
{
    TBluetoothRecipient recipient{};
    const E2PAddress a = n > 0 ? getBluetoothRecipientAdr(n) : 0;
    if (a == 0)
        return recipient;
    recipient.name.assign(getE2PPagerText(a, recipientNameLen));
    recipient.id = getE2PWord(a + recipientValueOffset);
    return recipient;
}

void TVorloE2P::setBluetoothRecipient(int n, const TBluetoothRecipient &value)
{
    const E2PAddress a = n > 0 ? getBluetoothRecipientAdr(n) : 0;
    if (a == 0)
        return;
    setE2PPagerText(a, recipientNameLen, value.name.bytes());
    setE2PWord(a + recipientValueOffset, value.id);
}
