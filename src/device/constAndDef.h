#pragma once
// Pager models and the shared enumerations, records and constant tables of
// the pager.
//
// Every model-dependent decision starts from the pager model `TSoftMode`
// (34 models numbered 0 to 33). The tables below are indexed directly by the
// model number or by the enumeration value; nothing checks the index.
//
// Enumerations are stored as one byte. Those whose values carry a prefix of
// their own are plain enumerations, so that their values serve as numbers and
// table indexes (models are compared with their numbers everywhere); the three
// whose values are common words (`TTypeAlerte`, `TTypeSousAdresse`,
// `TBacklight`) are scoped.
//
// Records are packed byte for byte as they travel in the memory image and in
// personalisation files: no padding, numbers little-endian, Booleans one byte
// (0 false), short strings a length byte followed by 255 character bytes.
#include <QByteArray>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "the pager records are little-endian byte images");

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

// The pager models.
enum TSoftMode : std::uint8_t {
    SMVorlo3r1,           //  0
    SMVorloWP,            //  1
    SMVorloWPs,           //  2
    SMVorlo3r2,           //  3
    SMVorloWP128,         //  4
    SMVorloWPr2,          //  5
    SMVorlo3_128ATMEGA,   //  6
    SMVorloWFlex,         //  7
    SMVorlo3_8adrATXMEGA, //  8
    SMVorlo3Flex,         //  9
    SMVorlo3_128ti,       // 10
    SMVorlo3_Lux,         // 11
    SMVorloVesk,          // 12
    SMVorloWP128_7M,      // 13
    SMVorloWPs4M,         // 14
    SMVorlo3_128_3G,      // 15
    SMVorloVeskSFX,       // 16
    SMVorloWPFAS,         // 17
    SMVorloVesk2,         // 18
    SMVorloVesk2SFX,      // 19
    SMVorlo3G_GSM,        // 20
    SMVorloWPr3,          // 21
    SMVorloWP128r3,       // 22
    SMVorloWP128r3BOS,    // 23
    SMVorloIOT,           // 24
    SMVorloVeskFAS,       // 25
    SMVorlo3G8,           // 26
    SMVorlo4G_128,        // 27
    SMVorloIOTlite,       // 28
    SMVorloliteFlex,      // 29
    SMVorlo4G8,           // 30
    SMVorlo4G_128SC,      // 31
    SMVorloIOTFlex,       // 32
    SMVorloButton         // 33
};
inline constexpr int softModeCount = 34;

// Processor family of a model.
enum TUsedCPU : std::uint8_t { CPU_ATMega, CPU_ATXMega, CPU_STM32 };

// Memory-image family of a model.
enum T_MODE_EEPROM : std::uint8_t { modeVorlo3, modeVorlow };

// Character set of a model's display.
enum TAlphabet : std::uint8_t { AlphaVWP, AlphaV3 };

enum TIot_vectorType : std::uint8_t { Iot_t_disabled, Iot_t_POCSAG, Iot_t_LORA, Iot_t_bluetooth };

enum TIot_vectorFormat : std::uint8_t { IotFmt_hex, IotFmtUTF8 };

// Alert of an identity: silent, melody chosen, or fixed.
enum class TTypeAlerte : std::uint8_t { silence, choix, fixe };

// Message type of a sub-address.
enum class TTypeSousAdresse : std::uint8_t { alpha, num, ton, invalid, fastGroupID, fastGroupText };

enum TChoice_No_Start_End : std::uint8_t { choiceNo, choiceStart, choiceEnd };

// Backlight colours of the display.
enum class TBacklight : std::uint8_t { off, bleu, rouge, vert, blanc, cyan, purple, orange };
inline constexpr int backlightCount = 8;

// The pager's keys.
enum TVorlo_Key : std::uint8_t { BK_LEFT, BK_UP, BK_OK, BK_DOWN, BK_RIGHT, BK_QUIT };

// Data-network vector of a report.
enum T_InfoVect : std::uint8_t { sendGPRS, sendSMS, sendGPRS_SMS };

// Radio channel spacing.
enum TChSpacing : std::uint8_t { chSP12_5, chSP20, chSP25 };

// Messages of the POCSAG transmitter.
enum TIndexDestMsgTXPOCSGAG : std::uint8_t {
    IMTP_batt,
    IMTP_cradle,
    IMTP_ACK,
    IMTP_status,
    IMTP_msg,
    IMTP_sos,
    IMTP_pti,
    IMTP_sos_start,
    IMTP_sos_stop,
    IMTP_deadMan,
    IMTP_downMan,
    IMTP_pti_stop
};

// Events that send an IoT message.
enum TIoT_MsgIndex : std::uint8_t {
    mIoT_cradleOn,
    mIoT_cradleOff,
    mIoT_lowBatt,
    mIoT_ackAuto,
    mIoT_startSos,
    mIoT_stopSos,
    mIoT_deadMan,
    mIoT_downMan,
    mIoT_stopPTI,
    mIoT_pagerOn,
    mIoT_pagerOff,
    mIoT_statuspager,
    mIoT_outOfRange,
    mIoT_inRange,
    mIoT_sysMonitorOk,
    mIoT_sysMonitorNoOk,
    mIoT_beaconLowBatt,
    mIoT_Tracking,
    mIoT_ackRead,
    miHolderOn,
    miHolderOff,
    miCenterButton,
    miEscapeButton
};
inline constexpr int iotMsgIndexCount = 23;

// Fields that an IoT message text can carry.
enum TIot_MsgFields : std::uint8_t {
    IotF_GPS,
    IOtF_LocBLE1,
    IOtF_LocBLE,
    IotF_Date,
    IotF_5m,
    IotF_SN,
    IotF_Idt1,
    IotF_BLE,
    IotF_BLE1,
    IotF_Vbatt,
    IotF_Nmsg,
    IotF_Rssi,
    IotF_AnyBLE,
    IotF_del5FC,
    IotF_Outofrange,
    IotF_Surveillancesystemes,
    IotF_EtatPTI,
    IotF_ListebeaconRSSITime,
    IotF_Center,
    IotF_nMsgQuilmar,
    IotF_nGroupQuilmar,
    IotF_IdVennoc,
    IotF_IdVennocDistant,
    IotF_Version,
    IotF_IdLocAndTime,
    IotF_MacBLE
};
inline constexpr int iotMsgFieldCount = 26;

// LoRaWAN region bands, registration types and device classes.
enum TLoraBand : std::uint8_t { AS923, AU915, EU433, EU868, US915 };
inline constexpr int loraBandCount = 5;
enum TLoraRegType : std::uint8_t { LoraDisabled, LoraStatic, LoraDynamic };
enum TLoraClass : std::uint8_t { LoraA, LoraC };

enum TQuilmarStatusOption : std::uint8_t { blsoNo, blsoCall };

// Lone-worker protection modes.
enum TPTIType : std::uint8_t { ptDisabled, ptDeadMan, ptManDown, ptDeadManAndManDown, ptDeadManOrManDown };

// ---------------------------------------------------------------------------
// Record building blocks
// ---------------------------------------------------------------------------

// A one-byte Boolean of a record: any non-zero byte reads as true; true is
// written as TrueByte (1 for the plain Booleans, 0xFF for the byte Booleans).
template <std::uint8_t TrueByte>
struct StoredBool
{
    std::uint8_t raw;
    StoredBool() = default; // trivial, like every record: use T{} for zeros
    constexpr StoredBool(bool b) : raw(b ? TrueByte : 0) {}
    constexpr operator bool() const { return raw != 0; }
};
using Boolean8 = StoredBool<1>;    // plain Boolean: true stored as 1
using ByteBool = StoredBool<0xFF>; // byte Boolean: true stored as 0xFF

#pragma pack(push, 1)

// A short string inside a record: a length byte and room for 255 characters
// (256 bytes). The characters are bytes (pager set or single-byte text, as
// the field says).
struct ShortString
{
    std::uint8_t len;
    char chars[255];

    // The characters up to the length byte.
    QByteArray bytes() const { return QByteArray(chars, len); }
    // Stores the first 255 bytes; the rest of the field is cleared.
    void assign(const QByteArray &text);
};

// ---------------------------------------------------------------------------
// Records (packed; sizes checked below)
// ---------------------------------------------------------------------------

using TMarquage = std::array<char, 7>;           // the image mark, 7 characters
using TAdrSoundLevels = std::array<std::uint8_t, 4>; // a sound level per sub-address

struct HourOfDay
{
    std::uint8_t hours;
    std::uint8_t minutes;
};

struct TBacklightCde
{
    ByteBool blue;
    ByteBool red;
    ByteBool green;
};
using TBacklightCdes = std::array<TBacklightCde, backlightCount>;

struct TNote
{
    std::uint8_t note;
    std::uint8_t time;
    Boolean8 shortMusic;
};
using TE2PMUSIC = std::array<TNote, 45>;

struct TTextFilterParams
{
    ByteBool blueFlag;
    ByteBool redFlag;
    ByteBool greenFlag;
    ByteBool topLed;
    ByteBool bottomLed;
    ByteBool vibreur;
    ByteBool vibreurAvantSon;
    ByteBool textVisible;
};

struct TTextFilterValidParams
{
    ByteBool backLightValid;
    ByteBool ledsValid;
    ByteBool musicValid;
    ByteBool soundLevelValid;
    ByteBool vibreurValid;
};

using TTEXTFILTER_ADR_FlagsEnable = std::array<std::uint16_t, 4>;

struct TVorloKeyParams
{
    std::uint8_t fct; // action code
    std::array<std::uint8_t, 3> datas;
};

struct T_SMSsendParam
{
    T_InfoVect dispoVect;
    T_InfoVect ACKmanVect;
    T_InfoVect TXMsgVect;
    Boolean8 SMS_SOS;
};

struct TsignalisationParams
{
    Boolean8 authorized;
    Boolean8 backlightValid;
    Boolean8 ledValid;
    Boolean8 musicValid;
    Boolean8 soundLevelValid;
    Boolean8 vibreurValid;
    TBacklight screen;
    std::uint8_t music;
    std::uint8_t volume;
    Boolean8 vibreur;
    Boolean8 vibreurBeforeSound;
    Boolean8 led;
};

// Cradle signalling (Booleans stored as 0xFF).
struct TvorloWPsSignalingModeParams
{
    ByteBool backlightValid;
    ByteBool soundValid;
    ByteBool soundLevelValid;
    ByteBool vibreurValid;
    ByteBool ledsValid;
    ByteBool decodValid;
    ByteBool backlight;
    std::uint8_t music;
    std::uint8_t volume;
    ByteBool vibreur;
    ByteBool vibreurBeforeSound;
    ByteBool topLed;
    ByteBool bottomLed;
    ByteBool GPRSsignalisation;
};

// A recipient of the POCSAG transmitter.
struct TContactTXPOCSAG
{
    ShortString name;   // pager character set; empty = not used
    std::uint32_t ric;
    std::uint8_t ssAdr;
    std::uint32_t FTX;  // transmit frequency in Hz
    std::uint8_t baudrate;
    std::uint8_t power; // a code of txPowerCodes
    std::uint8_t option;
};

struct TTextualSMSparams
{
    Boolean8 textualACKop;
    Boolean8 textualTXmsg;
    Boolean8 textualDispo;
    Boolean8 textualSOS;
    Boolean8 ACKopWithPhoneBook;
    Boolean8 TXmsgWithPhoneBook;
    Boolean8 DispoWithPhoneBook;
    Boolean8 SOSwithPhoneBook;
};

inline constexpr std::uint8_t sendSMSInitializedMark = 237;

struct T_sendSMS
{
    ShortString numCall1;
    ShortString numCall2;
    T_SMSsendParam params;
    std::uint8_t initialized; // sendSMSInitializedMark once initialised
    TTextualSMSparams textualSMSparams;
};

// One transmission vector of an IoT message.
struct TIoT_VectorRecipient
{
    TIot_vectorType theType;
    std::uint8_t recipientindex; // zero-based, in the transport's recipient list
    TIot_vectorFormat format;
    ShortString msg;
    std::uint8_t options;
};

struct TIoT_NamedVectorRecipients
{
    TIoT_VectorRecipient vector1;
    TIoT_VectorRecipient vector2;
    ShortString labelString;
};

struct TIoTbeacon
{
    std::int8_t level;
    std::uint8_t timeout;
    Boolean8 enabled;
    std::uint8_t idLength;
    Boolean8 noRing;
    Boolean8 noVibrator;
    Boolean8 noLed;
};

struct T_IoTbeacom_ronde
{
    TIoTbeacon beacon;
    std::array<TIoT_VectorRecipient, 2> messages;
};

struct TLoraRecipient
{
    ShortString name;
    std::uint8_t port;
    Boolean8 withACK;
};

struct TBluetoothRecipient
{
    ShortString name;
    std::uint16_t id;
};

using TLoraNwkID = std::array<std::uint8_t, 4>;
using TLoraDevAddr = std::array<std::uint8_t, 4>;
using TLoraNwkSKey = std::array<std::uint8_t, 16>;
using TLoraAppSKey = std::array<std::uint8_t, 16>;
using TLoraAppKey = std::array<std::uint8_t, 16>;
using TLoraDevEUI = std::array<std::uint8_t, 8>;
using TLoraAppEUI = std::array<std::uint8_t, 8>;

struct TLoraParams
{
    TLoraRegType RegType;
    TLoraClass classe;
    std::uint8_t classA_NetworkQuery;
    TLoraNwkID NwkID;
    TLoraDevAddr DevAddr;
    TLoraNwkSKey NwkSKey;
    TLoraAppSKey AppSKey;
    TLoraDevEUI DevEUI;
    TLoraAppEUI AppEUI;
    TLoraAppKey AppKey;
    TLoraBand Band;
    std::uint8_t classC_ActiveTime;
};

struct TIoT_GPS
{
    Boolean8 enabled;
    std::uint8_t hourUpdate;
    Boolean8 tracking;
    std::uint8_t tempoACQ;
    std::uint8_t tempoRefresh;
};

struct TQuilmarACKmanuel
{
    ShortString name;
    std::uint8_t status;
    std::uint8_t followingStatus;
    TQuilmarStatusOption option;
    TIoT_VectorRecipient recipient;
};

#pragma pack(pop)

static_assert(sizeof(ShortString) == 256);
static_assert(std::is_trivial_v<ShortString> && std::is_trivial_v<TContactTXPOCSAG>
              && std::is_trivial_v<TQuilmarACKmanuel>,
              "records are plain bytes: copied to and from the image as they are");
static_assert(sizeof(TMarquage) == 7);
static_assert(sizeof(HourOfDay) == 2);
static_assert(sizeof(TAdrSoundLevels) == 4);
static_assert(sizeof(TBacklightCde) == 3);
static_assert(sizeof(TBacklightCdes) == 24);
static_assert(sizeof(TNote) == 3);
static_assert(sizeof(TE2PMUSIC) == 135);
static_assert(sizeof(TTextFilterParams) == 8);
static_assert(sizeof(TTextFilterValidParams) == 5);
static_assert(sizeof(TTEXTFILTER_ADR_FlagsEnable) == 8);
static_assert(sizeof(TVorloKeyParams) == 4);
static_assert(sizeof(T_SMSsendParam) == 4);
static_assert(sizeof(TsignalisationParams) == 12);
static_assert(sizeof(TvorloWPsSignalingModeParams) == 14);
static_assert(sizeof(TContactTXPOCSAG) == 268);
static_assert(sizeof(TTextualSMSparams) == 8);
static_assert(sizeof(T_sendSMS) == 525);
static_assert(sizeof(TIoT_VectorRecipient) == 260);
static_assert(sizeof(TIoT_NamedVectorRecipients) == 776);
static_assert(sizeof(TIoTbeacon) == 7);
static_assert(sizeof(T_IoTbeacom_ronde) == 527);
static_assert(sizeof(TLoraRecipient) == 258);
static_assert(sizeof(TBluetoothRecipient) == 258);
static_assert(sizeof(TLoraParams) == 77);
static_assert(sizeof(TIoT_GPS) == 5);
static_assert(sizeof(TQuilmarACKmanuel) == 519);

// ---------------------------------------------------------------------------
// Model sets: one bit per model number
// ---------------------------------------------------------------------------

using TSoftModeSet = std::uint64_t;

constexpr TSoftModeSet softModeSet(std::initializer_list<int> models)
{
    TSoftModeSet set = 0;
    for (int m : models)
        set |= TSoftModeSet(1) << m;
    return set;
}

constexpr bool inSoftModeSet(TSoftModeSet set, int model)
{
    return model >= 0 && model < softModeCount && ((set >> model) & 1) != 0;
}

// ---------------------------------------------------------------------------
// The model table: one row per model
// ---------------------------------------------------------------------------
//
// Everything the program knows of a model sits in its row: processor, image
// family, the layout class of its memory image, PLL, transfer page length,
// product identifier, names, processor signature, the models it stands for,
// and the facts that the model rules test. Every model set of the program is
// derived from these rows (modelsWith below); no call site lists models.

// Layout class that the device objects create for a model's memory image.
enum class TImageClass : std::uint8_t {
    none,          // no device object accepts the model
    vorlo3WP,      // TVorlo3WPE2P
    vorlo512k,     // Tvorlo_512kE2P
    vorloWFAS512k, // TvorloWFAS_512kE2P
    veskIotSTM32   // TvorloVeskIotSTM32_1024kE2P
};

// The facts a model rule tests. Where two rules name the same models they
// still get a fact each, so that either can change alone.
enum class TModelFact : std::uint8_t {
    iotPager, // IoT pagers: the IoT identities page, the IoT frequency plans, the POCSAG switch of the fixing
    vesk, // Vesk family: keys, signalling modes, transmitter pages
    dataNetwork, // data network, phone book, time zone
    network3G, // 3G and 4G modems among the network models
    flexAddress, // FLEX receivers: 16 identities in the 512k layout
    flexIdentities, // identities are FLEX addresses (the address rule of the identity pages)
    profiles20, // 20 reception profiles in the 512k layout
    profiles64, // 64 reception profiles and the extended identity areas of the STM32 layout (not the lite FLEX model)
    lora, // LoRa and Bluetooth radio, beacons and the full status and centre lists
    stm32Full, // the full STM32 memory map (the lite models keep a shorter one)
    stm32Lite, // the lite STM32 models: no GPS, no transmitter
    ota, // over-the-air functions page and the OTA times of the STM32 layout
    stm32FastGroup, // fast-group messages of the STM32 layout
    spacing, // channel spacing of the STM32 profiles
    germanOta, // the German over-the-air functions page
    persoGermanOTA, // the image holds the over-the-air values
    timeZoneByMn, // time zone in minutes
    chSpacing, // channel spacing of the receiver
    stopRepeatSOSbyMsg, // SOS repetition stopped by a message
    caseSensitiveFilters, // case-sensitive text filters beside the modeVorlo3 family; system-survey reception message beside the Vesk family
    noUS_POCSAG, // no US POCSAG switch
    longIdentName, // 14-character identity names
    eightIdentities, // 8 identities in the 512k layout
    timeZoneMnSmall, // time-zone minutes at the lower address of the 512k layout
    noDispoTimeWindow, // modeVorlo3 models without the availability time window
    cradleSignallingRecord, // the image holds the cradle-signalling record
    cradleSignalling, // the cradle-signalling page and its mode option
    alwaysConnected, // the data network stays connected by default
    fastGroup, // fast group calls (512k layout and the options)
    allIdentsUsed, // the pager always works with all its identity places
    outOfRangeMenu, // out-of-range menu
    bch1Stored, // the image stores the one-error BCH switch
    bch1Option, // the one-error BCH switch offered by its plug-in
    swissPocsag, // Swiss German POCSAG alphabet
    txInhibition512k, // transmission inhibition of the 512k layout
    profileFrequency512k, // 20 profile receive frequencies in the 512k layout
    profileFrequencyVesk2, // 12 profile receive frequencies at the Vesk 2 address
    profileSpeed, // POCSAG baud rate per profile
    profileType, // profile type (additional profiles)
    deleteLength, // text-filter delete length
    profileFrequency, // receive frequency per profile, tested against the frequency plan
    profileInfoBox, // the profiles page's frequency information box
    stm32Bch1Write, // the STM32 models that write the one-error BCH switch
    standbyDataCodes, // the standby display offers the data-network codes 6 and 5
    sigfox, // Sigfox transmitter: short texts, the Sigfox page
    veskSpacingByte, // channel spacing kept in a byte of its own in the 512k layout
    noTextFilterRead, // the 512k layout reads no text filter
    veskPlanList, // the Vesk frequency plans and their bands
    iotPlanList, // the IoT frequency plans in the plan list
    firmwareVersionCheck, // the firmware version is checked before programming
    fallbackSpeed, // pagers that fall back to 38,400 baud
    wpVersionReply, // the version reply of these pagers is rewritten to the selected model
    fuseBit0Free, // bit 0 of the high fuse byte may differ from the firmware file's
    relayColumn, // the identities page's relay column
    shortPassword, // 4-character pager password
    identsTrimmedOnImport, // identities from 8 on are cleared after importing a Vorlo 3G8 file
    anyStep, // frequencies need not be multiples of 2.5 kHz
    planList, // the frequency plan is chosen from a list
    noBandLetter, // no band letter in the frequency plan
    exactFrequency, // the fixed 85.955 MHz frequency and band 3 up to 472 MHz
    pocsagSlot, // POCSAG communication slot
    fixedIdentCount, // the number of identities is fixed (beside the ATMega family)
    countWithoutEnter, // the identity-count editor ignores Enter
    ackOp, // operational ACK column
    encryptionCommand, // encryption commands
    encryptionKeys, // the image holds encryption keys
    encryption8, // encryption documents of 8 addresses
    encryption128, // encryption documents of 128 addresses
    encryption32, // encryption documents of 32 addresses
    fastAlert256, // 256 fast-alert keys
    fastAlert128, // 128 fast-alert keys
    autoRotation, // automatic rotation of the display
    txHistory, // history of sent messages
    gprsCaption, // the data network is named GPRS
    noUnreadMsg, // no last unread message on the standby screen
    lowBattSignal, // low-battery signalling
    configInfoBox, // the general configuration's frequency information box
    groupTimeout, // group-message timeout row
    zenthalOta, // rejection of OTA messages with the Zenthal plug-in
    fastRead, // fast reading of messages
    unreadMsgMenu, // unread-message menu
    gpsMenu, // GPS menu
    accelerometerVorlow, // accelerometer menu among the modeVorlow models
    fastGroupMonitoring, // fast-group monitoring menu
    neverOffered, // never offered, listed or restored
    ptiConfig, // lone-worker switch among the configuration options
    transmitterRow, // transmitter switch of the options
    pocsagRow, // POCSAG switch row of the options
    veskTransmitter, // Vesk transmitter fixed bytes
    noMajEtat, // no status-update menu
    multiCentre, // multiple centres and GPS among the modeVorlow models (options)
    loraPort, // the LoRa port follows the image's LoRa registration
    silentRangeSignal, // out-of-range and range-recovery signals may be silent (ring tone 255)
    pocsagAutoAck, // the automatic ACK may carry the POCSAG message and its RSSI
    lteFallback, // 4G models whose fallback network (2G or 3G) depends on the country
    kbdActions12_16, // the key actions of the Vesk and Vesk Sigfox pagers
    kbdActions28_29, // the key actions of the lite IoT pagers
    kbdActions24, // the key actions of the IoT pagers (model 24 and its FLEX twin, 32)
    kbdActions25, // the key actions of the FLEX Vesk pager
    count
};

// The facts of one model.
struct TModelFacts
{
    std::array<std::uint64_t, 2> bits{};

    constexpr TModelFacts() = default;
    constexpr TModelFacts(std::initializer_list<TModelFact> facts)
    {
        for (TModelFact f : facts)
            bits[std::size_t(f) / 64] |= std::uint64_t(1) << (std::size_t(f) % 64);
    }
    constexpr bool has(TModelFact f) const { return ((bits[std::size_t(f) / 64] >> (std::size_t(f) % 64)) & 1) != 0; }
};
static_assert(std::size_t(TModelFact::count) <= 128, "TModelFacts holds 128 facts");

// Models that a model stands for, by the pager link and the file import.
struct TSoftModeKin
{
    TSoftModeSet importSources;    // models whose personalisation files it can import (0: import hidden)
    TSoftModeSet variants;         // a pager of these models is handled as this model
    TSoftModeSet firmwareTwins;    // during a firmware upgrade, pagers of these models are accepted for it
    TSoftModeSet distributorTwins; // the same after a confirmation, with the distributor plug-in only
};

struct TSoftModeRow
{
    TSoftMode model;
    TUsedCPU cpu;
    T_MODE_EEPROM family;
    TImageClass imageClass;
    bool pll;                 // isE2PWithPLL
    std::uint16_t pageLength; // bytes of one transfer page
    std::uint16_t productId;  // of firmware and personalisation files (noProductId: none)
    const char *signature;    // processor signature of firmware files
    const char *name;         // display name
    // Names compared with the model and firmware names of a version reply and
    // of firmware files. "obsolete" marks a short name no longer in use; an
    // empty text is no name.
    const char *shortName;
    const char *altName;
    const char *softName1;
    const char *softName2;
    TSoftModeKin kin;
    TModelFacts facts;
};

// Product identifier of firmware and personalisation files.
inline constexpr std::uint16_t noProductId = 65535;

namespace softModeSignatures {
inline constexpr const char *sigMega1 = "0x1E9704";
inline constexpr const char *sigMega2 = "0x1E9802";
inline constexpr const char *sigXMega = "0x1E9842";
inline constexpr const char *sigVesk2 = "0x14760003";
inline constexpr const char *sigIoT = "0x14762402";
} // namespace softModeSignatures

namespace softModeTableDetail {
using F = TModelFact;
using I = TImageClass;
using namespace softModeSignatures;

// Row fields: model, processor, image family, image class, PLL, page length,
// product id, processor signature; display name, short name, alternative
// name, the two firmware names; import sources, variants, firmware twins,
// distributor twins; facts. "VorloWFlex " (model 7) ends with a blank.
inline constexpr std::array<TSoftModeRow, softModeCount> rows = {{
    {SMVorlo3r1, CPU_ATMega, modeVorlo3, I::none, false, 32, 2, sigMega1, // 0
     "Vorlo III", "Vorlo3", "", "Vorlo3-r1", "Vorlo3",
     {0, 0, 0, 0},
     {F::noDispoTimeWindow, F::shortPassword, F::neverOffered}},
    {SMVorloWP, CPU_ATMega, modeVorlow, I::vorlo3WP, false, 32, 3, sigMega1, // 1
     "VorloWP", "VorloW", "VorloWP (s)", "VorloW", "VorloW",
     {0, 0, 0, 0},
     {F::cradleSignallingRecord, F::cradleSignalling, F::fastGroup, F::bch1Stored, F::bch1Option,
      F::swissPocsag, F::wpVersionReply, F::fuseBit0Free, F::shortPassword, F::encryptionCommand,
      F::encryptionKeys, F::encryption8, F::fastRead, F::fastGroupMonitoring}},
    {SMVorloWPs, CPU_ATMega, modeVorlow, I::vorlo3WP, true, 32, 4, sigMega1, // 2
     "VorloWPs", "VorloWs", "VorloWP (s)", "VorloWs", "VorloWs",
     {0, softModeSet({SMVorloWPs4M}), 0, 0},
     {F::cradleSignallingRecord, F::cradleSignalling, F::fastGroup, F::bch1Stored, F::bch1Option,
      F::swissPocsag, F::fallbackSpeed, F::wpVersionReply, F::fuseBit0Free, F::shortPassword,
      F::encryptionCommand, F::encryptionKeys, F::encryption8, F::configInfoBox, F::fastRead,
      F::fastGroupMonitoring}},
    {SMVorlo3r2, CPU_ATMega, modeVorlo3, I::vorlo3WP, false, 32, 1, sigMega2, // 3
     "Vorlo III-r2", "Vorlo3", "", "Vorlo3-r2", "Vorlo3",
     {0, 0, 0, 0},
     {F::stopRepeatSOSbyMsg, F::noDispoTimeWindow, F::cradleSignallingRecord, F::cradleSignalling,
      F::bch1Stored, F::bch1Option, F::swissPocsag, F::fuseBit0Free, F::shortPassword, F::ackOp, F::gprsCaption,
      F::noUnreadMsg}},
    {SMVorloWP128, CPU_ATXMega, modeVorlow, I::vorlo512k, true, 128, 5, sigXMega, // 4
     "VorloWP-128", "VorloWP-128", "VorloWP-128", "VorloWP-128", "VorloWP-128",
     {0, softModeSet({SMVorloWP128_7M, SMVorloWP128r3, SMVorloWP128r3BOS}), 0, 0},
     {F::profiles20, F::germanOta, F::persoGermanOTA, F::timeZoneByMn, F::caseSensitiveFilters,
      F::timeZoneMnSmall, F::cradleSignallingRecord, F::cradleSignalling, F::fastGroup, F::outOfRangeMenu,
      F::bch1Stored, F::bch1Option, F::swissPocsag, F::profileFrequency512k, F::profileSpeed, F::profileType,
      F::deleteLength, F::profileFrequency, F::profileInfoBox, F::firmwareVersionCheck, F::relayColumn,
      F::encryptionCommand, F::encryptionKeys, F::encryption128, F::fastAlert256, F::configInfoBox,
      F::groupTimeout, F::fastRead, F::fastGroupMonitoring, F::silentRangeSignal}},
    {SMVorloWPr2, CPU_ATXMega, modeVorlow, I::vorlo512k, true, 128, 6, sigXMega, // 5
     "VorloWP-r2", "VorloW-r2", "VorloWP-rx", "VorloWP-r2", "VorloW-r2",
     {0, softModeSet({SMVorloWPr3}), 0, 0},
     {F::germanOta, F::persoGermanOTA, F::timeZoneByMn, F::caseSensitiveFilters, F::eightIdentities,
      F::timeZoneMnSmall, F::cradleSignallingRecord, F::cradleSignalling, F::fastGroup, F::allIdentsUsed,
      F::outOfRangeMenu, F::bch1Stored, F::bch1Option, F::swissPocsag, F::profileFrequency512k, F::profileSpeed,
      F::profileType, F::deleteLength, F::profileFrequency, F::profileInfoBox, F::firmwareVersionCheck,
      F::relayColumn, F::exactFrequency, F::fixedIdentCount, F::encryptionCommand, F::encryptionKeys,
      F::encryption8, F::fastAlert256, F::configInfoBox, F::fastRead, F::fastGroupMonitoring, F::silentRangeSignal}},
    {SMVorlo3_128ATMEGA, CPU_ATMega, modeVorlo3, I::none, false, 128, 15, sigMega2, // 6
     "Vorlo3-128", "obsolete", "", "", "",
     {0, 0, 0, 0},
     {F::neverOffered}},
    {SMVorloWFlex, CPU_ATXMega, modeVorlow, I::vorlo512k, true, 128, 7, sigXMega, // 7
     "VorloWP-Flex", "VorloWF", "VorloWFlex ", "VorloWF", "VorloWF",
     {0, 0, 0, 0},
     {F::flexAddress, F::flexIdentities, F::noUS_POCSAG, F::allIdentsUsed, F::noBandLetter, F::fixedIdentCount,
      F::countWithoutEnter}},
    {SMVorlo3_8adrATXMEGA, CPU_ATXMega, modeVorlo3, I::vorlo512k, false, 128, 8, sigXMega, // 8
     "Vorlo3-r3", "obsolete", "", "", "",
     {0, 0, 0, 0},
     {F::eightIdentities, F::neverOffered}},
    {SMVorlo3Flex, CPU_ATXMega, modeVorlo3, I::vorlo512k, false, 128, 11, sigXMega, // 9
     "Vorlo3-Flex", "Vorlo3F", "Vorlo3-Flex", "Vorlo3F", "Vorlo3F",
     {0, 0, 0, 0},
     {F::dataNetwork, F::flexAddress, F::flexIdentities, F::timeZoneByMn, F::noUS_POCSAG, F::allIdentsUsed,
      F::deleteLength, F::noBandLetter, F::fixedIdentCount, F::countWithoutEnter, F::ackOp, F::gprsCaption,
      F::noUnreadMsg, F::gpsMenu}},
    {SMVorlo3_128ti, CPU_ATXMega, modeVorlo3, I::vorlo512k, true, 128, 9, sigXMega, // 10
     "Vorlo3-128ti", "V3-128ti", "Vorlo3-128ti", "Vorlo3-128ti", "V3-128ti",
     {0, 0, 0, 0},
     {F::dataNetwork, F::timeZoneByMn, F::chSpacing, F::stopRepeatSOSbyMsg, F::cradleSignallingRecord,
      F::cradleSignalling, F::fastGroup, F::bch1Stored, F::bch1Option, F::swissPocsag, F::deleteLength,
      F::standbyDataCodes, F::ackOp, F::encryptionCommand, F::encryptionKeys, F::encryption32, F::fastAlert128,
      F::gprsCaption, F::noUnreadMsg, F::configInfoBox, F::gpsMenu, F::fastGroupMonitoring, F::pocsagAutoAck}},
    {SMVorlo3_Lux, CPU_ATXMega, modeVorlo3, I::vorlo512k, false, 128, 16, sigXMega, // 11
     "Vorlo3-Lux", "obsolete", "", "", "",
     {0, 0, 0, 0},
     {F::noDispoTimeWindow, F::neverOffered}},
    {SMVorloVesk, CPU_ATXMega, modeVorlow, I::vorlo512k, true, 128, 19, sigXMega, // 12
     "VorloVesk", "VorloVesk", "", "VorloVesk", "VorloVesk",
     {0, 0, 0, 0},
     {F::vesk, F::timeZoneByMn, F::chSpacing, F::fastGroup, F::bch1Stored, F::bch1Option, F::txInhibition512k,
      F::profileFrequency512k, F::profileFrequency, F::profileInfoBox, F::veskSpacingByte, F::veskPlanList,
      F::anyStep, F::planList, F::encryptionCommand, F::encryptionKeys, F::encryption128, F::fastAlert256,
      F::autoRotation, F::txHistory, F::lowBattSignal, F::configInfoBox, F::accelerometerVorlow, F::ptiConfig,
      F::transmitterRow, F::veskTransmitter, F::kbdActions12_16}},
    {SMVorloWP128_7M, CPU_ATXMega, modeVorlow, I::vorlo512k, false, 128, 20, sigXMega, // 13
     "VorloWP-128BOS", "VorloWP-128BOS", "VorloWP-128", "VorloWP-128BOS", "VorloWP-128BOS",
     {0, 0, 0, 0},
     {F::profiles20, F::timeZoneByMn, F::timeZoneMnSmall, F::outOfRangeMenu, F::bch1Stored, F::bch1Option,
      F::profileType, F::relayColumn, F::encryption128, F::fastAlert256, F::neverOffered, F::silentRangeSignal}},
    {SMVorloWPs4M, CPU_ATMega, modeVorlow, I::vorlo3WP, false, 32, 21, sigMega1, // 14
     "VorloWPs-BOS", "VorloWPs-BOS", "VorloWP (s)", "VorloWPs-BOS", "VorloWPs-BOS",
     {0, 0, 0, 0},
     {F::bch1Stored, F::bch1Option, F::fallbackSpeed, F::encryptionKeys, F::encryption8, F::neverOffered}},
    {SMVorlo3_128_3G, CPU_ATXMega, modeVorlo3, I::vorlo512k, true, 128, 23, sigXMega, // 15
     "Vorlo3-3G128", "V3-3G128", "Vorlo3-3G128", "Vorlo3-3G128", "V3-3G128",
     {softModeSet({SMVorlo3_128ti, SMVorlo3G8, SMVorlo4G_128, SMVorlo4G8}), 0, 0, softModeSet({SMVorlo3G_GSM, SMVorlo3G8})},
     {F::dataNetwork, F::network3G, F::timeZoneByMn, F::chSpacing, F::stopRepeatSOSbyMsg,
      F::cradleSignallingRecord, F::cradleSignalling, F::fastGroup, F::bch1Stored, F::bch1Option,
      F::swissPocsag, F::deleteLength, F::standbyDataCodes, F::identsTrimmedOnImport, F::ackOp,
      F::encryptionCommand, F::encryptionKeys, F::encryption32, F::fastAlert128, F::noUnreadMsg,
      F::configInfoBox, F::zenthalOta, F::gpsMenu, F::fastGroupMonitoring, F::pocsagAutoAck}},
    {SMVorloVeskSFX, CPU_ATXMega, modeVorlow, I::vorlo512k, true, 128, 22, sigXMega, // 16
     "VorloVesk-SFX", "VorloVesk", "", "VorloVesk-SFX", "VorloVesk",
     {0, 0, 0, 0},
     {F::vesk, F::timeZoneByMn, F::chSpacing, F::noUS_POCSAG, F::bch1Stored, F::bch1Option, F::txInhibition512k,
      F::profileFrequency512k, F::profileFrequency, F::sigfox, F::veskSpacingByte, F::anyStep, F::noBandLetter,
      F::encryptionCommand, F::encryptionKeys, F::encryption128, F::fastAlert256, F::autoRotation, F::txHistory,
      F::lowBattSignal, F::ptiConfig, F::transmitterRow, F::veskTransmitter, F::kbdActions12_16}},
    {SMVorloWPFAS, CPU_ATXMega, modeVorlow, I::vorloWFAS512k, false, 128, 24, sigXMega, // 17
     "VorloWP-Flex Asia Pacific", "VorloWPF-AS", "VorloWPF-AS", "VorloWF-AS", "VorloWPF-AS",
     {0, 0, 0, 0},
     {F::flexAddress, F::flexIdentities, F::timeZoneByMn, F::caseSensitiveFilters, F::noUS_POCSAG,
      F::allIdentsUsed, F::noTextFilterRead, F::noBandLetter, F::fixedIdentCount, F::countWithoutEnter,
      F::encryptionCommand, F::encryptionKeys, F::unreadMsgMenu}},
    {SMVorloVesk2, CPU_STM32, modeVorlow, I::none, true, 128, noProductId, sigVesk2, // 18
     "VorloVesk2", "VorloVesk", "", "VorloVesk2", "VorloVesk",
     {0, 0, 0, 0},
     {F::vesk, F::timeZoneByMn, F::chSpacing, F::bch1Option, F::profileFrequencyVesk2, F::profileFrequency,
      F::profileInfoBox, F::veskPlanList, F::planList, F::encryptionCommand, F::autoRotation, F::txHistory,
      F::lowBattSignal, F::configInfoBox, F::ptiConfig, F::transmitterRow, F::veskTransmitter}},
    {SMVorloVesk2SFX, CPU_STM32, modeVorlow, I::none, true, 128, 26, sigVesk2, // 19
     "VorloVesk2-SFX", "VorloVesk", "", "VorloVesk2", "VorloVesk",
     {0, 0, 0, 0},
     {F::vesk, F::timeZoneByMn, F::chSpacing, F::noUS_POCSAG, F::bch1Option, F::profileFrequencyVesk2,
      F::profileFrequency, F::sigfox, F::noBandLetter, F::encryptionCommand, F::autoRotation, F::txHistory,
      F::lowBattSignal, F::ptiConfig, F::transmitterRow, F::veskTransmitter}},
    {SMVorlo3G_GSM, CPU_ATXMega, modeVorlo3, I::vorlo512k, false, 128, 27, sigXMega, // 20
     "Vorlo3G-GSM", "V3G-GSM", "Vorlo3G-GSM", "Vorlo3G-GSM", "V3G-GSM",
     {0, 0, 0, softModeSet({SMVorlo3_128_3G, SMVorlo3G8})},
     {F::dataNetwork, F::network3G, F::timeZoneByMn, F::stopRepeatSOSbyMsg, F::cradleSignallingRecord,
      F::cradleSignalling, F::deleteLength, F::standbyDataCodes, F::identsTrimmedOnImport, F::ackOp,
      F::encryptionCommand, F::encryptionKeys, F::encryption32, F::fastAlert128, F::noUnreadMsg, F::gpsMenu}},
    {SMVorloWPr3, CPU_ATXMega, modeVorlow, I::vorlo512k, true, 128, 28, sigXMega, // 21
     "VorloWP-r3", "VorloWP-r3", "", "VorloWP-r3", "VorloWP-r3",
     {0, 0, 0, 0},
     {F::germanOta, F::persoGermanOTA, F::timeZoneByMn, F::caseSensitiveFilters, F::eightIdentities,
      F::timeZoneMnSmall, F::cradleSignallingRecord, F::cradleSignalling, F::fastGroup, F::allIdentsUsed,
      F::outOfRangeMenu, F::bch1Stored, F::swissPocsag, F::profileFrequency512k, F::profileSpeed,
      F::profileType, F::deleteLength, F::profileFrequency, F::profileInfoBox, F::relayColumn,
      F::exactFrequency, F::fixedIdentCount, F::encryptionCommand, F::encryptionKeys, F::encryption8,
      F::fastAlert256, F::configInfoBox, F::fastRead, F::fastGroupMonitoring, F::silentRangeSignal}},
    {SMVorloWP128r3, CPU_ATXMega, modeVorlow, I::vorlo512k, true, 128, 29, sigXMega, // 22
     "VorloWP-128r3", "VorloWP-128r3", "VorloWP-128", "VorloWP-128r3", "VorloWP-128r3",
     {0, 0, 0, 0},
     {F::germanOta, F::persoGermanOTA, F::timeZoneByMn, F::caseSensitiveFilters, F::timeZoneMnSmall,
      F::cradleSignallingRecord, F::cradleSignalling, F::fastGroup, F::outOfRangeMenu, F::bch1Stored,
      F::swissPocsag, F::profileFrequency512k, F::profileSpeed, F::profileType, F::deleteLength,
      F::profileFrequency, F::profileInfoBox, F::relayColumn, F::encryptionCommand, F::encryptionKeys,
      F::encryption128, F::fastAlert256, F::configInfoBox, F::fastRead, F::fastGroupMonitoring, F::silentRangeSignal}},
    {SMVorloWP128r3BOS, CPU_ATXMega, modeVorlow, I::vorlo512k, false, 128, 30, sigXMega, // 23
     "VorloWP-128r3BOS", "VorloWP-128r3BOS", "VorloWP-128", "VorloWP-128r3BOS", "VorloWP-128r3BOS",
     {0, 0, 0, 0},
     {F::profiles20, F::timeZoneByMn, F::timeZoneMnSmall, F::outOfRangeMenu, F::bch1Stored, F::bch1Option,
      F::profileType, F::relayColumn, F::encryption128, F::fastAlert256, F::neverOffered, F::silentRangeSignal}},
    {SMVorloIOT, CPU_STM32, modeVorlow, I::veskIotSTM32, true, 128, 25, sigIoT, // 24
     "VorloIOT", "VorloIOT", "VorloIOT", "VorloIOT", "VorloIOT",
     {softModeSet({SMVorloIOTlite}), 0, 0, 0},
     {F::iotPager, F::vesk, F::profiles64, F::lora, F::stm32Full, F::ota, F::stm32FastGroup, F::spacing,
      F::persoGermanOTA, F::timeZoneByMn, F::chSpacing, F::fastGroup, F::outOfRangeMenu, F::bch1Stored,
      F::bch1Option, F::swissPocsag, F::profileFrequencyVesk2, F::profileSpeed, F::profileType,
      F::profileFrequency, F::profileInfoBox, F::stm32Bch1Write, F::noTextFilterRead, F::iotPlanList,
      F::relayColumn, F::anyStep, F::planList, F::pocsagSlot, F::ackOp, F::encryptionCommand, F::encryptionKeys,
      F::encryption128, F::fastAlert256, F::autoRotation, F::txHistory, F::lowBattSignal, F::gpsMenu,
      F::accelerometerVorlow, F::transmitterRow, F::pocsagRow, F::noMajEtat, F::multiCentre, F::loraPort, F::silentRangeSignal, F::kbdActions24}},
    {SMVorloVeskFAS, CPU_ATXMega, modeVorlow, I::vorlo512k, true, 128, 31, sigXMega, // 25
     "Vorlo Vesk-Flex Asia Pacific", "VorloVeskF-AS", "VorloVeskFlexAS", "VorloVeskF-AS", "VorloVeskF-AS",
     {0, 0, 0, 0},
     {F::vesk, F::flexAddress, F::flexIdentities, F::timeZoneByMn, F::noUS_POCSAG, F::longIdentName,
      F::allIdentsUsed, F::bch1Stored, F::bch1Option, F::noBandLetter, F::fixedIdentCount, F::countWithoutEnter,
      F::autoRotation, F::txHistory, F::lowBattSignal, F::unreadMsgMenu, F::veskTransmitter, F::noMajEtat, F::kbdActions25}},
    {SMVorlo3G8, CPU_ATXMega, modeVorlo3, I::vorlo512k, false, 128, 32, sigXMega, // 26
     "Vorlo 3G8", "V3-3G8", "Vorlo3-3G8", "Vorlo3-3G8", "V3-3G8",
     {softModeSet({SMVorlo3_128ti, SMVorlo3_128_3G, SMVorlo4G_128, SMVorlo4G8}), 0, 0, softModeSet({SMVorlo3_128_3G, SMVorlo3G_GSM})},
     {F::dataNetwork, F::network3G, F::timeZoneByMn, F::stopRepeatSOSbyMsg, F::eightIdentities,
      F::cradleSignallingRecord, F::cradleSignalling, F::fastGroup, F::allIdentsUsed, F::bch1Stored,
      F::bch1Option, F::swissPocsag, F::deleteLength, F::standbyDataCodes, F::fixedIdentCount, F::ackOp,
      F::encryptionCommand, F::encryptionKeys, F::encryption8, F::fastAlert128, F::noUnreadMsg, F::gpsMenu,
      F::fastGroupMonitoring, F::pocsagAutoAck}},
    {SMVorlo4G_128, CPU_ATXMega, modeVorlo3, I::vorlo512k, true, 128, 33, sigXMega, // 27
     "Vorlo3-4G128", "V3-4G128", "Vorlo3-4G128", "Vorlo3-4G128", "V3-4G128",
     {softModeSet({SMVorlo3_128ti, SMVorlo3_128_3G, SMVorlo3G8, SMVorlo4G8}), 0, 0, 0},
     {F::dataNetwork, F::network3G, F::timeZoneByMn, F::chSpacing, F::stopRepeatSOSbyMsg,
      F::cradleSignallingRecord, F::cradleSignalling, F::alwaysConnected, F::fastGroup, F::bch1Stored,
      F::bch1Option, F::swissPocsag, F::deleteLength, F::standbyDataCodes, F::ackOp, F::encryptionCommand,
      F::encryptionKeys, F::encryption32, F::fastAlert128, F::noUnreadMsg, F::configInfoBox, F::zenthalOta,
      F::gpsMenu, F::fastGroupMonitoring, F::pocsagAutoAck, F::lteFallback}},
    {SMVorloIOTlite, CPU_STM32, modeVorlow, I::veskIotSTM32, true, 128, 34, sigIoT, // 28
     "VorloVeskLite", "VorloVeskLite", "VorloVeskLite", "VVeskLite", "VorloVeskLite",
     {softModeSet({SMVorloIOT}), 0, softModeSet({SMVorloliteFlex}), 0},
     {F::iotPager, F::vesk, F::profiles64, F::stm32Lite, F::ota, F::stm32FastGroup, F::spacing,
      F::persoGermanOTA, F::chSpacing, F::fastGroup, F::outOfRangeMenu, F::bch1Stored, F::bch1Option,
      F::swissPocsag, F::profileFrequencyVesk2, F::profileSpeed, F::profileType, F::profileFrequency,
      F::profileInfoBox, F::stm32Bch1Write, F::iotPlanList, F::relayColumn, F::anyStep, F::planList,
      F::pocsagSlot, F::ackOp, F::encryptionCommand, F::encryptionKeys, F::encryption128, F::fastAlert256,
      F::lowBattSignal, F::configInfoBox, F::groupTimeout, F::gpsMenu, F::noMajEtat, F::silentRangeSignal, F::kbdActions28_29}},
    {SMVorloliteFlex, CPU_STM32, modeVorlow, I::veskIotSTM32, true, 128, 35, sigIoT, // 29
     "Vorlo Vesk Lite-Flex", "VLiteFlex", "VorloVeskLiteFlex", "VVeskLiteFlex", "VLiteFlex",
     {0, 0, softModeSet({SMVorloIOTlite}), 0},
     {F::iotPager, F::vesk, F::flexAddress, F::flexIdentities, F::stm32Lite, F::persoGermanOTA, F::timeZoneByMn,
      F::noUS_POCSAG, F::longIdentName, F::allIdentsUsed, F::bch1Option, F::profileFrequencyVesk2,
      F::profileFrequency, F::noBandLetter, F::pocsagSlot, F::ackOp, F::encryptionCommand, F::encryptionKeys,
      F::lowBattSignal, F::unreadMsgMenu, F::gpsMenu, F::noMajEtat, F::kbdActions28_29}},
    {SMVorlo4G8, CPU_ATXMega, modeVorlo3, I::vorlo512k, false, 128, 36, sigXMega, // 30
     "Vorlo 4G8", "V3-4G8", "Vorlo3-4G8", "Vorlo3-4G8", "V3-4G8",
     {softModeSet({SMVorlo3_128ti, SMVorlo3_128_3G, SMVorlo3G8, SMVorlo4G_128}), 0, 0, 0},
     {F::dataNetwork, F::network3G, F::timeZoneByMn, F::stopRepeatSOSbyMsg, F::eightIdentities,
      F::cradleSignallingRecord, F::cradleSignalling, F::alwaysConnected, F::fastGroup, F::allIdentsUsed,
      F::bch1Stored, F::bch1Option, F::swissPocsag, F::deleteLength, F::standbyDataCodes, F::fixedIdentCount,
      F::ackOp, F::encryptionCommand, F::encryptionKeys, F::encryption8, F::fastAlert128, F::noUnreadMsg,
      F::gpsMenu, F::fastGroupMonitoring, F::pocsagAutoAck, F::lteFallback}},
    {SMVorlo4G_128SC, CPU_ATXMega, modeVorlo3, I::vorlo512k, true, 128, 37, sigXMega, // 31
     "Vorlo3-4G128-VC", "4G128-VC", "Vorlo3-4G128-VC", "", "",
     {softModeSet({SMVorlo3_128ti, SMVorlo3_128_3G, SMVorlo3G8, SMVorlo4G_128, SMVorlo4G8}), 0, 0, 0},
     {F::dataNetwork, F::network3G, F::timeZoneByMn, F::chSpacing, F::stopRepeatSOSbyMsg,
      F::cradleSignallingRecord, F::cradleSignalling, F::alwaysConnected, F::fastGroup, F::bch1Stored,
      F::bch1Option, F::swissPocsag, F::profileType, F::deleteLength, F::standbyDataCodes, F::ackOp,
      F::encryptionCommand, F::encryptionKeys, F::encryption32, F::fastAlert128, F::noUnreadMsg,
      F::configInfoBox, F::gpsMenu, F::fastGroupMonitoring, F::pocsagAutoAck}},
    {SMVorloIOTFlex, CPU_STM32, modeVorlow, I::veskIotSTM32, true, 128, 38, sigIoT, // 32
     "VorloIoT-Flex", "VorloIoTFlex", "VorloIoTFlex", "VorloIoTFlex", "VorloIoTFlex",
     {0, 0, 0, 0},
     {F::iotPager, F::vesk, F::flexIdentities, F::profiles64, F::lora, F::stm32Full, F::ota, F::stm32FastGroup,
      F::persoGermanOTA, F::chSpacing, F::cradleSignallingRecord, F::fastGroup, F::outOfRangeMenu,
      F::bch1Option, F::swissPocsag, F::profileFrequencyVesk2, F::profileType, F::profileFrequency,
      F::profileInfoBox, F::iotPlanList, F::relayColumn, F::noBandLetter, F::ackOp, F::encryptionCommand,
      F::encryptionKeys, F::encryption128, F::fastAlert256, F::autoRotation, F::txHistory, F::lowBattSignal,
      F::gpsMenu, F::accelerometerVorlow, F::noMajEtat, F::multiCentre, F::loraPort, F::silentRangeSignal,
      F::kbdActions24}},
    {SMVorloButton, CPU_STM32, modeVorlow, I::veskIotSTM32, true, 128, 39, sigIoT, // 33
     "VorloButton", "VorloButton", "VorloButton", "VorloButton", "VorloButton",
     {0, 0, 0, 0},
     {F::vesk, F::profiles64, F::lora, F::spacing, F::persoGermanOTA, F::chSpacing, F::outOfRangeMenu,
      F::bch1Stored, F::bch1Option, F::swissPocsag, F::profileSpeed, F::profileType, F::relayColumn, F::anyStep,
      F::planList, F::pocsagSlot, F::ackOp, F::encryptionCommand, F::encryptionKeys, F::encryption128,
      F::fastAlert256, F::autoRotation, F::txHistory, F::gpsMenu, F::accelerometerVorlow, F::transmitterRow,
      F::pocsagRow, F::noMajEtat, F::silentRangeSignal}},
}};
} // namespace softModeTableDetail

inline constexpr const std::array<TSoftModeRow, softModeCount> &softModeRows = softModeTableDetail::rows;

static_assert([] {
    for (int m = 0; m < softModeCount; ++m) {
        if (softModeRows[m].model != m)
            return false;
    }
    return true;
}(), "the model table holds one row per model, in model order");

// The row of a model (0 to 33; nothing checks the index).
constexpr const TSoftModeRow &softModeRow(int model) { return softModeRows[model]; }

// Whether a model (any number) has a fact.
constexpr bool modelHas(int model, TModelFact fact)
{
    return model >= 0 && model < softModeCount && softModeRows[model].facts.has(fact);
}

// The models whose row satisfies a predicate.
template <typename Pred>
constexpr TSoftModeSet modelsWhere(Pred pred)
{
    TSoftModeSet set = 0;
    for (const TSoftModeRow &row : softModeRows) {
        if (pred(row))
            set |= TSoftModeSet(1) << row.model;
    }
    return set;
}

constexpr TSoftModeSet modelsWith(TModelFact fact)
{
    return modelsWhere([fact](const TSoftModeRow &row) { return row.facts.has(fact); });
}

// ---------------------------------------------------------------------------
// Column tables (indexed by TSoftMode), read from the rows
// ---------------------------------------------------------------------------

template <typename T>
using SoftModeTable = std::array<T, softModeCount>;

extern const SoftModeTable<TUsedCPU> softModeCPUs;          // processor family
extern const SoftModeTable<T_MODE_EEPROM> softModeE2PModes; // image family
extern const SoftModeTable<TAlphabet> softModeAlphabets;    // display character set (follows the image family)
extern const SoftModeTable<std::uint16_t> softModePageLengths; // bytes of one transfer page
extern const SoftModeTable<std::uint16_t> softModeProductIds;
extern const SoftModeTable<const char *> softModeNames;         // display names
extern const SoftModeTable<const char *> softModeCPUSignatures; // e.g. "0x1E9842"
extern const SoftModeTable<const char *> softModeShortNames;
extern const SoftModeTable<const char *> softModeAltNames;
// Two firmware names per model: entries 2 x model and 2 x model + 1.
extern const std::array<const char *, 2 * softModeCount> softModeSoftNames;
// Per model, the models whose personalisation files it can import (empty:
// the import command is hidden).
extern const SoftModeTable<TSoftModeSet> softModeImportSources;

// ---------------------------------------------------------------------------
// Named model sets, derived from the rows
// ---------------------------------------------------------------------------

// From the columns.
inline constexpr TSoftModeSet atmegaModels = modelsWhere([](const TSoftModeRow &r) { return r.cpu == CPU_ATMega; });
inline constexpr TSoftModeSet vorlowModels = modelsWhere([](const TSoftModeRow &r) { return r.family == modeVorlow; });
inline constexpr TSoftModeSet pllModels = modelsWhere([](const TSoftModeRow &r) { return r.pll; });
// Models with the STM32 image: the IoT models (33 is the single-button model).
inline constexpr TSoftModeSet stm32ImageModels =
    modelsWhere([](const TSoftModeRow &r) { return r.imageClass == TImageClass::veskIotSTM32; });
inline constexpr TSoftModeSet iotModels = stm32ImageModels;

// From the facts (one set per fact, named after it; see TModelFact).
inline constexpr TSoftModeSet iotPagerModels = modelsWith(TModelFact::iotPager);
inline constexpr TSoftModeSet veskModels = modelsWith(TModelFact::vesk);
inline constexpr TSoftModeSet dataNetworkModels = modelsWith(TModelFact::dataNetwork);
inline constexpr TSoftModeSet network3GModels = modelsWith(TModelFact::network3G);
inline constexpr TSoftModeSet flexAddressModels = modelsWith(TModelFact::flexAddress);
inline constexpr TSoftModeSet flexIdentitiesModels = modelsWith(TModelFact::flexIdentities);
inline constexpr TSoftModeSet profiles20Models = modelsWith(TModelFact::profiles20);
inline constexpr TSoftModeSet profiles64Models = modelsWith(TModelFact::profiles64);
inline constexpr TSoftModeSet loraModels = modelsWith(TModelFact::lora);
inline constexpr TSoftModeSet stm32FullModels = modelsWith(TModelFact::stm32Full);
inline constexpr TSoftModeSet stm32LiteModels = modelsWith(TModelFact::stm32Lite);
inline constexpr TSoftModeSet otaModels = modelsWith(TModelFact::ota);
inline constexpr TSoftModeSet stm32FastGroupModels = modelsWith(TModelFact::stm32FastGroup);
inline constexpr TSoftModeSet spacingModels = modelsWith(TModelFact::spacing);
inline constexpr TSoftModeSet germanOtaModels = modelsWith(TModelFact::germanOta);
inline constexpr TSoftModeSet lteFallbackModels = modelsWith(TModelFact::lteFallback);
inline constexpr TSoftModeSet pocsagAutoAckModels = modelsWith(TModelFact::pocsagAutoAck);
inline constexpr TSoftModeSet silentRangeSignalModels = modelsWith(TModelFact::silentRangeSignal);
inline constexpr TSoftModeSet persoGermanOTAModels = modelsWith(TModelFact::persoGermanOTA);
inline constexpr TSoftModeSet timeZoneByMnModels = modelsWith(TModelFact::timeZoneByMn);
inline constexpr TSoftModeSet chSpacingModels = modelsWith(TModelFact::chSpacing);
inline constexpr TSoftModeSet stopRepeatSOSbyMsgModels = modelsWith(TModelFact::stopRepeatSOSbyMsg);
inline constexpr TSoftModeSet caseSensitiveFiltersModels = modelsWith(TModelFact::caseSensitiveFilters);
inline constexpr TSoftModeSet noUS_POCSAGModels = modelsWith(TModelFact::noUS_POCSAG);
inline constexpr TSoftModeSet longIdentNameModels = modelsWith(TModelFact::longIdentName);
inline constexpr TSoftModeSet eightIdentitiesModels = modelsWith(TModelFact::eightIdentities);
inline constexpr TSoftModeSet timeZoneMnSmallModels = modelsWith(TModelFact::timeZoneMnSmall);
inline constexpr TSoftModeSet noDispoTimeWindowModels = modelsWith(TModelFact::noDispoTimeWindow);
inline constexpr TSoftModeSet cradleSignallingRecordModels = modelsWith(TModelFact::cradleSignallingRecord);
inline constexpr TSoftModeSet cradleSignallingModels = modelsWith(TModelFact::cradleSignalling);
inline constexpr TSoftModeSet alwaysConnectedModels = modelsWith(TModelFact::alwaysConnected);
inline constexpr TSoftModeSet fastGroupModels = modelsWith(TModelFact::fastGroup);
inline constexpr TSoftModeSet allIdentsUsedModels = modelsWith(TModelFact::allIdentsUsed);
inline constexpr TSoftModeSet outOfRangeMenuModels = modelsWith(TModelFact::outOfRangeMenu);
inline constexpr TSoftModeSet bch1StoredModels = modelsWith(TModelFact::bch1Stored);
inline constexpr TSoftModeSet bch1OptionModels = modelsWith(TModelFact::bch1Option);
inline constexpr TSoftModeSet swissPocsagModels = modelsWith(TModelFact::swissPocsag);
inline constexpr TSoftModeSet txInhibition512kModels = modelsWith(TModelFact::txInhibition512k);
inline constexpr TSoftModeSet profileFrequency512kModels = modelsWith(TModelFact::profileFrequency512k);
inline constexpr TSoftModeSet profileFrequencyVesk2Models = modelsWith(TModelFact::profileFrequencyVesk2);
inline constexpr TSoftModeSet profileSpeedModels = modelsWith(TModelFact::profileSpeed);
inline constexpr TSoftModeSet profileTypeModels = modelsWith(TModelFact::profileType);
inline constexpr TSoftModeSet deleteLengthModels = modelsWith(TModelFact::deleteLength);
inline constexpr TSoftModeSet profileFrequencyModels = modelsWith(TModelFact::profileFrequency);
inline constexpr TSoftModeSet profileInfoBoxModels = modelsWith(TModelFact::profileInfoBox);
inline constexpr TSoftModeSet stm32Bch1WriteModels = modelsWith(TModelFact::stm32Bch1Write);
inline constexpr TSoftModeSet standbyDataCodesModels = modelsWith(TModelFact::standbyDataCodes);
inline constexpr TSoftModeSet sigfoxModels = modelsWith(TModelFact::sigfox);
inline constexpr TSoftModeSet veskSpacingByteModels = modelsWith(TModelFact::veskSpacingByte);
inline constexpr TSoftModeSet noTextFilterReadModels = modelsWith(TModelFact::noTextFilterRead);
inline constexpr TSoftModeSet veskPlanListModels = modelsWith(TModelFact::veskPlanList);
inline constexpr TSoftModeSet iotPlanListModels = modelsWith(TModelFact::iotPlanList);
inline constexpr TSoftModeSet firmwareVersionCheckModels = modelsWith(TModelFact::firmwareVersionCheck);
inline constexpr TSoftModeSet fallbackSpeedModels = modelsWith(TModelFact::fallbackSpeed);
inline constexpr TSoftModeSet wpVersionReplyModels = modelsWith(TModelFact::wpVersionReply);
inline constexpr TSoftModeSet fuseBit0FreeModels = modelsWith(TModelFact::fuseBit0Free);
inline constexpr TSoftModeSet relayColumnModels = modelsWith(TModelFact::relayColumn);
inline constexpr TSoftModeSet shortPasswordModels = modelsWith(TModelFact::shortPassword);
inline constexpr TSoftModeSet identsTrimmedOnImportModels = modelsWith(TModelFact::identsTrimmedOnImport);
inline constexpr TSoftModeSet anyStepModels = modelsWith(TModelFact::anyStep);
inline constexpr TSoftModeSet planListModels = modelsWith(TModelFact::planList);
inline constexpr TSoftModeSet noBandLetterModels = modelsWith(TModelFact::noBandLetter);
inline constexpr TSoftModeSet exactFrequencyModels = modelsWith(TModelFact::exactFrequency);
inline constexpr TSoftModeSet pocsagSlotModels = modelsWith(TModelFact::pocsagSlot);
inline constexpr TSoftModeSet fixedIdentCountModels = modelsWith(TModelFact::fixedIdentCount);
inline constexpr TSoftModeSet countWithoutEnterModels = modelsWith(TModelFact::countWithoutEnter);
inline constexpr TSoftModeSet ackOpModels = modelsWith(TModelFact::ackOp);
inline constexpr TSoftModeSet encryptionCommandModels = modelsWith(TModelFact::encryptionCommand);
inline constexpr TSoftModeSet encryptionKeysModels = modelsWith(TModelFact::encryptionKeys);
inline constexpr TSoftModeSet encryption8Models = modelsWith(TModelFact::encryption8);
inline constexpr TSoftModeSet encryption128Models = modelsWith(TModelFact::encryption128);
inline constexpr TSoftModeSet encryption32Models = modelsWith(TModelFact::encryption32);
inline constexpr TSoftModeSet fastAlert256Models = modelsWith(TModelFact::fastAlert256);
inline constexpr TSoftModeSet fastAlert128Models = modelsWith(TModelFact::fastAlert128);
inline constexpr TSoftModeSet autoRotationModels = modelsWith(TModelFact::autoRotation);
inline constexpr TSoftModeSet txHistoryModels = modelsWith(TModelFact::txHistory);
inline constexpr TSoftModeSet gprsCaptionModels = modelsWith(TModelFact::gprsCaption);
inline constexpr TSoftModeSet noUnreadMsgModels = modelsWith(TModelFact::noUnreadMsg);
inline constexpr TSoftModeSet lowBattSignalModels = modelsWith(TModelFact::lowBattSignal);
inline constexpr TSoftModeSet configInfoBoxModels = modelsWith(TModelFact::configInfoBox);
inline constexpr TSoftModeSet groupTimeoutModels = modelsWith(TModelFact::groupTimeout);
inline constexpr TSoftModeSet zenthalOtaModels = modelsWith(TModelFact::zenthalOta);
inline constexpr TSoftModeSet fastReadModels = modelsWith(TModelFact::fastRead);
inline constexpr TSoftModeSet unreadMsgMenuModels = modelsWith(TModelFact::unreadMsgMenu);
inline constexpr TSoftModeSet gpsMenuModels = modelsWith(TModelFact::gpsMenu);
inline constexpr TSoftModeSet accelerometerVorlowModels = modelsWith(TModelFact::accelerometerVorlow);
inline constexpr TSoftModeSet fastGroupMonitoringModels = modelsWith(TModelFact::fastGroupMonitoring);
inline constexpr TSoftModeSet neverOfferedModels = modelsWith(TModelFact::neverOffered);
inline constexpr TSoftModeSet ptiConfigModels = modelsWith(TModelFact::ptiConfig);
inline constexpr TSoftModeSet transmitterRowModels = modelsWith(TModelFact::transmitterRow);
inline constexpr TSoftModeSet pocsagRowModels = modelsWith(TModelFact::pocsagRow);
inline constexpr TSoftModeSet veskTransmitterModels = modelsWith(TModelFact::veskTransmitter);
inline constexpr TSoftModeSet noMajEtatModels = modelsWith(TModelFact::noMajEtat);
inline constexpr TSoftModeSet multiCentreModels = modelsWith(TModelFact::multiCentre);
inline constexpr TSoftModeSet loraPortModels = modelsWith(TModelFact::loraPort);
inline constexpr TSoftModeSet kbdActions12_16Models = modelsWith(TModelFact::kbdActions12_16);
inline constexpr TSoftModeSet kbdActions28_29Models = modelsWith(TModelFact::kbdActions28_29);
inline constexpr TSoftModeSet kbdActions24Models = modelsWith(TModelFact::kbdActions24);
inline constexpr TSoftModeSet kbdActions25Models = modelsWith(TModelFact::kbdActions25);

// The same models under the name of a second rule.
inline constexpr TSoftModeSet networkModels = dataNetworkModels;     // data network, phone book, time zone
inline constexpr TSoftModeSet ackIdentityModels = dataNetworkModels; // acknowledgement identity of the profiles
inline constexpr TSoftModeSet models3G = network3GModels;
inline constexpr TSoftModeSet flexModels = flexIdentitiesModels;
inline constexpr TSoftModeSet flexReceiverModels = flexAddressModels; // receiver rows of the configuration
inline constexpr TSoftModeSet pocsagSwitchModels = iotModels;         // the options' POCSAG switch
inline constexpr TSoftModeSet radioModels = loraModels;               // the options' LoRa and Bluetooth switches
inline constexpr TSoftModeSet iotIdentModels = iotPagerModels;        // the IoT identities page
inline constexpr TSoftModeSet iotIdentsPageModels = iotPagerModels;
inline constexpr TSoftModeSet fastGroupCallModels = fastGroupModels;  // the options' fast-group switch
// System-survey reception message: the case-sensitive-filter models and the
// Vesk family.
inline constexpr TSoftModeSet custoSysSurveyRXmsgModels = caseSensitiveFiltersModels | veskModels;

// Predicates.
inline bool isVeskModel(int model) { return inSoftModeSet(veskModels, model); }
inline bool isNetworkModel(int model) { return inSoftModeSet(networkModels, model); }
inline bool isFlexAddressModel(int model) { return inSoftModeSet(flexAddressModels, model); }
inline bool isFlexModel(int model) { return inSoftModeSet(flexModels, model); }
inline bool isSTM32ImageModel(int model) { return inSoftModeSet(stm32ImageModels, model); }
inline bool isIoTModel(int model) { return inSoftModeSet(iotModels, model); }
inline bool isATMegaModel(int model) { return inSoftModeSet(atmegaModels, model); }

// ---------------------------------------------------------------------------
// Other constant tables
// ---------------------------------------------------------------------------

// (blue, red, green) of each backlight colour.
extern const TBacklightCdes backlightCdes;

extern const std::array<const char *, loraBandCount> loraBandNames; // "AS923"...
// Bytes stored in the STM32 image for a band, a class, a registration type.
extern const std::array<std::uint8_t, loraBandCount> loraBandCodes;
extern const std::array<std::uint8_t, 2> loraClassCodes;
extern const std::array<std::uint8_t, 3> loraRegTypeCodes;
// Band of default LoRaWAN parameters.
inline constexpr TLoraBand defaultLoraBand = EU868;

// Choices 1 to 3 of the POCSAG error limit in percent, and the divisor
// stored for each (entry 0 is no choice).
extern const std::array<const char *, 4> percentTexts;
extern const std::array<std::uint8_t, 4> percentErrorDivisors;

// Power byte of a transmitter recipient for each choice 1 to 19 (entry 0 is
// no choice).
inline constexpr int txPowerChoiceCount = 19;
extern const std::array<std::uint8_t, txPowerChoiceCount + 1> txPowerCodes;
// The choice 1 to 19 of a stored power byte; 0 for a byte outside the table.
int txPowerChoiceFromCode(std::uint8_t code);

// Stored form of the identity-1 field of an IoT message: TAB, '0', 'i'.
extern const char idt1FieldText[4];

// ---------------------------------------------------------------------------
// Record initialisers
// ---------------------------------------------------------------------------

// Cradle-signalling defaults.
void initSignalingModeParams(TvorloWPsSignalingModeParams &params);

// Sets the eight textual-SMS flags false.
void clearTextualSMSparams(TTextualSMSparams &params);
