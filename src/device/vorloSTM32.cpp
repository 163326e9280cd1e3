// The STM32 layout: its sizes, counts, flag areas, clock, capabilities and
// marks.
#include "device/vorloSTM32.h"

namespace {

struct LayoutSTM32Map {
    int size = 26240, sizeButton = 7680;  // model 33: the button pager
    int pages = 205, pagesButton = 60;
    int screenPINSize = 6;
    int affStatusItems = 10;
    int identities = 128;
    int predefMsgs = 64;
    int profiles64 = 64;
    E2PAddress firstIdent = 4803;
    E2PAddress userName = 29;
    E2PAddress paramsFlags = 51, menuFlags = 55, optionsFlags = 2671;
    E2PAddress extMenuFlags = 11504;
    E2PAddress clockYear = 67, clockYearButton = 1016;  // then month .. minutes
    E2PAddress clockOffset = 72;                        // every model
    E2PAddress timeZoneMnModel24 = 25385, timeZoneMnModel29 = 19228;
};
constexpr LayoutSTM32Map mapSTM32;

constexpr TSoftModeSet profiles64Models = softModeSet({24, 28, 32, 33});

}  // namespace

QByteArray TvorloVeskIotSTM32_1024kE2P::layoutMark() const
{
    switch (modelNo()) {
    case 29:
        return "2.0.0.0";
    case 33:
        return {};  // the button pager carries no mark
    default:
        return "1.0.0.0";
    }
}

bool TvorloVeskIotSTM32_1024kE2P::isNotCompatibleATMegaEEPROM() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasInhibitDoublonByte() const { return false; }

// Plain little-endian words: the availability-delay exception of the older
// layouts does not apply.
quint16 TvorloVeskIotSTM32_1024kE2P::getE2PWord(E2PAddress adr) const { return readWord(adr); }

void TvorloVeskIotSTM32_1024kE2P::setE2PWord(E2PAddress adr, quint16 value)
{
    writeWord(adr, value);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::getParamsFlagsAdr() const { return mapSTM32.paramsFlags; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getOptionsFlagsAdr() const { return mapSTM32.optionsFlags; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getOptions2FlagsAdr() const { return 0; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getMenuFlagsAdr() const { return mapSTM32.menuFlags; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getExtMenuFlagsAdr() const { return mapSTM32.extMenuFlags; }

E2PAddress TvorloVeskIotSTM32_1024kE2P::getAN_ADR() const
{
    return modelNo() == 33 ? mapSTM32.clockYearButton : mapSTM32.clockYear;
}
E2PAddress TvorloVeskIotSTM32_1024kE2P::getMOIS_ADR() const { return getAN_ADR() + 1; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getJOUR_ADR() const { return getAN_ADR() + 2; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getHOUR_ADR() const { return getAN_ADR() + 3; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getMINUTES_ADR() const { return getAN_ADR() + 4; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getHDECAL_ADR() const { return mapSTM32.clockOffset; }

int TvorloVeskIotSTM32_1024kE2P::E2P_size() const
{
    return modelNo() == 33 ? mapSTM32.sizeButton : mapSTM32.size;
}
bool TvorloVeskIotSTM32_1024kE2P::isE2PSTM32() const { return true; }
int TvorloVeskIotSTM32_1024kE2P::E2P_NbrePages() const
{
    return modelNo() == 33 ? mapSTM32.pagesButton : mapSTM32.pages;
}
int TvorloVeskIotSTM32_1024kE2P::screenPINSize() const { return mapSTM32.screenPINSize; }
int TvorloVeskIotSTM32_1024kE2P::nbreItemsAffStatus() const { return mapSTM32.affStatusItems; }
int TvorloVeskIotSTM32_1024kE2P::getAPNlen() const { return 0; }
int TvorloVeskIotSTM32_1024kE2P::getAPNUserLen() const { return 0; }
int TvorloVeskIotSTM32_1024kE2P::getAPNPasswordLen() const { return 0; }
int TvorloVeskIotSTM32_1024kE2P::nbreIdentites() const { return mapSTM32.identities; }
int TvorloVeskIotSTM32_1024kE2P::nbrePredefMsg() const { return mapSTM32.predefMsgs; }
int TvorloVeskIotSTM32_1024kE2P::nbreProfiles() const
{
    return inSoftModeSet(profiles64Models, modelNo()) ? mapSTM32.profiles64
                                                      : Tvorlo_512kE2P::nbreProfiles();
}
bool TvorloVeskIotSTM32_1024kE2P::hasLoraParams() const { return true; }
int TvorloVeskIotSTM32_1024kE2P::phoneBookEntriesNbr() const { return 0; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getFirstIdentAdr() const { return mapSTM32.firstIdent; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getUserNameAdr() const { return mapSTM32.userName; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getTimeZoneMnAdr() const
{
    switch (modelNo()) {
    case 24:
        return mapSTM32.timeZoneMnModel24;
    case 29:
        return mapSTM32.timeZoneMnModel29;
    default:
        return 0;
    }
}

bool TvorloVeskIotSTM32_1024kE2P::canAffSmsSender() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasQuietOutOfRangePossibility() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasTempoReportACKAuto() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::PTI_menuAllwaysVisible() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasChSpacing() const { return !isFlexAddressModel(modelNo()); }
bool TvorloVeskIotSTM32_1024kE2P::hasCustoSysSurveyRXmsg() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasNewOutOfRangeSignal() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasDispoTimeWindow() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasVolMenu() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasCaseSensitiveTextFilters() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasTimeZone() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasCradleFixedLightOPtion() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasACKautoRandPossibility() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasUserNameInTXPOCSGAGpossibility() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasTechnicalPassWord() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasTxPOCSAG_Npagers() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasIoTmsgWithVectors() const { return true; }
