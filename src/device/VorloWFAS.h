// Memory image of the WPF-AS pager (model 17), derived from the 512k layout.
//
// Memory map of what the core of this layout changes:
//   0..6          mark "VWFA1.0"
//   49..52        general-parameter flags      53..56  menu-validation flags
//   65..70        clock (year, month, day, hour, minutes, time offset)
//   746..749      option flags (no second option flags)
//   3312          first identity (16 identities, one sub-address each)
//   4264..4267    extended menu-validation flags
//   4498          time-zone minutes
// 6,656 bytes in 52 pages of 128 bytes.
#pragma once

#include "device/vorloATXMega.h"

// Replaces addresses, sizes, counts and capabilities of the 512k layout through virtual methods,
// so code that holds a reference to the base class gets this model's answers without testing for
// the model. Whatever is not overridden here keeps the inherited behaviour, so a change in the
// base class can reach this pager too.
class TvorloWFAS_512kE2P : public Tvorlo_512kE2P {
public:
    // While the base constructor runs, virtual calls do not reach this class yet: E2P_size() would
    // not answer 6,656 there. Work that needs the numbers of this layout has to wait until
    // construction has ended.
    TvorloWFAS_512kE2P() = default;

    bool isNotCompatibleATMegaEEPROM() const override;
    bool hasInhibitDoublonByte() const override;

    // The address methods give the offset of the first byte of an area, not its contents. The
    // option flags, for instance, take the four bytes 746 to 749, and the caller adds the offset
    // within them.
    E2PAddress getOptionsFlagsAdr() const override;
    E2PAddress getOptions2FlagsAdr() const override;
    E2PAddress getExtMenuFlagsAdr() const override;
    // Each clock field has a single byte, and the whole clock lies in the first 128-byte page.
    E2PAddress getAN_ADR() const override;
    E2PAddress getMOIS_ADR() const override;
    E2PAddress getJOUR_ADR() const override;
    E2PAddress getHOUR_ADR() const override;
    E2PAddress getMINUTES_ADR() const override;
    E2PAddress getHDECAL_ADR() const override;

    // Answered from the layout table, not from the length of the data held, so it gives the size
    // an image should have rather than the size of one that was loaded.
    int E2P_size() const override;
    int E2P_NbrePages() const override;
    int identNameSize() const override;
    int nbreSsAdresses() const override;
    int nbreItemsMenuDispo() const override;
    int nbreItemsMenuACK() const override;
    int nbreItemsAffStatus() const override;
    int nbrePredefTXMsg() const override;
    int getAPNlen() const override;
    int getAPNUserLen() const override;
    int getAPNPasswordLen() const override;
    // With one sub-address each, the 16 identities give 16 × 1 = 16 identity and sub-address
    // pairs.
    int nbreIdentites() const override;
    int nbrePredefMsg() const override;
    int nbreProfiles() const override;
    int phoneBookEntriesNbr() const override;
    // The area does not start on a page boundary: 3312 = 25 × 128 + 112, so it begins at byte 112
    // of page 25, counting pages from 0.
    E2PAddress getFirstIdentAdr() const override;
    // Either 4498 or 0, depending on hasTimeZoneByMn(), which this class does not override. A
    // caller must take 0 as "none" and not as an address.
    E2PAddress getTimeZoneMnAdr() const override;

    // The capability answers are constants of the model: they read nothing from the image, so they
    // hold whatever it contains.
    bool canAffSmsSender() const override;
    bool hasQuietOutOfRangePossibility() const override;
    bool hasTempoReportACKAuto() const override;
    bool PTI_menuAllwaysVisible() const override;
    bool hasPersoGermanOTA() const override;
    bool hasCustoSysSurveyRXmsg() const override;
    bool hasNewOutOfRangeSignal() const override;
    bool hasDispoTimeWindow() const override;
    bool hasVolMenu() const override;
    bool hasCaseSensitiveTextFilters() const override;
    bool hasTimeZone() const override;
    bool hasCradleFixedLightOPtion() const override;

    // ---- Parameters kept at addresses of their own ---------------------------
    quint8 usedIdents() override;
    void setUsedIdents(quint8 value) override;
    // Names one flag by the pair n and k, where setDatasUARTValids takes a whole 32-bit value in
    // one call.
    bool getDatasUARTValid(int n, int k) override;
    void setDatasUARTValid(int n, int k, bool value) override;
    quint32 datasUARTValids() override;
    void setDatasUARTValids(quint32 value) override;
    quint64 enabledProfiles() override;
    // The 64-bit type comes from the base signature, which an override cannot narrow, although
    // this layout has 12 profiles.
    void setEnabledProfiles(quint64 value) override;
    TFilterText getTextFilter(int index) override;
    TTEXTFILTER_ADR_FlagsEnable getTextFilterADRflagsEnable(int identity) override;
    void setTextFilterADRflagsEnable(int identity, const TTEXTFILTER_ADR_FlagsEnable &value) override;
    // nbrePredefMsg() gives 16 for this layout; a loop over the messages should take its bound
    // from there.
    QByteArray getPredefMsg(int index) override;
    void setPredefMsg(int index, const QByteArray &value) override;
    QByteArray getSysSurveyText(int number) override;
    void setSysSurveyText(int number, const QByteArray &value) override;
    QByteArray sysSurveyRXmsg() override;
    void setSysSurveyRXmsg(const QByteArray &value) override;
    quint16 repeatedSignal_outOfRangePeriod() override;
    void setRepeatedSignal_outOfRangePeriod(quint16 value) override;
    quint8 dureeVibreurBeforeSon() override;
    void setDureeVibreurBeforeSon(quint8 v) override;
    quint8 nbreCoupsRel() override;
    void setNbreCoupsRel(quint8 v) override;
    quint8 dureeRel() override;
    void setDureeRel(quint8 v) override;
    quint8 interRel() override;
    void setInterRel(quint8 v) override;
    quint8 zoom() override;
    void setZoom(quint8 v) override;
    quint16 tempoRetourEnVeille() override;
    void setTempoRetourEnVeille(quint16 v) override;
    quint8 dureeSonBas() override;
    void setDureeSonBas(quint8 v) override;
    quint8 POCSAGErrorsLimit() override;
    void setPOCSAGErrorsLimit(quint8 v) override;
    quint8 periodePerteReseau() override;
    void setPeriodePerteReseau(quint8 v) override;
    quint8 POCSAGCompErrors() override;
    void setPOCSAGCompErrors(quint8 v) override;
    quint8 tempoSysSurvey() override;
    void setTempoSysSurvey(quint8 v) override;
    quint16 inhibitDoublon() override;
    void setInhibitDoublon(quint16 v) override;
    quint16 userBattAlarm() override;
    void setUserBattAlarm(quint16 v) override;
    quint8 POCSAGPercentErrorsLimit() override;
    // The one const getter among these parameters. The others need an object that may be modified,
    // so they cannot be called through a const reference.
    quint8 POCSAGPercentErrorsCode() const override;
    void setPOCSAGPercentErrorsLimit(quint8 value) override;
    // Start and stop are set by separate calls, so between the two the period mixes old and new.
    // Going from 22:00-06:00 to 20:00-07:00, it reads 20:00-06:00 after the first call.
    HourOfDay noLowBattStart() override;
    void setNoLowBattStart(const HourOfDay &v) override;
    HourOfDay noLowBattStop() override;
    void setNoLowBattStop(const HourOfDay &v) override;
    HourOfDay noSoundStart() override;
    void setNoSoundStart(const HourOfDay &v) override;
    HourOfDay noSoundStop() override;
    void setNoSoundStop(const HourOfDay &v) override;
    QByteArray startText2() override;
    void setStartText2(const QByteArray &v) override;
    quint32 frequenceSynthetiseur() override;
    void setFrequenceSynthetiseur(quint32 value) override;
    bool validationMenuUnreadMsg() override;
    void setValidationMenuUnreadMsg(bool value) override;
    quint32 logoE2P_adr() override;
    bool hasLogoInEEPROM() override;
    void setHasLogoInEEPROM(bool value) override;
    quint8 lowBattAlert() override;
    void setLowBattAlert(quint8 value) override;
    // The music is returned by value: changing the result changes a copy, which has to be passed
    // to setUserMusic to take effect.
    TE2PMUSIC getUserMusic(int m) override;
    void setUserMusic(int m, const TE2PMUSIC &value) override;
    quint32 userMusicsValidations() override;
    void setUserMusicsValidations(quint32 value) override;
    quint8 datasUARTMark() override;
    void setDatasUARTMark(quint8 value) override;
    quint8 datasUARTParams() override;
    void setDatasUARTParams(quint8 value) override;
    quint8 datasUARTMiniSize() override;
    void setDatasUARTMiniSize(quint8 value) override;
    quint16 datasUARTFlags() override;
    void setDatasUARTFlags(quint16 value) override;
    // The same choice type serves datasUARTAdr, so the compiler does not notice a value handed to
    // the wrong one of the two setters.
    TChoice_No_Start_End datasUARTHoro() override;
    void setDatasUARTHoro(TChoice_No_Start_End value) override;
    TChoice_No_Start_End datasUARTAdr() override;
    void setDatasUARTAdr(TChoice_No_Start_End value) override;
    bool datasUARTAdrWithCRLF() override;
    void setDatasUARTAdrWithCRLF(bool value) override;
    QByteArray getDatasUARTText(int index) override;
    void setDatasUARTText(int index, const QByteArray &value) override;
    quint8 tempoRSSIEnVeille() override;
    void setTempoRSSIEnVeille(quint8 value) override;
    QByteArray askStaffItem() override;
    void setAskStaffItem(const QByteArray &value) override;
    quint16 tempoRetryACK() override;
    void setTempoRetryACK(quint16 value) override;
    // nbreItemsAffStatus() is 0 on this layout, so a loop bounded by that count looks at none of
    // the returned lines.
    TAffStatusLines itemsAffStatus() override;
    void setItemsAffStatus(const TAffStatusLines &value) override;
    T_KOLVANTE_validations kolvanteValidations() override;
    // Takes the complete set. To change one field, read the current set, alter it and pass it
    // back, or the other fields are replaced as well.
    void setKolvanteValidations(const T_KOLVANTE_validations &value) override;
    quint8 lifeSendPeriod() override;
    void setLifeSendPeriod(quint8 value) override;
    quint16 tempoVisuDispo() override;
    void setTempoVisuDispo(quint16 value) override;
    quint16 tempoReportDispo() override;
    void setTempoReportDispo(quint16 value) override;
    bool getADrPrio(int number) override;
    void setAdrPrio(int number, bool value) override;
    quint8 tempoPTI() override;
    void setTempoPTI(quint8 value) override;
    quint16 tempoDeadMan() override;
    void setTempoDeadMan(quint16 value) override;
    quint16 tempoDownMan() override;
    void setTempoDownMan(quint16 value) override;
    quint8 angleDownMan() override;
    void setAngleDownMan(quint8 value) override;
    bool silentNewDispo() override;
    void setSilentNewDispo(bool value) override;
    quint16 getNumCentre(int index) override;
    void setNumCentre(int index, quint16 value) override;
    // Exchanges all the entries as one value; to change a single one, the indexed setter above
    // spares reading and passing back the rest.
    TNumCentresArray numsCentres() override;
    void setNumsCentres(const TNumCentresArray &value) override;
    QByteArray getNomCentre(int index) override;
    void setNomCentre(int index, const QByteArray &value) override;
    TNameCentresArray nomsCentres() override;
    void setNomsCentres(const TNameCentresArray &value) override;
    QByteArray mainDNS() override;
    void setMainDNS(const QByteArray &value) override;
    QByteArray secondDNS() override;
    void setSecondDNS(const QByteArray &value) override;
    quint16 MAJ() override;
    void setMAJ(quint16 value) override;
    quint16 MAJMAX() override;
    void setMAJMAX(quint16 value) override;
    quint16 ACQ() override;
    void setACQ(quint16 value) override;
    bool validationMenuTechAcc() override;
    void setValidationMenuTechAcc(bool value) override;
    bool isPOLYGONEGPSOK() override;
    // Takes no value, unlike the setters above, so there is no argument by which to ask for the
    // opposite state.
    void setPOLYGONEGPSOK() override;
    void initEmptyPOLYGONE() override;

    // ---- Factory defaults and fixed bytes --------------------------------------
    void initIdentsProperties() override;
    // These initialisers are virtual, so a reset routine written in the base class runs the
    // versions of this layout. They return nothing, and a caller learns no outcome from them.
    void profilesInit() override;
    void profilesSubAdrInit() override;
    void newProfilesInit() override;
    void initSONALERTE() override;
    bool musicsOk() override;
    void initUserMusics() override;
    void initLowBattTempo() override;
    void initNewOutOfRangeSignal() override;
    void initRepeatedSignal_outOfRangePeriod() override;
    void initTextFilters() override;
    void setFixedBytes() override;

protected:
    QByteArray layoutMark() const override;
    // Const, whereas textFilterArrays() is not; a const method of this class can therefore use the
    // identity and profile arrays but not the text filter ones.
    IdentityArrays identityArrays() const override;
    ProfileArrays profileArrays() const override;
    TextFilterArrays textFilterArrays() override;
    E2PAddress outOfRangeSoundAdr() const override;
    E2PAddress zoneCountAdr(int zone) const override;
    // Not an override but a helper of this layout. It takes the address as an argument, so one
    // routine can serve several stored hours; the whole hour must lie below address 6,656.
    HourOfDay hourAt(E2PAddress adr);
    // Has to store an hour in the form hourAt reads; change the two together, or hours already
    // written no longer read back.
    void setHourAt(E2PAddress adr, const HourOfDay &value);
};
