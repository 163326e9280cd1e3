// The WPF-AS layout (model 17): its sizes, counts, flag areas, clock,
// capabilities and mark.
#include "device/VorloWFAS.h"

namespace {

// The accessors below read their non-zero numbers from this one table, so moving an area means
// changing one value here. Sizes and addresses are in bytes. Pages and size must change together:
// 52 pages of 128 bytes make 6,656, which puts the last valid address at 6,655.
struct LayoutWFASMap {
    int size = 6656;
    int pages = 52;
    int identNameSize = 20;
    int identities = 16;
    int subAddresses = 1;
    int predefMsgs = 16;
    int profiles = 12;
    E2PAddress firstIdent = 3312;
    E2PAddress optionsFlags = 746;
    E2PAddress extMenuFlags = 4264;
    E2PAddress clockYear = 65;  // then month, day, hour, minutes, offset
    E2PAddress timeZoneMn = 4498;
};
// This compiles without an initialiser because each field has a default value; a new field without
// one would stop the build.
constexpr LayoutWFASMap mapWFAS;

}  // namespace

// The literal's closing zero is not part of the QByteArray, so the mark is seven bytes and fills
// addresses 0 to 6.
QByteArray TvorloWFAS_512kE2P::layoutMark() const { return "VWFA1.0"; }

bool TvorloWFAS_512kE2P::isNotCompatibleATMegaEEPROM() const { return true; }
bool TvorloWFAS_512kE2P::hasInhibitDoublonByte() const { return false; }

E2PAddress TvorloWFAS_512kE2P::getOptionsFlagsAdr() const { return mapWFAS.optionsFlags; }
// 0 stands for "no such area". Address 0 itself holds the first byte of the mark, so a caller has
// to test the answer before using it.
E2PAddress TvorloWFAS_512kE2P::getOptions2FlagsAdr() const { return 0; }
E2PAddress TvorloWFAS_512kE2P::getExtMenuFlagsAdr() const { return mapWFAS.extMenuFlags; }
E2PAddress TvorloWFAS_512kE2P::getAN_ADR() const { return mapWFAS.clockYear; }
// The clock fields follow the year one byte apart, so changing clockYear moves all six: 65 for the
// year gives 70 for the time offset.
E2PAddress TvorloWFAS_512kE2P::getMOIS_ADR() const { return mapWFAS.clockYear + 1; }
E2PAddress TvorloWFAS_512kE2P::getJOUR_ADR() const { return mapWFAS.clockYear + 2; }
E2PAddress TvorloWFAS_512kE2P::getHOUR_ADR() const { return mapWFAS.clockYear + 3; }
E2PAddress TvorloWFAS_512kE2P::getMINUTES_ADR() const { return mapWFAS.clockYear + 4; }
E2PAddress TvorloWFAS_512kE2P::getHDECAL_ADR() const { return mapWFAS.clockYear + 5; }

int TvorloWFAS_512kE2P::E2P_size() const { return mapWFAS.size; }
int TvorloWFAS_512kE2P::E2P_NbrePages() const { return mapWFAS.pages; }
int TvorloWFAS_512kE2P::identNameSize() const { return mapWFAS.identNameSize; }
int TvorloWFAS_512kE2P::nbreSsAdresses() const { return mapWFAS.subAddresses; }
// With a count of 0 no index is valid, and a loop bounded by the count makes no pass.
int TvorloWFAS_512kE2P::nbreItemsMenuDispo() const { return 0; }
int TvorloWFAS_512kE2P::nbreItemsMenuACK() const { return 0; }
int TvorloWFAS_512kE2P::nbreItemsAffStatus() const { return 0; }
int TvorloWFAS_512kE2P::nbrePredefTXMsg() const { return 0; }
int TvorloWFAS_512kE2P::getAPNlen() const { return 0; }
int TvorloWFAS_512kE2P::getAPNUserLen() const { return 0; }
int TvorloWFAS_512kE2P::getAPNPasswordLen() const { return 0; }
int TvorloWFAS_512kE2P::nbreIdentites() const { return mapWFAS.identities; }
int TvorloWFAS_512kE2P::nbrePredefMsg() const { return mapWFAS.predefMsgs; }
int TvorloWFAS_512kE2P::nbreProfiles() const { return mapWFAS.profiles; }
int TvorloWFAS_512kE2P::phoneBookEntriesNbr() const { return 0; }
E2PAddress TvorloWFAS_512kE2P::getFirstIdentAdr() const { return mapWFAS.firstIdent; }
E2PAddress TvorloWFAS_512kE2P::getTimeZoneMnAdr() const
{
    // Decided by hasTimeZoneByMn() alone; the false from hasTimeZone() below plays no part here.
    return hasTimeZoneByMn() ? mapWFAS.timeZoneMn : 0;
}

bool TvorloWFAS_512kE2P::canAffSmsSender() const { return false; }
bool TvorloWFAS_512kE2P::hasQuietOutOfRangePossibility() const { return false; }
bool TvorloWFAS_512kE2P::hasTempoReportACKAuto() const { return false; }
bool TvorloWFAS_512kE2P::PTI_menuAllwaysVisible() const { return true; }
bool TvorloWFAS_512kE2P::hasPersoGermanOTA() const { return false; }
bool TvorloWFAS_512kE2P::hasCustoSysSurveyRXmsg() const { return true; }
bool TvorloWFAS_512kE2P::hasNewOutOfRangeSignal() const { return true; }
bool TvorloWFAS_512kE2P::hasDispoTimeWindow() const { return false; }
bool TvorloWFAS_512kE2P::hasVolMenu() const { return true; }
bool TvorloWFAS_512kE2P::hasCaseSensitiveTextFilters() const { return true; }
bool TvorloWFAS_512kE2P::hasTimeZone() const { return false; }
bool TvorloWFAS_512kE2P::hasCradleFixedLightOPtion() const { return false; }
