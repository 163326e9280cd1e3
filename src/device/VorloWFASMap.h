#pragma once
// Memory map of the WPF-AS pager (model 17): 6,656 bytes in 52 pages of 128.
// Every address the WPF-AS accessors use lives here; parameters not listed
// are kept at their 512k addresses (see vorloATXMegaMap.h).
//
//   0..6        mark "VWFA1.0"           49..56      general and menu flags
//   61..64      vibrator delay, relay pulses, duration, interval
//   65..70      clock                     71..78      quiet periods  79 zoom
//   80..719     16 predefined messages of 40 bytes
//   720..739    custom system-monitoring message
//   740..745    standby delay (16 bits), low sound, POCSAG limits, network loss
//   746..749    option flags              750..1229   logo, 1230 its marker
//   1232..1289  serial output: parameters, five texts, minimum size, flags,
//               validations
//   1290..1292  alert-melody marker, low-battery marker, low-battery alert
//   1293..3272  22 user melodies of 90 bytes; 3273..3277 validations, marker
//   3278..3311  melody word, survey delay, POCSAG percentage, duplicate delay,
//               second start text, battery alarm marker and value, identities used
//   3312..3455  16 address words, 16 alert bytes, 16 sub-address records
//   3456..3791  16 identity names of 21 bytes
//   3792..3807  serial-output validation per identity
//   3808..4181  profiles: enabled word, sounds, flags, names, identity nibbles
//   4182..4261  four system-monitoring texts
//   4262..4267  out-of-range repeat period, extended menu flags
//   4268..4473  five text filters
//   4474..4499  profile validity, out-of-range signal, cradle signalling,
//               time-zone minutes and their markers

#include <cstdint>

namespace jov::wfas {

inline constexpr int VibratorBeforeSound = 61;
inline constexpr int RelayPulses = 62;
inline constexpr int RelayDuration = 63;
inline constexpr int RelayInterval = 64;
inline constexpr int NoLowBattStart = 71;   // minutes, then hours
inline constexpr int NoLowBattStop = 73;
inline constexpr int NoSoundStart = 75;
inline constexpr int NoSoundStop = 77;
inline constexpr int Zoom = 79;
inline constexpr int PredefMsg = 80;        // 16 x 40
inline constexpr int PredefMsgLen = 40;
inline constexpr int PredefMsgCount = 16;
inline constexpr int SysSurveyRxMsg = 720;  // raw 20
inline constexpr int TempoRetourEnVeille = 740;
inline constexpr int DureeSonBas = 742;
inline constexpr int PocsagErrorsLimit = 743;
inline constexpr int PeriodePerteReseau = 744;
inline constexpr int PocsagCompErrors = 745;
inline constexpr int Logo = 750;
inline constexpr int LogoMark = 1230;
inline constexpr int UartParams = 1232;
inline constexpr int UartTexts = 1233;      // 5 x 10
inline constexpr int UartTextLen = 10;
inline constexpr int UartTextCount = 5;
inline constexpr int UartMiniSize = 1283;
inline constexpr int UartFlags = 1284;      // 16 bits
inline constexpr int UartValids = 1286;     // 32 bits
inline constexpr int AlertMelodyMarker = 1290;
inline constexpr int LowBattMarker = 1291;
inline constexpr int LowBattAlert = 1292;
inline constexpr int UserMusics = 1293;     // 22 x 90
inline constexpr int UserMusicSize = 90;
inline constexpr int UserMusicCount = 22;
inline constexpr int UserMusicsValidations = 3273;
inline constexpr int UserMusicsMarker = 3277;
inline constexpr int MelodyWord = 3278;
inline constexpr int TempoSysSurvey = 3280;
inline constexpr int PocsagPercentErrorsLimit = 3281;
inline constexpr int InhibitDoublon = 3282;
inline constexpr int StartText2 = 3284;     // raw 20
inline constexpr int ClearedBytes = 3304;   // 3304..3307
inline constexpr int UserBattAlarmMarker = 3308;
inline constexpr int UserBattAlarm = 3309;
inline constexpr int UsedIdents = 3311;
inline constexpr int IdentAddr = 3312;
inline constexpr int IdentAlert = 3376;
inline constexpr int IdentSubAdr = 3392;
inline constexpr int IdentName = 3456;
inline constexpr int IdentUart = 3792;
inline constexpr int Identities = 16;
inline constexpr int ProfEnabled = 3808;
inline constexpr int ProfSound = 3810;
inline constexpr int ProfFlags = 3822;
inline constexpr int ProfName = 3834;
inline constexpr int ProfIdent = 4086;
inline constexpr int SysSurveyTexts = 4182;
inline constexpr int RepeatOutOfRange = 4262;
inline constexpr int TfText = 4268;
inline constexpr int TfDefined = 4373;
inline constexpr int TfAdrFlags = 4374;     // one byte per identity
inline constexpr int TfSignal = 4454;
inline constexpr int TfValid = 4469;
inline constexpr int TfEnd = 4468;
inline constexpr int ProfValidMarker = 4474;
inline constexpr int ProfValid = 4475;
inline constexpr int OutOfRangeMarker = 4487;
inline constexpr int OutOfRangeSound = 4488;
inline constexpr int TimeZoneMn = 4498;
inline constexpr int TimeZoneMnMarker = 4499;

// Marker of the low-battery alert settings.
inline constexpr std::uint8_t lowBattMark = 204;

}  // namespace jov::wfas
