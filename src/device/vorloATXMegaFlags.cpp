// 512k layout: the yes/no parameters whose bit or model condition differs
// from the base layout.  The areas: menu flags 53..56, option flags
// 4503..4506, extended menu flags 14005..14008, second option flags
// 17236..17239 (through their flag families, so that a derived layout that
// moves or lacks an area answers by its own rules), the Vesk flag byte 4520
// and the Vesk option byte 19919.
#include "device/vorloATXMega.h"
#include "device/vorloATXMegaMap.h"

namespace M = jov::atx512k;

namespace {

// Masks of the Vesk flag byte (4520) and option byte (19919).
constexpr quint8 veskTxInhibition = 1, veskPreAlertVibrator = 2;
// These seven masks share one byte, so they must stay distinct. initVeskOptions clears them
// together.
constexpr quint8 optOutOfRangeText = 1, optBch1 = 2, optPtiMenuHidden = 4, optAckWithMsg = 8,
                 optAckAutoRand = 16, optTxWithUserName = 32, optDelAllByCradleOff = 64;

// Bits of the menu flags used here (menu +0 .. +3).
constexpr quint8 menuVolumeVorlow = 2;        // +0
constexpr quint8 menuAutorotate = 1;          // +1
// Bit 1 is reused in several menu bytes, so a mask is meaningful only with the getter and setter
// of its own byte.
constexpr quint8 menuTechPocsag = 2, menuFastGroupVorlow = 4, menuKbdBacklightVorlow = 8,
                 menuUnreadMsg = 32;          // +2
constexpr quint8 menuTorche = 1;              // +3
// Extended menu +0 on the modeVorlo3 models, and the out-of-range menu.
constexpr quint8 extVolume = 1, extKbdBacklight = 32, extFastGroup = 64, extOutOfRange = 128;
// Second options.
constexpr quint8 o2Bch1Vorlow = 1, o2AckWithRssi = 1, o2AckWithMsg = 2, o2PermanentGps = 4,
                 o2StopRepeatSos = 8, o2Bch1Vorlo3 = 16, o2GprsOperator = 32,
                 o2GprsOperatorAsUser = 64, o2MessageVectorHidden = 128;   // +0
// The value 12 is 4 + 8, so the two sender settings share bit 4 and writing one affects the other.
// Bit 64 of this byte is the debug bit that fixNetworkAreas clears.
constexpr quint8 o2ChapAuth = 1, o2RejectUnknownSms = 2, o2SenderAtEnd = 4, o2SenderAtStart = 12,
                 o2NoSoundOutOfRange = 16, o2NoVibratorOutOfRange = 32;   // +1
// migrateDataVersion writes bits 1 and 2 of this byte with literal masks, so moving them here
// means changing them there too.
constexpr quint8 o2GpsPosition = 1, o2CradleFixedLight = 2, o2ForcedProfile = 4, o2NoPocsagOta = 8,
                 o2NackWhenDisabled = 16, o2AckWithRxIdt = 32;            // +2
// Options +0 and +2 of the Vesk models.
constexpr quint8 optViewRssi = 64;                        // +0, tested directly
constexpr quint8 optNoSoundOnCradle = 1, optAutoRotation = 2;  // +2
constexpr quint8 atxChPocsagMask = 128;                      // POCSAG receiver byte 47
constexpr E2PAddress pocsagReceiverByte = 47;

}  // namespace

// --- Menu validations ------------------------------------------------------------------

bool Tvorlo_512kE2P::validationMenuKbdBacklight()
{
    // The modeVorlow models keep this in menu byte +2, the others in the extended menu flags.
    // Getter and setter must pick the same place, or a written value would not be read back.
    return isVorlow() ? getMenuFlag3(menuKbdBacklightVorlow) : getExtMenuFlag1(extKbdBacklight);
}
void Tvorlo_512kE2P::setValidationMenuKbdBacklight(bool value)
{
    isVorlow() ? setMenuFlag3(menuKbdBacklightVorlow, value) : setExtMenuFlag1(extKbdBacklight, value);
}

bool Tvorlo_512kE2P::validationMenuTechGPS()
{
    // On modeVorlow models the answer is false whatever the base layout holds at that bit.
    return !isVorlow() && TVorloE2P::validationMenuTechGPS();
}
void Tvorlo_512kE2P::setValidationMenuTechGPS(bool value)
{
    // The call is silently dropped on modeVorlow models, so a caller that needs to know must read
    // the value back.
    if (!isVorlow())
        TVorloE2P::setValidationMenuTechGPS(value);
}

// The model test comes first, so a leftover bit on a model without this menu is not reported as
// enabled.
bool Tvorlo_512kE2P::validationMenuTechPOCSAG() { return hasMenuTechPOCSAG() && getMenuFlag3(menuTechPocsag); }
void Tvorlo_512kE2P::setValidationMenuTechPOCSAG(bool value)
{
    // initVeskProperties calls this without checking the model and relies on this test.
    if (hasMenuTechPOCSAG())
        setMenuFlag3(menuTechPocsag, value);
}

bool Tvorlo_512kE2P::validationMenuTorche() { return hasMenuTorche() && getMenuFlag4(menuTorche); }
void Tvorlo_512kE2P::setValidationMenuTorche(bool value)
{
    // Also called without a check by the Vesk defaults; models without the menu keep their byte
    // unchanged.
    if (hasMenuTorche())
        setMenuFlag4(menuTorche, value);
}

// Controls the menu entry. The rotation itself is a separate option, see autoRotationDisplay.
bool Tvorlo_512kE2P::validationMenuAutorotate() { return isVesk() && getMenuFlag2(menuAutorotate); }
void Tvorlo_512kE2P::setValidationMenuAutorotate(bool value)
{
    if (isVesk())
        setMenuFlag2(menuAutorotate, value);
}

bool Tvorlo_512kE2P::validationMenuFastGroupMonitoring()
{
    // The model set is tested before the family, because both families contain places for this bit
    // and only some models use them.
    if (!inModels(fastGroupModels))
        return false;
    return isVorlow() ? getMenuFlag3(menuFastGroupVorlow) : getExtMenuFlag1(extFastGroup);
}
void Tvorlo_512kE2P::setValidationMenuFastGroupMonitoring(bool value)
{
    if (!inModels(fastGroupModels))
        return;
    // Menu byte +2 bit 4 or extended byte +0 bit 64, the same choice as in the getter.
    isVorlow() ? setMenuFlag3(menuFastGroupVorlow, value) : setExtMenuFlag1(extFastGroup, value);
}

bool Tvorlo_512kE2P::validationMenuVolume()
{
    if (!hasVolMenu())
        return false;
    // Menu byte +0 bit 2 on modeVorlow models, extended byte +0 bit 1 on the others. Here the bit
    // number differs as well as the byte.
    return isVorlow() ? getMenuFlag1(menuVolumeVorlow) : getExtMenuFlag1(extVolume);
}
void Tvorlo_512kE2P::setValidationMenuVolume(bool value)
{
    if (!hasVolMenu())
        return;
    isVorlow() ? setMenuFlag1(menuVolumeVorlow, value) : setExtMenuFlag1(extVolume, value);
}

// Exists on one model only; elsewhere the bit reads as false and is not written.
bool Tvorlo_512kE2P::validationMenuUnreadMsg() { return modelNo() == SMVorloVeskFAS && getMenuFlag3(menuUnreadMsg); }
void Tvorlo_512kE2P::setValidationMenuUnreadMsg(bool value)
{
    if (modelNo() == SMVorloVeskFAS)
        setMenuFlag3(menuUnreadMsg, value);
}

bool Tvorlo_512kE2P::validationMenuOutOfRange()
{
    return inModels(outOfRangeMenuModels) && getExtMenuFlag1(extOutOfRange);
}
void Tvorlo_512kE2P::setValidationMenuOutOfRange(bool value)
{
    // fixRelayVersion calls this for modeVorlow models outside the Vesk set; those without the
    // menu are filtered out here.
    if (inModels(outOfRangeMenuModels))
        setExtMenuFlag1(extOutOfRange, value);
}

bool Tvorlo_512kE2P::validationChoixVibreur() { return !isVesk() && TVorloE2P::validationChoixVibreur(); }
void Tvorlo_512kE2P::setValidationChoixVibreur(bool value)
{
    // storeDefaultIdentities calls this for every model it handles, and the Vesk ones are left
    // unchanged here.
    if (!isVesk())
        TVorloE2P::setValidationChoixVibreur(value);
}

// --- POCSAG receiver bits -------------------------------------------------------------

bool Tvorlo_512kE2P::POCSAG_BCH1errorNetwork()
{
    // The setting has three homes: the Vesk option byte (bit 2), and second option byte +0 with
    // bit 1 on modeVorlow models or bit 16 on the others. fixDeleteLengths clears the last two
    // when it first initialises its area.
    if (!inModels(bch1StoredModels))
        return false;
    if (isVesk())
        return getE2PMask(M::VeskOptions, optBch1);
    return getOptions2Flag1(isVorlow() ? o2Bch1Vorlow : o2Bch1Vorlo3);
}
void Tvorlo_512kE2P::setPOCSAG_BCH1errorNetwork(bool value)
{
    // Tested before the model set, so the bit is cleared whether or not this model belongs to the
    // set, and the requested value is ignored.
    if (modelNo() == SMVorlo3G_GSM) {
        setOptions2Flag1(o2Bch1Vorlo3, false);  // this network has no single-error mode
        return;
    }
    if (!inModels(bch1StoredModels))
        return;
    if (isVesk())
        setE2PMask(M::VeskOptions, optBch1, value);
    else
        setOptions2Flag1(isVorlow() ? o2Bch1Vorlow : o2Bch1Vorlo3, value);
}

bool Tvorlo_512kE2P::CH_POCSAG()
{
    return inModels(swissPocsagModels) && getE2PMask(pocsagReceiverByte, atxChPocsagMask);
}
void Tvorlo_512kE2P::setCH_POCSAG(bool value)
{
    // Unlike most setters here, this one writes on other models too: value is combined with the
    // model test, so their bit is forced to 0.
    setE2PMask(pocsagReceiverByte, atxChPocsagMask, inModels(swissPocsagModels) && value);
}

// --- Second option flags -----------------------------------------------------------------

bool Tvorlo_512kE2P::AffGPRSoperator() { return !isVorlow() && getOptions2Flag1(o2GprsOperator); }
// A modeVorlow model ignores the call, which leaves the bit to whatever use that family has for
// it.
void Tvorlo_512kE2P::setAffGPRSoperator(bool value)
{
    if (!isVorlow())
        setOptions2Flag1(o2GprsOperator, value);
}

bool Tvorlo_512kE2P::AffGPRSoperatorAsUserName()
{
    // A bit separate from AffGPRSoperator; neither setter changes the other's value.
    return !isVorlow() && getOptions2Flag1(o2GprsOperatorAsUser);
}
void Tvorlo_512kE2P::setAffGPRSoperatorAsUserName(bool value)
{
    if (!isVorlow())
        setOptions2Flag1(o2GprsOperatorAsUser, value);
}

// Stored inverted: a clear bit shows the message vector.
bool Tvorlo_512kE2P::viewMessageVector() { return is3G() && !getOptions2Flag1(o2MessageVectorHidden); }
void Tvorlo_512kE2P::setViewMessageVector(bool value)
{
    // The value is negated on writing to match the getter. A zeroed flag byte therefore means that
    // the vector is shown.
    if (is3G())
        setOptions2Flag1(o2MessageVectorHidden, !value);
}

bool Tvorlo_512kE2P::permanentGPS() { return isNetwork() && getOptions2Flag1(o2PermanentGps); }
void Tvorlo_512kE2P::setPermanentGPS(bool value)
{
    if (isNetwork())
        setOptions2Flag1(o2PermanentGps, value);
}

bool Tvorlo_512kE2P::stopRepeatSOSbyMsg() { return hasStopRepeatSOSbyMsg() && getOptions2Flag1(o2StopRepeatSos); }
void Tvorlo_512kE2P::setStopRepeatSOSbyMsg(bool value)
{
    if (hasStopRepeatSOSbyMsg())
        setOptions2Flag1(o2StopRepeatSos, value);
}

bool Tvorlo_512kE2P::ACK_PocsagAutowithRSSI() { return isNetwork() && getOptions2Flag1(o2AckWithRssi); }
void Tvorlo_512kE2P::setACK_PocsagAutowithRSSI(bool value)
{
    // Signal strength and message text use separate bits, so they can be requested together in the
    // automatic acknowledgement.
    if (isNetwork())
        setOptions2Flag1(o2AckWithRssi, value);
}

bool Tvorlo_512kE2P::ACK_PocsagAutowithMSG() { return isNetwork() && getOptions2Flag1(o2AckWithMsg); }
void Tvorlo_512kE2P::setACK_PocsagAutowithMSG(bool value)
{
    if (isNetwork())
        setOptions2Flag1(o2AckWithMsg, value);
}

bool Tvorlo_512kE2P::GprsChapAuth() { return is3G() && getOptions2Flag2(o2ChapAuth); }
void Tvorlo_512kE2P::setGprsChapAuth(bool value)
{
    // Models outside the 3G set read false, and their bit is not written.
    if (is3G())
        setOptions2Flag2(o2ChapAuth, value);
}

bool Tvorlo_512kE2P::rejectUnknownSMS() { return hasPhoneBook() && getOptions2Flag2(o2RejectUnknownSms); }
void Tvorlo_512kE2P::setRejectUnknownSMS(bool value)
{
    // The filter depends on the phone book, so models without one ignore the call.
    if (hasPhoneBook())
        setOptions2Flag2(o2RejectUnknownSms, value);
}

bool Tvorlo_512kE2P::affSmsSenderAtEnd() { return canAffSmsSender() && getOptions2Flag2(o2SenderAtEnd); }
void Tvorlo_512kE2P::setAffSmsSenderAtEnd(bool value)
{
    // Writes bit 4 alone. Bit 8, which distinguishes the start position, is left as it was.
    if (canAffSmsSender())
        setOptions2Flag2(o2SenderAtEnd, value);
}

// Both bits 4 and 8 set: the sender is shown before the message.
bool Tvorlo_512kE2P::affSmsSenderAtStart() { return canAffSmsSender() && getOptions2Flag2(o2SenderAtStart); }
void Tvorlo_512kE2P::setAffSmsSenderAtStart(bool value)
{
    // Writes both bits at once, so this call also changes what affSmsSenderAtEnd reads.
    if (canAffSmsSender())
        setOptions2Flag2(o2SenderAtStart, value);
}

bool Tvorlo_512kE2P::noSoundOutOfRange()
{
    // Sound and vibrator are silenced by separate bits under the same model test, so one can stay
    // active without the other.
    return hasQuietOutOfRangePossibility() && getOptions2Flag2(o2NoSoundOutOfRange);
}
void Tvorlo_512kE2P::setNoSoundOutOfRange(bool value)
{
    if (hasQuietOutOfRangePossibility())
        setOptions2Flag2(o2NoSoundOutOfRange, value);
}

bool Tvorlo_512kE2P::noVibratorOutOfRange()
{
    return hasQuietOutOfRangePossibility() && getOptions2Flag2(o2NoVibratorOutOfRange);
}
void Tvorlo_512kE2P::setNoVibratorOutOfRange(bool value)
{
    if (hasQuietOutOfRangePossibility())
        setOptions2Flag2(o2NoVibratorOutOfRange, value);
}

bool Tvorlo_512kE2P::AffGPSposition() { return !isVorlow() && getOptions2Flag3(o2GpsPosition); }
void Tvorlo_512kE2P::setAffGPSposition(bool value)
{
    // The version ladder clears this bit by address, without passing through this model test.
    if (!isVorlow())
        setOptions2Flag3(o2GpsPosition, value);
}

bool Tvorlo_512kE2P::cradleLedFixedLight()
{
    return hasCradleFixedLightOPtion() && getOptions2Flag3(o2CradleFixedLight);
}
void Tvorlo_512kE2P::setCradleLedFixedLight(bool value)
{
    // The ladder clears the same bit for data versions below 4 and sets the light time to 3 along
    // with it.
    if (hasCradleFixedLightOPtion())
        setOptions2Flag3(o2CradleFixedLight, value);
}

bool Tvorlo_512kE2P::forcedProfile() { return isNetwork() && getOptions2Flag3(o2ForcedProfile); }
void Tvorlo_512kE2P::setForcedProfile(bool value)
{
    // Data versions below 5 have this bit and noPocsagOTA switched off by the ladder through these
    // setters.
    if (isNetwork())
        setOptions2Flag3(o2ForcedProfile, value);
}

bool Tvorlo_512kE2P::noPocsagOTA() { return isNetwork() && getOptions2Flag3(o2NoPocsagOta); }
void Tvorlo_512kE2P::setNoPocsagOTA(bool value)
{
    if (isNetwork())
        setOptions2Flag3(o2NoPocsagOta, value);
}

bool Tvorlo_512kE2P::NackWhenIdtDisabledByProfile()
{
    return isNetwork() && getOptions2Flag3(o2NackWhenDisabled);
}
void Tvorlo_512kE2P::setNackWhenIdtDisabledByProfile(bool value)
{
    // The ladder switches this off for data versions below 8, so an upgraded image starts without
    // these negative replies.
    if (isNetwork())
        setOptions2Flag3(o2NackWhenDisabled, value);
}

bool Tvorlo_512kE2P::ACKwithRxIdt() { return isNetwork() && getOptions2Flag3(o2AckWithRxIdt); }
void Tvorlo_512kE2P::setACKwithRxIdt(bool value)
{
    // clearAckIdentities turns this off together with the identity index and flag of the first
    // twelve profiles.
    if (isNetwork())
        setOptions2Flag3(o2AckWithRxIdt, value);
}

// --- Vesk flag byte (4520) and option byte (19919) -----------------------------------

bool Tvorlo_512kE2P::TXmsgInhibition()
{
    // Needs both the general capability and membership of the set for this layout. The setter
    // applies the same pair, so read and write agree.
    return hasTXMsgInhib() && inModels(txInhibition512kModels) && getE2PMask(M::VeskFlags, veskTxInhibition);
}
void Tvorlo_512kE2P::setTXmsgInhibition(bool value)
{
    if (hasTXMsgInhib() && inModels(txInhibition512kModels))
        setE2PMask(M::VeskFlags, veskTxInhibition, value);
}

// Read on every Vesk model, written only on models 12 and 16.
bool Tvorlo_512kE2P::vibreurPreAlertPTI()
{
    return hasPersoVibreurPreAlertPTI() && isVesk() && getE2PMask(M::VeskFlags, veskPreAlertVibrator);
}
void Tvorlo_512kE2P::setVibreurPreAlertPTI(bool value)
{
    // fixVeskAlarmAreas passes false here for the Vesk models in general; the write happens only
    // on models of the set.
    if (hasPersoVibreurPreAlertPTI() && inModels(txInhibition512kModels))
        setE2PMask(M::VeskFlags, veskPreAlertVibrator, value);
}

bool Tvorlo_512kE2P::outOfRangeTextEnabled() { return isVesk() && getE2PMask(M::VeskOptions, optOutOfRangeText); }
void Tvorlo_512kE2P::setOutOfRangeTextEnabled(bool value)
{
    // initVeskOptions clears the word that holds this bit, so the text is off until it is enabled.
    if (isVesk())
        setE2PMask(M::VeskOptions, optOutOfRangeText, value);
}

bool Tvorlo_512kE2P::PTI_menuNotVisible()
{
    // The bit means hidden. Models whose menu cannot be hidden answer false whatever is stored.
    return isVesk() && !PTI_menuAllwaysVisible() && getE2PMask(M::VeskOptions, optPtiMenuHidden);
}
void Tvorlo_512kE2P::setPTI_menuNotVisible(bool value)
{
    // The same two tests as in the getter, so a model with a fixed menu does not store a hidden
    // state that it would not report.
    if (isVesk() && !PTI_menuAllwaysVisible())
        setE2PMask(M::VeskOptions, optPtiMenuHidden, value);
}

bool Tvorlo_512kE2P::PocsagACKwithMsg() { return isVesk() && getE2PMask(M::VeskOptions, optAckWithMsg); }
void Tvorlo_512kE2P::setPocsagACKwithMsg(bool value)
{
    if (isVesk())
        setE2PMask(M::VeskOptions, optAckWithMsg, value);
}

bool Tvorlo_512kE2P::ACKautoRand()
{
    // The capability test alone decides here, for reading and writing alike.
    return hasACKautoRandPossibility() && getE2PMask(M::VeskOptions, optAckAutoRand);
}
void Tvorlo_512kE2P::setACKautoRand(bool value)
{
    if (hasACKautoRandPossibility())
        setE2PMask(M::VeskOptions, optAckAutoRand, value);
}

bool Tvorlo_512kE2P::TXpocsagWithUserName()
{
    return hasUserNameInTXPOCSGAGpossibility() && isVesk() && getE2PMask(M::VeskOptions, optTxWithUserName);
}
void Tvorlo_512kE2P::setTXpocsagWithUserName(bool value)
{
    // The user name must be possible in transmissions and the model must be a Vesk one; otherwise
    // the option byte is not touched.
    if (hasUserNameInTXPOCSGAGpossibility() && isVesk())
        setE2PMask(M::VeskOptions, optTxWithUserName, value);
}

bool Tvorlo_512kE2P::delAllMsgByCradleOff()
{
    return isVesk() && getE2PMask(M::VeskOptions, optDelAllByCradleOff);
}
void Tvorlo_512kE2P::setDelAllMsgByCradleOff(bool value)
{
    // Other models return without writing, because the option byte belongs to the Vesk layout.
    if (isVesk())
        setE2PMask(M::VeskOptions, optDelAllByCradleOff, value);
}

// --- Option flags of the Vesk models -------------------------------------------------

bool Tvorlo_512kE2P::NoSOundOnCradle() { return isVesk() && getOptionsFlag3(optNoSoundOnCradle); }
void Tvorlo_512kE2P::setNoSOundOnCradle(bool value)
{
    // Goes through the option-flag family at +2, so a derived layout can relocate the byte without
    // changing this method.
    if (isVesk())
        setOptionsFlag3(optNoSoundOnCradle, value);
}

bool Tvorlo_512kE2P::autoRotationDisplay() { return isVesk() && getOptionsFlag3(optAutoRotation); }
void Tvorlo_512kE2P::setAutoRotationDisplay(bool value)
{
    // initVeskProperties sets this to true, so a new Vesk image starts with rotation on.
    if (isVesk())
        setOptionsFlag3(optAutoRotation, value);
}

// The option-flag model rules do not apply to this bit: it is tested directly.
bool Tvorlo_512kE2P::viewRSSIonMsg() { return isVesk() && getE2PMask(getOptionsFlagsAdr(), optViewRssi); }
// forceModel25Settings uses this to switch the display off at each run of setFixedBytes, so on
// that model a stored true does not last.
void Tvorlo_512kE2P::setViewRSSIonMsg(bool value)
{
    // Uses the same address and mask as the getter. Going through the flag family here would apply
    // model rules that the getter bypasses.
    if (isVesk())
        setE2PMask(getOptionsFlagsAdr(), optViewRssi, value);
}
