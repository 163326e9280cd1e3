// Records exchanged between the memory image and its users (pages, files,
// pager link).  The records shared with the rest of the program live in
// constAndDef.h; the ones below belong to the image itself.
#pragma once

#include "device/constAndDef.h"
#include "platform/serialFraming.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

// An image address (offset from the first byte of the layout mark).
using E2PAddress = quint32;

// A profile's signalling, as seen by the pages (7 one-byte Booleans).
struct TExtendedProfileParams {
    bool blueFlag = false;
    bool redFlag = false;
    bool greenFlag = false;
    bool topLed = false;
    bool bottomLed = false;
    bool vibreur = false;
    bool vibreurAvantSon = false;
    friend bool operator==(const TExtendedProfileParams &, const TExtendedProfileParams &) = default;
};

// Image range that holds the LoRa keys (0 to 0: none).
struct TLoraKeysArea {
    quint32 StartAdr = 0;
    quint32 EndAdr = 0;
};

// One reception profile as stored: name, flags byte and sub-address mask.
struct TProfile {
    QByteArray nom;
    quint8 flags = 0;
    quint32 subAdresses = 0;
};

// The profiles page's view of a profile.
struct TExtendedProfile {
    bool defined = false;
    QByteArray name;
    TExtendedProfileParams params;
    TTextFilterValidParams validParams{};
    quint8 music = 0;
    quint8 soundLevel = 0;
    long double FRX = 0;  // receive frequency in MHz
    quint32 subAdresses = 0;
};

// One text filter.
struct TFilterText {
    bool defined = false;
    QByteArray text;
    TTextFilterParams params{};
    TTextFilterValidParams validParams{};
    quint8 music = 0;
    quint8 soundLevel = 0;
    quint8 deleteLength = 0;
    bool noCaseSensitive = false;
};

// Speed of a profile's POCSAG receiver (2-bit code; PBDS_no = not set).
enum TProfilePocsagBaudRate : quint8 { PBDS_512, PBDS_1200, PBDS_2400, PBDS_no };

// Kind of a profile.
enum T_ProfileType : quint8 { PT_Standard, PT_Add };

// The short lists of 20-character items.
using TMenuDispoLines = std::array<QByteArray, 10>;
using TMenuACKLines = std::array<QByteArray, 10>;
using TAffStatusLines = std::array<QByteArray, 10>;
using TMenuPredefTXMsgLines = std::array<QByteArray, 10>;
using TNumCentresArray = std::array<quint16, 5>;
using TNameCentresArray = std::array<QByteArray, 5>;
using T_KOLVANTE_validations = std::array<quint8, 10>;

// One rule of the pager clock's daylight-saving change.
struct T_TimezoneElement {
    quint8 month = 0;
    quint8 dayOfWeek = 0;
    quint8 dayOfWeekIndex = 0;
    quint8 hour = 0;
    quint8 minutes = 0;
    friend bool operator==(const T_TimezoneElement &, const T_TimezoneElement &) = default;
};

struct T_Timezone {
    T_TimezoneElement StandardDate;
    T_TimezoneElement DaylightDate;
    quint16 DaylightBias = 0;
    friend bool operator==(const T_Timezone &, const T_Timezone &) = default;
};

// The display languages a model offers: the name shown at each position and
// the code stored for it (-1: position not offered).
struct TLangueVisuHandlerArray {
    std::array<QByteArray, 9> visuArray;
    std::array<int, 9> visuIndex{};
};


// One phone-book entry.
struct T_phoneBookEntry {
    QByteArray numTel;
    QByteArray name;
};

// A beacon-identifier mask.
struct T_EddystoneMask {
    QByteArray mask;
    quint8 atype = 0;
};
