// Memory image of the ATXMega pagers (the 512k layout): models 4, 5, 7 to
// 13, 15, 16, 20 to 23, 25, 26, 27, 30, 31.
//
// Memory map (addresses and widths: vorloATXMegaMap.h).  Bytes 0..7743 keep
// the base layout's map for what this layout does not override; the Vesk
// models (12, 16, 25, and the STM32 models that derive from this class) use
// their own areas from 17231 on, where the other models keep profiles 13..20,
// the phone book, the time zone and the network parameters.
//   0..6          mark "V5121.0" (outside Vesk), "V5121.1" (Vesk), "VEFA1.0" (25)
//   189..2748     64 predefined messages of 40 characters
//   2749..2834    profile baud rates and receive frequencies (marker 2749)
//   2906..2984    over-the-air block (models 4, 5, 21, 22)
//   3630..4038    geofencing zone 1 (points 0..50)
//   4503..4506    option flags
//   4511..4990    Vesk: transmitter, keys, named ACK list, signalling modes;
//                 others: the base layout's logo
//   7303          identities in use; 7304.. 128 address words (bit 24 valid),
//   7816..        alert bytes, 7944.. 4-byte sub-address records,
//   9992..        21-byte names, 12680.. serial-output validity
//   12808..13853  profiles 1..12 and their per-identity nibbles
//   13854..14008  system-survey texts, PIN, APN, out-of-range period, ext. menus
//   14009..16697  text filters 1..5 (marker 14009)
//   16698..17230  profile validity, fast-group messages, out-of-range sounds
//   17231..17247  channel spacing, cradle signalling, second options 17236,
//                 delete lengths, data technology / time-zone minutes
//   17248..18024  profiles 13..20, relay bits (modeVorlow outside Vesk)
//   17248..19020  network: phone book, data version 17634, time zone, zones 2
//                 and 3, availability and status items 11..30, APN user and
//                 password, backup server, third name server
//   19021..21727  text filters 6..10, profile identities and types
//   17231..20090  Vesk: logos, ACK and alarm messages, named lists,
//                 transmitter recipients, options, vibrator profiles, survey
// Almost every area added by a later firmware has a marker byte: setFixedBytes
// initialises an area whose marker is missing and, on the network models,
// migrates the image from its stored data version to version 16.
// 21,760 bytes (20,224 on the Vesk models) in 170 pages of 128 bytes.
#pragma once

#include "device/vorlo.h"

#include <array>
#include <memory>

class TIdentite;

// The profile nibbles of one identity: one nibble per profile (bit k =
// sub-address k), even profile in the low nibble; bytes 0..5 hold profiles
// 1..12, bytes 6..9 profiles 13..20.
using TEnabledProfilesArray = std::array<quint8, 32>;

class Tvorlo_512kE2P : public TVorloE2P {
public:
    Tvorlo_512kE2P() = default;

    E2PAddress getOptions2FlagsAdr() const override;
    E2PAddress getExtMenuFlagsAdr() const override;
    bool getExtMenuFlag1(quint8 mask) const override;
    void setExtMenuFlag1(quint8 mask, bool value) override;
    bool getExtMenuFlag2(quint8 mask) const override;
    void setExtMenuFlag2(quint8 mask, bool value) override;
    bool getExtMenuFlag3(quint8 mask) const override;
    void setExtMenuFlag3(quint8 mask, bool value) override;
    bool getExtMenuFlag4(quint8 mask) const override;
    void setExtMenuFlag4(quint8 mask, bool value) override;

    int E2P_size() const override;
    int E2P_NbrePages() const override;
    int identNameSize() const override;
    int nbreItemsMenuDispo() const override;
    int nbreItemsAffStatus() const override;
    int lgMsgPredef() const override;
    TBacklightCdes getBacklightCdes() const override;
    int getAPNlen() const override;
    int getAPNUserLen() const override;
    int getAPNPasswordLen() const override;
    int nbreIdentites() const override;
    int nbrePredefMsg() const override;
    int nbreProfiles() const override;
    int phoneBookEntriesNbr() const override;
    E2PAddress getPhoneBookAdr() const override;
    int getPhoneBookEntryNameSize() const override;
    E2PAddress getFirstIdentAdr() const override;
    E2PAddress getProgrammableSosKbdTimeAdr() const override;
    E2PAddress getTimeZoneMnAdr() const override;

    bool canAffSmsSender() const override;
    bool hasQuietOutOfRangePossibility() const override;
    TExtendedProfileParams TProfileFlagsToTExtendedProfileParams(quint8 flags) const override;
    quint8 TExtendedProfileParamsToTProfileFlags(const TExtendedProfileParams &params) const override;
    bool hasNewOutOfRangeSignal() const override;
    bool hasDispoTimeWindow() const override;
    bool hasVolMenu() const override;
    bool hasCaseSensitiveTextFilters() const override;
    bool hasTimeZone() const override;
    bool hasCradleFixedLightOPtion() const override;
    bool hasComplexSysSurvey() const override;
    bool hasACKautoRandPossibility() const override;
    bool hasUserNameInTXPOCSGAGpossibility() const override;
    bool hasTechnicalPassWord() const override;
    bool isDebugGPRSenabled() override;
    void clearDebugGPRS() override;


    // ---- Layout queries and conversions -------------------------------------
    bool isExcludedE2PArea(E2PAddress startAdr, E2PAddress endAdr) override;
    E2PAddress getPinCodeAdr() override;
    E2PAddress getPinCodeMarkAdr() override;
    // The three colour flags of a backlight colour, and the first colour (in
    // table order) whose flags equal the given ones (`off` when none does).
    static TBacklightCde backlightToCde(TBacklight colour);
    static TBacklight backlightFromCde(bool blue, bool red, bool green);

    // ---- Identities and sub-addresses ----------------------------------------
    std::unique_ptr<TIdentite> getIdentite(int index) override;
    void setIdentite(int index, TIdentite &identite) override;
    QByteArray getIdentName(int number) override;
    void setIdentName(int number, const QByteArray &value) override;
    TAdrSoundLevels getIdentitieSoundLevel(int n) override;
    void setIdentitieSoundLevel(int n, const TAdrSoundLevels &value) override;
    quint8 getIdtVibratorProfile(int n) override;
    void setIdtVibratorProfile(int n, quint8 value) override;
    bool getDatasUARTValid(int n, int k) override;
    void setDatasUARTValid(int n, int k, bool value) override;
    quint32 datasUARTValids() override;
    void setDatasUARTValids(quint32 value) override;
    quint8 getFastGroupMsg(int n, int k) override;
    void setFastGroupMsg(int n, int k, quint8 value) override;
    bool getRelayEnabled(int n, int k) override;
    void setRelayEnabled(int n, int k, bool value) override;
    quint8 usedIdents() override;
    void setUsedIdents(quint8 value) override;
    quint8 TimeoutGroupMessage() override;
    void setTimeoutGroupMessage(quint8 value) override;

    // ---- Profiles, text filters, predefined messages -----------------------
    TProfile getProfile(int p) override;
    void setProfile(int p, const TProfile &value) override;
    quint8 getprofileSound(int p) override;
    void setprofileSound(int p, quint8 value) override;
    quint8 getProfileSoundLevel(int p) override;
    void setProfileSoundLevel(int p, quint8 value) override;
    TTextFilterValidParams getProfileValidParams(int p) override;
    void setProfileValidParams(int p, const TTextFilterValidParams &value) override;
    quint64 enabledProfiles() override;
    void setEnabledProfiles(quint64 value) override;
    quint32 getProfileFRX(int p) override;
    void setProfileFRX(int p, quint32 value) override;
    TProfilePocsagBaudRate getProfilePocsagBaudRate(int p) override;
    void setProfilePocsagBaudRate(int p, TProfilePocsagBaudRate value) override;
    T_ProfileType getProfileType(int p) override;
    void setProfileType(int p, T_ProfileType value) override;
    quint8 getProfileIdtIndex(int p) override;
    void setProfileIdtIndex(int p, quint8 value) override;
    bool getProfileHasIdt(int p) override;
    void setProfileHasIdt(int p, bool value) override;
    bool getProfileValidForAnIdentityAndAssAdr(int p, int n, int k) override;
    void setProfileValidForAnIdentityAndAssAdr(int p, int n, int k, bool value) override;
    QByteArray getTextFilterText(int index) override;
    void setTextFilterText(int index, const QByteArray &value) override;
    TFilterText getTextFilter(int index) override;
    void setTextFilter(int index, const TFilterText &value) override;
    TTEXTFILTER_ADR_FlagsEnable getTextFilterADRflagsEnable(int identity) override;
    void setTextFilterADRflagsEnable(int identity, const TTEXTFILTER_ADR_FlagsEnable &value) override;
    QByteArray getPredefMsg(int index) override;
    void setPredefMsg(int index, const QByteArray &value) override;

    // ---- Menu and option flags ------------------------------------------------
    bool validationMenuKbdBacklight() override;
    void setValidationMenuKbdBacklight(bool value) override;
    bool validationMenuTechGPS() override;
    void setValidationMenuTechGPS(bool value) override;
    bool validationMenuTechPOCSAG() override;
    void setValidationMenuTechPOCSAG(bool value) override;
    bool validationMenuTorche() override;
    void setValidationMenuTorche(bool value) override;
    bool validationMenuAutorotate() override;
    void setValidationMenuAutorotate(bool value) override;
    bool validationMenuFastGroupMonitoring() override;
    void setValidationMenuFastGroupMonitoring(bool value) override;
    bool validationMenuVolume() override;
    void setValidationMenuVolume(bool value) override;
    bool validationMenuUnreadMsg() override;
    void setValidationMenuUnreadMsg(bool value) override;
    bool validationMenuOutOfRange() override;
    void setValidationMenuOutOfRange(bool value) override;
    bool validationChoixVibreur() override;
    void setValidationChoixVibreur(bool value) override;
    bool POCSAG_BCH1errorNetwork() override;
    void setPOCSAG_BCH1errorNetwork(bool value) override;
    bool AffGPRSoperator() override;
    void setAffGPRSoperator(bool value) override;
    bool AffGPRSoperatorAsUserName() override;
    void setAffGPRSoperatorAsUserName(bool value) override;
    bool viewMessageVector() override;
    void setViewMessageVector(bool value) override;
    bool permanentGPS() override;
    void setPermanentGPS(bool value) override;
    bool stopRepeatSOSbyMsg() override;
    void setStopRepeatSOSbyMsg(bool value) override;
    bool ACK_PocsagAutowithRSSI() override;
    void setACK_PocsagAutowithRSSI(bool value) override;
    bool ACK_PocsagAutowithMSG() override;
    void setACK_PocsagAutowithMSG(bool value) override;
    bool GprsChapAuth() override;
    void setGprsChapAuth(bool value) override;
    bool rejectUnknownSMS() override;
    void setRejectUnknownSMS(bool value) override;
    bool affSmsSenderAtEnd() override;
    void setAffSmsSenderAtEnd(bool value) override;
    bool affSmsSenderAtStart() override;
    void setAffSmsSenderAtStart(bool value) override;
    bool noSoundOutOfRange() override;
    void setNoSoundOutOfRange(bool value) override;
    bool noVibratorOutOfRange() override;
    void setNoVibratorOutOfRange(bool value) override;
    bool AffGPSposition() override;
    void setAffGPSposition(bool value) override;
    bool cradleLedFixedLight() override;
    void setCradleLedFixedLight(bool value) override;
    bool forcedProfile() override;
    void setForcedProfile(bool value) override;
    bool noPocsagOTA() override;
    void setNoPocsagOTA(bool value) override;
    bool NackWhenIdtDisabledByProfile() override;
    void setNackWhenIdtDisabledByProfile(bool value) override;
    bool ACKwithRxIdt() override;
    void setACKwithRxIdt(bool value) override;
    bool TXmsgInhibition() override;
    void setTXmsgInhibition(bool value) override;
    bool vibreurPreAlertPTI() override;
    void setVibreurPreAlertPTI(bool value) override;
    bool outOfRangeTextEnabled() override;
    void setOutOfRangeTextEnabled(bool value) override;
    bool PTI_menuNotVisible() override;
    void setPTI_menuNotVisible(bool value) override;
    bool PocsagACKwithMsg() override;
    void setPocsagACKwithMsg(bool value) override;
    bool ACKautoRand() override;
    void setACKautoRand(bool value) override;
    bool TXpocsagWithUserName() override;
    void setTXpocsagWithUserName(bool value) override;
    bool delAllMsgByCradleOff() override;
    void setDelAllMsgByCradleOff(bool value) override;
    bool NoSOundOnCradle() override;
    void setNoSOundOnCradle(bool value) override;
    bool autoRotationDisplay() override;
    void setAutoRotationDisplay(bool value) override;
    bool viewRSSIonMsg() override;
    void setViewRSSIonMsg(bool value) override;
    bool CH_POCSAG() override;
    void setCH_POCSAG(bool value) override;

    // ---- Menus, lists, texts and logos ----------------------------------------
    QByteArray getItemMenuDispo(int item) override;
    void setItemMenuDispo(int item, const QByteArray &value) override;
    bool getKolvanteValidation(int centre, int item) override;
    void setKolvanteValidation(int centre, int item, bool value) override;
    bool getItemMenuDispoTimeWindowEnabled(int item) override;
    void setItemMenuDispoTimeWindowEnabled(int item, bool value) override;
    QByteArray getItemAffStatus(int item) override;
    void setItemAffStatus(int item, const QByteArray &value) override;
    QByteArray getNamedDispo_name(int index) override;
    void setNamedDispo_name(int index, const QByteArray &value) override;
    QByteArray getNamedACKop_name(int index) override;
    void setNamedACKop_name(int index, const QByteArray &value) override;
    QByteArray getNamedPredefMsgTX_name(int index) override;
    void setNamedPredefMsgTX_name(int index, const QByteArray &value) override;
    QByteArray getNamedDispo(int index) override;
    void setNamedDispo(int index, const QByteArray &value) override;
    QByteArray getNamedACKop(int index) override;
    void setNamedACKop(int index, const QByteArray &value) override;
    QByteArray getNamedPredefMsgTX(int index) override;
    void setNamedPredefMsgTX(int index, const QByteArray &value) override;
    QByteArray ACKAutoMsg() override;
    void setACKAutoMsg(const QByteArray &value) override;
    QByteArray startSOSMsg() override;
    void setStartSOSMsg(const QByteArray &value) override;
    QByteArray stopSOSMsg() override;
    void setStopSOSMsg(const QByteArray &value) override;
    QByteArray startDeadManMsg() override;
    void setStartDeadManMsg(const QByteArray &value) override;
    QByteArray startDownManMsg() override;
    void setStartDownManMsg(const QByteArray &value) override;
    QByteArray stopPTIMsg() override;
    void setStopPTIMsg(const QByteArray &value) override;
    QByteArray getSysSurveyText(int number) override;
    void setSysSurveyText(int number, const QByteArray &value) override;
    quint32 logoE2P_adr() override;
    quint8 logoE2P_width() override;
    quint8 logoE2P_height() override;
    quint8 logoE2P_lines() override;
    quint32 logo2E2P_adr() override;
    quint8 logo2E2P_width() override;
    quint8 logo2E2P_height() override;
    quint8 logo2E2P_lines() override;
    E2PAddress getLogo2_markADr() override;
    E2PAddress getLogo2_markFabADr() override;

    // ---- Factory defaults and fixed bytes --------------------------------------
    void initProperties() override;
    void initIdentsProperties() override;
    void setFixedBytes() override;
    void profilesInit() override;
    void profilesSubAdrInit() override;
    void Profiles_11_12_Init() override;
    void initSysSurveyTexts() override;
    void initTextFilters() override;
    void initRepeatedSignal_outOfRangePeriod() override;
    void initNewOutOfRangeSignal() override;
    void initSignalingModeOnCradle() override;
    // Profiles 13 to 20 of the 20-profile models and their identity nibbles.
    void Profiles_13_20_Init();
    void profiles_13_20SubAdrInit();
    // Profile baud rates and receive frequencies (marker 2749).
    void initProfileBaudrateAndProfilFRX();
    // System survey, transmitter recipients 7..11 and technical password of
    // the Vesk models (marker 20085).
    void initSysSurveyParams();

    // ---- Operations this layout adds -----------------------------------------
    // Address of the delete-length bytes of text filters 1 to 5.
    virtual E2PAddress getTextFilterDeleteLengthAdr();
    // The profile nibbles of identity n: bytes 0..5 profiles 1..12, bytes 6..9
    // profiles 13..20 (20-profile models); one nibble per profile, bit k =
    // sub-address k, even profile in the low nibble.
    virtual TEnabledProfilesArray getEnabledProfilesForAnIdentity(int n);
    virtual void setEnabledProfilesForAnIdentity(int n, const TEnabledProfilesArray &value);
    virtual quint8 getProfileValidationForAnIdentity(int p, int n);
    virtual void setProfileValidationForAnIdentity(int p, int n, quint8 mask);
    virtual void initTempoReportACKAutoIfNecessary();

    // ---- Signalling, alarms and keys -----------------------------------------
    TsignalisationParams discretModeSignal() override;
    void setDiscretModeSignal(const TsignalisationParams &value) override;
    TsignalisationParams loudModeSignal() override;
    void setLoudModeSignal(const TsignalisationParams &value) override;
    TsignalisationParams cradleModeSignal() override;
    void setCradleModeSignal(const TsignalisationParams &value) override;
    void signalingModeOnCradle(TvorloWPsSignalingModeParams &params) override;
    void setSignalingModeOnCradle(const TvorloWPsSignalingModeParams &params) override;
    quint8 outOfRangeSound() override;
    void setOutOfRangeSound(quint8 value) override;
    quint8 outOfRangeSoundVolume() override;
    void setOutOfRangeSoundVolume(quint8 value) override;
    quint8 outOfRangeSoundDuration() override;
    void setOutOfRangeSoundDuration(quint8 value) override;
    quint8 withinRangeSound() override;
    void setWithinRangeSound(quint8 value) override;
    quint8 withinRangeSoundVolume() override;
    void setWithinRangeSoundVolume(quint8 value) override;
    quint8 withinRangeSoundDuration() override;
    void setWithinRangeSoundDuration(quint8 value) override;
    quint16 repeatedSignal_outOfRangePeriod() override;
    void setRepeatedSignal_outOfRangePeriod(quint16 value) override;
    TBacklight lowBattBackLightColor() override;
    void setLowBattBackLightColor(TBacklight value) override;
    TBacklight outOfRangeBackLightColor() override;
    void setOutOfRangeBackLightColor(TBacklight value) override;
    quint8 getCradleBacklight(int index) override;
    void setCradleBacklight(int index, quint8 value) override;
    quint8 vibratorProfilesCount() override;
    quint8 getVibratorProfile(int index) override;
    void setVibratorProfile(int index, quint8 value) override;
    quint8 lowBattVibratorProfile() override;
    void setLowBattVibratorProfile(quint8 value) override;
    quint8 outOfRangeVibratorProfile() override;
    void setOutOfRangeVibratorProfile(quint8 value) override;
    quint8 inRangeVibratorProfile() override;
    void setInRangeVibratorProfile(quint8 value) override;
    quint16 SysSurveyAlarmPeriod() override;
    void setSysSurveyAlarmPeriod(quint16 value) override;
    quint8 SysSurveySound() override;
    void setSysSurveySound(quint8 value) override;
    quint8 SysSurveySoundVolume() override;
    void setSysSurveySoundVolume(quint8 value) override;
    quint8 SysSurveySoundDuration() override;
    void setSysSurveySoundDuration(quint8 value) override;
    TBacklight SysSurveyBackLightColor() override;
    void setSysSurveyBackLightColor(TBacklight value) override;
    quint8 SysSurveyVibratorProfile() override;
    void setSysSurveyVibratorProfile(quint8 value) override;
    quint16 tempoRepeatPTI() override;
    void setTempoRepeatPTI(quint16 value) override;
    quint8 tempoPreAlertPTI() override;
    void setTempoPreAlertPTI(quint8 value) override;
    quint8 tempoPausePTI() override;
    void setTempoPausePTI(quint8 value) override;
    quint8 tempoPreAlertSOS() override;
    void setTempoPreAlertSOS(quint8 value) override;
    TVorloKeyParams getKeyParams(int key) override;
    void setKeyParams(int key, const TVorloKeyParams &value) override;
    quint16 getKbdLongTempo(int key) override;
    void setKbdLongTempo(int key, quint16 value) override;
    QByteArray OTAcmdEnabled() override;
    void setOTAcmdEnabled(const QByteArray &value) override;
    QByteArray OTAcmdDisabled() override;
    void setOTAcmdDisabled(const QByteArray &value) override;
    QByteArray OTABlockedMsg() override;
    void setOTABlockedMsg(const QByteArray &value) override;
    bool OTAcmdTimeCheck() override;
    void setOTAcmdTimeCheck(bool value) override;
    quint8 OTAcmdTimeMelody() override;
    void setOTAcmdTimeMelody(quint8 value) override;
    quint8 OTAcmdTimeTempo() override;
    void setOTAcmdTimeTempo(quint8 value) override;
    quint8 OTAcmdTimeDeviat() override;
    void setOTAcmdTimeDeviat(quint8 value) override;
    quint8 tempoReportACKAuto() override;
    void setTempoReportACKAuto(quint8 value) override;

    // ---- Data network, transmitter, time zone, geofencing -----------------
    QByteArray APN() override;
    void setAPN(const QByteArray &value) override;
    QByteArray APNUser() override;
    void setAPNUser(const QByteArray &value) override;
    QByteArray APNPassword() override;
    void setAPNPassword(const QByteArray &value) override;
    T_sendSMS readSendSMSParams(E2PAddress adr) override;
    void writeSendSMSParams(E2PAddress adr, const T_sendSMS &params) override;
    // The same; with textualOnly only the textual-SMS flags are written.
    void writeSendSMSParams(E2PAddress adr, const T_sendSMS &params, bool textualOnly);
    void resetSendSMSParams() override;
    quint8 GPRStechnology() override;
    void setGPRStechnology(quint8 value) override;
    QByteArray defaultRecipientName() override;
    void setDefaultRecipientName(const QByteArray &value) override;
    QByteArray Backup2IP() override;
    void setBackup2IP(const QByteArray &value) override;
    quint32 Backup2Port() override;
    void setBackup2Port(quint32 value) override;
    bool Backup2IPUsed() override;
    void setBackup2IPUsed(bool value) override;
    QByteArray DNS3() override;
    void setDNS3(const QByteArray &value) override;
    quint8 cradleLedFixedLightTime() override;
    void setCradleLedFixedLightTime(quint8 value) override;
    TChSpacing chSpacing() override;
    void setChSpacing(TChSpacing value) override;
    quint8 PocsagAckMsgMaxLen() override;
    void setPocsagAckMsgMaxLen(quint8 value) override;
    quint8 TXPOCSAG_Nreit() override;
    void setTXPOCSAG_Nreit(quint8 value) override;
    quint8 TXPOCSAG_NreitPeriod() override;
    void setTXPOCSAG_NreitPeriod(quint8 value) override;
    quint8 getTXPOCSAG_Msg(int index) override;
    void setTXPOCSAG_Msg(int index, quint8 value) override;
    quint8 getDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG index) override;
    void setDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG index, quint8 value) override;
    void getTXPOCSAGDest(int index, TContactTXPOCSAG &dest) override;
    void setTXPOCSAGDest(int index, const TContactTXPOCSAG &dest) override;
    quint8 getDestChSpacing(int index) override;
    void setDestChSpacing(int index, quint8 value) override;
    QByteArray TechnicalPassWord() override;
    void setTechnicalPassWord(const QByteArray &value) override;
    T_Timezone timeZone() override;
    void setTimeZone(const T_Timezone &value) override;
    quint8 NbreMaxPointsGeofencing() override;
    quint8 nbrePointsGeofencing() override;
    void setNbrePointsGeofencing(quint8 value) override;
    quint32 getLongitudeGeofencing(int index) override;
    quint32 getLatitudeGeofencing(int index) override;
    void setLongitudeGeofencing(int index, quint32 value) override;
    void setLatitudeGeofencing(int index, quint32 value) override;
    quint8 getNbrePtsGeofencing(int zone) override;
    void setNbrePtsGeofencing(int zone, quint8 value) override;
    quint32 getLongGeofencing(int zone, int point) override;
    void setLongGeofencing(int zone, int point, quint32 value) override;
    quint32 getLatGeofencing(int zone, int point) override;
    void setLatGeofencing(int zone, int point, quint32 value) override;

    // Where a layout keeps its identities, profiles 1..12 and text filters
    // 1..5 (the WPF-AS layout keeps them elsewhere with the same encodings).
    struct IdentityArrays {
        E2PAddress addr, alert, subAdr, name;
        bool validByHighBits;  // any of bits 24..31 makes the identity valid
    };
    struct ProfileArrays {
        E2PAddress sound, flags, name, valid, ident;
    };
    struct TextFilterArrays {
        E2PAddress text, defined, signal, valid, deleteLength;  // deleteLength 0: none
    };

protected:
    // The factory discreet and loud signalling modes of the Vesk pagers.
    void initVeskSignalModes();
    QByteArray layoutMark() const override;

    bool isVesk() const { return isVeskModel(modelNo()); }
    bool isNetwork() const { return isNetworkModel(modelNo()); }
    bool is3G() const { return inSoftModeSet(models3G, modelNo()); }
    bool isVorlow() const { return modeE2P() == modeVorlow; }
    bool inModels(TSoftModeSet models) const { return inSoftModeSet(models, modelNo()); }
    // Bytes first..last (inclusive) := value.
    void fillBytes(int first, int last, quint8 value);
    // The bytes of a field up to its first 0x00 (0xFF included), unconverted.
    QByteArray bytesUntilZero(E2PAddress adr, int count) const;
    // A colour kept as three bits of one byte.
    TBacklight colourBits(E2PAddress adr, quint8 blue, quint8 red, quint8 green) const;
    void setColourBits(E2PAddress adr, quint8 blue, quint8 red, quint8 green, TBacklight colour);
    // Sound levels 1..5 stored as the code 5 - level (codes above 4 read as 4).
    static quint8 levelFromCode(quint8 code);
    static quint8 codeFromLevel(quint8 level);
    // Named-list items and alarm messages of the Vesk models.
    QByteArray namedItemName(E2PAddress list, int index);
    void setNamedItemName(E2PAddress list, int index, const QByteArray &value);
    QByteArray namedItemMessage(E2PAddress list, int index);
    void setNamedItemMessage(E2PAddress list, int index, const QByteArray &value);
    QByteArray veskAlarmMsg(E2PAddress adr);
    void setVeskAlarmMsg(E2PAddress adr, const QByteArray &value);
    // A byte that only the Vesk models keep (0 and no write on the others).
    quint8 veskByte(E2PAddress adr);
    void setVeskByte(E2PAddress adr, quint8 value);
    // Relay bits kept by the image for (n, k), and where they start.
    bool relayBitsInImage(int n, int k) const;
    E2PAddress relayBitsAdr() const;
    // Signalling records.
    TsignalisationParams readSignalisation(E2PAddress adr);
    void writeSignalisation(E2PAddress adr, const TsignalisationParams &params);
    void readCradleSignalingRecord(E2PAddress adr, TvorloWPsSignalingModeParams &params);
    void writeCradleSignalingRecord(E2PAddress adr, const TvorloWPsSignalingModeParams &params);
    // Out-of-range sound bytes (offset 0..5 from 17225) with their neutral value.
    quint8 rangeByte(int offset, quint8 absent);
    void setRangeByte(int offset, quint8 value);
    E2PAddress txMsgAdr(int index) const;
    // Defaults and fixed bytes.
    bool isVorlowATXMega() const;
    void initProfileSlots(int first, int last);
    void storeDefaultIdentities(bool shortNames);
    void clearSpareAddressWords();
    void initVeskProperties();
    void initNonVeskProperties();
    void clearNamedLists();
    void clearAlarmMessages();
    void clearAckIdentities();
    void initVeskOptions();
    void fixDeleteLengths();
    void enableAllRelays();
    void fixNetworkAreas();
    void migrateDataVersion(int storedVersion);
    void fixRelayVersion();
    void fixVeskOptionAreas();
    void fixVeskAlarmAreas();
    void fixIdentityValidity();
    void forceModel25Settings();

    virtual IdentityArrays identityArrays() const;
    virtual ProfileArrays profileArrays() const;
    virtual TextFilterArrays textFilterArrays();
    E2PAddress subAdrRecord(const IdentityArrays &arrays, int n, int k) const;
    TFilterText readTextFilter(int index);
    // First of the six out-of-range and within-range sound bytes.
    virtual E2PAddress outOfRangeSoundAdr() const;
    // Point count of a geofencing zone (0: the image has no such zone).
    virtual E2PAddress zoneCountAdr(int zone) const;
    E2PAddress geoPointAdr(int zone, int point) const;
};
