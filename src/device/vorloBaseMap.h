#pragma once
// Memory map of the base layout: the configuration memory of the ATMega
// pagers (TVorloE2P itself and TVorlo3WPE2P; models 1, 2, 3 and 14), 7,744
// bytes, 8,576 on model 3.  Every address, width and count that the base
// accessors and the image core's sizes and counts use lives here and nowhere
// else.
//
// Two image families share the layout: family 0 (modeVorlo3, model 3) and
// family 1 (modeVorlow, models 1, 2, 14).  Some addresses serve differently in
// the two families; this is noted at each entry.  Numbers are little-endian.
//
//   addr       width  content
//   0          7      layout mark
//   7          20     startText (raw text)
//   27         20     userName (raw text)
//   47         1      POCSAG receiver bits (polarity, speed, US, CH)
//   48         1      contraste
//   49-52      4      general-parameter flags
//   53-56      4      menu-validation flags
//   57-62      6      langue, dureeAlerte, nbreUnreadMsgSignal,
//                     unreadMsgSignal, short inhibitDoublon, dureeVibreurBeforeSon
//   63-65      3      relay pulses: count, duration, interval
//   66-145     80     family 1: four system-monitoring texts of 20 bytes
//   66-85      20     family 0: short copy of the APN
//   86-125     40     family 0: APN user, APN password
//   126-140    15     family 0: main server address
//   141-155    15     family 0: backup server address, bit 7 of 141 = in use
//   146        1      family 1: marker of the system-monitoring texts (90)
//   156-165    10     family 0: main and backup port (decimal text of 5)
//   166-171    6      clock: year, month, day, hour, minutes, UTC offset
//   172        1      tempoRSSIEnVeille
//   173-178    6      MAJ, MAJMAX, ACQ (16-bit)
//   179-187    9      silent periods (minutes then hours) and low-battery minutes
//   188        1      zoom
//   189-2884   2696   identities 1 to 8, 337 bytes each
//   2885-3084  200    availability items 1-10 (family 0) / sysSurveyRXmsg
//   2905       1      marker of the custom monitoring message (217)
//   3085-3284  200    operational-ACK items 1-10
//   3285-3484  200    predefined transmitted messages 1-10
//   3485-3494  10     centre numbers 1-5 (16-bit)
//   3495-3594  100    centre names 1-5 (pager text 20)
//   3595-3598  4      receive frequency (Hz)
//   3599-3606  8      identity melody copies
//   3607-3608  2      tempoRetourEnVeille
//   3609-3628  20     askStaffItem
//   3629       1      geofencing marker (106)
//   3630-4038  409    geofencing: point count and 50 points of 8 bytes
//   4039-4040  2      tempoRetryACK
//   4041-4240  200    status items 1-10
//   4241-4242  2      dureeSonBas, crescendo bits
//   4243-4314  72     identity names, 9-byte slots
//   4315-4324  10     availability validations 1-10
//   4325-4326  2      lifeSendPeriod and its marker (82)
//   4327-4329  3      markers: profiles 1-4 (221), profile masks (187),
//                     POCSAG error limit (165)
//   4330-4332  3      POCSAGErrorsLimit, periodePerteReseau, enabledProfiles low
//   4333-4400  68     profiles 1-4, 17 bytes each
//   4401-4402  2      POCSAGCompErrors marker (90) and value
//   4403-4502  100    main and second name server (pager text 50)
//   4503-4506  4      option flags
//   4507-4510  4      tempoVisuDispo (word read and written as 0 on
//                     family 1), tempoReportDispo
//   4511-4990  480    logo, 120 x 32 dots; 4991 its marker
//   4993-5051  59     serial retransmission
//   5052-5067  16     sub-address masks of profiles 1-4
//   5068       1      marker of the per-identity melodies (85)
//   5069-5108  40     identity melodies, sub-address melodies
//   5109-5110  2      low-battery marker (204) and lowBattAlert
//   5111-7090  1980   22 user musics, 90 bytes each
//   7091-7095  5      user-music validations (32-bit), marker (85)
//   7096-7097  2      identity priorities; bit 7 of 7097 = marker
//   7098-7099  2      tempoSysSurvey and its marker (170)
//   7100-7106  7      lone worker: tempoPTI, tempoDeadMan, tempoDownMan,
//                     angleDownMan, marker (92)
//   7107       1      POCSAGPercentErrorsLimit (high nibble 5 = marker)
//   7108-7109  2      inhibitDoublon
//   7110-7111  2      marker of profiles 5-10 (221), enabledProfiles high
//   7112-7213  102    profiles 5-10
//   7214-7237  24     sub-address masks of profiles 5-10
//   7238-7275  38     SMS sending parameters (family 0)
//   7276-7295  20     startText2
//   7300-7302  3      user battery alarm marker (165) and value
//   7303       1      marker of profiles 11-12 (222)
//   7304-7337  34     profiles 11-12
//   7338-7345  8      sub-address masks of profiles 11-12
//   7346-7369  24     profile melodies, second profile table
//   7370-7378  9      screen PIN marker (234) and code
//   7379       1      marker of the sound-level block (235)
//   7380-7431  52     identity, sub-address and profile sound levels
//   7432-7438  7      out-of-range signal marker (165) and values
//   7439-7442  4      extended menu-validation flags
//   7443-7446  4      signalling mode on the cradle
//   7447-7451  5      family 0: GPS options marker (82), APN marker (171);
//                     family 1: second option flags and their marker (90)
//   7449-7498  50     family 0: APN
//   7499-7503  5      family 0: second option flags and their marker (90)
//   7504-7684  181    phone book (model 3) and its marker (82)
//   7685-8504  820    model 3: availability items and validations 11-30,
//                     status items 11-30
//   8505-8507  3      model 3: extension word and its marker (170)
#include <cstdint>

namespace jov::device::base {

// Sizes and transfer pages of the image.
inline constexpr int ImageSize = 7744;
inline constexpr int ImageSizeModel3 = 8576;
inline constexpr int ImagePages = 242;          // pages of 32 bytes
inline constexpr int ImagePagesModel3 = 268;

// Flag areas (first of four bytes) and clock bytes.
inline constexpr int ParamsFlagsAdr = 49;
inline constexpr int MenuFlagsAdr = 53;
inline constexpr int OptionsFlagsAdr = 4503;
inline constexpr int Options2FlagsFamily1Adr = 7447;
inline constexpr int Options2FlagsFamily0Adr = 7499;
inline constexpr int ExtMenuFlagsAdr = 7439;
inline constexpr int ClockAdr = 166;            // year, month, day, hour, minutes, offset

// Identities.
inline constexpr int FirstIdentAdr = 189;
inline constexpr int IdentCount = 8;
inline constexpr int IdentSubAddresses = 4;
inline constexpr int IdentAlertOffset = 4;
inline constexpr int IdentFirstSubOffset = 5;
inline constexpr uint32_t IdentValidBit = 0x01000000;
inline constexpr int IdentMelodyCopyAdr = 3599;
inline constexpr int IdentMelodyAdr = 5069;
inline constexpr int SubAddressMelodyAdr = 5077;
inline constexpr int ValidationsSonBasAdr = 4242;
inline constexpr int IdentPriorityAdr = 7096;
inline constexpr int IdentPriorityMarkAdr = 7097;
inline constexpr int IdentNamesAdr = 4243;
inline constexpr int IdentNameSlot = 9;
inline constexpr int IdentNameLen = 8;
inline constexpr int MsgPredefLen = 80;        // predefined message of a sub-address
inline constexpr int SoundLevelsMarkAdr = 7379;
inline constexpr int IdentSoundLevelsAdr = 7380;
inline constexpr int ProfileSoundLevelsAdr = 7420;
inline constexpr int SoundLevelsEnd = 7431;
inline constexpr int SonAlerteMarkAdr = 5068;

// Profiles.
inline constexpr int ProfileCount = 12;
inline constexpr int ProfileRecordSize = 17;
inline constexpr int ProfileNameLen = 15;
inline constexpr int ProfileFlagsOffset = 16;
inline constexpr int Profiles0Adr = 4333;     // profiles 0 to 3
inline constexpr int Profiles4Adr = 7112;     // profiles 4 to 9
inline constexpr int Profiles10Adr = 7304;    // profiles 10 and 11
inline constexpr int ProfileMasks0Adr = 5052;
inline constexpr int ProfileMasks4Adr = 7214;
inline constexpr int ProfileMasks10Adr = 7338;
inline constexpr int EnabledProfilesLowAdr = 4332;
inline constexpr int EnabledProfilesHighAdr = 7111;
inline constexpr int ProfileMelodyAdr = 7346;
inline constexpr int ProfileTable2Adr = 7358;  // 12 bytes, low five bits kept
inline constexpr int ProfilesMarkAdr = 4327;
inline constexpr int ProfileMasksMarkAdr = 4328;
inline constexpr int NewProfilesMarkAdr = 7110;
inline constexpr int Profiles1011MarkAdr = 7303;

// Record and sub-address mask of profile p (0 to 11).
constexpr int profileRecordAdr(int p)
{
    if (p < 4)
        return Profiles0Adr + ProfileRecordSize * p;
    if (p < 10)
        return Profiles4Adr + ProfileRecordSize * (p - 4);
    return Profiles10Adr + ProfileRecordSize * (p - 10);
}

constexpr int profileMaskAdr(int p)
{
    if (p < 4)
        return ProfileMasks0Adr + 4 * p;
    if (p < 10)
        return ProfileMasks4Adr + 4 * (p - 4);
    return ProfileMasks10Adr + 4 * (p - 10);
}

// Lists and centres.
inline constexpr int ListTextLen = 20;
inline constexpr int DispoItemsAdr = 2885;
inline constexpr int DispoItems11Adr = 7685;
inline constexpr int KolvanteValidationsAdr = 4315;
inline constexpr int KolvanteValidations11Adr = 8085;
inline constexpr int AckItemsAdr = 3085;
inline constexpr int PredefTXMsgAdr = 3285;
inline constexpr int StatusItemsAdr = 4041;
inline constexpr int StatusItems11Adr = 8105;
inline constexpr int FirstListItems = 10;     // items kept at the first addresses
inline constexpr int ListItemsModel3 = 30;    // availability and status items of model 3
inline constexpr int AckItemCount = 10;
inline constexpr int PredefTXMsgCount = 10;
inline constexpr int CentreNumbersAdr = 3485;
inline constexpr int CentreNamesAdr = 3495;
inline constexpr int CentreCount = 5;
inline constexpr int AskStaffItemAdr = 3609;
inline constexpr int TempoVisuDispoAdr = 4507;
inline constexpr int TempoReportDispoAdr = 4509;
inline constexpr int TempoRetryACKAdr = 4039;

// Display, texts, clock, sounds.
inline constexpr int StartTextAdr = 7;
inline constexpr int UserNameAdr = 27;
inline constexpr int StartText2Adr = 7276;
inline constexpr int ContrasteAdr = 48;
inline constexpr int LangueAdr = 57;
inline constexpr int DureeAlerteAdr = 58;
inline constexpr int NbreUnreadMsgSignalAdr = 59;
inline constexpr int UnreadMsgSignalAdr = 60;
inline constexpr int InhibitDoublonByteAdr = 61;
inline constexpr int DureeVibreurBeforeSonAdr = 62;
inline constexpr int TempoRSSIEnVeilleAdr = 172;
inline constexpr int NoLowBattStartAdr = 179;
inline constexpr int NoLowBattStopAdr = 181;
inline constexpr int LowBattMinutesAdr = 183;
inline constexpr int NoSoundStartAdr = 184;
inline constexpr int NoSoundStopAdr = 186;
inline constexpr int ZoomAdr = 188;
inline constexpr int TempoRetourEnVeilleAdr = 3607;
inline constexpr int DureeSonBasAdr = 4241;
inline constexpr int UserBattAlarmMarkAdr = 7300;
inline constexpr int UserBattAlarmAdr = 7301;
inline constexpr int LowBattMarkAdr = 5109;
inline constexpr int LowBattAlertAdr = 5110;
inline constexpr int PinMarkAdr = 7370;
inline constexpr int PinCodeAdr = 7371;
inline constexpr int PinCodeLen = 8;

// Logo, user musics, serial retransmission, cradle.
inline constexpr int LogoAdr = 4511;
inline constexpr int LogoWidth = 120;
inline constexpr int LogoLines = 4;
inline constexpr int LogoMarkAdr = 4991;
inline constexpr int UserMusicsAdr = 5111;
inline constexpr int UserMusicSize = 90;
inline constexpr int UserMusicCount = 22;
inline constexpr int UserMusicsValidationsAdr = 7091;
inline constexpr int MusicsMarkAdr = 7095;
inline constexpr int DatasUARTMarkAdr = 4993;
inline constexpr int DatasUARTParamsAdr = 4994;
inline constexpr int DatasUARTTextsAdr = 4995;
inline constexpr int DatasUARTTextLen = 10;
inline constexpr int DatasUARTTextCount = 5;
inline constexpr int DatasUARTMiniSizeAdr = 5045;
inline constexpr int DatasUARTFlagsAdr = 5046;
inline constexpr int DatasUARTValidsAdr = 5048;
inline constexpr int NbreCoupsRelAdr = 63;
inline constexpr int DureeRelAdr = 64;
inline constexpr int InterRelAdr = 65;
inline constexpr int CradleSignalAdr = 7443;

// Alarms and monitoring.
inline constexpr int TempoPTIAdr = 7100;
inline constexpr int TempoDeadManAdr = 7101;
inline constexpr int TempoDownManAdr = 7103;
inline constexpr int AngleDownManAdr = 7105;
inline constexpr int DeadManMarkAdr = 7106;
inline constexpr int NewOutOfRangeMarkAdr = 7432;
inline constexpr int OutOfRangeSoundAdr = 7433;   // then volume, duration, and
                                                  // the same three within range
inline constexpr int PeriodePerteReseauAdr = 4331;
inline constexpr int SysSurveyTextsAdr = 66;
inline constexpr int SysSurveyTextsMarkAdr = 146;
inline constexpr int SysSurveyRXmsgAdr = 2885;
inline constexpr int SysSurveyRXmsgMarkAdr = 2905;
inline constexpr int TempoSysSurveyAdr = 7098;
inline constexpr int TempoSysSurveyMarkAdr = 7099;

// Receiver, data network, GPS, phone book.
inline constexpr int PocsagRxAdr = 47;
inline constexpr int FrequenceAdr = 3595;
inline constexpr int POCSAGErrorsLimitMarkAdr = 4329;
inline constexpr int POCSAGErrorsLimitAdr = 4330;
inline constexpr int POCSAGCompErrorsMarkAdr = 4401;
inline constexpr int POCSAGCompErrorsAdr = 4402;
inline constexpr int POCSAGPercentErrorsLimitAdr = 7107;
inline constexpr int InhibitDoublonAdr = 7108;
inline constexpr int ApnShortAdr = 66;
inline constexpr int ApnUserAdr = 86;
inline constexpr int ApnPasswordAdr = 106;
inline constexpr int MainIPAdr = 126;
inline constexpr int BackupIPAdr = 141;
inline constexpr int MainPortAdr = 156;
inline constexpr int BackupPortAdr = 161;
inline constexpr int MainDNSAdr = 4403;
inline constexpr int SecondDNSAdr = 4453;
inline constexpr int DNSLen = 50;
inline constexpr int LifeSendPeriodAdr = 4325;
inline constexpr int LifeSendPeriodMarkAdr = 4326;
inline constexpr int MAJAdr = 173;
inline constexpr int MAJMAXAdr = 175;
inline constexpr int ACQAdr = 177;
inline constexpr int SendSMSAdr = 7238;
inline constexpr int SendSMSNumLen = 18;
inline constexpr int GpsOptionsMarkAdr = 7447;  // family 0
inline constexpr int ApnMarkAdr = 7448;         // family 0
inline constexpr int ApnAdr = 7449;             // family 0
inline constexpr int ApnShortLen = 20;
inline constexpr int ApnLen = 50;
inline constexpr int ApnUserLen = 20;
inline constexpr int ApnPasswordLen = 20;
inline constexpr int Options2MarkFamily0Adr = 7503;
inline constexpr int Options2MarkFamily1Adr = 7451;
inline constexpr int PhoneBookMarkAdr = 7684;
inline constexpr int PhoneBookAdr = 7504;
inline constexpr int PhoneBookEntriesModel3 = 10;
inline constexpr int PhoneBookNumTelLen = 18;
inline constexpr int PhoneBookBytes = PhoneBookEntriesModel3 * PhoneBookNumTelLen;
inline constexpr int PolygonMarkAdr = 3629;
inline constexpr int GeofencingCountAdr = 3630;
inline constexpr int GeofencingPointsAdr = 3631;
inline constexpr int GeofencingPointSize = 8;
inline constexpr int GeofencingMaxPoints = 50;
inline constexpr int GeofencingAreaBytes = 409;

// Areas forced or initialised by the fixed bytes.
inline constexpr int ClearedBlockAdr = 7296;   // 7296-7299, always cleared
inline constexpr int Model3ExtWordAdr = 8505;
inline constexpr int Model3ExtMarkAdr = 8507;

// Markers and values that more than one area's code writes or checks.
inline constexpr std::uint8_t lowBattMark = 204;
inline constexpr std::uint8_t pinMark = 234;
inline constexpr std::uint8_t gpsOptionsMark = 82;
inline constexpr std::uint32_t model20Frequency = 173512500;  // model 20's receive frequency

} // namespace jov::device::base
