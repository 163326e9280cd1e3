// Memory image of the ATXMega pagers (the 512k layout): models 4, 5, 7 to
// 13, 15, 16, 20 to 23, 25, 26, 27, 30, 31.
//
// Memory map of what the core of this layout changes from the base layout
// (the parameters' own areas are documented with their accessors):
//   0..6          mark "V5121.0" (outside Vesk), "V5121.1" (Vesk), "VEFA1.0"
//                 (model 25)
//   49..52        general-parameter flags      53..56  menu-validation flags
//   4503..4506    option flags
//   7304          first identity (address words of up to 128 identities)
//   14005..14008  extended menu-validation flags
//   17236..17239  second option flags
//   17246         time-zone minutes of models 4, 5, 13, 21, 22, 23
//   17248         phone book (network models)
//   17629         SOS key hold time (network models)
//   17631         time-zone minutes of the other models with minutes
//   20086         time-zone minutes of the Vesk models
// 21,760 bytes (20,224 on the Vesk models) in 170 pages of 128 bytes.
#pragma once

#include "device/vorlo.h"

class Tvorlo_512kE2P : public TVorloE2P {
public:
    Tvorlo_512kE2P() = default;

    E2PAddress getOptions2FlagsAdr() const override;
    E2PAddress getExtMenuFlagsAdr() const override;
    bool getExtMenuFlag1(quint8 mask) const override;
    void setExtMenuFlag1(quint8 mask, bool value) override;
    bool getExtMenuFlag2(quint8 mask) const override;
    void setExtMenuFlag2(quint8 mask, bool value) override;
    bool getExtMenuFlag3(quint8 mask) const override;
    void setExtMenuFlag3(quint8 mask, bool value) override;
    bool getExtMenuFlag4(quint8 mask) const override;
    void setExtMenuFlag4(quint8 mask, bool value) override;

    int E2P_size() const override;
    int E2P_NbrePages() const override;
    int identNameSize() const override;
    int nbreItemsMenuDispo() const override;
    int nbreItemsAffStatus() const override;
    int lgMsgPredef() const override;
    TBacklightCdes getBacklightCdes() const override;
    int getAPNlen() const override;
    int getAPNUserLen() const override;
    int getAPNPasswordLen() const override;
    int nbreIdentites() const override;
    int nbrePredefMsg() const override;
    int nbreProfiles() const override;
    int phoneBookEntriesNbr() const override;
    E2PAddress getPhoneBookAdr() const override;
    int getPhoneBookEntryNameSize() const override;
    E2PAddress getFirstIdentAdr() const override;
    E2PAddress getProgrammableSosKbdTimeAdr() const override;
    E2PAddress getTimeZoneMnAdr() const override;

    bool canAffSmsSender() const override;
    bool hasQuietOutOfRangePossibility() const override;
    TExtendedProfileParams TProfileFlagsToTExtendedProfileParams(quint8 flags) const override;
    quint8 TExtendedProfileParamsToTProfileFlags(const TExtendedProfileParams &params) const override;
    bool hasNewOutOfRangeSignal() const override;
    bool hasDispoTimeWindow() const override;
    bool hasVolMenu() const override;
    bool hasCaseSensitiveTextFilters() const override;
    bool hasTimeZone() const override;
    bool hasCradleFixedLightOPtion() const override;
    bool hasComplexSysSurvey() const override;
    bool hasACKautoRandPossibility() const override;
    bool hasUserNameInTXPOCSGAGpossibility() const override;
    bool hasTechnicalPassWord() const override;
    bool isDebugGPRSenabled() override;
    void clearDebugGPRS() override;

protected:
    QByteArray layoutMark() const override;
};
