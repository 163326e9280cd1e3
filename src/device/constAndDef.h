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
// Model tables (indexed by TSoftMode)
// ---------------------------------------------------------------------------

template <typename T>
using SoftModeTable = std::array<T, softModeCount>;

extern const SoftModeTable<TUsedCPU> softModeCPUs;          // processor family
extern const SoftModeTable<T_MODE_EEPROM> softModeE2PModes; // image family
extern const SoftModeTable<TAlphabet> softModeAlphabets;    // display character set
extern const SoftModeTable<std::uint16_t> softModePageLengths; // bytes of one transfer page
// Product identifier of firmware and personalisation files.
inline constexpr std::uint16_t noProductId = 65535;
extern const SoftModeTable<std::uint16_t> softModeProductIds;
extern const SoftModeTable<const char *> softModeNames;         // display names
extern const SoftModeTable<const char *> softModeCPUSignatures; // e.g. "0x1E9842"
// Names compared with the model and firmware names of a version reply and
// of firmware files. "obsolete" marks a short name no longer in use; an empty
// text is no name.
extern const SoftModeTable<const char *> softModeShortNames;
extern const SoftModeTable<const char *> softModeAltNames;
// Two firmware names per model: entries 2 x model and 2 x model + 1.
extern const std::array<const char *, 2 * softModeCount> softModeSoftNames;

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

// Vesk models: keys, signalling modes, transmitter pages.
inline constexpr TSoftModeSet veskModels = softModeSet({12, 16, 18, 19, 24, 25, 28, 29, 32, 33});
// Network models: data network, phone book, time zone.
inline constexpr TSoftModeSet networkModels = softModeSet({9, 10, 15, 20, 26, 27, 30, 31});
// 3G models among the network models.
inline constexpr TSoftModeSet models3G = softModeSet({15, 20, 26, 27, 30, 31});
// FLEX-address models of the 512k layout (16 identities).
inline constexpr TSoftModeSet flexAddressModels = softModeSet({7, 9, 17, 25, 29});
// Models whose identities are FLEX addresses (checked as such by the pages).
inline constexpr TSoftModeSet flexModels = softModeSet({7, 9, 17, 25, 29, 32});
// Models with the STM32 image (33 is the single-button model).
inline constexpr TSoftModeSet stm32ImageModels = softModeSet({24, 28, 29, 32, 33});
inline constexpr TSoftModeSet atmegaModels = softModeSet({0, 1, 2, 3, 6, 14});
// Models with 20 reception profiles.
inline constexpr TSoftModeSet profiles20Models = softModeSet({4, 13, 23});

inline bool isVeskModel(int model) { return inSoftModeSet(veskModels, model); }
inline bool isNetworkModel(int model) { return inSoftModeSet(networkModels, model); }
inline bool isFlexAddressModel(int model) { return inSoftModeSet(flexAddressModels, model); }
inline bool isFlexModel(int model) { return inSoftModeSet(flexModels, model); }
inline bool isSTM32ImageModel(int model) { return inSoftModeSet(stm32ImageModels, model); }
inline bool isATMegaModel(int model) { return inSoftModeSet(atmegaModels, model); }

// Per model, the models whose personalisation files it can import (empty:
// the import command is hidden).
extern const SoftModeTable<TSoftModeSet> softModeImportSources;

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
