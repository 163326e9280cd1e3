// Neutral answers of the named parameters that the base layout lacks: each
// read gives the value of a pager without the feature (false, 0, an empty
// text or a stated value) and each write does nothing.  The layouts that
// have a feature override its operations.
#include "device/vorlo.h"

// The setter drops its unnamed argument, so writing true and reading back still gives false. The
// same holds for the other pairs here, which is why a layout should override both halves of a
// pair: with only the setter overridden, the value would be stored but the read would stay
// neutral.
bool TVorloE2P::AffGPRSoperator() { return false; }
void TVorloE2P::setAffGPRSoperator(bool) {}
bool TVorloE2P::AffGPRSoperatorAsUserName() { return false; }
void TVorloE2P::setAffGPRSoperatorAsUserName(bool) {}
bool TVorloE2P::cradleLedFixedLight() { return false; }
void TVorloE2P::setCradleLedFixedLight(bool) {}
// A stored 0 and a missing feature look the same through this read. cradleLedFixedLight, which
// answers false, is the one that says whether the time has a meaning.
quint8 TVorloE2P::cradleLedFixedLightTime() { return 0; }
void TVorloE2P::setCradleLedFixedLightTime(quint8) {}
bool TVorloE2P::forcedProfile() { return false; }
void TVorloE2P::setForcedProfile(bool) {}
bool TVorloE2P::noPocsagOTA() { return false; }
void TVorloE2P::setNoPocsagOTA(bool) {}
bool TVorloE2P::NackWhenIdtDisabledByProfile() { return false; }
void TVorloE2P::setNackWhenIdtDisabledByProfile(bool) {}
quint8 TVorloE2P::GPRStechnology() { return 0; }
void TVorloE2P::setGPRStechnology(quint8) {}
bool TVorloE2P::viewMessageVector() { return false; }
void TVorloE2P::setViewMessageVector(bool) {}
bool TVorloE2P::GprsChapAuth() { return false; }
void TVorloE2P::setGprsChapAuth(bool) {}
bool TVorloE2P::affSmsSenderAtEnd() { return false; }
void TVorloE2P::setAffSmsSenderAtEnd(bool) {}
bool TVorloE2P::affSmsSenderAtStart() { return false; }
void TVorloE2P::setAffSmsSenderAtStart(bool) {}
bool TVorloE2P::noSoundOutOfRange() { return false; }
void TVorloE2P::setNoSoundOutOfRange(bool) {}
bool TVorloE2P::noVibratorOutOfRange() { return false; }
void TVorloE2P::setNoVibratorOutOfRange(bool) {}
bool TVorloE2P::validationMenuAutorotate() { return false; }
void TVorloE2P::setValidationMenuAutorotate(bool) {}
bool TVorloE2P::validationMenuTechPOCSAG() { return false; }
void TVorloE2P::setValidationMenuTechPOCSAG(bool) {}
bool TVorloE2P::validationMenuTorche() { return false; }
void TVorloE2P::setValidationMenuTorche(bool) {}
bool TVorloE2P::validationMenuTechLora() { return false; }
void TVorloE2P::setValidationMenuTechLora(bool) {}
bool TVorloE2P::validationMenuTechBluetooth() { return false; }
void TVorloE2P::setValidationMenuTechBluetooth(bool) {}
bool TVorloE2P::validationMenuTechPocsagSlot() { return false; }
void TVorloE2P::setValidationMenuTechPocsagSlot(bool) {}
bool TVorloE2P::validationMenuTechOutBox() { return false; }
void TVorloE2P::setValidationMenuTechOutBox(bool) {}
bool TVorloE2P::validationMenuUnreadMsg() { return false; }
void TVorloE2P::setValidationMenuUnreadMsg(bool) {}
bool TVorloE2P::validationMenuOutOfRange() { return false; }
void TVorloE2P::setValidationMenuOutOfRange(bool) {}
// The spacing is a named enumerator, not a number. getProfileChSpace answers chSP20 and
// getDestChSpacing a plain 0, so the three neutral spacings are not interchangeable and one must
// not be copied over another.
TChSpacing TVorloE2P::chSpacing() { return chSP12_5; }
void TVorloE2P::setChSpacing(TChSpacing) {}
bool TVorloE2P::TXmsgInhibition() { return false; }
void TVorloE2P::setTXmsgInhibition(bool) {}
bool TVorloE2P::SOSLed() { return false; }
void TVorloE2P::setSOSLed(bool) {}
bool TVorloE2P::delAllMsgByCradleOff() { return false; }
void TVorloE2P::setDelAllMsgByCradleOff(bool) {}
bool TVorloE2P::vibreurPreAlertPTI() { return false; }
void TVorloE2P::setVibreurPreAlertPTI(bool) {}
// Callers can compare with ptDisabled before they use the times below. tempoRepeatPTI still
// answers 10 in that state, so a non-zero time does not prove that the function is on.
TPTIType TVorloE2P::PTIType() { return ptDisabled; }
void TVorloE2P::setPTIType(TPTIType) {}
quint16 TVorloE2P::tempoRepeatPTI() { return 10; }
void TVorloE2P::setTempoRepeatPTI(quint16) {}
bool TVorloE2P::PTI_menuNotVisible() { return false; }
void TVorloE2P::setPTI_menuNotVisible(bool) {}
bool TVorloE2P::PocsagACKwithMsg() { return false; }
void TVorloE2P::setPocsagACKwithMsg(bool) {}
quint8 TVorloE2P::tempoPreAlertPTI() { return 0; }
void TVorloE2P::setTempoPreAlertPTI(quint8) {}
quint8 TVorloE2P::tempoPausePTI() { return 0; }
void TVorloE2P::setTempoPausePTI(quint8) {}
// The index is not looked at, here or in the other indexed reads of this kind, so a negative or
// too large one gives the same answer as 0. An override that indexes real storage has no such
// freedom and needs its own range rule.
TTextFilterValidParams TVorloE2P::getProfileValidParams(int) { return TTextFilterValidParams{}; }
void TVorloE2P::setProfileValidParams(int, const TTextFilterValidParams &) {}
quint32 TVorloE2P::getProfileFRX(int) { return 0; }
void TVorloE2P::setProfileFRX(int, quint32) {}
// The neutral code has to be PBDS_no, which is 3 in the enumeration. A plain 0 would be PBDS_512
// and would read as a real speed.
TProfilePocsagBaudRate TVorloE2P::getProfilePocsagBaudRate(int) { return PBDS_no; }
void TVorloE2P::setProfilePocsagBaudRate(int, TProfilePocsagBaudRate) {}
// There is nothing to put back: the neutral setters keep no value, so the reads already give their
// fixed answers before and after this call.
void TVorloE2P::resetSendSMSParams() {}
// A default QByteArray is both null and empty, and it compares equal to an empty text. Callers
// should test isEmpty, since an override may return an empty text that is not null.
QByteArray TVorloE2P::getPredefMsg(int) { return QByteArray(); }
void TVorloE2P::setPredefMsg(int, const QByteArray &) {}
bool TVorloE2P::getItemMenuDispoTimeWindowEnabled(int) { return false; }
void TVorloE2P::setItemMenuDispoTimeWindowEnabled(int, bool) {}
// The address, the port and the flag of this group agree with each other: an empty text, 0 and
// false. An override of one of them should come with the other two, or the flag could announce an
// address that reads as empty.
QByteArray TVorloE2P::Backup2IP() { return QByteArray(); }
void TVorloE2P::setBackup2IP(const QByteArray &) {}
quint32 TVorloE2P::Backup2Port() { return 0; }
void TVorloE2P::setBackup2Port(quint32) {}
bool TVorloE2P::Backup2IPUsed() { return false; }
void TVorloE2P::setBackup2IPUsed(bool) {}
QByteArray TVorloE2P::DNS3() { return QByteArray(); }
void TVorloE2P::setDNS3(const QByteArray &) {}
QByteArray TVorloE2P::OTAcmdEnabled() { return QByteArray(); }
void TVorloE2P::setOTAcmdEnabled(const QByteArray &) {}
QByteArray TVorloE2P::OTAcmdDisabled() { return QByteArray(); }
void TVorloE2P::setOTAcmdDisabled(const QByteArray &) {}
QByteArray TVorloE2P::OTABlockedMsg() { return QByteArray(); }
void TVorloE2P::setOTABlockedMsg(const QByteArray &) {}
bool TVorloE2P::OTAcmdTimeCheck() { return false; }
void TVorloE2P::setOTAcmdTimeCheck(bool) {}
quint8 TVorloE2P::OTAcmdTimeMelody() { return 0; }
void TVorloE2P::setOTAcmdTimeMelody(quint8) {}
quint8 TVorloE2P::OTAcmdTimeTempo() { return 0; }
void TVorloE2P::setOTAcmdTimeTempo(quint8) {}
// The value is 255, the largest a quint8 holds, while the melody and the tempo beside it give 0.
// Code that tests the whole group for 0 would take this one as set.
quint8 TVorloE2P::OTAcmdTimeDeviat() { return 255; }
void TVorloE2P::setOTAcmdTimeDeviat(quint8) {}
quint8 TVorloE2P::getCommunicationSlot(int) { return 0; }
void TVorloE2P::setCommunicationSlot(int, quint8) {}
// An index of 0 is also a valid first position, so it cannot tell "none" by itself.
// getProfileHasIdt carries that answer and has to be asked before the index is used.
quint8 TVorloE2P::getProfileIdtIndex(int) { return 0; }
void TVorloE2P::setProfileIdtIndex(int, quint8) {}
bool TVorloE2P::getProfileHasIdt(int) { return false; }
void TVorloE2P::setProfileHasIdt(int, bool) {}
// Image addresses count from the first byte of the layout mark, so 0 is a real position and not an
// invalid one. The width, height and line count of 0 show that there is no logo; writing through
// this address would overwrite the mark.
quint32 TVorloE2P::logo2E2P_adr() { return 0; }
quint8 TVorloE2P::logo2E2P_width() { return 0; }
quint8 TVorloE2P::logo2E2P_height() { return 0; }
quint8 TVorloE2P::logo2E2P_lines() { return 0; }
// The same rule applies to the two mark addresses: 0 has to be checked for before any access,
// because it points at the start of the image.
E2PAddress TVorloE2P::getLogo2_markADr() { return 0; }
E2PAddress TVorloE2P::getLogo2_markFabADr() { return 0; }
// Neither bound is examined, so no range counts as excluded, not even an empty or reversed one. A
// layout with areas to leave out has to override this.
bool TVorloE2P::isExcludedE2PArea(E2PAddress, E2PAddress) { return false; }
bool TVorloE2P::ACKwithRxIdt() { return false; }
void TVorloE2P::setACKwithRxIdt(bool) {}
quint16 TVorloE2P::getKbdLongTempo(int) { return 0; }
void TVorloE2P::setKbdLongTempo(int, quint16) {}
TVorloKeyParams TVorloE2P::getKeyParams(int) { return TVorloKeyParams{}; }
void TVorloE2P::setKeyParams(int, const TVorloKeyParams &) {}
// The names and the texts of these lists are separate operations with the same kind of index:
// getNamedDispo_name goes with getNamedDispo, and likewise for the two other lists. Overriding one
// side alone gives names without texts, or texts without names.
QByteArray TVorloE2P::getNamedDispo_name(int) { return QByteArray(); }
void TVorloE2P::setNamedDispo_name(int, const QByteArray &) {}
QByteArray TVorloE2P::getNamedACKop_name(int) { return QByteArray(); }
void TVorloE2P::setNamedACKop_name(int, const QByteArray &) {}
QByteArray TVorloE2P::getNamedPredefMsgTX_name(int) { return QByteArray(); }
void TVorloE2P::setNamedPredefMsgTX_name(int, const QByteArray &) {}
QByteArray TVorloE2P::getNamedDispo(int) { return QByteArray(); }
void TVorloE2P::setNamedDispo(int, const QByteArray &) {}
QByteArray TVorloE2P::getNamedACKop(int) { return QByteArray(); }
void TVorloE2P::setNamedACKop(int, const QByteArray &) {}
QByteArray TVorloE2P::getNamedPredefMsgTX(int) { return QByteArray(); }
void TVorloE2P::setNamedPredefMsgTX(int, const QByteArray &) {}
QByteArray TVorloE2P::ACKAutoMsg() { return QByteArray(); }
void TVorloE2P::setACKAutoMsg(const QByteArray &) {}
QByteArray TVorloE2P::startSOSMsg() { return QByteArray(); }
void TVorloE2P::setStartSOSMsg(const QByteArray &) {}
QByteArray TVorloE2P::stopSOSMsg() { return QByteArray(); }
void TVorloE2P::setStopSOSMsg(const QByteArray &) {}
QByteArray TVorloE2P::startDeadManMsg() { return QByteArray(); }
void TVorloE2P::setStartDeadManMsg(const QByteArray &) {}
QByteArray TVorloE2P::startDownManMsg() { return QByteArray(); }
void TVorloE2P::setStartDownManMsg(const QByteArray &) {}
QByteArray TVorloE2P::stopPTIMsg() { return QByteArray(); }
void TVorloE2P::setStopPTIMsg(const QByteArray &) {}
quint8 TVorloE2P::tempoReportACKAuto() { return 0; }
void TVorloE2P::setTempoReportACKAuto(quint8) {}
quint16 TVorloE2P::repeatedSignal_outOfRangePeriod() { return 0; }
void TVorloE2P::setRepeatedSignal_outOfRangePeriod(quint16) {}
TIoT_GPS TVorloE2P::IoT_GPS() { return TIoT_GPS{}; }
void TVorloE2P::setIoT_GPS(const TIoT_GPS &) {}
quint8 TVorloE2P::getCradleBacklight(int) { return 0; }
void TVorloE2P::setCradleBacklight(int, quint8) {}
// Both indices are ignored, so each combination reads as 0 and a write to one position cannot
// change another.
quint8 TVorloE2P::getFastGroupMsg(int, int) { return 0; }
void TVorloE2P::setFastGroupMsg(int, int, quint8) {}
TTEXTFILTER_ADR_FlagsEnable TVorloE2P::getTextFilterADRflagsEnable(int) { return TTEXTFILTER_ADR_FlagsEnable{}; }
void TVorloE2P::setTextFilterADRflagsEnable(int, const TTEXTFILTER_ADR_FlagsEnable &) {}
// The record's own member defaults supply the answer: defined is false, the text is empty and the
// numeric fields are 0. Callers should look at defined first, as a 0 in music or soundLevel is
// otherwise an ordinary value.
TFilterText TVorloE2P::getTextFilter(int) { return TFilterText{}; }
void TVorloE2P::setTextFilter(int, const TFilterText &) {}
QByteArray TVorloE2P::getTextFilterText(int) { return QByteArray(); }
void TVorloE2P::setTextFilterText(int, const QByteArray &) {}
quint8 TVorloE2P::tempoPreAlertSOS() { return 0; }
void TVorloE2P::setTempoPreAlertSOS(quint8) {}
// TBacklight is given through its own enumerator, so the answer stays "off" even if the numeric
// codes behind the type change.
TBacklight TVorloE2P::lowBattBackLightColor() { return TBacklight::off; }
void TVorloE2P::setLowBattBackLightColor(TBacklight) {}
TBacklight TVorloE2P::outOfRangeBackLightColor() { return TBacklight::off; }
void TVorloE2P::setOutOfRangeBackLightColor(TBacklight) {}
bool TVorloE2P::outOfRangeTextEnabled() { return false; }
void TVorloE2P::setOutOfRangeTextEnabled(bool) {}
// With a count of 0, a loop from 0 up to the count never runs and getVibratorProfile is not
// reached. The count has no setter, so a layout that overrides the indexed pair must override this
// too.
quint8 TVorloE2P::vibratorProfilesCount() { return 0; }
quint8 TVorloE2P::getVibratorProfile(int) { return 0; }
void TVorloE2P::setVibratorProfile(int, quint8) {}
quint8 TVorloE2P::lowBattVibratorProfile() { return 0; }
void TVorloE2P::setLowBattVibratorProfile(quint8) {}
quint8 TVorloE2P::outOfRangeVibratorProfile() { return 0; }
void TVorloE2P::setOutOfRangeVibratorProfile(quint8) {}
quint8 TVorloE2P::inRangeVibratorProfile() { return 0; }
void TVorloE2P::setInRangeVibratorProfile(quint8) {}
quint8 TVorloE2P::PocsagAckMsgMaxLen() { return 0; }
void TVorloE2P::setPocsagAckMsgMaxLen(quint8) {}
bool TVorloE2P::autoRotationDisplay() { return false; }
void TVorloE2P::setAutoRotationDisplay(bool) {}
bool TVorloE2P::viewRSSIonMsg() { return false; }
void TVorloE2P::setViewRSSIonMsg(bool) {}
TsignalisationParams TVorloE2P::discretModeSignal() { return TsignalisationParams{}; }
void TVorloE2P::setDiscretModeSignal(const TsignalisationParams &) {}
TsignalisationParams TVorloE2P::loudModeSignal() { return TsignalisationParams{}; }
void TVorloE2P::setLoudModeSignal(const TsignalisationParams &) {}
TsignalisationParams TVorloE2P::cradleModeSignal() { return TsignalisationParams{}; }
void TVorloE2P::setCradleModeSignal(const TsignalisationParams &) {}
bool TVorloE2P::NoSOundOnCradle() { return false; }
void TVorloE2P::setNoSOundOnCradle(bool) {}
quint8 TVorloE2P::TXPOCSAG_Nreit() { return 0; }
void TVorloE2P::setTXPOCSAG_Nreit(quint8) {}
quint8 TVorloE2P::TXPOCSAG_NreitPeriod() { return 0; }
void TVorloE2P::setTXPOCSAG_NreitPeriod(quint8) {}
// Here 255 is returned for each index, unlike the 0 of getDestMsgTXPOCSGAG. An override must keep
// in mind that callers can meet 255 as well as real positions.
quint8 TVorloE2P::getTXPOCSAG_Msg(int) { return 255; }
void TVorloE2P::setTXPOCSAG_Msg(int, quint8) {}
// The recipient of a pager without transmitter; its option byte is left as
// the caller had it.
void TVorloE2P::getTXPOCSAGDest(int, TContactTXPOCSAG &dest)
{
    // The record is filled in place and not returned as a fresh value; that is what lets a field
    // not assigned here keep its content. Callers that reuse one record for several indices
    // therefore carry such a field over from the previous call.
    dest.name.assign(QByteArray());
    dest.ric = 0;
    dest.ssAdr = 0;
    // This is the only non-zero number assigned here, so the record is not all zero and a
    // comparison with a cleared one would fail.
    dest.FTX = 80000000;
    dest.baudrate = 0;
    dest.power = 0;
}
void TVorloE2P::setTXPOCSAGDest(int, const TContactTXPOCSAG &) {}
quint8 TVorloE2P::getDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG) { return 0; }
void TVorloE2P::setDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG, quint8) {}
quint16 TVorloE2P::SysSurveyAlarmPeriod() { return 0; }
void TVorloE2P::setSysSurveyAlarmPeriod(quint16) {}
quint8 TVorloE2P::SysSurveySound() { return 0; }
void TVorloE2P::setSysSurveySound(quint8) {}
// Volume 5 and duration 1 are answered although SysSurveySound gives 0. The three values are
// independent, and a non-zero volume does not mean that a sound is chosen.
quint8 TVorloE2P::SysSurveySoundVolume() { return 5; }
void TVorloE2P::setSysSurveySoundVolume(quint8) {}
quint8 TVorloE2P::SysSurveySoundDuration() { return 1; }
void TVorloE2P::setSysSurveySoundDuration(quint8) {}
TBacklight TVorloE2P::SysSurveyBackLightColor() { return TBacklight::off; }
void TVorloE2P::setSysSurveyBackLightColor(TBacklight) {}
quint8 TVorloE2P::SysSurveyVibratorProfile() { return 0; }
void TVorloE2P::setSysSurveyVibratorProfile(quint8) {}
quint8 TVorloE2P::getIdtVibratorProfile(int) { return 0; }
void TVorloE2P::setIdtVibratorProfile(int, quint8) {}
bool TVorloE2P::ACKautoRand() { return false; }
void TVorloE2P::setACKautoRand(bool) {}
bool TVorloE2P::TXpocsagWithUserName() { return false; }
void TVorloE2P::setTXpocsagWithUserName(bool) {}
QByteArray TVorloE2P::TechnicalPassWord() { return QByteArray(); }
void TVorloE2P::setTechnicalPassWord(const QByteArray &) {}
quint8 TVorloE2P::getDestChSpacing(int) { return 0; }
void TVorloE2P::setDestChSpacing(int, quint8) {}
quint8 TVorloE2P::TxPOCSAG_Npagers() { return 0; }
void TVorloE2P::setTxPOCSAG_Npagers(quint8) {}
// These address reads follow the rule of offset 0 being the start of the layout mark. A caller
// that adds an index times a length to the result would land in the first bytes of the image, so
// it must test for 0 before the addition.
E2PAddress TVorloE2P::getIotMsgAdr(TIoT_MsgIndex) { return 0; }
E2PAddress TVorloE2P::getIotStatusAdr(int) { return 0; }
E2PAddress TVorloE2P::getIotTxMsgAdr(int) { return 0; }
E2PAddress TVorloE2P::getIotAckOpAdr(int) { return 0; }
// The message length and the vector size are 0, so a buffer sized from them is empty. The label
// length next to them is 10 all the same and cannot serve as a test for the feature.
int TVorloE2P::getIotVectorMsgLen() { return 0; }
int TVorloE2P::getIotVectorSize() { return 0; }
int TVorloE2P::getIotLabelLen() { return 10; }
E2PAddress TVorloE2P::getBaliseRondeAdr() { return 0; }
E2PAddress TVorloE2P::getBaliseLocalisationAdr() { return 0; }
E2PAddress TVorloE2P::getLoraRecipientAdr(int) { return 0; }
E2PAddress TVorloE2P::getBluetoothRecipientAdr(int) { return 0; }
TLoraParams TVorloE2P::LoraParams()
{
    // The braces clear the record first, so fields that are not named below have a defined value
    // instead of whatever was on the stack.
    TLoraParams params{};
    params.RegType = LoraDisabled;
    params.classe = LoraA;
    params.Band = defaultLoraBand;
    return params;
}
void TVorloE2P::setLoraParams(const TLoraParams &) {}
TIoT_VectorRecipient TVorloE2P::LORAclassAnetworkQueryRecipient()
{
    // The defaults come from the same helper that getQuilmarACKmanuel uses, so a change to the
    // helper alters both answers together.
    return iotVectorDefaults();
}
void TVorloE2P::setLORAclassAnetworkQueryRecipient(const TIoT_VectorRecipient &) {}
// All fields are 0 by their member defaults, including both months and the bias. Month 0 is no
// calendar month, and the comparison operator finds this value equal to any other untouched
// T_Timezone.
T_Timezone TVorloE2P::timeZone() { return T_Timezone{}; }
void TVorloE2P::setTimeZone(const T_Timezone &) {}
quint8 TVorloE2P::getScreenCode(int) { return 0; }
void TVorloE2P::setScreenCode(int, quint8) {}
quint8 TVorloE2P::BeaconsLowBatt() { return 0; }
void TVorloE2P::setBeaconsLowBatt(quint8) {}
bool TVorloE2P::getHide5Chars(int, int) { return false; }
void TVorloE2P::setHide5Chars(int, int, bool) {}
bool TVorloE2P::getAckRead(int, int) { return false; }
void TVorloE2P::setAckRead(int, int, bool) {}
bool TVorloE2P::getAckTech(int, int) { return false; }
void TVorloE2P::setAckTech(int, int, bool) {}
QByteArray TVorloE2P::defaultRecipientName() { return QByteArray(); }
void TVorloE2P::setDefaultRecipientName(const QByteArray &) {}
// Both bounds are 65535, the top of a quint16. Read as an inclusive range they cover that single
// value and not 0 to 65535.
quint16 TVorloE2P::EddystoneRoundIDinf() { return 65535; }
void TVorloE2P::setEddystoneRoundIDinf(quint16) {}
quint16 TVorloE2P::EddystoneRoundIDsup() { return 65535; }
void TVorloE2P::setEddystoneRoundIDsup(quint16) {}
// The type is signed because the value is negative. Put into a quint8, -60 would become 196.
qint8 TVorloE2P::NordicACKlimit() { return -60; }
void TVorloE2P::setNordicACKlimit(qint8) {}
QByteArray TVorloE2P::NordicACKsend() { return QByteArray(); }
void TVorloE2P::setNordicACKsend(const QByteArray &) {}
QByteArray TVorloE2P::NordicACKrcv() { return QByteArray(); }
void TVorloE2P::setNordicACKrcv(const QByteArray &) {}
T_EddystoneMask TVorloE2P::getEddystoneMask(int) { return T_EddystoneMask{}; }
void TVorloE2P::setEddystoneMask(int, const T_EddystoneMask &) {}
T_ProfileType TVorloE2P::getProfileType(int) { return PT_Standard; }
void TVorloE2P::setProfileType(int, T_ProfileType) {}
TChSpacing TVorloE2P::getProfileChSpace(int) { return chSP20; }
void TVorloE2P::setProfileChSpace(int, TChSpacing) {}
// This is the one Boolean read here that answers true, so a caller cannot take false as the
// neutral answer everywhere.
bool TVorloE2P::getRelayEnabled(int, int) { return true; }
void TVorloE2P::setRelayEnabled(int, int, bool) {}
// Three zero characters are returned, so isEmpty is false here, unlike for the other text reads.
QByteArray TVorloE2P::IDVennoc() { return QByteArray("000"); }
void TVorloE2P::setIDVennoc(const QByteArray &) {}
TQuilmarACKmanuel TVorloE2P::getQuilmarACKmanuel(int)
{
    TQuilmarACKmanuel ack{};
    ack.option = blsoNo;
    // The recipient is filled even though the option is blsoNo, so callers always receive a
    // complete record and must decide by the option, not by the recipient.
    ack.recipient = iotVectorDefaults();
    return ack;
}
void TVorloE2P::setQuilmarACKmanuel(int, const TQuilmarACKmanuel &) {}
qint8 TVorloE2P::TimeoutPresence() { return 20; }
void TVorloE2P::setTimeoutPresence(qint8) {}
// The on and off levels are equal: -59 lies above both and -61 below both, with no band between
// them.
qint8 TVorloE2P::SeuilPresenceOn() { return -60; }
void TVorloE2P::setSeuilPresenceOn(qint8) {}
qint8 TVorloE2P::SeuilPresenceOff() { return -60; }
void TVorloE2P::setSeuilPresenceOff(qint8) {}
quint8 TVorloE2P::TimeoutGroupMessage() { return 15; }
void TVorloE2P::setTimeoutGroupMessage(quint8) {}
quint8 TVorloE2P::PTIPositionReference() { return 0; }
void TVorloE2P::setPTIPositionReference(quint8) {}
quint8 TVorloE2P::AutomaticTracking() { return 0; }
void TVorloE2P::setAutomaticTracking(quint8) {}
quint8 TVorloE2P::SpreadFactor() { return 0; }
void TVorloE2P::setSpreadFactor(quint8) {}
quint8 TVorloE2P::BeaconExtIndoorTimeout() { return 0; }
void TVorloE2P::setBeaconExtIndoorTimeout(quint8) {}
// The neutral value is again 255 and not 0, while the timeout before it gives 0 and the level
// after it gives -80; each field of this group needs its own test.
quint8 TVorloE2P::BeaconExtOutdoorNetworkID() { return 255; }
void TVorloE2P::setBeaconExtOutdoorNetworkID(quint8) {}
qint8 TVorloE2P::BeaconExtMinlevel() { return -80; }
void TVorloE2P::setBeaconExtMinlevel(qint8) {}
quint8 TVorloE2P::getLoraRxPort(int) { return 0; }
void TVorloE2P::setLoraRxPort(int, quint8) {}
quint8 TVorloE2P::PocsagReceiveTime() { return 1; }
void TVorloE2P::setPocsagReceiveTime(quint8) {}
quint8 TVorloE2P::BLEEnableTime() { return 1; }
void TVorloE2P::setBLEEnableTime(quint8) {}
// This number and the one of IndividualRIC differ by one, so the two stay distinct. Both exceed
// 65535 and need the 32-bit type, and both fit in the 21 bits of a POCSAG address, whose maximum
// is 2097151.
quint32 TVorloE2P::GlobalRIC() { return 1234560; }
void TVorloE2P::setGlobalRIC(quint32) {}
quint32 TVorloE2P::IndividualRIC() { return 1234561; }
void TVorloE2P::setIndividualRIC(quint32) {}
