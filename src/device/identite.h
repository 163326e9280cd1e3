#pragma once
// Identity value objects.
//
// A pager listens to several addresses (identities); each identity has an
// alert and up to four sub-addresses (the four POCSAG functions), each with
// its own message type and signalling. The memory layouts store identities in
// byte layouts of their own and convert them to and from these objects: a
// layout's getIdentite(n) hands out a new TIdentite that the caller owns,
// setIdentite(n, identity) stores one. The identity pages edit them.
#include "device/constAndDef.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

// A sub-address value that one layout widens to three elements: element 0 is
// the value every layout stores; elements 1 and 2 are two further flags that
// only the STM32 layout keeps (in spare bits of the sub-address record), so
// they survive a read and write of the identity there. Used as a plain value
// it is element 0.
template <typename T>
struct TSousAdresseElements
{
    std::array<T, 3> elements{};

    operator T() const { return elements[0]; }
    TSousAdresseElements &operator=(T value)
    {
        elements[0] = value;
        return *this;
    }
    T &operator[](std::size_t i)
    {
        Q_ASSERT(i < elements.size());
        return elements[i];
    }
    const T &operator[](std::size_t i) const
    {
        Q_ASSERT(i < elements.size());
        return elements[i];
    }
    friend bool operator==(const TSousAdresseElements &, const TSousAdresseElements &) = default;
};

// The alert of an identity.
class TJOVTypeAlerte
{
public:
    explicit TJOVTypeAlerte(TTypeAlerte aType);

    // le_Type as a byte (0, 1 or 2).
    std::uint8_t typeToByte() const { return std::uint8_t(le_Type); }

    // The stored special-address code: 255 for an ordinary identity
    // (adresseSpeciale off, or type fixe), else 0 for silence, 1 for choix.
    std::uint8_t adresseSpecialeToByte() const;

    // Takes a stored special-address code: any code but 255 makes the
    // address special, with the type silence for 0 and choix otherwise;
    // 255 turns a special address back into an ordinary choix one.
    void adresseSpecialeFromByte(std::uint8_t code);

    TTypeAlerte le_Type;           // property deType
    bool adresseSpeciale = false;  // the identity uses a special (silent or chosen) address code
    std::uint8_t laMelodie = 0;    // property melodie
    bool avecVibreur = false;      // property vibreur
    bool avecVibreurPuisSon = false; // property vibreurAvantSonnerie: vibrator before the ring
    bool avecSonBas = false;       // property sonBasNiveau: low sound level
};

// One sub-address of an identity.
class TSousAdresse
{
public:
    explicit TSousAdresse(TTypeSousAdresse aType);

    std::uint8_t typeToByte() const { return std::uint8_t(leType); }

    // The backlight colour of the alert as (blue, red, green), true as 0xFF.
    TBacklightCde screenCde() const;
    // Each flag := its byte is not 0.
    void setScreenCde(const TBacklightCde &cde);

    TTypeSousAdresse leType;       // property typeSousAdresse
    bool Msg_Valid = false;        // property msgValid: the predefined message is used
    bool addRXMessage = false;     // property addRXMsg: the received message is added
    QByteArray leMessage;          // property message: predefined message (short string)
    std::uint8_t melodie = 0;      // property music
    bool noACKMan = false;         // property noManualACK: no manual acknowledgement
    TSousAdresseElements<bool> fastAlert_; // property fastAlert
    bool topLedOnRXAlert = false;  // property topLedOnAlert
    bool bottomLedOnRXAlert = false; // property bottomLedOnAlert
    bool blueBacklightOnRXAlert = true;
    bool redBacklightOnRXAlert = false;
    bool greenBacklightOnRXAlert = false;
    TSousAdresseElements<std::uint8_t> Lora_Port; // property LoraPort: LoRaWAN port
    bool avecVibreur = false;      // property vibreur
    bool avecVibreurPuisSon = false; // property vibreurAvantSon: vibrator before sound
};

// One identity (pager address) with its alert and its sub-addresses, which
// it owns.
class TIdentite
{
public:
    // An enabled identity with a choix alert and nbreSsAdr alpha
    // sub-addresses (4, or 1 in the WPF-AS layout; none for 0).
    TIdentite(int nbreSsAdr, std::uint32_t ident);

    std::uint32_t identity;        // property ident: RIC or FLEX address
    TJOVTypeAlerte alerte_;        // property alerte
    bool valide = true;            // property valid: identity enabled
    bool crescendo_ = false;       // property crescendo: rising alert volume
    bool prio_ = false;            // property prio: priority identity
    bool POCSAG_valid = false;     // property POCSAGvalid: identity active on POCSAG
    std::vector<TSousAdresse> sousAdresses;
};
