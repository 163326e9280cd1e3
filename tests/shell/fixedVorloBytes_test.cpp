// The model-specific rules on the memory image.
#include "shell/fixedVorloBytes.h"

#include "device/identite.h"
#include "device/vorlo.h"
#include "support/pageSweep.h"
#include "texts/applicationTexts.h"

#include <gtest/gtest.h>

namespace {

// The options and globals keep their initial values, so a test turns on only the switch it
// studies. The model's number goes into the name, and the summary lines start with that name:
// SMVorloIOTlite gives "Model28".
TfixedBytesSetup setupFor(TSoftMode model)
{
    TfixedBytesSetup setup;
    setup.modelName = QStringLiteral("Model%1").arg(int(model));
    setup.gpsPageName = QStringLiteral("GPS");
    return setup;
}

// Runs the rules once so that the image holds what they force anyway.
std::unique_ptr<TVorloE2P> settledImage(TSoftMode model, const TfixedBytesSetup &setup)
{
    auto image = TVorloE2P::create(model);
    // Tests make their edits after this run, so a later difference comes from the edit or the
    // option and not from bytes the rules would have set anyway. The result is dropped.
    applyFixedVorloBytes(*image, setup, false);
    return image;
}

// For each offered model, a second run over a settled image must find nothing left to change. It
// runs with display on, so an unexpected summary line would show up too.
TEST(FixedVorloBytes, FactoryImageWithDefaultOptionsIsStableAndSilent)
{
    for (TSoftMode model : jovtest::offeredPageModels()) {
        SCOPED_TRACE(int(model));
        const TfixedBytesSetup setup = setupFor(model);
        auto image = settledImage(model, setup);
        // Plain auto takes a copy here. A reference would follow the image through the next run
        // and the comparison below could never fail.
        const auto before = image->bytes();
        const TfixedBytesResult result = applyFixedVorloBytes(*image, setup, true);
        // firstDifference answers -1 when the two images are equal, otherwise a failure shows
        // where they part.
        EXPECT_EQ(jovtest::firstDifference(before, image->bytes()), -1);
        EXPECT_TRUE(result.disabled.isEmpty()) << result.disabled.join(u'|').toStdString();
        EXPECT_FALSE(result.frenchFiremenConflict);
    }
}

// An inactive Eddystone filter's text is emptied when an image comes in,
// and kept when the image the pages show goes out (a save, a program).
TEST(FixedVorloBytes, AnInactiveFiltersTextIsEmptiedOnlyWhenAnImageComesIn)
{
    for (const bool goesOut : {false, true}) {
        SCOPED_TRACE(goesOut ? "going out" : "coming in");
        TfixedBytesSetup setup = setupFor(SMVorloIOT);
        auto image = settledImage(SMVorloIOT, setup);
        // The second value decides: filter 0 has 0 and is inactive, filter 1 has 65 and is in use.
        // Both are written after the settling run, which could otherwise have emptied the first
        // text before the case begins.
        image->setEddystoneMask(0, T_EddystoneMask{QByteArray("abcdefgh"), 0});
        image->setEddystoneMask(1, T_EddystoneMask{QByteArray("ijk"), 65});
        setup.keepUnusedRecordData = goesOut;
        applyFixedVorloBytes(*image, setup, false);
        EXPECT_EQ(image->getEddystoneMask(0).mask, goesOut ? QByteArray("abcdefgh") : QByteArray());
        EXPECT_EQ(image->getEddystoneMask(1).mask, QByteArray("ijk")) << "a filter in use keeps its text";
    }
}

// Two stages share one starting image: first a POCSAG vector with no named recipient, then the
// same vector with recipient 1 named. Only the second may add a line to the summary.
TEST(FixedVorloBytes, NoVeskTXOnModel28DisablesPocsagVectorsAndNamesTheRecipients)
{
    TfixedBytesSetup setup = setupFor(SMVorloIOTlite);
    auto image = settledImage(SMVorloIOTlite, setup);
    // Recipients count from 1 here. Each is read, stripped of its name and written back, so its
    // other fields stay as they were and no name can cause a summary line in the first stage.
    for (int n = 1; n <= 5; ++n) {
        TContactTXPOCSAG dest{};
        image->getTXPOCSAGDest(n, dest);
        dest.name.assign(QByteArray());
        image->setTXPOCSAGDest(n, dest);
    }
    TIoT_VectorRecipient vector = image->getIotMsgWithVector(mIoT_startSos, 0);
    vector.theType = Iot_t_POCSAG;
    image->setIotMsgWithVector(mIoT_startSos, 0, vector);
    // Copied before the option is set. The rules rewrite the image they are given, so each run
    // below gets an image of its own and this one keeps its vector for the second stage.
    const auto withVector = image->bytes();

    setup.options.noVeskTX = true;
    // The vectors alone add no summary line.
    auto vectorsOnly = TVorloE2P::create(SMVorloIOTlite);
    // bytes() gives access to the image's own memory, so this assignment replaces the whole
    // content of the new image.
    vectorsOnly->bytes() = withVector;
    TfixedBytesResult result = applyFixedVorloBytes(*vectorsOnly, setup, true);
    EXPECT_EQ(vectorsOnly->getIotMsgWithVector(mIoT_startSos, 0).theType, Iot_t_disabled);
    EXPECT_TRUE(result.disabled.isEmpty()) << result.disabled.join(u'|').toStdString();

    // With a named POCSAG recipient the transmission line appears when asked
    // for; saving (no display) changes the same bytes and reports nothing.
    TContactTXPOCSAG dest{};
    image->getTXPOCSAGDest(1, dest);
    dest.name.assign("CENTRE");
    image->setTXPOCSAGDest(1, dest);
    // Twins with the same bytes: the two runs differ only in the display argument, so comparing
    // them afterwards shows that it affects the report and not the memory.
    auto shown = TVorloE2P::create(SMVorloIOTlite);
    shown->bytes() = image->bytes();
    auto silent = TVorloE2P::create(SMVorloIOTlite);
    silent->bytes() = image->bytes();
    result = applyFixedVorloBytes(*shown, setup, true);
    // The application text holds a %s placeholder, which is filled in by hand to build the
    // expected line, "Model28 : " followed by the text with POCSAG in it.
    QString transmission = getApplicationString(221);
    transmission.replace(QStringLiteral("%s"), QStringLiteral("POCSAG"));
    EXPECT_EQ(result.disabled, QStringList{QStringLiteral("Model28 : ") + transmission});
    const TfixedBytesResult quiet = applyFixedVorloBytes(*silent, setup, false);
    EXPECT_TRUE(quiet.disabled.isEmpty());
    EXPECT_EQ(jovtest::firstDifference(shown->bytes(), silent->bytes()), -1);
    TContactTXPOCSAG after{};
    // Read from the silent twin: the recipient loses its name even when nobody asked for a report.
    silent->getTXPOCSAGDest(1, after);
    EXPECT_EQ(after.name.len, 0);
    // A second run changes nothing more and says nothing.
    const auto settled = shown->bytes();
    EXPECT_TRUE(applyFixedVorloBytes(*shown, setup, true).disabled.isEmpty());
    EXPECT_EQ(jovtest::firstDifference(settled, shown->bytes()), -1);
}

// The same edit and the same option are applied to both models, so only the model can explain the
// different outcome.
TEST(FixedVorloBytes, VectorPassCoversMessages19To22OnlyOnTheButtonModel)
{
    for (TSoftMode model : {SMVorloButton, SMVorloIOT}) {
        SCOPED_TRACE(int(model));
        TfixedBytesSetup setup = setupFor(model);
        auto image = settledImage(model, setup);
        TIoT_VectorRecipient vector = image->getIotMsgWithVector(miHolderOn, 0);
        vector.theType = Iot_t_LORA;
        image->setIotMsgWithVector(miHolderOn, 0, vector);
        // Read back from the image instead of assuming Iot_t_LORA, so the unchanged case compares
        // with what the image really holds for this message.
        const auto before = image->getIotMsgWithVector(miHolderOn, 0).theType;
        setup.options.noLora = true;
        applyFixedVorloBytes(*image, setup, false);
        const auto after = image->getIotMsgWithVector(miHolderOn, 0).theType;
        if (model == SMVorloButton)
            EXPECT_EQ(after, Iot_t_disabled);
        else
            EXPECT_EQ(after, before); // not a message of that model's pass
    }
}

TEST(FixedVorloBytes, FrenchFiremenWithAPinCodeWarnsWithoutAFastGroupLine)
{
    TfixedBytesSetup setup = setupFor(SMVorlo3_128_3G);
    auto image = settledImage(SMVorlo3_128_3G, setup);
    image->setPinCode("1234");
    // A fast-group sub-address with the fast-group switch on.
    std::unique_ptr<TIdentite> ident = image->getIdentite(0);
    ident->valide = true;
    ident->sousAdresses[0].leType = TTypeSousAdresse::fastGroupID;
    image->setIdentite(0, *ident);
    // The option is explicitly off and the global on, so the line expected from the plain run has
    // to come from the global alone.
    setup.options.noFastGroupCall = false;
    setup.globals[goNoFastGroupCall] = true;

    // Taken before the first run alters the image, so that the run with goFrenchFiremen starts
    // from the same PIN code and fast-group sub-address.
    TVorloE2P::TVorloE2POctets copy = image->bytes();
    const TfixedBytesResult plain = applyFixedVorloBytes(*image, setup, true);
    EXPECT_FALSE(plain.frenchFiremenConflict);
    ASSERT_EQ(plain.disabled.size(), 1); // the fast-group line (a command caption here)

    auto firemen = TVorloE2P::create(SMVorlo3_128_3G);
    firemen->bytes() = copy;
    setup.globals[goFrenchFiremen] = true;
    const TfixedBytesResult result = applyFixedVorloBytes(*firemen, setup, true);
    // The conflict is reported through its own flag. The list stays empty although
    // goNoFastGroupCall is still set, where the plain run gave one line.
    EXPECT_TRUE(result.frenchFiremenConflict);
    EXPECT_TRUE(result.disabled.isEmpty());
    EXPECT_FALSE(frenchFiremenWarning().isEmpty());
}

TEST(FixedVorloBytes, TrailingValidIdentitiesWithoutAddressAreDropped)
{
    TfixedBytesSetup setup = setupFor(SMVorlo3_128_3G);
    auto image = settledImage(SMVorlo3_128_3G, setup);
    // Five identities are made valid, and at least one more must exist to stand for the unused
    // ones behind them.
    ASSERT_GE(image->nbreIdentites(), 6);
    for (int i = 0; i < image->nbreIdentites(); ++i) {
        std::unique_ptr<TIdentite> ident = image->getIdentite(i);
        ident->valide = i < 5;
        ident->identity = i == 4 ? 0 : 1000 + i; // the fifth: valid, address 0
        image->setIdentite(i, *ident);
    }
    // The count is set to agree with the valid flags: indexes 0 to 4 are in use, with addresses
    // 1000 to 1003 and then 0.
    image->setUsedIdents(5);
    applyFixedVorloBytes(*image, setup, false);
    // Only the last one goes: index 4 has address 0 and is invalidated, while index 3 has address
    // 1003 and stays, which leaves 4 in use.
    EXPECT_EQ(image->usedIdents(), 4);
    EXPECT_FALSE(image->getIdentite(4)->valide);
    EXPECT_TRUE(image->getIdentite(3)->valide);
}

TEST(FixedVorloBytes, FrenchFiremenKeepsTheFirstTenAvailabilityItems)
{
    TfixedBytesSetup setup = setupFor(SMVorlo3_128_3G);
    auto image = settledImage(SMVorlo3_128_3G, setup);
    // Items count from 0, so index 9 is the tenth and last one kept, and index 10 the first one
    // emptied. The menu must have more than ten for the second to exist.
    ASSERT_GT(image->nbreItemsMenuDispo(), 10);
    image->setItemMenuDispo(9, "NEUF");
    image->setItemMenuDispo(10, "DIX");
    setup.globals[goFrenchFiremen] = true;
    applyFixedVorloBytes(*image, setup, false);
    EXPECT_EQ(image->getItemMenuDispo(9), QByteArray("NEUF"));
    EXPECT_TRUE(image->getItemMenuDispo(10).isEmpty());
}

// Per-model options: what each disables and the line it adds.
TEST(FixedVorloBytes, PerModelOptionsDisableTheirFeatureWithItsLine)
{
    struct Case {
        const char *what;
        TSoftMode model;
        // A pointer to member lets one loop switch on a different option for each row.
        bool TModesOptions::*option;
        std::function<void(TVorloE2P &)> set;
        std::function<bool(TVorloE2P &)> disabled;
        // A negative number marks a row that must add no line at all.
        int text; // the summary line's application text
    };
    // The noPTI option appears twice because the models differ: SMVorloWP128 must stay silent and
    // also lose deadAndDownManEnabled, while SMVorlo3_128_3G reports text 155. A disabled centre
    // number reads 0xFFFF, not 0.
    const std::vector<Case> cases = {
        {"noUserMusics", SMVorloWP128, &TModesOptions::noUserMusics,
         [](TVorloE2P &e) { e.setUserMusicsValidations(3); },
         [](TVorloE2P &e) { return e.userMusicsValidations() == 0; }, 154},
        {"noPTI", SMVorloWP128, &TModesOptions::noPTI, [](TVorloE2P &e) { e.setTempoDeadMan(30); },
         [](TVorloE2P &e) { return e.tempoDeadMan() == 0 && !e.deadAndDownManEnabled(); }, -1},
        {"noPTI vorlo3", SMVorlo3_128_3G, &TModesOptions::noPTI, [](TVorloE2P &e) { e.setTempoDeadMan(30); },
         [](TVorloE2P &e) { return e.tempoDeadMan() == 0; }, 155},
        {"noAffPinCode", SMVorlo3_128_3G, &TModesOptions::noAffPinCode, [](TVorloE2P &e) { e.setPinCode("42"); },
         [](TVorloE2P &e) { return e.PinCode().isEmpty(); }, 158},
        {"noMultiCentre", SMVorlo3_128_3G, &TModesOptions::noMultiCentre,
         [](TVorloE2P &e) { e.setNumCentre(0, 3); },
         [](TVorloE2P &e) { return e.getNumCentre(0) == 0xFFFF; }, 152},
        {"noAutoTracking", SMVorloIOT, &TModesOptions::noAutoTracking, [](TVorloE2P &e) { e.setAutomaticTracking(2); },
         [](TVorloE2P &e) { return e.AutomaticTracking() == 0; }, 469},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh setup for each row keeps the option of one case from leaking into the next.
        TfixedBytesSetup setup = setupFor(c.model);
        auto image = settledImage(c.model, setup);
        c.set(*image);
        setup.options.*c.option = true;
        const TfixedBytesResult result = applyFixedVorloBytes(*image, setup, true);
        EXPECT_TRUE(c.disabled(*image));
        // A silent row demands an empty list, whereas the others only look for their own line
        // among those reported.
        if (c.text < 0)
            EXPECT_TRUE(result.disabled.isEmpty()) << result.disabled.join(u'|').toStdString();
        else
            EXPECT_TRUE(result.disabled.contains(setup.modelName + QStringLiteral(" : ") + getApplicationString(c.text)))
                << result.disabled.join(u'|').toStdString();
    }
}

TEST(FixedVorloBytes, KeysLoseTheActionsTheOptionsForbid)
{
    TfixedBytesSetup setup = setupFor(SMVorloVesk);
    auto image = settledImage(SMVorloVesk, setup);
    // Each entry is a function number followed by its data. Function 7 is tried with 2, 3 and 1 as
    // first value, because that value decides whether noVeskTX forbids it.
    const TVorloKeyParams keys[] = {{5, {0, 0, 0}}, {7, {2, 0, 0}}, {7, {3, 0, 0}}, {7, {1, 0, 0}}, {4, {0, 0, 0}}};
    for (int k = 0; k < 5; ++k)
        image->setKeyParams(k, keys[k]);
    setup.options.noVeskTX = true;
    applyFixedVorloBytes(*image, setup, false);
    // A forbidden key is set to function 0 in its place, and the keys after it do not move up.
    EXPECT_EQ(image->getKeyParams(0).fct, 0); // 5
    EXPECT_EQ(image->getKeyParams(1).fct, 7); // 7 with data 2 stays
    EXPECT_EQ(image->getKeyParams(2).fct, 7); // 7 with data 3 stays
    EXPECT_EQ(image->getKeyParams(3).fct, 0); // 7 with another data
    EXPECT_EQ(image->getKeyParams(4).fct, 4); // not forbidden
}

} // namespace
