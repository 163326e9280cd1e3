/*
 * Describes list columns as pairs of small functions over a record type R, so that one set of
 * column code serves two record types. A TRecordAccess says how a record is loaded and stored.
 * recordBool, recordNumber and recordList join it to the get and set of one field and hand the
 * result to the page kit's column builders, and addSignalColumns uses them to fill fixed places of
 * a column list the caller has sized. Nothing here keeps state: the access object and the field
 * functions are copied into the column, which can so outlive the call that built it.
 */
#pragma once
// Page-kit columns bound to one field of a record of the image (a text
// filter, a reception profile): the getter reads the record, the setter
// reads it, changes the field and stores the record back, so an edit
// changes that field alone. The signalling columns common to text filters
// and profiles (backlight, LEDs, ring tone, volume, vibrator) are built
// once for both records, whose fields have the same names.
#include "pages/base/pageKit.h"
#include "pages/identity/filtersGridFrame.h"

#include "device/vorlo.h"

#include <functional>
#include <vector>

namespace jov::pages::identity {

// R is handled by value: get hands out a copy of record int, and a change to that copy reaches the
// image only through store.
template <class R>
struct TRecordAccess
{
    std::function<R(TVorloE2P &, int)> get;
    std::function<void(TVorloE2P &, int, R)> store;
};

// Wraps the change of one field into a setter of the form the kit calls: image, record index, new
// value.
template <class R, class V>
auto recordSetter(const TRecordAccess<R> &access, std::function<void(R &, V)> set)
{
    // Both captures are copies, since the setter runs long after the builder's arguments are gone.
    return [access, set](TVorloE2P &e, int i, V v) {
        // The record is loaded afresh at each write. A record cached when the column was built
        // would bring back old values of the fields other columns have changed since.
        R r = access.get(e, i);
        set(r, v);
        access.store(e, i, r);
    };
}

// Calls name R explicitly, as in recordBool<R>(...): a lambda gives the compiler nothing to deduce
// R from in a std::function parameter.
template <class R>
TColumnDef recordBool(const TRecordAccess<R> &access, int width, std::function<bool(const R &)> get,
                      std::function<void(R &, bool)> set)
{
    return boolColumn(label::none(), width, [access, get](TVorloE2P &e, int i) { return get(access.get(e, i)); },
                      recordSetter<R, bool>(access, set));
}

// The field passes as quint8 both ways; set gets the value without a further range check here, so
// range has to cover just what set can take.
template <class R>
TColumnDef recordNumber(const TRecordAccess<R> &access, int width, TRange range, std::function<quint8(const R &)> get,
                        std::function<void(R &, quint8)> set)
{
    return numberColumn(label::none(), width, [access, get](TVorloE2P &e, int i) { return get(access.get(e, i)); },
                        recordSetter<R, quint8>(access, set), range);
}

template <class R>
TColumnDef recordList(const TRecordAccess<R> &access, int width, std::vector<TListItem> items,
                      std::function<quint8(const R &)> get, std::function<void(R &, quint8)> set)
{
    return listColumn(label::none(), width, [access, get](TVorloE2P &e, int i) { return get(access.get(e, i)); },
                      recordSetter<R, quint8>(access, set), std::move(items));
}

// A column the list does not have (never shown).
inline TColumnDef absentColumn()
{
    // Width -1 and a condition that is false in every context keep the column out of sight, while
    // its place in the list stays filled and the later columns keep their numbers.
    TColumnDef col{label::none(), -1, {}, TCondition([](const TPageContext &) { return false; })};
    // The column has neither getter nor setter, so its value is declared Custom.
    col.value.kind = TValueKind::Custom;
    return col;
}

// The model is read from the context at each evaluation, so one column list serves the Vesk models
// and the others.
inline TCondition veskFamily()
{
    return TCondition([](const TPageContext &c) { return isVeskModel(c.model); });
}

// Columns 1 (defined) and 7 to 20 of a record; cols holds grid columns 1..26
// at index column - 1.
template <class R>
void addSignalColumns(std::vector<TColumnDef> &cols, const TRecordAccess<R> &a, TCondition shownOutsideAtmega)
{
    using F = TfiltersParamsGridFrame;
    // No bounds check: cols must already reach the highest column written below. Grid column 1
    // lies at index 0.
    auto at = [&cols](int gridCol) -> TColumnDef & { return cols[gridCol - 1]; };
    at(F::colDefined) = recordBool<R>(a, -1, [](const R &r) { return r.defined; }, [](R &r, bool v) { r.defined = v; })
                        | shownWhen{TCondition([](const TPageContext &) { return false; })};
    // The tick means "none" while the record stores "valid", so both directions invert: ticking
    // stores backLightValid = false. The other "No" columns below work the same way.
    at(F::colNoBacklight) = recordBool<R>(a, 38, [](const R &r) { return !r.validParams.backLightValid; },
                                          [](R &r, bool v) { r.validParams.backLightValid = !v; })
                            | shownWhen{shownOutsideAtmega};
    at(F::colColour) = recordNumber<R>(
                           a, 38, {0, 7},
                           [](const R &r) { return quint8(F::backlightIndex(r.params.blueFlag, r.params.redFlag, r.params.greenFlag)); },
                           [](R &r, quint8 v) {
                               // v indexes backlightCdes directly, so the range {0, 7} has to stay
                               // within that table, and backlightIndex has to find the same
                               // positions for the colour to survive a read and a write.
                               r.params.blueFlag = bool(backlightCdes[v].blue);
                               r.params.redFlag = bool(backlightCdes[v].red);
                               r.params.greenFlag = bool(backlightCdes[v].green);
                           })
                       | shownWhen{shownOutsideAtmega};
    at(F::colBlink) = recordBool<R>(a, 38, [](const R &r) { return r.params.bottomLed; }, [](R &r, bool v) { r.params.bottomLed = v; })
                      | shownWhen{veskFamily()};
    at(F::colNoLeds) = recordBool<R>(a, 38, [](const R &r) { return !r.validParams.ledsValid; },
                                     [](R &r, bool v) { r.validParams.ledsValid = !v; })
                       | shownWhen{shownOutsideAtmega};
    at(F::colLed) = recordBool<R>(a, 38, [](const R &r) { return r.params.topLed; }, [](R &r, bool v) { r.params.topLed = v; })
                    | shownWhen{veskFamily()};
    // Outside the Vesk family one number stands for both LEDs: bit 0 is the top one, bit 1 the
    // bottom one. A value of 2 lights the bottom LED alone, 3 lights both. The Vesk models edit
    // the same two flags through colLed and colBlink instead.
    at(F::colLeds) = recordNumber<R>(
                         a, 42, {0, 3}, [](const R &r) { return quint8((r.params.topLed ? 1 : 0) + (r.params.bottomLed ? 2 : 0)); },
                         [](R &r, quint8 v) {
                             r.params.topLed = (v & 1) != 0;
                             r.params.bottomLed = (v & 2) != 0;
                         })
                     | shownWhen{!veskFamily()};
    at(F::colNoMusic) = recordBool<R>(a, 38, [](const R &r) { return !r.validParams.musicValid; },
                                      [](R &r, bool v) { r.validParams.musicValid = !v; })
                        | shownWhen{shownOutsideAtmega};
    // The ring tones in two columns, 12 items high, twice the column's width.
    at(F::colMusic) = recordList<R>(a, 55, F::ringToneItems(), [](const R &r) { return r.music; }, [](R &r, quint8 v) { r.music = v; })
                      | listShaped{{.columns = 2, .widthCols = 2, .lines = 12}};
    at(F::colNoVolume) = recordBool<R>(a, 38, [](const R &r) { return !r.validParams.soundLevelValid; },
                                       [](R &r, bool v) { r.validParams.soundLevelValid = !v; })
                         | shownWhen{shownOutsideAtmega};
    at(F::colVolume) = recordList<R>(a, 36, F::volumeItems(), [](const R &r) { return r.soundLevel; },
                                     [](R &r, quint8 v) { r.soundLevel = v; });
    at(F::colNoVibrator) = recordBool<R>(a, 38, [](const R &r) { return !r.validParams.vibreurValid; },
                                         [](R &r, bool v) { r.validParams.vibreurValid = !v; })
                           | shownWhen{shownOutsideAtmega};
    at(F::colVibrator) = recordBool<R>(a, 38, [](const R &r) { return r.params.vibreur; }, [](R &r, bool v) { r.params.vibreur = v; });
    at(F::colVibratorFirst) = recordBool<R>(a, 38, [](const R &r) { return r.params.vibreurAvantSon; },
                                            [](R &r, bool v) { r.params.vibreurAvantSon = v; });
}

} // namespace jov::pages::identity
