/*
 * Builds the rows with which a page edits the cradle's LED and relay values in a device image.
 * Each row ties a getter and a setter of TVorloE2P to a label, and conditions read from the image
 * decide whether it is shown, enabled or checked. The caller's TUnusedRows picks what happens to
 * most rows out of use, while the fixed-light rows look the same in both styles. Nothing is kept
 * between calls, so every caller gets the same rules.
 */
#include "pages/general/cradleRows.h"

#include "device/vorlo.h"

namespace jov::pages {

namespace {

// The setter of one of two signals that exclude each other: ticking it
// unticks the other.
auto excluding(void (TVorloE2P::*own)(bool), void (TVorloE2P::*other)(bool))
{
    // Only a tick reaches the other signal. Unticking writes just its own flag, so both signals
    // may be off, but a tick leaves exactly one on.
    return [own, other](TVorloE2P &e, bool v) {
        (e.*own)(v);
        if (v)
            (e.*other)(false);
    };
}

// The row only while c holds, in the place's style.
TRowDef usedWhile(TRowDef row, TCondition c, TUnusedRows unused)
{
    // The row is moved in just one of the two branches, because the conditional operator evaluates
    // only the branch it chooses.
    return unused == TUnusedRows::hidden ? std::move(row) | shownWhen{c} : std::move(row) | enabledWhen{c};
}

} // namespace

TRowBlock cradleLedRows(TLabel seconds, TUnusedRows unused)
{
    using E = TVorloE2P;
    const TCondition fixedLightOption = whenImage([](E &e) { return e.hasCradleFixedLightOPtion(); });
    const TCondition ledOn = whenImage([](E &e) { return e.cradleLed(); });
    // The LED must be on as well: a fixed-light flag still set in an image whose LED is off does
    // not open the time row.
    const TCondition fixedLightOn = ledOn && whenImage([](E &e) { return e.cradleLedFixedLight(); });
    return {{
        named("cradleLedHeader", groupRow(label::app(315))),
        named("cradleLed", boolRow(label::app(316), &E::cradleLed, &E::setCradleLed)) | inGroup("cradleLedHeader"),
        named("cradleFixedLight", boolRow(label::app(317), &E::cradleLedFixedLight, &E::setCradleLedFixedLight))
            | inGroup("cradleLedHeader") | shownWhen{fixedLightOption} | enabledWhen{ledOn},
        named("cradleFixedLightTime", numberRow(label::app(318), &E::cradleLedFixedLightTime,
                                                &E::setCradleLedFixedLightTime, {1, 240}, seconds))
            | inGroup("cradleLedHeader") | shownWhen{fixedLightOption} | enabledWhen{fixedLightOn}
            | checkedWhen{fixedLightOption && fixedLightOn},
        usedWhile(named("cradleLedMenu", boolRow(label::app(319), &E::validationUtilisationLEDchargeur,
                                                 &E::setValidationUtilisationLEDchargeur))
                      | inGroup("cradleLedHeader"),
                  ledOn, unused),
    }};
}

TRowBlock cradleRelayRows(TLabel seconds, TUnusedRows unused)
{
    using E = TVorloE2P;
    const TCondition presence = whenImage([](E &e) { return e.signalByRelais(); });
    // Where unused rows are left out, the message rows go with the presence
    // signal that excludes them.
    const TCondition messagesOffered = unused == TUnusedRows::hidden ? !presence : TCondition{};
    const TCondition relayRuns = whenImage([](E &e) { return e.cradleRel(); });
    // relayOn decides whether the count and time rows are in use, relayRuns alone whether the two
    // times are checked. In the hidden style an image with both signals set leaves these rows out,
    // as messagesOffered is then false.
    const TCondition relayOn = relayRuns && messagesOffered;
    return {{
        named("relayHeader", groupRow(label::app(320))),
        named("relayPresence", boolRow(label::app(321), &E::signalByRelais, excluding(&E::setSignalByRelais, &E::setCradleRel)))
            | inGroup("relayHeader"),
        usedWhile(named("relayMessages", boolRow(label::app(322), &E::cradleRel,
                                                 excluding(&E::setCradleRel, &E::setSignalByRelais)))
                      | inGroup("relayHeader"),
                  messagesOffered, unused),
        usedWhile(named("relayClosings", numberRow(label::app(323), &E::nbreCoupsRel, &E::setNbreCoupsRel, {1, 255}))
                      | inGroup("relayHeader"),
                  relayOn, unused),
        usedWhile(named("relayClosed", numberRow(label::app(324), &E::dureeRel, &E::setDureeRel, {1, 255}, seconds))
                      | inGroup("relayHeader") | checkedWhen{relayRuns},
                  relayOn, unused),
        usedWhile(named("relayOpen", numberRow(label::app(325), &E::interRel, &E::setInterRel, {1, 255}, seconds))
                      | inGroup("relayHeader") | checkedWhen{relayRuns},
                  relayOn, unused),
    }};
}

} // namespace jov::pages
