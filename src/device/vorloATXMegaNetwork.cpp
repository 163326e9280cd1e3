// 512k layout: data network of the modeVorlo3 and network models, the POCSAG
// transmitter of the Vesk models, channel spacing, technical password, time
// zone and the three geofencing zones.
#include "device/vorloATXMega.h"
#include "device/vorloATXMegaMap.h"

namespace M = jov::atx512k;

namespace {

// Takes the top bit of the byte, which leaves seven for the character stored beside it: 0x31 with
// the bit set is 0xB1.
constexpr quint8 atxBackupUsedBit = 0x80;
constexpr quint8 chSpacingMark = 0xA0;     // high four bits of byte 17231
// Stored by setDestChSpacing in place of a value above chSP25. getDestChSpacing hands it back
// unchanged, so callers can read 0x55 as well as a TChSpacing value.
constexpr quint8 unsetRecipient = 0x55;
// Answer of getTXPOCSAG_Msg when txMsgAdr finds no byte. A stored byte of 255 reads the same, so
// the result alone does not tell the two cases apart.
constexpr quint8 noTxMessage = 255;
constexpr quint32 noRecipientTxFrequency = 80000000;
// Recipients are numbered 1 to 5, while the channel spacings counted by the next constant are
// indexed 0 to 4.
constexpr int txRecipients = 5;
constexpr int destChSpacings = 5;
constexpr int technicalPasswordLen = 4;

// Byte of each transmitted event's recipient (note the order of IMTP_ACK,
// IMTP_status and IMTP_msg).
constexpr E2PAddress destMsgAdr[] = {
    4511,   // IMTP_batt
    4512,   // IMTP_cradle
    4514,   // IMTP_ACK
    4515,   // IMTP_status
    4513,   // IMTP_msg
    4516,   // IMTP_sos
    4517,   // IMTP_pti
    19936,  // IMTP_sos_start
    19937,  // IMTP_sos_stop
    19938,  // IMTP_deadMan
    19939,  // IMTP_downMan
    19940,  // IMTP_pti_stop
};

// Transmitter recipient record (25 bytes).
constexpr int destName = 0, destNameLen = 13, destRic = 14, destSsAdr = 18, destFtx = 19,
              destBaudrate = 23, destPower = 24;

}  // namespace

// --- APN and its user name and password (modeVorlo3 models) ----------------------------

QByteArray Tvorlo_512kE2P::APN() { return isVorlow() ? QByteArray() : getE2PPagerText(M::Apn, M::ApnLen); }

void Tvorlo_512kE2P::setAPN(const QByteArray &value)
{
    // An unchanged APN ends here, so the continual GPRS setting below is touched only when the
    // stored text really differs.
    if (isVorlow() || APN() == value)
        return;
    setE2PPagerText(M::Apn, M::ApnLen, value);
    // On this model continual GPRS follows the APN: a non-empty name switches it on, an empty one
    // switches it off.
    if (modelNo() == SMVorlo4G_128SC)
        setContinualGPRS(!value.isEmpty());
}

QByteArray Tvorlo_512kE2P::APNUser()
{
    return isVorlow() ? QByteArray() : getE2PPagerText(M::ApnUser, M::ApnLen);
}

// The pager's older firmware reads the first 20 characters at 86.
void Tvorlo_512kE2P::setAPNUser(const QByteArray &value)
{
    if (isVorlow())
        return;
    // Two copies are kept in step: up to 60 characters at 18811, which APNUser() reads, and the
    // first 20 at 86. The old field ends where the old password begins, at 106, so the second copy
    // must stay cut to 20.
    setE2PPagerText(M::ApnUser, M::ApnLen, value);
    setE2PPagerText(M::ApnUserOld, M::ApnOldLen, value.left(M::ApnOldLen));
}

QByteArray Tvorlo_512kE2P::APNPassword()
{
    return isVorlow() ? QByteArray() : getE2PPagerText(M::ApnPassword, M::ApnLen);
}

void Tvorlo_512kE2P::setAPNPassword(const QByteArray &value)
{
    if (isVorlow())
        return;
    // Same double storage as the user name: a 40-character password goes whole to 18871 and its
    // first 20 characters to 106. Writing only one of them would leave the two copies different.
    setE2PPagerText(M::ApnPassword, M::ApnLen, value);
    setE2PPagerText(M::ApnPasswordOld, M::ApnOldLen, value.left(M::ApnOldLen));
}

// --- SMS parameters: the textual-SMS flags live in byte 18810 --------------------------

T_sendSMS Tvorlo_512kE2P::readSendSMSParams(E2PAddress adr)
{
    // The base class reads the record at adr first; the eight textual flags are then replaced from
    // byte 18810. That byte does not depend on adr, so every record read from one image reports
    // the same flags.
    T_sendSMS params = TVorloE2P::readSendSMSParams(adr);
    if (!isVorlow()) {
        const quint8 b = getE2PByte(M::TextualSms);
        TTextualSMSparams &t = params.textualSMSparams;
        // The position in this array is the bit number, from textualACKop at bit 0 to
        // SOSwithPhoneBook at bit 7. A byte of 0x11 therefore sets textualACKop and
        // ACKopWithPhoneBook. The array in writeSendSMSParams must keep the same order.
        Boolean8 *flags[] = {&t.textualACKop, &t.textualTXmsg, &t.textualDispo, &t.textualSOS,
                             &t.ACKopWithPhoneBook, &t.TXmsgWithPhoneBook, &t.DispoWithPhoneBook,
                             &t.SOSwithPhoneBook};
        for (int i = 0; i < 8; ++i)
            *flags[i] = ((b >> i) & 1) != 0;
    }
    return params;
}

void Tvorlo_512kE2P::writeSendSMSParams(E2PAddress adr, const T_sendSMS &params)
{
    // The short form writes both the flags and the record.
    writeSendSMSParams(adr, params, false);
}

// The textual-SMS flags go to byte 18810; the record at adr (none when adr is
// 0) is written unless only the flags are asked for.
void Tvorlo_512kE2P::writeSendSMSParams(E2PAddress adr, const T_sendSMS &params, bool textualOnly)
{
    // These models have no flag byte, so a request for the flags alone writes nothing.
    if (isVorlow()) {
        if (!textualOnly)
            TVorloE2P::writeSendSMSParams(adr, params);
        return;
    }
    const TTextualSMSparams &t = params.textualSMSparams;
    const bool flags[] = {t.textualACKop, t.textualTXmsg, t.textualDispo, t.textualSOS,
                          t.ACKopWithPhoneBook, t.TXmsgWithPhoneBook, t.DispoWithPhoneBook,
                          t.SOSwithPhoneBook};
    quint8 b = 0;
    for (int i = 0; i < 8; ++i)
        b |= flags[i] ? quint8(1 << i) : quint8(0);
    // Written even when adr is 0. As the byte is shared by all records, the flags of the last call
    // replace those of earlier ones.
    setE2PByte(M::TextualSms, b);
    if (adr != 0 && !textualOnly)
        TVorloE2P::writeSendSMSParams(adr, params);
}

// Clears the eight shared flags only; the records themselves are left as they are.
void Tvorlo_512kE2P::resetSendSMSParams()
{
    if (!isVorlow())
        setE2PByte(M::TextualSms, 0);
}

// --- Network parameters -------------------------------------------------------------

quint8 Tvorlo_512kE2P::GPRStechnology() { return is3G() ? getE2PByte(M::GprsTechnology) : 0; }
void Tvorlo_512kE2P::setGPRStechnology(quint8 value)
{
    // The model check protects other data: on several other models byte 17246 holds the time-zone
    // minutes.
    if (is3G())
        setE2PByte(M::GprsTechnology, value);
}

QByteArray Tvorlo_512kE2P::defaultRecipientName()
{
    return isNetwork() ? getE2PRawText(M::DefaultRecipientName, getPhoneBookEntryNameSize()) : QByteArray();
}
void Tvorlo_512kE2P::setDefaultRecipientName(const QByteArray &value)
{
    if (isNetwork())
        setE2PPagerText(M::DefaultRecipientName, getPhoneBookEntryNameSize(), value);
}

// Second backup server: its first character shares byte 18951 with the
// "in use" bit.
QByteArray Tvorlo_512kE2P::Backup2IP()
{
    if (!isNetwork())
        return QByteArray();
    const quint8 b = getE2PByte(M::Backup2Ip);
    // Either value means that no first character is stored, with the bit clear or set, so the
    // address counts as empty and the remaining bytes are not read.
    if (b == 0 || b == atxBackupUsedBit)
        return QByteArray();
    // The first character has to be freed of the flag before use: 0xB1 becomes 0x31, the digit 1.
    // The other IPLEN - 1 characters carry no flag and are read as ordinary text.
    QByteArray text(1, static_cast<char>(b & ~atxBackupUsedBit));
    text.append(getE2PPagerText(M::Backup2Ip + 1, IPLEN - 1));
    return text;
}

void Tvorlo_512kE2P::setBackup2IP(const QByteArray &value)
{
    if (!isNetwork())
        return;
    // The flag must be read before the text is written, because the text covers the same byte
    // 18951. It is put back afterwards, so changing the address does not change whether the server
    // is in use.
    const bool used = getE2PMask(M::Backup2Ip, atxBackupUsedBit);
    setE2PPagerText(M::Backup2Ip, IPLEN, value);
    setE2PMask(M::Backup2Ip, atxBackupUsedBit, used);
}

quint32 Tvorlo_512kE2P::Backup2Port()
{
    if (!isNetwork())
        return 0;
    bool ok = false;
    // The port is kept as decimal characters, not as a binary number. An empty field or text that
    // is not a number gives 0.
    const quint32 port = getE2PPagerText(M::Backup2Port, PORTLEN).toUInt(&ok);
    return ok ? port : 0;
}

void Tvorlo_512kE2P::setBackup2Port(quint32 value)
{
    if (isNetwork())
        setE2PPagerText(M::Backup2Port, PORTLEN, QByteArray::number(value));
}

bool Tvorlo_512kE2P::Backup2IPUsed() { return isNetwork() && getE2PMask(M::Backup2Ip, atxBackupUsedBit); }
void Tvorlo_512kE2P::setBackup2IPUsed(bool value)
{
    // Touches bit 7 alone, so the server can be switched off and on again without losing its
    // address.
    if (isNetwork())
        setE2PMask(M::Backup2Ip, atxBackupUsedBit, value);
}

QByteArray Tvorlo_512kE2P::DNS3() { return isNetwork() ? getE2PPagerText(M::Dns3, M::Dns3Len) : QByteArray(); }
void Tvorlo_512kE2P::setDNS3(const QByteArray &value)
{
    // The 50 bytes from 18971 end at 19020, directly before the texts of filters 6 to 10 at 19021,
    // so the length cannot grow.
    if (isNetwork())
        setE2PPagerText(M::Dns3, M::Dns3Len, value);
}

quint8 Tvorlo_512kE2P::cradleLedFixedLightTime()
{
    return hasCradleFixedLightOPtion() ? getE2PByte(M::CradleLedFixedLightTime) : 0;
}
void Tvorlo_512kE2P::setCradleLedFixedLightTime(quint8 value)
{
    // The option check matters because byte 17649 lies inside the logo on the Vesk models and
    // inside the identity table of profiles 13 to 20 on the 20-profile models.
    if (hasCradleFixedLightOPtion())
        setE2PByte(M::CradleLedFixedLightTime, value);
}

// --- Channel spacing --------------------------------------------------------------------
// Models 12 and 16 keep a byte at 19739; the others the low four bits of
// 17231 under the mark 0xA in the high four bits; model 25 always uses 25 kHz.

TChSpacing Tvorlo_512kE2P::chSpacing()
{
    if (modelNo() == SMVorloVeskFAS)
        return chSP25;
    if (!hasChSpacing())
        return chSP12_5;
    // This local name hides the veskByte() function called further down, which cannot be used
    // inside this method.
    const bool veskByte = inModels(veskSpacingByteModels);
    const quint8 v = veskByte ? getE2PByte(M::ChSpacingVesk) : quint8(getE2PByte(M::ChSpacing) & 0x0F);
    // Only the 20 and 25 kHz codes are accepted; any other stored value reads as 12.5 kHz, so the
    // cast cannot yield a value outside those known here.
    return v == chSP20 || v == chSP25 ? static_cast<TChSpacing>(v) : chSP12_5;
}

void Tvorlo_512kE2P::setChSpacing(TChSpacing value)
{
    if (modelNo() == SMVorloVeskFAS || !hasChSpacing())
        return;
    // The separate byte at 19739 takes the plain value. The shared form at 17231 adds the mark, so
    // a value of 2 would be stored as 0xA2; chSpacing() strips the mark without checking it.
    if (inModels(veskSpacingByteModels))
        setE2PByte(M::ChSpacingVesk, static_cast<quint8>(value));
    else
        setE2PByte(M::ChSpacing, static_cast<quint8>(chSpacingMark | (static_cast<quint8>(value) & 0x0F)));
}

// --- POCSAG transmitter of the Vesk models -----------------------------------------

quint8 Tvorlo_512kE2P::PocsagAckMsgMaxLen() { return veskByte(M::VeskPocsagAckMsgMaxLen); }
void Tvorlo_512kE2P::setPocsagAckMsgMaxLen(quint8 value) { setVeskByte(M::VeskPocsagAckMsgMaxLen, value); }
quint8 Tvorlo_512kE2P::TXPOCSAG_Nreit() { return veskByte(M::VeskTxNreit); }
void Tvorlo_512kE2P::setTXPOCSAG_Nreit(quint8 value) { setVeskByte(M::VeskTxNreit, value); }
quint8 Tvorlo_512kE2P::TXPOCSAG_NreitPeriod() { return veskByte(M::VeskTxNreitPeriod); }
void Tvorlo_512kE2P::setTXPOCSAG_NreitPeriod(quint8 value) { setVeskByte(M::VeskTxNreitPeriod, value); }

// Transmitter messages 0..2 at 4960, 3 and 4 at 20088 and 20089.
E2PAddress Tvorlo_512kE2P::txMsgAdr(int index) const
{
    // Address 0 stands for "no such message", which the getter and setter below test instead of
    // repeating the model and range checks.
    if (!isVeskModel(modelNo()) || index < 0 || index > 4)
        return 0;
    // The low run cannot be extended: index 2 is at 4962 and byte 4963 already belongs to the
    // signalling records.
    return index <= 2 ? E2PAddress(M::VeskTxMsgLow + index) : index == 3 ? M::VeskTxMsg3 : M::VeskTxMsg4;
}

quint8 Tvorlo_512kE2P::getTXPOCSAG_Msg(int index)
{
    const E2PAddress a = txMsgAdr(index);
    return a ? getE2PByte(a) : noTxMessage;
}

void Tvorlo_512kE2P::setTXPOCSAG_Msg(int index, quint8 value)
{
    if (const E2PAddress a = txMsgAdr(index))
        setE2PByte(a, value);
}

quint8 Tvorlo_512kE2P::getDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG index)
{
    // The unsigned conversion turns a negative index into a very large one, so the single
    // comparison with the table size rejects both ends. Entries are found by position, so
    // destMsgAdr must follow the order of the enumeration.
    const auto i = static_cast<std::size_t>(index);
    return isVesk() && i < std::size(destMsgAdr) ? getE2PByte(destMsgAdr[i]) : 0;
}

void Tvorlo_512kE2P::setDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG index, quint8 value)
{
    const auto i = static_cast<std::size_t>(index);
    if (isVesk() && i < std::size(destMsgAdr))
        setE2PByte(destMsgAdr[i], value);
}

void Tvorlo_512kE2P::getTXPOCSAGDest(int index, TContactTXPOCSAG &dest)
{
    // A wrong model or index still fills the same six fields as a normal read, so nothing from an
    // earlier use of dest remains in them.
    if (!isVesk() || index < 1 || index > txRecipients) {
        dest.name.assign(QByteArray());
        dest.ric = 0;
        dest.ssAdr = 0;
        dest.FTX = noRecipientTxFrequency;
        dest.baudrate = 0;
        dest.power = 0;
        return;
    }
    // Index 3 gives 19740 + 25 x 2 = 19790. The fifth record ends at 19864, just before the
    // receive frequencies at 19865, so neither the record size nor the count can grow.
    const E2PAddress a = M::VeskTxDest + M::VeskTxDestSize * (index - 1);
    dest.name.assign(getE2PPagerText(a + destName, destNameLen));
    dest.ric = getE2PCardinal(a + destRic);
    dest.ssAdr = getE2PByte(a + destSsAdr);
    dest.FTX = getE2PCardinal(a + destFtx);
    dest.baudrate = getE2PByte(a + destBaudrate);
    dest.power = getE2PByte(a + destPower);
}

void Tvorlo_512kE2P::setTXPOCSAGDest(int index, const TContactTXPOCSAG &dest)
{
    if (!isVesk() || index < 1 || index > txRecipients)
        return;
    // Offsets must match those of getTXPOCSAGDest. The name takes bytes 0 to 12 and the next field
    // starts at 14, so byte 13 belongs to no field here.
    const E2PAddress a = M::VeskTxDest + M::VeskTxDestSize * (index - 1);
    setE2PPagerText(a + destName, destNameLen, dest.name.bytes());
    setE2PCardinal(a + destRic, dest.ric);
    setE2PByte(a + destSsAdr, dest.ssAdr);
    setE2PCardinal(a + destFtx, dest.FTX);
    setE2PByte(a + destBaudrate, dest.baudrate);
    setE2PByte(a + destPower, dest.power);
}

quint8 Tvorlo_512kE2P::getDestChSpacing(int index)
{
    return isVesk() && index >= 0 && index < destChSpacings ? getE2PByte(M::VeskDestChSpacing + index) : 0;
}

void Tvorlo_512kE2P::setDestChSpacing(int index, quint8 value)
{
    // An out-of-range index is ignored, but an out-of-range value is not: 0x55 is stored in its
    // place.
    if (isVesk() && index >= 0 && index < destChSpacings)
        setE2PByte(M::VeskDestChSpacing + index, value <= chSP25 ? value : unsetRecipient);
}

QByteArray Tvorlo_512kE2P::TechnicalPassWord()
{
    return hasTechnicalPassWord() ? getE2PRawText(M::VeskTechnicalPassword, technicalPasswordLen) : QByteArray();
}
void Tvorlo_512kE2P::setTechnicalPassWord(const QByteArray &value)
{
    // Exactly four raw bytes, 20076 to 20079; the recipients' channel spacings start at 20080.
    if (hasTechnicalPassWord())
        setE2PRawText(M::VeskTechnicalPassword, technicalPasswordLen, value);
}

// --- Time zone (network models): bias word, then the standard and daylight rules -----

namespace {

T_TimezoneElement readZoneElement(const Tvorlo_512kE2P &image, E2PAddress a)
{
    // The five bytes fill the element by position, so this order has to agree with the one
    // setTimeZone writes by field name.
    return {image.getE2PByte(a), image.getE2PByte(a + 1), image.getE2PByte(a + 2), image.getE2PByte(a + 3),
            image.getE2PByte(a + 4)};
}

}  // namespace

T_Timezone Tvorlo_512kE2P::timeZone()
{
    T_Timezone zone;
    if (!hasTimeZone())
        return zone;
    // The layout is 2 + 5 + 5 = 12 bytes: bias at 17637, standard rule at 17639, daylight rule at
    // 17644. The last byte is 17648, and 17649 already holds the cradle light time.
    zone.DaylightBias = getE2PWord(M::TimeZone);
    zone.StandardDate = readZoneElement(*this, M::TimeZone + 2);
    zone.DaylightDate = readZoneElement(*this, M::TimeZone + 7);
    return zone;
}

void Tvorlo_512kE2P::setTimeZone(const T_Timezone &value)
{
    if (!hasTimeZone())
        return;
    setE2PWord(M::TimeZone, value.DaylightBias);
    const T_TimezoneElement *rules[] = {&value.StandardDate, &value.DaylightDate};
    for (int r = 0; r < 2; ++r) {
        // Skips the bias word and then five bytes per rule, which gives 17639 for r = 0 and 17644
        // for r = 1.
        const E2PAddress a = M::TimeZone + 2 + 5 * r;
        const T_TimezoneElement &e = *rules[r];
        const quint8 bytes[] = {e.month, e.dayOfWeek, e.dayOfWeekIndex, e.hour, e.minutes};
        for (int i = 0; i < 5; ++i)
            setE2PByte(a + i, bytes[i]);
    }
}

// --- Geofencing: the points of the three zones follow one another -----------------

quint8 Tvorlo_512kE2P::NbreMaxPointsGeofencing() { return isNetwork() ? M::GeoMaxPoints : 0; }

E2PAddress Tvorlo_512kE2P::zoneCountAdr(int zone) const
{
    // Zone 1 is answered before the model check because its count lies in the area common to the
    // models. Zones 2 and 3 exist on network models only, and any other zone number gives 0.
    if (zone == 1)
        return M::GeoZone1Count;
    if (!isNetworkModel(modelNo()))
        return 0;
    return zone == 2 ? M::GeoZone2Count : zone == 3 ? M::GeoZone3Count : 0;
}

quint8 Tvorlo_512kE2P::getNbrePtsGeofencing(int zone)
{
    const E2PAddress a = zoneCountAdr(zone);
    return a ? getE2PByte(a) : 0;
}

void Tvorlo_512kE2P::setNbrePtsGeofencing(int zone, quint8 value)
{
    if (const E2PAddress a = zoneCountAdr(zone))
        setE2PByte(a, value);
}

quint8 Tvorlo_512kE2P::nbrePointsGeofencing() { return getNbrePtsGeofencing(1); }
void Tvorlo_512kE2P::setNbrePointsGeofencing(quint8 value) { setNbrePtsGeofencing(1, value); }

// Address of point i of a zone (longitude; the latitude follows it), or 0.
// Points 51 to 90 live in the network models' area from 17652; the other
// models keep other data there (profiles 13 to 20, relay bits, the Vesk
// logo), so on them a point above 50 has no place.
E2PAddress Tvorlo_512kE2P::geoPointAdr(int zone, int point) const
{
    // The count address doubles as the test for whether the zone exists on this model.
    if (!zoneCountAdr(zone) || point < 0)
        return 0;
    int p = point;
    // Points are placed by a running number, so the counts of the earlier zones shift the later
    // ones: with 20 and 15 points in zones 1 and 2, point 4 of zone 3 is number 39. Set the counts
    // before writing points, since changing one afterwards makes the same zone and point refer to
    // another address.
    if (zone > 1)
        p += getE2PByte(M::GeoZone1Count);
    if (zone > 2)
        p += getE2PByte(M::GeoZone2Count);
    if (p > M::GeoMaxPoint || (p > M::GeoLastLowPoint && !isNetworkModel(modelNo())))
        return 0;
    // Number 39 is at 3631 + 312 = 3943, number 50 at 4031, and number 51 at 17652 + 8 = 17660.
    // Number 90 ends at 17979, below the availability items at 17988.
    return p <= M::GeoLastLowPoint ? E2PAddress(M::GeoPointsLow + 8 * p)
                                   : E2PAddress(M::GeoPointsHigh + 8 * (p - M::GeoLastLowPoint));
}

quint32 Tvorlo_512kE2P::getLongGeofencing(int zone, int point)
{
    const E2PAddress a = geoPointAdr(zone, point);
    return a ? getE2PCardinal(a) : 0;
}
void Tvorlo_512kE2P::setLongGeofencing(int zone, int point, quint32 value)
{
    // When the point has no place the value is dropped silently; the getter then returns 0, which
    // a stored 0 also gives.
    if (const E2PAddress a = geoPointAdr(zone, point))
        setE2PCardinal(a, value);
}
quint32 Tvorlo_512kE2P::getLatGeofencing(int zone, int point)
{
    const E2PAddress a = geoPointAdr(zone, point);
    return a ? getE2PCardinal(a + 4) : 0;
}
void Tvorlo_512kE2P::setLatGeofencing(int zone, int point, quint32 value)
{
    if (const E2PAddress a = geoPointAdr(zone, point))
        setE2PCardinal(a + 4, value);
}
// The forms without a zone work on zone 1, where the index is the running number itself: up to 90
// on network models, up to 50 on the others.
quint32 Tvorlo_512kE2P::getLongitudeGeofencing(int index) { return getLongGeofencing(1, index); }
quint32 Tvorlo_512kE2P::getLatitudeGeofencing(int index) { return getLatGeofencing(1, index); }
void Tvorlo_512kE2P::setLongitudeGeofencing(int index, quint32 value) { setLongGeofencing(1, index, value); }
void Tvorlo_512kE2P::setLatitudeGeofencing(int index, quint32 value) { setLatGeofencing(1, index, value); }
