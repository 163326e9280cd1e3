// Base layout: the POCSAG receiver, the data-network connection (family 0
// only: on modeVorlow pagers those addresses hold the monitoring texts), SMS
// reporting, the GPS options, the geofencing polygon and the phone book.
//
// POCSAG receiver byte 47: bit 0 inverted polarity, bit 1 / bit 2 speed code
// 1 / 2, bit 6 US POCSAG, bit 7 CH POCSAG.
// SMS reporting record (38 bytes): two call numbers of 18 characters, a
// vectors byte (bits 0-1 availability, 2-3 manual ACK, 4-5 sent message,
// bit 6 SMS on SOS) and the initialisation mark 237.
// Geofencing point (8 bytes): longitude then latitude, each 32-bit in
// 1/100,000 minute of arc from -180 (longitude) or -90 (latitude) degrees.
#include "device/vorlo.h"
#include "device/vorloBaseMap.h"
#include "device/utils.h"

using namespace jov::device::base;

namespace {

// The first five masks all select bits of byte 47, so setters change only their own bits and keep
// the rest. Masks marked "+0" or "+3" belong to a byte of a four-byte flag area, counted from its
// first address.
constexpr quint8 invPolarityMask = 0x01;
constexpr quint8 baud1Mask = 0x02;
constexpr quint8 baud2Mask = 0x04;
constexpr quint8 usPocsagMask = 0x40;
constexpr quint8 chPocsagMask = 0x80;
constexpr quint8 bch1ErrorMask = 1;         // second options +0
constexpr quint8 rejectUnknownSMSMask = 2;  // second options +0
constexpr quint8 gprsByNSMask = 32;         // options +3
constexpr quint8 permanentGPSMask = 2;      // options +3
constexpr quint8 ackWithRSSIMask = 4;       // options +3
constexpr quint8 ackWithMSGMask = 8;        // options +3
constexpr quint8 lifeSendPeriodMark = 82;
// Bit 7 of the first character of the backup address. Text code that touches that character has to
// strip or restore this bit.
constexpr quint8 backupUsedBit = 0x80;
constexpr quint8 percentLimitMark = 0x50;   // high four bits 0101
// Cap for the one-byte copy at 61. The full 16-bit value is kept separately at 7108.
constexpr quint8 inhibitDoublonByteMax = 240;
// The vectors byte follows two numbers of 18 characters, 2 x 18 = 36, so this offset must move if
// SendSMSNumLen changes. With the mark at 37 the record ends at 7238 + 37 = 7275, just before
// startText2.
constexpr int sendSMSVectorsOffset = 36;
constexpr int sendSMSInitOffset = 37;
constexpr quint8 infoVectMask = 0x03;
constexpr quint8 smsOnSOSBit = 0x40;
// Zones are numbered from 1 and there is a single one. The zone accessors return 0 or do nothing
// for other numbers.
constexpr int geofencingZone = 1;

// Setters use this test to pin receiver settings: the frequency is replaced by a constant, while
// polarity, speed code and the BCH1 bit are stored as 0. Getters do not apply it and return what
// the image holds.
bool isModel20(const TVorloE2P &image)
{
    return image.softMode() == SMVorlo3G_GSM;
}

// Decides how shared addresses are interpreted. Any mode other than modeVorlo3 counts as the other
// family, so this test must come before an access to an address that has two uses.
bool isFamily0(const TVorloE2P &image)
{
    return image.modeE2P() == modeVorlo3;
}

bool hasUSPocsagBit(const TVorloE2P &image)
{
    // The mode value indexes softModeCPUs directly, so it must be a valid model number. ATMega
    // models and those in flexAddressModels are both excluded.
    const int model = static_cast<int>(image.softMode());
    return softModeCPUs[model] != CPU_ATMega && !inSoftModeSet(flexAddressModels, model);
}

// The two bits of a vector as stored: a code beyond the three known ones
// is kept, so that writing the record back leaves the pager's value.
T_InfoVect infoVectFromBits(quint8 bits)
{
    // Callers shift the wanted pair down to bits 0-1 first; the mask then drops the neighbouring
    // vectors.
    return static_cast<T_InfoVect>(bits & infoVectMask);
}

QByteArray readCallNumber(const TVorloE2P &image, E2PAddress adr)
{
    return image.getE2PRawText(adr, SendSMSNumLen);
}

// The number up to a 0 or 0xFF character or 18 characters, zero-padded.
void writeCallNumber(TVorloE2P &image, E2PAddress adr, const QByteArray &number)
{
    QByteArray stored;
    for (char c : number) {
        // The cast to char matters: where char is signed, a stored 0xFF compares as -1 and would
        // never equal the plain integer 0xFF.
        if (c == 0 || c == char(0xFF) || stored.size() == SendSMSNumLen)
            break;
        stored += c;
    }
    image.setE2PRawText(adr, SendSMSNumLen, stored);
}

// Stands in for the record on pagers that have none. It carries the initialisation mark, so
// callers see it as an initialised record.
T_sendSMS sendSMSDefaults()
{
    T_sendSMS params{};
    params.params.dispoVect = sendGPRS;
    params.params.ACKmanVect = sendGPRS;
    params.params.TXMsgVect = sendGPRS;
    params.initialized = sendSMSInitializedMark;
    return params;
}

quint32 portFromText(const QByteArray &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // Empty or non-numeric text gives 0, so a result of 0 can mean either an unreadable field or a
    // stored port 0.
    return ok ? value : 0;
}

// Keeps point accesses inside the 50 slots. The last one, index 49, starts at 3631 + 8 x 49 = 4023
// and ends at 4030.
bool isGeofencingPoint(int index)
{
    return index >= 0 && index < GeofencingMaxPoints;
}

} // namespace

// --- POCSAG receiver -----------------------------------------------------------------

quint32 TVorloE2P::frequenceSynthetiseur() { return getE2PCardinal(FrequenceAdr); }

void TVorloE2P::setFrequenceSynthetiseur(quint32 value)
{
    // On model 20 the caller's value is dropped and the fixed frequency is written, which also
    // corrects an image holding another one.
    setE2PCardinal(FrequenceAdr, isModel20(*this) ? model20Frequency : value);
}

bool TVorloE2P::POCSAGInvPolarity() { return getE2PMask(PocsagRxAdr, invPolarityMask); }

void TVorloE2P::setPOCSAGInvPolarity(bool value)
{
    // Model 20 has the bit actively cleared, not left as it was.
    setE2PMask(PocsagRxAdr, invPolarityMask, value && !isModel20(*this));
}

quint8 TVorloE2P::POCSAGBaudrate()
{
    const quint8 b = getE2PByte(PocsagRxAdr);
    // Bit 1 is tested first, so a byte with both speed bits set reads as code 1.
    if (b & baud1Mask)
        return 1;
    return (b & baud2Mask) ? 2 : 0;
}

void TVorloE2P::setPOCSAGBaudrate(quint8 value)
{
    const quint8 code = isModel20(*this) ? 0 : value;
    // Both speed bits are cleared before one is set, so the two codes cannot mix and the other
    // receiver bits survive. For example 0xC5 becomes 0xC1, and code 1 then gives 0xC3. A code
    // other than 1 or 2 leaves both bits at 0.
    quint8 b = getE2PByte(PocsagRxAdr) & quint8(~(baud1Mask | baud2Mask));
    if (code == 1)
        b |= baud1Mask;
    else if (code == 2)
        b |= baud2Mask;
    setE2PByte(PocsagRxAdr, b);
}

bool TVorloE2P::US_POCSAG() { return hasUSPocsagBit(*this) && getE2PMask(PocsagRxAdr, usPocsagMask); }

void TVorloE2P::setUS_POCSAG(bool value)
{
    // Models without this bit keep byte 47 unchanged, and the getter reports false for them
    // whatever is stored.
    if (hasUSPocsagBit(*this))
        setE2PMask(PocsagRxAdr, usPocsagMask, value);
}

bool TVorloE2P::CH_POCSAG() { return getE2PMask(PocsagRxAdr, chPocsagMask); }
void TVorloE2P::setCH_POCSAG(bool value) { setE2PMask(PocsagRxAdr, chPocsagMask, value); }

bool TVorloE2P::POCSAG_BCH1errorNetwork() { return getOptions2Flag1(bch1ErrorMask); }

void TVorloE2P::setPOCSAG_BCH1errorNetwork(bool value)
{
    setOptions2Flag1(bch1ErrorMask, value && !isModel20(*this));
}

quint8 TVorloE2P::POCSAGErrorsLimit() { return getE2PByte(POCSAGErrorsLimitAdr); }
void TVorloE2P::setPOCSAGErrorsLimit(quint8 value) { setE2PByte(POCSAGErrorsLimitAdr, value); }
quint8 TVorloE2P::POCSAGCompErrors() { return getE2PByte(POCSAGCompErrorsAdr); }

void TVorloE2P::setPOCSAGCompErrors(quint8 value)
{
    // Unlike the polarity and speed setters, this one leaves the stored value alone on model 20.
    if (!isModel20(*this))
        setE2PByte(POCSAGCompErrorsAdr, value);
}

// High four bits 0101 mark the byte; a byte without the mark or with a zero
// limit is first repaired to the limit code 1.
quint8 TVorloE2P::POCSAGPercentErrorsLimit()
{
    const quint8 code = POCSAGPercentErrorsCode();
    // This getter can modify the image. 0x53 matches and returns 3; 0x50 and 0x35 both yield code
    // 1, differ from 0x51 and are rewritten as 0x51. The code computed beforehand is still right,
    // because a repair happens only when it is 1.
    if (getE2PByte(POCSAGPercentErrorsLimitAdr) != (percentLimitMark | code))
        setPOCSAGPercentErrorsLimit(1);
    return code;
}

// Gives the effective limit without repairing the byte, so it can be used on a const image.
quint8 TVorloE2P::POCSAGPercentErrorsCode() const
{
    const quint8 b = getE2PByte(POCSAGPercentErrorsLimitAdr);
    return (b & 0x0F) == 0 || (b & 0xF0) != percentLimitMark ? 1 : b & 0x0F;
}

void TVorloE2P::setPOCSAGPercentErrorsLimit(quint8 value)
{
    // Only the low four bits fit beside the mark, so 18 is stored as 2, and 16 becomes 0 and is
    // then raised to 1.
    const quint8 code = value & 0x0F;
    setE2PByte(POCSAGPercentErrorsLimitAdr, percentLimitMark | (code == 0 ? 1 : code));
}

quint16 TVorloE2P::inhibitDoublon() { return getE2PWord(InhibitDoublonAdr); }

void TVorloE2P::setInhibitDoublon(quint16 value)
{
    setE2PWord(InhibitDoublonAdr, value);
    // The short copy has to follow the word on pagers that have it. A value of 300 is stored as
    // 300 in the word and 240 in the byte; the getter reads only the word.
    if (hasInhibitDoublonByte())
        setE2PByte(InhibitDoublonByteAdr, value < inhibitDoublonByteMax ? quint8(value) : inhibitDoublonByteMax);
}

// --- Data network (family 0) ------------------------------------------------------------

QByteArray TVorloE2P::APN() { return isFamily0(*this) ? getE2PPagerText(ApnAdr, getAPNlen()) : QByteArray(); }

void TVorloE2P::setAPN(const QByteArray &value)
{
    if (!isFamily0(*this))
        return;
    setE2PPagerText(ApnAdr, getAPNlen(), value);
    // The APN is kept twice and the getter reads only the long field, so both copies must be
    // written together to stay in step.
    setE2PPagerText(ApnShortAdr, ApnShortLen, value);
}

QByteArray TVorloE2P::APNUser()
{
    return isFamily0(*this) ? getE2PPagerText(ApnUserAdr, getAPNUserLen()) : QByteArray();
}

void TVorloE2P::setAPNUser(const QByteArray &value)
{
    if (isFamily0(*this))
        setE2PPagerText(ApnUserAdr, getAPNUserLen(), value);
}

QByteArray TVorloE2P::APNPassword()
{
    return isFamily0(*this) ? getE2PPagerText(ApnPasswordAdr, getAPNPasswordLen()) : QByteArray();
}

void TVorloE2P::setAPNPassword(const QByteArray &value)
{
    if (isFamily0(*this))
        setE2PPagerText(ApnPasswordAdr, getAPNPasswordLen(), value);
}

QByteArray TVorloE2P::mainIP() { return isFamily0(*this) ? getE2PPagerText(MainIPAdr, IPLEN) : QByteArray(); }

void TVorloE2P::setMainIP(const QByteArray &value)
{
    if (isFamily0(*this))
        setE2PPagerText(MainIPAdr, IPLEN, value);
}

// The backup address shares its first byte with the in-use flag (bit 7).
QByteArray TVorloE2P::backupIP()
{
    if (!isFamily0(*this))
        return QByteArray();
    // The flag is removed before the character is converted: a stored 0xB1 becomes 0x31. A byte
    // holding nothing but the flag, 0x80, becomes 0 and counts as an empty address.
    const quint8 first = getE2PByte(BackupIPAdr) & quint8(~backupUsedBit);
    if (first == 0)
        return QByteArray();
    return pagerCharsToAnsi(QByteArray(1, char(first)), alphabet()) + getE2PPagerText(BackupIPAdr + 1, IPLEN - 1);
}

void TVorloE2P::setBackupIP(const QByteArray &value)
{
    if (!isFamily0(*this))
        return;
    // The flag must be read before the text is written, because the write covers the byte that
    // holds it. It is put back afterwards, so changing the address does not switch the backup
    // server off.
    const bool used = getE2PMask(BackupIPAdr, backupUsedBit);
    setE2PPagerText(BackupIPAdr, IPLEN, value);
    if (used)
        setE2PMask(BackupIPAdr, backupUsedBit, true);
}

bool TVorloE2P::backupIPUsed() { return isFamily0(*this) && getE2PMask(BackupIPAdr, backupUsedBit); }

void TVorloE2P::setBackupIPUsed(bool value)
{
    if (isFamily0(*this))
        setE2PMask(BackupIPAdr, backupUsedBit, value);
}

quint32 TVorloE2P::mainPort() { return isFamily0(*this) ? portFromText(getE2PPagerText(MainPortAdr, PORTLEN)) : 0; }

void TVorloE2P::setMainPort(quint32 value)
{
    // Ports are stored as decimal digits, not as a binary number: 8080 is written as the text
    // "8080".
    if (isFamily0(*this))
        setE2PPagerText(MainPortAdr, PORTLEN, QByteArray::number(value));
}

quint32 TVorloE2P::backupPort()
{
    return isFamily0(*this) ? portFromText(getE2PPagerText(BackupPortAdr, PORTLEN)) : 0;
}

void TVorloE2P::setBackupPort(quint32 value)
{
    if (isFamily0(*this))
        setE2PPagerText(BackupPortAdr, PORTLEN, QByteArray::number(value));
}

// No family test is needed for the name servers, as the map gives 4403-4502 a single use. The two
// 50-byte fields adjoin, the second starting at 4403 + 50 = 4453.
QByteArray TVorloE2P::mainDNS() { return getE2PPagerText(MainDNSAdr, DNSLen); }
void TVorloE2P::setMainDNS(const QByteArray &value) { setE2PPagerText(MainDNSAdr, DNSLen, value); }
QByteArray TVorloE2P::secondDNS() { return getE2PPagerText(SecondDNSAdr, DNSLen); }
void TVorloE2P::setSecondDNS(const QByteArray &value) { setE2PPagerText(SecondDNSAdr, DNSLen, value); }

quint8 TVorloE2P::lifeSendPeriod() { return getE2PByte(LifeSendPeriodAdr); }

void TVorloE2P::setLifeSendPeriod(quint8 value)
{
    setE2PByte(LifeSendPeriodAdr, value);
    // The marker is written with every value, so a period set here is always accompanied by its
    // mark. The getter does not check it.
    setE2PByte(LifeSendPeriodMarkAdr, lifeSendPeriodMark);
}

// These three words lie back to back at 173-178. A wider write would spill into the next one, or
// from ACQ into the silent-period start at 179.
quint16 TVorloE2P::MAJ() { return getE2PWord(MAJAdr); }
void TVorloE2P::setMAJ(quint16 value) { setE2PWord(MAJAdr, value); }
quint16 TVorloE2P::MAJMAX() { return getE2PWord(MAJMAXAdr); }
void TVorloE2P::setMAJMAX(quint16 value) { setE2PWord(MAJMAXAdr, value); }
quint16 TVorloE2P::ACQ() { return getE2PWord(ACQAdr); }
void TVorloE2P::setACQ(quint16 value) { setE2PWord(ACQAdr, value); }

// One bit serves two meanings: on family 0 the data network through the name
// servers, on family 1 the fast memory read.
bool TVorloE2P::GPRSbyNS() { return isFamily0(*this) && getOptionsFlag4(gprsByNSMask); }

void TVorloE2P::setGPRSbyNS(bool value)
{
    // Ignored on the other family, where setting this bit would change fastReadMem instead.
    if (isFamily0(*this))
        setOptionsFlag4(gprsByNSMask, value);
}

// The family test is the inverse of the one in GPRSbyNS, so at most one of the two can report true
// for a given image.
bool TVorloE2P::fastReadMem() { return !isFamily0(*this) && getOptionsFlag4(gprsByNSMask); }

void TVorloE2P::setFastReadMem(bool value)
{
    if (!isFamily0(*this))
        setOptionsFlag4(gprsByNSMask, value);
}

// Without a phone book this reads false whatever the bit holds, and the setter leaves the bit
// alone.
bool TVorloE2P::rejectUnknownSMS() { return hasPhoneBook() && getOptions2Flag1(rejectUnknownSMSMask); }

void TVorloE2P::setRejectUnknownSMS(bool value)
{
    if (hasPhoneBook())
        setOptions2Flag1(rejectUnknownSMSMask, value);
}

// --- SMS reporting ------------------------------------------------------------------------

T_sendSMS TVorloE2P::readSendSMSParams(E2PAddress adr)
{
    T_sendSMS params{};
    params.numCall1.assign(readCallNumber(*this, adr));
    params.numCall2.assign(readCallNumber(*this, adr + SendSMSNumLen));
    // One byte carries all three vectors and the SOS bit. For 0x64, availability is 0, manual ACK
    // is 0x19 & 3 = 1, sent message is 6 & 3 = 2 and SMS on SOS is true.
    const quint8 vectors = getE2PByte(adr + sendSMSVectorsOffset);
    params.params.dispoVect = infoVectFromBits(vectors);
    params.params.ACKmanVect = infoVectFromBits(vectors >> 2);
    params.params.TXMsgVect = infoVectFromBits(vectors >> 4);
    params.params.SMS_SOS = (vectors & smsOnSOSBit) != 0;
    // The mark is handed over as read, so callers can tell whether the record was ever
    // initialised.
    params.initialized = getE2PByte(adr + sendSMSInitOffset);
    return params;
}

void TVorloE2P::writeSendSMSParams(E2PAddress adr, const T_sendSMS &params)
{
    writeCallNumber(*this, adr, params.numCall1.bytes());
    writeCallNumber(*this, adr + SendSMSNumLen, params.numCall2.bytes());
    const T_SMSsendParam &p = params.params;
    // Each vector is masked before shifting so that it cannot spill into its neighbour.
    // Availability 1, ACK 2, sent message 3 with SOS give 0x01 | 0x08 | 0x30 | 0x40 = 0x79. Bit 7
    // is written as 0.
    const quint8 vectors = (p.SMS_SOS ? smsOnSOSBit : 0) | quint8((p.TXMsgVect & infoVectMask) << 4)
                           | quint8((p.ACKmanVect & infoVectMask) << 2) | quint8(p.dispoVect & infoVectMask);
    setE2PByte(adr + sendSMSVectorsOffset, vectors);
    // The fixed mark is written whatever params.initialized says, so any record written here
    // counts as initialised.
    setE2PByte(adr + sendSMSInitOffset, sendSMSInitializedMark);
}

T_sendSMS TVorloE2P::sendSMSparams()
{
    // The other family has no such record: reads give the defaults, and since the setter does
    // nothing there, a written value is not read back.
    return isFamily0(*this) ? readSendSMSParams(SendSMSAdr) : sendSMSDefaults();
}

void TVorloE2P::setSendSMSparams(const T_sendSMS &value)
{
    if (isFamily0(*this))
        writeSendSMSParams(SendSMSAdr, value);
}

// --- GPS options sharing a marker (family 0) --------------------------------------------------
// Reading or writing any of them while the marker is missing first writes
// the marker and clears all three.

static bool gpsOptionsReady(TVorloE2P &image)
{
    // This test must come first, because on the other family address 7447 is the first byte of the
    // second option flags and writing the marker would overwrite them.
    if (!isFamily0(image))
        return false;
    if (image.getE2PByte(GpsOptionsMarkAdr) != gpsOptionsMark) {
        image.setE2PByte(GpsOptionsMarkAdr, gpsOptionsMark);
        image.setOptionsFlag4(permanentGPSMask, false);
        image.setOptionsFlag4(ackWithRSSIMask, false);
        image.setOptionsFlag4(ackWithMSGMask, false);
    }
    return true;
}

static bool gpsOption(TVorloE2P &image, quint8 mask)
{
    // The order of the operands matters: the marker check may clear the flags, so it has to run
    // before the bit is read. Even a getter can therefore change the image.
    return gpsOptionsReady(image) && image.getOptionsFlag4(mask);
}

static void setGpsOption(TVorloE2P &image, quint8 mask, bool value)
{
    if (gpsOptionsReady(image))
        image.setOptionsFlag4(mask, value);
}

bool TVorloE2P::permanentGPS() { return gpsOption(*this, permanentGPSMask); }
void TVorloE2P::setPermanentGPS(bool value) { setGpsOption(*this, permanentGPSMask, value); }
bool TVorloE2P::ACK_PocsagAutowithRSSI() { return gpsOption(*this, ackWithRSSIMask); }
void TVorloE2P::setACK_PocsagAutowithRSSI(bool value) { setGpsOption(*this, ackWithRSSIMask, value); }
bool TVorloE2P::ACK_PocsagAutowithMSG() { return gpsOption(*this, ackWithMSGMask); }
void TVorloE2P::setACK_PocsagAutowithMSG(bool value) { setGpsOption(*this, ackWithMSGMask, value); }

// --- Geofencing ---------------------------------------------------------------------------

quint8 TVorloE2P::NbreMaxPointsGeofencing() { return isFamily0(*this) ? GeofencingMaxPoints : 0; }
quint8 TVorloE2P::nbrePointsGeofencing() { return getE2PByte(GeofencingCountAdr); }

void TVorloE2P::setNbrePointsGeofencing(quint8 value)
{
    // A count above 50 is stored as 50. The getter returns the raw byte, but coordinates asked for
    // beyond index 49 read as 0.
    setE2PByte(GeofencingCountAdr, value < GeofencingMaxPoints ? value : quint8(GeofencingMaxPoints));
}

quint32 TVorloE2P::getLongitudeGeofencing(int index)
{
    // Coordinates need the full unsigned 32 bits: 360 degrees is 360 x 60 x 100,000 =
    // 2,160,000,000, above the signed maximum. A result of 0 can be a bad index or a stored value
    // of 0.
    return isGeofencingPoint(index) ? getE2PCardinal(GeofencingPointsAdr + GeofencingPointSize * index) : 0;
}

quint32 TVorloE2P::getLatitudeGeofencing(int index)
{
    // Latitude occupies the second four bytes of the point, hence the + 4.
    return isGeofencingPoint(index) ? getE2PCardinal(GeofencingPointsAdr + GeofencingPointSize * index + 4) : 0;
}

void TVorloE2P::setLongitudeGeofencing(int index, quint32 value)
{
    if (isGeofencingPoint(index))
        setE2PCardinal(GeofencingPointsAdr + GeofencingPointSize * index, value);
}

void TVorloE2P::setLatitudeGeofencing(int index, quint32 value)
{
    if (isGeofencingPoint(index))
        setE2PCardinal(GeofencingPointsAdr + GeofencingPointSize * index + 4, value);
}

quint8 TVorloE2P::getNbrePtsGeofencing(int zone) { return zone == geofencingZone ? nbrePointsGeofencing() : 0; }

void TVorloE2P::setNbrePtsGeofencing(int zone, quint8 value)
{
    if (zone == geofencingZone)
        setNbrePointsGeofencing(value);
}

quint32 TVorloE2P::getLongGeofencing(int zone, int point)
{
    return zone == geofencingZone ? getLongitudeGeofencing(point) : 0;
}

void TVorloE2P::setLongGeofencing(int zone, int point, quint32 value)
{
    if (zone == geofencingZone)
        setLongitudeGeofencing(point, value);
}

quint32 TVorloE2P::getLatGeofencing(int zone, int point)
{
    return zone == geofencingZone ? getLatitudeGeofencing(point) : 0;
}

void TVorloE2P::setLatGeofencing(int zone, int point, quint32 value)
{
    if (zone == geofencingZone)
        setLatitudeGeofencing(point, value);
}

// --- Phone book ---------------------------------------------------------------------------

static E2PAddress phoneBookEntryAdr(const TVorloE2P &image, int index)
{
    // Address 0 serves as "no entry", which cannot clash with a real one because the layout mark
    // lies there.
    if (!image.hasPhoneBook() || index < 0 || index >= image.phoneBookEntriesNbr())
        return 0;
    // The stride is number plus name. With 18-byte numbers, no names and a start of 7504, entry 9
    // begins at 7504 + 162 = 7666 and ends at 7683, just before the marker.
    const int size = image.getPhoneBookEntryNumTelSize() + image.getPhoneBookEntryNameSize();
    return image.getPhoneBookAdr() + size * index;
}

T_phoneBookEntry TVorloE2P::getPhoneBookEntry(int index)
{
    T_phoneBookEntry entry;
    const E2PAddress adr = phoneBookEntryAdr(*this, index);
    if (adr == 0)
        return entry;
    const int telSize = getPhoneBookEntryNumTelSize();
    entry.numTel = getE2PRawText(adr, telSize);
    // Layouts with a name size of 0 store numbers only, so the name stays empty here and is
    // dropped on writing.
    if (getPhoneBookEntryNameSize() > 0)
        entry.name = getE2PRawText(adr + telSize, getPhoneBookEntryNameSize());
    return entry;
}

void TVorloE2P::setPhoneBookENtry(int index, const T_phoneBookEntry &entry)
{
    const E2PAddress adr = phoneBookEntryAdr(*this, index);
    // A bad index or a pager without a phone book makes the write a silent no-op; callers get no
    // error.
    if (adr == 0)
        return;
    const int telSize = getPhoneBookEntryNumTelSize();
    setE2PRawText(adr, telSize, entry.numTel);
    if (getPhoneBookEntryNameSize() > 0)
        setE2PRawText(adr + telSize, getPhoneBookEntryNameSize(), entry.name);
}
