#pragma once
// Memory map of the 512k configuration memory (ATXMega pagers, and the
// WPF-AS / STM32 layouts that inherit from it).  Every address, width and
// count that the accessors of Tvorlo_512kE2P use lives here, and only here.
//
// Addresses are image addresses (offset from the first byte of the mark).
// The pager memory holds 21,760 bytes (20,224 on the Vesk models) moved in
// 170 pages of 128 bytes.  Bytes 0..7743 keep the base layout's map for every
// parameter this layout does not override; everything new lies from 7744 on
// and in a few base areas that these pagers use otherwise.  The Vesk models
// (memory ending at 20223) have their own areas from 17231 on, where the other
// models keep profiles 13..20, the phone book, the time zone and the network
// parameters: a model only ever uses the areas of its own set.
//
// Nearly every area added by a later firmware carries a marker byte next to
// it; setFixedBytes initialises an area whose marker is missing.

#include <cstdint>

namespace jov::atx512k {

// ---- predefined messages (all models) -------------------------------------
inline constexpr int PredefMsg = 189;          // 64 x 40 pager characters
inline constexpr int PredefMsgLen = 40;

// ---- profile POCSAG baud rates and receive frequencies -------------------
inline constexpr int ProfileBaudFrxMarker = 2749;   // 0xAA
inline constexpr int ProfileBaudWord = 2750;        // 2 bits per profile 0..15
inline constexpr int ProfileBaudHigh = 2754;        // 2 bits per profile 16..19
inline constexpr int ProfileFrx = 2755;             // 20 x 32 bits (4,5,12,16,21,22)
inline constexpr int ProfileFrxVesk2 = 19865;       // 12 x 32 bits (18,19,24,28,29,32)

// ---- over-the-air block (models with hasPersoGermanOTA) ------------------
inline constexpr int OtaMarker = 2906;              // 0xBB
inline constexpr int OtaCmdDisabled = 2907;         // raw 16
inline constexpr int OtaCmdEnabled = 2923;          // raw 16
inline constexpr int OtaBlockedMsg = 2939;          // raw 42
inline constexpr int OtaTimeCheck = 2981;
inline constexpr int OtaTimeMelody = 2982;
inline constexpr int OtaTimeTempo = 2983;
inline constexpr int OtaTimeDeviat = 2984;
inline constexpr int OtaCmdLen = 16;
inline constexpr int OtaBlockedMsgLen = 42;

// ---- geofencing: points numbered across the three zones ------------------
inline constexpr int GeoZone1Count = 3630;
inline constexpr int GeoPointsLow = 3631;           // points 0..50, 8 bytes each
inline constexpr int GeoZone2Count = 17650;         // network models
inline constexpr int GeoZone3Count = 17651;
inline constexpr int GeoPointsHigh = 17652;         // points 51..90 at 17652 + 8 (p - 50)
inline constexpr int GeoLastLowPoint = 50;
inline constexpr int GeoMaxPoint = 90;
inline constexpr int GeoMaxPoints = 90;

// ---- base-layout bytes this layout manages itself ------------------------
inline constexpr int ProfileMarkerA = 4327;         // 0xDD
inline constexpr int ProfileSubAdrMarker = 4328;    // 0xBB
inline constexpr int ProfileMarkerB = 7110;         // 0xDD
inline constexpr int PtiBlock = 7100;               // tempoPTI; dead/down man words 7101, 7103; angle 7105
inline constexpr int PtiMarker = 7106;              // 0x5C (Vesk models)

// ---- Vesk models: transmitter, keys, named ACK list, signalling ----------
inline constexpr int VeskDestMsgLow = 4511;         // IMTP_batt .. IMTP_pti, 7 bytes
inline constexpr int VeskTempoReportAck = 4518;
inline constexpr int VeskTempoReportAckMarker = 4519; // 0xA5
inline constexpr int VeskFlags = 4520;              // colours, inhibition, pre-alert vibrator
inline constexpr int VeskTxNreit = 4521;
inline constexpr int VeskTxNreitPeriod = 4522;
inline constexpr int VeskKeyParams = 4524;          // 6 x 4 bytes
inline constexpr int VeskKeyCount = 6;
inline constexpr int VeskNamedAck = 4548;           // 10 x 41 bytes
inline constexpr int VeskTempoRepeatPti = 4958;     // 16 bits
inline constexpr int VeskTxMsgLow = 4960;           // transmitter messages 0..2
inline constexpr int VeskDiscretMode = 4963;        // 4-byte signalling records
inline constexpr int VeskLoudMode = 4967;
inline constexpr int VeskKbdLongTempo = 4971;       // 6 x 16 bits
inline constexpr int VeskKbdLongTempoMarker = 4983; // 0x55
inline constexpr int VeskCradleMode = 4984;
inline constexpr int VeskTempoPreAlertPti = 4988;
inline constexpr int VeskTempoPausePti = 4989;
inline constexpr int VeskPreAlertMarker = 4990;     // 0xA5

// ---- identities: separate arrays of up to 128 entries --------------------
inline constexpr int UsedIdents = 7303;
inline constexpr int IdentAddr = 7304;              // 128 x 32 bits, bit 24 = valid
inline constexpr int IdentAlert = 7816;             // 128 x 1
inline constexpr int IdentSubAdr = 7944;            // 128 x 4 x 4 bytes
inline constexpr int IdentName = 9992;              // 128 x 21 bytes
inline constexpr int IdentNameSlot = 21;
inline constexpr int IdentUart = 12680;             // 128 x 1, bit k = sub-address k
inline constexpr int MaxIdents = 128;
inline constexpr std::uint32_t IdentValidBit = 1u << 24;

// ---- profiles 1 to 12 -----------------------------------------------------
inline constexpr int ProfEnabled = 12808;           // word, bits 0..11
inline constexpr int ProfSound = 12810;             // 12 x 1
inline constexpr int ProfFlags = 12822;             // 12 x 1
inline constexpr int ProfName = 12834;              // 12 x 21
inline constexpr int ProfIdent = 13086;             // 128 x 6 nibble bytes
inline constexpr int ProfIdentEnd = 13853;
inline constexpr int ProfIdentStride = 6;
inline constexpr int ProfNameSlot = 21;
inline constexpr int ProfNameLen = 20;
inline constexpr int ProfValidMarker = 16698;       // 0x12
inline constexpr int ProfValid = 16699;             // 12 x 1

// ---- profiles 13 to 20 (20-profile models 4, 13, 23) ---------------------
inline constexpr int Prof13Marker = 17248;          // 0x12
inline constexpr int Prof13Enabled = 17249;
inline constexpr int Prof13Sound = 17250;
inline constexpr int Prof13Flags = 17258;
inline constexpr int Prof13Valid = 17266;
inline constexpr int Prof13Name = 17274;
inline constexpr int Prof13Ident = 17442;           // 128 x 4 nibble bytes
inline constexpr int Prof13IdentEnd = 17953;
inline constexpr int Prof13IdentStride = 4;
inline constexpr int ProfTypes128 = 17954;          // modeVorlow, 128 identities
inline constexpr int ProfTypesSmall = 17248;        // modeVorlow, fewer identities
inline constexpr int ProfTypesVorlo3 = 21725;       // modeVorlo3
inline constexpr int ProfIdtIndex = 21712;          // network models, 12 x 1
inline constexpr int Reserved21724 = 21724;

// ---- system survey texts, PIN, APN ----------------------------------------
inline constexpr int SysSurveyTexts = 13854;        // 4 x 20 raw
inline constexpr int SysSurveyTextLen = 20;
inline constexpr int SysSurveyMarker = 13934;       // 0x5A
inline constexpr int PinCode = 13935;
inline constexpr int Apn = 13943;                   // 60
inline constexpr int ApnLen = 60;
inline constexpr int RepeatOutOfRange = 14003;      // 16 bits
inline constexpr int ExtMenuFlags = 14005;

// ---- text filters 1 to 5 and 6 to 10 --------------------------------------
inline constexpr int TfMarker = 14009;              // 0x52
inline constexpr int TfText = 14010;                // 5 x 21
inline constexpr int TfDefined = 14115;
inline constexpr int TfAdrFlags = 14116;            // 128 x 4, bits 0..4
inline constexpr int TfSignal = 16676;              // 5 x 3 (signal, music, sound)
inline constexpr int TfValid = 16693;               // 5 x 1
inline constexpr int TfDeleteLen = 17240;           // non-Vesk; 19921 on Vesk
inline constexpr int TfDeleteLenVesk = 19921;
inline constexpr int TfDeleteLenMarker = 17245;     // 0x5A (non-Vesk)
inline constexpr int Tf2Text = 19021;
inline constexpr int Tf2Defined = 19126;
inline constexpr int Tf2AdrFlags = 19127;
inline constexpr int Tf2Signal = 21687;
inline constexpr int Tf2Valid = 21702;
inline constexpr int Tf2DeleteLen = 21707;
inline constexpr int TfSlot = 21;
inline constexpr int TfTextLen = 20;
inline constexpr int TfPerBlock = 5;
inline constexpr int TfInitEnd = 16690;             // initTextFilters clears 14010..16690

// ---- availability time windows, fast group, out of range ------------------
inline constexpr int DispoTimeWindowLow = 16691;    // word, items 0..14
inline constexpr int FastGroup = 16711;             // 128 x 4
inline constexpr int FastGroupEnd = 17222;
inline constexpr int FastGroupMarker = 17223;       // 0x5A
inline constexpr int OutOfRangeMarker = 17224;      // 0xA5
inline constexpr int OutOfRangeSound = 17225;       // sound, volume, duration, then within range
inline constexpr int ChSpacing = 17231;             // non-Vesk
inline constexpr int ChSpacingVesk = 19739;         // models 12, 16
inline constexpr int CradleSignaling = 17232;
inline constexpr int Options2Flags = 17236;
inline constexpr int GprsTechnology = 17246;        // modeVorlo3; time-zone minutes on 4,5,13,21,22,23
inline constexpr int GprsTechnologyMarker = 17247;  // 0xA5 (modeVorlo3) / 0x12 (time zone)

// ---- relay bits (modeVorlow models outside Vesk) --------------------------
inline constexpr int RelayVersionSmall = 17251;
inline constexpr int RelayBitsSmall = 17252;        // 4 bytes
inline constexpr int RelayVersion128 = 17959;
inline constexpr int RelayBits128 = 17960;          // 64 bytes
inline constexpr int TimeoutGroupMessage = 18024;   // model 4

// ---- network models: phone book, time zone, extended lists ----------------
inline constexpr int PhoneBook = 17248;             // to 17627
inline constexpr int PhoneBookEnd = 17627;
inline constexpr int PhoneBookMarker = 17628;       // 0x52
inline constexpr int SosKbdTime = 17629;
inline constexpr int SosKbdTimeMarker = 17630;      // 0xA5
inline constexpr int TimeZoneMn = 17631;
inline constexpr int TimeZoneMnMarker = 17632;      // 0x12
inline constexpr int DebugMarker = 17633;           // 0x52
inline constexpr int DataVersion = 17634;           // word
inline constexpr int DataVersionMarker = 17636;     // 0xAA
inline constexpr int CurrentDataVersion = 16;
inline constexpr int TimeZone = 17637;              // DaylightBias, StandardDate, DaylightDate
inline constexpr int TimeZoneLen = 12;
inline constexpr int CradleLedFixedLightTime = 17649;
inline constexpr int DispoItemsHigh = 17988;        // items 10..29, 20 each
inline constexpr int DispoTimeWindowHigh = 18388;   // word, items 15..29
inline constexpr int KolvanteHigh = 18390;          // items 10..29
inline constexpr int StatusItemsHigh = 18410;       // items 10..29, 20 each
inline constexpr int ListItemLen = 20;
inline constexpr int TextualSms = 18810;
inline constexpr int ApnUser = 18811;               // 60
inline constexpr int ApnPassword = 18871;           // 60
inline constexpr int ApnUserOld = 86;               // first 20 characters
inline constexpr int ApnPasswordOld = 106;
inline constexpr int ApnOldLen = 20;
inline constexpr int DefaultRecipientName = 18931;
inline constexpr int Backup2Ip = 18951;             // 15, bit 7 of first byte = used
inline constexpr int Backup2Port = 18966;           // 5 decimal
inline constexpr int Dns3 = 18971;                  // 50
inline constexpr int Dns3Len = 50;

// ---- Vesk models from 17231 -----------------------------------------------
inline constexpr int VeskLogo = 17231;              // 96 x 9 lines
inline constexpr int VeskLogoWidth = 96;
inline constexpr int VeskLogoLines = 9;
inline constexpr int VeskLogo2 = 18095;             // 96 x 6 lines
inline constexpr int VeskLogo2Lines = 6;
inline constexpr int VeskLogo2Mark = 18671;
inline constexpr int VeskLogo2MarkFab = 18672;
inline constexpr int VeskAckAutoMsg = 18673;        // 40 + terminator
inline constexpr int VeskNamedTxMsg = 18714;        // 10 x 41
inline constexpr int VeskStartSosMsg = 19124;
inline constexpr int VeskStopSosMsg = 19165;
inline constexpr int VeskStartDeadManMsg = 19206;
inline constexpr int VeskStartDownManMsg = 19247;
inline constexpr int VeskNamedDispo = 19288;        // 10 x 41
inline constexpr int VeskStopPtiMsg = 19698;
inline constexpr int VeskAlarmMsgLen = 40;
inline constexpr int NamedItemSize = 41;
inline constexpr int NamedItemNameLen = 13;
inline constexpr int NamedItemMsgOffset = 14;
inline constexpr int NamedItemMsgLen = 26;
inline constexpr int NamedItemCount = 10;
inline constexpr int VeskTxDest = 19740;            // 5 x 25
inline constexpr int VeskTxDestSize = 25;
inline constexpr int VeskCradleBacklightMarker = 19913; // 0x5A
inline constexpr int VeskCradleBacklight = 19914;   // 3 bytes
inline constexpr int VeskTempoPreAlertSos = 19917;
inline constexpr int VeskOptionMarker = 19918;      // 0xA5
inline constexpr int VeskOptions = 19919;           // word
inline constexpr int VeskVibratorMarker = 19926;    // 0x55
inline constexpr int VeskVibratorProfiles = 19927;  // 5
inline constexpr int VeskLowBattVibrator = 19932;
inline constexpr int VeskOutOfRangeVibrator = 19933;
inline constexpr int VeskInRangeVibrator = 19934;
inline constexpr int VeskPocsagAckMsgMaxLen = 19935;
inline constexpr int VeskDestMsgHigh = 19936;       // IMTP_sos_start .. IMTP_pti_stop
inline constexpr int VeskSysSurveyPeriod = 19941;   // word
inline constexpr int VeskSysSurveySound = 19943;
inline constexpr int VeskSysSurveyVibrator = 19944;
inline constexpr int VeskSysSurveyVolume = 19945;
inline constexpr int VeskSysSurveyDuration = 19946;
inline constexpr int VeskSysSurveyColor = 19947;
inline constexpr int VeskIdtVibrator = 19948;       // 128 x 1
inline constexpr int VeskTechnicalPassword = 20076; // raw 4
inline constexpr int VeskDestChSpacing = 20080;     // 5 x 1
inline constexpr int VeskSysSurveyMarker = 20085;   // 0x55
inline constexpr int VeskTimeZoneMn = 20086;
inline constexpr int VeskTimeZoneMnMarker = 20087;  // 0x12
inline constexpr int VeskTxMsg3 = 20088;
inline constexpr int VeskTxMsg4 = 20089;
inline constexpr int VeskTxMsgHighMarker = 20090;   // 0x55

// ---- excluded transfer ranges ---------------------------------------------
struct ByteRange {
    int start;
    int end;   // inclusive
};

inline constexpr ByteRange ExcludedModels5_21[] = {
    {2984, 3594}, {3609, 4240}, {4242, 4325}, {4332, 4400}, {7110, 7237},
    {7336, 7815}, {10160, 12679}, {13935, 14002}, {14276, 16675}};
inline constexpr ByteRange ExcludedModel7[] = {
    {2885, 3594}, {3609, 4240}, {4242, 4325}, {4332, 4400}, {7110, 7237},
    {7368, 7815}, {10328, 12679}, {13935, 14002}, {14436, 16675}};
inline constexpr ByteRange ExcludedModel8[] = {
    {4332, 4400}, {7110, 7237}, {7336, 7815}, {10160, 12679}, {14276, 16675}};
inline constexpr ByteRange ExcludedModel9[] = {
    {4332, 4400}, {7110, 7237}, {7368, 7815}, {10328, 12679}, {14436, 16675}};

// Vibrator profiles: 0..lastVibratorProfile, or none.
inline constexpr std::uint8_t noVibratorProfile = 255;
inline constexpr std::uint8_t lastVibratorProfile = 4;

}  // namespace jov::atx512k
