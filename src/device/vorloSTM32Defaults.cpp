// STM32 layout: factory defaults of a new image and the fixing of an image
// read from a pager, including the upgrade of a personalisation written
// with an older layout revision, one revision step at a time.
//
// IoT message texts are written in their stored form: a field is TAB, '0'
// and a letter (g GPS position, s serial number, i identity 1, r beacon,
// v battery voltage, x any beacon).
#include "device/vorloSTM32.h"

#include "device/identite.h"
#include "device/utils.h"
#include "device/vorloSTM32Map.h"

#include <algorithm>

namespace map = jov::stm32map;

namespace {

// The escape ends after the t, so each field is exactly three bytes: TAB, the character 0 and the
// letter. They can be joined with plain text in any order.
const QByteArray fieldGPS("\t0g"), fieldSN("\t0s"), fieldBLE("\t0r"), fieldVbatt("\t0v"), fieldAnyBLE("\t0x");
const QByteArray fieldIdt1(idt1FieldText);

// Default text of each IoT message (index = TIoT_MsgIndex).
QByteArray defaultIotText(TIoT_MsgIndex message)
{
    // Texts mix fields and fixed words: startSos is the serial number field followed by "SOS on",
    // which makes nine stored bytes.
    switch (message) {
    case mIoT_cradleOn: return "Charge on";
    case mIoT_cradleOff: return "Charge off";
    case mIoT_lowBatt: return "Alarme batterie";
    case mIoT_ackAuto: return fieldIdt1 + "ACK auto";
    case mIoT_startSos: return fieldSN + "SOS on";
    case mIoT_stopSos: return fieldSN + "SOS off";
    case mIoT_deadMan: return fieldSN + "Immobile";
    case mIoT_downMan: return fieldSN + "A terre";
    case mIoT_stopPTI: return fieldSN + "PTI off";
    case mIoT_pagerOn: return fieldSN + "Pager on";
    case mIoT_pagerOff: return fieldSN + "PagerOff";
    case mIoT_statuspager: return "Status" + fieldSN + fieldVbatt;
    case mIoT_outOfRange: return fieldSN + "OutOfRange";
    case mIoT_inRange: return fieldSN + "InRange";
    case mIoT_sysMonitorOk: return fieldSN + "SysMonitorOk";
    case mIoT_sysMonitorNoOk: return fieldSN + "SysMonitorNoOk";
    case mIoT_beaconLowBatt: return fieldSN + "BeaconBatt" + fieldAnyBLE;
    case mIoT_Tracking: return fieldSN + "TRACK" + fieldGPS;
    case mIoT_ackRead: return fieldIdt1 + "Read ACK";
    case miHolderOn: return "Holder on";
    case miHolderOff: return "Holder off";
    // initIotMessages walks through every index, so a message without a case here still gets its
    // two disabled vectors, with an empty text.
    default: return {};
    }
}

// A disabled vector to the first recipient, UTF-8, with a text.
TIoT_VectorRecipient disabledVector(const QByteArray &text, TIot_vectorType type = Iot_t_disabled)
{
    // The braces initialise the whole structure, so the members not assigned below hold defined
    // values before it is stored.
    TIoT_VectorRecipient v{};
    // The type is a parameter, so despite the function's name a caller can get an enabled vector,
    // as initProperties does with Iot_t_LORA.
    v.theType = type;
    v.format = IotFmtUTF8;
    v.msg.assign(text);
    return v;
}

constexpr quint32 txDefaultRic = 778225, txDefaultFrequency = 868000000;
constexpr quint8 txDefaultPower = 127; // the last entry of the power table
constexpr quint16 stm32DefaultLongPress = 300;
constexpr quint32 defaultGlobalRic = 1234560, defaultIndividualRic = 1234561;

} // namespace

// --- creation -----------------------------------------------------------------

void TvorloVeskIotSTM32_1024kE2P::initProperties()
{
    // The base defaults (which also fix the image once, running every
    // upgrade step from revision 0), then those of the 512k layout.
    Tvorlo_512kE2P::initProperties();
    // The button model has its own map and its own short list of defaults. The return keeps the
    // writes below, which use the addresses of the larger map, away from its memory.
    if (isButton()) {
        initButtonProperties();
        return;
    }
    // Marks the new image as current, so that setFixedBytes finds no upgrade step to run when the
    // image is read back.
    setE2PWord(map::revisionWord, layoutRevision());
    setFrequenceSynthetiseur(173512500);
    setStartText(stringToPagerShortString("  JOVWORKS", alphabet()));
    setStartText2("Bourg de Vallord");
    setUserName(stringToPagerShortString("  Utilisateur", alphabet()));
    setAutoRotationDisplay(true);
    setValidationMenuTorche(true);
    setHasLogo2InEEPROM(false);

    initVeskSignalModes();
    for (int key = 0; key < int(map::keyCount); ++key) {
        setKeyParams(key, TVorloKeyParams{});
        setKbdLongTempo(key, stm32DefaultLongPress);
    }

    initRecipients(true);
    setAutomaticACK(false);
    setPocsagACKwithMsg(false);
    initIotMessages();
    initIotLists();
    // ackBytesEnd is the address of the last byte itself, hence the + 1. The fills further down
    // that end at the start of the next field need none.
    fillE2P(map::ackBytes, map::ackBytesEnd - map::ackBytes + 1, 0);
    initBeacons();

    TLoraParams lora;
    // Fills the local structure that the next call stores, so the two calls cannot be swapped.
    setDefaultLoraParams(lora);
    setLoraParams(lora);
    // This vector is given the LoRa type, so unlike the message defaults it starts enabled. Its
    // text is the battery voltage field alone.
    setLORAclassAnetworkQueryRecipient(disabledVector(fieldVbatt, Iot_t_LORA));
    initSysSurveyParams();
    // The values are matched to the members by position, so reordering TIoT_GPS would change these
    // defaults without a compile error where the types convert.
    setIoT_GPS(TIoT_GPS{false, 0, false, 3, 4});
    setTechnicalPassWord("9175");
    // Writes byte 25 of each recipient record directly. It comes after initRecipients, which
    // stores the records themselves, so that this byte has the last word.
    for (int i = 0; i < int(map::txDestCount); ++i)
        setE2PByte(map::txDests + map::txDestSize * i + 25, map::noSpacing);
    setTXPOCSAG_Nreit(0);
    setTXPOCSAG_NreitPeriod(3);
    setValidationMenuTechPOCSAG(true);
    setTempoRepeatPTI(30);

    for (int p = 0; p < nbreProfiles(); ++p)
        setProfileFRX(p, 0);
    setLowBattBackLightColor(TBacklight::off);
    setOutOfRangeBackLightColor(TBacklight::off);
    fillE2P(map::textFilterDeleteLength, map::textFilterCount, 0);
    setChSpacing(chSP25);
    setTempoPreAlertSOS(0);
    for (int i = 0; i < int(map::vibratorProfileCount); ++i)
        setVibratorProfile(i, 0);
    setLowBattVibratorProfile(0);
    // 0 selects the first vibrator profile and does not mean none, which is 255 for the two range
    // signals.
    setOutOfRangeVibratorProfile(0);
    setInRangeVibratorProfile(0);

    setOTAcmdEnabled({});
    setOTAcmdDisabled({});
    // Has to come after the base defaults, whose run of the upgrade steps includes step C, which
    // empties this text.
    setOTABlockedMsg("The pager is blocked <------------------->");
    setOTAcmdTimeCheck(false);
    setOTAcmdTimeMelody(10);
    setOTAcmdTimeTempo(20);
    setOTAcmdTimeDeviat(30);

    // The full and lite models keep these blocks at different addresses, and a model in neither
    // group skips both branches. The first fill runs up to the start of the rates, so it also
    // clears whatever lies between the two blocks; the rates are then filled with 0xFF, not 0.
    if (inModels(stm32FullModels)) {
        fillE2P(map::extProfiles, map::profileRates - map::extProfiles, 0);
        fillE2P(map::profileRates, map::profileRatesLen, 0xFF);
        fillE2P(map::profileTypes, map::profileTypesAndSpacingsLen, 0);
        setValidationMenuOutOfRange(false);
        setBeaconExtIndoorTimeout(1);
        setBeaconExtOutdoorNetworkID(255);
        setBeaconExtMinlevel(-80);
    } else if (isLite()) {
        fillE2P(map::extProfilesLite, map::profileRatesLite - map::extProfilesLite, 0);
        fillE2P(map::profileRatesLite, map::profileRatesLen, 0xFF);
        fillE2P(map::profileTypesLite, map::profileTypesAndSpacingsLen, 0);
        setValidationMenuOutOfRange(false);
    }

    initLoneWorker();
    setVibreurPreAlertPTI(false);
    for (int key = 0; key < int(map::keyCount); ++key)
        setKbdLongTempo(key, stm32DefaultLongPress);
    for (int n = 0; n < int(map::identCount); ++n)
        for (int k = 0; k < int(map::subAdrCount); ++k)
            setFastGroupMsg(n, k, 0);

    initSysSurveyTexts();
    profilesInit();
    initTextFilters();
    initNewOutOfRangeSignal();

    setLigthOnMsg(true);
    setLowBattAlert(4);
    setTxPOCSAG_Npagers(1);
    // The fill stops just before menuTechFlags, which the next line clears as a four-byte value.
    // Upgrade step B repeats the same pair for older images.
    fillE2P(map::screenCode, map::menuTechFlags - map::screenCode, 0);
    setE2PCardinal(map::menuTechFlags, 0);
    setBeaconsLowBatt(32);

    // The three Quilmar calls test the model themselves and return early where the fields do not
    // exist, so no test is needed here.
    initQuilmarProperties();
    clearBeaconMasks();
    initNewQuilmarProperties();
    initNewQuilmarProperties_1();
    setSOSLed(true);
}

// The button model's defaults, after the base and 512k ones.
void TvorloVeskIotSTM32_1024kE2P::initButtonProperties()
{
    setFrequenceSynthetiseur(446525000);
    setHasLogo2InEEPROM(false);
    // Transmitter and LoRa recipients without the Bluetooth ones. On the other models
    // initProperties passes true.
    initRecipients(false);
    setAutomaticACK(false);
    setPocsagACKwithMsg(false);
    initIotMessages();
    initBeacons();
    TLoraParams lora;
    setDefaultLoraParams(lora);
    setLoraParams(lora);
    // Same byte 25 as in initProperties, but counted from the button map's own recipient table.
    for (int i = 0; i < int(map::txDestCount); ++i)
        setE2PByte(map::txDestsButton + map::txDestSize * i + 25, map::noSpacing);
    setTXPOCSAG_Nreit(0);
    setTempoRepeatPTI(30);
    setChSpacing(chSP25);
    initLoneWorker();
    clearBeaconMasks();
    setPocsagReceiveTime(1);
    setBLEEnableTime(1);
    // setPTIType has an effect on the button model alone, which is why this default is not set in
    // initProperties.
    setPTIType(ptDeadManOrManDown);
    setGlobalRIC(defaultGlobalRic);
    setIndividualRIC(defaultIndividualRic);
}

void TvorloVeskIotSTM32_1024kE2P::initIotMessage(TIoT_MsgIndex message)
{
    // Both vectors get the same text and are disabled, so iotMessageHasVector is false for the
    // message until one is enabled. An upgrade step that calls this replaces whatever the user had
    // stored for that message.
    for (int v = 0; v < 2; ++v)
        setIotMsgWithVector(message, v, disabledVector(defaultIotText(message)));
}

// Messages without a place on the model are not stored.
void TvorloVeskIotSTM32_1024kE2P::initIotMessages()
{
    for (int m = 0; m < iotMsgIndexCount; ++m)
        initIotMessage(TIoT_MsgIndex(m));
}

void TvorloVeskIotSTM32_1024kE2P::initIotLists()
{
    for (int i = 0; i < int(map::iotListCount); ++i) {
        // The texts count from 0 like the entries: entry 2 gets STATUS2, MSG2 and ACKOP2, each
        // after the identity field.
        const QByteArray number = QByteArray::number(i);
        TIoT_NamedVectorRecipients entry{};
        // One entry structure is reused for the three lists. Just its two vectors change between
        // the stores, so its other members keep their initial value in all of them.
        entry.vector1 = entry.vector2 = disabledVector(fieldIdt1 + "STATUS" + number);
        setIotStatusWithVector(i, entry);
        entry.vector1 = entry.vector2 = disabledVector(fieldIdt1 + "MSG" + number);
        setIotTxMsgWithVector(i, entry);
        entry.vector1 = entry.vector2 = disabledVector(fieldIdt1 + "ACKOP" + number);
        setIotAckOpWithVector(i, entry);
    }
}

void TvorloVeskIotSTM32_1024kE2P::initBeacons()
{
    // Values are given by position. The same beacon settings serve for localisation and for the
    // round, so a change here alters both defaults.
    const TIoTbeacon beacon{-40, 1, false, 9, false, false, false};
    setBaliseLocalisation(beacon);
    T_IoTbeacom_ronde ronde{};
    ronde.beacon = beacon;
    ronde.messages[0] = ronde.messages[1] = disabledVector(fieldSN + fieldBLE);
    setBaliseRonde(ronde);
}

// Transmitter recipients (recipient 1 named, the others not), LoRa
// recipients and, on the full models, Bluetooth recipients.
void TvorloVeskIotSTM32_1024kE2P::initRecipients(bool withBluetooth)
{
    // Recipients are numbered from 1, so the loop includes the last number.
    for (int n = 1; n <= int(map::txDestCount); ++n) {
        TContactTXPOCSAG dest{};
        dest.name.assign(n == 1 ? "POCSAG 1" : "");
        // Recipients get consecutive numbers: recipient 1 has 778225 and recipient 3 has 778227.
        dest.ric = txDefaultRic + quint32(n - 1);
        dest.FTX = txDefaultFrequency;
        dest.power = txDefaultPower;
        // On this FLEX model the transmitter recipient is prepared but not stored; the LoRa and
        // Bluetooth ones below are still written.
        if (modelNo() != SMVorloIOTFlex)
            setTXPOCSAGDest(n, dest);
        TLoraRecipient lora{};
        lora.port = 1;
        setLoraRecipient(n, lora);
        if (withBluetooth) {
            TBluetoothRecipient ble{};
            ble.name.assign(n == 1 ? "BLE 1" : "");
            // Recipient 1 gets identifier 1, while the others keep 0 and an empty name.
            ble.id = n == 1 ? 1 : 0;
            setBluetoothRecipient(n, ble);
        }
    }
}

void TvorloVeskIotSTM32_1024kE2P::initLoneWorker()
{
    setTempoPTI(20);
    setAngleDownMan(45);
    // Both alarm delays start at 0, and the messages start disabled. Once one is enabled,
    // fixLoneWorkerDelays supplies 20 or 10 the next time it runs.
    setTempoDeadMan(0);
    setTempoDownMan(0);
    setDeadAndDownManEnabled(false);
    setTempoPreAlertPTI(8);
    setTempoPausePTI(1);
}

void TvorloVeskIotSTM32_1024kE2P::initSysSurveyParams()
{
    setSysSurveyAlarmPeriod(0);
    setSysSurveySound(0);
    // The full volume is kept as byte 0, because volumes are stored inverted.
    setSysSurveySoundVolume(5);
    setSysSurveySoundDuration(60);
    setSysSurveyBackLightColor(TBacklight::off);
    setSysSurveyVibratorProfile(0);
    setSysSurveyRXmsg("***W***");
}

// --- default operations of the base and 512k defaults ----------------------------

void TvorloVeskIotSTM32_1024kE2P::initIdentsProperties()
{
    setValidationChoixVibreur(false);
    // Message numbers shown to the user start at 1, so index 0 gets "MESSAGE 1".
    for (int i = 0; i < nbrePredefMsg(); ++i)
        setPredefMsg(i, "MESSAGE " + QByteArray::number(i + 1));
    // Matches the rule in setFixedBytes: on the lite models an identity without the POCSAG bit
    // would be disabled at the next fix, so all identities get it here, even those that are off.
    const bool alwaysPocsag = inModels(stm32LiteModels);
    const quint32 firstRic = modelNo() == SMVorloliteFlex ? 1234561 : 1234560;
    const TBacklightCde blue = backlightToCde(TBacklight::bleu);
    for (int n = 0; n < int(map::identCount); ++n) {
        // The first eight identities get consecutive numbers, 1234560 to 1234567, or 1234561 to
        // 1234568 on the lite FLEX model. The remaining ones get 0.
        TIdentite id(nbreSsAdresses(), n < 8 ? firstRic + quint32(n) : 0);
        // Names are addressed from 1, whereas setIdentite below counts from 0. The prefix changes
        // at the tenth: n = 8 gives "Adresse9" and n = 9 gives "Adr 10".
        setIdentName(n + 1, (n < 9 ? "Adresse" : "Adr ") + QByteArray::number(n + 1));
        id.valide = n < 8;
        id.POCSAG_valid = id.valide || alwaysPocsag;
        id.alerte_.le_Type = TTypeAlerte::choix;
        id.alerte_.adresseSpeciale = false;
        id.alerte_.laMelodie = 1;
        id.alerte_.avecVibreur = true;
        id.alerte_.avecVibreurPuisSon = false;
        id.crescendo_ = false;
        id.prio_ = false;
        // The reference matters: a copy would leave the sub-addresses of id unchanged.
        for (TSousAdresse &sa : id.sousAdresses) {
            sa.leType = TTypeSousAdresse::alpha;
            sa.Msg_Valid = false;
            sa.addRXMessage = true;
            sa.fastAlert_[0] = false;
            sa.fastAlert_[1] = true;
            sa.fastAlert_[2] = false;
            sa.leMessage = "0";
            sa.melodie = 1;
            sa.noACKMan = false;
            sa.setScreenCde(blue);
            sa.Lora_Port[0] = 0;
            sa.Lora_Port[1] = 1;
            sa.Lora_Port[2] = 0;
        }
        // The identity is built in a local object, so it is stored once all its members and
        // sub-addresses are set.
        setIdentite(n, id);
        setIdentitieSoundLevel(n, TAdrSoundLevels{5, 5, 5, 5});
        setIdtVibratorProfile(n, 255);
    }
}

void TvorloVeskIotSTM32_1024kE2P::initUserMusics()
{
    setUserMusicsValidations(0);
    TE2PMUSIC music{};
    // Every note gets the same values, and this one tune is then written to each user music place.
    for (TNote &note : music)
        note = TNote{0x40, 0x1E, false};
    for (int m = 0; m < int(map::userMusicCount); ++m)
        setUserMusic(m, music);
}

void TvorloVeskIotSTM32_1024kE2P::profilesInit()
{
    for (int p = 0; p < nbreProfiles(); ++p) {
        // The 32 and 0 are matched to the members of TProfile by position.
        setProfile(p, TProfile{{}, 32, 0});
        setprofileSound(p, 1);
        setProfileValidParams(p, TTextFilterValidParams{});
    }
    fillE2P(fullOrLite(map::profileRates, map::profileRatesLite), map::profileRatesLen, 0xFF);
    profilesSubAdrInit();
    // The enabled flags are split: this word exists for all models reaching this point, while the
    // seven further bytes are cleared on models with extended profiles alone.
    setE2PWord(map::enabledProfilesLow, 0);
    if (hasExtendedProfiles())
        fillE2P(fullOrLite(map::enabledProfilesHigh, map::enabledProfilesHighLite), 7, 0);
}

void TvorloVeskIotSTM32_1024kE2P::profilesSubAdrInit()
{
    // identProfilesEnd is the last byte of the block, so + 1 includes it. The extended block below
    // is given by its length instead.
    fillE2P(map::identProfiles, map::identProfilesEnd - map::identProfiles + 1, 0);
    if (hasExtendedProfiles())
        fillE2P(fullOrLite(map::extIdentProfiles, map::extIdentProfilesLite), map::extIdentProfilesLen, 0);
}

void TvorloVeskIotSTM32_1024kE2P::initSysSurveyTexts()
{
    // Each text is exactly 16 characters, padded with spaces on both sides to centre the word.
    // Keep that width when changing one.
    setSysSurveyText(1, QByteArray(16, ' '));
    setSysSurveyText(2, "     DEFAUT     ");
    setSysSurveyText(3, "  SURVEILLANCE  ");
    setSysSurveyText(4, "    SYSTEME     ");
}

void TvorloVeskIotSTM32_1024kE2P::initTextFilters()
{
    TFilterText filter;
    // All five validity flags are set, while the rest of the filter keeps its default state.
    filter.validParams = TTextFilterValidParams{true, true, true, true, true};
    for (int i = 0; i < int(map::textFilterCount); ++i)
        setTextFilter(i, filter);
}

void TvorloVeskIotSTM32_1024kE2P::initNewOutOfRangeSignal()
{
    setOutOfRangeSound(0);
    setOutOfRangeSoundVolume(5);
    setOutOfRangeSoundDuration(1);
    setWithinRangeSound(0);
    setWithinRangeSoundVolume(5);
    setWithinRangeSoundDuration(1);
}

void TvorloVeskIotSTM32_1024kE2P::initRepeatedSignal_outOfRangePeriod()
{
    setRepeatedSignal_outOfRangePeriod(0);
}

// Beacon ranges and Nordic acknowledgement (models 24, 32, 33).
void TvorloVeskIotSTM32_1024kE2P::initQuilmarProperties()
{
    // This also runs from upgrade step I, so the model test belongs here and not in
    // initProperties.
    if (!inModels(loraModels))
        return;
    setEddystoneRoundIDinf(0xFFFF);
    setEddystoneRoundIDsup(0xFFFF);
    setNordicACKlimit(-60);
    // The two texts have the same length constant but separate start addresses, so each needs its
    // own fill.
    fillE2P(map::nordicACKsend, map::nordicTextsLen, 0);
    fillE2P(map::nordicACKrcv, map::nordicTextsLen, 0);
}

void TvorloVeskIotSTM32_1024kE2P::clearBeaconMasks()
{
    for (int i = 0; i < int(map::eddystoneMaskCount); ++i)
        setEddystoneMask(i, T_EddystoneMask{});
}

void TvorloVeskIotSTM32_1024kE2P::initNewQuilmarProperties()
{
    // Upgrade step L calls this for every full model, and this test restricts the writes to the
    // one model meant.
    if (modelNo() != SMVorloIOT)
        return;
    setIDVennoc("000");
    TQuilmarACKmanuel ack{};
    ack.option = blsoNo;
    ack.recipient = disabledVector({});
    for (int i = 0; i < int(map::quilmarACKCount); ++i)
        setQuilmarACKmanuel(i, ack);
}

void TvorloVeskIotSTM32_1024kE2P::initNewQuilmarProperties_1()
{
    // Kept apart from initNewQuilmarProperties because the two belong to different steps: a full
    // image at revision 12 runs M but not L, so its stored acknowledgements survive while the
    // presence settings get their defaults.
    if (modelNo() != SMVorloIOT)
        return;
    setTimeoutPresence(20);
    setSeuilPresenceOn(-60);
    setSeuilPresenceOff(-60);
}

// --- fixing after a read ------------------------------------------------------------

// A message is sent when one of its two vectors is enabled.
bool TvorloVeskIotSTM32_1024kE2P::iotMessageHasVector(TIoT_MsgIndex message)
{
    // The two vectors of a message are numbered 0 and 1. The second is not read when the first is
    // already enabled.
    return getIotMsgWithVector(message, 0).theType != Iot_t_disabled
           || getIotMsgWithVector(message, 1).theType != Iot_t_disabled;
}

// The dead-man and man-down delays follow whether their messages are sent.
void TvorloVeskIotSTM32_1024kE2P::fixLoneWorkerDelays()
{
    // A delay already set is kept and 0 becomes 20. Disabling the message discards the delay, so
    // enabling it again later gives 20 and not the earlier value.
    if (iotMessageHasVector(mIoT_deadMan))
        setTempoDeadMan(tempoDeadMan() == 0 ? 20 : tempoDeadMan());
    else
        setTempoDeadMan(0);
    if (iotMessageHasVector(mIoT_downMan))
        setTempoDownMan(tempoDownMan() == 0 ? 10 : tempoDownMan());
    else
        setTempoDownMan(0);
}

void TvorloVeskIotSTM32_1024kE2P::setFixedBytes()
{
    // The button model stops here: neither the identity checks nor the revision upgrade below
    // apply to it.
    if (isButton()) {
        fixLoneWorkerDelays();
        return;
    }
    // The error-rejection percentage is held with its marker: a byte without
    // it is the value 1 (0x51), as reading it would leave it.
    setPOCSAGPercentErrorsLimit(POCSAGPercentErrorsLimit());
    initMarquage();

    // The lite models have no identity off POCSAG: such an identity is
    // disabled instead.  The count of identities in use ends at the last
    // enabled one.
    int used = 0;
    for (int n = 0; n < int(map::identCount); ++n) {
        // Each identity has a four-byte word and two flag bytes, of which the second is used. For
        // n = 3 that is identWords + 12 and identFlags + 7.
        const E2PAddress word = map::identWords + 4 * n, flags = map::identFlags + 2 * n + 1;
        // The comparison stands in for a bit test: a word below pocsagValidBit cannot have that
        // bit set. It relies on no higher bit being in use.
        if (inModels(stm32LiteModels) && getE2PCardinal(word) < map::pocsagValidBit) {
            // Setting the bit makes the fix happen once. At the next read the word passes the
            // test, so an identity the user has enabled since then is left alone.
            setE2PCardinal(word, getE2PCardinal(word) | map::pocsagValidBit);
            setBitAt(flags, 1, false);
        }
        // Tested after the fix above, so an identity just disabled is not counted. Gaps are
        // included: with n = 0, 1 and 4 enabled, used ends at 5.
        if (bitAt(flags, 1))
            used = n + 1;
    }
    // At least one identity is reported, even when none is enabled.
    setUsedIdents(quint8(std::max(used, 1)));

    // The SOS setting is derived from the messages: one enabled vector in either the start or the
    // stop message is enough.
    setSOSOk(iotMessageHasVector(mIoT_startSos) || iotMessageHasVector(mIoT_stopSos));
    fixLoneWorkerDelays();
    setE2PMask(map::menuFlags + 3, 16, false);

    // An erased memory (65535) counts as revision -1: every step runs.
    const int stored = int(storedRevisionPlusOne()) - 1;
    // The cast to int is needed because stored can be -1. In an unsigned comparison -1 would
    // become a huge number and the erased image would skip its upgrade.
    if (stored >= int(layoutRevision()))
        return;
    upgradeFromRevision(stored);
    setE2PWord(map::revisionWord, layoutRevision());
}

namespace {

// The revision below which each step runs, on the full models (24, 32), the
// lite model 28 and the lite FLEX model 29; 0 = never.
struct UpgradeStep {
    // Selects the case in upgradeFromRevision. A row whose letter has no case there does nothing.
    char name;
    // Thresholds can differ by model: H runs below revision 8 on the full models, below 9 on the
    // lite one and not at all on the lite FLEX one.
    int full, lite, liteFlex;
};

// Steps run in table order. A full image at revision 9 runs J to P, and a lite one at 9 runs J, K,
// M and P. A new step needs a row, a case and a layoutRevision() at least as high as its
// threshold, or setFixedBytes returns before reaching it.
constexpr UpgradeStep upgradeSteps[] = {
    {'A', 1, 1, 1},  {'B', 2, 2, 1},  {'C', 3, 3, 1},  {'D', 4, 4, 1},   {'E', 5, 5, 1},   {'F', 6, 0, 0},
    {'G', 7, 0, 0},  {'H', 8, 9, 0},  {'I', 9, 0, 0},  {'J', 10, 10, 0}, {'K', 11, 11, 0}, {'L', 12, 0, 0},
    {'M', 13, 13, 0}, {'N', 14, 0, 0}, {'O', 15, 0, 0}, {'P', 16, 16, 0}, {'Q', 0, 0, 2},
};

} // namespace

void TvorloVeskIotSTM32_1024kE2P::upgradeFromRevision(int stored)
{
    const bool full = inModels(stm32FullModels);
    for (const UpgradeStep &step : upgradeSteps) {
        // Whatever is neither full nor lite takes the lite FLEX column, so a further model would
        // need its own column and a test here.
        const int below = full ? step.full : isLite() ? step.lite : step.liteFlex;
        if (below == 0 || stored >= below)
            continue;
        switch (step.name) {
        case 'A':
            initIotMessage(mIoT_statuspager);
            break;
        case 'B':
            setTxPOCSAG_Npagers(1);
            fillE2P(map::screenCode, map::menuTechFlags - map::screenCode, 0);
            setE2PCardinal(map::menuTechFlags, 0);
            break;
        case 'C':
            setOTAcmdEnabled({});
            setOTAcmdDisabled({});
            // Emptied for an older image. On a new one initProperties writes the default text
            // afterwards.
            setOTABlockedMsg({});
            setBeaconsLowBatt(32);
            // Relies on the enumeration order: every index from mIoT_outOfRange to mIoT_Tracking
            // is reset, so a message inserted between them would be reset too.
            for (int m = mIoT_outOfRange; m <= mIoT_Tracking; ++m)
                initIotMessage(TIoT_MsgIndex(m));
            break;
        case 'D':
            fillE2P(map::ackBytes, map::ackBytesEnd - map::ackBytes + 1, 0);
            initIotMessage(mIoT_ackRead);
            break;
        case 'E':
            for (int n = 0; n < int(map::identCount); ++n)
                for (int k = 0; k < int(map::subAdrCount); ++k)
                    setHide5Chars(n, k, false);  // the lite models keep no such bit
            break;
        case 'F':
            setItemsAffStatus({});
            for (int c = 0; c < int(map::centreCount); ++c) {
                setNumCentre(c, 0xFFFF);
                setNomCentre(c, {});
            }
            // The length is the distance between two fields, so the fill ends just before
            // statusItems.
            fillE2P(map::kolvanteValidations, map::statusItems - map::kolvanteValidations, 0);
            break;
        case 'G':
            setE2PByte(map::loraBand, loraBandCodes[EU868]);
            setE2PByte(map::loraClassCTime, 0);
            break;
        case 'H':
            fillE2P(fullOrLite(map::extProfiles, map::extProfilesLite), map::extProfilesLen, 0);
            fillE2P(fullOrLite(map::profileRates, map::profileRatesLite), map::profileRatesLen, 0xFF);
            setOTAcmdTimeCheck(false);
            setOTAcmdTimeMelody(10);
            setOTAcmdTimeTempo(20);
            setOTAcmdTimeDeviat(30);
            break;
        case 'I':
            initQuilmarProperties();
            clearBeaconMasks();
            break;
        case 'J':
            fillE2P(fullOrLite(map::profileTypes, map::profileTypesLite), map::profileTypesAndSpacingsLen, 0);
            setValidationMenuOutOfRange(false);
            // Clears the last byte of both vectors in each entry. The vectors follow the label, so
            // with size S the bytes are at S - 1 and 2S - 1 after it; the rest of the entry stays
            // as the user stored it.
            if (full)
                for (int e = 0; e < int(map::iotListCount); ++e)
                    for (int v = 0; v < 2; ++v)
                        setE2PByte(getIotTxMsgAdr(e) + map::iotLabelLen + E2PAddress(v + 1) * getIotVectorSize() - 1, 0);
            break;
        case 'K':
            // Filled with 0xFF where most other steps clear their fields to 0.
            fillE2P(fullOrLite(map::relays, map::relaysLite), map::relaysLen, 0xFF);
            break;
        case 'L':
            initNewQuilmarProperties();
            break;
        case 'M':
            // One revision number covers two different additions: presence settings on the full
            // models, a group message timeout on the lite one.
            if (full)
                initNewQuilmarProperties_1();
            else
                setTimeoutGroupMessage(15);
            break;
        case 'N':
            setPTIPositionReference(0);
            break;
        case 'O':
            setAutomaticTracking(0);
            setSpreadFactor(0);
            setE2PByte(map::timeZoneMn, 0);
            break;
        case 'P':
            setBeaconExtIndoorTimeout(1);
            setBeaconExtOutdoorNetworkID(255);
            setBeaconExtMinlevel(-80);
            break;
        case 'Q':
            // The same setting as the last line of step O, at the lite FLEX model's own address.
            // An image of that model at revision 1 runs this step alone.
            setE2PByte(map::timeZoneMnLiteFlex, 0);
            break;
        }
    }
}
