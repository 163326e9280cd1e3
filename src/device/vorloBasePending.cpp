// Base-layout parameters not built yet: placeholders (zero, false, empty
// text; writes ignored) until the base layout's accessors replace them.
#include "device/vorlo.h"

#include "device/identite.h"

bool TVorloE2P::mutiIdentForARIC() { return false; }
void TVorloE2P::setMutiIdentForARIC(bool) {}
bool TVorloE2P::POCSAG_BCH1errorNetwork() { return false; }
void TVorloE2P::setPOCSAG_BCH1errorNetwork(bool) {}
bool TVorloE2P::AffGPSposition() { return false; }
void TVorloE2P::setAffGPSposition(bool) {}
bool TVorloE2P::rejectUnknownSMS() { return false; }
void TVorloE2P::setRejectUnknownSMS(bool) {}
bool TVorloE2P::validationMenuTechGPS() { return false; }
void TVorloE2P::setValidationMenuTechGPS(bool) {}
bool TVorloE2P::validationMenuFastGroupMonitoring() { return false; }
void TVorloE2P::setValidationMenuFastGroupMonitoring(bool) {}
bool TVorloE2P::validationMenuVolume() { return false; }
void TVorloE2P::setValidationMenuVolume(bool) {}
bool TVorloE2P::validationMenuTechAcc() { return false; }
void TVorloE2P::setValidationMenuTechAcc(bool) {}
quint8 TVorloE2P::tempoPTI() { return 0; }
void TVorloE2P::setTempoPTI(quint8) {}
quint16 TVorloE2P::tempoDeadMan() { return 0; }
void TVorloE2P::setTempoDeadMan(quint16) {}
quint16 TVorloE2P::tempoDownMan() { return 0; }
void TVorloE2P::setTempoDownMan(quint16) {}
quint8 TVorloE2P::angleDownMan() { return 0; }
void TVorloE2P::setAngleDownMan(quint8) {}
TAdrSoundLevels TVorloE2P::getIdentitieSoundLevel(int) { return TAdrSoundLevels{5, 5, 5, 5}; }
void TVorloE2P::setIdentitieSoundLevel(int, const TAdrSoundLevels &) {}
quint8 TVorloE2P::getDefaultIdentitySoundLevel(int) { return 0; }
void TVorloE2P::setDefaultIdentitySoundLevel(int, quint8) {}
quint8 TVorloE2P::getProfileSoundLevel(int) { return 5; }
void TVorloE2P::setProfileSoundLevel(int, quint8) {}
void TVorloE2P::signalingModeOnCradle(TvorloWPsSignalingModeParams &) {}
void TVorloE2P::setSignalingModeOnCradle(const TvorloWPsSignalingModeParams &) {}
quint8 TVorloE2P::periodePerteReseau() { return 0; }
void TVorloE2P::setPeriodePerteReseau(quint8) {}
quint8 TVorloE2P::outOfRangeSound() { return 0; }
void TVorloE2P::setOutOfRangeSound(quint8) {}
quint8 TVorloE2P::outOfRangeSoundVolume() { return 5; }
void TVorloE2P::setOutOfRangeSoundVolume(quint8) {}
quint8 TVorloE2P::outOfRangeSoundDuration() { return 1; }
void TVorloE2P::setOutOfRangeSoundDuration(quint8) {}
quint8 TVorloE2P::withinRangeSound() { return 0; }
void TVorloE2P::setWithinRangeSound(quint8) {}
quint8 TVorloE2P::withinRangeSoundVolume() { return 5; }
void TVorloE2P::setWithinRangeSoundVolume(quint8) {}
quint8 TVorloE2P::withinRangeSoundDuration() { return 1; }
void TVorloE2P::setWithinRangeSoundDuration(quint8) {}
quint8 TVorloE2P::validationsSonBas() { return 0; }
void TVorloE2P::setValidationsSonBas(quint8) {}
T_sendSMS TVorloE2P::readSendSMSParams(E2PAddress) { return T_sendSMS{}; }
void TVorloE2P::writeSendSMSParams(E2PAddress, const T_sendSMS &) {}
T_sendSMS TVorloE2P::sendSMSparams() { return T_sendSMS{}; }
void TVorloE2P::setSendSMSparams(const T_sendSMS &) {}
quint16 TVorloE2P::userBattAlarm() { return 0; }
void TVorloE2P::setUserBattAlarm(quint16) {}
QByteArray TVorloE2P::startText() { return QByteArray(); }
void TVorloE2P::setStartText(const QByteArray &) {}
QByteArray TVorloE2P::userName() { return QByteArray(); }
void TVorloE2P::setUserName(const QByteArray &) {}
QByteArray TVorloE2P::startText2() { return QByteArray(); }
void TVorloE2P::setStartText2(const QByteArray &) {}
quint16 TVorloE2P::tempoRetourEnVeille() { return 0; }
void TVorloE2P::setTempoRetourEnVeille(quint16) {}
quint8 TVorloE2P::langue() { return 0; }
void TVorloE2P::setLangue(quint8) {}
quint8 TVorloE2P::contraste() { return 0; }
void TVorloE2P::setContraste(quint8) {}
quint8 TVorloE2P::unreadMsgSignal() { return 0; }
void TVorloE2P::setUnreadMsgSignal(quint8) {}
quint8 TVorloE2P::nbreUnreadMsgSignal() { return 0; }
void TVorloE2P::setNbreUnreadMsgSignal(quint8) {}
quint8 TVorloE2P::dureeSonBas() { return 0; }
void TVorloE2P::setDureeSonBas(quint8) {}
quint8 TVorloE2P::lowBattAlert() { return 0; }
void TVorloE2P::setLowBattAlert(quint8) {}
quint8 TVorloE2P::zoom() { return 0; }
void TVorloE2P::setZoom(quint8) {}
quint8 TVorloE2P::dureeAlerte() { return 0; }
void TVorloE2P::setDureeAlerte(quint8) {}
quint8 TVorloE2P::dureeVibreurBeforeSon() { return 0; }
void TVorloE2P::setDureeVibreurBeforeSon(quint8) {}
TMenuDispoLines TVorloE2P::itemsMenuDispo() { return TMenuDispoLines{}; }
void TVorloE2P::setItemsMenuDispo(const TMenuDispoLines &) {}
T_KOLVANTE_validations TVorloE2P::kolvanteValidations() { return T_KOLVANTE_validations{}; }
void TVorloE2P::setKolvanteValidations(const T_KOLVANTE_validations &) {}
QByteArray TVorloE2P::getItemMenuDispo(int) { return QByteArray(); }
void TVorloE2P::setItemMenuDispo(int, const QByteArray &) {}
bool TVorloE2P::getKolvanteValidation(int, int) { return false; }
void TVorloE2P::setKolvanteValidation(int, int, bool) {}
TMenuACKLines TVorloE2P::itemsMenuACK() { return TMenuACKLines{}; }
void TVorloE2P::setItemsMenuACK(const TMenuACKLines &) {}
TMenuPredefTXMsgLines TVorloE2P::predefTXMsg() { return TMenuPredefTXMsgLines{}; }
void TVorloE2P::setPredefTXMsg(const TMenuPredefTXMsgLines &) {}
quint16 TVorloE2P::getNumCentre(int) { return 0; }
void TVorloE2P::setNumCentre(int, quint16) {}
TNumCentresArray TVorloE2P::numsCentres() { return TNumCentresArray{}; }
void TVorloE2P::setNumsCentres(const TNumCentresArray &) {}
int TVorloE2P::nbreCentres() { return 1; }
QByteArray TVorloE2P::getNomCentre(int) { return QByteArray(); }
void TVorloE2P::setNomCentre(int, const QByteArray &) {}
TNameCentresArray TVorloE2P::nomsCentres() { return TNameCentresArray{}; }
void TVorloE2P::setNomsCentres(const TNameCentresArray &) {}
QByteArray TVorloE2P::askStaffItem() { return QByteArray(); }
void TVorloE2P::setAskStaffItem(const QByteArray &) {}
TAffStatusLines TVorloE2P::itemsAffStatus() { return TAffStatusLines{}; }
void TVorloE2P::setItemsAffStatus(const TAffStatusLines &) {}
QByteArray TVorloE2P::getItemAffStatus(int) { return QByteArray(); }
void TVorloE2P::setItemAffStatus(int, const QByteArray &) {}
quint8 TVorloE2P::usedIdents() { return 0; }
void TVorloE2P::setUsedIdents(quint8) {}
QByteArray TVorloE2P::getSysSurveyText(int) { return QByteArray(); }
void TVorloE2P::setSysSurveyText(int, const QByteArray &) {}
QByteArray TVorloE2P::sysSurveyRXmsg() { return QByteArray(); }
void TVorloE2P::setSysSurveyRXmsg(const QByteArray &) {}
quint8 TVorloE2P::tempoSysSurvey() { return 0; }
void TVorloE2P::setTempoSysSurvey(quint8) {}
E2PAddress TVorloE2P::getPinCodeAdr() { return 0; }
E2PAddress TVorloE2P::getPinCodeMarkAdr() { return 0; }
QByteArray TVorloE2P::PinCode() { return QByteArray(); }
void TVorloE2P::setPinCode(const QByteArray &) {}
bool TVorloE2P::GPRSbyNS() { return false; }
void TVorloE2P::setGPRSbyNS(bool) {}
bool TVorloE2P::fastReadMem() { return false; }
void TVorloE2P::setFastReadMem(bool) {}
quint16 TVorloE2P::inhibitDoublon() { return 0; }
void TVorloE2P::setInhibitDoublon(quint16) {}
bool TVorloE2P::POCSAGInvPolarity() { return false; }
void TVorloE2P::setPOCSAGInvPolarity(bool) {}
quint8 TVorloE2P::POCSAGBaudrate() { return 0; }
void TVorloE2P::setPOCSAGBaudrate(quint8) {}
QByteArray TVorloE2P::APN() { return QByteArray(); }
void TVorloE2P::setAPN(const QByteArray &) {}
QByteArray TVorloE2P::mainIP() { return QByteArray(); }
void TVorloE2P::setMainIP(const QByteArray &) {}
quint32 TVorloE2P::mainPort() { return 0; }
void TVorloE2P::setMainPort(quint32) {}
QByteArray TVorloE2P::backupIP() { return QByteArray(); }
void TVorloE2P::setBackupIP(const QByteArray &) {}
quint32 TVorloE2P::backupPort() { return 0; }
void TVorloE2P::setBackupPort(quint32) {}
bool TVorloE2P::backupIPUsed() { return false; }
QByteArray TVorloE2P::mainDNS() { return QByteArray(); }
void TVorloE2P::setMainDNS(const QByteArray &) {}
QByteArray TVorloE2P::secondDNS() { return QByteArray(); }
void TVorloE2P::setSecondDNS(const QByteArray &) {}
void TVorloE2P::setBackupIPUsed(bool) {}
QByteArray TVorloE2P::APNUser() { return QByteArray(); }
void TVorloE2P::setAPNUser(const QByteArray &) {}
QByteArray TVorloE2P::APNPassword() { return QByteArray(); }
void TVorloE2P::setAPNPassword(const QByteArray &) {}
HourOfDay TVorloE2P::noLowBattStart() { return HourOfDay{}; }
void TVorloE2P::setNoLowBattStart(const HourOfDay &) {}
HourOfDay TVorloE2P::noLowBattStop() { return HourOfDay{}; }
void TVorloE2P::setNoLowBattStop(const HourOfDay &) {}
HourOfDay TVorloE2P::noSoundStart() { return HourOfDay{}; }
void TVorloE2P::setNoSoundStart(const HourOfDay &) {}
HourOfDay TVorloE2P::noSoundStop() { return HourOfDay{}; }
void TVorloE2P::setNoSoundStop(const HourOfDay &) {}
bool TVorloE2P::CH_POCSAG() { return false; }
void TVorloE2P::setCH_POCSAG(bool) {}
bool TVorloE2P::US_POCSAG() { return false; }
void TVorloE2P::setUS_POCSAG(bool) {}
std::unique_ptr<TIdentite> TVorloE2P::getIdentite(int)
{
    return std::make_unique<TIdentite>(nbreSsAdresses(), 0);
}
void TVorloE2P::setIdentite(int, TIdentite &) {}
bool TVorloE2P::getADrPrio(int) { return false; }
void TVorloE2P::setAdrPrio(int, bool) {}
QByteArray TVorloE2P::getIdentName(int) { return QByteArray(); }
void TVorloE2P::setIdentName(int, const QByteArray &) {}
quint32 TVorloE2P::frequenceSynthetiseur() { return 0; }
void TVorloE2P::setFrequenceSynthetiseur(quint32) {}
quint8 TVorloE2P::lifeSendPeriod() { return 0; }
void TVorloE2P::setLifeSendPeriod(quint8) {}
TProfile TVorloE2P::getProfile(int) { return TProfile{}; }
void TVorloE2P::setProfile(int, const TProfile &) {}
quint64 TVorloE2P::enabledProfiles() { return 0; }
void TVorloE2P::setEnabledProfiles(quint64) {}
TE2PMUSIC TVorloE2P::getUserMusic(int) { return TE2PMUSIC{}; }
void TVorloE2P::setUserMusic(int, const TE2PMUSIC &) {}
bool TVorloE2P::getUserMusicEnabled(int) { return false; }
void TVorloE2P::setUserMusicEnabled(int, bool) {}
bool TVorloE2P::textosUserMusicEnabled() { return false; }
void TVorloE2P::setTextosUserMusicEnabled(bool) {}
quint32 TVorloE2P::userMusicsValidations() { return 0; }
void TVorloE2P::setUserMusicsValidations(quint32) {}
quint32 TVorloE2P::datasUARTValids() { return 0; }
void TVorloE2P::setDatasUARTValids(quint32) {}
bool TVorloE2P::getDatasUARTValid(int, int) { return false; }
void TVorloE2P::setDatasUARTValid(int, int, bool) {}
QByteArray TVorloE2P::getDatasUARTText(int) { return QByteArray(); }
void TVorloE2P::setDatasUARTText(int, const QByteArray &) {}
quint8 TVorloE2P::datasUARTMark() { return 0; }
void TVorloE2P::setDatasUARTMark(quint8) {}
quint8 TVorloE2P::datasUARTParams() { return 0; }
void TVorloE2P::setDatasUARTParams(quint8) {}
quint32 TVorloE2P::datasUARTBaudrate() { return 9600; }
void TVorloE2P::setDatasUARTBaudrate(quint32) {}
TParity TVorloE2P::datasUARTParite() { return SansPar; }
void TVorloE2P::setDatasUARTParite(TParity) {}
TNbreBits TVorloE2P::datasUARTNbreBits() { return b8; }
void TVorloE2P::setDatasUARTNbreBits(TNbreBits) {}
TStopBits TVorloE2P::datasUARTStopBits() { return stop1; }
void TVorloE2P::setDatasUARTStopBits(TStopBits) {}
quint8 TVorloE2P::datasUARTMiniSize() { return 0; }
void TVorloE2P::setDatasUARTMiniSize(quint8) {}
quint16 TVorloE2P::datasUARTFlags() { return 0; }
void TVorloE2P::setDatasUARTFlags(quint16) {}
TChoice_No_Start_End TVorloE2P::datasUARTHoro() { return choiceStart; }
void TVorloE2P::setDatasUARTHoro(TChoice_No_Start_End) {}
TChoice_No_Start_End TVorloE2P::datasUARTAdr() { return choiceStart; }
void TVorloE2P::setDatasUARTAdr(TChoice_No_Start_End) {}
bool TVorloE2P::datasUARTAdrWithCRLF() { return false; }
void TVorloE2P::setDatasUARTAdrWithCRLF(bool) {}
quint8 TVorloE2P::getprofileSound(int) { return 0; }
void TVorloE2P::setprofileSound(int, quint8) {}
bool TVorloE2P::batterieRechargeable() { return false; }
void TVorloE2P::setBatterieRechargeable(bool) {}
bool TVorloE2P::hasLogoInEEPROM() { return false; }
void TVorloE2P::setHasLogoInEEPROM(bool) {}
quint32 TVorloE2P::logoE2P_adr() { return 0; }
quint8 TVorloE2P::logoE2P_width() { return 0; }
quint8 TVorloE2P::logoE2P_height() { return 0; }
quint8 TVorloE2P::logoE2P_lines() { return 0; }
bool TVorloE2P::hasLogo2InEEPROM() { return false; }
void TVorloE2P::setHasLogo2InEEPROM(bool) {}
bool TVorloE2P::silentNewDispo() { return false; }
void TVorloE2P::setSilentNewDispo(bool) {}
quint8 TVorloE2P::POCSAGErrorsLimit() { return 0; }
void TVorloE2P::setPOCSAGErrorsLimit(quint8) {}
quint8 TVorloE2P::POCSAGCompErrors() { return 0; }
void TVorloE2P::setPOCSAGCompErrors(quint8) {}
quint8 TVorloE2P::POCSAGPercentErrorsLimit() { return 0; }
void TVorloE2P::setPOCSAGPercentErrorsLimit(quint8) {}
bool TVorloE2P::permanentGPS() { return false; }
void TVorloE2P::setPermanentGPS(bool) {}
bool TVorloE2P::stopRepeatSOSbyMsg() { return false; }
void TVorloE2P::setStopRepeatSOSbyMsg(bool) {}
bool TVorloE2P::ACK_PocsagAutowithRSSI() { return false; }
void TVorloE2P::setACK_PocsagAutowithRSSI(bool) {}
bool TVorloE2P::ACK_PocsagAutowithMSG() { return false; }
void TVorloE2P::setACK_PocsagAutowithMSG(bool) {}
quint8 TVorloE2P::nbreCoupsRel() { return 0; }
void TVorloE2P::setNbreCoupsRel(quint8) {}
quint8 TVorloE2P::dureeRel() { return 0; }
void TVorloE2P::setDureeRel(quint8) {}
quint8 TVorloE2P::interRel() { return 0; }
void TVorloE2P::setInterRel(quint8) {}
quint16 TVorloE2P::MAJ() { return 0; }
void TVorloE2P::setMAJ(quint16) {}
quint16 TVorloE2P::MAJMAX() { return 0; }
void TVorloE2P::setMAJMAX(quint16) {}
quint16 TVorloE2P::ACQ() { return 0; }
void TVorloE2P::setACQ(quint16) {}
TBacklight TVorloE2P::backLightColor() { return TBacklight::off; }
void TVorloE2P::setBackLightColor(TBacklight) {}
bool TVorloE2P::validationChoixVibreur() { return false; }
void TVorloE2P::setValidationChoixVibreur(bool) {}
quint16 TVorloE2P::tempoRetryACK() { return 0; }
void TVorloE2P::setTempoRetryACK(quint16) {}
quint16 TVorloE2P::tempoVisuDispo() { return 0; }
void TVorloE2P::setTempoVisuDispo(quint16) {}
quint16 TVorloE2P::tempoReportDispo() { return 0; }
void TVorloE2P::setTempoReportDispo(quint16) {}
quint8 TVorloE2P::tempoRSSIEnVeille() { return 0; }
void TVorloE2P::setTempoRSSIEnVeille(quint8) {}
bool TVorloE2P::getProfileValidForAnIdentityAndAssAdr(int, int, int) { return false; }
void TVorloE2P::setProfileValidForAnIdentityAndAssAdr(int, int, int, bool) {}
bool TVorloE2P::validationMenuKbdBacklight() { return false; }
void TVorloE2P::setValidationMenuKbdBacklight(bool) {}
quint8 TVorloE2P::NbreMaxPointsGeofencing() { return 0; }
quint8 TVorloE2P::nbrePointsGeofencing() { return 0; }
void TVorloE2P::setNbrePointsGeofencing(quint8) {}
quint32 TVorloE2P::getLongitudeGeofencing(int) { return 0; }
quint32 TVorloE2P::getLatitudeGeofencing(int) { return 0; }
void TVorloE2P::setLongitudeGeofencing(int, quint32) {}
void TVorloE2P::setLatitudeGeofencing(int, quint32) {}
quint8 TVorloE2P::getNbrePtsGeofencing(int) { return 0; }
void TVorloE2P::setNbrePtsGeofencing(int, quint8) {}
quint32 TVorloE2P::getLongGeofencing(int, int) { return 0; }
void TVorloE2P::setLongGeofencing(int, int, quint32) {}
quint32 TVorloE2P::getLatGeofencing(int, int) { return 0; }
void TVorloE2P::setLatGeofencing(int, int, quint32) {}
TLangueVisuHandlerArray TVorloE2P::langueVisuHandler() { return TLangueVisuHandlerArray{}; }
quint8 TVorloE2P::sosKbdTime() { return 0; }
void TVorloE2P::setSosKbdTime(quint8) {}
quint8 TVorloE2P::timeZoneMn() { return 0; }
void TVorloE2P::setTimeZoneMn(quint8) {}
TIoT_VectorRecipient TVorloE2P::getIotMsgWithVector(TIoT_MsgIndex, int) { return TIoT_VectorRecipient{}; }
void TVorloE2P::setIotMsgWithVector(TIoT_MsgIndex, int, const TIoT_VectorRecipient &) {}
TIoT_NamedVectorRecipients TVorloE2P::getIotStatusWithVector(int) { return TIoT_NamedVectorRecipients{}; }
void TVorloE2P::setIotStatusWithVector(int, const TIoT_NamedVectorRecipients &) {}
TIoT_NamedVectorRecipients TVorloE2P::getIotTxMsgWithVector(int) { return TIoT_NamedVectorRecipients{}; }
void TVorloE2P::setIotTxMsgWithVector(int, const TIoT_NamedVectorRecipients &) {}
TIoT_NamedVectorRecipients TVorloE2P::getIotAckOpWithVector(int) { return TIoT_NamedVectorRecipients{}; }
void TVorloE2P::setIotAckOpWithVector(int, const TIoT_NamedVectorRecipients &) {}
T_IoTbeacom_ronde TVorloE2P::baliseRonde() { return T_IoTbeacom_ronde{}; }
void TVorloE2P::setBaliseRonde(const T_IoTbeacom_ronde &) {}
TIoTbeacon TVorloE2P::baliseLocalisation() { return TIoTbeacon{}; }
void TVorloE2P::setBaliseLocalisation(const TIoTbeacon &) {}
TLoraRecipient TVorloE2P::getLoraRecipient(int) { return TLoraRecipient{}; }
void TVorloE2P::setLoraRecipient(int, const TLoraRecipient &) {}
TBluetoothRecipient TVorloE2P::getBluetoothRecipient(int) { return TBluetoothRecipient{}; }
void TVorloE2P::setBluetoothRecipient(int, const TBluetoothRecipient &) {}
bool TVorloE2P::validationMajEtat() { return false; }
void TVorloE2P::setValidationMajEtat(bool) {}

bool TVorloE2P::isSummerTime() { return false; }
void TVorloE2P::setIsSummerTime(bool) {}
quint8 TVorloE2P::offsetUTC() { return 0; }
void TVorloE2P::setOffsetUTC(quint8) {}
int TVorloE2P::realOffsetUTC() { return 0; }
void TVorloE2P::setRealOffsetUTC(int) {}
bool TVorloE2P::cynoMode() { return false; }
void TVorloE2P::setCynoMode(bool) {}
bool TVorloE2P::validationMenuIdents() { return false; }
void TVorloE2P::setValidationMenuIdents(bool) {}
int TVorloE2P::logosDefined() { return 1; }
TExtendedProfile TVorloE2P::getExtendedProfile(int) { return {}; }
void TVorloE2P::setExtendedProfile(int, const TExtendedProfile &) {}
T_phoneBookEntry TVorloE2P::getPhoneBookEntry(int) { return {}; }
void TVorloE2P::setPhoneBookENtry(int, const T_phoneBookEntry &) {}

void TVorloE2P::initRepeatedSignal_outOfRangePeriod() {}
void TVorloE2P::initIdentsProperties() {}
void TVorloE2P::initVorlo3Properties() {}
void TVorloE2P::initVorloWProperties() {}
void TVorloE2P::initProperties() { setFixedBytes(); }
void TVorloE2P::initQuilmarProperties() {}
void TVorloE2P::setFixedBytes() {}
void TVorloE2P::initTextFilters() {}
void TVorloE2P::initNewOutOfRangeSignal() {}
void TVorloE2P::initEmptyPOLYGONE() {}
void TVorloE2P::initUserMusics() {}
void TVorloE2P::initLowBattTempo() {}
void TVorloE2P::initSysSurveyTexts() {}
void TVorloE2P::initSignalingModeOnCradle() {}
void TVorloE2P::profilesInit() {}
void TVorloE2P::profilesSubAdrInit() {}
void TVorloE2P::newProfilesInit() {}
void TVorloE2P::Profiles_11_12_Init() {}
void TVorloE2P::initSONALERTE() {}
bool TVorloE2P::isPOLYGONEGPSOK() { return false; }
void TVorloE2P::setPOLYGONEGPSOK() {}
bool TVorloE2P::musicsOk() { return false; }
