// Memory image of the WPF-AS pager (model 17), derived from the 512k layout.
//
// Memory map of what the core of this layout changes:
//   0..6          mark "VWFA1.0"
//   49..52        general-parameter flags      53..56  menu-validation flags
//   65..70        clock (year, month, day, hour, minutes, time offset)
//   746..749      option flags (no second option flags)
//   3312          first identity (16 identities, one sub-address each)
//   4264..4267    extended menu-validation flags
//   4498          time-zone minutes
// 6,656 bytes in 52 pages of 128 bytes.
#pragma once

#include "device/vorloATXMega.h"

class TvorloWFAS_512kE2P : public Tvorlo_512kE2P {
public:
    TvorloWFAS_512kE2P() = default;

    bool isNotCompatibleATMegaEEPROM() const override;
    bool hasInhibitDoublonByte() const override;

    E2PAddress getOptionsFlagsAdr() const override;
    E2PAddress getOptions2FlagsAdr() const override;
    E2PAddress getExtMenuFlagsAdr() const override;
    E2PAddress getAN_ADR() const override;
    E2PAddress getMOIS_ADR() const override;
    E2PAddress getJOUR_ADR() const override;
    E2PAddress getHOUR_ADR() const override;
    E2PAddress getMINUTES_ADR() const override;
    E2PAddress getHDECAL_ADR() const override;

    int E2P_size() const override;
    int E2P_NbrePages() const override;
    int identNameSize() const override;
    int nbreSsAdresses() const override;
    int nbreItemsMenuDispo() const override;
    int nbreItemsMenuACK() const override;
    int nbreItemsAffStatus() const override;
    int nbrePredefTXMsg() const override;
    int getAPNlen() const override;
    int getAPNUserLen() const override;
    int getAPNPasswordLen() const override;
    int nbreIdentites() const override;
    int nbrePredefMsg() const override;
    int nbreProfiles() const override;
    int phoneBookEntriesNbr() const override;
    E2PAddress getFirstIdentAdr() const override;
    E2PAddress getTimeZoneMnAdr() const override;

    bool canAffSmsSender() const override;
    bool hasQuietOutOfRangePossibility() const override;
    bool hasTempoReportACKAuto() const override;
    bool PTI_menuAllwaysVisible() const override;
    bool hasPersoGermanOTA() const override;
    bool hasCustoSysSurveyRXmsg() const override;
    bool hasNewOutOfRangeSignal() const override;
    bool hasDispoTimeWindow() const override;
    bool hasVolMenu() const override;
    bool hasCaseSensitiveTextFilters() const override;
    bool hasTimeZone() const override;
    bool hasCradleFixedLightOPtion() const override;

protected:
    QByteArray layoutMark() const override;
};
