// The STM32 layout: its sizes, counts, flag areas, clock, capabilities and
// marks.
#include "device/vorloSTM32.h"

#include "device/vorloSTM32Map.h"

namespace map = jov::stm32map;

namespace {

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

// This must stay the mirror of getE2PWord: both use the plain word access, so a value written at
// an address reads back in the same byte order. Changing one alone would break that.
void TvorloVeskIotSTM32_1024kE2P::setE2PWord(E2PAddress adr, quint16 value)
{
    writeWord(adr, value);
}

E2PAddress TvorloVeskIotSTM32_1024kE2P::getParamsFlagsAdr() const { return map::paramsFlags; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getOptionsFlagsAdr() const { return map::optionsFlags; }
// 0 stands for an area this layout does not have. As an offset it is the start of the image, so
// callers must test it before they read or write flags.
E2PAddress TvorloVeskIotSTM32_1024kE2P::getOptions2FlagsAdr() const { return 0; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getMenuFlagsAdr() const { return map::menuFlags; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getExtMenuFlagsAdr() const { return map::extMenuFlags; }

// The year address is the anchor of the clock. Month, day, hour and minutes are the next four
// bytes, so if the year were at 100 the minutes would be at 104, and choosing the button model
// here moves all five together.
E2PAddress TvorloVeskIotSTM32_1024kE2P::getAN_ADR() const
{
    return modelNo() == SMVorloButton ? map::clockYearButton : map::clockYear;
}
E2PAddress TvorloVeskIotSTM32_1024kE2P::getMOIS_ADR() const { return getAN_ADR() + 1; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getJOUR_ADR() const { return getAN_ADR() + 2; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getHOUR_ADR() const { return getAN_ADR() + 3; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getMINUTES_ADR() const { return getAN_ADR() + 4; }
// Unlike the five clock bytes, this address does not follow getAN_ADR and is the same for the
// button model.
E2PAddress TvorloVeskIotSTM32_1024kE2P::getHDECAL_ADR() const { return map::timeOffset; }

// The size and E2P_NbrePages select on the same model test and have to change together, or the
// page count would no longer describe the image.
int TvorloVeskIotSTM32_1024kE2P::E2P_size() const
{
    return modelNo() == SMVorloButton ? int(map::buttonImageSize) : int(map::imageSize);
}
bool TvorloVeskIotSTM32_1024kE2P::isE2PSTM32() const { return true; }
int TvorloVeskIotSTM32_1024kE2P::E2P_NbrePages() const
{
    return modelNo() == SMVorloButton ? int(map::buttonImagePages) : int(map::imagePages);
}
int TvorloVeskIotSTM32_1024kE2P::screenPINSize() const { return int(map::screenCodeLen); }
int TvorloVeskIotSTM32_1024kE2P::nbreItemsAffStatus() const { return int(map::statusItemCount); }
// A length of 0 leaves no room for the text, and the user and password lengths below say the same.
int TvorloVeskIotSTM32_1024kE2P::getAPNlen() const { return 0; }
int TvorloVeskIotSTM32_1024kE2P::getAPNUserLen() const { return 0; }
int TvorloVeskIotSTM32_1024kE2P::getAPNPasswordLen() const { return 0; }
int TvorloVeskIotSTM32_1024kE2P::nbreIdentites() const { return int(map::identCount); }
int TvorloVeskIotSTM32_1024kE2P::nbrePredefMsg() const { return int(map::predefMsgCount); }
// Models in profiles64Models have 64 profiles, so their indices run from 0 to 63; the rest keep
// the count of the base class.
int TvorloVeskIotSTM32_1024kE2P::nbreProfiles() const
{
    return inSoftModeSet(profiles64Models, modelNo()) ? 64
                                                      : Tvorlo_512kE2P::nbreProfiles();
}
bool TvorloVeskIotSTM32_1024kE2P::hasLoraParams() const { return true; }
int TvorloVeskIotSTM32_1024kE2P::phoneBookEntriesNbr() const { return 0; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getFirstIdentAdr() const { return map::identWords; }
E2PAddress TvorloVeskIotSTM32_1024kE2P::getUserNameAdr() const { return map::userName; }
// Only models 24 and 29 have an address, each its own; 0 means none and must not be used as an
// offset.
E2PAddress TvorloVeskIotSTM32_1024kE2P::getTimeZoneMnAdr() const
{
    switch (modelNo()) {
    case 24:
        return map::timeZoneMn;
    case 29:
        return map::timeZoneMnLiteFlex;
    default:
        return 0;
    }
}

bool TvorloVeskIotSTM32_1024kE2P::canAffSmsSender() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasQuietOutOfRangePossibility() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasTempoReportACKAuto() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::PTI_menuAllwaysVisible() const { return false; }
// The answer follows the model: those with Flex addresses have no spacing setting, the others do.
bool TvorloVeskIotSTM32_1024kE2P::hasChSpacing() const { return !isFlexAddressModel(modelNo()); }
bool TvorloVeskIotSTM32_1024kE2P::hasCustoSysSurveyRXmsg() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasNewOutOfRangeSignal() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasDispoTimeWindow() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasVolMenu() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasCaseSensitiveTextFilters() const { return false; }
// This is false for models 24 and 29 too, although getTimeZoneMnAdr gives them an address, so
// neither answer can be derived from the other.
bool TvorloVeskIotSTM32_1024kE2P::hasTimeZone() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasCradleFixedLightOPtion() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasACKautoRandPossibility() const { return false; }
bool TvorloVeskIotSTM32_1024kE2P::hasUserNameInTXPOCSGAGpossibility() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasTechnicalPassWord() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasTxPOCSAG_Npagers() const { return true; }
bool TvorloVeskIotSTM32_1024kE2P::hasIoTmsgWithVectors() const { return true; }
