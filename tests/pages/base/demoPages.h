/*
 * Describes grids as tables of rows or columns whose accessors read and write the TVorloE2P image,
 * leaving the drawing and editing to TStringGridFrame. Each page sets up its table in
 * finishCreate, and label::own(n) picks the n-th entry of the page's ownTexts. Between them the
 * pages cover single values, a long mixed list, one record per row and one record per column. The
 * two record tables also decide in pageShown whether they apply to the model and image.
 */
#pragma once
// Small pages that exist only in the tests: a label/value page and a record
// table, described with the page kit.
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/stringGridFrame.h"

namespace demo {

using namespace jov::pages;

// Rows of TDemoRowPage.
enum DemoRow {
    // The order must match the entries of setRowTable in TDemoRowPage, because inGroup{rowDisplay}
    // refers to a row by its position. A row added in one place only shifts all the later names.
    rowDisplay,     // group header
    rowKeyBeep,     // Boolean, in the group
    rowContrast,    // Number 0..15, in the group
    rowLanguage,    // List
    rowUserName,    // Text
    rowStandby,     // Number with unit
    rowOutOfRange,  // Number stored as 5 - level
    rowZoom,        // enabled only with the key beep
    rowIotOnly,     // shown only on the IoT models
    rowCustom,      // the page's own code
    demoRowCount
};

inline bool isStm32Model(TSoftMode m)
{
    // The IoT-only row of TDemoRowPage is shown for exactly these models, so a model left out here
    // hides it.
    return m == SMVorloIOT || m == SMVorloIOTlite || m == SMVorloIOTFlex || m == SMVorloliteFlex || m == SMVorloButton;
}

class TDemoRowPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    using TStringGridFrame::valueCellFlags;
    using TStringGridFrame::labelsRightAligned;
    using TStringGridFrame::legendForSearch;
    using TStringGridFrame::markSearchHits;
    // Counts the calls of fillCustomCell, so a test can tell whether the custom row was filled
    // again.
    int customFills = 0;

protected:
    void finishCreate() override
    {
        TStringGridFrame::finishCreate();
        setTitle(QStringLiteral("Page de démonstration"));
        labelsRightAligned = true;
        // Indexes here are not row numbers, since list entries and units take places too: row 4,
        // the user name, uses text 6, and text 8 is the unit of text 7. Inserting a text means
        // renumbering the label::own calls after it.
        ownTexts = {"Affichage", "Bip clavier", "Contraste", "Langue", "Français", "English", "Nom de l'utilisateur",
                    "Retour en veille", "s", "Volume hors-portée", "Zoom", "Propre à l'IoT", "Ligne spéciale"};
        // The pair {5, -1} converts between shown and stored values as 5 - level, so level 2 is
        // stored as 3 and level 5 as 0. The zoom row asks the image for the key beep, so its state
        // follows that other row.
        setRowTable({
            groupRow(label::own(0)),
            boolRow(label::own(1), &TVorloE2P::bipClavier, &TVorloE2P::setBipClavier) | inGroup{rowDisplay},
            numberRow(label::own(2), &TVorloE2P::contraste, &TVorloE2P::setContraste, {0, 15}) | inGroup{rowDisplay}
                | checkedWhen{},
            listRow(label::own(3), &TVorloE2P::langue, &TVorloE2P::setLangue, {{label::own(4), 0}, {label::own(5), 1}})
                | checkedWhen{},
            textRow(label::own(6), &TVorloE2P::userName, &TVorloE2P::setUserName, 16),
            numberRow(label::own(7), &TVorloE2P::tempoRetourEnVeille, &TVorloE2P::setTempoRetourEnVeille, {0, 600},
                      label::own(8)),
            numberRow(label::own(9), &TVorloE2P::outOfRangeSoundVolume, &TVorloE2P::setOutOfRangeSoundVolume, {0, 5},
                      label::none(), {5, -1}),
            numberRow(label::own(10), &TVorloE2P::zoom, &TVorloE2P::setZoom, {0, 255})
                | enabledWhen{whenImage([](TVorloE2P &e) { return e.bipClavier(); })},
            boolRow(label::own(11), &TVorloE2P::formatHeure24, &TVorloE2P::setFormatHeure24)
                | shownWhen{TCondition([](const TPageContext &c) { return isStm32Model(c.model); })},
            customRow(label::own(12)),
        });
    }
    void fillCustomCell(int ACol, int ARow, int) override
    {
        // Counts before writing. The same text goes into whichever column is asked for, and the
        // last argument is not used.
        ++customFills;
        Grid->setCells(ACol, ARow, QStringLiteral("spécial"));
    }
};

// A row page of n number rows, for the benchmark.
class TDemoLongPage : public TStringGridFrame
{
public:
    // The row count has to be stored in the constructor because finishCreate builds the table from
    // it. The default of 60 gives 15 rows of each of the four kinds.
    TDemoLongPage(TPageHost &host, QWidget *owner, int rows = 60) : TStringGridFrame(host, owner), FRowCount(rows) {}

protected:
    void finishCreate() override
    {
        ownTexts = {"Paramètre"};
        std::vector<TRowDef> rows;
        // The kinds alternate, so 62 rows would give 16, 16, 15 and 15. Rows of one kind share the
        // same image field: an edit in one changes the value behind all the others of that kind.
        for (int i = 0; i < FRowCount; ++i)
            switch (i % 4) {
            case 0:
                rows.push_back(numberRow(label::own(0), &TVorloE2P::tempoRetourEnVeille, &TVorloE2P::setTempoRetourEnVeille, {0, 65535}));
                break;
            case 1:
                rows.push_back(boolRow(label::own(0), &TVorloE2P::bipClavier, &TVorloE2P::setBipClavier));
                break;
            case 2:
                rows.push_back(textRow(label::own(0), &TVorloE2P::userName, &TVorloE2P::setUserName, 16));
                break;
            default:
                rows.push_back(numberRow(label::own(0), &TVorloE2P::langue, &TVorloE2P::setLangue, {0, 255}));
                break;
            }
        setRowTable(std::move(rows));
    }

private:
    int FRowCount;
};

// The predefined messages, one row each.
class TDemoRecordPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;

protected:
    void finishCreate() override
    {
        ownTexts = {"Message prédéfini"};
        // One column definition serves every record. The lambda takes the number of rows from the
        // image, so it is not fixed when the table is built.
        setColumnTable({textColumn(label::own(0), 260, &TVorloE2P::getPredefMsg, &TVorloE2P::setPredefMsg, 16)},
                       [](const TPageContext &c) { return c.image.nbrePredefMsg(); });
    }
public:
    bool pageShown(const TPageContext &c) const override
    {
        // An image without predefined messages hides the page as well, so an empty table is not
        // offered.
        return c.image.nbrePredefMsg() > 0 && c.model != SMVorloButton; // the button model has no such page
    }
};

// The transmitter's five destinations, one column each: a transposed
// record table. Record rows take the destination index; the repetition
// row is the page's own value, in column 1.
class TDemoTransposedPage : public TStringGridFrame
{
public:
    using TStringGridFrame::TStringGridFrame;
    using TStringGridFrame::checkDeclaredRows;
    // Used as the record count of the table below; record indexes run from 0 to 4.
    static constexpr int destinations = 5;

    static TContactTXPOCSAG dest(TVorloE2P &e, int i)
    {
        // The image numbers destinations from 1, so index 0 reads destination 1 and index 4
        // destination 5. The caller gets a copy, and changing it does not touch the image; use
        // change for that.
        TContactTXPOCSAG d{};
        e.getTXPOCSAGDest(i + 1, d);
        return d;
    }
    // Changes one field of destination i.
    template <class F>
    static void change(TVorloE2P &e, int i, F f)
    {
        // Reads the whole contact, lets f alter it and writes it all back, so the fields f leaves
        // alone keep their values. Writing a fresh contact instead would wipe the name when only
        // the speed is edited.
        TContactTXPOCSAG d = dest(e, i);
        f(d);
        e.setTXPOCSAGDest(i + 1, d);
    }
    // Enables the identity and speed cells of a destination, so clearing a name disables both in
    // that column only.
    static bool hasName(const TPageContext &c, int i) { return dest(c.image, i).name.len > 0; }

    bool pageShown(const TPageContext &c) const override { return isVeskModel(c.model) && !isFlexModel(c.model); }

protected:
    void testKitParams() override { checkDeclaredRows(); }
    void finishCreate() override
    {
        TStringGridFrame::finishCreate();
        labelsRightAligned = true;
        using E = TVorloE2P;
        // Rows are reached by name here, not by an enum. Accessors taking an index serve one
        // destination per column, while the repetition row uses plain members of the image and so
        // has a single value.
        setRowTable(
            {
                named("header", groupRow(label::app(238)) | recordTitles{label::app(242)}),
                named("name", textRow(label::app(14), [](E &e, int i) { return dest(e, i).name.bytes(); },
                                                  [](E &e, int i, const QByteArray &v) {
                                                      // Capturing v by reference is enough, since change
                                                      // calls the lambda before it returns.
                                                      change(e, i, [&](TContactTXPOCSAG &d) { d.name.assign(v); });
                                                  },
                                                  13)),
                named("ric", numberRow(label::own("Identité"), [](E &e, int i) { return dest(e, i).ric; },
                                                   [](E &e, int i, std::uint32_t v) {
                                                       // The upper limit 2097151 is 2^21 - 1, the largest
                                                       // 21-bit POCSAG address.
                                                       change(e, i, [&](TContactTXPOCSAG &d) { d.ric = v; });
                                                   },
                                                   {0, 2097151}))
                    | checkedWhen{} | recordEnabledWhen{hasName}
                    | recordCheck{[](const TPageContext &c, int i) {
                          // An empty string means no error. The range of the row admits 0, so this
                          // check is what reports a zero identity.
                          return dest(c.image, i).ric == 0 ? QStringLiteral("Identité nulle") : QString();
                      }},
                named("speed", listRow(label::ofPage("configGenGridFrame", "speed"),
                                                   [](E &e, int i) { return dest(e, i).baudrate; },
                                                   [](E &e, int i, std::uint8_t v) {
                                                       // Stores the code of the list entry, not the speed
                                                       // itself: choosing "1200 bauds" writes 1.
                                                       change(e, i, [&](TContactTXPOCSAG &d) { d.baudrate = v; });
                                                   },
                                                   {{label::fixed("512 bauds"), 0},
                                                    {label::fixed("1200 bauds"), 1},
                                                    {label::fixed("2400 bauds"), 2}}))
                    | recordEnabledWhen{hasName},
                named("repeats", numberRow(label::own("Répétitions"), &E::TXPOCSAG_Nreit,
                                                       &E::setTXPOCSAG_Nreit, {0, 255})),
            },
            {}, {.count = destinations});
    }
};

} // namespace demo
