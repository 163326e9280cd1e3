/*
 * Decides which page each slot of the shell holds for a device model, and finds the check that
 * fits a given page. TpageTableInputs::current gathers the model, its options and the feature
 * flags, and the small condition functions read nothing but those inputs. pageCatalog ties the
 * conditions to factories, checks and placement steps. pageTableLines walks that list in order and
 * keeps the first match for a slot, while runCatalogCheck walks the same list until a line gives a
 * verdict. The list is built once and then stays fixed, so the table can hold plain pointers into
 * it.
 */
#include "pageCatalog.h"

#include "gridShellPage.h"

#include "device/vorlo.h"
#include "pages/alarm/IoTAckFrame.h"
#include "pages/alarm/IoTBatteryAndCradleFrame.h"
#include "pages/alarm/IoTMsgTXFrame.h"
#include "pages/alarm/IoTStatusFrame.h"
#include "pages/alarm/IoTOnOffFrame.h"
#include "pages/alarm/IotPTIGridFrame.h"
#include "pages/alarm/IotSosFrame.h"
#include "pages/alarm/OutOfRangeGridFrame.h"
#include "pages/alarm/PTIGridFrame.h"
#include "pages/alarm/butKeysFrame.h"
#include "pages/alarm/disabledPagerFrame.h"
#include "pages/alarm/OtaFunctionsFrame.h"
#include "pages/general/configGenGridFrame.h"
#include "pages/general/displayGridFrame.h"
#include "pages/general/enabledMenusGridFrame.h"
#include "pages/general/modeSignalCradleFrame.h"
#include "pages/general/musicGridFrame.h"
#include "pages/general/quilmarParams.h"
#include "pages/general/serialTransmissionGridFrame.h"
#include "pages/identity/AS_identsGridFrame.h"
#include "pages/identity/IoTidentsFrame.h"
#include "pages/identity/OrvaneFrame.h"
#include "pages/identity/filtersGridFrame.h"
#include "pages/identity/identsGridFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "pages/network/GPRSGridFrame.h"
#include "pages/network/TXmessagesGridFrame.h"
#include "pages/network/dispoGridFrame.h"
#include "pages/network/gpsGridFrame.h"
#include "pages/network/ackOpGridFrame.h"
#include "pages/network/beacons.h"
#include "pages/network/msgPredefGridFrame.h"
#include "pages/network/phoneBookFrame.h"
#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/VeskIOTPocsagParamGenFrame.h"
#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/radio/TXVeskParamGenFrame.h"
#include "pages/radio/TXVeskSOS_PTIFrame.h"
#include "pages/radio/veskAckGridFrame.h"
#include "pages/radio/veskStatusGridFrame.h"
#include "pages/radio/bluetoothFrame.h"
#include "pages/radio/kbdGridFrame.h"
#include "pages/radio/loraFrame.h"
#include "pages/radio/veskSignalingModesGridFrame.h"
#include "services/plugins.h"
#include "services/shellUtils.h"
#include "services/switches.h"

// The pages' headers (one line each, beside its catalog line's factory).

TpageTableInputs TpageTableInputs::current(const TVorloE2P &image)
{
    // The inputs borrow the image by address, so they must not be used after the image is gone.
    // The options and flags are copied, so a later change of a switch needs a new call.
    TpageTableInputs inputs;
    inputs.model = image.softMode();
    inputs.image = &image;
    // A model outside the table keeps the default-constructed options; indexing modesOptions with
    // it would read past the end.
    if (inputs.model < softModeCount)
        inputs.options = modesOptions[inputs.model];
    inputs.frenchFiremen = globalOptions[goFrenchFiremen];
    inputs.quilmarOk = ::QuilmarOk();
    // The leading :: is needed: inside this static member function the plain name would find the
    // data member of the same name, not the free function.
    inputs.specialGermanOTA = ::specialGermanOTA();
    inputs.sysSurveyRXmsg = hasSysSurveyRXmsg(image, true);
    return inputs;
}

namespace {

using In = TpageTableInputs;

bool in(TSoftModeSet set, const In &i) { return inSoftModeSet(set, i.model); }
bool not33(const In &i) { return i.model != SMVorloButton; }
bool iot(const In &i) { return in(iotModels, i); }
bool vesk(const In &i) { return isVeskModel(i.model); }
// The model indexes a per-model table, so it must be below softModeCount. pageTableLines returns
// before asking a condition when it is not; another caller has to make the same test.
bool vorlo3Family(const In &i) { return softModeE2PModes[i.model] == modeVorlo3; }
// Inputs without an image count as having no vectors, so the pages that need vectors are left out
// and the ones that exclude them stay possible.
bool ioTVectors(const In &i) { return i.image && i.image->hasIoTmsgWithVectors(); }
bool sigfoxModel(const In &i) { return in(sigfoxModels, i); }
// The POCSAG transmitter pages.
bool transmitter(const In &i) { return vesk(i) && !isFlexModel(i.model) && !i.options.noVeskTX; }
// noVeskTX governs more than the POCSAG transmitter: through this condition it also empties slots
// 33 to 37 and 39 to 41 on the IoT models.
bool iotEvents(const In &i) { return iot(i) && !i.options.noVeskTX; }
// Shared by the predefined messages page (slot 43) and, through filtersPage, the text filters page
// (slot 44), so a change here moves both.
bool predefMessages(const In &i) { return softModeCPUs[i.model] != CPU_ATMega && not33(i); }

// Conditions of the catalog's lines.
bool never(const In &) { return false; }
// Exact complement of iotIdentsPage except for the button model, which gets neither, so the two
// lines of slot 0 can never both hold.
bool identsPage(const In &i) { return not33(i) && !in(iotIdentModels, i); }
bool iotIdentsPage(const In &i) { return in(iotIdentModels, i); }
// Excludes the button model, whose slot 3 belongs to buttonKeysPage; the two conditions never hold
// together.
bool keysPage(const In &i) { return vesk(i) && not33(i); }
bool buttonKeysPage(const In &i) { return i.model == SMVorloButton; }
bool signalingModesPage(const In &i) { return vesk(i) && not33(i); }
bool cradlePage(const In &i) { return in(cradleSignallingModels, i) && !i.options.noCradleSignalMode; }
bool retransPage(const In &i) { return not33(i) && !i.options.noRetrans; }
bool musicPage(const In &i) { return not33(i) && !i.options.noUserMusics; }
// Slot 9 is for models outside the IoT set and slot 23 for those inside it, so the out-of-range
// page, which is a single object, is never asked to sit in two slots at once.
bool outOfRangeWithSystemRows(const In &i) { return !iot(i) && i.model != SMVorlo3G_GSM; }
// Models of otaModels get the page unconditionally; those found only in germanOtaModels need the
// plug-in flag as well.
bool otaPage(const In &i) { return in(otaModels, i) || (in(germanOtaModels, i) && i.specialGermanOTA); }
bool disabledPagerPage(const In &i) { return iot(i) && not33(i); }
// The lone-worker page has a twin for IoT models in slot 37, iotPtiPage. Both give way to the same
// noPTI option and to the French firemen switch, so keep the two in step.
bool ptiPage(const In &i) { return !iot(i) && !i.options.noPTI && !i.frenchFiremen; }
bool gpsPage(const In &i) { return not33(i) && !i.options.noGPS; }
// The image is tested before it is asked, so inputs built without one simply leave the slot empty.
bool phoneBookPage(const In &i) { return vorlo3Family(i) && i.image && i.image->hasPhoneBook(); }
bool sentMessagesPage(const In &i) { return vorlo3Family(i) && !i.options.noGPRSsendMessages; }
bool iotPocsagPage(const In &i) { return iot(i) && !i.options.noPocsag; }
bool outOfRangeWithoutSystemRows(const In &i) { return iot(i) && not33(i) && !i.options.noPocsag; }
bool sysSurveyPage(const In &i) { return iot(i) && !i.options.noPocsag && i.sysSurveyRXmsg; }
bool iotTransmitterPage(const In &i)
{
    // The vectors choose between two sets of transmitter pages. With them slot 25 can be filled
    // and slots 26 to 30 stay empty; without them it is the reverse.
    return transmitter(i) && !sigfoxModel(i) && ioTVectors(i) && !i.options.noPocsag;
}
// Narrower than transmitterPage by the Sigfox test: a Sigfox transmitter model without vectors
// gets slots 27 to 30 but no recipients page in slot 26.
bool recipientsPage(const In &i) { return transmitter(i) && !sigfoxModel(i) && !ioTVectors(i); }
bool transmitterPage(const In &i) { return transmitter(i) && !ioTVectors(i); }
bool loraPage(const In &i) { return in(loraModels, i) && !i.options.noLora; }
bool iotListPage(const In &i) { return iotEvents(i) && not33(i); }
bool iotPtiPage(const In &i) { return iotEvents(i) && !i.options.noPTI && !i.frenchFiremen; }
bool quilmarPage(const In &i) { return i.model == SMVorloIOT && !i.options.noVeskTX && i.quilmarOk; }
bool beaconsPage(const In &i) { return iotEvents(i) && !i.options.noBluetooth; }
// Needs at least one profile in the image: a count of 0 leaves slot 42 empty even when the options
// allow the page.
bool profilesPage(const In &i) { return not33(i) && i.image && i.image->nbreProfiles() > 0 && !i.options.noProfiles; }
bool filtersPage(const In &i)
{
    return predefMessages(i) && i.image && i.image->TextFiltersNbr() > 0 && !i.options.noTextFilters;
}

} // namespace

// The lines are built on the first call and shared by later ones. When two lines have the same
// slot, their order is their priority, so a new line for an occupied slot must go before or after
// the old one on purpose.
const std::vector<TpageCatalogLine> &pageCatalog()
{
    using Call = TpageCheckCall;
    // Both identities pages check the image's identities.
    const TpageCheck identitiesCheck = pageCheck<TidentsGridFrame>([](TidentsGridFrame &p, const Call &) {
        // With no current image there is nothing to find wrong, so the check passes instead of
        // dereferencing null.
        TVorloE2P *image = p.host().currentImage();
        return !image || TidentsGridFrame::identitiesValid(*image);
    });
    // The profiles' check of the image; asked by a page whose settings the
    // profiles' frequencies depend on (their band), the page re-marks its
    // frequency cells instead, with no verdict (a page not made yet has no
    // cells to mark).
    static const TpageCheck profilesCheck = [](TshellPage &page, const Call &call) -> std::optional<bool> {
        // No sender means a real verdict is wanted, and it comes from imageOk on the image. This
        // path does not need the page's widget to have been made.
        if (!call.sender)
            return imageCheck(TprofilesParamsGridFrame::imageOk)(page, call);
        // madeWidget() is asked first so that a page not made yet is left alone.
        if (auto *profiles = page.madeWidget() ? gridPageAs<TprofilesParamsGridFrame>(&page) : nullptr)
            profiles->testFRXProfiles();
        // The asking page gets true whatever testFRXProfiles found, so a bad profile frequency
        // cannot make that other page fail its own check.
        return true;
    };
    // The out-of-range page shows the system-monitoring rows in slot 9, not
    // in slot 23; the system-monitoring instance shows them alone.
    const TpageCheck outOfRangeCheck =
        pageCheck<TOutOfRangeGridFrame>([](TOutOfRangeGridFrame &p, const Call &) { return p.testParams(); });
    // Builds the placement step for one line, with the flag captured by value. Slots 9 and 24 pass
    // true and slot 23 passes false. Since slots 9 and 23 share one page object, the flag has to
    // be set again each time the page changes slot.
    const auto sysSurveyRows = [](bool shown) {
        return [shown](TshellPage &page) {
            if (auto *p = gridPageAs<TOutOfRangeGridFrame>(&page))
                p->isSysSurveyVisible = shown;
        };
    };
    // slot, page, listed when, factory (null until the page exists), check
    static const std::vector<TpageCatalogLine> lines = {
        {0, "IoTidentsFrame", iotIdentsPage, gridPage<TIoTidentsFrame>, identitiesCheck},
        {0, "identsFrame", identsPage, gridPage<TidentsGridFrame>, identitiesCheck},
        {0, "AS_identsGridFrame", never, gridPage<TAS_identsGridFrame>, // reduced page set
         pageCheck<TAS_identsGridFrame>([](TAS_identsGridFrame &p, const Call &) { return p.testParams(); })},
        {0, "OrvaneFrame", never, gridPage<TOrvaneFrame>},              // reduced page set
        {2, "configGenGridFrame", not33, gridPage<TconfigGenGridFrame>,
         pageCheck<TconfigGenGridFrame>([](TconfigGenGridFrame &p, const Call &c) { return p.testParams(c.sender); })},
        {3, "kbdGridFrame", keysPage, gridPage<TkbdGridFrame>,
         pageCheck<TkbdGridFrame>([](TkbdGridFrame &p, const Call &) { return p.testParams(); })},
        {3, "butKeysFrame", buttonKeysPage, gridPage<TbutKeysFrame>,
         pageCheck<TbutKeysFrame>([](TbutKeysFrame &p, const Call &) { return p.testParams(); })},
        {4, "enabledMenusGridFrame", not33, gridPage<TenabledMenusGridFrame>},
        {5, "veskSignalingModesGridFrame", signalingModesPage, gridPage<TVeskSignalingModesGridFrame>},
        {6, "modeSignalCradleFrame", cradlePage, gridPage<TmodeSignalCradleFrame>,
         pageCheck<TmodeSignalCradleFrame>([](TmodeSignalCradleFrame &p, const Call &c) { return p.testParams(c.sender); })},
        {7, "serialTransmissionGridFrame", retransPage, gridPage<TserialTransmissionGridFrame>},
        {8, "musicGridFrame", musicPage, gridPage<TmusicGridFrame>,
         pageCheck<TmusicGridFrame>([](TmusicGridFrame &p, const Call &) { return p.testParams(); })},
        {9, "OutOfRangeGridFrame", outOfRangeWithSystemRows, gridPage<TOutOfRangeGridFrame>, outOfRangeCheck,
         sysSurveyRows(true)},
        {10, "OtaFunctionsFrame", otaPage, gridPage<TOtaFunctionsFrame>,
         pageCheck<TOtaFunctionsFrame>([](TOtaFunctionsFrame &p, const Call &) { return p.testParams(); })},
        {11, "disabledPagerFrame", disabledPagerPage, gridPage<TdisabledPagerFrame>,
         pageCheck<TdisabledPagerFrame>([](TdisabledPagerFrame &p, const Call &) { return p.testParams(); })},
        {12, "PTIGridFrame", ptiPage, gridPage<TPTIGridFrame>,
         pageCheck<TPTIGridFrame>([](TPTIGridFrame &p, const Call &) { return p.testParams(); }),
         // A new model: neither lone-worker function counts as used until
         // the page is filled again.
         [](TshellPage &page) {
             // This runs at a model change, when the page may not have been made; there is then
             // nothing to reset.
             if (page.madeWidget())
                 if (auto *p = gridPageAs<TPTIGridFrame>(&page))
                     p->resetFunctionsUsed();
         }},
        {13, "displayGridFrame", not33, gridPage<TDisplayGridFrame>,
         pageCheck<TDisplayGridFrame>([](TDisplayGridFrame &p, const Call &c) { return p.testParams(c.byModif); })},
        {14, "GPSGridFrame", gpsPage, gridPage<TGPSGridFrame>,
         pageCheck<TGPSGridFrame>([](TGPSGridFrame &p, const Call &c) {
             // The full check holds the image's timers too.
             const bool timersOk = c.byModif || p.testImageTempos();
             // testParams stands on the left of && so that it runs even when the timers have
             // already failed; swapped, a timer error would stop the page's own cells from being
             // checked.
             return p.testParams(c.byModif) && timersOk;
         })},
        {16, "GPRSGridFrame", vorlo3Family, gridPage<TGPRSGridFrame>,
         pageCheck<TGPRSGridFrame>([](TGPRSGridFrame &p, const Call &) { return p.testParams(); })},
        {17, "phoneBookGridFrame", phoneBookPage, gridPage<TphoneBookGridFrame>},
        {18, "dispoGridFrame", vorlo3Family, gridPage<TdispoGridFrame>,
         pageCheck<TdispoGridFrame>([](TdispoGridFrame &p, const Call &) { return p.testParams(); })},
        {19, "ackOpGridFrame", vorlo3Family, gridPage<TackOpGridFrame>},
        {20, "TXmessagesGridFrame", sentMessagesPage, gridPage<TTXmessagesGridFrame>},
        {22, "VeskIOTPocsagParamGenFrame", iotPocsagPage, gridPage<TVeskIOTPocsagParamGenFrame>,
         pageCheck<TVeskIOTPocsagParamGenFrame>([](TVeskIOTPocsagParamGenFrame &p, const Call &) { return p.testParams(); })},
        {23, "OutOfRangeGridFrame", outOfRangeWithoutSystemRows, gridPage<TOutOfRangeGridFrame>, outOfRangeCheck,
         sysSurveyRows(false)},
        {24, "sysSurveyFrame", sysSurveyPage,
         [](TPageHost &host, QWidget *owner) { return wrapGridPage(TOutOfRangeGridFrame::createSysSurveyFrame(host, owner)); },
         outOfRangeCheck, sysSurveyRows(true)},
        {25, "TXIoTPocsagFrame", iotTransmitterPage, gridPage<TTXIoTPocsagFrame>,
         pageCheck<TTXIoTPocsagFrame>([](TTXIoTPocsagFrame &p, const Call &) { return p.testParams(); })},
        {26, "TXPocsagRecipientsFrame", recipientsPage, gridPage<TTXPocsagRecipientsFrame>,
         pageCheck<TTXPocsagRecipientsFrame>([](TTXPocsagRecipientsFrame &p, const Call &c) {
             // A given kind narrows the check to that one recipient. The withUpdateVeskTXErrors
             // flag counts only in that case; the full check ignores it.
             return c.destMsgKind ? p.testParamDestMsgTXPOCSGAG(*c.destMsgKind, c.withUpdateVeskTXErrors) : p.testParams();
         })},
        {27, "TXVeskParamGenFrame", transmitterPage, gridPage<TTXVeskParamGenFrame>,
         pageCheck<TTXVeskParamGenFrame>([](TTXVeskParamGenFrame &p, const Call &) { return p.testParams(); })},
        {28, "veskStatusGridFrame", transmitterPage, gridPage<TveskStatusGridFrame>,
         pageCheck<TveskStatusGridFrame>([](TveskStatusGridFrame &p, const Call &) { return p.testParams(); })},
        {29, "veskAckGridFrame", transmitterPage, gridPage<TveskAckGridFrame>,
         pageCheck<TveskAckGridFrame>([](TveskAckGridFrame &p, const Call &) { return p.testParams(); })},
        {30, "TXVeskSOS_PTIFrame", transmitterPage, gridPage<TTXVeskSOS_PTIFrame>,
         pageCheck<TTXVeskSOS_PTIFrame>([](TTXVeskSOS_PTIFrame &p, const Call &) { return p.testParams(); })},
        // Made and translated, never placed.
        {31, "bluetoothFrame", never, gridPage<TbluetoothFrame>,
         pageCheck<TbluetoothFrame>([](TbluetoothFrame &p, const Call &) { return p.testParams(); })},
        {32, "loraFrame", loraPage, gridPage<TloraFrame>,
         pageCheck<TloraFrame>([](TloraFrame &p, const Call &) { return p.testParams(); })},
        {33, "IoTAckFrame", iotListPage, gridPage<TIoTAckFrame>,
         pageCheck<TIoTAckFrame>([](TIoTAckFrame &p, const Call &) { return p.testParams(); })},
        {34, "IoTStatusFrame", iotListPage, gridPage<TIoTStatusFrame>,
         pageCheck<TIoTStatusFrame>([](TIoTStatusFrame &p, const Call &) { return p.testParams(); })},
        {35, "ioTMsgTXFrame", iotListPage, gridPage<TIoTMsgTXFrame>,
         pageCheck<TIoTMsgTXFrame>([](TIoTMsgTXFrame &p, const Call &) { return p.testParams(); })},
        {36, "iotSosFrame", iotListPage, gridPage<TIotSosFrame>,
         pageCheck<TIotSosFrame>([](TIotSosFrame &p, const Call &) { return p.testParams(); })},
        {37, "IotPTIGridFrame", iotPtiPage, gridPage<TIotPTIGridFrame>,
         pageCheck<TIotPTIGridFrame>([](TIotPTIGridFrame &p, const Call &) { return p.testParams(); })},
        {38, "quilmarParamsFrame", quilmarPage, gridPage<TquilmarParamsFrame>,
         pageCheck<TquilmarParamsFrame>([](TquilmarParamsFrame &p, const Call &) { return p.testParams(); })},
        {39, "beaconsFrame", beaconsPage, gridPage<TbeaconsFrame>,
         pageCheck<TbeaconsFrame>([](TbeaconsFrame &p, const Call &) { return p.testParams(false); })},
        {40, "IoTOnOffFrame", iotEvents, gridPage<TIoTOnOffFrame>,
         pageCheck<TIoTOnOffFrame>([](TIoTOnOffFrame &p, const Call &) { return p.testParams(); })},
        {41, "IoTBatteryAndCradleFrame", iotEvents, gridPage<TIoTBatteryAndCradleFrame>,
         pageCheck<TIoTBatteryAndCradleFrame>([](TIoTBatteryAndCradleFrame &p, const Call &) { return p.testParams(); })},
        {42, "profilesParamsGridFrame", profilesPage, gridPage<TprofilesParamsGridFrame>, profilesCheck},
        {43, "msgPredefFrame", predefMessages, gridPage<TmsgPredefStringGridFrame>},
        {44, "filtersParamsGridFrame", filtersPage, gridPage<TfiltersParamsGridFrame>,
         imageCheck(TfiltersParamsGridFrame::imageOk)},
    };
    // Returned by reference because pageTableLines hands out addresses of these elements; a copy
    // of the vector would leave such pointers aimed at other objects.
    return lines;
}

// Tries the slot's lines until one gives a verdict. For slot 3 with a TbutKeysFrame page, the
// kbdGridFrame line returns nothing because the class differs, the loop goes on, and the
// butKeysFrame line answers.
bool runCatalogCheck(int slot, TshellPage &page, const TpageCheckCall &call)
{
    for (const TpageCatalogLine &line : pageCatalog())
        if (line.slot == slot && line.check)
            if (const std::optional<bool> passed = line.check(page, call))
                return *passed;
    // Reached when the slot is unknown, has no check, or has none for this class of page; all
    // three count as passed.
    return true;
}

// The slot and the call are captured by value, so the function can be kept and run later. The
// sender and image pointers inside the call are copied as pointers, and what they point to must
// still exist at that time.
std::function<bool(TshellPage &)> catalogTest(int slot, TpageCheckCall call)
{
    // Only establishes that the slot has some check. Which line answers is settled when the
    // function runs, since a slot such as 0 or 3 can hold pages of different classes.
    for (const TpageCatalogLine &line : pageCatalog())
        if (line.slot == slot && line.check)
            return [slot, call](TshellPage &page) { return runCatalogCheck(slot, page, call); };
    return nullptr;
}

// Builds a fresh table at each call from the inputs alone, so it has to be asked again after a
// change of model, option or flag. Callers must expect null entries.
std::array<const TpageCatalogLine *, pageSlotCount> pageTableLines(const TpageTableInputs &inputs,
                                                                   TreducedPageSet reduced)
{
    // The braces set every entry to null, which the search below relies on to tell a free slot
    // from a filled one.
    std::array<const TpageCatalogLine *, pageSlotCount> table{};
    // This guard comes before everything else because conditions index per-model tables. An
    // unknown model gives an empty table, even when a reduced page set is chosen.
    if (inputs.model >= softModeCount)
        return table;
    // A reduced set bypasses the conditions: its two lines are listed under never, so the normal
    // search cannot pick them. They are found by name instead, and the names here must match the
    // catalog's exactly.
    if (reduced != TreducedPageSet::none) {
        const char *page = reduced == TreducedPageSet::orvane ? "OrvaneFrame" : "AS_identsGridFrame";
        for (const TpageCatalogLine &line : pageCatalog())
            if (qstrcmp(line.page, page) == 0)
                table[0] = &line;
        // Slot 0 is the only one filled, so the other 44 entries stay null.
        return table;
    }
    // The order of the tests matters: the slot range is proved before the slot is used as an
    // index, and a filled slot is skipped without asking the condition of a later line.
    for (const TpageCatalogLine &line : pageCatalog())
        if (line.slot >= 0 && line.slot < pageSlotCount && !table[line.slot] && line.listed(inputs))
            table[line.slot] = &line;
    return table;
}

// Spaces around the value and its case do not matter: " Orvane " selects the Orvane page. A
// misspelt value quietly gives the normal set.
TreducedPageSet reducedPageSetSetting()
{
    const QString value = readRegString(QString(), QLatin1String(reducedPageSetKey), QString()).trimmed();
    if (value.compare(QLatin1String("identities"), Qt::CaseInsensitive) == 0)
        return TreducedPageSet::reducedIdents;
    if (value.compare(QLatin1String("orvane"), Qt::CaseInsensitive) == 0)
        return TreducedPageSet::orvane;
    return TreducedPageSet::none;
}

std::array<QString, pageSlotCount> pageTableNames(const TpageTableInputs &inputs, TreducedPageSet reduced)
{
    std::array<QString, pageSlotCount> names;
    const auto lines = pageTableLines(inputs, reduced);
    // Empty slots are skipped, which leaves their default-constructed text in place.
    for (int slot = 0; slot < pageSlotCount; ++slot)
        if (lines[slot])
            names[slot] = QLatin1String(lines[slot]->page);
    return names;
}
