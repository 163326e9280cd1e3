// Memory map of the STM32 configuration memory (IoT models 24, 28, 29, 32
// and the button model 33).  Every address, width and count of the layout
// lives here; the accessors of TvorloVeskIotSTM32_1024kE2P pick the entry of
// their model and stay thin.
//
// Three kinds of address:
//  - one address for the five models;
//  - a second address on the button model 33, which keeps a compact map of
//    its own (7,680 bytes, LoRa keys at 0 to 67 where the others keep their
//    mark);
//  - in the extended areas, the full-model address (24, 32, 33) and a lower
//    one on the lite model 28, whose memory lacks 232 bytes at 19228..19459
//    and 241 bytes at 24271..24511.
// Every multi-byte number is little-endian.
#pragma once

#include <cstdint>

namespace jov::stm32map {

// --- the image as a whole -------------------------------------------------
constexpr uint32_t imageSize = 26240, imagePages = 205;
constexpr uint32_t buttonImageSize = 7680, buttonImagePages = 60;
constexpr uint32_t revisionWord = 7;          // layout revision (16-bit)

// --- receiver, display, texts (full models) --------------------------------
constexpr uint32_t startText = 9, startTextLen = 20;
constexpr uint32_t userName = 29, userNameLen = 20;
constexpr uint32_t pocsagBits = 49, pocsagBitsButton = 68;
constexpr uint32_t contraste = 50;
constexpr uint32_t paramsFlags = 51, menuFlags = 55;
constexpr uint32_t langue = 59, dureeAlerte = 60, nbreUnreadMsgSignal = 61;
constexpr uint32_t unreadMsgSignal = 62, dureeVibreurBeforeSon = 63;
constexpr uint32_t nbreCoupsRel = 64, dureeRel = 65, interRel = 66;
constexpr uint32_t clockYear = 67, clockYearButton = 1016; // then month..minutes
constexpr uint32_t timeOffset = 72;
constexpr uint32_t noLowBattStart = 73, noLowBattStop = 75;
constexpr uint32_t noSoundStart = 77, noSoundStop = 79;
constexpr uint32_t zoom = 81;
constexpr uint32_t predefMsg = 82, predefMsgLen = 40, predefMsgCount = 64;
constexpr uint32_t sysSurveyRXmsg = 2642, sysSurveyRXmsgLen = 20;
constexpr uint32_t frequence = 2662, frequenceButton = 69;
constexpr uint32_t tempoRetourEnVeille = 2666;
constexpr uint32_t dureeSonBas = 2668, pocsagErrorsLimit = 2669, pocsagCompErrors = 2670;
constexpr uint32_t optionsFlags = 2671;
constexpr uint32_t flagByte2675 = 2675;        // TX inhibition, pre-alert vibrator, low-batt colour...
constexpr uint32_t txPocsagNreit = 2676, txPocsagNreitButton = 1014;
constexpr uint32_t txPocsagNreitPeriod = 2677;
constexpr uint32_t keyParams = 2679, keyCount = 6;           // 4 bytes per key
constexpr uint32_t tempoRepeatPTI = 2703, tempoRepeatPTIButton = 1009;
constexpr uint32_t discretMode = 2705, loudMode = 2708, cradleMode = 2723;
constexpr uint32_t kbdLongTempo = 2711;                       // 2 bytes per key
constexpr uint32_t tempoPreAlertPTI = 2726, tempoPreAlertPTIButton = 1011;
constexpr uint32_t tempoPausePTI = 2727, tempoPausePTIButton = 1012;
constexpr uint32_t logoMark = 2728;
constexpr uint32_t uartParams = 2730, uartTexts = 2731, uartTextLen = 10;
constexpr uint32_t uartMiniSize = 2781, uartFlags = 2782;
constexpr uint32_t lowBattAlert = 2784;
constexpr uint32_t userMusics = 2785, userMusicSize = 90, userMusicCount = 22;
constexpr uint32_t userMusicsValidations = 4765;
constexpr uint32_t tempoPTI = 4769, tempoPTIButton = 1003;
constexpr uint32_t tempoDeadMan = 4770, tempoDeadManButton = 1004;
constexpr uint32_t tempoDownMan = 4772, tempoDownManButton = 1006;
constexpr uint32_t angleDownMan = 4774, angleDownManButton = 1008;
constexpr uint32_t pocsagPercentErrors = 4775;
constexpr uint32_t inhibitDoublon = 4776;
constexpr uint32_t startText2 = 4778, startText2Len = 20;

// --- identities ------------------------------------------------------------
constexpr uint32_t usedIdents = 4802;
constexpr uint32_t identCount = 128, subAdrCount = 4;
constexpr uint32_t identWords = 4803;          // 32-bit, bit 24 = POCSAG valid
constexpr uint32_t identFlags = 5315;          // 2 bytes per identity
constexpr uint32_t subAdrRecords = 5571;       // 16 bytes per identity, 4 per sub-address
constexpr uint32_t identNames = 7619, identNameSlot = 21;
constexpr uint32_t pocsagValidBit = 0x1000000;

// --- profiles 0 to 11 ------------------------------------------------------
constexpr uint32_t enabledProfilesLow = 10307; // word, bits 0-11
constexpr uint32_t profileFlags = 10309;       // 3 bytes per profile
constexpr uint32_t profileNames = 10345, profileNameSlot = 21, profileNameLen = 12;
constexpr uint32_t profileFRX = 10597;         // 32-bit per profile
constexpr uint32_t identProfiles = 10645;      // 6 bytes per identity: profiles 0-11
constexpr uint32_t identProfilesEnd = 11412;

// --- system monitoring -----------------------------------------------------
constexpr uint32_t sysSurveyTexts = 11413, sysSurveyTextLen = 20;
constexpr uint32_t tempoSysSurvey = 11493, sysSurveyColour = 11494;
constexpr uint32_t sysSurveyAlarmPeriod = 11495, sysSurveySound = 11496;
constexpr uint32_t sysSurveySoundVolume = 11497, sysSurveySoundDuration = 11498;
constexpr uint32_t sysSurveyVibratorProfile = 11499;
constexpr uint32_t extMenuFlags = 11504;

// --- text filters ----------------------------------------------------------
constexpr uint32_t textFilterCount = 5;
constexpr uint32_t textFilterDefined = 11508;  // bit i
constexpr uint32_t textFilterAdrFlags = 11509; // 1 byte per (identity, sub-address)
constexpr uint32_t textFilterTexts = 12021, textFilterSlot = 21, textFilterTextLen = 20;
constexpr uint32_t textFilterRecords = 12126;  // 3 bytes per filter
constexpr uint32_t textFilterDeleteLength = 12141;
constexpr uint32_t dispoTimeWindow = 12146;    // word, items 0-15

constexpr uint32_t fastGroupMsg = 12148;       // 1 byte per (identity, sub-address)

// --- out-of-range signalling -----------------------------------------------
constexpr uint32_t periodePerteReseau = 12660, outOfRangeColour = 12661;
constexpr uint32_t repeatedOutOfRangePeriod = 12662;
constexpr uint32_t outOfRangeSound = 12663, outOfRangeVolume = 12664, outOfRangeDuration = 12665;
constexpr uint32_t outOfRangeVibrator = 12666;
constexpr uint32_t withinRangeSound = 12667, withinRangeVolume = 12668, withinRangeDuration = 12669;
constexpr uint32_t inRangeVibrator = 12670;

// --- logos -----------------------------------------------------------------
constexpr uint32_t logo1 = 12671, logo1Width = 96, logo1Lines = 9;
constexpr uint32_t logo2 = 13535, logo2Width = 96, logo2Lines = 6;
constexpr uint32_t logo2Mark = 14111, logo2MarkFab = 14112;

// --- transmitter, cradle, vibrator -----------------------------------------
constexpr uint32_t chSpacing = 14113, chSpacingButton = 73;
constexpr uint32_t txDests = 14114, txDestsButton = 74, txDestSize = 28, txDestCount = 5;
constexpr uint32_t cradleBacklight = 14254;    // 3 bytes
constexpr uint32_t tempoPreAlertSOS = 14257;
constexpr uint32_t flagByte14258 = 14258;      // out-of-range text, BCH1, PTI menu, ACK with msg, user name
constexpr uint32_t vibratorProfiles = 14260, vibratorProfileCount = 5;
constexpr uint32_t lowBattVibratorProfile = 14265;
constexpr uint32_t technicalPassWord = 14266, technicalPassWordLen = 4;

// --- IoT lists (73-byte entries: 13-byte label, two 30-byte vectors) -------
constexpr uint32_t iotLabelLen = 13;
constexpr uint32_t iotVectorMsgLen = 26, iotVectorMsgLenButton = 250;
constexpr uint32_t iotListEntrySize = 73, iotListCount = 10;
constexpr uint32_t iotStatusList = 14510, iotTxList = 15240, iotAckOpList = 15970;

// --- beacons, LoRa and Bluetooth -------------------------------------------
constexpr uint32_t baliseRonde = 17000, baliseRondeButton = 308;
constexpr uint32_t baliseLocalisation = 17063, baliseLocalisationButton = 819;
constexpr uint32_t loraRecipients = 17066, loraRecipientsButton = 214;
constexpr uint32_t bluetoothRecipients = 17146, recipientSize = 16, recipientCount = 5;
// LoRa parameters: full models, button model
constexpr uint32_t loraRegType = 17346, loraRegTypeButton = 294;
constexpr uint32_t loraNwkID = 17347, loraNwkIDButton = 295;
constexpr uint32_t loraKeys = 17351, loraKeysEnd = 17418;      // DevAddr .. AppKey
constexpr uint32_t loraKeysButton = 0, loraKeysEndButton = 67;
// offsets of the keys inside the key area
constexpr uint32_t loraDevAddr = 0, loraNwkSKey = 4, loraAppSKey = 20;
constexpr uint32_t loraDevEUI = 36, loraAppEUI = 44, loraAppKey = 52;
constexpr uint32_t loraClass = 17419, loraClassButton = 299;
constexpr uint32_t loraPortsOfSubAdr = 17420;  // element 0 of Lora_Port, 1 byte per (identity, sub-address)
constexpr uint32_t iotGPS = 17932;             // flags, tempoACQ, tempoRefresh
constexpr uint32_t loraClassAQuery = 17935, loraClassAQueryButton = 304;
constexpr uint32_t loraClassAQueryRecipient = 17936;
constexpr uint32_t loraBand = 19458, loraBandButton = 305;
constexpr uint32_t loraClassCTime = 19459, loraClassCTimeButton = 306;
constexpr uint32_t loraRxPortsButton = 300;    // 4 bytes
constexpr uint32_t spreadFactor = 25384, spreadFactorButton = 307;

// --- transmitter count, screen code, technical menus, over the air ---------
constexpr uint32_t communicationSlots = 18028; // 1 byte per identity
constexpr uint32_t txPocsagNpagers = 18156;
constexpr uint32_t screenCode = 18157, screenCodeLen = 6;
constexpr uint32_t menuTechFlags = 18163;      // 32-bit
constexpr uint32_t otaCmdDisabled = 18167, otaCmdEnabled = 18183, otaCmdLen = 16;
constexpr uint32_t otaBlockedMsg = 18199, otaBlockedMsgLen = 96;
constexpr uint32_t beaconsLowBatt = 18535;
constexpr uint32_t ackBytes = 18656, ackBytesEnd = 19167; // 1 byte per (identity, sub-address)

// --- availability centres and statuses (full models 24, 32, 33) ------------
constexpr uint32_t kolvanteValidations = 19228; // every other byte, 10 items
constexpr uint32_t statusItems = 19248, statusItemLen = 13, statusItemCount = 10;
constexpr uint32_t centreNums = 19378, centreNames = 19381, centreSize = 16, centreCount = 5;
constexpr uint32_t centreNameLen = 13;

// --- extended areas: full address, then lite-model (28) address ------------
constexpr uint32_t extProfiles = 19460, extProfilesLite = 19228, extProfilesLen = 4791;
constexpr uint32_t enabledProfilesHigh = 19460, enabledProfilesHighLite = 19228; // 7 bytes
constexpr uint32_t extProfileFlags = 19467, extProfileFlagsLite = 19235;
constexpr uint32_t extProfileNames = 19623, extProfileNamesLite = 19391;
constexpr uint32_t extProfileFRX = 20715, extProfileFRXLite = 20483;
constexpr uint32_t extIdentProfiles = 20923, extIdentProfilesLite = 20691, extIdentProfilesLen = 3328;
constexpr uint32_t profileRates = 24251, profileRatesLite = 24019, profileRatesLen = 16;
constexpr uint32_t otaTimeCheck = 24267, otaTimeCheckLite = 24035; // then melody, tempo, deviation
constexpr uint32_t eddystoneMasks = 24271, eddystoneMasksButton = 822, eddystoneMaskSize = 11;
constexpr uint32_t eddystoneMaskCount = 16, eddystoneMaskLen = 9;
constexpr uint32_t eddystoneIDinf = 24447, eddystoneIDinfButton = 998;
constexpr uint32_t eddystoneIDsup = 24449, eddystoneIDsupButton = 1000;
constexpr uint32_t nordicACKlimit = 24451, nordicACKsend = 24452, nordicACKrcv = 24482;
constexpr uint32_t nordicACKLen = 29, nordicTextsLen = 30;
constexpr uint32_t profileTypes = 24512, profileTypesLite = 24039;
constexpr uint32_t profileSpacings = 24528, profileSpacingsLite = 24055;
constexpr uint32_t profileTypesAndSpacingsLen = 48;
constexpr uint32_t relays = 24560, relaysLite = 24087, relaysLen = 64;
constexpr uint32_t timeoutGroupMessageLite = 24151;

// --- customer parameters of model 24 ---------------------------------------
constexpr uint32_t quilmarACK = 24624, quilmarACKSize = 47, quilmarACKCount = 16;
constexpr uint32_t idVennoc = 25376, timeoutPresence = 25379;
constexpr uint32_t seuilPresenceOn = 25380, seuilPresenceOff = 25381;
constexpr uint32_t ptiPositionReference = 25382, automaticTracking = 25383;
constexpr uint32_t timeZoneMn = 25385, timeZoneMnLiteFlex = 19228;
constexpr uint32_t beaconExtIndoorTimeout = 25386, beaconExtOutdoorNetworkID = 25387;
constexpr uint32_t beaconExtMinlevel = 25388;

// --- button model 33 only --------------------------------------------------
constexpr uint32_t ptiType = 1002, bleEnableTime = 1013, pocsagReceiveTime = 1015;
constexpr uint32_t individualRIC = 7626, globalRIC = 7630;

// --- IoT messages: vector 0 at the address, vector 1 one vector further ----
// Index = TIoT_MsgIndex; 0 = the message has no place on that model.
constexpr uint32_t iotMsgCount = 23;
constexpr uint32_t iotMsgAddresses[iotMsgCount] = {
    14270, 14330, 14390, 14450, 16700, 16760, 16820, 16880, 16940, 17226, 17286, 17968,
    18295, 18355, 18415, 18475, 18536, 18596, 19168, 0, 0, 0, 0};
constexpr uint32_t iotMsgAddressesButton[iotMsgCount] = {
    1021, 1529, 3053, 0, 0, 0, 6101, 6609, 7118, 3561, 4069, 4577,
    0, 0, 0, 0, 0, 0, 0, 2037, 2545, 5085, 5593};

// Current layout revision per model (the button model keeps none).
constexpr uint16_t revisionFull = 16, revisionLite = 13, revisionLiteFlex = 2;

// A channel spacing byte that holds no spacing.
constexpr uint8_t noSpacing = 85;

} // namespace jov::stm32map
