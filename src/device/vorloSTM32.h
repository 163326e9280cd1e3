// Memory image of the STM32 pagers (models 24, 28, 29, 32, 33), derived
// from the 512k layout.
//
// Memory map of what the core of this layout changes:
//   0..6          mark "1.0.0.0" (24, 28, 32), "2.0.0.0" (29); model 33
//                 writes none
//   29            user name
//   51..54        general-parameter flags      55..58  menu-validation flags
//   67..72        clock (year .. time offset); model 33: 1016..1020, offset 72
//   2671..2674    option flags (no second option flags)
//   4803          first identity (128 identities)
//   11504..11507  extended menu-validation flags
//   19228         time-zone minutes of model 29; 25385 of model 24
// 26,240 bytes in 205 pages of 128 bytes (model 33: 7,680 bytes, 60 pages).
// Word 4507 is an ordinary word here.
#pragma once

#include "device/vorloATXMega.h"

class TvorloVeskIotSTM32_1024kE2P : public Tvorlo_512kE2P {
public:
    TvorloVeskIotSTM32_1024kE2P() = default;

    bool isNotCompatibleATMegaEEPROM() const override;
    bool hasInhibitDoublonByte() const override;
    quint16 getE2PWord(E2PAddress adr) const override;
    void setE2PWord(E2PAddress adr, quint16 value) override;

    E2PAddress getParamsFlagsAdr() const override;
    E2PAddress getOptionsFlagsAdr() const override;
    E2PAddress getOptions2FlagsAdr() const override;
    E2PAddress getMenuFlagsAdr() const override;
    E2PAddress getExtMenuFlagsAdr() const override;
    E2PAddress getAN_ADR() const override;
    E2PAddress getMOIS_ADR() const override;
    E2PAddress getJOUR_ADR() const override;
    E2PAddress getHOUR_ADR() const override;
    E2PAddress getMINUTES_ADR() const override;
    E2PAddress getHDECAL_ADR() const override;

    int E2P_size() const override;
    bool isE2PSTM32() const override;
    int E2P_NbrePages() const override;
    int screenPINSize() const override;
    int nbreItemsAffStatus() const override;
    int getAPNlen() const override;
    int getAPNUserLen() const override;
    int getAPNPasswordLen() const override;
    int nbreIdentites() const override;
    int nbrePredefMsg() const override;
    int nbreProfiles() const override;
    bool hasLoraParams() const override;
    int phoneBookEntriesNbr() const override;
    E2PAddress getFirstIdentAdr() const override;
    E2PAddress getUserNameAdr() const override;
    E2PAddress getTimeZoneMnAdr() const override;

    bool canAffSmsSender() const override;
    bool hasQuietOutOfRangePossibility() const override;
    bool hasTempoReportACKAuto() const override;
    bool PTI_menuAllwaysVisible() const override;
    bool hasChSpacing() const override;
    bool hasCustoSysSurveyRXmsg() const override;
    bool hasNewOutOfRangeSignal() const override;
    bool hasDispoTimeWindow() const override;
    bool hasVolMenu() const override;
    bool hasCaseSensitiveTextFilters() const override;
    bool hasTimeZone() const override;
    bool hasCradleFixedLightOPtion() const override;
    bool hasACKautoRandPossibility() const override;
    bool hasUserNameInTXPOCSGAGpossibility() const override;
    bool hasTechnicalPassWord() const override;
    bool hasTxPOCSAG_Npagers() const override;
    bool hasIoTmsgWithVectors() const override;

protected:
    QByteArray layoutMark() const override;
};
