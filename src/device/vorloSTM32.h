// Memory image of the STM32 pagers (IoT models 24, 28, 29, 32 and the button
// model 33), derived from the 512k layout.
//
// Memory map of the full models 24 and 32 (every address in
// vorloSTM32Map.h; little-endian numbers):
//   0..6          mark "1.0.0.0" (24, 28, 32), "2.0.0.0" (29)
//   7..8          layout revision word (16 on 24 and 32, 13 on 28, 2 on 29)
//   9..81         start text, user name, POCSAG byte, contrast, flag areas
//                 (51, 55), display and signalling bytes, clock 67..72,
//                 quiet periods 73..80, zoom 81
//   82..2641      64 predefined messages of 40 bytes
//   2642..2784    monitoring text, frequency, POCSAG errors, option flags
//                 2671, keys, signalling modes, serial output
//   2785..4797    22 user musics, lone-worker delays, second start text
//   4802..10306   128 identities: count, address words, flags, sub-address
//                 records, names
//   10307..12147  profiles 0-11, monitoring, extended menu flags 11504, text
//                 filters
//   12148..14269  fast group, out of range, logos, transmitter recipients,
//                 vibrator profiles, technical password
//   14270..19459  IoT messages and lists, beacons, LoRa and Bluetooth
//                 recipients, LoRa parameters, OTA texts, ACK bytes,
//                 centres and statuses
//   19460..25388  extended profiles 12-63, profile rates, types, spacings,
//                 beacon masks, relays, customer parameters of model 24
// The lite model 28 lacks 19228..19459 and 24271..24511: its extended
// areas lie lower.  The button model 33 keeps a compact map of 7,680 bytes
// (LoRa keys at 0..67 where the others keep their mark).
// 26,240 bytes in 205 pages of 128 bytes (model 33: 7,680 bytes, 60 pages).
// Word 4507 is an ordinary word here.
#pragma once

#include "device/vorloATXMega.h"

#include <memory>

// One class serves five models through three maps: the full one, the lite one with lower extended
// areas, and the compact button one. The model is asked at run time through modelNo(), so an
// address is a method and not a constant. When a parameter is moved, check each map in which it
// exists; a change that suits model 24 can overwrite another field on model 28 or 33.
class TvorloVeskIotSTM32_1024kE2P : public Tvorlo_512kE2P {
public:
    // Constructing the object writes no defaults of this class; initProperties() is the step for
    // that. By the C++ rules, the base constructor cannot reach the overrides below, so nothing
    // that depends on this layout's addresses can be prepared during base construction.
    TvorloVeskIotSTM32_1024kE2P() = default;

    bool isNotCompatibleATMegaEEPROM() const override;
    bool hasInhibitDoublonByte() const override;
    // Words are little-endian: revision 16 at address 7 is byte 16 at 7 and byte 0 at 8. Reader
    // and writer must keep this same order, or the revision 16 would come back as 4096.
    quint16 getE2PWord(E2PAddress adr) const override;
    void setE2PWord(E2PAddress adr, quint16 value) override;

    E2PAddress getParamsFlagsAdr() const override;
    E2PAddress getOptionsFlagsAdr() const override;
    E2PAddress getOptions2FlagsAdr() const override;
    E2PAddress getMenuFlagsAdr() const override;
    // On the full models this is 11504, which lies beyond the 7,680 bytes of the button model.
    // Used there unchanged, that address would give flags that all read 0 and could not be set.
    E2PAddress getExtMenuFlagsAdr() const override;
    // Six address getters, from here to getHDECAL_ADR, face the six clock bytes 67..72 of the full
    // models. On model 33 bytes 0..67 belong to the LoRa keys, so the clock cannot start at 67
    // there without overwriting the last key byte.
    E2PAddress getAN_ADR() const override;
    E2PAddress getMOIS_ADR() const override;
    E2PAddress getJOUR_ADR() const override;
    E2PAddress getHOUR_ADR() const override;
    E2PAddress getMINUTES_ADR() const override;
    E2PAddress getHDECAL_ADR() const override;

    // This is the bound that the raw byte accessors test, so it decides which addresses exist at
    // all. The documented areas of the full models end at 25388, which leaves 25389..26239, 851
    // bytes, inside the image but outside the map.
    int E2P_size() const override;
    bool isE2PSTM32() const override;
    // It must agree with E2P_size() at 128 bytes a page: 205 x 128 = 26,240 and 60 x 128 = 7,680.
    // Changing one without the other would leave bytes that belong to no page, or pages that hold
    // no bytes.
    int E2P_NbrePages() const override;
    int screenPINSize() const override;
    int nbreItemsAffStatus() const override;
    // APN(), APNUser() and APNPassword() return an empty text on this layout whatever these three
    // lengths say, because they are among the absent parameters near the end of the class.
    int getAPNlen() const override;
    int getAPNUserLen() const override;
    int getAPNPasswordLen() const override;
    // Take loop bounds from this call and not from a literal 128. The table of 128 identities ends
    // at 10306 on the full models, an address that the 7,680-byte image of model 33 does not have.
    int nbreIdentites() const override;
    // On the full models the count is tied to the map: 64 messages x 40 bytes = 2,560 bytes, so
    // the area starting at 82 ends at 2641. One more message would run into the monitoring text at
    // 2642.
    int nbrePredefMsg() const override;
    // The full map holds 12 profiles in the first area and 52 (12 to 63) in the extended one, 64
    // together. The two areas are far apart, so a larger count cannot be had by simply lengthening
    // the first.
    int nbreProfiles() const override;
    bool hasLoraParams() const override;
    int phoneBookEntriesNbr() const override;
    E2PAddress getFirstIdentAdr() const override;
    E2PAddress getUserNameAdr() const override;
    E2PAddress getTimeZoneMnAdr() const override;

    // The answers from here to hasIoTmsgWithVectors() tell callers which features this layout
    // offers. They stand apart from the accessors: an accessor can always be called, and one whose
    // parameter is absent simply returns its neutral value.
    bool canAffSmsSender() const override;
    bool hasQuietOutOfRangePossibility() const override;
    // Whatever is answered here, tempoReportACKAuto() reads 0 and its setter drops the value. The
    // same holds for hasACKautoRandPossibility() and ACKautoRand(), which reads false. A change to
    // one of these answers therefore has to go with a change in the absent list.
    bool hasTempoReportACKAuto() const override;
    bool PTI_menuAllwaysVisible() const override;
    bool hasChSpacing() const override;
    bool hasCustoSysSurveyRXmsg() const override;
    bool hasNewOutOfRangeSignal() const override;
    bool hasDispoTimeWindow() const override;
    bool hasVolMenu() const override;
    bool hasCaseSensitiveTextFilters() const override;
    bool hasTimeZone() const override;
    bool hasCradleFixedLightOPtion() const override;
    bool hasACKautoRandPossibility() const override;
    bool hasUserNameInTXPOCSGAGpossibility() const override;
    bool hasTechnicalPassWord() const override;
    bool hasTxPOCSAG_Npagers() const override;
    bool hasIoTmsgWithVectors() const override;

    // ----------------------------------------------------------------------
    // The layout's parameters.  Addresses, widths and counts: vorloSTM32Map.h
    // (memory map of the full models 24 and 32, with the lite model 28's
    // lower extended areas and the button model 33's compact map).
    // ----------------------------------------------------------------------

    // Raw bytes: every address reads and writes plainly inside the pager's
    // memory; an address at or beyond E2P_size (the button model keeps only
    // 7,680 bytes) reads 0 and is not written.
    quint8 getE2PByte(E2PAddress adr) const override;
    // A dropped write gives no sign to the caller. On the button model, setting address 11504 to 5
    // returns normally and the next read gives 0. Code that must know whether a value was kept has
    // to compare the address with E2P_size() first.
    void setE2PByte(E2PAddress adr, quint8 value) override;

    // The current layout revision of the model: 16 on models 24 and 32, 13 on
    // model 28, 2 on model 29 (16 on model 33, which keeps no revision).
    quint16 layoutRevision() const;
    // Decodes and encodes the 3-byte packed signalling-mode record at adr.
    virtual TsignalisationParams readSignalingMode(E2PAddress adr);
    // The record fills adr, adr + 1 and adr + 2, so two records need starts at least three bytes
    // apart. This encoder and readSignalingMode() must mirror each other bit for bit; both are
    // virtual, so a derived layout that changes the packing has to override the two together.
    virtual void writeSignalingMode(E2PAddress adr, const TsignalisationParams &params);
    // The stored revision word plus 1 (65535 gives 0).
    virtual quint16 storedRevisionPlusOne();

    // Layout queries.
    E2PAddress getPinCodeAdr() override;
    E2PAddress getPinCodeMarkAdr() override;
    E2PAddress getPhoneBookAdr() const override;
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
    bool isExcludedE2PArea(E2PAddress startAdr, E2PAddress endAdr) override;
    bool musicsOk() override;
    bool isPOLYGONEGPSOK() override;
    void setPOLYGONEGPSOK() override;
    void initEmptyPOLYGONE() override;
    // The area has to be asked for and never assumed. On model 33 the keys take the 68 bytes
    // 0..67, while on the other models the same bytes hold the mark, the revision word, the start
    // text and other settings.
    TLoraKeysArea getLoraKeysArea() const override;
    // The count is 5 without a test of the model, so it also holds for the button one. It is the
    // bound for code that walks getVibratorProfile() and setVibratorProfile().
    quint8 vibratorProfilesCount() override { return 5; }
    bool batterieRechargeable() override;
    void setBatterieRechargeable(bool value) override;
    quint8 tempoRSSIEnVeille() override;
    void setTempoRSSIEnVeille(quint8 value) override;

    // Identities and sub-addresses.
    quint8 usedIdents() override;
    // The type could carry 255, but the table of the full models has 128 places. Nothing in the
    // signature stops a larger value, so the caller must keep the count within nbreIdentites().
    void setUsedIdents(quint8 value) override;
    // The caller receives ownership through the unique_ptr, and the object dies with that pointer.
    // Keep the pointer for as long as a reference to the identity is in use.
    std::unique_ptr<TIdentite> getIdentite(int index) override;
    // An identity is not one block of bytes: address words, flags, sub-address records and names
    // are listed as separate parts of the area 4802..10306. Copy an identity through getIdentite()
    // and this method, not by moving a byte range. The parameter is a non-const reference, so a
    // temporary cannot be passed and the callee is free to alter the object.
    void setIdentite(int index, TIdentite &identite) override;
    QByteArray getIdentName(int number) override;
    void setIdentName(int number, const QByteArray &value) override;
    quint8 getCommunicationSlot(int n) override;
    void setCommunicationSlot(int n, quint8 value) override;
    bool getADrPrio(int number) override;
    void setAdrPrio(int number, bool value) override;
    quint8 getIdtVibratorProfile(int n) override;
    void setIdtVibratorProfile(int n, quint8 value) override;
    TAdrSoundLevels getIdentitieSoundLevel(int n) override;
    void setIdentitieSoundLevel(int n, const TAdrSoundLevels &value) override;
    bool getDatasUARTValid(int n, int k) override;
    void setDatasUARTValid(int n, int k, bool value) override;
    quint32 datasUARTValids() override;
    // A quint32 has room for 32 flags, while 128 identities with 4 sub-addresses make 512 pairs.
    // This form therefore cannot describe every pair; the form taking n and k names one pair at a
    // time.
    void setDatasUARTValids(quint32 value) override;
    quint8 getFastGroupMsg(int n, int k) override;
    void setFastGroupMsg(int n, int k, quint8 value) override;
    bool getRelayEnabled(int n, int k) override;
    void setRelayEnabled(int n, int k, bool value) override;
    TTEXTFILTER_ADR_FlagsEnable getTextFilterADRflagsEnable(int identity) override;
    void setTextFilterADRflagsEnable(int identity, const TTEXTFILTER_ADR_FlagsEnable &value) override;
    bool getHide5Chars(int n, int k) override;
    void setHide5Chars(int n, int k, bool value) override;
    bool getAckTech(int n, int k) override;
    void setAckTech(int n, int k, bool value) override;
    bool getAckRead(int n, int k) override;
    void setAckRead(int n, int k, bool value) override;
    // The order is profile, identity, sub-address, whereas the neighbouring flags take identity,
    // sub-address. All are plain int, so swapped arguments compile without a warning and address
    // another identity's flag.
    bool getProfileValidForAnIdentityAndAssAdr(int p, int n, int k) override;
    void setProfileValidForAnIdentityAndAssAdr(int p, int n, int k, bool value) override;
    // The 32 bytes of profile nibbles of identity n (profile p: byte p div 2,
    // low nibble for even p): bytes 0-5 hold profiles 0 to 11, bytes 6-31
    // profiles 12 to 63.
    TEnabledProfilesArray getEnabledProfilesForAnIdentity(int n) override;
    // The 32 bytes give 64 nibbles, one for each profile 0 to 63. In the image they are split: 6
    // bytes for profiles 0 to 11 and 26 bytes for 12 to 63. Profile 13 shows the rule: 13 div 2 =
    // 6 and 13 is odd, so it is the high nibble of byte 6, the first byte of the extended part.
    void setEnabledProfilesForAnIdentity(int n, const TEnabledProfilesArray &value) override;
    quint8 getProfileValidationForAnIdentity(int p, int n) override;
    // The mask is one nibble, one bit for each of the four sub-addresses, so its useful values are
    // 0 to 15. Each byte is shared by two profiles: writing profile 12 must leave the high nibble
    // of byte 6 alone, since it belongs to profile 13.
    void setProfileValidationForAnIdentity(int p, int n, quint8 mask) override;

    // Profiles and text filters.
    TProfile getProfile(int p) override;
    // A profile is spread over three areas (flags, name slot, receive frequency), and profiles
    // from 12 up lie in the extended area. The accessors for a single field below this one reach
    // parts of the same profile, so a TProfile fetched before such a call may hold an older value
    // when it is written back.
    void setProfile(int p, const TProfile &value) override;
    quint8 getprofileSound(int p) override;
    void setprofileSound(int p, quint8 value) override;
    quint8 getProfileSoundLevel(int p) override;
    void setProfileSoundLevel(int p, quint8 value) override;
    TTextFilterValidParams getProfileValidParams(int p) override;
    void setProfileValidParams(int p, const TTextFilterValidParams &value) override;
    quint64 enabledProfiles() override;
    // A quint64 is just wide enough for the 64 profiles of the full map. A mask for a high profile
    // must be built in 64-bit arithmetic: shifting a 32-bit 1 by 40 is undefined in C++, while
    // quint64(1) << 40 is well defined.
    void setEnabledProfiles(quint64 value) override;
    quint32 getProfileFRX(int p) override;
    void setProfileFRX(int p, quint32 value) override;
    TProfilePocsagBaudRate getProfilePocsagBaudRate(int p) override;
    void setProfilePocsagBaudRate(int p, TProfilePocsagBaudRate value) override;
    T_ProfileType getProfileType(int p) override;
    void setProfileType(int p, T_ProfileType value) override;
    TChSpacing getProfileChSpace(int p) override;
    void setProfileChSpace(int p, TChSpacing value) override;
    TFilterText getTextFilter(int index) override;
    void setTextFilter(int index, const TFilterText &value) override;
    QByteArray getTextFilterText(int index) override;
    void setTextFilterText(int index, const QByteArray &value) override;
    E2PAddress getTextFilterDeleteLengthAdr() override;

    // General parameters, display, keys and signalling modes.
    QByteArray startText() override;
    void setStartText(const QByteArray &value) override;
    QByteArray userName() override;
    void setUserName(const QByteArray &value) override;
    // This text is a field of its own inside 2785..4797 on the full models, far from the first
    // start text near address 9. A text too long for the first field does not continue here.
    QByteArray startText2() override;
    void setStartText2(const QByteArray &value) override;
    bool POCSAGInvPolarity() override;
    void setPOCSAGInvPolarity(bool value) override;
    quint8 POCSAGBaudrate() override;
    void setPOCSAGBaudrate(quint8 value) override;
    bool US_POCSAG() override;
    void setUS_POCSAG(bool value) override;
    bool CH_POCSAG() override;
    void setCH_POCSAG(bool value) override;
    quint8 contraste() override;
    void setContraste(quint8 value) override;
    quint8 langue() override;
    void setLangue(quint8 value) override;
    quint8 dureeAlerte() override;
    void setDureeAlerte(quint8 value) override;
    quint8 nbreUnreadMsgSignal() override;
    void setNbreUnreadMsgSignal(quint8 value) override;
    quint8 unreadMsgSignal() override;
    void setUnreadMsgSignal(quint8 value) override;
    quint8 dureeVibreurBeforeSon() override;
    void setDureeVibreurBeforeSon(quint8 value) override;
    quint8 nbreCoupsRel() override;
    void setNbreCoupsRel(quint8 value) override;
    quint8 dureeRel() override;
    void setDureeRel(quint8 value) override;
    quint8 interRel() override;
    void setInterRel(quint8 value) override;
    // Two quiet periods, low battery and sound, each have a start and a stop. These four times
    // share the eight bytes 73..80 of the full models. A period across midnight, such as 22:00 to
    // 06:00, has a start above its stop, so the two values must not be sorted.
    HourOfDay noLowBattStart() override;
    void setNoLowBattStart(const HourOfDay &value) override;
    HourOfDay noLowBattStop() override;
    void setNoLowBattStop(const HourOfDay &value) override;
    HourOfDay noSoundStart() override;
    void setNoSoundStart(const HourOfDay &value) override;
    HourOfDay noSoundStop() override;
    void setNoSoundStop(const HourOfDay &value) override;
    quint8 zoom() override;
    void setZoom(quint8 value) override;
    QByteArray getPredefMsg(int index) override;
    // On the full models message i starts at 82 + 40 x i: message 0 at 82, message 1 at 122 and
    // message 63 at 2602, which ends at 2641. A text that went past its 40 bytes would spill into
    // the next message, and from message 63 into the monitoring text.
    void setPredefMsg(int index, const QByteArray &value) override;
    quint32 frequenceSynthetiseur() override;
    void setFrequenceSynthetiseur(quint32 value) override;
    quint16 tempoRetourEnVeille() override;
    void setTempoRetourEnVeille(quint16 value) override;
    quint8 dureeSonBas() override;
    void setDureeSonBas(quint8 value) override;
    quint8 POCSAGErrorsLimit() override;
    void setPOCSAGErrorsLimit(quint8 value) override;
    quint8 POCSAGCompErrors() override;
    void setPOCSAGCompErrors(quint8 value) override;
    quint8 POCSAGPercentErrorsLimit() override;
    quint8 POCSAGPercentErrorsCode() const override;
    void setPOCSAGPercentErrorsLimit(quint8 value) override;
    quint16 inhibitDoublon() override;
    void setInhibitDoublon(quint16 value) override;
    quint8 lowBattAlert() override;
    void setLowBattAlert(quint8 value) override;
    bool autoRotationDisplay() override;
    void setAutoRotationDisplay(bool value) override;
    bool NoSOundOnCradle() override;
    void setNoSOundOnCradle(bool value) override;
    bool viewRSSIonMsg() override;
    void setViewRSSIonMsg(bool value) override;
    bool validationMenuTechGPS() override;
    void setValidationMenuTechGPS(bool value) override;
    TChSpacing chSpacing() override;
    void setChSpacing(TChSpacing value) override;
    quint8 getCradleBacklight(int index) override;
    void setCradleBacklight(int index, quint8 value) override;
    bool TXmsgInhibition() override;
    void setTXmsgInhibition(bool value) override;
    TBacklight lowBattBackLightColor() override;
    void setLowBattBackLightColor(TBacklight value) override;
    bool delAllMsgByCradleOff() override;
    void setDelAllMsgByCradleOff(bool value) override;
    bool SOSLed() override;
    void setSOSLed(bool value) override;
    bool POCSAG_BCH1errorNetwork() override;
    void setPOCSAG_BCH1errorNetwork(bool value) override;
    bool PocsagACKwithMsg() override;
    void setPocsagACKwithMsg(bool value) override;
    quint8 getScreenCode(int index) override;
    void setScreenCode(int index, quint8 value) override;
    QByteArray TechnicalPassWord() override;
    void setTechnicalPassWord(const QByteArray &value) override;
    bool validationMenuTechLora() override;
    void setValidationMenuTechLora(bool value) override;
    bool validationMenuTechBluetooth() override;
    void setValidationMenuTechBluetooth(bool value) override;
    bool validationMenuTechAcc() override;
    void setValidationMenuTechAcc(bool value) override;
    bool validationMenuTechPocsagSlot() override;
    void setValidationMenuTechPocsagSlot(bool value) override;
    bool validationMenuTechOutBox() override;
    void setValidationMenuTechOutBox(bool value) override;
    bool validationMenuUnreadMsg() override;
    void setValidationMenuUnreadMsg(bool value) override;
    bool validationMenuOutOfRange() override;
    void setValidationMenuOutOfRange(bool value) override;
    quint8 timeZoneMn() override;
    void setTimeZoneMn(quint8 value) override;
    bool hasLogoInEEPROM() override;
    void setHasLogoInEEPROM(bool value) override;
    bool hasLogo2InEEPROM() override;
    void setHasLogo2InEEPROM(bool value) override;
    TVorloKeyParams getKeyParams(int key) override;
    void setKeyParams(int key, const TVorloKeyParams &value) override;
    quint16 getKbdLongTempo(int key) override;
    void setKbdLongTempo(int key, quint16 value) override;
    // The discreet, loud and cradle modes exchange the same TsignalisationParams, the type that
    // readSignalingMode() and writeSignalingMode() convert to and from three packed bytes. A
    // change to that packing alters how stored modes are read in images that already exist.
    TsignalisationParams discretModeSignal() override;
    void setDiscretModeSignal(const TsignalisationParams &value) override;
    TsignalisationParams loudModeSignal() override;
    void setLoudModeSignal(const TsignalisationParams &value) override;
    TsignalisationParams cradleModeSignal() override;
    void setCradleModeSignal(const TsignalisationParams &value) override;
    // The result comes back through the reference and nothing is returned, so the caller has to
    // supply the object and gets no sign of success or failure.
    void signalingModeOnCradle(TvorloWPsSignalingModeParams &params) override;
    void setSignalingModeOnCradle(const TvorloWPsSignalingModeParams &params) override;

    // Serial output (the speed, data bits, stop bits and parity are the
    // image's own fields of the framing byte datasUARTParams).
    quint8 datasUARTParams() override;
    // Speed, data bits, stop bits and parity share this one byte, so a write replaces all four. To
    // change the speed alone, read the byte, alter its part and write the whole back; a value
    // built from nothing would also reset the framing.
    void setDatasUARTParams(quint8 value) override;
    QByteArray getDatasUARTText(int index) override;
    void setDatasUARTText(int index, const QByteArray &value) override;
    quint8 datasUARTMiniSize() override;
    void setDatasUARTMiniSize(quint8 value) override;
    quint16 datasUARTFlags() override;
    void setDatasUARTFlags(quint16 value) override;
    TChoice_No_Start_End datasUARTHoro() override;
    void setDatasUARTHoro(TChoice_No_Start_End value) override;
    TChoice_No_Start_End datasUARTAdr() override;
    void setDatasUARTAdr(TChoice_No_Start_End value) override;
    bool datasUARTAdrWithCRLF() override;
    void setDatasUARTAdrWithCRLF(bool value) override;
    quint8 datasUARTMark() override;
    void setDatasUARTMark(quint8 value) override;

    // Musics.
    TE2PMUSIC getUserMusic(int m) override;
    void setUserMusic(int m, const TE2PMUSIC &value) override;
    quint32 userMusicsValidations() override;
    // The full map has 22 user musics, so the 32 bits are enough for one flag each, with ten to
    // spare. The flags are separate from the music data that setUserMusic() takes.
    void setUserMusicsValidations(quint32 value) override;

    // Menus and lists.
    TAffStatusLines itemsAffStatus() override;
    void setItemsAffStatus(const TAffStatusLines &value) override;
    QByteArray getItemAffStatus(int item) override;
    void setItemAffStatus(int item, const QByteArray &value) override;
    T_KOLVANTE_validations kolvanteValidations() override;
    void setKolvanteValidations(const T_KOLVANTE_validations &value) override;
    bool getKolvanteValidation(int centre, int item) override;
    // The flag is picked by centre first and item second, both plain int, so a swap is not caught
    // by the compiler. nbreCentres() gives the limit for the first.
    void setKolvanteValidation(int centre, int item, bool value) override;
    quint16 getNumCentre(int index) override;
    void setNumCentre(int index, quint16 value) override;
    TNumCentresArray numsCentres() override;
    void setNumsCentres(const TNumCentresArray &value) override;
    int nbreCentres() override;
    QByteArray getNomCentre(int index) override;
    // Numbers and names of centres are reached by separate calls with the same kind of index. To
    // move a centre to another place, move its number and its name together, or one centre's name
    // will stand beside another's number.
    void setNomCentre(int index, const QByteArray &value) override;
    TNameCentresArray nomsCentres() override;
    void setNomsCentres(const TNameCentresArray &value) override;
    bool getItemMenuDispoTimeWindowEnabled(int item) override;
    void setItemMenuDispoTimeWindowEnabled(int item, bool value) override;
    TMenuDispoLines itemsMenuDispo() override;
    void setItemsMenuDispo(const TMenuDispoLines &value) override;
    QByteArray getItemMenuDispo(int item) override;
    void setItemMenuDispo(int item, const QByteArray &value) override;
    TMenuACKLines itemsMenuACK() override;
    void setItemsMenuACK(const TMenuACKLines &value) override;
    TMenuPredefTXMsgLines predefTXMsg() override;
    void setPredefTXMsg(const TMenuPredefTXMsgLines &value) override;

    // Over-the-air commands.
    QByteArray OTAcmdDisabled() override;
    void setOTAcmdDisabled(const QByteArray &value) override;
    QByteArray OTAcmdEnabled() override;
    void setOTAcmdEnabled(const QByteArray &value) override;
    QByteArray OTABlockedMsg() override;
    void setOTABlockedMsg(const QByteArray &value) override;
    bool OTAcmdTimeCheck() override;
    void setOTAcmdTimeCheck(bool value) override;
    quint8 OTAcmdTimeDeviat() override;
    void setOTAcmdTimeDeviat(quint8 value) override;

    // IoT messages, vectors and lists (the record formats are the image's
    // shared ones; this layout gives their places and widths).
    E2PAddress getIotMsgAdr(TIoT_MsgIndex message) override;
    E2PAddress getIotStatusAdr(int entry) override;
    E2PAddress getIotTxMsgAdr(int entry) override;
    E2PAddress getIotAckOpAdr(int entry) override;
    // These widths go with the record addresses given just above. They must match the spacing of
    // the records: a message length one byte too long would take in the first byte of the field
    // that follows, on reading and on writing alike.
    int getIotVectorMsgLen() override;
    int getIotVectorSize() override;
    int getIotLabelLen() override;
    TQuilmarACKmanuel getQuilmarACKmanuel(int index) override;
    void setQuilmarACKmanuel(int index, const TQuilmarACKmanuel &value) override;
    QByteArray IDVennoc() override;
    void setIDVennoc(const QByteArray &value) override;
    // The value is signed although the image stores plain unsigned bytes. A stored 200 stands for
    // 200 - 256 = -56. Keep it in a signed type, because widening it through quint8 turns -56 back
    // into 200; the two presence thresholds below follow the same rule.
    qint8 TimeoutPresence() override;
    void setTimeoutPresence(qint8 value) override;
    qint8 SeuilPresenceOn() override;
    void setSeuilPresenceOn(qint8 value) override;
    qint8 SeuilPresenceOff() override;
    void setSeuilPresenceOff(qint8 value) override;
    quint8 TimeoutGroupMessage() override;
    void setTimeoutGroupMessage(quint8 value) override;
    quint8 BeaconsLowBatt() override;
    void setBeaconsLowBatt(quint8 value) override;

    // Radio links: POCSAG transmitter, LoRaWAN, Bluetooth, beacons, GPS.
    void getTXPOCSAGDest(int index, TContactTXPOCSAG &dest) override;
    void setTXPOCSAGDest(int index, const TContactTXPOCSAG &dest) override;
    quint8 getDestChSpacing(int index) override;
    void setDestChSpacing(int index, quint8 value) override;
    quint8 TxPOCSAG_Npagers() override;
    void setTxPOCSAG_Npagers(quint8 value) override;
    quint8 TXPOCSAG_Nreit() override;
    void setTXPOCSAG_Nreit(quint8 value) override;
    quint8 TXPOCSAG_NreitPeriod() override;
    void setTXPOCSAG_NreitPeriod(quint8 value) override;
    bool TXpocsagWithUserName() override;
    void setTXpocsagWithUserName(bool value) override;
    quint8 getDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG) override { return 0; }
    // This layout keeps no such value: the getter gives 0 for every index and the setter drops
    // what it is given. The enum parameters have no name because neither body looks at them.
    void setDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG, quint8) override {}
    // The LoRaWAN defaults: not registered, class A, no network query, every
    // key byte 0, band EU868, no class-C time.
    static void setDefaultLoraParams(TLoraParams &params);
    TLoraParams LoraParams() override;
    // Where the keys lie depends on the model, and on model 33 they begin at address 0. Code that
    // stores LoRa parameters must go by getLoraKeysArea(), since writing the button's positions on
    // another model would destroy the mark and the revision word.
    void setLoraParams(const TLoraParams &value) override;
    E2PAddress getLoraRecipientAdr(int n) override;
    E2PAddress getBluetoothRecipientAdr(int n) override;
    quint8 getLoraRxPort(int index) override;
    void setLoraRxPort(int index, quint8 value) override;
    quint8 SpreadFactor() override;
    void setSpreadFactor(quint8 value) override;
    TIoT_VectorRecipient LORAclassAnetworkQueryRecipient() override;
    void setLORAclassAnetworkQueryRecipient(const TIoT_VectorRecipient &value) override;
    E2PAddress getBaliseRondeAdr() override;
    E2PAddress getBaliseLocalisationAdr() override;
    // Only a reader is declared here for this record, with no setter beside it.
    // getBaliseRondeAdr() gives the place for code that works on the bytes directly.
    T_IoTbeacom_ronde baliseRonde() override;
    T_EddystoneMask getEddystoneMask(int index) override;
    void setEddystoneMask(int index, const T_EddystoneMask &value) override;
    quint16 EddystoneRoundIDinf() override;
    // The lower and upper bounds are set by two independent calls, and neither signature can
    // ensure that the lower one stays below. The caller should set both when it moves the range.
    void setEddystoneRoundIDinf(quint16 value) override;
    quint16 EddystoneRoundIDsup() override;
    void setEddystoneRoundIDsup(quint16 value) override;
    qint8 NordicACKlimit() override;
    void setNordicACKlimit(qint8 value) override;
    QByteArray NordicACKsend() override;
    // The value is a run of bytes and may contain zeros. Build it with an explicit length, because
    // a QByteArray made from a bare C string stops at the first zero byte.
    void setNordicACKsend(const QByteArray &value) override;
    QByteArray NordicACKrcv() override;
    void setNordicACKrcv(const QByteArray &value) override;
    quint8 BeaconExtIndoorTimeout() override;
    void setBeaconExtIndoorTimeout(quint8 value) override;
    quint8 BeaconExtOutdoorNetworkID() override;
    void setBeaconExtOutdoorNetworkID(quint8 value) override;
    qint8 BeaconExtMinlevel() override;
    void setBeaconExtMinlevel(qint8 value) override;
    TIoT_GPS IoT_GPS() override;
    void setIoT_GPS(const TIoT_GPS &value) override;
    quint8 PocsagReceiveTime() override;
    void setPocsagReceiveTime(quint8 value) override;
    quint8 BLEEnableTime() override;
    void setBLEEnableTime(quint8 value) override;
    quint32 IndividualRIC() override;
    // A POCSAG address has 21 bits, so its highest value is 2,097,151. That fits a quint32 but not
    // a quint16, and an intermediate 16-bit variable would silently cut it.
    void setIndividualRIC(quint32 value) override;
    quint32 GlobalRIC() override;
    void setGlobalRIC(quint32 value) override;
    quint8 OTAcmdTimeMelody() override;
    void setOTAcmdTimeMelody(quint8 value) override;
    quint8 OTAcmdTimeTempo() override;
    void setOTAcmdTimeTempo(quint8 value) override;

    // Lone-worker protection, out-of-range signalling, system monitoring and
    // vibrator profiles.
    TPTIType PTIType() override;
    void setPTIType(TPTIType value) override;
    quint8 tempoPTI() override;
    void setTempoPTI(quint8 value) override;
    quint16 tempoDeadMan() override;
    // This delay is 16 bits wide, like tempoDownMan and tempoRepeatPTI, while several of its
    // neighbours take one byte. Passing it through a quint8 loses the high part: 300 becomes 300 -
    // 256 = 44.
    void setTempoDeadMan(quint16 value) override;
    quint16 tempoDownMan() override;
    void setTempoDownMan(quint16 value) override;
    quint8 angleDownMan() override;
    void setAngleDownMan(quint8 value) override;
    quint16 tempoRepeatPTI() override;
    void setTempoRepeatPTI(quint16 value) override;
    quint8 tempoPreAlertPTI() override;
    void setTempoPreAlertPTI(quint8 value) override;
    quint8 tempoPausePTI() override;
    void setTempoPausePTI(quint8 value) override;
    bool vibreurPreAlertPTI() override;
    void setVibreurPreAlertPTI(bool value) override;
    bool PTI_menuNotVisible() override;
    void setPTI_menuNotVisible(bool value) override;
    quint8 tempoPreAlertSOS() override;
    void setTempoPreAlertSOS(quint8 value) override;
    quint8 PTIPositionReference() override;
    void setPTIPositionReference(quint8 value) override;
    quint8 AutomaticTracking() override;
    void setAutomaticTracking(quint8 value) override;
    quint8 periodePerteReseau() override;
    void setPeriodePerteReseau(quint8 value) override;
    TBacklight outOfRangeBackLightColor() override;
    void setOutOfRangeBackLightColor(TBacklight value) override;
    quint16 repeatedSignal_outOfRangePeriod() override;
    void setRepeatedSignal_outOfRangePeriod(quint16 value) override;
    quint8 outOfRangeSound() override;
    void setOutOfRangeSound(quint8 value) override;
    quint8 outOfRangeSoundVolume() override;
    void setOutOfRangeSoundVolume(quint8 value) override;
    quint8 outOfRangeSoundDuration() override;
    void setOutOfRangeSoundDuration(quint8 value) override;
    quint8 outOfRangeVibratorProfile() override;
    void setOutOfRangeVibratorProfile(quint8 value) override;
    quint8 withinRangeSound() override;
    void setWithinRangeSound(quint8 value) override;
    quint8 withinRangeSoundVolume() override;
    void setWithinRangeSoundVolume(quint8 value) override;
    quint8 withinRangeSoundDuration() override;
    void setWithinRangeSoundDuration(quint8 value) override;
    quint8 inRangeVibratorProfile() override;
    void setInRangeVibratorProfile(quint8 value) override;
    bool outOfRangeTextEnabled() override;
    void setOutOfRangeTextEnabled(bool value) override;
    QByteArray sysSurveyRXmsg() override;
    void setSysSurveyRXmsg(const QByteArray &value) override;
    QByteArray getSysSurveyText(int number) override;
    void setSysSurveyText(int number, const QByteArray &value) override;
    quint8 tempoSysSurvey() override;
    void setTempoSysSurvey(quint8 value) override;
    TBacklight SysSurveyBackLightColor() override;
    void setSysSurveyBackLightColor(TBacklight value) override;
    quint16 SysSurveyAlarmPeriod() override;
    void setSysSurveyAlarmPeriod(quint16 value) override;
    quint8 SysSurveySound() override;
    void setSysSurveySound(quint8 value) override;
    quint8 SysSurveySoundVolume() override;
    void setSysSurveySoundVolume(quint8 value) override;
    quint8 SysSurveySoundDuration() override;
    void setSysSurveySoundDuration(quint8 value) override;
    quint8 SysSurveyVibratorProfile() override;
    void setSysSurveyVibratorProfile(quint8 value) override;
    quint8 getVibratorProfile(int index) override;
    // Valid indexes are bounded by vibratorProfilesCount(), which is 5 on this layout. The profile
    // settings for out of range, monitoring and low battery have accessors of their own and are
    // not further entries of this table.
    void setVibratorProfile(int index, quint8 value) override;
    quint8 lowBattVibratorProfile() override;
    void setLowBattVibratorProfile(quint8 value) override;

    // Factory defaults and the fixing of the areas after a read, with the
    // upgrade of a personalisation written with an older layout revision.
    void initProperties() override;
    // The order matters when an older image is upgraded. The stored revision has to be read before
    // the current one is written to bytes 7..8; once overwritten, nothing in that word tells which
    // upgrade steps are still needed. Values that the user had set must outlive these steps,
    // unlike with initProperties().
    void setFixedBytes() override;
    void initIdentsProperties() override;
    void initUserMusics() override;
    void profilesInit() override;
    void profilesSubAdrInit() override;
    void initSysSurveyTexts() override;
    void initTextFilters() override;
    void initNewOutOfRangeSignal() override;
    void initRepeatedSignal_outOfRangePeriod() override;
    void initQuilmarProperties() override;
    // The empty bodies from here to initTempoReportACKAutoIfNecessary() replace the inherited
    // steps. A virtual call to one of them changes nothing in the image, so the base class cannot
    // write its own defaults over this layout's fields. Removing one of these lines would bring
    // the inherited step back into play.
    void initVorlo3Properties() override {}
    void initSONALERTE() override {}
    void newProfilesInit() override {}
    void initLowBattTempo() override {}
    void initSignalingModeOnCradle() override {}
    void initTempoReportACKAutoIfNecessary() override {}
    void initSysSurveyParams();
    void initNewQuilmarProperties();
    void initNewQuilmarProperties_1();

    // Parameters of the older layouts that this one lacks: they read false,
    // 0 or an empty text and ignore writes.
#define JOV_STM32_ABSENT(type, getter, setter, neutral)                         \
    type getter() override { return neutral; }                                  \
    void setter(type) override {}
// Texts need their own macro because their setters take a const reference. JOV_STM32_ABSENT would
// declare a setter with a QByteArray by value, which does not match the inherited signature, and
// the override keyword would make the build fail.
#define JOV_STM32_ABSENT_TEXT(getter, setter)                                   \
    QByteArray getter() override { return {}; }                                \
    void setter(const QByteArray &) override {}
    // A write to one of these parameters is lost without notice: after setMainPort(5000),
    // mainPort() still gives 0. Copying settings from another layout through these accessors
    // therefore drops them silently. Both macros are undefined after the list so that their names
    // do not reach the files that include this header.
    JOV_STM32_ABSENT(bool, AffGPRSoperator, setAffGPRSoperator, false)
    JOV_STM32_ABSENT(bool, AffGPRSoperatorAsUserName, setAffGPRSoperatorAsUserName, false)
    JOV_STM32_ABSENT(quint8, GPRStechnology, setGPRStechnology, 0)
    JOV_STM32_ABSENT(bool, viewMessageVector, setViewMessageVector, false)
    JOV_STM32_ABSENT(bool, GprsChapAuth, setGprsChapAuth, false)
    JOV_STM32_ABSENT(bool, rejectUnknownSMS, setRejectUnknownSMS, false)
    JOV_STM32_ABSENT(bool, affSmsSenderAtEnd, setAffSmsSenderAtEnd, false)
    JOV_STM32_ABSENT(bool, affSmsSenderAtStart, setAffSmsSenderAtStart, false)
    JOV_STM32_ABSENT(bool, GPRSbyNS, setGPRSbyNS, false)
    JOV_STM32_ABSENT_TEXT(mainIP, setMainIP)
    JOV_STM32_ABSENT(quint32, mainPort, setMainPort, 0)
    JOV_STM32_ABSENT_TEXT(backupIP, setBackupIP)
    JOV_STM32_ABSENT(quint32, backupPort, setBackupPort, 0)
    JOV_STM32_ABSENT(bool, backupIPUsed, setBackupIPUsed, false)
    JOV_STM32_ABSENT_TEXT(mainDNS, setMainDNS)
    JOV_STM32_ABSENT_TEXT(secondDNS, setSecondDNS)
    JOV_STM32_ABSENT_TEXT(APN, setAPN)
    JOV_STM32_ABSENT_TEXT(APNUser, setAPNUser)
    JOV_STM32_ABSENT_TEXT(APNPassword, setAPNPassword)
    JOV_STM32_ABSENT(quint16, MAJ, setMAJ, 0)
    JOV_STM32_ABSENT(quint16, MAJMAX, setMAJMAX, 0)
    JOV_STM32_ABSENT(quint16, ACQ, setACQ, 0)
    JOV_STM32_ABSENT(bool, permanentGPS, setPermanentGPS, false)
    JOV_STM32_ABSENT(quint8, nbrePointsGeofencing, setNbrePointsGeofencing, 0)
    JOV_STM32_ABSENT_TEXT(askStaffItem, setAskStaffItem)
    JOV_STM32_ABSENT(quint16, tempoRetryACK, setTempoRetryACK, 0)
    JOV_STM32_ABSENT(quint8, lifeSendPeriod, setLifeSendPeriod, 0)
    JOV_STM32_ABSENT(quint16, tempoVisuDispo, setTempoVisuDispo, 0)
    JOV_STM32_ABSENT(quint16, tempoReportDispo, setTempoReportDispo, 0)
    JOV_STM32_ABSENT(quint16, userBattAlarm, setUserBattAlarm, 0)
    JOV_STM32_ABSENT(bool, silentNewDispo, setSilentNewDispo, false)
    JOV_STM32_ABSENT(quint8, tempoReportACKAuto, setTempoReportACKAuto, 0)
    JOV_STM32_ABSENT(bool, ACKautoRand, setACKautoRand, false)
    JOV_STM32_ABSENT(quint8, PocsagAckMsgMaxLen, setPocsagAckMsgMaxLen, 0)
    JOV_STM32_ABSENT(bool, ACK_PocsagAutowithRSSI, setACK_PocsagAutowithRSSI, false)
    JOV_STM32_ABSENT(bool, ACK_PocsagAutowithMSG, setACK_PocsagAutowithMSG, false)
    JOV_STM32_ABSENT(bool, stopRepeatSOSbyMsg, setStopRepeatSOSbyMsg, false)
    JOV_STM32_ABSENT(bool, validationChoixVibreur, setValidationChoixVibreur, false)
    JOV_STM32_ABSENT_TEXT(ACKAutoMsg, setACKAutoMsg)
    JOV_STM32_ABSENT_TEXT(startSOSMsg, setStartSOSMsg)
    JOV_STM32_ABSENT_TEXT(stopSOSMsg, setStopSOSMsg)
    JOV_STM32_ABSENT_TEXT(startDeadManMsg, setStartDeadManMsg)
    JOV_STM32_ABSENT_TEXT(startDownManMsg, setStartDownManMsg)
    JOV_STM32_ABSENT_TEXT(stopPTIMsg, setStopPTIMsg)
    JOV_STM32_ABSENT(bool, noSoundOutOfRange, setNoSoundOutOfRange, false)
    JOV_STM32_ABSENT(bool, noVibratorOutOfRange, setNoVibratorOutOfRange, false)
#undef JOV_STM32_ABSENT
#undef JOV_STM32_ABSENT_TEXT
    quint32 getLongitudeGeofencing(int) override { return 0; }
    // The macros only produce getters without an argument, so the indexed parameters are written
    // out by hand. The index is not looked at, and any value gives the neutral result. This fits
    // nbrePointsGeofencing(), which is 0: a loop bounded by it never gets here.
    quint32 getLatitudeGeofencing(int) override { return 0; }
    void setLongitudeGeofencing(int, quint32) override {}
    void setLatitudeGeofencing(int, quint32) override {}
    T_sendSMS sendSMSparams() override;
    // The setter drops its argument, so sendSMSparams() cannot be changed through it.
    void setSendSMSparams(const T_sendSMS &) override {}
    // The neutral value is 255 here, not 0 as for the other absent numbers. A caller that tests
    // for zero would take it for a real message number.
    quint8 getTXPOCSAG_Msg(int) override { return 255; }
    void setTXPOCSAG_Msg(int, quint8) override {}
    // The named lists below, values and names alike, read as an empty text at any index and drop
    // what is written, so a loop over them gives blanks and not an error.
    QByteArray getNamedACKop(int) override { return {}; }
    void setNamedACKop(int, const QByteArray &) override {}
    QByteArray getNamedACKop_name(int) override { return {}; }
    void setNamedACKop_name(int, const QByteArray &) override {}
    QByteArray getNamedDispo(int) override { return {}; }
    void setNamedDispo(int, const QByteArray &) override {}
    QByteArray getNamedDispo_name(int) override { return {}; }
    void setNamedDispo_name(int, const QByteArray &) override {}
    QByteArray getNamedPredefMsgTX(int) override { return {}; }
    void setNamedPredefMsgTX(int, const QByteArray &) override {}
    QByteArray getNamedPredefMsgTX_name(int) override { return {}; }
    void setNamedPredefMsgTX_name(int, const QByteArray &) override {}

protected:
    QByteArray layoutMark() const override;

private:
    // The model is asked anew on each call and nothing is cached here. An address kept from an
    // earlier call is valid only for the model that was current at that time.
    bool isButton() const { return modelNo() == SMVorloButton; }
    bool isLite() const { return modelNo() == SMVorloIOTlite; }
    bool inModels(TSoftModeSet models) const { return inSoftModeSet(models, modelNo()); }
    // The address of a parameter: on the full models, or on the button model.
    E2PAddress fullOrButton(E2PAddress full, E2PAddress button) const
    {
        // Every model except the button one gets the full address, the lite model included. A
        // parameter that model 28 keeps lower needs fullOrLite() instead, and that helper in turn
        // gives the button model the full address, which may lie beyond its 7,680 bytes.
        return isButton() ? button : full;
    }
    // The address of an extended area: full map, or the lite model 28's.
    E2PAddress fullOrLite(E2PAddress full, E2PAddress lite) const { return isLite() ? lite : full; }
    // Sound levels 1 to 5 stored as the code 5 - level (codes above 4 read as
    // level 1; a level 0 is stored as level 1).
    static quint8 levelFromCode(quint8 code) { return quint8(5 - (code > 4 ? 4 : code)); }
    // The scale is reversed: level 5 is code 0, level 3 is code 2 and level 1 is code 4. Levels
    // are clamped first, so 0 gives code 4 and 9 gives code 0. Levels 1 to 5 survive a round trip
    // unchanged, but a stray code does not: 7 reads as level 1 and is written back as 4.
    static quint8 levelCode(quint8 level) { return quint8(5 - (level < 1 ? 1 : level > 5 ? 5 : level)); }
    // The bit must be 0 to 7: bit 3 gives mask 8 and bit 7 gives 128. From bit 8 on, the cast to
    // quint8 cuts the mask to 0 and no flag is named, and a bit of 32 or more, or a negative one,
    // makes the shift itself undefined.
    bool bitAt(E2PAddress adr, int bit) const { return getE2PMask(adr, quint8(1u << bit)); }
    void setBitAt(E2PAddress adr, int bit, bool value) { setE2PMask(adr, quint8(1u << bit), value); }
    // The second argument is a count and not an end address. To fill the predefined messages of
    // the full models, 82..2641, it is 2,560.
    void fillE2P(E2PAddress from, int count, quint8 value);

    // A colour stored as three flag bits (blue, red, green) of one byte.
    TBacklight colourAt(E2PAddress adr, int blueBit, int redBit, int greenBit) const;
    // The three bit numbers come in the order blue, red, green, as in colourAt(). They are all
    // int, so a swap compiles and changes the colour. Three flags give eight combinations, which
    // is all that can be told apart in storage.
    void setColourAt(E2PAddress adr, int blueBit, int redBit, int greenBit, TBacklight colour);

    // Identity n and its sub-address k inside the 128 x 4 places.
    static bool isIdentSub(int n, int k);
    // Being static, it cannot ask for the model, so a pair gives the same address on every model.
    // Check the pair with isIdentSub() first, because plain offset arithmetic does not notice a
    // bad one: in perSubAdr(), (2, 4) gives 4 x 2 + 4 = 12, the same place as (3, 0), while the
    // last valid pair (127, 3) gives 511.
    static E2PAddress subAdrRecord(int n, int k);
    // One byte per (identity, sub-address) from a table's start.
    static E2PAddress perSubAdr(E2PAddress table, int n, int k) { return table + 4 * n + k; }

    // Profile k's three areas (flags, name slot, receive frequency).
    E2PAddress profileFlagsAdr(int k) const;
    // The profiles are not one continuous table. On the full models 0 to 11 lie within
    // 10307..12147 and 12 to 63 start from 19460, lower on the lite model. Ask for each profile's
    // address; stepping on from profile 11 would run into other data.
    E2PAddress profileNameAdr(int k) const;
    E2PAddress profileFRXAdr(int k) const;
    // Code that handles profiles 12 and above has to respect this answer, since the extended area
    // is not part of every map.
    bool hasExtendedProfiles() const;

    // Defaults and upgrade steps (vorloSTM32Defaults.cpp).
    void initButtonProperties();
    void initIotMessages();
    void initIotMessage(TIoT_MsgIndex message);
    void initIotLists();
    void initBeacons();
    // The flag lets the Bluetooth recipients be left out of the step, so that it can run without
    // resetting entries that should stay as they are.
    void initRecipients(bool withBluetooth);
    void initLoneWorker();
    void clearBeaconMasks();
    // The target is layoutRevision(), which differs by model: 16 on models 24 and 32, 13 on 28 and
    // 2 on 29. A stored number therefore has a meaning only together with its model; 13 is current
    // on model 28 but old on model 24.
    void upgradeFromRevision(int stored);
    void fixLoneWorkerDelays();
    // Messages with and without a vector do not share the same fields, so code that fills in
    // defaults should ask this before it touches a vector.
    bool iotMessageHasVector(TIoT_MsgIndex message);
};
