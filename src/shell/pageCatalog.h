#pragma once
// The page catalog: for every one of the 45 page slots, which page it holds
// on a model, and how that page is made.
//
// One line per (slot, page): the slot, the page's name (the main window's
// field name), the condition under which the slot holds it, and the page's
// factory. The first line of a slot whose condition holds decides the slot.
// A page that does not exist yet has no factory: its slot stays empty, even
// where the condition holds.
//
// Adding a page is giving its line a factory and the call of its check,
// in pageCatalog.cpp:
//
//     {16, "GPRSGridFrame", vorlo3Image, gridPage<TGPRSGridFrame>,
//      pageCheck<TGPRSGridFrame>([](TGPRSGridFrame &p, const TpageCheckCall &) { return p.testParams(); })},
//
// The main window's full check and the checks one page starts on another
// run the pages' checks through these lines.
//
// A page listed in two slots (the out-of-range page in slots 9 and 23) is one
// page: it is made once, from the first of its lines that has a factory.
// The main window makes every page of the catalog once, when it is first
// needed (shown, filled, checked on its cells, searched): lazyShellPage.h.
#include "shellPage.h"

#include "device/alarmModelSets.h"
#include "device/constAndDef.h"
#include "services/settings.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class TPageHost;
class TVorloE2P;

// Everything the page table depends on.
struct TpageTableInputs {
    TSoftMode model = SMVorlo3r2;
    // The new image of the model (its capabilities).
    const TVorloE2P *image = nullptr;
    // The model's per-model options.
    TModesOptions options;
    bool frenchFiremen = false;
    // Plug-in feature flags.
    bool quilmarOk = false;
    bool specialGermanOTA = false;
    // The customer system-survey receive message is offered (hasSysSurveyRXmsg
    // with the option checked).
    bool sysSurveyRXmsg = false;

    // The inputs of the program's current state (switches, options, flags)
    // for an image.
    static TpageTableInputs current(const TVorloE2P &image);
};

// The reduced page sets chosen at start-up instead of the normal one.
enum class TreducedPageSet { none, reducedIdents, orvane };
// The setting that chooses one (general section): "identities" for the
// reduced identities page, "orvane" for the Orvane page; anything else
// keeps the normal page set.
inline constexpr const char *reducedPageSetKey = "reducedPageSet";
TreducedPageSet reducedPageSetSetting();

// Makes a page for the main window (owner: the page area).
using TpageFactory = std::function<TshellPage *(TPageHost &host, QWidget *owner)>;
// A page's condition on the inputs.
using TpageCondition = bool (*)(const TpageTableInputs &);

class TStringGridFrame;

// How a page's check is asked for.
struct TpageCheckCall {
    // The page that asked (a page checking the pages that share its values);
    // null from the full check and from the page itself.
    TStringGridFrame *sender = nullptr;
    // A check after a change (the display page checks more then).
    bool byModif = false;
    // The image a check of the image reads (the main window's full check
    // gives its own); null: the image of the page's host.
    TVorloE2P *image = nullptr;
    // The recipients page: the check of one kind's recipient alone, with or
    // without its report to the transmitter group.
    std::optional<TIndexDestMsgTXPOCSGAG> destMsgKind = {};
    bool withUpdateVeskTXErrors = false;
};
// Runs the check of the page a slot holds: its result, or nothing when the
// page is not of the line's class.
using TpageCheck = std::function<std::optional<bool>(TshellPage &page, const TpageCheckCall &call)>;

struct TpageCatalogLine {
    int slot;
    const char *page; // the main window's field name of the page
    TpageCondition listed;
    TpageFactory create; // null: the page does not exist yet
    TpageCheck check = {}; // null: the page has no check
    // Run when the page enters that slot at a model change (the same page
    // may show other rows in another slot).
    std::function<void(TshellPage &)> placed = {};
};

// The catalog, in slot order.
const std::vector<TpageCatalogLine> &pageCatalog();

// The check of a slot's page through its catalog line: true when the page
// passes or has no check.
bool runCatalogCheck(int slot, TshellPage &page, const TpageCheckCall &call = {});
// The same as a check for the main window's runPageCheck; null when no page
// of the slot has a check.
std::function<bool(TshellPage &)> catalogTest(int slot, TpageCheckCall call = {});

// Which page each slot holds on these inputs (null: none), by the
// catalog's conditions, whether or not the page exists yet.
std::array<const TpageCatalogLine *, pageSlotCount> pageTableLines(const TpageTableInputs &inputs,
                                                                   TreducedPageSet reduced = TreducedPageSet::none);

// The page names (main window field names) that a slot table lists; an
// empty text for an empty slot. For tests and the developer's page-table
// file.
std::array<QString, pageSlotCount> pageTableNames(const TpageTableInputs &inputs,
                                                  TreducedPageSet reduced = TreducedPageSet::none);

// The model sets of the page table.
inline constexpr TSoftModeSet iotModels = softModeSet({24, 28, 29, 32, 33});
inline constexpr TSoftModeSet iotIdentModels = softModeSet({24, 28, 29, 32});
inline constexpr TSoftModeSet loraModels = softModeSet({24, 32, 33});
inline constexpr int buttonModel = 33;
