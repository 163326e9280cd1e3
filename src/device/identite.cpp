/*
 * Fills in the identity value objects and translates two of their parts to and from another form:
 * an alert's special address as one byte, and a sub-address's backlight flags as one colour value.
 */
#include "identite.h"

namespace {
constexpr std::uint8_t ordinaryAddressByte = 255;
}

TJOVTypeAlerte::TJOVTypeAlerte(TTypeAlerte aType) : le_Type(aType)
{
}

std::uint8_t TJOVTypeAlerte::adresseSpecialeToByte() const
{
    if (!adresseSpeciale)
        return ordinaryAddressByte;
    switch (le_Type) {
    case TTypeAlerte::silence:
        return 0;
    case TTypeAlerte::choix:
        return 1;
    case TTypeAlerte::fixe:
        break;
    }
    return ordinaryAddressByte;
}

void TJOVTypeAlerte::adresseSpecialeFromByte(std::uint8_t code)
{
    const bool special = code != ordinaryAddressByte;
    // Without this return, code 255 read into an ordinary fixe or silence alert would reach the
    // last line, which gives choix for any code but 0.
    if (special == adresseSpeciale && !special)
        return; // still an ordinary address: its type is kept
    adresseSpeciale = special;
    le_Type = code == 0 ? TTypeAlerte::silence : TTypeAlerte::choix;
}

TSousAdresse::TSousAdresse(TTypeSousAdresse aType) : leType(aType)
{
}

TBacklightCde TSousAdresse::screenCde() const
{
    TBacklightCde cde;
    cde.blue = blueBacklightOnRXAlert;
    cde.red = redBacklightOnRXAlert;
    cde.green = greenBacklightOnRXAlert;
    return cde;
}

void TSousAdresse::setScreenCde(const TBacklightCde &cde)
{
    blueBacklightOnRXAlert = cde.blue;
    redBacklightOnRXAlert = cde.red;
    greenBacklightOnRXAlert = cde.green;
}

TIdentite::TIdentite(int nbreSsAdr, std::uint32_t ident) : identity(ident), alerte_(TTypeAlerte::choix)
{
    // A negative count cast to size_t would be huge.
    if (nbreSsAdr > 0)
        sousAdresses.assign(std::size_t(nbreSsAdr), TSousAdresse(TTypeSousAdresse::alpha));
}
