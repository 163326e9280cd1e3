// The memory image core: creation, mark, raw primitives, and the sizes,
// counts and capabilities of the base layout.
#include "device/vorlo.h"

#include "device/utils.h"
#include "device/vorloATMega.h"
#include "device/vorloATXMega.h"
#include "device/vorloBaseMap.h"
#include "device/vorloSTM32.h"
#include "device/VorloWFAS.h"

#include <algorithm>

namespace {

constexpr int shortStringMax = 255;

}  // namespace

namespace base = jov::device::base;

TVorloE2P::TVorloE2P() = default;
TVorloE2P::~TVorloE2P() = default;

std::unique_ptr<TVorloE2P> TVorloE2P::create(TSoftMode model)
{
    const int m = static_cast<int>(model);
    // The range is checked before the model table is read. A number outside it skips the switch
    // and gets the base layout at the end, as do models of image class none.
    if (m >= 0 && m < softModeCount) {
        switch (softModeRow(m).imageClass) {
        case TImageClass::vorloWFAS512k:
            return createAs<TvorloWFAS_512kE2P>(model);
        case TImageClass::veskIotSTM32:
            return createAs<TvorloVeskIotSTM32_1024kE2P>(model);
        case TImageClass::vorlo512k:
            return createAs<Tvorlo_512kE2P>(model);
        case TImageClass::vorlo3WP:
            return createAs<TVorlo3WPE2P>(model);
        case TImageClass::none:
            break;
        }
    }
    // Models that no device object accepts keep the base layout.
    return createAs<TVorloE2P>(model);
}

// The model must be stored before the mark is written, because initMarquage takes the mark from
// layoutMark, which reads FSoftMode.
void TVorloE2P::applyModel(TSoftMode model)
{
    FSoftMode = model;
    FAlphabet = softModeAlphabets[modelNo()];
    initProperties();
    initMarquage();
}

T_MODE_EEPROM TVorloE2P::modeE2P() const { return softModeE2PModes[modelNo()]; }

bool TVorloE2P::isNotCompatibleATMegaEEPROM() const { return false; }

QByteArray TVorloE2P::layoutMark() const
{
    if (modeE2P() == modeVorlo3)
        return "VIII2.3";
    // The marks here are all seven characters long; the second blank of the plain one stands where
    // the PLL one has its s.
    return isE2PWithPLL(FSoftMode) ? "VWs 1.0" : "VW  1.0";
}

// Writes the mark twice, into marquage and into the image from address 0, so that both copies
// agree.
void TVorloE2P::initMarquage()
{
    const QByteArray mark = layoutMark();
    if (mark.isEmpty())
        return;  // the layout writes no mark: keep what is there
    // The smaller of the two lengths keeps the loop inside marquage even if a layout reports a
    // longer mark.
    const int n = std::min<int>(lgMarquage(), static_cast<int>(marquage.size()));
    for (int i = 0; i < n; ++i) {
        // Blanks fill the rest: with a seven-character mark, index 7 and those after it get a
        // blank, so nothing older stays behind the mark.
        marquage[i] = i < mark.size() ? mark[i] : ' ';
        setE2PByte(static_cast<E2PAddress>(i), static_cast<quint8>(marquage[i]));
    }
}

bool TVorloE2P::hasInhibitDoublonByte() const { return true; }

// --- Raw primitives ----------------------------------------------------------

quint8 TVorloE2P::getE2PByte(E2PAddress adr) const
{
    // An address outside the image reads as 0, and setE2PByte ignores a write there. The word and
    // text routines rely on this pair instead of checking each address themselves.
    return adr < static_cast<E2PAddress>(E2P_MAXSIZE) ? octets[adr] : 0;
}

void TVorloE2P::setE2PByte(E2PAddress adr, quint8 value)
{
    if (adr < static_cast<E2PAddress>(E2P_MAXSIZE))
        octets[adr] = value;
}

quint16 TVorloE2P::readWord(E2PAddress adr) const
{
    // The low byte comes first: 0x34 followed by 0x12 reads as 0x1234. If the word starts on the
    // last byte of the image, its high byte reads as 0.
    return static_cast<quint16>(getE2PByte(adr) | (getE2PByte(followingAddress(adr, 1)) << 8));
}

void TVorloE2P::writeWord(E2PAddress adr, quint16 value)
{
    setE2PByte(adr, static_cast<quint8>(value & 0xFF));
    setE2PByte(followingAddress(adr, 1), static_cast<quint8>(value >> 8));
}

// The word at the availability display delay reads and writes as 0 on the
// modeVorlow pagers: there the address holds no such delay.
quint16 TVorloE2P::getE2PWord(E2PAddress adr) const
{
    if (adr == base::TempoVisuDispoAdr && modeE2P() == modeVorlow)
        return 0;
    return readWord(adr);
}

void TVorloE2P::setE2PWord(E2PAddress adr, quint16 value)
{
    // The write is not skipped on those pagers: both bytes are cleared, so whatever the address
    // held before is lost.
    writeWord(adr, adr == base::TempoVisuDispoAdr && modeE2P() == modeVorlow ? 0 : value);
}

quint32 TVorloE2P::getE2PCardinal(E2PAddress adr) const
{
    // The low word comes first: words 1 and 2 give 1 + 65536 * 2 = 131073. The unsigned factor
    // matters, as a high word of 0x8000 or more would overflow a 32-bit int. Both halves go
    // through getE2PWord, so its exception for the display delay applies here too.
    return getE2PWord(adr) + 65536u * getE2PWord(followingAddress(adr, 2));
}

void TVorloE2P::setE2PCardinal(E2PAddress adr, quint32 value)
{
    // Same word order as getE2PCardinal: 131073 is stored as word 1 at adr and word 2 two bytes
    // further on.
    setE2PWord(adr, static_cast<quint16>(value & 0xFFFF));
    setE2PWord(followingAddress(adr, 2), static_cast<quint16>(value >> 16));
}

E2PAddress TVorloE2P::followingAddress(E2PAddress adr, int offset)
{
    // An address past the image stays past it (no wrap back to address 0).
    const quint64 next = quint64(adr) + quint64(offset);
    // The sum is made in 64 bits so that it cannot wrap, and anything past the end becomes
    // E2P_MAXSIZE, the first address the byte routines refuse. Two bytes on from the last address
    // therefore gives E2P_MAXSIZE.
    return next < quint64(E2P_MAXSIZE) ? static_cast<E2PAddress>(next)
                                       : static_cast<E2PAddress>(E2P_MAXSIZE);
}

namespace {

// The bytes of a text field from adr on: at most count bytes, stopping
// before the first byte that ends the text, never beyond the image.
template <class Image, class EndsText>
QByteArray fieldBytes(const Image &image, E2PAddress adr, int count, EndsText endsText)
{
    QByteArray text;
    // A negative count reads nothing, and the upper limit keeps the result within a short string.
    const int n = std::clamp(count, 0, shortStringMax);
    for (int i = 0; i < n; ++i) {
        const E2PAddress a = TVorloE2P::followingAddress(adr, i);
        // Past the end, getE2PByte would return 0. Stopping on the address keeps such bytes out of
        // the text whatever endsText accepts.
        if (a >= static_cast<E2PAddress>(TVorloE2P::E2P_MAXSIZE))
            break;
        const quint8 b = image.getE2PByte(a);
        if (endsText(b))
            break;
        text.append(static_cast<char>(b));
    }
    return text;
}

}  // namespace

QByteArray TVorloE2P::getE2PPagerText(E2PAddress adr, int count) const
{
    // Only 0x00 ends the text here, so a 0xFF byte is kept, unlike in getE2PRawText. The end is
    // looked for in the stored bytes, before they are converted.
    const QByteArray raw = fieldBytes(*this, adr, count, [](quint8 b) { return b == 0x00; });
    return pagerCharsToAnsi(raw, FAlphabet);
}

void TVorloE2P::setE2PPagerText(E2PAddress adr, int count, const QByteArray &text)
{
    // The conversion replaces byte for byte, so the length stays that of the shortened text, and
    // setE2PRawText fills the rest of the field.
    setE2PRawText(adr, count, ansiCharsToPager(text.left(shortStringMax), FAlphabet));
}

QByteArray TVorloE2P::getE2PRawText(E2PAddress adr, int count) const
{
    // With 0xFF also ending the text, a field filled with 0xFF reads as empty.
    return fieldBytes(*this, adr, count, [](quint8 b) { return b == 0x00 || b == 0xFF; });
}

// Always covers the whole field of count bytes: a longer text is cut, a shorter one is followed by
// zeros that remove the previous content. With count 5, AB is stored as A, B, 0, 0, 0. A text that
// fills the field has no end byte, so it must be read back with the same count.
void TVorloE2P::setE2PRawText(E2PAddress adr, int count, const QByteArray &text)
{
    const int n = std::max(count, 0);
    for (int i = 0; i < n; ++i) {
        const quint8 b = i < text.size() ? static_cast<quint8>(text[i]) : 0;
        setE2PByte(followingAddress(adr, i), b);
    }
}

QString TVorloE2P::getE2PString(E2PAddress adr, int count) const
{
    // Decodes the stored codes straight to Unicode, without the Windows step of getE2PPagerText,
    // so all the letters of the pager table come out. Reading through getE2PRawText means that
    // 0xFF ends the text as well.
    return pagerShortStringToString(getE2PRawText(adr, count), softModeAlphabets[modelNo()]);
}

void TVorloE2P::setE2PString(E2PAddress adr, int count, const QString &text)
{
    setE2PRawText(adr, count, stringToPagerShortString(text));
}

bool TVorloE2P::getE2PMask(E2PAddress adr, quint8 mask) const
{
    // Every bit of the mask must be set: with mask 0x06, a byte of 0x02 gives false. A mask of 0
    // gives true.
    return (getE2PByte(adr) & mask) == mask;
}

void TVorloE2P::setE2PMask(E2PAddress adr, quint8 mask, bool value)
{
    // The mask's bits are cleared first and set again only for true, which leaves the neighbouring
    // flags alone: clearing mask 0x06 in 0x0F leaves 0x09.
    quint8 b = getE2PByte(adr) & static_cast<quint8>(~mask);
    if (value)
        b |= mask;
    setE2PByte(adr, b);
}

// --- Flag areas and clock ------------------------------------------------------

E2PAddress TVorloE2P::getParamsFlagsAdr() const { return base::ParamsFlagsAdr; }
E2PAddress TVorloE2P::getOptionsFlagsAdr() const { return base::OptionsFlagsAdr; }
E2PAddress TVorloE2P::getOptions2FlagsAdr() const
{
    // This flag byte moves with the EEPROM mode, so its address must be asked for here and not
    // taken from either constant directly.
    return modeE2P() == modeVorlow ? base::Options2FlagsFamily1Adr : base::Options2FlagsFamily0Adr;
}
E2PAddress TVorloE2P::getMenuFlagsAdr() const { return base::MenuFlagsAdr; }
E2PAddress TVorloE2P::getExtMenuFlagsAdr() const { return base::ExtMenuFlagsAdr; }

// The clock is a run of consecutive bytes at offsets 0 to 5 from ClockAdr, so moving that constant
// moves all of them together.
E2PAddress TVorloE2P::getAN_ADR() const { return base::ClockAdr; }
E2PAddress TVorloE2P::getMOIS_ADR() const { return base::ClockAdr + 1; }
E2PAddress TVorloE2P::getJOUR_ADR() const { return base::ClockAdr + 2; }
E2PAddress TVorloE2P::getHOUR_ADR() const { return base::ClockAdr + 3; }
E2PAddress TVorloE2P::getMINUTES_ADR() const { return base::ClockAdr + 4; }
E2PAddress TVorloE2P::getHDECAL_ADR() const { return base::ClockAdr + 5; }

// --- Sizes and counts ------------------------------------------------------------

int TVorloE2P::E2P_size() const { return modelNo() == SMVorlo3r2 ? base::ImageSizeModel3 : base::ImageSize; }
bool TVorloE2P::isE2PSTM32() const { return false; }
int TVorloE2P::E2P_NbrePages() const
{
    // Tests the same model as E2P_size; the page count and the image size must be changed
    // together.
    return modelNo() == SMVorlo3r2 ? base::ImagePagesModel3 : base::ImagePages;
}
int TVorloE2P::identNameSize() const { return base::IdentNameLen; }
int TVorloE2P::screenPINSize() const { return 0; }
int TVorloE2P::nbreSsAdresses() const { return base::IdentSubAddresses; }
int TVorloE2P::nbreItemsMenuDispo() const
{
    return modelNo() == SMVorlo3r2 ? base::ListItemsModel3 : base::FirstListItems;
}
int TVorloE2P::nbreItemsMenuACK() const { return base::AckItemCount; }
int TVorloE2P::nbreItemsAffStatus() const
{
    return modelNo() == SMVorlo3r2 ? base::ListItemsModel3 : base::FirstListItems;
}
int TVorloE2P::nbrePredefTXMsg() const { return base::PredefTXMsgCount; }
int TVorloE2P::lgMarquage() const { return lgMarquageMax; }
int TVorloE2P::lgMsgPredef() const { return base::MsgPredefLen; }

TBacklightCdes TVorloE2P::getBacklightCdes() const
{
    // Single-colour backlight: every colour but `off` lights it blue.
    TBacklightCdes cdes{};
    // The index is the TBacklight value itself, so the entries follow the order of that
    // enumeration.
    for (std::size_t i = 0; i < cdes.size(); ++i)
        cdes[i].blue = static_cast<TBacklight>(i) != TBacklight::off;
    return cdes;
}

// Length 0 says that the field does not exist; the user and password lengths follow the same rule,
// so the three vanish together in modeVorlow.
int TVorloE2P::getAPNlen() const { return modeE2P() == modeVorlow ? 0 : base::ApnLen; }
int TVorloE2P::getAPNUserLen() const
{
    return modeE2P() == modeVorlow ? 0 : base::ApnUserLen;
}
int TVorloE2P::getAPNPasswordLen() const
{
    return modeE2P() == modeVorlow ? 0 : base::ApnPasswordLen;
}
int TVorloE2P::nbreIdentites() const { return base::IdentCount; }
int TVorloE2P::nbrePredefMsg() const { return 0; }
int TVorloE2P::nbreProfiles() const { return base::ProfileCount; }
bool TVorloE2P::hasLoraParams() const { return false; }
int TVorloE2P::phoneBookEntriesNbr() const
{
    // The entry count decides everything else about the phone book: hasPhoneBook tests it, and the
    // address and number size return 0 when it is 0.
    return modelNo() == SMVorlo3r2 ? base::PhoneBookEntriesModel3 : 0;
}
// The 0 is no usable address, since the image begins with the mark.
E2PAddress TVorloE2P::getPhoneBookAdr() const { return hasPhoneBook() ? base::PhoneBookAdr : 0; }
int TVorloE2P::getPhoneBookEntryNumTelSize() const
{
    return hasPhoneBook() ? base::PhoneBookNumTelLen : 0;
}
int TVorloE2P::getPhoneBookEntryNameSize() const { return 0; }
bool TVorloE2P::hasPhoneBook() const { return phoneBookEntriesNbr() > 0; }

E2PAddress TVorloE2P::getFirstIdentAdr() const { return base::FirstIdentAdr; }
E2PAddress TVorloE2P::getUserNameAdr() const { return base::UserNameAdr; }
E2PAddress TVorloE2P::getProgrammableSosKbdTimeAdr() const { return 0; }
E2PAddress TVorloE2P::getTimeZoneMnAdr() const { return 0; }
TLoraKeysArea TVorloE2P::getLoraKeysArea() const { return {}; }

// --- Capabilities ----------------------------------------------------------------

bool TVorloE2P::isE2PWithPLL(TSoftMode model)
{
    return inSoftModeSet(pllModels, static_cast<int>(model));
}

bool TVorloE2P::hasProgrammableSosKbdTime() const { return isNetworkModel(modelNo()); }
bool TVorloE2P::hasTimeZoneByMn() const { return inSoftModeSet(timeZoneByMnModels, modelNo()); }
bool TVorloE2P::canAffSmsSender() const { return false; }
bool TVorloE2P::hasQuietOutOfRangePossibility() const { return false; }
bool TVorloE2P::hasTempoReportACKAuto() const { return isVeskModel(modelNo()); }
bool TVorloE2P::hasShortMusics() const { return isVeskModel(modelNo()); }
bool TVorloE2P::hasTXMsgInhib() const { return isVeskModel(modelNo()); }
bool TVorloE2P::isVorloATMegaWithSoundVol() const { return isATMegaModel(modelNo()); }
bool TVorloE2P::hasMenuTechPOCSAG() const { return isVeskModel(modelNo()); }
bool TVorloE2P::hasMenuTorche() const { return isVeskModel(modelNo()); }
bool TVorloE2P::hasChSpacing() const { return inSoftModeSet(chSpacingModels, modelNo()); }
bool TVorloE2P::hasKbdLongTempo() const { return isVeskModel(modelNo()); }
bool TVorloE2P::hasStopRepeatSOSbyMsg() const
{
    return inSoftModeSet(stopRepeatSOSbyMsgModels, modelNo());
}
bool TVorloE2P::hasTempoPTIrepeat() const { return isVeskModel(modelNo()); }
// Works the opposite way to its neighbours: true for models outside the Vesk group.
bool TVorloE2P::PTI_menuAllwaysVisible() const { return !isVeskModel(modelNo()); }
bool TVorloE2P::hasTempoPreAlertPTI() const { return isVeskModel(modelNo()); }
bool TVorloE2P::hasTempoPausePTI() const { return isVeskModel(modelNo()); }
bool TVorloE2P::hasPersoVibreurPreAlertPTI() const { return isVeskModel(modelNo()); }
bool TVorloE2P::hasPersoGermanOTA() const { return inSoftModeSet(persoGermanOTAModels, modelNo()); }
bool TVorloE2P::hasCustoSysSurveyRXmsg() const
{
    // ATMega models are decided by their EEPROM mode alone, so listing one in
    // custoSysSurveyRXmsgModels would have no effect.
    if (isATMegaModel(modelNo()))
        return modeE2P() == modeVorlow;
    return inSoftModeSet(custoSysSurveyRXmsgModels, modelNo());
}
// Names the one model without the signal, so a model added later has it unless it is excluded
// here.
bool TVorloE2P::hasNewOutOfRangeSignal() const { return modelNo() != SMVorlo3r1; }
bool TVorloE2P::hasDispoTimeWindow() const { return false; }
bool TVorloE2P::hasVolMenu() const { return modeE2P() == modeVorlo3; }
bool TVorloE2P::hasUS_POCSAG() const
{
    // Both conditions must hold: a model with another CPU has this by default and loses it only by
    // being listed in noUS_POCSAGModels.
    return softModeCPUs[modelNo()] != CPU_ATMega && !inSoftModeSet(noUS_POCSAGModels, modelNo());
}
bool TVorloE2P::hasCaseSensitiveTextFilters() const { return false; }
bool TVorloE2P::hasTimeZone() const { return false; }
bool TVorloE2P::hasCradleFixedLightOPtion() const { return false; }

bool TVorloE2P::hasComplexSysSurvey() const { return false; }
bool TVorloE2P::hasACKautoRandPossibility() const { return false; }
bool TVorloE2P::hasUserNameInTXPOCSGAGpossibility() const { return false; }
bool TVorloE2P::hasTechnicalPassWord() const { return false; }
bool TVorloE2P::hasTxPOCSAG_Npagers() const { return false; }
bool TVorloE2P::hasIoTmsgWithVectors() const { return false; }

bool TVorloE2P::isDebugGPRSenabled() { return false; }
void TVorloE2P::clearDebugGPRS() {}

bool TVorloE2P::hasColoredBacklight() const { return softModeCPUs[modelNo()] != CPU_ATMega; }
bool TVorloE2P::hasRepeatedSignal_outOfRange() const
{
    return softModeCPUs[modelNo()] != CPU_ATMega;
}

int TVorloE2P::TextFiltersNbr() const
{
    // Tested first, so an ATMega model gets 0 filters even if it also counts as a network model.
    if (isATMegaModel(modelNo()))
        return 0;
    return isNetworkModel(modelNo()) ? 10 : 5;
}

bool TVorloE2P::hasSendSMS()
{
    // With GPRSOff true the answer is false, whatever the SMS settings hold.
    if (GPRSOff())
        return false;
    const T_sendSMS sms = sendSMSparams();
    // One use that does not go by GPRS is enough, or SMS_SOS being set. The availability channel
    // counts only while validationMenuKolvante is true, so a leftover setting there has no effect
    // on its own.
    return (validationMenuKolvante() && sms.params.dispoVect != sendGPRS)
           || sms.params.ACKmanVect != sendGPRS || sms.params.TXMsgVect != sendGPRS
           || sms.params.SMS_SOS;
}

// --- Profile flag bytes ------------------------------------------------------------
// Bit 0 is always 0; bits 1 to 4: top LED, bottom LED, vibrator, vibrator
// before sound.  The base layout keeps no colour (bits 5 to 7 written 0).

TExtendedProfileParams TVorloE2P::TProfileFlagsToTExtendedProfileParams(quint8 flags) const
{
    // Flags of 0x0A are 2 + 8 and give the top LED and the vibrator. Members not set here keep the
    // defaults of the structure.
    TExtendedProfileParams p;
    p.topLed = (flags & 2) != 0;
    p.bottomLed = (flags & 4) != 0;
    p.vibreur = (flags & 8) != 0;
    p.vibreurAvantSon = (flags & 16) != 0;
    return p;
}

quint8 TVorloE2P::TExtendedProfileParamsToTProfileFlags(const TExtendedProfileParams &params) const
{
    // Builds the byte from nothing, so bits outside 1 to 4 do not survive a read and write: 0xFF
    // comes back as 2 + 4 + 8 + 16 = 0x1E.
    return static_cast<quint8>((params.topLed ? 2 : 0) | (params.bottomLed ? 4 : 0)
                               | (params.vibreur ? 8 : 0) | (params.vibreurAvantSon ? 16 : 0));
}

TIoT_VectorRecipient TVorloE2P::iotVectorDefaults()
{
    // The braces clear every member first; type and format are then set by name, so the defaults
    // do not depend on which enumerators have the value 0.
    TIoT_VectorRecipient v{};
    v.theType = Iot_t_disabled;
    v.format = IotFmtUTF8;
    return v;
}
