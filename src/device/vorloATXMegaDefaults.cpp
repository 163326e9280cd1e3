// 512k layout: factory defaults of a new image, and the marker-driven
// initialisation of the areas that older pager firmware lacked
// (setFixedBytes), with the data-version ladder of the network models.
#include "device/identite.h"
#include "device/vorloATXMega.h"
#include "device/vorloATXMegaMap.h"

namespace M = jov::atx512k;

namespace {

// Marker values of the areas.
constexpr quint8 markProfilesA = 0xDD, markProfileSubAdr = 0xBB, markProfilesB = 0xDD, markProfileValid = 0x12,
                 markProfiles13 = 0x12, markBaudFrx = 0xAA, markSysSurveyTexts = 0x5A, markTextFilters = 0x52,
                 markOutOfRange = 0xA5, markFastGroup = 0x5A, markDeleteLength = 0x5A, markGprsTechnology = 0xA5,
                 markTimeZoneSmall = 0x12, markPhoneBook = 0x52, markSosKbdTime = 0xA5, markTimeZoneMn = 0x12,
                 markDebug = 0x52, markDataVersion = 0xAA, markOta = 0xBB, markCradleSignaling = 0x3A,
                 markVeskTimeZoneMn = 0x12, markVeskTxMsgHigh = 0x55, markVeskOptions = 0xA5,
                 markVeskVibrators = 0x55, markVeskSysSurvey = 0x55, markVeskCradleBacklight = 0x5A,
                 markPti = 0x5C, markPreAlert = 0xA5, markKbdLongTempo = 0x55;
// The cradle marker fills the low six bits of its byte. The top two bits are masked off before the
// comparison, so 0xFA still counts as marked: 0xFA & 0x3F is 0x3A.
constexpr quint8 atxCradleMarkerBits = 0x3F;

constexpr quint32 defaultSynthesizer = 173512500;
// Shared by initVeskProperties and fixVeskAlarmAreas, so a new image and an upgraded one get the
// same key times.
constexpr quint16 defaultLongPress = 300;
constexpr int keyCount = 6;

// Default identities: POCSAG RICs from 1234561 (the first identity of the
// POCSAG models answers 778224), FLEX addresses from 1234561 skipping
// 1234570.
constexpr quint32 firstPocsagRic = 778224;
// One below the first address handed out, so an identity index or number can be added directly.
constexpr quint32 defaultAddressBase = 1234560;
constexpr quint8 atxDefaultMelody = 1;

// Transmitter recipients of the Vesk models.
constexpr quint32 defaultRecipientRicBase = 778224;
constexpr quint32 defaultTxFrequency = 868000000;

}  // namespace

// --- Area initialisers (each writes its marker last) -------------------------------

void Tvorlo_512kE2P::initProfileSlots(int first, int last)
{
    // Slots are zero-based and both ends are included: 0 to 11 are profiles 1 to 12, and 12 to 19
    // are profiles 13 to 20.
    TProfile empty;
    empty.flags = 0x20;  // blue backlight
    for (int p = first; p <= last; ++p) {
        setProfile(p, empty);
        setprofileSound(p, 1);
        // The validity bytes lie in two separate arrays, so slot 13 goes to Prof13Valid + 1. The
        // zero is written after setProfile, so the slot ends up with no valid part whatever
        // setProfile stored.
        setE2PByte(p < 12 ? profileArrays().valid + p : M::Prof13Valid + (p - 12), 0);
    }
}

// Resets the first twelve profiles, then continues with the second area on models that have it.
// setFixedBytes calls this when marker A is absent, so running it on a programmed image erases its
// profiles.
void Tvorlo_512kE2P::profilesInit()
{
    initProfileSlots(0, 11);
    // Marks the validity bytes as settled, so a later setFixedBytes does not rebuild them from the
    // profile flags.
    setE2PByte(M::ProfValidMarker, markProfileValid);
    setE2PByte(M::ProfileMarkerA, markProfilesA);
    // The sub-address table has its own marker. A table that is already marked is kept even though
    // the profiles around it are reset.
    if (getE2PByte(M::ProfileSubAdrMarker) != markProfileSubAdr)
        profilesSubAdrInit();
    setE2PWord(M::ProfEnabled, 0);
    setE2PByte(M::ProfileMarkerB, markProfilesB);
    if (nbreProfiles() > 12)
        Profiles_13_20_Init();
}

void Tvorlo_512kE2P::profilesSubAdrInit()
{
    fillBytes(M::ProfIdent, M::ProfIdentEnd, 0);
    setE2PByte(M::ProfileSubAdrMarker, markProfileSubAdr);
}

// Profiles 11 and 12 are part of the first profile area in this layout.
void Tvorlo_512kE2P::Profiles_11_12_Init() {}

// Fills slots 12 to 19 and their sub-address table. The marker goes last, so an area that was not
// completed is still seen as uninitialised.
void Tvorlo_512kE2P::Profiles_13_20_Init()
{
    if (nbreProfiles() <= 12)
        return;
    initProfileSlots(12, 19);
    profiles_13_20SubAdrInit();
    setE2PByte(M::Prof13Enabled, 0);
    setE2PByte(M::Prof13Marker, markProfiles13);
}

// Writes the same marker as profilesSubAdrInit. profilesInit therefore has to test that marker
// before it gets here, otherwise the first table would look initialised without having been
// cleared.
void Tvorlo_512kE2P::profiles_13_20SubAdrInit()
{
    fillBytes(M::Prof13Ident, M::Prof13IdentEnd, 0);
    setE2PByte(M::ProfileSubAdrMarker, markProfileSubAdr);
}

// Needs both the mode and the processor to match. The model number indexes softModeCPUs directly,
// so it must be a valid index of that table.
bool Tvorlo_512kE2P::isVorlowATXMega() const
{
    return modeE2P() == modeVorlow && softModeCPUs[modelNo()] == CPU_ATXMega;
}

void Tvorlo_512kE2P::initProfileBaudrateAndProfilFRX()
{
    if (isVorlowATXMega())
        for (int p = 0; p <= 20; ++p) {
            setProfilePocsagBaudRate(p, PBDS_no);
            setProfileFRX(p, 0);
        }
    // Outside the model condition: the marker is written even when the loop was skipped.
    setE2PByte(M::ProfileBaudFrxMarker, markBaudFrx);
}

void Tvorlo_512kE2P::initSysSurveyParams()
{
    if (!isVesk())
        return;
    // Walks the enumerators by number, so everything from IMTP_sos_start to IMTP_pti_stop must
    // stay contiguous in the enum.
    for (int d = IMTP_sos_start; d <= IMTP_pti_stop; ++d)
        setDestMsgTXPOCSGAG(static_cast<TIndexDestMsgTXPOCSGAG>(d), 0x55);
    setSysSurveyAlarmPeriod(0);
    setSysSurveySound(0);
    setSysSurveySoundVolume(5);
    setSysSurveySoundDuration(60);
    setSysSurveyBackLightColor(TBacklight::off);
    setSysSurveyVibratorProfile(0);
    // fillBytes includes its end address, hence the - 1: one byte per identity, MaxIdents bytes in
    // total.
    fillBytes(M::VeskIdtVibrator, M::VeskIdtVibrator + M::MaxIdents - 1, 255);  // no profile
    setTechnicalPassWord("9175");
    for (int i = 0; i < 5; ++i)
        setDestChSpacing(i, 0x55);
    setE2PByte(M::VeskSysSurveyMarker, markVeskSysSurvey);
}

void Tvorlo_512kE2P::initSysSurveyTexts()
{
    // Texts are padded with blanks to the full line, 16 characters on the Vesk models and 20 on
    // the others. Keep these lengths when changing a text.
    static const char *const veskTexts[] = {"                ", "     DEFAUT     ", "  SURVEILLANCE  ",
                                            "    SYSTEME     "};
    static const char *const texts[] = {"                    ", "DEFAUT SURVEILLANCE ",
                                        "      SYSTEME       ", "                    "};
    // setSysSurveyText numbers the lines from 1 while the tables start at 0.
    for (int t = 1; t <= 4; ++t)
        setSysSurveyText(t, isVesk() ? veskTexts[t - 1] : texts[t - 1]);
    // On SMVorloWPFAS the marker byte is left as it is, so this method does not stop setFixedBytes
    // from writing the default texts again on its next run.
    if (modelNo() != SMVorloWPFAS)
        setE2PByte(M::SysSurveyMarker, markSysSurveyTexts);
}

void Tvorlo_512kE2P::initTextFilters()
{
    // Clears the filter texts and the settings up to TfInitEnd. The marker follows at the end, so
    // setFixedBytes leaves filters programmed later alone.
    fillBytes(M::TfText, M::TfInitEnd, 0);
    fillBytes(M::TfValid, M::TfValid + 4, 0);  // every signalling setting valid
    setE2PByte(M::TfMarker, markTextFilters);
}

void Tvorlo_512kE2P::initRepeatedSignal_outOfRangePeriod() { setE2PWord(M::RepeatOutOfRange, 0); }

void Tvorlo_512kE2P::initNewOutOfRangeSignal()
{
    // The model test sits inside the method, so initProperties can call it without a check of its
    // own.
    if (!hasNewOutOfRangeSignal())
        return;
    setOutOfRangeSound(0);
    setOutOfRangeSoundVolume(5);
    setOutOfRangeSoundDuration(1);
    setWithinRangeSound(0);
    setWithinRangeSoundVolume(5);
    setWithinRangeSoundDuration(1);
    setE2PByte(M::OutOfRangeMarker, markOutOfRange);
}

void Tvorlo_512kE2P::initSignalingModeOnCradle()
{
    // Models without this record return before anything is written, so their byte at this address
    // is not touched.
    if (!inModels(cradleSignallingRecordModels))
        return;
    TvorloWPsSignalingModeParams params;
    initSignalingModeParams(params);
    setSignalingModeOnCradle(params);
    // The marker is ORed in after the parameters so that bits already held in the shared byte
    // survive. A byte of 0x80 becomes 0xBA, and setFixedBytes finds 0x3A in its low six bits.
    setE2PByte(M::CradleSignaling, getE2PByte(M::CradleSignaling) | markCradleSignaling);
}

// --- Default identities -------------------------------------------------------------

void Tvorlo_512kE2P::initIdentsProperties() { storeDefaultIdentities(true); }

// The factory identities; from the tenth on the names are shortened to
// "Adr " and the number when shortNames is set.
void Tvorlo_512kE2P::storeDefaultIdentities(bool shortNames)
{
    // Has no effect on the Vesk models, where the setter ignores the call.
    setValidationChoixVibreur(false);
    for (int n = 0; n < nbrePredefMsg(); ++n)
        setPredefMsg(n, "MESSAGE " + QByteArray::number(n + 1));

    const bool flex = isFlexAddressModel(modelNo());
    // Runs over the whole identity table, not just the places of the model, so the remaining
    // entries get address 0 and are marked invalid.
    for (int n = 0; n < M::MaxIdents; ++n) {
        quint32 address = 0;
        // On FLEX models index 8 gives 1234569 and index 9 gives 1234571, so 1234570 is left out;
        // index 15 gives 1234577. On the others index 0 gives 778224, index 1 gives 1234561 and
        // index 7 gives 1234567. Higher indexes get 0.
        if (flex)
            address = n <= 8 ? defaultAddressBase + 1 + n : n <= 15 ? defaultAddressBase + 2 + n : 0;
        else
            address = n == 0 ? firstPocsagRic : n <= 7 ? defaultAddressBase + n : 0;

        TIdentite id(nbreSsAdresses(), address);
        // Must match the address rule above: the identities that received a nonzero address are
        // exactly the valid ones, 16 or 8 of them.
        id.valide = n < (flex ? 16 : 8);
        id.crescendo_ = false;
        id.prio_ = false;
        TJOVTypeAlerte &alert = id.alerte_;
        alert.adresseSpeciale = false;
        alert.laMelodie = atxDefaultMelody;
        alert.avecVibreur = true;
        alert.avecVibreurPuisSon = false;
        // The sub-addresses copy the vibrator choice from the identity's alert, so the alert has
        // to be filled in before this loop.
        for (TSousAdresse &s : id.sousAdresses) {
            s.leType = TTypeSousAdresse::alpha;
            s.Msg_Valid = false;
            s.addRXMessage = true;
            s.topLedOnRXAlert = true;
            s.bottomLedOnRXAlert = !isVesk();
            s.leMessage = "0";
            s.melodie = atxDefaultMelody;
            s.noACKMan = false;
            s.fastAlert_ = false;
            s.setScreenCde(backlightToCde(TBacklight::bleu));
            s.Lora_Port = 0;
            s.avecVibreur = alert.avecVibreur;
            s.avecVibreurPuisSon = alert.avecVibreurPuisSon;
        }
        // Names count from 1 and indexes from 0, so setIdentName takes n + 1 and setIdentite takes
        // n. Index 8 is named "Adresse9"; with shortNames index 9 becomes "Adr 10".
        setIdentName(n + 1, (n <= 8 || !shortNames ? "Adresse" : "Adr ") + QByteArray::number(n + 1));
        setIdentite(n, id);
        setIdentitieSoundLevel(n, {5, 5, 5, 5});
    }
}

// --- Factory defaults -----------------------------------------------------------------

void Tvorlo_512kE2P::initProperties()
{
    // The inherited defaults go first because the steps below overwrite part of them.
    TVorloE2P::initProperties();
    if (inModels(alwaysConnectedModels)) {
        setContinualGPRS(true);
        setTempoRSSIEnVeille(120);
    }
    // Models with this processor keep the inherited defaults, plus the permanent connection
    // settings above where they apply.
    if (softModeCPUs[modelNo()] == CPU_STM32)
        return;
    setFrequenceSynthetiseur(defaultSynthesizer);
    // This model takes a short list of defaults and leaves here. The other models that get this
    // far receive their survey texts and text filters from setFixedBytes, when the markers are
    // missing.
    if (modelNo() == SMVorloWPFAS) {
        setSysSurveyRXmsg("***W***");
        initNewOutOfRangeSignal();
        initSignalingModeOnCradle();
        initSysSurveyTexts();
        initTextFilters();
        return;
    }
    // Has to come after the inherited defaults, whose two base-layout markers land inside the
    // address words cleared here.
    clearSpareAddressWords();
    if (isVesk())
        initVeskProperties();
    else
        initNonVeskProperties();
    if (isVorlowATXMega())
        initProfileBaudrateAndProfilFRX();
    if (isNetwork())
        clearAckIdentities();
}

void Tvorlo_512kE2P::initVeskProperties()
{
    setStartText("  JOVWORKS");
    setStartText2("Bourg de Vallord");
    setUserName("  Utilisateur");
    setAutoRotationDisplay(true);
    setValidationMenuTorche(true);
    setE2PByte(M::VeskDiscretMode, 0);
    setE2PByte(M::VeskLoudMode, 0);
    setHasLogo2InEEPROM(false);

    // Stores the two signalling modes themselves; the bytes zeroed above are separate settings.
    initVeskSignalModes();

    // Empties the lists first; entries 0 and 9 are filled just below and would be lost if the
    // order were reversed.
    clearNamedLists();
    setNamedDispo_name(0, "Disponible");
    setNamedPredefMsgTX_name(9, "Batt. basse");
    // Sigfox uplinks carry at most 12 bytes. The longest short text, "***DEADM. ST", is exactly 12
    // characters, while "***BATTERIE BASSE" has 17.
    const bool shortTexts = inModels(sigfoxModels);
    setNamedDispo(0, shortTexts ? "***DISPO" : "***DISPONIBLE");
    setNamedPredefMsgTX(9, shortTexts ? "***BATTERIE" : "***BATTERIE BASSE");
    setStartDeadManMsg(shortTexts ? "***DEADM. ST" : "***DEADMAN START");
    setStartDownManMsg(shortTexts ? "***DOWNM. ST" : "***DOWNMAN START");

    setACKAutoMsg("***RECU");
    setStartSOSMsg("***SOS START");
    setStopSOSMsg("***SOS STOP");
    setStopPTIMsg("***PTI STOP");
    // Takes back the four messages written just above, since this model has no alarm messages.
    if (modelNo() == SMVorloVeskFAS)
        clearAlarmMessages();

    for (int k = 0; k < keyCount; ++k) {
        setKeyParams(k, TVorloKeyParams{});
        setKbdLongTempo(k, defaultLongPress);
    }
    // Tells fixVeskAlarmAreas that the key times are set, so it does not overwrite them with the
    // default later.
    setE2PByte(M::VeskKbdLongTempoMarker, markKbdLongTempo);

    // Recipients are numbered from 1. The first one alone gets a name, and the RICs run from
    // 778225 to 778229.
    for (int d = 1; d <= 5; ++d) {
        TContactTXPOCSAG dest{};
        dest.name.assign(d == 1 ? QByteArray("Destinataire") : QByteArray());
        dest.ric = defaultRecipientRicBase + d;
        dest.ssAdr = 0;
        dest.FTX = defaultTxFrequency;
        dest.baudrate = 0;
        dest.power = txPowerCodes[txPowerChoiceCount];
        setTXPOCSAGDest(d, dest);
    }

    for (int d = IMTP_batt; d <= IMTP_pti; ++d)
        setDestMsgTXPOCSGAG(static_cast<TIndexDestMsgTXPOCSGAG>(d), 0);
    initSysSurveyParams();

    setTXPOCSAG_Nreit(0);
    setTXPOCSAG_NreitPeriod(3);
    // The 9 is the index of the low-battery entry filled above, so the two must be changed
    // together. 255 is also the value forceModel25Settings uses to blank an entry.
    const quint8 txMessages[] = {255, 255, 9, 255, 255};
    for (int m = 0; m < 5; ++m)
        setTXPOCSAG_Msg(m, txMessages[m]);
    setValidationMenuTechPOCSAG(true);
    setTempoRepeatPTI(30);
    for (int p = 0; p < 12; ++p)
        setProfileFRX(p, 0);

    // Options that are already marked survive a return to the factory defaults.
    if (getE2PByte(M::VeskOptionMarker) != markVeskOptions)
        initVeskOptions();
}

void Tvorlo_512kE2P::initNonVeskProperties()
{
    fixDeleteLengths();
    if (!isVorlow() && getE2PByte(M::GprsTechnologyMarker) != markGprsTechnology) {
        setE2PByte(M::GprsTechnology, 3);
        setE2PByte(M::GprsTechnologyMarker, markGprsTechnology);
    }
    if (isVorlow())
        enableAllRelays();
}

// --- Helpers shared by the defaults and setFixedBytes -----------------------------

// The identities without a factory address (from the ninth, or the
// seventeenth on the FLEX-address models) have an empty address word.  The
// inherited defaults also write two markers of the base layout, 7379 (sound
// levels) and 7448 (APN), which in this layout are bytes of the address
// words of identities 19 and 37: they are cleared again.
void Tvorlo_512kE2P::clearSpareAddressWords()
{
    // The valid bit lies in the same word as the address, so writing zero also makes the identity
    // invalid.
    const int firstSpare = isFlexAddressModel(modelNo()) ? 16 : 8;
    for (int n = firstSpare; n < M::MaxIdents; ++n)
        setE2PCardinal(M::IdentAddr + 4 * n, 0);
}

void Tvorlo_512kE2P::clearNamedLists()
{
    // Names and texts are separate fields, so both are blanked for the three lists.
    for (int i = 0; i < M::NamedItemCount; ++i) {
        setNamedDispo_name(i, QByteArray());
        setNamedDispo(i, QByteArray());
        setNamedACKop_name(i, QByteArray());
        setNamedACKop(i, QByteArray());
        setNamedPredefMsgTX_name(i, QByteArray());
        setNamedPredefMsgTX(i, QByteArray());
    }
}

void Tvorlo_512kE2P::clearAlarmMessages()
{
    setACKAutoMsg(QByteArray());
    setStartSOSMsg(QByteArray());
    setStopSOSMsg(QByteArray());
    setStopPTIMsg(QByteArray());
}

void Tvorlo_512kE2P::clearAckIdentities()
{
    // The setter ignores the call outside the network models. Index and flag are both reset, so no
    // profile keeps a stale identity number behind a cleared flag.
    setACKwithRxIdt(false);
    for (int p = 0; p < 12; ++p) {
        setProfileIdtIndex(p, 0);
        setProfileHasIdt(p, false);
    }
}

// Pre-alert delay, colours, Vesk options and delete lengths (marker 19918).
void Tvorlo_512kE2P::initVeskOptions()
{
    setE2PByte(M::VeskTempoPreAlertSos, 0);
    // Keeps bits 1 and 2, the transmit inhibition and the pre-alert vibrator, and clears the rest:
    // 0x57 becomes 0x03.
    setE2PByte(M::VeskFlags, getE2PByte(M::VeskFlags) & 0x03);  // both colours off
    // Clears the option byte and the byte after it in one word write, which switches off the
    // options read through VeskOptions.
    setE2PWord(M::VeskOptions, 0);
    fillBytes(M::TfDeleteLenVesk, M::TfDeleteLenVesk + 4, 0);
    setE2PByte(M::VeskOptionMarker, markVeskOptions);
}

// Delete lengths of text filters 1 to 5 outside the Vesk set (marker 17245).
void Tvorlo_512kE2P::fixDeleteLengths()
{
    // Called from both the factory defaults and setFixedBytes; once the marker is there, further
    // calls change nothing.
    if (getE2PByte(M::TfDeleteLenMarker) == markDeleteLength)
        return;
    fillBytes(M::TfDeleteLen, M::TfDeleteLen + 4, 0);
    // Bits 1 and 16 are the BCH1 error setting of the two model families, so this first
    // initialisation also turns that setting off.
    setOptions2Flag1(isVorlow() ? 1 : 16, false);
    setE2PByte(M::TfDeleteLenMarker, markDeleteLength);
}

// All relays enabled.  The relay area has one byte per two identities: 64
// bytes for 128 identities, 4 for 8 and 8 for the 16 identities of model 7
// (whose last four bytes the pager firmware documents with the others).
void Tvorlo_512kE2P::enableAllRelays()
{
    // Rounds up, so an odd number of identities still gets a byte for its last one: 9 identities
    // take 5 bytes.
    const int bytes = (nbreIdentites() + 1) / 2;
    fillBytes(relayBitsAdr(), relayBitsAdr() + bytes - 1, 0xFF);
}

// --- setFixedBytes -----------------------------------------------------------------

void Tvorlo_512kE2P::setFixedBytes()
{
    // Brings an image from older firmware up to date. Most areas below are initialised only when
    // their marker is absent, so repeated runs keep the user's data. A new area needs a marker
    // test here and its marker written after its contents.
    baseSetFixedBytes();

    // The high four bits act as the marker, with 0xA meaning programmed: 0xA2 is kept, 0x02 is
    // replaced by the 25 spacing.
    if (hasChSpacing() && !isVesk() && (getE2PByte(M::ChSpacing) & 0xF0) != 0xA0)
        setChSpacing(chSP25);
    // On these models the GprsTechnology byte and its marker serve the time-zone minutes instead.
    // The marker value differs (0x12 against 0xA5), so the two uses cannot be mistaken for each
    // other.
    if (isVorlow() && !isVesk() && hasTimeZoneByMn() && getE2PByte(M::GprsTechnologyMarker) != markTimeZoneSmall) {
        setE2PByte(M::GprsTechnology, 0);
        setE2PByte(M::GprsTechnologyMarker, markTimeZoneSmall);
    }
    if (isNetwork())
        fixNetworkAreas();
    if (isVorlow() && !isVesk())
        fixRelayVersion();
    if (isVesk())
        fixVeskOptionAreas();
    else {
        fixDeleteLengths();
        if (!isVorlow() && getE2PByte(M::GprsTechnologyMarker) != markGprsTechnology) {
            setE2PByte(M::GprsTechnology, modelNo() == SMVorlo4G_128SC ? 2 : 3);
            setE2PByte(M::GprsTechnologyMarker, markGprsTechnology);
        }
    }
    // The command texts, times and melody are written as one group, and the marker closes it.
    if (hasPersoGermanOTA() && getE2PByte(M::OtaMarker) != markOta) {
        setE2PByte(M::OtaTimeCheck, 0);
        setOTAcmdEnabled(QByteArray());
        setOTAcmdDisabled(QByteArray());
        setOTABlockedMsg("The pager is blocked <------------------->");
        setOTAcmdTimeCheck(false);
        setOTAcmdTimeMelody(10);
        setOTAcmdTimeTempo(20);
        setOTAcmdTimeDeviat(30);
        setE2PByte(M::OtaMarker, markOta);
    }
    if (inModels(cradleSignallingRecordModels) && (getE2PByte(M::CradleSignaling) & atxCradleMarkerBits) != markCradleSignaling)
        initSignalingModeOnCradle();
    if (isVesk())
        fixVeskAlarmAreas();
    initTempoReportACKAutoIfNecessary();

    // Rebuilds the validity bytes from the profile flags: flags 0x21 give 0x1F, flags 0x20 give 0.
    // It runs before profilesInit, which overwrites the result if the profile area itself is not
    // initialised.
    if (getE2PByte(M::ProfValidMarker) != markProfileValid) {
        for (int p = 0; p < 12; ++p)
            setE2PByte(M::ProfValid + p, (getE2PByte(M::ProfFlags + p) & 1) ? 0x1F : 0);
        setE2PByte(M::ProfValidMarker, markProfileValid);
    }
    if (getE2PByte(M::FastGroupMarker) != markFastGroup) {
        fillBytes(M::FastGroup, M::FastGroupEnd, 0);
        setE2PByte(M::FastGroupMarker, markFastGroup);
    }
    if (getE2PByte(M::SysSurveyMarker) != markSysSurveyTexts)
        initSysSurveyTexts();
    if (getE2PByte(M::ProfileMarkerA) != markProfilesA)
        profilesInit();
    // Stamped on every run. The loop stops at the shorter of the area and the text, so a short
    // text leaves the remaining bytes as they were.
    for (int i = 0; i < lgMarquage() && i < int(marquage.size()); ++i)
        setE2PByte(E2PAddress(i), static_cast<quint8>(marquage[i]));
    fixIdentityValidity();
    // Without the repeated signal the model has no use for a period, so a value left in the image
    // is cleared.
    if (!hasRepeatedSignal_outOfRange())
        setE2PWord(M::RepeatOutOfRange, 0);
    if (getE2PByte(M::TfMarker) != markTextFilters)
        initTextFilters();
    if (hasNewOutOfRangeSignal() && getE2PByte(M::OutOfRangeMarker) != markOutOfRange)
        initNewOutOfRangeSignal();
    setLigthOnMsg(true);
    if (modelNo() == SMVorlo3G_GSM)
        initNoPocsagAndNoFlex();
    // Runs each time, not once behind a marker, so values entered for these settings are reset.
    if (modelNo() == SMVorloVeskFAS)
        forceModel25Settings();
    // profilesInit above has already written this marker if it ran, so the second area is not
    // initialised twice.
    if (nbreProfiles() > 12 && getE2PByte(M::Prof13Marker) != markProfiles13)
        Profiles_13_20_Init();
    if (isVorlowATXMega() && getE2PByte(M::ProfileBaudFrxMarker) != markBaudFrx)
        initProfileBaudrateAndProfilFRX();
}

// Phone book, SOS key time, time-zone minutes, debug flag, then the data
// version ladder from the stored version to the current one.
void Tvorlo_512kE2P::fixNetworkAreas()
{
    const E2PAddress o2 = M::Options2Flags;
    // Bit 128 set with bit 64 clear marks the four flag bytes as initialised. Erased memory (0xFF)
    // fails on bit 64 and zeroed memory fails on bit 128, so both are reset.
    if (getE2PMask(o2 + 3, 64) || !getE2PMask(o2 + 3, 128)) {
        fillBytes(o2, o2 + 3, 0);
        setE2PMask(o2 + 3, 128, true);
    }
    if (getE2PByte(M::PhoneBookMarker) != markPhoneBook) {
        fillBytes(M::PhoneBook, M::PhoneBookEnd, 0);
        setE2PByte(M::PhoneBookMarker, markPhoneBook);
    }
    if (getE2PByte(M::SosKbdTimeMarker) != markSosKbdTime) {
        setE2PByte(M::SosKbdTime, 5);
        setE2PByte(M::SosKbdTimeMarker, markSosKbdTime);
    }
    if (getE2PByte(M::TimeZoneMnMarker) != markTimeZoneMn) {
        setE2PByte(M::TimeZoneMn, 0);
        setE2PByte(M::TimeZoneMnMarker, markTimeZoneMn);
    }
    // The debug bit has its own marker because it lies inside the option flags, which may already
    // be in use and must not be cleared as a whole.
    if (getE2PByte(M::DebugMarker) != markDebug) {
        setE2PMask(o2 + 1, 64, false);
        setE2PByte(M::DebugMarker, markDebug);
    }
    // Without the marker the stored version means nothing, so it is taken as 0 and the whole
    // ladder runs.
    if (getE2PByte(M::DataVersionMarker) != markDataVersion) {
        setE2PWord(M::DataVersion, 0);
        setE2PByte(M::DataVersionMarker, markDataVersion);
    }
    migrateDataVersion(getE2PWord(M::DataVersion));
    // Written after the ladder, so the old number stays in place until the steps are done.
    setE2PWord(M::DataVersion, M::CurrentDataVersion);
}

// The steps are cumulative: version 11 runs those for 12 to 16, and version 16 runs none. A new
// step needs the next number and a higher CurrentDataVersion, otherwise it would run again at each
// call.
void Tvorlo_512kE2P::migrateDataVersion(int v)
{
    const E2PAddress o2 = M::Options2Flags;
    if (v < 1)
        setTimeZone(T_Timezone{});
    if (v < 3)
        setE2PMask(o2 + 2, 1, false);  // GPS position shown
    if (v < 4) {
        setE2PMask(o2 + 2, 2, false);  // cradle LED fixed light
        setE2PByte(M::CradleLedFixedLightTime, 3);
    }
    if (v < 5) {
        setForcedProfile(false);
        setNoPocsagOTA(false);
    }
    if (v < 6) {
        setE2PByte(M::GeoZone2Count, 0);
        setE2PByte(M::GeoZone3Count, 0);
        // The end is given as the start of the next area minus one, so the order of these map
        // constants matters.
        fillBytes(M::GeoPointsHigh, M::DispoItemsHigh - 1, 0);
    }
    if (v < 7) {
        fillBytes(M::DispoItemsHigh, M::DispoTimeWindowHigh - 1, 0);
        setE2PWord(M::DispoTimeWindowHigh, 0);
        fillBytes(M::KolvanteHigh, M::StatusItemsHigh - 1, 0);
    }
    if (v < 8)
        setNackWhenIdtDisabledByProfile(false);
    // The first ten status texts are kept; the entries from index 10 to 29 are blanked.
    if (v < 9)
        for (int i = 10; i < 30; ++i)
            setItemAffStatus(i, QByteArray());
    if (v < 10)
        resetSendSMSParams();
    // Copies the user name and password from their old fields instead of blanking them, so a
    // programmed login survives the upgrade.
    if (v < 11) {
        setAPNUser(getE2PPagerText(M::ApnUserOld, M::ApnOldLen));
        setAPNPassword(getE2PPagerText(M::ApnPasswordOld, M::ApnOldLen));
    }
    if (v < 12) {
        setDefaultRecipientName(QByteArray());
        setBackup2IP("127.255.255.0");
        setBackup2Port(80);
        setBackup2IPUsed(false);
        setDNS3(QByteArray());
    }
    if (v < 13) {
        // Languages 5 and 7 were withdrawn; 6 moved to 5.
        const quint8 l = langue();
        // This step must not run twice: 6 becomes 5 the first time and would become 0 the second.
        // The stored version prevents that.
        if (l == 5 || l == 7)
            setLangue(0);
        else if (l == 6)
            setLangue(5);
    }
    if (v < 14)
        clearAckIdentities();
    if (v < 15)
        setE2PByte(M::Reserved21724, 0);
    if (v < 16)
        fillBytes(M::ProfTypesVorlo3, M::ProfTypesVorlo3 + 2, 0);
}

// Relay version of the modeVorlow models outside the Vesk set.
void Tvorlo_512kE2P::fixRelayVersion()
{
    // The 128-identity models keep their relay version at another address and have one step more
    // than the others.
    const bool all128 = nbreIdentites() == M::MaxIdents;
    const E2PAddress versionAdr = all128 ? M::RelayVersion128 : M::RelayVersionSmall;
    const quint8 r = getE2PByte(versionAdr);
    // The steps build on each other: version 0 takes them all, version 1 starts with the relays.
    if (r < 1) {
        setValidationMenuOutOfRange(false);
        for (int p = 0; p < nbreProfiles(); ++p)
            setProfileType(p, PT_Standard);
    }
    if (r < 2)
        enableAllRelays();
    if (r < 3 && all128)
        setTimeoutGroupMessage(15);
    // The final version is 3 or 2, matching the last step that applies, so no step is repeated on
    // the next run.
    setE2PByte(versionAdr, all128 ? 3 : 2);
}

void Tvorlo_512kE2P::fixVeskOptionAreas()
{
    if (getE2PByte(M::VeskTimeZoneMnMarker) != markVeskTimeZoneMn) {
        setE2PByte(M::VeskTimeZoneMn, 0);
        setE2PByte(M::VeskTimeZoneMnMarker, markVeskTimeZoneMn);
    }
    // These two entries have a marker of their own, so they can be added to an image without
    // disturbing the first three. 255 is also their factory value in initVeskProperties.
    if (getE2PByte(M::VeskTxMsgHighMarker) != markVeskTxMsgHigh) {
        setE2PByte(M::VeskTxMsg3, 255);
        setE2PByte(M::VeskTxMsg4, 255);
        setE2PByte(M::VeskTxMsgHighMarker, markVeskTxMsgHigh);
    }
    if (getE2PByte(M::VeskOptionMarker) != markVeskOptions)
        initVeskOptions();
    if (getE2PByte(M::VeskVibratorMarker) != markVeskVibrators) {
        for (int i = 0; i < 5; ++i)
            setVibratorProfile(i, 0);
        setLowBattVibratorProfile(0);
        setOutOfRangeVibratorProfile(0);
        setInRangeVibratorProfile(0);
        setE2PByte(M::VeskVibratorMarker, markVeskVibrators);
    }
    if (getE2PByte(M::VeskSysSurveyMarker) != markVeskSysSurvey)
        initSysSurveyParams();
}

void Tvorlo_512kE2P::fixVeskAlarmAreas()
{
    if (getE2PByte(M::VeskCradleBacklightMarker) != markVeskCradleBacklight) {
        fillBytes(M::VeskCradleBacklight, M::VeskCradleBacklight + 2, 0);
        setE2PByte(M::VeskCradleBacklightMarker, markVeskCradleBacklight);
    }
    // The block is six bytes long: a byte at +0, words at +1 and +3, and a byte at +5. Zero delays
    // go together with the alarms being disabled.
    if (getE2PByte(M::PtiMarker) != markPti) {
        setE2PByte(M::PtiBlock, 20);      // tempoPTI
        setE2PByte(M::PtiBlock + 5, 45);  // angleDownMan
        setE2PWord(M::PtiBlock + 1, 0);   // tempoDeadMan
        setE2PWord(M::PtiBlock + 3, 0);   // tempoDownMan
        setDeadAndDownManEnabled(false);
        setE2PByte(M::PtiMarker, markPti);
    }
    // Not tied to a marker: the setting is forced on at each run.
    setBatterieRechargeable(true);
    if (getE2PByte(M::VeskPreAlertMarker) != markPreAlert) {
        setTempoPreAlertPTI(8);
        setTempoPausePTI(1);
        setVibreurPreAlertPTI(false);
        setE2PByte(M::VeskPreAlertMarker, markPreAlert);
    }
    if (getE2PByte(M::VeskKbdLongTempoMarker) != markKbdLongTempo) {
        for (int k = 0; k < keyCount; ++k)
            setKbdLongTempo(k, defaultLongPress);
        setE2PByte(M::VeskKbdLongTempoMarker, markKbdLongTempo);
    }
}

// Identities beyond the model's places lose their valid bit; usedIdents
// becomes the highest valid identity number (at least 1).
void Tvorlo_512kE2P::fixIdentityValidity()
{
    const int places = nbreIdentites();
    // Starts at 1 so that a table with no valid identity still reports one used place.
    int highest = 1;
    for (int m = 1; m <= M::MaxIdents; ++m) {
        const E2PAddress a = M::IdentAddr + 4 * (m - 1);
        const quint32 w = getE2PCardinal(a);
        if (m > places) {
            // Removes the valid bit and keeps the address bits. Words without the bit are not
            // rewritten.
            if (w & M::IdentValidBit)
                setE2PCardinal(a, w & ~M::IdentValidBit);
        } else if (w & M::IdentValidBit) {
            highest = m;
        }
    }
    // With identities 1, 2 and 7 valid this stores 7: it is the highest number, not a count. The
    // maximum of 128 fits in the byte.
    setUsedIdents(static_cast<quint8>(highest));
}

// Model 25 has no transmitter lists, alarm messages or lone-worker alarms.
void Tvorlo_512kE2P::forceModel25Settings()
{
    // Called from setFixedBytes after the Vesk areas have been initialised, so these values
    // replace the general Vesk defaults.
    setE2PByte(M::ChSpacingVesk, chSP25);
    setDeadAndDownManEnabled(false);
    setTempoDeadMan(0);
    setTempoDownMan(0);
    setViewRSSIonMsg(false);
    setAutomaticACK(false);
    setACKManWithoutExit(false);
    setSOSOk(false);
    for (int m = 0; m <= 2; ++m)
        setTXPOCSAG_Msg(m, 255);
    clearNamedLists();
    clearAlarmMessages();
}

// The Vesk pagers' discreet and loud signalling modes as they leave the
// factory: discreet is silent on screen, melody 0 at volume 1 with the
// vibrator; loud plays melody 2 at full volume and lights the LED.
void Tvorlo_512kE2P::initVeskSignalModes()
{
    // The braces zero the structure, so a field not named below is stored as 0 and not as a random
    // value.
    TsignalisationParams discreet{};
    discreet.authorized = true;
    discreet.backlightValid = false;
    discreet.ledValid = true;
    discreet.musicValid = true;
    discreet.soundLevelValid = true;
    discreet.vibreurValid = true;
    discreet.screen = TBacklight::off;
    discreet.music = 0;
    discreet.volume = 1;
    discreet.vibreur = true;
    discreet.vibreurBeforeSound = false;
    discreet.led = false;
    setDiscretModeSignal(discreet);
    // Starts from the discreet mode, so the vibrator, the dark screen and the valid flags are the
    // same in both. A change to the discreet mode above also changes this one unless it is
    // overridden here.
    TsignalisationParams loud = discreet;
    loud.music = 2;
    loud.volume = 5;
    loud.led = true;
    setLoudModeSignal(loud);
}
