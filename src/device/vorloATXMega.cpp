// The 512k layout: its sizes, counts, flag areas, capabilities and marks.
#include "device/vorloATXMega.h"

namespace {

// Addresses are byte offsets from the start of the image. The methods below choose among these
// values by model and by modeE2P(), so one table serves models whose areas overlap from 17231 on.
struct Layout512kMap {
    int size = 21760, sizeVesk = 20224;
    int pages = 170;
    int identNameSize = 12, identNameSizeLong = 14;  // models 25, 29
    int identitiesFlex = 16, identitiesSmall = 8, identities = 128;
    int menuDispoItems = 30;
    int affStatusItems = 30;
    int msgPredefLength = 40;
    int profiles = 12, profiles20 = 20;
    int phoneBookEntries = 10;
    E2PAddress phoneBook = 17248;
    int phoneBookNameSize = 20;
    int apnLength = 60, apnUserLength = 60, apnPasswordLength = 60;
    E2PAddress firstIdent = 7304;
    E2PAddress extMenuFlags = 14005;
    E2PAddress options2Flags = 17236;
    E2PAddress sosKbdTime = 17629;
    E2PAddress timeZoneMnVesk = 20086, timeZoneMnSmall = 17246, timeZoneMn = 17631;
    quint8 debugGPRSMask = 64;  // second options +1, network models
};
// The object has no initialiser of its own, so each member of the struct needs a default value. A
// field added without one stops this constexpr definition from compiling.
constexpr Layout512kMap map512k;

}  // namespace

QByteArray Tvorlo_512kE2P::layoutMark() const
{
    // The Vesk test comes first, so the "VEFA1.0" choice is reached only for Vesk models. All
    // three marks are seven characters long and exactly fill bytes 0..6.
    if (!isVeskModel(modelNo()))
        return "V5121.0";
    return modelNo() == SMVorloVeskFAS ? "VEFA1.0" : "V5121.1";
}

// --- Flag areas: the extended menu flags exist on every model -------------------

E2PAddress Tvorlo_512kE2P::getOptions2FlagsAdr() const { return map512k.options2Flags; }
E2PAddress Tvorlo_512kE2P::getExtMenuFlagsAdr() const { return map512k.extMenuFlags; }

// The second argument selects the flag byte: flags 1 to 4 use 0 to 3, so flag 4 sits at 14005 + 3
// = 14008. Going through the virtual address getter lets a derived layout move all four bytes with
// one override.
bool Tvorlo_512kE2P::getExtMenuFlag1(quint8 mask) const { return areaFlag(getExtMenuFlagsAdr(), 0, mask); }
void Tvorlo_512kE2P::setExtMenuFlag1(quint8 mask, bool value)
{
    setAreaFlag(getExtMenuFlagsAdr(), 0, mask, value);
}
bool Tvorlo_512kE2P::getExtMenuFlag2(quint8 mask) const { return areaFlag(getExtMenuFlagsAdr(), 1, mask); }
void Tvorlo_512kE2P::setExtMenuFlag2(quint8 mask, bool value)
{
    setAreaFlag(getExtMenuFlagsAdr(), 1, mask, value);
}
bool Tvorlo_512kE2P::getExtMenuFlag3(quint8 mask) const { return areaFlag(getExtMenuFlagsAdr(), 2, mask); }
void Tvorlo_512kE2P::setExtMenuFlag3(quint8 mask, bool value)
{
    setAreaFlag(getExtMenuFlagsAdr(), 2, mask, value);
}
bool Tvorlo_512kE2P::getExtMenuFlag4(quint8 mask) const { return areaFlag(getExtMenuFlagsAdr(), 3, mask); }
void Tvorlo_512kE2P::setExtMenuFlag4(quint8 mask, bool value)
{
    setAreaFlag(getExtMenuFlagsAdr(), 3, mask, value);
}

// --- Sizes and counts --------------------------------------------------------------

int Tvorlo_512kE2P::E2P_size() const
{
    // Vesk images end at byte 20223, so the text filter and profile areas that other models keep
    // above that address do not exist there.
    return isVeskModel(modelNo()) ? map512k.sizeVesk : map512k.size;
}
int Tvorlo_512kE2P::E2P_NbrePages() const { return map512k.pages; }
int Tvorlo_512kE2P::identNameSize() const
{
    return inSoftModeSet(longIdentNameModels, modelNo()) ? map512k.identNameSizeLong
                                                          : map512k.identNameSize;
}
int Tvorlo_512kE2P::nbreItemsMenuDispo() const { return map512k.menuDispoItems; }
int Tvorlo_512kE2P::nbreItemsAffStatus() const { return map512k.affStatusItems; }
// With 64 messages the area takes 64 * 40 = 2560 bytes, 189 to 2748. A longer message would run
// into the profile baud rates at 2749.
int Tvorlo_512kE2P::lgMsgPredef() const { return map512k.msgPredefLength; }
TBacklightCdes Tvorlo_512kE2P::getBacklightCdes() const { return backlightCdes; }

// A length of 0 reports that modeVorlow has no APN field; the user and password lengths follow the
// same rule.
int Tvorlo_512kE2P::getAPNlen() const { return modeE2P() == modeVorlow ? 0 : map512k.apnLength; }
int Tvorlo_512kE2P::getAPNUserLen() const
{
    return modeE2P() == modeVorlow ? 0 : map512k.apnUserLength;
}
int Tvorlo_512kE2P::getAPNPasswordLen() const
{
    return modeE2P() == modeVorlow ? 0 : map512k.apnPasswordLength;
}

int Tvorlo_512kE2P::nbreIdentites() const
{
    if (isFlexAddressModel(modelNo()))
        return map512k.identitiesFlex;
    if (inSoftModeSet(eightIdentitiesModels, modelNo()))
        return map512k.identitiesSmall;
    return map512k.identities;
}

// Flex-address models get one message per identity, 16 here. Otherwise 8 identities give 32
// messages and 128 give 64. The literal 8 must stay equal to identitiesSmall, or the small models
// would fall through to 64.
int Tvorlo_512kE2P::nbrePredefMsg() const
{
    if (isFlexAddressModel(modelNo()))
        return nbreIdentites();
    return nbreIdentites() == 8 ? 32 : 64;
}

int Tvorlo_512kE2P::nbreProfiles() const
{
    return inSoftModeSet(profiles20Models, modelNo()) ? map512k.profiles20 : map512k.profiles;
}

int Tvorlo_512kE2P::phoneBookEntriesNbr() const
{
    return isNetworkModel(modelNo()) ? map512k.phoneBookEntries : 0;
}
// 0 stands for "no phone book". It is also the address of the layout mark, so a caller must not
// write through it.
E2PAddress Tvorlo_512kE2P::getPhoneBookAdr() const { return hasPhoneBook() ? map512k.phoneBook : 0; }
int Tvorlo_512kE2P::getPhoneBookEntryNameSize() const
{
    return hasPhoneBook() ? map512k.phoneBookNameSize : 0;
}
E2PAddress Tvorlo_512kE2P::getFirstIdentAdr() const { return map512k.firstIdent; }

E2PAddress Tvorlo_512kE2P::getProgrammableSosKbdTimeAdr() const
{
    return hasProgrammableSosKbdTime() ? map512k.sosKbdTime : 0;
}

// Absence is tested first and gives 0. Vesk comes before the small set because its own areas cover
// 17246 and 17631, where the other models keep this value.
E2PAddress Tvorlo_512kE2P::getTimeZoneMnAdr() const
{
    if (!hasTimeZoneByMn())
        return 0;
    if (isVeskModel(modelNo()))
        return map512k.timeZoneMnVesk;
    if (inSoftModeSet(timeZoneMnSmallModels, modelNo()))
        return map512k.timeZoneMnSmall;
    return map512k.timeZoneMn;
}

// --- Capabilities ---------------------------------------------------------------------

bool Tvorlo_512kE2P::canAffSmsSender() const { return isNetworkModel(modelNo()); }
bool Tvorlo_512kE2P::hasQuietOutOfRangePossibility() const { return isNetworkModel(modelNo()); }
bool Tvorlo_512kE2P::hasNewOutOfRangeSignal() const { return !isFlexAddressModel(modelNo()); }
bool Tvorlo_512kE2P::hasDispoTimeWindow() const
{
    return modeE2P() == modeVorlo3 && !inSoftModeSet(noDispoTimeWindowModels, modelNo());
}
bool Tvorlo_512kE2P::hasVolMenu() const { return !isVeskModel(modelNo()); }
bool Tvorlo_512kE2P::hasCaseSensitiveTextFilters() const
{
    return modeE2P() == modeVorlo3 || inSoftModeSet(caseSensitiveFiltersModels, modelNo());
}
bool Tvorlo_512kE2P::hasTimeZone() const { return isNetworkModel(modelNo()); }
bool Tvorlo_512kE2P::hasCradleFixedLightOPtion() const { return isNetworkModel(modelNo()); }
bool Tvorlo_512kE2P::hasComplexSysSurvey() const { return isVeskModel(modelNo()); }
bool Tvorlo_512kE2P::hasACKautoRandPossibility() const { return isVeskModel(modelNo()); }
bool Tvorlo_512kE2P::hasUserNameInTXPOCSGAGpossibility() const { return isVeskModel(modelNo()); }
bool Tvorlo_512kE2P::hasTechnicalPassWord() const { return isVeskModel(modelNo()); }

// The model test short-circuits, so other models report false without reading the option byte.
bool Tvorlo_512kE2P::isDebugGPRSenabled()
{
    return isNetworkModel(modelNo()) && getOptions2Flag2(map512k.debugGPRSMask);
}

// Other models are left untouched, because this bit belongs to the debug option only on network
// models.
void Tvorlo_512kE2P::clearDebugGPRS()
{
    if (isNetworkModel(modelNo()))
        setOptions2Flag2(map512k.debugGPRSMask, false);
}

// --- Profile flag bytes: bits 5 to 7 carry the backlight colour ----------------------

TExtendedProfileParams Tvorlo_512kE2P::TProfileFlagsToTExtendedProfileParams(quint8 flags) const
{
    // The base class decodes its own bits, then the colours are added. Flags 160 (32 + 128) give
    // blue and green without red.
    TExtendedProfileParams p = TVorloE2P::TProfileFlagsToTExtendedProfileParams(flags);
    p.blueFlag = (flags & 32) != 0;
    p.redFlag = (flags & 64) != 0;
    p.greenFlag = (flags & 128) != 0;
    return p;
}

// Inverse of the decoding above: blue and green add 32 | 128 = 160. OR can only set bits, so a
// colour that is off is stored as 0 only if the base result leaves bits 5 to 7 clear.
quint8 Tvorlo_512kE2P::TExtendedProfileParamsToTProfileFlags(const TExtendedProfileParams &params) const
{
    return static_cast<quint8>(TVorloE2P::TExtendedProfileParamsToTProfileFlags(params)
                               | (params.blueFlag ? 32 : 0) | (params.redFlag ? 64 : 0)
                               | (params.greenFlag ? 128 : 0));
}
