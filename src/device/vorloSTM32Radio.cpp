// STM32 layout: the IoT messages and lists (their places and widths; the
// vector records are the image's shared format), the customer parameters
// kept beside them, and the radio links: POCSAG transmitter recipients,
// LoRaWAN parameters and recipients, Bluetooth recipients, beacons and GPS.
#include "device/vorloSTM32.h"

#include "device/vorloSTM32Map.h"

#include <algorithm>

namespace map = jov::stm32map;

namespace {

// TX recipient record: name (pager text 13), a spare byte, RIC, sub-address,
// frequency, baud rate, power, channel spacing, option.
constexpr int txNameLen = 13, txRic = 14, txSsAdr = 18, txFTX = 19, txBaudrate = 23, txPower = 24;
constexpr int txSpacing = 25, txOption = 26;

// Quilmar manual ACK: name (13), a zero byte, status, following status,
// option, then a vector.
constexpr int quilmarNameLen = 13, quilmarStatus = 14, quilmarFollowing = 15, quilmarOption = 16;
constexpr int quilmarRecipient = 17;

// Index of a code in a code table, or -1.
template <std::size_t N>
int indexOfCode(const std::array<quint8, N> &codes, quint8 code)
{
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : int(it - codes.begin());
}

} // namespace

// --- IoT messages and lists ---------------------------------------------------

E2PAddress TvorloVeskIotSTM32_1024kE2P::getIotMsgAdr(TIoT_MsgIndex message)
{
    if (message >= map::iotMsgCount)
        return 0;
    return isButton() ? map::iotMsgAddressesButton[message] : map::iotMsgAddresses[message];
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::getIotStatusAdr(int entry)
{
    return map::iotStatusList + map::iotListEntrySize * E2PAddress(entry);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::getIotTxMsgAdr(int entry)
{
    return map::iotTxList + map::iotListEntrySize * E2PAddress(entry);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::getIotAckOpAdr(int entry)
{
    return map::iotAckOpList + map::iotListEntrySize * E2PAddress(entry);
}

int TvorloVeskIotSTM32_1024kE2P::getIotVectorMsgLen()
{
    return isButton() ? map::iotVectorMsgLenButton : map::iotVectorMsgLen;
}

int TvorloVeskIotSTM32_1024kE2P::getIotVectorSize() { return getIotVectorMsgLen() + 4; }
int TvorloVeskIotSTM32_1024kE2P::getIotLabelLen() { return map::iotLabelLen; }

TQuilmarACKmanuel TvorloVeskIotSTM32_1024kE2P::getQuilmarACKmanuel(int index)
{
    if (modelNo() != SMVorloIOT || index < 0 || index >= int(map::quilmarACKCount))
        return Tvorlo_512kE2P::getQuilmarACKmanuel(index);
    const E2PAddress q = map::quilmarACK + map::quilmarACKSize * index;
    TQuilmarACKmanuel ack{};
    ack.name.assign(getE2PRawText(q, quilmarNameLen));
    ack.status = getE2PByte(q + quilmarStatus);
    ack.followingStatus = getE2PByte(q + quilmarFollowing);
    ack.option = TQuilmarStatusOption(getE2PByte(q + quilmarOption) == blsoCall ? blsoCall : blsoNo);
    ack.recipient = readIotVector(q + quilmarRecipient, false);
    return ack;
}

void TvorloVeskIotSTM32_1024kE2P::setQuilmarACKmanuel(int index, const TQuilmarACKmanuel &value)
{
    if (modelNo() != SMVorloIOT || index < 0 || index >= int(map::quilmarACKCount))
        return;
    const E2PAddress q = map::quilmarACK + map::quilmarACKSize * index;
    setE2PRawText(q, quilmarNameLen, value.name.bytes());
    setE2PByte(q + quilmarNameLen, 0);
    setE2PByte(q + quilmarStatus, value.status);
    setE2PByte(q + quilmarFollowing, value.followingStatus);
    setE2PByte(q + quilmarOption, value.option);
    writeIotVector(q + quilmarRecipient, value.recipient, true);
}

QByteArray TvorloVeskIotSTM32_1024kE2P::IDVennoc()
{
    if (modelNo() != SMVorloIOT)
        return "000";
    QByteArray id(3, '\0');
    for (int i = 0; i < 3; ++i)
        id[i] = char(getE2PByte(map::idVennoc + i));
    return id;
}

void TvorloVeskIotSTM32_1024kE2P::setIDVennoc(const QByteArray &value)
{
    if (modelNo() != SMVorloIOT)
        return;
    const QByteArray id = value.rightJustified(3, '0');
    for (int i = 0; i < 3; ++i)
        setE2PByte(map::idVennoc + i, quint8(id[i]));
}

qint8 TvorloVeskIotSTM32_1024kE2P::TimeoutPresence()
{
    return modelNo() == SMVorloIOT ? qint8(getE2PByte(map::timeoutPresence)) : qint8(20);
}
void TvorloVeskIotSTM32_1024kE2P::setTimeoutPresence(qint8 value)
{
    if (modelNo() == SMVorloIOT)
        setE2PByte(map::timeoutPresence, quint8(value));
}
qint8 TvorloVeskIotSTM32_1024kE2P::SeuilPresenceOn()
{
    return modelNo() == SMVorloIOT ? qint8(getE2PByte(map::seuilPresenceOn)) : qint8(-60);
}
void TvorloVeskIotSTM32_1024kE2P::setSeuilPresenceOn(qint8 value)
{
    if (modelNo() == SMVorloIOT)
        setE2PByte(map::seuilPresenceOn, quint8(value));
}
qint8 TvorloVeskIotSTM32_1024kE2P::SeuilPresenceOff()
{
    return modelNo() == SMVorloIOT ? qint8(getE2PByte(map::seuilPresenceOff)) : qint8(-60);
}
void TvorloVeskIotSTM32_1024kE2P::setSeuilPresenceOff(qint8 value)
{
    if (modelNo() == SMVorloIOT)
        setE2PByte(map::seuilPresenceOff, quint8(value));
}

quint8 TvorloVeskIotSTM32_1024kE2P::TimeoutGroupMessage()
{
    return isLite() ? getE2PByte(map::timeoutGroupMessageLite) : 15;
}
void TvorloVeskIotSTM32_1024kE2P::setTimeoutGroupMessage(quint8 value)
{
    if (isLite())
        setE2PByte(map::timeoutGroupMessageLite, value);
}

quint8 TvorloVeskIotSTM32_1024kE2P::BeaconsLowBatt() { return getE2PByte(map::beaconsLowBatt); }
void TvorloVeskIotSTM32_1024kE2P::setBeaconsLowBatt(quint8 value) { setE2PByte(map::beaconsLowBatt, value); }

// --- POCSAG transmitter ---------------------------------------------------------

void TvorloVeskIotSTM32_1024kE2P::getTXPOCSAGDest(int index, TContactTXPOCSAG &dest)
{
    if (index < 1 || index > int(map::txDestCount)) {
        Tvorlo_512kE2P::getTXPOCSAGDest(index, dest);
        return;
    }
    const E2PAddress t = fullOrButton(map::txDests, map::txDestsButton) + map::txDestSize * (index - 1);
    dest.name.assign(getE2PPagerText(t, txNameLen));
    dest.ric = getE2PCardinal(t + txRic);
    dest.ssAdr = getE2PByte(t + txSsAdr);
    dest.FTX = getE2PCardinal(t + txFTX);
    dest.baudrate = getE2PByte(t + txBaudrate);
    dest.power = getE2PByte(t + txPower);
    if (isButton())
        dest.option = getE2PByte(t + txOption);
}

void TvorloVeskIotSTM32_1024kE2P::setTXPOCSAGDest(int index, const TContactTXPOCSAG &dest)
{
    if (index < 1 || index > int(map::txDestCount))
        return;
    const E2PAddress t = fullOrButton(map::txDests, map::txDestsButton) + map::txDestSize * (index - 1);
    setE2PPagerText(t, txNameLen, dest.name.bytes());
    setE2PCardinal(t + txRic, dest.ric);
    setE2PByte(t + txSsAdr, dest.ssAdr);
    setE2PCardinal(t + txFTX, dest.FTX);
    setE2PByte(t + txBaudrate, dest.baudrate);
    setE2PByte(t + txPower, dest.power);
    if (isButton())
        setE2PByte(t + txOption, dest.option);
}

quint8 TvorloVeskIotSTM32_1024kE2P::getDestChSpacing(int index)
{
    if (index < 0 || index >= int(map::txDestCount))
        return 0;
    return getE2PByte(fullOrButton(map::txDests, map::txDestsButton) + map::txDestSize * index + txSpacing);
}

void TvorloVeskIotSTM32_1024kE2P::setDestChSpacing(int index, quint8 value)
{
    if (index >= 0 && index < int(map::txDestCount))
        setE2PByte(fullOrButton(map::txDests, map::txDestsButton) + map::txDestSize * index + txSpacing,
                   value <= 2 ? value : map::noSpacing);
}

quint8 TvorloVeskIotSTM32_1024kE2P::TxPOCSAG_Npagers() { return getE2PByte(map::txPocsagNpagers); }
void TvorloVeskIotSTM32_1024kE2P::setTxPOCSAG_Npagers(quint8 value) { setE2PByte(map::txPocsagNpagers, value); }
quint8 TvorloVeskIotSTM32_1024kE2P::TXPOCSAG_Nreit()
{
    return getE2PByte(fullOrButton(map::txPocsagNreit, map::txPocsagNreitButton));
}
void TvorloVeskIotSTM32_1024kE2P::setTXPOCSAG_Nreit(quint8 value)
{
    setE2PByte(fullOrButton(map::txPocsagNreit, map::txPocsagNreitButton), value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::TXPOCSAG_NreitPeriod() { return getE2PByte(map::txPocsagNreitPeriod); }
void TvorloVeskIotSTM32_1024kE2P::setTXPOCSAG_NreitPeriod(quint8 value)
{
    setE2PByte(map::txPocsagNreitPeriod, value);
}
bool TvorloVeskIotSTM32_1024kE2P::TXpocsagWithUserName() { return bitAt(map::flagByte14258, 5); }
void TvorloVeskIotSTM32_1024kE2P::setTXpocsagWithUserName(bool value) { setBitAt(map::flagByte14258, 5, value); }

// --- LoRaWAN --------------------------------------------------------------------

void TvorloVeskIotSTM32_1024kE2P::setDefaultLoraParams(TLoraParams &params)
{
    params = TLoraParams{};
    params.RegType = LoraDisabled;
    params.classe = LoraA;
    params.Band = defaultLoraBand;
}

namespace {

// Where the LoRaWAN fields are, on the full models and on the button model.
struct LoraPlaces {
    E2PAddress regType, nwkID, keys, classe, query, band, classCTime;
};

constexpr LoraPlaces loraFull{map::loraRegType, map::loraNwkID, map::loraKeys, map::loraClass,
                              map::loraClassAQuery, map::loraBand, map::loraClassCTime};
constexpr LoraPlaces loraButton{map::loraRegTypeButton, map::loraNwkIDButton, map::loraKeysButton,
                                map::loraClassButton, map::loraClassAQueryButton, map::loraBandButton,
                                map::loraClassCTimeButton};

template <std::size_t N>
void readBytes(const TVorloE2P &image, E2PAddress adr, std::array<quint8, N> &bytes)
{
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = image.getE2PByte(adr + E2PAddress(i));
}

template <std::size_t N>
void writeBytes(TVorloE2P &image, E2PAddress adr, const std::array<quint8, N> &bytes)
{
    for (std::size_t i = 0; i < N; ++i)
        image.setE2PByte(adr + E2PAddress(i), bytes[i]);
}

} // namespace

// The registration type and class are written back as the code of what was
// read (an unknown code becomes "not registered", class A); an unknown band
// reads EU868 and stays in the image.
TLoraParams TvorloVeskIotSTM32_1024kE2P::LoraParams()
{
    const LoraPlaces &at = isButton() ? loraButton : loraFull;
    TLoraParams p;
    setDefaultLoraParams(p);
    if (const int reg = indexOfCode(loraRegTypeCodes, getE2PByte(at.regType)); reg >= 0)
        p.RegType = TLoraRegType(reg);
    setE2PByte(at.regType, loraRegTypeCodes[p.RegType]);
    if (const int cls = indexOfCode(loraClassCodes, getE2PByte(at.classe)); cls >= 0)
        p.classe = TLoraClass(cls);
    setE2PByte(at.classe, loraClassCodes[p.classe]);
    p.classA_NetworkQuery = getE2PByte(at.query);
    readBytes(*this, at.nwkID, p.NwkID);
    readBytes(*this, at.keys + map::loraDevAddr, p.DevAddr);
    readBytes(*this, at.keys + map::loraNwkSKey, p.NwkSKey);
    readBytes(*this, at.keys + map::loraAppSKey, p.AppSKey);
    readBytes(*this, at.keys + map::loraDevEUI, p.DevEUI);
    readBytes(*this, at.keys + map::loraAppEUI, p.AppEUI);
    readBytes(*this, at.keys + map::loraAppKey, p.AppKey);
    if (const int band = indexOfCode(loraBandCodes, getE2PByte(at.band)); band >= 0)
        p.Band = TLoraBand(band);
    p.classC_ActiveTime = getE2PByte(at.classCTime);
    return p;
}

void TvorloVeskIotSTM32_1024kE2P::setLoraParams(const TLoraParams &value)
{
    const LoraPlaces &at = isButton() ? loraButton : loraFull;
    setE2PByte(at.regType, value.RegType < loraRegTypeCodes.size() ? loraRegTypeCodes[value.RegType] : 0xFF);
    setE2PByte(at.classe, value.classe < loraClassCodes.size() ? loraClassCodes[value.classe] : 0);
    setE2PByte(at.query, value.classA_NetworkQuery);
    writeBytes(*this, at.nwkID, value.NwkID);
    writeBytes(*this, at.keys + map::loraDevAddr, value.DevAddr);
    writeBytes(*this, at.keys + map::loraNwkSKey, value.NwkSKey);
    writeBytes(*this, at.keys + map::loraAppSKey, value.AppSKey);
    writeBytes(*this, at.keys + map::loraDevEUI, value.DevEUI);
    writeBytes(*this, at.keys + map::loraAppEUI, value.AppEUI);
    writeBytes(*this, at.keys + map::loraAppKey, value.AppKey);
    setE2PByte(at.band, value.Band < loraBandCodes.size() ? loraBandCodes[value.Band] : loraBandCodes[defaultLoraBand]);
    setE2PByte(at.classCTime, value.classC_ActiveTime);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::getLoraRecipientAdr(int n)
{
    if (n < 1 || n > int(map::recipientCount))
        return 0;
    return fullOrButton(map::loraRecipients, map::loraRecipientsButton) + map::recipientSize * (n - 1);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::getBluetoothRecipientAdr(int n)
{
    if (n < 1 || n > int(map::recipientCount))
        return 0;
    return map::bluetoothRecipients + map::recipientSize * (n - 1);
}

// The receive ports, reception time, BLE time and the two RICs are fields
// of the button model's map; on the other models their addresses lie in
// other parameters, so they keep their neutral values there.
quint8 TvorloVeskIotSTM32_1024kE2P::getLoraRxPort(int index)
{
    return isButton() && index >= 0 && index <= 3 ? getE2PByte(map::loraRxPortsButton + index) : 0;
}
void TvorloVeskIotSTM32_1024kE2P::setLoraRxPort(int index, quint8 value)
{
    if (isButton() && index >= 0 && index <= 3)
        setE2PByte(map::loraRxPortsButton + index, value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::PocsagReceiveTime()
{
    return isButton() ? getE2PByte(map::pocsagReceiveTime) : Tvorlo_512kE2P::PocsagReceiveTime();
}
void TvorloVeskIotSTM32_1024kE2P::setPocsagReceiveTime(quint8 value)
{
    if (isButton())
        setE2PByte(map::pocsagReceiveTime, value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::BLEEnableTime()
{
    return isButton() ? getE2PByte(map::bleEnableTime) : Tvorlo_512kE2P::BLEEnableTime();
}
void TvorloVeskIotSTM32_1024kE2P::setBLEEnableTime(quint8 value)
{
    if (isButton())
        setE2PByte(map::bleEnableTime, value);
}
quint32 TvorloVeskIotSTM32_1024kE2P::IndividualRIC()
{
    return isButton() ? getE2PCardinal(map::individualRIC) : Tvorlo_512kE2P::IndividualRIC();
}
void TvorloVeskIotSTM32_1024kE2P::setIndividualRIC(quint32 value)
{
    if (isButton())
        setE2PCardinal(map::individualRIC, value);
}
quint32 TvorloVeskIotSTM32_1024kE2P::GlobalRIC()
{
    return isButton() ? getE2PCardinal(map::globalRIC) : Tvorlo_512kE2P::GlobalRIC();
}
void TvorloVeskIotSTM32_1024kE2P::setGlobalRIC(quint32 value)
{
    if (isButton())
        setE2PCardinal(map::globalRIC, value);
}

quint8 TvorloVeskIotSTM32_1024kE2P::SpreadFactor()
{
    if (isButton())
        return getE2PByte(map::spreadFactorButton);
    return modelNo() == SMVorloIOT ? getE2PByte(map::spreadFactor) : 0;
}

void TvorloVeskIotSTM32_1024kE2P::setSpreadFactor(quint8 value)
{
    if (isButton())
        setE2PByte(map::spreadFactorButton, value);
    else if (modelNo() == SMVorloIOT)
        setE2PByte(map::spreadFactor, value);
}

// Always a LoRa vector.  The button model keeps no class-A query recipient.
TIoT_VectorRecipient TvorloVeskIotSTM32_1024kE2P::LORAclassAnetworkQueryRecipient()
{
    TIoT_VectorRecipient v = isButton() ? iotVectorDefaults() : readIotVector(map::loraClassAQueryRecipient, false);
    v.theType = Iot_t_LORA;
    return v;
}

void TvorloVeskIotSTM32_1024kE2P::setLORAclassAnetworkQueryRecipient(const TIoT_VectorRecipient &value)
{
    if (isButton())
        return;
    TIoT_VectorRecipient v = value;
    v.theType = Iot_t_LORA;
    writeIotVector(map::loraClassAQueryRecipient, v, false);
}

// --- beacons ----------------------------------------------------------------------

E2PAddress TvorloVeskIotSTM32_1024kE2P::getBaliseRondeAdr()
{
    return fullOrButton(map::baliseRonde, map::baliseRondeButton);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::getBaliseLocalisationAdr()
{
    return fullOrButton(map::baliseLocalisation, map::baliseLocalisationButton);
}

// The patrol beacon's vectors are read without repairing the image; a
// stored type or format that names nothing is handed out as a disabled
// vector or as UTF-8.
T_IoTbeacom_ronde TvorloVeskIotSTM32_1024kE2P::baliseRonde()
{
    const E2PAddress r = getBaliseRondeAdr();
    std::array<quint8, 2> types{}, formats{};
    for (int i = 0; i < 2; ++i) {
        types[i] = getE2PByte(r + 3 + i * getIotVectorSize());
        formats[i] = getE2PByte(r + 5 + i * getIotVectorSize());
    }
    T_IoTbeacom_ronde ronde = Tvorlo_512kE2P::baliseRonde();
    for (int i = 0; i < 2; ++i) {
        setE2PByte(r + 3 + i * getIotVectorSize(), types[i]);
        setE2PByte(r + 5 + i * getIotVectorSize(), formats[i]);
    }
    return ronde;
}

T_EddystoneMask TvorloVeskIotSTM32_1024kE2P::getEddystoneMask(int index)
{
    T_EddystoneMask mask;
    if (!inModels(loraModels) || index < 0 || index >= int(map::eddystoneMaskCount))
        return mask;
    const E2PAddress m = fullOrButton(map::eddystoneMasks, map::eddystoneMasksButton) + map::eddystoneMaskSize * index;
    mask.mask = getE2PPagerText(m, map::eddystoneMaskLen);
    mask.atype = getE2PByte(m + map::eddystoneMaskLen + 1);
    return mask;
}

void TvorloVeskIotSTM32_1024kE2P::setEddystoneMask(int index, const T_EddystoneMask &value)
{
    if (!inModels(loraModels) || index < 0 || index >= int(map::eddystoneMaskCount))
        return;
    const E2PAddress m = fullOrButton(map::eddystoneMasks, map::eddystoneMasksButton) + map::eddystoneMaskSize * index;
    setE2PPagerText(m, map::eddystoneMaskLen, value.mask);
    setE2PByte(m + map::eddystoneMaskLen, 0);
    setE2PByte(m + map::eddystoneMaskLen + 1, value.atype);
}

quint16 TvorloVeskIotSTM32_1024kE2P::EddystoneRoundIDinf()
{
    return inModels(loraModels) ? getE2PWord(fullOrButton(map::eddystoneIDinf, map::eddystoneIDinfButton)) : 0xFFFF;
}
void TvorloVeskIotSTM32_1024kE2P::setEddystoneRoundIDinf(quint16 value)
{
    if (inModels(loraModels))
        setE2PWord(fullOrButton(map::eddystoneIDinf, map::eddystoneIDinfButton), value);
}
quint16 TvorloVeskIotSTM32_1024kE2P::EddystoneRoundIDsup()
{
    return inModels(loraModels) ? getE2PWord(fullOrButton(map::eddystoneIDsup, map::eddystoneIDsupButton)) : 0xFFFF;
}
void TvorloVeskIotSTM32_1024kE2P::setEddystoneRoundIDsup(quint16 value)
{
    if (inModels(loraModels))
        setE2PWord(fullOrButton(map::eddystoneIDsup, map::eddystoneIDsupButton), value);
}

qint8 TvorloVeskIotSTM32_1024kE2P::NordicACKlimit()
{
    return inModels(loraModels) ? qint8(getE2PByte(map::nordicACKlimit)) : qint8(0);
}
void TvorloVeskIotSTM32_1024kE2P::setNordicACKlimit(qint8 value)
{
    if (inModels(loraModels))
        setE2PByte(map::nordicACKlimit, quint8(value));
}
QByteArray TvorloVeskIotSTM32_1024kE2P::NordicACKsend()
{
    return inModels(loraModels) ? getE2PRawText(map::nordicACKsend, map::nordicACKLen) : QByteArray();
}
void TvorloVeskIotSTM32_1024kE2P::setNordicACKsend(const QByteArray &value)
{
    if (inModels(loraModels))
        setE2PRawText(map::nordicACKsend, map::nordicACKLen, value);
}
QByteArray TvorloVeskIotSTM32_1024kE2P::NordicACKrcv()
{
    return inModels(loraModels) ? getE2PRawText(map::nordicACKrcv, map::nordicACKLen) : QByteArray();
}
void TvorloVeskIotSTM32_1024kE2P::setNordicACKrcv(const QByteArray &value)
{
    if (inModels(loraModels))
        setE2PRawText(map::nordicACKrcv, map::nordicACKLen, value);
}

quint8 TvorloVeskIotSTM32_1024kE2P::BeaconExtIndoorTimeout()
{
    return modelNo() == SMVorloIOT ? getE2PByte(map::beaconExtIndoorTimeout) : 0;
}
void TvorloVeskIotSTM32_1024kE2P::setBeaconExtIndoorTimeout(quint8 value)
{
    if (modelNo() == SMVorloIOT)
        setE2PByte(map::beaconExtIndoorTimeout, value);
}
quint8 TvorloVeskIotSTM32_1024kE2P::BeaconExtOutdoorNetworkID()
{
    return modelNo() == SMVorloIOT ? getE2PByte(map::beaconExtOutdoorNetworkID) : 255;
}
void TvorloVeskIotSTM32_1024kE2P::setBeaconExtOutdoorNetworkID(quint8 value)
{
    if (modelNo() == SMVorloIOT)
        setE2PByte(map::beaconExtOutdoorNetworkID, value);
}
qint8 TvorloVeskIotSTM32_1024kE2P::BeaconExtMinlevel()
{
    return modelNo() == SMVorloIOT ? qint8(getE2PByte(map::beaconExtMinlevel)) : qint8(-80);
}
void TvorloVeskIotSTM32_1024kE2P::setBeaconExtMinlevel(qint8 value)
{
    if (modelNo() == SMVorloIOT)
        setE2PByte(map::beaconExtMinlevel, quint8(value));
}

// --- GPS --------------------------------------------------------------------------

TIoT_GPS TvorloVeskIotSTM32_1024kE2P::IoT_GPS()
{
    TIoT_GPS gps{};
    gps.enabled = bitAt(map::iotGPS, 0);
    gps.hourUpdate = bitAt(map::iotGPS, 1) ? 1 : 0;
    gps.tracking = bitAt(map::iotGPS, 2);
    gps.tempoACQ = getE2PByte(map::iotGPS + 1);
    gps.tempoRefresh = getE2PByte(map::iotGPS + 2);
    return gps;
}

void TvorloVeskIotSTM32_1024kE2P::setIoT_GPS(const TIoT_GPS &value)
{
    setBitAt(map::iotGPS, 0, value.enabled);
    setBitAt(map::iotGPS, 1, value.hourUpdate != 0);
    setBitAt(map::iotGPS, 2, value.tracking);
    setE2PByte(map::iotGPS + 1, value.tempoACQ);
    setE2PByte(map::iotGPS + 2, value.tempoRefresh);
}

